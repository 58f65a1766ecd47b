// The command panel of battle mode 19: the operations the code-252 messages
// call (status icons, skill slots, cooldowns, structure pictures, group
// markers), its commands, skills, points and items on mouse and keys, its
// tooltips, and headless frames of the panel for fixture heroes on maps of
// the four map groups compared with stored pictures
// (tests/battle/pictures/war19_panel_*.sum).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/qm_bytes.h"
#include "battle/battle_feature_hooks.h"
#include "battle_fixture.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/warkind19_tables.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/trade/zor_dotastore.h"
#include "gendata/generator.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "scene/qo_diamondgrid.h"
#include "scene/scene_elm.h"
#include "scene/wex_scenehandle.h"
#include "support/generated_tree.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/competitions_view.h"
#include "world/mainrole.h"

namespace war19_panel_test {

constexpr int32_t kOwnId = 5000, kOther = 5001;

struct SkillData {
  uint32_t id;
  uint8_t kind, cost, range, cooldown, need, shape;
  uint32_t area;
};

// A hero file: every hero's skill s at level v has the data of skill s with
// the id raised by 10 x (v - 1) for levels above 1; the attack range is 3.
std::string HeroFile(const std::array<SkillData, 4>& skills) {
  std::string b(kWarkind19HeroFileSize, '\0');
  for (size_t h = 0; h < 51; ++h) {
    const size_t rec = h * 1473;
    b[rec + 1] = 2;
    for (size_t s = 0; s < 4; ++s)
      for (size_t v = 0; v < 5; ++v) {
        const size_t at = rec + 2 + s * 360 + v * 72;
        const SkillData& k = skills[s];
        b.replace(at, 4, PackLong(k.id + static_cast<uint32_t>(10 * v)));
        const std::string name = "SK" + std::to_string(s + 1);
        b[at + 4] = static_cast<char>(name.size());
        b.replace(at + 5, name.size(), name);
        b[at + 23] = static_cast<char>(k.kind);
        b[at + 24] = static_cast<char>(k.cost);
        b[at + 27] = static_cast<char>(k.range);
        b[at + 28] = static_cast<char>(k.cooldown);
        b[at + 30] = static_cast<char>(k.need);
        b[at + 31] = static_cast<char>(k.shape);
        b.replace(at + 40, 4, PackLong(k.area + static_cast<uint32_t>(v)));
      }
    b[rec + 1442] = 4;
    b.replace(rec + 1443, 4, "Hero");
    b[rec + 1459] = 3;
  }
  return b;
}

class War19Panel : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    globals.Keep(SceneHandle);
    seed_ = platform::GlobalRandom().State();
    CompetitionsView().ArrangeWarkind19SlotTable().Clear();
    ASSERT_TRUE(LoadWarkind19HeroBytes(HeroFile({SkillData{4080, 2, 30, 4, 10, 1, 1, 2},
                                                 SkillData{4081, 2, 50, 5, 0, 3, 3, 4},
                                                 SkillData{4089, 2, 20, 6, 8, 6, 0, 9},
                                                 SkillData{4083, 1, 0, 0, 0, 5, 2, 0}})));
    role.SceneBattleFlag = 1;
    own.MapNo = 17001;
    Warkind19TeamSlot& mine = CompetitionsView().ArrangeWarkind19SlotTable()[1];
    mine.PlayerId = kOwnId;
    mine.Hero[0] = 4;  // level
    mine.Hero[1] = 7;  // hero type
    mine.Hero[42] = 1, mine.Hero[43] = 2, mine.Hero[44] = 0, mine.Hero[45] = 1;
    mine.Hero[47] = 2;  // unspent points
    mine.SetStatsLong(8, 100);  // inner force
    mine.SetBagEntry(1, 32001, 3);
    mine.SetBagEntry(2, 32229, 1);
    mine.SetBagEntry(3, 32002, 199);
    CompetitionsView().ArrangeWarkind19SlotTable()[2].PlayerId = kOther;
    CompetitionsView().ArrangeWarkind19SlotTable()[2].Hero[1] = 9;
    w = &CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  }
  void TearDown() override {
    CompetitionsView().FreeWarkind19Form();
    platform::GlobalRandom().SetState(seed_);
    BattleTest::TearDown();
  }
  // A battle of mode 19 whose own fighter may act, on a 61 x 61 field.
  TQo_Fight& War() {
    TQo_Fight& f = StartOwnBattle(60);
    f.BattleMode = 19;
    Me().TurnGranted = 1;
    Me().Row = Me().Col = 30;
    return f;
  }
  void ShowOwn() {
    w->ShownHero = w->OwnHero = 1;
    w->LoadHeroSkills();
  }
  std::string Sent() {
    std::string all;
    for (const std::string& m : sent) all += (all.empty() ? "" : " | ") + test_support::Hex(m);
    sent.clear();
    return all;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }

  Tzor_Warkind_19_Form* w = nullptr;
  uint32_t seed_ = 0;
};

