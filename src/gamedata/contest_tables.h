// The competitions' tables: the champions' prize items (three kinds of
// thirty item ids, 0 none) and the figures of the NPC team contest's 36
// roles.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace gamedata {

inline constexpr std::size_t kPrizeKinds = 3, kPrizesPerKind = 30;
extern const std::array<std::array<uint16_t, kPrizesPerKind>, kPrizeKinds> PrizeItemTable;
// Whether the item is one of the ninety prize entries (0 never is).
bool IsPrizeItem(uint16_t item);

// The figure of role 1..36 at index role - 1.
extern const std::array<uint16_t, 36> NpcRoleFigures;

}  // namespace gamedata
