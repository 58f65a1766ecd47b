// The sailing panel: the wind, heading and sail tables, the ship's parts and
// power, the crew's posts and the ship messages that change them, the
// commands, the rudder, the gun and the keys with their requests byte by
// byte; the crew allotment window, the boarding invitation window, the crew
// pop-up and the sea chat channel button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_channelpop.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_workerpop.h"
#include "features/sea/sea_world_fixture.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/input.h"
#include "scene/mib_draw.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace sailing_panel_test {

using test_support::Hex;

// Builds a byte string from plain numbers; values above 127 are cast, so 0xFF can be written as it
// is.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A ship message as the panel takes it: the sub-code byte, then its data. The requests the panel
// sends carry a 9C in front of their own sub-code.
std::string Sub(uint8_t sub, const std::string& rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; }

// Makes one entry of the part table, the description of a part kind. The durability of a fitted
// part is not here but in the ship's own part list.
ShipItemRec Part(uint8_t id, int8_t power, uint8_t capacity, const std::string& name = "") {
  ShipItemRec r;
  r.Id = id;
  r.Power = power;
  r.Capacity = capacity;
  r.Name = name;
  return r;
}

// ---- tables ---------------------------------------------------------------------------

TEST(SailingTables, WindSectorOfAnAngle) {
  // Each pair of angles stands on either side of a sector edge. Sectors count down as the angle
  // grows: 23 is still 0, 24 is 7, and from 339 to 360 it is 0 again. Beyond 360 the answer is 8,
  // no wind, which is why other tests use 0xFFFF for calm.
  const std::vector<std::pair<uint16_t, uint8_t>> cases = {
      {0, 0},   {23, 0},  {24, 7},  {68, 7},  {69, 6},  {113, 6}, {114, 5}, {158, 5}, {159, 4},     {203, 4},
      {204, 3}, {248, 3}, {249, 2}, {293, 2}, {294, 1}, {338, 1}, {339, 0}, {360, 0}, {361, 8}, {0xFFFF, 8}};
  for (const auto& [angle, sector] : cases) EXPECT_EQ(TDrel_CtrlBoat::WindSectorOf(angle), sector) << angle;
}

TEST(SailingTables, TheWindTurnsEightHeadingsRound) {
  // The set of each sector, and every heading outside it staying.
  const std::array<std::vector<int>, 8> reversed = {{{6, 7, 8, 9, 10, 11, 12, 13},
                                                     {4, 5, 6, 7, 8, 9, 10, 11},
                                                     {1, 2, 3, 4, 5, 6, 7, 8},
                                                     {16, 1, 2, 3, 4, 5, 6, 7},
                                                     {13, 14, 15, 16, 1, 2, 3, 4},
                                                     {11, 12, 13, 14, 15, 16, 1, 2},
                                                     {9, 10, 11, 12, 13, 14, 15, 16},
                                                     {7, 8, 9, 10, 11, 12, 13, 14}}};
  for (uint8_t sector = 0; sector <= 8; ++sector) {
    for (uint8_t h = 1; h <= 16; ++h) {
      // Sector 8 has no set of its own, so the test for sector < 8 must come first; it keeps
      // reversed[8] from being read and expects every heading to stay.
      const bool turned = sector < 8 && std::count(reversed[sector].begin(), reversed[sector].end(), h) > 0;
      const uint8_t expected = !turned ? h : h <= 8 ? h + 8 : h - 8;
      EXPECT_EQ(TDrel_CtrlBoat::WindCorrected(sector, h), expected) << int(sector) << " " << int(h);
    }
  }
  // Heading 16 is in the set of sector 3 and goes to 16 - 8 = 8; heading 1 is in the set of sector
  // 2 and goes to 1 + 8 = 9.
  EXPECT_EQ(TDrel_CtrlBoat::WindCorrected(3, 16), 8);
  EXPECT_EQ(TDrel_CtrlBoat::WindCorrected(2, 1), 9);
}

// Heading 1 begins at 90 degrees and the sixteen headings follow in steps of 22 or 23 degrees.
// Angles past 360 wrap, 383 being read as 23 and giving 14, while 360 itself gives 16 and not the
// 13 of angle 0.
TEST(SailingTables, HeadingOfAnAngle) {
  const std::vector<std::pair<uint32_t, uint8_t>> cases = {
      {90, 1},  {112, 1}, {113, 2},  {180, 5},  {314, 10}, {315, 11}, {337, 11}, {338, 12}, {359, 12},
      {0, 13},  {22, 13}, {23, 14},  {44, 14},  {45, 15},  {67, 15},  {68, 16},  {89, 16},  {360, 16},
      {450, 1}, {383, 14}};
  for (const auto& [angle, heading] : cases) EXPECT_EQ(TDrel_CtrlBoat::HeadingOfAngle(angle), heading) << angle;
  // The angle sent for a heading must fall back into that heading's range, or a course would
  // change on its way through the angle.
  for (uint8_t h = 1; h <= 16; ++h) EXPECT_EQ(TDrel_CtrlBoat::HeadingOfAngle(TDrel_CtrlBoat::kHeadingAngles[h]), h);
}

// One quarter of values serves the full circle: the second quarter runs backwards, so 135 gives
// the 0.71 of 45, and the second half repeats the first with the sign turned, so 270 gives -1.
TEST(SailingTables, SailFactorFollowsTheQuarterTable) {
  const std::vector<std::pair<uint32_t, double>> cases = {
      {0, 0.0},    {1, 0.02},    {45, 0.71},  {90, 1.0},    {91, 0.99},   {135, 0.71}, {180, 0.0},
      {181, -0.02}, {270, -1.0}, {271, -0.99}, {315, -0.71}, {359, -0.02}, {360, 0.0}};
  for (const auto& [d, f] : cases) EXPECT_DOUBLE_EQ(TDrel_CtrlBoat::SailFactor(d), f) << d;
}

