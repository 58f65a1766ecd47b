// The choose form: a small modal window that asks for one entry of a combo
// box and answers through a callback with the chosen index; a second layout
// adds a record name and reports every row picked. And the clickable label.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/kits/b_combobox.h"
#include "graphics/widgets/qm_label.h"

class Tqm_Editor;
class TB_ComboBox;

// A label that reports a press with its Value.
class TB_Label : public Tqm_Label {
 public:
  explicit TB_Label(Tqm_GrBasic* owner);
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  TValueEvent OnClick;
};

class TB_ChooseForm : public Tqm_Form {
 public:
  TB_ChooseForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void Show(std::string_view title, std::function<void(bool ok, int32_t index)> onChoose);
  void AddChoice(std::string_view text);
  // The second layout (after Show): mode 1 a name editor, mode 2 a name label.
  // The rows are the given names, or the first five hold names when none
  // are given.
  void ShowRecord(uint8_t mode, std::function<void(int32_t index)> onSelect,
                  const std::vector<std::string>& names = {});
  void Confirm();
  void Cancel();
  void ListSelected();

  TB_ComboBox* Combo = nullptr;
  Tqm_Label* TitleLabel = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  std::function<void(bool ok, int32_t index)> OnChoose;
  std::function<void(int32_t index)> OnSelect;
  Tqm_Label* NameLabel = nullptr;
  Tqm_Editor* NameEditor = nullptr;
  Tqm_Label* RecordLabel = nullptr;

 private:
  void Answer(bool ok);
};

// The open choose form; nullptr while none is open.
extern TB_ChooseForm* ChooseForm;
// The name field's text when the last answer went out (the window is gone
// by the time its answer is handled).
extern std::string ChooseFormAnsweredName;

// Makes and registers the form when none is open.
void OpenChooseForm();
// Ends its modal state, unregisters and frees it.
void CloseChooseForm();
