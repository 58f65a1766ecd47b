// The handlers of the login, account and role messages:
// the login result, the password result, the removal notice, entering the
// game, the role-name check, the role deletion result and the referrer
// prompt. Offsets are 0-based; a payload shorter than a field a handler
// reads, or a negative id, ends the handling with a TFieldError naming the
// field (what was done before stays).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assistant/tform3.h"
#include "base/game_events.h"
#include "base/qm_bytes.h"
#include "base/qm_exitreason.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_ping.h"
#include "protocol/requests/account.h"
#include "protocol/requests/chat.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_darkcodeform.h"
#include "ui/qm_loginform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
// The role-creation window and the modal state of its name check.
#include "graphics/qm_menuhandler.h"
#include "ui/qm_newroleform.h"
// The real-name registration window the login result opens and closes.
#include "features/lottery/lottery_module.h"
#include "features/npctalk/npctalk_module.h"

const std::string_view HandlerStage::kSpecialAccount1 = "@=kab?mutis~";
const std::string_view HandlerStage::kSpecialAccount2 = "@=kab?mutis5";
const std::string_view HandlerStage::kSpecialAccount3 = "@=kab?mutis6";

namespace {

// Closing a box about the registration offers its window again.
void ReopenRealNameForm() {
  NpcTalkModule::Get().ReopenMonthCard();
}

// The login result's server mode (1..4) goes to the main window's flags.
void SetMode(HandlerContext& ctx, int mode) {
  ctx.Stage.MarkServerMode(mode);
}

// The login's answers belong to the login and role-choice stages: one that
// arrives once the game runs (or while it quits) is dropped with an
// error-log line, and the game goes on.
bool LoginAnswerOutOfStage(HandlerContext& ctx, int code, const char* what) {
  if (ctx.Stage.CurrentStage < HandlerStage::kStageGame) return false;
  AddErrorLog("received message " + std::to_string(code) + " (" + what + ") in the " +
              (ctx.Stage.CurrentStage == HandlerStage::kStageGame ? "game" : "quit") + " stage: dropped");
  return true;
}

}  // namespace

void ShowRetryBox(HandlerContext&, const std::string& text) {
  // The refusal is a link event: the error log keeps it.
  ReportLinkEvent("the server refused the login: " + text);
  // Closing the box hands the login window back to the player.
  ShowMessageThen(text, [] {
    if (qm_LoginForm) qm_LoginForm->RetryLogin();
  });
}

// The login result asks for the first passwords: the login window makes
// way for the first-password window.
void ShowDarkCodeForm(HandlerContext&) {
  if (!qm_MenuHandler) return;
  if (qm_LoginForm) qm_MenuHandler->ShowForm(qm_LoginForm, false);
  if (qm_DarkCodeForm) qm_MenuHandler->SetActive(qm_DarkCodeForm->Editors[0]);
}

// AccountText, AccountInfo, LoginId and the server mode from the rest of a
// login result, from offset at on (normal account and special name 3).
void ReadAccountRecord(HandlerContext& ctx, const FieldReader& r, size_t at) {
  const size_t m = r.U8(at, "account text length");
  const std::string_view text = r.Span(at + 1, m, "account text");
  const std::string_view info = r.Span(at + 1 + m, 7, "account info");
  const int32_t id = r.NonNegativeI32(at + 8 + m, "login id");
  ctx.Stage.AccountText.assign(text);
  for (size_t i = 0; i < 7; ++i) ctx.Stage.AccountInfo[i] = static_cast<uint8_t>(info[i]);
  ctx.Stage.LoginId = id;
  if (r.Size() > at + m + 13) SetMode(ctx, r.U8(at + m + 12, "server mode"));
}

