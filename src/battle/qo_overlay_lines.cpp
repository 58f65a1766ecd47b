// The fighters' detail lines: school, organisation, statuses (or the war
// effects of battle mode 19) and life numbers, shown while Ctrl is held and,
// in some modes, the organisation or school line without it.
#include <algorithm>
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_overlay_rules.h"
#include "gamedata/common_data.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

using namespace overlay;

namespace {

// A line centred over x: 8 pixels per byte of text.
int32_t CentredX(int32_t x, const std::string& text) { return x - 4 * static_cast<int32_t>(text.size()); }

// Battle modes whose lines stand lower (and whose life text drops for camp 1).
bool IsZoneLineMode(const TQo_Fight& f) {
  // Mode 12 counts only on battle maps 9601..9603. Besides moving lines down, a match makes
  // DrawDetailLines show the organisation line while Ctrl is up.
  return In(f.BattleMode, {5, 11, 13, 15}) || (f.BattleMode == 12 && Between(f.BattleMap, 9601, 9603));
}

}  // namespace

// The school's name from the 32-name table (schools 10..37 and 52..55);
// empty for every other number.
std::string TQo::SchoolName(int32_t school) { return NpcSchoolTitle(school, true); }

// The right edge starts at 5, moves 7 pixels per second and stops at 40: 0 s gives 5, 3 s gives
// 26, 5 s or more gives 40. DrawFighterOverlays draws right - 5 pixels, so a bar at 5 is not
// drawn.
int32_t TQo::FirearmBarRight(int32_t seconds) {
  return std::min<int32_t>(40, std::max<int32_t>(seconds, 0) * 35 / 5 + 5);
}

// An NPC's school comes from its table record, anyone else's from the ManManager entry of the
// CharId. An empty result means no line, because DrawFightText ignores empty text.
std::string TQo::FighterSchoolName(int32_t i) const {
  const TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  if (IsNpc(h)) {
    // Index 0 stands for no record, and kNpcCapacity itself is still a valid index.
    if (h.NpcTableIndex <= 0 || h.NpcTableIndex > static_cast<int32_t>(gamedata::kNpcCapacity)) return {};
    return SchoolName(gamedata::NpcTable[static_cast<size_t>(h.NpcTableIndex)].SchoolCode());
  }
  if (!ManManager || h.CharId <= 0) return {};
  const Tqm_Man* man = ManManager->FindMan(static_cast<uint32_t>(h.CharId));
  if (!man) return {};
  std::string name = SchoolName(man->SchoolNo);
  // A school number without a name in the table falls back to the player's sect name.
  if (name.empty() && qm_PlayerManager)
    if (const Tqm_Player* p = qm_PlayerManager->Find(h.CharId)) name = p->GetSectName();
  return name;
}

void TQo::DrawDetailLines(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  if (h.Fallen) return;
  // Without Ctrl at most one line appears, chosen by the battle mode, and NoOverlay is not
  // consulted for it.
  if (!f.CtrlHeld) {
    if (IsZoneLineMode(f)) DrawOrganisationLine(i, lx, ly, screen);
    else if (In(f.BattleMode, {6, 18, 32})) DrawSchoolLine(i, lx, ly, screen);
    return;
  }
  if (h.NoOverlay) return;
  // View mode 6 keeps the life numbers for privileged viewers, but the text of a 38520 summon is
  // not bound by this.
  const bool lifeShown = f.ViewMode != 6 || f.OwnIsPrivilegedViewer();
  const bool summon = IsNpc(h) && (h.KindId == 38179 || h.KindId == 38520);
  // A summon shows the lines of the fighter its ObjectIndex points to, placed over the summon
  // itself; with no valid link it shows none.
  const int32_t shown = summon ? h.ObjectIndex : i;
  if (summon && !ValidIndex(f, shown)) return;
  DrawSchoolLine(shown, lx, ly, screen);
  DrawOrganisationLine(shown, lx, ly, screen);
  if (f.BattleMode == 19) DrawEffectLines(shown, lx, ly, screen);
  else DrawStatusLines(shown, lx, ly, screen);
  if (summon && h.KindId == 38520) DrawSummonLifeText(i, shown, lx, ly, screen);
  else if (lifeShown) DrawLifeText(shown, lx, ly, screen);
}

