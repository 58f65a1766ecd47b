// The wish lights: a board of 36 wishes, each with the wishing player's
// name, its text and whether it is shown; the mode the wish editor opens in
// and whether one of the wishes is the own player's. The wish editor asks
// for the own wish.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_WishLight;

class TPelk_WhishLightHandler {
 public:
  static constexpr int kWishCount = 36;
  // The 36 lights at their places of the wishing scene.
  TPelk_WhishLightHandler();
  ~TPelk_WhishLightHandler();
  TPelk_WhishLightHandler(const TPelk_WhishLightHandler&) = delete;
  TPelk_WhishLightHandler& operator=(const TPelk_WhishLightHandler&) = delete;
  // In the wishing scene, the lights whose point lies in the widened view
  // join the map's draw list.
  void AddVisible(uint16_t scene, int32_t viewX, int32_t viewY);
  // The light of a number 1..36 (null for others).
  TPelk_WishLight* Light(int32_t number) const;
  std::array<std::unique_ptr<TPelk_WishLight>, kWishCount> Lights;
  struct Wish {
    std::string Name;
    std::string Text;
    uint8_t Shown = 0;
  };
  std::array<Wish, kWishCount> Wishes{};  // wishes 1..36 at 0..35
  uint8_t Mode = 0;
  // The own player has wished today.
  uint8_t OwnWish = 0;
  void Clear() {
    Wishes = {};
    OwnWish = 0;
  }
};

class TDrel_Memo;

// The wish editor: a wish of up to 100 characters for the light the
// server named (the handler's Mode).
class TPelk_EditWishMsg : public Tqm_Form {
 public:
  TPelk_EditWishMsg();
  ~TPelk_EditWishMsg() override;
  void Paint() override;
  // The memo's lines joined: refused with "你还没许愿啊" when empty, else
  // the wish for the light, and the editor closes.
  void WishClick();
  void Close();
  TDrel_Memo* Memo = nullptr;

 private:
  int32_t Background = -1;
  int32_t FirstPicture = -1;
  int32_t SecondPicture = -1;
};

// The wish of a light (1..36); any click closes it.
class TPelk_ReadWishMsg : public Tqm_Form {
 public:
  TPelk_ReadWishMsg();
  ~TPelk_ReadWishMsg() override;
  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void Open(uint8_t light);
  uint8_t Light = 0;

 private:
  int32_t Background = -1;
};
