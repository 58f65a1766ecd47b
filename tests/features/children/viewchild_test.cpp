// The child visit window: which children it shows, its texts and arrows,
// the take-home list, and the figure's turns, walks, sitting and the
// infant's run, on a set frame clock and a seeded random source.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_bytes.h"
#include "features/children/children_fixture.h"
#include "graphics/widgets/qm_button.h"
#include "shell/qm_stagectrl.h"
#include "support/views/children_view.h"
#include "ui/drel_form.h"

namespace viewchild_test {

using children_test::ChildrenTest;

VisitChildRec VisitRec(uint16_t id, uint8_t sex, uint8_t stage, uint8_t father, uint8_t mother,
                       const std::string& name = "Kid", uint8_t guardian = 1, uint8_t flag = 0) {
  VisitChildRec c;
  c.ChildId = id;
  c.Guardian = guardian;
  c.Sex = sex;
  c.Stage = stage;
  c.ListFlag = flag;
  c.Birthday = 34560;
  c.Name = name;
  c.FatherName = "Pa";
  c.MotherName = "Ma";
  c.FatherIntimacy = father;
  c.MotherIntimacy = mother;
  return c;
}

std::vector<VisitChildRec> VisitList(std::vector<VisitChildRec> records) { return records; }

// The same as the server sends them: a name in 17 bytes (length, text, zeros).
std::string VisitRecBytes(const VisitChildRec& c) {
  auto short16 = [](const std::string& text) {
    std::string out(1, static_cast<char>(text.size()));
    out += text;
    out.append(16 - text.size(), '\0');
    return out;
  };
  return PackWord(c.ChildId) +
         std::string{static_cast<char>(c.Guardian), static_cast<char>(c.Sex), static_cast<char>(c.Stage),
                     static_cast<char>(c.ListFlag)} +
         PackLong(c.Birthday) + short16(c.Name) + short16(c.FatherName) + short16(c.MotherName) +
         std::string{static_cast<char>(c.FatherIntimacy), static_cast<char>(c.MotherIntimacy)};
}

std::string TimeRecBytes(uint16_t id, double father, double mother) {
  std::string out = PackWord(id);
  out.append(reinterpret_cast<const char*>(&father), 8);
  out.append(reinterpret_cast<const char*>(&mother), 8);
  return out;
}

class ViewChildTest : public ChildrenTest {
 protected:
  TDrel_ViewChild* OpenVisit(uint8_t mode, std::vector<VisitChildRec> all) {
    OpenChildVisit(mode, std::move(all));
    return ChildrenView().VisitWindow();
  }
  // Runs the figure's frames 20 ms apart until the test holds (at most
  // limit frames); true when it came to hold.
  template <class Test>
  bool RunUntil(TDrel_ViewChild& v, Test test, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (test()) return true;
      qm_NowTime += 20;
      v.Animate();
    }
    return test();
  }
};

TEST_F(ViewChildTest, Texts) {
  struct Intimacy {
    uint8_t v;
    const char* text;
  } intimacies[] = {{16, "100 %"}, {8, "50 %"}, {3, "18 %"}, {0, "0 %"}};
  for (const Intimacy& i : intimacies) EXPECT_EQ(TDrel_ViewChild::IntimacyText(i.v), i.text);
  struct Visit {
    double when;
    const char* text;
  } visits[] = {{39879.378472222, "2009/3/7,09:05"}, {0.99, "没有探视过"}, {0.0, "没有探视过"}, {NAN, "没有探视过"}};
  for (const Visit& v : visits) EXPECT_EQ(TDrel_ViewChild::VisitDateText(v.when), v.text);
}

