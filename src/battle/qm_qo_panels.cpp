// The battle's command bar and command menu, drawn over the windows while a
// battle shows: one icon per offered command (the pointed one lit, its
// caption as a hint after half a second), the arenas' kill list, and the
// list of the command whose menu is open.
#include <algorithm>
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_fight.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/wex_kfmanager.h"
#include "ui/qm_commandform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The fixed entries of the internal-power menu (command 17) and of the
// mercenary's tactics menu (command 21); every text is 14 bytes.
const char* const kInnerPowerEntries[] = {"   内力逼毒   ", "   内力冲穴   ", "    传内力    ",
                                          "   内力攻击   ", "   吸取内力   ", "   化去内力   ",
                                          "     取消     "};
// The two extra entries stand before the last one, so entries 1 to 6 keep the same row numbers in
// both lists; the tests by row number in CommandMenuLines rely on that.
const char* const kInnerPowerDeveloperEntries[] = {"   内力逼毒   ", "   内力冲穴   ", "    传内力    ",
                                                   "   内力攻击   ", "   吸取内力   ", "   化去内力   ",
                                                   "   菩提结界   ", "   大地之力   ", "     取消     "};
const char* const kTacticsEntries[] = {"   主动攻击   ", "   弱点攻击   ", "   台柱攻击   ", "   回避攻击   ",
                                       "   完全防御   ", "   保护雇主   ", "   退后防御   ", "   走为上策   ",
                                       "   玩家控制   ", "     取消     "};

// The five low bits of a 5-6-5 pixel. A menu line that takes it for both Normal and Pointed does
// not change its text colour under the pointer.
constexpr uint16_t kMenuBlue = 0x001F;

bool PanelCommandIn(int32_t c, std::initializer_list<int32_t> list) {
  for (int32_t v : list)
    if (v == c) return true;
  return false;
}

// Draws nothing without a font or for an empty text. The font's last argument has the opposite
// sense of opaqueBack, hence the negation.
void BarText(int32_t x, int32_t y, uint16_t colour, uint16_t back, int32_t wrap, const std::string& text,
               Tqm_MemSur& screen, bool opaqueBack) {
  if (ChineseFont && !text.empty())
    ChineseFont->DrawTextToMem(x, y, 0, colour, back, wrap, 15, text, screen, !opaqueBack);
}

}  // namespace

// Opens the command phase first and draws afterwards, so a bar that becomes due shows in the same
// frame. This is also where QoFight is tested; both draw methods below dereference it without
// asking again.
void TQo::DrawBattlePanels(Tqm_MemSur& screen) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  // In a flagged-scene battle the bar shows, and the command phase opens,
  // only while the server has granted the own fighter its turn.
  if (IsFlaggedSceneBattle() && f.Players[0].TurnGranted == 0) return;
  // A finished command and a lead value of at least 43 bring the bar back at stage 1. CommandDone
  // has to be cleared here: if it stayed set, each frame would force stage 1 again and a menu
  // opened at stage 2 would close at once.
  if (f.CommandDone && f.IsLeadValueAtLeast43()) {
    f.CtrlHeld = 0;
    f.CurCommand.Visible = 1;
    f.CurCommand.Stage = 1;
    f.CommandDone = 0;
  }
  // The bar draws only at stage 1 and the menu only at stage 2, so one frame shows at most one of
  // them.
  DrawCommandBar(screen);
  DrawCommandMenu(screen);
}

