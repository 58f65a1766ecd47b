// The press, release, move and double click of the window manager against
// the real windows and map objects: the stage, the mini game, the pop-ups,
// the modal window, the cursor's modes, the windows that keep the mouse, the
// work cursor, the map objects, the ground and the closing steps of a press.
#include <memory>
#include <string>
#include <vector>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "features/amusement/b_selectform.h"
#include "features/amusement/pya_mapform.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_work.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_npcmodule.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_rankpop.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/npctalk/drel_form.h"
#include "features/npctalk/mib_mapform.h"
#include "features/org/drel_textinputform.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_cart.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/xut_seazoneedit.h"
#include "features/services/pelk_goldstoveform.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_toolkit.h"
#include "platform/clipboard.h"
#include "platform/cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_comm.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "widget_fixture.h"
#include "world/drel_childman.h"
#include "world/qm_body.h"
#include "world/qm_grounditem.h"
#include "world/qm_horse.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace {

using namespace widget_test;
using platform::mbLeft;
using platform::mbMiddle;
using platform::mbRight;

using Log = std::vector<std::string>;

// A widget that writes down the events it gets.
class Probe : public Box {
 public:
  // Visible and Enabled are set here so that a probe can answer presses straight away. The log is
  // borrowed and shared, so the entries of several probes stand in the order in which the events
  // came, for example a down and then b down.
  Probe(Tqm_GrBasic* parent, Log* log, std::string name) : Box(parent), log_(log), name_(std::move(name)) {
    Visible = true;
    Enabled = true;
  }
  void MouseDown(TShiftState, int32_t, int32_t) override { Write("down"); }
  void MouseUp(TShiftState, int32_t, int32_t) override { Write("up"); }
  void RightMouseDown(TShiftState, int32_t, int32_t) override { Write("rdown"); }
  void RightMouseUp(TShiftState, int32_t, int32_t) override { Write("rup"); }
  void DblClick() override { Write("dbl"); }

 private:
  void Write(const char* what) { log_->push_back(name_ + " " + what); }
  Log* log_;
  std::string name_;
};

// Map objects and controllers that write down what reached them.
struct GroundItem : Tqm_GroundItem {
  // The recorders from here on replace the base method without calling it: nothing of the real
  // action runs, and a test sees the entry in the borrowed log instead.
  explicit GroundItem(Log* l) : log(l) {}
  void Select(uint32_t, int32_t, int32_t) override { log->push_back("item select"); }
  void Drop(uint32_t, int32_t, int32_t) override { log->push_back("item drop"); }
  Log* log;
};
struct Npc : Tqm_NPC {
  explicit Npc(Log* l) : log(l) {}
  void DoSelect() override { log->push_back("npc select"); }
  Log* log;
};
struct Horse : Tqm_Horse {
  explicit Horse(Log* l) : log(l) {}
  void ToggleRide() override { log->push_back("horse ride"); }
  void RightSelect() override { log->push_back("horse right"); }
  Log* log;
};
struct Child : TDrel_ChildMan {
  explicit Child(Log* l) : log(l) {}
  void RightSelect() override { log->push_back("child right"); }
  Log* log;
};
struct Cart : TDrel_Cart {
  explicit Cart(Log* l) : log(l) {}
  void Select() override { log->push_back("cart select"); }
  Log* log;
};
struct HomeModule : TZOR_NPCModule {
  explicit HomeModule(Log* l) : log(l) {}
  void Select() override { log->push_back("module select"); }
  void RightSelect() override { log->push_back("module right"); }
  Log* log;
};
struct Spot : TDrel_ItemNpc {
  explicit Spot(Log* l) : log(l) {}
  void Select() override { log->push_back("spot select"); }
  Log* log;
};
struct Scene : Tqm_SceneCtrl {
  explicit Scene(Log* l) : log(l) {}
  void MiniGameMouseDown(uint8_t, uint32_t, int32_t, int32_t) override { log->push_back("minigame down"); }
  void MiniGameMouseUp(uint8_t, uint32_t, int32_t, int32_t) override { log->push_back("minigame up"); }
  // The button goes through to_string, which prints the uint8_t as a number; appended directly it
  // would become a character. The mini-game entries leave the button out.
  void GameModeMouseDown(uint8_t b, uint32_t, int32_t, int32_t) override {
    log->push_back("gamemode down " + std::to_string(b));
  }
  Log* log;
};
struct Battle : TQo {
  explicit Battle(Log* l) : log(l) {}
  void BattleMouseDown(int32_t, int32_t, uint8_t b) override { log->push_back("battle down " + std::to_string(b)); }
  void BattleMouseUp(int32_t, int32_t, uint8_t b) override { log->push_back("battle up " + std::to_string(b)); }
  void BattleDblClick() override { log->push_back("battle dbl"); }
  Log* log;
};
struct ZoneWork : TMib_ZoneWorkForm {
  explicit ZoneWork(Log* l) : log(l) {}
  void RightClick() override { log->push_back("zone right"); }
  Log* log;
};
struct Home : TPelk_homeHandle {
  explicit Home(Log* l) : log(l) {}
  void HomeClick(uint32_t, int32_t x, int32_t y) override {
    log->push_back("home " + std::to_string(x) + "," + std::to_string(y));
    // take is the test's choice of what the click reports back: it is copied into Consumed at each
    // click, and is 0 unless a test sets it.
    Consumed = take;
  }
  Log* log;
  uint8_t take = 0;
};
struct SeaEdit : TXut_SeaZoneEdit {
  explicit SeaEdit(Log* l) : log(l) {}
  void EditClick(int32_t x, int32_t y) override { log->push_back("sea edit " + std::to_string(x) + "," + std::to_string(y)); }
  Log* log;
};

