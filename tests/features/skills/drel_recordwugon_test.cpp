// The window of recorded martial arts: arts the role still has are listed
// with their recorded levels, the others' ids go back in one request; an
// empty list, a second list while the window is open and a record cut
// short.
#include "features/skills/drel_recordwugon.h"

#include "base/qm_bytes.h"
#include "features/org/org_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/skills_view.h"

namespace drel_recordwugon_test {

using test_support::Hex;

std::string Records(std::initializer_list<std::pair<uint16_t, uint16_t>> records) {
  std::string out;
  for (const auto& [id, level] : records) out += PackWord(id) + PackWord(level);
  return out;
}

class RecordWugonTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    Learn({1001, 1101, 1201});
  }
  void TearDown() override {
    if (SkillsView().RecordWugon()) SkillsView().RecordWugon()->CloseHook();
    Tick();
    OrgTest::TearDown();
  }
  void Learn(std::initializer_list<uint16_t> ids) {
    role.FSkills = {};
    size_t i = 0;
    for (uint16_t id : ids) role.FSkills[i++].SkillId = id;
    role.FSkillCount = static_cast<uint8_t>(i);
  }
  // The record list as the server sends it (code 184 sub-code 5).
  void RecordList(const std::string& records) { stage.Dispatch(0xB8, std::string(1, '\x05') + records); }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }

  Tqm_StageCtrl stage{&sender};
};

TEST_F(RecordWugonTest, ArtsTheRoleHasAreListedTheOthersReported) {
  SkillsView skillsView;
  const struct {
    const char* name;
    std::string payload;
    std::vector<uint16_t> levels;
    std::vector<std::string> sent;
  } cases[] = {
      {"one forgotten", Records({{1001, 80}, {2202, 40}, {1201, 7}}), {80, 7}, {"98 B5 9A 08"}},
      {"all forgotten", Records({{3001, 1}, {3002, 2}}), {}, {"98 B5 B9 0B BA 0B"}},
      {"none forgotten", Records({{1101, 300}}), {300}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    RecordList(c.payload);
    ASSERT_NE(skillsView.RecordWugon(), nullptr);
    EXPECT_EQ(skillsView.RecordWugon()->Levels, c.levels);
    EXPECT_EQ(skillsView.RecordWugon()->RowCount, static_cast<int32_t>(c.levels.size()));
    EXPECT_EQ(skillsView.RecordWugon()->Names.size(), c.levels.size());
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(handler.ModalRoot, skillsView.RecordWugon());
    skillsView.RecordWugon()->CloseHook();
    EXPECT_EQ(skillsView.RecordWugon(), nullptr);
    Tick();
  }
}

TEST_F(RecordWugonTest, TenOfTwelveRowsShowAndAPressSelectsFromTheTopRow) {
  std::vector<uint16_t> ids;
  std::string payload;
  role.FSkills = {};
  for (uint16_t i = 0; i < 12; ++i) {
    role.FSkills[i].SkillId = static_cast<uint16_t>(1001 + i);
    payload += PackWord(static_cast<uint16_t>(1001 + i)) + PackWord(i);
  }
  role.FSkillCount = 12;
  RecordList(payload);
  ASSERT_NE(SkillsView().RecordWugon(), nullptr);
  TDrel_RecordWugon& w = *SkillsView().RecordWugon();
  EXPECT_EQ(w.RowCount, 12);
  EXPECT_EQ(w.PageRows, 10);
  w.ScrollDown();
  w.ScrollDown();
  w.ScrollDown();  // the last row is already shown
  EXPECT_EQ(w.TopRow, 2);
  w.MouseDown(TShiftState{}, w.Left + 20, w.Top + TDrel_RecordWugon::kRowsTop + TDrel_RecordWugon::kRowStep * 3 + 2);
  EXPECT_EQ(w.Selected, 5);
  // Beside the rows: the selection stays.
  w.MouseDown(TShiftState{}, w.Left + 230, w.Top + TDrel_RecordWugon::kRowsTop + 2);
  EXPECT_EQ(w.Selected, 5);
  // The selected row (shown fourth) in red on yellow, the others in their
  // plain colour; the mouse lies away from the rows.
  handler.SetMousePos(0, 0);
  canvas.calls.clear();
  w.Draw(handler);
  int rows = 0;
  for (const widget_test::Call& c : canvas.Of("text")) {
    if (c.x != w.Left + TDrel_RecordWugon::kRowLeft) continue;
    ++rows;
    const bool selected = c.y == w.Top + TDrel_RecordWugon::kRowsTop + TDrel_RecordWugon::kRowStep * 3;
    EXPECT_EQ(c.textColor, selected ? 0xF800 : 0x0015) << c.y;
    EXPECT_EQ(c.backColor, selected ? 0xFFE0 : 0) << c.y;
  }
  EXPECT_EQ(rows, 10);
}

TEST_F(RecordWugonTest, AnEmptyListASecondListAndACutRecord) {
  SkillsView skillsView;
  // The window itself takes the records it is given.
  ShowSkillRecords({{1201, 3}, {4001, 2}});
  ASSERT_NE(skillsView.RecordWugon(), nullptr);
  EXPECT_EQ(skillsView.RecordWugon()->Levels, std::vector<uint16_t>{3});
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 B5 A1 0F"});
  skillsView.RecordWugon()->CloseHook();
  Tick();
  sent.clear();
  RecordList("");
  EXPECT_EQ(skillsView.RecordWugon(), nullptr);
  EXPECT_EQ(log->Notices.back().text, "目前没有任何武功记录");
  // A record cut short opens nothing and reports nothing.
  EXPECT_THROW(RecordList(Records({{2202, 1}}) + "\x01\x02"), std::out_of_range);
  EXPECT_EQ(skillsView.RecordWugon(), nullptr);
  EXPECT_TRUE(sent.empty());
  // While the window is open a new list changes nothing.
  RecordList(Records({{1001, 5}}));
  ASSERT_NE(skillsView.RecordWugon(), nullptr);
  RecordList(Records({{1101, 9}, {3001, 1}}));
  EXPECT_EQ(skillsView.RecordWugon()->Levels, std::vector<uint16_t>{5});
  EXPECT_TRUE(sent.empty());
}

TEST_F(RecordWugonTest, TheTitleIsDrawnInTheLargeFont) {
  RecordList(Records({{1001, 80}}));
  TDrel_RecordWugon* w = SkillsView().RecordWugon();
  ASSERT_NE(w, nullptr);
  canvas.calls.clear();
  w->Draw(handler);
  int titles = 0;
  for (const widget_test::Call& c : canvas.Of("text")) {
    if (c.text != "目前武功记录") continue;
    ++titles;
    EXPECT_EQ(c.kind, 2);
    EXPECT_EQ(c.x, w->Left + 55);
    EXPECT_EQ(c.y, w->Top + 15);
  }
  EXPECT_EQ(titles, 1);
}

}  // namespace drel_recordwugon_test
