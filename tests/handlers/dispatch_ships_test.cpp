// Code 186 beside the sailing: the captain's invitation, the repair, sale
// and consignment results, the at-sea flags of the characters on the map
// and the server's ship check.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/sea/drel_boat.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/paths.h"
#include "scene/mib_draw.h"
#include "scene/sea_scene_hooks.h"
#include "shell/input_wiring.h"
#include "shell/qm_launcher.h"
#include "support/players.h"
#include "support/views/sea_view.h"
#include "ui/qm_okcancelform.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace dispatch_ships_test {

class ShipMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    guards.Set(qm_Role1, &role);
    guards.Set(qm_OKCancelForm, &question);
    guards.Set(ManManager, &men);
    guards.Set(ChildManager, &children);
    guards.Keep(ServerCheckReply, ServerShipCheckValue, ServerShipCheckSet);
    test_support::AddPlayers(players, {{7, "Lin"}});
  }
  void TearDown() override {
    guards.Restore();
    DispatchTest::TearDown();
  }
  // The own character, 21, standing on the map at (1300, 1700) in the
  // scene a fresh scene controller holds.
  Tqm_Man* PlaceOwnCharacter() {
    guards.Keep(MapViewHooks, SeaSceneHooks);
    guards.Set(qm_MsgSender, &sender);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    Tqm_Man* own = men.Items(men.AddMan(21));
    own->PlaceAt(1300, 1700, 4);
    men.OwnMan = own;
    role.SetCharacterId(21);
    return own;
  }

  Tqm_Role role;
  Tqm_OKCancelForm question;
  Tqm_ManManager men;
  TDrel_ChildManager children;
  test_support::SavedGlobals guards;
};

// The invitation is asked and answered with the captain's id; in a battle it
// is refused at once without a question.
TEST_F(ShipMessages, TheCaptainsInvitationIsAskedOrRefusedInABattle) {
  const struct {
    bool inBattle;
    int32_t captain;
    bool yes;
    std::string prompt;  // "" when nothing is asked
    std::vector<std::string> sent;
  } cases[] = {
      {false, 7, true, "Lin邀请你上「Wave」号，你是否愿意跟他(她)一起冒险？", {"9C 0E 07 00 00 00 01"}},
      {false, 7, false, "Lin邀请你上「Wave」号，你是否愿意跟他(她)一起冒险？", {"9C 0E 07 00 00 00 02"}},
      {false, 9, true, "邀请你上「Wave」号，你是否愿意跟他(她)一起冒险？", {"9C 0E 09 00 00 00 01"}},
      {true, 7, true, "", {"9C 0E 07 00 00 00 02"}},
  };
  TQo_Fight fight;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.captain) + (c.inBattle ? " in a battle" : ""));
    test_support::ScopedGlobal fightGuard(QoFight, c.inBattle ? &fight : nullptr);
    question.Prompt.clear();
    stage.Dispatch(0xBA, Bytes({17}) + PackLong(static_cast<uint32_t>(c.captain)) + "Wave");
    EXPECT_EQ(question.Asking(), !c.prompt.empty());
    if (question.Asking()) {
      EXPECT_EQ(question.Prompt, c.prompt);
      c.yes ? question.Confirm() : question.Cancel();
    }
    EXPECT_EQ(SentHex(), c.sent);
  }
  // A negative captain id ends the message at that field.
  EXPECT_THROW(stage.Dispatch(0xBA, Bytes({17}) + PackLong(0xFFFFFFFF) + "Wave"), TFieldError);
  EXPECT_FALSE(question.Asking());
  EXPECT_TRUE(sent.empty());
}

// The repair note shows what the repair cost; the sale and the consignment
// have their own lines. A negative or short money field changes nothing.
TEST_F(ShipMessages, RepairSaleAndConsignmentResults) {
  const struct {
    int sub;
    std::string rest;
    uint32_t moneyAfter;
    std::string note;  // "" none
  } cases[] = {
      {42, PackLong(120), 120, "整艘船已修复好380"},
      {48, PackLong(900), 900, "卖船成功"},
      {103, Bytes({1}), 500, "寄卖成功"},
      {103, Bytes({2}), 500, "寄卖失败"},
      {42, PackLong(0xFFFFFF00), 500, ""},
      {48, Bytes({1, 2}), 500, ""},
      {103, "", 500, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + " " + test_support::Hex(c.rest));
    role.FMoney = 500;
    notes.Notices.clear();
    if (c.note.empty()) {
      EXPECT_THROW(stage.Dispatch(0xBA, Bytes({c.sub}) + c.rest), TFieldError);
    } else {
      stage.Dispatch(0xBA, Bytes({c.sub}) + c.rest);
    }
    EXPECT_EQ(role.FMoney, c.moneyAfter);
    EXPECT_EQ(LastNote(), c.note);
  }
}

