// A private copy of the sample data tree (see support/sample_families.h)
// as the program folder, headless dialogs, a fake clock, and the program's
// globals restored after each test.
#pragma once
#include "support/sample_families.h"
#include "support/scratch_folder.h"
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "graphics/missing_pictures.h"
#include "graphics/mrgfile.h"
#include "handlers/chat.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "protocol/qm_musicchoice.h"
#include "shell/program.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "world/mapview_hooks.h"
#include "world/qm_role.h"

namespace shelltest {

// The bytes of a file (empty when it cannot be read), read as a whole: the
// tests read every file of a data folder, and a character at a time that was
// most of a test's time.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  return std::move(bytes).str();
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::error_code ec;
  std::filesystem::remove(path, ec);  // a new file: large sample files are shared
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline const std::vector<std::string>& LauncherParams() {
  static const std::vector<std::string> params = {"-r",       "vxhs",  "-gwsip",   "127.0.0.1", "-gwsport",
                                                  "7000",     "-lsname", "Falrenne", "-gwsname", "Server",
                                                  "-account", "tester", "-password", "secret"};
  return params;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = test_support::MakeScratchFolder("shell_run");
    test_support::LinkAllFamilies(root);
    savedProgramFolder = platform::ProgramFolder();
    savedShare = ShareFolder;
    platform::SetProgramFolder(root);
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    clock = std::make_unique<platform::FakeClock>(1000000);
    FullScreenMode = 0;
    LanguageType = 0;
    ChineseType = 0;
    GameClock = 0;
    LastClockStep = 0;
    TesterFlag = 0;
    TestIdFlag = 0;
    GmFlag = 0;
    // A server save announced by an earlier test's notices has ended: while
    // one runs, the computer fighters of a battle do not act.
    SavingInProgress = 0;
  }
  void TearDown() override {
    program.reset();
    // The start-up tables stay loaded in the process: empty them again for
    // the tests that run after these in the same process.
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    gamedata::NpcTable.fill({});
    gamedata::NpcCount = 0;
    gamedata::Npc4Table.fill({});
    gamedata::Npc4Count = 0;
    gamedata::NpcIndex.fill(0);
    // So do the weapon records the server's messages filled: the next
    // program's role has none until its server sends them.
    ListsView().ClearCultivatedWeapons();
    ItemsView().ClearWeaponRecords();
    // The music choice lasts as long as the process: the next program starts
    // with none kept.
    MusicChoice = TMusicChoice{};
    // So do the map view's object hooks, which each game stage wraps again
    // (the feature objects, the ships, the flying items, the lanterns): the
    // next program's frame lists its objects once.
    MapViewHooks = Tqm_MapViewHooks{};
    MissingPictures.Clear();
    clock.reset();
    ShareFolder = savedShare;
    platform::SetProgramFolder(savedProgramFolder);
    platform::TakeShownDialogs();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Starts the program headless on the parameters.
  bool Start(const std::vector<std::string>& params = LauncherParams()) {
    program = std::make_unique<shell::Program>();
    return program->Start(params, true);
  }

  std::string Path(const char* name) { return platform::ResolvePath(root, name); }

  std::string root, savedProgramFolder, savedShare;
  std::unique_ptr<platform::FakeClock> clock;
  std::unique_ptr<shell::Program> program;
};

}  // namespace shelltest
