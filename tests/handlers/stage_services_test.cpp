// The reward flag sets' bit numbering, the reward messages, the name cut,
// the id lists, the money buttons' file and the windows a battle start
// closes (the crafting windows with their recipe table among them).
#include <cstring>
#include <filesystem>

#include "base/game_events.h"
#include "base/qm_frameclock.h"
#include "base/server_clock.h"
#include "dispatch_fixture.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/children/children_answers.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_rankunion.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/zor_wcgform.h"
#include "features/crafting/mib_comchooseform1.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_compos.h"
#include "features/items/item_rules.h"
#include "features/items/items_module.h"
#include "features/pets/rf_faceoffform.h"
#include "features/pets/rf_giveflowerform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_purelistform.h"
#include "features/role/role_answers.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_studywugon.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/zor_dotastore.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "protocol/qm_accountfiles.h"
#include "support/views/auction_view.h"
#include "support/views/competitions_view.h"
#include "support/views/crafting_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/rewards_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

// The features take their steps of a battle's start as in the program, from
// the fresh modules every test starts with.
class StageServices : public DispatchTest {};

TEST_F(StageServices, FlagNNumbersBitNModulo8OfByteNMinus1Div8) {
  Tqm_RewardRecords records;
  records.SetCardFlag(8, true);
  EXPECT_EQ(records.CollectedCards[0], 0x01);
  EXPECT_TRUE(records.GetCardFlag(8));
  EXPECT_FALSE(records.GetCardFlag(16));
  records.SetCardFlag(1, true);
  records.SetCardFlag(9, true);
  records.SetCardFlag(6400, true);
  EXPECT_EQ(records.CollectedCards[0], 0x03);
  EXPECT_EQ(records.CollectedCards[1], 0x02);
  EXPECT_EQ(records.CollectedCards[799], 0x01);
  records.SetCardFlag(8, false);
  EXPECT_EQ(records.CollectedCards[0], 0x02);
  // Outside the sets: 0 and past the end.
  EXPECT_FALSE(records.GetCardSetFlag(401));
  records.SetCardSetFlag(401, true);
  records.SetCardSetFlag(0, true);
  records.SetFlag40(41, true);
  for (uint8_t b : records.ClaimedCardSets) EXPECT_EQ(b, 0);
  for (uint8_t b : records.FlagSet40) EXPECT_EQ(b, 0);
  records.SetCardSetFlag(400, true);
  EXPECT_TRUE(records.GetCardSetFlag(400));
  EXPECT_EQ(records.ClaimedCardSets[49], 0x01);
  EXPECT_EQ(Tqm_RewardRecords::BitMask(true, 7), 128);
  EXPECT_EQ(Tqm_RewardRecords::BitMask(false, 2), 251);
}

