// The status display of the control panel: background pictures, the four
// gauges, the bar frames with their page numbers, the clock, the info line
// (scene, position, calendar), the hunt count, and the hints.
#include <array>
#include <cstdio>
#include <optional>

#include "gamedata/const_records.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/clock.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "ui/battle_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform2.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace {

// The twelve double hours of the traditional day, indexed from 0.
constexpr const char* kHourNames[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
// Indexed by HuntKind; 0 means no hunt and has no name.
constexpr const char* kHuntNames[5] = {"", "盗贼", "妖物", "黄金猪", "鬼怪"};

struct TextStyle {
  uint16_t text, shadow;
  int32_t wrap, line;
  bool transparent;
};
constexpr TextStyle kPlain{0xFFFF, 0x0841, 200, 20, true};
constexpr TextStyle kPage{0xFFFF, 0x0841, 16, 15, true};  // two digits
constexpr TextStyle kInfo{0xFFFF, 0x0000, 200, 20, true};
constexpr TextStyle kTest{0xF800, 0xFFFF, 200, 20, true};
constexpr TextStyle kKeyHint{0xFFFF, 0x001F, 120, 20, false};
constexpr TextStyle kGaugeText{0xFFFF, 0x0540, 160, 20, false};
constexpr TextStyle kImeName{0xFFFF, 0x0841, 200, 20, false};
// One shadow per gauge, indexed by gauge - 1.
constexpr uint16_t kGaugeShadows[4] = {0x0540, 0xA800, 0xAD60, 0x0015};

// Every text of the panel is drawn in the plain mode (0).
void Text(int32_t x, int32_t y, const TextStyle& s, const std::string& text, uint16_t shadow) {
  WidgetCanvas().DrawText(0, x, y, 0, s.text, shadow, s.wrap, s.line, text, s.transparent);
}
void Text(int32_t x, int32_t y, const TextStyle& s, const std::string& text) { Text(x, y, s, text, s.shadow); }


// The right and lower edges are outside, so neighbouring rectangles never both match: y -88
// belongs to the one that starts there.
bool In(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return x >= x1 && x < x2 && y >= y1 && y < y2;
}


// The value and maximum of gauge 1..4 of the own role.
void GaugeSource(int gauge, int64_t& v, int64_t& m) {
  // Without a role both stay 0, which GaugeFill turns into an empty gauge.
  v = m = 0;
  const Tqm_Role* r = qm_Role1;
  if (!r) return;
  switch (gauge) {
    case 1: v = r->FEssence, m = r->FMaxEssence; break;
    case 2: v = r->FQi, m = r->FMaxQi; break;
    case 3: v = r->FSpirit, m = r->FMaxSpirit; break;
    default: v = r->FForce, m = r->FMaxForce; break;
  }
}

// The battle whose own values the gauges show (modes 11, 13, 15), or none.
std::optional<TBattleFigures> GaugeBattle() {
  // The figures are read anew on each call and returned by value, so callers keep no pointer into
  // the battle.
  TBattleFigures f;
  if (!ReadBattleFigures(f) || !(f.BattleMode == 11 || f.BattleMode == 13 || f.BattleMode == 15)) return std::nullopt;
  return f;
}

// The 内力 maximum of a mode-13 battle: the fight kind's record of the
// eminent-fight table (0 for a kind outside it).
int64_t FightKindMaximum(const TBattleFigures& f) {
  // FightKind counts from 1: kind 1 reads the first record. The test must come before the
  // subtraction, or kind 0 would index outside the table.
  return f.FightKind >= 1 && f.FightKind <= gamedata::Eminent_Fight.size() ? gamedata::Eminent_Fight[f.FightKind - 1u].value
                                                                            : 0;
}

int64_t Clamped(int64_t f, int32_t width) { return f < 0 ? 0 : f > width ? width : f; }

// The gauge must be 1 to 4, since it indexes kNames directly. The battle's values replace the
// role's under the same test as in ShownGaugeFill, so words and bar switch together.
std::string GaugeText(int gauge) {
  static constexpr const char* kNames[4] = {"精 ", "气 ", "神 ", "内力 "};
  int64_t v = 0, m = 0;
  if (const std::optional<TBattleFigures> f = GaugeBattle()) {
    switch (gauge) {
      case 1:
      // These two have no battle value; 1000/1000 agrees with the full width ShownGaugeFill
      // returns for them.
      case 3: v = m = 1000; break;
      case 2: v = f->ShownQi, m = f->ShownQiMax; break;
      default: v = f->ShownForce, m = f->BattleMode == 13 ? FightKindMaximum(*f) : 1000; break;
    }
  } else {
    GaugeSource(gauge, v, m);
  }
  return std::string(kNames[gauge - 1]) + std::to_string(v) + "/" + std::to_string(m);
}

std::string Padded(int32_t n) {
  // Numbers from 0 to 99999 come out five characters wide: 7 gets four spaces, 123 gets two. A
  // negative number also takes the four spaces and so runs wider.
  const char* pad = n < 10 ? "    " : n < 100 ? "   " : n < 1000 ? "  " : n < 10000 ? " " : "";
  return pad + std::to_string(n);
}

}  // namespace

