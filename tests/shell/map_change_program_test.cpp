// The real program, headless, against the loopback game server: the server
// moves the own character from map to map (0x08, then 0x31) and the client
// arranges its screen for each map (the war panel and the control panel,
// the second message log, the channel pop-up, the attribute sheets), keeps
// or drops what belongs to the old map (the tournament participants, the
// ships, the selected character) and sends the stall's close request only
// on entering the stall street; the map objects stay behind and an expecting
// mother's glow goes along. The game clock (0x33), another move of the
// own character (0x71) and a placement on the sea headquarters (0x07) go
// the same way.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/items/qm_infoform.h"
#include "features/items/qm_infoform2.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boat.h"
#include "features/sea/drel_boatmanager.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_men.h"
#include "program_loopback_fixture.h"
#include "support/views/competitions_view.h"
#include "support/views/items_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "world/npc_hooks.h"
#include "world/qm_car.h"
#include "world/qm_horse.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_parkedhorse.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace shelltest {
namespace map_change_program_test {

using Texts = std::vector<std::string>;

class MapChangeProgramTest : public ProgramLoopbackTest {
 protected:
  bool Enter() {
    if (!EnterQuietGame()) return false;
    return RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; });
  }
  // The server moves the own character there; true once the scene change
  // has finished on that map.
  bool MoveTo(uint16_t map, uint16_t x = 400, uint16_t y = 400) {
    server.MoveOwnTo(map, x, y, 4);
    return RunUntil([map] { return qm_SceneCtrl->MapId == map && !qm_SceneCtrl->SceneWait; }, 200);
  }
  static bool Shown(const Tqm_GrBasic* form) { return form && form->Visible; }
};