// An exit of 0 means that the sea map has no land map behind it, as with 9805. Kinds 0 and 9 lie
// outside the ship kinds that have power and give 0.
TEST(SailingTables, HarbourExitsAndBasePower) {
  for (const auto& [sea, land] : std::vector<std::pair<uint16_t, uint16_t>>{
           {9801, 10400}, {9804, 66}, {9812, 10200}, {9813, 10100}, {9823, 10300}, {9805, 0}})
    EXPECT_EQ(TDrel_CtrlBoat::HarbourExit(sea), land) << sea;
  const std::array<int32_t, 10> base = {0, 50, 55, 60, 70, 80, 90, 55, 50, 0};
  for (uint8_t k = 0; k <= 9; ++k) EXPECT_EQ(TDrel_CtrlBoat::BasePower(k), base[k]) << int(k);
}

// ---- the panel ----------------------------------------------------------------------------

class SailingTest : public sea_world_fixture::SeaWorldTest {
 protected:
  void SetUp() override {
    // These three are assigned directly below instead of through Set, so their old values must be
    // kept first for Restore.
    globals.Keep(qm_NowTime, qm_Cursor, MibDraw);
    SetWorldGlobals();
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(qm_CommandForm, &command);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(WarningLog, &warnings);
    qm_NowTime = 100000;
    qm_Cursor = &cursor;
    MibDraw = nullptr;
    AddOwnMan();
    test_support::AddPlayers(players, {Tqm_Player(21, "captain"), Tqm_Player(22, "mate"), Tqm_Player(23, "gunner")});
    // The process id in the name keeps test runs going on at the same time out of each other's log
    // folder.
    dir_ = std::filesystem::temp_directory_path() / ("sailing_panel_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    warnings.SetFileName((dir_ / "warn").string(), false, "log");
    warnings.Open();
    // The sea module owns the manager and the fixture just borrows the pointer, which is good
    // until FreeBoatManager in TearDown.
    boats = &SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  }
  // Windows go before the panel and the panel before the boat manager. The log is closed before
  // its folder is deleted, and the globals return after the windows that used them are gone.
  void TearDown() override {
    CloseAllotWork();
    CloseInvitManGetOnShip();
    SeaView().FreeBoatPanel();
    SeaView().FreeBoatManager();
    warnings.Close();
    globals.Restore();
    std::filesystem::remove_all(dir_);
  }
  // The own ship (captained by `captain`) and the panel, with a part table
  // and the parts: masts 10 and 11, gun decks 20 and 21, repair room 50,
  // food store 30, sailors' quarters 80, shell room 90.
  TDrel_CtrlBoat& Panel(uint32_t captain = 21, uint8_t kind = 3,
                        const std::string& parts = B({4, 10, 100, 5, 11, 90, 10, 20, 80, 11, 21, 70, 20, 50, 60,
                                                      30, 30, 50, 31, 80, 40, 32, 90, 30})) {
    // A ship goes by its captain's id. The own character is 21, so Panel() makes the player
    // captain and Panel(22) makes him a crew member on another's ship.
    boats->OwnShipId = captain;
    role.FShipId = captain;
    boats->AddBoat(captain, kind, "ship", 5000, 5000, 1000, 1000);
    SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
    // Must be filled before ApplyShipItems, which looks the fitted parts up here. Part 21 weakens
    // the ship by 5, and 60 is known but not fitted by default.
    SeaView().BoatPanel()->Parts.Items = {
        Part(10, 20, 0, "mast"),  Part(11, 30, 0, "mast2"), Part(20, 0, 0, "gun20"),
        Part(21, -5, 0, "gun21"), Part(50, 2, 0),           Part(30, 0, 100),
        Part(80, 1, 40),          Part(90, 0, 60),          Part(60, 7, 0)};
    SeaView().BoatPanel()->ShipKind = kind;
    // The list is read in threes of slot, part id and durability: 4, 10, 100 puts mast 10 into
    // slot 4 with durability 100.
    SeaView().BoatPanel()->ApplyShipItems(parts);
    return *SeaView().BoatPanel();
  }
  void Message(const std::string& payload) { SeaView().BoatPanel()->ApplyShipMessage(payload); }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  std::string Warnings() {
    // The log is read back through a second stream, so what is still buffered must be written out
    // first.
    std::fflush(warnings.LogFile);
    std::ifstream in(warnings.FilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The crew: the captain 21 and members 22, 23, then the posts.
  void Crew(const std::string& posts) {
    // The members go in before their posts. Sub-code 20 starts with 1 for success, followed by
    // entries of a four-byte id and a post byte.
    Message(Sub(31, PackLong(22) + PackLong(23)));
    Message(Sub(20, B({1}) + posts));
  }
  void Key(uint16_t k) { SeaView().BoatPanel()->KeyDown(k, 0); }

  // Held by the test's module.
  TDrel_BoatManager* boats = nullptr;
  Tqm_NoteForm notes;
  Tqm_OKCancelForm question;
  Tqm_CommandForm command;
  Tqm_PlayerManager players;
  Tqm_Cursor cursor;
  TFileLog warnings{false};
  std::filesystem::path dir_;
};

TEST_F(SailingTest, ThePartsGiveCapacitiesPowerAndDurability) {
  TDrel_CtrlBoat& p = Panel();
  // Masts, gun decks and the repair room are listed in slot order; the food store, the quarters
  // and the shell room give capacities and are left out.
  EXPECT_EQ(p.PartIds, (std::vector<std::string>{"10", "11", "20", "21", "50"}));
  EXPECT_EQ(p.GunParts, (std::vector<uint8_t>{20, 21}));
  EXPECT_EQ(p.SailCount, 2);
  EXPECT_EQ(p.GunCount, 2);
  EXPECT_EQ(p.RepairRoomCount, 1);
  EXPECT_EQ(p.FoodCapacity, 100);
  EXPECT_EQ(p.SailorCapacity, 40);
  EXPECT_EQ(p.ShellRoomCapacity, 60);
  // Masts in slots 4, 5 hold masts 1, 2; the gun decks, the repair room and
  // the stores add their power effects.
  EXPECT_EQ(p.MastPower[1], 20);
  EXPECT_EQ(p.MastPower[2], 30);
  // The mast powers are not in this sum, which comes to -2. They wait in MastPower and count only
  // when the sails draw.
  EXPECT_EQ(p.PowerModifier, 0 - 5 + 2 + 0 + 1 + 0);
  EXPECT_EQ(p.MaxDurability, 100 + 90 + 80 + 70 + 60 + 50 + 40 + 30);
  EXPECT_EQ(boats->OwnShip->MaxDurability, p.MaxDurability);
  EXPECT_EQ(p.Crew[1].Id, 21u);
  EXPECT_EQ(p.Crew[1].Name, "captain");
  // A strengthening part (family 6) in slot 1 adds to mast 1.
  TDrel_CtrlBoat& q = *SeaView().BoatPanel();
  // Seven bytes hold two whole entries and one byte over. The new list replaces the old: mast 1
  // has its 20 from part 10 plus 7 from part 60, which makes 27, and the leftover byte is logged
  // and ignored.
  q.ApplyShipItems(B({4, 10, 10, 1, 60, 10, 2}));
  EXPECT_EQ(q.MastPower[1], 27);
  EXPECT_NE(Warnings().find("a cut part entry of 1 bytes"), std::string::npos);
}

TEST_F(SailingTest, PowerOfSailsWindRowingAndSailors) {
  TDrel_CtrlBoat& p = Panel(21, 3);
  // Each mast needs someone at its post before its sail has power, so the two members take posts 1
  // and 2.
  Crew(PackLong(22) + B({1}) + PackLong(23) + B({2}));
  EXPECT_EQ(p.SailCount, 2);
  EXPECT_EQ(p.Sails[1].Power, 20);
  EXPECT_EQ(p.Sails[2].Power, 30);
  struct Case {
    const char* what;
    uint8_t furled, rowing;
    uint16_t sailors, wind;
    int32_t power;
  } cases[] = {
      // base 60, modifier -2; sails at 180 degrees.
      {"furled", 1, 0, 100, 90, 60 - 2},
      {"no wind", 0, 0, 100, 0xFFFF, 60 - 2},
      {"wind across", 0, 0, 100, 90, 20 + 30 + 60 - 2},
      {"wind from behind", 0, 0, 100, 180, 60 - 2},
      {"rowing", 1, 1, 100, 90, 10 + 60 - 2},
      {"no sailors: half base", 0, 1, 0, 90, 30 + 50 - 2},
  };
  // Every case sets the four inputs itself, so none depends on the one before. With wind across,
  // both sails pull fully: 20 + 30 + 60 - 2 = 108. Without sailors the base is halved and rowing
  // adds nothing: 30 + 50 - 2 = 78.
  for (const Case& c : cases) {
    p.SailsFurled = c.furled;
    p.Rowing = c.rowing;
    p.Supplies[2] = c.sailors;
    p.WindAngle = c.wind;
    p.UpdatePower();
    EXPECT_EQ(p.Power, c.power) << c.what;
  }
  // No mast part: base power plus the modifier, never below zero.
  TDrel_CtrlBoat& bare = *SeaView().BoatPanel();
  // This is the same panel as p, refitted as a ship of kind 1 with a single gun deck. The crew is
  // emptied and SetupSails run after the new parts, so no sail of the earlier ship is left in the
  // sum.
  bare.Crew = {};
  bare.ApplyShipItems(B({7, 21, 10}));
  bare.ShipKind = 1;
  bare.SetupSails();
  bare.Supplies[2] = 0;
  bare.SailsFurled = 0;
  bare.UpdatePower();
  EXPECT_EQ(bare.SailCount, 0);
  // Kind 1 has base 50, halved to 25 for want of sailors, less the 5 of gun deck 21.
  EXPECT_EQ(bare.Power, 25 - 5);
  bare.PowerModifier = -100;
  bare.UpdatePower();
  EXPECT_EQ(bare.Power, 0);
}

TEST_F(SailingTest, PostsFromTheCrewMessages) {
  TDrel_CtrlBoat& p = Panel();
  // Set before the crew takes its posts, because a manned mast takes its sail frame from the wind
  // sector.
  p.WindAngle = 0xFFFF;
  p.SetWindSector();
  // The captain takes gun deck 1, the mate mast 2, the gunner gun deck 2.
  Crew(PackLong(21) + B({10}) + PackLong(22) + B({2}) + PackLong(23) + B({11}) + PackLong(99) + B({1}));
  // The captain's crew entry keeps post 0 although he serves a gun. His place shows in AtGun,
  // OwnGunPost and Guns, where post 10 is gun 1 and post 11 is gun 2.
  EXPECT_EQ(p.Crew[1].Post, 0);
  EXPECT_EQ(p.AtGun, 1);
  EXPECT_EQ(p.OwnGunPost, 10);
  EXPECT_EQ(p.AtMast, 0);
  EXPECT_EQ(p.Masts[2].Id, 22u);
  EXPECT_EQ(p.Masts[2].Post, 5);  // no wind: sail frame 5
  EXPECT_EQ(p.Guns[1].Id, 21u);
  EXPECT_EQ(p.Guns[2].Name, "gunner");
  EXPECT_EQ(p.Standby[1].Id, 21u);
  EXPECT_EQ(p.GunClass, 3);
  EXPECT_TRUE(p.AimButton->Visible);
  // A failed allotment keeps the posts.
  Message(Sub(20, B({0})));
  EXPECT_EQ(LastNote(), "分配工作失败");
  // The 0 byte means failure: a notice is shown, and the mate is still at the second mast from the
  // message before.
  EXPECT_EQ(p.Masts[2].Id, 22u);
  // A member leaves: his posts and his crew entry go, a name on a list too.
  Message(Sub(19, PackLong(22)));
  EXPECT_EQ(LastNote(), "mate已经离开船");
  EXPECT_EQ(p.Masts[2].Id, 0u);
  // Index 0 means that the id is not aboard; real crew places start at 1 with the captain.
  EXPECT_EQ(p.CrewIndexOf(22), 0);
  // Sub-code 18 boards a member only while the ship lies in harbour.
  Message(Sub(18, PackLong(22)));
  EXPECT_EQ(LastNote(), "mate已经登上船");
  EXPECT_EQ(p.CrewIndexOf(22), 2);
  // With the ship under way a boarding message is dropped without a notice, so the list is emptied
  // first to make the silence visible.
  boats->ControlActive = 1;
  notes.Notices.clear();
  Message(Sub(18, PackLong(24)));
  EXPECT_EQ(p.CrewIndexOf(24), 0);
  EXPECT_TRUE(notes.Notices.empty());
  // The post list of sub-code 32 names members by id.
  Message(Sub(32, B({20}) + PackLong(23) + B({1}) + PackLong(77)));
  // Here the post byte comes before the id, the other way round from sub-code 20. The second entry
  // names 77, who is not in the crew.
  EXPECT_EQ(p.Crew[static_cast<size_t>(p.CrewIndexOf(23))].Post, 20);
}

TEST_F(SailingTest, SuppliesWindAndSwitches) {
  TDrel_CtrlBoat& p = Panel();
  // Money comes first, then pairs of a supply kind and a word. Kinds 1 and 2 are food and sailors;
  // kind 5 is a shell store, and its seven shells make shell kind 3 the current one.
  Message(Sub(41, PackLong(5000) + B({1}) + PackWord(300) + B({2}) + PackWord(90) + B({5}) + PackWord(7)));
  EXPECT_EQ(role.FMoney, 5000);
  EXPECT_EQ(p.ShownFood, 300);
  EXPECT_EQ(p.ShownSailors, 90);
  EXPECT_EQ(p.ShellTotal, 7);
  EXPECT_EQ(p.CurrentShell, 3);
  EXPECT_EQ(p.HasAmmunition, 1);
  // The last shell of kind 3 fired: kind 5 is next; then none is left.
  Message(Sub(76, PackWord(0) + PackWord(0) + PackWord(1) + PackWord(0) + PackWord(2) + PackWord(0)));
  p.UseAmmunition(3);
  // Sub-code 76 gave six counts in order of shell kind, one of kind 3 and two of kind 5. Using up
  // kind 3 moves on to 5, and two more shots leave nothing to fire.
  EXPECT_EQ(p.CurrentShell, 5);
  p.UseAmmunition(5);
  p.UseAmmunition(5);
  EXPECT_EQ(p.HasAmmunition, 0);
  Message(Sub(61, PackWord(250)));
  EXPECT_EQ(p.WindSector, 2);
  // The message's 1 means that the sails are set, so it clears SailsFurled; the flag and the field
  // run opposite ways.
  Message(Sub(71, B({1})));
  EXPECT_EQ(p.SailsFurled, 0);
  Message(Sub(72, B({1})));
  EXPECT_EQ(p.Rowing, 1);
  Message(Sub(70, B({1})));
  EXPECT_EQ(p.Buttons[2]->Hint, "停泊");
  Message(Sub(74, PackWord(10) + PackWord(20) + B({3}) + PackWord(55)));
  EXPECT_EQ(p.FourthValue, 3);
  EXPECT_EQ(p.Durability, 55);
  // Carries the repairer's id and the new durability, which is written to the own ship in the boat
  // manager.
  Message(Sub(43, PackLong(22) + PackWord(66)));
  EXPECT_EQ(LastNote(), "mate辛苦修复船只，耐久度为 66");
  EXPECT_EQ(boats->OwnShip->Durability, 66);
}

TEST_F(SailingTest, CommandsOfACrewMemberWhoIsNotTheCaptain) {
  // Ship and captain are 22 while the player is 21, so the commands are refused for lack of rank.
  Panel(22);
  for (int32_t n : {1, 2, 3, 4, 5, 6, 8}) {
    notes.Notices.clear();
    SeaView().BoatPanel()->CommandPress(n);
    EXPECT_EQ(LastNote(), "你不是船长，无法使用") << n;
  }
  for (uint16_t k = platform::VK_F1; k <= platform::VK_F1 + 5; ++k) {
    notes.Notices.clear();
    Key(k);
    EXPECT_EQ(LastNote(), "你不是船长，无法使用") << k;
  }
  // Repairing is open to the crew, so command 7 is left out of the loop above and refuses for the
  // post held and not for the rank.
  SeaView().BoatPanel()->CommandPress(7);
  EXPECT_EQ(LastNote(), "你担任的工作不是修复师");
  EXPECT_TRUE(sent.empty());
}

TEST_F(SailingTest, TheCaptainsSwitches) {
  TDrel_CtrlBoat& p = Panel();
  // A target of 0, 0 means that no course has been chosen, and command 2 asks for one. A single
  // coordinate other than 0 is enough to let it through.
  boats->OwnShip->TargetX = boats->OwnShip->TargetY = 0;
  p.CommandPress(2);
  EXPECT_EQ(LastNote(), "请先点画面，启动行驶方向");
  boats->OwnShip->TargetX = 100;
  p.CommandPress(2);
  p.CommandPress(2);
  p.CommandPress(3);
  EXPECT_EQ(p.Buttons[3]->Hint, "收帆");
  p.CommandPress(3);
  EXPECT_EQ(p.Buttons[3]->Hint, "扬帆");
  p.CommandPress(6);
  EXPECT_EQ(p.Buttons[6]->Hint, "无水手划");
  p.CommandPress(6);
  // Each switch flips between two values on repeated presses: command 2 sends 02 and then 01,
  // commands 3 and 6 send 01 and then 02. The refused press before them left no request.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9C 28 02", "9C 28 01", "9C 29 01", "9C 29 02", "9C 2A 01", "9C 2A 02"}));
  p.CommandPress(5);
  EXPECT_EQ(LastNote(), "没有船员可以分配工作");
  p.CommandPress(7);
  EXPECT_EQ(LastNote(), "船内没有修复室或修复室已满");
  // The ghost ship notice depends on ShipKind alone, so the kind is changed in place without a new
  // panel.
  p.ShipKind = 7;
  p.CommandPress(1);
  EXPECT_EQ(LastNote(), "幽灵船不能肉搏");
  scene.MapId = 9857;
  p.CommandPress(8);
  EXPECT_EQ(LastNote(), "特殊场景不能使用此指令");
}

TEST_F(SailingTest, RepairAsksAndSendsTheRoom) {
  Panel();
  // Post 22 is the third repair room, as the rooms start at post 20; the 3 comes back as the
  // question's value and as the last byte of the request.
  Crew(PackLong(21) + B({22}));
  SeaView().BoatPanel()->CommandPress(7);
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "你现在要修复船只吗？");
  EXPECT_EQ(question.AnswerValue(), 3);
  // Nothing is sent until the question is answered. In the request 15 00 00 00 is the player's id
  // 21.
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 17 15 00 00 00 03"});
}

TEST_F(SailingTest, SteeringSendsTheAppliedAngle) {
  TDrel_CtrlBoat& p = Panel();
  Crew(PackLong(21) + B({1}));
  boats->ControlActive = 1;
  // Steering is refused while the sails are furled and the heading stays at 5, so the sails are
  // set before the next turns.
  p.TurnLeft();
  EXPECT_EQ(LastNote(), "现在是收帆状态");
  EXPECT_EQ(p.Heading, 5);
  p.SailsFurled = 0;
  p.WindAngle = 0xFFFF;
  p.SetWindSector();
  p.TurnRight();
  p.TurnRight();
  EXPECT_EQ(p.Heading, 7);
  EXPECT_EQ(p.CoursePending, 1);
  // Turns change just the heading shown and mark the course as pending. Cancelling goes back to
  // the last applied heading, 5.
  p.CancelCourse();
  EXPECT_EQ(p.Heading, 5);
  // A and D turn while the panel is active; Enter confirms.
  Tqm_MenuHandler handler;
  // Declared after the handler and so destroyed before it, which puts the old global back while
  // the handler still exists.
  test_support::ScopedGlobal handlerGuard(qm_MenuHandler, &handler);
  p.Activate();
  Key('A');
  Key('A');
  Key('A');
  Key('A');
  Key('A');
  // Five turns to the left go from 5 through 4, 3, 2 and 1 and wrap round to 16.
  EXPECT_EQ(p.Heading, 16);
  Key(platform::VK_RETURN);
  EXPECT_EQ(p.AppliedHeading, 16);
  EXPECT_EQ(p.CoursePending, 0);
  // Under wind sector 3 heading 16 is turned round to 8.
  p.WindAngle = 220;
  p.SetWindSector();
  // One turn right and one left end on heading 16 again, so Enter has a course to confirm and the
  // wind alone decides the new result.
  Key('D');
  Key('A');
  Key(platform::VK_RETURN);
  EXPECT_EQ(p.AppliedHeading, 8);
  // After the id and the mast comes the angle, low byte first: 44 00 is 68 degrees for heading 16,
  // and F8 00 is 248 for heading 8. The angle sent is the corrected one.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9C 11 15 00 00 00 01 44 00", "9C 11 15 00 00 00 01 F8 00"}));
}

TEST_F(SailingTest, AimingWaitsForTheLoadedGunAndFixesTheElevation) {
  TDrel_CtrlBoat& p = Panel();
  Crew(PackLong(21) + B({11}));
  boats->ControlActive = 1;
  Message(Sub(76, PackWord(5) + std::string(10, '\0')));
  // Shells alone are not enough: no loading has begun, so the cursor stays at 0 instead of turning
  // into the aiming cursor 46.
  p.AimCannon();
  EXPECT_EQ(cursor.CurrentCursor, 0);
  Message(Sub(50, B({2, 2})));
  ASSERT_NE(p.ReloadBar, nullptr);
  EXPECT_EQ(p.GunBusy, 1);
  p.AimCannon();
  EXPECT_EQ(cursor.CurrentCursor, 0);  // still loading
  // Aiming takes the reload bar down, so each round starts a new loading and marks it finished by
  // hand. Numbers outside 15 to 85 and an empty field become 45, and the field shows the replaced
  // value.
  for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
           {"90", "45"}, {"0", "45"}, {"7", "45"}, {"", "45"}, {"15", "15"}, {"85", "85"}}) {
    cursor.ChangeCursor(0);
    Message(Sub(50, B({2, 2})));
    p.ReloadBar->Finished = 1;
    p.ElevationEdit->SetText(typed);
    p.AimCannon();
    EXPECT_EQ(p.ElevationEdit->Text, shown) << typed;
    EXPECT_EQ(p.Elevation, std::stoi(shown));
    EXPECT_EQ(cursor.CurrentCursor, 46);
    EXPECT_EQ(p.ReloadBar, nullptr);
  }
  // 70 17 and EC 13 are the target 6000, 5100 low byte first, and 55 is the elevation 85 left by
  // the last round. The shot also clears GunBusy.
  p.AimedShot(6000, 5100);
  EXPECT_EQ(p.GunBusy, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 1F 15 00 00 00 02 70 17 EC 13 55 02"});
  scene.MapId = 9801;
  // The place aimed at decides here: the ship itself still lies at 5000, 5000, yet the shot is
  // refused.
  p.AimedShot(10400, 1800);
  EXPECT_EQ(LastNote(), "安全区域不能炮击");
  EXPECT_TRUE(sent.empty());
}

TEST_F(SailingTest, TheElevationKeysStopAtTheirBounds) {
  TDrel_CtrlBoat& p = Panel();
  // W and S move the elevation by one and stop at 85 and 15. An empty field stays empty, since it
  // holds no number to step from.
  for (const auto& [start, key, result] : std::vector<std::tuple<std::string, uint16_t, std::string>>{
           {"84", 'W', "85"}, {"85", 'W', "85"}, {"16", 'S', "15"}, {"15", 'S', "15"}, {"", 'W', ""}, {"", 'S', ""}}) {
    p.ElevationEdit->SetText(start);
    Key(key);
    EXPECT_EQ(p.ElevationEdit->Text, result) << start << char(key);
  }
}

TEST_F(SailingTest, AClickOnTheElevationFieldChecksTheSupplyRowBeingTyped) {
  TDrel_CtrlBoat& p = Panel();
  OpenSeaSupply(2, B({1}) + PackWord(300) + PackWord(250));
  ASSERT_NE(SeaView().SeaSupply(), nullptr);
  Tqm_Editor& food = *SeaView().SeaSupply()->Editors[1];
  // The food row must be the one being typed in before its text goes over the limit; the check
  // runs when the click leaves it for another field.
  food.MouseDown({}, 5, 5);
  food.SetText("400");
  p.ElevationEdit->MouseDown({}, 5, 5);
  EXPECT_EQ(food.Text, "300") << "the food row is cut back to its room";
  // Closed here because the fixture's TearDown does not close the supply window.
  CloseSeaSupply();
}

TEST_F(SailingTest, ABroadsideAndTheShellChoice) {
  TDrel_CtrlBoat& p = Panel();
  Crew(PackLong(21) + B({10}));
  boats->ControlActive = 1;
  Key('C');
  EXPECT_EQ(LastNote(), "弹药用尽了");
  Message(Sub(76, PackWord(3) + PackWord(0) + PackWord(4) + PackWord(0) + PackWord(0) + PackWord(9)));
  // Kinds 1, 3 and 6 have shells. The choice skips the empty kinds, going to 3 and then 6, and
  // stays on 6 because nothing lies beyond it.
  p.NextAmmunition();
  EXPECT_EQ(p.CurrentShell, 3);
  p.NextAmmunition();
  EXPECT_EQ(p.CurrentShell, 6);
  EXPECT_EQ(p.ShellIconRect.Left, 143);
  p.NextAmmunition();
  EXPECT_EQ(p.CurrentShell, 6);
  Key('C');
  // Gun 1 comes from post 10, followed by the chosen shell kind 6.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 1E 15 00 00 00 01 06"});
  // A broadside has no target point, so it is the ship's own position that counts as the safe
  // area, unlike an aimed shot.
  boats->OwnShip->X = 10400;
  boats->OwnShip->Y = 1800;
  scene.MapId = 9801;
  Key('C');
  EXPECT_EQ(LastNote(), "船只在安全区域不能发炮");
  EXPECT_TRUE(sent.empty());
}

// Ships of kinds 7 and 8 have no battle field of their own: their fight is
// asked for on the field the request last named.
TEST_F(SailingTest, KindSevenAndEightShipsFightOnTheFieldTheRequestLastNamed) {
  TDrel_CtrlBoat& p = Panel(21, 3);
  struct Case {
    uint8_t other;
    uint32_t field;
  } cases[] = {{5, 990000}, {2, 990100}, {7, 123}, {8, 123}};
  scene.FightRequest.FieldId = 123;
  for (const Case& c : cases) {
    boats->AddBoat(40, c.other, "other", 5100, 5000, 100, 100);
    boats->BoatById(40)->Kind = c.other;
    // Put back in every round, because the fights against kinds 5 and 2 write a field of their own
    // over it.
    scene.FightRequest.FieldId = 123;
    p.StartSeaBattle(21, 40);
    const std::vector<std::string> hex = SentHex();
    ASSERT_FALSE(hex.empty());
    // Command 28 02 goes out ahead of the fight request, so two requests are expected in this
    // order.
    EXPECT_EQ(hex.front(), "9C 28 02");
    EXPECT_EQ(hex.size(), 2u) << int(c.other);
    EXPECT_EQ(scene.FightRequest.FieldId, c.field) << int(c.other);
    // Removed so that the next round can add a ship of another kind under the same id 40.
    boats->RemoveBoat(40);
  }
}

TEST_F(SailingTest, DepartureSendsTheDefaultPostsAndAskOnAKindOneShip) {
  TDrel_CtrlBoat& p = Panel(21, 1);
  scene.SceneKind = 0;
  // A ship of kind 1 goes straight to the departure question; larger kinds open the invitation
  // window first.
  Message(Sub(33, B({1}) + PackWord(100)));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.AnswerValue(), 927);
  EXPECT_EQ(question.Prompt, "确定要出海吗？");
  question.Confirm();
  // The captain, id 21, takes the first mast, gun deck and repair room at once: posts 01, 0A (10)
  // and 14 (20). The posts go out before 12 01, the departure; a cancelled question sends 12 02
  // alone.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9C 0F 15 00 00 00 01 15 00 00 00 0A 15 00 00 00 14", "9C 12 01"}));
  EXPECT_EQ(p.Supplies[1], 100);
  Message(Sub(33));
  question.CancelPressed();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 12 02"});
  // A ship request of the harbour's service went out before.
  ASSERT_TRUE(SeaModule::Get().MarkShipRequestSent());
  // The mark gives true just once until it is lifted, which the departure message below does.
  ASSERT_FALSE(SeaModule::Get().MarkShipRequestSent());
  // The ship sets out: the captain's default posts, the panel shown, and a
  // ship request may go out again.
  Message(Sub(25, B({1})));
  EXPECT_EQ(SentHex().size(), 1u);
  EXPECT_EQ(boats->ControlActive, 1);
  EXPECT_TRUE(p.Visible);
  EXPECT_TRUE(SeaModule::Get().MarkShipRequestSent());
  // Without mast, gun deck and repair room parts nothing goes out.
  p.ApplyShipItems(B({7, 30, 10}));
  // The new list fits a food store alone and PartIds is emptied too, leaving no post that the
  // captain could take.
  p.PartIds.clear();
  p.SendDefaultPosts();
  EXPECT_TRUE(sent.empty());
}

