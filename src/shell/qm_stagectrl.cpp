/*
 * Connects the stage controller to the requests, the start-up windows, the message builder and the
 * main window. Two sets of hook lambdas are installed during static initialization and find the
 * controller through qm_StageCtrl at call time, so they can be set while it is still null and then
 * do nothing or answer with a neutral value. Outgoing traffic goes through Sender and is dropped
 * when there is none. Walk requests first pass a throttle whose state RequestMove, MoveTick and
 * CancelPendingMove share. Incoming messages leave the link's two parallel lists in DrainReceived
 * and go to Receiver, which the constructor points at Dispatch.
 */
#include "shell/qm_stagectrl.h"

#include <cstdio>
#include <exception>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "handlers/handlers.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/move.h"
#include "protocol/requests/table.h"
#include "protocol/requests/trade.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "ui/stage_view.h"
#include "world/qm_manmanager.h"

Tqm_StageCtrl* qm_StageCtrl = nullptr;
HandlerStage* StageOfHandlers() { return qm_StageCtrl; }
// Points into the controller itself, so the result is valid only as long as the controller lives.
HandlerContext* StageHandlerContext() { return qm_StageCtrl ? &qm_StageCtrl->Handlers : nullptr; }

namespace {
// The requests and the settings reach the stage controller through these.
[[maybe_unused]] const bool kStageRequestHooksSet = [] {
  RequestHooks.CancelPendingMove = [] {
    if (qm_StageCtrl) qm_StageCtrl->CancelPendingMove();
  };
  RequestHooks.LeaveForOfflinePractice = [] {
    if (qm_StageCtrl) qm_StageCtrl->LeaveForOfflinePractice();
  };
  RequestHooks.ReconnectPasswordKept = [] { return qm_StageCtrl && !qm_StageCtrl->ReconnectPassword.empty(); };
  RequestHooks.KeepEnterValues = [](uint32_t tailDword, uint8_t combatExpUnits) {
    if (!qm_StageCtrl) return;
    qm_StageCtrl->EnterTailDword = tailDword;
    qm_StageCtrl->CombatExpUnits = combatExpUnits;
  };
  RequestHooks.CombatExpUnits = [] { return qm_StageCtrl ? qm_StageCtrl->CombatExpUnits : uint8_t{0}; };
  return true;
}();
}  // namespace

uint32_t Tqm_StageCtrl::Now() const { return qm_NowTime; }

namespace {
// Gives 0, 0 while there is no manager or no own character, so callers need no check of their own.
void OwnPosition(int32_t& x, int32_t& y) {
  const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
  x = own ? own->GetX() : 0;
  y = own ? own->GetY() : 0;
}
// Keeps the low 16 bits for the message fields: 65537 becomes 1 and -1 becomes 65535.
uint16_t W(int32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }

// What the start-up windows hand to the stage controller.
bool SetStageViewHooks() {
  TStageViewHooks& h = StageViewHooks;
  // True means only that the attempt was handed on; the login's outcome comes later through link
  // events and messages.
  h.LogIn = [](const std::string& account, const std::string& password) {
    Tqm_StageCtrl* st = qm_StageCtrl;
    if (!st) return false;
    // The first login opens the link. A later one goes over the link a
    // refused attempt left open; an attempt that never reached the gateway
    // (refused there) left none, so the next one connects.
    if (Commute && Commute->Connected) {
      st->LoginOnLink(account, password);
    } else {
      // After a move the login goes to the new server the stage controller
      // holds.
      if (!st->ServerMoved) {
        st->GatewayHost = GatewayAddress;
        st->GatewayPort = GatewayPortNumber;
      }
      st->Login(account, password);
    }
    return true;
  };
  h.LeaveFromLogin = [] {
    Tqm_StageCtrl* st = qm_StageCtrl;
    if (!st) return false;
    // CloseLink disconnects without looking at Connected, so a connection still being made is
    // given up too; QuitFromLogin closes only a link that is already up.
    st->CloseLink();
    st->QuitFromLogin();
    return true;
  };
  h.KeepNewCodes = [](const std::string& password, const std::string& secondary) {
    if (Tqm_StageCtrl* st = qm_StageCtrl) {
      st->SetNewPassword(password);
      st->SetSecondaryCode(secondary);
    }
  };
  h.HasBannedWord = [](const std::string& text) { return qm_StageCtrl && qm_StageCtrl->HasBannedWord(text); };
  // The index is used as it comes: the caller keeps it within NewRoleBaseAttrs.
  h.NewRoleBaseAttr = [](size_t i) { return qm_StageCtrl ? qm_StageCtrl->NewRoleBaseAttrs[i] : uint8_t{0}; };
  h.SendNewRoleName = [](const std::string& text) {
    if (qm_StageCtrl) qm_StageCtrl->SendStepText(text);
  };
  h.StagePresent = [] { return qm_StageCtrl != nullptr; };
  h.InputBlocked = [] { return qm_StageCtrl && qm_StageCtrl->InputBlocked != 0; };
  h.MoveLocked = [] { return qm_StageCtrl && qm_StageCtrl->MoveLock != 0; };
  h.InGame = [] { return qm_StageCtrl && qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageGame; };
  h.PassNewsPage = [] {
    if (!qm_StageCtrl || qm_StageCtrl->CurrentStage != Tqm_StageCtrl::kStageNews) return false;
    qm_StageCtrl->NextStage();
    return true;
  };
  h.RequestQuit = [] {
    // Only raises the flag. OnLinkDisconnect reads it as well: with it set and no quit pending, a
    // lost link starts no reconnect.
    if (qm_StageCtrl) qm_StageCtrl->ExitRequested = 1;
  };
  return true;
}

// Set before main runs: the login window comes first.
[[maybe_unused]] const bool kStageViewSet = SetStageViewHooks();
}  // namespace

