/*
 * Lets the captain invite players aboard, send guests off and set out. A click on the pick line
 * hides the window and puts a pick handler on the cursor; the next pick reaches InvitePicked,
 * which applies BoardingRefusal, sends the invitation and shows the window again. Names holds the
 * guests and decides how setting out proceeds. Requests need a player id, so names are resolved
 * through InvitePlayerId at the moment of sending, and an id of 0 means nothing is sent.
 */
#include "features/sea/drel_invitman.h"

#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/sea_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/sailing.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

// Merchants are recognised by figure number alone, in two ranges with both ends included: 18
// counts, 19 does not.
bool IsMerchant(const Tqm_Man& m) {
  const uint8_t f = m.GetFigure();
  return (f >= 11 && f <= 18) || (f >= 138 && f <= 145);
}

// Gives 0 when there is no boat manager or no own ship, so callers can compare the kind without
// checking for null.
uint8_t InviteOwnShipKind() {
  return SeaState::Of(SeaModule::Get()).qm_BoatManager && SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip
             ? SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip->Kind
             : 0;
}

int32_t InvitePlayerId(const std::string& name) {
  const Tqm_Player* p = OnlinePlayer(name);
  return p ? p->Id : 0;
}

}  // namespace

TDrel_InvitManGetOnShip::TDrel_InvitManGetOnShip() {
  SetBounds(380, 114, 270, 350);
  Picture = WidgetCanvas().FindPicture("ash001");
  SetOutButton = NewPictureButton(this, "yes001", 65, 270, 48, 20);
  SetOutButton->TextColor = 0xFFE0;
  SetOutButton->OnMouseDown = [this] { SetOutClick(); };
  DismissButton = NewPictureButton(this, "yes002", 148, 270, 48, 20);
  DismissButton->TextColor = 0xFFE0;
  DismissButton->OnMouseDown = [this] { DismissAll(); };
}

// For kinds 1 to 6 the result is one less than CrewLimit in the new ship table: kind 3 carries 4
// and gives 3, kind 1 carries 1 and gives 0. A change to one table therefore affects the match
// with the other.
uint8_t TDrel_InvitManGetOnShip::GuestPlaces(uint8_t kind) {
  switch (kind) {
    case 2: case 7: return 1;
    case 3: return 3;
    case 4: return 4;
    case 5: case 6: return 6;
    default: return 0;
  }
}

// The first rule that applies gives the text, so a grouped player with a horse is refused for the
// group.
std::string TDrel_InvitManGetOnShip::BoardingRefusal(const Tqm_Man& m, const Tqm_Man* own) {
  if (m.Group != 0) return "此人在组队状态不能上船";
  if (m.Pet || m.PetKind != 0) return "宠物不能带上船";
  if (m.MercenaryId != 0) return "佣兵不能带上船";
  if (m.HasEscortFollower()) return "运镖不能上船";
  if (m.Horse) return "带马不能上船";
  // Merchants sail only with merchants, and others only with others. An unknown own character
  // counts as no merchant, so merchants are then refused.
  const bool ownMerchant = own && IsMerchant(*own);
  if (ownMerchant && !IsMerchant(m)) return "只能邀请商人";
  if (!ownMerchant && IsMerchant(m)) return "不能邀请商人";
  return {};
}

void TDrel_InvitManGetOnShip::Show() {
  MaxGuests = GuestPlaces(SeaState::Of(SeaModule::Get()).qm_CtrlBoat ? SeaState::Of(SeaModule::Get()).qm_CtrlBoat->ShipKind : 0);
  ShowSeaForm(this);
}

void TDrel_InvitManGetOnShip::SetOutClick() {
  if (Names.empty()) AskDeparture();
  else SetOut();
}

void TDrel_InvitManGetOnShip::SetOut() {
  // Picking a player may have changed the cursor, so it is reset before the window goes away.
  if (qm_Cursor) qm_Cursor->Reset();
  CloseInvitManGetOnShip();
  OpenAllotWork(1);
}

void TDrel_InvitManGetOnShip::DismissAll() {
  for (const std::string& name : Names) {
    // An empty name or a player who isn't online gives 0 and gets no request, yet the list below
    // is cleared as a whole.
    const int32_t id = name.empty() ? 0 : InvitePlayerId(name);
    if (id != 0 && qm_MsgSender) SendDismissGuest(*qm_MsgSender, static_cast<uint32_t>(id));
  }
  Names.clear();
}

void TDrel_InvitManGetOnShip::InvitePicked(TObject* clicked) {
  // The pick can land on anything or on nothing; the cast then gives null and no invitation goes
  // out. The own character and figures that aren't known players are passed over too.
  const auto* man = dynamic_cast<Tqm_Man*>(clicked);
  const Tqm_Man* own = OwnMan();
  if (man && man != own && qm_PlayerManager && qm_PlayerManager->IndexOfId(man->Id) >= 0) {
    const bool onMap = !own || man->MapNo == own->MapNo;
    const std::string refusal = onMap ? BoardingRefusal(*man, own) : std::string();
    if (!refusal.empty()) AddNote(refusal, 0);
    else if (qm_MsgSender) SendInviteAboard(*qm_MsgSender, static_cast<uint32_t>(man->Id));
  }
  // MouseDown hid the window for the pick, so it must return on every path, even after a miss or a
  // refusal.
  SetVisible(true);
}

