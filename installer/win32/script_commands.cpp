// The interpreter the wizard window runs.
#include "installer/win32/form_main.h"

namespace qz {

std::unique_ptr<TQZScript> MakeScript(const std::string& installer_dir) {
  return std::make_unique<TQZScript>(installer_dir);
}

}  // namespace qz
