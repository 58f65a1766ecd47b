// The root of the second widget set: owns its panels and routes the input
// and the per-frame draw to them. Of the panels only TTalk is ever shown.
#pragma once
#include <cstdint>
#include <memory>

class TTalk;

class TQo_Menu {
 public:
  TQo_Menu();
  ~TQo_Menu();
  TQo_Menu(const TQo_Menu&) = delete;
  TQo_Menu& operator=(const TQo_Menu&) = delete;

  uint8_t Active = 0;  // a panel of the set is open
  std::unique_ptr<TTalk> Talk;

  void MouseDown();
  void MouseUp();
  void MouseMove();
  void KeyDown();
  void Draw();
  // Whether the set takes every mouse press (a panel is open and the window
  // manager is modal).
  bool TakesPresses() const;
};

// Created with the display surfaces, after QoHandle's use begins.
extern TQo_Menu* QoMenu;
