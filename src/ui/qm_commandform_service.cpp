// The account and service commands of the command panel's sixth page.
#include <exception>
#include <string>

#include "graphics/qm_tpu_chin.h"
#include "protocol/qm_gameset.h"
#include "ui/assistant_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_newinfoform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"

namespace {

using cmdrule::Note;

bool ServiceContest(const Tqm_CommandHooks& hooks) { return hooks.ContestRunning && hooks.ContestRunning(); }

// Toggles the text mode (1 traditional, 0 simplified), writes the line
// that says so and reloads the font; a font that cannot be loaded keeps
// the old mode and says why.
void SwitchTextMode() {
  const int next = FontSet == 1 ? 0 : 1;
  const char* line = next == 0 ? "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"
                               : "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！";
  // With no font object there is nothing to reload, so the new mode is stored here directly. On
  // the other path this function does not write FontSet itself and leaves the switch to
  // Initialize.
  if (!ChineseFont) {
    FontSet = static_cast<uint16_t>(next);
    AddTalkLine(line, 12, -1, true);
    return;
  }
  try {
    // The success line is written after this call returns, so a throw ends in the refusal note
    // alone.
    ChineseFont->Initialize(next);
  } catch (const std::exception& e) {
    Note(std::string("字型载入失败: ") + e.what());
    return;
  }
  AddTalkLine(line, 12, -1, true);
}

}  // namespace

// True means the id was recognised, even when the command was refused or its hook is empty. False
// leaves the id to the caller.
bool Tqm_CommandForm::RunServiceCommand(int32_t id) {
  using namespace cmdrule;
  switch (id) {
    case 8001:
      AskTextPlain("请输入新的外号", [this](bool ok, const std::string& text) { AnswerNickname(ok, text); });
      return true;
    case 8004:
      // A pending trade ends the command without a line. The later tests give their reasons, and
      // Blocked writes its own, so no Note stands beside it.
      if (Hooks.TradePending && Hooks.TradePending()) return true;
      if (ServiceContest(Hooks)) return Note("比赛中无法使用本指令"), true;
      if (!qm_GameSet || !qm_GameSet->TradingOn()) return Note("请先打开安全交易开关"), true;
      if (Blocked(3)) return true;
      ArmPick(6, [this] { PickTradeTarget(); });
      return true;
    case 8005:
      AskTextPlain("请输入授权捡自己遗物的人姓名(取消授权请输入自己名字)",
                   [this](bool ok, const std::string& text) { AnswerRemainsPermission(ok, text); });
      return true;
    case 8006:
      OpenNewInfoForm();
      return true;
    case 8020:
      SwitchTextMode();
      return true;
    case 8023:
      if (AssistantViewHooks.Show) AssistantViewHooks.Show();
      return true;
    case 8013:
      // An unset hook is logged through NotBuilt and still counts as handled.
      if (Hooks.OpenMusicChoice) Hooks.OpenMusicChoice();
      else NotBuilt(id, "the music window");
      return true;
    case 8016:
      if (Hooks.ShowDailyLogin) Hooks.ShowDailyLogin();
      else NotBuilt(id, "the daily login window");
      return true;
    case 8017:
      if (Hooks.OpenItemExchange) Hooks.OpenItemExchange();
      else NotBuilt(id, "the exchange window");
      return true;
    default:
      return false;
  }
}
