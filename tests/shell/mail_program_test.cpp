// The real program, headless, in the game against the loopback server: the
// messaging bird fetches the mailbox list, a row asks for its mail, the
// reply goes out with its recipients block, the sent-mail file keeps the
// last ten mails, and flowers and sky lanterns reach the server and the
// message log.
#include <SDL.h>

#include "base/qm_bytes.h"
#include "features/org/mib_editmailform.h"
#include "features/org/mib_listmailform.h"
#include "features/org/mib_mail.h"
#include "features/org/mib_readmailform.h"
#include "features/pets/rf_airlightform.h"
#include "features/pets/rf_giveflowerform.h"
#include "features/pets/rf_textinputform.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_players.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_accountfiles.h"
#include "support/hex.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"

namespace shelltest {
namespace {

std::string MailTitle(const std::string& t) { return t + std::string(30 - t.size(), ' '); }

class MailProgramTest : public ProgramLoopbackTest {
 protected:
  bool Arrived(int code, size_t from) {
    return RunUntil([&] { return Last(code, from) != nullptr; }, 500);
  }
  const loopback::Message* Last(int code, size_t from) const {
    const loopback::Message* found = nullptr;
    for (size_t i = from; i < server.Received.size(); ++i)
      if (server.Received[i].code == code) found = &server.Received[i];
    return found;
  }
  // The message log's lines joined, so that wrapped lines are found whole.
  bool LogHas(const std::string& text) const {
    std::string all;
    for (const std::string& line : qm_NoteForm->Lines) all += line.rfind("    ", 0) == 0 ? line.substr(4) : line;
    return all.find(text) != std::string::npos;
  }
  // Answers the name question by typing.
  void AnswerName(const std::string& name) {
    ASSERT_TRUE(
        RunUntil([] { return PetsView().RfTextInputForm() && PetsView().RfTextInputForm()->Asking(); }, 200));
    program->Input().InjectText(name);
    Step();
    program->Input().InjectKey(SDLK_RETURN, true);
    Step();
    program->Input().InjectKey(SDLK_RETURN, false);
    Step();
  }
};

TEST_F(MailProgramTest, BirdListReadReplyAndTheSentMailFile) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(qm_ControlForm, nullptr);
  Tqm_BirdButton* bird = qm_ControlForm->BirdButton;
  server.SendLong(0x3F, PackLong(801) + std::string(1, '\x01'));
  ASSERT_TRUE(RunUntil([&] { return bird->MailWaiting && bird->Frame == 12; }, 1000));

  size_t from = server.Received.size();
  const TRect spot = Tqm_BirdButton::HotSpot(qm_ControlForm->LogMode, SecondLogTop());
  Click(TPoint{(spot.Left + spot.Right) / 2, (spot.Top + spot.Bottom) / 2});
  ASSERT_TRUE(Arrived(0x38, from));

  const auto entry = [](const std::string& sender, char mark, const std::string& title) {
    return std::string(1, static_cast<char>(sender.size())) + sender + std::string(1, mark) + MailTitle(title);
  };
  server.SendLong(0x3E, entry("Wang", '\0', "hello") + entry("Zhao", '\x01', "old news"));
  ASSERT_TRUE(
      RunUntil([] { return OrgView().MibListMailForm() && OrgView().MibListMailForm()->Visible; }, 500));
  EXPECT_EQ(bird->MailWindowState, 1);
  EXPECT_EQ(OrgView().MibListMailForm()->UnreadLabel->Caption, "1");

  // A click on the first row's text asks for that mail.
  from = server.Received.size();
  const TRect list = OrgView().MibListMailForm()->List->ScreenRect();
  Click(TPoint{list.Left + 60, list.Top + 10 + 5});
  ASSERT_TRUE(Arrived(0x3A, from));
  EXPECT_EQ(test_support::Hex(Last(0x3A, from)->payload), "00");

  server.SendLong(0x46, std::string("\x04") + "Wang" + static_cast<char>(30 + 8) + MailTitle("hello") + "the body");
  ASSERT_TRUE(RunUntil([&] { return OrgView().MibReadMailForm() && bird->MailWindowState == 2; }, 500));
  EXPECT_EQ(OrgView().MailReadStore()->Bodies[0], "the body");

