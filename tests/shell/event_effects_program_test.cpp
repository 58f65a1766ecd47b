// The real program, headless, in the demo town against the loopback server:
// effects queued on the scene controller as a map event queues them, run by
// the frame tick. A choice list shows its texts in the talk window and a
// choice ends the event's action; an NPC service sends its request.
#include <SDL.h>

#include "features/npctalk/qm_talkform.h"
#include "gendata/events_scripts.h"
#include "graphics/dxsurface.h"
#include "program_loopback_fixture.h"
#include "scene/mib_effect.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "support/views/npctalk_view.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace shelltest {
namespace {

class EventEffectsProgramTest : public ProgramLoopbackTest {
 protected:
  // Queues an effect raised by the town's scholar, as his event would.
  TMib_Effect& Queue(uint8_t kind) {
    TMib_Effect* e = qm_SceneCtrl->AddAction(NPCManager->FindByMapId(gendata::kNoticeBoardNpc));
    e->Kind = kind;
    return *e;
  }
  bool QueueEmpty() {
    return RunUntil([] { return qm_SceneCtrl->ActionCount == 0 && !qm_SceneCtrl->ActionBusy; }, 100);
  }
  size_t Count(uint8_t code, const std::string& payload) const {
    size_t n = 0;
    for (const auto& m : server.Received) n += m.code == code && m.payload == payload;
    return n;
  }
};

TEST_F(EventEffectsProgramTest, AChoiceListShowsItsTextsAndAChoiceEndsTheAction) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_TalkForm* talk = NpcTalkView().TalkWindow();
  ASSERT_NE(talk, nullptr);
  const int32_t first = static_cast<int32_t>(gendata::kFirstTalkText), second = first + 10;
  TMib_Effect& e = Queue(28);
  e.PairList = {{7, first}, {0, -1}, {9, second}};
  ASSERT_TRUE(RunUntil([&] { return talk->Visible && talk->HasAnswers; }, 100));
  EXPECT_EQ(talk->AnswerCount, 3);
  EXPECT_EQ(talk->Answers[0], Mib_Event->GetText(first));
  EXPECT_FALSE(talk->Answers[0].empty());
  EXPECT_EQ(talk->Answers[1], "");
  EXPECT_EQ(talk->Answers[2], Mib_Event->GetText(second));
  EXPECT_EQ(talk->SpeakerName, NPCManager->FindByMapId(gendata::kNoticeBoardNpc)->Name);
  EXPECT_EQ(Mib_Event->CloseFight, 1);
  // The action waits for the window.
  Step(10);
  EXPECT_EQ(qm_SceneCtrl->ActionCount, 1);
  const TRect r = talk->AnswerRects[2];
  Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
  ASSERT_TRUE(QueueEmpty());
  EXPECT_TRUE(RunUntil([&] { return !talk->Visible; }, 50));
  EXPECT_EQ(Mib_Event->CloseFight, 0);
}

// A map event's talk keeps each page in its place: the odd pages are the
// speaker's, under his name, the even ones the player's own lines; empty
// pages (text id -1) are stepped over, and the arrows turn the pages.
TEST_F(EventEffectsProgramTest, ATalksEvenPagesAreThePlayersOwnLines) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_TalkForm* talk = NpcTalkView().TalkWindow();
  ASSERT_NE(talk, nullptr);
  const int32_t line = static_cast<int32_t>(gendata::kFirstTalkText) + 10 * gendata::kNoticeBoardNpc;
  Queue(1).Texts = {-1, line, line + 1, -1};
  ASSERT_TRUE(RunUntil([&] { return talk->Visible; }, 100));
  Step(2);
  const struct {
    int32_t page;
    bool players;
  } shown[] = {{1, false}, {2, true}};
  for (const auto& s : shown) {
    SCOPED_TRACE(s.page);
    EXPECT_EQ(talk->Page, s.page);
    EXPECT_FALSE(talk->Pages[static_cast<size_t>(s.page)].empty());
    EXPECT_EQ(talk->PlayersPage(), s.players);
    // Each page's name line under the portrait: the speaker's, or on the
    // player's own lines the player's name.
    Step(1);
    int32_t written = 0;
    for (int32_t y = talk->NameY; y < talk->NameY + 16; ++y)
      for (int32_t x = talk->Left + 40; x < talk->Left + 170; ++x) written += DXDraw->Surface.Pixel(x, y) == 0xFFFF;
    EXPECT_GT(written, 20);
    EXPECT_EQ(talk->LowerArrow->Visible, s.players);
    EXPECT_EQ(talk->UpperArrow->Visible, !s.players);
    EXPECT_EQ(qm_SceneCtrl->ActionCount, 1);  // the action waits for the window
    Click(Centre(s.players ? talk->LowerArrow : talk->UpperArrow));
  }
  // The last page is empty: the arrow of the player's line ends the talk.
  ASSERT_TRUE(QueueEmpty());
  EXPECT_TRUE(RunUntil([&] { return !talk->Visible; }, 50));
}

TEST_F(EventEffectsProgramTest, TheServiceOfCode145SendsItsRequest) {
  ASSERT_TRUE(EnterTownQuietly());
  Queue(19).Code = 145;
  ASSERT_TRUE(RunUntil([&] { return Count(0x9E, "\x56") == 1; }, 100));
  EXPECT_TRUE(QueueEmpty());
}

}  // namespace
}  // namespace shelltest
