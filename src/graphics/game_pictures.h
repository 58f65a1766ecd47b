// What the games draw on the work picture besides their sprites: a JPEG
// entry of an archive decoded into a picture, a missing picture logged once,
// and text in the small or the big font.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/memsur.h"

// Logs a missing picture of a game once per name.
void DrelMissingPicture(std::string_view archive, std::string_view name);

// Decodes the JPEG entry of an archive into picture (w x h) through bgr;
// false when the archive or the entry is missing or bad (logged once, the
// picture stays as it was).
bool DrelLoadJpeg(std::string_view archive, std::string_view name, int32_t w, int32_t h, Tqm_PlainPic& picture,
                  std::vector<uint8_t>& bgr);

// Text in the 15-pixel (small) or 24-pixel font, transparent, half-width
// mode 0 (the big font in another mode where one is given: 1 as
// DrelWideBigText, 2 with a one-pixel shadow).
void DrelText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t second,
              int32_t lineStep = 20, int32_t wrap = 300);
void DrelBigText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t second,
                 int32_t lineStep = 20, int32_t wrap = 300, uint8_t mode = 0);
// The same outlined and a pixel wider (mode 1: 9 and 13 pixels a
// half-width character).
void DrelWideText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t second,
                  int32_t lineStep = 20, int32_t wrap = 300);
void DrelWideBigText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour,
                     int32_t second, int32_t lineStep = 20, int32_t wrap = 300);
