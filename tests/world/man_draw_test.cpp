// Drawing characters: markers, name colours, display names, the speech
// bubble, emotes and name blocks through the recording canvas, and the map
// view's overlay pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gamedata/const_records.h"
#include "gamedata/const_texts.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_gameset.h"
#include "world/emote_texts.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/social_hooks.h"

namespace man_draw_test {

class ManDrawTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_GameSet, &settings);
    settings.Options[4] = settings.Options[8] = 1;  // "显示人名" and "技能称号" on
    globals.Keep(MapViewHooks);
    MapViewHooks.TalkLine = [this](const std::string& text, uint8_t colour) { talk.push_back({text, colour}); };
    own = men.CreateOwnMan(1000, 400, 300);
    own->Name = "Own";
  }
  Tqm_Man* Add(uint32_t id, const std::string& name, int32_t x, int32_t y) {
    Tqm_Man* m = men.Items(men.AddMan(id));
    m->Name = name;
    m->X = x;
    m->Y = y;
    return m;
  }

  Tqm_ManManager men;
  Tqm_GameSet settings;
  Tqm_Man* own = nullptr;
  struct Talk {
    std::string text;
    uint8_t colour;
  };
  std::vector<Talk> talk;
};

// ---- markers -------------------------------------------------------------------

TEST(ManMarkers, EachSourceGivesItsMarker) {
  struct Case {
    uint8_t markBits, hideState, marker;
  } cases[] = {
      {0x00, 0x00, 0}, {0x01, 0x00, 2}, {0x02, 0x00, 7},  {0x04, 0x00, 3}, {0x08, 0x00, 5}, {0x10, 0x00, 0},
      {0x20, 0x00, 1}, {0x40, 0x00, 10}, {0x80, 0x00, 4}, {0x00, 0x40, 6}, {0x00, 0x80, 9},
  };
  for (const Case& c : cases) {
    Tqm_Man m;
    m.MarkBits = c.markBits;
    m.HideState = c.hideState;
    EXPECT_EQ(m.ChooseMarker(), c.marker) << int(c.markBits) << " " << int(c.hideState);
  }
}

TEST(ManMarkers, SeveralAreShownInTurnForTwoSecondsEach) {
  const uint32_t saved = qm_NowTime;
  qm_NowTime = 10000;
  Tqm_Man m;
  m.MarkBits = 0x03;
  const struct {
    uint32_t at;
    uint8_t marker;
  } steps[] = {{10000, 2}, {11000, 2}, {12000, 2}, {12001, 7}, {13000, 7}, {14002, 2}, {16003, 7}};
  for (const auto& s : steps) {
    qm_NowTime = s.at;
    EXPECT_EQ(m.ChooseMarker(), s.marker) << "at " << s.at;
  }
  // A marker that went away gives way to the first active one at once.
  m.MarkBits = 0x01 | 0x04;
  qm_NowTime = 16500;
  EXPECT_EQ(m.ChooseMarker(), 2);
  qm_NowTime = saved;
}

// ---- names -------------------------------------------------------------------------

TEST(ManNames, StandingColoursOfTheNameBlockAndTheBubble) {
  struct Case {
    int32_t pk, virtue;
    uint16_t name, bubble;
  } cases[] = {
      {2, 500, Tqm_Man::kRed, Tqm_Man::kRed},        {1, -500, Tqm_Man::kRed, Tqm_Man::kRed},
      {0, 351, Tqm_Man::kWhite, Tqm_Man::kWhite},
      {0, 350, Tqm_Man::kYellow, Tqm_Man::kWhite},   {0, 1, Tqm_Man::kYellow, Tqm_Man::kWhite},
      {0, 0, Tqm_Man::kYellow, Tqm_Man::kYellow},    {0, -1, Tqm_Man::kYellow, Tqm_Man::kCyan},
      {0, -350, Tqm_Man::kYellow, Tqm_Man::kCyan},   {0, -351, Tqm_Man::kCyan, Tqm_Man::kCyan},
  };
  for (const Case& c : cases) {
    Tqm_Man m;
    m.PkValue = c.pk;
    m.GoodEvil = c.virtue;
    EXPECT_EQ(m.NameColour(), c.name) << c.pk << " " << c.virtue;
    EXPECT_EQ(m.BubbleNameColour(), c.bubble) << c.virtue;
  }
}

TEST(ManNames, BlankFirstAndLastCharactersAreMadeVisible) {
  struct Case {
    std::string name, shown;
  } cases[] = {
      {" Lin", "\nLin"},
      {"Li n", "Li n"},
      {"Lin ", "Lin\n"},
      {std::string("\xA1\x40") + "Lin", std::string("\xA1\xB7") + "Lin"},
      {std::string("Lin\xA1\x40"), std::string("Lin\xA1\xB7")},
      {std::string("L\xA1\x40n"), std::string("L\xA1\x40n")},
      {std::string("\xC4\xE3"), std::string("\xC4\xE3")},
      // Blanks of sanitized texts, not of names.
      {std::string("\xC8\x58") + "Lin", std::string("\xC8\x58") + "Lin"},
      {std::string("Lin\xFD\x74"), std::string("Lin\xFD\x74")},
      {std::string("\xFC\x61") + "Lin", std::string("\xFC\x61") + "Lin"},
      {std::string("Lin\xFC\xAB"), std::string("Lin\xFC\xAB")},
      // One character, blanks at both ends, a lead byte without its trail.
      {" ", "\n"},
      {std::string("\xA1\x40"), std::string("\xA1\xB7")},
      {" Li ", "\nLi\n"},
      {std::string("\xA1\x40") + "x" + "\xA1\x40", std::string("\xA1\xB7") + "x" + "\xA1\xB7"},
      {std::string("Lin \xC4"), std::string("Lin \xC4")},
      {std::string(" \xC4"), std::string("\n\xC4")},
      {std::string("\xA1"), std::string("\xA1")},
  };
  for (const Case& c : cases) {
    Tqm_Man m;
    m.Name = c.name;
    EXPECT_EQ(m.GetDisplayName(), c.shown) << c.name;
  }
}

