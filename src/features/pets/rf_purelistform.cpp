/*
 * Lists jailed players with their release times and, in mode 0, lets a click pay for a release.
 * Entries must be filled before ShowEntries, which builds the name and time columns from it and
 * sets the scroll range. The arrows and the thumb move TopIndex, and RowAt turns a mouse position
 * into a list index for both Draw and MouseDown. A click in mode 0 asks first, and the answer
 * reaches RescueAnswer, which sends the request.
 */
#include "features/pets/rf_purelistform.h"

#include <algorithm>
#include <array>

#include "features/pets/pets_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/table.h"
#include "ui/qm_dialogform.h"
#include "world/qm_manmanager.h"

namespace {
constexpr int32_t kJailThumbTop = 78;
constexpr int32_t kJailThumbBottom = 250;
}  // namespace

Trf_PureListForm::Trf_PureListForm() {
  Enabled = true;
  SetBorder(8);
  SetBounds(290, 85, 260, 300);
  Picture = WidgetCanvas().FindPicture("add011");
  TrackPicture = WidgetCanvas().FindPicture("scr004");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(253, 5, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  UpButton = NewPictureButton(this, "scr007", 260, 60, 12, 12);
  UpButton->OnMouseDown = [this] { UpClick(); };
  // Reads Height, so SetBounds has to come before it; 300 - 32 puts the button at 268.
  DownButton = NewPictureButton(this, "scr008", 260, Height - 32, 12, 12);
  DownButton->OnMouseDown = [this] { DownClick(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(261, kJailThumbTop, 10, 10);
  Thumb->Picture = WidgetCanvas().FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kJailThumbTop);
  Thumb->SetMaxPos(kJailThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

std::string Trf_PureListForm::ReleaseTimeText(uint32_t time) {
  static constexpr std::array<const char*, 12> kHours{"子", "丑", "寅", "卯", "辰", "巳",
                                                      "午", "未", "申", "酉", "戌", "亥"};
  // Time counts in units of 96 a day, 30 days a month and 12 months a year; the remainder drops
  // the year. For 3000 the month is 2 with 120 left, the day is 2 with 24 left, and 24 / 8 picks
  // the fourth hour name with 0 units over.
  const uint32_t y = time % 34560;
  const uint32_t month = y / 2880 + 1, r = y % 2880, day = r / 96 + 1, q = r % 96;
  const auto padded = [](uint32_t v) {
    std::string text = std::to_string(v);
    // Pads single digits with a space so that months and days line up between rows.
    if (v < 10) text.insert(text.begin(), ' ');
    return text;
  };
  return padded(month) + "月" + padded(day) + "日" + kHours[q / 8] + "时" + std::to_string(q % 8) + "刻";
}

void Trf_PureListForm::ShowEntries(uint8_t mode) {
  ListMode = mode;
  Names.clear();
  Times.clear();
  for (const Trf_JailEntry& e : Entries) {
    Names.push_back(e.Name);
    Times.push_back(ReleaseTimeText(e.ReleaseTime));
  }
  EntryCount = static_cast<int32_t>(Entries.size());
  RowsShown = std::min(EntryCount, kRowsPerPage);
  // Keeps the scroll position when the list is shown again, but pulls it back if the list has
  // become shorter.
  TopIndex = std::clamp(TopIndex, 0, std::max(0, EntryCount - kRowsPerPage));
  PlaceThumb();
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_PureListForm::RescueAnswer(bool yes, uint32_t playerId, const std::string& name) {
  // The mode is tested again because the list may have been shown in another mode while the
  // question was open.
  if (!yes || ListMode != 0) return;
  if (qm_MsgSender) SendJailRescue(*qm_MsgSender, static_cast<uint16_t>(JailScene), static_cast<int32_t>(playerId));
  RescuedName = name;
}

void Trf_PureListForm::UpClick() {
  if (TopIndex > 0) --TopIndex;
  PlaceThumb();
}

void Trf_PureListForm::DownClick() {
  // Stops once the last entry is on the bottom row.
  if (EntryCount - kRowsPerPage > TopIndex) ++TopIndex;
  PlaceThumb();
}

void Trf_PureListForm::PlaceThumb() {
  const int32_t span = EntryCount - kRowsPerPage;
  // A list that fits on one page has a span of 0 or less; testing it also avoids a division by
  // zero. With a span of 10 and TopIndex 5 the thumb stands at 78 + 172 * 5 / 10 = 164.
  Thumb->SetTop(span <= 0 ? kJailThumbTop : kJailThumbTop + (kJailThumbBottom - kJailThumbTop) * TopIndex / span);
}

void Trf_PureListForm::ThumbMoved() {
  const int32_t span = EntryCount - kRowsPerPage;
  if (span <= 0) return;
  // The reverse of PlaceThumb: top 164 with a span of 10 gives 10 * 86 / 172 = 5.
  TopIndex = std::clamp(span * (Thumb->Top - kJailThumbTop) / (kJailThumbBottom - kJailThumbTop), 0, span);
}

// Rows are 21 pixels apart but react over 16, so the 5 pixels between them return -1. The 80 and
// 21 must match the text positions in Draw.
int32_t Trf_PureListForm::RowAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t i = 0; i < RowsShown; ++i)
    if (rx >= 10 && rx < 224 && ry >= 80 + 21 * i && ry < 96 + 21 * i) return TopIndex + i;
  return -1;
}

void Trf_PureListForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t index = RowAt(x, y);
  if (index < 0 || index >= EntryCount) return;
  Selected = index;
  // A row can be selected in every mode, but only mode 0 goes on to offer the rescue.
  if (ListMode != 0) return;
  // The prisoner asked about is the one paid for, whatever the list shows
  // when the answer comes.
  const Trf_JailEntry entry = Entries[static_cast<size_t>(index)];
  // The callback looks the window up again instead of capturing it, since it may be gone by the
  // time of the answer.
  AskOkCancel(0, "是否花费十万银两救出" + entry.Name, [entry](uint8_t answer, int32_t) {
    if (PetsState::Of(PetsModule::Get()).PureListForm)
      PetsState::Of(PetsModule::Get()).PureListForm->RescueAnswer(answer == 1, entry.PlayerId, entry.Name);
  });
}

void Trf_PureListForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 270, Top + 85, TRect{0, 0, 10, 100}, true);
  c.DrawPictureRect(TrackPicture, Left + 270, Top + 125, TRect{0, 150, 10, 300}, true);
  // Centres the title in 260 pixels at 10 per byte: eight bytes start at 90.
  c.DrawText(2, Left + (260 - 10 * static_cast<int32_t>(Title.size())) / 2, Top + 15, 0, 0x07FF, 0, 300, 24, Title,
             true);
  if (ListMode == 0) c.DrawText(0, Left + 38, Top + 43, 0, 0x07E0, 0, 300, 20, "救人请点选下列狱中玩家姓名", true);
  c.DrawText(0, Left + 42, Top + 63, 0, 0xFFE0, 0, 300, 20, "玩家姓名", true);
  c.DrawText(0, Left + 177, Top + 63, 0, 0xFFE0, 0, 300, 20, "出狱时间", true);
}

void Trf_PureListForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = RowAt(MenuMouseX(), MenuMouseY());
  const int64_t own = OwnManOrRoleId();
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t index = TopIndex + i;
    if (index >= EntryCount) break;
    const size_t at = static_cast<size_t>(index);
    // Later tests win: the row under the mouse and, in mode 2, the own row get a red background,
    // but the selected row drops it again. A background of 0 also stands for none, through the
    // last DrawText argument.
    uint16_t text = 0xFFFF, back = 0x0000;
    if (index == hover) text = 0xFFE0, back = 0xF800;
    else if (ListMode == 2 && static_cast<int64_t>(Entries[at].PlayerId) == own) back = 0xF800;
    if (index == Selected) text = 0xFFE0, back = 0x0000;
    c.DrawText(0, Left + 10, Top + 80 + 21 * i, 0, text, back, 200, 20, Names[at], back == 0);
    c.DrawText(0, Left + 146, Top + 80 + 21 * i, 0, text, back, 200, 20, Times[at], back == 0);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
