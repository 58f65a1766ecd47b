#include "features/sea/sea_module.h"

SeaModule& SeaModule::Get() {
  static SeaModule module;
  return module;
}
