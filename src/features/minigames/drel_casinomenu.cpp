/*
 * Leads the player through choosing a game and setting up a table, one small dialog per step.
 * Choosing a game asks the server for its table list, while the setup runs from privacy through an
 * optional pass, the note, currency and stake to the time, whose step sends everything. Answers
 * are kept in the lobby, because each step is a new form that frees itself before the next one
 * opens. Code that closes a step must therefore copy what it still needs into locals first and
 * touch no member afterwards.
 */
#include "features/minigames/drel_casinomenu.h"

#include <algorithm>

#include "features/minigames/drel_casino.h"
#include "features/minigames/minigames_state.h"
#include "gamedata/dirty_word.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/tables.h"
#include "ui/drel_editor.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"

namespace {

// Strips spaces only, not tabs or line ends; a text of nothing but spaces becomes empty. " ab "
// has b = 1 and e = 2, so two characters are kept.
std::string MenuTrim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

struct MenuPlace {
  int32_t left, top, width, height;
};

// Screen place and size of a step. Step 2 is a choice too, but it does not count as a list step
// and takes the small window of the input steps.
MenuPlace PlaceOfStep(uint8_t kind) {
  if (TDrel_CasinoMenu::IsListStep(kind)) return {300, 110, 295, 326};
  if (kind == 4) return {380, 150, 353, 217};
  return {400, 160, 274, 184};
}

}  // namespace

TDrel_CasinoMenu* OpenCasinoMenu(uint8_t kind) {
  // Only one step can be open. A second call returns the open form and ignores the kind asked for,
  // which is why each step closes itself before it opens the next.
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance) return MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance.get();
  MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance.reset(new TDrel_CasinoMenu(kind));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance.get());
  // Comes after AddForm because FillOptions makes the form active and modal in the handler and
  // adds the note memo as a further form.
  MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance->FillOptions();
  return MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance.get();
}

TDrel_CasinoMenu::TDrel_CasinoMenu(uint8_t kind) : MenuKind(kind) { CreateControls(); }

// Gives up the owning pointer without a second delete when the form is deleted by another route.
// The memo is not a child but a form of its own, so it is taken out of the handler before it is
// deleted; otherwise the handler would keep a pointer to freed memory.
TDrel_CasinoMenu::~TDrel_CasinoMenu() {
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance.get() == this) MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance.release();
  if (NoteMemo) {
    if (qm_MenuHandler) {
      qm_MenuHandler->RemoveForm(NoteMemo);
      qm_MenuHandler->Forget(NoteMemo);
    }
    delete NoteMemo;
    NoteMemo = nullptr;
  }
}

// The limits written in these texts are the ones Range enforces, so both must be changed together.
// Step 2 has no prompt and falls to the empty default.
std::string TDrel_CasinoMenu::Prompt(uint8_t kind, uint8_t currencyKind) {
  switch (kind) {
    case 1: return "请选择游戏类别";
    case 3: return "请输入该桌通行密码";
    case 4: return "请输入桌长说明";
    case 5: return "请输入下25手的总时间范围1分~15分";
    case 6: return "请输入下10手的总时间范围1分~10分";
    case 7: case 8: return "请输入此局出手秒数范围5秒~60秒";
    case 9: return "请选择筹码为何？";
    case 10: return "请输入此局出手秒数范围5秒~10秒";
    case 11: return "请选择该桌下注大小";
    case 12: return "请输入此局出手秒数范围10秒~20秒";
    case 13: return currencyKind == 1 ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两";
    default: return "";
  }
}

// Inclusive limits of a number step; a kind without limits gets 0..0. All time steps end at 60 or
// lower, which lets ConfirmNumber store the value in one byte.
void TDrel_CasinoMenu::Range(uint8_t kind, uint8_t currencyKind, int32_t& low, int32_t& high) {
  low = high = 0;
  switch (kind) {
    case 5: low = 1, high = 15; break;
    case 6: low = 1, high = 10; break;
    case 7: case 8: low = 5, high = 60; break;
    case 10: low = 5, high = 10; break;
    case 12: low = 10, high = 20; break;
    case 13: low = 0, high = currencyKind == 1 ? 6000000 : 6000; break;
    default: break;
  }
}

