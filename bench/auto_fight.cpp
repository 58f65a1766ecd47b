// One automatic turn of 250 computer fighters on a full 251 x 251 field with
// 250 players (targets chosen among 500 fighters, the action decisions, and
// the moves with their value maps and paths), beside the budget it must stay
// well under: 1 ms of processor time, spun.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "battle/qo_aiunit.h"
#include "battle/qo_fight.h"
#include "platform/random.h"
#include "ratio_table.h"

namespace {

constexpr int kAutoSide = 251;

struct AutoField {
  std::unique_ptr<TQo_Fight> f = std::make_unique<TQo_Fight>();
  std::vector<Human> start;  // the side-2 fighters before a turn
  AutoField() {
    TQo_Fight& b = *f;
    b.FieldHeight = 16 * 250;
    b.FieldWidth = 96 * 250;
    b.ComputeCellPositions();
    b.BattleMode = 1;
    b.DrivesNpcs = 1;
    b.CampCount = 2;
    std::mt19937 rng(7);
    for (int r = 0; r < kAutoSide; ++r)
      for (int c = 0; c < kAutoSide; ++c) {
        BattleGridCell& g = b.Grid(r, c);
        g.Usable = 1;
        g.CellFlag = rng() % 100 < 5 ? 2 : 1;
      }
    for (int i = 0; i < 250; ++i) {
      Human& p = b.Players[i];
      p.Present = p.ActionReady = 1;
      p.CharId = p.KindId = 20000 + i;
      p.Camp = 1;
      p.Life = p.MaxLife = 300;
      b.PlaceOnCell(p, static_cast<int32_t>(rng() % kAutoSide), static_cast<int32_t>(rng() % kAutoSide));
      b.RaiseCellScores2(1, p.Row, p.Col, p.Camp, 0);
      Human& n = b.Npcs[i];
      n.Present = n.ActionReady = 1;
      n.KindId = 30001;
      n.CharId = 100000000 + 100000 * i + n.KindId;
      n.Camp = 2;
      n.Life = n.MaxLife = 120;
      n.MoveRange = 5;
      n.LeadValue = 43;
      b.PlaceOnCell(n, static_cast<int32_t>(rng() % kAutoSide), static_cast<int32_t>(rng() % kAutoSide));
      b.RaiseCellScores2(1, n.Row, n.Col, n.Camp, 0);
      Qo_AiUnit::InitFighterAi(b, i);
      n.Behaviour = b.BehaviourRecs[i];
      n.Behaviour.SightRange = n.Behaviour.ChaseRange = 40;
    }
    b.PlayerCount = b.NpcCount = 250;
    b.SideCapacity = 500;
    b.RebuildAllFighters();
    for (int i = 0; i < 250; ++i) start.push_back(b.Npcs[i]);
  }
};

AutoField& TheAutoField() {
  static AutoField* field = new AutoField();
  return *field;
}

// Every monster past the gate: its target, then its action, approach or
// wander, in one turn of decisions as the per-frame work of side 2 opens it.
void AutoTurn(TQo_Fight& f) {
  const Qo_AiUnit::TurnScope turn(f);
  for (int32_t slot = 0; slot < 250; ++slot) {
    int32_t d = 0;
    const int32_t t = Qo_AiUnit::ChooseTarget(f, slot, d);
    if (t != -1) Qo_AiUnit::DecideAction(f, slot, t, d);
    else Qo_AiUnit::Wander(f, slot);
    f.Npcs[slot].TargetSlot = t;
  }
}

// The field as the turn found it: every monster's whole record (cell,
// facing, path, gauge) and its influence back, and the same random draws,
// so that every measured turn does the same work.
void RestoreAutoField(AutoField& field) {
  TQo_Fight& f = *field.f;
  for (int i = 0; i < 250; ++i) {
    const Human& n = f.Npcs[i];
    f.LowerCellScores1(1, n.Row, n.Col, n.Camp, n.BodyKind);
  }
  for (int i = 0; i < 250; ++i) {
    Human& n = f.Npcs[i];
    n = field.start[static_cast<size_t>(i)];
    f.RaiseCellScores2(1, n.Row, n.Col, n.Camp, n.BodyKind);
  }
  platform::GlobalRandom().SetState(99);
}

// What a turn decided: every monster's cell, facing, target and path, and
// the random generator's state after it.
uint64_t TurnOutcome(const TQo_Fight& f) {
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  for (int i = 0; i < 250; ++i) {
    const Human& n = f.Npcs[i];
    mix(n.Row), mix(n.Col), mix(n.Direction), mix(static_cast<uint32_t>(n.TargetSlot)), mix(n.TargetPart);
    mix(n.PathCount), mix(n.PathEnd);
    for (const Human::PathStep& s : n.Path) mix(s.Row), mix(s.Col);
  }
  mix(platform::GlobalRandom().State());
  return h;
}

void BM_AutoTurn_Ours(benchmark::State& state) {
  AutoField& field = TheAutoField();
  TQo_Fight& f = *field.f;
  // One turn first, so that the cells' value maps outside the turn's own
  // squares hold what every later turn finds there.
  RestoreAutoField(field);
  AutoTurn(f);
  RestoreAutoField(field);
  AutoTurn(f);
  const uint64_t outcome = TurnOutcome(f);
  for (auto _ : state) {
    state.PauseTiming();
    RestoreAutoField(field);
    state.ResumeTiming();
    AutoTurn(f);
    benchmark::DoNotOptimize(f.Npcs[0].Row);
  }
  // Every measured turn started from the same state: the last one decided
  // what the first did.
  if (TurnOutcome(f) != outcome) state.SkipWithError("a turn did not start from the state of the first one");
}

// The budget: 1 ms of this process's processor time.
void BM_AutoTurn_Budget(benchmark::State& state) {
  for (auto _ : state) {
    timespec start{}, now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    do clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    while ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec) < 1000000L);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("AutoTurn250/ours", BM_AutoTurn_Ours)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("AutoTurn250/budget_1ms", BM_AutoTurn_Budget)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