  // The reply: the recipient and title are set, the body is typed.
  OrgView().MibReadMailForm()->ReplyClick();
  Step();
  ASSERT_NE(OrgView().PersonalMailForm(), nullptr);
  EXPECT_EQ(qm_MenuHandler->Active, static_cast<Tqm_GrBasic*>(OrgView().PersonalMailForm()->Body));
  program->Input().InjectText("thanks");
  Step();
  from = server.Received.size();
  // The send button lies on the body's lower edge: a press there sends.
  Click(Centre(OrgView().PersonalMailForm()->SendButton));
  ASSERT_TRUE(Arrived(0x37, from));
  const std::string& payload = Last(0x37, from)->payload;
  const std::string head = std::string("\xFF\x01\x04", 3) + "Wang" + "Re:hello" + std::string(22, ' ') + "thanks" + "   ";
  EXPECT_EQ(test_support::Hex(payload.substr(0, head.size())), test_support::Hex(head));
  EXPECT_EQ(payload.back(), ' ');

  // Eleven more mails: the file keeps the last ten.
  for (int i = 1; i <= 11; ++i) {
    TMib_EditMailForm* form = PersonalMailWindow();
    form->Recipient->SetText("Wang");
    form->TitleEditor->SetText("mail" + std::to_string(i));
    form->Body->SetText("body " + std::to_string(i) + " ");
    form->SendClick();
    Step();
  }
  const std::vector<TMib_SavedMail> saved = ReadSavedMails(accountfiles::OwnRoleId());
  ASSERT_EQ(saved.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(saved[i].Title, MailTitle("mail" + std::to_string(i + 2)));
    EXPECT_EQ(saved[i].Body, "body " + std::to_string(i + 2) + " ");
  }
}

// A mail the bird fetched is read and put away: the bird answers the next
// click. Read from the mailbox list, the mail is put away to the list, which
// keeps the bird flapping until it closes too.
TEST_F(MailProgramTest, ThePutAwayMailLeavesTheBirdAnswering) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_BirdButton* bird = qm_ControlForm->BirdButton;
  const TRect spot = Tqm_BirdButton::HotSpot(qm_ControlForm->LogMode, SecondLogTop());
  const TPoint onBird{(spot.Left + spot.Right) / 2, (spot.Top + spot.Bottom) / 2};
  const std::string mail = std::string("\x04") + "Wang" + static_cast<char>(30 + 8) + MailTitle("hello") + "the body";
  server.SendLong(0x3F, PackLong(801) + std::string(1, '\x01'));
  ASSERT_TRUE(RunUntil([&] { return bird->MailWaiting && bird->Frame == 12; }, 1000));

  // The bird fetches a mail; it is read and closed.
  size_t from = server.Received.size();
  Click(onBird);
  ASSERT_TRUE(Arrived(0x38, from));
  server.SendLong(0x46, mail);
  ASSERT_TRUE(RunUntil([&] { return OrgView().MibReadMailForm() && bird->MailWindowState == 2; }, 500));
  Click(Centre(OrgView().MibReadMailForm()->CloseButton));
  ASSERT_TRUE(RunUntil([] { return OrgView().MibReadMailForm() == nullptr; }, 200));
  EXPECT_EQ(bird->MailWindowState, 0);
  ASSERT_TRUE(RunUntil([&] { return bird->Frame == 12; }, 1000));
  from = server.Received.size();
  Click(onBird);
  ASSERT_TRUE(Arrived(0x38, from));

  // The bird's fetch brings the mailbox list; a row's mail is read and put
  // away while the list stays open.
  server.SendLong(0x3E, std::string("\x04") + "Wang" + '\0' + MailTitle("hello"));
  ASSERT_TRUE(
      RunUntil([] { return OrgView().MibListMailForm() && OrgView().MibListMailForm()->Visible; }, 500));
  from = server.Received.size();
  const TRect list = OrgView().MibListMailForm()->List->ScreenRect();
  Click(TPoint{list.Left + 60, list.Top + 10 + 5});
  ASSERT_TRUE(Arrived(0x3A, from));
  server.SendLong(0x46, mail);
  ASSERT_TRUE(RunUntil([&] { return OrgView().MibReadMailForm() && bird->MailWindowState == 2; }, 500));
  Click(Centre(OrgView().MibReadMailForm()->CloseButton));
  ASSERT_TRUE(RunUntil([] { return OrgView().MibReadMailForm() == nullptr; }, 200));
  EXPECT_EQ(bird->MailWindowState, 1);
  EXPECT_TRUE(RunUntil([&] { return bird->Frame < 10; }, 1000)) << "the bird flaps while the list is open";
  from = server.Received.size();
  Click(onBird);
  Step(5);
  EXPECT_EQ(Last(0x38, from), nullptr);

  Click(Centre(OrgView().MibListMailForm()->CloseButton));
  ASSERT_TRUE(RunUntil([] { return OrgView().MibListMailForm() == nullptr; }, 200));
  EXPECT_EQ(bird->MailWindowState, 0);
  ASSERT_TRUE(RunUntil([&] { return bird->Frame == 12; }, 1000));
  from = server.Received.size();
  Click(onBird);
  ASSERT_TRUE(Arrived(0x38, from));
}

