/*
 * Shows the sect's notes, a list of titles with the chosen note's text, and lets the head write
 * them. LoadNotes splits the received block into Titles and Texts and keeps the block itself for
 * comparison. The head's edits go through a title question and a memo form, which write into these
 * arrays only; nothing is sent until CloseForm has BuildChanges collect the named notes that
 * differ from the block. Selected is the index shared by the list, the editor and the answers of
 * the questions.
 */
#include "features/org/drel_myfactionrecord.h"

#include <algorithm>

#include "base/qm_textutil.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/org_state.h"
#include "features/org/org_windows.h"
#include "features/org/qm_orgruleform.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/group.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_textinputform.h"

namespace {
// Doubles as the mark of an unused note: code that needs to know whether a note is free compares
// its title with this text.
constexpr const char* kFreeNote = "新记事";

// Lines of 31 or 32 bytes cut off the front of a text of 33 bytes or more
// (never half a character), then the rest.
std::vector<std::string> NoteLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string rest(text);
  // A text of exactly 32 bytes stays on one line, as cutting starts at 33. Once started it goes on
  // while 32 or more are left: 40 single-byte characters give a line of 31 and a rest of 9.
  if (rest.size() >= 33) {
    while (rest.size() >= 32) {
      // A byte of 0x80 or more counts as the first of a two-byte character, so pos moves over
      // both. It stops at 31, or at 32 when such a character began at 30.
      size_t pos = 0;
      while (pos + 1 < 32 && pos < rest.size()) pos += static_cast<uint8_t>(rest[pos]) >= 0x80 ? 2 : 1;
      pos = std::min(pos, rest.size());
      lines.push_back(rest.substr(0, pos));
      rest.erase(0, pos);
    }
  }
  // An empty text still gives one empty line, so the result has at least one entry.
  if (!rest.empty() || lines.empty()) lines.push_back(rest);
  return lines;
}

// The text of a record begins at byte 16, so a shorter title has to be filled up with blanks.
std::string PadNoteTitle(const std::string& title) {
  std::string out = title;
  if (out.size() < 16) out.append(16 - out.size(), ' ');
  return out;
}
}  // namespace

// ---- the memo editor ------------------------------------------------------------

TDrel_EditMemo::TDrel_EditMemo(TDrel_MyFactionRecord* records) : Records(records) {
  Enabled = true;
  SetBorder(0);
  SetBounds(380, 200, 353, 217);
  Picture = WidgetCanvas().FindPicture("amuse21");
  PaperPicture = WidgetCanvas().FindPicture("amuse22");
  Memo = new TDrel_Memo(this);
  Memo->SetBounds(56, 57, 265, 102);
  // 100 bytes of text and 16 of title fill the 116 bytes that ReceivedRecord reads of a record.
  Memo->SetMaxLength(100);
  Memo->LineLimit = 30;
  Memo->Enabled = true;
  Memo->TextColor = 0x0841;
  OkButton = org_windows::PlacedButton<Tqm_Button>(this, "yes001", 118, 170, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = org_windows::PlacedButton<Tqm_Button>(this, "yes002", 187, 170, 48, 20);
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
}

// ShowText makes Memo the handler's active control, so the handler has to drop that pointer before
// the memo is gone.
TDrel_EditMemo::~TDrel_EditMemo() {
  if (qm_MenuHandler) qm_MenuHandler->Forget(Memo);
}

void TDrel_EditMemo::ShowText(const std::string& text) {
  SetVisible(true);
  if (qm_MenuHandler) {
    // The memo is active so that it gets the typing, while the whole form is modal, which keeps
    // the two buttons within reach.
    qm_MenuHandler->SetActive(Memo);
    qm_MenuHandler->SetModal(true, this);
  }
  const std::vector<std::string> lines = org_rules::CutMemoLines(text);
  Memo->Lines = lines;
  // The cursor goes to the end of the last line. CurLine and CurLineLength describe the row being
  // edited and must agree with CurRow. This needs at least one line from CutMemoLines.
  Memo->CurRow = static_cast<int32_t>(lines.size()) - 1;
  Memo->CurLine = lines.back();
  Memo->CurLineLength = static_cast<int32_t>(lines.back().size());
  Memo->CaretCol = Memo->CurLineLength;
}

// Only hides the form, since the records window keeps it for the next edit, and makes that window
// modal again.
void TDrel_EditMemo::Leave() {
  SetVisible(false);
  if (qm_MenuHandler && Records) qm_MenuHandler->SetModal(true, Records);
}

void TDrel_EditMemo::OkClick() {
  std::string joined;
  // The row being edited has its current text in CurLine, so that is taken in place of its entry
  // in Lines.
  for (size_t i = 0; i < Memo->Lines.size(); ++i)
    joined += TrimBlanks(static_cast<int32_t>(i) == Memo->CurRow ? Memo->CurLine : Memo->Lines[i]);
  // The limit is applied to the joined text, and the cut does not split a character.
  std::string text = CutAtCharacter(joined, 100);
  if (IsSimplifiedMode(false)) text = GbToBig5(text, true);
  // Changes the note in the records window only and renews the lines shown there; the sending
  // waits until that window closes.
  if (Records && Records->Selected >= 0 && Records->Selected < TDrel_MyFactionRecord::kNotes) {
    Records->Texts[static_cast<size_t>(Records->Selected)] = text;
    Records->SetTextLines(text);
  }
  Leave();
}

void TDrel_EditMemo::CancelClick() { Leave(); }

void TDrel_EditMemo::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  WidgetCanvas().DrawPicture(PaperPicture, Left + 46, Top + 50, true);
}

