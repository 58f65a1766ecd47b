// A small game server on 127.0.0.1 for tests and the demo: it accepts one
// client at a time, reads the client's blocks (recognising the session's
// markers and mapping codes back through the code table) and sends the
// frames it is given: short, long, the greeting and the session-value frame.
//
// Everything runs in the caller's thread: Poll, called once per loop
// iteration, accepts, reads and writes without waiting. A test polls the
// client and the server in turn.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gendata/battle_fields.h"

#include "loopback/loopback_men.h"
#include "platform/socket.h"
#include "protocol/qm_frame.h"

namespace loopback {

// A message the client sent, decoded.
struct Message {
  uint8_t code = 0;
  std::string payload;
  bool longForm = false;
};

class LoopbackServer {
 public:
  // Listens on 127.0.0.1 at the port; 0 picks a free port.
  explicit LoopbackServer(int port = 0);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return listener_.Port(); }

  // Accepts a waiting client (when none is connected), reads and decodes what
  // arrived, writes what is queued.
  void Poll();
  bool HasClient() const { return client_ != nullptr && client_->Connected(); }
  // Number of clients accepted so far.
  int Accepted() const { return accepted_; }
  // Closes the client's connection (queued bytes are dropped).
  void DropClient();
  // The server's idle limit: true once it has been without a client for
  // idleLimitMs at nowMs (a millisecond clock). While a client is connected
  // it is never over, however long the session; the time without a client
  // counts from the first call, or from when the last client went.
  bool IdleOver(uint64_t nowMs, uint64_t idleLimitMs);

  // ---- what to send (queued; leaves at the next Poll with a client) --------
  void SendShort(uint8_t code, std::string_view payload);
  void SendLong(uint8_t code, std::string_view payload);
  void SendGreeting(uint8_t code, std::string_view payload);
  // The session-value frame (short, code 0x99, sub-code 4, four bytes):
  // from here on the client's frames are expected at the new place.
  void SendSessionValue(qm_frame::SessionPlace place);
  // An unscrambled frame of any content, wrapped as one block.
  void SendFrame(std::string frame);
  // Every short, long and greeting message queued from here on is also
  // appended here (code and payload) while set: the fuzz corpora's seeds
  // are the server's own messages.
  std::vector<Message>* SentLog = nullptr;
  // With FALRENNE_LOOPBACK_RECORD naming a folder, each server writes the
  // messages it sends to a file of its own there (<process>_<server>.msgs):
  // per message the code, a 16-bit length (low byte first) and the payload
  // (cut at 65535 bytes).
  static constexpr const char* kRecordVariable = "FALRENNE_LOOPBACK_RECORD";
  // Bytes put on the wire as they are.
  void SendRaw(std::string bytes);
  // Bytes queued and not yet accepted by the socket.
  size_t PendingOutput() const { return output_.size(); }

  // ---- the login ----------------------------------------------------------------
  // How the server answers a login request (0x01) once ServeLogin is on. The
  // first answer of a connection is a greeting frame, later ones are short
  // frames.
  struct LoginReply {
    bool newRole = false;    // every login takes the role-creation path
    uint8_t refuse = 0;      // 0 logs in; otherwise the failure code sent
    // The role id of every account; with rolePerAccount on, of the demo
    // account (kDemoAccount) only, every other one playing a role of its
    // own (RoleIdOf), as the demo server does.
    int32_t loginId = 10001;
    bool rolePerAccount = false;
    uint8_t serverMode = 1;  // the server-mode byte of a successful login
    bool enterGame = true;   // login step 1 (0x19) is answered with 0x1E
    // The account field of a successful result; empty: the account as it
    // arrived (one of the special names asks for the first passwords).
    std::string accountField;
    // The answers (code 0x16) to the password requests 0x58 and 0x14, one
    // each in order; a request beyond the list gets none.
    std::vector<uint8_t> passwordResults{1};
  };
  // Answers every following login request with the reply (until changed).
  void ServeLogin(const LoginReply& reply);
  // The account whose role has the reply's loginId.
  static constexpr std::string_view kDemoAccount = "demo";
  // The role id an account plays: demoId for the demo account, for any other
  // one a number of its own, the same on every start of the server (the
  // client keeps per-role files by it), from demoId + 1 up and below the
  // demo crowd's ids.
  static int32_t RoleIdOf(std::string_view account, int32_t demoId);
  // The own role's id: that of the account the last accepted login named
  // (the demo account's before any login).
  int32_t OwnRoleId() const { return ownRoleId_; }
  bool ServingLogin() const { return serveLogin_; }
  // The fields of a login request as they arrived.
  struct LoginRequest {
    std::string account;
    std::string password;
    std::string version;
  };
  // Login requests in arrival order (a malformed one is counted in BadLogins).
  std::vector<LoginRequest> Logins;
  int BadLogins = 0;
  // The password requests (0x58 set, 0x14 change) with their text fields.
  struct PasswordRequest {
    uint8_t code = 0;
    std::vector<std::string> texts;
  };
  std::vector<PasswordRequest> PasswordRequests;
  // The enter-game message the server sends after login step 1: the game
  // clock and the whole demo role (items, equipment, the own man's record,
  // the role record and the tail).
  std::string EnterGamePayload() const;

  // ---- the demo crowd (loopback_men.h) ------------------------------------------
  // After the enter-game message the server shows the demo crowd around the
  // own character and sends its walks, arrivals and departures as their time
  // comes (on the crowd clock, ms). Off: no crowd.
  bool ServeCrowd = true;
  std::function<uint64_t()> CrowdClock;
  // The own role's recovery tick (code 0x8A kind 2) comes every
  // kRecoveryPeriodMs on the crowd clock while the crowd runs and gives
  // RoleLife three tenths of RoleMaxLife back; RecoveryTicks counts those
  // sent.
  static constexpr uint64_t kRecoveryPeriodMs = 10000;
  int RecoveryTicks = 0;
  // The crowd of the connection, from its enter-game message on.
  std::optional<DemoCrowd> Crowd;

  // ---- role creation (loopback_newrole.cpp) -------------------------------------
  // A login with this account (as the client sends it) takes the
  // role-creation path: the login result names the role-creation account,
  // the base attributes follow, the name check (0x20) is answered with 0x25
  // and login step 1 carrying the role record with the enter-game message.
  static constexpr std::string_view kNewRoleAccount = "newrole";
  // The account name the login result carries on that path.
  static constexpr std::string_view kRoleCreationName = "@=kab?mutis5";
  // Base attribute sets (code 0x5A sub-code 3): the first after the login,
  // the next one at each reroll request (0x76 0x03), round and round.
  std::vector<std::array<uint8_t, 7>> BaseAttributeSets{{5, 6, 7, 8, 9, 10, 11}, {9, 8, 7, 6, 5, 4, 3}};
  // Names the name check refuses (code 0x25 with 1).
  std::vector<std::string> TakenNames;
  // Off: name checks are kept but never answered (a server that keeps silent).
  bool AnswerNameChecks = true;
  // What arrived on the path: the names checked and the role records.
  std::vector<std::string> NameChecks;
  std::vector<std::string> RoleRecords;
  int Rerolls = 0;
  // The new role enters the game under the name its record carries, at the
  // demo place of the start place it chose: the role-creation map's four
  // places (1305, 3304, 2802, 8105) stand for the town's square, the
  // country's road, the town's east road and the country's meadow.
  struct StartPlace {
    uint16_t place, map, x, y;
  };
  static const std::array<StartPlace, 4> kStartPlaces;
  // The demo place of a start place (the town's square for an unknown one).
  static StartPlace DemoStartOf(uint16_t place);
  // The name and start of the role the connection plays ("demo" on the
  // square unless a role was created).
  std::string RoleName = "demo";
  StartPlace RoleStart{0, kTownMap, kStartX, kStartY};
  // The role-creation login result for the account as the client sent it.
  std::string RoleCreationLoginAnswer() const;

