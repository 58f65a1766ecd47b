// A wishing light of the wishing scene: five animated frames of a lantern
// standing on the map, drawn in the map's painter order; a light with a
// wish shows its wisher's name, and a press reads the wish or makes one.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

class TPelk_WishLight : public TObject {
 public:
  static constexpr int32_t kWidth = 95;
  static constexpr int32_t kHeight = 204;
  static constexpr uint16_t kWishScene = 2808;

  // Light 1..36 at its map point; lights 12..20 and 32..36 are the second
  // picture.
  TPelk_WishLight(int32_t number, int32_t x, int32_t y);
  // The picture of light 1..36: "glt001" for 12..20 and 32..36, else "glt002".
  static const char* PictureName(int32_t number);
  // The window manager's press on the hovered light.
  virtual void Select() { Click(); }
  // Reads the light's wish; without one makes the own wish (once a day).
  void Click();
  // Advances the frame every 250 ms and draws it at the screen point.
  void DrawFrame(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
  // The frame; the mouse over an opaque pixel makes the light the hovered
  // map object.
  void DrawAndHit(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
  // The glow of kind 1..4 (its two pictures by the phase) centred on the
  // screen point, brightening the work surface within 800 x 600; only while
  // the own character stands in the scene shown.
  void DrawGlow(int kind, int32_t x, int32_t y, Tqm_MemSur& dest) const;
  // "许愿者：" and the wisher's name under a light with a wish.
  void DrawName(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const;
  // The light's wish as the server told it (the handler's record).
  bool HasWish() const;
  std::string WisherName() const;

  int32_t Phase = 0;
  int32_t Frame = 0;
  int32_t X = 0, Y = 0;
  int32_t Number = 0;
  int32_t Picture = -1;
  uint32_t FrameAt = 0;
};
