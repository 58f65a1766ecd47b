// The lottery windows' world: a window manager, the message log, a recording
// message builder, the own role's money and the scene's action queue.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "features/lottery/b_dataform.h"
#include "features/lottery/b_grouplistbox.h"
#include "features/lottery/b_lotteryanim.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/zor_lotto2.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/lottery_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// Puts a small lottery world in place for each test: SetUp points the game's globals at this
// fixture's own members, and TearDown takes them back before those members are destroyed. Windows
// opened by a test therefore write their notices to notes, and what they send through sender lands
// in sent. Tests then read the outcome back through the helpers below.
class LotteryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    notes.Columns = 100;
    role.FMoney = 100000000;
  }
  void TearDown() override { globals.Restore(); }

  TB_SelectNumForm& Ticket() {
    OpenSelectNumForm();
    return *LotteryView().TicketWindow();
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  size_t NoteCount() const { return notes.Notices.size(); }
  // Reading the messages also empties the record, so a second call returns what was sent since the
  // first.
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    sent.clear();
    return out;
  }
  // Frames until the builder has listed everything.
  static void DrainBuilder(TB_SelectNumForm& form) {
    // Composing stays true while groups are outstanding, so each round takes what is ready and
    // then yields to let other threads run. The loop has no bound of its own.
    while (form.Composing()) {
      form.TakeComposedGroups();
      std::this_thread::yield();
    }
  }
  static std::vector<std::string> Rows(const TB_SelectNumForm& form) {
    std::vector<std::string> out;
    for (size_t i = 0; i < form.GroupList->GroupCount(); ++i) out.push_back(form.GroupList->RowText(i));
    return out;
  }

  std::vector<std::string> sent;
  // Stands in for the connection: the message is kept, and its full length is returned as the
  // number of bytes sent.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  test_support::SavedGlobals globals;
};
