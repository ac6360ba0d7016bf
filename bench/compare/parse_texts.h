// The typical texts that both sides of the parser comparison parse.
#pragma once

#include <array>
#include <string>

namespace bench {

inline const std::array<std::string, 15> typical_texts = {
    "tomorrow",  "next tuesday", "25 dec 2024",    "dec 25",          "2nd monday of next month",
    "in 3 days", "a fortnight",  "half past nine", "quarter to noon", "9:30 pm",
    "noon",      "friday",       "5/3/24",         "31 january",      "today at 5pm",
};

constexpr int parses = 300000;
constexpr int rounds = 3;

}  // namespace bench
