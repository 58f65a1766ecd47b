// The handlers of the characters in view, reached through the dispatcher.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/lists/list_pages_rows.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/wex_cachepictures.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/widget_fixture.h"
#include "loopback/loopback_men.h"
#include "scene/qm_scenectrl.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "support/scratch_folder.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/figure_canvas.h"
#include "world/qm_car.h"
#include "world/qm_factionmanager.h"
#include "world/qm_horse.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

class DispatchMen : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    menGlobals.Set(qm_NowTime, 10000u);
    menGlobals.Set(ManManager, &men);
    menGlobals.Set(qm_MapCtrl, &view);
    view.SetMapSize(2000, 1500);
    men.CreateOwnMan(1, 500, 500);
    for (uint32_t id : {2u, 3u}) men.Items(men.AddMan(id))->PlaceAt(100, 100, 4);
  }
  void TearDown() override {
    menGlobals.Restore();
    DispatchTest::TearDown();
  }
  static std::string Walk(uint32_t id, int x, int y, int tx, int ty) {
    return PackLong(id) + PackWord(static_cast<uint16_t>(x)) + PackWord(static_cast<uint16_t>(y)) +
           PackWord(static_cast<uint16_t>(tx)) + PackWord(static_cast<uint16_t>(ty));
  }
  test_support::SavedGlobals menGlobals;
  Tqm_ManManager men;
  Tqm_MapCtrl view;
};

TEST_F(DispatchMen, WalksSkipTheOwnManAndUnknownIds) {
  stage.Dispatch(0x06, Walk(1, 500, 500, 900, 500) + Walk(99, 0, 0, 10, 10) + Walk(3, 100, 100, 100, 300));
  EXPECT_EQ(men.OwnMan->Action, 0);
  EXPECT_EQ(men.GetCount(), 3);
  EXPECT_EQ(men.FindMan(3)->Action, 1);
  EXPECT_EQ(men.FindMan(3)->TargetY, 300);
}

// The walk the server reports takes the character's pet along, also a pet
// told to stay.
TEST_F(DispatchMen, AReportedWalkTakesAStayingPetAlong) {
  Tqm_Man* man = men.FindMan(2);
  man->SetPet(52001, "Bao");
  man->Pet->StayA = man->Pet->StayB = 1;
  ASSERT_EQ(man->Pet->Moving, 0);
  stage.Dispatch(0x06, Walk(2, 100, 100, 600, 400));
  EXPECT_EQ(man->Action, 1);
  EXPECT_EQ(man->Pet->Moving, 1);
  EXPECT_NE(man->Pet->TargetX, 100);
}

// A walk whose horse would be led past the last column does not stop the
// walks reported after it.
TEST_F(DispatchMen, AWalkThatCannotStartLeavesTheNextRecordsWalking) {
  Tqm_Man* rider = men.FindMan(2);
  rider->Mount(1);
  stage.Dispatch(0x07, PackLong(2) + PackWord(65535) + PackWord(100) + Bytes({4}));
  // Westward the horse keeps 34 pixels behind, east of the last column.
  stage.Dispatch(0x06, Walk(2, 65535, 100, 65520, 100) + Walk(3, 100, 100, 100, 300));
  EXPECT_EQ(rider->Action, 1);
  EXPECT_EQ(rider->TargetX, 65520);
  EXPECT_EQ(rider->Horse->State, Tqm_Horse::kStanding);
  EXPECT_EQ(men.FindMan(3)->Action, 1);
  EXPECT_EQ(men.FindMan(3)->TargetY, 300);
}

