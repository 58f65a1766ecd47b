/*
 * Shows a few rows of Entries, starting at TopEntry. The buttons change TopEntry and then place
 * the thumb, while a thumb drag goes the other way and derives TopEntry from the thumb's position.
 * Painting and the two hit tests repeat the same row geometry, so a change in one has to be made
 * in the others. A press ends in OnPick, and the list does not hide itself.
 */
#include "features/pets/rf_listboxform.h"

#include <algorithm>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

constexpr int32_t kPhraseThumbTop = 17;
constexpr int32_t kPhraseThumbRange = 50;
constexpr int32_t kPhraseRowStep = 18;

// The cut counts bytes, not characters. EntryAt measures the same cut text, so the press area
// grows with what is shown and not with the full phrase.
std::string ShownPhrase(const std::string& text) { return text.substr(0, std::min(text.size(), Trf_ListBoxForm::kShownBytes)); }

}  // namespace

Trf_ListBoxForm::Trf_ListBoxForm() {
  SetBounds(218, 241, 452, 95);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("lvr007");
  UpButton = new Tqm_Button(this);
  UpButton->SetBounds(433, 6, 12, 12);
  UpButton->Picture = c.FindPicture("lvr008");
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton = new Tqm_Button(this);
  DownButton->SetBounds(433, 77, 12, 12);
  DownButton->Picture = c.FindPicture("lvr009");
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(435, kPhraseThumbTop, 10, 10);
  Thumb->Picture = c.FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kPhraseThumbTop);
  Thumb->SetMaxPos(kPhraseThumbTop + kPhraseThumbRange);
  Thumb->OnMove = [this] { ThumbMoved(); };
  SetVisible(true);
}

void Trf_ListBoxForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t hover = qm_MenuHandler ? LitEntryAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY) : -1;
  for (int32_t r = 0; r < kRows && TopEntry + r < static_cast<int32_t>(Entries.size()); ++r) {
    const int32_t i = TopEntry + r;
    const bool lit = i == hover;
    c.DrawText(0, Left + 9, Top + 10 + kPhraseRowStep * r, 0, lit ? 0x07E0 : 0xF800, lit ? 0xF800 : 0, 440,
               kPhraseRowStep, ShownPhrase(Entries[static_cast<size_t>(i)]), !lit);
  }
}

void Trf_ListBoxForm::Draw(Tqm_MenuHandler& handler) { Tqm_Form::Draw(handler); }

// The press area is 12 pixels for each shown byte, starting 20 from the left edge: a phrase of 10
// bytes takes x 20 to 140.
int32_t Trf_ListBoxForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < kRows && TopEntry + r < static_cast<int32_t>(Entries.size()); ++r) {
    const auto shown = static_cast<int32_t>(ShownPhrase(Entries[static_cast<size_t>(TopEntry + r)]).size());
    const int32_t top = Top + 10 + kPhraseRowStep * r;
    if (PointInRect(TRect{Left + 20, top, Left + 20 + 12 * shown, top + kPhraseRowStep}, x, y)) return TopEntry + r;
  }
  return -1;
}

// The lit row spans x 9 to 633, 18 pixels tall, while the mouse is on the
// list (y -2 to 74); a press takes only the row's text (EntryAt).
int32_t Trf_ListBoxForm::LitEntryAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  // The test for ry below 10 is needed because the division below rounds towards zero and would
  // turn a small negative offset into row 0.
  if (ry < -2 || ry > 74 || rx < 9 || rx >= 9 + 624 || ry < 10) return -1;
  const int32_t r = (ry - 10) / kPhraseRowStep;
  if (r >= kRows || TopEntry + r >= static_cast<int32_t>(Entries.size())) return -1;
  return TopEntry + r;
}

void Trf_ListBoxForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t entry = EntryAt(x, y);
  if (entry < 0) return;
  if (OnPick) OnPick(entry);
}

void Trf_ListBoxForm::ScrollUp() {
  if (TopEntry > 0) --TopEntry;
  PlaceThumb();
}

void Trf_ListBoxForm::ScrollDown() {
  if (TopEntry < static_cast<int32_t>(Entries.size()) - 3) ++TopEntry;
  PlaceThumb();
}

// With 9 entries extra is 6, so TopEntry 3 puts the thumb at 17 + 50 * 3 / 6 = 42. The extra <= 0
// test also keeps short lists from dividing by zero.
void Trf_ListBoxForm::PlaceThumb() {
  const auto extra = static_cast<int32_t>(Entries.size()) - 3;
  Thumb->Top = TopEntry == 0 || extra <= 0 ? kPhraseThumbTop : kPhraseThumbTop + kPhraseThumbRange * TopEntry / extra;
}

// The reverse of PlaceThumb, rounded down: the last position is reached only with the thumb at the
// very bottom of its range.
void Trf_ListBoxForm::ThumbMoved() {
  const auto extra = static_cast<int32_t>(Entries.size()) - 3;
  TopEntry = extra <= 0 ? 0 : (Thumb->Top - kPhraseThumbTop) * extra / kPhraseThumbRange;
}