TEST_F(SailingTest, TheVoyageEndsOffAHarbourWithoutALandMap) {
  // The returned reference is not kept, since the message below frees the panel.
  Panel(22);
  // 9805 has a harbour exit of 0, so there is no land map to go to and the map number must survive
  // the end of the voyage.
  scene.MapId = 9805;
  scene.SavedSceneKind = 1;
  Message(Sub(25, B({2})));
  EXPECT_EQ(SeaView().BoatPanel(), nullptr);
  EXPECT_EQ(scene.MapId, 9805);
  EXPECT_EQ(boats->OwnShipId, 0u);
  EXPECT_NE(Warnings().find("no harbour, the map stays"), std::string::npos);
}

// ---- the crew allotment window ------------------------------------------------------------

class AllotTest : public SailingTest {
 protected:
  // Two masts, eight gun decks and one repair room, with two members beside the captain. Kind 1 is
  // the allotment before a departure, which ends in the question; kind 2 just sends the posts.
  void Open(uint8_t kind) {
    Panel(21, 5,
          B({4, 10, 100, 5, 11, 90, 10, 20, 80, 11, 21, 70, 12, 22, 10, 13, 23, 10, 14, 24, 10, 15, 25, 10, 16, 26,
             10, 17, 27, 10, 20, 50, 60}));
    Message(Sub(31, PackLong(22) + PackLong(23)));
    OpenAllotWork(kind);
    ASSERT_NE(SeaView().AllotWork(), nullptr);
  }
};

