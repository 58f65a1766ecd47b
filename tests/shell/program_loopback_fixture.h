// The real program, headless, against the loopback game server on 127.0.0.1:
// the launcher's switches point at the server, and one frame is the
// program's tick followed by the server's turn.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "features/npctalk/qm_specialform.h"
#include "graphics/dxsurface.h"
#include "graphics/widgets/qm_grbasic.h"
#include "loopback/loopback_server.h"
#include "scene/qm_scenectrl.h"
#include "shell_fixture.h"
#include "support/hex.h"
#include "support/pump.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_messageform.h"
#include "ui/qm_sysform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace shelltest {

class ProgramLoopbackTest : public ShellTest {
 protected:
  // The item-use requests (0x0B) for the item the server received, from
  // its received message `from` on.
  int UseRequestsOf(uint16_t item, size_t from = 0) const {
    int n = 0;
    for (size_t i = from; i < server.Received.size(); ++i) {
      const auto& m = server.Received[i];
      if (m.code == 0x0B && m.payload.size() >= 2 && static_cast<uint8_t>(m.payload[0]) == (item & 0xFF) &&
          static_cast<uint8_t>(m.payload[1]) == (item >> 8))
        ++n;
    }
    return n;
  }
  // The launcher's switches with the server's port.
  std::vector<std::string> ServerParams() const {
    std::vector<std::string> params = LauncherParams();
    params[5] = std::to_string(server.Port());
    return params;
  }
  // Starts the program with these switches and leaves the news page.
  Tqm_StageCtrl* StartAtLogin(const std::vector<std::string>& params) {
    EXPECT_TRUE(Start(params));
    program->Input().InjectKey(SDLK_SPACE, true);
    program->RunTicks(1);
    return qm_StageCtrl;
  }
  Tqm_StageCtrl* StartAtLogin() { return StartAtLogin(ServerParams()); }
  // Logs in through the server without its crowd and chat greetings and
  // runs until the game stage has the own role's record; false when not.
  bool EnterQuietGame() {
    server.ServeLogin({});
    server.ServeCrowd = false;
    server.SendChatGreetings = false;
    server.DeliverPotions = false;
    Tqm_StageCtrl* st = StartAtLogin();
    if (!st || st->CurrentStage != Tqm_StageCtrl::kStageLogin) return false;
    st->GatewayHost = GatewayAddress;
    st->GatewayPort = GatewayPortNumber;
    st->Login(LauncherAccount, LauncherPassword);
    return RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_Role1 && qm_Role1->FMoney != 0; });
  }
  // Logs in with the server's crowd and waits until the own character stands
  // on the town; null when it does not.
  Tqm_StageCtrl* EnterTown() {
    server.ServeLogin({});
    Tqm_StageCtrl* st = StartAtLogin();
    if (!st) return nullptr;
    program->Input().InjectMouseMove(400, 300);
    st->GatewayHost = GatewayAddress;
    st->GatewayPort = GatewayPortNumber;
    st->Login(LauncherAccount, LauncherPassword);
    const bool in = RunUntil([&] {
      return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl &&
             qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait;
    });
    return in ? st : nullptr;
  }
  // Logs in quietly and waits until the scene stands with the own character.
  bool EnterQuietScene() {
    return EnterQuietGame() && RunUntil([] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); });
  }
  // Logs in without the crowd (EnterQuietGame) and waits until the own
  // character stands on the town; false when it does not.
  bool EnterTownQuietly() {
    if (!EnterQuietGame()) return false;
    if (!RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap; }))
      return false;
    Step(5);
    return true;
  }
  // The hex of the last message of the code the server received ("" none).
  std::string LastReceived(uint8_t code) const {
    for (auto it = server.Received.rbegin(); it != server.Received.rend(); ++it)
      if (it->code == code) return test_support::Hex(std::string(1, static_cast<char>(code)) + it->payload);
    return "";
  }
  // The middle of an NPC's name line on the screen (where its labels make
  // it the object under the mouse).
  static TPoint NpcNamePoint(const Tqm_NPC& npc) {
    const int32_t x0 = npc.X - qm_MapCtrl->OriginX - 40, y = npc.Y - qm_MapCtrl->OriginY - 100 + 18;
    return TPoint{x0 + 4 * static_cast<int32_t>(npc.Name.size()), y + 7};
  }
  // The centre of a widget on the screen.
  static TPoint Centre(const Tqm_GrBasic* w) {
    const TRect r = w->ScreenRect();
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Runs frames, letting the server answer after each.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      program->RunTicks(1);
      server.Poll();
    }
  }
  // Moves the pointer to p, then clicks there with the left (or the given) button.
  void Click(TPoint p, uint8_t button = SDL_BUTTON_LEFT) {
    program->Input().InjectMouseMove(p.X, p.Y);
    Step(2);
    program->Input().InjectMouseButton(button, true, p.X, p.Y);
    Step();
    program->Input().InjectMouseButton(button, false, p.X, p.Y);
    Step();
  }
  void RightClick(TPoint p) { Click(p, SDL_BUTTON_RIGHT); }
  // Drags with the left button from one point to another.
  void Drag(TPoint from, TPoint to) {
    program->Input().InjectMouseMove(from.X, from.Y);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, from.X, from.Y);
    Step();
    program->Input().InjectMouseMove(to.X, to.Y);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, to.X, to.Y);
    Step();
  }
  // Lets a pressed menu entry or modal button release (its look lasts
  // 250 ms) and run.
  void Release() {
    clock->Advance(300);
    Step(3);
  }
  // Waits for the game's own message box, presses its OK button and lets it
  // close (OK acts a quarter of a second after the press); the text it
  // showed, or "" when no box came or it stayed.
  std::string ConfirmGameBox() {
    if (!RunUntil([] { return qm_MessageForm && qm_MessageForm->Visible; }, 20)) return "";
    const std::string text = qm_MessageForm->Caption;
    Click(Centre(qm_MessageForm->OkButton));
    Release();
    return qm_MessageForm->Visible ? "" : text;
  }
  // Opens the system menu with its side button and presses its options entry;
  // the options window or null.
  Tqm_SpecialForm* OpenOptionsFromSystemMenu() {
    Click(TPoint{778, 276});
    if (!qm_SysForm || !qm_SysForm->Visible) return nullptr;
    Click(Centre(qm_SysForm->Entries[7]));
    Release();
    Tqm_SpecialForm* form = NpcTalkView().SpecialWindow();
    return form && form->Visible ? form : nullptr;
  }
  // Switches automatic reconnection on with the password and presses OK.
  void TurnReconnectOn(Tqm_SpecialForm& form, const char* password) {
    Click(OptionPoint(form, Tqm_SpecialForm::kAutoReconnect));
    ASSERT_NE(TextInputForm, nullptr);
    ASSERT_TRUE(TextInputForm->Visible);
    program->Input().InjectText(password);
    program->Input().InjectKey(SDLK_RETURN, true);
    program->Input().InjectKey(SDLK_RETURN, false);
    Step(2);
    // The warning about the kept account comes up; its button closes it.
    TDrel_Form* warning = NpcTalkView().TextWindow();
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(warning->Shown());
    Click(Centre(warning->ExtraButton1()));
    Release();
    ASSERT_FALSE(warning->Shown());
    Click(Centre(form.OkButton));
    Release();
  }
  // The centre of option n's sensitive rectangle on the screen.
  static TPoint OptionPoint(const Tqm_SpecialForm& form, int32_t n) {
    const int32_t column = (n - 1) % 2, row = (n - 1) / 2;
    return TPoint{form.Left + 20 + 110 * column + 48, form.Top + 25 + 20 * row + 8};
  }
  // Switches the client options (1..32) as a player does: the options
  // window from the system menu, a click on each, OK. False when the window
  // did not open or did not close.
  bool SwitchOptions(std::initializer_list<int32_t> options) {
    Tqm_SpecialForm* form = OpenOptionsFromSystemMenu();
    if (!form) return false;
    for (int32_t n : options) Click(OptionPoint(*form, n));
    Click(Centre(form->OkButton));
    Release();
    return !form->Visible;
  }
  // Compares an area of the screen with a stored picture of this folder,
  // the pointer moved off to a corner first.
  void ExpectScreen(const TRect& area, const char* name) {
    program->Input().InjectMouseMove(790, 590);
    Step(2);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, area),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
  // Presses Ctrl with the key, letting the server answer.
  void CtrlKey(SDL_Keycode key) {
    program->Input().InjectKey(SDLK_LCTRL, true);
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    program->Input().InjectKey(SDLK_LCTRL, false);
    Step();
  }
  // Presses Alt with the key (Alt+1..8: the shortcut bar), letting the
  // server answer.
  void AltKey(SDL_Keycode key) {
    program->Input().InjectKey(SDLK_LALT, true);
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    program->Input().InjectKey(SDLK_LALT, false);
    Step(2);
  }
  // The messages of a code the server received whose payload starts with
  // `head`, as hex, in order.
  std::vector<std::string> ReceivedStartingWith(uint8_t code, const std::string& head) const {
    std::vector<std::string> out;
    for (const auto& m : server.Received)
      if (m.code == code && m.payload.compare(0, head.size(), head) == 0)
        out.push_back(test_support::Hex(std::string(1, static_cast<char>(code)) + m.payload));
    return out;
  }
  // Runs frames until done() holds (or the program ends); false after the
  // given number of frames.
  bool RunUntil(const std::function<bool()>& done, int ticks = 3000) {
    if (program->Ended()) return done();
    const auto turn = [&] {
      program->RunTicks(1);
      server.Poll();
    };
    return test_support::PumpUntil([&] { return program->Ended() || done(); }, turn, {}, ticks) && done();
  }
  // The codes of the first n messages the server received.
  std::vector<int> ServerCodes(size_t n = SIZE_MAX) const {
    std::vector<int> codes;
    for (const auto& m : server.Received) {
      if (codes.size() == n) break;
      codes.push_back(m.code);
    }
    return codes;
  }

  // The messages of the code the server received since mark, in hex with
  // the code first.
  std::vector<std::string> ReceivedOf(uint8_t code, size_t mark) const {
    std::vector<std::string> out;
    for (size_t i = mark; i < server.Received.size(); ++i)
      if (server.Received[i].code == code)
        out.push_back(test_support::Hex(std::string(1, static_cast<char>(code)) + server.Received[i].payload));
    return out;
  }

  // A server made before the fixture, for the next fixture made to take:
  // a test that starts from another fixture's entered game takes its
  // server (TakeEnteredGame).
  static std::unique_ptr<loopback::LoopbackServer>& ServerToTake() {
    static std::unique_ptr<loopback::LoopbackServer> next;
    return next;
  }
  // Hands this fixture's server to the next fixture made.
  void HandOnServer() { ServerToTake() = std::move(serverOwner_); }
  // Takes over the entered game of the fixture whose server this one took:
  // the program, its clock and its folder.
  void TakeEnteredGame(ProgramLoopbackTest& from) {
    program = std::move(from.program);
    clock = std::move(from.clock);
    root = from.root;
    savedProgramFolder = from.savedProgramFolder;
    savedShare = from.savedShare;
  }

 private:
  static std::unique_ptr<loopback::LoopbackServer> TakeOrMakeServer() {
    if (ServerToTake()) return std::move(ServerToTake());
    return std::make_unique<loopback::LoopbackServer>();
  }
  std::unique_ptr<loopback::LoopbackServer> serverOwner_ = TakeOrMakeServer();

 protected:
  loopback::LoopbackServer& server = *serverOwner_;
};

}  // namespace shelltest
