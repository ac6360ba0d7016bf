#include "engine/ini_data.h"

namespace engine {

t_ini_data ini_data;
t_ini_data edit_ini_data;

}  // namespace engine
