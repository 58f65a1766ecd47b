// A ground for the walk planning: a block map of cells (16 pixels on the map
// view, 20 in scenes), a square building grid of 32-pixel cells (a = y div
// 32, b = x div 32) over the same block map, the characters' manager with
// the own character, and the move requests and deck walks recorded.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_walkground.h"

namespace walktest {

using Point = std::array<int32_t, 2>;

class WalkTest : public ::testing::Test {
 protected:
  static constexpr int32_t kColumns = 120, kRows = 90;

  void SetUp() override {
    globals.Set(qm_NowTime, 100000u);
    Tqm_WalkGround g;
    g.SceneKind = [this] { return kind; };
    g.Sailing = [this] { return sailing; };
    g.MapCellBlocked = [this](int32_t c, int32_t r) { return Blocked(c, r); };
    g.SceneCellBlocked = [this](int32_t c, int32_t r) { return Blocked(c, r); };
    g.BuildingMapToCell = [](int32_t x, int32_t y, int32_t& a, int32_t& b) {
      a = y / 32;
      b = x / 32;
    };
    g.BuildingCellBlocked = [this](int32_t a, int32_t b) { return Blocked(b, a); };
    g.BuildingPointBlocked = [this](int32_t x, int32_t y) { return x < 0 || y < 0 || Blocked(x / 32, y / 32); };
    g.BuildingCellToMap = [](int32_t a, int32_t b, int32_t& x, int32_t& y) {
      x = b * 32 + 16;
      y = a * 32 + 16;
    };
    g.BuildingSnapToCell = [](int32_t x, int32_t y, int32_t& cx, int32_t& cy) {
      cx = x / 32 * 32 + 16;
      cy = y / 32 * 32 + 16;
    };
    g.RequestMove = [this](int32_t x, int32_t y) { moves.push_back({x, y}); };
    g.TellDeckWalk = [this](int32_t x, int32_t y) { deck.push_back({x, y}); };
    globals.Set(WalkGround, g);
    globals.Set(ManManager, &manager);
    globals.Set(qm_MapCtrl, &view);
    globals.Set(ManWalk, &walk);
    blocked.assign(static_cast<size_t>(kColumns) * kRows, false);
  }
  void TearDown() override { globals.Restore(); }

 public:
  bool Blocked(int32_t c, int32_t r) const {
    if (c < 0 || r < 0 || c >= kColumns || r >= kRows) return true;
    return blocked[static_cast<size_t>(r) * kColumns + static_cast<size_t>(c)];
  }
 protected:
  void Block(int32_t c, int32_t r) { blocked[static_cast<size_t>(r) * kColumns + static_cast<size_t>(c)] = true; }
  void BlockColumn(int32_t c, int32_t r0, int32_t r1) {
    for (int32_t r = r0; r <= r1; ++r) Block(c, r);
  }
  void BlockRow(int32_t r, int32_t c0, int32_t c1) {
    for (int32_t c = c0; c <= c1; ++c) Block(c, r);
  }
  Tqm_Man& Own(int32_t x, int32_t y) { return *manager.CreateOwnMan(1, static_cast<uint16_t>(x), static_cast<uint16_t>(y)); }
  // The own character arrives at the end of its leg; the walk goes on.
  void Arrive() {
    Tqm_Man& own = *manager.OwnMan;
    own.PlaceAt(own.TargetX, own.TargetY, own.Dir);
    walk.Continue();
  }
  // Runs a walk to its end: the legs (move requests) in order.
  std::vector<Point> WalkAll(int limit = 50) {
    for (int i = 0; i < limit && manager.WalkState >= 1; ++i) Arrive();
    return moves;
  }

  int32_t kind = 0;
  bool sailing = false;
  std::vector<bool> blocked;
  std::vector<Point> moves, deck;
  Tqm_ManManager manager;
  Tqm_MapCtrl view;
  Tqm_ManWalk walk;
  test_support::SavedGlobals globals;
};

}  // namespace walktest
