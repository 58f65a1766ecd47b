// How the program ends: 0 when the player closes it; every failure ends it
// with a non-zero status and one reason (to the terminal and the error log),
// and nothing is created outside the data folder.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "base/qm_bytes.h"
#include "base/qm_exitreason.h"
#include "base/qm_filelog.h"
#include "graphics/dxsurface.h"
#include "graphics/font_files.h"
#include "graphics/qm_menuhandler.h"
#include "platform/codepage.h"
#include "platform/file_write.h"
#include "platform/instance_lock.h"
#include "program_loopback_fixture.h"
#include "shell/qm_launcher.h"
#include "support/dummy_window_driver.h"
#include "support/saved_environment.h"
#include "support/silent_gateway.h"
#include "ui/qm_controlform.h"
#include "ui/qm_loginform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_sysform.h"

namespace shelltest {
namespace {

using ExitStatusTest = ProgramLoopbackTest;

// Every byte sequence is a well-formed UTF-8 character (no overlong forms,
// no surrogates).
bool LogBytesAreUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > bytes.size()) return false;
    uint32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char t = static_cast<unsigned char>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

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
      {"a truncated interface archive", [&] {
         test_support::Unshare(Path("pic\\menu.mrg"));
         fs::resize_file(Path("pic\\menu.mrg"), 100);
       }, LauncherParams(),
       "menu.mrg"},
      {"a truncated font",
       [&] {
         for (int set = 0; set <= 1; ++set) {
           test_support::Unshare(Path(FontFileName(1, set)));
           fs::resize_file(Path(FontFileName(1, set)), 1000);
         }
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
    // The box says it (recorded headless; drawn on the display otherwise).
    const std::deque<std::string> shown = platform::TakeShownDialogs();
    EXPECT_EQ(shown.size(), 1u);
    if (!shown.empty()) {
      EXPECT_NE(shown.front().find(c.reason), std::string::npos) << shown.front();
      // The box drawn with the built-in font has a line it can show.
      if (c.params.empty()) {
        EXPECT_NE(shown.front().find("-gwsip ADDRESS"), std::string::npos) << shown.front();
      }
    }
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

// Files of more than this cannot be written while it holds, as on a full
// disk (the process's file size limit holds for every user, the owner of
// the files too); the limit before comes back afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit saved_{};
};

// A damaged interface archive, and a data folder that takes no file, are
// refused at start: one box naming the file or the folder, the reason on
// the terminal and in the error log, status 1.
TEST_F(ExitStatusTest, ADamagedArchiveOrAFolderThatCannotBeWrittenIsRefusedAtStart) {
  namespace fs = std::filesystem;
  const std::string menu = Path("pic\\menu.mrg");
  test_support::Unshare(menu);
  const std::string whole = ReadAll(menu);
  std::unique_ptr<FileSizeLimit> limit;
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string reason;  // a part of the reason
    std::string box;     // a part of the box
  } cases[] = {
      // The header and the tables are whole; the entries past the middle
      // lie beyond the file's end.
      {"an interface archive cut to half", [&] { fs::resize_file(menu, whole.size() / 2); },
       "runs past the file's end", "menu.mrg"},
      // A block of other bytes written over the first picture's header.
      {"an interface archive with a damaged picture",
       [&] {
         std::fstream f(menu, std::ios::in | std::ios::out | std::ios::binary);
         const auto* head = reinterpret_cast<const uint8_t*>(whole.data());
         f.seekp(8 + 13 * int64_t{LoadInt32LE(head)} + LoadInt32LE(head + 4) + LoadInt32LE(head + 12));
         f.write(std::string(4096, '\xA5').data(), 4096);
       },
       "does not hold what its header says", "menu.mrg"},
      {"a data folder that cannot be written", [&] { limit = std::make_unique<FileSizeLimit>(1024); },
       "cannot be written", "游戏资料夹无法写入（磁盘空间不足）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::ofstream out(menu, std::ios::binary | std::ios::trunc);
      out << whole;
    }
    ClearFailure();
    c.damage();
    EXPECT_FALSE(Start(LauncherParams()));
    limit.reset();
    EXPECT_EQ(program->Shutdown(), 1);
    EXPECT_NE(FailureReason().find(c.reason), std::string::npos) << FailureReason();
    const std::deque<std::string> shown = platform::TakeShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().find(c.box), std::string::npos) << shown.front();
    program.reset();
  }
  // The check leaves nothing in the folder.
  EXPECT_FALSE(fs::exists(root + "/.falrenne-write-check"));
  EXPECT_FALSE(fs::exists(root + "/.falrenne-write-check.tmp"));
}

