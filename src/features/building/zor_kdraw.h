// The furnishing of the player's home.
#pragma once
#include <cstdint>

class TZOR_KDraw {
 public:
  // Makes the furnishing kind the one being placed.
  void SelectKind(int32_t kind) { PlaceKind = kind; }

  // The furnishing kind being placed; 0 none.
  int32_t PlaceKind = 0;
};

// The home furnishing; null outside a home.
extern TZOR_KDraw* ZorKDraw;
