// The stage controller: the walk throttle between the characters' manager
// and the message builder, and the thin request forwarders that the chat
// line, the command panel, the scene and the battle screen call.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/amusement/pya_petshark.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "features/competitions/vx_kingform.h"
#include "features/items/item_rules.h"
#include "features/pets/qm_petbag.h"
#include "graphics/dxsurface.h"
#include "platform/socket.h"
#include "protocol/qm_comm.h"

class FieldReader;
class TMib_Work;
class Tqm_MsgSender;
class Tqm_NoteForm;
class Tqm_NoteForm2;
class Tqm_TalkerPop;
class Tqm_ChannelPop;
class Tqm_SelectTalkerForm;
class Tqm_ControlForm;
class Tqm_CommandForm;
class Tqm_SceneCtrl;
class TPelk_HighLevelSkill;
class Tqm_LoginForm;
class Tqm_DarkCodeForm;

class Tqm_StageCtrl {
 public:
  static constexpr uint32_t kMoveInterval = 600;  // ms between walk requests

  explicit Tqm_StageCtrl(Tqm_MsgSender* sender = nullptr) : Sender(sender) {}

  Tqm_MsgSender* Sender;  // the message builder of the login and game stages

  // ---- walk throttle --------------------------------------------------------
  uint32_t LastMoveSent = 0;  // qm_NowTime when the last walk request went out
  uint8_t MovePending = 0;    // a held walk request waits for the tick
  // The held target twice over (a, b, a, b); the first entry is -1 when
  // nothing is held.
  std::array<int32_t, 4> HeldMove{-1, 0, -1, 0};

  // The next step of the own character: at most one walk request per 600 ms,
  // the latest target held in between.
  void RequestMove(int32_t a, int32_t b);
  // Game-stage tick: sends the held target once 600 ms have passed.
  void MoveTick();
  void CancelPendingMove();

  // ---- leaving ----------------------------------------------------------------
  uint8_t ExitRequested = 0;
  // Alt+F4 was pressed: the program is asked to quit.
  uint8_t QuitRequested = 0;
  // While set every mouse press and key-down is dropped (set and cleared by
  // server events, cleared when a scene change ends).
  uint8_t InputBlocked = 0;
  // The own pose a guessing game's timed action shows when it ends.
  uint16_t WaitingPose = 0;
  // The auto-reconnect password stored by the client options window during
  // this run (scrambled, at most 16 bytes); empty when none.
  std::string ReconnectPassword;
  // Logs out and closes the link while a skill goes on practising offline.
  void LeaveForOfflinePractice();

  // ---- forwarders -----------------------------------------------------------
  void SendPosition(uint16_t x, uint16_t y, uint8_t facing);
  void SendMsg0801(uint16_t a, uint16_t b, uint8_t d, uint16_t c);
  void SendChatKind1(std::string_view text);
  void SendChatKind2(std::string_view text);
  void SendChatKind4(std::string_view text);
  void SendChatKind5(std::string_view text);
  void SendChatKind6(std::string_view text);
  void SendChatKind11(std::string_view text);
  void SendChatKind13(std::string_view text);
  void SendWhisper(int32_t partnerId, std::string_view text);
  void SendMsgC704(std::string_view text);
  // 0x04 with the ids of the characters that are to receive the line.
  void SendNearbyChat(int32_t count, std::span<const int32_t> ids, std::string_view text);
  void SendLogout();
  void SendMsg13(std::string_view text);
  // 0x6D: the kind byte, then each value as four bytes.
  void SendIdList(uint8_t kind, std::span<const int32_t> values);

  // ---- names ------------------------------------------------------------------
  // The character rules of typed names (BIG5 text), qm_stagectrl_names.cpp.
  bool HasPermittedNameChars(std::string_view text) const;
  // The server group (its class, LevelBand, decides the banned-word test).
  int32_t ServerGroupId = 0;
  // True when the text holds a word of the banned-word list; always false
  // on servers of group class 3 or 4.
  bool HasBannedWord(std::string_view text) const;

