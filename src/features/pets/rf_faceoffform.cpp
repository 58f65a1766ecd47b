/*
 * Lets the player choose two values within fixed ranges, previews them as an animated figure and a
 * picture, and sends them on OK. The base class holds both values with their buttons and sliders;
 * the derived windows supply the ranges, the figure drawn and what OK and cancel do. Button
 * presses go through Step and drags through SliderMoved, and both take the range from the current
 * value, so a choice stays in its half. The show methods write the values directly and then
 * refresh buttons and sliders themselves. Painting also drives the animation.
 */
#include "features/pets/rf_faceoffform.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/qm_frameclock.h"
#include "features/pets/pets_state.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "platform/random.h"
#include "protocol/requests/portable_stall.h"
#include "protocol/requests/skill.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The controls of one value: previous, next, slider (left, top, width,
// height; the slider's left moves between its left and left + 51).
struct FaceOffControls {
  int32_t PrevLeft, PrevTop, PrevHeight, NextLeft, NextTop, NextHeight, SliderLeft, SliderTop;
};
// Index 0 serves First and index 1 Second. The first slider's left runs from 87 to 138, the
// second's from 248 to 299.
constexpr FaceOffControls kFaceOffControls[2] = {{62, 287, 18, 165, 287, 18, 87, 286},
                                                 {223, 318, 18, 326, 318, 16, 248, 317}};

// Two runs of eight, 127 apart: 11 pairs with 138 and 18 with 145.
bool SpecialFigure(int32_t n) { return (n >= 11 && n <= 18) || (n >= 138 && n <= 145); }

void DrawFaceOffFigure(int32_t x, int32_t y, int32_t figure, uint8_t action, uint8_t frame) {
  if (!MainRole || !DXDraw) return;
  std::array<uint16_t, 3> nothing{};
  MainRole->DrawRoleToBitmap(x, y, 0, figure, action, 4, frame, nothing, *DXDraw, TRect{}, 0, 0);
}

}  // namespace

// ---- the shared design ----------------------------------------------------------------

