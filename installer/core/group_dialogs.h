// The decisions of the program-group dialogs: which entry the list selects first, which
// new names the create dialog takes, and what the chooser hands to the prompt.
#pragma once

#include <string>

namespace qz {

// SelectedGroup before any choice, and after OK with nothing selected.
constexpr const char* group_only_initialized = "<only initialized>";
constexpr const char* group_selected_not_found = "<selected not found>";

// The entry selected when the list is filled: the second, or none with fewer than two.
int first_selected_group(int count);

// A new group's name (already trimmed): the prompt's check, and no leading full stop.
bool accept_new_group_name(const std::string& name);

// Whether the group box's answer is a group to put into the prompt: OK with a real
// entry, never a placeholder or an empty text.
bool is_chosen_group(bool ok, const std::string& selected);

}  // namespace qz
