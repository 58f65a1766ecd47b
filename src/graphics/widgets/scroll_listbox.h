// A list box with a paged scroll bar beside it (a sibling in the same
// window, created before the list so that it precedes it in the children).
// Rows may hold colour markup.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_listbox.h"

// Creates the bar before the list joins its parent.
struct TScrollListBoxBar {
  explicit TScrollListBoxBar(Tqm_GrBasic* parent) : ScrollBar(new TDrel_ScrollBar(parent)) {
    if (!parent) ownBar.reset(ScrollBar);
  }
  TDrel_ScrollBar* ScrollBar;
  std::unique_ptr<TDrel_ScrollBar> ownBar;  // only without a parent
};

class TScrollListBox : private TScrollListBoxBar, public Tqm_ListBox {
 public:
  explicit TScrollListBox(Tqm_GrBasic* parent = nullptr);

  using TScrollListBoxBar::ScrollBar;
  int32_t RowGap = 0;

  int32_t RowStep() const { return RowHeight + RowGap; }
  int32_t TopIndex() const { return ScrollBar->Position; }

  void SetVisible(bool value) override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetFontSize(uint8_t kind) override;
  void Clear() override;
  void AddItem(const std::string& text) override;

  void SetRowGap(int32_t gap);
  void SetTrack(std::string_view name, int32_t width, int32_t height);
  void SetUpButton(std::string_view name, int32_t width, int32_t height);
  void SetDownButton(std::string_view name, int32_t width, int32_t height);
  void SetThumb(std::string_view name, int32_t width, int32_t height);

 private:
  void LayoutBar();
};
