// What a test looks at of the sea module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_cartschedule.h"
#include "features/sea/drel_cartticket.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_build.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_inquiredepotform.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"

class SeaView {
 public:
  explicit SeaView(SeaModule& module = SeaModule::Get()) : state_(SeaState::Of(module)) {}

  // ---- what a test looks at ----
  // The allotment window while one is open, else null.
  TDrel_AllotWork* AllotWork() const { return state_.AllotWork.get(); }
  // The festival's shots manager once a throw or headquarters shot made it, else null.
  TDrel_AmmuManager* AmmuManager() const { return state_.AmmuManager.get(); }
  // The ships' manager while the player is on or near the sea, else null.
  TDrel_BoatManager* BoatManager() const { return state_.qm_BoatManager.get(); }
  // The ferry panel while the player rides a ferry, else null.
  TDrel_BoatMenuTemp* FerryPanel() const { return state_.BoatMenuTemp.get(); }
  // The yard while there is one, else null.
  TDrel_BuildShip* BuildShip() const { return state_.BuildShip.get(); }
  // The yard's stock panel while the yard is shown, else null.
  TDrel_BuildStock* BuildStock() const { return state_.BuildStock.get(); }
  // The cart destination window while it exists, else null.
  TDrel_CartGoal* CartGoal() const { return state_.CartGoal.get(); }
  // The cart manager of the game stage, else null.
  TDrel_CartManager* CartManager() const { return state_.CartManager.get(); }
  // The stage's inside/outside ride button, else null.
  Tqm_Button* RideViewButton() const { return state_.RideViewButton.get(); }
  // The stage's get-off button, else null.
  Tqm_Button* GetOffButton() const { return state_.GetOffButton.get(); }
  // The cart timetable while it exists, else null.
  TDrel_CartSchedule* CartSchedule() const { return state_.CartSchedule.get(); }
  // The cart ticket window while it exists, else null.
  TDrel_CartTicket* CartTicket() const { return state_.CartTicket.get(); }
  // The sailing panel while it exists, else null.
  TDrel_CtrlBoat* BoatPanel() const { return state_.qm_CtrlBoat.get(); }
  // The new ship window while it is open, else null.
  TDrel_DoNewBoat* DoNewBoat() const { return state_.DoNewBoat.get(); }
  // The ship part order window while it is open, else null.
  TDrel_DoShipItem* DoShipItem() const { return state_.DoShipItem.get(); }
  // The invitation aboard while one is open, else null.
  TDrel_InvitManGetOnShip* InvitManGetOnShip() const { return state_.InvitManGetOnShip.get(); }
  // The dock menu while one is open, else null.
  TDrel_MainSelForm* DockMenu() const { return state_.MainSelForm.get(); }
  // The supply window while it is open, else null.
  TDrel_SeaSupply* SeaSupply() const { return state_.SeaSupply.get(); }
  // The rebuild chooser while it is open, else null.
  TDrel_SelReBuildShip* SelReBuildShip() const { return state_.SelReBuildShip.get(); }
  // The sea building window while it exists, else null.
  TSea_Build* SeaBuild() const { return state_.SeaBuild.get(); }
  // The sacred beast's feeding panel while it is open, else null.
  TXut_FeedStBeast* FeedStBeast() const { return state_.FeedStBeast.get(); }
  // The money-feeding window while it is open, else null.
  TXut_RewardFeedForm* RewardFeedForm() const { return state_.RewardFeedForm.get(); }
  // The beast feeding window while it is open, else null.
  TXut_FeedStBeastForm* FeedStBeastForm() const { return state_.FeedStBeastForm.get(); }
  // The depot window from the command until its close, else null.
  TXut_InquireDepotForm* InquireDepotForm() const { return state_.InquireDepotForm.get(); }
  // The sea zone editor while zones are edited, else null.
  TXut_SeaZoneEdit* SeaZoneEdit() const { return state_.SeaZoneEdit.get(); }
  // The headquarters' sacred beast's kind (its level 0..5).
  uint8_t SeaBeastKind() const { return state_.SeaBeastKind; }
  // The sacred beast's feeding value (-1 until the first message).
  int32_t SeaBeastFeeding() const { return state_.SeaBeastFeeding; }

  // ---- what a test puts in place ----
  // Frees the object; nothing when there is none.
  void FreeAmmuManager() { state_.AmmuManager.reset(); }
  // Puts the object in place of any other (the module's from then on).
  template <class W>
  W& PlaceBoatManager(std::unique_ptr<W> made) { return test_views::HandOver(state_.qm_BoatManager, std::move(made)); }
  // Frees the object; nothing when there is none.
  void FreeBoatManager() { state_.qm_BoatManager.reset(); }
  // Puts the object in place of any other (the module's from then on).
  template <class W>
  W& PlaceBuildShip(std::unique_ptr<W> made) { return test_views::HandOver(state_.BuildShip, std::move(made)); }
  // Frees the object; nothing when there is none.
  void FreeBuildShip() { state_.BuildShip.reset(); }
  // Puts the object in place of any other (the module's from then on).
  template <class W>
  W& PlaceCartManager(std::unique_ptr<W> made) { return test_views::HandOver(state_.CartManager, std::move(made)); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeCartSchedule() { state_.CartSchedule.reset(); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeCartTicket() { state_.CartTicket.reset(); }
  // Puts the window in place of any other (the module's from then on).
  template <class W>
  W& PlaceBoatPanel(std::unique_ptr<W> made) { return test_views::HandOver(state_.qm_CtrlBoat, std::move(made)); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeBoatPanel() { state_.qm_CtrlBoat.reset(); }
  // Puts the window in place of any other (the module's from then on).
  template <class W>
  W& PlaceSeaBuild(std::unique_ptr<W> made) { return test_views::HandOver(state_.SeaBuild, std::move(made)); }
  // The window, made and registered with the window manager when there is none.
  TSea_Build& MakeSeaBuild() { return EnsureManagedForm(state_.SeaBuild); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeSeaBuild() { state_.SeaBuild.reset(); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeFeedStBeast() { state_.FeedStBeast.reset(); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeRewardFeedForm() { state_.RewardFeedForm.reset(); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeInquireDepotForm() { state_.InquireDepotForm.reset(); }
  // Puts the object in place of any other (the module's from then on).
  template <class W>
  W& PlaceSeaZoneEdit(std::unique_ptr<W> made) { return test_views::HandOver(state_.SeaZoneEdit, std::move(made)); }

 private:
  SeaState& state_;
};
