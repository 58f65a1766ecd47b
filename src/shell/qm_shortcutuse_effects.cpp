// The shortcut items that start a timed effect (pills, buff items, food),
// change or store a value of the role (learning points, evil aura,
// attributes), or start a local effect state.
#include <array>
#include <initializer_list>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/items/items_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_texts.h"
#include "protocol/requests/home.h"
#include "protocol/requests/sea.h"
#include "shell/qm_shortcutuse.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// Applies the rules for shortcut items that start a timed effect or change the role's values.
// RunEffectItem returns true once a rule took the id, even if that rule refused the use, so true
// means handled and not used. The two ConsumableRules methods work the other way: false refuses
// the use, true lets it go on. Timed effects are kept by slot number in SkillsModule, and a slot
// is tested before it is filled so that a running effect is not started over.
bool EffectSlotRunning(int slot) {
  return SkillsModule::Get().IsTimedEffectRunning(slot);
}

std::string EffectText(int slot) { return std::string(gamedata::ItemEffectTexts[static_cast<size_t>(slot)]); }

// Both fields are set on each call, so a second use while the effect is active puts the step back
// to 70.
void StartMapEffect() {
  if (!qm_MapCtrl) return;
  qm_MapCtrl->FireStep = 70;
  qm_MapCtrl->FireActive = 1;
}

bool EffectIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

// The battle kinds of the pills that may not be eaten there.
bool PillRefusedByBattle(int kind) {
  // The comma shows the note and then yields true, so the caller gets the message and the answer
  // in one step. Kinds 6 and 18 share a text.
  if (kind == 6 || kind == 18) return Tqm_ShortcutUse::Note("武林大会,无法食用此丹药"), true;
  if (kind == 10) return Tqm_ShortcutUse::Note("门派比武,无法食用此丹药"), true;
  if (kind == 32) return Tqm_ShortcutUse::Note("模拟比武,无法食用此丹药"), true;
  return false;
}

using TimedPillRule = ItemUse::TimedPillRule;

const TimedPillRule* TimedPillOf(uint16_t id) { return ItemsModule::Get().TimedPillOf(id); }

}  // namespace

// Slots count from 0 here but from 1 in the message: slot 7 goes out as 8. The effect is noted in
// SkillsModule even when there is no sender.
void Tqm_ShortcutUse::RecordAndSend(int slot) {
  SkillsModule::Get().NoteTimedEffectItem(slot, Id, Word, Byte);
  if (qm_MsgSender) SendEffectItem(*qm_MsgSender, static_cast<uint8_t>(slot + 1), Id, Word, Byte);
  ReleaseFromBar();
}