// The battle-mode maps show the war panel in place of the control panel and
// the second log; the tournament's waiting rooms (17011..17090) also hide
// the attribute sheets, and their participants stay until a map that is no
// battle-mode map.
TEST_F(MapChangeProgramTest, TheScreenFollowsTheBattleModeMaps) {
  ASSERT_TRUE(Enter());
  Tqm_InfoForm* sheet = ItemsView().AttributeSheet();
  ASSERT_NE(sheet, nullptr);
  // The tournament's team list (code 252, sub-code 3) names player 7.
  server.SendShort(0xFC, std::string("\x03\x01\x07\x00\x00\x00\x03", 7));
  const Warkind19Slots& participants = CompetitionsView().Warkind19SlotTable();
  ASSERT_TRUE(RunUntil([&] { return participants.SlotOf(7) != 0; }, 50));
  const struct {
    uint16_t map;
    bool battleMode;
    bool sheetHidden;
    bool participantsKept;
  } cases[] = {
      {17050, true, true, true},  {17060, true, true, true},   {17001, true, false, true},  {100, false, false, false},
      {17011, true, true, false}, {17340, true, false, false}, {8000, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    qm_MenuHandler->ShowForm(sheet, true);
    ASSERT_TRUE(MoveTo(c.map));
    Step(2);
    EXPECT_EQ(Shown(CompetitionsView().Warkind19Form()), c.battleMode);
    if (!c.battleMode) {
      EXPECT_EQ(CompetitionsView().Warkind19Form(), nullptr);
    }
    EXPECT_EQ(Shown(qm_ControlForm), !c.battleMode);
    EXPECT_EQ(Shown(qm_NoteForm2), !c.battleMode);
    EXPECT_EQ(qm_ChannelPop->Left, c.battleMode ? 510 : 160);
    EXPECT_EQ(sheet->Visible, !c.sheetHidden);
    EXPECT_EQ(participants.SlotOf(7) != 0, c.participantsKept);
  }
  // With the control panel's log mode 1 the second log stays hidden off the
  // battle-mode maps too.
  ASSERT_TRUE(MoveTo(17001));
  qm_ControlForm->LogMode = 1;
  ASSERT_TRUE(MoveTo(100));
  EXPECT_TRUE(Shown(qm_ControlForm));
  EXPECT_FALSE(Shown(qm_NoteForm2));
}

// Per map: the stall's close request (0xA0 0x19) only on the stall street,
// the special figure on map 3345, the blinking NPC's stamp on map 2496; the
// selected character is forgotten on every map.
TEST_F(MapChangeProgramTest, WhatEachMapStartsWith) {
  ASSERT_TRUE(Enter());
  const struct {
    uint16_t map;
    bool stallClosed;
    bool transformed;
    bool stamped;
  } cases[] = {
      {100, false, false, false}, {66, true, false, false},    {3345, false, true, false},
      {2496, false, false, true}, {8000, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    ManManager->ActiveIndex = 3;
    const size_t mark = server.Received.size();
    ASSERT_TRUE(MoveTo(c.map));
    for (int i = 0; i < 3; ++i) {
      clock->Advance(200);
      Step();
    }
    EXPECT_EQ(ReceivedOf(0xA0, mark), c.stallClosed ? Texts{"A0 19"} : Texts{});
    EXPECT_EQ(ManManager->ActiveIndex, -1);
    ASSERT_NE(OwnMan(), nullptr);
    EXPECT_EQ(OwnMan()->TransformFlag, c.transformed ? 1 : 0);
    EXPECT_EQ(OwnMan()->TransformFigure, c.transformed ? 10102 : 0);
    EXPECT_EQ(NpcSwitches.EventStamp != 0, c.stamped);
  }
}

// The ship table stays (emptied of other ships) on the sea and goes off it;
// on the sea headquarters a placement (0x07) puts the ship of that id there.
TEST_F(MapChangeProgramTest, TheShipsStayOnlyOnTheSea) {
  ASSERT_TRUE(Enter());
  const auto ownId = static_cast<uint32_t>(qm_Role1->FCharacterId);
  TDrel_BoatManager& boats = EnsureBoatManager();
  boats.AddBoat(ownId, 1, "own", 1000, 1000, 100, 100);
  boats.AddBoat(ownId + 1, 1, "other", 1200, 1000, 100, 100);
  qm_Role1->FShipId = ownId;
  ASSERT_TRUE(MoveTo(9850));
  ASSERT_EQ(SeaView().BoatManager(), &boats);
  EXPECT_NE(boats.BoatById(ownId), nullptr);
  EXPECT_EQ(boats.BoatById(ownId + 1), nullptr);

  ASSERT_TRUE(MoveTo(9857));
  server.SendShort(0x07, loopback::ManPlaced(ownId, 640, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return boats.BoatById(ownId)->X == 640; }, 50));
  const TDrel_Boat* ship = boats.BoatById(ownId);
  EXPECT_EQ(ship->Y, 480);
  EXPECT_EQ(ship->TargetX, 640);
  EXPECT_EQ(ship->TargetY, 480);

  ASSERT_TRUE(MoveTo(100));
  EXPECT_EQ(SeaView().BoatManager(), nullptr);
}

// A snowball still flying and the snow of one that landed go with the map
// they were thrown on; the next throw starts an empty holder.
TEST_F(MapChangeProgramTest, TheSnowballsStayOnTheirMap) {
  ASSERT_TRUE(Enter());
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  const auto throwFrom = [&](uint16_t shot) {
    server.SendShort(0xB8, std::string(1, '\xA0') + PackLong(static_cast<uint32_t>(own->Id)) + PackWord(shot) +
                               PackWord(static_cast<uint16_t>(own->X + 200)) + PackWord(static_cast<uint16_t>(own->Y)));
  };
  throwFrom(3);
  server.SendShort(0xB8, std::string(1, '\xA1') + PackWord(9) + PackWord(static_cast<uint16_t>(30000 + own->X)) +
                             PackWord(static_cast<uint16_t>(30000 + own->Y)) + PackLong(0));
  ASSERT_TRUE(RunUntil(
      [] {
        const TDrel_AmmuManager* a = SeaView().AmmuManager();
        return a && a->ShotCount == 1 && a->FireCount == 1;
      },
      50));
  ASSERT_TRUE(MoveTo(qm_SceneCtrl->MapId == 8000 ? 100 : 8000));
  EXPECT_EQ(SeaView().AmmuManager(), nullptr);
  own = OwnMan();
  ASSERT_NE(own, nullptr);
  throwFrom(4);
  ASSERT_TRUE(RunUntil([] { return SeaView().AmmuManager() != nullptr; }, 50));
  EXPECT_EQ(SeaView().AmmuManager()->ShotCount, 1);
  EXPECT_EQ(SeaView().AmmuManager()->FireCount, 0);
}

// Riding into the horse stable, the character table keeps the horse and the
// own character arrives on the new map riding it, as it was; a change of
// map elsewhere keeps no horse (the server gives it back).
TEST_F(MapChangeProgramTest, RidingIntoTheStableTheHorseComesAlong) {
  ASSERT_TRUE(Enter());
  const auto ride = [] {
    OwnMan()->Mount(2);
    OwnMan()->StartRiding();
  };
  ride();
  ASSERT_TRUE(MoveTo(101));
  EXPECT_EQ(OwnMan()->Horse, nullptr);
  ride();
  OwnMan()->Horse->Health = 33;
  OwnMan()->Horse->KeptValue = 4321;
  qm_Role1->FMountKind = 3;
  const std::string name = OwnMan()->Horse->Name;
  ASSERT_TRUE(MoveTo(8119));
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own->Horse, nullptr);
  EXPECT_EQ(own->Horse->Kind, 2u);
  EXPECT_EQ(own->Horse->Name, name.substr(0, 10));
  EXPECT_EQ(own->Horse->Health, 33u);
  EXPECT_EQ(own->Horse->KeptValue, 4321u);
  EXPECT_EQ(own->Riding, 1);
  EXPECT_EQ(own->Horse->State, Tqm_Horse::kRidden);
  EXPECT_EQ(qm_Role1->FMountKind, 3);
  // Kept once: the next change elsewhere brings no horse.
  EXPECT_EQ(ManManager->KeptHorse.Parked, 0);
}

