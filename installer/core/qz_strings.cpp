#include "installer/core/qz_strings.h"

#include "installer/core/paths.h"
#include "platform/portable/strings.h"

namespace qz {

namespace {

bool accepted_group_char(unsigned char c) {
  return c == ' ' || c == '!' || c == '-' || c == '.' || (c >= '0' && c <= '9') ||
         (c >= 'A' && c <= 'Z') || c == '\\' || c == '_' || (c >= 'a' && c <= 'z');
}

}  // namespace

bool IsValidGroupName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!accepted_group_char(static_cast<unsigned char>(c))) return false;
  }
  return stays_in_folder(name);
}

bool MatchAt(const std::string& substring, const std::string& text, int position) {
  if (substring.empty()) return true;
  if (position < 1) return false;
  size_t from = static_cast<size_t>(position - 1);
  if (from > text.size()) return false;
  return text.compare(from, substring.size(), substring) == 0;
}

int LastPos(const std::string& substring, const std::string& text) {
  for (int p = static_cast<int>(text.size()); p >= 1; --p) {
    if (MatchAt(substring, text, p)) return p;
  }
  return 0;
}

bool ContainsNoCase(const std::string& substring, const std::string& text) {
  if (substring.empty()) return false;
  return rt::lower_case(text).find(rt::lower_case(substring)) != std::string::npos;
}

void ReplaceFirst(const std::string& substring, std::string& text, const std::string& replacement) {
  if (substring.empty()) return;
  size_t at = text.find(substring);
  if (at != std::string::npos) text.replace(at, substring.size(), replacement);
}

}  // namespace qz
