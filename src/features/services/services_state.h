// The services feature's state: its windows and records, kept by the feature's
// own files (its module's operations are what others call). Made once, by
// the module at start-up; tests reach it here.
#pragma once

class TPelk_ImportantMes;
class TPya_NormalForm;

class ServicesState {
 public:
  static ServicesState& Get();

  ServicesState();

  // pelk_importantmes
  // The window (null while the game stage has none).
  TPelk_ImportantMes* PelkImportantMes = nullptr;

  // pya_normalform
  // The open multi-purpose window; null when none is open.
  TPya_NormalForm* PyaNormalForm = nullptr;
};
