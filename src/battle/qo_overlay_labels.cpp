// The label block over a fighter (identity, hidden note, owner and pet
// names, titles, the name, the companion, the arena mark, the gain text),
// the marks of particular battle modes and maps, and the beast mark of
// battle mode 5.
#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_overlay_rules.h"
#include "gamedata/const_records.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

using namespace overlay;

namespace {

// At most n bytes of the text.
std::string HeldTo(std::string text, size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}

int32_t LabelX(int32_t lx, const std::string& text) { return lx - 4 * static_cast<int32_t>(text.size()); }

bool OnArenaMap() { return qm_SceneCtrl && (qm_SceneCtrl->MapId == 1750 || qm_SceneCtrl->MapId == 1751); }

// A guardian of battle mode 11: the fighter is the holder of a goal.
bool IsGuardian(const TQo_Fight& f, const Human& h) {
  return (f.GoalHolder1 != 0 && h.KindId == f.GoalHolder1) || (f.GoalHolder2 != 0 && h.KindId == f.GoalHolder2);
}

}  // namespace

void TQo::StartGainText(int32_t fighterId, uint16_t value) {
  GainFighterId = fighterId;
  GainText = std::to_string(value);
  GainStart = qm_NowTime;
  GainOn = 1;
  // Each gain text rises from the start; the step of an earlier one would
  // end it at once.
  GainStep = 0;
}

