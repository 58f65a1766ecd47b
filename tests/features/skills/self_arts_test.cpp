// The self-made arts (code 182) with the creation window and the light
// choice: an ordinary art from the opening to the final request, a joint
// technique on both makers' sides, the opening's refusals, the names
// refused, the joint failures, and the lists of made arts.
#include <algorithm>
#include <functional>

#include "battle/qm_qo.h"
#include "features/sea/sea_build.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/drel_wugonpop.h"
#include "features/skills/zor_kfdemo.h"
#include "gamedata/gb_big5.h"
#include "gamedata/item_table.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "handlers/dispatch_fixture.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_artscreen.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/players.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace self_arts_test {

gamedata::SkillAttr ArtRecord(int32_t id, uint8_t kindCode) {
  gamedata::SkillAttr a;
  for (int i = 0; i < 4; ++i) a.Bytes[static_cast<size_t>(i)] = static_cast<uint8_t>((id >> (8 * i)) & 0xFF);
  a.Bytes[7] = kindCode;
  return a;
}

// The kind of font the window's title is painted in (-1: not painted).
int TitleFontKind(TDrel_MainWugon& w) {
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
  w.Paint();
  SetWidgetCanvas(was);
  for (const widget_test::Call& c : canvas.Of("text"))
    if (c.text == w.Title) return c.kind;
  return -1;
}

class SelfArts : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(KFManager, &kf);
    // The requirements of the first art, not those of the second.
    role.FCombatExp = 5000000;
    role.FSecondSkills[5].Level = 60;
    role.FFame = 2000;
    role.FWorldExp = 2000;
    role.FComprehension = 45;
    role.FLearnPoints = 65200;
  }
  void TearDown() override {
    if (SkillsView().LightForm()) SkillsView().LightForm()->Close();
    SkillsView().FreeMainWugon();
    globals.Restore();
    DispatchTest::TearDown();
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& n : notes.Notices) texts.push_back(n.text);
    return texts;
  }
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
  SkillsView skillsView;
  // A palm art at level 180 as the reference; palm work at 100.
  kf.Attributes = {ArtRecord(1500, 12)};
  role.FSkills[0] = RoleSkillRec{0, 180, 0, 1500};
  role.FSecondSkills[11].Level = 100;
  role.FSpecialSkills[11] = 1500;  // the palm art in use

  stage.Dispatch(0xB6, Bytes({18, 0}));
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  EXPECT_EQ(skillsView.MainWugon()->Mode, 1);
  EXPECT_EQ(skillsView.MadeArtTier(), 1);
  skillsView.MainWugon()->SelectItem(0);  // 一般武学
  skillsView.MainWugon()->ConfirmClick();
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  ASSERT_EQ(skillsView.MainWugon()->Mode, 2);
  skillsView.MainWugon()->SelectItem(3);  // 掌, empty hands
  EXPECT_EQ(skillsView.MainWugon()->ChosenText, "掌");
  EXPECT_EQ(skillsView.MadeArtBasicLevel(), 100);
  skillsView.MainWugon()->ConfirmClick();
  EXPECT_FALSE(skillsView.MainWugon()->Visible);
  EXPECT_EQ(question.Prompt, "自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？");
  Answer(1);
  // The kind, then the fight against oneself on battle field 11002.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Bytes({0x96, 0x0D, 11}));
  EXPECT_EQ(sent[1].substr(0, 11), Bytes({0x30, 0, 0, 0, 0, 1, 1, 0, 9, 1, 3}));
  EXPECT_EQ(sent[1].substr(11, 4), PackLong(11002));
  EXPECT_EQ(skillsView.MadeArtTier(), 18);

  stage.Dispatch(0xB6, Bytes({7, 1, 1}));  // the self-challenge won
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  ASSERT_EQ(skillsView.MainWugon()->Mode, 3);
  EXPECT_EQ(TitleFontKind(*skillsView.MainWugon()), 2);  // the large font
  ASSERT_EQ(skillsView.MainWugon()->ReferenceIds, std::vector<uint16_t>{1500});
  skillsView.MainWugon()->SelectItem(0);
  skillsView.MainWugon()->SetNameText(" 青龙 ");
  sent.clear();
  skillsView.MainWugon()->NextClick();
  EXPECT_EQ(skillsView.MainWugon(), nullptr);  // done: closed without a cancel
  EXPECT_TRUE(sent.empty());
  ASSERT_NE(skillsView.BuildLight(), nullptr);
  ASSERT_NE(skillsView.LightForm(), nullptr);
  EXPECT_EQ(skillsView.BuildLight()->RowsOffered, 18);
  ASSERT_EQ(skillsView.LightForm()->SoundNumbers.size(), 120u);
  EXPECT_EQ(skillsView.LightForm()->SoundNumbers[1], "10");  // text order

  // Four lights and the first sound ("1"), then finish.
  skillsView.LightForm()->FinishClick();
  EXPECT_EQ(Notes().back(), "请挑选武功光影");
  skillsView.BuildLight()->PlaceInSlot(1, 1);
  skillsView.BuildLight()->PlaceInSlot(2, 2);
  skillsView.BuildLight()->PlaceInSlot(3, 5);
  skillsView.BuildLight()->PlaceInSlot(4, 16);
  skillsView.LightForm()->SelectSound(0);
  skillsView.LightForm()->FinishClick();
  EXPECT_EQ(question.Prompt, "确定要完成此自创「青龙」武功？");
  Answer(1);
  ASSERT_EQ(sent.size(), 1u);
  // In simplified-Chinese mode the name goes out in traditional codes (the
  // question above shows it as typed).
  ASSERT_NE(GbToBig5("青龙", true), "青龙");
  EXPECT_EQ(sent[0], Bytes({0x96, 0x04, 1500 & 0xFF, 1500 >> 8, 11, 1, 2, 5, 16, 1}) + GbToBig5("青龙", true));
  EXPECT_EQ(skillsView.LightForm(), nullptr);
  EXPECT_EQ(skillsView.BuildLight(), nullptr);
}

