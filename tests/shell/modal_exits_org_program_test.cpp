// The real program, headless, against the loopback server: the modal
// windows of mail, weddings, sects, organisations, the headquarters and the
// child's care let the player out by their close (cancel, refusal) button
// and by Esc; afterwards no window holds the game.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "features/children/drel_childmenu.h"
#include "features/children/drel_kidsmenu.h"
#include "features/children/drel_viewchild.h"
#include "features/items/drel_itemform.h"
#include "features/org/drel_askmarry.h"
#include "features/org/drel_bookwedding.h"
#include "features/org/drel_channelsettings.h"
#include "features/org/drel_factionrule.h"
#include "features/org/drel_myfactionfeature.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/drel_myfactionmember.h"
#include "features/org/drel_myfactionrecord.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/drel_orgsnews.h"
#include "features/org/drel_rcvinvit.h"
#include "features/org/drel_readinvit.h"
#include "features/org/drel_sendinvitation.h"
#include "features/org/drel_simulate.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/mib_editmailform.h"
#include "features/org/mib_readmailform.h"
#include "features/org/pelk_frilistform.h"
#include "features/org/pelk_maillistform.h"
#include "features/org/qm_askjoinorgform.h"
#include "features/org/qm_orgrankform.h"
#include "features/org/qm_orgruleform.h"
#include "features/org/qm_vieworgrankform.h"
#include "features/org/zor_expelgang.h"
#include "features/pets/rf_faceoffform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "support/views/children_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "ui/drel_form.h"
#include "ui/drel_notepop.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/qm_factionmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace org_exits {

class OrgExitsTest;

using namespace modal_exits;
using OrgExitCase = ExitCase<OrgExitsTest>;

// A member entry of the organisation messages: name, rank, title.
std::string OrgEntry(const std::string& name, uint8_t rank, const std::string& title) {
  return std::string(1, static_cast<char>(name.size())) + name + std::string(1, static_cast<char>(rank)) +
         std::string(1, static_cast<char>(title.size())) + title;
}

// A length-prefixed text in a field of `capacity` bytes.
std::string Field(const std::string& text, size_t capacity) {
  std::string out(1, static_cast<char>(text.size()));
  out += text;
  out.append(capacity - text.size(), '\0');
  return out;
}

OrgView Org() { return OrgView(); }

// The shown text input that asks, else nothing.
Tqm_GrBasic* AskingInput() { return TextInputForm && TextInputForm->Asking() ? Shown(TextInputForm) : nullptr; }

// The item window when it holds the modal state, else nothing.
Tqm_GrBasic* ModalItemForm() {
  TDrel_ItemForm* form = ItemsView().ItemWindow();
  return Shown(form) && qm_MenuHandler->ModalRoot == form ? form : nullptr;
}

// The sect guide's first choice of its page that ends the guide.
std::optional<TPoint> GuideFinalChoice() {
  const TDrel_Simulate* guide = Org().DrelSimulate();
  if (!guide || guide->CurrentPage < 0 || static_cast<size_t>(guide->CurrentPage) >= guide->Pages.size())
    return std::nullopt;
  const SimulatePage& page = guide->Pages[static_cast<size_t>(guide->CurrentPage)];
  for (size_t k = 0; k < 5; ++k)
    if (guide->ChoicePresent[k] && page.Targets[k] == 0)
      return TPoint{guide->Left + 40, guide->Top + guide->ChoiceTop[k] + 5};
  return std::nullopt;
}

