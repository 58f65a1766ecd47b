// The NPC conversation window: paging, arrows, answers and the one talk
// entry point.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "features/npctalk/qm_talkform.h"
#include "gamedata/npc_table.h"
#include "graphics/widgets/widget_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/views/npctalk_view.h"
#include "world/qm_npc.h"

namespace talkform_test {

class TalkFormTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_SceneCtrl, &scene);
    // The talk action the window's end lets the scene controller finish,
    // and the one after it.
    scene.AddAction(nullptr);
    scene.AddAction(nullptr);
  }
  void TearDown() override {
    NpcTalkView().FreeTalkWindow();
    WidgetTest::TearDown();
  }
  // How many conversations ended: each finishes the scene controller's
  // head action.
  int Ended() const { return 2 - scene.ActionCount; }
  // One frame of the window alone (the page buttons are settled in Paint).
  void Paint() { talk.Draw(handler); }
  bool Upper() const { return talk.UpperArrow->Visible; }
  bool Lower() const { return talk.LowerArrow->Visible; }

  Tqm_SceneCtrl scene;
  // The conversation window, the module's own (as the program's is).
  Tqm_TalkForm& talk = NpcTalkView().PutTalkWindow(new Tqm_TalkForm);
};

TEST_F(TalkFormTest, SinglePageShowsTheLowerArrowAndItsClickEndsTheTalk) {
  talk.Clear();
  talk.OpenPages(1, {"hello"});
  talk.SetVisible(true);
  Paint();
  EXPECT_FALSE(Upper());
  EXPECT_TRUE(Lower());
  talk.NextPage();
  EXPECT_EQ(Ended(), 1);
  ASSERT_EQ(handler.HideList.Entries.size(), 1u);
  EXPECT_EQ(handler.HideList.Entries[0], &talk);
}

TEST_F(TalkFormTest, EmptyPagesAreSkippedAndTrailingOnesEndTheTalk) {
  talk.Clear();
  talk.OpenPages(6, {"", "a", "", "", "b", ""});
  talk.SetVisible(true);
  Paint();
  EXPECT_EQ(talk.Page, 1);
  EXPECT_TRUE(Upper());  // an odd page is the NPC's line
  talk.NextPage();
  EXPECT_EQ(talk.Page, 4);
  EXPECT_TRUE(Lower());
  EXPECT_EQ(Ended(), 0);
  talk.NextPage();
  EXPECT_EQ(Ended(), 1);
}