  // ---- stages, tick and drawing (qm_stagectrl_stages.cpp) -------------------
  // Stages: 0 news page, 1 login, 2 role choice and creation, 3 game, 4 quit.
  enum : uint8_t { kStageNews = 0, kStageLogin = 1, kStageRoles = 2, kStageGame = 3, kStageQuit = 4 };
  uint8_t CurrentStage = 0;
  uint8_t FollowingStage = 0;  // the stage NextStage enters
  uint8_t DrawAllowed = 0;     // set by every tick, cleared when a stage is left
  uint32_t GameStartTime = 0;  // qm_NowTime when the game stage was entered
  uint32_t ReminderCount = 0;  // hours of play already reminded
  uint32_t AddressReportDue = 0;
  uint8_t AddressReportSent = 0;
  uint8_t SkipRoleChoice = 0;  // the login leads straight into the game
  // While set a ground click does not walk.
  uint8_t MoveLock = 0;
  // Background picture of stages 0..2 (null when none could be loaded).
  std::unique_ptr<TDirectDrawSurface> BackPicture;
  // The link, created by Create (the global Commute points to it).
  std::unique_ptr<Tqm_Commute> Link;
  // What the stages made into the globals; each is freed when its stage
  // ends (or by Destroy).
  Tqm_MsgSender* MadeSender = nullptr;
  Tqm_NoteForm* MadeNoteForm = nullptr;
  Tqm_NoteForm2* MadeNoteForm2 = nullptr;
  Tqm_TalkerPop* MadeTalkerPop = nullptr;
  Tqm_ChannelPop* MadeChannelPop = nullptr;
  Tqm_SelectTalkerForm* MadeSelectTalkerForm = nullptr;
  Tqm_ControlForm* MadeControlForm = nullptr;
  Tqm_CommandForm* MadeCommandForm = nullptr;
  Tqm_SceneCtrl* MadeSceneCtrl = nullptr;
  TPelk_HighLevelSkill* MadeHighLevelSkill = nullptr;
  TMib_Work* MadeWork = nullptr;
  Tqm_LoginForm* MadeLoginForm = nullptr;
  Tqm_DarkCodeForm* MadeDarkCodeForm = nullptr;

  // The input method pointers the main window forwards to (called only
  // when assigned). Keys are virtual-key codes, shift a VCL shift state.
  std::function<void(uint16_t& key, uint16_t shift)> OnKeyDown;
  std::function<void(uint16_t& key, uint16_t shift)> OnKeyUp;
  std::function<void(uint8_t button, uint16_t shift, int x, int y)> OnMouseDown;
  std::function<void(uint8_t button, uint16_t shift, int x, int y)> OnMouseUp;
  std::function<void(uint16_t shift, int x, int y)> OnMouseMove;
  std::function<void()> OnDblClick;
  std::function<void(char& key)> OnKeyPress;

  // Where the drain hands each received message: Dispatch unless replaced.
  std::function<void(int32_t code, const std::string& payload)> Receiver;

  // Installs the input pointers, creates the link and enters the news page.
  void Create();
  // Frees the stage's objects, the link and the background picture.
  void Destroy();
  // Frees the message builder and the game stage's objects.
  void FreeGameObjects();
  // Unregisters and frees the login stage's windows.
  void FreeLoginForms();
  void EnterStage();
  // Leaves the current stage (freeing its windows), then enters the next.
  void NextStage();
  // Once per frame: drain, send, the stage's periodic work.
  void Tick();
  // Hands every received message to the receiver, each under its own guard
  // (handlers/dispatch.cpp); a message whose handler fails leaves a line
  // naming the code and the handler in the error log.
  void DrainReceived();
  // Once per drawn frame: the stage's background or the game scene.
  void Draw();
  // Reloads the background of stages 0..2 (after the surfaces were rebuilt).
  void LoadStageBackground();
  // Creates the item picture database (game stage, and after a surface loss).
  void CreateItemPictureDb();
  // The play-time reminders of the game stage.
  void ReminderTick();
  // Entry points the input pointers are installed on: on the news page any
  // key or click moves on; otherwise the window manager takes them.
  void KeyDownEntry(uint16_t& key, uint16_t shift);
  void MouseDownEntry(uint8_t button, uint16_t shift, int x, int y);

  // ---- received messages and the login wait -----------------------------------
  // The received-message dispatcher (handlers/dispatch.cpp).
  void Dispatch(int code, const std::string& payload);
  static constexpr uint32_t kConnectTimeout = 50000;  // ms
  uint8_t WaitingLogin = 0;    // a connection or login answer is awaited
  uint32_t ConnectStart = 0;   // qm_NowTime when the wait began
  // Login stage: a gateway that does not answer within 50 s ends the program.
  void ConnectTimeoutTick();
  // Ends the program from the login (closes the link and the main window).
  void QuitFromLogin();

