#include "reminder/core/event_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "engine/ini_data.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "reminder/core/event_block.h"
#include "reminder/core/event_file_reader.h"
#include "reminder/core/tests/temp_folder.h"

using engine::no_date;
using engine::t_event;
using engine::t_event_data;
using reminder::event_store;

namespace fs = std::filesystem;

namespace {

std::string data_file(const std::string& name) {
  return std::string(PLIM_TEST_DATA_DIR) + "/" + name;
}

std::string bytes_of(const std::string& path) { return rt::read_file(path).value_or("<missing>"); }

// The two events of the hand-written fixture.
t_event_data dentist() {
  t_event_data d;
  d.item_height = 200;
  d.text = "Dentist\r\nBring card";
  d.date = rt::encode_date(2024, 3, 5);
  d.time = rt::encode_time(14, 30);
  d.recurr_count = 1;
  d.recurr_unit = 3;
  d.warn_count = 1;
  d.warn_unit = 2;
  d.reserved_count = 2;
  d.reserved_unit = 1;
  d.trigger_datetime = d.date + d.time - 1;
  d.sound_type = 1;
  d.sound_count = 3;
  d.sound_spacing = 500;
  d.exceptions = "Sat Sun";
  return d;
}

t_event_data notepad() {
  t_event_data d;
  d.item_height = 34;
  d.text = "C:\\Windows\\notepad.exe readme.txt";
  d.startup_dir = "C:\\Windows";
  d.confirm = true;
  d.date = rt::encode_date(2024, 3, 6);
  d.time = rt::encode_time(9, 5);
  d.trigger_datetime = d.date + d.time;
  d.month_weekday = 2;
  d.month_nth = 6;
  d.sound_type = 2;
  d.sound_path = "C:\\Sounds\\bell.wav";
  d.sound_count = 1;
  return d;
}

void fill(event_store& s, std::initializer_list<t_event_data> records) {
  for (const auto& d : records) s.add(t_event::create(d, false));
}

// Reals come back as their ten decimals give them.
void expect_same_record(const t_event_data& got, const t_event_data& want) {
  t_event_data a = got, b = want;
  for (auto f : {&t_event_data::date, &t_event_data::time, &t_event_data::until_date,
                 &t_event_data::trigger_datetime, &t_event_data::put_off_datetime}) {
    EXPECT_NEAR(a.*f, b.*f, 1e-9) << b.text;
    a.*f = b.*f;
  }
  EXPECT_EQ(a, b);
}

// The fields of one event file block but the text, as a reader sees them.
std::string block(const std::string& text_lines, const std::string& rest_override = "") {
  const std::string rest = rest_override.empty()
                               ? "\r\n 0\r\n 45356.0 0.5000000000\r\n    0 0\r\n"
                                 "10000000000.0000000000\r\n    0 0\r\n    0 0\r\n    0 0\r\n"
                                 " 45356.5000000000\r\n     0.0000000000\r\n 0 0\r\n 0\r\n\r\n"
                                 "  1     0\r\n\r\n"
                               : rest_override;
  return "  26\r\n" + text_lines + "~\r\n" + rest;
}

using plim_test::temp_folder;

}  // namespace

TEST(EventFile, WritesTheLayoutByteForByte) {
  engine::ini_data.sort_by_text = false;
  event_store s;
  fill(s, {notepad(), dentist()});
  EXPECT_EQ(reminder::format_event_file(s), bytes_of(data_file("two_events.evs")));

  temp_folder t;
  t.put("PlimPro.evs", "older and longer contents than the events need, " + std::string(4000, 'x'));
  ASSERT_TRUE(reminder::save_event_file(s, t.file("PlimPro.evs")));
  EXPECT_EQ(bytes_of(t.file("PlimPro.evs")), bytes_of(data_file("two_events.evs")));
  EXPECT_EQ(t.names(), std::vector<std::string>{"PlimPro.evs"});  // no temporary file left
}

// The file is written in pieces: blocks across the pieces' borders, a text longer than a
// piece, and the last block of what the formatting reserves come out as formatted whole.
TEST(EventFile, ASaveInPiecesWritesTheFormattedBytes) {
  engine::ini_data.sort_by_text = true;
  event_store s;
  const int events = 3000;
  for (int i = 0; i < events; ++i) {
    t_event_data d = i % 2 ? dentist() : notepad();
    d.text =
        "Event " + std::to_string(10000 + i) + std::string(static_cast<std::size_t>(i % 200), 'x');
    if (i % 7 == 0) d.until_date = d.date + i;
    if (i == 1500) d.text += std::string(600 * 1024, 'y') + "\nline fed\r~\r\nlast";
    // Each line end written as CR LF: wider than reserved.
    if (i == events - 1) d.text += "\n\n\n";
    s.add(t_event::create(d, false));
  }
  temp_folder t;
  ASSERT_TRUE(reminder::save_event_file(s, t.file("PlimPro.evs")));
  const std::string formatted = reminder::format_event_file(s);
  EXPECT_EQ(bytes_of(t.file("PlimPro.evs")), formatted);
  const reminder::parsed_events back = reminder::parse_event_file(formatted);
  EXPECT_FALSE(back.damaged);
  ASSERT_EQ(static_cast<int>(back.events.size()), s.count());
  const std::string& long_text = s.at(1500).data.text;
  EXPECT_EQ(back.events[1500]->data.text,
            long_text.substr(0, long_text.find('\n')) + "\r\nline fed\r\n~ \r\nlast");
  engine::ini_data.sort_by_text = false;
}

TEST(EventFile, ReadsTheLayoutBackIntoTheStore) {
  engine::ini_data.sort_by_text = false;
  temp_folder t;
  t.put("PlimPro.evs", bytes_of(data_file("two_events.evs")));
  event_store s;
  const auto r = reminder::load_event_file(s, t.dir());
  EXPECT_TRUE(r.complete());
  ASSERT_EQ(s.count(), 2);
  expect_same_record(s.at(0).data, dentist());
  expect_same_record(s.at(1).data, notepad());
  EXPECT_EQ(reminder::format_event_file(s), bytes_of(data_file("two_events.evs")));

  // Blocks out of the store's order are put in it.
  t.put("PlimPro.evs", std::string(reminder::event_file_header) + "\r\n" +
                           reminder::format_event_block(notepad()) +
                           reminder::format_event_block(dentist()));
  event_store sorted;
  ASSERT_TRUE(reminder::load_event_file(sorted, t.dir()).complete());
  ASSERT_EQ(sorted.count(), 2);
  expect_same_record(sorted.at(0).data, dentist());
}

