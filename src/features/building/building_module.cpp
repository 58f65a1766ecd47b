#include "features/building/building_module.h"

BuildingModule& BuildingModule::Get() {
  static BuildingModule module;
  return module;
}