void TDrel_CasinoMenu::CreateControls() {
  SetBorder(0);
  // The bounds are set before any control is made, since the memo's position is computed from Left
  // and Top.
  const MenuPlace p = PlaceOfStep(MenuKind);
  SetBounds(p.left, p.top, p.width, p.height);
  Visible = true;
  Enabled = true;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // Without a lobby the currency counts as 0, which gives the stake step the smaller range and the
  // shorter editor.
  const uint8_t currency =
      MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance ? MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->CurrencyKind : 0;
  if (IsListStep(MenuKind)) {
    Picture = c.FindPicture("cwugon2");
    CloseButton->SetBounds(250, 13, 16, 16);
    UpButton->SetBounds(250, 60, 30, 15);
    UpButton->Picture = c.FindPicture("cwugon22");
    DownButton->SetBounds(250, 280, 30, 15);
    DownButton->Picture = c.FindPicture("cwugon23");
    Thumb->SetBounds(251, 78, 13, 13);
    Thumb->Picture = c.FindPicture("cwugon24");
    Thumb->SetMinPos(78);
    Thumb->SetMaxPos(261);
  } else if (MenuKind == 2) {
    Picture = c.FindPicture("cwugon1");
    CloseButton->SetBounds(230, 10, 16, 16);
  } else if (MenuKind == 4) {
    Picture = c.FindPicture("amuse21");
    FramePicture = c.FindPicture("amuse22");
    OkButton = NewPictureButton(this, "yes001", 110, 164, 48, 20);
    CancelButton = NewPictureButton(this, "yes002", 179, 164, 48, 20);
    NoteMemo = new TDrel_Memo();
    // The memo stands in the handler by itself and needs screen coordinates, hence Left and Top;
    // the buttons and editors are children and are placed relative to the form.
    NoteMemo->SetBounds(Left + 43, Top + 56, 252, 100);
    NoteMemo->SetMaxLength(100);
    NoteMemo->Visible = true;
    NoteMemo->Enabled = true;
  } else {
    Picture = c.FindPicture("cwugon1");
    FramePicture = c.FindPicture("yes003");
    OkButton = NewPictureButton(this, "yes001", 67, 127, 48, 20);
    CancelButton = NewPictureButton(this, "yes002", 157, 127, 48, 20);
    // The pass is plain text; every other input step asks for a number.
    Tqm_Editor* editor = MenuKind == 3 ? new Tqm_Editor(this) : new TDrel_Editor(this);
    editor->SetBounds(60, 78, 136, 20);
    editor->TextColor = 0xFFE0;
    editor->Visible = true;
    editor->Enabled = true;
    editor->OnEnter = [this] { ConfirmInput(); };
    if (MenuKind == 3) {
      editor->SetMaxLength(6);
      PassEditor = editor;
    } else {
      editor->SetDigitsOnly(1);
      // The length follows the highest value of the step: 6000000 has seven digits, 6000 has four,
      // and the time limits have at most two.
      editor->SetMaxLength(MenuKind == 13 ? (currency == 1 ? 7 : 4) : 2);
      NumberEditor = editor;
    }
  }
  if (OkButton) OkButton->OnMouseDown = [this] { ConfirmInput(); };
  if (CancelButton) {
    CancelButton->OnMouseDown = [this] { CancelInput(); };
    CancelButton->Tag = 9;  // Esc presses it, as it does a close button
  }
}

void TDrel_CasinoMenu::FillOptions() {
  Options.clear();
  switch (MenuKind) {
    // Five names for six game kinds: kind 3 is not offered, and PickRow makes up for the gap in
    // the numbering.
    case 1: Options = {"围棋", "象棋", "五子棋", "象棋麻将", "步步高升"}; break;
    case 2: Options = {"设定为公开台桌", "设定为私人台桌"}; break;
    case 9: Options = {"玄穹币", "娱乐币"}; break;
    case 11:
      // With no lobby there is no game kind to ask about, and the list stays empty.
      if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) {
        for (uint32_t k = 1; k <= 4; ++k)
          Options.push_back(TDrel_Casino::StakeChoiceText(MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->GameKind,
                                                          MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->CurrencyKind, k));
      }
      break;
    default: break;
  }
  RowCount = static_cast<int32_t>(Options.size());
  // At most eight rows are visible, and PageRows is also what RowAt and Draw loop over. The
  // longest list here has five entries.
  PageRows = std::min(8, RowCount);
  TopRow = 0;
  PlaceThumb();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  // These steps have no close button, so they are left through the cancel button, which also
  // clears the table selected in the lobby.
  if (IsInputStep(MenuKind) || MenuKind == 4) {
    CloseButton->Visible = false;
    if (qm_MenuHandler) {
      if (NoteMemo) {
        qm_MenuHandler->AddForm(NoteMemo);
        // Made active after the form itself, so that typing goes straight to the memo, or below to
        // the editor.
        qm_MenuHandler->SetActive(NoteMemo);
      } else if (PassEditor || NumberEditor) {
        qm_MenuHandler->SetActive(PassEditor ? PassEditor : NumberEditor);
      }
    }
  }
  // The scroll controls come with the base form and have no use without a list.
  if (!IsListStep(MenuKind)) {
    UpButton->Visible = DownButton->Visible = Thumb->Visible = false;
  }
}

