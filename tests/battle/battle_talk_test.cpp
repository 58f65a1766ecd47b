// The battle talk window: which portrait, name and words the current line
// of a scripted talk shows while the talk has hidden the control panel.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "gamedata/npc_table.h"
#include "gendata/events_scripts.h"
#include "graphics/mrgfile.h"
#include "scene/mib_eventpack.h"

namespace battle_talk_test {

// Drives ComposeBattleTalk with a scripted talk line and checks the view it returns. SetUp points
// four speaker kinds at prepared NPC records, gives the own fighter a name, figure and face, and
// loads two talk texts; TearDown puts the shared NPC tables back. Line() places one entry in the
// talk table and composes the view, which also depends on the battle mode and the panel flag that
// SetUp or the test has set. The last test runs the talk itself through RunBattleTalk instead.
constexpr uint16_t kMonk = 41001, kPainted = 41002, kOwnKind = 38520, kStranger = 41003;
constexpr uint16_t kMonkRecord = 9001, kPaintedRecord = 9002, kOwnRecord = 9003;

class BattleTalkTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartOwnBattle();
    // Each record is copied before the npc() calls below overwrite it. kStranger gets index 0,
    // which stands for having no record; its 0 is typed uint16_t so that the pair matches the
    // others in the list.
    for (const auto& [kind, record] : {std::pair{kMonk, kMonkRecord}, {kPainted, kPaintedRecord}, {kOwnKind, kOwnRecord}, {kStranger, uint16_t{0}}}) {
      saved_.push_back({kind, gamedata::NpcIndex[kind], record, gamedata::NpcTable[record]});
      gamedata::NpcIndex[kind] = record;
    }
    auto npc = [](uint16_t record, uint16_t id, const char* name, uint16_t face, uint16_t figure) {
      gamedata::NpcRecord& r = gamedata::NpcTable[record];
      r.SetId(id);
      r.SetName(name);
      r.SetPortrait(face);
      r.SetFigure(figure);
    };
    npc(kMonkRecord, kMonk, "老僧", 0, 207);
    npc(kPaintedRecord, kPainted, "画师甲乙丙丁", 12, 208);
    // The name 影子 and figure 209 must not show up: for this kind the window takes both from the
    // own fighter, so a lookup in the record would fail the test.
    npc(kOwnRecord, kOwnKind, "影子", 0, 209);
    QoFight->Players[0].Name = "阿飞";
    QoFight->Players[0].Figure = 3;
    QoFight->BattleMode = 3;
    qo.PanelHidden = 1;
    // With sex 2 the own face becomes 130 - 127 = 3. The own figure set above is also 3, but it is
    // a separate value.
    role.FSex = 2;
    role.FFace = 130;
    datawriter::MrgWriter texts;
    texts.Add("Text", gendata::TextPoolEntry({{7, "施主请留步"}, {50475, "我来也"}}));
    pack_ = std::make_unique<TMib_EventPack>(nullptr, nullptr, Tqm_MrgFile::FromBytes(texts.Build()), nullptr);
    // The global holds a plain pointer. pack_ owns the object and outlives TearDown, as members go
    // only with the fixture.
    globals.Set(Mib_Event, pack_.get());
  }
  void TearDown() override {
    // Record 0 was never written, so for kStranger only the index goes back.
    for (const Saved& s : saved_) {
      gamedata::NpcIndex[s.kind] = s.index;
      if (s.record != 0) gamedata::NpcTable[s.record] = s.recordBytes;
    }
    BattleTest::TearDown();
  }
  // Slot 5 is overwritten on each call, so a test can compose many lines in turn.
  TQo::TalkView Line(uint16_t speaker, int32_t text) {
    QoFight->TalkTable[5] = TalkEntry{speaker, text};
    QoFight->TalkPosition = 5;
    return qo.ComposeBattleTalk();
  }
  struct Saved {
    uint16_t kind, index, record;
    gamedata::NpcRecord recordBytes;
  };
  std::vector<Saved> saved_;
  std::unique_ptr<TMib_EventPack> pack_;
};

