/*
 * Shows an organisation's members in a tree of fixed label places, one level for each rank, and
 * reports the user's choice through a callback. The constructor creates the labels and buttons
 * once, Open fills Members and aligns the text, and each paint writes the captions anew from
 * Members and the three figures. SendOpeningRequests decides through ShowFeeding whether the
 * feeding line is drawn. The button handlers drop the modal state, copy OnResult, leave the window
 * and only then call the copy, so the callback does not depend on the form still being there.
 */
#include "features/org/qm_vieworgrankform.h"

#include "features/org/org_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "protocol/requests/holy.h"
#include "protocol/requests/skill.h"
#include "ui/qm_noteform.h"
#include "world/qm_orgmanager.h"

namespace {

constexpr uint16_t kRankViewWhite = 0xFFFF;
constexpr uint16_t kRankViewDark = 0x0841;

// Places of the rank tree: label 1 rank 1, 2-3 rank 2, 4-7 rank 3, 8-15 rank 4.
constexpr std::array<TPoint, 16> kRankViewPlaces{{{0, 0},
                                                   {266, 128},
                                                   {194, 198},
                                                   {346, 198},
                                                   {194, 268},
                                                   {346, 268},
                                                   {194, 294},
                                                   {346, 294},
                                                   {42, 366},
                                                   {194, 366},
                                                   {346, 366},
                                                   {498, 366},
                                                   {42, 392},
                                                   {194, 392},
                                                   {346, 392},
                                                   {498, 392}}};

Tqm_FixedLabel* RankViewLabel(Tqm_GrBasic* owner, int32_t left, int32_t top, uint16_t colour) {
  auto* l = new Tqm_FixedLabel(owner);
  l->SetBounds(left, top, 144, 20);
  l->SetFontSize(0);
  l->SetBackColor(0);
  l->SetTextColor(colour);
  l->DrawTransparent = 1;
  return l;
}

// Counts characters, so a minus sign takes a place too: 1250 gives 4 and -25 gives 3.
int32_t DecimalLength(int64_t value) { return static_cast<int32_t>(std::to_string(value).size()); }

}  // namespace

Tqm_ViewOrgRankForm::Tqm_ViewOrgRankForm() {
  using org_windows::ModePicture;
  using org_windows::PlacedButton;
  org_windows::SetUpOrgBoard(*this, "org004");
  ViewRuleButton = PlacedButton<Tqm_ModalButton>(this, ModePicture("org005"), 183, 426, 148, 28);
  ViewRuleButton->OnMouseDown = [this] { ViewRuleClick(); };
  ChangeRankButton = PlacedButton<Tqm_ModalButton>(this, ModePicture("org006"), 353, 426, 148, 28);
  ChangeRankButton->OnMouseDown = [this] { ChangeRankClick(); };
  CloseButton = PlacedButton<Tqm_CloseButton>(this, "cls002", 640, 28, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  NameLabel = RankViewLabel(this, 266, 40, kRankViewWhite);
  // The three figures stand 17 pixels apart, at tops 63, 80 and 97; Open moves them sideways
  // later.
  for (size_t i = 0; i < FigureLabels.size(); ++i)
    FigureLabels[i] = RankViewLabel(this, 266, 63 + 17 * static_cast<int32_t>(i), kRankViewDark);
  LayoutMemberLabels();
  LoadBorder2();
}

void Tqm_ViewOrgRankForm::LayoutMemberLabels() {
  // Places count from 1 as in kRankViewPlaces, so MemberLabels[0] stays null and must not be used.
  for (int32_t i = 1; i <= kMembers; ++i) {
    auto* l = new TDrel_Label(this);
    l->SetBounds(kRankViewPlaces[static_cast<size_t>(i)].X, kRankViewPlaces[static_cast<size_t>(i)].Y, 140, 20);
    l->SetFontSize(0);
    l->SetBackColor(0);
    l->SetTextColor(kRankViewWhite);
    l->DrawTransparent = 1;
    l->SetShowHint(true);
    l->SetCaption("");
    MemberLabels[static_cast<size_t>(i)] = l;
  }
}

void Tqm_ViewOrgRankForm::SendOpeningRequests(int32_t seaBeastValue) {
  // Cleared before the early return, so without an organisation manager the feeding line stays
  // off.
  ShowFeeding = 0;
  const uint16_t own = org_windows::OwnOrgId();
  if (!qm_OrgManager) return;
  if (seaBeastValue == -1 && qm_OrgManager->HoldsSeaHeadquarters(own) && qm_MsgSender)
    SendBeastStateRequest(*qm_MsgSender);
  // An entry of 0 is skipped, otherwise an own id of 0 would match it. The loop stops at the first
  // match, so an organisation found several times still asks for the amount once.
  for (const uint16_t holder : qm_OrgManager->HqHolders) {
    if (holder == 0 || holder != own) continue;
    if (qm_MsgSender) SendFeedingAmountQuery(*qm_MsgSender);
    ShowFeeding = 1;
    break;
  }
}

// The figures must be set before this call: their left edges are worked out here, while painting
// renews only their text.
void Tqm_ViewOrgRankForm::Open(std::string_view payload, TResult callback) {
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  OnResult = std::move(callback);
  const auto entries = org_windows::ReadMemberEntries(payload, kMembers, "organisation ranks (88)");
  // Entry 0 goes to Members[1], in step with the labels. Members past the last entry are left as
  // they were; on a new form their names are empty and RefreshLabels passes over them.
  for (size_t i = 0; i < entries.size(); ++i) {
    Member& m = Members[i + 1];
    const int32_t n = static_cast<int32_t>(entries[i].Name.size());
    m.Name = org_windows::PadSpaces(org_windows::CenterOffset(n, 140)) + entries[i].Name;
    m.Rank = entries[i].Rank;
    m.Title = entries[i].Title;
  }
  const int32_t nameLength = static_cast<int32_t>(org_windows::OwnOrgName().size());
  NameLabel->SetLeft(266 + org_windows::CenterOffset(nameLength, NameLabel->Width));
  // Right-aligns each figure at x 615 with 8 pixels a character: 1250 has 4 characters and starts
  // at 615 - 32 = 583.
  FigureLabels[0]->SetLeft(615 - 8 * DecimalLength(Figure1));
  FigureLabels[1]->SetLeft(615 - 8 * DecimalLength(Figure2));
  FigureLabels[2]->SetLeft(615 - 8 * DecimalLength(Figure3));
}

void Tqm_ViewOrgRankForm::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  RefreshLabels();
}

