// The crafting feature's state: its windows and records, kept by the feature's
// own files (its module's operations are what others call). Made once, by
// the module at start-up; tests reach it here.
#pragma once

class TMib_ComChooseForm1;
class TMib_ComChooseForm2;
class TMib_ComPos;

class CraftingState {
 public:
  static CraftingState& Get();

  CraftingState();

  // mib_comchooseform1
  // The window while it is open (null otherwise).
  TMib_ComChooseForm1* ComChooseForm1 = nullptr;

  // mib_comchooseform2
  TMib_ComChooseForm2* ComChooseForm2 = nullptr;

  // mib_compos
  // The table while one exists (null otherwise).
  TMib_ComPos* ComPosTable = nullptr;
};
