// The command panel in the control panel's game stage: the scene, the
// cursor and the panel itself (CommandFormTest), then the organisation
// manager and the text prompt with a team and organisation around the own
// character (CommandPagesTest).
#pragma once
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cstdio>
#include <fstream>

#include "base/qm_filelog.h"
#include "controlform_fixture.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/bank/wex_backhandle.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/zor_newholy.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/wex_dicehandle.h"
#include "features/minigames/wex_multidicehandle.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/org/drel_channelsettings.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/mib_editmailform.h"
#include "features/org/qm_orgrankform.h"
#include "features/org/zor_expelgang.h"
#include "features/pets/pelk_castrateinfo.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_textinputform.h"
#include "features/quiz/zor_inquireqa.h"
#include "features/sea/xut_inquiredepotform.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_useforce.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/zor_threeturnrolewugon.h"
#include "features/trade/pya_store.h"
#include "gamedata/role_sync_info.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "support/views/auction_view.h"
#include "support/views/bank_view.h"
#include "support/views/building_view.h"
#include "support/views/minigames_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/quiz_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_inpowerform.h"
#include "ui/qm_newinfoform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/mapview_hooks.h"
#include "world/qm_factionmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_orgmanager.h"

namespace commandform_test {

// Holds the scene and cursor by value and the panel by pointer, and publishes all three through
// globals, so a command acts on objects the test can set up and read back. googletest builds a new
// fixture for each test, but the rows of one table share a fixture, so whatever a row changes has
// to be put back by the reset methods before the next row runs.
class CommandFormTest : public ControlFormTest {
 protected:
  void SetUp() override {
    WireGameInput();
    ControlFormTest::SetUp();
    // The scene and cursor globals are in place before the panel is created, so its construction
    // already runs against the fixture's own objects.
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_Cursor, &cursor);
    scene.MapId = 8000;
    form = std::make_unique<Tqm_CommandForm>();
    globals.Set(qm_CommandForm, form.get());
    panel->SetVisible(true);
  }
  void TearDown() override {
    // The globals go back first, so qm_CommandForm no longer points at the panel when the next
    // line destroys it.
    globals.Restore();
    form.reset();
    ControlFormTest::TearDown();
  }
  // Back to a plain state between the rows of a table.
  void ResetState() {
    role.QuizEntered = 0;
    role.FStatus[9] = static_cast<uint16_t>(0);
    role.FCarriageId = 0;
    men.OwnMan->Action = 0;
    men.OwnMan->MapNo = 8000;
    men.OwnMan->Face = 0;
    // CommandPagesTest enters id 7 as an organisation member, so a row that changes the own id
    // also steps out of that membership until the next reset.
    men.OwnMan->Id = 7;
    scene.MapId = 8000;
    scene.SceneKind = 0;
    handler.Modal = false;
    panel->Hooks.IsJailScene = nullptr;
    link.AlternateServer = 0;
    link.Jailed = 0;
    panel->LoadChannelNames();
    panel->SetChannel(2);
    // Cleared after the channel calls, so a notice or request they cause is not counted as the
    // result of the command under test.
    log.Notices.clear();
    sent.clear();
    // The three parts of an armed pick are reset together. A handler left over from an earlier
    // command would satisfy a check that a pick was armed even when the new command armed none.
    cursor.PickMode = 0;
    cursor.CurrentCursor = 0;
    cursor.PickHandler = nullptr;
  }
  // Each run in a throttle window of its own.
  void Run(int32_t id) {
    // The clock moves before the command and after the row's state is set. A state that stores a
    // time relative to the run must therefore add the 1001 itself.
    qm_NowTime += 1001;
    form->RunCommand(id);
  }

  Tqm_SceneCtrl scene;
  Tqm_Cursor cursor;
  std::unique_ptr<Tqm_CommandForm> form;
};

