#pragma once
#include <cstdint>
#include <memory>

#include "features/sea/sea_module.h"
#include "graphics/qm_menuhandler.h"

// The sea feature's own state: its windows, managers and ride buttons.

class TDrel_AllotWork;
class TDrel_AmmuManager;
class TDrel_BoatManager;
class TDrel_BoatMenuTemp;
class TDrel_BuildShip;
class TDrel_BuildStock;
class TDrel_CartGoal;
class TDrel_CartManager;
class TDrel_CartSchedule;
class TDrel_CartTicket;
class TDrel_CtrlBoat;
class TDrel_DoNewBoat;
class TDrel_DoShipItem;
class TDrel_InvitManGetOnShip;
class TDrel_MainSelForm;
class TDrel_SeaSupply;
class TDrel_SelReBuildShip;
class TSea_Build;
class TXut_FeedStBeast;
class TXut_FeedStBeastForm;
class TXut_InquireDepotForm;
class TXut_RewardFeedForm;
class TXut_SeaZoneEdit;
class Tqm_Button;

// The feature's windows and state, its own: one object, made by the
// module at start-up (BuildModules). Only the feature's files (and its tests)
// reach it.
class SeaState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  SeaState(const SeaState&) = delete;
  SeaState& operator=(const SeaState&) = delete;

  static SeaState& Of(SeaModule& module) { return *module.state_; }

  SeaState();

  // drel_allotwork
  // The open allotment window; null while none is open.
  OwnedForm<TDrel_AllotWork> AllotWork;

  // drel_ammumanager
  // The festival manager (null until the first throw or headquarters shot).
  std::unique_ptr<TDrel_AmmuManager> AmmuManager;

  // drel_boatmanager
  // The manager; null while the player is not on or near the sea.
  std::unique_ptr<TDrel_BoatManager> qm_BoatManager;

  // drel_boatmenutemp
  // The panel while the player rides a ferry; null otherwise.
  OwnedForm<TDrel_BoatMenuTemp> BoatMenuTemp;

  // drel_buildship
  // The yard; null while there is none.
  std::unique_ptr<TDrel_BuildShip> BuildShip;

  // drel_buildstock
  // The panel; null while the yard is not shown.
  OwnedForm<TDrel_BuildStock> BuildStock;

  // drel_cartgoal
  // The window while it exists (null otherwise).
  OwnedForm<TDrel_CartGoal> CartGoal;

  // drel_cartmanager
  // The cart manager of the game stage (null outside it).
  std::unique_ptr<TDrel_CartManager> CartManager;
  // The two ride buttons of the game stage ("切换内外" and the get-off
  // button); null where the stage made none.
  OwnedForm<Tqm_Button> RideViewButton;
  OwnedForm<Tqm_Button> GetOffButton;

  // drel_cartschedule
  // The window while it exists (null otherwise).
  OwnedForm<TDrel_CartSchedule> CartSchedule;

  // drel_cartticket
  // The window while it exists (null otherwise).
  OwnedForm<TDrel_CartTicket> CartTicket;

  // drel_ctrlboat
  // The panel; null while it does not exist.
  OwnedForm<TDrel_CtrlBoat> qm_CtrlBoat;

  // drel_donewboat
  // The window; null while closed.
  OwnedForm<TDrel_DoNewBoat> DoNewBoat;

  // drel_doshipitem
  // The order window; null while closed.
  OwnedForm<TDrel_DoShipItem> DoShipItem;

  // drel_invitman
  // The open window; null while none is open.
  OwnedForm<TDrel_InvitManGetOnShip> InvitManGetOnShip;

  // drel_mainselform
  // The dock menu; null while none is open.
  OwnedForm<TDrel_MainSelForm> MainSelForm;

  // drel_seasupply
  // The window; null while closed.
  OwnedForm<TDrel_SeaSupply> SeaSupply;

  // drel_selrebuildship
  // The chooser; null while closed.
  OwnedForm<TDrel_SelReBuildShip> SelReBuildShip;

  // sea_build
  OwnedForm<TSea_Build> SeaBuild;

  // xut_feedstbeast
  // The panel; null while closed.
  OwnedForm<TXut_FeedStBeast> FeedStBeast;
  // The money-feeding window; null while closed.
  OwnedForm<TXut_RewardFeedForm> RewardFeedForm;

  // xut_feedstbeastform
  // The window; null while closed.
  OwnedForm<TXut_FeedStBeastForm> FeedStBeastForm;

  // xut_inquiredepotform
  // The window from the command panel's command until its close (null otherwise).
  OwnedForm<TXut_InquireDepotForm> InquireDepotForm;

  // xut_seazoneedit
  // The editor; null outside sea zone editing.
  std::unique_ptr<TXut_SeaZoneEdit> SeaZoneEdit;

  // sea_received (code 194 sub-code 4)
  // The sea headquarters' sacred beast while its feeding window is closed:
  // kind and feeding value (-1 until the first message). The kind is its
  // level 0..5, which the practice ground's beast on map 2885 shows.
  uint8_t SeaBeastKind = 0;
  int32_t SeaBeastFeeding = -1;
};