// A cut record ends the handler: the whole records before it stay applied.
TEST_F(DispatchMen, AShortPayloadKeepsWhatCameBefore) {
  const std::string walks = Walk(2, 100, 100, 400, 100) + Walk(3, 100, 100, 100, 300);
  EXPECT_THROW(stage.Dispatch(0x06, walks.substr(0, 12 + 7)), TFieldError);
  EXPECT_EQ(men.FindMan(2)->Action, 1);
  EXPECT_EQ(men.FindMan(3)->Action, 0);
  struct Case {
    int code;
    std::string payload;
  };
  const Case cases[] = {
      {0x07, PackLong(2) + PackWord(300) + PackWord(200)}, {0x62, Bytes({2, 0, 0})},
      {0x86, PackLong(2) + Bytes({5})},                    {0x87, PackLong(2)},
      {0xA7, PackLong(2) + Bytes({1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_THROW(stage.Dispatch(c.code, c.payload), TFieldError);
    const Tqm_Man* m = men.FindMan(2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Bodyguard, 0);
    EXPECT_EQ(m->AuraLevel, 0u);
    EXPECT_EQ(m->StatusFlags1, 0);
  }
}

TEST_F(DispatchMen, TheErrorLineNamesTheCodeAndTheOffset) {
  TFileLog errors;
  errors.SetFileName(WarningPath() + ".errors", false, "log");
  errors.Open();
  test_support::ScopedGlobal guard(ErrorLog, &errors);
  stage.Link = std::make_unique<Tqm_Commute>();
  stage.Link->RecvTypes.push_back(0x07);
  stage.Link->RecvPayloads.push_back(PackLong(2) + PackWord(300));
  stage.DrainReceived();
  stage.Link.reset();
  std::string all = test_support::FileText(errors.FilePath());
  EXPECT_NE(all.find("message 0x07 (OnManPlaced)"), std::string::npos) << all;
  EXPECT_NE(all.find("offset 6"), std::string::npos) << all;
}

TEST_F(DispatchMen, PlacingTheOwnIdMovesTheCameraEvenWithoutTheOwnMan) {
  men.WalkState = 3;
  stage.Dispatch(0x07, PackLong(1) + PackWord(1990) + PackWord(1490) + Bytes({6}));
  EXPECT_EQ(men.OwnMan->X, 1990);
  EXPECT_EQ(men.WalkState, -1);
  EXPECT_EQ(view.OriginX, 1200);
  EXPECT_EQ(view.OriginY, 900);
  Tqm_Role role;
  role.SetCharacterId(1);
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  men.RemoveMan(1);
  stage.Dispatch(0x07, PackLong(1) + PackWord(100) + PackWord(100) + Bytes({6}));
  EXPECT_EQ(view.OriginX, 0);
  EXPECT_EQ(view.OriginY, 0);
}

TEST_F(DispatchMen, LeavingMarksAndFlags) {
  stage.Dispatch(0x62, PackLong(3));
  stage.Dispatch(0x62, PackLong(77));
  EXPECT_EQ(men.FindMan(3), nullptr);
  EXPECT_EQ(men.GetCount(), 2);
  struct MarkCase {
    uint8_t level;
    uint32_t aura;
  };
  const MarkCase marks[] = {{1, 1}, {2, 1}, {3, 4}, {5, 2}, {9, 2}, {0, 0}};
  for (const MarkCase& c : marks) {
    stage.Dispatch(0x87, PackLong(2) + Bytes({c.level}));
    EXPECT_EQ(men.FindMan(2)->AuraLevel, c.aura) << int(c.level);
  }
  stage.Dispatch(0xA7, PackLong(2) + Bytes({1, 7}));
  stage.Dispatch(0xA7, PackLong(2) + Bytes({3, 8}));
  EXPECT_EQ(men.FindMan(2)->StatusFlags1, 7);
  EXPECT_EQ(men.FindMan(2)->StatusFlags2, 0);
  stage.Dispatch(0x86, PackLong(2) + PackWord(44));
  EXPECT_EQ(men.FindMan(2)->Bodyguard, 44);
  stage.Dispatch(0x86, PackLong(2) + PackWord(0));
  EXPECT_EQ(men.FindMan(2)->Bodyguard, 0);
}

loopback::ManLook LookOf(uint32_t id, uint16_t map, uint16_t x, uint16_t y) {
  loopback::ManLook m;
  m.id = id;
  m.map = map;
  m.x = x;
  m.y = y;
  m.name = JoinText({"n", std::to_string(id)});
  m.figure = 5;
  m.items = {24064, 0, 0};
  m.speedLevel = 20;
  return m;
}

TEST_F(DispatchMen, AppearingMenAreAddedOrRefreshed) {
  stage.Dispatch(0x02, loopback::MenAppear({LookOf(40, 1001, 300, 200), LookOf(2, 1001, 700, 600),
                                            LookOf(41, 3345, 10, 10)}));
  EXPECT_EQ(men.GetCount(), 5);
  const Tqm_Man* a = men.FindMan(40);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->MapNo, 1001);
  EXPECT_EQ(a->X, 300);
  EXPECT_EQ(a->Name, "n40");
  EXPECT_EQ(a->Figure, 5);
  EXPECT_EQ(a->Worn[0].ItemId, 24064);
  EXPECT_EQ(men.FindMan(2)->X, 700);  // already in view: the same man, refreshed
  EXPECT_EQ(men.FindMan(41)->TransformFlag, 1);
  EXPECT_EQ(men.FindMan(41)->TransformFigure, 10102);
  // 0x30: a new man and one in view.
  loopback::ManLook moved = LookOf(40, 1002, 320, 220);
  stage.Dispatch(0x30, loopback::MenUpdate({moved, LookOf(42, 1001, 5, 5)}));
  EXPECT_EQ(men.FindMan(40)->MapNo, 1002);
  EXPECT_EQ(men.FindMan(40)->X, 320);
  EXPECT_NE(men.FindMan(42), nullptr);
  EXPECT_EQ(men.GetCount(), 6);
}

TEST_F(DispatchMen, EnteringMenKeepTheirFollowersAndPlaces) {
  loopback::ManLook escort = LookOf(50, 1001, 100, 120);
  escort.bodyguard = 47040;
  loopback::ManLook plain = LookOf(51, 1001, 140, 120);
  plain.bodyguard = 5;
  stage.Dispatch(0x61, loopback::MenEnter({escort, plain, LookOf(3, 1001, 90, 90)}));
  EXPECT_EQ(men.FindMan(50)->Bodyguard, 47040);
  EXPECT_EQ(men.FindMan(51)->Bodyguard, 5);
  EXPECT_EQ(men.FindMan(3)->X, 90);
}

// Counts the figures drawn of characters.
class CountingFigures : public Tqm_FigureCanvas {
 public:
  void Role(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, Tqm_MemSur&) override { ++drawn; }
  void Composite(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::array<uint16_t, 3>, int32_t,
                 Tqm_MemSur&) override {
    ++drawn;
  }
  int drawn = 0;
};

// A character coming into view with an escort cart of the held kinds is out
// of sight for 2000 ms; a man already in view, the own character and other
// escort kinds are drawn at once.
TEST_F(DispatchMen, AnEnteringEscortIsOutOfSightForTwoSeconds) {
  CountingFigures figures;
  menGlobals.Set(FigureCanvas, &figures);
  Tqm_PlainPic screen(800, 600);
  struct Case {
    uint32_t id;
    uint16_t kind;
    bool held;
  };
  const Case cases[] = {
      {60, 43001, true},  {61, 43010, true},  {62, 47037, true},  {63, 47072, true},  {64, 47085, true},
      {65, 47090, true},  {66, 47115, true},  {67, 47138, true},  {68, 47147, true},  {69, 47160, true},
      {70, 51019, true},  {71, 51054, true},  {72, 51204, true},  {73, 51209, true},  {74, 51283, true},
      {75, 51320, true},  {76, 43011, false}, {77, 47073, false}, {78, 47161, false}, {79, 51210, false},
      {80, 51321, false}, {81, 0, false},     {2, 47040, false},  {1, 47040, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.kind));
    qm_NowTime = 10000;
    loopback::ManLook look = LookOf(c.id, 1001, 300, 300);
    look.bodyguard = c.kind;
    stage.Dispatch(0x61, loopback::MenEnter({look}));
    Tqm_Man* m = men.FindMan(c.id);
    ASSERT_NE(m, nullptr);
    for (const uint32_t at : {10000u, 11999u, 12000u}) {
      qm_NowTime = at;
      figures.drawn = 0;
      m->DrawFull(0, 0, screen);
      EXPECT_EQ(figures.drawn == 0, c.held && at < 12000) << "at " << at;
    }
  }
}

// A bodyguard that comes with a character's record stands at the character's
// new place, for a man just added and for one in view.
TEST_F(DispatchMen, AFollowerOfARecordStandsAtItsCharactersPlace) {
  struct Case {
    uint8_t code;
    uint32_t id;
    uint16_t x, y;
  };
  for (const Case c : {Case{0x02, 40, 1500, 900}, Case{0x30, 2, 700, 600}, Case{0x61, 3, 1200, 300}}) {
    SCOPED_TRACE(c.code);
    loopback::ManLook look = LookOf(c.id, 1001, c.x, c.y);
    look.bodyguard = 51020;
    const std::string records = c.code == 0x02   ? loopback::MenAppear({look})
                                : c.code == 0x30 ? loopback::MenUpdate({look})
                                                 : loopback::MenEnter({look});
    stage.Dispatch(c.code, records);
    const Tqm_Man* m = men.FindMan(c.id);
    ASSERT_NE(m, nullptr);
    const Tqm_Car* guard = m->Followers[Tqm_Man::kBodyguardCar];
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->X, c.x);
    EXPECT_EQ(guard->Y, c.y);
    EXPECT_EQ(guard->TargetX, c.x);
  }
}