// Each record puts a character on the map to sea or ashore, with the child
// that walks beside it; characters not on the map are passed over.
TEST_F(ShipMessages, AtSeaFlagsTakeTheChildAlong) {
  Tqm_Man* a = men.Items(men.AddMan(21));
  Tqm_Man* b = men.Items(men.AddMan(22));
  a->HasChild = 1;
  ASSERT_GE(children.CreateChild(21 + TDrel_ChildMan::kIdOffset), 0);
  ASSERT_GE(children.CreateChild(22 + TDrel_ChildMan::kIdOffset), 0);
  TDrel_ChildMan* childA = children.FindChild(21 + TDrel_ChildMan::kIdOffset);
  TDrel_ChildMan* childB = children.FindChild(22 + TDrel_ChildMan::kIdOffset);
  const struct {
    std::string records;
    uint8_t a, b, childA;
  } cases[] = {
      {PackLong(21) + Bytes({1}) + PackLong(99) + Bytes({1}) + PackLong(22) + Bytes({1}), 1, 1, 1},
      {PackLong(21) + Bytes({2}), 0, 1, 0},
      {PackLong(22) + Bytes({0}), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Hex(c.records));
    stage.Dispatch(0xBA, Bytes({82}) + c.records);
    EXPECT_EQ(a->AboardShip, c.a);
    EXPECT_EQ(b->AboardShip, c.b);
    EXPECT_EQ(childA->AtSea, c.childA);
    EXPECT_EQ(childB->AtSea, 0);  // its parent shows no child
  }
  // A cut record ends the message after the whole ones.
  EXPECT_THROW(stage.Dispatch(0xBA, Bytes({82}) + PackLong(21) + Bytes({1}) + PackLong(22)), TFieldError);
  EXPECT_EQ(a->AboardShip, 1);
  EXPECT_EQ(b->AboardShip, 0);
}

// The ship check is answered at once with the value the setting agrees with
// the server; without a valid setting, with the client's own value 0.
TEST_F(ShipMessages, TheShipCheckIsAnsweredWithTheAgreedSetting) {
  const std::string savedFolder = platform::ProgramFolder();
  const std::string root = ::testing::TempDir() + "ship_check_" + std::to_string(::getpid());
  std::filesystem::create_directories(root + "/setting");
  platform::SetProgramFolder(root);
  const struct {
    const char* ini;
    std::vector<std::string> sent;
  } cases[] = {
      {"[Server]\r\nShipCheckReply=464c5201\r\n", {"66 01 52 4C 46"}},
      {"[Server]\r\nShipCheckReply=FFFFFFFE\r\n", {"66 FE FF FF FF"}},
      {"[Server]\r\nShipCheckReply=464C520\r\n", {"66 00 00 00 00"}},   // too short
      {"[Server]\r\nShipCheckReply=464C52G1\r\n", {"66 00 00 00 00"}},  // not hex
      {"[Server]\r\nCheckReply=46414C52454E01\r\n", {"66 00 00 00 00"}},
  };
  for (const auto& c : cases) {
    std::ofstream(root + "/setting/Setting.ini", std::ios::binary) << c.ini;
    ReadServerCheckReply();
    stage.Dispatch(0xBA, Bytes({108}));
    EXPECT_EQ(SentHex(), c.sent) << c.ini;
  }
  platform::SetProgramFolder(savedFolder);
  std::filesystem::remove_all(root);
}

// The own ship (character 21's) with its sailing panel; the own character
// stands at (1300, 1700).
class OwnShipMessages : public ShipMessages {
 protected:
  void SetUp() override {
    ShipMessages::SetUp();
    PlaceOwnCharacter();
    guards.Set(qm_Cursor, &cursor);
    role.FShipId = 21;
    boats.OwnShipId = 21;
    boats.AddBoat(21, 3, "Wave", 5000, 5000, 1000, 1000);
    SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  }
  void TearDown() override {
    SeaView().FreeBoatPanel();
    ShipMessages::TearDown();
  }

