#pragma once

// Crafting: recipes, the recipe and category windows, automatic crafting.
// Depends on: no other feature

class TMib_ComChooseForm1;
class TMib_ComChooseForm2;
class TMib_ComPos;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class CraftingModule {
 public:
  static CraftingModule& Get();

  // mib_comchooseform1
  // The window while it is open (null otherwise).
  TMib_ComChooseForm1* ComChooseForm1 = nullptr;

  // mib_comchooseform2
  TMib_ComChooseForm2* ComChooseForm2 = nullptr;

  // mib_compos
  // The table while one exists (null otherwise).
  TMib_ComPos* ComPosTable = nullptr;
};
