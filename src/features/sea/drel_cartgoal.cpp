/*
 * Lets the player choose a stop further along the route and turns that choice into a boarding
 * request with a fitting ticket. OpenAt() creates the single window and Open() fills the goal
 * lists with the stops after the present one. The popup reports a row to SelectGoal(), and
 * OkClick() takes the rider count from the group, has FindTicket() fill the ticket fields, and
 * sends them. It then calls BoardRequested(), which makes the cart code hold back further boarding
 * clicks until an answer or a timeout.
 */
#include "features/sea/drel_cartgoal.h"

#include <algorithm>

#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_cartwindow.h"
#include "features/sea/sea_state.h"
#include "gamedata/cart_lines.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/carts.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr int kTicketContainer = 3;
constexpr int32_t kNoTicketValue = 1000000;

// The group the own man leads (null when it leads none).
const Tqm_Group* LedGroup() {
  const Tqm_Man* own = OwnMan();
  if (!own || own->Group == 0 || !own->GroupLeader || !qm_GroupManager) return nullptr;
  return qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(own->Group));
}

bool OwnManGrouped() {
  const Tqm_Man* own = OwnMan();
  return own && own->Group != 0;
}

}  // namespace

TDrel_CartGoal::TDrel_CartGoal() {
  SetBounds(290, 110, 238, 210);
  Picture = WidgetCanvas().FindPicture("add005");
  FieldPicture = WidgetCanvas().FindPicture("yes003");
  OkButton = NewPictureButton(this, "yes001", 55, 160, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = NewPictureButton(this, "yes002", 140, 160, 48, 20);
  CancelButton->OnMouseDown = [this] { Close(); };
  CancelButton->Tag = 9;  // Esc presses it
  GoalPop = NewCartPop(55, 119, 129, 151, "Ctg002", 4, 15);
  GoalPop->OnChoose = [this](int32_t entry) { SelectGoal(entry); };
  // Its scroll parts and track are those of the ticket office's destinations.
  GoalPop->UseTrackParts();
  Tqm_Button* arrow = NewPictureButton(this, "ivt005", 181, 111, 20, 17);
  arrow->OnMouseDown = [this] { GoalPop->Popup(Left + 52, Top + 130); };
  SetVisible(true);
}

// GoalPop is freed here explicitly. If the shared pointer still holds this window, the deletion
// came from elsewhere, and the pointer must let go with release(); a reset() would delete the
// window a second time.
TDrel_CartGoal::~TDrel_CartGoal() {
  FreeManagedForm(GoalPop);
  if (SeaState::Of(SeaModule::Get()).CartGoal.get() == this) SeaState::Of(SeaModule::Get()).CartGoal.release();
}

void TDrel_CartGoal::OpenAt(int32_t cartId, uint8_t route, uint8_t station) {
  if (SeaState::Of(SeaModule::Get()).CartGoal) return;
  // The cart stands at a stop of its own route; anywhere else it has no
  // goals and nothing opens.
  if (CartLines::PositionOf(route, station) == 0) return;
  // The window is registered with the menu handler before Open() makes it active and modal there.
  SeaState::Of(SeaModule::Get()).CartGoal.reset(new TDrel_CartGoal());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).CartGoal.get());
  SeaState::Of(SeaModule::Get()).CartGoal->Open(cartId, route, station);
}