TEST(EventFile, NumberFormats) {
  struct field_case {
    const char* what;
    t_event_data d;
    int line;  // of the block, from 0
    const char* want;
  };
  std::vector<field_case> cases;
  auto with = [](auto set) {
    t_event_data d;
    set(d);
    return d;
  };
  cases.push_back(
      {"wide height whole", with([](t_event_data& d) { d.item_height = 123456; }), 0, "123456"});
  cases.push_back(
      {"negative height", with([](t_event_data& d) { d.item_height = -5; }), 0, "  -5"});
  cases.push_back({"count then unit", with([](t_event_data& d) {
                     d.recurr_count = 1;
                     d.recurr_unit = 2;
                   }),
                   6, "    1 2"});
  cases.push_back({"wide count", with([](t_event_data& d) {
                     d.warn_count = 1234567;
                     d.warn_unit = 5;
                   }),
                   8, "1234567 5"});
  cases.push_back({"date and time", with([](t_event_data& d) {
                     d.date = 2;
                     d.time = 0.25;
                   }),
                   5, "     2.0 0.2500000000"});
  cases.push_back({"time rounded", with([](t_event_data& d) { d.time = 2.0 / 3; }), 5,
                   "     0.0 0.6666666667"});
  cases.push_back({"no_date is 22 characters",
                   with([](t_event_data& d) { d.until_date = no_date; }), 7,
                   "10000000000.0000000000"});
  cases.push_back({"trigger no_date", with([](t_event_data& d) { d.trigger_datetime = no_date; }),
                   11, "10000000000.0000000000"});
  cases.push_back({"negative real", with([](t_event_data& d) { d.put_off_datetime = -1.5; }), 12,
                   "    -1.5000000000"});
  cases.push_back({"negative zero", with([](t_event_data& d) { d.put_off_datetime = -0.0; }), 12,
                   "     0.0000000000"});
  cases.push_back({"weekday and nth", with([](t_event_data& d) {
                     d.month_weekday = -2;
                     d.month_nth = 7;
                   }),
                   13, "-2 7"});
  cases.push_back({"count and spacing", with([](t_event_data& d) {
                     d.sound_count = 12;
                     d.sound_spacing = 1000;
                   }),
                   16, " 12  1000"});
  cases.push_back({"confirm", with([](t_event_data& d) { d.confirm = true; }), 4, " 1"});
  // A time within half a last decimal of a whole day stays below it, as the readers want it.
  const struct {
    double date, time;
    const char* want;
  } near_a_day[] = {
      {45356, 1 - 1e-12, " 45356.0 0.9999999999"},
      {45356, 1 - 4.9e-11, " 45356.0 0.9999999999"},
      {45356, 1 - 5e-11, " 45356.0 0.9999999999"},
      {45356, 1 - 6e-11, " 45356.0 0.9999999999"},
      {45356, 1 - 1.6e-10, " 45356.0 0.9999999998"},
      {45356, 0.99999999995, " 45356.0 0.9999999999"},
      {-5, -(1 - 1e-12), "    -5.0 -0.9999999999"},
      {-5, -(1 - 4e-11), "    -5.0 -0.9999999999"},
  };
  for (const auto& n : near_a_day) {
    cases.push_back({n.want, with([&](t_event_data& d) {
                       d.date = n.date;
                       d.time = n.time;
                       d.trigger_datetime = d.date + d.time;
                     }),
                     5, n.want});
    // Written, such an event reads back undamaged, and writes again the same bytes.
    event_store s;
    fill(s, {cases.back().d});
    const auto back = reminder::parse_event_file(reminder::format_event_file(s));
    EXPECT_FALSE(back.damaged) << n.want;
    ASSERT_EQ(back.events.size(), 1u) << n.want;
    EXPECT_EQ(reminder::format_event_block(back.events[0]->data),
              reminder::format_event_block(cases.back().d))
        << n.want;
  }

  for (const auto& c : cases) {
    std::string block = reminder::format_event_block(c.d);
    // The empty text takes line 1 and "~" line 2.
    std::vector<std::string> lines;
    std::size_t start = 0, cr;
    while ((cr = block.find("\r\n", start)) != std::string::npos) {
      lines.push_back(block.substr(start, cr - start));
      start = cr + 2;
    }
    ASSERT_EQ(lines.size(), 18u) << c.what;
    EXPECT_EQ(lines[1], "") << c.what;
    EXPECT_EQ(lines[2], "~") << c.what;
    EXPECT_EQ(lines[static_cast<std::size_t>(c.line)], c.want) << c.what;
  }
}