  // ==== login, link events, quitting and the received messages ================
  // (qm_stagectrl_login.cpp, handlers/account.cpp, handlers/dispatch.cpp;
  // Dispatch, the login wait and QuitFromLogin are declared above)

  // The dispatch table's name for a code: the handler routine, or "" for a
  // code without one ("" too outside 0..255).
  static const char* HandlerName(int code);
  // True when the code's handler runs (false for codes without one and for
  // handlers not built yet).
  static bool HandlerBuilt(int code);
  // The family file of the code's handler (src/handlers/<family>.cpp), or ""
  // for a code without one.
  static const char* HandlerFamily(int code);

  // ---- rankings and the practice ground (set by received messages) ----------
  // The three ranking entries (1..3; element 0 unused): the holder's name and
  // the side of its statue (1 or 2; 0 none).
  struct RankEntry {
    std::string Name;
    uint8_t Side = 0;
  };
  std::array<RankEntry, 4> RankEntries{};
  // The practice ground's state 0..5 (the figure of its practice dummy).
  uint8_t PracticeGroundState = 0;

  // ---- login texts (never logged; ClearCredentials wipes them) --------------
  std::string Account;
  std::string Password;
  std::string NewPassword;
  std::string SecondaryCode;
  std::string GatewayHost;
  // The key that left the news page, until its key-up or the next tick
  // (0: none): its characters are not typed.
  uint16_t NewsLeaveKey = 0;
  // The last error the link reported (for the time-out's reason).
  std::string LastLinkEvent;
  int32_t GatewayPort = 0;
  // Further texts that hold a password or the secondary code (the login and
  // secondary-password editors): their owners register them; the wipes below
  // cover them and the launcher's "-password" value too. An owner that goes
  // away unregisters its texts first.
  void RegisterSecretText(std::string* text);
  void UnregisterSecretText(std::string* text);

  // ---- login state -------------------------------------------------------------
  uint8_t QuitPending = 0;
  uint8_t ReconnectPending = 0;
  int32_t SocketErrorCount = 0;
  uint8_t FirstPasswordMode = 0;
  uint8_t SecondaryCodeMode = 0;
  uint8_t ReferrerDone = 0;
  int32_t ReferrerValue = 0;
  uint8_t LoginStep = 0;
  uint8_t StepTextSlot = 0;
  std::string StepText1, StepText2;
  std::string AccountText;
  std::array<uint8_t, 7> AccountInfo{};
  std::array<uint8_t, 7> SpecialAccountInfo{};
  int32_t LoginId = 0;
  // Failure code of the last refused login (the login form shows it).
  uint8_t LastLoginResult = 0;
  // From the enter-game message: the count of 2,000,000,000 units that
  // completes the own combat experience, and a dword other features read.
  uint8_t CombatExpUnits = 0;
  uint32_t EnterTailDword = 0;
  // Set while the player takes part in a contest: attacking another player
  // and discarding items are refused.
  uint8_t InContest = 0;
  // A night's rest runs (toggled when it ends), and its cursor is shown.
  uint8_t Resting = 0;
  uint8_t RestCursor = 0;

  // The three special account names of the login result.
  static const std::string_view kSpecialAccount1, kSpecialAccount2, kSpecialAccount3;

