// The pet shop: the fixed list of fourteen pet kinds as item icons, the
// player's money, and for the pet the player clicks its animated picture and
// its price; buy sends the purchase. The offers live in a small list object
// that the window fills each time it is shown; the prices and item bytes
// come from the item table.
#pragma once
#include <array>
#include <cstdint>

#include "features/pets/rf_petitemgrid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_scroll.h"

struct PetStoreOffer {
  uint16_t ItemId = 0;  // the pet kind
  uint16_t Word = 0;
  uint8_t Byte = 0;
  uint32_t Price = 0;
};

class Trf_PetStore {
 public:
  static constexpr int32_t kCapacity = 100;
  void Clear() { Count = 0; }
  // Appends at the count (nothing once the list is full).
  void AddOffer(uint16_t id, uint16_t word, uint32_t price, uint8_t itemByte);

  int32_t Count = 0;
  std::array<PetStoreOffer, kCapacity> Offers{};
};

class Trf_PetStoreForm : public Tqm_Form {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kVisibleRows = 4;

  Trf_PetStoreForm();
  ~Trf_PetStoreForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Init, the offers anew; shown, active and modal.
  void ShowForm();
  void CloseForm();
  // Nothing selected, top row 0, the money label from the role.
  void Init();
  // The fixed kinds with their item bytes and prices.
  void FillOffers();
  // A shop cell pressed: the offer's picture and price (an index without an
  // offer changes nothing).
  void SelectOffer(int32_t index);
  // The pet number of the selected position (for the fixed list, the
  // offer's kind minus 52000).
  static uint8_t PetNumberOf(uint8_t position);
  void BuyClick();
  void ClearClick();
  static TPoint PetOffset(int32_t picture);

  // The offers' cells (view kind 0), arrows and thumb.
  Trf_PetItemGrid Grid;
  uint8_t Selected = 0;  // 1-based list position, 0 none
  int32_t PictureId = 0;
  uint32_t Price = 0;
  uint8_t FrameDelay = 150;
  uint32_t StepTime = 0;
  uint8_t Frame = 0;
  uint8_t Direction = 5;

  Tqm_Button* BuyButton = nullptr;
  Tqm_Button* ClearButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_FixedLabel* MoneyLabel = nullptr;
  Tqm_FixedLabel* PriceLabel = nullptr;
};

// The NPC service and the prompt answer that open the shop: refused while
// all five pet slots are used or a pet is with the player; otherwise the
// window is made once and shown.
void OpenPetStoreForm();
