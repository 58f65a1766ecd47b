#include "features/services/services_module.h"

ServicesModule& ServicesModule::Get() {
  static ServicesModule module;
  return module;
}
