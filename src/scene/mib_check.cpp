// The map events' conditions: the copy of an event's conditions into the
// work condition and the test of each kind. The kinds the server judges
// (7-10, 15-19, 27, 28 and the unlisted sub-kinds) hold on the client; every
// event with a condition is confirmed by the server before it runs.
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_feature_hooks.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Comparison 1 at least, 2 less than, 3 equal, 4 not equal; else nothing.
bool Compare4(int32_t mode, int64_t a, int64_t b, bool otherwise) {
  // An unlisted comparison gives what the caller chose: the school test of Kind32 passes true and
  // so skips the comparison, while the pet count and skill point tests pass false and fail.
  switch (mode) {
    case 1: return a >= b;
    case 2: return a < b;
    case 3: return a == b;
    case 4: return a != b;
    default: return otherwise;
  }
}

// Equipment entries 0..8 and their slots (1-based).
constexpr int kEquipSlot[9] = {1, 6, 5, 3, 4, 9, 2, 8, 7};

// One failing test of the three lists settles it as false; with all three empty the condition
// holds. The mode here is 0..3, as Check subtracts 1 from kinds 1..4.
bool AllOf(const TMib_Condition& c, const Tqm_Role& role, int mode) {
  for (const auto& t : c.AttrTests)
    if (!role.CompareAttribute(t.Code, mode, static_cast<int32_t>(t.Value))) return false;
  for (const auto& t : c.SkillTests)
    if (!role.CompareMartialLevel(t.Id, mode, t.Level)) return false;
  for (const auto& t : c.ItemTests)
    if (!role.CompareItemCount(t.Id, mode, t.Count)) return false;
  return true;
}

// Looks at the first entry of each list and needs just one of them to hold. With all three lists
// empty it fails, the opposite of AllOf.
bool FirstOf(const TMib_Condition& c, const Tqm_Role& role, int mode) {
  if (!c.AttrTests.empty() && role.CompareAttribute(c.AttrTests[0].Code, mode, static_cast<int32_t>(c.AttrTests[0].Value)))
    return true;
  if (!c.SkillTests.empty() && role.CompareMartialLevel(c.SkillTests[0].Id, mode, c.SkillTests[0].Level)) return true;
  return !c.ItemTests.empty() && role.CompareItemCount(c.ItemTests[0].Id, mode, c.ItemTests[0].Count);
}

// Each of the five parts is tested on its own, not as one joined date, and a bound of 255 leaves
// its side open. Month bounds of 4 and 6 admit calendar months 3 to 5 because of the shift; period
// and quarter bounds are compared as they stand.
bool DateHolds(const TMib_Condition& c) {
  const Tqm_SceneCtrl* s = qm_SceneCtrl;
  if (!s) return false;
  const int32_t now[5] = {s->Year, s->Month, s->Day, s->Period, s->Quarter};
  for (int i = 0; i < 5; ++i) {
    const int32_t shift = i < 3 ? 1 : 0;  // year, month and day bounds are one above the calendar
    if (c.DateFrom[i] != 255 && now[i] < c.DateFrom[i] - shift) return false;
    if (c.DateTo[i] != 255 && now[i] > c.DateTo[i] - shift) return false;
  }
  return true;
}

// Two runs of eight figures, the second 127 above the first (11 and 138, 18 and 145).
bool IsMerchantFigure(uint8_t f) { return (f >= 11 && f <= 18) || (f >= 138 && f <= 145); }