// ---- the speech bubble ------------------------------------------------------------

TEST_F(ManDrawTest, ABubbleOfTwentyOneBytesIs180By66WithTheSpeakerAndTheText) {
  Tqm_Man* m = Add(20001, "Lin1", 300, 400);
  m->GoodEvil = -5;
  const std::string text = "123456789012345678901";
  m->Say(text);
  EXPECT_EQ(m->BubbleDx, -83);
  EXPECT_EQ(m->BubbleVisible, 1);
  m->DrawBubble(100, 200);
  const int32_t bx = 200 - 83, by = 200 - 118;
  const auto fills = canvas.Of("fill");
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].rect.Left, bx);
  EXPECT_EQ(fills[0].rect.Top, by);
  EXPECT_EQ(fills[0].rect.Right - fills[0].rect.Left, 180);
  EXPECT_EQ(fills[0].rect.Bottom - fills[0].rect.Top, 66);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Lin1");
  EXPECT_EQ(texts[0].x, bx + 10);
  EXPECT_EQ(texts[0].y, by + 8);
  EXPECT_EQ(texts[0].textColor, Tqm_Man::kCyan);
  EXPECT_EQ(texts[1].text, text);
  EXPECT_EQ(texts[1].x, bx + 6);
  EXPECT_EQ(texts[1].y, by + 26);
  EXPECT_EQ(texts[1].textColor, Tqm_Man::kWhite);

  // Two seconds later the bubble is gone.
  qm_NowTime += 2001;
  m->Update();
  canvas.calls.clear();
  m->DrawBubble(100, 200);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST(ManBubble, HeightFollowsTheTextLength) {
  EXPECT_EQ(Tqm_Man::BubbleHeight(0), 30);
  EXPECT_EQ(Tqm_Man::BubbleHeight(1), 48);
  EXPECT_EQ(Tqm_Man::BubbleHeight(20), 48);
  EXPECT_EQ(Tqm_Man::BubbleHeight(21), 66);
}