// ---- answers -------------------------------------------------------------------------

void TDrel_CasinoMenu::PickRow(int32_t row) {
  // Forgets an earlier pick first, so an invalid row leaves -1, which CloseHook reads as no choice
  // made.
  Choice = -1;
  if (MenuKind == 2) {
    if (row < 0 || row > 1) return;
    Choice = row + 1;
  } else if (IsListStep(MenuKind)) {
    // The row counts from the top of the visible part; TopRow turns it into an index of Options.
    const int32_t picked = TopRow + row;
    if (row < 0 || picked >= static_cast<int32_t>(Options.size())) return;
    Choice = picked + 1;
    // Skips kind 3, which the list leaves out: the third name gives Choice 3 and becomes kind 4,
    // the fifth becomes kind 6.
    if (MenuKind == 1 && Choice > 2) ++Choice;
  } else {
    return;
  }
  TDrel_Casino* lobby = MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance.get();
  switch (MenuKind) {
    case 1:
      if (qm_MsgSender) SendTablePage(*qm_MsgSender, static_cast<uint8_t>(Choice), 1);
      // The command panel carries the game kind over to the lobby, whose InitGameKind reads and
      // clears it.
      if (qm_CommandForm) qm_CommandForm->ServiceParam = static_cast<uint32_t>(Choice);
      CloseHook();
      break;
    case 2: {
      if (!lobby) return;
      lobby->SetupPrivacy = static_cast<uint8_t>(Choice);
      // Only a private table asks for a pass; a public one goes straight to the note.
      const uint8_t next = Choice == 2 ? 3 : 4;
      // CloseHook deletes this form, so next is a local and no member is used after it. Closing
      // must come first, or OpenCasinoMenu would return this step again.
      CloseHook();
      OpenCasinoMenu(next);
      break;
    }
    case 9: {
      // The second currency is only answered with a note, and the step stays open for another
      // pick.
      if (Choice == 2) {
        AddNote("此功能尚未开放", 0);
        return;
      }
      if (qm_CommandForm) qm_CommandForm->ServiceParam = 0;
      if (!lobby) return;
      lobby->CurrencyKind = static_cast<uint8_t>(Choice);
      // Kinds 5 and 6 choose among four fixed stakes; the others that get here type an amount.
      const uint8_t next = lobby->GameKind == 5 || lobby->GameKind == 6 ? 11 : 13;
      CloseHook();
      OpenCasinoMenu(next);
      break;
    }
    case 11: {
      if (qm_CommandForm) qm_CommandForm->ServiceParam = 0;
      if (!lobby) return;
      lobby->SetupStake = static_cast<uint32_t>(Choice);
      // Of the two kinds with fixed stakes, 5 continues with the 5 to 10 second step and 6 with
      // the 10 to 20 second step.
      const uint8_t next = lobby->GameKind == 5 ? 10 : 12;
      CloseHook();
      OpenCasinoMenu(next);
      break;
    }
    default:
      break;
  }
}

