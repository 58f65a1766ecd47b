// What the ring slot machines share: a ring of prize places around the
// window, a light that runs clockwise around it, slows down and comes to
// rest on the place the server's prize names, and the window's life (it
// makes itself the active and modal form again on every frame).
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_grbasic.h"
#include "world/qm_role.h"

enum class LabaState : uint8_t { Ready = 0, Spinning = 1, Result = 2, Doubling = 3 };

struct LabaPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const LabaPoint&) const = default;
};

// The top-left corners of the places k = 1..N of the three rings (screen
// coordinates), clockwise from the top-left place.
LabaPoint ZorLabaRing(int32_t k);     // 22 places, 60 x 60 hover cells
LabaPoint OnlineLabaRing(int32_t k);  // 22 places, 36 x 36
LabaPoint BoxRing(int32_t k);         // 18 places, 120 x 120

// The name of an item of the table ("" for an unknown id) and its grade
// (byte 173 of its record, 0 for an unknown id).
std::string LabaItemName(uint16_t id);
uint8_t LabaItemGrade(uint16_t id);

// Lays received prizes out on a ring: the table is cleared, then place j
// takes the received record p(j) of a random order p of 1..N.
template <size_t N>
void LayOutLabaRing(const std::array<LabaPrizeRec, N>& received, std::array<LabaPrizeRec, N>& ring);
void LabaShuffledPlaces(int32_t count, std::vector<int32_t>& order);

// The first place (1..N) whose record equals the prize, 0 when none does.
template <size_t N>
int32_t FirstPrizePlace(const std::array<LabaPrizeRec, N>& places, const LabaPrizeRec& prize) {
  for (size_t k = 0; k < N; ++k) {
    if (places[k] == prize) return static_cast<int32_t>(k + 1);
  }
  return 0;
}

// A hint line in white, transparent, wrap width 12 x its length.
void DrawLabaHint(int32_t x, int32_t y, const std::string& text);

class TLabaSpinForm : public Tqm_Form {
 public:
  // The light's step interval after the given milliseconds of spinning.
  static uint32_t LightInterval(uint32_t elapsed);

  // Starts the spin to a place: state Spinning, both times now, the
  // wheel's sound.
  void SpinTo(int32_t place);
  // One frame of the running light over the given number of places: at
  // most one step, then rest on the target once 3.4 s have passed.
  void RunningLight(int32_t places);
  // The window becomes the active widget and the modal form.
  void Activate();
  // The hint of each place whose hover cell holds the mouse, in white at
  // the given offset from the mouse (or from the place when fromPlace).
  template <class NameOf>
  void DrawRingHints(int32_t places, LabaPoint (*ring)(int32_t), int32_t cell, NameOf nameOf, bool fromPlace,
                     const std::function<void(int32_t)>& onHover);
  // Clears the modal state, then frees the window held by the global.
  template <class T>
  static void CloseRing(OwnedForm<T>& global) {
    if (global && qm_MenuHandler) qm_MenuHandler->SetModal(false, global.get());
    FreeManagedForm(global);
  }

  uint8_t LightPos = 1;
  LabaState State = LabaState::Ready;
  uint8_t Target = 0;
  uint32_t LastStep = 0;
  uint32_t StartTime = 0;
  bool Shown = true;
  // Hover-description place, -1 none.
  int16_t HoverSlot = -1;
};

template <size_t N>
void LayOutLabaRing(const std::array<LabaPrizeRec, N>& received, std::array<LabaPrizeRec, N>& ring) {
  ring = {};
  std::vector<int32_t> order;
  LabaShuffledPlaces(static_cast<int32_t>(N), order);
  for (size_t j = 0; j < N && j < order.size(); ++j) ring[j] = received[static_cast<size_t>(order[j] - 1)];
}

template <class NameOf>
void TLabaSpinForm::DrawRingHints(int32_t places, LabaPoint (*ring)(int32_t), int32_t cell, NameOf nameOf,
                                  bool fromPlace, const std::function<void(int32_t)>& onHover) {
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  for (int32_t k = 1; k <= places; ++k) {
    const LabaPoint p = ring(k);
    if (mx < p.X || mx >= p.X + cell || my < p.Y || my >= p.Y + cell) continue;
    const std::string hint = nameOf(k);
    const int32_t x = fromPlace ? p.X : mx + 10, y = fromPlace ? p.Y + 40 : my - 5;
    DrawLabaHint(x, y, hint);
    if (onHover) {
      onHover(k);
      HoverSlot = static_cast<int16_t>(k);
    }
  }
}
