// Fighters drawn in a way of their own: the bosses drawn from large sprite
// sheets with the effect sheets they set off, the shadow clones in their
// owner's figure, and the players of battle mode 19 as their war effects
// show them.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "graphics/memsur.h"
#include "world/figure_canvas.h"
#include "world/light_body.h"
#include "world/mainrole.h"
#include "world/qm_manmanager.h"

namespace {

// The sheet of a boss part: its picture and frame size, and where it is
// drawn from the anchor.
struct BossSheet {
  TMyImage* Picture = nullptr;
  int32_t Width = 0, Height = 0;
  int32_t DX = 0, DY = 0;
};

BossSheet BossSheetOf(TBattlePictures& p, int32_t kind, int32_t part) {
  if (kind == 50001) return {p.Dinosaur.get(), 656, 946, -117, -900};
  if (kind == 50003) return {p.Lizard.get(), 1570, 895, -740, -750};
  if (kind != 50002) return {};
  switch (part) {
    case 0: return {p.Taco.get(), 269, 384, -100, -70};
    case 1: return {p.Taco1.get(), 288, 426, -100, -415};
    case 2: case 4: case 6: case 7: return {p.Taco2.get(), 505, 709, -100, -680};
    case 3: case 5: case 8: return {p.Taco3.get(), 639, 625, -350, -293};
    default: return {};
  }
}

// The proposed action of a figure in the ordinary battle modes (frame
// becomes the action's step while its effect plays).
int32_t CloneProposedAction(const Human& h, int32_t& frame) {
  const uint8_t p = h.ActionKind;
  if (p == 1) return 1;
  if (p == 2) return 5;
  if (p == 3 || p == 17 || p == 19 || p == 20 || (p >= 171 && p <= 176)) {
    if (h.ActionLevel == 1) return 2;
    if (h.ActionLevel == 2) {
      frame = h.ActionTicks % 12;
      return 4;
    }
    if (h.ActionLevel == 3) return 3;
    return 7;
  }
  if (p >= 4 && p <= 6) return 4;
  return 7;
}

// Cell c of a picture whose cells (w x h) lie side by side.
TRect WarCell(int32_t c, int32_t w, int32_t h) { return TRect{c * w, 0, c * w + w, h}; }

bool HasPixels(const std::unique_ptr<Tqm_Mem8bit>& pic) { return pic && pic->Pixels; }

}  // namespace

// ---- bosses ------------------------------------------------------------------------------

int32_t TQo::BossSheetRow(int32_t kind, int32_t part, uint8_t pose, int32_t s) {
  const int32_t idle = ((s % 8) / 4) % 2;
  if (pose >= 7) {
    if (kind == 50002 && part > 8) return -1;
    return s % 2;
  }
  if (kind == 50002 && part > 8) return -1;
  if (pose <= 1) return kind == 50003 ? (s % 9) / 3 : idle;
  switch (kind) {
    case 50001: return ((s / 2) % 5) + 2;
    case 50003: return ((s / 2) % 4) + 3;
    case 50002:
      if (part == 0 || part == 1) return ((s / 2) % 3) + 1;
      if (part == 2 || part == 4 || part == 6 || part == 7) return (s / 2) % 4;
      return ((s / 2) % 3) + 2;
    default: return -1;
  }
}

void TQo::DrawBossFighter(int32_t i, int32_t X, int32_t Y, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  Human& h = f.AllFighters[i];
  const int32_t kind = h.KindId;
  if (kind < 50001 || kind > 50003) return;  // 50004 and 50005 draw nothing here
  Human& source = f.Npcs[h.SideSlot];
  const int32_t part = h.SideSlot;
  const int32_t row = BossSheetRow(kind, part, h.ActionKind, h.ActionTicks);
  const uint8_t F = row < 0 ? source.PartStage : static_cast<uint8_t>(row);
  if (source.PartStage != F) f.NpcsMoved = 1;  // the side-2 marks follow the new stage
  source.PartStage = F;
  const BossSheet sheet = BossSheetOf(Pictures, kind, part);
  auto drawSheet = [&] {
    // A missing sheet is not drawn; the fading still counts down.
    if (h.Fallen) {
      if (sheet.Picture)
        sheet.Picture->DrawAlpha(F, 0, 0, 0, sheet.Width, sheet.Height, X + sheet.DX, Y + sheet.DY, h.DeathStep,
                                 screen);
      if (h.DeathStep > 5) source.DeathStep = static_cast<uint8_t>(h.DeathStep - 5);
      return;
    }
    if (sheet.Picture)
      sheet.Picture->Draw(F, 0, 0, 0, sheet.Width, sheet.Height, X + sheet.DX, Y + sheet.DY, 1,
                          static_cast<uint8_t>(FighterTint(0, i)), screen, f.BattleMode);
  };
  if (kind == 50001) {
    PlaySmokeSheet(false, F, X + 319, Y - 561, screen);
    PlayFireSheet(F, X + 456, Y - 384, screen);
    drawSheet();
    PlayWoodSheet(F, X + 150, Y - 814, screen);
  } else if (kind == 50003) {
    PlaySmokeSheet(false, F, X + 169, Y - 597, screen);
    drawSheet();
    PlayWoodSheet(F, X, Y - 850, screen);
  } else {
    if (part == 0) {
      f.SplitBossFrame = F;
      f.SplitBossX = X;
      f.SplitBossY = Y;
    }
    drawSheet();
  }
}

