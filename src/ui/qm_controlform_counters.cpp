// The counters of the battle events, drawn across the top of the screen
// while a battle runs: kills, escorted villagers, torches, the collected
// characters of a phrase with their countdowns, side scores and progress
// lines.
#include <string>

#include "base/qm_frameclock.h"
#include "gamedata/common_data.h"
#include "gamedata/const_texts.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/battle_view.h"
#include "ui/qm_controlform.h"
#include "world/qm_role.h"

namespace {

// What a counter's text needs besides its place and words. Write supplies the rest of the DrawText
// call, so black as the second colour and a line height of 15 hold for each style here.
struct CounterStyle {
  int kind;      // the canvas's size kind: 0 normal, 2 large
  uint8_t mode;  // 0 plain, 1 outlined
  uint16_t text;
  int32_t wrap;
};
constexpr CounterStyle kYellow{0, 1, 0xFFE0, 400};
constexpr CounterStyle kOrange{0, 1, 0xFC00, 400};
constexpr CounterStyle kCyan{0, 1, 0x07FF, 400};
constexpr CounterStyle kRed{0, 0, 0xF800, 400};
constexpr CounterStyle kBigOrange{2, 0, 0xFC00, 400};
constexpr CounterStyle kBigRed{2, 0, 0xF800, 200};

// The position goes to the canvas as it is, without the form's Left and Top, so the counters do
// not move with the panel.
void Write(int32_t x, int32_t y, const CounterStyle& s, const std::string& text) {
  WidgetCanvas().DrawText(s.kind, x, y, s.mode, s.text, 0x0000, s.wrap, 15, text, true);
}

std::string N(int64_t v) { return std::to_string(v); }

// "%d. %s: %d": a place of a ranking.
std::string PlaceLine(size_t place, const std::string& name, int64_t value) {
  // PlaceLine(2, "A", 15) gives "2. A: 15". The place is the number shown, so callers count from
  // 1.
  return std::to_string(place) + ". " + name + ": " + std::to_string(value);
}

// The whole seconds since a start time.
uint32_t SecondsSince(uint32_t start) { return (qm_NowTime - start) / 1000; }

}  // namespace

// Zero is the resting value of these fields: PhraseKind 0 names no phrase, FinishStart 0 stops the
// finish countdown in DrawBattleCounters, and ScoreLevel 0 picks the first threshold.
void Tqm_ControlForm::ResetBattleEvent() {
  NpcKills = 0;
  ScoreLevel = 0;
  Score = 0;
  ShowPhrase = 0;
  PhraseKind = 0;
  CountdownStart = 0;
  CountdownOff = 0;
  FinishStart = 0;
  PhraseSlots = {};
  FinishSlots = {};
}

