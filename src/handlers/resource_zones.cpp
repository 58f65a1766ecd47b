// Code 189: prospecting with the radar, the resource spots on the map and
// the players permitted to work on them.
#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/pelk_radar.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/estate_names.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "features/skills/skills_module.h"

// 189/1: the prospecting result; 1 found a resource (strength, direction,
// spot number) and aims the radar.
void OnProspectResult(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "prospecting (189/1)");
  const uint8_t result = r.U8(0, "result");
  if (result == 1) {
    const uint8_t level = r.U8(1, "strength");
    const uint8_t direction = r.U8(2, "direction");
    const uint16_t spot = r.U16(3, "spot number");
    EnsureManagedForm(SkillsModule::Get().PelkRadar).Report(qm_NowTime, level, direction, spot);
  }
  if (result == 2) AddNote("已经没有资源可探勘了", 0);
  if (result == 3) AddNote("你目前的资源区已经有3个了 不能在探勘了", 0);
}

// 189/2: resource spots added and withdrawn.
void OnResourceSpotList(HandlerContext&, const std::string& rest) {
  if (!SkillsModule::Get().ItemNpcManager) SkillsModule::Get().ItemNpcManager = new TDrel_ItemNpcManager();
  SkillsModule::Get().ItemNpcManager->ResourceZoneMessage(rest);
}

// 189/3: a work permit's result for a player (1 granted, 2 full, 3 the
// skill too low, 4 permitted elsewhere).
void OnZonePermitResult(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "work permit (189/3)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t result = r.U8(4, "result");
  const uint16_t spot = r.U16(5, "spot number");
  switch (result) {
    case 1:
      if (id == OwnManOrRoleId()) {
        if (qm_Role1) qm_Role1->PermittedSpot = spot;
        AddNote("你已被授权在此资源区工作", 0);
      } else {
        AddNote(EstatePlayerName(id) + "已被授权使用此资源区", 0);
      }
      break;
    case 2: AddNote("人数已满 授权失败", 0); break;
    case 3: AddNote("被授权人技能不足 授权失败", 0); break;
    case 4: AddNote("对方在别的资源区已被授权 一个人只能被授权一个工作区", 0); break;
    default: break;
  }
}

// 189/5: the radar's signal strength (no radar: nothing to show it on).
void OnRadarSignal(HandlerContext&, const std::string& rest) {
  const uint8_t strength = FieldReader(rest, "radar signal (189/5)").U8(0, "strength");
  if (SkillsModule::Get().PelkRadar) SkillsModule::Get().PelkRadar->Strength = std::min<uint8_t>(strength, 5);
}

// 189/9: the players permitted on a spot: the spot number, then player ids
// as its workers 2..5 (a fifth id is an error and the window is not
// raised). Known players are listed by name, in place of an earlier list. A spot not on the map keeps
// no ids; the names are still listed.
void OnZoneWorkerList(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "permitted workers (189/9)");
  const uint16_t number = r.NextU16("spot number");
  const int32_t slot = SkillsModule::Get().ItemNpcManager ? SkillsModule::Get().ItemNpcManager->FindItemNpc(
                                                                number, TDrel_ItemNpcManager::kResourceSpot)
                                                          : -1;
  TPelk_PermitWorkerForm& window = EnsureManagedForm(SkillsModule::Get().PermitWorkerForm);
  window.ClearNames();  // the list of this spot only
  for (size_t worker = 2; r.Remaining() > 0; ++worker) {
    const size_t at = r.Position();
    const int32_t id = r.NextI32("player id");
    if (id < 0) r.BadValue(at, id, "player id");
    if (worker > 5) r.BadValue(at, static_cast<int64_t>(worker), "worker");
    if (TDrel_ItemNpc* zone =
            SkillsModule::Get().ItemNpcManager ? SkillsModule::Get().ItemNpcManager->Items(slot) : nullptr)
      zone->Workers[worker - 1] = id;
    const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
    if (player) window.AddName(player->GetName());
  }
  window.ShowModal();
}
