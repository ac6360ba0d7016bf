// The two Windows international settings that the free-text parsers follow, and the
// start-up of the parser unit.
#pragma once

#include <functional>
#include <string>

namespace engine {

// The clock shows 24-hour times: selects the 24-hour rules of the time parser.
extern bool uses_24_hour_clock;
// Numeric dates are written month first: the date parser swaps the day and month it read.
extern bool month_first;

// Reads a text key of a section of the Windows profile file "Win.Ini", giving def when the
// key is missing. The Windows program sets one that asks Windows; without one every key
// reads as missing.
using profile_reader = std::function<std::string(const std::string& section, const std::string& key,
                                                 const std::string& def)>;
void set_profile_reader(profile_reader reader);

// Sets uses_24_hour_clock ("iTime" of section "intl" is 1) and month_first ("sShortDate"
// begins with M or m). Missing keys give the 12-hour clock and day first.
void read_intl_settings();

// Start-up of the parser unit: read_intl_settings, then init_word_tables. Runs once before
// any parse.
void init_date_parsers();

// The integer reading of a profile value: optional blanks, an optional sign, then decimal
// digits or hexadecimal ones after "$" or "0x", and nothing else; anything else gives def.
long profile_int(const std::string& text, long def);

}  // namespace engine
