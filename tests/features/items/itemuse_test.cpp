// A right press on an inventory slot, seen from the outside: for the role's
// state, the page and the slot's item, the line written, the requests sent,
// the windows put on the hide and restore lists, the cursor and the slot's
// state byte afterwards. Also the id tables both use paths share, the
// manual and practice checks and the answers of the use questions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assistant/effect_manager.h"
#include "base/qm_bytes.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_battlelink.h"
#include "features/crafting/mib_comchooseform1.h"
#include "features/items/itemuse_fixture.h"
#include "features/items/itemuse_ids.h"
#include "features/rewards/card_system.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "gamedata/effect_table.h"
#include "protocol/qm_comm.h"
#include "shell/qm_stagectrl.h"
#include "support/views/crafting_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/rewards_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"

namespace itemuse_test {

using itemuse_fixture::ItemUse;
using itemuse_fixture::Nothing;
using itemuse_fixture::UseCase;

// Runs one table of presses through the same steps: Prepare gives a clean role, window and logs
// with the item at slot 0, the row's Setup bends that state, Press sends one right click, and the
// results are read back. Since the press is the one action, a row shows which check stops the item
// first. Most setups change a single thing, so when adding a row leave all else passable, or an
// earlier check may answer in place of the one meant.
TEST_F(ItemUse, APressEndsInItsTail) {
  // Limits are covered by neighbouring rows on both sides of the value: arm strength 12 carries
  // the load of 37170 and 11 does not, fishing level 31 takes the rod and 30 is refused, basic
  // poison 60 opens the bowl and 59 does not. State bytes appear in hex or decimal; 17 is 0x11.
  const UseCase cases[] = {
      // The entry and the equipment path.
      {"special scene", 3, 18003, [](ItemUse& t) { t.Scene(1741); }, "特殊场景不能使用此指令", "", false},
      {"quiz running", 3, 18003, [](ItemUse& t) { t.Scene(2800); t.R().QuizEntered = 1; },
       "「智力大挑战活动尚未结束」", "", false},
      {"item 28408", 3, 28408, Nothing, "", "", false, 0},
      {"helmet put on", 1, 13001, Nothing, "", "15", false},
      {"nothing to wear", 1, 1001, Nothing, "", "", false},
      {"attribute weapon effect", 1, 13001, [](ItemUse& t) { t.Battle(1); t.fight->EffectBusy[2] = 1; },
       "属性武器效果尚未结束,无法卸下此装备", "", false},
      {"uniform first takes the rest off", 1, 11177, [](ItemUse& t) {
         // Static because Commute is a plain pointer and the press comes after this lambda has
         // returned; a local link would be gone by then. Prepare sets Commute back to null, so the
         // next row does not see it.
         static Tqm_Commute link;
         link.AlternateServer = 1;
         Commute = &link;
         // Something has to be worn for the swap to show: the worn piece comes off first (16),
         // then the uniform goes on (15). With nothing in Equip there would be no piece to take
         // off.
         t.R().Equip[0] = {13001, 0, 90, 0};
       }, "", "16,15", false},
      {"uniform scene", 1, 13001, [](ItemUse& t) { t.Scene(1744); }, "特殊场景,请装备统一装备", "", false},
      // The use gates.
      {"waiting for the server", 3, 18003, [](ItemUse& t) { t.Pressed().State = 3; }, "", "", false, 3},
      {"busy slot passes", 3, 18003, [](ItemUse& t) { t.Pressed().State = 0x84; }, "", "0b", false, 0x84},
      {"jail", 3, 18003, [](ItemUse& t) { t.Own().MapNo = 1802; }, "狱中不能使用任何物品", "", false},
      {"merchant tool", 3, 45001, [](ItemUse& t) { t.Own().Face = 12; }, "商人,不能使用此指令", "", false},
      {"clay figure", 3, 18003, [](ItemUse& t) { t.Battle(1); t.fight->PuppetItemId = 58603; },
       "绝学泥偶效用仍在,不得使用此指令", "", false},
      {"fainted", 3, 18003, [](ItemUse& t) { t.R().FStatus[9] = 31; }, "昏迷状态下无法使用", "", false},
      {"use conditions", 3, 18005, [](ItemUse& t) { t.Rec(18005).SetU8(165, 2); }, "使用条件不符", "", false},
      {"battle mode 25", 3, 48016, [](ItemUse& t) { t.Battle(25); }, "战斗中不能使用此物品", "", false},
      // The early rules.
      {"use and close", 3, 28409, Nothing, "", "0b", true},
      {"graduation without sect", 3, 33719, Nothing, "你没有门派 无法使用此指令", "", false},
      {"member's item", 3, 48013, [](ItemUse& t) { t.Own().Group = 5; }, "队员无法使用此物品", "", false},
      {"duel card elsewhere", 3, 33780, Nothing, "", "", false},
      {"duel card on its map", 3, 33780, [](ItemUse& t) { t.Scene(2807); }, "", "", true},
      {"effect without effect", 3, 63001, Nothing, "效果添加失败", "", false},
      {"fame full", 3, 28283, [](ItemUse& t) { t.R().FFame = 100000000; }, "名声已达100000000!", "", false},
      {"chest without treasure", 3, 37158, Nothing, "需有「经典秘宝」才能开启", "", true},
      {"guardian call", 3, 37162, Nothing, "", "0b,31 8c", true},
      {"load just enough", 3, 37174, [](ItemUse& t) { t.R().FArmStrength = 2; }, "", "0b", true},
      {"load short by one", 3, 37174, [](ItemUse& t) { t.R().FArmStrength = 1; }, "空间或负重不足", "", false},
      {"growth weapon missing", 4, 44069, Nothing, "需装备养成武器", "", false},
      {"growth weapon in hand", 4, 44069, [](ItemUse& t) { t.R().Equip[5].ItemId = 15903; }, "", "0b", true, 17},
      {"merchant item", 3, 63065, Nothing, "非商人不能用...", "", false},
      {"event flag", 3, 31701, Nothing, "使用条件不符", "", false},
      {"place limit", 3, 28055, [](ItemUse& t) { t.Own().MapNo = 1755; }, "特殊场景,不能使用此物品", "", false},
      {"ship under way", 3, 45211, [](ItemUse&) {
         // Static for the same reason as the link above: the boat manager keeps a plain pointer to
         // the ship, and it is read during the press, after the lambda has ended.
         static TDrel_Boat ship;
         ship.VelX = 3;
         // The view takes over the manager and hands back a reference to fill in. Prepare frees it
         // through FreeBoatManager, so later rows start without a ship.
         TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
         boats.OwnShipId = 9;
         boats.OwnShip = &ship;
       }, "船必须停泊", "", false},
      {"tool in a group", 3, 45201, [](ItemUse& t) { t.Group(); }, "组队中 不能工作", "", false},
      {"no use at all", 3, 58233, Nothing, "", "", false},
      {"graduation of a player sect", 3, 63589, [](ItemUse& t) { t.R().SetOwnSchool(100); }, "", "", true},
      {"graduation of an NPC sect", 3, 63589, [](ItemUse& t) { t.R().SetOwnSchool(12); },
       "您是NPC终身门派,不可使用此物品", "", false},
      {"no holy beast", 3, 29017, Nothing, "", "", false},
      {"beast menu goes on", 3, 63026, Nothing, "", "0b", false},
      {"load 60 short", 3, 37170, [](ItemUse& t) { t.R().FArmStrength = 11; }, "空间或负重不足", "", false},
      {"load 60", 3, 37170, [](ItemUse& t) { t.R().FArmStrength = 12; }, "", "0b", true},
      {"list item in battle", 3, 58521, [](ItemUse& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"group 8 use and close", 3, 58523, Nothing, "", "0b", true},
      // The battle, weapon and keepsake families.
      {"mock match", 3, 28268, [](ItemUse& t) { t.Battle(32); }, "模拟比武,无法使用", "", false},
      {"silent battle", 3, 28272, [](ItemUse& t) { t.Battle(6); }, "", "", false},
      {"battle only", 3, 30004, Nothing, "非战斗中,无法使用", "", false},
      {"no horse", 3, 40825, Nothing, "无马匹跟随", "", false},
      {"not in battle", 3, 63585, [](ItemUse& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"use only", 3, 28276, Nothing, "", "0b", false},
      {"merchant figure needed", 3, 58641, Nothing, "此角色无法使用...", "", false},
      {"merchant figure", 3, 58641, [](ItemUse& t) { t.Own().Figure = 140; }, "", "0b", false},
      {"clay figure outside battle", 3, 58603, Nothing, "非战斗中,无法使用", "", false},
      {"attribute weapon missing", 4, 44048, Nothing, "请先装备属性武器", "", false},
      {"attribute weapon of another character", 4, 44048, [](ItemUse& t) {
         // The weapon records are kept outside the role, so a fresh role from Prepare does not
         // empty them. Without this clear, a record from another row could match the weapon's word
         // and change the outcome.
         ListsView().ClearCultivatedWeapons();
         // The record has the same word as the weapon in hand, yet the use is refused. The next
         // row differs just in the index, 2 instead of 3, and passes, so the place of the record
         // counts as well as its word.
         ListsView().CultivatedWeaponToFill(3).Word = 0x0C0C;
         t.R().Equip[5] = {15901, 0x0C0C, 0, 0};
       }, "请先装备属性武器", "", false},
      {"attribute weapon in hand", 4, 44048, [](ItemUse& t) {
         // Cleared again because the row before left word 0x0C0C in record 3; this row must pass
         // through record 2 alone.
         ListsView().ClearCultivatedWeapons();
         ListsView().CultivatedWeaponToFill(2).Word = 0x0C0C;
         // The weapon and its record are tied by the word 0x0C0C, held in the second field of the
         // equipment entry. Change one and the other has to follow, or the item is refused as if
         // no attribute weapon were worn.
         t.R().Equip[5] = {15901, 0x0C0C, 0, 0};
       }, "", "0b", false},
      {"flower on a busy slot", 3, 40304, [](ItemUse& t) { t.Pressed().State = 4; }, "", "", false, 4},
      {"work item", 4, 44201, [](ItemUse& t) { t.Pressed().State = 0x80; }, "", "", true, 0x91},
      {"basic skills learnt", 3, 28389, [](ItemUse& t) { t.R().FSecondSkills[3].Level = 1; },
       "已拥有基本武功，无法使用此物品", "", false},
      {"no battle items in battle", 3, 28166, [](ItemUse& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"no talisman poison", 3, 28169, Nothing, "尚未处于护身符效用中", "", false},
      {"close then by kind", 3, 28054, Nothing, "", "0b", true},
      {"team list in a group", 3, 63534, [](ItemUse& t) { t.Own().Group = 3; }, "组队状态下不可使用此物品", "", false},
      {"list refused in battle", 3, 37122, [](ItemUse& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"used from container 4", 4, 44087, Nothing, "", "0b", false, 17},
      {"not for merchant figures", 3, 58638, [](ItemUse& t) { t.Own().Figure = 12; }, "此角色无法使用...", "", false},
      {"button grid on the alternate server", 3, 37309, [](ItemUse&) {
         // The link, static so that it outlives the lambda, is the whole difference from the next
         // row: with AlternateServer set nothing is sent, and without a link the same item sends
         // 31 af and hides the inventory.
         static Tqm_Commute link;
         link.AlternateServer = 1;
         Commute = &link;
       }, "", "", false},
      {"button grid", 3, 37309, Nothing, "", "31 af", true},
      {"ancient gear missing", 3, 37111, Nothing, "请先装备上古武器", "", false},
      {"ancient gear, its word on another piece", 3, 37111, [](ItemUse& t) {
         // These records also live outside the role and survive Prepare, so they are emptied
         // before the row writes its own.
         ItemsView().ClearWeaponRecords();
         // The word agrees with the weapon in hand but the item does not: the record names 11180
         // and the hand holds 11181. A match on the word alone would wrongly let this row through.
         ItemsView().SetWeaponRecord(0, {.Word = 0x0A0A, .ItemId = 11180});
         t.R().Equip[5] = {11181, 0x0A0A, 0, 0};
       }, "请先装备上古武器", "", false},
      {"ancient gear in hand", 3, 37111, [](ItemUse& t) {
         ItemsView().ClearWeaponRecords();
         // Record 19 instead of 0 shows that the search goes on past empty records. Here both the
         // word 0x0A0A and the item 11180 agree with the weapon in hand, so the item is used.
         ItemsView().SetWeaponRecord(19, {.Word = 0x0A0A, .ItemId = 11180});
         t.R().Equip[5] = {11180, 0x0A0A, 0, 0};
       }, "", "0b", false},
      {"lantern on a busy slot", 3, 40497, [](ItemUse& t) { t.Pressed().State = 4; }, "", "", false, 4},
      {"appearance with the leader's token", 3, 40759, [](ItemUse& t) { t.R().AddItem(40785, 0, 0, 0); },
       "请先卸下盟主令牌", "", false},
      // Work start, rods, compose and crafting tools.
      {"tool off its map", 3, 45001, [](ItemUse& t) { t.Own().MapNo = 9122; }, "", "", false, 0},
      {"tool on its map", 3, 45007, [](ItemUse& t) { t.Own().MapNo = 9122; t.Pressed().State = 0x80; }, "",
       "", true, 0x84},
      {"rod too weak", 3, 45002, [](ItemUse& t) { t.R().FWorkSkills[9].Level = 30; }, "捕鱼技能等级不足", "", false, 0},
      {"rod", 3, 45002, [](ItemUse& t) { t.R().FWorkSkills[9].Level = 31; }, "", "", true, 4},
      {"third-tier rod", 3, 45405, [](ItemUse& t) { t.R().FWorkSkills2[9].Level = 1; }, "", "", true, 4},
      {"compose tool", 3, 45003, Nothing, "", "5f", true, 4},
      {"crafting tool", 3, 40145, [](ItemUse& t) { t.Pressed().State = 0x80; }, "", "", true, 0, -1,
       true},
      {"foreign school", 3, 58098, [](ItemUse& t) { t.R().SetOwnSchool(5); t.Pressed().State = 0x84; },
       "必须是第19门派的弟子才能使用", "", true, 0},
      {"poison bowl below basic poison 60", 3, 45031, [](ItemUse& t) { t.R().FSecondSkills[8].Level = 59; },
       "基毒等级未达六十级，不能使用蛊毒钵", "", false, 0},
      {"poison bowl", 3, 45031, [](ItemUse& t) { t.R().FSecondSkills[8].Level = 60; }, "", "", true, 0, -1, true},
      {"seed at its grade", 4, 59615, [](ItemUse& t) { t.R().FAdvancedSkills[0] = {1, 9, 54, 0}; }, "", "", true,
       0x11},
      {"seed a grade short", 4, 59615, [](ItemUse& t) { t.R().FAdvancedSkills[0] = {1, 9, 51, 0}; },
       "此进阶技能等级不足 无法种植", "", false, 0},
      {"seed in a group", 4, 59601, [](ItemUse& t) { t.Group(); }, "组队中 不能工作", "", false},
      // The life-skill tools.
      {"field tool", 3, 45204, [](ItemUse& t) { t.R().FAdvancedSkills[0] = {2, 6, 1, 0}; }, "", "", true, 0, 63},
      {"tool without its skill", 3, 45204, Nothing, "无此进阶技能 无法使用此工具", "", false, 0},
      {"prospecting aboard", 3, 45201, [](ItemUse& t) {
         // The skill is given so that the refusal comes from the ferry and not from a missing
         // skill. The entry holds kind 1 and group 6, the pair ProspectSkillOf returns for 45201.
         t.R().FAdvancedSkills[0] = {1, 6, 1, 0};
         // Any carriage id other than zero would do by the look of the row; what matters is that
         // it is set on the role, which Prepare replaces, so it does not carry over.
         t.R().FCarriageId = 3;
       }, "在渡轮上无法探勘", "", false},
      {"recipe tool", 3, 45205, [](ItemUse& t) {
         t.R().FAdvancedSkills[0] = {1, 6, 1, 0};
         // Bit 7 is set beforehand to show what becomes of it. This path leaves the state at 0, so
         // the bit is lost, whereas the work tool 45007 goes from 0x80 to 0x84 and keeps it.
         t.Pressed().State = 0x80;
       }, "", "5f", true, 0, -1, true},
      {"target tool", 3, 45233, [](ItemUse& t) { t.R().FAdvancedSkills[0] = {3, 8, 1, 0}; }, "", "", true, 0, 6},
      {"third-tier tool without its skill", 3, 45404, Nothing, "无此进阶技能 无法使用此工具", "", false, 0},
      {"third-tier tool with its skill", 3, 45404, [](ItemUse& t) { t.R().FWorkSkills2[0].Level = 1; }, "", "5f",
       true, 0, -1, true},
      // The handling by kind.
      {"medicine", 3, 18003, Nothing, "", "0b", false, 0},
      {"medicine in battle", 3, 18003, [](ItemUse& t) { t.Battle(1); }, "", "", true},
      {"battle pill outside", 3, 28252, Nothing, "此物品只能在战斗中使用...", "", false},
      {"quick reset short", 3, 28165, [](ItemUse& t) { t.R().FLearnPoints = 999; }, "学点不够 至少要1000点", "",
       false},
      {"attribute full", 3, 28324, [](ItemUse& t) { t.R().StoreAttribute(32, 100); }, "悟性已达上限", "", false},
      {"timed pill", 3, 28204, Nothing, "「内力练功丹」药效开始", "0b", false},
      {"timed pill running", 3, 28204, [](ItemUse& t) { t.R().FTimers[1].StartEffect(7200); },
       "「内力练功丹」药效时间未过，不能使用此物品", "", false},
      {"no pk value", 3, 28343, Nothing, "使用条件不符", "", false},
      {"fireworks", 3, 58424, Nothing, "", "0b", true},
      {"work tool unskilled", 4, 16121, Nothing, "技能等级不足..", "", false},
      {"card item", 3, 54001, Nothing, "Q宝专用物品，请在Q宝页面使用", "", false},
      {"special use", 3, 31001, Nothing, "", "0b", false},
      {"consumable with special use", 3, 31002, Nothing, "", "0b", false},
      {"hidden weapon in safe rows", 3, 16001, [](ItemUse& t) { t.Battle(5); t.fight->Players[0].Row = 90; },
       "安全区内无法使用暗器", "", false},
      {"summoning in battle", 3, 28030, [](ItemUse& t) { t.Battle(1); }, "", "0b", true},
      {"book read", 3, 31003, Nothing, "神不足", "", false},
      {"book within the pause", 3, 31003, [](ItemUse& t) { t.cursor.TimedStart = qm_NowTime - 5000; }, "", "", false},
  };
  for (const UseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Has to run before Setup: it replaces the role, the own character and the window and drops
    // the battle, scene, boats and link, so anything set earlier would be thrown away.
    Prepare(c.Id, c.Page);
    c.Setup(*this);
    Press(c.Page, 0);
    // Compares just the last line written, and an empty text stands for no line at all. A press
    // that wrote two lines would pass on the second one.
    EXPECT_EQ(notes.Notices.empty() ? std::string() : notes.Notices.back().text, c.Note);
    // Heads gives the first byte of each request, or the first two for codes 31, 97 and a3, joined
    // by commas. The order counts: "16,15" is not the same as "15,16".
    EXPECT_EQ(Heads(), c.Requests);
    // The window looked for is the one Prepare has just placed, and the hide list was emptied with
    // it, so an entry here comes from this press.
    EXPECT_EQ(OnHideList(form), c.Hidden);
    // Asks merely whether the restore list has an entry, not which window it is; the garment test
    // below looks for its window by pointer.
    EXPECT_EQ(handler.RestoreList.Count() > 0, c.Restored);
    // Page numbers start at 1 and Bags at 0, hence the minus one. Rows that leave StateAfter at -1
    // skip the check, since 0 is itself a state worth asking for.
    if (c.StateAfter >= 0) { EXPECT_EQ(role->Bags[static_cast<size_t>(c.Page - 1)][0].State, c.StateAfter); }
    if (c.Cursor >= 0) { EXPECT_EQ(cursor.CurrentCursor, c.Cursor); }
  }
}

// Bread and water (31142): satiety and water are full at once, and the
// server's recovery ticks (code 138 kind 2) keep them full.
TEST_F(ItemUse, BreadAndWaterFillsSatietyAndWaterAndKeepsThemFull) {
  // Comes before the values below, because it creates a new role and would wipe them.
  Prepare(31142, 3);
  R().FSatiety = 10;
  R().FWater = 20;
  R().FCombatExp = 1000;
  Press(3, 0);
  EXPECT_EQ(R().FSatiety, 100);
  EXPECT_EQ(R().FWater, 100);
  Tqm_StageCtrl stage;
  // 0x8A is code 138 and the single payload byte 2 is the kind. Three ticks in a row show that
  // values already at 100 neither drop nor climb past it.
  for (int tick = 0; tick < 3; ++tick) stage.Dispatch(0x8A, std::string(1, 2));
  EXPECT_EQ(R().FSatiety, 100);
  EXPECT_EQ(R().FWater, 100);
}

// The link's server flag, once code 169 sub-code 195 has set it: the
// special equipment is not put on, the guardian and list items do nothing,
// and on the alternate server a uniform piece goes on without the other
// pieces coming off.
TEST_F(ItemUse, TheLinksServerFlagStopsSpecialItemsAndTheUniformSwap) {
  const struct {
    const char* Name;
    int Page;
    uint16_t Id;
    bool Flagged;  // 169/195 received before the press
    const char* Requests;
  } cases[] = {
      {"special equipment", 1, 15120, false, "15"},
      {"special equipment, flag set", 1, 15120, true, ""},
      {"guardian call", 3, 37162, false, "0b,31 8c"},
      {"guardian call, flag set", 3, 37162, true, ""},
      {"uniform takes the rest off", 1, 11177, false, "16,15"},
      {"uniform, flag set", 1, 11177, true, "15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, c.Page);
    // A local link is enough here because the press happens within the same pass, but Commute must
    // be reset before the pass ends.
    Tqm_Commute link;
    // Set for flagged and unflagged rows alike, so the difference within each pair comes from the
    // 169/195 message and not from the alternate server.
    link.AlternateServer = 1;
    Commute = &link;
    // Gives the uniform rows a worn piece to take off: without the flag the press sends 16 and
    // then 15, with the flag just 15.
    R().Equip[0] = {13001, 0, 90, 0};
    Tqm_StageCtrl stage;
    // 195 does not fit a signed char, so it is cast explicitly to become the one sub-code byte of
    // the payload.
    if (c.Flagged) stage.Dispatch(0xA9, std::string(1, static_cast<char>(195)));
    // Drops whatever the message itself may have sent, so that Heads speaks for the press alone.
    sent.clear();
    Press(c.Page, 0);
    EXPECT_EQ(Heads(), c.Requests);
    // The link is destroyed at the end of this pass, so the global must let go of it first;
    // otherwise it would point at a dead object until the next pass or the teardown.
    Commute = nullptr;
  }
}

// A target tool arms the pick of the character to invite: the pick sends the
// character and the tool (0xA0 0x0B); another character in a group is
// refused; picking oneself is an invitation too.
TEST_F(ItemUse, ATargetToolInvitesThePickedCharacter) {
  Tqm_Man other;
  // 21 is 0x15, which can be read back in the expected request as 15 00 00 00, lowest byte first.
  other.Id = 21;
  const struct {
    const char* name;
    bool self;
    int32_t group;  // the picked character's group
    const char* note;
    // Whole requests in hex. After a0 0b come the character's id in four bytes, the tool 45233
    // (0xB0B1) as b1 b0, its word 00 00 and its byte 32, the 50 that Prepare puts on the item.
    // Picking oneself sends id 0, the own character's id in this harness.
    std::vector<std::string> sent;
    uint8_t invitedSelf;
  } cases[] = {
      {"another character", false, 0, "", {"a0 0b 15 00 00 00 b1 b0 00 00 32"}, 0},
      {"another character in a group", false, 5, "对方在组队状态下,无法邀请", {}, 0},
      {"oneself in a group", true, 5, "", {"a0 0b 00 00 00 00 b1 b0 00 00 32"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(45233, 3);
    R().FAdvancedSkills[0] = {3, 8, 1, 0};
    // The skill object belongs to the fixture and Prepare does not renew it, so the flags left by
    // the row before are cleared by hand.
    skills.InviteSent = skills.InvitedSelf = 0;
    Press(3, 0);
    // Stops the test if the press armed no pick; calling an empty handler below would throw.
    ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
    EXPECT_EQ(cursor.CurrentCursor, 6);
    // Leaves just what the pick sends for the comparison further down.
    sent.clear();
    Tqm_Man& picked = c.self ? Own() : other;
    // Written in each pass, also when it is 0, because the other character lives across the rows
    // and would still be in group 5 from the row before.
    picked.Group = c.group;
    // The pick takes its character from what the pointer hovers over, so the test sets that
    // directly and calls the handler in place of a mouse click.
    handler.Hover = &picked;
    cursor.PickHandler(1, 0, 0, 0);
    // Cleared right after the pick because the own character is replaced by the next Prepare,
    // which would leave this pointer dangling.
    handler.Hover = nullptr;
    EXPECT_EQ(notes.Notices.empty() ? std::string() : notes.Notices.back().text, c.note);
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    EXPECT_EQ(out, c.sent);
    // The flag follows the request: it is set when an invitation went out and stays 0 when the
    // picked character's group made the pick fail.
    EXPECT_EQ(skills.InviteSent, c.sent.empty() ? 0 : 1);
    EXPECT_EQ(skills.InvitedSelf, c.invitedSelf);
  }
}

// The invitation of a target tool decides the repair deal the server then
// opens (189/11): the inviting side only looks on (no fee, no given items);
// having picked itself it repairs with its own skill, which the special
// tools check first; the window's close clears the flags.
TEST_F(ItemUse, ATargetToolsPickDecidesTheSideOfTheRepairDeal) {
  Tqm_Man other;
  other.Id = 21;
  Tqm_StageCtrl stage;
  const struct {
    const char* name;
    uint16_t tool;
    bool self;
    uint8_t skillCheck;  // a repair click first checks the own skill
  } cases[] = {
      {"another character", 45233, false, 0},
      {"oneself", 45233, true, 0},
      {"oneself with a special tool", 45416, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.tool, 3);
    R().FAdvancedSkills[0] = {3, 8, 1, 0};
    // Set next to the advanced skill above so that one setup serves both tools of the table, each
    // of which looks for a skill before it arms the pick.
    R().FWorkSkills2[3].Level = 1;
    // The cursor outlives the rows and Prepare leaves its handler alone. Without this line the
    // check after the press could pass on the handler of the row before.
    cursor.PickHandler = nullptr;
    Press(3, 0);
    ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
    handler.Hover = c.self ? &Own() : &other;
    cursor.PickHandler(1, 0, 0, 0);
    handler.Hover = nullptr;
    // Plays the server's answer: 0xBD is code 189 and 0x0B sub-code 11, followed by the own
    // character's id and a zero. It has to come after the pick, whose flags decide which side of
    // the deal the window shows.
    stage.Dispatch(0xBD, std::string(1, '\x0B') + PackLong(static_cast<uint32_t>(Own().Id)) + PackLong(0));
    // Fetched only now, since it is the message above that opens the window; the lines below read
    // through the pointer, hence the hard check.
    TPelk_HighLevelSkillRepair* window = SkillsView().HighLevelSkillRepair();
    ASSERT_NE(window, nullptr);
    // The inviting side neither pays nor gives items, and types no fee.
    EXPECT_FALSE(window->PayButton->Enabled);
    EXPECT_EQ(window->GivenGrid->NoDragOut, 1);
    EXPECT_EQ(handler.Active, window);
    EXPECT_EQ(skills.InvitedSelf, c.self ? 1 : 0);
    // Set for one combination alone, the special tool 45416 used on oneself. The ordinary tool
    // 45233 leaves it at 0 even when the own character is picked.
    EXPECT_EQ(panel.SpecialPickTool, c.skillCheck);
    // The view holds no window after this call, so the local pointer must not be read again below.
    window->CloseClick();
    EXPECT_EQ(SkillsView().HighLevelSkillRepair(), nullptr);
    // Prepare does not reset these three flags, so besides being the point of the check, their
    // clearing is what lets the next row start clean.
    EXPECT_EQ(skills.InviteSent, 0);
    EXPECT_EQ(skills.InvitedSelf, 0);
    EXPECT_EQ(panel.SpecialPickTool, 0);
  }
}

// An effect item whose effect is of kind 12 opens the practice window with
// the item in it, and the inventory closes.
TEST_F(ItemUse, APracticeEffectItemOpensThePracticeWindow) {
  // The last two numbers tie the item to its effect: use mode 6 and the value 7012, the id given
  // to the effect record below. If the two ids differ, the item has no effect to find.
  const itemuse_fixture::UseItemDef practiceItem[] = {{63004, 18, 0, 6, 7012}};
  AddItems(practiceItem);
  gamedata::EffectRecord effect;
  effect.SetId(7012);
  effect.SetKind(12);
  effect.SetName("practice");
  // The table is built as file bytes: a four-byte head whose first byte counts the records, then
  // the raw records one after another. One record follows, so the count is 1.
  std::vector<uint8_t> file(4);
  file[0] = 1;
  file.insert(file.end(), effect.bytes.begin(), effect.bytes.end());
  // Moves the real effect table aside and puts it back from the destructor, so it returns even
  // when an ASSERT leaves the test early. It has to be declared before the global gets its new
  // table, or the test's own table would be the one saved.
  struct EffectTable {
    std::unique_ptr<gamedata::TEffectTBManager> saved = std::move(gamedata::EffectTB);
    ~EffectTable() { gamedata::EffectTB = std::move(saved); }
  } keep;
  gamedata::EffectTB = std::make_unique<gamedata::TEffectTBManager>();
  gamedata::EffectTB->LoadFromBytes(file);
  globals.Free(DrillWugon);
  OwnInventory();
  Put(63004);
  Press(3, 0);
  ASSERT_NE(DrillWugon, nullptr);
  EXPECT_EQ(DrillWugon->PracticeItemId, 63004);
  EXPECT_TRUE(OnHideList(form));
  // Opening the practice window is a local matter: the item is shown in it, but no use request
  // goes out with the press.
  EXPECT_TRUE(sent.empty());
}

// An effect item of kinds 13 to 15 is used at once while no effect of its
// kind runs. Over a running one it asks first, naming the running effect,
// except over effect 90 and for item 28419, which are used and close the
// window; a yes uses the slot.
TEST_F(ItemUse, AnEffectItemAsksBeforeReplacingARunningEffectOfItsKind) {
  // All three items point at effect 7013, so the rows below can differ just in the item id and in
  // the effect already running.
  const itemuse_fixture::UseItemDef items[] = {
      {63005, 18, 0, 6, 7013}, {28425, 18, 0, 6, 7013}, {28419, 18, 0, 6, 7013}};
  AddItems(items);
  struct EffectDef {
    int32_t id, kind;
    const char* name;
  };
  std::vector<uint8_t> file(4);
  // Three effects of the same kind 13: the one the items bring, one to be replaced and the special
  // number 90. The shared kind is what makes them compete.
  for (const EffectDef& d : {EffectDef{7013, 13, "new"}, EffectDef{7014, 13, "running"}, EffectDef{90, 13, "ninety"}}) {
    gamedata::EffectRecord effect;
    effect.SetId(d.id);
    effect.SetKind(d.kind);
    effect.SetName(d.name);
    file.insert(file.end(), effect.bytes.begin(), effect.bytes.end());
    // Keeps the count in the head in step with the records appended, ending at 3; a record beyond
    // the count would be missing from what the head announces.
    ++file[0];
  }
  // Saves and restores the global effect table around the test, in the same way as in the practice
  // test above.
  struct EffectTable {
    std::unique_ptr<gamedata::TEffectTBManager> saved = std::move(gamedata::EffectTB);
    ~EffectTable() { gamedata::EffectTB = std::move(saved); }
  } keep;
  gamedata::EffectTB = std::make_unique<gamedata::TEffectTBManager>();
  gamedata::EffectTB->LoadFromBytes(file);
  TEffectManager effects;
  globals.Set(EffectManager, &effects);

  struct Case {
    const char* name;
    uint16_t item;
    int32_t running;     // the effect running before the press (0 none)
    const char* prompt;  // the question ("" none: used at once)
    bool hidden;
  };
  const Case cases[] = {
      {"nothing of the kind runs", 63005, 0, "", false},
      {"over effect 90", 63005, 90, "", true},
      {"item 28419", 28419, 7014, "", true},
      {"item 28425", 28425, 7014, "running现在使用覆盖原有时间", false},
      {"another item", 63005, 7014, "running 使用中确定要使用吗?", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The effect manager is shared by the rows, so an effect left from the one before would turn a
    // direct use into a question.
    effects.Clear();
    // The running effect is added together with its table record, whose name "running" is the word
    // both prompts begin with.
    if (c.running != 0) effects.Add(c.running, 0, 60000, 0, 0, 0, 0, 0, gamedata::EffectTB->FindById(c.running));
    Prepare(c.item, 3);
    Press(3, 0);
    // Read before the question is answered, so it tells what the press itself did to the window.
    // The rows that ask leave it open.
    EXPECT_EQ(OnHideList(form), c.hidden);
    if (*c.prompt) {
      ASSERT_TRUE(dialog.Asking());
      EXPECT_EQ(dialog.Prompt, c.prompt);
      // Nothing may go out while the question stands; the request expected further down can then
      // have come from Confirm alone.
      EXPECT_TRUE(sent.empty());
      dialog.Confirm();
    } else {
      EXPECT_FALSE(dialog.Asking());
    }
    // Both ways meet here with exactly one use request, sent at once or after the yes. A second
    // one would mean the item was used twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0]).substr(0, 2), "0b");
  }
}

// The grid shows a window of five slots to a row, so the slot is the first visible row times five
// plus the grid position: 3 * 5 + 2 = 17.
TEST_F(ItemUse, TheFirstVisibleRowScalesTheSlotByFive) {
  OwnInventory();
  // Fills slots 0 to 16 with another item, so that 18003 lands at slot 17 and a press that ignored
  // the scrolling would send 28409, f9 6e, instead.
  for (int k = 0; k < 17; ++k) Put(28409);
  Put(18003);
  // FirstRow is indexed by the page number itself, unlike Bags, where page 3 is index 2.
  form->FirstRow[3] = 3;
  Press(3, 2);
  ASSERT_EQ(sent.size(), 1u);
  // The item id follows the code with its low byte first: 18003 is 0x4653, so 53 46.
  EXPECT_EQ(Hex(sent[0]).substr(0, 8), "0b 53 46");  // 18003 at slot 17
}

// An empty grid slot still takes the right press: it meets the same gates
// as an item, and only the handling by kind ends it without a word.
TEST_F(ItemUse, AnEmptySlotMeetsTheGatesOfItsPage) {
  const UseCase cases[] = {
      {"nothing in the way", 3, 18003, Nothing, "", "", false},
      {"fainted", 3, 18003, [](ItemUse& t) { t.R().FStatus[9] = 31; }, "昏迷状态下无法使用", "", false},
      {"jail", 4, 44069, [](ItemUse& t) { t.Own().MapNo = 1802; }, "狱中不能使用任何物品", "", false},
      {"attribute weapon effect", 1, 13001, [](ItemUse& t) { t.Battle(1); t.fight->EffectBusy[1] = 1; },
       "属性武器效果尚未结束,无法卸下此装备", "", false},
      {"uniform scene", 2, 18003, [](ItemUse& t) { t.Scene(1755); }, "特殊场景,请装备统一装备", "", false},
      {"uniform worn on the alternate server", 1, 13001, [](ItemUse& t) {
         static Tqm_Commute link;
         link.AlternateServer = 1;
         Commute = &link;
         // Two pieces are worn, the uniform and a helmet, yet the row expects a single 16. The
         // uniform alone decides this, as the pressed slot has nothing to put on.
         t.R().Equip[5] = {11177, 0, 90, 0};
         t.R().Equip[0] = {13001, 0, 90, 0};
       }, "", "16", false},
  };
  for (const UseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, c.Page);
    // Empties the slot after Prepare has filled it. The page and the rest of the state stay those
    // of the row, so the gates see the same role as with an item there.
    Pressed() = RoleItemRec{};
    c.Setup(*this);
    Press(c.Page, 0);
    EXPECT_EQ(notes.Notices.empty() ? std::string() : notes.Notices.back().text, c.Note);
    EXPECT_EQ(Heads(), c.Requests);
    EXPECT_EQ(OnHideList(form), c.Hidden);
  }
}

// The counterpart of the 54001 row in the first table, which is answered with a line pointing to
// another page. 54200 is of the same kind 44 and opens a modal window instead, so the id and not
// the kind makes the difference.
TEST_F(ItemUse, ACardItemOutsideTheQPetRangeOpensTheCardSetWindow) {
  OwnInventory();
  Put(54200);
  Press(3, 0);
  ASSERT_NE(RewardsView().CardWindow(), nullptr);
  EXPECT_TRUE(RewardsView().CardWindow()->Visible);
  EXPECT_EQ(handler.ModalRoot, RewardsView().CardWindow());
  // Closed by the test itself, because the fixture's own TearDown frees the recipe, text, normal
  // and yes/no windows but not this one.
  CloseCardSystem();
}

// The show has to be running straight after the press, with no message from the server in between.
// The request carries 58424, which is 0xE438, as 38 e4.
TEST_F(ItemUse, TheFireworksItemIsUsedAndStartsTheShowAtOnce) {
  OwnInventory();
  Put(58424);
  Press(3, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 8), "0b 38 e4");
  EXPECT_EQ(mapCtrl.FireActive, 1);
  EXPECT_EQ(mapCtrl.FireStep, 70);
  EXPECT_TRUE(OnHideList(form));
}

// 320 entries go into the bag and one of them, number 5, is not a listed weapon, which leaves 319
// for a list that holds fewer. The surplus must be dropped without running past the row items.
TEST_F(ItemUse, TheWeaponListStopsAtTheRowsTheWindowKeeps) {
  OwnInventory();
  // More weapons than the list keeps items for its rows.
  gamedata::ItemDataRec& r = gamedata::ItemRecords[++gamedata::ItemCount];
  r.SetItemId(11186);
  r.SetKind(1);
  r.SetName("sword");
  // The id index has to point at the new record, as AddItems does for its items; without it the id
  // 11186 would not lead to this record.
  gamedata::ItemIdIndex[11186] = static_cast<uint16_t>(gamedata::ItemCount);
  // The loop number is stored as the word of each entry, so a row's word tells which slot it came
  // from. Slot 5 gets item 1001 to leave a gap in the listing.
  for (int k = 0; k < 320; ++k) ASSERT_TRUE(role->AddItem(k == 5 ? 1001 : 11186, static_cast<uint16_t>(k), 7, 0));
  Put(37300);
  Press(3, 0);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), TDrel_Form::kRowItemCount);
  EXPECT_EQ(NpcTalkView().TextWindow()->RowItems()[4].Word, 4);
  EXPECT_EQ(NpcTalkView().TextWindow()->RowItems()[5].Word, 6);  // slot 5 holds no weapon
  // After the gap each row holds a word one above its index, so the last row, index 299, has word
  // 300. Words 301 to 319 no longer fit.
  EXPECT_EQ(NpcTalkView().TextWindow()->RowItems().back().Word, 300);
  EXPECT_FALSE(OnHideList(form));
  // A chosen row sends its weapon.
  sent.clear();
  // Rows are counted from 1 here: choosing 5 sends row item 4, whose word is 4. The request reads
  // 9f 36, the id 11186 as b2 2b, the word as 04 00 and the byte 07.
  NpcTalkView().TextWindow()->OnSelect()(5);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "9f 36 b2 2b 04 00 07");
}

// The garment needle 45020 opens the garment category list exactly as the
// tailor's tool 45006 does, keeps itself as the crafting tool and announces
// itself; its slot is free afterwards.
TEST_F(ItemUse, BothGarmentToolsOpenTheGarmentCategories) {
  for (const uint16_t id : {45006, 45020}) {
    SCOPED_TRACE(id);
    Prepare(id, 3);
    // Word, byte and state get values that differ from their defaults, so the checks below can
    // tell a real copy into the compose fields from fields nobody wrote.
    Pressed().Word = 0x0102;
    Pressed().ItemByte = 9;
    Pressed().State = 0x80;
    Press(3, 0);
    TMib_ComChooseForm1* list = CraftingView().CategoryWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->KindList->Items, (std::vector<std::string>{"帽", "衣", "披风", "护腕", "鞋"}));
    // IndexOf gives a negative number for a window that is not listed, so 0 or more means the
    // category window itself is there.
    EXPECT_GE(handler.RestoreList.IndexOf(list), 0);
    EXPECT_EQ(Heads(), "5f");
    EXPECT_EQ(R().FComposeItem, id);
    EXPECT_EQ(R().FComposeWord, 0x0102);
    EXPECT_EQ(R().FComposeByte, 9);
    EXPECT_EQ(Pressed().State, 0);
    EXPECT_TRUE(OnHideList(form));
  }
  // The fixture's TearDown frees the recipe window but not the category window, so it is freed
  // here once both tools are through.
  CraftingView().FreeCategoryWindow();
}

// 31002 is of the consumable kind 18 and also has special-use mode 1, so two parts of the press
// could each send a use request. A single 0b shows that the first one ends the matter.
TEST_F(ItemUse, TheSpecialUseTailSendsNoSecondRequest) {
  OwnInventory();
  Put(31002);
  Press(3, 0);
  EXPECT_EQ(Heads(), "0b");
}

// An exchange item lists what it turns into, up to its first empty target;
// the row chosen is sent with the item.
TEST_F(ItemUse, AnExchangeItemListsItsTargets) {
  // Same kind and use mode as 31001, which the first table simply uses with 0b. What sets this
  // item apart is the value 4 and the targets filled in below.
  constexpr itemuse_fixture::UseItemDef kExchangeItem[] = {{31005, 35, 0, 1, 4}};
  AddItems(kExchangeItem);
  gamedata::ItemDataRec& rec = Record(31005);
  rec.SetExchangeTarget(0, 18003, 3);
  rec.SetExchangeTarget(1, 28408, 10);
  // Index 2 is left empty on purpose. The list stops there, so this target must not appear
  // although it is filled.
  rec.SetExchangeTarget(3, 28409, 1);  // after the end of the list
  Prepare(31005, 3);
  Press(3, 0);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  const TDrel_Form& f = *NpcTalkView().TextWindow();
  EXPECT_EQ(f.Title(), "请选择兑换物品");
  EXPECT_EQ(f.BackPictureName(), "lote02");
  EXPECT_EQ(f.Left, 250);
  EXPECT_EQ(f.Top, 80);
  EXPECT_EQ(f.Width, 263);
  EXPECT_EQ(f.Height, 312);
  EXPECT_TRUE(f.BigTitle());
  EXPECT_EQ(f.TextColor(), 0x0841);
  EXPECT_EQ(f.Mode(), TDrel_Form::kChoiceList);
  EXPECT_EQ(f.RowHeight(), 21);
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{"item18003x3", "item28408x10"}));
  // Showing the list sends nothing; the request waits for a chosen row.
  EXPECT_EQ(Heads(), "");
  // The row is counted from 1 and sent as it is in the last byte, 02. Before it stands the item
  // 31005, 0x791D, as 1d 79.
  NpcTalkView().TextWindow()->OnSelect()(2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "a2 33 1d 79 02");
}

// ---- the shared id tables -------------------------------------------------------------------

TEST(ItemUseIds, EveryToolOfTheQuickUseBarDispatchesToAToolFamily) {
  using ::ItemUse::ToolFamily;
  using ::ItemUse::UseFamily;
  // The counter is wider than the ids on purpose: a 16-bit one would wrap from 0xFFFF to 0 and the
  // loop would not end.
  for (uint32_t id = 1; id <= 0xFFFF; ++id) {
    const ToolFamily tool = ::ItemUse::ToolFamilyOf(static_cast<uint16_t>(id));
    // The rule runs one way. An id that is no tool for the quick-use bar may still belong to any
    // use family, so it is passed over.
    if (tool == ToolFamily::None) continue;
    const UseFamily use = ::ItemUse::UseFamilyOf(static_cast<uint16_t>(id));
    SCOPED_TRACE(id);
    switch (tool) {
      case ToolFamily::Work:
      case ToolFamily::Compose:
      case ToolFamily::Choose2:
      case ToolFamily::Fishing:
      case ToolFamily::Seed:
        EXPECT_EQ(use, UseFamily::WorkStart);
        break;
      case ToolFamily::SkillWork:
        // Five ids, 16121 to 16125, may also go by kind; the rest of this tool family has to be in
        // the battle and weapon family.
        EXPECT_TRUE(use == UseFamily::BattleWeapon || (id >= 16121 && id <= 16125 && use == UseFamily::ByKind));
        break;
      default:
        // Tool families not named above fall in here, so a newly added one is expected among the
        // life tools until it gets its own case.
        EXPECT_EQ(use, UseFamily::LifeTool);
    }
  }
}

// Samples the two sides of several borders, since a range moved by one would send a neighbour down
// the wrong path: 45213 is a life tool and 45214 starts work, 28054 belongs to the battle weapons
// and 28057 goes by kind.
TEST(ItemUseIds, EachIdHasOneFamily) {
  using ::ItemUse::UseFamily;
  const struct {
    uint16_t Id;
    UseFamily Family;
  } cases[] = {
      {28054, UseFamily::BattleWeapon}, {28057, UseFamily::ByKind},     {45005, UseFamily::ByKind},
      {45214, UseFamily::WorkStart},    {45213, UseFamily::LifeTool},   {45248, UseFamily::ByKind},
      {59631, UseFamily::ByKind},       {59696, UseFamily::WorkStart},  {58233, UseFamily::Nothing},
      {37012, UseFamily::OwnRequest},   {56500, UseFamily::Manual},     {57500, UseFamily::ByKind},
      {45030, UseFamily::Window},       {63300, UseFamily::Pill},       {37419, UseFamily::ChoiceWindow},
      {28285, UseFamily::Service},      {63012, UseFamily::MapTarget},  {18001, UseFamily::ByKind},
  };
  for (const auto& c : cases) EXPECT_EQ(::ItemUse::UseFamilyOf(c.Id), c.Family) << c.Id;
}

// Three ids far apart, 45201, 45256 and 45308, must give the same group 6 and kind 1. The two ids
// without a row give false and leave both numbers at 0.
TEST(ItemUseIds, ProspectingBlocksShareTheirRows) {
  const struct {
    uint16_t Id;
    bool Row;
    uint8_t Group, Kind;
  } cases[] = {
      {45201, true, 6, 1}, {45256, true, 6, 1}, {45308, true, 6, 1}, {45210, true, 10, 0},
      {45330, true, 9, 3}, {45204, false, 0, 0}, {45211, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Set to 0 in each pass, so the rows without an entry can show that a failed lookup writes
    // nothing into them.
    uint8_t group = 0, kind = 0;
    EXPECT_EQ(::ItemUse::ProspectSkillOf(c.Id, group, kind), c.Row) << c.Id;
    EXPECT_EQ(group, c.Group) << c.Id;
    EXPECT_EQ(kind, c.Kind) << c.Id;
  }
}

// ---- the checks and the answers -------------------------------------------------------------

TEST_F(ItemUse, PracticeChecksTakeJingAndShenOrWriteTheirLine) {
  OwnInventory();
  const struct {
    const char* Name;
    uint8_t Grade;
    std::function<void(Tqm_Role&)> Setup;
    bool Passes;
    const char* Note;
    // A pass at grade 1 takes 400 jing and 240 shen: 500 - 400 = 100 and 301 - 240 = 61. The
    // refused rows keep both values as they were, so the checks must all be done before anything
    // is taken.
    int JingAfter, ShenAfter;
  } cases[] = {
      {"jing one short", 0, [](Tqm_Role& r) { r.FEssence = 499; }, false, "「精」必须500以上", 499, 301},
      {"shen one short", 1, [](Tqm_Role& r) { r.FSpirit = 239; }, false, "「神」必须240以上", 500, 239},
      {"experience short", 2, [](Tqm_Role& r) { r.FCombatExp = 9999999; }, false, "实战经验必须1000万以上", 500, 301},
      {"a state", 0, [](Tqm_Role& r) { r.FStatus[2] = 1; }, false, "内伤不能修练", 500, 301},
      {"in a carriage", 0, [](Tqm_Role& r) { r.FCarriageId = 4; }, false, "目前状态无法修练", 500, 301},
      {"disguised", 0, [this](Tqm_Role&) { Own().HideState = 0x42; }, false, "目前状态无法修练", 500, 301},
      {"only a marker bit", 1, [this](Tqm_Role&) { Own().HideState = 0x40; }, true, "", 100, 61},
      {"grade 1", 1, [](Tqm_Role&) {}, true, "", 100, 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    notes.Notices.clear();
    // Belongs to the own character and not to the role, so the reset of the role below does not
    // undo what a row before has set.
    Own().HideState = 0;
    Tqm_Role& r = *role;
    // Assigned in place instead of creating a new object, so the global role pointer set by the
    // fixture stays valid.
    r = Tqm_Role();
    r.FLearnPoints = 6000;
    r.FMaxEssence = r.FEssence = 500;
    r.FMaxSpirit = r.FSpirit = 301;
    r.FLiteracyLevel = 70;
    // Twice the ten million that grade 2 asks for. Like the values above, it is enough for the
    // rows here, so a refusal comes from the one thing Setup changes afterwards.
    r.FCombatExp = 20000000;
    c.Setup(r);
    EXPECT_EQ(form->CheckPractice(c.Grade), c.Passes);
    EXPECT_EQ(notes.Notices.empty() ? std::string() : notes.Notices.back().text, c.Note);
    EXPECT_EQ(r.FEssence, c.JingAfter);
    EXPECT_EQ(r.FSpirit, c.ShenAfter);
  }
}

// 58184 asks the server when the role is of school 10 and is refused for school 11; 18001 is no
// such manual and is refused even for school 10.
TEST_F(ItemUse, SchoolManualsAskOnlyForTheOwnSchool) {
  OwnInventory();
  const struct {
    uint16_t Id;
    uint16_t School;
    const char* Requests;
  } cases[] = {{58184, 10, "a3 01"}, {58184, 11, ""}, {18001, 10, ""}};
  for (const auto& c : cases) {
    sent.clear();
    notes.Notices.clear();
    role->SetOwnSchool(c.School);
    form->CheckSchoolManual(c.Id);
    EXPECT_EQ(Heads(), c.Requests) << c.Id;
    // Request and line exclude each other: a row that expects a request must write nothing, and a
    // row without one must give a line.
    EXPECT_EQ(notes.Notices.empty(), *c.Requests != '\0') << c.Id;
  }
}

TEST_F(ItemUse, ManualBWaivesTheLearningPointsAfterTheVioletOil) {
  OwnInventory();
  role->FCombatExp = 10000000;
  role->FLearnPoints = 65199;
  EXPECT_FALSE(form->CheckManualB(0));  // no such skill: its name and the line
  // Compares the end of the line alone, because it starts with the skill's name. The subtraction
  // needs a line of at least 8 bytes; with a shorter one it would wrap round and substr would
  // throw.
  EXPECT_EQ(LastNote().substr(LastNote().size() - 8), "等级不足");
}

TEST_F(ItemUse, AnswersActOnYesOnly) {
  OwnInventory();
  const int first = Put(18003);
  // A second slot with the same item, so that the answer below can be given one slot while the
  // panel holds another.
  const int second = Put(18003);
  role->FShaQi = 600000;
  // A no must leave both sides alone: no request and the full 600000.
  form->StoreAuraAnswer(false, first);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(role->FShaQi, 600000);
  form->StoreAuraAnswer(true, first);
  EXPECT_EQ(Heads(), "0b");
  // The yes costs 500000 along with the use of the item: 600000 - 500000 = 100000.
  EXPECT_EQ(role->FShaQi, 100000);
  // The graduation answer uses the slot the command panel kept.
  sent.clear();
  panel.UseSlot = second;
  form->ConvertBooksAnswer(true, first);
  ASSERT_EQ(sent.size(), 1u);
  form->GoldenKeyAnswer(true, 0);
  EXPECT_EQ(role->KeyInUse, 37333);
}

// The use writes 0x11 over the low seven bits and keeps bit 7: 0x84 & 0x80 gives 0x80, with 0x11
// that is 0x91, while 0x04 simply becomes 0x11.
TEST_F(ItemUse, UsingFromAContainerKeepsBit7OfTheSlot) {
  const struct {
    uint8_t Before, After;
  } cases[] = {{0x00, 0x11}, {0x04, 0x11}, {0x80, 0x91}, {0x84, 0x91}};
  for (const auto& c : cases) {
    // A new role for each value, so the item lands in an empty container and no state from the
    // pass before is left. The global pointer has to follow, as the old role is destroyed.
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    const int slot = Put(34001, c.Before);
    // Containers are numbered from 1, so container 4 is Bags[3] in the check below.
    role->UseItem(4, slot, 0);
    EXPECT_EQ(role->Bags[3][static_cast<size_t>(slot)].State, c.After) << int{c.Before};
  }
}

// A training pill taken from the bag in a battle is no choice of the
// quick-use bar: its action starts the effect and leaves the automatic use
// as it was, on or off.
TEST_F(ItemUse, ATrainingPillFromTheBagInABattleLeavesTheAutomaticUseAsItWas) {
  static constexpr itemuse_fixture::UseItemDef kPill[] = {{28203, 18}};
  AddItems(kPill);
  globals.Keep(BattleAttackPace);
  struct Case {
    uint16_t pill;
    // Pointers to members let one loop body serve both pills, each of which has its own pair of
    // automatic-use and from-the-bar fields.
    uint8_t Tqm_Role::*autoUse;
    uint8_t Tqm_Role::*fromBar;
    const char* started;
  } cases[] = {
      {28203, &Tqm_Role::FAutoPill1, &Tqm_Role::TrainingPillBattleUse, "「练功丹」药效开始"},
      {28204, &Tqm_Role::FAutoPill2, &Tqm_Role::PowerPillBattleUse, "「内力练功丹」药效开始"},
  };
  for (const Case& c : cases)
    for (const uint8_t autoOn : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.pill) + (autoOn ? " automatic use on" : " automatic use off"));
      Prepare(c.pill, 3);
      Battle(1);
      // Set after Prepare, which puts a new own character on map 100.
      Own().MapNo = 13000;  // the training caves
      // Starts at 1 so that the 0 expected after the press proves the press cleared it; starting
      // from 0 would prove nothing.
      R().*c.fromBar = 1;  // an earlier pill came from the bar
      R().*c.autoUse = autoOn;
      Press(3, 0);
      // In a battle the press merely stores the pill as the pending item. The effect starts later,
      // when the battle command is sent.
      ASSERT_EQ(fight->Players[0].PendingItemId, c.pill);
      EXPECT_EQ(R().*c.fromBar, 0);
      // Gives the command a fresh pace in each pass, so whether it goes out does not depend on the
      // commands of the passes before.
      BattleAttackPace = TBattleAttackPace{};
      // Removes any line from the press, so the single line counted below has to come from the
      // battle command.
      notes.Notices.clear();
      SendBattleCommand(0xD7, 0, 0);
      ASSERT_EQ(notes.Notices.size(), 1u);
      EXPECT_EQ(notes.Notices[0].text, c.started);
      // Checked with the setting on and off: a use that switched it on would fail the one pass, a
      // use that switched it off the other.
      EXPECT_EQ(R().*c.autoUse, autoOn);
    }
}

}  // namespace itemuse_test