void Tqm_StageCtrl::RequestMove(int32_t a, int32_t b) {
  int32_t x, y;
  OwnPosition(x, y);
  const uint32_t now = Now();
  // The unsigned difference stays right when the clock wraps. With the last request at 1000, a
  // call at 1600 is held (600 <= 600) and one at 1601 goes out. A further call inside the interval
  // overwrites the held target, so only the latest survives.
  if (now - LastMoveSent <= kMoveInterval) {
    HeldMove = {a, b, a, b};
    MovePending = 1;
    return;
  }
  // A held target not yet sent is where the server believes the walk goes:
  // the new request starts there (held as a, b: y first, like the target).
  if (HeldMove[0] != -1) {
    x = HeldMove[1];
    y = HeldMove[0];
  }
  // The target arrives y first but is sent x first: RequestMove(20, 30) from x 10, y 12 sends 10,
  // 12, 30, 20.
  if (Sender) SendWalk(*Sender, W(x), W(y), W(b), W(a));
  MovePending = 0;
  HeldMove[0] = -1;
  // Set even without a Sender, so the throttle runs the same with or without one.
  LastMoveSent = now;
}

void Tqm_StageCtrl::MoveTick() {
  const uint32_t now = Now();
  if (!MovePending || now - LastMoveSent <= kMoveInterval) return;
  int32_t x, y;
  OwnPosition(x, y);
  // Unlike RequestMove, this starts from where the character stands now, not from where it stood
  // when the target was held. Entry 3 is the target's x and entry 2 its y.
  if (Sender) SendWalk(*Sender, W(x), W(y), W(HeldMove[3]), W(HeldMove[2]));
  MovePending = 0;
  HeldMove[0] = -1;
  LastMoveSent = now;
}

// Leaves LastMoveSent alone, so cancelling does not shorten the wait for the next request.
void Tqm_StageCtrl::CancelPendingMove() {
  MovePending = 0;
  HeldMove[0] = -1;
}

void Tqm_StageCtrl::LeaveForOfflinePractice() {
  // Set before the link closes, because the disconnect event reads it when deciding on a
  // reconnect. The logout likewise has to precede the disconnect, while there is still a link to
  // carry it.
  ExitRequested = 1;
  SendLogout();
  if (Sender && Sender->Link) Sender->Link->Disconnect();
}

void Tqm_StageCtrl::SendPosition(uint16_t x, uint16_t y, uint8_t facing) {
  // The leading :: picks the free request function; the bare name would find this member instead.
  if (Sender) ::SendPosition(*Sender, x, y, facing);
}
void Tqm_StageCtrl::SendMark(uint16_t a, uint16_t b, uint8_t d, uint16_t c) {
  // The free function takes c before d, the reverse of this method's order. Both are integers, so
  // a mix-up would compile and could cut c to eight bits.
  if (Sender) ::SendMark(*Sender, a, b, c, d);
}
void Tqm_StageCtrl::SendChatKind1(std::string_view t) { if (Sender) SendChatKind(*Sender, 1, t); }
void Tqm_StageCtrl::SendChatKind2(std::string_view t) { if (Sender) SendChatKind(*Sender, 2, t); }
void Tqm_StageCtrl::SendChatKind4(std::string_view t) { if (Sender) SendChatKind(*Sender, 4, t); }
void Tqm_StageCtrl::SendChatKind5(std::string_view t) { if (Sender) SendChatKind(*Sender, 5, t); }
void Tqm_StageCtrl::SendChatKind6(std::string_view t) { if (Sender) SendChatKind(*Sender, 6, t); }
void Tqm_StageCtrl::SendChatKind11(std::string_view t) { if (Sender) SendChatKind(*Sender, 11, t); }
void Tqm_StageCtrl::SendChatKind13(std::string_view t) { if (Sender) SendChatKind(*Sender, 13, t); }
void Tqm_StageCtrl::SendWhisper(int32_t id, std::string_view t) { if (Sender) ::SendWhisper(*Sender, id, t); }
void Tqm_StageCtrl::SendServiceChat(std::string_view t) { if (Sender) ::SendServiceChat(*Sender, t); }

