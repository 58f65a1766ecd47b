// A writer of little-endian fields into a byte string. The message builder's
// Tqm_MsgText writes its text16 fields with it; requests themselves are
// built on Tqm_MsgText (protocol/qm_msgsender.h), not here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class TNetCommon_Write {
 public:
  TNetCommon_Write() = default;

  void Clear() { Data.clear(); }
  std::string GetData() const { return Data; }

  bool WriteByte(uint8_t value);
  bool WriteChar(char value);
  bool WriteWord(uint16_t value);
  // A dword field; a negative value is a range error (nothing is appended).
  bool WriteDWord(int32_t value);
  bool WriteInt(int32_t value);
  // A text16 field. True for a non-empty text; an empty text appends the two
  // zero length bytes and gives false. Above 65535 bytes: range error.
  bool WriteString(std::string_view text);

  std::string Data;
};
