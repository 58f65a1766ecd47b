// The services the client checks against the player's money, experience,
// items, equipment or status before it sends a request or opens a choice.
#include <algorithm>
#include <array>
#include <optional>

#include "base/qm_frameclock.h"
#include "features/items/items_module.h"
#include "features/lists/lists_module.h"
#include "features/lottery/lottery_module.h"
#include "features/minigames/minigames_module.h"
#include "features/npcservices/npc_service.h"
#include "features/npcservices/npc_service_parts.h"
#include "features/npctalk/npctalk_module.h"
#include "features/org/org_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/game.h"
#include "protocol/requests/home.h"
#include "protocol/requests/npcservice.h"
#include "protocol/requests/trade.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "world/qm_man.h"
#include "world/qm_role.h"
#include "world/role_arts.h"

namespace npcsvc {

namespace {

// The fee of recording a martial art, by the role's martial records: none
// pays the first entry, otherwise every ten records one entry less (the
// last entry for the counts past the table).
uint32_t RecordFee(const Tqm_Role& role) {
  // With no records the index is 0 and the fee 50000; 1 to 9 records give index 1 and 40000, and
  // 25 records give 25 / 10 + 1 = 3, so 25000. From 100 records on the index stays at 11, which is
  // 5000.
  static constexpr std::array<uint32_t, 12> kFees = {50000, 40000, 30000, 25000, 20000, 15000,
                                                     10000, 9000,  8000,  7000,  6000,  5000};
  const size_t count = role.FSkillCount;
  const size_t index = count == 0 ? 0 : std::min<size_t>(count / 10 + 1, kFees.size() - 1);
  return kFees[index];
}

// Hands the test result back so that callers can chain checks with ||. The first failing check
// prints its line and ends the chain, so the player sees one reason, and the order of the checks
// decides which one.
bool Refuse(bool failed, const char* line) {
  if (failed) Line(line);
  return failed;
}

// Points into the role's own equipment, slot 5, and is null only without a role. PricedService
// tests the role first, which is why the service cases below use the pointer without another test.
const RoleEquipRec* Weapon() { return qm_Role1 ? &qm_Role1->Equip[5] : nullptr; }

// True for item ids 15901 to 15906, both ends included; without a role it is false.
bool AttributeWeapon() {
  const RoleEquipRec* w = Weapon();
  return w && w->ItemId >= 15901 && w->ItemId <= 15906;
}

// An unset hook gives 0, the same value as a free entry, so callers need no separate test.
uint16_t RaisedWeaponSerial(int32_t entry) {
  return NpcServiceHooks.RaisedWeaponSerial ? NpcServiceHooks.RaisedWeaponSerial(entry) : 0;
}

// Codes 143 and 144: the raised-weapon entry of the equipped weapon gets
// its step (nothing when no entry holds its serial).
void RaiseWeaponStep(uint8_t subCode) {
  // Codes 143 and 144 come here only after AttributeWeapon() has passed, so the pointer is valid
  // and the serial belongs to an attribute weapon.
  const uint16_t serial = Weapon()->Word;
  for (int32_t entry = 1; entry <= 4; ++entry) {
    if (RaisedWeaponSerial(entry) != serial) continue;
    if (qm_MsgSender) SendNpcRequest31Serial(*qm_MsgSender, subCode, serial);
    return;
  }
}

// An unset hook counts as owning no shark.
bool SharkOwned() { return NpcServiceHooks.SharkOwned && NpcServiceHooks.SharkOwned(); }


// The choice windows of codes 132, 208, 214, 215, 216 and 227.

std::string ItemNameOf(uint16_t id) {
  // Index 0 marks an id without a record and gives an empty name, so the record table is read only
  // for known items.
  const uint16_t index = gamedata::ItemIdIndex[id];
  return index ? gamedata::ItemRecords[index].Name() : std::string();
}

// The five inner pills the item table knows, in id order.
// The inner pills' two lists share their window: the title in 0x0841, 16
// pixels below the top.
TDrel_Form& PillFrame(const char* title) {
  TDrel_Form& form = ChoiceFrame("add005", 280, 120, 238, 210, title);
  form.SetTitleColor(0x0841);
  form.SetTitleTop(16);
  return form;
}

void PillChoice(const char* title) {
  TDrel_Form& form = PillFrame(title);
  // Ids without a record are skipped and the rows close up: if 37310 were unknown, 37311 would
  // become the second line. A row number is therefore no fixed offset from 37309.
  for (uint16_t id = 37309; id <= 37313; ++id)
    if (gamedata::ItemIdIndex[id] != 0) form.AddLine(ItemNameOf(id));
  ShowChoice(form, TDrel_Form::kTextPage, 30, 50);
}

void SlotMachineWithTicket(int32_t code) {
  struct Ticket {
    int32_t Code;
    uint16_t Item;
    uint8_t Mode;
    const char* Line;
  };
  static constexpr std::array<Ticket, 5> kTickets = {{
      {101, 58216, 1, "身上无拉霸卷"},
      {104, 58240, 2, "身上无拉霸卷"},
      {155, 63055, 3, "身上无游乐卷"},
      {211, 37287, 6, "身上无拉霸卷"},
      {213, 37293, 7, "身上无天神币"},
  }};
  // Code 155, for example, needs item 63055 and opens mode 3. The codes in the table are distinct,
  // so one call opens at most one machine. The ticket is only looked for here, not taken from the
  // bags.
  for (const Ticket& t : kTickets) {
    if (t.Code != code) continue;
    if (!Carries(t.Item)) return Line(t.Line);
    OpenSlotMachine(t.Mode);
  }
}

// True means that the code belongs to this switch, even when a check refused it or nothing was
// sent; false comes only from the default branch and lets PricedService try ChoiceWindows. The
// role is dereferenced at once, so the caller must have tested it.
bool ChecksAndRequests(int32_t code) {
  Tqm_MsgSender* s = qm_MsgSender;
  Tqm_Role& r = *qm_Role1;
  switch (code) {
    case 57: {
      if (Refuse(!Carries(40787), "身上无武功手札")) return true;
      const uint32_t fee = RecordFee(r);
      if (Money() < fee) return Line("钱不够，纪录费用：" + std::to_string(fee)), true;
      // The answer comes later, so the callback tests the sender again instead of keeping the
      // pointer read above. The fee appears only in the question and is not part of the request.
      AskOkCancel(0, "记录武功要花银两" + std::to_string(fee) + "，要记录吗？", [](uint8_t answer, int32_t) {
        if (answer == 1 && qm_MsgSender) SendGameAction(*qm_MsgSender, 5, {});
      });
      return true;
    }
    case 58: {
      if (InGroup()) return true;
      uint16_t map = 0, x = 0, y = 0;
      uint8_t dir = 0;
      // The exit is fetched before anything is changed: when the hook is unset or the map is no
      // home, the role keeps standing and no scene change is marked.
      if (!NpcServiceHooks.HomeExit || !NpcServiceHooks.HomeExit(map, x, y, dir)) return true;
      if (SceneHooks.SendOption5) SceneHooks.SendOption5(2);
      // The change is marked as pending with its start time, and the own character is stopped,
      // before the request for the new scene goes out.
      if (qm_SceneCtrl) {
        qm_SceneCtrl->ChangePending = 1;
        qm_SceneCtrl->ChangeTime = qm_NowTime;
      }
      if (Tqm_Man* own = Own()) own->StopHere();
      if (SceneHooks.SendGroupSceneChange) SceneHooks.SendGroupSceneChange(map, x, y, dir);
      return true;
    }
    case 112:
      if (Refuse(InGroup(), "组队状况下,不能使用此指令") || Refuse(Money() < 1000, "金钱不足")) return true;
      if (s) SendNpcRequest31(*s, 0x08);
      return true;
    case 114:
      if (Refuse(!Merchant(), "不是商人 无法购买枭") || Refuse(Carries(58384), "已经有一支枭了") ||
          Refuse(r.FLevel < 76, "等级过低 无法购买枭") || Refuse(r.GetItemTotalBags1To4() >= 300, "空间或负重不足"))
        return true;
      if (s) SendHomeServiceRequest(*s, 0x32, {});
      return true;
    case 118: {
      const uint16_t t = EquippedArt(r, 6);  // the internal force in use
      // These internal forces block the service while in use. The flag is worked out first but
      // tested last, so its line shows only when all other conditions hold.
      const bool tickedBlocks = t == 2202 || t == 2203 || t == 3004 || t == 3843 || (t >= 4023 && t <= 4032);
      if (Refuse(r.MeridianMark != 0, "你已经是舒精活脉状态 还来找我做什么") ||
          Refuse(r.FCombatExp < 20000000, "实战经验不足 无法舒精活脉") ||
          Refuse(r.FFame < 500, "名声不足 无法舒精活脉") || Refuse(r.FWorldExp < 500, "江湖历练不足 无法舒精活脉") ||
          Refuse(r.FBasicArts[0] < 120, "基本内功等级不足 无法舒精活脉") ||
          Refuse(r.FBasicArts[1] < 120, "基本身法等级不足 无法舒精活脉") ||
          Refuse(r.FBasicArts[2] < 120 || r.FBasicArts[3] < 120, "基本内功等级不足 无法舒精活脉") ||
          Refuse(tickedBlocks, "勾选影响精气神的内功,无法舒精活脉"))
        return true;
      if (s) SendMeridianRelax(*s);
      return true;
    }
    case 130:
      // The limit is 250 points with the third transform mark and 210 without it. Reaching the
      // limit already refuses: 210 used points fail without the mark, 209 pass.
      if (Refuse(r.SumFlagBytes() >= (r.ThirdTransformMark ? 250 : 210), "无剩余绝技点数")) return true;
      SkillsModule::Get().OpenExchangePoint();
      return true;
    case 133:
      // Every answer is passed on, not only the consent; the command form is looked up when the
      // answer comes, as it may be absent by then.
      AskOkCancel(0, "要买爆炸船吗?(一艘2万)", [](uint8_t answer, int32_t) {
        if (qm_CommandForm) qm_CommandForm->AnswerBuyBlastBoat(answer);
      });
      return true;
    case 136:
      if (s) SendNpcRequest31(*s, 0x58);
      return true;
    case 142:
      // Only entries 1 and 2 count for the limit, and one free entry of the two is enough. All
      // three materials must be there in their amounts; any shortage gives the same line.
      if (Refuse(OnlineCounter() < 1200, "上线时数不足") || Refuse(Merchant(), "商人不能拥有此武器") ||
          Refuse(RaisedWeaponSerial(1) != 0 && RaisedWeaponSerial(2) != 0, "养成武器数量上限已满") ||
          Refuse(!Carries(44025, 2) || !Carries(44015, 3) || !Carries(44170, 5), "所需原料不足"))
        return true;
      ListsModule::Get().ShowChoiceList(0, 5, "");
      return true;
    case 143:
      if (Refuse(!AttributeWeapon(), "请先装备属性武器") || Refuse(Money() < 300000, "金钱不足") ||
          Refuse(!Carries(44015), "所需原料不足"))
        return true;
      RaiseWeaponStep(0x39);
      return true;
    case 144: {
      // A value is weak below a third of its maximum. Multiplying avoids the rounding of a
      // division: with a maximum of 1000, 333 gives 999 and is weak, 334 gives 1002 and passes.
      // The 64-bit cast keeps the product from overflowing. The last test also catches an FQi of 0
      // when its maximum is 0.
      const bool weak = static_cast<int64_t>(r.FEssence) * 3 < r.FMaxEssence ||
                        static_cast<int64_t>(r.FQi) * 3 < r.FMaxQi ||
                        static_cast<int64_t>(r.FSpirit) * 3 < r.FMaxSpirit || r.FQi < 1;
      // The weapon test must stay ahead of RaiseWeaponStep, which reads the weapon without testing
      // it.
      if (Refuse(!AttributeWeapon(), "请先装备属性武器") || Refuse(Money() < 500000, "金钱不足") ||
          Refuse(weak, "精气神不足"))
        return true;
      RaiseWeaponStep(0x3A);
      return true;
    }
    case 145:
      if (s) SendHomeServiceRequest(*s, 0x56, {});
      return true;
    case 146:
      if (Refuse(Money() < 10000, "金钱不足！") || Refuse(SharkOwned(), "你已经有鲨鱼了！")) return true;
      if (s) SendMountRequest(*s, "\x08");
      return true;
    case 147:
      if (Refuse(!SharkOwned(), "你没有鲨鱼了！")) return true;
      MiniGamesModule::Get().OpenSharkCare();
      return true;
    case 148: {
      // An unset hook reads as hunger 0 and so refuses; 10 is still too low and 11 passes.
      // Ownership is tested first, so a player without a shark is not told about its hunger.
      const uint8_t hunger = NpcServiceHooks.SharkHunger ? NpcServiceHooks.SharkHunger() : 0;
      if (Refuse(!SharkOwned(), "你没有鲨鱼了！") || Refuse(hunger < 11, "饱食度不足，无法参与比赛..."))
        return true;
      if (s) SendMountRequest(*s, "\x13");
      // Opened empty: the server's table list fills it.
      MiniGamesModule::Get().OpenSharkRaceLobby();
      return true;
    }
    case 176:
      if (Refuse(InGroup(), "不可组队") || Refuse(r.FCombatExp < 4999999, "实战不足500万") ||
          Refuse(r.FFame < 49999, "名声不足5万") || Refuse(r.FWorldExp < 49999, "江湖历练不足5万") ||
          Refuse(Money() < 249999, "玄穹币不足25万") || Refuse(OnlineCounter() < 1200, "上线时间不足25小时"))
        return true;
      if (s) SendNpcRequest31(*s, 0x5F);
      return true;
    case 183: {
      const RoleEquipRec* w = Weapon();
      // An unset hook ends the loop before its first pass, which leads to the same line as finding
      // no entry.
      for (int32_t entry = 1; entry <= 20 && NpcServiceHooks.AncientWeapon; ++entry) {
        const auto [serial, id] = NpcServiceHooks.AncientWeapon(entry);
        // A free entry (id 0) holds no weapon, not even an empty hand.
        if (id == 0 || id != w->ItemId || serial != w->Word) continue;
        if (s) SendNpcRequest31Serial(*s, 0x75, serial);
        return true;
      }
      Line("请先装备上古武器");
      return true;
    }
    case 196:
      if (Refuse(Money() < 60000, "钱不够")) return true;
      OpenSlotMachine(4);
      return true;
    case 197:
      if (Refuse(InGroup(), "请解散队伍") || Refuse(Money() < 6666, "钱不够")) return true;
      if (s) SendNpcRequest31(*s, 0x89);
      return true;
    case 201:
      // The three conditions share one line, so the player is not told which of them failed.
      if (Refuse(!Carries(44091, 10) || !Carries(37185, 3) || Money() < 3600000, "条件不足")) return true;
      ListsModule::Get().ShowChoiceList(0, 34, "");
      return true;
    case 202: {
      // One held deity in either entry is enough; an unset hook counts as none.
      const bool held = NpcServiceHooks.GuardianDeityHeld &&
                        (NpcServiceHooks.GuardianDeityHeld(1) || NpcServiceHooks.GuardianDeityHeld(2));
      if (Refuse(!held, "没有寄祀的守护神")) return true;
      ListsModule::Get().ShowChoiceList(0, 35, "");
      return true;
    }
    case 203:
      if (Refuse(r.FPrestige < 2, "声望值太低..")) return true;
      if (s) SendNpcRequest31(*s, 0x96);
      return true;
    case 207:
      // The flag is cleared before the request goes out and the machine opens, so neither step
      // starts with the value of an earlier game.
      r.SlotMachineFlag = 0;
      if (s) SendNpcRequest31(*s, 0xA9);
      OpenSlotMachine(5);
      return true;
    case 219:
      // Nothing is sent yet: the request waits for the click on a character. The scene controller
      // is looked up at the click, since the handler may run long after this call.
      if (Refuse(OnlineCounter() < 1200, "上线时数不足") || Refuse(Money() < 9999, "钱不够")) return true;
      if (qm_Cursor) {
        qm_Cursor->ChangeCursor(6);
        // The scene sends the clicked character while the map still holds it.
        qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
          if (qm_SceneCtrl) qm_SceneCtrl->SendHoveredManId();
        });
      }
      return true;
    case 222:
      // A marker other than 0 skips all four checks, the one for money included, because && then
      // never reaches them. With marker 0 the first failing check ends the service.
      if (Marker(64637) == 0 &&
          (Refuse(InGroup(), "不可组队") || Refuse(GetOwnCombatExp() < 5000000, "实战不足500万") ||
           Refuse(Money() < 50000, "钱不够") || Refuse(OnlineCounter() < 1200, "上线时间不足25小时")))
        return true;
      if (s) SendNpcRequest31(*s, 0xB6, 0x01);
      return true;
    case 224:
      if (Refuse(Money() < 500000, "钱不够") || Refuse(!Carries(44015, 3), "条件不足")) return true;
      // The NPC's repair: the role's pieces to choose from.
      ItemsModule::Get().ShowEquipmentChoice(NpcTalkModule::Get().TextWindow(), 1);
      return true;
    case 232:
      if (Refuse(r.FCombatExp < 50000000, "实战经验不足") || Refuse(r.GetOwnOrgId() == 0, "没有组织不能使用"))
        return true;
      if (s) SendNpcRequest31(*s, 0xC8);
      return true;
    case 101: case 104: case 155: case 211: case 213:
      SlotMachineWithTicket(code);
      return true;
    default:
      return false;
  }
}

