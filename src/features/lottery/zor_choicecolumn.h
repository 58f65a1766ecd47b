// A scrolled list of named choices with chosen flags and a limit: a column
// of the slot machine's prize-group choice and of the lotto exchange menu.
// Rows are 21 pixels apart; a row's hit rectangle is 132 x 16 at its text.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class Tqm_Button;
class Tqm_Form;
class Tqm_ScrollButton;

struct ChoiceColumn {
  std::vector<std::string> Names;
  int32_t Count = 0;
  std::vector<uint8_t> Chosen;  // 1 chosen
  int32_t TopRow = 0;
  int32_t VisibleRows = 0;
  uint8_t Limit = 0;
  int32_t Page = 14;
  // The first row's text, relative to the window.
  int32_t TextX = 0, TextY = 80;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  int32_t ThumbLowest = 0, ThumbHighest = 0;

  // The up and down buttons and the thumb, on the window at the given
  // places (relative to it), wired to the scrolling below.
  void MakeControls(Tqm_Form* form, int32_t buttonX, int32_t upY, int32_t downY, int32_t thumbX, int32_t lowest,
                    int32_t highest);
  // New names; the chosen flags keep their values (all 0 the first time).
  void Fill(std::vector<std::string> names);
  // The item index of the row holding the point (window-relative), -1 none.
  int32_t ItemAt(int32_t x, int32_t y) const;
  int32_t ChosenCount() const;
  // A click on item i: un-chooses a chosen item, chooses another while the
  // column is below its limit; false when the column is full.
  bool Toggle(int32_t i);
  void ListUp();
  void ListDown();
  void ThumbMove();
  void PlaceThumb();
  // The visible rows: the row under the mouse (window-relative) in yellow
  // on red, chosen items blue on green, the others near black on black.
  void DrawRows(int32_t left, int32_t top, int32_t mouseX, int32_t mouseY) const;
};

// A choice click on the columns (window-relative point), tried in order:
// the index of a full column that refused the click, -1 otherwise.
int32_t ClickChoiceColumns(std::span<ChoiceColumn> columns, int32_t x, int32_t y);
int32_t ChosenTotal(std::span<const ChoiceColumn> columns);
// The choice windows' background: its columns 0..399, then 300..549.
void DrawChoiceBackground(int32_t picture, int32_t left, int32_t top, int32_t height);
// The window becomes the active and the modal form.
void ActivateChoiceForm(Tqm_Form* form);
// The choice windows' frame: bounds 150, 60, 600 x 400, border and
// background picture, the close button (565, 5) and the OK button (506, 24)
// wired to the given actions. Returns the background picture.
int32_t MakeChoiceWindowFrame(Tqm_Form* form, Tqm_Button*& closeButton, Tqm_Button*& okButton,
                              std::function<void()> onClose, std::function<void()> onOk);
