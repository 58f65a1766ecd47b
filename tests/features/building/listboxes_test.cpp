// The list boxes of the crafting, headquarters and home windows: paging
// through the owner's page, the hover panel of the recipe list, the choice
// that reaches the owner at the next frame, and the chest menu's actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "features/bank/wex_bankitemform.h"
#include "features/building/mib_boxselectmenu.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_listboxes.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_listboxes.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/items/qm_iteminfoform.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "support/views/bank_view.h"
#include "support/views/building_view.h"
#include "support/views/crafting_view.h"
#include "support/views/items_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

class FeatureListTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_MsgSender, &sender);
    globals.Set(KDraw, &kdraw);
  }
  void TearDown() override {
    globals.Restore();
    WidgetTest::TearDown();
  }
  void MouseAt(int32_t x, int32_t y) {
    handler.MouseX = x;
    handler.MouseY = y;
  }
  // The texts drawn in the last frame, in order.
  std::vector<widget_test::Call> Texts() const { return canvas.Of("text"); }
  void Show(Tqm_Form& form) {
    form.SetBounds(100, 50, 400, 400);
    form.SetVisible(true);
    for (int32_t i = 0; i < form.Children.Count(); ++i) form.Child(i)->SetVisible(true);
    handler.AddForm(&form);
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  // Held by the test's module, which frees it.
  Tqm_ItemInfoForm& info = ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  TMib_KDraw kdraw;
  // Held by the test's module, which frees it.
  TZOR_KDraw& zorKDraw = BuildingView().PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
};

// ---- the recipe list ------------------------------------------------------------

class RecipeListTest : public FeatureListTest {
 protected:
  void SetUp() override {
    FeatureListTest::SetUp();
    Show(form);
    list = form.RecipeList;
    for (int i = 0; i < 40; ++i) {
      list->AddItem(JoinText({"recipe", std::to_string(i)}));  // 7 or 8 bytes
      form.ProductIds[static_cast<size_t>(i)] = static_cast<uint16_t>(1000 + i);
      form.ProductBytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    form.MaterialList->AddItem("old material");
  }
  // A point on the text of row r.
  TPoint OnRow(int32_t r, int32_t dx = 0) const {
    const TPoint o = form.Origin();
    return TPoint{o.X + list->Left + 10 + dx, o.Y + list->Top + 10 + r * list->RowHeight + 1};
  }

  // The recipe window, the crafting module's.
  TMib_ComChooseForm2& form = CraftingView().PlaceRecipeWindow(std::make_unique<TMib_ComChooseForm2>());
  TMib_ListBox3* list = nullptr;
};

TEST_F(RecipeListTest, AClickChoosesTheRecipeAtTheNextFrame) {
  form.TurnPage(2);
  const TPoint p = OnRow(2);
  list->MouseDown(0, p.X, p.Y);
  EXPECT_EQ(list->ItemIndex, 2);
  EXPECT_EQ(form.SelectedId, 0);  // not before the next frame
  MouseAt(0, 0);
  Frame();
  EXPECT_EQ(form.SelectedIndex, 30);
  EXPECT_EQ(form.SelectedId, 1030);
  EXPECT_TRUE(form.MaterialList->Items.empty());
  const auto jpeg = canvas.Of("jpeg");
  ASSERT_EQ(jpeg.size(), 1u);
  EXPECT_EQ(jpeg[0].index, 1030);
  EXPECT_EQ(jpeg[0].x, form.Origin().X + list->Left + 140);
  EXPECT_EQ(jpeg[0].y, form.Origin().Y + list->Top);
  // The page shows entries 28..39; the selected one is drawn last, opaque.
  std::vector<widget_test::Call> texts;
  for (const auto& t : Texts())
    if (t.x == form.Origin().X + list->Left + 10) texts.push_back(t);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "recipe30");
  EXPECT_EQ(texts.back().textColor, 0xFFE0);
  EXPECT_EQ(texts.back().backColor, 0x001F);
  EXPECT_FALSE(texts.back().transparent);
  EXPECT_EQ(texts.front().text, "recipe28");
  EXPECT_EQ(texts.size(), 12u);
  // The same choice is not shown again.
  form.MaterialList->AddItem("kept");
  Frame();
  EXPECT_EQ(form.MaterialList->Items.size(), 1u);
  // Turning the page drops the choice.
  form.TurnPage(0);
  EXPECT_EQ(list->ItemIndex, -1);
}

