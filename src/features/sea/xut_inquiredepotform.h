// The sea headquarters' stock window: for each of the five facility kinds
// how many devices exist in all (placed in the zone plus in store) and how
// many are still in store. It opens empty from the command panel, counts
// the placed devices from the kept equipment list, and becomes modal when
// the server's stored counts arrive.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_CloseButton;
class Tqm_Label;

class TXut_InquireDepotForm : public Tqm_Form {
 public:
  static constexpr uint16_t kFirstDevice = 49053;
  // One stock record: an item and its count.
  struct StockEntry {
    uint16_t Item = 0, Count = 0;
  };
  // The counts of one facility kind.
  struct Counts {
    uint16_t Placed = 0, Stored = 0, Total = 0;
  };

  TXut_InquireDepotForm();
  ~TXut_InquireDepotForm() override;
  // The placed devices of the equipment list (u16 N, N records of type u8,
  // x u16, y u16, value i32): types 30 tower, 40 battery, 20 water gate,
  // 50 large mine, 60 small mine. A list cut short counts its whole records.
  void CountPlaced(const std::string& equipment);
  // The stock: the counts of items 49053..49057 are the stored ones (the
  // kinds not named keep theirs); then the rows.
  void SetStock(const std::vector<StockEntry>& stock);
  // A kind with devices: its name padded to 20 bytes, the total padded to
  // 14 and the stored count padded to 14; a kind without keeps its name.
  void BuildRows();
  void ShowModal();
  void NextPage();
  void PreviousPage();
  void CloseWindow();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* PreviousPageButton = nullptr;
  Tqm_Button* NextPageButton = nullptr;
  Tqm_Label* HeaderLabel = nullptr;
  std::array<std::string, 20> Rows{};
  uint8_t Page = 0;
  std::array<Counts, 5> Kinds{};
};

// The command's opening: the window made and registered when missing.
TXut_InquireDepotForm& OpenInquireDepotForm();
