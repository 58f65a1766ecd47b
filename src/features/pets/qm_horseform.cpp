/*
 * Shows the stable's horses one to a page and asks to collect the one on view. SetHorses replaces
 * the list, the arrow buttons move Shown between 0 and Highest, and Paint and Collect both take
 * the horse at Shown. Collecting only sends a request: neither the money nor the list changes
 * here.
 */
#include "features/pets/qm_horseform.h"

#include <utility>

#include "base/qm_frameclock.h"
#include "gamedata/const_records.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/travel.h"
#include "ui/qm_noteform.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

Tqm_ModalButton* StableModalButton(Tqm_GrBasic* owner, const char* picture, int32_t left, int32_t top) {
  auto* b = new Tqm_ModalButton(owner);
  b->SetBounds(left, top, 56, 30);
  b->Picture = WidgetCanvas().FindPicture(picture);
  return b;
}

}  // namespace

Tqm_HorseForm::Tqm_HorseForm() {
  SetBounds(120, 50, 599, 422);
  Picture = WidgetCanvas().FindPicture("alf001");
  OkButton = StableModalButton(this, "saf001", 165, 350);
  OkButton->OnMouseDown = [this] { Collect(); };
  StableModalButton(this, "saf002", 365, 350);
  PrevButton = NewPictureButton(this, "map011", 30, 310, 25, 25);
  PrevButton->OnMouseDown = [this] { PrevClick(); };
  NextButton = NewPictureButton(this, "map012", 545, 310, 25, 25);
  NextButton->OnMouseDown = [this] { NextClick(); };
  FrameTime = qm_NowTime;
}

void Tqm_HorseForm::SetHorses(std::vector<Horse> horses) {
  Horses = std::move(horses);
  Shown = 0;
  // The last index, not the count: three horses give 2. The empty list is handled apart because
  // size() - 1 would wrap around.
  Highest = Horses.empty() ? 0 : static_cast<uint8_t>(Horses.size() - 1);
}

void Tqm_HorseForm::ShowForm() {
  Shown = 0;
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(OkButton);
  }
}

void Tqm_HorseForm::PrevClick() {
  if (Shown > 0) --Shown;
}

void Tqm_HorseForm::NextClick() {
  // Highest is 0 for an empty list as well as for a single horse, so neither can be paged.
  if (Highest > Shown) ++Shown;
}

void Tqm_HorseForm::Collect() {
  // Also covers the empty list, where Shown is 0 and there is no horse to index.
  if (Shown >= Horses.size()) return;
  const Horse& h = Horses[Shown];
  // A fee equal to the money is accepted. Without a role the same note appears and nothing is
  // sent.
  if (!qm_Role1 || h.Fee > qm_Role1->FMoney) return AddNote("钱不够", 0);
  if (qm_MsgSender) SendHorseCollect(*qm_MsgSender, h.Number);
}

int32_t Tqm_HorseForm::FigureOf(const Horse& horse) const {
  if (horse.Kind < 1 || horse.Kind > gamedata::HorseKinds.size()) return 0;
  const int32_t figure = gamedata::HorseKinds[horse.Kind - 1u].bodyCode;
  const Tqm_Man* own = OwnMan();
  const uint8_t f = own ? own->GetFigure() : 0;
  // Own figures 6..8 and 132..134 use the body code 6 higher: code 20 becomes 26 for figure 7 and
  // stays 20 for figure 9. Without an own character the figure counts as 0.
  return (f >= 6 && f <= 8) || (f >= 132 && f <= 134) ? figure + 6 : figure;
}

void Tqm_HorseForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const char* const title[] = {"领", "取", "马", "匹"};
  for (int i = 0; i < 4; ++i) c.DrawText(2, Left + 136 + 100 * i, Top + 20, 0, 0xFFE0, 0, 800, 24, title[i], true);
  // An empty list still gets the background and title drawn above.
  if (Shown >= Horses.size()) return;
  const Horse& h = Horses[Shown];
  const char* const labels[] = {"马匹姓名", "目前体力", "最大体力", "领取费用", "驯服度"};
  const std::string values[] = {h.Name, std::to_string(h.Stamina), std::to_string(h.MaxStamina),
                                std::to_string(h.Fee), std::to_string(h.Tameness)};
  for (int i = 0; i < 5; ++i) {
    c.DrawText(0, Left + 80, Top + 100 + 30 * i, 0, 0xFFE0, 0, 800, 15, labels[i], true);
    c.DrawText(0, Left + 160, Top + 100 + 30 * i, 0, 0xFFFF, 0, 800, 15, values[i], true);
  }
  const std::string page = std::to_string(Shown + 1) + "/" + std::to_string(Highest + 1);
  // Starts 8 further left for each character, which keeps the right edge in place: "2/3" starts at
  // 491, "10/12" at 475.
  c.DrawText(0, Left + 515 - 8 * static_cast<int32_t>(page.size()), Top + 90, 0, 0xFFFF, 0, 800, 15, page, true);
  // At most one step per paint, once more than 150 has passed; after frame 6 the cycle returns to
  // 0.
  if (qm_NowTime - FrameTime > 150) {
    Frame = Frame >= 6 ? 0 : static_cast<uint8_t>(Frame + 1);
    FrameTime = qm_NowTime;
  }
  if (MainRole && DXDraw) MainRole->DrawRoleInWindow(500, 320, 0, FigureOf(h), 1, 3, Frame, *DXDraw, TRect{}, 0);
}

void Tqm_HorseForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The background goes first so that the child buttons are drawn over it.
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
