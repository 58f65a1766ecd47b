// The received codes of in-game mail: the mailbox list, the
// new-mail notice, which lets the control panel's messaging button fly in,
// and the text of one mail. Payloads are read with the checked reader: a
// short one ends its handler with an error. A list record that claims more
// bytes than remain ends the list there (the list opens with the records
// before it); a mail record that does ends the mail there, opening no window.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/org/mib_listmailform.h"
#include "features/org/mib_mail.h"
#include "features/org/mib_readmailform.h"
#include "features/org/org_received.h"
#include "features/org/org_state.h"
#include "protocol/requests/chat.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

namespace {

Tqm_BirdButton* PanelBird() { return qm_ControlForm ? qm_ControlForm->BirdButton : nullptr; }

// A record that claims more bytes than remain ends its message there: the
// records before it stay in the store (the warning log names the offset).
void CutShortMail(const char* message, const std::string& payload, const std::string& rest) {
  LogWarning(std::string(message) + ": the record at offset " + std::to_string(payload.size() - rest.size()) +
             " claims more bytes than remain");
}

}  // namespace

void OnNewMail(HandlerContext& ctx, const std::string& payload) {
  const FieldReader r(payload, "new mail (0x3F)");
  const int32_t sender = r.NonNegativeI32(0, "sender id");
  const uint8_t state = r.U8(4, "state");
  if (state == 250) {
    if (ctx.Sender()) SendOptions(*ctx.Sender(), "");
    return;
  }
  if (sender == 100000000) AddNote("系统寄信给你", 0);
  else if (sender > 100000000) AddNote("客服中心 GM" + std::to_string(sender - 100000000) + "寄信给你", 0);
  Tqm_BirdButton* bird = PanelBird();
  if (sender == 0) {
    if (bird) bird->SetMailWaiting(state > 0);
    return;
  }
  if (state == 255) {
    // The mail was refused: the player's mailbox is full.
    const Tqm_Player* from = qm_PlayerManager ? qm_PlayerManager->Find(sender) : nullptr;
    if (from) AddNote(from->GetName() + "想寄信给你，但信箱已满", 0);
    return;
  }
  if (bird) {
    bird->SetMailWaiting(true);
    bird->MailRead = 0;
  }
}

void OnMailList(const std::string& payload) {
  if (!OrgState::Of(OrgModule::Get()).MailListStore) OrgState::Of(OrgModule::Get()).MailListStore.reset(new TMib_Mail());
  OrgState::Of(OrgModule::Get()).MailListStore->Clear();
  std::string rest = payload;
  // An entry cut short still counts; the warning says where it began.
  while (!rest.empty()) {
    const size_t at = payload.size() - rest.size();
    if (!OrgState::Of(OrgModule::Get()).MailListStore->AddListEntry(rest))
      CutShortMail("mailbox list (0x3E)", payload, payload.substr(at));
  }
  ShowMailList();
}

void OnMailText(const std::string& payload) {
  if (!OrgState::Of(OrgModule::Get()).MailReadStore) OrgState::Of(OrgModule::Get()).MailReadStore.reset(new TMib_Mail());
  OrgState::Of(OrgModule::Get()).MailReadStore->Clear();
  std::string rest = payload;
  while (!rest.empty()) {
    if (!OrgState::Of(OrgModule::Get()).MailReadStore->AddReceivedMail(rest)) return CutShortMail("mail text (0x46)", payload, rest);
    if (OrgState::Of(OrgModule::Get()).MibReadMailForm)
      OrgState::Of(OrgModule::Get()).MibReadMailForm->TitleLabel->SetCaption(OrgState::Of(OrgModule::Get()).MailReadStore->Titles.back());
  }
  if (OrgState::Of(OrgModule::Get()).MailReadStore->Count == 0) return;
  ShowReadMail();
}
