#include "features/npcservices/npcservices_module.h"

NpcServicesModule& NpcServicesModule::Get() {
  static NpcServicesModule module;
  return module;
}
