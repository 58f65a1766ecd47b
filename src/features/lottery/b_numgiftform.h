// The six-number lottery's prize window: for the issue on sale and up to
// three before it, the drawn numbers, all players' winning groups per tier
// and the jackpot winners, the player's own groups with their win counts,
// the prize pool and the player's share of each tier; and the start of a
// prize claim.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TB_ComboBox;
class TB_ListBox;
class Tqm_Button;
class Tqm_Label;

struct TLottoJackpotWinner {
  std::string Name;  // at most 16 bytes
  uint16_t Groups = 0;
};

class TB_Num_Gift_Form : public Tqm_Form {
 public:
  TB_Num_Gift_Form();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void QueryClick();
  void ClaimClick();
  void CloseClick();
  void ClaimChosen(bool accepted, int32_t index);
  // Sub-message 36: count draw records of 7 bytes, then count records of
  // eight u32.
  void SetIssueDraws(uint16_t count, const std::string& body);
  // Sub-message 38.
  void AddPurchaseRecords(uint16_t issue, uint8_t kind, uint16_t count, const std::string& body);
  // Sub-message 41.
  void ShowPrizes(uint16_t issue, const std::string& body);
  void ShowDrawResult();
  // The rows of the result list, as stored.
  std::vector<std::string> Lines() const;

  TB_ListBox* ResultList = nullptr;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* QueryButton = nullptr;
  Tqm_Button* ClaimButton = nullptr;
  Tqm_Label* IssueLabel = nullptr;
  std::vector<std::array<uint8_t, 7>> IssueDraws;
  std::vector<std::array<uint32_t, 8>> IssueWinCounts;
  std::array<uint32_t, 8> OwnWinCounts{};
  std::array<TLottoJackpotWinner, 10> JackpotWinners{};
  int32_t SelectedIssueIndex = -1;
  TB_ComboBox* IssueCombo = nullptr;
  uint8_t ClaimChoice = 0;
  // The issue whose prizes use the first reward list (message 188/78).
  uint16_t SpecialRewardIssue = 0;
  // The NPC service that opened the window waits for it: its action is
  // ended once, when the window closes (and only then).
  bool EndsAction = false;

 private:
  void AddLine(const std::string& text);
};

void OpenNumGiftForm();
void ShowNumGiftForm();
// Closes and frees the window; ends the NPC action that opened it, once.
void CloseNumGiftForm();
