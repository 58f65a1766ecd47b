// The account and service commands of the command panel's sixth page.
#include <exception>
#include <string>

#include "assistant/tform3.h"
#include "features/amusement/pya_store.h"
#include "features/amusement/zor_inquireqa.h"
#include "features/auction/wex_sellshandle.h"
#include "features/bank/wex_backhandle.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/org/drel_sendinvitation.h"
#include "features/org/drel_textinputform.h"
#include "features/org/mib_editmailform.h"
#include "features/services/list_pages.h"
#include "features/services/prompt_answers.h"
#include "gamedata/role_sync_info.h"
#include "graphics/qm_tpu_chin.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/c1.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_newinfoform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

using cmdrule::Note;

bool ServiceContest(const Tqm_CommandHooks& hooks) { return hooks.ContestRunning && hooks.ContestRunning(); }
bool OnAlternateServer() { return Commute && Commute->AlternateServer != 0; }

// Toggles the text mode (1 traditional, 0 simplified), writes the line
// that says so and reloads the font; a font that cannot be loaded keeps
// the old mode and says why.
void SwitchTextMode() {
  const int next = FontSet == 1 ? 0 : 1;
  const char* line = next == 0 ? "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"
                               : "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！";
  if (!ChineseFont) {
    FontSet = static_cast<uint16_t>(next);
    AddTalkLine(line, 12, -1, true);
    return;
  }
  try {
    ChineseFont->Initialize(next);
  } catch (const std::exception& e) {
    Note(std::string("字型载入失败: ") + e.what());
    return;
  }
  AddTalkLine(line, 12, -1, true);
}

}  // namespace

bool Tqm_CommandForm::RunServiceCommand(int32_t id) {
  using namespace cmdrule;
  switch (id) {
    case 8000: {  // leave the school
      if (IdTestC()) return true;
      const int32_t sect = OwnSect();
      if (sect == 0) return Note("你不属于任何门派"), true;
      const Tqm_Man* own = OwnMan();
      if (FactionManager && own && FactionManager->IsLeader(static_cast<uint16_t>(sect), own->Id))
        return Note("掌门人不能叛派"), true;
      EnsureDeleteRoleForm().ShowMode(2);
      return true;
    }
    case 8001:
      AskTextPlain("请输入新的外号", [this](bool ok, const std::string& text) { AnswerNickname(ok, text); });
      return true;
    case 8002:  // auction
      if (ServiceContest(Hooks)) return Note("比赛中无法使用本指令"), true;
      if (SceneMap() == 7110) return Note("此地无法拍卖"), true;
      if (SceneHooks.ShipOut && SceneHooks.ShipOut()) return Note("出海无法使用此指令"), true;
      OpenAuction();
      return true;
    case 8003:  // delete the role
      EnsureDeleteRoleForm().ShowMode(1);
      return true;
    case 8004:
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
    case 8009:  // wedding invitations
      if (!HasWeddingCard()) return Note("身上没有喜帖"), true;
      OpenSendInvitation();
      return true;
    case 8011:  // look an auction item up
      if (!qm_Role1 || qm_Role1->FMoney < 10000) return Note("钱不够"), true;
      OpenDrelTextInput(4)->AskText(
          "请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，费用一万。输入0取消上次查询，不收费)",
          [this](bool ok, const std::string& text) { AuctionLookUpAnswer(ok, text); });
      return true;
    case 8012:  // mail to the service desk
      OpenServiceCentreMail();
      return true;
    case 8014:  // the mall
    case 8015: {  // the prize exchange
      if (OnAlternateServer()) return true;
      const uint8_t list = id == 8014 ? 2 : 1;
      const gamedata::TRole_SyncInfo* lists = gamedata::RoleSyncInfo;
      const bool received = lists && (list == 2 ? lists->List2Received() : lists->List1Received());
      if (!received) {
        if (qm_MsgSender) SendSyncListRequest(*qm_MsgSender, list);
        return true;
      }
      if (id == 8015) ShowPrizeExchangeList();
      else EnsurePyaStore().Show();
      return true;
    }
    case 8019:  // the quiz contest's score inquiry
      if (OnAlternateServer()) return true;
      OpenScoreInquiry();
      return true;
    case 8020:
      SwitchTextMode();
      return true;
    case 8023:
      if (Form3) Form3->ShowAssistant(true);
      return true;
    case 8010:
      ShowReceivedList(255, 100, std::string());
      return true;
    case 8013:
      if (Hooks.OpenMusicChoice) Hooks.OpenMusicChoice();
      else NotBuilt(id, "the music window");
      return true;
    case 8016:
      if (Hooks.OpenDailyLogin) Hooks.OpenDailyLogin();
      else NotBuilt(id, "the daily login window");
      return true;
    case 8017:
      if (Hooks.OpenItemExchange) Hooks.OpenItemExchange();
      else NotBuilt(id, "the exchange window");
      return true;
    case 8018:
      ShowTipList();
      return true;
    case 8021:
      ShowLightShadowList();
      return true;
    case 8022:
      BackHandleInstance().Open();
      return true;
    case 8024:
      ShowEffectList();
      return true;
    default:
      return false;
  }
}
