// The battle screen's top band: the duel's countdown, the spectator's way
// out, the event countdown, and once the battle is decided the seconds left
// and the prompt to leave, with the victory's summary; and the counters
// that a developer character sees in test mode.
#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Builds and paints the battle's top band and its formation pictures, with colours as 16-bit 5-6-5
// values. ComposeBattleInfo turns the fight's state into a BattleInfoView of texts, picture frames
// and panel flags, and DrawBattleInfo paints that view, pictures first so that the text lies on
// top. Composing isn't a pure read: once the final wait has run out it asks the fight to check its
// outcome again.
constexpr uint16_t kInfoWhite = 0xFFFF, kInfoBlue = 0x001F, kInfoYellow = 0xFFE0, kInfoRed = 0xF800;

// Both bounds are excluded: 300 and 500 accept 301 to 499.
bool InfoInside(int32_t v, int32_t low, int32_t high) { return v > low && v < high; }

const char* BoolText(bool v) { return v ? "True" : "False"; }

}  // namespace

// The caller appends the seconds and the closing words. An unknown kind gives an empty title, and
// the caller then shows no countdown at all.
std::string TQo::EventCountdownTitle(uint8_t kind) {
  switch (kind) {
    case 0: return "中原总坛战再过 ";
    case 1: return "总坛攻防战再过 ";
    case 2: return "武林大会擂台战再过 ";
    case 3: return " 门派竞技再过 ";
    case 4: return "玄穹玩家大对决再过 ";
    case 5: return "跨伺服器擂台战再过 ";
    default: return std::string();
  }
}