// The weapon kind needs an art of the kind in use; in traditional-Chinese
// mode the art's name goes out as typed.
TEST_F(SelfArts, TheWeaponKindNeedsAnArtInUseAndTheNameKeepsItsCodesInTraditionalMode) {
  SkillsView skillsView;
  kf.Attributes = {ArtRecord(1500, 12)};
  role.FSkills[0] = RoleSkillRec{0, 180, 0, 1500};
  role.FSecondSkills[11].Level = 100;
  stage.Dispatch(0xB6, Bytes({18, 0}));
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  skillsView.MainWugon()->SelectItem(0);
  skillsView.MainWugon()->ConfirmClick();
  ASSERT_EQ(skillsView.MainWugon()->Mode, 2);
  notes.Notices.clear();
  skillsView.MainWugon()->SelectItem(3);  // 掌, with no palm art in use
  EXPECT_EQ(Notes(), std::vector<std::string>{"此类武功尚未装备"});
  EXPECT_TRUE(skillsView.MainWugon()->ChosenText.empty());
  role.FSpecialSkills[11] = 1500;
  skillsView.MainWugon()->SelectItem(3);
  EXPECT_EQ(skillsView.MainWugon()->ChosenText, "掌");
  skillsView.MainWugon()->ConfirmClick();
  Answer(1);
  stage.Dispatch(0xB6, Bytes({7, 1, 1}));
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  ASSERT_EQ(skillsView.MainWugon()->Mode, 3);
  skillsView.MainWugon()->SelectItem(0);
  skillsView.MainWugon()->SetNameText("青龙");
  skillsView.MainWugon()->NextClick();
  ASSERT_NE(skillsView.BuildLight(), nullptr);
  for (int32_t k = 1; k <= 4; ++k) skillsView.BuildLight()->PlaceInSlot(k, k);
  skillsView.LightForm()->SelectSound(0);
  skillsView.LightForm()->FinishClick();
  sent.clear();
  SetChineseTypeReader([] { return 1; });
  Answer(1);
  SetChineseTypeReader(nullptr);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 4), "青龙");
}

