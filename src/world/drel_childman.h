// A child character of a family on the map.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "world/qm_man.h"

class TDrel_ChildMan : public Tqm_Man {
 public:
  // A right press on the child.
  virtual void RightSelect() {}

  const std::string& GetName() const { return Name; }
  void SetName(const std::string& name) { Name = name; }
  // The look byte: above 127 a girl.
  uint8_t GetLook() const { return Figure; }
  uint8_t GetStyle() const { return Style; }

  uint8_t Sex = 0;
  uint8_t Style = 0;
  // 0 free, 1..6 busy, 7 working a life skill.
  uint8_t State = 0;
  // Not 0 while the child is aboard a cart or a ship.
  int32_t CartId = 0;
  uint32_t ShipId = 0;
  // The route the child follows (87 bytes).
  std::array<uint8_t, 87> Route{};
};
