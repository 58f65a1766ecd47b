// The own role's handlers, reached through the dispatcher with scripted
// payloads: attributes, records, the skill list, notices, marks and rest.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_mapform.h"
#include "gamedata/item_table.h"
#include "gendata/tables_role_items.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/views/map_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_bodymanager.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

class DispatchRole : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    role = std::make_unique<Tqm_Role>();
    role->FCharacterId = 1;
    roleGlobals.Set(qm_NowTime, 10000u);
    roleGlobals.Set(ManManager, &men);
    roleGlobals.Set(qm_Role1, role.get());
    roleGlobals.Set(BodyManager, &bodies);
    roleGlobals.Keep(RoleHooks);
    InstallRoleHooks();
    men.CreateOwnMan(1, 500, 500);
    men.Items(men.AddMan(2))->PlaceAt(100, 100, 4);
  }
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    roleGlobals.Restore();
    DispatchTest::TearDown();
  }
  static std::string Value(int64_t v) { return Int64ToFiveBytes(v); }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // The fall message: id, body item and value, position, the item list, the
  // man record, the role record.
  static std::string Fall(uint32_t id, uint16_t item, const std::string& items, size_t recordSize) {
    return PackLong(id) + PackWord(item) + PackWord(3) + PackWord(40) + PackWord(60) + items + std::string(50, 'm') +
           std::string(recordSize, '\0');
  }

  test_support::SavedGlobals roleGlobals;
  std::unique_ptr<Tqm_Role> role;
  Tqm_ManManager men;
  Tqm_BodyManager bodies;
  // The world map, the map module's.
  TMib_MapForm& map = MapView().PlaceWorldMap(std::make_unique<TMib_MapForm>());
};

TEST_F(DispatchRole, AttributeUnitsStopAtTheFirstBadOne) {
  const std::string units = Bytes({30}) + Value(40) + Bytes({21}) + Value(70000) + Bytes({31}) + Value(9);
  EXPECT_THROW(stage.Dispatch(0x7B, units), TFieldError);
  EXPECT_EQ(role->FArmStrength, 40);
  EXPECT_EQ(role->FMaxEssence, 0);
  EXPECT_EQ(role->FCourage, 0);
  // A cut unit is an error of the message too.
  EXPECT_THROW(stage.Dispatch(0x7B, Bytes({31, 1, 9})), TFieldError);
  EXPECT_EQ(role->FCourage, 0);
}

// A change of the learning points (code 40) in a battle, with the automatic
// memory books on, uses the first book the points fill and the bag holds,
// and takes its points; at most once in 7 seconds.
TEST_F(DispatchRole, LearningPointsInABattleFillTheFirstMemoryBookTheBagHolds) {
  Tqm_GameSet settings;
  test_support::ScopedGlobal<Tqm_GameSet*> settingsGuard(qm_GameSet, &settings);
  test_support::ScopedGlobal<Tqm_MsgSender*> senderGuard(qm_MsgSender, &sender);
  int battle = 1;
  RoleHooks.RunningBattleKind = [&battle] { return battle; };
  const uint16_t books[] = {58264, 63523, 58181, 48026};
  for (size_t i = 0; i < std::size(books); ++i) {
    gamedata::ItemRecords[i + 1].SetItemId(books[i]);
    gamedata::ItemRecords[i + 1].SetKind(20);
    gamedata::ItemIdIndex[books[i]] = static_cast<uint16_t>(i + 1);
  }
  gamedata::ItemCount = static_cast<uint16_t>(std::size(books));
  const struct {
    const char* name;
    uint8_t option;
    int battle;
    std::vector<uint16_t> bag;
    int64_t points;
    uint16_t used;  // 0: none
    uint16_t left;
  } cases[] = {
      {"the first book", 1, 1, {58264, 63523}, 30000, 58264, 20000},
      {"too few points for the first book in the bag", 1, 1, {63523}, 20000, 0, 20000},
      {"the second book", 1, 1, {63523}, 30000, 63523, 5000},
      {"the third book", 1, 1, {58181, 48026}, 65535, 58181, 335},
      {"the fourth book", 1, 1, {48026}, 65300, 48026, 100},
      {"the setting off", 0, 1, {58264}, 30000, 0, 30000},
      {"no battle", 1, -1, {58264}, 30000, 0, 30000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    role = std::make_unique<Tqm_Role>();
    role->FCharacterId = 1;
    qm_Role1 = role.get();
    for (uint16_t id : c.bag) ASSERT_TRUE(role->AddItem(id, 7, 3, 0));
    settings.Options[24] = c.option;
    battle = c.battle;
    sent.clear();
    stage.Dispatch(0x7B, Bytes({40}) + Value(c.points));
    EXPECT_EQ(role->FLearnPoints, c.left);
    if (c.used == 0) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 7), Bytes({0x0B}) + PackWord(c.used) + PackWord(7) + Bytes({3, 1}));
    // A second change at once uses nothing; after 7 s it may again.
    sent.clear();
    stage.Dispatch(0x7B, Bytes({40}) + Value(c.points));
    EXPECT_TRUE(sent.empty());
    qm_NowTime += 7001;
    stage.Dispatch(0x7B, Bytes({40}) + Value(c.points));
    EXPECT_EQ(sent.size(), 1u);
  }
}

