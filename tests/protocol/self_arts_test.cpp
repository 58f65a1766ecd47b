// The self-made arts (code 182) with the creation window and the light
// choice: an ordinary art from the opening to the final request, the
// opening's refusals, the names refused, and the lists of made arts.
#include "battle/qm_qo.h"
#include "dispatch_fixture.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/zor_kfdemo.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_role.h"

namespace self_arts_test {

// Bytes 0 to 3 take the id, lowest byte first, and byte 7 the kind. 1500 is 0x05DC, so it is
// written as DC 05 00 00.
gamedata::SkillAttr ArtRecord(int32_t id, uint8_t kindCode) {
  gamedata::SkillAttr a;
  for (int i = 0; i < 4; ++i) a.Bytes[static_cast<size_t>(i)] = static_cast<uint8_t>((id >> (8 * i)) & 0xFF);
  a.Bytes[7] = kindCode;
  return a;
}

// The role, menu, question window and art manager are members here, and SetUp points the program's
// globals at them. The tests can then prepare and inspect the same objects that the dispatched
// messages change.
class SelfArts : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(KFManager, &kf);
    // Keep only notes the present values for Restore. The pointers are then cleared, so a window
    // found later in a test was opened by that test.
    globals.Keep(MainWugon, LightForm, BuildLight, MadeArtTier, MadeArtBasicLevel);
    MainWugon = nullptr;
    LightForm = nullptr;
    BuildLight = nullptr;
    // The requirements of the first art, not those of the second.
    role.FCombatExp = 5000000;
    role.FSecondSkills[5].Level = 60;
    role.FFame = 2000;
    role.FWorldExp = 2000;
    role.FComprehension = 45;
    role.FLearnPoints = 65200;
  }
  void TearDown() override {
    // The windows go before Restore, because afterwards the globals hold their old values and no
    // longer lead to the windows of this test.
    if (LightForm) LightForm->Close();
    FreeManagedForm(MainWugon);
    globals.Restore();
    DispatchTest::TearDown();
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& n : notes.Notices) texts.push_back(n.text);
    return texts;
  }
  // Plays the user's click in the question window. The callback is taken out and the member
  // cleared before the call, so a callback that asks a further question does not have its new
  // handler wiped.
  void Answer(uint8_t answer) {
    ASSERT_TRUE(question.Asking());
    auto callback = question.IntAnswer;
    question.IntAnswer = nullptr;
    callback(answer, question.IntKey);
  }

  Tqm_Role role;
  Tqm_MenuHandler menu;
  Tqm_OKCancelForm question;
  Wex_KFManager kf;
  test_support::SavedGlobals globals;
};

