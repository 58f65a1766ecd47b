// The six-number lottery's ticket window and its number picker.
//
// The player fills in a ticket of one of five kinds (own numbers, computer
// picks, full, smart and group wheels), lets a wheel be expanded into its
// six-number groups (large wheels on the builder thread, drained once a
// frame) and buys. The window also keeps the lottery state the server
// reports: the group counts of the current issue, the issue on sale and
// whether its sales are closed.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/lottery/b_composenums.h"
#include "graphics/widgets/qm_grbasic.h"

class TB_ComboBox;
class TB_GroupListBox;
class TB_Image;
class TB_Label;
class Tqm_Button;
class Tqm_Label;

// The ticket kinds (the kind number of the purchase records is kind + 1).
enum TicketKind : uint8_t {
  OwnNumbers = 0,
  ComputerPicks = 1,
  FullWheel = 2,
  SmartWheel = 3,
  GroupWheel = 4,
};

constexpr uint64_t kLottoGroupPrice = 2000;

class TB_SelectNumForm : public Tqm_Form {
 public:
  TB_SelectNumForm();
  // Stops and joins a running builder.
  ~TB_SelectNumForm() override;

  void Paint() override;
  // Takes the builder's groups of this frame, then draws; the picker over it.
  void Draw(Tqm_MenuHandler& handler) override;

  // Appends a group line; the totals follow the rows listed.
  void AddGroupLine(const lotto::Group& group);
  void ComposeFullWheel(std::vector<uint8_t> numbers);
  void ComposeSmartWheel(std::vector<uint8_t> preferred, const std::vector<uint8_t>& excluded);
  void ComposeGroupWheel(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second, uint8_t pick);
  // Stops a running builder and waits for it; no line of it arrives after.
  void StopComposeThread();
  // Main thread, once a frame: the builder's groups handed over so far; at
  // the end of its listing the compose button comes back.
  void TakeComposedGroups();

  void SetTicketKind(uint8_t kind);
  void SetCellNumber(int32_t cell, uint8_t number);

  // The event handlers.
  void KindTabClick(uint8_t kind);
  void ComputerPicksTabClick();
  void CellMouseDown(int32_t value);
  void AllClick();
  void ComposeClick();
  void StopClick();
  void ClearClick();
  void BuyClick();
  void CloseClick();
  // The answer of the count dialog of computer picks.
  void BuyComputerPicks(bool confirmed, int64_t count);

  // The wheel's number of groups and price; 0 when it cannot be bought.
  uint64_t GroupCountOfTicket() const;

  bool Composing() const { return ComposeThread != nullptr; }
  std::string GroupCountText() const;
  std::string TotalMoneyText() const;

  std::array<TB_Image*, 5> KindTabs{};  // by kind
  TB_Label* AllLabel = nullptr;
  Tqm_Label* GroupCountLabel = nullptr;
  Tqm_Label* TotalMoneyLabel = nullptr;
  TB_GroupListBox* GroupList = nullptr;
  Tqm_Button* CloseButton = nullptr;
  std::array<TB_Image*, 49> NumberCells{};
  std::array<TB_Image*, 49> SecondCells{};
  std::array<TB_Image*, 5> PreferredCells{};
  std::vector<uint8_t> FirstNumbers;
  std::vector<uint8_t> SecondNumbers;
  Tqm_Label* PreferredLabel = nullptr;
  Tqm_Label* ExcludedLabel = nullptr;
  Tqm_Label* FirstGroupLabel = nullptr;
  Tqm_Label* SecondGroupLabel = nullptr;
  Tqm_Label* PickLabel = nullptr;
  TB_ComboBox* PickCombo = nullptr;
  uint8_t TicketKind = OwnNumbers;
  int32_t FramePicture = -1;
  int32_t SelectedCell = -1;
  std::unique_ptr<lotto::TB_AddComposeNums> ComposeThread;
  // The groups of own numbers and of computer picks held for the issue, as
  // the server last reported them (code 151 sub-codes 31 and 32).
  uint16_t OwnGroupCount = 0, ComputerGroupCount = 0;
  Tqm_Button* ComposeButton = nullptr;
  Tqm_Button* StopButton = nullptr;
  Tqm_Button* ClearButton = nullptr;
  Tqm_Button* BuyButton = nullptr;
  uint16_t CurrentIssue = 0;
  bool SalesClosed = false;
  // The NPC service that opened the window waits for it: its action is
  // ended once, when the window closes (and only then).
  bool EndsAction = false;

 private:
  void ShowCell(TB_Image* cell, uint8_t number);
  void PlaceSecondCells();
  void SetTotals(uint64_t groups);
  // The list of a cell value for the current kind, its index, its cells and
  // its last allowed index; false for a value of no list.
  bool CellList(int32_t value, std::vector<uint8_t>*& list, size_t& index, TB_Image* const*& cells,
                size_t& lastIndex);
  void StartBuilder(uint8_t kind, std::vector<uint8_t> numbers, std::vector<uint8_t> others, uint8_t pick);
  void ListDirect(const lotto::Wheel& wheel);
  // The group-wheel checks of compose and buy: k (clamped to group 1) or 0
  // after a refusal note.
  uint8_t CheckedPick();
  // The checks of compose and buy for own numbers and the full and smart
  // wheels: false after a refusal note (true for the other kinds).
  bool NumbersReady() const;
};

// The number picker: 49 numbers and an empty cell.
class TB_SelectNumPop : public Tqm_Form {
 public:
  TB_SelectNumPop();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void NumberMouseDown(int32_t index);

  std::array<TB_Image*, 50> PopCells{};
  Tqm_Button* CloseButton = nullptr;
};

// Makes the ticket window and the picker when they do not exist (hidden).
void OpenSelectNumForm();
// Shows the ticket window modal at its own-numbers kind.
void ShowSelectNumForm();
// Hides the ticket window (its builder stopped). Ends the NPC action that
// opened it, once.
void CloseSelectNumForm();
void OpenSelectNumPop();
void ShowSelectNumPop();
void HideSelectNumPop();
// The money compared with a price: the own role's attribute 60.
uint32_t LottoMoney();
