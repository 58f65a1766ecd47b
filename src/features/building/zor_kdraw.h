// Home furnishing: placing furniture in the own home.
#pragma once
#include <cstdint>

class Tqm_MsgSender;

class TZOR_KDraw {
 public:
  virtual ~TZOR_KDraw() = default;
  uint8_t Furnishing = 0;   // a piece is being placed
  uint8_t DropFlag = 0;
  uint8_t ReleaseFlag = 0;
  uint8_t LayoutSaved = 0;  // the spare furniture layer holds a copy
  // The cell of the piece being placed; MoveSelection as TMib_KDraw's.
  int32_t SelectionX = 0;
  int32_t SelectionY = 0;
  void MoveSelection(int32_t direction);
  // The second-floor door of the house being drawn (2 closed).
  uint8_t UpperDoor = 0;
  // The headquarters drawing's building flag (cleared when the server
  // reports the life of a building of kinds 46001..46999).
  uint8_t BattleFlag = 0;
  // The house's size class (1, 4, 5 or 7 by its style) and its map.
  uint8_t SizeClass = 0;
  int32_t HouseMap = 0;
  // The furnishing kind being placed; 0 none.
  int32_t PlaceKind = 0;
  // The placement preview follows the mouse.
  virtual void FollowMouse(int32_t x, int32_t y) { (void)x, (void)y; }
  // The answers to the house's price questions (1 yes): yes asks through the
  // sender to play at the game board, or to rest, at the quoted price; no
  // sends nothing.
  static void AnswerGamePrice(Tqm_MsgSender* sender, uint8_t answer);
  static void AnswerRestPrice(Tqm_MsgSender* sender, uint8_t answer);
  // Makes the furnishing kind the one being placed.
  void SelectKind(int32_t kind) { PlaceKind = kind; }
};

extern TZOR_KDraw* ZorKDraw;

// One step of a placement selection: 1 up, 2 down, 3 left, 4 right; never
// below cell 0; other directions leave it.
void StepSelection(int32_t direction, int32_t& x, int32_t& y);

// Copies the furniture layer into the spare layer.
inline void SaveHomeLayoutCopy() {
  if (ZorKDraw) ZorKDraw->LayoutSaved = 1;
}
