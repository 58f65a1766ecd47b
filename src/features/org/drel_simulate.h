// The sect guide: a tree of pages about the sect's ranks, their rights and
// what each may learn, read from dat\Simulate.dat. A page shows a text and
// up to five numbered choices; a choice opens another page or ends the
// guide with its text as the final message, shown in a message window whose
// OK hands control back to the command panel's waiting command. A back
// button, an example pop-up of four parts and a fixed note about the sect's
// apprentices complete the window.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_popform.h"

// One page of the guide file.
struct SimulatePage {
  static constexpr size_t kRecordSize = 1799;
  std::string Text;
  std::array<std::string, 5> Choices;
  // 0: ends the guide with the choice's text; 1: nothing; t >= 2: page t - 1.
  std::array<uint8_t, 5> Targets{};
  // Four parts separated by "@" (labels of 6, 6, 6 and 10 bytes).
  std::string Example;
};

// The four parts of a page's example with their y positions.
class TDrel_SimulatePop : public Tqm_PopForm {
 public:
  TDrel_SimulatePop();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState, int32_t, int32_t) override {}

  std::array<std::string, 4> Parts;
  std::array<uint8_t, 4> PartY{};
};

class TDrel_Simulate : public Tqm_Form {
 public:
  static constexpr int32_t kLineBytes = 54;

  TDrel_Simulate();
  ~TDrel_Simulate() override;

  // The file, the first page laid out, the window active and modal. A file
  // that is missing or holds no page leaves nothing to walk through: the
  // guide closes and the waiting command goes on.
  void ShowGuide();
  // The pages of the file (when it exists): the count is bounded by the
  // whole records the file holds.
  void LoadFile();
  // Reads the pages of a guide file's bytes; the count is bounded by the
  // whole 1,799-byte records present.
  static std::vector<SimulatePage> ReadPages(std::string_view bytes);
  // The choices' tops and line counts for the current page.
  void LayoutPage();
  // The pop-up's four parts and their y positions.
  void SplitExample(const std::string& text);
  // The history freed, the pop-up and the window removed and freed.
  void CloseGuide();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The choice (1..5) whose rectangle holds the screen point; 0 for none.
  int32_t ChoiceAt(int32_t x, int32_t y) const;

  std::vector<SimulatePage> Pages;
  int16_t CurrentPage = 0;
  std::vector<int16_t> History;
  std::array<uint8_t, 5> ChoicePresent{};
  std::array<uint16_t, 5> ChoiceTop{};
  std::array<uint8_t, 5> ChoiceLines{};
  TDrel_SimulatePop* Pop = nullptr;
  int32_t ButtonPicture = -1;

 private:
  const SimulatePage* Current() const;
  // The button (0..2) under the screen point; -1 for none.
  int32_t ButtonAt(int32_t x, int32_t y) const;
};

// The guide's final message: a text and an OK button.
class TDrel_MessageForm : public Tqm_Form {
 public:
  TDrel_MessageForm();
  // Stores the text; the window active and modal.
  void ShowText(const std::string& text);
  // The window removed and freed, then the command panel's waiting command
  // goes on.
  void OkClick();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  std::string Text;
  Tqm_Button* OkButton = nullptr;
};

// Opens the guide (made and registered when none is open).
void OpenSectGuide();
