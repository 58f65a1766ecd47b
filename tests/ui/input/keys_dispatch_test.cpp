// Key routing: the hot keys of the game in their order, then the modal
// window, the mini game, the focused editor, the scene's editing modes and
// the chat line; key up and the typed characters; the screenshot key.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assistant/tform3.h"
#include "assistant/wex_gmform.h"
#include "base/qm_gmaccounts.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "features/building/mib_kdraw.h"
#include "features/map/mib_mapform.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/skills/drel_drillwugon.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/paths.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "shell/ui_wiring.h"
#include "support/views/building_view.h"
#include "support/views/map_view.h"
#include "support/views/sea_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

// Kept apart from the other tests compiled in the same unit.
namespace keys_dispatch_test {

namespace {

using namespace widget_test;
using namespace platform;

// A widget that writes down the keys it gets.
class Probe : public Box {
 public:
  // The log belongs to the fixture and is shared, so an entry such as "a key" tells which widget
  // was reached.
  Probe(Tqm_GrBasic* parent, std::vector<std::string>* log, std::string name)
      : Box(parent), log_(log), name_(std::move(name)) {
    Visible = true;
    Enabled = true;
  }
  // The key arrives by reference and is left unchanged, so the probe never signals that it used
  // the key up.
  void KeyDown(uint16_t&, TShiftState) override { log_->push_back(name_ + " key"); }
  void KeyUp(uint16_t&, TShiftState) override { log_->push_back(name_ + " keyup"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// The game stage with its panel, log, scene, own character and connection.
class KeysTest : public WidgetTest {
 protected:
  // Runs more than once on the same object, because the hot-key table calls it before each row.
  // Whatever a row can change and a later row reads has to be reset here or by the row itself;
  // member initialisers run only once.
  void SetUp() override {
    WidgetTest::SetUp();
    // What the features add to the shared windows and the input, as the
    // game stage wires them.
    WireSharedWindows();
    WireGameInput();
    // Fresh state (the hot-key table runs its rows on one fixture).
    log.clear();
    panel.ClearPanelState();
    notes.Clear();
    notes.Notices.clear();
    notes.DisplayMode = 1;
    notes.PanelShown = 0;
    // Rebuilding in place keeps the address, so pointers to scene stay valid. Nothing may use it
    // between the two calls.
    std::destroy_at(&scene);  // not copyable: it owns the role it made
    std::construct_at(&scene);
    mapCtrl = Tqm_MapCtrl();
    gameSet = Tqm_GameSet();
    std::destroy_at(&men);  // not copyable: it owns its characters
    std::construct_at(&men);
    role = Tqm_Role();
    qo = TQo();
    // Sent reads both queues, so messages from an earlier row would show up as if the current key
    // had sent them.
    link.NormalQueue.clear();
    link.PriorityQueue.clear();
    link.AlternateServer = 0;
    prompt.Prompt.clear();
    handler.ClearFocus();
    handler.MapFormOpen = handler.MazeMapOpen = false;
    handler.GmValue1 = handler.GmValue2 = 0;
    handler.HideList.Entries.clear();
    ScreenCursors().SetWindowless(true);
    InstallCursorHooks();
    cursor = std::make_unique<Tqm_Cursor>();
    globals.Set(qm_Cursor, cursor.get());
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    globals.Set(qm_StageCtrl, &stage);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_ControlForm, &panel);
    panel.Visible = true;
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MapCtrl, &mapCtrl);
    globals.Set(qm_GameSet, &gameSet);
    // Values chosen to match no special case: id 1000 is outside the game-master accounts, and map
    // 100 is neither the farm nor the jail map used below. Tests that need one of those overwrite
    // them.
    own.Id = 1000;
    own.MapNo = 100;
    men.OwnMan = &own;
    globals.Set(ManManager, &men);
    // The role's character id is separate from own.Id. F10 goes by this one, while F9 and End are
    // tested through own.Id.
    role.SetCharacterId(5000);
    globals.Set(qm_Role1, &role);
    globals.Set(Commute, &link);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Qo, &qo);
    globals.Set(TextInputForm, &prompt);
    // What the keys open or the tests put up.
    globals.Keep(QoFight, KDraw, DrillWugon, Form3, SceneHandle, NPCManager, GmFlag, HideNpc41, GmGroundSwitch);
    for (TestForm* f : {&formA, &formB, &chatPanel}) {
      f->Visible = true;
      handler.AddForm(f);
    }
    chat.Visible = chat.Enabled = true;
    chat.SetBounds(0, 0, 86, 20);
    handler.ChatLine = &chat;
    // Buttons 0 to 7 get commands 1001 to 1008 and log "command 1" to "command 8", so the log
    // shows which button a function key pressed without running a command.
    for (int i = 0; i < 8; ++i) {
      panel.TagButtons[i].SetCommand(1001 + i);  // a press of an empty button runs nothing
      panel.TagButtons[i].OnUse = [this, i](int32_t) { log.push_back("command " + std::to_string(i + 1)); };
    }
    for (int i = 0; i < 6; ++i)
      panel.SysButtons[i].OnPress = [this, i] { log.push_back("system " + std::to_string(i + 1)); };
  }
  void TearDown() override {
    // Undoes the registrations of SetUp. The forms outlive this call when the table runs its next
    // row, and SetUp adds them again, so they must be taken out here.
    handler.ChatLine = nullptr;
    for (TestForm* f : {&formA, &formB, &chatPanel}) handler.RemoveForm(f);
    handler.Forget(&chat);
    // F9 and the Alt+T row create this window with new, and this is where it is deleted. The
    // handler has to drop it before the delete, or it would keep a dangling pointer. It is set to
    // null because the next row checks that F9 opened nothing.
    if (GmWindow) {
      handler.RemoveForm(GmWindow);
      handler.Forget(GmWindow);
      delete GmWindow;
      GmWindow = nullptr;
    }
    globals.Restore();
    cursor.reset();
    WidgetTest::TearDown();
  }