TEST_F(DispatchRole, IndexedAndListAttributes) {
  // A status word comes less 32768: -32767 is the status 1, -32768 none.
  stage.Dispatch(0x72, Bytes({62, 10}) + Value(-32767) + Bytes({85, 14}) + Value(1906));
  EXPECT_EQ(role->FStatus[10], 1);
  EXPECT_EQ(men.OwnMan->StatusFlags2 & 0x80, 0x80);
  EXPECT_EQ(role->FSpecialSkills[14], 1906);
  stage.Dispatch(0x72, Bytes({62, 10}) + Value(-32768));
  EXPECT_EQ(role->FStatus[10], 0);
  EXPECT_EQ(men.OwnMan->StatusFlags2 & 0x80, 0);
  EXPECT_THROW(stage.Dispatch(0x72, Bytes({62, 28}) + Value(1)), TFieldError);
  stage.Dispatch(0x76, Bytes({181, 49, 4}) + Value(1201) + Bytes({190, 10, 1}) + Value(99));
  EXPECT_EQ(role->FSkills[49].SkillId, 1201);
  EXPECT_EQ(role->FWorkSkills[10].Level, 99);
  EXPECT_THROW(stage.Dispatch(0x76, Bytes({181, 50, 4}) + Value(1)), TFieldError);
}

// School, organisation and party (attributes 65, 70 and 75, offsets 146, 162
// and 164 of the role record) are the own player record's words: what the
// role stores the record holds and the own man shows.
TEST_F(DispatchRole, SchoolOrganisationAndPartyAreTheOwnPlayerRecords) {
  Tqm_Player* own = players.Find(1);
  ASSERT_NE(own, nullptr);
  stage.Dispatch(0x7B, Bytes({65}) + Value(12) + Bytes({70}) + Value(44) + Bytes({75}) + Value(6));
  EXPECT_EQ(own->Sect, 12);
  EXPECT_EQ(own->OrgId, 44);
  EXPECT_EQ(own->PartyId, 6);
  EXPECT_EQ(men.OwnMan->SchoolNo, 12);
  EXPECT_EQ(men.OwnMan->OrgId, 44);
  // The role record of the own fall writes them too.
  std::string record(Tqm_Role::kRecordSize, '\0');
  record[146] = 19;
  record[162] = 45;
  record[164] = 7;
  stage.Dispatch(0x1D, Fall(1, 0, PackWord(0), 0) + record);
  EXPECT_EQ(own->Sect, 19);
  EXPECT_EQ(own->OrgId, 45);
  EXPECT_EQ(own->PartyId, 7);
  EXPECT_EQ(men.OwnMan->SchoolNo, 19);
}

