#include "features/map/map_module.h"

MapModule& MapModule::Get() {
  static MapModule module;
  return module;
}
