// Code 169: the control panel's indicators over an event battle (kill and
// score counters, the 12- and 10-second timers, the pair tables of the
// character-collecting game, boss announcements and running skills), the
// boss-skill lines and the two battle options. They work with or without
// a battle; the panel shows them in the battle modes that use them.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/battle_received.h"
#include "graphics/wex_kfmanager.h"
#include "platform/random.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"

namespace {

using PairTable = Tqm_ControlForm::HudPairTable;

// The boss whose invincibility sub-codes 181 and 182 report.
constexpr const char* kInvincibleBoss = "风魔王";

void PanelClearPairs(PairTable& table) { table.fill({}); }

// The pair lit: its entry, else the first free one (none free: dropped).
void PanelUpdatePair(PairTable& table, uint8_t a, uint8_t b) {
  for (size_t i = 1; i < table.size(); ++i)
    if (table[i].Mark1 == a && table[i].Mark2 == b && (a != 0 || b != 0)) {
      table[i].Flag = 1;
      return;
    }
  for (size_t i = 1; i < table.size(); ++i)
    if (table[i].Mark1 == 0 && table[i].Mark2 == 0) {
      table[i] = {a, b, 1};
      return;
    }
}

void PanelAnnounce(Tqm_ControlForm& panel, const char* text) {
  panel.EventText = text;
  panel.EventTextSeconds = 2;
  panel.EventTextStart = qm_NowTime;
}

// The pairs (a, b) to the end of the payload, each lighting the table.
void PanelPairsToEnd(const std::string& rest, const char* what, PairTable& table,
                     void (*each)(Tqm_ControlForm&) = nullptr, Tqm_ControlForm* panel = nullptr) {
  FieldReader r(rest, what);
  while (r.Remaining() > 0) {
    const uint8_t a = r.NextU8("a");
    const uint8_t b = r.NextU8("b");
    PanelUpdatePair(table, a, b);
    if (each) each(*panel);
  }
}

}  // namespace

// Sub-codes 110 (i32, i32, i32, u8 option values, then u8 R, u8 A) and
// 111 (u8 R, u8 A): the reinforcement and active options.
void OnBattleOptions(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "battle options (169/110..111)");
  size_t at = 0;
  std::array<int32_t, 3> values{};
  uint8_t optionByte = 0;
  if (sub == 110) {
    for (size_t i = 0; i < 3; ++i) values[i] = r.I32(4 * i, "option value");
    optionByte = r.U8(12, "option byte");
    at = 13;
  }
  const uint8_t reinforce = r.U8(at, "reinforcement");
  const uint8_t active = r.U8(at + 1, "action state");
  if (!qm_ControlForm) return;
  Tqm_ControlForm& panel = *qm_ControlForm;
  if (sub == 110) {
    panel.OptionValues = values;
    panel.OptionByte = optionByte;
  }
  panel.ReinforceOption = reinforce == 1 ? 1 : 0;
  panel.ActiveOption = active == 1 ? 1 : 0;
}

// Sub-codes 121..129: the kill and score counters, the character-collecting
// game and the 12-second timer.
void OnEventBattleCounters(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "battle counters (169/121..129)");
  Tqm_ControlForm* panel = qm_ControlForm;
  switch (sub) {
    case 121: {
      const uint8_t kills = r.U8(0, "kills");
      if (panel) panel->NpcKills = kills;
      return;
    }
    case 122: {
      const uint8_t rank = r.U8(0, "rank index");
      if (rank > 3) r.BadValue(0, rank, "rank index");
      if (panel) panel->ScoreLevel = rank;
      return;
    }
    case 123: {
      const uint16_t score = r.U16(0, "score");
      if (panel) panel->Score = score;
      return;
    }
    case 124: {
      const uint8_t mode = r.U8(0, "mode");
      if (!panel) return;
      panel->CountdownOff = 0;
      PanelClearPairs(panel->HudPairs1);
      PanelClearPairs(panel->PhraseSlots);
      PanelClearPairs(panel->HudPairs3);
      panel->ShowPhrase = mode;
      if (mode == 1) {
        panel->CountdownOff = 1;
        panel->HudPuzzleValue = 0;
        panel->PhraseKind = static_cast<uint8_t>(1 + platform::Random(20));
      }
      return;
    }
    case 125:
      if (panel) PanelPairsToEnd(rest, "pairs (169/125)", panel->HudPairs1);
      return;
    case 126: {
      const uint8_t a = r.U8(0, "a");
      const uint8_t b = r.U8(1, "b");
      if (!panel) return;
      for (size_t i = 1; i < panel->HudPairs1.size(); ++i)
        if (panel->HudPairs1[i].Mark1 == a && panel->HudPairs1[i].Mark2 == b) {
          panel->HudPairs1[i] = {};
          break;
        }
      return;
    }
    case 127:
    case 128: {
      const uint8_t a = r.U8(0, "a");
      const uint8_t b = r.U8(1, "b");
      if (!panel) return;
      if (sub == 127) {
        PanelClearPairs(panel->HudPairs1);
        PanelClearPairs(panel->HudPairs3);
        PanelUpdatePair(panel->PhraseSlots, a, b);
      } else {
        PanelUpdatePair(panel->HudPairs3, a, b);
      }
      return;
    }
    case 129:
      if (!panel) return;
      PanelClearPairs(panel->PhraseSlots);
      panel->CountdownStart = qm_NowTime;
      panel->CountdownOff = 0;
      return;
    default:
      return;
  }
}

