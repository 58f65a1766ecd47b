// A battle frame of 500 fighters on the generated arena (ground, cell marks,
// composed player figures and NPC figures, the depth sort) beside the frame
// budget it must stay under (2 ms of processor time, spun), and the depth
// list's sort beside std::stable_sort on the same keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "datawriter/datawriter.h"
#include "gamedata/npc_table.h"
#include "gendata/battle_fields.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "ratio_table.h"
#include "scene/wex_scenehandle.h"
#include "world/mainrole.h"
#include "world/qm_manmanager.h"

namespace {

// The globals ManManager, qm_Qo and SceneHandle are pointed at these members, so the object has to
// live as long as anything draws or looks up a fighter.
struct BattleWorld {
  Tqm_ManManager men;
  TQo qo;
  std::unique_ptr<Wex_SceneHandle> scene;
};

// The arena with 250 players (composed figures, each with its man) and 250
// wolves spread over the field, the view on the middle, reach marks round
// the own fighter.
BattleWorld& BattleWorldOf() {
  // The lambda runs on the first call only. Every later call gets the same world, which is kept
  // until the process ends, so changes made by one benchmark are seen by the next.
  static BattleWorld* w = [] {
    // The process id in the folder name keeps two runs at the same time from writing over or
    // deleting each other's files.
    const std::string root =
        (std::filesystem::temp_directory_path() / ("falrenne_bench_battle_" + std::to_string(getpid()))).string();
    for (const char* family : {"scenes_battle", "pictures_battle", "pictures_roles", "pictures_overlays"})
      gendata::GenerateFamilies(root, family);
    datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\item3.dat"), {});
    ShareFolder = root + "/";
    auto* world = new BattleWorld();
    MainRole = std::make_unique<Tmainrole>();
    world->scene = std::make_unique<Wex_SceneHandle>(true);
    SceneHandle = world->scene.get();
    ManManager = &world->men;
    // Table row 7 is tied to the wolf kind here, and each wolf below carries the same 7 in
    // NpcTableIndex. The three places have to agree.
    gamedata::NpcTable[7].SetFigure(10001);
    gamedata::NpcIndex[gendata::kMeadowWolfKind] = 7;
    qm_Qo = &world->qo;
    world->qo.LoadBattlePictures();
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = 1;
    f.BattleMap = gendata::kArenaBattleMap;
    // Integer division drops the last two digits of the battle map number to get the scene's name.
    // The scene has to be loaded before the field is cut from it, and the usable cells are
    // collected only after that.
    SceneHandle->LoadScene(std::to_string(gendata::kArenaBattleMap / 100));
    world->qo.FieldLayer = 0;
    world->qo.CutFieldFromScene();
    f.ComputeCellPositions();
    static const uint8_t kFigures[] = {1, 2, 3, 4, 5, 128, 129, 130, 131, 132};
    // A fixed seed puts the fighters on the same cells in every run, so timings can be compared.
    std::mt19937 random(500);
    std::vector<std::pair<int, int>> cells;
    // GridSize is the last valid index, not the count, hence the inclusive bounds.
    for (int r = 0; r <= f.GridSize; ++r)
      for (int c = 0; c <= f.GridSize; ++c)
        if (f.Grid(r, c).Usable) cells.push_back({r, c});
    for (int i = 0; i < 250; ++i) {
      // Fighter 0 is the player's own man and gets id 10001. The others take 20002 to 20250, so no
      // two players share an id.
      Tqm_Man* man = i == 0 ? world->men.CreateOwnMan(10001, 1000, 1000)
                            : world->men.Items(world->men.AddMan(20001 + static_cast<uint32_t>(i)));
      man->Figure = kFigures[i % 10];
      Human& p = f.Players[i];
      p.Present = 1;
      p.CharId = p.KindId = static_cast<int32_t>(man->Id);
      p.Figure = man->Figure;
      p.Camp = 1;
      p.Direction = static_cast<uint8_t>(i % 8);
      p.ActionKind = static_cast<uint8_t>(i % 2);
      // Cells are drawn with replacement, so several fighters may stand on one cell.
      const auto [r, c] = cells[random() % cells.size()];
      f.PlaceOnCell(p, r, c);
      Human& n = f.Npcs[i];
      n.Present = 1;
      n.KindId = gendata::kMeadowWolfKind;
      // The step of 100000 keeps the ids of the wolves apart although they share one kind.
      n.CharId = 100000000 + 100000 * i + n.KindId;
      n.NpcTableIndex = 7;
      n.Camp = 2;
      const auto [r2, c2] = cells[random() % cells.size()];
      f.PlaceOnCell(n, r2, c2);
    }
    f.PlayerCount = 250;
    f.NpcCount = 250;
    f.SideCapacity = 500;
    f.CenterViewOnOwnFighter();
    f.RepositionStep = 0;
    f.RebuildAllFighters();
    const Human& own = f.Players[0];
    // Up to 49 cells are marked, fewer at an edge. The loop variables are signed, so a fighter in
    // row 1 starts at row -2 and the test below skips the rows under 0.
    for (int r = own.Row - 3; r <= own.Row + 3; ++r)
      for (int c = own.Col - 3; c <= own.Col + 3; ++c)
        if (r >= 0 && c >= 0 && r <= f.GridSize && c <= f.GridSize) f.CellAt(r, c).MoveMark = 1;
    // The generated files go as soon as the world is built, so a later load from this folder would
    // find nothing.
    std::filesystem::remove_all(root);
    return world;
  }();
  return *w;
}

void BM_BattleFrame_Ours(benchmark::State& state) {
  BattleWorld& w = BattleWorldOf();
  Tqm_PlainPic screen(800, 600);
  w.qo.DrawFrame(screen);  // the figures' frame sets are decoded once
  for (auto _ : state) {
    // The shared clock moves on by 20 for each frame, so the frames are drawn at successive times
    // and not at one frozen instant.
    qm_NowTime += 20;
    w.qo.DrawFrame(screen);
    benchmark::DoNotOptimize(screen.Pixels);
  }
}

// The budget: 2 ms of this process's processor time.
void BM_BattleFrame_Budget(benchmark::State& state) {
  for (auto _ : state) {
    // Whole seconds are turned into nanoseconds before the two parts are added, so a second
    // boundary does no harm. From 1 s 999,500,000 ns to 2 s 1,500,000 ns gives 1,000,000,000 -
    // 998,000,000 = 2,000,000, and the loop ends.
    timespec start{}, now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    do clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    while ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec) < 2000000L);
  }
}

