// The couple pose: starting, joining and parting a pair, the orbit along the
// ring with its rise and speeds, the end of the pose's time, and the heart
// pictures and name line the pair is drawn with.
#include <map>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "world/figure_canvas.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace couple_pose_test {

class HeartRecorder : public Tqm_FigureCanvas {
 public:
  struct Add {
    int32_t x, y;
    const Tqm_MemSur* picture;
    TRect frame;
  };
  void Role(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, Tqm_MemSur&) override {}
  void Composite(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::array<uint16_t, 3>, int32_t,
                 Tqm_MemSur&) override {
    ++figures;
  }
  void LiftedComposite(bool small, int32_t x, int32_t y, int32_t, int32_t, int32_t, int32_t, std::array<uint16_t, 3>,
                       int32_t, uint8_t lift, uint8_t style, Tqm_MemSur&) override {
    ++figures;
    lifted.push_back({small, x, y, lift, style});
  }
  void Additive(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur&) override {
    adds.push_back({x, y, &picture, frame});
  }
  struct Lifted {
    bool small;
    int32_t x, y;
    uint8_t lift, style;
  };
  std::vector<Add> adds;
  std::vector<Lifted> lifted;
  int figures = 0;
};

class CouplePose : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(FigureCanvas, &hearts);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(MapViewHooks);
    MapViewHooks.SceneKind = [this] { return sceneKind; };
    own = men.CreateOwnMan(1000, 600, 400);
    a = Add(20001, 300, 200);
    b = Add(20002, 360, 260);
  }
  Tqm_Man* Add(uint32_t id, int32_t x, int32_t y) {
    Tqm_Man* m = men.Items(men.AddMan(id));
    m->X = x;
    m->Y = y;
    m->Name = "Man" + std::to_string(id);
    return m;
  }
  int32_t Slot(const Tqm_Man* m) const { return men.IndexOfId(static_cast<uint32_t>(m->Id)); }

  Tqm_ManManager men;
  Tqm_Role role;
  HeartRecorder hearts;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  uint8_t sceneKind = 0;
  Tqm_Man* own = nullptr;
  Tqm_Man* a = nullptr;
  Tqm_Man* b = nullptr;
  Tqm_PlainPic screen{8, 8};
};

TEST(CoupleRing, EightPointsAroundTheCentreNorthFirstCounterClockwise) {
  const auto ring = Tqm_ManManager::ComputeRing(400, 300, 30);
  // North, west, south and east lie on the axes of the centre: 30 ground
  // pixels across, 15 map pixels up and down.
  EXPECT_EQ(ring[0].X, 400);
  EXPECT_NEAR(ring[0].Y, 285, 1);
  EXPECT_NEAR(ring[2].X, 370, 1);
  EXPECT_NEAR(ring[2].Y, 300, 1);
  EXPECT_EQ(ring[4].X, 400);
  EXPECT_NEAR(ring[4].Y, 315, 1);
  EXPECT_NEAR(ring[6].X, 430, 1);
  EXPECT_NEAR(ring[6].Y, 300, 1);
  // The diagonals 21 ground pixels off each axis.
  EXPECT_NEAR(ring[1].X, 379, 1);
  EXPECT_NEAR(ring[5].X, 421, 1);
  EXPECT_LT(ring[1].Y, 300);
  EXPECT_GT(ring[3].Y, 300);
  // A ring reaching past the map's edge is held at 0.
  EXPECT_EQ(Tqm_ManManager::ComputeRing(10, 5, 30)[2].X, 0);
  EXPECT_EQ(Tqm_ManManager::ComputeRing(10, 5, 30)[0].Y, 0);
}

TEST_F(CouplePose, StartingPutsTheCharacterOnItsRingsEastPointWaitingForAPartner) {
  men.StartCouplePose(Slot(a));
  EXPECT_TRUE(a->InCouplePose());
  EXPECT_EQ(a->Action, 6);
  EXPECT_EQ(a->Dir, 2);
  EXPECT_NEAR(a->X, 300, 1);
  EXPECT_NEAR(a->Y, 200, 1);
  EXPECT_EQ(a->TargetX, a->RingPoints[7].X);
  EXPECT_EQ(a->PoseCentreX, 300);
  EXPECT_EQ(a->PoseCentreY, 200);
  EXPECT_EQ(a->RingIndex, 7);
  EXPECT_EQ(a->PoseSpeed, 255);
  EXPECT_EQ(a->RingPictureFlag, 1);
  EXPECT_EQ(a->PoseSeconds, 10000);
  EXPECT_EQ(a->PoseJoined, 0);
  // Without a partner it does not circle.
  const int32_t x = a->X, y = a->Y;
  qm_NowTime += 500;
  a->Update();
  EXPECT_EQ(a->X, x);
  EXPECT_EQ(a->Y, y);
}