TEST_F(SelfArts, TheOpeningRefusesWithTheFirstUnmetRequirement) {
  struct Case {
    const char* name;
    uint8_t made;
    std::function<void(Tqm_Role&)> setup;
    bool opens;
    std::string line;
  };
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
    const Tqm_Role saved = role;
    if (c.setup) c.setup(role);
    notes.Notices.clear();
    SkillsView().FreeMainWugon();
    stage.Dispatch(0xB6, Bytes({18, c.made}));
    EXPECT_EQ(SkillsView().MainWugon() != nullptr, c.opens);
    EXPECT_EQ(Notes(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    role = saved;
  }
}

TEST_F(SelfArts, BadNames) {
  struct Case {
    std::string name;
    bool bad;
  };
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
  stage.Dispatch(0xB6, Bytes({3}) + rec + rec + "x");  // the last byte is no record
  EXPECT_EQ(kf.MadeSkills.size(), 2u);
  stage.Dispatch(0xB6, Bytes({22}) + rec);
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
  role.FSkillCount = 50;
  stage.Dispatch(0xB6, Bytes({15, 0x10, 0x27, 5, 0}));
  EXPECT_EQ(role.FSkills[49].SkillId, 1049);
  EXPECT_EQ(role.FSkillCount, 50);
  ASSERT_FALSE(WarningLines().empty());
  EXPECT_NE(WarningLines().back().find("all 50 skill entries"), std::string::npos);
  EXPECT_EQ(role.FLearnPoints, 0);
}

// A learnt art is appended after the skills in use and counted with them;
// one the role holds already takes the new level in its place.
TEST_F(SelfArts, ALearntArtIsAppendedAndCountedOrUpdatedInPlace) {
  const struct {
    const char* name;
    uint8_t count;
    uint16_t heldId;  // the id of entry 1
    int entry;        // where 10000 lands
    uint8_t countAfter;
  } cases[] = {
      {"new art after three in use", 3, 2001, 3, 4},
      {"the art held already", 3, 10000, 1, 3},
      {"an entry past the count with the id is not in use", 0, 10000, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (RoleSkillRec& s : role.FSkills) s = RoleSkillRec{};
    role.FSkills[0].SkillId = 2000;
    role.FSkills[1] = RoleSkillRec{0, 9, 777, c.heldId};
    role.FSkills[2].SkillId = 2002;
    role.FSkillCount = c.count;
    stage.Dispatch(0xB6, Bytes({15, 0x10, 0x27, 5, 0}));
    EXPECT_EQ(role.FSkillCount, c.countAfter);
    EXPECT_EQ(role.FSkills[static_cast<size_t>(c.entry)].SkillId, 10000);
    EXPECT_EQ(role.FSkills[static_cast<size_t>(c.entry)].Level, 5);
    EXPECT_EQ(role.FSkills[static_cast<size_t>(c.entry)].Exp, 0u);
  }
}

// A fighter's level of skill 3004, as a received peer skill gives it, sets
// the speed grade of its effects when the battle screen plays them.
TEST_F(SelfArts, APeerSkill3004SetsTheFightersEffectSpeed) {
  TQo qo;
  globals.Set(qm_Qo, &qo);
  struct Case {
    uint16_t level;
    int32_t grade;
  };
  int32_t fighter = 30;
  for (const Case& c : {Case{0, 10}, Case{45, 8}, Case{99, 4}, Case{300, 0}, Case{600, 0}}) {
    ++fighter;
    stage.Dispatch(0xB6, Bytes({19}) + PackLong(fighter) + PackWord(3003) + PackWord(700) + PackLong(fighter) +
                             PackWord(3004) + PackWord(c.level));
    kf.CurrentFighter = fighter;
    kf.SpeedGrade = 5;
    kf.SetSpeedGrade(fighter);
    EXPECT_EQ(kf.SpeedGrade, c.grade) << c.level;
  }
  // Another fighter than the one shown, or one without the skill: grade 10.
  kf.SpeedGrade = 5;
  kf.SetSpeedGrade(fighter - 1);
  EXPECT_EQ(kf.SpeedGrade, 10);
  kf.CurrentFighter = 99;
  kf.SpeedGrade = 5;
  kf.SetSpeedGrade(99);
  EXPECT_EQ(kf.SpeedGrade, 10);
}

TEST_F(SelfArts, StateValuesFlagsAndPeerSkills) {
  TQo qo;
  globals.Set(qm_Qo, &qo);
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
  kf.PeerSkills.resize(255);
  EXPECT_THROW(stage.Dispatch(0xB6, Bytes({19}) + PackLong(23) + PackWord(1) + PackWord(1)), TFieldError);
  EXPECT_EQ(kf.PeerSkills.size(), 255u);
}

TEST_F(SelfArts, TheLightChangeAndTheJointPreviewOpenFromTheServer) {
  SkillsView skillsView;
  role.SetCharacterId(1234);
  role.FSkills[0].SkillId = 10001;
  role.FSkills[0].Level = 40;
  role.FSkillCount = 1;
  skillsView.SetMadeArtBasicLevel(10001);
  stage.Dispatch(0xB6, Bytes({12, 0}));
  EXPECT_EQ(Notes(), std::vector<std::string>{"非创始者"});
  EXPECT_EQ(skillsView.BuildLight(), nullptr);
  stage.Dispatch(0xB6, Bytes({12, 1}));
  ASSERT_NE(skillsView.BuildLight(), nullptr);
  EXPECT_EQ(skillsView.BuildLight()->CreationKind, 3);
  EXPECT_EQ(skillsView.BuildLight()->ArtId, 10001);
  // The joint preview: a sound outside 1..120, or a negative creator or
  // partner id, opens nothing.
  for (const std::string& bad : {PackLong(1234) + PackLong(77) + Bytes({1, 2, 3, 4, 121}),
                                 PackLong(0x80000000u) + PackLong(77) + Bytes({1, 2, 3, 4, 5}),
                                 PackLong(1234) + PackLong(0xFFFFFFFFu) + Bytes({1, 2, 3, 4, 5})}) {
    EXPECT_THROW(stage.Dispatch(0xB6, Bytes({9}) + bad), TFieldError);
  }
  EXPECT_EQ(skillsView.EditLight(), nullptr);
  stage.Dispatch(0xB6, Bytes({9}) + PackLong(1234) + PackLong(77) + Bytes({1, 2, 3, 90, 120}));
  ASSERT_NE(skillsView.EditLight(), nullptr);
  EXPECT_EQ(skillsView.EditLight()->PartnerId, 77);
  EXPECT_EQ(skillsView.EditLight()->FrameEnds[3], 30);
  EXPECT_EQ(skillsView.EditLight()->SoundEntry, "100709B");
  ASSERT_NE(skillsView.LightForm(), nullptr);
  EXPECT_FALSE(skillsView.LightForm()->Visible);
  ClosePreview();
  EXPECT_TRUE(skillsView.LightForm()->Visible);
}

}  // namespace self_arts_test

namespace self_arts_test {

// The joint technique: the own role (1234) and two players on the map, 501
// with a sword (weapon class 2) and 502 in a party.
class JointArts : public SelfArts {
 protected:
  void SetUp() override {
    SelfArts::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(DrelOKCancelForm, &countdown);
    role.SetCharacterId(1234);
    men.CreateOwnMan(1234, 100, 100)->Name = "自己";
    Tqm_Man& partner = *men.Items(men.AddMan(501));
    partner.Name = "伙伴";
    partner.Worn[5].ItemId = 20001;
    men.Items(men.AddMan(502))->Group = 7;
    test_support::AddPlayers(players, {{501, "伙伴"}, {777, "邀请者"}});
    Item(20001, 2);
    Item(20002, 1);
    // Two sword arts: 1500 at level 120, 1600 at level 59.
    kf.Attributes = {ArtRecord(1500, 3), ArtRecord(1600, 3)};
    kf.Names = {{1500, "青锋剑"}, {1600, "柳叶剑"}, {1700, "追风剑"}};
    globals.Set(qm_CommandForm, &command);
    role.FSkills[0] = RoleSkillRec{0, 120, 0, 1500};
    role.FSkills[1] = RoleSkillRec{0, 59, 0, 1600};
  }
  void TearDown() override {
    menu.Hover = nullptr;
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    if (SkillsView().EditLight() || SkillsView().KFDemo()) ClosePreview();
    SelfArts::TearDown();
  }
  void Item(uint16_t id, uint8_t weaponClass) {
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemIdIndex[id] = position;
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetKind(weaponClass);
  }
  // The countdown question's answer.
  void AnswerInvitation(uint8_t answer) {
    ASSERT_TRUE(countdown.Asking());
    auto callback = countdown.IntAnswer;
    countdown.IntAnswer = nullptr;
    callback(answer, countdown.IntKey);
  }
  // A press of the pick on what lies under the mouse.
  void PickOn(TObject* hover) {
    menu.Hover = hover;
    ASSERT_TRUE(cursor.PickHandler);
    auto pick = cursor.PickHandler;
    pick(1, 0, 0, 0);
  }
  // The creator's weapon-kind window of a joint technique, sword chosen.
  void ChooseSword() {
    stage.Dispatch(0xB6, Bytes({18, 0}));
    ASSERT_NE(SkillsView().MainWugon(), nullptr);
    SkillsView().MainWugon()->SelectItem(1);  // 合体技武学
    SkillsView().MainWugon()->ConfirmClick();
    ASSERT_NE(SkillsView().MainWugon(), nullptr);
    ASSERT_EQ(SkillsView().MainWugon()->Category, 2);
    role.Equip[5].ItemId = 20001;
    role.FSecondSkills[2].Level = 60;
    role.FSpecialSkills[2] = 1500;  // the sword art in use
    SkillsView().MainWugon()->SelectItem(0);  // 剑
    ASSERT_EQ(SkillsView().MainWugon()->ChosenText, "剑");
    SkillsView().MainWugon()->ConfirmClick();
    Answer(1);
    sent.clear();
  }

  Tqm_ManManager men;
  Tqm_Cursor cursor;
  TDrel_OKCancelForm countdown;
  Tqm_CommandForm command;
};

TEST_F(JointArts, TheCreatorInvitesConfirmsAndEndsInTheJointRequest) {
  SkillsView skillsView;
  ChooseSword();
  stage.Dispatch(0xB6, Bytes({7, 1, 1}));  // the own self-challenge won
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  EXPECT_FALSE(skillsView.MainWugon()->Visible);
  EXPECT_EQ(skillsView.MadeArtJointKind(), 2);
  EXPECT_EQ(question.Prompt, "请邀请合体技对象");
  Answer(1);
  EXPECT_EQ(cursor.CurrentCursor, 50);
  EXPECT_EQ(cursor.PickMode, 1);

  // The picks that ask again (or end without a word), then the sword holder.
  Tqm_Man stranger;
  stranger.Id = 900;
  struct Pick {
    const char* name;
    TObject* hover;
    const char* note;
    bool asksAgain;
  } picks[] = {
      {"the ground", nullptr, "", true},
      {"a character not on the map", &stranger, "", true},
      {"a player in a party", men.FindMan(502), "组队状态不能邀请", true},
      {"the own character", OwnMan(), "", false},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.name);
    notes.Notices.clear();
    question.IntAnswer = nullptr;
    skillsView.MainWugon()->InviteAnswer(1);  // the pick again
    PickOn(p.hover);
    EXPECT_EQ(LastNote(), p.note);
    EXPECT_EQ(question.Asking(), p.asksAgain);
    EXPECT_TRUE(sent.empty());
  }
  // The partner holds a blade: no match.
  men.FindMan(501)->Worn[5].ItemId = 20002;
  skillsView.MainWugon()->InviteAnswer(1);
  PickOn(men.FindMan(501));
  EXPECT_EQ(LastNote(), "对方装备武器不符");
  ASSERT_TRUE(question.Asking());
  Answer(1);
  men.FindMan(501)->Worn[5].ItemId = 20001;
  PickOn(men.FindMan(501));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"96 05 F5 01 00 00 02"});
  EXPECT_EQ(LastNote(), "讯息已送出，等待对方回应");
  EXPECT_EQ(skillsView.MadeArtInviteSent(), 1);

  // Accepted: the joint fight against the partner.
  stage.Dispatch(0xB6, Bytes({6}) + PackLong(501) + Bytes({1}));
  EXPECT_EQ(skillsView.MadeArtPartnerId(), 501);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 11), Bytes({0x30, 0xF5, 1, 0, 0, 1, 0, 1, 9, 2, 6}));
  EXPECT_EQ(sent[0].substr(11, 4), PackLong(11002));
  sent.clear();

  // Both won: the creator's setting window with both names.
  stage.Dispatch(0xB6, Bytes({7, 2, 1}) + PackLong(1234) + PackLong(501));
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  TDrel_MainWugon& w = *skillsView.MainWugon();
  EXPECT_EQ(w.Mode, 4);
  EXPECT_EQ(TitleFontKind(w), 2);  // the large font
  EXPECT_EQ(w.Side, 1);
  EXPECT_EQ(w.CreatorName, "自己");
  EXPECT_EQ(w.PartnerName, "伙伴");
  EXPECT_EQ(w.ReferenceIds, (std::vector<uint16_t>{1500, 1600}));
  EXPECT_TRUE(sent.empty());  // the weapon-kind window went without a cancel
  w.SelectItem(1);  // level 59: taken in a joint technique
  EXPECT_EQ(w.ReferenceId, 1600);
  w.SelectItem(0);
  w.SetNameText(" 双龙 ");
  w.ConfirmClick();
  EXPECT_EQ(w.NameText(), "双龙");  // the editor shows the cleaned name
  EXPECT_EQ(question.Prompt, "确定选择参考「青锋剑」武功？");
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"96 07 F5 01 00 00 DC 05 " + test_support::Hex("双龙")});
  EXPECT_EQ(w.Confirmed, 1);
  EXPECT_EQ(w.ArtName, "双龙");
  // The list no longer drops down once confirmed.
  w.DropDownClick();
  EXPECT_EQ(menu.Popup2, nullptr);
  w.NextClick();
  EXPECT_EQ(LastNote(), "对方尚未确认");
  ASSERT_NE(skillsView.MainWugon(), nullptr);

  // The partner's choice arrives; the next button opens the light choice.
  kf.Attributes.push_back(ArtRecord(1700, 3));
  stage.Dispatch(0xB6, Bytes({8}) + PackWord(1700));
  EXPECT_EQ(w.PartnerReferenceId, 1700);
  EXPECT_EQ(w.PartnerReferenceName, "追风剑");
  w.NextClick();
  EXPECT_EQ(skillsView.MainWugon(), nullptr);
  EXPECT_TRUE(sent.empty());  // done: closed without a cancel
  ASSERT_NE(skillsView.BuildLight(), nullptr);
  EXPECT_EQ(skillsView.BuildLight()->CreationKind, 2);
  for (int32_t k = 1; k <= 4; ++k) skillsView.BuildLight()->PlaceInSlot(k, k);
  skillsView.LightForm()->SelectSound(0);
  const uint8_t sound = static_cast<uint8_t>(skillsView.LightForm()->SoundNumber);
  skillsView.LightForm()->FinishClick();
  Answer(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x96, 0x09, 0xDC, 0x05, 0xA4, 0x06, 2, 1, 2, 3, 4, sound}) + GbToBig5("双龙", true));
  EXPECT_EQ(skillsView.LightForm(), nullptr);

  // The result ends the creation.
  stage.Dispatch(0xB6, Bytes({10, 1}));
  EXPECT_EQ(LastNote(), "自创合体技成功");
}

