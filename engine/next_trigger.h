// The search through an event's series of occurrences, shared by the event's creation
// and its next-trigger computation.
#pragma once

#include "engine/event.h"

namespace engine {

class exception_filter;

// Looks for the first occurrence of d's series, from ev on, that lies after `after`
// (ev itself counts when include_start is set, and is then taken without looking at the
// until date) and that the exceptions allow. The series steps by the recurrence, or by
// the monthly rule when month_weekday is not 0; a month without the rule's day is passed
// over. Occurrences whose day lies after the until date end the search. On success ev is
// the occurrence found; false when the series has no such occurrence before the year
// 9999 ends (ev is then unchanged). Never throws.
bool find_allowed_occurrence(const t_event_data& d, const exception_filter& exceptions,
                             double after, bool include_start, double& ev);

}  // namespace engine
