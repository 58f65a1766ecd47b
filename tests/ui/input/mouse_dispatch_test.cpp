// The press, release, move and double click of the window manager against
// the real windows and map objects: the stage, the mini game, the pop-ups,
// the modal window, the cursor's modes, the windows that keep the mouse, the
// work cursor, the map objects, the ground and the closing steps of a press.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "datawriter/datawriter.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_work.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/shape_pack.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_npcmodule.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_mapform.h"
#include "features/pets/rf_textinputform.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_cart.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/xut_seazoneedit.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "gendata/events_objects.h"
#include "gendata/events_scripts.h"
#include "graphics/kits/b_combobox.h"
#include "graphics/kits/pya_hint.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/clipboard.h"
#include "platform/cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/combat.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/players.h"
#include "support/views/building_view.h"
#include "support/views/competitions_view.h"
#include "support/views/crafting_view.h"
#include "support/views/map_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "ui/drel_okcancelform.h"
#include "ui/drel_textinputform.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "ui/qm_toolkit.h"
#include "ui/valent_notepop.h"
#include "world/drel_childman.h"
#include "world/qm_body.h"
#include "world/qm_car.h"
#include "world/qm_grounditem.h"
#include "world/qm_horse.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

// Kept apart from the other tests compiled in the same unit.
namespace mouse_dispatch_test {

namespace {

using namespace widget_test;
using platform::mbLeft;
using platform::mbMiddle;
using platform::mbRight;

using Log = std::vector<std::string>;

// A widget that writes down the events it gets.
class Probe : public Box {
 public:
  // The parent is handed to Box, and children in these tests are freed with their parent. A probe
  // made with new therefore needs no delete, while the fixture's own probes are plain members.
  Probe(Tqm_GrBasic* parent, Log* log, std::string name) : Box(parent), log_(log), name_(std::move(name)) {
    Visible = true;
    Enabled = true;
  }
  // None of the five handlers calls Box's own version, so an event on a probe leaves a log entry
  // and has no other effect. A test can therefore compare the whole log to learn which window was
  // reached.
  void MouseDown(TShiftState, int32_t, int32_t) override { Write("down"); }
  void MouseUp(TShiftState, int32_t, int32_t) override { Write("up"); }
  void RightMouseDown(TShiftState, int32_t, int32_t) override { Write("rdown"); }
  void RightMouseUp(TShiftState, int32_t, int32_t) override { Write("rup"); }
  void DblClick() override { Write("dbl"); }

 private:
  // An entry is the name, a space and the event, so a left press on the fixture's first probe
  // gives "a down". The space matters: PopupsByKind filters releases by searching for " up" and "
  // rup".
  void Write(const char* what) { log_->push_back(name_ + " " + what); }
  Log* log_;
  std::string name_;
};

// Map objects and controllers that write down what reached them.
struct GroundItem : Tqm_GroundItem {
  // The log is borrowed, here and in the structs below, and has to outlive the object. The
  // overrides replace the real actions, so an entry shows that dispatch got as far as this call,
  // not what the action would have done.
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
  void Click() override { log->push_back("cart select"); }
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
// The mini game entries leave out the button, so a left and a right press look the same in the
// log. The game mode entry carries it as a number.
struct Scene : Tqm_SceneCtrl {
  explicit Scene(Log* l) : log(l) {}
  void MiniGameMouseDown(uint8_t, uint32_t, int32_t, int32_t) override { log->push_back("minigame down"); }
  void MiniGameMouseUp(uint8_t, uint32_t, int32_t, int32_t) override { log->push_back("minigame up"); }
  void GameModeMouseDown(uint8_t b, uint32_t, int32_t, int32_t) override {
    log->push_back("gamemode down " + std::to_string(b));
  }
  Log* log;
};
// The button is logged as a number: BattleScreenGetsWhatNoWindowTakes expects 1 for the right
// button, as in "battle down 1".
struct Battle : TQo {
  explicit Battle(Log* l) : log(l) {}
  void BattleMouseDown(int32_t, int32_t, uint8_t b) override { log->push_back("battle down " + std::to_string(b)); }
  void BattleMouseUp(int32_t, int32_t, uint8_t b) override { log->push_back("battle up " + std::to_string(b)); }
  void BattleDblClick() override { log->push_back("battle dbl"); }
  Log* log;
};
struct Home : TPelk_homeHandle {
  explicit Home(Log* l) : log(l) {}
  void HomeClick(uint32_t, int32_t x, int32_t y) override {
    log->push_back("home " + std::to_string(x) + "," + std::to_string(y));
    // The case decides through take whether the home claims the click. It is written on each
    // click, and GroundClickByScene expects Consumed to be 0 again afterwards even with take at 1,
    // so the dispatch has to clear the flag once it has read it.
    Consumed = take;
  }
  Log* log;
  uint8_t take = 0;
};
// Logs the coordinates as they arrive. A press at 11,20 is expected as "sea edit 11,20" although
// the map origin is 100,200, which shows that zone editing gets screen coordinates and not map
// ones.
struct SeaEdit : TXut_SeaZoneEdit {
  explicit SeaEdit(Log* l) : log(l) {}
  void EditClick(int32_t x, int32_t y) override { log->push_back("sea edit " + std::to_string(x) + "," + std::to_string(y)); }
  Log* log;
};

// The fixture puts its own objects behind the program's global pointers and drives the real
// handler and router with them. Tests steer a case by changing these members, then read the
// outcome from four places: log for events, sent for messages, notes for notices and men for the
// walk that was ordered.
class MouseTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Only the address is kept; the router is not owned here. Most tests reach it through the
    // handler, but the CursorModeClick tests call it directly to see its return value.
    router = &WireGameInput();
    platform::ScreenCursors().SetWindowless(true);
    InstallCursorHooks();
    cursor = std::make_unique<Tqm_Cursor>();
    // The global gets a bare pointer while the unique_ptr stays the owner, which is why TearDown
    // restores the globals before it resets the cursor.
    globals.Set(qm_Cursor, cursor.get());
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    globals.Set(qm_StageCtrl, &stage);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    // The own character gets number 7. Tests depend on it: GroundClickByScene makes ship 7 the own
    // ship, and the characters meant as others carry different numbers.
    men.OwnMan = &own;
    own.Id = 7;
    globals.Set(qm_Role1, &role);
    globals.Set(qm_MapCtrl, &mapCtrl);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_GameSet, &gameSet);
    globals.Set(Commute, &link);
    // Tests assign these pointers directly, often to objects on their own stack, as in
    // qm_ControlForm = &panel. Registering them here lets TearDown put the earlier values back, so
    // no global is left pointing at a local that has gone. A test that assigns a further global
    // has to guard it itself.
    globals.Keep(qm_ControlForm, qm_MessageForm, qm_OKCancelForm, TextInputForm, DrillWugon, DrelTextInputForm, MibDraw, KDraw,
                 QoFight, qm_Qo);
    // Both windows are known to the handler and shown from the start. Probe a sits in the first
    // and probe b in the second, so a test can make one window modal or close a pop-up and see
    // whether the other still gets the press.
    for (TestForm* f : {&formA, &formB}) {
      f->Visible = true;
      handler.AddForm(f);
    }
  }
  void TearDown() override {
    // The text window a test hands the module goes with the test.
    NpcTalkView().FreeTextWindow();
    // The globals go back before the cursor and the base fixture are taken down; in the other
    // order qm_Cursor would for a moment point at a freed object.
    globals.Restore();
    cursor.reset();
    WidgetTest::TearDown();
  }
  // Sets what lies under the mouse by hand instead of letting a drawn frame find it. The
  // coordinates therefore need not lie over the hovered object; they matter where the ground
  // target or a logged position is checked.
  void Press(TObject* hover, platform::TMouseButton b = mbLeft, int32_t x = 10, int32_t y = 10) {
    handler.Hover = hover;
    handler.MouseDown(b, 0, x, y);
  }
  // Adds the release at the same point, so the next press does not start with a button still held.
  // Tests that look at the state during the press, such as the kept thumb or a drop flag, use
  // Press and release by hand.
  void Click(TObject* hover, platform::TMouseButton b = mbLeft, int32_t x = 10, int32_t y = 10) {
    Press(hover, b, x, y);
    handler.MouseUp(b, 0, x, y);
  }
  // Gives the target as "x,y", or an empty string when no move was ordered. It goes by Move and
  // not by the target, which may still hold an older point. For the same reason a test that loops
  // over cases sets Move back to None, or an earlier walk would count for the next case.
  std::string Walked() const {
    if (men.Move == Tqm_ManManager::MoveKind::None) return "";
    return std::to_string(men.TargetX) + "," + std::to_string(men.TargetY);
  }
  // An empty string stands for no notice at all. Only the newest text is returned, so loops clear
  // Notices first to keep one case's refusal from passing for the next one's.
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }

  // Declared ahead of the scene and the probes, which keep its address. Members are destroyed in
  // reverse order, so the log outlives all of them.
  Log log;
  std::unique_ptr<Tqm_Cursor> cursor;
  Tqm_InputRouter* router = nullptr;
  Tqm_StageCtrl stage;
  Scene scene{&log};
  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_Role role;
  Tqm_MapCtrl mapCtrl;
  Tqm_NoteForm notes;
  Tqm_GameSet gameSet;
  Tqm_Commute link;
  std::vector<std::string> sent;
  // Stands in for the connection: each message is kept whole in sent, and the full length is
  // returned, as for a complete send. Tests compare these strings byte by byte and clear the
  // vector between cases.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  TestForm formA, formB;
  // The probes come after the two forms because their constructors take the forms as parents;
  // members are built in declaration order.
  Probe a{&formA, &log, "a"};
  Probe b{&formB, &log, "b"};
};

// ---- the first steps -------------------------------------------------------------

