/*
 * Runs a ticket purchase from three choices, each kept as an index into the list its pop-up shows.
 * OpenAt creates the one window and Open loads the station's routes. SelectRoute rebuilds the
 * destination and passenger lists and drops the old destination and price, and ComputePrice then
 * waits until both remaining choices are made. BuyClick checks the choices and the money, sends
 * the request and closes the window.
 */
#include "features/sea/drel_cartticket.h"

#include <utility>

#include "features/sea/drel_cartwindow.h"
#include "features/sea/sea_state.h"
#include "gamedata/cart_lines.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/carts.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The price of one passenger and one stop: the route's ticket item's price.
int64_t TicketUnitPrice(int route) {
  // The value is taken as a signed 32-bit number and then widened, so the products in ComputePrice
  // are worked out in 64 bits.
  return static_cast<int32_t>(gamedata::ItemRecordOfId(CartLines::TicketItemOf(route)).U32(179));
}

}  // namespace

TDrel_CartTicket::TDrel_CartTicket() {
  SetBounds(35, 80, 738, 351);
  Picture = WidgetCanvas().FindPicture(IsSimplifiedMode(false) ? "ctg001s" : "ctg001");
  BuyButton = NewPictureButton(this, "Ctg004", 211, 285, 97, 30);
  BuyButton->OnMouseDown = [this] { BuyClick(); };
  CloseButton = NewPictureButton(this, "Ctg005", 425, 285, 97, 30);
  CloseButton->OnMouseDown = [this] { Close(); };
  CloseButton->Tag = 9;  // Esc presses it
  RoutePop = NewCartPop(109, 253, 129, 151, "Ctg002", 8, 8);
  RoutePop->OnChoose = [this](int32_t entry) { SelectRoute(entry); };
  DestinationPop = NewCartPop(327, 253, 129, 151, "Ctg002", 20, 15);
  DestinationPop->OnChoose = [this](int32_t entry) { SelectDestination(entry); };
  PassengerPop = NewCartPop(540, 253, 129, 151, "Ctg002", 20, 15);
  PassengerPop->OnChoose = [this](int32_t entry) { SelectPassengers(entry); };
  // The routes and the passenger kinds fit their lists; the destinations
  // scroll with the skill windows' parts.
  RoutePop->HideScrollParts();
  PassengerPop->HideScrollParts();
  DestinationPop->UseTrackParts();
  const std::pair<int32_t, TDrel_CartPop*> arrows[] = {{203, RoutePop}, {421, DestinationPop}, {634, PassengerPop}};
  for (const auto& [x, pop] : arrows) {
    Tqm_Button* arrow = NewPictureButton(this, "Ctg003", x, 148, 25, 25);
    // The init-capture copies the pointer into the handler, which outlives the loop; in C++17 a
    // structured binding cannot be captured by its plain name.
    arrow->OnMouseDown = [pop = pop] { pop->Popup(0, 0); };
  }
  SetVisible(true);
}

TDrel_CartTicket::~TDrel_CartTicket() {
  // The pop-ups are registered forms, not children, so they are freed here by hand.
  FreeManagedForm(RoutePop);
  FreeManagedForm(DestinationPop);
  FreeManagedForm(PassengerPop);
  if (SeaState::Of(SeaModule::Get()).CartTicket.get() == this) SeaState::Of(SeaModule::Get()).CartTicket.release();
}

void TDrel_CartTicket::OpenAt(uint8_t station) {
  if (SeaState::Of(SeaModule::Get()).CartTicket) return;
  if (station < 1 || station > CartLines::kStationCount) return;
  SeaState::Of(SeaModule::Get()).CartTicket.reset(new TDrel_CartTicket());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).CartTicket.get());
  SeaState::Of(SeaModule::Get()).CartTicket->Open(station);
}

