#include "base/qm_netcommon_write.h"

#include "base/qm_bytes.h"

bool TNetCommon_Write::WriteByte(uint8_t value) {
  Data.push_back(static_cast<char>(value));
  return true;
}

bool TNetCommon_Write::WriteChar(char value) {
  Data.push_back(value);
  return true;
}

bool TNetCommon_Write::WriteWord(uint16_t value) {
  Data += WordToBytes(value);
  return true;
}

bool TNetCommon_Write::WriteDWord(int32_t value) {
  if (value < 0) RaiseRangeError();
  Data += DWordToBytes(static_cast<uint32_t>(value));
  return true;
}

bool TNetCommon_Write::WriteInt(int32_t value) {
  Data += DWordToBytes(static_cast<uint32_t>(value));
  return true;
}

bool TNetCommon_Write::WriteString(std::string_view text) {
  if (text.size() > 65535) RaiseRangeError();
  Data += WordToBytes(static_cast<uint16_t>(text.size()));
  if (text.empty()) return false;
  Data.append(text);
  return true;
}
