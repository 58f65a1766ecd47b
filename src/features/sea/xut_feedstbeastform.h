// The sea headquarters' sacred beast fed with items: the feedable items of
// the own role's fourth container in an item grid (refilled every frame); a
// click asks how many and sends them (0xA6 0x05).
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_Button;
class Tqm_CloseButton;

class TXut_FeedStBeastForm : public Tqm_Form {
public:
  TXut_FeedStBeastForm();
  ~TXut_FeedStBeastForm() override;

  void ShowModal();
  void Paint() override;
  void Draw(Tqm_MenuHandler &handler) override;
  // Tab 4 of the grid := the feedable items of the fourth container.
  void FillGrid();
  // The ids 59001..59096, 59301..59396, 59501..59530 and 61101..61130, and
  // items whose first effect is 8001..8004.
  static bool IsFeedable(uint16_t itemId);
  // The grid's click: the window hides and the count is asked for.
  void ItemClicked(uint16_t itemId);
  // The answer (a cancelled question reports -1): a count outside
  // 1..owned gives a note and the window again; on OK the feeding is sent.
  void CountAnswered(bool ok, int32_t count);

  Tqm_CloseButton *CloseButton = nullptr;
  Tqm_Button *BackButton = nullptr;
  TDrel_Grid *Grid = nullptr;
  int32_t GridPicture = -1;
  int32_t OwnedCount = 0;
  uint16_t FeedItem = 0;
};

// The panel's feed button: the window (made when missing), shown modal.
void OpenFeedStBeastForm();
void CloseFeedStBeastForm();
