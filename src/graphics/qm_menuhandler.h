// The window manager of the in-game toolkit: the stacking order of the
// top-level windows, the widget with the input focus (Active), the object
// under the mouse (Hover, found by each frame's drawing), the modal window,
// the two pop-up slots, the dragged widget, and the lists through which
// windows are shown, hidden and freed between ticks (a window never hides or
// frees itself inside its own event handler).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/qm_zorderlist.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_object.h"

// A window kind that derives from this beside Tqm_Form and answers true
// promises, for as long as it does: while visible, its Draw paints every
// pixel of its ScreenRect() without reading the pixels beneath and nothing
// outside it, sets the manager's Hover to a widget of its own exactly when
// the mouse lies inside ScreenRect(), and neither reads nor changes anything
// else another window's drawing uses (the window list, Hover); while not
// visible it draws and changes nothing. The manager leaves out the drawing
// of such a window when such windows above it cover it whole.
class Tqm_CoveringWindow {
 public:
  virtual ~Tqm_CoveringWindow() = default;
  virtual bool CoversItsRect() const = 0;
};

// The object as a widget; nullptr for none and for map objects.
inline Tqm_GrBasic* AsWidget(TObject* object) { return dynamic_cast<Tqm_GrBasic*>(object); }

class Tqm_MenuHandler {
 public:
  // Also installs the hover setter of the hit-test blits.
  Tqm_MenuHandler();
  // Frees the windows of OwnedList (each once); registered windows are not freed.
  ~Tqm_MenuHandler();
  // Drops the hover references to an object that is going (a character,
  // an item on the ground or a widget): called as every object is freed.
  void ForgetObject(const TObject* object);
  Tqm_MenuHandler(const Tqm_MenuHandler&) = delete;
  Tqm_MenuHandler& operator=(const Tqm_MenuHandler&) = delete;

  // ---- registration and focus ------------------------------------------------
  // Appends the window on top; no show, no activation, no duplicate check.
  void AddForm(Tqm_GrBasic* form);
  // Unregisters the window (every entry of it) and clears Active, Hover and
  // LastHover when the window contains them. Unregistered windows are ignored.
  void RemoveForm(Tqm_GrBasic* form);
  // Focuses the widget, raising and showing the topmost window containing
  // it; returns the previously active widget.
  Tqm_GrBasic* SetActive(Tqm_GrBasic* widget);
  // Focuses Hover the way a click does.
  void ActivateHover();
  void ShowForm(Tqm_GrBasic* form, bool visible);
  void ClearFocus();
  // The pointer's place on the screen (it is over the window).
  void SetMousePos(int32_t x, int32_t y);
  // The pointer has left the window.
  void MouseLeave() { MouseInWindow = false; }

  // ---- modal state -----------------------------------------------------------
  // A new modal window replaces a waiting shared dialog (see RegisterModalDialog).
  void SetModal(bool flag, Tqm_GrBasic* form);
  // A shared dialog that a new modal window replaces: hidden at the next tick
  // when hideOnReplace, and cancel (when given) runs at once.
  void RegisterModalDialog(Tqm_GrBasic* form, bool hideOnReplace, std::function<void()> cancel);
  void UnregisterModalDialog(Tqm_GrBasic* form);

  // ---- pop-ups and deferred lists ----------------------------------------------
  void SetPopup(Tqm_GrBasic* form);
  void SetPopup2(Tqm_GrBasic* form);
  void RemoveRestoreForm(Tqm_GrBasic* form);
  void AddRestoreForm(Tqm_GrBasic* form);
  void AddHideForm(Tqm_GrBasic* form);
  void AddOwnedForm(Tqm_GrBasic* form);
  void RemoveHideForm(Tqm_GrBasic* form);
  // Puts a window away at once: it gives up the modal state if it holds it,
  // leaves the hide list and is hidden.
  void PutAway(Tqm_GrBasic* form);
  // Once a tick: hides HideList, activates and shows RestoreList, then
  // unregisters and frees OwnedList (each window once).
  void ResetForms();

