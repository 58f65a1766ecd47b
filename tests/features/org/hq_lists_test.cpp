// The organisation war news and the headquarters bids, the siege booking
// and times windows and the headquarters points ranking.
#include <cmath>
#include <limits>

#include "base/qm_bytes.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_listboxes.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/shape_pack.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/drel_orgsnews.h"
#include "gamedata/const_texts.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"
#include "handlers/handlers.h"
#include "org_fixture.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/views/building_view.h"
#include "support/views/org_view.h"

namespace hq_lists_test {

using org_test::Bytes;

using org_test::Field;

// The news record: 30 allies, the declaring, declared-on and asked
// organisations and the war's end.
std::string NewsRecord(const std::vector<std::string>& allies, const std::string& a, const std::string& b,
                       const std::string& c, uint32_t end) {
  std::string r;
  for (size_t k = 0; k < 30; ++k) r += Field(k < allies.size() ? allies[k] : "", 20);
  return r + Field(a, 22) + Field(b, 22) + Field(c, 22) + PackLong(end);
}

std::string Bid(const std::string& name, int64_t price) {
  return std::string(1, static_cast<char>(name.size())) + name + Int64ToBytes(price);
}

class HqLists : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    orgs.Items(orgs.AddSlot(7))->Name = "青龙";
    orgs.Items(orgs.AddSlot(8))->Name = "白虎";
    role.SetOwnOrgId(7);
  }
  void TearDown() override {
    handler.ResetForms();
    // The war windows the module holds go first, out of the window manager with them.
    OrgView org;
    org.FreeDrelOrgsNews();
    org.FreeDrelOrgCompetePrice();
    org.FreeDrelSetOrgFightDay();
    org.FreeDrelViewOrgFightDay();
    org.FreeDrelIntegrationRankOrg();
    for (Tqm_GrBasic* f : Forms()) {
      handler.RemoveForm(f);
      delete f;
    }
    OrgTest::TearDown();
  }
  // The windows of these tests still registered.
  std::vector<Tqm_GrBasic*> Forms() {
    std::vector<Tqm_GrBasic*> out;
    for (int32_t i = 0; i < handler.ZOrder.Count(); ++i) {
      Tqm_GrBasic* f = handler.ZOrder.Items(i);
      if (dynamic_cast<TDrel_OrgListForm*>(f) || dynamic_cast<TDrel_ViewOrgFightDay*>(f) ||
          dynamic_cast<TDrel_SetOrgFightDay*>(f))
        out.push_back(f);
    }
    return out;
  }
  std::vector<std::string> TextsAt(int32_t x) {
    std::vector<std::string> out;
    for (const auto& c : canvas.Of("text"))
      if (c.x == x) out.push_back(c.text);
    return out;
  }
};

TEST_F(HqLists, TheWarRowSaysWhoDeclaredOnWhomFromTheOwnSide) {
  const std::string t = "，战争结束时间：2月3日卯时5刻";
  const uint32_t end = 2880 + 96 * 2 + 8 * 3 + 5;
  struct Case {
    std::string a, b, c, left, right;
  };
  const Case cases[] = {
      {"青龙", "白虎", "", "白虎(被宣战)", "本组织向白虎宣战" + t},
      {"青龙", "白虎", "玄武", "白虎(被宣战)", "本组织向白虎宣战_而白虎向玄武求援" + t},
      {"白虎", "青龙", "", "白虎(宣战)", "白虎向我方宣战" + t},
      {"白虎", "青龙", "玄武", "白虎(宣战)", "白虎向我方宣战_本组织向玄武求援" + t},
      {"白虎", "玄武", "青龙", "白虎(求援)", "白虎向玄武宣战_玄武向我方求援" + t},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    OpenOrgsNews(NewsRecord({}, c.a, c.b, c.c, end));
    ASSERT_NE(OrgView().DrelOrgsNews(), nullptr);
    ASSERT_FALSE(OrgView().DrelOrgsNews()->LeftRows.empty());
    EXPECT_EQ(OrgView().DrelOrgsNews()->LeftRows[0], c.left);
    EXPECT_EQ(OrgView().DrelOrgsNews()->RightRows[0], c.right);
  }
}

