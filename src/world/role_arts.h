// The arts a character has equipped, read off its role.
#pragma once
#include <cstdint>

class Tqm_Role;

// The art equipped for basic-art kind 1..15 (blade, spear, sword, whip,
// staff, internal force, acupoint, light skill, ...); 0 for none or a kind
// outside.
uint16_t EquippedArt(const Tqm_Role& role, int32_t kind);