// Returns how many of the width's pixels are filled, from 0 to width. Outside the modes
// GaugeBattle accepts, the role's own values count.
int32_t Tqm_ControlForm::ShownGaugeFill(int gauge, int32_t width) {
  const std::optional<TBattleFigures> f = GaugeBattle();
  if (!f) {
    int64_t v = 0, m = 0;
    GaugeSource(gauge, v, m);
    return GaugeFill(v, m, width);
  }
  if (gauge == 1 || gauge == 3) return width;
  const int64_t a = f->ShownQi, b = f->ShownQiMax, c = f->ShownForce;
  switch (f->BattleMode) {
    case 11:
      if (gauge == 2) return static_cast<int32_t>(Clamped(b > 0 ? a * width / b : 0, width));
      // Force is measured against a fixed 1000 in this mode: 250 in a gauge 136 wide fills 34
      // pixels.
      return static_cast<int32_t>(Clamped(c * width / 1000, width));
    case 13:
      if (gauge == 2) return GaugeFill(a, b, width);
      // The maximum comes from the table, the same one GaugeText prints after the slash.
      return c <= 0 ? 0 : GaugeFill(c, FightKindMaximum(*f), width);
    default:  // 15
      if (gauge == 2) return static_cast<int32_t>(Clamped(b > 0 ? a * width / 1000 : 0, width));
      return width;
  }
}

int32_t Tqm_ControlForm::GaugeFill(int64_t value, int64_t maximum, int32_t width) {
  // Multiplying before dividing keeps the fraction: 50 of 200 at width 136 gives 34, while 50 /
  // 200 first would give 0. The 64-bit operands leave room for the product.
  int64_t f = maximum > 0 ? value * width / maximum : 0;
  // A positive value at or above its maximum fills the gauge, also when the maximum is 0: value 5,
  // maximum 0 and width 31 give 31.
  if (value >= maximum && value > 0) f = width;
  if (f < 0) f = 0;
  if (f > width) f = width;
  return static_cast<int32_t>(f);
}

// Position 57, 123 becomes "   57,  123", so the comma keeps its place as the player walks.
std::string Tqm_ControlForm::PositionText(int32_t x, int32_t y) { return Padded(x) + "," + Padded(y); }

// Month, day and hour count from 0 and the quarter is printed as given: 0, 4, 6, 2 reads " 1月  5日
// 午时 2刻". The extra space before one-digit numbers keeps the text in line. Values outside the
// calendar give an empty text.
std::string Tqm_ControlForm::CalendarText(int month, int day, int hour, int quarter) {
  if (month < 0 || month > 11 || day < 0 || day > 29 || hour < 0 || hour > 11) return "";
  std::string s = (month < 9 ? " " : "") + std::to_string(month + 1) + "月";
  s += (day < 9 ? "  " : " ") + std::to_string(day + 1) + "日";
  s += std::string(" ") + kHourNames[hour] + "时 " + std::to_string(quarter) + "刻";
  return s;
}

// Looks at the role's statuses 1 to 27 alone; the item texts and the pregnancy that StatusText
// adds do not count here.
bool Tqm_ControlForm::HasAnyStatus() const {
  if (!qm_Role1) return false;
  for (int i = 1; i <= 27; ++i)
    if (qm_Role1->FStatus[static_cast<size_t>(i)] != 0) return true;
  return false;
}

std::string Tqm_ControlForm::StatusText() const {
  std::string s;
  if (qm_Role1)
    for (int i = 1; i <= 27; ++i)
      if (qm_Role1->FStatus[static_cast<size_t>(i)] != 0) s += std::string(gamedata::StatusNames[static_cast<size_t>(i)]) + " ";
  if (Hooks.ItemStatusTexts) s += Hooks.ItemStatusTexts();
  if (qm_Role1 && qm_Role1->PregnantSince != 0) s += "怀孕中";
  // Each name is followed by a space, and the hook may add blanks, so a text of nothing but spaces
  // also counts as no status.
  return s.find_first_not_of(' ') == std::string::npos ? "无" : s;
}

