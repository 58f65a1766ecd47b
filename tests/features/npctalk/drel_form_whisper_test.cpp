// The shared list window's ready-made row callbacks that make the player a
// row names the whisper target.
#include <gtest/gtest.h>

#include "ui/controlform_fixture.h"
#include "ui/drel_form.h"

namespace drel_form_whisper_test {

class DrelWhisperTest : public ControlFormTest {
 protected:
  void Fill(const std::vector<std::string>& rows) {
    form.Close();
    form.SetBounds(100, 50, 300, 400);
    for (const std::string& r : rows) form.AddLine(r);
    form.ShowMode(TDrel_Form::kChoiceList);
  }
  TDrel_Form form;
};

TEST_F(DrelWhisperTest, ARowNamingAPlayerOnLineMakesHimTheTarget) {
  Fill({"Nobody", "阿青", "  阿青 (掌门) 等级 99"});
  form.WhisperRowPlayer(1);  // not on line
  EXPECT_EQ(panel->WhisperTargetId, 0);
  form.WhisperRowPlayer(4);  // outside the list
  form.WhisperRowPlayer(0);
  EXPECT_EQ(panel->WhisperTargetId, 0);
  form.WhisperRowPlayer(2);
  EXPECT_EQ(panel->WhisperTargetId, 31);
}

TEST_F(DrelWhisperTest, ARowNameIsCutTo16BytesWithoutBlanks) {
  struct Case {
    std::string row, name;
    int32_t target;
  };
  const Case cases[] = {
      {"  阿青" + std::string(10, ' ') + "99", "阿青", 31},  // the name column, padded with blanks
      {"阿 青", "阿青", 31},
      {"Nobody" + std::string(10, ' ') + "31", "Nobody", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    panel->WhisperTargetId = 0;
    Fill({c.row});
    form.WhisperRowName(1);
    EXPECT_EQ(form.Lines()[0], c.name);
    EXPECT_EQ(panel->WhisperTargetId, c.target);
  }
}

}  // namespace drel_form_whisper_test
