/*
 * Keeps a short list of whisper partners and draws it as clickable rows. Draw and MouseDown both
 * find the row through RowAt from the menu handler's mouse position, so the row that is lit is the
 * row a click takes.
 */
#include "ui/qm_talkerpop.h"

#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_selecttalkerform.h"

Tqm_TalkerPop* qm_TalkerPop = nullptr;

Tqm_TalkerPop::Tqm_TalkerPop() {
  SetBounds(341, 222, 106, 200);
  SetBorder(0);
  Picture = WidgetCanvas().FindPicture("ivt006");
  SetVisible(false);
}

void Tqm_TalkerPop::AddTalker(int32_t id, const std::string& name) {
  // A partner already listed keeps both the old place and the old name.
  for (const Talker& t : Talkers)
    if (t.Id == id) return;
  if (Talkers.size() >= kCapacity) Talkers.erase(Talkers.begin());
  Talkers.push_back({id, name});
}

std::string Tqm_TalkerPop::RowText(const std::string& name) {
  if (name.size() <= 11) return name;
  // Five double-byte characters fill 10 bytes; if a sixth follows, its first byte is the 11th and
  // is left out rather than cut in half.
  return name.substr(0, static_cast<uint8_t>(name[10]) >= 128 ? 10 : 11);
}

// Rows are 18 pixels apart but 16 high, so the two pixels between them hit nothing: row 2 covers
// Top + 48 to Top + 63.
int32_t Tqm_TalkerPop::RowAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < Talkers.size(); ++i) {
    const int32_t rowY = Top + 12 + 18 * static_cast<int32_t>(i);
    if (x >= Left + 8 && x < Left + 96 && y >= rowY && y < rowY + 16) return static_cast<int32_t>(i);
  }
  return -1;
}

void Tqm_TalkerPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t lit = RowAt(handler.MouseX, handler.MouseY);
  for (size_t i = 0; i < Talkers.size(); ++i) {
    const int32_t x = Left + 8, y = Top + 12 + 18 * static_cast<int32_t>(i);
    const std::string text = RowText(Talkers[i].Name);
    if (static_cast<int32_t>(i) == lit) c.DrawText(0, x, y, 0, 0x07E0, 0xF800, 200, 15, text, true);
    else c.DrawText(0, x, y, 1, 0x0841, 0, 200, 15, text, true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_TalkerPop::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler || !qm_SelectTalkerForm) return;
  const int32_t row = RowAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY);
  if (row < 0) return;
  Tqm_Editor* edit = qm_SelectTalkerForm->NameEdit;
  edit->Clear();
  // The full name goes into the field, not the shortened row text.
  edit->SetText(Talkers[static_cast<size_t>(row)].Name);
}
