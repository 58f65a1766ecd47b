// The lotteries' received codes (code 151): the lotto (first byte 31..50:
// the six-number lottery's purchases, issue news and draw, its prize and
// record windows, prize claims and the lotto exchange values) and the
// lottery words (first byte 11..30: word lists for the gift window or the
// word trade, stored lottery cards and king cards, prize results and the
// steps of a word trade between two players); the slot machine's spins
// (code 169 sub-code 184, code 190 sub-code 16) and the festival's zodiac
// draw (code 169 sub-code 212); the number lottery's period (code 188
// sub-code 78).
#include <array>
#include <string>

#include "features/lottery/lottery_received.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/lottery/b_dataform.h"
#include "features/lottery/b_lottery.h"
#include "features/lottery/b_lotteryanim.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/lottery_module.h"
#include "features/lottery/lottery_state.h"
#include "features/lottery/pya_ballform.h"
#include "features/lottery/pya_selballform.h"
#include "features/lottery/zor_lotto2.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/lottery.h"
#include "protocol/requests/stall.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

void StoreLottoMoney(uint32_t money) {
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
}

lotto::Group ReadLottoGroup(FieldReader& r) {
  lotto::Group group{};
  for (uint8_t& n : group) n = r.NextU8("group number");
  return group;
}

std::string RestOf(const std::string& payload, const FieldReader& r) { return payload.substr(r.Position()); }

}  // namespace

