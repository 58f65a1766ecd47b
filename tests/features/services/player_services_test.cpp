// The player service windows without the program: the portable service
// menus, the strong box's code window, the crystal refiner, the master's
// teaching and the apprentice's view, the alchemy furnace, the advanced
// repair, the notice ticker and the jewel box, against a recording message
// builder, the message log and the number prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/bank/bank_module.h"
#include "features/bank/pelk_jewelbox.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/bank/pelk_viwindows.h"
#include "features/bank/wex_bankhandle.h"
#include "features/crafting/mib_compos.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/items/pelk_stonemaker.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/npctalk/npctalk_module.h"
#include "features/services/pelk_importantmes.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_learnrestriction.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/pelk_wugontraininfo.h"
#include "features/skills/skills_module.h"
#include "features/skills/wex_teachlists.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/bank_view.h"
#include "support/views/crafting_view.h"
#include "support/views/escort_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace player_services_test {

using test_support::Hex;

// One row of the item table that SetUp loads. The kind comes last with a default of 0, so just the
// two jewel rows have to state it; the other rows stop at the name.
struct ServiceItem {
  uint16_t id;
  uint8_t itemClass;
  uint8_t fullCondition;
  uint8_t weight;
  const char* name;
  uint8_t kind = 0;
};

// The ids are chosen for the rules under test. 34525 and 34105 share a class, but just 34525 lies
// in the recipe range that the Repair fixture adds. 59201 weighs 3, which the jewel box test
// multiplies by its count. 59300 has a record while its neighbour 59301 has none, so one can be
// stored and the other is passed over.
constexpr ServiceItem kServiceItems[] = {
    {34525, 11, 100, 1, "星冰护甲"}, {34105, 11, 100, 1, "冰刀"},   {11001, 1, 100, 1, "长剑"},
    {59201, 0, 0, 3, "宝石", 34},   {59300, 0, 0, 1, "玉石", 34},     {61532, 0, 0, 1, "丹药"},
    {36001, 0, 0, 1, "药草"},       {36002, 0, 0, 1, "灵芝"},
};

class PlayerServices : public ::testing::Test {
 protected:
  // Points the program's global pointers at the members of this fixture, so that code reaching for
  // the menu, the log, the sender or the role finds these objects. A derived fixture must run this
  // before it places windows of its own, since those windows work through the same globals.
  void SetUp() override {
    // The clock starts at a round number and moves only when a test adds to it, so a wait can be
    // checked to the millisecond. The refining test relies on this very value when it sets the
    // clock to 100000 + 5000.
    globals.Set(qm_NowTime, 100000u);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(TextInputForm, &input);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_CommandForm, nullptr);
    SkillsView().SetHighLevelSkill(&skill);
    uint16_t position = 0;
    for (const ServiceItem& t : kServiceItems) {
      // The position is raised before use, so the eight records take places 1 to 8 and place 0
      // stays empty. An index entry of 0 therefore belongs to an id without a record, such as
      // 59301.
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetName(t.name);
      r.SetWeight(t.weight);
      r.SetKind(t.kind);
      // These two bytes are written by their place in the record. Byte 176 takes the class that
      // separates the advanced items (11) from the plain sword (1), and byte 173 the full
      // condition against which the repair window measures damage.
      r.SetU8(176, t.itemClass);
      r.SetU8(173, t.fullCondition);
      gamedata::ItemIdIndex[t.id] = position;
    }
    // After the loop the position equals the last place filled, 8 with the present table, so the
    // count covers each record written.
    gamedata::ItemCount = position;
    role.FArmStrength = 10;
  }
  // Frees whatever window a test may have left open, including tests that stopped early at an
  // ASSERT. The windows go while the globals still point at this fixture's menu and log; the
  // globals are given back at the very end.
  void TearDown() override {
    BankView().FreeVIBank();
    BankView().FreeVIExpress();
    BankView().FreeVIBodyGuard();
    BankView().FreePelkApplyStrongBox();
    ItemsView().FreeStoneMaker();
    SkillsView().FreeWuGonTrain();
    SkillsView().FreeWuGonTrainInfo();
    SkillsView().FreeGoldStoveForm();
    SkillsView().FreeHighLevelSkillRepair();
    BankView().FreePelkJewelBox();
    SkillsView().FreeLearnRestriction();
    ItemsView().FreeGunLoadingWindow();
    ItemsView().FreeWeaponUpgradeWindow();
    NpcTalkView().FreeTextWindow();
    BankView().FreeBankHandle();  // its windows go at the next tick
    menu.ResetForms();
    FreeBodyGaurdHandle();
    // The item tables outlive the fixture. Emptying the records, the count and the index together
    // keeps a later test from finding an id whose record is gone.
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    globals.Restore();
  }

  // "(none)" stands for an empty log, so a case table can expect silence in the same column as a
  // line of text.
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  // The line was written (any line for "(none)": none was).
  bool Noted(const std::string& text) const {
    // Searches the whole log and not just its last line, for cases where closing a window or
    // another step may write further lines after the one of interest. With "(none)" the log must
    // be empty, which is stricter than a missing line.
    if (text == "(none)") return notes.Notices.empty();
    for (const auto& n : notes.Notices)
      if (n.text == text) return true;
    return false;
  }
  // Renders each recorded message as spaced hex pairs, one string per message, so a comparison
  // checks the bytes, the number of messages and their order at once. Tests clear `sent` first
  // when earlier steps have already sent something.
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  // Carries n pieces of an item in container c (0-based).
  void Carry(size_t c, uint16_t id, int n) {
    // Appends from the first unused slot, so repeated calls build up a bag: 14 herbs and then 3
    // roots fill slots 0 to 13 and 14 to 16. Each piece takes a slot of its own with a count of 1.
    for (int i = 0; i < n; ++i) role.Bags[c][static_cast<size_t>(role.UsedSlots[c]++)] = RoleItemRec{id, 0, 0, 1, 0, 0};
    // The item count is kept equal to the used slots. A test that writes a bag by hand has to keep
    // these numbers in step itself.
    role.ItemCounts[c] = role.UsedSlots[c];
  }
  // Puts the role in the state where throttled commands are refused: the interval has begun at
  // this very moment and five commands are already counted in it. Tests undo it by setting both
  // fields to 0.
  void Throttled() {
    role.FThrottleStart = qm_NowTime;
    role.FThrottleCount = 5;
  }

  // Declared first and so destroyed last, after the menu, the log and the role to which the saved
  // globals were pointed.
  test_support::SavedGlobals globals;
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  Tqm_TextInputForm input;
  std::vector<std::string> sent;
  // Stands in for the connection. Each message is recorded and reported as sent in full, so no
  // test meets a partial write. It captures the fixture and writes to `sent`, which is declared
  // before it and therefore outlives it.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_Role role;
  TPelk_HighLevelSkill skill;
  // The recipe table in use, the crafting module's.
  TMib_ComPos& recipes = CraftingView().PlaceRecipeTable(std::make_unique<TMib_ComPos>(std::string_view()));
};

// ---- the portable service menus ---------------------------------------------------

TEST_F(PlayerServices, AMenuLineIsHitUpToTenPixelsAByteMinusTen) {
  OpenVIBank();
  ASSERT_NE(BankView().VIBank(), nullptr);
  const TPelk_VIMenu& bank = *BankView().VIBank();
  const struct {
    int32_t line;
    int32_t dx, dy;  // from the window's left + 80, top + 100 + 28 line
    int32_t hit;
  } cases[] = {
      // "2. 我想提领一些现金." is 20 bytes: x up to 70 + 200 - 1, less 80.
      {1, 0, 0, 1},
      {1, 189, 12, 1},
      {1, 190, 0, -1},  // the right edge is outside
      {1, 0, 13, -1},   // the bottom edge too
      {1, -1, 0, -1},
      // "6. 我想要离开" is 13 bytes: its right edge lies 70 pixels further left.
      {5, 119, 0, 5},
      {5, 120, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line * 1000 + c.dx);
    EXPECT_EQ(bank.LineAt(bank.Left + 80 + c.dx, bank.Top + 100 + 28 * c.line + c.dy), c.hit);
  }
  // The edges above are worked out from this byte length. If the text or its encoding changed,
  // this check would tell a changed text apart from a broken hit test.
  EXPECT_EQ(bank.Lines[1].size(), 20u);
}

// The throttle is a matter of each line, not of the window. A refused line must keep its window
// open and modal so that the player can press again, while leaving and the unthrottled lines work
// even during the throttle.
TEST_F(PlayerServices, ThrottledLinesLeaveTheWindowOpenAndSendNothing) {
  // An empty `sent` list has two meanings, told apart by `closes`: a refused line stays open, a
  // leave line closes. The bank's item list appears with and without the throttle to show that the
  // same press sends "23" once the throttle is clear.
  const struct {
    const char* name;
    void (*open)();
    int32_t line;
    bool throttled;
    bool closes;
    std::vector<std::string> sent;
  } cases[] = {
      {"bank withdrawal ignores the throttle", OpenVIBank, 1, true, true, {"23"}},
      {"bank item list throttled", OpenVIBank, 3, true, false, {}},
      {"bank item list", OpenVIBank, 3, false, true, {"23"}},
      {"bank leave", OpenVIBank, 5, true, true, {}},
      {"escort send throttled", OpenVIBodyGuard, 0, true, false, {}},
      {"escort leave", OpenVIBodyGuard, 2, false, true, {}},
      {"logistics store", OpenVIExpress, 0, true, true, {"9E 2A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    // Clears what the row before may have left, both a throttle set by hand and a command counted
    // by the press itself.
    role.FThrottleCount = 0;
    role.FThrottleStart = 0;
    if (c.throttled) Throttled();
    c.open();
    // At most one of the three windows is open here, because the end of each turn frees them. The
    // casts give the branches the common base type that the conditional expression needs.
    TPelk_VIMenu* window = BankView().VIBank()        ? static_cast<TPelk_VIMenu*>(BankView().VIBank())
                           : BankView().VIBodyGuard() ? static_cast<TPelk_VIMenu*>(BankView().VIBodyGuard())
                                                           : BankView().VIExpress();
    ASSERT_NE(window, nullptr);
    const TRect r = window->LineRect(c.line);
    // The top left corner of the line's rectangle belongs to the line, so this is the outermost
    // point that must still work.
    window->MouseDown(0, r.Left, r.Top);
    // Asked again through the view, since the press may have freed the window. The old pointer is
    // compared below only when something is still open.
    const bool open = BankView().VIBank() || BankView().VIBodyGuard() || BankView().VIExpress();
    EXPECT_EQ(open, !c.closes);
    if (open) {
      EXPECT_EQ(menu.ModalRoot, window);
    }
    EXPECT_EQ(SentHex(), c.sent);
    BankView().FreeVIBank();
    BankView().FreeVIBodyGuard();
    BankView().FreeVIExpress();
    menu.ResetForms();
  }
}

// The portable agency's consignment line holds the command panel as the
// agency's own does; its parcel line leaves the panel alone.
TEST_F(PlayerServices, ThePortableConsignmentHoldsTheCommandPanel) {
  Tqm_CommandForm panel;
  test_support::ScopedGlobal panelGuard(qm_CommandForm, &panel);
  for (const auto& [line, ready] : {std::pair{0, 0}, std::pair{1, 1}}) {
    SCOPED_TRACE(line);
    // A throttled consignment line is refused before it does anything, so the throttle is cleared
    // to let the press reach the command panel.
    role.FThrottleCount = 0;
    role.FThrottleStart = 0;
    panel.CommandsReady = 1;
    OpenVIBodyGuard();
    TPelk_VIMenu* window = BankView().VIBodyGuard();
    ASSERT_NE(window, nullptr);
    const TRect r = window->LineRect(line);
    window->MouseDown(0, r.Left, r.Top);
    EXPECT_EQ(panel.CommandsReady, ready);
    BankView().FreeVIBodyGuard();
    menu.ResetForms();
  }
}

// The three lines ask for the same list; its answer (188/53) asks for a
// name to authorise, a name to withdraw, or shows the list.
TEST_F(PlayerServices, TheLogisticsListLinesDifferOnlyInTheirMode) {
  globals.Keep(DrelTextInputForm);
  Tqm_StageCtrl stage;
  const struct {
    int32_t line;
    uint8_t mode;
    const char* prompt;  // "" shows the list
  } cases[] = {{1, 1, "请输入对方姓名(授权)"}, {2, 2, "请输入对方姓名(取消授权)"}, {5, 3, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    sent.clear();
    OpenVIExpress();
    const TRect r = BankView().VIExpress()->LineRect(c.line);
    BankView().VIExpress()->MouseDown(0, r.Left + 1, r.Top + 1);
    EXPECT_EQ(BankView().VIExpress(), nullptr);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 2F"});
    EXPECT_EQ(skill.ExpressAuthMode, c.mode);
    // Plays the server's answer: message 188 (0xBC) with sub-code 53, then one name as a length
    // byte of 3 and its letters. The same bytes are used for the three modes, so a difference in
    // what opens comes from the remembered mode.
    stage.Dispatch(0xBC, std::string{static_cast<char>(53), 3, 'A', 'n', 'n'});
    // A missing or hidden prompt form reads as an empty string, which is what the list mode
    // expects. The other two modes need a visible form with their own question.
    EXPECT_EQ(DrelTextInputForm && DrelTextInputForm->Visible ? DrelTextInputForm->Prompt : std::string(), c.prompt);
    // The prompt is freed between turns. Left visible, it would make the list mode, which comes
    // last, look as if it had asked for a name.
    if (DrelTextInputForm) FreeManagedForm(DrelTextInputForm);
    menu.ResetForms();
  }
}

// The first line needs an escort handle and finds one that already exists. It must use that handle
// as it stands: a press that replaced it or set its kind afresh would lose the 2.
TEST_F(PlayerServices, AnEscortLeftFromAnEarlierVisitKeepsItsKind) {
  BodyGaurdHandleFor(2);  // left from an earlier visit
  OpenVIBodyGuard();
  const TRect r = BankView().VIBodyGuard()->LineRect(0);
  BankView().VIBodyGuard()->MouseDown(0, r.Left, r.Top);
  ASSERT_NE(EscortView().BodyGaurdHandle(), nullptr);
  EXPECT_EQ(EscortView().BodyGaurdHandle()->Kind, 2);
}

// ---- the strong box -------------------------------------------------------------------

TEST_F(PlayerServices, TheCodeWindowSendsTheRequestOfItsModeAndWipesTheCode) {
  // Each request starts with the code as a length byte and its letters, so an empty code still
  // goes out with length 0. The take-outs add the item: 41 E7 is 59201, 07 00 its serial, 05 its
  // item byte, then the quantity. Mode 1 sends a quantity of 1 although the stored one is 0; mode
  // 2 sends the stored 255 as FF.
  const struct {
    uint8_t mode;
    const char* code;
    int32_t quantity;
    const char* hex;
    const char* note;
  } cases[] = {
      {0, "pw12", 0, "99 24 04 70 77 31 32", "(none)"},
      {0, "", 0, "99 24 00", "(none)"},
      {1, "ab", 0, "99 26 02 61 62 41 E7 07 00 05 01", "已成功提领出:宝石"},
      {2, "ab", 255, "99 26 02 61 62 41 E7 07 00 05 FF", "(none)"},
      {3, "xyz", 0, "99 2C 03 78 79 7A", "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    sent.clear();
    notes.Notices.clear();
    BankView().SetStrongBoxQuantity(c.quantity);
    TPelk_ApplyStrongBox& window = BankView().EnsurePelkApplyStrongBox();
    // The entry is set for each mode, though the expected bytes show it only in the take-outs.
    // Applying and giving up the box send the code alone.
    window.SetEntry(59201, 7, 5, "宝石");
    window.Show(c.mode);
    EXPECT_EQ(menu.Active, window.CodeEditor);
    EXPECT_EQ(menu.ModalRoot, &window);
    window.CodeEditor->SetText(c.code);
    // Taken before the OK, because afterwards the view no longer returns the window. The text is
    // read before ResetForms clears the forms away.
    Tqm_PasswdEditor* editor = window.CodeEditor;
    window.OkClick();
    EXPECT_EQ(BankView().PelkApplyStrongBox(), nullptr);
    EXPECT_EQ(editor->Text, "");  // wiped before the window goes
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.hex});
    EXPECT_EQ(LastNote(), c.note);
    menu.ResetForms();
  }
}

// The prompt of each mode, at its place, over the background: nothing paints
// the background again after it.
TEST_F(PlayerServices, TheCodeWindowShowsThePromptOfItsModeOverItsBackground) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"add006", 41}};
  // The recording canvas is a local object, so the canvas found here is kept and put back at the
  // end of the test.
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  const struct {
    uint8_t mode;
    const char* prompt;
    int32_t x, y;
  } cases[] = {
      {0, "申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码", 12, 14},
      {1, "提领物品请输入暗码", 22, 36},
      {2, "提领物品请输入暗码", 22, 36},
      {3, "不续租保险箱,请输入保险箱暗码", 42, 18},
      {7, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.mode});
    TPelk_ApplyStrongBox& window = BankView().EnsurePelkApplyStrongBox();
    window.Show(c.mode);
    // Drops what opening the window may have drawn, so that positions in the list count from the
    // first call of this one Draw.
    canvas.calls.clear();
    window.Draw(menu);
    // Holds the position plus one, so that 0 can mean that no background has been painted yet.
    // Each further background overwrites it; a final value of 1 thus proves that the background
    // was the first call and the sole one.
    size_t lastBackground = 0;
    std::vector<widget_test::Call> texts;
    for (size_t i = 0; i < canvas.calls.size(); ++i) {
      const widget_test::Call& call = canvas.calls[i];
      if (call.what == "pic" && call.index == 41) lastBackground = i + 1;
      if (call.what == "text") {
        EXPECT_GT(lastBackground, 0u) << "the prompt is drawn before the background";
        texts.push_back(call);
      }
    }
    // A mode without a prompt, here 7, must draw no text at all.
    if (!c.prompt) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, c.prompt);
      EXPECT_EQ(texts[0].x, window.Left + c.x);
      EXPECT_EQ(texts[0].y, window.Top + c.y);
      EXPECT_EQ(texts[0].textColor, 0x001F);
      EXPECT_EQ(lastBackground, 1u) << "the background is painted once, under the prompt";
    }
    BankView().FreePelkApplyStrongBox();
    menu.ResetForms();
  }
  SetWidgetCanvas(kept);
}

