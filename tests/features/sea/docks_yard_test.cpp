// The shipyard: the stock list and its groups, the received sub-codes and
// their range checks, the drag and drop of parts (install, take out,
// discard), the finish, the price of a new ship, and the worker's report of
// a finished part.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_doshipitem.h"
#include "features/sea/sea_world_fixture.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/file_bytes.h"
#include "support/generated_tree.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_playermanager.h"

namespace docks_yard_test {

using test_support::Hex;

std::string Sub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

ShipItemRec Part(uint8_t id, const char* name, uint8_t kind, uint16_t material = 0) {
  ShipItemRec r;
  r.Id = id;
  r.Name = name;
  r.NewDurability = 9;
  r.Kind = kind;
  r.Materials[0] = {material, static_cast<uint8_t>(material ? 2 : 0)};
  return r;
}

class YardTest : public sea_world_fixture::SeaWorldTest {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime);
    SetWorldGlobals();
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_CommandForm, &command);
    dir_ = std::filesystem::temp_directory_path() / ("docks_yard_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    log_.SetFileName((dir_ / "warn").string(), false, "log");
    log_.Open();
    globals.Set(WarningLog, &log_);
    qm_NowTime = 100000;
    AddOwnMan();
    own->Name = "me";
    test_support::AddPlayers(players, {{7, "seven"}});
    SeaView().PlaceBuildShip(std::make_unique<TDrel_BuildShip>(false));
    yard().ShipItems.Items = {Part(10, "hull", 1), Part(11, "keel", 1), Part(20, "gun", 6, 44001), Part(21, "gun2", 6),
                              Part(61, "mast", 1), Part(100, "deck", 2), Part(101, "deck2", 2)};
  }
  void TearDown() override {
    SeaView().FreeBuildShip();
    CloseBuildStock();
    globals.Restore();
    std::filesystem::remove_all(dir_);
  }
  TDrel_BuildShip& yard() { return *SeaView().BuildShip(); }
  void Yard(uint8_t sub, const std::string& rest) { yard().HandleMessage(Sub(sub) + rest); }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> lines;
    std::ifstream in(log_.FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  // The yard of a class-2 ship "ab", yard number 3, the own character
  // captain, with the stock parts given.
  void OpenYard(const std::string& stock) {
    command.PendingValue = 2;
    role.FMoney = 100000;
    Yard(1, B({1}));
    Yard(4, B({3, 2, 2, 'a', 'b'}));
    Yard(6, stock);
  }

  Tqm_NoteForm notes;
  Tqm_OKCancelForm question;
  Tqm_PlayerManager players;
  Tqm_CommandForm command;
  TFileLog log_;
  std::filesystem::path dir_;
};

TEST_F(YardTest, StockListGroupsByTextOrderAndFamily) {
  OpenYard(B({10, 1, 11, 1, 100, 1, 101, 1}));
  // '#' sorts before the digits: "10#1" < "100#1" < "101#1" < "11#1", and
  // a family can take two groups.
  EXPECT_EQ(yard().Entry(1, 1).PartId, 10);
  EXPECT_EQ(yard().Entry(1, 2).PartId, 0);
  EXPECT_EQ(yard().Entry(2, 1).PartId, 100);
  EXPECT_EQ(yard().Entry(2, 2).PartId, 101);
  EXPECT_EQ(yard().Entry(3, 1).PartId, 11);
  EXPECT_EQ(yard().Entry(2, 2).Kind, 2);
  EXPECT_EQ(yard().Entry(2, 2).PicName, "B101");
  EXPECT_TRUE(yard().HasRoom);
}

TEST_F(YardTest, FiftyStockPartsLeaveNoRoomUntilOneIsRemoved) {
  std::string stock;
  for (int i = 0; i < 50; ++i) stock += B({20, i + 1});
  OpenYard(stock);
  EXPECT_FALSE(yard().HasRoom);
  int32_t g = 0, i = 0;
  ASSERT_TRUE(yard().FindStockEntry(20, 7, g, i));
  yard().RemoveStockEntry(g, i);
  EXPECT_TRUE(yard().HasRoom);
}