// A record that names the bodyguard and the mercenary a character already
// has makes them again at his place: a character the record moves (or one
// the 0x86 message names after a move) has his followers beside him, not
// where he stood before.
TEST_F(DispatchMen, AFollowerOfTheKindItHasIsMadeAgainAtItsCharactersPlace) {
  struct Case {
    uint8_t code;
    uint16_t x, y;
  };
  for (const Case c : {Case{0x02, 700, 600}, Case{0x30, 1200, 300}, Case{0x61, 300, 900}, Case{0x86, 900, 200}}) {
    SCOPED_TRACE(c.code);
    loopback::ManLook look = LookOf(2, 1001, 100, 100);
    look.bodyguard = 51020;
    look.mercenary = 43002;
    look.mercenaryName = "Zhao";
    stage.Dispatch(0x30, loopback::MenUpdate({look}));
    Tqm_Man* m = men.FindMan(2);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->Followers[Tqm_Man::kBodyguardCar], nullptr);
    ASSERT_NE(m->Followers[Tqm_Man::kMercenaryCar], nullptr);
    ASSERT_EQ(m->Followers[Tqm_Man::kBodyguardCar]->X, 100);
    look.x = c.x;
    look.y = c.y;
    if (c.code == 0x86) {
      stage.Dispatch(0x07, PackLong(2) + PackWord(c.x) + PackWord(c.y) + Bytes({4}));
      stage.Dispatch(0x86, PackLong(2) + PackWord(51020));
    } else {
      stage.Dispatch(c.code, c.code == 0x02   ? loopback::MenAppear({look})
                             : c.code == 0x30 ? loopback::MenUpdate({look})
                                              : loopback::MenEnter({look}));
    }
    ASSERT_EQ(m->X, c.x);
    const Tqm_Car* guard = m->Followers[Tqm_Man::kBodyguardCar];
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->Kind, 51020);
    EXPECT_EQ(guard->X, c.x);
    EXPECT_EQ(guard->Y, c.y);
    EXPECT_EQ(guard->TargetX, c.x);
    const Tqm_Car* mercenary = m->Followers[Tqm_Man::kMercenaryCar];
    ASSERT_NE(mercenary, nullptr);
    EXPECT_EQ(mercenary->GetName(), "Zhao");
    // The 0x86 message names the bodyguard only.
    EXPECT_EQ(mercenary->X, c.code == 0x86 ? 100 : c.x);
  }
}

// An appearance brings the player record the names of its school and
// organisation that were unknown when the record came.
TEST_F(DispatchMen, AnAppearanceRefreshesTheNamesOfTheSchoolAndOrganisation) {
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal<Tqm_OrgManager*> orgsGuard(qm_OrgManager, &orgs);
  Tqm_Player* p = players.Ensure(3);
  ASSERT_NE(p, nullptr);
  p->OrgId = 7;
  EXPECT_EQ(p->GetOrgName(), "");
  orgs.Items(orgs.AddSlot(7))->Name = "Seven";
  stage.Dispatch(0x61, loopback::MenEnter({LookOf(3, 1001, 90, 90)}));
  EXPECT_EQ(p->GetOrgName(), "Seven");
}

// The names follow the tables: a school or organisation the tables no
// longer hold leaves the player record without its name at the next
// appearance.
TEST_F(DispatchMen, AnAppearanceClearsTheNamesOfASchoolAndOrganisationNoLongerKnown) {
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal<Tqm_OrgManager*> orgsGuard(qm_OrgManager, &orgs);
  Tqm_FactionManager sects;
  test_support::ScopedGlobal<Tqm_FactionManager*> sectsGuard(FactionManager, &sects);
  orgs.Items(orgs.AddSlot(7))->Name = "Seven";
  sects.Items(sects.AddSlot(120))->Name = "Pine";
  loopback::ManLook look = LookOf(44, 1001, 30, 30);
  look.org = 7;
  look.school = 120;
  stage.Dispatch(0x02, loopback::MenAppear({look}));
  const Tqm_Player* p = players.Find(44);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetOrgName(), "Seven");
  ASSERT_EQ(p->GetSectName(), "Pine");
  orgs.DeleteOrg(7);
  sects.Delete(120);
  stage.Dispatch(0x61, loopback::MenEnter({look}));
  EXPECT_EQ(p->GetOrgName(), "");
  EXPECT_EQ(p->GetSectName(), "");
}

// A character record keeps 15 bytes of the name and 19 of the organisation
// name.
TEST_F(DispatchMen, TheRecordKeepsFifteenBytesOfTheNameAndNineteenOfTheOrganisation) {
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal<Tqm_OrgManager*> orgsGuard(qm_OrgManager, &orgs);
  orgs.Items(orgs.AddSlot(7))->Name = "abcdefghijklmnopqrst";  // 20 bytes
  loopback::ManLook look = LookOf(44, 1001, 30, 30);
  look.name = "ABCDEFGHIJKLMNOP";  // 16 bytes
  look.org = 7;
  stage.Dispatch(0x02, loopback::MenAppear({look}));
  const Tqm_Man* m = men.FindMan(44);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Name, "ABCDEFGHIJKLMNO");
  const Tqm_Player* p = players.Find(44);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetName(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(p->GetOrgName(), "abcdefghijklmnopqrs");
}

// The name block draws a character's name as his record brought it (its
// blanks already marked by the record's reader), and on the cross-server
// battle server his server's name (the lobby's character record) after it.
TEST_F(DispatchMen, TheNameBlockDrawsTheRecordsNameWithItsBlanksShownAndTheServerName) {
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* const before = SetWidgetCanvas(&canvas);
  struct Case {
    std::string name;
    bool alternate;
    std::string shown;
  } cases[] = {
      {"Lin", false, "Lin"},
      {" Lin", false, "$Lin"},
      {"Lin ", false, "Lin$"},
      {"Li n", false, "Li$n"},
      {std::string("\xA1\x40") + "Lin", false, "!&Lin"},
      {std::string("Lin\xA1\x40"), false, "Lin!&"},
      {"Lin", true, "Lin ann"},
      {" Lin", true, "$Lin ann"},
  };
  uint32_t id = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loopback::ManLook look = LookOf(++id, 1001, 30, 30);
    look.name = c.name;
    stage.Dispatch(0x02, loopback::MenAppear({look}));
    std::string lobby = PackWord(1) + PackLong(id) + PackLong(1) + PackLong(2) + PackLong(3) + PackWord(1) + "\x03" + "ann";
    lobby.resize(lobby.size() + 12, '\0');
    stage.Dispatch(0x32, Bytes({56}) + lobby);
    link.AlternateServer = c.alternate ? 1 : 0;
    Tqm_Man* m = men.FindMan(id);
    ASSERT_NE(m, nullptr);
    canvas.calls.clear();
    m->DrawNameBlock(0, 0);
    const auto texts = canvas.Of("text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, c.shown);
    EXPECT_EQ(m->GetDisplayName(), c.shown);
  }
  link.AlternateServer = 0;
  SetWidgetCanvas(before);
}

