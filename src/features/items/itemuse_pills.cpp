// Pills whose effect runs for a while, the two medicines that clear the
// states, and the practice books of the advanced and the life skills. A
// pill whose effect still runs is refused with the effect's line; a taken
// pill is recorded in its entry of the advanced-skill object, which keeps
// the running marks.
#include <string>

#include "base/qm_frameclock.h"
#include "features/items/itemuse.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_texts.h"
#include "protocol/requests/home.h"
#include "protocol/requests/prompts.h"
#include "protocol/requests/sea.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

bool PillIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

bool PillEntryRuns(int entry) {
  return SkillsModule::Get().IsTimedEffectRunning(entry);
}

std::string PillEntryText(int entry) { return std::string(gamedata::ItemEffectTexts[static_cast<size_t>(entry)]); }

void PillRecord(const Click& c, int entry) {
  SkillsModule::Get().NoteTimedEffectItem(entry, c.Id, c.Word, c.Byte);
}

// The battle rule of the pills 28249..28251; true when it refused.
bool PillRefusedInBattle() {
  switch (ItemUse::BattleMode()) {
    case 6:
    case 18: return Refuse("武林大会,无法食用此丹药"), true;
    case 10: return Refuse("门派比武,无法食用此丹药"), true;
    case 32: return Refuse("模拟比武,无法食用此丹药"), true;
    default: return false;
  }
}

// The pills of the timed item effects; false for another id.
bool TimedEffectPill(Click& c) {
  const uint16_t id = c.Id;
  int entry = -1;
  bool prefixed = false;  // the payload starts with (entry + 1), 1
  if (id == 28256) entry = 0;
  else if (id == 28254) entry = 5;
  else if (id == 58524) entry = 6;
  else if (id == 58525) entry = 10;
  else if (PillIdIn(id, 58514, 58517)) entry = id - 58513, prefixed = true;
  else if (PillIdIn(id, 28249, 28251)) entry = id - 28242, prefixed = true;
  else if (id == 28311) entry = 12;
  else return false;

  if (id == 58515 && ItemUse::InBattle()) return Refuse("战斗中不能使用此物品"), true;
  if (PillIdIn(id, 28249, 28251) && PillRefusedInBattle()) return true;
  if (id == 58524) {
    const Tqm_Man* own = OwnMan();
    if (own && own->Group != 0) return Refuse("组队状态下不可使用此物品"), true;
  }
  // The large pill looks at the ordinary one's entry.
  const int checked = id == 28311 ? 0 : entry;
  if (PillEntryRuns(checked)) return Refuse(PillEntryText(checked)), true;
  if (id == 28256 && PillEntryRuns(12)) return Refuse(PillEntryText(12)), true;
  if (PillIdIn(id, 28249, 28251) && (PillEntryRuns(7) || PillEntryRuns(8) || PillEntryRuns(9)))
    return Refuse("丹药药效中..."), true;
  PillRecord(c, entry);
  if (id == 28311) return ItemUse::ByKind(c), true;
  if (qm_MsgSender) {
    if (prefixed) SendEffectItem(*qm_MsgSender, static_cast<uint8_t>(entry + 1), c.Id, c.Word, c.Byte);
    else SendEffectPill(*qm_MsgSender, c.Id, c.Word, c.Byte);
  }
  ItemUse::Close(c);
  return true;
}

void PracticeBook(Click& c, bool advanced) {
  if (ItemUse::InBattle()) return Refuse("战斗中不能使用此物品");
  if (!advanced) {
    if (qm_Role1->FCarriageId != 0) return Refuse("目前状态不能修练");
    const Tqm_Man* own = OwnMan();
    if (own && own->Horse) return Refuse("骑马中不能使用修练书");
  }
  ItemUse::KeepPending(c);
  SkillsModule::Get().StartItemPractice(c.Id, advanced, qm_NowTime == 0 ? 1 : qm_NowTime);
  ItemUse::Close(c);
}

}  // namespace

namespace ItemUse {

void PillFamily(Click& c) {
  const uint16_t id = c.Id;
  if (PillIdIn(id, 28216, 28218) || id == 28282) {
    const int i = id == 28282 ? 3 : id - 28216;
    if (SkillsModule::Get().IsGuardPillRunning(i + 1))
      return Refuse(std::string(gamedata::ElixirEffectTexts[static_cast<size_t>(i)]));
    if (qm_MsgSender) {
      if (id == 28282) SendDefencePillRequest(*qm_MsgSender, {});
      else SendGuardPill(*qm_MsgSender, static_cast<uint8_t>(i + 1));
    }
    return Close(c);
  }
  if (PillIdIn(id, 28219, 28221)) {
    const int n = id - 28218;
    if (SkillsModule::Get().EatenItemCount(n) == 2) return Refuse("只能吃两颗唷");
    if (qm_MsgSender) SendEatenItem(*qm_MsgSender, static_cast<uint8_t>(n));
    return;
  }
  if (TimedEffectPill(c)) return;
  if (id == 28172 || id == 31907) {
    if (!InBattle())
      for (size_t k = 0; k < qm_Role1->FStatus.size() && k < 28; ++k)
        if (k != 17) qm_Role1->FStatus[k] = 0;
    return ByKind(c);
  }
  if (PillIdIn(id, 58679, 58900)) return PracticeBook(c, true);
  if (PillIdIn(id, 58901, 58922) || PillIdIn(id, 63182, 63511)) return PracticeBook(c, false);
  ByKind(c);
}

}  // namespace ItemUse