TEST(EventFile, ReadingRules) {
  engine::ini_data.sort_by_text = false;
  const std::string header = " 210\r\n";
  struct read_case {
    const char* what;
    std::string bytes;
    std::function<void(const t_event_data&)> check;
  };
  const std::vector<read_case> cases = {
      {"header not checked", "9999\r\n" + block("Hi\r\n"),
       [](const t_event_data& d) { EXPECT_EQ(d.text, "Hi"); }},
      {"three lines", header + block("one\r\ntwo\r\nthree\r\n"),
       [](const t_event_data& d) { EXPECT_EQ(d.text, "one\r\ntwo\r\nthree"); }},
      {"empty text line", header + block("\r\n"),
       [](const t_event_data& d) { EXPECT_EQ(d.text, ""); }},
      {"no text line", header + block(""), [](const t_event_data& d) { EXPECT_EQ(d.text, ""); }},
      {"first line empty", header + block("\r\nabc\r\n"),
       [](const t_event_data& d) { EXPECT_EQ(d.text, "\r\nabc"); }},
      {"a line of a tilde and a blank is text", header + block("~ \r\n"),
       [](const t_event_data& d) { EXPECT_EQ(d.text, "~ "); }},
      {"an LF alone ends a line", header + block("a\nb\r\n"),
       [](const t_event_data& d) { EXPECT_EQ(d.text, "a\r\nb"); }},
      {"confirm 2 is true, unit 257 is 1",
       header + block("x\r\n",
                      "\r\n 2\r\n 45356.0 0.5\r\n    3 257\r\n0\r\n 0 0\r\n 0 0\r\n 0 0\r\n"
                      "0\r\n0\r\n 0 0\r\n 258\r\n\r\n 1 0\r\n\r\n"),
       [](const t_event_data& d) {
         EXPECT_TRUE(d.confirm);
         EXPECT_EQ(d.recurr_count, 3);
         EXPECT_EQ(d.recurr_unit, 1);
         EXPECT_EQ(d.sound_type, 2);
       }},
      {"bad tokens read as their leading digits or 0",
       header +
           block("x\r\n",
                 "dir\r\n 1x\r\n 45356.0 abc\r\n   12ab 2\r\nnonsense\r\n 0 0\r\n 0 0\r\n 0 0\r\n"
                 "1.5\r\n0\r\n 0 0\r\n 0\r\n\r\n 1 0\r\nexc\r\n"),
       [](const t_event_data& d) {
         EXPECT_EQ(d.startup_dir, "dir");
         EXPECT_TRUE(d.confirm);
         EXPECT_EQ(d.time, 0);
         EXPECT_EQ(d.recurr_count, 12);
         EXPECT_EQ(d.recurr_unit, 2);
         EXPECT_EQ(d.until_date, 0);
         EXPECT_EQ(d.trigger_datetime, 1.5);
         EXPECT_EQ(d.exceptions, "exc");
       }},
      {"a short line takes the next line's number",
       header + block("x\r\n",
                      "\r\n 0\r\n 45356.0\r\n 0.25\r\n    4 2\r\n0\r\n 0 0\r\n 0 0\r\n 0 0\r\n"
                      "0\r\n0\r\n 0 0\r\n 0\r\n\r\n 1 0\r\n\r\n"),
       [](const t_event_data& d) {
         EXPECT_EQ(d.time, 0.25);
         EXPECT_EQ(d.recurr_count, 4);  // the line after the time's line is the recurrence
       }},
      {"sound path cut to 80",
       header + block("x\r\n",
                      "\r\n 0\r\n 45356.0 0.5\r\n    0 0\r\n0\r\n 0 0\r\n 0 0\r\n 0 0\r\n"
                      "0\r\n0\r\n 0 0\r\n 2\r\n" +
                          std::string(85, 'p') + "\r\n  7    20\r\nex\r\n"),
       [](const t_event_data& d) {
         EXPECT_EQ(d.sound_path, std::string(80, 'p'));
         EXPECT_EQ(d.sound_count, 7);
         EXPECT_EQ(d.sound_spacing, 20);
         EXPECT_EQ(d.exceptions, "ex");
       }},
      {"ends inside the text", header + "  10\r\nline one\r\nline two",
       [](const t_event_data& d) {
         EXPECT_EQ(d.text, "line one\r\nline two");
         EXPECT_EQ(d.date, 0);
         EXPECT_EQ(d.until_date, 0);
         EXPECT_EQ(d.exceptions, "");
       }},
      {"0x1A ends the file", header + block("x\r\n") + "\x1A\r\n\x1A",
       [](const t_event_data& d) { EXPECT_EQ(d.text, "x"); }},
      {"reals keep the decimals the writer keeps",
       header + block("x\r\n",
                      "\r\n 0\r\n 45356.04 0.123456789012\r\n    0 0\r\n1e4\r\n 0 0\r\n 0 0\r\n"
                      " 0 0\r\n0.25000000004\r\n0\r\n 0 0\r\n 0\r\n\r\n 1 0\r\n\r\n"),
       [](const t_event_data& d) {
         EXPECT_EQ(d.date, 45356);
         EXPECT_EQ(d.time, 0.1234567890);
         EXPECT_EQ(d.until_date, 10000);
         EXPECT_EQ(d.trigger_datetime, 0.25);
       }},
      {"white space after the last block ends the file",
       header + block("x\r\n") + "\r\n\r\n  \t\r\n",
       [](const t_event_data& d) { EXPECT_EQ(d.text, "x"); }},
      {"no_date reads back", header + block("x\r\n"),
       [](const t_event_data& d) { EXPECT_EQ(d.until_date, no_date); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = reminder::parse_event_file(c.bytes);
    EXPECT_FALSE(parsed.damaged);
    ASSERT_EQ(parsed.events.size(), 1u);
    EXPECT_FALSE(parsed.events[0]->data.overlap);
    c.check(parsed.events[0]->data);
  }
}

// The numeric lines of one block (confirm to sound count and spacing) with one line
// replaced: line 0 is the confirm line.
std::string numbers_with(int line, const std::string& replacement) {
  std::vector<std::string> lines = {" 0",
                                    " 45356.0 0.5000000000",
                                    "    0 0",
                                    "10000000000.0000000000",
                                    "    0 0",
                                    "    0 0",
                                    "    0 0",
                                    " 45356.5000000000",
                                    "     0.0000000000",
                                    " 0 0",
                                    " 0",
                                    "",
                                    "  1     0"};
  lines.at(static_cast<std::size_t>(line)) = replacement;
  std::string out = "\r\n";  // the startup folder
  for (const auto& l : lines) out += l + "\r\n";
  return out + "\r\n";  // the exceptions
}

TEST(EventFile, ValuesTheProgramNeverWritesAreDamage) {
  engine::ini_data.sort_by_text = false;
  const std::string header = " 210\r\n";
  const auto blocks = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += block("x\r\n");
    return out;
  };
  const struct {
    const char* what;
    std::string bytes;
    std::size_t events;  // read before the damage
  } cases[] = {
      {"0x1A at byte 3",
       " 2\x1A"
       "10\r\n" +
           block("x\r\n"),
       0},
      {"blocks after a byte 0x1A", header + block("x\r\n") + "\x1A" + block("y\r\n"), 1},
      {"a text cut by a byte 0x1A", header + block("x\r\n") + "  26\r\nC:\\a.exe\x1A\r\n~", 1},
      // The same in lines that are read whole, after many blocks: the reading of the
      // writer's blocks stops there as well.
      {"a start-up folder cut by a byte 0x1A",
       header + blocks(40) + "  26\r\ny\r\n~\r\nC:\\a\x1A" + block("").substr(9), 40},
      {"a sound file cut by a byte 0x1A",
       header + blocks(40) + block("y\r\n", numbers_with(11, "C:\\a\x1A.wav")), 40},
      {"a line that yields no event", "just some words", 0},
      {"cut short after the text", header + block("a\r\n") + "  26\r\nb\r\n~\r\n\r\n 0\r\n", 1},
      {"unit 39", header + block("a\r\n") + block("b\r\n", numbers_with(2, "    1 39")), 1},
      {"unit 100 run into its count", header + block("a\r\n", numbers_with(4, "    1100")), 0},
      {"negative time", header + block("a\r\n", numbers_with(1, " 45356.0 -0.25")), 0},
      {"a whole day before 1899", header + block("a\r\n", numbers_with(1, "    -5.0 -1.0")), 0},
      {"time of a whole day", header + block("a\r\n", numbers_with(1, " 45356.0 1.0")), 0},
      {"a date with a time in it", header + block("a\r\n", numbers_with(1, " 45356.5 0.25")), 0},
      {"a date before the year 1", header + block("a\r\n", numbers_with(1, " -700000.0 0.5")), 0},
      {"until date after 9999", header + block("a\r\n", numbers_with(3, "3000000.0")), 0},
      {"a trigger near no_date", header + block("a\r\n", numbers_with(7, "9999999999.5")), 0},
      {"put-off after 9999", header + block("a\r\n", numbers_with(8, "3000000.0")), 0},
      {"negative count", header + block("a\r\n", numbers_with(2, "   -1 2")), 0},
      {"smallest warning count", header + block("a\r\n", numbers_with(4, "-2147483648 2")), 0},
      {"count too wide", header + block("a\r\n", numbers_with(5, "100000 2")), 0},
      {"month_nth 10", header + block("a\r\n", numbers_with(9, " 2 10")), 0},
      {"month weekday 8", header + block("a\r\n", numbers_with(9, " 8 1")), 0},
      {"sound type 3", header + block("a\r\n", numbers_with(10, " 3")), 0},
      {"sound count 1000", header + block("a\r\n", numbers_with(12, "1000   500")), 0},
      {"spacing 123456", header + block("a\r\n", numbers_with(12, "  1123456")), 0},
      {"spacing 123456 apart", header + block("a\r\n", numbers_with(12, "  1 123456")), 0},
      {"negative spacing", header + block("a\r\n", numbers_with(12, "  2  -500")), 0},
      // What a crash of the file system leaves: bytes 0x00, which are no white space.
      {"a file of bytes 0x00", std::string(4096, '\0'), 0},
      {"the header, then bytes 0x00", header + std::string(512, '\0'), 0},
      {"bytes 0x00 after the header number", " 210" + std::string(3, '\0'), 0},
      {"other control bytes", "\x01\x02\x03\x04\x1F", 0},
      {"bytes 0x00 after a byte 0x1A", header + "\x1A" + std::string(16, '\0'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = reminder::parse_event_file(c.bytes);
    EXPECT_TRUE(parsed.damaged);
    EXPECT_EQ(parsed.events.size(), c.events);
    EXPECT_EQ(reminder::parse_event_file_for_store(c.bytes).items.size(), c.events);
    EXPECT_TRUE(reminder::parse_event_file_by_tokens(c.bytes).damaged);
  }

  // What the program writes itself, at the ends of each range, is no damage.
  const std::string edges[] = {
      block("a\r\n", numbers_with(1, " -693593.0 0.9999999999")),
      block("a\r\n", numbers_with(1, "    -5.0 -0.5000000000")),
      block("a\r\n", numbers_with(1, "2958465.0 0.0000000000")),
      block("a\r\n", numbers_with(2, "99999 5")),
      block("a\r\n", numbers_with(3, "  -693593.0000000000")),
      block("a\r\n", numbers_with(9, "-2 7")),
      block("a\r\n", numbers_with(9, " 7 6")),
      block("a\r\n", numbers_with(10, " 2")),
      block("a\r\n", numbers_with(12, "999 99999")),
  };
  for (const auto& e : edges) {
    SCOPED_TRACE(e);
    auto parsed = reminder::parse_event_file(header + e);
    EXPECT_FALSE(parsed.damaged);
    EXPECT_EQ(parsed.events.size(), 1u);
    // And the store can list it: a load forms no key before the store does.
    event_store s;
    EXPECT_NO_THROW(s.add_all(std::move(parsed.events)));
    EXPECT_EQ(s.count(), 1);
  }
  for (const std::string bytes : {"", " 210\r\n", "9999", "\r\n \r\n", "\t 210\t\r\n\n"}) {
    EXPECT_FALSE(reminder::parse_event_file(bytes).damaged) << bytes;
  }
}

TEST(EventFile, AFileWithLineFeedsOnlyReadsAsWithCrLf) {
  engine::ini_data.sort_by_text = false;
  const std::string crlf = bytes_of(data_file("two_events.evs"));
  std::string lf;
  for (char c : crlf) {
    if (c != '\r') lf += c;
  }
  const auto want = reminder::parse_event_file(crlf);
  const auto got = reminder::parse_event_file(lf);
  EXPECT_FALSE(got.damaged);
  ASSERT_EQ(got.events.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(got.events[i]->data, want.events[i]->data);
}

TEST(EventFile, TheWriterKeepsNumbersAndLinesApart) {
  // Each record, written before an intact event, reads back without shifting it.
  const struct {
    const char* what;
    void (*set)(t_event_data&);
    int line;  // of the block, from 0
    const char* want;
  } cases[] = {
      {"unit fills its field", [](t_event_data& d) { d.recurr_count = 1, d.recurr_unit = 100; }, 6,
       "    1 100"},
      {"spacing fills its field",
       [](t_event_data& d) { d.sound_count = 1, d.sound_spacing = 123456; }, 16, "  1 123456"},
      {"negative time", [](t_event_data& d) { d.date = 2, d.time = -0.5; }, 5,
       "     2.0 -0.5000000000"},
      {"nth fills its field", [](t_event_data& d) { d.month_weekday = 2, d.month_nth = -10; }, 13,
       " 2 -10"},
      {"a text holding 0x1A",
       [](t_event_data& d) {
         d.text =
             "a\x1A"
             "b";
       },
       1, "a b"},
      {"a folder holding line ends", [](t_event_data& d) { d.startup_dir = "C:\\a\r\nb\n"; }, 3,
       "C:\\a  b "},
      {"exceptions holding line ends and 0x1A",
       [](t_event_data& d) { d.exceptions = "MON\r\nTUE\x1A"; }, 17, "MON  TUE "},
      {"sound path holding a CR", [](t_event_data& d) { d.sound_path = "a\rb.wav"; }, 15,
       "a b.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t_event_data d;
    c.set(d);
    const std::string first = reminder::format_event_block(d);
    std::vector<std::string> lines;
    for (std::size_t start = 0, cr; (cr = first.find("\r\n", start)) != std::string::npos;
         start = cr + 2) {
      lines.push_back(first.substr(start, cr - start));
    }
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[static_cast<std::size_t>(c.line)], c.want);
    EXPECT_EQ(first.find('\x1A'), std::string::npos);

    const auto parsed =
        reminder::parse_event_file(" 210\r\n" + first + reminder::format_event_block(dentist()));
    if (parsed.events.size() == 2) {
      expect_same_record(parsed.events[1]->data, dentist());
    } else {
      EXPECT_TRUE(parsed.damaged);  // values no editor makes: the rest is kept aside
    }
  }
}

namespace {

template <class Number>
void make_zero_negative(reminder::block::record& d) {
  auto& v = reminder::block::field<Number>(d);
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, double>) {
    if (v == 0) v = -0.0;
  }
}

// Lines of text have nothing to copy.
template <class Lines>
void expect_copied_as_formatted(Lines, int&) {}

template <class... Numbers>
void expect_copied_as_formatted(reminder::block::line<Numbers...> l, int& checked) {
  namespace block = reminder::block;
  if constexpr (block::all_usual(block::line<Numbers...>{})) {
    for (const bool negative_zero : {false, true}) {
      SCOPED_TRACE(negative_zero ? "negative zero" : "zero");
      block::record d;
      block::set_usual(d, l);
      if (negative_zero) (make_zero_negative<Numbers>(d), ...);
      char copied[1024], formatted[1024];
      EXPECT_EQ(std::string(copied, block::write(copied, d, 0, l)),
                std::string(formatted, block::write_numbers(formatted, d, 0, l)));
    }
    ++checked;
  }
}

}  // namespace

// A line whose numbers all hold their usual values is copied whole: the copy is what
// formatting its numbers one by one writes.
TEST(EventFile, ALineOfUsualValuesIsWrittenAsItsNumbersFormatted) {
  int checked = 0;
  reminder::block::walk<reminder::block::head>([&](auto l) {
    expect_copied_as_formatted(l, checked);
    return true;
  });
  EXPECT_GT(checked, 0);
}

TEST(EventFile, TextsRoundTripThroughTheFile) {
  engine::ini_data.sort_by_text = true;
  const std::vector<std::string> texts = {
      "",   "one line", "a\r\nb\r\nc", "\r\nstarts empty", "ends empty\r\n", "\r\n",
      "~x", " ~",       "~ "};
  event_store s;
  for (const auto& text : texts) {
    t_event_data d;
    d.text = text;
    s.add(t_event::create(d, false));
  }
  const auto parsed = reminder::parse_event_file(reminder::format_event_file(s));
  ASSERT_EQ(parsed.events.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(parsed.events[i]->data, s.at(static_cast<int>(i)).data);
  engine::ini_data.sort_by_text = false;
}

TEST(EventFile, ALineOfATildeAloneIsKeptWithABlank) {
  // A line as the reader sees it ends at every CR, with or without an LF after it.
  const struct {
    const char* text;
    const char* read_back;
  } cases[] = {
      {"before\r\n~\r\nafter", "before\r\n~ \r\nafter"},
      {"~", "~ "},
      {"a\r~\r\nb", "a\r\n~ \r\nb"},
      {"~\rb", "~ \r\nb"},
      {"a\r\n~", "a\r\n~ "},
      {"a\n~\nb", "a\r\n~ \r\nb"},
      {"a\n\r~", "a\r\n\r\n~ "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    t_event_data d;
    d.text = c.text;
    d.exceptions = "Mon";
    const std::string b = reminder::format_event_block(d);
    const auto parsed = reminder::parse_event_file(std::string(" 210\r\n") + b + b);
    ASSERT_EQ(parsed.events.size(), 2u);  // the block did not end early
    for (const auto& ev : parsed.events) {
      EXPECT_EQ(ev->data.text, c.read_back);
      EXPECT_EQ(ev->data.exceptions, "Mon");
    }
  }
}

TEST(EventFile, EmptyStoreDeletesTheFile) {
  temp_folder t;
  t.put("PlimPro.evs", "old");
  event_store s;
  EXPECT_TRUE(reminder::save_event_file(s, t.file("PlimPro.evs")));
  EXPECT_FALSE(rt::file_exists(t.file("PlimPro.evs")));
  EXPECT_TRUE(reminder::save_event_file(s, t.file("PlimPro.evs")));  // already missing: fine
}

TEST(EventFile, AFailedWriteIsReportedAndLeavesNoFile) {
  temp_folder t;
  event_store s;
  fill(s, {dentist()});
  EXPECT_FALSE(reminder::save_event_file(s, t.file("missing folder/PlimPro.evs")));
  EXPECT_TRUE(t.names().empty());

  // The temporary file cannot be made: the old file stays whole.
  t.put("PlimPro.evs", "old");
  fs::create_directory(t.file("PlimPro.evs.tmp"));
  EXPECT_FALSE(reminder::save_event_file(s, t.file("PlimPro.evs")));
  EXPECT_EQ(bytes_of(t.file("PlimPro.evs")), "old");
}

TEST(EventFile, BackupsRotate) {
  temp_folder t;
  event_store s;
  fill(s, {dentist()});
  engine::t_ini_data settings;
  settings.backups = 3;
  settings.curr_backup = 0;
  std::vector<int> numbers;
  for (int i = 0; i < 4; ++i) {
    numbers.push_back(settings.curr_backup);
    EXPECT_TRUE(reminder::write_backup(s, t.dir(), settings));
  }
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(settings.curr_backup, 1);
  EXPECT_EQ(t.names(), (std::vector<std::string>{"Plim0.evs", "Plim1.evs", "Plim2.evs"}));
  EXPECT_EQ(bytes_of(t.file("Plim2.evs")), reminder::format_event_file(s));

  // Lowered below the next number: used once, then wrapped.
  settings.backups = 2;
  settings.curr_backup = 5;
  reminder::write_backup(s, t.dir(), settings);
  EXPECT_TRUE(rt::file_exists(t.file("Plim5.evs")));
  EXPECT_EQ(settings.curr_backup, 0);

  settings.backups = 0;
  settings.curr_backup = 1;
  reminder::write_backup(s, t.dir(), settings);
  EXPECT_EQ(settings.curr_backup, 1);
  EXPECT_EQ(t.names().size(), 4u);

  // An empty store deletes that backup's file.
  settings.backups = 3;
  settings.curr_backup = 1;
  event_store empty;
  reminder::write_backup(empty, t.dir(), settings);
  EXPECT_FALSE(rt::file_exists(t.file("Plim1.evs")));
}

TEST(EventFile, StartUpWritesOneBackupOfACompleteLoad) {
  temp_folder t;
  t.put("PlimPro.evs", bytes_of(data_file("two_events.evs")));
  engine::t_ini_data settings;
  settings.backups = 3;
  settings.curr_backup = 2;
  event_store s;
  const auto r = reminder::load_events_at_start(s, t.dir(), settings);
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(s.count(), 2);
  EXPECT_EQ(settings.curr_backup, 0);
  EXPECT_EQ(bytes_of(t.file("Plim2.evs")), bytes_of(data_file("two_events.evs")));

  // No event file: nothing read, no backup.
  temp_folder none;
  event_store s2;
  const auto r2 = reminder::load_events_at_start(s2, none.dir(), settings);
  EXPECT_FALSE(r2.found);
  EXPECT_TRUE(none.names().empty());
  EXPECT_EQ(settings.curr_backup, 0);

  // A file without events: no backup either, so no older backup is deleted.
  temp_folder header_only;
  header_only.put("PlimPro.evs", " 210\r\n");
  header_only.put("Plim0.evs", "older backup");
  event_store s3;
  const auto r3 = reminder::load_events_at_start(s3, header_only.dir(), settings);
  EXPECT_TRUE(r3.found);
  EXPECT_FALSE(r3.complete());
  EXPECT_EQ(bytes_of(header_only.file("Plim0.evs")), "older backup");
  EXPECT_EQ(settings.curr_backup, 0);
}

TEST(EventFile, TheStartUpBackupIsASecondStepOfTheEventsAsLoaded) {
  temp_folder t;
  const std::string file = bytes_of(data_file("two_events.evs"));
  t.put("PlimPro.evs", file);
  t.put("Plim0.evs.tmp", "part of a write");
  engine::t_ini_data settings;
  settings.backups = 3;
  settings.curr_backup = 0;
  event_store s;
  const auto r = reminder::load_start_up_events(s, t.dir());
  EXPECT_TRUE(r.complete());
  ASSERT_EQ(s.count(), 2);
  // The stale temporary is gone and no backup is written yet.
  EXPECT_EQ(t.names(), std::vector<std::string>{"PlimPro.evs"});
  EXPECT_EQ(settings.curr_backup, 0);
  auto backup = reminder::backup_of_load(r, s);
  ASSERT_TRUE(backup);

  // Formatted in steps, drawn meanwhile: the backup still holds the heights as loaded, the
  // store the drawn ones.
  EXPECT_FALSE(reminder::format_start_up_backup(s, *backup, 1));
  s.at(0).data.item_height = 61;
  s.at(1).data.item_height = 77;
  const auto written = reminder::write_start_up_backup(s, t.dir(), settings, *backup);
  EXPECT_TRUE(written.complete());
  EXPECT_TRUE(written.backup_failed.empty());
  EXPECT_EQ(bytes_of(t.file("Plim0.evs")), file);
  EXPECT_EQ(settings.curr_backup, 1);
  EXPECT_EQ(s.at(0).data.item_height, 61);
  EXPECT_EQ(s.at(1).data.item_height, 77);

  // A backup that cannot be written is named; curr_backup stays.
  fs::create_directory(t.file("Plim1.evs.tmp"));
  const auto failed = reminder::write_start_up_backup(s, t.dir(), settings, *backup);
  EXPECT_EQ(failed.backup_failed, t.file("Plim1.evs"));
  EXPECT_EQ(settings.curr_backup, 1);

  // After a load that was not complete there is nothing to write.
  for (const reminder::load_result& partial : {
           reminder::load_result{.found = true, .read = true, .damaged = true, .events = 2},
           reminder::load_result{.found = true, .read = false},
           reminder::load_result{.found = true, .read = true, .events = 0},
           reminder::load_result{},
       }) {
    EXPECT_FALSE(reminder::backup_of_load(partial, s));
  }
}

TEST(EventFile, ADamagedFileIsKeptAndNotBackedUp) {
  engine::ini_data.sort_by_text = false;
  // The second block's date lies outside the calendar: its key cannot be formed.
  const std::string bad_date =
      "\r\n 0\r\n 99999999.0 0.5\r\n    0 0\r\n0\r\n 0 0\r\n 0 0\r\n 0 0\r\n0\r\n0\r\n 0 0\r\n "
      "0\r\n\r\n 1 0\r\n\r\n";
  const std::string damaged =
      " 210\r\n" + block("first\r\n") + block("broken\r\n", bad_date) + block("third\r\n");
  temp_folder t;
  t.put("PlimPro.evs", damaged);
  t.put("Plim0.evs", "older backup");
  engine::t_ini_data settings;
  settings.backups = 3;
  settings.curr_backup = 0;

  event_store s;
  const auto r = reminder::load_events_at_start(s, t.dir(), settings);
  EXPECT_TRUE(r.damaged);
  EXPECT_FALSE(r.complete());
  ASSERT_EQ(s.count(), 1);  // the events before the damage stay
  EXPECT_EQ(s.at(0).data.text, "first");
  EXPECT_EQ(r.kept_copy, t.file("PlimPro.evs.damaged"));
  EXPECT_EQ(bytes_of(t.file("PlimPro.evs.damaged")), damaged);
  EXPECT_EQ(bytes_of(t.file("PlimPro.evs")), damaged);
  EXPECT_EQ(bytes_of(t.file("Plim0.evs")), "older backup");
  EXPECT_EQ(settings.curr_backup, 0);

  // The same damage again: the copy is there already.
  event_store again;
  EXPECT_EQ(reminder::load_event_file(again, t.dir()).kept_copy, t.file("PlimPro.evs.damaged"));
  // Other damage: an older copy is not overwritten.
  const std::string other = " 210\r\n" + block("broken\r\n", bad_date);
  t.put("PlimPro.evs", other);
  event_store third;
  const auto r3 = reminder::load_event_file(third, t.dir());
  EXPECT_TRUE(r3.damaged);
  EXPECT_EQ(third.count(), 0);
  EXPECT_EQ(r3.kept_copy, t.file("PlimPro.evs.damaged2"));
  EXPECT_EQ(bytes_of(t.file("PlimPro.evs.damaged")), damaged);
  EXPECT_EQ(bytes_of(t.file("PlimPro.evs.damaged2")), other);

  // A name held by something that is not a file is passed over.
  temp_folder u;
  u.put("PlimPro.evs", other);
  fs::create_directory(u.file("PlimPro.evs.damaged"));
  event_store fourth;
  EXPECT_EQ(reminder::load_event_file(fourth, u.dir()).kept_copy, u.file("PlimPro.evs.damaged2"));
  EXPECT_EQ(bytes_of(u.file("PlimPro.evs.damaged2")), other);
}

// A zeroed file and one too large to read are kept as they are: told at the start, never
// written over in the run, and no backup is made of the empty list.
TEST(EventFile, AZeroedFileAndOneTooLargeToReadAreKept) {
  engine::ini_data.sort_by_text = false;
  const std::string two_events = bytes_of(data_file("two_events.evs"));
  const struct {
    const char* what;
    std::string bytes;
    std::size_t largest;  // bytes the load reads at most
    bool read, damaged;
    int events;
    std::vector<std::string> notices;  // the start of each
  } cases[] = {
      {"bytes 0x00",
       std::string(4096, '\0'),
       rt::file_view::largest,
       true,
       true,
       0,
       {"Event file is wrong version", "The event file " + std::string("X") + " gave no event"}},
      {"a file over the largest",
       two_events,
       two_events.size() - 1,
       false,
       false,
       0,
       {"The event file X could not be read."}},
      {"a file of the largest", two_events, two_events.size(), true, false, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder t;
    t.put("PlimPro.evs", c.bytes);
    event_store s;
    const auto r = reminder::load_event_file(s, t.dir(), c.largest);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.read, c.read);
    EXPECT_EQ(r.damaged, c.damaged);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(s.count(), c.events);
    EXPECT_EQ(r.keep_file(), c.events == 0);
    EXPECT_EQ(reminder::backup_of_load(r, s).has_value(), c.events > 0);
    EXPECT_EQ(r.kept_copy.empty(), !c.damaged);
    if (c.damaged) {
      EXPECT_EQ(bytes_of(r.kept_copy), c.bytes);
    }
    const auto notices = reminder::start_up_notices(r, "X");
    ASSERT_EQ(notices.size(), c.notices.size());
    for (std::size_t i = 0; i < notices.size(); ++i) {
      EXPECT_EQ(notices[i].text.substr(0, c.notices[i].size()), c.notices[i]);
    }
    EXPECT_EQ(bytes_of(t.file("PlimPro.evs")), c.bytes);
  }
}

// Memory that runs out as the list window takes a large store's events is told as a file
// that could not be read: the list is empty (no event in the store that its views lack),
// and the file is kept and never written in the run.
TEST(EventFile, AStoreItsViewsCannotTakeIsLeftEmptyAndTheFileKept) {
  engine::ini_data.sort_by_text = false;
  struct full_view : event_store::listener {
    const event_store* store = nullptr;
    int resets = 0;
    void inserted(int) override {}
    void removed(int) override {}
    void removed_all(const std::vector<int>&) override {}
    void moved(int, int) override {}
    void reset() override {
      ++resets;
      if (!store->empty()) throw std::bad_alloc();
    }
  };
  const std::string two_events = bytes_of(data_file("two_events.evs"));
  temp_folder t;
  t.put("PlimPro.evs", two_events);
  event_store s;
  full_view view;
  view.store = &s;
  s.set_listener(&view);
  const auto r = reminder::load_event_file(s, t.dir());
  EXPECT_EQ(view.resets, 2);  // the events, then none
  EXPECT_TRUE(s.empty());
  EXPECT_TRUE(r.found);
  EXPECT_FALSE(r.read);
  EXPECT_TRUE(r.keep_file());
  EXPECT_FALSE(reminder::backup_of_load(r, s).has_value());
  const auto notices = reminder::start_up_notices(r, "X");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text.substr(0, 35), "The event file X could not be read.");
  EXPECT_EQ(bytes_of(t.file("PlimPro.evs")), two_events);
}

TEST(EventFile, ABackupThatCannotBeWrittenIsReportedAndNotCounted) {
  temp_folder t;
  t.put("PlimPro.evs", bytes_of(data_file("two_events.evs")));
  fs::create_directory(t.file("Plim1.evs.tmp"));  // the backup's temporary file cannot be made
  engine::t_ini_data settings;
  settings.backups = 3;
  settings.curr_backup = 1;
  event_store s;
  const auto r = reminder::load_events_at_start(s, t.dir(), settings);
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(r.backup_failed, t.file("Plim1.evs"));
  EXPECT_EQ(settings.curr_backup, 1);
  const auto notices = reminder::start_up_notices(r, t.file("PlimPro.evs"));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].error);
  EXPECT_NE(notices[0].text.find(t.file("Plim1.evs")), std::string::npos);
}

TEST(EventFile, StartUpRemovesWhatKilledWritesLeft) {
  temp_folder t;
  const std::vector<std::string> stale = {
      "PlimPro.evs.tmp", "Plim0.evs.tmp",           "plim12.EVS.tmp",          "Plim-1.evs.tmp",
      "PlimPro.ini.tmp", "PlimPro.evs.damaged.tmp", "PlimPro.evs.damaged2.tmp"};
  const std::vector<std::string> kept = {"Plim.evs.tmp", "Plimx.evs.tmp",
                                         "notes.tmp",    "PlimPro.evs.damaged",
                                         "Plim0.evs",    "PlimPro.evs.tmp2"};
  for (const auto& name : stale) t.put(name, "part of a write");
  for (const auto& name : kept) t.put(name, "keep");
  fs::create_directory(t.file("Plim3.evs.tmp"));  // not a file: left alone
  engine::t_ini_data settings;
  event_store s;
  reminder::load_events_at_start(s, t.dir(), settings);  // also without an event file
  std::vector<std::string> want = kept;
  want.push_back("Plim3.evs.tmp");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(t.names(), want);
}

TEST(EventFile, WhatTheUserIsToldAndWhetherTheFileMayBeWritten) {
  const std::string path = "C:\\P\\PlimPro.evs";
  const struct {
    const char* what;
    reminder::load_result r;
    bool keep_file;
    std::vector<std::string> notices;  // a piece of each text, e: error, w: warning
  } cases[] = {
      {"no file", {}, false, {}},
      {"complete", {.found = true, .read = true, .events = 2}, false, {}},
      {"no events, no damage", {.found = true, .read = true}, false, {}},
      {"unreadable", {.found = true}, true, {"w:could not be read"}},
      {"damaged, copy kept",
       {.found = true, .read = true, .damaged = true, .kept_copy = "x.damaged", .events = 1},
       false,
       {"e:corrupt"}},
      {"damaged, no copy",
       {.found = true, .read = true, .damaged = true, .events = 1},
       true,
       {"e:corrupt", "w:could not be kept"}},
      {"damaged, no event",
       {.found = true, .read = true, .damaged = true, .kept_copy = "x.damaged"},
       true,
       {"e:corrupt", "w:x.damaged"}},
      {"backup failed",
       {.found = true, .read = true, .events = 1, .backup_failed = "C:\\P\\Plim0.evs"},
       false,
       {"e:Plim0.evs could not be written"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.r.keep_file(), c.keep_file);
    const auto notices = reminder::start_up_notices(c.r, path);
    ASSERT_EQ(notices.size(), c.notices.size());
    for (std::size_t i = 0; i < notices.size(); ++i) {
      EXPECT_EQ(notices[i].error, c.notices[i][0] == 'e');
      EXPECT_NE(notices[i].text.find(c.notices[i].substr(2)), std::string::npos) << notices[i].text;
      if (!notices[i].error) {
        EXPECT_NE(notices[i].text.find(path), std::string::npos);
      }
    }
  }
}

namespace {

// A block as lines (without their ends): the item height, the text's lines and its "~",
// then the sixteen lines after the text.
std::vector<std::string> written_block() {
  return {" 200",
          "Call Ann",
          "~",
          "",
          " 1",
          " 46387.0 0.2500000000",
          "    1 3",
          "10000000000.0000000000",
          "    0 0",
          "    0 0",
          "    2 1",
          " 46387.2500000000",
          "     0.0000000000",
          " 0 0",
          " 2",
          "C:\\bell.wav",
          "  1     0",
          "Sat"};
}

std::string joined(const std::vector<std::string>& lines, const char* end) {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

}  // namespace

// Blocks laid out as the writer lays them out are read in one pass; anything else falls
// back to the token reading. Either way a block gives the same record: the same block with
// LF line ends, which only the token reading takes, is the measure.
TEST(EventFile, TheWritersLayoutReadsAsTheTokenReadingReadsIt) {
  using lines = std::vector<std::string>;
  struct case_t {
    const char* what;
    void (*change)(lines&);
    bool one_pass;
  };
  const case_t cases[] = {
      {"as written", [](lines&) {}, true},
      {"texts of many lines, empty ones, a tilde with a blank",
       [](lines& l) {
         l.insert(l.begin() + 2, {"", "~ ", "x~", ""});
       },
       true},
      {"an empty text", [](lines& l) { l.erase(l.begin() + 1); }, true},
      {"a text of one empty line", [](lines& l) { l[1] = ""; }, true},
      {"numbers without padding",
       [](lines& l) {
         l[6] = "1 3";
         l[13] = "0 0";
       },
       true},
      {"many blanks between", [](lines& l) { l[5] = "     46387.0          0.25"; }, true},
      {"leading zeros",
       [](lines& l) {
         l[6] = " 0001 003";
         l[11] = " 046387.2500000000";
       },
       true},
      {"negative numbers",
       [](lines& l) {
         l[5] = " -1.0 -0.5000000000";
         l[13] = " -2 7";
       },
       true},
      {"minus zero",
       [](lines& l) {
         l[12] = " -0.0000000000";
         l[16] = " -0 -0";
       },
       true},
      {"reals without a point or with few decimals",
       [](lines& l) {
         l[5] = " 46387 0.25";
         l[7] = " 10000000000";
       },
       true},
      {"sixteen significant digits", [](lines& l) { l[11] = " 123456.1234567891"; }, true},
      {"seventeen significant digits", [](lines& l) { l[11] = " 2958465.9999999999"; }, true},
      {"the largest date-time", [](lines& l) { l[7] = " 2958465.9999999900"; }, true},
      {"nine-character integers", [](lines& l) { l[16] = " 999999999 -99999999"; }, true},
      {"a sound path longer than its field", [](lines& l) { l[15] = std::string(100, 'p'); }, true},
      {"no warning, put-off or rule written otherwise",
       [](lines& l) {
         l[8] = "0 0";
         l[9] = "    0  0";
         l[12] = "    -0.0000000000";
         l[13] = "  0 0";
       },
       true},
      {"an expired event", [](lines& l) { l[11] = "10000000000.0000000000"; }, true},
      {"bytes the token reading takes as blanks", [](lines& l) { l[1] = "a\tb\x01"; }, true},
      // Not the writer's layout: only the token reading reads them.
      {"ten-character integers", [](lines& l) { l[16] = " 0000000001 5"; }, false},
      {"more decimals than kept", [](lines& l) { l[5] = " 46387.0 0.25000000001"; }, false},
      {"a date with ten decimals", [](lines& l) { l[5] = " 46387.0000000000 0.25"; }, false},
      {"an exponent", [](lines& l) { l[11] = " 4.63872500e4"; }, false},
      {"a plus sign", [](lines& l) { l[6] = " +1 3"; }, false},
      {"a point without decimals", [](lines& l) { l[12] = " 0."; }, false},
      {"a tab between numbers", [](lines& l) { l[6] = "    1\t3"; }, false},
      {"a blank after the last number", [](lines& l) { l[4] = " 1 "; }, false},
      {"more numbers than the line holds", [](lines& l) { l[4] = " 1 7 9"; }, false},
      {"letters after a number", [](lines& l) { l[14] = " 2x"; }, false},
      {"a number on the next line", [](lines& l) { l.insert(l.begin() + 6, ""); }, false},
      {"numbers split over lines",
       [](lines& l) {
         l[6] = "    1";
         l.insert(l.begin() + 7, " 3");
       },
       false},
      {"a lone CR inside a text line", [](lines& l) { l[1] = "Call\rAnn"; }, false},
      {"a lone LF inside a text line", [](lines& l) { l[1] = "Call\nAnn"; }, false},
      {"a lone CR after a line of no warning", [](lines& l) { l[8] = "    0 0\r5"; }, false},
      {"a lone CR on a line of numbers", [](lines& l) { l[6] = "    1\r3"; }, false},
      {"no until date as the writer does not write it", [](lines& l) { l[7] = "10000000000.0"; },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lines l = written_block();
    c.change(l);
    const std::string crlf = joined(l, "\r\n"), lf = joined(l, "\n");

    reminder::event_file_reader fast(crlf), general(lf);
    t_event_data a, b;
    ASSERT_EQ(fast.read_written_block_head(a), c.one_pass);
    EXPECT_FALSE(general.read_written_block_head(b));
    reminder::read_block_head(general, b);
    if (c.one_pass) {
      EXPECT_EQ(a, b);
      EXPECT_EQ(fast.read_line(), general.read_line());  // both stand at the same line
    }
    const auto x = reminder::parse_event_file(" 210\r\n" + crlf);
    const auto y = reminder::parse_event_file(" 210\n" + lf);
    EXPECT_EQ(x.damaged, y.damaged);
    ASSERT_EQ(x.events.size(), y.events.size());
    for (std::size_t i = 0; i < x.events.size(); ++i) {
      EXPECT_EQ(x.events[i]->data, y.events[i]->data);
    }
  }
}
