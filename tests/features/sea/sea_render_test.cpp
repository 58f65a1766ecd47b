// A night frame on the demo sea: the ground of map 9805, hulls of three
// sizes under sail, a damaged hull and an NPC ship, their lights in the
// night's light map, an explosion on one ship, all blended by the light of
// the hour; compared with the stored picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/pelk_seazoneequ.h"
#include "features/sea/sea_module.h"
#include "gendata/generator.h"
#include "graphics/dxsurface.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/sea_view.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace sea_render_test {

TEST(SeaRender, ANightFrameWithHullsLightsAndAnExplosion) {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_sea_frame_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\item3.dat"), {});
  ASSERT_EQ(MainRole, nullptr);
  test_support::SavedGlobals globals;
  globals.Set(ShareFolder, root + "/");
  globals.Set(qm_NowTime, 200000u);
  globals.Keep(MapViewHooks);
  MapViewHooks = Tqm_MapViewHooks{};
  MapViewHooks.SceneKind = [] { return uint8_t{0}; };
  MapViewHooks.MapNumber = [] { return uint16_t{9805}; };
  SeaModule::Get().InstallFrameHooks();
  Tqm_SceneCtrl scene;
  scene.MapId = 9805;
  scene.SceneKind = 0;
  scene.Period = 0;  // the first double hour: night
  globals.Set(qm_SceneCtrl, &scene);
  MainRole = std::make_unique<Tmainrole>();
  TMib_Draw draw;
  draw.OpenArchives();
  ASSERT_TRUE(draw.TryLoadMap("9805"));
  globals.Set(MibDraw, &draw);
  Tqm_MapCtrl view;
  globals.Set(qm_MapCtrl, &view);
  view.OriginX = 2000;
  view.OriginY = 1700;
  MapViewHooks.DrawKindGround = [&draw](uint8_t, int32_t x, int32_t y, Tqm_MemSur& dest) { draw.DrawGround(x, y, dest); };

  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>(true));
  ASSERT_NE(boats.LightPictures[0], nullptr);
  struct Ship {
    uint32_t id;
    uint8_t kind, direction;
    int32_t x, y;
    uint16_t durability;
  } ships[] = {{501, 1, 6, 2200, 1850, 100}, {502, 3, 1, 2450, 2000, 100}, {503, 5, 4, 2700, 1900, 100},
               {504, 4, 3, 2250, 2150, 20}};
  for (const Ship& s : ships) {
    boats.AddBoat(s.id, s.kind, "", s.x, s.y, s.durability, 100);
    TDrel_Boat* b = boats.BoatById(s.id);
    b->Direction = s.direction;
    b->State = 1;
  }
  const int32_t npc = boats.AddNpcBoat(PackLong(100000015) + PackWord(2500) + PackWord(2600) + PackWord(2100) + PackLong(0));
  ASSERT_GE(npc, 0);
  boats.NpcShips[static_cast<size_t>(npc)]->Direction = 2;
  // An explosion on the middle hull, in its sixth frame.
  const int32_t fire = boats.AddFire(9, 3, 2450 - 125, 2000 - 160, 502);
  ASSERT_GE(fire, 0);
  ASSERT_NE(boats.Fires[static_cast<size_t>(fire)]->Picture.Pixels, nullptr);
  boats.Fires[static_cast<size_t>(fire)]->Frame = 5;

  ScreenPic.SetSize(800, 600);
  LightPic.Pic().SetSize(800, 600);
  FillRows(LightPic.Pic().Pixels, 14, 600);
  view.Draw(ScreenPic);
  EXPECT_EQ(view.GetDrawCount(), 5);
  SeaModule::Get().DrawPass();
  ComposeLit(ScreenPic.Pixels, ScreenPic.Pixels, LightPic.Pic().Pixels, 0, 600, ScreenPic.Pitch);
  TDirectDrawSurface back(800, 600);
  TDDSurfaceDesc desc;
  ASSERT_TRUE(back.Lock(desc));
  CopyPixels(ViewOfDesc(desc), 0, 0, ViewOfMem(ScreenPic), TRect{0, 0, 800, 600}, false, 0, false);
  back.Unlock();
  test_support::ExpectStoredPicture(test_support::SurfacePpm(back, TRect{0, 0, 800, 600}),
                                    test_support::SourceDir() + "/tests/features/sea/pictures/night_sea.sum",
                                    "night_sea");

  MainRole.reset();
  MapViewHooks.AddObjects = nullptr;
  MapViewHooks.DrawForeignObject = nullptr;
  globals.Restore();
  std::filesystem::remove_all(root);
}

