// The lottery words (code 151, first byte 11..30): word lists for the gift
// window or the word trade, stored lottery cards and king cards, prize
// results and the steps of a word trade between two players.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/lottery/b_lottery.h"
#include "handlers/handlers.h"
#include "protocol/requests/stall.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "features/lottery/lottery_module.h"

namespace {

// The character of that id on the map (null when none).
const Tqm_Man* LotteryTrader(uint32_t id) { return ManManager ? ManManager->FindMan(id) : nullptr; }

// Status 1 is followed by a word byte, while status 2 ends in a failure note. Any other status is
// dropped before the word byte is read.
void LotteryStored(FieldReader& r) {
  const uint8_t status = r.NextU8("storage status");
  if (status == 2) {
    AddNote("彩球卡储值失败", 0);
    return;
  }
  if (status != 1) return;
  const uint8_t word = r.NextU8("word obtained");
  TB_ChangeGiftForm& gifts = OpenGiftForm();
  // Words 1..17 become zero-based indexes, so word 5 is stored at index 4. Word 18 has no index
  // and opens the choice window on top of the gift window opened above; other values only leave
  // the gift window open.
  if (word >= 1 && word <= 17) gifts.AddStoredWord(word - 1);
  if (word == 18) OpenChooseWordForm();
}

// 15: another player asks for a word trade.
void LotteryTradeAsked(FieldReader& r) {
  const uint32_t id = r.NextU32("asking player");
  const Tqm_Man* man = LotteryTrader(id);
  // The question needs the asker's name, so a request from a player who is not on the map is
  // dropped without an answer.
  if (!man) return;
  AskOkCancel(static_cast<int32_t>(id), man->Name + "想与你换彩球卡，是否同意？",
              WordTradeAnswered);
}

// 16: the asked player's answer.
void LotteryTradeAnswered(FieldReader& r) {
  const uint32_t id = r.NextU32("asked player");
  const uint8_t answer = r.NextU8("answer");
  const Tqm_Man* man = LotteryTrader(id);
  if (!man) return;
  if (answer == 1) {
    // Mode 1 makes sub-code 11 load its word list into the trade window instead of the gift
    // window, so it is set before the message is sent. Index 1 is the partner's side here and in
    // the other trade handlers.
    LotteryModule::Get().LotteryWordMode = 1;
    OpenWordTradeForm().Names[1] = man->Name;
    if (qm_MsgSender) SendMsgA201(*qm_MsgSender);
  } else if (answer == 2) {
    AddNote("拒绝与你换彩球卡", 0);
  }
}

void LotteryPartnerOffer(FieldReader& r) {
  // Taken before OpenWordTradeForm, because afterwards it could no longer be told whether the
  // window was already there. A window that exists is updated without being shown again.
  const bool made = LotteryModule::Get().B_ChangeWordForm == nullptr;
  TB_ChangeWordForm& trade = OpenWordTradeForm();
  if (made) ShowWordTradeForm();
  // Each offer replaces the previous one whole: without the clearing, words the partner has
  // withdrawn would stay. Record words count from 1, so word 3 goes to index 2.
  trade.ClearTradeSide(1);
  for (const LotteryWordRecord& w : DecodeWordRecords(r.Rest(r.Position()))) trade.SetPartnerWord(w.Word - 1, w.Count);
}

void LotteryPartnerMoney(FieldReader& r) {
  // Read before the window is touched, so a short message does not open an empty trade.
  const uint32_t amount = r.NextU32("partner money");
  const bool made = LotteryModule::Get().B_ChangeWordForm == nullptr;
  TB_ChangeWordForm& trade = OpenWordTradeForm();
  if (made) ShowWordTradeForm();
  trade.Money[1] = std::to_string(amount);
}

void LotteryTradeConfirmed(FieldReader& r) {
  if (!LotteryModule::Get().B_ChangeWordForm) return;
  const uint32_t id = r.NextU32("confirming player");
  if (!LotteryTrader(id)) return;
  // Side 0 is the own character and side 1 the partner. Without an own role the confirmation
  // counts as the partner's.
  const bool own = qm_Role1 && qm_Role1->FCharacterId == id;
  LotteryModule::Get().B_ChangeWordForm->Confirmed[own ? 0 : 1] = true;
  AddNote("对方已经确认了", 0);
}

void LotteryTradeResult(FieldReader& r) {
  // The window closes before the result is read, so the trade ends on screen whatever the byte
  // says, even a value that has no note.
  CloseWordTradeForm();
  const uint8_t result = r.NextU8("trade result");
  if (result == 0 || result == 2) AddNote("交易取消", 0);
  if (result == 1) AddNote("交易成功", 0);
}

}  // namespace

void OnLotteryCardMessage(HandlerContext&, const std::string& payload) {
  FieldReader r(payload, "lottery words (151)");
  const uint8_t sub = r.NextU8("sub-code");
  switch (sub) {
    case 11: {
      const std::string_view words = r.Rest(r.Position());
      // The same word list serves two windows, and the mode set by an accepted trade request
      // decides which one gets it.
      if (LotteryModule::Get().LotteryWordMode == 1) {
        OpenWordTradeForm().LoadTradeOwnWords(words);
        ShowWordTradeForm();
      } else {
        OpenGiftForm().LoadGiftWordCounts(words);
        ShowGiftForm();
      }
      break;
    }
    case 12: LotteryStored(r); break;
    case 14: {
      const uint8_t result = r.NextU8("prize result");
      if (result == 1) AddNote("兑奖成功", 0);
      if (result == 2) AddNote("兑奖失败", 0);
      break;
    }
    case 15: LotteryTradeAsked(r); break;
    case 16: LotteryTradeAnswered(r); break;
    case 17: LotteryPartnerOffer(r); break;
    case 18:
      // The second confirmation sets Traded, apart from the Confirmed flag of sub-code 20. It does
      // not open a window: with none there, the note is skipped too.
      if (!LotteryModule::Get().B_ChangeWordForm) return;
      AddNote("对方已经再度确认了", 0);
      LotteryModule::Get().B_ChangeWordForm->Traded[1] = true;
      break;
    case 19: LotteryTradeResult(r); break;
    case 20: LotteryTradeConfirmed(r); break;
    case 22: LotteryPartnerMoney(r); break;
    default: break;
  }
}
