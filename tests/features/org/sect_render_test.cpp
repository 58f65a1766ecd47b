// Headless renders of the sect windows that code 191 opens (rules 6, status
// and members 7, feature points 20 and 1, records 27) and of the sect
// command window, over the sample pictures and fonts, compared with the
// stored pictures under tests/features/org/pictures/. With
// FALRENNE_UPDATE_PICTURES=1 the renders become the new stored pictures.
#include <gtest/gtest.h>

#include <optional>

#include "base/qm_bytes.h"
#include "features/org/drel_simulate.h"
#include "features/pets/pets_module.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "sect_fixture.h"
#include "support/global_guard.h"
#include "support/real_pictures.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"

namespace sect_render_test {

using org_test::Field;

// Draws the windows into an in-memory surface with the sample pictures and fonts in place of the
// recording canvas. A test fills a window through its server answer or directly, then passes it to
// ExpectFrame.
class SectRender : public sect_test::SectTest {
 protected:
  void SetUp() override {
    SectTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    pictures.emplace("sect", std::vector<std::string>{"pictures_menu", "fonts"});
    // DXDraw points at a member of this fixture, so it must be set back before the fixture is
    // destroyed; it is set through the globals guard for that.
    globals.Set(DXDraw, &dx);
  }
  void TearDown() override {
    // The base fixture is taken down while the pictures are still loaded; they are released after
    // it.
    SectTest::TearDown();
    pictures.reset();
  }
  // Compares one window with its stored picture. The surface is cleared first so that nothing of
  // an earlier frame shows through, and the window's own rectangle is cut out. The null check
  // returns from this helper alone, so a test goes on to its next picture.
  void ExpectFrame(Tqm_GrBasic* window, const std::string& name) {
    ASSERT_NE(window, nullptr) << name;
    dx.Surface.Fill(0);
    window->Draw(handler);
    const TRect r{window->Left, window->Top, window->Left + window->Width, window->Top + window->Height};
    test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, r),
                                      test_support::SourceDir() + "/tests/features/org/pictures/" + name + ".sum", name);
  }
  // Builds the 104-byte status record. A replacement must have the length of the span it covers,
  // or the later offsets shift; a Field of 16 therefore covers 17 bytes, its length byte included.
  std::string Status() const {
    std::string s(104, '\0');
    s.replace(4, 17, Field("Pal", 16));
    s.replace(21, 17, Field("Founder", 16));
    s.replace(40, 9, Field("青衫派", 8));
    s.replace(49, 4, PackLong(1250000));
    s.replace(53, 4, PackLong(3000));
    // Times count quarters: 8 to a watch, 96 to a day, 2880 to a month, 34560 to a year. This one
    // is 116106: 3 years, 4 months, 9 days, 5 watches and 2 quarters.
    s.replace(57, 4, PackLong(34560 * 3 + 2880 * 4 + 96 * 9 + 8 * 5 + 2));
    s.replace(61, 4, PackLong(34560 + 96 * 3));
    s.replace(65, 2, PackWord(3));
    s[67] = 4;
    s[68] = 12;
    s.replace(69, 4, PackLong(77));
    const int16_t features[10] = {-50, 20, 0, -30, 5, 0, 0, -30, 0, 10};
    // Ten signed words from 73 to 92, low byte first; -50 is stored as CE FF.
    for (int i = 0; i < 10; ++i) s.replace(73 + 2 * i, 2, PackWord(static_cast<uint16_t>(features[i])));
    s.replace(94, 2, PackWord(1));
    s.replace(96, 2, PackWord(2));
    return s;
  }
  // Eight names of 17 bytes, two slots for each command; an empty name is a free slot.
  std::string Holders() const {
    std::string h;
    for (const char* n : {"Pal", "", "Kin", "", "Pal", "Kin", "", ""}) h += Field(n, 16);
    return h;
  }
  // A count word, then 27 bytes a member: name (17), title (9) and a byte that is 0 for an
  // apprentice, as for Pupil here.
  std::string Members() const {
    std::string m = PackWord(3);
    m += Field("Pal", 16) + Field("长老", 8) + std::string(1, '\x01');
    m += Field("Kin", 16) + Field("", 8) + std::string(1, '\x01');
    m += Field("Pupil", 16) + Field("", 8) + std::string(1, '\x00');
    return m;
  }

  // Optional, so that loading can wait until SetUp and the release can be placed after the base
  // TearDown.
  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
};

TEST_F(SectRender, TheCommandWindowShowsThePressedPage) {
  OpenCommandWindow();
  // The page is set directly, without a press on its button.
  OrgView().MyFactionForm()->Page = 3;
  ExpectFrame(OrgView().MyFactionForm(), "sect_commands");
}

TEST_F(SectRender, TheStatusAnswerOfCode191ShowsTheViewAndTheAssignment) {
  const std::string payload = std::string("\x07", 1) + Status() + Holders() + Members();
  // 0xBF is code 191 and the leading 7 picks the status answer. The same payload is sent twice:
  // first to a plain member, then to the head with SectPage 1, which opens the post assignment.
  stage.Dispatch(0xBF, payload);
  ExpectFrame(OrgView().MyFactionMember(), "sect_status_view");
  OrgView().MyFactionMember()->CloseForm();
  MakeHead();
  commands.SectPage = 1;
  stage.Dispatch(0xBF, payload);
  ExpectFrame(OrgView().MyFactionMember(), "sect_posts");
}