// The sea drawn by the map view alone (no ground), with the mouse over it.
class SeaMouse : public ::testing::Test {
 protected:
  void OpenSea(const char* name, uint16_t map) {
    root_ = (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()))).string();
    std::filesystem::remove_all(root_);
    test_support::LinkAllFamilies(root_);
    datawriter::WriteFileBytes(platform::ResolvePath(root_, "dat\\item3.dat"), {});
    globals.Set(ShareFolder, root_ + "/");
    globals.Set(qm_NowTime, 200000u);
    globals.Keep(MapViewHooks);
    map_ = map;
    MapViewHooks = Tqm_MapViewHooks{};
    MapViewHooks.SceneKind = [] { return uint8_t{0}; };
    MapViewHooks.MapNumber = [this] { return map_; };
    SeaModule::Get().InstallFrameHooks();
    scene.MapId = map;
    globals.Set(qm_SceneCtrl, &scene);
    MainRole = std::make_unique<Tmainrole>();
    globals.Set(qm_MapCtrl, &view);
    view.OriginX = 2000;
    view.OriginY = 1700;
    ScreenPic.SetSize(800, 600);
  }
  void TearDown() override {
    MainRole.reset();
    MapViewHooks.AddObjects = nullptr;
    MapViewHooks.DrawForeignObject = nullptr;
    globals.Restore();
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  // The object under the mouse after a frame drawn with the mouse at (x, y).
  TObject* HoverAfterFrameAt(int32_t x, int32_t y) {
    handler.Hover = nullptr;
    handler.MouseX = x;
    handler.MouseY = y;
    view.Draw(ScreenPic);
    return handler.Hover;
  }
  test_support::SavedGlobals globals;
  Tqm_SceneCtrl scene;
  Tqm_MapCtrl view;
  Tqm_MenuHandler handler;

 private:
  std::string root_;
  uint16_t map_ = 0;
};

// A sea-zone structure drawn by the map view takes the mouse where its figure
// lies, so that a press on a blockhouse reaches it and attacks.
TEST_F(SeaMouse, AStructureUnderTheMouseBecomesTheObjectAPressReaches) {
  OpenSea("falrenne_sea_structure_", 9857);
  globals.Set(qm_MenuHandler, &handler);
  std::vector<std::string> sent;
  Tqm_MsgSender sender([&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  globals.Set(qm_MsgSender, &sender);
  Tqm_ManManager men;
  globals.Set(ManManager, &men);
  men.OwnMan = men.Items(men.AddMan(21));

  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>(true));
  boats.OwnShipId = 21;
  boats.AddBoat(21, 1, "", 2700, 2200, 100, 100);
  boats.EquipmentCount = 1;
  boats.Equipment[0] = std::make_unique<TPelk_SeaZoneEqu>();
  TPelk_SeaZoneEqu& fort = *boats.Equipment[0];
  fort.SetKind(TPelk_SeaZoneEqu::kFortress);
  fort.Number = 3;
  fort.X = 2300;
  fort.Y = 2000;
  fort.Picture = 20601;  // a figure of the sample data
  struct Case {
    const char* name;
    int32_t mouseX, mouseY;
    bool onIt;
  } cases[] = {{"on its figure", 300, 300 - 30, true}, {"beside it", 600, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HoverAfterFrameAt(c.mouseX, c.mouseY) == &fort, c.onIt);
  }
  ASSERT_EQ(HoverAfterFrameAt(300, 270), &fort);
  fort.Select();  // what the map press calls on the object under the mouse
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), "\x9E\x43");
}