TEST_F(TalkFormTest, QuestionWithAnswersHighlightsAndReportsTheAnswer) {
  std::vector<int32_t> answers;
  talk.Clear();
  talk.OpenWithCallback([&](int32_t a) { answers.push_back(a); });
  talk.SetText("NPC");
  talk.SetAnswer(0, "yes");
  talk.SetAnswer(1, std::string(41, 'x'));  // two lines
  talk.SetPageText("question?");
  const TRect a0 = talk.AnswerRects[0], a1 = talk.AnswerRects[1];
  EXPECT_EQ(a0.Top, talk.Top + 230);
  EXPECT_EQ(a0.Bottom - a0.Top, 15);
  EXPECT_EQ(a1.Top, a0.Bottom + 2);
  EXPECT_EQ(a1.Bottom - a1.Top, 30);
  handler.MouseX = a1.Left + 3;
  handler.MouseY = a1.Top + 3;
  Paint();
  EXPECT_FALSE(Upper());
  EXPECT_FALSE(Lower());
  EXPECT_EQ(talk.AnswerColors[1], 0xF800);
  EXPECT_EQ(talk.AnswerColors[0], 0xFFFF);
  talk.MouseDown({}, a0.Left + 1, a0.Top + 1);
  EXPECT_EQ(answers, std::vector<int32_t>{0});
  EXPECT_EQ(Ended(), 1);
  // A press beside every answer picks nothing.
  talk.MouseDown({}, a0.Left - 5, a0.Top + 1);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(TalkFormTest, PageTextsAreCutAndAnswerIndicesOutsideTheWindowIgnored) {
  talk.Clear();
  talk.OpenPages(1, {std::string(300, 'p')});
  EXPECT_EQ(talk.Pages[0].size(), Tqm_TalkForm::kPageBytes);
  talk.SetAnswer(6, "no");
  talk.SetAnswer(-1, "no");
  EXPECT_FALSE(talk.HasAnswers);
  // More pages than the window holds are cut to its capacity.
  talk.OpenPages(80, std::vector<std::string>(80, "x"));
  EXPECT_EQ(talk.PageCount, Tqm_TalkForm::kPageCapacity);
}

TEST_F(TalkFormTest, NpcTalkKeepsEachPageOnItsSide) {
  Tqm_NPC npc;
  npc.Name = "Smith";
  npc.Figure = 12;
  OpenNpcTalk(&npc, {"", "first", "", "second", "reply"});
  EXPECT_EQ(talk.Partner, &npc);
  EXPECT_EQ(talk.SpeakerName, "Smith");
  EXPECT_EQ(talk.Figure, 12);
  EXPECT_EQ(talk.PortraitPicture, Tqm_TalkForm::kNoPortrait);
  EXPECT_EQ(talk.OpenCount, 1u);
  handler.ResetForms();  // the next tick shows it
  EXPECT_TRUE(talk.Visible);
  Paint();
  // Odd pages are the NPC's, even ones the player's; empty ones are stepped over.
  const std::pair<const char*, bool> shown[] = {{"first", false}, {"second", false}, {"reply", true}};
  for (const auto& [text, players] : shown) {
    SCOPED_TRACE(text);
    EXPECT_EQ(talk.Pages[static_cast<size_t>(talk.Page)], text);
    EXPECT_EQ(talk.PlayersPage(), players);
    EXPECT_EQ(Lower(), players);
    EXPECT_EQ(Upper(), !players);
    EXPECT_EQ(Ended(), 0);
    talk.NextPage();
  }
  EXPECT_EQ(Ended(), 1);
}

// A talk of empty pages alone still opens: it stops on its last page, whose
// side gives the arrow, and that arrow ends the talk.
// A scripted dialogue: each page is said by its own speaker. An NPC's page
// shows the upper arrow with that NPC's name, the player's (speaker 0) the
// lower arrow; the end of the conversation leaves speaker mode.
TEST_F(TalkFormTest, AScriptedDialogueFollowsEachPagesSpeaker) {
  const gamedata::NpcRecord saved = gamedata::NpcTable[1];
  const uint16_t savedCount = gamedata::NpcCount;
  gamedata::NpcTable[1].SetId(3001);
  gamedata::NpcTable[1].SetName("Wang");
  gamedata::NpcCount = 1;
  talk.Clear();
  talk.OpenDialogue(4, {3001, 0, 0, 3001}, {"a", "b", "", "d"});
  talk.SetVisible(true);
  EXPECT_EQ(talk.SpeakerName, "Wang");
  Paint();
  const struct {
    bool upper, lower, players;
  } pages[] = {{true, false, false}, {false, true, true}, {true, false, false}};
  for (size_t i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Upper(), pages[i].upper);
    EXPECT_EQ(Lower(), pages[i].lower);
    EXPECT_EQ(talk.PlayersPage(), pages[i].players);
    if (i + 1 < std::size(pages)) talk.NextPage();
  }
  EXPECT_EQ(talk.Page, 3);  // the empty page was stepped over
  talk.NextPage();
  EXPECT_EQ(Ended(), 1);
  EXPECT_FALSE(talk.SpeakerMode);
  gamedata::NpcTable[1] = saved;
  gamedata::NpcCount = savedCount;
}

TEST_F(TalkFormTest, NpcTalkOfEmptyPagesStopsOnItsLastPage) {
  Tqm_NPC npc;
  npc.Name = "Smith";
  OpenNpcTalk(&npc, {"", ""});
  EXPECT_EQ(talk.OpenCount, 1u);
  handler.ResetForms();
  EXPECT_TRUE(talk.Visible);
  Paint();
  EXPECT_EQ(talk.Page, 1);
  EXPECT_TRUE(Upper());
  EXPECT_FALSE(Lower());
  EXPECT_EQ(Ended(), 0);
  talk.NextPage();
  EXPECT_EQ(Ended(), 1);
}

// A question opened after a talk that stopped on a later page shows its
// answers on its first frame: they follow the page that frame settles.
TEST_F(TalkFormTest, AQuestionAfterALongerTalkDrawsItsAnswersOnItsFirstFrame) {
  talk.Clear();
  talk.OpenPages(4, {"a", "b", "c", "d"});
  talk.SetVisible(true);
  Paint();
  for (int i = 0; i < 3; ++i) talk.NextPage();
  ASSERT_EQ(talk.Page, 3);
  talk.Clear();
  talk.OpenWithCallback([](int32_t) {});
  talk.SetText("NPC");
  talk.SetAnswer(0, "yes");
  talk.SetAnswer(1, "no");
  talk.SetPageText("question?");
  canvas.calls.clear();
  Paint();
  std::vector<std::string> texts;
  for (const widget_test::Call& c : canvas.Of("text")) texts.push_back(c.text);
  for (const char* shown : {"question?", "1.", "yes", "2.", "no"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
}

}  // namespace talkform_test
