// The second page of the command panel: fights, the school skills, pets
// and mercenaries, the games hall, porters and servants, inlay and the home,
// each with its refusals; then the answers of the school-skill picks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "commandform_fixture.h"
#include "features/building/pelk_homehandle.h"
#include "features/items/pya_inlay.h"
#include "features/skills/pelk_goldstoveform.h"
#include "platform/cursor.h"
#include "support/views/building_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "world/qm_car.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_walkground.h"
#include "world/rf_pet.h"

namespace commandform_fight_test {

using commandform_test::CommandRow;

// Runs the fight, school-skill, companion and home commands against one own character and one
// other player. A test sets the state, runs a command or calls a pick directly, then reads back
// the notes, the messages in hex, the window opened and the cursor. Picks take their target from
// handler.Hover, and questions are answered through yesno. The order within a case matters:
// ResetTable and Reset come first, then the case's own state, then the command, because a later
// reset would wipe that state.
class FightCommandsTest : public commandform_test::CommandTableTest {
 protected:
  // The base set-up has to come first, since the lines after it use what the base provides. The
  // map is 2000 by 1500 because the affection rows measure from its edges: Y 1351 is 149 pixels
  // from the bottom, as 1500 - 1351 = 149.
  void SetUp() override {
    CommandTableTest::SetUp();
    globals.Set(qm_MapCtrl, &map);
    globals.Keep(SceneHooks);
    map.MapWidth = 2000;
    map.MapHeight = 1500;
    SkillsView().SetHighLevelSkill(&skills);
  }
  // Tests hang pets that are local variables on the own character, and these are already destroyed
  // when TearDown runs. The pointer is dropped before the base tears down, so nothing there can
  // follow it.
  void TearDown() override {
    men.OwnMan->Pet = nullptr;
    CommandTableTest::TearDown();
  }
  // Player 7 is the own player, the same number the house rows use as owner or renter. The result
  // of Find is used unchecked, so that player must be in the list.
  void Sect(uint16_t sect) { players.Find(7)->Sect = sect; }
  // The requests besides the own character's stop reports (07 01), which a
  // fight's stop sends first.
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    // rfind with position 0 compares just the start of the text, so a message that has 07 01
    // further in is kept.
    for (const std::string& h : SentHex())
      if (h.rfind("07 01", 0) != 0) out.push_back(h);
    return out;
  }
  // Puts the own side back to a plain state: no school, full essence and spirit of 100, a man, no
  // pet, mercenary, porter or servant, no hooks and no houses. It does not touch the scene's map,
  // the own id and group, or anything of the other player, so a test that changes those must set
  // them itself or rely on another reset.
  void Reset() {
    Sect(0);
    role.FEssence = role.FMaxEssence = 100;
    role.FSpirit = role.FMaxSpirit = 100;
    role.FSex = 1;
    role.FMercenaryIndex = 0;
    role.FWorkSelect = 0;
    men.OwnMan->Figure = 1;
    // 500 is 0x01F4, which is why the stop reports are expected as F4 01 F4 01. The spot is also
    // well beyond the 150 pixels that affection asks for from the left and bottom edges.
    men.OwnMan->X = 500;
    men.OwnMan->Y = 500;
    men.OwnMan->Pet = nullptr;
    men.OwnMan->State = 0;
    role.FPetIndex = 0;
    skills.PorterKind = 0;
    skills.ServantCrafting = 0;
    form->Hooks = {};
    settings.Options[14] = 0;
    SceneHooks.OwnShipKind = nullptr;
    home.PlotList.clear();
    home.CurrentHouse = {};
  }
  // A house of the plot list: its floors, owner and renter.
  void House(uint16_t ground, uint32_t owner, uint32_t renter, uint16_t upper = 0) {
    // Appends to the list without clearing it, so houses add up until Reset empties it. The upper
    // floor comes last in the parameters and defaults to 0, for a house with a ground floor alone.
    RPelk_EmptySpace plot;
    plot.GroundScene = ground;
    plot.UpperScene = upper;
    plot.Owner = owner;
    plot.Renter = renter;
    home.PlotList.push_back(plot);
  }
  // Runs the rows with Reset put in front of each row's own state. The rows are taken by value
  // because their state functions are replaced before they are handed on to RunRows.
  void Rows(std::vector<CommandRow> rows) {
    for (CommandRow& row : rows) {
      // The old function must be copied out before row.state is overwritten. A wrapper that called
      // row.state itself would call the wrapper again without end. Reset goes first inside it, or
      // it would undo what the row sets up.
      auto state = row.state;
      row.state = [this, state] {
        Reset();
        state();
      };
    }
    RunRows(rows);
  }

  // The global map pointer and the skills view are given the addresses of these two members, so
  // they live in the fixture and last through TearDown.
  Tqm_MapCtrl map;
  TPelk_HighLevelSkill skills;
  // The home handle of the test's module, which frees it.
  TPelk_homeHandle& home = BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
};

