#pragma once

// Ships, boats, docks and sailing, carts and ferries.
// Depends on: map, minigames, npctalk, services

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/module_slot.h"

// What the sea asks of the features built after it, which set it when they
// make their state. Unset, no list page shows.
struct TSeaHooks {
  // The shared list window shows the list page (family, page) of the
  // payload, as a received list page does.
  std::function<void(uint8_t family, uint8_t page, const std::string& payload)> ShowListPage;
};
extern TSeaHooks SeaHooks;

class TDrel_Cart;
class TObject;
class Tqm_Man;
class Tqm_MemSur;
struct Tqm_InputRegistry;

// What the rest of the game asks of the sea: its questions about the own
// ship, the rides and the sea windows, and the steps it hands them. The
// feature keeps its windows and managers itself (sea_state.h); the shell
// makes the module at start-up (BuildModules).
class SeaState;
class SeaModule : public ModuleSlot<SeaModule> {
 public:
  SeaModule();
  ~SeaModule();

  // Adds the sea's steps to the input router's lists (WireGameInput): the
  // sailing panel, ships, carts, the ship builder and the sea-zone editor.
  void WireInput(Tqm_InputRegistry& input);
  // What the sea adds to the shared windows (ui/registries.h): the command
  // panel's headquarters goods command and the sailing window as the first
  // taker of a chat line's speaker.
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  // ---- the own ship
  // A ship manager exists (the player is on or near the sea).
  bool ShipOut() const;
  // The sea zone of the current voyage: its name and the own ship's map
  // position (0, 0 without an own ship); false without a ship manager or
  // while it names no zone.
  bool VoyageZone(std::string& name, int32_t& x, int32_t& y) const;
  // The own character stands on a ship's deck.
  bool OnDeck() const;
  // On the deck of the own ship.
  bool OnOwnShipDeck() const;
  bool OwnShipMoving() const;
  // The own ship is a ghost ship (kind 7).
  bool OwnShipIsGhost() const;
  // The kind of the own ship: -1 without a ship manager, 0 while the own
  // ship is not among its ships.
  int32_t OwnShipKind() const;
  // The own ship's state in the headquarters' war; -1 without a ship manager.
  int32_t OwnShipState() const;
  // The encounter roll's distance at sea: -1 unless the own character
  // sails its own ship; otherwise 1 once that ship has sailed 800 pixels
  // since the last roll and is not of state 7 (the count starts again),
  // else 0.
  int SailedEncounterDistance();
  // The sailing panel shows a ghost ship (kind 7).
  bool SailingGhostShip() const;
  // The ship of that id, if the manager knows it, stands at the point.
  void PlaceShip(uint32_t id, uint16_t x, uint16_t y);
  // The own character's legs on a sailing ship's deck: the manager tells
  // the server where it stands.
  void ReportDeckWalk(int32_t x, int32_t y);
  // The sea view around the own ship starts raining; false while it rains
  // already.
  bool StartSeaViewRain();
  // The sailing panel's one request is marked sent; false without a panel
  // or when it was sent already.
  bool MarkShipRequestSent();
  // A battle shows the control panel (shipView false), its end the ship's
  // control window again, while the ship's control is active.
  void SwapShipControl(bool shipView);
  // A ship message of the sailing panel, handed to it with its sub-code
  // (a warning without a panel).
  void PassToSailingPanel(uint8_t sub, const std::string& rest);
  bool HasSailingPanel() const;
  // The own character goes on the own ship's deck.
  void EnterOwnDeck();

  // ---- chat lines of the sea windows
  // The ship control window, while it shows, takes the talk target.
  bool TakeShipTalkTarget(int32_t playerId);
  bool TakeShipTalkTargetName(const std::string& name);
  // The shipyard's panel while it exists, else the ship control window
  // while it shows, takes the talk target's name.
  bool TakeTalkTargetName(const std::string& name);
  // The ship control window while it shows, else (yard) the shipyard's
  // panel, takes a chat channel.
  bool TakeChatChannel(int32_t channel, bool yard);
  // The channel the ship control window shows; -1 while it does not.
  int32_t ShipPanelChannel() const;
  void CycleShipPanelChannel(int32_t channel);