// The lines of a name block go down 18 pixels each from 118 above the
// character's feet (on board, 74 above that): the second name keeps its line
// when the record brings none, so the name stands as high over a player
// without one as over a player with one; an organisation or a school the
// record does not bring has no line. A school number the name table does not
// know keeps its (empty) line over the map, where any school has one, and
// has none on board, where only the table's schools have one. Drawn by the
// frame's overlay pass over the map and, seen from inside the own ride, on
// board.
TEST_F(DispatchMen, TheNameBlocksSecondNameKeepsItsLineWhenTheRecordBringsNone) {
  widget_test::RecordingCanvas canvas;
  const struct CanvasBack {
    Tqm_WidgetCanvas* before;
    ~CanvasBack() { SetWidgetCanvas(before); }
  } back{SetWidgetCanvas(&canvas)};
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal<Tqm_OrgManager*> orgsGuard(qm_OrgManager, &orgs);
  orgs.Items(orgs.AddSlot(7))->Name = "Iron";
  bool inside = false;
  MapViewHooks.RideSeenFromInside = [&](bool& scene) {
    scene = false;
    return inside;
  };
  const std::string school(gamedata::SchoolNames[0]);
  struct Line {
    std::string text;
    int32_t down;  // pixels below the block's first line
  };
  const struct Case {
    const char* what;
    std::string secondName;
    uint16_t org, school;
    std::vector<Line> lines;
    std::vector<Line> board;  // on board, where it differs
  } cases[] = {
      {"plain", "", 0, 0, {{"Lin", 18}}},
      {"second name", "Blade", 0, 0, {{"Blade", 0}, {"Lin", 18}}},
      {"organisation", "", 7, 0, {{"Iron", 0}, {"Lin", 36}}},
      {"organisation and second name", "Blade", 7, 0, {{"Iron", 0}, {"Blade", 18}, {"Lin", 36}}},
      {"school", "", 0, 10, {{school, 0}, {"Lin", 36}}},
      {"school without a name", "", 0, 5, {{"Lin", 36}}, {{"Lin", 18}}},
  };
  uint32_t id = 120;
  for (const Case& c : cases) {
    loopback::ManLook look = LookOf(++id, 1001, 640, 480);
    look.name = "Lin";
    look.secondName = c.secondName;
    look.org = c.org;
    look.school = c.school;
    stage.Dispatch(0x02, loopback::MenAppear({look}));
    Tqm_Man* m = men.FindMan(id);
    ASSERT_NE(m, nullptr) << c.what;
    for (const bool onBoard : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (onBoard ? " on board" : " over the map"));
      inside = onBoard;
      canvas.calls.clear();
      view.AddDrawItem(m, 0, m->X, m->Y);
      view.DrawOverlays();
      view.ClearDrawList();
      // Over the map the block follows the view; the on-board block of a
      // ride up to 500 stands on the screen.
      const int32_t x = onBoard ? 640 - 40 : 640 - view.OriginX - 40;
      const int32_t top = onBoard ? 480 - 118 - 74 : 480 - view.OriginY - 118;
      const std::vector<Line>& lines = onBoard && !c.board.empty() ? c.board : c.lines;
      const auto texts = canvas.Of("text");
      ASSERT_EQ(texts.size(), lines.size());
      for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, lines[i].text) << i;
        EXPECT_EQ(texts[i].x, x) << i;
        EXPECT_EQ(texts[i].y, top + lines[i].down) << i;
      }
    }
  }
}

// An appearance record ends a teleport cast under way.
TEST_F(DispatchMen, AnAppearanceEndsATeleportCast) {
  stage.Dispatch(0x02, loopback::MenAppear({LookOf(45, 1001, 30, 30)}));
  stage.Dispatch(0xB9, Bytes({33}) + PackLong(45) + Bytes({0}));
  ASSERT_EQ(men.FindMan(45)->Casting, 1);
  stage.Dispatch(0x61, loopback::MenEnter({LookOf(45, 1001, 40, 40)}));
  EXPECT_EQ(men.FindMan(45)->Casting, 0);
}

// A record cut short adds nobody: the whole records before it stay.
TEST_F(DispatchMen, ACutAppearanceAddsNobody) {
  const std::string two = loopback::MenAppear({LookOf(60, 1001, 1, 1), LookOf(61, 1001, 2, 2)});
  EXPECT_THROW(stage.Dispatch(0x02, two.substr(0, two.size() - 1)), TFieldError);
  EXPECT_NE(men.FindMan(60), nullptr);
  EXPECT_EQ(men.FindMan(61), nullptr);
  const std::string enter = loopback::MenEnter({LookOf(62, 1001, 1, 1)});
  EXPECT_THROW(stage.Dispatch(0x61, enter.substr(0, 20)), TFieldError);
  EXPECT_EQ(men.FindMan(62), nullptr);
  EXPECT_THROW(stage.Dispatch(0x02, PackLong(0x80000000u) + PackWord(1)), TFieldError);
  EXPECT_EQ(men.GetCount(), 4);
}

TEST_F(DispatchMen, WornItemsOnAndOff) {
  stage.Dispatch(0x17, loopback::WornItems(2, {{1, 11, 1, 1}, {255, 99, 0, 0}, {6, 66, 6, 6}}));
  const Tqm_Man* m = men.FindMan(2);
  EXPECT_EQ(m->VisibleItems(), (std::array<uint16_t, 3>{11, 0, 66}));
  stage.Dispatch(0x17, loopback::WornItems(1, {{3, 33, 3, 3}}));
  EXPECT_EQ(men.OwnMan->Worn[2].ItemId, 33);
  // Slot 26 of another man clears slot 6; slot 10 clears what is visible.
  men.FindMan(3)->SetWornItem(6, 66, 0, 0);
  men.FindMan(3)->SetWornItem(1, 11, 0, 0);
  stage.Dispatch(0x18, loopback::WornItemsRemoved(3, {26}));
  EXPECT_EQ(men.FindMan(3)->Worn[5].ItemId, 0);
  EXPECT_EQ(men.FindMan(3)->Worn[0].ItemId, 11);
  stage.Dispatch(0x18, loopback::WornItemsRemoved(2, {10}));
  EXPECT_EQ(m->VisibleItems(), (std::array<uint16_t, 3>{0, 0, 0}));
  // The own man: slots below 10 only.
  stage.Dispatch(0x18, loopback::WornItemsRemoved(1, {3, 23}));
  EXPECT_EQ(men.OwnMan->Worn[2].ItemId, 0);
  EXPECT_THROW(stage.Dispatch(0x17, loopback::WornItems(2, {{1, 12, 1, 1}}).substr(0, 9)), TFieldError);
  EXPECT_EQ(m->Worn[0].ItemId, 0);
}