// GoalNames and GoalPositions are filled in step, so one index serves both. At position 3 of a
// route with 5 stops they hold stops 4 and 5, and entry 1 means position 5. At the last stop both
// stay empty and no goal can be chosen.
void TDrel_CartGoal::Open(int32_t cartId, uint8_t route, uint8_t station) {
  GoalNames.clear();
  GoalPositions.clear();
  GoalChoice = -1;
  CartId = cartId;
  Route = route;
  StationCode = station;
  CurrentPosition = static_cast<uint8_t>(CartLines::PositionOf(route, station));
  CurrentStopName = CartLines::StopName(route, CurrentPosition);
  if (CurrentPosition != 0)
    for (int p = CurrentPosition + 1; p <= CartLines::StopCount(route); ++p) {
      GoalNames.push_back(CartLines::StopName(route, p));
      GoalPositions.push_back(static_cast<uint8_t>(p));
    }
  GoalPop->SetEntries(GoalNames);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_CartGoal::SelectGoal(int32_t entry) {
  // OkClick() and Paint() index the lists with GoalChoice unchecked, so only a valid row may be
  // stored. Any other value keeps the earlier choice.
  if (entry >= 0 && static_cast<size_t>(entry) < GoalNames.size()) GoalChoice = entry;
}

// A ticket from position 2 to 6 for one rider is worth 4 * 2000 = 8000. The value for a bad count
// equals the starting best in FindTicket(), so such a ticket can never win there.
int32_t TDrel_CartGoal::TicketValue(int from, int to, int count) {
  if (count < 1 || count > 7) return kNoTicketValue;
  return (to - from) * 2000 * count;
}

// On success the ticket fields describe the item to use. Real tickets come first, and passes are
// looked at only when none fits, so a pass is not named while a ticket would do.
bool TDrel_CartGoal::FindTicket(uint8_t goal, int passengers) {
  if (!qm_Role1) return false;
  const uint16_t ticketId = CartLines::TicketItemOf(Route);
  const bool grouped = OwnManGrouped();
  int32_t best = kNoTicketValue;
  bool found = false;
  for (int i = 0; i < Tqm_Role::kContainerSlots; ++i) {
    const RoleItemRec& slot = qm_Role1->Slot(kTicketContainer, i);
    if (slot.ItemId == 0 || slot.ItemId != ticketId) continue;
    const CartLines::TicketWord t = CartLines::DecodeTicketWord(slot.Word);
    // The ticket must span the whole ride. One from 2 to 6 covers a ride from 3 to 5, but not one
    // from 1 to 5 or from 3 to 7.
    if (CurrentPosition < t.Boarding || t.Destination < goal) continue;
    // An ungrouped player can use only a ticket for exactly one. Someone in a group who boards
    // alone may use any; a leader with three members needs one for 4 or more.
    const bool fits = !grouped ? t.Passengers == 1 : passengers == 1 || t.Passengers >= passengers;
    if (!fits) continue;
    const int32_t value = TicketValue(t.Boarding, t.Destination, t.Passengers);
    // Of two tickets with equal value the one in the lower slot is kept.
    if (value >= best) continue;
    best = value;
    TicketId = slot.ItemId;
    TicketWordValue = slot.Word;
    TicketByte = slot.ItemByte;
    PassGoal = 0;
    found = true;
  }
  if (found) return true;
  // The break leaves only the slot loop, so a pass with a higher id found later replaces a lower
  // one. PassGoal carries the stop, which is 0 for a real ticket.
  for (uint16_t pass = 38101; pass <= 38105; ++pass)
    for (int i = 0; i < Tqm_Role::kContainerSlots; ++i) {
      const RoleItemRec& slot = qm_Role1->Slot(kTicketContainer, i);
      if (slot.ItemId != pass) continue;
      TicketId = slot.ItemId;
      TicketWordValue = slot.Word;
      TicketByte = slot.ItemByte;
      PassGoal = goal;
      found = true;
      break;
    }
  return found;
}

void TDrel_CartGoal::OkClick() {
  if (GoalChoice < 0) return Close();
  const Tqm_Group* group = LedGroup();
  // The limit on MemberCount keeps the range copied from Members below inside the array. A leader
  // with 3 members gives 4 passengers; a group without members counts as a single rider.
  const int passengers = group ? std::min<int32_t>(group->MemberCount, Tqm_Group::kMaxMembers) + 1 : 1;
  const uint8_t goal = GoalPositions[static_cast<size_t>(GoalChoice)];
  if (!FindTicket(goal, passengers)) {
    AddNote("身上无符合的票", 0);
    return Close();
  }
  if (qm_MsgSender) {
    const CartTicketItem ticket{TicketId, TicketWordValue, TicketByte};
    const uint16_t cart = static_cast<uint16_t>(CartId);
    if (passengers == 1) {
      SendUseTicket(*qm_MsgSender, cart, StationCode, ticket, PassGoal);
    } else {
      // More than one passenger is possible only with a led group, so group is not null here.
      // Members leaves out the leader, hence passengers - 1 entries; the leader's id goes
      // separately.
      std::vector<uint32_t> members(group->Members.begin(), group->Members.begin() + (passengers - 1));
      SendUseGroupTicket(*qm_MsgSender, cart, StationCode, ticket, PassGoal, qm_Role1 ? qm_Role1->FCharacterId : 0,
                         members);
    }
  }
  if (SeaState::Of(SeaModule::Get()).CartManager) SeaState::Of(SeaModule::Get()).CartManager->BoardRequested();
  Close();
}

void TDrel_CartGoal::Close() { DropCartWindow(this, SeaState::Of(SeaModule::Get()).CartGoal); }

void TDrel_CartGoal::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The field is put together from two parts of one picture: the first is 106 wide from Left + 45
  // and ends at Left + 151, where the second begins.
  c.DrawPictureRect(FieldPicture, Left + 45, Top + 105, TRect{0, 0, 106, 32}, true);
  c.DrawPictureRect(FieldPicture, Left + 151, Top + 105, TRect{105, 0, 158, 32}, true);
  c.DrawText(2, Left + 68, Top + 22, 0, 0x001F, 0, 144, 20, CurrentStopName, true);
  c.DrawText(0, Left + 72, Top + 50, 0, 0x0841, 0, 144, 20, CartLines::RouteName(Route), true);
  c.DrawText(0, Left + 45, Top + 73, 0, 0x0841, 0, 144, 20, "请选择欲到达的站名", true);
  if (GoalChoice >= 0)
    c.DrawText(0, Left + 60, Top + 114, 0, 0xFFFF, 0, 144, 20, GoalNames[static_cast<size_t>(GoalChoice)], true);
}

void TDrel_CartGoal::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
