// The stage controller's login: connecting to the game gateway, the login
// request once the link is up, the link's events, the connect time-out, the
// ways out of the program and the account texts the login needs.
//
// The passwords and the secondary code are kept only as long as the login
// needs them: entering the game wipes them, and every way out of the program
// wipes them together with the account. They are never written to a log.
#include <cerrno>
#include <cstring>

#include "base/game_events.h"
#include "features/lottery/lottery_module.h"
#include "features/skills/skills_module.h"
#include "handlers/handlers.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/account.h"
#include "protocol/requests/chat.h"
#include "shell/children_setup.h"
#include "shell/item_windows_setup.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "shell/rewards_setup.h"
#include "shell/seasonal_setup.h"
#include "shell/talk_setup.h"

#include "base/qm_exitreason.h"
#include "base/qm_filelog.h"
#include "base/qm_wipe.h"
#include "graphics/qm_menuhandler.h"
#include "platform/dialog.h"
#include "ui/qm_darkcodeform.h"
#include "ui/qm_loginform.h"
#include "ui/qm_msgbox.h"

namespace {

// The reason a connection could not be made, in the player's words.
std::string ConnectFailureWords(int code) {
  switch (code) {
    case ECONNREFUSED: return "连接被拒绝";
    case ETIMEDOUT: return "连接超时";
    case EHOSTUNREACH: case ENETUNREACH: return "无法到达该地址";
    default: return "错误 " + std::to_string(code);
  }
}


// What the wiped texts hold afterwards (ten letters each).
constexpr const char* kAccountFiller = "QMACCOUNTX";
constexpr const char* kPasswordFiller = "QMPASSWORD";

}  // namespace

void Tqm_StageCtrl::RegisterSecretText(std::string* text) {
  if (!text) return;
  for (std::string* t : secretTexts_) {
    if (t == text) return;
  }
  secretTexts_.push_back(text);
}

