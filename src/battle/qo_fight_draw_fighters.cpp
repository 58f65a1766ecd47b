// The bodies of the battle's fighters: player figures composed from the
// figure and the visible equipment, NPC figures from the NPC table, and the
// rules that pick the action and the tint a fighter is drawn with.
#include <algorithm>
#include <array>
#include <string>
#include <span>
#include <utility>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_myimage.h"
#include "gamedata/contest_tables.h"
#include "gamedata/npc_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/zor_cooperatelight.h"
#include "world/figure_canvas.h"
#include "world/light_body.h"
#include "world/mainrole.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Figures of the eminent fights of battle mode 13 (1..23); the titles of
// battle mode 11 (1..36) take the NPC team contest roles' figures.
constexpr std::array<uint16_t, 23> kEminentFightLooks{10023, 10051, 10534, 10114, 10015, 10390, 10102, 10086,
                                                      10532, 10416, 10134, 10254, 10558, 10049, 10178, 10300,
                                                      10162, 10271, 10166, 10216, 10217, 10369, 10368};

// Status -> tint code, in the order the first active one wins.
constexpr std::array<std::pair<uint8_t, uint8_t>, 22> kStatusTints{{{21, 28}, {22, 24}, {23, 7}, {24, 1}, {25, 26},
                                                                     {26, 27}, {27, 25}, {5, 2},   {11, 4},  {12, 4},
                                                                     {13, 4},  {16, 4},  {9, 7},   {6, 7},   {3, 7},
                                                                     {7, 3},   {4, 5},   {2, 6},   {10, 9},  {8, 1},
                                                                     {15, 21}, {19, 22}}};
// War effect -> tint code of battle mode 19.
constexpr std::array<std::pair<uint8_t, uint8_t>, 6> kWarEffectTints{{{15, 7}, {8, 2}, {16, 5}, {7, 21}, {47, 3},
                                                                      {74, 7}}};

int32_t StatusTint(const Human& h) {
  for (const auto& [status, tint] : kStatusTints)
    if (h.Status[status] != 0) return tint;
  return 0;
}

// The figure code of the NPC record at index; 0 for an index outside the table.
uint16_t NpcFigureAt(int32_t index) {
  if (index < 1 || index > static_cast<int32_t>(gamedata::kNpcCapacity)) return 0;
  return gamedata::NpcTable[static_cast<size_t>(index)].Figure();
}

}  // namespace

int32_t TQo::ResolveFighterAction(int32_t action, int32_t i) const {
  const TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  if (h.ActionCode == 8) return 1;
  const int32_t mode = f.BattleMode;
  if (mode == 11 || mode == 13 || mode == 15) return action;
  if (mode == 19) {
    const uint8_t p = h.ActionKind;
    if (p == 1) return 1;
    if ((p >= 2 && p <= 6) || p == 17 || p == 19 || p == 20 || (p >= 171 && p <= 176)) return 3;
    return 2;
  }
  // The featured player in its disguise acts in the disguise's own motion.
  if (const Tqm_PlayerManager* players = qm_PlayerManager) {
    const auto featured = static_cast<int32_t>(players->TitleHolders1[0]);
    if (featured != 0 && h.KindId == featured && players->TitleFigureId == players->TitleHolders1[0])
      return action == 3 ? 5 : action;
  }
  if ((h.SideRole == 1 || h.SideRole == 2) && mode == 5) return (action >= 2 && action <= 4) ? 3 : 1;
  return action;
}