  // ---- the frame ---------------------------------------------------------------
  // Before anything is drawn: MouseLeave / MouseEnter on a changed hover
  // (not while the left button is held), then LastHover := Hover, Hover := none.
  void HoverTransition();
  // Draws every registered window bottom to top (finding Hover), then the
  // hint and the dragged item's icon. A window wholly under windows above it
  // is left out when they all promise CoversItsRect (and it does too): the
  // frame and Hover come out the same.
  void DrawAll();
  // Leaving out covered windows (on unless a test compares frames without it).
  bool SkipCoveredWindows = true;
  // The windows the last DrawAll left out.
  int32_t CoveredLastFrame = 0;
  // A press while the pop-up is a drop-down list: the list, buttons and
  // picture buttons get it; anything else closes the list.
  void ListPopupMouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y);

  // ---- mouse and keyboard dispatch ---------------------------------------------
  // The entries of the main window's input. What they mean in the game (the
  // stage, the pop-ups, the modal window, the cursor's modes, the windows and
  // last the map, acting on Hover as the last frame found it) is the input
  // router's business (graphics/input_router.h): each entry hands the event
  // to qm_InputRouting and does nothing while none is set. MouseMove takes the
  // mouse position (the window manager's and the cursor's) first.
  void MouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  void MouseUp(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  void MouseMove(TShiftState shift, int32_t x, int32_t y);
  void DblClick();
  void KeyDown(uint16_t& key, TShiftState shift);
  void KeyUp(uint16_t& key, TShiftState shift);
  void KeyPress(uint16_t ch);
  // The plain widget press of the running mini game.
  void WidgetMouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  // The press while the open pop-up is the drop-down list of a look-up
  // window (a scrolling pop-up list).
  void LookupPopupClick(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  // The chat line of the control panel: a plain key with nothing focused
  // moves the focus there.
  Tqm_GrBasic* ChatLine = nullptr;

  // Drops every reference to the widget and its subtree (Active, Hover,
  // LastHover, the pop-ups, Dragged, the modal root) and every entry of it in
  // ZOrder and the three lists. Widgets call it on the global manager when
  // they are freed.
  void Forget(Tqm_GrBasic* widget);

  Tqm_ZOrderList RestoreList;
  Tqm_ZOrderList HideList;
  Tqm_ZOrderList OwnedList;
  Tqm_GrBasic* Popup = nullptr;
  Tqm_GrBasic* Popup2 = nullptr;
  Tqm_ZOrderList ZOrder;  // index 0 the bottom, the last on top
  uint8_t MouseFlags = 0;  // bit 0 left held, bit 1 left press went to a widget, bit 2 right press did
  TObject* LastHover = nullptr;
  TObject* Hover = nullptr;
  uint32_t LastMoveTime = 0;
  Tqm_GrBasic* Active = nullptr;
  Tqm_GrBasic* ModalRoot = nullptr;
  Tqm_GrBasic* Dragged = nullptr;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  // The pointer is over the window: false until it reports a place and
  // again once it has left the window (MouseX, MouseY keep its last place).
  bool MouseInWindow = false;
  bool Modal = false;
  bool MapFormOpen = false;
  bool MazeMapOpen = false;
  uint32_t ResumeTime = 0;
  // The game-master headquarters prompt: scene and seconds (the headquarters
  // battle test request 0x95 reads them).
  int32_t GmValue1 = 0;
  int32_t GmValue2 = 0;
  // The number of the map whose scene is shown (the scene controller sets it
  // at each scene change); the headquarters guard's talk sets it to the war
  // scene before a war entry, which enters the war of this number.
  int32_t CurrentMapNumber = 0;
  // The dragged item's number, set by the dragged item widget's Paint and
  // cleared after each frame.
  uint32_t DragItem = 0;

  // The last game-master command sent (target, kind 1..21, value, text,
  // extra byte); Alt+Z repeats it.
  int32_t GmTarget = 0;
  uint8_t GmKind = 0;
  int32_t GmValue = 0;
  std::string GmText;
  uint8_t GmByte = 0;

  // Hooks of neighbouring subsystems (fired only when assigned):
  // the message log's per-frame step, after the windows are drawn;
  std::function<void()> OnFrameStep;
  // every SetModal call, before the state changes (the practice window stops
  // its practice when a yes/no answer is pending).
  std::function<void(bool flag, Tqm_GrBasic* form)> OnSetModal;

  struct ModalDialog {
    Tqm_GrBasic* Form = nullptr;
    bool HideOnReplace = false;
    std::function<void()> Cancel;
  };
  std::vector<ModalDialog> ModalDialogs;

 private:
  int32_t TopmostContaining(const Tqm_GrBasic* widget) const;
  // Whether the window at index i of ZOrder may be left out of the frame.
  bool CoveredAbove(int32_t i);
  // The windows of ZOrder as DrawAll found them, with their promises.
  std::vector<Tqm_GrBasic*> coverList_;
  std::vector<const Tqm_CoveringWindow*> coverKinds_;
  std::vector<TRect> covers_;  // scratch of CoveredAbove
};

extern Tqm_MenuHandler* qm_MenuHandler;

// The mouse position the window manager last saw; -1 while there is none.
inline int32_t MenuMouseX() { return qm_MenuHandler ? qm_MenuHandler->MouseX : -1; }
inline int32_t MenuMouseY() { return qm_MenuHandler ? qm_MenuHandler->MouseY : -1; }

// The frame clock (MsSinceMark, SetClockMark) belongs to the main window:
// shell/qm_game.h.

// The window held by a global, made when there is none yet, and registered
// with the current window manager (a window kept from an earlier manager
// joins the new one instead of staying undrawn and deaf to the mouse).
template <class T>
T& EnsureManagedForm(T*& global) {
  if (!global) global = new T();
  if (qm_MenuHandler && qm_MenuHandler->ZOrder.IndexOf(global) < 0) qm_MenuHandler->AddForm(global);
  return *global;
}

// Frees a window that a slot owns: it leaves the window manager's lists
// (forms, hide and restore lists, hover and active references), then it is
// deleted. The deleter of OwnedForm, a slot that owns a window.
struct ManagedFormDelete {
  template <class T>
  void operator()(T* form) const {
    static_assert(std::is_base_of_v<Tqm_GrBasic, T>, "an owned form is a window");
    if (qm_MenuHandler) {
      qm_MenuHandler->RemoveHideForm(form);
      qm_MenuHandler->RemoveRestoreForm(form);
      qm_MenuHandler->RemoveForm(form);
      qm_MenuHandler->Forget(form);
    }
    delete form;
  }
};

// A slot that owns a window, empty while there is none: freeing it (reset,
// its end) takes the window out of the window manager first.
template <class T>
using OwnedForm = std::unique_ptr<T, ManagedFormDelete>;

// The window of a slot, made when there is none yet, and registered with
// the current window manager (as for a global, above).
template <class T, class D>
T& EnsureManagedForm(std::unique_ptr<T, D>& slot) {
  if (!slot) slot.reset(new T());
  if (qm_MenuHandler && qm_MenuHandler->ZOrder.IndexOf(slot.get()) < 0) qm_MenuHandler->AddForm(slot.get());
  return *slot;
}

// Frees the window of a slot: the slot is emptied first, then the window
// leaves the window manager's lists and is deleted. Nothing for an empty slot.
template <class T>
void FreeManagedForm(std::unique_ptr<T, ManagedFormDelete>& slot) {
  slot.reset();
}

// Frees a window held by a global: the global is cleared first, then the
// window leaves the window manager's lists (forms, hide and restore lists,
// hover and active references) and is deleted. Nothing for a null global.
template <class T>
void FreeManagedForm(T*& global) {
  if (!global) return;
  T* form = global;
  global = nullptr;
  ManagedFormDelete{}(form);
}

// Frees what a slot owns (a window as FreeManagedForm does); the slot is
// emptied first. Nothing for an empty slot.
template <class T, class D>
void FreeOwned(std::unique_ptr<T, D>& held) {
  held.reset();
}
