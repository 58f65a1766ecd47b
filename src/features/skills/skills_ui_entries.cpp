#include "features/skills/skills_module.h"

#include <cstdint>

#include "base/qm_frameclock.h"
#include "base/qm_sharedutil.h"
#include "features/skills/b_practiceskillform.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_useforce.h"
#include "features/skills/master_menus.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_state.h"
#include "features/skills/zor_threeturnrolewugon.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/travel.h"
#include "protocol/shortcut_entry.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

void RunSkillsCultivate(Tqm_CommandForm&, int32_t) {  // 3000: cultivate inner power
  const Tqm_Role* role = qm_Role1;
  if (cmdrule::IdTestC() || cmdrule::CursorBusy() || cmdrule::SceneActionBusy()) return;
  if (qm_Cursor && MsSince(qm_Cursor->ForceUseTime) < 5000) return;
  if (!role || EquippedArt(*role, 6) == 0) return cmdrule::Note("请在武功灯笼先指定使用内功");
  if (cmdrule::SceneState() == 2 || cmdrule::SceneState() == 3) return cmdrule::Note("战斗中不得执行本指令");
  if (role->FQi < 12) return cmdrule::Note("气不足");
  // Half or more of each maximum: current * 2 >= maximum.
  const bool essenceLow = role->FMaxEssence != 0 && role->FEssence * 2 < role->FMaxEssence;
  const bool spiritLow = role->FMaxSpirit != 0 && role->FSpirit * 2 < role->FMaxSpirit;
  if (essenceLow || spiritLow) return cmdrule::Note("精或神比例不足");
  if (role->FBasicArts[2] == 0 && role->FBasicArts[3] == 0) return cmdrule::Note("基本内功不足");
  if (qm_Cursor) qm_Cursor->ForceUseTime = qm_NowTime;
  if (qm_MsgSender) SendUseForce(*qm_MsgSender, 1, 0);
}

void RunSkillsPractise(Tqm_CommandForm&, int32_t) {  // 3001: practise martial skills
  const Tqm_Role* role = qm_Role1;
  if (cmdrule::SceneMap() == 10718) return cmdrule::Note("此场景不得执行本指令！");
  if (cmdrule::IdTestC()) return;
  if (OwnMan() && OwnMan()->MapNo == cmdrule::kPrisonMap) return cmdrule::Note("此处无法修练武功");
  if (cmdrule::CursorBusy() || cmdrule::SceneActionBusy()) return;
  if (role && role->ThirdTransformMark != 0) {
    OpenThreeTurnRoleWugon();
    return;
  }
  OpenPracticeWindow();
}

void RunSkillsUseForce(Tqm_CommandForm&, int32_t) {  // 3003: use inner power
  const Tqm_Role* role = qm_Role1;
  if (cmdrule::IdTestC() || cmdrule::CursorBusy() || cmdrule::SceneActionBusy()) return;
  if (!role || role->FForce < 20) return cmdrule::Note("内力需20点以上");
  if (EquippedArt(*role, 6) == 0) return cmdrule::Note("请在武功灯笼先指定使用内功");
  if (!SkillsState::Of(SkillsModule::Get()).UseForce) OpenUseForce();
}

// 3012: the master's menu "为人师表", for a role with an art of its own
// making; the server hears of it first.
void RunSkillsMasterMenu(Tqm_CommandForm&, int32_t) {
  if (!qm_Role1 || !qm_Role1->HasHighSkillCode()) return cmdrule::Note("你尚未达到收徒的条件 无法使用此指令");
  if (qm_MsgSender) SendDiscipleCommand(*qm_MsgSender);
  ShowMasterMenu();
}

// 3016..3020: the practice choice of an advanced craft.
void RunSkillsCraftPractice(Tqm_CommandForm&, int32_t id) {
  static constexpr uint8_t kKinds[] = {2, 3, 4, 7, 8};  // craftsman, weaving, tailoring, smithing, sword casting
  OpenPracticeSkillForm(kKinds[id - 3016]);
  ShowPracticeSkillForm();
}

