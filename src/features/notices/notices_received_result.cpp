// Code 26: the server's common answer to many requests. The first byte is a
// result number; the client writes its line in the message log and, for a
// few results, changes some state (the conversation window closes, escort
// goods leave the bag, the marriage hall takes its fee ...).
#include <algorithm>
#include <string>

#include "assistant/tform3.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/crafting/crafting_module.h"
#include "features/escort/escort_module.h"
#include "features/notices/notices_battle.h"
#include "features/notices/notices_received.h"
#include "features/npctalk/npctalk_module.h"
#include "features/trade/trade_module.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The fixed line of a result number that carries nothing else; null for a
// result with a line of its own or none.
const char* ResultLine(uint8_t result) {
  switch (result) {
    case 5: return "没有新信件";
    case 7: return "钱不够,无法发信";
    case 9: return "Server空间已满,寄件失败";
    case 10: return "已有驿站信件";
    case 11: return "您送错地方了";
    case 12: return "无法领取";
    case 15: return "托镖失败,对方镖物满";
    case 16: return "您没有任何物品";
    case 17: return "托镖失败,您的钱不够";
    case 18: return "托镖失败,没有这个玩家";
    case 19: return "托镖失败,Server储存槽已满";
    case 20: return "您的身上已经有打工物品";
    case 21: return "您送错镖局了";
    case 22: return "您的押金不够喔";
    case 23: return "没有举荐值";
    case 24: return "创立组织失败";
    case 25: return "非帮主";
    case 26: return "非帮众";
    case 27: return "组织位阶已满";
    case 28: return "钱不够";
    case 29: return "不在线上";
    case 31: return "订立组规成功";
    case 32: return "订立组规失败";
    case 33: return "本身的组织位阶不够高";
    case 34: return "组织人数满额";
    case 35: return "已经是其他组织的成员";
    case 36: return "组织领导人不能对自己下脱离";
    case 37: return "已经撤销罢免权";
    case 38: return "7日内不能加入任何组织";
    case 39: return "空间或负重不足";
    case 40: return "对方未开启参战开关";
    case 41: return "等级或原料不够,无法合成";
    case 42: return "可以学习的特殊武功已经满了";
    case 43: return "无法学习";
    case 44: return "此内功无特殊附属能力";
    case 46: return "对方无PK值";
    case 47: return "没有这个玩家";
    case 48: return "条件不合无法修练内力";
    case 49: return "参战人数已满";
    case 50: return "导师人数满";
    case 51: return "推举导师失败";
    case 52: return "设定成为导师";
    case 53: return "不再当导师";
    case 54: return "此人目前未担任导师";
    case 55: return "组织名称已经有人用过";
    case 56: return "字花张数已达最大值";
    case 57: return "此时刻不可买字花";
    case 58: return "字花已过期";
    case 59: return "此期字花尚未开奖";
    case 60: return "本字花摊尚在筹备中";
    case 61: return "营救成功,被救出的玩家已送交牢头";
    case 62: return "离商人太远";
    case 63: return "掷骰中,没有办法删人";
    case 64: return "没有这个组织";
    case 65: return "宣战的条件不足";
    case 66: return "求援的条件不足";
    case 67: return "一日游戏时间只能宣战一次";
    case 68: return "组织钱不够";
    case 69: return "被宣战的组织或在战争中才能求援";
    case 70: return "组织战中的宣战者不能求援";
    case 71: return "已经设定求援的对象";
    case 72: return "双方非同盟的组织";
    case 73: return "组织帮主不在线上";
    case 74: return "战争中的组织不能向其他组织要求同盟";
    case 75: return "只能预约一场婚礼";
    case 76: return "已婚者不能预约婚礼";
    case 77: return "没有预约任何婚礼或婚礼已经结束,所以就没有礼品";
    case 78: return "要有二枚结婚戒指才能预约时间";
    case 79: return "进入结婚礼堂缴交礼金200元";
    case 80: return "每位玩家在此最多只能卖十件物品,请过一段时间再来";
    case 103: return "刊登失败";
    default: return nullptr;
  }
}

// The line of a result that names someone: the literal, then the text.
const char* ResultLinePrefix(uint8_t result) {
  switch (result) {
    case 3: return "信件已成功寄给：";
    case 4: return "对方信箱已满,无法寄信给：";
    case 8: return "寄件失败,查无以下玩家：";
    default: return nullptr;
  }
}

void HideTalkForm() {
  NpcTalkModule::Get().HideTalkWindow();
}

}  // namespace

void OnResultNotice(HandlerContext& ctx, const std::string& p) {
  FieldReader r(p, "result notice (0x1A)");
  const uint8_t result = r.NextU8("result");
  const std::string text(r.Rest(1));

  // Changes that come before the line.
  switch (result) {
    case 14: {
      // Escort goods handed over: count such items leave the bag.
      const uint8_t count = r.NextU8("count");
      const uint16_t id = r.NextU16("item id");
      const uint16_t word = r.NextU16("item word");
      const uint8_t itemByte = r.NextU8("item byte");
      if (qm_Role1) qm_Role1->RemoveItemCount(id, word, itemByte, 0, count);
      AddNote("托镖成功", 0);
      return;
    }
    case 79:
      if (qm_Role1) qm_Role1->FMoney = qm_Role1->FMoney > 200 ? qm_Role1->FMoney - 200 : 0;
      break;
    default: break;
  }

  if (const char* prefix = ResultLinePrefix(result)) AddNote(prefix + text, 0);
  else if (const char* line = ResultLine(result)) AddNote(line, 0);
  else if (result == 100 || result == 104 || result == 105 || result == 106) AddNote(text, 0);
  else if (result == 102) AddTalkLine(text, 10, -1, false);
  // The assistant's automatic compose counts and stops on its results.
  if (Form3) Form3->ComposeResult(result);

  // Changes that follow the line.
  switch (result) {
    case 5:
      if (qm_ControlForm && qm_ControlForm->BirdButton) qm_ControlForm->BirdButton->SetMailWaiting(false);
      break;
    case 11:
      HideTalkForm();
      EscortModule::Get().EndService();
      break;
    case 16:
      HideTalkForm();
      EscortModule::Get().EndAgencyServiceWithoutItems();
      break;
    case 17:
    case 18:
    case 19:
    case 22:
      HideTalkForm();
      // A refusal ends the escort agency's service: its windows and its state go.
      EscortModule::Get().EndAgencyService();
      break;
    case 15:
      if (NpcTalkModule::Get().TalkWindowVisible()) HideTalkForm();
      EscortModule::Get().EndAgencyService();
      break;
    case 12:
    case 20:
    case 21: EscortModule::Get().EndAgencyService(); break;
    case 39:
      TradeModule::Get().ShopBuyRefused();
      if (qm_Role1 && qm_Role1->AutoWork == 1) qm_Role1->ContinueAutoWork(true);
      break;
    case 41: CraftingModule::Get().StopContinuousCrafting(); break;
    case 58:
      // Every slot of the third container that holds the expired ticket.
      if (qm_Role1) {
        const int used = std::min<int>(qm_Role1->UsedSlots[2], Tqm_Role::kContainerSlots);
        for (int slot = 0; slot < used; ++slot)
          if (qm_Role1->Bags[2][static_cast<size_t>(slot)].ItemId == 40322) qm_Role1->ClearSlot(3, slot);
      }
      break;
    case 62:
      if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
      break;
    case 101: SetBattleFlag(ctx); break;
    default: break;
  }
}

int32_t SetBattleFlag(HandlerContext&) {
  if (QoFight) QoFight->EscortRobber = 1;
  return 0;
}