Tqm_FaceOffBase::Tqm_FaceOffBase(int32_t left) {
  Enabled = true;
  SetBounds(left, 10, 410, 476);
  Background = WidgetCanvas().FindPicture("cfc001");
  for (int which = 0; which < 2; ++which) {
    const FaceOffControls& c = kFaceOffControls[which];
    PreviousButtons[which] = NewPictureButton(this, "new007", c.PrevLeft, c.PrevTop, 20, c.PrevHeight);
    // Step is virtual, so the press reaches a derived window's own version; which is captured by
    // value because the loop variable is gone by then.
    PreviousButtons[which]->OnMouseDown = [this, which] { Step(which, -1); };
    PreviousButtons[which]->SetEnabled(false);
    NextButtons[which] = NewPictureButton(this, "new008", c.NextLeft, c.NextTop, 20, c.NextHeight);
    NextButtons[which]->OnMouseDown = [this, which] { Step(which, 1); };
    Tqm_ScrollButton* slider = new Tqm_ScrollButton(this);
    slider->SetBounds(c.SliderLeft, c.SliderTop, 24, 20);
    slider->Picture = WidgetCanvas().FindPicture("new009");
    slider->Orientation = 0;
    slider->SetMinPos(c.SliderLeft);
    slider->SetMaxPos(c.SliderLeft + kSliderSpan);
    slider->SetVisible(true);
    slider->OnMove = [this, which] { SliderMoved(which); };
    // SliderMoved leaves the slider where the mouse put it; on release it snaps to the exact place
    // of the value chosen.
    slider->OnRelease = [this, which] { PlaceSlider(which); };
    Sliders[which] = slider;
  }
  OkButton = NewPictureButton(this, "Saf001", 100, 376, 56, 30);
  OkButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = NewPictureButton(this, "Saf002", 251, 376, 56, 30);
  CancelButton->OnMouseDown = [this] { Cancel(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  StepTime = qm_NowTime;
  SetVisible(true);
}

int32_t Tqm_FaceOffBase::SliderLimit(int which) { return kFaceOffControls[which].SliderLeft; }

// The range is read before the value changes, so a step can't cross into the other half. For
// ordinary figures 4 steps up to 6 and 6 down to 4. The second increment or decrement needs no
// check of its own, since 5 and 131 are never the end of a range that has the gap.
void Tqm_FaceOffBase::Step(int which, int delta) {
  uint8_t& v = ValueOf(which);
  const Range r = RangeOf(which, v);
  const bool gap = which == 1 && SkipsFigureGap();
  if (delta > 0 && v < r.High) {
    ++v;
    if (gap && (v == 5 || v == 131)) ++v;
  } else if (delta < 0 && v > r.Low) {
    --v;
    if (gap && (v == 5 || v == 131)) --v;
  }
  FollowButtons(which);
  PlaceSlider(which);
}

void Tqm_FaceOffBase::FollowButtons(int which) {
  const uint8_t v = ValueOf(which);
  const Range r = RangeOf(which, v);
  PreviousButtons[which]->SetEnabled(v > r.Low);
  NextButtons[which]->SetEnabled(v < r.High);
}

// Maps the value linearly onto the 51 pixels, rounding down: figure 4 of 1 to 8 gives 51 * 3 / 7 =
// 21, so the second slider stands at 248 + 21 = 269. A range of a single value would divide by
// zero and is put at the left end; the clamp keeps a value outside its range on the track.
void Tqm_FaceOffBase::PlaceSlider(int which) {
  const uint8_t v = ValueOf(which);
  const Range r = RangeOf(which, v);
  const int32_t lowest = SliderLimit(which);
  int32_t left = lowest;
  if (r.High > r.Low) left = lowest + kSliderSpan * (v - r.Low) / (r.High - r.Low);
  Sliders[which]->Left = std::clamp(left, lowest, lowest + kSliderSpan);
}

// The reverse of PlaceSlider, also rounding down, so the highest value is reached just at the last
// pixel. With figures 1 to 8, pixel 30 gives 30 * 7 / 51 + 1 = 5, which is in the gap and becomes
// 4.
void Tqm_FaceOffBase::SliderMoved(int which) {
  uint8_t& v = ValueOf(which);
  const Range r = RangeOf(which, v);
  const int32_t p = std::clamp(Sliders[which]->Left - SliderLimit(which), 0, kSliderSpan);
  int32_t value = p * (r.High - r.Low) / kSliderSpan + r.Low;
  if (which == 1 && SkipsFigureGap() && (value == 5 || value == 131)) --value;
  v = static_cast<uint8_t>(value);
  FollowButtons(which);
}

bool Tqm_FaceOffBase::TurnsLong() const {
  const int32_t figure = PreviewFigure();
  return figure == 1 || figure == 2 || figure == 128;
}

void Tqm_FaceOffBase::Animate() {
  // The unsigned difference stays right when the clock wraps. A call advances one frame at most,
  // so a long pause is not caught up.
  if (static_cast<uint32_t>(qm_NowTime - StepTime) <= 100) return;
  ++Frame;
  StepTime = qm_NowTime;
  const uint8_t before = Action;
  if (TurnsLong()) {
    // The actions go round: 2, then one of 4 to 6 by chance, then 3, then 2 again. Equality is
    // enough for the long figures, because a change from a short figure brings a frame count below
    // 7.
    if (Action == 2 && Frame == 12) Action = static_cast<uint8_t>(4 + platform::Random(3));
    else if (Action == 3 && Frame == 12) Action = 2;
    else if (Action >= 4 && Action <= 6 && Frame == 15) Action = 3;
  } else if (Frame >= 7) {
    // The short figures follow the same round with seven frames per action. The test is >= because
    // a change from a long figure can leave Frame well above 7.
    if (Action == 2) Action = 4;
    else if (Action == 3) Action = 2;
    else if (Action >= 4 && Action <= 6) Action = 3;
  }
  // A new action must begin at its first frame; the old count could lie past its end.
  if (Action != before) Frame = 0;
}

// Without a window manager the form is just made visible and nothing is modal.
void Tqm_FaceOffBase::ShowModal() {
  if (!qm_MenuHandler) {
    SetVisible(true);
    return;
  }
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

// The second sex starts at 128, so 128 becomes portrait 1 and 132 portrait 5. In group 4 the
// numbers are not consecutive: 11 to 14 become 1, 3, 5 and 6, and 138 to 141 give the same numbers
// for the other sex.
void Tqm_FaceOffBase::DrawFacePortrait(bool specialGroup) const {
  if (!PicDB) return;
  const int32_t sex = First > 127 ? 1 : 0;
  int32_t number = First > 127 ? First - 127 : First;
  int32_t group = 0;
  if (specialGroup) {
    group = 4;
    if (First == 11 || First == 138) number = 1;
    else if (First == 12 || First == 139) number = 3;
    else if (First >= 13 && First <= 18) number = First - 8;
    else if (First >= 140 && First <= 145) number = First - 135;
  }
  WidgetCanvas().DrawPicture(PicDB->PictureTable(sex, group, number), Left + 65, Top + 142, true);
}

// Paint comes first so that the buttons and sliders are drawn over the background.
void Tqm_FaceOffBase::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// ---- the own character ------------------------------------------------------------------

Trf_FaceOffForm::Trf_FaceOffForm() : Tqm_FaceOffBase(200) {
  const Tqm_Man* own = OwnMan();
  Special = own && SpecialFigure(own->GetFigure());
  // Base is the first value of the second half, which RangeOf compares with. Special and ThirdForm
  // are fixed here for the life of the window, and the ranges depend on them.
  Base = Special ? 138 : 128;
  ThirdForm = qm_Role1 && qm_Role1->ThirdTransformMark != 0;
  First = Second = Special ? 11 : 1;
}

Tqm_FaceOffBase::Range Trf_FaceOffForm::RangeOf(int which, uint8_t value) const {
  const bool second = value >= Base;
  if (Special) {
    if (which == 0) return second ? Range{138, 141} : Range{11, 14};
    return second ? Range{138, 145} : Range{11, 18};
  }
  if (which == 0) return second ? Range{128, 132} : Range{1, 4};
  if (second) return Range{128, static_cast<uint8_t>(ThirdForm ? 140 : 134)};
  return Range{1, static_cast<uint8_t>(ThirdForm ? 14 : 8)};
}

void Trf_FaceOffForm::ShowStyles(uint8_t face, uint8_t figure, uint8_t kind) {
  Kind = kind;
  ShowModal();
  First = face;
  Second = figure;
  if (ThirdForm) {
    // 20 to 25 and 146 to 151 are what FigureToSend makes of 9 to 14 and 135 to 140. They lie
    // outside the selectable ranges, so the choice starts at the lowest figure of the same half.
    if (figure >= 20 && figure <= 25) Second = 1;
    else if (figure >= 146 && figure <= 151) Second = 128;
  }
  for (int which = 0; which < 2; ++which) {
    FollowButtons(which);
    PlaceSlider(which);
  }
}

uint8_t Trf_FaceOffForm::FigureToSend() const {
  if (ThirdForm && ((Second >= 9 && Second <= 14) || (Second >= 135 && Second <= 140)))
    return static_cast<uint8_t>(Second + 11);
  return Second;
}

int32_t Trf_FaceOffForm::PreviewFigure() const { return FigureToSend(); }

void Trf_FaceOffForm::Confirm() {
  // Kind 3 matters just inside the window, where Cancel needs it; the request carries 1 in its
  // place.
  const uint8_t kind = Kind == 3 ? 1 : Kind;
  if (qm_MsgSender) SendChangeAppearance(*qm_MsgSender, First, FigureToSend(), kind);
  Close();
}

void Trf_FaceOffForm::Cancel() {
  // Giving up the third transformation also clears the role's mark, which the constructor reads to
  // offer the longer ranges.
  if (Kind == 3) {
    if (qm_Role1) qm_Role1->ThirdTransformMark = 0;
    Kind = 1;
  }
  Close();
}

// Modal state ends before the form is freed, so the manager is not left with it as its modal
// window. Treat the form as gone afterwards: Confirm and Cancel both make this their last call.
void Trf_FaceOffForm::Close() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (PetsState::Of(PetsModule::Get()).FaceOffForm.get() == this) FreeManagedForm(PetsState::Of(PetsModule::Get()).FaceOffForm);
}

void Trf_FaceOffForm::Paint() {
  Animate();
  WidgetCanvas().DrawPicture(Background, Left, Top, true);
  DrawFaceOffFigure(Left + 285, Top + 238, PreviewFigure(), Action, Frame);
  const Tqm_Man* own = OwnMan();
  // The portrait group follows the character's present face, read again at each paint, not the
  // face being chosen.
  DrawFacePortrait(own && SpecialFigure(own->GetFace()));
}

// ---- a child ---------------------------------------------------------------------------

TZor_FaceOffForm::TZor_FaceOffForm() : Tqm_FaceOffBase(200) {}

Tqm_FaceOffBase::Range TZor_FaceOffForm::RangeOf(int which, uint8_t value) const {
  const bool second = value >= 128;
  if (which == 0) return second ? Range{128, 132} : Range{1, 4};
  return second ? Range{128, 134} : Range{1, 8};
}

void TZor_FaceOffForm::ShowFor(uint8_t face, uint8_t figure, uint8_t kind) {
  Kind = kind;
  ShowModal();
  First = face;
  Second = figure;
  for (int which = 0; which < 2; ++which) {
    FollowButtons(which);
    PlaceSlider(which);
  }
}

void TZor_FaceOffForm::Confirm() {
  // The kind sent is fixed at 2, whatever ShowFor stored in Kind.
  if (qm_MsgSender) SendChangeAppearance(*qm_MsgSender, First, Second, 2);
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
}

void TZor_FaceOffForm::Cancel() {
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
}

void TZor_FaceOffForm::Paint() {
  Animate();
  WidgetCanvas().DrawPicture(Background, Left, Top, true);
  DrawFaceOffFigure(Left + 285, Top + 238, PreviewFigure(), Action, Frame);
  DrawFacePortrait(false);
}

// ---- the stall's carpet and style ----------------------------------------------------

TZor_FaceOffForm2::TZor_FaceOffForm2() : Tqm_FaceOffBase(250) {}

// Carpet and style have no halves, so the current value plays no part in the range.
Tqm_FaceOffBase::Range TZor_FaceOffForm2::RangeOf(int which, uint8_t) const {
  return which == 0 ? Range{1, 10} : Range{1, 16};
}

int32_t TZor_FaceOffForm2::PreviewFigure() const { return Second <= 8 ? Second + 10 : Second + 129; }

void TZor_FaceOffForm2::ShowFor(uint8_t carpet, uint8_t style) {
  ShowModal();
  First = carpet;
  Second = style;
  for (int which = 0; which < 2; ++which) {
    FollowButtons(which);
    PlaceSlider(which);
  }
}

// A button is disabled by the press after the last step, not by the step itself: next takes carpet
// 9 to 10 and stays enabled, and one more press disables it and changes nothing.
void TZor_FaceOffForm2::Step(int which, int delta) {
  uint8_t& v = ValueOf(which);
  const Range r = RangeOf(which, v);
  if (delta > 0) {
    if (v >= r.High) return NextButtons[which]->SetEnabled(false);
    ++v;
    PreviousButtons[which]->SetEnabled(true);
  } else {
    if (v <= r.Low) return PreviousButtons[which]->SetEnabled(false);
    --v;
    NextButtons[which]->SetEnabled(true);
  }
  PlaceSlider(which);
}

void TZor_FaceOffForm2::Confirm() {
  if (qm_MsgSender) SendTimedStallSetUp(*qm_MsgSender, First, Second);
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
}

void TZor_FaceOffForm2::Cancel() {
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
}

void TZor_FaceOffForm2::Paint() {
  Animate();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Background, Left, Top, true);
  c.DrawText(2, Left + 100, Top + 46, 0, 0xFC00, 0, 300, 24, "请选择地毯与角色款式", true);
  DrawFaceOffFigure(Left + 285, Top + 238, PreviewFigure(), Action, Frame);
  // The carpet picture is looked up by name at each paint, so it follows First at once; carpet 3
  // is "Venda3".
  c.DrawPicture(c.FindPicture("Venda" + std::to_string(First)), Left + 65, Top + 142, true);
}

// ---- the openers ------------------------------------------------------------------------

void OpenAppearanceWindow(uint8_t kind) {
  Trf_FaceOffForm& form = EnsureManagedForm(PetsState::Of(PetsModule::Get()).FaceOffForm);
  const Tqm_Man* own = OwnMan();
  // Without an own character both values start at 1, the lowest of the first half.
  form.ShowStyles(own ? own->GetFace() : 1, own ? own->GetFigure() : 1, kind);
}

void OpenChildAppearanceWindow(uint8_t face, uint8_t figure) {
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).ZorFaceOffForm).ShowFor(face, figure, 2);
}

// Each opening starts again at carpet 1 and style 1; the last choice is not kept.
void OpenStallStyleWindow() { EnsureManagedForm(PetsState::Of(PetsModule::Get()).ZorFaceOffForm2).ShowFor(1, 1); }