TEST_F(AllotTest, PostsOfTheShipAndWhatIsLeftToPick) {
  Open(2);
  TDrel_AllotWork& w = *SeaView().AllotWork();
  // Seven of the eight gun decks are offered.
  EXPECT_EQ(w.AllPosts, (std::vector<std::string>{"第一桅杆", "第二桅杆", "第一炮舱", "第二炮舱", "第三炮舱", "第四炮舱",
                                                  "第五炮舱", "第六炮舱", "第七炮舱", "第一修复室", "待命"}));
  // Row 1 is the captain and rows 2 and 3 the members; row 4 has nobody and so no button.
  EXPECT_NE(w.RowButtons[2], nullptr);
  EXPECT_EQ(w.RowButtons[4], nullptr);
  w.RowPress(2);
  // The number is a place in the free posts and not a post code. A picked post leaves that list,
  // so later places move up by one.
  w.PostPicked(1);
  EXPECT_EQ(w.RowPosts[2], "第二桅杆");
  w.RowPress(3);
  w.PostPicked(8);  // "第一修复室" (the second mast is gone)
  EXPECT_EQ(w.RowPosts[3], "第一修复室");
  EXPECT_EQ(std::count(w.FreePosts.begin(), w.FreePosts.end(), "第二桅杆"), 0);
  // A row that changes its choice gives the old post back.
  w.RowPress(2);
  // Standby is the last free entry and is not used up by a pick, so size - 1 finds it whatever
  // else is taken.
  w.PostPicked(w.FreePosts.size() - 1);
  EXPECT_EQ(w.RowPosts[2], "待命");
  EXPECT_EQ(std::count(w.FreePosts.begin(), w.FreePosts.end(), "第二桅杆"), 1);
  w.RowPress(3);
  w.PostPicked(w.FreePosts.size() - 1);
  EXPECT_EQ(w.FreePosts.back(), "待命");
  w.RowPress(2);
  w.PostPicked(1);
  w.Confirm();
  // Row 2's mast, the captain's first free mast, gun deck and repair room.
  EXPECT_EQ(SentHex(), std::vector<std::string>{
                           "9C 0F 16 00 00 00 02 15 00 00 00 01 15 00 00 00 0A 15 00 00 00 14"});
  EXPECT_EQ(SeaView().AllotWork(), nullptr);
}