TEST_F(StageServices, RewardMessagesSetTheFlagSetsAndNotes) {
  Tqm_Role role;
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  const auto reward = [this](std::string rest) { stage.Dispatch(0xA9, Bytes({151}) + rest); };
  reward(Bytes({46, 255, 255, 255, 255, 255}));
  reward(Bytes({51}));
  // Flags 8 and 33..39 stay on, all others are off.
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(RewardsView().RewardRecords().GetFlag40(n), n == 8 || (n >= 33 && n <= 39));
  }
  reward(Bytes({47}) + PackWord(33) + Bytes({0}));
  EXPECT_FALSE(RewardsView().RewardRecords().GetFlag40(33));
  reward(Bytes({47}) + PackWord(3) + Bytes({9}));
  EXPECT_TRUE(RewardsView().RewardRecords().GetFlag40(3));
  reward(Bytes({45, 3}) + PackWord(777));
  EXPECT_EQ(role.CardValues[2], 777);
  // Index 7 stores the seventh value and opens the list of all seven.
  reward(Bytes({45, 7}) + PackWord(120));
  EXPECT_EQ(role.CardValues[6], 120);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "真武系统");
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 7u);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[2], "    掷象爆击篇" + std::string(10, ' ') + "777/650");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[6], "    傲天属性诀" + std::string(10, ' ') + "120/250");
  reward(Bytes({49, 5, 6}) + PackWord(60));
  EXPECT_EQ(RewardsView().RewardRecords().GetRewardSlot(5).Kind, 6);
  EXPECT_EQ(RewardsView().RewardRecords().GetRewardSlot(5).Value, 60);
  reward(Bytes({49, 6, 6}) + PackWord(60));  // another index: nothing
  reward(Bytes({55}) + PackWord(17));
  EXPECT_TRUE(RewardsView().RewardRecords().GetCardSetFlag(17));
  reward(Bytes({57, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(RewardsView().RewardRecords().RewardBytes[6], 7);
  reward(Bytes({50, 1}));
  reward(Bytes({56, 0}));
  reward(Bytes({59, 0}));
  reward(Bytes({59, 1}));
  ASSERT_EQ(notes.Notices.size(), 3u);
  EXPECT_EQ(notes.Notices[0].text, "你已经拿过了!!");
  EXPECT_EQ(notes.Notices[1].text, "领取成功");
  EXPECT_EQ(notes.Notices[2].text, "使用成功");
  test_support::SavedGlobals clock;
  clock.Keep(ServerDateTime, ServerDateTimeStamp, qm_NowTime);
  const double when = 46000.5;
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &when, 8);
  qm_NowTime = 5000;
  reward(Bytes({60}) + bytes);
  EXPECT_EQ(ServerDateTime, when);
  EXPECT_EQ(ServerDateTimeStamp, 5000u);
  // The timer moves it on by whole seconds only.
  AdvanceServerDateTime(5999);
  EXPECT_EQ(ServerDateTime, when);
  AdvanceServerDateTime(8500);
  EXPECT_DOUBLE_EQ(ServerDateTime, when + 3 / 86400.0);
  EXPECT_EQ(ServerDateTimeStamp, 8000u);
  clock.Restore();
  EXPECT_THROW(RewardsView().RewardRecords().GetRewardSlot(0), std::out_of_range);
}

TEST_F(StageServices, TruncateNameCutsAtSixOrFiveBytesOnACharacterBoundary) {
  const struct {
    bool shortForm;
    std::string text, expected;
  } cases[] = {
      {false, "abcde", "abcde"},
      {false, "abcdef", "abcdef"},
      {false, "abcdefg", "abcdef"},
      {true, "abcde", "abcde"},
      {true, "abcdef", "abcde"},
      {false, "\xC4\xE3\xBA\xC3\xC2\xF0\xA3\xBF", "\xC4\xE3\xBA\xC3\xC2\xF0"},
      {true, "\xC4\xE3\xBA\xC3\xC2\xF0", "\xC4\xE3\xBA\xC3"},  // no half character
      {true, "ab\xC4\xE3\xBA\xC3", "ab\xC4\xE3"},
      {false, "a\xC4\xE3\xBA\xC3\xC2\xF0", "a\xC4\xE3\xBA\xC3"},
      {false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    form.ShortNameFlags = {0, static_cast<uint8_t>(c.shortForm)};
    EXPECT_EQ(TruncateName(stage.Handlers, c.text), c.expected);
  }
}

TEST_F(StageServices, TheIdListsAnswerOnlyForTheirEntries) {
  EXPECT_FALSE(stage.Records.IsIdListed(0));  // an empty list
  stage.Records.HiddenTitleIds[0] = 5;
  EXPECT_FALSE(stage.Records.IsIdListed(5));  // beyond the count
  stage.Records.HiddenTitleCount = 1;
  EXPECT_TRUE(stage.Records.IsIdListed(5));
  EXPECT_FALSE(stage.Records.IsIdListed(0));

  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  men.CreateOwnMan(static_cast<uint32_t>(kTestCharacterIds[1]), 10, 10);
  EXPECT_FALSE(IsListedTestId(stage.Handlers, 0));  // the flag is off
  test_support::ScopedGlobal flag(TestIdFlag, uint8_t{1});
  EXPECT_TRUE(IsListedTestId(stage.Handlers, 0));
  EXPECT_TRUE(IsListedTestId(stage.Handlers, kTestCharacterIds[3]));
  EXPECT_FALSE(IsListedTestId(stage.Handlers, 1234));
}

TEST_F(StageServices, MoneyButtonsGoToTheAccountsFileInTheDataFolder) {
  const std::filesystem::path data = std::filesystem::path(WarningPath()).parent_path() / "data";
  std::filesystem::create_directories(data);
  test_support::ScopedGlobal share(ShareFolder, data.string() + "/");
  stage.LoginId = 4321;
  ASSERT_TRUE(SaveMoneyButtons(stage.Handlers, {{10, -20}, {300, 40}}));
  const std::filesystem::path file = data / "prlfile" / "MoneyBtn4321.prl";
  std::string bytes;
  ASSERT_TRUE(accountfiles::ReadFileBytes(file.string(), bytes));
  EXPECT_EQ(bytes, PackLong(10) + PackLong(static_cast<uint32_t>(-20)) + PackLong(300) + PackLong(40));
  EXPECT_TRUE(WarningLines().empty());
  // A file that cannot be replaced: the old one stays and a line says so.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "busy");
  EXPECT_FALSE(SaveMoneyButtons(stage.Handlers, {{1, 2}}));
  ASSERT_FALSE(WarningLines().empty());
  EXPECT_NE(WarningLines().back().find("MoneyBtn4321.prl"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(StageServices, ABattleStartClosesTheWindowsItCovers) {
  Tqm_MenuHandler menu;
  test_support::SavedGlobals globals;
  globals.Set(qm_MenuHandler, &menu);
  globals.Keep(DrillWugon);
  DrillWugon = new TDrel_DrillWugon;
  // The appearance windows are the module's to free.
  PetsView().PlaceGiveFlowerForm(std::make_unique<Trf_GiveFlowerForm>());
  Trf_GiveFlowerForm& flower = *PetsView().GiveFlowerForm();
  PetsView().PlaceFaceOffForm(std::make_unique<Trf_FaceOffForm>());
  Trf_FaceOffForm& face = *PetsView().FaceOffForm();
  globals.Free(DrelTextInputForm);
  flower.Visible = true;  // the appearance window exists but is not shown
  face.Visible = false;
  AuctionView().PlaceAuctionWindow(std::make_unique<TWex_SellsMainForm>());
  menu.AddForm(AuctionView().AuctionWindow());
  DrelTextInputForm = new TDrel_TextInputForm();
  CompetitionsView().PlaceWCGForm(std::make_unique<TZor_WCGForm>());

  GameEvent<BattleStarted>::Raise({});
  EXPECT_GE(menu.HideList.IndexOf(&flower), 0);
  EXPECT_LT(menu.HideList.IndexOf(&face), 0);
  EXPECT_EQ(DrillWugon, nullptr);  // stopped and freed
  EXPECT_EQ(AuctionView().AuctionWindow(), nullptr);
  EXPECT_EQ(AuctionView().AuctionInterrupted(), 1);
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices[0].text, "PK中..玩家拍卖物品不会遗失..");
  EXPECT_EQ(notes.Notices[0].colour, 0);
  EXPECT_EQ(DrelTextInputForm, nullptr);
  EXPECT_NE(CompetitionsView().WCGForm(), nullptr);  // the lobby stays on the main server

  // On the alternate server the lobby closes; without an auction window no
  // line is written.
  link.AlternateServer = 1;
  AuctionView().SetAuctionInterrupted(0);
  GameEvent<BattleStarted>::Raise({});
  EXPECT_EQ(CompetitionsView().WCGForm(), nullptr);
  EXPECT_EQ(AuctionView().AuctionInterrupted(), 0);
  EXPECT_EQ(notes.Notices.size(), 1u);
  globals.Restore();
}

// A battle start ends a resize of the message log, hides the contest
// windows that exist and, in a war waiting room, closes the battle field's
// shop; elsewhere the shop stays.
TEST_F(StageServices, ABattleStartEndsTheLogsResizeHidesTheContestWindowsAndTheWarShop) {
  Tqm_MenuHandler menu;
  Tqm_ManManager men;
  Tqm_Man own;
  test_support::SavedGlobals globals;
  globals.Set(qm_MenuHandler, &menu);
  globals.Set(ManManager, &men);
  men.OwnMan = &own;
  CompetitionsView().PlaceFactionHistoryForm(std::make_unique<Tqm_FactionHistoryForm>());
  CompetitionsView().PlaceWugonRaceForm(std::make_unique<Tqm_WugonRaceForm>());
  CompetitionsView().FreeFactionRaceForm();
  CompetitionsView().FreeWugonHistoryForm();
  // The player holds the log's top edge.
  notes.Left = 0;
  notes.Top = 200;
  notes.Height = 242;
  notes.MouseDown(0, 10, 203);
  ASSERT_EQ(notes.Dragging, 1);
  for (const uint16_t map : {uint16_t{17011}, uint16_t{17091}}) {
    SCOPED_TRACE(map);
    own.MapNo = map;
    TZor_DotaStore* shop = &TradeView().PlaceDotaShopWindow(std::make_unique<TZor_DotaStore>(0));
    menu.AddForm(shop);
    GameEvent<BattleStarted>::Raise({});
    EXPECT_EQ(TradeView().DotaShopWindow() == nullptr, map == 17011);
    EXPECT_EQ(menu.OwnedList.IndexOf(shop) >= 0, map == 17011);
  }
  EXPECT_GE(menu.HideList.IndexOf(CompetitionsView().FactionHistoryForm()), 0);
  EXPECT_GE(menu.HideList.IndexOf(CompetitionsView().WugonRaceForm()), 0);
  // The log no longer follows the mouse.
  EXPECT_EQ(notes.Dragging, 0);
  notes.MouseMove(0, 10, 150);
  EXPECT_EQ(notes.Top, 200);
  EXPECT_EQ(notes.Height, 242);
  globals.Restore();
}

// Entering a tournament's waiting room closes an open auction and marks
// the close; another map leaves it open.
TEST_F(StageServices, ATournamentsWaitingRoomClosesTheAuction) {
  Tqm_MenuHandler menu;
  Tqm_ManManager men;
  Tqm_SceneCtrl scene;
  test_support::SavedGlobals globals;
  globals.Set(qm_MenuHandler, &menu);
  globals.Set(ManManager, &men);
  globals.Set(qm_SceneCtrl, &scene);
  // Every map change's activity reset closes the auction too (the shell's
  // hook, which an earlier test's game stage may have left): this test
  // keeps to the waiting room's own rule.
  globals.Set(ItemsHooks.CloseAuctionHouse, {});
  for (const uint16_t map : {uint16_t{8000}, uint16_t{17011}}) {
    SCOPED_TRACE(map);
    if (!AuctionView().AuctionWindow()) {
      AuctionView().PlaceAuctionWindow(std::make_unique<TWex_SellsMainForm>());
      menu.AddForm(AuctionView().AuctionWindow());
    }
    AuctionView().SetAuctionInterrupted(0);
    stage.Dispatch(0x08, PackWord(map) + PackWord(500) + PackWord(600) + std::string(1, '\2'));
    const bool room = map == 17011;
    EXPECT_EQ(AuctionView().AuctionWindow() == nullptr, room);
    EXPECT_EQ(AuctionView().AuctionInterrupted(), room ? 1 : 0);
  }
  globals.Restore();
}

TEST_F(StageServices, ABattleStartEndsTheCraftingWindowsAndTheirRecipeTable) {
  Tqm_MenuHandler menu;
  test_support::SavedGlobals globals;
  globals.Set(qm_MenuHandler, &menu);
  // Both windows open over the table, the recipe window modal.
  CraftingView().PlaceRecipeTable(std::make_unique<TMib_ComPos>(std::string_view()));
  CraftingView().PlaceCategoryWindow(std::make_unique<TMib_ComChooseForm1>());
  CraftingView().CategoryWindow()->DropDownOpen = 1;
  menu.AddForm(CraftingView().CategoryWindow());
  CraftingView().PlaceRecipeWindow(std::make_unique<TMib_ComChooseForm2>());
  menu.AddForm(CraftingView().RecipeWindow());
  menu.SetModal(true, CraftingView().RecipeWindow());
  TMib_ComChooseForm1* categories = CraftingView().CategoryWindow();
  TMib_ComChooseForm2* recipes = CraftingView().RecipeWindow();

  GameEvent<BattleStarted>::Raise({});
  EXPECT_EQ(CraftingView().RecipeTable(), nullptr);
  EXPECT_EQ(CraftingView().CategoryWindow(), nullptr);
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
  EXPECT_EQ(categories->DropDownOpen, 0);
  // Both are freed with the owned windows; the modal state is gone.
  EXPECT_GE(menu.OwnedList.IndexOf(categories), 0);
  EXPECT_GE(menu.OwnedList.IndexOf(recipes), 0);
  EXPECT_FALSE(menu.Modal);

  // Without the table the category window stays; the recipe window ends
  // all the same.
  CraftingView().PlaceCategoryWindow(std::make_unique<TMib_ComChooseForm1>());
  menu.AddForm(CraftingView().CategoryWindow());
  CraftingView().PlaceRecipeWindow(std::make_unique<TMib_ComChooseForm2>());
  menu.AddForm(CraftingView().RecipeWindow());
  recipes = CraftingView().RecipeWindow();
  GameEvent<BattleStarted>::Raise({});
  EXPECT_NE(CraftingView().CategoryWindow(), nullptr);
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
  EXPECT_GE(menu.OwnedList.IndexOf(recipes), 0);
  globals.Restore();
}

TEST_F(StageServices, TheRankingHolderLoadsAndMarksTheStatue) {
  Tqm_RankUnion rank;
  Tqm_NPCManager npcs;
  Tqm_OrgManager orgs;
  test_support::SavedGlobals globals;
  globals.Set(NPCManager, &npcs);
  globals.Set(qm_OrgManager, &orgs);
  ASSERT_GE(npcs.AddNpc(37, 41288, "statue"), 0);
  Tqm_NPC* statue = npcs.FindByMapId(37);
  ASSERT_NE(statue, nullptr);
  orgs.Items(orgs.AddSlot(300))->Name = "org";
  const auto text16 = [](const std::string& t) { return PackWord(static_cast<uint16_t>(t.size())) + t; };

  // An organisation holder of side 2, its name cut to 16 bytes.
  rank.Load(PackLong(300) + PackLong(1) + Bytes({2}) + text16("abcdefghijklmnopqrs"));
  EXPECT_EQ(rank.HolderId, 300);
  EXPECT_EQ(rank.State, 2);
  EXPECT_EQ(rank.HolderName, "abcdefghijklmnop");
  EXPECT_EQ(rank.OrgName, "org");
  EXPECT_EQ(rank.MarkPicture, 41390);
  EXPECT_EQ(statue->Figure, 41390);
  // A player holder (second value 0) without a side: the empty statue once.
  rank.Load(PackLong(9) + PackLong(0) + Bytes({0}) + text16("p"));
  EXPECT_EQ(rank.OrgName, "");
  EXPECT_EQ(statue->Figure, 41378);
  EXPECT_EQ(rank.MarkPicture, 0);
  statue->Figure = 5;
  rank.Load(PackLong(9) + PackLong(0) + Bytes({3}));
  EXPECT_EQ(statue->Figure, 5);  // no mark was set: the statue stays
  // Side 1, then no holder: emptied, and the mark still follows.
  rank.Load(PackLong(9) + PackLong(0) + Bytes({1}));
  EXPECT_EQ(statue->Figure, 41387);
  rank.Load(PackLong(0));
  EXPECT_EQ(rank.SecondValue, 0);
  EXPECT_EQ(rank.HolderName, "");
  EXPECT_EQ(statue->Figure, 41378);
  // An organisation id beyond 16 bits ends the load at the look-up.
  rank.Load(PackLong(300) + PackLong(1) + Bytes({1}));
  EXPECT_THROW(rank.Load(PackLong(70000) + PackLong(1) + Bytes({2}) + text16("x")), std::out_of_range);
  EXPECT_EQ(rank.HolderId, 70000);
  EXPECT_EQ(rank.State, 2);
  EXPECT_EQ(rank.OrgName, "org");
  EXPECT_EQ(rank.MarkPicture, 41387);
  // Without the statue on the scene only the mark changes.
  globals.Set(NPCManager, nullptr);
  rank.Load(PackLong(9) + PackLong(0) + Bytes({2}));
  EXPECT_EQ(rank.MarkPicture, 41390);
  globals.Restore();
}

// The ranking statues of the holder show his holding side as the ranking
// list (181/35) gives it; another state shows no side.
TEST_F(StageServices, TheHoldersStatueShowsTheSideOfTheRankingList) {
  test_support::SavedGlobals globals;
  globals.Set(NPCManager, nullptr);
  for (const auto& [state, side] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{3, 0}}) {
    SCOPED_TRACE(state);
    stage.Dispatch(0xB5, Bytes({35}) + PackLong(9) + PackLong(0) + Bytes({state}));
    EXPECT_EQ(CompetitionsModule::Get().RankStatueSide(), side);
  }
  globals.Restore();
}

TEST_F(StageServices, AnswersOfTheQuestionsAndTheBlockingWindows) {
  EXPECT_FALSE(ItemUnit::IsBlockingWindowOpen());
  {
    TDrel_StudyWugon study;
    test_support::ScopedGlobal guard(StudyWugon, &study);
    EXPECT_TRUE(ItemUnit::IsBlockingWindowOpen());
  }
  {
    TradeView().PlaceShopWindow(std::make_unique<TMib_Store_Form>());
    EXPECT_TRUE(ItemUnit::IsBlockingWindowOpen());
    TradeView().FreeShopWindow();
  }
  {
    CraftingView().PlaceRecipeWindow(std::make_unique<TMib_ComChooseForm2>());
    EXPECT_TRUE(ItemUnit::IsBlockingWindowOpen());
    CraftingView().FreeRecipeWindow();
  }

  OnLoveAnswer(stage.Handlers, true);
  OnChildWishAnswer(stage.Handlers, false);
  EXPECT_EQ(sent, (std::vector<std::string>{Bytes({0xA3, 10, 1}), Bytes({0xA3, 12, 2})}));
}

}  // namespace