class OrgExitsTest : public ModalExitTest<OrgExitsTest> {
 public:
  // The own role leads organisation 7.
  void LeadOrganisation() {
    qm_Role1->SetOwnOrgId(7);
    Tqm_Organization* org = qm_OrgManager->Items(qm_OrgManager->AddSlot(7));
    org->Name = "GreenHall";
    org->Members[0] = {static_cast<uint32_t>(OwnMan()->Id), 1};
  }
  // A mail read and answered with the reading window's reply button: the
  // writing window.
  TMib_EditMailForm* WriteMail() {
    server.SendLong(0x46, std::string("\x04") + "Wang" + static_cast<char>(30 + 2) + std::string(30, 'T') + "hi");
    EXPECT_TRUE(RunUntil([] { return OrgView().MibReadMailForm() != nullptr; }, 100));
    if (!OrgView().MibReadMailForm()) return nullptr;
    Settle();
    Click(Centre(OrgView().MibReadMailForm()->ReplyButton));
    EXPECT_TRUE(RunUntil([] { return OrgView().PersonalMailForm() != nullptr; }, 100));
    Settle();
    return OrgView().PersonalMailForm();
  }
  void FriendPicker() {
    if (TMib_EditMailForm* form = WriteMail()) Click(Centre(form->FriendsButton));
  }
  void SavedMails() {
    if (TMib_EditMailForm* form = WriteMail()) Click(Centre(form->SavedMailButton));
  }
  // A wedding message (0xAE) of sub-code `sub`.
  void Marriage(uint8_t sub, const std::string& rest) {
    server.SendShort(0xAE, std::string(1, static_cast<char>(sub)) + rest);
  }
  // A wedding card in the third bag, then the send-invitation command.
  void SendInvitations() {
    ASSERT_NO_FATAL_FAILURE(GiveCarried(40386));
    qm_CommandForm->RunCommand(8009);
  }
  // A server message as a short or a long frame.
  void Short(uint8_t code, const std::string& payload) { server.SendShort(code, payload); }
  void Long(uint8_t code, const std::string& payload) { server.SendLong(code, payload); }
  void OwnChild() { server.SendOwnChild(static_cast<int32_t>(qm_Role1->FCharacterId)); }
  // The own child's record (191/68) puts it beside the own character; a
  // click on it: the children's menu.
  void KidsMenu() {
    server.SendOwnChildRecord(static_cast<int32_t>(qm_Role1->FCharacterId));
    ASSERT_TRUE(RunUntil([] { return ChildManager && ChildManager->OwnChild; }, 200));
    Step(10);
    const TDrel_ChildMan& child = *ChildManager->OwnChild;
    Click(TPoint{child.X - qm_MapCtrl->OriginX, child.Y - qm_MapCtrl->OriginY - 20});
  }
  // The own child carries the appearance item; the children's menu's
  // second command opens its care window on the equip page, where the item
  // is pressed with the right button: the child's appearance window.
  void ChildAppearance() {
    server.ChildBagItem = 40759;
    ASSERT_NO_FATAL_FAILURE(KidsMenu());
    TDrel_KidsMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = ChildrenView().ChildrenMenu()) && menu->Visible; }, 50));
    Step(40);
    Click(TPoint{menu->Left + 90, menu->Top + 150});
    TDrel_ChildMenu* care = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (care = ChildrenView().CareWindow()) && care->Visible; }, 50));
    ASSERT_EQ(care->Mode, 3);
    TDrel_Grid& bag = *care->SourceGrid;
    TDrel_GridImage* shown = nullptr;
    Step(40);
    for (size_t tab = 0; tab < bag.TabButtons.size() && !shown; ++tab) {
      Click(Centre(bag.TabButtons[tab]));
      Step(2);
      for (TDrel_GridImage* image : bag.Images) {
        const GridCell* cell = bag.ShownCell(bag.CellIndexOf(*image));
        if (cell && cell->ItemId == 40759) shown = image;
      }
    }
    ASSERT_NE(shown, nullptr);
    clock->Advance(600);  // past the equip page's pause
    RightClick(Centre(shown));
  }
  // 191/67: one child in care (a boy of stage 2) to visit.
  void ChildrenInCare() {
    const auto name = [](const std::string& n) { return static_cast<char>(n.size()) + n + std::string(16 - n.size(), '\0'); };
    std::string record = PackWord(5) + std::string{'\x00', '\x01', '\x02', '\x00'} + PackLong(0);
    record += name("Bao") + name("Papa") + name("Mama") + std::string{'\x14', '\x14'};
    Short(0xBF, std::string{'\x43', '\x01'} + record);
  }
  // The own organisation's rules (0x59), then the first rule's button.
  void RuleEditor() {
    LeadOrganisation();
    Short(0x59, std::string("\x01\x07" "Be kind", 9));
    ASSERT_TRUE(RunUntil([] { return Shown(Org().OrgRuleForm()) != nullptr; }, 100));
    Settle();
    Click(Centre(Org().OrgRuleForm()->RowButtons[1]));
  }
  // A sect message (0xBF) of sub-code `sub`.
  void Sect(uint8_t sub, const std::string& rest) {
    server.SendLong(0xBF, std::string(1, static_cast<char>(sub)).append(rest));
  }
  // The own character heads sect 130; its records hold one note ("Rally",
  // selected) and free places.
  void RecordsAsHead() {
    const auto own = static_cast<int32_t>(OwnManOrRoleId());
    Tqm_Player* player = qm_PlayerManager->Ensure(own);
    ASSERT_NE(player, nullptr);
    player->Sect = 130;
    FactionManager->AddFaction(130, static_cast<uint32_t>(own), "Green");
    std::string block = Field(std::string("Rally") + std::string(11, ' ') + "dawn", 116);
    for (int i = 1; i < TDrel_MyFactionRecord::kNotes; ++i) block += Field("", 116);
    Sect(27, block);
  }
  // A point of the records window, `x` and `y` from its corner.
  void ClickRecords(int32_t x, int32_t y) {
    Click(TPoint{Org().MyFactionRecord()->Left + x, Org().MyFactionRecord()->Top + y});
  }
  // The records as their head sees them, once they show.
  void ShowRecordsAsHead() {
    RecordsAsHead();
    ASSERT_TRUE(RunUntil([] { return Shown(Org().MyFactionRecord()) != nullptr; }, 100));
    ASSERT_TRUE(Org().MyFactionRecord()->IsHead);
    Settle();
  }
  // The head's edit button below the records: the selected note's text in
  // the memo editor.
  void MemoEditor() {
    ASSERT_NO_FATAL_FAILURE(ShowRecordsAsHead());
    ClickRecords(363 + 16, 355 + 8);
  }
  // The head's delete button: the question whether to delete the note.
  void NoteDeletion() {
    ASSERT_NO_FATAL_FAILURE(ShowRecordsAsHead());
    ClickRecords(457 + 16, 355 + 8);
  }
  // A free note chosen (the second title), then the edit button: its title
  // asked.
  void NoteTitle() {
    ASSERT_NO_FATAL_FAILURE(ShowRecordsAsHead());
    ClickRecords(365 + 4, 110 + 20 + 6);
    ASSERT_EQ(Org().MyFactionRecord()->Selected, 1);
    ClickRecords(363 + 16, 355 + 8);
  }
  // The message log in its panel mode, a right press on its first line,
  // then the line menu's 设定字型颜色: the channel colour window.
  void ChannelColours() {
    Tqm_NoteForm& log = *qm_NoteForm;
    if (log.PanelShown != 1) Click(Centre(log.ModeButton));
    ASSERT_EQ(log.PanelShown, 1);
    RightClick(TPoint{log.Left + log.TextLeft + 20, log.Top + log.LineTop(0) + 5});
    TDrel_NotePop& menu = *log.LineMenu;
    ASSERT_TRUE(menu.Visible);
    Click(TPoint{menu.Left + 7 + 20, menu.Top + 12 + 18 * 2 + 8});
  }
  // A channel of the colour window pressed: its colour chooser.
  void ColourChooser() {
    ASSERT_NO_FATAL_FAILURE(ChannelColours());
    ASSERT_TRUE(RunUntil([] { return Shown(Org().DrelSetNoteColor()) != nullptr; }, 50));
    Settle();
    TDrel_SetNoteColor* window = Org().DrelSetNoteColor();
    Click(TPoint{window->Left + 120, window->Top + 72 + 20 * 6 + 5});
  }
  // The medicine chest (item 58099) used by a physician (a disciple of
  // school 19, basic medicine 80) carrying a herb; its menu's first row:
  // the chest's store window; a right press on the herb: its quantity
  // asked.
  void MedicineQuantity() {
    ASSERT_NO_FATAL_FAILURE(GiveCarried(40805));
    qm_Role1->SetOwnSchool(19);
    qm_Role1->FSecondSkills[9].Level = 80;
    ASSERT_NO_FATAL_FAILURE(UseItem(58099));
    TDrel_Form* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = NpcTalkView().TextWindow()) && menu->Visible; }, 50));
    Settle();
    const TRect r = menu->DrawnRowRect(0);
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
    ASSERT_TRUE(RunUntil([] { return Shown(ItemsView().ItemWindow()) != nullptr; }, 50));
    Settle();
    RightClick(Centre(ItemsView().ItemWindow()->Cells[0]));
  }
  // The quantity question cancelled: the store window holds the game.
  void MedicineStore() {
    ASSERT_NO_FATAL_FAILURE(MedicineQuantity());
    ASSERT_TRUE(RunUntil([] { return AskingInput() != nullptr; }, 50));
    Settle();
    Click(Centre(TextInputForm->CancelButton));
  }
};

