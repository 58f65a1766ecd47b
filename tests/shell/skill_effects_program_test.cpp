// The real program, headless, against the loopback game server: the
// martial-skill effects as the skill data manager plays them. In the demo
// battle Alt+F1 puts the role's school technique in hand (the request, the
// server's switch, command 27 armed), a click on the wolf sends the action,
// and the manager's player plays the technique's effect from the own
// fighter to the wolf until its hit lands; the other hot keys and their
// refusals. On the map an item's aura plays over the character it was used
// on.
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle_steps.h"
#include "graphics/missing_pictures.h"
#include "graphics/wex_kfmanager.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class SkillEffectsProgramTest : public ProgramLoopbackTest {
 protected:
  battle_steps::Frame Frames() { return battle_steps::Frame{program.get(), &server}; }

  // Into the demo battle with the own turn open, bare-handed (the school
  // weapon taken off, as the equipment window takes it off: the palm skills
  // are the bare hand's).
  bool EnterBattle() {
    server.DemoBlows = false;
    if (!EnterTown()) return false;
    qm_Role1->Unequip(6);
    server.StartDemoBattle();
    return RunUntil(battle_steps::BattleLoaded) && battle_steps::WaitForOwnTurn(Frames());
  }

  // Presses a function key with Alt or Ctrl held.
  void FunctionKey(SDL_Keycode modifier, SDL_Keycode key) {
    program->Input().InjectKey(modifier, true);
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    program->Input().InjectKey(modifier, false);
    Step();
  }

  // The message log holds the line (a line already scrolled off counts not).
  static bool Noted(const std::string& text) {
    return std::any_of(qm_NoteForm->Notices.begin(), qm_NoteForm->Notices.end(),
                       [&](const auto& n) { return n.text == text; });
  }

  // The skill data manager's player of the effect (variant 0: the own
  // fighter's slot), null when none was made.
  static Wex_KFHandle* EffectPlayer(int32_t effectId) {
    for (int32_t k = 0; k < KFManager->KeyCount(); ++k)
      if (KFManager->Key(k).Id == effectId && KFManager->Key(k).Variant == 0) return KFManager->Player(k);
    return nullptr;
  }
};

