#include "features/pets/pets_module.h"

PetsModule& PetsModule::Get() {
  static PetsModule module;
  return module;
}