TEST_F(War19Panel, AFighterPickedOnTheFieldShowsItsOwnersHero) {
  TQo_Fight& f = War();
  globals.Keep(BattleFeatureHooks);
  BattleFeatureHooks.ShowHeroOfOwner = [](int32_t ownerId) { CompetitionsModule::Get().ShowWarHeroOf(ownerId); };
  ShowOwn();
  const auto place = [&f](int32_t i, int32_t owner, uint8_t row, uint8_t col) {
    Human& h = f.AllFighters[i];
    h.Present = 1;
    h.OwnerId = owner;
    h.Row = row;
    h.Col = col;
  };
  place(40, kOther, 20, 25);
  place(41, kOwnId, 22, 25);
  place(42, 9999, 24, 25);  // an owner with no hero
  const auto click = [&f](int32_t row, int32_t col) {
    int32_t x = 0, y = 0;
    DiamondGrid::DiamondCellCenter(x, y, row, col, f.ViewOriginX, f.ViewOriginY, f.FieldWidth, f.FieldHeight);
    f.MouseMoveOnField(x, y);
    f.CommandAtCell(x, y, 0);
    f.MouseUpOnField();
  };
  Warkind19TeamSlot& other = CompetitionsView().ArrangeWarkind19SlotTable()[2];
  other.States[0] = 2;  // an item status: its icon shows for the watched hero
  other.States[1] = static_cast<uint8_t>(32205 & 0xFF);
  other.States[2] = static_cast<uint8_t>(32205 >> 8);
  click(20, 25);
  EXPECT_EQ(w->ShownHero, 2);
  EXPECT_FALSE(w->ShowsOwnHero());
  EXPECT_EQ(w->ItemStatus[1], 5);
  click(24, 25);
  EXPECT_EQ(w->ShownHero, 2) << "a character without a hero changes nothing";
  // Back on the own hero the skills come at its levels, 1 for a level 0.
  w->SkillSlots[3] = {};
  click(22, 25);
  EXPECT_EQ(w->ShownHero, 1);
  EXPECT_TRUE(w->ShowsOwnHero());
  EXPECT_EQ(w->SkillSlots[2].SkillId, 4081u + 10);  // level 2
  EXPECT_EQ(w->SkillSlots[3].SkillId, 4089u);       // level 0 loads level 1
  EXPECT_EQ(w->ItemStatusCount, 0);
}