// Holds the game's global objects as fixture members and points the globals at them. The globals
// own nothing, so the objects live for one test and TearDown has to clear the pointers before the
// members go. The probes a and b are children of formA and formB, so a press on a probe is a press
// inside its window.
class MouseTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    platform::ScreenCursors().SetWindowless(true);
    // Created here rather than as a plain member, so that the base set-up and the windowless
    // switch come before its constructor runs.
    cursor = std::make_unique<Tqm_Cursor>();
    qm_Cursor = cursor.get();
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    qm_StageCtrl = &stage;
    qm_SceneCtrl = &scene;
    ManManager = &men;
    men.OwnMan = &own;
    own.Id = 7;
    qm_Role = &role;
    qm_MapCtrl = &mapCtrl;
    qm_NoteForm = &notes;
    qm_MsgSender = &sender;
    qm_GameSet = &gameSet;
    Commute = &link;
    for (TestForm* f : {&formA, &formB}) {
      f->Visible = true;
      handler.AddForm(f);
    }
  }
  // Clears the globals set in SetUp and also those that single tests point at their own local
  // objects, which are already gone by now. This runs after a failed ASSERT too, so a test that
  // left early cannot leave a dangling pointer for the next one.
  void TearDown() override {
    for (Tqm_GrBasic** g : std::initializer_list<Tqm_GrBasic**>{
             reinterpret_cast<Tqm_GrBasic**>(&qm_ControlForm), reinterpret_cast<Tqm_GrBasic**>(&qm_MessageForm),
             reinterpret_cast<Tqm_GrBasic**>(&qm_OKCancelForm), reinterpret_cast<Tqm_GrBasic**>(&TextInputForm)})
      *g = nullptr;
    DrillWugon = nullptr;
    WCGSelParty = nullptr;
    WCGForm = nullptr;
    Pop_5 = nullptr;
    ComChooseForm2 = nullptr;
    DrelForm = nullptr;
    GoldStoveForm = nullptr;
    HighLevelSkill = nullptr;
    DrelTextInputForm = nullptr;
    MibDraw = nullptr;
    MibWork = nullptr;
    MibMapForm = nullptr;
    ShowMap = nullptr;
    FamousFight = nullptr;
    KDraw = nullptr;
    ZorKDraw = nullptr;
    ZoneWorkForm = nullptr;
    HomeHandle = nullptr;
    SeaZoneEdit = nullptr;
    qm_CtrlBoat = nullptr;
    qm_BoatManager = nullptr;
    QoFight = nullptr;
    qm_Qo = nullptr;
    Commute = nullptr;
    qm_GameSet = nullptr;
    qm_MsgSender = nullptr;
    qm_NoteForm = nullptr;
    qm_MapCtrl = nullptr;
    qm_Role = nullptr;
    ManManager = nullptr;
    qm_SceneCtrl = nullptr;
    qm_StageCtrl = nullptr;
    qm_Cursor = nullptr;
    cursor.reset();
    WidgetTest::TearDown();
  }
  // Sets Hover by hand, so no frame or hit test is needed and the coordinates need not lie on the
  // target. A null hover means that neither a window nor a map object is under the mouse.
  void Press(TObject* hover, platform::TMouseButton b = mbLeft, int32_t x = 10, int32_t y = 10) {
    handler.Hover = hover;
    handler.MouseDown(b, 0, x, y);
  }
  void Click(TObject* hover, platform::TMouseButton b = mbLeft, int32_t x = 10, int32_t y = 10) {
    Press(hover, b, x, y);
    handler.MouseUp(b, 0, x, y);
  }
  // An empty string means that no move was ordered; otherwise the target reads like 12,30.
  std::string Walked() const {
    if (men.Move == Tqm_ManManager::MoveKind::None) return "";
    return std::to_string(men.TargetX) + "," + std::to_string(men.TargetY);
  }
  std::string LastNote() const { return notes.Lines.empty() ? "" : notes.Lines.back().text; }
  std::vector<std::string> Queued() const { return {link.NormalQueue.begin(), link.NormalQueue.end()}; }

  Log log;
  std::unique_ptr<Tqm_Cursor> cursor;
  Tqm_StageCtrl stage;
  Scene scene{&log};
  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_Role role;
  Tqm_MapCtrl mapCtrl;
  Tqm_NoteForm notes;
  Tqm_GameSet gameSet;
  Tqm_Commute link;
  // Declared before sender, whose callback appends to it, so it is destroyed after sender. The
  // callback returns the message's full length, as a send that took everything would.
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  TestForm formA, formB;
  // The probes must stay below formA and formB: members are destroyed in reverse order, so the
  // probes go first. A form destroyed before them would try to free children that are not on the
  // heap.
  Probe a{&formA, &log, "a"};
  Probe b{&formB, &log, "b"};
};

