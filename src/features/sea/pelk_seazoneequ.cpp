/*
 * Runs the structures and mines of a sea zone and the damage numbers that jump above them. SetKind
 * chooses the kind's starting values, UpdatePicture later fits the picture to Strength, and Update
 * steps the animation frame that Draw shows. Draw also runs the number pop-up, whose Show must be
 * called for each new value: it resets the timing and lays out the digits, which then advance by
 * one phase per drawing.
 */
#include "features/sea/pelk_seazoneequ.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/sea_state.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "world/figure_hover.h"
#include "world/mainrole.h"
#include "world/qm_manmanager.h"

// Strength is left alone here, and mines leave MaxStrength as it was. A repeated call keeps the
// existing pop-up.
void TPelk_SeaZoneEqu::SetKind(uint8_t kind) {
  Kind = kind;
  if (ShowsHits() && !Popup) Popup = std::make_unique<TXut_HitNumJump>();
  switch (kind) {
    case kBanner: MaxStrength = 50000; break;
    case kWaterGate: MaxStrength = 10000; Picture = 41195; break;
    case kFortress: MaxStrength = 5000; Picture = 41201; break;
    case kCannon: MaxStrength = 2000; Picture = 41200; break;
    case kBigMine: Picture = 41193; break;
    case kSmallMine: Picture = 41194; break;
    default: break;
  }
}

// Gates and fortresses have three looks: a gate at 7000 shows 41195, at 6999 it shows 41197, and
// at 0 it shows 41199. Cannons and mines have no damaged look; their picture becomes 0, which
// makes Draw leave out the figure, and no branch here brings it back.
void TPelk_SeaZoneEqu::UpdatePicture() {
  switch (Kind) {
    case kWaterGate: Picture = Strength >= 7000 ? 41195 : Strength > 0 ? 41197 : 41199; break;
    case kFortress: Picture = Strength >= 4000 ? 41201 : Strength > 0 ? 41202 : 41203; break;
    case kCannon:
      if (Strength <= 0) Picture = 0;
      break;
    case kBigMine:
    case kSmallMine:
      if (Strength == 0) Picture = 0;
      break;
    default: break;
  }
}

std::string_view TPelk_SeaZoneEqu::KindName(uint8_t kind) {
  switch (kind) {
    case kBanner: return "总坛标志";
    case kWaterGate: return "水闸门";
    case kFortress: return "炮台碉堡";
    case kCannon: return "炮台";
    case kBigMine: return "大水雷";
    case kSmallMine: return "小水雷";
    default: return "";
  }
}

TPelk_SeaZoneEqu::TPelk_SeaZoneEqu() { FrameTime = qm_NowTime; }

TPelk_SeaZoneEqu::~TPelk_SeaZoneEqu() = default;

// Advances by one frame at most, however long the pause was, and cycles through 0 to 7.
void TPelk_SeaZoneEqu::Update() {
  if (qm_NowTime - FrameTime <= FramePeriod) return;
  if (++Frame >= 8) Frame = 0;
  FrameTime = qm_NowTime;
}

void TPelk_SeaZoneEqu::Draw(int32_t originX, int32_t originY) {
  const bool mine = Picture >= 41192 && Picture <= 41194;
  const TDrel_Boat* own = SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip : nullptr;
  // A player whose ship is in camp 2 doesn't see mines.
  if (mine && own && own->Camp == 2) return;
  if (!qm_SceneCtrl || qm_SceneCtrl->SceneKind != 0) return;
  // The structure takes the mouse where its figure is drawn (a press on a
  // blockhouse attacks it).
  if (MainRole && ScreenPic.Pixels && Picture != 0)
    DrawFigureUnderMouse(
        [&] {
          MainRole->DrawRole(X - originX, Y - originY, nullptr, Picture, mine ? 1 : 3, 0, Frame, ScreenPic, 0, 0, 1, 1,
                             0, 0);
        },
        this);
  // Stands outside the Picture test, so a number can still play out over a cannon whose picture is
  // already 0.
  if (Kind != kBigMine && Kind != kSmallMine && Popup && !Popup->Finished) Popup->Draw(originX, originY);
}

void TPelk_SeaZoneEqu::Click() {
  const TDrel_Boat* own = SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip : nullptr;
  // Just a fortress reacts, and the player's ship must have durability left, be visible, not be of
  // kind 8 and belong to camp 0 or 1. The click changes nothing locally; it sends a request.
  if (!own || own->Durability == 0 || own->Kind == 8 || own->Camp >= 2 || own->Hidden || Kind != kFortress) return;
  const Tqm_Man* man = OwnMan();
  if (qm_MsgSender && man) SendAttackFortress(*qm_MsgSender, static_cast<uint16_t>(Number), static_cast<uint32_t>(man->Id));
}