  // ---- the chat and notices after entering the game -------------------------
  // Sent right after the enter-game message while on: the day's greeting and
  // system notices (message log and second log), a sale broadcast, the
  // standing important notice and the chat of a game master and of two other characters (ids 20001, 20002,
  // shown once the client knows them as players).
  bool SendChatGreetings = true;
  void SendGameGreetings();
  // The standing important notice the greetings end with (it scrolls on
  // the notice ticker).
  static constexpr const char* kImportantNotice = "本服务器每日凌晨四点例行维护，届时请提早下线。";
  // Sent after the enter-game message while on: a porter brings the demo
  // potions (item 28007), which the client puts on its shortcut bar.
  bool DeliverPotions = true;
  static constexpr uint16_t kDemoPotion = 28007;
  void SendPotionDelivery();
  // ---- feature families (loopback_families.cpp) -------------------------------
  // Sample messages of the feature families (codes 50, 169, 184, 188, 189):
  // for each family code the payloads the server sends, sub-code first.
  struct Sample {
    uint8_t code = 0;
    std::string payload;
  };
  static std::vector<Sample> FamilySamples(uint8_t code);
  // The family codes FamilySamples knows.
  static constexpr std::array<uint8_t, 5> kFamilyCodes{0x32, 0xA9, 0xB8, 0xBC, 0xBD};
  // Queues every sample of every family code.
  void SendFamilySamples();
  // ---- the demo world (loopback_world.cpp) -----------------------------------------
  // After the enter-game message the server places the own character on the
  // demo town (0x08), finishes the scene change (0x31) and sends the clock
  // (0x33). It follows the own character's walks (0x06, arriving after the
  // walking time) and position reports (0x07 0x01). The doors and gates of
  // the demo maps are the maps' events: the client asks for the scene
  // change (0x08 across map groups, 0x5D within one) and the server moves
  // the character there the same way.
  static constexpr uint16_t kTownMap = 8000;
  static constexpr uint16_t kCountryMap = 1000;
  // The interior of the town house north-east of the square (an element scene).
  static constexpr uint16_t kHouseMap = 1101;
  // Where the own character starts: the town square.
  static constexpr uint16_t kStartX = 1080, kStartY = 792;
  // The game clock sent with 0x33 (quarter hours: day 0, period 5, midday).
  uint32_t DemoClock = 44;
  // As a server does, the clock is sent again every game quarter hour (75
  // seconds on ServerClock, ms; the monotonic clock when unset): each time
  // one quarter hour later, with the on-line counter (its second field, in
  // units of 75 seconds) one higher.
  static constexpr uint64_t kClockPeriodMs = 75000;
  std::function<uint64_t()> ServerClock;
  // The clock messages sent so far (the first with the scene, then one
  // each period).
  uint32_t ClockUpdates = 0;
  // The own character as the server sees it.
  uint16_t OwnMap = 0, OwnX = 0, OwnY = 0;
  // The demo gear worn, by equipment slot (1..9; 0 where none of it is):
  // the role's attack, defence and alertness follow it.
  std::array<uint16_t, 10> WornGear{};
  void SendGearAttributes();
  // Map changes sent so far (0x08).
  int MapChanges = 0;
  // Sends the own character to a map and position: 0x08, then 0x31.
  void MoveOwnTo(uint16_t map, uint16_t x, uint16_t y, uint8_t dir);
  // The demo role's Q-pet (code 183): its list (sub-code 22), then taking
  // it out (sub-code 14), once, on the first map change, so that it walks
  // beside the own character (which keeps it over the later changes).
  static constexpr uint16_t kDemoPetKind = 52003;
  // The demo role's inner force, and its light-body art: 凌波微步 (2618) at
  // level 100, chosen as its art of the light-body category, which lets it
  // leap 6 cells (a light-body leap request, 0x9F 0x07, is answered with
  // the leap, code 172 sub-code 11; Leaps counts them).
  static constexpr int32_t kDemoForce = 300;
  static constexpr uint8_t kDemoAlertness = 19;
  static constexpr uint16_t kDemoLightBodyArt = 2618;
  static constexpr uint16_t kDemoLightBodyLevel = 100;
  int Leaps = 0;
  void SendOwnPet();
  // The own man's 50-byte record of the enter-game message.
  // The role's name stands in it, its map and position are the start.
  static std::string DemoManRecord(uint32_t id, const std::string& name = "demo", uint16_t map = kTownMap,
                                   uint16_t x = kStartX, uint16_t y = kStartY);

  // ---- a small battle (loopback_battle.cpp) -----------------------------------------
  // The country's wolf starts a battle: when it has asked leave to chase the
  // own character (0x82) and then lets it go after touching it (0x83) on the
  // country map, the server sends the battle start (0xD1) and the roster
  // (0xDC) of a small fight: the own fighter against two wolves. Off: the
  // wolf only goes home.
  bool ServeBattles = true;
  static constexpr uint16_t kBattleNumber = 77;
  static constexpr uint32_t kBattleId = 4242;
  static constexpr int32_t kBattleMonsterKind = 40001;
  // The fighters' ids on side 2: slot * 100000 + kind above 100000000.
  static constexpr int32_t MonsterId(int slot) { return 100000000 + slot * 100000 + kBattleMonsterKind; }
  // The demo battle's mode and battle map: the sample arena of battle mode
  // 1 (map 770000), or battle mode 3 on the sample meadow (field 5001,
  // whose script puts the two wolves on their cells). With DemoDrivesNpcs
  // the server hands this client the computer fighters (0xEB 1) after the
  // roster.
  uint8_t DemoBattleMode = 1;
  int32_t DemoBattleMap = gendata::kArenaBattleMap;
  bool DemoDrivesNpcs = true;
  // Sends the battle start and the roster now.
  void StartDemoBattle();
  int BattlesStarted = 0;
  // The result code that a battle result report (0xE5, 0xE6) carries: its
  // first byte decoded with the result key of the battle and the reporting
  // character; -1 for an empty payload.
  static int32_t DecodeBattleResult(std::string_view payload, int32_t ownId, uint32_t battleId);
  // The outcome (1, 3, 6, 11, 22, 33, 101, 111 or 222) whose check word for
  // this character and battle a result report carries after its serial; -1
  // for a report of another length or a word that matches none.
  static int32_t CheckedBattleOutcome(std::string_view payload, int32_t ownId, uint32_t battleId);
  // An action request (0xD7) as the server reads it: the aimed cell of a
  // player's request (the own fighter's, or a substitute's by its owner's
  // id) comes back through the row and column keys; a computer fighter's is
  // plain. Empty for a payload that is not 27 bytes long.
  struct BattleActionRequest {
    int32_t fighterId = 0;
    uint8_t actionKind = 0, actionLevel = 0;
    int32_t effectId = 0;
    uint8_t effectKind = 0, targetRow = 0, targetCol = 0, aimRow = 0, aimCol = 0, direction = 0;
    uint16_t itemId = 0, itemWord = 0;
    uint8_t itemState = 0;
    uint32_t serial = 0;
    uint16_t effectLevel = 0;
  };
  static std::optional<BattleActionRequest> DecodeBattleAction(std::string_view payload, int32_t ownId,
                                                               uint32_t battleId);
  // A hit list (0xD8, 0xDF) as the server reads it: the acting fighter, the
  // count and the listed fighters through the id and count keys. Empty for
  // a payload whose length is not 9 + 4 per listed fighter.
  struct BattleHitList {
    int32_t actorId = 0;
    int32_t count = 0;
    std::vector<int32_t> targets;
    uint32_t serial = 0;
  };
  static std::optional<BattleHitList> DecodeBattleHitList(std::string_view payload, int32_t ownId, uint32_t battleId);
  // While a battle runs, an action request of the own fighter is answered
  // with the action (0xD7) that the client plays, and a hit list with the
  // life of the fighters hit (0xD8): a wolf (kWolfLife at the start) loses
  // kOwnBlowDamage to the own fighter's blow, the own fighter kWolfBiteDamage
  // to a wolf's bite. Two blows fell a wolf: a newcomer's four landed blows
  // win the battle long before the wolves' bites fell the demo role. The
  // wolves' gauges fill at kWolfWait milliseconds a point (the own
  // fighter's at 20): a wolf bites every three seconds or so, and two
  // wolves biting the demo role's 760 need two minutes to fell it.
  static constexpr int32_t kWolfLife = 80;
  static constexpr int32_t kOwnBlowDamage = 40;
  static constexpr int32_t kWolfBiteDamage = 10;
  static constexpr uint8_t kWolfWait = 60;
  // The notices after a lost battle (a kill notice) and an escape.
  static constexpr const char* kLossNotice = "野狼将你杀死";
  static constexpr const char* kEscapeNotice = "你从野狼身边逃开了";
  // The system message that comes with the first battle: how a blow is
  // given and how an aimed command is taken back.
  static constexpr const char* kBattleTip = "点选攻击再点野狼出手，右键取消指令";
  std::vector<BattleActionRequest> BattleActions;
  std::vector<BattleHitList> BattleHits;
  void AnswerBattleAction(const Message& m);
  // The demo battle runs to its end: with DemoBlows the wolves take a blow
  // (0xD8) every DemoBlowMs from DemoBlowMs after the start until both have
  // fallen. The client's result report (0xE5 alone, 0xE6 in a team) ends
  // the battle: the own fighter leaves it (0xE6 with its id) and the client
  // is back on the map where it was. Without a report, the server ends the
  // battle the same way DemoEndMs after the last wolf or the own fighter
  // fell. When both wolves have fallen the role earns kWinExperience combat
  // experience and kWinLearnPoints learning points per wolf (0x7B,
  // attributes 43 and 40) at once; when the battle ends the role has the
  // own fighter's life left, or a fifth of its maximum after a fall (0x7B,
  // attribute 24).
  static constexpr uint32_t kWinExperience = 150;
  static constexpr uint32_t kWinLearnPoints = 2;
  bool DemoBlows = true;
  uint64_t DemoBlowMs = 3000;
  int32_t DemoBlowDamage = 60;
  uint64_t DemoEndMs = 20000;
  // The own fighter's next turn: DemoTurnMs after its walk (0xD3), its
  // action without target (0xDE) or its landed action (0xD8) the server
  // fills its gauge again (0xDF). The walks and action codes received.
  uint64_t DemoTurnMs = 1200;
  // After a battle (won, lost or fled) the country's wolves rest DemoRestMs
  // before a chase starts a battle again: time enough to walk from the west
  // gate to the ore vein and back, or to leave the country.
  uint64_t DemoRestMs = 180000;
  std::vector<Message> OwnWalks;
  // The battle runs on the server; its wolves' life, the own fighter's
  // life, and how it went (0 undecided, 22 won, 11 lost).
  bool BattleRunning = false;
  std::array<int32_t, 2> WolfLife{};
  int32_t OwnBattleLife = 0;
  int32_t BattleOutcome = 0;
  // The demo role's life, maximum life, combat experience and learning
  // points as the server keeps them: the own fighter enters a battle with
  // RoleLife.
  int32_t RoleLife = 760;
  int32_t RoleMaxLife = 800;
  uint32_t RoleCombatExp = 4200;
  uint32_t RoleLearnPoints = 0;
  // Sends single attributes of the own role (0x7B): code and value pairs.
  void SendRoleAttributes(const std::vector<std::pair<uint8_t, uint32_t>>& values);
  // The result reports received (code, decoded result; -1 for an empty one;
  // the outcome that the report's check word stands for, -1 for a word that
  // stands for none).
  struct BattleReport {
    uint8_t code = 0;
    int32_t result = -1;
    int32_t outcome = -1;
  };
  std::vector<BattleReport> BattleReports;
  // The escape attempts (0xF9) received; each is answered with a success
  // (0xF9 with 1).
  int EscapeRequests = 0;
  // Ends the running battle now: the own fighter leaves it.
  void EndDemoBattle();
  // The client's battle messages: actions and hit lists (through
  // AnswerBattleAction), the load report and the result reports.
  bool AnswerBattle(const Message& m);
  void StepBattle();
  // The life of a fighter hit in the demo battle; decides the battle when
  // the own fighter or the last wolf falls.
  void SetDemoLife(int32_t id, int32_t life);

