// A crowded battle on the whole 251 x 251 field: 250 players against 250
// computer fighters (side 2) placed at random, each with its influence on
// the cells, and one automatic turn of the computer fighters as the
// per-frame work of side 2 runs it (target, then action, approach or
// wander, inside a turn of decisions). Shared by the battle tests and the
// benchmark of the automatic turn, so that both fill the field alike.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>

#include "battle/qo_aiunit.h"
#include "battle/qo_fight.h"

namespace crowded_battle {

constexpr int32_t kSide = 251;
constexpr int32_t kFighters = 250;

// What the field holds. The cells take one draw of 0..99 each: below
// `unusable` the cell is off the field, below `unusable + blocked` it is
// blocked (cost 99), below `unusable + blocked + slow` it slows (cost 2);
// the others cost 1.
struct Crowd {
  uint32_t seed = 7;
  int32_t unusable = 0, blocked = 0, slow = 5;
  // Off: players of camp 1 at full life, monsters of move range 5 and sight
  // 40. On: one player in five of camp 3, some large kinds (50001..50003),
  // weak (life 1), fallen and hidden players; monsters of move ranges 3..6
  // and sight 10 or 40.
  bool mixed = false;
  // On: the field laid as the sample data lays a battle field, every cell
  // whose diamond lies inside the field's rectangle usable (a diamond of
  // cells touching the middle of each edge of the grid, half of it), with
  // clumps of blocked cells (rocks of radius 1..3) on it, and the fighters
  // standing in groups of ten on its usable cells rather than scattered.
  // The cells still take their draws (unusable, blocked, slow) first.
  bool sampleShape = false;
};

// The cells of a sample-shaped field: those whose diamond (96 x 32 pixels)
// lies inside a field of 12,100 x 4,100 pixels, as the sample data's battle
// layers are laid.
inline bool InSampleDiamond(int32_t r, int32_t c) {
  constexpr int32_t kWidth = 96 * (kSide - 1) / 2 + 100, kHeight = 16 * (kSide - 1) + 100;
  const int32_t cx = kWidth / 2 - 96 + 48 * c - 48 * r + 48;
  const int32_t cy = -(kHeight / 2) + 16 * c + 16 * r + 16;
  return cx >= 48 && cx <= kWidth - 48 && cy >= 16 && cy <= kHeight - 16;
}

// Fills the new battle f with the crowd: the field's size and mode, its
// cells, the players (f.Players[0..249]) and the monsters (f.Npcs[0..249])
// with their influence, behaviour records and the fighter copies.
inline void FillCrowdedBattle(TQo_Fight& f, const Crowd& crowd) {
  f.FieldHeight = 16 * (kSide - 1);
  f.FieldWidth = 96 * (kSide - 1);
  f.ComputeCellPositions();
  f.BattleMode = 1;
  f.DrivesNpcs = 1;
  std::mt19937 rng(crowd.seed);
  auto draw = [&](uint32_t n) { return static_cast<int32_t>(rng() % n); };
  const int32_t blocked = crowd.unusable + crowd.blocked, slow = blocked + crowd.slow;
  for (int32_t r = 0; r < kSide; ++r)
    for (int32_t c = 0; c < kSide; ++c) {
      BattleGridCell& g = f.Grid(r, c);
      const int32_t kind = draw(100);
      g.Usable = kind < crowd.unusable ? 0 : 1;
      g.CellFlag = kind < blocked ? 99 : kind < slow ? 2 : 1;
      if (crowd.sampleShape && !InSampleDiamond(r, c)) g.Usable = 0;
    }
  if (crowd.sampleShape)
    for (int32_t i = 0; i < 300; ++i) {
      const int32_t rr = draw(kSide), rc = draw(kSide), radius = 1 + draw(3);
      for (int32_t r = std::max(0, rr - radius); r <= std::min(kSide - 1, rr + radius); ++r)
        for (int32_t c = std::max(0, rc - radius); c <= std::min(kSide - 1, rc + radius); ++c)
          if (std::abs(r - rr) + std::abs(c - rc) <= radius) f.Grid(r, c).CellFlag = 99;
    }
  // A fighter's cell: drawn at random (the column before the row); on a
  // sample-shaped field near its group's centre, again until it is usable.
  std::array<std::pair<int32_t, int32_t>, 2 * kFighters / 10> centres{};
  if (crowd.sampleShape)
    for (auto& [cr, cc] : centres) do cc = draw(kSide), cr = draw(kSide);
      while (!f.CellUsable(cr, cc));
  auto cellOf = [&](int32_t group, int32_t& row, int32_t& col) {
    if (!crowd.sampleShape) {
      col = draw(kSide), row = draw(kSide);
      return;
    }
    const auto [cr, cc] = centres[static_cast<size_t>(group)];
    do col = std::clamp(cc + draw(9) - 4, 0, kSide - 1), row = std::clamp(cr + draw(9) - 4, 0, kSide - 1);
    while (!f.CellUsable(row, col));
  };
  for (int32_t i = 0; i < kFighters; ++i) {
    Human& p = f.Players[i];
    p.Present = p.ActionReady = 1;
    p.CharId = p.KindId = 20000 + i;
    p.Camp = 1;
    p.Life = p.MaxLife = 300;
    if (crowd.mixed) {
      if (i % 25 == 3) p.KindId = 50001 + i % 3;
      if (i % 5 == 0) p.Camp = 3;
      if (i % 17 == 5) p.Life = 1;
      p.Fallen = i % 31 == 7;
      p.Hidden = i % 37 == 11;
    }
    f.RaiseCampCount(p.Camp);
    int32_t pr = 0, pc = 0;
    cellOf(i / 10, pr, pc);
    f.PlaceOnCell(p, pr, pc);
    f.RaiseCellScores2(1, p.Row, p.Col, p.Camp, 0);
    Human& n = f.Npcs[i];
    n.Present = n.ActionReady = 1;
    n.KindId = 30001;
    n.CharId = 100000000 + 100000 * i + n.KindId;
    n.Camp = 2;
    f.RaiseCampCount(n.Camp);
    n.Life = n.MaxLife = 120;
    n.MoveRange = static_cast<uint8_t>(crowd.mixed ? 3 + i % 4 : 5);
    n.LeadValue = 43;
    int32_t nr = 0, nc = 0;
    cellOf(kFighters / 10 + i / 10, nr, nc);
    f.PlaceOnCell(n, nr, nc);
    f.RaiseCellScores2(1, n.Row, n.Col, n.Camp, 0);
    Qo_AiUnit::InitFighterAi(f, i);
    n.Behaviour = f.BehaviourRecs[i];
    n.Behaviour.SightRange = n.Behaviour.ChaseRange = static_cast<uint8_t>(crowd.mixed && i % 7 == 0 ? 10 : 40);
  }
  f.PlayerCount = f.NpcCount = kFighters;
  f.SideCapacity = 2 * kFighters;
  f.RebuildAllFighters();
}

// One automatic turn: every monster past the gate chooses its target, then
// acts on it, approaches it or wanders, in one turn of decisions as the
// per-frame work of side 2 opens it.
inline void CrowdedTurn(TQo_Fight& f) {
  const Qo_AiUnit::TurnScope turn(f);
  for (int32_t slot = 0; slot < kFighters; ++slot) {
    int32_t d = 0;
    const int32_t t = Qo_AiUnit::ChooseTarget(f, slot, d);
    if (t != -1) Qo_AiUnit::DecideAction(f, slot, t, d);
    else Qo_AiUnit::Wander(f, slot);
    f.Npcs[slot].TargetSlot = t;
  }
}

}  // namespace crowded_battle
