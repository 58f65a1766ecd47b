// The new-mail notice, reached through the dispatcher: the system's and the
// service centre's mails, the full mailbox, and the messaging button that
// lands for a waiting mail and stops blinking when none waits.
#include <stdexcept>

#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "support/players.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"

namespace {

class DispatchMail : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    test_support::AddPlayers(players, {{7, "seven"}});
    qm_ControlForm = new Tqm_ControlForm();
    bird = qm_ControlForm->BirdButton;
  }
  static std::string Notice(int32_t sender, uint8_t state) { return PackLong(static_cast<uint32_t>(sender)) + Bytes({state}); }
  std::string LastNote() const { return notes.Notices.empty() ? std::string("(none)") : notes.Notices.back().text; }

  Tqm_BirdButton* bird = nullptr;
};

TEST_F(DispatchMail, AMailFromASenderLandsTheBirdWithTheUnreadPicture) {
  bird->Mode = 2;
  bird->Frame = 7;
  stage.Dispatch(0x3F, Notice(7, 1));
  EXPECT_EQ(bird->MailWaiting, 1);
  EXPECT_EQ(bird->Mode, 1);
  EXPECT_EQ(bird->Frame, 0);
  EXPECT_EQ(bird->MailRead, 0);
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(DispatchMail, NoticesWithoutASenderSetWhetherAMailWaits) {
  stage.Dispatch(0x3F, Notice(0, 2));
  EXPECT_EQ(bird->MailWaiting, 1);
  EXPECT_EQ(bird->MailRead, 1);  // no new mail from anybody: the read mark stays
  stage.Dispatch(0x3F, Notice(0, 0));
  EXPECT_EQ(bird->MailWaiting, 0);
}

TEST_F(DispatchMail, TheSystemAndTheServiceCentreAreNamedAndAFullMailboxIsNoted) {
  const struct {
    int32_t sender;
    uint8_t state;
    const char* note;
    uint8_t waiting;
  } cases[] = {
      {100000000, 1, "系统寄信给你", 1},
      {100000012, 1, "客服中心 GM12寄信给你", 1},
      {7, 255, "seven想寄信给你，但信箱已满", 0},
      {8, 255, "(none)", 0},  // a sender not on line: nothing
  };
  for (const auto& c : cases) {
    notes.Notices.clear();
    bird->MailWaiting = 0;
    stage.Dispatch(0x3F, Notice(c.sender, c.state));
    EXPECT_EQ(LastNote(), c.note) << c.sender;
    EXPECT_EQ(bird->MailWaiting, c.waiting) << c.sender;
  }
}

TEST_F(DispatchMail, State250AsksTheServerAndAShortOrNegativeNoticeChangesNothing) {
  stage.Dispatch(0x3F, Notice(7, 250));
  EXPECT_EQ(SentCodes(), std::vector<int>{0x24});
  EXPECT_EQ(sent.back().size(), 1u);
  EXPECT_EQ(bird->MailWaiting, 0);
  for (const std::string& bad : {Notice(-5, 1), PackLong(7)}) {
    EXPECT_THROW(stage.Dispatch(0x3F, bad), std::out_of_range);
    EXPECT_EQ(bird->MailWaiting, 0);
  }
}

}  // namespace
