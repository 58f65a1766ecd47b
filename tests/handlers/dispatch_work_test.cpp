// The city work zones: the spots and fields under a point, the own work's
// requests and cycle, and the work and farm field messages (codes 100 to
// 109) through the dispatcher.
#include <functional>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "features/building/mib_work.h"
#include "features/sea/drel_boatmanager.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "support/hex.h"
#include "support/views/building_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_toolkit.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_work_test {

constexpr uint32_t kOwnId = 5;

class WorkZones : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    WireGameInput();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(MibDraw, &draw);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(qm_NowTime);
    role.SetCharacterId(kOwnId);
    role.FEssence = 100;
    globals.Set(ManManager, &ownMen);
    ownMen.CreateOwnMan(kOwnId, 0, 0);
    OnMap(1000);
    qm_NowTime = 50000;
  }
  void TearDown() override {
    gamedata::ItemIdIndex[44201] = 0;
    gamedata::ItemIdIndex[45010] = 0;
    gamedata::ItemRecords[1] = {};
    gamedata::ItemRecords[2] = {};
    globals.Restore();
    UnwireGameInput();
    DispatchTest::TearDown();
  }
  // The messages sent so far, each without its serial when it has one
  // (the gather and field requests carry it after the code).
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) {
      const auto code = static_cast<uint8_t>(m[0]);
      out.push_back(test_support::Hex(code == 0x5A || code == 0x5C ? m.substr(0, 1) + m.substr(5) : m));
    }
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // The own character stands on map.
  static void OnMap(uint16_t map) {
    if (Tqm_Man* own = OwnMan()) own->SetMapNumber(map);
  }

  Tqm_ManManager ownMen;
  Tqm_Role role;
  Tqm_Cursor cursor;
  TMib_Draw draw;
  TMib_Work& work = BuildingView().PlaceMibWork(std::make_unique<TMib_Work>());
  test_support::SavedGlobals globals;
};

TEST_F(WorkZones, ZoneAtLooksOnlyAtTheNumbersOfTheOwnMap) {
  const struct {
    const char* name;
    uint16_t map;
    int32_t kind, x, y, zone;
  } cases[] = {
      {"city 1 tree 1", 1000, 1, 7500, 2731, 1},
      {"right edge is outside", 1000, 1, 8120, 3000, -1},
      {"last pixel inside", 1000, 1, 8119, 3247, 1},
      {"city 2 does not see tree 1", 2000, 1, 7500, 2731, -1},
      {"city 2 fishing spot 6", 2000, 2, 400, 7300, 6},
      {"map 9122 trees: only 57", 9122, 1, 600, 600, 57},
      {"map 9000 trees start at 42", 9000, 1, 600, 600, -1},
      {"map 9122 mines: 41..45", 9122, 3, 300, 400, 41},
      {"map 9123 mines: only 60", 9123, 3, 300, 400, -1},
      {"map 9123 mine 60", 9123, 3, 200, 200, 60},
      {"map 9350 reaches mine 59 by its span", 9350, 3, 100, 100, 59},
      {"tree 53 reaches far right", 11000, 1, 50000, 4000, 53},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnMap(c.map);
    EXPECT_EQ(work.ZoneAt(c.x, c.y, c.kind), c.zone);
  }
}

TEST_F(WorkZones, StartWorkSendsTheRequestOfTheItemOrRefuses) {
  const struct {
    const char* name;
    uint16_t map;
    int32_t selected;
    uint16_t item;
    int32_t x, y;
    uint16_t energy;
    uint16_t crop;  // of field 3
    bool started;
    std::string request;  // without the serial
    const char* note;
  } cases[] = {
      {"chop at tree 1", 1000, 1, 45010, 7600, 2800, 100, 0, true, "5A 01 01 01 D2 AF 07 00 09", "砍树..."},
      {"fish at spot 1", 1000, 2, 45001, 6400, 4200, 100, 0, true, "5A 01 02 01 C9 AF 07 00 09", "钓鱼..."},
      {"a tool of another kind", 1000, 2, 45010, 7600, 2800, 100, 0, false, "", ""},
      {"nothing selected", 1000, -1, 45010, 7600, 2800, 100, 0, false, "", ""},
      {"not a work item", 1000, 1, 501, 7600, 2800, 100, 0, false, "", ""},
      {"too tired", 1000, 1, 45010, 7600, 2800, 29, 0, false, "", "(精力不足)好..累..喔...."},
      {"outside every spot", 1000, 1, 45010, 10, 10, 100, 0, false, "", "砍树..."},
      {"tree 56 needs the mastered skill", 12000, 1, 45010, 5300, 8600, 100, 0, false, "", "等级不足 无法在此工作区工作"},
      {"sow field 3", 1000, 4, 44201, 0, 0, 100, 0, true, "5B 03 A9 AC", "播种..."},
      {"tend an empty field", 1000, 4, 45014, 0, 0, 0, 0, false, "", ""},
      {"tend a sown field", 1000, 4, 45014, 0, 0, 0, 44201, true, "5C 03 01 D6 AF 07 00 09", "耕种..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    notes.Notices.clear();
    OnMap(c.map);
    role.FEssence = c.energy;
    draw.HitKind = c.selected;
    draw.PickedGroundRecord = 3;
    work.Fields[2].Crop = c.crop;
    EXPECT_EQ(work.StartWork(c.x, c.y, c.item, 7, 9), c.started);
    EXPECT_EQ(Requests(), c.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.request});
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(WorkZones, FishingFromTheOwnShipAtSeaTakesNoSpot) {
  SeaView seaView;
  seaView.PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  draw.HitKind = 2;
  // On the own ship's deck: spot 0 wherever the line falls.
  seaView.BoatManager()->OwnShipId = 77;
  seaView.BoatManager()->OnDeck = 1;
  EXPECT_TRUE(work.StartWork(6400, 4200, 45001, 7, 9));
  EXPECT_EQ(work.OwnSpot, 0);
  // A ship of one's own while ashore leaves the map's spot.
  seaView.BoatManager()->OnDeck = 0;
  EXPECT_TRUE(work.StartWork(6400, 4200, 45001, 7, 9));
  EXPECT_EQ(work.OwnSpot, 1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{"5A 01 02 00 C9 AF 07 00 09", "5A 01 02 01 C9 AF 07 00 09"}));
}

TEST_F(WorkZones, MineSpot59NeedsTheSkill) {
  OnMap(12000);
  draw.HitKind = 3;
  EXPECT_FALSE(work.StartWork(100, 100, 45007, 0, 0));
  EXPECT_EQ(LastNote(), "等级不足 无法在此工作区工作");
  role.FAdvancedSkills[0].Kind = 6;
  role.FAdvancedSkills[0].Points = 100;
  EXPECT_TRUE(work.StartWork(100, 100, 45007, 0, 0));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"5A 01 03 3B CF AF 00 00 00"}));
}

