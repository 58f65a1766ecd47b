// The repair window shared by the two players of an item repair: the item
// to repair, the repair items it needs, the items given in return and the
// fee. The server relays every step to both sides (code 189).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gamedata/compos_table.h"

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_Button;
class Tqm_Editor;

class TPelk_HighLevelSkillRepair : public Tqm_Form {
 public:
  TPelk_HighLevelSkillRepair();
  ~TPelk_HighLevelSkillRepair() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The grids (filled on tab 1): the item to repair (1 x 1), the repair
  // items needed (4 x 3) and the items given (4 x 2); the fee box (at most
  // 8 bytes).
  TDrel_Grid* ItemGrid = nullptr;
  TDrel_Grid* NeedGrid = nullptr;
  TDrel_Grid* GivenGrid = nullptr;
  Tqm_Editor* FeeBox = nullptr;
  TDrel_Grid* BagGrid = nullptr;
  Tqm_Button* PayButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  // The crafting recipe of the item in the repair cell; all zero for none.
  ComPosRecipe RepairRecipe{};

  // ---- the rules ----------------------------------------------------------------
  // The recipe number of an item: the series entry for the advanced series
  // ranges 34481 + 20 j .. 34488 + 20 j, else the product's recipe; 0 none.
  static uint16_t RecipeNumberOf(uint16_t itemId);
  // The ice-series crystal (0..11, crystal 16307 + k) of a product; -1 none.
  static int IceCrystalOf(uint16_t productId);
  // The life-skill entry (1-based: 8, 4 or 2) a product's repair needs; 0 none.
  static int SkillEntryOf(uint16_t productId);
  // Whether an item is a crystal the recipe's item takes.
  bool CrystalMatches(uint16_t itemId) const;
  // The crystal the item needs, as the window writes it; empty for none.
  std::string NeedText() const;
  bool SkillEnough() const;

  // ---- the grids' events (true: the item is accepted) --------------------------
  bool ItemIn(uint16_t itemId, uint16_t word, uint8_t itemByte);
  bool CrystalIn(uint16_t itemId, uint16_t word, uint8_t itemByte);
  bool GivenIn(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // An item leaving the crystal grid or the given grid, displaced by an
  // item dropped on its cell: its removal is reported (always allowed).
  bool CrystalOut(uint16_t itemId, uint16_t word, uint8_t itemByte);
  bool GivenOut(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // An item arriving in the bag from the crystal grid or the given grid.
  bool BagIn(const std::string& fromCaption, uint16_t itemId, uint16_t word, uint8_t itemByte);
  // ---- the buttons -----------------------------------------------------------------
  void RepairClick();
  // The money typed, offered to the partner; more than carried resets it.
  void PayClick();
  // Close and cancel: the cancel decision, the deal flags cleared.
  void CloseClick();

  // Places an item (id, word as the count, byte as the kind) in a grid's
  // first tab, or takes the first cell holding it out again; true when a
  // grid holds it. A null grid holds nothing.
  static void PlaceItem(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte);
  static void TakeItem(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte);
  static bool Holds(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte);

  // Raises the window and makes it modal: the fee box is the active widget
  // on the side that repairs (requester flag clear), else the window.
  void ShowModal(bool requester);
};

// Closes the repair window: modal state released, unregistered and freed
// (nothing when none is open).
void CloseHighLevelSkillRepair();
