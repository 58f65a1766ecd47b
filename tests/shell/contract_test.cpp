// The agreement asked for at start: the scrambled agreement file is shown
// line by line; refusing it ends the program, agreeing goes on, and without
// the file nothing is shown; the window writes with the game's font.
#include <gtest/gtest.h>

#include <fstream>

#include "../gamedata/data_folder.h"
#include "../graphics/font_fixture.h"
#include "gamedata/font_order.h"
#include "gamedata/qm_displaytext.h"
#include "platform/choice_dialog.h"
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

class ContractFont : public fonttest::FontTest {};

// The ink of the small font's glyph of a GBK character shows at (x, y) of the
// picture and nothing else of the 16 x 15 cell does.
void ExpectGlyphAt(const platform::FrameBuffer& picture, int x, int y, const std::string& gbk) {
  uint8_t c0 = 0, c1 = 0;
  ConvertPairForGlyph(static_cast<uint8_t>(gbk[0]), static_cast<uint8_t>(gbk[1]), &c0, &c1);
  const uint16_t g = GlyphIndexOf(c0, c1);
  ASSERT_LE(g, kGlyphLast);
  const std::vector<uint8_t> font = fonttest::SyntheticFont(1, FontSet);
  int inked = 0;
  uint16_t ink = 0, paper = 0;
  bool haveInk = false, havePaper = false;
  for (int r = 0; r < 15; ++r) {
    for (int k = 0; k < 16; ++k) {
      const bool set = (font[kSmallFullOffset + g * kSmallFullBytes + r * 2 + k / 8] >> (7 - k % 8)) & 1;
      const uint16_t p = picture.At(x + k, y + r);
      uint16_t& seen = set ? ink : paper;
      bool& have = set ? haveInk : havePaper;
      if (!have) seen = p, have = true;
      EXPECT_EQ(p, seen) << "row " << r << " column " << k;
      inked += set;
    }
  }
  EXPECT_GT(inked, 0);
  EXPECT_NE(ink, paper);
}

TEST_F(ContractFont, TheWindowWritesTheAgreementAndItsButtonsWithTheGameFont) {
  gamedata_test::DataFolder folder;
  WriteAgreement(folder, "agrees.dat", "\xb5\xda\xd2\xbb\r\n");
  TForm1 form{nullptr};
  platform::ScriptDialogAnswer(platform::DialogResult::Yes);
  form.ShowContract();
  platform::TakeShownDialogs();
  const platform::FrameBuffer picture = platform::TakeChoicePicture();
  ASSERT_EQ(picture.Width(), 800);
  const std::string line = ToDisplayText("\xb5\xda\xd2\xbb");
  ExpectGlyphAt(picture, 4, 1, line.substr(0, 2));
  ExpectGlyphAt(picture, 4 + 16, 1, line.substr(2, 2));
  // Both captions are two and three characters of 16 pixels, centred.
  const platform::ChoiceLayout l = platform::LayoutChoiceWindow(800, 600, 1, 40);
  const std::string agree = ToDisplayText("同意"), refuse = ToDisplayText("不同意");
  ExpectGlyphAt(picture, l.first.x + (61 - 32) / 2, l.first.y + 2, agree.substr(0, 2));
  ExpectGlyphAt(picture, l.second.x + (60 - 48) / 2, l.second.y + 2, refuse.substr(0, 2));
  ExpectGlyphAt(picture, l.second.x + (60 - 48) / 2 + 32, l.second.y + 2, refuse.substr(4, 2));
}

}  // namespace contract_test
}  // namespace shelltest
