#include "features/lists/lists_module.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "features/items/items_module.h"
#include "features/lists/list_answers.h"
#include "features/lists/list_pages.h"
#include "features/lists/prompt_answers.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "protocol/requests/home.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

void RunListsPrizeExchange(Tqm_CommandForm&, int32_t) {  // 8015: the prize exchange
  if (cmdrule::OnAlternateServer() || cmdrule::AwaitSyncList(1)) return;
  ShowPrizeExchangeList();
}


// Where a command's choice list sits: the small lists' place, or the inlay
// list's wider one lower on the screen.
struct CommandChoicePlace {
  int32_t Left, Top, Width, Height, TextTop;
};
constexpr CommandChoicePlace kSmallCommandChoice{300, 200, 194, 133, 56};
constexpr CommandChoicePlace kInlayCommandChoice{280, 120, 238, 130, 75};

// The shared choice window (the NPC talk's) placed as a command's list.
TDrel_Form& OpenCommandChoice(const std::string& picture, const std::string& title,
                              std::initializer_list<std::string> rows,
                              const CommandChoicePlace& place = kSmallCommandChoice) {
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(place.Left, place.Top, place.Width, place.Height);
  form.SetBackPicture(picture);
  form.SetTitle(title, 0x001F);
  form.SetTextColor(0x0841);
  for (const std::string& row : rows) form.AddLine(row);
  form.ShowMode(TDrel_Form::kTextPage);
  form.SetRowHeight(30);
  form.SetTextTop(place.TextTop);
  return form;
}

bool OwnMerchantFigure() {
  const Tqm_Man* own = OwnMan();
  return own && cmdrule::IsMerchantFace(own->Figure);
}

bool PorterBarredMap(int32_t map) {
  return cmdrule::InRanges(map, {{2885, 2885}, {9116, 9124}, {9134, 9134}, {9140, 9141}, {9801, 9825},
                                 {10100, 10109}, {10200, 10201}, {10300, 10311}, {10400, 10404}});
}

// 2004: spar (the choice window, the services' answers).
void RunSparCommand(Tqm_CommandForm& form, int32_t) {
  const int32_t map = cmdrule::SceneMap();
  if (cmdrule::IsConferenceMap(map)) return cmdrule::Note("武林大会中无法切磋");
  if (cmdrule::IsNoCommandMap(map)) return cmdrule::Note("此场景不能使用此指令");
  if (cmdrule::Blocked(2) || cmdrule::IdTestR()) return;
  TDrel_Form& list = OpenCommandChoice("add009", "请选择要切磋的方式", {"1.近距离切磋", "2.远距离切磋"});
  list.SetOnSelect([&form](int32_t row) {
    if (row != 1) return ListsModule::Get().AnswerSparMode(row);
    form.SparringKey = 0;
    form.ArmPick(1, [&form] { form.PickSparringTarget(); });
  });
}

// 2024: hire a porter (the skills' porter, the choice window, the services'
// storage menu), or a servant for a merchant.
void RunHirePorterCommand(Tqm_CommandForm&, int32_t) {
  if (OwnMerchantFigure()) {
    if (SkillsModule::Get().ServantHired()) return cmdrule::Note("已经有雇用仆人了");
    if (qm_MsgSender) SendHireServant(*qm_MsgSender);
    SkillsModule::Get().SetServantHired(true);
    return cmdrule::Note("已经成功雇用仆人了");
  }
  if (SkillsModule::Get().PorterCarries()) return cmdrule::Note("脚夫雇用中...");
  if (PorterBarredMap(cmdrule::SceneMap())) return cmdrule::Note("此处不可使用脚夫指令");
  if (cmdrule::SceneState() == 2 || cmdrule::InTeam() ||
      (qm_Role1 && (qm_Role1->FWorkSelect != 0 || qm_Role1->FCarriageId != 0)) || cmdrule::IsRiding())
    return cmdrule::Note("目前状态无法使用");
  {
    TDrel_Form& list = OpenCommandChoice("add009", "请选择要存放的方式", {"1.存放钱庄", "2.存放保险箱"});
    list.SetOnSelect([&list](int32_t row) { ListsModule::Get().AnswerStorageMenu(list, row); });
  }
  if (qm_MsgSender) SendHirePorter(*qm_MsgSender);
}

// 2025: dismiss the porter (the servant).
void RunDismissPorterCommand(Tqm_CommandForm&, int32_t) {
  if (OwnMerchantFigure()) {
    if (SkillsModule::Get().ServantHired()) cmdrule::Note("脚夫功能已取消");
    SkillsModule::Get().SetServantHired(false);
    if (qm_MsgSender) SendDismissServant(*qm_MsgSender);
    return;
  }
  if (!SkillsModule::Get().DismissPorter()) return;
  if (qm_MsgSender) SendCancelPorter(*qm_MsgSender);
  cmdrule::Note("成功取消雇用脚夫");
}

// 2028: inlay (the choice window, the amusement's inlay window).
void RunInlayCommand(Tqm_CommandForm&, int32_t) {
  TDrel_Form& list = OpenCommandChoice("add005", "镶嵌强化", {"武防镶嵌", "石头强化"}, kInlayCommandChoice);
  list.SetOnSelect([](int32_t row) {
    if (row == 1 || row == 2) ItemsModule::Get().OpenInlay(row == 1 ? 3 : 4);
  });
}

// 1015: migrate to another server, not with a pet out nor from the jails.
void RunMigrationCommand(Tqm_CommandForm&, int32_t) {
  if (qm_Role1 && qm_Role1->FPetIndex != 0) return cmdrule::Note("请先寄放宠物");
  const int32_t map = cmdrule::SceneMap();
  if (map == 5102 || map == 5202) return cmdrule::Note("监狱中不能移民");
  ListsModule::Get().ShowChoiceList(0, 18, std::string());
}

}  // namespace

void ListsModule::AddUiEntries() {
  using ui_registry::RegisterCommand;
  RegisterCommand(1009, [](Tqm_CommandForm&, int32_t) { ShowReceivedList(255, 101, std::string()); });  // friends on line
  RegisterCommand(8010, [](Tqm_CommandForm&, int32_t) { ShowReceivedList(255, 100, std::string()); });
  RegisterCommand(8015, RunListsPrizeExchange);
  RegisterCommand(8018, [](Tqm_CommandForm&, int32_t) { ShowTipList(); });
  RegisterCommand(8021, [](Tqm_CommandForm&, int32_t) { ShowLightShadowList(); });
  RegisterCommand(8024, [](Tqm_CommandForm&, int32_t) { ShowEffectList(); });
  // The commands that choose in the shared choice window first: sparring,
  // the porter's hire and dismissal, the inlay.
  RegisterCommand(2004, RunSparCommand);
  RegisterCommand(2024, RunHirePorterCommand);
  RegisterCommand(2025, RunDismissPorterCommand);
  RegisterCommand(2028, RunInlayCommand);
  RegisterCommand(1014, [](Tqm_CommandForm&, int32_t) { ShowItemRemovalList(); });  // remove items for points
  RegisterCommand(1015, RunMigrationCommand);
}
