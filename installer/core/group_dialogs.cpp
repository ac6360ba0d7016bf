#include "installer/core/group_dialogs.h"

#include "installer/core/qz_strings.h"
#include "platform/portable/strings.h"

namespace qz {

int first_selected_group(int count) { return count >= 2 ? 1 : -1; }

bool accept_new_group_name(const std::string& name) {
  return !name.empty() && name[0] != '.' && IsValidGroupName(name);
}

bool is_chosen_group(bool ok, const std::string& selected) {
  return ok && !rt::trim(selected).empty() && selected != group_only_initialized &&
         selected != group_selected_not_found;
}

}  // namespace qz