void TDrel_EditMemo::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// The distance from the press to the form's corner is kept, so the form follows the mouse without
// jumping.
void TDrel_EditMemo::MouseDown(TShiftState, int32_t x, int32_t y) {
  Dragging = 1;
  GrabX = x - Left;
  GrabY = y - Top;
}

void TDrel_EditMemo::MouseMove(TShiftState, int32_t x, int32_t y) {
  if (Dragging == 0) return;
  SetLeft(x - GrabX);
  SetTop(y - GrabY);
}

void TDrel_EditMemo::MouseUp(TShiftState, int32_t, int32_t) {
  Dragging = 0;
  // A form dropped beyond the sides of the 800-pixel screen comes back with 20 pixels showing: at
  // 780 on the right, or at 20 - 353 = -333 on the left.
  if (Left >= 800) SetLeft(780);
  else if (Left <= -Width) SetLeft(20 - Width);
  if (Top >= 600) SetTop(580);
  else if (Top < -Height) SetTop(20 - Height);
}

// ---- the records window ----------------------------------------------------------

TDrel_MyFactionRecord::TDrel_MyFactionRecord() {
  Enabled = true;
  SetBorder(0);
  SetBounds(125, 80, 599, 422);
  Picture = WidgetCanvas().FindPicture("merc02");
  BoxPicture = WidgetCanvas().FindPicture("teach04");
  ButtonPicture = WidgetCanvas().FindPicture("myteam06");
  CloseButton = org_windows::PlacedButton<Tqm_CloseButton>(this, "cls002", 560, 27, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseForm(); };
  Bar = new TDrel_ScrollBar(this);
  Bar->SetBounds(516, 88, 25, 240);
  Bar->SetBackPicture("vscrBG1");
  Bar->SetUpPicture("scr001");
  Bar->SetUpButtonBounds(520, 88, 18, 20);
  Bar->SetDownPicture("scr002");
  Bar->SetDownButtonBounds(520, 308, 18, 20);
  Bar->SetThumbPicture("scr003");
  Bar->SetThumbBounds(516, 110, 24, 20);
  Bar->Page = 10;
  // The notes are free until an answer is loaded, so the title list has something valid to show.
  Titles.fill(kFreeNote);
}

// The editor was added to the handler as a form of its own, so it is freed here explicitly.
TDrel_MyFactionRecord::~TDrel_MyFactionRecord() {
  if (Editor) FreeManagedForm(Editor);
}

// Records count from 1 here, as in the request, while the arrays count from 0. Without a received
// block every record is empty.
std::string TDrel_MyFactionRecord::ReceivedRecord(int32_t i) const {
  if (i < 1 || i > kNotes || Block.empty()) return std::string();
  return sect_windows::ShortText(Block, kRecordSize * static_cast<size_t>(i - 1), 116);
}

void TDrel_MyFactionRecord::LoadNotes(std::string_view payload) {
  Block.clear();
  if (payload.empty()) {
    Titles.fill(kFreeNote);
    Texts.fill(std::string());
  } else {
    // A block cut short: the records present are read as far as they go,
    // the missing ones are free notes.
    Block = std::string(payload.substr(0, std::min(payload.size(), kBlockSize)));
    for (int32_t i = 1; i <= kNotes; ++i) {
      const std::string record = ReceivedRecord(i);
      // The first 16 bytes are the title, with its padding taken off; the text follows from byte
      // 16.
      const std::string title = sect_windows::Trimmed(record.substr(0, std::min<size_t>(16, record.size())));
      const size_t at = static_cast<size_t>(i - 1);
      // A blank title makes the note free, and a text behind it is dropped.
      Titles[at] = title.empty() ? kFreeNote : title;
      Texts[at] = title.empty() || record.size() <= 16 ? std::string() : record.substr(16);
    }
  }
  // Selects the first note, so that Selected is a valid index for the code that uses it unchecked.
  Select(0);
}

