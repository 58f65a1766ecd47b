// The crystal hammer's lists: strike one carried crystal, or fuse two (the
// first chosen among the carried ones, the second among all eleven kinds).
#pragma once
#include <cstdint>

// The list of the carried crystals for striking (kind 27) or for the first
// crystal of a fusion (kind 28); the hammer lies in bag slot `slot`.
void ShowCrystalList(int32_t kind, int32_t slot);
// The list of all eleven crystals for the second crystal of a fusion; number
// is the first crystal's five digits followed by the hammer's slot.
void ShowCrystalTargetList(int32_t number);
void CrystalStrikeRowAnswer(int32_t row);
void CrystalStrikeAnswer(bool ok, int32_t kind);
void CrystalFuseFirstRowAnswer(int32_t row);
void CrystalFuseFirstAnswer(bool ok, int32_t kind);
void CrystalFuseSecondRowAnswer(int32_t row);
void CrystalFuseSecondAnswer(bool ok, int32_t kind);
