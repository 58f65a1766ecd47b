// Game events: what happens in the game that several features react to (a
// map change, a battle's start and end, the game stage ending). Whoever
// does the thing raises its event; each feature reacts in a subscriber of
// its own, registered at a place of the event's place list, so the order of
// the reactions is the order the places give, whoever registered first.
// One subscriber a place: registering again at a place replaces the
// reaction there. Raising an event that nobody listens to does nothing.
//
// A feature registers its subscribers when its state is made (its state's
// constructor), so a feature whose state was never made has nothing to
// react with.
//
//   GameEvent<MapChanged>::Subscribe(kMapChangedSeaPanel,
//                                    [](const MapChanged& e) { ... });
//   GameEvent<MapChanged>::Raise({from, to});
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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

// A battle started (the scene turned to the battle field).
struct BattleStarted {};
enum BattleStartedPlace : int {
  kBattleStartedFirst = 100,
  kBattleStartedSkillPanel,  // skills: the skill panel's rows take their battle hot keys
};

// The battle screen ended its battle.
struct BattleEnded {};
enum BattleEndedPlace : int {
  kBattleEndedFirst = 100,
  kBattleEndedMovingPic,  // skills: the battle's moving picture goes
};

// The game stage ends (a leave, a lost link, a return to the login): each
// feature frees its windows and drops the state of the game that ends. The
// shell raises it after the talk, item and reward windows went and before
// the control panel, the scene and the command panel go.
struct GameLeaving {};
enum GameLeavingPlace : int {
  kGameLeavingSeasonal = 100,  // the seasonal events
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
  kGameLeavingNpcTalk,
  kGameLeavingLists,
  kGameLeavingChildren,
  kGameLeavingRewards,
  kGameLeavingServices,
  kGameLeavingQuiz,
  kGameLeavingMusic,
  kGameLeavingNpcServices,
  kGameLeavingScreenshot,
};
