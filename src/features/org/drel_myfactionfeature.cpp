/*
 * Lets the head of a sect spend unallocated points on ten feature values and sends the result to
 * the server. ShowFeatures fills Received and ReceivedPoints from a founding template or from the
 * payload and copies them to Values and Points, the working copies. PlusClick and MinusClick move
 * one point at a time, so Points plus the sum of Values stays constant until OkClick sends both or
 * CancelClick goes back to the received state. Button visibility and text colours follow these
 * numbers and have to change with them.
 */
#include "features/org/drel_myfactionfeature.h"

#include "base/qm_bytes.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/org_state.h"
#include "features/org/org_windows.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/group.h"

namespace {

constexpr std::array<const char*, 10> kFeatureLabels{"毒", "医", "刀", "剑", "拳掌", "鞭", "匆", "刺术", "暗器", "枪"};
// Row templateNumber - 1 holds the starting values in the order of kFeatureLabels: template 7
// reads row 6, so its first feature starts at -50 and its second at 20.
constexpr std::array<std::array<int16_t, 10>, 12> kSectFeatureTemplates{{
    {-50, -50, 0, 0, 0, 0, 0, -30, -30, -30},
    {-50, -50, 0, 0, 0, -30, -30, 0, 0, 0},
    {-50, -50, 0, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, -30, -30, -30},
    {-30, -50, -30, 0, 0, 0, -30, -30, 0, -30},
    {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, -30, -30, -30, -30},
    {20, -50, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, 0, -30, 0, -30},
    {-50, -50, 0, 0, 0, -30, -30, -30, 0, -30},
    {-50, -50, 0, 0, 0, 0, 0, 0, 0, 0},
}};
constexpr uint16_t kFeatureDark = 0x0841;
constexpr uint16_t kFeatureRaised = 0xF800;

// The left and top of feature i's row (1..10) in the window.
int32_t FeatureColumn(int32_t i) { return i <= 5 ? 0 : 145; }
// Features 1 to 5 fill the left column and 6 to 10 the right: feature 7 gets column offset 145 and
// top 30 + 27 * 1 = 57.
int32_t FeatureRowTop(int32_t i) { return 30 + 27 * ((i - 1) % 5); }

Tqm_AddButton* FeatureButton(Tqm_GrBasic* owner, const char* picture, int32_t left, int32_t top, int32_t value) {
  auto* b = org_windows::PlacedButton<Tqm_AddButton>(owner, picture, left, top, 15, 15);
  b->Value = value;
  return b;
}

}  // namespace

