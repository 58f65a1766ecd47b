// The command panel: its grid of pages, the run of a pressed command, the
// drop on the tag bar, the common gate of the commands with the chat and
// emote commands, and the emote pick's request.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "commandform_fixture.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "scene/qm_scenectrl.h"
#include "support/seen_men.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_tagbutton.h"
#include "ui/qm_textinputform.h"
#include "ui/registries.h"
#include "world/qm_groupmanager.h"
#include "world/qm_npc.h"
#include "world/qm_orgmanager.h"

namespace commandform_test {

// An id is the page's base plus the index. The base is the page times 1000, except that page 6
// starts at 8000, so its index 24 is 8024. Past a page's last command, on pages 0 and 7 and for a
// negative index, the id is -1 and the hint empty. Page 1 index 12 differs: with the extra channel
// off its id is -1, but its hint is still given.
TEST_F(CommandFormTest, CommandPlacesOfThePages) {
  struct Case {
    int page;
    int32_t index;
    bool extra;
    int32_t id;
    std::string hint;
  };
  const Case cases[] = {
      {1, 0, false, 1000, "千里传音"},  {1, 11, false, 1011, "设定切换频道"}, {1, 12, false, -1, "dave"},
      {1, 12, true, 1012, "dave"},      {1, 13, false, 1013, "装填枪枝"},     {1, 15, true, 1015, "移民"},
      {1, 16, false, -1, ""},           {2, 30, false, 2030, "缴房屋税"},     {2, 31, false, 2031, "出海"},
      {2, 32, false, -1, ""},
      {3, 11, false, 3011, "自宫"},     {3, 12, false, 3012, "为人师表"},     {3, 20, false, 3020, "练习进阶铸剑"},
      {3, 21, false, -1, ""},           {4, 25, false, 4025, "恭喜"},         {4, 26, false, -1, ""},
      {5, 28, false, 5028, "设定收购金额"}, {5, 29, false, 5029, "门派合并"},
      {5, 30, false, 5030, "乐透字兑换"},   {5, 31, false, -1, ""},
      {6, 6, false, 8006, "新手说明"},  {6, 7, false, 8007, "门派"},          {6, 8, false, 8008, "门派说明"},
      {6, 9, false, 8009, "寄喜帖"},    {6, 24, false, 8024, "丹药时效显示"}, {6, 25, false, -1, ""},
      {0, 0, false, -1, ""},            {7, 0, false, -1, ""},                {2, -1, false, -1, ""},
  };
  for (const Case& c : cases) {
    // Written for each row, since the flag is a global and would otherwise carry over from the row
    // before.
    ExtraChannelEnabled = c.extra ? 1 : 0;
    SCOPED_TRACE(std::to_string(c.page) + ":" + std::to_string(c.index));
    EXPECT_EQ(form->GetCommandId(c.page, c.index), c.id);
    EXPECT_EQ(form->GetCommandHint(c.page, c.index), c.hint);
  }
}

// A low byte counts against a name only when it stands alone: the 20 after 81 belongs to a pair
// and passes, the 20 between a and b does not. An empty name fails as well.
TEST_F(CommandFormTest, ValidNamesSkipDoubleBytePairs) {
  EXPECT_TRUE(Tqm_CommandForm::IsValidName("abc"));
  EXPECT_TRUE(Tqm_CommandForm::IsValidName("阿青"));
  EXPECT_TRUE(Tqm_CommandForm::IsValidName(std::string("\x81\x20", 2)));  // a pair's second byte may be low
  EXPECT_FALSE(Tqm_CommandForm::IsValidName(""));
  EXPECT_FALSE(Tqm_CommandForm::IsValidName("a b"));
  EXPECT_FALSE(Tqm_CommandForm::IsValidName("ab\t"));
}

TEST_F(CommandFormTest, PageTwoScrolledByARowShowsTheSecondRowFirst) {
  // The picture names are put in the canvas before the panel is built. The panel is a new one, so
  // the fixture's own form keeps its page and rows.
  for (const char* name : {"btn015", "btn016", "btn162", "tab005"}) canvas.names[name] = 50;
  auto fresh = std::make_unique<Tqm_CommandForm>();
  fresh->PageTabs[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(fresh->Page(), 2);
  EXPECT_EQ(fresh->PageTabs[2]->Down, 1);
  EXPECT_EQ(fresh->PageTabs[1]->Down, 0);
  fresh->CommandScrollBar->SetPosition(1);
  // ScrollChanged takes the bar's position over into the row of the open page, which is what
  // SlotCommand then counts from.
  fresh->ScrollChanged();
  EXPECT_EQ(fresh->PageRow[2], 1);
  // SlotCommand takes a column and a row, with eight columns to a row: the index is the column
  // plus 8 times the sum of the row and the rows scrolled away. With one row scrolled, (6, 2) is 6
  // + 8 * 3 = 30, thus 2030, and (0, 3) is 32, one past the last command 2031, thus -1.
  EXPECT_EQ(fresh->SlotCommand(0, 0), 2008);
  EXPECT_EQ(fresh->SlotCommand(6, 2), 2030);
  EXPECT_EQ(fresh->SlotCommand(7, 2), 2031);
  EXPECT_EQ(fresh->SlotCommand(0, 3), -1);
  // Page 1 does not scroll.
  fresh->PageTabs[1]->MouseDown(0, 0, 0);
  fresh->CommandScrollBar->SetPosition(1);
  fresh->ScrollChanged();
  EXPECT_EQ(fresh->PageRow[1], 0);
  // Page 2 keeps its row.
  fresh->PageTabs[2]->MouseDown(0, 0, 0);
  // Opening a tab sets the bar from the row kept for that page, so a visit to another page does
  // not lose the place.
  EXPECT_EQ(fresh->CommandScrollBar->Position, 1);
}

TEST_F(CommandFormTest, APressedCommandRunsOnTheSixthFrameAfterThePanelHides) {
  form->SetVisible(true);
  // Value is the open page here, and a button is found by column, then row: column 2, row 0 on
  // page 4 is 4002.
  form->Value = 4;
  form->CommandButtons[2][0]->MouseDown(0, 0, 0);  // 4002
  EXPECT_EQ(form->PendingCommand, 4002);
  // A press only stores the command, and Draw counts it down. For five frames the panel is still
  // shown and no pick is armed; the sixth hides the panel and runs the command.
  for (int frame = 1; frame <= 5; ++frame) {
    form->Draw(handler);
    EXPECT_TRUE(form->Visible) << frame;
    EXPECT_EQ(cursor.PickMode, 0) << frame;
  }
  form->Draw(handler);
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(cursor.PickMode, 1);
  EXPECT_EQ(cursor.CurrentCursor, 7);
  // The emote's number is the command less 4000, so 4002 leaves 2 here for the pick to send.
  EXPECT_EQ(form->PendingEmote, 2);
}

TEST_F(CommandFormTest, APressOnAnEmptyPlaceDoesNothing) {
  form->Value = 3;
  // The index is 5 + 2 * 8, and page 3 ends at 20. RunDelay left at 0 means that no countdown
  // began, so a later Draw has no command to run.
  form->PressCommand(5, 2);  // index 21: past the page's last command
  EXPECT_EQ(form->RunDelay, 0);
}

TEST_F(CommandFormTest, ADropOnATagSlotOverwritesItElseTheFirstFreeSlotTakesIt) {
  // TagPage counts from 1 while TagPages counts from 0, so page 1 is TagPages[0]. A slot holding
  // -1 is free; slot 3 gets a command first so that the drop has something to overwrite.
  settings.TagPage = 1;
  for (auto& page : settings.TagPages) page.fill(-1);
  settings.TagPages[0][3] = 1000;
  Tqm_CommandButton& button = *form->CommandButtons[0][0];
  button.Value = 4005;
  button.Picture = 77;
  form->DropCommand(button, reinterpret_cast<TObject*>(&panel->TagButtons[3]));
  EXPECT_EQ(settings.TagPages[0][3], 4005);
  EXPECT_EQ(panel->TagButtons[3].CommandId, 4005);
  EXPECT_EQ(panel->TagButtons[3].Picture, 77);
  // With no target the drop looks for the first -1. Slot 0 is free and takes the command, although
  // slot 3 already holds the same one, so a command may stand in two slots.
  form->DropCommand(button, nullptr);
  EXPECT_EQ(settings.TagPages[0][0], 4005);
}

// ---- the gate and the commands --------------------------------------------------

struct GateCase {
  const char* name;
  // Runs after ResetState, so it changes a known state and does not build on the row before.
  std::function<void()> state;
  int32_t id;
  std::string note;  // "" no note
  int32_t cursor;    // the pick's cursor, 0 for no pick
  int32_t channel;   // the panel's channel afterwards (it starts on 2)
};

TEST_F(CommandFormTest, TheGateAndTheChatAndEmoteCommands) {
  // Channel commands such as 1004 set the channel by their last digit, here 4, but 1012 gives 8
  // and 1010 steps on from 2 to 3. A refused command shows as channel 2 and no pick, with or
  // without a note. Some rows sit right at a limit: an FStatus[9] of 70 is awake and 71 is
  // fainted, and an own id of 1100 shuts the extra channel.
  const GateCase cases[] = {
      {"an emote arms its pick", [this] {}, 4000, "", 7, 2},
      {"emote 4023 arms nothing", [this] {}, 4023, "", 0, 2},
      {"a channel command", [this] {}, 1000, "", 0, 0},
      {"the organisation channel", [this] {}, 1004, "", 0, 4},
      {"quiz", [this] { role.QuizEntered = 1; }, 1000, "「智力大挑战活动尚未结束」", 0, 2},
      {"special map", [this] { scene.MapId = 6457; }, 4000, "特殊场景不能使用此指令", 0, 2},
      {"quiet map", [this] { scene.MapId = 17050; }, 4000, "", 0, 2},
      {"jumping", [this] { men.OwnMan->Action = 4; }, 1000, "轻功跳跃中,不得使用此指令", 0, 2},
      {"modal window", [this] { handler.Modal = true; }, 1000, "", 0, 2},
      {"modal window lets the switch through", [this] { handler.Modal = true; }, 1010, "", 0, 3},
      {"scene state 3", [this] { scene.SceneKind = 3; }, 4000, "", 0, 2},
      {"scene state 3 lets channels through", [this] { scene.SceneKind = 3; }, 1006, "", 0, 6},
      {"scene state 10", [this] { scene.SceneKind = 10; }, 1000, "", 0, 2},
      {"battle", [this] { scene.SceneKind = 2; }, 4000, "战斗中，不得执行本指令", 0, 2},
      {"battle lets channels through", [this] { scene.SceneKind = 2; }, 1003, "", 0, 3},
      {"fainted", [this] { role.FStatus[9] = static_cast<uint16_t>(71); }, 4000, "昏迷中......", 0, 2},
      {"fainted may still congratulate", [this] { role.FStatus[9] = static_cast<uint16_t>(71); }, 4025, "", 7, 2},
      {"fainted at 70 is awake", [this] { role.FStatus[9] = static_cast<uint16_t>(70); }, 4000, "", 7, 2},
      {"on a ferry", [this] { role.FCarriageId = 512; }, 3000, "在渡轮上，不得执行本指令", 0, 2},
      {"on a cart", [this] { role.FCarriageId = 301; }, 2000, "在马车上，不得执行本指令", 0, 2},
      {"on a cart the emotes go on", [this] { role.FCarriageId = 301; }, 4001, "", 7, 2},
      {"jail", [this] { panel->Hooks.IsJailScene = [](uint16_t) { return true; }; }, 2000,
       "被关在监狱内的玩家，不可使用战斗指令", 0, 2},
      {"prison", [this] { men.OwnMan->MapNo = 1802; }, 1007, "狱中不能使用任何指令", 0, 2},
      {"prison lets the friend list through", [this] { men.OwnMan->MapNo = 1802; }, 1008, "", 0, 2},
      {"merchant", [this] { men.OwnMan->Face = 11; }, 1005, "商人,不能使用此指令", 0, 2},
      {"merchant may chat with the team elsewhere", [this] { men.OwnMan->Face = 19; }, 1005, "", 0, 5},
      {"alternate limits", [this] { link.AlternateServer = 1; }, 1003, "", 0, 2},
      {"alternate limits lifted", [this] { link.AlternateServer = 1; link.Jailed = 1; },
       1003, "", 0, 3},
      {"alternate whisper channel does nothing", [this] { link.AlternateServer = 1; link.Jailed = 1; },
       1001, "", 0, 2},
      {"the extra channel", [this] {}, 1012, "", 0, 8},
      {"the extra channel for ids of 1100 and more", [this] { men.OwnMan->Id = 1100; }, 1012, "", 0, 2},
      {"an id outside the commands", [this] {}, 4026, "", 0, 2},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    // With all cycle flags on, the switch 1010 goes just one step, from 2 to 3. With the flags off
    // the channel would stay, and the modal window row could not tell a switch from a refusal.
    settings.HotKeyChannels.fill(1);
    c.state();
    Run(c.id);
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    // None of these rows may send: a channel change is local, and an emote goes out only when its
    // pick is answered.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(cursor.PickMode, c.cursor ? 1 : 0);
    EXPECT_EQ(cursor.CurrentCursor, c.cursor);
    EXPECT_EQ(panel->Channel(), c.channel);
  }
}

TEST_F(CommandFormTest, SixCommandsInOneSecondRunFive) {
  // The clock is not moved between the calls, so all six fall into one second. The first five
  // bring PendingEmote up to 4; the sixth, 4005, is dropped without a note, or the value would be
  // 5.
  for (int32_t i = 0; i < 6; ++i) form->RunCommand(4000 + i);
  EXPECT_EQ(form->PendingEmote, 4);
  EXPECT_TRUE(Notes().empty());
}

TEST_F(CommandFormTest, SwitchChannelStepsThroughTheCycleFlags) {
  // From 2 the search goes up to the next flagged channel, 5, then round past 7 to 0, and up to 5
  // again. The channel it starts from need not be flagged.
  settings.HotKeyChannels.fill(0);
  settings.HotKeyChannels[5] = 1;
  settings.HotKeyChannels[0] = 1;
  panel->SetChannel(2);
  std::vector<int32_t> seen;
  for (int i = 0; i < 3; ++i) {
    Run(1010);
    seen.push_back(panel->Channel());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{5, 0, 5}));
  // From a channel past the cycle the search starts again at 0; with no
  // flag set the channel stays.
  panel->SelectChannel(8);
  Run(1010);
  EXPECT_EQ(panel->Channel(), 0);
  settings.HotKeyChannels.fill(0);
  panel->SelectChannel(8);
  Run(1010);
  EXPECT_EQ(panel->Channel(), 8);
  // The alternate server's limits step 0, 1, 2 whatever the flags say.
  link.AlternateServer = 1;
  panel->LoadChannelNames();
  panel->SetChannel(0);
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    Run(1010);
    seen.push_back(panel->Channel());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0}));
}

