#include "features/children/children_module.h"

ChildrenModule& ChildrenModule::Get() {
  static ChildrenModule module;
  return module;
}