void TQo::DrawSchoolLine(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen) {
  const TQo_Fight& f = *QoFight;
  // The index is tested before AllFighters is read, since the command arrow's code in
  // DrawFighterOverlays calls this too.
  if (In(f.BattleMode, {13, 19, 26}) || !ValidIndex(f, i) || Concealed(f, f.AllFighters[i])) return;
  const std::string name = FighterSchoolName(i);
  DrawFightText(CentredX(x, name), y - 147, name, 0x07E0, 1, screen);
}

void TQo::DrawOrganisationLine(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen) {
  const TQo_Fight& f = *QoFight;
  if (f.BattleMode == 19 || f.BattleMode == 26 || !ValidIndex(f, i) || !qm_OrgManager) return;
  const Human& h = f.AllFighters[i];
  int32_t slot = -1;
  // The own character's organisation is read from qm_Role1, everyone else's from ManManager. The
  // slot stays -1 when neither source is there, and nothing is drawn.
  if (h.CharId == f.Players[0].CharId) {
    if (qm_Role1) slot = qm_OrgManager->IndexOfId(qm_Role1->GetOwnOrgId());
  } else if (ManManager && h.CharId > 0) {
    if (const Tqm_Man* man = ManManager->FindMan(static_cast<uint32_t>(h.CharId)))
      slot = qm_OrgManager->IndexOfId(man->OrgId);
  }
  if (slot < 0 || Concealed(f, h)) return;
  const Tqm_Organization* org = qm_OrgManager->Items(slot);
  if (!org) return;
  const std::string& name = org->Name;
  DrawFightText(CentredX(x, name), y - 108, name, 0xF81F, 1, screen);
}

void TQo::DrawStatusLines(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen) {
  const TQo_Fight& f = *QoFight;
  if (!ValidIndex(f, i)) return;
  const Human& h = f.AllFighters[i];
  if (Concealed(f, h)) return;
  // The first row starts 8 pixels lower in the zone modes. Rows are 17 pixels apart, so the third
  // stands at y - 4, or at y + 4 in those modes.
  const int32_t d = IsZoneLineMode(f) ? 30 : 38;
  auto roleWord = [](size_t k) { return qm_Role1 ? static_cast<int16_t>(qm_Role1->FStatus[k]) : int16_t{0}; };
  int32_t n = 0;
  // The lowest status numbers win: after five rows the rest are left out.
  for (size_t k = 1; k <= 27 && n < 5; ++k) {
    const uint16_t v = h.Status[k];
    if (v == 0) continue;
    const int32_t ly = y - d + 17 * n;
    if (k == 13) {
      DrawFightText(x - 40, ly, "中物品毒" + std::to_string(roleWord(14)) + "等", 0x07E0, 1, screen);
    } else if (k == 14) {
      DrawFightText(x - 40, ly, "中毒程度" + std::to_string(roleWord(13)), 0x07E0, 1, screen);
    } else if (k == 23) {
      // Values 1..50, 51..150 and 151..250 pick names 0, 1 and 2. A higher value draws no text but
      // still takes up a row.
      const int grade = v <= 50 ? 0 : v <= 150 ? 1 : v <= 250 ? 2 : -1;
      if (grade >= 0) {
        const std::string text(gamedata::WoundGradeNames[static_cast<size_t>(grade)]);
        DrawFightText(CentredX(x, text), ly, text, 0x07E0, 1, screen);
      }
    } else {
      const std::string text(gamedata::StatusNames[k]);
      DrawFightText(CentredX(x, text), ly, text, 0x07E0, 1, screen);
    }
    ++n;
  }
}

