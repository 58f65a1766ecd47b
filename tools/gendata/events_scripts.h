// The writers of map event scripts and event text pools, and the sample
// events of the demo maps (doors and gates, NPC talks, a chest the server
// confirms, an encounter place), for the generator and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datawriter/datawriter.h"

namespace gendata {

// One event of a script: its status, condition and effect numbers.
struct ScriptEvent {
  uint8_t status = 1;
  std::vector<uint32_t> conditions;
  std::vector<uint32_t> effects;
};

// A script under construction: conditions and effects are kept as their
// bytes (kind byte first); Add* return the new record's number.
struct Script {
  std::vector<ScriptEvent> events;
  std::vector<datawriter::Bytes> conditions;
  std::vector<datawriter::Bytes> effects;

  uint32_t AddEvent(ScriptEvent e);
  // Kind 7: judged by the server (six i32 arguments).
  uint32_t AddServerCondition(int32_t arg);
  // Kind 1: talk pages (text ids).
  uint32_t AddTalk(const std::vector<int32_t>& texts);
  // Kind 1 with the NPC's lines only: the pages alternate between the player
  // (even) and the NPC (odd), so each line follows an empty page (-1).
  uint32_t AddNpcTalk(const std::vector<int32_t>& lines);
  // Kind 3: the scene change to a cell of a map.
  uint32_t AddChangeScene(int32_t map, int32_t col, int32_t row, uint8_t dir);
  // Kind 14: a line of the message log.
  uint32_t AddNoteLine(int32_t text);
  // Kind 19: an NPC service of the code.
  uint32_t AddService(int32_t code);
  // Kind 27: an NPC service of the second table, with its second number.
  uint32_t AddService2(int32_t code, int32_t code2);
  // Kind 9: a question (text id) with its answers (text id, event; -1 none).
  uint32_t AddQuestion(int32_t text, const std::vector<std::pair<int32_t, int32_t>>& answers);
  // Kind 10: the NPC shop of the number.
  uint32_t AddShop(int32_t shop);
  // Kind 4: items the server gives (id, count).
  uint32_t AddItems(const std::vector<std::pair<uint16_t, uint32_t>>& items);
  // Kind 18: the mini game of the code.
  uint32_t AddMiniGame(int32_t code);
  // The unpacked script entry.
  datawriter::Bytes Build() const;
};

// The scrambling of the event texts (its own inverse).
std::string ScrambleEventText(const std::string& text);
// A text pool entry: (id, text) in order, texts scrambled, the pool gzipped.
datawriter::Bytes TextPoolEntry(const std::vector<std::pair<uint32_t, std::string>>& texts);

// The demo maps' scripts (the objects of events_objects.h name their events).
Script TownScript();
Script CountryScript();
Script HouseScript();
Script MiddleHouseScript();
// The demo's event texts (pool 1).
std::vector<std::pair<uint32_t, std::string>> DemoTexts();

// The event numbers and texts the tests and the loopback server know.
constexpr uint16_t kChestEvent = 12;  // town: the chest (confirmed by the server)
constexpr uint16_t kChestItem = 30014;  // an item of the sample item table
constexpr uint32_t kChestText = 2101;
// The chest's line: what was found in it, by name.
std::string ChestText();
// The chest's second event, which runs when the server refuses the first:
// the line that the chest is empty.
constexpr uint16_t kChestEmptyEvent = 28;
constexpr uint32_t kChestEmptyText = 2102;
// The door of the town house north-west of the square (the second in the
// north row) leads into the demo role's own house: the ground floor of
// plot 9 of the village 21003, a house scene; the event places the role in
// its room.
constexpr uint16_t kOwnHouseEvent = 29;
constexpr uint16_t kOwnHouseMap = 23317;
// The event objects and script of the ground floors of the houses of kinds
// 3-6 (the demo role's house is of kind 3): the back door in the north-west
// corner leads out to the street; the doorway at the room's front corner
// runs the NPC service of the home's way out.
constexpr uint16_t kMiddleHouseObjects = 23004;
constexpr int32_t kHomeExitService = 58;
constexpr uint32_t kFirstTalkText = 2000;  // the town NPCs' talk pages: 2000 + 10 n
// The town's scholar (NPC 4) reads the notice board out after his talk: the
// NPC service of this code (the notice board request, 0x56 0x01).
constexpr int32_t kNoticeBoardNpc = 4;
constexpr int32_t kNoticeBoardService = 1;
// The town's shopkeeper (NPC 0, who keeps to his stall) sells gear: his shop
// opens after his talk.
constexpr int32_t kShopNpc = 0;
constexpr uint16_t kShopNumber = 12;
// The escort head (NPC 1) runs the escort agency: his talk ends in a
// question whose answers take a job and deliver its work item.
constexpr int32_t kEscortNpc = 1;
constexpr int32_t kEscortJobService = 6;
constexpr int32_t kEscortDeliverService = 11;
// The banker (NPC 9) keeps the town's bank: his talk ends in a question
// whose answers are the bank's services (money in and out, an item stored
// and one taken back).
constexpr int32_t kBankNpc = 9;
constexpr int32_t kBankServices[4] = {7, 8, 9, 10};
// The banker's talk event.
constexpr uint16_t kBankerTalkEvent = 14;
// The questions' texts; their answers' texts follow them.
constexpr int32_t kBankQuestionText = 2400;
constexpr int32_t kEscortQuestionText = 2410;
// The street performer (NPC 11) offers five of the mini games: his talk
// ends in a question whose answers start one game each (the codes of the
// map effects that start them: fishing, fruit, the fire toad, the quick
// blade, the cake) and a sixth that takes leave (a question has at most six).
constexpr int32_t kPerformerNpc = 11;
constexpr int32_t kPerformerGames[5] = {11, 12, 15, 28, 22};
constexpr int32_t kGameQuestionText = 2420;
// The doctor (NPC 2) runs errands: his talk ends in a question whose
// answers are the NPC's repair (service 224), then the services of the
// second table: the school ranking of school 11, the midwife's menu, the
// timed battle (code 39 with 2), and a last one that takes leave.
constexpr int32_t kErrandNpc = 2;
constexpr int32_t kErrandRepairService = 224;
constexpr std::pair<int32_t, int32_t> kErrandServices2[3] = {{9, 11}, {32, 0}, {39, 2}};
constexpr int32_t kErrandQuestionText = 2430;
// The strong-box keeper (NPC 13) by the road to the west gate: events 34 and 35 his
// lines and talk; his talk ends in a question whose answers store an item
// (event 36) or take one back (event 37), both confirmed by the server,
// which opens the store window or sends the box's list. The box's code is
// named in his talk.
constexpr int32_t kStrongBoxNpc = 13;
constexpr uint16_t kStrongBoxKeeperEvent = 34;
constexpr uint16_t kStrongBoxStoreEvent = 36;
constexpr uint16_t kStrongBoxTakeEvent = 37;
constexpr int32_t kStrongBoxQuestionText = 2440;
constexpr const char* kStrongBoxCode = "12345";

}  // namespace gendata