TEST_F(FightCommandsTest, FightCommands) {
  auto* own = men.OwnMan;
  // A row gives its name, the state to set up, the command, the note expected, the messages sent,
  // the window opened and the cursor armed, with 0 for no cursor. The id rows probe both ends of a
  // range: 100 and 300 are refused without a note. Watching in a headquarters is allowed at id 400
  // and refused at 401.
  Rows({
      {"PK arms its pick", [] {}, 2000, "", {}, "", 10},
      {"PK for a role id of 100 to 300", [own] { own->Id = 150; }, 2000, "", {}, "", 0},
      {"PK in the arena", [this] { scene.MapId = 2700; }, 2000, "比武场内只能切磋", {}, "", 0},
      {"PK in the prison scene", [this] { scene.MapId = 1802; }, 2000, "监狱内无法战斗", {}, "", 0},
      {"PK at the conference", [this] { scene.MapId = 1744; }, 2000, "武林大会中无法PK", {}, "", 0},
      {"PK on a closed map", [this] { scene.MapId = 4306; }, 2000, "此场景不能使用此指令", {}, "", 0},
      {"PK in a headquarters", [this] { scene.MapId = 9703; }, 2000, "总坛内无法战斗", {}, "", 0},
      {"PK on map 9141", [this] { scene.MapId = 9141; }, 2000, "总坛内无法战斗", {}, "", 0},
      {"PK at home", [this] { scene.MapId = 23500; }, 2000, "玩家的家内无法战斗", {}, "", 0},
      {"PK on a duel-free map", [this] { scene.MapId = 1721; }, 2000, "此处不能私自战斗", {}, "", 0},
      {"PK following a captain", [own] { own->Group = 3; }, 2000, "目前无法攻击别人", {}, "", 0},
      {"PK on a ghost ship", [] { SceneHooks.OwnShipKind = [] { return 7; }; }, 2000, "幽灵船不能肉搏", {}, "",
       0},
      {"PK on another ship", [] { SceneHooks.OwnShipKind = [] { return 3; }; }, 2000, "", {}, "", 10},
      {"challenge arms its pick", [] {}, 2003, "", {}, "", 1},
      {"challenge for a role id of 100 to 300", [own] { own->Id = 300; }, 2003, "", {}, "", 0},
      {"challenge at the conference", [this] { scene.MapId = 64; }, 2003, "武林大会中无法叫战", {}, "", 0},
      {"challenge on a closed map", [this] { scene.MapId = 17108; }, 2003, "此场景不能使用此指令", {}, "", 0},
      {"challenge at home", [this] { scene.MapId = 21009; }, 2003, "玩家的家内无法战斗", {}, "", 0},
      {"spar opens its list", [] {}, 2004, "", {}, "list:请选择要切磋的方式", 0},
      {"spar at the conference", [this] { scene.MapId = 1755; }, 2004, "武林大会中无法切磋", {}, "", 0},
      {"spar for a role id of 100 to 300", [own] { own->Id = 100; }, 2004, "", {}, "", 0},
      {"join as a party arms its pick", [] {}, 2005, "", {}, "", 31},
      {"join as a party at the conference", [this] { scene.MapId = 64; }, 2005, "武林大会中无法交战", {}, "", 0},
      {"join as a party for an id of 71 to 400", [own] { own->Id = 71; }, 2005, "", {}, "", 0},
      {"join arms its pick", [] {}, 2006, "", {}, "", 6},
      {"join at the conference", [this] { scene.MapId = 64; }, 2006, "武林大会中无法参战", {}, "", 0},
      {"join in a headquarters", [this] { scene.MapId = 9601; }, 2006, "总坛内无法战斗", {}, "", 0},
      {"watch arms its pick", [] {}, 2007, "", {}, "", 12},
      {"watch in a headquarters with an id of 400", [this, own] { scene.MapId = 9601; own->Id = 400; }, 2007, "", {},
       "", 12},
      {"watch in a headquarters with an id above 400", [this, own] { scene.MapId = 9601; own->Id = 401; }, 2007,
       "总坛内无法战斗", {}, "", 0},
      {"watch on a closed map", [this] { scene.MapId = 1206; }, 2007, "此场景不能使用此指令", {}, "", 0},
  });
}

TEST_F(FightCommandsTest, SchoolSkillAndCompanionCommands) {
  auto* own = men.OwnMan;
  // One pet serves all the rows, and Reset clears the pointer to it but not its fields. The row
  // that sets Away to 1 is therefore followed by a trade row that sets it back to 0, and the row
  // after that, which arms the pick, depends on it. Moving these rows around changes their
  // results.
  Trf_Pet pet(own);
  Rows({
      {"intimidate arms its pick", [this] { Sect(32); }, 2013, "", {}, "", 6},
      {"intimidate from another school", [] {}, 2013, "你不具备此项技能", {}, "", 0},
      {"intimidate in a headquarters", [this] { Sect(32); scene.MapId = 9711; }, 2013, "总坛内无法威吓", {}, "",
       0},
      {"intimidate at home", [this] { Sect(32); scene.MapId = 22006; }, 2013, "玩家的家内无法威吓", {}, "", 0},
      {"intimidate short of essence", [this] { Sect(32); role.FEssence = 19; }, 2013, "精不足", {}, "", 0},
      {"intimidate at a fifth of the essence", [this] { Sect(32); role.FEssence = 20; }, 2013, "", {}, "", 6},
      {"intimidate short of spirit", [this] { Sect(32); role.FSpirit = 0; }, 2013, "神不足", {}, "", 0},
      {"intimidate in a team", [this, own] { Sect(32); own->Group = 2; own->GroupLeader = 1; }, 2013,
       "组队不能威吓", {}, "", 0},
      {"arrest arms its pick", [] {}, 2014, "", {}, "", 10},
      {"arrest in the arena", [this] { scene.MapId = 2700; }, 2014, "比武场内只能切磋", {}, "", 0},
      {"arrest on a duel-free map", [this] { scene.MapId = 1706; }, 2014, "特殊场景不能使用此指令", {}, "", 0},
      {"arrest for a role id of 100 to 300", [own] { own->Id = 200; }, 2014, "", {}, "", 0},
      {"beg arms its pick", [this] { Sect(26); }, 2015, "", {}, "", 45},
      {"beg from another school", [] {}, 2015, "你不是丐帮弟子，不能乞讨", {}, "", 0},
      {"the dice game as captain with members",
       [this] { Captain(); form->Hooks.OwnGroupHasMembers = [] { return true; }; }, 2016, "", {"7D 02"}, "", 0},
      {"the dice game without members", [this] { Captain(); }, 2016, "非队长或无队员", {}, "", 0},
      {"the dice game in a battle object",
       [this] {
         // The first two lines are the state in which the dice game was accepted two rows earlier,
         // so the refusal can come from the battle object alone. The next row does the same with
         // the state bit 0x20 and expects the same note.
         Captain();
         form->Hooks.OwnGroupHasMembers = [] { return true; };
         form->Hooks.BattleObjectExists = [] { return true; };
       },
       2016, "目前无法进行康乐活动", {}, "", 0},
      {"the dice game with a state bit", [this, own] {
         Captain();
         form->Hooks.OwnGroupHasMembers = [] { return true; };
         own->State = 0x20;
       }, 2016, "目前无法进行康乐活动", {}, "", 0},
      {"the pet's state without a pet", [] {}, 2017, "目前无Q宝跟随,无法使用此指令", {}, "", 0},
      {"the pet's state with the pet", [this, own, &pet] {
         // The own character's pet pointer and the role's pet index are set together. Index 1 goes
         // with the data in FPets[0], since 0 stands for no pet.
         own->Pet = &pet;
         role.FPetIndex = 1;
         role.FPets[0].Mood = 80;
       }, 2017, "",
       {"97 19"}, "pet", 0},
      {"the pet's state while it is away", [own, &pet] { pet.Away = 1; own->Pet = &pet; }, 2017,
       "Q宝外出或修行去,无法使用此指令", {}, "", 0},
      {"pet trade without a pet", [] {}, 2018, "目前无Q宝跟随,无法使用此指令", {}, "", 0},
      {"pet trade in a contest", [this] { form->Hooks.ContestRunning = [] { return true; }; }, 2018,
       "比赛中无法使用本指令", {}, "", 0},
      {"pet trade with the switch off", [own, &pet] { pet.Away = 0; own->Pet = &pet; }, 2018,
       "请先打开Q宝交易开关", {}, "", 0},
      {"pet trade arms its pick", [this, own, &pet] { own->Pet = &pet; settings.Options[14] = 1; }, 2018, "", {}, "",
       6},
      {"mercenary without one", [] {}, 2019, "目前无佣兵跟随,无法使用此指令", {}, "", 0},
      {"mercenary: its attributes show and the list is asked", [this] { role.FMercenaryIndex = 1; }, 2019, "",
       {"97 1A"}, "mercenary:0", 0},
      {"alms arms its pick", [this] { Sect(10); }, 2020, "", {}, "", 45},
      {"alms from another school", [] {}, 2020, "你不是少林弟子，不能化缘", {}, "", 0},
      {"alms short of essence", [this] { Sect(10); role.FEssence = 1; }, 2020, "精不足", {}, "", 0},
  });
}

