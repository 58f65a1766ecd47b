// What the Drel family of mini games shares: the play area and its clip, the
// loading of backgrounds and sprites from the two Drel archives, the number
// board, the bag look-up and the result message of a game played inside a
// region event.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/game_pictures.h"
#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

// The 640 x 480 play area of the screen work picture.
inline constexpr TRect DrelPlayArea{74, 4, 714, 484};

// Clips a sprite's source rectangle drawn at (x, y) to the play area: the
// visible part of the source, with x and y moved to where it starts. A
// sprite wholly outside gets the all-zero rectangle and x, y stay.
TRect ClipToPlayArea(int32_t& x, int32_t& y, const TRect& source);

// A game's pictures: the JPEG background of "pic\DrelGB.mrg" (640 x 480)
// and named sprites of "pic\DrelGame.mrg", colour-keyed on black. A missing
// entry leaves an empty picture, which draws nothing, and is logged once.
class TDrelPictures {
 public:
  // Decodes the background entry into Background.
  void LoadBackground(std::string_view name);
  // Loads the named sprites, in order, into Sprites.
  void LoadSprites(std::initializer_list<std::string_view> names);
  // Loads one named sprite of the sprite archive into sprite.
  static void LoadSprite(std::string_view name, Tqm_Mem8bit& sprite);
  const Tqm_Mem8bit& Sprite(size_t i) const { return *Sprites[i]; }

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;  // the decoding buffer of the background
  std::vector<std::unique_ptr<Tqm_Mem8bit>> Sprites;
};

// Loads the named palettised picture of an archive, keyed on black (an
// empty picture, logged once, when missing).
void DrelLoadSprite(std::string_view archive, std::string_view name, Tqm_Mem8bit& sprite);

// Draws the part source of a picture at (x, y) keyed (nothing for an empty
// picture or rectangle).
void DrelDrawRect(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& rect);
// The same through ClipToPlayArea.
void DrelDrawClipped(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& rect);
// The background at (74, 4), unkeyed.
void DrelDrawBackground(Tqm_MemSur& dest, const Tqm_MemSur& background);
// The background's outer 11-pixel border again, over the sprites.
void DrelDrawBorder(Tqm_MemSur& dest, const Tqm_MemSur& background);
// Fills (left, top)-(right, bottom), right and bottom excluded, with an
// RGB565 colour, cut to the picture.
void DrelFillRect(Tqm_MemSur& dest, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour);
// A filled rectangle a game puts on the composed frame, over the lit
// picture and under the windows (the platform canvas's fills and lines);
// the colour is RGB565.
struct TFrameFill {
  TRect Rect;
  uint16_t Colour;
};

// Whether a timed step is due: more than ms since the stamp (the clock's
// difference taken modulo 2^32).
inline bool DrelDue(uint32_t now, uint32_t stamp, uint32_t ms) { return now - stamp > ms; }

// The number board: a 60 x 60 board with one or two digits.
class TDrel_Number {
 public:
  TDrel_Number();
  // Where Draw puts the digit cells for a value: the source rectangles of the
  // one-digit strip (Single) or the two-digit strip (Tens, Units), empty
  // rectangles where nothing of that strip shows.
  struct Cells {
    TRect Single{}, Tens{}, Units{};
  };
  static Cells CellsOf(int32_t value);
  void Draw(Tqm_MemSur& dest, int32_t value) const;

  int32_t X = 90, Y = 60;
  Tqm_Mem8bit Number, Number01, NumBoard;
};

// The slot of the first item with that id among the used slots of the own
// role's third container, or -1.
int32_t FindBagItem(uint16_t itemId);

// At the end of a game played inside a region event (the control panel's
// event mode is 3): sends the event's three values and whether the player
// fully succeeded. Nothing otherwise.
void EventResultMessage(bool success);
// Whether the region event's mini-game mode is on.
bool DrelEventMode();