TEST_F(AllotTest, ResetThenOkSendsOnlyTheCaptainsPosts) {
  SeaView seaView;
  Open(1);
  seaView.AllotWork()->RowPress(2);
  seaView.AllotWork()->PostPicked(0);
  // Wipes the pick of row 2, so the request below has no entry for id 22 and the first mast goes
  // back to the captain.
  seaView.AllotWork()->Reset();
  seaView.AllotWork()->Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 0F 15 00 00 00 01 15 00 00 00 0A 15 00 00 00 14"});
  // Before a departure the window asks whether to set out.
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "确定要出海吗？");
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 12 01"});
  EXPECT_EQ(seaView.AllotWork(), nullptr);
}

TEST_F(AllotTest, AShipWithoutPostsOffersStandbyAndSendsNoEntry) {
  Panel(21, 2, B({7, 30, 10}));
  Message(Sub(31, PackLong(22)));
  OpenAllotWork(2);
  // A food store gives no post. Standby is left, and as it sends no entry the request is the bare
  // 9C 0F.
  EXPECT_EQ(SeaView().AllotWork()->AllPosts, std::vector<std::string>{"待命"});
  SeaView().AllotWork()->Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 0F"});
}

// Masts count from code 1, gun decks from 10 and repair rooms from 20. Code 0 does not go both
// ways: the standby name gives 0, but 0 gives an empty name.
TEST(AllotPostNames, NamesAndCodesGoBothWays) {
  for (const auto& [code, name] : std::vector<std::pair<uint8_t, std::string>>{
           {1, "第一桅杆"}, {3, "第三桅杆"}, {10, "第一炮舱"}, {16, "第七炮舱"}, {20, "第一修复室"}, {26, "第七修复室"}}) {
    EXPECT_EQ(TDrel_AllotWork::PostName(code), name);
    EXPECT_EQ(TDrel_AllotWork::PostCode(name), code);
  }
  EXPECT_EQ(TDrel_AllotWork::PostCode("待命"), 0);
  EXPECT_EQ(TDrel_AllotWork::PostName(0), "");
}

