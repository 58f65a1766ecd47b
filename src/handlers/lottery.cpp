// The lotto (code 151, first byte 31..50): the six-number lottery's
// purchases, issue news and draw, its prize and record windows, prize claims
// and the lotto exchange values.
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/lottery/b_dataform.h"
#include "features/lottery/b_lotteryanim.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/zor_lotto2.h"
#include "features/lottery/b_selectnumform.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/lottery.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "features/lottery/lottery_module.h"

namespace {

// The amount replaces attribute 60 of the own role; before that role exists it is dropped.
void StoreLottoMoney(uint32_t money) {
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
}

// Moves the caller's reader on by one byte per number, so the caller checks the remaining length
// first.
lotto::Group ReadLottoGroup(FieldReader& r) {
  lotto::Group group{};
  for (uint8_t& n : group) n = r.NextU8("group number");
  return group;
}

// Copies the unread tail without moving the reader, so the receiving window parses its records
// from offset 0.
std::string RestOf(const std::string& payload, const FieldReader& r) { return payload.substr(r.Position()); }

}  // namespace

void OnLottoMessage(HandlerContext& ctx, const std::string& payload) {
  if (payload.empty()) return;
  FieldReader r(payload, "lotto (151)");
  const uint8_t sub = r.NextU8("sub-code");
  // These cases use SelectNumForm without a null test, so the window has to be opened before the
  // switch.
  if ((sub >= 31 && sub <= 35) || sub == 37) OpenSelectNumForm();
  switch (sub) {
    case 31:
    case 32: {
      const uint16_t count = r.NextU16("group count");
      const uint32_t money = r.NextU32("money");
      if (sub == 32) r.Skip(2, "not used");
      TB_SelectNumForm& form = *LotteryModule::Get().SelectNumForm;
      if (sub == 31) {
        form.OwnGroupCount = count;
      } else {
        form.ComputerGroupCount = count;
      }
      StoreLottoMoney(money);
      const std::string who = sub == 31 ? "玩家" : "电脑";
      AddNote("购买" + who + "选号成功", 0);
      AddNote("您的" + who + "选号已有" + std::to_string(count) + "组", 0);
      // A group cut short by the end of the message is dropped.
      do {
        // Sub-code 31 passes here once and adds at most one group; 32 repeats until fewer than six
        // bytes remain, so 20 bytes give three groups and the last two are ignored.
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
      // Sub-codes 33, 34 and 35 pick entries 0, 1 and 2; 34 gives "聪明".
      const std::string bet = kBets[sub - 33];
      if (result == 1) AddNote("购买" + bet + "包牌成功", 0);
      if (result == 2) AddNote("购买" + bet + "包牌失败", 0);
      // The money is stored whatever the result was, so a refused purchase updates it too.
      StoreLottoMoney(money);
      break;
    }
    case 36: {
      r.Skip(2, "not used");
      const uint16_t count = r.NextU16("draw count");
      OpenNumGiftForm();
      LotteryModule::Get().NumGiftForm->SetIssueDraws(count, RestOf(payload, r));
      break;
    }
    case 37: {
      const uint8_t kind = r.NextU8("news kind");
      TB_SelectNumForm& form = *LotteryModule::Get().SelectNumForm;
      // Kind 1 sets the issue that a later draw (kind 4) is compared with; a kind without a branch
      // changes nothing.
      if (kind == 1) {
        form.CurrentIssue = r.NextU16("issue");
      } else if (kind == 2) {
        AddTalkLine("乐透讯息:第" + std::to_string(r.NextU16("issue")) + "期乐透彩即将开奖", 12, -1, false);
      } else if (kind == 4) {
        const uint16_t issue = r.NextU16("issue");
        std::array<uint8_t, 7> numbers{};
        for (uint8_t& n : numbers) n = r.NextU8("drawn number");
        // Only a draw of the current issue ends sales and closes the windows; a draw of another
        // issue is still announced below. The flag is set before the close, and form is not used
        // after it.
        if (issue == form.CurrentIssue) {
          form.SalesClosed = true;
          if (LotteryModule::Get().NumGiftForm) CloseNumGiftForm();
          CloseSelectNumForm();
        }
        const bool animate = qm_GameSet && qm_GameSet->Animations != 0 && !QoFight;
        // The announcement comes first in the condition, so it is made even without a sender; the
        // query follows only when it returns true.
        if (AnnounceLottoDraw(issue, numbers, animate) && ctx.Stage.Sender) SendLottoIssueQuery(*ctx.Stage.Sender, issue);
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
      // The records go to the data window while the lottery animation is visible, otherwise to the
      // number gift window; with neither they are dropped.
      if (LotteryModule::Get().LotteryAnim && LotteryModule::Get().LotteryAnim->Visible &&
          LotteryModule::Get().DataForm) {
        LotteryModule::Get().DataForm->AddPurchaseRecords(issue, kind, count, body);
      } else if (LotteryModule::Get().NumGiftForm) {
        LotteryModule::Get().NumGiftForm->AddPurchaseRecords(issue, kind, count, body);
      }
      break;
    }
    case 39: {
      static const char* const kClaims[5] = {"自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功",
                                             "聪明包牌兑奖成功", "组合包牌兑奖成功"};
      r.Skip(6, "issue and value");
      // A claim record is 33 bytes, the kind and 32 skipped ones; 70 bytes give two notes at most,
      // and the last four are left unread.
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
      if (LotteryModule::Get().NumGiftForm) {
        // The special reward issue comes from the kept records, not from this message, and is set
        // before the prizes are shown.
        LotteryModule::Get().NumGiftForm->SpecialRewardIssue = ctx.Records.LotteryPeriod;
        LotteryModule::Get().NumGiftForm->ShowPrizes(issue, RestOf(payload, r));
      }
      break;
    }
    case 42:
      if (qm_ControlForm) {
        for (int32_t& value : qm_ControlForm->ExchangeQuantities) {
          // This read takes an offset and leaves the position alone, so the Skip is what moves on
          // to the next value.
          value = r.NonNegativeI32(r.Position(), "exchange value");
          r.Skip(4, "exchange value");
        }
      }
      // Opened after the quantities are filled in, and also when there is no control form to hold
      // them.
      OpenLotto2();
      break;
    default:
      break;
  }
}
