// registry_reader reads of the installer (it never writes the registry).
#pragma once

#include <windows.h>

#include <string>

namespace qz {

// Root key of ReadRegistryString: HKEY_CURRENT_USER at start; GetAssociatedCommand
// sets it to HKEY_CLASSES_ROOT.
extern HKEY RegistryRootKey;

// A registry reader: a root key and the key last opened below it (kept open until the
// next open or the reader's end).
class registry_reader {
 public:
  registry_reader() = default;
  ~registry_reader();
  registry_reader(const registry_reader&) = delete;
  registry_reader& operator=(const registry_reader&) = delete;

  void set_root_key(HKEY root);
  HKEY root_key() const { return root_; }
  // A path beginning with a backslash is taken from the root, any other from the key
  // that is open (or from the root when none is).
  bool key_exists(const std::string& path) const;
  bool open_key_read_only(const std::string& path);
  void close_key();
  bool value_exists(const std::string& name) const;
  // The value as text; throws registry_error for a value that is not text.
  std::string read_string(const std::string& name) const;

 private:
  HKEY base_for(const std::string& path, std::string& sub) const;
  HKEY root_ = HKEY_CURRENT_USER;
  HKEY key_ = nullptr;
};

// The text value `value_name` (empty: the default value) of `key`, read below
// RegistryRootKey. False, with `value` untouched, when the key or the value is missing.
bool ReadRegistryString(registry_reader& registry, const std::string& key,
                        const std::string& value_name, std::string& value);

}  // namespace qz