// Adds an organisation led by the own character and a second character to act on. SetUp builds
// these once per test; ResetRow restores the fields that rows change, and SetUp does not call it,
// so a test that depends on those values calls it or ResetTable first.
class CommandPagesTest : public CommandFormTest {
 protected:
  void SetUp() override {
    CommandFormTest::SetUp();
    globals.Set(qm_OrgManager, &orgs);
    globals.Set(TextInputForm, &input);
    globals.Keep(qm_GroupManager);
    globals.Keep(MapViewHooks);
    // The lambda captures this, so the hook must not outlive the fixture; MapViewHooks is
    // registered with globals above for that reason. Reading the scene on each call lets a row
    // change SceneKind after SetUp.
    MapViewHooks.SceneKind = [this] { return scene.SceneKind; };
    // Slot id 9 is the same number ResetRow gives to SetOwnOrgId, which ties the own role to this
    // organisation.
    Tqm_Organization* org = orgs.Items(orgs.AddSlot(9));
    org->Name = "青帮";
    org->Members[0] = {7, 1};  // the own character leads it
    org->Members[5] = {8, 3};
    // The second character has id 31 and stands on map 8000, the map ResetState gives the own
    // character and the scene. In a request its id reads 1F 00 00 00.
    other = men.Items(men.AddMan(31));
    other->MapNo = 8000;
    other->X = 150;
    other->Y = 260;
  }
  void ResetRow() {
    ResetState();
    men.OwnMan->Group = 0;
    men.OwnMan->GroupLeader = 0;
    men.OwnMan->Riding = 0;
    other->Group = 0;
    other->Id = 31;
    role.SetOwnOrgId(9);
    role.FMoney = 5000;
    role.StudyServantFlag = 0;
    // The panel lives through the whole table, so times and flags that one row's command stores in
    // it would otherwise reach the next row.
    form->HelpCallTime = 0;
    form->ListTime = 0;
    form->DiplomacyFlag = 0;
    input.OnAnswer = nullptr;
    input.Prompt.clear();
    handler.Hover = nullptr;
  }
  // Meant to be called from a row's state, after ResetRow has cleared the group. Only the own
  // character joins group 5; the other one stays in group 0 unless the row moves it.
  void Captain() {
    men.OwnMan->Group = 5;
    men.OwnMan->GroupLeader = 1;
  }

  Tqm_OrgManager orgs;
  Tqm_TextInputForm input;
  // Not owned: it points at an entry of men that SetUp added.
  Tqm_Man* other = nullptr;
};

// Every command of a page as a table of rows: the state before it, the
// command id, then the line it wrote, the requests it sent, the window it
// opened and the pick it armed.
struct CommandRow {
  const char* name;
  // Called without a check, so it must hold a function; a row that needs no preparation passes an
  // empty lambda.
  std::function<void()> state;
  int32_t id;
  std::string note;                // the last message-log line ("" none)
  // Compared as a whole with the hex text of what was sent, so order, number and content must all
  // match, and an empty list demands that nothing was sent.
  std::vector<std::string> bytes;  // the requests sent
  // What opened: "" nothing; "ask:<prompt>" the text or number prompt,
  // "yesno:<prompt>" the yes/no question, "lookup:<prompt>" the look-up
  // input, "list:<title>" the choice list, "confirm:<mode>" the password
  // confirmation, "practice", "service mail", "pet", "mercenary:<mode>", "news", "listen list",
  // "channel keys", "auction", "backpack", "mall", "score inquiry", "name:<prompt>" the name
  // question with its drop-down list, "price input", "use force", "third turn", "home state"; "missing" when the
  // window (or service) is not in this client yet and a warning line says so.
  std::string window;
  int32_t cursor;  // the cursor of the pick armed (0: none armed)
};

