/*
 * Gives the wedding windows their shared record reader, name lookups, question handling and way of
 * opening and closing. A question's life hangs on a shared token: Ask creates it, the dialog's
 * callback holds only a weak reference, and Withdraw drops it.
 */
#include "features/org/wedding_common.h"

#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

WeddingRecord ReadWeddingRecord(FieldReader& in) {
  WeddingRecord rec;
  rec.Time = in.NextU32("wedding time");
  rec.Name = in.NextShort(16, nullptr, "booker name");
  for (uint16_t& id : rec.GiftIds) {
    id = in.NextU16("gift item id");
    // A gift takes 5 bytes: 2 for the id and 3 passed over to reach the next one.
    in.Skip(3, "gift record");
  }
  return rec;
}

std::string WeddingGiftName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string("无");
}

std::string WeddingOwnName() {
  const Tqm_Man* own = OwnMan();
  if (!own) return "";
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(own->Id) : nullptr;
  return player ? player->GetName() : own->Name;
}

void TWeddingQuestion::Ask(const std::string& prompt, std::function<void(uint8_t answer)> answer) {
  Withdraw();
  token_ = std::make_shared<bool>(true);
  std::weak_ptr<bool> mine = token_;
  AskOkCancel(0, prompt, [this, mine, answer = std::move(answer)](uint8_t value, int32_t) {
    if (mine.expired()) return;  // withdrawn, or the window is gone
    // Cleared before the answer runs, so the answer may itself call Ask.
    token_.reset();
    answer(value);
  });
}

void TWeddingQuestion::Withdraw() {
  if (!token_) return;
  // Dropped before Cancel, so a callback run by it finds the token expired.
  token_.reset();
  if (qm_OKCancelForm && qm_OKCancelForm->Asking()) qm_OKCancelForm->Cancel();
}

void CloseWeddingWindow(Tqm_GrBasic* form) {
  form->SetVisible(false);
  Tqm_MenuHandler* h = qm_MenuHandler;
  if (!h) {
    delete form;
    return;
  }
  if (h->ModalRoot == form) h->SetModal(false, form);
  h->RemoveHideForm(form);
  h->RemoveForm(form);
  h->Forget(form);
  // Handed over last, once no other list should hold the form.
  h->AddOwnedForm(form);
}

void RaiseWeddingWindow(Tqm_GrBasic* form) {
  form->SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(form);
  qm_MenuHandler->SetModal(true, form);
}
