// The stage controller: the stages (news page, login, role choice, game),
// the login and the link, the drain of the received messages into their
// handlers (src/handlers/), the walk throttle between the characters'
// manager and the message builder, and the thin request forwarders that the
// chat line, the command panel, the scene and the battle screen call.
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

#include "graphics/dxsurface.h"
#include "handlers/handler_stage.h"
#include "platform/socket.h"
#include "protocol/qm_comm.h"

class Tqm_MsgSender;
class Tqm_NoteForm;
class Tqm_NoteForm2;
class Tqm_TalkerPop;
class Tqm_ChannelPop;
class Tqm_SelectTalkerForm;
class Tqm_ControlForm;
class Tqm_CommandForm;
class Tqm_SceneCtrl;
class Tqm_LoginForm;
class Tqm_DarkCodeForm;

class Tqm_StageCtrl final : public HandlerStage {
 public:
  static constexpr uint32_t kMoveInterval = 600;  // ms between walk requests

  // Sender (the message builder of the login and game stages) and the
  // values the handlers reach are HandlerStage's (handlers/handler_stage.h).
  // Receiver is Dispatch and CloseMainWindow the main window's Close.
  explicit Tqm_StageCtrl(Tqm_MsgSender* sender = nullptr);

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

  // While set every mouse press and key-down is dropped.
  uint8_t InputBlocked = 0;
  // While set a ground click does not walk.
  uint8_t MoveLock = 0;

  // ---- leaving ----------------------------------------------------------------
  uint8_t ExitRequested = 0;
  // The auto-reconnect password stored by the client options window during
  // this run (scrambled, at most 16 bytes); empty when none.
  std::string ReconnectPassword;
  // Logs out and closes the link while a skill goes on practising offline.
  void LeaveForOfflinePractice();

  // ---- forwarders -----------------------------------------------------------
  void SendPosition(uint16_t x, uint16_t y, uint8_t facing);
  void SendMark(uint16_t a, uint16_t b, uint8_t d, uint16_t c);
  void SendChatKind1(std::string_view text);
  void SendChatKind2(std::string_view text);
  void SendChatKind4(std::string_view text);
  void SendChatKind5(std::string_view text);
  void SendChatKind6(std::string_view text);
  void SendChatKind11(std::string_view text);
  void SendChatKind13(std::string_view text);
  void SendWhisper(int32_t partnerId, std::string_view text);
  void SendServiceChat(std::string_view text);
  // 0x04 with the ids of the characters that are to receive the line.
  void SendNearbyChat(int32_t count, std::span<const int32_t> ids, std::string_view text);
  void SendLogout();
  void SendSecondName(std::string_view text);
  // 0x6D: the kind byte, then each value as four bytes.
  void SendIdList(uint8_t kind, std::span<const int32_t> values);

  // ---- names ------------------------------------------------------------------
  // The character rules of typed names (BIG5 text), qm_stagectrl_names.cpp.
  bool HasPermittedNameChars(std::string_view text) const override;
  // True when the text holds a word of the banned-word list.
  bool HasBannedWord(std::string_view text) const override;
  // The server group's number: servers of the classes 3 and 4 (201..400)
  // test typed names for no banned word. No message gives it (0: every
  // name is tested).
  int32_t ServerGroupId = 0;

  // ---- stages, tick and drawing (qm_stagectrl_stages.cpp) -------------------
  uint8_t DrawAllowed = 0;     // set by every tick, cleared when a stage is left
  uint32_t GameStartTime = 0;  // qm_NowTime when the game stage was entered
  uint32_t ReminderCount = 0;  // hours of play already reminded
  uint32_t AddressReportDue = 0;
  uint8_t AddressReportSent = 0;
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
  Tqm_LoginForm* MadeLoginForm = nullptr;
  Tqm_DarkCodeForm* MadeDarkCodeForm = nullptr;