// ---- the boarding invitation window ---------------------------------------------------------

TEST_F(SailingTest, BoardingRulesInTheirOrder) {
  Tqm_Man guest;
  guest.Id = 22;
  struct Case {
    const char* what;
    void (*set)(Tqm_Man&);
    uint8_t ownFigure;
    std::string refusal;
  } cases[] = {
      {"group", [](Tqm_Man& m) { m.Group = 3; m.MercenaryId = 5; }, 1, "此人在组队状态不能上船"},
      {"pet", [](Tqm_Man& m) { m.PetKind = 4; }, 1, "宠物不能带上船"},
      {"mercenary", [](Tqm_Man& m) { m.MercenaryId = 5; }, 1, "佣兵不能带上船"},
      {"escort", [](Tqm_Man& m) { m.SetBodyguard(47040); }, 1, "运镖不能上船"},
      {"merchant captain", [](Tqm_Man&) {}, 12, "只能邀请商人"},
      {"merchant guest", [](Tqm_Man& m) { m.SetFigure(140); }, 1, "不能邀请商人"},
      {"two merchants", [](Tqm_Man& m) { m.SetFigure(11); }, 18, ""},
      {"nothing", [](Tqm_Man&) {}, 1, ""},
  };
  for (const Case& c : cases) {
    Tqm_Man m;
    m.SetFigure(1);
    // Runs after the plain figure 1 is set, so a case can put its own figure over it.
    c.set(m);
    own->SetFigure(c.ownFigure);
    EXPECT_EQ(TDrel_InvitManGetOnShip::BoardingRefusal(m, own), c.refusal) << c.what;
  }
}

