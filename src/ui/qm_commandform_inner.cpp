// The inner-power, practice, partner and talisman commands of the command
// panel's third page.
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/group.h"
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
  switch (id) {
    case 3002:  // the inner-power ratio
      if (!IdTestC()) OpenInpowerForm();
      return true;
    case 3004:
      if (!IdTestC()) ArmPick(7, [this] { PickRapportTarget(); });
      return true;
    case 3005:
      AskOkCancel(0, "您确定要取消合体对象", [this](uint8_t answer, int32_t) { AnswerCancelRapport(answer); });
      return true;
    case 3006:
      if (!IdTestC() && qm_MsgSender) SendRapportRequest(*qm_MsgSender, 3);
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
      // The scene's timed work: once it has run, the cursor asks the
      // server for the talisman.
      if (qm_SceneCtrl) {
        qm_SceneCtrl->WorkStart = qm_NowTime;
        qm_SceneCtrl->Working = 1;
      }
      return true;
    }
    case 3008:  // remove a talisman
    case 3010: {
      if (LacksTalismanArt(id == 3008 ? 0 : 1) || ForceBelow(40)) return true;
      const uint8_t subCode = id == 3008 ? 0x0C : 0x17;
      ArmPick(6, [this, subCode] { PickRemoveTalisman(subCode); });
      return true;
    }
    default:
      return false;
  }
}

void Tqm_CommandForm::PickRemoveTalisman(uint8_t subCode) {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!man) return;
  // A player on line leaves his name as the panel's target text.
  if (const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(man->Id) : nullptr)
    TargetText = player->GetName();
  if (qm_MsgSender) SendActivityRequest(*qm_MsgSender, subCode, man->Id, 0, "");
}