  // The input method pointers the main window forwards to (called only
  // when assigned). Keys are virtual-key codes, shift a VCL shift state.
  std::function<void(uint16_t& key, uint16_t shift)> OnKeyDown;
  std::function<void(uint16_t& key, uint16_t shift)> OnKeyUp;
  std::function<void(uint8_t button, uint16_t shift, int x, int y)> OnMouseDown;
  std::function<void(uint8_t button, uint16_t shift, int x, int y)> OnMouseUp;
  std::function<void(uint16_t shift, int x, int y)> OnMouseMove;
  std::function<void()> OnMouseLeave;
  std::function<void()> OnDblClick;
  std::function<void(char& key)> OnKeyPress;

  // Where the drain hands each received message (tests replace it).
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
  void NextStage() override;
  // Once per frame: drain, send, the stage's periodic work.
  void Tick();
  // Hands every received message to the receiver, each under its own guard
  // (qm_stagectrl.cpp); a message whose handler fails leaves a line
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
  // Hands one received message to its handler through the dispatch table
  // (handlers/dispatch.cpp's DispatchReceived), with this controller's handler context.
  void Dispatch(int code, const std::string& payload);
  static constexpr uint32_t kConnectTimeout = 50000;  // ms
  uint32_t ConnectStart = 0;   // qm_NowTime when the wait began
  // Login stage: a gateway that does not answer within 50 s ends the program
  // with a box saying so (one that refuses the connection ends it at once,
  // OnLinkError). The wait goes on past the connect until the login answer
  // comes: a server that takes the connection and then says nothing ends
  // the program 50 s after the connect with the box of a broken link.
  void ConnectTimeoutTick();
  // Every stage: a link whose server sends nothing the frame layer can read
  // (Tqm_Commute::ReceiveFailed) is closed and the program ends with the
  // box of a failed transmission. Past the login's wait, a block that has
  // not come whole within the link's wait (kConnectTimeout: its length was
  // no block header, or the server went silent inside it) closes the link
  // as a lost one.
  void ReceiveFailureTick();
  // The game stage: a server that sends nothing for kSilenceNoted is noted
  // once in the error log (the link may still be alive: the keep-alive
  // asks no answer); a message after it ends the silence.
  void SilenceTick();
  static constexpr uint32_t kSilenceNoted = 120000;  // ms
  uint8_t SilenceNoted = 0;
  // Ends the program from the login (closes the link and the main window).
  void QuitFromLogin();

  // ==== login, link events and quitting =========================================
  // (qm_stagectrl_login.cpp; the login answers are handlers/account.cpp;
  // Dispatch, the login wait and QuitFromLogin are declared above)

  // ---- login texts (never logged; ClearCredentials wipes them; the account
  // and the passwords are HandlerStage's) ------------------------------------
  std::string GatewayHost;
  // The key that left the news page, until its key-up or the next tick
  // (0: none): its characters are not typed.
  uint16_t NewsLeaveKey = 0;
  // The last error the link reported (for the time-out's reason).
  std::string LastLinkEvent;
  // Further texts that hold a password or the secondary code (the login and
  // secondary-password editors): their owners register them; the wipes below
  // cover them and the launcher's "-password" value too. An owner that goes
  // away unregisters its texts first.
  void RegisterSecretText(std::string* text);
  void UnregisterSecretText(std::string* text);

