// The byte stream widgets save themselves to and load themselves from: a
// growing buffer with a read position. Integers are little-endian. A read
// past the end, or a string whose length is negative or passes the bytes
// left, raises EStreamError and leaves the position where it was before the
// failed read.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Tqm_Stream {
 public:
  Tqm_Stream() = default;
  explicit Tqm_Stream(std::string bytes) : Bytes(std::move(bytes)) {}

  size_t Size() const { return Bytes.size(); }
  size_t Position() const { return Pos; }
  void Seek(size_t position) { Pos = position > Bytes.size() ? Bytes.size() : position; }
  size_t Left() const { return Bytes.size() - Pos; }

  uint8_t ReadU8();
  uint16_t ReadU16();
  int32_t ReadI32();
  // A 32-bit signed length, then that many bytes.
  std::string ReadString();

  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteI32(int32_t v);
  void WriteString(std::string_view s);

  std::string Bytes;
  size_t Pos = 0;

 private:
  void Need(size_t n) const;
  void Put(const void* data, size_t n);
};
