// Parses per second of the free-text parsers on the typical texts, as a user typing into a
// field meets them: the date parser alone; a date, else a time, else a period, the text
// scanned once for the three; and all three parsers on every text. Prints one
// "name parses_per_second" line each, read by bench/compare/parsers.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/compare/parse_texts.h"
#include "engine/date_parser.h"
#include "engine/free_text.h"
#include "engine/period_parser.h"
#include "engine/time_parser.h"

namespace {

using engine::parse_status;

// Results are summed so that no parse can be left out.
long sink = 0;

bool parse_date(const engine::text_scan& text) {
  std::uint16_t d, m, y;
  std::int32_t weekday, nth;
  parse_status status;
  sink += static_cast<long>(engine::date_text_to_date(text, d, m, y, weekday, nth, status));
  return status == parse_status::recognised || status == parse_status::monthly_special;
}

bool parse_time(const engine::text_scan& text) {
  std::uint16_t h, m;
  bool is_am, next_day;
  engine::parse_time(h, m, is_am, next_day, text);
  sink += h + m;
  return h <= 23 && m <= 59;
}

bool parse_period(const engine::text_scan& text) {
  std::uint8_t unit = 0;
  parse_status status;
  sink += engine::period_text_to_count(text, unit, status);
  return status == parse_status::recognised;
}

// The best of a few passes: the machine is shared, and a pass that another process
// interrupted tells nothing about the parser. Each pass parses the texts for at least
// pass_seconds, about as long as a pass of the peer's takes (its 300,000 parses, a second
// and more): a pass of ours over the same count lasts some milliseconds, and one moment of
// the machine's load slowed all of it, where the peer's pass took that moment in with the
// rest of its time.
constexpr double pass_seconds = 1.0;

template <class Parse>
void run(const char* name, Parse parse) {
  double best = 0;
  for (int round = 0; round < bench::rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    long count = 0;
    std::chrono::duration<double> took{};
    do {
      for (int i = 0; i < bench::parses; ++i) parse(bench::typical_texts[i % 15]);
      count += bench::parses;
      took = std::chrono::steady_clock::now() - start;
    } while (took.count() < pass_seconds);
    best = std::max(best, static_cast<double>(count) / took.count());
  }
  std::printf("%s %.0f\n", name, best);
  if (sink == 42) std::printf("\n");
}

}  // namespace

int main() {
  // The system's clock, as the program parses. Each text is scanned once for whatever
  // parsers read it.
  run("date", [](const std::string& t) { return parse_date(engine::text_scan(t)); });
  run("date_else_time_else_period", [](const std::string& t) {
    const engine::text_scan s(t);
    return parse_date(s) || parse_time(s) || parse_period(s);
  });
  run("all_three", [](const std::string& t) {
    const engine::text_scan s(t);
    const bool a = parse_date(s), b = parse_time(s), c = parse_period(s);
    return a || b || c;
  });
}