// Runs tables of CommandRow. Each row goes through ResetTable, its own state, one command and then
// four comparisons. What opened is read from the window globals and views, and a window the client
// lacks is recognised by a new line in a warning log kept in a temporary file.
class CommandTableTest : public CommandPagesTest {
 protected:
  void SetUp() override {
    CommandPagesTest::SetUp();
    globals.Set(qm_OKCancelForm, &yesno);
    globals.Keep(DrelTextInputForm, DrillWugon, FontSet, ChineseFont, gamedata::RoleSyncInfo, FactionManager, qm_NewInfoForm,
                 gamedata::ExchangeList, gamedata::ShopCatalogue);
    ChineseFont = nullptr;
    gamedata::RoleSyncInfo = &lists;
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    warnings.SetFileName(::testing::TempDir() + "commandform_warnings_" + std::to_string(::getpid()), false, "log");
    // A file left by an earlier process with the same id is removed before the log opens, so its
    // old lines are not counted.
    std::remove(warnings.FilePath().c_str());
    warnings.Open();
    globals.Set(WarningLog, &warnings);
  }
  void TearDown() override {
    // Windows are freed while the globals still point at the fixture's objects. The base class
    // then restores the globals, WarningLog among them, and only after that is the log closed and
    // its file deleted, so a warning written during the teardown still finds an open log.
    FreeWindows();
    CommandPagesTest::TearDown();
    warnings.Close();
    std::remove(warnings.FilePath().c_str());
  }
  // Runs before each row and again at teardown, mostly with few or none of these windows open. Any
  // window that WindowOpened looks for has to be closed or reset between rows too, or one row's
  // window is reported for the next.
  void FreeWindows() {
    NpcTalkView().FreeTextWindow();
    NpcTalkView().FreeDeleteRoleWindow();
    FreeManagedForm(DrelTextInputForm);
    FreeManagedForm(DrillWugon);
    OrgView().FreePersonalMailForm();
    PetsView().FreePetForm();
    FreeManagedForm(qm_NewInfoForm);
    OrgView().FreeDrelStopListen();
    OrgView().FreeDrelChannelHotKey();
    FreeManagedForm(InpowerForm);
    TradeView().FreeMallWindow();
    QuizView().CloseInquiryWindow();
    OrgView().FreeOrgRankForm();
    OrgView().FreeExpelGangForm();
    BuildingView().FreeInputEditForm();
    SeaView().FreeInquireDepotForm();
    PetsView().FreeCastrateInfo();
    SkillsView().FreeUseForce();
    SkillsView().FreeThreeTurnRoleWugon();
    BuildingView().FreeHomeAttForm();
    PetsView().FreeMercenaryForm();
    // This input is not freed here; only its callback is dropped, so an answer cannot reach a row
    // that is already over.
    if (PetsView().RfTextInputForm()) PetsView().RfTextInputForm()->OnAnswer = nullptr;
    if (MiniGamesView().CasinoMenu()) MiniGamesView().CasinoMenu()->CloseHook();
    // RankPop is reached through the auction window, so it has to be freed before the window
    // itself.
    if (AuctionView().AuctionWindow()) FreeManagedForm(AuctionView().AuctionWindow()->RankPop);
    AuctionView().FreeAuctionWindow();
    DropAuctionState();
  }
  // Reads the file afresh on each call and counts lines, so a warning of two lines counts twice. A
  // file that cannot be opened gives 0.
  size_t WarningCount() const {
    std::ifstream in(warnings.FilePath());
    size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }
  void ResetTable() {
    ResetRow();
    FreeWindows();
    BankView().FreeBackHandle();
    OrgView().SetServiceCentreMail(0);
    yesno.Prompt.clear();
    yesno.IntAnswer = nullptr;
    input.OnNumber = nullptr;
    // Taken last, so warnings written while the old windows were being closed belong to the
    // baseline and not to the new row.
    warningsBefore = WarningCount();
  }
  // The first match wins, so a row sees one window even if several are open, and the order of the
  // tests decides which. Prompts come first; the warning count comes last, so "missing" is
  // reported only when no window was found.
  std::string WindowOpened() const {
    // The prompt text itself is the sign that a question was asked, which works because the resets
    // clear both prompts before each row.
    if (!input.Prompt.empty()) return "ask:" + input.Prompt;
    if (!yesno.Prompt.empty()) return "yesno:" + yesno.Prompt;
    if (DrelTextInputForm) return "lookup:" + DrelTextInputForm->Prompt;
    // Existence is not enough here: the list window can be present but hidden, and then the search
    // goes on.
    if (NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown())
      return "list:" + NpcTalkView().TextWindow()->Title();
    if (NpcTalkView().DeleteRoleWindow())
      return "confirm:" + std::to_string(NpcTalkView().DeleteRoleWindow()->ConfirmMode);
    if (DrillWugon) return "practice";
    // The mail form counts only together with the service centre mark, which ResetTable sets to 0
    // so that the command has to set it.
    if (OrgView().PersonalMailForm() && OrgView().ServiceCentreMail()) return "service mail";
    if (PetsView().PetForm()) return "pet";
    if (qm_NewInfoForm) return "news";
    if (OrgView().DrelStopListen()) return "listen list";
    if (OrgView().DrelChannelHotKey()) return "channel keys";
    if (InpowerForm) return "inpower";
    if (TradeView().MallWindow() && TradeView().MallWindow()->Visible) return "mall";
    if (QuizView().InquiryWindow()) return "score inquiry";
    if (MiniGamesView().CasinoMenu())
      return "games menu:" + std::to_string(MiniGamesView().CasinoMenu()->MenuKind);
    if (OrgView().OrgRankForm()) return "rank editor:" + std::to_string(OrgView().OrgRankForm()->Mode);
    if (OrgView().ExpelGangForm()) return "expel";
    if (PetsView().RfTextInputForm() && PetsView().RfTextInputForm()->Asking())
      return "name:" + PetsView().RfTextInputForm()->Prompt;
    if (BuildingView().InputEditForm()) return "price input";
    if (SeaView().InquireDepotForm()) return "depot";
    if (PetsView().CastrateInfo()) return "castration warning";
    if (SkillsView().UseForce()) return "use force";
    if (SkillsView().ThreeTurnRoleWugon()) return "third turn";
    if (BuildingView().HomeAttForm()) return "home state";
    if (PetsView().MercenaryForm())
      return "mercenary:" + std::to_string(PetsView().MercenaryForm()->DisplayMode);
    if (AuctionView().AuctionWindow() && AuctionView().Auction()) return "auction";
    if (BankView().BackHandle() && BankView().BackHandle()->Form->Visible) return "backpack";
    if (WarningCount() > warningsBefore) return "missing";
    return "";
  }
  void RunRows(const std::vector<CommandRow>& rows) {
    for (const CommandRow& row : rows) {
      // Adds the row's name and command id to any failure. The checks below are EXPECTs, so a
      // failed row does not stop the rest of the table.
      SCOPED_TRACE(std::string(row.name) + " (" + std::to_string(row.id) + ")");
      ResetTable();
      row.state();
      Run(row.id);
      const std::vector<std::string> notes = Notes();
      // Only the last notice is compared; earlier ones from the same command go unnoticed.
      EXPECT_EQ(notes.empty() ? std::string() : notes.back(), row.note);
      EXPECT_EQ(SentHex(), row.bytes);
      EXPECT_EQ(WindowOpened(), row.window);
      // The cursor counts only while a pick is armed. A row that sets CurrentCursor to 5 as its
      // starting state, with PickMode still 0, therefore expects 0 here.
      EXPECT_EQ(cursor.PickMode != 0 ? cursor.CurrentCursor : 0, row.cursor);
    }
  }

  Tqm_OKCancelForm yesno;
  gamedata::TRole_SyncInfo lists;
  TFileLog warnings{false};
  size_t warningsBefore = 0;
};

}  // namespace commandform_test