// Eleven letters are typed one at a time and the eleventh is dropped, so the length byte is 0A.
// Enter sends the same request as the OK button does in the applying mode.
TEST_F(PlayerServices, TheCodeEditorTakesTenBytesAndEnterActsAsOk) {
  TPelk_ApplyStrongBox& window = BankView().EnsurePelkApplyStrongBox();
  window.Show(TPelk_ApplyStrongBox::kApply);
  for (char c : std::string("abcdefghijk")) window.CodeEditor->KeyPress(static_cast<uint8_t>(c));
  EXPECT_EQ(window.CodeEditor->Text, "abcdefghij");
  window.CodeEditor->OnEnter();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"99 24 0A 61 62 63 64 65 66 67 68 69 6A"});
}

// Closing without an OK sends nothing in any of the four modes. Only the single take-out (1) was
// reached from the contents list, so only it makes that list modal and highlighted again.
TEST_F(PlayerServices, ClosingASingleTakeOutReturnsToTheContentsList) {
  TDrel_Form& list = NpcTalkModule::Get().TextWindow();
  list.SetHoverHighlight(false);
  // Mode 1 has to come last. It switches the list's highlight on, and the loop does not switch it
  // off again, so a mode after it would find the highlight set.
  for (uint8_t mode : {0, 2, 3, 1}) {
    SCOPED_TRACE(int{mode});
    // Without this the modal root of the turn before could still stand and blur which window the
    // close has made modal.
    menu.SetModal(false, nullptr);
    BankView().EnsurePelkApplyStrongBox().Show(mode);
    BankView().PelkApplyStrongBox()->Close();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(menu.ModalRoot == &list, mode == 1);
    EXPECT_EQ(list.HoverHighlight(), mode == 1);
  }
}

// The limit is the smaller of 255 and the count in the box: 256 of 300 is refused for the field, 4
// of 3 for the count. A zero or a cancelled prompt ends silently, without a line in the log and
// without the code window.
TEST_F(PlayerServices, ATakeOutQuantityFitsItsOneByteField) {
  const struct {
    bool ok;
    int32_t quantity;
    uint16_t count;
    bool opens;
    const char* note;
  } cases[] = {
      {true, 255, 300, true, "(none)"},
      {true, 256, 300, false, "您没有那么多 宝石 请重新输入"},  // refused, never cut to 0
      {true, 1000, 1000, false, "您没有那么多 宝石 请重新输入"},
      {true, 4, 3, false, "您没有那么多 宝石 请重新输入"},
      {true, 3, 3, true, "(none)"},
      {true, 0, 3, false, "(none)"},
      {false, -1, 3, false, "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quantity);
    notes.Notices.clear();
    // Starts from 0 so that the quantity read after an accepted answer must have been stored by
    // this very call.
    BankView().SetStrongBoxQuantity(0);
    EXPECT_EQ(StrongBoxQuantityAnswer(c.ok, c.quantity, c.count, "宝石"), c.opens);
    EXPECT_EQ(BankView().PelkApplyStrongBox() != nullptr, c.opens);
    // An accepted quantity is stored for the code window, which opens in the quantity mode and
    // later puts the number into its request.
    if (c.opens) {
      EXPECT_EQ(BankView().PelkApplyStrongBox()->Mode, TPelk_ApplyStrongBox::kTakeQuantity);
      EXPECT_EQ(BankView().StrongBoxQuantity(), c.quantity);
    }
    EXPECT_EQ(LastNote(), c.note);
    BankView().FreePelkApplyStrongBox();
  }
}

// ---- the storage window and the porter ------------------------------------------------

class Storage : public PlayerServices {
 protected:
  // The base fixture comes first, since the storage window works through the globals it sets. The
  // bank's state owns the window from here on, so tests reach it through the view and ask again
  // whenever a step may have closed it.
  void SetUp() override {
    PlayerServices::SetUp();
    globals.Set(qm_OKCancelForm, &yesno);
    BankView().PlacePelkSaveStuffForm(std::make_unique<TPelk_SaveStuffForm>());
    role.FMoney = 100000;
  }
  // The storage window goes before the base fixture restores the globals and before the question
  // form of this class is destroyed.
  void TearDown() override {
    BankView().FreePelkSaveStuffForm();
    PlayerServices::TearDown();
  }
  Tqm_OKCancelForm yesno;
  // n slots of an item with an item byte on page 1.
  void Slots(uint16_t id, uint8_t itemByte, int n) {
    // Unlike Carry, this sets a serial of 3 and an item byte, the two values that tell apart
    // pieces of the same item. They show up in the messages: "F9 2A 03 00 5A" is item 11001,
    // serial 3, item byte 90.
    for (int i = 0; i < n; ++i) role.Bags[0][static_cast<size_t>(role.UsedSlots[0]++)] = RoleItemRec{id, 3, itemByte, 1, 0, 0};
  }
};

// The slots hold 11001 with bytes 90, 90 and 80, and one 34105 between them. Pieces are grouped by
// item byte even when they do not lie side by side, giving a group of two and a group of one. The
// second count must begin with no groups, or it would report three.
TEST_F(Storage, CountingAStackStartsCleanForEachItem) {
  Slots(11001, 90, 2);
  Slots(34105, 40, 1);
  Slots(11001, 80, 1);
  TPelk_SaveStuffForm& w = *BankView().PelkSaveStuffForm();
  EXPECT_EQ(w.CountStack(11001, 1), 3);
  ASSERT_EQ(w.StackGroups.size(), 2u);
  EXPECT_EQ(w.LowestItemByte, 80);
  EXPECT_EQ(w.StackGroups[0].Count, 2);
  // A second item: its own groups only, its own lowest byte.
  EXPECT_EQ(w.CountStack(34105, 1), 1);
  ASSERT_EQ(w.StackGroups.size(), 1u);
  EXPECT_EQ(w.StackGroups[0].ItemId, 34105);
  EXPECT_EQ(w.LowestItemByte, 40);
}

// The window shows 20 cells, four rows of five. The last first row is the number of rows needed,
// rounded up, less four, and at least 0: 21 items need five rows and give 1, 26 need six and give
// 2, 515 need 103 and give 99.
TEST_F(Storage, PagesScrollByRowsOfFive) {
  TPelk_SaveStuffForm& w = *BankView().PelkSaveStuffForm();
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {20, 0}, {21, 1}, {25, 1}, {26, 2}, {515, 99}};
  for (const auto& [used, row] : cases) {
    role.UsedSlots[1] = used;
    w.UpdatePages();
    EXPECT_EQ(w.MaxFirstRow[1], row) << used;
  }
  // A stale first row of 50 on a page of 30 items has to come down to 2, as six rows less the four
  // shown. The page beside it is already within its range and stays at 0.
  w.FirstRow[1] = 50;
  w.FirstRow[2] = 0;
  role.UsedSlots[1] = 30;
  w.UpdatePages();
  EXPECT_EQ(w.FirstRow[1], 2);  // clamped when the page shrinks
  EXPECT_EQ(w.FirstRow[2], 0);
}

// A page that shrinks while the window is open is clamped at the next tab
// press: back on it, the first cell shows its first slot again, and a
// press on it asks that item's fee (and is no quick-use bar pick).
TEST_F(Storage, ATabPressClampsAPageThatShrankWhileOpen) {
  Slots(11001, 90, 40);  // eight rows: the last first row is 4
  TPelk_SaveStuffForm& w = *BankView().PelkSaveStuffForm();
  w.Open(0);
  // The test moves the bar and then calls the change handler itself, and the check that follows
  // makes sure the page really stands at row 4 before it shrinks.
  w.ScrollBar->SetPosition(4);
  w.ScrollChange();
  ASSERT_EQ(w.FirstRow[0], 4);
  for (int i = 10; i < 40; ++i) role.Bags[0][static_cast<size_t>(i)] = RoleItemRec{};
  role.UsedSlots[0] = 10;  // stored elsewhere: two rows left
  // Going to tab 2 and back makes the window choose page 1 again. The tab numbers count from 1,
  // the button list from 0.
  for (int32_t tab : {2, 1}) {
    w.Tabs[static_cast<size_t>(tab - 1)]->MouseDown({}, 0, 0);
    w.Tabs[static_cast<size_t>(tab - 1)]->MouseUp({}, 0, 0);
  }
  EXPECT_EQ(w.Tab, 1);
  EXPECT_EQ(w.FirstRow[0], 0);
  EXPECT_EQ(w.ScrollBar->Position, 0);
  Tqm_Cursor cursor;
  // A pending pick from the quick-use bar. The press on the storage cell must drop it, which the
  // -1 below shows.
  cursor.ShortcutSlot = 3;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  TPelk_ItemImageForStrongBox& first = *w.Cells[0];
  first.Paint();
  sent.clear();
  first.MouseDown(0, 1, 1);
  EXPECT_EQ(cursor.ShortcutSlot, -1);
  cursor.Reset();
  // The item byte 5A is 90, that of slot 0 and its remaining neighbours.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"99 27 F9 2A 03 00 5A"});
}