// In the draw list a posed character stands at its height under its
// position; the ring's holder, still near the ground, 30 pixels above it.
TEST_F(CouplePose, APosedCharacterIsSortedByItsHeight) {
  Tqm_MapCtrl view;
  globals.Set(qm_MapCtrl, &view);
  men.StartCouplePose(Slot(a));
  men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(b->Id));
  const Tqm_Man* holder = a->RingPictureFlag == 1 ? a : b;
  Tqm_Man* partner = holder == a ? b : a;
  partner->PoseHeight = 20;
  struct Case {
    uint8_t height;
    int32_t holderY;
  } cases[] = {{4, holder->Y - 30}, {12, holder->Y + 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const_cast<Tqm_Man*>(holder)->PoseHeight = c.height;
    view.ClearDrawList();
    men.AddVisibleMen(0, 0);
    std::map<const TObject*, int32_t> ys;
    for (int32_t i = 0; i < view.GetDrawCount(); ++i) ys[view.GetDrawItem(i).Object] = view.GetDrawItem(i).Y;
    EXPECT_EQ(ys.at(holder), c.holderY);
    EXPECT_EQ(ys.at(partner), partner->Y + 20);
    EXPECT_EQ(ys.at(own), own->Y);
  }
}

TEST_F(CouplePose, JoiningSwapsSoThatThePosedManKeepsHisRing) {
  men.StartCouplePose(Slot(b));
  const auto ring = b->RingPoints;
  men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(b->Id));
  // b was posed: a joins b's ring at its point 2, bound for point 3.
  EXPECT_EQ(b->RingPoints[0].X, ring[0].X);
  EXPECT_EQ(a->RingPoints[5].Y, ring[5].Y);
  EXPECT_EQ(a->X, ring[2].X);
  EXPECT_EQ(a->Y, ring[2].Y);
  EXPECT_EQ(a->TargetX, ring[3].X);
  EXPECT_EQ(a->RingIndex, 3);
  EXPECT_EQ(a->Dir, 7);
  EXPECT_EQ(a->RingPictureFlag, 0);
  EXPECT_EQ(b->RingPictureFlag, 1);
  EXPECT_TRUE(a->InCouplePose());
  EXPECT_EQ(a->PoseJoined, 1);
  EXPECT_EQ(b->PoseJoined, 1);
  EXPECT_EQ(a->PoseSeconds, 10000);

  // Both in the pose: a second join changes nothing.
  a->RingIndex = 5;
  men.JoinCouple(static_cast<uint32_t>(b->Id), static_cast<uint32_t>(a->Id));
  EXPECT_EQ(a->RingIndex, 5);
  // An unknown partner joins nothing.
  Tqm_Man* c = Add(20003, 100, 100);
  men.JoinCouple(static_cast<uint32_t>(c->Id), 77777);
  EXPECT_FALSE(c->InCouplePose());
}

TEST_F(CouplePose, TheJoinedPairKeepsTheShorterPose) {
  role.FEssence = 1000;  // 20 seconds for the own man
  own->Figure = 3;
  men.StartCouplePose(Slot(a));
  EXPECT_EQ(a->PoseSeconds, 10000);
  men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(own->Id));
  EXPECT_EQ(own->PoseSeconds, 20);
  EXPECT_EQ(a->PoseSeconds, 20);
  // A figure from 128 on spends its spirit instead.
  men.EndCouplePose(Slot(a));
  men.EndCouplePose(Slot(own));
  own->Figure = 130;
  role.FSpirit = 500;
  men.StartCouplePose(Slot(own));
  EXPECT_EQ(own->PoseSeconds, 10);
}

