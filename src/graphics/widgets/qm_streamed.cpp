/*
 * Keeps a table from kind number to a test and a maker, so that a widget can be turned into a
 * number for saving and the number into a new widget on loading.
 */
#include "graphics/widgets/qm_streamed.h"

#include <map>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_label.h"

namespace {

struct Entry {
  TStreamedIs is;
  TStreamedMake make;
};

std::map<int32_t, Entry>& Registry() {
  // Built on first use, so a registration made during static start-up finds the built-in kinds
  // already there.
  static std::map<int32_t, Entry> registry = [] {
    std::map<int32_t, Entry> r;
    r[kStreamedLabel] = Entry{[](const Tqm_GrBasic* w) { return dynamic_cast<const Tqm_Label*>(w) != nullptr; },
                              [](Tqm_Form* parent) -> Tqm_GrBasic* { return new Tqm_Label(parent); }};
    // Every editor of the family is written as an editor and read back as one.
    r[kStreamedEditor] = Entry{[](const Tqm_GrBasic* w) { return dynamic_cast<const Tqm_Editor*>(w) != nullptr; },
                               [](Tqm_Form* parent) -> Tqm_GrBasic* { return new Tqm_Editor(parent); }};
    return r;
  }();
  return registry;
}

}  // namespace

void RegisterStreamedWidget(int32_t kind, TStreamedIs is, TStreamedMake make) {
  // Registering a kind again replaces its earlier test and maker.
  Registry()[kind] = Entry{std::move(is), std::move(make)};
}

int32_t StreamKindOf(const Tqm_GrBasic* widget) {
  // The map runs in ascending order, so the lowest matching kind wins; a class derived from
  // Tqm_Label therefore counts as 1.
  for (auto& [kind, entry] : Registry())
    if (entry.is && entry.is(widget)) return kind;
  return 0;
}

Tqm_GrBasic* MakeStreamedWidget(int32_t kind, Tqm_Form* parent) {
  auto it = Registry().find(kind);
  if (it == Registry().end() || !it->second.make) return nullptr;
  return it->second.make(parent);
}
