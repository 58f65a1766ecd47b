// A stage controller with a capturing message builder, headless message
// boxes, a message log and a warning log in a fresh folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight_tick.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/items/items_module.h"
#include "platform/dialog.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_artscreen.h"
#include "scene/scene_yard.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/scratch_folder.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/home_figures.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"
#include "world/role_item_lock.h"
#include "world/social_hooks.h"

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    dir_ = test_support::MakeScratchFolder("dispatch_test");
    log_ = new TFileLog();
    log_->SetFileName((dir_ / "warn").string(), false, "log");
    log_->Open();
    globals.Set(WarningLog, log_);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(Commute, &link);
    globals.Set(qm_StageCtrl, &stage);
    globals.Set(Form1, &form);
    // The hooks that entering the game stage sets (InstallSceneHooks,
    // InstallItemRuleHooks) and the mini-game hub: otherwise a later test
    // runs the ended game's wiring (the activity reset of a map change
    // closes an open auction, a mini game starts on its scene).
    globals.Keep(SceneHooks, MiniGameHub, MapViewHooks, PetHooks, RoleHooks, SocialHooks, BattleRuleHooks,
                 BattleHooks, CarHooks, SceneArtScreenHooks, SceneYardHooks, InHomeMapHook, ManStepHook,
                 RoleItemLocked, RoleCommandBlocked);
    globals.Keep(GdItemHooks, ItemsHooks, CraftHooks);
    // What entering the game stage makes, freed in the order listed last
    // first (the reverse of keeping).
    globals.Free(qm_SceneCtrl);
    globals.Free(qm_CommandForm);
    globals.Free(qm_ControlForm);
    sender.ClientVersion = "1.0.0.1";
    stage.CurrentStage = 1;
    stage.FollowingStage = 2;
  }
  void TearDown() override {
    globals.Restore();
    delete log_;
    std::filesystem::remove_all(dir_);
  }

  // Lines of the warning log so far.
  std::vector<std::string> WarningLines() const {
    std::vector<std::string> lines;
    std::ifstream in(log_->FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The last line of the warning log ("" when it has none), read from the
  // file's end: the tests that dispatch thousands of messages look at each
  // one's line, and reading the whole log every time grew with its square.
  std::string LastWarningLine() const {
    std::ifstream in(log_->FilePath(), std::ios::binary | std::ios::ate);
    if (!in) return "";
    const std::streamoff size = in.tellg();
    std::string tail;
    for (std::streamoff take = 512;; take *= 2) {
      const std::streamoff from = std::max<std::streamoff>(size - take, 0);
      tail.resize(static_cast<size_t>(size - from));
      in.seekg(from);
      in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
      if (!in) return "";
      while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
      const size_t start = tail.rfind('\n');
      if (start != std::string::npos) return tail.substr(start + 1);
      if (from == 0) return tail;
    }
  }
  std::string WarningPath() const { return log_->FilePath(); }
  std::deque<std::string> Boxes() { return platform::TakeShownDialogs(); }
  // Codes of the captured messages.
  std::vector<int> SentCodes() const {
    std::vector<int> codes;
    for (const std::string& m : sent) codes.push_back(static_cast<uint8_t>(m[0]));
    return codes;
  }

  // The captured messages in hex; they are forgotten.
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    sent.clear();
    return out;
  }
  // The last line of the note window ("" none).
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }

  static std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_Commute link;
  TForm1 form{nullptr};
  Tqm_StageCtrl stage{&sender};
  Tqm_NoteForm notes;
  Tqm_PlayerManager players;

 private:
  test_support::SavedGlobals globals;
  std::filesystem::path dir_;
  TFileLog* log_ = nullptr;
};
