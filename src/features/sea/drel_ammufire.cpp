/*
 * Plays strips of frames, stacked from top to bottom in one picture, by the shared clock
 * qm_NowTime. Constructors load the strip, from the boat manager's open archive or from a file
 * opened for the load, and the draw calls first advance the frame and then add it to the target
 * through AddFrame. One-shot effects end by setting Finished, after which they neither step nor
 * draw; deck fires and rain loop. Deck fires also write a light picture into the light map.
 */
#include "features/sea/drel_ammufire.h"

#include <exception>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/sea_state.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/random.h"

namespace {

// Loads an archive entry into the picture: from the manager's open archive
// when it has one, else from the archive file opened for the load.
void LoadEffectPicture(Tqm_Mem8bit& picture, Tqm_MrgFile* open, const char* fileName, const std::string& entry) {
  try {
    std::unique_ptr<Tqm_MrgFile> own;
    Tqm_MrgFile* archive = open;
    if (!archive) {
      // This archive lives only for the load and is closed when the try block ends, also when an
      // exception leaves it.
      own = std::make_unique<Tqm_MrgFile>(fileName);
      archive = own.get();
    }
    const int32_t index = archive->FindEntry(entry);
    // An entry that is not found leaves the picture unloaded and writes no warning. Exceptions are
    // logged and go no further, so a bad picture does not stop the effect from being created.
    if (index >= 0) picture.LoadFromArchive(*archive, index);
  } catch (const std::exception& e) {
    LogWarning(std::string(fileName) + " " + entry + ": " + e.what());
  }
  picture.SetTransparent(true);
}

Tqm_MrgFile* ManagerArchive(int which) {
  // Null makes LoadEffectPicture open the file itself, so effects also load without a boat
  // manager.
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return nullptr;
  return which == 0 ? SeaState::Of(SeaModule::Get()).qm_BoatManager->ShipArchive.get()
                    : SeaState::Of(SeaModule::Get()).qm_BoatManager->ShipArchive01.get();
}

// Adds a frame (rows frame x height .. + height) of the picture into the
// target at (x, y), clipped to width x rows.
void AddFrame(const Tqm_Mem8bit& picture, int32_t frame, int32_t width, int32_t height, int32_t x, int32_t y,
              Tqm_MemSur& target, int32_t rows) {
  if (!picture.Pixels || !target.Pixels) return;
  // The cut is limited to the picture, so a frame past the strip's end comes out empty: with
  // height 210 and a picture 420 high, frame 2 gives rows 420 to 420 and nothing is drawn.
  TRect src{0, height * frame, std::min<int32_t>(width, picture.Width), std::min<int32_t>(height * (frame + 1), picture.Height)};
  if (src.Bottom <= src.Top) return;
  int32_t dx = x, dy = y;
  // What hangs over the left or top edge is cut from the source by the same amount: x = -30 moves
  // Left to 30 and draws at 0. The right and bottom cuts below rely on these moved values.
  if (dx < 0) src.Left -= dx, dx = 0;
  if (dy < 0) src.Top -= dy, dy = 0;
  src.Right = std::min(src.Right, src.Left + target.Width - dx);
  src.Bottom = std::min(src.Bottom, src.Top + rows - dy);
  if (src.Right <= src.Left || src.Bottom <= src.Top) return;
  BlitAddKeyed(picture.Pixels, target.Pixels, &src, dx, dy, picture.KeyColor, picture.Pitch, target.Pitch);
}

}  // namespace

bool TDrel_AmmuFire::InfoOf(uint8_t kind, KindInfo& info) {
  // The number after the height is the last frame Step lets play, counted from 0, so kind 4 with 5
  // runs through frames 0 to 5. An unlisted kind leaves info untouched.
  switch (kind) {
    case 1: info = {"Ammu01", 70, 50, 8, 0}; return true;
    case 2: info = {"Ammu02", 230, 210, 14, 0}; return true;
    case 3: info = {"Ammu03", 250, 210, 17, 0}; return true;
    case 4: info = {"BigW", 78, 105, 5, 0}; return true;
    case 5: info = {"MinW", 58, 85, 5, 0}; return true;
    case 6: info = {"SmlW", 23, 48, 5, 0}; return true;
    case 7: info = {"mwood", 248, 247, 5, 1}; return true;
    case 8: info = {"bwood", 320, 320, 7, 1}; return true;
    case 9: info = {"bfire3", 120, 180, 10, 1}; return true;
    case 10: info = {"bfire5", 110, 110, 10, 1}; return true;
    case 11: info = {"sdrop", 100, 100, 6, 2}; return true;
    case 12: info = {"sdman", 60, 60, 3, 2}; return true;
    case 15: info = {"torpedo2", 96, 96, 9, 3}; return true;
    case 16: info = {"torpedo3", 144, 144, 9, 3}; return true;
    default: return false;
  }
}

