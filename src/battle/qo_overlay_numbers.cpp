// The numbers and short texts over fighters while a battle plays: the
// companion's hit and the counter-attack, the popup (the miss text), the
// four coloured text slots, the skill name, the four rising numbers and the
// list of recent hits, and the routine that draws a battle number in font
// or picture digits.
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_overlay_rules.h"
#include "gamedata/const_records.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_manmanager.h"

using namespace overlay;

namespace {

uint16_t NumberColour(int32_t kind) {
  switch (kind) {
    case 3: case 9: return 0x07E0;
    case 4: case 7: case 14: return 0xF800;
    case 5: case 8: return 0xFFE0;
    case 6: case 10: return 0x001F;
    case 11: case 12: case 13: return 0xFFFF;
    default: return 0x0000;
  }
}

// The colour of a text slot by its step; steps past the table keep the
// colour chosen last in the pass.
bool SlotColour(uint8_t step, uint16_t& colour) {
  if (step >= 1 && step <= 35) {
    static constexpr uint16_t kByThree[4] = {0xF800, 0x0000, 0xFFFF, 0xFFE0};
    // Steps 1, 2 are red; from 3 on each colour holds three steps.
    colour = step <= 2 ? 0xF800 : kByThree[((step - 3) / 3 + 1) % 4];
    return true;
  }
  if (step == 36) {
    colour = 0xFFFF;
    return true;
  }
  return false;
}

bool PictureDigitsOn() { return qm_GameSet && qm_GameSet->PictureDigits(); }

}  // namespace

void TQo::DrawBattleNumber(int32_t x, int32_t y, uint8_t mode, const std::string& text, int32_t colourKind,
                           Tqm_MemSur& screen) {
  if (qm_GameSet && !qm_GameSet->ShowBattleNumbers()) return;
  const uint16_t colour = NumberColour(colourKind);
  const bool pictures = PictureDigitsOn();
  const int32_t len = static_cast<int32_t>(text.size());
  if (!pictures) {
    if (mode == 0) x += (colourKind == 3 || colourKind == 9 ? 21 : 13) - 4 * (len - 1);
    else if (mode == 1 && text.empty()) x += 26;
    else if (mode == 2) x -= 4;
  }
  const Tqm_Mem8bit* strip = nullptr;
  if (pictures && ManManager && colourKind >= 1 && colourKind <= 14) {
    ManManager->LoadDigitPictures();
    strip = &ManManager->DigitPics[static_cast<size_t>(colourKind)];
    if (!strip->Pixels) strip = nullptr;
  }
  auto cell = [&](int32_t row, int32_t at, int32_t atY) {
    if (strip) screen.DrawRect(at, atY, *strip, TRect{0, 15 * row, 15, 15 * row + 15}, true);
  };
  auto font = [&](int32_t at, const std::string& s) {
    if (ChineseFont) ChineseFont->DrawTextToMem(at, y, 0, colour, 0, 468, 15, s, screen, true);
  };
  if (mode == 0) {
    std::string digits = text;
    if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
    for (size_t p = 1; p <= digits.size(); ++p) {
      const char c = digits[p - 1];
      if (c < '0' || c > '9') continue;
      if (pictures) cell(c - '0' + 2, x + 15 * static_cast<int32_t>(p), y);
      else font(x + 10 * static_cast<int32_t>(p), std::string(1, c));
    }
  } else if (mode == 1) {
    if (pictures) cell(text.empty() ? 0 : 1, x, y);
    else font(x, text.empty() ? "+" : "-");
  } else if (mode == 2) {
    font(x, "未命中");
  }
}