int32_t TQo::FighterTint(int32_t kind, int32_t i) const {
  const TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  if (kind == 1) return (h.OnSelectedCell || h.Targetable) ? 8 : 0;
  if (kind == 2) {
    if (h.ActionCode == 8) return 10;
    if (h.Targetable || h.OnSelectedCell) return 8;
    if (h.ObjectIndex < 0 || h.ObjectIndex >= TQo_Fight::kAllSlots) return 0;
    return StatusTint(f.AllFighters[h.ObjectIndex]);
  }
  if (kind != 0) return 0;
  int32_t tint = 0;
  if (h.ActionCode == 8) tint = 10;
  else if (h.Targetable) tint = 8;
  else if (h.OnSelectedCell && (h.KindId < 50000 || h.KindId > 50005)) tint = 8;
  else tint = StatusTint(h);
  if (f.BattleMode == 19) {
    for (const auto& [effect, code] : kWarEffectTints)
      if (h.Effects[effect] == 1) {
        tint = code;
        break;
      }
  }
  if (h.CharId >= 100000001 && h.KindId == 60399 && h.Life <= 1000000) tint = 1;
  return tint;
}

bool TQo::HasAuraEquipment(uint16_t code1, uint16_t code2, uint16_t code3) {
  // The wearers of the champions' prize items show the aura pictures.
  return gamedata::IsPrizeItem(code1) || gamedata::IsPrizeItem(code2) || gamedata::IsPrizeItem(code3);
}

