// The list pages of the player lists: the bounty list, the game masters and
// newcomer mentors on line, the sect's members and apprentices, and the
// parts of a ship offered in the ship market.
#include "features/lists/list_pages.h"

#include <functional>
#include <string>

#include "features/lists/list_pages_local.h"
#include "features/lists/list_pages_rows.h"
#include "features/lists/list_pages_sect.h"
#include "features/npctalk/npctalk_module.h"
#include "features/sea/sea_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/listpages.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "world/qm_playermanager.h"

using list_pages::BeginList;
using list_pages::NextShortName;
using list_pages::PadLeft;
using list_pages::PadRight;
using list_pages::ReceivedPageKind;

namespace {

// Game masters' ids on line lie in this range (a setting of the servers).
constexpr int32_t kFirstGameMasterId = 100, kLastGameMasterId = 300;

// The window of the bounty, game-master and mentor lists.
TDrel_Form& PlayerListWindow(uint8_t family, const char* title) {
  // The four numbers are left, top, width and height. The places of the headers and rows are left
  // to the callers, since the bounty list needs room for a second column.
  TDrel_Form& f = BeginList(ReceivedPageKind(family, 0), 290, 85, 260, 350, "add010");
  f.SetTitle(title, 0x07FF);
  f.SetBigTitle(true);
  f.SetHeader("姓名", 0xFFE0);
  f.SetTextColor(0xFFFF);
  return f;
}

// The payload is a run of name and amount pairs without a count, read until nothing remains. The
// name is padded to 16 and the amount to 9, which keeps the amounts in one column under the second
// header.
void BountyList(FieldReader& r) {
  TDrel_Form& f = PlayerListWindow(115, "悬赏名单");
  f.SetHeaderLeft(48);
  f.SetHeader2("累积悬赏金额", 0xFFE0);
  f.SetHeader2Left(128);
  f.SetRowLeft(10);
  // These rows have no select handler, so they are not highlighted as if they could be chosen.
  f.SetHoverHighlight(false);
  while (r.Remaining() > 0) {
    const std::string name = NextShortName(r, "bounty name");
    const uint32_t amount = r.NextU32("accumulated bounty");
    f.AddLine(PadRight(name, 16) + "  " + PadLeft(std::to_string(amount), 9));
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

// The server's names are filtered here: a name is listed only if that player is on line and has an
// id of 100 to 300, both ends included. An id of 301 is left out.
void GameMasterList(FieldReader& r) {
  TDrel_Form& f = PlayerListWindow(121, "GM上线人员");
  f.SetHeaderLeft(64);
  f.SetRowLeft(26);
  f.SetHoverHighlight(false);
  while (r.Remaining() > 0) {
    const std::string name = NextShortName(r, "game master name");
    const Tqm_Player* p = OnlinePlayer(name);
    if (p && p->Id >= kFirstGameMasterId && p->Id <= kLastGameMasterId) f.AddLine(name);
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

void MentorList(FieldReader& r) {
  TDrel_Form& f = PlayerListWindow(144, "观看新手导师名单");
  f.SetHeaderLeft(64);
  f.SetRowLeft(26);
  // The handler keeps a reference to the window and not a copy, so it may run only while that
  // window exists.
  f.SetOnSelect([&f](int32_t row) { f.WhisperRowPlayer(row); });
  while (r.Remaining() > 0) f.AddLine(NextShortName(r, "mentor name"));
  f.ShowMode(TDrel_Form::kChoiceList);
}

// The expelling of an apprentice, confirmed: the request, and the row goes.
void SectExpelApprenticeConfirmed(int32_t row, int32_t playerId) {
  // The question stays open while the list can be refilled, so a row number alone could point to
  // another player. The request goes out only if the row still holds the id that was read when the
  // question was asked.
  if (!NpcTalkModule::Get().HasChoiceWindow() || NpcTalkModule::Get().ChoiceRowValue(row) != playerId)
    return;  // the list changed meanwhile
  if (qm_MsgSender) SendSectExpelApprentice(*qm_MsgSender, playerId);
  // The row is removed at once, without waiting for a reply, and only in a choice window that
  // exists at this moment.
  NpcTalkModule::Get().ForChoiceWindow([row](TDrel_Form& f) { list_pages::RemoveRow(f, row); });
}

void SectExpelApprenticeChosen(TDrel_Form& f, int32_t row) {
  if (!f.HasRow(row)) return;
  // The id is read now and travels with the question, to be compared with the row's value when the
  // answer comes.
  const int32_t id = f.RowValue(row);
  AskOkCancel(row, "确定要开除" + list_pages::RowName(f, row, 20), [&f, id](uint8_t answer, int32_t key) {
    // The question took the input away from the list, so the list becomes modal again after either
    // answer, provided it is still shown. This comes before the expelling, which may change the
    // rows.
    if (qm_MenuHandler && f.Shown()) qm_MenuHandler->SetModal(true, &f);
    if (answer == 1) SectExpelApprenticeConfirmed(key, id);
  });
}

// Page 46 lists the members and page 47 the apprentices, both from the same records of id, master
// and flag. ShowReceivedList lets no other page through, so the else branches below stand for 47.
void SectMemberList(uint8_t page, FieldReader& r) {
  // "lote06" is 570 wide and 449 high, as the choice lists' preset of it.
  TDrel_Form& f = BeginList(ReceivedPageKind(185, page), 150, 50, 570, 449, "lote06");
  f.SetTitle(page == 46 ? "门派成员名单" : "门派见习生名单", 0x0841, 24, true);
  f.SetHeader(std::string("姓名            师承师父            ") + "位阶封号", 0xFFE0);
  f.SetHeaderPlace(64, 55);
  f.SetTextColor(0xFFFF);
  f.SetRowLeft(30);
  if (page == 46) {
    f.SetOnSelect([&f](int32_t row) { f.WhisperRowName(row); });
  } else {
    // The list stays open after a choice, since the confirmed answer looks for the window and
    // removes the row from it.
    f.SetCloseOnSelect(false);
    f.SetOnSelect([&f](int32_t row) { SectExpelApprenticeChosen(f, row); });
  }
  // All three fields are read before a record can be passed over; leaving earlier would make the
  // next turn start in the middle of a record.
  while (r.Remaining() > 0) {
    const auto id = static_cast<int32_t>(r.NextU32("player id"));
    const std::string master = NextShortName(r, "master name");
    const uint8_t flag = r.NextU8("apprentice flag");
    const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
    // The record brings no name of its own, so a player the manager does not know cannot be shown.
    if (!p) continue;
    if (page == 46) {
      // A flag of 0 marks an apprentice. The member page shows everyone and adds the mark to the
      // line, while the other page leaves out those with another flag.
      f.AddLine(PadRight(p->GetName(), 20) + PadRight(master, 20) + p->GetSectTitle() + (flag == 0 ? "(见习生)" : ""));
    } else if (flag == 0) {
      // The id is stored as the row's value because expelling reads it from there; the member page
      // does without it.
      f.AddRow({.Text = PadRight(p->GetName(), 20) + PadRight(master, 20) + p->GetSectTitle(), .Value = id});
    }
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

// Family 181, page 107: the parts of a ship offered in the ship market,
// with the buy and cancel buttons of the market's details page.
void ShipEquipmentPage(FieldReader& r) {
  // The place in the table is the ship kind, so the empty first entry keeps kinds 1..8 on their
  // own names. A kind outside that range gives a blank of the same width before the ship's name.
  static constexpr const char* kKindNames[9] = {"",     "小艇",       "快艇",     "虎级战船", "龙级战船",
                                                "加差", "铁甲大战船", "幽灵快艇", "爆炸船"};
  TDrel_Form& f = BeginList(ReceivedPageKind(181, 107), 350, 45, 436, 335, "seaf06");
  const uint8_t kind = r.NextU8("ship kind");
  const std::string name = NextShortName(r, "ship name");
  f.SetTitle(PadRight(kind >= 1 && kind <= 8 ? kKindNames[kind] : "", 14) + name, 0x07FF);
  f.SetTitleTop(46);
  f.SetHeader("船上装备", 0xFFE0);
  f.SetHeaderLeft(48);
  f.SetHeader2("耐久度", 0xFFE0);
  f.SetHeader2Left(232);
  f.SetTextColor(0xFFFF);
  f.SetRowLeft(46);
  f.SetHoverHighlight(false);
  // Top and height are worked out from the bar's present bounds, so running this twice without
  // laying the window out anew would move the bar and shorten it again.
  f.ScrollBar()->SetBounds(f.Left - 53, f.Top + f.ScrollBar()->Top + 25, f.ScrollBar()->Width, f.ScrollBar()->Height - 40);
  // The part names come from the market's own copy of the part table.
  const std::function<std::string(uint8_t part)> partName = SeaModule::Get().ShipMarketPartNames();
  while (r.Remaining() > 0) {
    // Each part takes three bytes. The first is not shown but must be skipped, or the code and the
    // durability would be read one byte too early.
    r.Skip(1, "unused");
    const uint8_t code = r.NextU8("equipment code");
    const uint8_t durability = r.NextU8("durability");
    f.AddLine(PadRight(partName(code), 25) + PadLeft(std::to_string(durability), 4));
  }
  f.ShowMode(TDrel_Form::kChoiceList);
  // With the usual close button hidden, the player leaves through the two extra buttons, of which
  // the second also leads back to the dock menu.
  f.CloseButton()->SetVisible(false);
  f.ExtraButton1()->SetBounds(80, 385, f.ExtraButton1()->Width, f.ExtraButton1()->Height);
  f.ExtraButton1()->OnMouseDown = [] { SeaModule::Get().BuyPickedDockShip(); };
  f.ExtraButton2()->SetBounds(200, 385, f.ExtraButton2()->Width, f.ExtraButton2()->Height);
  f.ExtraButton2()->OnMouseDown = [&f] {
    // The page closes first, so that it no longer stands open when the dock menu returns.
    f.Close();
    SeaModule::Get().ReturnToDockMenu();
  };
  f.ExtraButton1()->SetVisible(true);
  f.ExtraButton2()->SetVisible(true);
}

}  // namespace

// One reader is passed on by reference, so each page builder starts at the first byte of the
// payload. Unknown families, and unknown pages of 181 and 185, are dropped before any window is
// touched.
void ShowReceivedList(uint8_t family, uint8_t page, const std::string& payload) {
  FieldReader r(payload, "list page");
  switch (family) {
    case 115: return BountyList(r);
    case 121: return GameMasterList(r);
    case 144: return MentorList(r);
    case 181:
      if (page == 107) ShipEquipmentPage(r);
      return;
    case 185:
      if (page == 46 || page == 47) SectMemberList(page, r);
      return;
    case 191: return list_pages::ShowSectPage(page, r);
    case 255: return list_pages::ShowLocalPage(page, r);
    default: return;
  }
}
