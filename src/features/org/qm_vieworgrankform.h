// The organisation rank view: the organisation's name, three figures, the
// fifteen members in the rank tree (1, 2, 4 and 8 places for ranks 1 to 4)
// with their titles as hints, and, for a headquarters holder, the feeding
// amount per unit. Opened by the organisation ranks message; its buttons ask
// for the rules or (rank 1) open the rank editor through OnResult.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "features/org/org_windows.h"
#include "graphics/widgets/qm_label.h"

class Tqm_ViewOrgRankForm : public Tqm_Form {
 public:
  static constexpr int32_t kMembers = 15;
  using TResult = std::function<void(bool accepted, const std::string& text)>;

  Tqm_ViewOrgRankForm();

  // The requests of a new window: 0xA6 0x04 while the sea headquarters'
  // beast value is still -1 and the own organisation holds the sea
  // headquarters; 0x21 (and the feeding line) when it holds one of the eight
  // headquarters. seaBeastValue is the stage's value.
  void SendOpeningRequests(int32_t seaBeastValue);
  // Active and modal; reads the member entries (at most 15; an entry cut
  // short ends them) and aligns the labels.
  void Open(std::string_view payload, TResult callback);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void RefreshLabels();

  void ViewRuleClick();
  void ChangeRankClick();
  void CloseClick();

  struct Member {
    std::string Name;  // centred in 140 pixels with leading blanks
    uint8_t Rank = 0;
    std::string Title;
  };

  Tqm_FixedLabel* NameLabel = nullptr;
  std::array<Tqm_FixedLabel*, 3> FigureLabels{};
  std::array<TDrel_Label*, kMembers + 1> MemberLabels{};  // 1..15
  Tqm_ModalButton* ViewRuleButton = nullptr;
  Tqm_ModalButton* ChangeRankButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  std::array<Member, kMembers + 1> Members{};  // 1..15
  uint16_t Figure1 = 0;
  int64_t Figure2 = 0;
  uint16_t Figure3 = 0;
  uint8_t ShowFeeding = 0;
  // The feeding amount per unit shown in the feeding line.
  std::function<int32_t()> FeedingAmount;
  TResult OnResult;

 private:
  void LayoutMemberLabels();
  void Leave(bool sendFlag);
};