TEST_F(RecipeListTest, TheFirstRecipeIsShownWhenChosenFirst) {
  const TPoint p = OnRow(0);
  list->MouseDown(0, p.X, p.Y);
  Frame();
  EXPECT_EQ(form.SelectedId, 1000);
}

TEST_F(RecipeListTest, TheHoverPanelIsBuiltOncePerRowAndHiddenOffTheRows) {
  const TPoint r0 = OnRow(0), r1 = OnRow(1);
  MouseAt(r0.X, r0.Y);
  Frame();
  EXPECT_EQ(list->HoverIndex, 0);
  EXPECT_EQ(info.ItemId, 1000);
  EXPECT_EQ(handler.Popup, &info);
  // Placed centred on (25, 25) but 20 pixels inside the screen.
  EXPECT_EQ(info.Left, 20);
  EXPECT_EQ(info.Top, 20);
  info.ItemId = 0;  // a rebuild would set it again
  Frame();
  EXPECT_EQ(info.ItemId, 0);
  MouseAt(r1.X, r1.Y);
  Frame();
  EXPECT_EQ(info.ItemId, 1001);
  EXPECT_EQ(info.DataByte, 1);
  EXPECT_EQ(list->HoverIndex, 1);
  info.SetVisible(true);
  MouseAt(r1.X + 200, r1.Y);  // off the text, still inside the list
  Frame();
  EXPECT_FALSE(info.Visible);
  EXPECT_EQ(list->HoverIndex, -1);
}