  // ---- login operations ------------------------------------------------------
  // Connects to GatewayHost:GatewayPort and sends the login once the link is
  // up; the wait is timed (ConnectTimeoutTick).
  void Login(const std::string& account, const std::string& password);
  // A second attempt over the open link: the login goes out at once.
  void LoginOnLink(const std::string& account, const std::string& password);
  // Link events (installed on the link by Login).
  void OnLinkConnect();
  void OnLinkDisconnect();
  void OnLinkError(platform::SocketErrorKind kind, int& errorCode);
  // Closes the link, wipes the login texts and closes the main window.
  void QuitGame();
  // After a role deletion: closes the link, then QuitGame.
  void QuitAfterRoleDelete();
  // Overwrites every copy of the password, the new password and the
  // secondary code, and the account, with fixed fillers.
  void ClearCredentials();
  // Overwrites the secrets only (the account stays): used once the game is
  // entered and the passwords are no longer needed.
  void WipeSecrets();
  void SetNewPassword(const std::string& text);
  void SetSecondaryCode(const std::string& text);
  // LoginStep := step; sends the client state (0x18), then 0x19 step + text.
  void SendLoginStep(uint8_t step, std::string_view text);
  // Keeps the text as step text 1 or 2 and sends 0x20 with the step byte.
  void SendStepText(std::string_view text);
  // Callback of the referrer prompt.
  void AnswerReferrer(bool ok, const std::string& text);
  // What closes the main window: the main window's Close unless replaced.
  // MainWindowClosed records that the program is ending.
  std::function<void()> CloseMainWindow;
  uint8_t MainWindowClosed = 0;
  // Closes the link on the client's own account: its disconnect event
  // reports no loss of the link.
  void CloseLink();
  uint8_t ClosingLink = 0;

  // ---- the cross-server lobby (handlers/cross_server.cpp) -------------------
  Tqm_CrossServerLobby CrossLobby;

  // ---- moving to another game server (qm_stagectrl_login.cpp) ---------------
  // The game server address of the last move message (dotted IPv4).
  std::string GameServerAddress;
  // Set once the player was moved: the login window logs in to GatewayHost
  // and GatewayPort (the new server) instead of the launcher's gateway.
  uint8_t ServerMoved = 0;
  // The frame tick's switch, when the link was closed for a move: the new
  // server becomes the one the login connects to, the game stage is left
  // for the login, and the login window opens with the account filled in
  // and the password input focused (the passwords were wiped on entering
  // the game, so the player types it again). Logged without the account.
  void SwitchServer();

  // ---- handlers (payload = the bytes after the code) -----------------------
  // One for every built row of the list of received codes; the bodies are in
  // src/handlers/<family>.cpp.
#define RECEIVED(code, handler, family) void handler(const std::string& payload);
#define RECEIVED_SUB(code, first, last, handler, family) void handler(const std::string& payload);
#include "handlers/received_codes.inc"
#define RECEIVED_FAMILY(code, sub, handler, family) void handler(const std::string& rest);
#define RECEIVED_FAMILY_RANGE(code, first, last, handler, family) void handler(uint8_t sub, const std::string& rest);
#include "handlers/received_codes.inc"
  // A family handler's routing (handlers/dispatch.cpp): takes the sub-code
  // (payload byte 1; an empty payload raises the field reader's error) and
  // calls the handler of the code's family row with the rest. A sub-code
  // outside first..last or without a row writes a warning-log line, a row not
  // built yet too; nothing else changes.
  void RouteFamily(int code, const std::string& payload, int first, int last);
  // Result 101 of the common answer: the running battle permits the escort
  // token's use (nothing outside a battle). Always 0.
  int32_t SetBattleFlag();
  // The family row's handler name ("" without a row) and whether it is built.
  static const char* FamilyHandlerName(int code, int sub);
  static bool FamilyHandlerBuilt(int code, int sub);
  // The battle route (its rows in the list): the code goes along to the
  // battle link.
  void OnBattleMessage(int code, const std::string& payload);
  // ---- map change and scene (handlers/scene.cpp, qm_stagectrl_scene.cpp) ----
  // Set by the own map change: the next scene-changed message rebuilds the
  // travelling groups.
  uint8_t GroupsDirty = 0;
  // The value of the game-clock message (0x33); the item rules compare it.
  uint32_t ServerValue = 0;
  // The jade effects (set and cleared by the server): while one is 1 the
  // battle technique items cost a tenth of their inner power.
  uint8_t JadeEffectA = 0, JadeEffectB = 0;
  // The weapon attribute records of the slot table (1..4 at 0..3) and of
  // the item table (1..40 at 0..39), as the server sent them.
  std::array<TWeaponAttrRec, 4> WeaponAttrSlots{};
  std::array<TWeaponAttrRec, 40> WeaponAttrItems{};
  // Gives the scene controller its hooks (the message log, the control
  // panel, this controller and the message builder).
  static void InstallSceneHooks();
  // What the NPC services read of the stage controller and the main window.
  static void InstallNpcServiceHooks();
  // The NPCs' and hunting monsters' hooks into the scene, the logs and the requests.
  static void InstallNpcHooks();
  // What a click on an NPC opens: the windows, the control panel's part,
  // the rankings; and the sea test of the sea monsters.
  static void InstallNpcClickHooks();
  // The seven base attributes of a new role (code 90 sub-code 3).
  std::array<uint8_t, 7> NewRoleBaseAttrs{};

