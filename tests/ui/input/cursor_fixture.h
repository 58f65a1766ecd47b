// The cursor with the sample cursor files, a captured message builder and the
// world state the cursor's actions read, made fresh for each test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "gendata/generator.h"
#include "graphics/mrgfile.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/cursor.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

// Keeps the world objects as members of each test's fixture and lends them to the program's
// globals between SetUp and TearDown. The sample directory is built once for the suite and shared
// through data_. SetUp wires the input, points the globals at the members and creates the cursor
// last; TearDown destroys the cursor while those globals are still set and restores them
// afterwards. Messages passed to the sender collect in sent, which SentWith filters.
class CursorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = (std::filesystem::temp_directory_path() / ("falrenne_cursors_" + std::to_string(getpid()))).string();
    // A folder left behind by an earlier process with the same id would otherwise mix its files
    // into this run.
    std::filesystem::remove_all(data_);
    test_support::LinkAllFamilies(data_);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(data_); }

  void SetUp() override {
    WireGameInput();
    platform::ScreenCursors().SetWindowless(true);
    ShareFolder = data_ + "/";
    qm_NowTime = 100000;
    globals.Set(ManManager, &manManager);
    manManager.OwnMan = &own;
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_CommandForm, &command);
    globals.Set(qm_MapCtrl, &mapCtrl);
    globals.Set(qm_MsgSender, &sender);
    InstallCursorHooks();
    cursor = std::make_unique<Tqm_Cursor>();
  }
  void TearDown() override {
    cursor.reset();
    globals.Restore();
    ShareFolder.clear();
    qm_NowTime = 0;
    platform::ScreenCursors().Show(0, 0);
  }

  std::vector<std::string> NoteTexts() const {
    std::vector<std::string> out;
    for (const auto& l : notes.Notices) out.push_back(l.text);
    return out;
  }
  // Messages whose first bytes are code and sub-code.
  std::vector<std::string> SentWith(uint8_t code, uint8_t sub) const {
    // Messages shorter than two bytes are skipped. The bytes are compared as uint8_t because char
    // may be signed: 0xA9 would read as -87 and never equal the code.
    std::vector<std::string> out;
    for (const std::string& m : sent)
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == code && static_cast<uint8_t>(m[1]) == sub) out.push_back(m);
    return out;
  }
  static const platform::CursorRegistry& Screen() { return platform::ScreenCursors(); }

  static inline std::string data_;
  std::vector<std::string> sent;
  // Stands in for a connection: it keeps a copy of the message and returns its full length. The
  // callback writes to sent, which is therefore declared first.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_ManManager manManager;
  Tqm_Man own;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  // A fresh queue of n scene actions.
  void QueueActions(int n) {
    scene.ClearActions();
    for (int i = 0; i < n; ++i) scene.AddAction(nullptr);
  }
  Tqm_NoteForm notes;
  Tqm_CommandForm command;
  Tqm_MapCtrl mapCtrl;
  // Held by the test's module, which frees them.
  TDrel_CtrlBoat& ctrlBoat = SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  std::unique_ptr<Tqm_Cursor> cursor;
  test_support::SavedGlobals globals;
};