void TQo::PlaySmokeSheet(bool alpha, uint8_t trigger, int32_t x, int32_t y, Tqm_MemSur& screen) {
  TMyImage* smoke = Pictures.Smoke.get();
  if (!smoke) return;
  const bool woodIdle = !Pictures.Wood || Pictures.Wood->FrameCounter == 0;
  if (trigger == 3 && smoke->FrameCounter == 0 && woodIdle) smoke->FrameCounter = 1;
  if (smoke->FrameCounter == 0) return;
  const int32_t row = (smoke->FrameCounter / 2) % 7;
  if (alpha) smoke->DrawAlpha(row, 0, 0, 0, 568, 516, x, y, 200, screen);
  else smoke->DrawAdditive(row, 0, 0, 0, 568, 516, x, y, screen);
  ++smoke->FrameCounter;
  if ((smoke->FrameCounter / 2) % 7 >= 6) smoke->FrameCounter = 0;
}

void TQo::PlayFireSheet(uint8_t trigger, int32_t x, int32_t y, Tqm_MemSur& screen) {
  TMyImage* fire = Pictures.Fire.get();
  if (!fire) return;
  const bool woodIdle = !Pictures.Wood || Pictures.Wood->FrameCounter == 0;
  if (trigger == 3 && fire->FrameCounter == 0 && woodIdle) fire->FrameCounter = 1;
  if (fire->FrameCounter == 0) return;
  fire->DrawAdditive((fire->FrameCounter / 2) % 10, 0, 0, 0, 280, 210, x, y, screen);
  ++fire->FrameCounter;
  if ((fire->FrameCounter / 2) % 10 >= 9) fire->FrameCounter = 0;
}

void TQo::PlayWoodSheet(uint8_t trigger, int32_t x, int32_t y, Tqm_MemSur& screen) {
  TMyImage* wood = Pictures.Wood.get();
  if (!wood) return;
  if (trigger == 3 && wood->FrameCounter == 0) wood->FrameCounter = 1;
  if (wood->FrameCounter == 0) return;
  // The view shakes while the sheet plays.
  QoFight->ShakeView = 1;
  wood->Draw((wood->FrameCounter / 2) % 8, 0, 0, 0, 980, 730, x, y, 1, 0, screen, QoFight->BattleMode);
  ++wood->FrameCounter;
  if ((wood->FrameCounter / 2) % 8 >= 7) {
    wood->FrameCounter = 0;
    QoFight->ShakeView = 0;
  }
}

void TQo::DrawSplitBossEffects(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (f.BattleMode != 8) return;
  const Human& first = f.Npcs[0];
  if (!first.Present || first.KindId != 50002 || first.Fallen) return;
  PlaySmokeSheet(true, f.SplitBossFrame, f.SplitBossX - 397, f.SplitBossY - 53, screen);
  PlayWoodSheet(f.SplitBossFrame, f.SplitBossX - 500, f.SplitBossY - 350, screen);
}

// ---- shadow clones ------------------------------------------------------------------------

void TQo::DrawShadowClone(int32_t o, int32_t i, int32_t X, int32_t Y, int32_t frame, int32_t direction,
                          Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (o < 0 || o >= TQo_Fight::kAllSlots) return;
  const Human& h = f.AllFighters[i];
  if (h.NoOverlay != 0) return;
  const int32_t action = ResolveFighterAction(CloneProposedAction(h, frame), i);
  const Tqm_Man* ownMan = OwnMan();
  const bool ownOwner = ownMan && h.OwnerId == static_cast<int32_t>(ownMan->Id);
  const Tqm_Man* owner =
      ownOwner ? ownMan : (ManManager ? ManManager->FindMan(static_cast<uint32_t>(h.OwnerId)) : nullptr);
  const uint16_t look = f.AllFighters[o].Figure;
  if (!owner || look == 0) return;
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  auto composite = [&](int32_t x, int32_t y, uint8_t hideBody, uint8_t shadow, uint8_t equip, uint8_t kind,
                       int32_t tint) {
    // A copy of the gear for each call, as the owner's own figure shows it
    // (two schools hide the head piece unless their own item allows it).
    canvas.BattleComposite(x, y, look, action, direction, frame, owner->ShownItems(), tint, hideBody, shadow, equip,
                           kind, screen);
  };
  if (!h.MoveExtra) {
    const int32_t tint = ownOwner && h.KindId != 38520 ? FighterTint(2, i) : 7;
    composite(X, Y, 0, 1, 1, 0, tint);
    return;
  }
  const int32_t tint = ownOwner ? FighterTint(2, i) : FighterTint(0, i);
  composite(X, Y + 10, 1, 1, 0, 1, tint);
  composite(X, Y - h.ArcValue, 0, 0, 1, 0, tint);
  // The own character's copy jumps with the name of the own light-body
  // art; another player's copy with the plain words.
  std::string label = "轻功跳跃";
  if (ownOwner) {
    const uint16_t art = qm_Role1 ? LightBodyArt(*qm_Role1) : 0;
    label = BattleRuleHooks.SkillName ? BattleRuleHooks.SkillName(art) : std::string();
  }
  DrawFightText(X - 30, Y - h.ArcValue - 60, label, BlinkColour(), 1, screen);
}

