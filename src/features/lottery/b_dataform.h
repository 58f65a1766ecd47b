// The record window beside the lottery's draw animation: the player's own
// groups of the drawn issue, one ticket kind after another.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TB_ListBox;

class TB_DataForm : public Tqm_Form {
 public:
  TB_DataForm();

  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  // Sub-message 38 while the animation shows (the issue is not used).
  void AddPurchaseRecords(uint16_t issue, uint8_t kind, uint16_t count, const std::string& body);
  std::vector<std::string> Lines() const;

  TB_ListBox* ResultList = nullptr;
};

void OpenDataForm();
void CloseDataForm();
void HideDataForm();