  // ---- feature families' state (handlers/events169.cpp, rewards.cpp) ----------
  // The own player's two guardian gods, 24 bytes each as received (code 169
  // sub-code 186).
  std::array<std::array<uint8_t, 24>, 2> GuardianGods{};
  // Players whose rank titles are hidden (code 169 sub-code 208): at most
  // 200 ids, the first HiddenTitleCount in use.
  static constexpr int kHiddenTitleMax = 200;
  std::array<int32_t, kHiddenTitleMax> HiddenTitleIds{};
  int32_t HiddenTitleCount = 0;

  // ---- the Q-pets and mounts (handlers/pet_bag.cpp, mounts.cpp) ---------------
  // The items the own Q-pet carries (code 183 sub-codes 35..38).
  Tqm_PetBag PetBag;
  void PetBagAdd(uint16_t id, uint16_t word, uint8_t byte) { PetBag.Add(id, word, byte); }
  void PetBagRemove(uint16_t id, uint16_t word, uint8_t byte) { PetBag.Remove(id, word, byte); }
  void PetBagSetByte(uint16_t id, uint16_t word, uint8_t byte) { PetBag.SetByte(id, word, byte); }
  // Empties the bag, its load and the message builder's two pending item
  // lists (the own pet was abandoned).
  void EmptyPetBag();
  // The player's pet shark (code 172).
  TPya_PetShark PetShark;
  TPya_OwnSharkLink PetSharkLink{PetShark};  // OwnPetShark while this controller lives

  // Reward flag sets (code 169 sub-code 151). Flag n (from 1) lives in byte
  // (n - 1) / 8 at bit n % 8, bit 0 the lowest: flag 8 is bit 0 of byte 0.
  std::array<uint8_t, 5> FlagSet40{};         // flags 1..40
  std::array<uint8_t, 800> CollectedCards{};  // flags 1..6400
  std::array<uint8_t, 50> ClaimedCardSets{};  // flags 1..400
  struct RewardSlot {
    uint8_t Kind = 0;
    uint16_t Value = 0;
  };
  std::array<RewardSlot, 5> RewardSlots{};  // entries 1..5 at 0..4
  std::array<uint8_t, 7> RewardBytes{};
  // The byte with only that bit on (set) or only that bit off.
  static uint8_t BitMask(bool set, int bit);
  // Flag numbers outside a set (0, or above its size): a get answers false,
  // a set does nothing.
  bool GetFlag40(int n) const;
  void SetFlag40(int n, bool value);
  bool GetCardFlag(int n) const;
  void SetCardFlag(int n, bool value);
  bool GetCardSetFlag(int n) const;
  void SetCardSetFlag(int n, bool value);
  // Entry i (1..5) of RewardSlots; raises "invalid index" outside.
  const RewardSlot& GetRewardSlot(int i) const;

  // ---- small services (handlers/stage_services.cpp) --------------------------
  // Looks for server.ini in the program's folder when the game stage is
  // entered on the main game server: a missing one is a warning-log line and
  // the stage goes on.
  void CheckServerIni();
  // A name for narrow places: its first 6 bytes, 5 while either of the main
  // window's ShortNameFlags is set, never cutting a GBK character in two.
  std::string TruncateName(std::string_view text) const;
  // True when the id is one of the first HiddenTitleCount hidden-title ids.
  bool IsIdListed(int32_t id) const;
  // While TestIdFlag is set: true when the id (0: the own character's) is one
  // of the test characters.
  bool IsListedTestId(int32_t id) const;
  static constexpr std::array<int32_t, 4> kTestIds{90000001, 90000002, 90000003, 90000004};
  // The money buttons were moved: their positions (left, top, in button
  // order) go to the account's money-button file in the data folder; a
  // failure is a warning-log line and the old file stays. False on failure.
  bool SaveMoneyButtons(const std::vector<std::pair<int32_t, int32_t>>& positions);
  // Puts up to `count` free bag slots holding the item (state 0; in the
  // third container also 4) of the container its kind chooses onto the
  // quick-use bar, then saves the bar's page and comes back to the page
  // shown before. A count below 1, an unknown kind or no own role: nothing.
  void PutItemsOnShortcutBar(uint16_t itemId, int32_t count);
  // A battle starts: the social windows shown are hidden, practice stops,
  // the auction window closes (AuctionInterrupted is set and a line says
  // the items are safe), the text input closes, and on the alternate
  // server the cross-server lobby closes. Windows that do not exist are
  // passed over.
  void HideWindowsForBattle();
  // A battle start also stops the life-skill training (a target in state 0
  // or 2), dismisses the study servant (the dismissal request) and closes
  // the tournament menu.
  void EndWorkForBattle();
  // The inner pill (五行内丹) as the server sent it (29 bytes; code 189
  // sub-code 69). At 0-based 4 its element, 5..6 its level, 7 its grade
  // (recomputed from the level), 8..11 its value, 12 the relaxed flag, 17
  // the strengthening level.
  std::array<uint8_t, 29> InnerPill{};
  // Set when a battle start closed the auction window; the auction
  // handlers clear it.
  uint8_t AuctionInterrupted = 0;