void Tqm_StageCtrl::UnregisterSecretText(std::string* text) {
  for (size_t i = 0; i < secretTexts_.size(); ++i) {
    if (secretTexts_[i] == text) {
      secretTexts_.erase(secretTexts_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void Tqm_StageCtrl::WipeSecrets() {
  WipeText(Password, kPasswordFiller);
  WipeText(NewPassword, kPasswordFiller);
  WipeText(SecondaryCode, kPasswordFiller);
  for (std::string* t : secretTexts_) WipeText(*t, "");
  WipeLauncherPassword();
  // What the login windows' inputs still hold.
  if (qm_LoginForm) qm_LoginForm->WipePassword();
  if (qm_DarkCodeForm) qm_DarkCodeForm->WipeCodes();
}

void Tqm_StageCtrl::ClearCredentials() {
  WipeSecrets();
  WipeText(Account, kAccountFiller);
}

void Tqm_StageCtrl::SetNewPassword(const std::string& text) {
  WipeText(NewPassword, "");
  NewPassword = text;
}

void Tqm_StageCtrl::SetSecondaryCode(const std::string& text) {
  WipeText(SecondaryCode, "");
  SecondaryCode = text;
}

// ---- connecting -----------------------------------------------------------

void Tqm_StageCtrl::Login(const std::string& account, const std::string& password) {
  WipeText(Account, "");
  WipeText(Password, "");
  Account = account;
  Password = password;
  if (Commute) {
    Commute->SetOnConnect([this](platform::TcpSocket&) { OnLinkConnect(); });
    Commute->SetOnDisconnect([this](platform::TcpSocket&) { OnLinkDisconnect(); });
    Commute->SetOnError(
        [this](platform::TcpSocket&, platform::SocketErrorKind kind, int& code) { OnLinkError(kind, code); });
    Commute->Connect(GatewayHost, GatewayPort);
  }
  WaitingLogin = 1;
  ConnectStart = qm_NowTime;
}

void Tqm_StageCtrl::LoginOnLink(const std::string& account, const std::string& password) {
  WipeText(Account, "");
  WipeText(Password, "");
  Account = account;
  Password = password;
  if (Sender) SendLogin(*Sender, Account, Password);
  WaitingLogin = 1;
  ConnectStart = qm_NowTime;
}

void Tqm_StageCtrl::OnLinkConnect() {
  if (Commute) {
    Commute->ClearQueues();
    Commute->Connected = true;
  }
  // The wait goes on for the login answer, timed from here.
  ConnectStart = qm_NowTime;
  if (Sender) SendLogin(*Sender, Account, Password);
}


// ---- link events ---------------------------------------------------------

void Tqm_StageCtrl::ShowQuitBox(const std::string& text) { ShowQuitBoxFor(text, text); }

void Tqm_StageCtrl::ShowQuitBoxFor(const std::string& box, const std::string& reason) {
  ReportFailure(reason);
  // The box that ends the program is the platform's: it returns once the
  // player has closed it, whatever the game's own windows are doing.
  platform::ShowMessageDialog(box);
  QuitGame();
}

void Tqm_StageCtrl::CloseLink() {
  if (!Commute) return;
  ClosingLink = 1;
  try {
    Commute->Disconnect();
  } catch (...) {
    ClosingLink = 0;
    throw;
  }
  ClosingLink = 0;
}

void Tqm_StageCtrl::OnLinkDisconnect() {
  // The link is gone: nothing more is pushed into it (the quit below closes
  // it without flushing).
  if (Commute) Commute->Connected = false;
  if (Commute && Commute->MoveRequested) {
    // Closed for a move: the frame tick switches to the new server.
    ReportLinkEvent("link to " + GatewayHost + ":" + std::to_string(GatewayPort) + " closed for a move to " +
                    Commute->MoveAddress + ":" + std::to_string(Commute->MovePort));
    return;
  }
  const std::string closed = "link to " + GatewayHost + ":" + std::to_string(GatewayPort) + " closed";
  // A close the client made itself, or one after the program began to end
  // (the main window closing, its shut-down closing a live link), is no loss
  // of the link: the main log notes it, the error log does not.
  if (ClosingLink || MainWindowClosed || (Form1 && (Form1->CloseRequested || Form1->LinkClosedByExit))) {
    AddLog(closed);
    return;
  }
  ReportLinkEvent(closed);
  if (!QuitPending) {
    LotteryModule::Get().EndHappyPoke();  // the poke grid's game ends with the link
    if (!ExitRequested && ReconnectTest(true)) {
      if (Commute) Commute->Connected = false;
    } else {
      ShowQuitBox("server connected broken. type: 12");
    }
  } else if (CurrentStage != 3) {
    if (ReconnectTest(false)) {
      if (Commute) Commute->Connected = false;
    } else {
      ShowQuitBox("网路传输中断，游戏即将结束");
    }
  }
  if (Commute) Commute->Connected = false;
}

void Tqm_StageCtrl::OnLinkError(platform::SocketErrorKind kind, int& errorCode) {
  const int code = errorCode;
  errorCode = 0;
  const char* what = kind == platform::SocketErrorKind::Connect      ? "connect"
                     : kind == platform::SocketErrorKind::Disconnect ? "link lost"
                     : kind == platform::SocketErrorKind::Send       ? "send"
                     : kind == platform::SocketErrorKind::Receive    ? "receive"
                                                                      : "link";
  LastLinkEvent = std::string(what) + " failed at " + GatewayHost + ":" + std::to_string(GatewayPort) +
                  " (" + (code > 0 ? std::string(std::strerror(code)) : "error " + std::to_string(code)) + ")";
  if (kind == platform::SocketErrorKind::Connect || kind == platform::SocketErrorKind::Disconnect ||
      SocketErrorCount < 3)
    ReportLinkEvent(LastLinkEvent);
  using platform::SocketErrorKind;
  // The gateway cannot be reached (refused, unreachable, a bad address):
  // waiting out the time-out would only keep the player at a login that
  // cannot come. The reason is shown at once and the program ends.
  if (kind == SocketErrorKind::Connect && WaitingLogin) {
    WaitingLogin = 0;
    ShowQuitBox("无法连接游戏服务器 " + GatewayHost + ":" + std::to_string(GatewayPort) + "（" +
                ConnectFailureWords(code) + "），游戏即将结束");
    return;
  }
  if (kind == SocketErrorKind::Send || kind == SocketErrorKind::Receive) ++SocketErrorCount;
  if (SocketErrorCount > 50) {
    if (!ReconnectTest(false)) ShowQuitBox("网路传输错误，游戏即将结束");
  } else if (kind == SocketErrorKind::Disconnect) {
    if (!ReconnectTest(false)) ShowQuitBox("网路传输中断，游戏即将结束");
  }
}

// ---- moving to another game server -----------------------------------------

void Tqm_StageCtrl::SwitchServer() {
  if (!Commute || !Commute->SwitchPending) return;
  Commute->SwitchPending = 0;
  Commute->MoveRequested = false;
  GatewayHost = Commute->MoveAddress;
  GatewayPort = Commute->MovePort;
  ServerMoved = 1;
  Commute->ResetSession();
  Commute->AlternateServer = 1;
  WaitingLogin = 0;
  SocketErrorCount = 0;
  ReportLinkEvent("moving to game server " + GatewayHost + ":" + std::to_string(GatewayPort) +
                  ": the login asks for the password again");
  BackToLogin(false);
}

void Tqm_StageCtrl::BackToLogin(bool busy) {
  // Whatever secret is still held goes; the account stays for the login.
  WipeSecrets();
  if (CurrentStage != kStageLogin) {
    FollowingStage = kStageLogin;
    NextStage();
  }
  if (!qm_LoginForm) return;
  qm_LoginForm->SetAccountText(Account);
  qm_LoginForm->WipePassword();
  qm_LoginForm->Busy = busy ? 1 : 0;
  if (!qm_MenuHandler) return;
  qm_MenuHandler->ShowForm(qm_LoginForm, true);
  // A busy window waits for the login under way; otherwise the caret goes
  // where the player types next.
  if (!busy) qm_MenuHandler->SetActive(Account.empty() ? qm_LoginForm->AccountEditor : qm_LoginForm->PasswordEditor);
}

// ---- ways out --------------------------------------------------------------

Tqm_StageCtrl::Tqm_StageCtrl(Tqm_MsgSender* sender)
    : HandlerStage(sender),
      Receiver([this](int32_t code, const std::string& payload) { Dispatch(code, payload); }),
      CloseMainWindow([] {
        if (Form1) Form1->Close();
      }) {
  // The game stage's end takes down what its start set up: the talk, item
  // and reward windows, then the seasonal events, before the features; the
  // children's objects after them.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingTalkWindows, [](const GameLeaving&) { TakeDownTalkWindows(); });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingItemWindows, [](const GameLeaving&) { TakeDownItemWindows(); });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingRewardWindows, [](const GameLeaving&) { TakeDownRewardWindows(); });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingSeasonal, [](const GameLeaving&) { TakeDownSeasonalEvents(); });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingChildObjects, [](const GameLeaving&) { TakeDownChildren(); });
  // The practice a lost link interrupted is taken up once the new login's
  // art list has come.
  SkillsHooks.MadeArtsListed = [] {
    if (qm_StageCtrl) ResumePracticeAfterReconnect(qm_StageCtrl->Handlers);
  };
  // A practice window stopped once the new login's scene stands is not made
  // again by a later art list. Before that, the stop is the new login's
  // map change ending the window the lost link left standing: that practice
  // still waits for the art list.
  SkillsHooks.PracticeStopped = [] {
    if (!qm_StageCtrl) return;
    Tqm_ReconnectRecord& rec = qm_StageCtrl->Reconnect;
    if (rec.Kind == Tqm_ReconnectRecord::kPractice && rec.SceneDone) rec.Kind = Tqm_ReconnectRecord::kNone;
  };
}

void Tqm_StageCtrl::CloseMain() {
  if (MainWindowClosed) return;
  MainWindowClosed = 1;
  if (CloseMainWindow) CloseMainWindow();
}

void Tqm_StageCtrl::QuitGame() {
  if (Commute && Commute->Connected) CloseLink();
  ClearCredentials();
  CloseMain();
}

void Tqm_StageCtrl::QuitFromLogin() {
  ClearCredentials();
  if (Commute && Commute->Connected) CloseLink();
  CloseMain();
}

void Tqm_StageCtrl::QuitAfterRoleDelete() {
  CloseLink();
  QuitGame();
}

// ---- login steps -----------------------------------------------------------

void Tqm_StageCtrl::SendStepText(std::string_view text) {
  LoginStep = static_cast<uint8_t>(StepTextSlot + 1);
  if (Sender) SendRoleName(*Sender, LoginStep, text);
}