// In a battle the own character putting on a piece of the equipment sets
// whose effects give battle commands rebuilds the command menus; another
// item, another man or no battle leaves them.
TEST_F(DispatchMen, AnEquipmentSetPieceWornInABattleRebuildsTheCommandMenus) {
  auto fight = std::make_unique<TQo_Fight>();
  test_support::ScopedGlobal<TQo_Fight*> battle(QoFight, fight.get());
  struct Case {
    uint32_t man;
    uint16_t item;
    bool rebuilt;
  };
  for (const Case& c : {Case{1, 11180, true}, Case{1, 15906, true}, Case{1, 18124, true}, Case{1, 11179, false},
                        Case{1, 15907, false}, Case{2, 11180, false}}) {
    fight->CommandTable[3].SkillCount = 5;
    stage.Dispatch(0x17, loopback::WornItems(c.man, {{6, c.item, 1, 1}}));
    EXPECT_EQ(fight->CommandTable[3].SkillCount, c.rebuilt ? 0 : 5) << c.man << " " << c.item;
  }
}

// Item 27173 slows the own fighter only from a slot the figure shows (1, 3,
// 6); worn in any other slot it is not on the figure and changes nothing.
TEST_F(DispatchMen, TheSlowItemHalvesTheOwnMoveRangeOnlyFromAShownSlot) {
  auto fight = std::make_unique<TQo_Fight>();
  test_support::ScopedGlobal<TQo_Fight*> battle(QoFight, fight.get());
  for (const auto& [slot, halved] : {std::pair{1, true}, std::pair{3, true}, std::pair{6, true},
                                     std::pair{2, false}, std::pair{5, false}, std::pair{9, false}}) {
    SCOPED_TRACE(slot);
    fight->Players[0].MoveRange = 5;
    stage.Dispatch(0x17, loopback::WornItems(1, {{static_cast<uint8_t>(slot), 27173, 0, 0}}));
    EXPECT_EQ(stage.Records.SlowMove, halved ? 1 : 0);
    EXPECT_EQ(fight->Players[0].MoveRange, halved ? 2 : 5);
    stage.Dispatch(0x18, loopback::WornItemsRemoved(1, {static_cast<uint8_t>(slot)}));
    EXPECT_EQ(stage.Records.SlowMove, 0);
    EXPECT_EQ(fight->Players[0].MoveRange, 5);
  }
}

// With item 27173 worn and in the role's third equipment slot, the turn
// waits halve the own move range they give and keep the range it had; the
// headquarters battle's two roles walk their fixed 6 cells, its other
// fighters walk as in any battle.
TEST_F(DispatchMen, TheTurnWaitsHalveTheOwnMoveRangeWithTheSlowItem) {
  Tqm_StageCtrl::InstallSceneHooks();
  Tqm_Role role;
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  role.Equip[2].ItemId = 27173;
  struct Case {
    const char* what;
    uint8_t mode, sideRole, range;
    bool worn;
    uint8_t moveRange, saved;  // saved 99: left as it was
  } cases[] = {
      {"an ordinary battle", 1, 0, 7, true, 3, 7},
      {"a range of 1 stays", 1, 0, 1, true, 1, 1},
      {"the headquarters battle, no role", 5, 0, 7, true, 3, 7},
      {"the headquarters battle, role 3", 5, 3, 7, true, 3, 7},
      {"the headquarters battle, role 1", 5, 1, 7, true, 6, 99},
      {"the headquarters battle, role 2", 5, 2, 7, true, 6, 99},
      {"the item not worn", 5, 0, 7, false, 7, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.worn) {
      stage.Dispatch(0x17, loopback::WornItems(1, {{1, 27173, 0, 0}}));
    } else {
      stage.Dispatch(0x18, loopback::WornItemsRemoved(1, {1}));
    }
    ASSERT_EQ(stage.Records.SlowMove, c.worn ? 1 : 0);
    stage.Records.SlowMoveSavedRange = 99;
    auto fight = std::make_unique<TQo_Fight>();
    test_support::ScopedGlobal<TQo_Fight*> battle(QoFight, fight.get());
    fight->BattleMode = c.mode;
    Human& own = fight->Players[0];
    own.Present = 1;
    own.CharId = own.KindId = 1;
    own.SideRole = c.sideRole;
    fight->PlayerCount = fight->SideCapacity = 1;
    stage.Dispatch(0xD5, PackWord(1) + PackLong(1) + Bytes({4, c.range}));
    EXPECT_EQ(own.MoveRange, c.moveRange);
    EXPECT_EQ(stage.Records.SlowMoveSavedRange, c.saved);
  }
}

TEST_F(DispatchMen, TheOwnEquipmentListSettlesTheRolesWaitingSlots) {
  Tqm_Role role;
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  role.Equip[0] = RoleEquipRec{33, 3, 3, 18};
  role.Equip[2] = RoleEquipRec{44, 0, 0, 18};
  role.Equip[5] = RoleEquipRec{66, 1, 2, 18};
  // Another man's list leaves the role alone.
  stage.Dispatch(0x17, loopback::WornItems(2, {{3, 44, 0, 0}}));
  EXPECT_EQ(role.Equip[2].State, 18);
  // The own list confirms slot 1 and hands the weapon back (slot 255).
  stage.Dispatch(0x17, loopback::WornItems(1, {{1, 33, 3, 3}, {3, 45, 0, 0}, {255, 66, 1, 2}}));
  EXPECT_EQ(role.Equip[0].State, 0);
  EXPECT_EQ(role.Equip[2].State, 18);  // another item than the one waiting
  EXPECT_EQ(role.Equip[5].ItemId, 0);
  EXPECT_EQ(role.CountFreeItem(66), 1);
}

