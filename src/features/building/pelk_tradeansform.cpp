/*
 * Handles one trade offer from another player at a time: ShowOffer stores the offer and raises the
 * window, and a click on either button sends an answer built from the stored fields, then closes
 * it. Kind is fixed when the offer is shown and selects the message, the texts and the local
 * update. Accepting also changes the own money and, for a rent, the home window's plot list
 * without waiting for a reply. BuildingState holds the window, and both Close and the destructor
 * work on that pointer.
 */
#include "features/building/pelk_tradeansform.h"

#include "base/qm_bytes.h"
#include "battle/qo_fight.h"
#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/pelk_homehandle.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/home.h"
#include "ui/service_window.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

TPelk_TradeAnsForm::TPelk_TradeAnsForm() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);  // the children stand 8 pixels inside the frame
  Enabled = true;
  Frame = WidgetCanvas().FindPicture("add001");
  HomeOkCancelButton(this, true, 24, 150, [this] { AcceptClick(); });
  RefuseButton = HomeOkCancelButton(this, false, 106, 150, [this] { RefuseClick(); });
}

TPelk_TradeAnsForm::~TPelk_TradeAnsForm() {
  // If the form is deleted other than through the holding pointer, the pointer gives it up here;
  // otherwise it would delete the same object a second time.
  if (BuildingState::Of(BuildingModule::Get()).TradeAnsForm.get() == this) BuildingState::Of(BuildingModule::Get()).TradeAnsForm.release();
}

void TPelk_TradeAnsForm::ShowOffer(int32_t map, int32_t requesterId, int32_t price, int32_t plot) {
  Kind = BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->TradeMode : 0;
  uint16_t plotMap = static_cast<uint16_t>(map);
  // A rent offer names a house scene, so the plot map and plot come from the place the home window
  // derives from it, and the plot passed in is dropped.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle && Kind == 0) {
    BuildingState::Of(BuildingModule::Get()).HomeHandle->SetPlaceFromHouseMap(map);
    plotMap = BuildingState::Of(BuildingModule::Get()).HomeHandle->PlaceMap;
    plot = BuildingState::Of(BuildingModule::Get()).HomeHandle->PlacePlot;
  }
  if (const int32_t row = TPelk_homeHandle::CatalogueRowOf(plotMap, static_cast<uint8_t>(plot)))
    Address = TPelk_homeHandle::CatalogueRow(row).Address;
  // Map keeps the number as received, not plotMap, because the answer and the renter search both
  // use it.
  Map = map;
  RequesterId = requesterId;
  // A refilled window never shows the name of an earlier offer's player.
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(requesterId) : nullptr;
  RequesterName = player ? player->GetName() : std::string();
  Price = price;
  Plot = plot;
  // Without this, a window filled again after closing would ignore both buttons.
  closed_ = false;
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TPelk_TradeAnsForm::SendAnswer(uint8_t answer) const {
  Tqm_MsgSender* sender = HomeSender();
  if (!sender) return;
  // Adding a char appends one raw byte, so the answer travels as the value 1 or 2, not as a digit.
  const std::string tail = PackLong(static_cast<uint32_t>(RequesterId)) + PackLong(static_cast<uint32_t>(Price)) +
                           static_cast<char>(answer);
  if (Kind == 0) SendHouseRentAnswer(*sender, PackWord(static_cast<uint16_t>(Map)) + tail);
  else SendLandSaleAnswer(*sender, PackWord(static_cast<uint16_t>(Map)) + static_cast<char>(Plot) + tail);
}

void TPelk_TradeAnsForm::Close() { CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).TradeAnsForm, this, closed_); }

void TPelk_TradeAnsForm::AcceptClick() {
  if (closed_) return;
  // Copied first, so that nothing after Close reads the offer from the form.
  const uint8_t kind = Kind;
  const int32_t map = Map;
  // Read as unsigned, a stored -1 counts as 4294967295. The 64-bit subtraction cannot wrap: 500
  // less a price of 800 gives -300, which is set as 0.
  const int64_t price = static_cast<uint32_t>(Price);
  SendAnswer(1);
  Close();
  if (qm_Role1) {
    // The server's next money figure decides; the client's never goes below 0.
    const int64_t left = static_cast<int64_t>(qm_Role1->FMoney) - price;
    qm_Role1->SetAttribute(60, left < 0 ? 0 : left);
  }
  if (kind != 0 || !BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  const int64_t own = OwnManOrRoleId();
  // The offer may name either scene of the house, so both are compared.
  for (RPelk_EmptySpace& e : BuildingState::Of(BuildingModule::Get()).HomeHandle->PlotList)
    if (e.GroundScene == map || e.UpperScene == map) e.Renter = static_cast<uint32_t>(own);
}

void TPelk_TradeAnsForm::RefuseClick() {
  if (closed_) return;
  SendAnswer(2);
  Close();
}

void TPelk_TradeAnsForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Frame, Left, Top, true);
  auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
    c.DrawText(0, Left + x, Top + y, 0, colour, 0, 180, 20, s, true);
  };
  text(22, 18, 0x001F, "~房屋租卖确定表格~");
  text(15, 39, 0x001F, "房主");
  text(85, 39, 0x001F, RequesterName);
  const std::string price = std::to_string(static_cast<uint32_t>(Price)) + " 两";
  if (Kind == 0) {
    text(15, 64, 0x001F, "地址");
    text(20, 85, 0xF800, Address);
    text(15, 108, 0x001F, "租卖价钱");
    text(85, 108, 0x001F, price);
    text(33, 136, 0x001F, "欲租贷请点选确定");
  } else {
    text(15, 64, 0x001F, "租卖价钱");
    text(85, 85, 0x001F, price);
    text(28, 136, 0x001F, "欲买此地请点选确定");
  }
}

void TPelk_TradeAnsForm::Draw(Tqm_MenuHandler& handler) {
  if (QoFight) return Close();
  Tqm_Form::Draw(handler);
}