void TQo::DrawMergedFighter(int32_t mode, int32_t i, int32_t X, int32_t Y, int32_t frame, int32_t direction,
                            Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  Human& h = f.AllFighters[i];
  if (h.NoOverlay != 0 || !MainRole) return;
  Tmainrole& role = *MainRole;
  const int32_t battleMode = f.BattleMode;

  if (mode == 1) {
    if (h.KindId == 40022 && h.ActionKind == 0) h.ActionKind = 1;
    int32_t a = 2;
    if (h.ActionKind == 0) frame = h.AnimFrame % 4;
    else if (h.ActionKind == 1) a = 1;
    else if (h.ActionKind >= 2 && h.ActionKind <= 6) a = 3;
    const uint16_t v = NpcFigureAt(h.NpcTableIndex);
    if (v == 0) return;
    if (h.KindId >= 60720 && h.KindId <= 60723) DrawTargetRankMark(f.TargetStates[h.KindId - 60720u], X, Y, screen);
    // The crown over the marked one of kinds 60718 and 60719 shows for six
    // whole seconds.
    if ((h.KindId == 60718 || h.KindId == 60719) && f.BattleMap == 1713300) {
      if ((CrownTarget == 1 || CrownTarget == 2) && (qm_NowTime - CrownTime) / 1000 <= 5) {
        if (h.KindId == 60717 + CrownTarget && ManManager) {
          ManManager->LoadTitlePictures();
          const int32_t top = std::clamp(Map1713300Frame, 0, 5) * 180;
          ManFigureCanvas().Additive(X - 80, Y - 150, ManManager->Crowns[0], TRect{0, top, 160, top + 180}, screen);
        }
      } else {
        CrownTarget = 0;
        CrownTime = 0;
      }
    }
    const int32_t action = ResolveFighterAction(a, i), tint = FighterTint(0, i);
    if (h.KindId >= 40035 && h.KindId <= 40037)
      for (const auto& [dx, dy] : {std::pair{0, 50}, std::pair{-2, 52}, std::pair{2, 52}})
        role.DrawRole(X + dx, Y + dy, nullptr, 20452, 1, direction, frame, screen, 7, 0, 1, 1, 0, 0);
    if (h.KindId == 42102) {
      role.DrawRole2(X, Y + 25, nullptr, v, a, direction, frame, screen, FighterTint(1, i), 0, 1, 1, 0, 0);
      return;
    }
    if (h.KindId == 56471 || h.KindId == 56472) {
      role.DrawRole(X, Y, nullptr, v, action, direction, frame, screen, 10, 0, 1, 1, 0, 0);
      return;
    }
    const bool sleeper = (h.KindId >= 44009 && h.KindId <= 44013) || (h.KindId >= 44019 && h.KindId <= 44021);
    if (f.SleepTextOn == 1 && sleeper && ChineseFont)
      ChineseFont->DrawBigTextToMem(X - 80, Y - 250, 1, 0x07E0, 0, 600, 100, "『ZZZzzz…』", screen, true);
    if (h.MoveExtra) {
      role.DrawRole(X, Y + 10, nullptr, v, action, direction, frame, screen, tint, 0, 1, 1, 1, 0);
      return;
    }
    // The fighters the falling snakes cover are not shown while they fall.
    if (f.SnakeOn == 1 && h.KindId >= 40238 && h.KindId <= 44242) return;
    // A headquarters' sacred beast shows the beast the map's record holds,
    // moved by its level; in the siege battle, or with no beast in the
    // record, its table figure, whatever the battle's stealth rules say.
    const int32_t kind = h.KindId;
    if ((kind >= 44003 && kind <= 44007) || (kind >= 44016 && kind <= 44018) || (kind >= 41391 && kind <= 41399)) {
      const Tqm_Man* own = OwnMan();
      int32_t k = own ? own->MapNo % 9600 : 0;
      if (k > 5) k -= 5;
      uint8_t level = 0;
      int32_t figure = 0;
      if (battleMode != 15 && BattleRuleHooks.SacredBeast && BattleRuleHooks.SacredBeast(k, level, figure)) {
        SacredBeastShift(static_cast<uint16_t>(kind), X, Y);
        ManFigureCanvas().BattleRole(X, Y, figure, action, direction, frame, tint, 0, screen);
      } else {
        ManFigureCanvas().BattleRole(X, Y, v, action, direction, frame, tint, 0, screen);
      }
      return;
    }
    if (battleMode == 19) {
      // A stealthed NPC shows, dithered and labelled, only to a fighter that
      // sees stealth.
      if (h.Stealth == 1 && f.Players[0].SeesStealth == 1) {
        ManFigureCanvas().BattleRole(X, Y, v, action, direction, frame, 10, 0, screen);
        DrawFightText(X - 20, Y - 35, "隐身中", 0x001F, 1, screen, 15);
        return;
      }
      if (h.Stealth != 0) return;
      // Kinds 63029..63032 never show.
      if (h.KindId >= 63029 && h.KindId <= 63032) return;
      ManFigureCanvas().BattleRole(X, Y, v, action, direction, frame, tint, 0, screen);
      return;
    }
    if (h.KindId == 60443 && Twelve9Frame > 0) {
      // The burst: its own figure and the burst's frame over it.
      ManFigureCanvas().BattleRole(X, Y, 10694, action, direction, frame, tint, 0, screen);
      const int32_t cell = Twelve9Frame % 20 - 1;
      if (Twelve9Pic && cell >= 0)
        ManFigureCanvas().Additive(X - 130, Y - 330, *Twelve9Pic, TRect{cell * 250, 0, cell * 250 + 250, 390}, screen);
      return;
    }
    if (battleMode == 14 && f.BattleMap == 1739900 && h.KindId == 38779) frame = 0;
    role.DrawRole(X, Y, nullptr, v, action, direction, frame, screen, tint, 0, 1, 1, 0, 0);
    return;
  }
  if (mode == 2) {
    DrawBossFighter(i, X, Y, screen);
    return;
  }
  if (mode != 0) return;

  // The proposed action of a player figure.
  int32_t a = 7;
  if (battleMode == 11 || battleMode == 13 || battleMode == 15) {
    a = 2;
    if (h.ActionKind == 0) frame = h.AnimFrame % 4;
    else if (h.ActionKind == 1) a = 1;
    else if (h.ActionKind >= 2 && h.ActionKind <= 6) a = 3;
  } else {
    const uint8_t p = h.ActionKind;
    if (p == 1) a = 1;
    else if (p == 2) a = 5;
    else if (p == 3 || p == 17 || p == 19 || p == 20 || (p >= 171 && p <= 176)) {
      if (h.ActionLevel == 1) a = 2;
      else if (h.ActionLevel == 2) a = 4, frame = h.ActionTicks % 12;
      else if (h.ActionLevel == 3) a = 3;
    } else if (p >= 4 && p <= 6) {
      a = 4;
    }
  }
  const Tqm_Man* ownMan = OwnMan();
  const int32_t ownId = ownMan ? static_cast<int32_t>(ownMan->Id) : -1;
  // The body effects' frame rows of this display slot.
  TQo_Fight::DisplaySlotState& slot = f.DisplaySlots[i];
  // Effects A and B that battle messages start on the display slot.
  const auto effects = [&] {
    if (slot.AnimAOn) {
      if (Pictures.Fx238) DrawFrameAdditive(*Pictures.Fx238, slot.AnimA, 350, X - 150, Y - 200, screen);
      if (slot.AnimA >= 30) slot.AnimAOn = 0;
    }
    if (slot.AnimBOn) {
      if (Pictures.Pic217) DrawFrameAdditive(*Pictures.Pic217, slot.AnimB, 200, X - 100, Y - 150, screen);
      if (Pictures.Fx218) DrawFrameAdditive(*Pictures.Fx218, slot.AnimC, 200, X - 100, Y - 150, screen);
      if (slot.AnimB >= 28 || slot.AnimC >= 21) slot.AnimBOn = 0;
    }
  };
  if (battleMode == 11 || battleMode == 13) {
    // The contest modes: the title's look and the effects behind the figure
    // come before the man is looked for, so a fighter without one still
    // plays its effects to their end.
    if (h.RoleType != 0) {
      // A title outside its table has no figure: the fighter is not drawn.
      if (battleMode == 11) {
        if (h.RoleType > gamedata::NpcRoleFigures.size()) return;
        h.Figure = gamedata::NpcRoleFigures[h.RoleType - 1u];
      } else if (h.CharId < 100000000) {
        if (h.RoleType > kEminentFightLooks.size()) return;
        h.Figure = kEminentFightLooks[h.RoleType - 1u];
      }
    }
    effects();
  }
  Tqm_Man* const man =
      h.CharId == ownId ? OwnMan() : (ManManager ? ManManager->FindMan(static_cast<uint32_t>(h.CharId)) : nullptr);
  if (!man) return;
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  // The equipment as the figure shows it (two schools hide the head piece
  // unless their own item allows it).
  const std::array<uint16_t, 3> equipment = man->ShownItems();
  // The weapon last drawn is kept in the fighter's own record (the display
  // copy is made from it again), where the firearm, technique and plain
  // attack rules read it; a change asks for the command table to be
  // refreshed.
  if (h.Side == 1 || h.Side == 2) {
    Human& record = h.Side == 1 ? f.Players[h.SideSlot] : f.Npcs[h.SideSlot];
    if (record.WeaponId != equipment[2]) f.CommandTableChanged = 1;
    record.WeaponId = equipment[2];
  }
  h.WeaponId = equipment[2];
  const int32_t action = ResolveFighterAction(a, i), tint = FighterTint(0, i);
  const int32_t lift = h.MoveExtra ? h.ArcValue : 0;

  // The disguise figure of the featured player (worked out outside the
  // large battle only).
  const Tqm_PlayerManager* players = qm_PlayerManager;
  const int32_t featured = players ? static_cast<int32_t>(players->TitleHolders1[0]) : 0;
  const bool isFeatured = players && featured != 0 && h.KindId == featured;
  const bool disguiseOn = isFeatured && players->TitleFigureId == static_cast<uint32_t>(featured);
  int32_t disguise = 0;
  if (isFeatured && battleMode != 19) {
    const uint8_t saved = players->SavedFigure;
    if (saved == 0) {
      if (h.KindId == ownId)
        disguise = h.Figure;
      else if (const Tqm_Player* p = players->Find(h.KindId))
        disguise = p->Figure;
    } else {
      disguise = saved < 128 ? 5 : 131;
    }
  }

  // The light-foot jump's label: the own role's light-body art by name, or
  // the plain words for another player.
  const auto jumpLabel = [&](bool ownCharacter) {
    std::string text = "轻功跳跃";
    if (ownCharacter) {
      const uint16_t art = qm_Role1 ? LightBodyArt(*qm_Role1) : 0;
      text = BattleRuleHooks.SkillName ? BattleRuleHooks.SkillName(art) : std::string();
    }
    DrawFightText(X - 30, Y - lift - 60, text, BlinkColour(), 1, screen);
  };
  // The first live side-1 record of the fighter's id (null when none).
  const auto liveRecord = [&]() -> Human* {
    for (int32_t k = 0; k < f.SideCapacity && k < TQo_Fight::kSideSlots; ++k)
      if (f.Players[k].CharId == h.CharId) return &f.Players[k];
    return nullptr;
  };
  // The companion action: walking and standing are kept, anything else stands.
  const int32_t c = (a == 1 || a == 7) ? a : 7;
  const auto companionFigure = [&]() -> int32_t {
    const int16_t record = gamedata::FindNpcRecord(h.ChargeKind);
    return gamedata::NpcTable[static_cast<size_t>(record < 0 ? 0 : record)].Figure();
  };
  const auto companion = [&] {
    if (h.ChargeKind == 65535) {
      if (h.CloneShown != 0)
        canvas.BattleComposite(X + 10, Y + 25, h.Figure, ResolveFighterAction(c, i), direction, frame, equipment, 8, 0,
                               1, 1, 0, screen);
    } else if (h.ChargeKind != 0 && h.CompanionShown != 0 && h.ChargeAmount > 0) {
      canvas.BattleRole(X + 10, Y + 25, companionFigure(), 1, direction, frame, 8, 0, screen);
    }
  };
  const auto companionLifted = [&] {
    if (h.ChargeKind == 65535) {
      if (h.CloneShown == 0) return;
      const int32_t ca = ResolveFighterAction(c, i);
      canvas.BattleComposite(X + 10, Y + 35, h.Figure, ca, direction, frame, equipment, 8, 1, 1, 0, 4, screen);
      canvas.BattleComposite(X + 10, Y + 25 - lift, h.Figure, ca, direction, frame, equipment, 8, 0, 0, 1, 0, screen);
    } else if (h.ChargeKind != 0 && h.CompanionShown != 0 && h.ChargeAmount > 0) {
      canvas.BattleRole(X + 10, Y + 35, companionFigure(), ResolveFighterAction(c == 1 ? 1 : 2, i), direction, frame, 8,
                        1, screen);
    }
  };
  const auto aura = [&] {
    if (!h.AuraOn || !ownMan || (ownMan->MapNo >= 17001 && ownMan->MapNo <= 17090)) return;
    if (Pictures.Fx076) DrawFrameAdditive(*Pictures.Fx076, Frame80A, 150, X - 75, Y - 120 - lift, screen);
    if (Pictures.Pic217) DrawFrameAdditive(*Pictures.Pic217, Frame80B, 200, X - 100, Y - 150 - lift, screen);
  };

  if (battleMode == 11 || battleMode == 13) {
    if (h.Figure == 0) return;
    if (!h.MoveExtra) {
      canvas.BattleRole(X, Y, h.Figure, action, direction, frame, tint, 0, screen);
    } else {
      canvas.BattleRole(X, Y + 10, h.Figure, action, direction, frame, tint, 1, screen);
      jumpLabel(h.CharId == ownId);
    }
    return;
  }
  if (battleMode == 15) {
    if (h.Figure == 0) return;
    canvas.BattleRole(X, Y, 42103, action, direction, frame, 0, 0, screen);
    // The own character's event animation.
    if (h.CharId != ownId || !f.EventFxOn) return;
    if (f.EventFxStep > 120) f.EventFxOn = f.EventFxStep = 0;
    if (f.EventFxPhase == 1) {
      f.EventFxStep = static_cast<uint8_t>(f.EventFxStep + 12);
      for (int32_t dx : {-22, -4, 14}) canvas.BattleRole(X + dx, Y + 60, 42007, action, direction, frame, 0, 0, screen);
    } else if (f.EventFxPhase == 2) {
      f.EventFxStep = static_cast<uint8_t>(f.EventFxStep + 8);
      canvas.BattleRole(X, Y - 100 + f.EventFxStep, 41163, action, direction, frame, 0, 0, screen);
    } else if (f.EventFxPhase == 3) {
      f.EventFxStep = static_cast<uint8_t>(f.EventFxStep + 12);
      for (int32_t dx : {-10, 10}) canvas.BattleRole(X + dx, Y + 50, 42008, action, direction, frame, 0, 0, screen);
    }
    return;
  }
  // The overhead effects of the character on the map, after every variant
  // below (a fighter drawn as a shadow or not at all included), lifted with
  // a jumping fighter.
  const auto overhead = [&] {
    if (!f.DisplayFighterVisible(i)) return;
    man->AdvanceAuraEffects();
    man->DrawAuraEffectsAt(X, Y - lift, screen);
  };
  if (h.Figure == 0) {
    overhead();
    return;
  }
  // The joint-attack light starts once at this fighter, standing ready.
  if (h.ActionReady == 1 && h.JointLightTrigger == 1) {
    if (!CooperateLight) CooperateLight = new TZOR_CooperateLight();
    CooperateLight->Load(1);
    CooperateLight->MoveTo(X - 40, Y - 100);
    if (Human* live = liveRecord()) live->JointLightTrigger = 0;
  }
  // Three viewpoints: the own character itself (S), the own character in
  // another's record (T), any other player (O).
  const bool viewS = h.CharId == ownId && h.KindId == ownId;
  const bool viewT = h.CharId == ownId && h.KindId != ownId;
  const bool viewO = !viewS && !viewT;
  h.AuraOn = HasAuraEquipment(equipment[0], equipment[1], equipment[2]) ? 1 : 0;
  const uint8_t seesHidden = f.Players[0].SeesHidden;
  const auto shadowOnly = [&] {
    canvas.BattleComposite(X, Y, h.Figure, action, direction, frame, {0xFFFE, 0, 0}, 0, 1, 1, 1, 0, screen);
  };
  const bool disguised = isFeatured && (viewO || disguiseOn);

  if (!h.MoveExtra) {
    if (viewO) {
      // The reveal cycle: an action started while hidden shows the fighter
      // for three frames.
      if (Human* live = liveRecord()) {
        if (live->RevealPhase != 0) live->RevealPhase = static_cast<uint8_t>(live->RevealPhase + 1);
        if (live->RevealPhase >= 5) live->RevealPhase = 0;
        h.RevealPhase = live->RevealPhase;
      }
    }
    bool hidden = false;
    if (viewT) hidden = (h.Hidden != 0 || h.Cloaked == 1) && seesHidden == 0;
    if (viewO)
      hidden = (h.Hidden != 0 || h.Cloaked != 0) && seesHidden != 1 && (h.RevealPhase < 2 || h.RevealPhase > 4);
    if (hidden) {
      if (h.Hidden == 2) shadowOnly();
      if (viewO) companion();
      overhead();
      return;
    }
    if (battleMode == 5 && (h.SideRole == 1 || h.SideRole == 2)) {
      canvas.BattleRole(X, Y, 42014 + h.SideRole, action, direction, frame, 0, 0, screen);
    } else if (disguised && battleMode != 19) {
      canvas.BattleComposite(X, Y, disguise, action, direction, frame, equipment, tint, 0, 1, 1, 0, screen);
    } else if (battleMode == 19) {
      DrawWarFighter(X, Y, i, a, direction, frame, screen);
    } else {
      canvas.BattleComposite(X, Y, h.Figure, action, direction, frame, equipment, tint, 0, 1, 1, 0, screen);
      // A listed test character sees each player's camp and cell.
      if (BattleHooks.OwnIsListedTestId && BattleHooks.OwnIsListedTestId()) {
        DrawFightText(X - 30, Y - 160, "阵营:" + std::to_string(h.Camp), 0xFFFF, 1, screen);
        DrawFightText(X - 30, Y - 180, std::to_string(h.Col) + "," + std::to_string(h.Row), 0xFFFF, 1, screen);
      }
    }
    if (!viewO) companion();
    aura();
    effects();
    if (viewO) companion();
    overhead();
    return;
  }

  // Lifted by a light-foot jump.
  bool hidden = false;
  if (viewT) hidden = (h.Hidden != 0 || h.Cloaked == 1) && seesHidden == 0;
  if (viewO) hidden = (h.Hidden != 0 || h.Cloaked != 0) && seesHidden != 1;
  if (hidden) {
    if (h.Hidden == 2) shadowOnly();
    companionLifted();
    overhead();
    return;
  }
  const int32_t figure = disguised ? disguise : h.Figure;
  canvas.BattleComposite(X, Y + 10, figure, action, direction, frame, equipment, tint, 1, 1, 0, 4, screen);
  canvas.BattleComposite(X, Y - lift, figure, action, direction, frame, equipment, tint, 0, 0, 1, 0, screen);
  if (viewS) companionLifted();
  jumpLabel(!viewO);
  aura();
  {
    // Effects A and B stay at the anchor.
    effects();
  }
  if (!viewS) companionLifted();
  overhead();
}