// The formation, overlay and duel parts add up; after them the first matching state decides the
// band and returns: spectator, undecided battle, mode 14, then the final prompt.
TQo::BattleInfoView TQo::ComposeBattleInfo() {
  BattleInfoView v;
  if (!QoFight) return v;
  TQo_Fight& f = *QoFight;
  const Human& own = f.Players[0];
  // Text shows for six counts out of nine: 0..5 on, 6..8 off. Without the picture the counter is
  // taken as 0, so the text stays on.
  const bool blinkOn = (Pictures.Chip2 ? Pictures.Chip2->FrameCounter : 0) % 9 < 6;
  auto band = [&](const std::string& text, uint16_t colour) { v.Texts.push_back({300, 5, text, colour}); };
  const bool onBand = InfoInside(f.MouseX, 300, 500) && InfoInside(f.MouseY, 5, 22);

  // The own formation panel: its number, or the kind's animation. A number
  // or kind without a picture shows nothing.
  auto frame = [&](int32_t picture, int32_t f0, int32_t w, int32_t h, int32_t x, int32_t y) {
    if (picture >= 1 && picture <= 16) v.Formation.push_back({picture, f0, w, h, x, y});
  };
  auto counter = [&](size_t i) { return Pictures.Twelve[i] ? int32_t{Pictures.Twelve[i]->FrameCounter} : 0; };
  if (own.FormationId != 0 && own.FormationComplete == 0) {
    frame(11, 0, 96, 30, 670, 140);
    // The picture number runs against the member count: 3 members use picture 13, and 15 use
    // picture 1.
    if (own.FormationMembers <= 15) frame(16 - own.FormationMembers, 0, 20, 30, 770, 140);
  }
  if (own.FormationId != 0 && own.FormationComplete == 1) {
    // Id 412703 divides to 4127, which gives kind 1 and picture 3; ids from 413000 to 413099 give
    // kind 4 and picture 6.
    const int32_t kind = own.FormationId / 100 - 4126;
    if (kind >= 1 && kind <= 4) frame(kind + 2, counter(3), 240, 120, 560, 100);
  }
  // A one-shot formation effect plays on the frames of Twelve [4].
  if (own.FormationEffect >= 1 && own.FormationEffect <= 10)
    frame(own.FormationEffect + 6, counter(4), 240, 120, 610, 100);

  // The test overlay of a developer character.
  const bool developer = IsDeveloperChar(own.CharId);
  if ((f.BattleMode == 13 || f.BattleMode == 14 || f.BattleMode == 15) && TestIdFlag && developer) {
    auto line = [&](int32_t y, const std::string& text, uint16_t colour) { v.Texts.push_back({20, y, text, colour}); };
    line(30, "总人数:" + std::to_string(f.SideCapacity), kInfoWhite);
    line(50, "(mx,my):" + std::to_string(f.MouseX) + "," + std::to_string(f.MouseY), kInfoRed);
    line(70, "(j,i):" + std::to_string(f.MouseRow) + "," + std::to_string(f.MouseCol), kInfoYellow);
    line(90, std::string("思考人:") + BoolText(f.DrivesNpcs != 0), kInfoWhite);
    line(110, "玩家数:" + std::to_string(f.PlayerCount), kInfoWhite);
    line(130, "Npc 计:" + std::to_string(f.NpcCount), kInfoWhite);
    line(150, "阵营数:" + std::to_string(f.CampCount), kInfoWhite);
    line(170, "(gx,gy):" + std::to_string(f.ViewOriginX) + "," + std::to_string(f.ViewOriginY), kInfoWhite);
  }

  // A simulated duel's countdown.
  if (f.JumpText.IsShowing() && f.JumpText.Kind == 1) {
    std::string text;
    f.JumpText.GetText(text);
    if (!text.empty()) {
      if (onBand) v.HoverBar = true;
      if (blinkOn) band(text, kInfoWhite);
    }
  }

  const uint16_t outcome = f.ResultCode;
  if (f.ViewMode == 6 && outcome == 0) {
    const Tqm_Man* man = OwnMan();
    // Without an own character the map counts as 0, which leads to the ordinary leave prompt.
    const uint16_t map = man ? man->MapNo : 0;
    if (map >= 17011 && map <= 17090) {
      band("观战", kInfoWhite);
    } else if (InfoInside(f.MouseX, 315, 453) && InfoInside(f.MouseY, 5, 22)) {
      v.HoverBar = true;
      band(" 点选滑鼠左键离开战场", kInfoBlue);
    } else {
      band("  按<F11> 键结束观战 ", kInfoWhite);
    }
    return v;
  }

  const int32_t e = f.WaitTimer.Elapsed();
  if (outcome == 0 || outcome == 6 || outcome == 33 || outcome >= 1000) {
    if (!f.CountdownStarted) return v;
    const bool longWait = f.BattleMode == 11 || f.BattleMode == 13 || f.BattleMode == 15;
    // Whole seconds are left after the division: with the long wait and 4300 ms elapsed, 10700 /
    // 1000 shows 10.
    int32_t s = ((longWait ? 15000 : 12000) - e) / 1000;
    if (s < 0) s = 0;
    if (!blinkOn) return v;
    if (f.BeastDestroyed) {
      band("圣兽毁灭,总坛攻防战结束 " + std::to_string(s) + " 秒", kInfoWhite);
    } else {
      const std::string title = EventCountdownTitle(f.EndKind);
      if (!title.empty()) band(title + std::to_string(s) + " 秒即将结束", kInfoWhite);
    }
    return v;
  }
  if (f.BattleMode == 14) return v;

  // The last two digits select the prompt, so 111 is handled like 11 and 222 like 22.
  const int32_t k = outcome % 100;
  std::string seconds;
  std::string pad = "   ";
  if (k == 11 || k == 22) {
    int32_t s = (15000 - e) / 1000;
    // Division truncates toward zero, so 15999 ms still gives 0 and the recheck starts at 16000
    // ms. It repeats on each later call for as long as this state lasts.
    if (s < 0) {
      f.OutcomeRecheck = 1;
      f.CheckOutcome();
      s = 0;
    }
    seconds = std::to_string(s) + " 秒";
    // The three spaces stand in for the seconds, so they go when a countdown is shown.
    pad.clear();
  }
  if (k == 22 && e > 1000 && f.BattleMode != 11 && f.BattleMode != 13 && f.BattleMode != 15 &&
      f.BattleMode != 17) {
    v.SummaryPanel = true;
    const int32_t points = qm_Role1 ? qm_Role1->FLearnPoints : 0;
    // The experience gained is shown whole: it can pass 32 bits.
    const int64_t gained = static_cast<int64_t>(GetOwnCombatExp() - f.StartExperience);
    v.Texts.push_back({335, 230, "得到学点: " + std::to_string(points - int32_t{f.StartStudyPoints}), kInfoYellow});
    v.Texts.push_back({335, 250, "累积学点: " + std::to_string(points), kInfoYellow});
    v.Texts.push_back({335, 270, "得到实战经验: " + std::to_string(gained), kInfoYellow});
  }
  // The prompt waits one second. The bar under the mouse stays steady while the text on it blinks.
  if (e > 1000) {
    if (onBand) v.HoverBar = true;
    if (blinkOn) {
      if (onBand) band(pad + "点选滑鼠左键离开战场 " + seconds, kInfoBlue);
      else band(pad + "按键盘任何键离开战场 " + seconds, kInfoWhite);
    }
  }
  return v;
}

void TQo::DrawBattleInfo(Tqm_MemSur& screen) {
  const BattleInfoView v = ComposeBattleInfo();
  for (const InfoFrame& fr : v.Formation) {
    TMyImage* pic = Pictures.Twelve[static_cast<size_t>(fr.Picture)].get();
    // Frames lie side by side in the picture: frame 3 at width 240 is read from x 720.
    if (pic) pic->Draw(0, 0, fr.Width * fr.Frame, 0, fr.Width, fr.Height, fr.X, fr.Y, 1, 0, screen);
  }
  if (v.SummaryPanel && Pictures.Table6a) {
    Pictures.Table6a->Draw(0, 0, 0, 0, 188, 74, 306, 206, 1, 0, screen);
    // The panel is joined from two slices of one picture: the first covers y 206..279, the second
    // starts at 280 and repeats the source from row 38. Together they are 144 high, behind the
    // three summary lines.
    Pictures.Table6a->Draw(0, 0, 0, 38, 188, 70, 306, 280, 1, 0, screen);
  }
  if (v.HoverBar && Pictures.Table5a) Pictures.Table5a->Draw(0, 0, 0, 0, 226, 22, 290, 1, 1, 0, screen);
  // The pictures are already painted here, so a missing font costs just the texts.
  if (!ChineseFont) return;
  for (const InfoText& t : v.Texts) ChineseFont->DrawTextToMem(t.X, t.Y, 0, t.Colour, 0, 468, 15, t.Text, screen, true);
}