TEST_F(ViewChildTest, VisitModeShowsMinorsAndGrownUpsNotYetClose) {
  TDrel_ViewChild* v = OpenVisit(1, VisitList({VisitRec(1, 1, 5, 16, 16, "Gone"), VisitRec(2, 1, 5, 16, 15, "Big"),
                                               VisitRec(3, 2, 2, 3, 8, "Small")}));
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->Records.size(), 2u);
  EXPECT_EQ(v->Records[0].Name, "Big");
  EXPECT_EQ(v->Records[0].Stage, 4);
  // A boy of stage 4 rests and wants to be a hero.
  EXPECT_EQ(v->Sprite, 10593);
  EXPECT_EQ(v->Pose, 2);
  EXPECT_EQ(v->SpeechText, "我要做一位大侠");
  EXPECT_EQ(v->GuardianText, "Ma");
  EXPECT_EQ(v->MotherIntimacyText, "93 %");
  EXPECT_FALSE(v->PrevButton->Visible);
  EXPECT_TRUE(v->NextButton->Visible);
  v->NextChildClick();
  EXPECT_EQ(v->Sprite, 10594);  // a girl of stage 2
  EXPECT_EQ(v->SexText, "女");
  EXPECT_TRUE(v->PrevButton->Visible);
  EXPECT_FALSE(v->NextButton->Visible);
  // The last visits arrive later; a child without a record shows nothing.
  v->SetVisitTimes({{2, 39879.378472222, 0.5}});
  EXPECT_EQ(v->FatherVisitText, "2009/3/7,09:05");
  EXPECT_EQ(v->MotherVisitText, "没有探视过");
  EXPECT_EQ(v->LastVisitText(1, 3), "");
  // While the window is open a second list is ignored.
  OpenChildVisit(1, VisitList({VisitRec(9, 1, 1, 1, 1)}));
  EXPECT_EQ(ChildrenView().VisitWindow(), v);
}

TEST_F(ViewChildTest, EmptyListsAndTakeHome) {
  struct Case {
    const char* name;
    uint8_t mode;
    std::vector<VisitChildRec> all;
    const char* note;
  } cases[] = {
      {"nothing to visit", 1, VisitList({}), "目前没有未成年小孩可以探视"},
      {"only close grown-ups", 1, VisitList({VisitRec(1, 1, 5, 16, 16)}), "目前没有未成年小孩可以探视"},
      {"no grown-up", 2, VisitList({VisitRec(1, 1, 3, 0, 0)}), "目前没有成年小孩可以领回"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenVisit(c.mode, c.all);
    EXPECT_EQ(ChildrenView().VisitWindow(), nullptr);
    EXPECT_EQ(LastNote(), c.note);
    Tick();
  }
  // Take home: the grown-ups go to the shared list window, never this one.
  const size_t notes = Notes().size();
  OpenVisit(2, VisitList({VisitRec(7, 1, 5, 0, 0, "Big", 1, 1), VisitRec(8, 1, 3, 0, 0)}));
  EXPECT_EQ(ChildrenView().VisitWindow(), nullptr);
  EXPECT_EQ(Notes().size(), notes);
}

// The lists as the server sends them (code 191 sub-codes 67 and 84): a
// count byte and the records; a record the payload cuts short ends the list.
TEST_F(ViewChildTest, TheServersListsReachTheWindow) {
  ChildrenView childrenView;
  Tqm_StageCtrl stage{&sender};
  const std::string full = VisitRecBytes(VisitRec(2, 2, 2, 3, 8, "Small", 2));
  stage.Dispatch(0xBF, std::string(1, '\x43') + std::string(1, '\x02') + full + full.substr(0, 40));
  ASSERT_NE(childrenView.VisitWindow(), nullptr);
  ASSERT_EQ(childrenView.VisitWindow()->Records.size(), 1u);
  const VisitChildRec& c = childrenView.VisitWindow()->Records[0];
  EXPECT_EQ(c.ChildId, 2);
  EXPECT_EQ(c.Guardian, 2);
  EXPECT_EQ(c.Birthday, 34560u);
  EXPECT_EQ(c.Name, "Small");
  EXPECT_EQ(c.FatherName, "Pa");
  EXPECT_EQ(c.MotherIntimacy, 8);
  EXPECT_EQ(childrenView.VisitWindow()->GuardianText, "Pa");
  stage.Dispatch(0xBF, std::string(1, '\x54') + std::string(1, '\x02') + TimeRecBytes(2, 0.5, 39879.378472222) +
                           TimeRecBytes(3, 1.0, 1.0).substr(0, 17));
  ASSERT_EQ(childrenView.VisitWindow()->VisitTimes.size(), 1u);
  EXPECT_EQ(childrenView.VisitWindow()->FatherVisitText, "没有探视过");
  EXPECT_EQ(childrenView.VisitWindow()->MotherVisitText, "2009/3/7,09:05");
  childrenView.VisitWindow()->CloseClick();
  Tick();
  // Only a record cut short: nothing to show.
  stage.Dispatch(0xBF, std::string(1, '\x43') + std::string(1, '\x01') + full.substr(0, 40));
  EXPECT_EQ(childrenView.VisitWindow(), nullptr);
}

TEST_F(ViewChildTest, InfantTurnsThenWalksOnEvenSquares) {
  platform::GlobalRandom().SetState(12345);
  TDrel_ViewChild* v = OpenVisit(1, VisitList({VisitRec(1, 1, 1, 4, 4)}));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Sprite, 10590);
  EXPECT_EQ(v->State, 1);
  EXPECT_EQ(v->X, 120);
  EXPECT_EQ(v->Y, 260);
  const uint8_t limit = v->TurnLimit;
  ASSERT_GE(limit, 1);
  ASSERT_LE(limit, 3);
  // A direction step every 800 ms; the walk starts after the last full turn.
  ASSERT_TRUE(RunUntil(*v, [&] { return v->State == 3; }));
  EXPECT_EQ(v->Turns, limit);
  EXPECT_EQ(v->Finished, 1);
  EXPECT_EQ(v->SpotWalks, 1);
  // Every step of a walk lands on x + y even, and the walk ends on its spot.
  bool even = true;
  const int32_t tx = v->TargetX, ty = v->TargetY;
  ASSERT_TRUE(RunUntil(*v, [&] {
    if (v->X != tx || v->Y != ty) even = even && (v->X + v->Y) % 2 == 0;
    return v->SpotWalks > 1 || v->State == 2;
  }));
  EXPECT_TRUE(even);
}

