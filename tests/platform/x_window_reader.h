// What an X server shows in a window, read through the window's own
// connection (so after every request the program sent on it before).
#pragma once
#include <cstdint>
#include <vector>

struct SDL_Window;

// Whether the window is on an X server.
bool OnXServer(SDL_Window* window);
// The top-left w x h pixels of the window as 0x00RRGGBB, row after row;
// false when they cannot be read.
bool ReadXWindowPicture(SDL_Window* window, int w, int h, std::vector<uint32_t>& pixels);
// Fills the whole window with colour (0x00RRGGBB) on the server.
void SpoilXWindowPicture(SDL_Window* window, uint32_t colour);
// Keeps every GL library and driver loaded now loaded to the process's end.
void KeepGlLibrariesLoaded();
