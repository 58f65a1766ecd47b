// The use of a shortcut slot's item: the refusals common to every item, the
// shared procedures and the handling of each item family, seen from the
// outside as the note written, the requests sent, the state of the item's
// bag record, the entry left on the bar and the cursor's pick slot; and the
// quantity prompt of a double click.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/qo_fight.h"
#include "controlform_fixture.h"
#include "features/items/item_rules.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/items/weapon_records.h"
#include "features/sea/drel_boatmanager.h"
#include "features/skills/drel_studywugon.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "shell/qm_shortcutuse.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_groupmanager.h"

namespace shortcut_use_test {

// The items of the table with their kind and direct-use flag.
struct ItemDef {
  uint16_t Id;
  uint8_t Kind;
  uint8_t Direct;
};
constexpr ItemDef kItems[] = {
    {28001, 18, 0},  // a potion
    {28276, 18, 0},  // used from the bar
    {63585, 18, 0},  // refused in a battle
    {16001, 6, 0},   // a thrown weapon
    {31001, 35, 1},  // a direct-use item
    {31002, 35, 0},  // no use of its own
    {58514, 18, 0},  // effect slot 1
    {28249, 18, 0},  // effect slot 7
    {28250, 18, 0},  // effect slot 8
    {28216, 18, 0},  // guard pill 1
    {28219, 18, 0},  // eaten item 1
    {28220, 18, 0},  // eaten item 2
    {28221, 18, 0},  // eaten item 3
    {58264, 18, 0},  // learning points stored
    {58399, 18, 0},  // evil aura stored
    {58400, 18, 0},  // evil aura taken
    {28328, 18, 0},  // courage
    {28343, 18, 0},  // used only with a PK value
    {28165, 18, 0},  // quick point reset
    {63555, 18, 0},  // quick point reset with its own end
    {45001, 35, 0},  // a work tool
    {45007, 35, 0},  // a work tool allowed on map 9122
    {45010, 35, 0},  // a work tool not allowed there
    {45003, 35, 0},  // a compose tool
    {45002, 35, 0},  // a fishing rod
    {40774, 35, 0},  // an event item
    {37268, 35, 0},  // an exchange item
    {40420, 35, 0},  // a wilderness item
    {58107, 35, 0},  // a snowball
    {58641, 35, 0},  // a merchant item
    {58005, 35, 0},  // the special manual
    {48013, 35, 0},  // a leader's item
    {48009, 35, 0},  // the ship item
    {58609, 35, 0},  // a clay figure
    {31701, 18, 0},  // an item for the third transformation's mark
    {31706, 18, 0},  // an item for the meridian mark
    {58098, 35, 1},  // a school item, used by its kind after the school note
    {58099, 35, 0},  // a school item that stops at the note
    {58257, 35, 0},  // the portable stall
    {37111, 35, 0},  // bound to an ancient weapon in hand
    {37114, 35, 0},  // the restoring doll, asked first
    {44048, 35, 0},  // bound to a cultivated weapon in hand
    {45201, 35, 0},  // a prospecting tool
    {45204, 35, 0},  // a tool worked with its own cursor
    {37125, 35, 0},  // a greeting card
};

constexpr int kSlot = 2;  // the slot the tests use

class ShortcutUse : public ControlFormTest {
 public:
  void SetUp() override {
    ControlFormTest::SetUp();
    for (const ItemDef& d : kItems) {
      const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemRecords[position].SetItemId(d.Id);
      gamedata::ItemRecords[position].SetKind(d.Kind);
      gamedata::ItemRecords[position].SetU8(467, d.Direct);
      gamedata::ItemIdIndex[d.Id] = position;
    }
    globals.Keep(RoleHooks);
    globals.Keep(ItemRuleHooks);
    InstallRoleHooks();
    globals.Set(qm_Cursor, &cursor);
    SkillsView().SetHighLevelSkill(&skills);
    globals.Set(qm_GroupManager, &groups);
    globals.Keep(QoFight);
    globals.Keep(qm_SceneCtrl);
    cursor.ShortcutSlot = 7;
  }
  void TearDown() override {
    ControlFormTest::TearDown();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }

