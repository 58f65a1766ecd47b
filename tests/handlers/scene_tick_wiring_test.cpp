// The game stage's frame tick and its scene's share: the advanced skills take
// their step of the frame in a map scene and, under a mini game, only while
// the cursor's work mode is 3 (the gold stove or an advanced skill's work);
// the resource spots step in a map scene only. Neither steps while a scene
// is awaited or a change is pending. On a village or town map the title of
// the house at whose door the own character stands is shown in that frame.
// The shipyard and the light builder step with the tick.
#include <gtest/gtest.h>

#include <memory>

#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "features/building/building_module.h"
#include "features/building/pelk_homehandle.h"
#include "features/sea/drel_buildship.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/dxsurface.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/players.h"
#include "support/views/building_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace scene_tick_wiring_test {

class SceneTickWiring : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Cursor, &cursor);
    globals.Keep(qm_NowTime);
    qm_NowTime = 500000;
    qm_SceneCtrl = new Tqm_SceneCtrl();
    Tqm_StageCtrl::InstallSceneHooks();
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    skills.SetHighLevelSkill(&skill);
    skills.PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
  }
  void TearDown() override {
    skills.SetHighLevelSkill(nullptr);
    skills.FreeItemNpcManager();
    globals.Restore();
    DispatchTest::TearDown();
  }

  Tqm_Cursor cursor;
  TPelk_HighLevelSkill skill;
  SkillsView skills;
  test_support::SavedGlobals globals;
};

TEST_F(SceneTickWiring, TheAdvancedSkillsAndTheResourceSpotsStepByTheScene) {
  const struct {
    const char* name;
    uint8_t kind, cursorMode, sceneWait, changePending;
    bool skillsStep, spotsStep;
  } cases[] = {
      {"a map", 0, 0, 0, 0, true, true},
      {"a house", 8, 0, 0, 0, true, true},
      {"a map while the scene is awaited", 0, 0, 1, 0, false, false},
      {"a map while a change is pending", 0, 0, 0, 1, false, false},
      {"a mini game, work mode 3", 3, 3, 0, 0, true, false},
      {"a mini game, work mode 1", 3, 1, 0, 0, false, false},
      {"a mini game without a work mode", 3, 0, 0, 0, false, false},
      {"the dice table", 4, 3, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_SceneCtrl& scene = *qm_SceneCtrl;
    scene.SceneKind = c.kind;
    scene.SceneWait = c.sceneWait;
    scene.SceneLoadTime = qm_NowTime;
    scene.ChangePending = c.changePending;
    scene.ChangeTime = qm_NowTime;
    cursor.CursorMode = c.cursorMode;
    // The pill of the 180,000 ms slot has run its time; the grill's hover
    // cursor shows with no spot under the mouse.
    skill.TimedPills[5] = {0x1234, 0x0506, 7, qm_NowTime - 180000};
    cursor.CurrentCursor = 52;
    stage.Tick();
    EXPECT_EQ(skill.TimedPills[5].Start == 0, c.skillsStep);
    EXPECT_EQ(cursor.CurrentCursor, c.spotsStep ? 51 : 52);
  }
}

// The own character stands at house doors of a village map, frame after
// frame: the frame's tick looks for the event objects under it, whose door
// test keeps the house title on, and the plots' labels the scene's hover
// pass draws after it show the title of the plot that door leads to; away
// from the doors none is shown.
TEST_F(SceneTickWiring, AHouseDoorShowsItsPlotsTitleInTheFramesMapTexts) {
  // Held by the test's module, which frees it.
  BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
  TPelk_homeHandle& home = *BuildingView().HomeHandle();
  Tqm_ManManager men;
  globals.Set(ManManager, &men);
  Tqm_Man& own = *men.CreateOwnMan(9, 200, 200);
  own.MapNo = 21003;
  test_support::AddPlayers(players, {{9, "me"}});
  // The scene's map stays 0: the labels of the sold plots would need the
  // font.
  Tqm_SceneCtrl& scene = *qm_SceneCtrl;
  scene.SceneKind = 0;
  TMib_EventPack pack{nullptr, nullptr, nullptr, nullptr};
  TMib_objArray objects(nullptr, nullptr);
  globals.Set(Mib_Event, &pack);
  globals.Set(MibObjects, &objects);
  pack.SmallCells = 1;
  // Two door areas, to the ground floors of plots 5 (no house, its owner on
  // the map) and 6 (a house with its door shut, its owner away), so that no
  // door lets the character in.
  pack.EventTable.Count = 2;
  pack.EffectTable.Count = 2;
  const auto plot = [](uint8_t number, uint32_t owner, uint8_t kind) {
    RPelk_EmptySpace e;
    e.Map = 21003, e.Plot = number, e.Owner = owner, e.HouseKind = kind;
    e.GroundScene = TPelk_homeHandle::HouseSceneNumber(21003, number);
    e.UpperScene = static_cast<uint16_t>(e.GroundScene + 1);
    return e;
  };
  home.PlotList = {plot(5, 9, 0), plot(6, 11, 4)};
  home.PlotList[1].GroundDoor = 2;
  for (size_t i = 0; i < 2; ++i) {
    pack.EventTable.Items[i].Effects = {static_cast<uint32_t>(i)};
    pack.EffectTable.Items[i].Kind = 3;
    pack.EffectTable.Items[i].TargetMap = home.PlotList[i].GroundScene;
    TMib_Object& area = objects.Items[i];
    area.NpcKind = 1, area.objType = 0, area.X = static_cast<int32_t>(2 + 3 * i), area.Y = 2;
    area.Width = 20, area.Height = 20;
    area.Events = {static_cast<int32_t>(i)};
  }
  // The labels go over the lit frame, onto the surface the widgets draw on.
  Tqm_MapCtrl view;
  globals.Set(qm_MapCtrl, &view);
  TDirectDrawSurface back(800, 600);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TDirectDrawSurface* const target = canvas.Target;
  canvas.Target = &back;
  const struct {
    const char* name;
    int32_t x, y;
    int plot;  // whose title is drawn, -1 none
  } frames[] = {
      {"at the door of the house", 105, 45, 1},
      {"at the door of the empty plot", 45, 45, 0},
      {"away from the doors", 200, 200, -1},
      {"back at the door of the house", 105, 45, 1},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.name);
    for (RPelk_EmptySpace& e : home.PlotList) e.Title = "-";
    own.X = f.x, own.Y = f.y;
    stage.Tick();
    EXPECT_EQ(home.HouseTitleFlag, f.plot >= 0 ? 1 : 0);
    qm_SceneCtrl->DrawHoverInfo();
    for (size_t i = 0; i < home.PlotList.size(); ++i)
      EXPECT_EQ(home.PlotList[i].Title, static_cast<int>(i) == f.plot ? (i == 1 ? "主人不在家" : "me") : "-") << i;
  }
  canvas.Target = target;
  EXPECT_EQ(scene.ChangePending, 0);
  BuildingView().FreeHomeHandle();
}