TEST_F(SailingTest, InvitationsGuestsAndSettingOut) {
  SeaView seaView;
  TDrel_CtrlBoat& p = Panel(21, 3);
  scene.SceneKind = 0;
  Message(Sub(33, B({1}) + PackWord(10)));
  ASSERT_NE(seaView.InvitManGetOnShip(), nullptr);
  TDrel_InvitManGetOnShip& w = *seaView.InvitManGetOnShip();
  EXPECT_EQ(w.MaxGuests, 3);
  // A click on the own character or on nothing sends nothing and shows the
  // window again; another player is invited.
  w.SetVisible(false);
  w.InvitePicked(own);
  w.InvitePicked(nullptr);
  EXPECT_TRUE(w.Visible);
  // A player has to stand in the scene to be picked, so the mate is added to the men here; 16 in
  // the request is his id 22.
  Tqm_Man* mate = men.Items(men.AddMan(22));
  mate->SetFigure(1);
  own->SetFigure(1);
  w.InvitePicked(mate);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 0D 16 00 00 00"});
  // The answer and the boarding put the name on the list.
  Message(Sub(16, PackLong(22) + B({1})));
  EXPECT_EQ(LastNote(), "mate愿意跟你一起遨游大海");
  Message(Sub(16, PackLong(23) + B({2})));
  EXPECT_EQ(LastNote(), "gunner不愿意上你的船");
  EXPECT_EQ(w.Names, std::vector<std::string>{"mate"});
  Message(Sub(18, PackLong(22)));
  // Accepting and boarding each add the name, so it stands twice, and leaving takes one of them
  // away.
  EXPECT_EQ(w.Names, (std::vector<std::string>{"mate", "mate"}));
  Message(Sub(19, PackLong(22)));
  EXPECT_EQ(w.Names, std::vector<std::string>{"mate"});
  w.DismissAll();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 1D 16 00 00 00"});
  EXPECT_TRUE(w.Names.empty());
  // Guests aboard: set-out goes on to the crew allotment (kind 1).
  Message(Sub(18, PackLong(22)));
  w.SetOutClick();
  // Setting out frees this window, so w must not be used from here on.
  EXPECT_EQ(seaView.InvitManGetOnShip(), nullptr);
  ASSERT_NE(seaView.AllotWork(), nullptr);
  EXPECT_EQ(seaView.AllotWork()->Kind, 1);
  EXPECT_FALSE(question.Asking());
  (void)p;
}