  // The item in the bag, in state 20 and on the bar at kSlot; its bag slot.
  int Put(uint16_t id, uint16_t word = 0, uint8_t itemByte = 0) {
    EXPECT_TRUE(role.AddItem(id, word, itemByte, 20)) << id;
    int c = 0, s = 0;
    EXPECT_TRUE(role.FindShortcutItem(id, word, itemByte, c, s));
    role.Shortcuts[kSlot] = {id, word, itemByte, 1, static_cast<uint16_t>(s), 0, 1};
    return s;
  }
  // The item on the bar while its bag record (if any) is no longer in state 20.
  void PutOnBarOnly(uint16_t id) {
    for (auto& bag : role.Bags)
      for (RoleItemRec& r : bag)
        if (r.ItemId == id) r.State = 0;
    role.Shortcuts[kSlot] = {id, 0, 0, 1, 5, 1, 1};
  }
  // The bag record's state of the item (-1: no record of it).
  int BagState(uint16_t id) const {
    const int c = Tqm_Role::ContainerOfItem(id);
    if (c < 1) return -1;
    for (int i = 0; i < role.UsedOf(c); ++i) {
      const RoleItemRec& r = role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
      if (r.ItemId == id) return r.State;
    }
    return -1;
  }
  // Sent messages in hex, the random serial of a use request shown as SS.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) {
      if (m.size() == 15 && static_cast<uint8_t>(m[0]) == 0x0B)
        out.push_back(Hex(m.substr(0, 7)) + " SS " + Hex(m.substr(11)));
      else if (m.size() == 6 && static_cast<uint8_t>(m[0]) == 0x57)
        out.push_back(Hex(m.substr(0, 2)) + " SS");
      else
        out.push_back(Hex(m));
    }
    return out;
  }
  void Fight(uint8_t mode) {
    fight = std::make_unique<TQo_Fight>();
    fight->BattleMode = mode;
    QoFight = fight.get();
  }
  // A battle of the mode with the own fighter's inner force, the role's evil
  // aura and the weapon in hand (0: none).
  void ClayFigureFight(uint8_t mode, int32_t innerPower, int32_t aura, uint16_t weapon) {
    Fight(mode);
    fight->Players[0].InternalPower = innerPower;
    role.FShaQi = aura;
    role.Equip[5].ItemId = weapon;
  }
  void Scene(uint16_t map) {
    scene = std::make_unique<Tqm_SceneCtrl>();
    scene->MapId = map;
    qm_SceneCtrl = scene.get();
  }
  void Use() { Tqm_ShortcutUse(kSlot).Run(); }
  // The special manual's basic internal power and online time.
  void ManualRequirementsMet() {
    role.FSecondSkills[5].Level = 100;
    ItemRuleHooks.OnlineTime = [] { return 192001; };
  }

 public:
  // What the cases' set-up reaches.
  using ControlFormTest::men;
  using ControlFormTest::role;
  Tqm_Cursor cursor;
  TPelk_HighLevelSkill skills;
  Tqm_GroupManager groups;
  std::unique_ptr<TQo_Fight> fight;
  std::unique_ptr<Tqm_SceneCtrl> scene;
};

// One use: the state before, the item, and what it leaves.
struct Case {
  const char* Name;
  uint16_t Id;
  std::function<void(ShortcutUse&)> Before;  // after the item was put on the bar
  std::vector<std::string> Notes;
  std::vector<std::string> Sent;
  int BagState;        // of the item's record; -1 none
  uint16_t EntryAfter; // the item id left on the bar
  int8_t PickSlot;     // the cursor's pick slot after the use
};

const auto kNothing = [](ShortcutUse&) {};