// Sub-codes 133..138: the boss announcements 133, 135 and 136, the fourth
// pair table (134 and 137 fill it, 135 clears it) and the 10-second timer
// (138).
void OnPanelPairsAndAnnouncements(uint8_t sub, const std::string& rest) {
  Tqm_ControlForm* panel = qm_ControlForm;
  if (!panel) return;
  switch (sub) {
    case 133: PanelAnnounce(*panel, "「川岛次郎施展『分身术法』」"); return;
    case 136: PanelAnnounce(*panel, "「荒冢 牙施展『御鬼术』」"); return;
    case 135:
      PanelClearPairs(panel->FinishSlots);
      panel->FinishState = 0;
      PanelAnnounce(*panel, "「川岛次郎施展『晴月闪』」");
      return;
    case 134:
    case 137: {
      PanelClearPairs(panel->FinishSlots);
      panel->FinishState = 0;
      const auto each = sub == 134 ? +[](Tqm_ControlForm& p) {
        p.FinishState = p.HudPairs4Kind = 1;
        p.HudPairs4Time = qm_NowTime;
      }
                                   : +[](Tqm_ControlForm& p) {
                                       p.FinishState = p.HudPairs4Kind = 2;
                                       p.HudPairs4Time = qm_NowTime;
                                     };
      PanelPairsToEnd(rest, "fourth pairs (169/134, 137)", panel->FinishSlots, each, panel);
      return;
    }
    case 138: panel->FinishStart = qm_NowTime; return;
    default: return;
  }
}

// Sub-codes 140 and 141: boss announcements.
void OnBossAnnouncement(uint8_t sub, const std::string&) {
  if (!qm_ControlForm) return;
  PanelAnnounce(*qm_ControlForm, sub == 140 ? "「荒冢 牙施展『血走』」" : "「荒冢 牙施展『吸魂术』」");
}

// Sub-codes 142..148: a boss's skill, one line in colour 1.
void OnBossSkillLine(uint8_t sub, const std::string&) {
  static constexpr const char* kLines[] = {"玄武施展气疗术",   "朱雀施展重生术", "白虎施展狂怒吼",
                                           "青龙施展金钟铁甲", "麒麟施展定身术", "风怪无敌开始",
                                           "风怪无敌时间结束"};
  if (sub >= 142 && sub <= 148) AddNote(kLines[sub - 142], 1);
}

// Sub-code 181: the named boss becomes invincible.
void OnBossInvincible(const std::string&) { AddNote(std::string(kInvincibleBoss) + "无敌开始", 1); }

// Sub-code 182: the named boss's invincibility ends.
void OnBossVulnerable(const std::string&) {
  AddNote(std::string(kInvincibleBoss) + "无敌时间结束", 1);
}

// Sub-code 194: records {i32 skill id, u16 value, i32 value} to the end:
// the running skills with their names (the entry of the skill, else the
// first free one; none free: dropped).
void OnRunningSkills(const std::string& rest) {
  FieldReader r(rest, "running skills (169/194)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NextI32("skill id");
    const uint16_t level = r.NextU16("skill level");
    const int32_t proficiency = r.NextI32("skill proficiency");
    if (!qm_ControlForm) continue;
    auto& skills = qm_ControlForm->ProgressEntries;
    Tqm_ControlForm::ProgressEntry* entry = nullptr;
    for (auto& e : skills)
      if (!entry && e.Key == id) entry = &e;
    for (auto& e : skills)
      if (!entry && e.Key == 0) entry = &e;
    if (!entry) continue;
    entry->Key = id;
    entry->Level = level;
    entry->Proficiency = proficiency;
    entry->Name = KFManager ? KFManager->GetSkillName(id, 0) : std::string();
  }
}