// Over a change of map the own character keeps its speed, its aura, its
// timed effect, its bodyguard, its mercenary (named as the role names it
// now) and its walking pet (named and valued as the role's current pet;
// the server took it out once, at the first map), and wears the role's
// equipment again (the school weapon in the weapon slot).
TEST_F(MapChangeProgramTest, TheOwnCharacterKeepsItsStateOverAMapChange) {
  ASSERT_TRUE(Enter());
  constexpr uint16_t kGuard = 47040;
  Tqm_Man* before = OwnMan();
  ASSERT_EQ(before->Worn[5].ItemId, 24064);
  before->Speed = 412;
  before->AuraLevel = 3;
  before->AuraStart = qm_NowTime;
  before->AuraDuration = 1000000;
  before->SetEffect(900001, 5, -7, 45000);
  const uint32_t effectStart = before->EffectStart;
  before->SetBodyguard(kGuard);
  qm_Role1->FMercenaryIndex = 2;
  qm_Role1->FMercenaries[1].Id = 7007;
  qm_Role1->FMercenaries[1].Name = "铁臂";
  before->SetMercenary(7007, "旧名");
  ASSERT_NE(before->Pet, nullptr);
  ASSERT_EQ(before->PetKind, loopback::LoopbackServer::kDemoPetKind);
  qm_Role1->SetPetSatiety(55);
  clock->Advance(500);
  ASSERT_TRUE(MoveTo(101, 420, 380));
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetX(), 420);
  EXPECT_EQ(own->Speed, 412);
  EXPECT_EQ(own->AuraLevel, 3u);
  EXPECT_EQ(own->AuraDuration, 1000000u);
  EXPECT_EQ(own->EffectPicture, 900001);
  EXPECT_EQ(own->EffectX, 5);
  EXPECT_EQ(own->EffectY, -7);
  EXPECT_EQ(own->EffectStart, effectStart);
  EXPECT_EQ(own->EffectDuration, 45000u);
  EXPECT_EQ(own->Bodyguard, kGuard);
  ASSERT_NE(own->Followers[Tqm_Man::kBodyguardCar], nullptr);
  EXPECT_EQ(own->Followers[Tqm_Man::kBodyguardCar]->Kind, kGuard);
  EXPECT_EQ(own->MercenaryId, 7007u);
  EXPECT_EQ(own->MercenaryName, "铁臂");
  ASSERT_NE(own->Pet, nullptr);
  EXPECT_EQ(own->PetKind, loopback::LoopbackServer::kDemoPetKind);
  EXPECT_EQ(own->Pet->Name, "旺财");
  EXPECT_EQ(own->Pet->Satiety, 55);
  // The role's worn items, in their slots (those the figure shows).
  for (int slot = 1; slot <= Tqm_Man::kWornSlots; ++slot) {
    SCOPED_TRACE(slot);
    const uint16_t equipped = qm_Role1->Equip[static_cast<size_t>(slot - 1)].ItemId;
    EXPECT_EQ(own->Worn[static_cast<size_t>(slot - 1)].ItemId, Tqm_Man::IsVisibleSlot(slot) ? equipped : 0);
  }
  EXPECT_EQ(own->Worn[5].ItemId, 24064);
  EXPECT_EQ(own->Worn[5].Word, loopback::kDemoWhipPoison);
  EXPECT_EQ(own->Worn[0].ItemId, 0);
  // What the role shows on its character comes back too.
  EXPECT_EQ(own->Figure, qm_Role1->FFigure);
  EXPECT_EQ(own->GoodEvil, qm_Role1->FGoodEvil);
}