std::vector<Case> Cases() {
  const std::string potionUse = "0B 61 6D 00 00 00 01 SS 00 00 00 00";
  return {
      // ---- the common refusals and the standard procedures ----
      {"a potion is used", 28001, kNothing, {}, {potionUse}, 0, 0, -1},
      {"a fainted role", 28001, [](ShortcutUse& t) { t.role.FStatus[9] = 31; }, {"昏迷状态下无法使用"}, {}, 20, 28001, 7},
      {"in jail", 28001, [](ShortcutUse& t) { t.men.OwnMan->MapNo = 1802; }, {"狱中不能使用任何物品"}, {}, 20, 28001, 7},
      {"a special scene", 28001, [](ShortcutUse& t) { t.Scene(1741); }, {"特殊场景不能使用此指令"}, {}, 20, 28001, 7},
      {"a mini game runs", 28001, [](ShortcutUse& t) { t.Scene(100), t.scene->SceneKind = 3; }, {}, {}, 20, 28001, 7},
      {"the quiz runs", 28001, [](ShortcutUse& t) { t.Scene(1300), t.role.QuizEntered = 1; },
       {"「智力大挑战活动尚未结束」"}, {}, 20, 28001, 7},
      {"a clay figure works", 28001, [](ShortcutUse& t) { t.Fight(1), t.fight->PuppetItemId = 58609; },
       {"绝学泥偶效用仍在,不得使用此指令"}, {}, 20, 28001, 7},
      {"a merchant and a tool", 45001, [](ShortcutUse& t) { t.men.OwnMan->Face = 12; }, {"商人,不能使用此指令"}, {}, 20, 45001, 7},
      {"item gone: emptied", 28276, [](ShortcutUse& t) { t.PutOnBarOnly(28276); }, {}, {}, 0, 0, -1},
      {"from the bar", 28276, kNothing, {}, {"0B 74 6E 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"refused in a battle", 63585, [](ShortcutUse& t) { t.Fight(1); }, {"战斗中不能使用此物品"}, {}, 20, 63585, -1},
      {"direct use", 31001, kNothing, {}, {"0B 19 79 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"direct use, item gone: wiped", 31001, [](ShortcutUse& t) { t.PutOnBarOnly(31001); }, {}, {}, 0, 0, -1},
      {"no use of its own", 31002, kNothing, {}, {}, 20, 31002, -1},
      // ---- thrown weapons ----
      {"thrown in the safe zone", 16001,
       [](ShortcutUse& t) { t.Fight(5), t.fight->Players[0].Row = 90; }, {"安全区内无法使用暗器"}, {}, 20, 16001, -1},
      {"thrown out of a battle", 16001, kNothing, {}, {}, 20, 16001, -1},
      {"thrown from row 89", 16001, [](ShortcutUse& t) {
         t.Fight(5), t.fight->Players[0].Row = 89, t.fight->Players[0].LeadValue = 43, t.fight->CurCommand.Visible = 1;
       }, {}, {}, 0, 0, -1},
      // ---- timed effects and points ----
      {"effect slot 1", 58514, kNothing, {}, {"9E 50 02 01 92 E4 00 00 00"}, 0, 0, -1},
      {"own effect slot running", 28250, [](ShortcutUse& t) { t.skills.TimedPills[8].Start = 5; },
       {"烈阳乾坤丹药效中..."}, {}, 20, 28250, -1},
      {"another pill running", 28249, [](ShortcutUse& t) { t.skills.TimedPills[8].Start = 5; },
       {"丹药药效中..."}, {}, 20, 28249, -1},
      {"guard pill", 28216, kNothing, {}, {"9E 4A 01 01"}, 0, 0, -1},
      {"guard pill running", 28216, [](ShortcutUse& t) { t.skills.DefencePillStart[0] = 9; }, {"烈日丹药效中..."}, {}, 20, 28216, -1},
      {"eaten item", 28219, kNothing, {}, {"A6 09 01"}, 0, 0, -1},
      {"eaten item twice already", 28219, [](ShortcutUse& t) { t.skills.EatenCount[1] = 2; }, {"只能吃两颗唷"}, {}, 20, 28219, -1},
      {"learning points short", 58264, [](ShortcutUse& t) { t.role.FLearnPoints = 9999; },
       {"学点为10000以上才能记忆"}, {}, 20, 58264, -1},
      {"learning points enough: freed before the question", 58264, [](ShortcutUse& t) { t.role.FLearnPoints = 10000; },
       {}, {}, 0, 0, -1},
      // From the bar an aura of exactly 500000 allows both aura items.
      {"aura at 500000 stored", 58399, [](ShortcutUse& t) { t.role.FShaQi = 500000; }, {}, {}, 0, 0, -1},
      {"aura at 500000 taken", 58400, [](ShortcutUse& t) { t.role.FShaQi = 500000; }, {}, {}, 0, 0, -1},
      {"aura short of storing", 58399, [](ShortcutUse& t) { t.role.FShaQi = 499999; },
       {"煞气需大于500000才能储存"}, {}, 20, 58399, -1},
      {"aura past taking", 58400, [](ShortcutUse& t) { t.role.FShaQi = 500001; },
       {"煞气需小于500000才能使用"}, {}, 20, 58400, -1},
      {"courage at the top", 28328, [](ShortcutUse& t) { t.role.FCourage = 100; }, {"胆识已达上限"}, {}, 20, 28328, -1},
      {"courage below the top", 28328, [](ShortcutUse& t) { t.role.FCourage = 99; }, {},
       {"0B A8 6E 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"no pk value", 28343, kNothing, {"使用条件不符"}, {}, 20, 28343, -1},
      {"a pk value", 28343, [](ShortcutUse& t) { t.role.StoreAttribute(56, 3); }, {},
       {"0B B7 6E 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"quick reset without points", 28165, [](ShortcutUse& t) { t.role.FLearnPoints = 999; },
       {"学点不够 至少要1000点"}, {}, 20, 28165, -1},
      // ---- tools ----
      {"a work tool", 45001, kNothing, {}, {}, 4, 0, kSlot},
      {"a tool not allowed on map 9122", 45010, [](ShortcutUse& t) { t.men.OwnMan->MapNo = 9122; }, {}, {}, 20, 45010, -1},
      {"a tool allowed on map 9122", 45007, [](ShortcutUse& t) { t.men.OwnMan->MapNo = 9122; }, {}, {}, 4, 0, kSlot},
      {"a compose tool", 45003, kNothing, {}, {"5F CB AF 00 00 00"}, 4, 0, kSlot},
      {"fishing level 30", 45002, [](ShortcutUse& t) { t.role.FWorkSkills[9].Level = 30; }, {"捕鱼技能等级不足"}, {}, 20, 45002, -1},
      {"fishing level 31", 45002, [](ShortcutUse& t) { t.role.FWorkSkills[9].Level = 31; }, {}, {}, 4, 0, kSlot},
      {"prospecting on a ferry", 45201, [](ShortcutUse& t) {
         t.role.FAdvancedSkills[0] = AdvancedSkillRec{1, 6};
         t.role.FCarriageId = 501;
       }, {"在渡轮上无法探勘"}, {}, 20, 45201, -1},
      // ---- events, picks and restricted items ----
      {"an event item", 40774, kNothing, {}, {"98 03 01"}, 0, 0, -1},
      {"an exchange item", 37268, kNothing, {}, {"98 96 11 00 00"}, -1, 0, -1},
      {"wilderness rule", 40420, [](ShortcutUse& t) { t.role.SetOwnSchool(26), t.men.OwnMan->MapNo = 5001; },
       {"必须在野外才能使用"}, {}, 20, 40420, -1},
      {"in the wilderness", 40420, [](ShortcutUse& t) { t.role.SetOwnSchool(26), t.men.OwnMan->MapNo = 5000; }, {},
       {"94 04"}, 20, 40420, -1},
      {"snowball while riding", 58107, [](ShortcutUse& t) { t.men.OwnMan->Riding = 1; }, {"骑马不能进行雪球pk"}, {}, 20, 58107, -1},
      {"snowball", 58107, kNothing, {}, {}, 0, 0, -1},
      {"merchant item, no merchant", 58641, kNothing, {"此角色无法使用..."}, {}, 20, 58641, -1},
      {"merchant item", 58641, [](ShortcutUse& t) { t.men.OwnMan->Figure = 140; }, {},
       {"0B 11 E5 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"no third transformation mark", 31701, [](ShortcutUse& t) { t.role.MeridianMark = 1; }, {"使用条件不符"}, {},
       20, 31701, -1},
      {"third transformation mark", 31701, [](ShortcutUse& t) { t.role.ThirdTransformMark = 1; }, {},
       {"0B D5 7B 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"no meridian mark", 31706, [](ShortcutUse& t) { t.role.ThirdTransformMark = 1; }, {"使用条件不符"}, {}, 20,
       31706, -1},
      {"meridian mark", 31706, [](ShortcutUse& t) { t.role.MeridianMark = 1; }, {},
       {"0B DA 7B 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"another school, then by kind", 58098, [](ShortcutUse& t) { t.role.SetOwnSchool(5); },
       {"必须是第19门派的弟子才能使用"}, {"0B F2 E2 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"another school stops", 58099, [](ShortcutUse& t) { t.role.SetOwnSchool(5); },
       {"必须是第19门派的弟子才能使用"}, {}, 20, 58099, -1},
      // 商道 is the stall's own level (经商之道), not the trade skill.
      {"the stall with the trade skill only", 58257, [](ShortcutUse& t) { t.role.FTradeLevel = 1; }, {"商道等级不足"},
       {}, 20, 58257, -1},
      {"the stall with its level", 58257, [](ShortcutUse& t) { t.role.StallLevel = 1; }, {}, {}, 20, 58257, -1},
      {"a group member", 48013, [](ShortcutUse& t) { t.men.OwnMan->Group = 3; }, {"队员无法使用此物品"}, {}, 20, 48013, 7},
      {"the leader's item", 48013, kNothing, {}, {"57 05 SS"}, 0, 0, -1},
      {"the ship item, not the captain", 48009, kNothing, {"在船上是船长才能使用"}, {}, 20, 48009, -1},
      {"clay figure out of a battle", 58609, kNothing, {"非战斗中,无法使用"}, {}, 20, 58609, -1},
      // A clay figure costs the fighter's inner force and asks for evil aura
      // and a bare hand (58609: 250 and 10000).
      {"clay figure in a battle", 58609, [](ShortcutUse& t) { t.ClayFigureFight(1, 250, 10000, 0); }, {},
       {"0B F1 E4 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"clay figure at a sect contest", 58609, [](ShortcutUse& t) { t.ClayFigureFight(10, 250, 10000, 0); },
       {"门派比武,无法使用"}, {}, 20, 58609, -1},
      {"clay figure without the inner force", 58609, [](ShortcutUse& t) { t.ClayFigureFight(1, 249, 10000, 0); },
       {"内力不足"}, {}, 20, 58609, -1},
      {"clay figure without the evil aura", 58609, [](ShortcutUse& t) { t.ClayFigureFight(1, 250, 9999, 0); },
       {"煞气不足"}, {}, 20, 58609, -1},
      {"clay figure with a weapon in hand", 58609, [](ShortcutUse& t) { t.ClayFigureFight(1, 250, 10000, 15902); },
       {"手上武器不符"}, {}, 20, 58609, -1},
      // The special manual with its flag set uses the bag record that holds
      // it; without one nothing is used.
      {"the manual, flag set", 58005, [](ShortcutUse& t) {
         t.ManualRequirementsMet();
         t.role.StoreAttribute(37, 1), t.role.FCourage = 30;
         t.role.StoreAttribute(32, 40), t.role.StoreAttribute(35, 50), t.role.StoreAttribute(68, 46000);
       }, {}, {"0B 95 E2 00 00 00 01 SS 00 00 00 00"}, 0, 0, -1},
      {"the manual, flag set, not in the bag", 58005, [](ShortcutUse& t) {
         t.PutOnBarOnly(58005);
         t.ManualRequirementsMet();
         t.role.StoreAttribute(37, 1), t.role.FCourage = 30;
         t.role.StoreAttribute(32, 40), t.role.StoreAttribute(35, 50), t.role.StoreAttribute(68, 46000);
       }, {}, {}, 0, 58005, -1},
  };
}

// The merchant item used from the bar is in use: a second one from the bar
// is refused until the server ends it.
TEST_F(ShortcutUse, TheMerchantItemFromTheBarRefusesASecondUse) {
  men.OwnMan->Figure = 140;
  Put(58641);
  Use();
  EXPECT_EQ(role.ItemInUse, 1);
  EXPECT_EQ(sent.size(), 1u);
  Put(58641);
  Use();
  EXPECT_EQ(Notes().back(), "已经在使用中...");
  EXPECT_EQ(sent.size(), 1u);
}

// The quick point reset an item starts is the state the study window
// spends by: a thousand points at least, sent at once with the rate of item
// 63555, until that item's 480,000 ms have passed.
TEST_F(ShortcutUse, TheQuickResetOfAnItemIsTheStudyWindowsQuickSpending) {
  Tqm_CommandForm commands;
  globals.Set(qm_CommandForm, &commands);
  globals.Keep(StudyWugon);
  role.FLearnPoints = 3000;
  role.FEssence = 400;
  Put(63555);
  Use();
  EXPECT_EQ(Notes().back(), "你现在是快速消点状态 快去消点吧!");
  TDrel_StudyWugon* w = OpenStudyWindow(0, 77, "Teacher", {{1101, 50, 0, "S1101"}});
  ASSERT_NE(w, nullptr);
  w->TeachSelected = 0;
  sent.clear();
  w->StudyPointsEntered(true, 999);
  EXPECT_EQ(Notes().back(), "在快速消点状态下 至少要1000点才能消");
  EXPECT_TRUE(sent.empty());
  w->StudyPointsEntered(true, 1000);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 AA"}));
  // 1000 points at 2500 a second: no wait once the server makes it ready.
  EXPECT_EQ(w->QuickDelay, 0);
  qm_NowTime += 480001;
  w->Tick();
  EXPECT_EQ(Notes().back(), "你的快速消点状态 已经结束了");
  // Over: a small request is a plain one again.
  role.FEssence = 400;
  sent.clear();
  w->StudyPointsEntered(true, 5);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 14), "5E 4D 00 4D 04");
  w->Close();
  handler.ResetForms();
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

class ShortcutUseCase : public ShortcutUse, public ::testing::WithParamInterface<Case> {};

TEST_P(ShortcutUseCase, LeavesItsNoteRequestsBagAndCursor) {
  const Case& k = GetParam();
  Put(k.Id);
  k.Before(*this);
  Use();
  EXPECT_EQ(Notes(), k.Notes);
  EXPECT_EQ(Sent(), k.Sent);
  EXPECT_EQ(BagState(k.Id), k.BagState);
  EXPECT_EQ(role.Shortcuts[kSlot].ItemId, k.EntryAfter);
  EXPECT_EQ(cursor.ShortcutSlot, k.PickSlot);
}

INSTANTIATE_TEST_SUITE_P(ItemFamilies, ShortcutUseCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.Name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name + "_" + std::to_string(info.index);
                         });

// The weapon-bound items are used only while the weapon in hand is one of
// the own character's ancient (both its item id and second word) or
// cultivated (its second word) weapons the server keeps.
TEST_F(ShortcutUse, WeaponBoundItemsNeedTheirWeaponInHand) {
  const struct {
    const char* name;
    uint16_t item;
    RoleEquipRec hand;
    const char* note;  // nullptr: used
  } cases[] = {
      {"ancient weapon in hand", 37111, {11180, 0x0A0A, 0, 0}, nullptr},
      {"its item id with another word", 37111, {11180, 0x0A0B, 0, 0}, "请先装备上古武器"},
      {"another character's ancient weapon", 37111, {12181, 0x0B0B, 0, 0}, "请先装备上古武器"},
      {"nothing in hand: ancient", 37111, {}, "请先装备上古武器"},
      {"cultivated weapon in hand", 44048, {15901, 0x0C0C, 0, 0}, nullptr},
      {"another character's cultivated weapon", 44048, {15902, 0x0D0D, 0, 0}, "请先装备属性武器"},
      {"an ancient weapon is no cultivated one", 44048, {11180, 0x0A0A, 0, 0}, "请先装备属性武器"},
      {"nothing in hand: cultivated", 44048, {}, "请先装备属性武器"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsView().ClearWeaponRecords();
    ListsView().ClearCultivatedWeapons();
    ItemsView().SetWeaponRecord(19, {.Word = 0x0A0A, .ItemId = 11180});
    ItemsView().SetWeaponRecord(20, {.Word = 0x0B0B, .ItemId = 12181});
    ListsView().CultivatedWeaponToFill(2).Word = 0x0C0C;
    ListsView().CultivatedWeaponToFill(3).Word = 0x0D0D;
    role.Equip[5] = c.hand;
    sent.clear();
    log.Notices.clear();
    Put(c.item);
    Use();
    if (c.note) {
      EXPECT_EQ(Notes(), std::vector<std::string>{c.note});
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(role.Shortcuts[kSlot].ItemId, c.item);
    } else {
      EXPECT_TRUE(Notes().empty());
      EXPECT_EQ(sent.size(), 1u);
      EXPECT_EQ(role.Shortcuts[kSlot].ItemId, 0);
    }
    role.Bags = {};
    role.UsedSlots = {};
    role.Shortcuts[kSlot] = {};
  }
}

// The restoring doll from the bar asks with its bar entry; the yes uses the
// carried doll of the bar and takes the entry off the bar, or empties the
// entry when no such doll is carried; the no leaves everything.
TEST_F(ShortcutUse, TheRestoringDollFromTheBarIsUsedOrEmptiedByTheAnswer) {
  Tqm_OKCancelForm question;
  globals.Set(qm_OKCancelForm, &question);
  ItemsView().ClearWeaponRecords();
  ItemsView().SetWeaponRecord(0, {.Word = 0x0A0A, .ItemId = 11180});
  role.Equip[5] = {11180, 0x0A0A, 0, 0};
  const struct {
    const char* name;
    uint8_t itemByte;  // of the carried doll
    bool yes;
    bool used;
    uint16_t entryAfter;  // the item id left on the bar
  } cases[] = {
      {"yes with the doll of the bar", 200, true, true, 0},
      {"yes without such a doll", 7, true, false, 0},
      {"no", 200, false, false, 37114},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    Put(37114, 0, c.itemByte);
    Use();
    ASSERT_TRUE(question.Asking());
    EXPECT_EQ(question.Prompt, "确定使用还原娃娃?");
    EXPECT_TRUE(sent.empty());
    if (c.yes) question.Confirm();
    else question.Cancel();
    if (c.used) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x0B);  // the use request
      EXPECT_EQ(BagState(37114), 0);  // the doll has left the bar
    } else {
      EXPECT_TRUE(sent.empty());
    }
    EXPECT_EQ(role.Shortcuts[kSlot].ItemId, c.entryAfter);
    if (!c.used) {
      EXPECT_EQ(role.Shortcuts[kSlot].Used, c.yes ? 0 : 1);
    }
    role.Shortcuts[kSlot] = {};
  }
}

TEST_F(ShortcutUse, AThrownWeaponIsAimedOnlyBelowRow90InABattleOfKind5) {
  for (uint8_t row : {89, 90}) {
    SCOPED_TRACE(row);
    Put(16001);
    Fight(5);
    fight->Players[0].Row = row;
    fight->Players[0].LeadValue = 43;
    fight->CurCommand.Visible = 1;
    Use();
    EXPECT_EQ(fight->Players[0].PendingItemId, row == 89 ? 16001 : 0);
  }
}

// The items that change the cursor leave it armed, so that the next press on
// the map is the cursor's own use of its number, as from the bag.
TEST_F(ShortcutUse, AnItemCursorIsArmedForTheNextPressOnTheMap) {
  const struct {
    uint16_t item;
    int32_t cursorNo;
    int8_t pickSlot;  // the tool in hand keeps no slot for a later pick
  } cases[] = {{37007, 44, kSlot}, {40992, 56, kSlot}, {45204, 63, -1}};
  role.FAdvancedSkills[0] = AdvancedSkillRec{1, 6};  // the skill the cursor tool needs
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    if (gamedata::ItemIdIndex[c.item] == 0) {
      const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemRecords[position].SetItemId(c.item);
      gamedata::ItemRecords[position].SetKind(35);
      gamedata::ItemIdIndex[c.item] = position;
    }
    cursor.PickMode = 0;
    cursor.ChangeCursor(0);
    Put(c.item);
    Use();
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(cursor.CurrentCursor, c.cursorNo);
    EXPECT_EQ(cursor.PickMode, 1);
    EXPECT_EQ(cursor.ShortcutSlot, c.pickSlot);
    role.Bags = {};
    role.UsedSlots = {};
    role.Shortcuts[kSlot] = {};
  }
}

TEST_F(ShortcutUse, AnEmptiedEntryKeepsItsLinkAndAWipedOneDoesNot) {
  PutOnBarOnly(28276);  // from the bar: emptied
  Use();
  EXPECT_EQ(role.Shortcuts[kSlot].Slot, 5);
  EXPECT_EQ(role.Shortcuts[kSlot].Bound, 1);
  PutOnBarOnly(31001);  // direct use: wiped
  Use();
  EXPECT_EQ(role.Shortcuts[kSlot].Slot, 0);
  EXPECT_EQ(role.Shortcuts[kSlot].Bound, 0);
}

TEST_F(ShortcutUse, TheRequestItemWaitsFiveSecondsBetweenRequests) {
  const uint16_t id = 40386;
  const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
  gamedata::ItemRecords[position].SetItemId(id);
  gamedata::ItemRecords[position].SetKind(35);
  gamedata::ItemIdIndex[id] = position;
  Tqm_CommandForm commands;
  test_support::ScopedGlobal guard(qm_CommandForm, &commands);
  Put(id);
  Use();
  qm_NowTime += 4999;
  Use();
  EXPECT_EQ(Sent(), std::vector<std::string>{"8A 0A C2 9D 00 00 00"});
  qm_NowTime += 1;
  Use();
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_TRUE(Notes().empty());
}

// ---- the quantity prompt ----------------------------------------------------------------

class ShortcutPrompt : public ShortcutUse {
 protected:
  void SetUp() override {
    ShortcutUse::SetUp();
    globals.Set(TextInputForm, &input);
    gamedata::ItemRecords[gamedata::ItemIdIndex[28001]].SetName("金创药");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(role.AddItem(28001, 0, 0, 20));
    role.Shortcuts[kSlot] = {28001, 0, 0, 1, 0, 0, 1};
  }
  Tqm_TextInputForm input;
};

TEST_F(ShortcutPrompt, ADoubleClickAsksForAtMostTheItemsOnTheBar) {
  panel->ShortcutImages[kSlot].DblClick();
  EXPECT_EQ(input.Prompt, "请输入要放置「金创药」的物品到装备栏的数量(1..3)");
  EXPECT_EQ(panel->PendingShortcutItem, 28001);
  EXPECT_EQ(panel->PendingShortcutMax, 3);
  EXPECT_TRUE(input.Asking());
}

TEST_F(ShortcutPrompt, AnswersTakeOffUpToTheLargestQuantity) {
  const struct {
    bool Ok;
    int32_t N;
    int32_t LeftInState20;
  } cases[] = {{true, 0, 3}, {true, -1, 3}, {false, 2, 3}, {true, 2, 1}, {true, 9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Ok) + " " + std::to_string(c.N));
    for (int page = 1; page <= 3; ++page) settings.ShortcutPages[static_cast<size_t>(page - 1)][0] = {28001, 0, 0, 1, 0, 0, 1};
    for (int i = 0; i < 3; ++i) role.Bags[2][static_cast<size_t>(i)].State = 20;
    settings.ShortcutPage = 1;
    panel->PendingShortcutItem = 28001;
    panel->PendingShortcutMax = 3;
    panel->ShortcutQuantityAnswer(c.Ok, c.N);
    EXPECT_EQ(role.CountShortcutItems(28001), c.LeftInState20);
  }
}

TEST_F(ShortcutPrompt, NothingHappensOnTheListedMaps) {
  for (uint16_t map : {1741, 1742, 1743, 1750, 1751, 6457}) {
    SCOPED_TRACE(map);
    Scene(map);
    panel->PendingShortcutItem = 0;
    panel->ShortcutImages[kSlot].DblClick();
    EXPECT_EQ(panel->PendingShortcutItem, 0);
    EXPECT_FALSE(input.Asking());
  }
}

// ---- the slot widget ----------------------------------------------------------------------

TEST_F(ShortcutUse, ASlotDrawsItsEntryAndAnEmptySlotCannotBeDragged) {
  Put(28001);
  Tqm_ShortCutImage& slot = panel->ShortcutImages[kSlot];
  canvas.calls.clear();
  slot.Paint();
  ASSERT_EQ(canvas.Of("item").size(), 1u);
  EXPECT_EQ(canvas.Of("item")[0].index, 28001);
  EXPECT_EQ(slot.Picture, 28001);
  EXPECT_EQ(slot.DragLocked, 0);
  Tqm_ShortCutImage& empty = panel->ShortcutImages[kSlot + 1];
  canvas.calls.clear();
  empty.Paint();
  EXPECT_TRUE(canvas.Of("item").empty());
  EXPECT_EQ(empty.Picture, 0);
  EXPECT_EQ(empty.DragLocked, 1);
}

// Through the window manager: a left press and release on a slot, even
// before the next frame, only drags it onto itself and uses nothing; a
// right press uses the item.
TEST_F(ShortcutUse, ALeftClickOnASlotUsesNothingARightPressUsesTheItem) {
  WireGameInput();
  Tqm_StageCtrl stage;
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  Put(28001);
  panel->SetVisible(true);
  handler.AddForm(panel.get());
  const int32_t x = 190 + 42 * kSlot + 10, y = 600 - 62 + 10;
  handler.SetMousePos(x, y);
  handler.DrawAll();
  ASSERT_EQ(handler.Hover, &panel->ShortcutImages[kSlot]);
  for (int click = 0; click < 2; ++click) {
    handler.MouseDown(platform::mbLeft, 0, x, y);
    handler.MouseUp(platform::mbLeft, 0, x, y);
  }
  handler.DblClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(role.Shortcuts[kSlot].ItemId, 28001);
  EXPECT_EQ(handler.Dragged, nullptr);
  handler.MouseDown(platform::mbRight, 0, x, y);
  handler.MouseUp(platform::mbRight, 0, x, y);
  EXPECT_EQ(Sent(), std::vector<std::string>{"0B 61 6D 00 00 00 01 SS 00 00 00 00"});
  handler.Forget(panel.get());
}

// A greeting card pressed on the bar with no card shown opens the viewer
// and is used; pressed again while that card shows, it stays on the bar and
// no use request goes out.
TEST_F(ShortcutUse, AGreetingCardIsUsedOnlyWhileNoCardShows) {
  const ItemsView items;
  Put(37125);
  panel->ShortcutImages[kSlot].RightMouseDown(0, 0, 0);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].substr(0, 8), "0B 05 91");
  EXPECT_EQ(role.Shortcuts[kSlot].ItemId, 0);
  const TZor_ReadBeatifyCard* const shown = items.CardViewer();
  ASSERT_NE(shown, nullptr);
  sent.clear();
  Put(37125);
  panel->ShortcutImages[kSlot].RightMouseDown(0, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(role.Shortcuts[kSlot].ItemId, 37125);
  EXPECT_EQ(items.CardViewer(), shown);
}

TEST_F(ShortcutUse, ARightPressUsesTheSlotsItem) {
  Put(28001);
  panel->ShortcutImages[kSlot].RightMouseDown(0, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"0B 61 6D 00 00 00 01 SS 00 00 00 00"});
}

}  // namespace shortcut_use_test