TEST_F(SelfArts, AnOrdinaryArtRunsFromTheOpeningToItsFinalRequest) {
  // A palm art at level 180 as the reference; palm work at 100.
  kf.Attributes = {ArtRecord(1500, 12)};
  role.FSkills[0] = RoleSkillRec{0, 180, 0, 1500};
  role.FSecondSkills[11].Level = 100;

  // Sub-code 18 opens the creation window; the byte after it is the number of arts already made.
  stage.Dispatch(0xB6, Bytes({18, 0}));
  ASSERT_NE(MainWugon, nullptr);
  EXPECT_EQ(MainWugon->Mode, 1);
  EXPECT_EQ(MadeArtTier, 1);
  MainWugon->SelectItem(0);  // 一般武学
  MainWugon->ConfirmClick();
  ASSERT_NE(MainWugon, nullptr);
  ASSERT_EQ(MainWugon->Mode, 2);
  MainWugon->SelectItem(3);  // 掌, empty hands
  EXPECT_EQ(MainWugon->ChosenText, "掌");
  EXPECT_EQ(MadeArtBasicLevel, 100);
  MainWugon->ConfirmClick();
  // The window is only hidden while the question is open, so MainWugon must still be a valid
  // pointer here.
  EXPECT_FALSE(MainWugon->Visible);
  EXPECT_EQ(question.Prompt, "自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？");
  Answer(1);
  // The kind, then the fight against oneself on battle field 11002.
  ASSERT_EQ(sent.size(), 2u);
  // The last byte is the kind, 11, the same number as the entry of FSecondSkills that gave the
  // basic level 100.
  EXPECT_EQ(sent[0], Bytes({0x96, 0x0D, 11}));
  EXPECT_EQ(sent[1].substr(0, 11), Bytes({0x30, 0, 0, 0, 0, 1, 1, 0, 9, 1, 3}));
  EXPECT_EQ(sent[1].substr(11, 4), PackLong(11002));
  EXPECT_EQ(MadeArtTier, 18);

  stage.Dispatch(0xB6, Bytes({7, 1, 1}));  // the self-challenge won
  ASSERT_NE(MainWugon, nullptr);
  ASSERT_EQ(MainWugon->Mode, 3);
  ASSERT_EQ(MainWugon->ReferenceIds, std::vector<uint16_t>{1500});
  MainWugon->SelectItem(0);
  // The blanks around the name must be cut: the question and the final request below both carry
  // the bare name.
  MainWugon->NameText = " 青龙 ";
  sent.clear();
  MainWugon->NextClick();
  EXPECT_EQ(MainWugon, nullptr);  // done: closed without a cancel
  EXPECT_TRUE(sent.empty());
  ASSERT_NE(BuildLight, nullptr);
  ASSERT_NE(LightForm, nullptr);
  EXPECT_EQ(BuildLight->RowsOffered, 18);
  // The sounds 1 to 120 are sorted as text, so "10" follows "1" and "2" comes much later. Entry 0
  // is sound 1, the last number byte of the final request.
  ASSERT_EQ(LightForm->SoundNumbers.size(), 120u);
  EXPECT_EQ(LightForm->SoundNumbers[1], "10");  // text order

  // Four lights and the first sound ("1"), then finish.
  LightForm->FinishClick();
  EXPECT_EQ(Notes().back(), "请挑选武功光影");
  BuildLight->PlaceInSlot(1, 1);
  BuildLight->PlaceInSlot(2, 2);
  BuildLight->PlaceInSlot(3, 5);
  BuildLight->PlaceInSlot(4, 16);
  LightForm->SelectSound(0);
  LightForm->FinishClick();
  EXPECT_EQ(question.Prompt, "确定要完成此自创「青龙」武功？");
  Answer(1);
  ASSERT_EQ(sent.size(), 1u);
  // After the id (1500 as DC 05) and the kind 11 come the lights in slot order, 1, 2, 5, 16, then
  // the sound. The name ends the message without a length or an end mark.
  EXPECT_EQ(sent[0], Bytes({0x96, 0x04, 1500 & 0xFF, 1500 >> 8, 11, 1, 2, 5, 16, 1}) + "青龙");
  EXPECT_EQ(LightForm, nullptr);
  EXPECT_EQ(BuildLight, nullptr);
}

