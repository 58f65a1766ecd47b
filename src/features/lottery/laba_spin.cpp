/*
 * Looks up prize names and grades, computes the cells of three rings and times the light that
 * picks out the prize. SpinTo starts a spin; RunningLight, called once per frame, then moves
 * LightPos ever more slowly until it rests on Target and State becomes Result.
 */
#include "features/lottery/laba_spin.h"

#include <string>

#include "base/qm_frameclock.h"
#include "base/shuffled_numbers.h"
#include "gamedata/item_table.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_canvas.h"

std::string LabaItemName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
}

uint8_t LabaItemGrade(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U8(173) : 0;
}

void LabaShuffledPlaces(int32_t count, std::vector<int32_t>& order) {
  std::string text;
  ShuffledNumbers(static_cast<uint8_t>(count), 1, text);
  order.clear();
  // The shuffled numbers come as text, two characters each, so "0312" would give places 3 and 12.
  for (size_t i = 0; i + 2 <= text.size(); i += 2) order.push_back(std::stoi(text.substr(i, 2)));
}

void DrawLabaHint(int32_t x, int32_t y, const std::string& text) {
  WidgetCanvas().DrawText(0, x, y, 0, 0xFFFF, 0, 12 * static_cast<int32_t>(text.size()), 16, text, true);
}

LabaPoint ZorLabaRing(int32_t k) {
  if (k <= 7) return {254 + 68 * (k - 1), 32};
  // The right column starts one step down because the top row already holds the corner: place 7 is
  // at (662, 32), place 8 at (662, 100).
  if (k <= 12) return {662, 100 + 68 * (k - 8)};
  if (k <= 18) return {594 - 68 * (k - 13), 372};
  return {254, 304 - 68 * (k - 19)};
}

LabaPoint OnlineLabaRing(int32_t k) {
  if (k <= 7) return {325 + 41 * (k - 1), 160};
  if (k <= 12) return {571, 201 + 41 * (k - 8)};
  if (k <= 18) return {530 - 41 * (k - 13), 365};
  return {325, 324 - 41 * (k - 19)};
}

LabaPoint BoxRing(int32_t k) {
  if (k <= 6) return {120 * (k - 1), 0};
  if (k <= 10) return {600, 120 * (k - 6)};
  if (k <= 15) return {480 - 120 * (k - 11), 480};
  return {0, 360 - 120 * (k - 16)};
}

uint32_t TLabaSpinForm::LightInterval(uint32_t elapsed) {
  if (elapsed > 3400) return 400;
  if (elapsed > 3200) return 200;
  if (elapsed > 2800) return 150;
  if (elapsed > 2400) return 100;
  if (elapsed > 1600) return 50;
  return 10;
}

void TLabaSpinForm::SpinTo(int32_t place) {
  State = LabaState::Spinning;
  LastStep = StartTime = qm_NowTime;
  Target = static_cast<uint8_t>(place);
  PlaySound("labarun", true);
}

void TLabaSpinForm::RunningLight(int32_t places) {
  const uint32_t now = qm_NowTime;
  if (now - LastStep > LightInterval(now - StartTime)) {
    LightPos = static_cast<uint8_t>(LightPos + 1 > places ? 1 : LightPos + 1);
    LastStep = now;
  }
  // The time alone does not end the spin: past 3400 ms the light keeps stepping, about every 400
  // ms, until it stands on the target, so the target must lie within 1..places.
  if (now > StartTime + 3400 && LightPos == Target) {
    State = LabaState::Result;
    StopSound("labarun");
  }
}

void TLabaSpinForm::Activate() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}
