/*
 * Turns a command id into a picture, a hint name and an action, and handles dragging the button
 * elsewhere. SetCommand splits the id and asks TagButtonHooks for the picture; the Empty flag it
 * leaves decides whether presses, drags and hints do anything. A drag is marked in three places,
 * the button, the menu handler and the cursor, and RightMouseUp undoes them together before
 * reporting the drop.
 */
#include "ui/qm_tagbutton.h"

#include "graphics/cachepicdb.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"

Tqm_TagButtonHooks TagButtonHooks;

Tqm_TagButton::Tqm_TagButton(Tqm_GrBasic* parent) : Tqm_Button(parent) { SetShowHint(true); }

// Id 3012 gives group 3 and index 12. An id below 1000 also returns true, but with a negative
// index: 5 gives group 5 and index -4995, which CommandName turns away by its range test.
bool Tqm_TagButton::SplitCommandId(int32_t id, int32_t& group, int32_t& index) {
  if (id < 0) return false;
  int32_t first = id;
  while (first >= 10) first /= 10;
  group = first;
  index = id - group * 1000;
  return true;
}

void Tqm_TagButton::SetCommand(int32_t id) {
  CommandId = id;
  int32_t group = 0, index = 0;
  if (!SplitCommandId(id, group, index)) {
    Empty = true;
    Picture = -1;
    return;
  }
  if (!TagButtonHooks.CommandPicture) {
    Empty = false;
    return;
  }
  // Group 8 has its pictures on page 6, so id 8003 asks for page 6, index 3; CommandName still
  // uses group 8.
  const int32_t page = group == 8 ? 6 : group;
  const int32_t picture = TagButtonHooks.CommandPicture(page, index);
  if (picture >= 0) {
    Picture = picture;
    Empty = false;
  } else {
    Empty = true;
  }
}

void Tqm_TagButton::SetId(int32_t id) {
  CommandId = id;
  Empty = false;
}

std::string Tqm_TagButton::CommandName(int32_t id) {
  int32_t group = 0, index = 0;
  if (!SplitCommandId(id, group, index)) return {};
  // The names each group's hint knows (group 6 and 7 none).
  static constexpr int32_t kNamed[9] = {0, 13, 31, 12, 26, 29, 0, 0, 25};
  if (group > 8 || index < 0 || index >= kNamed[group]) return {};
  return TagButtonHooks.CommandName ? TagButtonHooks.CommandName(group, index) : std::string();
}

void Tqm_TagButton::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  if (Empty) return;
  Tqm_Button::MouseDown(shift, x, y);
  if (OnUse) OnUse(CommandId);
}

void Tqm_TagButton::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Empty) return;
  Dragging = 1;
  if (qm_MenuHandler) qm_MenuHandler->Dragged = this;
  // The button draws itself at the mouse; the cursor draws its picture there too.
  if (qm_Cursor) {
    qm_Cursor->SetDragging(true);
    qm_Cursor->DragImage = 1;
  }
  if (PicDB) PicDB->SetDragPicture(Picture);
}

void Tqm_TagButton::AbandonDrag(TShiftState shift, int32_t x, int32_t y) { RightMouseUp(shift, x, y); }

void Tqm_TagButton::RightMouseUp(TShiftState, int32_t, int32_t) {
  // AbandonDrag ends here too; whichever call comes second finds no drag, so OnDrop runs once per
  // drag.
  if (!Dragging) return;
  Dragging = 0;
  Tqm_GrBasic* under = nullptr;
  if (qm_MenuHandler) {
    if (qm_MenuHandler->Dragged == this) qm_MenuHandler->Dragged = nullptr;
    under = AsWidget(qm_MenuHandler->Hover);
  }
  if (qm_Cursor) qm_Cursor->SetDragging(false);
  // Comes last, when the drag state is already cleared, so the callback may give this button a new
  // command.
  if (OnDrop) OnDrop(*this, under);
}

void Tqm_TagButton::DrawHint() {
  if (Empty || Dragging) return;
  const std::string name = CommandName(CommandId);
  if (!name.empty()) DrawButtonHint(*this, name);
}

void Tqm_TagButton::Paint() {
  // Runs before the picture test, so a press also runs its course on a button without a picture.
  ReleaseStep();
  if (Picture == -1) return;
  // The frames lie side by side in one picture: with Width 36, Pressed 2 takes columns 72 to 108.
  const TRect src{Pressed * Width, 0, Pressed * Width + Width, Height};
  if (Dragging) {
    WidgetCanvas().DrawPictureRect(Picture, MenuMouseX() - 18, MenuMouseY() - 18, src, true);
  } else {
    const TPoint o = ParentOrigin();
    WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, src, true);
  }
  DrawCaption();
}

void Tqm_TagButton::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}
