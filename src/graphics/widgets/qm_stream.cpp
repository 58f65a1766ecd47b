/*
 * Reads and writes integers and length-prefixed strings over one buffer, with a single position
 * shared by both directions. Fixed-size reads pass Need before Pos moves, and writes go through
 * Put, so reading back what was just written takes a Seek first.
 */
#include "graphics/widgets/qm_stream.h"

#include <cstring>
#include <limits>

void Tqm_Stream::Need(size_t n) const {
  if (n > Left()) throw EStreamError("Stream read error");
}

void Tqm_Stream::Put(const void* data, size_t n) {
  // Overwrites in place and grows only for the part past the end: 4 bytes at position 8 of a
  // 10-byte buffer make it 12.
  if (Pos + n > Bytes.size()) Bytes.resize(Pos + n);
  std::memcpy(Bytes.data() + Pos, data, n);
  Pos += n;
}

uint8_t Tqm_Stream::ReadU8() {
  Need(1);
  return static_cast<uint8_t>(Bytes[Pos++]);
}

uint16_t Tqm_Stream::ReadU16() {
  Need(2);
  const auto* b = reinterpret_cast<const uint8_t*>(Bytes.data() + Pos);
  Pos += 2;
  // Put together byte by byte, so the host's byte order does not matter: 0x34, 0x12 gives 0x1234.
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int32_t Tqm_Stream::ReadI32() {
  Need(4);
  const auto* b = reinterpret_cast<const uint8_t*>(Bytes.data() + Pos);
  Pos += 4;
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

std::string Tqm_Stream::ReadString() {
  const size_t start = Pos;
  const int32_t n = ReadI32();
  if (n < 0 || static_cast<size_t>(n) > Left()) {
    // ReadI32 has already moved past the length, so the position is put back by hand.
    Pos = start;
    throw EStreamError("Stream read error");
  }
  std::string s = Bytes.substr(Pos, static_cast<size_t>(n));
  Pos += static_cast<size_t>(n);
  return s;
}

void Tqm_Stream::WriteU8(uint8_t v) { Put(&v, 1); }

void Tqm_Stream::WriteU16(uint16_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Put(b, 2);
}

void Tqm_Stream::WriteI32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                        static_cast<uint8_t>(u >> 24)};
  Put(b, 4);
}

void Tqm_Stream::WriteString(std::string_view s) {
  // Tested before the length is written, so a refused string leaves the stream unchanged.
  if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw EStreamError("Stream write error");
  WriteI32(static_cast<int32_t>(s.size()));
  Put(s.data(), s.size());
}
