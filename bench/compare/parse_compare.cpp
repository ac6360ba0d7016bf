// Parses per second of the free-text parsers on the typical texts, as a user typing into a
// field meets them: the date parser alone; a date, else a time, else a period; and all
// three parsers on every text. Prints one "name parses_per_second" line each, read by
// bench/compare/parsers.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/compare/parse_texts.h"
#include "engine/date_parser.h"
#include "engine/period_parser.h"
#include "engine/time_parser.h"

namespace {

// Results are summed so that no parse can be left out.
long sink = 0;

bool parse_date(const std::string& text) {
  std::uint16_t d, m, y;
  std::int32_t weekday, nth, status;
  sink += static_cast<long>(engine::date_text_to_date(text, d, m, y, weekday, nth, status));
  return status == 0 || status == 3;
}

bool parse_time(const std::string& text) {
  std::uint16_t h, m;
  bool is_am, next_day;
  std::string buffer = text;
  engine::parse_time(h, m, is_am, next_day, buffer);
  sink += h + m;
  return h <= 23 && m <= 59;
}

bool parse_period(const std::string& text) {
  std::uint8_t unit = 0;
  std::int32_t status;
  sink += engine::period_text_to_count(text, unit, status);
  return status == 0;
}

// The best of a few rounds: the machine is shared, and a round that another process
// interrupted tells nothing about the parser.
template <class Parse>
void run(const char* name, Parse parse) {
  double best = 0;
  for (int round = 0; round < bench::rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < bench::parses; ++i) parse(bench::typical_texts[i % 15]);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::max(best, bench::parses / took.count());
  }
  std::printf("%s %.0f\n", name, best);
  if (sink == 42) std::printf("\n");
}

}  // namespace

int main() {
  // The system's clock, as the program parses.
  run("date", parse_date);
  run("date_else_time_else_period",
      [](const std::string& t) { return parse_date(t) || parse_time(t) || parse_period(t); });
  run("all_three", [](const std::string& t) {
    const bool a = parse_date(t), b = parse_time(t), c = parse_period(t);
    return a || b || c;
  });
}
