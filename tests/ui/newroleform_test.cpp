// The role-creation window: the attribute pool, the attribute and appearance
// steps, the start-place map, the checks of the create button, the role
// record, and the month and day pickers.
#include <unistd.h>

#include <filesystem>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_roles.h"
#include "graphics/dxsurface.h"
#include "graphics/mrgfile.h"
#include "newrole_fixture.h"
#include "platform/paths.h"
#include "support/sample_families.h"
#include "world/mainrole.h"

namespace {

TEST_F(NewRoleTest, ThePoolFollowsTheFirstServerModeOfTheList) {
  const struct {
    std::array<uint8_t, 4> modes;
    int32_t pool;
  } cases[] = {
      {{0, 0, 0, 0}, 5},  {{1, 0, 0, 0}, 12}, {{0, 1, 0, 0}, 12}, {{0, 0, 1, 0}, 32},
      {{0, 0, 0, 1}, 15}, {{1, 0, 1, 0}, 32}, {{0, 1, 1, 0}, 12}, {{1, 0, 0, 1}, 15},
  };
  for (const auto& c : cases) {
    form.ServerMode = c.modes;
    Tqm_NewRoleForm f;
    EXPECT_EQ(f.PoolLeft, c.pool) << int(c.modes[0]) << int(c.modes[1]) << int(c.modes[2]) << int(c.modes[3]);
  }
}

TEST_F(NewRoleTest, AttributesStayBetweenTheirBaseAndThirtyAndSpendOnlyThePool) {
  Tqm_NewRoleForm& f = Open();
  EXPECT_EQ(f.CurAttr, (std::array<int32_t, 7>{5, 6, 7, 8, 9, 10, 29}));
  for (auto* m : f.MinusButtons) EXPECT_FALSE(m->Enabled);
  // Attribute 6 reaches 30: its plus button goes off, the others stay on.
  f.PlusButtons[6]->MouseDown(0, 0, 0);
  EXPECT_EQ(f.CurAttr[6], 30);
  EXPECT_FALSE(f.PlusButtons[6]->Enabled);
  EXPECT_EQ(f.PlusButtons[6]->Frame, Tqm_AddButton::kFrameDisabled);
  f.PlusButtons[6]->SetEnabled(true);  // even a press that gets through
  f.AttrPlus(6);
  EXPECT_EQ(f.CurAttr[6], 30);
  // The pool runs out: every plus button goes off.
  for (int i = 0; i < 4; ++i) f.AttrPlus(0);
  EXPECT_EQ(f.PoolLeft, 0);
  for (auto* p : f.PlusButtons) EXPECT_FALSE(p->Enabled);
  f.AttrPlus(1);
  EXPECT_EQ(f.CurAttr[1], 6);
  // One step back enables again every plus button below 30.
  f.MinusButtons[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(f.PoolLeft, 1);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(f.PlusButtons[static_cast<size_t>(i)]->Enabled) << i;
  EXPECT_FALSE(f.PlusButtons[6]->Enabled);
  // An attribute never goes below its base value.
  for (int i = 0; i < 5; ++i) f.AttrMinus(0);
  EXPECT_EQ(f.CurAttr[0], 5);
  EXPECT_FALSE(f.MinusButtons[0]->Enabled);
  EXPECT_EQ(f.PoolLeft, 5 - 1);  // attribute 6 still holds its point
}

TEST_F(NewRoleTest, NewBaseValuesDiscardTheAllocation) {
  Tqm_NewRoleForm& f = Open();
  f.AttrPlus(2);
  f.RequestReroll();
  f.RequestReroll();
  ASSERT_EQ(sent, (std::vector<std::string>{Bytes({0x76, 3})}));
  stage.Dispatch(90, Bytes({3, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(f.CurAttr, (std::array<int32_t, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(f.BaseAttr, f.CurAttr);
  EXPECT_EQ(f.PoolLeft, 5);
  EXPECT_EQ(f.RerollSent, 0);
  for (auto* m : f.MinusButtons) EXPECT_FALSE(m->Enabled);
  // A short message changes nothing.
  EXPECT_THROW(stage.Dispatch(90, Bytes({3, 9, 9, 9})), std::out_of_range);
  EXPECT_EQ(f.BaseAttr[0], 1);
}

TEST_F(NewRoleTest, BaseValuesWithoutTheWindowChangeNothing) {
  stage.Dispatch(90, Bytes({3, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(stage.NewRoleBaseAttrs, (std::array<uint8_t, 7>{5, 6, 7, 8, 9, 10, 29}));
}

TEST_F(NewRoleTest, AppearanceStepsSkipTheUnusedValuesAndKeepEachGroupsChoice) {
  Tqm_NewRoleForm& f = Open();
  EXPECT_FALSE(f.PrevA->Enabled);
  EXPECT_FALSE(f.PrevB->Enabled);
  for (int i = 0; i < 3; ++i) f.StepAppearanceB(1);
  EXPECT_EQ(f.AppearanceB, 4);
  f.StepAppearanceB(1);
  EXPECT_EQ(f.AppearanceB, 6);
  f.StepAppearanceB(-1);
  EXPECT_EQ(f.AppearanceB, 4);
  // The slider at the place of 5 gives 4: 1 + (x - 499) * 7 / 52 = 5 at x = 529.
  f.SliderB->Left = 529;
  f.SliderBMoved();
  EXPECT_EQ(f.AppearanceB, 4);
  f.SliderB->Left = 551;
  f.SliderBMoved();
  EXPECT_EQ(f.AppearanceB, 8);
  EXPECT_FALSE(f.NextB->Enabled);
  EXPECT_TRUE(f.PrevB->Enabled);
  // A to its highest value: next goes off, the thumb ends at its far end.
  for (int i = 0; i < 5; ++i) f.StepAppearanceA(1);
  EXPECT_EQ(f.AppearanceA, 4);
  EXPECT_FALSE(f.NextA->Enabled);
  EXPECT_EQ(f.SliderA->Left, 390);
  // Group 2 starts at 0x80 and skips 0x83; group 1 keeps 4 and 8.
  f.SetFigureGroup2();
  EXPECT_EQ(f.AppearanceA, 0x80);
  EXPECT_EQ(f.AppearanceB, 0x80);
  EXPECT_FALSE(f.PrevA->Enabled);
  EXPECT_EQ(f.SliderB->Left, 499);
  f.SetFigureGroup2();  // already there
  EXPECT_EQ(f.AppearanceA, 0x80);
  f.StepAppearanceB(1);
  f.StepAppearanceB(1);
  f.StepAppearanceB(1);
  EXPECT_EQ(f.AppearanceB, 0x84);
  f.SetFigureGroup1();
  EXPECT_EQ(f.AppearanceA, 4);
  EXPECT_EQ(f.AppearanceB, 8);
  f.SetFigureGroup2();
  EXPECT_EQ(f.AppearanceB, 0x84);
}

TEST_F(NewRoleTest, TheFirstPressOnTheMapEndsThePlaceChoice) {
  const struct {
    int32_t x, y;
    uint16_t place;
    int32_t tag;
  } cases[] = {
      {400, 300, 1305, 0}, {125, 121, 1305, 4}, {120, 551, 3304, 4}, {120, 552, 1305, 0},
      {742, 87, 2802, 4},  {747, 457, 8105, 4}, {797, 457, 1305, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    CreateRoleCreationWindows();
    Tqm_NewRoleForm& f = *qm_NewRoleForm;
    handler.SetMousePos(c.x, c.y);
    EXPECT_EQ(f.GetTag(), c.tag);
    // The map covers the screen: the form is hovered wherever the mouse is.
    handler.HoverTransition();
    handler.DrawAll();
    EXPECT_EQ(handler.Hover, &f);
    handler.MouseDown(platform::mbLeft, 0, c.x, c.y);
    handler.MouseUp(platform::mbLeft, 0, c.x, c.y);
    EXPECT_EQ(f.ChoosingPlace, 0);
    EXPECT_EQ(f.StartPlace, c.place);
    EXPECT_EQ(f.GetTag(), 0);
    // A second press changes nothing.
    f.MouseDown(0, 125, 121);
    EXPECT_EQ(f.StartPlace, c.place);
    FreeRoleCreationWindows();
  }
}

TEST_F(NewRoleTest, TheCreateButtonRefusesBadEntriesBeforeAnythingIsSent) {
  const char* const kBadEntries = "请输入正确玩家姓名及外号";
  const struct {
    const char* name;
    const char* nick;
    bool spend;
    const char* box;  // nullptr: the name check goes out
  } cases[] = {
      {"系统", "Blade", true, kBadEntries},
      {" 系统 ", "Blade", true, kBadEntries},
      {"Li Bai", "Blade", true, kBadEntries},
      {"Hero", "", true, kBadEntries},
      {"", "Blade", true, kBadEntries},
      {"Hero!", "Blade", true, kBadEntries},
      {"Hero", "badboy", true, kBadEntries},
      {"xbadx", "Blade", true, kBadEntries},
      {"Hero", "Blade", false, "创建角色前,需要把属性点全部分配！"},
      {"Hero", "Blade", true, nullptr},
      {"李白", "诗仙", true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    Tqm_NewRoleForm& f = Open();
    f.NameEdit->SetText(c.name);
    f.NickEdit->SetText(c.nick);
    if (c.spend) SpendPool(f);
    f.CreateButton->MouseDown(0, 0, 0);
    if (c.box) {
      EXPECT_EQ(Boxes(), (std::deque<std::string>{c.box}));
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(f.Creating, 0);
      EXPECT_FALSE(handler.Modal);
    } else {
      EXPECT_TRUE(Boxes().empty());
      EXPECT_EQ(f.Creating, 1);
      EXPECT_TRUE(handler.Modal);
      EXPECT_EQ(handler.ModalRoot, nullptr);
      const std::string wire = GbToBig5(c.name, true);
      EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x20\x01", 2) + wire}));
      // A second press while the check is under way does nothing.
      f.CreateRole();
      EXPECT_EQ(sent.size(), 1u);
    }
    handler.SetModal(false, nullptr);
    FreeRoleCreationWindows();
  }
}

TEST_F(NewRoleTest, ATextHoldingAWordOfTheBannedListIsBanned) {
  EXPECT_TRUE(stage.HasBannedWord("xbadx"));
  EXPECT_FALSE(stage.HasBannedWord("fine"));
}

TEST_F(NewRoleTest, TheRoleRecordHoldsTheCheckedEntries) {
  Tqm_NewRoleForm& f = Open();
  f.StartPlace = 2802;
  f.NameEdit->SetText("李白");
  f.NickEdit->SetText("Sword");
  SpendPool(f);  // attributes 0..4 one point each
  f.StepAppearanceA(1);
  f.StepAppearanceB(1);
  qm_MonthPop->Value = 12;
  qm_DatePop->Value = 30;
  const std::string name = GbToBig5("李白", true);
  const std::string expected = Bytes({0xF2, 0x0A, static_cast<int>(name.size())}) + name + Bytes({5}) + "Sword" +
                               Bytes({6, 7, 8, 9, 10, 10, 29, 2, 2, 12, 30});
  EXPECT_EQ(f.GetRoleData(), expected);
  f.CreateRole();
  // What the player changes while the check is under way is not sent.
  f.NameEdit->SetText("Other");
  f.AttrMinus(0);
  f.StepAppearanceA(1);
  EXPECT_EQ(f.GetRoleData(), expected);
}

TEST_F(NewRoleTest, TheNameResultSendsTheRecordOrLetsThePlayerTryAgain) {
  stage.LoginStep = 0;
  Tqm_NewRoleForm& f = Open();
  f.NameEdit->SetText("Hero");
  f.NickEdit->SetText("Blade");
  SpendPool(f);
  f.CreateRole();
  const std::string record = f.GetRoleData();
  // The name is taken: the box, and the player may try again.
  stage.Dispatch(0x25, Bytes({1}));
  EXPECT_EQ(Boxes(), (std::deque<std::string>{"此名字已有人使用"}));
  EXPECT_FALSE(handler.Modal);
  EXPECT_EQ(f.Creating, 0);
  f.NameEdit->SetText("Hero2");
  f.CreateRole();
  ASSERT_EQ(SentCodes(), (std::vector<int>{0x20, 0x20}));
  EXPECT_EQ(sent[1], std::string("\x20\x01", 2) + "Hero2");
  // The name is free: the record goes out as login step 1.
  sent.clear();
  stage.Dispatch(0x25, Bytes({0}));
  EXPECT_FALSE(handler.Modal);
  ASSERT_EQ(SentCodes(), (std::vector<int>{0x18, 0x19}));
  EXPECT_EQ(sent[1], Bytes({0x19, 1}) + f.GetRoleData());
  EXPECT_NE(f.GetRoleData(), record);
  EXPECT_NE(sent[1].find("Hero2"), std::string::npos);
}

TEST_F(NewRoleTest, NameCharacters) {
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"Hero", true},
      {"a b", false},
      {"a!b", false},
      {"a{b", false},
      {std::string("a\0b", 3), false},
      {"\xA4\x40\xA4\x41", true},   // two BIG5 characters
      {"\xA4\x40\xA4", false},      // a cut character at the end
      {"\xA1\x40", false},          // a blank code
      {"\x81\x40", false},          // not BIG5
      {"\xC7\x89", false},          // excluded ranges
      {"\xC8\x2B", false},
      {"\xFA\x40", false},
      {"\xC7\x7E", true},
      {"\xC8\xD3", false},
      {"\xC8\xD4", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Tqm_NewRoleForm::IsValidName(c.name), c.ok) << c.name;
  EXPECT_FALSE(Tqm_NewRoleForm::IsPrintableText(""));
  EXPECT_FALSE(Tqm_NewRoleForm::IsPrintableText("a\tb"));
  EXPECT_TRUE(Tqm_NewRoleForm::IsPrintableText("\xA4\x20z"));  // the second byte of a pair is skipped
}

TEST_F(NewRoleTest, TheStepButtonShowsItsPressForTwoPaints) {
  Tqm_NewRoleForm& f = Open();
  Tqm_AddButton& b = *f.PlusButtons[0];
  b.MouseDown(0, 0, 0);
  EXPECT_EQ(b.Frame, Tqm_AddButton::kFramePressed);
  b.Paint();
  EXPECT_EQ(b.Frame, Tqm_AddButton::kFramePressed);
  b.Paint();
  EXPECT_EQ(b.Frame, Tqm_AddButton::kFrameNormal);
  b.SetEnabledLook(false);
  b.MouseDown(0, 0, 0);
  EXPECT_EQ(b.Frame, Tqm_AddButton::kFrameDisabled);
  EXPECT_EQ(f.CurAttr[0], 6);
}

TEST_F(NewRoleTest, PickersTakeThePressedNumber) {
  Open();
  Tqm_MonthPop& month = *qm_MonthPop;
  Tqm_DatePop& day = *qm_DatePop;
  EXPECT_EQ(month.Value, 1);
  EXPECT_EQ(day.Value, 1);
  const struct {
    Tqm_PopForm* pop;
    int32_t dx, dy;
    int32_t value;
  } cases[] = {
      {&month, 12, 4, 1},                 // the first pixel of month 1
      {&month, 27, 18 + 2 * 18, 3},       // the last pixel row of month 3
      {&month, 20, 19 + 3 * 18, 3},       // the gap under month 4: unchanged
      {&month, 20, 4 + 11 * 18, 12},
      {&day, 15 + 20 * 4, 17 + 20 * 5, 30},  // sixth row, fifth column
      {&day, 32, 17, 30},                 // between two cells: unchanged
      {&day, 35, 37, 7},
  };
  for (const auto& c : cases) {
    handler.SetMousePos(c.pop->Left + c.dx, c.pop->Top + c.dy);
    c.pop->MouseDown(0, 0, 0);
    EXPECT_EQ(c.pop->Value, c.value) << c.dx << "," << c.dy;
  }
}

TEST_F(NewRoleTest, ThePreviewShowsTheChosenFigureInsideItsFrame) {
  // The character pictures of the sample data.
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_newrole_" + std::to_string(::getpid()))).string();
  test_support::LinkAllFamilies(root);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\item3.dat"), {});
  const std::string savedShare = ShareFolder;
  ShareFolder = root + "/";
  MainRole = std::make_unique<Tmainrole>();
  MainRole->SetBudgetsForMemoryClass(3);
  TDXDraw dx;
  DXDraw = &dx;

  Tqm_NewRoleForm& f = Open();
  const TRect frame{f.Left + Tqm_NewRoleForm::kPreviewRect.Left, f.Top + Tqm_NewRoleForm::kPreviewRect.Top,
                    f.Left + Tqm_NewRoleForm::kPreviewRect.Right, f.Top + Tqm_NewRoleForm::kPreviewRect.Bottom};
  // Skin pixels inside and outside the frame.
  const auto skin = [&](int32_t& inside, int32_t& outside) {
    inside = outside = 0;
    for (int32_t y = 0; y < dx.Surface.Height(); ++y)
      for (int32_t x = 0; x < dx.Surface.Width(); ++x)
        if (dx.Surface.Pixel(x, y) == gendata::kRoleSkin) ++(PointInRect(frame, x, y) ? inside : outside);
  };
  for (const bool group2 : {false, true}) {
    SCOPED_TRACE(group2);
    if (group2) f.SetFigureGroup2();
    dx.Surface.Fill(0);
    f.Paint();
    int32_t inside = 0, outside = 0;
    skin(inside, outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
  }
  // On the start-place map no figure is drawn.
  f.ChoosingPlace = 1;
  dx.Surface.Fill(0);
  f.Paint();
  int32_t inside = 0, outside = 0;
  skin(inside, outside);
  EXPECT_EQ(inside + outside, 0);

  DXDraw = nullptr;
  MainRole.reset();
  ShareFolder = savedShare;
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