// Alt+F1: "选用烈焰掌" in the log and the selection request (0x61, the
// technique's slot 11 and 5500); the server's switch rebuilds the command
// table and carries command 27 out with the technique (its reach marked).
// The own turns walk to the wolf until the technique reaches it; a click on
// the wolf sends the action (effect 5500xx), and the manager's player of
// that effect runs its gathering frames at the caster and goes on to its
// flight along its path to the wolf, with its pictures found; when the run
// ends the hit list goes to the server.
TEST_F(SkillEffectsProgramTest, AltF1PutsTheSchoolTechniqueInHandAndItsEffectFliesToTheWolf) {
  server.GiveSchoolTechnique = true;
  ASSERT_TRUE(EnterBattle());
  const int32_t missingBefore = MissingPictures.Count();
  const battle_steps::Frame frame = Frames();
  bool clicked = false;
  for (int turn = 0; turn < 10 && !clicked; ++turn) {
    ASSERT_TRUE(battle_steps::WaitForOwnTurn(frame));
    const size_t mark = server.Received.size();
    qm_NoteForm->Notices.clear();
    FunctionKey(SDLK_LALT, SDLK_F1);
    EXPECT_TRUE(Noted("选用烈焰掌"));
    EXPECT_EQ(ReceivedOf(0x61, mark), std::vector<std::string>{"61 0B 7C 15"});
    ASSERT_TRUE(RunUntil([] { return QoFight->CurCommand.Kind == 27 && QoFight->BoostFlagB == 0; }, 50));
    const TableStructure& unique = QoFight->CommandTable[27];
    ASSERT_EQ(unique.SkillCount, 1);
    EXPECT_EQ(unique.Skills[1].SkillId, 5500);
    const int32_t wolf = battle_steps::NearestWolf();
    ASSERT_GE(wolf, 0);
    const int32_t row = QoFight->Npcs[wolf].Row, col = QoFight->Npcs[wolf].Col;
    TPoint p{};
    if (QoFight->CellAt(row, col).AttackMark && battle_steps::CellOnScreen(row, col, p)) {
      ASSERT_TRUE(battle_steps::ClickCell(frame, row, col));
      clicked = true;
      break;
    }
    // Out of reach: back to the bar and a walk towards the wolf.
    battle_steps::RightClick(frame);
    ASSERT_TRUE(battle_steps::RunFramesUntil(frame, battle_steps::OwnTurn, 50));
    battle_steps::PressCommand(frame, 1);
    int32_t walkRow = -1, walkCol = -1;
    ASSERT_TRUE(battle_steps::NearestWalkCell(*QoFight, QoFight->Npcs[wolf], walkRow, walkCol));
    ASSERT_TRUE(battle_steps::ClickCell(frame, walkRow, walkCol));
  }
  ASSERT_TRUE(clicked);
  ASSERT_TRUE(RunUntil([&] { return !server.BattleActions.empty(); }, 100));
  const LoopbackServer::BattleActionRequest action = server.BattleActions.back();
  EXPECT_EQ(action.effectId / 100, 5500);
  const size_t mark = server.Received.size();
  const int32_t ownId = static_cast<int32_t>(OwnMan()->Id);
  // The hit lists (0xD8) of the own fighter the server has had since the
  // action.
  const auto ownHitLists = [&] {
    std::vector<LoopbackServer::BattleHitList> lists;
    for (size_t k = mark; k < server.Received.size(); ++k) {
      const auto h = server.Received[k].code == 0xD8
                         ? LoopbackServer::DecodeBattleHitList(server.Received[k].payload, ownId,
                                                               LoopbackServer::kBattleId)
                         : std::nullopt;
      if (h && h->actorId == ownId) lists.push_back(*h);
    }
    return lists;
  };

  // The effect as the own fighter plays it in the action's strike, frame
  // tick by frame tick: its gathering frames at the caster, then its
  // flight, whose path of 70-pixel steps (one point per step, kind 1) ends
  // at the wolf.
  std::set<int32_t> gathering;
  bool flew = false, struck = false;
  Wex_KFHandle* player = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!player) player = EffectPlayer(action.effectId);
        if (QoFight && QoFight->Players[0].ActionLevel == 2) {
          struck = true;
          if (player && player->Running)
            gathering.insert(player->Frame);
          else if (player)
            flew = flew || player->Frame > player->LoopStart;
        }
        return struck && !ownHitLists().empty();
      },
      500));
  EXPECT_NE(QoFight->Players[0].ActionLevel, 2) << "the hit list goes when the strike's effect has ended";
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Kind, 1);  // flies along its path
  EXPECT_EQ(player->LoopStart, 3);
  for (int32_t f : {1, 2, 3}) EXPECT_TRUE(gathering.contains(f)) << "gathering frame " << f;
  EXPECT_TRUE(flew || gathering.contains(player->LoopStart + 1));
  EXPECT_FALSE(player->PathX.empty());
  // The run has ended: the player is wound back for its next run.
  EXPECT_EQ(player->Frame, 0);
  EXPECT_TRUE(player->Setup);
  // The pictures of its layers are in the archives.
  ASSERT_EQ(player->Descriptors.size(), 3u);
  for (const PictureDescriptor& d : player->Descriptors) EXPECT_NE(d.Key, 0);
  EXPECT_EQ(MissingPictures.Count(), missingBefore);
  // The run's end sends the hit list with the wolf the click chose.
  EXPECT_FALSE(ownHitLists().front().targets.empty());
}