// A cell stands for the slot of its column and row on the window's page,
// counted from the page's first shown row: a left press asks the fee of
// that slot's item, a right press counts that item; an empty cell asks
// nothing.
TEST_F(Storage, ACellPressAsksForTheSlotOfItsPageAndRow) {
  TPelk_SaveStuffForm& w = *BankView().PelkSaveStuffForm();
  // Page 2: thirty slots told apart by their item bytes (10 + slot).
  for (int i = 0; i < 30; ++i) role.Bags[1][static_cast<size_t>(role.UsedSlots[1]++)] = RoleItemRec{11001, 0, static_cast<uint8_t>(10 + i), 1, 0, 0};
  // Page 1 gets just two items, so its cell 2 is the first one past the end, while the same cell
  // on page 2 would hold an item.
  Slots(11001, 90, 2);
  // Thirty items take six rows, so page 2 may scroll down to row 2, the position that two of the
  // three scrolled or last-cell rows below depend on.
  w.UpdatePages();
  // The slot is five times the first row plus the cell, and page 2's bytes are 10 plus the slot.
  // Cell 7 at row 0 gives byte 17 (0x11), at row 2 slot 17 and byte 27 (0x1B). Cell 19 at row 2 is
  // slot 29 with byte 39 (0x27), the page's last item.
  const struct {
    int32_t tab, scroll, cell;
    bool right;
    const char* sent;  // "" nothing
  } cases[] = {
      {1, 0, 1, false, "99 27 F9 2A 03 00 5A"},
      {2, 0, 7, false, "99 27 F9 2A 00 00 11"},  // slot 7: row 1, column 2
      {2, 2, 7, false, "99 27 F9 2A 00 00 1B"},  // two rows down: slot 17
      {2, 2, 19, false, "99 27 F9 2A 00 00 27"},  // the last cell: slot 29
      {1, 0, 2, false, ""},                      // past the page's items
      {1, 0, 0, true, "99 27 F9 2A 03 00 5A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tab " << c.tab << ", row " << c.scroll << ", cell " << c.cell);
    w.TabClick(c.tab);
    w.ScrollBar->SetPosition(c.scroll);
    w.ScrollChange();
    TPelk_ItemImageForStrongBox& cell = *w.Cells[static_cast<size_t>(c.cell)];
    cell.Paint();
    sent.clear();
    if (c.right) cell.RightMouseDown(0, 1, 1);
    else cell.MouseDown(0, 1, 1);
    // A left press may leave the item on the mouse cursor. It is put away so that the next row
    // begins with a free cursor.
    if (qm_Cursor) qm_Cursor->Reset();
    EXPECT_EQ(SentHex(), *c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
  }
}

// Follows the route of a store of several pieces: the right press counts the stack and asks the
// fee, the answer opens the quantity prompt, the quantity opens the question with the total, and
// the last yes sends the store. The count may be 300, but the message has one byte for it, so the
// prompt ends at 255.
TEST_F(Storage, AQuantityStoreAsksAndSendsAtMost255) {
  Slots(11001, 90, 300);
  TPelk_SaveStuffForm& w = *BankView().PelkSaveStuffForm();
  w.RightPress(1, 0);
  EXPECT_EQ(w.Amount, 300);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"99 27 F9 2A 03 00 5A"});
  w.FeeAnswer(11001, 20000000, "长剑");
  EXPECT_EQ(input.Prompt, "您将存入长剑  请输入数量 1..255");
  // 256 is refused although 300 pieces are there, and 0 is dropped without a line. The total for
  // 255 is 5,100,000,000, which does not fit in 32 bits; cut to them it would read 805,032,704 and
  // look affordable to far more players.
  const struct {
    int32_t q;
    const char* note;
    const char* question;
  } cases[] = {
      {256, "您没有那么多 长剑 请重新输入", ""},
      {0, "(none)", ""},
      // The cost is worked in 64 bits: 255 x 20,000,000.
      {255, "(none)", "长剑 此物品储存的费用共要5100000000元请问您愿意储存吗"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.q);
    notes.Notices.clear();
    yesno.Prompt.clear();
    w.QuantityAnswer(true, c.q);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(yesno.Prompt, c.question);
  }
  // More than the money: refused, the window goes.
  sent.clear();
  // The role holds 100000. The money is checked at this last step, after the question has been
  // answered, and the refusal sends "9E 26" instead of a store.
  w.StoreAnswer(true, 255);
  EXPECT_TRUE(Noted("您的钱不够喔"));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 26"});
  EXPECT_EQ(BankView().PelkSaveStuffForm(), nullptr);
  menu.ResetForms();
}

// Four pieces are drawn from the groups in the order of the bag: the two with byte 90 (5A) first,
// then two of the three with byte 80 (50). A message names one item byte, so a store across two
// groups needs two messages whose counts add up to the number asked for.
TEST_F(Storage, AStoreOfSeveralItemBytesSendsEachItsOwn) {
  Slots(11001, 90, 2);
  Slots(11001, 80, 3);
  TPelk_SaveStuffForm& w = *BankView().PelkSaveStuffForm();
  w.RightPress(1, 0);
  w.FeeAnswer(11001, 1, "长剑");
  sent.clear();
  w.StoreAnswer(true, 4);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"99 25 F9 2A 03 00 5A 02", "99 25 F9 2A 03 00 50 02"}));
}

// A porter carries multiples of fifty and must leave the player at least 1000. With a fee of 10, a
// hundred pieces cost 1000, so 2000 is just enough and 1999 is not. The quantity takes two bytes
// here, 64 00 for 100, unlike the one byte of an ordinary store.
TEST_F(Storage, APorterTakesFiftiesAndLeavesAThousand) {
  skill.PorterKind = 2;
  BankView().PelkSaveStuffForm()->Open(1);
  TPelk_SaveStuffForm& w = *BankView().PelkSaveStuffForm();
  Slots(11001, 90, 1);
  const struct {
    int32_t available;
    uint32_t money;
    int32_t fee;
    const char* hex;  // nullptr: nothing sent
    const char* note;
    bool item;
  } cases[] = {
      {120, 100000, 10, "99 25 F9 2A 03 00 5A 64 00", "脚夫正在帮你存放东西", true},
      {49, 100000, 10, nullptr, "(none)", true},
      {50, 100000, 10, "99 25 F9 2A 03 00 5A 32 00", "脚夫正在帮你存放东西", true},
      {100, 1999, 10, "9E 26", "您的钱不够喔", false},  // 999 would be left
      {100, 2000, 10, "99 25 F9 2A 03 00 5A 64 00", "脚夫正在帮你存放东西", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.available * 10000 + c.money);
    sent.clear();
    notes.Notices.clear();
    skill.PorterKind = 2;
    // Emptied for each row, so that an accepted item lands in the first entry, where the check
    // looks for it, and the limit of three is not reached.
    skill.PorterItems = {};
    role.FMoney = c.money;
    // The amount is set by hand because the bag holds a single piece. The left press then rounds
    // it down: 120 becomes 100, while 49 stays 49 and is turned away only after the question, with
    // nothing sent.
    w.Amount = c.available;
    w.LeftPress(1, 0);
    EXPECT_EQ(w.Amount, c.available > 50 ? c.available - c.available % 50 : c.available);
    ASSERT_EQ(SentHex(), std::vector<std::string>{"99 27 F9 2A 03 00 5A"});
    sent.clear();
    w.FeeAnswer(11001, c.fee, "长剑");
    EXPECT_EQ(yesno.Prompt, "长剑请问您愿意储存吗");
    // The rounded amount travels with the question, so the answer stores the number that the
    // player was asked about.
    EXPECT_EQ(yesno.IntKey, w.Amount);
    yesno.Confirm();
    EXPECT_EQ(SentHex(), c.hex ? std::vector<std::string>{c.hex} : std::vector<std::string>{});
    EXPECT_TRUE(Noted(c.note)) << c.note;
    EXPECT_EQ(skill.PorterItems[0].ItemId != 0, c.item);
    EXPECT_EQ(BankView().PelkSaveStuffForm(), &w);  // the window stays
  }
  // Three items: the fourth is refused before anything else.
  for (auto& p : skill.PorterItems) p = {11001, 3, 90};
  // The three entries are full. The press must stop before the fee request, which in the rows
  // above was the first thing sent.
  skill.PorterKind = 2;
  sent.clear();
  w.LeftPress(1, 0);
  EXPECT_EQ(LastNote(), "脚夫要送物品已超过上限3个物品");
  EXPECT_TRUE(sent.empty());
  w.RightPress(1, 0);
  EXPECT_TRUE(sent.empty());
}

// The left press stores one piece and the right press asks for a number, up to 3 because both item
// bytes are counted. Each request carries the window's context (02) after its two leading bytes
// and ends in a two-byte quantity. Three pieces again split by item byte into 2 and 1.
TEST_F(Storage, TheSecondStorageAsksAtOnceAndSendsItsOwnStore) {
  Slots(11001, 90, 2);
  Slots(11001, 80, 1);
  BankView().PlaceZorSaveStuffForm(std::make_unique<Tzor_SaveStuffForm>());
  Tzor_SaveStuffForm& w = *BankView().ZorSaveStuffForm();
  w.Context = 2;
  w.LeftPress(1, 0);
  EXPECT_EQ(yesno.Prompt, "长剑请问您愿意储存吗");
  yesno.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 79 02 F9 2A 03 00 5A 01 00"});
  sent.clear();
  w.RightPress(1, 0);
  EXPECT_EQ(input.Prompt, "您将存入长剑  请输入数量 1..3");
  // Answers the number prompt through its own callback, as the input form would after an OK.
  input.OnNumber(true, 3);
  EXPECT_EQ(yesno.Prompt, "长剑 请问您愿意储存吗");
  yesno.Confirm();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 79 02 F9 2A 03 00 5A 02 00", "31 79 02 F9 2A 03 00 50 01 00"}));
  // No fee asked of the server at any point.
  w.CloseClick();
  EXPECT_EQ(BankView().ZorSaveStuffForm(), nullptr);
  menu.ResetForms();
}

// Closing is what settles the hire. With nothing chosen the hire is called off with "9E 26"; with
// an item chosen nothing more is sent and the porter counts as carrying.
TEST_F(Storage, ClosingThePorterChoiceHiresOrCancels) {
  for (bool chosen : {false, true}) {
    SCOPED_TRACE(chosen);
    sent.clear();
    // The close at the end of the first turn frees the window, so the second turn has to place a
    // new one.
    if (!BankView().PelkSaveStuffForm()) BankView().PlacePelkSaveStuffForm(std::make_unique<TPelk_SaveStuffForm>());
    BankView().PelkSaveStuffForm()->Open(1);
    skill.PorterKind = 1;
    skill.PorterItems = {};
    if (chosen) skill.PorterItems[0] = {11001, 3, 90};
    BankView().PelkSaveStuffForm()->CloseClick();
    EXPECT_EQ(BankView().PelkSaveStuffForm(), nullptr);
    EXPECT_EQ(LastNote(), chosen ? "脚夫运送物品设定完成 雇用成功" : "脚夫运送物品尚未设定完成 雇用失败");
    EXPECT_EQ(SentHex(), chosen ? std::vector<std::string>{} : std::vector<std::string>{"9E 26"});
    // A hired porter bars a second hire until it is dismissed.
    EXPECT_EQ(SkillsModule::Get().PorterCarries(), chosen);
    menu.ResetForms();
  }
}

// ---- the crystal refiner --------------------------------------------------------------

TEST_F(PlayerServices, EachRefinerCellTakesItsOwnItems) {
  // The columns stand for cells 1 to 3. 36035 belongs in the first cell and 36055 in the second,
  // and both are also taken by the third, which accepts some items that neither of the others
  // does. The neighbouring ids that fail, 44069 beside 44068 and 59231 beside 59230, mark where
  // the accepted ids end.
  const struct {
    uint16_t id;
    bool cells[3];
  } cases[] = {
      {36035, {true, false, true}}, {36055, {false, true, true}}, {59231, {false, false, false}},
      {36041, {false, false, false}}, {44068, {false, false, true}}, {44069, {false, false, false}},
      {59230, {false, false, true}}, {59496, {false, false, true}}, {44024, {false, false, false}},
  };
  for (const auto& c : cases)
    for (int cell = 1; cell <= 3; ++cell)
      EXPECT_EQ(TPelk_StoneMaker::CellAccepts(cell, c.id), c.cells[cell - 1]) << c.id << " cell " << cell;
  // The table above tests the rule by itself; this tests the window, which must write the refusal
  // and leave the ingredient at 0.
  OpenStoneMaker();
  EXPECT_FALSE(ItemsView().StoneMaker()->CellItemIn(1, 36055, 0));
  EXPECT_EQ(LastNote(), "该栏位无法放置此物品");
  EXPECT_EQ(ItemsView().StoneMaker()->Ingredient[0], 0);
}

// The first two cells are needed to start and the third may stay empty. The start sends "9E 4D"
// and hides its button; the finish sends "9E 4E" with the ingredients, C3 8C for 36035, D7 8C for
// 36055 and 00 00 for the empty third cell.
TEST_F(PlayerServices, RefiningFinishesFiveSecondsAfterTheStart) {
  OpenStoneMaker();
  TPelk_StoneMaker& maker = *ItemsView().StoneMaker();
  ASSERT_TRUE(maker.CellItemIn(1, 36035, 3));
  maker.StartClick();
  EXPECT_EQ(LastNote(), "晶炼资料不足喔");
  EXPECT_TRUE(sent.empty());
  ASSERT_TRUE(maker.CellItemIn(2, 36055, 4));
  maker.StartClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 4D"});
  EXPECT_FALSE(maker.StartButton->Visible);
  // One frame step per 60 ms: 10 fire and 14 smoke frames.
  for (int step = 1; step <= 14; ++step) {
    // 61 ms is just over one frame step. The fourteen steps add up to 854 ms, well short of the
    // five seconds, so the animation can be checked without setting off the finish.
    qm_NowTime += 61;
    maker.Animate();
    EXPECT_EQ(maker.FireFrame, step % 10);
    EXPECT_EQ(maker.SmokeFrame, step % 14);
  }
  // After fourteen steps the fire stands at frame 4 of ten, 92 x 4 pixels down its picture, and
  // the smoke has come round to frame 0.
  EXPECT_EQ(maker.FireRect.Top, 92 * 4);
  EXPECT_EQ(maker.SmokeRect.Bottom, 0 + 240);
  // Exactly 5000 ms after the start is still too early; the finish needs one millisecond more. The
  // clock is set outright because the frames above have moved it by an uneven amount.
  qm_NowTime = 100000 + 5000;
  maker.Animate();
  EXPECT_EQ(sent.size(), 1u);
  qm_NowTime += 1;
  maker.Animate();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9E 4D", "9E 4E C3 8C D7 8C 00 00"}));
  // A start time of 0 means that nothing is being refined. The button comes back and the
  // ingredients are emptied, so the window is ready for another round.
  EXPECT_EQ(maker.AnimStart, 0u);
  EXPECT_TRUE(maker.StartButton->Visible);
  EXPECT_EQ(maker.Ingredient, (std::array<uint16_t, 3>{}));
}