  // Held by the test's module, which frees it.
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  Tqm_Cursor cursor;
};

// Fishing from the own ship that a lost link interrupted waits through the
// new login's scene change and goes on from the deck when the ship sets
// out; any other fishing goes on with the scene change, and the departure
// then leaves the player where he is.
TEST_F(OwnShipMessages, FishingFromTheOwnShipGoesOnFromTheDeckWhenTheShipSetsOut) {
  const struct {
    uint8_t ownTarget;
    uint8_t autoKindAfterScene;  // 0: the work was repeated (and, without its tool, ended)
    uint8_t onDeck;
  } cases[] = {{1, 4, 1}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ownTarget ? "fishing from the own ship" : "fishing elsewhere");
    boats.OnDeck = 0;
    cursor.ChangeCursor(0);
    Tqm_ReconnectRecord& rec = stage.Reconnect;
    rec.Kind = 4;
    rec.OwnTarget = c.ownTarget;
    rec.Target = 45002;
    rec.Work.AutoKind = 4;
    qm_SceneCtrl->SceneWait = 1;
    stage.Dispatch(0x31, "");
    EXPECT_EQ(role.AutoKind, c.autoKindAfterScene);
    EXPECT_EQ(rec.Resuming(), c.ownTarget == 1);
    EXPECT_EQ(boats.OnDeck, 0);
    stage.Dispatch(0xBA, Bytes({25, 1}));
    EXPECT_EQ(boats.OnDeck, c.onDeck);
    EXPECT_EQ(role.AutoKind, 0);
    EXPECT_EQ(cursor.CurrentCursor, c.onDeck ? 22 : 11);
    EXPECT_FALSE(rec.Resuming());
  }
}

// Loading a sea map takes the own ship up there: it stands where the own
// character is, sailing, in the zone of the map, and the gun waits no more.
// Another map leaves it alone.
TEST_F(OwnShipMessages, LoadingASeaMapPutsTheOwnShipWhereTheOwnCharacterIs) {
  SeaModule::Get().InstallFrameHooks();
  TDrel_Boat* ship = boats.OwnShip;
  ASSERT_NE(ship, nullptr);
  SeaView().BoatPanel()->GunBusy = 1;
  qm_SceneCtrl->LoadScene(1000);
  EXPECT_EQ(ship->X, 5000);
  EXPECT_EQ(SeaView().BoatPanel()->GunBusy, 1);
  qm_SceneCtrl->LoadScene(9805);
  EXPECT_EQ(ship->X, 1300);
  EXPECT_EQ(ship->Y, 1700);
  EXPECT_EQ(ship->StepX, 1300);
  EXPECT_EQ(ship->State, 1);
  EXPECT_EQ(boats.ZoneName, Drel_SeaBoat::SeaZoneName(9805));
  EXPECT_FALSE(boats.ZoneName.empty());
  EXPECT_EQ(SeaView().BoatPanel()->GunBusy, 0);
}