// The advanced skills' equipment values count an item once the server's own
// list confirms it on, and drop it once the take-off is confirmed (code 24),
// not at the presses that ask for them.
TEST_F(DispatchMen, TheEquipmentValuesFollowTheServersConfirmations) {
  Tqm_Role role;
  TPelk_HighLevelSkill skill;
  test_support::SavedGlobals guard;
  guard.Set(qm_Role1, &role);
  guard.Keep(SceneHooks);
  SkillsView().SetHighLevelSkill(&skill);
  SkillsModule::Get().WireItemNpcs();
  const uint16_t position = static_cast<uint16_t>(gamedata::ItemCount + 1);
  gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
  r.SetItemId(20001);
  r.SetKind(10);
  r.SetU8(162, 9);            // worn in the last position
  r.SetEffect(0, 2101, 10);   // the first element value
  gamedata::ItemIdIndex[20001] = position;
  role.FArmStrength = 200;
  role.Equip[8] = RoleEquipRec{20001, 0, 0, 18};  // asked for, waiting
  stage.Dispatch(0x17, loopback::WornItems(2, {{9, 20001, 0, 0}}));
  EXPECT_EQ(skill.ElementValues[0], 0);  // another man's list
  stage.Dispatch(0x17, loopback::WornItems(1, {{9, 20001, 0, 0}}));
  EXPECT_EQ(role.Equip[8].State, 0);
  EXPECT_EQ(skill.ElementValues[0], 10);
  role.Unequip(9);
  EXPECT_EQ(role.Equip[8].ItemId, 0);
  EXPECT_EQ(skill.ElementValues[0], 10);  // until the server takes it off
  stage.Dispatch(0x18, loopback::WornItemsRemoved(1, {9}));
  EXPECT_EQ(role.CountFreeItem(20001), 1);
  EXPECT_EQ(skill.ElementValues[0], 0);
  gamedata::ItemIdIndex[20001] = 0;
  r = {};
  SkillsView().SetHighLevelSkill(nullptr);
}

// After an own equipment list that puts on a weapon of an art class, a weapon
// in hand with the burst attribute and no paired art asks for its art (the
// list of kind 23 with the weapon's second word); another man's list, a list
// without such a weapon, another weapon in hand, a paired art or no burst
// attribute opens nothing.
TEST_F(DispatchMen, AnUnpairedBurstWeaponInHandAsksForItsArt) {
  Tqm_Role role;
  test_support::SavedGlobals guard;
  guard.Set(qm_Role1, &role);
  const struct {
    const char* name;
    uint32_t listOf;
    WeaponRecord record;
    bool asks;
    uint16_t worn = 11180;  // the item the list puts on
  } cases[] = {
      {"burst as the first attribute", 1, {.Word = 0x0102, .ItemId = 11180, .Kind1 = 11, .Value1 = 2}, true},
      {"burst as the second attribute", 1,
       {.Word = 0x0102, .ItemId = 11180, .Kind1 = 3, .Value1 = 1, .Kind2 = 11, .Value2 = 4}, true},
      {"the last weapon of a class", 1, {.Word = 0x0102, .ItemId = 11180, .Kind1 = 11, .Value1 = 2}, true, 18124},
      {"the art already paired", 1, {.Word = 0x0102, .ItemId = 11180, .Kind1 = 11, .Value1 = 2, .SkillId = 7}, false},
      {"no burst attribute", 1, {.Word = 0x0102, .ItemId = 11180, .Kind1 = 12, .Value1 = 2}, false},
      {"another second word", 1, {.Word = 0x0103, .ItemId = 11180, .Kind1 = 11, .Value1 = 2}, false},
      {"another man's list", 2, {.Word = 0x0102, .ItemId = 11180, .Kind1 = 11, .Value1 = 2}, false},
      // Only a weapon of an art class put on looks at the weapon in hand.
      {"no class weapon in the list", 1, {.Word = 0x0102, .ItemId = 11180, .Kind1 = 11, .Value1 = 2}, false, 24064},
      {"just past a class", 1, {.Word = 0x0102, .ItemId = 11180, .Kind1 = 11, .Value1 = 2}, false, 11185},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->SetListKind(0);
    ItemsView().ClearWeaponRecords();
    ItemsView().SetWeaponRecord(30, c.record);
    role.Equip[5] = RoleEquipRec{11180, 0x0102, 0, 0};
    stage.Dispatch(0x17, loopback::WornItems(c.listOf, {{1, 24064, 0, 0}, {3, c.worn, 0, 0}}));
    const TDrel_Form* list = NpcTalkView().TextWindow();
    if (!c.asks) {
      EXPECT_TRUE(!list || list->ListKind() != list_pages::ChoiceListKind(23));
      continue;
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ListKind(), list_pages::ChoiceListKind(23));
    EXPECT_EQ(list->UserValue(), 0x0102);
  }
}

TEST_F(DispatchMen, MapChangesAndStates) {
  stage.Dispatch(0x71, loopback::ManChangesMap(2, 1002, 640, 480, 3));
  EXPECT_EQ(men.FindMan(2)->MapNo, 1002);
  EXPECT_EQ(men.FindMan(2)->X, 640);
  EXPECT_EQ(men.FindMan(2)->Dir, 3);
  men.WalkState = 2;
  stage.Dispatch(0x71, loopback::ManChangesMap(1, 1003, 10, 12, 0));
  EXPECT_EQ(men.OwnMan->MapNo, 1003);
  EXPECT_EQ(men.WalkState, -1);
  stage.Dispatch(0x82, loopback::ManState(3, 4, 1));
  stage.Dispatch(0x82, loopback::ManState(3, 0, 2));
  EXPECT_EQ(men.FindMan(3)->OldState, 4);
  EXPECT_EQ(men.FindMan(3)->State, 0);
  EXPECT_EQ(men.FindMan(3)->SubState, 2);
  EXPECT_THROW(stage.Dispatch(0x82, PackLong(0xFFFFFFFFu) + Bytes({1, 1})), TFieldError);
}

TEST_F(DispatchMen, TheOwnCharacterMovedOffTheBattleFieldWalksAFullWayToTheNextEncounter) {
  Tqm_Role role;
  role.SetCharacterId(1);
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  struct Case {
    uint8_t sceneKind;
    uint32_t id;
    bool restarts;
  };
  for (const Case& c : {Case{2, 1, true}, Case{0, 1, false}, Case{2, 2, false}}) {
    SCOPED_TRACE(testing::Message() << int{c.sceneKind} << " " << c.id);
    scene.SceneKind = c.sceneKind;
    role.FEventFlag = 1;  // a missed roll
    role.FWalkDistance = 300;
    stage.Dispatch(0x71, loopback::ManChangesMap(c.id, 1003, 10, 12, 0));
    EXPECT_EQ(role.FEventFlag, c.restarts ? 0 : 1);
    EXPECT_EQ(role.FWalkDistance, c.restarts ? 0.0f : 300.0f);
  }
}