TEST_F(BattleTalkTest, EachSpeakerShowsItsPortraitNameAndWords) {
  using P = TQo::TalkPortrait;
  struct Case {
    const char* what;
    uint16_t speaker;
    int32_t text;
    P portrait;
    // Only the number that fits the portrait is compared; the 0 in the other column is filler.
    int32_t face, figure;
    const char* name;
    // The expected values follow 220 + 10 per name byte without the colon, at two bytes per
    // Chinese character: 老僧 gives 220 + 40 = 260, 画师甲乙丙丁 gives 220 + 120 = 340.
    int32_t textX;
  } cases[] = {
      {"an NPC without a face picture shows its figure", kMonk, 7, P::NpcFigure, 0, 207, "老僧:", 260},
      {"an NPC with a face picture", kPainted, 7, P::NpcFace, 12, 0, "画师甲乙丙丁:", 340},
      {"the own line shows the own portrait, the NPC's name", kPainted, 50475, P::OwnFace, 3, 0, "画师甲乙丙丁:", 340},
      {"a speaker without a record is the own character", kStranger, 7, P::OwnFace, 3, 0, "阿飞:", 260},
      {"the own speaker kind shows the own figure and name", kOwnKind, 7, P::OwnFigure, 0, 3, "阿飞:", 260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TQo::TalkView v = Line(c.speaker, c.text);
    ASSERT_TRUE(v.Shown);
    EXPECT_EQ(v.Portrait, c.portrait);
    if (c.portrait == P::OwnFace || c.portrait == P::NpcFace) { EXPECT_EQ(v.FaceNumber, c.face); }
    if (c.portrait == P::OwnFace) { EXPECT_EQ(v.Sex, 2); }  // a woman's face number less 127
    if (c.portrait == P::OwnFigure || c.portrait == P::NpcFigure) { EXPECT_EQ(v.Figure, c.figure); }
    EXPECT_EQ(v.Name, c.name);
    EXPECT_EQ(v.TextX, c.textX);
    EXPECT_EQ(v.Text, c.text == 7 ? "施主请留步" : "我来也");
  }
  // A name with its colon is cut to 21 bytes; the words move 10 pixels per
  // byte of the whole name.
  gamedata::NpcTable[kMonkRecord].SetName("一二三四五六七八九十");
  // Ten characters are 20 bytes, so the colon just fits as the 21st.
  EXPECT_EQ(Line(kMonk, 7).Name, "一二三四五六七八九十:");
  QoFight->Players[0].Name = "一二三四五六七八九十A";
  // Here the name alone fills 21 bytes and the colon drops off; the words start at 220 + 210 =
  // 430.
  EXPECT_EQ(Line(kStranger, 7).Name, "一二三四五六七八九十A");
  EXPECT_EQ(Line(kStranger, 7).TextX, 430);
}

// The own figure wears what the own man shows: the two schools with their
// own weapon rule show no first look unless their mark allows it.
TEST_F(BattleTalkTest, TheOwnFigureWearsTheLooksItsSchoolShows) {
  own.SetWornItem(1, 501, 0, 0);
  own.SetWornItem(3, 601, 0, 0);
  own.SetWornItem(6, 701, 0, 0);
  // 0xFFFE means no first look. School 10 shows item 501 with mark 1 but not 0, school 19 with
  // mark 2 but not 1, and school 12 even with mark 0. The other two looks stay the same
  // throughout.
  struct Case {
    uint16_t school;
    uint8_t mark;
    uint16_t first;
  } cases[] = {{10, 0, 0xFFFE}, {10, 1, 501}, {19, 1, 0xFFFE}, {19, 2, 501}, {12, 0, 501}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.school << "/" << int(c.mark));
    own.SchoolNo = c.school;
    own.CarryMark = c.mark;
    const TQo::TalkView v = Line(kOwnKind, 7);
    EXPECT_EQ(v.Looks, (std::array<uint16_t, 3>{c.first, 601, 701}));
  }
}

TEST_F(BattleTalkTest, OnlyStoryBattlesWithTheHiddenPanelShowTheWindow) {
  for (const uint8_t mode : {3, 6, 9, 18, 32, 1, 5, 19}) {
    SCOPED_TRACE(mode);
    QoFight->BattleMode = mode;
    // Set again on each pass, because the second half of the previous pass cleared it.
    qo.PanelHidden = 1;
    const bool story = mode == 3 || mode == 6 || mode == 9 || mode == 18 || mode == 32;
    EXPECT_EQ(Line(kMonk, 7).Shown, story);
    qo.PanelHidden = 0;
    EXPECT_FALSE(Line(kMonk, 7).Shown);
  }
}

// The talk hides the panel with its first line and shows it again after
// its last.
TEST_F(BattleTalkTest, TheTalkHidesThePanelWhileItRuns) {
  // SetUp left the panel hidden; starting from 0 proves that RunBattleTalk hides it.
  qo.PanelHidden = 0;
  TQo_Fight& f = *QoFight;
  f.TalkTable[0] = TalkEntry{kMonk, 7};
  f.EffectTimer.Start();
  qm_NowTime += 20;
  f.RunBattleTalk();
  EXPECT_EQ(qo.PanelHidden, 1);
  EXPECT_EQ(qo.ComposeBattleTalk().Name, "老僧:");
  // The bound of three runs makes a talk that never ends fail the check below instead of looping
  // forever.
  for (int i = 0; i < 3 && qo.PanelHidden; ++i) {
    qm_NowTime += 3000;
    f.RunBattleTalk();
  }
  EXPECT_EQ(qo.PanelHidden, 0);
  EXPECT_FALSE(qo.ComposeBattleTalk().Shown);
}

}  // namespace battle_talk_test
