#include "engine/intl_settings.h"

#include <utility>

#include "engine/word_tables.h"

namespace engine {

bool uses_24_hour_clock = false;
bool month_first = false;

namespace {

profile_reader& reader() {
  static profile_reader r;
  return r;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void set_profile_reader(profile_reader r) { reader() = std::move(r); }

long profile_int(const std::string& text, long def) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return def;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const int d =
        base == 16 ? hex_digit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) return def;
    value = value * base + d;
    if (value > 0x7fffffffLL + 1) return def;
  }
  if (negative) value = -value;
  if (value > 0x7fffffffLL || value < -0x7fffffffLL - 1) return def;
  return static_cast<long>(value);
}

void read_intl_settings() {
  uses_24_hour_clock = false;
  month_first = false;
  const profile_reader& read = reader();
  if (!read) return;
  const std::string time = read("intl", "iTime", "");
  uses_24_hour_clock = !time.empty() && profile_int(time, 0) == 1;
  const std::string short_date = read("intl", "sShortDate", "d");
  month_first = !short_date.empty() && (short_date[0] == 'M' || short_date[0] == 'm');
}

void init_date_parsers() {
  read_intl_settings();
  init_word_tables();
}

}  // namespace engine