TEST_F(ManDrawTest, TheTalkingHeadAnimatesFor15Seconds) {
  canvas.names["ptface1"] = 42;
  Tqm_Man* m = Add(20001, "Lin1", 300, 400);
  m->FaceAnimStart = 1;
  m->DrawBubble(0, 0);
  qm_NowTime += 650;
  m->DrawBubble(0, 0);
  qm_NowTime += 15000;
  m->DrawBubble(0, 0);
  const auto rects = canvas.Of("rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].index, 42);
  EXPECT_EQ(rects[0].x, 250);
  EXPECT_EQ(rects[0].y, 200);
  EXPECT_EQ(rects[0].rect.Left, 0);
  EXPECT_EQ(rects[1].rect.Left, 3 * 88);
  EXPECT_EQ(m->FaceAnimOn, 0);
}

// ---- emotes --------------------------------------------------------------------------

TEST_F(ManDrawTest, EmoteLinesByDoerAndTarget) {
  Add(20001, "Lin", 0, 0);
  Add(20002, "Wei", 0, 0);
  const EmoteTexts& t = EmoteTable[2];
  struct Case {
    uint32_t doer, target;
    uint8_t n;
    std::string line;
  } cases[] = {
      {20001, 1000, 2, "Lin" + std::string(t[6])},
      {20001, 0, 2, "Lin" + std::string(t[1])},
      {20001, 20001, 2, "Lin" + std::string(t[8])},
      {20001, 20002, 2, "Lin" + std::string(t[4]) + "Wei" + std::string(t[5])},
      {1000, 0, 2, std::string(t[0])},
      {1000, 1000, 2, std::string(t[7])},
      {1000, 20002, 2, std::string(t[2]) + "Wei" + std::string(t[3])},
      {20001, 20002, 4,
       "Lin" + std::string(EmoteTable[4][4]) + "Wei" + std::string(EmoteTable[4][5]) + "Wei" + "的肩膀都哭湿了。"},
  };
  EXPECT_EQ(t[0], "你双手向四面一拱，说道：『大家再见！』");
  EXPECT_EQ(t[6], "双手一拱，对你说道：『后会有期！』");
  for (const Case& c : cases) {
    const Tqm_Man* doer = men.FindMan(c.doer);
    ASSERT_NE(doer, nullptr);
    EXPECT_EQ(doer->EmoteLine(c.n, c.target, 1000), c.line) << c.doer << " -> " << c.target;
  }
}

TEST_F(ManDrawTest, AnEmoteShowsItsPictureFramesForFourSecondsAndWritesItsLine) {
  canvas.names["fce010"] = 7;
  canvas.names["fce017"] = 8;
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  m->ShowEmote(9, 0);
  EXPECT_EQ(m->EmotePicture, 7);
  EXPECT_EQ(m->EmoteFrames, 4);
  ASSERT_EQ(talk.size(), 1u);
  EXPECT_EQ(talk[0].text, "Lin" + std::string(EmoteTable[9][1]));
  EXPECT_EQ(talk[0].colour, 7);

  m->DrawHeadEffects(100, 100);
  qm_NowTime += 250;
  m->DrawHeadEffects(100, 100);
  qm_NowTime += 3751;  // 4001 ms after the start
  m->DrawHeadEffects(100, 100);
  const auto rects = canvas.Of("rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].index, 7);
  EXPECT_EQ(rects[0].x, 150);
  EXPECT_EQ(rects[0].y, 100);
  EXPECT_EQ(rects[1].rect.Left, 2 * 88);
  EXPECT_EQ(m->EmoteShown, 0);

  // Emote 16 has five frames; an emote number past the table does nothing.
  m->ShowEmote(16, 0);
  EXPECT_EQ(m->EmotePicture, 8);
  EXPECT_EQ(m->EmoteFrames, 5);
  talk.clear();
  m->ShowEmote(28, 0);
  EXPECT_TRUE(talk.empty());
}

// ---- the name block ----------------------------------------------------------------

TEST_F(ManDrawTest, NameBlockLinesInOrderAndColour) {
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  m->SchoolNo = 10;
  m->CraftTitle = 110;
  m->SecondName = "Blade";
  m->GoodEvil = 400;
  m->DrawNameBlock(100, 100);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 4u);
  const struct {
    std::string text;
    uint16_t colour;
  } expected[] = {{std::string(gamedata::SchoolNames[0]), Tqm_Man::kGreen},
                  {"厨师宗师", Tqm_Man::kOrange},
                  {"Blade", Tqm_Man::kWhite},
                  {"Lin", Tqm_Man::kWhite}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i].text, expected[i].text);
    EXPECT_EQ(texts[i].textColor, expected[i].colour);
    EXPECT_EQ(texts[i].x, 160);
    EXPECT_EQ(texts[i].y, 300 - 118 + 18 * static_cast<int32_t>(i));
  }

  // Title 1 is the first trade's first rank; the option hides titles; a
  // character in disguise state 10 shows nothing.
  canvas.calls.clear();
  m->CraftTitle = 1;
  m->DrawNameBlock(100, 100);
  EXPECT_EQ(canvas.Of("text")[1].text, "伐木新手");
  canvas.calls.clear();
  settings.Options[8] = 0;  // "技能称号" off
  m->DrawNameBlock(100, 100);
  EXPECT_EQ(canvas.Of("text").size(), 3u);
  canvas.calls.clear();
  m->HideState = 10;
  m->DrawNameBlock(100, 100);
  EXPECT_TRUE(canvas.calls.empty());
}

// Across servers a player-founded school is named from its server's page of
// the lobby's school-name table; on the own server by the player's sect.
TEST_F(ManDrawTest, APlayerFoundedSchoolAcrossServersIsNamedFromItsServersPage) {
  Tqm_PlayerManager players;
  globals.Set(qm_PlayerManager, &players);
  globals.Keep(SocialHooks);
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  m->SchoolNo = 120;
  m->LobbyPage = 7;
  Tqm_Player* p = players.Ensure(20001);
  p->SetName("Lin");
  p->SetSectName("Blades");
  p->SetSectTitle("Elder");
  bool alternate = true;
  SocialHooks.CrossServerSchoolName = [&](uint16_t page, uint16_t school, std::string& name) {
    if (!alternate) return false;
    name = page == 7 && school == 120 ? "Seven" : "";
    return true;
  };
  for (const auto& [onAlternate, line] : {std::pair{true, "Seven Elder"}, std::pair{false, "Blades Elder"}}) {
    alternate = onAlternate;
    canvas.calls.clear();
    m->DrawNameBlock(100, 100);
    const auto texts = canvas.Of("text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, line);
  }
}

TEST_F(ManDrawTest, NameBlockTitlesOrganisationAndSectLines) {
  Tqm_PlayerManager players;
  Tqm_OrgManager orgs;
  globals.Set(qm_PlayerManager, &players);
  globals.Set(qm_OrgManager, &orgs);
  globals.Keep(GmFlag);
  orgs.Items(orgs.AddSlot(7))->Name = "Iron";
  orgs.Items(orgs.AddSlot(8))->Name = "Reed";
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  m->GoodEvil = 400;
  struct Case {
    const char* what;
    uint8_t gm;
    uint32_t special, holder2;
    uint16_t org, firstOrg, school;
    std::vector<std::pair<std::string, uint16_t>> lines;  // before the name
  } cases[] = {
      {"plain", 0, 0, 0, 0, 0, 0, {}},
      {"game master", 1, 0, 0, 0, 0, 0, {{"20001", Tqm_Man::kYellow}}},
      {"sect founder", 0, 20001, 0, 0, 0, 0, {{"自创第一人", Tqm_Man::kOrange}}},
      {"founder and world title", 0, 20001, 20001, 0, 0, 0,
       {{"自创第一人", Tqm_Man::kCyan}, {"武林霸主", Tqm_Man::kOrange}}},
      {"organisation", 0, 0, 0, 7, 8, 10,
       {{std::string(gamedata::SchoolNames[0]), Tqm_Man::kGreen}, {"Iron", Tqm_Man::kRed}}},
      {"first organisation", 0, 0, 0, 7, 7, 10,
       {{"天下第一帮", Tqm_Man::kOrange}, {"Iron", Tqm_Man::kRed}, {std::string(gamedata::SchoolNames[0]), Tqm_Man::kGreen}}},
      {"own sect", 0, 0, 0, 0, 0, 120, {{"Blades Elder", Tqm_Man::kGreen}}},
  };
  for (const Case& c : cases) {
    canvas.calls.clear();
    GmFlag = c.gm;
    players.SchoolSpecialId = c.special;
    players.TitleHolders1 = {0, c.holder2, 0};
    orgs.FirstOrgId = c.firstOrg;
    m->OrgId = c.org;
    m->SchoolNo = c.school;
    Tqm_Player* p = players.Ensure(20001);
    p->SetName("Lin");
    p->OrgId = c.org;
    p->SetOrgName("");
    p->SetSectName("Blades");
    p->SetSectTitle("Elder");
    m->DrawNameBlock(100, 100);
    const auto texts = canvas.Of("text");
    ASSERT_EQ(texts.size(), c.lines.size() + 1) << c.what;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(texts[i].text, c.lines[i].first) << c.what;
      EXPECT_EQ(texts[i].textColor, c.lines[i].second) << c.what;
      EXPECT_EQ(texts[i].y, 300 - 118 + 18 * static_cast<int32_t>(i)) << c.what;
    }
    EXPECT_EQ(texts.back().text, "Lin") << c.what;
  }
  // The first organisation's mark takes the place of its words, 20 pixels high.
  canvas.names["org1st"] = 12;
  canvas.calls.clear();
  GmFlag = 0;
  m->SchoolNo = 0;
  orgs.FirstOrgId = 7;
  m->OrgId = 7;
  players.Ensure(20001)->OrgId = 7;
  players.SchoolSpecialId = 0;
  players.TitleHolders1 = {};
  m->DrawNameBlock(100, 100);
  const auto pics = canvas.Of("pic");
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].index, 12);
  EXPECT_EQ(pics[0].y, 300 - 118);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Iron");
  EXPECT_EQ(texts[0].y, 300 - 118 + 20);
}