void OnLoginResult(HandlerContext& ctx, const std::string& p) {
  if (LoginAnswerOutOfStage(ctx, 0x01, "login result")) return;
  const FieldReader r(p, "login result (0x01)");
  if (qm_Cursor) qm_Cursor->ChangeCursor(0);
  // The wait for the answer ends only once the answer was read whole: one
  // cut short leaves it running, and its time-out ends the login.
  if (r.U8(0, "result") == 0) {
    const uint8_t failure = r.U8(1, "failure");
    ctx.Stage.WaitingLogin = 0;
    if (qm_LoginForm) qm_LoginForm->LastLoginResult = failure;
    switch (failure) {
      case 1: ShowRetryBox(ctx, "账号登录错误"); break;
      case 2: ShowRetryBox(ctx, "用户名不存在"); break;
      case 3: ShowRetryBox(ctx, "账号或密码太简单,请重新输入"); break;
      case 7:
        NpcTalkModule::Get().OpenRealNameForm();
        NpcTalkModule::Get().SetMonthCardExits([&ctx] { ctx.Stage.QuitGame(); }, [] {
          if (qm_LoginForm) qm_LoginForm->RetryLogin();
        });
        break;
      case 8: ShowRetryBox(ctx, "密码错误"); break;
      case 11: ctx.Stage.QuitPending = 1; ctx.Stage.ShowQuitBox("帐号密码错误"); break;
      case 15: ShowRetryBox(ctx, "帐号已有人使用"); break;
      case 16: ShowRetryBox(ctx, "账号封停,不能登录"); break;
      case 17: ShowRetryBox(ctx, "同一ip登陆帐号数超过阀值"); break;
      case 20: ctx.Stage.QuitPending = 1; ctx.Stage.ShowQuitBox("客户端版本与服务器版本不匹配！"); break;
      case 25: ctx.Stage.QuitPending = 1; ctx.Stage.ShowQuitBox("连接不到服务器"); break;
      case 30: ShowRetryBox(ctx, "连接不到服务器"); break;
      case 50:
        ctx.Stage.WaitingLogin = 1;
        // Registration accepted: the window is closed and forgotten.
        NpcTalkModule::Get().CloseMonthCard();
        break;
      case 51:
      case 55: ShowMessageThen("您所提供的认证资讯不规范", ReopenRealNameForm); break;
      case 52:
      case 53:
      case 54:
        ctx.Stage.CloseLink();
        ctx.Stage.QuitPending = 1;
        ctx.Stage.ShowQuitBox(failure == 52   ? "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"
                    : failure == 53 ? "账号信息错误"
                                    : "您已有身份证信息");
        break;
      case 56: ShowMessageThen("身份证信息已被注册", ReopenRealNameForm); break;
      default: break;
    }
    return;
  }

  if (p.size() == 3) return;
  // The registration window is done with.
  NpcTalkModule::Get().FreeMonthCard();
  // The records the server sends in the game are its own again.
  GameEvent<LoginAccepted>::Raise({});
  const size_t n = r.U8(5, "account length");
  const std::string_view account = r.Span(6, n, "account");
  if (Ping) {
    Ping->Enabled = 1;
    Ping->Start();
  }
  // The rest of the record follows the account.
  const size_t rest = n + 6;

  if (account == HandlerStage::kSpecialAccount1 || account == HandlerStage::kSpecialAccount2) {
    const size_t textLength = r.U8(rest, "account text length");
    const size_t at = rest + r.Span(rest, textLength + 1, "account text").size();
    const std::string_view info = r.Span(at, 7, "account info");
    const int32_t id = r.NonNegativeI32(at + 7, "login id");
    const int mode = r.Size() > at + 12 ? r.U8(at + 12, "server mode") : 0;
    for (size_t i = 0; i < 7; ++i) ctx.Stage.SpecialAccountInfo[i] = static_cast<uint8_t>(info[i]);
    ctx.Stage.LoginId = id;
    if (r.Size() > at + 12) SetMode(ctx, mode >= 2 && mode <= 4 ? mode : 1);
    // The player has the passwords to set or a role to make.
    ctx.Stage.WaitingLogin = 0;
    if (account == HandlerStage::kSpecialAccount1) {
      ctx.Stage.FirstPasswordMode = 1;
      ShowDarkCodeForm(ctx);
    } else {
      ctx.Stage.NextStage();
    }
    return;
  }
  if (account == HandlerStage::kSpecialAccount3) {
    ReadAccountRecord(ctx, r, rest);
    ctx.Stage.WaitingLogin = 0;
    ctx.Stage.SecondaryCodeMode = 1;
    ShowDarkCodeForm(ctx);
    return;
  }
  // An ordinary login asks for the game; the login's wait ends with the
  // answer read whole, and the client waits for the game as long as it takes.
  ctx.Stage.SendLoginStep(1, "");
  ctx.Stage.FollowingStage = 3;
  ctx.Stage.SkipRoleChoice = 1;
  ctx.Stage.StepTextSlot = 1;
  ReadAccountRecord(ctx, r, rest);
  ctx.Stage.WaitingLogin = 0;
}