// A right press on the partner pick puts the question again; its yes arms
// the pick once more.
TEST_F(JointArts, ARightPressOnThePartnerPickAsksForThePartnerAgain) {
  WireGameInput();
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  ChooseSword();
  stage.Dispatch(0xB6, Bytes({7, 1, 1}));  // the own self-challenge won
  Answer(1);
  ASSERT_EQ(cursor.CurrentCursor, 50);
  ASSERT_FALSE(question.Asking());
  menu.Hover = nullptr;
  menu.MouseDown(platform::mbRight, 0, 10, 10);
  menu.MouseUp(platform::mbRight, 0, 10, 10);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "请邀请合体技对象");
  Answer(1);
  EXPECT_EQ(cursor.CurrentCursor, 50);
  EXPECT_EQ(cursor.PickMode, 1);
}

// The partner's joint art setting has its confirm and drop-down buttons
// only, no close box; Esc lets the partner out, giving the joint art up
// (confirmed or not), and the game takes input again.
TEST_F(JointArts, ThePartnersSettingHasNoCloseBoxAndEscGivesTheJointArtUp) {
  WireGameInput();
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  SkillsView skillsView;
  // Invited to a sword art, accepted.
  stage.Dispatch(0xB6, Bytes({5}) + PackLong(777) + Bytes({2}));
  AnswerInvitation(1);
  for (const bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed ? "confirmed" : "not confirmed");
    stage.Dispatch(0xB6, Bytes({7, 2, 1}) + PackLong(777) + PackLong(1234));
    TDrel_MainWugon* w = skillsView.MainWugon();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Side, 2);
    std::vector<Tqm_GrBasic*> buttons;
    for (int32_t i = 0; i < w->ChildCount; ++i)
      if (auto* b = dynamic_cast<Tqm_Button*>(w->Child(i))) buttons.push_back(b);
    EXPECT_EQ(buttons, (std::vector<Tqm_GrBasic*>{w->ConfirmButton, w->DropDownButton}));
    if (confirmed) {
      w->SelectItem(0);
      w->ConfirmClick();
      Answer(1);
      ASSERT_EQ(w->Confirmed, 1);
    }
    sent.clear();
    ASSERT_TRUE(menu.Modal);
    ASSERT_EQ(menu.ModalRoot, w);
    uint16_t key = platform::VK_ESCAPE;
    menu.KeyDown(key, 0);
    key = platform::VK_ESCAPE;
    menu.KeyUp(key, 0);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"96 0A"});
    EXPECT_EQ(skillsView.MainWugon(), nullptr);
    EXPECT_FALSE(menu.Modal);
  }
}