// The mine waiver (nothing in a running game sets it yet) lifts the level
// needed at mine spot 59.
TEST_F(WorkZones, TheMineWaiverLiftsTheLevelOfMineSpot59) {
  OnMap(12000);
  draw.HitKind = 3;
  work.MineWaiver = 1;
  EXPECT_TRUE(work.StartWork(100, 100, 45007, 0, 0));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"5A 01 03 3B CF AF 00 00 00"}));
}

TEST_F(WorkZones, GatherStepsEveryEightSecondsWithALimitedCarry) {
  draw.HitKind = 1;
  ASSERT_TRUE(work.StartWork(7600, 2800, 45010, 7, 9));
  sent.clear();
  cursor.ChangeCursor(TMib_Work::kWorkCursor);
  work.TickOwnWork(45010, 7, 9);  // starts the clock
  EXPECT_EQ(work.WorkPicture, 1);
  qm_NowTime += 8000;
  work.TickOwnWork(45010, 7, 9);
  EXPECT_TRUE(sent.empty());
  qm_NowTime += 1;
  work.TickOwnWork(45010, 7, 9);
  EXPECT_EQ(Requests(), std::vector<std::string>{"5A 02 01 01 D2 AF 07 00 09"});
  EXPECT_EQ(work.OwnWorkCarry, 1u);
  qm_NowTime += 20000;
  work.TickOwnWork(45010, 7, 9);
  EXPECT_EQ(work.OwnWorkCarry, 2000u);
  // Another cursor ends the work.
  sent.clear();
  role.FWorkSelect = 5;
  cursor.ChangeCursor(0);
  work.TickOwnWork(45010, 7, 9);
  EXPECT_EQ(Requests(), std::vector<std::string>{"5A 03 00 00 00 00 00 00 00"});
  EXPECT_EQ(role.FWorkSelect, 0);
  EXPECT_EQ(work.WorkPicture, 0);
}

TEST_F(WorkZones, OwnFieldRipensAfterStageFivePlusOneSecondAndIsHarvested) {
  work.OwnSpot = 3;
  work.Fields[2] = WorkZoneRec{static_cast<int32_t>(kOwnId), 44201, 1, 0};
  work.TickOwnField(45014, 7, 9);
  qm_NowTime += 16000;
  work.TickOwnField(45014, 7, 9);
  EXPECT_EQ(work.Fields[2].Stage, 5);
  qm_NowTime += 1000;
  work.TickOwnField(45014, 7, 9);
  EXPECT_EQ(work.Fields[2].Stage, 5) << "a timer of exactly 1000 ms is not ripe";
  EXPECT_TRUE(sent.empty());
  qm_NowTime += 1;
  work.TickOwnField(45014, 7, 9);
  EXPECT_EQ(Requests(), std::vector<std::string>{"5C 03 02 D6 AF 07 00 09"});
  EXPECT_EQ(work.Fields[2].Crop, 0);
  EXPECT_EQ(work.OwnSpot, 0);
}

TEST_F(WorkZones, OtherFieldsGrowOnlyOnceStarted) {
  work.Fields[0] = WorkZoneRec{7, 44201, 1, 0};  // sown, not growing
  work.Fields[1] = WorkZoneRec{7, 44201, 1, 0};
  work.StartGrowth(2);
  work.TickFields();
  qm_NowTime += 8000;
  work.TickFields();
  EXPECT_EQ(work.Fields[0].Stage, 1);
  EXPECT_EQ(work.Fields[1].Stage, 3);
  qm_NowTime += 1000000;
  work.TickFields();
  EXPECT_EQ(work.Fields[1].Stage, 0) << "a ripe field is shown free";
}

TEST_F(WorkZones, AReceivedFieldGrowsOnTheSharedClockNotByItsSeconds) {
  work.Fields[0] = WorkZoneRec{7, 44201, 1, 0};
  work.StartGrowth(1);
  work.TickFields();
  qm_NowTime += 3000;
  work.TickFields();
  // The list names field 1 at stage 1 with 3 seconds grown, field 2 at
  // stage 3 with 30 seconds.
  stage.Dispatch(0x6C, Bytes({1}) + PackWord(44201) + Bytes({3, 3}) + PackWord(44202) + Bytes({30}));
  ASSERT_EQ(work.Fields[1].Timer, 30000u);
  qm_NowTime += 500;
  work.TickFields();
  EXPECT_EQ(work.Fields[1].Stage, 3) << "its seconds are not stages still to grow";
  EXPECT_EQ(work.Fields[1].Timer, 3500u) << "its timer takes the shared clock's part of a stage";
  qm_NowTime += 500;
  work.TickFields();
  EXPECT_EQ(work.Fields[0].Stage, 2);
  EXPECT_EQ(work.Fields[1].Stage, 4) << "both fields take the shared clock's step together";
}