TEST_F(ViewChildTest, InfantRunsOffAndComesBack) {
  platform::GlobalRandom().SetState(777);
  TDrel_ViewChild* v = OpenVisit(1, VisitList({VisitRec(1, 2, 1, 4, 4)}));
  ASSERT_NE(v, nullptr);
  // After five walks to spots and five free walks the infant runs its legs.
  ASSERT_TRUE(RunUntil(*v, [&] { return v->RunMode == 1; }, 200000));
  ASSERT_TRUE(RunUntil(*v, [&] { return v->RunLeg == 3; }, 200000));
  EXPECT_EQ(v->Speed, 1500);
  EXPECT_EQ(v->TargetY, 639);
  ASSERT_TRUE(RunUntil(*v, [&] { return v->Hidden == 1; }, 200000));
  EXPECT_EQ(v->State, 4);
  EXPECT_EQ(v->Y, 639);
  const uint32_t gone = qm_NowTime;
  ASSERT_TRUE(RunUntil(*v, [&] { return v->Hidden == 0; }));
  EXPECT_GT(qm_NowTime - gone, 5000u);
  EXPECT_EQ(v->SpeechText, "好好玩...");
  EXPECT_EQ(v->SpeechShown, 1);
  EXPECT_EQ(v->State, 3);
  EXPECT_EQ(v->Speed, 100);
}

TEST_F(ViewChildTest, OlderChildTiresOfTurningAndTheSpeechFades) {
  platform::GlobalRandom().SetState(99);
  TDrel_ViewChild* v = OpenVisit(1, VisitList({VisitRec(1, 1, 3, 4, 4)}));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Sprite, 10592);
  ASSERT_TRUE(RunUntil(*v, [&] { return v->State == 5; }));
  EXPECT_EQ(v->Turns, v->TurnLimit);
  EXPECT_EQ(v->Direction, 4);
  EXPECT_EQ(v->SpeechText, "转得好累，不想转啦！");
  EXPECT_EQ(v->SpeechShown, 1);
  qm_NowTime += 3001;
  v->Animate();
  EXPECT_EQ(v->SpeechShown, 0);
  // A click on the figure's speaking spot shows the speech again.
  v->MouseDown(TShiftState{}, v->X + 130, v->Y);
  EXPECT_EQ(v->SpeechShown, 1);
}

}  // namespace viewchild_test
