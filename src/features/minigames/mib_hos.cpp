/*
 * Runs a one-minute defence of four patients, who can die from draining life, from an angel or
 * from the player's own needle. Step does the timing: it raises Level, drains life, moves ghosts
 * and angels and sends waiting angels down. MouseDown changes the same patient and angel records,
 * and Draw shows them. AngelsOut must stay equal to the number of angels in state 0, so each
 * change of that state goes with a change of the count. Once the game is over, Step keeps calling
 * EndGame until the closing wait has passed.
 */
#include "features/minigames/mib_hos.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

bool HosInside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  return x >= l && x < r && y >= t && y < b;
}

}  // namespace

TMib_Hos::TMib_Hos(int32_t level) : Level(level) {
  StartTime = qm_NowTime;
  static constexpr int32_t kY[4] = {231, 228, 227, 229};
  for (size_t i = 0; i < 4; ++i) {
    HosPatientRec& p = Patients[i];
    p.Bed = i == 0 ? 0 : i == 3 ? 2 : 1;
    p.Life = 200 - platform::Random(20);
    p.Frame = platform::Random(6);
    p.X = kLaneX[i];
    p.Y = kY[i];
  }
  for (HosAngelRec& a : Angels) {
    a.Y = -200 - platform::Random(20);
    a.Frame = platform::Random(7);
    a.State = 2;
    // The lane is chosen once and kept, so an angel comes down over the same patient each time it
    // is sent.
    a.Lane = platform::Random(4);
    a.X = kLaneX[a.Lane];
  }
  // Draw shows the needle or the jar at the mouse position in place of the pointer.
  platform::SetPointerHidden(true);
  DrelLoadJpeg("pic\\DrelGB3.mrg", "HosBack", 640, 480, Ward, Bgr);
  static constexpr const char* kNames[11] = {"PMLeft", "PMMid", "PMMRight", "Angel", "PosCan", "Sword",
                                             "Ghost",  "SKL",   "SKM",      "SKR",   "LifeBar"};
  // The order of kNames has to match HosSprite, whose first eleven values index these pictures.
  for (size_t i = 0; i < 11; ++i) DrelLoadSprite("pic\\DrelGame3.mrg", kNames[i], pictures_[i]);
  TDrelPictures::LoadSprite("UDframe", pictures_[kUD]);
  TDrelPictures::LoadSprite("LRframe", pictures_[kLR]);
}

// The arrow comes back however the game goes (again here: a game freed
// before its own end must not leave the pointer hidden).
TMib_Hos::~TMib_Hos() { ShowPointer(); }

void TMib_Hos::ShowPointer() {
  platform::SetPointerHidden(false);
  if (qm_Cursor) qm_Cursor->SetCursor(0);
}

