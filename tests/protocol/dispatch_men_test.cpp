// The handlers of the characters in view, reached through the dispatcher.
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// Surrounds the stage controller with three men in view (the own man 1, and 2 and 3 at 100,100)
// and a 2000 by 1500 map. The tests pack a payload by hand, send it through `stage.Dispatch` and
// read the result from the man manager or the map view.
class DispatchMen : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    menGlobals.Set(qm_NowTime, 10000u);
    menGlobals.Set(ManManager, &men);
    menGlobals.Set(qm_MapCtrl, &view);
    view.SetMapSize(2000, 1500);
    men.CreateOwnMan(1, 500, 500);
    for (uint32_t id : {2u, 3u}) men.Items(men.AddMan(id))->PlaceAt(100, 100, 4);
  }
  void TearDown() override {
    // The saved globals go back first, while `men` and `view` still exist.
    menGlobals.Restore();
    DispatchTest::TearDown();
  }
  // One record is 12 bytes, a 4-byte id and four words. Records follow one another without a
  // count, so a payload is simply their concatenation.
  static std::string Walk(uint32_t id, int x, int y, int tx, int ty) {
    return PackLong(id) + PackWord(static_cast<uint16_t>(x)) + PackWord(static_cast<uint16_t>(y)) +
           PackWord(static_cast<uint16_t>(tx)) + PackWord(static_cast<uint16_t>(ty));
  }
  test_support::SavedGlobals menGlobals;
  Tqm_ManManager men;
  Tqm_MapCtrl view;
};

TEST_F(DispatchMen, WalksSkipTheOwnManAndUnknownIds) {
  // The record that counts comes last: the handler has to step over the own man and id 99 and
  // still reach man 3. Id 99 must not be added either, so the count stays at 3.
  stage.Dispatch(0x06, Walk(1, 500, 500, 900, 500) + Walk(99, 0, 0, 10, 10) + Walk(3, 100, 100, 100, 300));
  EXPECT_EQ(men.OwnMan->Action, 0);
  EXPECT_EQ(men.GetCount(), 3);
  EXPECT_EQ(men.FindMan(3)->Action, 1);
  EXPECT_EQ(men.FindMan(3)->TargetY, 300);
}

// A cut record ends the handler: the whole records before it stay applied.
TEST_F(DispatchMen, AShortPayloadKeepsWhatCameBefore) {
  const std::string walks = Walk(2, 100, 100, 400, 100) + Walk(3, 100, 100, 100, 300);
  // 19 bytes hold the whole record of man 2, then the id, the x and half of the y of man 3. The
  // read fails before man 3 is touched.
  EXPECT_THROW(stage.Dispatch(0x06, walks.substr(0, 12 + 7)), TFieldError);
  EXPECT_EQ(men.FindMan(2)->Action, 1);
  EXPECT_EQ(men.FindMan(3)->Action, 0);
  struct Case {
    int code;
    std::string payload;
  };
  // These payloads are one byte short. For example, 0x86 needs a 4-byte id and a word, 6 bytes,
  // and gets 5.
  const Case cases[] = {
      {0x07, PackLong(2) + PackWord(300) + PackWord(200)}, {0x62, Bytes({2, 0, 0})},
      {0x86, PackLong(2) + Bytes({5})},                    {0x87, PackLong(2)},
      {0xA7, PackLong(2) + Bytes({1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_THROW(stage.Dispatch(c.code, c.payload), TFieldError);
    const Tqm_Man* m = men.FindMan(2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Bodyguard, 0);
    EXPECT_EQ(m->AuraLevel, 0u);
    EXPECT_EQ(m->StatusFlags1, 0);
  }
}

TEST_F(DispatchMen, TheErrorLineNamesTheCodeAndTheOffset) {
  TFileLog errors;
  errors.SetFileName(WarningPath() + ".errors", false, "log");
  errors.Open();
  test_support::ScopedGlobal guard(ErrorLog, &errors);
  stage.Link = std::make_unique<Tqm_Commute>();
  stage.Link->RecvTypes.push_back(0x07);
  // Types and payloads are parallel queues, so one entry goes into both. The id and x fill bytes 0
  // to 5, so reading the missing y fails at offset 6.
  stage.Link->RecvPayloads.push_back(PackLong(2) + PackWord(300));
  stage.DrainReceived();
  stage.Link.reset();
  std::ifstream in(errors.FilePath());
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("message 0x07 (Tqm_StageCtrl.OnManPlaced)"), std::string::npos) << all;
  EXPECT_NE(all.find("offset 6"), std::string::npos) << all;
}

TEST_F(DispatchMen, PlacingTheOwnIdMovesTheCameraEvenWithoutTheOwnMan) {
  // A value other than -1, so that the reset below can be seen.
  men.WalkState = 3;
  stage.Dispatch(0x07, PackLong(1) + PackWord(1990) + PackWord(1490) + Bytes({6}));
  EXPECT_EQ(men.OwnMan->X, 1990);
  EXPECT_EQ(men.WalkState, -1);
  // The origin stops at the map's far corner: 2000 - 800 = 1200 and 1500 - 600 = 900.
  EXPECT_EQ(view.OriginX, 1200);
  EXPECT_EQ(view.OriginY, 900);
  Tqm_Role role;
  role.SetCharacterId(1);
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  // From here only the role still carries id 1, and that must be enough to move the camera.
  men.RemoveMan(1);
  stage.Dispatch(0x07, PackLong(1) + PackWord(100) + PackWord(100) + Bytes({6}));
  EXPECT_EQ(view.OriginX, 0);
  EXPECT_EQ(view.OriginY, 0);
}

TEST_F(DispatchMen, LeavingMarksAndFlags) {
  stage.Dispatch(0x62, PackLong(3));
  stage.Dispatch(0x62, PackLong(77));
  EXPECT_EQ(men.FindMan(3), nullptr);
  EXPECT_EQ(men.GetCount(), 2);
  struct MarkCase {
    uint8_t level;
    uint32_t aura;
  };
  // Level 0 comes last so that it has to clear the aura left by level 9.
  const MarkCase marks[] = {{1, 1}, {2, 1}, {3, 4}, {5, 2}, {9, 2}, {0, 0}};
  for (const MarkCase& c : marks) {
    stage.Dispatch(0x87, PackLong(2) + Bytes({c.level}));
    EXPECT_EQ(men.FindMan(2)->AuraLevel, c.aura) << int(c.level);
  }
  stage.Dispatch(0xA7, PackLong(2) + Bytes({1, 7}));
  // The byte after the id selects the field: 1 sets StatusFlags1, while 3 changes neither, so the
  // 7 stays.
  stage.Dispatch(0xA7, PackLong(2) + Bytes({3, 8}));
  EXPECT_EQ(men.FindMan(2)->StatusFlags1, 7);
  EXPECT_EQ(men.FindMan(2)->StatusFlags2, 0);
  stage.Dispatch(0x86, PackLong(2) + PackWord(44));
  EXPECT_EQ(men.FindMan(2)->Bodyguard, 44);
  stage.Dispatch(0x86, PackLong(2) + PackWord(0));
  EXPECT_EQ(men.FindMan(2)->Bodyguard, 0);
}

}  // namespace
