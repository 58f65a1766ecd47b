// What the Pelk family of mini games (odd-even, find-the-dolls, river
// crossing, inner force, assassin run) shares: the two leave messages and
// the end of the game, the texts in the two fonts with their line step,
// the simplified pictures' names and the light spot under a missed doll.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class Tqm_MemSur;

// The common end: the table-leave messages (GameTableNo, 3) and (5, 0),
// then the end of the mini game; nothing of the game may run afterwards.
void PelkEndGame();
// The name of a picture with the simplified set's "s" when that set is on.
std::string PelkPictureName(std::string_view name);
// Texts in the small and the large font, transparent, line step 30.
void PelkText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour = 0xFFE0,
              int32_t wrap = 300);
void PelkBigText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour = 0xFFE0,
                 int32_t wrap = 300);
// The instruction screen: the rules at (240, 200) in yellow, wrapped at
// 330, and the prompt to click at (280, 330).
void PelkInstructions(Tqm_MemSur& dest, const std::string& rules);
// The whole picture at (x, y), colour-keyed (nothing for an empty one).
void PelkDraw(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& picture);
// The seconds left of a limit: limit - elapsed div 1000, at least 0.
int32_t PelkSecondsLeft(uint32_t elapsedMs, int32_t limitSeconds);
// Light mask `mask` (1..4) centred on (x, y) into the light map, when the
// scene shows the own character's map.
void DrawLightSpot(int mask, int32_t x, int32_t y);