// A ship takes the mouse where its hull is drawn, not over the water around
// it; an NPC ship too (its name and flag are then shown over it).
TEST_F(SeaMouse, AShipUnderTheMouseIsTheOneWhoseHullIsThere) {
  OpenSea("falrenne_sea_hover_", 9805);
  scene.Period = 4;  // by day: no lights
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>(true));
  boats.AddBoat(501, 1, "", 2200, 1850, 100, 100);
  TDrel_Boat& ship = *boats.BoatById(501);
  ship.Direction = 6;
  const int32_t npc = boats.AddNpcBoat(PackLong(100000015) + PackWord(2500) + PackWord(2600) + PackWord(2100) + PackLong(0));
  ASSERT_GE(npc, 0);
  TDrel_NpcBoat& npcShip = *boats.NpcShips[static_cast<size_t>(npc)];

  // Where each hull lies: the pixels a draw without a mouse changes.
  constexpr uint16_t kWater = 0x1234;
  FillRows(ScreenPic.Pixels, kWater, 600);
  view.Draw(ScreenPic);
  const auto hullAt = [](int32_t x, int32_t y) { return ScreenPic.Pixels[y * ScreenPic.Pitch / 2 + x] != kWater; };
  const auto firstHullPixel = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        if (hullAt(x, y)) return std::pair{x, y};
    return std::pair{-1, -1};
  };
  const auto [shipX, shipY] = firstHullPixel(150, 80, 250, 170);
  const auto [npcX, npcY] = firstHullPixel(530, 280, 670, 420);
  ASSERT_GE(shipX, 0);
  ASSERT_GE(npcX, 0);
  // Water beside the own ship's hull but near its position.
  int32_t waterX = -1, waterY = 168;
  for (int32_t x = 161; x < 240 && waterX < 0; ++x)
    if (!hullAt(x, waterY)) waterX = x;
  ASSERT_GE(waterX, 0);

  globals.Set(qm_MenuHandler, &handler);
  struct Case {
    const char* name;
    int32_t x, y;
    TObject* hover;
  } cases[] = {{"on the ship's hull", shipX, shipY, &ship},
               {"on the water by the ship", waterX, waterY, nullptr},
               {"on the NPC ship's hull", npcX, npcY, &npcShip}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HoverAfterFrameAt(c.x, c.y), c.hover);
  }
}

// The ships' and the NPC ships' names follow the names option like every
// other name over the map.
TEST_F(SeaMouse, TheShipsNamesAreDrawnOnlyWithNamesShown) {
  OpenSea("falrenne_sea_names_", 9805);
  scene.Period = 4;
  globals.Set(FontSet, uint16_t{1});
  LoadFontData();
  SetupGlyphCaches(2);
  Tqm_Chinese font;
  globals.Set(ChineseFont, &font);
  Tqm_GameSet settings;
  globals.Set(qm_GameSet, &settings);
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>(true));
  boats.AddBoat(501, 1, "远航", 2200, 1850, 100, 100);
  const int32_t npc = boats.AddNpcBoat(PackLong(100000015) + PackWord(2500) + PackWord(2600) + PackWord(2100) + PackLong(0));
  ASSERT_GE(npc, 0);
  boats.NpcShips[static_cast<size_t>(npc)]->Name = "海盗船";
  view.Draw(ScreenPic);
  // The labels' pixels: what the name pass draws onto a blank frame.
  const auto namePixels = [] {
    Tqm_MemSur frame;
    frame.SetSize(800, 600);
    FillRows(frame.Pixels, 0x1234, 600);
    SeaModule::Get().NamePass(frame);
    int32_t changed = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) changed += frame.Pixels[y * frame.Pitch / 2 + x] != 0x1234;
    return changed;
  };
  settings.Options[4] = 1;
  EXPECT_GT(namePixels(), 0);
  settings.Options[4] = 0;
  EXPECT_EQ(namePixels(), 0);
}

}  // namespace sea_render_test