TEST_F(DispatchRole, TheSkillListCountIsTheEntriesStored) {
  std::string list;
  for (int i = 1; i <= 60; ++i) list += PackWord(static_cast<uint16_t>(1000 + i)) + PackWord(2) + PackLong(3);
  stage.Dispatch(0xAA, list);
  EXPECT_EQ(role->FSkillCount, 50);
  EXPECT_EQ(role->FSkills[49].SkillId, 1050);
  EXPECT_TRUE(role->CompareMartialLevel(1050, 2, 2));
  stage.Dispatch(0xAA, list.substr(0, 8 * 3 + 5));  // a cut last entry is not stored
  EXPECT_EQ(role->FSkillCount, 3);
  EXPECT_EQ(role->FSkills[3].SkillId, 0);
}

TEST_F(DispatchRole, ANegativeSkillExperienceEndsTheList) {
  const std::string list = PackWord(1001) + PackWord(2) + PackLong(3) + PackWord(1002) + PackWord(4) +
                           PackLong(0x80000000u) + PackWord(1003) + PackWord(5) + PackLong(6);
  EXPECT_THROW(stage.Dispatch(0xAA, list), TFieldError);
  EXPECT_EQ(role->FSkillCount, 1);
  EXPECT_EQ(role->FSkills[0].SkillId, 1001);
  EXPECT_EQ(role->FSkills[1].SkillId, 0);
  EXPECT_EQ(role->FSkills[1].Exp, 0u);
  EXPECT_EQ(role->FSkills[2].SkillId, 0);
}

TEST_F(DispatchRole, AFallOfAnotherManLeavesABodyAndRemovesHim) {
  stage.Dispatch(0x1D, Fall(2, 33, PackWord(0), 0));
  EXPECT_EQ(men.FindMan(2), nullptr);
  ASSERT_EQ(bodies.Count, 1);
  ASSERT_NE(bodies.Items(0), nullptr);
  EXPECT_EQ(bodies.Items(0)->OwnerId, 2);
  EXPECT_EQ(bodies.Items(0)->ItemId, 33);
  EXPECT_EQ(bodies.Items(0)->X, 40);
  EXPECT_EQ(bodies.Items(0)->ItemValue, 3);
}

TEST_F(DispatchRole, TheOwnFallReloadsTheRoleAndAShortRecordKeepsTheItems) {
  const std::vector<std::vector<uint8_t>> files{gendata::RoleRuleItemFile()};
  gamedata::LoadItemRecords(files);
  gamedata::FillItemIdIndex();
  role->StoreListedItem(101, 0, 1);
  role->Equip[0] = RoleEquipRec{101, 0, 1, 0};
  // Cut short in the role record: nothing is emptied.
  EXPECT_THROW(stage.Dispatch(0x1D, Fall(1, 0, PackWord(0), 600)), TFieldError);
  EXPECT_EQ(role->ItemTotal, 1);
  EXPECT_EQ(role->Equip[0].ItemId, 101);
  men.OwnMan->WalkTo(900, 500);
  const std::string items = PackWord(2) + PackWord(101) + PackWord(7) + Bytes({9}) + PackWord(101) + PackWord(8) +
                            Bytes({9});
  stage.Dispatch(0x1D, Fall(1, 0, items, Tqm_Role::kRecordSize));
  EXPECT_EQ(role->ItemTotal, 2);
  EXPECT_EQ(role->Slot(1, 1).Word, 8);
  EXPECT_EQ(role->Equip[0].ItemId, 0);
  EXPECT_EQ(role->FGoodEvil, -2000);
  EXPECT_EQ(men.OwnMan->Action, 0);
  EXPECT_EQ(bodies.Count, 0);
}