void TDrel_InvitManGetOnShip::DismissAnswer(bool yes, const std::string& name) {
  const int32_t id = InvitePlayerId(name);
  if (yes && id != 0 && qm_MsgSender) SendDismissGuest(*qm_MsgSender, static_cast<uint32_t>(id));
  // Makes the window modal again after the question, whatever the answer. Names is not changed
  // here.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

// The index must be below Names.size(). For i = 2 and a name of 6 bytes the box starts 130 below
// the window's top and spans 45 to 93 from its left edge.
TRect TDrel_InvitManGetOnShip::NameRect(size_t i) const {
  const int32_t top = Top + 80 + 25 * static_cast<int32_t>(i);
  return TRect{Left + 45, top, Left + 45 + 8 * static_cast<int32_t>(Names[i].size()), top + 16};
}

void TDrel_InvitManGetOnShip::MouseDown(TShiftState, int32_t x, int32_t y) {
  // With ship kind 8 nobody can be invited or sent off by clicking; Draw shows a line saying to go
  // alone instead.
  if (InviteOwnShipKind() == 8) return;
  if (PointInRect(TRect{Left + 25, Top + 55, Left + 89, Top + 71}, x, y)) {
    if (qm_Cursor) {
      qm_Cursor->ChangeCursor(6);
      // The handler captures nothing and looks the window up when the pick happens, as it may be
      // closed by then. The target is the menu handler's Hover object, not the handler's
      // arguments.
      qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
        if (SeaState::Of(SeaModule::Get()).InvitManGetOnShip)
          SeaState::Of(SeaModule::Get()).InvitManGetOnShip->InvitePicked(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
      });
    }
    SetVisible(false);
  }
  for (size_t i = 0; i < Names.size(); ++i) {
    if (!PointInRect(NameRect(i), x, y)) continue;
    const std::string name = Names[i];
    // The name travels with the question as its key, so the answer concerns the guest clicked even
    // if the rows have changed meanwhile.
    AskOkCancelStr(name, "你是否要请" + name + "下船？", [](uint8_t answer, const std::string& key) {
      if (SeaState::Of(SeaModule::Get()).InvitManGetOnShip) SeaState::Of(SeaModule::Get()).InvitManGetOnShip->DismissAnswer(answer == 1, key);
    });
    return;
  }
}

void TDrel_InvitManGetOnShip::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  WidgetCanvas().DrawText(2, Left + 86, Top + 20, 0, 0x0015, 0, 300, 20, "邀人上船", true);
}

void TDrel_InvitManGetOnShip::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // Numbers are drawn for every guest place, taken or not; names use the same pitch of 25 and so
  // land beside their numbers.
  for (int32_t i = 1; i <= MaxGuests; ++i)
    c.DrawText(0, Left + 25, Top + 80 + 25 * (i - 1), 0, 0x001F, 0, 300, 20, std::to_string(i) + ".", true);
  for (size_t i = 0; i < Names.size(); ++i) {
    // An empty name is skipped but keeps its row, so the names after it stay beside their own
    // numbers.
    if (Names[i].empty()) continue;
    const int32_t y = Top + 80 + 25 * static_cast<int32_t>(i);
    if (PointInRect(NameRect(i), mx, my)) c.DrawText(0, Left + 45, y, 0, 0xFFFF, 0x001F, 300, 20, Names[i], false);
    else c.DrawText(0, Left + 45, y, 0, 0x001F, 0, 300, 20, Names[i], true);
  }
  if (InviteOwnShipKind() == 8) {
    c.DrawText(0, Left + 25, Top + 55, 0, 0x0015, 0, 300, 20, "请独自前往战场", true);
  } else if (PointInRect(TRect{Left + 25, Top + 55, Left + 73, Top + 71}, mx, my)) {
    c.DrawText(0, Left + 25, Top + 55, 0, 0xFFFF, 0x001F, 300, 20, "点选玩家", false);
  } else {
    c.DrawText(0, Left + 25, Top + 55, 0, 0x0015, 0, 300, 20, "点选玩家", true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void OpenInvitManGetOnShip() {
  if (SeaState::Of(SeaModule::Get()).InvitManGetOnShip) return;
  SeaState::Of(SeaModule::Get()).InvitManGetOnShip.reset(new TDrel_InvitManGetOnShip());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).InvitManGetOnShip.get());
  // Show comes last and takes the guest places from the ship as it is at this moment.
  SeaState::Of(SeaModule::Get()).InvitManGetOnShip->Show();
}

void CloseInvitManGetOnShip() { RetireSeaForm(SeaState::Of(SeaModule::Get()).InvitManGetOnShip); }
