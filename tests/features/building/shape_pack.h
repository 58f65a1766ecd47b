// Writing kind shape packs for the building tests: records scrambled with
// the keys the reader undoes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/building/kbuilding_packkeys.h"
#include "features/building/kbuilding_packs.h"

namespace building_packs {

// A shape pack record: class, width, height and pieces (picture, da, db).
struct ShapeRecipe {
  uint8_t placeClass = 1, width = 1, height = 1;
  std::vector<ShapePartRd> parts;
  int32_t statedParts = -1;  // the piece count written (-1: parts.size())
};

inline void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}

inline std::string ShapeRecord(const ShapeRecipe& s) {
  std::string r;
  r += static_cast<char>(s.placeClass ^ KBuildingPackKeys::kPlaceClass);
  r += std::string(20, '\0');
  PutU32(r, 7 ^ KBuildingPackKeys::kFirstWord);
  PutU32(r, 9 ^ KBuildingPackKeys::kSecondWord);
  r += static_cast<char>(s.width ^ KBuildingPackKeys::kWidth);
  r += static_cast<char>(s.height ^ KBuildingPackKeys::kHeight);
  r += '\0';
  r += static_cast<char>(s.statedParts >= 0 ? s.statedParts : static_cast<int32_t>(s.parts.size()));
  for (const ShapePartRd& p : s.parts) {
    r += static_cast<char>(p.Picture & 0xFF);
    r += static_cast<char>(p.Picture >> 8);
    PutU32(r, static_cast<uint32_t>(p.DA));
    PutU32(r, static_cast<uint32_t>(p.DB));
    r += '\0';
  }
  return r;
}

inline std::string ShapePack(const std::vector<ShapeRecipe>& kinds) {
  std::string head, body;
  head += static_cast<char>(kinds.size() & 0xFF);
  head += static_cast<char>(kinds.size() >> 8);
  for (const ShapeRecipe& k : kinds) {
    const std::string r = ShapeRecord(k);
    PutU32(head, static_cast<uint32_t>(r.size()));
    body += r;
  }
  return head + body;
}

}  // namespace building_packs
