// The materials window of the zone store: stone, charcoal, steel and wood
// in steps of 10,000 units, paid from the money the role carries. The
// purchase goes to the server as a headquarters request; nothing changes
// here until the server answers through other messages.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TMib_ZoneStoreResForm : public Tqm_Form {
 public:
  static constexpr int kMaterials = 4;  // stone, charcoal, steel, wood
  static constexpr int32_t kStep = 10000;
  // The unit price of each material and its tag on the wire.
  static constexpr std::array<uint8_t, kMaterials> kUnitPrices = {1, 1, 1, 1};
  static constexpr std::array<uint8_t, kMaterials> kTags = {2, 4, 3, 1};

  TMib_ZoneStoreResForm();
  ~TMib_ZoneStoreResForm() override;

  void Paint() override;

  // Makes the window the active one and modal.
  void Open();
  // Sum of unit price x quantity.
  int64_t ComputeTotal() const;
  // A "+" adds a step unless the quantity or the total would pass 2^31 - 1;
  // a "-" takes a step off, never below 0.
  void AddStep(int material);
  void SubStep(int material);
  // The request's records: for each material with a quantity, its tag and
  // the quantity (u32).
  std::string RequestRecords() const;
  // Not enough money: "金钱不足"; else the request goes and the window ends.
  void BuyClick();
  // Ends the window without sending.
  void CloseClick();

  std::array<int32_t, kMaterials> Quantities{};

 private:
  void EndWindow();
};
