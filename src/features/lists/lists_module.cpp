#include "features/lists/lists_module.h"

ListsModule& ListsModule::Get() {
  static ListsModule module;
  return module;
}
