// The guide through the running program: 系统 → 游戏资讯, each topic chosen
// and entered shows a page the sample data holds, and clicks leave it.
#include "program_loopback_fixture.h"
#include "ui/qm_newinfoform.h"
#include "ui/qm_sysform.h"

namespace shelltest {
namespace {

using GuidePagesProgramTest = ProgramLoopbackTest;

TEST_F(GuidePagesProgramTest, EveryTopicShowsItsPage) {
  ASSERT_TRUE(EnterQuietGame());
  CtrlKey(SDLK_5);
  ASSERT_TRUE(RunUntil([] { return qm_SysForm && qm_SysForm->Visible; }, 20));
  Click(Centre(qm_SysForm->Entries[2]));
  clock->Advance(300);  // the entry's pressed look ends, then it opens the guide
  ASSERT_TRUE(RunUntil([] { return qm_NewInfoForm && qm_NewInfoForm->Visible; }, 20));
  Tqm_NewInfoForm& guide = *qm_NewInfoForm;
  for (int32_t topic = 0; topic < Tqm_NewInfoForm::kTopicCount; ++topic) {
    SCOPED_TRACE(topic);
    Click(TPoint{guide.Left + 30 + 100 * (topic % 2) + 8, guide.Top + 25 + 20 * (topic / 2) + 8});
    ASSERT_EQ(guide.Topic, topic);
    Click(Centre(guide.EnterButton));
    // The schools' topic has three pages; a click steps on, the last leaves.
    for (int32_t page = 0; page < (topic == 2 ? 3 : 1); ++page) {
      ASSERT_EQ(guide.PageShown, 1);
      EXPECT_GE(guide.PagePicture, 0) << guide.PageName();
      Click(TPoint{400, 300});
    }
    EXPECT_EQ(guide.PageShown, 0);
    clock->Advance(300);  // the enter button's pressed look ends
    Step(2);
  }
}

}  // namespace
}  // namespace shelltest
