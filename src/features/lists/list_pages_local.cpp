/*
 * Shows the client's own menus of family 255 and passes on the pages that the child and chest
 * sources handle. ShowLocalPage is the single way in: it opens the name question itself, offers
 * the page to the child pages and then the chest, and switches over the rest. The menus are built
 * from fixed lines and local state such as the friend list or the sect post, and their row
 * callbacks send a request, open another window or hand the row to an answer function. The payload
 * is read by the name question and, on the child side, by the take-back list.
 */
#include "features/lists/list_pages_local.h"

#include <string>
#include <utility>
#include <vector>

#include "features/items/items_module.h"
#include "features/lists/choice_answers_pending.h"
#include "features/lists/list_pages_chest.h"
#include "features/lists/list_pages_children.h"
#include "features/lists/list_pages_rows.h"
#include "features/lists/prompt_answers.h"
#include "features/npctalk/npctalk_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/game.h"
#include "protocol/requests/listpages.h"
#include "protocol/requests/sea.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace list_pages {

namespace {

// The page number becomes part of the window's kind, so the caller's page must be the one
// ShowLocalPage dispatched on.
TDrel_Form& LocalWindow(uint8_t page, int32_t left, int32_t top, int32_t width, int32_t height, const char* picture) {
  return BeginList(ReceivedPageKind(255, page), left, top, width, height, picture);
}

void FriendsOnLine() {
  TDrel_Form& f = LocalWindow(101, 290, 85, 260, 350, "add010");
  f.SetTitle("线上好友", 0x07FF);
  f.SetBigTitle(true);
  f.SetHeader("姓名", 0xFFE0);
  f.SetHeaderLeft(64);
  f.SetTextColor(0xFFFF);
  f.SetRowLeft(15);
  f.SetOnSelect([&f](int32_t row) { f.WhisperRowName(row); });
  if (qm_GameSet) {
    for (const std::string& name : qm_GameSet->FriendNames) {
      // Looked up once while the list is built: a friend who comes on line later is not marked
      // until the page is shown again. Friends off line are listed too, without the mark.
      const bool on = OnlinePlayer(name) != nullptr;
      f.AddLine(PadRight(name, 16) + (on ? std::string(" ") + "上线中" : std::string()));
    }
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

void ShipTradeMenu() {
  TDrel_Form& f = LocalWindow(105, 290, 115, 184, 274, "cwugon1");
  // Row 1 sells a ship with boat request 27, row 2 buys one with request 66; without a message
  // sender neither row does anything.
  f.SetOnSelect([&f](int32_t row) {
    if (!qm_MsgSender) return;
    if (row == 1) {
      f.AddRowValue(156);
      SendBoatRequest(*qm_MsgSender, 27, "");
    } else if (row == 2) {
      SendBoatRequest(*qm_MsgSender, 66, "");
    }
  });
  f.AddLine(std::string("卖") + "    " + "船");
  f.AddLine("买    船");
  f.ShowMode(TDrel_Form::kTextPage);
  f.SetTextTop(67);
}

bool OwnPlayerHoldsSectItems() {
  const int64_t own = OwnManOrRoleId();
  // The own id is 64-bit and may be negative, so it is tested before it is narrowed for the
  // lookup.
  const Tqm_Player* p = qm_PlayerManager && own >= 0 ? qm_PlayerManager->Find(static_cast<int32_t>(own)) : nullptr;
  if (!p || !FactionManager) return false;
  const auto id = static_cast<uint32_t>(own);
  // The sect's leader and a holder of post 4 count. An unknown player or a missing sect manager
  // gives false.
  return FactionManager->IsLeader(p->Sect, id) || FactionManager->HoldsPost(p->Sect, id, 4);
}

void SectItemsMenu() {
  TDrel_Form& f = LocalWindow(106, 290, 115, 184, 274, "cwugon1");
  f.SetTitle("门派物品", 0x0841);
  f.SetBigTitle(true);
  f.SetOnSelect([](int32_t row) {
    // The same store request goes out whether the line says take out or look at; the post changes
    // only the wording.
    if (row == 2 && qm_MsgSender) SendSectStoreList(*qm_MsgSender);
    if (row == 1) ItemsModule::Get().OpenItemWindow(4);
  });
  f.AddLine("1.存入门派物品");
  // The wording is settled when the menu is built and does not follow a later change of post.
  f.AddLine(OwnPlayerHoldsSectItems() ? "2.提领门派物品" : "2.查看门派物品");
  f.ShowMode(TDrel_Form::kTextPage);
}

void ReconnectWarning() {
  TDrel_Form& f = LocalWindow(108, 285, 85, 326, 295, "cwugon2");
  f.SetTitle("！警告！", 0xF800);
  f.SetBigTitle(true);
  f.SetRowLeft(30);
  // The rows are plain text with no select callback, so they are not lit up as choices.
  f.SetHoverHighlight(false);
  for (const char* line : {"1.自动连线将储存您的帐号及密", "  码，若因此发生任何问题，本", "  公司概不负责！",
                           "2.使用自动连线上线后角色发生", "  任何问题，本公司概不负责！", "3.只有系统断线时才会自动连线！",
                           "4.只有开采系技能才会自动连线！"})
    f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
  f.SetRowHeight(25);
  // With the usual close button hidden, the extra button is the one offered: it closes the warning
  // and makes the options window modal again.
  f.CloseButton()->SetVisible(false);
  f.ExtraButton1()->SetBounds(120, 280, f.ExtraButton1()->Width, f.ExtraButton1()->Height);
  f.ExtraButton1()->OnMouseDown = [&f] {
    f.Close();
    NpcTalkModule::Get().MakeOptionsWindowModal();
  };
  f.ExtraButton1()->SetVisible(true);
}

void BagMenu() {
  TDrel_Form& f = LocalWindow(121, 290, 115, 184, 274, "cwugon1");
  f.SetTitle("百纳袋", 0x0540);
  f.SetBigTitle(true);
  f.SetRowLeft(89);
  f.SetOnSelect([&f](int32_t row) {
    // Both rows send the same action, so the choice is kept in the form: 1 to store, 2 to take
    // out.
    f.SetUserValue(row == 1 ? 1 : 2);  // read by the bag window that the answer opens
    if (qm_MsgSender) SendGameAction(*qm_MsgSender, 175, "");
  });
  f.AddLine("1.存放物品");
  f.AddLine("2.取出物品");
  f.ShowMode(TDrel_Form::kTextPage);
}

// The death notices: which of the two lists to show.
void DeathNoticeMenu() {
  TDrel_Form& f = LocalWindow(100, 302, 228, 196, 144, "add004");
  f.SetTextColor(0x001F);
  f.SetOnSelect([](int32_t row) { DeathNoticeChosen(row); });
  f.AddLine("被杀公告");
  f.AddLine("杀人公告");
  f.ShowMode(TDrel_Form::kTextPage);
  f.SetRowHeight(30);
  f.SetTextTop(50);
}

void TimeQueryMenu() {
  TDrel_Form& f = LocalWindow(138, 302, 228, 196, 144, "add004");
  f.SetOnSelect([](int32_t row) { TimeQueryChosen(row); });
  f.AddLine("查询防沉迷系统累积时间");
  f.AddLine("查询离线自修剩余时间  ");
  f.ShowMode(TDrel_Form::kTextPage);
  f.SetRowHeight(30);
  f.SetTextTop(50);
}

// The name question of a sect command, with the names of the sect's members
// to pick from. While a name question is open the list is dropped and the
// command stays pending; a command without a question opens nothing.
void SectNameInput(FieldReader& r) {
  // Returns before reading the payload or touching the pending command.
  if (DrelTextInputForm || !qm_CommandForm) return;
  const char* prompt = nullptr;
  switch (qm_CommandForm->PendingSectAction) {
    case 1: prompt = "请输入要警告门派人员的名字"; break;
    case 2: prompt = "请输入要取消警告门派人员的名字"; break;
    case 3: prompt = "请输入门派弟子的姓名"; break;
    case 4: prompt = "请输入继位者的名字"; break;
    default: break;
  }
  // The names are read before the pending command is cleared, so a payload that ends inside a
  // record raises and leaves the command pending.
  std::vector<std::string> names;
  r.Skip(2, "name list head");
  while (r.Remaining() > 0) {
    names.push_back(NextNameField(r, "member name"));
    // Each record is a name followed by ten bytes that are not used here.
    r.Skip(10, "member record");
  }
  // The command is copied and cleared before the question opens; the callback must use the copy,
  // since the field is 0 by the time the answer comes.
  const int32_t action = qm_CommandForm->PendingSectAction;
  qm_CommandForm->PendingSectAction = 0;
  // An unknown command has been cleared by now, but asks nothing.
  if (!prompt) return;
  TDrel_TextInputForm* input = OpenDrelTextInput(0);
  if (!input) return;
  input->AskText(prompt, [action](bool ok, const std::string& name) { SectNameInputChosen(action, ok, name); });
  input->SetSuggestions(std::move(names));
}

}  // namespace

void ShowLocalPage(uint8_t page, FieldReader& r) {
  // Taken first because it opens a text question, not a list page.
  if (page == 107) return SectNameInput(r);
  // The child pages (110 to 113, 116, 117, 120) and chest pages (102, 103) do not overlap the
  // cases below, so the order of these tests does not change which page is shown.
  if (ShowChildPage(page, r) || ShowChestPage(page)) return;
  switch (page) {
    case 101: return FriendsOnLine();
    case 105: return ShipTradeMenu();
    case 106: return SectItemsMenu();
    case 108: return ReconnectWarning();
    case 121: return BagMenu();
    case 100: return DeathNoticeMenu();
    case 138: return TimeQueryMenu();
    default: return;
  }
}

}  // namespace list_pages