// A click on the landed bird while no mail waits opens the mail-writing
// window, whose face names its lines: the recipient's and the title's words
// stand before them, the body's over it.
TEST_F(MailProgramTest, TheMailWritingWindowNamesItsLines) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_BirdButton* bird = qm_ControlForm->BirdButton;
  // The server's word that a mail waits lands the bird; its word that none
  // waits leaves it landed.
  server.SendLong(0x3F, PackLong(0) + std::string(1, '\x01'));
  ASSERT_TRUE(RunUntil([&] { return bird->MailWaiting && bird->Frame == 12; }, 1000));
  server.SendLong(0x3F, PackLong(0) + std::string(1, '\x00'));
  ASSERT_TRUE(RunUntil([&] { return !bird->MailWaiting; }, 200));
  const TRect spot = Tqm_BirdButton::HotSpot(qm_ControlForm->LogMode, SecondLogTop());
  Click(TPoint{(spot.Left + spot.Right) / 2, (spot.Top + spot.Bottom) / 2});
  ASSERT_TRUE(RunUntil([] { return OrgView().PersonalMailForm() != nullptr; }, 200));
  Step(2);
  const TRect w = OrgView().PersonalMailForm()->ScreenRect();
  // Dark text pixels in the shown frame, in a place of the window.
  const auto inked = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int n = 0;
    for (int32_t y = w.Top + y0; y < w.Top + y1; ++y)
      for (int32_t x = w.Left + x0; x < w.Left + x1; ++x)
        if (program->Display().LastPixel(x, y) == 0x2104) ++n;
    return n;
  };
  EXPECT_GT(inked(20, 31, 88, 51), 20) << "the recipient's words";
  EXPECT_GT(inked(20, 63, 88, 83), 20) << "the title's words";
  EXPECT_GT(inked(32, 83, 80, 99), 20) << "the body's words";
}

// The price of a mail to the whole organisation opens the mail window
// addressed to every member, with the title to type; the mail goes out as
// the organisation's.
TEST_F(MailProgramTest, TheOrganisationMailsPriceOpensItsWindow) {
  ASSERT_TRUE(EnterQuietGame());
  server.SendShort(0x98, std::string(1, '\x01') + PackLong(300));
  bool priced = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& n : qm_NoteForm->Notices) priced = priced || n.text == "寄信给全组织人员，共需花费：300";
        return OrgView().OrgMailForm() && OrgView().OrgMailForm()->Visible;
      },
      500));
  EXPECT_TRUE(priced);
  TMib_EditMailForm* form = OrgView().OrgMailForm();
  EXPECT_EQ(form->Recipient->Text, "全组织人员");
  EXPECT_EQ(qm_MenuHandler->Active, static_cast<Tqm_GrBasic*>(form->TitleEditor));
  program->Input().InjectText("meeting");
  Step();
  const size_t from = server.Received.size();
  form->SendClick();
  ASSERT_TRUE(Arrived(0x55, from));
  EXPECT_EQ(Last(0x55, from)->payload.substr(0, 30), MailTitle("meeting"));
  EXPECT_EQ(OrgView().OrgMailForm(), nullptr);
}

TEST_F(MailProgramTest, FlowersAndLanternsReachTheServerAndTheLog) {
  ASSERT_TRUE(EnterQuietGame());
  server.SendLong(0x40, loopback::Players({{.id = 801, .name = "Wang"}}));
  Step(2);

  size_t from = server.Received.size();
  OpenGiveFlowerForm(37001);
  Step();
  PetsView().GiveFlowerForm()->Memo->SetText("for you ");
  PetsView().GiveFlowerForm()->AskName();
  AnswerName("Wang");
  ASSERT_TRUE(Arrived(0x80, from));
  EXPECT_EQ(test_support::Hex(Last(0x80, from)->payload), "89 90 00 00 C8 21 03 00 00");
  EXPECT_TRUE(LogHas("<情>"));
  EXPECT_TRUE(LogHas(": Wang,for you "));

  from = server.Received.size();
  OpenAirLightForm(38001);
  Step();
  PetsView().AirLightForm()->ThemeEditor->SetText("luck");
  PetsView().AirLightForm()->Memo->SetText("peace\r");
  PetsView().AirLightForm()->AskName();
  AnswerName("Wang");
  ASSERT_TRUE(Arrived(0x98, from));
  EXPECT_EQ(test_support::Hex(Last(0x98, from)->payload), "01 21 03 00 00 71 94 6C 75 63 6B 20 20 20 20");
  EXPECT_TRUE(LogHas("<愿>"));
  EXPECT_TRUE(LogHas(": Wang,peace"));
}

}  // namespace
}  // namespace shelltest
