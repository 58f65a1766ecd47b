// The real program, headless, against the loopback game server: what a
// battle's start settles besides the battle itself (a sparring question
// still open), and the bosses whose entry brings their own pictures (the
// burst over kind 60443, the falling snakes of kind 40243), drawn by the
// frames that follow.
#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "datawriter/datawriter.h"
#include "gamedata/npc_table.h"
#include "graphics/memsur.h"
#include "loopback/loopback_players.h"
#include "platform/paths.h"
#include "program_loopback_fixture.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/figure_canvas.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

// The figure calls of the frames: the look-code figures and the additive
// pictures.
class BossFigures : public Tqm_FigureCanvas {
 public:
  void BattleRole(int32_t x, int32_t y, int32_t code, int32_t action, int32_t dir, int32_t frame, int32_t tint,
                  uint8_t jumpShadow, Tqm_MemSur& dest) override {
    roles.push_back(code);
    placed.push_back({code, x, y});
    Tqm_FigureCanvas::BattleRole(x, y, code, action, dir, frame, tint, jumpShadow, dest);
  }
  void Additive(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur& dest) override {
    added.push_back({&picture, frame.Left});
    Tqm_FigureCanvas::Additive(x, y, picture, frame, dest);
  }
  struct Added {
    const Tqm_MemSur* picture = nullptr;
    int32_t left = 0;
  };
  struct Placed {
    int32_t code = 0, x = 0, y = 0;
  };
  std::vector<int32_t> roles;
  std::vector<Placed> placed;
  std::vector<Added> added;
};

class BattleStartProgramTest : public ProgramLoopbackTest {
 protected:
  static std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  // A computer fighter entering the battle (0xE9) of the kind in side-2
  // slot 2, camp 2, on (row, col).
  static int32_t EntrantId(int32_t kind) { return 100000000 + 2 * 100000 + kind; }
  static std::string Entry(int32_t kind, uint8_t row, uint8_t col) {
    return PackLong(static_cast<uint32_t>(EntrantId(kind))) + B({2, row, col, 6, 30, 5}) + PackLong(0) + PackLong(0);
  }
  // The battle pictures archive gets the burst (two cells of 250 x 390) and
  // the four snakes; the program's own copy, not the shared sample.
  void AddBossPictures() {
    const std::string path = Path("pic\\twelve2.mrg");
    test_support::Unshare(path);
    datawriter::MrgWriter w;
    const std::vector<uint16_t> palette{0, 0xF800};
    w.Add("twelve_9", datawriter::RlePicture(500, 390, 0, 0, palette, std::vector<uint8_t>(500 * 390, 1)));
    for (int i = 1; i <= 4; ++i)
      w.Add("Snake" + std::to_string(i),
            datawriter::RlePicture(144, 384, 0, 0, palette, std::vector<uint8_t>(144 * 384, 1)));
    w.WriteFileKeeping(path);
  }
  static bool Loaded() {
    return QoFight && qm_Qo && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2 && qm_Qo->FieldPending == 0 &&
           QoFight->Players[0].Placed;
  }
  // The line is in the message log or among its notices.
  static bool NoteSeen(const std::string& line) {
    if (!qm_NoteForm) return false;
    for (int32_t i = 0; i < qm_NoteForm->FullTextCount; ++i)
      if (qm_NoteForm->FullTexts[static_cast<size_t>(i)] == line) return true;
    for (const auto& n : qm_NoteForm->Notices)
      if (n.text == line) return true;
    return std::find(qm_NoteForm->Lines.begin(), qm_NoteForm->Lines.end(), line) != qm_NoteForm->Lines.end();
  }
};

// A sparring invitation is open when the battle starts: a battle of kind
// 12 (the sparring itself) withdraws the question, as its Cancel button
// does, so the server hears the refusal; any other battle leaves it open.
struct SparringCase {
  const char* name;
  uint8_t mode;
  bool withdrawn;
};

class SparringBattleProgramTest : public BattleStartProgramTest, public ::testing::WithParamInterface<SparringCase> {};

