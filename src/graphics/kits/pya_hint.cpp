/*
 * Shows two modal windows, a hint of several lines and a choice list, each gated by its own Shown
 * flag. Opening either one makes it modal and active in the window manager, then fills and places
 * its texts; closing clears Shown and releases the modal state. While the list is open, each Draw
 * turns the mouse position into Selected, and a press merely confirms that value. The result goes
 * to the callback given to Open, after the window has let go of the screen.
 */
#include "graphics/kits/pya_hint.h"

#include <algorithm>

#include "graphics/kits/b_listbox.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TPya_ShowHint* PyaShowHint = nullptr;
TPya_SelectForm* PyaSelectForm = nullptr;

TPya_ShowHint::TPya_ShowHint() {
  Enabled = true;
  SetBounds(242, 112, 316, 288);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add014");
  CloseButton = new Tqm_Button(this);
  CloseButton->SetBounds(290, 12, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->Tag = 9;
  CloseButton->OnMouseDown = [] { CloseShowHint(); };
  Lines.resize(kLines);
}

void TPya_ShowHint::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // LastLine is an inclusive index, so 0 still draws one slot. Ten lines fit: the last starts at
  // 30 + 25 * 9 = 255 in a window 288 high.
  for (int32_t i = 0; i <= LastLine && i < static_cast<int32_t>(Lines.size()); ++i)
    canvas.DrawText(0, Left + 20, Top + 30 + 25 * i, 0, 0xFFE0, 0, 360, 20, Lines[static_cast<size_t>(i)], true);
}

void TPya_ShowHint::Draw(Tqm_MenuHandler& handler) {
  if (!Shown) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void ShowPyaHint(const std::vector<std::string>& lines) {
  TPya_ShowHint& hint = EnsureManagedForm(PyaShowHint);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(true, &hint);
    qm_MenuHandler->SetActive(&hint);
  }
  const size_t n = std::min(lines.size(), TPya_ShowHint::kLines);
  // All slots are emptied first, so a short hint shows nothing left over from a longer one.
  hint.Lines.assign(TPya_ShowHint::kLines, std::string());
  for (size_t i = 0; i < n; ++i) hint.Lines[i] = CutAtCharacter(lines[i], TPya_ShowHint::kLineBytes);
  // No lines: LastLine 0 draws the one empty slot.
  hint.LastLine = static_cast<uint8_t>(n == 0 ? 0 : n - 1);
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : 0;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : 0;
  // Centred on the mouse but kept on the 800 by 600 screen: with the mouse at 700, 700 - 158 = 542
  // is pulled back to 484.
  hint.SetLeft(std::clamp(mx - hint.Width / 2, 0, 800 - hint.Width));
  hint.SetTop(std::clamp(my - hint.Height / 2, 0, 600 - hint.Height));
  hint.Shown = true;
  hint.SetVisible(true);
}

// The modal state is released even if the hint was never made or is already hidden.
void CloseShowHint() {
  if (PyaShowHint) PyaShowHint->Shown = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
}

// ---- TPya_SelectForm ----------------------------------------------------------------

TPya_SelectForm::TPya_SelectForm() {
  Enabled = true;
  SetBounds(300, 200, 194, 195);
  Picture = WidgetCanvas().FindPicture("add001");
}

void TPya_SelectForm::Open(const std::vector<std::string>& texts,
                           std::function<void(bool answered, uint8_t index)> onSelect) {
  Shown = true;
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(true, this);
    qm_MenuHandler->SetActive(this);
  }
  // 0 is the title's index and doubles as "nothing chosen yet".
  Selected = 0;
  OnSelect = std::move(onSelect);
  Entries.clear();
  // Sum of the extra height of the two-row texts so far. A 25-byte text counts 200 pixels, more
  // than the width of 194, so it gets 40 pixels of height and the texts below it move down by 20.
  int32_t d = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    TPya_StrList e;
    const int32_t w = static_cast<int32_t>(texts[i].size()) * 8;
    e.Top = 40 + 20 * static_cast<int32_t>(i) + d;
    if (w > Width) {
      e.Left = 12;
      e.Width = Width - 24;
      e.Height = 40;
      d += 20;
    } else {
      e.Left = (Width - w) / 2;
      e.Width = w;
      e.Height = 20;
    }
    e.Text = texts[i];
    e.Colour = i == 0 ? 0x001F : 0x0841;
    Entries.push_back(std::move(e));
  }
}

void TPya_SelectForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  for (size_t i = 0; i < Entries.size(); ++i) {
    const TPya_StrList& e = Entries[i];
    // The title is excluded, or it would be highlighted while Selected is still 0.
    const bool sel = i != 0 && i == Selected;
    canvas.DrawText(0, Left + e.Left, Top + e.Top, 0, sel ? 0x07E0 : static_cast<uint16_t>(e.Colour),
                    sel ? 0xF800 : 0, e.Width, 20, e.Text, true);
  }
}

void TPya_SelectForm::Draw(Tqm_MenuHandler& handler) {
  if (!Shown) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  const int32_t x = handler.MouseX - Left, y = handler.MouseY - Top;
  // Starts behind the title and stops at 255, the highest index Selected can hold. Selected keeps
  // its value when the mouse leaves the entries.
  for (size_t i = 1; i < Entries.size() && i < 256; ++i) {
    const TPya_StrList& e = Entries[i];
    if (PointInRect(TRect{e.Left, e.Top, e.Left + e.Width, e.Top + e.Height}, x, y))
      Selected = static_cast<uint8_t>(i);
  }
  DrawChildren(handler);
}

// The press position is not looked at; until the mouse has been over an entry, a press does
// nothing.
void TPya_SelectForm::MouseDown(TShiftState, int32_t, int32_t) {
  if (Selected != 0) Answer();
}

// The modal state is released before the callback, so a modal window shown from OnSelect is not
// undone on return.
void TPya_SelectForm::Answer() {
  Shown = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (OnSelect) OnSelect(true, Selected);
}

// The index passed may be a real entry the mouse had touched, so the callback has to go by
// answered.
void TPya_SelectForm::Dismiss() {
  Shown = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (OnSelect) OnSelect(false, Selected);
}