TEST_F(MouseTest, TheMiniGameTakesThePressFirst) {
  scene.SceneKind = 3;  // the mini game gets everything, the windows nothing
  Press(&a);
  // The second press uses the right button to show that the mini game takes both. Two equal
  // entries are expected since the button is not written down.
  Press(nullptr, mbRight);
  EXPECT_EQ(log, (Log{"minigame down", "minigame down"}));
  EXPECT_EQ(handler.Active, nullptr);
  qm_StageCtrl = nullptr;  // no stage controller: nothing
  log.clear();
  // The scene leaves the mini game here, so an empty log can only come from the missing stage
  // controller and not from the mini game taking the press.
  scene.SceneKind = 0;
  Press(&a);
  EXPECT_TRUE(log.empty());
}

TEST_F(MouseTest, ThePressOnTheNewsPagesMovesOnWhateverTheButton) {
  for (platform::TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
    // A fresh controller for each button is needed because the press itself changes CurrentStage
    // from the news to the following stage. With a shared one the second button would already be
    // pressed on the login stage.
    Tqm_StageCtrl news;
    news.CurrentStage = Tqm_StageCtrl::kStageNews;
    news.FollowingStage = Tqm_StageCtrl::kStageLogin;
    qm_StageCtrl = &news;
    Press(&a, button);
    EXPECT_EQ(news.CurrentStage, Tqm_StageCtrl::kStageLogin);
    EXPECT_TRUE(log.empty());
    news.Destroy();
  }
  // The controllers of the loop have gone out of scope, so the global must point at the fixture's
  // stage again.
  qm_StageCtrl = &stage;
}

// ---- pop-ups ------------------------------------------------------------------------

// A window of class Base that writes down the presses it gets itself.
template <class Base>
struct Logged : Base {
  // The members are reached through this-> because Base is a template parameter, and names
  // inherited from such a base are not found without it. Releases are not overridden, so MouseUp
  // still runs the code of Base.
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

TEST_F(MouseTest, PopupsByKind) {
  // Each case names the kind of pop-up, what lies under the mouse and the button, then whether the
  // pop-up stays and who gets the press. In the second case the right press on a row closes the
  // pop-up, yet the row still logs "row rdown": closing and passing the press on are separate
  // decisions. The fourth closes too, but its log stays empty.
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
    // Button flags and focus are cleared so that each case starts as if no button was held and no
    // window was active.
    handler.MouseFlags = 0;
    handler.Active = nullptr;
    std::unique_ptr<Tqm_GrBasic> pop;
    // The three classes differ in how the dispatch treats them, not in what they log: all are
    // named "pop". So a different result for the same press comes from the type, as with a left
    // press elsewhere, which gives "pop down" for the ranking kind and "b down" for the plain one.
    if (c.kind == 1) pop = std::make_unique<Logged<Tzor_RankPop>>(&log);
    else if (c.kind == 2) pop = std::make_unique<Logged<TB_SelectForm>>(&log);
    else pop = std::make_unique<Logged<TestForm>>(&log);
    Probe* row = new Probe(pop.get(), &log, "row");  // freed with the pop-up
    handler.AddForm(pop.get());
    handler.SetPopup(pop.get());
    pop->Visible = true;
    // The casts give the branches one common pointer type, which the conditional operator needs
    // because row and pop-up are of different classes.
    TObject* hover = c.on == 0 ? static_cast<TObject*>(row) : c.on == 1 ? static_cast<TObject*>(pop.get()) : &b;
    Click(hover, c.button);
    EXPECT_EQ(handler.Popup != nullptr, c.stays);
    EXPECT_EQ(pop->Visible, c.stays);
    Log events;
    // Click also releases the button, and a probe logs that. The case tables list presses only, so
    // the entries ending in "up" or "rup" are left out before comparing.
    for (const std::string& e : log)
      if (e.find(" up") == std::string::npos && e.find(" rup") == std::string::npos) events.push_back(e);
    EXPECT_EQ(events, c.events);
    // The handler has to let go of the pop-up before the unique_ptr frees it at the end of the
    // iteration; it still holds the pointer from AddForm.
    handler.Forget(pop.get());
  }
}

TEST_F(MouseTest, TheDropDownListsArrowsAndThumbTakeThePressesOfADrawnFrame) {
  int32_t index = 1;
  // The counter hands out 1 to 5, so each picture name has its own index and none has 0. This is
  // done before the combo box is made.
  for (const char* name : {"Pelk001", "cwugon21", "cwugon22", "cwugon23", "cwugon24"}) canvas.names[name] = index++;
  auto* owner = new TestForm();
  owner->SetBounds(300, 300, 200, 100);
  owner->Visible = true;
  handler.AddForm(owner);
  auto* combo = new TB_ComboBox(owner);  // freed with its owner
  combo->MoveBy(0, 0);
  // The 21 rows are more than the list shows, so it has something to scroll. The drag at the end
  // expects a top index of 21 - 9 = 12, which leaves rows 12 to 20 from the top index on.
  for (int i = 0; i < 21; ++i) combo->AddItem("row" + std::to_string(i));
  combo->ToggleList();
  TB_SelectForm& list = *combo->List;
  ASSERT_EQ(handler.Popup, &list);
  // A tick and a frame (it finds what lies under the mouse), then the press.
  globals.Keep(qm_NowTime);
  // One turn of the loop: time passes, the forms are reset, then everything is drawn. The drawing
  // finds what lies under the mouse, so the position has to be set before this is called.
  const auto frame = [&] {
    qm_NowTime += 300;  // a pressed arrow is up again
    handler.ResetForms();
    Frame();
  };
  // Presses the middle of a part by real coordinates. Unlike the fixture's Press it does not set
  // Hover, so the part must be drawn and found in the frame before the press. This also proves
  // that the arrows and the thumb can be hit where they stand.
  const auto pressOn = [&](const Tqm_GrBasic* part) {
    const TRect r = part->ScreenRect();
    const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    handler.SetMousePos(x, y);
    frame();
    handler.MouseDown(mbLeft, 0, x, y);
  };
  const auto release = [&] { handler.MouseUp(mbLeft, 0, handler.MouseX, handler.MouseY); };
  // Two presses on the lower arrow move the top index from 0 to 2 and one on the upper arrow
  // brings it back to 1. The pop-up must still be the list after each of them, since a press on
  // its own controls does not close it.
  pressOn(list.DownButton);
  release();
  pressOn(list.DownButton);
  release();
  EXPECT_EQ(list.TopIndex, 2);
  EXPECT_EQ(handler.Popup, &list);
  pressOn(list.UpButton);
  release();
  EXPECT_EQ(list.TopIndex, 1);
  pressOn(list.Thumb);
  EXPECT_TRUE(list.Dragging);
  // 1000 lies far below the list, so the thumb would leave its track if it simply followed the
  // mouse. It is expected to stop at ThumbMax, with the last page of rows shown. The button is
  // still held here, as no release followed the press.
  handler.SetMousePos(handler.MouseX, 1000);  // dragged to the bottom
  frame();
  EXPECT_EQ(list.Thumb->Top, list.ThumbMax);
  EXPECT_EQ(list.TopIndex, 21 - 9);
  EXPECT_TRUE(list.Visible);
  // The handler must drop the list and the window before the window is deleted, because deleting
  // it also frees the combo box.
  handler.SetPopup(nullptr);
  handler.RemoveForm(owner);
  handler.Forget(owner);
  delete owner;
}

TEST_F(MouseTest, LookupListKeepsItsScrollControlsAndClosesOnTheRest) {
  TDrel_TextInputForm lookup;
  DrelTextInputForm = &lookup;
  Logged<TDrel_TextInputPop> list(&log, "list");
  list.SetBounds(0, 0, 100, 120);
  // The thumb and the buttons have to exist before the cases below hover over them.
  list.CreateControls();
  // Hangs the list on the lookup window that the global points at, so the list in the pop-up slot
  // is also the one the lookup window calls its own.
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
  // The list is put back into the pop-up slot and shown for each case, as three of the five close
  // it. In the first two the press goes to a scroll control and the log stays empty, since those
  // controls are real ones and write nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    handler.MouseFlags = 0;
    handler.Active = nullptr;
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
    // A kept press leaves both low bits of the flags set, so masking with 3 gives 3. The release
    // below clears the way for the next case.
    if (c.stays) {
      EXPECT_EQ(handler.MouseFlags & 3, 3);
    }
    handler.MouseUp(c.button, 0, 10, 10);
  }
  handler.SetPopup(nullptr);
  handler.Forget(&list);
}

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
  // The slot and the window's visibility are two things: this press empties the slot but the list
  // stays shown. The left press that follows does both, hiding the list and emptying the slot.
  EXPECT_EQ(handler.Popup2, nullptr);
  EXPECT_TRUE(list.Visible);
  handler.MouseUp(mbRight, 0, 10, 10);
  // A left press on the list hides it and is the list's own.
  log.clear();
  handler.SetPopup2(&list);
  Press(&list);
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(handler.Popup2, nullptr);
  // Only the first entry is compared: what matters is that the list itself was the first to answer
  // the press.
  EXPECT_EQ(log.front(), "list down");
  handler.Forget(&list);
}

// ---- the modal window and the cursor's modes ------------------------------------------

TEST_F(MouseTest, ModalWindowKeepsThePressesOnWindowsButNotTheMapObjects) {
  Npc npc(&log);
  // The second window becomes modal. Probe a belongs to the first, so its press must vanish; the
  // NPC and the bare ground are refused as well. Probe b lies inside the modal window and is the
  // only one to answer.
  handler.SetModal(true, &formB);
  Press(&a);
  Press(&npc);  // the NPC does not answer while a window is modal
  Press(nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Walked(), "");
  Press(&b);
  EXPECT_EQ(log, Log{"b down"});
}