TEST_F(YardTest, OpeningEnablesTheClassSlots) {
  command.PendingValue = 1;
  Yard(1, B({1}));
  Yard(4, B({3, 1, 1, 'x'}));
  std::vector<int32_t> enabled;
  for (int32_t s = 1; s <= TDrel_BuildShip::kSlots; ++s)
    if (yard().Slot(s).Enabled) enabled.push_back(s);
  EXPECT_EQ(enabled, (std::vector<int32_t>{5, 9, 10, 13, 14, 15, 16, 17}));
  EXPECT_EQ(yard().Slot(13).PartId, TDrel_BuildShip::kCabinPart);
  EXPECT_EQ(scene.SceneKind, 5);
  EXPECT_NE(SeaView().BuildStock(), nullptr);
  EXPECT_EQ(yard().CaptainId, 21);
  EXPECT_EQ(yard().ShipClass, 1);
  EXPECT_EQ(command.PendingValue, 0);
}

// Money below the price ends at 0 instead of wrapping; within it the price
// is taken.
TEST_F(YardTest, PayingForANewShipNeverWraps) {
  struct Case {
    uint8_t shipClass;
    uint32_t money, left;
  } cases[] = {{2, 100000, 20000}, {6, 799999, 0}, {1, 0, 0}, {7, 500, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shipClass));
    role.FMoney = c.money;
    command.PendingValue = c.shipClass;
    Yard(1, B({1}));
    EXPECT_EQ(role.FMoney, c.left);
  }
}

// Values out of their ranges drop the whole message with a warning line.
TEST_F(YardTest, OutOfRangeValuesDropTheMessage) {
  OpenYard(B({20, 5}));
  struct Case {
    const char* name;
    uint8_t sub;
    std::string rest;
  } cases[] = {
      {"worker place 5", 7, PackLong(7) + B({5, 20})},
      {"worker place 0", 8, PackLong(7) + B({0})},
      {"slot 43 installed", 11, B({43, 20, 5})},
      {"slot 43 discarded", 10, PackLong(0) + B({43, 20, 5})},
      {"slot 0 taken out", 40, B({0, 1})},
      {"yard number 200", 2, PackLong(7) + B({20}) + PackLong(5) + B({200, 1})},
      {"offer tag 128", 2, PackLong(7) + B({20}) + PackLong(5) + B({3, 128})},
      {"slot entry 50", 4, B({3, 2, 0, 50, 20, 5})},
      {"second worker place 9", 5, B({1}) + PackLong(7) + B({20, 9}) + PackLong(7) + B({20})},
      {"short worker entry", 5, B({1}) + PackLong(7) + B({20, 2}) + PackLong(7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = Warnings().size();
    Yard(c.sub, c.rest);
    EXPECT_EQ(Warnings().size(), before + 1);
    EXPECT_EQ(yard().Entry(1, 1).PartId, 20);
    EXPECT_EQ(yard().Worker(1).PartId, 0);
    EXPECT_FALSE(question.Asking());
  }
  EXPECT_NE(Warnings().back().find("186/5"), std::string::npos) << Warnings().back();
}

// Install (6 -> 11), take out (20 -> 40), discard (5 -> 10), finish (7 -> 13).
TEST_F(YardTest, DragInstallTakeOutDiscardAndFinish) {
  OpenYard(B({20, 5, 21, 6}));
  sent.clear();
  // Stock position 1 shows group 1 (gun, gun2); drag its current entry to
  // the upper row's second position (slot 14).
  const auto& stock1 = yard().Rects[4];
  const auto& upper2 = yard().Rects[24];
  yard().MouseDown(stock1.Left + 5, stock1.Top + 5);
  EXPECT_EQ(yard().DragSource, 1);
  yard().MouseUp(upper2.Left + 5, upper2.Top + 5);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 06 03 0E 14 05"});
  Yard(11, B({14, 20, 5}));
  EXPECT_EQ(yard().Slot(14).PartId, 20);
  EXPECT_EQ(yard().DragSource, 0);
  EXPECT_EQ(yard().Entry(1, 1).PartId, 21);
  // Take it out again onto the stock row: request 20, answered by 40.
  yard().MouseDown(upper2.Left + 5, upper2.Top + 5);
  EXPECT_EQ(yard().DragSource, 114);
  yard().MouseUp(stock1.Left + 5, stock1.Top + 5);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 14 03 0E"});
  Yard(40, B({14, 1}));
  EXPECT_EQ(yard().Slot(14).PartId, 0);
  EXPECT_EQ(yard().Entry(1, 2).PartId, 20);
  // Discard the stock's current entry: request 5, answered by 10.
  const uint8_t cursor = yard().GroupCursor[0];
  const ShipPartRec current = yard().Entry(1, cursor);
  yard().MouseDown(stock1.Left + 5, stock1.Top + 5);
  yard().MouseUp(720, 560);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 05 03 00 " + Hex(B({current.PartId})) + " " +
                                                Hex(B({current.Durability}))});
  role.FMoney = 1000;
  Yard(10, PackLong(50) + B({0, current.PartId, current.Durability}));
  EXPECT_EQ(role.FMoney, 1050u);
  EXPECT_EQ(LastNote(), "船长已成功丢弃" + current.Name);
  int32_t g = 0, i = 0;
  EXPECT_FALSE(yard().FindStockEntry(current.PartId, current.Durability, g, i));
  // Finish: request 7, answered by 13, which closes the yard.
  SeaView().BuildStock()->EndBuilding();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 07 03"});
  Yard(13, B({1}));
  EXPECT_EQ(SeaView().BuildShip(), nullptr);
  EXPECT_EQ(scene.SceneKind, 1);
  EXPECT_EQ(LastNote(), "恭喜你建造「ab」号，大功告成");
}

