// The message reader and the byte and text helpers over arbitrary payloads:
// the first byte gives the number of operations, the next bytes choose them,
// the rest is the payload. Nothing may read outside the payload.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/qm_netcommon.h"
#include "base/qm_textutil.h"
#include "gamedata/qm_stagetext.h"
#include "ui/qm_itemlinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t ops = std::min<size_t>(data[0] % 32, size - 1);
  const uint8_t* script = data + 1;
  const std::string payload(reinterpret_cast<const char*>(data + 1 + ops), size - 1 - ops);

  TNetCommon_Read r;
  r.SetData(payload, 1);
  std::array<uint8_t, 64> buf{};
  for (size_t i = 0; i < ops; ++i) {
    const int32_t before = r.Pos;
    try {
      switch (script[i] % 9) {
        case 0: r.ReadByte(); break;
        case 1: r.ReadWord(); break;
        case 2: r.ReadDWord(); break;
        case 3: r.ReadInt(); break;
        case 4: r.ReadInt64(); break;
        case 5: r.ReadString(); break;
        case 6: r.ReadStringToBuf(buf, script[i] % 65); break;
        case 7: r.ReadRest(); break;
        case 8: ReadIntAt(payload, script[i] - 8); break;
      }
    } catch (const std::out_of_range&) {
    }
    if (r.Pos < before || r.Pos > static_cast<int32_t>(payload.size()) + 1) __builtin_trap();
  }

  try {
    FiveBytesToInt64(payload);
    BytesToDouble(payload);
    WordAt(payload, static_cast<int32_t>(payload.size()) - 1);
  } catch (const std::out_of_range&) {
  }
  if (EscapeSpecialChars(payload).size() != payload.size()) __builtin_trap();
  RemoveBlankChars(payload);
  GetField(payload, ops, ';');
  NormalizeAccountName(payload.substr(0, 24), "p");
  std::string expanded;
  ExpandItemLinks(payload, ops % 2 == 0, expanded);
  return 0;
}