TEST_F(MouseTest, CursorModesByNumber) {
  TDrel_DrillWugon drill;
  TDrel_Form& page = NpcTalkView().PutTextWindow(new TDrel_Form);
  // Each case pairs a cursor number with the cursor's mode, since the same number behaves
  // differently by mode: 45 in mode 0 asks the practice to stop, in mode 1 it only swallows the
  // press, and 47 blocks the press in mode 0 but lets it through in mode 3.
  struct Case {
    const char* name;
    int32_t number;
    uint8_t mode;
    bool drill, choose;
    bool passes;  // the press reaches the window
    uint8_t stopRequest;
    // Stands for two values at once. With 1 the pending value stays 9 and AutoMode stays 1; with 0
    // both are expected to be 0.
    uint8_t choiceKept;  // the list window's pending choice stays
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
    drill.Idle = 0;
    NpcTalkView::SetPendingValue(page, 9);
    // The recipe window is the module's while it is open; one that is not
    // open stays the case's own.
    auto recipes = std::make_unique<TMib_ComChooseForm2>();
    // The reference is taken before the pointer may be moved into the module. Moving a unique_ptr
    // hands over ownership and leaves the object where it is, so the checks at the end can read
    // AutoMode whether or not the window was placed.
    TMib_ComChooseForm2& choose = *recipes;
    choose.AutoMode = 1;
    DrillWugon = c.drill ? &drill : nullptr;
    if (c.choose)
      CraftingView().PlaceRecipeWindow(std::move(recipes));
    else
      CraftingView().FreeRecipeWindow();
    cursor->CursorMode = c.mode;
    // The picture file is the same for every case; the number alone tells the dispatch which rule
    // applies.
    cursor->LoadAndSetCursor(1, c.number, "cursor\\cur50_02.ani");
    // The practice window keeps other presses from the windows: press on it.
    if (c.drill) {
      drill.Visible = true;
      handler.AddForm(&drill);
    }
    Press(c.drill ? static_cast<TObject*>(drill.Buttons[0]) : &a);
    EXPECT_EQ(!log.empty(), c.passes);
    EXPECT_EQ(drill.Idle, c.stopRequest);  // a press on the map ends the practice
    EXPECT_EQ(page.PendingValue(), c.choiceKept ? 9 : 0);
    // Dropping the choice also ends the crafting's repetitions.
    EXPECT_EQ(choose.AutoMode, c.choiceKept ? 1 : 0);
    handler.MouseUp(mbLeft, 0, 10, 10);
    handler.Forget(&drill);
    // A custom cursor left active would take the next case's press, so it is switched off together
    // with the mode.
    cursor->SetCustomActive(false);
    cursor->CursorMode = 0;
  }
}

TEST_F(MouseTest, CursorModeClickByWhatLiesUnderTheMouse) {
  Tqm_ControlForm panel;
  qm_ControlForm = &panel;
  Logged<Tqm_Button> panelButton(&log, "panel button");
  // The button lives on the stack, so its parent is cleared and the panel takes it as a child. It
  // has to be removed from the panel before the test ends, as children are otherwise freed with
  // their parent.
  panelButton.Parent = nullptr;
  panel.AddChild(&panelButton);
  Logged<Tqm_NoteForm> logWindow(&log, "log");
  // For this test the message log is both a thing to press on and the place where notices land.
  // The notice of a broken composing is therefore read from this window and not from the fixture's
  // notes.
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
    notes.Notices.clear();
    SkillsView().FreeGoldStoveForm();  // the last case's
    TPelk_GoldStoveForm unplaced;
    // Cases without the stove still write to PendingItem, so the reference falls back to a local
    // form that the module knows nothing about.
    TPelk_GoldStoveForm& stove = c.stove ? SkillsView().PlaceGoldStoveForm(std::make_unique<TPelk_GoldStoveForm>()) : unplaced;
    stove.PendingItem = 5;
    skill.PracticeAt = 7;
    SkillsView().SetHighLevelSkill(c.skill ? &skill : nullptr);
    cursor->LoadAndSetCursor(1, c.number, "cursor\\cur50_02.ani");
    handler.Hover = c.on == 0 ? static_cast<TObject*>(&panelButton) : c.on == 1 ? &logWindow : nullptr;
    // Calls the router directly because the result is the point: true means the press ends here,
    // false lets the dispatch go on. In the last two cases nothing is handled and cursor 47 stays
    // as it was.
    EXPECT_EQ(router->CursorModeClick(handler, c.button, 0, 10, 10), c.handled);
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(cursor->CurrentCursor, c.cursorAfter);
    if (c.stove) {
      // Breaking off a composing does four things: the pending item is dropped, a notice is
      // written, one message is sent and the cursor returns to 0.
      EXPECT_EQ(stove.PendingItem, 0);
      ASSERT_FALSE(logWindow.Notices.empty());
      EXPECT_EQ(logWindow.Notices.back().text, "合成中断");
      ASSERT_EQ(sent.size(), 1u);
    }
    // Covers two cases, cursor 88 and cursor 47. With 47 the router reports the press as not
    // handled and keeps the cursor, yet the running practice must be over all the same.
    if (c.skill && !c.stove) {
      EXPECT_EQ(skill.PracticeAt, 0u);  // the running practice ends
    }
    cursor->SetCustomActive(false);
    sent.clear();
  }
  panel.RemoveChild(&panelButton);
  // The local window is about to go out of scope, so the global returns to the fixture's notes.
  qm_NoteForm = &notes;
}

// A composing broken off by a press lets a hired porter go: the server is
// told, and the porter's round stores nothing afterwards.
TEST_F(MouseTest, BreakingOffAComposingLetsTheHiredPorterGo) {
  // A fixed clock makes the later step of 6000 ms exact, and the guard puts the real value back
  // afterwards.
  test_support::ScopedGlobal now(qm_NowTime, 100000u);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(role.AddItem(1001, 3, 4, 0));
  TPelk_HighLevelSkill skill;
  // The porter is set to carry the same item, by number and both bytes, that was just put into the
  // bags fifty times. Without matching goods an empty result from the later round would prove
  // nothing.
  skill.PorterItems = {{{1001, 3, 4}, {}, {}}};
  skill.PorterKind = 1;
  skill.PorterStartTime = qm_NowTime;
  SkillsView().SetHighLevelSkill(&skill);
  SkillsView().PlaceGoldStoveForm(std::make_unique<TPelk_GoldStoveForm>());
  cursor->LoadAndSetCursor(1, 89, "cursor\\cur50_02.ani");
  handler.Hover = nullptr;
  EXPECT_TRUE(router->CursorModeClick(handler, mbLeft, 0, 10, 10));
  // Both messages are expected, and in this order. The length is given explicitly for each, so the
  // strings hold exactly two bytes.
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x9E\x26", 2), std::string("\xA0\x1F", 2)}));
  EXPECT_EQ(LastNote(), "合成中断");
  EXPECT_FALSE(SkillsModule::Get().PorterCarries());
  sent.clear();
  qm_NowTime += 6000;
  // Runs the porter's round by hand once enough time has passed. Nothing may be sent, which shows
  // the round was really ended and not just hidden by the earlier check.
  skill.Process();
  EXPECT_TRUE(sent.empty());
  cursor->SetCustomActive(false);
}