TEST_P(SparringBattleProgramTest, ASparringBattleWithdrawsTheOpenSparringQuestion) {
  const SparringCase& c = GetParam();
  ASSERT_TRUE(EnterQuietGame());
  loopback::PlayerLook tai;
  tai.id = 30001;
  tai.name = "Tai";
  server.SendShort(0x40, loopback::Players({tai}));
  ASSERT_TRUE(RunUntil([] { return qm_PlayerManager && qm_PlayerManager->Find(30001); }));
  server.SendShort(0x5D, B({10, 1}) + PackLong(30001) + B({0}));
  ASSERT_TRUE(RunUntil([] { return DrelOKCancelForm && DrelOKCancelForm->Visible && DrelOKCancelForm->Asking(); }));
  ASSERT_EQ(qm_CommandForm->SparringPending, 1);
  const size_t from = server.Received.size();
  server.DemoBlows = false;
  server.DemoBattleMode = c.mode;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(Loaded));
  Step(5);
  const std::vector<std::string> answers = ReceivedOf(0xC1, from);
  if (c.withdrawn) {
    EXPECT_EQ(answers, std::vector<std::string>{"C1 07 02 31 75 00 00 02"});
    EXPECT_EQ(qm_CommandForm->SparringPending, 0);
    EXPECT_FALSE(DrelOKCancelForm->Asking());
  } else {
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(qm_CommandForm->SparringPending, 1);
    EXPECT_TRUE(DrelOKCancelForm->Asking());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SparringBattleProgramTest,
                         ::testing::Values(SparringCase{"Sparring", 12, true}, SparringCase{"Arena", 1, false}),
                         [](const ::testing::TestParamInfo<SparringCase>& info) {
                           return std::string(info.param.name);
                         });

// Kind 60443 enters a battle of mode 21: its burst picture is made once and
// plays once over the fighter's own figure 10694, cell after cell, then the
// fighter is drawn in its table figure again.
TEST_F(BattleStartProgramTest, TheBurstOfItsEntryPlaysOnceOverTheFighter) {
  AddBossPictures();
  BossFigures figures;
  test_support::ScopedGlobal<Tqm_FigureCanvas*> canvas(FigureCanvas, &figures);
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.DemoBattleMode = 21;
  server.StartDemoBattle();
  // The field of mode 21 is prepared (its fighters stand where the roster put them).
  ASSERT_TRUE(RunUntil(
      [] { return QoFight && qm_SceneCtrl->SceneKind == 2 && qm_Qo->FieldPending == 0 && QoFight->Npcs[1].Present; }));
  EXPECT_EQ(qm_Qo->Twelve9Frame, 0);
  // The kind stands in the NPC table as the wolf does.
  test_support::ScopedGlobal<uint16_t> record(gamedata::NpcIndex[60443],
                                              gamedata::NpcIndex[LoopbackServer::kBattleMonsterKind]);
  server.SendShort(0xE9, Entry(60443, 12, 16));
  ASSERT_TRUE(RunUntil([] { return QoFight->Npcs[2].Present && qm_Qo->Twelve9Pic; }));
  const Tqm_MemSur* burst = qm_Qo->Twelve9Pic.get();
  figures.roles.clear();
  figures.added.clear();
  // It runs to its end (39 steps of 80 ms) and stops.
  ASSERT_TRUE(RunUntil([] { return qm_Qo->Twelve9Frame == 0; }, 400));
  int bursts = 0, secondCell = 0;
  for (const BossFigures::Added& a : figures.added)
    if (a.picture == burst) ++bursts, secondCell += a.left == 250 ? 1 : 0;
  EXPECT_GT(bursts, 20);
  EXPECT_GT(secondCell, 0);
  EXPECT_NE(std::find(figures.roles.begin(), figures.roles.end(), 10694), figures.roles.end());
  // Over: no burst any more, and a second entry makes no new picture.
  figures.added.clear();
  Step(20);
  for (const BossFigures::Added& a : figures.added) EXPECT_NE(a.picture, burst);
  EXPECT_EQ(qm_Qo->Twelve9Frame, 0);
  server.SendShort(0xE9, Entry(60443, 12, 17));
  Step(10);
  EXPECT_EQ(qm_Qo->Twelve9Pic.get(), burst);
  EXPECT_EQ(qm_Qo->Twelve9Frame, 0);
}

