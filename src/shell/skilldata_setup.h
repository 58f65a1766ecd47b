// The skill data manager and its picture cache: made while the drawing
// device is set up, with the hooks that give it the own role's values, the
// sounds and the test speed of the settings.
#pragma once

// Makes KFManager and CachePictures when they do not exist yet.
void CreateSkillData(int memoryClass);
// Frees both (the program's end).
void FreeSkillData();