bool Tqm_ShortcutUse::RunEffectItem() {
  const uint16_t id = Id;
  if (id >= 28249 && id <= 28251) {
    // Maps the three ids to slots 7 to 9; 28250 gives 28250 - 28242 = 8.
    const int slot = id - 28242;
    if (InBattle() && PillRefusedByBattle(BattleKind())) return true;
    // The item's own slot comes first so that its own text is shown. The next test makes the three
    // pills exclude each other: 28249 is refused while slot 9 runs.
    if (EffectSlotRunning(slot)) return Note(EffectText(slot)), true;
    if (EffectSlotRunning(7) || EffectSlotRunning(8) || EffectSlotRunning(9)) return Note("丹药药效中..."), true;
    return RecordAndSend(slot), true;
  }
  if (id == 28254 || id == 58524 || id == 58525) {
    const int slot = id == 28254 ? 5 : id == 58524 ? 6 : 10;
    // These items test only their own slot, so they do not block one another.
    if (EffectSlotRunning(slot)) return Note(EffectText(slot)), true;
    return RecordAndSend(slot), true;
  }
  if (id == 28256) {
    if (EffectSlotRunning(0)) return Note(EffectText(0)), true;
    // Item 28311 below is noted under slot 12 and tests slot 0. Testing both slots here keeps
    // either item from being used while the other's effect runs.
    if (EffectSlotRunning(12)) return Note(EffectText(12)), true;
    return RecordAndSend(0), true;
  }
  if (id >= 58514 && id <= 58517) {
    // Gives slots 1 to 4. Only 58515, slot 2, is barred in battle.
    const int slot = id - 58513;
    if (id == 58515 && InBattle()) return Note("战斗中不能使用此物品"), true;
    if (EffectSlotRunning(slot)) return Note(EffectText(slot)), true;
    return RecordAndSend(slot), true;
  }
  if (id == 28311) {
    if (EffectSlotRunning(0)) return Note(EffectText(0)), true;
    // Noted under slot 12 without SendEffectItem; the use itself goes on through UseByKind.
    SkillsModule::Get().NoteTimedEffectItem(12, Id, Word, Byte);
    return UseByKind(), true;
  }
  if ((id >= 28216 && id <= 28218) || id == 28282) {
    // Pills count from 1 and the text table from 0, hence pill - 1 below: 28218 is pill 3 and
    // reads text 2, 28282 is pill 4 and reads text 3.
    const int pill = id == 28282 ? 4 : id - 28215;
    if (SkillsModule::Get().IsGuardPillRunning(pill))
      return Note(std::string(gamedata::ElixirEffectTexts[static_cast<size_t>(pill - 1)])), true;
    if (qm_MsgSender) SendGuardPill(*qm_MsgSender, static_cast<uint8_t>(pill));
    return ReleaseFromBar(), true;
  }
  if (id >= 28219 && id <= 28221) {
    // Each of the three ids has its own count, 1 to 3. The count is only read here, not raised.
    const int n = id - 28218;
    if (SkillsModule::Get().EatenItemCount(n) == 2) return Note("只能吃两颗唷"), true;
    if (qm_MsgSender) SendEatenItem(*qm_MsgSender, static_cast<uint8_t>(n));
    return ReleaseFromBar(), true;
  }
  // The learning-point and evil-aura stores: the entry is freed before the
  // question, and a cancelled question does not put it back.
  if (ItemsModule::Get().IsPointStore(id)) {
    // A false result leaves the entry on the bar, yet the item still counts as handled.
    if (ItemsModule::Get().AskPointStoreFromBar(BagUse())) ReleaseOrWipe();
    return true;
  }
  return false;
}

