// The stage controller: the walk throttle between the characters' manager
// and the message builder, and the thin request forwarders that the chat
// line, the command panel, the scene and the battle screen call.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket.h"

class Tqm_MsgSender;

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

  // ---- stages (the stage core) -----------------------------------------------
  // 0 news, 1 login, 2 role choice, 3 game, 4 quit.
  uint8_t CurrentStage = 0;
  uint8_t FollowingStage = 0;
  uint8_t SkipRoleChoice = 0;
  // Leaves the current stage and enters FollowingStage.
  void NextStage();

  // ==== login, link events, quitting and the received messages ================
  // (qm_stagectrl_login.cpp, qm_stagectrl_account.cpp, qm_stagectrl_dispatch.cpp)

  // Hands one received message to the handler of its code (the tick drains the
  // received lists through it, each call inside its own exception guard).
  // Codes without a handler, codes outside 0..255 and handlers that are not
  // built yet are written to the warning log with their number.
  void Dispatch(int code, const std::string& payload);
  // The dispatch table's name for a code: the handler routine, or "" for a
  // code without one ("" too outside 0..255).
  static const char* HandlerName(int code);
  // True when the code's handler runs (false for codes without one and for
  // handlers not built yet).
  static bool HandlerBuilt(int code);

  // ---- login texts (never logged; ClearCredentials wipes them) --------------
  std::string Account;
  std::string Password;
  std::string NewPassword;
  std::string SecondaryCode;
  std::string GatewayHost;
  int32_t GatewayPort = 0;
  // Further texts that hold a password or the secondary code (the launcher's
  // "-password" value, the login and secondary-password editors): their
  // owners register them; ClearCredentials wipes them too. An owner that
  // goes away unregisters its texts first.
  void RegisterSecretText(std::string* text);
  void UnregisterSecretText(std::string* text);

  // ---- login state -------------------------------------------------------------
  uint8_t WaitingLogin = 0;
  uint32_t ConnectStart = 0;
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
  // Server modes 1..4 chosen by the login result (index 0 = mode 1); the
  // role-creation form picks its attribute pool by them.
  std::array<uint8_t, 4> ServerMode{};
  static constexpr uint32_t kConnectTimeout = 50000;  // ms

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
  // Stage 1 of the tick: a login wait longer than 50 s ends the program
  // without a message.
  void ConnectTimeoutTick();
  // Closes the link, wipes the login texts and closes the main window.
  void QuitGame();
  // The same from the login window (wipes first).
  void QuitFromLogin();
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
  // What closes the main window (set by the main window); nothing when
  // empty. MainWindowClosed records that the program is ending.
  std::function<void()> CloseMainWindow;
  uint8_t MainWindowClosed = 0;
  // Closes the link on the client's own account: its disconnect event
  // reports no loss of the link.
  void CloseLink();
  uint8_t ClosingLink = 0;

  // ---- handlers (payload = the bytes after the code) -----------------------
  void OnLoginResult(const std::string& payload);
  void OnEmptyCode3(const std::string& payload);
  void OnKicked(const std::string& payload);
  void OnPasswordResult(const std::string& payload);
  void OnEnterGame(const std::string& payload);
  void OnRoleNameResult(const std::string& payload);
  void OnRoleDeleteResult(const std::string& payload);
  void OnAskReferrer(const std::string& payload);
  // Battle messages (codes 198, 210..251, 253) for the battle link.
  void OnBattleMessage(int code, const std::string& payload);

 private:
  // The reconnect test of the link events; captureFirst: the resumable
  // activity is asked for before ReconnectPending is looked at.
  bool ReconnectTest(bool captureFirst);
  void ShowQuitBox(const std::string& text);
  void ShowRetryBox(const std::string& text);
  void ReadAccountRecord(std::string_view s, bool normalTable);
  std::vector<std::string*> secretTexts_;

  uint32_t Now() const;
};

// The stage controller (nil before the main window makes it).
extern Tqm_StageCtrl* qm_StageCtrl;