TEST_F(DispatchMen, TheGroupMoveMakesAFollowerFollowOnAnEvenPoint) {
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, nullptr);
  stage.Dispatch(0x1C, loopback::GroupMove(10, 11));
  EXPECT_EQ(men.Move, Tqm_ManManager::MoveKind::None);  // not in a group
  men.OwnMan->Group = 7;
  stage.Dispatch(0x1C, loopback::GroupMove(10, 11));
  EXPECT_EQ(men.Move, Tqm_ManManager::MoveKind::Walk);
  EXPECT_EQ(men.TargetX, 11);
  EXPECT_EQ(men.TargetY, 11);
  stage.Dispatch(0x1C, loopback::GroupMove(10, 12));
  EXPECT_EQ(men.TargetX, 10);
  Tqm_SceneCtrl scene;
  scene.SceneKind = 8;
  qm_SceneCtrl = &scene;
  stage.Dispatch(0x1C, loopback::GroupMove(30, 40));
  EXPECT_EQ(men.Move, Tqm_ManManager::MoveKind::Base);
  men.OwnMan->GroupLeader = 1;
  men.Move = Tqm_ManManager::MoveKind::None;
  stage.Dispatch(0x1C, loopback::GroupMove(30, 40));
  EXPECT_EQ(men.Move, Tqm_ManManager::MoveKind::None);
  qm_SceneCtrl = nullptr;
}

}  // namespace

namespace {

// A 39-byte kid record of a child with its parent (state 0).
std::string ChildWithParent(uint32_t parent) {
  std::string r(39, '\0');
  r.replace(0, 4, PackLong(parent + TDrel_ChildMan::kIdOffset));
  r[4] = 3;
  r[5] = 1;
  r.replace(12, 4, std::string{3} + "Bao");
  return r;
}

// A ship at sea (186/60) whose id, as every player ship's, is its captain's.
std::string ShipAtSea(uint32_t captain) {
  return PackLong(captain) + std::string{5, 1, 'k'} + PackWord(100) + PackWord(90) + PackWord(300) + PackWord(400);
}

// A character coming into view brings the child that walks with it: the
// child stands beside its parent. When the character shows itself
// again aboard a ship, the child rides along on a deck cell beside it.
TEST_F(DispatchMen, AnEnteringParentBringsItsChild) {
  SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  TDrel_KidManager kids;
  TDrel_ChildManager children;
  menGlobals.Set(KidManager, &kids);
  menGlobals.Set(ChildManager, &children);
  for (uint32_t id : {70u, 71u}) {
    players.Ensure(static_cast<int32_t>(id))->HasChild = 1;
    kids.StoreRecord(ChildWithParent(id));
  }
  // Character 72 has a kid record but no child flag: nobody comes along.
  kids.StoreRecord(ChildWithParent(72));
  stage.Dispatch(0x61, loopback::MenEnter({LookOf(70, 1001, 300, 240), LookOf(71, 1001, 640, 480),
                                           LookOf(72, 1001, 100, 100)}));
  const TDrel_ChildMan* first = children.FindChild(70 + TDrel_ChildMan::kIdOffset);
  ASSERT_NE(first, nullptr);
  EXPECT_LE(std::abs(first->X - 300), 60);
  EXPECT_LE(std::abs(first->Y - 240), 60);
  EXPECT_EQ(first->RideOwnerId, 0);
  EXPECT_EQ(children.FindChild(72 + TDrel_ChildMan::kIdOffset), nullptr);
  ASSERT_NE(men.FindMan(71), nullptr);
  stage.Dispatch(0xBA, Bytes({60}) + ShipAtSea(71));
  stage.Dispatch(0x61, loopback::MenEnter({LookOf(71, 1001, 640, 480)}));
  const TDrel_ChildMan* second = children.FindChild(71 + TDrel_ChildMan::kIdOffset);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->RideOwnerId, 1);
  EXPECT_LE(std::abs(second->DeckX - 640), 60);
  EXPECT_LE(std::abs(second->DeckY - 480), 60);
}

// The at-sea flag (186/82) says a character is at sea without naming his
// ship; the rules of a character riding a ship follow his ship id, which a
// ship at sea under his id (186/60) gives him as its captain.
struct AtSea {
  const char* how;
  bool ridesShip;
};
constexpr AtSea kAtSeaCases[] = {{"at sea by the flag alone", false}, {"captain of a ship at sea", true}};
std::string ToSea(uint32_t id, const AtSea& c) {
  return c.ridesShip ? std::string{60} + ShipAtSea(id) : std::string{82} + PackLong(id) + std::string{1};
}

// A child comes along onto the deck only with a parent riding a ship: when
// the parent comes into view (rides 1) and when it comes back to him from
// an errand (it takes the parent's ship id and deck point).
TEST_F(DispatchMen, AChildRidesAlongOnlyWithAParentRidingAKnownShip) {
  SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  TDrel_KidManager kids;
  TDrel_ChildManager children;
  menGlobals.Set(KidManager, &kids);
  menGlobals.Set(ChildManager, &children);
  uint32_t id = 80;
  for (const AtSea& c : kAtSeaCases) {
    SCOPED_TRACE(c.how);
    ++id;
    const uint32_t childId = id + TDrel_ChildMan::kIdOffset;
    players.Ensure(static_cast<int32_t>(id))->HasChild = 1;
    kids.StoreRecord(ChildWithParent(id));
    stage.Dispatch(0x61, loopback::MenEnter({LookOf(id, 1001, 640, 480)}));
    Tqm_Man* parent = men.FindMan(id);
    ASSERT_NE(parent, nullptr);
    stage.Dispatch(0xBA, ToSea(id, c));
    ASSERT_EQ(parent->AboardShip, 1);
    parent->DeckX = 310;
    parent->DeckY = 220;
    stage.Dispatch(0x61, loopback::MenEnter({LookOf(id, 1001, 640, 480)}));
    const TDrel_ChildMan* child = children.FindChild(childId);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->RideOwnerId, c.ridesShip ? 1 : 0);
    // Back from an errand (state 5, then the return) beside the parent.
    stage.Dispatch(0xBF, Bytes({76}) + PackLong(childId) + Bytes({5}));
    stage.Dispatch(0xBF, Bytes({77}) + PackLong(childId));
    EXPECT_EQ(child->RideOwnerId, c.ridesShip ? static_cast<int32_t>(id) : 0);
    EXPECT_EQ(child->DeckX, c.ridesShip ? 310 : 0);
  }
}