TEST_F(HqLists, NewsRowsFollowTheWarTextsWidthAndListTheAllies) {
  struct Case {
    std::string a, b, c;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      // No war: the allies only.
      {"", "", "", {"朱雀", "玄武"}},
      // 28 + 2 bytes: 240 pixels, one blank row.
      {"青龙", "bb", "", {"bb(被宣战)", "", "朱雀", "玄武"}},
      // 41 + 22 bytes: 504 pixels, two.
      {"青龙", "bb", std::string(22, 'c'), {"bb(被宣战)", "", "", "朱雀", "玄武"}},
      // 103 bytes: 824 pixels, three.
      {"青龙", std::string(22, 'b'), std::string(22, 'c'), {std::string(22, 'b') + "(被宣战)", "", "", "", "朱雀", "玄武"}},
      // A war between others: no war row.
      {"白虎", "玄武", "", {"朱雀", "玄武"}},
  };
  for (const Case& c : cases) {
    OpenOrgsNews(NewsRecord({"朱雀", "", "玄武"}, c.a, c.b, c.c, 0));
    EXPECT_EQ(OrgView().DrelOrgsNews()->LeftRows, c.left);
    EXPECT_EQ(OrgView().DrelOrgsNews()->RightRows.back(), "结盟");
  }
  // Without an organisation no war row is made.
  role.SetOwnOrgId(0);
  OpenOrgsNews(NewsRecord({"朱雀"}, "青龙", "白虎", "", 0));
  EXPECT_EQ(OrgView().DrelOrgsNews()->LeftRows, std::vector<std::string>{"朱雀"});
}

TEST_F(HqLists, AShortNewsRecordIsReadAsFarAsItGoes) {
  const std::string whole = NewsRecord({"朱雀"}, "白虎", "青龙", "", 96);
  // Cut inside the declared-on name (the own one): no war row yet.
  for (size_t size : {size_t{0}, size_t{10}, size_t{656}, size_t{699}}) {
    SCOPED_TRACE(size);
    OpenOrgsNews(whole.substr(0, size));
    std::vector<std::string> expected;
    if (size >= 699) expected = {"白虎(宣战)", ""};
    if (size >= 10) expected.push_back("朱雀");
    EXPECT_EQ(OrgView().DrelOrgsNews()->LeftRows, expected);
  }
  // The end time cut off reads as zero.
  EXPECT_EQ(OrgView().DrelOrgsNews()->RightRows[0], "白虎向我方宣战，战争结束时间：");
}

TEST_F(HqLists, GameTimesCountQuarterHoursOfTheGameCalendar) {
  const std::pair<uint32_t, std::string> cases[] = {
      {0, ""},
      {1, "1月1日子时1刻"},
      {2880 + 96 * 2 + 8 * 3 + 5, "2月3日卯时5刻"},
      {34560 + 95, "1月1日亥时7刻"},
      {34559, "12月30日亥时7刻"},
  };
  for (const auto& [quarters, text] : cases) EXPECT_EQ(TDrel_OrgsNews::FormatGameTime(quarters), text) << quarters;
}

TEST_F(HqLists, EveryNewsMessageMakesAWindowThatItsCloseButtonFrees) {
  OpenOrgsNews(NewsRecord({"朱雀"}, "", "", "", 0));
  TDrel_OrgsNews* first = OrgView().DrelOrgsNews();
  OpenOrgsNews(NewsRecord({"玄武"}, "", "", "", 0));
  TDrel_OrgsNews* second = OrgView().DrelOrgsNews();
  ASSERT_NE(first, second);
  EXPECT_EQ(Forms().size(), 2u);
  first->CloseButton->MouseDown(0, 0, 0);
  Tick();
  EXPECT_EQ(Forms(), std::vector<Tqm_GrBasic*>{second});
  EXPECT_EQ(OrgView().DrelOrgsNews(), second);
  second->CloseButton->MouseDown(0, 0, 0);
  Tick();
  EXPECT_TRUE(Forms().empty());
  EXPECT_EQ(OrgView().DrelOrgsNews(), nullptr);
  EXPECT_EQ(handler.ModalRoot, nullptr);
}