// The end of the scene change takes off what the new map forbids and starts
// the walking distance of the encounters anew.
TEST_F(MapChangeProgramTest, TheEndOfTheChangeAppliesTheMapsRules) {
  ASSERT_TRUE(Enter());
  const uint16_t banned = 11023;
  qm_Role1->Equip[0] = RoleEquipRec{banned, 0, 0, 0};
  qm_Role1->FEventFlag = 0;
  qm_Role1->FWalkDistance = 790;
  ASSERT_TRUE(MoveTo(64));
  EXPECT_EQ(qm_Role1->Equip[0].ItemId, 0);
  EXPECT_EQ(qm_Role1->FWalkDistance, 750.0f);
  qm_Role1->FEventFlag = 1;
  qm_Role1->FWalkDistance = 40;
  ASSERT_TRUE(MoveTo(100));
  EXPECT_EQ(qm_Role1->FWalkDistance, 0.0f);
}

// The clock of 0x33 is set even when the server value that follows is
// refused; the hunters that keep to certain hours follow the new time.
TEST_F(MapChangeProgramTest, TheClockIsSetBeforeTheValueIsChecked) {
  ASSERT_TRUE(Enter());
  ASSERT_NE(HunterManager, nullptr);
  const int32_t slot = HunterManager->AddHunter(901, 1, 1);
  ASSERT_GE(slot, 0);
  Tqm_Hunter* hunter = HunterManager->Items(slot);
  // Shown in double-hour 0 only.
  hunter->ShowFrom[3] = 0;
  hunter->ShowUntil[3] = 0;
  hunter->Visible = 1;
  server.SendShort(0x33, PackLong(44 + 96) + PackLong(0xFFFFFFFFu));
  ASSERT_TRUE(RunUntil([] { return GameQuarterClock == 44 + 96; }, 50));
  EXPECT_EQ(hunter->Visible, 0);
  server.SendShort(0x33, PackLong(96) + PackLong(12));
  ASSERT_TRUE(RunUntil([] { return GameQuarterClock == 96; }, 50));
  EXPECT_EQ(hunter->Visible, 1);
}

// 0x71 for the own character loads the new map at once.
TEST_F(MapChangeProgramTest, AMoveOfTheOwnCharacterLoadsTheMap) {
  ASSERT_TRUE(Enter());
  ManManager->ActiveIndex = 2;
  server.SendShort(0x71, loopback::ManChangesMap(static_cast<uint32_t>(qm_Role1->FCharacterId),
                                                 loopback::LoopbackServer::kCountryMap, 400, 1464, 6));
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == loopback::LoopbackServer::kCountryMap; }, 50));
  EXPECT_EQ(ManManager->ActiveIndex, -1);
  EXPECT_EQ(OwnMan()->MapNo, loopback::LoopbackServer::kCountryMap);
  EXPECT_EQ(OwnMan()->X, 400);
}

