#include "base/qm_netcommon_read.h"

#include <string_view>
#include <utility>

#include "base/qm_bytes.h"

void TNetCommon_Read::SetData(std::string text, int32_t start) {
  Data = std::move(text);
  Pos = start < 1 ? 1 : start;
}

const char* TNetCommon_Read::Take(int32_t k) {
  if (IsEnd() || !HasBytes(k)) return nullptr;
  const char* p = Data.data() + (Pos - 1);
  Pos += k;
  return p;
}

uint8_t TNetCommon_Read::ReadByte() {
  const char* p = Take(1);
  return p ? static_cast<uint8_t>(*p) : 0;
}

uint16_t TNetCommon_Read::ReadWord() {
  const char* p = Take(2);
  return p ? static_cast<uint16_t>(BytesToInt(std::string_view(p, 2))) : 0;
}

uint32_t TNetCommon_Read::ReadDWord() {
  const char* p = Take(4);
  if (!p) return 0;
  const int32_t v = BytesToInt(std::string_view(p, 4));
  if (v < 0) RaiseRangeError();
  return static_cast<uint32_t>(v);
}

int32_t TNetCommon_Read::ReadInt() {
  const char* p = Take(4);
  return p ? BytesToInt(std::string_view(p, 4)) : 0;
}

int64_t TNetCommon_Read::ReadInt64() {
  const char* p = Take(8);
  return p ? BytesToInt64Exact(std::string_view(p, 8)) : 0;
}

std::string TNetCommon_Read::ReadString() {
  if (IsEnd()) return {};
  const uint16_t n = ReadWord();
  if (n == 0) return {};
  const char* p = Take(n);
  return p ? std::string(p, n) : std::string();
}

bool TNetCommon_Read::ReadStringToBuf(std::span<uint8_t> buffer, int32_t count) {
  const std::string text = ReadString();
  if (text.empty()) return false;
  return TextToFixedBuffer(text, buffer, count);
}

std::string TNetCommon_Read::ReadRest() {
  if (IsEnd()) return {};
  std::string rest = Data.substr(static_cast<size_t>(Pos - 1));
  Pos = static_cast<int32_t>(Data.size()) + 1;
  return rest;
}