TEST_F(HqLists, BidsAreNumberedWithTheirPricesRightAligned) {
  orgs.HqIndex = 2;
  OpenOrgCompetePrice(3, Bid("aa", 1500) + Bid("b", -3) + Bytes({5}) + "cut");
  ASSERT_NE(OrgView().DrelOrgCompetePrice(), nullptr);
  EXPECT_EQ(OrgView().DrelOrgCompetePrice()->LeftRows, (std::vector<std::string>{"1_aa", "2_b"}));
  EXPECT_EQ(OrgView().DrelOrgCompetePrice()->RightRows, (std::vector<std::string>{"1500", "-3"}));
  EXPECT_EQ(OrgView().DrelOrgCompetePrice()->Title, "「" + std::string(gamedata::HqNames[3]) + "」竞标情况");
  canvas.calls.clear();
  Frame();
  EXPECT_EQ(TextsAt(105 + 488 - 32), std::vector<std::string>{"1500"});
  EXPECT_EQ(TextsAt(105 + 488 - 16), std::vector<std::string>{"-3"});
}

// A further bidding list, here of another headquarters, fills the open
// window again: its title and rows are the new list's, the page and the
// selection stay. A closed window opens again with the next list.
TEST_F(HqLists, AFurtherBiddingListFillsTheOpenWindowAgain) {
  Tqm_StageCtrl stage(&sender);
  const auto bids = [](const char* prefix, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += Bid(prefix + std::to_string(k), 100 + k);
    return out;
  };
  stage.Dispatch(0xB4, Bytes({1, 3}) + bids("aa", 14));
  TDrel_OrgCompetePrice* form = OrgView().DrelOrgCompetePrice();
  ASSERT_NE(form, nullptr);
  form->ScrollDown();
  form->Selected = 2;
  stage.Dispatch(0xB4, Bytes({1, 4}) + bids("c", 13));
  EXPECT_EQ(OrgView().DrelOrgCompetePrice(), form);
  EXPECT_EQ(Forms(), std::vector<Tqm_GrBasic*>{form});
  EXPECT_EQ(form->Title, "「" + std::string(gamedata::HqNames[4]) + "」竞标情况");
  EXPECT_EQ(form->RowCount, 13);
  EXPECT_EQ(form->TopRow, 1);
  EXPECT_EQ(form->Selected, 2);
  canvas.calls.clear();
  Frame();
  const std::vector<std::string> left = TextsAt(105 + 80);
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left[1], "2_c1") << "the first shown row after the header is the second bid of the new list";
  form->CloseButton->MouseDown(0, 0, 0);
  Tick();
  ASSERT_EQ(OrgView().DrelOrgCompetePrice(), nullptr);
  stage.Dispatch(0xB4, Bytes({1, 5}) + bids("e", 3));
  ASSERT_NE(OrgView().DrelOrgCompetePrice(), nullptr);
  EXPECT_EQ(OrgView().DrelOrgCompetePrice()->RowCount, 3);
}

