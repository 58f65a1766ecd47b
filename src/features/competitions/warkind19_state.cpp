#include "features/competitions/warkind19_state.h"

TWarKind19State* WarKind19State = nullptr;
std::array<TWarKind19Side, 14> WarKind19Sides{};

TWarKind19Side& TWarKind19State::OwnSide() {
  return WarKind19Sides[Side >= 1 && Side <= WarKind19Sides.size() ? Side - 1u : 0u];
}
