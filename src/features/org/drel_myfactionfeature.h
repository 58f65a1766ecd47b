// The ten features of a player-founded sect and the points that raise them:
// the head spends the unallocated points one step at a time and sends the
// new values. Opened by the feature answer, or for the founder of a new
// sect with its founding template.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "ui/qm_addbutton.h"

class TDrel_MyFactionFeature : public Tqm_Form {
 public:
  static constexpr int32_t kFeatures = 10;
  TDrel_MyFactionFeature();

  // Template 1..12 starts a new sect (10 points); 0 reads the payload
  // (points, then ten i16 values; what a short payload lacks is 0).
  void ShowFeatures(uint8_t templateNumber, std::string_view payload);
  void PlusClick(int32_t feature);
  void MinusClick(int32_t feature);
  void OkClick();
  void CancelClick();
  void CloseForm();
  void ShowPlus(int32_t feature, bool visible);
  void ShowMinus(int32_t feature, bool visible);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  uint8_t ReceivedPoints = 0;
  uint8_t Points = 0;
  std::array<int16_t, kFeatures> Received{};
  std::array<int16_t, kFeatures> Values{};
  std::array<uint16_t, kFeatures> Colours{};
  std::array<Tqm_AddButton*, kFeatures> PlusButtons{};
  std::array<Tqm_AddButton*, kFeatures> MinusButtons{};
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  int32_t BackPicture = -1;
  int32_t FramePicture = -1;

 private:
  void DrawHiddenButtons();
};
