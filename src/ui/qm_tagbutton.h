// A command button of the control panel's tag bar: shows the picture of a
// command (group x 1000 + index, -1 none), runs it on a left press, is
// dragged with the right button (drawn at the mouse meanwhile) and names the
// command in a yellow hint box.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_button.h"

// The command panel's tables as the tag buttons read them, set with the
// command panel. While CommandPicture is unset every command is shown
// without a picture (the button is not empty); CommandName unset: no hint.
struct Tqm_TagButtonHooks {
  // The picture of entry `index` of command page 1..6 (-1 none).
  std::function<int32_t(int32_t page, int32_t index)> CommandPicture;
  // The name of entry `index` of command group 1..5 or 8 ("" none).
  std::function<std::string(int32_t group, int32_t index)> CommandName;
};
extern Tqm_TagButtonHooks TagButtonHooks;

class Tqm_TagButton : public Tqm_Button {
 public:
  explicit Tqm_TagButton(Tqm_GrBasic* parent = nullptr);

  // Shows a command: -1 (or a damaged id below it) empties the button and
  // drops its picture; a command without a picture leaves it empty with its
  // old picture (callers that reload a slot drop the picture first).
  void SetCommand(int32_t id);
  // Takes the id as it stands, keeping the picture.
  void SetId(int32_t id);
  // The command's group (its first decimal digit) and its index; false for
  // an id of no group.
  static bool SplitCommandId(int32_t id, int32_t& group, int32_t& index);
  // The command's name for the hint ("" outside the named groups).
  static std::string CommandName(int32_t id);

  // Left press: the button's press, then OnUse with the command (enabled or
  // not); nothing while empty.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // Right press starts a drag of an enabled, non-empty button; the right
  // release ends it over the widget under the mouse.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void AbandonDrag(TShiftState shift, int32_t x, int32_t y) override;
  void DrawHint() override;
  // At the mouse (18 pixels up and left) while dragged, else in place.
  void Paint() override;
  // Hit over the whole rectangle, empty buttons too.
  void Draw(Tqm_MenuHandler& handler) override;

  uint8_t Dragging = 0;
  int32_t CommandId = -1;
  bool Empty = true;
  std::function<void(int32_t id)> OnUse;
  // The drop: this button and the widget under the mouse (null for none).
  std::function<void(Tqm_TagButton& button, Tqm_GrBasic* under)> OnDrop;
};
