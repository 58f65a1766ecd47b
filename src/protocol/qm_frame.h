// The wire format between the client and the game server: blocks, frames,
// the outgoing code table and marker tables, the scrambling, the greeting's
// seeded code and the session-value rule.
//
// Every value both ends must agree on lives here, fixed when the program is
// built; the loopback game server under tools/ uses the same definitions.
//
// Block (both directions): 2 bytes n (low byte first), then n scrambled bytes
// holding one frame.
// Frames from the server: short  8E 63, L (1 byte), code, payload
//                         long   FB 93, L (2 bytes), code, payload
//                         greeting (first message only) FB 93, L (2 bytes),
//                                two seed bytes standing for the code, payload
// Frames from the client: marker of the session (short or long table), then
// L (1 or 2 bytes), then the message with its code mapped through the code
// table. L always counts the whole frame.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm_frame {

// Scrambling constants.
inline constexpr uint8_t C1 = 0x6B;
inline constexpr uint8_t C2 = 0xD4;
// The greeting draws its code below this bound.
inline constexpr int32_t SeedBound = 999983;

inline constexpr int kMarkerRows = 10;
inline constexpr int kMarkerColumns = 110;

// Fixed markers of the frames the server sends.
inline constexpr uint8_t kShortMark0 = 0x8E, kShortMark1 = 0x63;
inline constexpr uint8_t kLongMark0 = 0xFB, kLongMark1 = 0x93;

// Largest message that goes out in the short form.
inline constexpr size_t kShortFormLimit = 250;
// Frame bytes without a marker at the head beyond which the receive side
// reports an error.
inline constexpr size_t kJunkLimit = 10000;

// Code of the session-value frame and the first payload byte that marks it.
inline constexpr uint8_t kSessionValueCode = 0x99;
inline constexpr uint8_t kSessionValueSub = 4;

// The code table: wire code of an outgoing message code (1..255 map onto a
// permutation of 1..255; 0 stays 0), and its inverse.
uint8_t WireCode(uint8_t code);
uint8_t CodeFromWire(uint8_t wire);

// Markers of outgoing frames. kind 1: short-marker table, kind 2: long-marker
// table; row 0..9, column 0..109 (range error otherwise, and for other kinds).
std::string_view GetMarker(int kind, int row, int column);

// In-place scrambling of a whole block's bytes, and its inverse.
void Scramble(std::string& bytes);
void Unscramble(std::string& bytes);
void Scramble(char* bytes, size_t size);
void Unscramble(char* bytes, size_t size);

// Maps the code byte of an outgoing message and prepends marker and length.
// The short form is used when the message has at most 250 bytes and the
// frame's total still fits its one length byte; otherwise the long form.
// Range error when the long form's total reaches 65536.
void EncodeHeader(std::string& message, int row, int column);
// Scrambles a frame and prepends its 2-byte block length (range error when
// the frame has 65536 bytes or more).
void EncryptFrame(std::string& frame);

// The code byte that the greeting's two seed bytes stand for: one draw below
// SeedBound of the runtime's linear congruential rule started at the seed.
uint8_t SeededCode(uint16_t seed);
// A seed that stands for the code (the server's side of the greeting).
uint16_t SeedForCode(uint8_t code);
// Replaces the two bytes at the 1-based position p and p + 1 by the code they
// stand for; range error when they are not both inside the text.
void TakeSeededType(std::string& text, int position);

// The session place of the marker tables.
struct SessionPlace {
  int row = 0;
  int column = 0;
  bool operator==(const SessionPlace&) const = default;
};
// The rule that turns the four bytes of a session-value frame (payload bytes
// 2..5) into a new session place. The four bytes need not be more than that:
// range error when fewer than four are given.
SessionPlace SessionFromValue(std::string_view fourBytes);
// Four bytes that give the place (the server's side).
std::string SessionValueFor(SessionPlace place);

// ---- frames the server sends --------------------------------------------
// Range error when the payload does not fit the form's length field.
std::string ServerShortFrame(uint8_t code, std::string_view payload);
std::string ServerLongFrame(uint8_t code, std::string_view payload);
std::string ServerGreetingFrame(uint8_t code, std::string_view payload);
// The payload of a session-value frame for a place (code kSessionValueCode).
std::string SessionValuePayload(SessionPlace place);
// A frame wrapped as a block: scrambled, with the length in front.
std::string MakeBlock(std::string frame);

// ---- frames the client sends (the server's reading side) -----------------
struct ClientMessage {
  uint8_t code = 0;     // the message code, mapped back through the code table
  std::string payload;  // the bytes after the code
  bool longForm = false;
};
// Reads one unscrambled client frame (the whole content of one block) framed
// with the markers at the given place. Nothing when the markers do not match
// or the length field disagrees with the frame.
std::optional<ClientMessage> ReadClientFrame(std::string_view frame, SessionPlace place);

}  // namespace qm_frame
