#include "scene/qm_scenectrl.h"

#include "world/qm_role.h"

Tqm_SceneCtrl* qm_SceneCtrl = nullptr;

void Tqm_SceneCtrl::NextAction() {
  Busy = 0;
  if (!Actions.empty()) Actions.pop_front();
}

void Tqm_SceneCtrl::CreateSceneSingletons(uint32_t characterId) {
  if (!qm_Role1) {
    qm_Role1 = new Tqm_Role();
    MadeRole = qm_Role1;
  }
  qm_Role1->SetCharacterId(characterId);
}

void Tqm_SceneCtrl::FreeSceneSingletons() {
  if (!MadeRole) return;
  if (qm_Role1 == MadeRole) qm_Role1 = nullptr;
  delete MadeRole;
  MadeRole = nullptr;
}

Tqm_SceneCtrl::~Tqm_SceneCtrl() { FreeSceneSingletons(); }