TEST_F(RecipeListTest, ClickSpans) {
  // "recipe3" is 7 bytes: its text spans 56 pixels; a click is taken 16
  // pixels further. Past that, the row marked as hovered is chosen.
  struct Case {
    const char* name;
    int32_t dx;
    int16_t hover;
    int32_t index;
  } cases[] = {
      {"on the text", 0, -1, 3},
      {"right of the text, within 16", 56 + 15, -1, 3},
      {"past the span", 56 + 16, -1, -1},
      {"past the span, a row hovered", 56 + 16, 5, 5},
      {"left of the list's text", -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->ItemIndex = -1;
    list->HoverIndex = c.hover;
    int32_t fired = -2;
    list->OnSelect = [&](int32_t i) { fired = i; };
    const TPoint p = OnRow(3, c.dx);
    list->MouseDown(0, p.X, p.Y);
    EXPECT_EQ(list->ItemIndex, c.index);
    EXPECT_EQ(fired, c.index);
  }
}

TEST_F(RecipeListTest, EntriesPastTheProductTableDescribeNothing) {
  list->Clear();
  for (int i = 0; i < 300; ++i) list->AddItem(JoinText({"r", std::to_string(i)}));
  form.TurnPage(18);  // entries 252..265
  const TPoint p = OnRow(5);  // entry 257
  MouseAt(p.X, p.Y);
  info.ItemId = 7;
  Frame();
  EXPECT_EQ(info.ItemId, 7);
  EXPECT_EQ(list->HoverIndex, 257);
  list->MouseDown(0, p.X, p.Y);
  Frame();
  EXPECT_EQ(form.SelectedIndex, -1);
}

TEST_F(FeatureListTest, TheMaterialListDrawsEveryRowPlainAndWider) {
  TMib_ComChooseForm2& form = CraftingView().PlaceRecipeWindow(std::make_unique<TMib_ComChooseForm2>());
  Show(form);
  TMib_ListBox4& list = *form.MaterialList;
  // The window shows its material list while a recipe row is chosen; the
  // recipe list itself stays out of the picture.
  form.AddRow("cloth", 44314);
  form.RecipeList->ItemIndex = 0;
  form.RecipeList->Visible = false;
  list.AddItem("wood");
  list.AddItem("iron");
  list.ItemIndex = 1;
  Frame();
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  for (const auto& t : texts) {
    EXPECT_EQ(t.textColor, 0xFFFF);
    EXPECT_TRUE(t.transparent);
    EXPECT_EQ(t.x, form.Origin().X + list.Left + 10);
  }
  // Hit over its rectangle moved 10 pixels right.
  const TRect r = list.ScreenRect();
  MouseAt(r.Right + 9, r.Top);
  Frame();
  EXPECT_EQ(handler.Hover, &list);
  MouseAt(r.Left + 9, r.Top);
  Frame();
  EXPECT_EQ(handler.Hover, &form);
}

// ---- the work lists -----------------------------------------------------------------

// Entry i names kind kindBase + i (entry 13 none); entry 12's is placed.
template <class Form, class KDrawT>
void WorkListScript(Form& form, KDrawT& kdraw, const std::function<void()>& frame, int32_t kindBase = 100) {
  auto* list = form.List;
  for (int i = 0; i < 25; ++i) {
    list->AddItem(JoinText({"entry", std::to_string(i)}));
    form.EntryKinds.push_back(i == 13 ? 0 : kindBase + i);
  }
  form.Page = 1;
  const TPoint o = form.Origin();
  // Row 2 of page 1 (entry 12): "entry12" is 7 bytes, its span 56 + 20.
  const int32_t y = o.Y + list->Top + 10 + 2 * list->RowHeight;
  form.Mode = 1;
  list->MouseDown(0, o.X + list->Left + 56 + 20, y);
  EXPECT_EQ(list->ItemIndex, -1);
  EXPECT_EQ(form.Mode, 1);
  list->MouseDown(0, o.X + list->Left + 56 + 19, y);
  EXPECT_EQ(list->ItemIndex, 2);
  EXPECT_EQ(form.Mode, 0);
  frame();
  EXPECT_EQ(kdraw.PlaceKind, kindBase + 12);
  // The owner's mode 2 stops the choice; an entry without a kind does nothing.
  kdraw.PlaceKind = 0;
  kdraw.GroupFirst = 0;
  form.Mode = 2;
  frame();
  EXPECT_EQ(kdraw.PlaceKind, 0);
  form.Mode = 0;
  list->ItemIndex = 3;  // entry 13: no kind
  frame();
  EXPECT_EQ(kdraw.PlaceKind, 0);
  // A selected row past the entries chooses nothing.
  form.Page = 2;  // entries 20..24
  list->ItemIndex = 7;
  frame();
  EXPECT_EQ(kdraw.PlaceKind, 0);
}

TEST_F(FeatureListTest, TheHeadquartersWorkList) {
  TMib_ZoneWorkForm& form = BuildingView().PlaceZoneWorkForm(std::make_unique<TMib_ZoneWorkForm>());
  Show(form);
  WorkListScript(form, kdraw, [&] { Frame(); });
}

TEST_F(FeatureListTest, TheHomeWorkList) {
  TZOR_HomeWorkForm& form = BuildingView().PlaceHomeWorkForm(std::make_unique<TZOR_HomeWorkForm>());
  Show(form);
  // In a house, entry 12 names kind 9, the first of group 3, which has stock.
  Tqm_ManManager men;
  globals.Set(ManManager, &men);
  men.CreateOwnMan(1, 500, 500)->MapNo = 23318;
  zorKDraw.Groups[2] = KindEntryRd{9, 4, 2};
  WorkListScript(form, zorKDraw, [&] { Frame(); }, -3);
}

TEST_F(FeatureListTest, TheHomeWorkListShowsAChosenEntryAbove21Empty) {
  TZOR_HomeWorkForm& form = BuildingView().PlaceHomeWorkForm(std::make_unique<TZOR_HomeWorkForm>());
  Show(form);
  for (int i = 0; i < 25; ++i) form.List->AddItem(JoinText({"entry", std::to_string(i)}));
  form.Page = 2;
  struct Case {
    int32_t row;
    std::string shown;
  } cases[] = {{1, "entry21"}, {2, ""}, {4, ""}};
  for (const Case& c : cases) {
    canvas.calls.clear();
    form.List->ItemIndex = c.row;
    Frame();
    const auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, c.shown);
    EXPECT_EQ(texts.back().backColor, 0x001F);
  }
}

// ---- the store lists ------------------------------------------------------------------