// The organisation line is the record's organisation name as it is at each
// drawing, and the organisation table's name while the record has none.
TEST_F(ManDrawTest, NameBlockOrganisationLineFollowsTheRecordThenTheTable) {
  Tqm_PlayerManager players;
  Tqm_OrgManager orgs;
  globals.Set(qm_PlayerManager, &players);
  globals.Set(qm_OrgManager, &orgs);
  orgs.Items(orgs.AddSlot(7))->Name = "Iron";
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  Tqm_Player* p = players.Ensure(20001);
  p->SetName("Lin");
  p->OrgId = 7;
  const struct {
    const char* recordOrg;
    const char* line;
  } steps[] = {{"Reed", "Reed"}, {"Reef", "Reef"}, {"", "Iron"}, {"Reed", "Reed"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.recordOrg);
    p->SetOrgName(s.recordOrg);
    canvas.calls.clear();
    m->DrawNameBlock(100, 100);
    const auto texts = canvas.Of("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, s.line);
    EXPECT_EQ(texts[0].textColor, Tqm_Man::kRed);
    EXPECT_EQ(texts[1].text, "Lin");
  }
}

TEST_F(ManDrawTest, NameBlockMedalsOfTheHeadquartersTheOrganisationHolds) {
  Tqm_PlayerManager players;
  Tqm_OrgManager orgs;
  globals.Set(qm_PlayerManager, &players);
  globals.Set(qm_OrgManager, &orgs);
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  m->OrgId = 7;
  players.Ensure(20001)->OrgId = 7;
  canvas.names["god003"] = 52;
  canvas.names["god005"] = 54;
  canvas.names["god006"] = 59;
  canvas.names["xztg001"] = 60;
  // Headquarters 2 and 4 and the sea headquarters; headquarters 6 is not drawn
  // over the name block.
  orgs.HqHolders = {0, 7, 8, 7, 0, 7, 0, 0};
  orgs.SeaHqOrgId = 7;
  canvas.calls.clear();
  m->DrawNameBlock(100, 100);
  const auto pics = canvas.Of("pic");
  ASSERT_EQ(pics.size(), 3u);
  // Three medals: their base 92 above the base point (200, 300); holder 4
  // first at place 3, holder 2 at place 2, the extra holder at place 1.
  const struct {
    int32_t index, x, y;
  } want[] = {{54, 200 + 14, 208 - 60}, {52, 200 - 5, 208 - 78}, {59, 200 - 28, 208 - 78}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pics[i].index, want[i].index) << i;
    EXPECT_EQ(pics[i].x, want[i].x) << i;
    EXPECT_EQ(pics[i].y, want[i].y) << i;
  }
  // Title lines before the organisation's leave the medals where they are.
  players.SchoolSpecialId = 20001;
  canvas.calls.clear();
  m->DrawNameBlock(100, 100);
  const auto below = canvas.Of("pic");
  ASSERT_EQ(below.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(below[i].y, want[i].y) << i;
  players.SchoolSpecialId = 0;
  // No organisation, no medals (the holders' zeros never count).
  m->OrgId = 0;
  players.Ensure(20001)->OrgId = 0;
  canvas.calls.clear();
  m->DrawNameBlock(100, 100);
  EXPECT_TRUE(canvas.Of("pic").empty());
}

// On the race map each rider's name block ends with the horse its race
// entry gives; the own rider's tells the sprint and the speed.
TEST_F(ManDrawTest, TheRaceShowsEachRidersHorseAndTheOwnRidersSprintAndSpeed) {
  Tqm_Role role;
  globals.Set(qm_Role1, &role);
  Tqm_Man* rider = Add(20001, "Lin", 300, 400);
  own->MapNo = Tqm_Man::kRaceMap;
  role.Scene6457Flag = 1;
  role.RaceEntries[1] = {20001, 4, 2};
  role.RaceEntries[3] = {1000, 7, 0};
  role.Sprinting = 1;
  const auto lastTexts = [&](Tqm_Man* m) {
    canvas.calls.clear();
    m->DrawNameBlock(100, 100);
    std::vector<std::string> texts;
    for (const auto& c : canvas.Of("text")) texts.push_back(c.text);
    return texts;
  };
  EXPECT_EQ(lastTexts(rider), (std::vector<std::string>{"Lin", std::string(gamedata::HorseKinds[2].name)}));
  EXPECT_EQ(canvas.Of("text").back().textColor, Tqm_Man::kYellow);
  EXPECT_TRUE(canvas.Of("fill").empty());
  EXPECT_EQ(lastTexts(own), (std::vector<std::string>{"Own", std::string(gamedata::HorseKinds[0].name) + " (状态:冲刺)",
                                                       "Speed:7/10"}));
  ASSERT_EQ(canvas.Of("fill").size(), 1u);
  EXPECT_EQ(canvas.Of("fill")[0].rect.Right - canvas.Of("fill")[0].rect.Left, 70);
  EXPECT_EQ(canvas.Of("text").back().textColor, Tqm_Man::kCyan);
  role.Sprinting = 0;
  EXPECT_EQ(lastTexts(own)[1], std::string(gamedata::HorseKinds[0].name));
  // Off the race map, with the race mode off, or for a character without
  // an entry, no horse line.
  const struct {
    const char* what;
    uint16_t map;
    uint8_t mode;
    Tqm_Man* who;
  } quiet[] = {{"other map", 100, 1, rider}, {"mode off", Tqm_Man::kRaceMap, 0, rider},
               {"no entry", Tqm_Man::kRaceMap, 1, Add(20002, "Wu", 320, 400)}};
  for (const auto& q : quiet) {
    own->MapNo = q.map;
    role.Scene6457Flag = q.mode;
    EXPECT_EQ(lastTexts(q.who).size(), 1u) << q.what;
  }
}

// With the names shown every horse of the frame shows its name, not only
// the one under the mouse; with the names off none does.
TEST_F(ManDrawTest, WithTheNamesShownEveryHorseOfTheFrameShowsItsName) {
  globals.Keep(qm_MapCtrl);
  Tqm_MapCtrl view;
  qm_MapCtrl = &view;
  view.SetMapSize(2000, 1500);
  view.CenterOn(400, 300);
  Tqm_Man* rider = Add(20001, "Rider", 300, 350);
  rider->MapNo = own->MapNo;
  rider->Shown = 1;
  rider->Mount(0);
  ASSERT_NE(rider->Horse, nullptr);
  rider->Horse->Name = "Swift";
  Tqm_PlainPic screen(800, 600);
  for (const uint8_t names : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int(names));
    settings.Options[4] = names;  // "显示人名"
    canvas.calls.clear();
    view.Draw(screen);
    view.DrawOverlays();
    int shown = 0;
    for (const auto& c : canvas.Of("text")) shown += c.text == "Swift";
    EXPECT_EQ(shown, names);
  }
}