void Tqm_StageCtrl::SendNearbyChat(int32_t count, std::span<const int32_t> ids, std::string_view text) {
  // count travels beside ids and is not compared with its size here.
  if (Sender) ::SendNearbyChat(*Sender, count, ids, text);
}

void Tqm_StageCtrl::SendLogout() { if (Sender) ::SendLogout(*Sender); }
void Tqm_StageCtrl::SendSecondName(std::string_view t) { if (Sender) ::SendSecondName(*Sender, t); }

void Tqm_StageCtrl::SendIdList(uint8_t kind, std::span<const int32_t> values) {
  if (Sender) ::SendIdList(*Sender, kind, values);
}

void Tqm_StageCtrl::Dispatch(int code, const std::string& payload) { DispatchReceived(Handlers, code, payload); }

void Tqm_StageCtrl::DrainReceived() {
  if (!Link) return;
  // The lists run in step, one code to one payload, so both must hold an entry. Messages that a
  // handler adds during the drain are taken in the same call.
  while (!Link->RecvTypes.empty() && !Link->RecvPayloads.empty()) {
    const int32_t code = Link->RecvTypes.front();
    const std::string payload = std::move(Link->RecvPayloads.front());
    // Both entries are removed before the handler runs, so a failing message is not tried again
    // and a nested drain would start at the next one.
    Link->RecvTypes.pop_front();
    Link->RecvPayloads.pop_front();
    // The error line names the message and its handler:
    // "message 0x01 (OnLoginResult): <what went wrong>".
    const auto failed = [code](const char* what) {
      char head[48];
      // Codes of one byte print in hex, others in decimal: 1 gives "message 0x01", 300 gives
      // "message 300". An empty handler name leaves out the parentheses.
      std::snprintf(head, sizeof head, code >= 0 && code <= 0xFF ? "message 0x%02X" : "message %d", code);
      const char* name = HandlerName(code);
      AddErrorLog(std::string(head) + (*name ? std::string(" (") + name + ")" : std::string()) + ": " + what);
    };
    try {
      // An exception ends only this message; the loop goes on with the next.
      if (Receiver) Receiver(code, payload);
    } catch (const std::exception& e) {
      failed(e.what());
    } catch (...) {
      failed("unknown error");
    }
    if (!Link) return;  // a handler ended the program
  }
}

void Tqm_StageCtrl::SetClientBuild(uint32_t serverNumber) {
  if (Form1) Form1->ClientBuild = serverNumber;
}
// Without a main window, the number it starts with.
uint32_t Tqm_StageCtrl::ClientBuild() const { return Form1 ? Form1->ClientBuild : TForm1::kClientBuild; }
bool Tqm_StageCtrl::GmReportOn() const { return Form1 && Form1->GmReportOn; }
bool Tqm_StageCtrl::ShortNamesShown() const { return Form1 && (Form1->ShortNameFlags[0] || Form1->ShortNameFlags[1]); }
void Tqm_StageCtrl::MarkServerMode(int mode) {
  // Modes 1 to 4 map to entries 0 to 3, and other values are ignored. Flags are only set here, so
  // marking a second mode keeps the first.
  if (Form1 && mode >= 1 && mode <= 4) Form1->ServerMode[mode - 1] = 1;
}
void Tqm_StageCtrl::SetChatAllowed(uint8_t allowed) { ServerAllowsChat = allowed; }
void Tqm_StageCtrl::SetChannelChatAllowed(uint8_t allowed) { ServerAllowsChannelChat = allowed; }
// Returns the global itself, not a copy, so a held reference shows later changes.
const std::string& Tqm_StageCtrl::ServerCheckReply() const { return ::ServerCheckReply; }
bool Tqm_StageCtrl::ServerShipCheckSet() const { return ::ServerShipCheckSet; }
uint32_t Tqm_StageCtrl::ServerShipCheckValue() const { return ::ServerShipCheckValue; }
