#include "features/items/items_module.h"

ItemsModule& ItemsModule::Get() {
  static ItemsModule module;
  return module;
}
