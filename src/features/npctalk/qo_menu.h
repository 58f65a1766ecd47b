// The root of the second widget set in the game: owns its panels and routes
// the input and the per-frame draw to them. Of the panels only TTalk is ever
// shown.
#pragma once
#include <memory>

#include "graphics/widgets/qo_root.h"

class TTalk;

class TQo_Menu : public TQo_Root {
 public:
  TQo_Menu();
  ~TQo_Menu() override;

  std::unique_ptr<TTalk> Talk;

  void MouseDown() override;
  void MouseUp() override;
  void MouseMove() override;
  void KeyDown() override;
  void Draw() override;
  // Whether the set takes every mouse press (a panel is open and the window
  // manager is modal).
  bool TakesPresses() const;
};