void TQo::DrawFighterLabels(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  if (h.Fallen || h.CharId == 0 || h.NoOverlay) return;
  const bool npc = IsNpc(h), player = IsPlayer(h);
  const bool summon = npc && (h.KindId == 38179 || h.KindId == 38520);
  const Human* owner = ValidIndex(f, h.ObjectIndex) ? &f.AllFighters[h.ObjectIndex] : nullptr;
  auto centred = [&](int32_t y, const std::string& text, uint16_t colour) {
    DrawFightText(LabelX(lx, text), y, text, colour, 1, screen);
  };

  // 1, 2: the identity for a privileged viewer, then the watch filter.
  const bool watched = PassesWatch(f, h);
  if (f.OwnIsPrivilegedViewer() && watched) {
    if (summon && owner) centred(ly - 73, "ID:" + std::to_string(owner->CharId), 0x07E0);
    else if (player) centred(ly - 73, "ID:" + std::to_string(h.CharId), 0x07E0);
  }
  if (!watched) return;
  // 3: the own character is hidden.
  if ((h.Hidden == 1 || h.Cloaked == 1) && IsOwnCharacter(h)) DrawFightText(lx - 20, ly - 35, "隐身中", 0x001F, 1, screen);
  // 4, 5: a summon shows its owner's name, a pet its owner's and its own.
  if (summon) {
    if (owner) centred(ly - 131, owner->Name, CampColour(owner->Camp));
    return;
  }
  if (npc && h.ObjectIndex != -1 && In(h.KindId, {44001, 44002, 44008, 40027, 40035, 38286, 45030})) {
    if (owner) {
      const std::string of = HeldTo(owner->Name + "的", 22);
      const std::string text = h.KindId == 45030 ? HeldTo(of + "小鬼", 26) : HeldTo(of + h.Name, 42);
      centred(ly - 131, text, CampColour(h.Camp));
    }
    return;
  }
  if (Concealed(f, h)) return;
  // 7, 8: the titles of modes 11 and 13.
  if (f.BattleMode == 11 && h.RoleType >= 1 && h.RoleType <= gamedata::ZOR_NpcMartial.size()) {
    const std::string title(gamedata::ZOR_NpcMartial[h.RoleType - 1u].name);
    centred(IsGuardian(f, h) ? ly - 71 : ly - 146, title, CampColour(h.Camp));
  }
  if (f.BattleMode == 13 && player) {
    if (h.RoleType >= 1 && h.RoleType <= gamedata::Eminent_Fight.size())
      centred(ly - 146, std::string(gamedata::Eminent_Fight[h.RoleType - 1u].name), CampColour(h.Camp));
    if (Between(f.BattleMap, 9601, 9613) && (h.Camp == 1 || h.Camp == 2)) {
      const std::string digits = std::to_string(h.EminentRank);
      if (ChineseFont)
        ChineseFont->DrawTextToMem(lx - 4 * static_cast<int32_t>(digits.size()) - 40, ly - 164, 0,
                                   h.Camp == 1 ? 0x001F : 0xF800, 0x07E0, 468, 200, "剩余人斩量:" + digits, screen,
                                   true);
      if (Pictures.Beast1) Pictures.Beast1->DrawAdditive(0, h.Camp == 1 ? 0 : 1, 0, 0, 36, 36, lx - 18, ly - 75, screen);
    }
  }
  // 9: the owner of a progress fighter.
  if ((h.KindId == 60236 || h.KindId == 60237) && h.OwnerId > 0 && owner)
    centred(ly - 148, owner->Name, CampColour(h.Camp));
  // 10: the name.
  const uint16_t colour = CampColour(h.Camp);
  if (f.BattleMode == 19 && npc) {
    if (Between(h.KindId, 60328, 60332))
      DrawFightText(LabelX(lx, h.Name) - 48, ly - 151, h.Name, colour, 1, screen);
    else if (h.Stealth == 0 || f.Players[0].SeesStealth == 1)
      centred(ly - 131, h.Name, colour);
  } else if (f.BattleMode == 19 && player) {
    if (!HiddenWarFighter(f, i)) centred(ly - 131, h.Name, colour);
  } else if (f.BattleMode == 26 && player) {
    if (qm_PlayerManager)
      if (const Tqm_Player* p = qm_PlayerManager->Find(h.KindId)) centred(ly - 151, "[" + p->GetSectName() + "]", colour);
    DrawFightText(lx - 24, ly - 131, "蒙面人", colour, 1, screen);
  } else {
    centred(ly - 131, h.Name, colour);
  }
  // 11: the companion's name.
  if (h.ChargeKind != 0 && h.ChargeAmount > 0) {
    const uint16_t record = gamedata::NpcIndex[h.ChargeKind];
    if (record != 0 && record <= 10000) {
      const std::string name = gamedata::NpcTable[record].Name();
      DrawFightText(LabelX(lx, name) + 10, ly - 41, name, 0xFFE0, 1, screen);
    }
  }
  // 12: the arena's camp mark.
  if (OnArenaMap() && h.Camp != 0 && Pictures.Beast1)
    Pictures.Beast1->DrawAdditive(0, h.Camp == 1 ? 0 : h.Camp == 2 ? 1 : 2, 0, 0, 36, 36, lx - 18, ly - 75, screen);
  // 13: the gain text rises over its player.
  if (GainOn && player && h.KindId == GainFighterId) {
    DrawFightText(lx - 4 * static_cast<int32_t>(GainText.size()) - 10, ly - 50 - 5 * GainStep, "+" + GainText, 0xFFFF,
                  4, screen);
    if (qm_NowTime - GainStart > 200) ++GainStep;
    if (GainStep >= 25) GainOn = 0;
  }
}