void TDrel_MyFactionRecord::ShowRecords(std::string_view payload) {
  // The head's right is taken once at opening; buttons, presses and the sending at the close all
  // go by this value.
  IsHead = sect_windows::OwnIsHead() ? 1 : 0;
  LoadNotes(payload);
  Bar->SetCount(kNotes);
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_MyFactionRecord::SetTextLines(const std::string& text) { TextLines = NoteLines(text); }

// An index outside the notes is ignored and the old selection stays. Title and lines are copies,
// so Select has to run again after the arrays change.
void TDrel_MyFactionRecord::Select(int32_t index) {
  if (index < 0 || index >= kNotes) return;
  Selected = index;
  SelectedTitle = Titles[static_cast<size_t>(index)];
  SetTextLines(Texts[static_cast<size_t>(index)]);
}

void TDrel_MyFactionRecord::TitleAnswer(bool ok, const std::string& text) {
  if (!ok) {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
    return;
  }
  // The mark of a free note is refused as a title, because a note named so would count as unused.
  if (text.empty() || text == kFreeNote) return;
  // Cut to the 16 bytes of the title field without splitting a character, before the editor opens
  // for the text.
  Titles[static_cast<size_t>(Selected)] = CutAtCharacter(text, 16);
  SelectedTitle = Titles[static_cast<size_t>(Selected)];
  OpenEditor();
}

void TDrel_MyFactionRecord::DeleteAnswer(bool yes) {
  if (yes) {
    Titles[static_cast<size_t>(Selected)] = kFreeNote;
    Texts[static_cast<size_t>(Selected)].clear();
    Select(Selected);
  }
  // Either answer makes this window modal again.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

// Created at the first use and kept afterwards; later calls only load the text of the selected
// note.
void TDrel_MyFactionRecord::OpenEditor() {
  if (!Editor) {
    Editor = new TDrel_EditMemo(this);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(Editor);
  }
  Editor->ShowText(Texts[static_cast<size_t>(Selected)]);
}

// A changed note is written as its number from 1, its length and the record: note 3 with a 4-byte
// title and 20 bytes of text gives 3, then 16 + 20 = 36, then those 36 bytes. The result is empty
// when nothing differs.
std::string TDrel_MyFactionRecord::BuildChanges() const {
  std::string out;
  for (int32_t i = 1; i <= kNotes; ++i) {
    const size_t at = static_cast<size_t>(i - 1);
    if (Titles[at] == kFreeNote) continue;
    const std::string record = PadNoteTitle(Titles[at]) + Texts[at];
    // Compared with the title padded as it would be sent, so a note that was opened but left as it
    // was is not sent again.
    if (record == ReceivedRecord(i)) continue;
    out += static_cast<char>(i);
    out += static_cast<char>(record.size());
    out += record;
  }
  return out;
}

void TDrel_MyFactionRecord::CloseForm() {
  // Only the head's changes are sent, and before anything is freed, as they are built from this
  // window's arrays.
  if (IsHead) {
    const std::string changes = BuildChanges();
    if (!changes.empty() && qm_MsgSender) SendFactionRequest(*qm_MsgSender, 25, changes);
  }
  // The editor points back to this window, so it goes first.
  if (Editor) FreeManagedForm(Editor);
  if (OrgState::Of(OrgModule::Get()).MyFactionRecord.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).MyFactionRecord);
}

int32_t TDrel_MyFactionRecord::TitleRowAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t r = 0; r < Bar->Page; ++r) {
    const int32_t entry = Bar->Position + r;
    if (entry >= kNotes) break;
    // The reacting width follows the title, 8 pixels a byte and a margin of 5 on the right: a
    // 16-byte title ends at 370 + 128 = 498. A press further right misses the row.
    const int32_t right = 370 + 8 * static_cast<int32_t>(Titles[static_cast<size_t>(entry)].size());
    if (rx >= 365 && rx < right && ry >= 110 + 20 * r && ry < 126 + 20 * r) return entry;
  }
  return -1;
}