// ---- war fighters of battle mode 19 ----------------------------------------------------

void TQo::DrawWarFighter(int32_t X, int32_t Y, int32_t i, int32_t a, int32_t direction, int32_t frame,
                         Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (!MainRole) return;
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  const Human& h = f.AllFighters[i];
  const int32_t action = ResolveFighterAction(a, i);
  const Tqm_Man* ownMan = OwnMan();
  const int32_t ownId = ownMan ? static_cast<int32_t>(ownMan->Id) : -1;
  const int32_t map = ownMan ? ownMan->MapNo : 0;
  // The active war effects of the fighter's group, in entry order: effect
  // pictures around it, figures that take its place, effects that hide it
  // from everybody but itself, and effects that mark it.
  bool show = true, mark = false;
  if (const TQo_Fight::WarEffectGroup* group = f.WarEffectsOf(i)) {
    for (const TQo_Fight::WarEffectEntry& e : *group) {
      if (e.Active != 1) continue;
      const auto in = [&](std::initializer_list<uint16_t> ids) {
        return std::find(ids.begin(), ids.end(), e.EffectId) != ids.end();
      };
      size_t picture = 0;
      if (in({4082, 4102, 4111, 4213, 4228})) picture = 52;
      else if (in({4087, 4104})) picture = 53;
      else if (in({4121, 4123})) picture = 51;
      if (picture != 0) {
        if (HasPixels(TwelveWarPics[picture]))
          screen.DrawAdditiveRect(X - 150, Y - 190, *TwelveWarPics[picture], WarCell(War19FrameC, 290, 290), true);
      } else if (e.EffectId == 4110 || e.EffectId == 4126) {
        canvas.BattleRole(X, Y, e.EffectId == 4110 ? 10686 : 10681, action, direction, frame, 0, 0, screen);
        show = false;
      } else if (e.EffectId == 4167 || e.EffectId == 4222) {
        show = false;
      } else if (in({4153, 4159, 4164, 4171, 4176, 4177, 4192, 4201, 4220, 4221, 4245})) {
        mark = true;
      }
    }
  }
  if (map >= 17011 && map <= 17090) {
    if (show) canvas.BattleRole(X, Y, h.Figure, action, direction, frame, FighterTint(0, i), 0, screen);
  } else if (show) {
    canvas.BattleRole(X, Y, h.Figure, action, direction, frame, 0, 0, screen);
    if (mark && HasPixels(QuellanorPics[1])) screen.DrawAdditive(X - 162, Y - 240, *QuellanorPics[1], true);
  } else if (h.KindId == ownId) {
    // The fighter itself sees its hidden figure dithered.
    canvas.BattleRole(X, Y, h.Figure, action, direction, frame, 10, 0, screen);
    DrawFightText(X - 20, Y - 35, "隐身中", 0x001F, 1, screen, 15);
  }
  // The screen's own effects: the burst and the marks once per frame, the
  // own fighter's burst over it.
  if (!War19ScreenEffectsDrawn) {
    War19ScreenEffectsDrawn = true;
    if (War19BurstA > 0 && HasPixels(TwelveNumPics[8]))
      screen.DrawRect(0, 0, *TwelveNumPics[8], WarCell(War19BurstA - 1, 640, 480), true);
    if (War19Marks[0] > 0 && HasPixels(TwelveWarPics[62]))
      screen.DrawAdditiveRect(210, 50, *TwelveWarPics[62], WarCell(War19Marks[0] - 1, 500, 400), true);
  }
  if (War19BurstB > 0 && h.KindId == ownId && HasPixels(TwelveNumPics[9]))
    screen.DrawAdditiveRect(X - 130, Y - 330, *TwelveNumPics[9], WarCell(War19BurstB - 1, 250, 390), true);
}
