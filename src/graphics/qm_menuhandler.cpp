/*
 * Keeps the toolkit's windows stacked, focused and fed with input, one frame at a time.
 * HoverTransition must run before DrawAll: it moves Hover to LastHover and empties it, then the
 * windows' hit tests fill it again as they are drawn, and the presses that follow act on what that
 * frame found. Showing, hiding and freeing can be put off through three lists that ResetForms
 * works through, so a window's handler need not pull the window out from under itself. Most raw
 * input entries only pass the event on to qm_InputRouting, while the pop-up and widget presses are
 * handled here.
 */
#include "graphics/qm_menuhandler.h"

#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "graphics/input_router.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_pictbutton.h"
#include "graphics/widgets/qm_popform.h"
#include "platform/clock.h"

Tqm_MenuHandler* qm_MenuHandler = nullptr;
Tqm_InputRouting* qm_InputRouting = nullptr;

namespace {

// The manager whose DrawAll runs (hits of the hit-test blits go there).
Tqm_MenuHandler* g_drawing = nullptr;

// Each hit overwrites the one before it, and windows are drawn bottom to top, so the topmost
// widget under the mouse is what remains in Hover. Outside DrawAll the global manager takes the
// hit.
void SetHoverFromBlit(Tqm_GrBasic* widget) {
  Tqm_MenuHandler* handler = g_drawing ? g_drawing : qm_MenuHandler;
  if (handler) handler->Hover = widget;
}

// Takes out every entry, not just the first, because AddForm does not check for duplicates. The
// order of the other entries is kept.
void RemoveAll(Tqm_ZOrderList& list, const Tqm_GrBasic* widget) {
  auto& e = list.Entries;
  e.erase(std::remove(e.begin(), e.end(), widget), e.end());
}

// Takes the entries out, each window once, in list order.
std::vector<Tqm_GrBasic*> TakeUnique(Tqm_ZOrderList& list) {
  // The list is already empty when the caller starts deleting, so a window that calls Forget while
  // being freed cannot disturb the vector being walked.
  std::vector<Tqm_GrBasic*> out;
  for (Tqm_GrBasic* w : list.Entries)
    if (w && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  list.Entries.clear();
  return out;
}

// No object counts as contained, so the caller merely sets a null to null again. A map object is
// not a widget and gives false, so removing a window leaves a hover on the map alone.
bool ContainsObject(const Tqm_GrBasic* form, TObject* object) {
  if (!object) return true;
  const Tqm_GrBasic* w = AsWidget(object);
  return w && form->Contains(w);
}

// Whether the rectangles cover r whole: the parts of r that no rectangle
// from `from` on covers are looked for one rectangle at a time.
bool CoveredBy(const TRect& r, const std::vector<TRect>& covers, size_t from) {
  // Example: r spans 0..100 across, the covers span 0..60 and 50..100 at full height. The first
  // leaves only the strip 60..100, the second covers that strip, and the empty leftovers count as
  // covered, so the answer is true.
  if (RectEmpty(r)) return true;
  for (size_t k = from; k < covers.size(); ++k) {
    const TRect& c = covers[k];
    // Right and Bottom are exclusive: a rectangle that only touches r covers none of it and is
    // passed over.
    if (c.Right <= r.Left || c.Left >= r.Right || c.Bottom <= r.Top || c.Top >= r.Bottom) continue;
    // The up to four parts of r outside c must be covered by the rest.
    const int32_t top = std::max(r.Top, c.Top), bottom = std::min(r.Bottom, c.Bottom);
    // The parts go on from k + 1 because earlier rectangles missed r, hence its parts too, and c
    // cannot touch what lies outside it. This also bounds the recursion.
    return CoveredBy(TRect{r.Left, r.Top, r.Right, top}, covers, k + 1) &&
           CoveredBy(TRect{r.Left, bottom, r.Right, r.Bottom}, covers, k + 1) &&
           CoveredBy(TRect{r.Left, top, std::max(r.Left, c.Left), bottom}, covers, k + 1) &&
           CoveredBy(TRect{std::min(r.Right, c.Right), top, r.Right, bottom}, covers, k + 1);
  }
  return false;
}

}  // namespace

Tqm_MenuHandler::Tqm_MenuHandler() {
  SetHitTestHoverSetter(&SetHoverFromBlit);
  // The hook captures nothing and looks up the global at each call, so it follows a change of
  // manager. A manager that is not the global one is not told.
  TObject::GoneHook = [](TObject* object) {
    if (qm_MenuHandler) qm_MenuHandler->ForgetObject(object);
  };
}

// Compares addresses only and does not look into the object, which is being freed. References to a
// widget's children are the business of Forget.
void Tqm_MenuHandler::ForgetObject(const TObject* object) {
  if (Hover == object) Hover = nullptr;
  if (LastHover == object) LastHover = nullptr;
}

Tqm_MenuHandler::~Tqm_MenuHandler() {
  RestoreList.Entries.clear();
  HideList.Entries.clear();
  for (Tqm_GrBasic* w : TakeUnique(OwnedList)) {
    RemoveForm(w);
    Forget(w);
    delete w;
  }
  // Keeps later hit tests from writing Hover into a manager that is gone.
  if (g_drawing == this) g_drawing = nullptr;
}

// ---- registration and focus ------------------------------------------------------

void Tqm_MenuHandler::AddForm(Tqm_GrBasic* form) {
  ZOrder.Add(form);
}

void Tqm_MenuHandler::RemoveForm(Tqm_GrBasic* form) {
  // For a window that is not registered nothing is cleared, not even the focus. The pop-ups,
  // Dragged and the modal root stay as they are in either case; Forget drops those.
  if (!form || ZOrder.IndexOf(form) < 0) return;
  RemoveAll(ZOrder, form);
  if (form->Contains(Active)) Active = nullptr;
  if (ContainsObject(form, Hover)) Hover = nullptr;
  if (ContainsObject(form, LastHover)) LastHover = nullptr;
}

int32_t Tqm_MenuHandler::TopmostContaining(const Tqm_GrBasic* widget) const {
  for (int32_t i = ZOrder.Count() - 1; i >= 0; --i) {
    const Tqm_GrBasic* form = ZOrder.Items(i);
    if (form && form->Contains(widget)) return i;
  }
  return -1;
}

// Null just takes the focus away. A widget that already has the focus returns at once, so its
// window is neither raised nor shown again. A widget in no registered window still gets the focus.
Tqm_GrBasic* Tqm_MenuHandler::SetActive(Tqm_GrBasic* widget) {
  Tqm_GrBasic* old = Active;
  if (widget == old) return widget;
  if (old) old->SetActive(false);
  if (widget) {
    const int32_t i = TopmostContaining(widget);
    if (i >= 0) {
      ZOrder.Items(i)->SetVisible(true);
      ZOrder.MoveToEnd(i);
    }
    widget->SetActive(true);
  }
  Active = widget;
  return old;
}

// Unlike SetActive this does not make the window visible. A hover on nothing or on a map object
// clears the focus.
void Tqm_MenuHandler::ActivateHover() {
  if (Hover == Active) return;
  if (Active) Active->SetActive(false);
  Tqm_GrBasic* widget = AsWidget(Hover);
  if (!widget) {
    Active = nullptr;
    return;
  }
  const int32_t i = TopmostContaining(widget);
  if (i < 0) return;
  ZOrder.MoveToEnd(i);
  widget->SetActive(true);
  Active = widget;
}

void Tqm_MenuHandler::ShowForm(Tqm_GrBasic* form, bool visible) {
  if (!form) return;
  // Only a registered window has its visibility changed, but the clean-up for hiding below runs
  // for an unregistered one too.
  if (ZOrder.IndexOf(form) >= 0) form->SetVisible(visible);
  if (visible) return;
  if (form->Contains(Active)) {
    Active = nullptr;
    form->SetActive(false);
  }
  if (Hover == form) Hover = nullptr;
  // The modal state ends here directly, without SetModal, so OnSetModal does not fire.
  if (ModalRoot == form) {
    Modal = false;
    ModalRoot = nullptr;
  }
}

void Tqm_MenuHandler::ClearFocus() {
  LastHover = nullptr;
  Hover = nullptr;
  if (Active) Active->SetActive(false);
  Active = nullptr;
  Modal = false;
  ModalRoot = nullptr;
}

void Tqm_MenuHandler::SetMousePos(int32_t x, int32_t y) {
  // A report of the same place does not restart the hint delay that DrawAll measures from
  // LastMoveTime.
  if (x != MouseX || y != MouseY) LastMoveTime = qm_NowTime;
  MouseX = x;
  MouseY = y;
  MouseInWindow = true;
}

// ---- modal state ---------------------------------------------------------------------

void Tqm_MenuHandler::RegisterModalDialog(Tqm_GrBasic* form, bool hideOnReplace, std::function<void()> cancel) {
  // Keeps one entry per window: registering again replaces the flag and the cancel.
  UnregisterModalDialog(form);
  ModalDialogs.push_back(ModalDialog{form, hideOnReplace, std::move(cancel)});
}

void Tqm_MenuHandler::UnregisterModalDialog(Tqm_GrBasic* form) {
  std::erase_if(ModalDialogs, [form](const ModalDialog& d) { return d.Form == form; });
}

void Tqm_MenuHandler::SetModal(bool flag, Tqm_GrBasic* form) {
  // Only a modal window giving way to a new one is cancelled; ending the modal state with flag
  // false runs no cancel.
  if (Modal && flag && ModalRoot) {
    for (const ModalDialog& d : ModalDialogs) {
      if (d.Form != ModalRoot) continue;
      if (d.HideOnReplace) AddHideForm(ModalRoot);
      // The cancel may change the modal state; copy what it needs first.
      if (std::function<void()> cancel = d.Cancel) cancel();
      // The cancel may have changed ModalDialogs, which would leave d and the loop's iterators
      // dangling, so the loop must not go on.
      break;
    }
  }
  if (OnSetModal) OnSetModal(flag, form);
  Modal = flag;
  ModalRoot = flag ? form : nullptr;
}

// ---- pop-ups and deferred lists ---------------------------------------------------

void Tqm_MenuHandler::SetPopup(Tqm_GrBasic* form) {
  if (Popup) Popup->SetVisible(false);
  Popup = form;
  if (form) AddRestoreForm(form);
}

void Tqm_MenuHandler::SetPopup2(Tqm_GrBasic* form) {
  if (Popup2) Popup2->SetVisible(false);
  Popup2 = form;
  if (form) AddRestoreForm(form);
}

void Tqm_MenuHandler::RemoveRestoreForm(Tqm_GrBasic* form) { RestoreList.Remove(form); }
void Tqm_MenuHandler::AddRestoreForm(Tqm_GrBasic* form) { RestoreList.Add(form); }
void Tqm_MenuHandler::AddHideForm(Tqm_GrBasic* form) { HideList.Add(form); }
void Tqm_MenuHandler::AddOwnedForm(Tqm_GrBasic* form) { OwnedList.Add(form); }
void Tqm_MenuHandler::RemoveHideForm(Tqm_GrBasic* form) { HideList.Remove(form); }

void Tqm_MenuHandler::PutAway(Tqm_GrBasic* form) {
  // Must come before ShowForm, which would clear the modal state itself without firing OnSetModal.
  if (ModalRoot == form) SetModal(false, form);
  RemoveHideForm(form);
  ShowForm(form, false);
}

// Hiding comes before restoring, so a window on both lists ends up visible. Of several restored
// windows the last one gets the focus.
void Tqm_MenuHandler::ResetForms() {
  // Each list is taken out before it is worked, so that windows put on a list
  // while it runs wait for the next tick.
  std::vector<Tqm_GrBasic*> hide = std::move(HideList.Entries);
  HideList.Entries.clear();
  for (Tqm_GrBasic* w : hide)
    if (w) ShowForm(w, false);

  std::vector<Tqm_GrBasic*> restore = std::move(RestoreList.Entries);
  RestoreList.Entries.clear();
  for (Tqm_GrBasic* w : restore) {
    if (!w) continue;
    SetActive(w);
    // Still needed after SetActive, which shows nothing when w already has the focus or lies in no
    // registered window.
    w->SetVisible(true);
  }

  // A window on the list more than once, or also on other lists, is freed
  // once, after every reference to it is gone.
  for (Tqm_GrBasic* w : TakeUnique(OwnedList)) {
    RemoveForm(w);
    Forget(w);
    delete w;
  }
}

void Tqm_MenuHandler::Forget(Tqm_GrBasic* widget) {
  if (!widget) return;
  // Contains walks the widget tree, so Forget needs a widget that is still alive. The pointers are
  // cleared for the whole subtree, while the lists lose only the widget's own entries.
  auto inside = [widget](const Tqm_GrBasic* w) { return w && widget->Contains(w); };
  if (inside(Active)) Active = nullptr;
  if (Hover && inside(AsWidget(Hover))) Hover = nullptr;
  if (LastHover && inside(AsWidget(LastHover))) LastHover = nullptr;
  if (inside(Popup)) Popup = nullptr;
  if (inside(Popup2)) Popup2 = nullptr;
  if (inside(Dragged)) Dragged = nullptr;
  if (inside(ModalRoot)) {
    ModalRoot = nullptr;
    Modal = false;
  }
  RemoveAll(ZOrder, widget);
  RemoveAll(RestoreList, widget);
  RemoveAll(HideList, widget);
  RemoveAll(OwnedList, widget);
  UnregisterModalDialog(widget);
}

// ---- the frame -----------------------------------------------------------------------

void Tqm_MenuHandler::HoverTransition() {
  if (Hover != LastHover && (MouseFlags & 1) == 0) {
    if (Tqm_GrBasic* w = AsWidget(LastHover)) w->MouseLeave();
    if (Tqm_GrBasic* w = AsWidget(Hover)) w->MouseEnter();
  }
  LastHover = Hover;
  Hover = nullptr;
}

void Tqm_MenuHandler::DrawAll() {
  // Remembered so that a DrawAll nested in another manager's drawing hands the hit tests back to
  // the outer one.
  Tqm_MenuHandler* outer = g_drawing;
  g_drawing = this;
  CoveredLastFrame = 0;
  // By index: a window's drawing may change the list.
  for (int32_t i = 0; i < ZOrder.Count(); ++i) {
    Tqm_GrBasic* form = ZOrder.Items(i);
    if (!form) continue;
    if (SkipCoveredWindows && CoveredAbove(i)) {
      ++CoveredLastFrame;
      continue;
    }
    form->Draw(*this);
  }
  g_drawing = outer;

  if (OnFrameStep) OnFrameStep();

  // No hint while the cursor drags a map object (a ground item, a body).
  const bool draggingObject = qm_Cursor && qm_Cursor->DraggedObject;
  // The unsigned difference survives the wrap of the clock: from 0xFFFFFF00 to 0x00000100 it gives
  // 512, which is over 400.
  if (!Popup && static_cast<uint32_t>(qm_NowTime - LastMoveTime) > 400 && !draggingObject) {
    Tqm_GrBasic* w = AsWidget(Hover);
    if (w && w->ShowHint) w->DrawHint();
  }

  // Drawn after the windows and the hint so that the icon lies on top of them.
  if (Dragged && DragItem != 0) {
    WidgetCanvas().DrawItem(MouseX - 18, MouseY - 18, static_cast<uint16_t>(DragItem), true);
  }
  DragItem = 0;
}

// Decided when the window's turn comes: every window above it keeps its
// promise, so nothing changes the list or reads Hover until the frame ends.
// The windows' kinds are looked up again only when the list has changed:
// only the window's own entry and those above it decide, so only they are
// held against the list the kinds were looked up for (the window's own
// entry first, which for a window of no promise is all that is read).
bool Tqm_MenuHandler::CoveredAbove(int32_t i) {
  const std::vector<Tqm_GrBasic*>& list = ZOrder.Entries;
  const size_t at = static_cast<size_t>(i);
  const auto lookUpKinds = [&] {
    coverList_ = list;
    coverKinds_.resize(coverList_.size());
    for (size_t k = 0; k < coverList_.size(); ++k)
      coverKinds_[k] = dynamic_cast<const Tqm_CoveringWindow*>(coverList_[k]);
  };
  // The sizes are compared first, which keeps the index at within coverList_.
  if (coverList_.size() != list.size() || coverList_[at] != list[at]) lookUpKinds();
  const Tqm_CoveringWindow* kind = coverKinds_[at];
  if (!kind || !kind->CoversItsRect()) return false;
  if (!std::equal(list.begin() + i + 1, list.end(), coverList_.begin() + i + 1)) {
    lookUpKinds();
    // The kinds were just rebuilt, so the promise is read afresh.
    kind = coverKinds_[at];
    if (!kind || !kind->CoversItsRect()) return false;
  }
  const Tqm_GrBasic* form = coverList_[at];
  if (!form->Visible) return true;  // draws nothing
  covers_.clear();
  for (size_t j = at + 1; j < coverList_.size(); ++j) {
    const Tqm_GrBasic* above = coverList_[j];
    if (!above) continue;
    // One window above without the promise settles it, even if it is hidden or lies elsewhere,
    // because its drawing might read Hover or change the list.
    if (!coverKinds_[j] || !coverKinds_[j]->CoversItsRect()) return false;
    if (above->Visible) covers_.push_back(above->ScreenRect());
  }
  // With no visible window above, the window is drawn, even if its rectangle is empty, which
  // CoveredBy would call covered.
  return !covers_.empty() && CoveredBy(form->ScreenRect(), covers_, 0);
}

// A left press on the list reaches it and then closes it as well; only a press on a button or
// picture button leaves it open.
void Tqm_MenuHandler::ListPopupMouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  Tqm_GrBasic* w = AsWidget(Hover);
  const bool left = button == platform::mbLeft;
  if (w && w == Popup) {
    if (left) w->MouseDown(shift, x, y);
  } else if (w && (dynamic_cast<Tqm_Button*>(w) || dynamic_cast<TB_Image*>(w))) {
    if (left) w->MouseDown(shift, x, y);
    return;
  }
  // Popup is read again here because the list's MouseDown may have changed it.
  if (Popup) {
    Popup->SetVisible(false);
    // Without this a list still waiting in RestoreList would be shown again by the next
    // ResetForms.
    RemoveRestoreForm(Popup);
  }
  Popup = nullptr;
}


