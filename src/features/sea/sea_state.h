#pragma once
#include <cstdint>

#include "features/sea/sea_module.h"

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
  // Frees the windows and objects it still holds.
  ~SeaState();
  SeaState(const SeaState&) = delete;
  SeaState& operator=(const SeaState&) = delete;

  static SeaState& Of(SeaModule& module) { return *module.state_; }

  SeaState();

  // drel_allotwork
  // The open allotment window; null while none is open.
  TDrel_AllotWork* AllotWork = nullptr;

  // drel_ammumanager
  // The festival manager (null until the first throw or headquarters shot).
  TDrel_AmmuManager* AmmuManager = nullptr;

  // drel_boatmanager
  // The manager; null while the player is not on or near the sea.
  TDrel_BoatManager* qm_BoatManager = nullptr;

  // drel_boatmenutemp
  // The panel while the player rides a ferry; null otherwise.
  TDrel_BoatMenuTemp* BoatMenuTemp = nullptr;

  // drel_buildship
  // The yard; null while there is none.
  TDrel_BuildShip* BuildShip = nullptr;

  // drel_buildstock
  // The panel; null while the yard is not shown.
  TDrel_BuildStock* BuildStock = nullptr;

  // drel_cartgoal
  // The window while it exists (null otherwise).
  TDrel_CartGoal* CartGoal = nullptr;

  // drel_cartmanager
  // The cart manager of the game stage (null outside it).
  TDrel_CartManager* CartManager = nullptr;
  // The two ride buttons of the game stage ("切换内外" and the get-off
  // button); null where the stage made none.
  Tqm_Button* RideViewButton = nullptr;
  Tqm_Button* GetOffButton = nullptr;

  // drel_cartschedule
  // The window while it exists (null otherwise).
  TDrel_CartSchedule* CartSchedule = nullptr;

  // drel_cartticket
  // The window while it exists (null otherwise).
  TDrel_CartTicket* CartTicket = nullptr;

  // drel_ctrlboat
  // The panel; null while it does not exist.
  TDrel_CtrlBoat* qm_CtrlBoat = nullptr;

  // drel_donewboat
  // The window; null while closed.
  TDrel_DoNewBoat* DoNewBoat = nullptr;

  // drel_doshipitem
  // The order window; null while closed.
  TDrel_DoShipItem* DoShipItem = nullptr;

  // drel_invitman
  // The open window; null while none is open.
  TDrel_InvitManGetOnShip* InvitManGetOnShip = nullptr;

  // drel_mainselform
  // The dock menu; null while none is open.
  TDrel_MainSelForm* MainSelForm = nullptr;

  // drel_seasupply
  // The window; null while closed.
  TDrel_SeaSupply* SeaSupply = nullptr;

  // drel_selrebuildship
  // The chooser; null while closed.
  TDrel_SelReBuildShip* SelReBuildShip = nullptr;

  // sea_build
  TSea_Build* SeaBuild = nullptr;

  // xut_feedstbeast
  // The panel; null while closed.
  TXut_FeedStBeast* FeedStBeast = nullptr;
  // The money-feeding window; null while closed.
  TXut_RewardFeedForm* RewardFeedForm = nullptr;

  // xut_feedstbeastform
  // The window; null while closed.
  TXut_FeedStBeastForm* FeedStBeastForm = nullptr;

  // xut_inquiredepotform
  // The window from the command panel's command until its close (null otherwise).
  TXut_InquireDepotForm* InquireDepotForm = nullptr;

  // xut_seazoneedit
  // The editor; null outside sea zone editing.
  TXut_SeaZoneEdit* SeaZoneEdit = nullptr;

  // sea_received (code 194 sub-code 4)
  // The sea headquarters' sacred beast while its feeding window is closed:
  // kind and feeding value (-1 until the first message). The kind is its
  // level 0..5, which the practice ground's beast on map 2885 shows.
  uint8_t SeaBeastKind = 0;
  int32_t SeaBeastFeeding = -1;
};
