// The action request 0xD7: a fighter begins an attack, a martial art, a
// firearm shot or the use of an item. The own request keeps the pace of
// attacks, starts the training pills, counts firearm shots and reloads;
// battle modes 15 and 19 send it as messages of other codes.
#include <string>

#include "base/qm_frameclock.h"
#include "battle/battle_feature_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "battle/skill_effect_time.h"
#include "gamedata/skill_motion.h"
#include "protocol/battle_keys.h"
#include "protocol/requests/battle.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Turns a fighter's chosen action into the message for the server. SendBattleActionRequest picks
// the path by battle mode and by whose action it is. For the own fighter OwnAction settles the
// effect, handles a firearm shot, holds back a request that comes too soon, sorts out the pending
// item and sends if the turn allows. NpcAction does the shorter work for the other side's list,
// including substitutes that act under a player's id. TurnGranted is the shared permit, used up by
// the own action, a substitute's action and the siege strike alike, while BattleAttackPace keeps
// the timing between requests.
constexpr int32_t kSubstituteKindOfAction = 38179;
constexpr int32_t kSiegeStrikeEffect = 800901;
constexpr int32_t kWarModeEffect = 801201;

// These are the nine array ids of kArrayRows in qo_batary.cpp. An array added there needs its id
// here too, or its effect goes out under the fighter's ordinary action kind.
bool SentWithActionKind16(int32_t effect) {
  switch (effect) {
    case 101901: case 111301: case 230601: case 261501: case 190701:
    case 121201: case 361101: case 212301: case 223301:
      return true;
    default:
      return false;
  }
}

// A training pill's timer on the own role, its duration and its notes.
struct PillRule {
  uint16_t Item;
  int TimerIndex;  // the role's timer
  int32_t Seconds;
  const char* Started;
  int AutoSwitch;  // 0 none, 1 or 2 the role's automatic pill switch
  const char* AutoNote;
};
constexpr PillRule kPillRules[] = {
    {28202, 3, 1200, "「煞气不减丹」药效开始", 0, nullptr},
    {28203, 0, 7200, "「练功丹」药效开始", 1, "开始,自动使用「练功丹」"},
    {28204, 1, 7200, "「内力练功丹」药效开始", 2, "开始,自动使用「内力练功丹」"},
};

void StartTrainingPill(uint16_t item) {
  if (!qm_Role1) return;
  for (const PillRule& r : kPillRules) {
    if (r.Item != item) continue;
    KTime& t = qm_Role1->FTimers[static_cast<size_t>(r.TimerIndex)];
    // A pill whose timer still runs changes nothing: the time is not extended and no note appears.
    if (t.EffectOn != 0) return;
    t.Start();
    t.StartEffect(r.Seconds);
    AddNote(r.Started, 0);
    // A pill chosen from the quick-use bar turns its automatic use on from
    // now; one from the bag leaves the automatic use as it was.
    Tqm_Role& role = *qm_Role1;
    // Item 28202 has AutoSwitch 0 and so gives false, which also keeps its null AutoNote away from
    // AddNote below.
    const bool fromBar = r.AutoSwitch == 1 ? role.TrainingPillBattleUse != 0
                         : r.AutoSwitch == 2 ? role.PowerPillBattleUse != 0
                                             : false;
    if (!fromBar) return;
    (r.AutoSwitch == 1 ? role.FAutoPill1 : role.FAutoPill2) = 1;
    AddNote(r.AutoNote, 0);
    return;
  }
}

void ClearPendingItem(TQo_Fight& f, Human& own) {
  own.PendingItemId = 0;
  own.PendingItemWord = 0;
  own.PendingItemState = 0;
  own.PendingItemKind = 0;
  own.PendingItemCount = 0;
  // This mark belongs to the fight, not to the fighter, and has to fall together with the item
  // fields.
  f.PendingItemUse = 0;
}

