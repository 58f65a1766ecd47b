// What the features own in the game's input, in the lists the input router
// (ui/input/qm_inputrouter.h) runs at fixed points of its routing: hot keys,
// the game actions of custom cursors, the clicks on the features' windows,
// map objects and scene kinds, and the shared windows of the toolkit
// start-up. A feature adds its steps in its Register<F>Input
// (features/<f>/<f>_input.cpp); WireGameInput (shell/input_wiring.cpp) calls
// every registration at start-up, and the router adds its own steps where
// a list mixes them with the features' ones. A piece that needs two
// features is registered by the shell.
//
// A list runs its steps by their place (the k... constants below, smaller
// first; steps of one place in the order they were added), which is the
// order in which the routing has always tried them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/qm_cursor.h"
#include "platform/input.h"

class TObject;
class Tqm_GrBasic;
class Tqm_MenuHandler;
class Tqm_NPC;

// Steps kept in the order of their places.
template <class Fn>
class TInputSteps {
 public:
  void Add(int place, Fn fn) {
    auto at = std::upper_bound(steps_.begin(), steps_.end(), place,
                               [](int p, const Step& s) { return p < s.place; });
    steps_.insert(at, Step{place, std::move(fn)});
  }
  bool Empty() const { return steps_.empty(); }
  size_t Count() const { return steps_.size(); }
  // Runs every step in turn.
  template <class... A>
  void Each(A&&... args) const {
    for (const Step& s : steps_) s.fn(args...);
  }
  // Runs the steps in turn until one answers true; whether one did.
  template <class... A>
  bool First(A&&... args) const {
    for (const Step& s : steps_)
      if (s.fn(args...)) return true;
    return false;
  }
  // Hands the steps in turn to visit until it answers true; whether it did.
  template <class V>
  bool Visit(V&& visit) const {
    for (const Step& s : steps_)
      if (visit(s.fn)) return true;
    return false;
  }
  // Runs the steps in turn until one answers something; that answer.
  template <class R, class... A>
  std::optional<R> FirstAnswer(A&&... args) const {
    for (const Step& s : steps_)
      if (std::optional<R> r = s.fn(args...)) return r;
    return std::nullopt;
  }

 private:
  struct Step {
    int place;
    Fn fn;
  };
  std::vector<Step> steps_;
};

// A press, release or move of the mouse as the router hands it to a step.
struct TInputMouse {
  Tqm_MenuHandler& Handler;
  platform::TMouseButton Button = platform::mbLeft;  // a move: mbLeft
  platform::TShiftState Shift = 0;
  int32_t X = 0, Y = 0;
  // The scene's kind (Tqm_SceneCtrl::SceneKind) as the routing step read it;
  // 0 without a scene.
  uint8_t SceneKind = 0;
};

// What a press on a map object comes to.
enum class TMapPressEnd : uint8_t {
  End,     // the press ends here
  Close,   // the closing steps of a press follow (no walk)
  Ground,  // the press goes on to the ground (a walk)
};

// A shown pop-up's kind, as the press on it treats it.
enum class TPopupKind : uint8_t {
  Other,           // closes on a press outside it; a press on it goes to it
  Lookup,          // the drop-down list of a look-up window (a scrolling pop-up list)
  ClosesOnPress,   // closes on any press, which goes to it when it lies on it
};

// What a window that keeps the mouse to itself sees of a press.
struct TKeeperPress {
  TObject* Hover = nullptr;
  const Tqm_Cursor* Cursor = nullptr;
  bool OnChannel = false;       // the press lies on the chat channel button
  bool MessageShown = false;    // the message box is shown
  bool OkCancelShown = false;   // the yes/no question is shown
  bool TextInputShown = false;  // the text input box is shown
};

// The game action of a custom cursor (by its number).
struct TCursorAction {
  // The left press in pick mode, after the pick handler ran, at the map
  // point (mapX, mapY): true when the pick ends there, false for the common
  // end (the arrow back, the work kind cleared).
  std::function<bool(Tqm_Cursor& cursor, int32_t mapX, int32_t mapY)> Pick;
  // The right press in pick mode, before the arrow comes back.
  std::function<void(Tqm_Cursor& cursor)> Cancel;
  // The end of a timed action under this cursor: true when the action is
  // ended by this step, false for the common end (FinishCursorAction).
  std::function<bool(Tqm_Cursor& cursor)> TimedDone;
};

// The cursor actions by cursor number.
class TCursorActions {
 public:
  // One action per number: a second one for a number replaces the first.
  void Add(int32_t cursor, TCursorAction action) { actions_[cursor] = std::move(action); }
  const TCursorAction* Find(int32_t cursor) const {
    auto it = actions_.find(cursor);
    return it == actions_.end() ? nullptr : &it->second;
  }

 private:
  std::map<int32_t, TCursorAction> actions_;
};