  // ---- estates (handlers/settlement.cpp, houses.cpp) ---------------------------
  // The settlement map's picture slots, one element id each (100 for a
  // village, 87 for a town; 2 the slot's own picture, 5 hidden).
  std::vector<int32_t> VillageElements;
  // The two steps of the land list (code 188 sub-code 16) and of one plot's
  // change (sub-code 34), each run on the same rest: the home's plot lists,
  // then the settlement map.
  void OnLandList(const std::string& rest);
  void BuildVillageElements(const std::string& rest);
  void OnLandUpdate(const std::string& rest);
  void UpdateVillageElements(const std::string& rest);
  // The house scene number the last house layout chose (code 187 sub-code
  // 3); the map's event objects read it.
  int32_t HouseSceneNumber = 0;
  // The village or town name of the land-tax notices ("" for any other
  // number).
  static std::string VillageName(int32_t number);
  // True when the own character stands in the house of the plot: digits 4
  // and 5 of its map number are a floor of that plot.
  static bool InOwnHouseOfPlot(int32_t plot);

  // ---- the partner link (handlers/pills.cpp) ----------------------------------
  // The character whose partner invitation is asked (code 179 sub-code 1).
  uint32_t PartnerInviterId = 0;
  // The answer to the partner invitation: 0x90 action 2 with the inviter and
  // 1 (yes) or 2 (no).
  void AnswerPartnerInvite(bool yes);

  // ---- sacred beasts and small state (handlers/marks_weather.cpp, small_states.cpp)
  // A sacred-beast slot: kind (0 empty), level, feeding total and the
  // picture its kind and level show.
  struct BeastSlot {
    uint8_t Kind = 0;
    uint8_t Level = 0;
    int32_t FeedingTotal = 0;
    int32_t Picture = 0;
  };
  std::array<BeastSlot, 8> BeastSlots{};  // slots 1..8 at 0..7
  // The player's last feeding contribution.
  int32_t BeastContribution = 0;
  // The money of one feeding unit of the organisation's holy beast (the
  // rank view shows it).
  int32_t BeastFeedingPerUnit = 0;
  // The marked cells of the hero battles, entries 1..12 (entry 0 unused):
  // kind (0 free, 40941 a marked cell), x and y.
  struct FieldMark {
    int32_t Kind = 0;
    uint16_t X = 0, Y = 0;
  };
  std::array<FieldMark, 13> FieldMarks{};
  // The team battle's members, entries 1..4 (entry 0 unused): 1..3 the
  // others, 4 the own player.
  struct TeamEntry {
    int32_t PlayerId = 0;
    std::string Name;  // up to 16 bytes
    uint16_t Value = 0;
  };
  std::array<TeamEntry, 5> TeamEntries{};
  // The champion contest's squads 1..20 (at 0..19; of a password only
  // whether it is set) and the prizes of the prize box (at most 599).
  std::array<ChampionTeamRecord, 20> ChampionTeams{};
  static constexpr size_t kChampionPrizeMax = 599;
  std::vector<ChampionPrizeRow> ChampionPrizes;
  // The item-use rules' two switches (code 169 sub-code 47).
  uint8_t ItemRuleSwitch1 = 0;
  uint8_t ItemRuleSwitch2 = 0;
  // Sets the picture of slot 1..8 from its kind and level; another slot
  // raises TFieldError.
  void UpdateBeastPicture(int slot);
  // The number lottery's current period (code 188 sub-code 78).
  uint16_t LotteryPeriod = 0;
  // The sea headquarters' sacred beast while its feeding window is closed:
  // kind and feeding value (-1 until the first message).
  uint8_t SeaBeastKind = 0;
  int32_t SeaBeastFeeding = -1;