// Reached from the OK button and from Enter in the editor. Depending on the step, it may have
// deleted the form by the time it returns.
void TDrel_CasinoMenu::ConfirmInput() {
  if (MenuKind == 3) {
    if (!PassEditor || MenuTrim(PassEditor->Text).empty()) return;
    if (!MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) return;
    // The pass is always six bytes, filled up with spaces: "ab" becomes "ab" and four spaces. A
    // blank one is refused above, since six spaces stand for no pass.
    std::string pass = PassEditor->Text.substr(0, 6);
    pass.resize(6, ' ');
    MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->SetupPass = pass;
    CloseHook();
    OpenCasinoMenu(4);
    return;
  }
  if (MenuKind == 4) {
    ConfirmNote();
    return;
  }
  if (IsInputStep(MenuKind)) ConfirmNumber();
}

// Joins the memo's lines into one text with nothing between them; each line is trimmed and masked
// by itself before it is added.
void TDrel_CasinoMenu::ConfirmNote() {
  std::string note;
  if (NoteMemo)
    for (const std::string& line : NoteMemo->Lines) note += gamedata::MaskText(MenuTrim(line));
  if (note.size() > 100) note.resize(100);
  note = GbToBig5(note, IsSimplifiedMode(false));
  // A blank note is replaced by a standard sentence, so the lobby does not store an empty one.
  if (MenuTrim(note).empty()) note = "桌长无讯息留言";
  TDrel_Casino* lobby = MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance.get();
  if (!lobby) return;
  lobby->SetupNote = note;
  // Kind 3 has neither currency nor stake and goes straight to its time step.
  const uint8_t next = lobby->GameKind == 3 ? 7 : 9;
  CloseHook();
  OpenCasinoMenu(next);
}

void TDrel_CasinoMenu::ConfirmNumber() {
  if (!NumberEditor || NumberEditor->Text.empty()) return;
  TDrel_Casino* lobby = MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance.get();
  int32_t low = 0, high = 0;
  Range(MenuKind, lobby ? lobby->CurrencyKind : 0, low, high);
  int64_t value = 0;
  for (char ch : NumberEditor->Text) {
    // The size test stops a long input well before the 64-bit value could overflow. The result -1
    // lies below every lower limit, so it is refused like any number out of range.
    if (ch < '0' || ch > '9' || value > 100000000) {
      value = -1;
      break;
    }
    value = value * 10 + (ch - '0');
  }
  if (value < low || value > high) {
    // A refused number empties the editor and the step stays open for another try.
    NumberEditor->Clear();
    return;
  }
  if (!lobby) return;
  if (MenuKind == 13) {
    lobby->SetupStake = static_cast<uint32_t>(value);
    // The time step follows from the game kind: kind 1 leads to step 5, kind 2 to step 6 and kind
    // 4 to step 8.
    const uint8_t next = static_cast<uint8_t>(lobby->GameKind + 4);
    CloseHook();
    OpenCasinoMenu(next);
    return;
  }
  lobby->SetupTime = static_cast<uint8_t>(value);
  // A pass left from an earlier private setup must not go out with a public table.
  if (lobby->SetupPrivacy == 1) lobby->SetupPass = "      ";
  if (qm_MsgSender) {
    const uint8_t table = lobby->SelectedTable;
    // For steps 10 and 12 the stored stake is a choice of 1..4 and fits one byte; the other games
    // send the full amount. The stake message goes out before the setup itself.
    if (MenuKind == 10)
      SendChessMjStake(*qm_MsgSender, table, static_cast<uint8_t>(lobby->SetupStake), lobby->CurrencyKind);
    else if (MenuKind == 12)
      SendPokerStake(*qm_MsgSender, table, static_cast<uint8_t>(lobby->SetupStake), lobby->CurrencyKind);
    else
      SendTableStake(*qm_MsgSender, lobby->GameKind, table, lobby->CurrencyKind, lobby->SetupStake);
    SendTableSetup(*qm_MsgSender, lobby->GameKind, table, lobby->SetupPass, lobby->SetupTime,
                   lobby->SetupNote.substr(0, 100));
  }
  // From now on a click on a free table only asks for confirmation instead of opening this menu
  // again. Clearing Idle stops the player from choosing another table in the meantime.
  lobby->SetupStored = true;
  lobby->Idle = false;
  CloseHook();
}

// Drops the table selection, but answers already given in earlier steps stay in the lobby.
void TDrel_CasinoMenu::CancelInput() {
  if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->SelectedTable = 0;
  CloseHook();
}