void TQo::DrawEffectLines(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen) {
  const TQo_Fight& f = *QoFight;
  if (!ValidIndex(f, i)) return;
  const Human& h = f.AllFighters[i];
  // Hidden and Stealth are tested directly here instead of through Concealed, and for players as
  // well as NPCs.
  if (h.Hidden != 0) return;
  if (h.Stealth != 0 && f.Players[0].SeesStealth != 1) return;
  int32_t n = 0;
  for (size_t k = 1; k <= 74 && n < 9; ++k) {
    // Only these nine kinds have a line, so the limit of nine rows never cuts one off.
    if (h.Effects[k] == 0 || !In(static_cast<int32_t>(k), {7, 8, 12, 15, 16, 35, 36, 37, 47})) continue;
    // Effects count from 1 but the names from 0: effect 7 takes name 6.
    const std::string text(gamedata::EffectKindNames[k - 1]);
    DrawFightText(CentredX(x, text), y - 38 + 17 * n, text, 0x07E0, 1, screen);
    ++n;
  }
}

void TQo::DrawLifeText(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen) {
  const TQo_Fight& f = *QoFight;
  if (!ValidIndex(f, i)) return;
  const Human& h = f.AllFighters[i];
  const int32_t k = h.KindId;
  if (Between(k, 38699, 38701) || Concealed(f, h)) return;
  // For camp 1 the texts move 10 pixels down in the zone modes, except in mode 15.
  const bool lower = h.Camp == 1 && IsZoneLineMode(f) && f.BattleMode != 15;
  const int32_t y2 = lower ? y + 10 : y;
  std::string text = std::to_string(h.Life) + "/" + std::to_string(h.MaxLife);
  // An owned fighter of these kinds counts upwards, showing the life lost: Life 30 of 100 reads
  // 70/100. The subtraction is done in 64 bits.
  if ((k == 60236 || k == 60237) && h.OwnerId > 0)
    text = std::to_string(static_cast<int64_t>(h.MaxLife) - h.Life) + "/" + std::to_string(h.MaxLife);
  // For these kinds a fixed caption replaces the numbers, so it must be set before the length is
  // taken for centring.
  if (Between(k, 44009, 44013) || Between(k, 44019, 44021)) text = "生命值/最大生命值";
  const int32_t len = static_cast<int32_t>(text.size());
  const bool stealthed = IsNpc(h) && h.Stealth == 1 && f.Players[0].SeesStealth == 0;
  // Kinds 60328..60332 have their text 48 pixels left and 20 up, the same shift
  // DrawFighterOverlays gives their gauges.
  if (IsNpc(h) && Between(k, 60328, 60332)) DrawFightText(x - 4 * len - 48, y2 - 75, text, 0xF800, 1, screen);
  else if (!stealthed && !HiddenWarFighter(f, i)) DrawFightText(x - 4 * len, y2 - 55, text, 0xF800, 1, screen);
  // The companion's life depends only on its own fields, so it can appear even when the fighter's
  // numbers are held back. The shift of 10 pixels right matches the companion's name in
  // DrawFighterLabels.
  if (h.ChargeKind != 0 && h.ChargeAmount > 0) {
    const std::string companion = "Life:" + std::to_string(h.ChargeAmount);
    DrawFightText(x - 4 * static_cast<int32_t>(companion.size()) + 10, y2 - 20, companion, 0xFFE0, 1, screen);
  }
}

// Fighter i is the summon and j the one it is linked to: the summon's Life 40 with a linked
// MaxLife of 200 reads 40/200, the same pair its life gauge uses.
void TQo::DrawSummonLifeText(int32_t i, int32_t j, int32_t x, int32_t y, Tqm_MemSur& screen) {
  const TQo_Fight& f = *QoFight;
  if (!ValidIndex(f, i) || !ValidIndex(f, j)) return;
  const std::string text = std::to_string(f.AllFighters[i].Life) + "/" + std::to_string(f.AllFighters[j].MaxLife);
  DrawFightText(CentredX(x, text), y - 55, text, 0xF800, 1, screen);
}
