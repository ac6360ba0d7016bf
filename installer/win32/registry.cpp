#include "installer/win32/registry.h"

#include <vector>

#include "installer/core/errors.h"

namespace qz {

HKEY RegistryRootKey = HKEY_CURRENT_USER;

registry_reader::~registry_reader() { close_key(); }

void registry_reader::set_root_key(HKEY root) {
  close_key();
  root_ = root;
}

HKEY registry_reader::base_for(const std::string& path, std::string& sub) const {
  if (!path.empty() && path[0] == '\\') {
    sub = path.substr(1);
    return root_;
  }
  sub = path;
  return key_ ? key_ : root_;
}

bool registry_reader::key_exists(const std::string& path) const {
  std::string sub;
  HKEY base = base_for(path, sub);
  HKEY k = nullptr;
  if (RegOpenKeyExA(base, sub.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

bool registry_reader::open_key_read_only(const std::string& path) {
  std::string sub;
  HKEY base = base_for(path, sub);
  HKEY k = nullptr;
  if (RegOpenKeyExA(base, sub.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  close_key();
  key_ = k;
  return true;
}

void registry_reader::close_key() {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
}

bool registry_reader::value_exists(const std::string& name) const {
  if (!key_) return false;
  return RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::string registry_reader::read_string(const std::string& name) const {
  DWORD type = 0;
  DWORD size = 0;
  if (!key_ ||
      RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    throw registry_error("Unable to read registry value " + name);
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) {
    throw registry_error("Invalid data type for '" + name + "'");
  }
  std::vector<char> buf(size + 1, '\0');
  if (RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                       &size) != ERROR_SUCCESS) {
    throw registry_error("Unable to read registry value " + name);
  }
  return std::string(buf.data());
}

bool ReadRegistryString(registry_reader& registry, const std::string& key,
                        const std::string& value_name, std::string& value) {
  registry.set_root_key(RegistryRootKey);
  if (!registry.key_exists(key)) return false;
  if (!registry.open_key_read_only(key)) return false;
  if (!registry.value_exists(value_name)) return false;
  value = registry.read_string(value_name);
  return true;
}

}  // namespace qz
