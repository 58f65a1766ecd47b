// The Q-pet trade window: the first trader gives a Q-pet, the second may add
// items and pays the price. The server drives it; the window keeps the
// offered pet, the two lists of listed items, the price and the flags of the
// trade, and applies a finished trade to the own role. One instance, made on
// the trade's first message; closing hides it (its pending flag outlives the
// closing).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/pets/rf_petitemgrid.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_FixedLabel;
class Tqm_ScrollButton;

class Trf_PetTradeForm : public Tqm_Form {
 public:
  static constexpr int kListCapacity = 350;
  static constexpr int32_t kVisibleRows = 6;
  static constexpr uint8_t kPageCount = 3;

  Trf_PetTradeForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  struct ListedItem {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t Byte = 0;
  };
  // What the offered pet shows.
  struct Offer {
    uint32_t Kind = 0;
    uint8_t Tameness = 0;
    std::string FirstTrader, SecondTrader;
    uint8_t Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0, Mood = 0;
    uint8_t Sick = 0, GrowthPoints = 0;
    uint32_t Growth = 0;
    uint8_t Emotion = 0;  // from the mood
  };

  // 1: the own role gives the pet; 2: the own role is the second trader.
  uint8_t Side = 0;
  // Set by Start and Complete, cleared by Reset and by the next purchase or
  // abandon result, which then reports the end of the trade.
  uint8_t TradePending = 0;
  // 1 while the own side may still change its offer and confirm (the
  // confirm button and the partner's confirmation clear it).
  uint8_t OwnConfirmation = 0;
  // 1 after the other trader confirmed.
  uint8_t PartnerConfirmed = 0;
  int32_t Price = 0;
  // Slots in order; a removed entry leaves an empty slot (item id 0) that
  // the next added entry fills.
  std::vector<ListedItem> PetList, ItemList;
  static int32_t ListedCount(const std::vector<ListedItem>& list);
  Offer Offered;

  // Reset, the side, the trade pending; raised and modal.
  void Start(uint8_t side);
  // The own current pet goes into the trade (a request; the server's add
  // notice lists it).
  void OfferOwnPet();
  void ShowOffer(const Offer& offer);
  // A pet kind (52001..52019) to the pet list, any other item to the item
  // list; on side 2 an item also leaves the player's bag.
  void AddListedItem(uint16_t id, uint16_t word, uint8_t byte);
  // The matching item leaves the item list; on side 2 it comes back into
  // the player's bag.
  void RemoveListedItem(uint16_t id, uint16_t word, uint8_t byte);
  // Stores the offer and shows it in the money label.
  void SetPrice(int32_t price);
  // On side 2 the listed items go back into the bag; the item list empties.
  void Cancelled();
  // A right click on item cell index (from 0) while the offer may change:
  // side 2 asks to take that item out of the trade.
  void WithdrawItem(int32_t index);
  // Buttons. Close asks the server to cancel (its notice closes the window);
  // confirm and taking the confirmation back are told to the server; the
  // money button asks side 2 for its offer.
  void CloseClick();
  void ConfirmClick();
  void UnconfirmClick();
  void MoneyClick();
  void ItemsClick();
  // Applies the trade to the own role: side 1 takes the price and the
  // listed items, side 2 pays the price (money never below 0) and takes the
  // listed pets. The lists empty.
  void Complete();
  // Empties the trade: lists, price, the offered pet (no longer drawn), flags.
  void Reset();
  // Hides the window and leaves the window manager's modal state.
  void CloseForm();

  static bool IsPetKind(uint16_t id) { return id >= 52001 && id <= 52019; }

  // ---- the info pages and the item grid ----
  void PrevPageClick();
  void NextPageClick();
  // The page thumb follows the page; dragging it sets the page.
  void PlacePageThumb();
  void PageThumbMoved();
  // Rows of the grid from the item count (called on every change of the list).
  void UpdateRows();
  // The offered pet's place for a picture id, and its frame delay.
  static TPoint PetOffset(int32_t picture);
  uint16_t AnimationDelay() const;
  // The info page's labels and values (label, value, value colour; the value's x).
  struct InfoRow {
    const char* Label;
    std::string Value;
    uint16_t Colour;
    int32_t ValueX;
  };
  std::vector<InfoRow> InfoRows() const;

  uint8_t Page = 1;
  // The item list's cells (view kind 2), arrows and thumb.
  Trf_PetItemGrid Grid;
  // The offered pet's picture (0: nothing drawn) and its animation.
  int32_t PictureId = 0;
  uint32_t StepTime = 0;
  uint16_t FrameDelay = 150;
  uint8_t Frame = 0;
  uint8_t Direction = 5;

  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* PrevPage = nullptr;
  Tqm_Button* NextPage = nullptr;
  Tqm_ScrollButton* PageThumb = nullptr;
  Tqm_FixedLabel* MoneyLabel = nullptr;

 private:
  void DrawPet();
  int32_t TrackPicture = -1;
};