void OnLottoMessage(HandlerContext& ctx, const std::string& payload) {
  if (payload.empty()) return;
  FieldReader r(payload, "lotto (151)");
  const uint8_t sub = r.NextU8("sub-code");
  if ((sub >= 31 && sub <= 35) || sub == 37) OpenSelectNumForm();
  switch (sub) {
    case 31:
    case 32: {
      const uint16_t count = r.NextU16("group count");
      const uint32_t money = r.NextU32("money");
      if (sub == 32) r.Skip(2, "not used");
      TB_SelectNumForm& form = *LotteryState::Of(LotteryModule::Get()).SelectNumForm;
      StoreLottoMoney(money);
      const std::string who = sub == 31 ? "玩家" : "电脑";
      AddNote("购买" + who + "选号成功", 0);
      if (sub == 31) form.OwnGroupCount = count;
      else form.ComputerGroupCount = count;
      const uint16_t held = sub == 31 ? form.OwnGroupCount : form.ComputerGroupCount;
      AddNote("您的" + who + "选号已有" + std::to_string(held) + "组", 0);
      // A group cut short by the end of the message is dropped.
      do {
        if (!r.Has(6)) break;
        form.AddGroupLine(ReadLottoGroup(r));
      } while (sub == 32);
      break;
    }
    case 33:
    case 34:
    case 35: {
      static const char* const kBets[3] = {"连碰", "聪明", "组合"};
      const uint8_t result = r.NextU8("result");
      const uint32_t money = r.NextU32("money");
      const std::string bet = kBets[sub - 33];
      if (result == 1) AddNote("购买" + bet + "包牌成功", 0);
      if (result == 2) AddNote("购买" + bet + "包牌失败", 0);
      StoreLottoMoney(money);
      break;
    }
    case 36: {
      r.Skip(2, "not used");
      const uint16_t count = r.NextU16("draw count");
      OpenNumGiftForm();
      LotteryState::Of(LotteryModule::Get()).NumGiftForm->SetIssueDraws(count, RestOf(payload, r));
      break;
    }
    case 37: {
      const uint8_t kind = r.NextU8("news kind");
      TB_SelectNumForm& form = *LotteryState::Of(LotteryModule::Get()).SelectNumForm;
      if (kind == 1) {
        form.CurrentIssue = r.NextU16("issue");
      } else if (kind == 2) {
        AddTalkLine("乐透讯息:第" + std::to_string(r.NextU16("issue")) + "期乐透彩即将开奖", 12, -1, false);
      } else if (kind == 4) {
        const uint16_t issue = r.NextU16("issue");
        std::array<uint8_t, 7> numbers{};
        for (uint8_t& n : numbers) n = r.NextU8("drawn number");
        if (issue == form.CurrentIssue) {
          form.SalesClosed = true;
          if (LotteryState::Of(LotteryModule::Get()).NumGiftForm) CloseNumGiftForm();
          CloseSelectNumForm();
        }
        const bool animate = qm_GameSet && qm_GameSet->DrawAnimation() && !QoFight;
        if (AnnounceLottoDraw(issue, numbers, animate) && ctx.Sender()) SendLottoIssueQuery(*ctx.Sender(), issue);
      } else if (kind == 5) {
        const uint8_t flag = r.NextU8("sales flag");
        if (flag == 0) form.SalesClosed = false;
        if (flag == 1) form.SalesClosed = true;
      }
      break;
    }
    case 38: {
      const uint16_t issue = r.NextU16("issue");
      const uint8_t kind = r.NextU8("ticket kind");
      const uint16_t count = r.NextU16("record count");
      const std::string body = RestOf(payload, r);
      // The purchases go to the record window while the draw's animation is
      // shown, else to the prize window when it is open; a closed prize
      // window is not opened again by them.
      LotteryState& lottery = LotteryState::Of(LotteryModule::Get());
      if (lottery.LotteryAnim && lottery.LotteryAnim->Visible && lottery.DataForm) {
        lottery.DataForm->AddPurchaseRecords(issue, kind, count, body);
      } else if (lottery.NumGiftForm) {
        lottery.NumGiftForm->AddPurchaseRecords(issue, kind, count, body);
      }
      break;
    }
    case 39: {
      static const char* const kClaims[5] = {"自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功",
                                             "聪明包牌兑奖成功", "组合包牌兑奖成功"};
      r.Skip(6, "issue and value");
      while (r.Has(33)) {
        const uint8_t kind = r.NextU8("claim kind");
        r.Skip(32, "claim record");
        if (kind >= 1 && kind <= 5) AddNote(kClaims[kind - 1], 0);
      }
      break;
    }
    case 40:
      AddNote("第" + std::to_string(r.NextU16("issue")) + "期的奖已经兑过了", 0);
      break;
    case 41: {
      const uint16_t issue = r.NextU16("issue");
      // The prizes reach only an open prize window.
      LotteryState& lottery = LotteryState::Of(LotteryModule::Get());
      if (lottery.NumGiftForm) {
        lottery.NumGiftForm->SpecialRewardIssue = lottery.LotteryPeriod;
        lottery.NumGiftForm->ShowPrizes(issue, RestOf(payload, r));
      }
      break;
    }
    case 42:
      if (qm_ControlForm) {
        for (int32_t& value : qm_ControlForm->ExchangeQuantities) {
          value = r.NonNegativeI32(r.Position(), "exchange value");
          r.Skip(4, "exchange value");
        }
      }
      OpenLotto2();
      break;
    default:
      break;
  }
}

namespace {

// The character of that id on the map (null when none).
const Tqm_Man* LotteryTrader(uint32_t id) { return ManManager ? ManManager->FindMan(id) : nullptr; }

void LotteryStored(FieldReader& r) {
  const uint8_t status = r.NextU8("storage status");
  if (status == 2) {
    AddNote("彩球卡储值失败", 0);
    return;
  }
  if (status != 1) return;
  const uint8_t word = r.NextU8("word obtained");
  TB_ChangeGiftForm& gifts = OpenGiftForm();
  if (word >= 1 && word <= 17) gifts.AddStoredWord(word - 1);
  if (word == 18) OpenChooseWordForm();
}

// 15: another player asks for a word trade.
void LotteryTradeAsked(FieldReader& r) {
  const uint32_t id = r.NextU32("asking player");
  const Tqm_Man* man = LotteryTrader(id);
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
    LotteryState::Of(LotteryModule::Get()).LotteryWordMode = 1;
    OpenWordTradeForm().Names[1] = man->Name;
    if (qm_MsgSender) SendLotteryWindowOpen(*qm_MsgSender);
  } else if (answer == 2) {
    AddNote("拒绝与你换彩球卡", 0);
  }
}