// Icons are numbered 0 to 6 from left to right, the order in which Paint draws them and Draw tests
// them. Without a role the numbers read 0.
std::string Tqm_ControlForm::IconHint(int icon) const {
  const Tqm_Role* r = qm_Role1;
  switch (icon) {
    case 0: return "饮食 " + std::to_string(r ? r->FSatiety : 0);
    case 1: return "饮水 " + std::to_string(r ? r->FWater : 0);
    case 2: return "金钱 " + std::to_string(r ? r->FMoney : 0);
    case 3: return "状态 " + StatusText();
    case 4: return "善恶 " + std::to_string(r ? r->FGoodEvil : 0);
    case 5: return "学点 " + std::to_string(r ? r->FLearnPoints : 0);
    // The hook's figure takes precedence over the role's own FCombatExp.
    case 6: return "实战 " + std::to_string(Hooks.CombatPoints ? Hooks.CombatPoints() : r ? int64_t{r->FCombatExp} : 0);
    default: return "";
  }
}

// Draws from back to front, so the order matters: backgrounds first, then gauges and texts over
// them. PlaceBarWidgets runs in here, before Draw comes to the child widgets, so they are drawn
// where the current bar state puts them.
void Tqm_ControlForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const auto pic = [&](int n, int32_t x, int32_t y) {
    // Offsets count from the form's corner; the negative y values lie above Top.
    c.DrawPicture(YuPictures[static_cast<size_t>(n)], Left + x, Top + y, true);
  };
  // 1. background and gauges
  const bool statusQi = qm_Role1 && (qm_Role1->FStatus[23] > 0 || qm_Role1->FStatus[27] > 0);
  // Status 23 is tested first and wins when 27 is set as well; -1 keeps the usual picture. The
  // choice affects gauge 2 alone.
  const int32_t qiPicture =
      qm_Role1 && qm_Role1->FStatus[23] > 0 ? NumberedPictures[1] : statusQi ? NumberedPictures[8] : -1;
  const auto gauge = [&](int n, int picture, int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t f = ShownGaugeFill(n, w);
    const int32_t index = n == 2 && qiPicture >= 0 ? qiPicture : YuPictures[static_cast<size_t>(picture)];
    // The cut runs from w - f to w, so a partly filled gauge shows the right end of its picture:
    // width 136 and fill 34 take it from column 102. An empty gauge draws nothing.
    if (f > 0) c.DrawPictureRect(index, Left + x, Top + y, TRect{w - f, 0, w, h}, true);
  };
  if (Collapsed) {
    pic(10, 0, -66);
    for (int i = 0; i < 4; ++i) pic(23, 2 + 39 * i, -27);
    static constexpr int32_t kX[4] = {6, 46, 85, 124};
    // Picture numbers in gauge order, which is not their numeric order; sorting them would swap
    // the gauges' pictures.
    static constexpr int kPic[4] = {20, 21, 18, 19};
    for (int i = 0; i < 4; ++i) gauge(i + 1, kPic[i], kX[i], -24, 31, 18);
  } else {
    pic(9, 0, -108);
    pic(10, 0, -174);
    static constexpr int32_t kIconX[7] = {5, 28, 50, 71, 94, 115, 138};
    for (int i = 0; i < 7; ++i) pic(41 + i, kIconX[i], -131);
    for (int i = 0; i < 4; ++i) pic(22, 8, -100 + 23 * i);
    static constexpr int kPic[4] = {16, 17, 14, 15};
    // The rows start at -97 and lie 23 apart. Draw uses the same numbers for the mouse test and
    // the Ctrl texts, so the places must change together.
    for (int i = 0; i < 4; ++i) gauge(i + 1, kPic[i], 13, -97 + 23 * i, 136, 15);
  }
  // 2. bar frame
  if (BarHidden) {
    // With the bar hidden picture 3 is left out and the top edge drops by 86, from -139 to -53.
    // The info line drops by the same 86.
    pic(2, 162, -53);
    pic(1, 162, -22);
  } else {
    pic(2, 162, -139);
    pic(3, 162, -108);
    pic(1, 162, -22);
    if (qm_GameSet) {
      const int32_t page = qm_GameSet->TagPage;
      Text(Left + 169, Top - 96, kPage, tagPageText_.For({page}, [&] { return std::to_string(page); }));
    }
  }
  // 3. clock
  const platform::LocalDateTime now = platform::LocalNow();
  // The remainders hold both numbers to two digits, so "%02d:%02d" needs six of the eight bytes,
  // the end mark included.
  const std::string& clock = clockText_.For({now.hour, now.minute}, [&] {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour % 100, now.minute % 100);
    return std::string(text);
  });
  if (LogMode == 1 || LogMode == 2) {
    pic(8, 548, -66);
    Text(Left + 690, Top - 42, kPlain, clock);
  } else {
    // SecondLogTop is a screen position and already includes the form's place, so Top is not added
    // to it.
    const int32_t l2 = SecondLogTop();
    c.DrawPicture(YuPictures[8], Left + 548, l2 - 66, true);
    Text(Left + 690, l2 - 42, kPlain, clock);
  }
  // 4. info line
  const int32_t infoY = Top + (BarHidden ? -44 : -130);
  // Scene name, position and calendar are separate texts on one height. Each is left out by itself
  // when its source is absent, and the others stay where they are.
  Text(Left + 174, infoY, kInfo, SceneName);
  if (const Tqm_Man* own = OwnMan()) {
    // The scene's offset turns the man's coordinates into the ones shown; without a scene
    // controller they are shown unchanged.
    const int32_t ox = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetX : 0, oy = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetY : 0;
    const int32_t x = own->GetX() + ox, y = own->GetY() + oy;
    Text(Left + 234, infoY, kInfo, positionText_.For({x, y}, [&] { return PositionText(x, y); }));
  }
  if (qm_SceneCtrl) {
    const Tqm_SceneCtrl& s = *qm_SceneCtrl;
    Text(Left + 386, infoY, kInfo, calendarText_.For({s.Month, s.Day, s.Period, s.Quarter}, [&] {
      return CalendarText(s.Month, s.Day, s.Period, s.Quarter);
    }));
  }
  // 5. the test lines of the listed test characters
  const bool tester = TestIdFlag && NpcHooks.OwnIsListedTestId && NpcHooks.OwnIsListedTestId();
  // These lines lie in the area of the open bar, so they go when it is hidden.
  if (tester && !BarHidden) {
    if (qm_SceneCtrl) Text(Left + 192, Top - 90, kTest, std::to_string(qm_SceneCtrl->MapId));
    Text(Left + 192, Top - 70, kTest, std::string("驹:") + (SceneHandle ? SceneHandle->CurrentName : std::string()));
  }
  // 6. bar visibility
  PlaceBarWidgets();
  // 7. hunt count
  if (HuntActive && HuntKind >= 1 && HuntKind <= 3 && LogMode <= 2) {
    // Kinds 1 to 3 need a running hunt and stand 40 pixels higher when LogMode is 0. Kind 4 has
    // its own branch, which looks at neither.
    const std::string t = std::string("剩余") + kHuntNames[HuntKind] + "：" + std::to_string(HuntRemaining);
    c.DrawText(2, Left + 570, Top + (LogMode == 0 ? -100 : -60), 0, 0xFC00, 0x0000, 200, 15, t, true);
  } else if (HuntKind == 4) {
    const std::string t = std::string("剩余") + kHuntNames[4] + "：" + std::to_string(HuntRemaining);
    c.DrawText(2, Left + 570, Top - 60, 0, 0xFC00, 0x0000, 200, 15, t, true);
    // The test mode also counts the NPCs on the map.
    if (TestIdFlag && NPCManager)
      c.DrawText(2, Left + 570, Top - 40, 0, 0xFC00, 0x0000, 200, 15, std::to_string(NPCManager->Count), true);
  }
  // 8. the battle's event counters
  DrawBattleCounters();
}

