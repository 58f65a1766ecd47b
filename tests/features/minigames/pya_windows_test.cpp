// The amusement family's service windows: the multi-purpose window (quiz
// countdown, suit pages, inner-pill buttons and lines), the inlay and
// strengthening window, the offline practice window and the region map.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/items/pya_inlay.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_mapform.h"
#include "features/services/pya_normalform.h"
#include "features/skills/pya_logoutstudy.h"
#include "gamedata/item_table.h"
#include "gamedata/suit_stone_table.h"
#include "graphics/kits/kit_hooks.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/items_view.h"
#include "support/views/map_view.h"
#include "support/views/services_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace pya_windows_test {
namespace {

// Shared fixture: it puts its own menu, note form, message sender, role and skill manager behind
// the program's global pointers. A window under test can then be driven directly, with its notices
// read through LastNote and its requests through SentHex. The offline practice tests derive from
// it.
class PyaWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keep covers the globals that tests overwrite in place, such as the clock, the stone table
    // and the kit hooks. Set redirects pointers to members of this fixture. A test that changes
    // another global has to add it here or guard it itself.
    globals.Keep(qm_NowTime, gamedata::SuitStoneRecords, gamedata::SuitStoneCount, KitHooks);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Set(KFManager, &kf);
  }
  void TearDown() override {
    // The global pointers must stop referring to this fixture's members before those are
    // destroyed. The item table is not among the kept globals, so it is emptied by hand; otherwise
    // the next test would find this one's ids and kinds.
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }
  // Puts the items into the role's bag (an item table record of the kind
  // is made for each new id).
  void Carry(uint16_t id, uint8_t kind) {
    // Index 0 means "no such item", which is why the count is raised before it is used and the
    // first record lands at position 1. An id that already has a record keeps its first kind, even
    // if a later call passes another one.
    if (!gamedata::ItemIndexOfId(id)) {
      const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemRecords[position].SetItemId(id);
      gamedata::ItemRecords[position].SetKind(kind);
      gamedata::ItemIdIndex[id] = position;
    }
    // ContainerOfKind counts from 1 and the bag arrays from 0, hence c - 1. The used-slot count
    // doubles as the index of the next free slot, so resetting UsedSlots to 0 is enough to make a
    // bag count as empty.
    const int c = Tqm_Role::ContainerOfKind(kind);
    RoleItemRec& slot = role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(role.UsedSlots[c - 1]++)];
    slot.ItemId = id;
    slot.State = 0;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  // Reading drains the list, so each expectation sees only the messages sent since the previous
  // call. Two calls in a row return the messages and then an empty list.
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    sent.clear();
    return out;
  }

  std::vector<std::string> sent;
  // The callback records the raw message and reports its full length as sent, so the sender sees a
  // complete transmission each time.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  Tqm_Role role;
  Wex_KFManager kf;
  // Declared last and therefore destroyed first, while the objects the global pointers were set to
  // still exist.
  test_support::SavedGlobals globals;
};

// ---- the multi-purpose window ----------------------------------------------------