void LotteryPartnerOffer(FieldReader& r) {
  const bool made = LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm == nullptr;
  TB_ChangeWordForm& trade = OpenWordTradeForm();
  if (made) ShowWordTradeForm();
  trade.ClearTradeSide(1);
  for (const LotteryWordRecord& w : DecodeWordRecords(r.Rest(r.Position()))) trade.SetPartnerWord(w.Word - 1, w.Count);
}

void LotteryPartnerMoney(FieldReader& r) {
  const uint32_t amount = r.NextU32("partner money");
  const bool made = LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm == nullptr;
  TB_ChangeWordForm& trade = OpenWordTradeForm();
  if (made) ShowWordTradeForm();
  trade.Money[1] = std::to_string(amount);
}

void LotteryTradeConfirmed(FieldReader& r) {
  if (!LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm) return;
  const uint32_t id = r.NextU32("confirming player");
  if (!LotteryTrader(id)) return;
  const bool own = qm_Role1 && qm_Role1->FCharacterId == id;
  LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm->Confirmed[own ? 0 : 1] = true;
  AddNote("对方已经确认了", 0);
}

void LotteryTradeResult(FieldReader& r) {
  CloseWordTradeForm();
  const uint8_t result = r.NextU8("trade result");
  if (result == 0 || result == 2) AddNote("交易取消", 0);
  if (result == 1) AddNote("交易成功", 0);
}

}  // namespace

void OnLotteryCardMessage(const std::string& payload) {
  FieldReader r(payload, "lottery words (151)");
  const uint8_t sub = r.NextU8("sub-code");
  switch (sub) {
    case 11: {
      const std::string_view words = r.Rest(r.Position());
      if (LotteryState::Of(LotteryModule::Get()).LotteryWordMode == 1) {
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
      if (!LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm) return;
      AddNote("对方已经再度确认了", 0);
      LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm->Traded[1] = true;
      break;
    case 19: LotteryTradeResult(r); break;
    case 20: LotteryTradeConfirmed(r); break;
    case 22: LotteryPartnerMoney(r); break;
    default: break;
  }
}

// ---- the slot machine and the zodiac draw (codes 169 and 190) ----

// 169/184: u16 item the open slot machine's spin lands on.
void OnSlotMachineSpin(const std::string& rest) {
  const uint16_t item = FieldReader(rest, "slot machine (169/184)").U16(0, "item id");
  LotteryModule::Get().SpinSlotMachine(item);
}

// 190/16: the slot machine spins towards the prize while its window is open.
void OnSlotMachinePrize(const std::string& rest) {
  const uint16_t prize = FieldReader(rest, "slot machine spin (190/16)").U16(0, "prize item");
  LotteryModule::Get().SpinSlotMachine(prize);
}

// 169/212: u8 kind. 1: u8 endorsement (0 failed, 1..12 its zodiac);
// 2: u8 zodiac drawn 1..12, announced in the second log and shown on the
// band; 3: the own character's prize flag. Signs above 12 are skipped.
void OnEndorsementDraw(const std::string& rest) {
  const FieldReader r(rest, "festival notice (169/212)");
  switch (r.U8(0, "kind")) {
    case 1: {
      const uint8_t e = r.U8(1, "endorsement");
      if (e > 12) break;
      AddNote(e == 0 ? std::string("签注失败或没有签注") : std::string("签注:") + ZodiacPhrase(e), 0);
      break;
    }
    case 2: {
      const uint8_t z = r.U8(1, "zodiac");
      if (z < 1 || z > 12) break;
      if (qm_NoteForm2) qm_NoteForm2->AddText("元宵生肖猜猜乐开奖了！", 24, -1);
      StartZodiacDraw(z);
      break;
    }
    case 3:
      if (Tqm_Man* own = OwnMan()) own->FestivalFlags |= 1;
      break;
    default:
      break;
  }
}

// Sub-code 78: u16 the number lottery's current period.
void OnLotteryPeriod(const std::string& rest) {
  LotteryModule::Get().TakeLotteryPeriod(FieldReader(rest, "lottery period (188/78)").U16(0, "period"));
}
