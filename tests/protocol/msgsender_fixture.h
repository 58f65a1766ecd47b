// A message builder whose messages are captured, with the world state the
// builders read, made fresh for each test.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assistant/wex_gmform.h"
#include "base/qm_bytes.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "features/building/building_module.h"
#include "features/building/mib_kdraw.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_studywugon.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

using test_support::Hex;

// Hex bytes separated by spaces; "SS" stands for the four bytes of the
// serial that the message took.
//
// A row refers to its builder call without owning it: the table is a
// temporary of the CheckTable call, so the calls live as long as the rows.
// (A std::function per row made this one test file take 40 s to compile.)
class GoldenCall {
 public:
  template <typename F>
  GoldenCall(F&& f) : object_(&f), call_([](void* o, Tqm_MsgSender& s) { (*static_cast<std::remove_reference_t<F>*>(o))(s); }) {}
  void operator()(Tqm_MsgSender& s) const { call_(object_, s); }

 private:
  void* object_;
  void (*call_)(void*, Tqm_MsgSender&);
};

struct Golden {
  const char* name;
  GoldenCall build;
  const char* hex;  // nullptr: the builder must stop with a range error
};

class MsgSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::GlobalRandom().SetState(12345);
    // The features built at start-up let the requests read their windows.
    SkillsModule::Get();
    BuildingModule::Get();
    globals.Set(ManManager, &manManager);
    manManager.OwnMan = &own;
    own.Id = 5000;
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_CommandForm, &command);
    globals.Set(qm_Qo, &qo);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_GameSet, &gameSet);
    globals.Set(qm_StageCtrl, &stage);
    globals.Keep(QoFight);
    sender.ChatLine = &chatLine;
    sender.Link = &link;
    sender.ClientVersion = "1.0.0.1";
  }
  void TearDown() override {
    globals.Restore();
  }


  // The expected bytes with the serial filled in.
  static std::string Expand(const std::string& hex, int32_t serial) {
    std::string out;
    size_t i = 0;
    while (i < hex.size()) {
      if (hex[i] == ' ') { ++i; continue; }
      if (hex.compare(i, 2, "SS") == 0) out += PackLong(static_cast<uint32_t>(serial));
      else out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      i += 2;
    }
    return out;
  }

  void CheckTable(const std::vector<Golden>& table) {
    for (const Golden& g : table) {
      SCOPED_TRACE(g.name);
      sent.clear();
      const int32_t serialBefore = sender.Serial;
      if (!g.hex) {
        EXPECT_THROW(g.build(sender), std::out_of_range);
        EXPECT_TRUE(sent.empty());
        continue;
      }
      ASSERT_NO_THROW(g.build(sender));
      ASSERT_EQ(sent.size(), 1u);
      const std::string expected = Expand(g.hex, sender.Serial);
      EXPECT_EQ(Hex(sent[0]), Hex(expected));
      if (std::string(g.hex).find("SS") != std::string::npos) {
        EXPECT_GE(sender.Serial - serialBefore, 1);
        EXPECT_LE(sender.Serial - serialBefore, 5);
      } else {
        EXPECT_EQ(sender.Serial, serialBefore);
      }
    }
  }

  Tqm_Commute link;  // never connected here
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_ManManager manManager;
  Tqm_Man own;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  Tqm_NoteForm notes;
  Tqm_MenuHandler menu;
  Tqm_CommandForm command;
  TQo qo;
  Tqm_PlayerManager players;
  Tqm_GameSet gameSet;
  Tqm_StageCtrl stage{&sender};
  Tqm_Editor chatLine;
  test_support::SavedGlobals globals;
};

// Bytes from a literal that may hold zeros.
inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}