TDrel_MyFactionFeature::TDrel_MyFactionFeature() {
  Enabled = true;
  SetBorder(0);
  SetBounds(275, 150, 353, 217);
  BackPicture = WidgetCanvas().FindPicture("amuse21");
  FramePicture = WidgetCanvas().FindPicture("myteam06");
  Colours.fill(kFeatureDark);
  // Features are numbered from 1 in the buttons and click handlers but stored from 0, hence the
  // shift by one wherever an array is indexed.
  for (int32_t i = 1; i <= kFeatures; ++i) {
    const size_t at = static_cast<size_t>(i - 1);
    PlusButtons[at] = FeatureButton(this, "new005", 128 + FeatureColumn(i), FeatureRowTop(i), i);
    PlusButtons[at]->OnPress = [this](int32_t f) { PlusClick(f); };
    MinusButtons[at] = FeatureButton(this, "new006", 148 + FeatureColumn(i), FeatureRowTop(i), i);
    MinusButtons[at]->OnPress = [this](int32_t f) { MinusClick(f); };
  }
  OkButton = org_windows::PlacedButton<Tqm_Button>(this, "yes001", 206, 170, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = org_windows::PlacedButton<Tqm_Button>(this, "yes002", 261, 170, 48, 20);
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  CloseButton = org_windows::PlacedButton<Tqm_CloseButton>(this, "cls002", 320, 17, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseForm(); };
}

void TDrel_MyFactionFeature::ShowFeatures(uint8_t templateNumber, std::string_view payload) {
  if (templateNumber >= 1 && templateNumber <= 12) {
    ReceivedPoints = 10;
    Received = kSectFeatureTemplates[templateNumber - 1u];
  } else {
    // One byte of points and ten two-byte values make 21.
    const std::string block = sect_windows::Padded(payload, 21);
    ReceivedPoints = static_cast<uint8_t>(block[0]);
    // The cast to a signed type keeps negative values: the word 0xFFCE becomes -50.
    for (size_t i = 0; i < Received.size(); ++i)
      Received[i] = static_cast<int16_t>(WordAt(block, static_cast<int32_t>(2 + 2 * i)));
  }
  Points = ReceivedPoints;
  Values = Received;
  Colours.fill(kFeatureDark);
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  // Nothing has been raised yet, so no minus button shows, and the plus buttons show only if there
  // is a point to spend.
  for (int32_t i = 1; i <= kFeatures; ++i) {
    ShowMinus(i, false);
    ShowPlus(i, Points > 0);
  }
}

void TDrel_MyFactionFeature::ShowPlus(int32_t feature, bool visible) {
  if (feature >= 1 && feature <= kFeatures) PlusButtons[static_cast<size_t>(feature - 1)]->SetVisible(visible);
}

void TDrel_MyFactionFeature::ShowMinus(int32_t feature, bool visible) {
  if (feature >= 1 && feature <= kFeatures) MinusButtons[static_cast<size_t>(feature - 1)]->SetVisible(visible);
}

void TDrel_MyFactionFeature::PlusClick(int32_t i) {
  // Points is unsigned: taking one from 0 would wrap to 255.
  if (Points == 0 || i < 1 || i > kFeatures) return;
  const size_t at = static_cast<size_t>(i - 1);
  ++Values[at];
  --Points;
  Colours[at] = kFeatureRaised;
  ShowMinus(i, true);
  if (Points == 0)
    for (int32_t f = 1; f <= kFeatures; ++f) ShowPlus(f, false);
}

void TDrel_MyFactionFeature::MinusClick(int32_t i) {
  if (i < 1 || i > kFeatures) return;
  const size_t at = static_cast<size_t>(i - 1);
  // The received value is the floor, so only points spent in this window come back and Points
  // cannot exceed ReceivedPoints. From -50, one plus gives -49; the next minus returns to -50,
  // darkens the text and hides the minus button.
  if (Values[at] <= Received[at]) return;
  --Values[at];
  ++Points;
  if (Values[at] == Received[at]) {
    Colours[at] = kFeatureDark;
    ShowMinus(i, false);
  }
  if (Points > 0)
    for (int32_t f = 1; f <= kFeatures; ++f) ShowPlus(f, true);
}

void TDrel_MyFactionFeature::OkClick() {
  Received = Values;
  // Same layout as the payload ShowFeatures reads: the remaining points, then the ten values in
  // feature order. It is sent even if nothing was changed.
  std::string payload(1, static_cast<char>(Points));
  for (const int16_t v : Values) payload += PackWord(static_cast<uint16_t>(v));
  if (qm_MsgSender) SendFactionRequest(*qm_MsgSender, 20, payload);
  CloseForm();
}

void TDrel_MyFactionFeature::CancelClick() {
  Points = ReceivedPoints;
  Values = Received;
  // With no points received, PlusClick could not have raised anything, so there are no buttons or
  // colours to restore.
  if (Points == 0) return;
  for (int32_t i = 1; i <= kFeatures; ++i) {
    ShowPlus(i, true);
    ShowMinus(i, false);
    Colours[static_cast<size_t>(i - 1)] = kFeatureDark;
  }
}

void TDrel_MyFactionFeature::CloseForm() {
  if (OrgState::Of(OrgModule::Get()).MyFactionFeature.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).MyFactionFeature);
}

// A hidden button is not drawn as a child, so a fixed slice of its picture is painted in its place
// to keep the row complete.
void TDrel_MyFactionFeature::DrawHiddenButtons() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  for (size_t i = 0; i < PlusButtons.size(); ++i)
    for (Tqm_AddButton* b : {PlusButtons[i], MinusButtons[i]})
      if (!b->Visible) c.DrawPictureRect(b->Picture, Left + b->Left, Top + b->Top, TRect{30, 0, 45, 15}, true);
}

void TDrel_MyFactionFeature::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(BackPicture, Left, Top, true);
  // Builds a 58 pixel wide box from two slices of a wider picture; the right end starts at 40 and
  // overlaps the 50 pixel left part.
  const auto frame = [&](int32_t x, int32_t y) {
    c.DrawPictureRect(FramePicture, Left + x, Top + y, TRect{0, 0, 50, 24}, true);
    c.DrawPictureRect(FramePicture, Left + x + 40, Top + y, TRect{70, 0, 88, 24}, true);
  };
  for (int32_t k = 0; k < 5; ++k) {
    frame(65, 25 + 27 * k);
    frame(210, 25 + 27 * k);
  }
  frame(65, 167);
  for (int32_t i = 1; i <= kFeatures; ++i)
    c.DrawText(0, Left + 28 + FeatureColumn(i), Top + FeatureRowTop(i), 0, 0x001F, 0, 100, 20,
               kFeatureLabels[static_cast<size_t>(i - 1)], true);
  c.DrawText(0, Left + 28, Top + 172, 0, 0x001F, 0, 100, 20, "点数", true);
  DrawHiddenButtons();
  const std::string points = std::to_string(Points);
  c.DrawText(0, Left + 110 - 8 * static_cast<int32_t>(points.size()), Top + 172, 0, kFeatureDark, 0, 100, 20, points,
             true);
  for (int32_t i = 1; i <= kFeatures; ++i) {
    const size_t at = static_cast<size_t>(i - 1);
    const std::string value = std::to_string(Values[at]);
    // Right-aligned to 110 at 8 pixels a character: "-50" starts at 86, "5" at 102.
    c.DrawText(0, Left + 110 + FeatureColumn(i) - 8 * static_cast<int32_t>(value.size()), Top + FeatureRowTop(i), 0,
               Colours[at], 0, 100, 20, value, true);
  }
}

void TDrel_MyFactionFeature::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
