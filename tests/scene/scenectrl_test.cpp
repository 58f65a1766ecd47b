// The scene controller: the action queue and the dialogue, the calendar and
// the light, the scene kinds, names and map groups of map ids, the scene
// change on the generated demo maps (and on maps that cannot load), the
// tick's gates, the light fill of the scene drawing, command blocking,
// the restoration over time and the hovered follower's name.
#include "scene/qm_scenectrl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "datawriter/datawriter.h"
#include "datawriter/mapwriter.h"
#include "gamedata/gb_big5.h"
#include "gendata/generator.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "protocol/race_route.h"
#include "scene/hq_scene_hooks.h"
#include "scene/mib_draw.h"
#include "scene/scene_feature_hooks.h"
#include "scene/scene_hover_labels.h"
#include "scene/scene_particles.h"
#include "scene/scene_weather.h"
#include "scene/sea_scene_hooks.h"
#include "scene/wex_scenehandle.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "world/figure_canvas.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_horse.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The generated map data, once per test program, removed when it ends.
const std::string& MapData() {
  static const struct Folder {
    std::string path = (std::filesystem::temp_directory_path() / ("falrenne_scene_" + std::to_string(getpid()))).string();
    Folder() {
      std::filesystem::remove_all(path);
      test_support::LinkAllFamilies(path);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

class SceneCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("falrenne_scenelog_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    log_.SetFileName((dir_ / "err").string(), false, "log");
    log_.Open();
    globals.Keep(qm_NowTime, GameQuarterClock, SceneHooks, MapViewHooks, MibDraw, SceneHandle, ManManager, qm_Role1,
                 qm_MapCtrl, QoFight);
    globals.Set(ShareFolder, MapData() + "/");
    globals.Set(ErrorLog, &log_);
    qm_NowTime = 1000000;
    SceneHooks = {};
    SceneHooks.AddNote = [this](const std::string& t, uint8_t c) { notes.push_back({t, c}); };
    SceneHooks.SendPosition = [this](uint16_t x, uint16_t y, uint8_t) { sent.push_back("pos " + std::to_string(x) + "," + std::to_string(y)); };
    SceneHooks.SendOption5 = [this](uint8_t v) { sent.push_back("2405 " + std::to_string(v)); };
    SceneHooks.SendChangeSceneLogged = [this](uint16_t m, uint16_t, uint16_t, uint8_t) { sent.push_back("5D " + std::to_string(m)); };
    SceneHooks.SendGroupSceneChange = [this](uint16_t m, uint16_t, uint16_t, uint8_t) { sent.push_back("08 " + std::to_string(m)); };
    SceneHooks.SceneChanged = [this] {
      sent.push_back("scene changed");
      scene->SceneWait = 0;
    };
    scene = std::make_unique<Tqm_SceneCtrl>();
    scene->CreateSceneSingletons(42);
  }
  void TearDown() override {
    scene.reset();
    log_.Close();
    globals.Restore();
    std::filesystem::remove_all(dir_);
  }
  std::string ErrorText() {
    std::ifstream in(log_.FilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  Tqm_Man& Own() { return *ManManager->OwnMan; }

  struct Note {
    std::string text;
    uint8_t colour;
    bool operator==(const Note&) const = default;
  };
  std::vector<Note> notes;
  std::vector<std::string> sent;
  std::filesystem::path dir_;
  TFileLog log_;
  test_support::SavedGlobals globals;
  std::unique_ptr<Tqm_SceneCtrl> scene;
};

TEST_F(SceneCtrlTest, MakesTheWorldsSingletonsWithTheOwnManAndFreesThem) {
  ASSERT_NE(MibDraw, nullptr);
  ASSERT_NE(qm_MapCtrl, nullptr);
  ASSERT_NE(qm_Role1, nullptr);
  ASSERT_NE(ManManager, nullptr);
  EXPECT_EQ(qm_Role1->FCharacterId, 42u);
  ASSERT_NE(ManManager->OwnMan, nullptr);
  EXPECT_EQ(ManManager->OwnMan->Id, 42);
  EXPECT_EQ(ManManager->IndexOfId(42), 0);
  scene->FreeSceneSingletons();
  EXPECT_EQ(MibDraw, nullptr);
  EXPECT_EQ(ManManager, nullptr);
  EXPECT_EQ(qm_Role1, nullptr);
  EXPECT_EQ(qm_MapCtrl, nullptr);
}

TEST_F(SceneCtrlTest, ActionQueueKeepsSourcesInOrder) {
  Tqm_Man a, b;
  scene->AddAction(&a)->Code = 1;
  scene->AddAction(&b)->Code = 2;
  scene->ActionBusy = 1;
  scene->NextAction();
  ASSERT_EQ(scene->ActionCount, 1);
  EXPECT_EQ(scene->ActionIds[0], &b);
  EXPECT_EQ(scene->Actions[0]->Code, 2);
  EXPECT_EQ(scene->ActionBusy, 0);
  scene->NextAction();
  scene->NextAction();  // an empty queue only clears the busy flag
  EXPECT_EQ(scene->ActionCount, 0);
  EXPECT_TRUE(scene->ActionIds.empty());
}

TEST_F(SceneCtrlTest, CalendarRunsAtMostThreeQuartersAhead) {
  scene->SetGameClock(4001);
  EXPECT_EQ(GameQuarterClock, 4000u);
  EXPECT_EQ(scene->Quarter, 4001 % 8);
  qm_NowTime += 225000;
  scene->UpdateCalendar();
  EXPECT_EQ(scene->Quarter, 4003 % 8);
  qm_NowTime += 10 * 75000;
  scene->UpdateCalendar();
  EXPECT_EQ(scene->Quarter, 4003 % 8);  // three ahead of 4000, and no further
  const uint32_t total = 34560 + 2 * 2880 + 3 * 96 + 5 * 8 + 2;
  scene->SetGameClockExact(total);
  scene->UpdateCalendar();
  EXPECT_EQ(scene->Year, 1);
  EXPECT_EQ(scene->Month, 2);
  EXPECT_EQ(scene->Day, 3);
  EXPECT_EQ(scene->Period, 5);
  EXPECT_EQ(scene->Quarter, 2);
}

TEST_F(SceneCtrlTest, LightFollowsThePeriodAndMeetsAtTheBoundary) {
  scene->SceneKind = 0;
  scene->MapId = 8000;
  scene->SetGameClockExact(5 * 8 + 3);  // period 5, a middle quarter
  scene->UpdateCalendar();
  scene->UpdateLight();
  EXPECT_EQ(scene->Light, 68);
  EXPECT_EQ(scene->Tint, 1);  // a touch of blue
  scene->SetGameClockExact(6 * 8);  // the first quarter of period 6, at its start
  scene->UpdateCalendar();
  scene->UpdateLight();
  EXPECT_EQ(scene->Light, 70);
  scene->SetGameClockExact(0 * 8 + 3);  // night: dark and blue
  scene->UpdateCalendar();
  scene->UpdateLight();
  EXPECT_EQ(scene->Light, 22);
  EXPECT_EQ(scene->Tint, 3 * 32 + 5);

  struct Case {
    uint16_t map;
    uint8_t kind;
    int32_t light;
  } cases[] = {{9605, 0, 64}, {1200, 1, 22}, {1201, 0, 22}, {4444, 1, 64}, {8000, 4, 64}, {8000, 7, 64}};
  for (const auto& c : cases) {
    scene->MapId = c.map;
    scene->SceneKind = c.kind;
    scene->UpdateLight();
    EXPECT_EQ(scene->Light, c.light) << c.map << " kind " << int(c.kind);
  }
}

TEST_F(SceneCtrlTest, SceneKindsNamesGroupsAndOffsetsOfMapIds) {
  struct Kind {
    int32_t map;
    uint8_t load, reload;
  } kinds[] = {{9601, 6, 6}, {9702, 6, 6}, {9902, 0, 0}, {23005, 8, 8}, {24001, 8, 8}, {1000, 0, 0},
               {8000, 0, 0}, {9001, 0, 0},   {9361, 1, 1}, {6457, 0, 1},  {109, 0, 1},   {61, 0, 0},
               {1001, 1, 1}, {12345, 1, 1}};
  for (const auto& k : kinds) {
    EXPECT_EQ(Tqm_SceneCtrl::SceneKindOf(k.map, false), k.load) << k.map;
    EXPECT_EQ(Tqm_SceneCtrl::SceneKindOf(k.map, true), k.reload) << k.map;
  }
  struct Name {
    int32_t map;
    const char* name;
  } names[] = {{1, "擂台"},       {10, "客栈"},       {1000, "野外"},   {15904, "迷宫1层"}, {15933, "迷宫30层"},
               {15934, ""},       {15935, "迷宫1层"}, {23001, "村庄1加"}, {24002, "城镇2加"}, {65000, ""}};
  for (const auto& n : names) EXPECT_EQ(Tqm_SceneCtrl::GetSceneName(n.map), n.name) << n.map;
  struct Group {
    int32_t map, group;
  } groups[] = {{1, 101}, {17, 104}, {22, 113}, {50, 113}, {99, 106}, {4320, 46}, {8000, 80}, {9103, 213}, {9856, 456}};
  for (const auto& g : groups) EXPECT_EQ(Tqm_SceneCtrl::MapGroupOf(g.map), g.group) << g.map;
  scene->MapId = 4657;
  scene->LoadCoordOffsets();
  EXPECT_EQ(scene->CoordOffsetX, 5760);
  EXPECT_EQ(scene->CoordOffsetY, 720);
  scene->MapId = 4;
  scene->LoadCoordOffsets();
  EXPECT_EQ(scene->CoordOffsetX, 0);
}

TEST_F(SceneCtrlTest, LoadSceneShowsTheMapViewAroundTheOwnMan) {
  Own().PlaceAt(1080, 792, 4);
  Own().SetMapNumber(8000);
  scene->ChangePending = 1;
  scene->LoadScene(8000);
  EXPECT_EQ(scene->MapId, 8000);
  EXPECT_EQ(scene->SceneKind, 0);
  EXPECT_EQ(scene->ChangePending, 0);
  EXPECT_EQ(scene->SceneWait, 1);
  EXPECT_EQ(scene->SceneLoadTime, qm_NowTime);
  EXPECT_TRUE(scene->MusicKind == 1 || scene->MusicKind == 4);
  EXPECT_EQ(MibDraw->MapWidth, 40);
  EXPECT_EQ(qm_MapCtrl->MapWidth, 40 * 48);
  EXPECT_EQ(qm_MapCtrl->MapHeight, 30 * 48);
  EXPECT_EQ(qm_MapCtrl->OriginX, 1080 - 400);
  EXPECT_EQ(qm_MapCtrl->OriginY, 792 - 300);
  EXPECT_TRUE(sent.empty());  // the own man stood free: nothing reported

  // The frame: full light by day, the ground drawn into the screen picture.
  qm_NowTime += 25000;
  scene->SceneWait = 0;
  scene->SetGameClockExact(5 * 8 + 3);
  scene->Tick();
  scene->DrawScene();
  EXPECT_EQ(scene->LastDrawn, 1);
  EXPECT_EQ(LightPic.Pic().Pixel(400, 300), 68);
  EXPECT_NE(ScreenPic.Pixel(400, 300), 0);
}

// A headquarters zone (96xx, 97xx) loads its event objects only: the NPCs
// and monsters stay as they were; any other map clears and loads them.
TEST_F(SceneCtrlTest, AHeadquartersZoneKeepsTheNpcsAndMonsters) {
  ASSERT_NE(NPCManager, nullptr);
  ASSERT_NE(HunterManager, nullptr);
  const struct {
    uint16_t map;
    uint8_t kind;
    bool kept;
  } cases[] = {{9603, 6, true}, {9701, 6, true}, {8000, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    NPCManager->Clear();
    HunterManager->Clear();
    ASSERT_GE(NPCManager->AddNpc(60001, 10201, "Npc"), 0);
    ASSERT_GE(HunterManager->AddHunter(60001, 1, 10301), 0);
    Own().SetMapNumber(c.map);
    scene->LoadScene(c.map);
    EXPECT_EQ(scene->SceneKind, c.kind);
    EXPECT_EQ(NPCManager->FindByMapId(60001) != nullptr, c.kept);
    EXPECT_EQ(HunterManager->IndexOfId(60001) >= 0, c.kept);
  }
}

// The dialogue of a scene action goes on at the tick once the speaker of
// its last line has finished: the empty lines taken on the way count as
// turns, a speaker that has left holds it, and the last line's end ends the
// head action.
TEST_F(SceneCtrlTest, TheTickPlaysTheDialogueLineByLineAndEndsItsAction) {
  ASSERT_NE(NPCManager, nullptr);
  Tqm_Man& speaker = *ManManager->Items(ManManager->AddMan(7));
  const int32_t npcSlot = NPCManager->AddNpc(31, 10201, "Npc");
  ASSERT_GE(npcSlot, 0);
  Tqm_NPC& npc = *NPCManager->Items(npcSlot);
  scene->SceneKind = 12;
  scene->AddAction(nullptr);
  scene->ActionBusy = 1;  // the action that set the dialogue up runs
  scene->DialogueLines = {"hello", "", "bye", "last"};
  scene->DialogueSpeaker1 = {Tqm_SceneCtrl::DialogueSpeaker::Kind::Character, 7};
  scene->DialogueSpeaker2 = {Tqm_SceneCtrl::DialogueSpeaker::Kind::Npc, 31};
  scene->DialogueSide = 2;  // the second speaker said the last line
  const auto finishSpeaking = [&] {
    qm_NowTime += 2001;
    speaker.Update();
    npc.Update();
  };
  scene->Tick();
  EXPECT_EQ(speaker.BubbleText, "hello");
  EXPECT_EQ(scene->DialogueSide, 1);
  scene->Tick();  // still speaking: nothing
  EXPECT_EQ(scene->DialogueLines.size(), 3u);
  finishSpeaking();
  scene->Tick();  // the empty line and "bye": 1 + 2 is odd, the first again
  EXPECT_EQ(speaker.BubbleText, "bye");
  EXPECT_EQ(scene->DialogueSide, 1);
  finishSpeaking();
  scene->Tick();
  EXPECT_EQ(npc.BubbleText, "last");
  EXPECT_EQ(scene->DialogueSide, 2);
  EXPECT_EQ(scene->ActionCount, 1);
  // The NPC leaves the map before it has finished: the dialogue waits.
  NPCManager->Clear();
  qm_NowTime += 2001;
  scene->Tick();
  EXPECT_EQ(scene->ActionCount, 1);
  ASSERT_GE(NPCManager->AddNpc(31, 10201, "Npc"), 0);
  scene->Tick();
  EXPECT_EQ(scene->ActionCount, 0);
  EXPECT_EQ(scene->ActionBusy, 0);
  EXPECT_EQ(scene->DialogueSide, 0);
}

// The particles step on every tick; the carts, ferries, festival shots and
// ships step only in a map scene and not while a scene change is awaited.
TEST_F(SceneCtrlTest, TheSeaStepsOnlyOnTheMapAndTheParticlesAlways) {
  globals.Keep(SeaSceneHooks, SceneParticleHooks);
  static int particleSteps = 0;
  int seaSteps = 0;
  SceneParticleHooks.Step = [] { ++particleSteps; };
  SeaSceneHooks.MapFrame = [&] { ++seaSteps; };
  const struct {
    const char* name;
    uint8_t kind, wait, pending;
    int sea;
  } cases[] = {{"a map", 0, 0, 0, 1},        {"a scene", 1, 0, 0, 1},         {"a headquarters zone", 6, 0, 0, 1},
               {"a mini game", 3, 0, 0, 0},  {"awaiting the scene", 0, 1, 0, 0}, {"a change pending", 0, 0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    particleSteps = seaSteps = 0;
    scene->SceneKind = c.kind;
    scene->SceneWait = c.wait, scene->SceneLoadTime = qm_NowTime;
    scene->ChangePending = c.pending, scene->ChangeTime = qm_NowTime;
    scene->Tick();
    EXPECT_EQ(particleSteps, 1);
    EXPECT_EQ(seaSteps, c.sea);
  }
  scene->SceneWait = scene->ChangePending = 0;
}

// A map frame steps the carts and ferries, then the advanced skills' work,
// then the festival's shots and the ships, then the resource spots.
TEST_F(SceneCtrlTest, AMapFrameStepsCartsSkillsShipsAndSpotsInThatOrder) {
  globals.Keep(SeaSceneHooks);  // the scene hooks are kept by the fixture
  std::vector<std::string> steps;
  SeaSceneHooks.CartsFrame = [&] { steps.push_back("carts"); };
  SceneHooks.AdvancedSkillsFrame = [&] { steps.push_back("skills"); };
  SeaSceneHooks.MapFrame = [&] { steps.push_back("shots and ships"); };
  SceneHooks.ResourceSpotsFrame = [&] { steps.push_back("spots"); };
  scene->SceneKind = 0;
  scene->Tick();
  EXPECT_EQ(steps, (std::vector<std::string>{"carts", "skills", "shots and ships", "spots"}));
}

// Over the lit frame of a map scene, after the characters' labels: the home
// plots' labels, the label of the object under the mouse, the festival's
// shots, then the particles, all into the frame the widgets draw on. The
// scene's own drawing (before the light) and the NPCs' labels leave them
// out; the other scene kinds draw none of them.
TEST_F(SceneCtrlTest, ThePlotLabelsHoverLabelShotsAndParticlesGoOverTheLitFrameOfAMapSceneInThatOrder) {
  globals.Keep(SceneParticleHooks, SceneHoverHooks, qm_MenuHandler);
  // Each pass names itself and marks the first pixel of what it drew on.
  static std::vector<std::string> drawn;
  static void (*const mark)(const char*, Tqm_MemSur&) = [](const char* what, Tqm_MemSur& dest) {
    drawn.push_back(what);
    if (dest.Pixels) dest.Pixels[0] = 0xFFFF;
  };
  SceneParticleHooks.Draw = [](Tqm_MemSur& dest, int32_t, int32_t) { mark("particles", dest); };
  SceneHoverHooks.DrawPlotLabels = [](int32_t, int32_t, Tqm_MemSur& dest) { mark("plots", dest); };
  SceneHoverHooks.DrawAmmunition = [](Tqm_MemSur& dest) { mark("shots", dest); };
  SceneHoverHooks.DrawFeatureLabel = [](TObject*, int32_t, int32_t, Tqm_MemSur& dest) {
    mark("label", dest);
    return true;
  };
  // A feature's map object under the mouse.
  Tqm_MenuHandler menu;
  TObject lantern;
  qm_MenuHandler = &menu;
  TDirectDrawSurface back(800, 600);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TDirectDrawSurface* const target = canvas.Target;
  canvas.Target = &back;
  Tqm_PlainPic frame(800, 600);
  const struct {
    uint8_t kind;
    bool drawn;
  } cases[] = {{0, true}, {1, true}, {6, true}, {8, true}, {2, false}, {7, false}, {12, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    drawn.clear();
    back.Fill(0);
    scene->SceneKind = c.kind;
    scene->DrawScene();
    scene->DrawMapLabels(frame);
    EXPECT_TRUE(drawn.empty());
    menu.Hover = &lantern;
    scene->DrawHoverInfo();
    const std::vector<std::string> passes = {"plots", "label", "shots", "particles"};
    EXPECT_EQ(drawn, c.drawn ? passes : std::vector<std::string>());
    EXPECT_EQ(back.Pixel(0, 0), c.drawn ? 0xFFFF : 0);
  }
  EXPECT_EQ(frame.Pixel(0, 0), 0);
  canvas.Target = target;
}

TEST_F(SceneCtrlTest, ABlockedArrivalOnAWorldMapMovesToItsRegionsAnchor) {
  struct Case {
    uint16_t map;
    int32_t x, y;          // the arrival on a blocked place
    int32_t toX, toY;      // where the own man ends up
    const char* reported;  // "" nothing
  } cases[] = {
      // The barn of world map 1000, in region column 1, row 0: anchor cell
      // (55, 15).
      {1000, 2120, 728, 55 * 48, 15 * 48, "pos 2640,720"},
      // The town is no world map: a blocked place (here beyond its edge)
      // stays.
      {8000, 2120, 728, 2120, 728, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    sent.clear();
    Own().PlaceAt(c.x, c.y, 4);
    Own().SetMapNumber(c.map);
    scene->LoadScene(c.map);
    ASSERT_TRUE(MibDraw->IsBlocked(c.x / 16, c.y / 16));
    EXPECT_EQ(Own().GetX(), c.toX);
    EXPECT_EQ(Own().GetY(), c.toY);
    EXPECT_EQ(sent, *c.reported ? std::vector<std::string>{c.reported} : std::vector<std::string>{});
  }
}

// Loading a scene ends the quiz contest except on its four maps, and turns
// the race mode on on the race map (a click walks there) and off elsewhere.
TEST_F(SceneCtrlTest, TheLoadedMapEndsTheQuizAndSetsTheRaceMode) {
  const struct {
    uint16_t map;
    uint8_t quizAfter, raceAfter;
  } cases[] = {{8000, 0, 0}, {1300, 1, 0}, {2800, 1, 0}, {3300, 1, 0}, {8100, 1, 0}, {6457, 0, 1}, {1000, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    qm_Role1->QuizEntered = 1;
    qm_Role1->Scene6457Flag = 1;
    scene->LoadScene(c.map);
    EXPECT_EQ(qm_Role1->QuizEntered, c.quizAfter);
    EXPECT_EQ(qm_Role1->Scene6457Flag, c.raceAfter);
  }
}

// Every village and town map (21xxx, 22xxx) closes the house window, also
// one past the settlements the data knows; other maps leave it.
TEST_F(SceneCtrlTest, EveryHomeMapClosesTheHouseWindow) {
  globals.Keep(HqSceneHooks);
  int closed = 0;
  HqSceneHooks.SettlementLoaded = [&] { ++closed; };
  const struct {
    uint16_t map;
    int closes;
  } cases[] = {{21000, 1}, {21050, 1}, {22006, 1}, {22999, 1}, {8000, 0}, {20999, 0}, {23001, 0}};
  for (const auto& c : cases) {
    closed = 0;
    scene->LoadScene(c.map);
    EXPECT_EQ(closed, c.closes) << c.map;
  }
}

// The race map's loading starts the checkpoint markers: each draw of the
// own character there shows the marker of the route's next point where it
// lies in view, its frame stepping every 100 ms (a checkpoint's four frames
// of 102 x 68, the end point's two of 162 x 95).
class AspectRecorder : public Tqm_FigureCanvas {
 public:
  void Role(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, Tqm_MemSur&) override {}
  void Composite(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::array<uint16_t, 3>, int32_t,
                 Tqm_MemSur&) override {}
  void Keyed(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur&) override {
    int kind = -1;
    if (qm_Role1 && qm_Role1->AspectPictures)
      for (size_t k = 0; k < qm_Role1->AspectPictures->size(); ++k)
        if (&picture == &(*qm_Role1->AspectPictures)[k] && picture.Pixels) kind = static_cast<int>(k);
    shown.push_back(std::to_string(kind) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(frame.Left) + "," + std::to_string(frame.Top) + "-" + std::to_string(frame.Right) +
                    "," + std::to_string(frame.Bottom));
  }
  std::vector<std::string> shown;
};

TEST_F(SceneCtrlTest, TheRaceMapShowsTheMarkerOfTheNextCheckpoint) {
  AspectRecorder canvas;
  globals.Keep(FigureCanvas);
  FigureCanvas = &canvas;
  Tqm_PlainPic screen{8, 8};
  Tqm_Role& role = *qm_Role1;
  role.RaceRoute = 1;
  role.RaceNextPoint = 1;  // (7392, 2352), marker 3
  const auto draw = [&](int32_t originX, int32_t originY) {
    canvas.shown.clear();
    Own().DrawFull(originX, originY, screen);
    return canvas.shown;
  };
  // Off the race map nothing shows.
  scene->LoadScene(8000);
  Own().MapNo = 8000;
  EXPECT_TRUE(draw(7000, 2000).empty());
  scene->LoadScene(6457);
  Own().MapNo = 6457;
  using Shown = std::vector<std::string>;
  EXPECT_EQ(draw(7000, 2000), Shown{"3 392,352 0,0-102,68"});
  // The point at the view's edges, and just outside them.
  EXPECT_EQ(draw(7392 - 800, 2352 - 540), Shown{"3 800,540 0,0-102,68"});
  EXPECT_TRUE(draw(7393, 2000).empty());
  EXPECT_TRUE(draw(7000, 2352 - 541).empty());
  // Every 100 ms past the next frame, four round.
  const std::string frames[] = {"102,0-204,68", "204,0-306,68", "306,0-408,68", "0,0-102,68"};
  std::string before = "0,0-102,68";
  for (const std::string& f : frames) {
    qm_NowTime += 100;
    EXPECT_EQ(draw(7000, 2000), Shown{"3 392,352 " + before}) << "not past 100 ms";
    qm_NowTime += 1;
    EXPECT_EQ(draw(7000, 2000), Shown{"3 392,352 " + f});
    before = f;
  }
  // The end point of route 2 in two frames of 162 x 95.
  size_t end = 0;
  while (RaceRoutes[1][end].Kind != kRaceEndPoint) ++end;
  role.RaceRoute = 2;
  role.RaceNextPoint = static_cast<uint8_t>(end + 1);
  const TRacePoint& p = RaceRoutes[1][end];
  qm_NowTime += 101;
  EXPECT_EQ(draw(p.X - 10, p.Y - 20), Shown{"0 10,20 162,0-324,95"});
  // A route or point out of range shows nothing.
  role.RaceRoute = 5;
  EXPECT_TRUE(draw(p.X - 10, p.Y - 20).empty());
  role.RaceRoute = 1;
  role.RaceNextPoint = 0;
  EXPECT_TRUE(draw(7000, 2000).empty());
}

// The riders at the race map's start line: after a race has run (the
// server's start left set), a new arrival on the race map shows them
// standing in line again while they wait; an arrival from another map shows
// none until the server lists riders again.
class RiderRecorder : public AspectRecorder {
 public:
  void Role(bool, int32_t x, int32_t y, int32_t figure, int32_t action, int32_t dir, int32_t frame, int32_t,
            Tqm_MemSur&) override {
    riders.push_back(std::to_string(figure) + " " + std::to_string(x) + "," + std::to_string(y) + " a" +
                     std::to_string(action) + " d" + std::to_string(dir) + " f" + std::to_string(frame));
  }
  std::vector<std::string> riders;
};

TEST_F(SceneCtrlTest, ANewArrivalOnTheRaceMapFindsTheRidersWaitingAtTheStart) {
  RiderRecorder canvas;
  globals.Keep(FigureCanvas);
  FigureCanvas = &canvas;
  Tqm_PlainPic screen{8, 8};
  Tqm_Role& role = *qm_Role1;
  const auto raceRun = [&] {
    // The riders listed and the race started by the server.
    role.RaceEntries[1].RiderId = 100020708;
    role.RaceEntries[2].RiderId = 100020709;
    role.RaceActive = 1;
    role.RaceFlagD = 1;
    role.RaceNextPoint = 1;
  };
  const auto draw = [&] {
    canvas.riders.clear();
    Own().DrawFull(7000, 2000, screen);
    return canvas.riders;
  };
  using Shown = std::vector<std::string>;
  const Shown standing{"20708 200,160 a2 d5 f2", "20709 140,200 a2 d5 f2"};
  const struct {
    uint16_t before;
    Shown shown;
  } cases[] = {{6457, standing}, {8000, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    scene->LoadScene(6457);
    Own().MapNo = 6457;
    raceRun();
    scene->LoadScene(c.before);
    scene->LoadScene(6457);
    EXPECT_EQ(draw(), c.shown);
    EXPECT_EQ(draw(), c.shown) << "they stay as they are";
  }
}

// A home village shows the houses of the kept element list; after a battle
// there (its ground loaded in the scene's place) the village comes back with
// them, not with the bare scene.
TEST_F(SceneCtrlTest, AHomeVillageKeepsItsHousesAfterABattle) {
  globals.Keep(SceneFeatureHooks);
  std::vector<int32_t> layout(3, 2);
  layout[1] = 5;  // a slot the houses leave empty
  SceneFeatureHooks.HomeLayout = [&]() -> const std::vector<int32_t>* { return &layout; };
  scene->LoadScene(21003);
  Own().MapNo = 21003;
  ASSERT_EQ(SceneHandle->CurrentName, "21000");
  const auto states = [] {
    return std::vector<int32_t>{SceneHandle->Element(3, 0).State, SceneHandle->Element(3, 1).State,
                                SceneHandle->Element(3, 2).State};
  };
  const std::vector<int32_t> houses{1, 5, 1};
  EXPECT_EQ(states(), houses);
  SceneHandle->LoadScene("3300");  // the battle's ground
  ASSERT_EQ(SceneHandle->CurrentName, "3300");
  scene->ReloadScene();
  ASSERT_EQ(SceneHandle->CurrentName, "21000");
  EXPECT_EQ(states(), houses);
}

TEST_F(SceneCtrlTest, AnElementSceneIsLoadedPlacedAndDrawnAmongTheCharacters) {
  // The own man enters the house on its table: it is moved to a free cell
  // and the place is reported.
  Own().PlaceAt(350, 270, 4);
  Own().SetMapNumber(1101);
  scene->LoadScene(8000);
  ASSERT_GT(MibDraw->Textures.size(), 1u);  // the town's ground textures
  scene->LoadScene(1101);
  EXPECT_EQ(scene->SceneKind, 1);
  ASSERT_NE(SceneHandle, nullptr);
  EXPECT_EQ(SceneHandle->CurrentName, "1101");
  EXPECT_EQ(MibDraw->MapWidth, 0);  // the town's ground is gone
  EXPECT_EQ(MibDraw->Textures.size(), 1u);  // and its textures: only the default one stays
  EXPECT_EQ(MibDraw->DefaultTextureIndex, 0);
  EXPECT_EQ(qm_MapCtrl->MapWidth, 800);
  EXPECT_EQ(qm_MapCtrl->MapHeight, 600);
  EXPECT_EQ(qm_MapCtrl->OriginX, 0);
  EXPECT_EQ(qm_MapCtrl->OriginY, 0);
  const int32_t x = Own().GetX(), y = Own().GetY();
  EXPECT_FALSE(SceneHandle->IsBlocked(y / 20, x / 20)) << x << "," << y;
  EXPECT_NE(x * 10000 + y, 350 * 10000 + 270);
  EXPECT_EQ(sent, std::vector<std::string>{"pos " + std::to_string(x) + "," + std::to_string(y)});
  // The walk tests of the map view ask the scene's cells (row, column).
  ASSERT_TRUE(MapViewHooks.SceneBlocked);
  EXPECT_FALSE(MapViewHooks.SceneBlocked(29, 19));  // the door
  EXPECT_TRUE(MapViewHooks.SceneBlocked(29, 18));
  EXPECT_TRUE(MapViewHooks.SceneBlocked(-1, 5));

  // A frame with the own man between the cabinet (key 220) and the table
  // (key 300): hearth, cabinet, own man, table in the draw list.
  Own().PlaceAt(200, 260, 4);
  scene->SceneWait = 0;
  scene->DrawScene();
  EXPECT_EQ(scene->LastDrawn, 2);
  EXPECT_NE(ScreenPic.Pixel(400, 400), 0);  // the rug on the planks
  std::vector<int32_t> order;  // slot of an element, -1 the own man
  for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i) {
    const auto& item = qm_MapCtrl->GetDrawItem(i);
    order.push_back(item.Object ? -1 : item.Index);
    // An element follows every object of its row.
    if (!item.Object) {
      EXPECT_EQ(item.X, 65535) << item.Index;
    }
    if (i > 0) {
      EXPECT_GE(item.Y, qm_MapCtrl->GetDrawItem(i - 1).Y);
    }
  }
  EXPECT_EQ(order, (std::vector<int32_t>{2, 1, -1, 0}));

  // Back in the town: the map view's ground and its standing decorations
  // (houses, trees) go into the draw list at their row's lower edge.
  Own().PlaceAt(1080, 792, 4);
  scene->LoadScene(8000);
  EXPECT_EQ(scene->SceneKind, 0);
  scene->DrawScene();
  EXPECT_EQ(scene->LastDrawn, 1);
  int32_t decorations = 0;
  for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i) {
    const auto& item = qm_MapCtrl->GetDrawItem(i);
    if (item.Object) continue;
    ++decorations;
    EXPECT_EQ(item.Y % 48, 0);
  }
  EXPECT_GT(decorations, 0);
  // The frame covers the screen to its lower edge at any sub-cell offset.
  for (int32_t dy : {0, 30, 47}) {
    qm_MapCtrl->OriginY = 480 + dy;
    for (int32_t x = 0; x < 800; x += 8) ScreenPic.Row(599)[x] = 0;
    scene->DrawScene();
    int32_t black = 0;
    for (int32_t x = 0; x < 800; x += 8) black += ScreenPic.Pixel(x, 599) == 0 ? 1 : 0;
    EXPECT_EQ(black, 0) << "origin y " << qm_MapCtrl->OriginY;
  }
}

// An animated standing decoration takes its frame from the animation state
// of its entry's place in the map view's sorted draw list: two flags of one
// kind behind the own man are the list's entries 1 and 2.
TEST_F(SceneCtrlTest, AStandingFlagAnimatesByItsPlaceInTheDrawList) {
  auto bytes = [](const datawriter::Bytes& b) { return std::string_view(reinterpret_cast<const char*>(b.data()), b.size()); };
  const auto kinds = datawriter::DecoKindData({{"Flag", 130, 48, 48, 0, 0, 3, 0}});
  MibDraw->LoadDecorationKinds(bytes(kinds.positions), bytes(kinds.kinds));
  // Three frames one under the other, frame f of colour 0x0100 * (f + 1).
  std::vector<uint8_t> indices(48 * 48 * 3);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(1 + i / (48 * 48));
  datawriter::MrgWriter archive;
  archive.Add("Flag", datawriter::RlePicture(48, 48 * 3, 0, 0, {0, 0x0100, 0x0200, 0x0300}, indices));
  MibDraw->SetDecorationArchive(12, Tqm_MrgFile::FromBytes(archive.Build()));
  datawriter::MapWriter map(40, 30);
  map.AddDeco(1, 130, 2, 3);  // record 0, key y 192
  map.AddDeco(1, 130, 4, 5);  // record 1, key y 288
  MibDraw->ReadMapData(bytes(map.Unpacked()));
  MibDraw->PrevViewColumn = 0;
  MibDraw->FrameCounter = 0;
  MibDraw->SpeedBytes.fill(7);  // no step on this frame
  MibDraw->PhaseBytes.fill(0);
  MibDraw->PhaseBytes[1] = 1;
  MibDraw->PhaseBytes[2] = 2;
  scene->SceneKind = 0;
  qm_MapCtrl->OriginX = qm_MapCtrl->OriginY = 0;
  Own().PlaceAt(600, 60, 4);

  Tqm_PlainPic frame(800, 600);
  qm_MapCtrl->Draw(frame);
  ASSERT_EQ(qm_MapCtrl->GetDrawCount(), 3);
  EXPECT_EQ(qm_MapCtrl->GetDrawItem(0).Object, &Own());
  EXPECT_EQ(qm_MapCtrl->GetDrawItem(1).Index, 0);
  EXPECT_EQ(qm_MapCtrl->GetDrawItem(2).Index, 1);
  EXPECT_EQ(frame.Pixel(2 * 48 + 5, 3 * 48 + 5), 0x0200);  // record 0, entry 1: phase 1
  EXPECT_EQ(frame.Pixel(4 * 48 + 5, 5 * 48 + 5), 0x0300);  // record 1, entry 2: phase 2
}

// The sea-zone editor's view shows the map's decorations alone: the layers
// above the objects (the overlay and the top decorations) stay off it, where
// the map view draws them.
TEST_F(SceneCtrlTest, TheSeaZoneEditorDrawsNoLayerAboveTheDecorations) {
  auto bytes = [](const datawriter::Bytes& b) { return std::string_view(reinterpret_cast<const char*>(b.data()), b.size()); };
  const auto kinds = datawriter::DecoKindData({{"Rock", 130, 48, 48, 0, 0}});
  MibDraw->LoadDecorationKinds(bytes(kinds.positions), bytes(kinds.kinds));
  datawriter::MrgWriter archive;
  archive.Add("Rock", datawriter::RlePicture(48, 48, 0, 0, {0, 0x0100}, std::vector<uint8_t>(48 * 48, 1)));
  MibDraw->SetDecorationArchive(12, Tqm_MrgFile::FromBytes(archive.Build()));
  datawriter::MapWriter map(40, 30);
  map.AddDeco(1, 130, 2, 3);  // standing
  map.AddDeco(2, 130, 6, 3);  // overlay
  map.AddDeco(3, 130, 10, 3);  // top
  MibDraw->ReadMapData(bytes(map.Unpacked()));
  Own().PlaceAt(600, 500, 4);
  const struct {
    uint8_t kind;
    bool upperLayers;
  } cases[] = {{0, true}, {12, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    scene->SceneKind = c.kind;
    qm_MapCtrl->OriginX = qm_MapCtrl->OriginY = 0;
    Tqm_PlainPic frame(800, 600);
    qm_MapCtrl->Draw(frame);
    EXPECT_EQ(frame.Pixel(2 * 48 + 5, 3 * 48 + 5), 0x0100);
    EXPECT_EQ(frame.Pixel(6 * 48 + 5, 3 * 48 + 5) == 0x0100, c.upperLayers);
    EXPECT_EQ(frame.Pixel(10 * 48 + 5, 3 * 48 + 5) == 0x0100, c.upperLayers);
  }
}

// The weathers a scene forced (kind, level), in order.
std::vector<std::pair<int, int>>& ForcedWeathers() {
  static std::vector<std::pair<int, int>> forced;
  return forced;
}

TEST_F(SceneCtrlTest, ARainItemForcesRainAndTheNextSceneRestoresTheSwitch) {
  test_support::ScopedGlobal hooks(SceneWeatherHooks, TSceneWeatherHooks{});
  SceneWeatherHooks.Force = [](uint8_t kind, uint8_t level) { ForcedWeathers().emplace_back(kind, level); };
  for (uint8_t before : {uint8_t{0}, uint8_t{1}}) {
    ForcedWeathers().clear();
    scene->WeatherOn = before;
    scene->SceneWeather(10810, true);
    EXPECT_EQ(scene->WeatherOn, 1);
    EXPECT_EQ(ForcedWeathers(), (std::vector<std::pair<int, int>>{{1, 3}}));  // heavy rain
    EXPECT_EQ(scene->SavedWeather, before ? 1 : 2);
    scene->SceneWeather(10811, true);  // the switch saved first stays saved
    EXPECT_EQ(scene->SavedWeather, before ? 1 : 2);
    scene->SceneWeather(8000, false);
    EXPECT_EQ(scene->WeatherOn, before);
    EXPECT_EQ(scene->SavedWeather, 0);
    scene->WeatherOn = 1;
    scene->SceneWeather(8000, false);  // nothing saved: the switch stays
    EXPECT_EQ(scene->WeatherOn, 1);
  }
}

TEST_F(SceneCtrlTest, AMapThatCannotLoadLeavesAConsistentEmptyScene) {
  // 4000 is a map-view map without data; an element-scene map without a
  // scene shows empty too, also after another element scene.
  scene->LoadScene(1101);
  ASSERT_EQ(SceneHandle->CurrentName, "1101");
  for (uint16_t map : {uint16_t{4000}, uint16_t{1001}}) {
    scene->ChangePending = 1;
    scene->LoadScene(map);
    EXPECT_EQ(scene->MapId, map);
    EXPECT_EQ(scene->ChangePending, 0);
    EXPECT_EQ(scene->SceneWait, 1);
    EXPECT_EQ(MibDraw->MapWidth, 0);
    scene->DrawScene();
    EXPECT_EQ(scene->LastDrawn, 0);
  }
  EXPECT_NE(ErrorText().find("scene 4000"), std::string::npos);
  EXPECT_NE(ErrorText().find("scene 1001 not loaded"), std::string::npos);
  EXPECT_EQ(SceneHandle->CurrentName, "");
  EXPECT_EQ(qm_MapCtrl->MapWidth, 0);
  // A damaged archive: the map data entry is not map data.
  std::filesystem::path bad = std::filesystem::path(MapData()) / "bad";
  std::filesystem::create_directories(bad / "pic");
  { std::ofstream(bad / "pic" / "MapMrg5.mrg") << "not an archive"; }
  globals.Set(ShareFolder, bad.string() + "/");
  scene->FreeSceneSingletons();
  EXPECT_NO_THROW(scene->CreateSceneSingletons(42));
  ASSERT_NE(MibDraw, nullptr);
  EXPECT_NO_THROW(scene->LoadScene(8000));
  EXPECT_EQ(scene->MapId, 8000);
  EXPECT_EQ(MibDraw->MapWidth, 0);
}

TEST_F(SceneCtrlTest, TheFallIntoTheCaveIsToldOnlyFromMap9000) {
  scene->MapId = 9000;
  scene->LoadScene(9135);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], (Note{"咻~你哇的一声跌入洞内", 0}));
  scene->MapId = 9001;
  scene->LoadScene(9135);
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(SceneCtrlTest, OnlyARoleOnACartAboardAShipArrivesWithoutTheWait) {
  const struct {
    uint16_t cart;
    uint32_t ship;
    uint8_t wait;
  } cases[] = {{0, 0, 1}, {7, 0, 1}, {0, 9, 1}, {7, 9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cart) + " " + std::to_string(c.ship));
    qm_Role1->FCarriageId = c.cart;
    qm_Role1->FShipId = c.ship;
    scene->SceneWait = 0;
    scene->LoadScene(9135);
    EXPECT_EQ(scene->SceneWait, c.wait);
  }
}

// Under a mini-game (scene kind 3) the zone work goes on and the work
// pointer still turns to 21 over a decoration the tool works; other
// non-map kinds (4) leave both.
TEST_F(SceneCtrlTest, TheZoneWorkAndItsPointerGoOnUnderAMiniGame) {
  Tqm_Cursor cursor;
  test_support::ScopedGlobal<Tqm_Cursor*> cursorGuard(qm_Cursor, &cursor);
  int workFrames = 0;
  SceneHooks.WorkFrame = [&workFrames] { ++workFrames; };
  qm_Role1->FWorkToolId = 45010;  // an axe
  for (const auto& [kind, works] : {std::pair{uint8_t{3}, true}, std::pair{uint8_t{4}, false}}) {
    SCOPED_TRACE(int{kind});
    scene->SceneKind = kind;
    workFrames = 0;
    cursor.ChangeCursor(20);
    MibDraw->HitKind = 1;  // a tree
    scene->Tick();
    EXPECT_EQ(workFrames, works ? 1 : 0);
    EXPECT_EQ(cursor.CurrentCursor, works ? 21 : 20);
  }
}

// On the map the work zones take their step after the event objects, and
// not while the own character walks its path; standing, they step once a
// tick.
TEST_F(SceneCtrlTest, TheMapsZoneWorkWaitsWhileTheOwnCharacterWalks) {
  int workFrames = 0;
  SceneHooks.WorkFrame = [&workFrames] { ++workFrames; };
  scene->SceneKind = 0;
  Own().PlaceAt(1080, 792, 4);
  Own().WalkTo(1480, 792);
  ASSERT_EQ(Own().Action, 1);
  scene->Tick();
  EXPECT_EQ(workFrames, 0);
  Own().StopHere();
  scene->Tick();
  EXPECT_EQ(workFrames, 1);
}

// The placement of the headquarters' buildings (scene kind 7) and of a
// house's furniture (9) takes its step in every tick of those scenes, and
// in no other scene.
TEST_F(SceneCtrlTest, ThePlacementStepRunsInThePlacementScenesOnly) {
  int steps = 0;
  SceneHooks.PlacementFrame = [&steps] { ++steps; };
  for (const auto& [kind, runs] : std::vector<std::pair<uint8_t, bool>>{{0, false}, {3, false}, {6, false},
                                                                        {7, true}, {8, false}, {9, true}}) {
    SCOPED_TRACE(int{kind});
    scene->SceneKind = kind;
    steps = 0;
    scene->Tick();
    scene->Tick();
    EXPECT_EQ(steps, runs ? 2 : 0);
  }
}

TEST_F(SceneCtrlTest, TickWaitsForTheSceneAndRepeatsTheChangeAfterTwentySeconds) {
  Own().SetMapNumber(8000);
  scene->ChangePending = 1;
  scene->ChangeMap = 8001;  // same group as 8000: the logged request
  scene->ChangeTime = qm_NowTime - 20000;
  scene->SetGameClockExact(0);
  const int32_t quarterBefore = scene->Quarter;
  qm_NowTime += 4 * 75000;
  scene->ChangeTime = qm_NowTime - 20000;
  scene->Tick();
  EXPECT_TRUE(sent.empty());  // exactly 20,000 ms: not yet
  EXPECT_EQ(scene->Quarter, quarterBefore);  // nothing else of the tick ran
  scene->ChangeTime = qm_NowTime - 20001;
  scene->Tick();
  EXPECT_EQ(sent, (std::vector<std::string>{"2405 2", "5D 8001"}));
  EXPECT_EQ(scene->ChangeTime, qm_NowTime);
  EXPECT_EQ(scene->ChangePending, 1);
  sent.clear();
  scene->ChangeMap = 1000;  // another group: the stage controller's request
  scene->ChangeTime = qm_NowTime - 20001;
  scene->Tick();
  EXPECT_EQ(sent, (std::vector<std::string>{"2405 2", "08 1000"}));

  // A scene-changed message that never comes is assumed after 20,000 ms.
  sent.clear();
  scene->ChangePending = 0;
  scene->SceneWait = 1;
  scene->SceneLoadTime = qm_NowTime - 20001;
  scene->Tick();
  EXPECT_EQ(sent, std::vector<std::string>{"scene changed"});
  EXPECT_EQ(scene->SceneWait, 0);
  EXPECT_EQ(scene->Quarter, 3);  // the tick went on: the calendar moved
}

TEST_F(SceneCtrlTest, FightWaitStopsBlockingAfterTwentySecondsWithoutABattle) {
  scene->FightWait = 1;
  scene->FightWaitTime = qm_NowTime - 20001;
  TQo_Fight fight;
  QoFight = &fight;
  scene->Tick();
  EXPECT_EQ(scene->FightWait, 1);
  QoFight = nullptr;
  scene->Tick();
  EXPECT_EQ(scene->FightWait, 0);
}

TEST_F(SceneCtrlTest, LightFillOfTheSceneDrawing) {
  scene->SceneKind = 3;
  scene->Light = 22;
  scene->DrawScene();
  EXPECT_EQ(LightPic.Pic().Pixel(0, 0), 64);  // a mini game is fully lit, also at night
  EXPECT_EQ(LightPic.Pic().Pixel(799, 599), 64);
  scene->SceneKind = 2;
  TQo_Fight fight;
  fight.BattleMode = 12;
  fight.BattleMap = 9603;
  QoFight = &fight;
  scene->DrawScene();
  EXPECT_EQ(LightPic.Pic().Pixel(5, 5), 64);
  fight.BattleMap = 9604;
  scene->DrawScene();
  EXPECT_EQ(LightPic.Pic().Pixel(5, 5), 22);
  QoFight = nullptr;
  // Fainted: the diagonal pattern.
  scene->SceneKind = 0;
  scene->Light = 48;
  qm_Role1->FStatus[9] = 40;
  scene->DrawScene();
  const uint16_t row0[4] = {48, 24, 24, 0}, row1[4] = {0, 48, 24, 24};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(LightPic.Pic().Pixel(x, 0), row0[x % 4]) << x;
    EXPECT_EQ(LightPic.Pic().Pixel(x, 1), row1[x % 4]) << x;
  }
}

TEST_F(SceneCtrlTest, CommandBlockingByMap) {
  struct Case {
    uint16_t map;
    int32_t kind;
    bool blocked;
  } cases[] = {{17375, 3, false}, {17375, 6, true}, {15950, 5, false}, {15949, 5, true},
               {15949, 4, false}, {17369, 0, true}, {17369, 7, true}};
  for (const auto& c : cases) {
    scene->MapId = c.map;
    notes.clear();
    EXPECT_EQ(scene->IsCommandBlocked(c.kind), c.blocked) << c.map << " " << c.kind;
    EXPECT_EQ(notes.size(), c.blocked ? 1u : 0u);
  }
  scene->MapId = 17375;
  notes.clear();
  scene->IsCommandBlocked(6);
  EXPECT_EQ(notes[0], (Note{"此场景无法抓拿公敌", 0}));
}

TEST_F(SceneCtrlTest, GameMinuteOfTheDay) {
  scene->SetGameClockExact(100);
  qm_NowTime += 12000;
  EXPECT_EQ(scene->GameMinuteOfDay(), 62);
}

TEST_F(SceneCtrlTest, RestorationOverTime) {
  Tqm_Role& r = *qm_Role1;
  r.FMaxEssence = 100, r.FEssence = 40;
  r.FMaxQi = 1000, r.FQi = 1200;  // above its maximum
  r.FMaxSpirit = 60000, r.FSpirit = 59000;
  r.FMaxForce = 50, r.FForce = 0;
  scene->RestoreOverTime(qm_NowTime, 8000);  // no time passed
  EXPECT_EQ(r.FEssence, 40);
  EXPECT_EQ(r.FQi, 1000);  // pulled down
  scene->RestoreOverTime(qm_NowTime - 8000, 8000);  // a whole period
  EXPECT_EQ(r.FEssence, 140);  // not capped until the next call
  EXPECT_EQ(r.FSpirit, 65535);  // kept within 16 bits
  EXPECT_EQ(r.FForce, 50);
  scene->RestoreOverTime(qm_NowTime, 8000);
  EXPECT_EQ(r.FEssence, 100);
}

TEST_F(SceneCtrlTest, TrainingDurations) {
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(22, 2, false, 0), 8000u);
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(22, 1, false, 0), 5000u);  // the default, not none
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(47, 0, true, 0), 180000u);
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(47, 0, false, 0), 360000u);
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(53, 0, false, 777), 777u);
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(999, 0, false, 0), 5000u);
  // Cursor 65: the yes/no dialog's pending byte shortens it to 120000 ms
  // only without the first server-kind flag.
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(65, 0, false, 0, false), 1200000u);
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(65, 0, false, 0, true), 120000u);
  EXPECT_EQ(Tqm_SceneCtrl::TrainingDuration(65, 0, true, 0, true), 600000u);
}

