/*
 * Shows where a treasure lies and lets the player dig there if the own character was near the spot
 * when the window opened. The opener creates the window in the map state's slot, registers it and
 * then calls Show, which stores the spot, the mode and the dig flag that a later click reads. OK
 * and Cancel both end in Close.
 */
#include "features/map/drel_treasure.h"

#include <cstdlib>

#include "features/map/map_state.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/itemactions.h"
#include "ui/qm_commandform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {
constexpr int32_t kTreasureReach = 200;
}  // namespace

TDrel_Treasure::TDrel_Treasure() {
  SetBounds(300, 144, 254, 240);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("ash002");
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(50, 170, 48, 20);
  OkButton->Picture = canvas.FindPicture("yes001");
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = new Tqm_Button(this);
  CancelButton->SetBounds(140, 170, 48, 20);
  CancelButton->Picture = canvas.FindPicture("yes002");
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  LoadBorder2();
}

void TDrel_Treasure::Show(uint16_t map, uint16_t x, uint16_t y, uint8_t mode) {
  X = x;
  Y = y;
  const Tqm_Man* own = OwnMan();
  // The axes are tested separately, so the reach is a square, and a distance of exactly 200
  // counts: for a spot at x 8736, 8936 passes and 8937 fails.
  const bool there = own && own->MapNo == map && std::abs(own->GetX() - X) <= kTreasureReach &&
                     std::abs(own->GetY() - Y) <= kTreasureReach;
  // The comparison above needs the full map number, so the zone is taken after it: 9806 becomes 6
  // in the text.
  MapNo = static_cast<uint16_t>(map - 9800);
  Question = "宝藏深藏于「第" + std::to_string(MapNo) + "海域」，座标：(" + std::to_string(X) + "_" +
             std::to_string(Y) + ") ";
  CanDig = there ? 1 : 0;
  if (there) Question += "，你现在要挖宝吗？";
  Mode = mode;
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TDrel_Treasure::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  canvas.DrawText(0, Left + 30, Top + 35, 0, 0x001F, 0x0000, 192, 30, Question, true);
}

void TDrel_Treasure::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TDrel_Treasure::OkClick() {
  // CanDig is the answer Show stored; the distance is not measured again here. A missing role,
  // sender or command form skips the dig, yet the window still closes.
  if (CanDig) {
    if (Mode == 1) {
      if (qm_Role1 && qm_CommandForm) qm_Role1->UseItem(3, qm_CommandForm->PendingItemId, 0);
    } else if (qm_MsgSender && qm_CommandForm) {
      SendTreasureDig(*qm_MsgSender, qm_CommandForm->UseItemId, qm_CommandForm->UseItemWord,
                      qm_CommandForm->UseItemByte);
    }
  }
  Close();
}

void TDrel_Treasure::Close() {
  // A window held by the map state's slot is closed through that slot, its owner; one held
  // elsewhere is just released.
  if (MapState::Of(MapModule::Get()).DrelTreasure.get() == this)
    CloseServiceWindow(MapState::Of(MapModule::Get()).DrelTreasure);
  else ReleaseServiceWindow(this);
}

void OpenTreasureMap(uint16_t map, uint16_t x, uint16_t y, uint8_t mode) {
  // A second call while a window is held changes nothing, so the first spot and mode stay.
  if (MapState::Of(MapModule::Get()).DrelTreasure) return;
  MapState::Of(MapModule::Get()).DrelTreasure.reset(new TDrel_Treasure());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(MapState::Of(MapModule::Get()).DrelTreasure.get());
  MapState::Of(MapModule::Get()).DrelTreasure->Show(map, x, y, mode);
}