// Started without a screen (no DISPLAY, no video driver asked for, not
// headless), the program cannot show its window: it says why on the terminal
// and in the error log and ends with status 1 instead of running unseen.
TEST_F(ExitStatusTest, WithoutAScreenTheStartEndsWithItsReason) {
  const bool dialogsHeadless = platform::DialogsHeadless();
  const test_support::SavedEnvironment saved{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "FALRENNE_HEADLESS"};
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("FALRENNE_HEADLESS");
  ClearFailure();
  program = std::make_unique<shell::Program>();
  const bool started = program->Start(LauncherParams(), false);
  platform::SetDialogsHeadless(dialogsHeadless);
  ASSERT_FALSE(started);
  EXPECT_EQ(program->Shutdown(), 1);
  EXPECT_NE(FailureReason().find("no screen"), std::string::npos) << FailureReason();
  program.reset();
}

// The data folder fills up in the game: a screenshot that cannot be written
// is told in the message log and leaves no file (nor a companion file for
// it); the save at exit that cannot be written is told on the terminal and
// in the error log, and the program ends with status 1.
TEST_F(ExitStatusTest, AScreenshotOrASaveThatCannotBeWrittenIsTold) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(EnterTownQuietly());
  // The line among the message log's lines or its notes still to come.
  const auto messageLogHolds = [](const std::string& line) {
    if (!qm_NoteForm) return false;
    for (int32_t i = 0; i < qm_NoteForm->FullTextCount; ++i)
      if (qm_NoteForm->FullTexts[static_cast<size_t>(i)].find(line) != std::string::npos) return true;
    for (const auto& n : qm_NoteForm->Notices)
      if (n.text.find(line) != std::string::npos) return true;
    for (const std::string& l : qm_NoteForm->Lines)
      if (l.find(line) != std::string::npos) return true;
    return false;
  };
  {
    FileSizeLimit limit(256 * 1024);
    AltKey(SDLK_p);
  }
  EXPECT_TRUE(messageLogHolds("截图无法保存：磁盘空间不足"));
  for (const std::string& path : {root + "/bmp10001.bmp", platform::TemporaryPathOf(root + "/bmp10001.bmp"),
                                   root + "/bmp10001.psf"})
    EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_NE(ReadAll(ErrorLog->FilePath()).find("the screenshot " + root + "/bmp10001.bmp could not be written"),
            std::string::npos);
  // With room again the next one is saved.
  AltKey(SDLK_p);
  EXPECT_TRUE(fs::exists(root + "/bmp10001.bmp"));
  EXPECT_EQ(FailureExitCode(), 0);
  std::string terminal;
  const std::string errorLog = ErrorLog->FilePath();
  {
    FileSizeLimit limit(1);
    // The terminal through a pipe (which the limit does not hold).
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(ends[1], 2);
    EXPECT_EQ(program->Shutdown(), 1);
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(ends[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) terminal.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
  }
  EXPECT_NE(FailureReason().find("the save at exit could not write " + OtherDatPath()), std::string::npos)
      << FailureReason();
  EXPECT_NE(terminal.find("the save at exit could not write " + OtherDatPath()), std::string::npos) << terminal;
  // The error log, full too, says so on the terminal once.
  const std::string lost = "the log " + errorLog + " cannot be written";
  ASSERT_NE(terminal.find(lost), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find(lost, terminal.find(lost) + 1), std::string::npos) << terminal;
}

