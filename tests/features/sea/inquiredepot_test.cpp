// The sea headquarters' stock window: the placed devices counted from the
// kept equipment list (whole records only), the stored counts of the five
// devices, the rows built from both, and the window's life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/sea/xut_inquiredepotform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"

namespace inquiredepot_test {

std::string Device(uint8_t type) { return std::string(1, static_cast<char>(type)) + PackWord(100) + PackWord(200) + PackLong(5); }
TXut_InquireDepotForm::StockEntry Stock(uint16_t item, uint16_t count) { return {item, count}; }
std::string Padded(std::string text, size_t width) {
  text.append(width - text.size(), ' ');
  return text;
}

class InquireDepotTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_CommandForm, &panel);
  }
  void TearDown() override {
    SeaView().FreeInquireDepotForm();
    WidgetTest::TearDown();
  }
  Tqm_CommandForm panel;
};

TEST_F(InquireDepotTest, RowsShowTheTotalAndTheStoredCountOfEachDevice) {
  // Two gun towers, a water gate and a small mine placed; one record of an
  // unknown type.
  panel.SeaZoneEquipment = PackWord(5) + Device(30) + Device(20) + Device(30) + Device(60) + Device(99);
  TXut_InquireDepotForm& form = OpenInquireDepotForm();
  EXPECT_EQ(form.Kinds[0].Placed, 2);
  EXPECT_EQ(form.Kinds[2].Placed, 1);
  EXPECT_EQ(form.Kinds[4].Placed, 1);
  EXPECT_EQ(form.Rows[0], "炮塔碉堡");  // nothing shown until the stock arrives
  // The stored counts: the battery and the small mine; another item is skipped.
  form.SetStock({Stock(49054, 3), Stock(40000, 9), Stock(49057, 4)});
  EXPECT_EQ(form.Rows[0], Padded("炮塔碉堡", 20) + Padded("2", 14) + Padded("0", 14));
  EXPECT_EQ(form.Rows[1], Padded("炮台", 20) + Padded("3", 14) + Padded("3", 14));
  EXPECT_EQ(form.Rows[2], Padded("水闸门", 20) + Padded("1", 14) + Padded("0", 14));
  EXPECT_EQ(form.Rows[3], "大水雷");  // none at all keeps the bare name
  EXPECT_EQ(form.Rows[4], Padded("小水雷", 20) + Padded("5", 14) + Padded("4", 14));
  EXPECT_EQ(form.Kinds[4].Total, 5);
}

TEST_F(InquireDepotTest, AnEquipmentListCutShortCountsItsWholeRecords) {
  struct Case {
    const char* name;
    std::string list;
    uint16_t towers;
  };
  const Case cases[] = {
      {"no list yet", "", 0},
      {"the count alone, cut", std::string(1, '\2'), 0},
      {"three said, one and a half there", PackWord(3) + Device(30) + Device(30).substr(0, 4), 1},
      {"two said, two there", PackWord(2) + Device(30) + Device(30), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeaView().FreeInquireDepotForm();
    panel.SeaZoneEquipment = c.list;
    EXPECT_EQ(OpenInquireDepotForm().Kinds[0].Placed, c.towers);
  }
}

TEST_F(InquireDepotTest, TheStockMakesItModalAndItsCloseButtonEndsIt) {
  TXut_InquireDepotForm& form = OpenInquireDepotForm();
  EXPECT_EQ(&OpenInquireDepotForm(), &form);  // one window
  EXPECT_FALSE(handler.Modal);
  form.SetStock({Stock(49053, 1)});
  form.ShowModal();
  EXPECT_TRUE(handler.Modal);
  form.NextPage();
  form.NextPage();
  EXPECT_EQ(form.Page, 1);
  form.PreviousPage();
  EXPECT_EQ(form.Page, 0);
  form.CloseButton->MouseDown(0, 0, 0);
  EXPECT_EQ(SeaView().InquireDepotForm(), nullptr);
  EXPECT_FALSE(handler.Modal);
  handler.ResetForms();
}

}  // namespace inquiredepot_test
