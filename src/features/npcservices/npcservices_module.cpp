#include "features/npcservices/npcservices_module.h"

#include "base/module_check.h"
#include "features/npcservices/npc_service.h"
#include "features/npcservices/npc_service2.h"
#include "scene/qm_scenectrl.h"

namespace {
// The module in use: the last one made that still lives.
NpcServicesModule* BuiltNpcServicesModule = nullptr;
}  // namespace

NpcServicesModule& NpcServicesModule::Get() {
  if (!BuiltNpcServicesModule) ModuleNotBuilt("NpcServicesModule");
  return *BuiltNpcServicesModule;
}

NpcServicesModule::~NpcServicesModule() { BuiltNpcServicesModule = previous_; }

// The scene's events run the NPC services (the service codes and the second
// family of effects).
NpcServicesModule::NpcServicesModule() : previous_(BuiltNpcServicesModule) {
  BuiltNpcServicesModule = this;
  SceneHooks.RunNpcServiceCode = NpcService;
  SceneHooks.RunNpcServiceEffect = RunNpcService2;
}