// ---- mouse and keyboard dispatch ---------------------------------------------------

void Tqm_MenuHandler::MouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (qm_InputRouting) qm_InputRouting->MouseDown(*this, button, shift, x, y);
}

void Tqm_MenuHandler::MouseUp(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (qm_InputRouting) qm_InputRouting->MouseUp(*this, button, shift, x, y);
}

void Tqm_MenuHandler::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  SetMousePos(x, y);
  if (qm_Cursor) {
    qm_Cursor->MouseX = x;
    qm_Cursor->MouseY = y;
  }
  if (qm_InputRouting) qm_InputRouting->MouseMove(*this, shift, x, y);
}

void Tqm_MenuHandler::DblClick() {
  if (qm_InputRouting) qm_InputRouting->DblClick(*this);
}

void Tqm_MenuHandler::KeyDown(uint16_t& key, TShiftState shift) {
  if (qm_InputRouting) qm_InputRouting->KeyDown(*this, key, shift);
}

void Tqm_MenuHandler::KeyUp(uint16_t& key, TShiftState shift) {
  if (qm_InputRouting) qm_InputRouting->KeyUp(*this, key, shift);
}

void Tqm_MenuHandler::KeyPress(uint16_t ch) {
  if (qm_InputRouting) qm_InputRouting->KeyPress(*this, ch);
}

