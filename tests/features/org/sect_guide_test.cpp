// The sect guide: the guide file's pages (bounded by the records present),
// the choices' layout, walking the pages and back, the example's parts, and
// the final message that hands control back to the command panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/qm_bytes.h"
#include "features/org/drel_simulate.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "sect_fixture.h"
#include "shell/input_wiring.h"
#include "support/generated_tree.h"
#include "support/views/org_view.h"

namespace sect_guide_test {

// One answer on a guide page: its text and the byte that says where pressing it leads. A target
// from 2 up to the page count opens Pages[target - 1], 1 does nothing and 0 ends the guide.
struct GuideChoice {
  std::string text;
  uint8_t target;
};

// Fills a fixed field of 256 bytes: one length byte, the text, then zeros. The text must not
// exceed 255 bytes, because the length has a single byte and the copy does not check where the
// field ends.
std::string GuideTextField(const std::string& text) {
  std::string f(256, '\0');
  f[0] = static_cast<char>(text.size());
  std::copy(text.begin(), text.end(), f.begin() + 1);
  return f;
}

// Builds one record of 1799 bytes: a zero byte, the text at 1, five choices from 257, their
// targets from 1537, a zero byte at 1542 and the example at 1543. Missing choices become empty
// text with target 0, which keeps the size fixed; choices after the fifth are dropped.
std::string GuideRecord(const std::string& text, const std::vector<GuideChoice>& choices,
                        const std::string& example = "") {
  std::string r(1, '\0');
  r += GuideTextField(text);
  for (size_t k = 0; k < 5; ++k) r += GuideTextField(k < choices.size() ? choices[k].text : "");
  for (size_t k = 0; k < 5; ++k) r += static_cast<char>(k < choices.size() ? choices[k].target : 0);
  r += '\0';
  r += GuideTextField(example);
  return r;
}

// The count is passed apart from the records so that a test can make the two disagree. A count of
// -1 is written as FF FF FF FF.
std::string GuideFile(int32_t count, const std::vector<std::string>& records) {
  std::string out = PackLong(static_cast<uint32_t>(count));
  for (const std::string& r : records) out += r;
  return out;
}

// Four pages: the first one's text is 108 bytes; its choices go to page 3,
// do nothing (target 1), point beyond the last page and end the guide.
std::vector<std::string> SamplePages() {
  // Targets are one above the index in Pages: 4 leads to Pages[3], the page with the text "three".
  // The fourth choice has 55 bytes, one more than a line holds.
  return {GuideRecord(std::string(108, 'a'), {{"to three", 4},
                                              {"nothing", 1},
                                              {"beyond", 9},
                                              {std::string(55, 'e'), 0}},
                      "AAAAAA" + std::string(23, 'x') + "@BBBBBBshort@CCCCCC@DDDDDDDDDDrest"),
          GuideRecord("one", {{"end one", 0}}), GuideRecord("two", {{"end two", 0}}),
          GuideRecord("three", {{"to one", 2}, {"end three", 0}})};
}

class SectGuide : public sect_test::SectTest {
 protected:
  void SetUp() override {
    SectTest::SetUp();
    // Stands for a command that is already waiting at step 2, so a finished guide should hand 2 to
    // the continuation.
    commands.GuideStep = 2;
    commands.GuideContinuation = [this](uint8_t step) { continued.push_back(step); };
  }
  // The windows go first, and the continuation is cleared before the fixture ends because its
  // lambda holds this. Some tests have already closed both windows, so the two Free calls also run
  // with nothing open.
  void TearDown() override {
    OrgView().FreeDrelSimulate();
    OrgView().FreeDrelMessageForm();
    commands.GuideContinuation = nullptr;
    SectTest::TearDown();
  }
  // Puts the pages through ReadPages, so the byte layout is tested along with the window.
  // LayoutPage has to run before a press, since PressChoice aims by ChoiceTop. The returned
  // reference is dead once a final choice has freed the guide.
  TDrel_Simulate& OpenWith(const std::vector<std::string>& pages) {
    TDrel_Simulate& g = OrgView().EnsureDrelSimulate();
    g.Pages = TDrel_Simulate::ReadPages(GuideFile(static_cast<int32_t>(pages.size()), pages));
    g.LayoutPage();
    g.SetVisible(true);
    return g;
  }
  // Here k counts from 1, as the targets and ChoiceAt do, while ChoiceTop counts from 0. The press
  // lands one pixel below the choice's upper edge.
  void PressChoice(TDrel_Simulate& g, int k) {
    g.MouseDown({}, g.Left + 20, g.Top + g.ChoiceTop[static_cast<size_t>(k - 1)] + 1);
  }
  void PressBack(TDrel_Simulate& g) { g.MouseDown({}, g.Left + 210, g.Top + 440); }