// Each fight request of the made arts leaves the scene waiting for its battle
// from the moment it is sent: a scene tick a second later still waits, one
// more than 20 s later gives the battle up.
TEST_F(JointArts, EveryFightOfTheMadeArtsLeavesTheSceneWaitingForItsBattle) {
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  const struct Case {
    const char* what;
    std::function<void()> fight;
  } cases[] = {
      {"the invited partner's yes", [&] { stage.Dispatch(0xB6, Bytes({6}) + PackLong(501) + Bytes({1})); }},
      {"the yes to an invitation",
       [&] {
         stage.Dispatch(0xB6, Bytes({5}) + PackLong(777) + Bytes({2}));
         AnswerInvitation(1);
       }},
      {"the self-challenge", [&] { ChooseSword(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkillsView().FreeMainWugon();
    sent.clear();
    scene.FightWait = 0;
    scene.FightWaitTime = 0;
    qm_NowTime += 50000;
    const uint32_t sentAt = qm_NowTime;
    c.fight();
    EXPECT_EQ(scene.FightWait, 1);
    EXPECT_EQ(scene.FightWaitTime, sentAt);
    qm_NowTime += 1000;
    scene.Tick();
    EXPECT_EQ(scene.FightWait, 1);
    qm_NowTime += 20000;
    scene.Tick();
    EXPECT_EQ(scene.FightWait, 0);
  }
}

TEST_F(JointArts, TheInvitedPlayerAcceptsFightsAndConfirmsWithoutAName) {
  SkillsView skillsView;
  // An inviter not among the online players is ignored.
  stage.Dispatch(0xB6, Bytes({5}) + PackLong(778) + Bytes({2}));
  EXPECT_FALSE(countdown.Asking());
  stage.Dispatch(0xB6, Bytes({5}) + PackLong(777) + Bytes({2}));
  EXPECT_EQ(skillsView.MadeArtJointKind(), 2);
  EXPECT_EQ(countdown.Prompt, "邀请者想要邀你共创合体技武功");
  AnswerInvitation(1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 11), Bytes({0x30, 0, 0, 0, 0, 1, 1, 0, 9, 1, 3}));
  EXPECT_EQ(sent[1], Bytes({0x96, 0x06}) + PackLong(777) + Bytes({1}));
  sent.clear();

  // Both won: the partner's window, whose list takes the level-59 art.
  stage.Dispatch(0xB6, Bytes({7, 2, 1}) + PackLong(777) + PackLong(1234));
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  TDrel_MainWugon& w = *skillsView.MainWugon();
  EXPECT_EQ(w.Side, 2);
  EXPECT_EQ(w.CreatorId, 777);
  EXPECT_EQ(w.CreatorName, "");  // not on the map
  EXPECT_EQ(w.PartnerName, "自己");
  w.SelectItem(1);
  w.ConfirmClick();
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"96 07 09 03 00 00 40 06"});

  // A second invitation while the window is open is refused at once.
  stage.Dispatch(0xB6, Bytes({5}) + PackLong(777) + Bytes({2}));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"96 06 09 03 00 00 02"});
  EXPECT_FALSE(countdown.Asking());
  // The partner's window closes without a cancel.
  skillsView.MainWugon()->Close();
  EXPECT_TRUE(sent.empty());

  // Refused (or timed out): the refusal, then the cancel.
  stage.Dispatch(0xB6, Bytes({5}) + PackLong(777) + Bytes({1}));
  AnswerInvitation(0);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"96 06 09 03 00 00 02", "96 0A"}));
  EXPECT_EQ(skillsView.MadeArtJointKind(), 0);
}

