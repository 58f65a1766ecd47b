// The mouse cursor's look and what the mouse is doing beyond plain clicks:
// dragging, picking a target for an action, waiting for a timed action. The
// look is a numbered screen cursor (platform::ScreenCursors); each frame the
// cursor follows what lies under the mouse unless an action has taken it over.
// One instance, made by the toolkit start-up, kept in qm_Cursor.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_object.h"

// What lies under the mouse, as the window manager's hover pass found it.
struct Tqm_CursorHover {
  enum Kind : uint8_t { None, Widget, Npc, Other };
  Kind kind = None;
  int32_t tag = 0;        // a widget's tag: the cursor shown over it
  uint16_t npcKind = 0;   // an NPC's kind
  uint8_t npcIsItemNpc = 0;  // a resource item NPC
  bool canCompose = false;   // the role can craft at this NPC
  // A resource item NPC's own handling of a press on it, and its camp fire.
  std::function<void()> itemNpcSelect;
  std::function<void()> itemNpcTakeCampfire;
};

// The game's part in the cursor, set by the toolkit start-up (each fired only
// when assigned):
struct TCursorHooks {
  // A custom cursor of kind 2 starts the scene's timed action.
  std::function<void()> StartSceneTimedAction;
  // Reset ends a map-object drag: the object drops itself at (x, y).
  std::function<void(TObject* object, int32_t x, int32_t y)> DropMapObject;
  // Fills in the hover of a map object (an NPC's kind, a resource spot and
  // its own handling); the hover arrives as Other.
  std::function<void(TObject* object, Tqm_CursorHover& hover)> DescribeMapObject;
};
extern TCursorHooks CursorHooks;

class Tqm_Cursor {
 public:
  using Method = std::function<void()>;
  using PickMethod = std::function<void(int button, uint32_t shift, int x, int y)>;
  // Ends a map-object drag: the object drops itself at (x, y).

  Tqm_Cursor();
  ~Tqm_Cursor() = default;
  Tqm_Cursor(const Tqm_Cursor&) = delete;
  Tqm_Cursor& operator=(const Tqm_Cursor&) = delete;

  // ---- fields ----------------------------------------------------------------
  uint8_t Dragging = 0;
  uint8_t DragImage = 0;
  uint8_t CustomActive = 0;
  // The cursor is locked (by other parts; none sets it so far): while set,
  // a cursor-mode press does nothing but cancel the open yes/no dialog.
  uint8_t Locked = 0;
  int32_t SavedCursor = 0;
  int32_t CurrentCursor = 0;
  // The map object being dragged (a ground item or a body), or none; it
  // drops itself through CursorHooks.DropMapObject.
  TObject* DraggedObject = nullptr;
  PickMethod PickHandler;
  int32_t KindCursorTimeout = 5000;
  uint16_t UseItemId = 0;
  uint16_t UseItemValue = 0;
  uint8_t UseItemByte = 0;
  int32_t ActionDuration = 0;
  uint8_t CursorMode = 0;
  Method OnTimedDone;
  uint8_t PickMode = 0;
  uint32_t TimedStart = 0;
  int8_t ShortcutSlot = 0;
  uint32_t ProgressTick = 0;
  uint32_t ThrowTick = 0;
  uint8_t PracticeKind = 0;
  uint8_t WorkState = 0;
  uint8_t WorkKind = 0;
  uint8_t WorkLevel = 0;
  uint8_t TimedActive = 0;
  // Not 0 while a cursor-driven repeated use of the tool in hand is armed:
  // a worn-out tool is then followed by the next one of its kind.
  uint8_t RepeatUse = 0;
  // When the inner power was last cultivated from the command panel (ms).
  uint32_t ForceUseTime = 0;
  // The last hover the window manager reported (Tick and the picks read it).
  Tqm_CursorHover Hover;
  int32_t MouseX = 0, MouseY = 0;

  // ---- operations --------------------------------------------------------------
  // Shows screen cursor id (0 the arrow); changes no field.
  void SetCursor(int32_t id);
  void ChangeCursor(int32_t id);
  void SetCustomActive(bool flag);
  void SetDragging(bool flag) { Dragging = flag ? 1 : 0; }
  // Ends the drag when it carries that object (an item or a body on the
  // ground that goes); true when it did.
  bool EndDragOf(const TObject* object) {
    if (!Dragging || !object || DraggedObject != object) return false;
    Dragging = 0;
    DragImage = 0;
    DraggedObject = nullptr;
    return true;
  }
  void SetActionTime(int32_t ms) { ActionDuration = ms; }
  void SetPickHandler(PickMethod method);
  void SetUseSlot(uint16_t id, uint16_t value, uint8_t byte);
  // Loads fileName (a name inside the data folder) as cursor id and shows it
  // as a custom cursor; kind 2 also starts the scene's timed action.
  void LoadAndSetCursor(int kind, int32_t id, const std::string& fileName);
  // A timed action of duration ms under cursor 103; typing into a shown chat
  // line goes on meanwhile.
  void BeginTimedAction(int32_t duration, Method onDone);
  // Draws the drag picture centred on the mouse while a drag shows one.
  void DrawDragImage();
  void Reset();
  void Tick();
  // Takes the window manager's Hover (a widget, a map object or nothing) as
  // the hover that Tick and the picks read: a widget's tag, an NPC's kind, a
  // resource spot and its own handling. The frame calls it after drawing.
  void TakeHover(TObject* hover);

  // The loaders of numbered cursors.
  void LoadBaseCursors();
  void LoadWorkCursors(uint32_t toolId);
  void LoadComposeCursors(uint32_t composeId);
  void LoadResourceCursor(uint16_t npcKind);
  void LoadKindCursor(int kind);
  // Loads a name inside the data folder (Windows-style) as cursor number;
  // false when it could not be loaded (the number then shows the arrow).
  static bool LoadNumbered(int32_t number, const std::string& windowsName);

  // ---- actions on the map ------------------------------------------------------
  // What these do in the game is the input router's business
  // (graphics/input_router.h): each hands itself to qm_InputRouting and does
  // nothing (RepeatToolUse answers false) while none is set.
  void PickClick(int button, uint32_t shift, int x, int y);
  void PickCancel();
  void RestorePickCursor();
  // Whether the map point lies in a rectangle where the ship cannon may not fire.
  static bool InSafeArea(int32_t mapNo, int32_t mapX, int32_t mapY);
  void UseResult(int code);
  // Re-arms the repeated use of the tool in hand (UseItemId) for the next
  // use: the first bag slot still holding that item becomes the use slot.
  // False when none is left: the cursor is reset and the use disarmed.
  // fromBag false keeps the use slot as it is while the item is carried.
  bool RepeatToolUse(bool fromBag);
  void TimedActionDone();
  void TimedActionProgress();
};

// The one cursor (null before the toolkit start-up).
extern Tqm_Cursor* qm_Cursor;

// The cursor (when there is one) lets go of a dragged object that goes,
// without dropping it anywhere; true when it carried it.
inline bool EndCursorDragOf(const TObject* object) { return qm_Cursor && qm_Cursor->EndDragOf(object); }
