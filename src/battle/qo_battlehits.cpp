// The hit lists of an action (0xD8 when it lands, 0xDF on a further beat):
// the client decides which fighters its own action, or that of a side-2
// fighter it drives, hits, and reports them with keyed ids.
#include <algorithm>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_fight.h"
#include "battle/qo_rangeunit.h"
#include "battle/qo_zoneunit.h"
#include "protocol/battle_keys.h"
#include "protocol/requests/battle.h"

namespace {

constexpr int32_t kHitSubstituteKind = 38179;
constexpr uint16_t kSingleTargetItem = 28055;

bool OwnEnemyKind(uint8_t k) { return (k >= 2 && k <= 5) || k == 19 || k == 20 || k == 27 || (k >= 174 && k <= 176); }
bool OwnAllyKind(uint8_t k) { return k == 6 || (k >= 171 && k <= 173); }

// Side-2 kinds an action never hits (side-2 fighters only).
bool NeverHitKind(const Human& t, bool ally, bool bySide2, uint8_t actionKind) {
  if (t.CharId <= 100000000) return false;
  const int32_t k = t.KindId;
  if (k >= 41391 && k <= 41399) return true;
  if (ally) return k >= 44001 && k <= 44999;
  if (k >= 44003 && k <= 44007) return true;
  // Kind 44010 shows the difference: an own attack may hit it, since that range starts at 44014,
  // while an attack by a side-2 fighter may not, since its range starts at 44009.
  if (bySide2 ? (k >= 44009 && k <= 44999) : (k >= 44014 && k <= 44999)) return true;
  return (k == 44001 || k == 44002) && actionKind == 5;
}

uint8_t FirearmReach(uint16_t weapon) {
  static constexpr uint8_t kReach[] = {2, 5, 8, 11, 5, 12, 2, 12, 11, 11, 11};
  return weapon >= 14901 && weapon <= 14911 ? kReach[weapon - 14901] : 0;
}

bool OwnFirearm(const TQo_Fight& f) {
  const uint16_t w = f.Players[0].WeaponId;
  return OwnHasShotTimer(f) && w >= 14901 && w <= 14911;
}

bool ZoneSafeMode(uint8_t mode) { return mode == 5 || mode == 11 || mode == 13 || mode == 15; }

// What a scan found: the listed ids (plain) and the count.
struct HitScan {
  std::vector<int32_t> Listed;
  // Kept apart from the list because the two can differ: a hit may be counted without being
  // listed, or listed without being counted.
  int32_t Count = 0;
};

// The listed id of a hit fighter: a side-2 substitute by its owner.
int32_t ListedId(const Human& t) { return t.Side == 2 && t.KindId == kHitSubstituteKind ? t.OwnerId : t.CharId; }

void ScanOwnAction(TQo_Fight& f, HitScan& out) {
  Human& own = f.Players[0];
  const uint8_t mode = f.BattleMode;
  const bool enemy = OwnEnemyKind(own.ActionKind);
  const bool ally = OwnAllyKind(own.ActionKind);
  if (!own.Present || own.Fallen || !(enemy || ally)) return;
  const int32_t entries = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
  for (int32_t i = 0; i < entries; ++i) {
    const Human& t = f.AllFighters[i];
    if (OwnFirearm(f)) own.EffectSizeA = FirearmReach(own.WeaponId);
    if (!t.Present || t.Fallen || t.Hidden) continue;
    if (enemy) {
      if (i == 0) continue;
      if (mode != 26) {
        if (t.KindId == own.CharId) continue;
        // In mode 5 a group mark on either fighter makes the group decide instead of the camp: two
        // fighters of one camp but of groups 1 and 2 are then enemies.
        const bool byGroup = mode == 5 && (own.GroupMarked || t.GroupMarked);
        if (byGroup ? t.GroupId == own.GroupId : t.Camp == own.Camp) continue;
      }
    } else if (t.Camp != own.Camp) {
      continue;
    }
    // A fighter with BodyKind 0 must stand on a marked cell inside the attack's area; one with
    // another BodyKind goes by its Targetable flag alone.
    bool hit = t.BodyKind == 0 && f.CellAt(t.Row, t.Col).AttackMark &&
               Qo_RangeUnit::AreaTest(f, t.Row, t.Col, own.TargetRow, own.TargetCol, own.AreaRow2, own.AreaCol2,
                                      own.ActionKind, 1, 0);
    if (!hit) hit = t.BodyKind != 0 && t.Targetable;
    if (!hit || NeverHitKind(t, ally, false, own.ActionKind)) continue;
    if (enemy) {
      if (ZoneSafeMode(mode) && (Qo_ZoneUnit::InSafeArea(f, t.Row) || Qo_ZoneUnit::InSafeArea(f, own.Row))) continue;
      const bool substitute = t.Side == 2 && t.KindId == kHitSubstituteKind;
      // In mode 26 a substitute of the own camp raises the count, but its owner's id stays out of
      // the list.
      if (!(mode == 26 && substitute && t.Camp == own.Camp)) out.Listed.push_back(ListedId(t));
      ++out.Count;
      continue;
    }
    if (t.Side == 2 && t.KindId == kHitSubstituteKind) {
      out.Listed.push_back(t.OwnerId);
    } else if (own.SingleTargetItem == kSingleTargetItem) {
      // Each such hit replaces the whole list: with plain allies hit at entries 2 and 4, only the
      // id from entry 4 is left.
      out.Listed.assign(1, t.CharId);
      if (i == 0) return;  // the own fighter: the scan ends, uncounted
    } else {
      out.Listed.push_back(t.CharId);
    }
    ++out.Count;
  }
}

void ScanNpcAction(TQo_Fight& f, int32_t slot, HitScan& out) {
  const Human& n = f.Npcs[slot];
  if (!n.Present || n.Fallen || n.ActionKind < 2 || n.ActionKind > 6) return;
  const bool ally = n.ActionKind == 6;
  const uint8_t mode = f.BattleMode;
  const int32_t entries = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
  auto inArea = [&](const Human& t) {
    return Qo_RangeUnit::AreaTest(f, t.Row, t.Col, n.TargetRow, n.TargetCol, n.AreaRow2, n.AreaCol2, n.ActionKind, 2,
                                  slot);
  };
  for (int32_t i = 0; i < entries; ++i) {
    const Human& t = f.AllFighters[i];
    if (!t.Present || t.Fallen || t.Hidden) continue;
    if (ally) {
      if (t.Camp != n.Camp || !inArea(t) || NeverHitKind(t, true, true, n.ActionKind)) continue;
    } else {
      if (t.CharId == n.CharId || t.Camp == n.Camp) continue;
      const uint8_t reach = n.Behaviour.Reach;
      // A Reach above 2 replaces the area test by distance: with Reach 3 a fighter at distance 3
      // is hit, with Reach 2 the area decides.
      const bool hit = reach > 2 ? TQo_Fight::CellDistance(n.Row, n.Col, t.Row, t.Col) <= reach : inArea(t);
      if (!hit || NeverHitKind(t, false, true, n.ActionKind)) continue;
      if (ZoneSafeMode(mode) && (Qo_ZoneUnit::InSafeArea(f, t.Row) || Qo_ZoneUnit::InSafeArea(f, n.Row))) continue;
    }
    out.Listed.push_back(ListedId(t));
    ++out.Count;
  }
}

// Every third firearm report after a reload clears the grid's attack and
// area marks.
void CountFirearmReport(TQo_Fight& f) {
  TBattleAttackPace& pace = BattleAttackPace;
  // A counter of 0 is not advanced. From 1, one report raises it to 2, and the next reaches 3,
  // wipes the marks and puts it back to 0.
  if (!OwnFirearm(f) || pace.ShotCounter == 0) return;
  if (++pace.ShotCounter < 3) return;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      CellRecord& cell = f.CellAt(r, c);
      cell.AttackMark = 0;
      cell.AreaMark = 0;
    }
  pace.ShotCounter = 0;
}

}  // namespace

