// The received battle messages: payload tables (short payloads, the guard
// of each message, ids that name no fighter) and the rules that the
// messages' cases share (the change flags of a frame, names of event
// objects, computer fighters entering, timers, mark lists, life).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/qm_filelog.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_connectunit.h"
#include "battle/qo_fight_tick.h"
#include "battle_fixture.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_records.h"
#include "gamedata/npc_table.h"
#include "graphics/widgets/widget_fixture.h"
#include "graphics/zor_cooperatelight.h"
#include "platform/paths.h"
#include "protocol/qm_comm.h"
#include "scene/mib_objarray.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"
#include "support/views/skills_view.h"
#include "ui/qm_controlform.h"
#include "world/light_body.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/social_hooks.h"

namespace battlemsgs_test {

std::string Word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Long(int64_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
  return s;
}
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

constexpr int32_t kOwn = 5000, kMate = 6000;
constexpr int32_t kWolfKind = 40001;
constexpr int32_t kWolf = 100000000 + 1 * 100000 + kWolfKind;  // side-2 slot 1
constexpr int kWolfRecord = 7;                                 // its NPC table position

// A 20-byte roster record.
std::string Entry(int32_t id, uint8_t camp, uint8_t row, uint8_t col, int32_t life, uint16_t object = 0) {
  return Long(id) + Bytes({camp, row, col, 2}) + Long(life) + Word(object) + Bytes({0, 0}) + Long(0);
}

// The logs' lines of one test, in files of their own.
struct LogCapture {
  LogCapture() {
    const std::string base =
        (std::filesystem::temp_directory_path() / ("battlemsgs_" + std::to_string(::getpid()))).string();
    errors.SetFileName(base + "_errors", false, "log");
    warnings.SetFileName(base + "_warnings", false, "log");
    errors.Open();
    warnings.Open();
  }
  ~LogCapture() {
    errors.Close();
    warnings.Close();
    std::remove(errors.FilePath().c_str());
    std::remove(warnings.FilePath().c_str());
  }
  static std::string Read(TFileLog& log) {
    std::fflush(log.LogFile);
    return test_support::FileText(log.FilePath());
  }
  // Empties both logs.
  void Clear() {
    for (TFileLog* log : {&errors, &warnings}) {
      log->Close();
      std::remove(log->FilePath().c_str());
      log->Open();
    }
  }
  std::string Errors() { return Read(errors); }
  std::string Warnings() { return Read(warnings); }
  TFileLog errors, warnings;
};

// A battle in progress on a 21 x 21 field: the own fighter and a mate on
// camp 1, a wolf (side-2 slot 1) on camp 2.
// A program folder of the test's own whose settings list the own character
// as a developer of the battle log; the old folder comes back when it goes.
class DeveloperLogFolder {
 public:
  explicit DeveloperLogFolder(const std::string& tag)
      : dir_((std::filesystem::temp_directory_path() / (tag + std::to_string(::getpid()))).string()),
        old_(platform::ProgramFolder()) {
    std::filesystem::create_directories(dir_ + "/log");
    std::filesystem::create_directories(dir_ + "/setting");
    platform::SetProgramFolder(dir_);
    std::ofstream ini(dir_ + "/setting/Setting.ini");
    ini << "[BattleLog]\r\nIds=" << kOwn << "\r\n";
  }
  ~DeveloperLogFolder() {
    platform::SetProgramFolder(old_);
    std::filesystem::remove_all(dir_);
  }
  DeveloperLogFolder(const DeveloperLogFolder&) = delete;
  DeveloperLogFolder& operator=(const DeveloperLogFolder&) = delete;
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_, old_;
};

class BattleMsgsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    savedRecord_ = gamedata::NpcTable[kWolfRecord];
    savedIndex_ = gamedata::NpcIndex[kWolfKind];
    gamedata::NpcRecord wolf;
    wolf.SetName("灰狼");
    wolf.SetU32(29, 120);  // life
    wolf.SetU32(37, 150);  // maximum life
    wolf.SetU8(54, 0);     // an ordinary body
    gamedata::NpcTable[kWolfRecord] = wolf;
    gamedata::NpcIndex[kWolfKind] = kWolfRecord;
    globals.Keep(ErrorLog, WarningLog, MibObjects, BattleRuleHooks);
    globals.Free(CooperateLight);
    BattleRuleHooks.SkillName = [](int32_t id) { return "skill " + std::to_string(id); };
    ErrorLog = &logs.errors;
    WarningLog = &logs.warnings;
    MibObjects = nullptr;
    FreshBattle();
  }
  // A new battle object in the starting position.
  void FreshBattle() {
    delete QoFight;
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    MakeField(f, 20);
    f.BattleMode = 1;
    Place(f.Players[0], kOwn, 1, 5, 5, 300);
    Place(f.Players[1], kMate, 1, 6, 5, 200);
    f.Players[1].MaxLife = 300;
    Place(f.Npcs[1], kWolf, 2, 7, 9, 100);
    f.Npcs[1].KindId = kWolfKind;
    f.RecountSides();
    f.ConsumeMessageFlags();
  }
  void TearDown() override {
    gamedata::NpcTable[kWolfRecord] = savedRecord_;
    gamedata::NpcIndex[kWolfKind] = savedIndex_;
    BattleTest::TearDown();
  }
  static void Place(Human& h, int32_t id, uint8_t camp, uint8_t row, uint8_t col, int32_t life) {
    h.Present = 1;
    h.CharId = h.KindId = id;
    h.Camp = camp;
    h.Row = row;
    h.Col = col;
    h.Life = h.MaxLife = life;
  }
  TQo_Fight& F() { return *QoFight; }

  LogCapture logs;
  gamedata::NpcRecord savedRecord_;
  uint16_t savedIndex_ = 0;
};

// ---- the payload table ------------------------------------------------------------------

struct PayloadCase {
  const char* name;
  uint8_t code;
  std::string payload;
  bool endsWithError;  // the message stops at a missing byte or a bad index
  std::function<void(TQo_Fight&)> check;
};

