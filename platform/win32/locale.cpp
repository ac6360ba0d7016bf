#include "platform/win32/locale.h"

#include <windows.h>

#include <vector>

namespace ui {
namespace {

// A picture split into format letters (a run of one letter) and literal text.
struct piece {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string text;
};

bool is_format_letter(char c) {
  return c == 'd' || c == 'M' || c == 'y' || c == 'g' || c == 'h' || c == 'H' || c == 'm' ||
         c == 's' || c == 't';
}

std::vector<piece> split(std::string_view p) {
  std::vector<piece> out;
  auto literal = [&](char c) {
    if (out.empty() || out.back().letter != 0) out.push_back({});
    out.back().text += c;
  };
  std::size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    if (c == '\'') {
      if (i + 1 < p.size() && p[i + 1] == '\'') {  // '' is one quote
        literal('\'');
        i += 2;
        continue;
      }
      ++i;
      while (i < p.size()) {
        if (p[i] == '\'') {
          if (i + 1 < p.size() && p[i + 1] == '\'') {
            literal('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        literal(p[i++]);
      }
    } else if (is_format_letter(c)) {
      piece f;
      f.letter = c;
      while (i < p.size() && p[i] == c) {
        ++f.count;
        ++i;
      }
      out.push_back(f);
    } else {
      literal(c);
      ++i;
    }
  }
  return out;
}

// Literal text in the formatter's form: characters that mean something to it go in
// double quotes (a double quote itself in single ones).
void append_literal(std::string& out, std::string_view text) {
  std::string quoted;
  auto flush = [&] {
    if (!quoted.empty()) out += '"' + quoted + '"';
    quoted.clear();
  };
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c == '"') {
      flush();
      out += "'\"'";
    } else if (letter || c == '/' || c == ':' || c == '\'') {
      quoted += c;
    } else {
      flush();
      out += c;
    }
  }
  flush();
}

std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

std::string locale_string(LCTYPE type, const std::string& fallback) {
  char buf[256];
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buf, sizeof buf);
  if (n <= 1) return fallback;
  return std::string(buf, static_cast<std::size_t>(n - 1));
}

}  // namespace

std::string translate_date_time_picture(std::string_view picture) {
  std::string out;
  for (const piece& p : split(picture)) {
    const int n = p.count;
    switch (p.letter) {
      case 0:
        append_literal(out, p.text);
        break;
      case 'd':
        out += repeat('d', n > 4 ? 4 : n);
        break;
      case 'M':
        out += repeat('m', n > 4 ? 4 : n);
        break;
      case 'y':
        out += n <= 2 ? "yy" : "yyyy";
        break;
      case 'g':
        break;
      case 'h':
      case 'H':
        out += repeat('h', n > 2 ? 2 : n);
        break;
      case 'm':
        out += repeat('n', n > 2 ? 2 : n);
        break;
      case 's':
        out += repeat('s', n > 2 ? 2 : n);
        break;
      case 't':
        out += "ampm";
        break;
    }
  }
  return out;
}

std::string without_seconds(std::string_view picture) {
  std::vector<piece> pieces = split(picture);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].letter != 's') continue;
    // Take the seconds with the separator before them, or after them when they lead.
    std::size_t first = i;
    std::size_t last = i;
    if (i > 0 && pieces[i - 1].letter == 0) {
      first = i - 1;
    } else if (i + 1 < pieces.size() && pieces[i + 1].letter == 0) {
      last = i + 1;
    }
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(first),
                 pieces.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    break;
  }
  // Back into a picture, quoting every literal.
  std::string out;
  for (const piece& p : pieces) {
    if (p.letter != 0) {
      out += repeat(p.letter, p.count);
    } else {
      out += '\'';
      for (const char c : p.text) {
        out += c;
        if (c == '\'') out += '\'';
      }
      out += '\'';
    }
  }
  return out;
}

rt::format_settings system_format_settings() {
  rt::format_settings fs = rt::english_format_settings();
  for (int i = 0; i < 7; ++i) {
    // Windows counts the days from Monday, the formatter from Sunday.
    const int d = (i + 1) % 7;
    fs.long_day_names[d] = locale_string(LOCALE_SDAYNAME1 + i, fs.long_day_names[d]);
    fs.short_day_names[d] = locale_string(LOCALE_SABBREVDAYNAME1 + i, fs.short_day_names[d]);
  }
  for (int i = 0; i < 12; ++i) {
    fs.long_month_names[i] = locale_string(LOCALE_SMONTHNAME1 + i, fs.long_month_names[i]);
    fs.short_month_names[i] =
        locale_string(LOCALE_SABBREVMONTHNAME1 + i, fs.short_month_names[i]);
  }
  const std::string short_date = locale_string(LOCALE_SSHORTDATE, "");
  if (!short_date.empty()) fs.short_date_format = translate_date_time_picture(short_date);
  const std::string long_date = locale_string(LOCALE_SLONGDATE, "");
  if (!long_date.empty()) fs.long_date_format = translate_date_time_picture(long_date);
  const std::string time = locale_string(LOCALE_STIMEFORMAT, "");
  if (!time.empty()) {
    fs.long_time_format = translate_date_time_picture(time);
    fs.short_time_format = translate_date_time_picture(without_seconds(time));
  }
  // An empty AM or PM string is a locale's own choice (a 24-hour clock).
  char buf[256];
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S1159, buf, sizeof buf) > 0) fs.time_am = buf;
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S2359, buf, sizeof buf) > 0) fs.time_pm = buf;
  const std::string date_sep = locale_string(LOCALE_SDATE, "/");
  const std::string time_sep = locale_string(LOCALE_STIME, ":");
  fs.date_separator = date_sep[0];
  fs.time_separator = time_sep[0];
  return fs;
}

void load_locale_settings() { rt::locale_settings() = system_format_settings(); }

}  // namespace ui