TEST_F(HqLists, ElevenRowsOrFewerNeverScroll) {
  std::vector<std::string> allies;
  for (int i = 0; i < 11; ++i) allies.push_back("org" + std::to_string(i));
  OpenOrgsNews(NewsRecord(allies, "", "", "", 0));
  TDrel_OrgsNews& few = *OrgView().DrelOrgsNews();
  few.ScrollDown();
  EXPECT_EQ(few.TopRow, 0);
  EXPECT_EQ(few.Thumb->Top, 100);
  few.ScrollUp();
  EXPECT_EQ(few.TopRow, 0);
  for (int i = 11; i < 15; ++i) allies.push_back("org" + std::to_string(i));
  OpenOrgsNews(NewsRecord(allies, "", "", "", 0));
  TDrel_OrgsNews& many = *OrgView().DrelOrgsNews();
  many.ScrollDown();
  EXPECT_EQ(many.TopRow, 1);
  EXPECT_EQ(many.Thumb->Top, 100 + 205 / 4);
  for (int i = 0; i < 5; ++i) many.ScrollDown();
  EXPECT_EQ(many.TopRow, 4);
  // A press on a row picks it.
  many.MouseDown(0, 105 + 90, 65 + 110 + 20 * 2 + 5);
  EXPECT_EQ(many.Selected, 6);
}

TEST_F(HqLists, TheBookingPopUpRefusesBookedSlotsAndTheConfirmSendsTheChoice) {
  orgs.HqIndex = 2;
  orgs.HqHolders[1] = 7;
  // Slot 2 of the first day booked for headquarters 2 (ours), slot 4 for 5.
  OpenSetOrgFightDay(PackWord(46000) + Bytes({2, 2, 4, 5}));
  ASSERT_NE(OrgView().DrelSetOrgFightDay(), nullptr);
  TDrel_SetOrgFightDay& w = *OrgView().DrelSetOrgFightDay();
  EXPECT_EQ(w.FirstDay, "2025-12-9");
  EXPECT_EQ(w.OwnBooking, "2025-12-9   16:00°17:30");
  EXPECT_FALSE(w.SecondDrop->Visible);
  w.ShowFirstDay();
  // The pop-up is drawn over its window and takes the mouse.
  canvas.calls.clear();
  handler.SetMousePos(402 + 10, 280 + 10 + 18 * 2 + 2);
  handler.DrawAll();
  bool drawn = false;
  for (const auto& c : canvas.Of("text")) drawn = drawn || (c.text == w.Pop->Rows[4] && c.x == 406 && c.y == 280 + 82);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(handler.Hover, w.Pop);
  EXPECT_EQ(w.Pop->Rows[0], "14:00?5:30");
  EXPECT_TRUE(w.IsSlotBooked(3));
  EXPECT_EQ(w.BookedText(3), std::string(gamedata::HqNames[5]) + "已预定");
  // The booked row cannot be chosen; a free one can.
  w.Pop->MouseDown(0, 402 + 10, 280 + 10 + 18 * 3 + 2);
  EXPECT_EQ(w.Pop->Tag, -1);
  w.Pop->MouseDown(0, 402 + 10, 280 + 10 + 18 * 2 + 2);
  EXPECT_EQ(w.Pop->Tag, 3);
  w.ConfirmClick();
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x94, 0x0A, 3})});
  EXPECT_EQ(OrgView().DrelSetOrgFightDay(), nullptr);
  // Without a choice nothing is sent, and the window closes all the same.
  Tick();
  sent.clear();
  OpenSetOrgFightDay(PackWord(46000));
  OrgView().DrelSetOrgFightDay()->ConfirmClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(OrgView().DrelSetOrgFightDay(), nullptr);
}