const OrgExitCase kCases[] = {
    {"auction look up",
     [](OrgExitsTest&) {
       qm_Role1->FMoney = 50000;
       qm_CommandForm->RunCommand(8011);
     },
     [] { return Shown(DrelTextInputForm); },
     [] { return static_cast<Tqm_GrBasic*>(DrelTextInputForm->CancelButton); }},
    {"mail friend picker", [](OrgExitsTest& t) { t.FriendPicker(); }, [] { return Shown(Org().PelkFriListForm()); },
     [] { return CloseBoxOf(Org().PelkFriListForm()); }},
    {"saved mails", [](OrgExitsTest& t) { t.SavedMails(); }, [] { return Shown(Org().PelkMailListForm()); },
     [] { return CloseBoxOf(Org().PelkMailListForm()); }},
    {"wedding booking", [](OrgExitsTest& t) { t.Marriage(1, PackLong(1000)); },
     [] { return Shown(Org().DrelBookWedding()); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelBookWedding()->CancelButton); }},
    {"proposal", [](OrgExitsTest& t) { t.Marriage(5, PackLong(999)); }, [] { return Shown(Org().DrelAskMarry()); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelAskMarry()->RefuseButton); }},
    {"invitations", [](OrgExitsTest& t) { t.SendInvitations(); }, [] { return Shown(Org().DrelSendInvitation()); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelSendInvitation()->CancelButton); }},
    {"invitation results",
     [](OrgExitsTest& t) { t.Marriage(4, std::string("\x01\x03", 2) + "Ann" + std::string("\x02", 1) + "Bo"); },
     [] { return Shown(Org().DrelRcvInvit()); }, [] { return CloseBoxOf(Org().DrelRcvInvit()); }},
    {"invitation card",
     [](OrgExitsTest& t) {
       std::string card = PackLong(2000) + Field("Ann", 16);
       for (int i = 0; i < 3; ++i) card += PackWord(0) + std::string(3, '\0');
       t.Marriage(10, card);
     },
     [] { return Shown(Org().DrelReadInvit()); }, [] { return Shown(Org().DrelReadInvit()); }},
    // The command panel's sect command.
    {"sect commands", [](OrgExitsTest&) { qm_CommandForm->RunCommand(8007); },
     [] { return Shown(Org().MyFactionForm()); }, [] { return CloseBoxOf(Org().MyFactionForm()); }},
    // The panel's sect guide: a final choice leaves its message, which
    // hands back to the panel; Esc leaves without it.
    {"sect guide", [](OrgExitsTest&) { qm_CommandForm->RunCommand(8008); },
     [] { return Shown(Org().DrelSimulate()); }, GuideFinalChoice,
     [](WayOut way) { return way == WayOut::Button ? static_cast<Tqm_GrBasic*>(Org().DrelMessageForm()) : nullptr; },
     [] { return Org().DrelMessageForm() ? static_cast<Tqm_GrBasic*>(Org().DrelMessageForm()->OkButton) : nullptr; }},
    {"sect records", [](OrgExitsTest& t) { t.Sect(27, Field("", 116)); },
     [] { return Shown(Org().MyFactionRecord()); }, [] { return CloseBoxOf(Org().MyFactionRecord()); }},
    // The editor gives the modal state back to the records.
    {"memo editor", [](OrgExitsTest& t) { t.MemoEditor(); },
     [] { return Org().MyFactionRecord() ? Shown(Org().MyFactionRecord()->Editor) : nullptr; },
     [] { return Org().MyFactionRecord()->Editor->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(Org().MyFactionRecord()); },
     [] { return Org().MyFactionRecord()->CloseButton; }},
    // The records' questions give the modal state back to the records.
    {"note deletion", [](OrgExitsTest& t) { t.NoteDeletion(); },
     [] { return qm_OKCancelForm && qm_OKCancelForm->Asking() ? Shown(qm_OKCancelForm) : nullptr; },
     [] { return qm_OKCancelForm->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(Org().MyFactionRecord()); },
     [] { return Org().MyFactionRecord()->CloseButton; }},
    {"note title", [](OrgExitsTest& t) { t.NoteTitle(); },
     [] { return TextInputForm && TextInputForm->Asking() ? Shown(TextInputForm) : nullptr; },
     [] { return TextInputForm->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(Org().MyFactionRecord()); },
     [] { return Org().MyFactionRecord()->CloseButton; }, nullptr, 1, true},
    {"sect rules", [](OrgExitsTest& t) { t.Sect(6, std::string(1570, '\0')); },
     [] { return Shown(Org().FactionRule()); }, [] { return CloseBoxOf(Org().FactionRule()); }},
    {"sect members", [](OrgExitsTest& t) { t.Sect(7, std::string(1, '\x05')); },
     [] { return Shown(Org().MyFactionMember()); }, [] { return CloseBoxOf(Org().MyFactionMember()); }},
    {"sect feature points",
     [](OrgExitsTest& t) {
       std::string values(1, '\x02');
       for (int i = 0; i < 10; ++i) values += PackWord(0);
       t.Sect(20, values);
     },
     [] { return Shown(Org().MyFactionFeature()); }, [] { return CloseBoxOf(Org().MyFactionFeature()); }},
    {"siege times", [](OrgExitsTest& t) { t.Short(0xB5, std::string(1, '\x09')); },
     [] { return Shown(Org().DrelViewOrgFightDay()); }, [] { return CloseBoxOf(Org().DrelViewOrgFightDay()); }},
    {"siege booking",
     [](OrgExitsTest& t) { t.Short(0xB5, std::string(1, '\x0B') + PackWord(46000)); },
     [] { return Shown(Org().DrelSetOrgFightDay()); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelSetOrgFightDay()->CancelButton); }},
    {"headquarters war talk", [](OrgExitsTest& t) { t.Short(0xB5, std::string(1, '\x0A')); },
     [] { return Shown(Org().DrelNpcTalk()); },
     // Its way out by the mouse is the answer line "4.取消".
     [] { return TPoint{Org().DrelNpcTalk()->Left + 220, Org().DrelNpcTalk()->Top + 230 + 18 * 3 + 8}; }},
    {"points ranking",
     [](OrgExitsTest& t) { t.Short(0xB5, std::string(1, '\x22') + PackLong(7) + PackLong(1)); },
     [] { return Shown(Org().DrelIntegrationRankOrg()); }, [] { return CloseBoxOf(Org().DrelIntegrationRankOrg()); }},
    {"war news", [](OrgExitsTest& t) { t.Long(0xAD, JoinText({std::string(1, '\x0A'), std::string(703, '\0')})); },
     [] { return Shown(Org().DrelOrgsNews()); }, [] { return CloseBoxOf(Org().DrelOrgsNews()); }},
    {"headquarters bids", [](OrgExitsTest& t) { t.Short(0xB4, std::string("\x01\x03", 2)); },
     [] { return Shown(Org().DrelOrgCompetePrice()); }, [] { return CloseBoxOf(Org().DrelOrgCompetePrice()); }},
    {"rank view",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       t.Short(0x58, PackWord(3) + Int64ToBytes(1234567890123) + PackWord(15) + OrgEntry("Boss", 1, "Chief"));
     },
     [] { return Shown(Org().ViewOrgRankForm()); }, [] { return CloseBoxOf(Org().ViewOrgRankForm()); }},
    {"organisation rules",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       t.Short(0x59, std::string("\x01\x07" "Be kind", 9));
     },
     [] { return Shown(Org().OrgRuleForm()); }, [] { return CloseBoxOf(Org().OrgRuleForm()); }},
    // The leader's row button of the rules: that rule in the editor, which
    // gives the modal state back to the rules.
    {"rule editor", [](OrgExitsTest& t) { t.RuleEditor(); },
     [] { return Org().OrgRuleForm() ? Shown(Org().OrgRuleForm()->Editor) : nullptr; },
     [] { return Org().OrgRuleForm()->Editor->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(Org().OrgRuleForm()); },
     [] { return Org().OrgRuleForm()->CloseButton; }},
    {"rank editor",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       qm_CommandForm->RunCommand(5009);
     },
     [] { return Shown(Org().OrgRankForm()); }, [] { return Org().OrgRankForm()->CancelButton; }},
    {"join invitation",
     [](OrgExitsTest& t) {
       std::string record(1807, '\0');
       record[0] = 9;
       record.replace(1, 9, "BlueCourt");
       t.Long(0x54, PackLong(4242) + record);
     },
     [] { return Shown(Org().AskJoinOrgForm()); }, [] { return Org().AskJoinOrgForm()->NoButton; }},
    // The refuse-to-hear and the friend list: one window in two modes.
    {"refuse to hear list", [](OrgExitsTest&) { qm_CommandForm->RunCommand(1007); },
     [] { return Shown(Org().DrelStopListen()); }, [] { return Org().DrelStopListen()->CloseButton; }},
    {"friend list", [](OrgExitsTest&) { qm_CommandForm->RunCommand(1008); },
     [] { return Shown(Org().DrelStopListen()); }, [] { return Org().DrelStopListen()->CloseButton; }},
    // 190/4: the server's refuse-mail list, the lists window's third mode.
    {"refuse mail list", [](OrgExitsTest& t) { t.Short(0xBE, std::string("\x04\x03" "Ann", 5)); },
     [] { return Shown(Org().DrelStopListen()); }, [] { return Org().DrelStopListen()->CloseButton; }},
    {"channel colours", [](OrgExitsTest& t) { t.ChannelColours(); }, [] { return Shown(Org().DrelSetNoteColor()); },
     [] { return Org().DrelSetNoteColor()->CloseButton; }},
    // The chooser gives the modal state back to the channel colour window.
    {"colour chooser", [](OrgExitsTest& t) { t.ColourChooser(); }, [] { return Shown(Org().DrelSelectColor()); },
     [] { return Org().DrelSelectColor()->CancelButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(Org().DrelSetNoteColor()); },
     [] { return Org().DrelSetNoteColor()->CloseButton; }},
    // The store window is modal again once its question is answered.
    {"medicine quantity", [](OrgExitsTest& t) { t.MedicineQuantity(); }, [] { return AskingInput(); },
     [] { return TextInputForm->CancelButton; }, [](WayOut) { return static_cast<Tqm_GrBasic*>(ItemsView().ItemWindow()); },
     [] { return ItemsView().ItemWindow()->CloseButton; }, nullptr, 1, true},
    {"medicine chest store", [](OrgExitsTest& t) { t.MedicineStore(); }, [] { return ModalItemForm(); },
     [] { return ItemsView().ItemWindow()->CloseButton; }},
    {"channel switches", [](OrgExitsTest&) { qm_CommandForm->RunCommand(1011); },
     [] { return Shown(Org().DrelChannelHotKey()); }, [] { return Org().DrelChannelHotKey()->CancelButton; }},
    {"member expulsion",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       qm_CommandForm->RunCommand(5014);
     },
     [] { return Shown(Org().ExpelGangForm()); }, [] { return Org().ExpelGangForm()->CancelButton; }},
    {"kids menu", [](OrgExitsTest& t) { t.KidsMenu(); }, [] { return Shown(ChildrenView().ChildrenMenu()); },
     [] { return ChildrenView().ChildrenMenu()->CloseButton; }},
    // 191/67: the children in care, one child to visit.
    {"children in care", [](OrgExitsTest& t) { t.ChildrenInCare(); },
     [] { return Shown(ChildrenView().VisitWindow()); },
     [] { return ChildrenView().VisitWindow()->CloseButton; }},
    {"child care", [](OrgExitsTest& t) { t.OwnChild(); },
     [] { return Shown(ChildrenView().CareWindow()); },
     [] { return CloseBoxOf(ChildrenView().CareWindow()); }},
    {"child appearance", [](OrgExitsTest& t) { t.ChildAppearance(); },
     [] { return Shown(PetsView().ZorFaceOffForm()); }, [] { return ExitOf(PetsView().ZorFaceOffForm()); }},
    {"members on line",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       t.Short(0x5C, OrgEntry("Boss", 1, "Chief"));
     },
     [] { return Shown(Org().OrgManOnLine()); }, [] { return CloseBoxOf(Org().OrgManOnLine()); }},
};

TEST_P(OrgExitsTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const auto& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::QuietScene, [&c, way](auto& t) {
    t.program->Input().InjectMouseMove(400, 300);
    t.LeaveModal(c, way);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, OrgExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

}  // namespace org_exits
}  // namespace shelltest
