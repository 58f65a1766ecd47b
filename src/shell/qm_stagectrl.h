// The stage controller: the walk throttle between the characters' manager
// and the message builder, and the thin request forwarders that the chat
// line, the command panel, the scene and the battle screen call.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

 private:
  uint32_t Now() const;
};

// The stage controller (nil before the main window makes it).
extern Tqm_StageCtrl* qm_StageCtrl;