TEST_F(CouplePose, PartingEndsBothPosesOrStartsTheLandingOfBoth) {
  struct Case {
    bool bothPosed;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    men.EndCouplePose(Slot(a));
    men.EndCouplePose(Slot(own));
    role.FEssence = 1000;
    men.StartCouplePose(Slot(a));
    if (c.bothPosed) men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(own->Id));
    own->PoseHeight = 0;
    a->PoseHeight = 40;
    men.PartCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(own->Id));
    if (c.bothPosed) {
      EXPECT_TRUE(a->InCouplePose());
      EXPECT_EQ(a->PoseLanding, 1);
      EXPECT_EQ(a->PoseSpeed, 101);
      EXPECT_EQ(a->TargetY, a->Y + 40) << "straight down by its height";
      EXPECT_EQ(own->PoseLanding, 1);
      EXPECT_EQ(role.FEssence, 1000);
    } else {
      EXPECT_FALSE(a->InCouplePose());
      EXPECT_EQ(a->PoseSeconds, 0);
      EXPECT_EQ(a->PoseLanding, 0);
      EXPECT_FALSE(own->InCouplePose());
    }
  }
}

TEST_F(CouplePose, ThePairCirclesRisingToTheCapOfTheSceneKindAndSlowingDown) {
  struct Case {
    uint8_t kind;
    int32_t cap;
  } cases[] = {{0, 70}, {1, 90}};
  for (const Case& c : cases) {
    sceneKind = c.kind;
    men.EndCouplePose(Slot(a));
    men.EndCouplePose(Slot(b));
    a->X = 300;
    a->Y = 200;
    men.StartCouplePose(Slot(a));
    men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(b->Id));
    std::vector<uint8_t> speeds;
    int points = 0;
    uint8_t index = a->RingIndex;
    for (int step = 0; step < 4000 && points < 60; ++step) {
      qm_NowTime += 20;
      a->Update();
      if (a->RingIndex != index) {
        ++points;
        index = a->RingIndex;
        if (speeds.empty() || speeds.back() != a->PoseSpeed) speeds.push_back(a->PoseSpeed);
        // Each point lies PoseHeight above the ring, facing along it.
        EXPECT_EQ(a->TargetX, a->RingPoints[index].X);
        EXPECT_EQ(a->TargetY, a->RingPoints[index].Y - a->PoseHeight);
        EXPECT_EQ(a->Dir, (index + 4) % 8);
      }
    }
    EXPECT_EQ(points, 60) << "kind " << int(c.kind);
    EXPECT_EQ(a->PoseHeight, c.cap) << "kind " << int(c.kind);
    EXPECT_EQ(speeds, (std::vector<uint8_t>{255, 205, 160, 100})) << "kind " << int(c.kind);
    EXPECT_EQ(a->Action, 6);
  }
}

TEST_F(CouplePose, InOtherSceneKindsThePairKeepsRisingAtItsSpeed) {
  for (const uint8_t kind : {2, 5}) {
    sceneKind = kind;
    men.EndCouplePose(Slot(a));
    men.EndCouplePose(Slot(b));
    a->X = 300;
    a->Y = 200;
    men.StartCouplePose(Slot(a));
    men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(b->Id));
    const uint8_t speed = a->PoseSpeed;
    int points = 0;
    uint8_t index = a->RingIndex;
    uint8_t height = a->PoseHeight;
    for (int step = 0; step < 4000 && points < 60; ++step) {
      qm_NowTime += 20;
      a->Update();
      if (a->RingIndex != index) {
        ++points;
        index = a->RingIndex;
        EXPECT_EQ(a->PoseHeight, height + 2) << "kind " << int(kind) << ", point " << points;
        height = a->PoseHeight;
        EXPECT_EQ(a->TargetY, a->RingPoints[index].Y - a->PoseHeight);
        EXPECT_EQ(a->PoseSpeed, speed);
      }
    }
    EXPECT_EQ(points, 60) << "kind " << int(kind);
    EXPECT_GT(a->PoseHeight, 90) << "kind " << int(kind);
    EXPECT_EQ(a->Action, 6);
  }
}