void OnEmptyCode3(const std::string&) {}

void OnPasswordResult(HandlerContext& ctx, const std::string& p) {
  switch (FieldReader(p, "password result (0x16)").U8(0, "result")) {
    case 0:
      if (ctx.Stage.FirstPasswordMode || ctx.Stage.SecondaryCodeMode) {
        ctx.Stage.ShowQuitBox("第一次设定密码失败，游戏即将结束");
      } else {
        AddNote("更改密码失败", 0);
      }
      break;
    case 1:
      if (ctx.Stage.FirstPasswordMode) {
        ctx.Stage.NextStage();
      } else if (ctx.Stage.SecondaryCodeMode) {
        ctx.Stage.SendLoginStep(1, "");
        ctx.Stage.FollowingStage = 3;
        ctx.Stage.SkipRoleChoice = 1;
      } else {
        AddNote("更改密码成功", 0);
      }
      break;
    case 2:
      if (ctx.Sender()) SendChangePassword(*ctx.Sender(), ctx.Stage.Password, ctx.Stage.NewPassword, ctx.Stage.SecondaryCode);
      break;
    case 3: ctx.Stage.ShowQuitBox("设定暗码失败，游戏即将结束"); break;
    case 4: ctx.Stage.ShowQuitBox("设定暗密码与原先暗密码相同,请重新设定"); break;
    case 5: ctx.Stage.ShowQuitBox("设定密码与原先密码相同,请重新设定"); break;
    default: break;
  }
}

void OnKicked(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "removal notice (0x05)");
  const int32_t id = r.NonNegativeI32(0, "id");
  const uint8_t reason = r.U8(4, "reason");
  if (id == 0) return;
  if (id != ctx.Stage.LoginId) {
    // The character leaves the map and the player the table (the friend
    // list hears that he went off line).
    if (ManManager) ManManager->RemoveMan(static_cast<uint32_t>(id));
    if (qm_PlayerManager && qm_PlayerManager->Find(id)) {
      if (qm_NoteForm) qm_NoteForm->NotifyFriendOnline(id, 2);
      qm_PlayerManager->RemovePlayer(id);
    }
    return;
  }
  // The poke grid's game is left while the link still stands.
  LotteryModule::Get().LeavePokeGrid();
  ctx.Stage.CloseLink();
  ctx.Stage.QuitPending = 1;
  switch (reason) {
    case 2: ctx.Stage.ShowQuitBox("游戏版本不对，请更新最新游戏"); break;
    case 4: ctx.Stage.ShowQuitBox("密码错误，游戏即将结束"); break;
    case 5: {
      const uint16_t minutes = r.U16(5, "minutes");
      ctx.Stage.ShowQuitBox("帐号被锁，请等待约" + std::to_string(minutes) + "分钟再执行游戏");
      break;
    }
    case 10: ctx.Stage.ShowQuitBox("帐号已有人使用，游戏即将结束"); break;
    case 214: ctx.Stage.ShowQuitBox("在安全区停留过久,请重新进入"); break;
    case 215: ctx.Stage.ShowQuitBox("离开竞技场"); break;
    default:
      if (!ctx.Stage.ReconnectTest(false)) ctx.Stage.ShowQuitBox("server connected broken. type: " + std::to_string(reason));
      break;
  }
}

void OnEnterGame(HandlerContext& ctx, const std::string& p) {
  if (LoginAnswerOutOfStage(ctx, 0x1E, "enter-game message")) return;
  ctx.Stage.WaitingLogin = 0;
  ctx.Stage.NextStage();
  // The passwords have done their work once the game is entered.
  ctx.Stage.WipeSecrets();
  const FieldReader r(p, "enter-game message (0x1E)");
  const uint32_t clock = r.U32(0, "game clock");
  if (qm_SceneCtrl) qm_SceneCtrl->SetGameClock(clock);
  const size_t k = r.U16(4, "item count");
  // The own man's record (its names, map, position and facing).
  const size_t man = 4 + 5 * k + 47;
  const std::string_view own = r.Span(man, 50, "own man record");
  // The rest without the own man's record is the own role's.
  std::string role(r.Span(4, 5 * k + 47, "role record"));
  role.append(r.Rest(man + 50));
  // The own man stands on his place first: the followers the role's record
  // gives him are set down beside him.
  if (Tqm_Man* m = OwnMan()) m->LoadFromMessage(own);
  if (qm_Role1) qm_Role1->LoadEnterRecord(role);
  // A slowing item the record has the own character wearing slows him.
  ReconcileSlowWornItem(ctx.Records);
  // The record's flag byte also shows the speakers' ids in chat lines and
  // the place of an NPC's location line.
  ShowSpeakerIds = EnterGameFlag;
  // The record says whether the assistant is allowed: an allowed one reads
  // its settings now, once.
  if (Form3) Form3->ShowAssistant(false);
  // The record says whether the ninth chat channel is offered.
  if (qm_ControlForm) qm_ControlForm->LoadChannelNames();
  if (qm_SceneCtrl) {
    const Tqm_Man* m = OwnMan();
    qm_SceneCtrl->LoadScene(m ? m->MapNo : FieldReader(own, "own man record").U16(38, "map"));
  }
  if (qm_MenuHandler) qm_MenuHandler->Hover = nullptr;
}