// The advanced skills' work over the role's own: the skill used last (for
// ten seconds) and the practice running.
void ShowSkillsWorkStatus(const ui_registry::WorkStatusShow& show) {
  TPelk_HighLevelSkill* h = SkillsState::Of(SkillsModule::Get()).HighLevelSkill;
  if (!h) return;
  if (h->RecentSkill != 0) {
    if (static_cast<uint32_t>(qm_NowTime - h->RecentTime) < 10000) show.Advanced(h->RecentSkill - 1);
    else h->RecentSkill = 0;
  }
  if (h->PracticeAt == 0) return;
  switch (h->PracticeMode) {
    case 0: show.Advanced(static_cast<int64_t>(h->BookEntry) - 1); break;
    // The command practice (mode 1) shows the role's special work skill:
    // no record or message gives its level or value, so both are 0.
    case 1: show.Plain(0, 0); break;
    case 2:
      if (h->PracticeItem == 0) show.WorkSkill(h->WorkSkillIndex, false);
      else show.WorkSkill(Tqm_NoteForm::WorkTargetSlot(h->PracticeItem), true);
      break;
    default: break;
  }
}

// A quick-use entry dropped on a fire spot: a roastable item (kinds 34 and
// 45) is roasted there and leaves the bar; any other entry stays.
ui_registry::ShortcutDrop DropOnFireSpot(TObject* under, const ShortcutEntry& e) {
  auto* spot = dynamic_cast<TDrel_ItemNpc*>(under);
  if (!spot) return ui_registry::ShortcutDrop::NotHere;
  if (e.ItemId == 0 || !IsItemKind34Or45(gamedata::ItemRecordOfId(e.ItemId).Kind())) return ui_registry::ShortcutDrop::Keep;
  TDrel_ItemNpcManager::RoastItem(spot->Id, e.ItemId, e.ItemByte, e.Word);
  return ui_registry::ShortcutDrop::Clear;
}

}  // namespace

void SkillsModule::AddUiEntries() {
  using ui_registry::RegisterCommand;
  RegisterCommand(3000, RunSkillsCultivate);
  RegisterCommand(3001, RunSkillsPractise);
  RegisterCommand(3003, RunSkillsUseForce);
  // Masters and disciples: the master's menu, looking up (and asking) a
  // master, becoming a disciple and learning from the master.
  RegisterCommand(3012, RunSkillsMasterMenu);
  RegisterCommand(3013, [](Tqm_CommandForm&, int32_t) { ShowSeekMasterMenu(); });
  RegisterCommand(3014, [](Tqm_CommandForm&, int32_t) { EnterBecomeDisciplePick(); });
  RegisterCommand(3015, [](Tqm_CommandForm&, int32_t) { EnterLearnFromMasterPick(); });
  ui_registry::RegisterCommands({3016, 3017, 3018, 3019, 3020}, RunSkillsCraftPractice);
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::Practice, [] { return DrillWugon != nullptr; },
                              [] { OpenPracticeWindow(); });
  ui_registry::RegisterValue(ui_registry::FeatureValue::ProficiencyBoost, [] {
    return SkillsState::Of(SkillsModule::Get()).HighLevelSkill
               ? static_cast<int64_t>(SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ProficiencyBoost)
               : 0;
  });
  ui_registry::RegisterWorkStatusSource(ShowSkillsWorkStatus);
  ui_registry::RegisterShortcutDropTarget(DropOnFireSpot);
  ui_registry::RegisterPlacedObjectTest([](int32_t x, int32_t y) {
    return SkillsState::Of(SkillsModule::Get()).ItemNpcManager && SkillsState::Of(SkillsModule::Get()).ItemNpcManager->ItemNpcBlocks(x, y, 0);
  });
}
