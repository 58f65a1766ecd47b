// The furniture and building picture packs: the input is an attribute pack
// and a kind shape pack one after the other, the first byte saying how many
// 9-byte attribute records come first. Every kind the shape pack names is
// read; a shape never holds more than 51 pieces or more than its record.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "features/building/kbuilding_packs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = std::min(bytes.size(), static_cast<size_t>(data[0]) * TKBuildingPacks::kAttributeSize);
  static TKBuildingPacks packs;
  packs.LoadAttributes(bytes.substr(0, split), data[0] % 2 == 0);
  packs.LoadShapes(bytes.substr(split));
  if (packs.AttributeCount() > TKBuildingPacks::kMaxAttributes) std::abort();
  if (packs.KindCount() > TKBuildingPacks::kMaxKinds) std::abort();
  KindShapeRd shape;
  for (int32_t kind = -1; kind <= static_cast<int32_t>(packs.KindCount()); ++kind) {
    const bool found = packs.ReadShape(kind, shape);
    if (shape.Count > KindShapeRd::kMaxParts) std::abort();
    if (!found && shape.Count != 0) std::abort();
    if (found && static_cast<size_t>(shape.Count) * 11 + 30 > bytes.size()) std::abort();
  }
  return 0;
}
