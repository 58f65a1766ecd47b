// Headless renders of the organisation windows that the war news (173),
// headquarters (180) and war-day (181) messages open, over the sample
// pictures and fonts, compared with the stored pictures under
// tests/features/org/pictures/. With FALRENNE_UPDATE_PICTURES=1 the renders
// become the new stored pictures.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "base/qm_bytes.h"
#include "features/bank/wex_bankhandle.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/building/mib_boxselectmenu.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "features/items/drel_itemform.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/drel_orgsnews.h"
#include "gamedata/item_table.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/widget_fixture.h"
#include "org_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/real_pictures.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/bank_view.h"
#include "support/views/building_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "ui/drel_form.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace hq_render_test {

using org_test::Bytes;

using org_test::Field;

class HqRender : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    pictures.emplace("hq", std::vector<std::string>{"pictures_menu", "fonts"});
    globals.Set(DXDraw, &dx);
    globals.Set(qm_StageCtrl, &stage);
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    orgs.Items(orgs.AddSlot(7))->Name = "青龙帮";
    orgs.Items(orgs.AddSlot(8))->Name = "白虎堂";
    orgs.HqHolders[0] = 8;
    orgs.HqHolders[1] = 7;
    orgs.HqIndex = 2;
    role.SetOwnOrgId(7);
  }
  void TearDown() override {
    BankView().FreeBankReciveObjForm();
    BankView().FreeBankItemForm();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    ItemsView().FreeItemWindow();
    handler.ResetForms();
    // The feature windows go first, out of the window manager with them.
    OrgView org;
    org.FreeDrelOrgsNews();
    org.FreeDrelOrgCompetePrice();
    org.FreeDrelViewOrgFightDay();
    org.FreeDrelSetOrgFightDay();
    org.FreeDrelIntegrationRankOrg();
    org.FreeDrelNpcTalk();
    BuildingView building;
    building.FreeZoneWorkForm();
    building.FreeZoneStoreForm();
    building.FreeBoxSelectMenu();
    while (handler.ZOrder.Count() > 2) {
      Tqm_GrBasic* f = handler.ZOrder.Items(handler.ZOrder.Count() - 1);
      handler.RemoveForm(f);
      delete f;
    }
    NpcTalkView().FreeTextWindow();
    pictures.reset();
    OrgTest::TearDown();
  }
  // The message through the stage's dispatcher, then one frame of the
  // window it opened, compared with its stored picture.
  // height, width: of the area shown, when the window's controls reach
  // below it or right of it. slot: the window's slot, a global, or the query
  // that answers the window (null while none).
  template <class Slot>
  void ExpectFrameOf(uint8_t code, const std::string& payload, const Slot& slot, const std::string& name,
                     int32_t height = 0, int32_t width = 0) {
    stage.Dispatch(code, payload);
    const auto window = WindowOf(slot);
    ASSERT_NE(window, nullptr) << name;
    dx.Surface.Fill(0);
    window->Draw(handler);
    const TRect r{window->Left, window->Top, window->Left + std::max(window->Width, width),
                  window->Top + std::max(window->Height, height)};
    test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, r),
                                      test_support::SourceDir() + "/tests/features/org/pictures/" + name + ".sum", name);
  }
  template <class T, class D>
  static T* WindowOf(const std::unique_ptr<T, D>& slot) {
    return slot.get();
  }
  template <class T>
  static T* WindowOf(T* const& global) {
    return global;
  }
  template <class Query>
  static auto WindowOf(const Query& query) -> decltype(query()) {
    return query();
  }

  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
  Tqm_StageCtrl stage;
};

TEST_F(HqRender, TheWarNewsOfCode173MatchesItsStoredPicture) {
  std::string record;
  for (const char* ally : {"朱雀门", "玄武殿", "", "麒麟阁"}) record += Field(ally, 20);
  record += std::string(26 * 21, '\0');
  record += Field("白虎堂", 22) + Field("青龙帮", 22) + Field("玄武殿", 22) + PackLong(2880 + 96 * 2 + 8 * 3 + 5);
  ExpectFrameOf(0xAD, Bytes({10}) + record, [] { return OrgView().DrelOrgsNews(); }, "war_news");
}

TEST_F(HqRender, TheBidsAndTheDonationOfCode180MatchTheirStoredPictures) {
  std::string bids;
  for (const auto& [name, price] : {std::pair<std::string, int64_t>{"青龙帮", 1500000}, {"白虎堂", 980000}})
    bids += std::string(1, static_cast<char>(name.size())) + name + Int64ToBytes(price);
  ExpectFrameOf(0xB4, Bytes({1, 2}) + bids, [] { return OrgView().DrelOrgCompetePrice(); }, "bids");
  role.Bags[3][0] = RoleItemRec{44151, 1, 0, 1, 0, 0};
  role.Bags[3][1] = RoleItemRec{44008, 1, 0, 1, 0, 0};
  role.UsedSlots[3] = 2;
  ExpectFrameOf(0xB4, Bytes({4}) + PackLong(12000) + PackLong(8600) + PackLong(300) + PackLong(45),
                [] { return ItemsView().ItemWindow(); }, "donation");
}