  // ---- login state -------------------------------------------------------------
  // An automatic reconnect was started; a lost link during its login ends
  // the program with its message. Cleared when the game is entered again.
  uint8_t ReconnectPending = 0;
  int32_t SocketErrorCount = 0;
  // From the enter-game message's tail: the count of 2,000,000,000 units
  // that completes the own combat experience, and the dword at offset 15,
  // kept as the message gives it.
  uint8_t CombatExpUnits = 0;
  uint32_t EnterTailDword = 0;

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
  void QuitGame() override;
  // After a role deletion: closes the link, then QuitGame.
  void QuitAfterRoleDelete() override;
  // Overwrites every copy of the password, the new password and the
  // secondary code, and the account, with fixed fillers.
  void ClearCredentials();
  // Overwrites the secrets only (the account stays): used once the game is
  // entered and the passwords are no longer needed.
  void WipeSecrets() override;
  // Wipes the secrets and returns to the login stage with the account shown
  // in the login window; a busy window waits for a login already under way.
  void BackToLogin(bool busy);
  void SetNewPassword(const std::string& text);
  void SetSecondaryCode(const std::string& text);
  // Sends 0x20 with the step byte of the step text slot (1 or 2) and the text.
  void SendStepText(std::string_view text);
  // What closes the main window (tests replace it). MainWindowClosed
  // records that the program is ending.
  std::function<void()> CloseMainWindow;
  uint8_t MainWindowClosed = 0;
  // Closes the link on the client's own account: its disconnect event
  // reports no loss of the link.
  void CloseLink() override;
  uint8_t ClosingLink = 0;

  // ---- moving to another game server (qm_stagectrl_login.cpp) ---------------
  // Set once the player was moved: the login window logs in to GatewayHost
  // and GatewayPort (the new server) instead of the launcher's gateway.
  uint8_t ServerMoved = 0;
  // The frame tick's switch, when the link was closed for a move: the new
  // server becomes the one the login connects to, the game stage is left
  // for the login, and the login window opens with the account filled in
  // and the password input focused (the passwords were wiped on entering
  // the game, so the player types it again). Logged without the account.
  void SwitchServer();

  // ---- map change and scene (handlers/scene.cpp, qm_stagectrl_scene.cpp) ----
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

  // ---- automatic reconnection (qm_stagectrl_reconnect.cpp) -----------------
  // The reconnect test of the link events and the kick notice: the
  // auto-reconnect option is on, a reconnect password is kept, no reconnect
  // is under way and CaptureReconnectState finds an activity to resume
  // (captureFirst: that is asked before ReconnectPending is looked at). When
  // it passes, the link is closed and the next frame tick logs in again
  // (ResumeAfterLinkLoss); no message is shown.
  bool ReconnectTest(bool captureFirst) override;
  // Fills Reconnect with the activity that is to be resumed after a new
  // login; true when there is one.
  bool CaptureReconnectState();
  // The frame tick's new login after a lost link: the game stage is left for
  // the login, whose window shows the account and waits, and the login goes
  // to the same game server with the account and the reconnect password.
  // The login's own path then enters the game again.
  void ResumeAfterLinkLoss();
  // Keeps the quick-bar pages in the reconnect record.
  void SaveShortcutPages();
  // The link was given up for a reconnect: the frame tick logs in again.
  uint8_t ReconnectDue = 0;
  // A box that ends the program when closed (the login's refusals).
  void ShowQuitBox(const std::string& text) override;
  // The same box over a link the client gives up: the terminal and the
  // error log get what happened (`reason`), the box the game's words.
  void ShowQuitBoxFor(const std::string& box, const std::string& reason);

 // ---- the main window and the launcher, for the handlers (qm_stagectrl.cpp) ----
  void SetClientBuild(uint32_t serverNumber) override;
  uint32_t ClientBuild() const override;
  bool GmReportOn() const override;
  bool ShortNamesShown() const override;
  void MarkServerMode(int mode) override;
  void SetChatAllowed(uint8_t allowed) override;
  void SetChannelChatAllowed(uint8_t allowed) override;
  const std::string& ServerCheckReply() const override;
  bool ServerShipCheckSet() const override;
  uint32_t ServerShipCheckValue() const override;

 private:
  void CloseMain();
  std::vector<std::string*> secretTexts_;

  uint32_t Now() const;
};

// The stage controller (null before the main window makes it).
extern Tqm_StageCtrl* qm_StageCtrl;