// The shot of the own firearm: ends the turn, notes an empty weapon, stops
// the shot timer and reloads when the weapon's load runs low; false for a
// weapon that is none of the firearms (nothing is done).
bool OwnFirearmShot(TQo_Fight& f, Human& own) {
  // Weapons 14901..14908 can reload; 14909..14911 end the turn and reset the shot timer but never
  // reach the empty note or the reload.
  const bool reloading = own.WeaponId >= 14901 && own.WeaponId <= 14908;
  if (!reloading && !(own.WeaponId >= 14909 && own.WeaponId <= 14911)) return false;
  f.FinishOwnCommand(true);
  const RoleEquipRec weapon = qm_Role1 ? qm_Role1->Equip[5] : RoleEquipRec{};
  // The load is the low byte of the word in steps of four: 11 gives 2, and 3 gives 0, which counts
  // as empty. Without a role both values are 0.
  const int32_t a = (weapon.Word & 0xFF) / 4;
  const int32_t b = weapon.ItemByte;
  if (reloading && a == 0) AddNote("已无弹药,请装填..", 0);
  own.ShotTimer->EffectOn = 0;
  own.ShotTimer->EffectStart = qm_NowTime;
  BattleAttackPace.ShotCounter = 0;
  // Weapon 14905 reloads already at b = 2 if a is at least 2; the others wait until b is 1 or
  // less. The leading test covers both halves of the condition.
  if (reloading && ((own.WeaponId == 14905 && a >= 2 && b <= 2) || b <= 1)) {
    f.CurCommand.Kind = 0;
    f.RebuildCommandTable();
    Qo_DiffUnit::MarkReach(f, 3, 0);
    // The counter was set to 0 just above, so it is 1 after a shot that led to a reload and 0
    // after any other.
    ++BattleAttackPace.ShotCounter;
  }
  return true;
}

// The pace of the own attacks: a request sooner than the action time after
// the last one that passed is held back.
bool OwnAttackPaceAllows(TQo_Fight& f) {
  TBattleAttackPace& pace = BattleAttackPace;
  // The limit is 0 when the effect differs from the last action's, so a change of skill is not
  // held back.
  const int32_t limit = f.CommandActionTime();
  pace.AttackCheckTime = qm_NowTime;
  if (!pace.Stamped) {
    pace.Stamped = true;
    pace.AttackStamp = qm_NowTime;
  } else if (static_cast<int64_t>(MsSince(pace.AttackStamp)) < limit) {
    // The stamp stays where it was, so the wait runs from the last request that passed. With a
    // limit of 800 ms, tries at 300 and 600 ms fail and do not postpone the one at 800, which
    // passes.
    pace.AttackThrottled = 1;
    return false;
  } else {
    pace.AttackStamp = qm_NowTime;
  }
  pace.AttackThrottled = 0;
  return true;
}

// The id and the aim are passed in because they can differ from the fighter's own: a substitute is
// sent under its owner's id, and some paths mask the aim cell with a key.
BattleActionFields ActionFields(const Human& h, int32_t id, uint8_t aimRow, uint8_t aimCol) {
  BattleActionFields a;
  a.FighterId = id;
  a.ActionKind = h.ActionKind;
  a.ActionLevel = h.ActionLevel;
  a.EffectId = h.EffectId;
  a.EffectKind = static_cast<uint8_t>(h.EffectKind & 0xFF);
  a.TargetRow = h.TargetRow;
  a.TargetCol = h.TargetCol;
  a.AimRow = aimRow;
  a.AimCol = aimCol;
  a.Direction = h.Direction;
  a.ItemId = h.PendingItemId;
  a.ItemWord = h.PendingItemWord;
  a.ItemState = h.PendingItemState;
  a.EffectLevel = h.EffectLevel;
  return a;
}

void OwnWarModeAction(TQo_Fight& f, Tqm_MsgSender& s) {
  Human& own = f.Players[0];
  const auto panelState = [](uint8_t state) {
    if (BattleFeatureHooks.SetWarPanelCommandState) BattleFeatureHooks.SetWarPanelCommandState(state);
  };
  // No art chosen means the plain war action. Unless actions are set to continue, the request ends
  // as a cancel and nothing is sent.
  if (own.EffectId == 0) {
    own.EffectId = kWarModeEffect;
    own.EffectKind = 8;
    if (f.ContinuousAction == 0) {
      f.CancelOwnCommand();
      f.CommandAtCell(0, 0, 1);  // as the right button cancels
      panelState(0);
      return;
    }
    panelState(1);
  }
  if (own.ActionKind == 3 && own.EffectId == kWarModeEffect) {
    if (IsFlaggedSceneBattle() && own.TurnGranted == 1)
      SendWorldBattleWarAction(s, own.CharId, own.AreaRow, own.AreaCol, own.Direction);
    return;
  }
  // The plain war action with an action kind other than 3 is cancelled; only a real art reaches
  // the send below.
  if (own.EffectId == kWarModeEffect) {
    f.CancelOwnCommand();
    f.CommandAtCell(0, 0, 1);
    panelState(0);
    return;
  }
  // The message carries the skill number without its last two digits, so effect 101901 goes out as
  // 1019.
  SendWorldBattleArt(s, own.CharId, static_cast<uint16_t>(own.EffectId / 100), own.TargetRow, own.TargetCol,
                     own.AreaRow, own.AreaCol);
}