TEST_F(SailingTest, SettingOutWithoutGuestsAsksTheDepartureQuestion) {
  Panel(21, 4);
  OpenInvitManGetOnShip();
  SeaView().InvitManGetOnShip()->SetOutClick();
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.AnswerValue(), 927);
  question.Confirm();
  // The default posts are sent before the departure, so just the last request is compared.
  EXPECT_EQ(SentHex().back(), "9C 12 01");
}

// ---- the crew pop-up and the channel button ----------------------------------------------------

TEST(WorkerPop, GameTimeText) {
  // Month and day count from 0 and are shown one higher, padded to two places. The hour picks one
  // of twelve names, 0 the first and 11 the last, and the quarter is shown as given.
  EXPECT_EQ(TDrel_WorkerPop::GameTimeText(2, 4, 0, 3), " 3月  5日 子时 3刻");
  EXPECT_EQ(TDrel_WorkerPop::GameTimeText(11, 19, 11, 0), "12月 20日 亥时 0刻");
}

TEST_F(SailingTest, ACrewRowMakesItsHolderTheTalkTarget) {
  TDrel_CtrlBoat& p = Panel();
  Crew(PackLong(22) + B({3}));
  TDrel_WorkerPop& pop = *p.CrewPop;
  pop.Mode = 1;
  // In mode 1 a row stands for a mast, so row 3 leads to the member at post 3. In mode 5 the rows
  // are the crew itself, and row 1 is the captain.
  EXPECT_EQ(pop.HolderOf(3), 22u);
  const TRect row = pop.RowRect(3);
  EXPECT_EQ(row.Top, 80);
  pop.Mode = 3;
  EXPECT_EQ(pop.RowRect(5).Left, 230);
  EXPECT_EQ(pop.RowRect(4).Top, 75);
  pop.Mode = 5;
  EXPECT_EQ(pop.HolderOf(1), 21u);
  p.SetTalkTarget(22);
  EXPECT_EQ(notes.Notices.empty(), true);  // a talk line, not a notice
  // Choosing a person to talk to also moves the channel button to choice 1. A name that nobody in
  // the game has ends in a notice.
  EXPECT_EQ(p.ChannelButton->Value, 1);
  p.SetTalkTargetByName("nobody");
  EXPECT_EQ(LastNote(), "nobody 不在游戏中");
}

TEST_F(SailingTest, TheChannelButtonStepsRoundSevenOrEight) {
  TDrel_CtrlBoat& p = Panel();
  for (const auto& [flag, clicks] : std::vector<std::pair<uint8_t, int>>{{0, 7}, {1, 8}}) {
    // Lives for one round of the loop, so the flag is put back before the next. The extra channel
    // adds an eighth step before the button returns to 0.
    test_support::ScopedGlobal extension(ExtraChannelEnabled, flag);
    p.ChannelButton->SetChoice(0);
    for (int i = 0; i < clicks; ++i) {
      EXPECT_EQ(p.ChannelButton->Value, i);
      p.ChannelButton->MouseDown(0, 0, 0);
    }
    EXPECT_EQ(p.ChannelButton->Value, 0);
  }
}

}  // namespace sailing_panel_test
