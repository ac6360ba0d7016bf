// The readings of the event file agree, and what a crash of the file system leaves in it is
// told as damage.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ini_data.h"
#include "platform/portable/files.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_file_reader.h"
#include "reminder/core/event_format.h"
#include "reminder/core/tests/temp_folder.h"

using engine::t_event_data;

namespace {

void expect_same(const reminder::parsed_events& got, const reminder::parsed_events& want,
                 const std::string& bytes) {
  EXPECT_EQ(got.damaged, want.damaged) << testing::PrintToString(bytes);
  ASSERT_EQ(got.events.size(), want.events.size()) << testing::PrintToString(bytes);
  for (std::size_t i = 0; i < got.events.size(); ++i) {
    EXPECT_EQ(got.events[i]->data, want.events[i]->data) << testing::PrintToString(bytes);
  }
}

// A record whose every value fits its field's width in the event file (dates after the
// year 1626, times of day after 1899), as nearly all are.
t_event_data random_record(std::mt19937& random) {
  const auto pick = [&](int lo, int hi) {
    return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1));
  };
  // Texts of every kind of byte: line ends alone and in pairs, "~" lines, control bytes.
  const auto text = [&](int longest) {
    static const std::string kinds = "ab ~~\r\n\t\x01\x1A\x7F\xE9";
    std::string s(static_cast<std::size_t>(pick(0, longest)), 'x');
    for (char& c : s)
      c = random() % 3 ? static_cast<char>(pick('a', 'z')) : kinds[random() % kinds.size()];
    return s;
  };
  t_event_data d;
  d.item_height = pick(-999, 9999);
  d.text = text(120);
  d.startup_dir = random() % 4 ? "" : text(30);
  d.confirm = random() % 2;
  d.date = pick(-99999, 99999);
  d.time = pick(0, 1439) / 1440.0 + (random() % 5 ? 0 : pick(0, 999) / 86400000.0);
  d.recurr_count = random() % 2 ? 0 : pick(0, 99999);
  d.recurr_unit = static_cast<std::uint8_t>(pick(0, 5));
  d.until_date = random() % 2 ? engine::no_date : pick(-99999, 99999);
  d.warn_count = random() % 2 ? 0 : pick(0, 99999);
  d.warn_unit = static_cast<std::uint8_t>(pick(0, 5));
  d.rewarn_count = random() % 2 ? 0 : pick(0, 99999);
  d.rewarn_unit = static_cast<std::uint8_t>(pick(0, 5));
  d.reserved_count = random() % 2 ? 0 : pick(0, 99999);
  d.reserved_unit = static_cast<std::uint8_t>(pick(0, 5));
  d.trigger_datetime = random() % 3 ? d.date + pick(0, 1439) / 1440.0 : engine::no_date;
  d.put_off_datetime = random() % 2 ? 0 : pick(0, 99999) + pick(0, 1439) / 1440.0;
  d.month_weekday = random() % 2 ? 0 : pick(-2, 7);
  d.month_nth = pick(0, 7);
  d.sound_type = static_cast<std::uint8_t>(pick(0, 2));
  d.sound_path = random() % 2 ? "" : text(90).substr(0, engine::sound_path_max);
  d.sound_count = pick(0, 999);
  d.sound_spacing = pick(0, 99999);
  d.exceptions = random() % 3 ? "" : text(40);
  return d;
}

}  // namespace

// Blocks as the writer writes them are read in one pass, each number from its place; any
// other bytes fall back to slower readings. Whatever the bytes, the events and the damage
// are those of the token reading alone.
TEST(EventFileReading, EveryReadingGivesWhatTheTokensGive) {
  engine::ini_data.sort_by_text = false;
  std::mt19937 random(29);
  const std::string header = std::string(reminder::event_file_header) + "\r\n";
  for (int round = 0; round < 400; ++round) {
    std::string bytes = header;
    std::vector<t_event_data> records;
    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
      records.push_back(random_record(random));
      bytes += reminder::format_event_block(records.back());
    }
    // As written: each block in one pass, as the tokens read it.
    reminder::event_file_reader usual(bytes),
        tokens(bytes, reminder::event_file_reader::reading::tokens_only);
    for (int i : {0, 1}) {
      reminder::event_file_reader& r = i == 0 ? usual : tokens;
      r.read_int();
      r.next_line();
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
      t_event_data a, b;
      ASSERT_TRUE(usual.read_usual_block(a)) << testing::PrintToString(bytes);
      EXPECT_FALSE(tokens.read_usual_block(b));
      reminder::read_block_head(tokens, b);
      reminder::read_block_tail(tokens, b);
      EXPECT_EQ(a, b) << testing::PrintToString(bytes);
      EXPECT_EQ(usual.position(), tokens.position());
    }
    expect_same(reminder::parse_event_file(bytes), reminder::parse_event_file_by_tokens(bytes),
                bytes);
    // Changed here and there: blanks, digits and their neighbours, line ends, points,
    // signs, an exponent, cut short.
    static const std::string bytes_put = std::string(" \t\r\n0123456789/:.-+e~x\x1A") + '\0';
    std::string changed = bytes;
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) {
      const std::size_t at = random() % changed.size();
      switch (random() % 4) {
        case 0: changed[at] = bytes_put[random() % bytes_put.size()]; break;
        case 1: changed.insert(at, 1, bytes_put[random() % bytes_put.size()]); break;
        case 2: changed.erase(at, 1); break;
        default: changed.resize(at); break;
      }
      if (changed.empty()) break;
    }
    expect_same(reminder::parse_event_file(changed), reminder::parse_event_file_by_tokens(changed),
                changed);
    // Room for the events is reserved before they are read: never too little (a block whose
    // text the end of the bytes cut short has no "~" line).
    for (const std::string* b : {&bytes, &changed}) {
      EXPECT_LE(reminder::parse_event_file(*b).events.size(),
                reminder::event_file_reader(*b).text_ends_bound() + 1)
          << testing::PrintToString(*b);
    }
  }
}