// A filled cell pressed while refining gives its item back to the bag; the
// finish names no ingredient for that cell.
TEST_F(PlayerServices, AnIngredientTakenBackWhileRefiningIsLeftOutOfTheFinish) {
  OpenStoneMaker();
  TPelk_StoneMaker& maker = *ItemsView().StoneMaker();
  ASSERT_TRUE(maker.CellItemIn(1, 36035, 3));
  ASSERT_TRUE(maker.CellItemIn(2, 36055, 4));
  // CellItemIn records the ingredient for the message, while this puts the item into the visible
  // cell. The press below needs an item in the cell, so the test does both.
  maker.Cells[0]->PutItem(1, 36035, 0, 3, 0);
  maker.StartClick();
  qm_NowTime += 1000;
  TDrel_GridImage& first = *maker.Cells[0]->Images[0];
  first.Paint();
  first.MouseDown({}, 1, 1);
  first.MouseUp({}, 1, 1);
  EXPECT_EQ(maker.Ingredient[0], 0);
  EXPECT_EQ(maker.Cells[0]->CellAt(0, 0)->ItemId, 0);
  // 1000 and 4001 ms make 5001, just past the end of the refining. The recording is still running
  // although its first ingredient is gone, and the finish sends 00 00 in that place.
  qm_NowTime += 4001;
  maker.Animate();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9E 4D", "9E 4E 00 00 D7 8C 00 00"}));
}

// After the close the clock goes past the five seconds and the forms are cleared. The start stays
// the one message sent, so a closed window must not leave a finish behind.
TEST_F(PlayerServices, ClosingWhileRefiningSendsNoFinish) {
  OpenStoneMaker();
  ItemsView().StoneMaker()->CellItemIn(1, 36031, 0);
  ItemsView().StoneMaker()->CellItemIn(2, 36051, 0);
  ItemsView().StoneMaker()->StartClick();
  ItemsView().StoneMaker()->Close();
  qm_NowTime += 6000;
  menu.ResetForms();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 4D"});
}

// The weapon must pass two tests: its id has to be an ancient weapon's, and a record with the same
// id and the same word must exist. The crystal is checked by its id alone. The confirm sends both,
// 02 01 for the word 0x0102 and 36 AC for crystal 44086, and closes the window.
TEST_F(PlayerServices, TheUpgradeTakesAnAncientWeaponOfItsRecordAndACrystal) {
  // A result of 0 means that the id is no ancient weapon. The window uses the same notion when it
  // refuses a weapon.
  const std::pair<uint16_t, uint16_t> maps[] = {{11182, 9606}, {12183, 9606}, {18122, 9606}, {11180, 9607},
                                                {15123, 9609}, {11185, 0},    {13104, 0}};
  for (const auto& [id, map] : maps) EXPECT_EQ(Tzor_WeapPowerAdd::MapOfWeapon(id), map) << id;
  // The record that the weapon is looked up in. Below, 0x0102 finds it and 0x0103 does not, with
  // the item id the same in both calls.
  ItemsView().SetWeaponRecord(7, {.Word = 0x0102, .ItemId = 11182});
  ItemsView().EnsureWeaponUpgradeWindow();
  Tzor_WeapPowerAdd& w = *ItemsView().WeaponUpgradeWindow();
  EXPECT_FALSE(w.WeaponItemIn(44076, 1, 0, 4));
  EXPECT_EQ(LastNote(), "请挑选上古武器");
  notes.Notices.clear();
  EXPECT_FALSE(w.WeaponItemIn(11182, 0x0103, 0, 1));  // no record: refused without a line
  EXPECT_EQ(LastNote(), "(none)");
  EXPECT_TRUE(w.WeaponItemIn(11182, 0x0102, 0, 1));
  EXPECT_FALSE(w.CrystalItemIn(44087, 0, 0));
  EXPECT_EQ(LastNote(), "请放入属性水晶");
  EXPECT_TRUE(w.CrystalItemIn(44086, 0, 0));
  w.ConfirmClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 72 02 01 36 AC"});
  EXPECT_EQ(ItemsView().WeaponUpgradeWindow(), nullptr);
  // A confirm without a crystal sends nothing and closes.
  sent.clear();
  // A new window, because the confirm above has freed the first one.
  ItemsView().EnsureWeaponUpgradeWindow().WeaponItemIn(11182, 0x0102, 0, 1);
  ItemsView().WeaponUpgradeWindow()->ConfirmClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ItemsView().WeaponUpgradeWindow(), nullptr);
  menu.ResetForms();
}

// Opening rebuilds the bag's tabs empty (as many cells as the first bag
// holds items, one each in the middle tabs, as many as the fourth bag
// uses) before the crystals are put; the two slots are single cells
// without tabs.
TEST_F(PlayerServices, TheUpgradesBagOpensWithEmptyCellsAndItsSlotsHaveNoTabs) {
  // Seven swords in the first bag and two crystals in the fourth give the cell counts 7, 1, 1 and
  // 2. The swords decide the number of cells but do not fill the first one, while the crystals do
  // appear in theirs.
  Carry(0, 11001, 7);
  Carry(3, 44080, 2);
  OpenWeapPowerAdd();
  ASSERT_NE(ItemsView().WeaponUpgradeWindow(), nullptr);
  Tzor_WeapPowerAdd& w = *ItemsView().WeaponUpgradeWindow();
  EXPECT_EQ(w.BagGrid->CellCounts, (std::vector<uint16_t>{7, 1, 1, 2}));
  ASSERT_NE(w.BagGrid->CellAt(0, 0), nullptr);
  EXPECT_EQ(w.BagGrid->CellAt(0, 0)->ItemId, 0);
  ASSERT_NE(w.BagGrid->CellAt(3, 1), nullptr);
  EXPECT_EQ(w.BagGrid->CellAt(3, 1)->ItemId, 44080);
  int tabs = 0;
  // The bag's own tab buttons stand 20 pixels above its grid and are left out of the count.
  // Whatever tab button remains would belong to one of the two single slots.
  for (int32_t i = 0; i < w.Children.Count(); ++i)
    if (const auto* tab = dynamic_cast<Tqm_TabButton*>(w.Children.Items(i)))
      tabs += tab->Top == w.BagGrid->Top - 20 ? 0 : 1;
  EXPECT_EQ(tabs, 0);
  menu.ResetForms();
}

// Drives the drop through the grids instead of calling the check directly, so that the window
// learns from the grid which tab the item came from.
TEST_F(PlayerServices, AnAncientWeaponDraggedFromTheBagsFirstTabFillsTheWeaponCell) {
  ItemsView().SetWeaponRecord(3, {.Word = 0x0102, .ItemId = 11182});
  Tzor_WeapPowerAdd& w = ItemsView().EnsureWeaponUpgradeWindow();
  w.BagGrid->PutItem(1, 11182, 0x0102, 0, 1);
  w.BagGrid->PutItem(4, 44080, 1, 0, 1);
  // The images are painted before they are dragged, in the bag and in both slots, and once more
  // after the bag has changed its tab.
  for (TDrel_Grid* g : {w.BagGrid, w.WeaponCell, w.CrystalCell})
    for (TDrel_GridImage* image : g->Images) image->Paint();
  // The bag shows its first tab: the weapon goes into its cell.
  w.BagGrid->DropItem(w.BagGrid->Images[0], w.WeaponCell->Images[0]);
  EXPECT_EQ(LastNote(), "(none)");
  EXPECT_EQ(w.WeaponId, 11182);
  EXPECT_EQ(w.WeaponSerial, 0x0102);
  EXPECT_EQ(w.WeaponCell->Cells[0].at(0).ItemId, 11182);
  // From the fourth tab the weapon cell takes nothing.
  w.BagGrid->Value = 3;
  for (TDrel_GridImage* image : w.BagGrid->Images) image->Paint();
  w.BagGrid->DropItem(w.BagGrid->Images[0], w.WeaponCell->Images[0]);
  EXPECT_EQ(LastNote(), "请挑选上古武器");
  menu.ResetForms();
}

// ---- the master's teaching -------------------------------------------------------------

TEST_F(PlayerServices, TeachingLimitsRoundHalvesToEven) {
  // The limit is 85 percent of the level, with exact halves going to the even number: 10 gives 8.5
  // and so 8, 30 gives 25.5 and so 26, 90 gives 76.5 and so 76. Other fractions round as usual, 3
  // giving 2.55 and so 3.
  const std::pair<int32_t, int32_t> cases[] = {{10, 8}, {30, 26}, {0, 0}, {1, 1}, {3, 3}, {50, 42}, {70, 60}, {90, 76}, {100, 85}};
  for (const auto& [level, limit] : cases) EXPECT_EQ(TPelk_WuGonTrain::M85(level), limit) << level;
  // Turns each of the fifteen positions into an art id and back. The two conversions must stay
  // inverse to each other, also for the last two positions, whose ids stand in swapped order.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(TPelk_WuGonTrain::BasicIndexOfArt(TPelk_WuGonTrain::BasicArtId(i)), i);
  EXPECT_EQ(TPelk_WuGonTrain::BasicArtId(13), 8015);
  EXPECT_EQ(TPelk_WuGonTrain::BasicArtId(14), 8014);
  EXPECT_EQ(TPelk_WuGonTrain::BasicIndexOfArt(8016), -1);
  EXPECT_EQ(TPelk_WuGonTrain::BasicIndexOfArt(8000), -1);
}

TEST_F(PlayerServices, SomeArtsAreNeverTaught) {
  // The rows sit on the edges of the ranges: 5532 is the last of one and 5533 is outside it, 4127
  // and 4130 are the ends of another. 1002 is barred while its neighbour 1003 may be taught.
  const std::pair<uint16_t, bool> cases[] = {{1002, true}, {3880, true}, {5500, true}, {5532, true}, {5533, false},
                                             {4126, false}, {4127, true}, {4130, true}, {4131, false}, {1003, false}};
  for (const auto& [art, never] : cases) EXPECT_EQ(TPelk_WuGonTrain::NeverTaught(art), never) << art;
}

// Without a sect an ordinary art is refused outright, and a self-made one passes up to a power of
// 31: 10006 with 31 is accepted and 10005 with 32 is not. Once the master has a sect, the same
// 10005 is listed.
TEST_F(PlayerServices, AMasterWithoutSectTeachesBasicAndSelfMadeArtsOnly) {
  SkillsView skillsView;
  role.FSkillCount = 3;
  role.FSkills[0] = RoleSkillRec{0, 40, 0, 2001};
  role.FSkills[1] = RoleSkillRec{0, 10, 0, 10005};
  role.FSkills[2] = RoleSkillRec{0, 30, 0, 10006};
  skillsView.TeachListsToFill().SpecialLevels[0] = {10005, 32};
  skillsView.TeachListsToFill().SpecialLevels[1] = {10006, 31};
  // Marks the teaching list as already received. Without it the first load fills the column with
  // the role's basic arts, as the test of the set button shows.
  skillsView.TeachListsToFill().ListArrived = 1;
  skillsView.MakeWuGonTrain().LoadTeachList();
  TPelk_WuGonTrain& train = *skillsView.WuGonTrain();
  train.OwnArtNames = {"拳法", "神掌", "快刀"};
  train.AddOwnArt(0);
  EXPECT_EQ(LastNote(), "你尚无门派 只能传授基本武功和自创武功");
  train.AddOwnArt(1);
  EXPECT_EQ(LastNote(), "自创武功威力过大 无法传授");
  notes.Notices.clear();
  train.AddOwnArt(2);
  EXPECT_EQ(LastNote(), "(none)");
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Work.SkillId, 10006);
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Work.Level, 26);  // M85(30), preset
  // The art is already in the column, so the second attempt must add nothing; the final count of 2
  // includes it once.
  train.AddOwnArt(2);
  EXPECT_EQ(LastNote(), "此武功已经列入传授栏");
  // With a sect the power byte does not matter.
  role.SetOwnSchool(4);
  notes.Notices.clear();
  train.AddOwnArt(1);
  EXPECT_EQ(LastNote(), "(none)");
  EXPECT_EQ(skillsView.TeachLists().ListCount, 2);
}

// The order of the checks shows in the notes. The fixed limits come first: 141 is refused for 140
// although the own level is just 100. Without a sect the range then runs from half the own level
// to the 85 percent limit, 50 to 85 for level 100 and 20 to 34 for level 40. With a sect the own
// level itself is the limit.
TEST_F(PlayerServices, EnteredLevelsAreCheckedByTheTeachingRules) {
  SkillsView skillsView;
  role.FSecondSkills[8].Level = 150;   // 基本毒术 (8009)
  role.FSecondSkills[13].Level = 40;   // 拆招卸力 (8015)
  role.FSecondSkills[0].Level = 100;   // 基本刀法 (8001)
  skillsView.TeachListsToFill().ListArrived = 1;
  skillsView.MakeWuGonTrain().LoadTeachList();
  TPelk_WuGonTrain& train = *skillsView.WuGonTrain();
  const struct {
    uint16_t sect;
    int basic;
    int32_t level;
    const char* note;  // nullptr: accepted
  } cases[] = {
      {0, 8, 121, "此基本武功传授不能超过120级"},
      {0, 0, 141, "此基本武功传授不能超过140级"},
      {0, 0, 86, "设定此武功等级不能超过85级  无门派只能要传授武功等级的80% 请重新输入"},
      {0, 0, 85, nullptr},
      {0, 0, 50, nullptr},
      {0, 0, 49, "设定此武功等级至少要超过50级  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入"},
      {0, 13, 35, "设定此武功等级不能超过34级  无门派只能要传授武功等级的80% 请重新输入"},
      {0, 13, 20, nullptr},
      {2, 0, 100, nullptr},
      {2, 0, 101, "要传授的武功等级大于此武功的等级 请重新输入"},
      {2, 8, 121, "此基本武功传授不能超过120级"},
      {0, 0, 65536, "请输入正确数字"},
  };
  // Each row works on a slot of its own, so a level accepted in one row cannot be met again in the
  // next.
  int slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    role.SetOwnSchool(c.sect);
    notes.Notices.clear();
    Wex_TeachLists::SkillEntry& e = skillsView.TeachListsToFill().Teachable[static_cast<size_t>(slot)].Work;
    e.SkillId = TPelk_WuGonTrain::BasicArtId(c.basic);
    // 7 lies outside what the rows enter, so a refused level shows at once if it was written all
    // the same.
    e.Level = 7;
    train.SelectSlot(slot);
    train.LevelEntered(true, c.level);
    if (c.note) {
      EXPECT_EQ(LastNote(), c.note);
      EXPECT_EQ(e.Level, 7);
    } else {
      EXPECT_EQ(LastNote(), "(none)");
      EXPECT_EQ(e.Level, c.level);
      // Entering a level only marks the entry. Nothing goes to the server until the set button is
      // pressed, which the empty `sent` after the loop confirms.
      EXPECT_EQ(e.Changed, 1);
    }
    ++slot;
  }
  EXPECT_TRUE(sent.empty());
}