TDrel_AmmuFire::TDrel_AmmuFire(uint8_t kind) {
  Kind = kind;
  FrameTime = PhaseTime = qm_NowTime;
  KindInfo info{};
  if (!InfoOf(kind, info)) {
    // An unknown kind is born finished, so it draws nothing and its owner can drop it like one
    // that has played out.
    Finished = 1;
    return;
  }
  Width = info.Width;
  Height = info.Height;
  FrameCount = info.Frames;
  if (info.Archive <= 1) LoadEffectPicture(Picture, ManagerArchive(info.Archive), info.Archive ? "pic\\DrelShip01.mrg" : "pic\\DrelShip.mrg", info.Entry);
  else if (info.Archive == 2) LoadEffectPicture(Picture, nullptr, "pic\\ItemNpc1.mrg", info.Entry);
  else LoadEffectPicture(Picture, nullptr, "pic\\DrelShip.mrg", info.Entry);
}

void TDrel_AmmuFire::Step() {
  // Leaving here keeps the end actions below, such as the new effects of kinds 7 and 8, from
  // running twice.
  if (Finished) return;
  const uint32_t now = qm_NowTime;
  if (Kind >= 1 && Kind <= 10) {
    // A call advances one frame at most, however much time has passed, and the wait starts again
    // from now. Slow drawing therefore stretches an effect instead of skipping frames.
    if (now - FrameTime >= 101) {
      ++Frame;
      if (Frame <= FrameCount) FrameTime = now;
    }
    if (Frame > FrameCount) {
      Finished = 1;
      if ((Kind == 7 || Kind == 8) && SeaState::Of(SeaModule::Get()).qm_BoatManager) {
        // The two large pictures, kinds 7 and 8, end in eight kind 6 effects: two rounds of four,
        // one toward each corner, each shifted outward by its own random offsets.
        for (int round = 0; round < 2; ++round) {
          int32_t r = platform::Random(100), s = platform::Random(100);
          SeaState::Of(SeaModule::Get()).qm_BoatManager->AddFire(0, 6, X - r + 60, Y - s + 100, 0);
          r = platform::Random(100), s = platform::Random(100);
          SeaState::Of(SeaModule::Get()).qm_BoatManager->AddFire(0, 6, X + r + 200, Y + s + 240, 0);
          r = platform::Random(100), s = platform::Random(100);
          SeaState::Of(SeaModule::Get()).qm_BoatManager->AddFire(0, 6, X + r + 200, Y - s + 100, 0);
          r = platform::Random(100), s = platform::Random(100);
          SeaState::Of(SeaModule::Get()).qm_BoatManager->AddFire(0, 6, X - r + 60, Y + s + 240, 0);
        }
      }
      if (SeaState::Of(SeaModule::Get()).qm_BoatManager) SeaState::Of(SeaModule::Get()).qm_BoatManager->TrimFireHighWater();
      FrameTime = now;
    }
    if (AttachSlot >= 0 && SeaState::Of(SeaModule::Get()).qm_BoatManager) {
      const TDrel_ShipBase* ship = nullptr;
      // The bound is tested against the table that AttachNpc selects, as ships and NPC ships have
      // separate slot limits.
      if (AttachNpc && AttachSlot < TDrel_BoatManager::kNpcSlots)
        ship = SeaState::Of(SeaModule::Get()).qm_BoatManager->NpcShips[static_cast<size_t>(AttachSlot)].get();
      else if (!AttachNpc && AttachSlot < TDrel_BoatManager::kShipSlots)
        ship = SeaState::Of(SeaModule::Get()).qm_BoatManager->Ships[static_cast<size_t>(AttachSlot)].get();
      if (ship && ship->Id == AttachId) {
        // The offset is ship minus effect. With OffsetX 20, a ship at 520 puts the effect at 500.
        // If the ship has gone, the effect plays on at its last place.
        X = ship->X - OffsetX;
        Y = ship->Y - OffsetY;
      }
    }
  } else if (now - FrameTime > 60) {
    ++Frame;
    if (Frame > FrameCount) {
      Frame = 0;
      Finished = 1;
    }
    FrameTime = now;
  }
  if (now - PhaseTime > 250) {
    if (++Phase > 4) Phase = 0;
    PhaseTime = now;
  }
}

