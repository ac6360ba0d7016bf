#include "engine/event.h"

#include <gtest/gtest.h>

#include "engine/ini_data.h"
#include "engine/period.h"
#include "engine/tests/event_builder.h"
#include "engine/tests/fixed_clock.h"
#include "platform/portable/date_format.h"
#include "platform/portable/strings.h"

using namespace engine;
using rt::encode_date;
using rt::encode_time;

namespace {

using engine::testing::at;

t_event_data on(int y, int m, int d, int h, int n) {
  t_event_data e = engine::testing::event_at("Dentist", encode_date(y, m, d), encode_time(h, n));
  e.item_height = 200;
  return e;
}

TEST(EventUnit, InitialisationSetsTheNextItemHeight) {
  next_item_height = 0;
  init_event_unit();
  EXPECT_EQ(next_item_height, 200);
  EXPECT_EQ(tolerance, 1.0 / 2880);
  EXPECT_EQ(no_date, 1e10);
  EXPECT_STREQ(no_text_entered, "No text entered");
  EXPECT_STREQ(ordinal_suffixes[1], "st");
  EXPECT_STREQ(ordinal_suffixes[4], "th");
}

TEST(EventCreate, RecomputeSetsTheTriggerToTheOccurrenceMinusTheWarning) {
  struct Case {
    t_event_data data;
    std::int32_t warn_count;
    std::uint8_t warn_unit;
    double trigger;
  };
  const Case cases[] = {
      {on(2024, 3, 5, 10, 0), 1, unit_day, at(2024, 3, 4, 10)},
      {on(2024, 3, 5, 10, 0), 0, unit_month, at(2024, 3, 5, 10)},
      {on(2024, 3, 5, 10, 0), 0, 7, at(2024, 3, 5, 10)},
      {on(2024, 3, 31, 10, 0), 1, unit_month, at(2024, 2, 29, 10)},
      {on(2024, 3, 5, 10, 0), 90, unit_minute, at(2024, 3, 5, 8, 30)},
  };
  for (const Case& c : cases) {
    t_event_data d = c.data;
    d.warn_count = c.warn_count;
    d.warn_unit = c.warn_unit;
    d.trigger_datetime = 12345;
    EXPECT_DOUBLE_EQ(t_event(d, true).data.trigger_datetime, c.trigger) << c.warn_count;
  }
}

TEST(EventCreate, RecomputeClearsPutOffAndMonthlyRuleOutsideMonths) {
  t_event_data d = on(2024, 3, 12, 19, 0);
  d.recurr_count = 1;
  d.recurr_unit = unit_week;
  d.month_weekday = 3;
  d.month_nth = 2;
  d.put_off_datetime = at(2024, 3, 12, 19, 10);
  const auto e = t_event::create(d, true);
  EXPECT_EQ(e->data.month_weekday, 0);
  EXPECT_EQ(e->data.put_off_datetime, 0);

  d.recurr_unit = unit_month;
  d.put_off_datetime = tolerance;  // not above the tolerance: no put-off
  const auto monthly = t_event::create(d, true);
  EXPECT_EQ(monthly->data.month_weekday, 3);
  EXPECT_EQ(monthly->data.put_off_datetime, tolerance);
}

TEST(EventCreate, WithoutRecomputeTheRecordIsCopiedUnchanged) {
  t_event_data d = on(2024, 3, 5, 10, 0);
  d.recurr_unit = unit_week;
  d.month_weekday = 3;
  d.warn_count = 1;
  d.trigger_datetime = at(2023, 1, 1);
  d.put_off_datetime = at(2024, 3, 5, 10, 10);
  d.exceptions = "SAT SUN";
  d.overlap = true;
  t_event_data copy = d;
  const t_event e(d, false);
  EXPECT_EQ(e.data, d);
  EXPECT_EQ(d, copy);  // the caller's record is not changed

  d.sound_path = std::string(100, 'w');
  EXPECT_EQ(t_event(d, false).data.sound_path, std::string(80, 'w'));
}

TEST(Event, DueComparesWithThirtySecondsTolerance) {
  const double now = at(2024, 3, 5, 10, 0) + 1.0 / rt::ms_per_day;
  t_event e(on(2024, 3, 5, 10, 0), false);
  e.data.trigger_datetime = now + tolerance;
  EXPECT_FALSE(e.due(now));
  e.data.trigger_datetime = now + 29.0 / 86400;
  EXPECT_TRUE(e.due(now));
  e.data.trigger_datetime = now;
  EXPECT_TRUE(e.due(now));
  e.data.trigger_datetime = now - 400;
  EXPECT_TRUE(e.due(now));
  e.data.trigger_datetime = no_date;
  EXPECT_FALSE(e.due(now));
  EXPECT_FALSE(e.due(no_date - 1));
}

TEST(Event, ExpiredWithinOneDayOfNoDate) {
  const struct {
    double trigger;
    bool expired;
  } cases[] = {{no_date, true},        {no_date - 0.5, true},   {no_date + 0.99, true},
               {no_date - 1.0, false}, {at(2024, 3, 5), false}, {0, false}};
  for (const auto& c : cases) {
    t_event e(t_event_data{}, false);
    e.data.trigger_datetime = c.trigger;
    EXPECT_EQ(e.expired(), c.expired) << c.trigger;
    EXPECT_EQ(e.get_trigger_datetime(), c.trigger);
  }
}

TEST(Event, PutOffCountsFromTheCurrentMinute) {
  curr_date_time = at(2024, 3, 5, 10, 0) + 1.0 / rt::ms_per_day;
  t_event e(on(2024, 3, 5, 10, 0), false);
  e.data.trigger_datetime = at(2024, 3, 5, 10);
  e.put_off(10, unit_minute);
  EXPECT_DOUBLE_EQ(e.data.put_off_datetime, curr_date_time + 10.0 / 1440);
  EXPECT_EQ(e.data.trigger_datetime, at(2024, 3, 5, 10));
  e.put_off(1, unit_month);
  EXPECT_DOUBLE_EQ(e.data.put_off_datetime, at(2024, 4, 5, 10) + 1.0 / rt::ms_per_day);
  curr_date_time = 0;
}

TEST(Event, SortKeyIsTheOccurrenceOrTheText) {
  t_event e(on(2024, 3, 5, 9, 5), false);
  e.data.trigger_datetime = at(2030, 1, 1, 1, 1);
  ini_data.sort_by_text = false;
  EXPECT_EQ(e.get_sort_str(), "202403050905");
  e.data.time = encode_time(9, 5, 59);
  EXPECT_EQ(e.get_sort_str(), "202403050905");
  t_event early(on(33, 1, 2, 0, 0), false);
  EXPECT_EQ(early.get_sort_str(), "003301020000");

  ini_data.sort_by_text = true;
  e.data.text = std::string(30, 'a') + std::string(10, 'b');
  std::string key;
  e.get_sort_str(key);
  EXPECT_EQ(key, std::string(30, 'a'));
  e.data.text = "0123456789";
  EXPECT_EQ(e.get_sort_str(), "0123456789");
  ini_data.sort_by_text = false;
}

TEST(Event, OneKeyMakerForManyEventsGivesEachItsOwnKey) {
  // Runs of one date, a date met again, dates before 1899 (negative times), a time that
  // rounds to midnight and one of more than a day.
  const double times[][2] = {
      {at(2024, 3, 5), encode_time(9, 5)},        {at(2024, 3, 5), encode_time(23, 59, 59, 999)},
      {at(2024, 3, 5), 1 - 0.4 / rt::ms_per_day}, {at(2024, 3, 6), encode_time(0, 1)},
      {at(2024, 3, 5), encode_time(12, 0)},       {at(1800, 1, 1), -encode_time(6, 30)},
      {at(1800, 1, 1), -encode_time(7, 45)},      {at(2024, 3, 5), 1.25}};
  const char* const keys[] = {"202403050905", "202403052359", "202403050000", "202403060001",
                              "202403051200", "180001010630", "180001010745", "202403050600"};
  ini_data.sort_by_text = false;
  sort_key_maker make;
  for (std::size_t i = 0; i < std::size(times); ++i) {
    t_event e(on(2024, 1, 1, 0, 0), false);
    e.data.date = times[i][0];
    e.data.time = times[i][1];
    std::string key;
    // Told against the key before it as the store orders keys.
    EXPECT_EQ(make(e, key), i == 0 || rt::compare_text(keys[i], keys[i - 1]) >= 0) << i;
    EXPECT_EQ(key, keys[i]) << i;
    EXPECT_EQ(e.get_sort_str(), keys[i]) << i;
  }
  // By text, in any case: an equal key is in order, and the first key by text follows no
  // key by date.
  const std::pair<const char*, bool> texts[] = {
      {"beta", false}, {"BETA", true}, {"alpha", false}, {"Gamma", true}};
  ini_data.sort_by_text = true;
  for (const auto& [text, in_order] : texts) {
    t_event e(on(2024, 1, 1, 0, 0), false);
    e.data.text = text;
    std::string key;
    EXPECT_EQ(make(e, key), in_order) << text;
  }
  ini_data.sort_by_text = false;
}

class ListItem : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = rt::locale_settings();
    rt::format_settings fs = rt::english_format_settings();
    fs.short_date_format = "d/MM/yy";
    fs.short_time_format = "h:mm AMPM";
    fs.time_am = "AM";
    fs.time_pm = "PM";
    rt::locale_settings() = fs;
  }
  void TearDown() override { rt::locale_settings() = saved_; }
  rt::format_settings saved_;
};