// The column keeps two levels per entry, the one being worked on and the one last set. The set
// button sends the entries that were changed, then the introduction if its text is new, and
// afterwards takes both as the state to compare with. That is why the later presses send less and
// finally nothing.
TEST_F(PlayerServices, SetSendsTheChangedLevelsAndTheIntroductionOnce) {
  SkillsView skillsView;
  role.FSecondSkills[0].Level = 10;
  role.FSecondSkills[2].Level = 2;
  skillsView.MakeWuGonTrain().LoadTeachList();
  // The first opening lists the basic arts above level 2 at half, unsent.
  ASSERT_EQ(skillsView.TeachLists().ListCount, 1);
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Work.Level, 5);
  EXPECT_TRUE(sent.empty());
  TPelk_WuGonTrain& train = *skillsView.WuGonTrain();
  train.SelectSlot(0);
  train.LevelEntered(true, 8);
  train.Memo->Lines = {"hi"};
  train.SetClick();
  // 41 1F is art 8001 and 08 00 its new level. The second message is the introduction, its two
  // letters without a line break, although the stored text ends in one.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"99 0C 41 1F 08 00", "99 0D 68 69"}));
  EXPECT_EQ(LastNote(), "你要传授的武功等级已经设定成功");
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Kept.Level, 8);
  EXPECT_EQ(skillsView.TeachLists().RulesText, "hi\r\n");
  // An introduction change alone: only 0x99 0x0D, no line.
  sent.clear();
  notes.Notices.clear();
  train.Memo->Lines.clear();
  train.SetClick();
  // An emptied introduction is a change as well, and goes out as the two leading bytes with no
  // text after them. The level is not sent again.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"99 0D"});
  EXPECT_EQ(LastNote(), "(none)");
  sent.clear();
  train.SetClick();
  EXPECT_TRUE(sent.empty());
}

// Adding an art and changing a level touch only the working side of the column. A close without
// the set button puts back the count, the level of 5 and the empty second entry, and the server
// hears nothing.
TEST_F(PlayerServices, ClosingWithoutSetGivesTheColumnBack) {
  SkillsView skillsView;
  role.FSecondSkills[0].Level = 10;
  role.FSecondSkills[1].Level = 10;
  skillsView.TeachListsToFill().ListArrived = 1;
  skillsView.TeachListsToFill().SetTeachable(0, Wex_TeachLists::MakeEntry(8001, 5, "基本刀法"));
  skillsView.TeachListsToFill().ListCount = 1;
  skillsView.MakeWuGonTrain().LoadTeachList();
  skillsView.WuGonTrain()->AddBasicArt(1);
  skillsView.WuGonTrain()->SelectSlot(0);
  skillsView.WuGonTrain()->LevelEntered(true, 6);
  EXPECT_EQ(skillsView.TeachLists().ListCount, 2);
  skillsView.WuGonTrain()->Close();
  EXPECT_EQ(skillsView.TeachLists().ListCount, 1);
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Work.Level, 5);
  EXPECT_EQ(skillsView.TeachLists().Teachable[1].Work.SkillId, 0);
  EXPECT_TRUE(sent.empty());
}

// Both lists show six rows: their bars bring the hidden ones into reach,
// and an added art scrolls the column to its end.
TEST_F(PlayerServices, TheTeachingListsScrollToTheirHiddenRows) {
  SkillsView skillsView;
  // Each of the fifteen basic arts is high enough to be taught, so the left list is longer than
  // the six rows it shows.
  for (auto& art : role.FSecondSkills) art.Level = 10;
  skillsView.TeachListsToFill().ListArrived = 1;
  OpenWuGonTrain();
  TPelk_WuGonTrain& train = *skillsView.WuGonTrain();
  // Presses a row as the mouse would: rows begin 201 pixels below the window's top and are 21
  // high, and the extra 5 lands inside the row. The x offset picks the list, 100 for the arts on
  // the left and 420 for the teaching column.
  const auto press = [&](int32_t x, int32_t row) {
    train.MouseDown(TShiftState{}, train.Left + x, train.Top + 201 + 21 * row + 5);
  };
  // Fifteen arts less the six shown leave 9 positions, so nine presses reach the end of the list.
  for (int i = 0; i < 9; ++i) train.LeftBar->DownButton->OnMouseDown();
  EXPECT_EQ(train.LeftBar->Position, 9);
  for (int row = 5; row >= 0; --row) press(100, row);  // basic arts 14 down to 9
  for (int i = 0; i < 2; ++i) train.LeftBar->UpButton->OnMouseDown();
  press(100, 0);  // 7
  press(100, 1);  // 8
  ASSERT_EQ(skillsView.TeachLists().ListCount, 8);
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Work.SkillId, TPelk_WuGonTrain::BasicArtId(14));
  // Eight entries in six rows put the column at position 2, where its top row is entry 2. The
  // press below must therefore select 2 and not 0.
  EXPECT_EQ(train.ColumnBar->Position, 2);
  press(420, 0);
  EXPECT_EQ(train.SelectedSlot, 2);
  // Choosing another tab replaces the left list, so its bar must go back to the top. A position
  // kept from the longer list could lie past the end of the new one.
  train.Tabs[1]->Value = 2;
  train.Value = 2;
  train.TabClick();
  EXPECT_EQ(train.LeftBar->Position, 0);
  train.ResetClick();
  EXPECT_EQ(train.ColumnBar->Position, 0);
}

// A received level can be above what the rules allow by now. Opening lowers 99 to 85, the limit
// for an own level of 100 without a sect, and sends the new level at once (55 is 85). The last set
// level stays at 99, and an art that the master does not have himself is left alone.
TEST_F(PlayerServices, OpeningBringsEveryEntryWithinTheRules) {
  SkillsView skillsView;
  role.FSecondSkills[0].Level = 100;
  skillsView.TeachListsToFill().ListArrived = 1;
  skillsView.TeachListsToFill().SetTeachable(0, Wex_TeachLists::MakeEntry(8001, 99, "基本刀法"));
  skillsView.TeachListsToFill().SetTeachable(1, Wex_TeachLists::MakeEntry(3001, 99, "x"));  // no own art: kept
  skillsView.TeachListsToFill().ListCount = 2;
  OpenWuGonTrain();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"99 14 00 00 00 00", "99 0C 41 1F 55 00"}));
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Work.Level, 85);
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Kept.Level, 99);
  EXPECT_EQ(skillsView.TeachLists().Teachable[1].Work.Level, 99);
  EXPECT_EQ(menu.ModalRoot, skillsView.WuGonTrain());
}

// ---- the apprentice's view -------------------------------------------------------------

TEST_F(PlayerServices, TheExperienceAnArtAsksFollowsItsCoefficient) {
  // The steps lie at 31, just above 25, and 21: 31 and more ask 8,000,000, 25.5 and 30.9 ask
  // 4,000,000, 21 to 25 ask 2,000,000, and less asks nothing.
  const std::pair<double, uint32_t> cases[] = {{35, 8000000}, {31, 8000000}, {30.9, 4000000}, {25.5, 4000000},
                                               {25, 2000000}, {21, 2000000}, {20.9, 0},        {-1, 0}};
  for (const auto& [power, threshold] : cases) EXPECT_EQ(TPelk_WuGonTrainInfo::ExperienceThreshold(power), threshold);
  // A self-made art without a power entry has the coefficient 0, whatever
  // the art before it had.
  SkillsView().TeachListsToFill().SpecialLevels[0] = {10007, 33};
  // The two lookups follow each other so that a power of 33 held over from the first would show up
  // in the second.
  EXPECT_EQ(TPelk_WuGonTrainInfo::ArtPower(10007), 33.0);
  EXPECT_EQ(TPelk_WuGonTrainInfo::ArtPower(10008), 0.0);
}

TEST_F(PlayerServices, LearnableArtsPassTheExperienceTest) {
  SkillsView skillsView;
  // Powers of 31 and 21 give the two self-made arts the thresholds 8,000,000 and 2,000,000. The
  // art without an entry and the basic art have none, which makes two rows the smallest result.
  skillsView.TeachListsToFill().SpecialLevels[0] = {10007, 31};
  skillsView.TeachListsToFill().SpecialLevels[1] = {10009, 21};
  skillsView.TeachListsToFill().SetStudy(0, Wex_TeachLists::MakeEntry(10007, 50, "神掌"));
  skillsView.TeachListsToFill().SetStudy(
      1, Wex_TeachLists::MakeEntry(10008, 50, "无名"));  // no power entry: always listed
  skillsView.TeachListsToFill().SetStudy(2, Wex_TeachLists::MakeEntry(8003, 50, "基本剑法"));
  skillsView.TeachListsToFill().SetStudy(3, Wex_TeachLists::MakeEntry(10009, 50, "快刀"));
  role.FSecondSkills[2].Level = 12;
  // The experience must be greater than the threshold, not equal to it: 2,000,000 leaves the list
  // at two rows, and one more point adds the third.
  const std::pair<uint32_t, size_t> cases[] = {{2000000, 2}, {2000001, 3}, {8000000, 3}, {8000001, 4}};
  for (const auto& [experience, rows] : cases) {
    role.FCombatExp = experience;
    TPelk_WuGonTrainInfo info(false);
    info.BuildLearnable();
    EXPECT_EQ(info.Learnable.size(), rows) << experience;
    bool basicListed = false;
    // The row of a basic art shows the apprentice's own level, 12, and not the 50 that the master
    // offers.
    for (const auto& row : info.Learnable)
      if (row.Name == "基本剑法") basicListed = row.Level == 12;
    EXPECT_TRUE(basicListed);
  }
}

// One class serves both as a plain view and as an offer, told apart by the constructor's flag. The
// answer holds the master's id in four bytes and a last byte of 02 for a refusal or 01 for an
// acceptance. An id left in a plain view must not cause an answer.
TEST_F(PlayerServices, OnlyAnOfferIsAnsweredWhenItsWindowCloses) {
  SkillsView skillsView;
  for (bool offer : {false, true}) {
    SCOPED_TRACE(offer);
    sent.clear();
    skillsView.PlaceWuGonTrainInfo(std::make_unique<TPelk_WuGonTrainInfo>(offer));
    skillsView.WuGonTrainInfo()->OfferMasterId = 77;  // left from an older offer in the view
    skillsView.WuGonTrainInfo()->Close();
    EXPECT_EQ(skillsView.WuGonTrainInfo(), nullptr);
    EXPECT_EQ(SentHex(), offer ? std::vector<std::string>{"99 11 4D 00 00 00 02"} : std::vector<std::string>{});
  }
  sent.clear();
  skillsView.PlaceWuGonTrainInfo(std::make_unique<TPelk_WuGonTrainInfo>(true));
  skillsView.WuGonTrainInfo()->OfferMasterId = 5;
  skillsView.WuGonTrainInfo()->AcceptClick();
  // Exactly one message: accepting must not be followed by the refusal that closing an offer
  // sends.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"99 11 05 00 00 00 01"});
  menu.ResetForms();
}

// ---- the learning conditions ------------------------------------------------------

TEST_F(PlayerServices, ConditionDefaultsAndChecksFollowTheCoefficient) {
  SkillsView skillsView;
  // The same steps as in the apprentice's view, here used as the least combat experience that a
  // master may ask for an art.
  const std::pair<double, int32_t> minimums[] = {{31, 8000000}, {30, 4000000}, {25.5, 4000000}, {25, 2000000},
                                                 {21, 2000000}, {20.5, 0}};
  for (const auto& [p, minimum] : minimums) EXPECT_EQ(TPelk_LearnRestriction::CombatMinimum(p), minimum) << p;
  // The master's own values are the upper bounds of the conditions. 9,000,000 lies above the
  // highest minimum, so the last row can go over the own experience by one point without falling
  // below the minimum.
  role.FCombatExp = 9000000;
  role.FFame = 100;
  role.FSecondSkills[0].Level = 90;
  skillsView.TeachListsToFill().SpecialLevels[0] = {10007, 31};
  // The minimum may be met exactly: 8000000 is accepted and 7999999 is not. `shownCombat` is what
  // the window fills in by itself when it opens, before anything is typed.
  const struct {
    uint16_t art;
    const char* shownCombat;
    const char* typedCombat;
    const char* note;
  } cases[] = {
      {10007, "8000000", "7999999", "依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级"},
      {10007, "8000000", "8000000", "你要传授的武功学习条件已经设定成功"},
      // No power entry: coefficient 0, not the 31 of the art before.
      {10008, "0", "0", "你要传授的武功学习条件已经设定成功"},
      // A finishing move of a low coefficient still asks 8,000,000.
      {1005, "8000000", "7000000", "必杀技 实战经验条件设定需大于8000000"},
      {1005, "8000000", "9000001", "你设定实战经验不能大于自己的实战经验"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.art) + " " + c.typedCombat);
    // A stored condition would be shown in place of the default when the window opens, so the
    // records are emptied before each row.
    skillsView.TeachListsToFill().Conditions = {};
    notes.Notices.clear();
    sent.clear();
    skillsView.FreeLearnRestriction();
    skillsView.MakeLearnRestriction().Open(c.art, "art");
    TPelk_LearnRestriction& w = *skillsView.LearnRestriction();
    // Editor 25 is the last of the 26 fields and holds the combat experience; 0 begins the basic
    // arts, and 23 is the fame.
    EXPECT_EQ(w.Editors[25]->Text, c.shownCombat);
    EXPECT_EQ(skillsView.TeachLists().Conditions[0].SkillId, c.art);
    w.Editors[25]->SetText(c.typedCombat);
    w.SetClick();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(sent.size(), std::string(c.note) == "你要传授的武功学习条件已经设定成功" ? 1u : 0u);
  }
}