TEST_F(FightCommandsTest, HallServantInlayAndHomeCommands) {
  auto* own = men.OwnMan;
  Rows({
      {"the games hall's game list", [] {}, 2021, "", {}, "games menu:1", 0},
      {"the games hall in a team", [own] { own->Group = 4; }, 2021, "组队中 无法进入小游戏", {}, "", 0},
      {"the games hall at work", [this] { role.FWorkSelect = 5; }, 2021, "目前状态无法使用", {}, "", 0},
      {"affection", [] {}, 2023, "", {"A3 0D"}, "", 0},
      {"affection 149 pixels from the left edge", [own] { own->X = 149; }, 2023, "此位置不行", {}, "", 0},
      {"affection 150 pixels from the left edge", [own] { own->X = 150; }, 2023, "", {"A3 0D"}, "", 0},
      {"affection 149 pixels from the bottom", [own] { own->Y = 1351; }, 2023, "此位置不行", {}, "", 0},
      {"affection of a man short of essence", [this] { role.FEssence = 49; }, 2023, "精不足,无法使用", {}, "", 0},
      {"affection of a woman short of spirit",
       [this] {
         // Affection draws on a different store for each sex: a man is refused at 49 essence and a
         // woman at 49 spirit. The next row gives a woman 49 essence with full spirit, and the
         // request goes out, so her essence is not asked for.
         role.FSex = 2;
         role.FSpirit = 49;
       },
       2023,
       "神不足,无法使用",
       {},
       "",
       0},
      {"affection of a woman short of essence",
       [this] {
         role.FSex = 2;
         role.FEssence = 49;
       },
       2023,
       "",
       {"A3 0D"},
       "",
       0},
      {"affection while half fainted", [this] { role.FStatus[9] = static_cast<uint16_t>(31); }, 2023, "昏迷中......", {}, "", 0},
      {"hire a porter", [] {}, 2024, "", {"9E 25"}, "list:请选择要存放的方式", 0},
      {"hire a second porter", [this] { skills.PorterKind = 1; }, 2024, "脚夫雇用中...", {}, "", 0},
      {"hire a porter on map 2885", [this] { scene.MapId = 2885; }, 2024, "此处不可使用脚夫指令", {}, "", 0},
      {"hire a porter riding", [own] { own->Riding = 1; }, 2024, "目前状态无法使用", {}, "", 0},
      {"hire a servant as a merchant", [own] { own->Figure = 140; }, 2024, "已经成功雇用仆人了", {"9E 34"}, "", 0},
      {"hire a second servant",
       [this, own] {
         // Figures such as 11, 12, 18 and 140 turn the porter commands into servant commands, with
         // 9E 34 to hire and 9E 35 to dismiss in place of 9E 25 and 9E 26. With the servant flag
         // already set, hiring is refused and nothing is sent.
         own->Figure = 11;
         skills.ServantCrafting = 1;
       },
       2024,
       "已经有雇用仆人了",
       {},
       "",
       0},
      {"dismiss no porter", [] {}, 2025, "", {}, "", 0},
      {"dismiss the porter", [this] { skills.PorterKind = 2; }, 2025, "成功取消雇用脚夫", {"9E 26"}, "", 0},
      {"dismiss a servant never hired", [own] { own->Figure = 18; }, 2025, "", {"9E 35"}, "", 0},
      {"dismiss the servant",
       [this, own] {
         // The flag decides the note but not the message: 9E 35 also went out in the row before,
         // where no servant had been hired, but without a note.
         own->Figure = 18;
         skills.ServantCrafting = 1;
       },
       2025,
       "脚夫功能已取消",
       {"9E 35"},
       "",
       0},
      {"inlay opens its list", [] {}, 2028, "", {}, "list:镶嵌强化", 0},
      {"the home's state outside a home", [] {}, 2029, "目前你不在家里面或没有任何房子 无法使用此指令", {}, "", 0},
      {"the home's state of the own home",
       [this, own] {
         // The house is found by the map the character stands on. Here that is the ground floor
         // 24644, player 7 owns it and renter 0 means it is not let, so the window opens.
         own->MapNo = 24644;
         House(24644, 7, 0);
       },
       2029,
       "",
       {},
       "home state",
       0},
      {"the home's state of the home rented by the own player",
       [this, own] {
         // The character stands on the upper floor 23002 of a house whose ground floor is 23001,
         // so both floors have to be compared. Player 31 owns it, and being its renter is enough
         // for player 7.
         own->MapNo = 23002;
         House(23001, 31, 7, 23002);
       },
       2029,
       "",
       {},
       "home state",
       0},
      {"the home's state of another's home",
       [this, own] {
         own->MapNo = 23001;
         House(23001, 31, 0);
       },
       2029,
       "你不是屋主 无法使用此指令",
       {},
       "",
       0},
      {"the home's state of the own home rented to another",
       [this, own] {
         // Player 7 owns this house but has let it to 31. The renter goes before the owner, so the
         // owner is refused with a note of his own, different from the one a stranger gets in the
         // row above.
         own->MapNo = 23946;
         House(23946, 7, 31);
       },
       2029,
       "此屋已出租...你不是租贷人 无法使用此指令",
       {},
       "",
       0},
  });
  EXPECT_EQ(skills.PorterKind, 0);
}