void Tqm_MenuHandler::LookupPopupClick(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  auto* pop = dynamic_cast<TDrel_PopForm*>(Popup);
  Tqm_GrBasic* hover = AsWidget(Hover);
  // The up and down buttons and the thumb scroll the list and keep it open. Any other press closes
  // it, and a left press on the list itself is still delivered after it is hidden.
  const bool onControl =
      pop && hover && (hover == pop->UpButton || hover == pop->DownButton || hover == pop->Thumb);
  if (!onControl) {
    Tqm_GrBasic* p = Popup;
    if (p) {
      p->SetVisible(false);
      RemoveRestoreForm(p);
      if (Hover == p && button == platform::mbLeft) p->MouseDown(shift, x, y);
    }
    Popup = nullptr;
    return;
  }
  // Only the thumb takes the focus; a press on the two buttons leaves it where it was.
  if (hover == pop->Thumb) SetActive(hover);
  MouseFlags |= 3;
  if (Active) hover->MouseDown(shift, x, y);
}

void Tqm_MenuHandler::WidgetMouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (Popup) {
    Tqm_GrBasic* pop = Popup;
    pop->SetVisible(false);
    RemoveRestoreForm(pop);
    // Emptied before the MouseDown below, so a pop-up opened by that handler stays in the slot.
    Popup = nullptr;
    if (Hover == pop) {
      if (button == platform::mbLeft) pop->MouseDown(shift, x, y);
      return;
    }
  }
  // Bit 2 means a right press is still held by a widget, and no other press starts meanwhile. An
  // open pop-up has been closed by then all the same.
  if (MouseFlags & 4) return;
  ActivateHover();
  MouseFlags |= 3;
  // ActivateHover leaves Active null when the press hit no widget, and the press then goes
  // nowhere.
  if (Active) Active->MouseDown(shift, x, y);
}
