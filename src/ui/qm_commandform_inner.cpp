// The inner-power, practice, partner and talisman commands of the command
// panel's third page.
#include <string>

#include "base/qm_frameclock.h"
#include "features/pets/pelk_castrateinfo.h"
#include "features/skills/drel_drillwugon.h"
#include "graphics/kits/b_jpganim.h"
#include "features/skills/drel_useforce.h"
#include "features/skills/zor_threeturnrolewugon.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_inpowerform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

using cmdrule::Note;

// A cursor mode is on (the cursor is not the default one).
bool InnerCursorBusy() { return qm_Cursor && qm_Cursor->CurrentCursor != 0; }
bool InnerSceneBusy() { return qm_SceneCtrl && qm_SceneCtrl->ActionBusy != 0; }

// The talisman kinds: made with one of two palm arts at level 60 or more.
struct TalismanArts {
  uint16_t first, second;
  const char* missing;
};
constexpr TalismanArts kTalismanArts[2] = {{3607, 3616, "你的掌法修为不足，无法制作镇魂符"},
                                           {1331, 1337, "你的掌法修为不足，无法制作封魔符"}};

bool LacksTalismanArt(int kind) {
  const TalismanArts& arts = kTalismanArts[kind];
  const bool has = qm_Role1 && (HasMartialSkill(*qm_Role1, arts.first, 60, 2) ||
                                HasMartialSkill(*qm_Role1, arts.second, 60, 2));
  if (!has) Note(arts.missing);
  return !has;
}

bool ForceBelow(int32_t amount) {
  if (qm_Role1 && qm_Role1->FForce >= amount) return false;
  Note("内力不足");
  return true;
}

}  // namespace

bool Tqm_CommandForm::RunInnerCommand(int32_t id) {
  using namespace cmdrule;
  Tqm_Role* role = qm_Role1;
  switch (id) {
    case 3000: {  // cultivate inner power
      if (IdTestC() || InnerCursorBusy() || InnerSceneBusy()) return true;
      if (qm_Cursor && MsSince(qm_Cursor->ForceUseTime) < 5000) return true;
      if (!role || EquippedArt(*role, 6) == 0) return Note("请在武功灯笼先指定使用内功"), true;
      if (SceneState() == 2 || SceneState() == 3) return Note("战斗中不得执行本指令"), true;
      if (role->FQi < 12) return Note("气不足"), true;
      // Half or more of each maximum: current * 2 >= maximum.
      const bool essenceLow = role->FMaxEssence != 0 && role->FEssence * 2 < role->FMaxEssence;
      const bool spiritLow = role->FMaxSpirit != 0 && role->FSpirit * 2 < role->FMaxSpirit;
      if (essenceLow || spiritLow) return Note("精或神比例不足"), true;
      if (role->FBasicArts[2] == 0 && role->FBasicArts[3] == 0) return Note("基本内功不足"), true;
      if (qm_Cursor) qm_Cursor->ForceUseTime = qm_NowTime;
      if (qm_MsgSender) SendUseForce(*qm_MsgSender, 1, 0);
      return true;
    }
    case 3001:  // practise martial skills
      if (SceneMap() == 10718) return Note("此场景不得执行本指令！"), true;
      if (IdTestC()) return true;
      if (OwnMan() && OwnMan()->MapNo == kPrisonMap) return Note("此处无法修练武功"), true;
      if (InnerCursorBusy() || InnerSceneBusy()) return true;
      if (role && role->ThirdTransformMark != 0) return OpenThreeTurnRoleWugon(), true;
      OpenPracticeWindow();
      return true;
    case 3002:  // the inner-power ratio
      if (!IdTestC()) OpenInpowerForm();
      return true;
    case 3003:  // use inner power
      if (IdTestC() || InnerCursorBusy() || InnerSceneBusy()) return true;
      if (!role || role->FForce < 20) return Note("内力需20点以上"), true;
      if (EquippedArt(*role, 6) == 0) return Note("请在武功灯笼先指定使用内功"), true;
      if (!UseForce) OpenUseForce();
      return true;
    case 3004:
      if (!IdTestC()) ArmPick(7, [this] { PickRapportTarget(); });
      return true;
    case 3005:
      AskOkCancel(0, "您确定要取消合体对象", [this](uint8_t answer, int32_t) { AnswerCancelRapport(answer); });
      return true;
    case 3006:
      if (!IdTestC() && qm_MsgSender) SendMsg90(*qm_MsgSender, 3);
      return true;
    case 3007:  // make a talisman
    case 3009: {
      if (IdTestC() || LacksTalismanArt(id == 3007 ? 0 : 1) || ForceBelow(30)) return true;
      const int32_t cursor = id == 3007 ? 40 : 41;
      if (qm_Cursor) {
        Tqm_Cursor::LoadNumbered(cursor, "cursor\\cur31_02.ani");
        qm_Cursor->ChangeCursor(cursor);
        qm_Cursor->SetCustomActive(true);
      }
      if (qm_SceneCtrl) {
        qm_SceneCtrl->TalismanTime = qm_NowTime;
        qm_SceneCtrl->TalismanFlag = 1;
      }
      return true;
    }
    case 3008:  // remove a talisman
    case 3010: {
      if (LacksTalismanArt(id == 3008 ? 0 : 1) || ForceBelow(40)) return true;
      const uint8_t action = id == 3008 ? 12 : 23;
      ArmPick(6, [this, action] { PickRemoveTalisman(action); });
      return true;
    }
    case 3011:  // self-castration: the warning, after the pictures outside simplified mode
      if (IdTestC()) return true;
      if (IsSimplifiedMode(false)) {
        StartSelfCastration();
      } else {
        OpenJPGAnim(0);
        if (JPGAnim) JPGAnim->OnFinish = StartSelfCastration;
      }
      return true;
    default:
      return false;
  }
}

void Tqm_CommandForm::PickRemoveTalisman(uint8_t action) {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!man) return;
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(man->Id) : nullptr;
  TalismanTargetName = player ? player->GetName() : man->Name;
  if (qm_MsgSender) SendMsg90Pair(*qm_MsgSender, action, man->Id, 0);
}