// The games hall's list keeps what the cursor was doing as it took the
// cursor over, and closing the list without a choice gives it back: the
// cursor 65 of a book's practice (its tool mark), the furnace's 89 with its
// window shown again; with nothing kept nothing is given back.
TEST_F(FightCommandsTest, TheGamesHallListGivesBackTheCursorItTookOver) {
  platform::ScreenCursors().SetWindowless(true);
  // The third case has the same cursor 65 as the first but no tool mark, and the list gives back
  // 0. This shows that the mark, and not the cursor number alone, decides whether there is a
  // practice to return to.
  const struct {
    const char* name;
    int32_t cursorBefore;
    uint8_t toolMark;
    bool furnace;
    int shown;  // the screen cursor once the list closes
  } cases[] = {
      {"a book's practice under cursor 65", 65, 2, false, 65},
      {"the furnace", 0, 0, true, 89},
      {"cursor 65 of no tool", 65, 0, false, 0},
      {"nothing", 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    // Set after ResetTable and before the command, as the state the list finds when it opens. The
    // custom flag follows the number: on for 65, off for 0.
    cursor.CurrentCursor = c.cursorBefore;
    cursor.CustomActive = c.cursorBefore != 0;
    cursor.PracticeKind = c.toolMark;
    // The skills view owns the furnace window and this pointer just borrows it; it is null in the
    // cases without a furnace. The window is freed at the end of each round, so the pointer must
    // not be used after that and the next case starts without a furnace.
    TPelk_GoldStoveForm* stove =
        c.furnace ? &SkillsView().PlaceGoldStoveForm(std::make_unique<TPelk_GoldStoveForm>()) : nullptr;
    // Hidden first, so that finding it visible after the list closes proves that closing brought
    // it back.
    if (stove) stove->SetVisible(false);
    // The screen's cursor is set to 0 before the command, otherwise a 65 or 89 left by the
    // previous case could pass for one given back in this case.
    platform::ScreenCursors().Show(0, 0);
    Run(2021);
    ASSERT_EQ(WindowOpened(), "games menu:1");
    // The custom cursor must be off while the list is open. Calling the close hook directly then
    // stands for leaving the list without choosing a game.
    EXPECT_EQ(cursor.CustomActive, 0);
    MiniGamesView().CasinoMenu()->CloseHook();  // its close button
    EXPECT_EQ(platform::ScreenCursors().Shown(), c.shown);
    EXPECT_EQ(cursor.CursorMode, 0);
    if (stove) {
      EXPECT_TRUE(stove->Visible);
    }
    SkillsView().FreeGoldStoveForm();
  }
  // The screen cursor is reached through a global accessor and is not part of the fixture, so it
  // is put back to 0 for whatever runs next.
  platform::ScreenCursors().Show(0, 0);
}

// The inlay command's list offers inlaying into a weapon or armour and
// strengthening a stone; each row opens the inlay window of its kind.
TEST_F(FightCommandsTest, TheInlayListsRowsOpenTheirWindows) {
  // The rows count from 1: row 1 gives an inlay window of kind 3 and row 2 one of kind 4. The
  // window's title is the text of the row that opened it, so one string serves for both checks.
  for (const auto& [row, kind, title] :
       {std::tuple<int32_t, int32_t, const char*>{1, 3, "武防镶嵌"}, {2, 4, "石头强化"}}) {
    SCOPED_TRACE(title);
    Reset();
    Run(2028);
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    TDrel_Form& list = *NpcTalkView().TextWindow();
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"武防镶嵌", "石头强化"}));
    ASSERT_TRUE(list.OnSelect());
    // OnSelect returns the list's callback, and calling it with a row number stands for a click on
    // that row.
    list.OnSelect()(row);
    ASSERT_NE(ItemsView().InlayWindow(), nullptr);
    EXPECT_EQ(ItemsView().InlayWindow()->Kind, kind);
    EXPECT_EQ(ItemsView().InlayWindow()->Title, title);
    // Closes the window so that the next round finds the one its own row opened and not this one.
    CloseInlayForm();
  }
}

