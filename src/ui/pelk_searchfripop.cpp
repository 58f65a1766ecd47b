#include "ui/pelk_searchfripop.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"

TPelk_SearchFriPop::TPelk_SearchFriPop() {
  SetBounds(90, 50, 140, 199);
  SetBorder(0);
  Picture = WidgetCanvas().FindPicture("Pelk001");
  CreateControls();
  Value = -1;
  SetVisible(false);
}

std::string TPelk_SearchFriPop::FriendName(int32_t index) {
  if (!qm_GameSet || index < 0 || index >= static_cast<int32_t>(qm_GameSet->FriendNames.size())) return "";
  return qm_GameSet->FriendNames[static_cast<size_t>(index)];
}

int32_t TPelk_SearchFriPop::EntryAt(int32_t x, int32_t y, int32_t left) const {
  for (int32_t r = FirstRow; r < ShownRows; ++r) {
    const int32_t rowY = Top + 22 + 20 * r;
    if (x >= left && x < Left + 132 && y >= rowY && y < Top + 38 + 20 * r) return TopIndex + r;
  }
  return -1;
}

void TPelk_SearchFriPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 140, 199}, true);
  c.DrawPictureRect(TrackPicture, Left + Width - 15, Top + 20, TRect{0, 0, 10, Height - 49}, true);
  c.DrawPictureRect(TrackPicture, Left + Width - 15, Top + Height - 29, TRect{0, 286, 10, 296}, true);
  const int32_t lit = EntryAt(handler.MouseX, handler.MouseY, Left + 5);
  for (int32_t r = FirstRow; r < ShownRows; ++r) {
    const int32_t entry = TopIndex + r;
    const bool on = entry == lit;
    c.DrawText(0, Left + 5, Top + 22 + 20 * r, 1, on ? 0x07E0 : 0x001F, on ? 0xF800 : 0, 128, 15, FriendName(entry), true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TPelk_SearchFriPop::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler) return;
  const int32_t entry = EntryAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY, Left + 4);
  // Only an entry of the list (and one the pick's byte holds) is handed over.
  const int32_t friends = qm_GameSet ? static_cast<int32_t>(qm_GameSet->FriendNames.size()) : 0;
  if (entry < 0 || entry > 255 || entry >= friends) return;
  if (OnPick) OnPick(entry);
}
