// The attribute sheet's point pages: the special weapon's points on page 3
// with the button that spends them, the resistance points on page 4 and the
// minus buttons' question and request.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "features/items/inventory_fixture.h"
#include "features/items/item_rules.h"
#include "features/items/qm_infoform.h"
#include "features/items/weapon_records.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace infoformpointstest {

using inventorytest::InventoryTest;

// These tests write raw fields of the role, paint a page of the sheet on a recording canvas and
// compare the texts drawn, or press a minus button and compare the bytes sent. The base fixture
// supplies the role, the canvas and the list of sent requests, so its SetUp runs first. The
// manager, the own man and the question window are fixture members published through globals, and
// the sheet is made after them and dropped before them.
class InfoFormPointsTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_OKCancelForm, &question);
    globals.Keep(ItemRuleHooks);
    men.OwnMan = &own;
    sheet = std::make_unique<Tqm_InfoForm>();
    sheet->SetVisible(true);
  }
  // The sheet goes first, while the role and the globals are still in place. OwnMan is cleared
  // because own is destroyed before men, which would otherwise hold a dangling pointer.
  void TearDown() override {
    sheet.reset();
    men.OwnMan = nullptr;
    InventoryTest::TearDown();
  }
  // The texts the sheet's paint drew on `page` as (x, y, text, colour).
  using Text = std::tuple<int32_t, int32_t, std::string, int32_t>;
  // Sets the page directly instead of stepping with the arrows, and empties the recorded calls so
  // that only this paint counts. The set ignores drawing order and merges identical texts, so a
  // text drawn twice would not be noticed.
  std::set<Text> PaintPage(int page) {
    sheet->Page = page;
    canvas.calls.clear();
    sheet->Paint();
    std::set<Text> out;
    // The knowledge line at the sheet's foot is drawn on every page.
    for (const widget_test::Call& c : canvas.Of("text"))
      if (c.y != 400) out.insert({c.x, c.y, c.text, c.textColor});
    return out;
  }

  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_OKCancelForm question;
  std::unique_ptr<Tqm_InfoForm> sheet;
};

TEST_F(InfoFormPointsTest, TheResistancePage) {
  // Byte k - 1 belongs to row k, drawn at y = 175 + 20 * k, so the 40 in the fourth byte appears
  // at y 255. The values all differ, so that swapped rows would fail.
  role->FFlagBytes = {1, 0, 3, 40, 5};
  role->ResistPointsLeft = 7;
  struct Case {
    uint8_t capFlag;
    std::string cap;
  } cases[] = {{0, "/210"}, {1, "/250"}};
  for (const Case& c : cases) {
    // The mark decides only the cap text beside the points left: 0 gives /210 and 1 gives /250.
    role->ThirdTransformMark = c.capFlag;
    const std::set<Text> drawn = PaintPage(4);
    const std::set<Text> expected = {
        {370, 170, "绝技", 0xFFE0},    {380, 195, "抗流血", 0xFFE0},          {510, 195, "1", 0xFFFF},
        {380, 215, "抗混乱", 0xFFE0},  {510, 215, "0", 0xFFFF},               {380, 235, "抗麻痹", 0xFFE0},
        {510, 235, "3", 0xFFFF},       {380, 255, "抗内伤", 0xFFE0},          {510, 255, "40", 0xFFFF},
        {380, 275, "抗一般毒", 0xFFE0}, {510, 275, "5", 0xFFFF},              {380, 335, "-------------------", 0xFFE0},
        {380, 350, "剩余点数", 0xFFE0}, {506, 350, "7", 0xFFFF},              {530, 350, c.cap, 0xFFE0},
    };
    EXPECT_EQ(drawn, expected) << c.cap;
  }
  // The button array is used from index 1. Top runs from 167 for k = 1 to 247 for k = 5, in step
  // with the rows.
  for (int k = 1; k <= 5; ++k) {
    const Tqm_AddButton* b = sheet->ResistMinusButtons[static_cast<size_t>(k)];
    EXPECT_TRUE(b->Visible) << k;
    EXPECT_EQ(b->Left, 400);
    EXPECT_EQ(b->Top, 147 + 20 * k);
  }
  EXPECT_TRUE(sheet->LeftArrow->Visible);
  EXPECT_TRUE(sheet->RightArrow->Visible);
  EXPECT_FALSE(sheet->WeaponPointButton->Visible);
  // The next page hides them again.
  sheet->Refresh();
  sheet->NextPage();
  ASSERT_EQ(sheet->Page, 5);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(sheet->ResistMinusButtons[static_cast<size_t>(k)]->Visible) << k;
}

