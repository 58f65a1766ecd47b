// Windows whose four bag tabs overlap (56 pixels wide, 50 apart) draw the
// shown tab over its neighbours: after a press on the second tab the
// window draws that tab's picture after the other three, and the strip
// where the second and third tabs overlap belongs to the second.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "features/auction/wex_sellsselectobjform.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/zor_playerbox.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/org/org_fixture.h"
#include "features/pets/rf_itemselectform.h"
#include "features/pets/zor_petbankform.h"

namespace tab_order_test {

using Tabs = std::array<Tqm_GrBasic*, 4>;

// A std::array of derived pointers does not convert to one of base pointers, so each of the four
// is converted on its own. The result only borrows the tabs; they must not be used once their
// window is gone.
template <typename T>
Tabs TabsOf(const std::array<T*, 4>& tabs) {
  return {tabs[0], tabs[1], tabs[2], tabs[3]};
}

class TabOrderTest : public org_test::OrgTest {};

TEST_F(TabOrderTest, TheShownTabLiesOverItsNeighbours) {
  // Both picture names of a tab get the same index, so a draw counts for its tab whichever of the
  // two is used: "tab002" and "tab002s" are both 102.
  for (int i = 1; i <= 4; ++i) {
    canvas.names["tab00" + std::to_string(i)] = 100 + i;
    canvas.names["tab00" + std::to_string(i) + "s"] = 100 + i;
  }
  struct Case {
    const char* window;
    // Makes the window and fills the caller's array with its tabs. The tabs are read before the
    // move, which leaves w null; the window itself stays where it is, so the pointers remain good.
    std::function<std::unique_ptr<Tqm_Form>(Tabs&)> make;
  };
  const Case cases[] = {
      {"auction batch selection",
       [](Tabs& t) {
         auto w = std::make_unique<TWex_SellsSelectObjForm>();
         t = TabsOf(w->Tabs);
         return std::unique_ptr<Tqm_Form>(std::move(w));
       }},
      {"bank deposit",
       [](Tabs& t) {
         auto w = std::make_unique<Wex_BankItemForm>();
         t = TabsOf(w->Tabs);
         return std::unique_ptr<Tqm_Form>(std::move(w));
       }},
      {"home cupboard",
       [](Tabs& t) {
         auto w = std::make_unique<ZOR_PlayerBoxItemForm>();
         t = TabsOf(w->Tabs);
         return std::unique_ptr<Tqm_Form>(std::move(w));
       }},
      {"trade item selection",
       [](Tabs& t) {
         auto w = std::make_unique<Trf_ItemSelectForm>();
         t = TabsOf(w->Tabs);
         return std::unique_ptr<Tqm_Form>(std::move(w));
       }},
      {"escort consignment",
       [](Tabs& t) {
         auto w = std::make_unique<Wex_BodyGaurdItemForm>();
         t = TabsOf(w->Tabs);
         return std::unique_ptr<Tqm_Form>(std::move(w));
       }},
      {"strong box storage",
       [](Tabs& t) {
         auto w = std::make_unique<TPelk_SaveStuffForm>();
         t = TabsOf(w->Tabs);
         return std::unique_ptr<Tqm_Form>(std::move(w));
       }},
      {"second storage",
       [](Tabs& t) {
         auto w = std::make_unique<Tzor_SaveStuffForm>();
         t = TabsOf(w->Tabs);
         return std::unique_ptr<Tqm_Form>(std::move(w));
       }},
      {"pet bag",
       [](Tabs& t) {
         auto w = std::make_unique<Tzor_PetBankForm>();
         t = TabsOf(w->Tabs);
         return std::unique_ptr<Tqm_Form>(std::move(w));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // Starts as four nulls for each window, so the assertion below stops the test if make left the
    // array unfilled.
    Tabs tabs{};
    std::unique_ptr<Tqm_Form> window = c.make(tabs);
    ASSERT_NE(tabs[1], nullptr);
    window->SetVisible(true);
    qm_NowTime += 1000;
    tabs[1]->MouseDown({}, 0, 0);
    tabs[1]->MouseUp({}, 0, 0);
    const TRect third = tabs[2]->ScreenRect();
    // With tabs 50 apart and 56 wide the overlap is 6 pixels; 2 pixels into the third tab is 52
    // into the second, so the point lies in both.
    handler.MouseX = third.Left + 2;
    handler.MouseY = (third.Top + third.Bottom) / 2;
    // Hover and the recorded calls are cleared so that both checks see only what this one Draw
    // does.
    handler.Hover = nullptr;
    canvas.calls.clear();
    window->Draw(handler);
    EXPECT_EQ(handler.Hover, tabs[1]);
    // Each matching call overwrites the last, leaving the tab drawn on top; -1 remains if none was
    // drawn and fails the check too.
    int32_t lastTab = -1;
    for (const widget_test::Call& call : canvas.calls)
      if (call.index >= 101 && call.index <= 104 && (call.what == "rect" || call.what == "pic")) lastTab = call.index;
    EXPECT_EQ(lastTab, 102);
  }
}

}  // namespace tab_order_test