// ---- the first steps -------------------------------------------------------------

TEST_F(MouseTest, BlockedInputAndTheMiniGameTakeThePressFirst) {
  stage.InputBlocked = 1;
  Press(&a);
  EXPECT_TRUE(log.empty());
  stage.InputBlocked = 0;
  scene.SceneMode = 3;  // the mini game gets everything, the windows nothing
  Press(&a);
  Press(nullptr, mbRight);
  EXPECT_EQ(log, (Log{"minigame down", "minigame down"}));
  EXPECT_EQ(handler.Active, nullptr);
  qm_StageCtrl = nullptr;  // no stage controller: nothing
  log.clear();
  scene.SceneMode = 0;
  Press(&a);
  EXPECT_TRUE(log.empty());
}

TEST_F(MouseTest, ThePressOnTheNewsPagesMovesOnWhateverTheButton) {
  for (platform::TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
    // A new controller for each button, because the press moves the stage on and the next button
    // has to start from the news again.
    Tqm_StageCtrl news;
    news.CurrentStage = Tqm_StageCtrl::kStageNews;
    news.FollowingStage = Tqm_StageCtrl::kStageLogin;
    qm_StageCtrl = &news;
    Press(&a, button);
    EXPECT_EQ(news.CurrentStage, Tqm_StageCtrl::kStageLogin);
    EXPECT_TRUE(log.empty());
    news.Destroy();
  }
  // The last local controller is gone after the loop, so the global must point back to the
  // fixture's one.
  qm_StageCtrl = &stage;
}

// ---- pop-ups ------------------------------------------------------------------------

// A window of class Base that writes down the presses it gets itself.
template <class Base>
struct Logged : Base {
  // The this-> is required because Base is a template parameter: members of a dependent base are
  // not found without it. The choice of Base matters, as the manager treats the pop-up classes
  // differently.
  explicit Logged(Log* l, std::string n = "pop") : log(l), name(std::move(n)) {
    this->Visible = true;
    this->Enabled = true;
  }
  void MouseDown(TShiftState, int32_t, int32_t) override { log->push_back(name + " down"); }
  void RightMouseDown(TShiftState, int32_t, int32_t) override { log->push_back(name + " rdown"); }
  void DblClick() override { log->push_back(name + " dbl"); }
  Log* log;
  std::string name;
};

