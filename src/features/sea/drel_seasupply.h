// The ship supplies window: how much food, how many sailors and shells of
// five kinds a ship takes on (kind 1 before a departure, 2 for a ship chosen
// at the harbour, 4 at the supply dock), or how much of the own ship's
// stock goes to another ship at sea (kind 3, eight rows with the thunder
// bomb). Amounts above the room are cut back with a log line.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;
class Tqm_Button;

class TDrel_SeaSupply : public Tqm_Form {
 public:
  static constexpr std::array<uint16_t, 8> kPrices = {0, 10, 500, 200, 400, 600, 700, 800};  // rows 1..7
  static constexpr std::array<int32_t, 9> kFewestSailors = {0, 10, 20, 50, 70, 140, 180, 20, 10};  // ship kinds 1..8

  explicit TDrel_SeaSupply(uint8_t kind);
  ~TDrel_SeaSupply() override;
  // Fills the rows from the payload by kind (a truncated row record ends
  // the rows) and shows the window.
  void ShowSupply(const std::string& payload);
  void CheckRow(int32_t row);
  void Plus(int32_t row);
  void Minus(int32_t row);
  void Confirm();
  void Reset();
  void Finish();
  void EditorClicked(int32_t row);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The editor's number (0 for an empty or non-numeric text).
  int32_t Amount(int32_t row) const;
  void SetAmount(int32_t row, int64_t v);
  bool IsDigits(int32_t row) const;
  int32_t OwnStock(int32_t row) const;
  uint8_t OwnShipKind() const;

  std::array<Tqm_Editor*, 9> Editors{};  // 1..8
  std::array<uint16_t, 9> BaseAmounts{};
  std::array<int32_t, 9> Amounts{}, Capacities{}, Remaining{};
  int32_t AmmoCapacity = 0;
  int32_t EditingRow = -1;
  uint8_t Kind = 0, RowCount = 7, LastWarnedRow = 0;
  int32_t Picture = -1;
};

void OpenSeaSupply(uint8_t kind, const std::string& payload);
// Closes the window: the command panel's pending value becomes 0.
void CloseSeaSupply();
