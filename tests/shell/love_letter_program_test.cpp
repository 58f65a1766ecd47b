// The real program, headless, against the loopback server: a love letter
// read in the reading window is answered through the love-letter window
// with its recipient and title locked; the answer tells the server of the
// answer unless the love-letter board already marks it; a new love letter
// from the confession wall's posting row goes out with its kind when the
// writer carries the paper and the money, and is refused otherwise.
#include <SDL.h>

#include <algorithm>

#include "base/qm_bytes.h"
#include "features/npcservices/npc_service.h"
#include "features/org/mib_editmailform.h"
#include "features/org/mib_readmailform.h"
#include "features/org/wedding_common.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "ui/drel_form.h"
#include "world/qm_role.h"

namespace shelltest {
namespace love_letters {

const std::string kLetterTitle = std::string("情人节告白信") + std::string(18, ' ');

// The answer's title as the reply writes it: "Re:" and the first 27 bytes,
// converted in the simplified text mode.
std::string AnswerTitle() {
  const std::string title = "Re:" + kLetterTitle.substr(0, 27);
  return IsSimplifiedMode(false) ? Big5ToGb(title) : title;
}

class LoveLetterProgramTest : public ProgramLoopbackTest {
 protected:
  // The server hands over a love letter from Wang; the reading window's
  // reply button is pressed.
  void ReadAndAnswerLetter() {
    server.SendLong(0x46, std::string("\x04") + "Wang" + static_cast<char>(30 + 4) + kLetterTitle + "love");
    ASSERT_TRUE(RunUntil([] { return OrgView().MibReadMailForm() != nullptr; }, 500));
    Step(40);
    Click(Centre(OrgView().MibReadMailForm()->ReplyButton));
    ASSERT_TRUE(RunUntil([] { return OrgView().LoveLetterMailForm() != nullptr; }, 50));
  }
  // The open love-letter window's body typed and its send button pressed.
  void SendBody(const std::string& body) {
    TMib_EditMailForm* form = OrgView().LoveLetterMailForm();
    qm_MenuHandler->SetActive(form->Body);
    program->Input().InjectText(body);
    Step();
    Click(Centre(form->SendButton));
    Step(2);
  }
  // The mail request's head with its one recipient as the server got it.
  static std::string MailHead(const std::string& to) {
    return test_support::Hex(std::string("\x37\xFF\x01", 3) + static_cast<char>(to.size()) + to);
  }
  // The love-letter board: one letter from `writer` to `to`, answered or not.
  void SendBoard(const std::string& writer, const std::string& to, bool answered) {
    std::string record(563, '\0');
    record[8] = static_cast<char>(writer.size());
    std::copy(writer.begin(), writer.end(), record.begin() + 9);
    record[272] = static_cast<char>(to.size());
    std::copy(to.begin(), to.end(), record.begin() + 273);
    if (answered) record.replace(281, 4, "\x03yes");
    server.SendLong(0xBD, std::string("\x3F\x01", 2) + record);
    ASSERT_TRUE(RunUntil([] { return OrgView().MailLists().MailCount == 1; }, 100));
  }
};

TEST_F(LoveLetterProgramTest, AnAnswerTellsTheServerOnlyOnce) {
  ASSERT_TRUE(EnterQuietGame());
  size_t mark = server.Received.size();
  ASSERT_NO_FATAL_FAILURE(ReadAndAnswerLetter());
  // The ranking is asked for anew; the reading window is gone.
  EXPECT_EQ(ReceivedOf(0x31, mark), std::vector<std::string>{"31 AA 01"});
  EXPECT_EQ(OrgView().MibReadMailForm(), nullptr);
  TMib_EditMailForm& form = *OrgView().LoveLetterMailForm();
  EXPECT_EQ(form.Recipient->Text, "Wang");
  EXPECT_EQ(form.Recipient->Editable, 0);
  EXPECT_EQ(form.TitleEditor->Text, AnswerTitle());
  EXPECT_EQ(form.TitleEditor->Editable, 0);

  // Not answered before: the answer's kind, then the mail.
  mark = server.Received.size();
  SendBody("yes");
  ASSERT_EQ(ReceivedOf(0x31, mark), std::vector<std::string>{"31 AA 02 02"});
  ASSERT_EQ(ReceivedOf(0x37, mark).size(), 1u);
  EXPECT_EQ(ReceivedOf(0x37, mark)[0].rfind(MailHead("Wang"), 0), 0u);
  EXPECT_EQ(OrgView().LoveLetterMailForm(), nullptr);

  // The board marks the answer: the second answer is a plain mail.
  SendBoard("Wang", WeddingOwnName(), true);
  ASSERT_NO_FATAL_FAILURE(ReadAndAnswerLetter());
  mark = server.Received.size();
  SendBody("again");
  EXPECT_TRUE(ReceivedOf(0x31, mark).empty());
  EXPECT_EQ(ReceivedOf(0x37, mark).size(), 1u);
}

TEST_F(LoveLetterProgramTest, ANewLetterNeedsThePaperAndTheMoney) {
  ASSERT_TRUE(EnterQuietGame());
  server.GiveItems(37280, 1);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(37280) >= 1; }, 200));
  const auto post = [this] {
    NpcService(208, nullptr);
    TDrel_Form* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = NpcTalkView().TextWindow()) && menu->Visible; }, 50));
    Step(40);
    const TRect r = menu->DrawnRowRect(1);
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
    ASSERT_TRUE(RunUntil([] { return OrgView().LoveLetterMailForm() != nullptr; }, 50));
  };
  const struct {
    const char* name;
    int64_t moneyAtSend;
    std::vector<std::string> kinds;
    size_t mails;
  } cases[] = {
      {"paper and money", 100000, {"31 AA 02 01"}, 1},
      {"money spent meanwhile", 99999, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm_Role1->FMoney = 100000;
    ASSERT_NO_FATAL_FAILURE(post());
    TMib_EditMailForm& form = *OrgView().LoveLetterMailForm();
    EXPECT_EQ(form.TitleEditor->Text, "情人节告白信");
    EXPECT_EQ(form.TitleEditor->Editable, 0);
    EXPECT_EQ(qm_MenuHandler->Active, static_cast<Tqm_GrBasic*>(form.Recipient));
    program->Input().InjectText("Li");
    Step();
    qm_Role1->FMoney = c.moneyAtSend;
    const size_t mark = server.Received.size();
    SendBody("be mine");
    EXPECT_EQ(ReceivedOf(0x31, mark), c.kinds);
    EXPECT_EQ(ReceivedOf(0x37, mark).size(), c.mails);
    // The window closes either way.
    EXPECT_EQ(OrgView().LoveLetterMailForm(), nullptr);
  }
}

}  // namespace love_letters
}  // namespace shelltest