// A press only opens the question; the request leaves after Confirm, and its third byte is the
// button's number k.
TEST_F(InfoFormPointsTest, AMinusButtonAsksBeforeTakingAPointOff) {
  // Button k looks at byte k - 1: buttons 2 and 5 find 2 and 1 points, while button 1 finds 0 and
  // must stay silent.
  role->FFlagBytes = {0, 2, 0, 0, 1};
  struct Case {
    int32_t k;
    bool ok;
    std::string prompt, request;
  } cases[] = {
      {2, true, "确定扣除「抗混乱」属性的点数", "31 1d 02"},
      {5, true, "确定扣除「抗一般毒」属性的点数", "31 1d 05"},
      {2, false, "确定扣除「抗混乱」属性的点数", ""},
      {1, true, "", ""},  // no points: no question
  };
  for (const Case& c : cases) {
    // Everything a case checks is cleared first. The last case expects an empty prompt, which
    // would fail if the text of the cancelled question were still there.
    sent.clear();
    question.IntAnswer = nullptr;
    question.Prompt.clear();
    sheet->ResistMinusButtons[static_cast<size_t>(c.k)]->MouseDown(0, 0, 0);
    EXPECT_EQ(question.Prompt, c.prompt) << c.k;
    if (question.Asking()) {
      if (c.ok) question.Confirm();
      else question.CancelPressed();
    }
    EXPECT_EQ(sent.empty() ? std::string() : Hex(sent.back()), c.request) << c.k << " " << c.ok;
    EXPECT_LE(sent.size(), 1u);
  }
}

TEST_F(InfoFormPointsTest, TheSpecialWeaponPage) {
  // The server's list of cultivated weapons: two of the own character's,
  // then another's of the same word (the first record of the word counts).
  // A record: word, owner, ..., the points byte at 13, the proficiency at 18.
  const auto record = [](uint16_t word, uint32_t owner, uint8_t points, uint16_t proficiency) {
    // Numbers are stored low byte first: a proficiency of 1200 is 0x04B0, so byte 18 holds B0 and
    // byte 19 holds 04.
    std::string r(24, '\0');
    r[0] = static_cast<char>(word & 0xFF), r[1] = static_cast<char>(word >> 8);
    for (int k = 0; k < 4; ++k) r[static_cast<size_t>(2 + k)] = static_cast<char>(owner >> (8 * k));
    r[13] = static_cast<char>(points);
    r[18] = static_cast<char>(proficiency & 0xFF), r[19] = static_cast<char>(proficiency >> 8);
    return r;
  };
  const uint32_t ownId = role->FCharacterId;
  ASSERT_TRUE(ListWeaponRecord(WeaponTable::Cultivated, record(5, ownId, 9, 100), ownId));
  ASSERT_TRUE(ListWeaponRecord(WeaponTable::Cultivated, record(77, ownId, 3, 1200), ownId));
  ASSERT_TRUE(ListWeaponRecord(WeaponTable::Cultivated, record(77, ownId + 1, 8, 50), ownId));
  // The lines need both a fitting item and a listed word: 15906 carries the unlisted word 99, and
  // 11001 gets no lines although its word 77 is listed. With no points left the lines stay but the
  // button goes.
  struct Case {
    uint16_t weapon, word, school;
    uint8_t pointsLeft;
    bool lines, button;
    int32_t buttonTop;
  } cases[] = {
      {15903, 77, 0, 3, true, true, 307},    {15903, 77, 12, 3, true, true, 290},
      {15903, 77, 12, 0, true, false, 290},  {15906, 99, 12, 3, false, false, 290},
      {11001, 77, 12, 3, false, false, 290},
  };
  for (const Case& c : cases) {
    // Place and value are reset because the paint moves the button and writes its value; a
    // leftover 307 or 77 would hide a missing update.
    sheet->WeaponPointButton->SetBounds(348, 290, 15, 15);
    sheet->WeaponPointButton->Value = 1;
    role->Equip[5] = RoleEquipRec{};
    role->Equip[5].ItemId = c.weapon;
    role->Equip[5].Word = c.word;
    own.SchoolNo = c.school;
    // The update of the weapon in hand: durability, proficiency, points.
    ASSERT_TRUE(UpdateWeaponRecord(WeaponTable::Cultivated, 77, 500, 1200, c.pointsLeft));
    const std::set<Text> drawn = PaintPage(3);
    // School 0 shifts the whole block down by 17: the first line from 302 to 319 and the button
    // from 290 to 307.
    const int32_t d = c.school == 0 ? 17 : 0;
    std::set<Text> expected;
    if (c.lines)
      expected = {{368, 302 + d, "熟练值", 0xFFE0},
                  {368, 319 + d, "属性点", 0xFFE0},
                  {458, 302 + d, "1200", 0xFFFF},
                  {458, 319 + d, std::to_string(c.pointsLeft), 0xFFFF}};
    const std::string at = std::to_string(c.weapon) + "/" + std::to_string(c.school);
    EXPECT_EQ(drawn, expected) << at;
    EXPECT_EQ(sheet->WeaponPointButton->Visible, c.button) << at;
    EXPECT_EQ(sheet->WeaponPointButton->Top, c.buttonTop) << at;
    if (c.button) {
      EXPECT_EQ(sheet->WeaponPointButton->Value, 77);
    }
  }
  // Any other page hides the button again.
  PaintPage(4);
  EXPECT_FALSE(sheet->WeaponPointButton->Visible);
}

}  // namespace infoformpointstest
