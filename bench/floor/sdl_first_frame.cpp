// A bare SDL program, the start-up benchmark's floor: SDL's video, audio and
// timer started, an 800 x 600 resizable window centred on the screen (the
// client's), one 16-bit frame filled and shown on the window's own surface,
// the line "first frame shown" on the standard output, and out. Built as a
// program of its own that links SDL and nothing of the game, so its start
// is what any SDL program's start costs here.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) return 2;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 3;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(frame, nullptr, 0x4208);
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (screen) SDL_BlitSurface(frame, nullptr, screen, nullptr);
  SDL_UpdateWindowSurface(window);
  std::fputs("first frame shown\n", stdout);
  std::fflush(stdout);
  SDL_FreeSurface(frame);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
