#include <gtest/gtest.h>

#include "platform/dialog.h"

namespace {

using platform::DialogButtons;
using platform::DialogResult;

TEST(Dialog, HeadlessAnswersFromTheScriptThenTheFirstButton) {
  const bool saved = platform::DialogsHeadless();
  platform::SetDialogsHeadless(true);
  platform::TakeShownDialogs();
  platform::ScriptDialogAnswer(DialogResult::No);
  platform::ScriptDialogAnswer(DialogResult::Cancel);
  EXPECT_EQ(platform::ShowMessageDialog("\xC4\xE3\xBA\xC3", DialogButtons::YesNo), DialogResult::No);
  EXPECT_EQ(platform::ShowMessageDialog("second", DialogButtons::OkCancel, "title"), DialogResult::Cancel);
  EXPECT_EQ(platform::ShowMessageDialog("third", DialogButtons::YesNo), DialogResult::Yes);
  EXPECT_EQ(platform::ShowMessageDialog("fourth", DialogButtons::OkCancel), DialogResult::Ok);
  EXPECT_EQ(platform::ShowMessageDialog("fifth"), DialogResult::Ok);
  const auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], "\xC4\xE3\xBA\xC3");  // recorded as given (GBK)
  EXPECT_EQ(shown[4], "fifth");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  platform::SetDialogsHeadless(saved);
}

}  // namespace
