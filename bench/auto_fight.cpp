// One automatic turn of 250 computer fighters on a full 251 x 251 field with
// 250 players (targets chosen among 500 fighters, the action decisions, and
// the moves with their value maps and paths), beside a textbook peer doing
// the same turn and the budget it must stay well under: 1 ms of processor
// time, spun. As in the client, the field is the battle object and the
// turn's actions and moves are built by the message builder and queued on
// the link.
//
// Four fields: the open one (every cell usable, one in twenty slow, uniform
// monsters: the best case of the open move map); the mixed crowd the battle
// tests check the turn's decisions on (a few cells off the field and
// blocked, players of two camps, large, weak, fallen and hidden ones,
// monsters of move ranges 3..6 and two sights); that crowd on a rough
// field, one cell in ten off the field and one in ten blocked, where the
// move map goes by diagonals (in AVX-512, or AVX2 without it); and that
// crowd on a field laid as the sample data lays a battle field (a diamond
// of usable cells, clumps of rocks, the fighters in groups).
//
// The peer (textbook_bfs_maps) is the same turn with every move map made
// the textbook way (tests/battle/textbook_move_map.h): a breadth-first
// search from the fighter's cell over the cells of its square, in standard
// containers (a std::queue of cells, a std::vector of distances and one of
// values), each cell reached taking its value from its four neighbours by
// the same rules and the pressure of the other camps through the battle's
// general influence look-ups, and the values and pressures then written
// into the battle's planes as the own build writes them. So it reads the
// same field, makes the same maps and takes the same targets and
// decisions: the run checks that its turn decides exactly what ours does
// (every cell, facing, target, path and the random state), else it
// reports an error.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../tests/battle/crowded_battle.h"
#include "../tests/battle/textbook_move_map.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "platform/random.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "ratio_table.h"

namespace {

// The field of a benchmark and the turn's start on it.
struct AutoField {
  std::unique_ptr<TQo_Fight> f = std::make_unique<TQo_Fight>();
  std::vector<Human> start;  // the side-2 fighters before a turn
  // The link (not connected) whose send queues take the turn's messages,
  // and the message builder on it.
  std::unique_ptr<Tqm_Commute> link = std::make_unique<Tqm_Commute>();
  std::unique_ptr<Tqm_MsgSender> sender = std::make_unique<Tqm_MsgSender>(*link);
  explicit AutoField(const crowded_battle::Crowd& crowd) {
    crowded_battle::FillCrowdedBattle(*f, crowd);
    for (int i = 0; i < 250; ++i) start.push_back(f->Npcs[i]);
  }
};

enum class FieldKind { kOpen, kMixed, kRough, kSample };

AutoField& TheAutoField(FieldKind kind) {
  static AutoField* open = nullptr;
  static AutoField* mixed = nullptr;
  static AutoField* rough = nullptr;
  switch (kind) {
    case FieldKind::kOpen:
      if (!open) open = new AutoField({.seed = 7, .unusable = 0, .blocked = 0, .slow = 5, .mixed = false});
      return *open;
    case FieldKind::kMixed:
      if (!mixed) mixed = new AutoField({.seed = 171, .unusable = 2, .blocked = 2, .slow = 6, .mixed = true});
      return *mixed;
    case FieldKind::kRough:
      break;
    case FieldKind::kSample:
      static AutoField* sample = nullptr;
      if (!sample)
        sample = new AutoField(
            {.seed = 171, .unusable = 2, .blocked = 2, .slow = 6, .mixed = true, .sampleShape = true});
      return *sample;
  }
  if (!rough) rough = new AutoField({.seed = 171, .unusable = 10, .blocked = 10, .slow = 6, .mixed = true});
  return *rough;
}

// The field as the turn found it: every monster's whole record (cell,
// facing, path, gauge) and its influence back, the same random draws and
// empty send queues, so that every measured turn does the same work.
void RestoreAutoField(AutoField& field) {
  TQo_Fight& f = *field.f;
  field.link->ClearQueues();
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

// The outcome of a turn from the field's start, after one turn first, so
// that the cells' value maps outside the turn's own squares hold what every
// later turn finds there.
uint64_t SettledTurnOutcome(AutoField& field) {
  RestoreAutoField(field);
  crowded_battle::CrowdedTurn(*field.f);
  RestoreAutoField(field);
  crowded_battle::CrowdedTurn(*field.f);
  return TurnOutcome(*field.f);
}

// The measured turns, each from the field's start.
void TimeTurns(benchmark::State& state, AutoField& field) {
  for (auto _ : state) {
    state.PauseTiming();
    RestoreAutoField(field);
    state.ResumeTiming();
    crowded_battle::CrowdedTurn(*field.f);
    benchmark::DoNotOptimize(field.f->Npcs[0].Row);
  }
}

// The turn's outcome when the own builder makes the maps, and the builder
// given back when the benchmark ends.
void BM_AutoTurn_Textbook(benchmark::State& state, FieldKind kind) {
  AutoField& field = TheAutoField(kind);
  TQo_Fight& f = *field.f;
  TQo_Fight* const savedFight = QoFight;
  Tqm_MsgSender* const savedSender = qm_MsgSender;
  QoFight = &f;
  qm_MsgSender = field.sender.get();
  const uint64_t ours = SettledTurnOutcome(field);
  const Qo_ChipUnit::MoveMapBuilder own = Qo_ChipUnit::UseMoveMapBuilder(textbook_move_map::TextbookMoveMap);
  const uint64_t outcome = SettledTurnOutcome(field);
  TimeTurns(state, field);
  Qo_ChipUnit::UseMoveMapBuilder(own);
  if (outcome != ours) state.SkipWithError("the textbook maps' turn decided otherwise than ours");
  if (TurnOutcome(f) != outcome) state.SkipWithError("a turn did not start from the state of the first one");
  QoFight = savedFight;
  qm_MsgSender = savedSender;
}

void BM_AutoTurn_Ours(benchmark::State& state, FieldKind kind) {
  AutoField& field = TheAutoField(kind);
  TQo_Fight& f = *field.f;
  TQo_Fight* const savedFight = QoFight;
  Tqm_MsgSender* const savedSender = qm_MsgSender;
  QoFight = &f;
  qm_MsgSender = field.sender.get();
  const uint64_t outcome = SettledTurnOutcome(field);
  TimeTurns(state, field);
  // Every measured turn started from the same state: the last one decided
  // what the first did.
  if (TurnOutcome(f) != outcome) state.SkipWithError("a turn did not start from the state of the first one");
  if (field.link->NormalQueue.empty()) state.SkipWithError("the turn queued no message");
  QoFight = savedFight;
  qm_MsgSender = savedSender;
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
  const std::pair<const char*, FieldKind> fields[] = {{"AutoTurn250", FieldKind::kOpen},
                                                       {"AutoTurn250Mixed", FieldKind::kMixed},
                                                       {"AutoTurn250Rough", FieldKind::kRough},
                                                       {"AutoTurn250Sample", FieldKind::kSample}};
  for (const auto& [group, kind] : fields) {
    const std::string g = group;
    benchmark::RegisterBenchmark((g + "/ours").c_str(), BM_AutoTurn_Ours, kind)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((g + "/textbook_bfs_maps").c_str(), BM_AutoTurn_Textbook, kind)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("AutoTurn250/budget_1ms", BM_AutoTurn_Budget)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
