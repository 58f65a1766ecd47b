/*
 * Draws two kinds of pop-up list and turns a mouse press on a row into an entry index. The owner
 * fills the entries, shows the list and waits for OnChoose; the list hides itself before it calls
 * back. One list scrolls from TopIndex, the other shows the page picked by Page. The row spacing
 * is written out both in the hit test and in Draw, so the two must change together.
 */
#include "features/sea/drel_cartpop.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"

TDrel_CartPop::TDrel_CartPop(int32_t left, int32_t top, int32_t w, int32_t h, std::string_view frame, int32_t hitX,
                             int32_t textX)
    : HitX(hitX), TextX(textX) {
  SetBounds(left, top, w, h);
  Picture = WidgetCanvas().FindPicture(frame);
  CreateControls();
  SetVisible(false);
}

void TDrel_CartPop::HideScrollParts() {
  for (Tqm_GrBasic* part : {static_cast<Tqm_GrBasic*>(UpButton), static_cast<Tqm_GrBasic*>(DownButton),
                            static_cast<Tqm_GrBasic*>(Thumb)})
    if (part) part->SetVisible(false);
}

void TDrel_CartPop::UseTrackParts() {
  UseSkillScrollParts();
  DrawsTrack = true;
}

void TDrel_CartPop::SetEntries(std::vector<std::string> entries) {
  Entries = std::move(entries);
  SetCount(static_cast<int32_t>(Entries.size()));
  PlaceThumb();
}

int32_t TDrel_CartPop::EntryAt(int32_t x, int32_t y) const { return EntryFrom(HitX, x, y); }

// Row r covers 16 pixels from Top + 10 + 20 * r, and the gap before the next row belongs to no
// entry. With Top 253 and TopIndex 3, y 310 falls in row 2 (303 to 319) and gives entry 5. The
// size check rejects blank rows below the last entry.
int32_t TDrel_CartPop::EntryFrom(int32_t boxX, int32_t x, int32_t y) const {
  for (int32_t r = 0; r < ShownRows; ++r) {
    const TRect box{Left + boxX, Top + 10 + 20 * r, Left + 132, Top + 26 + 20 * r};
    const int32_t entry = TopIndex + r;
    if (PointInRect(box, x, y) && entry < static_cast<int32_t>(Entries.size())) return entry;
  }
  return -1;
}

void TDrel_CartPop::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t entry = EntryAt(x, y);
  if (entry < 0) return;
  SetVisible(false);
  if (OnChoose) OnChoose(entry);
}

void TDrel_CartPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (DrawsTrack) {
    // The track is two pieces that meet at any height: with Height 151 the first is 102 pixels
    // tall and ends at Top + 122, where the second, the picture's rows 190 to 200, begins.
    c.DrawPictureRect(TrackPicture, Left + Width - 16, Top + 20, TRect{0, 0, 15, Height - 49}, true);
    c.DrawPictureRect(TrackPicture, Left + Width - 16, Top + Height - 29, TRect{0, 190, 15, 200}, true);
  }
  // A row is lit while the mouse is over it from its text on.
  const int32_t hovered = EntryFrom(TextX, MenuMouseX(), MenuMouseY());
  for (int32_t r = 0; r < ShownRows; ++r) {
    const int32_t entry = TopIndex + r;
    if (entry >= static_cast<int32_t>(Entries.size())) break;
    const bool over = entry == hovered;
    c.DrawText(0, Left + TextX, Top + 10 + 20 * r, 0, over ? 0x07E0 : 0x001F, over ? 0xF800 : 0, 128, 15,
               Entries[static_cast<size_t>(entry)], !over);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// ---- the timetable's route list -----------------------------------------------

TDrel_CartSchedulePop::TDrel_CartSchedulePop() {
  SetBounds(90, 50, 140, 200);
  Picture = WidgetCanvas().FindPicture("Pelk001");
  PageUpButton = NewPictureButton(this, "scr001", Width - 17, 0, 17, 20);
  PageUpButton->OnMouseDown = [this] { PageUp(); };
  PageDownButton = NewPictureButton(this, "scr002", Width - 17, Height - 20, 17, 20);
  PageDownButton->OnMouseDown = [this] { PageDown(); };
  SetVisible(false);
}

void TDrel_CartSchedulePop::SetEntries(std::vector<std::string> entries) {
  Entries = std::move(entries);
  // Back to the first page, since the old page could lie past the end of a shorter list.
  Page = 0;
}

void TDrel_CartSchedulePop::PageUp() {
  if (Page > 0) --Page;
}

void TDrel_CartSchedulePop::PageDown() {
  // The last page is (size - 1) / 10: 20 entries end on page 1, 21 on page 2. The empty test must
  // come first, because size() - 1 is unsigned and would wrap.
  if (!Entries.empty() && static_cast<int32_t>(Entries.size() - 1) / kPageRows != Page) ++Page;
}

int32_t TDrel_CartSchedulePop::EntryAt(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < kPageRows; ++r) {
    const int32_t entry = Page * kPageRows + r;
    if (entry >= static_cast<int32_t>(Entries.size())) break;
    if (PointInRect(TRect{Left + 5, Top + 10 + 18 * r, Left + 100, Top + 26 + 18 * r}, x, y)) return entry;
  }
  return -1;
}

void TDrel_CartSchedulePop::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // The base form handles the press first, even when it hits no entry.
  Tqm_Form::MouseDown(shift, x, y);
  const int32_t entry = EntryAt(x, y);
  if (entry < 0) return;
  SetVisible(false);
  if (OnChoose) OnChoose(entry);
}

void TDrel_CartSchedulePop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, false);
  const int32_t hovered = EntryAt(MenuMouseX(), MenuMouseY());
  for (int32_t r = 0; r < kPageRows; ++r) {
    const int32_t entry = Page * kPageRows + r;
    if (entry >= static_cast<int32_t>(Entries.size())) break;
    const bool over = entry == hovered;
    c.DrawText(0, Left + 5, Top + 10 + 18 * r, 0, over ? 0x07E0 : 0x001F, over ? 0xF800 : 0, 128, 15,
               Entries[static_cast<size_t>(entry)], !over);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