// The fields are checked and stored one after the other, so a refusal at the fame leaves the 50 of
// the first field in the record. The message goes out only once the fields have passed in full.
TEST_F(PlayerServices, ConditionsAboveTheMastersOwnAreRefusedAfterTheEarlierOnesAreStored) {
  SkillsView skillsView;
  role.FSecondSkills[0].Level = 90;
  role.FFame = 100;
  skillsView.MakeLearnRestriction().Open(3001, "art");
  TPelk_LearnRestriction& w = *skillsView.LearnRestriction();
  w.Editors[0]->SetText("50");
  w.Editors[1]->SetText("");  // left out, no check
  w.Editors[23]->SetText("101");
  w.SetClick();
  EXPECT_EQ(LastNote(), "你设定名声的级数不能大于自己的级数");
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].Values[0], 50u);
  EXPECT_TRUE(sent.empty());
  w.Editors[23]->SetText("100");
  // Text that is no number stops the set button too, again with nothing sent.
  w.Editors[5]->SetText("x");
  w.SetClick();
  EXPECT_TRUE(sent.empty());
  w.Editors[5]->SetText("0");
  // Opening may have filled in defaults. Emptying the remaining fields leaves three for the
  // message: the 0, the 5 and the 23.
  for (int i = 6; i < 26; ++i)
    if (i != 23) w.Editors[static_cast<size_t>(i)]->SetText("");
  w.Editors[2]->SetText("");
  w.Editors[3]->SetText("");
  w.Editors[4]->SetText("");
  w.SetClick();
  // B9 0B is art 3001. Each filled field follows as its number and a four-byte value: field 0 with
  // 50, field 5 with 0 and field 23 (17) with 100. A typed 0 is sent, an empty field is not.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"99 0E B9 0B 00 00 00 32 00 00 00 05 00 00 00 00 17 64 00 00 00"});
  // A second opening shows what is stored; reset frees the record.
  skillsView.FreeLearnRestriction();
  skillsView.MakeLearnRestriction().Open(3001, "art");
  EXPECT_EQ(skillsView.LearnRestriction()->Editors[23]->Text, "100");
  skillsView.LearnRestriction()->ResetClick();
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].SkillId, 0);
  // With every record held by other arts nothing is written over them.
  for (int r = 0; r < 16; ++r)
    skillsView.TeachListsToFill().Conditions[static_cast<size_t>(r)].SkillId = static_cast<uint16_t>(500 + r);
  skillsView.FreeLearnRestriction();
  skillsView.MakeLearnRestriction().Open(3002, "other");
  // -1 stands for no free record. The set button then has nowhere to write, and the first record
  // must keep its art 500 and its old value of 50 instead of the 60 typed here.
  EXPECT_EQ(skillsView.LearnRestriction()->ConditionRecIndex, -1);
  skillsView.LearnRestriction()->Editors[0]->SetText("60");
  skillsView.LearnRestriction()->SetClick();
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].SkillId, 500);
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].Values[0], 50u);
  // Basic arts follow the system's conditions.
  skillsView.TeachListsToFill().Teachable[3].Work.SkillId = 8014;
  // The argument is a slot of the teaching column, where the basic art 8014 has just been put. The
  // refusal comes from the kind of art, before any conditions are looked at.
  OpenLearnRestriction(3);
  EXPECT_EQ(LastNote(), "基本武功学习条件比照系统设定");
}

// The mouse entering a field moves the current position, and the tab key goes on from there. After
// the last field, 25, it wraps round to 0.
TEST_F(PlayerServices, TabGoesOnFromTheEditorTheMouseCameOver) {
  SkillsView().MakeLearnRestriction().Open(3001, "art");
  TPelk_LearnRestriction& w = *SkillsView().LearnRestriction();
  w.Editors[24]->MouseEnter();
  w.EditorTab();
  EXPECT_EQ(w.ConditionIndex, 25);
  EXPECT_EQ(menu.Active, w.Editors[25]);
  w.EditorTab();
  EXPECT_EQ(menu.Active, w.Editors[0]);
}

// ---- the alchemy furnace ------------------------------------------------------------

class Alchemy : public PlayerServices {
 protected:
  // The recipe must stand in the table before the furnace window opens and looks for something to
  // make. One portion takes two pieces of 36001 and one of 36002, the ratio from which the tests
  // below count their portions.
  void SetUp() override {
    PlayerServices::SetUp();
    ComPosRecipe pill;
    pill.ProductId = 61532;
    pill.Materials[0] = {36001, 2};
    pill.Materials[1] = {36002, 1};
    recipe = recipes.Add(pill);
    role.AlchemyKind = 2;
    role.AlchemyLevel = 10;
    role.FMoney = 1000;
    OpenGoldStoveForm();
  }
  uint16_t recipe = 0;
};

// Fourteen pieces at two each make 7 portions and three at one each make 3; the scarcer material
// decides. The entered count may be at most that number and must consist of digits alone, so "3a"
// and "-1" are refused as no number.
TEST_F(Alchemy, TheFewestPortionsOfTheMaterialsLimitTheBatch) {
  Carry(0, 36001, 14);  // 7 portions
  Carry(0, 36002, 3);   // 3 portions
  SkillsView().GoldStoveForm()->LevelChosen(1);
  EXPECT_EQ(SkillsView().GoldStoveForm()->Portions, 3);
  EXPECT_EQ(input.Prompt, "目前身上有3份原料可以合成「丹药」，你要系统自动帮你合成吗？");
  const struct {
    bool ok;
    const char* text;
    const char* note;
    bool starts;
  } cases[] = {
      {true, "4", "超过可合成数量数量", false}, {true, "3a", "请输入正确数字", false}, {true, "-1", "请输入正确数字", false},
      {true, "", "请输入正确数字", false},        {false, "", "(none)", false},        {true, "3", "(none)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    sent.clear();
    notes.Notices.clear();
    SkillsView().GoldStoveForm()->CountEntered(c.ok, c.text);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.starts ? std::vector<std::string>{"A0 1D 01 00"} : std::vector<std::string>{});
  }
  // The number of portions is kept for the rounds to come. The one message starts the first of
  // them.
  EXPECT_EQ(skill.CraftRunCount, 3);
}

// The refusals come in a fixed order: the level, then the servant's conditions, then the
// materials. No materials are carried here, so a row that passed its own check would end at
// "原料不够".
TEST_F(Alchemy, GradeServantAndMaterialRefusals) {
  const struct {
    const char* name;
    uint8_t level;
    uint8_t servant;
    uint32_t money;
    int grade;
    const char* note;
  } cases[] = {
      {"level 0", 0, 0, 1000, 1, "等级不足"},
      {"grade 0", 100, 0, 1000, 0, "等级不足"},
      {"level 75 grade 5", 75, 0, 1000, 5, "等级不足"},
      {"servant grade 5", 100, 1, 100000, 5, "请先取消雇用仆人才能练制5级以上虚拟宝物"},
      {"servant money", 10, 1, 339, 1, "雇用仆人状态下 金钱不足"},
      {"no materials", 10, 0, 1000, 1, "原料不够"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    role.AlchemyLevel = c.level;
    skill.ServantCrafting = c.servant;
    role.FMoney = c.money;
    SkillsView().GoldStoveForm()->LevelChosen(c.grade);
    EXPECT_EQ(LastNote(), c.note);
    // The chosen grade is stored before the checks, so it stands even after a refusal.
    EXPECT_EQ(skill.CraftGrade, c.grade);
  }
  EXPECT_TRUE(sent.empty());
}

// No materials are carried, yet the batch starts without a question and with a fixed count of 144.
// The aid thus takes the place of both the portion count and the prompt.
TEST_F(Alchemy, TheRefiningAidStartsABatchOf144AtOnce) {
  role.ItemInUse = 1;  // the refining aid in use
  SkillsView().GoldStoveForm()->LevelChosen(1);
  EXPECT_EQ(input.Prompt, "");
  EXPECT_EQ(skill.CraftRunCount, 144);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 1D 01 00"});
  // A full load stops the batch before anything is sent.
  sent.clear();
  // A load equal to the maximum already counts as full. The batch is called off as a whole, its
  // count going to 0, so no later round tries again.
  role.FLoad = role.GetMaxLoad();
  StartRefiningPortion();
  EXPECT_EQ(LastNote(), "负重超载,无法合成");
  EXPECT_EQ(skill.CraftRunCount, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Alchemy, TheHoveredGradeShowsItsMaterials) {
  // Plain letters replace the Chinese names, so the expected lines can be read off directly.
  gamedata::ItemRecords[gamedata::ItemIndexOfId(36001)].SetName("Herb");
  gamedata::ItemRecords[gamedata::ItemIndexOfId(36002)].SetName("Root");
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"add004", 40}};
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  TPelk_GoldStoveForm& stove = *SkillsView().GoldStoveForm();
  stove.RefineClick();
  TDrel_Form& grades = *NpcTalkView().TextWindow();
  // The mouse is placed just inside the first grade's row before the drawing, since the material
  // box depends on the row under it.
  const TRect first = grades.DrawnRowRect(0);
  menu.MouseX = first.Left + 2;
  menu.MouseY = first.Top + 2;
  grades.Draw(menu);
  SetWidgetCanvas(kept);
  std::vector<std::string> lines;
  // The material lines are picked out by their x position beside the furnace; the menu's own texts
  // stand elsewhere. Two materials, each with its need for one portion, follow 20 pixels apart.
  for (const widget_test::Call& t : canvas.Of("text"))
    if (t.x == stove.Left + 185) lines.push_back(t.text + "@" + std::to_string(t.y - stove.Top));
  EXPECT_EQ(lines, (std::vector<std::string>{"Herbx2@68", "Rootx1@88"}));
  // The grade menu's title stands 14 pixels below the menu's top.
  int32_t titleTop = -1;
  for (const widget_test::Call& t : canvas.Of("text"))
    if (t.text.rfind("炼金术", 0) == 0) titleTop = t.y - grades.Top;
  EXPECT_EQ(titleTop, 14);
  bool box = false;
  for (const widget_test::Call& p : canvas.Of("pic")) box = box || (p.index == 40 && p.y == stove.Top + 38);
  EXPECT_TRUE(box);
}

// The period is five minutes, one second for a test character.
TEST_F(Alchemy, TheBatchContinuesOncePerPeriodAfterAResult) {
  // One millisecond before the period nothing may happen, and at the period exactly the next round
  // is asked for with "A0 1E". The result that had arrived is used up by this, so a further period
  // without a new one sends nothing but still starts the count afresh.
  const struct {
    uint8_t testFlag;
    uint32_t period;
  } cases[] = {{0, 300000}, {1, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.testFlag);
    test_support::ScopedGlobal flag(TestIdFlag, c.testFlag);
    sent.clear();
    skill.CraftRunCount = 3;
    TPelk_GoldStoveForm& stove = *SkillsView().GoldStoveForm();
    stove.WorkStartTime = qm_NowTime;
    stove.ProductArrived = 1;
    qm_NowTime += c.period - 1;
    SkillsModule::Get().FurnaceTick();
    EXPECT_TRUE(sent.empty());
    qm_NowTime += 1;
    SkillsModule::Get().FurnaceTick();
    EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 1E"});
    qm_NowTime += c.period;
    SkillsModule::Get().FurnaceTick();  // no result since: nothing, the period starts again
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(stove.WorkStartTime, qm_NowTime);
  }
}

// ---- the advanced repair ------------------------------------------------------------

class Repair : public PlayerServices {
 protected:
  // The recipe is stored under the first id of its range, so 34525, the piece used below, is found
  // although no recipe names it. The window is made after the recipe exists.
  void SetUp() override {
    PlayerServices::SetUp();
    ComPosRecipe armour;
    armour.ProductId = 34521;  // the series range of 34521..34528
    armour.SeriesCode = 250010;
    armour.CrystalLevel = 2;
    armour.NeedSkillLevel = 30;
    ice = recipes.Add(armour);
    SkillsView().MakeHighLevelSkillRepair();
  }
  uint16_t ice = 0;
};

// The first three series take numbered crystals by level: 210000 with level 3 asks 61003, 220000
// with level 1 asks 61011, 230000 with level 5 asks 61025. In 250000 the product decides, 16315
// for 34525 and 16307 for 34105. A level or product outside these ranges sets no demand, so any
// crystal passes.
TEST_F(Repair, TheCrystalFollowsTheSeriesAndLevel) {
  TPelk_HighLevelSkillRepair& w = *SkillsView().HighLevelSkillRepair();
  const struct {
    uint16_t product;
    int32_t series;
    uint8_t level;
    uint16_t crystal;
    bool matches;
  } cases[] = {
      {34105, 210000, 3, 61003, true},  {34105, 210000, 3, 61002, false}, {34105, 230000, 5, 61025, true},
      {34105, 230000, 5, 61005, false}, {34105, 220000, 1, 61011, true},  {34105, 220000, 0, 1, true},
      {34105, 220000, 6, 1, true},      {34525, 250000, 0, 16315, true},  {34525, 250000, 0, 16313, false},
      {34105, 250000, 0, 16307, true},  {34999, 250000, 0, 7, true},      {34105, 240000, 3, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product * 100 + c.crystal);
    w.RepairRecipe = ComPosRecipe{};
    w.RepairRecipe.ProductId = c.product;
    w.RepairRecipe.SeriesCode = c.series;
    w.RepairRecipe.CrystalLevel = c.level;
    EXPECT_EQ(w.CrystalMatches(c.crystal), c.matches);
  }
  w.RepairRecipe = ComPosRecipe{};
  w.RepairRecipe.ProductId = 34525;
  w.RepairRecipe.SeriesCode = 250000;
  // The text follows the same choice as the crystal test, and the repair of one crystal differs as
  // well: 2% in the series 250000, a tenth in 210000.
  EXPECT_EQ(w.NeedText(), "每一颗修复晶能修复2% 修复此物品需星系防具修复晶");
  w.RepairRecipe.SeriesCode = 210000;
  w.RepairRecipe.CrystalLevel = 3;
  EXPECT_EQ(w.NeedText(), "每一颗修复晶能修复1成 修复此物品需日系3级修复晶");
}

// The recipe held by the window is emptied before each lookup. A refused item thus leaves no
// recipe behind, and neither the text nor the crystal test can go on working with the item before
// it. In the accepted message DD 86 is 34525, 02 00 its serial and 28 its condition of 40.
TEST_F(Repair, AnItemWithoutRecipeDoesNotKeepThePreviousOne) {
  TPelk_HighLevelSkillRepair& w = *SkillsView().HighLevelSkillRepair();
  EXPECT_TRUE(w.ItemIn(34525, 2, 40));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 0C DD 86 02 00 28 01 00"});
  EXPECT_EQ(w.RepairRecipe.ProductId, 34521);
  // An advanced item that the recipes do not know: refused, not repaired
  // with the previous item's recipe.
  sent.clear();
  EXPECT_FALSE(w.ItemIn(34105, 2, 40));
  EXPECT_EQ(LastNote(), "此物品非进阶物品 无法修复");
  EXPECT_EQ(w.RepairRecipe.SeriesCode, 0);
  // A condition of 100 equals the full condition in the item's record, so there is nothing to
  // repair.
  EXPECT_FALSE(w.ItemIn(34525, 2, 100));
  EXPECT_EQ(LastNote(), "此物品尚未损害 无法修复");
  EXPECT_EQ(w.NeedText(), "");
  // 11001 has a record, but with class 1 and not 11, so it fails at the kind of item and gets a
  // different line from an advanced item without a recipe.
  EXPECT_FALSE(w.ItemIn(11001, 2, 40));
  EXPECT_EQ(LastNote(), "此物品非进阶武器防具饰品工具 无法修复");
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(w.CrystalIn(16315, 1, 1));
  EXPECT_EQ(LastNote(), "尚未放入所要修的物品");
}