TEST_F(BattleMsgsTest, PayloadTable) {
  const std::vector<PayloadCase> cases = {
      {"no effect 0xDA", 0xDA, Bytes({1, 2, 3}), false, [](TQo_Fight& f) { EXPECT_EQ(f.FightersChanged, 0); }},
      {"no effect 0xFD", 0xFD, "", false, [](TQo_Fight& f) { EXPECT_EQ(f.OutcomeCheck, 0); }},
      {"walk cut before the column", 0xD3, Long(kMate) + Bytes({9}), true,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].Row, 6);
         EXPECT_EQ(f.PlayersMoved, 0);
       }},
      {"walk of an unknown side-2 id", 0xD4, Long(kWolf + 100000) + Bytes({9, 9}), false,
       [](TQo_Fight& f) { EXPECT_EQ(f.NpcsMoved, 0); }},
      {"camps: a trailing part record is not read", 0xD6, Long(kMate) + Bytes({3}) + Long(kWolf), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].Camp, 3);
         EXPECT_EQ(f.Npcs[1].Camp, 2);
         EXPECT_EQ(f.OutcomeCheck, 1);
       }},
      {"camps: an unknown id is skipped", 0xD6, Long(4321) + Bytes({3}) + Long(kWolf) + Bytes({4}), false,
       [](TQo_Fight& f) { EXPECT_EQ(f.Npcs[1].Camp, 4); }},
      {"action cut before its direction", 0xD7,
       Long(kWolf) + Bytes({16, 2}) + Long(77) + Bytes({5, 8, 9, 10, 11}), true,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Npcs[1].ActionKind, 16);
         EXPECT_EQ(f.Npcs[1].EffectId, 77);
         EXPECT_EQ(f.Npcs[1].AreaCol, 11);
         EXPECT_EQ(f.Npcs[1].Direction, 0);
       }},
      {"action 16 of a player is stored as 3", 0xD7,
       Long(kMate) + Bytes({16, 2}) + Long(77) + Bytes({5, 8, 9, 10, 11, 4}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].ActionKind, 3);
         EXPECT_EQ(f.Players[1].Direction, 4);
       }},
      {"waits: the second record lacks its move range", 0xD5,
       Word(2) + Long(kMate) + Bytes({4, 3}) + Long(kWolf) + Bytes({6}), true,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].Wait, 4);
         EXPECT_EQ(f.Players[1].MoveRange, 3);
         EXPECT_EQ(f.Npcs[1].Wait, 6);
         EXPECT_EQ(f.Npcs[1].MoveRange, 0);
       }},
      {"waits: an unknown id is skipped", 0xD5, Word(2) + Long(999) + Bytes({4, 3}) + Long(kWolf) + Bytes({6, 2}),
       false, [](TQo_Fight& f) { EXPECT_EQ(f.Npcs[1].MoveRange, 2); }},
      {"status: an index above 27 ends the message", 0xE1,
       Long(kMate) + Bytes({3}) + Word(30005) + Long(kMate) + Bytes({28}) + Word(30000), true,
       [](TQo_Fight& f) { EXPECT_EQ(static_cast<int16_t>(f.Players[1].Status[3]), 5); }},
      {"status: raw 0 stores -30000", 0xE1, Long(kWolf) + Bytes({4}) + Word(0), false,
       [](TQo_Fight& f) { EXPECT_EQ(static_cast<int16_t>(f.Npcs[1].Status[4]), -30000); }},
      {"directions: an unknown id is skipped", 0xE7, Long(1) + Bytes({3}) + Long(kWolf) + Bytes({5}), false,
       [](TQo_Fight& f) { EXPECT_EQ(f.Npcs[1].Direction, 5); }},
      {"scores: a trailing part record is ignored", 0xE0, Long(kMate) + Long(12) + Long(kWolf), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].Score, 12);
         EXPECT_EQ(f.Npcs[1].Score, 0);
       }},
      {"a side-2 id of a slot above 249 ends the message", 0xDE, Long(100000000 + 251 * 100000) + Bytes({1}), true,
       [](TQo_Fight&) {}},
      {"id 100000000 names side-2 slot 0, which is free", 0xDE, Long(100000000) + Bytes({7}), false,
       [](TQo_Fight& f) { EXPECT_EQ(f.Npcs[0].ActionCode, 0); }},
      {"command byte", 0xDE, Long(kWolf) + Bytes({7}), false,
       [](TQo_Fight& f) { EXPECT_EQ(f.Npcs[1].ActionCode, 7); }},
      {"place: cut before the direction releases the old cell only", 0xE3, Long(kMate) + Bytes({8, 8}), true,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].Row, 8);
         EXPECT_EQ(f.FightersChanged, 0);
       }},
      {"place: an unknown id still raises the flags", 0xE3, Long(4321) + Bytes({8, 8, 1}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.FightersChanged, 1);
         EXPECT_EQ(f.OutcomeCheck, 1);
       }},
      {"items: a row above 250 ends the message, before the screen is told", 0xE4,
       Bytes({3, 4}) + Word(7) + Bytes({251, 4}) + Word(9), true,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.CellAt(3, 4).GroundItemId, 7);
         EXPECT_EQ(f.ItemsPlaced, 0);
       }},
      {"items laid tell the screen", 0xE4, Bytes({3, 4}) + Word(7) + Bytes({5, 6}) + Word(9), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.CellAt(5, 6).GroundItemId, 9);
         EXPECT_EQ(f.ItemsPlaced, 1);
       }},
      {"life: an empty payload", 0xD8, "", false, [](TQo_Fight& f) { EXPECT_EQ(f.OutcomeCheck, 0); }},
      {"life: one byte still checks the outcome", 0xD8, Bytes({0}), false,
       [](TQo_Fight& f) { EXPECT_EQ(f.OutcomeCheck, 1); }},
      {"life: an unknown id is skipped", 0xD8, Bytes({0}) + Long(1234) + Long(5) + Long(kWolf) + Long(60), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Npcs[1].Life, 60);
         EXPECT_EQ(f.Npcs[1].LifeDelta, 40);
         EXPECT_EQ(f.Npcs[1].LifeDropBlink, 1);
       }},
      {"marks: sub-code 1 without its bytes", 0xD2, Bytes({1, 32}), true,
       [](TQo_Fight& f) { EXPECT_EQ(f.MarkCount1, 0); }},
      {"marks: a block past key 255 ends at that mark", 0xD2, Bytes({2, 0, 253}), true,
       [](TQo_Fight& f) { EXPECT_EQ(f.MarkCount2, 3); }},
      {"marks: sub-code 4 with six bytes", 0xD2, Bytes({4}) + Long(9) + Bytes({1, 2}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.MarkList3[0].Value, 9);
         EXPECT_EQ(f.MarkList3[1].Value, 0);
         EXPECT_EQ(f.MarkCount3, 0);
       }},
      {"roster: fewer bytes than its count says", 0xDC, Word(2) + Entry(kWolf + 100000, 2, 3, 3, 50), true,
       [](TQo_Fight& f) {
         // Ten-byte records of the long form: the first is filled up to its
         // missing max-life flag, without the closing recount and flags.
         EXPECT_EQ(f.Npcs[2].Present, 1);
         EXPECT_EQ(f.Npcs[2].Life, 50);
         EXPECT_EQ(f.FightersChanged, 0);
       }},
      {"roster: a count of 0", 0xDC, Word(0), true, [](TQo_Fight& f) { EXPECT_EQ(f.FightersChanged, 0); }},
      {"roster: a taken side-2 slot is skipped", 0xDC, Word(1) + Entry(kWolf, 2, 3, 3, 55), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Npcs[1].Life, 100);
         EXPECT_EQ(f.FightersChanged, 1);
       }},
      {"computer fighter cut before its move range", 0xE9, Long(kWolf + 100000) + Bytes({2, 3, 4, 1, 9}), true,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Npcs[2].Wait, 9);
         EXPECT_EQ(f.FightersChanged, 0);
       }},
      {"effects: code 0 and unknown ids are skipped", 0xEF,
       Long(kWolf) + Bytes({0}) + Long(77) + Bytes({5}) + Long(kWolf) + Bytes({19}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Npcs[1].MissTextOn, 1);
         EXPECT_EQ(f.Npcs[1].EffectCodeA, 0);
         // 19 on a side-2 fighter sets the value byte beside DisplayCounterA
         EXPECT_EQ(f.Npcs[1].LinkState, 19);
       }},
      {"effects: 19 on a side-1 fighter sets its first effect byte", 0xEF, Long(kMate) + Bytes({19}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].EffectCodeA, 19);
         EXPECT_EQ(f.Players[1].LinkState, 0);
       }},
      {"effects: 73 sets the second group and shows nothing", 0xEF, Long(kMate) + Bytes({73}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].EffectCodeE, 73);
         EXPECT_EQ(f.Players[1].MissTextOn, 0);
       }},
      {"effects: 47 shows the technique beside the fighter", 0xEF, Long(kMate) + Bytes({47}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].TwinHandTextOn, 1);
         EXPECT_EQ(f.Players[1].TwinHandTextX, f.Players[1].PixelX + 100);
         EXPECT_EQ(f.Players[1].TwinHandTextY, f.Players[1].PixelY + 30);
       }},
      {"joint attack of a side-2 id does nothing", 0xE5, Long(kWolf) + Word(12) + Bytes({1, 2}), false,
       [](TQo_Fight& f) { EXPECT_EQ(f.Npcs[1].JointSkillId, 0); }},
      {"joint attack", 0xE5, Long(kMate) + Word(12) + Bytes({1, 2}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.Players[1].JointSkillId, 1201);
         EXPECT_EQ(f.Players[1].JointByteB, 2);
         EXPECT_EQ(f.Players[1].SayText, "skill 1201");
         // The joint-attack light is made to play.
         ASSERT_NE(CooperateLight, nullptr);
         EXPECT_EQ(CooperateLight->Kind, 0);
         EXPECT_TRUE(CooperateLight->Active);
       }},
      {"countdown", 0xF4, Bytes({3}), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.EndKind, 3);
         EXPECT_EQ(f.CountdownStarted, 1);
         EXPECT_EQ(f.MessageArrived, 0);
       }},
      {"escape result without its byte", 0xF9, "", true, [](TQo_Fight& f) { EXPECT_EQ(f.ResultCode, 0); }},
      {"tally holder", 0xF5, Long(kMate), false, [](TQo_Fight& f) { EXPECT_EQ(f.Players[1].GroupMarked, 1); }},
      {"link number", 0xF1, Word(513), false,
       [](TQo_Fight& f) {
         EXPECT_EQ(f.LinkNumber, 513);
         EXPECT_EQ(f.MessageArrived, 0);
       }},
  };
  for (const PayloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    logs.Clear();
    ProcessBattleMessage(c.code, c.payload);
    c.check(F());
    char name[24];
    std::snprintf(name, sizeof name, "battle message 0x%02X", c.code);
    EXPECT_EQ(logs.Errors().find(name) != std::string::npos, c.endsWithError) << logs.Errors();
  }
}

// An item picked up (0xE8) leaves its cell bare, the camp that laid it too.
TEST_F(BattleMsgsTest, AnItemPickedUpTakesItsCampOffTheCell) {
  F().Players[0].Camp = 2;
  F().AddMine(3, 4, 58027);
  ASSERT_EQ(F().CellAt(3, 4).CellItemCamp, 2);
  ProcessBattleMessage(0xE8, Long(kMate) + Bytes({3, 4}));
  EXPECT_EQ(F().CellAt(3, 4).GroundItemId, 0);
  EXPECT_EQ(F().CellAt(3, 4).CellItemCamp, 0);
}

TEST_F(BattleMsgsTest, WithoutABattleOrACapacityNothingChanges) {
  F().SideCapacity = 0;
  ProcessBattleMessage(0xE7, Long(kMate) + Bytes({6}) + Long(kWolf) + Bytes({6}));
  ProcessBattleMessage(0xDE, Long(kWolf) + Bytes({6}));
  EXPECT_EQ(F().Players[1].Direction, 0);
  EXPECT_EQ(F().Npcs[1].ActionCode, 0);
  delete QoFight;
  QoFight = nullptr;
  EXPECT_NO_THROW(ProcessBattleMessage(0xDC, Word(1) + Entry(kWolf, 2, 3, 3, 55)));
  EXPECT_EQ(logs.Errors(), "");
}

// ---- the change flags of a frame --------------------------------------------------------

