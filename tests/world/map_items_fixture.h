// The items and bodies on the map with the own role, the own character, a
// cursor, a window manager, the message log and a message builder that keeps
// what it sends.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/mapview_hooks.h"
#include "world/qm_bodymanager.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace mapitems {

// Installs a small world in the global pointers and hooks, so that code under test reaches the
// fixture's own objects. Notes and outgoing messages are collected in vectors for the tests to
// inspect. The role and the own character share this id.
constexpr uint32_t kOwnId = 500;

class MapItems : public ::testing::Test {
 protected:
  void SetUp() override {
    role = std::make_unique<Tqm_Role>();
    role->SetCharacterId(kOwnId);
    role->FArmStrength = 100;  // carries 500
    cursor = std::make_unique<Tqm_Cursor>();
    // The hook tables must be saved before the assignments below, or TearDown would have no
    // earlier state to bring back.
    globals.Keep(RoleHooks, MapViewHooks, GdItemHooks);
    globals.Set(qm_NowTime, 100000u);
    globals.Set(qm_Role1, role.get());
    globals.Set(ManManager, &men);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Cursor, cursor.get());
    globals.Set(qm_MenuHandler, &menus);
    globals.Set(qm_MapCtrl, &view);
    globals.Set(GdItemManager, &ground);
    globals.Set(BodyManager, &bodies);
    RoleHooks.Note = [this](const std::string& text, uint8_t) { notes.push_back(text); };
    // Read on each call, so a test can change sceneKind after SetUp.
    MapViewHooks.SceneKind = [this] { return sceneKind; };
    own = men.CreateOwnMan(kOwnId, 1080, 792);
  }
  void TearDown() override {
    // The managers are emptied while the globals still point at this fixture's objects.
    ground.Clear();
    bodies.Clear();
    globals.Restore();
    // Record 0 is not among the kept globals, so it is reset by hand to keep one test's item data
    // out of the next.
    gamedata::ItemRecords[0] = {};
  }
  // The bytes of the last message sent (code first), or "".
  std::string LastSent() const { return sent.empty() ? std::string() : sent.back(); }

  std::unique_ptr<Tqm_Role> role;
  std::unique_ptr<Tqm_Cursor> cursor;
  Tqm_ManManager men;
  Tqm_PlayerManager players;
  Tqm_MenuHandler menus;
  Tqm_MapCtrl view;
  Tqm_GdItemManager ground;
  Tqm_BodyManager bodies;
  Tqm_Man* own = nullptr;
  // Stands apart from men: SetUp neither registers nor places it.
  Tqm_Man other;
  uint8_t sceneKind = 0;
  std::vector<std::string> notes;
  std::vector<std::string> sent;
  // Returning the full size reports the whole message as sent.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

}  // namespace mapitems
