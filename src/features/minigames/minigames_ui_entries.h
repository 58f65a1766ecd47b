// What the mini games add to the shared windows (ui/registries.h): the
// scene's particles for the command panel's firework text.
#pragma once

void RegisterMinigamesUiEntries();