// ---- jumping numbers ------------------------------------------------------------------

int32_t TXut_SingleNumJump::Rise(uint32_t phase) {
  // Two hops in pixels: flat for phases 0 to 4, a peak of 50 at phase 10, then a smaller one of 25
  // at phase 18. Later phases are held at the last entry, back on the ground.
  static constexpr int32_t kJump[22] = {0, 0, 0, 0, 0, 5, 15, 25, 35, 45, 50, 45, 35, 25, 15, 5, 10, 20, 25, 20, 10, 0};
  return kJump[std::min<uint32_t>(phase, 21)];
}

// In the glyph picture, digit 0 starts at the third 15-pixel cell, so digit 3 covers rows 75 to
// 90. The phase advances with each call, even if nothing could be drawn, so the hop's speed
// follows the drawing rate.
void TXut_SingleNumJump::Draw(int32_t originX, int32_t originY, const Tqm_Mem8bit& glyph) {
  if (qm_GameSet && qm_GameSet->PictureDigits()) {
    if (glyph.Pixels && ScreenPic.Pixels)
      ScreenPic.DrawRect(X - originX, Y - originY - Rise(Phase), glyph, TRect{0, (Digit + 2) * 15, 15, (Digit + 3) * 15},
                         true);
  } else if (ChineseFont && ScreenPic.Pixels) {
    const std::string text(1, static_cast<char>('0' + Digit));
    DrawText(X - originX, Y - originY - Rise(Phase), 0, 0xF800, 0, 468, 15, text, ScreenPic, true);
  }
  if (Phase < 21) ++Phase;
}

// Negative values show as 0. Clearing Started lets the first Draw set the start time, so time
// spent undrawn doesn't shorten the display.
void TXut_HitNumJump::Show(int64_t value, int32_t x, int32_t y) {
  Value = static_cast<uint32_t>(std::clamp<int64_t>(value, 0, kMaxValue));
  Finished = 0;
  Started = 0;
  StartTime = 0;
  Layout(x, y);
}

// Digits run from the units upwards, each 15 further left. For 1234 the 4 stands at x + 60 and the
// 1 at x + 15, with DigitCount 4. Higher places start at a later phase, so the leftmost digit hops
// first. The last entry has no modulo and is a single digit only while Value is below 1000000.
void TXut_HitNumJump::Layout(int32_t x, int32_t y) {
  const uint32_t digits[6] = {Value % 10,          (Value % 100) / 10,    (Value % 1000) / 100,
                              (Value % 10000) / 1000, (Value % 100000) / 10000, Value / 100000};
  DigitCount = static_cast<uint32_t>(std::to_string(Value).size());
  for (size_t i = 0; i < Digits.size(); ++i) {
    Digits[i].Digit = static_cast<int32_t>(digits[i]);
    Digits[i].X = x + (4 - static_cast<int32_t>(i)) * 15;
    Digits[i].Y = y;
    Digits[i].Phase = static_cast<uint32_t>(i);
  }
}

void TXut_HitNumJump::Draw(int32_t originX, int32_t originY) {
  if (!Started) {
    Started = 1;
    StartTime = qm_NowTime;
  } else {
    if (Finished) return;
    // Once Finished is set, the number stays hidden until the next Show.
    if (qm_NowTime - StartTime > 2000) {
      Finished = 1;
      return;
    }
  }
  if (!GlyphRead && qm_GameSet && qm_GameSet->PictureDigits()) {
    // Set before loading, so a missing entry or an exception isn't retried on every drawing.
    GlyphRead = 1;
    try {
      Tqm_MrgFile archive("pic\\FlashPic02.mrg");
      const int32_t entry = archive.FindEntry("613");
      if (entry >= 0 && Glyph.LoadFromArchive(archive, entry)) Glyph.SetTransparent(true);
    } catch (const std::exception& e) {
      LogWarning(std::string("jumping digits picture: ") + e.what());
    }
  }
  // Stopping at DigitCount leaves out leading zeros, while a value of 0 still shows one digit.
  for (int32_t i = static_cast<int32_t>(DigitCount) - 1; i >= 0; --i)
    Digits[static_cast<size_t>(i)].Draw(originX, originY, Glyph);
}