// Maps a command number to a sheet and a source rectangle in it; the place on the screen comes
// from CommandTable. A number no branch takes returns the icon as it was made, and DrawCommandBar
// skips an icon whose Picture is null.
TQo::BarIcon TQo::CommandIcon(int32_t k, bool pointed, bool simplified) {
  BarIcon icon;
  const TQo_Fight* f = QoFight;
  // Source row of the lit and the plain icon. The sheets cut by strip have their lit row one pixel
  // lower, at 97 instead of 96.
  const int32_t row = pointed ? 96 : 48, rowB = pointed ? 97 : 48;
  auto set = [&](TMyImage* pic, int32_t left, int32_t top, int32_t width, int32_t height) {
    icon = {pic, left, top, width, height};
  };
  // In these sheets the simplified-script icon lies 48 pixels right of the traditional one, so a
  // command takes 96 pixels. Command 18 starts at (18 - 17) * 96 = 96, or at 144 in simplified
  // mode.
  auto strip = [&](TMyImage* pic, int32_t c) { set(pic, c + (simplified ? 48 : 0), rowB, 50, 48); };
  // Icons lie 48 apart in command order, so command 5 starts at 192. Commands 6 and 8 keep their
  // regular places, 240 and 336, for traditional script and have separate simplified icons at 720
  // and 672.
  if (PanelCommandIn(k, {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 26})) set(Pictures.Table2.get(), (k - 1) * 48, row, 50, 48);
  else if (k == 6) set(Pictures.Table2.get(), simplified ? 720 : 240, row, 50, 48);
  else if (k == 8) set(Pictures.Table2.get(), simplified ? 672 : 336, row, 50, 48);
  else if (k == 15 || k == 16) strip(Pictures.Table4.get(), k == 15 ? 0 : 96);
  else if (k >= 17 && k <= 19) strip(Pictures.Table7.get(), (k - 17) * 96);
  else if (k == 20) strip(Pictures.Table8.get(), 0);
  else if (k == 21) strip(Pictures.Table9.get(), 0);
  else if (k == 27 && f && f->KnowsUniqueSkill()) strip(Pictures.Table10.get(), 0);
  else if (k >= 30 && k <= 33 && f && f->ExtraCommandAvailable(static_cast<uint8_t>(k - 29)))
    set(Pictures.Table30s.get(), (k - 30) * 44, row, 44, 48);
  else if (k == 34) {
    // The row of the three-way setting (peace, service, all) that the
    // command panel keeps; a value the server sent beyond them shows the first.
    const int32_t m = qm_CommandForm && qm_CommandForm->BattleModeByte <= 2 ? qm_CommandForm->BattleModeByte : 0;
    set(Pictures.M9_004.get(), pointed ? 82 : 0, m * 33, 82, 33);
  }
  return icon;
}