void TDrel_AmmuFire::Draw(int32_t ox, int32_t oy) {
  Step();
  // Step can end the effect in this very call, so Finished is tested after it.
  if (!Finished) AddFrame(Picture, Frame, Width, Height, X - ox, Y - oy, ScreenPic, ScreenPic.Height);
}

void TDrel_AmmuFire::DrawOnScreen(int32_t ox, int32_t oy, Tqm_MemSur& screen) {
  Step();
  if (!Finished) AddFrame(Picture, Frame, Width, Height, X - ox, Y - oy, screen, std::min<int32_t>(490, screen.Height));
}

// ---- deck fires -------------------------------------------------------------------------

TDrel_BoatFire::TDrel_BoatFire(uint8_t kind, int32_t x, int32_t y) {
  // Any kind other than 2 becomes 1, so the choices below have two cases.
  Kind = kind == 2 ? 2 : 1;
  Id = 918;
  X = x;
  Y = y;
  Width = Kind == 1 ? 230 : 250;
  Height = 210;
  FrameCount = Kind == 1 ? 12 : 16;
  // The loop leaves out the first frames of the strip: kind 1 plays 4 to 12 and kind 2 plays 8 to
  // 16. Update must go back to the same start frames.
  Frame = Kind == 1 ? 4 : 8;
  FrameTime = PhaseTime = qm_NowTime;
  LoadEffectPicture(Picture, ManagerArchive(0), "pic\\DrelShip.mrg", Kind == 1 ? "Ammu02" : "Ammu03");
}

void TDrel_BoatFire::Update() {
  const uint32_t now = qm_NowTime;
  if (now - FrameTime > 100) {
    if (++Frame > FrameCount) Frame = Kind == 1 ? 4 : 8;
    FrameTime = now;
  }
  // The light phase flips between 0 and 1 on its own clock and picks one of the manager's two
  // light pictures.
  if (now - PhaseTime >= 251) {
    if (++Phase > 1) Phase = 0;
    PhaseTime = now;
  }
}

void TDrel_BoatFire::Draw(int32_t ox, int32_t oy) {
  Update();
  AddFrame(Picture, Frame, Width, Height, X - ox, Y - oy, ScreenPic, ScreenPic.Height);
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager || !LightPic.Whole()) return;
  const auto& light = SeaState::Of(SeaModule::Get()).qm_BoatManager->LightPictures[Phase ? 1 : 0];
  if (!light || !light->Pixels) return;
  TRect src{0, 0, light->Width, light->Height};
  // The light lies 50 pixels lower than the fire picture's top edge.
  int32_t dx = X - ox, dy = Y - oy + 50;
  if (dx < 0) src.Left -= dx, dx = 0;
  if (dy < 0) src.Top -= dy, dy = 0;
  // The clip uses fixed sizes, so the light map must be at least 800 x 600.
  src.Right = std::min(src.Right, src.Left + 800 - dx);
  src.Bottom = std::min(src.Bottom, src.Top + 600 - dy);
  if (src.Right <= src.Left || src.Bottom <= src.Top) return;
  Tqm_PlainPic& map = LightPic.Pic();
  BlitMax(light->Pixels, map.Pixels, &src, dx, dy, light->Pitch, map.Pitch);
}

// ---- rain ------------------------------------------------------------------------------

TDrel_SeaRain::TDrel_SeaRain(int32_t x, int32_t y) : X(x), Y(y) {
  FrameTime = qm_NowTime;
  // Loads rain01 to rain05, one file entry per frame. LastFrame must stay below the number of
  // pictures, because Draw uses Frame as the index.
  for (size_t i = 0; i < Pictures.size(); ++i)
    LoadEffectPicture(Pictures[i], ManagerArchive(0), "pic\\DrelShip.mrg", "rain0" + std::to_string(i + 1));
}

void TDrel_SeaRain::Update() {
  if (qm_NowTime - FrameTime > 60) {
    if (++Frame > LastFrame) Frame = 0;
    FrameTime = qm_NowTime;
  }
}

void TDrel_SeaRain::Draw() {
  Update();
  const Tqm_Mem8bit& p = Pictures[Frame];
  // Here a whole picture is one frame, hence frame 0 with the picture's own size.
  AddFrame(p, 0, p.Width, p.Height, X, Y, ScreenPic, ScreenPic.Height);
}