// The cycle runs through channels 0..7, 7 followed by 0. The sailing panel
// takes channel 7; the control panel's channel setter turns 7 into 0.
TEST_F(CommandFormTest, SwitchChannelCyclesThroughTheServiceChannel) {
  // On the control panel, from 5 with only 7 flagged, the search finds 7 and the setter makes it
  // 0. On the sailing panel 7 stands, and when 7 is both the start and the only flag, the search
  // goes once round and comes back to it.
  const struct {
    const char* what;
    bool ship;
    int32_t start;
    // The channels whose cycle flag is on; the other flags are cleared for the row.
    std::vector<int> flags;
    int32_t channel;  // the channel afterwards
  } cases[] = {
      {"control panel, only 7 flagged", false, 5, {7}, 0},
      {"control panel, 7 before 0", false, 6, {0, 7}, 0},
      {"sailing panel, only 7 flagged", true, 5, {7}, 7},
      {"sailing panel, 7 before 0", true, 6, {0, 7}, 7},
      {"sailing panel, 0 after 7", true, 7, {0, 7}, 0},
      {"sailing panel, from 7 with only its flag", true, 7, {7}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settings.HotKeyChannels.fill(0);
    for (const int f : c.flags) settings.HotKeyChannels[static_cast<size_t>(f)] = 1;
    // The ship hooks below hold a reference to this variable, which ends with the loop body. They
    // are therefore replaced or cleared in each pass, and cleared once more after the loop.
    int32_t shipChannel = c.start;
    if (c.ship) {
      form->Hooks.ShipChannel = [&shipChannel] { return shipChannel; };
      form->Hooks.ShipPanelCycleTo = [&shipChannel](int32_t k) { shipChannel = k; };
    } else {
      // With both hooks empty the command works on the control panel's channel, so hooks from a
      // sailing row must not remain here.
      form->Hooks.ShipChannel = nullptr;
      form->Hooks.ShipPanelCycleTo = nullptr;
      panel->SelectChannel(c.start);
    }
    Run(1010);
    EXPECT_EQ(c.ship ? shipChannel : panel->Channel(), c.channel);
  }
  form->Hooks.ShipChannel = nullptr;
  form->Hooks.ShipPanelCycleTo = nullptr;
}

TEST_F(CommandFormTest, TheEmotePickSendsTheTargetAndTheCharactersInView) {
  // Id 31 is 1F 00 00 00 in the messages, low byte first. The man with id 40 stands far off at
  // 900, 200, so his 28 must not turn up among the characters in view.
  Tqm_Man* other = men.Items(men.AddMan(31));
  other->MapNo = 8000;
  other->X = 150;
  other->Y = 260;
  Tqm_Man* far = men.Items(men.AddMan(40));
  far->MapNo = 8000;
  far->X = 900;
  far->Y = 200;
  // The view's last frame drew the characters around the own one.
  Tqm_MapCtrl view;
  // Points the global at the local view for this test. The guard is declared after the view and so
  // ends first, before the view itself is gone.
  test_support::ScopedGlobal viewGuard(qm_MapCtrl, &view);
  test_support::DrawMenAroundOwnMan(view, men);
  Run(4001);
  // Stops the test if the command armed no pick, since the handler is called directly below.
  ASSERT_TRUE(cursor.PickHandler);
  handler.Hover = other;
  cursor.PickHandler(1, 0, 0, 0);
  ASSERT_EQ(sent.size(), 1u);
  // The target, the emote, then the other characters in view (not the own
  // one, nor the far one).
  EXPECT_EQ(Hex(sent[0]), "11 1F 00 00 00 01 1F 00 00 00");
  // Nothing under the mouse: the target id is 0.
  sent.clear();
  Run(4002);
  handler.Hover = nullptr;
  cursor.PickHandler(1, 0, 0, 0);
  ASSERT_EQ(sent.size(), 1u);
  // The zero replaces only the target: the emote 02 and the character 31 in view still follow it.
  EXPECT_EQ(Hex(sent[0]), "11 00 00 00 00 02 1F 00 00 00");
}

}  // namespace commandform_test