TEST_F(ManDrawTest, TheOverlayPassDrawsTheCharactersOfTheDrawListInItsOrderEveryBubbleBeforeAnyName) {
  globals.Keep(qm_MapCtrl);
  Tqm_MapCtrl view;
  qm_MapCtrl = &view;
  Tqm_Man* a = Add(20001, "Near", 300, 450);
  Tqm_Man* b = Add(20002, "Far", 500, 350);
  a->Say("hello");
  b->Say("hi");
  view.AddDrawItem(a, 0, a->X, a->Y);
  view.AddDrawItem(b, 0, b->X, b->Y);
  view.DrawOverlays();
  std::vector<std::string> texts;
  for (const auto& c : canvas.Of("text")) texts.push_back(c.text);
  // The bubbles (speaker and line) of the whole list, then its name blocks:
  // the bubble of the character in front stays under the name behind it.
  EXPECT_EQ(texts, (std::vector<std::string>{"Far", "hi", "Near", "hello", "Far", "Near"}));
  b->BubbleText.clear();

  // Names off: only the bubble.
  settings.Options[4] = 0;  // "显示人名" off
  canvas.calls.clear();
  view.DrawOverlays();
  texts.clear();
  for (const auto& c : canvas.Of("text")) texts.push_back(c.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Near", "hello"}));
}

// Within a layer of the overlay pass the objects of the frame come in the
// draw list's order whatever their kind: a follower's speech standing
// between two speaking characters is drawn over the bubble of the one behind
// it and under the bubble of the one in front.
TEST_F(ManDrawTest, AFollowersSpeechTakesItsPlaceAmongTheCharactersBubbles) {
  globals.Keep(qm_MapCtrl);
  Tqm_MapCtrl view;
  qm_MapCtrl = &view;
  view.SetMapSize(2000, 1500);
  view.CenterOn(400, 300);
  Tqm_Man* far = Add(20001, "Far", 500, 350);
  Tqm_Man* near = Add(20002, "Near", 300, 450);
  for (Tqm_Man* m : {far, near}) {
    m->MapNo = own->MapNo;
    m->Shown = 1;
  }
  far->Say("hi");
  near->Say("hello");
  Tqm_Car* traveller = far->SetFollowerCar(Tqm_Man::kMercenaryCar, 51020);
  ASSERT_NE(traveller, nullptr);
  traveller->X = 450, traveller->Y = 400;
  traveller->Say("road");
  Tqm_PlainPic screen(800, 600);
  view.Draw(screen);
  canvas.calls.clear();
  view.DrawOverlays();
  std::vector<std::string> texts;
  for (const auto& c : canvas.Of("text")) texts.push_back(c.text);
  const auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  ASSERT_LT(at("hello"), static_cast<std::ptrdiff_t>(texts.size()));
  EXPECT_LT(at("hi"), at("road"));
  EXPECT_LT(at("road"), at("hello"));
}

// Riding a scheduled cart: seen from outside no bubble shows and a
// passenger shows no name block; seen from inside the passengers of a cart up
// to 500 stand on the screen, with their bubbles, emotes and on-board name
// blocks there; a cart of 500..699 scrolls with the view.
TEST_F(ManDrawTest, ARidesPassengersShowTheirBubblesEmotesAndNamesOnlyFromInside) {
  globals.Keep(qm_MapCtrl, CarHooks);
  Tqm_Role role;
  globals.Set(qm_Role1, &role);
  Tqm_MapCtrl view;
  qm_MapCtrl = &view;
  view.OriginX = 100;
  view.OriginY = 100;
  canvas.names["fce001"] = 5;
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  m->SchoolNo = 10;
  bool inside = false;
  MapViewHooks.RideSeenFromInside = [&](bool& scene) {
    scene = false;
    return inside;
  };
  CarHooks.RidingCart = [&](const Tqm_Man& m) -> uint16_t { return m.Id == 20001 ? role.FCarriageId : 0; };
  const auto frame = [&] {
    canvas.calls.clear();
    m->Say("hi");
    m->ShowEmote(0, 0);
    view.AddDrawItem(m, 0, m->X, m->Y);
    view.DrawOverlays();
    view.ClearDrawList();
  };
  const auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& c : canvas.Of("text")) out.push_back(c.text);
    return out;
  };
  const std::string school(gamedata::SchoolNames[0]);

  // Not riding: the bubble, the emote and the name block over the map.
  frame();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Lin", "hi", school, "Lin"}));
  ASSERT_EQ(canvas.Of("rect").size(), 1u);
  EXPECT_EQ(canvas.Of("rect")[0].x, 300 - 100 - 50);

  // Riding cart 300 seen from outside: nothing over the passenger.
  role.FCarriageId = 300;
  frame();
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(canvas.Of("rect").empty());

  // Aboard another's ship seen from outside (his figure is not drawn
  // either): no name block.
  role.FCarriageId = 0;
  m->AboardShip = 1;
  m->RideOwnerId = 7;
  frame();
  const std::vector<std::string> aboard = texts();
  EXPECT_EQ(std::count(aboard.begin(), aboard.end(), school), 0);
  m->AboardShip = 0;
  m->RideOwnerId = 0;
  role.FCarriageId = 300;

  // From inside: on the screen, the name block on board.
  inside = true;
  frame();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Lin", "hi", school, "Lin"}));
  const auto lines = canvas.Of("text");
  EXPECT_EQ(lines[0].x, 300 - 83 + 10);
  EXPECT_EQ(lines[0].y, 400 - 118 + 8);
  EXPECT_EQ(lines[2].x, 300 - 40);
  EXPECT_EQ(lines[2].y, 400 - 118 - 74);
  // The name under the school and the (empty) second name's line.
  EXPECT_EQ(lines[3].y, 400 - 118 - 74 + 36);
  ASSERT_EQ(canvas.Of("rect").size(), 1u);
  EXPECT_EQ(canvas.Of("rect")[0].x, 300 - 50);
  EXPECT_EQ(canvas.Of("rect")[0].y, 400 - 200);

  // A cart of 500..699 scrolls with the view.
  role.FCarriageId = 600;
  frame();
  const auto scrolled = canvas.Of("text");
  ASSERT_EQ(scrolled.size(), 4u);
  EXPECT_EQ(scrolled[0].x, 300 - 100 - 83 + 10);
  EXPECT_EQ(scrolled[2].x, 300 - 100 - 40);
  EXPECT_EQ(canvas.Of("rect")[0].x, 300 - 100 - 50);
}

