// The agreement asked for at start: the scrambled agreement file is shown
// line by line; refusing it ends the program, agreeing goes on, and without
// the file nothing is shown.
#include <gtest/gtest.h>

#include <fstream>

#include "../gamedata/data_folder.h"
#include "gamedata/font_order.h"
#include "platform/dialog.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"

namespace shelltest {
namespace contract_test {

void WriteAgreement(const gamedata_test::DataFolder& folder, const std::string& name, const std::string& text) {
  std::ofstream out(folder.Path(name), std::ios::binary);
  out << ScrambleFontOrder(text);
}

TEST(Contract, RefusingTheAgreementEndsTheProgramAgreeingGoesOn) {
  gamedata_test::DataFolder folder;
  WriteAgreement(folder, "agrees.dat", "First rule\r\nSecond rule\r\n");
  TForm1 form{nullptr};
  platform::ScriptDialogAnswer(platform::DialogResult::No);
  EXPECT_THROW(form.ShowContract(), EProgramExit);
  EXPECT_EQ(form.Closing, 1);
  auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "First rule\nSecond rule\n");

  TForm1 second{nullptr};
  platform::ScriptDialogAnswer(platform::DialogResult::Yes);
  second.ShowContract();
  EXPECT_EQ(second.ContractShowing, 0);
  EXPECT_EQ(platform::TakeShownDialogs().size(), 1u);
}

TEST(Contract, TheOtherLanguageWithoutItsOwnFileShowsNothing) {
  gamedata_test::DataFolder folder;
  WriteAgreement(folder, "agrees.dat", "Rule\n");
  const int32_t saved = LanguageType;
  LanguageType = 2;
  TForm1 form{nullptr};
  form.ShowContract();
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  LanguageType = saved;
}

}  // namespace contract_test
}  // namespace shelltest
