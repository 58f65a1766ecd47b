/*
 * Turns a chosen row into a yes/no question and the confirmed answer into a request, a shop or a
 * further list. The question's kind carries the row plus 30, and each answer subtracts 30 to get
 * it back, so no row is stored in between. The prize answers send without further checks of the
 * prize, while the pet scroll tests the game state again before it uses a charge. Requests are
 * skipped while qm_MsgSender is null. The name menu instead hands the typed text to the command
 * panel.
 */
#include "features/lists/choice_answers.h"

#include <array>
#include <string>

#include "features/lists/choice_lists.h"
#include "features/lists/list_pages_rows.h"
#include "features/npctalk/npctalk_module.h"
#include "features/pets/pets_module.h"
#include "features/trade/trade_module.h"
#include "protocol/qm_comm.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/prompt_answers.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

// The request carries the row and not the item id, so the order here decides which prize a
// question names for the row sent.
constexpr std::array<uint16_t, 10> kExchangePrizes = {11176, 14091, 12177, 13101, 18116,
                                                      15115, 27173, 25082, 20085, 22093};
constexpr std::array<uint16_t, 2> kSecondPrizes = {58591, 58592};
// The order must match the case numbers in PetCallRefusal and PetCallScrollAnswer.
constexpr std::array<const char*, 6> kPetCallEntries = {"１.购买Ｑ宝", "２.医疗Ｑ宝",     "３.寄养Ｑ宝",
                                                        "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};
// The rows of a question carry the row in their kind above this offset.
constexpr int32_t kRowKindOffset = 30;
// The shop the pet merchant's goods come from.
constexpr uint16_t kPetGoodsShop = 145;

// The prize question; an item name has at most 64 bytes, so the question
// stays within 76.
std::string PrizeQuestion(uint16_t itemId) { return "确定选择「" + list_pages::ItemNameOf(itemId) + "」"; }

template <size_t N>
void AskPrize(const std::array<uint16_t, N>& prizes, int32_t row, void (*answer)(bool, int32_t)) {
  // Rows count from 1. Row 2 of kExchangePrizes names item 14091 and asks with kind 32; a row
  // outside the table asks nothing.
  if (row < 1 || row > static_cast<int32_t>(N)) return;
  AskOkCancel(row + kRowKindOffset, PrizeQuestion(prizes[static_cast<size_t>(row - 1)]),
              [answer](uint8_t confirmed, int32_t kind) { answer(confirmed == 1, kind); });
}

void SendPrizeRow(int32_t row) {
  if (qm_MsgSender) SendPrizeExchangeRow(*qm_MsgSender, static_cast<uint8_t>(row));
}

void SendSecondPrizeRow(int32_t row) {
  // Two arguments select the request function that takes the sender, not this one again.
  if (qm_MsgSender) SendSecondPrizeRow(*qm_MsgSender, static_cast<uint8_t>(row));
}

bool OwnCharacterIsMarked() {
  const int64_t own = OwnManOrRoleId();
  // A negative id means there is no own character and must be ruled out before the cast to
  // unsigned.
  return own >= 0 && qm_PlayerManager && qm_PlayerManager->IsMarkedId(static_cast<uint32_t>(own));
}

// ---- the pet merchant's call scroll ------------------------------------------

bool PetCallCurrentPet() { return qm_Role1 && qm_Role1->FPetIndex != 0; }

bool PetCallPetOut() {
  const Tqm_Man* own = OwnMan();
  const Trf_Pet* pet = own ? own->Pet : nullptr;
  // Without an own figure or a pet on it the pet does not count as out.
  return pet && (pet->Away != 0 || pet->Gone != 0);
}

bool PetCallPetInCare() {
  if (!qm_Role1) return false;
  for (const RolePetRec& p : qm_Role1->FPets)
    if (p.State == 1) return true;
  return false;
}

// The refusal of a row that looks after the pet that follows: none, out,
// or money below the fee.
const char* PetCareRefusal(const char* outLine, uint32_t fee) {
  if (!PetCallCurrentPet()) return "目前无Q宝跟随,无法使用此指令";
  if (PetCallPetOut()) return outLine;
  // qm_Role1 is not null here, because PetCallCurrentPet is false without a role and has already
  // returned.
  if (qm_Role1->FMoney < fee) return "银两不足,无法使用此功能";
  return nullptr;
}

// Null lets the row go ahead, a text is shown as the reason, and an empty text refuses without a
// note.
const char* PetCallRefusal(int32_t row) {
  if (!qm_Role1) return "";
  switch (row) {
    case 1:
      if (qm_Role1->PetSlotsFull()) return "你目前拥有的Q宝已达最大数量,无法再雇用!";
      if (PetCallCurrentPet()) return "身上已有一只Q宝,无法再购买,请先寄养";
      return nullptr;
    case 2: return PetCareRefusal("目前Q宝外出,无法治疗", 500);
    case 3:
      // Comes before the shared care checks, so money or items left with the pet are reported
      // first.
      if (qm_Role1->GetPetMoney() != 0 || PetsModule::Get().PetBagHoldsItems())
        return "目前Q宝还有金钱或物品,无法寄养";
      return PetCareRefusal("目前Q宝外出,无法寄放Q宝", 1000);
    case 4:
      if (!PetCallPetInCare()) return "目前无Q宝可供领取";
      if (PetCallCurrentPet()) return "身上已有一只Q宝,无法再领取,请先寄养";
      return nullptr;
    case 5: return nullptr;
    case 6: return PetCareRefusal("目前Q宝外出,无法休息", 100);
    default: return "";
  }
}

}  // namespace

