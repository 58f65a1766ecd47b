// The own role's portrait and body map with its wandering figure, drawn
// over the shared "inf007" background by the two attribute sheets and the
// special-skill window: the body map and its figure strip follow the role's
// states and castration, the figure walks at 4 pixels a second.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "base/qm_randompath.h"

class Tqm_Form;
class Tqm_Role;

struct Tqm_FigureMap {
  // The pictures of the body map and its figure strip.
  enum class BodyMap { Plain, GroupA, GroupB, Castrated };

  std::unique_ptr<Tqm_RandomPath> Path;
  // Body maps and figure strips by BodyMap.
  std::array<int32_t, 4> BodyMaps{};
  std::array<int32_t, 4> FigureStrips{};

  // Finds the eight pictures and starts the figure's walk.
  void MakeFigureMap();
  // The form's background at its corner, the portrait at 103,130, the body
  // map at 86,239 and the figure's frame cell over it.
  void PaintFigureMap(const Tqm_Form& form) const;

  // The body map that the role's states and castration choose.
  static BodyMap ChooseBodyMap(const Tqm_Role& role);
};