TEST_F(War19Panel, StatusIconsByMapGroup) {
  War();
  Warkind19TeamSlot& h = CompetitionsView().ArrangeWarkind19SlotTable()[1];
  const auto entry = [&h](int k, uint8_t kind, uint16_t id, uint8_t effect) {
    const size_t at = static_cast<size_t>(k - 1) * 6;
    h.States[at] = kind;
    h.States[at + 1] = static_cast<uint8_t>(id);
    h.States[at + 2] = static_cast<uint8_t>(id >> 8);
    h.States[at + 3] = effect;
  };
  entry(1, 1, 4090, 0);
  entry(2, 2, 32205, 7);
  entry(3, 2, 32300, 9);   // given no icon and no flag
  entry(4, 2, 40000, 11);  // an item number out of range: counted, no icon
  entry(5, 2, 32210, 80);  // an effect number out of range: no flag
  entry(6, 3, 0x1234, 8);
  struct Case {
    int32_t map;
    int32_t skillStatus1;
    bool flag8;
  } cases[] = {{17001, 4090 - 4078, false}, {17050, 4090 - 4130, true}, {17130, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    own.MapNo = static_cast<uint16_t>(c.map);
    w->RefreshStatusIcons(1);
    EXPECT_EQ(w->SkillStatus[1], c.skillStatus1);
    EXPECT_EQ(w->SkillStatusCount, 1);
    EXPECT_EQ(w->ItemStatus[2], 5);
    EXPECT_EQ(w->ItemStatus[3], 0);
    EXPECT_EQ(w->ItemStatus[4], 40000 - 32200);
    EXPECT_EQ(w->ItemStatus[5], 10);
    EXPECT_EQ(w->ItemStatusCount, 3);
    EXPECT_EQ(F().War19EffectFlags[7], 1);
    EXPECT_EQ(F().War19EffectFlags[9], 0);
    EXPECT_EQ(F().War19EffectFlags[11], 1);  // the entry's effect stands though its icon does not
    EXPECT_EQ(F().War19EffectFlags[8], c.flag8 ? 1 : 0);
  }
}

TEST_F(War19Panel, SkillSlotsComeFromTheHeroTypeWithLevelsClamped) {
  War();
  ShowOwn();
  EXPECT_EQ(w->SkillSlots[1].SkillId, 4080u);
  EXPECT_EQ(w->SkillSlots[2].LevelShown, 2);
  EXPECT_EQ(w->SkillSlots[3].NeedLevel, 6);
  EXPECT_EQ(w->SkillSlots[4].Kind, 1);
  struct Case {
    uint8_t level;
    uint32_t id;
  } cases[] = {{0, 4081}, {1, 4081}, {3, 4101}, {5, 4121}, {6, 4121}, {255, 4121}};
  for (const Case& c : cases) {
    w->LoadSkillLevel(2, c.level);
    EXPECT_EQ(w->SkillSlots[2].SkillId, c.id) << static_cast<int>(c.level);
    EXPECT_EQ(w->SkillSlots[2].LevelShown, 2);  // the hero's level, not the argument
  }
  // A hero type out of range is no hero: empty slots.
  CompetitionsView().ArrangeWarkind19SlotTable()[1].Hero[1] = 60;
  w->LoadHeroSkills();
  EXPECT_EQ(w->SkillSlots[1].SkillId, 0u);
  EXPECT_EQ(w->SkillSlots[1].Picture, -1);
}

TEST_F(War19Panel, SkillUseStartsItsCooldownAndReArmsOnGroupB) {
  War();
  ShowOwn();
  w->SkillUsed(4081);
  EXPECT_EQ(w->SkillSlots[2].LastUse, qm_NowTime);
  EXPECT_EQ(w->SkillSlots[1].LastUse, 0u);
  own.MapNo = 17050;
  w->CommandState = 3;
  w->SkillUsed(4999);  // no such skill: no cooldown, still re-armed
  EXPECT_EQ(w->SkillSlots[1].LastUse, 0u);
  EXPECT_EQ(w->CommandState, 1);
  // Readiness: cooldown 10 s used 9 s ago is not ready; never used or
  // cooled is; a cooldown of 0 always is.
  own.MapNo = 17001;
  w->SkillSlots[1].LastUse = qm_NowTime - 9000;
  EXPECT_FALSE(w->IsSkillReady(1));
  w->SkillSlots[1].LastUse = qm_NowTime - 10001;
  EXPECT_TRUE(w->IsSkillReady(1));
  w->SkillSlots[2].LastUse = qm_NowTime;
  EXPECT_TRUE(w->IsSkillReady(2));
  Me().TurnGranted = 0;
  EXPECT_FALSE(w->IsSkillReady(2));
}

TEST_F(War19Panel, GroupMarkersStandOnTheMiniMap) {
  struct Case {
    int32_t map, row, col, x, y;
  } cases[] = {{17001, 87, 83, (83 - 43) * 60 / 40 + 719, (87 - 19) * 40 / 68 + 119},
               {17002, 10, 40, (40 - 47) * 60 / 39 + 729, (10 - 16) * 50 / 81 + 69},
               {17003, 100, 79, (79 - 47) * 60 / 32 + 729, (100 - 16) * 50 / 86 + 19},
               {17050, 5, 5, 11, 22}};
  for (const Case& c : cases) {
    Warkind19Marker& m = w->MiniMap[3];
    m = Warkind19Marker{9, c.row, c.col, c.map, 22, 11};
    w->PlaceGroupMarker(4);
    EXPECT_EQ(m.ScreenX, c.x) << c.map;
    EXPECT_EQ(m.ScreenY, c.y) << c.map;
  }
}

TEST_F(War19Panel, StructurePicturesFollowTheThirdsOfMaximumLife) {
  TQo_Fight& f = War();
  Wex_SceneHandle scene(false);
  SceneHandle = &scene;
  Human& tower = f.Npcs[4];
  tower.KindId = 60330;
  tower.MaxLife = 300;
  struct Case {
    int32_t life;
    int32_t base;
  } cases[] = {{99, 1700225}, {100, 1700215}, {199, 1700215}, {200, 1700205}, {300, 1700205}};
  for (const Case& c : cases) {
    w->UpdateStructurePictures(4, c.life, 0);
    EXPECT_EQ(scene.Element(2, 7).Name, std::to_string(c.base + 1)) << c.life;
    EXPECT_EQ(scene.Element(3, 20).Name, std::to_string(c.base + 10)) << c.life;
  }
  w->UpdateStructurePictures(4, 0, 0);
  EXPECT_EQ(scene.Element(2, 3).State, 5);
  EXPECT_EQ(scene.Element(3, 19).State, 5);
  // By code, for a record of another kind: list 5 (60332).
  w->UpdateStructurePictures(9, 0, 5);
  EXPECT_EQ(scene.Element(3, 31).State, 5);
  SceneHandle = nullptr;
}

TEST_F(War19Panel, PointsAndLearningSendTheirRequests) {
  War();
  ShowOwn();
  w->MouseDown(0, 757 + 5, 490);  // hero ability: the ability page
  EXPECT_EQ(w->Page, 1);
  struct Case {
    const char* what;
    int32_t x, y;
    uint8_t level, spent, points;
    int32_t map;
    const char* sent;
    const char* note;
  } cases[] = {
      {"learn skill 1", 643 + 5, 490, 4, 0, 2, 17001, "D1 0B 01", ""},
      {"skill 3 needs level 6", 643 + 76 + 5, 490, 4, 0, 2, 17001, "", ""},
      {"no points", 643 + 5, 490, 4, 0, 0, 17001, "", ""},
      {"all abilities", 650, 540, 4, 14, 1, 17001, "D1 0B 05", ""},
      {"all abilities at the limit", 650, 540, 4, 15, 1, 17001, "", "「全能力」投点已达上限！"},
      {"all abilities at level 1 on group B", 650, 540, 1, 0, 1, 17050, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    own.MapNo = static_cast<uint16_t>(c.map);
    Warkind19TeamSlot& h = CompetitionsView().ArrangeWarkind19SlotTable()[1];
    h.Hero[0] = c.level;
    h.Hero[46] = c.spent;
    h.Hero[47] = c.points;
    notes.Notices.clear();
    w->Page = 1;
    w->MouseDown(0, c.x, c.y);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
  }
  // Key I on group B at level 1 sends; Esc closes the page.
  w->Page = 1;
  w->HotKey('I');
  EXPECT_EQ(Sent(), "D1 0B 05");
  EXPECT_EQ(w->Page, 0);
  w->Page = 1;
  w->CancelAbilityPage();
  EXPECT_EQ(w->Page, 0);
}

// The battle's key handler hands the mode's letter keys to the panel.
TEST_F(War19Panel, BattleKeysReachThePanel) {
  War();
  ShowOwn();
  w->Page = 1;
  qo.BattleKeyDown('I', 0);
  EXPECT_EQ(Sent(), "D1 0B 05");
  qo.BattleKeyDown('O', 0);
  EXPECT_EQ(w->Page, 1);
  qo.BattleKeyDown('S', 0);  // learns skill 1 from the ability page
  EXPECT_EQ(Sent(), "D1 0B 01");
  EXPECT_EQ(w->Page, 0);
}

TEST_F(War19Panel, CommandsSkillsAndItemsOnlyForTheOwnHero) {
  TQo_Fight& f = War();
  ShowOwn();
  // Skill 1 (kind 2, cost 30): chosen; skill 2 costs 50 with 100 inner force.
  w->MouseDown(0, 643 + 5, 540);
  EXPECT_EQ(w->ChosenSkill, 1);
  EXPECT_EQ(w->CommandState, 3);
  CompetitionsView().ArrangeWarkind19SlotTable()[1].SetStatsLong(8, 40);
  w->MouseDown(0, 681 + 5, 540);
  EXPECT_EQ(w->ChosenSkill, 1);
  EXPECT_EQ(LastNote(), "内力不足,无法使用");
  // Key F needs the hero's level of skill 3 (0 here); the button does not.
  CompetitionsView().ArrangeWarkind19SlotTable()[1].SetStatsLong(8, 100);
  w->HotKey('F');
  EXPECT_EQ(w->ChosenSkill, 1);
  w->MouseDown(0, 719 + 5, 540);
  EXPECT_EQ(w->ChosenSkill, 3);
  // Attack arms the normal attack with the hero type's range.
  w->MouseDown(0, 643 + 5, 490);
  EXPECT_EQ(w->CommandState, 1);
  EXPECT_EQ(Me().EffectId, 801201);
  EXPECT_EQ(f.War19Range, 3);
  // Items: a usable item is used; 199 and above are not; 32229 waits for the mini-map.
  sent.clear();
  w->MouseDown(0, 517 + 5, 490);
  EXPECT_EQ(Sent(), "D1 06 01 01 7D 88 13 00 00");
  w->MouseDown(0, 589 + 5, 490);
  EXPECT_EQ(Sent(), "");
  w->MouseDown(0, 553 + 5, 490);
  EXPECT_EQ(w->PendingMapSlot, 2);
  EXPECT_EQ(LastNote(), "请点选「小地图」");
  // Another player's hero shown: nothing at all.
  w->ShownHero = 2;
  w->Page = 0;
  w->ChosenSkill = 0;
  w->MouseDown(0, 643 + 5, 540);
  w->MouseDown(0, 517 + 5, 490);
  w->HotKey('S');
  w->HotKey('O');
  EXPECT_EQ(w->ChosenSkill, 0);
  EXPECT_EQ(w->Page, 0);
  EXPECT_EQ(Sent(), "");
}

// A command chosen on the panel is armed by the panel's drawing and a click
// on a cell in its reach then acts: the attack as the war-mode action, a
// skill as its art (an attack chosen after a skill takes the attack effect).
TEST_F(War19Panel, AChosenCommandActsOnTheNextCellClick) {
  TQo_Fight& f = War();
  f.FieldWidth = 1200;
  f.FieldHeight = 600;
  f.ComputeCellPositions();
  f.PlaceOnCell(Me(), 30, 30);
  Me().ActionReady = 1;
  ShowOwn();
  const struct {
    const char* what;
    int32_t y;  // the attack button's row or the skill row
    const char* head;
  } cases[] = {{"skill 1", 540, "D1 07 88 13 00 00 F0 0F"}, {"attack after the skill", 490, "D1 0A 88 13 00 00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.CurCommand.ChosenKind = 0;  // no command of the battle's own panel
    Me().TurnGranted = 1;
    Me().LeadValue = 100;
    Me().ActionKind = 0;  // standing, the last action done
    w->MouseDown(0, 643 + 5, c.y);
    w->Paint();
    EXPECT_EQ(f.CurCommand.QueuedCommand[3], 1);
    sent.clear();
    int32_t x = 0, y = 0;
    DiamondGrid::DiamondCellCenter(x, y, 30, 31, f.ViewOriginX, f.ViewOriginY, f.FieldWidth, f.FieldHeight);
    f.MouseMoveOnField(x, y);
    f.CommandAtCell(x, y, 0);
    f.MouseUpOnField();
    const std::string all = Sent();
    EXPECT_NE(all.find(c.head), std::string::npos) << all;
  }
}

// The command the panel arms for the own hero decides the action's effect,
// its shape, its reach and its area.
TEST_F(War19Panel, TheArmedCommandGivesTheActionItsEffectReachAndArea) {
  TQo_Fight& f = War();
  ShowOwn();
  // Skill 1 (shape code 1: a shape-4 area, reach 4).
  w->MouseDown(0, 643 + 5, 540);
  ASSERT_EQ(w->CommandState, 3);
  w->Paint();  // the panel arms the chosen skill as it is drawn
  EXPECT_EQ(Me().EffectId, static_cast<int32_t>(w->SkillSlots[1].SkillId * 100 + 1));
  EXPECT_EQ(Me().EffectKind, 4);
  EXPECT_EQ(Me().EffectSizeA, 4);
  EXPECT_EQ(Me().EffectSizeB, f.War19AreaSize);
  EXPECT_GT(Me().EffectSizeB, 0);
  // The attack: the war-mode effect over one cell at the hero type's reach.
  w->MouseDown(0, 643 + 5, 490);
  ASSERT_EQ(w->CommandState, 1);
  EXPECT_EQ(Me().EffectKind, 8);
  EXPECT_EQ(Me().EffectSizeA, 3);
  EXPECT_EQ(Me().EffectSizeB, 1);
}

// While the battle runs a continuous action the chosen attack or skill is
// not armed again; once it ends the next frame arms it and marks the battle's
// command as queued by the panel.
TEST_F(War19Panel, AContinuousActionHoldsTheChosenCommandBack) {
  TQo_Fight& f = War();
  ShowOwn();
  const int32_t skillCode = static_cast<int32_t>(w->SkillSlots[1].SkillId * 100 + 1);
  const struct {
    const char* what;
    int32_t y;  // the attack button's row or the skill row
    uint8_t state;
    int32_t code;
  } cases[] = {{"attack", 490, 1, 801201}, {"skill 1", 540, 3, skillCode}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w->MouseDown(0, 643 + 5, c.y);
    ASSERT_EQ(w->CommandState, c.state);
    Me().EffectId = 0;
    f.CurCommand.QueuedCommand[3] = 0;
    f.ContinuousAction = 1;  // a continuous action has started since
    w->Paint();
    EXPECT_EQ(Me().EffectId, 0);
    EXPECT_EQ(f.CurCommand.QueuedCommand[3], 0);
    f.ContinuousAction = 0;
    w->Paint();
    EXPECT_EQ(Me().EffectId, c.code);
    EXPECT_EQ(f.CurCommand.QueuedCommand[3], 1);
  }
}

TEST_F(War19Panel, DropsGoToTheFirstFreeCellUpLeft) {
  TQo_Fight& f = War();
  ShowOwn();
  w->DropItemByte = 3;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> items;  // cells holding a ground item
    const char* sent;
  } cases[] = {
      {"own cell free", {}, "D1 05 01 01 7D 1E 00 1E 00"},
      {"own cell taken", {{30, 30}}, "D1 05 01 01 7D 1D 00 1D 00"},
      {"three taken", {{30, 30}, {29, 29}, {28, 28}}, "D1 05 01 01 7D 1B 00 1B 00"},
      {"all taken", {{30, 30}, {29, 29}, {28, 28}, {27, 27}, {26, 26}, {25, 25}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int r = 20; r <= 30; ++r) f.CellAt(r, r).GroundItemId = 0;
    for (const auto& [r, col] : c.items) f.CellAt(r, col).GroundItemId = 5;
    sent.clear();
    w->DropItemAnswer(1, 32001);
    EXPECT_EQ(Sent(), c.sent);
  }
  w->DropItemAnswer(0, 32001);  // cancelled
  EXPECT_EQ(Sent(), "");
}

TEST_F(War19Panel, TooltipsOfBarsAndCommands) {
  War();
  ShowOwn();
  Warkind19TeamSlot& h = CompetitionsView().ArrangeWarkind19SlotTable()[1];
  h.SetHeroLong(38, 1234);
  h.SetHeroLong(30, 50);
  h.SetHeroLong(34, 200);
  h.SetStatsLong(0, 300);
  h.SetStatsLong(4, 800);
  h.SetStatsLong(12, 150);
  EXPECT_EQ(w->TooltipAt(60, 490), "金1234");
  EXPECT_EQ(w->TooltipAt(20, 520), "经验值 50/200");
  EXPECT_EQ(w->TooltipAt(20, 545), "气 300/800");
  EXPECT_EQ(w->TooltipAt(20, 570), "内力 100/150");
  EXPECT_EQ(w->TooltipAt(719 + 5, 490).rfind("停止( )B", 0), 0u);
  own.MapNo = 17050;  // no attack button on group B
  EXPECT_EQ(w->TooltipAt(643 + 5, 490), "");
  own.MapNo = 17130;  // off the groups: no skill text
  EXPECT_EQ(w->TooltipAt(643 + 5, 540), "SK1( )S\n内力:30  等级:1\n");
  w->ShownHero = 2;  // another hero: no command tooltips
  EXPECT_EQ(w->TooltipAt(719 + 5, 490), "");
}

// A bar's tooltip stands over the mouse on the bar's colour; a status
// icon's stands above the icons, blue on green.
TEST_F(War19Panel, BarAndStatusTooltipsStandInTheirPlacesAndColours) {
  War();
  ShowOwn();
  w->Visible = true;
  Warkind19TeamSlot& h = CompetitionsView().ArrangeWarkind19SlotTable()[1];
  h.SetHeroLong(38, 1234);
  h.SetStatsLong(4, 800);
  w->SkillStatus[3] = 4080 - 4078;  // the first skill of the heroes' table, on a group A map
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tqm_MenuHandler handler;
  const struct {
    const char* what;
    int32_t mx, my, x, y;
    int32_t colour, back;
  } cases[] = {
      {"money", 60, 490, 60, 475, 0xFFFF, 0x0540},      {"experience", 20, 520, 20, 505, 0xFFFF, 0xAD60},
      {"qi", 20, 545, 20, 530, 0xFFFF, 0xA800},         {"inner force", 20, 570, 20, 555, 0xFFFF, 0x0015},
      {"status icon 3", 338, 580, 335, 552, 0x001F, 0x07E0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string tip = w->TooltipAt(c.mx, c.my);
    ASSERT_FALSE(tip.empty());
    canvas.calls.clear();
    handler.SetMousePos(c.mx, c.my);
    w->Draw(handler);
    bool drawn = false;
    for (const widget_test::Call& t : canvas.Of("text")) {
      if (t.text != tip) continue;
      drawn = true;
      EXPECT_EQ(std::make_pair(t.x, t.y), std::make_pair(c.x, c.y));
      EXPECT_EQ(std::make_pair(t.textColor, t.backColor), std::make_pair(c.colour, c.back));
    }
    EXPECT_TRUE(drawn) << tip;
  }
  SetWidgetCanvas(kept);
}

// The hero's type and level stand at (328, 466) in the ordinary font with
// wide characters (a 9-pixel half-width advance).
TEST_F(War19Panel, TheHeroLineIsOrdinaryTextInWideCharacters) {
  War();
  ShowOwn();
  w->Visible = true;
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tqm_MenuHandler handler;
  w->Draw(handler);
  SetWidgetCanvas(kept);
  int lines = 0;
  for (const widget_test::Call& t : canvas.Of("text")) {
    if (t.x != 328 || t.y != 466) continue;
    ++lines;
    EXPECT_EQ(t.text.substr(t.text.size() - 4), "Lv:4") << t.text;
    EXPECT_EQ(t.kind, 0);
    EXPECT_EQ(t.mode, 1);
    EXPECT_EQ(t.textColor, 0xFFFF);
  }
  EXPECT_EQ(lines, 1);
}

// The command block's tooltips stand in lines at x 640 over no background:
// the description in white from y0 = 464 - 15 * (its length div 20), the
// titles blue above it, the hot key yellow over the blank between the
// title's brackets, a skill's cost line and a learning tip's unmet level in
// yellow between them.
TEST_F(War19Panel, CommandBlockTooltipsStandInTheirLines) {
  War();
  ShowOwn();
  w->Visible = true;
  own.MapNo = 17130;  // off the groups: a skill has no description
  w->SkillSlots[3].Picture = 5;
  w->SkillSlots[3].NeedLevel = 99;
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tqm_MenuHandler handler;
  struct Text {
    std::string text;
    int32_t x, y, colour;
  };
  const std::string stop = "停止目前的命令。不管你的部队先前得到什么命令，都可以让它们停下来。";  // 66 bytes
  const std::string cancel = "放弃目前尚未执行的命令，并让你选择不同的命令。";                // 44 bytes
  const struct {
    const char* what;
    int32_t mx, my;
    uint8_t page;
    std::vector<Text> texts;
  } cases[] = {
      {"command", 719 + 5, 490, 0,
       {{stop, 640, 419, 0xFFFF}, {"停止( )", 640, 401, 0x001F}, {"B", 680, 401, 0xFFE0}}},
      {"skill", 643 + 5, 540, 0,
       {{"内力:30  等级:1", 640, 446, 0xFFE0}, {"SK1( )", 640, 431, 0x001F}, {"S", 672, 431, 0xFFE0}}},
      {"all abilities", 643 + 5, 540, 1,
       {{"永久的全能力+2", 640, 464, 0xFFFF}, {"学习 属性加成( )", 640, 446, 0x001F}, {"I", 752, 446, 0xFFE0}}},
      {"cancel", 757 + 5, 540, 1,
       {{cancel, 640, 434, 0xFFFF}, {"取消(   )", 640, 416, 0x001F}, {"ESC", 680, 416, 0xFFE0}}},
  };
  // The texts drawn above the panel from x 640 on, against those expected.
  const auto expectTexts = [&canvas](const std::vector<Text>& expected) {
    std::vector<Text> drawn;
    for (const widget_test::Call& t : canvas.Of("text")) {
      if (t.x < 640 || t.y > 464) continue;
      EXPECT_TRUE(t.transparent) << t.text;
      drawn.push_back({t.text, t.x, t.y, t.textColor});
    }
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, expected[i].text);
      EXPECT_EQ(std::make_pair(drawn[i].x, drawn[i].y), std::make_pair(expected[i].x, expected[i].y)) << drawn[i].text;
      EXPECT_EQ(drawn[i].colour, expected[i].colour) << drawn[i].text;
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w->Page = c.page;
    canvas.calls.clear();
    handler.SetMousePos(c.mx, c.my);
    w->Draw(handler);
    expectTexts(c.texts);
  }
  // A learning tip with an unmet level: the two level lines above the note,
  // the title 30 pixels higher.
  w->Page = 1;
  canvas.calls.clear();
  handler.SetMousePos(719 + 5, 490);
  w->Draw(handler);
  const Tzor_Warkind_19_Form::CommandTip tip = w->CommandTipAt(719 + 5, 490);
  ASSERT_EQ(tip.Of, Tzor_Warkind_19_Form::CommandTip::Kind::Learning);
  ASSERT_LE(tip.Title.size(), 20u);
  const int32_t y0 = 464 - 15 * static_cast<int32_t>(tip.Description.size() / 20);
  const int32_t keyX = 640 + 8 * (static_cast<int32_t>(tip.Title.size()) - 2);
  std::vector<Text> learning = {{tip.Description, 640, y0, 0xFFFF},
               {"需求:", 640, y0 - 33, 0xFFE0},
               {" - 英雄等级: 99", 640, y0 - 18, 0xFFE0},
               {tip.Title, 640, y0 - 63, 0x001F},
               {"F", keyX, y0 - 63, 0xFFE0}};
  if (tip.Description.empty()) learning.erase(learning.begin());
  expectTexts(learning);
  SetWidgetCanvas(kept);
}

// ---- frames of the panel compared with stored pictures ----

class War19PanelRender : public War19Panel {
 protected:
  void SetUp() override {
    War19Panel::SetUp();
    SetWidgetCanvas(nullptr);
    dataRoot = (std::filesystem::temp_directory_path() / ("falrenne_war19_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(dataRoot);
    globals.Set(ShareFolder, dataRoot + "/");
    savedFolder = platform::ProgramFolder();
    platform::SetProgramFolder(dataRoot);
    LoadWarkind19Tables();
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    font = std::make_unique<Tqm_Chinese>();
    globals.Set(ChineseFont, font.get());
    PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
    MainRole = std::make_unique<Tmainrole>();
    MainRole->SetBudgetsForMemoryClass(3);
    dx.Surface.SetSize(800, 600);
    globals.Set(DXDraw, &dx);
    // its pictures from the sample archive
    w = &CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  }
  void TearDown() override {
    CompetitionsView().FreeWarkind19Form();
    MainRole.reset();
    PicDB.reset();
    platform::SetProgramFolder(savedFolder);
    War19Panel::TearDown();
    font.reset();
    std::filesystem::remove_all(dataRoot);
  }
  std::string dataRoot, savedFolder;
  std::unique_ptr<Tqm_Chinese> font;
  TDXDraw dx;
};

TEST_F(War19PanelRender, ThePanelOfFixtureHeroesOnTheFourMapGroups) {
  TQo_Fight& f = War();
  struct Case {
    const char* name;
    int32_t map;
    uint8_t hero;
    bool own;
    uint8_t page;
  } cases[] = {{"war19_panel_a", 17001, 7, true, 0},
               {"war19_panel_b", 17050, 12, true, 0},
               {"war19_panel_c", 17128, 30, false, 0},
               {"war19_panel_d", 17340, 45, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    own.MapNo = static_cast<uint16_t>(c.map);
    Warkind19TeamSlot& h = CompetitionsView().ArrangeWarkind19SlotTable()[c.own ? 1 : 2];
    h.Hero[0] = 5;
    h.Hero[1] = c.hero;
    h.SetHeroWord(8, 30), h.SetHeroWord(10, 45), h.SetHeroWord(12, 7);
    h.SetHeroWord(14, 20), h.SetHeroWord(16, 18), h.SetHeroWord(18, 25);
    h.SetHeroWord(20, 5), h.SetHeroWord(22, 60005), h.SetHeroWord(26, 3);
    h.SetHeroLong(30, 60), h.SetHeroLong(34, 200), h.SetHeroLong(38, 1500);
    h.Hero[42] = 1, h.Hero[43] = 2, h.Hero[44] = 1, h.Hero[45] = 0;
    h.Hero[47] = 2;
    h.SetStatsLong(0, 300), h.SetStatsLong(4, 800), h.SetStatsLong(8, 100), h.SetStatsLong(12, 0);
    for (int k = 1; k <= 3; ++k) {
      const size_t at = static_cast<size_t>(k - 1) * 6;
      h.States[at] = static_cast<uint8_t>(k == 3 ? 2 : 1);
      const uint16_t id = static_cast<uint16_t>(k == 3 ? 32203 : Warkind19GroupBase(Warkind19GroupOf(c.map)) + k);
      h.States[at + 1] = static_cast<uint8_t>(id);
      h.States[at + 2] = static_cast<uint8_t>(id >> 8);
    }
    h.SetBagEntry(1, 0, 0);
    h.SetBagEntry(4, 0, 5);
    w->ShownHero = c.own ? 1 : 2;
    w->OwnHero = 1;
    w->LoadHeroSkills();
    w->RefreshStatusIcons(w->ShownHero);
    w->Page = c.page;
    w->CommandState = 2;
    w->SkillSlots[1].LastUse = qm_NowTime - 2500;  // a 10-second cooldown: frame 4
    w->MiniMap[0] = Warkind19Marker{kOwnId, 50, 60, 17001, 0, 0};
    w->PlaceGroupMarker(1);
    dx.Surface.Fill(0);
    w->Paint();
    test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, TRect{0, 444, 800, 600}),
                                      test_support::SourceDir() + "/tests/battle/pictures/" + c.name + ".sum",
                                      c.name);
  }
  (void)f;
}

}  // namespace war19_panel_test