  // ---- carts and ferries
  // The cart a player rides; 0 for none (or without a cart manager).
  uint16_t RidingCart(uint32_t playerId) const;
  // The same for the character the characters' table holds under that
  // character's id (the map view asks it of each character it draws).
  uint16_t RidingCart(const Tqm_Man& character) const;
  // The own ride is seen from inside.
  bool RideInsideView() const;
  // The fellow passengers' names, as the quiet channel sends them.
  std::string RidePassengerNames() const;
  // The cart or ferry of that id, when the cart manager holds it.
  const TDrel_Cart* FindRide(int32_t cartId) const;
  // Where the cart carrying that passenger stands; false when none does.
  bool CartCarrying(int32_t passengerId, int32_t& x, int32_t& y) const;
  // The game stage's cart manager and ride buttons, made when missing, and
  // freed with the stage (GameLeaving).
  void SetUpRides();
  void TakeDownRides();
  // The view switch ("切换内外"): the inside view of a ride ends, or else
  // the deck of the own ship; the two ride buttons go on the hide list and
  // the own map's weather comes back.
  void LeaveSpecialView();
  // A sea battle starts: the view switch runs (a ride's inside view, the
  // own ship's deck end) and the sailing panel's wait for its loading gun
  // ends.
  void EndSpecialViews();

  // ---- docks, the shipyard and the headquarters
  bool DockMenuOpen() const;
  // The names of the ship parts as the ship market shows them: from the open
  // dock menu's copy of the part table, or, while none is open, from the
  // table read anew from its file (once, when this is asked).
  std::function<std::string(uint8_t part)> ShipMarketPartNames() const;
  // The dock menu buys the ship picked in its list.
  void BuyPickedDockShip();
  // The dock menu takes the input again.
  void ReturnToDockMenu();
  bool ShipYardOpen() const;
  // The shipyard's frame step (its workers' stages and animations) and its
  // drawing.
  void ShipYardStep();
  void ShipYardFrame(Tqm_MemSur& dest);
  // The headquarters' building window is open.
  bool SeaBuildOpen() const;
  // An open sacred-beast panel shows the feeding and takes the input.
  void ShowBeastFeeding(uint8_t kind, uint32_t fed);
  // The sacred beast's kind (its level 0..5) and feeding value as the last
  // feeding message told them (code 194 sub-code 4); the feeding is -1
  // until the first message. The practice ground's beast on map 2885 shows
  // the kind.
  void KeepSeaBeast(uint8_t kind, int32_t feeding);
  uint8_t SeaBeastKind() const;
  int32_t SeaBeastFeeding() const;

  // ---- the festival's snowballs
  // A snowball thrown by the character flies toward the target point.
  void ThrowSnowball(uint32_t thrower, uint16_t shotId, int32_t tx, int32_t ty);
  // A snowball landed at x, y (nothing off the map's top or left), on the
  // character hit (0 none).
  void LandSnowball(uint16_t shotId, int32_t x, int32_t y, uint32_t hit);

  // ---- the game stage's frame
  // Hands the map view the sea's objects (kept beside any other manager's)
  // and the scene controller the sea map's loading.
  void InstallFrameHooks();
  // The map scene's frame: the carts and ferries first, then (after the
  // advanced skills' work) the festival's shots and the ships.
  void CartsFrameTick();
  void FrameTick();
  // After the scene is drawn, before the light is blended: the ships' effects
  // and the deck fires.
  void DrawPass();
  // Onto the lit frame (screen), after the label of the object under the
  // mouse: the festival manager's shots, then its effects (in the map view,
  // a scene, a headquarters and a house only).
  void DrawAmmunition(Tqm_MemSur& screen);
  // Over the lit frame (dest): the ships' names.
  void NamePass(Tqm_MemSur& dest);
  // The label of the hovered object when it is a cart or ferry (its hover
  // text) or a ship (its name); false for any other object.
  bool DrawHoverLabel(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& dest);

  // ---- the windows other steps open
  // The NPC's cart ticket or cart schedule window of a station (made when
  // there is none; a station code outside 1..19 opens nothing).
  void OpenCartTicket(uint8_t station);
  void OpenCartSchedule(uint8_t station);
  // A dock menu of the kind and button set (nothing while one is open).
  void OpenDockMenu(uint8_t kind, uint8_t buttonSet);
  // The sea beast's feeding panel (made when missing) and its state
  // request; the leader's reward feeding (rank 1; other ranks get a note).
  void OpenBeastFeeding();
  void OpenBeastRewardFeeding(int32_t ownRank);
  // The sea zone's edit ends: scene kind 1, the editor freed, the edit
  // window closed.
  void EndSeaZoneEdit();

 private:
  friend class SeaState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<SeaState> state_;
};