// The repair cell is locked: an item dragged into it stays there, and only
// the server's messages take it out again.
TEST_F(Repair, AnItemPutInTheRepairCellCannotBeDraggedOut) {
  TPelk_HighLevelSkillRepair& w = *SkillsView().HighLevelSkillRepair();
  w.BagGrid->PutItem(1, 34525, 2, 40, 1);
  // Called before each drag, because the first one changes what the cells hold.
  const auto paint = [&] {
    for (TDrel_Grid* g : {w.BagGrid, w.ItemGrid})
      for (TDrel_GridImage* image : g->Images) image->Paint();
  };
  paint();
  w.BagGrid->DropItem(w.BagGrid->Images[0], w.ItemGrid->Images[0]);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 0C DD 86 02 00 28 01 00"});
  ASSERT_TRUE(TPelk_HighLevelSkillRepair::Holds(w.ItemGrid, 34525, 2, 40));
  sent.clear();
  paint();
  // The target is a second cell of the bag, so the refusal cannot come from the target being taken
  // by the item itself.
  w.ItemGrid->DropItem(w.ItemGrid->Images[0], w.BagGrid->Images[1]);
  EXPECT_TRUE(TPelk_HighLevelSkillRepair::Holds(w.ItemGrid, 34525, 2, 40));
  EXPECT_TRUE(sent.empty());
}

// The side that only watches the repair of its own item puts nothing in
// the repair cell; a side that repairs with its own skill does.
TEST_F(Repair, OnlyTheRepairingSideFillsTheRepairCell) {
  // The four combinations of the two flags. Watching alone bars the cell; repairing by the own
  // skill lifts that bar.
  const struct {
    const char* name;
    uint8_t viewOnly, bySkill;
    bool placed;
  } cases[] = {
      {"a plain deal", 0, 0, true},
      {"the side that watches", 1, 0, false},
      {"the side that watches and repairs", 1, 1, true},
      {"the side that repairs", 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    skill.InviteSent = c.viewOnly;
    skill.InvitedSelf = c.bySkill;
    // The window is made anew after the flags are set, so each row sees a window that began under
    // its own flags.
    SkillsView().FreeHighLevelSkillRepair();
    TPelk_HighLevelSkillRepair& w = SkillsView().MakeHighLevelSkillRepair();
    w.BagGrid->PutItem(1, 34525, 2, 40, 1);
    for (TDrel_Grid* g : {w.BagGrid, w.ItemGrid})
      for (TDrel_GridImage* image : g->Images) image->Paint();
    sent.clear();
    w.BagGrid->DropItem(w.BagGrid->Images[0], w.ItemGrid->Images[0]);
    EXPECT_EQ(SentHex(), c.placed ? std::vector<std::string>{"A0 0C DD 86 02 00 28 01 00"} : std::vector<std::string>{});
    EXPECT_EQ(TPelk_HighLevelSkillRepair::Holds(w.ItemGrid, 34525, 2, 40), c.placed);
  }
}

// A crystal or a given item displaced by an item dropped on its cell
// leaves its grid: its removal goes out before the new item's placing.
TEST_F(Repair, AnItemDisplacedFromTheCrystalOrGivenGridIsReportedOut) {
  // Both grids follow the same order, removal before placing, with their own messages: 0E and 0D
  // for crystals, 0F with 02 or 01 for given items. The serials 1 and 5, or 1 and 3, tell the
  // displaced piece from the new one of the same id 16315.
  const struct {
    const char* name;
    bool crystals;
    uint16_t kept, dropped;
    uint8_t itemByte;
    std::vector<std::string> sent;
  } cases[] = {
      {"a crystal", true, 1, 5, 1, {"A0 0E BB 3F 01 00 01", "A0 0D BB 3F 05 00 01"}},
      {"a given item", false, 1, 3, 0, {"A0 0F 02 BB 3F 01 00 00", "A0 0F 01 BB 3F 03 00 00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SkillsView().FreeHighLevelSkillRepair();
    TPelk_HighLevelSkillRepair& w = SkillsView().MakeHighLevelSkillRepair();
    // Needed for the crystal row, since a crystal is refused while no item to repair has been put
    // in.
    ASSERT_TRUE(w.ItemIn(34525, 2, 40));
    TDrel_Grid* grid = c.crystals ? w.NeedGrid : w.GivenGrid;
    TPelk_HighLevelSkillRepair::PlaceItem(grid, 16315, c.kept, c.itemByte);
    w.BagGrid->PutItem(1, 16315, c.dropped, c.itemByte, 0);
    for (TDrel_Grid* g : {w.BagGrid, grid})
      for (TDrel_GridImage* image : g->Images) image->Paint();
    sent.clear();
    w.BagGrid->DropItem(w.BagGrid->Images[0], grid->Images[0]);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_TRUE(TPelk_HighLevelSkillRepair::Holds(grid, 16315, c.dropped, c.itemByte));
  }
}

// The strips beside the crystal grid lie under the grids (the crystal
// grid's scroll bar stands on "itmscrl").
TEST_F(Repair, TheStripsArePaintedUnderTheGrids) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"itmscrl", 51}, {"advskl04", 52}, {"advskl03", 53}, {"advskl02", 54}};
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  // The window from SetUp was made before this canvas was in place, so it is replaced by one made
  // under the recording canvas and its picture names.
  SkillsView().FreeHighLevelSkillRepair();
  TPelk_HighLevelSkillRepair& w = SkillsView().MakeHighLevelSkillRepair();
  canvas.calls.clear();
  w.Paint();
  std::vector<int32_t> order;
  for (const widget_test::Call& p : canvas.Of("pic"))
    if (p.index >= 51 && p.index <= 54) order.push_back(p.index);
  ASSERT_EQ(order.size(), 4u);
  // The two strips must be the first two pictures. The order of the other two, which follow them,
  // is left open.
  EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 2), (std::vector<int32_t>{51, 52}));
  SetWidgetCanvas(kept);
}

// Twelve filled cells leave room for one more crystal; with thirteen the next is refused. A
// crystal of the wrong kind is still told apart when the grid is full, so the kind is checked
// before the room. Refusals send nothing.
TEST_F(Repair, CrystalsAreTakenUpTo13CellsAndPaymentsUpToTheMoney) {
  TPelk_HighLevelSkillRepair& w = *SkillsView().HighLevelSkillRepair();
  ASSERT_TRUE(w.ItemIn(34525, 2, 40));
  sent.clear();
  for (int i = 0; i < 12; ++i) TPelk_HighLevelSkillRepair::PlaceItem(w.NeedGrid, 16315, static_cast<uint16_t>(i), 1);
  EXPECT_TRUE(w.CrystalIn(16315, 1, 1));
  TPelk_HighLevelSkillRepair::PlaceItem(w.NeedGrid, 16315, 99, 1);
  EXPECT_FALSE(w.CrystalIn(16315, 1, 1));
  EXPECT_EQ(LastNote(), "修复晶已经足够");
  EXPECT_FALSE(w.CrystalIn(16314, 1, 1));
  EXPECT_EQ(LastNote(), "修复所需物品不符");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 0D BB 3F 01 00 01"});
  sent.clear();
  role.FMoney = 500;
  // The whole 500 may be paid (F4 01), one more may not. An empty box is a payment of 0 and stays
  // empty, while a refused entry is reset to "0". Text that is no number gets the same line as too
  // high a sum.
  const struct {
    const char* typed;
    const char* hex;
    const char* after;
  } pays[] = {{"500", "A0 10 F4 01 00 00", "500"}, {"501", nullptr, "0"}, {"", "A0 10 00 00 00 00", ""},
              {"5x", nullptr, "0"}};
  for (const auto& p : pays) {
    SCOPED_TRACE(p.typed);
    sent.clear();
    notes.Notices.clear();
    w.FeeBox->SetText(p.typed);
    w.PayClick();
    EXPECT_EQ(SentHex(), p.hex ? std::vector<std::string>{p.hex} : std::vector<std::string>{});
    EXPECT_EQ(LastNote(), p.hex ? "(none)" : "你身上钱不够");
    EXPECT_EQ(w.FeeBox->Text, p.after);
  }
}

TEST_F(Repair, TheSkillCheckAppliesOnlyToARepairByTheOwnSkill) {
  TPelk_HighLevelSkillRepair& w = *SkillsView().HighLevelSkillRepair();
  w.RepairClick();
  EXPECT_EQ(LastNote(), "你尚未放入要修复的物品");
  ASSERT_TRUE(w.ItemIn(34525, 2, 40));
  // ItemIn checks and reports the item but the cell is filled separately, so the test places it
  // there too, as a finished drop would have done.
  TPelk_HighLevelSkillRepair::PlaceItem(w.ItemGrid, 34525, 2, 40);
  sent.clear();
  Tqm_CommandForm panel;
  test_support::ScopedGlobal panelGuard(qm_CommandForm, &panel);
  panel.SpecialPickTool = 1;
  skill.InvitedSelf = 1;
  // The recipe asks for level 30. Level 29 stops the repair with nothing sent, and 30 is enough.
  // The list counts from 0 and the entries from 1, so entry 4 is element 3.
  role.FWorkSkills[3].Level = 29;  // entry 4: armour
  w.RepairClick();
  EXPECT_EQ(LastNote(), "技能等级不足..");
  EXPECT_TRUE(sent.empty());
  role.FWorkSkills[3].Level = 30;
  w.RepairClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 11 01"});
  EXPECT_EQ(SkillsView().HighLevelSkillRepair(), nullptr);
  EXPECT_EQ(skill.InvitedSelf, 1);  // a repair click keeps the deal flags
  // The entry is found from the item id; 0 means that no skill belongs to it.
  EXPECT_EQ(TPelk_HighLevelSkillRepair::SkillEntryOf(34525), 4);
  EXPECT_EQ(TPelk_HighLevelSkillRepair::SkillEntryOf(34601), 2);
  EXPECT_EQ(TPelk_HighLevelSkillRepair::SkillEntryOf(34362), 8);
  EXPECT_EQ(TPelk_HighLevelSkillRepair::SkillEntryOf(34489), 0);
  menu.ResetForms();
}

// ---- gun loading ---------------------------------------------------------------------------

TEST_F(PlayerServices, AMagazineOfFourOrMoreCellsScrollsInItsFrame) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"itmcell", 50}, {"itmscrl", 51}, {"bullet05", 52}};
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  // The cells drawn are the loaded and the free ones together, at most four. With five the track
  // appears beside them and the rest is reached by scrolling; with one or three there is no bar at
  // all.
  const struct {
    uint8_t loaded, free;
    std::vector<int32_t> cellTops;
    bool scrolls;
  } cases[] = {{1, 0, {200}, false}, {1, 2, {200, 241, 283}, false}, {3, 2, {200, 242, 283, 325}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loaded + c.free);
    ItemsView().SetGuns({RPelk_GunInfo{"gun", "3", 0x0102, 3, 4, 0, c.loaded, c.free}});
    Carry(2, TPelk_GunBulletLoaded::kBullet, 1);
    ItemsView().FreeGunLoadingWindow();
    OpenGunBulletLoaded(1);
    TPelk_GunBulletLoaded& gun = *ItemsView().GunLoadingWindow();
    canvas.calls.clear();
    gun.Paint();
    std::vector<int32_t> cells;
    bool track = false, title = false;
    for (const widget_test::Call& p : canvas.Of("pic")) {
      // The x position picks out the magazine's cells, since the bag may use the same cell picture
      // elsewhere in the window.
      if (p.index == 50 && p.x == gun.Left + 385) cells.push_back(p.y - gun.Top);
      track = track || (p.index == 51 && p.x == gun.Left + 429 && p.y == gun.Top + 200);
      title = title || (p.index == 52 && p.x == gun.Left + 59 && p.y == gun.Top + 31);
    }
    EXPECT_EQ(cells, c.cellTops);
    EXPECT_EQ(track, c.scrolls);
    EXPECT_EQ(gun.MagazineGrid->ScrollBar != nullptr, c.scrolls);
    EXPECT_TRUE(title);
  }
  SetWidgetCanvas(kept);
}

// Each accepted click moves one bullet and changes both counts, the bag from 2 to 1 and back to 2.
// The room is asked for at the click, so a magazine that has become full in the meantime refuses
// it. A3 07 loads and A3 08 unloads, both naming the gun by 02 01, 03 00 and 04.
TEST_F(PlayerServices, BulletsMoveOncePerHalfSecondAndOnlyIntoFreeRoom) {
  ItemsView().SetGuns({RPelk_GunInfo{"gun", "3", 0x0102, 3, 4, 0, 3, 2}});
  Carry(2, TPelk_GunBulletLoaded::kBullet, 2);
  OpenGunBulletLoaded(1);
  ASSERT_NE(ItemsView().GunLoadingWindow(), nullptr);
  TPelk_GunBulletLoaded& gun = *ItemsView().GunLoadingWindow();
  EXPECT_EQ(gun.MagazineSize, 5);
  EXPECT_EQ(gun.MagazineGrid->Rows, 4);
  EXPECT_EQ(gun.BagBullets, 2);
  int inMagazine = 0;
  // The loop ends at the first cell that does not exist, so it counts bullets without needing the
  // magazine's size.
  for (int i = 0; const GridCell* cell = gun.MagazineGrid->CellAt(0, i); ++i) inMagazine += cell->ItemId != 0;
  EXPECT_EQ(inMagazine, 3);
  qm_NowTime += 500;
  gun.BagCellClick(TPelk_GunBulletLoaded::kBullet, 0, 0);
  qm_NowTime += 300;
  gun.BagCellClick(TPelk_GunBulletLoaded::kBullet, 0, 0);  // too soon
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A3 07 02 01 03 00 04"});
  EXPECT_EQ(gun.BagBullets, 1);
  // 300 and 200 ms make exactly 500 since the last accepted click. That is enough, which also
  // shows that the click refused in between did not start the wait again.
  qm_NowTime += 200;
  gun.MagazineCellClick(TPelk_GunBulletLoaded::kBullet, 0, 200);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A3 07 02 01 03 00 04", "A3 08 02 01 03 00 04"}));
  // No free room: the click is refused and nothing moves.
  sent.clear();
  ItemsView().SetGunFree(0, 0);
  qm_NowTime += 600;
  gun.BagCellClick(TPelk_GunBulletLoaded::kBullet, 0, 0);
  EXPECT_EQ(LastNote(), "你的枪枝已无法再装填子弹了");
  EXPECT_FALSE(gun.MagazineItemIn());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(gun.BagBullets, 2);
  ItemsView().FreeGunLoadingWindow();
  // Nothing to load or unload: refused before the window opens.
  role.Bags = {};
  role.UsedSlots = {};
  ItemsView().SetGunLoaded(0, 0);
  OpenGunBulletLoaded(1);
  EXPECT_EQ(ItemsView().GunLoadingWindow(), nullptr);
  EXPECT_EQ(LastNote(), "你身上没有子弹可装填, 这把枪也没有子弹可取出");
}

