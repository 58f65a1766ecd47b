#include "features/npcservices/npcservices_module.h"

#include "features/npcservices/npc_service.h"
#include "features/npcservices/npc_service2.h"
#include "scene/qm_scenectrl.h"

NpcServicesModule::~NpcServicesModule() = default;

// The scene's events run the NPC services (the service codes and the second
// family of effects).
NpcServicesModule::NpcServicesModule() {
  SceneHooks.RunNpcServiceCode = NpcService;
  SceneHooks.RunNpcServiceEffect = RunNpcService2;
}

void NpcServicesModule::WireWeaponTables() { WireNpcServiceWeaponTables(); }