// Checks and effects are mixed: a rule that passes has already set timers, flags or values before
// true is returned, so this must not be called as a mere test. qm_Role1 must be set.
bool Tqm_ShortcutUse::ConsumableRulesOutOfBattle() {
  Tqm_Role& role = *qm_Role1;
  const uint16_t id = Id;
  if (id == 31142) {
    // Satiety and water full, and kept full by the recovery tick.
    role.FFoodWaterFlag = 1;
    role.FSatiety = 100;
    role.FWater = 100;
  }
  if (id == 28252 || id == 28253 || id == 28331) return Note("此物品只能在战斗中使用..."), false;
  if (id == 28165 || id == 28201 || id == 63555) {
    Tqm_CommandForm* panel = qm_CommandForm;
    // Without a panel the running test falls away, but the 1000 learning points are still
    // required.
    if (panel && panel->QuickResetActive) return Note("药效尚未消除 无法使用此物品"), false;
    if (role.FLearnPoints < 1000) return Note("学点不够 至少要1000点"), false;
    if (panel) {
      panel->QuickResetTimer = WexTime();
      panel->QuickResetActive = 1;
      panel->UseItemId = id;
      // Only 63555 stamps QuickResetStart, and its period is ten times that of the other two
      // items.
      if (id == 63555) {
        panel->QuickResetStart = qm_NowTime;
        panel->QuickResetPeriod = 2500;
      } else {
        panel->QuickResetPeriod = 250;
      }
    }
    Note("你现在是快速消点状态 快去消点吧!");
  }
  if (id == 28176 || id == 48025 || (id >= 28185 && id <= 28196) || id == 28275) {
    if (SkillsModule::Get().IsProficiencyBoosted())
      return Note("药效尚未消除 无法使用此物品"), false;
    if (qm_CommandForm) qm_CommandForm->QuickResetTimer = WexTime();
    // Picks the boost grade: 28176 gives 1, 48025 gives 2, 28185 to 28195 give 3, and 28196 and
    // 28275 give 4.
    SkillsModule::Get().BoostProficiency(id == 28176                    ? 1
                                         : id == 48025                  ? 2
                                         : (id <= 28195 && id != 28275) ? 3
                                                                        : 4);
    Note("你现在是熟练度加倍加成状态!");
  }
  if (id == 31128) {
    Note("吃了法国面包 饱食度将维持一天");
    SkillsModule::Get().SetBreadEffect(true);
  }
  if (id == 31129) {
    Note("喝了矿泉水 饮水度度将维持一天");
    SkillsModule::Get().SetWaterEffect(true);
  }
  if (id == 58258) StartMapEffect();
  if (const TimedPillRule* pill = TimedPillOf(id)) {
    KTime& timer = role.FTimers[static_cast<size_t>(pill->Timer)];
    // Tested before StartEffect, so a second pill cannot restart a timer that still runs.
    if (timer.EffectRunning()) return Note(pill->Running), false;
    timer.StartEffect(pill->Seconds);
    Note(pill->Started);
    if (id == 28203) {
      Note("开始,自动使用「练功丹」");
      role.FAutoPill1 = 1;
    } else if (id == 28204) {
      Note("开始,自动使用「内力练功丹」");
      role.FAutoPill2 = 1;
    }
  }
  if (id == 28322 || id == 28323) {
    const int slot = id == 28322 ? 15 : 16;
    if (EffectSlotRunning(slot)) return Note(EffectText(slot)), false;
    // Unlike the slots in RunEffectItem, 15 and 16 are started here directly with the current
    // time, and no effect message is sent.
    SkillsModule::Get().StartTimedEffect(slot, Id, Word, Byte, qm_NowTime);
    Note(std::string(gamedata::ItemEffectStartTexts[static_cast<size_t>(slot)]));
  }
  if (id >= 28324 && id <= 28330) {
    static constexpr struct {
      uint16_t Code;
      const char* Name;
    } kAttributes[7] = {{32, "悟性"}, {33, "福缘"}, {35, "机敏"}, {34, "定力"}, {31, "胆识"}, {30, "臂力"}, {36, "根骨"}};
    // The range test above keeps the index within 0 to 6. The codes do not follow the id order:
    // 28326 is index 2 and has code 35, 28327 has code 34.
    const auto& a = kAttributes[id - 28324];
    if (role.CompareAttribute(a.Code, 0, 100)) return Note(std::string(a.Name) + "已达上限"), false;
  }
  // Item 28343 works only on a role with a PK value (attribute 56).
  if (id == 28343 && role.FPkValue == 0) return Note("使用条件不符"), false;
  return true;
}

// Starts no pill timer; apart from notes, its only change is the battle-use flag of the two
// training pills. False refuses the use.
bool Tqm_ShortcutUse::ConsumableRulesInBattle() {
  Tqm_Role& role = *qm_Role1;
  const uint16_t id = Id;
  const int kind = BattleKind();
  if (id == 28202) {
    if (kind == 6 || kind == 10 || kind == 32) return Note("此类战役，不能使用此物品"), false;
    if (role.FTimers[3].EffectRunning()) return Note(TimedPillOf(id)->Running), false;
  }
  if (id == 28203 || id == 28204) {
    const TimedPillRule* pill = TimedPillOf(id);
    if (role.FTimers[static_cast<size_t>(pill->Timer)].EffectRunning()) return Note(pill->Running), false;
    // Both ends belong to the allowed range: 13000 and 13185 pass, 13186 is refused.
    if (OwnMap() < 13000 || OwnMap() > 13185)
      return Note(id == 28203 ? "此场景不能使用「练功丹」" : "此场景不能使用「内力练功丹」"), false;
    (id == 28203 ? role.TrainingPillBattleUse : role.PowerPillBattleUse) = 1;
  }
  if (id == 28252 || id == 28253) {
    if (id == 28252 && role.FQi < 10000) return Note("你的血量太低了, 先治疗一下吧!"), false;
    // Refuses below half of the maximum. Doubling in 64 bits avoids both overflow and the rounding
    // of a division: with a maximum of 9001, 4500 is refused and 4501 passes.
    if (id == 28253 && static_cast<int64_t>(role.FForce) * 2 < role.FMaxForce)
      return Note("你的内力太少了, 先补充一下吧!"), false;
    if (EffectIdAmong(static_cast<uint16_t>(kind), {11, 13, 14, 15})) return Note("名门之战,无法食用此丹药"), false;
    // The helper's true means refused, so it turns into false here.
    if (PillRefusedByBattle(kind)) return false;
  }
  return true;
}