  // The steps handed to the continuation, in order; a second entry would mean that a command was
  // continued twice.
  std::vector<uint8_t> continued;
};

TEST(SectGuideFile, PagesAreBoundedByTheWholeRecordsPresent) {
  const std::string page = GuideRecord("first", {{"a", 2}, {"b", 0}}, "ex");
  struct Case {
    const char* what;
    std::string bytes;
    size_t pages;
  } cases[] = {{"as counted", GuideFile(2, {page, page}), 2},
               {"a count beyond the records", GuideFile(3, {page, page, page.substr(0, 900)}), 2},
               {"a negative count", GuideFile(-1, {page}), 0},
               {"no count", std::string(3, '\x01'), 0},
               {"fewer counted than present", GuideFile(1, {page, page}), 1}};
  // The smaller of the count and the number of whole records wins. With a count of 3, the third
  // record has 900 of its 1799 bytes and is dropped, leaving 2; three bytes are too short for the
  // count itself and give 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SimulatePage> pages = TDrel_Simulate::ReadPages(c.bytes);
    ASSERT_EQ(pages.size(), c.pages);
    if (pages.empty()) continue;
    EXPECT_EQ(pages[0].Text, "first");
    EXPECT_EQ(pages[0].Choices[1], "b");
    EXPECT_EQ(pages[0].Targets[0], 2);
    EXPECT_EQ(pages[0].Targets[1], 0);
    EXPECT_EQ(pages[0].Choices[2], "");
    EXPECT_EQ(pages[0].Example, "ex");
  }
}

TEST_F(SectGuide, ChoicesAreLaidOutByTheirLinesOf54Bytes) {
  TDrel_Simulate& g = OpenWith(SamplePages());
  // The choices start 20 lower for each line of the page's text: 70 after one line, 90 after two.
  // Each choice line then takes 20 more, giving 90, 110, 130 and 150.
  EXPECT_EQ(g.ChoiceTop[0], 90) << "a text of 108 bytes is two lines";
  EXPECT_EQ(g.ChoiceTop[1], 110);
  EXPECT_EQ(g.ChoiceTop[3], 150);
  EXPECT_EQ(g.ChoiceLines[3], 2) << "55 bytes take two lines";
  EXPECT_EQ(g.ChoicePresent, (std::array<uint8_t, 5>{1, 1, 1, 1, 0}));
  // The fourth choice has two lines from 150, so 189 is its last row and 190 is already outside.
  EXPECT_EQ(g.ChoiceAt(g.Left + 449, g.Top + 189), 4);
  EXPECT_EQ(g.ChoiceAt(g.Left + 449, g.Top + 190), 0);
  // Row 95 lies within the first choice (90 to 109), so it is the column that makes this a miss.
  EXPECT_EQ(g.ChoiceAt(g.Left + 16, g.Top + 95), 0);
}

