#include "installer/win32/registry.h"

#include <vector>

#include "installer/core/errors.h"

namespace qz {

HKEY RegistryRootKey = HKEY_CURRENT_USER;

Registry::~Registry() { CloseKey(); }

void Registry::SetRootKey(HKEY root) {
  CloseKey();
  root_ = root;
}

HKEY Registry::base_for(const std::string& path, std::string& sub) const {
  if (!path.empty() && path[0] == '\\') {
    sub = path.substr(1);
    return root_;
  }
  sub = path;
  return key_ ? key_ : root_;
}

bool Registry::KeyExists(const std::string& path) const {
  std::string sub;
  HKEY base = base_for(path, sub);
  HKEY k = nullptr;
  if (RegOpenKeyExA(base, sub.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

bool Registry::OpenKeyReadOnly(const std::string& path) {
  std::string sub;
  HKEY base = base_for(path, sub);
  HKEY k = nullptr;
  if (RegOpenKeyExA(base, sub.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  CloseKey();
  key_ = k;
  return true;
}

void Registry::CloseKey() {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
}

bool Registry::ValueExists(const std::string& name) const {
  if (!key_) return false;
  return RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::string Registry::ReadString(const std::string& name) const {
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

bool ReadRegistryString(Registry& registry, const std::string& key, const std::string& value_name,
                        std::string& value) {
  registry.SetRootKey(RegistryRootKey);
  if (!registry.KeyExists(key)) return false;
  if (!registry.OpenKeyReadOnly(key)) return false;
  if (!registry.ValueExists(value_name)) return false;
  value = registry.ReadString(value_name);
  return true;
}

}  // namespace qz