  // ---- the battle messages' writers (loopback_battlemsgs.cpp) -----------------------
  // The payloads a battle is made of, low byte first. A roster record is
  // the 20-byte short form (no status bits, on the grid, no owner).
  struct BattleFighter {
    int32_t id = 0;
    uint8_t camp = 0, row = 0, col = 0, dir = 0;
    int32_t life = 0;
  };
  struct BattleWait {
    int32_t id = 0;
    uint8_t wait = 0, range = 0;
  };
  struct BattleLife {
    int32_t id = 0;
    int32_t life = 0;
  };
  static std::string BattleStartPayload(uint8_t mode, int32_t map);                 // 0xD1
  static std::string BattleRosterPayload(const std::vector<BattleFighter>& fighters);  // 0xDC
  static std::string BattleWaitsPayload(const std::vector<BattleWait>& waits);        // 0xD5
  static std::string BattleWalkPayload(int32_t id, uint8_t row, uint8_t col);          // 0xD3, 0xD4
  static std::string BattleLifePayload(const std::vector<BattleLife>& lives);         // 0xD8
  static std::string BattleLeavePayload(int32_t id);                                   // 0xE6
  // A scripted battle on the arena: the start (0xD1), this client drives the
  // computer fighters (0xEB), the roster (0xDC: the own fighter, the party
  // mate kBattleMateId and two wolves), the turn waits (0xD5), the mate's
  // walk (0xD3), life after a round of blows (0xD8: the own fighter and the
  // first wolf hit) and the second wolf leaving (0xE6), in this order.
  static constexpr int32_t kBattleMateId = 7001;
  static std::vector<Message> BattleScript(int32_t ownId);
  // Sends the scripted battle now.
  void PlayBattleScript();
  // A recorded battle of mode 19 (loopback_war19.cpp): the battle start on
  // the arena (0xD1, mode 19), then code-252 messages: the team slots (the
  // own hero and kWar19MateId in the first team, kWar19FoeId in the
  // second), the roster placing the three heroes, two side-2 units
  // entering, a move of the mate, a hit on the foe and the mate's war
  // effects (the active mark kWar19MarkEffect).
  static constexpr int32_t kWar19MateId = 7101, kWar19FoeId = 7102;
  static constexpr uint16_t kWar19MarkEffect = 4153;
  static std::vector<Message> War19Script(int32_t ownId);
  void PlayWar19Script();

