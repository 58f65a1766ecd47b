// The real program, headless, in the game against the loopback server: the
// server's merge questions, apprentice request, memory-point question,
// warning letter and boost end show their lines and dialogs, and the
// player's answers reach the server byte for byte. A second merge question
// never turns the first one's answer into an answer for the second asker.
#include <SDL.h>

#include "base/qm_bytes.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_men.h"
#include "loopback/loopback_players.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "support/hex.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

class SocialProgramTest : public ProgramLoopbackTest {
 protected:
  // Two leaders the client knows by name.
  void SendLeaders() {
    server.SendLong(0x40, loopback::Players({{.id = 801, .name = "Wang"}, {.id = 802, .name = "Zhao"}}));
    Step(2);
  }
  void SendMergeQuestion(uint32_t asker, uint16_t members, const std::string& org) {
    server.SendShort(0xAD, std::string(1, '\x0B') + PackWord(members) + PackLong(asker) + org);
  }
  bool QuestionShown() {
    return RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible && qm_OKCancelForm->Asking(); }, 500);
  }
  bool PasswordAsked() {
    return RunUntil([] { return TextInputForm && TextInputForm->Asking() && TextInputForm->MaskedInput; }, 500);
  }
  // The payloads of the messages of that code the server received since
  // `from`, as hex.
  std::vector<std::string> Answers(int code, size_t from) const {
    std::vector<std::string> hex;
    for (size_t i = from; i < server.Received.size(); ++i)
      if (server.Received[i].code == code) hex.push_back(test_support::Hex(server.Received[i].payload));
    return hex;
  }
  bool AnswersArrive(int code, size_t from, size_t count) {
    return RunUntil([&] { return Answers(code, from).size() >= count; }, 500);
  }
  bool NoteShown(const std::string& text) {
    return RunUntil(
        [&] {
          if (!qm_NoteForm) return false;
          for (const auto& n : qm_NoteForm->Notices)
            if (n.text == text) return true;
          return false;
        },
        500);
  }
  void PressEnter() {
    program->Input().InjectKey(SDLK_RETURN, true);
    Step();
    program->Input().InjectKey(SDLK_RETURN, false);
    Step();
  }
};

TEST_F(SocialProgramTest, MergeQuestionsAreAnsweredForTheirOwnAskers) {
  ASSERT_TRUE(EnterQuietGame());
  SendLeaders();
  ASSERT_NE(qm_GameSet, nullptr);
  EXPECT_EQ(qm_GameSet->Options[13], 1);  // merge questions admitted
  const size_t from = server.Received.size();

  SendMergeQuestion(801, 12, "Red");
  ASSERT_TRUE(QuestionShown());
  EXPECT_EQ(qm_OKCancelForm->Prompt, "Red组织(人数:12人)的帮主Wang询问你是否愿意合并组织?(合并后你的组织会消失!!!)");
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(PasswordAsked());
  EXPECT_EQ(TextInputForm->Prompt, "欲合并组织请输入密码");

  // The second leader asks while the first merge's password is asked for;
  // the player refuses him, then types the password: it goes out for the
  // first leader, never for the second.
  SendMergeQuestion(802, 5, "Blue");
  ASSERT_TRUE(QuestionShown());
  EXPECT_EQ(qm_OKCancelForm->Prompt, "Blue组织(人数:5人)的帮主Zhao询问你是否愿意合并组织?(合并后你的组织会消失!!!)");
  Click(Centre(qm_OKCancelForm->CancelButton));
  ASSERT_TRUE(AnswersArrive(0x4F, from, 1));
  ASSERT_TRUE(TextInputForm->Asking());
  ASSERT_TRUE(RunUntil([] { return !qm_OKCancelForm->Visible; }, 500));  // the question closes
  Click(Centre(TextInputForm->MaskedEditor));
  program->Input().InjectText("pw9");
  Step();
  EXPECT_EQ(TextInputForm->MaskedEditor->Text, "pw9");
  EXPECT_TRUE(TextInputForm->Visible);
  EXPECT_EQ(qm_MenuHandler->Active, static_cast<Tqm_GrBasic*>(TextInputForm->MaskedEditor));
  PressEnter();
  ASSERT_TRUE(AnswersArrive(0x4F, from, 2));
  EXPECT_EQ(Answers(0x4F, from), (std::vector<std::string>{"06 22 03 00 00", "05 21 03 00 00 70 77 39"}));
  EXPECT_EQ(TextInputForm->Text.find("pw9"), std::string::npos);

  // A question still open when the next comes is refused for its asker;
  // no to the next refuses it for the next one.
  SendMergeQuestion(801, 12, "Red");
  ASSERT_TRUE(QuestionShown());
  SendMergeQuestion(802, 5, "Blue");
  ASSERT_TRUE(AnswersArrive(0x4F, from, 3));
  ASSERT_TRUE(QuestionShown());
  Click(Centre(qm_OKCancelForm->CancelButton));
  ASSERT_TRUE(AnswersArrive(0x4F, from, 4));
  EXPECT_EQ(Answers(0x4F, from), (std::vector<std::string>{"06 22 03 00 00", "05 21 03 00 00 70 77 39",
                                                           "06 21 03 00 00", "06 22 03 00 00"}));

  // The results come as lines.
  server.SendShort(0xAD, std::string(1, '\x0F') + "Blue");
  EXPECT_TRUE(NoteShown("Blue组织拒绝与你们合并"));
}

