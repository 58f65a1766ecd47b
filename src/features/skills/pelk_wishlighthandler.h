// The wish lights: a board of 36 wishes, each with the wishing player's
// name, its text and whether it is shown; the mode the wish editor opens in
// and whether one of the wishes is the own player's. The wish editor asks
// for the own wish.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_WhishLightHandler {
 public:
  static constexpr int kWishCount = 36;
  struct Wish {
    std::string Name;
    std::string Text;
    uint8_t Shown = 0;
  };
  std::array<Wish, kWishCount> Wishes{};  // wishes 1..36 at 0..35
  uint8_t Mode = 0;
  uint8_t OwnWish = 0;
  void Clear() {
    Wishes = {};
    OwnWish = 0;
  }
};

// The wish editor window.
class TPelk_EditWishMsg : public Tqm_Form {};

// The handler (null until the server lights the wishes) and the editor
// (null while closed).
extern TPelk_WhishLightHandler* WhishLightHandler;
extern TPelk_EditWishMsg* EditWishMsg;
