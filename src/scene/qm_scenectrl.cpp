#include "scene/qm_scenectrl.h"

#include "battle/qo_fight.h"
#include "graphics/qm_menuhandler.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

Tqm_SceneCtrl* qm_SceneCtrl = nullptr;

void Tqm_SceneCtrl::NextAction() {
  Busy = 0;
  if (!Actions.empty()) Actions.pop_front();
}

void Tqm_SceneCtrl::MiniGameKeyDown(uint16_t& key, uint16_t) { MiniGameKey = key; }
void Tqm_SceneCtrl::MiniGameKeyUp(uint16_t& key, uint16_t) { MiniGameKeyReleased = key; }

void Tqm_SceneCtrl::PrepareBattle(int32_t target, uint8_t kind, uint8_t battleKind, uint8_t fieldKind,
                                  uint8_t flag1, uint8_t flag2) {
  PreparedBattle = BattleField{target, kind, battleKind, fieldKind, flag1, flag2};
}

namespace {

// Splits "n-n-..." into numbers; false when a part is empty, not decimal or
// too long, or the count differs.
bool SplitNumbers(const std::string& text, size_t count, int32_t* out) {
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t dash = text.find('-', start);
    const bool last = i + 1 == count;
    if (last != (dash == std::string::npos)) return false;
    const std::string part = text.substr(start, last ? std::string::npos : dash - start);
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    out[i] = std::stoi(part);
    start = dash + 1;
  }
  return true;
}

}  // namespace

void Tqm_SceneCtrl::GmJumpAnswer(const std::string& text) {
  int32_t v[3];
  if (!SplitNumbers(text, 3, v)) return;
  GmJumpScene = v[0], GmJumpX = v[1], GmJumpY = v[2];
}

void Tqm_SceneCtrl::GmHqSceneAnswer(const std::string& text) {
  int32_t v[2];
  if (QoFight || !qm_MenuHandler || !SplitNumbers(text, 2, v)) return;
  qm_MenuHandler->GmValue1 = v[0];
  qm_MenuHandler->GmValue2 = v[1];
}
void Tqm_SceneCtrl::CreateSceneSingletons(uint32_t characterId) {
  if (!qm_Role1) {
    qm_Role1 = new Tqm_Role();
    MadeRole = qm_Role1;
  }
  qm_Role1->SetCharacterId(characterId);
  if (!ManManager) {
    ManManager = MadeMen = new Tqm_ManManager();
    ManManager->CreateOwnMan(characterId, 0, 0);
  }
  if (!qm_MapCtrl) qm_MapCtrl = MadeMapCtrl = new Tqm_MapCtrl();
}

void Tqm_SceneCtrl::FreeSceneSingletons() {
  if (MadeMapCtrl) {
    if (qm_MapCtrl == MadeMapCtrl) qm_MapCtrl = nullptr;
    delete MadeMapCtrl;
    MadeMapCtrl = nullptr;
  }
  if (MadeMen) {
    if (ManManager == MadeMen) ManManager = nullptr;
    delete MadeMen;
    MadeMen = nullptr;
  }
  if (!MadeRole) return;
  if (qm_Role1 == MadeRole) qm_Role1 = nullptr;
  delete MadeRole;
  MadeRole = nullptr;
}

Tqm_SceneCtrl::~Tqm_SceneCtrl() { FreeSceneSingletons(); }