void OwnAction(TQo_Fight& f, Tqm_MsgSender& s) {
  Human& own = f.Players[0];
  const uint8_t keptKind = own.ActionKind;
  if (SentWithActionKind16(own.EffectId)) own.ActionKind = 16;
  // This test comes second, so kind 27 is sent as 3 even when the effect is one of the arrays.
  if (keptKind == 27) own.ActionKind = 3;
  // An effect ending in 00 names no usable art and is replaced by the plain attack of the weapon
  // in hand.
  if (own.EffectId % 100 == 0) {
    const uint16_t weapon = qm_Role1 ? qm_Role1->Equip[5].ItemId : 0;
    own.EffectId = TQo_Fight::PlainAttackEffect(0, weapon);
  }
  if (own.EffectId == 1) {
    own.EffectId = 390201;
    return;
  }
  // A shot of one of the firearms 14901..14911 sends effect 398001 as kind 4, level 1.
  if (OwnFirearmRunning(f) && OwnFirearmShot(f, own) && own.EffectId == 398001) {
    // The shot stands before the effect test in the condition, so its turn end, timer reset and
    // reload happen for every effect, not just 398001.
    own.EffectKind = 4;
    own.EffectLevel = 1;
  }
  // A request held back here starts no pill, drops no pending item and counts no map hit.
  if (!OwnAttackPaceAllows(f)) return;
  RestoreOwnWait(f);
  // Items 58179 and 58031 go only with the siege strike, and 16020 only with skills 3607, 3613 and
  // 3616, for example effect 361301. With any other effect the item is dropped here, before the
  // pill check and the message read it.
  const uint16_t item = own.PendingItemId;
  if (((item == 58179 || item == 58031) && own.EffectId != kSiegeStrikeEffect) ||
      (item == 16020 && own.EffectId / 100 != 3607 && own.EffectId / 100 != 3613 && own.EffectId / 100 != 3616))
    ClearPendingItem(f, own);
  StartTrainingPill(own.PendingItemId);
  if (f.BattleMode == 14) {
    const int32_t group = f.BattleMap / 100;
    // The group covers a hundred map numbers, so 380200 to 380299 all give 3802. The count rises
    // before the turn test and so includes requests that send nothing.
    if (group == 3802 || group == 3803 || group == 3809) ++own.MapHitCount;
  }
  if (OwnTurnAllows(f)) {
    // Item 28172 used on the fighter's own cell clears the role's states except number 17.
    if (own.PendingItemId == 28172 && own.TargetRow == own.Row && own.TargetCol == own.Col && qm_Role1)
      for (size_t i = 0; i < qm_Role1->FStatus.size(); ++i)
        if (i != 17) qm_Role1->FStatus[i] = 0;
    if (f.BattleMode == 5 && (own.SideRole == 1 || own.SideRole == 2) && own.ActionKind == 3) {
      own.ActionKind = 2;
      own.EffectId = kWarModeEffect;
      own.EffectKind = 0;
      own.EffectLevel = 0;
    }
    // These items override whatever effect was chosen, including the one set for mode 5 just
    // above, so this has to stay after it.
    switch (own.PendingItemId) {
      case 28267: case 28268: case 28271: case 28272: case 28331: case 30004:
        own.EffectId = 801001;
        own.ActionKind = 6;
        f.CurCommand.Kind = 12;
        break;
      default:
        break;
    }
    if (BattleHooks.DebugInfoOn && BattleHooks.DebugInfoOn())
      AddNote(" ID: " + std::to_string(own.EffectId) + " Style: " + std::to_string(own.EffectKind), 0);
    const int32_t keyId = BattleKeyOwnId(f);
    // XOR with the same key gives the cell back: row 12 under a key of 5 becomes 9, and 9 under 5
    // is 12 again. The id and the key base therefore have to match those used for reading.
    const uint8_t aimRow = static_cast<uint8_t>(f.ClickRow ^ BattleKeys::RowKey(keyId, f.BattleKeyBase));
    const uint8_t aimCol = static_cast<uint8_t>(f.ClickCol ^ BattleKeys::ColKey(keyId, f.BattleKeyBase));
    SendBattleAction(s, ActionFields(own, own.CharId, aimRow, aimCol));
  }
  own.TurnGranted = 0;
  // The fighter gets back the kind it came with, since 16, 3, 2 or 6 may have been put in for the
  // message.
  own.ActionKind = keptKind;
}

