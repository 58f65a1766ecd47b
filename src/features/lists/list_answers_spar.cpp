// Sparring: the mode list of the sparring command, the opponent's name and
// the invitation with its 60-second waiting dialog.
#include "features/lists/list_answers.h"
#include "protocol/requests/answers.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_okcancelform.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

constexpr int32_t kSparWaitSeconds = 60;
// On this map the waiting text of a single spar also tells the player what the spar costs.
constexpr int32_t kLifeAndDeathMap = 2807;

// The waiting dialog: only its Cancel button, at the given left.
void SparWait(int32_t kind, const std::string& text, int32_t cancelLeft) {
  if (!DrelOKCancelForm) return;
  DrelOKCancelForm->Ask(kind, text, kSparWaitSeconds, SparWaitAnswer);
  if (DrelOKCancelForm->OkButton) DrelOKCancelForm->OkButton->SetVisible(false);
  if (DrelOKCancelForm->CancelButton) DrelOKCancelForm->CancelButton->Left = cancelLeft;
}

}  // namespace

// Only the second row leads on to the name prompt; other rows do nothing.
void SparModeAnswer(int32_t row) {
  if (row == 2) {
    AskTextInWindow(0, "请输入对方姓名", SparNameAnswer);
  }
}

// Each check that fails ends with its own note before the waiting dialog opens, so a refused name
// sends no request and leaves the sparring state of the command form as it was.
void SparNameAnswer(bool ok, const std::string& name) {
  if (!ok) return;
  if (name.empty()) {
    AddNote("姓名不可为空白", 0);
    return;
  }
  const Tqm_Player* player = OnlinePlayer(name);
  if (!player) {
    AddNote("输入名称错误或玩家不在线上", 0);
    return;
  }
  const Tqm_Man* own = OwnMan();
  // Without an own figure this check is passed over, and the invitation below goes out as a single
  // one.
  if (own && player->Id == own->Id) {
    AddNote("切磋对象不能是自己", 0);
    return;
  }
  const int32_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  // The merchant check needs the opponent's figure on the same map. An opponent who is on line
  // elsewhere, or has no figure here, passes it.
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(player->Id)) : nullptr;
  if (man && man->MapNo == map && cmdrule::IsMerchantFace(man->GetFace())) {
    AddNote("无法与商人进行切磋", 0);
    return;
  }
  // A player in a group can only invite for the whole group and must be its leader. The final true
  // or false of the request, like the dialog's kind 1 or 0, tells group from single.
  if (own && own->Group != 0) {
    const Tqm_Group* group = qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr;
    if (!group || group->LeaderId != static_cast<uint32_t>(own->Id)) {
      AddNote("你不是队长", 0);
      return;
    }
    if (group->MemberCount < 1) {
      AddNote("人数不对", 0);
      return;
    }
    SparWait(1, "等待对方回应中", 100);
    if (qm_MsgSender) SendSparInvitation(*qm_MsgSender, player->Id, true);
  } else {
    std::string text = "等待对方回应中";
    if (map == kLifeAndDeathMap) text += "，需扣除一张生死帖";
    SparWait(0, text, 70);
    if (qm_MsgSender) SendSparInvitation(*qm_MsgSender, player->Id, false);
  }
  if (qm_CommandForm) {
    // The key goes back to 0 together with the new pending mark, so no earlier key stays beside
    // this invitation.
    qm_CommandForm->SparringKey = 0;
    qm_CommandForm->SparringPending = 1;
  }
}
