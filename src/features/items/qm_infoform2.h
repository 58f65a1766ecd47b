// The merchant's attribute sheet: a reduced twin of the attribute sheet with
// four pages (basic values; attributes and organisation; training points;
// the three trade skills and one state line). The same window, pictures,
// portrait, body map with the wandering figure, arrows and close button.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_randompath.h"
#include "features/items/qm_infoform.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"

class Tqm_InfoForm2 : public Tqm_Form, public SheetFrame, public SheetBasicLabels {
 public:
  static constexpr int kPages = 4;

  Tqm_InfoForm2();
  ~Tqm_InfoForm2() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Writes the values from the own role (each opening).
  void Refresh();
  // Shows the label group of Page and hides the other three.
  void ShowPage();
  void NextPage();
  void PrevPage();
  void CloseButtonDown();

  int32_t Page = 0;
  int32_t LastPage = 0;
  std::vector<int32_t> StateList;

  // Page 1: satiety, hydration and rows 0..13 (money, the seven base
  // attributes, fame, organisation, its rank and title, world experience,
  // amusement coins).
  Tqm_FixedLabel* SatietyValue = nullptr;
  Tqm_FixedLabel* HydrationValue = nullptr;
  std::array<Tqm_FixedLabel*, 14> AttributeValues{};
  // Page 3: trade, business, alchemy; the state line.
  std::array<Tqm_FixedLabel*, 3> SkillLevels{}, SkillProfs{};
  Tqm_FixedLabel* StateLine = nullptr;
  std::array<std::vector<Tqm_GrBasic*>, kPages> PageGroups;

 private:
  Tqm_FixedLabel* NewMerchantLabel(int page, int32_t x, int32_t y, int32_t width, uint16_t colour,
                                   std::string_view text = {}, uint8_t align = 0);
};