TEST_F(YardTest, DropsThatEndTheDragWithoutARequest) {
  OpenYard(B({20, 5, 61, 4}));
  sent.clear();
  const auto& stock1 = yard().Rects[4];
  struct Case {
    const char* name;
    int32_t rect;  // slot rectangle number 1..21
    const char* note;
  } cases[] = {
      {"slot 7 is never enabled", 7, ""},
      {"slot 1 is not enabled for class 2", 1, ""},
      {"the cabin", 13, ""},
      {"a slot of another kind", 2, "装错位置"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    yard().MouseDown(stock1.Left + 5, stock1.Top + 5);
    ASSERT_EQ(yard().DragSource, 1);
    const auto& r = yard().Rects[static_cast<size_t>(10 + c.rect)];
    yard().MouseUp(r.Left + 5, r.Top + 5);
    EXPECT_EQ(yard().DragSource, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(YardTest, NonCaptainsCannotPickOrOrder) {
  OpenYard(B({20, 5}));
  yard().CaptainId = 7;
  yard().MouseDown(yard().Rects[0].Left + 5, yard().Rects[0].Top + 5);
  EXPECT_EQ(LastNote(), "你不是船长，无法使用");
  EXPECT_EQ(SeaView().DoShipItem(), nullptr);
  notes.Notices.clear();
  yard().MouseDown(yard().Rects[4].Left + 5, yard().Rects[4].Top + 5);
  EXPECT_EQ(LastNote(), "你不是船长，无法使用");
  EXPECT_EQ(yard().DragSource, 0);
  // Sub-code 12 closes the yard only for others than the captain.
  Yard(12, "");
  EXPECT_EQ(SeaView().BuildShip(), nullptr);
}

// A press on the bottom panel reaches the yard's pick once, through the
// panel; the panel's presses do not reach the yard a second time.
TEST_F(YardTest, APressOnThePanelPicksOnce) {
  Tqm_MenuHandler handler;
  globals.Set(qm_MenuHandler, &handler);
  WireGameInput();
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  OpenYard(B({20, 5}));
  yard().CaptainId = 7;
  ASSERT_NE(SeaView().BuildStock(), nullptr);
  ASSERT_EQ(scene.SceneKind, 5);
  const int32_t x = yard().Rects[4].Left + 5, y = yard().Rects[4].Top + 5;
  handler.MouseMove(0, x, y);
  ScreenPic.SetSize(800, 600);
  handler.DrawAll();
  ScreenPic.FreePixels();
  ASSERT_EQ(handler.Hover, SeaView().BuildStock());
  handler.MouseDown(platform::mbLeft, 0, x, y);
  handler.MouseUp(platform::mbLeft, 0, x, y);
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(LastNote(), "你不是船长，无法使用");
  CloseBuildStock();
}

TEST_F(YardTest, TheCaptainKeepsTheYardOnSubCode12AndMoneyStaysUnderTheCeiling) {
  OpenYard(B({20, 5}));
  role.FMoney = 5999990;
  Yard(10, PackLong(20) + B({0, 20, 5}));
  EXPECT_EQ(role.FMoney, 5999990u);
  // The refund is unsigned: its highest value never lowers the money.
  role.FMoney = 100;
  Yard(10, PackLong(0xFFFFFFFFu) + B({0, 20, 5}));
  EXPECT_EQ(role.FMoney, 100u);
  Yard(12, "");
  ASSERT_NE(SeaView().BuildShip(), nullptr);
}

TEST_F(YardTest, InstallingIntoAHiddenSlotScrollsItsRow) {
  OpenYard(B({20, 5}));
  struct Case {
    int32_t slot;
    uint8_t upperFirst, lowerFirst;
  } cases[] = {{25, 23, 28}, {15, 15, 28}, {14, 14, 28}, {41, 14, 39}, {30, 14, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    Yard(11, B({c.slot, 21, 1}));
    EXPECT_EQ(yard().UpperFirst, c.upperFirst);
    EXPECT_EQ(yard().LowerFirst, c.lowerFirst);
    EXPECT_EQ(yard().Slot(c.slot).PartId, 21);
  }
}

TEST_F(YardTest, HireOffersAndRefusals) {
  OpenYard("");
  // A hirer who is not a known player: no dialog, captain unchanged.
  Yard(2, PackLong(99) + B({20}) + PackLong(500) + B({3, 9}));
  EXPECT_FALSE(question.Asking());
  EXPECT_EQ(yard().CaptainId, 21);
  Yard(2, PackLong(7) + B({20}) + PackLong(500) + B({4, 9}));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "seven愿意出价 500元聘雇你帮他制造gun，你是否答应？");
  EXPECT_EQ(yard().CaptainId, 7);
  // Accepting without the materials answers 3 and forgets the hirer.
  sent.clear();
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 03 07 00 00 00 04 03 09"});
  EXPECT_NE(LastNote().find("原料不够"), std::string::npos);
  EXPECT_EQ(yard().CaptainId, -1);
  Yard(3, B({2}) + PackLong(7));
  EXPECT_EQ(LastNote(), "seven不答应");
  Yard(3, B({3}) + PackLong(7));
  EXPECT_EQ(LastNote(), "seven条件不足");
}

// A part's life-skill needs are tested against the ordinary life skills, the
// third-tier ones counting for nothing: in the answer to a hire offer and when
// the captain builds the part himself.
TEST_F(YardTest, APartsLifeSkillNeedsReadTheOrdinarySkills) {
  ShipItemRec sail = Part(30, "sail", 6);
  sail.Skills[0] = {2, 5};
  yard().ShipItems.Items.push_back(sail);
  OpenYard("");
  struct Case {
    const char* name;
    uint8_t craftsman, thirdCraftsman;
    const char* answer;
    const char* note;
    std::vector<std::string> buildSelf;
  } cases[] = {
      {"ordinary craftsman", 5, 0, "9C 03 07 00 00 00 04 01 09", "", {"9C 02 15 00 00 00 04 1E 00 00 00 00"}},
      {"only the third-tier craftsman", 4, 9, "9C 03 07 00 00 00 04 03 09", "工匠技能不足", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.FWorkSkills[1].Level = c.craftsman;
    role.FWorkSkills2[1].Level = c.thirdCraftsman;
    notes.Notices.clear();
    Yard(2, PackLong(7) + B({30}) + PackLong(500) + B({4, 9}));
    ASSERT_TRUE(question.Asking());
    sent.clear();
    question.Confirm();
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.answer});
    EXPECT_EQ(LastNote(), c.note);
    yard().CaptainId = 21;  // the own yard again (the offer left its yard number 4)
    notes.Notices.clear();
    yard().OpenPartOrder();
    ASSERT_NE(SeaView().DoShipItem(), nullptr);
    TDrel_DoShipItem& order = *SeaView().DoShipItem();
    for (size_t i = 0; i < order.Parts.size(); ++i)
      if (order.Parts[i].Id == 30) order.Selected = static_cast<int32_t>(i);
    order.BuildSelf();
    EXPECT_EQ(SentHex(), c.buildSelf);
    EXPECT_EQ(LastNote(), c.note);
    CloseDoShipItem();
  }
}

// A worker's full time bar is reported once, and again only every 2 s until
// the server ends the stay.
TEST_F(YardTest, AWorkersFinishedPartIsReportedOnceThenEveryTwoSeconds) {
  SeaView seaView;
  OpenYard("");
  yard().CaptainId = 7;
  Yard(7, PackLong(21) + B({2, 20}));
  ASSERT_NE(seaView.BuildStock(), nullptr);
  ASSERT_NE(seaView.BuildStock()->TimeBars[1], nullptr);
  EXPECT_EQ(yard().Worker(2).WorkerName, "");
  yard().Worker(2).WorkerName = "me";
  sent.clear();
  qm_NowTime += 121000;
  struct Step {
    uint32_t advance;
    size_t reports;
  } steps[] = {{0, 1}, {20, 1}, {1000, 1}, {980, 2}, {20, 2}, {2000, 3}};
  size_t frames = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++frames);
    qm_NowTime += s.advance;
    seaView.BuildStock()->TickTimeBars();
    EXPECT_EQ(sent.size(), s.reports);
  }
  for (const std::string& m : sent) EXPECT_EQ(Hex(m), "9C 04 03 02");
  // The server's 9 ends the stay: the worker leaves the yard.
  Yard(9, PackLong(21) + B({2, 7}));
  EXPECT_EQ(scene.SceneKind, 1);
  EXPECT_EQ(seaView.BuildStock(), nullptr);
}

TEST_F(YardTest, TheCaptainsOwnFinishedPartGoesToTheStock) {
  OpenYard(B({21, 3}));
  Yard(7, PackLong(21) + B({1, 20}));
  EXPECT_EQ(yard().CaptainPlace, 1);
  sent.clear();
  qm_NowTime += 121000;
  SeaView().BuildStock()->TickTimeBars();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 04 03 01"});
  EXPECT_EQ(yard().CaptainPlace, 0);
  EXPECT_EQ(SeaView().BuildStock()->TimeBars[0], nullptr);
  Yard(9, PackLong(21) + B({1, 8}));
  EXPECT_EQ(yard().Entry(1, 2).PartId, 20);
  EXPECT_EQ(yard().Entry(1, 2).Durability, 8);
  EXPECT_EQ(yard().Worker(1).PartId, 0);
  EXPECT_EQ(yard().SelectedPos, 1);
}

// The yard drawn from the sample archive and part table: the stock row shows
// each group's current part (frame 3 of its strip), the fixed slots their
// frames, and the panel's hover shows nothing over an empty place.
TEST_F(YardTest, TheYardDrawsItsStockAndSlotsFromTheArchive) {
  const std::filesystem::path root = dir_ / "data";
  test_support::LinkAllFamilies(root.string());
  const auto read = [&root](const char* name) {
    return test_support::FileData((root / name).string());
  };
  const std::vector<uint8_t> table = read("dat/ShipItem.dat");
  yard().ShipItems.Read(std::string_view(reinterpret_cast<const char*>(table.data()), table.size()));
  EXPECT_EQ(yard().ShipItems.PartKind(20), 6);
  EXPECT_EQ(yard().ShipItems.PartKind(61), 5);
  yard().Archive = Tqm_MrgFile::FromBytes(read("pic/DrelBoat.mrg"));
  command.PendingValue = 0;
  Yard(1, B({1}));
  Yard(4, B({3, 2, 4, 'D', 'e', 'm', 'o'}));
  Yard(5, B({1}) + PackLong(7777) + B({61}));
  Yard(6, B({20, 25, 21, 24, 61, 30}));
  yard().Tick();
  EXPECT_EQ(yard().Entry(2, 1).PartId, 61);
  EXPECT_EQ(yard().GroupPics[0].Width, 156);
  EXPECT_EQ(yard().GroupPics[1].Width, 156);
  EXPECT_EQ(yard().Background.Width, 800);
  Tqm_MemSur screen;
  screen.SetSize(800, 600);
  yard().Draw(screen);
  // The centres of stock positions 1 (a gun: iron) and 2 (a rudder: red),
  // and of fixed slot 2 (enabled for class 2, empty: the sea shows inside
  // its frame).
  const uint16_t iron = 0x6B6D, red = 0xC104;
  EXPECT_EQ(screen.Pixel(107, 559), iron);
  EXPECT_EQ(screen.Pixel(190, 559), red);
  EXPECT_NE(screen.Pixel(190, 559), screen.Pixel(273, 559));
}

// The scroll buttons and arrow keys: a press that finds nothing to scroll
// hides its button, a step shows the button back; nothing moves while a
// part is dragged.
TEST_F(YardTest, ScrollingStopsAtTheEndsAndHidesTheButtonThere) {
  std::string stock;
  for (int family = 1; family <= 12; ++family) stock += B({family * 10, 5});
  stock += B({21, 5, 22, 5});
  OpenYard(stock);
  ASSERT_NE(SeaView().BuildStock(), nullptr);
  TDrel_BuildStock& p = *SeaView().BuildStock();
  struct Press {
    const char* name;
    void (TDrel_BuildShip::*step)();
    int first;
    bool leftShown, rightShown;
  } groups[] = {
      {"left at the first group", &TDrel_BuildShip::KeyLeft, 1, false, true},
      {"right", &TDrel_BuildShip::KeyRight, 2, true, true},
      {"right", &TDrel_BuildShip::KeyRight, 3, true, true},
      {"right", &TDrel_BuildShip::KeyRight, 4, true, true},
      {"right", &TDrel_BuildShip::KeyRight, 5, true, true},
      {"right", &TDrel_BuildShip::KeyRight, 6, true, true},
      {"right at group 6", &TDrel_BuildShip::KeyRight, 6, true, false},
      {"left", &TDrel_BuildShip::KeyLeft, 5, true, true},
  };
  for (const Press& k : groups) {
    SCOPED_TRACE(k.name);
    (yard().*k.step)();
    EXPECT_EQ(yard().FirstGroup, k.first);
    EXPECT_EQ(p.GroupsLeftButton->Visible, k.leftShown);
    EXPECT_EQ(p.GroupsRightButton->Visible, k.rightShown);
  }
  yard().DragSource = 1;
  yard().KeyLeft();
  EXPECT_EQ(yard().FirstGroup, 5);
  yard().DragSource = 0;
  // Group 5 (in text order 10, 100, 110, 120, then the family of 20, 21
  // and 22) at the first position, selected.
  ASSERT_EQ(yard().Entry(5, 3).PartId, 22);
  yard().PickAt(100, 550);
  yard().DragSource = 0;
  ASSERT_EQ(yard().SelectedPos, 1);
  struct Step {
    void (TDrel_BuildShip::*step)();
    int cursor;
    bool upShown, downShown;
  } entries[] = {
      {&TDrel_BuildShip::KeyDown, 2, true, true},       {&TDrel_BuildShip::KeyDown, 3, true, true},
      {&TDrel_BuildShip::KeyDown, 3, true, false},      {&TDrel_BuildShip::KeyUp, 2, true, true},
      {&TDrel_BuildShip::KeyUp, 1, true, true},         {&TDrel_BuildShip::KeyUp, 1, false, true},
  };
  int n = 0;
  for (const Step& e : entries) {
    SCOPED_TRACE(++n);
    (yard().*e.step)();
    EXPECT_EQ(yard().GroupCursor[4], e.cursor);
    EXPECT_EQ(yard().ShownIndex, e.cursor);
    EXPECT_EQ(p.EntryUpButton->Visible, e.upShown);
    EXPECT_EQ(p.EntryDownButton->Visible, e.downShown);
  }
  // A class-2 ship's upper row ends at slot 17: the first step right finds
  // slot 18 shut and hides its button.
  yard().StepUpperRow(1);
  EXPECT_EQ(yard().UpperFirst, 13);
  EXPECT_FALSE(p.UpperOnButton->Visible);
  yard().StepUpperRow(-1);
  EXPECT_FALSE(p.UpperBackButton->Visible);
}

// The order list leaves out part 66 and the parts that cannot be ordered
// (new durability 0), thirteen rows a page.
TEST_F(YardTest, ThePartOrderListsOrderablePartsInPagesOfThirteen) {
  OpenYard("");
  for (const size_t orderable : {size_t{13}, size_t{14}}) {
    SCOPED_TRACE(orderable);
    std::vector<ShipItemRec> table;
    for (size_t i = 0; i < orderable; ++i) table.push_back(Part(static_cast<uint8_t>(70 + i), "part", 6));
    table.insert(table.begin() + 3, Part(66, "sixty-six", 6));
    ShipItemRec unorderable = Part(50, "fifty", 6);
    unorderable.NewDurability = 0;
    table.push_back(unorderable);
    yard().ShipItems.Items = table;
    yard().OpenPartOrder();
    ASSERT_NE(SeaView().DoShipItem(), nullptr);
    TDrel_DoShipItem& order = *SeaView().DoShipItem();
    ASSERT_EQ(order.Parts.size(), orderable);
    for (const ShipItemRec& r : order.Parts) EXPECT_TRUE(r.Id != 66 && r.Id != 50);
    order.PageDown();
    const int32_t secondPage = orderable == 14 ? 13 : 0;
    EXPECT_EQ(order.FirstShown, secondPage);
    order.PageDown();
    EXPECT_EQ(order.FirstShown, secondPage);
    // The second page's one row is the 14th part.
    if (orderable == 14) {
      EXPECT_EQ(order.RowAt(order.Left + 56, order.Top + 81), 13);
    }
    order.PageUp();
    EXPECT_EQ(order.FirstShown, 0);
    CloseDoShipItem();
  }
}

// Building oneself: only while the captain builds nothing himself, and with
// the part's materials; it asks for the part with the own id and no salary.
TEST_F(YardTest, TheCaptainBuildsAPartHimselfWhenFreeAndProvided) {
  OpenYard("");
  yard().OpenPartOrder();
  ASSERT_NE(SeaView().DoShipItem(), nullptr);
  TDrel_DoShipItem& order = *SeaView().DoShipItem();
  const auto index = [&order](uint8_t id) {
    for (size_t i = 0; i < order.Parts.size(); ++i)
      if (order.Parts[i].Id == id) return static_cast<int32_t>(i);
    return -1;
  };
  sent.clear();
  order.Selected = index(21);
  yard().CaptainPlace = 2;
  order.BuildSelf();
  EXPECT_TRUE(sent.empty());
  yard().CaptainPlace = 0;
  order.Selected = index(20);
  order.BuildSelf();
  EXPECT_TRUE(sent.empty());
  EXPECT_NE(LastNote().find("原料不够"), std::string::npos);
  order.Selected = index(21);
  order.BuildSelf();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 02 15 00 00 00 03 15 00 00 00 00"});
  EXPECT_EQ(SeaView().DoShipItem(), nullptr);
  EXPECT_FALSE(yard().OrderOpen);
}

}  // namespace docks_yard_test