// The keys of a full depth list: foot lines of a crowded screen.
std::vector<int32_t> DepthKeys(int32_t count) {
  // The count is the seed, so both sorts get the same keys for a given size.
  std::mt19937 random(static_cast<uint32_t>(count));
  // There are 1101 possible values, so a list of 2751 keys must hold equal ones, and the order
  // among ties matters to the comparison.
  std::uniform_int_distribution<int32_t> y(-200, 900);
  std::vector<int32_t> keys(static_cast<size_t>(count));
  for (int32_t& k : keys) k = y(random);
  return keys;
}

void BM_DepthSort_Ours(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  const std::vector<int32_t> keys = DepthKeys(count);
  // The comma operator runs BattleWorldOf first for its side effect of setting QoFight, and only
  // then reads the pointer. Without that call it might not be set yet.
  TQo_Fight& f = *(BattleWorldOf(), QoFight);
  for (int32_t i = 0; i < count; ++i) f.DepthList[i].DepthY = keys[static_cast<size_t>(i)];
  for (auto _ : state) {
    f.SortDepthList(count);
    benchmark::DoNotOptimize(f.DepthOrder.data());
  }
}

void BM_DepthSort_StableSort(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  const std::vector<int32_t> keys = DepthKeys(count);
  std::vector<int32_t> order(static_cast<size_t>(count));
  for (auto _ : state) {
    // The order is reset for every pass, since otherwise all passes but the first would sort a
    // list that is already in order.
    for (int32_t i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    benchmark::DoNotOptimize(order.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BattleFrame500/ours", BM_BattleFrame_Ours)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BattleFrame500/budget_2ms", BM_BattleFrame_Budget)->Unit(benchmark::kMicrosecond);
  for (int64_t n : {501, 2751}) {
    const std::string size = std::to_string(n);
    benchmark::RegisterBenchmark(("DepthSort" + size + "/ours").c_str(), BM_DepthSort_Ours)->Arg(n);
    benchmark::RegisterBenchmark(("DepthSort" + size + "/std_stable_sort").c_str(), BM_DepthSort_StableSort)->Arg(n);
  }
  return bench::RunWithRatios(argc, argv);
}
