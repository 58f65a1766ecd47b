// Game events: what happens in the game that several features react to (a
// map change, a battle's start and end, the game stage ending). Whoever
// does the thing raises its event; each feature reacts in a subscriber of
// its own, registered at a place of the event's place list, so the order of
// the reactions is the order the places give, whoever registered first.
// One subscriber a place: registering again at a place replaces the
// reaction there. Raising an event that nobody listens to does nothing.
//
// A feature registers its subscribers when its state is made (its state's
// constructor; the shell builds every module at start-up), so a feature
// whose state was never made has nothing to react with. The steps of the
// layers no module holds (the world, the scene, the received messages'
// own, the stage controller's) are registered where the object of that
// layer is made at start-up: the scene controller's and the stage
// controller's constructors. Nothing subscribes later, on the way of a
// message or a press (scripts/check_events).
//
//   GameEvent<MapChanged>::Subscribe(kMapChangedSeaPanel,
//                                    [](const MapChanged& e) { ... });
//   GameEvent<MapChanged>::Raise({from, to});
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/qm_filelog.h"

template <class Event>
class GameEvent {
 public:
  using Reaction = std::function<void(const Event&)>;

  static void Subscribe(int place, Reaction reaction) {
    std::vector<Entry>& list = List();
    size_t at = 0;
    while (at < list.size() && list[at].first < place) ++at;
    if (at < list.size() && list[at].first == place) {
      list[at].second = std::move(reaction);
      return;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), Entry{place, std::move(reaction)});
  }

  // Runs every subscriber in the order of their places. A subscriber may
  // subscribe others; one registered during the raise at a later place runs
  // in it too.
  static void Raise(const Event& event) {
    const std::vector<Entry>& list = List();
    for (size_t i = 0; i < list.size(); ++i) {
      Reaction react = list[i].second;
      if (react) react(event);
    }
  }

  static size_t Subscribers() { return List().size(); }
  static bool HasPlace(int place) {
    for (const Entry& e : List())
      if (e.first == place) return true;
    return false;
  }

 private:
  // A subscriber: its place and its reaction.
  using Entry = std::pair<int, Reaction>;
  static std::vector<Entry>& List() {
    static std::vector<Entry> list;
    return list;
  }
};

// Runs a step of an event whose failure must not stop the steps after it:
// what it raises goes to the error log as "<what>: <message>".
template <class Step>
void RunGuarded(std::string_view what, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    AddErrorLog(std::string(what) + ": " + e.what());
  }
}

// ---- the events ------------------------------------------------------------------

// The own character changed maps (received 0x08), raised after the message
// was read and before anything of the old map goes. The subscribers, in
// order: what belongs to the old map goes, before the own man is made again
// and the new map loads (MapEntered follows).
struct MapChanged {
  uint16_t From;  // the map the own character leaves (0 before the first)
  uint16_t To;    // the map it arrives on
};
enum MapChangedPlace : int {
  kMapChangedAdvancedSkillWork = 100,  // skills: the advanced skills' work timer stops
  kMapChangedHorseStable,              // the horse stable parks the horse
  kMapChangedMapSwitches,              // the blinking NPCs' stamp, the fourth map's game
  kMapChangedSeaPanel,                 // sea: off the sea the sailing panel and the ships go
  kMapChangedBattleModeWindows,        // competitions: the battle-mode windows of the new map
  kMapChangedGushItems,                // map: the items still gushing out
  kMapChangedFlyingItems,              // sea: the thrown snowballs and their snow
  kMapChangedCashGifts,                // the cash gifts still flying
  kMapChangedMapObjects,               // skills: map objects (fires, castles, zones, stalls), moving pictures
  kMapChangedGuessLights,              // quiz: the guessing lights
  kMapChangedActivities,               // items: what would outlive the move stops
  kMapChangedBattleField,              // the scene leaves the battle field
  kMapChangedSeaCrew,                  // sea: the crew aboard
  kMapChangedChildren,                 // only the own child stays
  kMapChangedContestPop,               // competitions: the contest pop-up of modes 3 and 4 closes
  kMapChangedGroups,                   // the travelling groups
  kMapChangedCarts,                    // sea: the carts of the old map
  kMapChangedMen,                      // the men of the old map
  kMapChangedSceneActions,             // the scene's pending actions
};

// The new map's scene loaded after a map change, the own man and the own
// child placed on it.
struct MapEntered {
  uint16_t To;
};
enum MapEnteredPlace : int {
  kMapEnteredHover = 100,  // the pointer's hover and the last move time
  kMapEnteredTownKids,        // the children walking in the town
  kMapEnteredTransform,       // the transformation map's mark
  kMapEnteredKingBox,         // competitions: the king box closes
  kMapEnteredStallStreetWork,     // entering the stall street: the automatic work ends
  kMapEnteredStallStreetFurnace,  // skills: entering the stall street, the furnace closes
  kMapEnteredStallStreet,         // trade: entering the stall street closes the own stall
};

