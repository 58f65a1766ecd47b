// The assistant and the GM windows with the world they read: the own role
// and man, the message log, the window manager, a message builder whose
// messages are kept, a fake clock and a program folder of their own.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assistant/tform3.h"
#include "base/qm_gmaccounts.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/nativeform.h"
#include "platform/paths.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace assistant_fixture {

// Builds the world as plain members and points the program's globals at them for one test. Tests
// create the form through MakeForm, then look at the kept messages and notices.
class AssistantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/falrenne_assistant_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    savedFolder = platform::ProgramFolder();
    platform::SetProgramFolder(folder);
    platform::SetDialogsHeadless(true);
    globals.Set(ManManager, &men);
    men.OwnMan = &own;
    own.Id = 81;
    // The same id as the man's, so that role and man are one character.
    role.FCharacterId = 81;
    globals.Set(qm_Role1, &role);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(TextInputForm, &input);
    // These are assigned directly, here or in MakeForm, instead of through Set, so they are handed
    // over for Restore beforehand.
    globals.Keep(QoFight, Form3, AssistantPermission, BattleRuleHooks);
    AssistantPermission = 1;
    for (uint16_t id : {31011, 31165, 31906, 31122, 31123, 28254, 28196, 37155, 31094}) Register(id);
  }
  void TearDown() override {
    // The form goes first, while the globals still point at the world it was built in.
    form.reset();
    globals.Restore();
    ResetGmAccounts();
    platform::SetProgramFolder(savedFolder);
    platform::TakeShownDialogs();
    std::system(("rm -rf '" + folder + "'").c_str());
  }
  // An item of a bag-3 kind in the item table.
  static void Register(uint16_t id) {
    // TearDown leaves the item table as it is, so an id registered by an earlier test is found
    // here and not added twice.
    if (gamedata::ItemIdIndex[id] != 0) return;
    // Counts up before use, so positions start at 1 and index 0 keeps meaning that the id is
    // absent.
    const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetKind(20);
    gamedata::ItemRecords[position].SetName("item" + std::to_string(id));
    gamedata::ItemIdIndex[id] = position;
  }
  void Carry(uint16_t id, int count) {
    // A failed assertion leaves only Carry; the calling test runs on.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(role.AddItem(id, 0, 0, 0));
  }
  TForm3& MakeForm() {
    form = std::make_unique<TForm3>(false);
    Form3 = form.get();
    return *form;
  }
  // The hex of the messages sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    sent.clear();
    return out;
  }
  // Counts without clearing, so it must be called before Sent, which empties the list. Empty
  // messages are skipped before their first byte is read.
  size_t SentWithCode(uint8_t code) {
    size_t n = 0;
    for (const std::string& m : sent) n += !m.empty() && static_cast<uint8_t>(m[0]) == code;
    return n;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }

  std::string folder, savedFolder;
  platform::FakeClock clock{1000000};
  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_Role role;
  Tqm_NoteForm notes;
  Tqm_MenuHandler menu;
  Tqm_SceneCtrl scene;
  Tqm_TextInputForm input;
  std::vector<std::string> sent;
  // Reports the whole message as sent. The callback writes to the list declared above, which
  // therefore outlives the sender.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  std::unique_ptr<TForm3> form;
  // Declared last and so destroyed first, before the objects the globals were pointed at.
  test_support::SavedGlobals globals;
};

}  // namespace assistant_fixture
