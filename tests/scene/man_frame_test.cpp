// A headless frame of the demo town with fifty characters: the ground, the
// figures in the map view's order with a light-shadow effect, then the
// overlay pass (names, one speech bubble, one emote) through the widget
// canvas onto the back buffer; compared with the stored checksum of the
// frame. FALRENNE_RENDER_DUMP=<folder> keeps the picture for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "gamedata/gb_big5.h"
#include "gendata/generator.h"
#include "gendata/pictures_overlays.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "scene/mib_draw.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "world/flashpic.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace man_frame_test {

// Folds each pixel in as one whole value, row by row from the top left, by xor and then multiply.
// The multiply makes the order count, so two swapped pixels change the sum; overflow wraps modulo
// 2^64, as unsigned arithmetic does.
uint64_t Checksum(const TDirectDrawSurface& s) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x) h = (h ^ s.Pixel(x, y)) * 1099511628211ull;
  return h;
}

TEST(ManFrame, FiftyCharactersWithNamesABubbleAndAnEmoteInTheDemoTown) {
  // The process id keeps test processes running at the same time out of each other's folder; the
  // removal below clears what an aborted run with the same id left.
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_man_frame_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\item3.dat"), {});

  // Both are filled and reset by hand rather than through globals, so they must start out null for
  // the resets at the end to put back what was found.
  ASSERT_EQ(MainRole, nullptr);
  ASSERT_EQ(PicDB, nullptr);
  test_support::SavedGlobals globals;
  // The slash at the end is needed: file names are appended to ShareFolder directly, as for
  // menu.mrg below.
  globals.Set(ShareFolder, root + "/");
  globals.Set(qm_NowTime, 100000);
  // Keep only saves; both are then overwritten by plain assignment and come back with Restore.
  globals.Keep(MapViewHooks, FontSet);
  MapViewHooks = Tqm_MapViewHooks{};
  MapViewHooks.SceneKind = [] { return uint8_t{0}; };
  Tqm_GameSet settings;
  settings.Options[4] = settings.Options[8] = 1;  // "显示人名" and "技能称号" on
  globals.Set(qm_GameSet, &settings);

  // The fonts, the pictures, the compositor, the light-shadow effects.
  ResetConversionTables();
  FontSet = 0;
  LoadFontData();
  SetupGlyphCaches(2);
  Tqm_Chinese font;
  globals.Set(ChineseFont, &font);
  LoadStartupPictures();
  PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
  MainRole = std::make_unique<Tmainrole>();
  TFlashPicManager flashPics;
  ASSERT_TRUE(flashPics.LoadFromFile());
  globals.Set(FlashPicManager, &flashPics);

  // The town's square and fifty characters around the own one.
  TMib_Draw draw;
  draw.OpenArchives();
  ASSERT_TRUE(draw.TryLoadMap("8000"));
  // Decoration animation steps by these three, so fixed values give the same ground picture on
  // each run.
  draw.FrameCounter = 0;
  draw.PhaseBytes.fill(0);
  draw.SpeedBytes.fill(0);
  Tqm_ManManager men;
  globals.Set(ManManager, &men);
  Tqm_MapCtrl view;
  globals.Set(qm_MapCtrl, &view);
  view.OriginX = 680;
  view.OriginY = 500;
  Tqm_Man* own = men.CreateOwnMan(10001, 1080, 792);
  own->Name = "Own";
  own->GoodEvil = 800;
  static const uint8_t kFigures[] = {1, 2, 3, 4, 5, 128, 129, 130, 131, 132};
  // A 7 x 7 grid with odd rows shifted by 50: i = 8 gives col 1, row 1 and so (890, 630). X runs
  // from 740 to 1390 and Y from 560 to 980, inside the 800 x 600 view at (680, 500).
  for (int i = 0; i < 49; ++i) {
    Tqm_Man* m = men.Items(men.AddMan(20001 + static_cast<uint32_t>(i)));
    const int col = i % 7, row = i / 7;
    m->X = 740 + col * 100 + (row % 2) * 50;
    m->Y = 560 + row * 70;
    if ((m->X + m->Y) % 2) ++m->X;
    m->MapNo = own->MapNo;
    m->Dir = static_cast<uint8_t>(i % 8);
    m->Figure = kFigures[i % 10];
    m->Face = m->Figure >= 128 ? 130 : 2;
    m->Name = "Man" + std::to_string(i + 1);
    // Cycles through -800, -400, 0, 400 and 800.
    m->GoodEvil = (i % 5) * 400 - 800;
    m->PkValue = i == 6 ? 1 : 0;
    m->CraftTitle = i % 9 == 0 ? static_cast<uint8_t>(1 + i) : 0;
    m->MarkBits = i == 12 ? 0x01 : 0;
  }
  Tqm_Man* talker = men.FindMan(20017);
  ASSERT_NE(talker, nullptr);
  talker->Say("今天天气真好，一起去城外练功吧？");
  // Id 20025 is i = 24, at (1090, 770), right beside the own character.
  Tqm_Man* emoter = men.FindMan(20025);
  emoter->ShowEmote(22, 0);
  ASSERT_GE(emoter->EmotePicture, 0);
  ASSERT_TRUE(own->StartFlashPic(gendata::kFlashHalo, 0));

  // The frame: ground, figures, then the overlay pass onto the back buffer.
  Tqm_PlainPic screen(800, 600);
  Tqm_MapViewHooks& h = MapViewHooks;
  // The hook holds a reference to the local draw, so it must be gone before draw is; Restore sees
  // to that.
  h.DrawKindGround = [&](uint8_t, int32_t x, int32_t y, Tqm_MemSur& dest) {
    draw.DrawGround(x, y, dest);
  };
  view.Draw(screen);
  // The 49 of the grid and the own one.
  EXPECT_EQ(view.GetDrawCount(), 50);
  TDirectDrawSurface back(800, 600);
  TDDSurfaceDesc desc;
  ASSERT_TRUE(back.Lock(desc));
  CopyPixels(ViewOfDesc(desc), 0, 0, ViewOfMem(screen), TRect{0, 0, 800, 600}, false, 0, false);
  back.Unlock();
  Tqm_WidgetCanvas canvas;
  canvas.Target = &back;
  Tqm_WidgetCanvas* before = SetWidgetCanvas(&canvas);
  // Moved on only after the figures are drawn, so just the overlay pass sees 100250.
  qm_NowTime += 250;  // the emote's third frame
  view.DrawOverlays();
  SetWidgetCanvas(before);

  // EXPECT rather than ASSERT, so that after a mismatch the picture is still written and the
  // cleanup still runs.
  EXPECT_EQ(Checksum(back), 0x587ef6c9d9fdebd1ull) << std::hex << "sum 0x" << Checksum(back);
  if (const char* dump = std::getenv("FALRENNE_RENDER_DUMP")) {
    // The SDL surface borrows the pixels of back without copying them; freeing it leaves them
    // alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(back.Bits()), 800, 600, 16,
                                                        back.Pitch(), SDL_PIXELFORMAT_RGB565);
    SDL_SaveBMP(s, (std::string(dump) + "/man_frame.bmp").c_str());
    SDL_FreeSurface(s);
  }

  MainRole.reset();
  PicDB.reset();
  FreeStartupPictures();
  // Called while settings, font, men, view and flashPics still exist, so no global is left
  // pointing at a dead local.
  globals.Restore();
  ResetConversionTables();
  std::filesystem::remove_all(root);
}

}  // namespace man_frame_test