TEST_F(SceneCtrlTest, ShipNameOfSpacesSendsNothing) {
  std::vector<std::string> actions;
  SceneHooks.SendGameAction = [&](uint8_t sub, std::string_view t) { actions.push_back(std::to_string(sub) + ":" + std::string(t)); };
  scene->OnShipNameEntered(true, "   ");
  scene->OnShipNameEntered(false, "Wind");
  scene->OnShipNameEntered(true, " Wind ");
  EXPECT_EQ(actions, std::vector<std::string>{"12: Wind "});
}

}  // namespace

namespace {

// The label of the object under the mouse: a hovered escort convoy draws its
// name, first taking the colour of the own escort's state (a carried convoy
// item without a full condition counts as unharmed: green); a follower away
// from the mouse is left alone.
TEST_F(SceneCtrlTest, TheHoveredFollowerDrawsItsName) {
  Tqm_MenuHandler handler;
  test_support::ScopedGlobal guard(qm_MenuHandler, &handler);
  scene->SceneKind = 0;
  qm_Role1->Bags[2][0] = RoleItemRec{47085, 1, 50, 1, 1, 0};
  qm_Role1->UsedSlots[2] = 1;
  Tqm_Car* convoy = Own().SetFollowerCar(Tqm_Man::kBodyguardCar, 47085);
  Tqm_Car* other = Own().SetFollowerCar(Tqm_Man::kMercenaryCar, 47086);
  qm_Role1->Bags[2][1] = RoleItemRec{47086, 1, 50, 1, 1, 0};
  qm_Role1->UsedSlots[2] = 2;
  handler.Hover = convoy;
  scene->DrawHoverInfo();
  EXPECT_EQ(convoy->NameColour, 0x07E0);
  EXPECT_EQ(other->NameColour, 0xFFFF);
}

}  // namespace

