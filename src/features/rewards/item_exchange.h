// The item exchange: the rates of dat\Exchange.dat (requirement items and
// money for a reward item, with conditions) in seven category tabs, and the
// window that checks a quantity against the bag and sends one exchange
// request per unit.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_OrderImage;

class TDrel_ScrollBar;
class Tqm_Button;

inline constexpr std::size_t kExchangeRecordSize = 47;
inline constexpr int kExchangeTabCount = 7;

struct ExchangeRec {
  struct Condition {
    uint8_t Kind = 0;
    uint32_t Value = 0;
  };
  struct Requirement {
    uint16_t ItemId = 0;
    uint8_t Quantity = 0;
  };
  uint16_t Id = 0;
  uint8_t Tab = 0;  // 1..7
  std::array<Condition, 5> Conditions{};
  uint16_t RewardId = 0;
  uint8_t RewardQuantity = 0;
  std::array<Requirement, 4> Requirements{};
  uint32_t Money = 0;
};

// The table file: a word not used, the count, then the records. A count
// above what the file holds reads only the whole records there are (with a
// warning); a file shorter than its header is an error naming the field.
std::vector<ExchangeRec> ReadExchangeTable(std::string_view file);
// The file form of one record.
std::string EncodeExchangeRecord(const ExchangeRec& rec);
// The caption of tab 1..7 ("" outside).
std::string ExchangeTabCaption(int tab);
// The hint of an entry's conditions: one piece per condition of kind 1..5,
// joined with "_".
std::string ExchangeConditionText(const ExchangeRec& rec);

// The result of the client's own check of a quantity.
enum class ExchangeCheck : uint8_t { Ok = 0, Unmet = 1, NoRoom = 2 };
std::string ExchangeResultText(ExchangeCheck result);

class TItem_Exchange : public Tqm_Form {
 public:
  TItem_Exchange();

  int32_t FirstShown = -1;
  int32_t CurrentTab = 1;
  bool Filter = false;
  std::vector<ExchangeRec> Table;
  std::vector<const ExchangeRec*> ShownList;
  // The entries of each page row's exchange button (shown or not).
  std::array<bool, 3> ButtonShown{};
  int32_t ScrollPosition = 0;  // the scroll bar's position
  int32_t ScrollCount = 0;     // the scroll bar's count (shown entries - 1)

  // Reads dat\Exchange.dat beside the program (none: an empty table).
  void LoadTable();
  void SetTable(std::vector<ExchangeRec> table);
  void RefreshList();
  void LayoutPage();
  bool CanExchange(const ExchangeRec& e) const;
  ExchangeCheck CheckExchange(const ExchangeRec& e, int32_t quantity) const;
  // A press on the window: a tab, the filter box, then the list again.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The exchange button of page row r: the quantity prompt (1..99, the row
  // as its tag).
  void ExchangeButtonDown(int32_t row);
  // The prompt's answer: the check, one request per unit when it passes,
  // and the result line.
  void QuantityEntered(bool ok, int32_t quantity, int32_t row);

  // The background, the filter box, the tabs, each page row's requirements,
  // money and reward; the page follows the scroll bar.
  void Paint() override;
  // Paint, the hints under the mouse, the children.
  void Draw(Tqm_MenuHandler& handler) override;
  // The close button's press: the window goes at the next tick.
  void CloseClick();

  int32_t Background = -1;  // "cser_3"
  // Expires with the window: prompts and questions it opened check it
  // before they call back, so an answer after the window went does nothing.
  std::shared_ptr<char> Life = std::make_shared<char>(0);
  TDrel_ScrollBar* ScrollBar = nullptr;
  std::array<Tqm_Button*, 3> ExchangeButtons{};
  // Per page row its four requirement items and its reward, each described
  // when the mouse rests on it; placed by the row they show.
  std::array<std::array<Tqm_OrderImage*, 4>, 3> RequirementImages{};
  std::array<Tqm_OrderImage*, 3> RewardImages{};
};

// Makes (reading the table), registers and shows the window as the modal one.
void OpenItemExchange();
void CloseItemExchange();