// The refusals and the other hot key, each in the own turn of the demo
// battle: a row or slot without a skill notes "无此武功热键" and sends
// nothing; without a school technique Alt+F1 does nothing at all; Ctrl+F1
// with the bare hand selects the first skill of the bare hand's category
// (太祖长拳, 1001) in slot 11 and arms command 3, which the server's switch
// carries out.
struct HotkeyCase {
  const char* what;
  bool technique;
  SDL_Keycode modifier, key;
  const char* note;     // the log's last line after the key
  const char* request;  // the 0x61 sent, "" none
  uint8_t command;      // the command carried out, 0 none
  friend void PrintTo(const HotkeyCase& c, std::ostream* os) { *os << c.what; }
};

class BattleHotkeyProgramTest : public SkillEffectsProgramTest, public ::testing::WithParamInterface<HotkeyCase> {};

TEST_P(BattleHotkeyProgramTest, TheHotKeysTakeWhatThePanelHolds) {
  const HotkeyCase& c = GetParam();
  server.GiveSchoolTechnique = c.technique;
  ASSERT_TRUE(EnterBattle());
  qm_NoteForm->Notices.clear();
  const size_t mark = server.Received.size();
  FunctionKey(c.modifier, c.key);
  if (*c.note)
    EXPECT_TRUE(Noted(c.note));
  else
    EXPECT_TRUE(qm_NoteForm->Notices.empty());
  const std::vector<std::string> sent = ReceivedOf(0x61, mark);
  if (*c.request)
    EXPECT_EQ(sent, std::vector<std::string>{c.request});
  else
    EXPECT_TRUE(sent.empty());
  if (c.command != 0) {
    EXPECT_TRUE(RunUntil([&] { return QoFight->CurCommand.Kind == c.command && QoFight->BoostFlagA == 0; }, 50));
  } else {
    Step(5);
    EXPECT_EQ(QoFight->BoostFlagA, 0);
    EXPECT_EQ(QoFight->BoostFlagB, 0);
    EXPECT_EQ(QoFight->CurCommand.Kind, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BattleHotkeyProgramTest,
    ::testing::Values(HotkeyCase{"CtrlF5NoFifthBareHandSkill", true, SDLK_LCTRL, SDLK_F5, "无此武功热键", "", 0},
                      HotkeyCase{"AltF2NoSecondTechnique", true, SDLK_LALT, SDLK_F2, "无此武功热键", "", 0},
                      HotkeyCase{"AltF1WithoutTechnique", false, SDLK_LALT, SDLK_F1, "", "", 0},
                      HotkeyCase{"CtrlF1FirstBareHandSkill", false, SDLK_LCTRL, SDLK_F1, "选用太祖长拳", "61 0B E9 03",
                                 3}),
    [](const ::testing::TestParamInfo<HotkeyCase>& info) { return std::string(info.param.what); });

// An item's aura (code 0x9E: item 40304 used on the own character) plays
// over the character on the map: the manager's player of the item's fixed
// effect 900001 runs its frames in its plain copy at the character, with
// its picture found, and the character's timed effect stays on.
TEST_F(SkillEffectsProgramTest, AnItemsAuraPlaysOverTheCharacterOnTheMap) {
  ASSERT_NE(EnterTown(), nullptr);
  const int32_t missingBefore = MissingPictures.Count();
  server.SendShort(0x9E, PackWord(40304) + std::string(3, '\0') + PackLong(OwnMan()->Id));
  Wex_KFHandle* player = nullptr;
  std::set<int32_t> frames;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!player) player = EffectPlayer(900001);
        if (player) frames.insert(player->Frame);
        return frames.size() >= 8;
      },
      300));
  EXPECT_EQ(OwnMan()->EffectShown, 1);
  EXPECT_EQ(OwnMan()->EffectPicture, 900001);
  EXPECT_EQ(player->Kind, 0);  // drawn where the character stands
  EXPECT_TRUE(player->FixedEntry);
  ASSERT_EQ(player->Descriptors.size(), 1u);
  EXPECT_NE(player->Descriptors[0].Key, 0);
  EXPECT_EQ(MissingPictures.Count(), missingBefore);
}

}  // namespace
}  // namespace shelltest