void TQo::DrawTargetRankMark(uint8_t state, int32_t X, int32_t Y, Tqm_MemSur& screen) {
  if (state < 2 || state > 4 || !ManManager) return;
  // The characters' rank pictures: "3", "2" and "1" first; state 4 shows
  // "3", 3 "2" and 2 "1".
  static constexpr struct {
    int32_t w, h, dx, dy;
  } kMarks[3] = {{206, 210, -100, -150}, {178, 194, -90, -150}, {136, 92, -70, -50}};
  const size_t rank = 4u - state;
  ManManager->LoadTitlePictures();
  const auto& m = kMarks[rank];
  const int32_t top = Map1713200Frame * m.h;
  ManFigureCanvas().Additive(X + m.dx, Y + m.dy, ManManager->RankMarks[rank], TRect{0, top, m.w, top + m.h}, screen);
}

void TQo::SacredBeastShift(uint16_t kind, int32_t& X, int32_t& Y) {
  // The record of the kind and its offset by level 1..5.
  static constexpr std::array<std::pair<int32_t, int32_t>, 5> kFront{{{60, 20}, {60, 20}, {60, 20}, {60, 20}, {60, 20}}};
  static constexpr std::array<std::pair<int32_t, int32_t>, 5> kSide{{{40, 50}, {40, 50}, {20, 50}, {20, 50}, {20, 50}}};
  static constexpr std::array<std::pair<int32_t, int32_t>, 5> kBack{{{20, 70}, {50, 70}, {50, 60}, {60, 60}, {80, 40}}};
  int32_t record = 0;
  const std::array<std::pair<int32_t, int32_t>, 5>* offsets = nullptr;
  switch (kind) {
    case 44003: record = 1, offsets = &kFront; break;
    case 44004: record = 2, offsets = &kFront; break;
    case 44005: record = 3, offsets = &kSide; break;
    case 44007: record = 4, offsets = &kBack; break;
    case 44006: record = 5, offsets = &kFront; break;
    case 41391: record = 6, offsets = &kFront; break;
    case 41392: record = 7, offsets = &kSide; break;
    case 41393: record = 8, offsets = &kBack; break;
    default: return;
  }
  uint8_t level = 0;
  int32_t figure = 0;
  if (!BattleRuleHooks.SacredBeast) return;
  BattleRuleHooks.SacredBeast(record, level, figure);
  if (level < 1 || level > 5) return;
  X += (*offsets)[level - 1u].first;
  Y += (*offsets)[level - 1u].second;
}

void TQo::DrawFrameAdditive(TMyImage& picture, int32_t row, int32_t size, int32_t x, int32_t y, Tqm_MemSur& screen) {
  picture.SetFrame(row, 0, 0, 0, size, size);
  if (picture.Picture && picture.Picture->Pixels)
    ManFigureCanvas().Additive(x, y, *picture.Picture, picture.FrameRect, screen);
}
