#include "platform/portable/locale_pictures.h"

#include <vector>

namespace rt {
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

}  // namespace

std::string translate_date_time_picture(std::string_view picture) {
  std::string out;
  for (const piece& p : split(picture)) {
    const int n = p.count;
    switch (p.letter) {
      case 0: append_literal(out, p.text); break;
      case 'd': out += repeat('d', n > 4 ? 4 : n); break;
      case 'M': out += repeat('m', n > 4 ? 4 : n); break;
      case 'y': out += n <= 2 ? "yy" : "yyyy"; break;
      case 'g': break;
      case 'h':
      case 'H': out += repeat('h', n > 2 ? 2 : n); break;
      case 'm': out += repeat('n', n > 2 ? 2 : n); break;
      case 's': out += repeat('s', n > 2 ? 2 : n); break;
      case 't': out += "ampm"; break;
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

}  // namespace rt
