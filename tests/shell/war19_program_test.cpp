// The real program, headless, against the loopback game server: a recorded
// battle of mode 19 (the battle start, then the server's code-252
// messages) fills the team slots and places the heroes and the side-2 units
// on the field; the mode's panel replaces the control panel and shows the
// own hero.
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "features/competitions/warkind19_tables.h"
#include "features/competitions/zor_warkind19form.h"
#include "graphics/qm_editor.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/views/competitions_view.h"
#include "ui/qm_channelpop.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace war19_program_test {

using loopback::LoopbackServer;

class War19ProgramTest : public shelltest::ProgramLoopbackTest {};

TEST_F(War19ProgramTest, TheRecordedScriptPlacesHeroesAndUnitsOnTheField) {
  ASSERT_NE(EnterTown(), nullptr);
  server.PlayWar19Script();
  const bool placed = RunUntil([] {
    return QoFight && QoFight->BattleMode == 19 && QoFight->Players[2].Present && QoFight->Npcs[1].Present &&
           QoFight->Players[2].Life == 650;
  });
  ASSERT_NE(QoFight, nullptr);
  ASSERT_TRUE(placed) << "mode " << int(QoFight->BattleMode) << " p2 " << QoFight->Players[2].Present << " life "
                      << QoFight->Players[2].Life << " n1 " << int(QoFight->Npcs[1].Present) << " slot "
                      << CompetitionsView().Warkind19SlotTable().SlotOf(static_cast<int32_t>(OwnMan()->Id))
                      << " p0 " << QoFight->Players[0].CharId << " p1 " << QoFight->Players[1].CharId << " grid "
                      << int(QoFight->GridSize);
  program->RunTicks(3);
  const TQo_Fight& f = *QoFight;
  const int32_t ownId = static_cast<int32_t>(OwnMan()->Id);
  // The slots as the server filled them.
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable().SlotOf(ownId), 1);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable().SlotOf(LoopbackServer::kWar19MateId), 2);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable().SlotOf(LoopbackServer::kWar19FoeId), 8);
  EXPECT_EQ(CompetitionsView().Warkind19SlotTable()[8].Life(), 650);
  // The heroes: the own one in record 0, the others in the free records.
  struct Expected {
    int record;
    int32_t id;
    int hero;
    uint8_t camp, row, col;
  } heroes[] = {{0, ownId, 3, 1, 10, 6},
                {1, LoopbackServer::kWar19MateId, 17, 1, 13, 8},
                {2, LoopbackServer::kWar19FoeId, 51, 2, 10, 14}};
  for (const Expected& e : heroes) {
    SCOPED_TRACE(e.record);
    const Human& h = f.Players[e.record];
    EXPECT_EQ(h.CharId, e.id);
    EXPECT_EQ(h.Figure, Warkind19HeroLooks[static_cast<size_t>(e.hero)]);
    EXPECT_EQ(h.Camp, e.camp);
    EXPECT_EQ(h.Row, e.row);
    EXPECT_EQ(h.Col, e.col);
  }
  // The units of camp 2 on their cells.
  for (int slot : {0, 1}) {
    const Human& u = f.Npcs[slot];
    EXPECT_EQ(u.CharId, LoopbackServer::MonsterId(slot));
    EXPECT_EQ(u.Camp, 2);
    EXPECT_EQ(u.Row, 12 + 2 * slot);
    EXPECT_EQ(u.Col, 14);
    EXPECT_EQ(u.Life, 300);
  }
  // The mate's mark, its picture found in the data folder.
  const int32_t mate = f.IndexOfAllFighters(LoopbackServer::kWar19MateId);
  ASSERT_GE(mate, 0);
  EXPECT_TRUE(f.HasWarEffect(mate, LoopbackServer::kWar19MarkEffect));
  ASSERT_NE(qm_Qo, nullptr);
  ASSERT_NE(qm_Qo->QuellanorPics[1], nullptr);
  EXPECT_NE(qm_Qo->QuellanorPics[1]->Pixels, nullptr);
  // The panel shows the own hero with the attack armed.
  ASSERT_NE(CompetitionsView().Warkind19Form(), nullptr);
  EXPECT_TRUE(CompetitionsView().Warkind19Form()->Visible);
  EXPECT_EQ(CompetitionsView().Warkind19Form()->ShownHero, 1);
  EXPECT_EQ(CompetitionsView().Warkind19Form()->OwnHero, 1);
  EXPECT_TRUE(CompetitionsView().Warkind19Form()->ShowsOwnHero());
  EXPECT_FALSE(program->Ended());
}

// The panel's chat line and keys through the program's own mouse and
// keyboard: the channel pop-up's row goes to the panel, the typed line goes
// out on that channel, and the battle keys reach the panel.
TEST_F(War19ProgramTest, ThePanelTakesTheChannelPopUpTheTypedLineAndTheKeys) {
  ASSERT_NE(EnterTown(), nullptr);
  server.PlayWar19Script();
  ASSERT_TRUE(RunUntil([] {
    return CompetitionsView().Warkind19Form() && CompetitionsView().Warkind19Form()->ShowsOwnHero() &&
           QoFight;
  }));
  program->RunTicks(3);
  Tzor_Warkind_19_Form& w = *CompetitionsView().Warkind19Form();
  // The service channel from the pop-up (its eighth row).
  Click(Centre(w.ChannelPopButton));
  ASSERT_NE(qm_ChannelPop, nullptr);
  Click(TPoint{qm_ChannelPop->Left + 40, qm_ChannelPop->Top + 14 + 18 * 7 + 8});
  EXPECT_EQ(w.ChatChannel(), 7);
  // A line typed into the chat input and sent with Enter, two seconds or
  // more after the panel was made.
  clock->Advance(2000);
  Click(Centre(w.ChatInput));
  program->Input().InjectText("hello");
  Step();
  program->Input().InjectKey(SDLK_RETURN, true);
  Step();
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunUntil([&] { return !LastReceived(0xC7).empty(); }, 200));
  EXPECT_EQ(LastReceived(0xC7), "C7 04 68 65 6C 6C 6F");
  EXPECT_EQ(w.ChatInput->Text, "");
  EXPECT_EQ(w.ChatHistory[0], "hello");
  // Leave the chat input, then B stops the armed command.
  program->Input().InjectKey(SDLK_ESCAPE, true);
  Step();
  program->Input().InjectKey(SDLK_ESCAPE, false);
  Step();
  program->Input().InjectKey(SDLK_b, true);
  Step();
  program->Input().InjectKey(SDLK_b, false);
  Step();
  EXPECT_EQ(w.CommandState, 2);
  EXPECT_FALSE(program->Ended());
}

}  // namespace war19_program_test