  // ---- the sea zone (handlers/sea_zone.cpp) -----------------------------------
  // Rebuilds the boat manager's sea-zone equipment from a list: u16 count,
  // then 9-byte records (kind, x, y, strength).
  void ReadSeaZoneEquipment(const std::string& payload);

  // ---- storage lists (handlers/storage.cpp) -----------------------------------
  // One stored item: item id, the item's own word and byte, count and name.
  struct StoredItemRow {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t Byte = 0;
    uint16_t Count = 0;
    std::string Name;
  };
  static constexpr size_t kStrongBoxRowMax = 5000;
  static constexpr size_t kStorageBoxRowMax = 100;
  std::vector<StoredItemRow> StrongBoxRows;   // row k at k - 1
  std::vector<StoredItemRow> StorageBoxRows;  // ascending item ids
  // The 1-based row the player chose in the strongbox (or logistics) list
  // and in the storage box list; written by the lists' choice.
  int32_t ChosenStorageRow = 0;
  int32_t ChosenBoxRow = 0;
  // 1 when the last logistics-user request authorised, else a withdrawal.
  uint8_t AuthoriseAction = 0;
  // ---- organisation merge and rank list (handlers/org.cpp) ----------------------
  // Code 173 sub-codes 11..15 and 17 (the payload with its sub-code first):
  // the merge question to the other leader, the merge results, and a merge
  // every client is told of.
  void OnOrgMerge(const std::string& payload);
  // Code 173 sub-code 16 (the bytes after the sub-code): the rank names of
  // the own organisation in the member window.
  void OnOrgRankList(const std::string& data);
  // The asking leader of the latest merge question (0 before one).
  int32_t MergeAsker = 0;
  // The answers of one merge question: each dialog keeps the asker it was
  // asked for, so a later question never redirects an earlier answer. Yes
  // asks for the organisation password (masked); no, or cancelling the
  // password, refuses (0x4F 6). The typed password goes out with the asker
  // (0x4F 5) and is wiped; it is never logged.
  void MergeQuestionAnswered(uint8_t answer, int32_t asker);
  void MergePasswordEntered(bool confirmed, const std::string& password, int32_t asker);

  // ---- master and apprentice (handlers/family185.cpp) ---------------------------
  // The teaching partner (code 185 sub-codes 16 and 17) and his name.
  int32_t TeachPartnerId = 0;
  std::string TeachPartnerName;
  // The school traits (code 185 sub-code 28): received, and the ten values
  // (毒, 医, 刀, 剑, 拳掌, 鞭, 棍, 刺术, 暗器, 枪).
  uint8_t SchoolTraitsReceived = 0;
  std::array<int16_t, 10> SchoolTraits{};
  // (OnMemoryPoint serves code 185 sub-codes 31..33 and, through
  // OnMemoryPointList, 48.)

  // ---- contested positions and confession (handlers/mail_lists.cpp) --------------
  // The three contested positions of map 2800 as received (45 bytes each:
  // byte 28 the holding side 0..2, bytes 29..44 the holder's name as a
  // short text); RankEntries 1..3 follow them.
  std::array<std::array<uint8_t, 45>, 3> ContestedPositions{};
  // The confession question's answer: 0x31 0xB3 0x02 with 1 (OK) or 2 and
  // the proposer (the question's kind); kind -1 sends nothing.
  void AnswerConfession(bool ok, int32_t kind);

  // ---- answers and window tests (handlers/stage_services.cpp) ------------------
  // One of the modal feature windows that keep questions away is open: the
  // martial-art study window, the shop window or the crafting choice window.
  static bool IsBlockingWindowOpen();
  // The love request's and the child wish's answers: 0xA3 sub-code 10 or 12
  // with the byte 1 (yes) or 2 (no).
  void OnLoveAnswer(bool ok);
  void OnChildWishAnswer(bool ok);
  // The strongbox rent question: on yes the renewal 0x99 0x28 with the byte
  // 1, unless the rent is above the money carried (a line says so). On no
  // nothing.
  void OnStrongboxRentAnswer(bool ok, int32_t rent);

