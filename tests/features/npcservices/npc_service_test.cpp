// The NPC services: every service code against a recording message builder,
// the message log, the dialogs, the warning log and the window registry, in
// a few worlds (a well-off player alone and leading a group, a player with
// nothing, a grouped merchant, a player with a reserved id); the outcome of
// each is kept in a golden file.
// FALRENNE_UPDATE_GOLDEN=1 writes the file anew from the run.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>
#include <unistd.h>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/building/pelk_game_boardform.h"
#include "features/competitions/drel_billboard.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/teminentfight_selectnpc.h"
#include "features/competitions/zor_famousfunds.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_pop5.h"
#include "features/items/pya_inlay.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/drel_laba.h"
#include "features/lottery/wex_lotteryhandle.h"
#include "features/lottery/zor_laba_select2.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/minigames/pya_sharkmenu.h"
#include "features/npcservices/npc_service.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/org/confession_wall.h"
#include "features/org/drel_npctalk.h"
#include "features/org/org_module.h"
#include "features/org/qm_maillists.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/rf_faceoffform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_purelistform.h"
#include "features/sea/drel_boat.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_cartschedule.h"
#include "features/sea/drel_cartticket.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/skills/pya_logoutstudy.h"
#include "features/skills/wex_delskillform.h"
#include "features/skills/zor_exchangepoint.h"
#include "features/trade/mib_zonestoreresform.h"
#include "features/trade/pya_store.h"
#include "features/trade/zor_dotastore.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/trade.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/views/bank_view.h"
#include "support/views/building_view.h"
#include "support/views/competitions_view.h"
#include "support/views/items_view.h"
#include "support/views/lottery_view.h"
#include "support/views/minigames_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/qm_rolebonds.h"
#include "world/rf_pet.h"