// Paint comes first, then the child widgets, then the hints, so that a hint is never covered by a
// button. The early returns further down end the hints for the states they handle.
void Tqm_ControlForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (!BarHidden) HoverIfInside(handler, TRect{190, 537, 518, 569});
  DrawChildren(handler);
  // The mouse is made relative to the form, so the rectangles below can use the same offsets as
  // Paint.
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  if (!BarHidden && qm_GameSet) {
    // The remainder keeps the page to two digits, as the style's narrow wrap expects; page 7 shows
    // as "07".
    const int32_t shortcutPage = static_cast<int>(qm_GameSet->ShortcutPage) % 100;
    Text(Left + 166, Top - 50, kPage, shortcutPageText_.For({shortcutPage}, [&] {
      char page[8];
      std::snprintf(page, sizeof page, "%02d", shortcutPage);
      return std::string(page);
    }));
    if (In(mx, my, 528, -63, 545, -42)) Text(Left + 548, Top - 62, kKeyHint, "Ctrl+←");
    else if (In(mx, my, 528, -46, 570, -26)) Text(Left + 548, Top - 41, kKeyHint, "Ctrl+→");
    else if (In(mx, my, 528, -105, 545, -88)) Text(Left + 548, Top - 102, kKeyHint, "Ctrl+↑");
    else if (In(mx, my, 528, -88, 570, -68)) Text(Left + 548, Top - 85, kKeyHint, "Ctrl+↓");
  }
  // The clock's hint (the date and the game's year) and, while the second
  // log shows, the input method's name beside the clock.
  if (LogMode == 1 || LogMode == 2) {
    if (In(mx, my, 690, -42, 730, 1)) Text(Left + 580, Top - 42, kPlain, ClockHintText());
  } else {
    const int32_t l2 = SecondLogTop();
    // The raw mouse position is used here because l2 is a screen position.
    if (In(MenuMouseX(), MenuMouseY(), Left + 690, l2 - 42, Left + 730, l2 - 28))
      Text(Left + 580, l2 - 42, kPlain, ClockHintText());
    if (Hooks.ImeName) Text(Left + 765, l2 - 42, kImeName, Hooks.ImeName());
  }
  // Gauge values while Ctrl is held, or the hint of the gauge under the mouse.
  // The gauge texts wrap at 120 in the battle modes that show the battle's values.
  TextStyle gaugeStyle = kGaugeText;
  if (GaugeBattle()) gaugeStyle.wrap = 120;
  const auto gaugeHint = [&](int n) {
    Text(MenuMouseX(), MenuMouseY() - 15, gaugeStyle, GaugeText(n), kGaugeShadows[n - 1]);
  };
  // The collapsed panel shows neither status icons nor room for four texts, so it ends here with
  // at most one gauge hint, and with none while Ctrl is held.
  if (Collapsed) {
    if (CtrlHeld) return;
    static constexpr int32_t kRects[4][2] = {{6, 37}, {44, 76}, {83, 116}, {123, 156}};
    for (int i = 0; i < 4; ++i) {
      if (In(mx, my, kRects[i][0], -25, kRects[i][1], -4)) {
        gaugeHint(i + 1);
        break;
      }
    }
    return;
  }
  // The status icon under the mouse names its value.
  static constexpr int32_t kIcons[7][2] = {{7, 22}, {28, 45}, {50, 66}, {72, 88}, {94, 110}, {117, 132}, {138, 155}};
  for (int i = 0; i < 7; ++i) {
    if (!In(mx, my, kIcons[i][0], -133, kIcons[i][1], -115)) continue;
    // The status text can hold many names and gets a wrap of 450; the other icons show one number
    // and need 120.
    Text(Left + kIcons[i][0], Top - 149, TextStyle{0xFFFF, 0x001F, i == 3 ? 450 : 120, 20, false}, IconHint(i));
    break;
  }
  if (CtrlHeld) {
    // Ctrl shows all four values on their gauges, and the return keeps the mouse hint from being
    // drawn over them.
    for (int i = 0; i < 4; ++i) Text(Left + 13, Top - 97 + 23 * i, gaugeStyle, GaugeText(i + 1), kGaugeShadows[i]);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    // The rectangle is the gauge as Paint draws it: 13 + 136 gives 149, and -97 + 15 gives -82.
    if (In(mx, my, 13, -97 + 23 * i, 149, -82 + 23 * i)) {
      gaugeHint(i + 1);
      break;
    }
  }
}

// Gives other code the same text the panel shows; the gauge must be 1 to 4.
std::string Tqm_ControlForm::GaugeValueText(int gauge) { return GaugeText(gauge); }

std::string Tqm_ControlForm::ClockHintText() {
  const platform::LocalDateTime now = platform::LocalNow();
  const int year = qm_SceneCtrl ? qm_SceneCtrl->Year : 0;
  // The real date is followed by the game's year, which counts from 0: year 0 reads as 1, and so
  // does a missing scene controller.
  return std::to_string(now.year) + "年" + std::to_string(now.month) + "月" + std::to_string(now.day) + "日" + "玄穹" +
         std::to_string(year + 1) + "年";
}