void NpcAction(TQo_Fight& f, Tqm_MsgSender& s, int32_t slot) {
  if (slot < 0 || slot >= TQo_Fight::kSideSlots) return;
  Human& n = f.Npcs[slot];
  const Human* owner = nullptr;
  // A substitute's ObjectIndex points to its owner among the players; an index out of range ends
  // the request.
  if (n.KindId == kSubstituteKindOfAction) {
    if (n.ObjectIndex < 0 || n.ObjectIndex >= TQo_Fight::kSideSlots) return;
    owner = &f.Players[n.ObjectIndex];
  }
  // The order of these two lines matters: effect 0 first becomes 1 and then 390201, while 230600
  // becomes 230601 and stays so.
  if (n.EffectId % 100 == 0) ++n.EffectId;
  if (n.EffectId == 1) n.EffectId = 390201;
  if (n.KindId == 10014408) n.ActionKind = 3;
  const int32_t k = n.KindId;
  if ((k >= 44003 && k <= 44007) || (k >= 44016 && k <= 44018) || (k >= 41391 && k <= 41399)) return;
  // This stands before the owner check, so in mode 19 a substitute is sent under its own id and
  // needs no granted turn.
  if (f.BattleMode == 19) {
    SendWorldBattleWarAction(s, n.CharId, n.AreaRow, n.AreaCol, n.Direction);
    return;
  }
  if (!owner) {
    SendBattleAction(s, ActionFields(n, n.CharId, n.AreaRow, n.AreaCol));
    return;
  }
  Human& own = f.Players[0];
  // A substitute acts only if its owner's CharId equals the own fighter's KindId and a turn is
  // granted. It then spends that turn, so the own fighter cannot use it as well.
  if (!(IsFlaggedSceneBattle() && own.TurnGranted != 0 && owner->CharId == own.KindId)) return;
  const int32_t keyId = BattleKeyOwnId(f);
  const uint8_t aimRow = static_cast<uint8_t>(n.AreaRow ^ BattleKeys::RowKey(keyId, f.BattleKeyBase));
  const uint8_t aimCol = static_cast<uint8_t>(n.AreaCol ^ BattleKeys::ColKey(keyId, f.BattleKeyBase));
  SendBattleAction(s, ActionFields(n, owner->CharId, aimRow, aimCol));
  own.TurnGranted = 0;
}

}  // namespace

void SendBattleActionRequest(TQo_Fight& f, Tqm_MsgSender& s, uint8_t sub, int32_t arg) {
  Human& own = f.Players[0];
  // Mode 15 ends here for every sub value: only the siege strike is sent, from outside the safe
  // area and with a granted turn.
  if (f.BattleMode == 15) {
    if (Qo_ZoneUnit::InSafeArea(f, own.Row)) {
      AddNote("安全区域范围攻击无效", 0);
    } else if (own.EffectId == kSiegeStrikeEffect && own.TurnGranted == 1) {
      SendSiegeStrike(s, own.TargetRow, own.TargetCol);
      own.TurnGranted = 0;
    }
    return;
  }
  if (sub == 0) {
    if (f.BattleMode == 19) OwnWarModeAction(f, s);
    else OwnAction(f, s);
  } else if (sub == 1) {
    NpcAction(f, s, arg);
  }
}

int32_t TQo_Fight::CommandActionTime() {
  const Human& own = Players[0];
  const int32_t a = own.EffectId;
  // With no earlier use of this effect there is nothing to wait for, and CurrentArtInterval keeps
  // its old value.
  if (LastActionSkill != a) return 0;
  // The pace level: the skill's level sets it for a role that knows skill
  // 3004, else the slowest; a full-pace skill always acts at 0.
  const bool knows3004 = qm_Role1 && ZOR_RcvUnit::HasSkill3004(*qm_Role1);
  int32_t p = knows3004 ? ZOR_RcvUnit::SlowFactor(own.EffectLevel) : 10;
  if (ZOR_RcvUnit::IsFullSpeedSkill(a)) p = 0;
  ZOR_RcvUnit::EffectNumbers n;
  SkillMotionParams(a, n.P, n.Q, n.R);
  const int32_t rate = BattleRuleHooks.FrameRate ? BattleRuleHooks.FrameRate() : 0;
  // Only effects whose skill number is above 10000 ask for the weight, so 1000100 is the first
  // that does.
  const int32_t made = a / 100 > 10000 && BattleRuleHooks.OwnMadeSkillWeight ? BattleRuleHooks.OwnMadeSkillWeight(a / 100) : 0;
  const int32_t t = ZOR_RcvUnit::SkillEffectTime(a, p, rate, n, made);
  BattleAttackPace.CurrentArtInterval = t;
  // The pause added to the effect time shrinks with the pace level: p = 10 adds 500, p = 6 adds
  // 100 and p = 0 adds 45. The division needs p below 11. Without skill 3004 the full 500 is added
  // unless the skill is a full-pace one.
  return !knows3004 && p != 0 ? t + 500 : t + 500 / (11 - p);
}

// Only the command's kind and stage are reset; the turn, the effect and the command table stay, so
// callers do any further cleanup themselves.
void TQo_Fight::CancelOwnCommand() {
  CurCommand.Kind = 0;
  CurCommand.Stage = 1;
}
