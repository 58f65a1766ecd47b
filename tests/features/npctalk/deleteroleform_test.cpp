// The password and dark-code confirmation: the request of every mode, upper
// case, empty codes, and the fields wiped after use and on hiding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/npctalk/qm_deleteroleform.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/random.h"
#include "protocol/qm_msgsender.h"
#include "support/hex.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"

namespace deleteroleform_test {

using test_support::Hex;


// Runs the confirmation window once per mode and compares the bytes it sends, as hex text, with
// the expected request. Confirm does a whole round: it clears the record, fills and confirms the
// window, checks that the codes are wiped and frees the window. The raw messages stay in the
// shared record until the next round, so a test can also read them byte by byte.
class DeleteRoleFormTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A fixed random state makes draws from the global generator repeat from run to run.
    platform::GlobalRandom().SetState(7);
    globals.Set(qm_MsgSender, &sender);
  }
  // A new window in the mode, the codes typed, OK pressed.
  std::vector<std::string> Confirm(int32_t mode, const std::string& p, const std::string& d) {
    sent.clear();
    // This takes over a window the test has already prepared, which is how queued skills set
    // beforehand reach the request.
    auto* form = &EnsureDeleteRoleForm();
    form->ShowMode(mode);
    form->PasswordField->Text = p;
    form->CodeField->Text = d;
    form->Confirm();
    // Confirming detaches the window from the module without destroying it, so the fields can be
    // read until ResetForms.
    EXPECT_EQ(NpcTalkView().DeleteRoleWindow(), nullptr);
    EXPECT_TRUE(form->PasswordField->Text.empty());
    EXPECT_TRUE(form->CodeField->Text.empty());
    handler.ResetForms();  // frees the window
    std::vector<std::string> hex;
    for (const std::string& m : sent) hex.push_back(Hex(m));
    return hex;
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  // Held by the test's module, which frees it.
  TDrel_Form& drel = NpcTalkView().PutTextWindow(new TDrel_Form());
};

TEST_F(DeleteRoleFormTest, EveryModeSendsItsRequestWithTheCodesInCapitals) {
  struct Case {
    int32_t mode;
    std::vector<std::string> hex;
  };
  drel.SetServerText("1.2");
  // For "ab" and "cD", mode 4 gives two head bytes, then 02 41 42 and 02 43 44, each text behind
  // its length. Modes 1 and 7 put no length before the second code, and mode 0 sends nothing
  // though the fields are still wiped.
  const Case cases[] = {
      {1, {"33 01 02 41 42 43 44"}},
      {4, {"98 0D 02 41 42 02 43 44"}},
      {5, {"99 13 02 41 42 02 43 44"}},
      {6, {"A3 10 02 41 42 02 43 44"}},
      {7, {"A4 05 02 41 42 43 44"}},
      // The migration: the chosen server's address after the codes.
      {8, {"31 49 02 41 42 02 43 44 31 2E 32"}},
      {0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Confirm(c.mode, "ab", "cD"), c.hex) << "mode " << c.mode;
  EXPECT_TRUE(drel.ServerText().empty());
}

TEST_F(DeleteRoleFormTest, SchoolLeaveAndItemUseCarryASerial) {
  for (int32_t mode : {2, 9}) {
    const int32_t before = sender.Serial;
    const std::vector<std::string> hex = Confirm(mode, "a", "");
    ASSERT_EQ(hex.size(), 1u);
    const std::string& m = sent[0];
    EXPECT_EQ(static_cast<uint8_t>(m[0]), 0x67);
    // The serial is four bytes, lowest first; the casts to unsigned keep a byte of 0x80 or more
    // from spreading its sign into the higher bits.
    const int32_t serial = static_cast<uint8_t>(m[1]) | static_cast<uint8_t>(m[2]) << 8 |
                           static_cast<uint8_t>(m[3]) << 16 | static_cast<uint8_t>(m[4]) << 24;
    EXPECT_EQ(serial, sender.Serial);
    EXPECT_GT(serial, before);
    // Each byte takes three characters of hex text, so 15 skips the head byte and the four serial
    // bytes. What remains is "A" behind its length 1, then a zero length for the empty code.
    EXPECT_EQ(hex[0].substr(15), "01 41 00");
  }
}

TEST_F(DeleteRoleFormTest, EmptyCodesAreSentAsEmptyTexts) {
  EXPECT_EQ(Confirm(4, "", ""), std::vector<std::string>{"98 0D 00 00"});
}

TEST_F(DeleteRoleFormTest, SkillDeletionSendsThePayloadThenEachQueuedEntry) {
  auto& form = EnsureDeleteRoleForm();
  form.PendingSkills = {"\x09", 3, {"\x01", "\x02\x03"}};
  // Every message repeats both codes, 01 50 and 01 44, before its own bytes: 09 for the payload,
  // then 01 and 02 03 for the entries in queue order.
  EXPECT_EQ(Confirm(3, "p", "d"),
            (std::vector<std::string>{"6A 03 01 50 01 44 09", "A0 05 01 50 01 44 01", "A0 05 01 50 01 44 02 03"}));
  // Only entries: no deletion request; nothing at all: nothing sent.
  EnsureDeleteRoleForm().PendingSkills = {"", 3, {"\x01"}};
  EXPECT_EQ(Confirm(3, "p", "d"), std::vector<std::string>{"A0 05 01 50 01 44 01"});
  // The round before freed its window, so this one starts with nothing queued.
  EXPECT_TRUE(Confirm(3, "p", "d").empty());
}

TEST_F(DeleteRoleFormTest, PromptsAndCancelWipesTheFields) {
  auto& form = EnsureDeleteRoleForm();
  form.ShowMode(1);
  EXPECT_EQ(form.Prompt, "！！！删除角色将丧失所有资料(含物流中心物品)");
  EXPECT_EQ(form.PasswordField->Top, 105);
  form.ShowMode(9);  // keeps the previous prompt
  EXPECT_EQ(form.Prompt, "！！！删除角色将丧失所有资料(含物流中心物品)");
  // Mode 9 leaves the prompt alone but still moves the field, from 105 to 80.
  EXPECT_EQ(form.PasswordField->Top, 80);
  form.PasswordField->Text = "secret";
  form.CodeField->Text = "code";
  form.SetVisible(false);  // the cancel button hides the window
  EXPECT_TRUE(form.PasswordField->Text.empty());
  EXPECT_TRUE(form.CodeField->Text.empty());
  EXPECT_TRUE(sent.empty());
  // The handler drops the window before it is deleted, so it keeps no pointer to a dead form.
  handler.RemoveForm(&form);
  delete &form;
  EXPECT_EQ(NpcTalkView().DeleteRoleWindow(), nullptr);
}

}  // namespace deleteroleform_test
