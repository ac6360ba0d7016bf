// INI files with the semantics of the Windows profile functions: a "[section]" line opens
// a section, "key=value" lines follow; section and key names match without regard to case;
// a value is the text after the first '=' with blanks around it removed and a pair of
// enclosing quotes taken off; reads give at most 1023 characters. A write replaces a
// value in place, appends a new key at the end of its section and a new section at the
// end of the file, and keeps every other line as it is. Lines end with CR LF. A file may
// hold a secret (the settings' lock password in an older form): every copy of its text
// that this object makes is wiped before it is freed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/portable/errors.h"

namespace rt {

class ini_file {
 public:
  static constexpr std::size_t max_value_length = 1023;

  // Reads the file now; a missing or unreadable file reads as an empty one.
  explicit ini_file(std::string path);
  ~ini_file();
  ini_file(const ini_file&) = delete;
  ini_file& operator=(const ini_file&) = delete;

  const std::string& file_name() const { return path_; }

  // False when the section or key is missing.
  bool read_value(std::string_view section, std::string_view key, std::string& value) const;
  std::string read_string(std::string_view section, std::string_view key,
                          std::string_view def) const;
  // Decimal, '$' hexadecimal, or "0x"/"0X" hexadecimal for a value longer than two
  // characters; a value that is no 32-bit integer gives def.
  std::int32_t read_integer(std::string_view section, std::string_view key, std::int32_t def) const;
  // An integer as above, any non-zero value true.
  bool read_bool(std::string_view section, std::string_view key, bool def) const;

  // Each write goes to the file at once, through a temporary file that replaces it when
  // complete. Throws io_error "Unable to write to <path>" when the file cannot be
  // written; the file and this object then keep what they held. A value with blanks at
  // either end, or enclosed in a pair of quotes, is written inside double quotes, so
  // that it reads back as it was.
  void write_string(std::string_view section, std::string_view key, std::string_view value);
  void write_integer(std::string_view section, std::string_view key, std::int32_t value);
  void write_bool(std::string_view section, std::string_view key, bool value);

  // Many keys in one pass: after hold_writes() the writes change only this object, until
  // flush() writes the file once. A refused flush throws io_error as a write does; the file
  // then keeps what it held, this object the values written.
  void hold_writes() { held_ = true; }
  void flush();

 private:
  // The value in place, or a new key at the end of its section, or a new section.
  void put_value(std::string_view section, std::string_view key, std::string_view value);
  void save() const;

  std::string path_;
  std::vector<std::string> lines_;
  bool held_ = false;
};

}  // namespace rt