TEST_F(SelfArts, TheOpeningRefusesWithTheFirstUnmetRequirement) {
  struct Case {
    const char* name;
    uint8_t made;
    std::function<void(Tqm_Role&)> setup;
    bool opens;
    std::string line;
  };
  // The short values miss by one: fame 1999 against 2000, points 65199 against 65200. The second
  // art without a setup fails on experience, having 5,000,000 where the met case has 10,000,000.
  const std::vector<Case> cases = {
      {"three arts made", 3, {}, false, "自创武功套数已满，每个人最多3套"},
      {"tier 1 met, none made", 0, {}, true, ""},
      {"second art, tier 2 not met", 1, {}, false, "实战经验不足"},
      {"first art, fame short", 0, [](Tqm_Role& r) { r.FFame = 1999; }, false, "名声不足"},
      {"first art, learning points short", 0, [](Tqm_Role& r) { r.FLearnPoints = 65199; }, false, "学习点数不足"},
      {"second art, tier 2 met", 1,
       [](Tqm_Role& r) {
         r.FCombatExp = 10000000;
         r.FSecondSkills[5].Level = 80;
         r.FFame = 5000;
         r.FWorldExp = 5000;
         r.FComprehension = 50;
       },
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The role is copied and put back after the case, so a value lowered for one case cannot cause
    // the refusal of the next.
    const Tqm_Role saved = role;
    if (c.setup) c.setup(role);
    notes.Notices.clear();
    // A window left by an earlier case would make a refusal look like an opening.
    FreeManagedForm(MainWugon);
    stage.Dispatch(0xB6, Bytes({18, c.made}));
    EXPECT_EQ(MainWugon != nullptr, c.opens);
    EXPECT_EQ(Notes(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    role = saved;
  }
}

TEST_F(SelfArts, BadNames) {
  struct Case {
    std::string name;
    bool bad;
  };
  // The name with a zero byte is built with its length, 4; from the bare literal the string would
  // end at "ab" and the zero would not be tested.
  const std::vector<Case> cases = {
      {"青龙", false},
      {"青 龙", true},
      {std::string("ab\0c", 4), true},
      {"ab\xA1", true},           // a lead byte at the end: nothing read past it
      {"\xA1\x40", true},         // a forbidden double-byte code
      {"abc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TDrel_MainWugon::IsBadName(c.name), c.bad) << c.name;
}

TEST_F(SelfArts, MadeArtPagesAndSingleArts) {
  std::string rec(24, '\0');
  rec[0] = 0x10;  // art 10000 + 0x...: id bytes
  rec[1] = 0x27;
  rec[2] = 3;
  rec[9] = 2;
  rec += "";
  // Both records carry the id 0x2710, 10000, and both are stored, so this page does not look for
  // an id already in the list.
  stage.Dispatch(0xB6, Bytes({3}) + rec + rec + "x");  // the last byte is no record
  EXPECT_EQ(kf.MadeSkills.size(), 2u);
  stage.Dispatch(0xB6, Bytes({22}) + rec);
  // One record takes the list from 2 entries to 5401, so sub-code 22 does not simply append to
  // what is there.
  EXPECT_EQ(kf.MadeSkills.size(), 5401u);
  // One art changed in place, then a new one added.
  stage.Dispatch(0xB6, Bytes({16, 0x10, 0x27, 4, 0, 1, 2, 3, 4, 0}) + "山");
  EXPECT_EQ(kf.MadeSkills.size(), 5401u);
  EXPECT_EQ(kf.MadeSkills[0].Base, 4);
  EXPECT_EQ(kf.MadeSkills[0].Name, "山");
  stage.Dispatch(0xB6, Bytes({16, 0x11, 0x27, 4, 0, 1, 2, 3, 4, 0}) + "水");
  EXPECT_EQ(kf.MadeSkills.size(), 5402u);
  // A short record ends the handling with an error, nothing stored.
  EXPECT_THROW(stage.Dispatch(0xB6, Bytes({16, 0x12})), std::out_of_range);
  EXPECT_EQ(kf.MadeSkills.size(), 5402u);
}

TEST_F(SelfArts, ALearntArtWithEveryEntryInUseIsLoggedNotStored) {
  for (size_t i = 0; i < role.FSkills.size(); ++i) role.FSkills[i].SkillId = static_cast<uint16_t>(1000 + i);
  stage.Dispatch(0xB6, Bytes({15, 0x10, 0x27, 5, 0}));
  EXPECT_EQ(role.FSkills[49].SkillId, 1049);
  ASSERT_FALSE(WarningLines().empty());
  EXPECT_NE(WarningLines().back().find("all 50 skill entries"), std::string::npos);
  // The learning points drop from 65200 to 0 although the art found no place.
  EXPECT_EQ(role.FLearnPoints, 0);
  // An id of 0 marks an entry as free, and the art sent again lands in exactly that one.
  role.FSkills[10].SkillId = 0;
  stage.Dispatch(0xB6, Bytes({15, 0x10, 0x27, 5, 0}));
  EXPECT_EQ(role.FSkills[10].SkillId, 10000);
  EXPECT_EQ(role.FSkills[10].Level, 5);
}

TEST_F(SelfArts, StateValuesFlagsAndPeerSkills) {
  TQo qo;
  globals.Set(qm_Qo, &qo);
  // The slots start at 7 so that a cleared slot and an untouched one can be told apart.
  qo.ArtsValues = {7, 7, 7, 7};
  stage.Dispatch(0xB6, Bytes({0, 9}));
  EXPECT_EQ(qo.ArtsState, 0);
  EXPECT_EQ(qo.ArtsValues[0], 9u);
  stage.Dispatch(0xB6, Bytes({2, 0x34, 0x12}));
  EXPECT_EQ(qo.ArtsValues[2], 0x1234u);
  stage.Dispatch(0xB6, Bytes({1}));
  EXPECT_EQ(qo.ArtsValues[1], 0u);  // sub-codes 0..2 clear their own slot first
  EXPECT_EQ(qo.ArtsValues[3], 7u);
  qo.ArtsFlags.fill(1);
  // All nine flags are cleared first, then those listed are set: 0, 8 and 3.
  stage.Dispatch(0xB6, Bytes({1, 0, 8, 3}));
  EXPECT_EQ(qo.ArtsFlags, (std::array<uint8_t, 9>{1, 0, 0, 1, 0, 0, 0, 0, 1}));
  // A flag past 8 ends the handling; the flags set before it stay.
  EXPECT_THROW(stage.Dispatch(0xB6, Bytes({1, 2, 9, 4})), TFieldError);
  EXPECT_EQ(qo.ArtsFlags, (std::array<uint8_t, 9>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
  // Peer skills are appended record by record; a short tail is no record.
  stage.Dispatch(0xB6, Bytes({19}) + PackLong(21) + PackWord(1001) + PackWord(30) + "xyz");
  stage.Dispatch(0xB6, Bytes({19}) + PackLong(22) + PackWord(1003) + PackWord(5));
  ASSERT_EQ(kf.PeerSkills.size(), 2u);
  EXPECT_EQ(kf.PeerSkills[0].CharId, 21u);
  EXPECT_EQ(kf.PeerSkills[1].SkillId, 1003);
  EXPECT_EQ(kf.PeerSkills[1].Level, 5);
  EXPECT_EQ(qo.ArtsState, 19);
  // At 255 entries the list is full; one more record is an error and leaves it unchanged.
  kf.PeerSkills.resize(255);
  EXPECT_THROW(stage.Dispatch(0xB6, Bytes({19}) + PackLong(23) + PackWord(1) + PackWord(1)), TFieldError);
  EXPECT_EQ(kf.PeerSkills.size(), 255u);
}

TEST_F(SelfArts, TheLightChangeAndTheJointPreviewOpenFromTheServer) {
  globals.Keep(EditLight, KFDemo);
  role.SetCharacterId(1234);
  role.FSkills[0].SkillId = 10001;
  role.FSkills[0].Level = 40;
  role.FSkillCount = 1;
  MadeArtBasicLevel = 10001;
  stage.Dispatch(0xB6, Bytes({12, 0}));
  EXPECT_EQ(Notes(), std::vector<std::string>{"非创始者"});
  EXPECT_EQ(BuildLight, nullptr);
  stage.Dispatch(0xB6, Bytes({12, 1}));
  ASSERT_NE(BuildLight, nullptr);
  EXPECT_EQ(BuildLight->CreationKind, 3);
  EXPECT_EQ(BuildLight->ArtId, 10001);
  // The joint preview: a sound outside 1..120 opens nothing.
  EXPECT_THROW(stage.Dispatch(0xB6, Bytes({9}) + PackLong(1234) + PackLong(77) + Bytes({1, 2, 3, 4, 121})),
               TFieldError);
  EXPECT_EQ(EditLight, nullptr);
  // The same message with the sound 120, the last one allowed, opens the preview; 77 is the
  // partner's id.
  stage.Dispatch(0xB6, Bytes({9}) + PackLong(1234) + PackLong(77) + Bytes({1, 2, 3, 90, 120}));
  ASSERT_NE(EditLight, nullptr);
  EXPECT_EQ(EditLight->PartnerId, 77);
  EXPECT_EQ(EditLight->FrameEnds[3], 30);
  EXPECT_EQ(EditLight->SoundEntry, "100709B");
  ASSERT_NE(LightForm, nullptr);
  // The light form opened by sub-code 12 is hidden during the preview, not closed, and comes back
  // with ClosePreview.
  EXPECT_FALSE(LightForm->Visible);
  ClosePreview();
  EXPECT_TRUE(LightForm->Visible);
}

}  // namespace self_arts_test