TEST_F(ListItem, DescribesTheEventAfterItsText) {
  t_event_data d = on(2024, 3, 5, 14, 30);
  d.recurr_count = 1;
  d.recurr_unit = unit_week;
  d.until_date = encode_date(2024, 4, 30);
  d.sound_type = 1;
  EXPECT_EQ(t_event(d, false).get_list_item_str(),
            "DentistTue 5/03/24, at 2:30 PM, every 1 wk, until Tue 30/04/24, announced by beeps");

  d.recurr_count = 2;
  d.until_date = no_date;
  d.warn_count = 1;
  d.warn_unit = unit_hour;
  d.rewarn_count = 15;
  d.rewarn_unit = unit_minute;
  d.reserved_count = 3;
  d.reserved_unit = unit_day;
  d.sound_type = 2;
  d.sound_path = "C:\\Sounds\\bell.wav";
  d.put_off_datetime = at(2024, 3, 5, 14, 40);
  d.trigger_datetime = at(2024, 3, 6, 9, 5);
  EXPECT_EQ(t_event(d, false).get_list_item_str(),
            "DentistTue 5/03/24, at 2:30 PM (put off to Wed 6/03/24 at 9:05 AM), every 2 wks, "
            "warn 1 hr before, re-warn every 15 mins, 3 days reserved, announced by bell.wav");
}

