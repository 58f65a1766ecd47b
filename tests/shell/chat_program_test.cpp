// The real program, headless, in the game against the loopback server: a
// line typed into the control panel's chat line (Chinese text through the
// platform's text input) and sent with Enter goes out on the quiet channel,
// shows in the message log and over the own character. A later game of the
// account starts on the channel its settings file kept.
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/qm_editor.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class ChatProgramTest : public ProgramLoopbackTest {};

bool LogHolds(const std::string& line) {
  if (!qm_NoteForm) return false;
  for (int32_t i = 0; i < qm_NoteForm->FullTextCount; ++i)
    if (qm_NoteForm->FullTexts[static_cast<size_t>(i)].find(line) != std::string::npos) return true;
  return false;
}

// The own character's speech bubble as the player sees it in the shown
// frame: its border and its dark fill below the text (the bubble of a
// two-character line is 180 x 48 at (-83, -118) from the foot point).
bool OwnBubbleShown(const platform::Display& display) {
  const Tqm_Man* own = OwnMan();
  if (!own || !qm_MapCtrl) return false;
  const int32_t bx = own->GetX() - qm_MapCtrl->OriginX - 83, by = own->GetY() - qm_MapCtrl->OriginY - 118;
  return display.LastPixel(bx, by + 20) == 0x8C71 && display.LastPixel(bx + 179, by + 20) == 0x8C71 &&
         display.LastPixel(bx + 176, by + 44) == 0x10A3 && display.LastPixel(bx + 4, by + 4) == 0x10A3;
}

TEST_F(ChatProgramTest, ATypedLineGoesOutAndComesBackIntoTheLogAndOverTheOwnCharacter) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() != nullptr; }));
  ASSERT_NE(qm_ControlForm, nullptr);
  EXPECT_EQ(qm_ControlForm->Channel(), 2);  // every game starts on the quiet channel

  // A click on the chat line focuses it.
  program->Input().InjectMouseMove(300, 588);
  RunUntil([] { return false; }, 2);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, 300, 588);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, 300, 588);
  RunUntil([] { return false; }, 2);
  program->Input().InjectText(reinterpret_cast<const char*>(u8"你好"));  // UTF-8, as the platform gives it
  RunUntil([] { return false; }, 2);
  ASSERT_EQ(qm_ControlForm->ChatEdit->Text, "你好");
  // At most one line every two seconds, counted from the panel's creation.
  const uint32_t start = qm_NowTime;
  RunUntil([&] { return qm_NowTime - start > 2100; });
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  const size_t before = server.Received.size();
  ASSERT_TRUE(RunUntil([&] {
    for (size_t i = before; i < server.Received.size(); ++i)
      if (server.Received[i].code == 0x04) return true;
    return false;
  }));
  EXPECT_EQ(qm_ControlForm->ChatEdit->Text, "");
  EXPECT_TRUE(LogHolds("<轻>"));
  EXPECT_TRUE(LogHolds(": 你好"));
  EXPECT_EQ(OwnMan()->BubbleText, "你好");
  // The bubble is in the frame shown after the line went out, and gone
  // once its two seconds have passed.
  RunUntil([] { return false; }, 2);
  EXPECT_TRUE(OwnBubbleShown(program->Display()));
  const uint32_t said = qm_NowTime;
  RunUntil([&] { return qm_NowTime - said > 2100; });
  RunUntil([] { return false; }, 2);
  EXPECT_FALSE(OwnBubbleShown(program->Display()));
  // The request on the wire: no character in view, no attached item, the text.
  for (size_t i = before; i < server.Received.size(); ++i)
    if (server.Received[i].code == 0x04) { EXPECT_EQ(server.Received[i].payload, std::string(2, '\0') + "你好"); }
}

// The first game of an account starts on the quiet channel; the channel
// the player stepped to is kept in the account's settings file and the
// next game starts on it.
TEST_F(ChatProgramTest, ALaterGameStartsOnTheChannelTheLastOneLeft) {
  const auto quit = [&] {
    program->Close();
    ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
    program->Shutdown();
    program.reset();
    server.DropClient();
  };
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() != nullptr && qm_SceneCtrl->SceneWait == 0; }));
  EXPECT_EQ(qm_ControlForm->Channel(), 2);
  EXPECT_EQ(qm_ControlForm->ChannelButton.Caption, "轻声细语");
  Click(Centre(&qm_ControlForm->ChannelButton));
  ASSERT_EQ(qm_ControlForm->Channel(), 3);
  ASSERT_NO_FATAL_FAILURE(quit());

  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() != nullptr; }));
  EXPECT_EQ(qm_ControlForm->Channel(), 3);
  EXPECT_EQ(qm_ControlForm->ChannelButton.Caption, "门派交谈");
  ASSERT_NO_FATAL_FAILURE(quit());
}