  // The handler takes the key by reference and may change it; here it changes only this copy.
  // Calls that should share one key variable go to the handler directly.
  void Down(uint16_t key, TShiftState shift = 0) { handler.KeyDown(key, shift); }
  void Up(uint16_t key, TShiftState shift = 0) { handler.KeyUp(key, shift); }
  // The messages queued on the connection, code first.
  std::vector<std::string> Sent() const {
    // Priority messages are listed before normal ones, whatever order they were queued in. Tests
    // that expect a single message see either queue.
    std::vector<std::string> all(link.PriorityQueue.begin(), link.PriorityQueue.end());
    all.insert(all.end(), link.NormalQueue.begin(), link.NormalQueue.end());
    return all;
  }
  // With no notice it returns an empty string, so a failed expectation is reported instead of
  // back() being called on an empty list.
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }

  std::vector<std::string> log;
  std::unique_ptr<Tqm_Cursor> cursor;
  Tqm_StageCtrl stage;
  Tqm_SceneCtrl scene;
  Tqm_ControlForm panel;
  Tqm_NoteForm notes;
  Tqm_MapCtrl mapCtrl;
  Tqm_GameSet gameSet;
  Tqm_Man own;
  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_Commute link;
  // Bound to link, so what the keys send lands in its queues, where Sent finds it. link is
  // declared first because the sender takes it on construction.
  Tqm_MsgSender sender{link};
  TQo qo;
  Tqm_TextInputForm prompt;
  TestForm formA, formB, chatPanel;
  Probe a{&formA, &log, "a"};
  Probe b{&formB, &log, "b"};
  Tqm_Editor chat{&chatPanel};
};

// ---- precedence ---------------------------------------------------------------

TEST_F(KeysTest, NothingWithoutAStage) {
  handler.Active = &a;
  // Set by hand after SetUp; TearDown puts the earlier value back through globals.
  qm_StageCtrl = nullptr;
  Down('A');
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(handler.Active, &a);
}

TEST_F(KeysTest, MapWindowTakesOnlyTheFirstKeyAndCtrlMOpensItAgain) {
  // The view module owns the map window, so the test only registers it with the handler and
  // unregisters it at the end.
  TMib_MapForm& map = MapView().PlaceWorldMap(std::make_unique<TMib_MapForm>());
  handler.AddForm(&map);
  Down('M', ssCtrl);
  EXPECT_TRUE(handler.MapFormOpen);
  EXPECT_EQ(handler.Active, &map);
  // Opening the map sends one message of the single byte 0x7A.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x7A"});
  // Focus goes to a probe and F1 has a logging button, so the empty log below proves that the key
  // reached neither of them.
  handler.Active = &a;
  Down(VK_F1);  // only hides the map
  EXPECT_FALSE(handler.MapFormOpen);
  // The window is not destroyed but put in the hide list, where it is the first entry.
  EXPECT_EQ(handler.HideList.IndexOf(&map), 0);
  EXPECT_TRUE(log.empty());
  Down('M', ssCtrl);
  EXPECT_TRUE(handler.MapFormOpen);
  handler.RemoveForm(&map);
  handler.Forget(&map);
}

TEST_F(KeysTest, CtrlMOnAFarmOnlySaysSo) {
  // Map 9512 counts as a farm: the key gives a notice, the window stays closed and no request is
  // sent.
  own.MapNo = 9512;
  Down('M', ssCtrl);
  EXPECT_FALSE(handler.MapFormOpen);
  EXPECT_EQ(LastNote(), "农场内无法使用地图");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(KeysTest, AssistantHotKeysComeFirst) {
  // The assistant takes no key yet: F12 shows it in the game stage only.
  test_support::ScopedGlobal allowed(AssistantPermission, 1u);
  TForm3 assistant(false);
  Form3 = &assistant;
  // The same key is tried twice with only the stage changed, so the stage alone decides whether
  // F12 shows the assistant.
  stage.CurrentStage = Tqm_StageCtrl::kStageLogin;
  Down(VK_F12);
  EXPECT_FALSE(assistant.Visible());
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  Down(VK_F12);
  EXPECT_TRUE(assistant.Visible());
}

TEST_F(KeysTest, ModalWindowGetsKeysOnlyForItsOwnWidgets) {
  handler.SetModal(true, &formB);
  // a lies outside formB, the modal window, so both the key down and the key up are lost.
  handler.Active = &a;
  Down('A');
  Up('A');
  EXPECT_TRUE(log.empty());
  handler.Active = &b;
  Down('A');
  Up('A');
  EXPECT_EQ(log, (std::vector<std::string>{"b key", "b keyup"}));
  // The chat line is not focused behind a modal window.
  EXPECT_EQ(handler.Active, &b);
}

TEST_F(KeysTest, ModalWindowWithACustomCursorSendsKeysToTheChatLine) {
  handler.SetModal(true, &formB);
  handler.Active = &b;
  // A custom cursor changes the modal routing: the key moves the focus from b to the chat line,
  // and b does not get it.
  cursor->SetCustomActive(true);
  Down(VK_BACK);
  EXPECT_EQ(handler.Active, &chat);
  EXPECT_TRUE(log.empty());
  // Cursor mode 3 (a mini game's cursor) keeps the modal routing.
  cursor->CursorMode = 3;
  // The custom cursor is still active here, so mode 3 by itself brings the modal routing back.
  handler.Active = &b;
  Down('A');
  EXPECT_EQ(log, std::vector<std::string>{"b key"});
}

TEST_F(KeysTest, FocusedEditorTakesKeysBeforeDeleteAndTheArrows) {
  // Gives Delete something to clear. If the key got past the editor, the line would be gone and a
  // notice would be added.
  notes.AddTalkLine("one", 10, -1, false);
  handler.SetActive(&chat);
  Down(VK_DELETE);
  // Left would otherwise set ScrollDir to 4, as the arrow test below shows.
  Down(VK_LEFT);
  ASSERT_EQ(notes.LineCount, 1);
  EXPECT_EQ(notes.Lines[0], "one");
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(mapCtrl.ScrollDir, 0);
  EXPECT_EQ(handler.Active, &chat);
}

// Esc in the input dialog's editor only empties the editor: the question
// stays, whether its Cancel shows or not (a child's name must be answered),
// and the Cancel button still drops it.
TEST_F(KeysTest, EscInTheInputDialogOnlyEmptiesTheEditor) {
  handler.AddForm(&prompt);
  for (const bool mustAnswer : {true, false}) {
    SCOPED_TRACE(mustAnswer ? "must be answered" : "may be cancelled");
    std::vector<std::string> answers;
    // The callback holds a reference to answers, which lives for one round only, so each round
    // must get its answer before it ends.
    prompt.Ask("请为小孩取名", [&](bool ok, const std::string&) { answers.push_back(ok ? "ok" : "cancel"); });
    prompt.CancelButton->SetVisible(!mustAnswer);
    ASSERT_EQ(handler.Active, prompt.Editor);
    prompt.Editor->SetText("abc");
    Down(VK_ESCAPE);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(prompt.Editor->Text, "");
    // The dialog is still modal after Esc and the callback has not run, so the question remains
    // open.
    EXPECT_EQ(handler.ModalRoot, &prompt);
    EXPECT_TRUE(prompt.Visible);
    if (mustAnswer) {
      // There is no visible Cancel to press in this round, so the question is closed directly to
      // let the next Ask start afresh.
      prompt.Answer(false);
    } else {
      prompt.CancelButton->MouseDown(TShiftState{}, 0, 0);
      EXPECT_EQ(answers, std::vector<std::string>{"cancel"});
    }
  }
  handler.SetModal(false, &prompt);
  handler.RemoveForm(&prompt);
}

TEST_F(KeysTest, PlainKeyFocusesTheChatLineWhichGetsTheCharacter) {
  handler.Active = &a;
  Down('X', ssCtrl);  // not with Ctrl held
  EXPECT_EQ(handler.Active, &a);
  Down('X');
  EXPECT_EQ(handler.Active, &chat);
  // The key down only moves the focus. The character arrives separately through KeyPress, so
  // handing on the key as well could act on the editor twice.
  EXPECT_TRUE(log.empty());  // the key itself is not passed on
  handler.KeyPress('x');
  handler.KeyPress('y');
  EXPECT_EQ(chat.Text, "xy");
  // Not with the panel hidden, nor while the Ctrl key is down.
  handler.Active = &a;
  panel.Visible = false;
  Down('X');
  EXPECT_EQ(handler.Active, &a);
  panel.Visible = true;
  Down(VK_CONTROL, ssCtrl);
  EXPECT_EQ(panel.CtrlHeld, 1);
  // This call carries no Ctrl in its shift state. CtrlHeld, set by the key down before it, is what
  // keeps the focus on a until the key up clears it.
  Down('X');
  EXPECT_EQ(handler.Active, &a);
  Up(VK_CONTROL);
  EXPECT_EQ(panel.CtrlHeld, 0);
  Down('X');
  EXPECT_EQ(handler.Active, &chat);
}

// A running game that keeps the keys it is handed ("down K", "up K").
struct KeyTakingGame : TMiniGameHub {
  std::vector<std::string> keys;
  // The empty overrides let the scene run the game without effects; only the two key handlers
  // record anything.
  void Start(Tqm_SceneCtrl&, int32_t) override {}
  void Step(Tqm_SceneCtrl&) override {}
  void Draw(Tqm_SceneCtrl&, Tqm_MemSur&) override {}
  void End(Tqm_SceneCtrl&) override {}
  void Abandon(Tqm_SceneCtrl&) override {}
  void MouseDown(Tqm_SceneCtrl&, uint8_t, uint32_t, int32_t, int32_t) override {}
  void MouseUp(Tqm_SceneCtrl&, uint8_t, uint32_t, int32_t, int32_t) override {}
  void MouseMove(Tqm_SceneCtrl&, uint32_t, int32_t, int32_t) override {}
  // Stores the numeric key code, so 'Q' appears as "down 81". The key is not changed, which leaves
  // the handler free to act on it too, as it does with Delete.
  void KeyDown(Tqm_SceneCtrl&, uint16_t& key, uint16_t) override { keys.push_back("down " + std::to_string(key)); }
  void KeyUp(Tqm_SceneCtrl&, uint16_t& key, uint16_t) override { keys.push_back("up " + std::to_string(key)); }
};

TEST_F(KeysTest, MiniGameGetsTheKeysAndDeleteAlsoClearsTheLog) {
  KeyTakingGame game;
  // Declared after game, so the global is put back before game is destroyed. The cast gives the
  // guard the base pointer type.
  test_support::ScopedGlobal hubGuard(MiniGameHub, static_cast<TMiniGameHub*>(&game));
  // Scene kind 3 is the mini game: keys now go to MiniGameHub.
  scene.SceneKind = 3;
  notes.AddTalkLine("one", 10, -1, false);
  handler.Active = &a;
  Down(VK_DELETE);
  EXPECT_EQ(game.keys, std::vector<std::string>{"down " + std::to_string(VK_DELETE)});
  EXPECT_EQ(notes.LineCount, 0);
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(LastNote(), "荧幕对话清除");
  game.keys.clear();
  Down('Q');
  EXPECT_EQ(handler.Active, &a);  // no chat line either
  Up('Q');
  EXPECT_EQ(game.keys, (std::vector<std::string>{"down 81", "up 81"}));
  // Key down and key up differ: the focused probe gets no key down during the game, but its key up
  // comes through as well as the game's.
  EXPECT_EQ(log, std::vector<std::string>{"a keyup"});
}

TEST_F(KeysTest, BattleScreenHearsKeysThatGoOn) {
  TQo_Fight fight;
  QoFight = &fight;
  // Scene kind 2 is the battle screen, which hears a key through QoFight.
  scene.SceneKind = 2;
  Down(VK_LEFT);
  EXPECT_EQ(fight.ScrollLeftKey, 1);  // the battle holds the arrow
  // The flag stays at 1 for as long as the arrow is down, so a key up that failed to arrive would
  // keep the battle scrolling.
  Up(VK_LEFT);
  EXPECT_EQ(fight.ScrollLeftKey, 0);
  Down('A', ssShift);
  EXPECT_EQ(handler.Active, &chat);  // a letter goes on to the chat line
}

TEST_F(KeysTest, ShipPanelKeepsTheKeysItsFocusTakes) {
  TDrel_CtrlBoat& boat = SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  boat.Visible = true;
  handler.AddForm(&boat);
  // Without the focus the panel still acts on the key, raising the elevation to 46, but the key
  // then goes on and focuses the ordinary chat line.
  Down('W');
  EXPECT_EQ(boat.ElevationEdit->Text, "46");
  EXPECT_EQ(handler.Active, &chat);
  // Now the focus is in the panel: S lowers the value from 46 to 45 and the key stops there.
  handler.SetActive(&boat);
  Down('S');
  EXPECT_EQ(boat.ElevationEdit->Text, "45");
  // The panel keeps the key and hands the focus to its own chat line.
  EXPECT_EQ(handler.Active, boat.ChatEditor);
  handler.RemoveForm(&boat);
  handler.Forget(&boat);
}

// The sailing panel in the control panel's place takes F1..F6 for its
// commands; F7 and F8 still press the command buttons, those of commands
// 1010 and 2024 whatever the state.
TEST_F(KeysTest, TheSailingPanelTakesSixFunctionKeysAndLeavesF7AndF8) {
  TDrel_CtrlBoat& boat = SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  boat.Visible = true;
  handler.AddForm(&boat);
  panel.Visible = false;  // the sailing panel stands in its place
  // Command 1010 is one that F7 presses even with the control panel hidden. Giving it to the first
  // button too shows that F1 is kept back by the sailing panel and not by the kind of command.
  panel.TagButtons[0].SetCommand(1010);
  panel.TagButtons[6].SetCommand(1010);
  panel.TagButtons[7].SetCommand(2024);
  struct Case {
    uint16_t key;
    std::vector<std::string> pressed;
  } cases[] = {{VK_F1, {}}, {VK_F6, {}}, {VK_F7, {"command 7"}}, {VK_F8, {"command 8"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    log.clear();
    Down(c.key);
    EXPECT_EQ(log, c.pressed);
  }
  // F8 of another command waits for the control panel.
  panel.TagButtons[7].SetCommand(1008);
  // Command 1008 is not one of the exceptions and the control panel is hidden, so F8 must log
  // nothing.
  log.clear();
  Down(VK_F8);
  EXPECT_TRUE(log.empty());
  handler.RemoveForm(&boat);
  handler.Forget(&boat);
}

// Appends byte by byte, so zero bytes are kept; building the string from a literal would stop at
// the first zero. Values above 127 become the char with the same bits.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

TEST_F(KeysTest, ArrowKeysScrollTheMapTheEditingViewsAndTheShipSelection) {
  // Option 29 works in reverse: 0 switches margin scrolling off, and 1 lets the arrows scroll.
  gameSet.Options[29] = 0;  // "人物置中" on: no margin scrolling
  Down(VK_UP);
  EXPECT_EQ(mapCtrl.ScrollDir, 0);  // margin scrolling is off
  Up(VK_UP);
  gameSet.Options[29] = 1;
  // The numbers run 1 down, 2 right, 3 up and 4 left.
  const std::pair<uint16_t, int32_t> dirs[] = {{VK_UP, 3}, {VK_RIGHT, 2}, {VK_DOWN, 1}, {VK_LEFT, 4}};
  for (auto [key, dir] : dirs) {
    Down(key);
    EXPECT_EQ(mapCtrl.ScrollDir, dir) << key;
    Up(key);
    EXPECT_EQ(mapCtrl.ScrollDir, 0);
  }
  EXPECT_EQ(handler.Active, nullptr);  // the arrows never focus the chat line
  // A special state the server sets (code 169 sub-code 70) blocks them;
  // state 13 clears it.
  for (const int state : {1, 12}) {
    // 0xA9 is code 169, and the payload is the sub-code followed by the state. States 1 and 12
    // both stop the arrows, while 13 below lets them work again.
    stage.Dispatch(0xA9, Bytes({70, state}));
    Down(VK_UP);
    EXPECT_EQ(mapCtrl.ScrollDir, 0) << state;
    Up(VK_UP);
  }
  stage.Dispatch(0xA9, Bytes({70, 13}));
  Down(VK_UP);
  EXPECT_EQ(mapCtrl.ScrollDir, 3);
  Up(VK_UP);
  // Riding a cart (an id below 500) keeps them too; a ferry (500 and above)
  // does not.
  for (const auto& [ride, dir] : {std::pair<uint16_t, int32_t>{301, 0}, {499, 0}, {512, 3}}) {
    // 499 is the last id that still blocks and 301 an ordinary one; 512 lies past the limit of
    // 500, so Up scrolls as usual.
    role.FCarriageId = ride;
    Down(VK_UP);
    EXPECT_EQ(mapCtrl.ScrollDir, dir) << ride;
    Up(VK_UP);
  }
  // The ride must end here, so that the building views below are tested without one.
  role.FCarriageId = 0;
  // Building placement (7) and furnishing (9) scroll their editing view:
  // 96 pixels across, 32 down, never before the origin nor past the layout.
  TMib_KDraw kdraw;
  KDraw = &kdraw;
  TZOR_KDraw& home = BuildingView().PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  for (TZOR_KDraw* view : {static_cast<TZOR_KDraw*>(&kdraw), &home}) {
    // The view shows 800 by 512 pixels, so a layout of 1000 by 552 leaves at most 200 to scroll
    // across and 40 down.
    view->W = 800 + 200;
    view->H = 512 + 40;
  }
  for (const auto& [kind, view] : {std::pair<int, TZOR_KDraw*>{7, &kdraw}, {9, &home}}) {
    SCOPED_TRACE(kind);
    scene.SceneKind = kind;
    // At the origin, left and up have nowhere to go, and both offsets stay at 0 instead of turning
    // negative.
    Down(VK_LEFT);
    Down(VK_UP);
    EXPECT_EQ(std::make_pair(view->ViewX, view->ViewY), std::make_pair(0, 0));
    Down(VK_RIGHT);
    Down(VK_DOWN);
    EXPECT_EQ(std::make_pair(view->ViewX, view->ViewY), std::make_pair(96, 32));
    // Two more steps right would give 96 + 2 * 96 = 288, which is cut to 200. One more step down
    // would give 64, which is cut to 40.
    Down(VK_RIGHT);
    Down(VK_RIGHT);
    Down(VK_DOWN);
    EXPECT_EQ(std::make_pair(view->ViewX, view->ViewY), std::make_pair(200, 40));
    // Stepping back starts from the cut value: 200 - 96 = 104, not from the 288 that was asked
    // for.
    Down(VK_LEFT);
    EXPECT_EQ(view->ViewX, 200 - 96);
  }
  // Ship building takes the arrows, and the map stays.
  TDrel_BuildShip& ship = SeaView().PlaceBuildShip(std::make_unique<TDrel_BuildShip>(false));
  // Two neighbouring entries of the group hold a part, so Down has somewhere to move: from cursor
  // 1 to cursor 2.
  ship.SelectedPos = 1;
  ship.GroupCursor[0] = 1;
  ship.Entry(1, 1).PartId = 20;
  ship.Entry(1, 2).PartId = 21;
  scene.SceneKind = 5;
  Down(VK_DOWN);
  EXPECT_EQ(ship.GroupCursor[0], 2);
  // The 4 is left from the last Left in the building views, which was never released. Had the map
  // taken this Down, the value would be 1.
  EXPECT_EQ(mapCtrl.ScrollDir, 4);
  // and a plain key in ship building focuses nothing.
  Down('X');
  EXPECT_EQ(handler.Active, nullptr);
}

TEST_F(KeysTest, CtrlHeldWithCursorTenShowsCursorTwoUntilReleased) {
  cursor->ChangeCursor(10);
  Down(VK_CONTROL, ssCtrl);
  // Cursor 10 must be in place before Ctrl goes down. The key up then brings back 10 and not the
  // default 0.
  EXPECT_EQ(cursor->CurrentCursor, 2);
  Up(VK_CONTROL);
  EXPECT_EQ(cursor->CurrentCursor, 10);
}

// ---- the hot keys, one row each ----------------------------------------------------

struct HotKeyCase {
  // Used as the trace text, so a failure names its row.
  const char* name;
  uint16_t key;
  TShiftState shift;
  // Runs after the fixture has been set up afresh and before the key, so it states only what
  // differs from the default game.
  std::function<void()> before;
  std::function<void()> check;
};


TEST_F(KeysTest, HotKeys) {
  // Static, so the rows can point QoFight at it without capturing it and it is still alive when
  // the fixture is torn down. The rows share it, so a row must not rely on its being fresh.
  static TQo_Fight fight;
  // Sets the flag only. own.Id stays 1000 and the role 5000, so rows that use it alone test a
  // flagged player outside the special accounts.
  auto gm = [this] { GmFlag = 1; };
  auto none = [this] {};
  const HotKeyCase cases[] = {
      {"Esc flips the panel and the log", VK_ESCAPE, 0,
       [this] { panel.LogMode = 1; },
       [this] {
                  for (auto& b : panel.SysButtons) EXPECT_EQ(b.Retracted, 1);
         EXPECT_EQ(panel.Collapsed, 1);
         EXPECT_EQ(panel.BarHidden, 1);
         EXPECT_EQ(panel.LogMode, 0);  // 1 became 2, then the next mode
         EXPECT_NE(handler.Active, &chat);
       }},
      {"Esc outside the game does nothing", VK_ESCAPE, 0,
       [this] { stage.CurrentStage = Tqm_StageCtrl::kStageRoles; },
       [this] { EXPECT_EQ(panel.Collapsed, 0); }},
      {"Alt+F4 asks to quit and goes on", VK_F4, ssAlt, [this] { stage.ExitRequested = 0; },
       [this] {
         EXPECT_EQ(stage.ExitRequested, 1);
         // The tag key works as well: F4 presses the fourth button whether or not Alt is held.
         EXPECT_EQ(log, std::vector<std::string>{"command 4"});
         // SetUp sets only the stage number and leaves this flag alone, so the row clears it for
         // the rows after it.
         stage.ExitRequested = 0;
       }},
      {"F4 alone is a tag key only", VK_F4, 0, [this] { stage.ExitRequested = 0; },
       [this] {
         EXPECT_EQ(stage.ExitRequested, 0);
         EXPECT_EQ(log, std::vector<std::string>{"command 4"});
       }},
      {"Alt+Space steps the log's display mode", VK_SPACE, ssAlt, none,
       [this] {
                  // The mode goes 1, 2, 3 and back to 1: the key under test makes the first step
                  // and the two calls below the others. PanelShown is 0 again once mode 1 returns.
                  EXPECT_EQ(notes.DisplayMode, 2);
         EXPECT_EQ(notes.PanelShown, 1);
         uint16_t k = VK_SPACE;
         handler.KeyDown(k, ssAlt);
         handler.KeyDown(k, ssAlt);
         EXPECT_EQ(notes.DisplayMode, 1);
         EXPECT_EQ(notes.PanelShown, 0);
       }},
      {"Alt+J with inner force arms the leap", 'J', ssAlt,
       [this] { role.FForce = 5; },
       [this] {
                  EXPECT_EQ(men.LeapFlag, 1);
         EXPECT_EQ(handler.Active, &chat);
       }},
      {"Alt+J with the leap boots and no inner force", 'J', ssAlt,
       [this] { role.Equip[2].ItemId = 45307; },
       [this] { EXPECT_EQ(men.LeapFlag, 1); }},
      {"Alt+J with 4 inner force", 'J', ssAlt,
       [this] { role.FForce = 4; },
       [this] {
                  EXPECT_EQ(men.LeapFlag, 0);
         EXPECT_EQ(LastNote(), "内力不足");
       }},
      {"Alt+J on a ship does nothing", 'J', ssAlt,
       [this] {
                  // 50 is far more than needed, so it can only be the ship that stops the leap. No
                  // notice appears, unlike the refusal for low force.
                  role.FForce = 50;
         role.FShipId = 1;
       },
       [this] {
                  EXPECT_EQ(men.LeapFlag, 0);
         EXPECT_TRUE(notes.Notices.empty());
       }},
      {"Alt+J in a cart does nothing", 'J', ssAlt,
       [this] {
         // Again enough force, this time with a cart id below 500.
         role.FForce = 50;
         role.FCarriageId = 301;
       },
       [this] {
         EXPECT_EQ(men.LeapFlag, 0);
         EXPECT_TRUE(notes.Notices.empty());
       }},
      {"F1 presses the first command button", VK_F1, 0, none,
       [this] { EXPECT_EQ(log, std::vector<std::string>{"command 1"}); }},
      {"F1 under a modal window does nothing", VK_F1, 0,
       [this] { handler.SetModal(true, &chat); },
       [this] { EXPECT_TRUE(log.empty()); }},
      {"F1 of command 1010 is pressed under a modal window", VK_F1, 0,
       [this] {
                  panel.TagButtons[0].SetCommand(1010);
         handler.SetModal(true, &chat);
       },
       [this] { EXPECT_EQ(log, std::vector<std::string>{"command 1"}); }},
      {"F8 with the work cursor does nothing", VK_F8, 0,
       [this] { cursor->CurrentCursor = 22; },
       [this] { EXPECT_TRUE(log.empty()); }},
      {"Alt+3 uses the third quick-use slot", '3', ssAlt,
       [this] {
         // Only the third slot holds an item, which the jail refuses.
         role.Shortcuts[2].ItemId = 28001;
         own.MapNo = 1802;
       },
       [this] { EXPECT_EQ(LastNote(), "狱中不能使用任何物品"); }},
      {"Ctrl+2 presses the second system button", '2', ssCtrl, none,
       [this] {
                  EXPECT_EQ(log, std::vector<std::string>{"system 2"});
         EXPECT_EQ(panel.SysButtons[1].Pressed, 2);
       }},
      {"Ctrl+2 in a battle goes on", '2', ssCtrl, [this] { QoFight = &fight; },
       [this] { EXPECT_TRUE(log.empty()); }},
      {"Alt+F2 in a battle chooses the school technique", VK_F2, ssAlt,
       [this] {
         QoFight = &fight;
         // Knowing a school technique lets the key get as far as the hot-key lookup, whose notice
         // then shows which path was taken. "command 2" in the log would mean the tag key had won.
         role.FSkills[0].SkillId = 5500;  // a school technique is known
       },
       [this] {
         EXPECT_EQ(LastNote(), "无此武功热键");  // the panel's second slot is empty
         EXPECT_TRUE(log.empty());
       }},
      {"Ctrl+F3 in a battle chooses the skill", VK_F3, ssCtrl, [this] { QoFight = &fight; },
       [this] { EXPECT_EQ(LastNote(), "无此武功热键"); }},
      {"Ctrl+PageDown goes to the last quick-use page", VK_NEXT, ssCtrl, none,
       [this] { EXPECT_EQ(qm_GameSet->ShortcutPage, 50); }},
      {"Ctrl+Left wraps to the last quick-use page", VK_LEFT, ssCtrl, none,
       [this] { EXPECT_EQ(qm_GameSet->ShortcutPage, 50); }},
      {"Ctrl+Down shows the next command page", VK_DOWN, ssCtrl,
       [this] { qm_GameSet->TagPages[1][0] = 2024; },
       [this] {
         EXPECT_EQ(qm_GameSet->TagPage, 2);
         EXPECT_EQ(panel.TagButtons[0].CommandId, 2024);
       }},
      {"Delete clears the log", VK_DELETE, 0,
       [this] { notes.AddTalkLine("one", 10, -1, false); },
       [this] {
                  EXPECT_EQ(notes.LineCount, 0);
         EXPECT_TRUE(notes.Lines.empty());
                  ASSERT_EQ(notes.Notices.size(), 1u);
         EXPECT_EQ(LastNote(), "荧幕对话清除");
         EXPECT_EQ(notes.Notices[0].colour, 0);
       }},
      {"F9 without the GM flag goes on", VK_F9, 0, none,
       [this] {
         EXPECT_EQ(GmWindow, nullptr);
         // Without the flag F9 is an ordinary key and focuses the chat line.
         EXPECT_EQ(handler.Active, &chat);
       }},
      {"F9 opens the GM window for the GM accounts", VK_F9, 0,
       [this] {
         GmFlag = 1;
         // Account 70 may open the window. The flag alone is not enough, as the next row shows
         // with account 1000.
         own.Id = 70;
       },
       [this] {
                  ASSERT_NE(GmWindow, nullptr);
         EXPECT_GE(handler.ZOrder.IndexOf(GmWindow), 0);
         EXPECT_EQ(handler.ModalRoot, GmWindow);
         EXPECT_EQ(handler.Active, GmWindow);
       }},
      {"F9 outside the GM accounts opens nothing", VK_F9, 0, gm,
       [this] { EXPECT_EQ(GmWindow, nullptr); }},
      {"F10 asks a GM for the jump", VK_F10, 0,
       [this] {
         GmFlag = 1;
         // own.Id stays 1000 here, so it is the role's character id that F10 checks.
         role.SetCharacterId(12);
       },
       [this] {
                  EXPECT_EQ(prompt.Prompt, "场景号码-X-Y");
         // Answer works on Text, so the text must be filled in first. It splits into map 1201, X
         // 300 and Y 400.
         prompt.Text = "1201-300-400";
         prompt.Answer(true);
         EXPECT_EQ(scene.ChangeMap, 1201);
         EXPECT_EQ(scene.ChangeY, 400);
       }},
      {"F10 for another role asks nothing", VK_F10, 0, gm,
       [this] {
                  EXPECT_TRUE(prompt.Prompt.empty());
         // Even when refused, F10 is used up with the flag set: it does not focus the chat line.
         EXPECT_NE(handler.Active, &chat);
       }},
      {"End asks a GM for the headquarters battle", VK_END, 0,
       [this] {
         GmFlag = 1;
         own.Id = 71;
       },
       [this] {
                  EXPECT_EQ(prompt.Prompt, "总坛场景-秒数");
         // End only stores the two numbers; nothing is sent until Home is pressed. The seconds
         // fill the last two bytes of that message, low byte first: 120, 0.
         prompt.Text = "9605-120";
         prompt.Answer(true);
         EXPECT_EQ(handler.GmValue1, 9605);
         EXPECT_EQ(handler.GmValue2, 120);
         uint16_t home = VK_HOME;
         handler.KeyDown(home, 0);
         EXPECT_EQ(Sent().back(), Bytes({0x95, 0x05, 120, 0}));
       }},
      {"Alt+T repeats the GM jump", 'T', ssAlt,
       [this] {
         GmFlag = 1;
         // Allocated with new because TearDown deletes GmWindow.
         handler.AddForm(GmWindow = new Wex_GMForm);
         // Each byte of the target is different, so the message shows its order: low byte first,
         // 4, 3, 2, 1, between the code 0x73 and a final 3.
         GmWindow->LastJumpTarget = 0x01020304;
       },
       [this] {
         EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x73, 4, 3, 2, 1, 3})});
       }},
  };
  for (const HotKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already called SetUp once and will call TearDown after the last row.
    // Starting each row with a TearDown keeps the calls paired.
    TearDown();
    SetUp();
    c.before();
    uint16_t key = c.key;
    handler.KeyDown(key, c.shift);
    c.check();
  }
}