// ---- head effects -----------------------------------------------------------------------

TEST_F(ManDrawTest, HeadEffectsStartWithTheFieldsOfTheirKindAndStyle) {
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  const int32_t slot = men.IndexOfId(20001);
  struct Case {
    const char* what;
    uint8_t style;
    void (Tqm_ManManager::*show)(int32_t);
    uint8_t bit;
    uint32_t delay;
  } cases[] = {
      {"year mark, style 1", 1, &Tqm_ManManager::ShowYearMark, Tqm_Man::kYearMarkBit, 250},
      {"year mark, style 2", 2, &Tqm_ManManager::ShowYearMark, Tqm_Man::kYearMarkBit, 180},
      {"martial mark, style 3", 3, &Tqm_ManManager::ShowMartialMark, Tqm_Man::kMartialMarkBit, 80},
      {"martial mark, style 7 keeps the pace", 7, &Tqm_ManManager::ShowMartialMark, Tqm_Man::kMartialMarkBit, 33},
  };
  for (const Case& c : cases) {
    m->HeadEffectFlags = 0;
    m->HeadEffectDelay = 33;
    m->HeadEffectFrame = 4;
    m->HeadEffectStep = 9;
    men.EffectStyle = c.style;
    (men.*c.show)(slot);
    EXPECT_EQ(m->HeadEffectFlags, c.bit) << c.what;
    EXPECT_EQ(m->HeadEffectKind, c.style) << c.what;
    EXPECT_EQ(m->HeadEffectDelay, c.delay) << c.what;
    EXPECT_EQ(m->HeadEffectFrame, 0) << c.what;
    EXPECT_EQ(m->HeadEffectStep, 0u) << c.what;
    EXPECT_EQ(m->HeadEffectStart, qm_NowTime) << c.what;
  }
  // Missing archives leave the pictures empty; a free slot gets nothing.
  EXPECT_EQ(men.YearPictures[0].Pixels, nullptr);
  men.ShowYearMark(slot + 5);

  // The glow takes an id; hiding it keeps the other effects.
  m->HeadEffectFlags = Tqm_Man::kYearMarkBit;
  men.ShowGlowMark(99999);
  EXPECT_EQ(m->HeadEffectFlags, Tqm_Man::kYearMarkBit);
  men.ShowGlowMark(20001);
  EXPECT_EQ(m->HeadEffectFlags, Tqm_Man::kYearMarkBit | Tqm_Man::kGlowMarkBit);
  EXPECT_EQ(m->HeadEffectDelay, 180u);
  men.HideGlowMark(slot);
  EXPECT_EQ(m->HeadEffectFlags, Tqm_Man::kYearMarkBit);
}