// Of several messages before one frame the last decides the target and
// outcome flags; the fighter list is rebuilt and the moves stand whatever
// came after them.
TEST_F(BattleMsgsTest, TheLastMessageBeforeAFrameDecidesTheTargetAndOutcomeFlags) {
  const std::string entry = Bytes({1, 2}) + Long(kWolf + 100000) + Long(80) + Word(0) + Bytes({0});
  const std::string turn = Long(kWolf) + Bytes({3});
  TQo_Fight& f = F();
  // A turn, then an entry: the entry's flags stand.
  ProcessBattleMessage(0xE7, turn);
  ProcessBattleMessage(0xDD, entry);
  EXPECT_EQ(f.OutcomeCheck, 1);
  EXPECT_EQ(f.FightersChanged, 1);
  // An entry, then a turn: the turn's message clears them.
  ProcessBattleMessage(0xE7, turn);
  EXPECT_EQ(f.OutcomeCheck, 0);
  EXPECT_EQ(f.FightersChanged, 0);
  EXPECT_EQ(f.MessageArrived, 1);
  ProcessBattleMessage(0xD4, Long(kWolf) + Bytes({8, 9}));
  EXPECT_EQ(f.NpcsMoved, 1);
  f.ConsumeMessageFlags();
  EXPECT_EQ(f.OutcomeCheck + f.FightersChanged + f.MessageArrived + f.PlayersMoved + f.NpcsMoved, 0);
  // The frame rebuilt the fighter list with the new fighter.
  EXPECT_GE(f.IndexOfAllFighters(kWolf + 100000), 0);
}

// ---- entries ----------------------------------------------------------------------------

TEST_F(BattleMsgsTest, AnEventObjectOutsideTheListGivesTheNpcsNameAndTheRosterGoesOn) {
  auto objects = std::make_unique<TMib_objArray>(nullptr, nullptr);
  objects->Items[7].Name = "山贼头目";
  MibObjects = objects.get();
  const int32_t a = kWolf + 100000, b = kWolf + 200000, c = kWolf + 300000;
  ProcessBattleMessage(0xDC, Word(3) + Entry(a, 2, 3, 3, 50, 7) + Entry(b, 2, 3, 4, 50, 3200) + Entry(c, 2, 3, 5, 50, 0));
  MibObjects = nullptr;
  TQo_Fight& f = F();
  EXPECT_EQ(f.Npcs[2].Name, "山贼头目");
  EXPECT_EQ(f.Npcs[3].Name, "灰狼");
  EXPECT_EQ(f.Npcs[3].EventObjectNo, 3200);
  EXPECT_EQ(f.Npcs[4].Name, "灰狼");
  EXPECT_EQ(f.Npcs[4].MaxLife, 150);
  EXPECT_EQ(f.FightersChanged, 1);
  EXPECT_EQ(logs.Errors(), "");
}

TEST_F(BattleMsgsTest, TheRosterKeepsTheOwnFightersStatusAndMaxLife) {
  TQo_Fight& f = F();
  f.Players[0].Status[5] = 0;
  f.Players[0].MaxLife = 900;
  std::string own = Entry(kOwn, 1, 4, 4, 250);
  own[14] = 0x11;  // status bits of words 1 and 5
  std::string mate = Entry(kMate + 1, 1, 4, 6, 250);
  mate[14] = 0x11;
  ProcessBattleMessage(0xDC, Word(2) + own + mate);
  EXPECT_EQ(f.Players[0].Life, 250);
  EXPECT_EQ(f.Players[0].MaxLife, 900);
  EXPECT_EQ(f.Players[0].Status[5], 0);
  // Another player takes the first free slot with its status words; it is
  // not on the map, so it enters with life 0.
  EXPECT_EQ(f.Players[2].CharId, kMate + 1);
  EXPECT_EQ(f.Players[2].Status[5], 1);
  EXPECT_EQ(f.Players[2].Status[1], 1);
  EXPECT_EQ(f.Players[2].Life, 0);
}

// On the cross-server battle server a player entering the battle is named
// by his server's name, cut as in narrow places, a blank and his name; the
// name is cut to 20 bytes. Elsewhere it is his name alone.
TEST_F(BattleMsgsTest, OnTheCrossServerBattleServerAnEnteringPlayerCarriesHisServersName) {
  Tqm_Commute link;
  test_support::ScopedGlobal<Tqm_Commute*> linkGuard(Commute, &link);
  test_support::ScopedGlobal<std::function<std::string(std::string_view)>> cut(
      SocialHooks.CutForNarrowPlace, [](std::string_view text) { return std::string(text.substr(0, 5)); });
  constexpr int32_t kJoiner = kMate + 3;
  Tqm_Man& man = *men.Items(men.AddMan(kJoiner));
  man.Name = "bob";
  man.LobbyName = "ServerA";
  struct Case {
    uint8_t alternate;
    const char* name;
    const char* expected;
  };
  for (const Case& c : {Case{0, "bob", "bob"}, Case{1, "bob", "Serve bob"},
                        Case{1, "abcdefghijklmnopqrst", "Serve abcdefghijklmn"}}) {
    FreshBattle();
    link.AlternateServer = c.alternate;
    man.Name = c.name;
    ProcessBattleMessage(0xDB, Bytes({1}) + Long(kJoiner) + Bytes({1}) + Long(50) + Word(0) + Bytes({0}));
    EXPECT_EQ(F().Players[2].Name, c.expected) << int(c.alternate);
  }
}

// In battle mode 14 on maps 645500, 645600 and 819100 the roster keeps the
// control panel's text for the battle's end, which gives it back to the
// panel, and the panel names the battle's place meanwhile; in other battles
// the battle keeps nothing and the panel's text stays.
TEST_F(BattleMsgsTest, TheRosterOfTheListedModeFourteenBattlesKeepsThePanelsText) {
  Tqm_ControlForm panel;
  test_support::ScopedGlobal<Tqm_ControlForm*> panelGuard(qm_ControlForm, &panel);
  struct Case {
    uint8_t mode;
    int32_t map;
    const char* kept;
  };
  for (const Case& c : {Case{14, 645500, "Town"}, Case{14, 645600, "Town"}, Case{14, 819100, "Town"},
                        Case{14, 645501, ""}, Case{12, 645500, ""}}) {
    FreshBattle();
    F().BattleMode = c.mode;
    F().BattleMap = c.map;
    panel.SceneName = "Town";
    ProcessBattleMessage(0xDC, Word(1) + Entry(kOwn, 1, 4, 4, 250));
    EXPECT_EQ(F().PanelText, c.kept) << c.map;
    EXPECT_EQ(panel.SceneName, std::string(c.kept).empty() ? "Town" : "古战场") << c.map;
    // A second roster of the same battle keeps the first one's text.
    ProcessBattleMessage(0xDC, Word(1) + Entry(kOwn, 1, 4, 4, 250));
    EXPECT_EQ(F().PanelText, c.kept) << c.map;
    panel.SceneName = "Field";
    delete QoFight;
    QoFight = nullptr;
    EXPECT_EQ(panel.SceneName, std::string(c.kept).empty() ? "Field" : c.kept) << c.map;
  }
}

// In battle modes 11 and 13 a player's role type comes from the scene's hero
// tables (a team member's hero in mode 11, a player's hero in mode 13): the
// roster gives its life (and mode 13's entry its rank), the turn waits its
// move range from the mode's role table; without a hero, mode 11's turn
// waits stop at the fighter.
TEST_F(BattleMsgsTest, TheHeroTablesOfTheSceneGiveModesElevenAndThirteenTheirRoleTypes) {
  constexpr int32_t kHero = kMate + 1;
  struct Case {
    uint8_t mode;
    bool hero;
    uint8_t roleType;
    int32_t rosterMaxLife, waitsMaxLife;
    uint8_t moveRange;
    bool waitsEndWithError;
  };
  const gamedata::ZOR_NpcMartialRec& martial = gamedata::ZOR_NpcMartial[2];
  const gamedata::Eminent_FightRec& eminent = gamedata::Eminent_Fight[1];
  const std::vector<Case> cases = {
      {11, true, 3, 40000, 40000, martial.value, false},
      {11, false, 0, 0, 0, 0, true},
      {13, true, 2, eminent.hitPoints, eminent.value, eminent.speed, false},
      {13, false, 0, 0, 0, 9, false},  // the server's wait only: the move range stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.hero ? " with a hero" : " without"));
    FreshBattle();
    F().BattleMode = c.mode;
    scene.HeroChoiceTable = {};
    scene.HeroAssignTable = {};
    if (c.hero && c.mode == 11) scene.HeroChoiceTable[2] = {kHero, c.roleType};
    if (c.hero && c.mode == 13) scene.HeroAssignTable[5] = {kHero, c.roleType, 7};
    ProcessBattleMessage(0xDC, Word(1) + Entry(kHero, 1, 4, 6, 250));
    Human& h = F().Players[2];
    ASSERT_EQ(h.CharId, kHero);
    EXPECT_EQ(h.RoleType, c.roleType);
    if (c.hero) {
      EXPECT_EQ(h.MaxLife, c.rosterMaxLife);
    }
    // Mode 13's entry gives the rank byte drawn as the kill quota.
    EXPECT_EQ(h.EminentRank, c.hero && c.mode == 13 ? 7 : 0);
    h.EminentRank = 0;
    h.MoveRange = 9;
    logs.Clear();
    ProcessBattleMessage(0xD5, Word(1) + Long(kHero) + Bytes({7, 3}));
    EXPECT_EQ(logs.Errors().empty(), !c.waitsEndWithError) << logs.Errors();
    if (c.waitsEndWithError) continue;
    EXPECT_EQ(h.MoveRange, c.hero ? c.moveRange : 9);
    EXPECT_EQ(h.Wait, c.hero ? 20 : 7);
    if (c.hero) {
      EXPECT_EQ(h.MaxLife, c.waitsMaxLife);
    }
    EXPECT_EQ(h.EminentRank, c.hero && c.mode == 13 ? 7 : 0);
  }
}