TEST_F(ExitStatusTest, ThePlayersCloseEndsWithZero) {
  ASSERT_TRUE(Start(ServerParams()));
  program->RunTicks(2);
  program->Close();
  program->Run();
  EXPECT_EQ(program->Shutdown(), 0);
  EXPECT_EQ(FailureExitCode(), 0);
}

// 系统 → 离开游戏 → 确定: the logout goes out, the client closes the link
// itself and ends quietly with 0; no box about a lost link.
TEST_F(ExitStatusTest, LeavingTheGameFromTheSystemMenuEndsQuietlyWithZero) {
  ASSERT_TRUE(EnterQuietGame());
  platform::TakeShownDialogs();
  const size_t mark = server.Received.size();
  CtrlKey(SDLK_5);
  ASSERT_TRUE(RunUntil([] { return qm_SysForm && qm_SysForm->Visible; }, 20));
  Click(Centre(qm_SysForm->Entries[9]));
  clock->Advance(300);  // the entry's pressed look ends, then it asks
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible; }, 20));
  EXPECT_EQ(qm_OKCancelForm->Prompt, "确定要离开游戏？");
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 100));
  server.Poll();
  EXPECT_EQ(ReceivedOf(0x05, mark), (std::vector<std::string>{"05"}));
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_EQ(program->Shutdown(), 0);
  EXPECT_EQ(FailureExitCode(), 0);
  EXPECT_EQ(FailureReason(), "");
  // The close of the link is no error: the main log notes it, the error
  // log does not.
  std::string errors, main;
  for (const auto& e : std::filesystem::directory_iterator(root + "/log")) {
    const std::string name = e.path().filename().string();
    if (name.rfind("ErrorLog", 0) == 0) errors += ReadAll(e.path().string());
    if (name.rfind("Log", 0) == 0) main += ReadAll(e.path().string());
  }
  EXPECT_EQ(errors.find(" closed"), std::string::npos) << errors;
  EXPECT_NE(main.find("link to 127.0.0.1:" + std::to_string(server.Port()) + " closed"), std::string::npos) << main;
}

// The leave question answers the keys: Esc is its Cancel (the control
// panel stays as it was), Tab moves the focus, framed, between its buttons,
// and Enter presses the focused one.
TEST_F(ExitStatusTest, TheLeaveQuestionAnswersEscTabAndEnter) {
  ASSERT_TRUE(EnterQuietGame());
  const auto key = [&](SDL_Keycode k) {
    program->Input().InjectKey(k, true);
    program->Input().InjectKey(k, false);
    Step();
  };
  // The focus frame: two pixels outside the button's corner, on the last frame.
  const auto framed = [&](const Tqm_GrBasic* button) {
    const TRect r = button->ScreenRect();
    const uint16_t* bits = DXDraw->Surface.Bits();
    return bits[(r.Top - 2) * (DXDraw->Surface.Pitch() / 2) + r.Left - 2] == 0xFFE0;
  };
  struct Case {
    std::vector<SDL_Keycode> keys;
    bool leaves;
  };
  const Case cases[] = {
      {{SDLK_ESCAPE}, false}, {{SDLK_TAB, SDLK_RETURN}, false}, {{SDLK_TAB, SDLK_TAB, SDLK_RETURN}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    const size_t mark = server.Received.size();
    const uint8_t collapsed = qm_ControlForm->Collapsed;
    if (!qm_SysForm || !qm_SysForm->Visible) CtrlKey(SDLK_5);
    ASSERT_TRUE(RunUntil([] { return qm_SysForm && qm_SysForm->Visible; }, 20));
    Click(Centre(qm_SysForm->Entries[9]));
    clock->Advance(300);
    ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm->Visible && qm_OKCancelForm->Asking(); }, 20));
    program->Input().InjectMouseMove(790, 590);
    Step();
    EXPECT_EQ(qm_MenuHandler->Active, qm_OKCancelForm->OkButton);
    EXPECT_TRUE(framed(qm_OKCancelForm->OkButton));
    for (size_t i = 0; i + 1 < c.keys.size(); ++i) {
      key(c.keys[i]);
      const Tqm_GrBasic* focused = i % 2 == 0 ? qm_OKCancelForm->CancelButton : qm_OKCancelForm->OkButton;
      const Tqm_GrBasic* other = i % 2 == 0 ? qm_OKCancelForm->OkButton : qm_OKCancelForm->CancelButton;
      EXPECT_EQ(qm_MenuHandler->Active, focused);
      EXPECT_TRUE(framed(focused));
      EXPECT_FALSE(framed(other));
    }
    key(c.keys.back());
    if (c.leaves) {
      ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 100));
      server.Poll();
      EXPECT_EQ(ReceivedOf(0x05, mark), (std::vector<std::string>{"05"}));
      EXPECT_EQ(program->Shutdown(), 0);
      continue;
    }
    clock->Advance(300);
    ASSERT_TRUE(RunUntil([] { return !qm_OKCancelForm->Visible; }, 20));
    EXPECT_FALSE(qm_OKCancelForm->Asking());
    EXPECT_FALSE(qm_MenuHandler->Modal);
    EXPECT_FALSE(program->Ended());
    EXPECT_EQ(qm_ControlForm->Collapsed, collapsed);
    server.Poll();
    EXPECT_TRUE(ReceivedOf(0x05, mark).empty());
  }
}