void PrizeExchangeSelect(TDrel_Form&, int32_t row) { AskPrize(kExchangePrizes, row, PrizeAnswer); }
void SubPrizeSelect(TDrel_Form&, int32_t row) { AskPrize(kSecondPrizes, row, SubPrizeAnswer); }
void FixedPrizeSelect(TDrel_Form&, int32_t row) { AskPrize(kSecondPrizes, row, FixedPrizeAnswer); }

void PrizeAnswer(bool confirmed, int32_t kind) {
  if (!confirmed) return;
  const int32_t row = kind - kRowKindOffset;
  // A marked character sends nothing yet: list 4 opens with this row as its text, and
  // SubPrizeAnswer later sends both rows.
  if (OwnCharacterIsMarked()) return ShowChoiceList(0, 4, std::to_string(row));
  SendPrizeRow(row);
}

void SubPrizeAnswer(bool confirmed, int32_t kind) {
  if (!confirmed) return;
  SendPrizeRow(NpcTalkModule::Get().ChoiceUserValue());
  SendSecondPrizeRow(kind - kRowKindOffset);
}

void FixedPrizeAnswer(bool confirmed, int32_t kind) {
  if (!confirmed) return;
  // List 26 has no first choice, so row 1 is sent in its place ahead of the second row.
  SendPrizeRow(1);
  SendSecondPrizeRow(kind - kRowKindOffset);
}

void PetCallScrollSelect(TDrel_Form&, int32_t row) {
  if (row < 1 || row > static_cast<int32_t>(kPetCallEntries.size())) return;
  AskOkCancel(row + kRowKindOffset, std::string("确定选择「") + kPetCallEntries[static_cast<size_t>(row - 1)] + "」",
              [](uint8_t confirmed, int32_t kind) { PetCallScrollAnswer(confirmed == 1, kind); });
}

void PetCallScrollAnswer(bool confirmed, int32_t kind) {
  const int32_t row = kind - kRowKindOffset;
  if (!confirmed || row < 1 || row > 6 || !qm_Role1) return;
  // The state may have changed while the question was open. Testing before UseItem means a refused
  // row costs no charge.
  if (const char* refusal = PetCallRefusal(row)) {
    if (*refusal) AddNote(refusal, 0);
    return;
  }
  // One charge of the scroll whose slot the opener kept.
  qm_Role1->UseItem(3, NpcTalkModule::Get().ChoiceUserValue(), 0);
  Tqm_MsgSender* s = qm_MsgSender;
  switch (row) {
    case 1: return PetsModule::Get().OpenPetStore();
    case 2: if (s) SendPetHeal(*s); return;
    case 3: if (s) SendPetDeposit(*s); return;
    case 4: if (s) SendPetWithdraw(*s); return;
    case 5: return TradeModule::Get().OpenNpcShop(kPetGoodsShop);
    case 6: if (s) SendPetRest(*s); return;
    default: return;
  }
}

// ---- the nickname and name change --------------------------------------------

void NameChangeMenuSelect(TDrel_Form&, int32_t row) {
  if (!qm_CommandForm) return;
  Tqm_CommandForm* panel = qm_CommandForm;
  if (row == 1) {
    // The callback keeps the panel's pointer, so the panel must outlive the open question.
    AskTextPlain("请输入新的外号", [panel](bool ok, const std::string& text) { panel->AnswerNickname(ok, text); });
  } else if (row == 2 && !(Commute && Commute->AlternateServer != 0)) {
    AskTextPlain("确定选择「更改名称」(确认后,将扣除游戏点数100点)",
                 [panel](bool ok, const std::string& text) { panel->SubmitNewName(ok, text); });
  }
}