namespace {

// The end of a battle starts the monsters over (a vanished one comes back
// home and idles, a fighting one waits for the server; none asks to chase
// before its cool-down has passed again) and brings the horse the battle
// took its rider off back to be mounted.
TEST_F(SceneCtrlTest, AfterABattleTheMonstersStartOverAndTheHorseComesBack) {
  struct Case {
    uint8_t state, after;
    int32_t x;  // where it stands after the battle
  };
  const Case cases[] = {{Tqm_Hunter::Vanished, Tqm_Hunter::Idle, 100},
                        {Tqm_Hunter::Chasing, Tqm_Hunter::Idle, 700},
                        {Tqm_Hunter::Fighting, Tqm_Hunter::Fighting, 700}};
  std::vector<Tqm_Hunter*> hunters;
  for (const Case& c : cases) {
    Tqm_Hunter* h = HunterManager->Items(HunterManager->AddHunter(static_cast<uint16_t>(hunters.size()), 0, 0));
    ASSERT_NE(h, nullptr);
    h->ShowFrom[3] = 255;
    h->HomeX = 100, h->HomeY = 200;
    h->X = 700, h->Y = 650;
    h->State = c.state;
    h->LastTouchTime = 0;
    hunters.push_back(h);
  }
  Own().PlaceAt(500, 400, 4);
  Own().Mount(1);
  ASSERT_NE(Own().Horse, nullptr);
  Own().Horse->X = Own().Horse->StartX = 560;
  qm_NowTime += 5000;
  scene->ReloadScene();
  for (size_t i = 0; i < hunters.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hunters[i]->State, cases[i].after);
    EXPECT_EQ(hunters[i]->X, cases[i].x);
    EXPECT_EQ(hunters[i]->LastTouchTime, qm_NowTime);
  }
  EXPECT_EQ(Own().Horse->State, Tqm_Horse::kComing);
  EXPECT_EQ(Own().Horse->TargetX, Own().X);
}