void TDrel_CartTicket::Open(uint8_t station) {
  // The names below are added in the order of Routes, so an entry of the pop-up is also an index
  // into Routes.
  Routes = CartLines::RoutesSoldAt(station);
  StationTitle = CartLines::StationName(station);
  // Centres the title in 167 pixels at 8 pixels a byte: 8 bytes give (167 - 64) / 2 = 51.
  TitleOffset = (167 - 8 * static_cast<int32_t>(StationTitle.size())) / 2;
  StationCode = station;
  std::vector<std::string> names;
  for (int route : Routes) names.push_back(CartLines::RouteName(route));
  RoutePop->SetEntries(names);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

int TDrel_CartTicket::ChosenRoute() const {
  // 0 stands for no route; the price, the purchase and the painting all test for it.
  return RouteChoice >= 0 && static_cast<size_t>(RouteChoice) < Routes.size() ? Routes[static_cast<size_t>(RouteChoice)]
                                                                                : 0;
}

int TDrel_CartTicket::BoardingPosition() const { return CartLines::PositionOf(ChosenRoute(), StationCode); }

void TDrel_CartTicket::SelectRoute(int32_t entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= Routes.size()) return;
  const int route = Routes[static_cast<size_t>(entry)];
  // Some offices list routes that do not stop there: such a ticket is
  // refused when chosen.
  if (CartLines::PositionOf(route, StationCode) == 0) {
    AddNote("本站无售此路线的票", 0);
    // With no route chosen, ComputePrice returns early and BuyClick asks for a route.
    RouteChoice = -1;
    return;
  }
  // Must be set before the destination loop, because BoardingPosition reads the chosen route
  // through it.
  RouteChoice = entry;
  // The old index belongs to the previous route's stops, and Paint uses it on DestinationNames
  // without a range check.
  DestinationChoice = -1;
  Price = 0;
  PassengerKinds = {CartLines::TicketKindName(0)};
  // Routes above 4 have the single ticket alone, so a group choice (1) carried over from a coach
  // route is reset below.
  if (route <= 4) PassengerKinds.push_back(CartLines::TicketKindName(1));
  // The passenger choice stays, unless the new route lacks that kind.
  if (PassengerChoice >= static_cast<int32_t>(PassengerKinds.size())) PassengerChoice = -1;
  DestinationNames.clear();
  // Entry 0 is the stop right after boarding: boarding at 3 on a route of 10 stops lists positions
  // 4 to 10. At the last stop the list is empty.
  for (int p = BoardingPosition() + 1; p <= CartLines::StopCount(route); ++p)
    DestinationNames.push_back(CartLines::StopName(route, p));
  DestinationPop->SetEntries(DestinationNames);
  PassengerPop->SetEntries(PassengerKinds);
}

void TDrel_CartTicket::SelectDestination(int32_t entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= DestinationNames.size()) return;
  DestinationChoice = entry;
  ComputePrice();
}

void TDrel_CartTicket::SelectPassengers(int32_t entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= PassengerKinds.size()) return;
  PassengerChoice = entry;
  ComputePrice();
}

void TDrel_CartTicket::ComputePrice() {
  // Called after either choice, so destination and passengers can be picked in any order.
  if (DestinationChoice < 0 || PassengerChoice < 0 || ChosenRoute() == 0) return;
  // The entry plus one is the number of stops ridden. At a unit price of 10, entry 2 for a group
  // costs 10 * 3 * 7 = 210.
  Price = TicketUnitPrice(ChosenRoute()) * (DestinationChoice + 1) * (PassengerChoice == 1 ? 7 : 1);
}

void TDrel_CartTicket::BuyClick() {
  // Without a role the money counts as 0, so a price above 0 is refused.
  const int64_t money = qm_Role1 ? qm_Role1->FMoney : 0;
  if (ChosenRoute() == 0) AddNote("请选择路线", 0);
  else if (DestinationChoice < 0) AddNote("请选择讫站", 0);
  else if (PassengerChoice < 0) AddNote("请选择人数", 0);
  else if (Price > money) AddNote("钱不够", 0);
  else if (qm_MsgSender) {
    const int boarding = BoardingPosition();
    // The request carries positions on the route, not station codes: boarding at 3 with
    // destination entry 2 sends 3 and 6.
    SendBuyTicket(*qm_MsgSender, static_cast<uint8_t>(ChosenRoute()), static_cast<uint8_t>(boarding),
                  static_cast<uint8_t>(boarding + DestinationChoice + 1),
                  PassengerChoice == 1 ? 7 : 1);
  }
  Close();
}

void TDrel_CartTicket::Close() { DropCartWindow(this, SeaState::Of(SeaModule::Get()).CartTicket); }

void TDrel_CartTicket::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 284 + TitleOffset, Top + 70, 0, 0xFFFF, 0, 144, 20, StationTitle, true);
  if (ChosenRoute() != 0) c.DrawText(0, Left + 76, Top + 153, 0, 0x07FF, 0, 128, 20, CartLines::RouteName(ChosenRoute()), true);
  // Ends after the arrow until a destination is chosen.
  std::string ride = StationTitle + " -> ";
  if (DestinationChoice >= 0) {
    const std::string& name = DestinationNames[static_cast<size_t>(DestinationChoice)];
    c.DrawText(0, Left + 300, Top + 153, 0, 0xFFFF, 0, 128, 20, name, true);
    ride += name;
  }
  if (PassengerChoice >= 0)
    c.DrawText(0, Left + 511, Top + 153, 0, 0xFFE0, 0, 128, 20, PassengerKinds[static_cast<size_t>(PassengerChoice)], true);
  c.DrawText(0, Left + 294, Top + 248, 0, 0xFFFF, 0, 300, 20, ride, true);
  // A price of 0 means not worked out yet, so nothing is drawn.
  if (Price != 0) c.DrawText(0, Left + 302, Top + 216, 0, 0xFFFF, 0, 300, 20, std::to_string(Price), true);
}

void TDrel_CartTicket::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