// The commands' choice lists: the spar and porter lists in the small place,
// the inlay list wider and higher up, its first row lower.
TEST_F(FightCommandsTest, TheCommandChoiceListsSitInTheirPlaces) {
  // The numbers are the list's left and top corner, its width and height, and the height at which
  // its first row starts. The row height of 30 is common to the three lists and is therefore
  // checked as a constant below.
  struct Case {
    const char* what;
    int32_t command;
    int32_t left, top, width, height, textTop;
  } cases[] = {
      {"spar", 2004, 300, 200, 194, 133, 56},
      {"porter", 2024, 300, 200, 194, 133, 56},
      {"inlay", 2028, 280, 120, 238, 130, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTable();
    Reset();
    Run(c.command);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    const TDrel_Form& list = *NpcTalkView().TextWindow();
    // The pointer shows that a list exists, and this shows that it is on the screen. Without it
    // the place of a hidden list would be compared.
    ASSERT_TRUE(list.Shown());
    EXPECT_EQ(list.Left, c.left);
    EXPECT_EQ(list.Top, c.top);
    EXPECT_EQ(list.Width, c.width);
    EXPECT_EQ(list.Height, c.height);
    EXPECT_EQ(list.TextTop(), c.textTop);
    EXPECT_EQ(list.RowHeight(), 30);
  }
}

// The sparring list's close-range row arms the panel's sparring pick with
// cursor 1: the character clicked next is invited as the pick names it (a
// member of another group by its group, the own group's members not at all).
TEST_F(FightCommandsTest, CloseRangeSparringPicksTheOpponentOnTheMap) {
  // The four bytes after 9B 14 hold the number invited, low byte first. A player alone goes by his
  // id 31, which is 1F, and a member of group 55 by the group, which is 37. The own group's member
  // and the disguised player give an empty list, so no request may be sent.
  const struct {
    const char* name;
    std::function<void()> state;
    std::vector<std::string> bytes;
  } cases[] = {
      {"a player alone", [] {}, {"9B 14 1F 00 00 00"}},
      {"a member of another group: its group", [this] { other->Group = 55; }, {"9B 14 37 00 00 00"}},
      {"a member of the own group", [this] { other->Group = 7; men.OwnMan->Group = 7; }, {}},
      {"a disguised player", [this] { other->HideState = 2; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    Reset();
    // Reset leaves the other player alone, so his face and disguise are cleared here. This has to
    // come before the case's state, which may set the disguise again.
    other->Face = 0;
    other->HideState = 0;
    // A value other than 0, so that the 0 expected after the choice shows that choosing the row
    // cleared it.
    form->SparringKey = 5;
    c.state();
    Run(2004);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    TDrel_Form& list = *NpcTalkView().TextWindow();
    ASSERT_TRUE(list.OnSelect());
    list.OnSelect()(1);
    EXPECT_EQ(form->SparringKey, 0);
    EXPECT_EQ(cursor.CurrentCursor, 1);
    ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
    // The pick reads the character under the mouse when it is called, so the hover must be set
    // before the handler runs. The handler's arguments are the same wherever these tests use it to
    // stand for a click.
    handler.Hover = other;
    cursor.PickHandler(1, 0, 0, 0);
    EXPECT_EQ(Requests(), c.bytes);
  }
  other->HideState = 0;
  men.OwnMan->Group = 0;
}

// The mark is the advanced skills' servant flag, by which the furnace's
// crafting runs on the servant's money rule.
TEST_F(FightCommandsTest, ServantMarkFollowsHireAndDismissal) {
  // Reset puts the figure back to 1, so it has to run before figure 12 selects the servant form of
  // the commands. No server answer is delivered between the steps: the commands themselves turn
  // the flag on and off.
  Reset();
  men.OwnMan->Figure = 12;
  Run(2024);
  EXPECT_EQ(skills.ServantCrafting, 1);
  Run(2025);
  EXPECT_EQ(skills.ServantCrafting, 0);
}

// The fight picks: the character or NPC under the mouse at the click, with
// the cursor the command armed. A fight request is shown as its code,
// target, kind and the two flags, then the last two option bytes. An NPC's
// number goes out raised by 100,000,000 (its second flag is 0).
TEST_F(FightCommandsTest, FightPickAnswers) {
  Tqm_NPC npc;
  // The pick is held as a pointer to a member function, so one loop can drive the three picks. The
  // state function both prepares the scene and returns what the mouse is over.
  struct Case {
    const char* name;
    void (Tqm_CommandForm::*pick)();
    int32_t cursorNumber;
    std::function<TObject*()> state;  // the widget under the mouse
    std::string note;
    std::string fight;  // "" none sent
    int32_t cursorAfter;
  };
  // Builds a state function that fills in the shared NPC when it is called and not when the table
  // is built. All the cases use the same NPC, so filling it at once would leave them all with the
  // values of the last row.
  const auto fighter = [&npc](uint16_t number, uint8_t school) {
    return [&npc, number, school]() -> TObject* {
      npc.Number = number;
      npc.SchoolCode = school;
      return &npc;
    };
  };
  const auto pk = &Tqm_CommandForm::PickPkTarget;
  const auto challenge = &Tqm_CommandForm::PickChallengeTarget;
  const auto join = &Tqm_CommandForm::PickBattleTarget;
  // The target follows the code 30 in four bytes, low byte first. NPC 20000 becomes 100,020,000,
  // or 0x05F62F20, sent as 20 2F F6 05, and 10000 gives 10 08 F6 05. Player 31 goes out unraised
  // as 1F 00 00 00. NPC number 10000 is accepted and 9999 is not. The last two rows show the join
  // pick following the cursor: 1 gives the challenge request and 2 the PK request.
  const std::vector<Case> cases = {
      {"PK at nothing", pk, 10, [] { return nullptr; }, "", "", 10},
      {"PK at the harbour", pk, 10, [&] { scene.MapId = 66; return fighter(20000, 20)(); }, "港口禁止战斗", "", 10},
      {"PK at a fighting NPC", pk, 10, fighter(20000, 20), "", "30 20 2F F6 05 01 01 00|00 01", 0},
      {"PK at a fighting NPC of school 64", pk, 10, fighter(10000, 64), "", "30 10 08 F6 05 01 01 00|00 01", 0},
      {"PK at a fighting NPC below 10000", pk, 10, fighter(9999, 20), "", "", 0},
      {"PK at an NPC of no fighting school", pk, 10, fighter(20000, 41), "", "", 10},
      {"PK at a guard NPC", pk, 10, fighter(60030, 20), "", "", 10},
      {"PK at an NPC of the own school", pk, 10, [&] { Sect(20); return fighter(20000, 20)(); }, "", "", 10},
      {"challenge a player", challenge, 1, [&] { return other; }, "", "30 1F 00 00 00 01 01 01|00 02", 0},
      {"challenge at the harbour", challenge, 1, [&] { scene.MapId = 66; return other; }, "港口禁止战斗", "", 1},
      {"challenge in an inn", challenge, 1, [&] { scene.MapId = 3321; return other; }, "客栈内无法攻击", "", 1},
      {"challenge a merchant", challenge, 1, [&] { other->Face = 138; return other; }, "无法对商人进行叫战", "", 1},
      {"challenge the own character", challenge, 1, [&] { return men.OwnMan; }, "", "", 1},
      {"challenge an NPC", challenge, 1, fighter(20000, 20), "", "", 1},
      {"join with the challenge cursor", join, 1, [&] { return other; }, "", "30 1F 00 00 00 01 01 01|00 02", 0},
      {"join with the PK cursor", join, 2, fighter(20000, 20), "", "30 20 2F F6 05 01 01 00|00 01", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    Reset();
    other->Face = 0;
    // The picks read the current cursor, so it is armed after the resets. The state function is
    // called last for the same reason: Reset sets the school to 0 and would undo the Sect(20) of
    // the own-school row.
    cursor.ChangeCursor(c.cursorNumber);
    handler.Hover = c.state();
    // The own character stands at 500,500 in all the cases, the place already reported in an
    // earlier one. -1 is no place he can stand at, so the stop report expected below cannot be
    // taken for a repeat.
    sender.LastSentX = sender.LastSentY = -1;
    (form.get()->*c.pick)();
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    const std::vector<std::string> sentHex = Requests();
    // Fatal, because the message is indexed next. The sizes are compared even when no fight is
    // expected, so an unwanted request fails the case too.
    ASSERT_EQ(sentHex.size(), c.fight.empty() ? 0u : 1u);
    if (!c.fight.empty()) {
      // A byte takes three characters with its space. The first 23 characters are bytes 0 to 7,
      // and the 5 from position 27 are bytes 9 and 10, so byte 8 is left out of the comparison. A
      // message shorter than 27 characters would make substr throw.
      EXPECT_EQ(sentHex[0].substr(0, 23) + "|" + sentHex[0].substr(27, 5), c.fight);
      // The own character stopped where he stands first, and said so.
      EXPECT_EQ(SentHex().front().substr(0, 17), "07 01 F4 01 F4 01");
    }
    // After a fight is sent the cursor is back at 0. Most refusals leave it armed so that another
    // target can be clicked, but an NPC numbered below 10000 ends the pick without a request or a
    // note.
    EXPECT_EQ(cursor.CurrentCursor, c.cursorAfter);
  }
}

// Joining, joining as a further party and watching: the command arms its
// pick and the character clicked next names the battle by its own id, with
// the field values of each kind (shown as in FightPickAnswers).
TEST_F(FightCommandsTest, JoinAndWatchPicksNameThePickedCharactersBattle) {
  Tqm_NPC npc;
  npc.Number = 20000;
  npc.SchoolCode = 20;
  struct Case {
    const char* name;
    int32_t command;
    std::function<TObject*()> state;  // the widget under the mouse at the click
    std::string fight;                // "" none sent
  };
  // A battle is named by the character's own id even when he is in a group: with group 55 the
  // target is still 1F, where the sparring pick sends the group. Joining and watching then differ
  // in the second flag and in the last two bytes.
  const std::vector<Case> cases = {
      {"join a player's battle", 2006, [&] { return other; }, "30 1F 00 00 00 01 01 01|00 05"},
      {"join as a further party", 2005, [&] { return other; }, "30 1F 00 00 00 01 01 01|00 08"},
      {"watch a player's battle", 2007, [&] { return other; }, "30 1F 00 00 00 01 00 01|02 06"},
      {"a member of another group names its own battle", 2006, [&] { other->Group = 55; return other; },
       "30 1F 00 00 00 01 01 01|00 05"},
      {"a disguised player", 2007, [&] { other->HideState = 2; return other; }, ""},
      {"the own character", 2006, [&] { return men.OwnMan; }, ""},
      {"an NPC", 2005, [&]() -> TObject* { return &npc; }, ""},
      {"nothing", 2007, [] { return nullptr; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    Reset();
    other->Face = 0;
    other->HideState = 0;
    sender.LastSentX = sender.LastSentY = -1;
    Run(c.command);
    ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
    // The three commands arm different cursors, so the number is remembered here. A click on a
    // target that does not count must leave this same cursor, with the pick still waiting.
    const int32_t armed = cursor.CurrentCursor;
    handler.Hover = c.state();
    cursor.PickHandler(1, 0, 0, 0);
    const std::vector<std::string> sentHex = Requests();
    ASSERT_EQ(sentHex.size(), c.fight.empty() ? 0u : 1u);
    if (c.fight.empty()) {
      EXPECT_EQ(cursor.CurrentCursor, armed);
      continue;
    }
    EXPECT_EQ(sentHex[0].substr(0, 23) + "|" + sentHex[0].substr(27, 5), c.fight);
    EXPECT_EQ(SentHex().front().substr(0, 17), "07 01 F4 01 F4 01");
    EXPECT_EQ(cursor.CurrentCursor, 0);
  }
  other->HideState = 0;
}

// An NPC of the own school is attacked only with cursor 2 and after a yes;
// the answer finds the NPC again by its id.
TEST_F(FightCommandsTest, AnNpcOfTheOwnSchoolIsAttackedAfterAYes) {
  // The manager is declared before the guard that points the global at it. Locals are destroyed in
  // reverse order, so the guard ends first and the global does not outlive the manager it points
  // to.
  Tqm_NPCManager npcs;
  test_support::ScopedGlobal npcsGuard(NPCManager, &npcs);
  const int32_t slot = npcs.AddNpc(41, 20000, "guard");
  // A negative slot means the NPC was not added, and the slot is used as an index in the next
  // line.
  ASSERT_GE(slot, 0);
  Tqm_NPC* npc = npcs.Items(slot);
  npc->SchoolCode = 20;
  // The answer in the first row is not used, since no question is asked there. In the last row the
  // question still appears for number 9000, and a yes leads to nothing, so the lower limit of
  // 10000 is applied after the answer.
  const struct {
    const char* name;
    int32_t cursorNumber;
    uint8_t answer;
    uint16_t number;
    bool asked;
    std::string fight;  // "" none sent
  } cases[] = {
      {"the panel's PK cursor asks nothing", 10, 1, 20000, false, ""},
      {"yes attacks", 2, 1, 20000, true, "30 20 2F F6 05 01 01 00|00 01"},
      {"no does nothing", 2, 0, 20000, true, ""},
      {"a number below 10000 ends it after the question", 2, 1, 9000, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    Reset();
    // The school matches the NPC's code 20, which makes it one of the own school. It is set after
    // Reset, which clears it.
    Sect(20);
    npc->Number = c.number;
    cursor.ChangeCursor(c.cursorNumber);
    handler.Hover = npc;
    form->PickPkTarget();
    ASSERT_EQ(!yesno.Prompt.empty(), c.asked);
    if (c.asked) {
      EXPECT_EQ(yesno.Prompt, "PK同门派NPC会有严重后果，确定要攻击吗？");
      // 41 is the id under which the NPC was added, not its number 20000. The answer carries the
      // id because the NPC may change or leave while the question is open.
      yesno.IntAnswer(c.answer, 41);
    }
    const std::vector<std::string> sentHex = Requests();
    ASSERT_EQ(sentHex.size(), c.fight.empty() ? 0u : 1u);
    if (!c.fight.empty()) {
      EXPECT_EQ(sentHex[0].substr(0, 23) + "|" + sentHex[0].substr(27, 5), c.fight);
    }
  }
  // The NPC left before the answer: nothing.
  ResetTable();
  Reset();
  Sect(20);
  npc->Number = 20000;
  cursor.ChangeCursor(2);
  handler.Hover = npc;
  form->PickPkTarget();
  ASSERT_TRUE(yesno.IntAnswer);
  // 42 is an id that no NPC here has, as if the one asked about had gone. The check uses the
  // unfiltered messages, so not even a stop report may be sent.
  yesno.IntAnswer(1, 42);
  EXPECT_TRUE(SentHex().empty());
}

// The PK pick on a player's escort cart (category 1) or rich official's
// party (category 6): refused without 100000 combat experience, in three
// inns and in a contest; otherwise a question about robbing the owner. A yes
// fights the owner unless he is a merchant or a training pill works. The
// pick on the player himself acts only with cursor 2.
TEST_F(FightCommandsTest, AnEscortCartIsRobbedAfterAQuestion) {
  Tqm_ManWalk walk;
  globals.Set(ManWalk, &walk);
  globals.Keep(WalkGround);
  WalkGround.SceneKind = [] { return 0; };
  // The cart belongs to the other player. He is the one the question is about and the target of
  // the fight, although the mouse is over the cart.
  Tqm_Car cart(other);
  struct Case {
    const char* name;
    std::function<TObject*()> state;  // the widget under the mouse
    int32_t cursorNumber;
    std::string note;    // the last line before the answer
    std::string prompt;  // the question ("" none)
    std::string after;   // the last line after a yes
    bool fights;
  };
  // The kind is written when the case runs, because all the cart cases share one object. Kinds
  // 47037 and 51204 can be robbed, while the traveller's 51019 gets no question and no note.
  const auto onCart = [&](int32_t kind) {
    return [&, kind]() -> TObject* {
      cart.SetKind(kind);
      return &cart;
    };
  };
  const std::string rob = "是否要劫走玩家的镖?";
  const std::vector<Case> cases = {
      {"a cart", onCart(47037), 10, "", rob, "", true},
      {"a rich official's party", onCart(51204), 10, "", rob, "", true},
      {"a traveller", onCart(51019), 10, "", "", "", false},
      {"too little experience",
       [&] {
         // One short of the 100000 needed. The loop gives the full amount before each case, so the
         // other cases pass this check.
         role.FCombatExp = 99999;
         return onCart(47037)();
       },
       10, "实战经验不足100000,无法劫镖", "", "", false},
      {"in an inn",
       [&] {
         scene.MapId = 3320;
         return onCart(47037)();
       },
       10, "客栈内无法攻击", "", "", false},
      {"in a contest",
       [&] {
         form->Hooks.ContestRunning = [] { return true; };
         return onCart(47037)();
       },
       10, "比赛中无法PK其他玩家", "", "", false},
      {"a merchant owner",
       [&] {
         // The owner's trade is looked at after the yes: the question still appears, and the
         // refusal comes as a note once it is answered. The two protections and the training pill
         // act at the same point, the protections without a note expected.
         other->Face = 12;
         return onCart(47037)();
       },
       10, "", rob, "无法攻击商人", false},
      {"a protected owner",
       [&] {
         other->ProtectA = 1;
         return onCart(47037)();
       },
       10, "", rob, "", false},
      {"an owner protected otherwise",
       [&] {
         other->ProtectB = 1;
         return onCart(47037)();
       },
       10, "", rob, "", false},
      {"a training pill works",
       [&] {
         role.FTimers[0].StartEffect(600);
         return onCart(47037)();
       },
       10, "", rob, "药效期间内，不得PK其他玩家", false},
      {"the player with the PK cursor", [&] { return other; }, 10, "", "", "", false},
      {"the player with cursor 2", [&] { return other; }, 2, "", "PK其它玩家会有严重后果，确定要攻击吗？", "", true},
      {"the player in a scene without attacks",
       [&] {
         scene.MapId = 8107;
         return other;
       },
       2, "该场景无法攻击", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    Reset();
    // Reset does not touch these fields, so experience, timers, face and protection are put back
    // here. This comes before the state function, which changes one of them in several cases.
    role.FCombatExp = 100000;
    role.FTimers = {};
    other->Face = 0;
    other->ProtectA = other->ProtectB = 0;
    // The owner is put on the own character's spot, so distance plays no part in the outcome. It
    // has to follow Reset, which moves the own character to 500,500.
    other->X = men.OwnMan->X;
    other->Y = men.OwnMan->Y;
    cursor.ChangeCursor(c.cursorNumber);
    handler.Hover = c.state();
    form->PickPkTarget();
    const std::vector<std::string> before = Notes();
    EXPECT_EQ(before.empty() ? std::string() : before.back(), c.note);
    EXPECT_EQ(yesno.Prompt, c.prompt);
    if (!c.prompt.empty()) {
      ASSERT_TRUE(yesno.IntAnswer);
      // The question is keyed by the owner's id, 31, and not by the cart. The same key is handed
      // back with the yes, so the fight below goes to 1F 00 00 00.
      EXPECT_EQ(yesno.IntKey, other->Id);
      yesno.IntAnswer(1, yesno.IntKey);
    }
    // The notes are read a second time because the refusals for a merchant and for the pill appear
    // after the answer.
    const std::vector<std::string> after = Notes();
    if (!c.after.empty()) {
      ASSERT_FALSE(after.empty());
      EXPECT_EQ(after.back(), c.after);
    }
    const std::vector<std::string> sentHex = Requests();
    ASSERT_EQ(sentHex.size(), c.fights ? 1u : 0u);
    if (c.fights) {
      EXPECT_EQ(sentHex[0].substr(0, 23) + "|" + sentHex[0].substr(27, 5), "30 1F 00 00 00 01 01 01|00 01");
    }
  }
}

TEST_F(FightCommandsTest, SchoolSkillPickAnswers) {
  Tqm_NPC npc;
  struct Case {
    const char* name;
    void (Tqm_CommandForm::*pick)();
    uint16_t number;
    uint8_t school;
    bool onNpc;
    std::string note;
    std::vector<std::string> bytes;
  };
  // NPC numbers go out here as they are, without the 100,000,000 of the fights: 120 is 78 00,
  // 40000 is 40 9C and 300 is 2C 01. For begging 40000 is accepted and 40001 ignored. Alms are
  // refused with a note at school 37 and asked for at 38.
  const Case cases[] = {
      {"intimidate an NPC", &Tqm_CommandForm::PickIntimidateTarget, 120, 0, true, "", {"68 78 00 00 00"}},
      {"intimidate number 40001", &Tqm_CommandForm::PickIntimidateTarget, 40001, 0, true, "", {}},
      {"intimidate a player", &Tqm_CommandForm::PickIntimidateTarget, 120, 0, false, "", {}},
      {"beg of an NPC", &Tqm_CommandForm::PickBegTarget, 40000, 0, true, "", {"8F 40 9C 00 00"}},
      {"beg of number 40001", &Tqm_CommandForm::PickBegTarget, 40001, 0, true, "", {}},
      {"alms of an NPC", &Tqm_CommandForm::PickAlmsTarget, 300, 38, true, "", {"9A 2C 01 00 00"}},
      {"alms of a school NPC", &Tqm_CommandForm::PickAlmsTarget, 300, 37, true, "你找错对象了", {}},
      {"alms of number 40001", &Tqm_CommandForm::PickAlmsTarget, 40001, 9, true, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    npc.Number = c.number;
    npc.SchoolCode = c.school;
    // The cast gives both branches the common base type TObject*, which the conditional needs
    // because the NPC and the player are of different classes.
    handler.Hover = c.onNpc ? static_cast<TObject*>(&npc) : other;
    (form.get()->*c.pick)();
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    // The unfiltered messages are compared, so these picks must not send the stop report that goes
    // before a fight.
    EXPECT_EQ(SentHex(), c.bytes);
  }
  // The pet trade's partner: a player without a walking pet gets the
  // request and ends the pick; the own character and nothing do nothing.
  Trf_Pet walking(other);
  struct TradeCase {
    const char* name;
    TObject* hover;
    uint32_t petKind;
    std::string note;
    std::vector<std::string> bytes;
    bool pickEnds;
    // The defaults let the rows that need no disguise and no group leave the last two values out.
    uint8_t hideState = 0;
    int32_t group = 0;
  };
  const TradeCase trades[] = {
      {"nothing", nullptr, 0, "", {}, false},
      {"the own character", men.OwnMan, 0, "", {}, false},
      {"a player without a pet", other, 0, "", {"97 15 1F 00 00 00"}, true},
      {"a player with a pet", other, 3, "无法与身上已有Q宝的玩家进行交易", {}, true},
      {"a disguised player", other, 0, "", {}, false, 0x01},
      {"a player in a group", other, 0, "", {}, false, 0, 5},
      {"an NPC", &npc, 0, "欲进行Q宝交易请点选玩家", {}, false},
  };
  for (const TradeCase& c : trades) {
    SCOPED_TRACE(c.name);
    ResetTable();
    // The other player has the pet object in all the rows, and its kind decides: 0 counts as no
    // pet, and 3 as one walking with him.
    walking.Kind = c.petKind;
    other->Pet = &walking;
    other->HideState = c.hideState;
    other->Group = c.group;
    cursor.ChangeCursor(7);
    // An empty handler is installed so that a null afterwards shows the pick has ended. Sending
    // the request ends it and so does the refusal over an existing pet, while the rows in which
    // the click does not count leave the handler in place.
    cursor.PickHandler = [](int, uint32_t, int, int) {};
    handler.Hover = c.hover;
    form->PickPetTradePartner();
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
    EXPECT_EQ(cursor.PickHandler == nullptr, c.pickEnds);
  }
  // The pet is a local of this test and TearDown clears just the own character's pointer, so the
  // other player's must be dropped before the pet is destroyed.
  other->Pet = nullptr;
  other->HideState = 0;
  other->Group = 0;
  // The intimidated NPC is kept for the server's answer.
  npc.Number = 120;
  handler.Hover = &npc;
  form->PickIntimidateTarget();
  // With nothing under the mouse any more, the 120 must come from what the form stored at the
  // click.
  handler.Hover = nullptr;
  EXPECT_EQ(form->IntimidatedNumber, 120);
}

}  // namespace commandform_fight_test
