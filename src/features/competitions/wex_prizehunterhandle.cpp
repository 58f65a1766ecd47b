/*
 * Makes local checks for the two bounty services and sends their requests through qm_MsgSender.
 * Entering a bounty takes two answers that arrive later: the name is stored in TargetName, then
 * the amount dialog calls OnAmount, which sends both. The handle must therefore outlive the
 * dialogs, or the callback must notice that it is gone.
 */
#include "features/competitions/wex_prizehunterhandle.h"

#include "features/competitions/competitions_state.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/trade.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

Wex_PrizeHunterHandle& EnsurePrizeHunterHandle() {
  if (!CompetitionsState::Of(CompetitionsModule::Get()).PrizeHunterHandle)
    CompetitionsState::Of(CompetitionsModule::Get()).PrizeHunterHandle.reset(new Wex_PrizeHunterHandle());
  return *CompetitionsState::Of(CompetitionsModule::Get()).PrizeHunterHandle;
}

Wex_PrizeHunterHandle::Wex_PrizeHunterHandle() {
  AmountDialog = new Tqm_TextInputForm();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(AmountDialog);
}

Wex_PrizeHunterHandle::~Wex_PrizeHunterHandle() {
  if (qm_MenuHandler) {
    // The menu handler holds bare pointers to the dialog, so all its references are dropped before
    // the delete.
    qm_MenuHandler->RemoveHideForm(AmountDialog);
    qm_MenuHandler->RemoveRestoreForm(AmountDialog);
    qm_MenuHandler->RemoveForm(AmountDialog);
    qm_MenuHandler->Forget(AmountDialog);
  }
  delete AmountDialog;
}

void Wex_PrizeHunterHandle::BuyLicence() {
  if (qm_Role1 && qm_Role1->FPkValue != 0) return AddNote("您的PK值需为零", 0);
  if (qm_Role1)
    for (int i = 0; i < qm_Role1->UsedOf(1); ++i)
      if (qm_Role1->Bags[0][static_cast<size_t>(i)].ItemId == kLicenceItem)
        return AddNote("您身上已经有赏金猎人执照了", 0);
  if (qm_MsgSender) SendBountyLicence(*qm_MsgSender);
}

void Wex_PrizeHunterHandle::AskTarget() {
  // A licence's answer may end the hunter's dialogs while the name is
  // asked: the name then has no dialog to go to.
  AskTextPlain("请输入悬赏对象姓名", [this](bool ok, const std::string& name) {
    // Compares addresses without touching a member, so it must stay ahead of the use of TargetName
    // and AmountDialog, which do not exist once the handle has been freed.
    if (CompetitionsState::Of(CompetitionsModule::Get()).PrizeHunterHandle.get() != this || !ok) return;
    TargetName = name;
    AmountDialog->AskNumber("请输入悬赏金额", 0, [this](bool confirmed, int32_t amount) { OnAmount(confirmed, amount); });
  });
}

void Wex_PrizeHunterHandle::OnAmount(bool ok, int32_t amount) {
  if (!ok || amount < 0) return;
  Amount = amount;
  // Negative amounts have already returned, so the cast keeps the value. An amount equal to the
  // player's money passes.
  if (qm_Role1 && static_cast<uint32_t>(Amount) > qm_Role1->FMoney) return AddNote("您的钱不够喔", 0);
  if (qm_MsgSender && TargetName.size() <= 255) SendBountyPost(*qm_MsgSender, TargetName, Amount);
}