TEST_F(HqRender, TheWarDaysAndTheRankingOfCode181MatchTheirStoredPictures) {
  std::string times;
  for (double t : {46000.875, 0.0, 46001.6666666667, 0.0, 46003.5, 0.0, 0.0, 0.0}) times += Bytes({0}) + DoubleToBytes(t);
  ExpectFrameOf(0xB5, Bytes({9}) + times, [] { return OrgView().DrelViewOrgFightDay(); }, "siege_times");
  ExpectFrameOf(0xB5, Bytes({11}) + PackWord(46000) + Bytes({2, 2, 4, 5}), [] { return OrgView().DrelSetOrgFightDay(); },
                "siege_booking", 280);
  ExpectFrameOf(
      0xB5, Bytes({34}) + PackLong(7) + PackLong(5200) + PackLong(99) + PackLong(4100) + PackLong(8) + PackLong(3900),
      [] { return OrgView().DrelIntegrationRankOrg(); }, "points_ranking");
  ExpectFrameOf(0xB5, Bytes({10}), [] { return OrgView().DrelNpcTalk(); }, "hq_war_talk");
}

TEST_F(HqRender, TheBuildingWindowAndTheStoreOfCode180MatchTheirStoredPictures) {
  TMib_KDraw draw;
  BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  globals.Set(KDraw, &draw);
  OwnMan()->MapNo = 9703;  // a hall: the hall furnishing's groups
  // The work list: kind, stock (u16) per record.
  std::string work;
  for (const auto& [kind, stock] : {std::pair<int, int>{4, 3}, {26, 1}, {14, 12}, {3, 2}, {73, 1}, {42, 4}})
    work += Bytes({static_cast<uint8_t>(kind)}) + PackWord(static_cast<uint16_t>(stock));
  ExpectFrameOf(0xB4, Bytes({5, 1}) + work, [] { return BuildingView().ZoneWorkForm(); }, "zone_work");
  // The store: kind, count, placed per record after the map and four bytes.
  std::string kept;
  for (const auto& [kind, count, placed] : {std::tuple<int, int, int>{4, 3, 1}, {26, 2, 2}, {76, 1, 0}, {100, 30, 12}})
    kept += Bytes({static_cast<uint8_t>(kind)}) + PackWord(static_cast<uint16_t>(count)) +
            PackWord(static_cast<uint16_t>(placed));
  ExpectFrameOf(0xB4, Bytes({7}) + PackWord(9703) + Bytes({0, 0, 0, 0}) + kept, [] { return BuildingView().ZoneStoreForm(); },
                "zone_store");
}

TEST_F(HqRender, TheDiplomacyQuestionsOfCode173MatchTheirStoredPictures) {
  const struct {
    uint8_t sub;
    const char* picture;
  } questions[] = {{1, "war_question"}, {8, "alliance_question"}};
  // Made over the real pictures, as at start-up; freed with the windows.
  qm_OKCancelForm = new Tqm_OKCancelForm();
  handler.AddForm(qm_OKCancelForm);
  for (const auto& q : questions) {
    ExpectFrameOf(0xAD, Bytes({q.sub}) + "白虎堂", qm_OKCancelForm, q.picture);
    qm_OKCancelForm->Cancel();
  }
}

TEST_F(HqRender, TheCabinetMenuAndItsContentsOfCode180MatchTheirStoredPictures) {
  TMib_KDraw draw;
  globals.Set(KDraw, &draw);
  draw.SetMousePos(310, 180);  // where the cabinet was clicked
  handler.MouseX = 340, handler.MouseY = 232;  // over the second row
  ExpectFrameOf(0xB4, Bytes({9, 0, 0}), [] { return BuildingView().BoxSelectMenu(); }, "cabinet_menu");
  EXPECT_EQ(BuildingView().BoxSelectMenu()->Left, 310);
  EXPECT_EQ(BuildingView().BoxSelectMenu()->Top, 180);
  handler.MouseX = handler.MouseY = 0;
  // The contents: item id, item word, item byte, count per record.
  uint16_t position = 0;
  for (const auto& [id, name] : {std::pair<uint16_t, const char*>{44151, "木材"}, {44008, "金创药"}, {30021, "铁剑"}}) {
    gamedata::ItemDataRec& rec = gamedata::ItemRecords[++position];
    rec.SetItemId(id);
    rec.SetName(name);
    gamedata::ItemIdIndex[id] = position;
  }
  gamedata::ItemCount = position;
  std::string records;
  for (const auto& [id, count] : {std::pair<uint16_t, uint8_t>{44151, 12}, {44008, 3}, {30021, 1}})
    records += PackWord(id) + PackWord(0) + Bytes({0, count});
  // The window's buttons and footer reach beyond its own 232 x 278.
  ExpectFrameOf(0xB4, Bytes({10, 0}) + records, [] { return BankView().BankReciveObjForm(); }, "cabinet_contents", 350, 400);
}

}  // namespace hq_render_test