void TMib_Hos::EndGame() {
  // Only the first call fixes the result; later calls wait out the 3 seconds. Step calls this
  // either past 60 seconds or with all patients dead, so a first call before 60 seconds means a
  // loss.
  if (!Over) {
    Over = true;
    EndTime = qm_NowTime;
    if (MsSince(StartTime) >= 60000) {
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
    } else {
      Lost = true;
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
    }
    ShowPointer();
  }
  if (MsSince(EndTime) > 3000 && qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}

void TMib_Hos::Step() {
  ++Frames;
  const uint32_t now = qm_NowTime;
  // Makes the first falling distance 0 instead of one measured from time 0.
  if (LastTick == 0) LastTick = now;
  if (MsSince(StartTime) > 60000) {
    EndGame();
    if (MsSince(EndTime) > 3000) return;
  }
  // Level rises every 10 seconds, so it is 3 after 25 seconds, and it replaces the value given to
  // the constructor.
  Level = static_cast<int32_t>(MsSince(StartTime) / 10000) + 1;
  bool allGone = true;
  for (HosPatientRec& p : Patients) {
    if (p.Life > 0) allGone = false;
    if (p.Time == 0) p.Time = now;
    const int32_t before = p.Life;
    if (p.Life > 0 && !Over && MsSince(p.Time) >= 101) {
      // One life goes for each full 100 ms and the remainder is dropped: 250 ms cost 2. Against
      // the drain alone, a patient at 200 lasts at least 20 seconds.
      p.Life -= static_cast<int32_t>(MsSince(p.Time) / 100);
      p.Time = now;
    }
    // Catches only a death by draining, which starts the ghost at frame 0 with a new stamp. A life
    // set to 0 by an angel or the needle goes straight to the branch below.
    if (before >= 1 && p.Life < 1) {
      p.Life = 0;
      p.Frame = 0;
      p.Time = now;
    }
    if (p.Life <= 0) {
      // The ghost rises 15 pixels at a time until it is above the field; from 231 that takes 23
      // steps.
      if (MsSince(p.Time) > 200 && p.Y >= -99) {
        p.Y -= 15;
        p.Time = now;
        p.Frame = (p.Frame + 1) % 6;
      }
    } else if (MsSince(p.Time) >= 51) {
      // The stamp is the one the drain renews, so during play the picture changes only in the
      // later half of each period of about 100 ms.
      p.Frame = (p.Frame + 1) % 6;
    }
  }
  if (allGone) {
    EndGame();
    if (MsSince(EndTime) > 3000) return;
  }
  for (HosAngelRec& a : Angels) {
    if (a.State == 0) {
      // The division drops the remainder, so an angel falls at most 100 pixels a second and needs
      // 3 seconds or more from -90 to 215.
      a.Y += static_cast<int32_t>((now - LastTick) / 10);
      if (a.Y >= 215 && !Over) {
        a.State = 2;
        --AngelsOut;
        Patients[static_cast<size_t>(a.Lane)].Life = 0;
      }
    }
    // This runs once per angel, so up to 20 times a frame. Each try picks a random slot and
    // succeeds with a chance of about Level in 100; until the game is over, a lane whose patient
    // is dead gets no new angel.
    if (AngelsOut < Level) {
      HosAngelRec& r = Angels[static_cast<size_t>(platform::Random(20))];
      if (r.State == 2 && platform::Random(100) < Level && (Over || Patients[static_cast<size_t>(r.Lane)].Life > 0)) {
        r.State = 0;
        r.Y = -90;
        ++AngelsOut;
      }
    }
    a.Frame = (a.Frame + 1) % 7;
  }
  LastTick = now;
}

void TMib_Hos::MouseDown(int32_t x, int32_t y, uint8_t button) {
  if (button == 1) {
    Tool = (Tool + 1) % 2;
    return;
  }
  if (button != 0) return;
  // The records hold play-area positions, and the play area starts at 74, 4 on the screen.
  const int32_t px = x - 74, py = y - 4;
  for (HosPatientRec& p : Patients) {
    const int32_t w = pictures_[static_cast<size_t>(p.Bed)].Width;
    if (!HosInside(px, py, p.X - 5, p.Y - 5, p.X + w + 5, p.Y + 95)) continue;
    // The needle kills a patient it touches, even if an angel is hit by the same click, since both
    // loops test it. The jar adds 30 up to 200, so 175 becomes 200; it does nothing at 180 or more
    // and cannot revive the dead.
    if (Tool == 0) p.Life = 0;
    else if (p.Life > 0 && p.Life < 180) p.Life = std::min(200, p.Life + 30);
  }
  for (HosAngelRec& a : Angels) {
    if (a.State != 0 || Tool != 0) continue;
    if (!HosInside(px, py, a.X - 5, a.Y - 5, a.X + 70, a.Y + 95)) continue;
    a.State = 2;
    --AngelsOut;
  }
}

void TMib_Hos::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  if (Ward.Width > 0 && Ward.Pixels) dest.Draw(74, 4, Ward, false);
  DrelText(dest, 488, 400, "1.按滑鼠右键切换针与药罐", 0xFFE0, 0, 20, 200);
  DrelText(dest, 488, 420, "2.用针赶走天使", 0xFFE0, 0, 20, 200);
  DrelText(dest, 488, 440, "3.用药罐医治病患", 0xFFE0, 0, 20, 200);
  for (const HosPatientRec& p : Patients) {
    const auto bed = static_cast<size_t>(std::clamp(p.Bed, 0, 2));
    if (p.Life > 0) {
      const Tqm_Mem8bit& pic = pictures_[kBedLeft + bed];
      DrelDrawRect(dest, p.X + 74, 232, pic, TRect{0, p.Frame * 90, pic.Width, p.Frame * 90 + 90});
    } else {
      const Tqm_Mem8bit& gone = pictures_[kGoneLeft + bed];
      DrelDrawRect(dest, p.X + 79, 232, gone, TRect{0, 0, gone.Width, gone.Height});
      const Tqm_Mem8bit& ghost = pictures_[kGhost];
      if (p.Y > -100) DrelDrawRect(dest, p.X + 79, p.Y + 4, ghost, TRect{0, p.Frame * 90, ghost.Width, p.Frame * 90 + 90});
    }
  }
  const Tqm_Mem8bit& angel = pictures_[kAngel];
  for (const HosAngelRec& a : Angels)
    if (a.State == 0 && a.Y + 4 >= -90)
      DrelDrawClipped(dest, a.X + 74, a.Y + 4, angel, TRect{0, a.Frame * 90, angel.Width, a.Frame * 90 + 90});
  const Tqm_Mem8bit& bar = pictures_[kLifeBar];
  // The bar is 50 pixels long at a life of 200, so a life of 100 gives 25.
  for (const HosPatientRec& p : Patients)
    if (p.Life != 0)
      DrelDrawRect(dest, p.X + 74, 304, bar,
                   TRect{0, 0, static_cast<int32_t>(std::nearbyint(p.Life / 200.0 * 50.0)), 5});
  if (!Over) {
    const int32_t mx = MenuMouseX(), my = MenuMouseY();
    if (Tool == 1) {
      ToolFrame = (ToolFrame + 1) % 4;
      const Tqm_Mem8bit& jar = pictures_[kJar];
      DrelDrawRect(dest, mx - jar.Width / 2, my - 35, jar, TRect{0, ToolFrame * 70, jar.Width, ToolFrame * 70 + 70});
    } else {
      ToolFrame = (ToolFrame + 1) % 2;
      const Tqm_Mem8bit& needle = pictures_[kNeedle];
      DrelDrawRect(dest, mx - needle.Width / 2, my - 25, needle,
                   TRect{0, ToolFrame * 50, needle.Width, ToolFrame * 50 + 50});
    }
    const int32_t left = 60 - static_cast<int32_t>(MsSince(StartTime) / 1000);
    DrelBigText(dest, 380, 400, std::to_string(left), 0xF800, 0, 20, 100);
  } else if (qm_NowTime % 2 == 0) {
    // Reached only on frames whose time stamp is even, which makes the closing text flicker.
    if (Lost) {
      DrelBigText(dest, 380, 200, "Loser", 0xF800, 0);
    } else {
      DrelBigText(dest, 380, 200, "Winner", 0xFFE0, 0);
      DrelBigText(dest, 300, 300, "Score:", 0xFFE0, 0);
    }
  }
  // The border comes last so that it covers whatever reaches over the edge of the field.
  DrelDrawRect(dest, 74, 4, pictures_[kLR], TRect{0, 0, 11, 480});
  DrelDrawRect(dest, 703, 4, pictures_[kLR], TRect{11, 0, 22, 480});
  DrelDrawRect(dest, 85, 4, pictures_[kUD], TRect{0, 0, 618, 11});
  DrelDrawRect(dest, 85, 473, pictures_[kUD], TRect{0, 11, 618, 22});
}