  // ---- notices and invitation answers (handlers/notices.cpp) -----------------
  // The free-fight notice was asked during this run: it is not asked again.
  uint8_t FreePkNoticeShown = 0;
  // Asks the free-fight notice (the large yes/no dialog) the first time in a
  // run; any answer but yes ends the program (the command panel's
  // AnswerPkNotice: the main window closes as usual).
  void AskFreePkConsent();
  // The answers to a sparring invitation of code 93 (0xC1 0x07 0x02) and of
  // code 169 (the contest request 21 for a single, 24 for a party
  // sparring, by the command panel's SparringKey; nothing for another
  // kind): 1 yes or 2 no, and no whatever the answer on the maps closed to
  // sparring and for a merchant's figure. A negative inviter sends nothing.
  void AnswerSparInvitation(uint8_t answer, int32_t inviter);
  void AnswerContestInvitation(uint8_t answer, int32_t inviter);

  // ---- shared dialog answers (handlers/dialog_answers.cpp) --------------------
  // The child being named (code 191 stores it before it asks).
  uint16_t ChildNameId = 0;
  // The invitation aboard a ship: 0x9C 14 with the captain and 1 yes / 2 no.
  void AnswerBoardInvite(bool yes, int32_t captain);
  // The support for a new sect: 0xA1 32 with the asker and 1 yes / 0 no.
  void OnFoundSupportAnswer(bool yes, int32_t asker);
  // The new sect's name (at most 16 characters): an empty or banned name is
  // noted and asked again; a reserved school name or an invalid one is
  // noted; a good one goes out as 0xA1 1.
  void AskSectName();
  void OnSectNameEntered(bool ok, const std::string& text);
  // A child's name: a valid one goes out as 0xA4 23 with ChildNameId;
  // another is noted and asked again with the cancel button hidden.
  void AskChildName();
  void OnChildNameEntered(bool ok, const std::string& text);
  // Takes one carried item of each id 53818..53842.
  void RemoveSectItems();
  // The landing place (x, y, map) of a port code; another code leaves them.
  static void PortPosition(int32_t code, int32_t& x, int32_t& y, int32_t& map);
  // The forced rename: the name is asked with the cancel button hidden; a
  // valid one (cut to 16 bytes) goes out as 0x94 18, another is noted and
  // asked again. A cancel only shows the button again.
  void AskRename();
  void AnswerRename(bool ok, const std::string& text);
  // The event items leave the bag (code 190 sub-code 2); the skill list is
  // packed first.
  void RemoveEventItems();

  // ---- the headquarters battles ------------------------------------------------
  // The extension bytes of the headquarters buildings of kinds 44005 and
  // 44007: while one is not 0, that building stands a row and a column
  // larger in the headquarters battles (modes 5 and 15).
  uint8_t BuildingExtension44005 = 0, BuildingExtension44007 = 0;

 private:
  // The reconnect test of the link events; captureFirst: the resumable
  // activity is asked for before ReconnectPending is looked at.
  bool ReconnectTest(bool captureFirst);
  void ShowQuitBox(const std::string& text);
  void ShowRetryBox(const std::string& text);
  void ShowDarkCodeForm();
  void ReadAccountRecord(const FieldReader& r, size_t at);
  void CloseMain();
  std::vector<std::string*> secretTexts_;

  uint32_t Now() const;
};

// The stage controller (null before the main window makes it).
extern Tqm_StageCtrl* qm_StageCtrl;
// The server's date and time (days since 30 December 1899, 0 while unknown)
// and qm_NowTime when it was set (code 169 sub-code 151); the main window's
// timer moves it on by whole seconds.
extern double ServerDateTime;
extern uint32_t ServerDateTimeStamp;
// The main window's timer: while ServerDateTime is set and a second or more
// has passed since the stamp, adds the whole seconds and moves the stamp on
// by them (handlers/rewards.cpp).
void AdvanceServerDateTime(uint32_t now);

// The event sub-messages of code 50 (sub-codes 12..130, sub-code still
// first), handlers/families.cpp; also called by the choice list.
void HandleEventMessage(const std::string& payload);
