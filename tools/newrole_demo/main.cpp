// Shows the role-creation window of the real program against the loopback
// server: the sample data tree is written into a temporary folder, the client
// logs in with the role-creation account, the start place is picked and a
// name, a nickname, some attribute points and a birthday are entered with
// scripted input; then the window stays for the given time.
//   falrenne_newrole_demo [--seconds N] [--shot OUT.bmp] [--map]
// --map leaves the start-place map on the screen (the shot shows the map).
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gendata/generator.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "loopback/loopback_server.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "shell/program.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_monthpop.h"
#include "ui/qm_newroleform.h"
#include "widget_demo/demo_kit.h"
#include "world/mainrole.h"

namespace {

// Text typed through the platform's input is UTF-8 (the literals of this
// program are GBK).
std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct Demo {
  shell::Program program;
  loopback::LoopbackServer server;

  void Frame() {
    program.RunTicks(1);
    server.Poll();
    timespec ts{0, 2000000};
    nanosleep(&ts, nullptr);
  }
  void Click(int x, int y) {
    program.Input().InjectMouseMove(x, y);
    Frame();
    program.Input().InjectMouseButton(1, true, x, y);
    Frame();
    program.Input().InjectMouseButton(1, false, x, y);
    Frame();
  }
  void ClickWidget(const Tqm_GrBasic* w) {
    const TRect r = w->ScreenRect();
    Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
};

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  std::string shot;
  bool map = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--map")) map = true;
    else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--seconds N] [--shot OUT.bmp] [--map]\n", argv[0]);
      return 2;
    }
  }
  const std::string root = (std::filesystem::temp_directory_path() / "falrenne_newrole_demo").string();
  try {
    gendata::GenerateAll(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "newrole demo: %s\n", e.what());
    return 1;
  }
  platform::SetProgramFolder(root);

  Demo demo;
  demo.server.ServeLogin({});
  const std::vector<std::string> params = {"-r",       "vxhs", "-gwsip",   "127.0.0.1", "-gwsport", std::to_string(demo.server.Port()),
                                           "-lsname",  "Falrenne", "-gwsname", "Loopback", "-account", "newrole"};
  if (!demo.program.Start(params, false)) {
    std::fprintf(stderr, "newrole demo: the client did not start\n");
    return 1;
  }
  // The character compositor draws the preview figure.
  if (!MainRole) {
    try {
      MainRole = std::make_unique<Tmainrole>();
      MainRole->SetBudgetsForMemoryClass(2);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "newrole demo: no character pictures: %s\n", e.what());
    }
  }
  demo.program.Input().InjectKey(SDLK_SPACE, true);
  demo.Frame();
  Tqm_StageCtrl* st = qm_StageCtrl;
  if (!st) return 1;
  st->GatewayHost = "127.0.0.1";
  st->GatewayPort = demo.server.Port();
  st->Login("newrole", "demo");
  for (int i = 0; i < 3000 && !(qm_NewRoleForm && qm_NewRoleForm->BaseAttr[0] != 0); ++i) {
    if (demo.program.Ended()) break;
    demo.Frame();
  }
  if (!qm_NewRoleForm) {
    std::fprintf(stderr, "newrole demo: the role-choice stage was not reached\n");
    demo.program.Shutdown();
    return 1;
  }
  Tqm_NewRoleForm& f = *qm_NewRoleForm;
  if (!map) {
    demo.Click(400, 300);
    demo.ClickWidget(f.NameEdit);
    demo.program.Input().InjectText(Utf8(u8"李白"));
    demo.Frame();
    demo.program.Input().InjectKey(SDLK_TAB, true);
    demo.program.Input().InjectKey(SDLK_TAB, false);
    demo.Frame();
    demo.program.Input().InjectText(Utf8(u8"诗仙"));
    demo.Frame();
    for (int i : {0, 0, 2, 3, 5}) demo.ClickWidget(f.PlusButtons[static_cast<size_t>(i)]);
    demo.ClickWidget(f.NextB);
    demo.ClickWidget(f.MonthButton);
    if (qm_MonthPop) demo.Click(qm_MonthPop->Left + 20, qm_MonthPop->Top + 4 + 4 * 18 + 7);
    demo.program.Input().InjectMouseMove(f.Left + 200, f.Top + 530);
  } else {
    demo.program.Input().InjectMouseMove(742, 87);  // the highlight of one place
  }
  const uint64_t start = platform::MonotonicMs();
  do {
    demo.Frame();
  } while (platform::MonotonicMs() - start < static_cast<uint64_t>(seconds * 1000) && !demo.program.Ended());
  for (int i = 0; i < 5; ++i) demo.Frame();
  int status = 0;
  if (!shot.empty()) {
    if (DXDraw && widgetdemo::WriteSurfaceBmp(shot, DXDraw->Surface)) {
      std::printf("wrote %s\n", shot.c_str());
    } else {
      std::fprintf(stderr, "newrole demo: cannot write %s\n", shot.c_str());
      status = 1;
    }
  }
  demo.program.Shutdown();
  MainRole.reset();
  return status;
}
