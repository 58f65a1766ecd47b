// Code 191's work-settings and child results that need no child of the own
// role, through the dispatcher.
#include "dispatch_fixture.h"
#include "features/npctalk/npctalk_module.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "world/qm_role.h"

namespace dispatch_child_settings_test {

class ChildSettings : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Role1, &role);
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Msg191(int sub, const std::string& rest) { stage.Dispatch(0xBF, Bytes({sub}) + rest); }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& n : notes.Notices) texts.push_back(n.text);
    return texts;
  }
  Tqm_Role role;
  test_support::SavedGlobals globals;
};

TEST_F(ChildSettings, TheResourcePlaceNamesItsPlaceAndOtherValuesSayNothing) {
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "设定资源放置小孩身上 完成"}, {1, "设定资源放置钱庄 完成"}, {2, "设定资源放置保险箱 完成"}, {3, nullptr}, {255, nullptr}};
  for (const auto& [place, text] : cases) {
    SCOPED_TRACE(place);
    notes.Notices.clear();
    Msg191(103, Bytes({place}));
    EXPECT_EQ(Notes(), text ? std::vector<std::string>{text} : std::vector<std::string>{});
  }
  EXPECT_THROW(Msg191(103, ""), std::out_of_range);
  EXPECT_TRUE(Notes().empty());
}

TEST_F(ChildSettings, AChildGivenAwaySetsFameMoneyAndTheGoodEvilValueFromTheLowWord) {
  // The good-and-evil value is the first value's low word less 2,000, also
  // below zero.
  const std::vector<std::pair<uint32_t, int>> cases = {{2010, 10}, {0x20000u + 2010, 10}, {1500, -500}};
  for (const auto& [fame, goodEvil] : cases) {
    SCOPED_TRACE(fame);
    Msg191(66, PackLong(fame) + PackLong(70000));
    EXPECT_EQ(role.FFame, fame);
    EXPECT_EQ(role.FMoney, 70000u);
    EXPECT_EQ(role.FGoodEvil, goodEvil);
  }
  EXPECT_EQ(Notes().back(), "已成功将小孩送给系统");
  // A short message sets nothing and says nothing.
  notes.Notices.clear();
  EXPECT_THROW(Msg191(66, PackLong(3000)), std::out_of_range);
  EXPECT_EQ(role.FFame, 1500u);
  EXPECT_TRUE(Notes().empty());
}

TEST_F(ChildSettings, TheListWindowClosesOnlyWhenItShows) {
  Msg191(96, "");  // no window: nothing
  EXPECT_EQ(NpcTalkView().TextWindow(), nullptr);
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.ShowMode(0);
  ASSERT_TRUE(form.Shown());
  Msg191(96, "");
  EXPECT_FALSE(form.Shown());
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(Notes().empty());
}

TEST_F(ChildSettings, SubCodesWithoutAnActionOnlyWarn) {
  for (int sub : {0, 9, 52, 60, 88, 89, 104, 255}) {
    SCOPED_TRACE(sub);
    Msg191(sub, "");
    EXPECT_NE(WarningLines().back().find("code 191 sub-code " + std::to_string(sub) + " without a handler"),
              std::string::npos);
  }
  EXPECT_TRUE(Notes().empty());
}

}  // namespace dispatch_child_settings_test
