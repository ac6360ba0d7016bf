// Taking over the events of the version 1.62 and 2.02 layouts, from hand-written files.
#include "reminder/core/conversion.h"

#include <gtest/gtest.h>

#include "engine/ini_data.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "reminder/core/event_file.h"
#include "reminder/core/tests/temp_folder.h"

namespace {

using engine::t_event_data;
using reminder::conversion_status;
using reminder::event_store;
using reminder::old_layout;

std::string fixture(const std::string& name) {
  return rt::read_file(std::string(PLIM_TEST_DATA_DIR) + "/" + name).value_or("<missing>");
}

engine::t_ini_data sound_defaults() {
  engine::t_ini_data s;
  s.default_sound_type = 2;
  s.default_sound_path = "bell.wav";
  s.default_sound_count = 2;
  s.default_sound_spacing = 500;
  return s;
}

bool nothing_exists(const std::string&) { return false; }

reminder::old_events read(old_layout layout, const std::string& bytes) {
  return reminder::read_old_events(layout, bytes, sound_defaults(), nothing_exists);
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

std::string cut_after(const std::string& s, const std::string& last) {
  const std::size_t at = s.find(last);
  EXPECT_NE(at, std::string::npos) << last;
  return s.substr(0, at + last.size());
}

void expect_near(double got, double want) { EXPECT_NEAR(got, want, 1e-9); }

TEST(Conversion, Version162EventsGetTheirDerivedFields) {
  const reminder::old_events r = read(old_layout::v162, fixture("v162_two_events.evs"));
  ASSERT_FALSE(r.damaged);
  ASSERT_EQ(r.events.size(), 2u);

  const t_event_data& tool = r.events[0]->data;
  EXPECT_EQ(tool.text, "C:\\APPS\\TOOL.EXE -x");
  EXPECT_EQ(tool.startup_dir, "C:\\APPS\\");
  EXPECT_FALSE(tool.confirm);
  EXPECT_EQ(tool.date, rt::encode_date(2030, 1, 31));
  expect_near(tool.time, rt::encode_time(9, 30));
  EXPECT_EQ(tool.warn_count, 15);
  EXPECT_EQ(tool.warn_unit, 0);
  expect_near(tool.trigger_datetime, rt::encode_date(2030, 1, 31) + rt::encode_time(9, 15));
  EXPECT_EQ(tool.until_date, engine::no_date);
  EXPECT_EQ(tool.rewarn_count, 0);
  EXPECT_EQ(tool.rewarn_unit, 0);
  EXPECT_EQ(tool.put_off_datetime, 0);
  EXPECT_EQ(tool.exceptions, "");
  EXPECT_EQ(tool.sound_type, 2);
  EXPECT_EQ(tool.sound_path, "bell.wav");
  EXPECT_EQ(tool.sound_count, 2);
  EXPECT_EQ(tool.sound_spacing, 500);
  EXPECT_EQ(tool.item_height, 200);

  const t_event_data& rent = r.events[1]->data;
  EXPECT_EQ(rent.text, "Pay the rent\r\nby cheque");
  EXPECT_EQ(rent.startup_dir, "");  // a message has none
  EXPECT_TRUE(rent.confirm);
  EXPECT_EQ(rent.recurr_count, 1);
  EXPECT_EQ(rent.recurr_unit, 4);
  EXPECT_EQ(rent.reserved_count, 2);
  EXPECT_EQ(rent.reserved_unit, 1);
  // Warned a day before 1 February at 8:00.
  expect_near(rent.trigger_datetime, rt::encode_date(2030, 1, 31) + rt::encode_time(8, 0));
}

TEST(Conversion, Version202EventsAreReadAsTheCurrentBlocks) {
  const reminder::old_events r = read(old_layout::v202, fixture("v202_two_events.evs"));
  ASSERT_FALSE(r.damaged);
  ASSERT_EQ(r.events.size(), 2u);
  const t_event_data& dentist = r.events[0]->data;
  EXPECT_EQ(dentist.item_height, 200);
  EXPECT_EQ(dentist.text, "Old dentist appointment");
  EXPECT_TRUE(dentist.confirm);
  EXPECT_EQ(dentist.date, rt::encode_date(1998, 3, 2));
  expect_near(dentist.time, rt::encode_time(9, 0));
  EXPECT_EQ(dentist.until_date, engine::no_date);
  EXPECT_EQ(dentist.warn_count, 2);
  EXPECT_EQ(dentist.reserved_unit, 1);
  expect_near(dentist.trigger_datetime, rt::encode_date(1998, 3, 2) + rt::encode_time(7, 0));
  EXPECT_EQ(dentist.sound_type, 1);
  EXPECT_EQ(dentist.sound_spacing, 500);

  const t_event_data& calc = r.events[1]->data;
  EXPECT_EQ(calc.item_height, 34);
  EXPECT_EQ(calc.startup_dir, "C:\\OLD\\");
  EXPECT_EQ(calc.until_date, rt::encode_date(1999, 1, 1));
  EXPECT_EQ(calc.month_weekday, 2);
  EXPECT_EQ(calc.month_nth, 6);
  EXPECT_EQ(calc.sound_path, "C:\\OLD\\chime.wav");
  EXPECT_EQ(calc.sound_count, 1);
  EXPECT_EQ(calc.exceptions, "");
  EXPECT_FALSE(calc.overlap);
}

// The program's guarded write, which can be made to refuse.
struct fake_host : reminder::event_file_host {
  fake_host(event_store& s, std::string path) : store(s), path(std::move(path)) {}
  bool write_event_file(bool read_whole) override {
    writes.push_back(read_whole);
    return !refuse && reminder::save_event_file(store, path);
  }
  event_store& store;
  std::string path;
  bool refuse = false;
  std::vector<bool> writes;
};

class Converting : public ::testing::Test {
 protected:
  void SetUp() override {
    t_event_data d;
    d.text = "Existing";
    d.date = rt::encode_date(2031, 5, 1);
    d.trigger_datetime = d.date;
    store.add(engine::t_event::create(d, false));
    existing = &store.at(0);
    current_file = reminder::format_event_file(store);
    folder.put("PlimPro.evs", current_file);
  }
  reminder::conversion_result convert(old_layout layout) {
    return reminder::convert_old_events(layout, store, folder.dir(), sound_defaults(), host,
                                        nothing_exists);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (int i = 0; i < store.count(); ++i) out.push_back(store.at(i).data.text);
    return out;
  }
  std::string on_disk(const char* name) const {
    return rt::read_file(folder.file(name)).value_or("<missing>");
  }

  plim_test::temp_folder folder;
  event_store store;
  const engine::t_event* existing = nullptr;
  std::string current_file;
  fake_host host{store, folder.file("PlimPro.evs")};
};

TEST_F(Converting, AFileNotReadWholeChangesNothing) {
  const std::string v162 = fixture("v162_two_events.evs");
  const std::string v202 = fixture("v202_two_events.evs");
  struct row {
    const char* what;
    old_layout layout;
    std::string bytes;
    conversion_status status;
  };
  const row rows[] = {
      {"month 13", old_layout::v162, replaced(v162, "2030 1 31", "2030 13 31"),
       conversion_status::damaged},
      {"hour 24", old_layout::v162, replaced(v162, "2030 2 1 8 0", "2030 2 1 24 0"),
       conversion_status::damaged},
      {"cut short in the numbers", old_layout::v162, cut_after(v162, "2030 2 1 8 0\r\n"),
       conversion_status::damaged},
      {"cut short in a text", old_layout::v162, cut_after(v162, "Pay the rent\r\n"),
       conversion_status::damaged},
      {"a unit code no version writes", old_layout::v162, replaced(v162, " 1 4\r\n", " 1 9\r\n"),
       conversion_status::damaged},
      {"the header alone", old_layout::v162, " 162\r\n", conversion_status::no_events},
      {"already the current format", old_layout::v162, "", conversion_status::current_format},
      {"cut short", old_layout::v202, cut_after(v202, "C:\\OLD\\chime.wav\r\n"),
       conversion_status::damaged},
      {"a sound type no version writes", old_layout::v202,
       replaced(v202, " 2\r\nC:\\OLD\\chime.wav", " 7\r\nC:\\OLD\\chime.wav"),
       conversion_status::damaged},
      {"a current file renamed", old_layout::v202, "", conversion_status::current_format},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string name = r.layout == old_layout::v162 ? "PlimPro.evs" : "Plimpro202.evs";
    const std::string bytes = r.bytes.empty() ? current_file : r.bytes;
    folder.put(name, bytes);
    const reminder::conversion_result result = convert(r.layout);
    EXPECT_EQ(result.status, r.status);
    EXPECT_EQ(result.events, 0);
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(&store.at(0), existing);
    EXPECT_EQ(on_disk(name.c_str()), bytes);  // kept, never deleted
    EXPECT_TRUE(host.writes.empty());
    const auto notice = reminder::conversion_message(r.layout, result);
    ASSERT_TRUE(notice.has_value());
    EXPECT_TRUE(notice->error);
    folder.put("PlimPro.evs", current_file);
  }
  const struct {
    old_layout layout;
    conversion_status status;
    const char* text;
  } texts[] = {
      {old_layout::v162, conversion_status::damaged,
       "Conversion unsuccessful. Possibly, plimora.que corrupt or incorrect version. The "
       "events and the event file are as they were."},
      {old_layout::v202, conversion_status::damaged,
       "Plimpro202.evs is corrupt, or not from V2.02. The events and the event file are as they "
       "were."},
      {old_layout::v202, conversion_status::no_memory,
       "Conversion unsuccessful: the events do not fit in memory. The events and the event file "
       "are as they were."},
  };
  for (const auto& t : texts) {
    EXPECT_EQ(reminder::conversion_message(t.layout, {t.status, 0})->text, t.text);
  }
}

TEST_F(Converting, Version162ReplacesTheEventsAndRewritesTheFile) {
  folder.put("PlimPro.evs", fixture("v162_two_events.evs"));
  const reminder::conversion_result r = convert(old_layout::v162);
  EXPECT_EQ(r.status, conversion_status::converted);
  EXPECT_EQ(r.events, 2);
  EXPECT_EQ(texts(),
            (std::vector<std::string>{"C:\\APPS\\TOOL.EXE -x", "Pay the rent\r\nby cheque"}));
  EXPECT_EQ(host.writes, std::vector<bool>{true});  // over the file it has just read whole
  const reminder::parsed_events back = reminder::parse_event_file(on_disk("PlimPro.evs"));
  EXPECT_FALSE(back.damaged);
  EXPECT_EQ(back.events.size(), 2u);
  EXPECT_EQ(reminder::conversion_message(old_layout::v162, r)->text,
            "Conversion successful! You are now up and running with the old events.");
}

TEST_F(Converting, Version202AddsItsEventsEachTime) {
  folder.put("Plimpro202.evs", fixture("v202_two_events.evs"));
  EXPECT_EQ(convert(old_layout::v202).status, conversion_status::converted);
  EXPECT_EQ(store.count(), 3);
  EXPECT_EQ(convert(old_layout::v202).status, conversion_status::converted);
  EXPECT_EQ(texts(),
            (std::vector<std::string>{"Old dentist appointment", "Old dentist appointment",
                                      "C:\\OLD\\CALC.EXE", "C:\\OLD\\CALC.EXE", "Existing"}));
  EXPECT_EQ(host.writes, (std::vector<bool>{false, false}));
  EXPECT_EQ(reminder::parse_event_file(on_disk("PlimPro.evs")).events.size(), 5u);
  EXPECT_EQ(on_disk("Plimpro202.evs"), fixture("v202_two_events.evs"));
}

TEST_F(Converting, AnEventFileThatIsNotWrittenGivesTheEventsBack) {
  host.refuse = true;
  folder.put("Plimpro202.evs", fixture("v202_two_events.evs"));
  for (old_layout layout : {old_layout::v162, old_layout::v202}) {
    if (layout == old_layout::v162) folder.put("PlimPro.evs", fixture("v162_two_events.evs"));
    const reminder::conversion_result r = convert(layout);
    EXPECT_EQ(r.status, conversion_status::not_written);
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(&store.at(0), existing);
    EXPECT_TRUE(reminder::conversion_message(layout, r)->error);
  }
  EXPECT_EQ(on_disk("PlimPro.evs"), fixture("v162_two_events.evs"));
}

TEST_F(Converting, MissingFiles) {
  std::filesystem::remove(folder.file("PlimPro.evs"));
  const reminder::conversion_result r162 = convert(old_layout::v162);
  EXPECT_EQ(r162.status, conversion_status::no_file);
  EXPECT_FALSE(reminder::conversion_message(old_layout::v162, r162).has_value());  // silent
  const reminder::conversion_result r202 = convert(old_layout::v202);
  EXPECT_EQ(r202.status, conversion_status::no_file);
  const auto hint = reminder::conversion_message(old_layout::v202, r202);
  ASSERT_TRUE(hint.has_value());
  EXPECT_FALSE(hint->error);
  EXPECT_EQ(hint->text, "Hint: Rename your old V2.02 file to Plimpro202.evs");
  EXPECT_EQ(store.count(), 1);
  EXPECT_TRUE(host.writes.empty());
}

}  // namespace