TEST_F(ExitStatusTest, AGatewayThatRefusesTheConnectionIsNamedAtOnceAndEndsWithOne) {
  std::vector<std::string> params = ServerParams();
  params[5] = "1";  // nothing listens there
  Tqm_StageCtrl* st = StartAtLogin(params);
  ASSERT_NE(qm_LoginForm, nullptr);
  program->Input().InjectText("hidden7");
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  // No waiting out the time-out: the box comes within a few ticks, over the
  // login window.
  const uint32_t start = qm_NowTime;
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 50));
  EXPECT_LT(qm_NowTime - start, 5000u);
  const std::string reason = "无法连接游戏服务器 127.0.0.1:1（连接被拒绝），游戏即将结束";
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{reason}));
  EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageLogin);
  EXPECT_EQ(program->Shutdown(), 1);
  EXPECT_EQ(FailureReason(), reason);
  // The error log of the data folder has it too.
  std::string log;
  for (const auto& e : std::filesystem::directory_iterator(root + "/log"))
    if (e.path().filename().string().rfind("ErrorLog", 0) == 0) log += ReadAll(e.path().string());
  EXPECT_NE(log.find(platform::GbkToUtf8(reason)), std::string::npos) << log;
}

TEST_F(ExitStatusTest, AGatewayThatNeverAnswersEndsAfterTheTimeOutWithItsBox) {
  test_support::SilentGateway gateway;
  ASSERT_TRUE(gateway.Full());
  std::vector<std::string> params = ServerParams();
  params[5] = std::to_string(gateway.Port());
  StartAtLogin(params);
  ASSERT_NE(qm_LoginForm, nullptr);
  program->Input().InjectText("hidden7");
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  program->RunTicks(5);
  EXPECT_FALSE(program->Ended());  // the connection is still being made
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  clock->Advance(Tqm_StageCtrl::kConnectTimeout + 1000);
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 50));
  const std::string reason =
      "no answer from the game server at 127.0.0.1:" + std::to_string(gateway.Port()) + " within 50 s";
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{reason}));
  EXPECT_EQ(program->Shutdown(), 1);
  EXPECT_EQ(FailureReason(), reason);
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

