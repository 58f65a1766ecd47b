#include "features/escort/escort_module.h"

EscortModule& EscortModule::Get() {
  static EscortModule module;
  return module;
}
