// The item information panel: the description lines of one item, shown as
// the window manager's pop-up next to what the mouse points at.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_ItemInfoForm : public Tqm_Form {
 public:
  Tqm_ItemInfoForm();
  ~Tqm_ItemInfoForm() override;

  void Paint() override;

  uint16_t ItemId = 0;
  uint16_t Count = 0;
  uint8_t State = 0;
  int32_t Extra = -1;
  std::vector<std::string> Lines;
};

// The panel; null while it does not exist.
extern Tqm_ItemInfoForm* ItemInfoForm;

// Fills the panel with the item's description, places it centred on
// (centreX, centreY) but at least 20 pixels inside the 800 x 600 screen on
// every side, and makes it the window manager's pop-up. Nothing without a
// panel.
void BuildItemInfo(Tqm_ItemInfoForm* panel, uint16_t itemId, uint16_t count, uint8_t state, int32_t centreX,
                   int32_t centreY, int32_t extra);