// Refusing an invitation makes the command window forget the target it
// keeps: a failed intimidation answered afterwards starts no fight.
TEST_F(JointArts, ARefusedInvitationForgetsTheKeptTarget) {
  qm_SceneCtrl = new Tqm_SceneCtrl();
  Tqm_NPC npc;
  npc.Number = 12345;
  npc.MapId = 0x0203;
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    menu.Hover = &npc;
    command.PickIntimidateTarget();
    menu.Hover = nullptr;
    if (refused) {
      stage.Dispatch(0xB6, Bytes({5}) + PackLong(777) + Bytes({1}));
      AnswerInvitation(0);
    }
    sent.clear();
    stage.Dispatch(0x7F, Bytes({0}));
    EXPECT_EQ(LastNote(), "威吓失败");
    const std::vector<int> codes = SentCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x30), refused ? 0 : 1);
  }
}

TEST_F(JointArts, RefusalsAndFailures) {
  SkillsView skillsView;
  // The invited player says no.
  skillsView.SetMadeArtJointKind(2);
  stage.Dispatch(0xB6, Bytes({6}) + PackLong(501) + Bytes({2}));
  EXPECT_EQ(LastNote(), "伙伴不答应跟你共创合体技");
  EXPECT_EQ(skillsView.MadeArtJointKind(), 0);
  EXPECT_TRUE(sent.empty());

  // Failures: the line, and for codes 3..14 after an invitation the creator
  // is asked again (only while a creation window exists).
  struct Case {
    uint8_t code;
    const char* line;
    bool window;
    bool asksAgain;
  } cases[] = {
      {1, "被邀请人条件不符", true, false}, {2, "", true, false},
      {3, "实战经验不足", true, true},      {14, "基本武功不符或等级不足", true, true},
      {15, "线上同时创合体技人数过多", true, false}, {12, "没有此种类的武功", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    skillsView.FreeMainWugon();
    if (c.window) {
      skillsView.PlaceMainWugon(std::make_unique<TDrel_MainWugon>(2, 2));
      skillsView.MainWugon()->SetVisible(false);
    }
    notes.Notices.clear();
    question.IntAnswer = nullptr;
    skillsView.SetMadeArtInviteSent(1);
    stage.Dispatch(0xB6, Bytes({14, c.code}));
    EXPECT_EQ(LastNote(), c.line);
    EXPECT_EQ(question.Asking(), c.asksAgain);
    if (c.asksAgain) {
      EXPECT_EQ(question.Prompt, "请邀请合体技对象");
    }
    EXPECT_EQ(skillsView.MadeArtInviteSent(), c.code >= 3 && c.code <= 14 ? 0 : 1);
  }

  // A lost joint challenge: the creator hears of it; the partner cancels.
  skillsView.SetMadeArtPartnerId(501);
  stage.Dispatch(0xB6, Bytes({7, 2, 2}) + PackLong(1234));
  EXPECT_EQ(LastNote(), "对方自我挑战失败");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(skillsView.MadeArtPartnerId(), 0);
  stage.Dispatch(0xB6, Bytes({7, 2, 2}) + PackLong(777));
  EXPECT_EQ(LastNote(), "自我挑战失败");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"96 0A"});
}

