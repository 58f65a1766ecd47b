// Byte strings: packers and little-endian byte helpers shared by the message
// reader and writer, the message builder and the handlers.
//
// A byte string is a std::string holding any byte value. Positions are
// 1-based, as in every message layout. Helpers that read at a position raise
// a range error (std::out_of_range, "Range check error") when the bytes lie
// outside the text; they never read past its end.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The little-endian 32-bit value that starts at p (the caller has checked
// that four bytes are there).
inline int32_t LoadInt32LE(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// The run-time errors of the program. Their messages are the system's texts.
[[noreturn]] void RaiseRangeError();     // std::out_of_range "Range check error"
[[noreturn]] void RaiseOverflowError();  // std::overflow_error "Integer overflow"
// std::invalid_argument "'<text>' is not a valid integer value"
[[noreturn]] void RaiseConvertError(std::string_view text);

// A 16-bit or 32-bit value as 2 or 4 bytes, low byte first.
std::string PackWord(uint16_t value);
std::string PackLong(uint32_t value);
// The same packers under the names the writer uses.
inline std::string WordToBytes(uint16_t value) { return PackWord(value); }
inline std::string DWordToBytes(uint32_t value) { return PackLong(value); }

// Integer from a text of exactly 1, 2 or 4 bytes (the 4-byte case signed);
// any other length gives 0.
int32_t BytesToInt(std::string_view text);
// int64 from a text of exactly 8 bytes; any other length gives 0.
int64_t BytesToInt64Exact(std::string_view text);

// uint16 at a 1-based position; range error outside the text.
uint16_t WordAt(std::string_view text, int32_t position);
inline uint16_t TextToWord(std::string_view text) { return WordAt(text, 1); }
// int32 from bytes 1..4; range error when the text is shorter.
int32_t BytesToLong(std::string_view text);
inline int32_t BytesToInteger(std::string_view text) { return BytesToLong(text); }
// uint16 from bytes 1..2; range error when the text is shorter.
uint16_t BytesToWord(std::string_view text);
// int32 from the four bytes at a 1-based position; range error outside.
int32_t ReadIntAt(std::string_view text, int32_t position);
inline int32_t ReadLongAt(std::string_view text, int32_t position) { return ReadIntAt(text, position); }

// The IEEE double as it lies in memory (little-endian), and back; the reader
// needs at least 8 bytes (range error otherwise).
std::string DoubleToBytes(double value);
double BytesToDouble(std::string_view text);
std::string Int64ToBytes(int64_t value);
int64_t BytesToInt64(std::string_view text);

// Five bytes: a sign byte (0 for negative, 1 otherwise) and the low 32 bits.
// Only -2147483648..4294967295 fit (range error otherwise).
std::string Int64ToFiveBytes(int64_t value);
// Needs 5 bytes (range error otherwise).
int64_t FiveBytesToInt64(std::string_view text);

// The first count bytes of the buffer; empty when count <= 0.
std::string BufferToBytes(std::span<const uint8_t> buffer, int32_t count);
// Moves the first count bytes of text into the buffer. Fails with
// "command string size too small: <count> <length>" when text is shorter.
void ConsumeFront(std::string& text, std::span<uint8_t> buffer, int32_t count);
// Copies the text to buffer[0..] when it has at most lastIndex + 1 bytes;
// returns the text's length in any case.
int32_t CopyTextBytes(std::string_view text, std::span<uint8_t> buffer, int32_t lastIndex);
// Fills count bytes of the buffer with the text, cut or zero-padded; false
// (buffer untouched) when count is not in 1..1024 or the text is empty.
bool TextToFixedBuffer(std::string_view text, std::span<uint8_t> buffer, int32_t count);

inline bool HasAllBitsDWord(uint32_t value, uint32_t mask) { return (value & mask) == mask; }
inline bool HasAllBitsWord(uint16_t value, uint16_t mask) { return (value & mask) == mask; }
inline bool HasAllBits(uint8_t value, uint8_t mask) { return (value & mask) == mask; }
