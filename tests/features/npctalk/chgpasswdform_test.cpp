// The password change window: the checks of the new password, the request,
// and the fields wiped after use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/npctalk/qm_chgpasswdform.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/account.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace chgpasswdform_test {

// Drives the password change window with a recording sender installed as the global one, so a test
// can read the exact bytes of a request. Type opens the window and fills old, new, repeated
// password and code in that order; the test then submits and looks at the messages, the fields and
// the window pointer.
class ChgPasswdFormTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_MsgSender, &sender);
    globals.Set(ManManager, &men);
    men.OwnMan = &own;
  }
  Tqm_ChgPasswdForm& Type(const std::string& old, const std::string& next, const std::string& again,
                          const std::string& code) {
    OpenChgPasswdForm();
    Tqm_ChgPasswdForm& f = *NpcTalkView().PasswordWindow();
    f.Fields[0]->Text = old;
    f.Fields[1]->Text = next;
    f.Fields[2]->Text = again;
    f.Fields[3]->Text = code;
    return f;
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_ManManager men;
  Tqm_Man own;
};

TEST_F(ChgPasswdFormTest, RefusedNewPasswordsEmptyOnlyTheNewFields) {
  struct Case {
    std::string next, again;
  };
  // The first pair matches, so only its two bytes above 0x7F can get it refused; the second is
  // plain ASCII but differs in the last letter.
  const Case cases[] = {{"ab\xB0\xA1", "ab\xB0\xA1"}, {"abc", "abd"}};
  for (const Case& c : cases) {
    Tqm_ChgPasswdForm& f = Type("old", c.next, c.again, "code");
    f.Submit();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(f.Fields[0]->Text, "old");
    EXPECT_TRUE(f.Fields[1]->Text.empty());
    EXPECT_TRUE(f.Fields[2]->Text.empty());
    EXPECT_EQ(f.Fields[3]->Text, "code");
    EXPECT_EQ(NpcTalkView().PasswordWindow(), &f);
  }
  // A refusal leaves the window open, so the test takes it out of the handler before freeing it.
  handler.RemoveForm(NpcTalkView().PasswordWindow());
  NpcTalkView().FreePasswordWindow();
}

TEST_F(ChgPasswdFormTest, AcceptedChangeIsSentInCapitalsAndTheWindowGoes) {
  // The two new passwords differ only in case, "a 1!" against "A 1!", and still count as equal;
  // the blank and the "!" are accepted too.
  Tqm_ChgPasswdForm& f = Type("o", "a 1!", "A 1!", "d");
  f.Submit();
  ASSERT_EQ(sent.size(), 1u);
  // The change request of the texts in capitals.
  std::string expected;
  Tqm_MsgSender reference([&](const std::string& m) {
    expected = m;
    return static_cast<int32_t>(m.size());
  });
  SendChangePassword(reference, "O", "A 1!", "D");
  EXPECT_EQ(sent[0], expected);
  // The module has already let go of the window here, but the object lives until ResetForms, so f
  // may still be read.
  for (Tqm_PasswdEditor* e : f.Fields) EXPECT_TRUE(e->Text.empty());
  EXPECT_EQ(NpcTalkView().PasswordWindow(), nullptr);
  handler.ResetForms();  // frees it
}

TEST_F(ChgPasswdFormTest, PrisonRefusesTheWindow) {
  own.MapNo = Tqm_ChgPasswdForm::kPrisonMap;
  OpenChgPasswdForm();
  EXPECT_EQ(NpcTalkView().PasswordWindow(), nullptr);
}

}  // namespace chgpasswdform_test
