// How the program ends: 0 when the player closes it; every failure ends it
// with a non-zero status and one reason (to the terminal and the error log),
// and nothing is created outside the data folder.
#include <filesystem>

#include "base/qm_exitreason.h"
#include "graphics/font_files.h"
#include "program_loopback_fixture.h"
#include "shell/qm_launcher.h"
#include "ui/qm_loginform.h"

namespace shelltest {
namespace {

using ExitStatusTest = ProgramLoopbackTest;

TEST_F(ExitStatusTest, StartUpFailuresEndWithAReasonAndStatusOne) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<std::string> params;
    std::string reason;  // a part of the reason
  } cases[] = {
      {"no switches", [] {}, {}, kLauncherRequiredText},
      {"no data folder", [&] { platform::SetProgramFolder(root + "/nowhere"); }, LauncherParams(), "does not exist"},
      {"an empty data folder",
       [&] {
         fs::create_directories(root + "/empty");
         platform::SetProgramFolder(root + "/empty");
       },
       LauncherParams(), "pic/menu.mrg not found"},
      {"a truncated interface archive", [&] { fs::resize_file(Path("pic\\menu.mrg"), 100); }, LauncherParams(),
       "menu.mrg"},
      {"a truncated font",
       [&] {
         for (int set = 0; set <= 1; ++set) fs::resize_file(Path(FontFileName(1, set)), 1000);
       },
       LauncherParams(), "font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string saved = platform::ProgramFolder();
    c.damage();
    EXPECT_FALSE(Start(c.params));
    EXPECT_EQ(program->Shutdown(), 1);
    EXPECT_EQ(FailureExitCode(), 1);
    EXPECT_NE(FailureReason().find(c.reason), std::string::npos) << FailureReason();
    EXPECT_FALSE(platform::TakeShownDialogs().empty());  // the box
    program.reset();
    platform::SetProgramFolder(saved);
    // Nothing was made where there is no data.
    EXPECT_FALSE(fs::exists(root + "/nowhere"));
    if (fs::exists(root + "/empty")) {
      EXPECT_TRUE(fs::is_empty(root + "/empty"));
      fs::remove(root + "/empty");
    }
  }
}

TEST_F(ExitStatusTest, ThePlayersCloseEndsWithZero) {
  ASSERT_TRUE(Start(ServerParams()));
  program->RunTicks(2);
  program->Close();
  program->Run();
  EXPECT_EQ(program->Shutdown(), 0);
  EXPECT_EQ(FailureExitCode(), 0);
}

TEST_F(ExitStatusTest, AGatewayThatDoesNotAnswerEndsAfterTheTimeOutWithAReason) {
  std::vector<std::string> params = ServerParams();
  params[5] = "1";  // nothing listens there
  StartAtLogin(params);
  ASSERT_NE(qm_LoginForm, nullptr);
  program->Input().InjectText("hidden7");
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  program->RunTicks(5);
  EXPECT_FALSE(program->Ended());  // it waits out the time-out
  clock->Advance(Tqm_StageCtrl::kConnectTimeout + 1000);
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 50));
  EXPECT_EQ(program->Shutdown(), 1);
  EXPECT_NE(FailureReason().find("no answer from the game server at 127.0.0.1:1 within 50 s"), std::string::npos)
      << FailureReason();
}

TEST_F(ExitStatusTest, ALostLinkEndsWithItsBoxAndStatusOne) {
  server.ServeLogin({});
  StartAtLogin(ServerParams());
  Tqm_StageCtrl* st = qm_StageCtrl;
  program->Input().InjectKey(SDLK_RETURN, true);  // the launcher's password stands in the input
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame; }));
  platform::TakeShownDialogs();
  server.DropClient();
  const bool ended = RunUntil([&] { return program->Ended(); }, 500);
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{"server connected broken. type: 12"}));
  ASSERT_TRUE(ended);
  EXPECT_EQ(program->Shutdown(), 1);
  EXPECT_EQ(FailureReason(), "server connected broken. type: 12");
}

}  // namespace
}  // namespace shelltest
