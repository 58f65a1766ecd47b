// What the characters' figure pass draws with: the character picture
// compositor's figures and the overlay frames laid over them on the screen
// work picture. The default canvas hands the figures to MainRole (nothing
// without one) and the frames to the picture; a test puts a recording
// canvas in its place.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/kernels.h"

class Tqm_MemSur;

class Tqm_FigureCanvas {
 public:
  virtual ~Tqm_FigureCanvas() = default;
  // A look-code figure; small: the map view's three-quarter form.
  virtual void Role(bool small, int32_t x, int32_t y, int32_t code, int32_t action, int32_t dir, int32_t frame,
                    int32_t marker, Tqm_MemSur& dest);
  // A composed character from its figure and three visible item ids.
  virtual void Composite(bool small, int32_t x, int32_t y, int32_t figure, int32_t pose, int32_t dir, int32_t frame,
                         std::array<uint16_t, 3> items, int32_t marker, Tqm_MemSur& dest);
  // A composed character lifted off the ground in the couple pose: its own
  // shadow stays lift pixels below it (style 5, or 4 for the three-quarter
  // form).
  virtual void LiftedComposite(bool small, int32_t x, int32_t y, int32_t figure, int32_t pose, int32_t dir,
                               int32_t frame, std::array<uint16_t, 3> items, int32_t marker, uint8_t lift,
                               uint8_t style, Tqm_MemSur& dest);
  // The battle's figures with the figure calls' own flags: a look-code
  // figure (body, shadow, the jump shadow sprite), and a composed character
  // (hideBody, shadow, equipment, shadowKind 4: the jump shadow alone).
  virtual void BattleRole(int32_t x, int32_t y, int32_t code, int32_t action, int32_t dir, int32_t frame, int32_t tint,
                          uint8_t jumpShadow, Tqm_MemSur& dest);
  virtual void BattleComposite(int32_t x, int32_t y, int32_t figure, int32_t action, int32_t dir, int32_t frame,
                               std::array<uint16_t, 3> items, int32_t tint, uint8_t hideBody, uint8_t shadow,
                               uint8_t equipment, uint8_t shadowKind, Tqm_MemSur& dest);
  // A frame of a picture blended additively with its top-left at (x, y).
  virtual void Additive(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur& dest);
  // A frame of a picture drawn colour-keyed with its top-left at (x, y).
  virtual void Keyed(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur& dest);
};

// The canvas of the figure pass in place of the default; null: the default.
extern Tqm_FigureCanvas* FigureCanvas;
// FigureCanvas, or the default canvas.
Tqm_FigureCanvas& ManFigureCanvas();