// Along each leg the pair stands where a walk would: the leg's start plus
// the part covered at the pose's speed, the sum rounded to single precision
// and then truncated, made even and held at the target. On a leg up or to
// the left that is a pixel ahead of the start plus a truncated delta.
TEST_F(CouplePose, ThePairMovesAlongALegAsAWalkDoes) {
  men.StartCouplePose(Slot(a));
  men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(b->Id));
  // The partner's points, tick by tick, by the ring point it is bound for.
  std::map<int, std::vector<std::pair<int32_t, int32_t>>> legs;
  for (int step = 0; step < 36; ++step) {
    const int bound = b->RingIndex;
    qm_NowTime += 20;
    b->Update();
    legs[bound].push_back({b->X, b->Y});
  }
  using Points = std::vector<std::pair<int32_t, int32_t>>;
  struct Case {
    const char* what;
    int bound;
    Points points;
  } cases[] = {
      {"up and to the right, (270, 213) to (291, 206)", 5,
       {{272, 212}, {275, 211}, {278, 210}, {279, 209}, {282, 208}, {284, 208}, {287, 207}, {290, 206}, {291, 206}}},
      {"up and to the left, (300, 194) to (291, 181)", 7,
       {{299, 191}, {297, 189}, {295, 187}, {295, 185}, {293, 183}, {291, 181}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(legs[c.bound], c.points);
  }
}

TEST_F(CouplePose, WhenThePoseTimeIsOverThePairGlidesDownAndThePoseEnds) {
  role.FEssence = 250;  // 5 seconds
  men.StartCouplePose(Slot(a));
  men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(own->Id));
  ASSERT_EQ(a->PoseSeconds, 5);
  const uint32_t start = qm_NowTime;
  bool fast = false;
  while (qm_NowTime - start < 5200) {
    qm_NowTime += 20;
    a->Update();
    own->Update();
    a->DrawCoupleRing(0, 0, screen);
    own->DrawCoupleRing(0, 0, screen);
    if (qm_NowTime - start > 1600 && qm_NowTime - start < 4900) fast = fast || a->PoseSpeed == 255;
  }
  EXPECT_TRUE(fast) << "the last 3.5 s circle at full speed";
  EXPECT_EQ(a->PoseLanding, 1);
  EXPECT_EQ(a->PoseSpeed, 100);
  for (int i = 0; i < 500 && (a->InCouplePose() || own->InCouplePose()); ++i) {
    qm_NowTime += 20;
    a->Update();
    own->Update();
  }
  EXPECT_FALSE(a->InCouplePose());
  EXPECT_EQ(a->Action, 0);
  EXPECT_EQ(a->PoseJoined, 0) << "another player's pose ends with its landing";
  // The own man waits for the server to end its pose.
  EXPECT_FALSE(own->InCouplePose());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\xA3\x0B", 2));
}

TEST_F(CouplePose, TheHeartsAreDrawnUnderThePairAndTheNameOverIt) {
  men.StartCouplePose(Slot(a));
  // Before a partner joins only the ring's picture.
  qm_NowTime += 50;
  a->DrawFull(100, 50, screen);
  ASSERT_EQ(hearts.adds.size(), 1u);
  EXPECT_EQ(hearts.adds[0].picture, &men.HeartPictures[0]);
  EXPECT_EQ(hearts.adds[0].x, 300 - 100 - 120);
  EXPECT_EQ(hearts.adds[0].y, 200 - 50 - 100);
  EXPECT_EQ(hearts.figures, 1) << "the figure after the ring";

  men.JoinCouple(static_cast<uint32_t>(a->Id), static_cast<uint32_t>(b->Id));
  hearts.adds.clear();
  canvas.calls.clear();
  // The ring frame steps after its delay, 0 after 14.
  a->RingFrame = 14;
  a->RingFrameTime = qm_NowTime - 101;
  a->DrawCoupleRing(100, 50, screen);
  ASSERT_EQ(hearts.adds.size(), 2u);
  EXPECT_EQ(hearts.adds[0].picture, &men.HeartPictures[1]);
  EXPECT_EQ(hearts.adds[0].x, a->PoseCentreX - 100 - 120);
  EXPECT_EQ(hearts.adds[0].y, a->Y - 50 - 145);
  EXPECT_EQ(hearts.adds[0].frame.Top, 0);
  EXPECT_EQ(hearts.adds[1].picture, &men.HeartPictures[0]);
  // The partner draws no hearts.
  hearts.adds.clear();
  b->DrawCoupleRing(100, 50, screen);
  EXPECT_TRUE(hearts.adds.empty());

  // The name line of a joined character.
  b->DrawHeadEffects(100, 50);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Man20002");
  EXPECT_EQ(texts[0].x, b->X - 100 - 50);
  EXPECT_EQ(texts[0].y, b->Y - 50);
}