// Keeps the same meaning of the result as ChecksAndRequests. The cases take the shared window
// through ChoiceFrame, add the lines and then call ShowChoice.
bool ChoiceWindows(int32_t code) {
  switch (code) {
    case 132: {
      // The war block is tested before the membership, and an unset membership hook refuses as
      // well.
      if (Refuse(qm_CommandForm && qm_CommandForm->HqWarBlocked,
                 "你码帮帮忙!外面打得火热,您跑来里面乘凉...") ||
          Refuse(!NpcServiceHooks.HoldsSeaHeadquarters || !NpcServiceHooks.HoldsSeaHeadquarters(),
                 "你不是海上总坛组织人员"))
        return true;
      TDrel_Form& form = ChoiceFrame("cwugon2", 280, 140, 295, 326, "海上总坛");
      for (const char* line : {"1.布置海上总坛", "2.蛟龙特殊合成", "3.圣兽喂养", "4.设定收购金额"}) form.AddLine(line);
      // The handler copies this pointer, not the local reference. The window belongs to the talk
      // module and outlives this call, so the pointer still holds when a row is chosen.
      TDrel_Form* window = &form;
      form.SetOnSelect([window](int32_t row) { SeaHeadquartersMenuAnswer(*window, row); });
      // The two zeros leave row height and text top as they are, see ShowChoice.
      ShowChoice(form, TDrel_Form::kChoiceList, 0, 0);
      return true;
    }
    case 160: {
      // One flag of the four that reads 1 ends the service without a line; unset flags read as
      // clear.
      for (int32_t i = 0; i < 4; ++i)
        if (NpcServiceHooks.MainFlag && NpcServiceHooks.MainFlag(i) == 1) return true;
      if (OnlineRuleRefuses()) return true;
      LotteryModule::Get().OpenSlotPrizeChoice();
      return true;
    }
    case 208: {
      TDrel_Form& form = ChoiceFrame("add005", 280, 120, 238, 210, "您要使用下列哪一项功能");
      form.SetTitleColor(0x0575);
      for (const char* line : {"观赏告白功能", "我要刊登告白", "我要帮人加油", "我要删除告白"}) form.AddLine(line);
      OrgModule::Get().AttachConfessionMenu(form);
      ShowChoice(form, TDrel_Form::kTextPage, 30, 70);
      // The old lists show nothing until the new ones come.
      OrgModule::Get().ForgetConfessionCounts();
      if (qm_MsgSender) {
        SendConfessionRequest(*qm_MsgSender, 1);
        SendConfessionRequest(*qm_MsgSender, 3);
      }
      return true;
    }
    case 214: {
      TDrel_Form& form = ChoiceFrame("add004", 302, 228, 196, 144, "");
      form.AddLine("制作天勤武器");
      form.AddLine("强化天勤武器");
      TDrel_Form* window = &form;
      form.SetOnSelect([window](int32_t row) { WeaponWorkMenuChosen(*window, row); });
      ShowChoice(form, TDrel_Form::kTextPage, 30, 50);
      return true;
    }
    case 215: {
      PillChoice("选择五行内丹");
      // PillChoice keeps its form to itself, so the handler is added through the module once the
      // window is up. The captured reference names the window itself, not the step's parameter,
      // and stays good after the step returns.
      NpcTalkModule::Get().ForChoiceWindow([](TDrel_Form& window) {
        window.SetOnSelect([&window](int32_t row) { InnerPillChosen(window, row); });
      });
      return true;
    }
    case 216: {
      const Tqm_Man* own = Own();
      bool active = false;
      // Force records 2 to 6 (the marks of slots 2..6, at 1..5) hold the list back.
      for (size_t i = 1; own && i <= 5; ++i) active = active || own->PillMarks[i] != 0;
      if (Refuse(active, "请先卸劲")) return true;
      TDrel_Form& form = PillFrame("选择要转换的五行内丹");
      FillInnerPillConvertList(form);
      ShowChoice(form, TDrel_Form::kTextPage, 30, 50);
      return true;
    }
    case 227: {
      TDrel_Form& form = ChoiceFrame("cwugon2", 280, 140, 295, 326, "请点选要查询的物品效用");
      form.SetTitleColor(0x0841);
      form.SetTitleTop(42);
      form.AddLine("根骨令牌");
      form.AddLine("胆识令牌");
      TDrel_Form* window = &form;
      form.SetOnSelect([window](int32_t row) { TokenQueryChosen(*window, row); });
      ShowChoice(form, TDrel_Form::kChoiceList, 0, 0);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// A machine that is already open keeps its mode; a second call neither restarts nor switches it.
void OpenSlotMachine(uint8_t mode) {
  if (LotteryModule::Get().IsSlotMachineOpen()) return;
  LotteryModule::Get().OpenSlotMachine(mode);
}

// Takes over the one shared window, so whatever choice it showed is closed before the new size,
// picture and title go in. The caller then adds lines and handlers and ends with ShowChoice.
TDrel_Form& ChoiceFrame(const char* picture, int32_t left, int32_t top, int32_t width, int32_t height,
                        const std::string& title) {
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(left, top, width, height);
  form.SetBackPicture(picture);
  form.SetTitle(title);
  return form;
}

// A 0 for row height or text top means leave it alone, not set it to zero.
void ShowChoice(TDrel_Form& form, uint8_t mode, int32_t rowHeight, int32_t textTop) {
  form.ShowMode(mode);
  if (rowHeight) form.SetRowHeight(rowHeight);
  if (textTop) form.SetTextTop(textTop);
}

// True means the code was handled, a refusal included; false means an unknown code or no role yet.
// The choice windows are tried only for codes the first switch does not know, so a code found in
// both would never reach the second.
bool PricedService(int32_t code) {
  if (!qm_Role1) return false;
  return ChecksAndRequests(code) || ChoiceWindows(code);
}

}  // namespace npcsvc

// Until this has run, both tables read as empty through their unset hooks: codes 143 and 144 send
// nothing, and 183 asks for the weapon.
void WireNpcServiceWeaponTables() {
  NpcServiceHooks.RaisedWeaponSerial = [](int32_t entry) -> uint16_t {
    // The range is tested before the cast, because a negative entry such as -1 would turn into a
    // huge index.
    return entry >= 1 && entry <= 4 ? ListsModule::Get().CultivatedWeapon(static_cast<size_t>(entry)).Word
                                    : uint16_t{0};
  };
  NpcServiceHooks.AncientWeapon = [](int32_t entry) -> std::pair<uint16_t, uint16_t> {
    if (entry < 1 || entry > 40) return {0, 0};
    // An entry without a record gives the same pair of zeros as one out of range, which code 183
    // skips as free.
    const std::optional<WeaponRecord> r = ItemsModule::Get().AttributeWeapon(entry);
    return r ? std::pair{r->Word, r->ItemId} : std::pair<uint16_t, uint16_t>{0, 0};
  };
}
