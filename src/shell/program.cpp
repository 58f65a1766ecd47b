#include "shell/program.h"
#include "shell/skilldata_setup.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "assistant/tform3.h"
#include "base/qm_exitreason.h"
#include "base/qm_filelog.h"
#include "base/qm_gmaccounts.h"
#include "base/qm_textutil.h"
#include "battle/qm_qo.h"
#include "features/crafting/crafting_module.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/kits/pya_util.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/sound_manager.h"
#include "platform/dialog.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "shell/game_modules.h"
#include "shell/input_wiring.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_dialogpainter.h"
#include "ui/qm_toolkit.h"
#include "world/mainrole.h"

namespace shell {

Program::Program() : input_(&display_), app_(input_, 20) {}

Program::~Program() { Shutdown(); }

void Program::End(int code) {
  exitCode_ = code;
  app_.Quit();
}

// Every exception that reaches the loop is contained and written to the
// error log; a forced exit ends the loop.
void Program::Guard(void (*step)(Program&, const platform::WindowMessage*), const platform::WindowMessage* m) {
  try {
    step(*this, m);
  } catch (const EProgramExit& e) {
    End(e.code);
  } catch (const std::exception& e) {
    AddErrorLog(e.what());
  } catch (...) {
    AddErrorLog("unknown exception");
  }
}

// The data folder must hold the game's data before anything is read from it
// or written into it: a missing one is named, never created.
std::string Program::MissingData() {
  const std::string& folder = platform::ProgramFolder();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    return "The data folder " + folder + " does not exist. Set FALRENNE_HOME to the game's data folder.";
  InitDataFolder(folder);
  const std::string archive = platform::ResolvePath(DataFolderPath(), "pic\\menu.mrg");
  if (archive.empty() || !std::filesystem::is_regular_file(archive, ec))
    return "No game data in " + DataFolderPath() + ": " + (archive.empty() ? "pic/menu.mrg" : archive) +
           " not found. Set FALRENNE_HOME to the game's data folder.";
  return {};
}

Program::Unwritable Program::UnwritableData() {
  const std::string& folder = platform::ProgramFolder();
  for (const std::string& f : {folder, platform::ResolvePath(folder, "log")}) {
    std::error_code ec;
    if (f.empty() || !std::filesystem::is_directory(f, ec)) continue;
    std::string why;
    if (platform::CanWriteInFolder(f, why))
      continue;
    return {"游戏资料夹无法写入（" + WriteFailureWords(platform::LastWriteErrno()) + "）：" + f +
                "。请确认磁盘尚有空间且资料夹可以写入",
            "The data folder " + f + " cannot be written (" + why +
                "): the logs, the settings and the saves would be lost. Free some space or make it writable."};
  }
  return {};
}

// The lock file lies in the data folder, beside the logs and settings two
// clients would otherwise write at once.
std::string Program::TakeDataFolder() {
  const std::string& folder = platform::ProgramFolder();
  if (folderLock_.Acquire(folder + "/falrenne.lock") != platform::InstanceLock::Outcome::Taken) return {};
  const long holder = folderLock_.Holder();
  return "Another Falrenne client is already running on the data folder " + folder +
         (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
         ". Close it first, or set FALRENNE_HOME to another data folder.";
}

bool Program::RefuseStart(const std::string& reason, const std::string& box, const std::string& noLog) {
  const bool logged = noLog.empty() && OpenErrorLogAlone();
  ReportFailure(reason);
  if (!logged) {
    const std::string why =
        noLog.empty() ? "its file in " + platform::ResolvePath(platform::ProgramFolder(), "log") + " could not be opened"
                      : noLog;
    std::fprintf(stderr, "falrenne: the error log does not hold this: %s\n", why.c_str());
    std::fflush(stderr);
  }
  CloseProgramLogs();
  platform::ShowMessageDialog(box.empty() ? reason : box);
  folderLock_.Release();
  exitCode_ = 1;
  shutDown_ = true;  // nothing was started
  return false;
}

bool Program::Start(const std::vector<std::string>& params, bool headless) {
  ClearFailure();
  // The locale decides, before any window or box, whether shown texts are
  // converted to BIG5.
  IsSimplifiedChinese();
  if (headless || platform::HeadlessRequested()) platform::SetDialogsHeadless(true);
  // A folder that is missing, holds no game data or takes no file gets no
  // log of the program; a folder another client runs on gets this start's
  // own error log beside that client's logs.
  if (const std::string missing = MissingData(); !missing.empty())
    return RefuseStart(missing, {}, "no log is made outside a data folder holding the game's data");
  if (const Unwritable unwritable = UnwritableData(); !unwritable.line.empty())
    return RefuseStart(unwritable.line, unwritable.box, "the data folder cannot be written");
  if (const std::string taken = TakeDataFolder(); !taken.empty()) return RefuseStart(taken, {}, {});
  modules_ = BuildModules();
  MainUnitInitialize();
  platform::DisplayOptions options;
  options.gbkTitle = "Falrenne";
  options.headless = headless || platform::HeadlessRequested();
  if (options.headless) platform::SetDialogsHeadless(true);
  if (!display_.Open(options)) {
    // Without a window nobody could play: the reason goes to the error log
    // and the terminal, and the program ends with status 1 instead of
    // running unseen.
    ReportFailure("the game window could not be opened: " + display_.LastError());
    Shutdown();
    exitCode_ = 1;
    return false;
  }
  platform::SetDialogParent(display_.Window());
  // Boxes are drawn in the window with the game's font once it is loaded.
  platform::SetDialogPainter(&GameDialogPainter());
  platform::SetDialogScreen(&display_, &input_);
  form_ = std::make_unique<TForm1>(&display_);
  form_->OnClose = [this] { app_.Quit(); };
  for (const std::string& p : params)
    if (p == kExitAfterFirstFrameSwitch) exitAfterFirstFrame_ = true;
  app_.SetTickHandler([this] {
    Guard(
        [](Program&, const platform::WindowMessage*) {
          if (Commute) Commute->Poll();
          if (Form1 && Form1->TimerEnabled) Form1->DXTimer1Timer();
        },
        nullptr);
    if (exitAfterFirstFrame_ && display_.PresentCount() > 0) {
      // The moment the frame is on the screen, for whoever timed the start
      // (the shutdown that follows is not part of it).
      std::fputs("first frame shown\n", stdout);
      std::fflush(stdout);
      app_.Quit();
    }
  });
  app_.SetMessageHandler([this](const platform::WindowMessage& m) {
    Guard([](Program&, const platform::WindowMessage* msg) { if (Form1) Form1->HandleMessage(*msg); }, &m);
  });
  try {
    form_->FormCreate(params);
  } catch (const EProgramExit& e) {
    End(e.code);
    return false;
  } catch (const std::exception& e) {
    // A damaged archive or table: one box naming it, the reason on the
    // terminal and in the error log.
    platform::ShowMessageDialog(e.what());
    ReportFailure(e.what());
    form_->Closing = 1;
    End(1);
    return false;
  }
  // The game-master account sets are configuration.
  LoadGmAccounts(platform::ProgramPath("setting\\GmAccounts.ini"));
  // The assistant's window stands beside the game window.
  Form3 = new TForm3(!display_.IsHeadless());
  Form3->MainWindowFrame = [this](int& left, int& top, int& width) {
    int height = 0;
    display_.WindowPosition(left, top);
    display_.WindowSize(width, height);
  };
  // Automatic compose asks the crafting table for the product's recipe.
  Form3->RecipeOf = [](uint16_t product, int32_t& recipe, int32_t& rank) {
    return CraftingModule::Get().RecipeOfProduct(product, recipe, rank);
  };
  return true;
}

void Program::Run() { app_.Run(); }

uint64_t Program::RunTicks(uint64_t n) { return app_.RunTicks(n); }

void Program::Close() {
  if (form_) form_->Close();
}

int Program::Shutdown() {
  if (shutDown_) return exitCode_;
  shutDown_ = true;
  // A battle still running ends first, while the world it reads is there.
  if (qm_Qo) qm_Qo->EndBattle();
  if (form_) {
    try {
      form_->FormDestroy();
    } catch (const std::exception& e) {
      AddErrorLog(e.what());
    }
  }
  // What the start-up made and the process end would free.
  if (qm_StageCtrl) {
    qm_StageCtrl->Destroy();
    delete qm_StageCtrl;
    qm_StageCtrl = nullptr;
  }
  if (form_) form_->FinalizeDevice();
  ItemPicDB.reset();
  PicDB.reset();
  FreeSkillData();
  DragSurface.reset();
  delete ChineseFont;
  ChineseFont = nullptr;
  delete PyaForTeststr;
  PyaForTeststr = nullptr;
  SoundManager.reset();
  MainRole.reset();
  delete qm_GameSet;
  qm_GameSet = nullptr;
  FreeWidgetToolkit();
  UnwireGameInput();
  delete qm_Qo;
  qm_Qo = nullptr;
  DXDraw = nullptr;
  form_.reset();
  platform::SetDialogScreen(nullptr, nullptr);
  platform::SetDialogPainter(nullptr);
  delete Form3;
  Form3 = nullptr;
  ResetGmAccounts();
  display_.Close();
  MainUnitFinalize();
  modules_.reset();
  folderLock_.Release();
  // A failure that ended the program decides its status.
  if (exitCode_ == 0) exitCode_ = FailureExitCode();
  return exitCode_;
}

int RunProgram(int argc, char** argv) {
  std::vector<std::string> params;
  for (int i = 1; i < argc; ++i) params.emplace_back(argv[i]);
  Program program;
  if (program.Start(params, false)) program.Run();
  return program.Shutdown();
}

}  // namespace shell