TEST_F(SectRender, TheRulesAnswerShowsRulesAndPunishments) {
  // 1570 bytes are 15 rules of 101 bytes, up to 1515, and 5 punishment rows of 11.
  std::string block(1570, '\0');
  block.replace(0, 101, Field("同门之间不得相残，违者逐出师门。", 100));
  block.replace(101, 101, Field(std::string(30, 'a') + "每月初一须到总坛集合，听候掌门差遣，不得有误。", 100));
  // One row: the tick, the low and high bounds (10 and 200), the kind 2 and 0x1E, or 30, minutes.
  std::string row1 = std::string(1, '\x01') + PackLong(10) + PackLong(200) + std::string("\x02\x1E", 2);
  block.replace(1515, 11, row1);
  stage.Dispatch(0xBF, std::string("\x06", 1) + block);
  ExpectFrame(OrgView().FactionRule(), "sect_rules");
  OrgView().FactionRule()->NextPageClick();
  OrgView().FactionRule()->NextPageClick();
  OrgView().FactionRule()->NextPageClick();
  ExpectFrame(OrgView().FactionRule(), "sect_punishments");
}

TEST_F(SectRender, TheFeaturePointsOfTheFounderAndOfCode20) {
  stage.Dispatch(0xBF, std::string("\x01", 1) + PackLong(1234) + PackWord(130) + std::string("\x09", 1) + "新派");
  // Feature numbers count from 1, so this raises the third one twice and uses two of the founder's
  // points.
  OrgView().MyFactionFeature()->PlusClick(3);
  OrgView().MyFactionFeature()->PlusClick(3);
  ExpectFrame(OrgView().MyFactionFeature(), "sect_features");
}

TEST_F(SectRender, TheRecordsOfCode27ShowTheSelectedNote) {
  MakeHead();
  std::string title = "集合";
  // The title takes exactly 16 bytes, padded with blanks; the note's text follows at once in the
  // same field.
  title.resize(16, ' ');
  std::string block = Field(title + "每月初一须到总坛集合，听候掌门差遣，不得有误。违者按门规处罚。", 116);
  for (int i = 1; i < 15; ++i) block += Field("", 116);
  stage.Dispatch(0xBF, std::string("\x1B", 1) + block);
  ExpectFrame(OrgView().MyFactionRecord(), "sect_records");
}

TEST_F(SectRender, TheJailListInTheViewMode) {
  PetsModule::Get().OpenJailList(2, nullptr);  // titled, no jail asked for
  std::string list = std::string("\x01\x00\x00", 3);
  // The time is 40729. Without the full year 6169 quarters remain: 2 months, 4 days, 3 watches and
  // 1 quarter, which is the third month, fifth day, fourth watch, quarter 1.
  for (uint32_t id : {501u, 1234u, 9999u}) list += PackLong(id) + PackLong(34560 + 2880 * 2 + 96 * 4 + 8 * 3 + 1);
  stage.Dispatch(0xAF, list);
  ExpectFrame(PetsView().PureListForm(), "jail_list");
}


TEST_F(SectRender, TheGuidePageWithTheApprenticeNoteAndItsFinalMessage) {
  TDrel_Simulate& guide = OrgView().EnsureDrelSimulate();
  SimulatePage page;
  page.Text = "门派之中分为掌门、长老、护法、弟子与见习生等位阶，各有不同的权利与可学的武功。请选择想要了解的项目：";
  page.Choices = {"掌门的权利", "长老与护法的权利", "门派弟子可以学习哪些武功", "我已经了解门派的位阶，继续执行指令", ""};
  page.Targets = {2, 3, 4, 0, 0};
  page.Example = "范例一掌门可以封赐门下弟子的封号@范例二长老可以代替掌门发出门派信件@范例三弟子可以向师父学习基本功@"
                 "综合说明：位阶越高，权利越多，责任也越重。";
  // The page is set by hand, so no guide file is needed; LayoutPage must follow, because the press
  // on the fourth choice below reads ChoiceTop.
  guide.Pages = {page};
  guide.LayoutPage();
  guide.SetVisible(true);
  // The mouse rests on the apprentice button.
  handler.MouseX = guide.Left + 400;
  handler.MouseY = guide.Top + 440;
  ExpectFrame(OrgView().DrelSimulate(), "sect_guide");
  // Moves the mouse away so that the next pictures do not depend on what it rests on.
  handler.MouseX = handler.MouseY = -1;
  guide.MouseDown({}, guide.Left + 300, guide.Top + 440);
  ExpectFrame(guide.Pop, "sect_guide_example");
  // The fourth choice has target 0: the guide is freed and the message takes its place, so guide
  // is not used after this line.
  guide.MouseDown({}, guide.Left + 40, guide.Top + guide.ChoiceTop[3] + 2);
  ExpectFrame(OrgView().DrelMessageForm(), "sect_guide_message");
  OrgView().FreeDrelMessageForm();
}

}  // namespace sect_render_test
