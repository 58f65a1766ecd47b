// The second NPC service table (effect kind 27): codes 0..52, most of them
// reading the effect's second number as a sub-service.
#include "features/npcservices/npc_service2.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/qm_frameclock.h"
#include "features/competitions/competitions_module.h"
#include "features/lists/lists_module.h"
#include "features/lottery/lottery_module.h"
#include "features/npcservices/npc_service.h"
#include "features/npcservices/npc_service_parts.h"
#include "features/pets/pets_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/answers.h"
#include "protocol/requests/group.h"
#include "protocol/requests/home.h"
#include "protocol/requests/npcservice.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/stall.h"
#include "scene/mib_effect.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace npcsvc {

namespace {

// The tool groups of code 33 with the second number 3, in list order.
constexpr std::array<const char*, 27> kToolGroups = {
    "进阶渔夫工具组",     "进阶猎人工具组",     "进阶厨师工具组",     "进阶日系农夫工具组", "进阶月系农夫工具组",
    "进阶星系农夫工具组", "进阶日系工匠工具组", "进阶月系工匠工具组", "进阶星系工匠工具组", "进阶日系裁缝工具组",
    "进阶月系裁缝工具组", "进阶星系裁缝工具组", "进阶日系铸剑工具组", "进阶月系铸剑工具组", "进阶星系铸剑工具组",
    "进阶日系打铁工具组", "进阶月系打铁工具组", "进阶星系打铁工具组", "进阶日系织布工具组", "进阶月系织布工具组",
    "进阶星系织布工具组", "进阶日系采矿工具组", "进阶月系采矿工具组", "进阶星系采矿工具组", "进阶日系伐木工具组",
    "进阶月系伐木工具组", "进阶星系伐木工具组",
};

// 0 stands for no organisation as well as for no role; callers refuse on it.
uint16_t OwnOrg() { return qm_Role1 ? qm_Role1->GetOwnOrgId() : 0; }

// Built by count, so a value of 0 still gives a text of one byte and not an empty one.
std::string ByteText(uint8_t value) { return std::string(1, static_cast<char>(value)); }

// Code 3: the leader of an organisation bids for a headquarters.
void HeadquartersBid(int32_t code2) {
  // A missing organisation manager or own man leaves the rank at -1. Passing the test for 1
  // therefore also proves that qm_OrgManager is set, which the next store relies on.
  const Tqm_Man* own = Own();
  const int32_t rank = qm_OrgManager && own ? qm_OrgManager->GetOwnRank(OwnOrg(), static_cast<uint32_t>(own->Id)) : -1;
  if (rank != 1) return Line("非帮主");
  // Stored before the question, because the callback receives just the answer and the amount, not
  // which headquarters was meant.
  qm_OrgManager->HqIndex = static_cast<uint8_t>(code2);
  AskText("请输入要竞标的价钱", 0, [](bool ok, int32_t amount) {
    if (qm_OrgManager) qm_OrgManager->OnHqAmount(ok, amount);
  });
}

// Code 4: the organisation query; the window of its answer names the NPC
// that raised it.
void OrganisationQuery(int32_t code2, const TObject* source) {
  // Refuses before anything is written, so an outsider leaves TalkNpcId and HqIndex as they were.
  if (OwnOrg() == 0) return Line("你不是组织成员");
  // A source without an id gives -1, stored here as 0.
  if (qm_CommandForm) qm_CommandForm->TalkNpcId = std::max(SourceId(source), 0);
  // The request below does not carry code2; the choice is kept in HqIndex alone, the same field
  // the bid of code 3 writes.
  if (qm_OrgManager) qm_OrgManager->HqIndex = static_cast<uint8_t>(code2);
  if (qm_MsgSender) SendActivityRequest(*qm_MsgSender, 8, 0, 0, "");
}

// Code 12: a timed work under cursor 53; the scene tick ends it.
void TimedWork(int32_t code2) {
  if (qm_Cursor) {
    // The second number times 1000: 5 gives 5000.
    qm_Cursor->ActionDuration = code2 * 1000;
    // Number 53 is loaded before the cursor changes to it, so the picture is there when it is
    // selected.
    Tqm_Cursor::LoadNumbered(53, "cursor\\Cur40_02.ani");
    qm_Cursor->ChangeCursor(53);
    qm_Cursor->SetCustomActive(true);
  }
  if (qm_SceneCtrl) {
    // The start is kept in the scene controller and the duration in the cursor; a change to one
    // side has to keep the other in step.
    qm_SceneCtrl->WorkStart = qm_NowTime;
    qm_SceneCtrl->Working = 1;
  }
}

// Code 33: the advanced tools.
void ToolRequest(int32_t code2) {
  if (code2 == 3) {
    TDrel_Form& form = ChoiceFrame("get003", 280, 85, 368, 411, "请选择工具组");
    // Only the row index reaches the two callbacks, so the order of kToolGroups is part of their
    // meaning: moving a name changes what its row asks for.
    for (const char* line : kToolGroups) form.AddLine(line);
    // The callbacks run after this function has returned, so they capture the window's address and
    // not the local reference.
    TDrel_Form* window = &form;
    form.SetOnHover([window](int32_t index) { ListsModule::Get().HoverToolGroup(*window, index); });
    form.SetOnSelect([window](int32_t row) { ListsModule::Get().AnswerToolGroup(*window, row); });
    ShowChoice(form, TDrel_Form::kChoiceList, 0, 0);
    return;
  }
  // 0 marks a second number without a tool group of its own.
  uint8_t selector = 0;
  switch (code2) {
    case 1: selector = 1; break;
    case 2: selector = 2; break;
    case 4: selector = 30; break;
    case 5: selector = 31; break;
    case 6: selector = 32; break;
    default: break;
  }
  if (!qm_MsgSender) return;
  // Second numbers outside 1..6 end here: 7 leaves the selector at 0 and sends couple request 18
  // with an empty text, while 4 sends the exchange with selector 30.
  if (selector == 0) return SendCoupleRequest(*qm_MsgSender, 18, "");
  SendToolGroupExchange(*qm_MsgSender, selector);
}

// Code 36: the portable logistics.
void PortableLogistics(int32_t code2) {
  Tqm_MsgSender* s = qm_MsgSender;
  if (!s) return;
  switch (code2) {
    case 1:
      SendExpressStore(*s);
      break;
    case 2: case 3: case 6:
      SendExpressAuthList(*s);
      // The three numbers send the same list request; what tells them apart is kept on this side:
      // 2 becomes 1, 3 becomes 2 and 6 becomes 3.
      SkillsModule::Get().SetExpressAuthorisation(code2 == 2 ? 1 : code2 == 3 ? 2 : 3);
      break;
    case 4:
      SendExpressCollect(*s);
      break;
    case 5:
      SendExpressQueryItems(*s);
      break;
    default:
      break;
  }
}

// Code 44: the sea headquarters war.
void SeaHeadquartersWar(int32_t code2) {
  if (code2 == 1) {
    // An unset hook counts as not holding the headquarters and shows the refusal.
    if (NpcServiceHooks.HoldsSeaHeadquarters && NpcServiceHooks.HoldsSeaHeadquarters()) {
      if (qm_MsgSender) SendHqWarJoin(*qm_MsgSender, 0x46, "");
    } else {
      Line("你不是海上总坛组织人员");
    }
    return;
  }
  if (code2 != 2) return;
  // The flag must be nonzero to go on; zero or a missing command form gives the line that the war
  // has not begun. This comes before the membership test, so a player without an organisation sees
  // that line first.
  if (!qm_CommandForm || !qm_CommandForm->HqWarBlocked) return Line("总坛攻防战尚未开始");
  if (OwnOrg() == 0) return Line("没有组织无法进入海上攻防战");
  TDrel_Form& form = ChoiceFrame("cwugon2", 280, 140, 295, 326, "总坛攻防战时间已到，欲加入何方？");
  for (const char* line : {"1.加入攻方", "2.加入守方", "3.取消"}) form.AddLine(line);
  TDrel_Form* window = &form;
  // The menu passes on the row index, so the order of the three lines has to agree with what
  // AnswerHeadquartersWarMenu expects.
  form.SetOnSelect([window](int32_t row) { ListsModule::Get().AnswerHeadquartersWarMenu(*window, row); });
  ShowChoice(form, TDrel_Form::kChoiceList, 0, 0);
}

// Code 50: the slot machines.
void SlotMachine(int32_t code2) {
  if (code2 == 1) {
    // The ticket is only looked for here, not removed. The other way in, with second number 2,
    // needs no ticket but a counter and money.
    if (!Carries(58988)) return Line("身上无拉霸卷");
    OpenSlotMachine(8);
  } else if (code2 == 2) {
    // Both limits are inclusive: a counter of 1200 and exactly 88888 money open the machine.
    // Nothing is deducted here.
    if (OnlineCounter() < 1200) return Line("上线时数不足");
    if (Money() < 88888) return Line("金钱不足");
    OpenSlotMachine(9);
  }
}

// Code 52: the treasure box.
void TreasureBox(int32_t code2) {
  // Tested before the range, so a player without the box gets this line even for a second number
  // that offers nothing.
  if (!Carries(33250)) return Line("身上无聚宝盒");
  if (code2 < 1 || code2 > 3) return;
  static constexpr std::array<uint32_t, 3> kPrices = {200000, 400000, 800000};
  // The range test above keeps the index within 0..2. With second number 2 the price is 400000:
  // 399999 is refused, 400000 sends 0xC1 0x02. The money is compared here, not taken.
  if (Money() < kPrices[static_cast<size_t>(code2 - 1)]) return Line("金钱不足");
  if (qm_MsgSender) SendNpcRequest31(*qm_MsgSender, 0xC1, static_cast<uint8_t>(code2));
}

// The services of the table; true when the action waits.
// The trap over a raising NPC of kinds 41234..41243 (one at a time): the
// NPC hides while it plays.
void StartTrap(int32_t code2, TObject* source) {
  auto* npc = dynamic_cast<Tqm_NPC*>(source);
  // The cast gives null for an event object or a null source. While one trap picture runs, a
  // further trap is ignored and its NPC stays visible.
  if (!npc || SkillsModule::Get().IsTrapPictureRunning() || npc->Number < 41234 || npc->Number > 41243) return;
  // The picture number is the second number less 2, so 2 plays picture 0 and 3 plays picture 1, at
  // the NPC's own place and map.
  SkillsModule::Get().StartTrapPicture(static_cast<uint8_t>(code2 - 2), npc->X, npc->Y, npc->MapId);
  npc->SetShownFlag(0);
}

// True comes from code 12 alone. False is the normal result, also for codes without a case, and
// does not mean that the service failed.
bool Service2(int32_t code, int32_t code2, TObject* source) {
  Tqm_MsgSender* s = qm_MsgSender;
  switch (code) {
    case 1:
      PetsModule::Get().OpenMercenaryHireList();
      return false;
    case 2:
      if (s) SendOrgHqRequest(*s, 1, static_cast<uint8_t>(code2), 0);
      return false;
    case 3:
      HeadquartersBid(code2);
      return false;
    case 4:
      OrganisationQuery(code2, source);
      return false;
    case 5: case 6:
      // The station code; codes outside 1..19 open nothing.
      if (code2 < 1 || code2 > 19) return false;
      if (code == 5) SeaModule::Get().OpenCartTicket(static_cast<uint8_t>(code2));
      else SeaModule::Get().OpenCartSchedule(static_cast<uint8_t>(code2));
      return false;
    case 9:
      OpenSchoolRanking(static_cast<uint16_t>(code2));
      return false;
    case 38:
      // Other second numbers open nothing and show no line.
      if (code2 == 1 || code2 == 2) CompetitionsModule::Get().OpenEminentFightChoice(static_cast<uint8_t>(code2));
      return false;
    case 10:
      // Four bytes, the number and three zeros: 5 gives 05 00 00 00. The zeros are built by count
      // because a literal of zero characters would convert to an empty string.
      if (s) SendContestRequest(*s, 8, ByteText(static_cast<uint8_t>(code2)) + std::string(3, '\0'));
      return false;
    case 12:
      TimedWork(code2);
      return true;
    case 32:
      // The midwife's menu.
      ListsModule::Get().ShowOwnMenu(110);
      return false;
    case 33:
      ToolRequest(code2);
      return false;
    case 36:
      PortableLogistics(code2);
      return false;
    case 37:
      // The four tests exclude one another, so at most one runs. Numbers 1 and 4 send a request
      // with third byte 0x01 or 0x06, while 2 and 3 open windows and need no sender.
      if (code2 == 1 && s) SendNpcRequest31(*s, 0x1C, 0x01);
      if (code2 == 4 && s) SendNpcRequest31(*s, 0x1C, 0x06);
      if (code2 == 2) CompetitionsModule::Get().OpenFamousPrizeShop();
      if (code2 == 3) CompetitionsModule::Get().OpenFamousHire();
      return false;
    case 39:
      if (code2 == 2) SecondTableTimedBattle();
      return false;
    case 44:
      SeaHeadquartersWar(code2);
      return false;
    case 45:
      // The range is tested before the number is cut to a byte, so 257 is dropped and not sent as
      // 1.
      if (code2 >= 1 && code2 <= 3 && s) SendSeaHqRequest(*s, 8, ByteText(static_cast<uint8_t>(code2)));
      return false;
    case 46:
      if (qm_MapCtrl) SkillsModule::Get().StartArrowPicture(qm_MapCtrl->OriginX, qm_MapCtrl->OriginY);
      return false;
    case 47:
      StartTrap(code2, source);
      return false;
    case 48:
      if (code2 >= 1 && code2 <= 7 && s) SendLogisticsService(*s, ByteText(static_cast<uint8_t>(code2)));
      return false;
    case 49:
      // Needs the role as well as the sender, since the character id goes into the request.
      if (code2 == 1 && s && qm_Role1) SendNpcRequestWithCharacter(*s, qm_Role1->FCharacterId, 600, 1);
      return false;
    case 50:
      SlotMachine(code2);
      return false;
    case 51:
      if (code2 == 1) LotteryModule::Get().OpenZodiacSignWindow();
      if (code2 == 2 && s) SendNpcRequest31(*s, 0xC0, 0x02);
      return false;
    case 52:
      TreasureBox(code2);
      return false;
    default:
      return false;
  }
}

}  // namespace

}  // namespace npcsvc

// Applies the gates of this table, then passes on whether the action has to wait. A refusal
// returns false without a line, just like a service that has finished.
bool RunNpcService2(const TMib_Effect& effect, TObject* source) {
  using namespace npcsvc;
  const int32_t code = effect.Code;
  const Tqm_Man* own = Own();
  // Own ids 71..400 may use these four codes only: with id 100, code 12 runs and code 33 is
  // refused.
  if (own && own->Id >= 71 && own->Id <= 400 && code != 2 && code != 4 && code != 6 && code != 12) return false;
  // A separate gate after the id test: a merchant whose id lies in 71..400 passes the first with
  // code 4 and is stopped here.
  if (Merchant() && (code == 4 || code == 39)) return false;
  if (code < 0 || code > 52) return false;
  return Service2(code, effect.Code2, source);
}
