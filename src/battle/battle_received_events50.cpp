// Code 50's messages of the school-skill charge ("门技") during a battle:
// sub-codes 3..11 (the charge mode, the charge timers of fighters, the own
// automatic charge, the scene flag, the server kind) and the event
// sub-codes 79..91 (charge marks, amounts, links, fighter states, the
// display byte, the battle field's flag). A fighter is found among the present side-1 fighters; a
// record of a fighter that is not there is skipped.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/battle_received.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "platform/random.h"
#include "protocol/requests/notices.h"
#include "ui/qm_noteform.h"
#include "ui/stage_view.h"
#include "world/qm_role.h"

namespace {

// The first present side-1 fighter of the kind id.
Human* ChargeFighterOfKind(TQo_Fight& fight, int32_t kind) {
  for (int32_t slot = 0; slot < fight.PlayerCount && slot < TQo_Fight::kSideSlots; ++slot) {
    Human& h = fight.Players[slot];
    if (h.Present && h.KindId == kind) return &h;
  }
  return nullptr;
}

// The mark byte 1..4 of a record; another value is outside the protocol.
uint8_t ChargeMarkAt(FieldReader& r) {
  const size_t at = r.Position();
  const uint8_t mark = r.NextU8("mark");
  if (mark < 1 || mark > 4) r.BadValue(at, mark, "mark");
  return mark;
}

bool IsOwnFighter(const TQo_Fight& fight, const Human& h) { return &h == &fight.Players[0]; }

// The fighter's charge mark 1..4: it sees hidden fighters, it is hidden,
// its mirror image is drawn, its NPC companion is drawn.
uint8_t& ChargeMarkOf(Human& h, uint8_t mark) {
  switch (mark) {
    case 1: return h.SeesHidden;
    case 2: return h.Cloaked;
    case 3: return h.CloneShown;
    default: return h.CompanionShown;
  }
}

}  // namespace

// Sub-codes 3..11 (the sub-code stays with the caller; rest is what follows).
void OnBattleEventMessage(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "battle event (0x32)");
  TQo_Fight* fight = QoFight;
  switch (sub) {
    case 3: {
      const uint8_t mode = r.U8(0, "charge mode");
      if (fight) fight->ChargeMode = mode;
      break;
    }
    case 4: {
      const int32_t id = r.I32(0, "character id");
      const uint8_t interval = r.U8(5, "interval");
      Human* h = fight ? fight->FindPlayerById(id) : nullptr;
      if (h && h->KeepTimer) {
        h->KeepTimer->Idle = true;
        h->KeepTimer->Start();
        h->KeepTimer->StartEffect(interval);
      }
      break;
    }
    case 5: {
      const int32_t id = r.I32(0, "character id");
      Human* h = fight ? fight->FindPlayerById(id) : nullptr;
      if (!h) break;
      if (h->KeepTimer) h->KeepTimer->EffectOn = 0;
      AddNote(Tqm_NoticeTicker::CutToWidth(h->Name + "门派技能结束", 32), 2);
      break;
    }
    case 6:
      AddNote("门技自动集气(停止)", 2);
      if (qm_Role1) qm_Role1->AutoCharge = 0;  // the own gauge no longer fills at the quick pace
      break;
    case 7:
      if (!qm_Role1) break;
      qm_Role1->AutoChargeTimer().StartEffect(300);
      qm_Role1->AutoCharge = 1;
      if (fight) {
        qm_Role1->SavedChargePace = fight->ChargePace;
        qm_Role1->SavedChargePaceFactor = fight->ChargePaceFactor;
        fight->ChargePace = 1;
        fight->ChargePaceFactor = 1.0 + platform::Random(1000) / 10000.0;
      }
      break;
    case 8:
      if (!qm_Role1) break;
      qm_Role1->AutoChargeTimer().EffectOn = 0;
      qm_Role1->AutoCharge = 0;
      if (fight) {
        fight->ChargePace = qm_Role1->SavedChargePace;
        fight->ChargePaceFactor = qm_Role1->SavedChargePaceFactor;
      }
      qm_Role1->AutoChargeTimer().EffectStart = 0;
      qm_Role1->SavedChargePace = 1;
      break;
    case 10:
      if (!qm_Role1) break;
      qm_Role1->SceneBattleFlag = 1;
      qm_Role1->SceneFlagHold = 1;
      break;
    case 11:
      // The first server kind, as the login result sets it: with it the
      // alchemy stove refines low levels without the material check.
      if (StageViewHooks.MarkServerMode) StageViewHooks.MarkServerMode(1);
      break;
    default: break;  // 9: nothing
  }
}