void TQo::DrawFighterNumbers(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  Human& h = f.AllFighters[i];
  if (h.NoOverlay) return;
  const int32_t fx = h.PixelX + f.ViewOriginX, fy = h.PixelY + f.ViewOriginY;
  const bool npc = IsNpc(h);
  if (!h.Fallen) {
    // The companion's hit and the counter-attack rise 1 pixel a step for 30 steps.
    if (h.ChargeKind != 0 && h.ChargeAmount > 0 && h.ChargeValue > 0) {
      DrawFightText(fx + 126, fy + 60 - h.ChargeCounter, "-" + std::to_string(h.ChargeValue), 0xFFE0, 1, screen);
      if (h.ChargeCounter >= 30) h.ChargeValue = 0, h.ChargeCounter = 0;
    }
    if (h.BurstCounter > 0) {
      if (h.BurstValue > 0)
        DrawFightText(fx + 120, fy + 60 - h.BurstCounter, "-" + std::to_string(h.BurstValue), 0x07E0, 5, screen);
      else DrawFightText(fx + 120, fy + 60 - h.BurstCounter, "反击", 0xFFFF, 5, screen);
      if (h.BurstCounter >= 30) h.BurstValue = 0, h.BurstCounter = 0;
    }
    // The popup: the miss text, or any other text.
    if (h.MissTextOn != 0 && !h.MissText.empty()) {
      const int32_t px = h.MissTextX + f.ViewOriginX, py = h.MissTextY + f.ViewOriginY;
      if (h.MissText == "未命中") DrawBattleNumber(px, py - 20, 2, "", 13, screen);
      else DrawFightText(px, py, h.MissText, 0xFFFF, 1, screen);
    }
    // The four coloured text slots.
    struct Slot {
      const std::string& Text;
      uint8_t Step;
      int32_t X, Y;
    };
    const Slot slots[4] = {{h.InnerArtText, h.InnerArtTextOn, h.InnerArtTextX, h.InnerArtTextY},
                           {h.TwinHandText, h.TwinHandTextOn, h.TwinHandTextX, h.TwinHandTextY},
                           {h.SpecialArtText, h.SpecialArtTextOn, h.SpecialArtTextX, h.SpecialArtTextY},
                           {h.BoostText, h.BoostTextOn, h.BoostTextX, h.BoostTextY}};
    uint16_t colour = 0x0000;
    for (int s = 0; s < 4; ++s) {
      const Slot& slot = slots[s];
      if (slot.Step == 0 || slot.Text.empty()) continue;
      SlotColour(slot.Step, colour);
      const int32_t sx = slot.X + f.ViewOriginX, sy = slot.Y + f.ViewOriginY;
      if (s < 2) DrawFightText(sx, sy, slot.Text, colour, 1, screen);
      else if (ChineseFont)  // on green, with the 9-pixel half-width advance
        ChineseFont->DrawTextToMem(sx - 30, sy - 30, 1, colour, 0x07E0, 468, 15, slot.Text, screen, true);
    }
    // The skill name; a famous NPC of the arena maps names its own art.
    if (h.SkillBannerCounter != 0 && !h.SkillBannerText.empty()) {
      if (npc && qm_SceneCtrl && (qm_SceneCtrl->MapId == 1750 || qm_SceneCtrl->MapId == 1751))
        for (const gamedata::Famous_NpcMartialRec& row : gamedata::Famous_NpcMartial)
          if (row.skillKey == h.SkillBannerSkill / 100) {
            h.SkillBannerText = std::string(row.art.substr(0, 30));
            break;
          }
      if (!(npc && h.KindId == 44008) && !Between(h.SkillBannerSkill, 800000, 900000))
        DrawFightText(h.SkillBannerX + f.ViewOriginX, h.SkillBannerY + f.ViewOriginY, h.SkillBannerText,
                      BlinkColour(), 1, screen);
    }
  }

  // The hit list: damage red (in two halves when split), healing green.
  auto hitList = [&](const Human& from, bool split, bool fixedSign) {
    for (int32_t k = 0; k <= 28; ++k) {
      const int32_t v = from.LifeDeltaHistory[static_cast<size_t>(k)];
      const int32_t y = ly - 3 * k - 65;
      if (v > 0 && split) {
        const int32_t half = v / 2;
        DrawBattleNumber(lx - 27, y, 0, std::to_string(half), 4, screen);
        DrawBattleNumber(lx - 27, ly - 3 * k - 40, 0, std::to_string(v - half), 4, screen);
      } else if (v > 0) {
        DrawBattleNumber(lx - 30, y, 0, std::to_string(v), 4, screen);
      } else if (v < 0) {
        const std::string text = std::to_string(v);
        const int32_t signX = fixedSign || PictureDigitsOn() ? lx - 30 : lx - 30 - 4 * static_cast<int32_t>(text.size());
        DrawBattleNumber(signX, y, 1, "", 3, screen);
        DrawBattleNumber(lx - 30, y, 0, text, 3, screen);
      }
    }
  };
  if (npc && h.KindId == 38179) {
    if (ValidIndex(f, h.ObjectIndex) && f.AllFighters[h.ObjectIndex].LifeChanged)
      hitList(f.AllFighters[h.ObjectIndex], false, true);
    return;
  }
  // The four rising numbers: 3 pixels a step, ended at step 28 here.
  uint8_t* steps[4] = {&h.DisplayCounterA, &h.DisplayCounterB, &h.DisplayCounterC, &h.DisplayCounterD};
  static constexpr int32_t kKind[4] = {5, 12, 6, 12};
  static constexpr int32_t kOffset[4] = {45, 30, 10, 10};
  for (size_t n = 0; n < 4; ++n) {
    const uint8_t s = *steps[n];
    if (s == 0) continue;
    DrawBattleNumber(lx - 30, ly - 3 * s - kOffset[n], 0, std::to_string(h.RisingValues[n]), kKind[n], screen);
    if (s != 28) continue;
    const int32_t limit = std::min<int32_t>(f.SideCapacity, TQo_Fight::kSideSlots);
    for (int32_t j = 0; j < limit; ++j) {
      Human& p = f.Players[j];
      if (!p.Present) continue;
      uint8_t* ps[4] = {&p.DisplayCounterA, &p.DisplayCounterB, &p.DisplayCounterC, &p.DisplayCounterD};
      *ps[n] = 0;
      p.RisingValues[n] = 0;
    }
    *steps[n] = 0;
    h.RisingValues[n] = 0;
  }
  if (h.LifeChanged) hitList(h, h.LinkState == 20, false);
}
