// The message builder's core: the field writer Tqm_MsgText and the builder
// Tqm_MsgSender with its state and the one door to the connection, Send.
// The requests of the game are free functions that take the builder first,
// declared per family in protocol/requests/<family>.h and defined in
// msgsender_<family>.cpp: each lays out one message on a Tqm_MsgText (code
// byte, sub-code where the family has one, then the fields in order) and
// hands it to Send, which passes it to the connection. Nothing else sends
// requests: features, windows and handlers call a request. Requests check
// nothing of the game state unless the request's own rule says so (the few
// that do say it at their definition); the calling feature decides and shows
// refusals. A request named by its code has a family of meanings or no caller
// yet; the others keep the code beside their name. Include this header only
// to build messages, to make a builder or to use its state; a caller that
// only sends includes the families it sends.
//
// Field rules shared by every builder:
// - byte fields are 0..255 and dword fields 0..2147483647; a value outside
//   stops the builder with a range error before anything is queued;
// - word fields take the low 16 bits of what the caller passes;
// - text8 is a length byte (text of at most 255 bytes) then the text, text16 a
//   length word then the text, rest the bytes to the end of the message;
// - a sub-code or mode outside a builder's list builds an empty message,
//   which Send refuses with a range error (nothing is queued).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/requests/sender.h"

class Tqm_Editor;
class Tqm_Commute;

// One request under construction: the field writer of the builders.
class Tqm_MsgText {
 public:
  Tqm_MsgText() = default;  // the empty message
  explicit Tqm_MsgText(int32_t code) { Byte(code); }
  Tqm_MsgText(int32_t code, int32_t sub) { Byte(code).Byte(sub); }

  Tqm_MsgText& Byte(int64_t value);       // range error outside 0..255
  Tqm_MsgText& Word(int64_t value);       // low 16 bits
  Tqm_MsgText& DWord(int64_t value);      // range error outside 0..2147483647
  Tqm_MsgText& Long(uint32_t value);      // any 32-bit pattern
  Tqm_MsgText& Int(int32_t value);        // two's complement
  Tqm_MsgText& Text8(std::string_view text);   // range error past 255 bytes
  Tqm_MsgText& Text16(std::string_view text);  // range error past 65535 bytes
  Tqm_MsgText& Rest(std::string_view bytes);
  Tqm_MsgText& Serial(Tqm_MsgSender& sender);  // a dword from NextSerial

  const std::string& Data() const { return data_; }
  // Overwrites the message (a request that carried a password, once sent).
  void Wipe();

 private:
  std::string data_;
};

class Tqm_MsgSender {
 public:
  // Where finished messages go: the connection's Send (returns the length).
  using Outlet = std::function<int32_t(const std::string&)>;

  // Messages go to the connection's Send.
  explicit Tqm_MsgSender(Tqm_Commute& link);
  // Messages go to the outlet (tests capture them there).
  explicit Tqm_MsgSender(Outlet outlet);

  // The connection asked for the server's address (server-address report,
  // jail log) and closed by the offline practice; null without one.
  Tqm_Commute* Link = nullptr;

  // ---- state ---------------------------------------------------------------
  int32_t LastSentX = 0, LastSentY = 0;    // last announced target; -1 none
  int32_t WalkOriginX = 0, WalkOriginY = 0;
  int32_t Serial = 0;
  uint32_t MarkTime = 0;                   // last 30-minute mark (qm_NowTime)
  int32_t WalkCount = 0;
  std::vector<std::string> ServerLines;    // SERVER.INI, for the jail log
  int32_t ServerLineCount = 0;
  static constexpr int32_t kServerLineCapacity = 10001;

  // What the login requests carry besides the typed texts; the stage
  // controller copies them from the main window and the launcher.
  std::string AccountPrefix;               // "-account" of the launcher
  std::string ClientVersion;               // the program's version text (set at creation)
  uint8_t ClientStateByte = 1;             // kept for the running login
  // The chat line whose attached items the chat requests carry (null: none).
  Tqm_Editor* ChatLine = nullptr;

  // Copies of the texts of some pet requests, for the answers' handlers.
  std::string PetText28, PetText29;

  // ---- core ----------------------------------------------------------------
  int32_t NextSerial();
  void SendPacket(uint8_t code, std::string_view payload);
  void SendPrebuilt(const std::string& message);
  void ResetReportedPosition();
  // Hands a finished message to the connection; an empty one is refused.
  void Send(const Tqm_MsgText& message);

 private:
  Outlet outlet_;
};
