// The headquarters chest menu: store goods, take goods, cancel. It opens
// where the mouse stood on the headquarters drawing.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TMib_ListBox7;

class TMib_BoxSelectMenu : public Tqm_Form {
 public:
  // The size of its background picture.
  static constexpr int32_t kWidth = 106;
  static constexpr int32_t kHeight = 200;

  TMib_BoxSelectMenu();
  ~TMib_BoxSelectMenu() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  TMib_ListBox7* List = nullptr;
  int32_t Background = -1;
};