// An event target (kinds 60720..60723) shows the rank mark its state (code
// 169, sub-code 131) names over its figure: 4 the "3" picture, 3 "2", 2 "1";
// 0 and 1 none.
TEST_F(BattleStartProgramTest, AnEventTargetShowsTheRankMarkOfItsState) {
  BossFigures figures;
  test_support::ScopedGlobal<Tqm_FigureCanvas*> canvas(FigureCanvas, &figures);
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(Loaded));
  test_support::ScopedGlobal<uint16_t> record(gamedata::NpcIndex[60721],
                                              gamedata::NpcIndex[LoopbackServer::kBattleMonsterKind]);
  server.SendShort(0xE9, Entry(60721, 12, 16));
  ASSERT_TRUE(RunUntil([] { return QoFight->Npcs[2].Present; }));
  struct Case {
    uint8_t state;
    int mark;  // index of the characters' rank pictures, -1 none
  };
  for (const Case& c : {Case{3, 1}, Case{4, 0}, Case{2, 2}, Case{1, -1}, Case{0, -1}}) {
    SCOPED_TRACE(c.state);
    server.SendShort(0xA9, B({131}) + PackLong(60721) + B({c.state}));
    Step(3);
    figures.added.clear();
    Step(3);
    for (int k = 0; k < 3; ++k) {
      const Tqm_MemSur* pic = &ManManager->RankMarks[static_cast<size_t>(k)];
      const bool drawn = std::any_of(figures.added.begin(), figures.added.end(),
                                     [&](const BossFigures::Added& a) { return a.picture == pic; });
      EXPECT_EQ(drawn, k == c.mark) << k;
    }
  }
}

// A headquarters' sacred beast (kind 44007) shows the beast of the record
// its map names (map 9602: record 2, code 169 sub-code 51), moved by the
// level of its own kind's record 4; an empty record leaves its table figure.
TEST_F(BattleStartProgramTest, ASacredBeastShowsTheBeastOfItsMapMovedByItsLevel) {
  BossFigures figures;
  test_support::ScopedGlobal<Tqm_FigureCanvas*> canvas(FigureCanvas, &figures);
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(Loaded));
  OwnMan()->SetMapNumber(9602);
  test_support::ScopedGlobal<uint16_t> record(gamedata::NpcIndex[44007],
                                              gamedata::NpcIndex[LoopbackServer::kBattleMonsterKind]);
  server.SendShort(0xE9, Entry(44007, 12, 16));
  ASSERT_TRUE(RunUntil([] { return QoFight->Npcs[2].Present; }));
  // Slot 2 kind 1 level 3 shows figure 44018.
  const int32_t beast = 44018;
  struct Case {
    uint8_t mapKind, ownLevel;
    bool shown;
  };
  std::vector<BossFigures::Placed> seen;
  for (const Case& c : {Case{0, 1, false}, Case{1, 1, true}, Case{1, 5, true}}) {
    SCOPED_TRACE(c.ownLevel);
    server.SendShort(0xA9, B({51, 2, c.mapKind, 3, 4, 1, c.ownLevel}));
    Step(3);
    figures.placed.clear();
    Step(3);
    std::vector<BossFigures::Placed> drawn;
    for (const BossFigures::Placed& p : figures.placed)
      if (p.code == beast) drawn.push_back(p);
    EXPECT_EQ(!drawn.empty(), c.shown);
    if (!drawn.empty()) seen.push_back(drawn.back());
  }
  // Level 1 of record 4 moves the figure by (20, 70), level 5 by (80, 40).
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].x - seen[0].x, 60);
  EXPECT_EQ(seen[1].y - seen[0].y, -30);
}

// Kind 40243 announces itself and lets the snakes fall over the field; the
// snakes end by themselves.
TEST_F(BattleStartProgramTest, TheSnakeBossAnnouncesItselfAndItsSnakesFallOnce) {
  AddBossPictures();
  BossFigures figures;
  test_support::ScopedGlobal<Tqm_FigureCanvas*> canvas(FigureCanvas, &figures);
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(Loaded));
  server.SendShort(0xE9, Entry(40243, 12, 16));
  ASSERT_TRUE(RunUntil([] { return QoFight->Npcs[2].Present; }));
  EXPECT_TRUE(NoteSeen("魔教教主率众杀到!"));
  ASSERT_EQ(QoFight->SnakeOn, 1);
  ASSERT_TRUE(qm_Qo->SnakePics[1] && qm_Qo->SnakePics[1]->Pixels);
  figures.roles.clear();
  Step(3);
  // The snakes carry figure 10614 down the screen until they are gone.
  EXPECT_NE(std::find(figures.roles.begin(), figures.roles.end(), 10614), figures.roles.end());
  ASSERT_TRUE(RunUntil([] { return QoFight->SnakeOn == 0; }, 600));
  EXPECT_FALSE(qm_Qo->SnakePics[1]);
  figures.roles.clear();
  Step(3);
  EXPECT_EQ(std::find(figures.roles.begin(), figures.roles.end(), 10614), figures.roles.end());
}

}  // namespace
}  // namespace shelltest
