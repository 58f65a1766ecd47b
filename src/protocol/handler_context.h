// What every received-message handler is given: the stage controller as the
// handlers see it (handlers/handler_stage.h: the stages, the login, the
// message builder, also Sender()) and the records the received messages
// keep. The stage controller builds it once, with itself; handlers reach
// the game's other objects through their own headers. It names those only
// by declaration, so that a feature's handlers (features/<f>/<f>_received*.cpp,
// declared by their feature's features/<f>/<f>_received.h) and the battle's
// (battle/battle_received_*.cpp) take it from here and never include a
// header of handlers/ or of the stage controller. Its functions are defined
// with the dispatcher and the stage's services (handlers/dispatch.cpp,
// handlers/stage_services.cpp, the stage controller).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Tqm_MsgSender;
class HandlerStage;
class Tqm_ReceivedState;
struct Tqm_ReconnectRecord;

struct HandlerContext {
  HandlerStage& Stage;
  Tqm_ReceivedState& Records;
  // The stage's message builder (null while there is none): what a
  // feature's handlers send through, without the stage controller's header.
  Tqm_MsgSender* Sender() const;
  // What the stage controller keeps of the activity a lost link interrupted
  // (protocol/qm_reconnectrecord.h): the activity's owner takes it up from
  // there after the new login and clears it.
  Tqm_ReconnectRecord& Reconnect() const;
  // The stage's rules of typed names: only permitted characters (BIG5
  // text), no word of the banned-word list.
  bool HasPermittedNameChars(std::string_view text) const;
  bool HasBannedWord(std::string_view text) const;
  // The launcher's answers to the server's checks (setting\Setting.ini
  // [Server]): the check reply (empty when none) and the ship check value,
  // when set.
  const std::string& ServerCheckReply() const;
  bool ServerShipCheckSet() const;
  uint32_t ServerShipCheckValue() const;
  // The base attributes of a new role (code 90 sub-code 3), which the role
  // creation shows: kNewRoleBaseAttrs bytes.
  static constexpr std::size_t kNewRoleBaseAttrs = 7;
  void SetNewRoleBaseAttrs(std::string_view attrs) const;
  // The value of the game-clock message (0x33), which the received records
  // keep.
  uint32_t ServerValue() const;

  // ---- what the stage keeps for the features' received codes ----
  // The own character takes part in a contest from now (its match rules
  // apply).
  void MarkInContest() const;
  // The own pose a guessing game's timed action shows when it ends, and
  // keeping a new one.
  uint16_t WaitingPose() const;
  void KeepWaitingPose(uint16_t pose) const;
  // The main window's game-master report switch is on.
  bool GmReportOn() const;
  // The server allows (1) or bans (0) the own player's chat, and the
  // public channels' chat.
  void SetChatAllowed(uint8_t allowed) const;
  void SetChannelChatAllowed(uint8_t allowed) const;
  // True the first time in a run the free-fight notice is due (it then
  // counts as shown).
  bool TakeFreePkNotice() const;
  // Ends the program through the main window's normal shut-down.
  void QuitGame() const;
  // A system notice of the given kind (1..13, the chat's reaction to code
  // 0x14 without its two numbers).
  void SystemNotice(uint8_t kind, const std::string& text) const;
};

// The stage controller's context (null before the main window makes the
// stage controller), for the routines that run without one.
HandlerContext* StageHandlerContext();

// A name for narrow places: its first 6 bytes, 5 while either of the main
// window's ShortNameFlags is set (the stage knows), never cutting a GBK
// character in two.
std::string TruncateName(HandlerContext& ctx, std::string_view text);
std::string TruncateName(const HandlerStage& stage, std::string_view text);
