// The kinds of child widgets a window writes into its record: 1 a label
// (Tqm_Label), 2 an editor. Each kind is registered with a test that tells a
// widget of the kind and a maker that creates one inside a window.
#pragma once
#include <cstdint>
#include <functional>

class Tqm_GrBasic;
class Tqm_Form;

inline constexpr int32_t kStreamedLabel = 1;
inline constexpr int32_t kStreamedEditor = 2;

using TStreamedIs = std::function<bool(const Tqm_GrBasic*)>;
using TStreamedMake = std::function<Tqm_GrBasic*(Tqm_Form* parent)>;

void RegisterStreamedWidget(int32_t kind, TStreamedIs is, TStreamedMake make);
// The kind of a widget; 0 for a widget of no registered kind.
int32_t StreamKindOf(const Tqm_GrBasic* widget);
// A new widget of the kind with the window as its parent; nullptr for an
// unknown kind.
Tqm_GrBasic* MakeStreamedWidget(int32_t kind, Tqm_Form* parent);
