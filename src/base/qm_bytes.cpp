/*
 * Converts integers and doubles to byte strings and back by shifting, so integers come out low
 * byte first whatever the host's byte order. Readers that take a position or need a minimum length
 * pass through CheckedOffset first, because LoadLE and LoadLE64 index the text without a check of
 * their own. The exact-length readers test the size instead and answer 0 on a mismatch. Nothing
 * here keeps state between calls.
 */
#include "base/qm_bytes.h"

#include <cstring>
#include <stdexcept>

namespace {

uint32_t LoadLE(std::string_view text, size_t offset, size_t width) {
  uint32_t v = 0;
  // The inner cast to uint8_t matters where char is signed: without it a byte such as 0xFF would
  // sign-extend and set all the higher bits. Bytes 34 12 with width 2 give 0x1234. The result
  // holds 32 bits, so width must not exceed 4.
  for (size_t i = 0; i < width; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(text[offset + i])) << (8 * i);
  return v;
}

uint64_t LoadLE64(std::string_view text, size_t offset) {
  return static_cast<uint64_t>(LoadLE(text, offset, 4)) | (static_cast<uint64_t>(LoadLE(text, offset + 4, 4)) << 32);
}

std::string StoreLE(uint64_t v, size_t width) {
  std::string s(width, '\0');
  for (size_t i = 0; i < width; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// Offset (0-based) of `width` bytes at the 1-based position; range error when
// any of them lies outside the text.
size_t CheckedOffset(std::string_view text, int64_t position, size_t width) {
  // The test for position < 1 has to come first, since a negative difference cast to unsigned
  // would become huge. With 4 bytes of text and width 2, position 3 passes (2 + 2 = 4) and
  // position 4 raises (3 + 2 = 5).
  if (position < 1 || static_cast<uint64_t>(position - 1) + width > text.size()) RaiseRangeError();
  return static_cast<size_t>(position - 1);
}

}  // namespace

void RaiseRangeError() { throw std::out_of_range("Range check error"); }
void RaiseOverflowError() { throw std::overflow_error("Integer overflow"); }
void RaiseConvertError(std::string_view text) {
  throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
}

std::string PackWord(uint16_t value) { return StoreLE(value, 2); }
std::string PackLong(uint32_t value) { return StoreLE(value, 4); }

int32_t BytesToInt(std::string_view text) {
  switch (text.size()) {
    case 1: return static_cast<uint8_t>(text[0]);
    // Two bytes stay unsigned while four are signed: FF FF gives 65535, FF FF FF FF gives -1.
    case 2: return static_cast<int32_t>(LoadLE(text, 0, 2));
    case 4: return static_cast<int32_t>(LoadLE(text, 0, 4));
    default: return 0;
  }
}

int64_t BytesToInt64Exact(std::string_view text) {
  return text.size() == 8 ? static_cast<int64_t>(LoadLE64(text, 0)) : 0;
}

uint16_t WordAt(std::string_view text, int32_t position) {
  return static_cast<uint16_t>(LoadLE(text, CheckedOffset(text, position, 2), 2));
}

int32_t BytesToLong(std::string_view text) { return static_cast<int32_t>(LoadLE(text, CheckedOffset(text, 1, 4), 4)); }

uint16_t BytesToWord(std::string_view text) { return static_cast<uint16_t>(LoadLE(text, CheckedOffset(text, 1, 2), 2)); }

int32_t ReadIntAt(std::string_view text, int32_t position) {
  return static_cast<int32_t>(LoadLE(text, CheckedOffset(text, position, 4), 4));
}

std::string DoubleToBytes(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return StoreLE(bits, 8);
}

double BytesToDouble(std::string_view text) {
  const uint64_t bits = LoadLE64(text, CheckedOffset(text, 1, 8));
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Int64ToBytes(int64_t value) { return StoreLE(static_cast<uint64_t>(value), 8); }

int64_t BytesToInt64(std::string_view text) { return static_cast<int64_t>(LoadLE64(text, CheckedOffset(text, 1, 8))); }

std::string Int64ToFiveBytes(int64_t value) {
  if (value < -2147483648LL || value > 4294967295LL) RaiseRangeError();
  // The sign byte tells apart values whose low 32 bits are equal: -1 and 4294967295 both store FF
  // FF FF FF, after 0 and 1 respectively.
  const char sign = value < 0 ? 0 : 1;
  return std::string(1, sign) + StoreLE(static_cast<uint64_t>(value) & 0xFFFFFFFFu, 4);
}

int64_t FiveBytesToInt64(std::string_view text) {
  const size_t at = CheckedOffset(text, 1, 5);
  const uint32_t low = LoadLE(text, at + 1, 4);
  if (text[at] != 0) return static_cast<int64_t>(low);
  // Going through int32_t extends the sign, so 00 FF FF FF FF reads back as -1, not 4294967295.
  return static_cast<int64_t>(static_cast<int32_t>(low));
}

std::string BufferToBytes(std::span<const uint8_t> buffer, int32_t count) {
  // Must precede the cast to size_t below, which would turn a negative count into a huge one.
  if (count <= 0) return {};
  if (static_cast<size_t>(count) > buffer.size()) RaiseRangeError();
  return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(count));
}

// All three checks run before the copy, so a call that throws leaves both the text and the buffer
// as they were. On success the consumed bytes are gone from the caller's string, and the next call
// starts at the following field.
void ConsumeFront(std::string& text, std::span<uint8_t> buffer, int32_t count) {
  if (count < 0) RaiseRangeError();
  if (static_cast<size_t>(count) > text.size()) {
    throw std::runtime_error("command string size too small: " + std::to_string(count) + " " +
                             std::to_string(text.size()));
  }
  if (static_cast<size_t>(count) > buffer.size()) RaiseRangeError();
  std::memcpy(buffer.data(), text.data(), static_cast<size_t>(count));
  text.erase(0, static_cast<size_t>(count));
}

int32_t CopyTextBytes(std::string_view text, std::span<uint8_t> buffer, int32_t lastIndex) {
  // Widening to 64 bits keeps lastIndex + 1 from overflowing at the largest int32. A text that is
  // too long is not copied even in part, yet its length is still returned, so the return value
  // alone does not prove a copy took place.
  if (!text.empty() && static_cast<int64_t>(text.size()) <= static_cast<int64_t>(lastIndex) + 1) {
    if (text.size() > buffer.size()) RaiseRangeError();
    std::memcpy(buffer.data(), text.data(), text.size());
  }
  return static_cast<int32_t>(text.size());
}

bool TextToFixedBuffer(std::string_view text, std::span<uint8_t> buffer, int32_t count) {
  constexpr int32_t kBlock = 1024;
  if (count <= 0 || count > kBlock) return false;
  // Zeroed so that the bytes after a short text are defined: "ab" with count 4 fills the buffer
  // with 61 62 00 00.
  uint8_t block[kBlock] = {};
  if (CopyTextBytes(text, block, kBlock - 1) == 0) return false;
  if (static_cast<size_t>(count) > buffer.size()) RaiseRangeError();
  std::memcpy(buffer.data(), block, static_cast<size_t>(count));
  return true;
}