// The shipyard's workers and the light builder's lights take their frame
// step with the scene's tick (no frame is drawn here).
TEST_F(SceneTickWiring, TheShipyardAndTheLightBuilderStepWithTheTick) {
  Tqm_SceneCtrl& scene = *qm_SceneCtrl;
  {
    SCOPED_TRACE("the shipyard");
    // Held by the test's module, which frees it.
    TDrel_BuildShip& yard = SeaView().PlaceBuildShip(std::make_unique<TDrel_BuildShip>(false));
    yard.PicturesLoaded = true;  // no archives here
    yard.Worker(1).PartId = 11;
    scene.SceneKind = 5;
    stage.Tick();
    EXPECT_EQ(yard.StageFrames[0], 1);
    EXPECT_EQ(yard.AnimFrames[0], 1);
    SeaView().FreeBuildShip();
  }
  {
    SCOPED_TRACE("the light builder");
    OpenLightChoice(1201, 10, 60, "Art", 2, 1, 0);
    ASSERT_EQ(scene.SceneKind, 11);
    TDrel_BuildLight& builder = *SkillsView().BuildLight();
    ASSERT_EQ(builder.Frame, 0);
    stage.Tick();
    EXPECT_EQ(builder.Frame, 1);
    qm_NowTime += 201;
    stage.Tick();
    EXPECT_EQ(builder.Frame, 2);
    SkillsView().LightForm()->Close();
    stage.Tick();
  }
}

}  // namespace scene_tick_wiring_test