// A canvas that keeps the texts and filled rectangles drawn through it.
class LabelCanvas : public Tqm_WidgetCanvas {
 public:
  struct Text {
    std::string text;
    int32_t x, y, colour;
    bool operator==(const Text&) const = default;
  };
  int32_t DrawText(int, int32_t x, int32_t y, uint8_t, int32_t colour, int32_t, int32_t, int32_t lineStep,
                   std::string_view text, bool) override {
    texts.push_back({std::string(text), x, y, colour});
    return y + lineStep;
  }
  void FillRect(const TRect& rect, uint16_t colour) override { fills.push_back({rect, colour}); }
  std::vector<Text> texts;
  std::vector<std::pair<TRect, uint16_t>> fills;
};

// The label of the own horse under the mouse: its name, the attack value,
// "Lf" over the stamina bar (full for the fifth kind, else the riding
// stamina in fiftieths of the kind's maximum) and the health bar with its
// numbers. Another character's horse shows its name only.
TEST_F(SceneCtrlTest, TheOwnHorsesLabelShowsAttackStaminaAndHealth) {
  Tqm_MenuHandler handler;
  test_support::ScopedGlobal guard(qm_MenuHandler, &handler);
  scene->SceneKind = 0;
  qm_MapCtrl->OriginX = 100, qm_MapCtrl->OriginY = 50;
  Own().PlaceAt(400, 450, 4);
  Own().Mount(1);
  Tqm_Horse* horse = Own().Horse;
  ASSERT_NE(horse, nullptr);
  horse->Health = 400;
  handler.Hover = horse;
  qm_Role1->FMountFirst = 37;
  const int32_t x0 = 400 - 100 - 4 * static_cast<int32_t>(horse->Name.size()), y = 450 - 50 - 118;
  struct Case {
    uint8_t kindNumber;
    uint32_t stamina;
    int32_t width;
  };
  const Case cases[] = {{2, 25920, 25}, {2, 51840, 50}, {1, 34559, 49}, {5, 0, 50}, {6, 51840, 25}, {0, 9999, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.kindNumber});
    qm_Role1->FMountKind = c.kindNumber;
    qm_Role1->FMountA = c.stamina;
    LabelCanvas canvas;
    Tqm_WidgetCanvas* before = SetWidgetCanvas(&canvas);
    scene->DrawHoverInfo();
    SetWidgetCanvas(before);
    const std::vector<LabelCanvas::Text> expected = {{horse->Name, x0, y, 0xFFE0},
                                                     {"攻37", x0, y + 20, 0xFFFF},
                                                     {"Lf", x0, y + 40, 0x07FF},
                                                     {"400/800", x0, y + 60, 0xFC00}};
    for (const LabelCanvas::Text& t : expected)
      EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), t), canvas.texts.end()) << t.text;
    const auto stamina = std::find_if(canvas.fills.begin(), canvas.fills.end(), [&](const auto& f) {
      return f.first.Left == x0 + 18 && f.first.Top == y + 46 && f.first.Bottom == y + 50 && f.second == 0x07FF;
    });
    ASSERT_NE(stamina, canvas.fills.end());
    EXPECT_EQ(stamina->first.Right - stamina->first.Left - 1, c.width);
    // Health 400 of 800: 25 pixels, yellow.
    const auto health = std::find_if(canvas.fills.begin(), canvas.fills.end(),
                                      [&](const auto& f) { return f.first.Left == x0 && f.first.Top == y + 56; });
    ASSERT_NE(health, canvas.fills.end());
    EXPECT_EQ(health->first.Right, x0 + 26);
    EXPECT_EQ(health->second, 0xFFE0);
  }
  // Another character's horse: the name alone.
  Tqm_Man* other = ManManager->Items(ManManager->AddMan(77));
  other->PlaceAt(300, 300, 4);
  other->Mount(3);
  handler.Hover = other->Horse;
  LabelCanvas canvas;
  Tqm_WidgetCanvas* before = SetWidgetCanvas(&canvas);
  scene->DrawHoverInfo();
  SetWidgetCanvas(before);
  ASSERT_FALSE(canvas.texts.empty());
  EXPECT_EQ(canvas.texts.back().text, other->Horse->Name);
  for (const LabelCanvas::Text& t : canvas.texts) EXPECT_NE(t.text, "Lf");
}

}  // namespace