void TQo::DrawCommandBar(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const TableStructure& cur = f.CurCommand;
  // Each of these conditions hides the whole bar, the arena pictures and the kill list with it,
  // since the method returns before drawing anything.
  if (f.BattleMode == 19 || !cur.Visible || cur.Stage != 1 || f.ContinuousAction || f.CurCommand.QueuedCommand[3] ||
      f.Players[0].Status[Human::Confused] != 0)
    return;
  const bool simplified = IsSimplifiedMode(false);
  const bool arena = TQo_Fight::IsOnMap1750Or1751();
  const int32_t p = cur.ChosenKind;
  auto drawIcon = [&](int32_t i, bool pointed) {
    const BarIcon icon = CommandIcon(i, pointed, simplified);
    // No picture means either a command without an icon or a sheet that is not loaded; the button
    // then still gets its caption as a hint.
    if (icon.Picture)
      icon.Picture->Draw(0, 0, icon.Left, icon.Top, icon.Width, icon.Height, f.CommandTable[i].Left,
                         f.CommandTable[i].Top, 1, 0, screen);
  };
  // Buttons count from 1, in step with the command numbers and with ChosenKind.
  for (int32_t i = 1; i <= TQo_Fight::kButtonCount; ++i) {
    TableStructure& b = f.CommandTable[i];
    if (!b.Enabled) continue;
    if (arena) {
      if (f.PanelViewToggle && Pictures.Cwugon29 && Pictures.Cwugon29->Picture)
        Pictures.Cwugon29->Draw(0, 0, 0, 0, Pictures.Cwugon29->Picture->Width, Pictures.Cwugon29->Picture->Height, 0,
                                20, 1, 0, screen);
      if (Pictures.KBut28 && Pictures.KBut28->Picture)
        Pictures.KBut28->Draw(0, 0, 0, 0, Pictures.KBut28->Picture->Width, Pictures.KBut28->Picture->Height, 0, 0, 1,
                              0, screen);
    }
    // Leaving a button clears its running flag, so pointing at it again starts the half second
    // anew.
    if (i != p) {
      drawIcon(i, false);
      f.HintRunning[static_cast<size_t>(i)] = 0;
      continue;
    }
    // The timer starts only on the first frame of pointing. Restarting it on each frame would keep
    // Elapsed near zero and the hint would never show.
    if (!f.HintRunning[static_cast<size_t>(i)]) {
      b.Timer.Start();
      f.HintRunning[static_cast<size_t>(i)] = 1;
    }
    drawIcon(i, true);
    // A button being dragged to a new place shows no hint.
    if (b.Timer.Elapsed() <= 500 || f.CurCommand.ButtonDragging) continue;
    // Length in bytes, not characters. Each byte moves the caption 2 pixels left to keep it
    // roughly centred: 4 bytes start at Left + 7, 8 bytes at Left - 1.
    const int32_t n = static_cast<int32_t>(b.Caption.size());
    // These buttons carry the hint above them, in white on green; the others have it in black on
    // yellow, below or, for command 26, beside the middle with a wider wrap.
    if (PanelCommandIn(i, {22, 23, 24, 25, 28}))
      BarText(b.Left + 15 - 2 * n, b.Top - 15, 0xFFFF, 0x0540, 100, b.Caption, screen, true);
    else if (i == 26)
      BarText(b.Left + 40 - 2 * n, b.Top + 30, 0x0000, 0xFFE0, 220, b.Caption, screen, true);
    else
      BarText(b.Left + 15 - 2 * n, b.Top + 48, 0x0000, 0xFFE0, 100, b.Caption, screen, true);
  }
  // The arenas' kill list: its headings and the battle's spoils.
  if (arena && f.PanelViewToggle) {
    DrawFightText(50, 30, "玩家名称:", 0xFC00, 2, screen, 150);
    DrawFightText(140, 30, "人斩:", 0xFC00, 2, screen, 150);
    // Counts the rows drawn, not the records read, so a record without a name leaves no gap: if
    // the first is empty, the second stands at y 60.
    int32_t r = 0;
    if (qm_Role1)
      for (const Tqm_Role::ArenaKillRec& k : qm_Role1->ArenaKills) {
        if (k.Name.empty()) continue;
        DrawFightText(10, 60 + 20 * r, k.Name, 0x0015, 2, screen, 150);
        DrawFightText(153, 60 + 20 * r, std::to_string(k.Count), 0xF800, 2, screen, 150);
        ++r;
      }
    const int32_t spoils = qm_Role1 ? qm_Role1->SpoilsBalance : 0;
    DrawFightText(40, 236, "战利金:" + std::to_string(spoils) + "金", 0xF800, 2, screen, 150);
  }
}