template <class Form>
void StoreListScript(Form& form, widget_test::RecordingCanvas& canvas, Tqm_MenuHandler& handler,
                     const std::function<void()>& frame) {
  auto* list = form.List;
  for (int i = 0; i < 15; ++i) list->AddItem(JoinText({"goods", std::to_string(i)}));
  form.Page = 1;
  const TPoint o = form.Origin();
  handler.MouseX = o.X + list->Left + 1;
  handler.MouseY = o.Y + list->Top + 10 + 1;  // on row 0
  frame();
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0].text, kStoreListHeading);
  EXPECT_EQ(texts[0].x, o.X + list->Left);
  EXPECT_EQ(texts[0].y, o.Y + list->Top + list->RowHeight - 30);
  EXPECT_EQ(texts[0].textColor, 0xFFE0);
  EXPECT_EQ(texts[1].text, "goods10");
  EXPECT_EQ(texts[1].textColor, 0x07E0);  // hovered
  EXPECT_EQ(texts[2].text, "goods11");
  EXPECT_EQ(texts[2].textColor, 0xFFFF);
  // Never the widget under the mouse.
  EXPECT_EQ(handler.Hover, &form);
}

TEST_F(FeatureListTest, TheStoreLists) {
  {
    TMib_ZoneStoreForm& form = BuildingView().PlaceZoneStoreForm(std::make_unique<TMib_ZoneStoreForm>());
    Show(form);
    StoreListScript(form, canvas, handler, [&] { Frame(); });
    handler.RemoveForm(&form);
    BuildingView().FreeZoneStoreForm();
  }
  EXPECT_EQ(BuildingView().ZoneStoreForm(), nullptr);
  canvas.calls.clear();
  TZOR_HomeStoreForm& form = BuildingView().PlaceHomeStoreForm(std::make_unique<TZOR_HomeStoreForm>());
  Show(form);
  StoreListScript(form, canvas, handler, [&] { Frame(); });
}

// ---- the chest menu -------------------------------------------------------------------

TEST_F(FeatureListTest, TheChestMenuActsAndClosesOnAnyClick) {
  struct Case {
    const char* name;
    int32_t row;  // -1: below the rows
    uint8_t chestFlag;
    bool bank;
    std::string message;
  } cases[] = {
      {"store", 0, 0, true, ""},
      {"take, flag set", 1, 1, false, std::string("\x93\x0A\x01", 3)},
      {"take, flag clear", 1, 0, false, std::string("\x93\x0A\x00", 3)},
      {"cancel", 2, 0, false, ""},
      {"no row", -1, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    kdraw.ChestFlag = c.chestFlag;
    TMib_BoxSelectMenu* menu = &BuildingView().PlaceBoxSelectMenu(std::make_unique<TMib_BoxSelectMenu>());
    Show(*menu);
    int32_t fired = -2;
    menu->List->OnSelect = [&](int32_t i) { fired = i; };
    const TPoint o = menu->Origin();
    const int32_t row = c.row < 0 ? 5 : c.row;
    menu->List->MouseDown(0, o.X + menu->List->Left + 1, o.Y + menu->List->Top + 10 + row * menu->List->RowHeight);
    EXPECT_EQ(fired, c.row);
    EXPECT_EQ(BuildingView().BoxSelectMenu(), nullptr);
    EXPECT_EQ(handler.OwnedList.IndexOf(menu), 0);
    EXPECT_EQ(BankView().BankItemForm() != nullptr, c.bank);
    if (c.message.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent, std::vector<std::string>{c.message});
    }
    handler.ResetForms();  // frees the menu
    EXPECT_EQ(handler.OwnedList.Count(), 0);
    EXPECT_EQ(handler.ZOrder.IndexOf(menu), -1);
    if (BankView().BankItemForm()) {
      EXPECT_TRUE(BankView().BankItemForm()->Visible);
      EXPECT_GE(handler.ZOrder.IndexOf(BankView().BankItemForm()), 0);
      // A second store click shows the same window again.
      Wex_BankItemForm* first = BankView().BankItemForm();
      first->SetVisible(false);
      TMib_BoxSelectMenu* again = &BuildingView().PlaceBoxSelectMenu(std::make_unique<TMib_BoxSelectMenu>());
      const TPoint p = again->Origin();
      again->List->MouseDown(0, p.X + again->List->Left + 1, p.Y + again->List->Top + 10);
      EXPECT_EQ(BankView().BankItemForm(), first);
      EXPECT_TRUE(first->Visible);
      handler.ResetForms();
      handler.RemoveForm(first);
      delete first;
      EXPECT_EQ(BankView().BankItemForm(), nullptr);
    }
  }
}

}  // namespace