void TDrel_MyFactionRecord::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (const int32_t entry = TitleRowAt(x, y); entry >= 0) return Select(entry);
  // Choosing a title is open to every member; all below is for the head.
  if (!IsHead) return;
  const int32_t rx = x - Left, ry = y - Top;
  const bool free = Titles[static_cast<size_t>(Selected)] == kFreeNote;
  if (rx >= 363 && rx < 427 && ry >= 355 && ry < 371) {
    // A named note goes straight to the editor. A free one is asked for its title first, and
    // TitleAnswer then opens the editor.
    if (!free) return OpenEditor();
    // The answer looks the window up in the state instead of holding a pointer, as it may have
    // been closed meanwhile.
    return AskTextPlain("请输入记事的标题", [](bool ok, const std::string& text) {
      if (OrgState::Of(OrgModule::Get()).MyFactionRecord) OrgState::Of(OrgModule::Get()).MyFactionRecord->TitleAnswer(ok, text);
    });
  }
  if (rx >= 457 && rx < 521 && ry >= 355 && ry < 371 && !free) {
    AskOkCancel(0, "确定要删除" + Titles[static_cast<size_t>(Selected)] + "标题", [](uint8_t answer, int32_t) {
      if (OrgState::Of(OrgModule::Get()).MyFactionRecord) OrgState::Of(OrgModule::Get()).MyFactionRecord->DeleteAnswer(answer == 1);
    });
  }
}

void TDrel_MyFactionRecord::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The paper is joined from three slices of one picture, 85, 79 and 76 high. Each starts where
  // the one above ends, at 88, 173 and 252, which makes 240 in all, the height of the scroll bar.
  c.DrawPictureRect(BoxPicture, Left + 71, Top + 88, TRect{0, 0, 285, 85}, true);
  c.DrawPictureRect(BoxPicture, Left + 71, Top + 173, TRect{0, 6, 285, 85}, true);
  c.DrawPictureRect(BoxPicture, Left + 71, Top + 252, TRect{0, 17, 285, 93}, true);
  c.DrawText(0, Left + 404, Top + 90, 0, 0xFFE0, 0, 200, 20, "记事标题", true);
  c.DrawText(2, Left + 236, Top + 50, 0, 0xFFFF, 0, 200, 24, "门派记事", true);
  c.DrawText(0, Left + 85, Top + 100, 0, 0x001F, 0, 100, 20, "标题_", true);
  c.DrawText(0, Left + 85, Top + 120, 0, 0x001F, 0, 100, 20, "内容_", true);
  c.DrawText(0, Left + 133, Top + 100, 0, 0x0841, 0, 400, 20, SelectedTitle, true);
  // Four lines are enough for 100 bytes: three of at least 31 take 93, and at most 7 are left.
  for (size_t k = 0; k < TextLines.size() && k < 4; ++k)
    c.DrawText(0, Left + 85, Top + 140 + 20 * static_cast<int32_t>(k), 0, 0x0841, 0, 400, 20, TextLines[k], true);
}

void TDrel_MyFactionRecord::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  if (IsHead) {
    struct HeadButton {
      int32_t x;
      const char* label;
    };
    for (const HeadButton& b : {HeadButton{351, "掌门编辑"}, HeadButton{445, "删除记事"}}) {
      c.DrawPictureRect(ButtonPicture, Left + b.x, Top + 350, TRect{0, 0, 88, 24}, true);
      // The same area as in MouseDown: 351 + 12 = 363 to 427 and 445 + 12 = 457 to 521. A button
      // that is moved has to be moved in both places.
      const bool lit = mx >= b.x + 12 && mx < b.x + 76 && my >= 355 && my < 371;
      c.DrawText(0, Left + b.x + 12, Top + 355, 0, lit ? 0x0841 : 0xFFFF, lit ? 0xFFFF : 0, 100, 20, b.label, !lit);
    }
  }
  const int32_t hover = TitleRowAt(MenuMouseX(), MenuMouseY());
  for (int32_t r = 0; r < Bar->Page; ++r) {
    const int32_t entry = Bar->Position + r;
    if (entry >= kNotes) break;
    // A back colour of 0 stands for a plain line, which the last argument of DrawText passes on.
    // The line under the mouse takes precedence over the selected one.
    uint16_t text = 0xFFFF, back = 0;
    if (entry == hover) text = 0xF800, back = 0x07E0;
    else if (entry == Selected) text = 0x0841, back = 0xFFFF;
    c.DrawText(0, Left + 365, Top + 110 + 20 * r, 0, text, back, 200, 20, Titles[static_cast<size_t>(entry)], back == 0);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
