// Registry reads of the installer (it never writes the registry).
#pragma once

#include <windows.h>

#include <string>

namespace qz {

// Root key of ReadRegistryString: HKEY_CURRENT_USER at start; GetAssociatedCommand
// sets it to HKEY_CLASSES_ROOT.
extern HKEY RegistryRootKey;

// A registry reader: a root key and the key last opened below it (kept open until the
// next open or the reader's end).
class Registry {
 public:
  Registry() = default;
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  void SetRootKey(HKEY root);
  HKEY RootKey() const { return root_; }
  // A path beginning with a backslash is taken from the root, any other from the key
  // that is open (or from the root when none is).
  bool KeyExists(const std::string& path) const;
  bool OpenKeyReadOnly(const std::string& path);
  void CloseKey();
  bool ValueExists(const std::string& name) const;
  // The value as text; throws registry_error for a value that is not text.
  std::string ReadString(const std::string& name) const;

 private:
  HKEY base_for(const std::string& path, std::string& sub) const;
  HKEY root_ = HKEY_CURRENT_USER;
  HKEY key_ = nullptr;
};

// The text value `value_name` (empty: the default value) of `key`, read below
// RegistryRootKey. False, with `value` untouched, when the key or the value is missing.
bool ReadRegistryString(Registry& registry, const std::string& key, const std::string& value_name,
                        std::string& value);

}  // namespace qz