// A battle starts (received 0xD1): raised once the message is read and the
// battle's number and flag are kept, before the battle field is set up.
// The subscribers, in order: the work the battle interrupts ends, the
// battle's own windows and weather come, the windows it covers close or
// hide, then the views of the sea and of the made arts end. A step whose
// failure must not stop the battle runs under RunGuarded.
struct BattleStarted {
  uint8_t Mode;  // the battle mode
  int32_t Map;   // the battle value (the map, or an event's number, for some modes)
};
enum BattleStartedPlace : int {
  kBattleStartedTraining = 100,  // skills: a waiting training stops
  kBattleStartedStudyServant,    // a hired study servant is released (the server is told)
  kBattleStartedHolyBeast,       // building: the sacred-beast window closes
  kBattleStartedContestPop,      // competitions: the tournament pop-up closes
  kBattleStartedBattleEvents,    // the control panel's event counters start again
  kBattleStartedItemInUse,       // an item being used on the target window loses its in-use state
  kBattleStartedOwnManStops,     // the own man stops where it stands
  kBattleStartedWarPanel,        // competitions: mode 19's window takes the control panel's place
  kBattleStartedWeather,         // items: the battle's snow
  kBattleStartedSeaCursor,       // mode 8: the sea battle's cursor
  kBattleStartedLogResize,       // a resize of the message log by its edge ends
  kBattleStartedContestWindows,  // competitions: the contest windows hide
  kBattleStartedBank,            // bank: its windows and the shown backpack
  kBattleStartedNpcShop,         // trade: the NPC shop ends
  kBattleStartedCrafting,        // crafting: the recipe table and the recipe window
  kBattleStartedWarShop,         // trade: the war waiting rooms' shop
  kBattleStartedPetWindows,      // pets: the shown pet windows hide
  kBattleStartedPractice,        // skills: the practice stops
  kBattleStartedAuction,         // the auction closes, its sale kept for the server's result
  kBattleStartedTextWindow,      // org: the text window closes
  kBattleStartedCrossServer,     // competitions: on the alternate server, its windows close
  kBattleStartedTargetPick,      // a pick still waiting for its character ends
  kBattleStartedSeaViews,        // sea: a sea battle ends the special views
  kBattleStartedMadeArts,        // skills: outside mode 9, the own-skill creation window and the light board
};

// The battle started: the battle field is set up and the scene turned to it.
struct BattleEntered {};
enum BattleEnteredPlace : int {
  kBattleEnteredSkillPanel = 100,  // skills: the skill panel's rows take their battle hot keys
};

// The battle screen ended its battle.
struct BattleEnded {};
enum BattleEndedPlace : int {
  kBattleEndedMovingPic = 100,  // skills: the battle's moving picture goes
};

// The server accepted a login (received 0x01 with success, more than the
// three bytes of a bare acceptance): the tables of the server's records
// that the features keep for the game start empty, on the first login as
// after a reconnection or a move to another server.
struct LoginAccepted {};
enum LoginAcceptedPlace : int {
  kLoginAcceptedCrossServer = 100,  // competitions: the cross-server games, history, school names, made skills
  kLoginAcceptedAttributeWeapons,   // items: the attribute weapons' records
  kLoginAcceptedCultivatedWeapons,  // lists: the cultivated weapons' records
};

// The game stage ends (a leave, a lost link, a return to the login): each
// feature frees its windows and drops the state of the game that ends. The
// stage controller raises it before the control panel, the scene and the
// command panel go.
struct GameLeaving {};
enum GameLeavingPlace : int {
  kGameLeavingTalkWindows = 100,  // the talk window, the system menu's windows, the world map
  kGameLeavingItemWindows,        // the item rules and the item windows
  kGameLeavingRewardWindows,      // the reward, music, photo and lottery word and gift windows
  kGameLeavingSeasonal,  // the seasonal events
  kGameLeavingLottery,
  kGameLeavingBank,
  kGameLeavingBuilding,
  kGameLeavingOrg,
  kGameLeavingCompetitions,
  kGameLeavingSkills,
  kGameLeavingSea,
  kGameLeavingMail,
  kGameLeavingPets,
  kGameLeavingMap,
  kGameLeavingMiniGames,
  kGameLeavingTrade,
  kGameLeavingItems,
  kGameLeavingEscort,
  kGameLeavingAuction,
  kGameLeavingCrafting,
  kGameLeavingChildren,
  kGameLeavingServices,
  kGameLeavingQuiz,
  kGameLeavingSeaRides,  // sea: the rides' buttons and the cart manager the stage made
  kGameLeavingChildObjects,  // the children's route lines and managers the stage made
};
