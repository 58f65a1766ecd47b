// Bounds-checked little-endian access to the fields of fixed-size records and
// of whole files. A read or write outside the buffer throws
// std::out_of_range; nothing is ever cast onto the bytes. (Byte strings read
// one field after the other use FieldReader, base/qm_fieldreader.h.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gamedata {

inline void CheckRange(std::size_t size, std::size_t offset, std::size_t width) {
  if (offset > size || width > size - offset) throw std::out_of_range("field out of record");
}

inline std::uint8_t GetU8(std::span<const std::uint8_t> b, std::size_t at) {
  CheckRange(b.size(), at, 1);
  return b[at];
}
inline std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
  CheckRange(b.size(), at, 2);
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
  CheckRange(b.size(), at, 4);
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::int16_t GetI16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int16_t>(GetU16(b, at));
}
inline std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(GetU32(b, at));
}

inline void PutU8(std::span<std::uint8_t> b, std::size_t at, std::uint8_t v) {
  CheckRange(b.size(), at, 1);
  b[at] = v;
}
inline void PutU16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  CheckRange(b.size(), at, 2);
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  CheckRange(b.size(), at, 4);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutI32(std::span<std::uint8_t> b, std::size_t at, std::int32_t v) {
  PutU32(b, at, static_cast<std::uint32_t>(v));
}

inline void XorU8(std::span<std::uint8_t> b, std::size_t at, std::uint8_t k) { PutU8(b, at, GetU8(b, at) ^ k); }
inline void XorU16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t k) {
  PutU16(b, at, static_cast<std::uint16_t>(GetU16(b, at) ^ k));
}
inline void XorU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t k) { PutU32(b, at, GetU32(b, at) ^ k); }

// A short string field: a length byte and `capacity` bytes of text. A length
// byte above the capacity is clamped to it.
inline std::string GetShortString(std::span<const std::uint8_t> b, std::size_t at, std::size_t capacity) {
  CheckRange(b.size(), at, capacity + 1);
  std::size_t len = b[at];
  if (len > capacity) len = capacity;
  return std::string(reinterpret_cast<const char*>(b.data() + at + 1), len);
}
// Stores text in a short string field; a longer text keeps its first bytes.
// The bytes after the text are left as they are.
inline void PutShortString(std::span<std::uint8_t> b, std::size_t at, std::size_t capacity, std::string_view text) {
  CheckRange(b.size(), at, capacity + 1);
  std::size_t len = text.size() < capacity ? text.size() : capacity;
  b[at] = static_cast<std::uint8_t>(len);
  for (std::size_t i = 0; i < len; ++i) b[at + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

}  // namespace gamedata