// On the demo's server each account plays a role of its own, so each keeps
// its own channel: the channel one account stepped to does not open another
// account's game.
TEST_F(ChatProgramTest, EachAccountKeepsTheChannelOfItsOwnRole) {
  const auto play = [&](const std::string& account, uint32_t& roleId) {
    loopback::LoopbackServer::LoginReply reply;
    reply.rolePerAccount = true;  // as the demo's server
    server.ServeLogin(reply);
    server.ServeCrowd = false;
    server.SendChatGreetings = false;
    server.DeliverPotions = false;
    Tqm_StageCtrl* st = StartAtLogin();
    ASSERT_NE(st, nullptr);
    st->GatewayHost = GatewayAddress;
    st->GatewayPort = GatewayPortNumber;
    st->Login(account, LauncherPassword);
    ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && OwnMan() != nullptr; }));
    roleId = qm_Role1->FCharacterId;
  };
  const auto quit = [&] {
    program->Close();
    ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
    program->Shutdown();
    program.reset();
    server.DropClient();
  };
  uint32_t first = 0, second = 0, again = 0;
  ASSERT_NO_FATAL_FAILURE(play("tester1", first));
  EXPECT_EQ(qm_ControlForm->Channel(), 2);
  Click(Centre(&qm_ControlForm->ChannelButton));
  ASSERT_EQ(qm_ControlForm->Channel(), 3);
  ASSERT_NO_FATAL_FAILURE(quit());

  ASSERT_NO_FATAL_FAILURE(play("tester2", second));
  EXPECT_NE(second, first);
  EXPECT_EQ(qm_ControlForm->Channel(), 2);  // its first game: the quiet channel
  ASSERT_NO_FATAL_FAILURE(quit());

  ASSERT_NO_FATAL_FAILURE(play("tester1", again));
  EXPECT_EQ(again, first);
  EXPECT_EQ(qm_ControlForm->Channel(), 3);
  ASSERT_NO_FATAL_FAILURE(quit());
}

// The server's first placing of the own character takes the focus from every
// window; the text the player types at once (Chinese text comes through the
// input method without a key of its own) must still land in the chat line.
TEST_F(ChatProgramTest, TheFirstLineTypedRightAfterEnteringTheGameGoesOut) {
  ASSERT_TRUE(EnterQuietGame());
  program->Input().InjectText(reinterpret_cast<const char*>(u8"你好"));
  RunUntil([] { return false; }, 2);
  ASSERT_EQ(qm_ControlForm->ChatEdit->Text, "你好");
  // At most one line every two seconds, counted from entering the game.
  const uint32_t entered = qm_ControlForm->LastChatTime;
  RunUntil([&] { return qm_NowTime - entered > 2100; });
  const size_t before = server.Received.size();
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunUntil([&] {
    for (size_t i = before; i < server.Received.size(); ++i)
      if (server.Received[i].code == 0x04) return true;
    return false;
  }));
  for (size_t i = before; i < server.Received.size(); ++i)
    if (server.Received[i].code == 0x04) { EXPECT_EQ(server.Received[i].payload, std::string(2, '\0') + "你好"); }
  EXPECT_EQ(qm_ControlForm->ChatEdit->Text, "");
  EXPECT_TRUE(LogHolds(": 你好"));
}

// Every channel of both server modes against the loopback server: the line
// goes out and comes back from the server as the chat message of its
// channel, written into the log with the speaker's name; a whisper comes
// back from its target.
TEST_F(ChatProgramTest, EveryChannelOfBothServersComesBackFromTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() != nullptr; }));
  ASSERT_NE(qm_ControlForm, nullptr);
  // The bystander on line, whisper target and marked friend; the own role in
  // a sect, an organisation and a party.
  Tqm_Player* bystander = qm_PlayerManager->Ensure(20002);
  ASSERT_NE(bystander, nullptr);
  bystander->Name = "路人";
  qm_ControlForm->WhisperTargetId = 20002;
  qm_GameSet->FriendNames = {"路人"};
  qm_GameSet->FriendTags = {"“"};
  qm_GameSet->FriendIds = {"20002"};
  qm_Role1->SetOwnSchool(3);
  qm_Role1->SetOwnOrgId(5);
  qm_Role1->FWater = 100;
  OwnMan()->Group = 9;
  struct Case {
    bool alternate;
    int32_t channel;
    const char* echo;  // the line the server's answer writes
  } cases[] = {
      {false, 0, "<全>路人: w0"}, {false, 1, "<密>路人: w1"}, {false, 2, "<轻>路人: w2"},
      {false, 3, "<门>路人: w3"}, {false, 4, "<组>路人: w4"}, {false, 5, "<队>路人: w5"},
      {false, 6, "<友>路人: w6"}, {false, 8, "<仙>路人: w8"}, {true, 0, "<全>路人: a0"},
      {true, 1, "<轻>路人: a1"},  {true, 2, "<队>路人: a2"},  {true, 3, "<密>路人: a3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.echo);
    Commute->AlternateServer = c.alternate ? 1 : 0;
    qm_ControlForm->ChannelButton.SetChoice(c.channel);
    const std::string text = std::string(c.alternate ? "a" : "w") + std::to_string(c.channel);
    qm_ControlForm->ChatEdit->SetText(text);
    const uint32_t last = qm_ControlForm->LastChatTime;
    RunUntil([&] { return qm_NowTime - last > 2100; });
    qm_ControlForm->SendChatLine();
    EXPECT_EQ(qm_ControlForm->ChatEdit->Text, "");
    EXPECT_TRUE(RunUntil([&] { return LogHolds(c.echo); }, 200));
  }
  Commute->AlternateServer = 0;
}

}  // namespace
}  // namespace shelltest