  // ---- the map objects of the demo town (loopback_objects.cpp) -------------------
  // On the town the server lists one ground item near the own character and
  // gives the own character a travelling companion who follows it (0x86)
  // and its horse (0xAC sub-code 6).
  // A pick-up request (0x0F) of a listed item is answered with 0x10 and the
  // item leaves the list; a request for anything else with 0xA8.
  static constexpr uint16_t kDroppedItem = 30001;
  static constexpr uint16_t kDroppedX = 1120, kDroppedY = 820;
  static constexpr uint16_t kCompanionKind = 51020;
  // The own horse the server leads behind the own character on the town
  // (0xAC sub-code 6): its kind (1..6, the horse kind + 1) and name.
  static constexpr uint8_t kOwnHorseKind = 2;
  static constexpr const char* kOwnHorseName = "赤兔";
  // Set when the client leaves the horse at a stable (0x9F 0x04, entering a
  // house): the town lists it no more.
  bool HorseStabled = false;
  struct GroundItem {
    uint16_t map, id, value, x, y;
    uint8_t kind;
  };
  std::vector<GroundItem> GroundItems{{kTownMap, kDroppedItem, 0, kDroppedX, kDroppedY, 0}};
  // Pick-up requests answered so far.
  int PickUps = 0;
  // Sends the objects of the map the own character just entered.
  void SendMapObjects(uint16_t map);
  // The own character's travelling companion and its horse (unless it is
  // left at a stable): with the town's objects, and at a login elsewhere
  // (they walk along from the town, and a new login starts without them).
  void SendOwnFollowers();
  // Map event requests (0x6B) of the town's chest: the first is confirmed
  // with its effects (0x7D) and the item (0x77); later ones are refused (an
  // answer without effects). Other events are confirmed with all their
  // effects as asked.
  int ChestOpenings = 0;
  // Notice board requests (0x56 0x01, the scholar's service), each
  // answered with the board's notice.
  int NoticeBoardRequests = 0;
  bool AnswerEvent(const Message& m);
  // A chat line "/game N" (N 1..4) starts the region event's mini game:
  // 169/100 (the event's game mode), then 169/180 with values picking game
  // 60 + N.
  bool AnswerMiniGameDemo(const Message& m);
  // The six-number lottery (loopback_lottery.cpp): an own-numbers purchase
  // (0xA2 0x15) is answered with the issue on sale, the bought group and the
  // money left, then the draw of that issue; the issue query (0xA2 0x1B)
  // with the groups bought.
  bool AnswerLottery(const Message& m);
  // The weather and the mall (loopback_weather.cpp): the scenes' own snow
  // switched on (184/164), a weather announced (188/64), the mall's goods
  // list (93/9/2); chat lines "/snow", "/rain", "/mall" send them. The
  // mall's purchases (0x9F "3") are kept.
  void SendSceneWeatherOn();
  void SendWeather(uint8_t code, uint8_t intensity);
  void SendMallGoods();
  bool AnswerWeather(const Message& m);
  std::vector<std::string> MallPurchases;
  // The seasonal events (loopback_seasonal.cpp): the lantern riddles
  // (181/17 starts them, 181/19 hangs riddles 1..20 on the lanterns); a
  // lantern press (0x94 0x0F n) is granted with the quiz 181/22 for it
  // (answer code kLanternAnswerCode), and the quiz's reply (0x94 0x10) is
  // kept in LanternAnswers and judged right (181/24 1). A firework text
  // (177/2), a cash-gift show (184/4) and a zodiac draw (169/212 kind 2);
  // chat lines "/lanterns", "/firetext", "/gifts" and "/zodiac" send them.
  static constexpr uint8_t kLanternAnswerCode = 3;
  void SendLanternsStart();
  void SendLanternRiddles();
  void SendFireText(uint32_t x, uint32_t y, uint8_t colour, std::string_view text);
  void SendCashGifts(uint8_t style, const std::vector<std::array<uint16_t, 3>>& gifts);
  void SendZodiacDraw(uint8_t sign);
  bool AnswerSeasonal(const Message& m);
  std::vector<std::string> LanternAnswers;
  static constexpr uint16_t kLottoIssue = 37;
  std::vector<std::string> LottoGroups;
  // The objects' share of a received message; true when it was theirs.
  bool AnswerObjects(const Message& m);
  // The pet requests (loopback_pets.cpp): the pet data asked by the pet
  // window (0x97 0x19) and the feeding of a food (0x97 0x0D). With
  // GivePetFood (as the demo server does) the role gets kPetFoodCount foods
  // in its third bag after entering the game (0x77); a feed of one it still
  // has takes it out of the bag (0x6B), says that the pet ate (183/17) and
  // sends the pet's state with its satiety kPetFeedSatiety higher, at most
  // 100 (183/24). PetFeeds counts the feeds answered.
  static constexpr uint16_t kPetFood = 54001;
  static constexpr int kPetFoodCount = 3;
  static constexpr uint8_t kPetFeedSatiety = 10;
  bool GivePetFood = false;
  int PetFoodLeft = 0, PetFeeds = 0;
  uint8_t PetSatiety = 80;
  void SendPetFood();
  bool AnswerPets(const Message& m);
  // The martial-art switches (loopback_skills.cpp): each skill-select
  // request (0x61) is confirmed with the switch of its slot (0x6E).
  int SkillSwitches = 0;
  bool AnswerSkillSwitch(const Message& m);
  // The practice requests (loopback_practice.cpp): each 0x63 is answered
  // with a practice step (0x70) of its skill: one learning point and one
  // point of essence less, ten proficiency more.
  struct PracticeRequest {
    uint16_t skill = 0;
    uint8_t kind = 0;
    uint16_t item = 0;
  };
  std::vector<PracticeRequest> PracticeRequests;
  uint16_t PracticePoints = 50, PracticeEssence = 85;
  std::map<uint16_t, uint32_t> PracticeProficiency;
  bool AnswerPractice(const Message& m);
  // The second trader of a Q-pet trade (loopback_pettrade.cpp): it pays
  // kPetTradePrice and kPetTradeItemCount demo potions for the own pet.
  static constexpr uint32_t kPetTradePrice = 500;
  static constexpr int kPetTradeItemCount = 2;
  uint32_t PetTradeBuyer = 0;  // the second trader's id while a trade runs
  bool AnswerPetTrade(const Message& m);
  // ---- the competition desk (loopback_contests.cpp) -------------------------------
  // The tournament's, school contest's and NPC team contest's queries are
  // answered with fixed answers (matches on day kContestDay); the prize
  // choices and role choices sent are kept.
  static constexpr double kContestDay = 46000.5;
  bool AnswerContests(const Message& m);
  // The prize answer (169/7) of a kind with the ids already chosen (u16 each).
  void OfferPrizes(uint8_t kind, const std::string& ids);
  // The contest team (169/21): the own character and a mate holding role 12.
  void OpenRoleChoice(uint32_t mate);
  // The race sign-up answer (169/1) with its match account and password.
  void SignUpForRace();
  std::vector<std::string> PrizeChoices;
  std::vector<std::string> RoleChoices;
  // ---- clan battles, the tournament menu and cross-server rooms (loopback_competitions.cpp)
  // Every 0x31 request of these windows is kept (code byte first). Opening a
  // clan battle (0x31 0x16) is answered as opened on slot 3 with 65 seconds
  // (50/32); joining slot n (0x17) with its camp window (50/33: the own
  // character was not yet in a camp, kCompetitionMate in camp 3); joining a
  // camp (0x18) with the own join (50/34). The tournament pages (0x31 0x5A
  // k) come back as 50/86 k; the ranking (0x31 0x2B 0x64) as 50/59 and the
  // own records (0x2B 0) as 50/68. Joining a room (0x31 0x21) enters it
  // (50/47): the room of kCompetitionMate with the own character in slot 2
  // (camp 2), or the own room (host, slot 1) with slots 3 closed and 4
  // taken by kCompetitionMate; a camp change (0x23), a confirmation (0x2C,
  // 0x2D) and leaving (0x22) are told back (50/50, 60, 61, 49).
  static constexpr uint32_t kCompetitionMate = 50001;
  bool AnswerCompetitions(const Message& m);
  // The slot table (50/31): slot 3 opened by the own character (started 0),
  // slot 5 by kCompetitionMate (not on the map).
  void OfferClanSlots();
  void SendClanFunds(uint16_t funds);  // 50/39
  // The alternate server (50/66), the records of the own character (50/56),
  // the room list twice (50/57: kCompetitionMate's room "Duel" of server
  // "东方(一)", 3 of 16), the own room created (50/54, "Mine") and a count
  // (50/65: the mate's room 4 of 16).
  void FillCrossServerLobby();
  void SendMazeRooms(const std::string& rooms);  // 169/98
  std::vector<std::string> CompetitionRequests;
  // A battle story told to the own character (188/61 with story kind k,
  // shown as talk kind k + 5); its task decision (0x9B 0x1C) is kept above.
  void TellTaskStory(uint8_t kind);
  // ---- the rewards (loopback_rewards.cpp) -----------------------------------------
  // The daily login notice (93/4/1) of the streak day, unclaimed, dated today;
  // a claim (0xC1 0x04 0x02) is answered with success (93/4/2) and the notice
  // again, claimed. Exchange units (0x96 0x0F) are counted by id. A card put
  // into a set (0x0C 0x05) is marked collected (169/151/53), a set's reward
  // claimed (0x0C 0x04) marked claimed (169/151/55). The own word list
  // (0xA2 0x01) is WordList; a gift (0xA2 0x02) is answered "prize given"
  // (151/14). AskWordTrade places the partner beside the own character and
  // has it ask for a word trade (151/15); on a yes (0xA2 0x05) the partner
  // offers its words and money (151/17, 22); the own confirm (0xA2 0x07) is
  // told back with the partner's (151/20 twice), the own trade step (0xA2
  // 0x08) with the partner's (151/18) and the result (151/19, 1).
  // PlaceWordPartner only places it; the own invitation of it (0xA2 0x05
  // with its id alone) is answered yes (151/16), then it offers as above.
  static constexpr uint32_t kWordPartner = 30555;
  void SendDayLoginNotice(uint8_t day, uint16_t date);
  void PlaceWordPartner();
  void AskWordTrade();
  bool AnswerRewards(const Message& m);
  std::vector<uint16_t> ExchangeUnits;
  std::string WordList{"\x01\x03\x00\x0F\x01\x00\x12\x01\x00", 9};
  uint8_t DayLoginDay = 0;
  uint16_t DayLoginDate = 0;

  // The use requests of items (loopback_itemuse.cpp): a medicine is taken
  // out of the bag and heals the role; other items are only counted.
  bool AnswerItemUse(const Message& m);
  int ItemUses = 0;
  // Two more demo potions that stay in the bag (0x77), sent after the
  // porter's delivery: the inventory's third page shows them for use.
  static constexpr int kSpareMedicineCount = 2;
  void SendSpareMedicine();

  // ---- the own child (loopback_children.cpp) ----------------------------------
  // The own-child record of the player ownId and the child's skills (191/68,
  // 73); the child's equip requests are answered afterwards.
  static constexpr int32_t kChildSpouseId = 7002;
  void SendOwnChild(int32_t ownId);
  // The own-child record alone (191/68): the child stands beside the own
  // character on its map.
  void SendOwnChildRecord(int32_t ownId);
  // The one item the child's record carries in its first bag.
  uint16_t ChildBagItem = kDemoPotion;
  // While on, the demo role has a child: its record follows every move of
  // the own character to a map, and it walks beside the role.
  bool GiveDemoChild = false;
  bool AnswerChildren(const Message& m);
  int32_t ChildParentId = 0;