// A character's name block over the map and the centre of his couple pose
// (190/15) go by his ship id: riding a ship he shows no name block and the
// pose turns on his deck point.
TEST_F(DispatchMen, TheNameBlockAndTheCouplePoseFollowTheShipIdNotTheAtSeaFlag) {
  SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  widget_test::RecordingCanvas canvas;
  const struct CanvasBack {
    Tqm_WidgetCanvas* before;
    ~CanvasBack() { SetWidgetCanvas(before); }
  } back{SetWidgetCanvas(&canvas)};
  uint32_t id = 90;
  uint32_t partner = 1;  // 2 and 3, each of them free of any pose
  for (const AtSea& c : kAtSeaCases) {
    SCOPED_TRACE(c.how);
    ++id;
    loopback::ManLook look = LookOf(id, 1001, 640, 480);
    look.name = "Sailor";
    stage.Dispatch(0x02, loopback::MenAppear({look}));
    Tqm_Man* m = men.FindMan(id);
    ASSERT_NE(m, nullptr);
    stage.Dispatch(0xBA, ToSea(id, c));
    ASSERT_EQ(m->AboardShip, 1);
    m->DeckX = 310;
    m->DeckY = 220;
    canvas.calls.clear();
    view.AddDrawItem(m, 0, m->X, m->Y);
    view.DrawOverlays();
    view.ClearDrawList();
    int names = 0;
    for (const auto& t : canvas.Of("text")) names += t.text == "Sailor";
    EXPECT_EQ(names, c.ridesShip ? 0 : 1);
    stage.Dispatch(0xBE, Bytes({15}) + PackLong(id) + PackLong(0) + Bytes({1}));
    ASSERT_TRUE(m->InCouplePose());
    EXPECT_EQ(m->PoseCentreX, c.ridesShip ? 310 : 640);
    EXPECT_EQ(m->PoseCentreY, c.ridesShip ? 220 : 480);
    // With a partner the pair circles: on the deck only riding a ship.
    stage.Dispatch(0xBE, Bytes({15}) + PackLong(id) + PackLong(++partner) + Bytes({2}));
    ASSERT_EQ(m->PoseJoined, 1);
    qm_NowTime += 200;
    men.Tick();
    EXPECT_EQ(m->DeckX != 310 || m->DeckY != 220, c.ridesShip);
  }
}

// A disguise over a character riding a ship (his ship id set) shows only in
// state 4, and in state 2 over his own ship's captain; the at-sea flag alone
// leaves every disguise shown.
TEST_F(DispatchMen, TheDisguisesAtSeaFollowTheShipIdNotTheAtSeaFlag) {
  SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"fgt001", 5}, {"anm001", 7}, {"anm014", 8}};
  const struct CanvasBack {
    Tqm_WidgetCanvas* before;
    ~CanvasBack() { SetWidgetCanvas(before); }
  } back{SetWidgetCanvas(&canvas)};
  uint32_t id = 100;
  for (const AtSea& c : kAtSeaCases) {
    for (const uint8_t state : {2, 3, 4}) {
      SCOPED_TRACE(std::string(c.how) + ", state " + std::to_string(state));
      loopback::ManLook look = LookOf(++id, 1001, 640, 480);
      look.hideState = state;
      stage.Dispatch(0x02, loopback::MenAppear({look}));
      Tqm_Man* m = men.FindMan(id);
      ASSERT_NE(m, nullptr);
      ASSERT_EQ(m->HideState, state);
      stage.Dispatch(0xBA, ToSea(id, c));
      ASSERT_EQ(m->AboardShip, 1);
      canvas.calls.clear();
      view.AddDrawItem(m, 0, m->X, m->Y);
      view.DrawOverlays();
      view.ClearDrawList();
      EXPECT_EQ(canvas.Of("stretch").size(), !c.ridesShip || state != 3 ? 1u : 0u);
    }
  }
}

// An item's aura (0x9E) over a character at sea plays at his deck point
// while the ship sails only when he rides a ship (his ship id set); marked
// at sea by the flag alone it plays where he stands on the map.
TEST_F(DispatchMen, AnItemsAuraAtSeaGoesOnTheDeckWithAShipIdOnly) {
  SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  const struct Folder {
    std::string path = test_support::MakeScratchFolder("aura_at_sea");
    ~Folder() { std::filesystem::remove_all(path); }
  } folder;
  const std::string& root = folder.path;
  test_support::LinkFamilies(root, "skills_effects");
  Tqm_CachePictures cache;
  menGlobals.Set(ShareFolder, root + "/");
  menGlobals.Set(CachePictures, &cache);
  widget_test::RecordingCanvas canvas;
  const struct CanvasBack {
    Tqm_WidgetCanvas* before;
    ~CanvasBack() { SetWidgetCanvas(before); }
  } back{SetWidgetCanvas(&canvas)};
  men.Aboard = true;  // the ship sails
  Tqm_PlainPic screen(800, 600);
  uint32_t id = 110;
  for (const AtSea& c : kAtSeaCases) {
    SCOPED_TRACE(c.how);
    stage.Dispatch(0x02, loopback::MenAppear({LookOf(++id, 1001, 640, 480)}));
    Tqm_Man* m = men.FindMan(id);
    ASSERT_NE(m, nullptr);
    stage.Dispatch(0xBA, ToSea(id, c));
    m->DeckX = 310;
    m->DeckY = 220;
    // Item 40304: its aura stands 5 to the left of and 40 above the point.
    stage.Dispatch(0x9E, PackWord(40304) + std::string(3, '\0') + PackLong(id));
    ASSERT_EQ(m->EffectShown, 1);
    Wex_KFManager effects;
    const test_support::ScopedGlobal effectsGuard(KFManager, &effects);
    std::memset(screen.Pixels, 0, static_cast<size_t>(screen.Pitch) * screen.Height);
    m->Draw(view.OriginX, view.OriginY, screen);
    int32_t left = screen.Width, top = screen.Height, right = -1, bottom = -1;
    for (int32_t y = 0; y < screen.Height; ++y)
      for (int32_t x = 0; x < screen.Width; ++x)
        if (screen.Row(y)[x] != 0) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "nothing drawn";
    const int32_t px = (c.ridesShip ? 310 : 640) - view.OriginX - 5, py = (c.ridesShip ? 220 : 480) - view.OriginY - 40;
    EXPECT_LE(std::abs((left + right) / 2 - px), 2) << left << ".." << right;
    EXPECT_LE(std::abs((top + bottom) / 2 - py), 2) << top << ".." << bottom;
  }
}

}  // namespace
