// The top-ten notice board (the lists a player can ask for, by kind; a click
// asks for one) and the top-ten board that shows the server's answer (ten
// names with a number each).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_label.h"

class TDrel_billboard : public Tqm_Form {
 public:
  TDrel_billboard();
  int32_t Kind = 0;
  int32_t Selected = -1;
  int32_t EndSlot = 0;
  std::vector<std::string> Entries;

  // Fills the entries of kind 1..3, then active and modal.
  void SetKind(int32_t kind);
  // The hit rectangle of entry slot i (screen coordinates).
  TRect EntryRect(int32_t slot) const;
  // The request code of an entry index of this kind; -1 for none.
  int32_t RequestCode(int32_t index) const;
  // A press: the entry under the point asks for its list and closes the board.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The background and the kind's title.
  void Paint() override;
  // The entries (the one under the mouse highlighted), then the close button.
  void Draw(Tqm_MenuHandler& handler) override;
  Tqm_Button* CloseButton = nullptr;
};

class TDrel_TenBoard : public Tqm_Form {
 public:
  explicit TDrel_TenBoard(uint8_t category = 0);
  std::string Title;
  std::array<std::string, 10> Names;
  std::array<int64_t, 10> Values{};
  std::array<TDrel_Label*, 10> Labels{};
  Tqm_Button* CloseButton = nullptr;
  // The hint of entry i: its value in decimal, "" for 0.
  std::string Hint(int i) const;
  // The background, the title, and each label's name and hint.
  void Paint() override;
};

// Opens the notice board of a kind; nothing while either board is open.
void OpenBillboard(int32_t kind);
void CloseBillboard();
// The title of a top-ten category (1..40; "" for the others).
std::string TopTenTitle(uint8_t category);
// Message 57: ignored while a board is open; else the board with the
// category and its ten names and numbers.
void ShowTopTenBoard(uint8_t category, const std::array<std::string, 10>& names,
                     const std::array<int64_t, 10>& values);
void CloseTenBoard();