// Paint calls this last, so the counters lie over the panel's own pictures. It is not a pure
// drawing step: map 1713300 also clears its expired text and countdown here.
void Tqm_ControlForm::DrawBattleCounters() {
  TBattleFigures figures;
  // Without battle figures nothing is drawn and no timer is looked at.
  if (!ReadBattleFigures(figures)) return;
  const TBattleFigures* fight = &figures;
  const int32_t sub = fight->BattleMap;
  const Tqm_Role* role = qm_Role1;
  switch (fight->BattleMode) {
    case 5:
      if (sub < 9606 || sub > 9613 || !role) break;
      Write(700, 14, kYellow, "人斩值:" + N(role->SlayValue));
      for (size_t i = 1; i <= 5; ++i) {
        const Tqm_Role::SlayPlace& p = role->SlayRanking[i];
        // Places count from 1 and entry 0 is not read. A value of 0 is an empty place; its row
        // stays blank, because y depends on i (214 for the first, 270 for the fifth).
        if (p.Value != 0) Write(600, 200 + 14 * static_cast<int32_t>(i), kYellow, PlaceLine(i, p.Name, p.Value));
      }
      break;
    case 25:
      if (!role) break;
      // No message gives the second kill value: it always shows 0.
      Write(700, 14, kYellow, "人斩值:0");
      for (size_t i = 1; i <= 5; ++i) {
        const Tqm_Role::SlayRecord& p = role->SlayRecords[i];
        // The school is looked up just for a place with a value, and a place whose school has no
        // name is left out like an empty one.
        const std::string school = p.Value != 0 ? gamedata::SchoolNameOf(p.School) : std::string();
        if (!school.empty()) Write(650, 350 + 14 * static_cast<int32_t>(i), kYellow, PlaceLine(i, school, p.Value));
      }
      break;
    case 28: {
      if (sub < 1739000 || sub > 1739600) break;
      static constexpr const char* kPlaces[3] = {"第1名:", "第2名:", "第3名:"};
      for (int i = 1; i <= 3; ++i) {
        std::string name;
        int64_t value = 0;
        // The hook fills name and value and tells whether the place is taken. With no hook set,
        // all three lines read 从缺.
        const bool present = Hooks.RankingPlace && Hooks.RankingPlace(i, name, value);
        // The rows fall at y 5, 21 and 37, and the player's own line below continues the step at
        // 53.
        Write(10, 16 * i - 11, kYellow,
              std::string(kPlaces[i - 1]) + (present ? name + "(" + N(value) + ")" : std::string("从缺")));
      }
      Write(10, 53, kYellow, "自 己:" + N(Hooks.OwnRankingValue ? Hooks.OwnRankingValue() : 0));
      break;
    }
    case 14:
      switch (sub) {
        case 211200: Write(460, 14, kBigOrange, "累积击杀的NPC数量:" + N(NpcKills)); break;
        case 211400: {
          // A level past the end of the table gives an empty threshold, so the line then ends
          // after the ≥ sign.
          const std::string threshold(ScoreLevel < gamedata::ScoreThresholds.size()
                                          ? gamedata::ScoreThresholds[ScoreLevel]
                                          : std::string_view());
          Write(460, 14, kBigOrange, "累积分数:" + N(Score) + " ≥" + threshold);
          // PhraseKind counts from 1: kind 1 reads BattlePhrases[0]. The upper bound keeps the
          // index inside the table.
          if (ShowPhrase == 1 && PhraseKind >= 1 && PhraseKind <= gamedata::BattlePhrases.size()) {
            const std::string_view phrase = gamedata::BattlePhrases[PhraseKind - 1u];
            for (size_t i = 1; i <= 8; ++i) {
              const PhraseSlot& slot = PhraseSlots[i];
              // A character shows once its slot has the flag and both marks. Slots count from 1,
              // like i.
              if (slot.Flag != 1 || slot.Mark1 == 0 || slot.Mark2 == 0) continue;
              // A phrase of four characters has 8 bytes, so from i = 5 on, which needs 10, nothing
              // is cut out.
              if (phrase.size() < 2 * i) continue;  // one double-byte character each
              // For i = 3 this takes bytes 4 and 5 and draws them at x 280, so a missing character
              // leaves its gap.
              Write(160 + 40 * static_cast<int32_t>(i), 160, kBigOrange, std::string(phrase.substr(2 * (i - 1), 2)));
            }
          }
          // The number counts up from 0 to 12 and vanishes once 13 whole seconds have passed.
          if (CountdownOff == 0 && SecondsSince(CountdownStart) <= 12)
            Write(430, 240, kBigRed, N(SecondsSince(CountdownStart)));
          break;
        }
        case 251200:
        case 251301: Write(580, 14, kRed, "击杀数量:" + N(fight->KillCount)); break;
        case 1713300:
          if (!EventText.empty()) {
            // With a start of 50000 and 5 seconds the text shows until 55000. The first draw after
            // that empties it, which also ends the test.
            if (qm_NowTime < EventTextStart + 1000u * static_cast<uint32_t>(EventTextSeconds)) {
              Write(255, 14, kBigOrange, EventText);
            } else {
              EventText.clear();
              EventTextSeconds = 0;
              EventTextStart = 0;
            }
          }
          // Shows 0 to 10, then resets the start, the slots and the state together, so the
          // countdown runs once per start.
          if (FinishState == 2 && FinishStart != 0) {
            const uint32_t s = SecondsSince(FinishStart);
            if (s <= 10) {
              Write(430, 240, kBigRed, N(s));
            } else {
              FinishStart = 0;
              FinishSlots = {};
              FinishState = 0;
            }
          }
          break;
        case 1713400:
          Write(260, 14, kBigOrange, "成功护送:" + N(fight->EscortedVillagers) + "位村民逃离");
          Write(580, 14, kRed, "「被杀死村民数量」:" + N(fight->KilledVillagers));
          break;
        // EventCount is shared: it holds the enemies here, the torches on map 1736603 and the
        // trees in mode 29.
        case 1736404: Write(700, 14, kYellow, "殲敵數:" + N(fight->EventCount)); break;
        case 1736603: Write(634, 14, kYellow, "目前捡取火把:" + N(fight->EventCount) + "/30"); break;
        default: break;
      }
      break;
    case 23:
    case 31: {
      static constexpr int32_t kX[3] = {120, 350, 580};
      const CounterStyle* styles[3] = {&kYellow, &kOrange, &kCyan};
      for (size_t i = 0; i < 3; ++i)
        Write(kX[i], 14, *styles[i], std::string(gamedata::BattleSideNames[i]) + ":" + N(fight->SideScores[i]));
      break;
    }
    case 26: {
      static constexpr int32_t kOrigin[3][2] = {{10, 6}, {420, 6}, {10, 22}};
      for (size_t i = 0; i < 3; ++i) {
        const ProgressEntry& e = ProgressEntries[i];
        // An unused entry leaves its place blank; the others do not move up, as each index has its
        // own origin.
        if (e.Key <= 0) continue;
        const int32_t x = kOrigin[i][0], y = kOrigin[i][1];
        Write(x, y, kYellow, e.Name);
        Write(x + 146, y, kYellow, "等级:" + N(e.Level));
        Write(x + 236, y, kYellow, "熟练度:" + N(e.Proficiency));
      }
      break;
    }
    // The height is taken from BirdModeButton, so moving that button moves this line too.
    case 29: Write(596, 550 + BirdModeButton->Top, kBigOrange, "剩余圣诞树:" + N(fight->EventCount)); break;
    default: break;
  }
}