// Tildes in texts add no room beyond what the file's blocks could hold.
TEST(EventFileReading, TildesInTextsReserveNoRoomForEvents) {
  t_event_data d;
  d.date = 45356;
  for (int i = 0; i < 2000; ++i) d.text += "C:\\PROGRA~1\r\n~x\r\n";
  const std::string bytes = std::string(reminder::event_file_header) + "\r\n" +
                            reminder::format_event_block(d) + reminder::format_event_block(d);
  EXPECT_EQ(reminder::event_file_reader(bytes).text_ends_bound(), 2u);
}

// A file whose tail the file system zeroed loads its events before the zeros and is told as
// damaged, so that it is kept aside before it is written over; a file cut short or ending in
// white space is not.
TEST(EventFileReading, ControlBytesWhereEventsWereAreDamage) {
  engine::ini_data.sort_by_text = false;
  t_event_data first, second;
  first.item_height = 30;
  first.text = "Dentist";
  first.date = 45356;
  first.time = 0.5;
  first.trigger_datetime = 45356.5;
  first.sound_type = 1;
  first.sound_count = 1;
  second = first;
  second.text = "Call Anna";
  second.exceptions = "SAT SUN";
  const std::string header = std::string(reminder::event_file_header) + "\r\n";
  const std::string one = header + reminder::format_event_block(first);
  const std::string two = one + reminder::format_event_block(second);
  const std::string zeros(4096, '\0');
  const struct {
    const char* what;
    std::string bytes;
    bool damaged;
    std::size_t events;
  } cases[] = {
      {"bytes 0x00 after the events", two + zeros, true, 2},
      {"a blank line, then bytes 0x00", two + "\r\n" + zeros, true, 2},
      {"other control bytes", two + "\x01\x02\x1F", true, 2},
      {"bytes 0x00 in the last text", one + "  30\r\nCall" + zeros, true, 1},
      {"bytes 0x00 in the last height", one + "  3" + zeros, true, 1},
      {"bytes 0x00 in the last numbers", one + "  30\r\nCall Anna\r\n~\r\n\r\n 0" + zeros, true, 1},
      {"bytes 0x00 in the last line", two.substr(0, two.size() - 2) + zeros, true, 1},
      {"white space after the events", two + " \t\r\n\r\n", false, 2},
      {"bytes 0x00 after a byte 0x1A", two + "\x1A" + zeros, false, 2},
      {"cut in the last text", one + "  30\r\nCall", false, 2},
      {"cut in the last line", two.substr(0, two.size() - 2), false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = reminder::parse_event_file(c.bytes);
    EXPECT_EQ(parsed.damaged, c.damaged);
    ASSERT_EQ(parsed.events.size(), c.events);
    EXPECT_EQ(parsed.events[0]->data, first);

    // At a start: told, kept aside, and the events before the damage listed.
    plim_test::temp_folder t;
    t.put("PlimPro.evs", c.bytes);
    reminder::event_store store;
    const auto r = reminder::load_event_file(store, t.dir());
    EXPECT_EQ(r.damaged, c.damaged);
    EXPECT_EQ(store.count(), static_cast<int>(c.events));
    EXPECT_FALSE(r.keep_file());
    const auto notices = reminder::start_up_notices(r, t.file("PlimPro.evs"));
    ASSERT_EQ(notices.size(), c.damaged ? 1u : 0u);
    if (c.damaged) {
      EXPECT_EQ(notices[0].text, reminder::damaged_event_file_message);
      EXPECT_EQ(r.kept_copy, t.file("PlimPro.evs.damaged"));
      EXPECT_EQ(rt::read_file(r.kept_copy), c.bytes);
    } else {
      EXPECT_TRUE(r.kept_copy.empty());
    }
  }
}
