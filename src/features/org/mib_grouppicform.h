// The portrait strip of the own group: the leader's and the members'
// portraits in a row at the top-left corner of the screen, with life bars
// in a battle and the red "令" over the holders of a command token in the
// token battle; the mouse resting on a portrait shows the player's name.
// It owns no widgets and no data; one instance lives through the game
// stage, registered with the window manager but never made visible.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Man;

class TMib_GroupPicForm : public Tqm_Form {
 public:
  // Portrait places are this far apart, portraits 36 x 36.
  static constexpr int32_t kPlaceStep = 38;
  static constexpr int32_t kBarMax = 36;

  TMib_GroupPicForm();

  // The strip of the frame (drawn whether visible or not); the portrait
  // under the mouse becomes the hover widget with the player's name as hint.
  void Draw(Tqm_MenuHandler& handler) override;
  void DrawHint() override;

  // The life bar's length 0..36 of a side-1 fighter: the last present one
  // with that id and a maximum life above -1; 0 without one.
  static int32_t LifeBarLength(int32_t characterId);
  // The bar's colour by its length: green above 26, red below 10, else yellow.
  static uint16_t LifeBarColour(int32_t length);
  // The character holds a command token: the token battle (kind 14 on map
  // 1739700) lists it among the first four token holders.
  static bool HoldsToken(int32_t characterId);
  // The portrait picture of a face number; -1 for none.
  static int32_t PortraitOf(uint8_t face);

 private:
  void DrawPlace(int32_t place, const Tqm_Man* man, int32_t id, bool portrait, bool battle);
};
