// The lotto (code 151, first byte 31..50): picks bought, package bets, the
// lotto news and the draw, prize claims and the lotto exchange values.
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/amusement/b_lotteryanim.h"
#include "features/amusement/b_selectnumform.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

void LottoMoney(int32_t money) {
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
}

void LottoNews(const std::string& line) { AddTalkLine(line, 12, -1, false); }

TB_SelectNumForm::Pick ReadLottoPick(FieldReader& r) {
  TB_SelectNumForm::Pick pick{};
  for (uint8_t& n : pick) n = r.NextU8("picked number");
  return pick;
}

}  // namespace

void Tqm_StageCtrl::OnLottoMessage(const std::string& payload) {
  if (payload.empty()) return;
  FieldReader r(payload, "lotto (151)");
  const uint8_t sub = r.NextU8("sub-code");
  if ((sub >= 31 && sub <= 35) || sub == 37) EnsureManagedForm(B_SelectNumForm);
  switch (sub) {
    case 31:
    case 32: {
      const uint16_t count = r.NextU16("pick count");
      const int32_t money = r.NextI32("money");
      if (sub == 32) r.Skip(2, "not used");
      LottoMoney(money);
      const std::string who = sub == 31 ? "玩家" : "电脑";
      if (sub == 31) {
        B_SelectNumForm->PlayerPicks = count;
      } else {
        B_SelectNumForm->ComputerPicks = count;
      }
      AddNote("购买" + who + "选号成功", 0);
      AddNote("您的" + who + "选号已有" + std::to_string(count) + "组", 0);
      // A pick cut short by the end of the message is dropped.
      do {
        if (!r.Has(6)) break;
        B_SelectNumForm->AddPick(ReadLottoPick(r));
      } while (sub == 32);
      break;
    }
    case 33:
    case 34:
    case 35: {
      static const char* const kBets[3] = {"连碰", "聪明", "组合"};
      const uint8_t result = r.NextU8("result");
      const int32_t money = r.NextI32("money");
      const std::string bet = kBets[sub - 33];
      if (result == 1) AddNote("购买" + bet + "包牌成功", 0);
      if (result == 2) AddNote("购买" + bet + "包牌失败", 0);
      LottoMoney(money);
      break;
    }
    case 37: {
      const uint8_t kind = r.NextU8("news kind");
      TB_SelectNumForm& form = *B_SelectNumForm;
      if (kind == 1) {
        form.Issue = r.NextU16("issue");
      } else if (kind == 2) {
        LottoNews("乐透讯息:材" + std::to_string(r.NextU16("issue")) + "期乐透彩即将开奖");
      } else if (kind == 3) {
        const uint8_t position = r.NextU8("position");
        const uint8_t number = r.NextU8("number");
        LottoNews("材" + std::to_string(position) + "个号码为：" + std::to_string(number));
      } else if (kind == 4) {
        const uint16_t issue = r.NextU16("issue");
        std::array<uint8_t, 7> numbers{};
        for (uint8_t& n : numbers) n = r.NextU8("drawn number");
        if (issue == form.Issue) {
          form.Drawn = 1;
          form.CloseAfterDraw();
        }
        const bool animate = qm_GameSet && qm_GameSet->Animations != 0 && !QoFight;
        if (!animate) {
          LottoNews("乐透讯息:材" + std::to_string(issue) + "期乐透彩开奖结果");
          std::string line;
          for (int i = 0; i < 6; ++i) line += std::to_string(numbers[i]) + ",";
          LottoNews(line + "特别号:" + std::to_string(numbers[6]));
        } else {
          TB_LotteryAnim& anim = EnsureManagedForm(B_LotteryAnim);
          anim.SetVisible(true);
          if (Sender) Sender->SendLottoIssueQuery(issue);
          anim.SetResult(issue, numbers);
        }
      } else if (kind == 5) {
        const uint8_t state = r.NextU8("draw state");
        if (state == 1) form.Drawn = 0;
        if (state == 2) form.Drawn = 1;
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
      AddNote("材" + std::to_string(r.NextU16("issue")) + "期的奖已经兑过了", 0);
      break;
    case 42:
      if (qm_ControlForm) {
        for (int32_t& value : qm_ControlForm->LottoValues) {
          value = r.NonNegativeI32(r.Position(), "exchange value");
          r.Skip(4, "exchange value");
        }
      }
      break;
    default:
      break;
  }
}