// A fighter that enters with no life left has fallen at once (it counts for
// no camp), and the cell scores of the live fighters around its cell stay
// as they were. A live one enters standing.
TEST_F(BattleMsgsTest, AFighterEnteringWithoutLifeHasFallen) {
  struct Case {
    const char* name;
    uint8_t code;
    std::string payload;
    int side, slot;
    bool fallen;
  };
  const std::string joiner = Long(kMate + 1) + Bytes({1}) + Long(0) + Word(0) + Bytes({0});
  const Case cases[] = {
      {"roster, a wolf without life", 0xDC, Word(1) + Entry(kWolf + 100000, 2, 7, 8, 0), 2, 2, true},
      {"roster, a wolf with life", 0xDC, Word(1) + Entry(kWolf + 100000, 2, 7, 8, 40), 2, 2, false},
      {"roster, a player not on the map", 0xDC, Word(1) + Entry(kMate + 1, 2, 7, 8, 250), 1, 2, true},
      {"joining players, one without life", 0xDB, Bytes({1}) + joiner, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    TQo_Fight& f = F();
    // The wolf of slot 1 (camp 2) has influence on the cell (7, 8).
    f.RaiseCellScores2(1, 7, 9, 2, 0);
    const uint16_t before = f.InfluenceAt(7, 8)[2];
    ASSERT_GT(before, 0);
    ProcessBattleMessage(c.code, c.payload);
    const Human& h = c.side == 1 ? f.Players[c.slot] : f.Npcs[c.slot];
    ASSERT_EQ(h.Present, 1);
    EXPECT_EQ(h.Fallen != 0, c.fallen);
    if (c.fallen) {
      EXPECT_EQ(f.InfluenceAt(7, 8)[2], before);
    }
  }
}

// A player joining the other camp while the battle's result waits to be
// reported takes the result back; one joining the own camp leaves it.
TEST_F(BattleMsgsTest, APlayerJoiningTheOtherCampTakesBackAWaitingResult) {
  for (const uint8_t camp : {uint8_t{2}, uint8_t{1}}) {
    SCOPED_TRACE(camp);
    FreshBattle();
    TQo_Fight& f = F();
    f.ResultCode = 22;
    ProcessBattleMessage(0xDB, Bytes({1}) + Long(kMate + 2) + Bytes({camp}) + Long(200) + Word(0) + Bytes({0}));
    EXPECT_EQ(f.ResultCode, camp == 2 ? 0 : 22);
  }
}

// Another player entering the battle brings the maximum life of its player
// record (its battle value, 100 when the record is made), raised to the
// life it enters with; without a record the life is its maximum.
TEST_F(BattleMsgsTest, AnotherPlayersMaximumLifeIsItsRecordsValueRaisedToItsLife) {
  globals.Keep(qm_PlayerManager);
  constexpr int32_t kJoiner = kMate + 3;
  men.AddMan(kJoiner);
  struct Case {
    const char* name;
    uint8_t code;
    bool record;
    int32_t life;
    int32_t maxLife;
  };
  const Case cases[] = {
      {"joining, life below the record's", 0xDB, true, 60, 100},
      {"joining, life above the record's", 0xDB, true, 250, 250},
      {"joining, no record", 0xDB, false, 60, 60},
      {"roster, life below the record's", 0xDC, true, 60, 100},
      {"roster, no record", 0xDC, false, 60, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    Tqm_PlayerManager players;
    qm_PlayerManager = &players;
    if (c.record) players.Ensure(kJoiner);
    const std::string payload =
        c.code == 0xDB ? Bytes({1}) + Long(kJoiner) + Bytes({1}) + Long(c.life) + Word(0) + Bytes({0})
                       : Word(1) + Entry(kJoiner, 1, 4, 6, c.life);
    ProcessBattleMessage(c.code, payload);
    const Human& h = F().Players[2];
    ASSERT_EQ(h.CharId, kJoiner);
    EXPECT_EQ(h.Life, c.life);
    EXPECT_EQ(h.MaxLife, c.maxLife);
    qm_PlayerManager = nullptr;
  }
}

// The joining message sets the status words from its bits for every slot
// but side-1 slot 0, whose words 1..20 stay as they were.
TEST_F(BattleMsgsTest, JoiningPlayersLeaveTheStatusWordsOfSideOneSlotZero) {
  TQo_Fight& f = F();
  f.Players[0] = Human{};
  f.Players[0].Status[5] = 1;
  f.RecountSides();
  // bit 0x0001 is word 5, bit 0x0010 word 1
  ProcessBattleMessage(0xDB, Bytes({2}) + Long(kMate + 4) + Bytes({1}) + Long(90) + Word(0) + Bytes({0x10}) +
                                 Long(kMate + 5) + Bytes({1}) + Long(90) + Word(0) + Bytes({0x10}));
  ASSERT_EQ(f.Players[0].CharId, kMate + 4);
  EXPECT_EQ(f.Players[0].Status[1], 0);
  EXPECT_EQ(f.Players[0].Status[5], 1);
  ASSERT_EQ(f.Players[2].CharId, kMate + 5);
  EXPECT_EQ(f.Players[2].Status[1], 1);
}

// While the battle's test switch is on and the own character is one of the
// developer characters of the settings, each computer fighter's entry
// writes "npc:" with its id, row and column to the battle debug log.
TEST_F(BattleMsgsTest, AComputerFighterEntryIsLoggedForADeveloperWithTheTestSwitchOn) {
  globals.Keep(Qo_ConnectUnit::DebugIds);
  const DeveloperLogFolder folder("battlemsgs_debug_");
  const std::string& dir = folder.Dir();
  struct Case {
    const char* name;
    bool testSwitch;
    bool listed;
    bool logged;
  };
  const Case cases[] = {
      {"switch on, listed", true, true, true},
      {"switch off, listed", false, true, false},
      {"switch on, not listed", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir + "/log/ab198.txt");
    own.Id = c.listed ? kOwn : kOwn + 1;
    Qo_ConnectUnit::LoadDebugIds();
    FreshBattle();
    F().DebugSwitch = c.testSwitch ? 1 : 0;
    ProcessBattleMessage(0xE9, Long(kWolf + 100000) + Bytes({2, 4, 6, 2, 5, 3}) + Long(0));
    ASSERT_EQ(F().Npcs[2].KindId, kWolfKind);
    std::ifstream in(dir + "/log/ab198.txt");
    std::string line;
    std::getline(in, line);
    if (c.logged) {
      EXPECT_EQ(line.rfind("npc:" + std::to_string(kWolf + 100000) + "  4  6 ", 0), 0u) << line;
    } else {
      EXPECT_EQ(line, "");
    }
  }
  own.Id = kOwn;
}

// With the game-master window's battle-log option and the debugging output
// on, a listed developer's battle keeps each life the server gives a
// computer fighter in the debug log: the id its slot holds (0 for an
// empty slot) and the life, once a record; players' lives are not logged.
TEST_F(BattleMsgsTest, AGameMastersBattleLogKeepsTheComputerFightersLives) {
  globals.Keep(Qo_ConnectUnit::DebugIds, Qo_ConnectUnit::GmBattleLogOption);
  const DeveloperLogFolder folder("battlemsgs_gmlog_");
  const std::string& dir = folder.Dir();
  Qo_ConnectUnit::LoadDebugIds();
  bool debugInfo = true;
  test_support::ScopedGlobal<std::function<bool()>> info(BattleHooks.DebugInfoOn, [&debugInfo] { return debugInfo; });
  struct Case {
    const char* name;
    uint8_t option;
    bool info;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"option and output on", 1, true, {std::to_string(kWolf) + " 40", "0 30"}},  // slot 2 holds no one
      {"option off", 0, true, {}},
      {"output off", 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir + "/log/ab198.txt");
    FreshBattle();
    Qo_ConnectUnit::GmBattleLogOption = c.option;
    debugInfo = c.info;
    ProcessBattleMessage(0xD8, Bytes({0}) + Long(kWolf) + Long(40) + Long(kWolf + 100000) + Long(30) + Long(kMate) +
                                   Long(150));
    EXPECT_EQ(F().Npcs[1].Life, 40);
    std::ifstream in(dir + "/log/ab198.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.rfind(' ', line.rfind(' ') - 1)));
    EXPECT_EQ(lines, c.lines);
  }
}

// Kind 38520 takes its owner's maximum life; without an owner among the
// players it keeps the NPC record's life and its entry goes on to the end.
TEST_F(BattleMsgsTest, AComputerFighterOfTheOwnersLifeKindWithoutItsOwner) {
  const int32_t kind = 38520;
  const uint16_t savedIndex = gamedata::NpcIndex[kind];
  gamedata::NpcIndex[kind] = kWolfRecord;
  TQo_Fight& f = F();
  struct Case {
    const char* name;
    int32_t owner;
    int32_t life;
  };
  for (const Case& c : {Case{"owned", kMate, 300}, Case{"no owner", 777, 120}}) {
    SCOPED_TRACE(c.name);
    // Slot 1 holds the wolf: its influence on its cell goes first.
    f.Npcs[1] = Human{};
    Place(f.Npcs[1], kWolf, 2, 7, 9, 100);
    f.RaiseCellScores2(1, 7, 9, 2, 0);
    const uint16_t before = f.InfluenceAt(7, 9)[2];
    f.ConsumeMessageFlags();
    ProcessBattleMessage(0xE9, Long(100000000 + 100000 + kind) + Bytes({2, 4, 4, 2, 5, 3}) + Long(c.owner));
    const Human& h = f.Npcs[1];
    EXPECT_EQ(h.KindId, kind);
    EXPECT_EQ(h.Life, c.life);
    EXPECT_EQ(h.MaxLife, c.owner == kMate ? 300 : 150);
    EXPECT_EQ(h.MoveRange, 3);
    EXPECT_EQ(h.Row, 4);
    EXPECT_LT(f.InfluenceAt(7, 9)[2], before);
    EXPECT_EQ(f.FightersChanged, 1);
    EXPECT_EQ(f.OutcomeCheck, 1);
    EXPECT_EQ(logs.Errors(), "");
  }
  gamedata::NpcIndex[kind] = savedIndex;
}

TEST_F(BattleMsgsTest, AComputerFighterWithoutACellTakesTheFirstEntryCellOfItsCamp) {
  TQo_Fight& f = F();
  f.Grid(2, 6).CampZone = 2;
  f.Grid(3, 1).CampZone = 2;
  ProcessBattleMessage(0xE9, Long(kWolf + 100000) + Bytes({2, 0, 0, 1, 5, 3}) + Long(0));
  EXPECT_EQ(f.Npcs[2].Row, 2);
  EXPECT_EQ(f.Npcs[2].Col, 6);
  EXPECT_EQ(f.Npcs[2].Name, "灰狼");
  EXPECT_EQ(f.Npcs[2].DestRow, 2 ^ f.CellKey());
}

// The kind rules of a computer fighter's entry: the boss 40243 lets snakes
// rain (its line in the log); a horse of 40117..40122 bears the name of the
// horse its owner rides on the map, the record's name when the owner walks
// (whatever name the battle gave the kind);
// a fighter of the other camp takes back a waiting result.
TEST_F(BattleMsgsTest, AComputerFightersKindBringsItsSnakesHorseNameOrResultBack) {
  Tqm_Man* rider = men.Items(men.AddMan(kMate));
  Tqm_Horse horse(rider);
  horse.SetName("赤兔");
  rider->Horse = &horse;
  struct Case {
    const char* name;
    int32_t kind;
    bool riding;
    std::string fighterName;
    bool snakes;
    const char* added = "";  // the battle's own name for a fighter of this kind
  };
  const Case cases[] = {
      {"the boss", 40243, false, "灰狼", true},
      {"a horse under its rider", 40118, true, "赤兔", false},
      {"a horse beside its owner on foot", 40118, false, "灰狼", false},
      {"a horse the battle names, its owner on foot", 40118, false, "灰狼", false, "战马"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    F().AddNpc.KindId = c.kind;
    F().AddNpc.Name = c.added;
    qo.SnakeStep = 9;
    const uint16_t savedIndex = gamedata::NpcIndex[c.kind];
    gamedata::NpcIndex[c.kind] = kWolfRecord;
    rider->Riding = c.riding ? 1 : 0;
    TQo_Fight& f = F();
    f.ResultCode = 22;
    ProcessBattleMessage(0xE9,
                         Long(100000000 + 2 * 100000 + c.kind) + Bytes({2, 4, 4, 2, 5, 3}) + Long(kMate) + Long(77));
    gamedata::NpcIndex[c.kind] = savedIndex;
    EXPECT_EQ(f.Npcs[2].Name, c.fighterName);
    EXPECT_EQ(f.SnakeOn != 0, c.snakes);
    EXPECT_EQ(qo.SnakeStep, c.snakes ? 0 : 9);
    EXPECT_EQ(f.ResultCode, 0);
  }
  rider->Horse = nullptr;
}

// A part of a large monster entering (by itself or in the roster) stands on
// its fixed cell of the siege map, whatever cell the message names; an
// ordinary fighter keeps the message's cell.
TEST_F(BattleMsgsTest, APartOfALargeMonsterEntersOnItsFixedCell) {
  const uint16_t savedIndex = gamedata::NpcIndex[50002];
  gamedata::NpcIndex[50002] = kWolfRecord;
  struct Case {
    const char* name;
    uint8_t code;
    int32_t kind;
    int row, col;
  };
  const int32_t part = 100000000 + 5 * 100000;  // side-2 slot 5
  for (const Case& c : {Case{"alone", 0xE9, 50002, 35, 45}, Case{"in the roster", 0xDC, 50002, 35, 45},
                        Case{"an ordinary fighter", 0xE9, kWolfKind, 40, 41}}) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    TQo_Fight& f = F();
    f.BattleMode = 8;
    f.BattleMap = 990200;
    MakeField(f, 100);
    const std::string payload = c.code == 0xE9 ? Long(part + c.kind) + Bytes({2, 40, 41, 2, 5, 3}) + Long(0)
                                               : Word(1) + Entry(part + c.kind, 2, 40, 41, 500);
    ProcessBattleMessage(c.code, payload);
    const Human& h = f.Npcs[5];
    EXPECT_EQ(h.Row, c.row);
    EXPECT_EQ(h.Col, c.col);
    EXPECT_EQ(h.DestRow, c.row ^ f.CellKey());
  }
  gamedata::NpcIndex[50002] = savedIndex;
}

// ---- turns ------------------------------------------------------------------------------

TEST_F(BattleMsgsTest, ARepeatedTurnWaitReleasesTheFightersOldTimers) {
  const std::string waits = Word(1) + Long(kMate) + Bytes({4, 3});
  ProcessBattleMessage(0xD5, waits);
  TQo_Fight& f = F();
  ASSERT_TRUE(f.Players[1].ShotTimer && f.Players[1].KeepTimer);
  std::weak_ptr<KTime> shot = f.Players[1].ShotTimer, keep = f.Players[1].KeepTimer;
  ProcessBattleMessage(0xD5, waits);
  f.ConsumeMessageFlags();
  EXPECT_TRUE(shot.expired());
  EXPECT_TRUE(keep.expired());
  EXPECT_TRUE(f.Players[1].ShotTimer && f.Players[1].KeepTimer);
  EXPECT_EQ(f.Players[1].WaitSaved, 4);
}

TEST_F(BattleMsgsTest, TheOwnTurnFillsTheGaugeFastestOnlyForTheOwnFighter) {
  TQo_Fight& f = F();
  f.Players[0].Wait = 9;
  ProcessBattleMessage(0xC6, "");
  EXPECT_EQ(f.Players[0].Wait, 1);
  f.Players[0].Wait = 9;
  f.Players[0].CharId = 1;
  ProcessBattleMessage(0xC6, "");
  EXPECT_EQ(f.Players[0].Wait, 9);
}

// A summoned fighter (kinds 60236, 60237) takes its owner's maximum life
// from the control panel's owner pairs when the turn waits come; the last
// pair of that owner wins, an owner of 0 keeps the table's value.
TEST_F(BattleMsgsTest, TheTurnWaitsGiveASummonedFighterItsOwnersMaximumLife) {
  Tqm_ControlForm panel;
  test_support::ScopedGlobal<Tqm_ControlForm*> panelGuard(qm_ControlForm, &panel);
  panel.OwnerPairs[2] = {kMate, 900};
  panel.OwnerPairs[7] = {kMate, 950};
  panel.OwnerPairs[8] = {kOwn, 400};
  TQo_Fight& f = F();
  struct Case {
    int32_t kind, owner, maxLife;
  };
  for (const Case& c : {Case{60236, kMate, 950}, Case{60237, kOwn, 400}, Case{60236, 0, 150}, Case{kWolfKind, kMate, 150}}) {
    f.Npcs[1].KindId = c.kind;
    f.Npcs[1].OwnerId = c.owner;
    f.Npcs[1].MaxLife = 150;
    ProcessBattleMessage(0xD5, Word(1) + Long(kWolf) + Bytes({6, 2}));
    EXPECT_EQ(f.Npcs[1].MaxLife, c.maxLife) << c.kind << " " << c.owner;
  }
}

// In the tournament against NPCs (battle mode 11) a walk message finds the
// own fighter on its camp's goal cell holding the goal: the win is asked
// for (0x9B 0x11) and the result is 11; another holder or another cell
// asks nothing.
TEST_F(BattleMsgsTest, AWalkFindsTheOwnFighterOnItsGoalAndAsksForTheWin) {
  TQo_Fight& f = F();
  f.BattleMode = 11;
  f.GoalRow1 = 5;
  f.GoalCol1 = 5;
  f.GoalHolder1 = 7000;
  ProcessBattleMessage(0xD3, Long(kMate) + Bytes({6, 9}));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(f.ResultCode, 0);
  f.GoalHolder1 = kOwn;
  f.GoalCol1 = 6;
  ProcessBattleMessage(0xD3, Long(kMate) + Bytes({6, 8}));
  EXPECT_TRUE(sent.empty());
  f.GoalCol1 = 5;
  ProcessBattleMessage(0xD3, Long(kMate) + Bytes({6, 7}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x9B\x11", 2));
  EXPECT_EQ(f.ResultCode, 11);
}

TEST_F(BattleMsgsTest, AWalkMovesTheFighterAtOnceAndLeavesTheOwnFighterToItsCommands) {
  TQo_Fight& f = F();
  f.Players[1].LeadValue = 40;
  f.Players[0].LeadValue = 40;
  ProcessBattleMessage(0xD3, Long(kMate) + Bytes({6, 9, 4}));
  const Human& h = f.Players[1];
  EXPECT_EQ(h.Row, 6);
  EXPECT_EQ(h.Col, 9);
  EXPECT_EQ(h.LeadValue, 0);
  EXPECT_EQ(h.ActionKind, 1);
  EXPECT_EQ(h.MoveExtra, 4);
  EXPECT_EQ(f.PlayersMoved, 1);
  EXPECT_EQ(f.InfluenceAt(6, 9)[1] > 0, true);
  ProcessBattleMessage(0xD3, Long(kOwn) + Bytes({1, 1}));
  EXPECT_EQ(f.Players[0].Row, 5);
  EXPECT_EQ(f.Players[0].LeadValue, 40);
  // A walk to the own cell keeps the gauge; 8 bytes keep the move kind.
  f.Players[1].LeadValue = 40;
  ProcessBattleMessage(0xD3, Long(kMate) + Bytes({6, 9, 7, 0}));
  EXPECT_EQ(h.LeadValue, 40);
  EXPECT_EQ(h.MoveExtra, 4);
}

TEST_F(BattleMsgsTest, AFailedEscapeNamesThePointOrTheLightBodySkill) {
  constexpr uint16_t kArt = 812;
  struct Case {
    const char* name;
    bool escapePoint;
    uint16_t level;  // of the chosen light-body art; 0: none chosen
    const char* note;
  };
  const Case cases[] = {
      {"on an escape point", true, 30, "逃离失败"},
      {"away with a skill of 20", false, 20, "使用轻功逃离失败"},
      {"away with a skill of 19", false, 19, "此处非逃离点"},
      {"away without a light-body art", false, 0, "此处非逃离点"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    notes.Notices.clear();
    role.FSpecialSkills[kLightBodyCategory] = c.level ? kArt : 0;
    role.FSkillCount = 1;
    role.FSkills[0].SkillId = kArt;
    role.FSkills[0].Level = c.level;
    F().Grid(5, 5).EscapeCell = c.escapePoint ? 1 : 0;
    ProcessBattleMessage(0xF9, Bytes({0}));
    EXPECT_EQ(F().ResultCode, 0);
    ASSERT_FALSE(notes.Notices.empty());
    EXPECT_EQ(notes.Notices.back().text, c.note);
  }
}

// A successful escape runs the outcome rules at once: the result (6) is
// reported in the same message, and a later result byte other than 0 and 1
// keeps the escape and reports it again.
TEST_F(BattleMsgsTest, AnEscapeIsReportedAtOnce) {
  TQo_Fight& f = F();
  f.RebuildAllFighters();
  sent.clear();
  ProcessBattleMessage(0xF9, Bytes({1}));
  EXPECT_EQ(f.ResultCode, 1006);
  EXPECT_EQ(f.OutcomeRecheck, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xE6);  // the result report
  ProcessBattleMessage(0xF9, Bytes({2}));
  EXPECT_EQ(f.EscapePending, 1);
  EXPECT_EQ(f.ResultCode, 1006);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 0xE6);
}

// Effect code 11 turns the fighter toward the fighter of its side that the
// message's second record names; the own fighter reports its new facing
// (0xE7), whether or not anybody was named.
TEST_F(BattleMsgsTest, EffectElevenTurnsTheFighterTowardTheSecondRecordsFighter) {
  struct Case {
    const char* name;
    int32_t turning;
    uint8_t code;
    int32_t named;
    uint8_t ownFacing, mateFacing;
    bool reported;
  };
  const Case cases[] = {
      {"the own fighter toward its mate", kOwn, 11, kMate, 6, 0, true},
      {"the mate toward the own fighter", kMate, 11, kOwn, 0, 2, false},
      {"the own fighter naming a wolf", kOwn, 11, kWolf, 0, 0, true},
      {"another code", kOwn, 12, kMate, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    TQo_Fight& f = F();
    f.Players[1].PixelX = 40;  // the mate stands right of the own fighter
    f.Players[1].PixelY = 10;
    sent.clear();
    ProcessBattleMessage(0xEF, Long(c.turning) + Bytes({c.code}) + Long(c.named) + Bytes({0}));
    EXPECT_EQ(f.Players[0].Direction, c.ownFacing);
    EXPECT_EQ(f.Players[1].Direction, c.mateFacing);
    ASSERT_EQ(sent.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(sent[0], Bytes({0xE7, 0x88, 0x13, 0, 0, c.ownFacing}));
    }
  }
  // A wolf turns toward the second wolf, which stands below it.
  FreshBattle();
  TQo_Fight& f = F();
  Place(f.Npcs[2], kWolf + 100000, 2, 9, 9, 100);
  f.Npcs[2].PixelY = 50;
  f.RecountSides();
  ProcessBattleMessage(0xEF, Long(kWolf) + Bytes({11}) + Long(kWolf + 100000) + Bytes({0}));
  EXPECT_EQ(f.Npcs[1].Direction, 4);
}

TEST_F(BattleMsgsTest, ACatchableHorseRunsForTheNearestExitOrTellsTheStableIsFull) {
  struct Case {
    const char* name;
    int32_t kind;
    uint8_t code;
    bool runs;
    const char* note;  // the last note afterwards
  };
  const Case cases[] = {
      {"a horse caught", 40118, 13, true, ""},
      {"a horse with the stable full", 40122, 14, false, "拥有马的数量己达上限,无法再捕捉"},
      {"a wolf", kWolfKind, 13, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    notes.Notices.clear();
    TQo_Fight& f = F();
    f.Npcs[1].KindId = c.kind;  // on row 7, column 9
    // Two exits three cells away: the first in row-then-column order is taken.
    f.Grid(9, 8).EscapeCell = 1;
    f.Grid(5, 8).EscapeCell = 1;
    f.Grid(7, 10).EscapeCell = 1;
    f.Grid(7, 10).Usable = 0;  // not part of the field
    ProcessBattleMessage(0xEF, Long(kWolf) + Bytes({c.code}));
    const Human& h = f.Npcs[1];
    EXPECT_EQ(h.FleeFlag, c.runs ? 1 : 0);
    if (c.runs) {
      EXPECT_EQ(h.EscapeRow, 5);
      EXPECT_EQ(h.EscapeCol, 8);
    }
    EXPECT_EQ(notes.Notices.empty() ? "" : notes.Notices.back().text, c.note);
  }
}

// ---- life -------------------------------------------------------------------------------

TEST_F(BattleMsgsTest, LifeMarksDamageAndHealing) {
  TQo_Fight& f = F();
  Human& mate = f.Players[1];
  mate.Life = 500;
  mate.MaxLife = 500;
  mate.PendingHitFlag = {1, 0, 1, 0};
  mate.PendingHitAmount = {30, 99, 20, 0};
  mate.LinkState = 20;
  ProcessBattleMessage(0xD8, Bytes({0}) + Long(kMate) + Long(400));
  EXPECT_EQ(mate.LifeDelta, 50);
  EXPECT_EQ(mate.PendingHitAmount[0], 0);
  EXPECT_EQ(mate.PendingHitAmount[1], 99);
  EXPECT_EQ(mate.LifeChanged, 1);
  EXPECT_EQ(mate.LinkState, 20);
  // Healing above the maximum raises it on side 1 only; the link ends.
  ProcessBattleMessage(0xD8, Bytes({0}) + Long(kMate) + Long(700) + Long(kWolf) + Long(400));
  EXPECT_EQ(mate.MaxLife, 700);
  EXPECT_EQ(mate.LifeRaiseBlink, 1);
  EXPECT_EQ(mate.LinkState, 0);
  EXPECT_EQ(f.Npcs[1].Life, 400);
  EXPECT_EQ(f.Npcs[1].MaxLife, 100);
  // The own fighter's life is the role's; a fallen fighter takes none.
  f.Npcs[1].Life = 0;
  ProcessBattleMessage(0xD8, Bytes({0}) + Long(kOwn) + Long(123) + Long(kWolf) + Long(50));
  EXPECT_EQ(role.FQi, 123);
  EXPECT_EQ(f.Npcs[1].Life, 0);
  EXPECT_EQ(f.OwnStatusChanged, 1);
}

TEST_F(BattleMsgsTest, InBattleMode31AFallenPlayerDropsTheRestOfTheMessage) {
  TQo_Fight& f = F();
  f.BattleMode = 31;
  ProcessBattleMessage(0xD8, Bytes({0}) + Long(kMate) + Long(0) + Long(kWolf) + Long(10));
  EXPECT_EQ(f.Players[1].Life, 200);
  EXPECT_EQ(f.Npcs[1].Life, 100);
  EXPECT_EQ(f.OutcomeCheck, 0);
}

TEST_F(BattleMsgsTest, MoneyGainedDuringTheBattleIsNoted) {
  TQo_Fight& f = F();
  // The own fighter starts with the role's money.
  role.FMoney = 100;
  f.SetUpOwnFighter();
  EXPECT_EQ(f.Players[0].MoneySeen, 100);
  role.FMoney = 175;
  ProcessBattleMessage(0xD8, Bytes({0}));
  EXPECT_EQ(f.Players[0].MoneySeen, 175);
  ASSERT_FALSE(notes.Notices.empty());
  EXPECT_EQ(notes.Notices.back().text, "得到金钱75两");
}

// ---- field marks ------------------------------------------------------------------------

TEST_F(BattleMsgsTest, MarksAreLaidAndRemovedAndAFullListDropsTheMarkWithAWarning) {
  TQo_Fight& f = F();
  ProcessBattleMessage(0xD2, Bytes({1, 32, 35}));
  ProcessBattleMessage(0xD2, Bytes({1, 35, 32}));
  ASSERT_EQ(f.MarkCount1, 2);
  EXPECT_EQ(f.MarkList1[0].Value, 41131);
  EXPECT_EQ(f.MarkList1[0].Key1, 35);
  EXPECT_EQ(f.MarkList1[1].Value, 41132);
  ProcessBattleMessage(0xD2, Bytes({3, 32, 35, 2, 9, 9, 2}));
  EXPECT_EQ(f.MarkCount1, 1);
  EXPECT_EQ(f.MarkList1[0].Key1, 32);
  // Removing the cell (0, 0), which holds no mark, takes none of the others away.
  ProcessBattleMessage(0xD2, Bytes({3, 0, 0, 2}));
  ASSERT_EQ(f.MarkCount1, 1);
  EXPECT_EQ(f.MarkList1[0].Key1, 32);
  EXPECT_EQ(f.MarkList1[0].Used, 1);
  // Two blocks of 16; the fifth byte is ignored.
  ProcessBattleMessage(0xD2, Bytes({2, 1, 1, 10, 10, 7}));
  EXPECT_EQ(f.MarkCount2, 32);
  std::string many = Bytes({3});
  for (int i = 0; i < 100; ++i) many += Bytes({i, 200, 1});
  ProcessBattleMessage(0xD2, many);
  EXPECT_EQ(f.MarkCount1, 100);
  EXPECT_EQ(f.MarkList1[99].Key2, 98);
  EXPECT_NE(logs.Warnings().find("list 1 is full"), std::string::npos) << logs.Warnings();
  EXPECT_EQ(logs.Errors(), "");
}

// ---- departures -------------------------------------------------------------------------

TEST_F(BattleMsgsTest, TheOwnFighterLeavesOrStaysAsASpectator) {
  TQo_Fight& f = F();
  ProcessBattleMessage(0xE6, Long(kOwn));
  EXPECT_EQ(f.Players[0].Present, 0);
  EXPECT_EQ(f.TickSuspended, 1);
  f.Players[0].Present = 1;
  ProcessBattleMessage(0xE6, Long(kOwn) + Bytes({1}));
  EXPECT_EQ(f.Players[0].Present, 1);
  EXPECT_EQ(f.Players[0].Hidden, 1);
  EXPECT_EQ(f.Players[0].Camp, 0);
  EXPECT_EQ(f.ViewMode, 6);
  EXPECT_EQ(f.TickSuspended, 0);
  ProcessBattleMessage(0xE6, Long(kWolf));
  EXPECT_EQ(f.Npcs[1].Present, 0);
  EXPECT_EQ(f.NpcCount, 0);
  EXPECT_EQ(f.OutcomeRecheck, 1);
}

// ---- mercenaries ------------------------------------------------------------------------

// A 17-byte mercenary entry of the wolf kind in side-2 slot 2.
std::string MercenaryEntryOf(int32_t owner, uint16_t level, int32_t life, uint8_t order = 0) {
  return Long(kWolf + 100000) + Bytes({2, 3}) + Long(owner) + Word(level) + Long(life) + Bytes({order});
}

TEST_F(BattleMsgsTest, AMercenaryEntersBesideItsOwner) {
  TQo_Fight& f = F();
  f.Grid(0, 3).CampZone = 2;   // the camp-2 entry cell comes first ...
  f.Grid(1, 4).CampZone = 1;   // ... the camp-1 one after it
  f.Players[1].Camp = 3;
  struct Case {
    const char* name;
    int32_t owner;
    uint16_t level;
    uint8_t camp, row, col;
    bool reported;
  } cases[] = {
      {"the own mercenary", kOwn, 10, 1, 1, 4, true},
      {"a camp-3 owner's mercenary stands on camp 2's cells", kMate, 0, 3, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.Npcs[2] = Human{};
    f.Players[0].MercenarySlot = -1;
    sent.clear();
    ProcessBattleMessage(0xEA, MercenaryEntryOf(c.owner, c.level, 77, 2));
    const Human& h = f.Npcs[2];
    EXPECT_EQ(h.Present, 1);
    EXPECT_EQ(h.KindId, kWolfKind);
    EXPECT_EQ(h.Name, "灰狼");  // the owner has no mercenary follower on the map
    EXPECT_EQ(h.Life, 77);
    EXPECT_EQ(h.MaxLife, c.level * 50 + 100);
    EXPECT_EQ(h.MercenaryOrder, 2);
    EXPECT_EQ(h.Camp, c.camp);
    EXPECT_EQ(h.Row, c.row);
    EXPECT_EQ(h.Col, c.col);
    EXPECT_EQ(h.ObjectIndex, c.owner == kOwn ? 0 : 1);
    EXPECT_EQ(f.Players[0].MercenarySlot, c.reported ? 2 : -1);
    ASSERT_EQ(sent.size(), c.reported ? 1u : 0u);
    if (c.reported) { EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xE3); }
    EXPECT_EQ(h.Behaviour.SightRange, f.BehaviourRecs[2].SightRange);
    EXPECT_EQ(f.FightersChanged, 1);
    EXPECT_EQ(logs.Errors(), "");
  }
}

TEST_F(BattleMsgsTest, AMercenaryWithoutItsOwnerInTheBattleTakesNoCampCellOrCount) {
  TQo_Fight& f = F();
  f.Grid(0, 3).CampZone = 2;
  f.Grid(1, 4).CampZone = 1;
  for (int32_t owner : {777, 0}) {
    SCOPED_TRACE(owner);
    logs.Clear();
    sent.clear();
    f.Npcs[2] = Human{};
    f.FightersChanged = f.PlayersMoved = 0;
    const int32_t npcs = f.NpcCount;
    ProcessBattleMessage(0xEA, MercenaryEntryOf(owner, 4, 50));
    const Human& h = f.Npcs[2];
    EXPECT_EQ(h.Present, 1);
    EXPECT_EQ(h.KindId, kWolfKind);
    EXPECT_EQ(h.Life, 50);
    EXPECT_EQ(h.ObjectIndex, -1);
    EXPECT_EQ(h.Camp, 0);
    EXPECT_EQ(h.Row, 0);
    EXPECT_EQ(h.Col, 0);
    EXPECT_EQ(f.NpcCount, npcs);
    EXPECT_EQ(f.FightersChanged, 0);
    EXPECT_EQ(f.PlayersMoved, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(logs.Warnings().find("0xEA"), std::string::npos);
    EXPECT_EQ(logs.Errors(), "");
  }
}

TEST_F(BattleMsgsTest, MercenaryUpdatesAndBehaviourModes) {
  TQo_Fight& f = F();
  ProcessBattleMessage(0xEA, MercenaryEntryOf(kMate, 2, 900));
  const int32_t id = kWolf + 100000;
  // Level 6, mode 1: the maximum follows the level, the life stays.
  ProcessBattleMessage(0xF8, Long(id) + Word(6) + Bytes({1}) + Long(kWolf + 1) + Word(9) + Bytes({1}));
  const Human& h = f.Npcs[2];
  EXPECT_EQ(h.Level, 6);
  EXPECT_EQ(h.MaxLife, 400);
  EXPECT_EQ(h.Life, 900);
  EXPECT_EQ(h.MercenaryOrder, 1);
  EXPECT_EQ(f.Npcs[1].Level, 0);  // the second record names slot 1 with an id the wolf does not bear
  ProcessBattleMessage(0xF7, Long(id) + Bytes({2}));
  EXPECT_EQ(h.MercenaryOrder, 2);
  // An id naming another fighter of the slot changes no mode.
  ProcessBattleMessage(0xF7, Long(id + 1) + Bytes({5}));
  EXPECT_EQ(h.MercenaryOrder, 2);
  // A slot past the side ends the message.
  ProcessBattleMessage(0xF7, Long(100000000 + 250 * 100000) + Bytes({5}));
  EXPECT_NE(logs.Errors().find("0xF7"), std::string::npos);
}

// ---- formations and arrays ----------------------------------------------------------------

std::string FormationRecord(int32_t id, uint8_t kind, uint8_t members, uint8_t extra = 0) {
  return Long(id) + Bytes({kind, members, extra});
}

TEST_F(BattleMsgsTest, FormationsJoinCompleteAndLeave) {
  TQo_Fight& f = F();
  Human& me = f.Players[0];
  Human& mate = f.Players[1];
  ProcessBattleMessage(0xE2, FormationRecord(kOwn, 2, 3, 7) + FormationRecord(kMate, 4, 9));
  EXPECT_EQ(me.FormationId, 412801);
  EXPECT_EQ(f.CellAt(5, 5).FormationCount[2], 1);
  EXPECT_EQ(f.CellAt(5, 3).FormationCount[2], 1);  // slot 2: two columns left
  EXPECT_EQ(me.FormationMembers, 3);
  EXPECT_EQ(me.FormationExtra, 7);
  EXPECT_EQ(me.FormationComplete, 0);
  EXPECT_EQ(mate.FormationId, 413001);
  EXPECT_EQ(mate.FormationComplete, 1);
  EXPECT_TRUE(notes.Notices.empty());  // only the own formation is announced
  // A join of another kind keeps the formation but takes the count.
  ProcessBattleMessage(0xE2, FormationRecord(kOwn, 1, 9));
  EXPECT_EQ(me.FormationId, 412801);
  EXPECT_EQ(me.FormationComplete, 1);
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices.back().text, "阵型成立");
  // Leaving with a count of 9: left first, complete after.
  ProcessBattleMessage(0xE2, FormationRecord(kOwn, 0, 9));
  EXPECT_EQ(me.FormationId, 0);
  EXPECT_EQ(f.CellAt(5, 5).FormationCount[2], 0);
  EXPECT_EQ(me.FormationComplete, 1);
  ASSERT_EQ(notes.Notices.size(), 3u);
  EXPECT_EQ(notes.Notices[1].text, "取消布阵");
  EXPECT_EQ(notes.Notices[2].text, "阵型成立");
}

// The character sheet's element panel, drawn while the battle runs, shows
// the own complete formation as its stance: formation 1 raises the defence
// by its art's bonus and three times the record's third byte.
TEST_F(BattleMsgsTest, TheOwnCompleteFormationRaisesTheSheetsDefence) {
  TPelk_HighLevelSkill skill;
  SkillsView().SetHighLevelSkill(&skill);
  widget_test::RecordingCanvas canvas;
  SetWidgetCanvas(&canvas);
  role.FAttr42 = 45;
  role.FSkills[0] = RoleSkillRec{0, 100, 0, 4127};  // the art's bonus: 150
  role.FSkillCount = 1;
  auto shownDefence = [&] {
    canvas.calls.clear();
    SkillsModule::Get().DrawElementPanel(0, 0, 1, 0);
    std::string text;
    for (const widget_test::Call& c : canvas.Of("text"))
      if (c.text.rfind("防 ", 0) == 0) text = c.text;
    return text;
  };
  EXPECT_EQ(shownDefence(), "防   45");
  ProcessBattleMessage(0xE2, FormationRecord(kOwn, 1, 8, 2));
  EXPECT_EQ(shownDefence(), "防   45");  // eight members: not complete
  ProcessBattleMessage(0xE2, FormationRecord(kOwn, 1, 9, 2));
  EXPECT_EQ(shownDefence(), "防  201");
  SetWidgetCanvas(nullptr);
}

TEST_F(BattleMsgsTest, AWalkTakesTheFormationCellsAlongForFightersOfTheOwnCamp) {
  struct Case {
    const char* name;
    int32_t walker;
    uint8_t walkerCamp;
    bool cellsMove;  // the formation's cells are those around the new cell
  };
  const Case cases[] = {
      {"a mate of the own camp", kMate, 1, true},
      {"a mate of another camp", kMate, 3, false},
      {"the own fighter (it stays)", kOwn, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    TQo_Fight& f = F();
    ProcessBattleMessage(0xE2, FormationRecord(c.walker, 2, 3));
    const int32_t slot = c.walker == kOwn ? 0 : 1;
    Human& h = f.Players[slot];
    h.Camp = c.walkerCamp;
    const uint8_t fromRow = h.Row, fromCol = h.Col;
    ProcessBattleMessage(0xD3, Long(c.walker) + Bytes({12, 14}));
    // Kind 2 marks the fighter's cell and the cell two columns left of it.
    const uint8_t row = c.cellsMove ? 12 : fromRow, col = c.cellsMove ? 14 : fromCol;
    EXPECT_EQ(h.Row, c.walker == kOwn ? fromRow : 12);
    EXPECT_EQ(f.CellAt(row, col).FormationCount[2], 1);
    EXPECT_EQ(f.CellAt(row, col - 2).FormationCount[2], 1);
    EXPECT_EQ(h.FormationCells[1].Row, row);
    EXPECT_EQ(h.FormationCells[1].Col, col);
    if (c.cellsMove) {
      EXPECT_EQ(f.CellAt(fromRow, fromCol).FormationCount[2], 0);
      EXPECT_EQ(f.CellAt(fromRow, fromCol - 2).FormationCount[2], 0);
    } else {
      EXPECT_EQ(f.CellAt(12, 14).FormationCount[2], 0);
    }
  }
}

TEST_F(BattleMsgsTest, AFighterLeavingTheBattleLeavesItsFormationWhenItStandsInTheOwnCamp) {
  struct Case {
    const char* name;
    uint8_t camp;
    uint8_t fallen;
    bool leaves;
  } cases[] = {
      {"a mate of the own camp", 1, 0, true},
      {"a fallen mate", 1, 1, false},
      {"a fighter of another camp", 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    TQo_Fight& f = F();
    ProcessBattleMessage(0xE2, FormationRecord(kMate, 2, 3));
    Human& mate = f.Players[1];
    mate.Camp = c.camp;
    mate.Fallen = c.fallen;
    ProcessBattleMessage(0xE6, Long(kMate));
    EXPECT_EQ(mate.Present, 0);
    EXPECT_EQ(mate.FormationId, c.leaves ? 0 : 412801);
    EXPECT_EQ(f.CellAt(6, 5).FormationCount[2], c.leaves ? 0 : 1);  // the mate's old cell
  }
}

TEST_F(BattleMsgsTest, AFormationLeaveWithoutAFormationStillHandlesTheLaterRecords) {
  TQo_Fight& f = F();
  ProcessBattleMessage(0xE2, FormationRecord(kOwn, 0, 2) + FormationRecord(kMate, 3, 4));
  EXPECT_EQ(f.Players[0].FormationMembers, 2);
  EXPECT_EQ(f.Players[1].FormationId, 412901);
  EXPECT_EQ(f.Players[1].FormationMembers, 4);
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices[0].text, "取消布阵");
}

TEST_F(BattleMsgsTest, FormationRecordsOfOtherCampsAndCutRecords) {
  TQo_Fight& f = F();
  f.Players[1].Camp = 2;
  ProcessBattleMessage(0xE2, FormationRecord(kMate, 1, 3));
  EXPECT_EQ(f.Players[1].FormationId, 0);
  f.Players[1].Camp = 1;
  // A last record cut after its kind: the join happens, then the message ends.
  ProcessBattleMessage(0xE2, FormationRecord(kMate, 1, 3).substr(0, 5));
  EXPECT_EQ(f.Players[1].FormationId, 412701);
  EXPECT_EQ(f.Players[1].FormationMembers, 0);
  EXPECT_NE(logs.Errors().find("member count"), std::string::npos);
}

TEST_F(BattleMsgsTest, ArrayPlacementsAndTheOwnRoomCheck) {
  struct Case {
    const char* name;
    int32_t id;
    uint8_t row, col;
    const char* note;
    int32_t placed;
    size_t sent;
  } cases[] = {
      {"room for the three cells", 101901, 5, 5, "布阵成功", 101901, 0},
      {"two of the cells off the field", 101901, 0, 0, "空间不足,布阵失败", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBattle();
    Human& own = F().Players[0];
    own.Direction = 6;
    own.Row = c.row;
    own.Col = c.col;
    notes.Notices.clear();
    sent.clear();
    ProcessBattleMessage(0xEC, Long(kOwn) + Long(c.id));
    EXPECT_EQ(own.PlacedArray, c.placed);
    ASSERT_EQ(notes.Notices.size(), 1u);
    EXPECT_EQ(notes.Notices[0].text, c.note);
    ASSERT_EQ(sent.size(), c.sent);
    if (c.sent) { EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xEC); }
    EXPECT_EQ(F().PlayersMoved, 1);
  }
  // The mate's placement is stored without a check or a note; its removal
  // clears its cells without a note either.
  FreshBattle();
  notes.Notices.clear();
  F().Players[1].Direction = 6;
  ProcessBattleMessage(0xEC, Long(kMate) + Long(101901));
  EXPECT_EQ(F().Players[1].PlacedArray, 101901);
  EXPECT_EQ(F().CellAt(6, 5).ArrayMember, 1);
  ProcessBattleMessage(0xEC, Long(kMate) + Long(0));
  EXPECT_EQ(F().CellAt(6, 5).ArrayMember, 0);
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(BattleMsgsTest, ArraysKnown) {
  TQo_Fight& f = F();
  struct Case {
    int32_t placed;
    int32_t placedAfter;
    size_t sent;
  } cases[] = {{101901, 101901, 0}, {111301, 0, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placed);
    f.Players[0].PlacedArray = c.placed;
    sent.clear();
    ProcessBattleMessage(0xEE, Long(kOwn) + Word(3800) + Word(1201) + Word(1202) + Word(3800) + Word(1019));
    const Human& me = f.Players[0];
    EXPECT_EQ(me.ArrayCodes[2], 3800);
    EXPECT_EQ(me.ArrayCodes[4], 1202);
    EXPECT_EQ(me.ArrayCodes[11], 2307);
    EXPECT_EQ(me.LearntArray, 101901);
    EXPECT_EQ(me.PlacedArray, c.placedAfter);
    EXPECT_EQ(sent.size(), c.sent);
  }
  // Another fighter's record never withdraws anything.
  f.Players[1].PlacedArray = 111301;
  sent.clear();
  ProcessBattleMessage(0xEE, Long(kMate) + Word(0) + Word(0) + Word(0) + Word(0) + Word(1019));
  EXPECT_EQ(f.Players[1].PlacedArray, 111301);
  EXPECT_TRUE(sent.empty());
}

TEST_F(BattleMsgsTest, AFallCountsDownTheStandingEnemiesOfModeTwentyNine) {
  TQo_Fight& f = F();
  f.BattleMode = 29;
  Place(f.Npcs[2], kWolf + 100000, 2, 8, 9, 100);
  f.RecountSides();
  ASSERT_EQ(qo.EnemiesAlive, 2);
  ProcessBattleMessage(0xD8, Bytes({0}) + Long(kWolf) + Long(0));
  EXPECT_EQ(f.Npcs[1].Fallen, 1);
  EXPECT_EQ(qo.EnemiesAlive, 1);
  // A second report of the fallen wolf counts nothing more.
  ProcessBattleMessage(0xD8, Bytes({0}) + Long(kWolf) + Long(0));
  EXPECT_EQ(qo.EnemiesAlive, 1);
}

}  // namespace battlemsgs_test