  // ---- item actions (loopback_itemactions.cpp) -------------------------------------
  // GiveItems puts n pieces of an item into the bag (0x77). The belt bag's
  // contents query (0x98 0xAF) is answered with BeltBag (184/177); a store
  // (0x98 0xAD) adds its entries to BeltBag, a take-out (0xAE) removes them.
  // Recycling (0x99 "#"), repairs (0x9B 0x1D) and digs (0x98 0x09) are only
  // kept. SendTreasureSpot names a treasure spot (184/11).
  struct BeltBagEntry {
    uint16_t id = 0, count = 0;
    uint8_t itemByte = 0;
  };
  bool AnswerItemActions(const Message& m);
  void GiveItems(uint16_t id, uint8_t count);
  void SendTreasureSpot(uint16_t map, uint16_t x, uint16_t y);
  std::vector<BeltBagEntry> BeltBag;
  std::vector<std::string> Recycled, Repairs, Digs;

  // ---- crafting (loopback_craft.cpp) ---------------------------------------------
  // A craft request (0x1B: record number, serial, piece id, second word,
  // item byte) is counted and kept in CraftRequests (its payload), and the
  // server takes one of each kit material and gives the product of the kit's
  // recipe when the record is kCraftKitRecord, and an iron ore for the
  // furnace's refined iron (gendata::kSmeltingRecord). SendCraftKit puts
  // kCraftKitCount of the kit's material into the bag (0x77), also for the
  // chat line "/ore".
  static constexpr uint16_t kCraftKitMaterial = 44008, kCraftKitProduct = 44314, kCraftKitRecord = 3;
  static constexpr int kCraftKitCount = 3;
  std::vector<std::string> CraftRequests;
  void SendCraftKit();
  bool AnswerCraft(const Message& m);

  // ---- the player services (loopback_services.cpp) ------------------------------
  // The teaching asked for (0x99 0x14) is answered with ServiceTeachList as
  // the teaching list (185/12) and ServiceTeachIntro (185/15); levels set
  // (0x99 0x0C) replace the list's levels and the list comes back. An
  // alchemy batch's start (0xA0 0x1D) starts the progress period (189/35)
  // and each continuation (0xA0 0x1E) is answered with one portion's
  // product (189/36); a
  // repair step (0xA0 0x0C, 0x0D, 0x10) is echoed as the deal's message
  // (189/12, 189/13, 189/16) and the decision (0xA0 0x11) as its state
  // (189/17). SendRepairDeal opens a repair deal asked by player 20002.
  std::vector<std::pair<uint16_t, uint16_t>> ServiceTeachList = {{8001, 5}, {8003, 4}};
  std::string ServiceTeachIntro = "welcome";
  uint16_t ServiceRefineProduct = 61532;
  int ServiceRefinePortions = 0;
  void SendRepairDeal();
  bool AnswerServices(const Message& m);

  // ---- the own house (loopback_houses.cpp) --------------------------------------
  // A furnishing request (0x9D 0x01) is answered with the start (code 187,
  // sub-code 1) for HouseMap with HouseStock's free stock per group; a new
  // layout (0x9D 0x02) is kept in HouseLayout and answered with the commit
  // result (187/2) and the house layout (187/3) of HouseStyle.
  uint16_t HouseMap = 23317;
  uint8_t HouseStyle = 3;
  std::vector<std::pair<uint8_t, uint16_t>> HouseStock = {{9, 2}, {18, 1}, {22, 1}};
  std::string HouseLayout;  // kind, a, b per piece as last committed
  int HouseCommits = 0;
  // Sends the house layout message (187/3) with these records.
  void SendHouseLayout(const std::string& records);
  // The own house stands on plot HousePlot of the village HouseVillage
  // (HouseMap is its ground floor); on entering the world the server sends
  // that village's land list (188/16) with the plot owned by the demo role
  // and both doors open, so that the client lets the role in.
  static constexpr uint16_t kHouseVillage = 21003;
  static constexpr uint8_t kHousePlot = 9;
  // The town point two cells below the step before the own house's door
  // (town cell (15, 10)), where its way out (0x08 to the village) brings the
  // role: a leap from there that does not head for the door stays below the
  // step (the events under a leaping character fire on its way up).
  static constexpr uint16_t kOwnHouseStepX = 744, kOwnHouseStepY = 504;
  void SendOwnHouseLand();
  // The demo (main.cpp) gives the role its house's plot, its light-body
  // art and its school technique; the tests that need them set these too.
  bool GiveOwnHouse = false;
  bool GiveLightBodyArt = false;
  bool GiveSchoolTechnique = false;
  // A tester's role: the entering message's flag byte (the tail's second)
  // is 1, which switches the client's test aids and debug lines on. The
  // demo's role is no tester's (0).
  bool MarkTester = false;
  // The school technique: 烈焰掌 (5500, for the bare hand) at level 100,
  // the first of the martial-skill panel's school techniques (Alt+F1 in a
  // battle); its selection (0x61, slot 11) is answered like any switch. A
  // role given it wears no weapon (the school weapon lies in its bag).
  static constexpr uint16_t kDemoTechnique = 5500;
  static constexpr uint16_t kDemoTechniqueLevel = 100;
  static constexpr int32_t kDemoEvilAura = 2400;  // the role's evil aura with the technique
  bool AnswerHouses(const Message& m);

  // ---- the headquarters (loopback_houses.cpp) -------------------------------------
  // Entering a headquarters map (96xx, 97xx) brings its layout (code 180,
  // sub-code 8: kind, a, b per building) of HqLayout; arranging asked for
  // (0x93 0x04) is answered with the work list (180/5/1) of HqStock (kind,
  // count); a commit (0x93 0x05) is kept in HqLayout and answered with the
  // success (180/6/1) and the layout.
  std::string HqLayout = std::string{1, 40, 50, 1, 41, 50, 2, 42, 50, 12, 50, 60, 13, 55, 65,
                                     76, 60, 50, 36, 45, 70, 36, 47, 70};
  std::vector<std::pair<uint8_t, uint16_t>> HqStock = {{36, 4}, {12, 2}, {1, 6}, {76, 1}};
  int HqCommits = 0;
  void SendHqLayout(const std::string& records);
  bool AnswerHeadquarters(const Message& m);

  // ---- the home plots and stalls (loopback_home.cpp) ------------------------------
  // A bought plot (0x9E 0x01) costs kHomePlotPrice of HomeMoney and becomes
  // HomeOwnId's; HomePlots are the own plots. The stall buttons show
  // HomePurchaseOrders (the orders' records) and HomeSalesGoods (the goods'
  // records); a purchase from the selling stall counts in HomePurchases.
  static constexpr uint32_t kHomePlotPrice = 1000000;
  uint32_t HomeMoney = 2000000;
  uint32_t HomeOwnId = 0;
  std::vector<std::pair<uint16_t, uint8_t>> HomePlots;
  std::string HomePurchaseOrders, HomeSalesGoods;
  int HomePurchases = 0;
  bool AnswerHome(const Message& m);

  // The demo sea (map 9805): the own character boards its ship; two
  // scripted ships sail a round and fire at each other until one sinks; an
  // NPC ship lies near. Course requests are answered with moves, landing
  // reports with impacts, NPC ship courses, shots and chases as the server
  // passes them on.
  static constexpr uint16_t kSeaMap = 9805;
  static constexpr uint32_t kSeaShipA = 7101, kSeaShipB = 7102, kSeaNpc = 100000013;
  static constexpr uint16_t kSeaShipBDurability = 1000;
  void StartDemoSea();
  bool AnswerSea(const Message& m);
  void StepSea();
  bool SeaRunning = false;
  uint64_t SeaStepMs = 400;
  int SeaCourses = 0, SeaLandings = 0, SeaShotsFired = 0, SeaHits = 0;
  uint16_t SeaShipBLife = kSeaShipBDurability;
  // The script's clock: the next step's time, the step count, the next shot
  // id and the point the last scripted shot aims at.
  uint64_t SeaNextStep = 0;
  int SeaStep = 0;
  uint16_t SeaShotId = 0;
  uint16_t SeaAimX = 0, SeaAimY = 0;

