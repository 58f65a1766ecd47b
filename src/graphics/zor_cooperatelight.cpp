/*
 * Plays the light of a joint attack from a strip of cells. Load picks the picture by kind and
 * resets the frame and the timer; DrawCooperateLight then draws the shared light and frees it as
 * soon as Draw returns false.
 */
#include "graphics/zor_cooperatelight.h"

#include <exception>

#include "base/qm_filelog.h"
#include "graphics/mrgfile.h"

TZOR_CooperateLight* CooperateLight = nullptr;

void TZOR_CooperateLight::Load(int32_t kind) {
  if (kind < 0 || kind > 2) {
    Active = false;
    return;
  }
  const char* archive = kind == 1 ? "pic\\KongFu7.mrg" : "pic\\KongFu6.mrg";
  const char* entry = kind == 1 ? "399" : "383";
  try {
    Tqm_MrgFile mrg(archive);
    const int32_t i = mrg.FindEntry(entry);
    if (i >= 0) {
      mrg.SeekEntry(i, 0);
      Picture.LoadFromArchive(mrg, i);
    }
  } catch (const std::exception& e) {
    // A failed load is only logged: the light still starts, and without pixels it runs through its
    // frames unseen and ends as usual.
    LogWarning(std::string("joint-attack light: ") + archive + ": " + e.what());
  }
  Picture.SetTransparent(true);
  Kind = static_cast<uint8_t>(kind);
  Frame = 0;
  Active = true;
  Timer = WexTime();
  Timer.Start();
}

bool TZOR_CooperateLight::Draw(Tqm_MemSur* dest) {
  if (!Active) return false;
  Timer.Start();
  const int32_t cell = Kind == 1 ? 80 : 180;
  // The cell is chosen before the frame advances. Frame 3 of kind 1 takes rows 240 to 320.
  Source = TRect{0, Frame * cell, cell, Frame * cell + cell};
  if (Timer.Passed(50)) ++Frame;
  if (dest && dest->Pixels && Picture.Pixels) dest->DrawAdditiveRect(X, Y, Picture, Source, true);
  if (Kind == 2 && Frame >= 17) Frame = 0;
  if ((Kind == 0 && Frame >= 17) || (Kind == 1 && Frame >= 8)) {
    Frame = 0;
    Active = false;
    return false;
  }
  return true;
}

void DrawCooperateLight(Tqm_MemSur* dest) {
  // A light left inactive by an unknown kind also returns false, so its first draw frees it. The
  // light must come from new, as it is deleted here.
  if (CooperateLight && !CooperateLight->Draw(dest)) {
    delete CooperateLight;
    CooperateLight = nullptr;
  }
}