TEST_F(HqLists, OpeningTimesShowNothingForZeroOrNoNumberAndNoOwnerAsNone) {
  EXPECT_EQ(TDrel_ViewOrgFightDay::TimeText(46000.5), "2025/12/09 , 12:00:00");
  for (double bad : {0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(TDrel_ViewOrgFightDay::TimeText(bad), "") << bad;
  orgs.HqHolders[0] = 8;
  std::string payload;
  payload += Bytes({0}) + DoubleToBytes(46000.5);
  payload += Bytes({0}) + DoubleToBytes(std::nan(""));
  OpenViewOrgFightDay(payload + Bytes({0, 1, 2}));
  ASSERT_NE(OrgView().DrelViewOrgFightDay(), nullptr);
  EXPECT_EQ(OrgView().DrelViewOrgFightDay()->Times[0], "2025/12/09 , 12:00:00");
  EXPECT_EQ(OrgView().DrelViewOrgFightDay()->Times[1], "");
  Frame();
  const std::vector<std::string> owners = TextsAt(105 + 145);
  ASSERT_EQ(owners.size(), 7u);  // the header, its rule and five headquarters
  EXPECT_EQ(owners[2], "白虎");
  EXPECT_EQ(owners[3], "无");
}

TEST_F(HqLists, TheRankingKeepsItsRanksAndShowsUnknownOrganisationsAsNone) {
  OpenIntegrationRankOrg(PackLong(7) + PackLong(300) + PackLong(0) + PackLong(0) + PackLong(99) + PackLong(5) +
                         PackLong(8) + Bytes({1, 2}));
  ASSERT_NE(OrgView().DrelIntegrationRankOrg(), nullptr);
  TDrel_IntegrationRankOrg* first = OrgView().DrelIntegrationRankOrg();
  EXPECT_EQ(first->Entries[3].OrgId, 0);  // a cut entry is not read
  Frame();
  EXPECT_EQ(TextsAt(105 + 80), (std::vector<std::string>{"名次", "------", "1", "3"}));
  EXPECT_EQ(TextsAt(105 + 145), (std::vector<std::string>{"组      织", "----------", "青龙", "无"}));
  EXPECT_EQ(TextsAt(105 + 300), (std::vector<std::string>{"积分统计", "------------", "300", "无"}));
  // Every list is a new window; its close button frees it.
  OpenIntegrationRankOrg(PackLong(8) + PackLong(1));
  EXPECT_NE(OrgView().DrelIntegrationRankOrg(), first);
  first->CloseButton->MouseDown(0, 0, 0);
  Tick();
  EXPECT_EQ(Forms(), std::vector<Tqm_GrBasic*>{OrgView().DrelIntegrationRankOrg()});
}

TEST_F(HqLists, TheGameStagesEndFreesEveryWarWindow) {
  OpenOrgsNews(NewsRecord({"朱雀"}, "", "", "", 0));
  OpenOrgsNews(NewsRecord({"玄武"}, "", "", "", 0));
  OpenOrgCompetePrice(1, "");
  OpenIntegrationRankOrg(PackLong(7) + PackLong(1));
  OpenIntegrationRankOrg(PackLong(8) + PackLong(2));
  OpenViewOrgFightDay("");
  OpenSetOrgFightDay("");
  // A closed window is the window manager's to free.
  OrgView().RankOrgWindows().front()->CloseAndFree();
  EXPECT_EQ(OrgView().RankOrgWindows().size(), 1u);
  FreeOrgWarWindows();
  FreeSiegeWindows();
  Tick();
  EXPECT_TRUE(Forms().empty());
  EXPECT_TRUE(OrgView().OrgsNewsWindows().empty());
  EXPECT_TRUE(OrgView().RankOrgWindows().empty());
  EXPECT_EQ(OrgView().DrelOrgsNews(), nullptr);
  EXPECT_EQ(OrgView().DrelIntegrationRankOrg(), nullptr);
  EXPECT_EQ(OrgView().DrelSetOrgFightDay(), nullptr);
}

}  // namespace hq_lists_test

namespace hq_lists_test {

TEST_F(HqLists, AFailedArrangementAsksAgainOnlyInsideAHeadquarters) {
  Tqm_StageCtrl stage(&sender);
  struct Case {
    uint16_t map;
    std::string sentBytes;
    const char* lastNote;
  } cases[] = {{9607, std::string("\x93\x04", 2) + PackWord(9607), "布置总坛失败"},
               {9712, std::string("\x93\x04", 2) + PackWord(9712), "布置总坛失败"},
               {9512, "", "在总坛内才能布置"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    sent.clear();
    OwnMan()->SetMapNumber(c.map);
    OnHeadquarters(Bytes({6, 2}));
    EXPECT_EQ(sent, c.sentBytes.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sentBytes});
    EXPECT_EQ(Notes().back(), c.lastNote);
  }
  sent.clear();
  OnHeadquarters(Bytes({6, 1}));
  EXPECT_EQ(Notes().back(), "布置总坛成功");
  EXPECT_TRUE(sent.empty());
}

}  // namespace hq_lists_test

namespace hq_lists_test {

TEST_F(HqLists, TheZoneStoreListsTheOwnMapsNamedKinds) {
  BuildingView building;
  Tqm_StageCtrl stage(&sender);
  const auto store = [](uint16_t map, std::initializer_list<std::array<int, 3>> records) {
    std::string p = Bytes({7}) + PackWord(map) + std::string(4, '\0');
    for (const auto& rec : records) {
      p += Bytes({rec[0]});
      p += PackWord(static_cast<uint16_t>(rec[1]));
      p += PackWord(static_cast<uint16_t>(rec[2]));
    }
    return p;
  };
  const auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  OwnMan()->SetMapNumber(9607);
  // Another map's store changes nothing.
  OnHeadquarters(store(9608, {{98, 5, 1}}));
  EXPECT_EQ(building.ZoneStoreForm(), nullptr);
  // On a yard map the banners are left out; a kind without a group name
  // has no row; a record cut short is not read.
  OnHeadquarters(store(9607, {{98, 5, 1}, {42, 2, 0}, {3, 4, 4}, {200, 1, 0}}) + Bytes({75, 1}));
  ASSERT_NE(building.ZoneStoreForm(), nullptr);
  EXPECT_TRUE(building.ZoneStoreForm()->Visible);
  EXPECT_EQ(building.ZoneStoreForm()->Entries.size(), 3u);
  EXPECT_EQ(building.ZoneStoreForm()->List->Items,
            (std::vector<std::string>{pad("石墙", 20) + pad("5", 14) + pad("4", 14),
                                      pad("双人床", 20) + pad("4", 14) + pad("0", 14)}));
  // While the window is open a further store message only shows it again,
  // on the page the scroll-down button turned to.
  TMib_ZoneStoreForm& w = *building.ZoneStoreForm();
  for (int32_t i = 0; i < w.Children.Count(); ++i)
    if (auto* b = dynamic_cast<Tqm_Button*>(w.Child(i)); b && b->Left == 516 && b->Top == 305) b->MouseDown(0, 0, 0);
  EXPECT_EQ(w.Page, 1);
  OnHeadquarters(store(9607, {{100, 1, 0}}));
  EXPECT_EQ(building.ZoneStoreForm()->Entries.size(), 3u);
  EXPECT_EQ(building.ZoneStoreForm()->Page, 1);
  building.ZoneStoreForm()->CloseClick();
  handler.ResetForms();
  EXPECT_EQ(building.ZoneStoreForm(), nullptr);
  // In a hall the banners are kept; gates count as their stone kind.
  OwnMan()->SetMapNumber(9702);
  OnHeadquarters(store(9702, {{42, 2, 1}, {77, 1, 0}}));
  ASSERT_NE(building.ZoneStoreForm(), nullptr);
  EXPECT_EQ(building.ZoneStoreForm()->List->Items,
            (std::vector<std::string>{pad("幡", 20) + pad("2", 14) + pad("1", 14),
                                      pad("石门", 20) + pad("1", 14) + pad("1", 14)}));
  building.FreeZoneStoreForm();
}

}  // namespace hq_lists_test

namespace hq_lists_test {

TEST_F(HqLists, AReceivedLayoutBecomesTheZoneWithItsFixedStructures) {
  BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KBuildingNPC& layout = *BuildingView().MibKBuildingNPC();
  TMib_KDraw draw;
  globals.Set(KDraw, &draw);
  Tqm_StageCtrl stage(&sender);
  std::vector<building_packs::ShapeRecipe> shapes(100);
  for (building_packs::ShapeRecipe& k : shapes) k.parts = {{600, 0, 0, 0}};
  draw.Packs.LoadShapes(building_packs::ShapePack(shapes));
  OwnMan()->SetMapNumber(9602);
  draw.SetupZone(9602);
  layout.AddZoneEntry(13, 50, 50, 1, 1, 1);  // the zone's earlier layout goes
  // Two buildings; a record cut short is not read.
  OnHeadquarters(Bytes({8, 12, 44, 68, 76, 44, 70, 13}));
  const TMib_KBuildingNPC::Layer& zone = layout.Zones[4];
  EXPECT_EQ(zone[0].Kind, 12);
  EXPECT_EQ(zone[0].Code, 45006);
  EXPECT_EQ(zone[1].Kind, 76);
  EXPECT_EQ(zone[1].B, 70);
  // The banners at column 90 and the vermilion bird follow.
  EXPECT_EQ(zone[2].Kind, 42);
  EXPECT_EQ(zone[2].A, 90);
  EXPECT_EQ(zone[2].B, 45);
  EXPECT_EQ(zone[10].Kind, 94);
  EXPECT_EQ(zone[11].Kind, 0);
  EXPECT_EQ(layout.Counts[4], 11);
  // The grid: the room is walkable, the gate blocks its cell, and its
  // passage stays open though the tower stands there.
  EXPECT_TRUE(draw.IsCellBlocked(44, 70));
  EXPECT_FALSE(draw.IsCellBlocked(44, 68));
  EXPECT_FALSE(draw.IsCellBlocked(41, 60));
  EXPECT_TRUE(draw.IsCellBlocked(10, 10));
}

TEST_F(HqLists, TheWorkListOpensTheBuildingWindowWithTheStockAndTheZonesBuildings) {
  BuildingView building;
  building.PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KBuildingNPC& layout = *building.MibKBuildingNPC();
  TMib_KDraw draw;
  globals.Set(KDraw, &draw);
  Tqm_SceneCtrl scene;
  globals.Set(qm_SceneCtrl, &scene);
  Tqm_StageCtrl stage(&sender);
  OwnMan()->SetMapNumber(9606);
  layout.AddZoneEntry(100, 120, 100, 1, 1, 1);
  scene.SceneKind = 6;
  // Stocks of the stone wall, the arrow tower and the stone gate (as 77).
  OnHeadquarters(Bytes({5, 1, 98, 7, 0, 100, 2, 1, 77, 3, 0, 101}));
  ASSERT_NE(building.ZoneWorkForm(), nullptr);
  EXPECT_EQ(scene.SceneKind, 7);
  EXPECT_EQ(draw.YardGroups[0].Stock, 7);
  EXPECT_EQ(draw.YardGroups[2].Stock, 258);
  EXPECT_EQ(draw.YardGroups[7].Stock, 3);
  EXPECT_EQ(layout.Working[0].Kind, 100);  // taken without stock
  EXPECT_EQ(draw.YardGroups[2].Stock, 258);
  EXPECT_EQ(draw.PlaceKind, 0);
  ASSERT_EQ(building.ZoneWorkForm()->List->Items.size(), 9u);
  EXPECT_EQ(building.ZoneWorkForm()->List->Items[0], "石墙        7");
  EXPECT_EQ(building.ZoneWorkForm()->List->Items[7], "石门        3");
  // Confirming commits the working layer and leaves the arranging.
  sent.clear();
  ZoneWorkConfirm();
  EXPECT_EQ(building.ZoneWorkForm(), nullptr);
  EXPECT_EQ(scene.SceneKind, 6);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x93\x05", 2) + PackWord(9606) + Bytes({100, 120, 100}));
}

}  // namespace hq_lists_test