TEST_F(ManDrawTest, TheYearAndMartialMarksStepTheirFramesAndEndByTheirTime) {
  men.YearPictures[1].SetSize(100, 110 * 15);
  men.MartialPictures[2].SetSize(230, 230 * 16);
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  const int32_t slot = men.IndexOfId(20001);
  men.EffectStyle = 2;
  men.ShowYearMark(slot);  // 180 ms a frame
  for (const uint32_t step : {0u, 1u, 180u, 200u}) {
    qm_NowTime += step;
    m->DrawHeadEffects(100, 100);
  }
  qm_NowTime += 15001 - 381;  // 15001 ms after the start
  m->DrawHeadEffects(100, 100);
  EXPECT_EQ(m->HeadEffectFlags, 0);
  auto adds = canvas.Of("add");
  ASSERT_EQ(adds.size(), 4u);
  for (const auto& a : adds) {
    EXPECT_EQ(a.mem, &men.YearPictures[1]);
    EXPECT_EQ(a.x, 300 - 100 - 50);
    EXPECT_EQ(a.y, 400 - 100 - 100);
  }
  // A frame a draw once its time has come (after 0, 180, 360 ms).
  EXPECT_EQ(adds[0].rect.Top, 0);
  EXPECT_EQ(adds[1].rect.Top, 110);
  EXPECT_EQ(adds[2].rect.Top, 2 * 110);
  EXPECT_EQ(adds[3].rect.Top, 3 * 110);
  EXPECT_EQ(adds[3].rect.Bottom - adds[3].rect.Top, 110);

  // Kind 3 of the martial mark: 230-pixel frames from (x - 130, y - 140),
  // clipped at the top of the screen and at the foot of the world area.
  canvas.calls.clear();
  men.EffectStyle = 3;
  men.ShowMartialMark(slot);
  m->Y = 200;
  m->DrawHeadEffects(100, 100);
  m->Y = 100 + 490 + 140;
  m->DrawHeadEffects(100, 100);
  qm_NowTime += 10001;
  m->DrawHeadEffects(100, 100);
  EXPECT_EQ(m->HeadEffectFlags, 0);
  adds = canvas.Of("add");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].mem, &men.MartialPictures[2]);
  EXPECT_EQ(adds[0].x, 300 - 100 - 130);
  EXPECT_EQ(adds[0].y, 0);
  EXPECT_EQ(adds[0].rect.Top, 40);
  EXPECT_EQ(adds[0].rect.Bottom, 230);
  EXPECT_EQ(adds[0].rect.Right - adds[0].rect.Left, 230);
}