// ---- the game-master repeat ------------------------------------------------------------

TEST_F(KeysTest, AltZRepeatsTheLastGmCommandByKind) {
  GmFlag = 1;
  own.Id = 350;  // in the repeat and the item accounts
  // The target 0x11223344 as four bytes, low byte first, the order in which most of the rows carry
  // it.
  const std::string target = Bytes({0x44, 0x33, 0x22, 0x11});
  struct Row {
    uint8_t kind;
    std::string fields;  // after "s"; "" for none
    const char* name;
  };
  // The kind sent is not always GmKind: 18 sends 17 and 21 sends 20. Kinds 9 and 16 put the
  // numbers 8 and 15 where the target would be, and 14 puts zero there. GmValue 300 is 0x012C and
  // so travels as 2C 01.
  const Row rows[] = {
      {1, target + Bytes({1}), "禁言"},
      {5, target + Bytes({5, 0x2C, 0x01, 1}), "锁帐号"},
      {8, target + Bytes({8}) + "NewName", "帮玩家改名字"},
      {9, Bytes({8, 0, 0, 0, 9}), "查询玩家被锁状况"},
      {12, target + Bytes({12, 0x2C, 0x01, 7}), "要物品"},
      {14, Bytes({0, 0, 0, 0, 14}) + "NewName", "查玩家ID"},
      {16, Bytes({15, 0, 0, 0, 16}), "查玩家被关状况"},
      {18, target + Bytes({17}), "解锁"},
      {21, target + Bytes({20}), "查询实战经验"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    link.NormalQueue.clear();
    // All five fields are filled for every row, so a message that carries a field its kind does
    // not use fails the comparison.
    handler.GmKind = r.kind;
    handler.GmTarget = 0x11223344;
    handler.GmValue = 300;
    handler.GmByte = 7;
    handler.GmText = "NewName";
    Down('Z', ssAlt);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], "s" + r.fields);
    EXPECT_EQ(LastNote(), std::string("使用了GM 特异功能 ") + r.name);
    EXPECT_EQ(notes.Notices.back().colour, 2);
  }
  // Outside the item accounts kind 12 sends nothing.
  own.Id = 150;
  // The last row's message must go first, or the check for an empty queue would fail. Account 150
  // may repeat commands but is not among the item accounts.
  link.NormalQueue.clear();
  handler.GmKind = 12;
  Down('Z', ssAlt);
  EXPECT_TRUE(Sent().empty());
  // Without the flag nothing at all, and the key goes on to the chat line.
  GmFlag = 0;
  // Kind 1 with this account would send a message if the flag were set, so only the missing flag
  // stops it.
  handler.GmKind = 1;
  Down('Z', ssAlt);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(handler.Active, &chat);
}

