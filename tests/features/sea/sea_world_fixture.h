// The world the sea tests play in: a message sender that keeps what it
// sends, the man manager, the role, the scene and the map, and the own man.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace sea_world_fixture {

class SeaWorldTest : public ::testing::Test {
 protected:
  // The sender, the man manager, the role, the scene and the map become the
  // globals (each given back by globals).
  void SetWorldGlobals() {
    globals.Set(qm_MsgSender, &sender);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_MapCtrl, &map);
  }
  // The own man: character 21 at (1000, 1000), facing 4.
  void AddOwnMan() {
    own = men.Items(men.AddMan(21));
    own->PlaceAt(1000, 1000, 4);
    men.OwnMan = own;
    role.SetCharacterId(21);
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_ManManager men;
  Tqm_Man* own = nullptr;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  Tqm_MapCtrl map;
  test_support::SavedGlobals globals;
};

}  // namespace sea_world_fixture