// The expecting mother's glow (0xBF 95 with a start) shows again on the own
// character made on the new map; the map objects (camp fires, zones,
// stalls) stay with the old map.
TEST_F(MapChangeProgramTest, TheGlowGoesAlongAndTheMapObjectsStay) {
  ASSERT_TRUE(Enter());
  const auto glows = [] { return OwnMan() && (OwnMan()->HeadEffectFlags & Tqm_Man::kGlowMarkBit) != 0; };
  const auto pregnancy = [](double start) {
    std::string p(1, static_cast<char>(95));
    for (const double v : {0.0, start}) {
      uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>(bits >> (8 * i)));
    }
    return p;
  };
  const struct {
    double start;
    uint16_t map;
  } cases[] = {{46000.5, 100}, {0.0, 1000}, {46000.5, 101}};  // (the town brings its grocer's stall)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    server.SendShort(0xBF, pregnancy(c.start));
    ASSERT_TRUE(RunUntil([&] { return qm_Role1->PregnantSince == c.start; }, 50));
    const Tqm_Man& own = *OwnMan();
    server.SendSkillMapObjects(own.Id, own.X, own.Y);
    ASSERT_TRUE(RunUntil([] { return SkillsView().ItemNpcManager() != nullptr; }, 50));
    ASSERT_TRUE(MoveTo(c.map));
    EXPECT_EQ(glows(), c.start != 0);
    EXPECT_EQ(SkillsView().ItemNpcManager(), nullptr);
  }
}

// A traveller that follows the own character (0x86 gives it) is drawn at
// three quarters on the map view and in a player home (maps 21xxx), at its
// full size in a house of the streets; the own character's cart ride hides
// mercenaries and hired figures, not a traveller. Its height is read off
// the screen: the frame with it against the same frame once the server has
// taken it away again (0x86 with kind 0).
TEST_F(MapChangeProgramTest, ATravellerIsDrawnFullInAHouseAndAtThreeQuartersOnTheMapAndInAHome) {
  ASSERT_TRUE(Enter());
  constexpr uint16_t kTraveller = 51019;  // "少妇", figure 10517
  const auto height = [this](bool ridesCart) -> int32_t {
    const auto id = static_cast<uint32_t>(OwnMan()->Id);
    const auto follower = [] { return OwnMan()->Followers[Tqm_Man::kBodyguardCar]; };
    server.SendShort(0x86, loopback::Bodyguard(id, kTraveller));
    if (!RunUntil([&] { return follower() && follower()->Kind == kTraveller; }, 50)) return -1;
    for (int i = 0; i < 20; ++i) {  // to its place behind the own character
      clock->Advance(200);
      Step();
    }
    qm_Role1->FCarriageId = ridesCart ? 501 : 0;
    program->Input().InjectMouseMove(790, 590);
    Step(2);
    const int32_t fx = follower()->X - qm_MapCtrl->OriginX, fy = follower()->Y - qm_MapCtrl->OriginY;
    const auto screen = [] {
      std::vector<uint16_t> pixels;
      for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) pixels.push_back(DXDraw->Surface.Pixel(x, y));
      return pixels;
    };
    const std::vector<uint16_t> with = screen();
    server.SendShort(0x86, loopback::Bodyguard(id, 0));
    const bool gone = RunUntil([&] { return follower() == nullptr; }, 50);
    const std::vector<uint16_t> without = screen();
    qm_Role1->FCarriageId = 0;
    if (!gone) return -1;
    for (int32_t y = std::max(0, fy - 200); y <= std::min(599, fy + 10); ++y)
      for (int32_t x = std::max(0, fx - 60); x < std::min(800, fx + 60); ++x)
        if (with[static_cast<size_t>(y * 800 + x)] != without[static_cast<size_t>(y * 800 + x)]) return fy - y;
    return 0;
  };
  ASSERT_TRUE(MoveTo(loopback::LoopbackServer::kHouseMap));
  const int32_t full = height(false);
  ASSERT_GT(full, 40) << "the traveller stands in the house";
  EXPECT_EQ(height(true), full) << "a cart ride leaves the traveller";
  // The three-quarter form, one and the same in the home and on the map.
  ASSERT_TRUE(MoveTo(21003));
  const int32_t home = height(false);
  EXPECT_LT(home, full - 10) << "a player home";
  ASSERT_TRUE(MoveTo(loopback::LoopbackServer::kTownMap));
  EXPECT_EQ(height(false), home) << "the map view";
}

}  // namespace map_change_program_test
}  // namespace shelltest