TEST_F(MouseTest, PracticeAndSideSelectionWindowsKeepTheMouse) {
  TDrel_DrillWugon drill;
  TZor_WCGSelParty* sides = nullptr;
  Tqm_MessageForm box;
  qm_MessageForm = &box;
  Tqm_TextInputForm prompt;
  TextInputForm = &prompt;
  // The keeping window loses its hold in three ways here: the message box is shown, the text
  // prompt is shown, or, for practice alone, the cursor is in mode 2. The side selection ignores
  // the cursor's mode, so its case with mode 2 still loses the press.
  struct Case {
    const char* name;
    bool drill, sides;
    uint8_t cursorMode;
    int on;  // 0 another window, 1 the keeping window's button, 2 the map
    bool boxShown, promptShown;
    bool reaches;
  } cases[] = {
      {"practice: another window is lost", true, false, 0, 0, false, false, false},
      {"practice: the map is lost too", true, false, 0, 2, false, false, false},
      {"practice: its own button", true, false, 0, 1, false, false, true},
      {"practice: the message box lets it through", true, false, 0, 0, true, false, true},
      {"practice in mini-game mode 2", true, false, 2, 0, false, false, true},
      {"sides: another window is lost", false, true, 0, 0, false, false, false},
      {"sides: whatever the cursor mode", false, true, 2, 0, false, false, false},
      {"sides: the text prompt lets it through", false, true, 0, 0, false, true, true},
      {"sides: its own button", false, true, 0, 1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    handler.MouseFlags = 0;
    handler.Active = nullptr;
    DrillWugon = c.drill ? &drill : nullptr;
    if (c.sides) {
      sides = &CompetitionsView().PlaceWCGSelParty(std::make_unique<TZor_WCGSelParty>());
    } else {
      CompetitionsView().FreeWCGSelParty();
    }
    box.Visible = c.boxShown;
    prompt.Visible = c.promptShown;
    cursor->CursorMode = c.cursorMode;
    // The pointer to the side window is null until its first case, and the drill branch keeps it
    // from being followed before then.
    Tqm_GrBasic* keeper = c.drill ? static_cast<Tqm_GrBasic*>(&drill) : sides;
    Tqm_GrBasic* keeperButton = c.drill ? static_cast<Tqm_GrBasic*>(drill.Buttons[1]) : sides->Buttons[1];
    keeper->Visible = true;
    handler.AddForm(keeper);
    TObject* hover = c.on == 0 ? static_cast<TObject*>(&a) : c.on == 1 ? static_cast<TObject*>(keeperButton) : nullptr;
    Click(hover);
    // What counts as reaching differs by target: the ground shows it by a walk, the keeper's
    // button by becoming the active window, and the probe by an entry in the log.
    if (c.on == 2) {
      EXPECT_EQ(Walked() != "", c.reaches);
    } else if (c.on == 1) {
      EXPECT_EQ(handler.Active == keeperButton, c.reaches);
    } else {
      EXPECT_EQ(!log.empty(), c.reaches);
    }
    // The side window is replaced in the next case and the drill is added again, so the handler
    // must forget the present keeper first.
    handler.Forget(keeper);
    men.Move = Tqm_ManManager::MoveKind::None;
  }
  cursor->CursorMode = 0;
}

TEST_F(MouseTest, WorkCursorKeepsTheWorkInItsZoneAndCancelsItElsewhere) {
  TMib_Draw draw;
  MibDraw = &draw;
  TMib_Work& work = BuildingView().PlaceMibWork(std::make_unique<TMib_Work>());
  TDrel_Form& page = NpcTalkView().PutTextWindow(new TDrel_Form);
  // The decoration under the pointer gives the work kind; the tool in hand
  // decides whether the press keeps the work (the map is an ordinary town).
  scene.MapId = 1001;
  struct Case {
    const char* name;
    int32_t kind;
    uint16_t tool;
    uint8_t action;
    bool cancelled;
  } cases[] = {
      {"an axe on a kind 1 decoration keeps the work", 1, 45010, 0, false},
      {"an advanced tool on a kind 4 decoration keeps it", 4, 45428, 0, false},
      {"a tool of another kind cancels it", 1, 45001, 0, true},
      {"a farm item on a kind 4 decoration cancels it", 4, 44201, 0, true},
      {"walking: the press is dropped", 1, 45001, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every value a cancel would reset is first set to something other than 0, so the checks can
    // tell kept from cleared. The tool in hand comes from the case.
    role.RestartWork(c.tool, 1, 4);
    draw.HitKind = c.kind;
    work.WorkPicture = 1;
    NpcTalkView::SetPendingValue(page, 4);
    role.FWorkSelect = 3;
    draw.WorkPickFlag = 1;
    // The last case repeats the third, tool 45001 on a kind 1 decoration, with action 1 in place
    // of 0. The mismatch that cancelled the work before now changes nothing, because a walking
    // character's press is dropped before the work is looked at.
    own.Action = c.action;
    cursor->ChangeCursor(22);
    Click(nullptr);
    // No case may walk, whether the work is kept or cancelled: while the work cursor is up the
    // ground does not act as ground.
    EXPECT_EQ(Walked(), "");
    EXPECT_EQ(cursor->CurrentCursor, c.cancelled ? 0 : 22);
    EXPECT_EQ(role.FWorkSelect, c.cancelled ? 0 : 3);
    EXPECT_EQ(draw.WorkPickFlag, c.cancelled ? 0 : 1);
    EXPECT_EQ(work.WorkPicture, c.cancelled ? 0 : 1);
    EXPECT_EQ(page.PendingValue(), c.cancelled ? 0 : 4);
    EXPECT_EQ(own.Action, c.action);
    cursor->ChangeCursor(0);
  }
}

TEST_F(MouseTest, AdvancedSkillWorkEndsOnAnyPressButOnAResourceSpot) {
  TPelk_HighLevelSkill skill;
  skill.AutoWorkIdle = 0;
  skill.WorkKind = 3;
  skill.WorkTarget = 40;
  SkillsView().SetHighLevelSkill(&skill);
  scene.Working = 1;
  Spot spot(&log);
  // A press on a resource spot neither ends the work nor selects the spot, so the log and the sent
  // messages both stay empty.
  Press(&spot);
  EXPECT_EQ(skill.AutoWorkIdle, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sent.empty());
  // The window under the mouse gets nothing from the press that ends the work: the log is still
  // empty at the end of the test.
  Press(&a);
  EXPECT_EQ(skill.AutoWorkIdle, 1);
  // The stop request names the zone: action 3, kind 3, zone 40.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), "\xA0\x04");
  // Numbers go low byte first: the target 40 is 0x28 and gives 28 00. The four bytes between the
  // opening two and these are not checked.
  EXPECT_EQ(sent[0].substr(6, 4), std::string("\x03\x03\x28\x00", 4));
  EXPECT_EQ(scene.Working, 0);
  EXPECT_EQ(LastNote(), "工作结束");
  EXPECT_TRUE(log.empty());
}

// ---- the pick cursors --------------------------------------------------------------------

// A work tool taken from the bar leaves its bar entry empty, its link kept.
// Ending the pick (left) or cancelling it (right) shows the entry again; a
// right press on nothing takes the pick up again and empties the entry of the
// page shown, and the decorations answer the work pick again.
TEST_F(MouseTest, APickFromTheBarGivesItsEntryBackAndARightPressTakesItAgain) {
  TMib_Draw draw;
  MibDraw = &draw;
  // The record the entry is filled from. Its first four values, 45010, 30, 90 and 1, are the ones
  // that come back in the bar as "45010 30 90 1".
  role.Bags[2][0] = RoleItemRec{45010, 30, 90, 1, 4, 0};
  role.UsedSlots[2] = 1;
  role.WorkToolId = 45010;
  // The page the bar shows. An entry whose page byte is 1 can be emptied again, one with 2 belongs
  // to a page out of sight and keeps its content.
  gameSet.ShortcutPage = 1;
  // Puts the entry's content into one string, in the order item, word, byte, used. The link fields
  // Slot, Bound and Page are left out, as they have to survive while the content comes and goes.
  const auto shown = [&] {
    const ShortcutEntry& e = role.Shortcuts[2];
    return std::to_string(e.ItemId) + " " + std::to_string(e.Word) + " " + std::to_string(e.ItemByte) + " " +
           std::to_string(e.Used);
  };
  struct Case {
    const char* name;
    platform::TMouseButton button;
    uint8_t page;  // the entry's page byte
    bool emptiedAgain;
  } cases[] = {
      {"the pick ends", mbLeft, 1, true},
      {"the pick is cancelled", mbRight, 1, true},
      {"an entry of another page stays", mbRight, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShortcutEntry& e = role.Shortcuts[2];
    // Starts from the state of a tool in hand: no content, but linked to slot 0 of the bag. The
    // link is what lets the entry be filled again when the pick ends.
    e = ShortcutEntry{};
    e.Slot = 0;
    e.Bound = 1;
    e.Page = c.page;
    cursor->ShortcutSlot = 2;
    cursor->ChangeCursor(20);
    cursor->PickMode = 1;
    Click(nullptr, c.button);
    EXPECT_EQ(cursor->CurrentCursor, 0);
    EXPECT_EQ(shown(), "45010 30 90 1");
    EXPECT_EQ(role.Bags[2][0].State, 20);
    draw.WorkPickFlag = 0;  // as the end of a child's work pick leaves it
    // The second press takes the pick up again. The cursor returns to 20 with its pick mode,
    // whichever button ended the pick before.
    Click(nullptr, mbRight);
    EXPECT_EQ(cursor->CurrentCursor, 20);
    EXPECT_EQ(cursor->PickMode, 1);
    EXPECT_EQ(shown(), c.emptiedAgain ? "0 0 0 0" : "45010 30 90 1");
    EXPECT_EQ(e.Bound, 1);
    EXPECT_EQ(draw.WorkPickFlag, 1);
  }
}

// While a choice of the list window waits, a pick that ends or is cancelled
// leaves nothing for a right press to take up again.
TEST_F(MouseTest, APendingChoiceLeavesNoPickToTakeUpAgain) {
  TDrel_Form& page = NpcTalkView().PutTextWindow(new TDrel_Form);
  for (platform::TMouseButton button : {mbLeft, mbRight}) {
    for (int32_t pending : {0, 7}) {
      SCOPED_TRACE(std::string(button == mbLeft ? "left" : "right") + " pending " + std::to_string(pending));
      NpcTalkView::SetPendingValue(page, pending);
      cursor->ChangeCursor(21);
      cursor->PickMode = 1;
      Click(nullptr, button);
      EXPECT_EQ(cursor->CurrentCursor, 0);
      Click(nullptr, mbRight);
      // With a pending choice the cursor stays at 0. Without one the result depends on how pick 21
      // ended: after a left press the right press brings up 20, after a cancel it brings back 21
      // itself.
      EXPECT_EQ(cursor->CurrentCursor, pending != 0 ? 0 : button == mbLeft ? 20 : 21);
      cursor->ChangeCursor(0);
      // The saved cursor is cleared as well, or the next combination could take up this one's
      // pick.
      cursor->SavedCursor = 0;
    }
  }
}

// The right press on the firework sets it off where the own character
// stands; on the child's work pick the decorations stop answering the pick.
// Neither is taken up again.
TEST_F(MouseTest, ARightPressSetsTheFireworkOffOrEndsTheChildsPick) {
  Tqm_CommandForm command;
  // The command window is needed for this test only, so it is guarded here and restored when the
  // test ends.
  test_support::ScopedGlobal<Tqm_CommandForm*> commandGuard(qm_CommandForm, &command);
  TMib_Draw draw;
  MibDraw = &draw;
  own.X = 640;
  own.Y = 480;

  cursor->ChangeCursor(44);
  cursor->SetUseSlot(37013, 3, 200);
  cursor->PickMode = 1;
  Click(nullptr, mbRight);
  EXPECT_EQ(cursor->CurrentCursor, 0);
  ASSERT_EQ(sent.size(), 1u);
  // The slot's values travel low byte first: item 37013 is 0x9095 and gives 95 90, 3 gives 03 00
  // and 200 gives the single byte C8. The position follows as two packed numbers, 640 and 480.
  EXPECT_EQ(sent[0].substr(0, 7), std::string("\x8E\x05\x95\x90\x03\x00\xC8", 7));
  EXPECT_EQ(sent[0].substr(7, 8), PackLong(640) + PackLong(480));
  // A second right press must not set off another firework: the cursor stays at 0 and the count of
  // messages stays at one.
  Click(nullptr, mbRight);
  EXPECT_EQ(cursor->CurrentCursor, 0);
  EXPECT_EQ(sent.size(), 1u);

  draw.ChildPickFlag = 1;
  cursor->ChangeCursor(64);
  cursor->PickMode = 1;
  Click(nullptr, mbRight);
  EXPECT_EQ(cursor->CurrentCursor, 0);
  EXPECT_EQ(draw.ChildPickFlag, 0);
  Click(nullptr, mbRight);
  EXPECT_EQ(cursor->CurrentCursor, 0);
}

// Items 37380 and 58590 in hand: a press on another character uses the
// item on him (its value byte from the item table) and takes it out of the
// bag and off the bar; a press on oneself or on nothing only ends the pick.
TEST_F(MouseTest, AnItemInHandIsUsedOnTheCharacterPressed) {
  Tqm_Man other;
  other.Id = 0x01020304;
  struct Case {
    const char* name;
    uint16_t item;
    int32_t cursorNo;
    TObject* on;
    uint8_t kind;  // 0: nothing is sent
  } cases[] = {
      {"37380 on another character", 37380, 71, &other, 18},
      {"58590 on another character", 58590, 70, &other, 11},
      {"on oneself", 37380, 71, &own, 0},
      {"on nothing", 58590, 70, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Adds one record to the item table per case. The raised count serves as the new position, and
    // the index by item number must point to it, or the value byte could not be looked up.
    const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetItemId(c.item);
    // The value byte is set to 9 and comes back as the fifth byte of the message, after the two
    // opening bytes, the kind and a zero.
    gamedata::ItemRecords[position].SetU8(173, 9);
    gamedata::ItemIdIndex[c.item] = position;
    // Bags and counts are emptied together, so the item added next is the only one carried and a
    // leftover from the last case cannot hide that it was used up.
    role.Bags = {};
    role.UsedSlots = {};
    ASSERT_TRUE(role.AddItem(c.item, 0, 9, 20));
    role.Shortcuts[4] = ShortcutEntry{c.item, 0, 9, 1, 0, 0, 1};
    sent.clear();
    cursor->ShortcutSlot = 4;
    cursor->UseItemId = c.item;
    cursor->ChangeCursor(c.cursorNo);
    cursor->PickMode = 1;
    Click(c.on);
    EXPECT_EQ(cursor->CurrentCursor, 0);
    EXPECT_EQ(cursor->SavedCursor, 0);
    bool carried = false;
    for (const auto& bag : role.Bags)
      for (const RoleItemRec& r : bag) carried = carried || r.ItemId == c.item;
    if (c.kind == 0) {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(carried);
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    // The zero byte is built by count, because a literal holding it would end there when turned
    // into a string. The other character's number closes the message as a packed value.
    EXPECT_EQ(sent[0], std::string("\x98\x96", 2) + static_cast<char>(c.kind) + std::string(1, '\0') + '\x09' +
                           PackLong(0x01020304));
    EXPECT_FALSE(carried);
    EXPECT_EQ(role.Shortcuts[4].ItemId, 0);
  }
  // These tables are shared by the whole program, so the added records are wiped for the tests
  // that follow.
  gamedata::ItemRecords.fill({});
  gamedata::ItemCount = 0;
  gamedata::ItemIdIndex.fill(0);
}

// ---- the map objects --------------------------------------------------------------------

TEST_F(MouseTest, MapObjectPressesByClass) {
  GroundItem item(&log);
  Npc npc(&log);
  Horse horse(&log);
  Cart cart(&log);
  HomeModule module(&log);
  struct Case {
    const char* name;
    TObject* hover;
    uint8_t mode;
    // Written into status word 9. The cases pin the limits: an NPC still answers at 70 and refuses
    // at 71, while a ground item already refuses at 31, unless the scene is of kind 2, where it is
    // selected as usual.
    int16_t faint;
    bool modal, changing, follower;
    Log events;
    std::string note;
    bool walks;
  } cases[] = {
      {"ground item", &item, 0, 0, false, false, false, {"item select"}, "", false},
      {"ground item while fainted", &item, 0, 31, false, false, false, {}, "昏迷中......", false},
      {"ground item while fainted in a battle", &item, 2, 31, false, false, false, {"item select"}, "", false},
      {"NPC at faint 70", &npc, 0, 70, false, false, false, {"npc select"}, "", false},
      {"NPC at faint 71", &npc, 0, 71, false, false, false, {}, "昏迷中......", false},
      {"NPC during a scene change", &npc, 0, 0, false, true, false, {}, "", false},
      {"horse", &horse, 0, 0, false, false, false, {"horse ride"}, "", false},
      {"horse during a scene change", &horse, 0, 0, false, true, false, {}, "", false},
      {"cart for a group follower is the ground", &cart, 0, 0, false, false, true, {}, "", false},
      {"cart on foot", &cart, 0, 0, false, false, false, {"cart select"}, "", false},
      {"home module at home", &module, 8, 0, false, false, false, {"module select"}, "", false},
      {"home module elsewhere is the ground", &module, 0, 0, false, false, false, {}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    notes.Notices.clear();
    men.Move = Tqm_ManManager::MoveKind::None;
    handler.MouseFlags = 0;
    scene.SceneKind = c.mode;
    scene.SceneWait = c.changing;
    role.FStatus[9] = static_cast<uint16_t>(c.faint);
    // Any group other than 0 will do for the follower case. The cart then does not log a
    // selection, and no walk follows either.
    own.Group = c.follower ? 3 : 0;
    Click(c.hover);
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(Walked() != "", c.walks);
  }
}

// A press on a follower: a mercenary says one of its lines, an escort cart
// says nothing; neither press walks.
TEST_F(MouseTest, APressOnAFollowerMakesItSayALine) {
  Tqm_Man owner;
  owner.Id = 77;
  Tqm_Car mercenary(&owner);
  mercenary.SetKind(43003);
  Tqm_Car cart(&owner);
  cart.SetKind(47040);
  Click(&mercenary);
  EXPECT_EQ(mercenary.Speaking, 1);
  // The line said may be any of several, so the test asks only that there is a text and not which
  // one.
  EXPECT_FALSE(mercenary.SpeechText.empty());
  Click(&cart);
  EXPECT_EQ(cart.Speaking, 0);
  EXPECT_EQ(Walked(), "");
}

TEST_F(MouseTest, PressOnACharacter) {
  Tqm_Man other;
  other.Id = 44;
  Tqm_ControlForm panel;
  qm_ControlForm = &panel;
  Tqm_PlayerManager online;  // the whisper target must be on line
  // Both numbers used below are put on line, since the second half of the test changes the pressed
  // character from 44 to 45.
  test_support::AddPlayers(online, {Tqm_Player(44, "other"), Tqm_Player(45, "fifth")});
  test_support::ScopedGlobal onlineGuard(qm_PlayerManager, &online);
  // Click-to-talk: the control panel, or the ship panel first.
  Click(&other);
  // With the option off the press names no target. This first check makes the next one meaningful,
  // as the target can then only come from the option.
  EXPECT_EQ(panel.WhisperTargetId, 0);
  gameSet.Options[17] = 1;  // the settings window's click-to-talk option
  Click(&other);
  EXPECT_EQ(panel.WhisperTargetId, 44);
  TDrel_CtrlBoat& boat = SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  // The number changes so that a target of 45 proves the new press was handled; with 44 the old
  // value would pass as well.
  other.Id = 45;
  Click(&other);
  // The ship panel names the control panel's target and whispers.
  EXPECT_EQ(panel.WhisperTargetId, 45);
  EXPECT_EQ(boat.ChannelButton->Value, 1);
  // A press on the own riding character sends nothing and walks nowhere.
  sent.clear();
  own.Figure = 20;
  own.Riding = 1;
  scene.SceneKind = 0;
  Click(&own);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Walked(), "");
}

TEST_F(MouseTest, CrossServerNpcs) {
  Npc npc(&log);
  link.AlternateServer = 1;
  // The map decides first: on 15049 any NPC number sends the request, lobby open or not, while on
  // 15044 the number picks what opens. An open lobby stops this on 15044, so number 41247 does
  // nothing there.
  struct Case {
    const char* name;
    uint16_t map, number;
    bool lobbyOpen;
    bool sends, lobby, pop;
  } cases[] = {
      {"map 15049: any NPC sends the request", 15049, 1, false, true, false, false},
      {"map 15049 with the lobby open", 15049, 41246, true, true, false, false},
      {"map 15044: the lobby NPC", 15044, 41246, false, false, true, false},
      {"map 15044: the tournament NPC", 15044, 41247, false, false, false, true},
      {"map 15044: another NPC", 15044, 5, false, false, false, false},
      {"map 15044 with the lobby open", 15044, 41247, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    sent.clear();
    own.MapNo = c.map;
    npc.Number = c.number;
    TZor_WCGForm* open = nullptr;
    if (c.lobbyOpen) {
      open = &CompetitionsView().PlaceWCGForm(std::make_unique<TZor_WCGForm>());
    } else {
      CompetitionsView().FreeWCGForm();
    }
    Click(&npc);
    EXPECT_TRUE(log.empty());  // the NPC's own click is skipped
    EXPECT_EQ(sent == std::vector<std::string>{std::string("\x31\x61", 2)}, c.sends);
    // Counts only a lobby that this click opened; one the case placed itself is left out.
    EXPECT_EQ(!c.lobbyOpen && CompetitionsView().WCGForm() != nullptr, c.lobby);
    EXPECT_EQ(CompetitionsView().Pop_5() != nullptr, c.pop);
    if (c.pop) {
      EXPECT_EQ(CompetitionsView().Pop_5()->Page, 5);
      EXPECT_EQ(CompetitionsView().Pop_5()->Mode, 255);
      EXPECT_EQ(handler.ModalRoot, CompetitionsView().Pop_5());
      // The pop-up is modal, so it has to lose that state, be forgotten and be freed before the
      // next case; otherwise it would keep the next press from the NPC.
      handler.SetModal(false, nullptr);
      handler.Forget(CompetitionsView().Pop_5());
      CompetitionsView().FreePop_5();
    }
    // A lobby different from the placed one was made by the click. It must be the active window,
    // and it is removed so that the next case starts without one.
    if (CompetitionsView().WCGForm() && CompetitionsView().WCGForm() != open) {
      EXPECT_EQ(handler.Active, CompetitionsView().WCGForm());
      handler.Forget(CompetitionsView().WCGForm());
      CompetitionsView().FreeWCGForm();
    }
  }
  // Off the alternate server the NPC answers as usual.
  link.AlternateServer = 0;
  Click(&npc);
  EXPECT_EQ(log, Log{"npc select"});
}

// ---- the right button ---------------------------------------------------------------------

TEST_F(MouseTest, RightPressesByWhatLiesUnderTheMouse) {
  HomeModule module(&log);
  Child child(&log);
  Horse horse(&log);
  struct Case {
    const char* name;
    TObject* hover;
    Log events;
  } cases[] = {
      {"a window", &a, {"a rdown"}},
      {"a home module", &module, {"module right"}},
      {"a child", &child, {"child right"}},
      {"a horse", &horse, {"horse right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Click(c.hover, mbRight);
    EXPECT_EQ(log, c.events);
  }
  // Building placement (7) and furnishing (9): a right press while editing
  // turns the piece to its group's next kind, then reaches the window; not
  // editing, the kind stays.
  TMib_KDraw draw;
  KDraw = &draw;
  TZOR_KDraw& home = BuildingView().PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  struct Turn {
    int kind;
    uint8_t editing;
    int32_t from, to;
  } turns[] = {{7, 1, 3, 35}, {7, 1, 35, 3}, {7, 0, 3, 3}, {9, 1, 1, 2}, {9, 1, 4, 1}, {9, 0, 1, 1}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(std::to_string(t.kind) + " from " + std::to_string(t.from));
    scene.SceneKind = t.kind;
    // Picks the object whose kind is checked. Both editing flags are rewritten in each turn, so
    // just the one belonging to the scene can be on.
    TZOR_KDraw& view = t.kind == 7 ? static_cast<TZOR_KDraw&>(draw) : home;
    draw.Placing = t.kind == 7 ? t.editing : 0;
    home.Furnishing = t.kind == 9 ? t.editing : 0;
    if (t.kind == 7) draw.SelectKind(t.from);
    else home.SelectKind(t.from);
    // The variant counts from 0 where the kind counts from 1, so kind 4 goes with variant 3. It
    // has to agree with the selected kind before the turn.
    home.Variant = static_cast<uint8_t>(t.from - 1);
    log.clear();
    Click(&a, mbRight);
    EXPECT_EQ(view.PlaceKind, t.to);
    EXPECT_EQ(log, Log{"a rdown"});
  }
}

TEST_F(MouseTest, RightPressOnTheChatLinePastesTheClipboard) {
  Tqm_ControlForm panel;
  panel.Visible = true;
  qm_ControlForm = &panel;
  handler.AddForm(&panel);
  Tqm_Editor* chat = new Tqm_Editor(&panel);  // freed with the panel
  chat->Visible = chat->Enabled = true;
  chat->SetBounds(0, 0, 86, 20);
  // An editor in some other window is the counter-example: the same right press leaves its text
  // empty, so pasting belongs to the chat line and not to every editor.
  TestForm other;
  Tqm_Editor* elsewhere = new Tqm_Editor(&other);
  elsewhere->Visible = elsewhere->Enabled = true;
  elsewhere->SetBounds(0, 0, 86, 20);
  platform::SetClipboardText("abc");
  Click(chat, mbRight);
  EXPECT_EQ(chat->Text, "abc");
  Click(elsewhere, mbRight);
  EXPECT_EQ(elsewhere->Text, "");
  platform::SetClipboardText("");
  Click(chat, mbRight);
  EXPECT_EQ(chat->Text, "abc");
  handler.Forget(&panel);
}

// ---- the ground ------------------------------------------------------------------------

TEST_F(MouseTest, GroundClickRefusalsInTheirOrder) {
  // The first case sets all three conditions, the second two and the third one, so each notice
  // also proves its place in the order. The faint value of -1 shows that a negative word refuses
  // the ground as well.
  struct Case {
    const char* name;
    int16_t paralysis, sealed, faint;
    std::string note;
  } cases[] = {
      {"paralysed first", 1, 1, 1, "麻痹中......"},
      {"sealed", 0, 1, 1, "封穴中......"},
      {"fainted", 0, 0, -1, "昏迷中......"},
  };
  for (uint8_t mode : {0, 1, 6, 8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(mode));
      notes.Notices.clear();
      scene.SceneKind = mode;
      // The status words as the attribute messages set them (each carried
      // less 32768): 3 paralysis, 6 sealed acupoints, 9 faint.
      role.SetIndexedAttribute(62, 3, static_cast<uint16_t>(c.paralysis) - 32768);
      role.SetIndexedAttribute(62, 6, static_cast<uint16_t>(c.sealed) - 32768);
      role.SetIndexedAttribute(62, 9, static_cast<uint16_t>(c.faint) - 32768);
      Click(nullptr);
      EXPECT_EQ(LastNote(), c.note);
      EXPECT_EQ(Walked(), "");
    }
  }
}

// While a fight request waits for the other party's answer, a click on the
// ground says so and walks nowhere; in the other scene kinds it walks as ever.
TEST_F(MouseTest, GroundClickWhileAFightRequestWaits) {
  SendHqBattleTest(sender);
  // Makes sure the request really left the scene waiting; without that the loop would test
  // ordinary clicks.
  ASSERT_EQ(scene.FightWait, 1);
  for (uint8_t mode : {0, 1, 6, 8}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    notes.Notices.clear();
    men.Move = Tqm_ManManager::MoveKind::None;
    scene.SceneKind = mode;
    Click(nullptr);
    EXPECT_EQ(LastNote(), "稍待对方回应");
    EXPECT_EQ(Walked(), "");
  }
}

// Riding a cart or ferry, a click on the ground walks nowhere and says
// nothing, whatever the scene; once off it walks again.
TEST_F(MouseTest, GroundClickWhileRidingACartDoesNotWalk) {
  // Each scene kind is listed with the move it orders on foot. The click is tried with a cart and
  // then without, so the second pass proves that the cart alone held the first one back.
  const struct {
    uint8_t mode;
    Tqm_ManManager::MoveKind walk;
  } cases[] = {{0, Tqm_ManManager::MoveKind::Walk},
               {1, Tqm_ManManager::MoveKind::Scene},
               {6, Tqm_ManManager::MoveKind::Base},
               {8, Tqm_ManManager::MoveKind::Base}};
  for (const auto& c : cases) {
    for (const uint16_t cart : {uint16_t{1203}, uint16_t{0}}) {
      SCOPED_TRACE("mode " + std::to_string(c.mode) + ", cart " + std::to_string(cart));
      notes.Notices.clear();
      men.Move = Tqm_ManManager::MoveKind::None;
      scene.SceneKind = c.mode;
      scene.MapId = 1;
      role.FCarriageId = cart;
      Click(nullptr);
      EXPECT_EQ(men.Move, cart != 0 ? Tqm_ManManager::MoveKind::None : c.walk);
      EXPECT_EQ(LastNote(), "");
    }
  }
}

TEST_F(MouseTest, GroundClickByScene) {
  // With this origin a press at 11,20 leads to 112,220. The vertical value is 200 + 20; the
  // horizontal sum is 111 and comes out as the even 112, which is why the test presses at an odd
  // position.
  mapCtrl.OriginX = 100;
  mapCtrl.OriginY = 200;
  BuildingView building;
  Home& home = building.PlaceHomeHandle(std::make_unique<Home>(&log));
  TMib_KDraw hq;
  KDraw = &hq;
  TZOR_KDraw& furnish = building.PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  SeaEdit& sea = SeaView().PlaceSeaZoneEdit(std::make_unique<SeaEdit>(&log));
  // The own character (7) captains its ship: a click at sea steers it.
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  boats.OwnShipId = 7;
  boats.AddBoat(7, 1, "own", 50, 60, 100, 100);
  // The move kind says how the click was carried out, the events who was asked first. With scenes
  // 21003 and 22006 the home handler gets the map point; the walk follows only if it does not take
  // the press.
  struct Case {
    const char* name;
    uint8_t mode;
    uint16_t scene;
    uint8_t homeTakes, leap, ship, seaFlag;
    Tqm_ManManager::MoveKind move;
    Log events;
  } cases[] = {
      {"map: walk", 0, 1, 0, 0, 0, 0, Tqm_ManManager::MoveKind::Walk, {}},
      {"map: leap", 0, 1, 0, 1, 0, 0, Tqm_ManManager::MoveKind::Leap, {}},
      {"map: aboard on the open sea", 0, 1, 0, 0, 1, 1, Tqm_ManManager::MoveKind::Sail, {}},
      {"map: aboard by the coast", 0, 1, 0, 0, 1, 0, Tqm_ManManager::MoveKind::None, {}},
      {"element scene", 1, 300, 0, 0, 0, 0, Tqm_ManManager::MoveKind::Scene, {}},
      {"home the press is not taken", 1, 21003, 0, 0, 0, 0, Tqm_ManManager::MoveKind::Scene, {"home 112,220"}},
      {"home takes the press", 1, 22006, 1, 0, 0, 0, Tqm_ManManager::MoveKind::None, {"home 112,220"}},
      {"headquarters", 6, 1, 0, 0, 0, 0, Tqm_ManManager::MoveKind::Base, {}},
      {"home scene", 8, 1, 0, 0, 0, 0, Tqm_ManManager::MoveKind::Base, {}},
      {"sea zone editing", 12, 1, 0, 0, 0, 0, Tqm_ManManager::MoveKind::None, {"sea edit 11,20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    men.Move = Tqm_ManManager::MoveKind::None;
    ASSERT_NE(boats.OwnShip, nullptr);
    // Puts the own ship back to rest, because the case by the coast sets it moving and its state
    // is checked in every case.
    boats.OwnShip->SetState(0);
    scene.SceneKind = c.mode;
    scene.MapId = c.scene;
    home.take = c.homeTakes;
    men.LeapFlag = c.leap;
    role.FShipId = c.ship;
    boats.OnDeck = c.seaFlag;
    Press(nullptr, mbLeft, 11, 20);
    EXPECT_EQ(men.Move, c.move);
    if (c.move != Tqm_ManManager::MoveKind::None) {
      EXPECT_EQ(Walked(), "112,220");
    }
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(home.Consumed, 0);
    // The leap is good for one click: the flag is set by the case and must be 0 afterwards.
    EXPECT_EQ(men.LeapFlag, 0);
    // By the coast the own ship sets sail towards the point.
    EXPECT_EQ(boats.OwnShip->State, c.ship && !c.seaFlag ? 1 : 0);
    if (c.mode == 12) {
      EXPECT_EQ(sea.PressFlag, 1);
    }
    // Released by hand because the flag of the sea editing has to be seen both while the button is
    // down and after it is up.
    handler.MouseUp(mbLeft, 0, 11, 20);
    if (c.mode == 12) {
      EXPECT_EQ(sea.PressFlag, 0);
    }
  }
  // Placement: the building goes down on the press and is released after.
  scene.SceneKind = 7;
  hq.Placing = 1;
  Press(nullptr);
  EXPECT_EQ(hq.DropFlag, 1);
  handler.MouseUp(mbLeft, 0, 10, 10);
  EXPECT_EQ(hq.DropFlag, 0);
  EXPECT_EQ(hq.ReleaseFlag, 1);
  scene.SceneKind = 9;
  furnish.Furnishing = 1;
  TZOR_KBuildingNPC& layout = BuildingView().PlaceZorKBuildingNPC(std::make_unique<TZOR_KBuildingNPC>());
  // The press copies this count into SavedCount, so a value other than 0 is needed to see the
  // copy.
  layout.WorkingCount = 3;
  Press(nullptr);
  EXPECT_EQ(layout.SavedCount, 3);  // the layout before the press is kept for undoing
  EXPECT_EQ(furnish.DropFlag, 1);
}

// Moving a piece of the own house: the press in move mode picks it up, the
// frames go by with the button up, and the next press puts it down where
// the mouse is.
TEST_F(MouseTest, AFurnishingPressPutsDownThePiecePickedUpBefore) {
  // Kind 0 stays without parts and kinds 1 to 77 get one each, numbered ten times the kind, so
  // kind 33 refers to part 330. The shapes are packed and loaded like real ones.
  std::vector<building_packs::ShapeRecipe> kinds(78);
  for (int k = 1; k < 78; ++k) kinds[static_cast<size_t>(k)].parts = {{static_cast<uint16_t>(k * 10), 0, 0, 0}};
  BuildingView building;
  TZOR_KDraw& furnish = building.PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  TZOR_KBuildingNPC* const store = &building.PlaceZorKBuildingNPC(std::make_unique<TZOR_KBuildingNPC>());
  furnish.Packs.LoadShapes(building_packs::ShapePack(kinds));
  furnish.HouseMap = 23318;
  furnish.HouseStyle = 1;
  furnish.Room = furnish.Placement = {10, 10, 40, 40};
  for (KindEntryRd& g : furnish.Groups) g.Stock = 9;
  furnish.W = 960, furnish.H = 400;
  store->CurrentFloor = 36;
  scene.SceneKind = 9;
  // Asks the view itself which cell lies under a screen point, so the expected cells follow its
  // geometry and are not written into the test.
  const auto cellAt = [&](int32_t x, int32_t y) {
    int32_t a = 0, b = 0;
    furnish.ScreenToCell(x, y, a, b);
    return std::pair{a, b};
  };
  const auto [fromA, fromB] = cellAt(400, 300);
  const auto [toA, toB] = cellAt(480, 300);
  // The two points are 80 apart; if both fell into one cell, a piece that was never moved would
  // pass the final check.
  ASSERT_NE(std::pair(fromA, fromB), std::pair(toA, toB));
  furnish.PlaceFurnitureByRules(33, fromA, fromB);
  ASSERT_EQ(store->Working[0].Kind, 33);
  TZOR_HomeWorkForm& work = building.EnsureHomeWorkForm();
  work.Buttons[6]->OnMouseDown();  // the move mode
  // Runs the placement part of a frame alone, without drawing, so the test decides exactly how
  // many frames lie between press and release.
  const auto frame = [] { BuildingModule::Get().PlacementStep(); };
  // The pick-up press: held for two frames, then released.
  handler.MouseMove(0, 400, 300);
  Press(nullptr, mbLeft, 400, 300);
  frame();
  frame();
  handler.MouseUp(mbLeft, 0, 400, 300);
  // Once picked up, the piece is out of the layout's first entry and its kind is in hand. The
  // press was held for two frames, so this also shows that the second frame did not put it
  // straight down again.
  EXPECT_EQ(store->Working[0].Kind, 0);
  EXPECT_EQ(work.Mode, 3);
  EXPECT_EQ(furnish.PlaceKind, 33);
  // Frames with the button up, the mouse moves on.
  for (int i = 0; i < 3; ++i) frame();
  handler.MouseMove(0, 480, 300);
  frame();
  // The mouse has reached the new place, but with the button up the frames must not place
  // anything.
  EXPECT_EQ(store->WorkingCount, 0);
  // The next press puts it down.
  Press(nullptr, mbLeft, 480, 300);
  frame();
  handler.MouseUp(mbLeft, 0, 480, 300);
  // Every entry is searched instead of the first alone, so a piece put down twice would give 2 and
  // be noticed.
  int32_t placed = 0;
  for (const LayoutEntryRd& e : store->Working)
    if (e.Kind == 33) {
      ++placed;
      EXPECT_EQ(e.A, toA);
      EXPECT_EQ(e.B, toB);
    }
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(furnish.PlaceKind, 0);
  building.FreeHomeWorkForm();
}

// A map event that asks the server first (the town's chest) holds the map:
// until the answer comes a horse is not mounted and an NPC takes no press;
// a press on the ground, a horse or an NPC is a ground click, which the
// event's lock holds back for 3 seconds and then lets walk; the answer
// frees the map.
TEST_F(MouseTest, AMapEventWaitingForTheServerHoldsTheMap) {
  // Builds an archive in memory. The flag chooses whether each entry is compressed; the scripts
  // and objects of map 8000 are, the text pool is not.
  const auto packed = [](const std::vector<std::pair<std::string, datawriter::Bytes>>& entries, bool lzss) {
    datawriter::MrgWriter w;
    for (const auto& [name, bytes] : entries) w.Add(name, lzss ? datawriter::LzssEncode(bytes) : bytes);
    return Tqm_MrgFile::FromBytes(w.Build());
  };
  TMib_EventPack pack(nullptr, packed({{"8000", gendata::TownScript().Build()}}, true),
                      packed({{"Text", gendata::TextPoolEntry(gendata::DemoTexts())}}, false), nullptr);
  TMib_objArray objects(nullptr,
                        packed({{"8000", gendata::EventObjectsEntry("TownMap", gendata::TownObjects())}}, true));
  globals.Keep(SceneHooks);
  globals.Set(Mib_Event, &pack);
  globals.Set(MibObjects, &objects);
  own.SetMapNumber(8000);
  scene.MapId = 8000;
  objects.LoadMap(8000);
  Tqm_NPC chest;
  chest.MapId = 8;
  // Starts the event on the chest, which leaves it waiting for the server. Everything up to the
  // answer depends on this.
  ASSERT_TRUE(pack.Happen(8, &chest));
  Horse horse(&log);
  Npc npc(&log);
  for (TObject* under : std::initializer_list<TObject*>{nullptr, &horse, &npc}) {
    men.Move = Tqm_ManManager::MoveKind::None;
    Click(under);
    EXPECT_EQ(Walked(), "");
  }
  EXPECT_TRUE(log.empty());
  // The lock gives way after 3 seconds while the answer is still awaited.
  qm_NowTime += 3000;
  scene.Tick();
  ASSERT_TRUE(pack.FWait);
  for (TObject* under : std::initializer_list<TObject*>{nullptr, &horse, &npc}) {
    men.Move = Tqm_ManManager::MoveKind::None;
    Click(under);
    EXPECT_NE(Walked(), "") << (under == &npc ? "npc" : under ? "horse" : "ground");
  }
  // The presses on the horse and the NPC have walked but still mounted and selected nothing: as
  // long as the answer is awaited both count as ground.
  EXPECT_TRUE(log.empty());
  // The server allows the chest's line: the map is free again.
  datawriter::Bytes answer{12, 0, 0, 0, 12, 0};
  // The length is passed along because the answer holds zero bytes, at which a plain C string
  // would stop.
  pack.AnswerEvent(std::string_view(reinterpret_cast<const char*>(answer.data()), answer.size()));
  Click(&horse);
  EXPECT_EQ(log, Log{"horse ride"});
  Click(nullptr);
  EXPECT_NE(Walked(), "");
}

TEST_F(MouseTest, GroundClickWaitsAfterTheBattleScreen) {
  struct Case {
    uint32_t since;
    bool walks;
  } cases[] = {{250, false}, {251, true}};
  // The wait includes its last millisecond: 250 after the return the click is still dropped, at
  // 251 it walks.
  for (const Case& c : cases) {
    men.Move = Tqm_ManManager::MoveKind::None;
    handler.ResumeTime = qm_NowTime - c.since;
    Click(nullptr);
    EXPECT_EQ(Walked() != "", c.walks) << c.since;
  }
  // The resume time is still 251 ms back from the last case, which would let a click walk. The
  // refusal therefore comes from the scene change alone.
  scene.SceneWait = 1;
  men.Move = Tqm_ManManager::MoveKind::None;
  Click(nullptr);
  EXPECT_EQ(Walked(), "");
}

// The end of a battle gives the game screen back: a ground click in the
// next 250 ms is dropped, a later one walks.
TEST_F(MouseTest, AGroundClickRightAfterABattleEndsWaits) {
  TQo battle;
  qm_Qo = &battle;
  // Taken before the battle ends, so each case can set the clock to an exact distance from that
  // moment.
  const uint32_t end = qm_NowTime;
  battle.EndBattle();
  struct Case {
    uint32_t after;
    bool walks;
  };
  for (const Case& c : {Case{0, false}, Case{250, false}, Case{251, true}}) {
    men.Move = Tqm_ManManager::MoveKind::None;
    qm_NowTime = end + c.after;
    Click(nullptr);
    EXPECT_EQ(Walked() != "", c.walks) << c.after;
  }
}

// ---- the closing steps, release, move and double click ------------------------------------

TEST_F(MouseTest, ShownMapWindowsCloseOnAPressAndNothingElse) {
  TMib_MapForm& map = MapView().PlaceWorldMap(std::make_unique<TMib_MapForm>());
  handler.AddForm(&map);
  map.Visible = true;
  handler.MapFormOpen = true;
  // A press on an arrow moves the view at once and keeps the map open.
  const int32_t row = map.ViewRow;
  Click(map.UpButton);
  EXPECT_TRUE(handler.MapFormOpen);
  EXPECT_EQ(map.ViewRow, row - 1);
  EXPECT_EQ(map.ViewChosen, 1);
  Click(&map);
  // The press only clears the flag. The window itself disappears when the forms are next reset, so
  // the order of these checks matters, here and for the maze map below.
  EXPECT_FALSE(handler.MapFormOpen);
  handler.ResetForms();
  EXPECT_FALSE(map.Visible);
  Tzor_ShowMap maze;
  handler.AddForm(&maze);
  maze.Visible = true;
  handler.MazeMapOpen = true;
  Click(&maze);
  EXPECT_FALSE(handler.MazeMapOpen);
  handler.ResetForms();
  EXPECT_FALSE(maze.Visible);
  handler.Forget(&map);
  handler.Forget(&maze);
}

TEST_F(MouseTest, BattleScreenGetsWhatNoWindowTakes) {
  TQo_Fight fight;
  QoFight = &fight;
  Battle battle(&log);
  qm_Qo = &battle;
  scene.SceneKind = 2;
  Click(nullptr, mbRight);
  Click(&a);
  // The window's own entries are removed after the press on it. Had the battle screen received
  // that press too, its entries would remain and break the comparison.
  log.erase(std::remove(log.begin(), log.end(), "a down"), log.end());
  log.erase(std::remove(log.begin(), log.end(), "a up"), log.end());
  // The double click must find neither an active window nor one under the mouse, or the window
  // would get it in place of the battle screen.
  handler.Active = nullptr;
  handler.Hover = nullptr;
  handler.DblClick();
  EXPECT_EQ(log, (Log{"battle down 1", "battle up 1", "battle dbl"}));
}

TEST_F(MouseTest, RightPressOnScene6457SendsItsRequest) {
  // Both conditions are needed, and the last two cases each take one away: scene 6457 with the
  // flag at 0, and the flag set in scene 6458.
  struct Case {
    uint16_t scene;
    uint8_t flag;
    bool sends;
  } cases[] = {{6457, 1, true}, {6457, 0, false}, {6458, 1, false}};
  for (const Case& c : cases) {
    sent.clear();
    scene.MapId = c.scene;
    role.Scene6457Flag = c.flag;
    Click(nullptr, mbRight);
    EXPECT_EQ(sent == std::vector<std::string>{std::string("\x9B\x2A", 2)}, c.sends) << c.scene;
  }
}

TEST_F(MouseTest, MiniGameReleaseFreesTheRightButton) {
  scene.SceneKind = 3;
  // The flags are set by hand as if the right button was held. The mini game gets the release, but
  // the button must still be freed, or it would count as held once the mini game is left.
  handler.MouseFlags = 4;
  handler.MouseUp(mbRight, 0, 1, 1);
  EXPECT_EQ(handler.MouseFlags, 0);
  EXPECT_EQ(log, Log{"minigame up"});
}

TEST_F(MouseTest, FamousFightMarksItsChoiceButtons) {
  Tzor_FamousFight& fight = CompetitionsView().PlaceFamousFight(std::make_unique<Tzor_FamousFight>());
  fight.Selection = 2;
  handler.Hover = fight.Choices[1];
  handler.MouseMove(0, 5, 5);
  // The choice under the mouse gets 0 and the two others 8. Moving on to the first choice sets the
  // second back to 8, so the mark follows the mouse.
  EXPECT_EQ(fight.Choices[0]->Tag, 8);
  EXPECT_EQ(fight.Choices[1]->Tag, 0);
  EXPECT_EQ(fight.Choices[2]->Tag, 8);
  handler.Hover = fight.Choices[0];
  handler.MouseMove(0, 6, 6);
  EXPECT_EQ(fight.Choices[1]->Tag, 8);
}

// ---- start-up and the frame's cursor -----------------------------------------------------

TEST_F(MouseTest, ToolkitStartUpRegistersTheSharedDialogsInOrder) {
  // The two globals are emptied first, so finding them set afterwards proves that the start-up
  // made its own handler and cursor.
  qm_MenuHandler = nullptr;
  qm_Cursor = nullptr;
  InitWidgetToolkit();
  ASSERT_NE(qm_MenuHandler, nullptr);
  ASSERT_NE(qm_Cursor, nullptr);
  // The shared list window registers its note pop-up as it is made.
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  // The order is part of the check: each entry of the handler's list is compared by position, and
  // the count has to match, so an extra or a swapped window fails.
  const std::vector<Tqm_GrBasic*> expected = {qm_MessageForm,
                                              TextInputForm,
                                              qm_OKCancelForm,
                                              NpcTalkView().TextWindow()->NotePop(),
                                              NpcTalkView().TextWindow(),
                                              DrelOKCancelForm,
                                              PetsView().RfTextInputForm(),
                                              PyaSelectForm};
  ASSERT_EQ(qm_MenuHandler->ZOrder.Count(), static_cast<int32_t>(expected.size()));
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) EXPECT_EQ(qm_MenuHandler->ZOrder.Items(i), expected[static_cast<size_t>(i)]) << i;
  // A yes/no question replaces the waiting message box.
  qm_MenuHandler->SetModal(true, qm_MessageForm);
  qm_MenuHandler->SetModal(true, qm_OKCancelForm);
  EXPECT_EQ(qm_MenuHandler->HideList.Items(0), qm_MessageForm);
  FreeWidgetToolkit();
  EXPECT_EQ(qm_MenuHandler, nullptr);
  EXPECT_EQ(qm_Cursor, nullptr);
  EXPECT_EQ(TextInputForm, nullptr);
  // The toolkit has left the global null, while the fixture's handler still exists and the
  // remaining teardown goes by it.
  qm_MenuHandler = &handler;
}

// A yes/no question over a waiting question: the common text question is
// hidden and answered with a cancel; the name question only loses its modal
// state, stays shown and keeps its question.
TEST_F(MouseTest, AModalWindowCancelsTheCommonTextQuestionButNotTheNameQuestion) {
  qm_MenuHandler = nullptr;
  qm_Cursor = nullptr;
  InitWidgetToolkit();
  Tqm_MenuHandler& h = *qm_MenuHandler;
  int commonAnswers = 0, nameAnswers = 0;
  // The answers are weighted: a cancel adds 1 and an agreement 10. A total of 1 therefore means
  // exactly one cancel and no agreement.
  TextInputForm->Ask("common", [&](bool ok, const std::string&) { commonAnswers += ok ? 10 : 1; });
  ASSERT_EQ(h.ModalRoot, TextInputForm);
  h.SetModal(true, qm_OKCancelForm);
  EXPECT_EQ(commonAnswers, 1);
  EXPECT_GE(h.HideList.IndexOf(TextInputForm), 0);

  // The modal state is cleared so that the name question starts on its own and the following check
  // sees it become the modal window.
  h.SetModal(false, nullptr);
  Trf_TextInputForm* name = PetsView().RfTextInputForm();
  name->AskText("name", 1, [&](bool, const std::string&) { ++nameAnswers; });
  ASSERT_EQ(h.ModalRoot, name);
  h.SetModal(true, qm_OKCancelForm);
  // The new window takes over as the modal one, yet the name question has had no answer, is not on
  // the hide list and still reports that it is asking.
  EXPECT_EQ(h.ModalRoot, qm_OKCancelForm);
  EXPECT_EQ(nameAnswers, 0);
  EXPECT_TRUE(name->Asking());
  EXPECT_LT(h.HideList.IndexOf(name), 0);
  EXPECT_TRUE(name->Visible);
  FreeWidgetToolkit();
  qm_MenuHandler = &handler;
}

TEST_F(MouseTest, CursorTakesTheResourceSpotUnderTheMouse) {
  Spot spot(&log);
  cursor->TakeHover(&spot);
  EXPECT_EQ(cursor->Hover.npcIsItemNpc, 1);
  Npc npc(&log);
  npc.Number = 42002;
  cursor->TakeHover(&npc);
  // Taking the hovered object only records it; the cursor changes on the next tick. An NPC with
  // number 42002 then gives cursor 25.
  cursor->Tick();
  EXPECT_EQ(cursor->CurrentCursor, 25);
}

}  // namespace

}  // namespace mouse_dispatch_test