namespace commandform_test {

// ---- the commands of the other pages and their answers ------------------------------------

TEST_F(CommandFormTest, CommandsOfTheOtherPages) {
  struct Case {
    const char* name;
    std::function<void()> state;
    int32_t id;
    std::string note;
    std::vector<std::string> bytes;
    int32_t cursor;
  };
  // Both ends of the id range 71 to 400 are tried, 71 on rapport and 400 on affection, and neither
  // leaves a note. The house tax is not held back by the prison map 1802, where it still sends 9E
  // 18. Commands that need a target arm a pick and send nothing yet.
  const Case cases[] = {
      {"evaluate arms its pick", [] {}, 2001, "", {}, 6},
      {"the refusal list of gifts", [] {}, 2022, "", {"A3 03"}, 0},
      {"the house tax", [] {}, 2030, "", {"9E 18"}, 0},
      {"the house tax in prison", [this] { men.OwnMan->MapNo = 1802; }, 2030, "", {"9E 18"}, 0},
      {"a merchant may not evaluate", [this] { men.OwnMan->Face = 138; }, 2001, "商人,不能使用此指令", {}, 0},
      {"rapport arms its pick", [] {}, 3004, "", {}, 7},
      {"rapport for an id of 71 to 400", [this] { men.OwnMan->Id = 71; }, 3004, "", {}, 0},
      {"affection", [] {}, 3006, "", {"90 03"}, 0},
      {"affection for an id of 71 to 400", [this] { men.OwnMan->Id = 400; }, 3006, "", {}, 0},
      {"affection on the alternate server", [this] { link.AlternateServer = 1; }, 3006, "", {}, 0},
      {"safe trade arms its pick", [this] { settings.Options[7] = 1; }, 8004, "", {}, 6},
      {"safe trade in a jail", [this] { panel->Hooks.IsJailScene = [](uint16_t) { return true; }; }, 8004,
       "被关在监狱内的玩家，不可使用安全交易指令", {}, 0},
      {"a command whose window is not built here", [] {}, 8013, "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    c.state();
    Run(c.id);
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
    EXPECT_EQ(cursor.CurrentCursor, c.cursor);
  }
}

TEST_F(CommandFormTest, PickAnswersTakeTheCharacterUnderTheMouse) {
  Tqm_Man* other = men.Items(men.AddMan(31));
  Tqm_NPC npc;
  npc.Number = 5;
  npc.Name = "掌柜";
  struct Case {
    const char* name;
    std::function<void()> pick;
    TObject* hover;
    std::vector<std::string> bytes;
  };
  // A character's id goes out as four bytes, low byte first. An NPC is told from a player by
  // 100000000 added to its number: 5 becomes 100000005, which is 0x05F5E105, sent as 05 E1 F5 05.
  // Evaluating takes an NPC, while rapport ignores one. The own character and an empty place send
  // nothing when evaluated.
  const Case cases[] = {
      {"evaluate a player", [this] { form->PickEvaluateTarget(); }, other, {"66 1F 00 00 00"}},
      {"evaluate an NPC", [this] { form->PickEvaluateTarget(); }, &npc, {"66 05 E1 F5 05"}},
      {"evaluate the own character", [this] { form->PickEvaluateTarget(); }, men.OwnMan, {}},
      {"evaluate nothing", [this] { form->PickEvaluateTarget(); }, nullptr, {}},
      {"rapport", [this] { form->PickRapportTarget(); }, other, {"90 01 1F 00 00 00"}},
      {"rapport with an NPC", [this] { form->PickRapportTarget(); }, &npc, {}},
      {"safe trade", [this] { form->PickTradeTarget(); }, other, {"1C 01 01 1F 00 00 00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    // The pick takes whatever is under the mouse at the moment it is answered, so Hover is set
    // before the call.
    handler.Hover = c.hover;
    c.pick();
    EXPECT_EQ(SentHex(), c.bytes);
  }
  handler.Hover = nullptr;
  // Emptied so that the name checked next comes from the pick below and not from the rows above.
  form->EvaluatedName.clear();
  handler.Hover = other;
  form->PickEvaluateTarget();
  EXPECT_EQ(form->EvaluatedName, "阿青");
  handler.Hover = &npc;
  form->PickEvaluateTarget();
  EXPECT_EQ(form->EvaluatedName, "掌柜");
  // npc is a local of this test, so the handler must not keep its address.
  handler.Hover = nullptr;
}

TEST_F(CommandFormTest, DialogAnswers) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    std::string note;
    std::vector<std::string> bytes;
  };
  // Text goes out as its bytes, so ok follows the 13 as 6F 6B. A banned word is found inside a
  // longer name, as in xbadx. The remains answer drops the blanks round a name before looking the
  // player up, and the own name sends id 0, which cancels the permission.
  const Case cases[] = {
      {"nickname", [this] { form->AnswerNickname(true, "ok"); }, "", {"13 6F 6B"}},
      {"nickname with a banned word", [this] { form->AnswerNickname(true, "xbadx"); }, "不正确的新外号", {}},
      {"nickname with a blank", [this] { form->AnswerNickname(true, "a b"); }, "不正确的新外号", {}},
      {"nickname cancelled", [this] { form->AnswerNickname(false, "ok"); }, "", {}},
      {"remains of nobody", [this] { form->AnswerRemainsPermission(true, "   "); }, "姓名不能空白", {}},
      {"remains of a player off line", [this] { form->AnswerRemainsPermission(true, "nobody"); },
       "此人目前不在线上", {}},
      {"remains of a player", [this] { form->AnswerRemainsPermission(true, " 阿青 "); }, "", {"25 1F 00 00 00"}},
      {"remains of the own role cancels", [this] { form->AnswerRemainsPermission(true, "我"); }, "",
       {"25 00 00 00 00"}},
      {"cancel rapport", [this] { form->AnswerCancelRapport(1); }, "", {"90 04"}},
      {"cancel rapport answered no", [this] { form->AnswerCancelRapport(0); }, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    c.answer();
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
}

}  // namespace commandform_test

namespace commandform_test {

TEST_F(CommandFormTest, AnswersToOtherFeaturesQuestions) {
  struct Case {
    const char* name;
    // Sets the fields the answer reads, such as ProposingOrgName or SpouseName, and then gives the
    // answer, so a row does not lean on the one before.
    std::function<void()> answer;
    std::string note;
    std::vector<std::string> bytes;
  };
  // A proposal answer is 89, the key, 01 for yes or 02 for no, then the organisation's name:
  // refusing key 4 for x gives 89 04 02 78. The same 01 and 02 end the joint practice and divorce
  // request answers. The doll cart sends item 40270, which is 0x9D4E, as 4E 9D, then the word as
  // 02 01 and the byte as 03.
  const Case cases[] = {
      {"war accepted", [this] { form->ProposingOrgName = "青帮"; form->AnswerOrgProposal(1, 1); }, "",
       {"89 01 01 C7 E0 B0 EF"}},
      {"alliance refused", [this] { form->ProposingOrgName.assign(1, 'x'); form->AnswerOrgProposal(0, 4); }, "",
       {"89 04 02 78"}},
      {"a proposal key outside 1..4", [this] { form->AnswerOrgProposal(1, 5); }, "", {}},
      {"divorce, spouse on line", [this] { form->SpouseName = "阿青"; form->AnswerDivorce(1); }, "",
       {"8A 0B 1F 00 00 00"}},
      {"divorce, spouse off line", [this] { form->SpouseName = "nobody"; form->AnswerDivorce(1); },
       "此人目前不在线上", {}},
      {"divorce answered no", [this] { form->SpouseName = "阿青"; form->AnswerDivorce(0); }, "", {}},
      {"paid divorce", [this] { form->AnswerPaidDivorce(1); }, "", {"8A 12"}},
      {"paid divorce answered no", [this] { form->AnswerPaidDivorce(0); }, "", {}},
      {"a divorce request refused", [this] { form->AnswerDivorceRequest(0, 31); }, "", {"8A 0C 1F 00 00 00 02"}},
      {"joint practice accepted", [this] { form->AnswerJointPractice(1, 31); }, "", {"94 02 1F 00 00 00 01"}},
      {"blast boat", [this] { form->AnswerBuyBlastBoat(1); }, "", {"9E 48"}},
      {"doll cart", [this] { form->UseItemId = 40270; form->UseItemWord = 0x0102; form->UseItemByte = 3;
                             form->AnswerDollCart(1); }, "", {"9E 52 4E 9D 02 01 03"}},
      {"new name", [this] { form->SubmitNewName(true, "ab"); }, "", {"31 3B 76 93 61 62"}},
      {"new name with a blank", [this] { form->SubmitNewName(true, "a b"); }, "不正确的新名称", {}},
      {"new name with a banned word", [this] { form->SubmitNewName(true, "bad"); }, "不正确的新名称", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    c.answer();
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
}

TEST_F(CommandFormTest, DecliningTheFreeFightNoticeClosesTheProgramTheNormalWay) {
  int closes = 0;
  // The answer closes the program through this hook, so a counter can stand in for the real close.
  // Answer 1 must leave it alone and 0 must call it once.
  form->Hooks.CloseProgram = [&] { ++closes; };
  form->AnswerPkNotice(1);
  EXPECT_EQ(closes, 0);
  form->AnswerPkNotice(0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(sent.empty());  // no logout message
}

}  // namespace commandform_test

namespace commandform_test {

// ---- the team commands, the organisation commands and their answers --------------------

TEST_F(CommandPagesTest, TeamAndOrganisationCommands) {
  struct Case {
    const char* name;
    std::function<void()> state;
    int32_t id;
    std::string note;
    // One string for each message, in the order sent: setting the rules sends 24 05 02 and then 51
    // 03.
    std::vector<std::string> bytes;
    std::string prompt;  // the text dialog the command opened
    int32_t cursor;      // the pick it armed (0: none)
  };
  // The rows copy this pointer and use it later, in the loop after ResetRow, so the reset has to
  // keep the same own character object.
  auto* own = men.OwnMan;
  // An own id of 8 is an officer here and 9 has no rank: 8 may recruit but not set the rules or
  // hand over, and 9 may neither recruit nor list every member. Fame passes at 20 and not at 19.
  // The time stamps hold requests back without a note: the rules 3000 after the last list are
  // dropped, and so is the online list when its stamp lies 500 ahead of the clock.
  const Case cases[] = {
      {"help in a battle", [this] { scene.SceneKind = 2; }, 2002, "", {"6D 01 1F 00 00 00"}, "", 0},
      {"help twice within two seconds", [this] { scene.SceneKind = 2; form->HelpCallTime = qm_NowTime; }, 2002, "",
       {}, "", 0},
      {"help outside a battle", [] {}, 2002, "非战斗中，不得执行本指令", {}, "", 0},
      {"help in a team", [this] { scene.SceneKind = 2; Captain(); }, 2002, "组队无法求救", {}, "", 0},
      {"help for an id of 71 to 400", [this, own] { scene.SceneKind = 2; own->Id = 200; }, 2002, "", {}, "", 0},
      {"form a team", [] {}, 2008, "", {}, "请输入队伍名称", 0},
      {"form a team riding", [own] { own->Riding = 1; }, 2008, "骑马不可组队", {}, "", 0},
      {"form a team on a closed map", [this] { scene.MapId = 6461; }, 2008, "此场景不能使用此指令", {}, "", 0},
      {"form a team for an id of 100 to 300", [own] { own->Id = 150; }, 2008, "", {}, "", 0},
      {"form a team already in one", [this] { Captain(); }, 2008, "无法组队", {}, "", 0},
      {"recruit as captain", [this] { Captain(); }, 2009, "", {}, "", 6},
      {"recruit as no captain", [] {}, 2009, "你不是队长", {}, "", 0},
      {"expel as captain", [this] { Captain(); }, 2010, "", {}, "", 6},
      {"expel riding", [this, own] { Captain(); own->Riding = 1; }, 2010, "骑马不可组队", {}, "", 0},
      {"leave as captain disbands", [this] { Captain(); }, 2011, "", {"27"}, "", 0},
      {"leave as member", [own] { own->Group = 5; }, 2011, "", {"29"}, "", 0},
      {"leave without a team", [] {}, 2011, "", {}, "", 0},
      {"disband as captain", [this] { Captain(); }, 2012, "", {"27"}, "", 0},
      {"disband as member", [own] { own->Group = 5; }, 2012, "", {}, "", 0},
      {"hire a study servant", [] {}, 2026, "", {"9E 37 01"}, "", 0},
      {"hire without money", [this] { role.FMoney = 999; }, 2026, "金钱不足 无法雇用书僮", {}, "", 0},
      {"hire a second one", [this] { role.StudyServantFlag = 1; }, 2026, "已经有雇用书僮了", {}, "", 0},
      {"dismiss the study servant", [this] { role.StudyServantFlag = 1; }, 2027, "", {"9E 37 02"}, "", 0},
      {"dismiss none", [] {}, 2027, "", {}, "", 0},
      {"a merchant may not form a team", [own] { own->Face = 11; }, 2008, "商人,不能使用此指令", {}, "", 0},
      {"recommend a leader", [this] { role.FFame = 20; }, 5000, "", {}, "请输入你要推举的人名字", 0},
      {"recommend with little fame", [this] { role.FFame = 19; }, 5000, "名声要20以上才能推举", {}, "", 0},
      {"set the rules", [] {}, 5002, "", {"24 05 02", "51 03"}, "", 0},
      {"set the rules within five seconds", [this] { form->ListTime = qm_NowTime - 3000; }, 5002, "", {}, "", 0},
      {"set the rules as no leader", [own] { own->Id = 8; }, 5002, "第一位阶才能订立", {}, "", 0},
      {"hand over", [] {}, 5003, "", {}, "请输入让位给谁的名字", 0},
      {"hand over as no leader", [own] { own->Id = 8; }, 5003, "组织位阶是帮主才能让位", {}, "", 0},
      {"recruit a member as an officer", [own] { own->Id = 8; }, 5013, "", {}, "请输入要招收的帮众名字", 0},
      {"recruit a member without a rank", [own] { own->Id = 9; }, 5013, "无权招收帮众", {}, "", 0},
      {"declare war", [] {}, 5004, "", {},
       "请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)", 0},
      {"ask for help", [] {}, 5005, "", {}, "请输入欲求援的组织名字(对方)", 0},
      {"make peace", [] {}, 5006, "", {}, "请输入欲谈和的组织名字", 0},
      {"war as no leader", [this] { role.SetOwnOrgId(0); }, 5004, "非帮主", {}, "", 0},
      {"leave the organisation as leader", [] {}, 5016, "帮主不能脱离组织", {}, "", 0},
      {"leave the organisation as member", [own] { own->Id = 8; }, 5016, "", {"51 01"}, "", 0},
      {"leave without an organisation", [this] { role.SetOwnOrgId(0); }, 5016, "你未加入组织", {}, "", 0},
      {"withdraw a recall as leader", [] {}, 5018, "帮主无罢免权", {}, "", 0},
      {"withdraw a recall", [own] { own->Id = 8; }, 5018, "", {"52 02"}, "", 0},
      {"members on line", [] {}, 5019, "", {"51 04"}, "", 0},
      {"members on line within a second", [this] { form->ListTime = qm_NowTime + 500; }, 5019, "", {}, "", 0},
      {"every member", [] {}, 5020, "", {"4F 07"}, "", 0},
      {"every member without a rank", [own] { own->Id = 9; }, 5020, "你在组织里的位阶不够,无法使用此指令", {}, "",
       0},
      {"officers", [] {}, 5021, "", {"24 05 01", "51 02"}, "", 0},
      {"news", [] {}, 5022, "", {"8C"}, "", 0},
      {"news without an organisation", [this] { role.SetOwnOrgId(0); }, 5022, "你未加入组织", {}, "", 0},
      {"give goods", [] {}, 5023, "", {"93 01"}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset comes before the row's change; the other way round it would undo the team, rank or
    // money just set.
    ResetRow();
    c.state();
    Run(c.id);
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
    EXPECT_EQ(input.Prompt, c.prompt);
    EXPECT_EQ(cursor.CurrentCursor, c.cursor);
  }
}

TEST_F(CommandPagesTest, AnOrganisationListIsNotAskedForWhileItsWindowIsOpen) {
  const struct {
    int32_t id;
    ui_registry::FeatureWindow window;
  } cases[] = {{5002, ui_registry::FeatureWindow::OrgRules},
               {5019, ui_registry::FeatureWindow::OrgOnline},
               {5021, ui_registry::FeatureWindow::OrgOfficers}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The registered check reads this flag by reference, so a single registration answers open in
    // the first half of the pass and closed in the second.
    bool open = true;
    ui_registry::RegisterWindow(c.window, [&open] { return open; });
    ResetRow();
    // Set after the reset, so that the time limit cannot be what stops the request. The stamp must
    // still be 0 afterwards: a command held back by its open window does not start the wait for
    // the next list.
    form->ListTime = 0;
    Run(c.id);
    EXPECT_TRUE(SentHex().empty());
    EXPECT_EQ(form->ListTime, 0u);
    // The command and the stamp are the same as before and only the window is closed, so a request
    // going out now shows that the open window was what held it back.
    open = false;
    ResetRow();
    form->ListTime = 0;
    Run(c.id);
    EXPECT_FALSE(SentHex().empty());
    // An empty check takes the place of the one that refers to open, because that variable ends
    // with this pass.
    ui_registry::RegisterWindow(c.window, {});
  }
}

TEST_F(CommandPagesTest, ListCommandsShareOneTimeStamp) {
  ResetRow();
  Run(5019);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"51 04"});
  sent.clear();
  qm_NowTime += 1;  // the gate's throttle is not what stops the next one
  // ListTime is one field for the list commands. At 500 after the stamp the officers' list is held
  // back too, although it was the online list that ran before; with a stamp of its own, 5021 would
  // send here.
  form->ListTime = qm_NowTime - 500;
  form->RunCommand(5021);
  EXPECT_TRUE(sent.empty());
}

TEST_F(CommandPagesTest, PickAndPromptAnswers) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    std::string note;
    std::vector<std::string> bytes;
  };
  auto* own = men.OwnMan;
  // Captain leads team 5, so a target in group 5 can be expelled and one in group 6 cannot. An id
  // of 300, or a ride on a cart, ends the answer without a note. Blanks are trimmed for the checks
  // alone: the own organisation's name between blanks is still refused, while peace with a name
  // that begins with a blank sends that blank as 20.
  const Case cases[] = {
      {"recruit a player", [this] { handler.Hover = other; form->PickRecruitTarget(); }, "", {"2C 1F 00 00 00"}},
      {"recruit an id of 100 to 400", [this] { other->Id = 300; handler.Hover = other; form->PickRecruitTarget(); },
       "", {}},
      {"recruit one in a team", [this] { other->Group = 3; handler.Hover = other; form->PickRecruitTarget(); },
       "所选对象无法加入队伍", {}},
      {"recruit oneself", [this, own] { handler.Hover = own; form->PickRecruitTarget(); }, "所选对象无法加入队伍", {}},
      {"expel a member", [this] { Captain(); other->Group = 5; handler.Hover = other; form->PickExpelTarget(); }, "",
       {"28 1F 00 00 00"}},
      {"expel one of another team", [this] { Captain(); other->Group = 6; handler.Hover = other;
                                             form->PickExpelTarget(); }, "所选对象无法加入队伍", {}},
      {"expel oneself", [this, own] { Captain(); handler.Hover = own; form->PickExpelTarget(); }, "所选对象无法加入队伍",
       {}},
      {"team name", [this] { form->AnswerTeamName(true, "ab"); }, "", {"26 61 62"}},
      {"team name on a cart", [this] { role.FCarriageId = 101; form->AnswerTeamName(true, "ab"); }, "", {}},
      {"team name cancelled", [this] { form->AnswerTeamName(false, "ab"); }, "", {}},
      {"war on blanks", [this] { form->AnswerOrgRelation(1, true, "   "); }, "组织名字不能空白", {}},
      {"war on the own organisation", [this] { form->AnswerOrgRelation(1, true, " 青帮 "); }, "不能跟自己宣战", {}},
      {"help from the own organisation", [this] { form->AnswerOrgRelation(2, true, "青帮"); }, "不能跟自己求援", {}},
      {"peace sends the name as typed", [this] { form->AnswerOrgRelation(3, true, " ab"); }, "", {"88 03 20 61 62"}},
      {"war cancelled", [this] { form->AnswerOrgRelation(1, false, "ab"); }, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRow();
    c.answer();
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
  ResetRow();
  // Asked once more outside the table, because this looks at a field the answer leaves behind, for
  // which the rows have no column.
  form->AnswerOrgRelation(1, true, "ab");
  EXPECT_EQ(form->DiplomacyFlag, 1);
}

}  // namespace commandform_test

namespace commandform_test {

TEST_F(CommandPagesTest, OrganisationPromptsAnswerThroughTheOrganisationManager) {
  const struct {
    int32_t id;
    std::string bytes;
  } cases[] = {{5000, "44 1F 00 00 00"}, {5003, "47 1F 00 00 00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ResetRow();
    // Well above the 20 that command 5000 asks for, so its prompt opens.
    role.FFame = 100;
    Run(c.id);
    ASSERT_TRUE(input.OnAnswer);
    // The command leaves its answer function in input, and calling it takes the place of typing
    // the name and confirming. The name is turned into the id 31 before sending, behind 44 for the
    // recommendation and 47 for handing over.
    input.OnAnswer(true, "阿青");
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.bytes});
  }
}

}  // namespace commandform_test

namespace commandform_test {

// Every command of the six pages has its handling: none falls through to
// the line that says a command is not in this client.
TEST_F(CommandTableTest, EveryCommandOfTheSixPagesIsHandled) {
  // The ranges include both ends and hold 136 ids. They follow the command numbers and not the
  // page numbers, so the sixth page is 8000 to 8024. A command added behind a page's last one is
  // covered only when its range here is widened.
  const struct {
    int32_t first, last;
  } pages[] = {{1000, 1012}, {2000, 2030}, {3000, 3011}, {4000, 4025}, {5000, 5028}, {8000, 8024}};
  std::vector<int32_t> unhandled;
  int acted = 0;  // commands that did something to see (not all refused by the gate)
  for (const auto& page : pages) {
    for (int32_t id = page.first; id <= page.last; ++id) {
      ResetTable();
      Run(id);
      std::ifstream in(warnings.FilePath());
      // The id is part of the text searched for, so warning lines about other commands do not
      // count against this one.
      const std::string fallThrough = "command " + std::to_string(id) + " is not available in this client yet";
      for (std::string line; std::getline(in, line);)
        if (line.find(fallThrough) != std::string::npos) unhandled.push_back(id);
      if (!Notes().empty() || !SentHex().empty() || !WindowOpened().empty() || cursor.PickMode != 0) ++acted;
      // A command may leave the talk window open; it is closed so that it does not stay up while
      // the next id runs.
      if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->Close();
    }
  }
  EXPECT_EQ(unhandled, std::vector<int32_t>{});
  // If the gate refused the commands silently, the check above would pass without having shown
  // anything. So of the 136 ids more than 100 must leave a note, a message, an opened window or an
  // armed pick.
  EXPECT_GT(acted, 100);
}

}  // namespace commandform_test
