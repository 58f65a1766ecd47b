// The reader of received message payloads: walks a byte string field by
// field (little-endian; positions 1-based).
//
// Reading past the end of the payload is not an error: a fixed-width field
// that is not wholly present reads as 0 and a text as empty, and the position
// stays, so a handler that reads one field too many sees zero. A dword whose
// top bit is set is a range error.
//
// Only for layouts that rely on zero past the end; every other payload is read
// with the checked FieldReader (base/qm_fieldreader.h).
#pragma once
#include <cstdint>
#include <span>
#include <string>

class TNetCommon_Read {
 public:
  TNetCommon_Read() = default;

  void SetData(std::string text, int32_t start = 1);
  bool IsEnd() const { return Pos > static_cast<int64_t>(Data.size()); }
  bool HasBytes(int32_t count) const { return static_cast<int64_t>(Pos) + count - 1 <= static_cast<int64_t>(Data.size()); }

  uint8_t ReadByte();
  uint16_t ReadWord();
  uint32_t ReadDWord();  // 0..2147483647; a larger value is a range error
  int32_t ReadInt();
  int64_t ReadInt64();
  // A text16 field: word length, then the bytes. Empty when the length is 0
  // or more bytes are announced than remain (the length is consumed).
  std::string ReadString();
  // A text16 field into count bytes of the buffer, cut or zero-padded; false
  // for an empty text. The field is consumed in any case.
  bool ReadStringToBuf(std::span<uint8_t> buffer, int32_t count);
  // Every byte from Pos to the end.
  std::string ReadRest();

  std::string Data;
  int32_t Pos = 1;

 private:
  // The k bytes at Pos when present (Pos advances); nullptr otherwise.
  const char* Take(int32_t k);
};
