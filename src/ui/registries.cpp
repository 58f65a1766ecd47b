/*
 * Keeps the callbacks the features register in one shared record and runs them when a shared
 * window asks. Commands, windows, values and the single handlers are replaced by a later
 * registration, while drop targets, talk takers, work status sources, placed-object tests and
 * sparks pile up in lists. An entry that is absent or empty gives a neutral answer: false, 0,
 * NotHere or no action. Wiring a second time therefore needs ClearAll first, or the list entries
 * would be held twice.
 */
#include "ui/registries.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace ui_registry {

namespace {

struct WindowEntry {
  std::function<bool()> Exists;
  std::function<void()> Open;
};

struct TalkTaker {
  int32_t Priority;
  TalkTargetTaker Take;
};

struct Registries {
  std::map<int32_t, CommandRun> Commands;
  std::array<WindowEntry, static_cast<size_t>(FeatureWindow::Count)> Windows{};
  std::array<std::function<int64_t()>, static_cast<size_t>(FeatureValue::Count)> Values{};
  ShortcutUse Shortcut;
  std::vector<ShortcutDropTarget> DropTargets;
  PendingItem Pending;
  ItemDescription Description;
  std::vector<TalkTaker> TalkTakers;
  std::vector<WorkStatusSource> WorkStatus;
  std::vector<PlacedObjectTest> PlacedObjects;
  std::vector<ParticleSpark> Sparks;
};

// The record is made on the first call, so a registration that runs during static initialisation
// still finds it built.
Registries& State() {
  static Registries registries;
  return registries;
}

}  // namespace

void ClearAll() { State() = Registries{}; }

// ---- commands ----------------------------------------------------------------------------

void RegisterCommand(int32_t id, CommandRun run) { State().Commands[id] = std::move(run); }

// Each id stores its own copy of the run, so state the callable holds by value is not shared
// between the ids.
void RegisterCommands(std::initializer_list<int32_t> ids, const CommandRun& run) {
  for (const int32_t id : ids) RegisterCommand(id, run);
}

// The id is passed on, which lets one run serve several commands. True means that a run was
// called, not that the command succeeded; an id registered with an empty function counts as not
// registered.
bool RunCommand(Tqm_CommandForm& form, int32_t id) {
  const auto found = State().Commands.find(id);
  if (found == State().Commands.end() || !found->second) return false;
  // A copy: the run may register again (WireSharedWindows) while it runs.
  const CommandRun run = found->second;
  run(form, id);
  return true;
}

// ---- windows and values ---------------------------------------------------------------------

void RegisterWindow(FeatureWindow window, std::function<bool()> exists, std::function<void()> open) {
  // Count is the array's size, so Count itself is already one past the last valid index.
  if (window >= FeatureWindow::Count) return;
  State().Windows[static_cast<size_t>(window)] = {std::move(exists), std::move(open)};
}

bool WindowExists(FeatureWindow window) {
  if (window >= FeatureWindow::Count) return false;
  const WindowEntry& entry = State().Windows[static_cast<size_t>(window)];
  // The callback is asked anew at each call, so the answer follows the window's present state;
  // nothing is cached here.
  return entry.Exists && entry.Exists();
}

void OpenWindow(FeatureWindow window) {
  if (window >= FeatureWindow::Count) return;
  const WindowEntry& entry = State().Windows[static_cast<size_t>(window)];
  // A window registered without an open function can be asked about, but opening it does nothing.
  if (entry.Open) entry.Open();
}

void RegisterValue(FeatureValue value, std::function<int64_t()> read) {
  if (value >= FeatureValue::Count) return;
  State().Values[static_cast<size_t>(value)] = std::move(read);
}

int64_t Value(FeatureValue value) {
  if (value >= FeatureValue::Count) return 0;
  const auto& read = State().Values[static_cast<size_t>(value)];
  return read ? read() : 0;
}

// ---- the quick-use bar ----------------------------------------------------------------------

void RegisterShortcutUse(ShortcutUse use) { State().Shortcut = std::move(use); }

void RunShortcutUse(int32_t index) {
  if (State().Shortcut) State().Shortcut(index);
}

void RegisterShortcutDropTarget(ShortcutDropTarget target) { State().DropTargets.push_back(std::move(target)); }

// The asking stops at the first decision: with targets answering NotHere, Keep and Clear the
// result is Keep and the third is not called. An empty target counts as NotHere.
ShortcutDrop DropShortcut(TObject* under, const ShortcutEntry& entry) {
  for (const ShortcutDropTarget& target : State().DropTargets) {
    const ShortcutDrop drop = target ? target(under, entry) : ShortcutDrop::NotHere;
    if (drop != ShortcutDrop::NotHere) return drop;
  }
  return ShortcutDrop::NotHere;
}

void RegisterPendingItem(PendingItem keep) { State().Pending = std::move(keep); }

void SetPendingItem(uint16_t id, uint16_t word, uint8_t itemByte) {
  if (State().Pending) State().Pending(id, word, itemByte);
}

void RegisterItemDescription(ItemDescription show) { State().Description = std::move(show); }

void ShowItemDescription(uint16_t id, uint16_t word, uint8_t itemByte, int32_t x, int32_t y) {
  if (State().Description) State().Description(id, word, itemByte, x, y);
}

// ---- the message log -------------------------------------------------------------------------

void RegisterTalkTargetTaker(int32_t priority, TalkTargetTaker taker) {
  std::vector<TalkTaker>& takers = State().TalkTakers;
  // Finds the first taker of a higher priority, which keeps the list sorted and equal priorities
  // in registration order. With 10, 20, 20 in the list, a new 10 goes to index 1 and a new 20 to
  // index 3.
  const auto at = std::upper_bound(takers.begin(), takers.end(), priority,
                                   [](int32_t p, const TalkTaker& t) { return p < t.Priority; });
  takers.insert(at, TalkTaker{priority, std::move(taker)});
}

// Relies on the sorted insertion of RegisterTalkTargetTaker; takers after the one that accepts are
// not called.
bool GiveTalkTarget(int32_t speakerId, bool panelShown) {
  for (const TalkTaker& taker : State().TalkTakers)
    if (taker.Take && taker.Take(speakerId, panelShown)) return true;
  return false;
}

void RegisterWorkStatusSource(WorkStatusSource source) { State().WorkStatus.push_back(std::move(source)); }

void ShowWorkStatus(const WorkStatusShow& show) {
  // No source ends the loop, so a later one can show its work over an earlier one's.
  for (const WorkStatusSource& source : State().WorkStatus)
    if (source) source(show);
}

// ---- map points ------------------------------------------------------------------------------

void RegisterPlacedObjectTest(PlacedObjectTest test) { State().PlacedObjects.push_back(std::move(test)); }

bool PlacedObjectAt(int32_t x, int32_t y) {
  return std::any_of(State().PlacedObjects.begin(), State().PlacedObjects.end(),
                     [x, y](const PlacedObjectTest& test) { return test && test(x, y); });
}

void RegisterParticleSpark(ParticleSpark spark) { State().Sparks.push_back(std::move(spark)); }

void SparkParticles(int32_t x, int32_t y, int32_t count) {
  // Every registered spark gets the full count; it is not divided among them.
  for (const ParticleSpark& spark : State().Sparks)
    if (spark) spark(x, y, count);
}

}  // namespace ui_registry