void TQo::DrawModeMarks(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  const uint8_t mode = f.BattleMode;
  auto tiger = [&](int32_t x, int32_t y) {
    if (Pictures.Tiger) Pictures.Tiger->Draw(0, static_cast<int32_t>(f.AnimCounter % 3), 0, 0, 29, 33, x, y, 1, 0, screen);
  };
  // 1: the tally of modes 5 and 7.
  if ((mode == 5 || mode == 7) && !h.Fallen && (h.GroupMarked || (IsNpc(h) && h.KindId == 22074))) {
    if (mode == 5) {
      DrawFightText(lx - 35, ly - 147, "虎", 0x001F, 1, screen);
      DrawFightText(lx + 17, ly - 147, "符", 0x001F, 1, screen);
    }
    tiger(lx - 16, ly - 166);
  }
  // 2: the mark of mode 28 and the ends of its buffs.
  if (mode == 28) {
    if (h.Highlighted && f.DisplayFighterVisible(i)) tiger(lx - 16, ly - 166);
    for (size_t k = 0; k < EffectTimes.size(); ++k)
      if (EffectTimes[k] != 0 && qm_NowTime - EffectTimes[k] > 30000) {
        EffectTimes[k] = 0;
        AddNote(std::string(gamedata::BuffNames[k]) + "效果结束", 0);
      }
  }
  // 3: the monsters of mode 3 on battle maps 5601..5603.
  if (mode == 3 && Between(f.BattleMap, 5601, 5603) && IsNpc(h) && Between(h.KindId, 57039, 57072) && !h.Fallen)
    tiger(lx - 16, ly - 166);
  // 4: a progress fighter near its end.
  if ((h.KindId == 60236 || h.KindId == 60237) && h.Life < 2 && !h.Fallen && Pictures.Status9)
    Pictures.Status9->Draw(0, 0, (Pictures.Status9->FrameCounter / 2) * 80, 0, 80, 60, lx - 32, ly - 120, 1, 0, screen);
  // 5: the mark of battle maps 19002 and 19003.
  if (h.GroupMarked && (f.BattleMap == 19002 || f.BattleMap == 19003)) {
    TMyImage* pic = Pictures.Twelve[f.BattleMap == 19002 ? 2 : 1].get();
    const int32_t column = Pictures.Twelve[1] ? Pictures.Twelve[1]->FrameCounter : 0;
    if (pic) pic->Draw(0, column, 0, 0, 64, 58, lx - 32, ly - 180, 1, 0, screen);
  }
  // 6: the guardians of mode 11 (a holder id of 0 is no guardian).
  if (mode == 11 && !h.Fallen && IsGuardian(f, h)) {
    const bool first = h.KindId == f.GoalHolder1, second = h.KindId == f.GoalHolder2;
    if (first && second) {
      DrawFightText(lx - 52, ly - 187, "守 护 神", 0xF800, 1, screen);
      tiger(lx - 36, ly - 166);
      DrawFightText(lx - 12, ly - 187, "守 护 神", 0x07E0, 1, screen);
      tiger(lx + 4, ly - 166);
    } else {
      DrawFightText(lx - 32, ly - 187, "守 护 神", first ? 0xF800 : 0x07E0, 1, screen);
      tiger(lx - 16, ly - 166);
    }
  }
  // 7: the duel modes' scores at the top corners.
  if (In(mode, {6, 10, 18, 32}) && (h.Camp == 1 || h.Camp == 2) && ChineseFont) {
    const std::string score = std::to_string(h.Score) + " 分";
    const int32_t x = h.Camp == 1 ? 650 : 30;
    ChineseFont->DrawTextToMem(x, 10, 0, h.Camp == 1 ? 0xFFE0 : 0xFC00, 0, 600, 30, h.Name, screen, true);
    ChineseFont->DrawTextToMem(x, 22, 0, 0xFFFF, 0, 600, 30, score, screen, true);
  }
}

void TQo::DrawBeastMark(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  if (f.BattleMode != 5 || h.Camp != 1 || h.Fallen || !Pictures.Beast1) return;
  const int32_t k = h.KindId;
  if (IsNpc(h) && (Between(k, 44003, 44007) || Between(k, 44009, 45000) || Between(k, 41391, 41399))) return;
  if (Between(k, 45023, 45029) || k == 45010 || Concealed(f, h)) return;
  int32_t column = 0;
  switch (f.LinkedKind) {
    case 44003: column = 3; break;
    case 44004: column = 2; break;
    case 44005: column = 1; break;
    case 44007: column = 4; break;
    case 41391: column = 5; break;
    case 41392: column = 7; break;
    case 41393: column = 6; break;
    default: column = 0; break;
  }
  Pictures.Beast1->DrawAdditive(0, column, 0, 0, 36, 36, lx - 18, ly - 75, screen);
}