TEST_F(SectGuide, WalkingToAPageAndBackTwiceEndsOnTheFirstPage) {
  TDrel_Simulate& g = OpenWith(SamplePages());
  PressChoice(g, 1);
  EXPECT_EQ(g.CurrentPage, 3);
  // History ends with the page on show. Going back drops that last entry but keeps the first,
  // which is why the second press below changes nothing.
  EXPECT_EQ(g.History, (std::vector<int16_t>{0, 3}));
  EXPECT_EQ(g.ChoiceTop[0], 70) << "the page is laid out again";
  PressBack(g);
  EXPECT_EQ(g.CurrentPage, 0);
  EXPECT_EQ(g.History, std::vector<int16_t>{0});
  PressBack(g);
  EXPECT_EQ(g.CurrentPage, 0);
  EXPECT_EQ(g.History, std::vector<int16_t>{0});
  // Target 1 and a target beyond the last page do nothing.
  PressChoice(g, 2);
  PressChoice(g, 3);
  EXPECT_EQ(g.CurrentPage, 0);
  EXPECT_EQ(g.History, std::vector<int16_t>{0});
  // Neither press ended the guide either: the same window is still open and no command went on.
  EXPECT_EQ(OrgView().DrelSimulate(), &g);
  EXPECT_TRUE(continued.empty());
}

TEST_F(SectGuide, TheExampleSplitsIntoFourPartsAtTheMarks) {
  TDrel_Simulate& g = OpenWith(SamplePages());
  g.MouseDown({}, g.Left + 300, g.Top + 440);
  ASSERT_NE(g.Pop, nullptr);
  EXPECT_TRUE(g.Pop->Visible);
  EXPECT_EQ(handler.Popup, g.Pop);
  // The marks themselves are dropped, and text after the third mark belongs to the last part.
  EXPECT_EQ(g.Pop->Parts, (std::array<std::string, 4>{"AAAAAA" + std::string(23, 'x'), "BBBBBBshort", "CCCCCC",
                                                      "DDDDDDDDDDrest"}));
  // A part starts where the one before it ends. The first takes 40 (15 to 55), the second 20 (55
  // to 75), and the third, with just its six leading bytes, adds no height, so the fourth also
  // starts at 75.
  EXPECT_EQ(g.Pop->PartY, (std::array<uint8_t, 4>{15, 55, 75, 75}));
  // Without a mark the first three parts are empty.
  g.SplitExample("no marks here");
  EXPECT_EQ(g.Pop->Parts, (std::array<std::string, 4>{"", "", "", "no marks here"}));
  EXPECT_EQ(g.Pop->PartY, (std::array<uint8_t, 4>{15, 15, 15, 15}));
}

TEST_F(SectGuide, AFinalChoiceShowsItsTextAndItsOkContinuesTheCommand) {
  OrgView org;
  TDrel_Simulate& g = OpenWith(SamplePages());
  PressChoice(g, 1);
  // This is the second choice of page 3, with target 0. It frees the guide, so g must not be used
  // from here on; the checks below go through org.
  PressChoice(g, 2);
  EXPECT_EQ(org.DrelSimulate(), nullptr) << "the guide is freed";
  ASSERT_NE(org.DrelMessageForm(), nullptr);
  EXPECT_TRUE(org.DrelMessageForm()->Visible);
  EXPECT_EQ(org.DrelMessageForm()->Text, "end three");
  EXPECT_EQ(handler.ModalRoot, org.DrelMessageForm());
  EXPECT_TRUE(continued.empty()) << "the command waits for the message's OK";
  org.DrelMessageForm()->OkButton->MouseDown({}, 0, 0);
  EXPECT_EQ(org.DrelMessageForm(), nullptr);
  EXPECT_EQ(continued, std::vector<uint8_t>{2});
  // The step is reset along with the hand-over, so the same command cannot be continued again.
  EXPECT_EQ(commands.GuideStep, 0);
  EXPECT_FALSE(handler.Modal);
}

