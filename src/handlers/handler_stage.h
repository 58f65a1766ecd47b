// The stage controller as the received-message handlers see it: the stage,
// the login's values and texts, the reconnect record, the received records
// and the handler context, and the steps of the stage and of the main
// window that the handlers start. The stage controller (shell/qm_stagectrl.h)
// holds these values and implements the virtual steps; the login step and
// the referrer answer, which only the login handlers take, are defined with
// them (handlers/account.cpp). Handlers reach it as
// ctx.Stage (or StageOfHandlers() where no context is given), without the
// shell's headers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "handlers/received_state.h"
#include "protocol/handler_context.h"
#include "protocol/qm_reconnectrecord.h"

class Tqm_MsgSender;

class HandlerStage {
 public:
  // Registers the received messages' and the world's steps of the game
  // events (handlers/event_steps.h).
  explicit HandlerStage(Tqm_MsgSender* sender);
  virtual ~HandlerStage() = default;
  HandlerStage(const HandlerStage&) = delete;
  HandlerStage& operator=(const HandlerStage&) = delete;

  Tqm_MsgSender* Sender;  // the message builder of the login and game stages

  // ---- stages -----------------------------------------------------------------
  // Stages: 0 news page, 1 login, 2 role choice and creation, 3 game, 4 quit.
  enum : uint8_t { kStageNews = 0, kStageLogin = 1, kStageRoles = 2, kStageGame = 3, kStageQuit = 4 };
  uint8_t CurrentStage = 0;
  uint8_t FollowingStage = 0;  // the stage NextStage enters
  uint8_t SkipRoleChoice = 0;  // the login leads straight into the game
  // The own pose a guessing game's timed action shows when it ends.
  uint16_t WaitingPose = 0;
  uint8_t WaitingLogin = 0;  // a connection or login answer is awaited
  // Leaves the current stage (freeing its windows), then enters the next.
  virtual void NextStage() = 0;

  // ---- login texts (never logged; ClearCredentials wipes them) --------------
  std::string Account;
  std::string Password;
  std::string NewPassword;
  std::string SecondaryCode;
  int32_t GatewayPort = 0;

  // ---- login state -------------------------------------------------------------
  uint8_t QuitPending = 0;
  uint8_t FirstPasswordMode = 0;
  uint8_t SecondaryCodeMode = 0;
  uint8_t ReferrerDone = 0;
  int32_t ReferrerValue = 0;
  uint8_t LoginStep = 0;
  uint8_t StepTextSlot = 0;
  std::string AccountText;
  std::array<uint8_t, 7> AccountInfo{};
  std::array<uint8_t, 7> SpecialAccountInfo{};
  int32_t LoginId = 0;
  // The three special account names of the login result.
  static const std::string_view kSpecialAccount1, kSpecialAccount2, kSpecialAccount3;

  // ---- login operations ------------------------------------------------------
  // Closes the link, wipes the login texts and closes the main window.
  virtual void QuitGame() = 0;
  // After a role deletion: closes the link, then QuitGame.
  virtual void QuitAfterRoleDelete() = 0;
  // Overwrites the secrets only (the account stays): used once the game is
  // entered and the passwords are no longer needed.
  virtual void WipeSecrets() = 0;
  // LoginStep := step; sends the client state (0x18), then 0x19 step + text
  // (handlers/account.cpp).
  void SendLoginStep(uint8_t step, std::string_view text);
  // Callback of the referrer prompt: a number (a product prefix taken off
  // first) is sent; a cancel answers with the account; anything else asks
  // again (handlers/account.cpp).
  void AnswerReferrer(bool ok, const std::string& text);
  // Closes the link on the client's own account: its disconnect event
  // reports no loss of the link.
  virtual void CloseLink() = 0;
  // A box that ends the program when closed (the login's refusals).
  virtual void ShowQuitBox(const std::string& text) = 0;

  // ---- names ------------------------------------------------------------------
  // The character rules of typed names (tested in the form they go to the
  // server in), qm_stagectrl_names.cpp.
  virtual bool HasPermittedNameChars(std::string_view text) const = 0;
  // True when the text holds a word of the banned-word list; always false
  // on servers of group class 3 or 4.
  virtual bool HasBannedWord(std::string_view text) const = 0;

  // ---- received messages ------------------------------------------------------
  // What the received messages keep that no window owns, and the context
  // every handler is given (built with this controller).
  Tqm_ReceivedState Records;
  HandlerContext Handlers{*this, Records};

  // ---- map change and scene ---------------------------------------------------
  // Set by the own map change: the next scene-changed message rebuilds the
  // travelling groups.
  uint8_t GroupsDirty = 0;
  // The seven base attributes of a new role (code 90 sub-code 3).
  std::array<uint8_t, HandlerContext::kNewRoleBaseAttrs> NewRoleBaseAttrs{};

  // ---- automatic reconnection ---------------------------------------------------
  // The reconnect test of the link events and the kick notice (see the
  // stage controller's header).
  virtual bool ReconnectTest(bool captureFirst) = 0;
  // Forgets the activity to resume.
  void ClearPendingAction() { Reconnect.Clear(); }
  // The activity to resume after the new login (taken up again by the
  // scene-changed handler, handlers/scene_changed.cpp).
  Tqm_ReconnectRecord Reconnect;

  // ---- the main window and the launcher -------------------------------------------
  // The game server's number becomes the main window's client build, which
  // the client state (0x18) of every login step carries.
  virtual void SetClientBuild(uint32_t serverNumber) = 0;
  virtual uint32_t ClientBuild() const = 0;
  // The main window writes the GM report (the monitor file).
  virtual bool GmReportOn() const = 0;
  // The main window shows short names (either of its short-name flags).
  virtual bool ShortNamesShown() const = 0;
  // The main window marks server mode 1..4 as on.
  virtual void MarkServerMode(int mode) = 0;
  // The chat and the channel chat are allowed or not.
  virtual void SetChatAllowed(uint8_t allowed) = 0;
  virtual void SetChannelChatAllowed(uint8_t allowed) = 0;
  // The launcher's server check reply (setting\Setting.ini [Server]
  // CheckReply; empty when none) and the ship check value, when set.
  virtual const std::string& ServerCheckReply() const = 0;
  virtual bool ServerShipCheckSet() const = 0;
  virtual uint32_t ServerShipCheckValue() const = 0;
};

// The stage controller (null before the main window makes it): the shell's
// StageOfHandlers(), for the handlers that run without a context.
HandlerStage* StageOfHandlers();

// The event sub-messages of code 50 (sub-codes 12..130, sub-code still
// first), handlers/families.cpp; also called by the choice list.
void HandleEventMessage(const std::string& payload);