void TDrel_CasinoMenu::CloseHook() {
  // Worked out before the form is freed, as both members are gone afterwards. Only the game list
  // closed without a pick gives the cursor back here.
  const bool restore = MenuKind == 1 && Choice == -1;
  // The modal state is lifted while the form still exists, because the handler is given its
  // pointer.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  FreeManagedForm(MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance);  // deletes this (and the memo)
  if (restore) RestoreGameCursor(TGameCursorGiver::GameList);
}

// ---- drawing and clicks --------------------------------------------------------------

int32_t TDrel_CasinoMenu::RowAt(int32_t x, int32_t y) const {
  // Returns a visible row counted from 0, or -1 between and outside the rows; callers add TopRow
  // themselves. In step 2 the second row covers heights 100 to 115, in a list the third covers 140
  // to 154.
  const int32_t mx = x - Left, my = y - Top;
  if (MenuKind == 2) {
    for (int32_t i = 0; i < 2; ++i)
      if (mx >= 81 && mx < 200 && my >= 65 + 35 * i && my < 65 + 35 * i + 16) return i;
    return -1;
  }
  if (!IsListStep(MenuKind)) return -1;
  for (int32_t i = 0; i < PageRows; ++i)
    if (mx >= 100 && mx < 200 && my >= 90 + 25 * i && my < 90 + 25 * i + 15) return i;
  return -1;
}

void TDrel_CasinoMenu::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const std::string prompt =
      Prompt(MenuKind, MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance ? MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->CurrencyKind : 0);
  if (MenuKind == 1) c.DrawText(0, Left + 84, Top + 45, 0, 0x0540, 0, 116, 20, prompt, true);
  else if (MenuKind == 9 || MenuKind == 11) c.DrawText(0, Left + 64, Top + 50, 0, 0x0540, 0, 148, 20, prompt, true);
  else if (MenuKind == 3) c.DrawText(0, Left + 64, Top + 50, 0, 0x001F, 0, 148, 20, prompt, true);
  else if (MenuKind == 4) c.DrawText(0, Left + 120, Top + 30, 0, 0x001F, 0, 148, 20, prompt, true);
  else if (MenuKind != 2) c.DrawText(0, Left + 64, Top + 30, 0, 0x001F, 0, 148, 20, prompt, true);
  if (IsListStep(MenuKind)) c.DrawPicture(c.FindPicture("cwugon21"), Left + 258, Top + 85, true);
  // Only the input steps and the note step set a frame picture, so the sign test skips it for the
  // others.
  if (FramePicture >= 0) {
    if (MenuKind == 4) c.DrawPicture(FramePicture, Left + 46, Top + 56, true);
    else c.DrawPicture(FramePicture, Left + 60, Top + 80, true);
  }
}

void TDrel_CasinoMenu::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
  if (MenuKind == 2) {
    for (int32_t i = 0; i < 2 && i < static_cast<int32_t>(Options.size()); ++i) {
      const bool h = i == hover;
      c.DrawText(0, Left + 81, Top + 65 + 35 * i, 0, h ? 0x07E0 : 0x001F, h ? 0xF800 : 0, 200, 20,
                 Options[static_cast<size_t>(i)], !h);
    }
  } else if (IsListStep(MenuKind)) {
    const int32_t wrap = MenuKind == 1 ? 116 : 232;
    for (int32_t i = 0; i < PageRows; ++i) {
      const int32_t row = TopRow + i;
      if (row >= static_cast<int32_t>(Options.size())) break;
      const std::string& text = Options[static_cast<size_t>(row)];
      // Centres the text, counting 8 pixels a byte, and moves it another 8 pixels left: 6 bytes in
      // a width of 295 give (295 - 48 - 16) / 2 = 115. RowAt does not follow this, its sensitive
      // strip stays at 100 to 200.
      const int32_t x = (Width - 8 * static_cast<int32_t>(text.size()) - 16) / 2;
      const bool h = i == hover;
      c.DrawText(0, Left + x, Top + 90 + 25 * i, 0, h ? 0x07E0 : 0x001F, h ? 0xF800 : 0, wrap, 20, text, !h);
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TDrel_CasinoMenu::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) {
    // A click beside the rows also takes back a pick, so closing the game list afterwards counts
    // as leaving without a choice.
    Choice = -1;
    return;
  }
  // Must stay the last statement, since a valid pick may delete this form.
  PickRow(row);
}