TEST_F(PyaWindowsTest, QuestionRewardsFollowTheQuestionNumber) {
  // The cases take both ends of the valid range, 1 and 30, and the numbers just outside it, 0 and
  // 31, which give an empty text. The step from 10 to 11 raises the reward from 20 to 40.
  const struct {
    int32_t number;
    const char* reward;
  } cases[] = {{0, ""},
               {1, "名声:20 江湖历练:20"},
               {10, "名声:20 江湖历练:20"},
               {11, "名声:40 江湖历练:40"},
               {25, "名声:60 江湖历练:60"},
               {26, "名声:100 江湖历练:100"},
               {29, "名声:160 江湖历练:160"},
               {30, "名声:200 江湖历练:200"},
               {31, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    TPya_NormalForm form(1);
    // The doubled flag is passed for question 26 only, so the check below shows that the mark
    // follows the argument and not the reward.
    form.SetQuestionHeader(static_cast<uint16_t>(c.number), c.number == 26);
    EXPECT_EQ(form.RewardBlock.Text, c.reward);
    // The text is right-aligned at 470 with 8 pixels for each byte, not for each character. An
    // empty reward therefore leaves Left at 470.
    EXPECT_EQ(form.RewardBlock.Left, 470 - 8 * static_cast<int32_t>(form.RewardBlock.Text.size()));
    EXPECT_EQ(form.DoubledShown, c.number == 26);
  }
}

TEST_F(PyaWindowsTest, BlocksCountTheirWrappedLines) {
  // Two cases sit on the exact fit. At 12 pixels a byte in font 2, 38 bytes fill 456 pixels and
  // already count as two lines; at 8 pixels in font 0, 57 bytes do the same. Adjust is the line
  // height divided by the lines: 24 / 2 = 12 and 16 / 2 = 8. Empty text still counts as one line,
  // which also keeps that division defined.
  const struct {
    size_t bytes;
    int32_t width;
    uint8_t font;
    uint8_t lines;
    int32_t adjust;
  } cases[] = {{10, 456, 2, 1, 24}, {38, 456, 2, 2, 12}, {57, 456, 0, 2, 8}, {0, 64, 0, 1, 16}};
  TPya_NormalForm form(1);
  for (const auto& c : cases) {
    form.SetBlock(form.MainBlock, std::string(c.bytes, 'a'), 0, 0, c.width, 20, 0, c.font);
    EXPECT_EQ(form.MainBlock.LineCount, c.lines) << c.bytes;
    EXPECT_EQ(form.MainBlock.Adjust, c.adjust) << c.bytes;
  }
}

TEST_F(PyaWindowsTest, TheQuestionClosesItselfWhenItsCountdownEnds) {
  ServicesView services;
  qm_NowTime = 10000;
  // The services state owns the window while the menu only gets a pointer to it. The window is
  // freed from within its own Draw at the end, so the test fetches it anew each time instead of
  // holding a reference.
  services.PlacePyaNormalForm(std::make_unique<TPya_NormalForm>(1));
  menu.AddForm(services.PyaNormalForm());
  services.PyaNormalForm()->Show("why?");
  EXPECT_EQ(services.PyaNormalForm()->MainBlock.Text, "Q:why?");
  EXPECT_EQ(services.PyaNormalForm()->CountdownBlock.Text, "倒数5");
  EXPECT_EQ(menu.ModalRoot, nullptr) << "the question never takes the modal state";
  // A second is taken off only when more than 1000 ms have passed: 11000 is exactly 1000 after the
  // start and still shows 5, 11001 shows 4. One Draw takes off one second at most, so at 15100,
  // 5100 ms after the start, the count is still 1 and not 0.
  const struct {
    uint32_t now;
    int32_t seconds;
  } steps[] = {{11000, 5}, {11001, 4}, {12500, 3}, {14000, 2}, {15100, 1}, {16101, 0}};
  for (const auto& s : steps) {
    qm_NowTime = s.now;
    ASSERT_NE(services.PyaNormalForm(), nullptr) << s.now;
    services.PyaNormalForm()->Draw(menu);
    // The last step brings the count to 0 and the window is gone after that Draw, so its seconds
    // can be read only while some are left.
    if (s.seconds > 0) {
      ASSERT_NE(services.PyaNormalForm(), nullptr);
      EXPECT_EQ(services.PyaNormalForm()->CountdownSeconds, s.seconds) << s.now;
    }
  }
  EXPECT_EQ(services.PyaNormalForm(), nullptr);
}

TEST_F(PyaWindowsTest, SuitPagesFillTheEightSlots) {
  TPya_NormalForm form(2);
  form.ShowSuitPage(3);
  EXPECT_EQ(form.ItemImages[0]->Picture, 34766);
  EXPECT_EQ(form.ItemImages[7]->Picture, 34826);
  // Page 3 is already shown, so these calls check both bounds: a refused page must neither clear
  // the slots nor read past the page tables.
  for (int32_t page : {0, 4, -1}) form.ShowSuitPage(page);
  EXPECT_EQ(form.ItemImages[0]->Picture, 34766) << "a page outside 1..3 leaves the slots";
}

// A pill record: element, level, value, strength state, strengthening count.
TPya_NormalForm::PillRecord Pill(uint8_t element, uint16_t level, int32_t value, uint8_t strength, uint8_t count) {
  // Builds only the bytes the window reads here; the rest stay 0. The level takes two bytes, low
  // byte first, and its hundreds are the shown level: 512 reads as level 5 and 12%. Byte 7 is the
  // effect percentage, for 512 it is 5 * 6 + 5 = 35.
  TPya_NormalForm::PillRecord p{};
  p[4] = element;
  p[5] = static_cast<uint8_t>(level & 0xFF);
  p[6] = static_cast<uint8_t>(level >> 8);
  p[7] = static_cast<uint8_t>(level / 100 * 6 + 5);
  const std::string v = PackLong(static_cast<uint32_t>(value));
  for (size_t i = 0; i < 4; ++i) p[8 + i] = static_cast<uint8_t>(v[i]);
  p[12] = strength;
  p[17] = count;
  return p;
}

TEST_F(PyaWindowsTest, PillButtonsCheckTheirLimitsBeforeAsking) {
  ServicesView services;
  constexpr uint16_t kFix = 37534, kBodhi = 37535;
  // Each refusal case meets the other conditions as far as possible, so the note names the one
  // limit under test. The gathered pill and the pill strengthened twelve times come with the right
  // bead, which shows that state and count are checked before the bag. The two missing-bead cases
  // carry the other button's bead, so mixing up the two ids would be noticed.
  const struct {
    const char* name;
    int32_t button;
    TPya_NormalForm::PillRecord pill;
    uint16_t study;
    uint16_t carried;
    const char* note;
    std::vector<std::string> sent;
    bool closed;
  } cases[] = {
      {"level at the top", 1, Pill(1, 1000, 0, 0, 0), 0, 0, "等级已达上限", {}, false},
      {"no knowledge points", 1, Pill(1, 300, 0, 0, 0), 0, 0, "学识点数不足", {}, false},
      {"value full", 2, Pill(1, 300, 5000000, 0, 0), 9, 0, "内丹值已满", {}, false},
      {"no study points", 2, Pill(1, 300, 10, 0, 0), 0, 0, "学点不足", {}, false},
      {"gather while released", 3, Pill(1, 300, 10, 0, 0), 0, 0, "", {"31 AF 05"}, true},
      {"gather while gathered", 3, Pill(1, 300, 10, 1, 0), 0, 0, "", {}, true},
      {"release while gathered", 4, Pill(1, 300, 10, 1, 0), 0, 0, "", {"31 AF 06"}, true},
      {"strengthen while gathered", 5, Pill(1, 300, 10, 1, 0), 0, kFix, "卸劲状态下才可强化", {}, false},
      {"strengthened twelve times", 6, Pill(1, 300, 10, 0, 12), 0, kBodhi, "已达最大上限", {}, false},
      {"no fixing bead", 5, Pill(1, 300, 10, 0, 3), 0, kBodhi, "无足够定性珠", {}, false},
      {"no bodhi bead", 6, Pill(1, 300, 10, 0, 3), 0, kFix, "无足够菩提珠", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    // The role outlives the cases, so a bead carried for an earlier one has to be dropped here
    // before the next one is added.
    role.UsedSlots.fill(0);
    role.FLearnPoints = c.study;
    if (c.carried) Carry(c.carried, 35);
    services.PlacePyaNormalForm(std::make_unique<TPya_NormalForm>(4));
    menu.AddForm(services.PyaNormalForm());
    services.PyaNormalForm()->Show(std::string());
    services.PyaNormalForm()->FillElixirLinesFull(c.pill);
    // Buttons are addressed by number, without the mouse. Buttons 3 and 4 close the window even
    // when nothing is sent: gathering an already gathered pill sends no request but still closes
    // it.
    services.PyaNormalForm()->ElixirButtonDown(c.button);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(services.PyaNormalForm() == nullptr, c.closed);
    // Frees the window in the cases that leave it open, so the next case starts with a new one. It
    // also runs after a button has already closed the window.
    CloseNormalForm();
  }
}

TEST_F(PyaWindowsTest, PillAnswersSendOnlyWhatFits) {
  // The first case asks for 100 with 300 at hand, but a value of 4999990 is only 10 short of the
  // 5000000 limit, so the request carries 0A 00, that is 10. The second asks for 6 with 5 at hand
  // and gets a note instead of a request.
  const struct {
    const char* name;
    uint16_t level;
    int32_t value;
    int32_t have;
    int32_t entered;
    std::vector<std::string> sent;
    const char* note;
  } cases[] = {
      {"convert the remainder", 0, 4999990, 300, 100, {"31 AF 04 0A 00"}, ""},
      {"convert more than held", 0, 0, 5, 6, {}, "学点不足"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    role.FLearnPoints = static_cast<uint16_t>(c.have);
    TPya_NormalForm form(3);
    form.FillElixirLines(Pill(2, c.level, c.value, 0, 0));
    form.OnConvertPoints(true, c.entered);
    form.OnConvertPoints(false, 1);  // a cancelled question sends nothing
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
  }
  TPya_NormalForm form(4);
  // The number of the strengthening button selects the bead: for 6 the request ends in 9F 92,
  // which is 37535, the bodhi bead, low byte first. The declined answer for button 5 adds nothing,
  // so exactly one message is expected.
  form.OnStrengthenAnswer(true, 6);
  form.OnStrengthenAnswer(false, 5);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 AF 08 9F 92"});
}

TEST_F(PyaWindowsTest, PillLinesShowTheRecord) {
  TPya_NormalForm four(4);
  // Level 512 gives 5级12% and the effect of 35%. The count of 12 supplies the two strengthening
  // texts, 250 and (+18%), which makes six lines instead of four.
  four.FillElixirLinesFull(Pill(3, 512, 777, 0, 12));
  ASSERT_EQ(four.InfoLines.size(), 6u);
  EXPECT_EQ(four.InfoLines[0].Text, "内丹属性:土");
  EXPECT_EQ(four.InfoLines[1].Text, "内丹等级:5级12%");
  EXPECT_EQ(four.InfoLines[2].Text, "内丹效果:增加攻击威力35%");
  EXPECT_EQ(four.InfoLines[3].Text, "增加攻250");
  EXPECT_EQ(four.InfoLines[3].Left, four.Left + 236);
  EXPECT_EQ(four.InfoLines[4].Text, "内丹值:777");
  EXPECT_EQ(four.InfoLines[5].Text, "(+18%)");
  EXPECT_EQ(four.InfoLines[5].Top, four.Top + 97);
  EXPECT_EQ(four.ItemImages[0]->Picture, 37311);
  EXPECT_TRUE(four.InfoReady4);
  // The added value grows unevenly: 10 from count 4 to 5, 60 from 5 to 8, and 40 from 11 to the 12
  // shown above. The percentage appears at 5 and rises at 9 and again at 12. The rows stand on
  // both sides of the steps at 5 and 9.
  const struct {
    int32_t count;
    const char* first;
    const char* second;
  } rows[] = {{0, "0", ""}, {4, "40", ""}, {5, "50", "(+6%)"}, {8, "110", "(+6%)"}, {9, "130", "(+12%)"}, {11, "210", "(+12%)"}};
  for (const auto& r : rows) {
    const auto [first, second] = TPya_NormalForm::StrengthenRow(r.count);
    EXPECT_EQ(first, r.first) << r.count;
    EXPECT_EQ(second, r.second) << r.count;
  }
  TPya_NormalForm three(3);
  three.FillElixirLinesFull(Pill(1, 0, 0, 0, 1));
  EXPECT_FALSE(three.InfoReady4) << "the strengthening lines belong to the six-button window";
  // Filling a second time rebuilds the lines instead of appending, so there are still four.
  // Element 0 is a valid input and is shown as 无.
  three.FillElixirLines(Pill(0, 0, 9, 0, 0));
  ASSERT_EQ(three.InfoLines.size(), 4u);
  EXPECT_EQ(three.InfoLines[0].Text, "内丹属性:无");
  EXPECT_EQ(three.InfoLines[3].Text, "内丹值:9");
  EXPECT_EQ(three.InfoLines[3].Top, three.Top + 145);
}

// ---- the inlay window --------------------------------------------------------------

// A stone record of the equipment: bonus kind, highest level, bonus 10 × n at level n.
void Stone(uint16_t id, uint8_t kind, uint8_t top) {
  // Records count from 1: the count is raised first, so a test that sets it to 0 gets its first
  // stone at index 1. The bonuses always cover 15 levels, even when the top level given is lower
  // or higher than that.
  gamedata::SuitStoneRec r;
  r.SetItemId(id);
  r.SetBonusKind(kind);
  r.SetLevelBase(top);
  for (int n = 1; n <= 15; ++n) r.SetBonus(n, static_cast<uint32_t>(10 * n));
  gamedata::SuitStoneRecords[++gamedata::SuitStoneCount] = r;
}

// The word and the kind are kept with the cell and go out in the confirm message. In the stone
// window the word is the strengthening level, which the tests read back as Count.
void PutInto(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t kind) { grid->PlaceItemAt(id, word, kind, 0, 1, 0, 0); }

TEST_F(PyaWindowsTest, StoneLevelTextsStopAtTheTopLevel) {
  // Starts the stone table over, so that the lookups see only the stones defined in this test.
  gamedata::SuitStoneCount = 0;
  Stone(1001, 1, 5);
  Stone(1002, 9, 5);
  Stone(1003, 2, 40);
  const struct {
    uint16_t stone;
    int32_t level;
    const char* current;
    const char* next;
  } cases[] = {
      {1001, 0, "0级:效果无", "1级:攻加10"},
      {1001, 3, "3级:攻加30", "4级:攻加40"},
      {1001, 5, "5级:攻加50", "已达上限"},
      {1002, 2, "2级:20", "3级:30"},  // a bonus kind outside 1..5 has no name
      {1003, 14, "14级:防加140", "15级:防加150"},
      {1003, 15, "15级:防加150", "已达上限"},  // the record's top level of 40 stops at 15
      {1003, 400, "400级:防加150", "已达上限"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    TPya_Inlay form(4);
    form.StoneIndex = gamedata::FindSuitStone(c.stone);
    // The bonus table ends at level 15, so a record allowing 40 has to be limited here. Without
    // it, level 15 of stone 1003 would promise a level 16 that has no bonus.
    form.MaxLevel = std::min<int32_t>(gamedata::SuitStoneRecords[static_cast<size_t>(form.StoneIndex)].LevelBase(), 15);
    // A level above the table keeps its number but shows the last bonus: 400 becomes "400级:防加150".
    // Level 0 has no bonus and says so, while its next text already shows level 1.
    form.ShowLevel(c.level);
    EXPECT_EQ(form.CurrentText.Text, c.current);
    EXPECT_EQ(form.NextText.Text, c.next);
    // The two texts stand on either side of the window's middle with 16 pixels to each side: the
    // current one ends there, so its left edge moves with its length, and the next one starts
    // there.
    EXPECT_EQ(form.CurrentText.Left + form.CurrentText.Width, form.Left + form.Width / 2 - 16);
    EXPECT_EQ(form.NextText.Left, form.Left + form.Width / 2 + 16);
  }
}

TEST_F(PyaWindowsTest, InlayCellsTakeOnlyFittingItems) {
  gamedata::SuitStoneCount = 0;
  Stone(61811, 1, 12);
  // Carry is used for the table record it makes, since the windows judge these items by kind. Item
  // 61811 gets no such record and is known through the stone table alone.
  Carry(5000, 20);   // a weapon
  Carry(44119, 35);  // stones
  Carry(44120, 35);
  Carry(6000, 34);   // a gem
  // The word means different things by window: for kind 1 it tells whether the inlay slots are
  // taken, for kind 4 it is the level that decides which stone fits. A wrong item kind is refused
  // without a note, full slots are refused with one.
  const struct {
    const char* name;
    int32_t kind;
    uint16_t equipment, word;
    uint16_t material;
    bool equipmentTaken, materialTaken;
    const char* note;
  } cases[] = {
      {"inlay: both slots free", 1, 5000, 0x1000, 6000, true, true, ""},
      {"inlay: both slots taken", 1, 5000, 0x1020, 6000, false, true, "镶嵌格数已满"},
      {"inlay: a gem is no equipment", 1, 6000, 0, 0, false, false, ""},
      {"heaven work: a weapon is no equipment", 2, 5000, 0, 0, false, false, ""},
      {"weapon inlay takes no equipment", 3, 5000, 0, 6000, false, false, "未放入武器防具,或武器防具不符"},
      {"stone at level 2 takes 44119", 4, 61811, 2, 44119, true, true, ""},
      {"stone at level 5 refuses 44119", 4, 61811, 5, 44119, true, false, "请放入强化石"},
      {"stone at level 5 takes 44120", 4, 61811, 5, 44120, true, true, ""},
      {"stone at level 11 takes any item", 4, 61811, 11, 6000, true, true, ""},
      {"stone without equipment", 4, 5000, 0, 44119, false, false, "未放入武器防具,或武器防具不符"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    TPya_Inlay form(c.kind);
    const bool equipment = form.AcceptEquipment(c.equipment, c.word);
    EXPECT_EQ(equipment, c.equipmentTaken);
    // Only accepted equipment is put into its cell, because the material check of kinds 3 and 4
    // looks for it there. Their "no equipment" note therefore comes from the material call. Kind 1
    // takes its gem even with the cell empty, so the note about full slots remains the last one.
    if (equipment) PutInto(form.EquipCell, c.equipment, c.word, 0);
    if (c.material) {
      EXPECT_EQ(form.AcceptMaterial(c.material), c.materialTaken);
    }
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(PyaWindowsTest, InlayConfirmsSendTheTwoCells) {
  gamedata::SuitStoneCount = 0;
  Stone(61811, 1, 6);
  {
    // For kinds 1 to 3 Confirm frees the window, so this reference must not be used afterwards;
    // the check that follows asks the items state instead.
    TPya_Inlay& form = OpenInlayForm(3);
    EXPECT_EQ(form.Title, "武防镶嵌");
    form.Confirm();
    // Empty cells are sent as zeros rather than refused: five bytes for the equipment and five for
    // the material follow the two leading bytes.
    EXPECT_EQ(SentHex(), std::vector<std::string>{"9F 37 00 00 00 00 00 00 00 00 00 00"});
    EXPECT_EQ(ItemsView().InlayWindow(), nullptr) << "kinds 1 to 3 close after sending";
  }
  {
    role.FateHammerOn = role.GoldHammerOn = 1;
    TPya_Inlay& form = OpenInlayForm(2);
    // The values differ in every byte so the order shows in the message: id, word and kind of the
    // equipment, the first two low byte first, then only the id of the material. Its word 0x0708
    // and kind 9 are not sent by this window.
    PutInto(form.EquipCell, 0x0102, 0x0304, 5);
    PutInto(form.MaterialCell, 0x0506, 0x0708, 9);
    form.Confirm();
    EXPECT_EQ(SentHex(), std::vector<std::string>{"9F 35 02 01 04 03 05 06 05"});
    EXPECT_EQ(role.FateHammerOn + role.GoldHammerOn, 0);
  }
  TPya_Inlay& form = OpenInlayForm(4);
  // Accepting the equipment is what ties the window to the stone record, whose top level here is
  // 6. It has to come before Confirm, which compares the level in the cell with that limit.
  ASSERT_TRUE(form.AcceptEquipment(61811, 6));
  PutInto(form.EquipCell, 61811, 6, 1);
  form.Confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(LastNote(), "已达强化上限");
  // Lowering the level in the cell from 6 to 4 lifts the refusal without accepting the equipment
  // again. The message then carries this 4, so Confirm reads the cell at the moment of sending.
  TPya_Inlay::FirstCell(form.EquipCell)->Count = 4;
  PutInto(form.MaterialCell, 44120, 1, 2);
  form.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9F 38 73 F1 04 00 01 58 AC 01 00 02"});
  ASSERT_EQ(ItemsView().InlayWindow(), &form) << "the stone window stays open for the result";
  // The results: an upgrade, a failure, a destroyed equipment.
  form.OnStrengthenResult(1, 5);
  // An upgrade adds two notices, so the first of them is the last but one in the list.
  EXPECT_EQ(notes.Notices[notes.Notices.size() - 2].text, "强化成功");
  EXPECT_EQ(LastNote(), "物品升级");
  EXPECT_EQ(TPya_Inlay::FirstCell(form.EquipCell)->Count, 5);
  EXPECT_EQ(TPya_Inlay::FirstCell(form.MaterialCell), nullptr);
  EXPECT_EQ(form.NextText.Text, "6级:攻加60");
  form.OnStrengthenResult(0, 5);
  EXPECT_EQ(LastNote(), "强化失败");
  // On a failure the reported level decides the outcome: with 5 it is a plain failure, with 0 the
  // equipment is destroyed and its cell emptied.
  form.OnStrengthenResult(0, 0);
  EXPECT_EQ(LastNote(), "物品损毁");
  EXPECT_EQ(TPya_Inlay::FirstCell(form.EquipCell), nullptr);
}

TEST_F(PyaWindowsTest, TheBagTakesItemsBackOnlyOntoEmptyCells) {
  // The bag is filled before the window is made, because the grid's cells are already read right
  // after construction.
  Carry(61811, 34);  // a stone-set equipment and a strengthening stone
  Carry(44119, 34);
  Carry(5000, 20);   // not shown by the stone window's bag
  TPya_Inlay form(4);
  EXPECT_TRUE(form.BagGrid->Cells[2].empty());
  form.BagGrid->Value = 3;  // the tab holding the two
  ASSERT_EQ(form.BagGrid->Cells[3].size(), 2u);
  EXPECT_FALSE(form.AcceptBagDrop(0));
  // Value selects the tab whose cells are checked. The tab holds two items, so cell 0 is occupied
  // and cell 5 lies beyond them and counts as empty. On a tab without items even cell 0 takes the
  // drop.
  EXPECT_TRUE(form.AcceptBagDrop(5));
  form.BagGrid->Value = 0;  // an empty tab
  EXPECT_TRUE(form.AcceptBagDrop(0));
}

// ---- the offline practice window ---------------------------------------------------

class LogoutStudyTest : public PyaWindowsTest {
 protected:
  // A skill record: teach class and up to three basic skills.
  void Define(int32_t id, uint8_t teachClass, std::array<uint8_t, 3> basics) {
    // Writes just the fields these tests need into the raw record: the id in bytes 0 to 3, the
    // basic skills in 7 to 9 and the teach class in 73. The name goes into a separate list under
    // the same id.
    gamedata::SkillAttr a;
    const std::string bytes = PackLong(static_cast<uint32_t>(id));
    std::copy(bytes.begin(), bytes.end(), a.Bytes.begin());
    for (size_t i = 0; i < 3; ++i) a.Bytes[7 + i] = basics[i];
    a.Bytes[73] = teachClass;
    kf.Attributes.push_back(a);
    kf.Names.push_back({id, JoinText({"K", std::to_string(id)})});
  }
};

TEST_F(LogoutStudyTest, ChosenSkillsFollowThePracticeRules) {
  Define(1001, 0, {6, 0, 0});
  Define(1100, 0, {0, 0, 0});
  Define(1200, 0, {16, 200, 7});  // numbers above 15 name no basic skill
  Define(1300, 0, {16, 0, 0});
  Define(1050, 1, {0, 0, 0});
  Define(1051, 1, {0, 0, 0});
  // The experience needed fits five times the square of the level: level 30 needs 5 * 900 = 4500,
  // so 4499 fails, and level 195 needs 190125, which the case has exactly. That case passes with a
  // basic level of 1, while level 90 fails with 50. Carrying the manual lifts both demands.
  const struct {
    const char* name;
    uint16_t skill;
    int32_t level;
    bool castrated;
    bool manual;
    uint16_t basic7;
    uint32_t combat;
    bool chosen;
    const char* note;
  } cases[] = {
      {"self-castrated", 1001, 10, true, false, 50, 10000, false, "自宫者不能再自修此武功"},
      {"no attribute record", 4999, 10, false, false, 50, 10000, false, ""},
      {"no basic skill named", 1100, 10, false, false, 50, 10000, false, ""},
      {"basic skill not learnt", 1001, 10, false, false, 50, 10000, false, "无符合的基本武功"},
      {"a number above 15 is skipped", 1200, 30, false, false, 50, 100000, true, ""},
      {"only a number above 15", 1300, 30, false, false, 50, 100000, false, "无符合的基本武功"},
      {"basic level too low", 1200, 90, false, false, 50, 100000, false, "基本武功等级不足"},
      {"too little experience", 1200, 30, false, false, 50, 4499, false, "实战经验不足"},
      {"the manual spares both", 1200, 90, false, true, 50, 0, true, ""},
      {"high levels skip the basic level", 1200, 195, false, false, 1, 190125, true, ""},
      {"a school skill of another school", 1050, 10, false, false, 50, 10000, false, "非自身门派武功"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    role.UsedSlots.fill(0);
    // The manual is recognised by being carried, so the item tables and the used slots are reset
    // for each case; otherwise the cases after it would pass because of it.
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    role.FGelded = c.castrated ? 1 : 0;
    // Basic skills count from 1, so index 6 is basic skill 7. Skill 1001 names basic skill 6,
    // which stays unlearnt here, so its castration note shows that this check comes before the one
    // for basic skills.
    role.FSecondSkills[6] = {c.basic7, 0};
    role.FCombatExp = c.combat;
    if (c.manual) Carry(40787, 35);
    TPya_LogoutStudy form;
    EXPECT_EQ(form.CanStudy(c.skill, c.level), c.chosen);
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(LogoutStudyTest, SchoolSkillsNeedTheSchoolsItemAndTheirCap) {
  Define(1051, 1, {0, 0, 0});
  role.SetOwnSchool(10);
  role.FMaxEssence = role.FMaxSpirit = 888;
  role.FMaxQi = 8888;
  role.FCombatExp = 10000000;
  role.FRankByte = 100;
  // Basic skills 6, 8 and 13 are at 100 while 14 is left out on purpose, so the second refusal
  // below can only come from that one. Index 13 is set later to complete the set.
  for (int n : {6, 8, 13}) role.FSecondSkills[static_cast<size_t>(n - 1)].Level = 100;
  TPya_LogoutStudy form;
  EXPECT_FALSE(form.CanStudy(1051, 50));
  EXPECT_EQ(LastNote(), "非自身门派武功") << "without the school's item";
  // The item is added after the window was made: the check reads the bag on each call, so the same
  // window moves on to the next requirement.
  Carry(58184, 35);
  EXPECT_FALSE(form.CanStudy(1051, 50));
  EXPECT_EQ(LastNote(), "拆招卸力等级不足") << "basic skill 14 is below 100";
  role.FSecondSkills[13].Level = 100;
  EXPECT_TRUE(form.CanStudy(1051, 100));
  EXPECT_FALSE(form.CanStudy(1051, 101));
  EXPECT_EQ(LastNote(), "武功等级过高，无法再练");
}

TEST_F(LogoutStudyTest, TheListScrollsAndStartsOnlyAChosenSkill) {
  // All twelve skills rest on basic skill 6, learnt to 100 below, so any row could be started and
  // only the choice of row decides which id is sent.
  for (int32_t i = 0; i < 12; ++i) {
    Define(3000 + i, 0, {6, 0, 0});
    role.FSkills[static_cast<size_t>(i)] = RoleSkillRec{0, static_cast<uint16_t>(i + 1), 7, static_cast<uint16_t>(3000 + i)};
  }
  role.FSkills[12].SkillId = 2501;  // never listed
  role.FSecondSkills[5] = {100, 0};
  role.FCombatExp = 1000000;
  TPya_LogoutStudy& form = OpenLogoutStudy();
  ASSERT_EQ(form.Names.size(), 12u);
  EXPECT_EQ(form.Names[0], "K3000");
  // Max is the number of rows that do not fit: 12 skills with 9 shown leave 3. With no skills it
  // stays at 0 instead of going negative, as the end of the test checks.
  EXPECT_EQ(form.Scroll->Max, 3);
  form.Start();
  EXPECT_TRUE(sent.empty()) << "nothing chosen";
  const TRect row2 = form.RowRect(2);
  form.Scroll->SetPosition(1);
  form.MouseDown({}, row2.Left + 1, row2.Top + 1);
  // The choice is an index into the whole list, not a row on screen: row 2 with the list scrolled
  // by 1 is index 3, which is skill 3003.
  EXPECT_EQ(form.Selected, 3);
  form.MouseDown({}, form.Left + 1, form.Top + 1);
  EXPECT_EQ(form.Selected, -1) << "a click outside the rows clears the choice";
  form.MouseDown({}, row2.Left + 1, row2.Top + 1);
  // The token has to be found in two places that agree: the hook lists it at index 1 and the
  // role's third bag holds it in slot 1. The used count of 2 makes that slot count as filled.
  KitHooks.ThirdContainerItems = [] { return std::vector<uint16_t>{1, TPya_LogoutStudy::kTokenItem}; };
  role.UsedSlots[2] = 2;
  role.Bags[2][1].ItemId = TPya_LogoutStudy::kTokenItem;
  form.Start();
  // BB 0B is 3003, low byte first. Only the last message is compared, so anything sent before the
  // start request does not matter here.
  EXPECT_EQ(SentHex().back(), "31 A8 BB 0B");
  EXPECT_EQ(SkillsView().LogoutStudy(), nullptr);
  // Starting closed the window, so form is no longer valid and a new window is opened for the
  // empty list.
  role.FSkills.fill({});
  TPya_LogoutStudy& empty = OpenLogoutStudy();
  EXPECT_EQ(empty.Scroll->Max, 0);
}

// The scroll track is painted at (305, 64) of the window, 172 x 10 of its
// picture, with its bottom end 10 rows above the track's bottom.
TEST_F(LogoutStudyTest, TheTrackAndItsBottomEndArePaintedAtTheirPlace) {
  widget_test::RecordingCanvas canvas;
  // Gives the track's picture the number 4, by which its paint calls are picked out of the
  // recording below.
  canvas.names["scr004"] = 4;
  Tqm_WidgetCanvas* previous = SetWidgetCanvas(&canvas);
  TPya_LogoutStudy& form = OpenLogoutStudy();
  // Drops whatever was painted while opening, so only one full drawing pass is counted.
  canvas.calls.clear();
  menu.DrawAll();
  std::vector<widget_test::Call> track;
  for (const widget_test::Call& c : canvas.Of("rect"))
    if (c.index == 4) track.push_back(c);
  ASSERT_EQ(track.size(), 2u);
  EXPECT_EQ(std::make_pair(track[0].x, track[0].y), std::make_pair(form.Left + 305, form.Top + 64));
  const auto box = [](const TRect& r) { return std::vector<int32_t>{r.Left, r.Top, r.Right, r.Bottom}; };
  EXPECT_EQ(box(track[0].rect), (std::vector<int32_t>{0, 0, 172, 10}));
  // Both pieces start at the same point: the track is 10 rows high, so an end piece placed 10 rows
  // above its bottom lands back on its top, at 64.
  EXPECT_EQ(std::make_pair(track[1].x, track[1].y), std::make_pair(form.Left + 305, form.Top + 64));
  EXPECT_EQ(box(track[1].rect), (std::vector<int32_t>{0, 286, 10, 296}));
  CloseLogoutStudy();
  // The recording canvas is local to this test, so the earlier one must be put back before it goes
  // out of scope.
  SetWidgetCanvas(previous);
}

// ---- the region map --------------------------------------------------------------

TEST_F(PyaWindowsTest, RegionPointsComeFromTheGroupTables) {
  // Positions are scaled by 0.10625 and added to the map's base point: x 160 on map 8101 adds 17.
  // Maps with a fixed entry, such as 8119, ignore the same 160. Page 0 means that the map belongs
  // to no region.
  const struct {
    uint16_t map;
    int32_t x, y;
    uint8_t page;
    TRegionPoint point;
  } cases[] = {
      {1331, 500, 500, 0, {0, 0}},                 // digits without an entry
      {1310, 800, 900, 1, {760, 310}},             // a fixed entry ignores the position
      {1301, 100, 200, 1, {28 + 11, 259 + 21}},    // 10.625 and 21.25 rounded
      {1380, 80, 0, 0, {0, 0}},
      {1345, 0, 0, 1, {40, 355}},
      {8, 0, 0, 2, {16, 366}},
      {2804, 0, 0, 2, {46, 90}},
      {2860, 0, 0, 2, {470, 50}},
      {3322, 0, 0, 3, {1000, 176}},
      {8205, 0, 0, 4, {1239, 206}},
      {8101, 160, 0, 4, {544 + 17, 280}},
      {8119, 160, 0, 4, {1157, 153}},
      {8201, 0, 0, 0, {0, 0}},
  };
  TPya_MapForm form;
  for (const auto& c : cases) {
    // Starts away from zero, so the cases on page 0 show that Locate also clears the point when it
    // finds nothing.
    TRegionPoint p{1, 1};
    EXPECT_EQ(form.Locate(2, c.map, c.x, c.y, p), c.page) << c.map;
    EXPECT_EQ(p, c.point) << c.map;
  }
  TRegionPoint own;
  // With 1 as first argument the call also sets up the view for that page: picture size, and a
  // view of 800 x 600 centred on the point, hence 537 - 400 and 350 - 300.
  EXPECT_EQ(form.Locate(1, 3301, 0, 0, own), 3);
  EXPECT_EQ(form.RegionWidth, 1100);
  EXPECT_EQ(form.ViewX, 537 - 400);
  EXPECT_EQ(form.ViewY, 350 - 300);
}

TEST_F(PyaWindowsTest, RegionMapsListTheirMaps) {
  // Being listed is a separate question from having a point: map 8119 is located on page 4 in the
  // test above, yet it is not on the list here.
  const struct {
    uint16_t map;
    bool on;
  } cases[] = {{8, true},     {7, false},    {1300, true},  {1331, false}, {1358, false}, {1368, true},
               {1369, false}, {2811, true},  {2815, false}, {2885, false}, {2893, true},  {3338, true},
               {3340, false}, {3367, true},  {8100, true},  {8119, false}, {8177, false}, {8198, true},
               {8199, false}, {8204, true},  {8206, false}, {1400, false}};
  for (const auto& c : cases) EXPECT_EQ(TPya_MapForm::IsOnRegionMap(c.map), c.on) << c.map;
}

TEST_F(PyaWindowsTest, TheRegionViewScrollsInsideThePicture) {
  TPya_MapForm form;
  form.RegionWidth = 1374;
  form.RegionHeight = 600;
  const struct {
    // One step is 80 pixels and the view is 800 x 600, so on this picture x ends at 1374 - 800 =
    // 574 and y at 0. From 500 a step right would reach 580 and stops at 574; from 40 a step left
    // stops at 0. Arrow 0 moves nothing but still brings a negative view back to 0.
    int32_t fromX, fromY, arrow, x, y;
  } cases[] = {{40, 0, 1, 0, 0}, {200, 0, 1, 120, 0}, {500, 0, 2, 574, 0}, {560, 0, 2, 574, 0}, {0, 30, 4, 0, 0}, {-5, -9, 0, 0, 0}};
  for (const auto& c : cases) {
    form.ViewX = c.fromX;
    form.ViewY = c.fromY;
    form.Scroll(c.arrow);
    EXPECT_EQ(form.ViewX, c.x) << c.fromX << " " << c.arrow;
    EXPECT_EQ(form.ViewY, c.y) << c.fromY << " " << c.arrow;
  }
}

TEST_F(PyaWindowsTest, OnlyMembersAndDestinationsOfTheOwnRegionAreMarked) {
  Tqm_ManManager men;
  Tqm_Man own;
  own.MapNo = 1301;
  own.X = 0;
  own.Y = 0;
  // The map state owns the world map and frees it.
  MapView().PlaceWorldMap(std::make_unique<TMib_MapForm>());
  TMib_MapForm& world = *MapView().WorldMap();
  world.MarkCount = 3;
  world.Marks[0] = {1310, 0, 0};  // the same region
  world.Marks[1] = {2804, 0, 0};  // another region
  world.Marks[2] = {1331, 0, 0};  // not on the region map
  men.OwnMan = &own;
  // The guard is declared after the manager it points to, so the global is put back before the
  // manager goes out of scope.
  test_support::ScopedGlobal menGuard(ManManager, &men);
  // A player found in another region.
  Tqm_SceneCtrl scene;
  scene.LocatedMap = 2860;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  MapView().PlaceRegionMap(std::make_unique<TPya_MapForm>());
  TPya_MapForm& form = *MapView().RegionMap();
  menu.AddForm(MapView().RegionMap());
  // Open reads the own player, the marks and the located map from the globals and the map state,
  // so all of them have to be in place by now.
  form.Open();
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.Page, 1);
  // The own player stands at (0, 0), so this is the bare base point of map 1301. Centring the view
  // on it would give 28 - 400 = -372, which is why ViewX ends at 0.
  EXPECT_EQ(form.OwnPoint, (TRegionPoint{28, 259}));
  EXPECT_EQ(form.MemberPoints[0], (TRegionPoint{760, 310}));
  EXPECT_EQ(form.MemberPoints[1], TRegionPoint{});
  EXPECT_EQ(form.MemberPoints[2], TRegionPoint{});
  EXPECT_EQ(form.TargetPoint, TRegionPoint{}) << "a destination in another region";
  EXPECT_EQ(form.ViewX, 0) << "clamped";
}

}  // namespace
}  // namespace pya_windows_test