// Builds the rows of the open menu without drawing them: the skill names of the command's table
// entry, replaced by fixed texts for commands 17 and 21. QoFight must exist. A ChosenKind outside
// the table gives an empty list.
std::vector<TQo::MenuLine> TQo::CommandMenuLines() {
  std::vector<MenuLine> lines;
  TQo_Fight& f = *QoFight;
  const int32_t c = f.CurCommand.ChosenKind;
  if (c < 1 || c > TQo_Fight::kButtonCount) return lines;
  const TableStructure& b = f.CommandTable[c];
  // At most 16 rows; Skills is read from index 1, so row j belongs to Skills[j].
  const int32_t count = std::min<int32_t>(b.SkillCount, 16);
  const Tqm_Man* own = OwnMan();
  const bool developer = own && f.HasDeveloperInnerPowerMenu(static_cast<int32_t>(own->Id));
  for (int32_t j = 1; j <= count; ++j) {
    MenuLine line;
    line.Text = KFManager ? KFManager->GetSkillName(b.Skills[static_cast<size_t>(j)].SkillId, 0) : std::string();
    if (c == 17) {
      // The row count still comes from SkillCount. Rows beyond the fixed list keep their skill
      // name, and the test against the list's size guards the index j - 1.
      const size_t fixed = developer ? std::size(kInnerPowerDeveloperEntries) : std::size(kInnerPowerEntries);
      if (static_cast<size_t>(j) <= fixed)
        line.Text = developer ? kInnerPowerDeveloperEntries[j - 1] : kInnerPowerEntries[j - 1];
      // The internal-power skill's use mask, the one that choosing an entry
      // obeys (a skill id of 9999 or more has none).
      const int32_t art = b.Skills[1].SkillId;
      // With an id of 9999 or more the mask is 0 and no lookup is made. Only the low eight bits
      // reach MenuUseAllowed, and the test leaves out the last row, which therefore stays
      // selectable whatever the mask says.
      const uint16_t mask = art >= 9999 ? 0 : f.InternalArtMask(art);
      if (j < count && !TQo_Fight::MenuUseAllowed(static_cast<uint8_t>(j), static_cast<uint8_t>(mask))) {
        line.Normal = line.Pointed = kMenuBlue;
        line.Selectable = false;
      }
      // Being sealed changes only the colours; Selectable stays as the mask test left it. Row 2 is
      // not in the list and keeps its colour.
      if (f.Players[0].Status[Human::Sealed] != 0 && PanelCommandIn(j, {1, 3, 4, 5, 6})) line.Normal = line.Pointed = kMenuBlue;
    } else if (c == 21 && j <= 10) {
      line.Text = kTacticsEntries[j - 1];
    }
    lines.push_back(line);
  }
  return lines;
}

// Besides drawing, this stores the pointed row and the menu's shift in the fight, so calling it
// changes state. ChosenRow is set first because the loop below compares it with each row.
void TQo::DrawCommandMenu(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (!f.CurCommand.Visible || f.CurCommand.Stage != 2 || f.ContinuousAction || f.CurCommand.QueuedCommand[3]) return;
  f.CurCommand.ChosenRow = f.ListRowAt();
  const int32_t c = f.CurCommand.ChosenKind;
  if (c < 1 || c > TQo_Fight::kButtonCount) return;
  const TableStructure& b = f.CommandTable[c];
  // Keeps the 178 by 227 frame inside an 800 by 480 area. A button at Left 650 leaves 150, less
  // than 170, so the menu moves to x 500; at Left 630 exactly 170 remain and it stays. A button at
  // Top 300 leaves 180, less than 220, and the menu moves to y 100.
  f.MenuShiftX = 800 - b.Left < 170 ? -150 : 0;
  f.MenuShiftY = 480 - b.Top < 220 ? -200 : 0;
  const int32_t x = b.Left + f.MenuShiftX, y = b.Top + f.MenuShiftY;
  if (Pictures.TalkWin2) Pictures.TalkWin2->Draw(0, 0, 0, 0, 178, 227, x, y, 1, 0, screen);
  const std::vector<MenuLine> lines = CommandMenuLines();
  for (size_t j = 1; j <= lines.size(); ++j) {
    const MenuLine& line = lines[j - 1];
    // Rows count from 1, so a ChosenRow of 0 lights nothing, and a row that is not Selectable is
    // never lit.
    const bool pointed = f.CurCommand.ChosenRow == j && line.Selectable;
    // Centres the text at 4 pixels a byte: a 14-byte entry starts at x + 29. Rows are 20 pixels
    // apart, the third at y + 55.
    const int32_t tx = x + 85 - 4 * static_cast<int32_t>(line.Text.size());
    const int32_t ty = y + 15 + 20 * static_cast<int32_t>(j - 1);
    // The pointed entry's glyph cells stand on red.
    DrawFightText(tx, ty, line.Text, pointed ? line.Pointed : line.Normal, pointed ? 3 : 2, screen, 15);
  }
}