  // ---- a voyage (loopback_sailing.cpp) ----------------------------------------------
  // A voyage of the own ship (loopback_sailing.cpp): StartSailing (or the
  // chat line "/sail") puts the own character on the sea map at
  // (kSailX, kSailY), boards its ship (186/30: kind 3, a mast, a gun deck and
  // a repair room), sends the wind (186/61), the departure supplies (186/33)
  // and the guest kSailMate aboard (186/18). The crew posts (0x0F) are
  // answered by 186/20 with the same posts and the gun's loading (186/50, gun
  // 1, class 1); the set-out (0x12 1) by the departure (186/25 1); the sails
  // (0x29) by 186/71, the anchor (0x28) by 186/70; an aimed shot (0x1F) by
  // the shot (186/51); a landing (0x34) ends the voyage (186/25 2). Every
  // 0x9C request answered here is kept in SailingRequests.
  static constexpr uint16_t kSailX = 1464, kSailY = 1740;
  static constexpr uint32_t kSailMate = 7201;
  void StartSailing();
  bool AnswerSailing(const Message& m);
  bool SailingRunning = false;
  std::vector<std::string> SailingRequests;

  // ---- the docks (loopback_docks.cpp) -------------------------------------------------
  // A new ship (0x9C 0x01) is granted (186/1) and its yard opened: the yard
  // (186/4, yard kDocksYard, no parts fitted), a worker building part 61 in
  // place 1 (186/5) and DocksStock (186/6). An install (6) is answered by
  // 186/11, a part taken out (20) by 186/40, a discard (5) by 186/10 with
  // DocksRefund, the finish (7) by 186/13 with the result 1. The supplies
  // list (0x18) is answered by the two ships of 186/44, a chosen ship (0x19)
  // by its stores (186/45), the order (0x1A) by the new money and success
  // (186/46). The refit (0x09), set-sail (0x0B), repair (0x16) and sale
  // (0x1B) lists are answered by the same two ships (186/14, 15, 49, 47);
  // a refit row (0x0A) opens that ship's yard (186/4 with a gun in slot
  // 14, 5 and 6 empty). SendDocksMarket sends a market of two ships
  // (186/104). Every 0x9C request answered here is kept in DocksRequests.
  static constexpr uint8_t kDocksYard = 3;
  static constexpr uint8_t kDocksShip = 7;
  std::vector<std::pair<uint8_t, uint8_t>> DocksStock = {{20, 25}, {21, 24}, {61, 30}};
  uint32_t DocksRefund = 100;
  uint32_t DocksMoney = 490000;
  std::vector<std::string> DocksRequests;
  // Grants a new ship of the class and opens its yard (186/1, 4, 5, 6); a
  // chat line "/yard" does it for a class-5 ship.
  void OpenDocksYard(uint8_t shipClass, const std::string& name);
  void SendDocksMarket();
  bool AnswerDocks(const Message& m);

  // ---- the scheduled carts (loopback_carts.cpp) ------------------------------------
  // StartDemoCarts (or a chat line "/carts") sends the town's timetable:
  // cart 103 of line 1 travelling toward its second stop (step 2), cart 101
  // standing there and ferry 501 at its home port. ArriveDemoCart brings
  // cart 103 to the stop (185/2) and boards the own character on seat
  // kCartSeat (185/4); a leave request (0x99 2 or 4) is kept in CartLeaves
  // and answered with the passenger leaving (185/5) and the cart's
  // departure (185/3). DepartDemoCart sends cart 103 on from the stop
  // (185/3) with its passengers. BoardDemoFerry boards the own character on
  // the ferry (185/4).
  static constexpr uint16_t kDemoCart = 103, kStandingCart = 101, kDemoFerry = 501;
  static constexpr uint8_t kCartStation = 10, kCartSeat = 7;
  void StartDemoCarts();
  void ArriveDemoCart();
  void DepartDemoCart();
  void BoardDemoFerry();
  bool AnswerCarts(const Message& m);
  std::vector<std::string> CartLeaves;

  // ---- the virtual item exchange (loopback_answers.cpp) ----------------------
  // SendExchangeList opens the exchange list (code 50, first byte 94) with
  // ExchangeGoods; a purchase (0x31 0x3E, the item id) of goods in stock
  // gives the pack (0x77), takes one from the stock and sends the list
  // again. Goods not offered or out of stock are not answered.
  struct ExchangeGood {
    uint16_t id;
    uint8_t pack;
    uint16_t points;
    uint16_t stock;
  };
  std::vector<ExchangeGood> ExchangeGoods{{11001, 1, 30, 2}, {28007, 5, 10, 9}};
  int ExchangePurchases = 0;
  void SendExchangeList();
  bool AnswerExchange(const Message& m);

  // ---- the shopkeeper's shop in the demo town (loopback_shop.cpp) ------------
  // An open-shop request (0x09) for the shop is answered with its goods (9)
  // and the prices it pays (27); a sale (0x32) with 52, a purchase (0x0A)
  // with 10, each followed by the prices it pays (27) again. The server keeps the role's money and the shop's items the
  // role carries; it refuses what the role cannot pay or does not hold.
  struct ShopGood {
    uint16_t id;
    int32_t price;
  };
  struct ShopBuysBack {
    uint16_t id, word;
    uint8_t itemByte;
    int32_t price;
    int carried;  // how many the role holds
  };
  std::vector<ShopGood> ShopGoods{{13001, 200}, {11001, 300}, {22001, 150}};
  std::vector<ShopBuysBack> ShopPrices{{11001, 0, 100, 150, 1}, {13001, 0, 95, 100, 1}};
  uint32_t ShopMoney = 12345;  // the demo role's money
  int ShopOpenings = 0, ShopSales = 0, ShopPurchases = 0, ShopDone = 0;
  // The last window state the client reported (0x24 5: 2 open, 1 closed).
  int ShopWindowState = 0;
  bool AnswerShop(const Message& m);

  // ---- the bank and the collection backpack (loopback_bank.cpp) ----------------
  // Money in and out of the bank (0x21), the contents (0x23 -> 40), the
  // storage fee (0x71 -> 136, 10 a piece), items stored (39) and taken
  // (39, 180/12); the backpack's refresh
  // (0xC1 1 3 -> 93/1/1) and collect (0xC1 1 2 -> 93/1/3).
  struct BankStored {
    uint16_t id, word;
    uint8_t itemByte;
    uint16_t count;
  };
  struct BackWaiting {
    uint32_t key;
    uint16_t id;
    uint32_t count;
  };
  static constexpr uint32_t kBankFee = 10;
  int32_t BankMoney = 5000;
  std::vector<BankStored> BankItems{{22001, 0, 0, 2}};
  std::vector<BackWaiting> BackItems{{7001, 13001, 1}, {7002, 22001, 3}};
  int BankQueries = 0, BankStores = 0, BankTakes = 0, BackCollects = 0;
  bool AnswerBank(const Message& m);

  // ---- the working day (loopback_workday.cpp) -------------------------------------
  // After entering the game (with GiveWorkKit, as the demo server does) the role gets a mining pick and
  // smelting tongs (0x77 each), and the country's ore vein (digging spot
  // kMineSpot) is told to hold ore (109), so that it shows as a vein rather
  // than as a dug-out stone. The gathering requests (0x5A) are kept; each
  // further cycle of digging (action 2 of work kind 3) gives an ore (100).
  // The strong-box keeper's store answer (town event 36) opens the store
  // window (185/40), his take answer (event 37) sends the box's list
  // (185/36); a fee query (0x99 0x27) is answered with kStrongBoxFee a piece
  // (185/37), a store (0x99 0x25) takes the fee from ShopMoney and keeps the
  // item (185/35), a take-out (0x99 0x26) with the box's code gives it back
  // (185/38).
  static constexpr uint16_t kMiningPick = 45007, kSmeltingTongs = 45013, kMineOre = 44008;
  static constexpr uint8_t kMineSpot = 3;
  static constexpr uint32_t kStrongBoxFee = 20;
  struct GatherRequest {
    uint8_t action, kind, spot;
    uint16_t tool;
  };
  bool GiveWorkKit = false;
  // With CarryMiningPick the role carries a mining pick from the login on:
  // it comes in the entering message's item list, before the map.
  bool CarryMiningPick = false;
  std::vector<GatherRequest> GatherRequests;
  std::vector<BankStored> StrongBoxItems;
  int StrongBoxStores = 0, StrongBoxTakes = 0;
  void SendWorkKit();
  void SendStrongBoxList();
  bool AnswerWorkday(const Message& m);