// Runs on every paint, so changed figures or members show up without a further call. It rebuilds
// the whole tree each time instead of tracking what changed.
void Tqm_ViewOrgRankForm::RefreshLabels() {
  NameLabel->SetCaption(org_windows::OwnOrgName());
  FigureLabels[0]->SetCaption(std::to_string(Figure1));
  FigureLabels[1]->SetCaption(std::to_string(Figure2));
  FigureLabels[2]->SetCaption(std::to_string(Figure3));
  if (ShowFeeding == 1) {
    Tqm_WidgetCanvas& c = WidgetCanvas();
    // Without a FeedingAmount callback the line shows 0.
    const std::string amount = std::to_string(FeedingAmount ? FeedingAmount() : 0);
    c.DrawText(0, 546, Top + 124, 0, 0x07E0, 0xF800, 200, 15, "圣兽每单位喂养金额", true);
    c.DrawText(0, 688 - 8 * static_cast<int32_t>(amount.size()), Top + 140, 0, 0x07E0, 0xF800, 200, 15, amount,
               true);
    c.DrawText(0, 694, Top + 140, 0, 0x07E0, 0xF800, 50, 15, "两", true);
  }
  // An empty caption marks a free place, so all are cleared before any is filled. Otherwise two
  // members of rank 3 would take places 4 and 5 in one paint and 6 and 7 as well in the next.
  for (int32_t i = 1; i <= kMembers; ++i) MemberLabels[static_cast<size_t>(i)]->SetCaption("");
  for (int32_t i = 1; i <= kMembers; ++i) {
    const Member& m = Members[static_cast<size_t>(i)];
    if (m.Name.empty()) continue;
    // This range is empty, so a member whose rank is not 1 to 4 gets no place.
    int32_t first = 0, last = -1;
    switch (m.Rank) {
      case 1: first = last = 1; break;
      case 2: first = 2, last = 3; break;
      case 3: first = 4, last = 7; break;
      case 4: first = 8, last = 15; break;
      default: break;
    }
    // Takes the first free place of the rank, which keeps the order of Members. A third member of
    // rank 2 finds places 2 and 3 taken and is not shown.
    for (int32_t k = first; k <= last; ++k) {
      TDrel_Label* l = MemberLabels[static_cast<size_t>(k)];
      if (!l->Caption.empty()) continue;
      l->SetCaption(m.Name);
      l->SetHint(m.Title);
      break;
    }
  }
}

// Paint comes before the children because it draws the board they lie on and sets the captions
// they show.
void Tqm_ViewOrgRankForm::Draw(Tqm_MenuHandler& handler) {
  if (Visible) Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// The window is given up only if the shared state still holds this very instance. No member is
// used after that, so callers must take what they need from the form beforehand.
void Tqm_ViewOrgRankForm::Leave(bool sendFlag) {
  if (OrgState::Of(OrgModule::Get()).ViewOrgRankForm.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).ViewOrgRankForm);
  if (sendFlag && qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 1);
}

void Tqm_ViewOrgRankForm::ViewRuleClick() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  // Going on to the rules leaves with false, so unlike the other two buttons it sends no state
  // flag.
  if (TResult result = OnResult) {
    Leave(false);
    return result(true, "ViewRule");
  }
  Leave(false);
}

void Tqm_ViewOrgRankForm::ChangeRankClick() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  TResult result = OnResult;
  // Only rank 1 gets "ChangeRank"; other ranks get a note and a refused result. Without a callback
  // neither happens.
  const bool leader = org_windows::OwnOrgRankOrNone() == 1;
  Leave(true);
  if (!result) return;
  if (leader) return result(true, "ChangeRank");
  AddNote("第一位阶才能修改", 0);
  result(false, "");
}

void Tqm_ViewOrgRankForm::CloseClick() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  TResult result = OnResult;
  Leave(true);
  // Closing is reported as not accepted, with an empty text.
  if (result) result(false, "");
}
