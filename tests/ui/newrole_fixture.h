// The role-creation window in the role-choice stage: a window manager, a
// stage controller with a capturing message builder, the main window's
// server modes and headless message boxes.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/dirty_word.h"
#include "gamedata/gb_big5.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "shell/input_wiring.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_datepop.h"
#include "ui/qm_monthpop.h"
#include "ui/qm_newroleform.h"

class NewRoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGameInput();
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    globals.Set(qm_MenuHandler, &handler);
    globals.Set(qm_StageCtrl, &stage);
    stage.CurrentStage = Tqm_StageCtrl::kStageRoles;  // a press in the news stage only moves on
    globals.Set(qm_MsgSender, &sender);
    globals.Set(Form1, &form);
    gamedata::BannedWordList = std::make_unique<gamedata::NJL_DirtyWord>();
    gamedata::BannedWordList->Add("bad");
    stage.NewRoleBaseAttrs = {5, 6, 7, 8, 9, 10, 29};
  }
  void TearDown() override {
    FreeRoleCreationWindows();
    gamedata::BannedWordList.reset();
    globals.Restore();
    platform::TakeShownDialogs();
  }

  // The stage's windows, with the start place already chosen.
  Tqm_NewRoleForm& Open() {
    CreateRoleCreationWindows();
    qm_NewRoleForm->ChoosingPlace = 0;
    return *qm_NewRoleForm;
  }
  // Spends the whole pool on the first attributes.
  static void SpendPool(Tqm_NewRoleForm& f) {
    for (int i = 0; f.PoolLeft > 0; i = (i + 1) % 6) f.AttrPlus(i);
  }
  static std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  std::deque<std::string> Boxes() { return platform::TakeShownDialogs(); }
  std::vector<int> SentCodes() const {
    std::vector<int> codes;
    for (const std::string& m : sent) codes.push_back(static_cast<uint8_t>(m[0]));
    return codes;
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_MenuHandler handler;
  TForm1 form{nullptr};
  Tqm_StageCtrl stage{&sender};
  test_support::SavedGlobals globals;
};