  // ---- a second trader for the safe trade (loopback_trade.cpp) -----------------
  // A trade request (0x1C 1 1) at the trader starts a trade (31); the trader
  // offers its item, money, coins and points and confirms. The client's
  // puts, amounts and answers are echoed; a confirmation (answer 1) is
  // followed by the completion question (35 4); yes completes (34 and the
  // role's new coins), the close button cancels (35 0), no ends it.
  static constexpr int32_t kTrader = 20002;
  static constexpr uint16_t kTraderItem = 22001;
  static constexpr uint32_t kTraderMoney = 700, kTraderCoins = 40;
  static constexpr uint16_t kTraderPoints = 9;
  struct TradeGood {
    uint16_t id, word;
    uint8_t itemByte;
  };
  bool TradeOpen = false;
  std::vector<TradeGood> TradeOwnGoods;  // what the role put into the offer
  uint32_t TradeOwnMoney = 0, TradeOwnCoins = 0, TradeOwnPoints = 0;
  uint32_t TradeCoins = 500;  // the role's amusement coins
  int TradeCompletions = 0, TradeCancels = 0;
  bool AnswerTrade(const Message& m);

  // ---- the auction house and the escort agency (loopback_auction.cpp) -------------
  // Entering the auction (0x34) is answered with the four channels (0x37):
  // channel 1 sells kAuctionSaleItem at kAuctionSalePrice. A batch offered
  // (0x35) is kept in AuctionOffers, told listed (0x38 1) and queued in its
  // channel, whose contents go out again (0x37): a channel shows the first
  // lot of its queue for sale and the next five as upcoming. A bid (0x36)
  // above the price on the helmet wins: the highest bid (0x3A), the purchase
  // (0x38 9) with the money left, and channel 1 moves on to its next lot.
  // Closing (0x24 2) is counted.
  // The agency's jobs (0x40) are offered (0x4D) at kEscortOffers; taking one
  // (0x43) hands over kEscortWorkItem (0x4C); delivering it (0x41) pays
  // kEscortReward more money and 10 experience and fame (0x48).
  static constexpr uint16_t kAuctionSaleItem = 13001;
  static constexpr uint32_t kAuctionSalePrice = 300;
  static constexpr uint16_t kEscortWorkItem = 47001;
  static constexpr uint32_t kEscortReward = 800;
  static constexpr int32_t kEscortOffers[] = {800, 2000};
  struct AuctionOffer {
    uint8_t channel;
    uint16_t id, word;
    uint8_t itemByte, count;
    uint32_t price;
  };
  std::vector<AuctionOffer> AuctionOffers;
  // A lot in a channel's queue: the item and its price.
  struct AuctionLot {
    uint16_t id = 0, word = 0;
    uint8_t itemByte = 0;
    uint32_t price = 0;
  };
  // The four channels' queues, the lot on sale first: channel 1 sells the
  // helmet with a saber after it.
  std::vector<AuctionLot> AuctionQueues[4] = {{{kAuctionSaleItem, 0, 0, kAuctionSalePrice}, {11001, 0, 0, 0}}, {}, {}, {}};
  int AuctionEntries = 0, AuctionLeaves = 0, AuctionPurchases = 0;
  int EscortJobsTaken = 0, EscortDeliveries = 0;
  bool AnswerAuction(const Message& m);

  // ---- the portable stalls (loopback_stall.cpp) ----------------------------------
  // The role's own stall (0xA0): put-in, take-out, prices and sentences are
  // answered (189 sub-codes 22 to 25, or 42 to 45 for the timed stall); the
  // set-up (24, 45) shows the stall with the own id (26, 46) and the close
  // (25, 46) takes it away (27, 47). Another player, kStallKeeper, keeps a
  // placed stall at (kStallX, kStallY) with StallGoodLeft pieces of
  // kStallGood at kStallGoodPrice money each (sent on entering the world);
  // a query (47) is answered with its offer (48), a purchase (48) with the
  // sale (49) and the role's new money (attribute 60); what the role cannot
  // pay or the stall no longer holds is refused (49 with count 0).
  static constexpr int32_t kStallKeeper = 20003;
  static constexpr uint16_t kStallGood = 13001;
  static constexpr uint32_t kStallGoodPrice = 120;
  static constexpr uint16_t kStallX = 1600, kStallY = 600;
  uint16_t StallGoodLeft = 5;
  struct OwnStallGood {
    uint16_t id, word;
    uint8_t itemByte;
    uint16_t count;
    uint16_t priceItem, priceCount;
    uint32_t money;
  };
  std::vector<OwnStallGood> OwnStall;
  bool OwnStallUp = false;
  int StallSetUps = 0, StallPurchases = 0;
  // With GiveStallItem the role gets the trade-level stall's item (58257)
  // and trade level 10 on entering the world.
  bool GiveStallItem = false;
  void SendStallTradeKit();
  // The keeper's placed stall, sent with the town's map objects each time the
  // own character comes into the town (a map change clears the stalls in
  // view): none while its goods are sold out.
  void SendPlacedStall();
  bool AnswerStall(const Message& m);

  // ---- the list pages (loopback_listpages.cpp) ----------------------------------
  // The players the demo's list pages name, sent on line (0x40) with the own
  // player (ownId) in the demo sect that he leads (0x43).
  static constexpr int32_t kListWarden = 150, kListPupil = 12, kListElder = 13;
  static constexpr uint16_t kListSect = 900;
  void SendListPagePlayers(int32_t ownId);
  // One scripted message per list page: its name, code and payload.
  struct ListPageMessage {
    const char* name;
    uint8_t code;
    std::string payload;
  };
  static std::vector<ListPageMessage> ListPageScript();

  // ---- the midwife (loopback_midwife.cpp) -------------------------------------------
  // The due-date question (0xA4 0x03) is answered with the pregnancy dates
  // page (191/63): the pregnancy's start and the expected birth.
  static constexpr double kPregnancyStart = 46000.5, kPregnancyDue = 46280.25;
  bool AnswerMidwife(const Message& m);

  // ---- the game tables (loopback_tables.cpp) --------------------------------------
  // A hall request (0x98 22, kind, page) is answered with the hall's players
  // on line (0x40: the own player, kTablesRival, kTablesGuest), the table
  // list (184/32: the rival's public table 2, the guest's table 5 being set
  // up) and the hall list (184/41). A set-up (0x98 193 or 182/188 for the
  // stake, then 25) opens the own table (184/35, private when a pass was
  // given) and the rival joins it (184/37); the start (0x98 27) begins the
  // game (184/39, then the Go start 184/100 in mode 1). Each Go stone
  // (0x98 0x50) is echoed (184/101) and answered by the rival's scripted
  // stone; the second own stone also takes the rival's first (184/102) and
  // marks a ko point (184/106); the third ends the game with the rival's
  // resignation (184/104, 184/105).
  static constexpr uint32_t kTablesRival = 7301, kTablesGuest = 7302;
  static constexpr uint8_t kTablesRivalX = 3, kTablesRivalY = 15;  // the rival's first stone
  uint8_t TablesKind = 0, TablesTable = 0, TablesTime = 0, TablesCurrency = 0;
  uint32_t TablesStake = 0;
  int TablesStones = 0;
  bool AnswerTables(const Message& m);

  // ---- the mahjong table (loopback_mahjong.cpp) ---------------------------------
  // A scripted round at a mahjong table where the own player sits at seat 1
  // and deals, with three scripted players at seats 2..4. The start request
  // (0x98 41) is answered with the players (0x40), the dice (184/51) and the
  // deal (184/52, a flower among the own tiles); the flower report (43) with
  // its replacement (184/53) and the own turn. Each own discard (49) is
  // echoed and followed by the next seat's draw and discard: the first
  // offers a pong of 7, the second nothing (the client passes), the third
  // the winning 35. The pong (47) and the chi (50) are granted; a pass (52)
  // moves the turn on until seat 4 discards the 24 the own player may chi.
  // The win (44) ends the round (184/54, 184/64); a leave (51 with 2 or 3)
  // closes the table (184/62).
  static constexpr uint32_t kMahjongSouth = 7311, kMahjongWest = 7312, kMahjongNorth = 7313;
  static constexpr uint8_t kMahjongTable = 4;
  int MahjongDiscards = 0, MahjongPasses = 0;
  bool AnswerMahjong(const Message& m);

  // ---- the chess table (loopback_chess.cpp) ---------------------------------------
  // A scripted chess game at table kChessTable where the rival moves first
  // and the own player second. StartChessGame sends the new game (184/76),
  // the rival's opening move (184/70) and the clocks (184/75). An own move
  // (0x98 0x3C) is answered with the clocks, the rival's capture, check
  // (184/78) and a draw offer (184/72); the draw's answer (0x98 0x3E) with
  // the rival's resignation (184/74, reason 3) and the question whether to
  // play on (184/77). The other chess requests of the table need no answer.
  static constexpr uint32_t kChessRival = 7331;
  static constexpr uint8_t kChessTable = 9;
  int ChessMoves = 0;
  void StartChessGame();
  void SendChessMessage(uint8_t sub, const std::string& fields);
  bool AnswerChess(const Message& m);

