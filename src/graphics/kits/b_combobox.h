// The combo box: an editor, a drop button and a drop-down list (a pop-up
// window of its own) whose rows copy their text into the editor when
// chosen.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_pictbutton.h"
#include "graphics/widgets/qm_popform.h"

class Tqm_Editor;

class TB_SelectForm : public Tqm_PopForm {
 public:
  TB_SelectForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void AddItem(std::string_view text) { Items.emplace_back(text); }
  void Clear();
  std::string GetItem(int32_t index) const;
  // The first row of equal bytes, or -1 (any number of rows).
  int32_t IndexOf(std::string_view text) const;
  // Chooses a row that is in view; rows scrolled away are not chosen.
  void SelectIndex(int32_t index);
  void ScrollUp();
  void ScrollDown();
  void ThumbDown();
  void ThumbUp();
  // A shorter list: the thumb's range and the down arrow follow h.
  void SetScrollHeight(int32_t h);
  void ThumbToTop();
  void TopToThumb();
  int32_t RowCount() const { return static_cast<int32_t>(Items.size()); }

  std::vector<std::string> Items;
  uint16_t TopIndex = 0;
  uint8_t VisibleRows = 9;
  std::string SelectedText;
  int32_t SelectedIndex = -1;
  bool Dragging = false;
  int32_t DragOffset = 0;
  std::vector<TRect> RowRects;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  TB_Image* Track = nullptr;
  TB_Image* Thumb = nullptr;
  uint16_t ListTextColor = 0x001F;
  static constexpr uint16_t ListBackColor = 0x0000;
  uint16_t HoverBackColor = 0xFD55;
  TSimpleEvent OnSelect;
  int32_t ThumbMin = 15;
  int32_t ThumbMax = 172;
};

// Invisible itself: its editor and drop button sit on the owner window and
// its list is a registered pop-up window.
class TB_ComboBox : public Tqm_GrBasic {
 public:
  explicit TB_ComboBox(Tqm_GrBasic* owner);
  // Hides the list and lets the window manager forget it.
  ~TB_ComboBox() override;

  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;

  void MoveBy(int32_t dx, int32_t dy);
  void AddItem(std::string_view text) { List->AddItem(text); }
  void Clear() { List->Clear(); }
  std::string GetItem(int32_t index) const { return List->GetItem(index); }
  int32_t IndexOf(std::string_view text) const { return List->IndexOf(text); }
  std::string GetText() const;
  void SetText(std::string_view text);
  void SetVisible(bool visible) override;
  void ToggleList();
  void ListSelected();

  Tqm_Button* Button = nullptr;
  Tqm_Editor* Editor = nullptr;
  TB_SelectForm* List = nullptr;  // owned
};
