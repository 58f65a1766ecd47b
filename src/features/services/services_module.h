#pragma once

// What the service windows share (opening and closing them, the scrolling list base), the Pya
// family's multi-purpose window, the notice ticker.
// Depends on: no other feature

class TPelk_ImportantMes;
class TPya_NormalForm;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class ServicesModule {
 public:
  static ServicesModule& Get();

  // pelk_importantmes
  // The window (null while the game stage has none).
  TPelk_ImportantMes* PelkImportantMes = nullptr;

  // pya_normalform
  // The open multi-purpose window; null when none is open.
  TPya_NormalForm* PyaNormalForm = nullptr;
};