TEST_F(SocialProgramTest, MasterAndApprenticeMemoryPointsAndResultsAnswerTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  SendLeaders();
  const size_t from = server.Received.size();

  // An apprentice request: yes goes back with the requester.
  server.SendShort(0xB9, std::string(1, '\x10') + PackLong(802));
  ASSERT_TRUE(QuestionShown());
  EXPECT_EQ(qm_OKCancelForm->Prompt, "Zhao要拜你为师");
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(AnswersArrive(0x99, from, 1));
  EXPECT_EQ(Answers(0x99, from), std::vector<std::string>{"10 22 03 00 00 01"});

  // The memory point of a named map: yes asks for the teleport.
  server.SendShort(0xB9, std::string(1, '\x20') + PackWord(4396) + PackWord(10) + PackWord(20));
  ASSERT_TRUE(QuestionShown());
  EXPECT_EQ(qm_OKCancelForm->Prompt, "确定要传送到〈比武大会〉");
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(AnswersArrive(0x99, from, 2));
  EXPECT_EQ(Answers(0x99, from)[1], "22 02");

  // Lines: a warning letter, a refused apprentice request, a boost's end,
  // the lifelong school.
  server.SendShort(0xB9, std::string{'\x15', '\x02'});
  server.SendShort(0xB9, std::string{'\x0E', '\x02'});
  server.SendShort(0xBE, std::string(1, '\x18'));
  server.SendShort(0xBE, std::string{'\x14', '\x01'});
  EXPECT_TRUE(NoteShown("你的师父寄警告函给你  目前你已经收到2封警告函了"));
  EXPECT_TRUE(NoteShown("对方不愿意拜你为师"));
  EXPECT_TRUE(NoteShown("你的熟练度加倍加成状态 已经结束了"));
  EXPECT_TRUE(NoteShown("设定终身NPC门派成功"));
  EXPECT_EQ(qm_Role1->LifelongNpcSchool, 1);
  EXPECT_EQ(Answers(0x99, from).size(), 2u);
}

TEST_F(SocialProgramTest, ADissolutionIsToldAndAConfessionAnsweredByTheOnlineTime) {
  ASSERT_TRUE(EnterQuietGame());
  SendLeaders();
  server.SendShort(0x85, PackLong(801) + PackWord(5) + "Red");
  EXPECT_TRUE(NoteShown("Wang解散了Red组织"));

  // The proposer stands in view.
  loopback::ManLook wang;
  wang.id = 801;
  wang.map = server.OwnMap;
  wang.x = static_cast<uint16_t>(server.OwnX + 40);
  wang.y = server.OwnY;
  wang.name = "Wang";
  server.SendLong(0x02, loopback::MenAppear({wang}));
  ASSERT_TRUE(RunUntil([] { return ManManager && ManManager->FindMan(801); }, 500));
  const size_t from = server.Received.size();
  const auto confession = [this] {
    server.SendShort(0xBD, std::string(1, '\x49') + PackLong(801));
  };
  // Under twenty hours on line: refused at once, with a line.
  server.SendShort(0x33, PackLong(0) + PackLong(1199));
  confession();
  ASSERT_TRUE(AnswersArrive(0x31, from, 1));
  EXPECT_TRUE(NoteShown("上线时数不足"));
  // Enough hours: asked, and the answer goes back with the proposer.
  server.SendShort(0x33, PackLong(0) + PackLong(1200));
  confession();
  ASSERT_TRUE(QuestionShown());
  EXPECT_EQ(qm_OKCancelForm->Prompt, "是否接受Wang告白");
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(AnswersArrive(0x31, from, 2));
  EXPECT_EQ(Answers(0x31, from), (std::vector<std::string>{"B3 02 02 21 03 00 00", "B3 02 01 21 03 00 00"}));
}

}  // namespace
}  // namespace shelltest
