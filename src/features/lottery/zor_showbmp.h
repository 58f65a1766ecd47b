// The treasure-box opening pop-up: a closed box for one second, the opened
// box until 2.4 seconds have passed, then it finishes by itself and sends
// the request that opens the box of its kind. And the ranking of box
// openers ("宝盒风云榜").
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/lottery/zor_choicecolumn.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TZor_ShowBmp : public Tqm_Form {
 public:
  TZor_ShowBmp();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void Show(uint8_t kind);
  void Finish();

  uint32_t OpenedAt = 0;
  uint8_t Kind = 0;
};

// Shows the pop-up of a kind (0..3): made when absent; an open pop-up only
// changes its kind.
void OpenBoxPopup(uint8_t kind);

// One rank: three numbers (the third the boxes opened), the player's and
// the server's names.
struct BoxRankRecord {
  uint32_t Value1 = 0, Value2 = 0;
  uint32_t BoxesOpened = 0;
  std::string PlayerName;  // at most 16 bytes
  std::string ServerName;  // at most 12 bytes
};

class TDru_KeyKing : public Tqm_Form {
 public:
  TDru_KeyKing();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void FillRanking();
  void CloseClick();

  int32_t BoxRankTotal = 0;
  ChoiceColumn Rows;  // the scrolling of the 20 ranks, 14 at a time
  Tqm_Button* CloseButton = nullptr;
};

// A ranking message (after the sub-code): u16 total, then records of 42
// bytes; a last short record is completed with zeros.
void TakeBoxRanking(const std::string& payload);