TEST_F(ManDrawTest, TheGlowIsDrawnOverTheFigureByTheSceneKind) {
  men.GlowPicture.SetSize(150, 150 * 14);
  for (int32_t y = 0; y < 150 * 14; ++y)
    for (int32_t x = 0; x < 150; ++x) men.GlowPicture.Row(y)[x] = y / 150 == 1 ? 0x0821 : 0;
  Tqm_Man* m = Add(20001, "Lin", 300, 400);
  men.ShowGlowMark(20001);
  uint8_t kind = 0;
  MapViewHooks.SceneKind = [&kind] { return kind; };
  struct Case {
    uint8_t kind;
    int32_t top;  // first lit row, -1 none
  } cases[] = {{0, 400 - 105}, {8, 400 - 105}, {1, 400 - 120}, {6, 400 - 120}, {2, -1}};
  for (const Case& c : cases) {
    kind = c.kind;
    Tqm_PlainPic dest(800, 600);
    std::fill_n(dest.Pixels, 800 * 600, uint16_t{0});
    m->HeadEffectFrame = 0;
    m->HeadEffectStart = qm_NowTime - 181;  // the next frame (1) is due
    m->DrawHeadGlow(0, 0, dest);
    int32_t top = -1;
    for (int32_t y = 0; y < 600 && top < 0; ++y)
      if (dest.Pixel(300, y) != 0) top = y;
    EXPECT_EQ(top, c.top) << int(c.kind);
    EXPECT_EQ(m->HeadEffectFrame, 1) << int(c.kind);
  }
  // After frame 13 comes frame 0.
  m->HeadEffectFrame = 13;
  m->HeadEffectStart = qm_NowTime - 181;
  Tqm_PlainPic dest(800, 600);
  m->DrawHeadGlow(0, 0, dest);
  EXPECT_EQ(m->HeadEffectFrame, 0);
}

// ---- the aura ---------------------------------------------------------------------------

// The aura's picture over the scene: a lit disc on a dark square, laid on
// ground of every brightness (a red above half has the colour's top bit
// set). The glow adds its light inside the disc, the square's dark pixels
// leave the ground as it was.
TEST_F(ManDrawTest, ItsAuraBrightensTheSceneUnderItsGlowAndDarkensNothing) {
  struct KeptMask {
    ~KeptMask() { MaskPic1[0].FreePixels(); }
  } kept;
  ASSERT_FALSE(MaskPic1[0].Allocated);
  MaskPic1[0].SetSize(40, 40);
  constexpr uint16_t kGlow = 0x2004;  // red 4, blue 4
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 40; ++x)
      MaskPic1[0].Row(y)[x] = (x - 20) * (x - 20) + (y - 20) * (y - 20) < 100 ? kGlow : 0;
  Tqm_Man* m = Add(20001, "Lin", 300, 200);
  m->AuraLevel = 1;
  m->Frame = 0;
  for (const uint16_t ground : {uint16_t{0x0841}, uint16_t{0x7BEF}, uint16_t{0x8410}, uint16_t{0xF800},
                                uint16_t{0xFFFF}}) {
    Tqm_PlainPic dest(800, 600);
    std::fill_n(dest.Pixels, 800 * 600, ground);
    m->DrawAura(100, 50, dest);
    const auto add = [](uint16_t a, uint16_t b) {
      const int r = std::min(31, (a >> 11) + (b >> 11)), g = std::min(63, ((a >> 5) & 63) + ((b >> 5) & 63)),
                bl = std::min(31, (a & 31) + (b & 31));
      return static_cast<uint16_t>(r << 11 | g << 5 | bl);
    };
    // The picture is centred on the character's foot point (200, 150 on the screen).
    EXPECT_EQ(dest.Pixel(200, 150), add(ground, kGlow)) << std::hex << ground;
    EXPECT_EQ(dest.Pixel(200 - 18, 150 - 18), ground) << std::hex << ground;  // the square's dark corner
    EXPECT_EQ(dest.Pixel(100, 100), ground) << std::hex << ground;            // beside the picture
  }
}

// ---- the battle mark ------------------------------------------------------------------

TEST_F(ManDrawTest, TheBattleMarkAnimatesOverTheHeadForEightSecondsInTheMarkerPass) {
  globals.Keep(qm_MapCtrl);
  Tqm_MapCtrl view;
  qm_MapCtrl = &view;
  view.OriginX = 100;
  view.OriginY = 100;
  canvas.names["FGT002"] = 9;
  Tqm_Man* a = Add(20001, "Lin", 300, 400);
  Tqm_Man* b = Add(20002, "Wei", 500, 350);
  a->ShowBattleMark();
  EXPECT_EQ(a->BattleMarkPicture, 9);
  view.AddDrawItem(b, 0, b->X, b->Y);
  view.AddDrawItem(a, 0, a->X, a->Y);
  // Frames of 120 ms: 0, then 6 (its sixth frame, index 5), then again 0.
  for (const uint32_t step : {0u, 719u, 1u}) {
    qm_NowTime += step;
    view.DrawBattleMarks();
  }
  // Hidden in disguise state 10; gone after 8000 ms even when shown again later.
  a->HideState = 10;
  view.DrawBattleMarks();
  a->HideState = 0;
  qm_NowTime += 8001 - 720;
  view.DrawBattleMarks();
  EXPECT_EQ(a->BattleMark, 0);
  view.DrawBattleMarks();
  const auto rects = canvas.Of("rect");
  ASSERT_EQ(rects.size(), 3u);
  for (const auto& r : rects) {
    EXPECT_EQ(r.index, 9);
    EXPECT_EQ(r.x, 300 - 100 - 40);
    EXPECT_EQ(r.y, 400 - 100 - 140);
    EXPECT_EQ(r.rect.Right - r.rect.Left, 80);
    EXPECT_EQ(r.rect.Bottom - r.rect.Top, 40);
  }
  EXPECT_EQ(rects[0].rect.Left, 0);
  EXPECT_EQ(rects[1].rect.Left, 5 * 80);
  EXPECT_EQ(rects[2].rect.Left, 0);
}

}  // namespace man_draw_test
