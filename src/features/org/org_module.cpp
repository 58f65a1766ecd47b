#include "features/org/org_module.h"

OrgModule& OrgModule::Get() {
  static OrgModule module;
  return module;
}
