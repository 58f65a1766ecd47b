// Shows a few windows of the widget toolkit: buttons (one pressed every
// second), labels, the two scroll bars, a picture button and a hint. With
// --mouse the mouse moves the hover and a left press goes to the widget under it.
//   falrenne_widget_demo [--seconds N] [--shot OUT.bmp] [--mouse]
// Without --mouse the mouse rests on a label with a hint (so the hint shows).
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "base/qm_frameclock.h"
#include "widget_demo/demo_kit.h"


int main(int argc, char** argv) {
  double seconds = 5;
  std::string shot;
  bool mouse = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--mouse")) mouse = true;
    else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
  }
  const std::string root = (std::filesystem::temp_directory_path() / "falrenne_widget_demo").string();
  try {
    widgetdemo::WriteData(root);
    widgetdemo::OpenData(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "widget demo: %s\n", e.what());
    return 1;
  }

  platform::Display display;
  platform::DisplayOptions options;
  options.gbkTitle = "Falrenne widgets";
  if (!display.Open(options)) {
    std::fprintf(stderr, "widget demo: %s\n", display.LastError().c_str());
    return 1;
  }
  TDXDraw dx(&display);
  DXDraw = &dx;

  Tqm_MenuHandler handler;
  qm_MenuHandler = &handler;
  handler.AddForm(widgetdemo::MakeButtonWindow(30, 40, 1));
  handler.AddForm(widgetdemo::MakeButtonWindow(120, 120, 2));
  widgetdemo::DemoWindow* list = widgetdemo::MakeListWindow(440, 30);
  handler.AddForm(list);
  handler.AddForm(widgetdemo::MakePagedWindow(520, 320));
  widgetdemo::DemoWindow* front = widgetdemo::MakeButtonWindow(170, 330, 3);
  handler.AddForm(front);
  // The mouse rests on the hint label of the list window.
  handler.SetMousePos(list->Origin().X + 20, list->Origin().Y + 145);

  const uint64_t start = platform::MonotonicMs();
  uint64_t lastPress = 0;
  bool running = true;
  int frames = 0;
  while (running && platform::MonotonicMs() - start < static_cast<uint64_t>(seconds * 1000)) {
    qm_NowTime = static_cast<uint32_t>(platform::MonotonicMs());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (mouse && e.type == SDL_MOUSEMOTION) handler.SetMousePos(e.motion.x, e.motion.y);
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        if (Tqm_GrBasic* w = AsWidget(handler.Hover)) {
          handler.ActivateHover();
          w->MouseDown(0, e.button.x, e.button.y);
        }
      }
    }
    if (qm_NowTime - lastPress > 1000) {  // the front window's first button
      lastPress = qm_NowTime;
      front->Child(3)->MouseDown(0, 0, 0);
    }
    handler.ResetForms();
    handler.HoverTransition();
    dx.Surface.Fill(platform::Rgb565(30, 60, 50));
    handler.DrawAll();
    if (PicDB) PicDB->AgePictures();
    dx.Flip();
    ++frames;
    SDL_Delay(20);
  }
  if (!shot.empty() && !widgetdemo::WriteSurfaceBmp(shot, dx.Surface)) std::fprintf(stderr, "widget demo: cannot write %s\n", shot.c_str());
  std::printf("%d frames\n", frames);
  qm_MenuHandler = nullptr;
  for (Tqm_GrBasic* w : std::vector<Tqm_GrBasic*>(handler.ZOrder.Entries)) {
    handler.RemoveForm(w);
    delete w;
  }
  DXDraw = nullptr;
  widgetdemo::CloseData();
  return 0;
}