// The zone of a sea map reached by a received map change is named only
// while the own role's ship is on it; without one (no ship id, or the id of
// a ship not there) the status texts have no zone to show. A load without
// the ship leaves the name an earlier load gave, so each case starts
// without one.
TEST_F(OwnShipMessages, ASeaMapNamesItsZoneOnlyWhenTheOwnRolesShipIsThere) {
  SeaModule::Get().InstallFrameHooks();
  const struct {
    const char* name;
    uint32_t roleShip;
    bool named;
  } cases[] = {{"own ship", 21, true}, {"no ship", 0, false}, {"a ship not on the map", 99, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boats.ZoneName.clear();
    role.FShipId = c.roleShip;
    stage.Dispatch(0x08, PackWord(9805) + PackWord(1300) + PackWord(1700) + Bytes({4}));
    ASSERT_EQ(qm_SceneCtrl->MapId, 9805);
    EXPECT_EQ(boats.ZoneName, c.named ? Drel_SeaBoat::SeaZoneName(9805) : std::string());
    std::string zone;
    int32_t x = 0, y = 0;
    EXPECT_EQ(SeaModule::Get().VoyageZone(zone, x, y), c.named);
  }
}

// Boarding names the captain from the players list, also when he is not
// in view; a captain the list does not know leaves the name as it was.
TEST_F(OwnShipMessages, BoardingNamesTheCaptainFromThePlayersList) {
  ASSERT_EQ(men.FindMan(7), nullptr);
  const struct {
    uint32_t ship;
    const char* captain;
  } cases[] = {{7, "Lin"}, {99, "Lin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ship);
    std::string payload = Bytes({30}) + PackLong(c.ship) + Bytes({3, 4}) + "Gale";
    stage.Dispatch(0xBA, payload);
    EXPECT_EQ(boats.OwnShipId, c.ship);
    EXPECT_EQ(boats.CaptainName, c.captain);
  }
}

// Boarding another's ship from the world map lets go of a widget held by a
// drag; boarding the own ship on the sea scene leaves the drag alone.
TEST_F(OwnShipMessages, BoardingAnothersShipLetsGoOfADraggedWidget) {
  Tqm_MenuHandler handler;
  test_support::ScopedGlobal handlerGuard(qm_MenuHandler, &handler);
  Tqm_GrBasic* held = SeaView().BoatPanel();
  const struct {
    uint32_t ship;
    uint8_t sceneKind;
    bool letGo;
  } cases[] = {{7, 1, true}, {21, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ship);
    qm_SceneCtrl->SceneKind = c.sceneKind;
    handler.Dragged = held;
    stage.Dispatch(0xBA, Bytes({30}) + PackLong(c.ship) + Bytes({3, 4}) + "Gale");
    EXPECT_EQ(handler.Dragged, c.letGo ? nullptr : held);
  }
  handler.Dragged = nullptr;
}

// Boarding another's ship in an element scene or on a dock loads the sea
// map of the port table: a dock is its own sea map, and a map the table does
// not know is loaded again. On the world map off the docks no map is loaded.
TEST_F(OwnShipMessages, BoardingAnothersShipLoadsTheSeaMapOfThePort) {
  guards.Keep(qm_NowTime);
  const struct {
    uint16_t map;
    uint8_t sceneKind;
    bool loads;
    uint16_t loaded;
  } cases[] = {
      {10100, 1, true, 9813}, {9853, 0, true, 9853}, {9856, 1, true, 9856},
      {1000, 1, true, 1000},  {1000, 0, false, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " kind " + std::to_string(c.sceneKind));
    qm_SceneCtrl->LoadScene(c.map);
    qm_SceneCtrl->SceneKind = c.sceneKind;
    qm_SceneCtrl->SceneWait = 0;
    cursor.ChangeCursor(0);
    qm_NowTime += 1000;
    stage.Dispatch(0xBA, Bytes({30}) + PackLong(7) + Bytes({3, 4}) + "Gale");
    EXPECT_EQ(qm_SceneCtrl->MapId, c.loaded);
    EXPECT_EQ(qm_SceneCtrl->SceneWait, c.loads ? 1 : 0);
    EXPECT_EQ(qm_SceneCtrl->SceneLoadTime == qm_NowTime, c.loads);
    EXPECT_EQ(cursor.CurrentCursor, c.loads ? 11 : 0);
    EXPECT_EQ(qm_SceneCtrl->SceneKind, c.loads ? 0 : c.sceneKind);
  }
}

// The own character starts aboard his own ship. Boarding another's ship
// from the world map puts him aboard that one, under its captain's id;
// boarding his own ship on the sea scene keeps him on his own.
TEST_F(OwnShipMessages, BoardingAnothersShipPutsTheOwnCharacterAboardIt) {
  Tqm_Man* own = men.OwnMan;
  const struct {
    uint32_t ship;
    uint8_t sceneKind;
    int32_t shipOfOwn;
  } cases[] = {{7, 1, 7}, {21, 0, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ship);
    qm_SceneCtrl->SceneKind = c.sceneKind;
    stage.Dispatch(0xBA, Bytes({30}) + PackLong(c.ship) + Bytes({3, 4}) + "Gale");
    EXPECT_EQ(own->AboardShip, 1);
    EXPECT_EQ(own->RideOwnerId, c.shipOfOwn);
  }
}

// A negative money or id field ends the message at that field: the money
// stays, no sea battle is asked for, no chase is set, nothing is noted.
TEST_F(OwnShipMessages, NegativeMoneyAndIdsEndTheMessage) {
  stage.Dispatch(0xBA, Bytes({100}) + PackLong(100000013) + PackWord(700) + PackWord(2000) + PackWord(2000) +
                           PackLong(0));
  ASSERT_NE(boats.NpcById(100000013), nullptr);
  const uint32_t minus = 0xFFFFFFF6;  // -10
  const struct {
    const char* name;
    uint8_t code, sub;
    std::string rest;
  } cases[] = {
      {"supply money", 0xBA, 46, PackLong(minus) + Bytes({1})},
      {"sea battle own id", 0xBA, 80, PackLong(minus) + PackLong(7)},
      {"sea battle other ship", 0xBA, 80, PackLong(21) + PackLong(minus)},
      {"chasing NPC ship", 0xBA, 102, PackLong(minus) + PackLong(21)},
      {"chased ship", 0xBA, 102, PackLong(100000013) + PackLong(minus)},
      {"dismissed apprentice", 0xB9, 47, PackLong(minus) + Bytes({3})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    role.FMoney = 500;
    notes.Notices.clear();
    sent.clear();
    EXPECT_THROW(stage.Dispatch(c.code, Bytes({c.sub}) + c.rest), TFieldError);
    EXPECT_EQ(role.FMoney, 500u);
    EXPECT_EQ(LastNote(), "");
    EXPECT_EQ(SentHex(), std::vector<std::string>{});
    EXPECT_EQ(boats.NpcById(100000013)->ChaseId, 0u);
  }
}

// The sea battle's start carries the own id and the other ship's id right
// after its sub-code: the own character's battle moors the ship and asks for
// the fight, on the field the request last named when the foe is a ship of
// kind 7 or 8; another character's start does nothing here.
TEST_F(OwnShipMessages, TheSeaBattleStartMoorsAndAsksForTheFightOfTheOwnCharacterOnly) {
  const struct {
    uint32_t own;
    uint8_t foeKind;
    uint32_t field;  // 0: no fight asked for
  } cases[] = {{21, 5, 990000}, {21, 7, 123}, {21, 8, 123}, {7, 5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " against kind " + std::to_string(c.foeKind));
    boats.AddBoat(40, c.foeKind, "Foe", 5100, 5000, 1000, 1000);
    qm_SceneCtrl->FightRequest.FieldId = 123;
    sent.clear();
    stage.Dispatch(0xBA, Bytes({80}) + PackLong(c.own) + PackLong(40));
    const std::vector<std::string> hex = SentHex();
    boats.RemoveBoat(40);
    if (c.field == 0) {
      EXPECT_TRUE(hex.empty());
      continue;
    }
    ASSERT_EQ(hex.size(), 2u);
    EXPECT_EQ(hex[0], "9C 28 02");
    EXPECT_EQ(qm_SceneCtrl->FightRequest.FieldId, c.field);
    // The fight request names the foe's ship.
    EXPECT_EQ(hex[1].substr(0, 14), "30 28 00 00 00");
  }
}

// The own character on standby on the deck who is given a post leaves the
// deck as the view switch does: both ride buttons go on the hide list. A
// post given to another member leaves the deck view alone.
TEST_F(OwnShipMessages, APostForTheOwnCharacterOnTheDeckLeavesItAsTheViewSwitchDoes) {
  Tqm_MenuHandler handler;
  test_support::ScopedGlobal handlerGuard(qm_MenuHandler, &handler);
  SeaModule::Get().SetUpRides();
  struct RidesDown {
    ~RidesDown() { SeaModule::Get().TakeDownRides(); }
  } ridesDown;
  // Aboard the own ship as its captain, with member 7.
  stage.Dispatch(0xBA, Bytes({30}) + PackLong(21) + Bytes({3, 4}) + "Wave");
  stage.Dispatch(0xBA, Bytes({31}) + PackLong(7));
  const struct {
    uint32_t member;
    bool left;
  } cases[] = {{7, false}, {21, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    // Everyone on standby first, then the post.
    stage.Dispatch(0xBA, Bytes({20, 1}) + PackLong(21) + Bytes({0}) + PackLong(7) + Bytes({0}));
    boats.OnDeck = 1;
    handler.HideList.Entries.clear();
    stage.Dispatch(0xBA, Bytes({20, 1}) + PackLong(c.member) + Bytes({10}));
    EXPECT_EQ(boats.OnDeck, c.left ? 0 : 1);
    EXPECT_EQ(handler.HideList.IndexOf(SeaView().RideViewButton()) >= 0, c.left);
    EXPECT_EQ(handler.HideList.IndexOf(SeaView().GetOffButton()) >= 0, c.left);
  }
}

// With the sailing panel shown the camera follows the ship the own
// character is aboard, unless he is its captain and it lies at rest;
// without the panel it follows him.
TEST_F(OwnShipMessages, WithTheSailingPanelShownTheCameraFollowsTheShip) {
  SeaModule::Get().InstallFrameHooks();
  Tqm_MapCtrl view;
  guards.Set(qm_MapCtrl, &view);
  view.SetMapSize(10000, 10000);
  TDrel_Boat* ship = boats.OwnShip;
  ASSERT_NE(ship, nullptr);
  Tqm_Man* captain = men.OwnMan;
  Tqm_Man* mate = men.Items(men.AddMan(22));
  mate->PlaceAt(1300, 1700, 4);
  const struct {
    Tqm_Man* own;
    bool moving, panelShown, followsShip;
  } cases[] = {
      {captain, false, true, false}, {captain, true, true, true}, {mate, false, true, true}, {mate, false, false, false},
  };
  for (const auto& c : cases) {
    men.OwnMan = c.own;
    ship->VelX = c.moving ? 3 : 0;
    SeaView().BoatPanel()->SetVisible(c.panelShown);
    view.CenterOn(8000, 8000);
    qm_SceneCtrl->SceneKind = 0;
    qm_SceneCtrl->SceneWait = 0;
    qm_SceneCtrl->Tick();
    const int32_t x = c.followsShip ? ship->X : 1300;
    EXPECT_GE(x - view.OriginX, 0) << c.own->Id << " moving " << c.moving << " panel " << c.panelShown;
    EXPECT_LT(x - view.OriginX, 800);
  }
  men.OwnMan = captain;
}

}  // namespace dispatch_ships_test

namespace dispatch_ships_test {

// A crew member's walk on the deck (sub-code 81) takes the child beside him
// along: in the deck view the child walks to a cell next to the point,
// otherwise it stands on the point at once. Without a child flag the
// child stays.
TEST_F(OwnShipMessages, ACrewMembersChildFollowsHimOnTheDeck) {
  SeaView().BoatPanel()->OnStandby = 1;
  Tqm_Man* mate = men.Items(men.AddMan(22));
  mate->HasChild = 1;
  ASSERT_GE(children.CreateChild(22 + TDrel_ChildMan::kIdOffset), 0);
  TDrel_ChildMan* child = children.FindChild(22 + TDrel_ChildMan::kIdOffset);
  stage.Dispatch(0xBA, Bytes({81}) + PackLong(22) + PackWord(400) + PackWord(300));
  EXPECT_EQ(mate->DeckX, 400);
  EXPECT_EQ(child->DeckX, 400);
  EXPECT_EQ(child->DeckY, 300);
  EXPECT_EQ(child->Action, 0);
  boats.OnDeck = 1;
  stage.Dispatch(0xBA, Bytes({81}) + PackLong(22) + PackWord(520) + PackWord(340));
  EXPECT_EQ(child->Action, 1);
  EXPECT_EQ(child->StartX, 400);
  EXPECT_LE(std::abs(child->TargetX - 520), 60);
  EXPECT_LE(std::abs(child->TargetY - 340), 60);
  mate->HasChild = 0;
  boats.OnDeck = 0;
  stage.Dispatch(0xBA, Bytes({81}) + PackLong(22) + PackWord(100) + PackWord(100));
  EXPECT_EQ(child->DeckX, 400);
}

// The own character (21) stands on a coast at (1300, 1700) with the
// command panel's put-out pick; no ship of his exists yet.
class PuttingOutToSea : public ShipMessages {
 protected:
  void SetUp() override {
    ShipMessages::SetUp();
    PlaceOwnCharacter();
    guards.Set(qm_MenuHandler, &handler);
    guards.Set(qm_MapCtrl, &map);
    guards.Set(MibDraw, &ground);
    qm_CommandForm = new Tqm_CommandForm();
    ground.MapWidth = 100;
    ground.MapHeight = 100;
    map.OriginX = 1000;
    map.OriginY = 1400;
  }
  void TearDown() override {
    SeaView().FreeBoatPanel();
    SeaView().FreeBoatManager();
    ShipMessages::TearDown();
  }
  // A click of the sea pick on the water at the map point (x, y).
  void PickSea(int32_t x, int32_t y) {
    ground.SetBlocked(x, y, true);
    handler.MouseX = x - map.OriginX;
    handler.MouseY = y - map.OriginY;
    qm_CommandForm->PickSeaPoint();
  }

  // The server boards the own ship (sub-code 30); it stands at (x, y). The
  // ship and its panel go again for the next case.
  void ExpectBoardedAt(int32_t x, int32_t y) {
    stage.Dispatch(0xBA, Bytes({30}) + PackLong(21) + Bytes({3, 4}) + "Gale");
    const TDrel_BoatManager* boats = SeaView().BoatManager();
    ASSERT_TRUE(boats && boats->OwnShip);
    EXPECT_EQ(boats->OwnShip->X, x);
    EXPECT_EQ(boats->OwnShip->Y, y);
    SeaView().FreeBoatPanel();
    SeaView().FreeBoatManager();
  }

  Tqm_MenuHandler handler;
  Tqm_MapCtrl map;
  TMib_Draw ground;
};

// The server's first boarding of the own ship on the world map, before the
// ship was ever put or sent, puts it where the own character stands; the
// put-out pick only asks for the ship.
TEST_F(PuttingOutToSea, TheFirstBoardingPutsTheOwnShipWhereTheOwnCharacterStands) {
  struct Point {
    int32_t x, y;
  };
  const struct {
    const char* name;
    std::vector<Point> picks;
    Point ship;
  } cases[] = {
      {"no pick", {}, {1300, 1700}},
      {"one pick", {{1500, 1600}}, {1300, 1700}},
      {"two picks", {{1500, 1600}, {1200, 1500}}, {1300, 1700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_Cursor cursor;
    test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
    for (const Point& p : c.picks) PickSea(p.x, p.y);
    ExpectBoardedAt(c.ship.x, c.ship.y);
  }
}

// After the ship has set out and been left, a later boarding of the own
// ship on the world map puts it where the sailing panel last put or sent
// it: where it set out, the point of the last course click on the sea, or
// where it cast anchor. Raising the anchor keeps the point.
TEST_F(PuttingOutToSea, TheOwnShipBoardsAgainWhereItWasLastPutOrSent) {
  guards.Keep(qm_NowTime);
  qm_NowTime = 100000;  // long after the window manager's last resume
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  WireGameInput();
  // The move message puts the own ship at (x, y) at rest.
  const auto moveTo = [this](int32_t x, int32_t y) {
    stage.Dispatch(0xBA, Bytes({27}) + PackLong(21) + PackWord(30000) + PackWord(30000) + PackWord(0) +
                             PackWord(static_cast<uint16_t>(x)) + PackWord(static_cast<uint16_t>(y)) + PackWord(0) + PackWord(0) + Bytes({4}));
  };
  // A left click on the sea at the map point (x, y).
  const auto clickSea = [this](int32_t x, int32_t y) {
    handler.Hover = nullptr;
    handler.MouseDown(platform::mbLeft, 0, x - map.OriginX, y - map.OriginY);
    handler.MouseUp(platform::mbLeft, 0, x - map.OriginX, y - map.OriginY);
  };
  const auto setOut = [this] { stage.Dispatch(0xBA, Bytes({25, 1})); };
  const auto anchor = [this](uint8_t state) { stage.Dispatch(0xBA, Bytes({70, state})); };
  struct Point {
    int32_t x, y;
  };
  const struct {
    const char* name;
    std::vector<std::function<void()>> steps;  // after the pick, the boarding and the move
    Point ship;
  } cases[] = {
      {"set out", {setOut}, {1550, 1650}},
      {"a course click", {setOut, [&] { clickSea(1700, 1850); }}, {1700, 1850}},
      {"cast anchor", {setOut, [&] { clickSea(1700, 1850); }, [&] { moveTo(1620, 1780); }, [&] { anchor(2); }},
       {1620, 1780}},
      {"anchor raised", {setOut, [&] { clickSea(1700, 1850); }, [&] { moveTo(1620, 1780); }, [&] { anchor(1); }},
       {1700, 1850}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_Cursor cursor;
    test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
    PickSea(1500, 1600);
    stage.Dispatch(0xBA, Bytes({30}) + PackLong(21) + Bytes({3, 4}) + "Gale");
    moveTo(1550, 1650);
    for (const auto& step : c.steps) step();
    // The own ship is left; the server boards it again.
    stage.Dispatch(0xBA, Bytes({26}));
    ASSERT_NE(SeaView().BoatPanel(), nullptr);
    ASSERT_EQ(SeaView().BoatManager()->OwnShip, nullptr);
    ExpectBoardedAt(c.ship.x, c.ship.y);
  }
  UnwireGameInput();
}

}  // namespace dispatch_ships_test