struct Tqm_InputRegistry {
  // ---- keys -----------------------------------------------------------------------
  // The hot keys, the first steps of a key press: a step answers true when
  // the key stops there. The router's own hot keys are steps of this list.
  using HotKey = std::function<bool(Tqm_MenuHandler& handler, uint16_t& key, platform::TShiftState shift)>;
  enum HotKeyPlace : int {
    kHotKeyMapWindowOpen = 100,  // any key closes the shown world map (map)
    kHotKeyMazeMapOpen,          // any key closes the shown maze map (competitions)
    kHotKeyAssistant,            // the assistant's keys
    kHotKeyColourChooser,        // Esc and Enter answer the channel colour windows (org)
    kHotKeyEscape,               // Esc folds the control panel
    kHotKeyAltF4,                // Alt+F4 asks to quit; the key goes on
    kHotKeyAltSpace,             // the message log's display
    kHotKeyWorldMap,             // Ctrl+M opens the world map (map)
    kHotKeyScreenshot,           // Alt+P
    kHotKeyLeap,                 // Alt+J
    kHotKeyGmJump,               // Alt+T
    kHotKeyGmRepeat,             // Alt+Z
    kHotKeyControl,              // Ctrl turns the talk cursor
    kHotKeyBattleFunction,       // Alt/Ctrl+F1..F12 in a battle
    kHotKeyTagBar,               // F1..F8: the tag bar
    kHotKeyF9,
    kHotKeyF10,
    kHotKeyF11,
    kHotKeyF12,
    kHotKeyShortcuts,            // Alt+1..8: the shortcut bar
    kHotKeySideButtons,          // Ctrl+1..5: the side buttons
    kHotKeyHeadquarters,         // End and Home of the game masters
  };
  TInputSteps<HotKey> HotKeys;
  // A modal window without a close button that lets the player out on Esc
  // in its own way, or gives Esc to its focused field: the first that
  // answers true took the key.
  enum ModalEscapePlace : int {
    kModalEscapeTalk = 100,
    kModalEscapeNotes = 110,
    kModalEscapeChoiceList = 120,
    kModalEscapeChannels = 130
  };
  TInputSteps<std::function<bool(Tqm_GrBasic* modalRoot)>> ModalEscapes;
  // Esc's steps after it folded the control panel (in a battle of the 19th
  // war the war window drops its selection).
  TInputSteps<std::function<void()>> EscapeSteps;
  // Panels shown in the control panel's place (the sailing panel): each
  // answers itself while shown, else null. A shown one takes F1..F8 from the
  // tag bar and hears the keys after the battle screen.
  TInputSteps<std::function<Tqm_GrBasic*()>> KeyPanels;
  // The side-button keys Ctrl+1..5 are off while one of these answers true.
  TInputSteps<std::function<bool()>> SideKeysOff;
  // Every key that got past the hot keys, after the second widget set;
  // sceneKind is -1 without a scene.
  TInputSteps<std::function<void(int sceneKind, uint16_t& key)>> SceneKeys;
  // Arrow keys: ArrowKeysFirst may take one before anything else sees it
  // (true: taken); ArrowKeys hear it after the view took its scroll
  // direction.
  TInputSteps<std::function<bool(int sceneKind, uint16_t key)>> ArrowKeysFirst;
  TInputSteps<std::function<void(int sceneKind, uint16_t key)>> ArrowKeys;

