// The 75 ms action beats and skill banners, the action gauges and the
// story talk of a battle.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "graphics/qm_menuhandler.h"
#include "scene/mib_eventpack.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

bool BeatModeIn(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The first `limit` characters of a GBK text (a lead byte 0x81..0xFE and
// its trail byte are one character).
std::string CutToCharacters(const std::string& text, size_t limit) {
  // A lead byte in the last position has no trail byte and counts as one character, so the
  // position cannot run past the end. The limit counts characters, not bytes: 30 two-byte
  // characters give 60 bytes.
  size_t at = 0;
  for (size_t n = 0; n < limit && at < text.size(); ++n) {
    const auto b = static_cast<uint8_t>(text[at]);
    at += (b >= 0x81 && b <= 0xFE && at + 1 < text.size()) ? 2 : 1;
  }
  return text.substr(0, at);
}

// A blink of a life change: it runs 12 beats.
void StepBlink(uint8_t& blink) {
  // Zero means no blink. A blink started at 1 counts up to 12 and drops back to 0 on the next
  // step, and it moves one step a pass however many beats the pass covers.
  if (blink == 0) return;
  if (++blink >= 13) blink = 0;
}

}  // namespace

// ---- action beats ---------------------------------------------------------------------

void TQo_Fight::AdvanceActionBeats(bool force) {
  const int32_t elapsed = AnimTimer.Elapsed();
  // An early return leaves AnimTimer alone, so short ticks add up until more than 75 ms have gone
  // by. A forced pass at 40 ms goes on with 0 beats: the action ticks stand still, but the blinks
  // and BeatCounter still take a step.
  if (elapsed <= 75 && !force) return;
  const int32_t beats = std::max(elapsed, 0) / 75;
  if (beats > LagPeak) LagPeak = static_cast<uint8_t>(std::min(beats, 255));
  const int mode = BattleMode;
  const bool zoneReports = BeatModeIn(mode, {11, 13, 15}) || (mode == 12 && BattleMap >= 9601 && BattleMap <= 9603);
  // side 0 the own fighter, 1 another player, 2 a computer fighter.
  auto banner = [&](Human& h, int side) {
    // This has to run before the level is raised, since it looks for level 1. A banner still
    // showing is not replaced. Counter value 1 starts it; AdvanceSkillBanner counts on from there
    // and empties the text at 30.
    if (h.ActionLevel != 1 || h.SkillBannerCounter != 0) return;
    h.SkillBannerCounter = 1;
    h.SkillBannerSkill = h.EffectId;
    // The effect id carries the skill id in front of its last two digits: 385901 / 100 = 3859.
    std::string text =
        BattleRuleHooks.SkillName ? CutToCharacters(BattleRuleHooks.SkillName(h.EffectId / 100), 30) : std::string();
    if (side != 2) {
      if (h.ActionKind == 4 && (h.EffectId / 100 == 3607 || h.EffectId / 100 == 3616)) text = "连环斩";
      if (mode == 15) text = "丢置炸弹";
    } else if (h.EffectId == 385901 || h.EffectId == 385801) {
      text.clear();
    }
    h.SkillBannerText = text;
    // The length is in bytes, so a two-byte character counts twice, and a longer text starts
    // further left. With 10 bytes the own fighter's banner begins at PixelX + 82, a computer
    // fighter's at PixelX + 78.
    const auto length = static_cast<int32_t>(text.size());
    if (side == 0) h.SkillBannerX = h.PixelX + 152 - 7 * length;
    else if (side == 1) h.SkillBannerX = h.PixelX + 153 - 7 * length;
    else h.SkillBannerX = h.PixelX + 153 - (15 * length) / 2;
    h.SkillBannerY = h.PixelY + 32;
  };
  auto fighter = [&](Human& h, int side, int32_t slot) {
    h.ActionTicks += beats;
    // Ticks beyond 8 are dropped, and one pass raises the level by at most one step: 6 ticks and 4
    // beats make 10, which becomes 0. Level 2 is not raised here, so it has to become 3 elsewhere
    // before the action can end.
    if (h.ActionTicks >= 8) {
      h.ActionTicks = 0;
      banner(h, side);
      if (h.ActionLevel == 1 || h.ActionLevel == 3) {
        ++h.ActionLevel;
        if (side == 0) {
          if (zoneReports) {
            // With zone reports, kinds 2 to 6 report at both raises, to level 2 and to level 4, as
            // long as HitReported is 0. Otherwise kind 3 alone reports, and just on reaching level
            // 2.
            if (h.ActionKind >= 2 && h.ActionKind <= 6 && HitReported == 0) SendBattleCommand(0xDF, 0, 0);
          } else if (h.ActionKind == 3 && h.ActionLevel == 2) {
            SendBattleCommand(0xDF, 0, 0);
          }
        } else if (side == 2 && DrivesNpcs && h.ActionKind == 3 && h.ActionLevel == 2) {
          const int32_t k = h.KindId;
          const bool silent =
              (k >= 44003 && k <= 44007) || (k >= 44009 && k <= 44999) || (k >= 41391 && k <= 41399);
          if (!silent) SendBattleCommand(0xDF, 1, slot);
        }
      }
      // A raise from 3 to 4 is handled in the same pass. The reset comes after the reports because
      // they still read ActionKind. Another player's EffectLevel is left as it is.
      if (h.ActionLevel == 4) {
        h.ActionLevel = h.ActionKind = 0;  // the fighter stands again
        h.TargetCol = h.TargetRow = h.AreaCol = h.AreaRow = h.AreaCol2 = h.AreaRow2 = 0;
        h.EffectId = 0;
        if (side != 1) h.EffectLevel = 0;
        if (side == 0) {
          h.EffectSizeA = h.EffectSizeB = 0;
          Qo_DiffUnit::MarkReach(*this, 3, 0);
        }
      }
    }
    h.AnimFrame = static_cast<uint8_t>(h.ActionTicks);
    StepBlink(h.LifeDropBlink);
    StepBlink(h.LifeRaiseBlink);
  };
  // Slot 0 is the own fighter and is stepped apart from PlayerCount; the loop over the other
  // players therefore starts at 1.
  if (Players[0].Present) fighter(Players[0], 0, 0);
  const int32_t players = std::min<int32_t>(PlayerCount, kSideSlots);
  for (int32_t i = 1; i < players; ++i)
    if (Players[i].Present) fighter(Players[i], 1, i);
  const int32_t npcs = std::min<int32_t>(NpcCount, kSideSlots);
  for (int32_t i = 0; i < npcs; ++i)
    if (Npcs[i].Present) fighter(Npcs[i], 2, i);
  BeatClock += beats;
  if (BeatCounter != 0 && ++BeatCounter >= 3) BeatCounter = 0;
  AnimTimer.Step();
}

// ---- action gauges ----------------------------------------------------------------------

int32_t TQo_Fight::OwnGaugeDelay() {
  // The result is added to the fighter's Wait to give the time for one gauge point, so a larger
  // value fills more slowly. The first matching branch wins: with status word 21 at 120 the delay
  // is 300, even if word 3 is set too.
  Human& own = Players[0];
  const auto status = [&](int j) { return own.Status[static_cast<size_t>(j)]; };
  const uint16_t s21 = status(21);
  int32_t p = 10;
  if (BeatModeIn(BattleMode, {11, 13, 15})) {
    // These modes know no slowing: status word 5 is cleared and the gauge
    // fills at its own pace.
    own.Status[5] = 0;
    p = 0;
  } else if (BattleMode == 19) {
    p = 0;
  } else if (status(6) != 0) {
    p = 1400;
  } else if (status(9) != 0) {
    p = 800;
  } else if (s21 >= 51) {
    p = s21 <= 100 ? 210 : s21 <= 150 ? 300 : 450;
  } else if (status(3) != 0 || status(19) != 0) {
    p = 200;
  } else if (status(5) != 0) {
    // The word is read as signed and its size counts, not its sign: -100 gives 10 + 100 = 110. The
    // result stops at 200.
    p = std::min(std::abs(static_cast<int16_t>(status(5)) / 10) + 100, 200);
  } else if (status(23) >= 151) {
    p = 150;
  } else if (s21 >= 1) {
    // Values from 51 up were taken by an earlier branch, so word 21 is 1 to 50 here.
    p = s21 <= 25 ? 90 : 150;
  } else if (status(11) || status(12) || status(13) || status(16) || status(17) || status(18) || status(20) ||
             status(26)) {
    p = 90;
  } else if (own.ActionCode == 9) {
    p = 40;
  } else if (own.ActionKind >= 2 && own.ActionKind <= 6) {
    p = 20;
  }
  const Tqm_Man* man = OwnMan();
  // This comes last and overrides whatever was chosen above, even the 1400 of status word 6.
  if (man && own.CharId == static_cast<int32_t>(man->Id) && BattleRuleHooks.AutoChargeOn &&
      BattleRuleHooks.AutoChargeOn())
    p = 1;
  return p;
}

int32_t TQo_Fight::NpcGaugeDelay(const Human& h) const {
  const auto slowed = [](uint16_t word, int32_t base) {
    return std::min(std::abs(static_cast<int16_t>(word) / 10) + base, 200);
  };
  // A visible fighter of this kind is slowed by the states of the player in slot ObjectIndex
  // first, and by its own status words after that. While hidden it follows the general rules
  // further down.
  if (h.KindId == 38179 && h.Hidden == 0) {
    if (h.ObjectIndex >= 0 && h.ObjectIndex < kSideSlots) {
      const Human& owner = Players[h.ObjectIndex];
      if (owner.Status[Human::Sealed] != 0) return 1400;
      if (owner.Status[Human::Stunned] != 0) return 800;
      if (owner.Status[Human::Paralysed] != 0) return 200;
      if (owner.Status[5] != 0) return slowed(owner.Status[5], 100);
    }
    for (int j : {11, 12, 13, 16, 17, 18, 20})
      if (h.Status[static_cast<size_t>(j)] != 0) return 90;
    if (h.ObjectIndex >= 0 && h.ObjectIndex < kSideSlots && Players[h.ObjectIndex].ActionCode == 9) return 40;
    if (h.ActionKind >= 2 && h.ActionKind <= 6) return 20;
    return 0;
  }
  if (h.Status[Human::Sealed] != 0) return 1000;
  if (h.Status[Human::Stunned] != 0) return 400;
  if (h.Status[Human::Paralysed] != 0) return 600;
  if (h.Status[5] != 0) return slowed(h.Status[5], 90);
  if (h.ActionCode == 9) return 40;
  if (h.ActionKind >= 2 && h.ActionKind <= 6) return 20;
  return 0;
}

void TQo_Fight::FillActionGauges() {
  if (!BattleLinkUp() || TalkRunning()) return;
  // Example for the own fighter: Wait 90 and delay 10 make a period of 100. With 230 elapsed and
  // 20 carried over, t is 250: the gauge gains 2 points and 50 is carried to the next fill.
  // Computer fighters carry nothing over.
  auto fill = [](Human& h, int32_t delay, bool own) {
    if (!h.FighterTimer) return;
    const int64_t t = int64_t{h.FighterTimer->Elapsed()} + (own ? h.WaitCarry : 0);
    const int64_t period = int64_t{h.Wait} + delay;
    if (t <= period) return;
    // A wait that the server gave as negative fills nothing.
    if (!h.Fallen && h.Wait != 0 && period > 0) {
      const int64_t q = t / period;
      // The sum is compared before it is stored in the byte, so a full gauge stays at 255 instead
      // of wrapping round.
      if (h.LeadValue + q < 255) {
        h.LeadValue = static_cast<uint8_t>(h.LeadValue + q);
        if (own) h.WaitCarry = static_cast<int32_t>(t % period);
        // While an action runs, a gauge that would reach 43 or more is held at 42.
        if (h.ActionKind != 0 && h.LeadValue >= 43) h.LeadValue = 42;
      } else {
        h.LeadValue = 255;
      }
    }
    h.FighterTimer->Step();
  };
  Human& own = Players[0];
  if (own.Present) fill(own, OwnGaugeDelay(), true);
  const int32_t n = std::min<int32_t>(NpcCount, kSideSlots);
  for (int32_t i = 0; i < n; ++i)
    if (Npcs[i].Present) fill(Npcs[i], NpcGaugeDelay(Npcs[i]), false);
}

// ---- story talk ----------------------------------------------------------------------

void TQo_Fight::RunBattleTalk() {
  if (!BeatModeIn(BattleMode, {3, 6, 9, 18, 32}) || !qm_Qo) return;
  // TalkRunning reads this same value, so setting it below also stops the action gauges.
  uint8_t& pause = qm_Qo->TalkPause;
  if (ViewMode == 6) {
    pause = 0;
    return;
  }
  TalkPos = static_cast<uint8_t>(EffectTimer.Counter % 256);  // the battle's first line is at 0
  if (TalkDelay == 0) TalkDelay = 2000;
  // TalkDelay still belongs to the line shown before, so that line stays up for its full time.
  // Position 0 does not wait.
  if (!(EffectTimer.Elapsed() > TalkDelay || TalkPos == 0)) return;
  // A talk holds at most 63 lines: position 63 and beyond end it, whatever
  // the table holds there.
  const bool inTable = TalkPos < 63;
  const TalkEntry* entry = inTable ? &TalkTable[TalkPos] : nullptr;
  if (entry && entry->Speaker != 0) {
    if (pause == 0) {
      if (qm_MenuHandler && qm_ControlForm) qm_MenuHandler->AddHideForm(qm_ControlForm);
      pause = 1;
      qm_Qo->PanelHidden = 1;
    }
    TalkPosition = TalkPos;
    const std::string text = Mib_Event ? Mib_Event->GetText(entry->LineId) : std::string();
    // The time grows with the bytes of the text: 20 bytes stay for 38 * 20 + 800 = 1560. The cap
    // on the size keeps the product within 32 bits.
    TalkDelay = 38 * static_cast<int32_t>(std::min<size_t>(text.size(), 1000000)) + 800;
    const int32_t n = std::min<int32_t>(SideCapacity, kAllSlots);
    for (int32_t j = 0; j < n; ++j) {
      const Human& h = AllFighters[j];
      // Speaker 0xFFFF matches whichever present fighter comes first; the view goes to the first
      // match alone.
      if (h.Present && (entry->Speaker == 0xFFFF || h.KindId == entry->Speaker)) {
        CenterViewOnOwnFighter(h.PixelX, h.PixelY);
        break;
      }
    }
    // An entry without a speaker ends the talk. The test of the pause makes the form and the panel
    // come back once, not on each later tick.
    EffectTimer.Step();
  } else if (pause != 0) {
    CenterViewOnOwnFighter(Players[0].PixelX, Players[0].PixelY);
    if (qm_MenuHandler && qm_ControlForm) qm_MenuHandler->AddRestoreForm(qm_ControlForm);
    pause = 0;
    qm_Qo->PanelHidden = 0;
  }
}