TEST_F(DispatchRole, TheRoleRecordOnRequestAlsoPlacesTheOwnMan) {
  // The own man's record: names, map and position; then the role record.
  std::string man(50, '\0');
  man[4] = 3;
  man.replace(5, 3, "Ann");
  man.replace(38, 2, PackWord(1203));
  man.replace(42, 2, PackWord(640));
  man.replace(46, 2, PackWord(320));
  std::string record(Tqm_Role::kRecordSize, '\0');
  record[78] = 7;                                  // PK value
  record.replace(160, 2, PackWord(1990));          // good/evil, stored less 2000
  record[516] = 5;                                 // face
  men.OwnMan->WalkTo(900, 500);
  stage.Dispatch(0x9F, man + record);
  EXPECT_EQ(men.OwnMan->Name, "Ann");
  EXPECT_EQ(men.OwnMan->MapNo, 1203);
  EXPECT_EQ(men.OwnMan->X, 640);
  EXPECT_EQ(men.OwnMan->Y, 320);
  EXPECT_EQ(role->FGoodEvil, -10);
  EXPECT_EQ(men.OwnMan->GoodEvil, -10);
  EXPECT_EQ(men.OwnMan->PkValue, 7);
  EXPECT_EQ(role->FFace, 5);
}

// The line names the character the player picked to evaluate.
TEST_F(DispatchRole, OpponentStrengthLines) {
  Tqm_MenuHandler handler;
  Tqm_CommandForm command;
  roleGlobals.Set(qm_MenuHandler, &handler);
  roleGlobals.Set(qm_CommandForm, &command);
  Tqm_NPC npc;
  npc.Number = 5;
  npc.Name = "王五";
  handler.Hover = &npc;
  command.PickEvaluateTarget();
  handler.Hover = nullptr;
  struct Case {
    int k;
    const char* line;
  };
  const Case cases[] = {{1, "王五 简直就是不堪一击!"},
                        {2, "你赤手空拳就可以打败 王五 这种对手"},
                        {3, "嘿嘿! 这下看 王五 要往哪里跑?"},
                        {6, "王五 看起来跟你旗鼓相当"},
                        {9, "你为什么不干脆先帮自己挖好坟墓呢?"}};
  for (const Case& c : cases) {
    stage.Dispatch(0x75, Bytes({c.k}));
    EXPECT_EQ(LastNote(), c.line);
  }
  const size_t lines = notes.Notices.size();
  EXPECT_THROW(stage.Dispatch(0x75, Bytes({0})), TFieldError);
  EXPECT_THROW(stage.Dispatch(0x75, Bytes({10})), TFieldError);
  EXPECT_EQ(notes.Notices.size(), lines);
}

TEST_F(DispatchRole, ASwitchedArtAlreadyInItsSlotIsReported) {
  stage.Dispatch(0x6E, Bytes({4}) + PackWord(1906));
  EXPECT_TRUE(notes.Notices.empty());
  stage.Dispatch(0x6E, Bytes({4}) + PackWord(1906));
  EXPECT_EQ(LastNote(), "武功切换失败, 请稍候再试");
  EXPECT_EQ(role->FSpecialSkills[4], 1906);
  EXPECT_THROW(stage.Dispatch(0x6E, Bytes({15}) + PackWord(1)), TFieldError);
}

TEST_F(DispatchRole, SpeedEffectsAndTheStatusDisplay) {
  stage.Dispatch(0x99, Bytes({5}) + PackLong(1) + Bytes({20}));
  EXPECT_EQ(LastNote(), "轻功效果已结束");
  notes.Notices.clear();
  stage.Dispatch(0x99, Bytes({5}) + PackLong(1) + Bytes({19}));
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(men.OwnMan->Speed, 260 - 14);
  stage.Dispatch(0x99, Bytes({6}) + PackLong(2) + Bytes({30}));
  EXPECT_EQ(men.FindMan(2)->Speed, 260 + 140);
  // Sub-code 4 leaves the display alone; 3 rebuilds it.
  role->FStatus[5] = 1;
  stage.Dispatch(0x99, Bytes({4}));
  EXPECT_EQ(men.OwnMan->StatusFlags1, 0);
  stage.Dispatch(0x99, Bytes({3}));
  EXPECT_EQ(stage.Records.InContest, 1);
  EXPECT_EQ(men.OwnMan->StatusFlags1, 1);
  EXPECT_THROW(stage.Dispatch(0x99, Bytes({5, 0xFF, 0xFF, 0xFF, 0xFF, 20})), TFieldError);
}