TEST_F(KeysTest, AltZGroundSwitchFlipsTheSceneAndHidesTheResourceNpcs) {
  GmFlag = 1;
  own.Id = 150;  // in the repeat and the scene accounts
  Wex_SceneHandle scenes;
  SceneHandle = &scenes;
  Tqm_NPCManager npcs;
  // Of the two numbers, 41500 belongs to the resource characters that the switch hides. 40999 does
  // not, and it must stay visible.
  npcs.AddNpc(1, 41500, "a");
  npcs.AddNpc(2, 40999, "b");
  NPCManager = &npcs;
  handler.GmKind = 19;
  Down('Z', ssAlt);
  EXPECT_EQ(GmGroundSwitch, 1);
  // The sorted layer is no longer listed (nor drawn).
  EXPECT_FALSE(scenes.ListSorted);
  EXPECT_EQ(npcs.Items(0)->Visible, 0);
  EXPECT_EQ(npcs.Items(1)->Visible, 1);
  EXPECT_TRUE(Sent().empty());
  // The second press undoes the first: the sorted layer is listed again and the hidden character
  // comes back.
  Down('Z', ssAlt);
  EXPECT_TRUE(scenes.ListSorted);
  EXPECT_EQ(npcs.Items(0)->Visible, 1);
}

TEST_F(KeysTest, AltZWatchesTheTargetsBattle) {
  GmFlag = 1;
  own.Id = 150;
  handler.GmKind = 17;
  handler.GmTarget = 77;
  Down('Z', ssAlt);
  ASSERT_EQ(Sent().size(), 1u);
  // After the code come the target in four bytes, low byte first, then the kind at offset 5 and
  // the battle kind at offset 10.
  const std::string m = Sent()[0];
  EXPECT_EQ(m[0], '\x30');
  EXPECT_EQ(m.substr(1, 4), Bytes({77, 0, 0, 0}));
  EXPECT_EQ(m[5], 1);   // kind
  EXPECT_EQ(m[10], 6);  // the watching battle kind
  EXPECT_EQ(LastNote(), "使用了GM 特异功能 观战");
}