TEST_F(ExitStatusTest, ASecondClientOnTheSameDataFolderIsRefusedWithItsBox) {
  const std::string lock = root + "/falrenne.lock";
  ASSERT_TRUE(Start(ServerParams()));
  {
    // While a client runs it holds the folder.
    platform::InstanceLock second;
    EXPECT_EQ(second.Acquire(lock), platform::InstanceLock::Outcome::Taken);
    EXPECT_EQ(second.Holder(), static_cast<long>(getpid()));
  }
  program->Close();
  program->Run();
  EXPECT_EQ(program->Shutdown(), 0);
  program.reset();

  // The other client (this process's own lock stands for it) holds it.
  platform::InstanceLock first;
  ASSERT_EQ(first.Acquire(lock), platform::InstanceLock::Outcome::Held);  // released at the exit above
  EXPECT_FALSE(Start(ServerParams()));
  EXPECT_EQ(program->Shutdown(), 1);
  const std::string reason = "Another Falrenne client is already running on the data folder " + root + " (process " +
                             std::to_string(getpid()) +
                             "). Close it first, or set FALRENNE_HOME to another data folder.";
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{reason}));
  EXPECT_EQ(FailureReason(), reason);
  EXPECT_EQ(FailureExitCode(), 1);
  program.reset();

  // Once the other has ended, a client starts again.
  first.Release();
  EXPECT_TRUE(Start(ServerParams()));
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}

// What a step writes to the terminal (stderr, through a pipe).
std::string TerminalOf(const std::function<void()>& step) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  std::fflush(stderr);
  const int saved = dup(2);
  dup2(ends[1], 2);
  step();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(ends[1]);
  std::string terminal;
  char buffer[4096];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) terminal.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  return terminal;
}

// The error log files below the folder's log folder that hold the text.
int ErrorLogsHolding(const std::string& folder, const std::string& text) {
  namespace fs = std::filesystem;
  int n = 0;
  std::error_code ec;
  if (!fs::is_directory(folder + "/log", ec)) return 0;
  for (const auto& e : fs::directory_iterator(folder + "/log"))
    if (e.path().filename().string().rfind("ErrorLog", 0) == 0 &&
        ReadAll(e.path().string()).find(text) != std::string::npos)
      ++n;
  return n;
}

