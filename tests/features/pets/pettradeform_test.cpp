// The pet trade window's item grid and pages: the rows follow the item
// count, the arrows and the thumbs stay within them, a right click on a cell
// withdraws only the buyer's own item while the offer may change, and the
// paint shows the traders, the page's rows and the pet's figure.
#include "features/org/org_fixture.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/rf_pettradeform.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_scroll.h"
#include "support/hex.h"
#include "support/views/pets_view.h"

namespace pettradeform_test {

class PetTradeFormTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    PetsView().PlacePetTradeForm(std::make_unique<Trf_PetTradeForm>());
    handler.AddForm(PetsView().PetTradeForm());
  }
  Trf_PetTradeForm& Form() { return *PetsView().PetTradeForm(); }
  // n items of id 1001 (words 1..n) listed on the buyer's side.
  void ListItems(int n) {
    for (int i = 1; i <= n; ++i) Form().AddListedItem(1001, static_cast<uint16_t>(i), 0);
  }
};

TEST_F(PetTradeFormTest, TheItemRowsScrollWithinTheList) {
  struct Case {
    int items;
    int32_t rows;
    int32_t lastTop;
  };
  for (const Case& c : {Case{0, 5, 0}, Case{7, 9, 3}, Case{12, 11, 5}}) {
    SCOPED_TRACE(c.items);
    Form().Start(2);
    ListItems(c.items);
    EXPECT_EQ(Form().Grid.Rows, c.rows);
    for (int i = 0; i < 10; ++i) Form().Grid.DownClick();
    EXPECT_EQ(Form().Grid.TopRow, c.lastTop);
    if (c.lastTop > 0) {
      EXPECT_EQ(Form().Grid.Thumb->Top, 136 + 153);
    }
    for (int i = 0; i < 10; ++i) Form().Grid.UpClick();
    EXPECT_EQ(Form().Grid.TopRow, 0);
    EXPECT_EQ(Form().Grid.Thumb->Top, 136);
  }
  // Dragging the thumb a third of the way down shows row 1 of 0..3.
  Form().Start(2);
  ListItems(7);
  Form().Grid.Thumb->Top = 136 + 51;
  Form().Grid.ThumbMoved();
  EXPECT_EQ(Form().Grid.TopRow, 1);
  // A removal that matches nothing still sets the rows; one that matches
  // shrinks them and keeps the top row within them.
  Form().Grid.DownClick();
  Form().Grid.DownClick();
  Form().RemoveListedItem(1001, 99, 0);
  EXPECT_EQ(Form().Grid.Rows, 9);
  Form().RemoveListedItem(1001, 1, 0);
  Form().RemoveListedItem(1001, 2, 0);
  EXPECT_EQ(Form().Grid.Rows, 8);
  EXPECT_EQ(Form().Grid.TopRow, 2);
}

TEST_F(PetTradeFormTest, ARightClickWithdrawsOnlyTheBuyersListedItem) {
  struct Case {
    const char* name;
    uint8_t side;
    uint8_t editable;
    int cell;  // index of the cell in the grid
    const char* sent;
    bool modalAfter;
  };
  const Case cases[] = {
      {"buyer's item", 2, 1, 1, "97 17 02 E9 03 02 00 00 01", false},
      {"beyond the list", 2, 1, 4, "", false},
      {"seller", 1, 1, 0, "", false},
      {"confirmed offer", 2, 0, 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    Form().Start(c.side);
    ListItems(3);
    Form().OwnConfirmation = c.editable;
    handler.SetModal(true, &Form());
    Form().Grid.Cells[static_cast<size_t>(c.cell)]->RightMouseDown({}, 0, 0);
    EXPECT_EQ(sent.empty() ? std::string() : test_support::Hex(sent.back()), c.sent);
    EXPECT_EQ(handler.Modal, c.modalAfter);
  }
}

TEST_F(PetTradeFormTest, TheCellsShowTheScrolledItems) {
  Form().Start(2);
  ListItems(7);
  Form().Grid.DownClick();
  // Row 0 of the grid is list row 1: items 3 and 4; the last row shows
  // item 7 and an empty cell.
  EXPECT_EQ(Form().Grid.Cells[0]->ShownEntry().Word, 3);
  EXPECT_EQ(Form().Grid.Cells[1]->ShownEntry().Word, 4);
  EXPECT_EQ(Form().Grid.Cells[4]->ShownEntry().Word, 7);
  EXPECT_EQ(Form().Grid.Cells[5]->ShownEntry().ItemId, 0);
}

TEST_F(PetTradeFormTest, PagesShowTheOfferedPetsValues) {
  Form().Start(1);
  Trf_PetTradeForm::Offer offer;
  offer.Kind = 52003;
  offer.FirstTrader = "me";
  offer.SecondTrader = "Pal";
  offer.Tameness = 60;
  offer.Strength = 33;
  offer.Mood = 10;  // angry
  offer.Sick = 1;
  offer.GrowthPoints = 4;
  Form().ShowOffer(offer);
  EXPECT_EQ(Form().PictureId, Tqm_Role::PetPictureOfKind(52003));
  Form().SetPrice(500);
  EXPECT_EQ(Form().MoneyLabel->Caption, "500");
  EXPECT_EQ(Form().AnimationDelay(), 400);

  canvas.calls.clear();
  Form().Paint();
  const auto texts = canvas.Of("text");
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].x, Form().Left + 112 + (154 - 9 * 2) / 2);
  EXPECT_EQ(texts[1].x, Form().Left + 333 + (119 - 9 * 3) / 2);
  EXPECT_EQ(texts[2].text, "驯服度");
  EXPECT_EQ(texts[3].text, "60");

  struct PageCase {
    uint8_t page;
    int32_t thumbLeft;
    std::vector<std::string> cells;  // label, value, ...
  };
  const PageCase pages[] = {
      {2, 97 + 82, {"力量", "33", "体能", "0", "速度", "0", "情绪", "愤怒", "状态", "生病"}},
      {3, 97 + 165, {"成长点数", "4"}},
  };
  for (const PageCase& p : pages) {
    SCOPED_TRACE(int{p.page});
    Form().NextPageClick();
    EXPECT_EQ(Form().Page, p.page);
    EXPECT_EQ(Form().PageThumb->Left, p.thumbLeft);
    std::vector<std::string> shown;
    for (const auto& row : Form().InfoRows()) {
      shown.push_back(row.Label);
      shown.push_back(row.Value);
    }
    EXPECT_EQ(shown, p.cells);
  }
  Form().NextPageClick();
  EXPECT_EQ(Form().Page, 3);
  EXPECT_EQ(Form().InfoRows()[0].ValueX, 166);
  // Dragging the page thumb to the far left shows page 1.
  Form().PageThumb->Left = 97;
  Form().PageThumbMoved();
  EXPECT_EQ(Form().Page, 1);
}

}  // namespace pettradeform_test