// ---- the screenshot -------------------------------------------------------------------

class ScreenshotKeyTest : public KeysTest {
 protected:
  void SetUp() override {
    KeysTest::SetUp();
    dir = (std::filesystem::temp_directory_path() / ("falrenne_keys_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    // The program folder is process-wide, so the old one is kept for TearDown, which restores it
    // before deleting the directory.
    old = ProgramFolder();
    SetProgramFolder(dir);
  }
  void TearDown() override {
    SetProgramFolder(old);
    std::filesystem::remove_all(dir);
    KeysTest::TearDown();
  }
  std::string dir, old;
};

TEST_F(ScreenshotKeyTest, AltPWritesNumberedBmpsIntoTheProgramFolder) {
  Down('P', ssAlt);
  // Numbering starts at 10001, and the second shot takes the next number instead of overwriting
  // the first.
  Down('P', ssAlt);
  EXPECT_TRUE(std::filesystem::exists(dir + "/bmp10001.bmp"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/bmp10002.bmp"));
  // A 54-byte header plus three bytes a pixel makes 1440054 bytes. A row is 2400 bytes, already a
  // multiple of four, so it needs no padding.
  EXPECT_EQ(std::filesystem::file_size(dir + "/bmp10001.bmp"), 54u + 800u * 600u * 3u);
  EXPECT_EQ(handler.Active, nullptr);  // the key went no further
  // Without a scene controller Alt+P is no screenshot.
  qm_SceneCtrl = nullptr;
  // Two files exist by now, so a third shot would be number 10003.
  Down('P', ssAlt);
  EXPECT_FALSE(std::filesystem::exists(dir + "/bmp10003.bmp"));
}

TEST_F(ScreenshotKeyTest, GameMastersShotsOfKindSixBattlesGoToTheBattlesFolder) {
  {
    // The inner block closes the stream, so the whole list is on disk before the key looks for it.
    std::ofstream ini(dir + "/server.ini");
    // A line holds name, host and port, separated by stars. The host equals the address given to
    // the link below, which is how the shot finds the server's name.
    ini << "Falrenne East*10.0.0.7*8000\r\n";
  }
  link.GameSocket.SetAddress("10.0.0.7");  // the host the link was given
  TQo_Fight fight;
  // View mode 6 together with the game-master flag and account 127 sends the shot to a folder of
  // its own instead of the program folder.
  fight.ViewMode = 6;
  qo.BattleNumber = 4321;
  QoFight = &fight;
  GmFlag = 1;
  own.Id = 127;
  Down('P', ssAlt);
  // Month and day are written without leading zeros: on 3 July the folder begins with "7-3-".
  const LocalDateTime t = LocalNow();
  const std::string folder =
      std::to_string(t.month) + "-" + std::to_string(t.day) + "-Falrenne East-4321";
  // The file repeats the folder's name before its number, and the number starts at 10001 in each
  // folder, as the second shot shows.
  EXPECT_TRUE(std::filesystem::exists(dir + "/" + folder + "/" + folder + "_10001.bmp"));
  // The alternate server is named by its label.
  link.AlternateServer = 1;
  Down('P', ssAlt);
  const std::string alt = std::to_string(t.month) + "-" + std::to_string(t.day) + "-DER_UZArizar-4321";
  EXPECT_TRUE(std::filesystem::exists(dir + "/" + alt + "/" + alt + "_10001.bmp"));
}

}  // namespace

}  // namespace keys_dispatch_test