TEST_F(SectGuide, TheSampleGuideFileAndAMissingOne) {
  OrgView org;
  // The process id keeps test runs at the same time from sharing, and deleting, one folder.
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_sectguide_" + std::to_string(::getpid()))).string();
  test_support::LinkAllFamilies(root);
  // The program folder is global to the process, so it is put back at the end for the tests that
  // follow.
  const std::string savedFolder = platform::ProgramFolder();
  platform::SetProgramFolder(root);
  OpenSectGuide();
  ASSERT_NE(org.DrelSimulate(), nullptr);
  EXPECT_TRUE(org.DrelSimulate()->Visible);
  EXPECT_EQ(handler.ModalRoot, org.DrelSimulate());
  ASSERT_EQ(org.DrelSimulate()->Pages.size(), 4u);
  EXPECT_EQ(org.DrelSimulate()->Pages[0].Targets, (std::array<uint8_t, 5>{2, 3, 4, 0, 0}));
  // Frees the first guide so that the null check after the second opening proves something.
  // Freeing it this way does not continue the command: the single 2 expected below comes from the
  // second opening.
  org.FreeDrelSimulate();
  // Without the file there is nothing to walk: the command goes on at once.
  std::filesystem::remove_all(root + "/dat");
  OpenSectGuide();
  EXPECT_EQ(org.DrelSimulate(), nullptr);
  EXPECT_EQ(continued, std::vector<uint8_t>{2});
  platform::SetProgramFolder(savedFolder);
  std::filesystem::remove_all(root);
}

// A command of the panel that waits for the guide goes on from its step
// after the final message's OK, once; Esc leaves the guide and drops the
// waiting command, so that nothing goes on later. Either way the panel's
// own guide command (8008) afterwards continues nothing.
TEST_F(SectGuide, APanelCommandWaitsForTheGuideAndEscDropsIt) {
  WireGameInput();
  std::filesystem::create_directories(root + "/dat");
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // guide reads it.
  std::ofstream(root + "/dat/Simulate.dat", std::ios::binary) << GuideFile(4, SamplePages());
  // Leaves by the first page's fourth choice (target 0) and the message's OK. The windows are
  // looked up anew on each call, because every round frees them and opens new ones.
  const auto finish = [this] {
    TDrel_Simulate* g = OrgView().DrelSimulate();
    ASSERT_NE(g, nullptr);
    PressChoice(*g, 4);
    ASSERT_NE(OrgView().DrelMessageForm(), nullptr);
    OrgView().DrelMessageForm()->OkButton->MouseDown({}, 0, 0);
  };
  const auto escape = [this] {
    uint16_t key = platform::VK_ESCAPE;
    handler.KeyDown(key, {});
  };
  struct Case {
    const char* way;
    std::function<void()> leave;
    std::vector<uint8_t> continued;
  } cases[] = {{"the final message's OK", finish, {3}}, {"Esc", escape, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    continued.clear();
    // Replaces the step and the continuation from SetUp, so a 3 in the list can come from this
    // wait alone.
    commands.WaitForSectGuide(3, [this](uint8_t step) { continued.push_back(step); });
    ASSERT_NE(OrgView().DrelSimulate(), nullptr);
    EXPECT_EQ(handler.ModalRoot, OrgView().DrelSimulate());
    EXPECT_TRUE(continued.empty()) << "the command waits for the guide";
    c.leave();
    EXPECT_EQ(OrgView().DrelSimulate(), nullptr);
    EXPECT_EQ(OrgView().DrelMessageForm(), nullptr);
    EXPECT_FALSE(handler.Modal);
    EXPECT_EQ(continued, c.continued);
    EXPECT_EQ(commands.GuideStep, 0);
    EXPECT_FALSE(commands.GuideContinuation);
    // Nothing waits now, so going through the whole guide again must leave the list as it was: {3}
    // after OK, empty after Esc.
    commands.RunCommand(8008);
    finish();
    EXPECT_EQ(continued, c.continued) << "the guide command alone continues nothing";
  }
}

}  // namespace sect_guide_test