TEST_F(WorkZones, FieldMessagesChangeTheFields) {
  const struct {
    const char* name;
    int code;
    std::string payload;
    size_t field;
    WorkZoneRec after;
    bool fails = false;  // the handler ends with an error at a bad or cut record
  } steps[] = {
      {"sown by another player", 0x66, PackLong(7) + Bytes({2}) + PackWord(44201) + Bytes({1}), 2, {7, 44201, 1, 0}},
      {"starts growing", 0x66, PackLong(7) + Bytes({2}) + PackWord(44201) + Bytes({3}), 2, {7, 44201, 1, 1}},
      {"stage set", 0x67, Bytes({2, 4}), 2, {7, 44201, 4, 0}},
      {"field 21 ends the records", 0x67, Bytes({21, 0, 2, 0}), 2, {7, 44201, 4, 0}, true},
      {"stage 0 empties it", 0x67, Bytes({2, 0}), 2, {7, 0, 0, 0}},
      {"the list's record 2", 0x6C, Bytes({0}) + PackWord(0) + Bytes({0, 5}) + PackWord(44202) + Bytes({9}), 2,
       {7, 44202, 5, 9000}},
      {"a field held by a stall keeper stays", 0x66, PackLong(30000001) + Bytes({1}) + PackWord(44203) + Bytes({1}), 1,
       {30000001, 44203, 1, 0}},
      {"the list does not change it", 0x6C, Bytes({4}) + PackWord(44204) + Bytes({1}), 1, {30000001, 44203, 1, 0}},
      {"a cut record leaves the earlier ones", 0x67, Bytes({1, 3, 1}), 1, {30000001, 44203, 3, 0}, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.fails) {
      EXPECT_THROW(stage.Dispatch(s.code, s.payload), TFieldError);
    } else
      stage.Dispatch(s.code, s.payload);
    const WorkZoneRec& f = work.Fields[s.field - 1];
    EXPECT_EQ(f.PlayerId, s.after.PlayerId);
    EXPECT_EQ(f.Crop, s.after.Crop);
    EXPECT_EQ(f.Stage, s.after.Stage);
    EXPECT_EQ(f.Timer, s.after.Timer);
  }
  stage.Dispatch(0x66, PackLong(7) + Bytes({2}) + PackWord(44201) + Bytes({2}));
  EXPECT_EQ(LastNote(), "播种失败!");
}

TEST_F(WorkZones, OwnSowingUsesUpTheSeed) {
  gamedata::ItemRecords[1].SetName("rice");
  gamedata::ItemRecords[1].SetItemId(44201);
  gamedata::ItemIdIndex[44201] = 1;
  ASSERT_TRUE(role.AddItem(44201, 1, 0, 0));
  stage.Dispatch(0x66, PackLong(kOwnId) + Bytes({4}) + PackWord(44201) + Bytes({1}));
  EXPECT_EQ(work.OwnSpot, 4);
  EXPECT_EQ(work.Fields[3].Crop, 44201);
  EXPECT_EQ(role.CountItem(44201), 0);
  EXPECT_EQ(LastNote(), "种下rice");
}

