/*
 * Lets the player spread growth points over four attributes and sends the result as one request.
 * LoadPoints copies the role's values into Start and Now, the plus and minus buttons move points
 * between Remaining and Now, and AddedPoints turns the difference from Start into the request. The
 * role is untouched until OkClick, so dropping the changes takes no undo. One attribute index, 0
 * to 3, runs through the arrays, the buttons and the labels.
 */
#include "features/pets/rf_petpointform.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pet.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kPointRowTop[Trf_PetPointForm::kAttributes] = {45, 65, 85, 105};
constexpr const char* kPointLabels[Trf_PetPointForm::kAttributes] = {"学习力", "力量", "体能", "速度"};

}  // namespace

Trf_PetPointForm::Trf_PetPointForm() {
  SetBounds(250, 150, 254, 240);
  Picture = WidgetCanvas().FindPicture("ash002");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(225, 13, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [] {
    // Ends the modal state without sending anything or writing to the role.
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  };
  for (int a = 0; a < kAttributes; ++a) {
    Tqm_Button* plus = NewPictureButton(this, "new005", 106, kPointRowTop[a], 15, 15);
    // The index is captured by value, so each button keeps its own attribute after the loop has
    // moved on.
    plus->OnMouseDown = [this, a] { PlusClick(a); };
    Tqm_Button* minus = NewPictureButton(this, "new006", 126, kPointRowTop[a], 15, 15);
    minus->OnMouseDown = [this, a] { MinusClick(a); };
    PlusButtons[static_cast<size_t>(a)] = plus;
    MinusButtons[static_cast<size_t>(a)] = minus;
  }
  OkButton = NewPictureButton(this, "yes001", 70, 200, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = NewPictureButton(this, "yes002", 140, 200, 48, 20);
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  LoadPoints();
  SetVisible(true);
}

void Trf_PetPointForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Trf_PetPointForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& t) {
    c.DrawText(0, Left + x, Top + y, 0, colour, 0, 800, 15, t, true);
  };
  text(18, 15, 0x0841, "成长点数");
  text(88, 15, 0x001F, std::to_string(Remaining));
  for (int a = 0; a < kAttributes; ++a) {
    text(18, kPointRowTop[a], 0x0841, kPointLabels[a]);
    // The first number is the value as loaded, the second the value with the points added so far.
    text(78, kPointRowTop[a], 0x001F, std::to_string(Start[static_cast<size_t>(a)]));
    text(158, kPointRowTop[a], 0x001F, std::to_string(Now[static_cast<size_t>(a)]));
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Trf_PetPointForm::ShowForm() {
  // Loading again discards raises left over from an earlier opening that was cancelled.
  LoadPoints();
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_PetPointForm::CloseForm() {
  if (!qm_MenuHandler) {
    Visible = false;
    return;
  }
  qm_MenuHandler->SetModal(false, nullptr);
  qm_MenuHandler->AddHideForm(this);
}

// Everything is zeroed first, so the early return leaves a window without points, in which plus
// and minus change nothing.
void Trf_PetPointForm::LoadPoints() {
  Remaining = 0;
  Start = {};
  Now = {};
  Upper.fill(kUpperBound);
  const Tqm_Role* role = qm_Role1;
  if (!role || role->FPetIndex == 0) return;
  Remaining = role->GetPetGrowthPoints();
  // The order here decides the code sent for each attribute, so it must match the labels and the
  // request's codes.
  Start = {role->GetPetLearning(), role->GetPetStrength(), role->GetPetStamina(), role->GetPetSpeed()};
  Now = Start;
}

void Trf_PetPointForm::PlusClick(int attribute) {
  if (attribute < 0 || attribute >= kAttributes) return;
  uint8_t& v = Now[static_cast<size_t>(attribute)];
  const uint8_t upper = Upper[static_cast<size_t>(attribute)];
  // Each raise takes exactly one point from Remaining; at the upper bound or with no points left
  // the press changes nothing.
  if (v < upper && Remaining > 0) {
    ++v;
    --Remaining;
  }
  // A value loaded above the bound is cut down to it, and no points are given back for the cut.
  if (v > upper) v = upper;
}

void Trf_PetPointForm::MinusClick(int attribute) {
  if (attribute < 0 || attribute >= kAttributes) return;
  uint8_t& v = Now[static_cast<size_t>(attribute)];
  // Start is the floor, so just the points added in this window can be taken back.
  if (v > Start[static_cast<size_t>(attribute)]) {
    --v;
    ++Remaining;
  }
  if (v > Upper[static_cast<size_t>(attribute)]) v = Upper[static_cast<size_t>(attribute)];
}

// Writes two bytes for each raised attribute: from {10, 20, 30, 40} to {12, 20, 30, 45} the bytes
// are 1, 2, 4, 5. With nothing raised the string is empty and OkClick sends no request.
std::string Trf_PetPointForm::AddedPoints() const {
  std::string payload;
  for (int a = 0; a < kAttributes; ++a) {
    const int added = Now[static_cast<size_t>(a)] - Start[static_cast<size_t>(a)];
    // Also skips a negative difference, which arises when a value above the upper bound has been
    // cut down.
    if (added <= 0) continue;
    payload.push_back(static_cast<char>(a + 1));
    payload.push_back(static_cast<char>(added));
  }
  return payload;
}

void Trf_PetPointForm::OkClick() {
  const std::string payload = AddedPoints();
  if (!payload.empty() && qm_MsgSender) SendPetPoints(*qm_MsgSender, payload);
  // The points spent go out in the request; the role keeps the rest until
  // the server's pet data replaces them.
  if (qm_Role1 && qm_Role1->FPetIndex != 0) qm_Role1->SetPetGrowthPoints(Remaining);
  CloseForm();
}

// Nothing was sent: the role keeps its points as they are.
void Trf_PetPointForm::CancelClick() { CloseForm(); }
