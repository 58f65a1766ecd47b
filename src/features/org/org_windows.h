// What the organisation windows (rank view, rules, rank editor, invitation,
// members on line) share: the centring of names, the member entry of the
// rank and member lists, the own rank, and how a window leaves.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_grbasic.h"

namespace org_windows {

// 0 when length x 8 is at least width, else (width - length x 8) div 2.
int32_t CenterOffset(int32_t length, int32_t width);
// pixels div 8 blanks.
std::string PadSpaces(int32_t pixels);

// One entry of the rank and member lists: u8 name length, the name, u8 rank,
// u8 title length, the title.
struct MemberEntry {
  std::string Name;
  uint8_t Rank = 0;
  std::string Title;
};
// Reads entries from payload until it ends or holds maxCount entries; an
// entry the payload cuts short ends the list (a warning-log line names it).
std::vector<MemberEntry> ReadMemberEntries(std::string_view payload, size_t maxCount, const char* what);

// The own organisation's id, its name ("" when not in the table) and the
// own role's rank in it (-1 when not among its fifteen places).
uint16_t OwnOrgId();
std::string OwnOrgName();
int32_t OwnOrgRankOrNone();

// The board of the rank view and the rule window: 692 x 500 at (65, 37),
// border 8, no caption, the background picture (its "s" form in
// simplified mode).
void SetUpOrgBoard(Tqm_Form& form, const char* background);
// "s" added to the picture name in simplified mode.
std::string ModePicture(const char* name);
// A button of type T on owner at (left, top), w x h, with the named picture.
template <class T>
T* PlacedButton(Tqm_GrBasic* owner, std::string_view picture, int32_t left, int32_t top, int32_t w, int32_t h) {
  auto* b = new T(owner);
  b->SetBounds(left, top, w, h);
  b->Picture = WidgetCanvas().FindPicture(std::string(picture));
  return b;
}

// Clears the modal state; then the window held by global leaves the window
// manager and is freed (FreeManagedForm).
template <class T>
void LeaveWindow(OwnedForm<T>& global) {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  FreeManagedForm(global);
}

}  // namespace org_windows