TEST_F(WorkZones, SpotMessagesMarkTheSpotsAndALostSpotStopsTheWork) {
  cursor.ChangeCursor(TMib_Work::kWorkCursor);
  role.FWorkSelect = 5;
  // Group one has no pairs: the next group follows right after it.
  stage.Dispatch(0x6D, Bytes({1, 0, 2, 2, 5, 1, 53, 1}));
  EXPECT_EQ(work.FishBusy[4], 1);
  EXPECT_EQ(work.FishBusy[52], 1);
  EXPECT_EQ(cursor.CurrentCursor, TMib_Work::kWorkCursor);
  EXPECT_THROW(stage.Dispatch(0x6D, Bytes({3, 1, 61, 1})), TFieldError);
  EXPECT_EQ(work.MineBusy, decltype(work.MineBusy){}) << "mine 61 does not exist";
  EXPECT_THROW(stage.Dispatch(0x65, Bytes({1, 9}) + PackLong(70000)), TFieldError);
  EXPECT_EQ(work.TreeBusy[8], 0) << "a value above 65535 ends the records";
  stage.Dispatch(0x65, Bytes({1, 9}) + PackLong(1));
  EXPECT_EQ(work.TreeBusy[8], 1);
  EXPECT_TRUE(sent.empty());
  stage.Dispatch(0x65, Bytes({1, 9}) + PackLong(0));
  EXPECT_EQ(work.TreeBusy[8], 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(role.FWorkSelect, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{"5A 03 00 00 00 00 00 00 00"});
}

// Every end of the own work takes the map view out of its work pick, so that
// hovering a spot no longer marks its kind: a lost spot (codes 101 and 109),
// a broken tool, the own seed sown (code 102), another cursor in the frame
// and the own field harvested in the frame.
TEST_F(WorkZones, TheEndOfTheOwnWorkLeavesTheMapViewsWorkPick) {
  gamedata::ItemRecords[1].SetItemId(44201);
  gamedata::ItemIdIndex[44201] = 1;
  gamedata::ItemRecords[2].SetItemId(45010);
  gamedata::ItemRecords[2].SetKind(20);
  gamedata::ItemIdIndex[45010] = 2;
  const struct {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"a lost spot", [&] { stage.Dispatch(0x65, Bytes({1, 9}) + PackLong(0)); }},
      {"a lost spot of a group", [&] { stage.Dispatch(0x6D, Bytes({1, 1, 9, 0})); }},
      {"a broken tool",
       [&] {
         ASSERT_TRUE(role.AddItem(45010, 7, 9, 0));
         stage.Dispatch(0x69, PackWord(45010) + PackWord(7) + Bytes({9, 0}));
       }},
      {"the own seed sown",
       [&] {
         ASSERT_TRUE(role.AddItem(44201, 0, 0, 0));
         stage.Dispatch(0x66, PackLong(kOwnId) + Bytes({4}) + PackWord(44201) + Bytes({1}));
       }},
      {"another cursor",
       [&] {
         role.FWorkSelect = 5;
         role.FWorkToolId = 45010;
         cursor.ChangeCursor(0);
         BuildingModule::Get().FrameStep();
       }},
      {"the own field harvested",
       [&] {
         role.FWorkSelect = 5;
         role.AutoKind = 1;
         role.FWorkToolId = 45014;
         cursor.ChangeCursor(TMib_Work::kWorkCursor);
         work.OwnSpot = 3;
         work.Fields[2] = WorkZoneRec{static_cast<int32_t>(kOwnId), 44201, 5, 0};
         work.OwnWorkStart = qm_NowTime;
         qm_NowTime += 1001;
         BuildingModule::Get().FrameStep();
         ASSERT_EQ(work.OwnSpot, 0) << "the field is harvested";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    draw.WorkPickFlag = 1;
    c.end();
    EXPECT_EQ(draw.WorkPickFlag, 0);
    role.AutoKind = 0;
    role.FWorkSelect = 0;
  }
  // Another player's sowing leaves the own pick alone.
  draw.WorkPickFlag = 1;
  stage.Dispatch(0x66, PackLong(kOwnId + 1) + Bytes({5}) + PackWord(44201) + Bytes({1}));
  EXPECT_EQ(draw.WorkPickFlag, 1);
}

TEST_F(WorkZones, WorkResultsNoteAndAddTheProduct) {
  gamedata::ItemRecords[1].SetName("rice");
  gamedata::ItemRecords[1].SetItemId(44201);
  gamedata::ItemIdIndex[44201] = 1;
  stage.Dispatch(0x64, PackWord(14097) + Bytes({1, 0, 0}) + PackLong(0));
  EXPECT_TRUE(notes.Notices.empty()) << "an ignored product does nothing";
  stage.Dispatch(0x64, PackWord(44201) + Bytes({2, 0, 0}) + PackLong(0));
  EXPECT_EQ(LastNote(), "得到 rice");
  EXPECT_EQ(role.CountItem(44201), 2);
  const struct {
    uint8_t picture;
    const char* note;
  } failures[] = {
      {1, "好硬的木头,手都长水泡了..."}, {2, "鱼都不吃饵,等到快睡着..."}, {3, "好难挖,手都长水泡了..."},
      {4, "耕种失败"}, {0, "工作失败"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.note);
    work.WorkPicture = f.picture;
    stage.Dispatch(0x64, PackWord(44201) + Bytes({0, 0, 0}) + PackLong(0));
    EXPECT_EQ(LastNote(), f.note);
  }
}

// A press on the own seed zone (work kind 4) starts the work there without a
// tool; a failed field result then tells of the seeds and leaves the farming
// cycle alone. Work started on a tree zone with a fitting tool is work of
// another kind: the failure is the farming's again, which takes the farming
// cycle on (here it ends: no seed is carried).
TEST_F(WorkZones, AFailureAfterAPressOnTheOwnSeedZoneIsTheSeedsFailure) {
  SkillsView skills;
  SkillsModule::Get().MakeAdvancedSkills();
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  Tqm_MenuHandler handler;
  test_support::ScopedGlobal handlerGuard(qm_MenuHandler, &handler);
  // The own seed zone 31 (resource 59605) and tree zone 32 (59301).
  const auto zone = [](uint16_t code, uint16_t id) {
    return PackWord(code) + PackLong(kOwnId) + PackWord(id) + PackWord(500) + PackWord(500) + Bytes({1});
  };
  stage.Dispatch(0xBD, Bytes({2}) + zone(59605, 31) + zone(59301, 32));
  TDrel_ItemNpcManager& objects = *skills.ItemNpcManager();
  const auto press = [&](uint16_t id) {
    handler.Hover = objects.Items(objects.FindItemNpc(id, TDrel_ItemNpc::kResourceZone));
    ASSERT_NE(handler.Hover, nullptr);
    handler.MouseDown(platform::mbLeft, 0, 20, 20);
    handler.MouseUp(platform::mbLeft, 0, 20, 20);
    handler.Hover = nullptr;
  };
  // A failed result of the farming, and the notes it gives.
  const auto fieldFails = [&] {
    role.AutoKind = 1;
    notes.Notices.clear();
    work.WorkPicture = 4;
    stage.Dispatch(0x64, PackWord(44202) + Bytes({0, 0, 0}) + PackLong(0));
    std::vector<std::string> out;
    for (const auto& n : notes.Notices) out.push_back(n.text);
    return out;
  };
  sent.clear();
  press(31);
  // The start of the work on zone 31: action 1, kind 4, no tool.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0].substr(0, 2) + sent[0].substr(6)), "A0 04 01 04 1F 00 00 00 00 00 00");
  EXPECT_EQ(fieldFails(), std::vector<std::string>{"采集种子失败"});
  EXPECT_EQ(role.AutoKind, 1) << "the farming cycle is not touched";
  // An advanced axe in hand and its cursor: the press starts the work on
  // the tree zone (action 1, kind 1, zone 32, the axe).
  role.FWorkToolId = 45251;
  cursor.ChangeCursor(63);
  sent.clear();
  press(32);
  ASSERT_FALSE(sent.empty()) << LastNote();
  EXPECT_EQ(test_support::Hex(sent.back().substr(0, 2) + sent.back().substr(6, 4)), "A0 04 01 01 20 00");
  const std::vector<std::string> farming = fieldFails();
  ASSERT_FALSE(farming.empty());
  EXPECT_EQ(farming[0], "耕种失败");
  EXPECT_EQ(role.AutoKind, 0);
  role.FWorkToolId = 0;
}

// With option 26 on, a resource that automatic work (or the cursor's work
// mode 2) brings in and that is not kept goes straight back ("#", the id, a
// zero word, the item's default byte and the count) instead of into the bag.
TEST_F(WorkZones, AResourceThatIsNotKeptIsHandedBackDuringAutomaticWork) {
  Tqm_GameSet settings;
  test_support::ScopedGlobal settingsGuard(qm_GameSet, &settings);
  gamedata::ItemRecords[1].SetItemId(44151);
  gamedata::ItemRecords[1].SetU8(133, 5);  // the kind byte is not the one named
  gamedata::ItemRecords[1].SetU8(173, 9);
  gamedata::ItemIdIndex[44151] = 1;
  gamedata::ItemRecords[2].SetItemId(44169);
  gamedata::ItemIdIndex[44169] = 2;
  settings.KeepFlags.fill(1);
  settings.KeepFlag(1, 1) = 0;  // 44151 is not kept
  settings.RebuildDiscardList();
  const struct {
    const char* what;
    uint8_t option;
    uint8_t autoKind;
    uint8_t cursorMode;
    uint16_t item;
    bool handedBack;
  } cases[] = {
      {"automatic work", 1, 2, 0, 44151, true},
      {"the cursor's work mode", 1, 0, 2, 44151, true},
      {"a kept resource", 1, 2, 0, 44169, false},
      {"option off", 0, 2, 0, 44151, false},
      {"work by hand", 1, 0, 0, 44151, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settings.Options[26] = c.option;
    role.AutoKind = c.autoKind;
    cursor.CursorMode = c.cursorMode;
    sent.clear();
    const int32_t before = role.CountItem(c.item);
    stage.Dispatch(0x64, PackWord(c.item) + Bytes({3, 0, 0}) + PackLong(0));
    std::vector<std::string> handBacks;
    for (const std::string& r : Requests())
      if (r.rfind("99 ", 0) == 0) handBacks.push_back(r);
    if (c.handedBack) {
      EXPECT_EQ(handBacks, std::vector<std::string>{"99 23 77 AC 00 00 09 03 00"});
      EXPECT_EQ(role.CountItem(c.item), before);
    } else {
      EXPECT_TRUE(handBacks.empty());
      EXPECT_EQ(role.CountItem(c.item), before + 3);
    }
  }
  role.AutoKind = 0;
  gamedata::ItemIdIndex[44151] = 0;
  gamedata::ItemIdIndex[44169] = 0;
}

// A work result, won or failed, brings the work skill n of its last field
// its level (value b) and proficiency (value a).
TEST_F(WorkZones, AWorkResultSetsTheWorkSkillsLevelAndProficiency) {
  gamedata::ItemRecords[1].SetItemId(44201);
  gamedata::ItemIdIndex[44201] = 1;
  stage.Dispatch(0x64, PackWord(44201) + Bytes({1, 37, 4}) + PackLong(3));
  EXPECT_EQ(role.FWorkSkills[3].Level, 4);
  EXPECT_EQ(role.FWorkSkills[3].Exp, 37);
  stage.Dispatch(0x64, PackWord(44201) + Bytes({0, 38, 5}) + PackLong(10));
  EXPECT_EQ(role.FWorkSkills[10].Level, 5);
  EXPECT_EQ(role.FWorkSkills[10].Exp, 38);
  EXPECT_EQ(role.FWorkSkills[3].Level, 4);
}

TEST_F(WorkZones, ToolWearChangesTheToolAndABrokenToolEndsTheWork) {
  gamedata::ItemRecords[2].SetName("axe");
  gamedata::ItemRecords[2].SetItemId(45010);
  gamedata::ItemRecords[2].SetKind(20);  // a tool of the third container
  gamedata::ItemIdIndex[45010] = 2;
  ASSERT_TRUE(role.AddItem(45010, 7, 9, 0));
  stage.Dispatch(0x69, PackWord(45010) + PackWord(7) + Bytes({9, 8}));
  EXPECT_EQ(role.CountItemVariant(45010, 7, 8), 1);
  EXPECT_TRUE(notes.Notices.empty());
  cursor.ChangeCursor(TMib_Work::kWorkCursor);
  role.FWorkSelect = 5;
  work.SelectedKind = 1;
  stage.Dispatch(0x69, PackWord(45010) + PackWord(7) + Bytes({8, 0}));
  EXPECT_EQ(role.CountItem(45010), 0);
  EXPECT_EQ(LastNote(), "axe 坏掉了!");
  EXPECT_EQ(role.FWorkSelect, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(work.SelectedKind, -1);
}

TEST_F(WorkZones, AnArmedRepeatedUseTakesTheNextToolOfItsKind) {
  struct Case {
    const char* name;
    uint8_t kind;  // the tool's kind byte: 35 resets the cursor unless a repeated use is armed
  };
  for (const Case& c : {Case{"tool", 20}, Case{"kind 35", 35}}) {
    SCOPED_TRACE(c.name);
    gamedata::ItemRecords[2].SetName("axe");
    gamedata::ItemRecords[2].SetItemId(45010);
    gamedata::ItemRecords[2].SetKind(c.kind);
    gamedata::ItemIdIndex[45010] = 2;
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    const int container = Tqm_Role::ContainerOfItem(45010);
    ASSERT_TRUE(role.AddItem(45010, 7, 9, 0));
    ASSERT_TRUE(role.AddItem(45010, 3, 4, 0));
    cursor.ChangeCursor(TMib_Work::kWorkCursor);
    cursor.SetUseSlot(45010, 7, 9);
    cursor.RepeatUse = 1;
    work.SelectedKind = 1;
    // The axe in hand breaks: the other one takes its place, the work goes on.
    stage.Dispatch(0x69, PackWord(45010) + PackWord(7) + Bytes({9, 0}));
    EXPECT_EQ(role.CountItem(45010), 1);
    EXPECT_EQ(cursor.CurrentCursor, TMib_Work::kWorkCursor);
    EXPECT_EQ(cursor.UseItemValue, 3);
    EXPECT_EQ(cursor.UseItemByte, 4);
    EXPECT_EQ(cursor.RepeatUse, 1);
    EXPECT_EQ(work.SelectedKind, 1);
    EXPECT_EQ(role.Slot(container, 1).ItemId, 45010);
    // The last one breaks: the repeated use ends with the cursor.
    stage.Dispatch(0x69, PackWord(45010) + PackWord(3) + Bytes({4, 0}));
    EXPECT_EQ(role.CountItem(45010), 0);
    EXPECT_EQ(cursor.RepeatUse, 0);
    EXPECT_EQ(cursor.CurrentCursor, 0);
  }
}

// A broken prospecting tool hands the prospecting to another of its id;
// when none is left the prospecting ends.
TEST_F(WorkZones, ABrokenProspectingToolIsFollowedByASpareOne) {
  SkillsView skills;
  SkillsModule::Get().MakeAdvancedSkills();
  TPelk_HighLevelSkill& skill = *skills.HighLevelSkill();
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  gamedata::ItemRecords[2].SetName("pick");
  gamedata::ItemRecords[2].SetItemId(45204);
  gamedata::ItemRecords[2].SetKind(20);
  gamedata::ItemIdIndex[45204] = 2;
  ASSERT_TRUE(role.AddItem(45204, 7, 9, 0));
  ASSERT_TRUE(role.AddItem(45204, 3, 4, 0));
  role.FWorkToolId = 45204;
  role.FWorkSelect = 2;
  skill.SetState(0);
  skill.WorkKind = 3;
  skill.WorkTarget = 77;
  cursor.ChangeCursor(22);
  qm_NowTime = 61000;
  stage.Dispatch(0x69, PackWord(45204) + PackWord(7) + Bytes({9, 0}));
  EXPECT_EQ(LastNote(), "工作中... 自动做进阶技能启动");
  EXPECT_EQ(role.CountItem(45204), 1);
  EXPECT_EQ(role.FWorkToolWord, 3);
  EXPECT_EQ(role.FWorkToolByte, 4);
  EXPECT_EQ(role.FWorkSelect, 2);
  EXPECT_EQ(cursor.CurrentCursor, 63);
  EXPECT_EQ(scene.Working, 1);
  EXPECT_EQ(scene.WorkStart, 61000u);
  EXPECT_EQ(skill.AutoWorkIdle, 0);
  ASSERT_EQ(sent.size(), 1u);
  // The start request with the spare's word and byte (after the serial).
  EXPECT_EQ(test_support::Hex(sent[0].substr(0, 2) + sent[0].substr(6)), "A0 04 01 03 4D 00 94 B0 03 00 04");
  // The last one breaks: the prospecting ends.
  sent.clear();
  stage.Dispatch(0x69, PackWord(45204) + PackWord(3) + Bytes({4, 0}));
  EXPECT_EQ(role.CountItem(45204), 0);
  EXPECT_EQ(role.FWorkSelect, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(skill.AutoWorkIdle, 1);
  EXPECT_TRUE(sent.empty());
  gamedata::ItemIdIndex[45204] = 0;
}

// The own character's work posture (code 0x82) drives the cursor's work, the
// automatic work and the porter's supplies.
class OwnWorkPosture : public WorkZones {
 protected:
  void SetUp() override {
    WorkZones::SetUp();
    posture.Set(ManManager, &men);
    SkillsView().SetHighLevelSkill(&skill);
    posture.Keep(RoleHooks);
    InstallRoleHooks();
    men.CreateOwnMan(kOwnId, 500, 500);
    OnMap(1000);
    men.Items(men.AddMan(8))->PlaceAt(100, 100, 4);
    const struct {
      size_t record;
      uint16_t id;
      uint8_t kind;
    } items[] = {{2, 45010, 20}, {3, 45001, 20}, {4, 45007, 20}, {5, 28007, 1}};
    for (const auto& i : items) {
      gamedata::ItemRecords[i.record].SetItemId(i.id);
      gamedata::ItemRecords[i.record].SetKind(i.kind);
      gamedata::ItemIdIndex[i.id] = static_cast<uint16_t>(i.record);
    }
  }
  void TearDown() override {
    for (uint16_t id : {45001, 45007, 28007}) gamedata::ItemIdIndex[id] = 0;
    for (size_t r : {3u, 4u, 5u}) gamedata::ItemRecords[r] = {};
    // The advanced-skill object is the fixture's own: the state lets go of it.
    SkillsView().SetHighLevelSkill(nullptr);
    posture.Restore();
    WorkZones::TearDown();
  }
  void State(uint32_t id, uint8_t state) { stage.Dispatch(0x82, PackLong(id) + Bytes({state, 0})); }
  void EmptyBags() {
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    role.Shortcuts = {};
  }
  void Carry(uint16_t id, int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(role.AddItem(id, static_cast<uint16_t>(i + 1), 9, 0));
  }

  test_support::SavedGlobals posture;
  Tqm_ManManager men;
  TPelk_HighLevelSkill skill;
};

TEST_F(OwnWorkPosture, AWorkPostureTurnsTheCursorsWorkIntoRepeatedWork) {
  const struct {
    const char* name;
    uint32_t man;
    uint8_t work;  // the cursor's work before
    uint8_t state;
    uint8_t after;
  } cases[] = {
      {"posture 3", kOwnId, 1, 3, 2}, {"posture 6", kOwnId, 1, 6, 2},        {"posture 7 is no work", kOwnId, 1, 7, 1},
      {"no round", kOwnId, 0, 4, 0},  {"another man's posture", 8, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cursor.WorkState = c.work;
    State(c.man, c.state);
    EXPECT_EQ(cursor.WorkState, c.after);
  }
}

TEST_F(OwnWorkPosture, TheEndOfARoundReArmsTheToolInHand) {
  Carry(45010, 1);
  cursor.ChangeCursor(TMib_Work::kWorkCursor);
  cursor.SetUseSlot(45010, 0, 0);
  cursor.WorkState = 2;
  State(kOwnId, 0);
  EXPECT_EQ(cursor.UseItemValue, 1);
  EXPECT_EQ(cursor.UseItemByte, 9);
  EXPECT_EQ(cursor.CurrentCursor, TMib_Work::kWorkCursor);
  // Another man's end and a cursor that does not repeat leave the use alone.
  cursor.SetUseSlot(45010, 0, 0);
  State(8, 0);
  cursor.WorkState = 1;
  State(kOwnId, 0);
  EXPECT_EQ(cursor.UseItemValue, 0);
  // No tool left: the cursor lets go.
  EmptyBags();
  cursor.WorkState = 2;
  cursor.RepeatUse = 1;
  State(kOwnId, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(cursor.RepeatUse, 0);
  EXPECT_EQ(cursor.ShortcutSlot, -1);
}

// A round that turned into repeated work asks the server for the next one
// when the scene's timed work runs out (8 s under cursor 22), or stops the
// work when the role is too tired or has no tool left (work of kind 4 needs
// none).
TEST_F(OwnWorkPosture, RepeatedWorkAsksForTheNextRoundOrStops) {
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  const struct {
    const char* name;
    uint16_t essence;
    bool carried;
    uint8_t kind;  // the cursor's work kind
    uint8_t step;  // the request's step
    const char* note;
  } cases[] = {
      {"the tool is carried", 100, true, 2, 2, ""},
      {"too tired", 0, true, 2, 3, "(精力不足)无法工作"},
      {"no tool left", 100, false, 2, 3, "取消做技能"},
      {"kind 4 needs no tool", 100, false, 4, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBags();
    if (c.carried) Carry(45010, 1);
    role.FEssence = c.essence;
    role.FWorkToolId = 45010;
    role.FWorkToolWord = 0;
    role.FWorkToolByte = 0;
    role.WorkKind = 2;
    notes.Notices.clear();
    cursor.ChangeCursor(22);
    cursor.WorkKind = c.kind;
    cursor.WorkState = 1;
    State(kOwnId, 3);  // the round is under way
    ASSERT_EQ(cursor.WorkState, 2);
    scene.Working = 1;
    scene.WorkStart = qm_NowTime;
    qm_NowTime += 7000;
    sent.clear();
    scene.Tick();
    EXPECT_TRUE(sent.empty());
    qm_NowTime += 1001;
    scene.Tick();
    ASSERT_EQ(sent.size(), 1u);
    // After the code and the serial: the step.
    const size_t at = static_cast<uint8_t>(sent[0][0]) == 0xA0 ? 6 : 5;
    EXPECT_EQ(static_cast<uint8_t>(sent[0][at]), c.step);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(scene.WorkStart, qm_NowTime);
    if (c.step == 2) {
      EXPECT_EQ(cursor.CurrentCursor, 22);
      EXPECT_EQ(cursor.WorkState, 2);
      if (c.carried) {
        EXPECT_EQ(role.FWorkToolWord, 1);
        EXPECT_EQ(role.FWorkToolByte, 9);
      }
    } else {
      EXPECT_EQ(cursor.CurrentCursor, 0);
      EXPECT_EQ(cursor.WorkState, 0);
      EXPECT_EQ(role.WorkKind, 0);
    }
  }
}

TEST_F(OwnWorkPosture, TheEndOfARoundCarriesTheAutomaticWorkOnOrStopsIt) {
  const struct {
    const char* name;
    uint8_t before;  // the posture the round ended from
    int tools;       // axes still carried
    bool goesOn;
  } cases[] = {
      {"a tool left", 3, 1, true},
      {"no tool left", 3, 0, false},
      {"after posture 6 the server goes on", 6, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBags();
    Carry(45010, c.tools);
    notes.Notices.clear();
    role.AutoKind = 2;
    role.FWorkToolId = 45010;
    role.AutoTool = 45010;
    role.FWorkSelect = 5;
    draw.WorkPickFlag = 1;
    cursor.ChangeCursor(22);
    State(kOwnId, c.before);
    State(kOwnId, 0);
    if (c.goesOn) {
      EXPECT_EQ(role.AutoKind, 2);
    } else {
      EXPECT_EQ(role.AutoKind, 0);
      EXPECT_EQ(LastNote(), "取消自动");
      EXPECT_EQ(role.FWorkSelect, 0);
      EXPECT_EQ(cursor.CurrentCursor, 0);
      // The map view no longer marks work spots under the mouse.
      EXPECT_EQ(draw.WorkPickFlag, 0);
    }
  }
}

TEST_F(OwnWorkPosture, AHiredPorterKeepsTheWorkSupplied) {
  const struct {
    const char* name;
    uint8_t porter;
    uint8_t state;
    int supplies;      // items 28007 carried
    bool supplyOnBar;  // one of them already on the quick bar
    uint16_t tool;
    int tools;
    std::vector<std::string> requests;
    int onBar;  // items 28007 on the quick bar after
  } cases[] = {
      {"no porter", 0, 3, 0, false, 45010, 0, {}, 0},
      {"chopping without supplies", 1, 3, 0, false, 45010, 1, {"9E 27 04", "9E 27 02"}, 0},
      {"fishing with two supplies", 1, 4, 2, false, 45001, 2, {}, 2},
      {"one supply on the bar, digging", 1, 5, 1, true, 45007, 0, {"9E 27 01"}, 1},
      {"one supply carried", 1, 5, 1, false, 45007, 2, {"9E 27 04"}, 0},
      {"posture 6 is not supplied", 1, 6, 0, false, 45010, 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBags();
    Carry(28007, c.supplies);
    if (c.supplyOnBar) {
      ASSERT_TRUE(role.PlaceOnShortcutBar(Tqm_Role::ContainerOfItem(28007), 0));
    }
    Carry(c.tool, c.tools);
    skill.PorterKind = c.porter;
    sent.clear();
    State(kOwnId, c.state);
    EXPECT_EQ(Requests(), c.requests);
    EXPECT_EQ(role.CountShortcutItems(28007), c.onBar);
  }
}

// The server takes a used-up item (0x0B): the porter is asked again for the
// supply when none is left for the quick bar, and for the posture's tool
// when fewer than two are left.
TEST_F(OwnWorkPosture, AUsedUpSupplyOrToolIsAskedForAgain) {
  const struct {
    const char* name;
    uint8_t porter;
    uint8_t state;
    uint16_t used;  // the item taken; its count before
    int carried;
    std::vector<std::string> requests;
    int onBar;  // items 28007 on the quick bar after
  } cases[] = {
      {"the last supply", 1, 3, 28007, 1, {"9E 27 04"}, 0},
      {"two supplies left go on the bar", 1, 4, 28007, 3, {}, 2},
      {"the second axe while chopping", 1, 3, 45010, 2, {"9E 27 02"}, 0},
      {"the second rod while fishing", 1, 4, 45001, 2, {"9E 27 03"}, 0},
      {"two picks left while digging", 1, 5, 45007, 3, {}, 0},
      {"no porter", 0, 3, 45010, 2, {}, 0},
      {"no work posture", 1, 0, 45010, 2, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBags();
    Carry(c.used, c.carried);
    skill.PorterKind = 0;
    State(kOwnId, c.state);
    skill.PorterKind = c.porter;
    sent.clear();
    stage.Dispatch(0x0B, PackWord(c.used) + PackWord(static_cast<uint16_t>(c.carried)) + Bytes({9, 1}));
    EXPECT_EQ(role.CountItem(c.used), c.carried - 1);
    EXPECT_EQ(Requests(), c.requests);
    EXPECT_EQ(role.CountShortcutItems(28007), c.onBar);
  }
}

// The last of a bonus tool the own character drops (0x0D) takes 100 off
// its bonus; the first one he picks up (0x10) brings 100.
TEST_F(OwnWorkPosture, BonusToolsDroppedOrPickedUpMoveTheirBonus) {
  gamedata::ItemRecords[6].SetItemId(58397);
  gamedata::ItemRecords[6].SetKind(20);
  gamedata::ItemIdIndex[58397] = 6;
  const auto drop = [](uint32_t owner, uint16_t word) {
    return PackLong(owner) + PackWord(58397) + PackWord(word) + Bytes({9}) + PackWord(50) + PackWord(60);
  };
  const auto pickUp = [](uint16_t word) { return PackWord(58397) + PackWord(word) + Bytes({9}) + PackWord(50) + PackWord(60); };
  const struct {
    const char* name;
    int carried;       // besides the one of word 5
    uint8_t state;     // of the one of word 5
    uint8_t code;
    std::string payload;
    int32_t bonus;
  } cases[] = {
      {"the last one dropped", 0, 0, 0x0D, drop(kOwnId, 5), 200},
      {"one of two dropped", 1, 0, 0x0D, drop(kOwnId, 5), 300},
      {"another's drop", 0, 0, 0x0D, drop(kOwnId + 1, 5), 300},
      {"the first one picked up", 0, 3, 0x10, pickUp(5), 400},
      {"a second one picked up", 1, 3, 0x10, pickUp(5), 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBags();
    for (int i = 0; i < c.carried; ++i) ASSERT_TRUE(role.AddItem(58397, static_cast<uint16_t>(10 + i), 9, 0));
    ASSERT_TRUE(role.AddItem(58397, 5, 9, c.state));
    skill.ToolBonus = {0, 300, 0, 0};
    stage.Dispatch(c.code, c.payload);
    EXPECT_EQ(skill.ToolBonus[1], c.bonus);
    EXPECT_EQ(skill.ToolBonus[0], 0);
  }
  gamedata::ItemIdIndex[58397] = 0;
  gamedata::ItemRecords[6] = {};
}

}  // namespace dispatch_work_test