namespace npc_service_test {

using test_support::Hex;

// The items the worlds carry, with the kinds that choose their containers
// (kind 0, no record: the first container).
struct TableItem {
  uint16_t id;
  uint8_t kind;
};
// SetUp turns each entry into an item record, in this order. An item a world carries without an
// entry here has no record and lands in the first container, which the token test relies on for
// 40719.
constexpr TableItem kItems[] = {
    {40322, 20}, {40544, 20}, {40718, 20}, {50805, 41}, {53047, 41}, {51869, 41}, {51870, 41}, {51934, 41},
    {51953, 41}, {64011, 41}, {64012, 41}, {64109, 41}, {64110, 41}, {64111, 41}, {64494, 41}, {64495, 41},
    {64597, 41}, {64598, 41}, {64644, 41}, {64645, 41}, {64019, 41}, {64020, 41}, {64480, 41}, {64481, 41},
    {64572, 41}, {64573, 41}, {64609, 41}, {64637, 41}, {50060, 41}, {50521, 41}, {50606, 41}, {37309, 0},
    {37310, 0},  {37311, 0},  {37312, 0},  {37313, 0},
};

// The demangler returns a buffer from malloc that the caller must free. If it fails, the raw type
// name is used, and freeing a null pointer does nothing.
std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

// Runs first-table services in a world built for the test and turns the outcome into one line of
// text. A test calls NewWorld, then a world builder, then its own changes, and finally RunCode,
// which clears windows and answers, queues one action, calls NpcService and describes what it
// finds in the sender, notes, dialogs, warning log and menu handler. The hooks read plain members
// of the fixture, so the builders set those instead of replacing hooks. RunCode leaves windows and
// questions open afterwards, which lets a test answer them.
class NpcServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed random state keeps requests that carry random values the same from run to run, as
    // the golden comparison needs.
    platform::GlobalRandom().SetState(4711);
    uint16_t position = 0;
    for (const TableItem& t : kItems) {
      if (t.kind == 0 && t.id < 37309) continue;
      // Positions start at 1, so a zero in ItemIdIndex can stand for an id without a record.
      ++position;
      gamedata::ItemRecords[position].SetItemId(t.id);
      gamedata::ItemRecords[position].SetKind(t.kind);
      gamedata::ItemRecords[position].SetName("pill" + std::to_string(t.id % 10));
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    globals.Set(ManManager, &men);
    // Saved here because NewWorld assigns the role pointer itself, now and again for later worlds.
    globals.Keep(qm_Role1);
    NewWorld();
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_CommandForm, &command);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_GroupManager, &groups);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(TextInputForm, &textInput);
    // RunCode makes a new menu handler each time and assigns the pointer directly, so only the
    // earlier value is saved here.
    globals.Keep(qm_MenuHandler);
    globals.Keep(NpcServiceHooks, RoleBonds, SceneHooks);
    // Starts from empty hooks so that none left by earlier code takes part; a test that needs
    // another one sets it itself, as the runner test does.
    SceneHooks = TSceneHooks();
    // Recorded as text that starts with a bracket. RunCode prints such entries as they are and the
    // others as hex.
    SceneHooks.SendOption5 = [this](uint8_t value) { sent.push_back("(24 05) " + std::to_string(value)); };
    // This one builds the real message through the global sender, so it shows up as bytes in sent.
    SceneHooks.SendPickedMan = [](uint32_t id) { SendPickedMan(*qm_MsgSender, id); };
    SceneHooks.SendGroupSceneChange = [this](uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
      sent.push_back("(08 01) " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(dir));
    };
    // The process id in the name keeps test processes that run side by side out of each other's
    // log.
    warnings.SetFileName(::testing::TempDir() + "/npc_service_warn_" + std::to_string(::getpid()), false, "log");
    // A file left by an earlier process with the same id must go before the log is opened, or its
    // lines would be read as well.
    std::remove(warnings.FilePath().c_str());
    warnings.Open();
    globals.Set(WarningLog, &warnings);
    sender.Link = &link;
    NpcServiceHooks = TNpcServiceHooks();
    // The traditional-script setting (the simplified one closes the contests).
    SetChineseTypeReader([] { return 1; });
    NpcServiceHooks.OnlineCounter = [this] { return online; };
    // The mask keeps the index within the eight entries, whatever entry the service asks for.
    NpcServiceHooks.RaisedWeaponSerial = [this](int32_t entry) -> uint16_t { return raised[entry & 7]; };
    // Only entry 7 can hold the ancient weapon; the others answer with a pair of zeros.
    NpcServiceHooks.AncientWeapon = [this](int32_t entry) {
      return entry == 7 ? ancient : std::pair<uint16_t, uint16_t>{0, 0};
    };
    NpcServiceHooks.SharkOwned = [this] { return sharkOwned; };
    NpcServiceHooks.SharkHunger = [this] { return sharkHunger; };
    NpcServiceHooks.GuardianDeityHeld = [this](int32_t entry) { return entry == 2 && deity; };
    NpcServiceHooks.MainFlag = [this](int32_t index) -> uint8_t { return mainFlags[static_cast<size_t>(index & 3)]; };
    NpcServiceHooks.PetCarriesItems = [this] { return petBagItems; };
    // Returning false leaves the four output values untouched, so the caller must look at the
    // result before it uses them.
    NpcServiceHooks.HomeExit = [this](uint16_t& map, uint16_t& x, uint16_t& y, uint8_t& dir) {
      if (!homeExit) return false;
      map = 21003, x = 480, y = 520, dir = 2;
      return true;
    };
    NpcServiceHooks.HoldsSeaHeadquarters = [this] { return seaHeadquarters; };
  }
  void TearDown() override {
    SetChineseTypeReader(nullptr);
    // The windows go while the test's own managers and forms are still in the globals; Restore has
    // to come after this.
    FreeWindows();
    // The item tables are shared by the whole process, so they are emptied to keep these records
    // out of other tests.
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    globals.Restore();
  }

  // Closes whatever a service may have opened. RunCode calls it first, so a window from an earlier
  // run is gone before the next service starts; tests about a window that is still open call
  // NpcService directly for the second run. A service that opens a new kind of window needs its
  // line here, or the window would leak into later runs.
  void FreeWindows() {
    PetsView().FreeMercenaryForm();
    PetsView().FreeSelSkillForm();
    SeaView().FreeCartTicket();
    SeaView().FreeCartSchedule();
    PetsView().FreePureListForm();
    PetsView().FreeFaceOffForm();
    CompetitionsView().FreePop_5();
    CompetitionsView().FreeNpcRaceForm();
    NpcTalkView().FreeDeleteRoleWindow();
    CompetitionsView().FreeFactionRaceForm();
    BankView().FreePelkApplyStrongBox();
    BuildingView().FreeGameBoardForm();
    TradeView().FreeMaterialsWindow();
    TradeView().FreeDotaShopWindow();
    CompetitionsView().FreeEminentFightSelectNpc();
    CompetitionsView().FreeFamousSelNpc();
    CompetitionsView().FreeFamousBuyItem();
    LotteryView().ClosePrizeWindow();
    TradeView().FreeMallWindow();
    ItemsView().FreeInlayWindow();
    SkillsView().FreeLogoutStudy();
    MiniGamesView().CloseSharkCare();
    MiniGamesView().CloseSharkLobby();
    LotteryModule::Get().FreeTicketWindows();
    NpcTalkView().FreeTextWindow();
    LotteryView().CloseSlotMachine();
    LotteryView().CloseLotteryWindow();
    LotteryView().ClosePrizeGroupChoice();
    SkillsView().FreeExchangePoint();
    OrgView().FreeDrelNpcTalk();
    FreeManagedForm(DrelTextInputForm);
    CloseBillboard();
    CloseDelSkillForm();
    // The menu handler goes last, because open windows are listed in its ZOrder and have to be
    // closed before it disappears.
    menu.reset();
    qm_MenuHandler = nullptr;
  }

  // n martial arts learnt, each as the server's skill change adds it.
  void Learn(int32_t n) {
    // Each step uses another skill id, from 1100 upwards, so n calls give n separate records and
    // not one skill raised n times.
    for (int32_t i = 0; i < n; ++i) R().AdjustSkill(static_cast<uint16_t>(1100 + i), 1, 0);
  }

  void Carry(uint16_t id, int32_t n = 1, uint8_t counter = 0) {  // NOLINT
    // The assertion leaves only this helper when an item cannot be added; the test goes on, with
    // the failure recorded.
    for (int32_t i = 0; i < n; ++i) ASSERT_TRUE(R().AddItem(id, 0, counter, 0)) << id;
  }

  // A well-off player who meets every test.
  void RichWorld() {
    M().Id = 5000;
    M().Figure = 1;
    M().Face = 3;
    // Service 156 works on this map; a threshold case moves the player to 17012 and gets nothing.
    M().MapNo = 17011;
    M().Name = "Hero";
    R().FMoney = 100000000;
    R().FCombatExp = 60000000;
    R().FFame = R().FWorldExp = 100000;
    R().FBasicArts = {120, 120, 120, 120};
    R().FEssence = R().FMaxEssence = R().FSpirit = R().FMaxSpirit = 300;
    R().FQi = R().FMaxQi = 300;
    R().SetOwnSchool(102);
    R().SetOwnOrgId(7);
    // The worn weapon's two leading values come back in raised[1] and in ancient below, so the
    // services that look for a raised or ancient weapon find this one. Changing one of the three
    // places alone breaks that match.
    R().Equip[5] = {15903, 0x0456, 100, 0};
    R().FPetIndex = 0;
    R().FPets[0].State = 1;  // one pet, not the current one
    R().FFlagBytes = {};
    for (uint16_t id : {40787, 44015, 44015, 44015, 44025, 44025, 44170, 44170, 44170, 44170, 44170, 58216, 58240,
                        63055, 37287, 37293, 37185, 37185, 37185, 40322, 40544, 50805, 53047, 6, 37311})
      Carry(id);
    Carry(44091, 10);
    Carry(50606);
    // The lowest online time that still passes: the case with 1199 is refused by service 125.
    online = 1200;
    raised = {0, 0x0456, 0, 0, 0, 0, 0, 0};
    ancient = {0x0456, 15903};
    sharkOwned = true;
    sharkHunger = 11;
    deity = true;
    homeExit = true;
    seaHeadquarters = true;
  }

  // The well-off player leading a group of six, married.
  void LeaderWorld() {
    RichWorld();
    const int32_t index = groups.AddGroup(5000, "p");
    // Six is enough for service 217, while a threshold case with five is refused.
    groups.Items(index)->MemberCount = 6;
    M().Group = 5000;
    // Being in the group and leading it are separate fields, and the group manager keeps the
    // leader's id as well; all have to agree for a leader.
    M().GroupLeader = 1;
    M().PlaceAt(400, 300, 4);  // members stand around a stop of his
    groups.OwnGroupLeader = 5000;
    R().FSpouse = 1;
    // The name keeps its surrounding spaces here, while PoorWorld uses it without them, so the
    // golden file covers both forms.
    RoleBonds.SpouseName = " Wife ";
    sharkOwned = false;
  }

  // A player with nothing: no money, no items, no values, markers counting.
  void PoorWorld() {
    M().Id = 5000;
    M().Figure = 1;
    M().MapNo = 15949;
    M().Name = "Poor";
    Carry(51869, 1, 0);
    // The counter of 15 makes the cooldown count, which a threshold case shows for service 124
    // with the same item and counter.
    Carry(51870, 1, 15);
    for (uint16_t id : {51934, 51953, 64011, 64109, 64110, 64494, 64597, 64644, 64019, 64480, 64572, 64609})
      Carry(id, 1, 3);
    // FPetIndex counts from 1, so 1 means the record FPets[0], and 0, as in RichWorld, means that
    // no pet is current.
    R().FPetIndex = 1;
    R().FPets[0].State = 1;
    R().FPets[0].Kind = 52009;
    R().FPets[0].Money = 5;
    // Gives state 2 to each pet record that is still 0, so no record stays empty; FPets[0] keeps
    // its state 1.
    for (RolePetRec& p : R().FPets) p.State = p.State ? p.State : 2;
    R().FSpouse = 0;
    RoleBonds.SpouseName = "Wife";
    R().SetOwnSchool(10);
    R().MeridianMark = 1;
    R().FFlagBytes = {50, 50, 50, 50, 10};
    // One short of the 1200 that RichWorld has.
    online = 1199;
    mainFlags = {0, 0, 1, 0};
    // Marks the dock's ship request as already sent, so service 62 has nothing more to ask.
    boat.RequestSent = 1;
  }

  // A player with a reserved id.
  void ReservedWorld() {
    RichWorld();
    // Changed after RichWorld, which sets the id to 5000 itself.
    M().Id = 100;
  }

  // A merchant in a group it does not lead.
  void MerchantWorld() {
    M().Id = 5000;
    // A figure that counts as a merchant: the owl case with 140 is refused for its level, not for
    // the trade.
    M().Figure = 140;
    M().MapNo = 15933;
    M().Name = "Trader";
    M().Group = 42;
    M().GroupLeader = 0;
    R().FMoney = 100000000;
    const int32_t index = groups.AddGroup(42, "p");
    groups.Items(index)->MemberCount = 3;
    groups.OwnGroupLeader = 42;
    online = 5000;
  }

  // Runs one service with a queued action and describes what came of it.
  std::string RunCode(int32_t code, TObject* source) {
    // Everything an earlier run left is cleared first, so that whatever is found after the call
    // comes from this service.
    FreeWindows();
    menu = std::make_unique<Tqm_MenuHandler>();
    qm_MenuHandler = menu.get();
    sent.clear();
    notes.Notices.clear();
    scene.ChangePending = 0;
    // Null answers make the checks further down meaningful: a handler that is set afterwards shows
    // that the service asked something.
    question.IntAnswer = nullptr;
    question.Prompt.clear();
    textInput.OnAnswer = nullptr;
    cursor.PickHandler = nullptr;
    scene.ClearActions();
    // Exactly one action is queued. A service that is done removes it, which leaves a count of 0
    // and prints "ends"; one that is still waiting leaves it and prints "waits".
    scene.AddAction(source);
    // The log grows over the whole test, so the count taken here marks where this run's warnings
    // begin.
    const size_t warningsBefore = WarningLines().size();

    NpcService(code, source);

    std::ostringstream out;
    out << code << ": " << (scene.ActionCount == 0 ? "ends" : "waits");
    // Bracketed entries come from the hooks and are printed as text. The test is on the first
    // character, so a real message whose first byte is 0x28 would be printed raw too.
    for (const std::string& m : sent) out << " | sent " << (m[0] == '(' ? m : Hex(m));
    for (const auto& n : notes.Notices) out << " | note" << int(n.colour) << " " << n.text;
    if (scene.ChangePending) out << " | change pending";
    if (question.IntAnswer) out << " | ask " << question.IntKey << " " << question.Prompt;
    if (textInput.OnAnswer) out << " | asks text " << textInput.Prompt;
    if (DrelTextInputForm && DrelTextInputForm->Asking()) out << " | asks text with a list " << DrelTextInputForm->Prompt;
    if (cursor.PickHandler) out << " | pick";
    const std::vector<std::string> warningLines = WarningLines();
    for (size_t i = warningsBefore; i < warningLines.size(); ++i) {
      // The text after the line's source or time stamp.
      size_t at = warningLines[i].find(": the ");
      // Whichever form is found, the text from the blank before "the" onwards is kept, so a
      // varying stamp or source cannot upset the golden comparison. A line with neither form is
      // kept whole.
      if (at == std::string::npos) at = warningLines[i].find("] the ");
      out << " | warns" << (at == std::string::npos ? warningLines[i] : warningLines[i].substr(at + 1));
    }
    // The pointers are dereferenced inside typeid, so the real class of each window is named and
    // not the base type of the list. The order is that of the ZOrder, which makes it part of the
    // expected text.
    for (int32_t i = 0; i < menu->ZOrder.Count(); ++i) out << " | window " << Demangled(typeid(*menu->ZOrder.Items(i)));
    if (PetsView().MercenaryForm()) out << " mode " << int(PetsView().MercenaryForm()->Kind);
    if (PetsView().PureListForm()) out << " list " << int(PetsView().PureListForm()->ListMode);
    if (CompetitionsView().Pop_5())
      out << " page " << int(CompetitionsView().Pop_5()->Page) << " mode "
          << int(CompetitionsView().Pop_5()->Mode);
    if (LotteryView().SlotMachine())
      out << " | slot machine mode " << int(LotteryView().SlotMachine()->MachineKind);
    if (OrgView().DrelNpcTalk()) out << " | talk kind " << int(OrgView().DrelNpcTalk()->Kind);
    // A text window that exists but is hidden is not reported as a choice.
    if (NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Visible) {
      out << " | choice " << NpcTalkView().TextWindow()->BackPictureName() << " "
          << NpcTalkView().TextWindow()->Left << "," << NpcTalkView().TextWindow()->Top << " \""
          << NpcTalkView().TextWindow()->Title() << "\" mode " << int(NpcTalkView().TextWindow()->Mode());
      for (const std::string& line : NpcTalkView().TextWindow()->Lines()) out << " [" << line << "]";
    }
    return out.str();
  }

  std::vector<std::string> WarningLines() const {
    std::vector<std::string> lines;
    std::ifstream in(warnings.FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // A new own role and own man.
  void NewWorld() {
    // The manager's pointer is renewed at once, as the assignment has just destroyed the man it
    // pointed to. The role below follows the same pattern.
    man = std::make_unique<Tqm_Man>();
    men.OwnMan = man.get();
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    // The own player's record (school, organisation) goes with the world.
    for (const int32_t ownId : {5000, 100})
      if (players.IndexOfId(ownId) >= 0) players.RemovePlayer(ownId);
    // Groups sit in the shared manager and not in the man or role, so they would otherwise carry
    // over to the next world.
    groups.Clear();
    RoleBonds.SpouseName.clear();
    online = 0;
    raised = {};
    ancient = {};
    sharkOwned = deity = homeExit = seaHeadquarters = petBagItems = false;
    sharkHunger = 0;
    mainFlags = {};
    // The boat panel outlives the worlds, so its flag is reset by hand; without this the ship
    // request would go out only in the first of them.
    boat.RequestSent = 0;
  }
  Tqm_Role& R() { return *role; }
  // A pet with the player and on the map: fatigue, mood, growth and kind.
  void Pet(uint8_t fatigue, uint8_t mood, uint32_t growth, uint32_t kind = 52001) {
    // Index 1 selects FPets[0], which is emptied next so that nothing of an earlier pet remains.
    R().FPetIndex = 1;
    R().FPets[0] = {};
    R().FPets[0].State = 1;
    R().FPets[0].Kind = kind;
    R().FPets[0].Fatigue = fatigue;
    R().FPets[0].Mood = mood;
    R().FPets[0].Growth = growth;
    // The record alone is not enough: services also look at the pet on the map, whose Away and
    // Gone fields some cases change through OwnPet.
    M().Pet = new Trf_Pet(&M());  // the own man's
  }
  Trf_Pet& OwnPet() { return *M().Pet; }
  int32_t objectId = 0;
  int32_t objectNumber = 0;
  Tqm_Man& M() { return *man; }

  Tqm_ManManager men;
  std::unique_ptr<Tqm_Man> man;
  std::unique_ptr<Tqm_Role> role;
  Tqm_SceneCtrl scene;
  Tqm_NoteForm notes;
  Tqm_CommandForm command;
  Tqm_PlayerManager players;
  Tqm_GroupManager groups;
  Tqm_Cursor cursor;
  Tqm_OKCancelForm question;
  Tqm_TextInputForm textInput;
  // Held by the test's module, which frees it.
  TDrel_CtrlBoat& boat = SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  std::unique_ptr<Tqm_MenuHandler> menu;
  Tqm_Commute link;
  TFileLog warnings;
  std::vector<std::string> sent;
  // The callback writes to sent, which is declared earlier and therefore exists for as long as the
  // sender does.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  uint32_t online = 0;
  std::array<uint16_t, 8> raised{};
  std::pair<uint16_t, uint16_t> ancient{};
  bool sharkOwned = false, deity = false, homeExit = false, seaHeadquarters = false, petBagItems = false;
  uint8_t sharkHunger = 0;
  std::array<uint8_t, 4> mainFlags{};
  test_support::SavedGlobals globals;
};

std::string GoldenPath() { return test_support::SourceDir() + "/tests/features/npcservices/data/services.golden"; }

// Five worlds with 239 codes each give 1195 lines, in the order of the two loops. A new world or
// code therefore shifts the lines, and the file has to be written anew.
TEST_F(NpcServiceTest, EveryCodeInEachWorldMatchesTheGoldenRecord) {
  std::vector<std::string> lines;
  const std::vector<std::pair<const char*, std::function<void()>>> worlds = {
      {"rich", [this] { RichWorld(); }},
      {"leader", [this] { LeaderWorld(); }},
      {"poor", [this] { PoorWorld(); }},
      {"merchant", [this] { MerchantWorld(); }},
      {"reserved", [this] { ReservedWorld(); }}};
  for (const auto& [name, build] : worlds) {
    for (int32_t code = 0; code <= 238; ++code) {
      // Each code meets its world as new.
      NewWorld();
      build();
      Tqm_NPC npc;
      // Services 128 and 126 choose what they do by the number of the raising NPC, so they get one
      // they know; the other codes get 0.
      npc.Number = code == 128 ? 59014 : code == 126 ? 59010 : 0;
      lines.push_back(std::string(name) + " " + RunCode(code, &npc));
    }
  }
  if (const char* update = std::getenv("FALRENNE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream out(GoldenPath(), std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
    // An updating run compares nothing and is reported as skipped, so it cannot be mistaken for a
    // pass.
    GTEST_SKIP() << "golden file written";
  }
  std::ifstream in(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(in) << GoldenPath();
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  // Asserted, because the loop below indexes both lists with the same counter.
  ASSERT_EQ(expected.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
}

// While the amusement park is open the two dock menus 63 and 64 are refused;
// menu 69 asks no such test and opens its dock menu.
TEST_F(NpcServiceTest, TheAmusementParkHoldsBackOnlyTheFirstTwoDockMenus) {
  // The casino object being present is all that makes the park count as open here.
  MiniGamesView().PlaceCasino(std::make_unique<TDrel_Casino>());
  for (const auto& [code, expected] : {std::pair{63, "63: ends | note0 请先离开娱乐场"}, std::pair{64, "64: ends | note0 请先离开娱乐场"},
                                       std::pair{69, "69: ends | window TDrel_MainSelForm"}}) {
    SCOPED_TRACE(code);
    NewWorld();
    RichWorld();
    Tqm_NPC npc;
    EXPECT_EQ(RunCode(code, &npc), expected);
  }
}

// The confession wall's menu (208) asks for both lists again; until they
// come, the lists of the last visit show nothing.
TEST_F(NpcServiceTest, TheConfessionWallForgetsTheOldListsWhileItAsksForNewOnes) {
  NewWorld();
  RichWorld();
  Tqm_NPC npc;
  // One record's length of filler gives a table with exactly one entry, which the assertion
  // confirms before the service is run.
  OrgModule::Get().LoadMailTable(std::string(Tqm_MailLists::kMailSize, '\x07'));
  OrgModule::Get().LoadNoteTable(std::string(Tqm_MailLists::kNoteSize, '\x07'));
  ASSERT_EQ(OrgModule::Get().MailTables().MailCount, 1);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // and leaves out the menu text that follows.
  EXPECT_EQ(RunCode(208, &npc).rfind("208: ends | sent 31 AA 01 | sent 31 AA 03 |", 0), 0u);
  EXPECT_EQ(OrgModule::Get().MailTables().MailCount, 0);
  EXPECT_EQ(OrgModule::Get().MailTables().NoteCount, 0);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  notes.Notices.clear();
  // Chosen after the service and before any answer arrives: the note shows that the emptied table
  // is read and not the entry loaded above.
  ConfessionMenuChosen(*NpcTalkView().TextWindow(), 1);
  ASSERT_FALSE(notes.Notices.empty());
  EXPECT_EQ(notes.Notices.back().text, "目前没有任何告白");
}

// The menus of the confession wall (208), the inner pills (215, 216) and
// the token query (227) draw their titles in their own colours and places.
TEST_F(NpcServiceTest, ChoiceMenusDrawTheirTitlesInTheirOwnColours) {
  struct Case {
    int32_t code;
    uint16_t colour;
    int32_t top;
  };
  for (const Case& c : {Case{208, 0x0575, 30}, Case{215, 0x0841, 16}, Case{216, 0x0841, 16}, Case{227, 0x0841, 42}}) {
    SCOPED_TRACE(c.code);
    NewWorld();
    RichWorld();
    Tqm_NPC npc;
    // The description is not needed here; the window stays open after RunCode, so its colours can
    // be read directly.
    RunCode(c.code, &npc);
    const TDrel_Form* form = NpcTalkView().TextWindow();
    ASSERT_TRUE(form && form->Visible);
    EXPECT_EQ(form->TitleColor(), c.colour);
    EXPECT_EQ(form->TitleTop(), c.top);
    EXPECT_EQ(form->TextColor(), 0x001F);
  }
}

// The inner pill conversion (216) waits while force records 2 to 6 are in
// use; records 1 and 7, which the server's pill marks set too, let it open.
TEST_F(NpcServiceTest, ThePillConversionWaitsOnlyForForceRecordsTwoToSix) {
  Tqm_StageCtrl stage;
  const uint32_t ownId = 6100;
  // The marks are addressed to this id and stay with this man, so he is made once and used for all
  // the cases.
  Tqm_Man* own = men.CreateOwnMan(ownId, 0, 0);
  ASSERT_NE(own, nullptr);
  // The inner-pill family's mark of slot (byte + 1) for the own character.
  const auto mark = [&](uint8_t slot, uint8_t flag) {
    // The message is the two leading bytes, the id in four bytes, the slot and the flag. The slot
    // counts from 0 and the records from 1, so mark(1, 1) sets record 2 and mark(5, 1) sets record
    // 6.
    stage.Dispatch(0xBD, std::string{69, 5} + PackLong(ownId) + std::string{static_cast<char>(slot),
                                                                            static_cast<char>(flag)});
  };
  struct Case {
    const char* name;
    std::function<void()> marks;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"no record", [] {}, false},
      {"record 1 from the slot-one mark", [&] { stage.Dispatch(0xBD, std::string{69, 7} + PackLong(ownId)); }, false},
      {"record 7", [&] { mark(6, 1); }, false},
      {"record 2", [&] { mark(1, 1); }, true},
      {"record 6", [&] { mark(5, 1); }, true},
      {"record 4 set and cleared", [&] { mark(3, 1), mark(3, 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    RichWorld();
    // NewWorld has just made another man the own one, who carries none of the marks; the marked
    // man takes his place again.
    men.OwnMan = own;
    // The man survives from case to case, so all seven slots are cleared before the case sets its
    // own.
    for (uint8_t slot = 0; slot < 7; ++slot) mark(slot, 0);
    c.marks();
    const std::string outcome = RunCode(216, nullptr);
    // This check and the next are opposites: a refused case must show the note and no choice, an
    // accepted one the choice and no note.
    EXPECT_EQ(outcome.find("请先卸劲") != std::string::npos, c.refused) << outcome;
    EXPECT_EQ(outcome.find("选择要转换的五行内丹") != std::string::npos, !c.refused) << outcome;
  }
}

// The skill deletion (17) and the lottery (27) are made anew at every
// service: a window still open with marks or typed numbers gives way to a
// fresh one.
TEST_F(NpcServiceTest, TheSkillDeletionAndTheLotteryOpenAFreshWindowEachTime) {
  LotteryView lottery;
  SkillsView skillsView;
  NewWorld();
  RichWorld();
  Tqm_NPC npc;
  R().FWorkSkills[0].Level = 50;
  RunCode(17, &npc);
  ASSERT_NE(skillsView.DelSkillForm(), nullptr);
  // A mark set by hand stands for the player's unfinished work in the old window.
  skillsView.DelSkillForm()->Marks[3] = 1;
  R().FWorkSkills[0].Level = 60;
  // NpcService is called directly, since RunCode would close the window first and prove nothing.
  // It needs an action in the queue to end, so one is added.
  scene.AddAction(&npc);
  NpcService(17, &npc);
  ASSERT_NE(skillsView.DelSkillForm(), nullptr);
  EXPECT_EQ(skillsView.DelSkillForm()->Marks[3], 0);
  // The new level 60 replaces the 50 of the first opening, so the lines are made from the role
  // again and not kept.
  EXPECT_EQ(skillsView.DelSkillForm()->Lines[0], "伐木技能" + std::string(25, ' ') + "60");
  int open = 0;
  // Counts how often the new form is listed; a second entry would mean that it was registered
  // twice.
  for (int32_t i = 0; i < menu->ZOrder.Count(); ++i) open += menu->ZOrder.Items(i) == skillsView.DelSkillForm();
  EXPECT_EQ(open, 1);

  RunCode(27, &npc);
  ASSERT_NE(lottery.LotteryWindow(), nullptr);
  lottery.LotteryWindow()->NumberEdits[0]->SetText("7");
  scene.AddAction(&npc);
  NpcService(27, &npc);
  ASSERT_NE(lottery.LotteryWindow(), nullptr);
  EXPECT_EQ(lottery.LotteryWindow()->NumberEdits[0]->Text, "");
}

// The edges of the services' tests: each case changes the well-off world and
// runs one code.
TEST_F(NpcServiceTest, ThresholdsAndOrderOfTheTests) {
  // Each case starts from the rich world, which passes the tests, and spoils or moves one
  // condition. Most come as pairs around a limit: with 50000 the fee of service 57 can be paid and
  // with 49999 not, and an essence of 100 out of 300 passes service 144 where 99 fails.
  struct Case {
    const char* name;
    int32_t code;
    std::function<void()> change;
    std::string expected;
  };
  // The expected text is the whole line from RunCode, so an extra message, note or window fails a
  // case too. Numbers inside requests are low byte first: A9 DE is 0xDEA9, the field 57001, and 65
  // is 101, the school sent in place of 100.
  const std::vector<Case> cases = {
      {"the record's fee", 57, [this] { R().FMoney = 50000; }, "57: ends | ask 0 记录武功要花银两50000，要记录吗？"},
      {"the fee with money to spare", 57, [this] { R().FMoney = 50001; }, "57: ends | ask 0 记录武功要花银两50000，要记录吗？"},
      {"a rich role pays the same fee", 57, [] {}, "57: ends | ask 0 记录武功要花银两50000，要记录吗？"},
      {"money below the fee", 57, [this] { R().FMoney = 49999; }, "57: ends | note0 钱不够，纪录费用：50000"},
      {"meridians at every threshold", 118,
       [this] {
         R().FCombatExp = 20000000;
         R().FFame = R().FWorldExp = 500;
         R().FSpecialSkills[5] = 4022;
       },
       "118: ends | sent 9E 38"},
      {"a ticked skill that moves the vitals", 118, [this] { R().FSpecialSkills[5] = 4032; },
       "118: ends | note0 勾选影响精气神的内功,无法舒精活脉"},
      {"the second further basic art", 118, [this] { R().FBasicArts[3] = 119; }, "118: ends | note0 基本内功等级不足 无法舒精活脉"},
      {"essence exactly a third", 144, [this] { R().FEssence = 100; }, "144: ends | sent 31 3A 56 04"},
      {"essence below a third", 144, [this] { R().FEssence = 99; }, "144: ends | note0 精气神不足"},
      {"no raised-weapon entry holds the weapon", 143, [this] { raised = {}; }, "143: ends"},
      {"combat experience one short of the five million the line names", 176, [this] { R().FCombatExp = 4999999; },
       "176: ends | sent 31 5F"},
      {"the marker lets a group through", 222,
       [this] {
         // The item's counter is 4; with it the request goes out although the player is grouped
         // and has no money.
         Carry(64637, 1, 4);
         M().Group = 77;
         R().FMoney = 0;
       },
       "222: ends | sent 31 B6 01"},
      {"second cooldown counts", 124, [this] { Carry(51870, 1, 15); },
       "124: ends | note2 已开启过此战役,尚需等待 75分,方可在启动"},
      {"online 1199 fails the rule", 125, [this] { online = 1199; }, "125: ends | note0 上线时数,需大于25小时才能开启此战役"},
      {"marker 64012 ends silently", 153, [this] { Carry(64012, 1, 1); }, "153: ends"},
      {"object 59013 fights nothing", 128, [this] { objectId = 59013; }, "128: ends"},
      {"object 59000 fights on field 57001", 128, [this] { objectId = 59000; },
       "128: ends | sent 30 00 00 00 00 01 01 00 03 00 00 A9 DE 00 00 09 ED 00 00 00 00 00 00 01 00 00 00"},
      {"school 100 signs up as 101", 121, [this] { R().SetOwnSchool(100); }, "121: ends | sent 9B 08 65 00 00 00"},
      {"object 60918 on the lake maps", 198,
       [this] {
         // A number other than 0 also makes the loop below pass an event object instead of an NPC.
         objectId = 60918;
         objectNumber = 2;
         M().MapNo = 15940;
       },
       "198: ends | sent 31 B4 03 02"},
      {"object 60918 elsewhere", 198, [this] { objectId = 60918, objectNumber = 1; }, "198: ends | sent 31 8A 01"},
      {"object 60918 with a number of 3", 198, [this] { objectId = 60918, objectNumber = 3; }, "198: ends"},
      {"another object", 198, [this] { objectId = 60917, objectNumber = 1; }, "198: ends"},
      {"a group of five is short", 217,
       [this] {
         // The group is complete in other respects, with the player as its leader, so the count of
         // five is the only reason left to refuse.
         groups.Items(groups.AddGroup(5000, "p"))->MemberCount = 5;
         groups.OwnGroupLeader = 5000;
         M().Group = 5000;
         M().GroupLeader = 1;
       },
       "217: ends | note0 组队人数未满七人"},
      {"the activity item counts in any state", 217,
       [this] {
         groups.Items(groups.AddGroup(5000, "p"))->MemberCount = 6;
         groups.OwnGroupLeader = 5000;
         M().Group = 5000;
         M().GroupLeader = 1;
         // Containers are numbered from 1 while Bags is indexed from 0, hence the c - 1 below.
         const int c = Tqm_Role::ContainerOfItem(6);
         for (int i = 0; i < R().UsedOf(c); ++i)
           if (R().Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)].ItemId == 6)
             R().Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)].State = 17;
       },
       "217: ends | sent 31 B0"},
      {"pet study at every threshold", 79, [this] { Pet(199, 50, 30000); }, "79: ends | sent 97 1B 00"},
      {"a tired pet", 79, [this] { Pet(200, 50, 30000); },
       "79: ends | note0 Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行"},
      {"an owl", 79, [this] { Pet(0, 50, 30000, 52009); }, "79: ends | note0 猫头鹰和蝙蝠不能开发职业技能"},
      {"a pet with an item refuses before it is found out", 42,
       [this] {
         // Both reasons to refuse hold at once, the pet being away and its bag being filled; the
         // expected note shows which one is tested first.
         Pet(0, 50, 30000);
         OwnPet().Away = 1;
         petBagItems = true;
       },
       "42: ends | note0 目前Q宝还有金钱或物品,无法寄养"},
      {"an outgoing pet", 45,
       [this] {
         Pet(0, 50, 30000);
         OwnPet().Gone = 1;
       },
       "45: ends | note0 目前Q宝外出,无法治疗"},
      {"exactly the rest fee", 46,
       [this] {
         // The fee is 100, and holding exactly that much is enough.
         Pet(0, 50, 30000);
         R().FMoney = 100;
       },
       "46: ends | sent 97 14"},
      {"dismounts before the stable", 68,
       [this] {
         // Two messages are expected in this order, the dismounting first and the stable request
         // after it.
         M().Horse = new Tqm_Horse();  // the own man's
         M().Riding = 1;
       },
       "68: ends | sent 9F 02 02 | sent 9F 04"},
      {"two school-10 tokens are not one", 20, [this] { R().SetOwnSchool(10), Carry(50060, 2); }, "20: ends | note0 俗家弟子才能结婚"},
      {"school 23 asks first", 20, [this] { R().SetOwnSchool(23), R().Bags[4] = {}, R().ItemCounts[4] = 0; },
       "20: ends | ask 1 贵门派结婚会触发叛派，确定要结婚吗？"},
      {"spaces are no spouse", 28, [this] { RoleBonds.SpouseName = "   "; }, "28: ends | sent 8A 01"},
      {"a lottery ticket elsewhere is none", 25, [this] { R().Bags[2] = {}, R().ItemCounts[2] = 0, Carry(40322 - 1); },
       "25: ends | note0 您的身上没有字花"},
      {"a group hears it must part even with the contest choice open", 123,
       [this] {
         CompetitionsView().EnsureEminentFightSelectNpc();
         M().Group = 77;
       },
       "123: ends | note0 请解散队伍"},
      {"the arena store only on its map", 156, [this] { M().MapNo = 17012; }, "156: ends"},
      {"code 238 is no service", 238, [] {}, "238: ends"},
      // The fee falls with the role's martial records: nine records pay the
      // second entry, 25 the fourth, 50 the seventh.
      {"nine records", 57, [this] { Learn(9), R().FMoney = 40000; }, "57: ends | ask 0 记录武功要花银两40000，要记录吗？"},
      {"25 records", 57, [this] { Learn(25), R().FMoney = 25000; }, "57: ends | ask 0 记录武功要花银两25000，要记录吗？"},
      {"25 records and money below their fee", 57, [this] { Learn(25), R().FMoney = 24999; },
       "57: ends | note0 钱不够，纪录费用：25000"},
      {"50 records", 57, [this] { Learn(50), R().FMoney = 10000; }, "57: ends | ask 0 记录武功要花银两10000，要记录吗？"},
      {"an owl for a merchant of level 76", 114,
       [this] {
         // Figures 12 and 140 both count as merchants. Level 76 is accepted here and level 75
         // refused in the next case, so the limit lies between them.
         M().Figure = 12;
         R().FLevel = 76;
       },
       "114: ends | sent 9E 32"},
      {"an owl for a merchant of level 75", 114,
       [this] {
         M().Figure = 140;
         R().FLevel = 75;
       },
       "114: ends | note0 等级过低 无法购买枭"},
      {"an owl for one who is no merchant", 114, [this] { R().FLevel = 76; }, "114: ends | note0 不是商人 无法购买枭"},
      {"the fame request at prestige 2", 203, [this] { R().FPrestige = 2; }, "203: ends | sent 31 96"},
      {"the fame request at prestige 1", 203, [this] { R().FPrestige = 1; }, "203: ends | note0 声望值太低.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    RichWorld();
    objectId = 0, objectNumber = 0;
    // Applied after the world is built, since RichWorld would overwrite the change.
    c.change();
    // An NPC raises the service, or an event object where the service reads
    // its second number.
    Tqm_NPC npc;
    // The same id goes into both objects, so a case need not say which one its service will get.
    npc.Number = static_cast<uint16_t>(objectId);
    TMib_Object object;
    object.ObjID = objectId;
    object.Word48 = objectNumber;
    // The event object is passed only when the case set a second number; with 0 the NPC is passed.
    EXPECT_EQ(RunCode(c.code, objectNumber ? static_cast<TObject*>(&object) : &npc), c.expected);
  }
}

// The headquarters NPC by the event state of the battle field object: the
// summit battle's question, the trap warning, or a pass holder sent to the
// campaign of map 6111 (scene change, then the fight request).
TEST_F(NpcServiceTest, TheHeadquartersNpcAnswersByTheEventState) {
  // The services read the event state from this local object, so it is put into the global before
  // any of them runs.
  TQo qo;
  globals.Set(qm_Qo, &qo);
  struct Case {
    const char* name;
    uint8_t state;
    bool pass;
    int talkKind;  // 0: no talk
    std::vector<std::string> sentHeads;  // the point and the random value vary
  } cases[] = {
      {"the summit battle runs", 1, false, 3, {}},
      {"the summit battle runs, a pass changes nothing", 1, true, 3, {}},
      {"no event", 0, false, 4, {}},
      {"no event, with a pass", 0, true, 0, {"08 DF 17 07", "30 00 00 00 00 01 01 01 07 00 08 1C 53 09 00"}},
      {"any other state", 2, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    RichWorld();
    if (c.pass) Carry(53071);
    qo.EventFieldFlag = c.state;
    // Reset so that the check at the end cannot pass on the number left by the previous case.
    command.TalkNpcId = 0;
    Tqm_NPC npc;
    npc.Number = 3401;
    EXPECT_EQ(RunCode(47, &npc).substr(0, 8), "47: ends");
    // A talk that is not open counts as 0, so one comparison covers both the kind and the absence
    // of a talk.
    EXPECT_EQ(OrgView().DrelNpcTalk() ? OrgView().DrelNpcTalk()->Kind : 0, c.talkKind);
    std::vector<std::string> heads;
    // For a scene change, bytes 0, 5, 6 and 11 are kept: 08, then DF 17, which is 0x17DF or 6111,
    // then 07. The size check guards the reading of byte 11. Other messages are cut after 15
    // bytes, before the part that varies.
    for (const std::string& m : sent)  // the scene change by its code, map and mode (its serial varies)
      heads.push_back(Hex(m[0] == '\x08' && m.size() >= 12 ? m.substr(0, 1) + m.substr(5, 2) + m.substr(11, 1)
                                                           : m.substr(0, 15)));
    EXPECT_EQ(heads, c.sentHeads);
    EXPECT_EQ(command.TalkNpcId, 3401) << "the NPC the talk names";
  }
}

TEST_F(NpcServiceTest, TheHeadquartersNpcLeavesAnOpenTalkAlone) {
  TQo qo;
  globals.Set(qm_Qo, &qo);
  NewWorld();
  RichWorld();
  Tqm_NPC npc;
  npc.Number = 3401;
  ASSERT_EQ(RunCode(47, &npc), "47: ends | window TDrel_NpcTalk | talk kind 4");
  // State 1 would open a talk of kind 3, so a kind that stays 4 shows that the second service left
  // the window alone.
  qo.EventFieldFlag = 1;
  npc.Number = 3402;
  scene.AddAction(&npc);
  // Called without RunCode, which would have closed the first talk.
  NpcService(47, &npc);
  ASSERT_NE(OrgView().DrelNpcTalk(), nullptr);
  EXPECT_EQ(OrgView().DrelNpcTalk()->Kind, 4);
  EXPECT_EQ(command.TalkNpcId, 3401);
}

// What the dialogs and picks of the services send once answered.
TEST_F(NpcServiceTest, AnswersAndPicksSendTheirRequests) {
  Tqm_Man other;
  other.Id = 777;
  other.Figure = 2;
  // Character 777 is known to the player manager but is not among the men of the map; 778, added
  // below, is. The two cases of the paid pick depend on this difference.
  players.Ensure(777);
  // A character the map holds.
  Tqm_Man* onMap = men.Items(men.AddMan(778));
  ASSERT_NE(onMap, nullptr);
  // The handler gets the answer and the key the service stored with its question, as services that
  // share a handler need the key to tell their questions apart.
  auto answerYes = [this] { question.IntAnswer(1, question.IntKey); };
  auto click = [this](TObject* hover) {
    ASSERT_TRUE(cursor.PickHandler);
    // RunCode makes a new menu handler for each run, so the hover target can be set only at the
    // moment of the click.
    qm_MenuHandler->Hover = hover;
    cursor.PickHandler(1, 0, 0, 0);
  };
  struct Case {
    const char* name;
    int32_t code;
    std::function<void()> change;
    std::function<void()> answer;
    std::vector<std::string> sent;
    std::string lastNote;
  };
  const std::vector<Case> cases = {
      {"record a martial art", 57, [] {}, answerYes, {"98 05"}, ""},
      {"a no sends nothing", 57, [] {}, [this] { question.IntAnswer(0, 0); }, {}, ""},
      {"buy a blast boat", 133, [] {}, answerYes, {"9E 48"}, ""},
      {"paid divorce", 83, [] {}, answerYes, {"8A 12"}, ""},
      {"divorce the spouse online", 21,
       [this] {
         // Service 21 knows the spouse by name, and the request carries the id found for it: 777
         // is 0x309, sent as 09 03 00 00.
         R().FSpouse = 1;
         RoleBonds.SpouseName = "Wife";
         players.Items(players.IndexOfId(777))->Name = "Wife";
       },
       answerYes, {"8A 0B 09 03 00 00"}, ""},
      {"school 23 books the wedding on yes", 28, [this] { R().SetOwnSchool(23), R().Bags[4] = {}, R().ItemCounts[4] = 0; },
       answerYes, {"8A 01"}, ""},
      {"school 23 picks the partner on yes", 20, [this] { R().SetOwnSchool(23), R().Bags[4] = {}, R().ItemCounts[4] = 0; },
       [&] {
         // Two steps are needed: the yes to the warning sets up the pick, and only then is there a
         // handler to click with.
         answerYes();
         click(&other);
       },
       {"8A 06 09 03 00 00"}, "讯息已送出等待回应"},
      {"the own man is no partner", 20, [] {}, [&] { click(&M()); }, {}, ""},
      {"a merchant is no partner", 20, [&] { other.Figure = 12; }, [&] { click(&other); }, {}, "选择的对象无法联姻"},
      {"pick a player", 36, [&] { other.Figure = 2; }, [&] { click(&other); }, {"8A 0E 09 03 00 00"}, ""},
      {"the paid pick", 219, [] {}, [&] { click(onMap); }, {"31 B3 01 0A 03 00 00"}, ""},
      {"the paid pick of a character who has left the map", 219, [] {}, [&] { click(&other); }, {}, ""},
  };
  // The other man and the players are shared by all the cases. The merchant case leaves his figure
  // at 12, so the pick after it sets 2 again; mind this when cases are moved.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    RichWorld();
    c.change();
    RunCode(c.code, nullptr);
    // Codes 20, 36 and 219 may begin with a pick and have no question yet. For the others a
    // missing question stops the test here, before an empty handler is called.
    ASSERT_TRUE(c.code == 36 || c.code == 219 || c.code == 20 || question.IntAnswer);
    // What the service itself sent or noted is dropped, so only the effect of the answer is
    // compared.
    sent.clear();
    notes.Notices.clear();
    c.answer();
    std::vector<std::string> hex;
    for (const std::string& m : sent) hex.push_back(Hex(m));
    EXPECT_EQ(hex, c.sent);
    if (c.lastNote.empty()) {
      EXPECT_TRUE(notes.Notices.empty());
    } else {
      ASSERT_FALSE(notes.Notices.empty());
      EXPECT_EQ(notes.Notices.back().text, c.lastNote);
    }
  }
}

// The dock's ship request goes once; the request ends the head action itself.
TEST_F(NpcServiceTest, TheDockShipRequestGoesOnce) {
  NewWorld();
  RichWorld();
  EXPECT_EQ(RunCode(62, nullptr), "62: ends | sent 9C 13");
  // No new world is made in between, so the mark of the first request is still set and the service
  // ends without sending.
  EXPECT_EQ(RunCode(62, nullptr), "62: ends");
}

// The ship requests 50 go only with a ship out that is no ghost ship; the
// third first opens the sea view around the own ship, and only once.
TEST_F(NpcServiceTest, TheShipRequestsGoOnlyWithAShipOut) {
  NewWorld();
  RichWorld();
  // There is no boat manager at all at this point, and the service must still end quietly.
  EXPECT_EQ(RunCode(59, nullptr), "59: ends");
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  // The id is set before the ship is added, so that the new ship with the same id becomes the own
  // one.
  boats.OwnShipId = 5000;
  boats.AddBoat(5000, 3, "Wave", 4000, 3000, 100, 100);
  ASSERT_NE(boats.OwnShip, nullptr);
  EXPECT_EQ(RunCode(59, nullptr), "59: ends | sent 9C 32 01");
  EXPECT_EQ(RunCode(60, nullptr), "60: ends | sent 9C 32 02");
  EXPECT_EQ(boats.RainOn, 0);
  EXPECT_EQ(RunCode(61, nullptr), "61: ends | sent 9C 32 03");
  EXPECT_EQ(boats.RainOn, 1);
  // The ship lies at 4000, 3000, so the view reaches 1000 to its left and 1000 below it.
  EXPECT_EQ(boats.RainRect.Left, 3000);
  EXPECT_EQ(boats.RainRect.Bottom, 4000);
  // The view is already open, so the same service neither opens it again nor repeats its request.
  EXPECT_EQ(RunCode(61, nullptr), "61: ends");
  boats.OwnShip->Kind = 7;
  EXPECT_EQ(RunCode(59, nullptr), "59: ends");
}

// The strong-box keeper asks the code to stop renting; OK sends the code
// with the stop request and closes the window.
TEST_F(NpcServiceTest, TheStrongBoxKeeperAsksTheCodeToStopRenting) {
  NewWorld();
  RichWorld();
  ASSERT_EQ(RunCode(152, nullptr), "152: ends | window TPelk_ApplyStrongBox");
  TPelk_ApplyStrongBox* window = BankView().PelkApplyStrongBox();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Mode, TPelk_ApplyStrongBox::kStopRent);
  window->CodeEditor->Text = "k9";
  window->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  // The last two bytes are the typed code in ASCII: 6B is "k" and 39 is "9".
  EXPECT_EQ(Hex(sent[0]), "99 2C 02 6B 39");
  // The window pointer is no longer valid after OkClick, so the closing is checked through the
  // view.
  EXPECT_EQ(BankView().PelkApplyStrongBox(), nullptr);
}

// Code 41 takes the expired tokens of the third and fifth containers only.
TEST_F(NpcServiceTest, ExpiredTokensGo) {
  NewWorld();
  RichWorld();
  Carry(40718);
  // This id has no item record and goes to the first container, outside the two that are searched.
  Carry(40719);
  ASSERT_EQ(RunCode(41, nullptr), "41: ends");
  for (uint16_t id : {40544, 40718, 50805, 53047}) EXPECT_EQ(R().CountItem(id), 0) << id;
  EXPECT_EQ(R().CountItem(40719), 1);
  // 40322 has the same kind as the removed 40544 and 40718, so its staying shows that tokens are
  // chosen by id and not by container alone.
  EXPECT_EQ(R().CountItem(40322), 1);
}

// The effect runner hands a service effect to the services with its raising
// object; a service that waits keeps the queue.
TEST_F(NpcServiceTest, TheRunnerHandsServiceEffectsOver) {
  NewWorld();
  RichWorld();
  // The runner reaches the services only through this hook, which SetUp left empty.
  SceneHooks.RunNpcServiceCode = NpcService;
  Tqm_NPC npc;
  npc.Number = 59010;
  scene.ClearActions();
  TMib_Effect* e = scene.AddAction(&npc);
  e->Kind = 19;
  e->Code = 126;
  scene.AddAction(nullptr)->Kind = 19;  // code 0: waits for the headquarters
  scene.RunEffect();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "31 0C 03");
  // The first action was removed by its own service; the one left is the waiting action behind it.
  EXPECT_EQ(scene.ActionCount, 1);
  scene.RunEffect();
  EXPECT_EQ(scene.ActionCount, 1);
  EXPECT_EQ(scene.ActionBusy, 1);
}

}  // namespace npc_service_test