  // ---- the dice tables (loopback_dice.cpp) ------------------------------------
  // The house table: a seat request (0x7D 0x01) opens it (154/1); the bets
  // (0x7E) are answered with the throw 3, 4, 5 (155) where zone 17 pays
  // twice its stake back and every other bet is lost. The party table: the
  // party game request (0x7D 0x02) opens it (154/3); the leader's stake
  // (0x87 0x01) is fixed (171/4) and member kDiceMember confirms it (171/1);
  // a stake change (0x87 0x05) is accepted (171/10); the own throw (0x87
  // 0x03) comes back as 2 and 5 (171/3); once it is shown (0x87 0x04) the
  // member throws 1 and 3, the leader takes the pot (171/5) and the result
  // is shown (171/9). DiceMoney is the role's money as the server keeps it.
  static constexpr uint32_t kDiceMember = 7341;
  int64_t DiceMoney = 12345;
  int32_t DiceStake = 0;
  bool AnswerDice(const Message& m);

  // ---- the slot machines (loopback_slots.cpp) -----------------------------------
  // The prize-group machine: the nine chosen ids (0x31 0x3F) open it (50/96
  // 1); its spin (0x31 0x40) wins the group-A item, the first id chosen
  // (50/97); the take (0x31 0x41 0x03) and the close (0x31 0x42) are kept.
  // The three-reel machine of kind 4: its lever (0x31 0x88) stops the reels
  // on SlotReelPrize (190/16).
  uint16_t SlotReelPrize = 28283;
  std::vector<uint16_t> SlotChoice;
  bool AnswerSlots(const Message& m);

  // ---- the pet shark and its race (loopback_sharks.cpp) -------------------------
  // GiveShark sends the own shark's record (172/14: "Blue", attributes 40,
  // 35, 30, 25, satiety 50, colour 2, two free points). The race lobby's
  // request (0x9F 0x13) is answered with table 1 of kSharkHost (172/23: one
  // of three players, 1000 of the first currency); joining a table (0x9F
  // 0x19) with its room (172/29: the host's "Fin", ready, and the own "Blue");
  // the own ready (0x9F 0x17) starts the race (172/28: Fin in lane 1, Blue
  // in lane 2) with its first progress (172/32). FinishSharkRace sends the
  // results board (172/33: Fin first, Blue second). The shark requests
  // (0x9F 0x08 .. 0x1D) are kept in SharkRequests (code byte first); other
  // 0x9F requests go on to the answers after it.
  static constexpr uint32_t kSharkHost = 7342;
  void GiveShark();
  void FinishSharkRace();
  std::vector<std::string> SharkRequests;
  bool AnswerSharks(const Message& m);

  // ---- the chess mahjong and climbing card tables (loopback_pyatables.cpp) ------
  // Three scripted players sit with the own player. SeatChessMahjong sends
  // them (0x40), the seating of table kPyaChessTable (184/186) and a new
  // round (187); the dealt report (0x98 0xB7) gets the own tiles 9 1 3 2
  // (190), the dealer, kPyaEast's money and the own turn (188, 189, 191);
  // the own draw (0xB8 .. 02) a 7 from the wall (193, 194); the own discard
  // (0xB9) its echo (195); its acknowledgement (0xB8 .. 06) kPyaEast's turn
  // and discarded 7 (191, 195); the win claim (0xB8 .. 04) the result and
  // kPyaEast's reveal (192, 196). SeatCardTable sends the players, the
  // seating of table kPyaCardTable (184/199) and the ready state (200 1);
  // the ready report (0xBD .. 01) gets the deal (202); the dealt report
  // (0xBD .. 02) the play state and the own turn (200 2, 203); an own play
  // (0xBE .. 01) its echo, kPyaEast's pass and kPyaWest's two of spades
  // (205); the third acknowledgement (0xBE .. 04) the own turn again; the
  // own pass (0xBE .. 02) the result, won by kPyaWest (204).
  static constexpr uint32_t kPyaEast = 7351, kPyaWest = 7352, kPyaNorth = 7353;
  static constexpr uint8_t kPyaChessTable = 7, kPyaCardTable = 3;
  int PyaCardAcks = 0;
  void SeatChessMahjong();
  void SeatCardTable();
  bool AnswerPyaTables(const Message& m);

  // ---- the skills' map objects (loopback_mapobjects.cpp) --------------------------
  // Around (x, y): camp fires kMapObjectFire (fish on the grill, big) and
  // the next id (no grill, small), a sand castle of kMapObjectFire grown to
  // 45, the map's wishing tree wished on 5 seconds ago, the resource zones
  // kMapObjectZone.. +3 of owner (ore, trees, fish, seeds) and a placed
  // stall of kMapObjectFire (style 3, two sign lines).
  static constexpr uint32_t kMapObjectFire = 30011;
  static constexpr uint16_t kMapObjectZone = 70;
  void SendSkillMapObjects(uint32_t owner, int32_t x, int32_t y);

  // ---- what was received -----------------------------------------------------
  // Decoded messages, in arrival order.
  std::deque<Message> Received;
  // Blocks that matched neither marker of the expected places.
  int BadBlocks = 0;
  // The place whose markers the client's next frames carry.
  qm_frame::SessionPlace Place() const { return place_; }

 private:
  // The life of the fighters that hit lists have named (the battle's start life when first hit).
  std::map<int32_t, int32_t> battleLife_;
  // The record file (FALRENNE_LOOPBACK_RECORD), empty when not recording.
  std::string recordPath_;
  void RecordSent(uint8_t code, std::string_view payload);
  void ReadClient();
  void Decode(std::string block);
  void Flush();
  void AnswerLogin(const Message& m);
  // The role-creation path's answers; true when the message was one of it.
  bool AnswerRoleCreation(const Message& m);
  void SendBaseAttributes();
  bool roleCreation_ = false;  // the connection's login took the role-creation path
  size_t baseSet_ = 0;
  void SendAnswer(uint8_t code, std::string_view payload);
  void StartCrowd();
  void SendCrowd();
  uint64_t CrowdNow() const;
  uint64_t crowdStart_ = 0;
  // The next recovery tick of the own role (code 0x8A kind 2), every 10 s
  // on the crowd clock while the crowd runs.
  uint64_t nextRecovery_ = 0;
  // The demo world's share of a received message and of each poll.
  void EnterWorld();
  // The enter-game message and all that follows it: the world, the crowd,
  // the keeper's stall, the greetings and the porter's potions.
  void EnterGame();
  void AnswerWorld(const Message& m);
  // Chat requests (loopback_chat.cpp): each line comes back on its channel
  // from the bystander 20002; a whisper comes back from its target.
  void AnswerChat(const Message& m);
  void StepWorld();
  // Sends the game clock and the on-line counter of the current period.
  void SendGameClock();
  uint64_t ServerNow() const;
  uint64_t clockStart_ = 0;
  bool inWorld_ = false;
  bool petListed_ = false;
  bool walking_ = false;
  int32_t chasingWolf_ = -1;  // the hunter that asked leave on the country map
  uint64_t walkDue_ = 0;
  // The demo battle's next blow and the fall that decided it (0 none).
  uint64_t nextBlow_ = 0;
  uint64_t lastFall_ = 0;
  uint64_t turnDue_ = 0;  // when the own fighter's gauge is filled again (0 none)
  uint64_t restUntil_ = 0;  // no chase starts a battle before this time
  uint16_t walkX_ = 0, walkY_ = 0;

  platform::TcpListener listener_;
  std::unique_ptr<platform::TcpSocket> client_;
  int accepted_ = 0;
  // Since when the server has had no client (IdleOver); 0 while one is
  // connected or before the first call.
  uint64_t idleSince_ = 0;
  std::string input_;
  std::string output_;
  qm_frame::SessionPlace place_;
  // The place before the last session-value frame: frames the client built
  // before it took the new place still carry these markers.
  qm_frame::SessionPlace previousPlace_;
  bool serveLogin_ = false;
  LoginReply loginReply_;
  bool greeted_ = false;        // the connection's first answer has gone out
  bool loginAccepted_ = false;  // the last login request was accepted
  int32_t ownRoleId_ = LoginReply{}.loginId;  // the role the last accepted login plays
  size_t passwordAnswers_ = 0;  // password results sent on this connection
};

}  // namespace loopback