// 79: charge marks set, records of 13 bytes to the end.
void OnFighterMark79(const std::string& rest) {
  FieldReader r(rest, "charge marks (0x32/79)");
  TQo_Fight* fight = QoFight;
  while (r.Remaining() > 0) {
    const int32_t id = r.NextI32("character id");
    const uint8_t mark = ChargeMarkAt(r);
    const uint16_t value = r.NextU16("charge value");
    const int32_t amount = r.NextI32("charge amount");
    const uint16_t third = r.NextU16("third value");
    Human* h = fight ? fight->FindPlayerById(id) : nullptr;
    if (!h) continue;
    ChargeMarkOf(*h, mark) = 1;
    if (IsOwnFighter(*fight, *h)) fight->OwnSchoolMarks[mark] = 1;
    if (mark >= 3) {
      h->ChargeKind = value;
      h->ChargeAmount = amount;
      h->MarkThirdValue = third;
    }
  }
}

// 81: a fighter's new charge amount; a lower one leaves the difference.
void OnFighterMark81(const std::string& rest) {
  const FieldReader r(rest, "charge amount (0x32/81)");
  const int32_t kind = r.I32(0, "kind id");
  const int32_t amount = r.I32(4, "charge amount");
  Human* h = QoFight ? ChargeFighterOfKind(*QoFight, kind) : nullptr;
  if (!h) return;
  if (h->ChargeAmount > amount) {
    h->ChargeCounter = 0;
    h->ChargeValue = static_cast<int32_t>(static_cast<int64_t>(h->ChargeAmount) - amount);
  }
  h->ChargeAmount = amount;
}

// 84: a link of two fighters; 85: charge marks cleared (kind 1 the mark,
// kind 2 also the charge value and amount).
void OnFighterMarks84(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "charge links (0x32/84)");
  TQo_Fight* fight = QoFight;
  if (sub == 84) {
    const int32_t a = r.I32(0, "kind id A");
    const int32_t b = r.I32(4, "kind id B");
    const int32_t value = r.I32(8, "link value");
    if (!fight) return;
    if (Human* first = ChargeFighterOfKind(*fight, a)) first->BurstCounter = 1;
    if (Human* second = ChargeFighterOfKind(*fight, b)) {
      second->BurstCounter = 1;
      second->BurstValue = value;
    }
    return;
  }
  while (r.Remaining() > 0) {
    const int32_t id = r.NextI32("character id");
    const uint8_t mark = ChargeMarkAt(r);
    const uint8_t kind = r.NextU8("kind");
    Human* h = fight ? fight->FindPlayerById(id) : nullptr;
    if (!h) continue;
    ChargeMarkOf(*h, mark) = 0;
    if (kind == 1 && IsOwnFighter(*fight, *h)) fight->OwnSchoolMarks[mark] = 0;
    if (kind == 2) {
      h->ChargeKind = 0;
      h->ChargeAmount = 0;
    }
  }
}

// 87: fighters' state bytes by kind id; 88: the battle's display byte.
void OnFighterMarks87(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "fighter states (0x32/87)");
  TQo_Fight* fight = QoFight;
  if (sub == 88) {
    const uint8_t display = r.U8(0, "display byte");
    if (fight) fight->ChargeDisplay = display;
    return;
  }
  while (r.Remaining() > 0) {
    const int32_t kind = r.NextI32("kind id");
    const uint8_t state = r.NextU8("state");
    if (!fight) continue;
    if (Human* h = ChargeFighterOfKind(*fight, kind)) h->SideRole = state;
  }
}

// 91: the battle field's flag (0 clear, 1 set), or 3: the report 0x31 0x09 0x05.
void OnBattleFieldFlag(HandlerContext& ctx, const std::string& rest) {
  const uint8_t command = FieldReader(rest, "battle field flag (0x32/91)").U8(0, "command");
  if (command == 3) {
    if (ctx.Sender()) SendBattleFieldReport(*ctx.Sender());
    return;
  }
  if (!qm_Qo) return;
  if (command == 0) qm_Qo->EventFieldFlag = 0;
  else if (command == 1) qm_Qo->EventFieldFlag = 1;
}
