// Text helpers of the installer. Texts are 8-bit; positions count from 1. Trimming and
// lower-casing are the run-time library's (rt::trim, rt::lower_case).
#pragma once

#include <string>

namespace qz {

// A program-group name the prompt takes: a folder below the Programs folder, possibly
// nested with backslashes, of the characters blank ! - . digits letters \ _ only, that
// stays in the Programs folder (stays_in_folder).
bool IsValidGroupName(const std::string& name);

// The substring at `position` (1-based) of `text`, case included; an empty substring
// matches everywhere.
bool MatchAt(const std::string& substring, const std::string& text, int position);
// The last position of `substring` in `text`, 0 when absent; an empty text gives 0,
// an empty substring the text's length.
int LastPos(const std::string& substring, const std::string& text);
// Case-blind "contains"; an empty substring gives false.
bool ContainsNoCase(const std::string& substring, const std::string& text);
// Replaces the first occurrence of `substring` (case included) by `replacement`.
void ReplaceFirst(const std::string& substring, std::string& text, const std::string& replacement);

}  // namespace qz