TEST_F(DispatchRole, TheGuardianSmokeShowsOnTheOwnMan) {
  // The own man's display carries bit 6 while the smoke works, beside the
  // status words' bits.
  role->FStatus[5] = 1;
  stage.Dispatch(0x99, Bytes({1}));
  EXPECT_EQ(LastNote(), "使用守护者之烟");
  EXPECT_EQ(men.OwnMan->StatusFlags1, 0x41);
  stage.Dispatch(0x99, Bytes({2}));
  EXPECT_EQ(LastNote(), "守护者之烟失效了");
  EXPECT_EQ(men.OwnMan->StatusFlags1, 0x01);
}

TEST_F(DispatchRole, RoleNoticesAndMapMarks) {
  stage.Dispatch(0x9D, Bytes({3}));
  EXPECT_EQ(role->FDrinkExempt, 1);
  stage.Dispatch(0x9D, Bytes({4}));
  EXPECT_EQ(role->FDrinkExempt, 0);
  std::string marks;
  for (int i = 1; i <= 11; ++i) marks += PackWord(static_cast<uint16_t>(i)) + PackWord(2) + PackWord(3);
  stage.Dispatch(0x95, marks);
  EXPECT_EQ(map.MarkCount, 10);
  EXPECT_EQ(map.Marks[9].Id, 10);
  stage.Dispatch(0x95, marks.substr(0, 5));
  EXPECT_EQ(map.MarkCount, 0);
}

TEST_F(DispatchRole, PartyPositionsMoveTheMembersOnTheOpenRegionMap) {
  men.OwnMan->MapNo = 1301;
  MapView().PlaceRegionMap(std::make_unique<TPya_MapForm>());
  TPya_MapForm& region = *MapView().RegionMap();
  region.Open();  // before any position has arrived
  EXPECT_EQ(region.MemberPoints[0], TRegionPoint{});
  // A member in the own region is marked, one elsewhere is not.
  stage.Dispatch(0x95, PackWord(2804) + PackWord(0) + PackWord(0) + PackWord(1310) + PackWord(0) + PackWord(0));
  EXPECT_EQ(region.MemberPoints[0], TRegionPoint{});
  EXPECT_EQ(region.MemberPoints[1], (TRegionPoint{760, 310}));
  // A later list without him takes his mark away.
  stage.Dispatch(0x95, PackWord(2804) + PackWord(0) + PackWord(0));
  EXPECT_EQ(region.MemberPoints[1], TRegionPoint{});
}

// The player a search found is the destination the region map marks, when
// it stands in the own region; one found in another region is not marked.
TEST_F(DispatchRole, APlayerFoundByASearchIsMarkedOnTheRegionMap) {
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  men.OwnMan->MapNo = 1301;
  MapView().PlaceRegionMap(std::make_unique<TPya_MapForm>());
  TPya_MapForm& region = *MapView().RegionMap();
  const struct {
    uint16_t map;
    TRegionPoint marked;
  } cases[] = {{1310, {760, 310}}, {2860, {}}};
  for (const auto& c : cases) {
    stage.Dispatch(0xBE, Bytes({17}) + PackLong(7) + PackWord(c.map) + PackLong(0) + PackLong(0));
    region.Open();
    EXPECT_EQ(region.TargetPoint, c.marked) << c.map;
  }
}

