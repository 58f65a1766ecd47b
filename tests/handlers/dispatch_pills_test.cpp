// Code 176: the rebirth and attribute pills' window and results; code 179:
// the combat partner link.
#include "base/qm_textutil.h"
#include "dispatch_fixture.h"
#include "features/items/wex_transmigration.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "support/views/items_view.h"
#include "support/views/org_view.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_pills_test {

class PillsAndPartner : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_OKCancelForm, &question);
    men.Items(men.AddMan(21))->Name = "twenty-one";
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Pill(std::initializer_list<int> bytes) { stage.Dispatch(0xB0, Bytes(bytes)); }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }

  Tqm_MenuHandler menu;
  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_GameSet settings;
  Tqm_OKCancelForm question;
  test_support::SavedGlobals globals;
};

TEST_F(PillsAndPartner, WindowSubCodesOpenTheAttributeWindowInTheirMode) {
  const struct {
    int sub, mode;
    int32_t freePoints;  // whatever the window held before
  } cases[] = {{1, 1, 0},  {4, 2, 0},   {5, 5, 1},   {7, 3, 0},   {9, 4, 0},   {11, 6, 1},
               {13, 7, 1}, {15, 8, 0},  {17, 9, 1},  {19, 10, 0}, {21, 11, 0}, {23, 12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    Pill({1, 9, 9, 9, 9, 9, 9, 9});
    ASSERT_NE(ItemsView().PillWindow(), nullptr);
    ItemsView().PillWindow()->FreePoints = 7;
    Pill({c.sub, 1, 2, 3, 4, 5, 6, 7});
    TWexTransmigration* window = ItemsView().PillWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode, c.mode);
    EXPECT_EQ(window->FreePoints, c.freePoints);
    EXPECT_EQ(window->ShownValues, (std::array<uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(window->BaseValues, window->ShownValues);
    EXPECT_TRUE(window->Visible);
    EXPECT_EQ(menu.ZOrder.IndexOf(window), menu.ZOrder.Count() - 1);  // registered once, on top
  }
  // Six values only: the window is left as it was.
  EXPECT_THROW(Pill({4, 1, 1, 1, 1, 1, 1}), std::out_of_range);
  EXPECT_EQ(ItemsView().PillWindow()->Mode, 12);
}

TEST_F(PillsAndPartner, ResultsWriteTheirLineAndCloseTheWindow) {
  const struct {
    int sub, result;
    const char* note;  // "" none
    bool closes;
  } cases[] = {
      {2, 1, "您已经使用过脱胎换骨丹", true},
      {3, 1, "您已经使用过易筋洗髓丹", true},
      {2, 2, "您所设定的属性值不符合规定", true},
      {3, 3, "设定属性成功", true},
      {2, 4, "", false},  // neither a line nor a close
      {6, 1, "吃红蛋的数量太多", true},
      {8, 1, "一生最多吃10颗", true},
      {10, 1, "使用超过次数", true},
      {20, 1, "使用超过次数", true},
      {16, 1, "", true},  // no line, the window closes all the same
      {24, 2, "您所设定的属性值不符合规定", true},
      {22, 9, "", true},
      {25, 2, "已拥有基本武功，无法使用此物品", true},
      {25, 4, "已佩戴用于属性的装备，无法使用此物品", true},
      {0, 1, "", false},
      {26, 1, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.result));
    Pill({1, 1, 1, 1, 1, 1, 1, 1});
    notes.Notices.clear();
    Pill({c.sub, c.result});
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(ItemsView().PillWindow() == nullptr, c.closes);
    if (c.closes) { EXPECT_EQ(menu.ZOrder.Count(), 0); }
  }
  // A result without the window still writes its line.
  ItemsView().FreePillWindow();
  Pill({3, 3});
  EXPECT_EQ(LastNote(), "设定属性成功");
}

TEST_F(PillsAndPartner, PartnerLinkLinesNameOnlyCharactersOnTheMap) {
  const struct {
    int sub;
    uint32_t id;
    const char* note;
  } cases[] = {
      {2, 21, "twenty-one对你使用感情培养指令"},
      {3, 21, "twenty-one与你取消合体关系"},
      {8, 21, "twenty-one已有其他合体对象"},
      {9, 21, "twenty-one与您成为合体对象"},
      {10, 21, "指定twenty-one成为合体对象失败"},
      {2, 99, ""},  // not on the map: no line
      {10, 99, ""},
      {4, 0, "使用感情培养指令成功"},
      {5, 0, "合体对象不在线上"},
      {6, 0, "配合度不足"},
      {7, 0, "您没有合体对象"},
      {13, 21, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    notes.Notices.clear();
    stage.Dispatch(0xB3, JoinText({Bytes({c.sub}), PackLong(c.id)}));
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(PillsAndPartner, PartnerValuesAndTheInvitation) {
  // 11: partner, cooperation and rapport in one message.
  stage.Dispatch(0xB3, Bytes({11}) + PackLong(21) + Bytes({40, 55}));
  EXPECT_EQ(role.PartnerId, 21u);
  EXPECT_EQ(role.FAttr82, 40);
  EXPECT_EQ(role.FAttr84, 55);
  EXPECT_EQ(LastNote(), "目前的配合度:40 目前默契值:55");
  stage.Dispatch(0xB3, Bytes({12, 41}));
  EXPECT_EQ(role.FAttr82, 41);
  EXPECT_EQ(role.FAttr84, 55);
  EXPECT_EQ(LastNote(), "目前的配合度:41");
  // Cut inside the rapport: nothing of the message is applied.
  EXPECT_THROW(stage.Dispatch(0xB3, Bytes({11}) + PackLong(22) + Bytes({1})), std::out_of_range);
  EXPECT_EQ(role.PartnerId, 21u);

  // Invitations switched off: nothing is asked.
  settings.PartnerInvites = 0;
  stage.Dispatch(0xB3, Bytes({1}) + PackLong(21));
  EXPECT_FALSE(question.Asking());
  EXPECT_EQ(OrgView().PartnerInviterId(), 0u);
  settings.PartnerInvites = 1;
  stage.Dispatch(0xB3, Bytes({1}) + PackLong(21));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "twenty-one想要邀你成为合体对象");
  EXPECT_EQ(OrgView().PartnerInviterId(), 21u);
  question.CancelPressed();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x90, 2}) + PackLong(21) + Bytes({2}));
  sent.clear();
  stage.Dispatch(0xB3, Bytes({1}) + PackLong(21));
  ASSERT_TRUE(question.Asking());
  question.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x90, 2}) + PackLong(21) + Bytes({1}));
}

}  // namespace dispatch_pills_test
