// The mouse entries of the window manager.
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "world/qm_mapctrl.h"

using platform::mbLeft;
using platform::mbMiddle;
using platform::mbRight;

namespace {

// False when root is null or the object is not a widget, such as a character of the map.
bool Inside(const Tqm_GrBasic* root, const TObject* object) {
  const Tqm_GrBasic* w = AsWidget(const_cast<TObject*>(object));
  return root && w && root->Contains(w);
}

}  // namespace

bool Tqm_MenuHandler::CursorModeClick(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  (void)button, (void)shift, (void)x, (void)y;
  // A timed action holds the mouse: the press is taken and goes nowhere.
  return qm_Cursor && qm_Cursor->Locked;
}

// A shorter way in than MouseDown: it closes the first pop-up and then goes straight to the
// focused widget, without looking at the second pop-up, the modal window or the cursor modes.
void Tqm_MenuHandler::WidgetMouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (Popup) {
    Tqm_GrBasic* pop = Popup;
    pop->SetVisible(false);
    RemoveRestoreForm(pop);
    // Cleared before the press is handed on, so that a pop-up opened by that handler is not wiped
    // out here.
    Popup = nullptr;
    if (Hover == pop) {
      if (button == mbLeft) pop->MouseDown(shift, x, y);
      return;
    }
  }
  if (MouseFlags & 4) return;
  ActivateHover();
  MouseFlags |= 3;
  if (Active) Active->MouseDown(shift, x, y);
}

// The press passes a chain of takers, and the first that wants it ends the call: pop-ups, modal
// window, cursor modes, a pending pick, then the plain left or right click. In MouseFlags, 1 lets
// MouseMove reach the focused widget, 2 marks a held left button and 4 a held right one.
void Tqm_MenuHandler::MouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  // The open pop-up: a left press inside it stays there; any other press
  // closes it and, unless it was on the pop-up itself, goes on.
  if (Popup) {
    Tqm_GrBasic* pop = Popup;
    Tqm_GrBasic* hover = AsWidget(Hover);
    // Only direct children of the pop-up count as inside it.
    if (hover && hover->Parent == pop && button == mbLeft) {
      hover->MouseDown(shift, x, y);
      return;
    }
    pop->SetVisible(false);
    RemoveRestoreForm(pop);
    Popup = nullptr;
    if (Hover == pop) {
      if (button == mbLeft) pop->MouseDown(shift, x, y);
      return;
    }
  }
  if (Popup2) {
    Tqm_GrBasic* pop = Popup2;
    Tqm_GrBasic* hover = AsWidget(Hover);
    if (button == mbLeft && hover && hover->Parent == pop) {
      // Without these flags MouseMove would pass nothing on while the button is held.
      MouseFlags |= 3;
      hover->MouseDown(shift, x, y);
      return;
    }
    if (button == mbLeft) {
      pop->SetVisible(false);
      RemoveRestoreForm(pop);
      if (Hover == pop) pop->MouseDown(shift, x, y);
    }
    Popup2 = nullptr;
  }
  // Presses outside the modal window are lost (the map still takes them).
  if (Modal && ModalRoot && AsWidget(Hover) && !ModalRoot->Contains(AsWidget(Hover))) return;
  if (qm_Cursor && qm_Cursor->CustomActive && qm_Cursor->CursorMode != 3) {
    CursorModeClick(button, shift, x, y);
    return;
  }
  if (button == mbMiddle) return;
  if (qm_Cursor && qm_Cursor->PickMode) {
    // Reset before the pick is reported, so a mode set during PickClick or PickCancel stays.
    qm_Cursor->PickMode = 0;
    if (button == mbLeft) qm_Cursor->PickClick(button, shift, x, y);
    else qm_Cursor->PickCancel();
    // The pick normally uses up the press. Only when the cursor is still 63 and npcIsItemNpc is
    // not set does it become cursor 0 and go on as a plain click.
    if (qm_Cursor->CurrentCursor != 63) return;
    if (qm_Cursor->Hover.npcIsItemNpc) return;
    qm_Cursor->ChangeCursor(0);
  }
  if (button == mbLeft) {
    // One button at a time: a left press is ignored while the right is held, and the test of flag
    // 2 below does the same the other way round.
    if (MouseFlags & 4) return;
    ActivateHover();
    MouseFlags |= 3;
    if (Active) {
      Active->MouseDown(shift, x, y);
      return;
    }
    if (Hover) return;  // a map object: its own click
    // The ground: nothing clickable under the mouse.
    if (Modal || x < 0 || y < 0 || x >= 800 || y >= 600) return;
    int32_t mx = x + (qm_MapCtrl ? qm_MapCtrl->OriginX : 0);
    const int32_t my = y + (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
    // With both origins 0, a click at (100, 51) has the odd sum 151 and becomes (101, 51).
    if ((mx + my) & 1) ++mx;  // targets have an even coordinate sum
    if (OnGroundClick) OnGroundClick(mx, my);
    return;
  }
  // The right button.
  if (MouseFlags & 2) return;
  MouseFlags |= 4;
  if (Tqm_GrBasic* w = AsWidget(Hover)) {
    w->RightMouseDown(shift, x, y);
  } else if (!Hover && qm_Cursor) {
    qm_Cursor->RestorePickCursor();
  }
}

void Tqm_MenuHandler::MouseUp(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  // A custom cursor keeps the release from the widgets, but the held-button flags must still fall,
  // or later presses of the other button would be refused.
  if (qm_Cursor && qm_Cursor->CustomActive) {
    if (button == mbLeft) MouseFlags &= static_cast<uint8_t>(~2);
    if (button == mbRight) MouseFlags &= static_cast<uint8_t>(~4);
    return;
  }
  if (button == mbLeft) {
    MouseFlags &= static_cast<uint8_t>(~3);
    if (MouseFlags & 4) return;
    if (qm_Cursor && qm_Cursor->Dragging && qm_Cursor->DraggedObject) {
      // Called through a copy, so the drop may clear or replace DraggedObject while it runs.
      Tqm_Cursor::DropMethod drop = qm_Cursor->DraggedObject;
      drop(shift, x, y);
      return;
    }
    // A dragged widget gets the release even when another one has the focus.
    if (Dragged) {
      Dragged->MouseUp(shift, x, y);
      return;
    }
    if (Active) Active->MouseUp(shift, x, y);
    return;
  }
  if (button == mbRight) {
    MouseFlags &= static_cast<uint8_t>(~4);
    if (MouseFlags & 2) return;
    if (Dragged) {
      Dragged->RightMouseUp(shift, x, y);
      return;
    }
    if (Active) Active->RightMouseUp(shift, x, y);
  }
}

void Tqm_MenuHandler::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  SetMousePos(x, y);
  if (qm_Cursor) {
    qm_Cursor->MouseX = x;
    qm_Cursor->MouseY = y;
  }
  // Moves reach the focused widget only after a left press has set flag 1; TPelk_FloatForm follows
  // the mouse this way.
  if ((MouseFlags & 1) && Active) Active->MouseMove(shift, x, y);
}

void Tqm_MenuHandler::DblClick() {
  if (Modal) {
    // In a modal window the widget under the mouse counts, not the focused one, and only if it
    // lies inside the window.
    if (ModalRoot && Inside(ModalRoot, Hover)) AsWidget(Hover)->DblClick();
    return;
  }
  if (Active) Active->DblClick();
}