// At sea the ring's hearts stand on the deck point of a character riding a
// ship (his ship id set), the joined pair's name line on it whenever his
// at-sea flag is set, also with no ship known.
TEST_F(CouplePose, TheRingGoesOnTheDeckWithAShipIdTheNameWithTheAtSeaFlag) {
  const struct {
    uint8_t atSea;
    int32_t shipId;
    bool ringOnDeck, nameOnDeck;
  } cases[] = {{1, 0, false, true}, {1, 7, true, true}};
  uint32_t id = 20010;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.shipId));
    Tqm_Man* m = Add(++id, 300, 200);
    Tqm_Man* partner = Add(++id, 360, 260);
    m->AboardShip = c.atSea;
    m->RideOwnerId = c.shipId;
    m->DeckX = 500;
    m->DeckY = 330;
    men.StartCouplePose(Slot(m));
    men.JoinCouple(static_cast<uint32_t>(m->Id), static_cast<uint32_t>(partner->Id));
    hearts.adds.clear();
    canvas.calls.clear();
    m->DrawCoupleRing(100, 50, screen);
    ASSERT_EQ(hearts.adds.size(), 2u);
    EXPECT_EQ(hearts.adds[0].picture, &men.HeartPictures[1]);
    EXPECT_EQ(hearts.adds[0].y, (c.ringOnDeck ? m->DeckY : m->Y) - 50 - 145);
    m->DrawHeadEffects(100, 50);
    const auto texts = canvas.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].y, (c.nameOnDeck ? m->DeckY : m->Y) - 50);
  }
}

// A posed character is drawn lifted over its own shadow, by its height:
// style 5 at full size, 4 in the map view's three-quarter form; on a
// sailing ship's deck it keeps its rings and its lift too.
TEST_F(CouplePose, APosedCharacterIsLiftedOverItsShadowOnTheGroundAndOnADeck) {
  men.StartCouplePose(Slot(a));
  a->PoseHeight = 24;  // risen on its orbit
  const struct {
    uint8_t kind;
    bool small;
    uint8_t style;
  } grounds[] = {{0, true, 4}, {1, false, 5}};
  for (const auto& g : grounds) {
    sceneKind = g.kind;
    hearts.lifted.clear();
    a->DrawFull(100, 50, screen);
    ASSERT_EQ(hearts.lifted.size(), 1u) << int{g.kind};
    EXPECT_EQ(hearts.lifted[0].small, g.small);
    EXPECT_EQ(hearts.lifted[0].lift, 24);
    EXPECT_EQ(hearts.lifted[0].style, g.style);
  }

  sceneKind = 0;
  men.Aboard = true;
  b->AboardShip = 1;
  b->RideOwnerId = 7;
  b->DeckX = 500;
  b->DeckY = 320;
  men.StartCouplePose(Slot(b));
  b->PoseHeight = 30;
  hearts.adds.clear();
  hearts.lifted.clear();
  hearts.figures = 0;
  qm_NowTime += 50;
  b->Draw(100, 50, screen);
  ASSERT_EQ(hearts.adds.size(), 1u) << "the ring's picture on the deck";
  EXPECT_EQ(hearts.adds[0].x, 500 - 100 - 120);
  EXPECT_EQ(hearts.adds[0].y, 320 - 50 - 100);
  ASSERT_EQ(hearts.lifted.size(), 1u);
  EXPECT_EQ(hearts.lifted[0].x, b->DeckX - 100);
  EXPECT_EQ(hearts.lifted[0].y, b->DeckY - 50);
  EXPECT_EQ(hearts.lifted[0].lift, 30);
  EXPECT_EQ(hearts.lifted[0].style, 5);
  EXPECT_FALSE(hearts.lifted[0].small);

  // Without the pose the deck figure stands plain on the deck.
  Tqm_Man* c = Add(20003, 420, 280);
  c->AboardShip = 1;
  c->DeckX = 520;
  c->DeckY = 330;
  hearts.adds.clear();
  hearts.lifted.clear();
  hearts.figures = 0;
  c->Draw(100, 50, screen);
  EXPECT_TRUE(hearts.adds.empty());
  EXPECT_TRUE(hearts.lifted.empty());
  EXPECT_EQ(hearts.figures, 1);
}

}  // namespace couple_pose_test
