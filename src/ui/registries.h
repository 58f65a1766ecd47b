// The registries of the shared windows: what the features add to the
// windows of ui without ui knowing them. A feature fills its entries in its
// own Register... function (features/<f>/<f>_commands.cpp and the like); a
// piece that needs two features is registered by the shell. The shell's
// WireSharedWindows (shell/ui_wiring.h) fills every registry once, where the
// game stage makes its windows; the tests of those paths call it too.
// scripts/check_hooks checks that each kind of feature window and value
// below is registered by the running program.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

class TObject;
class Tqm_CommandForm;
class Tqm_ShortCutImage;
struct ShortcutEntry;

namespace ui_registry {

// Empties every registry (WireSharedWindows starts with it, so that it can
// run again).
void ClearAll();

// ---- the command panel's commands --------------------------------------------------
// The run of a command of the command panel, after the panel's common gate:
// its own rules, refusal lines and requests.
using CommandRun = std::function<void(Tqm_CommandForm& form, int32_t id)>;
// One run per id; a later registration of the same id replaces the earlier.
void RegisterCommand(int32_t id, CommandRun run);
void RegisterCommands(std::initializer_list<int32_t> ids, const CommandRun& run);
// Runs the id's registered command; false when no command is registered.
bool RunCommand(Tqm_CommandForm& form, int32_t id);

// ---- feature windows the shared windows ask about or open ----------------------------
enum class FeatureWindow : uint8_t {
  FamousFight,     // the famous-fight contest: while it runs no command of the panel runs
  Practice,        // the practice window: meanwhile only the channel switch and the games hall run
  MultiDice,       // the team's dice game: the team is neither left nor disbanded meanwhile
  ZoneWork,        // the zone work window: the side buttons hide on the zone maps meanwhile
  NoteColour,      // the note colour window (the message log's line menu opens it)
  PasswordChange,  // the password change window (the system menu opens it)
  OrgRules,        // the organisation's rules: while it is open they are not asked for again
  OrgOnline,       // the organisation's members on line: likewise
  OrgOfficers,     // the organisation's ranks and officers: likewise
  SectGuide,       // the sect guide, which the command panel opens before a command goes on
  FriendLists,     // the friend and refusal lists: a name question's friend list makes it, hidden, on its friends
  Count
};
// `exists`: the window is made (it may be hidden); `open` makes and shows it.
void RegisterWindow(FeatureWindow window, std::function<bool()> exists, std::function<void()> open = {});
// False while nothing is registered.
bool WindowExists(FeatureWindow window);
// Nothing while nothing is registered.
void OpenWindow(FeatureWindow window);

// ---- feature values the shared windows read -----------------------------------------------
enum class FeatureValue : uint8_t {
  ProficiencyBoost,  // the skill bonus state (0 off, 1..4 its kinds)
  Count
};
void RegisterValue(FeatureValue value, std::function<int64_t()> read);
// 0 while nothing is registered.
int64_t Value(FeatureValue value);

// ---- the quick-use bar ---------------------------------------------------------------------
// The use of a bar slot's entry (index 0..7): the item rules and handlers.
using ShortcutUse = std::function<void(int32_t index)>;
void RegisterShortcutUse(ShortcutUse use);
// Runs the registered use; nothing while none is registered.
void RunShortcutUse(int32_t index);

// Where a bar entry dragged out of its slot lands: not on this target, on
// it with the entry kept (the drag ends), or on it with the entry taken off
// the bar (given back to the bag).
enum class ShortcutDrop : uint8_t { NotHere, Keep, Clear };
using ShortcutDropTarget = std::function<ShortcutDrop(TObject* under, const ShortcutEntry& entry)>;
// Targets are asked in registration order; the first that is not NotHere decides.
void RegisterShortcutDropTarget(ShortcutDropTarget target);
ShortcutDrop DropShortcut(TObject* under, const ShortcutEntry& entry);

// A bar entry asked about (the quantity prompt of a double click) becomes
// the pending item of the inventory (id, second word, item byte).
using PendingItem = std::function<void(uint16_t id, uint16_t word, uint8_t itemByte)>;
void RegisterPendingItem(PendingItem keep);
void SetPendingItem(uint16_t id, uint16_t word, uint8_t itemByte);

// The description pop-up of an item slot at (x, y) once the mouse has rested on it.
using ItemDescription = std::function<void(uint16_t id, uint16_t word, uint8_t itemByte, int32_t x, int32_t y)>;
void RegisterItemDescription(ItemDescription show);
void ShowItemDescription(uint16_t id, uint16_t word, uint8_t itemByte, int32_t x, int32_t y);

// ---- the message log ---------------------------------------------------------------------------
// A double click on a chat line makes its speaker the talk target of a
// window holding a chat line. Takers are asked by rising priority; the
// first that takes it (true) ends the question; the control panel takes
// it when none does. `panelShown`: the control panel is visible.
using TalkTargetTaker = std::function<bool(int32_t speakerId, bool panelShown)>;
void RegisterTalkTargetTaker(int32_t priority, TalkTargetTaker taker);
bool GiveTalkTarget(int32_t speakerId, bool panelShown);

// The work status line: what a feature's work shows over the role's own
// work, the last one given winning. The show's functions draw the level and
// progress of an advanced skill (its index) or of a work skill (its index
// in the first or second table).
struct WorkStatusShow {
  std::function<void(int64_t index)> Advanced;
  std::function<void(int64_t index, bool secondTable)> WorkSkill;
  // A level and a value shown as they are (the role's special work skill).
  std::function<void(int64_t level, int64_t value)> Plain;
};
using WorkStatusSource = std::function<void(const WorkStatusShow& show)>;
void RegisterWorkStatusSource(WorkStatusSource source);
void ShowWorkStatus(const WorkStatusShow& show);

// ---- map points ------------------------------------------------------------------------------------
// A placed object of a feature stands on the map point (x, y): nothing
// else is placed there. Any registered test that answers true blocks.
using PlacedObjectTest = std::function<bool(int32_t x, int32_t y)>;
void RegisterPlacedObjectTest(PlacedObjectTest test);
bool PlacedObjectAt(int32_t x, int32_t y);

// A burst of `count` particles of the scene at (x, y) (the firework
// text's start).
using ParticleSpark = std::function<void(int32_t x, int32_t y, int32_t count)>;
void RegisterParticleSpark(ParticleSpark spark);
void SparkParticles(int32_t x, int32_t y, int32_t count);

}  // namespace ui_registry