namespace {

// The character under the mouse shows its name block also with the names
// turned off; the others do not.
TEST_F(SceneCtrlTest, TheHoveredCharacterShowsItsNameWithTheNamesOff) {
  Tqm_MenuHandler handler;
  test_support::ScopedGlobal guard(qm_MenuHandler, &handler);
  Tqm_GameSet settings;
  settings.Options[4] = 0;  // "显示人名" off
  test_support::ScopedGlobal settingsGuard(qm_GameSet, &settings);
  scene->SceneKind = 0;
  Tqm_Man* a = ManManager->Items(ManManager->AddMan(81));
  Tqm_Man* b = ManManager->Items(ManManager->AddMan(82));
  a->Name = "Ana", b->Name = "Bo";
  ASSERT_NE(qm_PlayerManager, nullptr);
  qm_PlayerManager->Ensure(81)->Name = "Ana";
  qm_PlayerManager->Ensure(82)->Name = "Bo";
  a->PlaceAt(300, 300, 4);
  b->PlaceAt(500, 300, 4);
  handler.Hover = a;
  LabelCanvas canvas;
  Tqm_WidgetCanvas* before = SetWidgetCanvas(&canvas);
  scene->DrawHoverInfo();
  SetWidgetCanvas(before);
  const auto drawn = [&](const std::string& name) {
    return std::count_if(canvas.texts.begin(), canvas.texts.end(), [&](const auto& t) { return t.text == name; });
  };
  EXPECT_EQ(drawn("Ana"), 1);
  EXPECT_EQ(drawn("Bo"), 0);
}

}  // namespace