TEST_F(ListItem, MonthlyPrefixNoSoundAndLongTexts) {
  struct Case {
    std::int32_t weekday, nth, recurr_count;
    const char* begins;
  };
  const Case cases[] = {
      {3, 2, 1, "Dentist2nd Tue "}, {3, 1, 1, "Dentist1st Tue "}, {3, 3, 1, "Dentist3rd Tue "},
      {3, 5, 1, "Dentist5 Tue "},   {3, 6, 1, "Dentist6 Tue "},   {-2, 7, 1, "DentistTue "},
      {3, 2, 0, "DentistTue "},
  };
  for (const Case& c : cases) {
    t_event_data d = on(2024, 3, 12, 19, 0);
    d.recurr_unit = unit_month;
    d.recurr_count = c.recurr_count;
    d.month_weekday = c.weekday;
    d.month_nth = c.nth;
    const std::string s = t_event(d, false).get_list_item_str();
    EXPECT_EQ(s.rfind(c.begins, 0), 0u) << s;
    EXPECT_EQ(s.substr(s.size() - 10), ", no sound") << s;
  }
  t_event_data d = on(2024, 3, 12, 19, 0);
  d.text = std::string(300, 'x');
  EXPECT_EQ(t_event(d, false).get_list_item_str(),
            std::string(255, 'x') + "Tue 12/03/24, at 7:00 PM, no sound");
  d.sound_type = 9;  // from a damaged file: no sound part
  d.text = "a";
  EXPECT_EQ(t_event(d, false).get_list_item_str(), "aTue 12/03/24, at 7:00 PM");
}

}  // namespace