TEST_F(JointArts, TheCreatorsNoToTheInvitationCancelsAndTheGivingUpClosesEverything) {
  SkillsView skillsView;
  ChooseSword();
  stage.Dispatch(0xB6, Bytes({7, 1, 1}));
  Answer(0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"96 0A"});
  EXPECT_EQ(skillsView.MainWugon(), nullptr);
  EXPECT_EQ(skillsView.MadeArtJointKind(), 0);

  // Given up while the partner watches the preview in its hidden window.
  stage.Dispatch(0xB6, Bytes({7, 2, 1}) + PackLong(777) + PackLong(1234));
  ASSERT_NE(skillsView.MainWugon(), nullptr);
  stage.Dispatch(0xB6, Bytes({9}) + PackLong(777) + PackLong(1234) + Bytes({1, 2, 3, 4, 5}));
  ASSERT_NE(skillsView.EditLight(), nullptr);
  EXPECT_FALSE(skillsView.MainWugon()->Visible);
  stage.Dispatch(0xB6, Bytes({11, 2}));
  EXPECT_EQ(LastNote(), "对方离线，自创武功失败");
  EXPECT_EQ(skillsView.MainWugon(), nullptr);
  EXPECT_EQ(skillsView.EditLight(), nullptr);
  EXPECT_EQ(skillsView.KFDemo(), nullptr);
  EXPECT_TRUE(sent.empty());  // the partner's window sends no cancel
}

TEST_F(JointArts, TheSeaHeadquartersLock) {
  ASSERT_NE(qm_CommandForm, nullptr);
  stage.Dispatch(0xB6, Bytes({20, 1}));
  EXPECT_EQ(qm_CommandForm->HqWarBlocked, 1);
  EXPECT_TRUE(sent.empty());  // no building window: nothing to give up
  stage.Dispatch(0xB6, Bytes({20, 0}));
  EXPECT_EQ(qm_CommandForm->HqWarBlocked, 0);
  // While the sea headquarters is being laid out, the layout is given up.
  SeaView().MakeSeaBuild();
  stage.Dispatch(0xB6, Bytes({20, 1}));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A6 03"});
  EXPECT_EQ(SeaView().SeaBuild(), nullptr);
}

}  // namespace self_arts_test