namespace {

// The labels of the NPCs and the monsters in view follow the names option;
// while Ctrl is held the NPCs show theirs whatever it says. An NPC's
// overhead text shows either way.
TEST_F(SceneCtrlTest, TheNamesOptionAndCtrlChooseTheNpcAndMonsterLabels) {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_labels_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  globals.Keep(FontSet, GdItemHooks);
  {
    test_support::ScopedGlobal share(ShareFolder, root + "/");
    ResetConversionTables();
    FontSet = 0;
    LoadFontData();
    SetupGlyphCaches(2);
  }
  Tqm_Chinese font;
  test_support::ScopedGlobal fontGuard(ChineseFont, &font);
  Tqm_GameSet settings;
  test_support::ScopedGlobal settingsGuard(qm_GameSet, &settings);
  bool ctrl = false;
  GdItemHooks.ShowNames = [&] { return ctrl; };
  MapViewHooks.SceneKind = [] { return uint8_t{0}; };
  scene->SceneKind = 0;
  qm_MapCtrl->OriginX = qm_MapCtrl->OriginY = 0;
  // Given back at the test's end, before the scene frees the managers it made.
  Tqm_NPCManager npcs;
  test_support::ScopedGlobal npcsGuard(NPCManager, &npcs);
  Tqm_NPC* npc = npcs.Items(npcs.AddNpc(1, 10201, "Npc"));
  npc->X = 200, npc->Y = 300;
  npc->OverheadText = "Hi";
  Tqm_HunterManager hunters;
  test_support::ScopedGlobal huntersGuard(HunterManager, &hunters);
  Tqm_Hunter* wolf = hunters.Items(hunters.AddHunter(1, 1, 10301));
  wolf->Name = "Wolf";
  wolf->X = 600, wolf->Y = 300;
  // Whether anything is drawn in the box (left, top, width, height).
  Tqm_PlainPic dest(800, 600);
  const auto drawnIn = [&](int32_t left, int32_t top, int32_t w, int32_t h) {
    for (int32_t y = top; y < top + h; ++y)
      for (int32_t x = left; x < left + w; ++x)
        if (dest.Pixel(x, y) != 0) return true;
    return false;
  };
  struct Case {
    uint8_t names;
    bool ctrl, npcLabel, wolfLabel;
  };
  const Case cases[] = {{1, false, true, true}, {0, false, false, false}, {0, true, true, false}, {1, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "names " << int{c.names} << " ctrl " << c.ctrl);
    settings.Options[4] = c.names;
    ctrl = c.ctrl;
    dest.SetSize(800, 600);
    scene->DrawMapLabels(dest);
    // The name lines 82 above the feet, the overhead text 170 above.
    EXPECT_EQ(drawnIn(160, 218, 100, 18), c.npcLabel);
    EXPECT_EQ(drawnIn(560, 218, 100, 18), c.wolfLabel);
    EXPECT_TRUE(drawnIn(120, 130, 160, 18));
  }
  std::filesystem::remove_all(root);
}

}  // namespace
