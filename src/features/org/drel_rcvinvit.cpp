/*
 * Keeps two parallel lists, names and result texts, and shows them through a scrolling view of
 * kRows lines. ShowList replaces both lists and raises the window, while ShowResult appends to
 * them; both end in UpdateCounts, which derives the counts the painting and scrolling code reads.
 * The arrow buttons change TopIndex and then place the thumb, whereas dragging the thumb changes
 * TopIndex. Closing and destruction both detach the window from its OrgState holder.
 */
#include "features/org/drel_rcvinvit.h"

#include <algorithm>

#include "features/org/friendlist_frame.h"
#include "features/org/org_state.h"
#include "features/org/wedding_common.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TDrel_RcvInvit::TDrel_RcvInvit() {
  const TFriendListFrameParts frame = BuildFriendListFrame(*this, TFriendListFrameLayout{});
  TrackPicture = frame.TrackPicture;
  CloseButton = frame.Close;
  UpButton = frame.Up;
  DownButton = frame.Down;
  Thumb = frame.Thumb;
  CloseButton->OnMouseDown = [this] { CloseForm(); };
  UpButton->OnMouseDown = [this] { UpClick(); };
  DownButton->OnMouseDown = [this] { DownClick(); };
  Thumb->OnMove = [this] { ThumbMove(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Enabled = true;
  SetVisible(false);
}

TDrel_RcvInvit::~TDrel_RcvInvit() {
  // The holder must let go of a window that is already being destroyed, or it would keep a
  // dangling pointer and delete it again.
  if (OrgState::Of(OrgModule::Get()).DrelRcvInvit.get() == this) OrgState::Of(OrgModule::Get()).DrelRcvInvit.release();
}

std::vector<std::string> TDrel_RcvInvit::ReadNames(std::string_view payload) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at < payload.size()) {
    // The cast keeps a length above 127 from turning negative where char is signed. The bytes 2
    // 'a' 'b' 5 'c' give "ab" and "c": the second length is cut to the one byte left, and at then
    // passes the end and stops the loop. A zero length gives an empty name.
    const size_t length = static_cast<uint8_t>(payload[at]);
    ++at;
    names.emplace_back(payload.substr(at, std::min(length, payload.size() - at)));
    at += length;
  }
  return names;
}

void TDrel_RcvInvit::ShowList(std::string_view payload) {
  Names.clear();
  Results.clear();
  for (std::string& name : ReadNames(payload)) {
    Names.push_back(std::move(name));
    Results.emplace_back("成功");
  }
  UpdateCounts();
  RaiseWeddingWindow(this);
}

void TDrel_RcvInvit::ShowResult(std::string_view payload) {
  for (std::string& name : ReadNames(payload)) {
    Names.push_back(std::move(name));
    Results.emplace_back("失败");
  }
  UpdateCounts();
}

void TDrel_RcvInvit::UpdateCounts() {
  Count = static_cast<int32_t>(Names.size());
  // With TopIndex 0, 5 names give 5 rows and 30 names give 12.
  RowsShown = TopIndex + kRows <= Count ? kRows : Count;
  PlaceThumb();
}

void TDrel_RcvInvit::CloseForm() {
  if (closed_) return;
  closed_ = true;
  if (OrgState::Of(OrgModule::Get()).DrelRcvInvit.get() == this) OrgState::Of(OrgModule::Get()).DrelRcvInvit.release();
  CloseWeddingWindow(this);
}

void TDrel_RcvInvit::UpClick() {
  if (TopIndex > 0) --TopIndex;
  PlaceThumb();
}

void TDrel_RcvInvit::DownClick() {
  // With 12 names or fewer the difference is zero or negative, so the list cannot scroll.
  if (Count - kRows > TopIndex) ++TopIndex;
  PlaceThumb();
}

void TDrel_RcvInvit::PlaceThumb() {
  if (!Thumb) return;
  const int32_t lowest = Thumb->MinPos, highest = Thumb->MaxPos;
  // Handled apart because the division below would be by zero at exactly 12 names.
  if (Count <= kRows) Thumb->SetTop(lowest);
  else Thumb->SetTop(lowest + (highest - lowest) * TopIndex / (Count - kRows));
}

void TDrel_RcvInvit::ThumbMove() {
  if (!Thumb || Count <= kRows) return;
  const int32_t travel = Thumb->MaxPos - Thumb->MinPos;
  if (travel <= 0) return;
  // The inverse of PlaceThumb, rounded down: 22 names, 100 pixels of travel and an offset of 37
  // give TopIndex 3. The thumb stays under the pointer during the drag; on release PlaceThumb
  // snaps it to 30.
  TopIndex = std::clamp((Thumb->Top - Thumb->MinPos) * (Count - kRows) / travel, 0, Count - kRows);
}

void TDrel_RcvInvit::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 85, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 125, TRect{0, 100, 10, 296}, true);
  c.DrawText(2, Left + 22, Top + 15, 0, 0x07FF, 0, 224, 24, "成功收到喜帖名单", true);
  c.DrawText(0, Left + 64, Top + 50, 0, 0xFFE0, 0, 128, 20, "姓名", true);
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t index = TopIndex + r;
    if (index >= Count) break;
    const int32_t y = 80 + 21 * r;
    // Rows are 21 pixels apart but react over 16, and MouseDown repeats these bounds, so change
    // both together.
    const bool hit = mx >= 10 && mx < 224 && my >= y && my < y + 16;
    const uint16_t text = hit ? 0xFFE0 : 0xFFFF, back = hit ? 0xF800 : 0;
    const auto at = static_cast<size_t>(index);
    c.DrawText(0, Left + 18, Top + y, 0, text, back, 128, 20, Names[at], !hit);
    c.DrawText(0, Left + 170, Top + y, 0, text, back, 48, 20, Results[at], !hit);
    if (index == SelIndex) {
      c.DrawText(0, Left + 18, Top + y, 0, 0xFFE0, 0, 128, 20, Names[at], true);
      c.DrawText(0, Left + 170, Top + y, 0, 0xFFE0, 0, 48, 20, Results[at], true);
    }
  }
}

void TDrel_RcvInvit::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (closed_) return;
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t top = 80 + 21 * r;
    // A press in the gap between two rows, or outside them, keeps the old selection.
    if (mx >= 10 && mx < 224 && my >= top && my < top + 16 && TopIndex + r < Count) SelIndex = TopIndex + r;
  }
}