  // ---- the mouse ------------------------------------------------------------------
  using MouseStep = std::function<void(const TInputMouse& m)>;
  using MouseCheck = std::function<bool(const TInputMouse& m)>;
  // A press's first steps, before the pop-ups (a scene kind's own clicks).
  TInputSteps<MouseStep> FirstPresses;
  // The kind of the shown pop-up; the first answer other than Other counts.
  TInputSteps<std::function<TPopupKind(Tqm_GrBasic* popup)>> PopupKinds;
  // Custom cursors whose press goes first to the cursor-mode press: the
  // first whose Takes answers true gets the press, and Unanswered runs when
  // the cursor-mode press did not take it.
  enum CustomCursorPlace : int { kCustomCursorPractice = 100, kCustomCursorCompose };
  struct CustomCursorPress {
    std::function<bool(const Tqm_Cursor& cursor)> Takes;
    std::function<void()> Unanswered;
  };
  TInputSteps<CustomCursorPress> CustomCursorPresses;
  // The cursor-mode press (Tqm_InputRouter::CursorModeClick) after the
  // router's own steps: the first answer decides (true: handled).
  enum CursorModePlace : int { kCursorModeCompose = 100, kCursorModeAdvancedSkill };
  TInputSteps<std::function<std::optional<bool>(Tqm_Cursor* cursor)>> CursorModePresses;
  // Objects under the mouse on which a press leaves the resource work
  // running (a resource spot).
  TInputSteps<std::function<bool(TObject* hover)>> WorkSpots;
  // Windows that keep the mouse to themselves: a step answers true when the
  // press is lost.
  enum KeeperPlace : int { kKeeperPractice = 100, kKeeperContestParty };
  TInputSteps<std::function<bool(const TKeeperPress& press)>> MouseKeepers;
  // The steps after the work cursor and before the windows: true ends the
  // press (the automatic work of an advanced skill).
  TInputSteps<MouseCheck> WorkPresses;
  // The work cursor's work cancelled by a press away from its zone, after
  // the cursor and the work marker were reset. The router's own step (the
  // role's automatic work stops) is one of them.
  enum WorkCancelPlace : int { kWorkCancelWorkWindow = 100, kWorkCancelRole, kWorkCancelPendingChoice };
  TInputSteps<std::function<void()>> WorkCancelSteps;
  // A choice of the shared list window waiting for its answer: a pick that
  // ends then leaves no cursor to take up again with a right press.
  TInputSteps<std::function<bool()>> PendingChoices;
  // A left press on a map object that is none of the world's: the first
  // answer decides.
  enum MapObjectPlace : int {
    kMapObjectBuildingModule = 100,
    kMapObjectHomeModule,
    kMapObjectCart,
    kMapObjectGuessLight,
    kMapObjectWishLight,
    kMapObjectBoat,
    kMapObjectResourceSpot,
    kMapObjectSeaZoneEquipment,
  };
  TInputSteps<std::function<std::optional<TMapPressEnd>(TObject* hover, const TInputMouse& m)>> MapObjectPresses;
  // A left press on an NPC, before it is selected: true ends the press.
  TInputSteps<std::function<bool(Tqm_NPC& npc, const TInputMouse& m)>> NpcPresses;
  // Click-to-talk on another character: the first step that takes the
  // character as the talk target answers true (else the chat line whispers).
  enum TalkTargetPlace : int { kTalkTargetSailing = 100, kTalkTargetWar19 };
  TInputSteps<std::function<bool(int32_t manId)>> TalkTargets;
  // A right press on a map object: true when a step took it. The router's
  // own step (the children) is one of them.
  enum RightObjectPlace : int { kRightObjectHomeModule = 100, kRightObjectChild, kRightObjectHorse };
  TInputSteps<std::function<bool(TObject* hover, const TInputMouse& m)>> MapObjectRightPresses;
  // A press on the ground at map point (mapX, mapY), after the router's
  // checks of the scene kind: true when a step took it (the walk of kinds 0
  // and 1 is then left out).
  TInputSteps<std::function<bool(const TInputMouse& m, int32_t mapX, int32_t mapY)>> GroundPresses;
  // The right button's first steps (the scene kinds' editors).
  TInputSteps<MouseStep> RightPresses;
  // The closing steps of a press: true ends the press there (a press on a
  // shown map window hides it).
  enum ClosePlace : int { kCloseMapWindow = 100, kCloseMazeMap };
  TInputSteps<MouseCheck> CloseSteps;
  // Then, without a modal window, the scene kinds' presses.
  TInputSteps<MouseStep> ScenePresses;
  // A release after the game modes had it (the scene kinds' editors).
  TInputSteps<MouseStep> Releases;
  // A move after the mouse position was taken (the scene kinds' editors).
  TInputSteps<MouseStep> Moves;
  // A move's last steps, with the hover as the last frame found it.
  TInputSteps<std::function<void(Tqm_MenuHandler& handler)>> HoverMoves;

  // ---- the cursor -----------------------------------------------------------------
  TCursorActions CursorActions;
  // The hover of a map object that is none of the world's (a resource spot):
  // true when a step described it.
  TInputSteps<std::function<bool(TObject* object, Tqm_CursorHover& hover)>> HoverKinds;
  // A screenshot was written (Alt+P): the picture's file name, the mode (1
  // the map, 2 a battle) and the time.
  TInputSteps<std::function<void(const std::string& name, uint8_t mode, double when)>> Screenshots;

  // ---- the toolkit start-up -----------------------------------------------------
  // The shared windows that the toolkit start-up makes and registers
  // (InitWidgetToolkit) and frees (FreeWidgetToolkit), among its own ones.
  enum SharedWindowPlace : int {
    kMakeTextInput = 100,
    kMakeOkCancel,
    kMakeListWindow,       // the shared list window (npctalk)
    kMakeDrelOkCancel,
    kMakePetTextInput,     // pets
    kMakeSelectForm,
  };
  TInputSteps<std::function<void(Tqm_MenuHandler& handler)>> SharedWindowMakes;
  enum SharedFreePlace : int {
    kFreeOrgWindows = 100,  // org
    kFreeSelectForm,
    kFreePetTextInput,      // pets
    kFreeDrelOkCancel,
    kFreeListWindow,        // npctalk
    kFreeOkCancel,
    kFreeTextInput,
    kFreeMessage,
    kFreeContestWindows,    // competitions
  };
  TInputSteps<std::function<void()>> SharedWindowFrees;
  // Every change of the modal state, before it changes
  // (Tqm_MenuHandler::OnSetModal).
  TInputSteps<std::function<void(bool flag, Tqm_GrBasic* form)>> ModalChanges;
};