void OnRoleNameResult(HandlerContext& ctx, const std::string& p) {
  const uint8_t taken = FieldReader(p, "role-name result (0x25)").U8(0, "taken");
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (taken != 0) {
    ShowMessage("此名字已有人使用");
    if (qm_NewRoleForm) qm_NewRoleForm->Creating = 0;
    return;
  }
  // The name is free: the new role's record is the text of the current step.
  if (!qm_NewRoleForm) {
    LogWarning("role name accepted without a role-creation window");
    return;
  }
  // The wait was given up (Esc or its limit): the name checked may no longer
  // be the one typed, so the create button asks again instead.
  if (!qm_NewRoleForm->Creating) {
    LogWarning("role name accepted after its wait was given up: not taken");
    return;
  }
  ctx.Stage.SendLoginStep(ctx.Stage.LoginStep, qm_NewRoleForm->GetRoleData());
}

void OnRoleDeleteResult(HandlerContext& ctx, const std::string& p) {
  switch (FieldReader(p, "role deletion result (0x36)").U8(0, "result")) {
    case 1: ShowMessageThen("删除角色成功，游戏即将结束", [&ctx] { ctx.Stage.QuitAfterRoleDelete(); }); break;
    case 2: AddNote("删除角色失败", 0); break;
    default: break;
  }
}

void HandlerStage::SendLoginStep(uint8_t step, std::string_view text) {
  LoginStep = step;
  if (!Sender) return;
  SendClientState(*Sender, ClientBuild());
  SendStepRequest(*Sender, step, text);
}

namespace {

// The referrer answer may start with one of these product prefixes; it is
// taken off before the number is read.
constexpr const char* kReferrerPrefixes[7] = {"VX", "FL", "FR", "QM", "XS", "GW", "LS"};

// A decimal number of 1..2147483647; 0 for anything else.
int32_t ReferrerId(const std::string& text) {
  if (text.empty() || text.size() > 10) return 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
  }
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return v >= 1 && v <= 2147483647 ? static_cast<int32_t>(v) : 0;
}

}  // namespace

void HandlerStage::AnswerReferrer(bool ok, const std::string& text) {
  ReferrerDone = 0;
  std::string answer = ok ? text : Account;
  if (ok && answer.size() >= 2) {
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
    const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(answer[1])));
    for (const char* p : kReferrerPrefixes) {
      if (a == p[0] && b == p[1]) {
        answer.erase(0, 2);
        break;
      }
    }
  }
  const int32_t id = ReferrerId(answer);
  if (id >= 1) {
    if (Sender) SendReferrer(*Sender, id, ReferrerValue);
    return;
  }
  // A bad answer asks again.
  if (ok) OnAskReferrer(Handlers, PackLong(static_cast<uint32_t>(ReferrerValue)) + std::string(1, '\1'));
}

void OnAskReferrer(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "referrer prompt (0x94)");
  ctx.Stage.ReferrerValue = r.NonNegativeI32(0, "referrer");
  if (r.U8(4, "asked") == 0) {
    ctx.Stage.ReferrerDone = 1;
    return;
  }
  // The player has the question to answer.
  ctx.Stage.WaitingLogin = 0;
  HandlerStage* stage = &ctx.Stage;
  AskTextPlain("请输入给你正式版游戏光碟的玩家ID",
               [stage](bool ok, const std::string& text) { stage->AnswerReferrer(ok, text); });
}