// Sub-code 6 names the organisations holding the headquarters 1..n, the
// ninth the sea headquarters; the holders above n stay, and a list of more
// than nine keeps nine.
TEST_F(DispatchRole, TheRoleNoticeNamesTheHeadquartersHolders) {
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal orgGuard(qm_OrgManager, &orgs);
  std::string ten;
  for (uint16_t id = 21; id <= 30; ++id) ten += PackWord(id);
  const std::string nine = ten.substr(0, 18);
  const struct {
    const char* name;
    std::string payload;
    bool error;
    std::array<uint16_t, 8> holders;
    uint16_t sea;
  } cases[] = {
      {"three holders",
       Bytes({6, 3}) + PackWord(11) + PackWord(0) + PackWord(13),
       false,
       {11, 0, 13, 9, 9, 9, 9, 9},
       9},
      {"none", Bytes({6, 0}), false, {9, 9, 9, 9, 9, 9, 9, 9}, 9},
      {"a cut list changes nothing", Bytes({6, 2}) + PackWord(11), true, {9, 9, 9, 9, 9, 9, 9, 9}, 9},
      {"eight leave the sea headquarters",
       Bytes({6, 8}) + nine.substr(0, 16),
       false,
       {21, 22, 23, 24, 25, 26, 27, 28},
       9},
      {"the ninth holds the sea headquarters", Bytes({6, 9}) + nine, false, {21, 22, 23, 24, 25, 26, 27, 28}, 29},
      {"ten keep nine", Bytes({6, 10}) + ten, true, {21, 22, 23, 24, 25, 26, 27, 28}, 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    orgs.HqHolders.fill(9);
    orgs.SeaHqOrgId = 9;
    if (c.error) {
      EXPECT_THROW(stage.Dispatch(0x9D, c.payload), TFieldError);
    } else {
      stage.Dispatch(0x9D, c.payload);
    }
    EXPECT_EQ(orgs.HqHolders, c.holders);
    EXPECT_EQ(orgs.SeaHqOrgId, c.sea);
  }
  // Without the organisations the notice is read and dropped.
  test_support::ScopedGlobal noOrgs(qm_OrgManager, nullptr);
  stage.Dispatch(0x9D, Bytes({6, 1}) + PackWord(11));
  EXPECT_TRUE(WarningLines().empty());
}

TEST_F(DispatchRole, ANightsRest) {
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  int restEnds = 0;
  test_support::ScopedGlobal hooksGuard(SceneHooks, TSceneHooks{});
  SceneHooks.SendRestEnd = [&] { ++restEnds; };
  role->FMaxEssence = 300;
  role->FMaxQi = 400;
  role->FMaxForce = 20;
  stage.Dispatch(0x5F, Bytes({1, 0}));
  EXPECT_EQ(LastNote(), "过夜休息...");
  // The scene's tick refills the values and, after 15 s, asks to end the rest.
  qm_NowTime += 7500;
  scene.Tick();
  EXPECT_EQ(role->FEssence, 150);
  EXPECT_EQ(restEnds, 0);
  qm_NowTime += 7501;
  scene.Tick();
  EXPECT_EQ(role->FQi, 400);
  EXPECT_EQ(restEnds, 1);
  scene.Tick();
  EXPECT_EQ(restEnds, 1);
  EXPECT_EQ(scene.Resting, 1);
  stage.Dispatch(0x5F, Bytes({2, 0}) + PackLong(777));
  EXPECT_EQ(LastNote(), "结束休息,你感到精神饱满.");
  EXPECT_EQ(role->FMoney, 777u);
  EXPECT_EQ(role->FEssence, 300);
  EXPECT_EQ(role->FQi, 400);
  EXPECT_EQ(role->FForce, 20);
  EXPECT_EQ(role->FSatiety, 100);
  EXPECT_EQ(scene.Resting, 0);
  stage.Dispatch(0x5F, Bytes({2, 2}) + PackLong(5));  // failed: the money still comes
  EXPECT_EQ(LastNote(), "休息失败");
  EXPECT_EQ(role->FMoney, 5u);
}

TEST_F(DispatchRole, SkillProgressAndItemEffects) {
  stage.Dispatch(0x80, PackWord(1201) + PackWord(3) + PackLong(40));
  EXPECT_TRUE(role->CompareMartialLevel(1201, 2, 3));
  stage.Dispatch(0x80, PackWord(1201) + PackWord(0) + PackLong(0));
  EXPECT_FALSE(role->HasSkill(1201));
  stage.Dispatch(0x9E, PackWord(40305) + Bytes({0, 0, 0}) + PackLong(2));
  const Tqm_Man* two = men.FindMan(2);
  EXPECT_EQ(two->EffectPicture, 900004);
  EXPECT_EQ(two->EffectX, -1);
  EXPECT_EQ(two->EffectY, -35);
  EXPECT_EQ(two->EffectDuration, 45000u);
  stage.Dispatch(0x9E, PackWord(40307) + Bytes({0, 0, 0}) + PackLong(1));
  EXPECT_EQ(men.OwnMan->EffectShown, 0);
}

TEST_F(DispatchRole, ARestPriceAsksAndTheAnswerEndsTheSceneAction) {
  Tqm_SceneCtrl scene;
  TMib_EventPack pack;
  Tqm_OKCancelForm question;
  Tqm_CommandForm command;
  roleGlobals.Set(qm_SceneCtrl, &scene);
  roleGlobals.Set(Mib_Event, &pack);
  roleGlobals.Set(qm_OKCancelForm, &question);
  roleGlobals.Set(qm_CommandForm, &command);
  for (int i = 0; i < 3; ++i) scene.AddAction(nullptr);
  struct Step {
    bool ok;
    int32_t pendingItem;  // the talked-to NPC when answering (58204: the merchant called the rest)
    size_t rests;         // rest requests sent by this answer
    std::string spent;    // the item request sent by this answer ("" none)
    int32_t pendingAfter;
    int32_t actions;
  };
  const std::string spend = std::string("\xA3\x0F\x01", 3) + Bytes({7});
  for (const Step& s : {Step{true, 0, 1, "", 0, 2}, Step{false, 58204, 0, "", 58204, 1},
                        Step{true, 58204, 1, spend, 0, 0}}) {
    sent.clear();
    pack.FWait = 1;
    command.TalkNpcId = s.pendingItem;
    command.UseItemByte = 7;  // the bag slot byte the item's use kept
    stage.Dispatch(0x8B, PackLong(500));
    ASSERT_TRUE(question.Asking());
    EXPECT_EQ(question.Prompt, "休息要花银两 500 ,要休息吗?");
    // While the prompt is shown no map object starts its events.
    EXPECT_EQ(pack.CloseFight, 1);
    s.ok ? question.Confirm() : question.Cancel();
    std::vector<int> codes = SentCodes();
    EXPECT_EQ(static_cast<size_t>(std::count(codes.begin(), codes.end(), 0x57)), s.rests);
    std::string spentNow;
    for (const std::string& m : sent)
      if (static_cast<uint8_t>(m[0]) == 0xA3) spentNow = m;
    EXPECT_EQ(spentNow, s.spent);
    if (!s.spent.empty()) {
      // The item goes before the rest request.
      ASSERT_EQ(codes.size(), 2u);
      EXPECT_EQ(codes[0], 0xA3);
    }
    EXPECT_EQ(command.TalkNpcId, s.pendingAfter);
    EXPECT_EQ(pack.CloseFight, 0);
    EXPECT_EQ(pack.FWait, 0);
    EXPECT_EQ(scene.ActionCount, s.actions);
  }
  EXPECT_THROW(stage.Dispatch(0x8B, Bytes({1, 2, 3})), TFieldError);
}

TEST_F(DispatchRole, TheServersTicksWearItemsAndRecoverVitals) {
  const std::vector<std::vector<uint8_t>> files{gendata::RoleRuleItemFile()};
  gamedata::LoadItemRecords(files);
  gamedata::FillItemIdIndex();
  ASSERT_TRUE(role->AddItem(107, 0, 2, 0));  // a wearing item of container 3, life 2
  role->FSatiety = role->FWater = 100;
  role->FMaxEssence = 100;
  role->FMaxForce = 5;
  struct Step {
    uint8_t kind;
    int life;  // the item's life, -1 when it is gone
    uint16_t essence;
    int32_t force;
  };
  // Kind 1 wears one point (the last one takes the item away with a line),
  // kind 2 recovers three tenths of each maximum (internal force at least 1).
  for (const Step& s : {Step{2, 2, 30, 1}, Step{1, 1, 30, 1}, Step{2, 1, 60, 2}, Step{1, -1, 60, 2}}) {
    stage.Dispatch(0x8A, Bytes({s.kind}));
    EXPECT_EQ(role->CountItem(107) ? role->Slot(3, 0).ItemByte : -1, s.life) << int{s.kind};
    EXPECT_EQ(role->FEssence, s.essence);
    EXPECT_EQ(role->FForce, s.force);
  }
  EXPECT_EQ(LastNote(), "物品107损坏");
  EXPECT_THROW(stage.Dispatch(0x8A, ""), TFieldError);
}

// The daily notice's ageing rots a whole bag of food at once: every item
// gone has its line on the ticker, none lost to the others.
TEST_F(DispatchRole, AgeingAWholeBagAtOnceShowsTheLineOfEveryItem) {
  const std::vector<std::vector<uint8_t>> files{gendata::RoleRuleItemFile()};
  gamedata::LoadItemRecords(files);
  gamedata::FillItemIdIndex();
  while (role->AddItem(107, 0, 2, 0)) {
  }
  ASSERT_EQ(role->ItemTotal, Tqm_Role::kMaxCarried);
  stage.Dispatch(0x14, Bytes({4}) + PackLong(0) + PackLong(2));
  EXPECT_EQ(role->CountItem(107), 0);
  ASSERT_EQ(notes.Notices.size(), static_cast<size_t>(Tqm_Role::kMaxCarried));
  for (const Tqm_NoticeTicker::Notice& n : notes.Notices) EXPECT_EQ(n.text, "物品107腐坏");
}

// The recovery tick with the role's water kept full and with the own
// character's hunger standing still: the water flag fills the water before
// the recovery test (so a role out of water recovers) and again after the
// thirst; the pause keeps both satiety and water.
TEST_F(DispatchRole, TheWaterFlagAndTheHungerPauseHoldTheRecoveryTicksThirstAndHunger) {
  role->FCombatExp = 500;
  role->FMaxEssence = 100;
  struct Case {
    uint8_t waterFlag, pause, water;
    uint8_t satietyAfter, waterAfter;
    uint16_t essenceAfter;
  };
  const Case cases[] = {
      {0, 0, 50, 46, 46, 30}, {0, 0, 0, 46, 0, 0},     {1, 0, 0, 46, 100, 30},
      {0, 1, 50, 50, 50, 30}, {1, 1, 20, 50, 100, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.waterFlag} << int{c.pause} << int{c.water});
    role->FSatiety = 50;
    role->FWater = c.water;
    role->FEssence = 0;
    role->FWaterFlag = c.waterFlag;
    men.OwnMan->HungerPause = c.pause;
    stage.Dispatch(0x8A, Bytes({2}));
    EXPECT_EQ(role->FSatiety, c.satietyAfter);
    EXPECT_EQ(role->FWater, c.waterAfter);
    EXPECT_EQ(role->FEssence, c.essenceAfter);
  }
}

// An item dropped and still waiting for the server wears at the tick like
// any other: its drop lying on the ground is taken back and the item is at
// rest in the bag again, one point older.
TEST_F(DispatchRole, TheWearTickTakesBackTheOwnDropStillWaiting) {
  const std::vector<std::vector<uint8_t>> files{gendata::RoleRuleItemFile()};
  gamedata::LoadItemRecords(files);
  gamedata::FillItemIdIndex();
  Tqm_GdItemManager ground;
  roleGlobals.Set(GdItemManager, &ground);
  ASSERT_TRUE(role->AddItem(107, 0, 4, 0));
  ground.Add(107, 0, 10, 10, 4);  // another player's lying item of the same kind stays
  role->DropItem(3, 0);
  ASSERT_EQ(role->Slot(3, 0).State, 19);
  ASSERT_EQ(ground.GetCount(), 2);
  stage.Dispatch(0x8A, Bytes({1}));
  EXPECT_EQ(role->Slot(3, 0).State, 0);
  EXPECT_EQ(role->Slot(3, 0).ItemByte, 3);
  ASSERT_EQ(ground.GetCount(), 1);
  EXPECT_EQ(ground.Items(0)->State, Tqm_GroundItem::kLying);
}

}  // namespace