// A start refused over the data folder: the reason in the error log where
// the folder can hold one (another client runs on it: this start's own
// error log lies beside that client's logs); where it cannot (no folder,
// no game data in it, a folder that takes no file) the terminal says the
// error log does not hold it, and nothing is made there.
TEST_F(ExitStatusTest, ARefusedStartIsInTheErrorLogOrTheTerminalSaysWhyNot) {
  namespace fs = std::filesystem;
  platform::InstanceLock other;
  std::unique_ptr<FileSizeLimit> limit;
  struct Case {
    const char* what;
    std::function<std::string()> damage;  // the folder the start is given
    std::string reason;                   // a part of the reason
    std::string noLog;                    // the terminal's line when the error log cannot hold it
  } cases[] = {
      {"no data folder", [&] { return root + "/nowhere"; }, "does not exist",
       "the error log does not hold this: no log is made outside a data folder holding the game's data"},
      {"an empty data folder",
       [&] {
         fs::create_directories(root + "/empty");
         return root + "/empty";
       },
       "pic/menu.mrg not found",
       "the error log does not hold this: no log is made outside a data folder holding the game's data"},
      {"a data folder that cannot be written",
       [&] {
         limit = std::make_unique<FileSizeLimit>(1024);
         return root;
       },
       "cannot be written", "the error log does not hold this: the data folder cannot be written"},
      {"a data folder another client runs on",
       [&] {
         EXPECT_EQ(other.Acquire(root + "/falrenne.lock"), platform::InstanceLock::Outcome::Held);
         return root;
       },
       "Another Falrenne client is already running", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string saved = platform::ProgramFolder();
    ClearFailure();
    const std::string folder = c.damage();
    platform::SetProgramFolder(folder);
    const std::string terminal = TerminalOf([&] { EXPECT_FALSE(Start(LauncherParams())); });
    limit.reset();
    other.Release();
    EXPECT_EQ(program->Shutdown(), 1);
    program.reset();
    platform::SetProgramFolder(saved);
    platform::TakeShownDialogs();
    EXPECT_NE(FailureReason().find(c.reason), std::string::npos) << FailureReason();
    EXPECT_NE(terminal.find("falrenne: " + FailureReason()), std::string::npos) << terminal;
    if (c.noLog.empty()) {
      EXPECT_EQ(ErrorLogsHolding(folder, FailureReason()), 1);
      EXPECT_EQ(terminal.find("the error log does not hold this"), std::string::npos) << terminal;
    } else {
      EXPECT_EQ(ErrorLogsHolding(folder, FailureReason()), 0);
      EXPECT_NE(terminal.find("falrenne: " + c.noLog), std::string::npos) << terminal;
    }
  }
  EXPECT_FALSE(fs::exists(root + "/nowhere"));
  EXPECT_TRUE(fs::is_empty(root + "/empty"));
}

// A second client's refusal comes before its game window exists: the box
// stands in a window of the box's own size, so the running client's game
// around it stays in view (it goes on drawing there), and Enter answers it.
TEST_F(ExitStatusTest, ASecondClientsRefusalBoxCoversOnlyTheBox) {
  platform::InstanceLock first;
  ASSERT_EQ(first.Acquire(root + "/falrenne.lock"), platform::InstanceLock::Outcome::Held);
  struct Seen {
    int windows = 0, w = 0, h = 0;
  } seen;
  const auto watch = [](void* data, SDL_Event* e) -> int {
    if (e->type != SDL_WINDOWEVENT || e->window.event != SDL_WINDOWEVENT_SHOWN) return 1;
    auto* s = static_cast<Seen*>(data);
    ++s->windows;
    if (SDL_Window* window = SDL_GetWindowFromID(e->window.windowID)) SDL_GetWindowSize(window, &s->w, &s->h);
    // The player presses Enter on the box.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = e->window.windowID;
    key.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&key);
    return 1;
  };
  {
    const test_support::DummyWindowDriver driver;
    platform::SetDialogsHeadless(false);
    // The event queue (and its watch) outlives the box's own window.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_AddEventWatch(watch, &seen);
    program = std::make_unique<shell::Program>();
    EXPECT_FALSE(program->Start(ServerParams(), false));
    SDL_DelEventWatch(watch, &seen);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    platform::SetDialogsHeadless(true);
  }
  EXPECT_EQ(program->Shutdown(), 1);
  EXPECT_EQ(seen.windows, 1);
  EXPECT_GT(seen.w, 300);
  EXPECT_LT(seen.w, platform::kViewWidth);
  EXPECT_GT(seen.h, 60);
  EXPECT_LT(seen.h, platform::kViewHeight / 2);
  const std::deque<std::string> shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown.front().find("Another Falrenne client is already running"), std::string::npos);
}

TEST_F(ExitStatusTest, LogFilesHoldTheirLinesAsUtf8) {
  ASSERT_TRUE(Start(ServerParams()));
  AddErrorLog("网路传输中断，游戏即将结束");
  AddLog("战斗开始");
  // "【Error】网路传输中断，游戏即将结束" and "战斗开始" in UTF-8.
  const std::string error =
      "\xE3\x80\x90"
      "Error"
      "\xE3\x80\x91"
      "\xE7\xBD\x91\xE8\xB7\xAF\xE4\xBC\xA0\xE8\xBE\x93\xE4\xB8\xAD\xE6\x96\xAD"
      "\xEF\xBC\x8C\xE6\xB8\xB8\xE6\x88\x8F\xE5\x8D\xB3\xE5\xB0\x86\xE7\xBB\x93\xE6\x9D\x9F\r\n";
  const std::string line = "\xE6\x88\x98\xE6\x96\x97\xE5\xBC\x80\xE5\xA7\x8B\r\n";
  const std::string errorLog = ReadAll(ErrorLog->FilePath());
  const std::string mainLog = ReadAll(MainLog->FilePath());
  ASSERT_GE(errorLog.size(), error.size());
  EXPECT_EQ(errorLog.substr(errorLog.size() - error.size()), error);
  ASSERT_GE(mainLog.size(), line.size());
  EXPECT_EQ(mainLog.substr(mainLog.size() - line.size()), line);
  EXPECT_TRUE(LogBytesAreUtf8(errorLog));
  EXPECT_TRUE(LogBytesAreUtf8(mainLog));
}

}  // namespace
}  // namespace shelltest