// Each case opens a pop-up of one class, clicks somewhere and checks two separate things: whether
// the pop-up survives, and who got the press. A right press on a child row closes a plain pop-up
// but still reaches the row, while a right press on the pop-up itself closes it and reaches
// nobody.
TEST_F(MouseTest, PopupsByKind) {
  struct Case {
    const char* name;
    int kind;  // 0 plain pop-up, 1 ranking pop-up, 2 combo-box list
    int on;    // 0 a row (child), 1 the pop-up itself, 2 elsewhere
    platform::TMouseButton button;
    bool stays;
    Log events;
  } cases[] = {
      {"plain: a row keeps it", 0, 0, mbLeft, true, {"row down"}},
      {"plain: right on a row closes it, the press goes on", 0, 0, mbRight, false, {"row rdown"}},
      {"plain: on itself", 0, 1, mbLeft, false, {"pop down"}},
      {"plain: right on itself closes it only", 0, 1, mbRight, false, {}},
      {"plain: elsewhere closes it, the press goes on", 0, 2, mbLeft, false, {"b down"}},
      {"ranking: a left press anywhere is its own", 1, 2, mbLeft, false, {"pop down"}},
      {"ranking: a right press only closes it", 1, 2, mbRight, false, {}},
      {"list: elsewhere closes it, the press goes on", 2, 2, mbLeft, false, {"b down"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // Held buttons and focus carry over between presses, so each case starts from none.
    handler.MouseFlags = 0;
    handler.Active = nullptr;
    std::unique_ptr<Tqm_GrBasic> pop;
    if (c.kind == 1) pop = std::make_unique<Logged<Tzor_RankPop>>(&log);
    else if (c.kind == 2) pop = std::make_unique<Logged<TB_SelectForm>>(&log);
    else pop = std::make_unique<Logged<TestForm>>(&log);
    Probe* row = new Probe(pop.get(), &log, "row");  // freed with the pop-up
    handler.AddForm(pop.get());
    handler.SetPopup(pop.get());
    // Shown by hand, since SetPopup leaves the showing to the next tick and no tick runs here.
    pop->Visible = true;
    TObject* hover = c.on == 0 ? static_cast<TObject*>(row) : c.on == 1 ? static_cast<TObject*>(pop.get()) : &b;
    Click(hover, c.button);
    EXPECT_EQ(handler.Popup != nullptr, c.stays);
    EXPECT_EQ(pop->Visible, c.stays);
    Log events;
    // Click also releases the button, and who gets the release is not part of the table, so those
    // entries are dropped. Both patterns are needed: in b rup the letter r stands between the
    // space and up, so the first pattern does not match it.
    for (const std::string& e : log)
      if (e.find(" up") == std::string::npos && e.find(" rup") == std::string::npos) events.push_back(e);
    EXPECT_EQ(events, c.events);
    // The pop-up is freed at the end of this pass, so the manager must drop its references first.
    handler.Forget(pop.get());
  }
}

// The thumb and the up button keep the look-up list open, while a press on the list or elsewhere
// closes it. The thumb also takes the focus, the up button does not, and neither writes to the
// log, as they are the list's real controls and not probes.
TEST_F(MouseTest, LookupListKeepsItsScrollControlsAndClosesOnTheRest) {
  TDrel_TextInputForm lookup;
  DrelTextInputForm = &lookup;
  Logged<TDrel_TextInputPop> list(&log, "list");
  list.SetBounds(0, 0, 100, 120);
  list.CreateControls();
  lookup.Pop = &list;
  handler.AddForm(&list);
  struct Case {
    const char* name;
    int on;  // 0 the thumb, 1 the up button, 2 the list itself, 3 elsewhere
    platform::TMouseButton button;
    bool stays;
    bool thumbActive;
    Log events;
  } cases[] = {
      {"the thumb is focused and kept", 0, mbLeft, true, true, {}},
      {"the up button keeps the list", 1, mbLeft, true, false, {}},
      {"a left press on the list is its own", 2, mbLeft, false, false, {"list down"}},
      {"a right press on the list only closes it", 2, mbRight, false, false, {}},
      {"elsewhere closes it and goes on", 3, mbLeft, false, false, {"b down"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    handler.MouseFlags = 0;
    handler.Active = nullptr;
    // A closing case before this one has cleared Popup and hidden the list, so both are set up
    // again for each case.
    handler.SetPopup(&list);
    list.Visible = true;
    TObject* hover = c.on == 0   ? static_cast<TObject*>(list.Thumb)
                     : c.on == 1 ? static_cast<TObject*>(list.UpButton)
                     : c.on == 2 ? static_cast<TObject*>(&list)
                                 : &b;
    Press(hover, c.button);
    EXPECT_EQ(handler.Popup == &list, c.stays);
    EXPECT_EQ(handler.Active == list.Thumb, c.thumbActive);
    EXPECT_EQ(log, c.events);
    if (c.stays) {
      // A press that keeps the list sets bits 1 and 2 together, 1 + 2 = 3; bit 1 is the held left
      // button.
      EXPECT_EQ(handler.MouseFlags & 3, 3);
    }
    handler.MouseUp(c.button, 0, 10, 10);
  }
  handler.SetPopup(nullptr);
  handler.Forget(&list);
}

// Popup2 is a slot of its own with its own rules: a right press elsewhere only empties the slot
// and the list stays on screen, whereas a left press on the list also hides it.
TEST_F(MouseTest, ScrollingListOfTheSecondSlot) {
  Logged<TDrel_PopForm> list(&log, "list");
  list.SetBounds(0, 0, 100, 120);
  list.CreateControls();
  handler.AddForm(&list);
  // A left press on its down button keeps it; the button gets the press.
  handler.SetPopup2(&list);
  Press(list.DownButton);
  EXPECT_EQ(handler.Popup2, &list);
  handler.MouseUp(mbLeft, 0, 10, 10);
  // A right press elsewhere forgets it and leaves it shown.
  Press(&b, mbRight);
  EXPECT_EQ(handler.Popup2, nullptr);
  EXPECT_TRUE(list.Visible);
  handler.MouseUp(mbRight, 0, 10, 10);
  // A left press on the list hides it and is the list's own.
  log.clear();
  handler.SetPopup2(&list);
  Press(&list);
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(handler.Popup2, nullptr);
  EXPECT_EQ(log.front(), "list down");
  handler.Forget(&list);
}

// ---- the modal window and the cursor's modes ------------------------------------------

TEST_F(MouseTest, ModalWindowKeepsThePressesOnWindowsButNotTheMapObjects) {
  Npc npc(&log);
  // With formB modal, only b of the two probes may answer. The press with a null hover would be
  // one on the ground, and an empty Walked() shows that no move was ordered.
  handler.SetModal(true, &formB);
  Press(&a);
  Press(&npc);  // the NPC does not answer while a window is modal
  Press(nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Walked(), "");
  Press(&b);
  EXPECT_EQ(log, Log{"b down"});
}

// Which rule applies depends on the cursor number, on CursorMode and on which window object
// exists. Number 45 with mode 0 and a practice window takes StopRequest from 0 to 1; with mode 1
// the same press is merely swallowed. Number 48 takes Selecting from 1 to 0, and number 47
// swallows the press unless the mode is 3.
TEST_F(MouseTest, CursorModesByNumber) {
  TDrel_DrillWugon drill;
  TMib_ComChooseForm2 choose;
  TDrel_Form page;
  DrelForm = &page;
  struct Case {
    const char* name;
    int32_t number;
    uint8_t mode;
    bool drill, choose;
    bool passes;  // the press reaches the window
    uint8_t stopRequest;
    uint8_t selecting;
  } cases[] = {
      {"practice cursor: the stop request", 45, 0, true, false, false, 1, 1},
      {"practice cursor in mini-game mode 1: the plain custom rule", 45, 1, true, false, false, 0, 1},
      {"crafting repeat: the choice is dropped", 48, 0, false, true, false, 0, 0},
      {"any custom cursor takes the press", 47, 0, false, false, false, 0, 1},
      {"custom cursor in mini-game mode 3: the press goes on", 47, 3, false, false, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    handler.MouseFlags = 0;
    drill.StopRequest = 0;
    // Nonzero starting values, so that clearing them can be told from leaving them alone.
    choose.Selecting = 1;
    page.PendingValue = 9;
    DrillWugon = c.drill ? &drill : nullptr;
    ComChooseForm2 = c.choose ? &choose : nullptr;
    cursor->CursorMode = c.mode;
    cursor->LoadAndSetCursor(1, c.number, "cursor\\cur50_02.ani");
    // The practice window keeps other presses from the windows: press on it.
    if (c.drill) {
      drill.Visible = true;
      handler.AddForm(&drill);
    }
    Press(c.drill ? static_cast<TObject*>(drill.Buttons[0]) : &a);
    EXPECT_EQ(!log.empty(), c.passes);
    EXPECT_EQ(drill.StopRequest, c.stopRequest);
    EXPECT_EQ(choose.Selecting, c.selecting);
    // The page's value is dropped together with the choice: it is 0 when Selecting went to 0 and
    // still 9 otherwise.
    EXPECT_EQ(page.PendingValue, c.selecting ? 9 : 0);
    handler.MouseUp(mbLeft, 0, 10, 10);
    // Also called in cases that did not register the window. The cases share drill, so it has to
    // be out of the manager before the next one presses on a probe.
    handler.Forget(&drill);
    cursor->SetCustomActive(false);
    cursor->CursorMode = 0;
  }
}

// Calls CursorModeClick directly, so that its result can be checked as well as its effects. With a
// panel button or the message log under the mouse the click goes there and the cursor stays. With
// nothing there, numbers 89 and 88 end their activity and set the cursor back to 0.
TEST_F(MouseTest, CursorModeClickByWhatLiesUnderTheMouse) {
  Tqm_ControlForm panel;
  qm_ControlForm = &panel;
  Logged<Tqm_Button> panelButton(&log, "panel button");
  panelButton.Parent = nullptr;
  panel.AddChild(&panelButton);
  // Takes the place of the fixture's notes as the message log, so that presses on it are recorded.
  Logged<Tqm_NoteForm> logWindow(&log, "log");
  qm_NoteForm = &logWindow;
  TPelk_HighLevelSkill skill;
  struct Case {
    const char* name;
    int on;  // 0 a panel button, 1 the message log, 2 nothing
    platform::TMouseButton button;
    int32_t number;
    bool stove, skill;
    bool handled;
    Log events;
    int32_t cursorAfter;
  } cases[] = {
      {"a button of the control panel is pressed", 0, mbLeft, 47, false, false, true, {"panel button down"}, 47},
      {"left on the message log double-clicks it", 1, mbLeft, 47, false, false, true, {"log dbl"}, 47},
      {"right on the message log", 1, mbRight, 47, false, false, true, {"log rdown"}, 47},
      {"middle on the message log does nothing", 1, mbMiddle, 47, false, false, true, {}, 47},
      {"the compose window ends the composing", 2, mbLeft, 89, true, true, true, {}, 0},
      {"advanced-skill practice ends", 2, mbLeft, 88, false, true, true, {}, 0},
      {"another cursor with the skill object", 2, mbLeft, 47, false, true, false, {}, 47},
      {"nothing else", 2, mbLeft, 47, false, false, false, {}, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    notes.Lines.clear();
    TPelk_GoldStoveForm stove;
    stove.PendingItem = 5;
    GoldStoveForm = c.stove ? &stove : nullptr;
    skill.Running = 1;
    skill.ComposeValue = 3;
    HighLevelSkill = c.skill ? &skill : nullptr;
    cursor->LoadAndSetCursor(1, c.number, "cursor\\cur50_02.ani");
    handler.Hover = c.on == 0 ? static_cast<TObject*>(&panelButton) : c.on == 1 ? &logWindow : nullptr;
    EXPECT_EQ(handler.CursorModeClick(c.button, 0, 10, 10), c.handled);
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(cursor->CurrentCursor, c.cursorAfter);
    if (c.stove) {
      EXPECT_EQ(stove.PendingItem, 0);
      EXPECT_EQ(skill.ComposeValue, 0);
      ASSERT_FALSE(logWindow.Lines.empty());
      EXPECT_EQ(logWindow.Lines.back().text, "合成中断");
      ASSERT_EQ(sent.size(), 1u);
    }
    // Holds for the case with number 47 as well: there the practice is stopped too, although the
    // click returns false and the cursor stays at 47.
    if (c.skill && !c.stove) {
      EXPECT_EQ(skill.Running, 0);
    }
    cursor->SetCustomActive(false);
    // Emptied after each case, so the count of one message belongs to the composing case alone.
    sent.clear();
  }
  // The button is a local that is destroyed before the panel, so it has to leave the panel's child
  // list first.
  panel.RemoveChild(&panelButton);
  qm_NoteForm = &notes;
}

// The locked cursor does not lift the modal rule: a press on a probe outside the question is lost
// and gives no answer. A press on nothing runs the question's cancel callback exactly once and
// ends the modal state.
TEST_F(MouseTest, LockedCursorAnswersAWaitingQuestionNo) {
  Tqm_OKCancelForm question;
  qm_OKCancelForm = &question;
  handler.AddForm(&question);
  int answers = 0;
  question.OnCancel = [&] { ++answers; };
  question.Visible = true;
  cursor->LoadAndSetCursor(1, 103, "cursor\\cur40_02.ani");
  cursor->Locked = 1;
  handler.SetModal(true, &question);
  Press(&a);  // outside the modal window: lost
  EXPECT_EQ(answers, 0);
  Press(nullptr);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(handler.Modal);
  EXPECT_TRUE(log.empty());
  handler.ResetForms();
  EXPECT_FALSE(question.Visible);
  cursor->Locked = 0;
  handler.Forget(&question);
}

}  // namespace