bool Kind31(const TMib_Condition& c, const Tqm_Role& role) {
  const Tqm_Man* own = OwnMan();
  switch (c.Arg1) {
    case 2:
      // Exactly 50 skills, not at least 50.
      return role.FSkillCount == 50;
    case 13:
      for (int i = 0; i < role.SkillsInUse(); ++i) {
        const RoleSkillRec& k = role.FSkills[static_cast<size_t>(i)];
        const uint16_t id = k.SkillId;
        // One skill of level 300 or more is enough. Ids 5506 and 5511 to 5520 lie between the
        // ranges and do not count.
        if (((id >= 5500 && id <= 5505) || (id >= 5507 && id <= 5510) || (id >= 5521 && id <= 5532)) && k.Level >= 300)
          return true;
      }
      return false;
    case 14:
      return FactionManager && own && FactionManager->IsLeader(role.GetOwnSchool(), own->Id);
    case 15:
      // The hook is tested before the call, since calling an empty std::function throws; while it
      // is unset the condition fails.
      return SceneFeatureHooks.AllMazeAreasOpen && SceneFeatureHooks.AllMazeAreasOpen();
    case 16:
      return own && IsMerchantFigure(own->GetFigure());
    default:
      // 1 and any other value.
      return true;
  }
}

// Arg1 picks the test: 1 for school and rank, 4 for advanced skill points; any other value holds.
bool Kind32(const TMib_Condition& c, const Tqm_Role& role) {
  if (c.Arg1 == 1) {
    const uint16_t s = role.GetOwnSchool();
    if (!Compare4(c.Arg2, s, c.Arg3, true)) return false;
    // A role with school 0 fails here even if the comparison above held, and a rank outside 1..7
    // fails whatever Arg4 says.
    if (s == 0 || c.Arg5 < 1 || c.Arg5 > 7) return false;
    const auto has = [&](int32_t rank) {
      return FactionManager && FactionManager->HasSchoolRecord(s, role.FCharacterId, rank);
    };
    switch (c.Arg4) {
      // Ranks from Arg5 upward: with Arg5 at 5, a record of rank 5, 6 or 7 will do.
      case 1:
        for (int32_t r = c.Arg5; r <= 7; ++r)
          if (has(r)) return true;
        return false;
      // Ranks up to and including Arg5, unlike mode 2 of Compare4, which leaves the bound out.
      case 2:
        for (int32_t r = 1; r <= c.Arg5; ++r)
          if (has(r)) return true;
        return false;
      case 3:
        return has(c.Arg5);
      case 4:
        return !has(c.Arg5);
      default:
        return true;
    }
  }
  if (c.Arg1 == 4) {
    if (c.Arg3 < 20000) return false;
    // Arg3 packs group and kind: 21003 gives 210, so group 1, and the remainder 3 gives kind 4.
    // Remainders above 10 are refused, which keeps the kind within 1..11.
    const int32_t hundreds = c.Arg3 / 100;
    const uint8_t group = hundreds == 210 ? 1 : hundreds == 220 ? 2 : hundreds == 230 ? 3 : 0;
    if (c.Arg3 % 100 > 10) return false;
    const auto kind = static_cast<uint8_t>(c.Arg3 % 100 + 1);
    return Compare4(c.Arg4, role.GetAdvancedSkillPoints(group, kind), c.Arg5, false);
  }
  return true;
}

}  // namespace

