// The stored-value card market between players: the list window of the
// cards on offer (buy one, withdraw the own listing) and the listing form
// where a seller gives the card's number and password and the price in
// money, in items or both. The server keeps the listings and carries out
// every trade. The card number and password are sent once and kept nowhere
// else: not in the form after sending, not in any log.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;
class Tqm_ScrollButton;

// One listing as received (37 bytes).
struct TMonthCardListing {
  int32_t SellerId = 0;
  uint16_t Points = 0, Days = 0;
  int32_t Price = 0;
  uint16_t Quantity = 0;  // of the required item (0: none)
  uint16_t ItemId = 0, ItemWord = 0;
  uint8_t ItemByte = 0;
  std::string SellerName;  // at most 16 bytes
  uint8_t CardKind = 0;
};

class Tzor_MonthCard_info_type : public Tqm_Form {
 public:
  static constexpr int32_t kRecordSize = 37;
  static constexpr int32_t kShownRows = 14;
  static constexpr int32_t kThumbMin = 42, kThumbMax = 345;
  Tzor_MonthCard_info_type();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Empties the listings and makes the window active.
  void ClearListings();
  // The listings join the list. The top row, selection and shown count
  // come back within the new list.
  void AddListings(std::vector<TMonthCardListing> listings);
  void UpdateCount();
  void LineUp();
  void LineDown();
  // The thumb stands for the top row along its travel; dragged, it moves
  // the top row (more than 14 listings).
  void PlaceThumb();
  void ThumbMoved();
  // The links.
  void OpenListingForm();
  void Withdraw();
  void Buy();

  std::vector<TMonthCardListing> Listings;
  int32_t SelectedRow = -1;
  int32_t TopRow = 0;
  int32_t ShownCount = 0;
  Tqm_Button* CloseButton = nullptr;  // children: freed with the window
  Tqm_ScrollButton* Thumb = nullptr;
  int32_t ListFrame = -1;  // "cser_3", the rows' frame
};

// The listing form: card number, password, item name, quantity, money.
class Tzor_InputPriceForm : public Tqm_Form {
 public:
  // The resend button exists only while the role's test flag is on.
  Tzor_InputPriceForm();
  // The kept request (number and password) is wiped.
  ~Tzor_InputPriceForm() override;
  void Paint() override;
  // The test aid: the last listing sent, sent again while the test flag is
  // still on; nothing before the window sent anything.
  void ResendClick();
  // Overwrites the kept request.
  void WipeLastRequest();
  // Makes the editor 0..4 active and the form modal.
  void Focus(int32_t field);
  // Checks the fields in order (each refusal notes, focuses the field and
  // sends nothing), then sends the listing and closes the form and the list.
  void Confirm();
  static bool IsDigits(std::string_view text);
  // The named item: tradeable in classes 1, 2, 10 and 11.
  bool CheckItemName(uint16_t& itemId, uint8_t& itemByte);

  Tqm_Editor* Editors[5] = {};  // children: freed with the form
  Tqm_Button* CancelButton = nullptr;
  Tqm_Button* ResendButton = nullptr;  // null without the test flag
  // The whole listing request last sent (code byte first), kept only while
  // the test flag is on.
  std::string LastRequest;
};

// The list window made (registered) when missing, filled with the listings.
void ShowMonthCardListings(std::vector<TMonthCardListing> listings);
void CloseMonthCardInfo();
void CloseInputPriceForm();