// Both grids of the gun window are tab-less: no tab button stands above
// them, and a bullet pressed in the bag shows in the magazine's cells.
TEST_F(PlayerServices, TheGunGridsHaveNoTabsAndAPressedBulletShowsInTheMagazine) {
  ItemsView().SetGuns({RPelk_GunInfo{"gun", "3", 0x0102, 3, 4, 0, 1, 2}});
  Carry(2, TPelk_GunBulletLoaded::kBullet, 1);
  OpenGunBulletLoaded(1);
  ASSERT_NE(ItemsView().GunLoadingWindow(), nullptr);
  TPelk_GunBulletLoaded& gun = *ItemsView().GunLoadingWindow();
  int tabs = 0;
  for (int32_t i = 0; i < gun.Children.Count(); ++i) tabs += dynamic_cast<Tqm_TabButton*>(gun.Children.Items(i)) != nullptr;
  EXPECT_EQ(tabs, 0);
  const auto inMagazine = [&gun] {
    int n = 0;
    for (int i = 0; const GridCell* cell = gun.MagazineGrid->CellAt(0, i); ++i) n += cell->ItemId != 0;
    return n;
  };
  EXPECT_EQ(inMagazine(), 1);
  // The half second has to pass after the opening as well, before the first press counts.
  qm_NowTime += 500;
  TDrel_GridImage& first = *gun.BagGrid->Images[0];
  first.Paint();
  first.MouseDown({}, 1, 1);
  first.MouseUp({}, 1, 1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A3 07 02 01 03 00 04"});
  EXPECT_EQ(inMagazine(), 2);
  // The magazine still stands on its single page, so the new bullet is in the cells that are
  // drawn.
  EXPECT_EQ(gun.MagazineGrid->Value, 0);
}

// ---- the notice ticker ----------------------------------------------------------------

TEST_F(PlayerServices, TickerNoticesEnterAtTheRightEdgeOrSixColumnsApart) {
  // A notice begins with a gap in columns. The first gets the full 29, so it enters at the right
  // edge. After it 29 + 3 = 32 columns are queued, more than the strip is wide, and the following
  // ones need just 6 columns of distance.
  TPelk_ImportantMes ticker;
  EXPECT_EQ(ticker.LineChars, 29);
  ticker.AddText("abc");
  ticker.AddMessage("de", 1);
  ticker.AddMessage("f", 2);
  ASSERT_EQ(ticker.Queue.size(), 3u);
  EXPECT_EQ(ticker.Queue[0].Gap(), 29);
  EXPECT_EQ(ticker.Queue[1].Gap(), 6);  // 32 columns queued: more than the strip
  EXPECT_EQ(ticker.Queue[2].Gap(), 6);
  EXPECT_EQ(ticker.Queue[1].Colour(), 1);
  // A short queue: the next notice waits for the strip's right edge.
  TPelk_ImportantMes other;
  other.AddMessage("ab", 0);
  // The queue is 29 + 2 = 31 columns long, and 20 have scrolled by, which leaves 11 on the strip.
  // The next notice waits the missing 18 columns so that it too comes in at the edge.
  other.ScrollPos = 20;
  other.AddMessage("c", 0);
  EXPECT_EQ(other.Queue[1].Gap(), 29 - (31 - 20));
}

TEST_F(PlayerServices, TickerTextIsCutBetweenCharacters) {
  // The limit is in bytes and a Chinese character takes two. A cut that would fall inside one
  // drops the character whole: three bytes of "中文" give "中" and one byte gives nothing. A limit of
  // 0 or less gives an empty text.
  const struct {
    const char* text;
    int32_t n;
    const char* cut;
  } cases[] = {{"abc", 2, "ab"}, {"abc", 3, "abc"}, {"abc", 9, "abc"}, {"abc", 0, ""}, {"abc", -3, ""},
               {"中文", 3, "中"}, {"中文", 1, ""},   {"a中", 2, "a"},    {"a中", 3, "a中"}};
  for (const auto& c : cases) EXPECT_EQ(TPelk_ImportantMes::CutText(c.text, c.n), c.cut) << c.text << " " << c.n;
}

TEST_F(PlayerServices, TickerMovesAByteEvery250msAndACharacterEvery500ms) {
  TPelk_ImportantMes ticker;
  ticker.AddText("a中");
  ticker.ScrollPos = 29;  // the lead gap has scrolled out
  ticker.StepTime = qm_NowTime;
  // One millisecond over the 250 ms that a single byte waits. The position counts bytes, so the
  // "a" moves it from 29 to 30.
  qm_NowTime += 251;
  ticker.Step();
  EXPECT_EQ(ticker.ScrollPos, 30);
  qm_NowTime += 251;
  ticker.Step();
  EXPECT_EQ(ticker.ScrollPos, 30);  // a two-byte character waits 500 ms
  // 251 and 250 ms make 501 since the last move, enough for the two-byte character. Moving by half
  // a character would leave a broken one at the left edge.
  qm_NowTime += 250;
  ticker.Step();
  // Both bytes at once, and the notice has scrolled out: the queue empties.
  EXPECT_EQ(ticker.ScrollPos, 0);
  EXPECT_TRUE(ticker.Queue.empty());
  // The standing notice comes back from the right edge.
  ticker.Step();
  ASSERT_EQ(ticker.Queue.size(), 1u);
  EXPECT_EQ(ticker.Queue[0].Text, "a中");
  EXPECT_EQ(ticker.Queue[0].Gap(), 29);
}

TEST_F(PlayerServices, TickerPiecesFollowTheScroll) {
  TPelk_ImportantMes ticker;
  ticker.AddText("abcdef");
  ticker.AddMessage("xyz", 1);
  // A column is 8 pixels wide. The text starts at column 29, so at position 25 it is drawn at (29
  // - 25) x 8 = 32. The second follows after six letters and a gap of six, 48 pixels each.
  ticker.ScrollPos = 25;
  const auto pieces = ticker.Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].X, 32);
  EXPECT_EQ(pieces[0].Text, "abcdef");
  EXPECT_EQ(pieces[1].X, 32 + 48 + 48);
  EXPECT_EQ(pieces[1].Text, "xyz");
  // At position 31 two letters have left the strip. The piece is cut to "cdef" and stays at x 0
  // instead of being drawn at a negative place.
  ticker.ScrollPos = 31;
  EXPECT_EQ(ticker.Pieces()[0].Text, "cdef");
  EXPECT_EQ(ticker.Pieces()[0].X, 0);
}

TEST_F(PlayerServices, TickerTextFollowsTheControlPanelsLogLayout) {
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tqm_ControlForm panel;
  Tqm_NoteForm2 second;
  second.Top = 430;
  globals.Set(qm_ControlForm, &panel);
  globals.Set(qm_NoteForm2, &second);
  TPelk_ImportantMes ticker;
  ticker.AddText("abc");
  ticker.ScrollPos = 29;  // the text has come in at the left
  // Layout 0: over the second log; 1: at the foot of the screen; 2: none.
  const std::pair<uint8_t, int32_t> layouts[] = {{0, 430 - 32 + 10}, {1, 568 + 10}, {2, -1}};
  for (const auto& [layout, y] : layouts) {
    SCOPED_TRACE(static_cast<int>(layout));
    panel.LogMode = layout;
    canvas.calls.clear();
    ticker.Paint();
    std::vector<int32_t> tops;
    for (const widget_test::Call& t : canvas.Of("text")) tops.push_back(t.y);
    EXPECT_EQ(tops, y < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{y});
  }
  SetWidgetCanvas(kept);
}

// The lines are joined without breaks before the test, so two empty lines count as no wish. "a",
// "" and "b" become 61 62, followed by the mode 36 (24) of the light. Only an accepted wish closes
// the window.
TEST_F(PlayerServices, AWishOfEmptyLinesIsRefused) {
  SkillsView skillsView;
  // The skills state owns the lights and frees them.
  TPelk_WhishLightHandler& lights = skillsView.PlaceWishLightHandler(std::make_unique<TPelk_WhishLightHandler>());
  lights.Mode = 36;
  skillsView.MakeEditWishMsg();
  skillsView.EditWishMsg()->Memo->Lines = {"", ""};
  skillsView.EditWishMsg()->WishClick();
  EXPECT_EQ(LastNote(), "你还没许愿啊");
  EXPECT_TRUE(sent.empty());
  skillsView.EditWishMsg()->Memo->Lines = {"a", "", "b"};
  skillsView.EditWishMsg()->WishClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 3E 61 62 24"});
  EXPECT_EQ(skillsView.EditWishMsg(), nullptr);
  menu.ResetForms();
}

// ---- the jewel box -----------------------------------------------------------------------

TEST_F(PlayerServices, TheJewelBoxListScrollsOverItsEntries) {
  Carry(3, 59300, 1);
  // Written by hand because this id has no item record. The used slots are raised to 2, so the
  // piece is looked at and must be passed over by the grid.
  role.Bags[3][1] = RoleItemRec{59301, 0, 0, 1, 0, 0};
  role.UsedSlots[3] = 2;
  std::vector<JewelBoxRecord> list;
  for (int i = 0; i < 7; ++i) list.push_back({static_cast<uint16_t>(59201 + i), 1});
  BankModule::Get().OpenJewelBox(list);
  TPelk_JewelBox& box = *BankView().PelkJewelBox();
  EXPECT_EQ(box.EntryCount, 7);
  EXPECT_EQ(box.RowsShown, 6);
  // Seven entries in six rows leave one step. The second press changes nothing: the offset stays
  // at 1 and the thumb at its lowest place.
  box.ScrollDown();
  box.ScrollDown();
  EXPECT_EQ(box.ScrollOffset, 1);
  EXPECT_EQ(box.Thumb->Top, TPelk_JewelBox::kThumbMax);
  box.ScrollUp();
  EXPECT_EQ(box.Thumb->Top, TPelk_JewelBox::kThumbMin);
  // Only the storable item of the fourth bag is in the grid.
  ASSERT_NE(box.Grid->CellAt(0, 0), nullptr);
  EXPECT_EQ(box.Grid->CellAt(0, 0)->ItemId, 59300);
  const GridCell* second = box.Grid->CellAt(0, 1);
  EXPECT_TRUE(!second || second->ItemId == 0);
  // The grid has no tabs: no tab button stands above it.
  int tabs = 0;
  for (int32_t i = 0; i < box.Children.Count(); ++i) tabs += dynamic_cast<Tqm_TabButton*>(box.Children.Items(i)) != nullptr;
  EXPECT_EQ(tabs, 0);
}

// An entry holds at most five pieces. With four stored and three carried the question offers 1..1,
// yet an answer of 2 is still sent, since it is checked only against what the role carries and the
// one-byte field.
TEST_F(PlayerServices, JewelBoxQuestionsAndRefusals) {
  Carry(3, 59201, 3);
  BankModule::Get().OpenJewelBox({{59201, 4}});
  TPelk_JewelBox& box = *BankView().PelkJewelBox();
  box.StoreChosen(59201);
  EXPECT_EQ(input.Prompt, "您将存入宝石 请输入数量 1..1");
  // The question's limit is the server's to enforce.
  input.OnNumber(true, 2);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 41 41 E7 02"});
  // A full entry is refused before the prompt opens.
  BankView().ArrangeJewelBoxContents()[0].Count = 5;
  box.StoreChosen(59201);
  EXPECT_EQ(LastNote(), "已超过存放上限");
  // A new kind takes the first free entry at once.
  notes.Notices.clear();
  box.StoreChosen(59300);
  EXPECT_EQ(BankView().JewelBoxContents()[1].ItemId, 59300);
  EXPECT_EQ(box.CurrentEntry, 1);
  const struct {
    // Each of these must be dropped: 4 is more than the three carried, 0 is no store, and 256 does
    // not fit the one-byte count.
    int32_t n;
    const char* hex;
  } stores[] = {{4, nullptr}, {0, nullptr}, {256, nullptr}};
  box.CurrentEntry = 0;
  for (const auto& s : stores) {
    sent.clear();
    box.StoreCountEntered(true, s.n);
    EXPECT_TRUE(sent.empty()) << s.n;
  }
  box.StoreCountEntered(true, 3);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 41 41 E7 03"});
  // Taking weighs the whole stored count.
  sent.clear();
  // The five stored pieces weigh 3 each, 15 together. With room for 14 even a single piece is
  // refused, and with room for 15 it is let through, so the number asked for plays no part in the
  // weight.
  role.FLoad = static_cast<uint16_t>(role.GetMaxLoad() - 14);
  box.TakeCountEntered(true, 1);
  EXPECT_EQ(LastNote(), "负重不足");  // 5 x 3 more than 14 left
  role.FLoad = static_cast<uint16_t>(role.GetMaxLoad() - 15);
  box.TakeCountEntered(true, 1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 42 41 E7 01"});
  sent.clear();
  // Six is more than the five stored. The line about the number appears, not the one about the
  // weight, and nothing is sent.
  box.TakeCountEntered(true, 6);
  EXPECT_EQ(LastNote(), "输入数量不符");
  EXPECT_TRUE(sent.empty());
}

}  // namespace player_services_test