void SendBattleHitReport(TQo_Fight& f, Tqm_MsgSender& sender, uint8_t kind, uint8_t sub, int32_t arg) {
  if (f.BattleMode == 15 || f.BattleMode == 19) return;
  if (sub > 1 || (sub == 1 && (arg < 0 || arg >= TQo_Fight::kSideSlots))) return;
  HitScan scan;
  int32_t actorId = 0;
  if (sub == 0) {
    const TBattleAttackPace& pace = BattleAttackPace;
    if (pace.AttackThrottled) return;
    if (kind == 0xD8) {
      const double seconds = MsSince(pace.AttackCheckTime) / 1000.0;
      // With an interval of 1500 ms the bound is 0.75 * (1.5 - 0.3) = 0.9 s, and a 0xD8 sooner
      // than that after the last action request is dropped. An interval of 300 ms or less gives no
      // wait.
      if (0.75 * (pace.CurrentArtInterval / 1000.0 - 0.3) > seconds) return;
    }
    Human& own = f.Players[0];
    // Action kind 6 is in the ally set, so this switch has to come before the scan for weapon
    // 14907 to pick fighters of the own camp.
    if (OwnHasShotTimer(f) && own.WeaponId == 14907) {
      own.EffectSizeA = 2;
      own.ActionKind = 6;
    }
    actorId = own.CharId;
    ScanOwnAction(f, scan);
    // Puts the saved effect back once the action has landed. Zeroing PuppetItemId makes this
    // happen once, and a 0xDF beat leaves the effect in place.
    if (kind == 0xD8 && f.PuppetItemId != 0 && own.EffectId >= 550001 && own.EffectId <= 552210) {
      f.PuppetItemId = 0;
      own.EffectId = f.SavedEffectId;
      own.EffectLevel = static_cast<uint16_t>(f.SavedEffectLevel & 0xFFFF);
      own.EffectKind = f.SavedEffectKind;
    }
  } else {
    const Human& n = f.Npcs[arg];
    actorId = n.CharId;
    if (n.KindId == kHitSubstituteKind) {
      // A substitute's action is reported under the id of the player that ObjectIndex points to;
      // an index outside the player slots drops the report.
      if (n.ObjectIndex < 0 || n.ObjectIndex >= TQo_Fight::kSideSlots) return;
      actorId = f.Players[n.ObjectIndex].CharId;
    }
    ScanNpcAction(f, arg, scan);
  }
  // Has to follow the scan, which still needs the attack marks that this call may clear.
  CountFirearmReport(f);
  // An own action that hits nobody is still reported, with an empty list.
  if (sub == 1 && scan.Listed.empty()) return;
  Human& own = f.Players[0];
  if (sub == 0 && own.ActionKind == 6 && own.SingleTargetItem == kSingleTargetItem) {
    // The scan leaves the count at 0 when it stops at the own fighter, and above 1 when several
    // allies replaced each other in the list.
    scan.Count = 1;
    own.SingleTargetItem = 0;
  }
  const int32_t keyId = BattleKeyOwnId(f);
  // The actor and the listed ids share this key. XOR with the same key undoes itself: 5 ^ 3 is 6,
  // and 6 ^ 3 is 5 again.
  const uint32_t idKey = BattleKeys::IdKey(keyId, f.BattleKeyBase);
  std::vector<uint32_t> keyed;
  keyed.reserve(scan.Listed.size());
  for (const int32_t id : scan.Listed) keyed.push_back(static_cast<uint32_t>(id) ^ idKey);
  const uint8_t count = static_cast<uint8_t>(scan.Count ^ BattleKeys::CountKey(keyId, f.BattleKeyBase));
  SendBattleHitList(sender, kind, static_cast<uint32_t>(actorId) ^ idKey, count, keyed);
}