bool TMib_Check::Check(const TMib_Condition& c) {
  const Tqm_Role* role = qm_Role1;
  switch (c.Kind) {
    case 1: case 2: case 3: case 4:
      return role && AllOf(c, *role, c.Kind - 1);
    case 11: case 12: case 13: case 14:
      return role && FirstOf(c, *role, c.Kind - 11);
    case 5:
      if (!role) return false;
      for (int i = 0; i < 9; ++i) {
        const uint16_t want = c.Equip[static_cast<size_t>(i)];
        // A wanted id of 0 asks nothing of the slot, while 1 demands that it is empty. The slot
        // table is 1-based, so entry 1 reads slot 6, index 5 of the role's equipment.
        if (want == 0) continue;
        const uint16_t worn = role->Equip[static_cast<size_t>(kEquipSlot[i] - 1)].ItemId;
        if (worn != (want == 1 ? 0 : want)) return false;
      }
      return true;
    case 6:
      return DateHolds(c);
    case 20:
      if (!role) return false;
      // Arg1 of 1 accepts any pet kind but 0; other values have to match exactly.
      return c.Arg1 == 1 ? role->GetPetKindForCondition() != 0
                        : role->GetPetKindForCondition() == static_cast<uint32_t>(c.Arg1);
    case 21:
      // The lower bound is tested before the cast to size_t, and the size last, so the index below
      // stays inside the status list.
      if (!role || c.Arg3 < 1 || c.Arg3 > 20 || static_cast<size_t>(c.Arg3) >= role->FStatus.size()) return false;
      // Compares zero against zero: a non-zero Arg5 asks for any non-zero status, not for that
      // value.
      return (role->FStatus[static_cast<size_t>(c.Arg3)] == 0) == (c.Arg5 == 0);
    case 22: {
      if (!role) return false;
      const int64_t k = c.Arg1 == 1 ? role->CountPetsWithPlayer()
                                    : role->CountPetsOfKindWithPlayer(static_cast<uint32_t>(c.Arg1));
      return Compare4(c.Arg0, k, c.Arg3, false);
    }
    case 23: case 24: case 25: case 26:
      if (!role) return false;
      // The mode is 1..4 here (kind minus 22), while AllOf and FirstOf pass 0..3.
      for (const auto& t : c.AttrTests)
        if (!role->ComparePetAttribute(t.Code, c.Kind - 22, static_cast<int32_t>(t.Value))) return false;
      return true;
    case 29: case 30: {
      const Tqm_Man* own = OwnMan();
      const bool aboard = own && own->AboardShip != 0;
      // Without an own man kind 29 fails and kind 30 holds.
      return c.Kind == 29 ? aboard : !aboard;
    }
    case 31:
      return role && Kind31(c, *role);
    case 32:
      return role && Kind32(c, *role);
    default:
      // 0, 7-10, 15-19, 27, 28 and above 32.
      return true;
  }
}

// Tests the conditions in order and stops at the first that fails; an event without conditions
// holds. CondIds is filled and FAsk set before the tests, so both stay set when one fails. An
// event out of range leaves CondIds empty.
bool TMib_EventPack::CheckConditions(int32_t event) {
  CondIds.clear();
  if (event < 0 || event >= kEventCapacity) return false;
  const TMib_Event& e = EventTable.Items[static_cast<size_t>(event)];
  if (!e.Conditions.empty()) {
    WorkCondition.Reset();
    FAsk = 1;
  }
  CondIds = e.Conditions;
  for (uint32_t n : e.Conditions) {
    if (n >= static_cast<uint32_t>(kConditionCapacity)) return false;
    const TMib_Condition& c = ConditionTable.Items[n];
    TMib_Condition& w = WorkCondition;
    w.Kind = c.Kind;
    // The work condition is reset once per event, not per condition, so fields of an earlier kind
    // may remain in it. That does no harm as long as this switch copies every field Check reads
    // for the kind: a test that reads a new field needs its copy here too.
    switch (c.Kind) {
      case 1: case 2: case 3: case 4: case 11: case 12: case 13: case 14:
        w.ItemTests = c.ItemTests;
        w.SkillTests = c.SkillTests;
        w.AttrTests = c.AttrTests;
        break;
      case 5:
        w.Equip = c.Equip;
        break;
      case 6:
        w.DateFrom = c.DateFrom;
        w.DateTo = c.DateTo;
        break;
      case 7: case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 27: case 28: case 31: case 32:
        w.Arg0 = c.Arg0, w.Arg1 = c.Arg1, w.Arg2 = c.Arg2, w.Arg3 = c.Arg3, w.Arg4 = c.Arg4, w.Arg5 = c.Arg5;
        break;
      case 23: case 24: case 25: case 26:
        w.AttrTests = c.AttrTests;
        break;
      default:
        break;
    }
    if (!TMib_Check::Check(w)) return false;
  }
  return true;
}
