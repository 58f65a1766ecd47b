/*
 * Lets the player pick nine items from three groups and turns them into the role's 22-place prize
 * table. OpenLabaSelect2 fills the columns, MouseDown toggles items within each group's limit, and
 * OkClick checks the total, sends the ids, writes the shuffled table and closes. A column row and
 * its item id are matched by index alone, so FillPrizeLists and OkClick both take their order from
 * SelectGroupIds.
 */
#include "features/lottery/zor_laba_select2.h"

#include <string>
#include <vector>

#include "features/lottery/laba_spin.h"
#include "features/lottery/lottery_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/slots.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

const std::array<uint16_t, 24> PrizeGroupA{34130, 34150, 34190, 34110, 34210, 34170, 34361, 34381,
                                           34401, 34421, 34441, 34461, 34362, 34382, 34402, 34422,
                                           34442, 34462, 34363, 34383, 34403, 34423, 34443, 34463};
const std::array<uint16_t, 14> PrizeGroupB{34350, 34310, 34330, 34230, 34270, 34290, 34250,
                                           28292, 28286, 28296, 28303, 28308, 28307, 28301};
// Ten listed ids, then the run 45421 to 45440 in slots 10 to 29, then two more in slots 30 and 31;
// the array size must match that sum of 32.
const std::array<uint16_t, 32> PrizeGroupC = [] {
  std::array<uint16_t, 32> ids{58181, 28170, 28205, 28168, 58383, 31081, 28202, 28291, 28172, 44015};
  for (int i = 0; i < 20; ++i) ids[static_cast<size_t>(10 + i)] = static_cast<uint16_t>(45421 + i);
  ids[30] = 28285;
  ids[31] = 28173;
  return ids;
}();

namespace {

constexpr uint8_t kPrizeGroupLimits[3] = {1, 3, 5};
// Limits times weights must fill the ring exactly: 1 * 1 + 3 * 2 + 5 * 3 = 22.
constexpr uint8_t kPrizeGroupWeights[3] = {1, 2, 3};
constexpr const char* kPrizeGroupLetters[3] = {"A", "B", "C"};

template <size_t N>
std::vector<uint16_t> GroupIds(const std::array<uint16_t, N>& ids) {
  return std::vector<uint16_t>(ids.begin(), ids.end());
}

std::vector<uint16_t> SelectGroupIds(int g) {
  return g == 0 ? GroupIds(PrizeGroupA) : g == 1 ? GroupIds(PrizeGroupB) : GroupIds(PrizeGroupC);
}

}  // namespace

TZor_Laba_Select2::TZor_Laba_Select2() {
  // Has to come first, because it sets the bounds and the columns below use Height: at 400 the
  // thumb runs from 78 to 350.
  Picture = MakeChoiceWindowFrame(this, CloseButton, OkButton, [this] { CloseClick(); }, [this] { OkClick(); });
  for (int g = 0; g < 3; ++g) {
    ChoiceColumn& column = Columns[static_cast<size_t>(g)];
    column.Limit = kPrizeGroupLimits[g];
    column.TextX = 18 + 200 * g;
    column.MakeControls(this, 164 + 200 * g, 60, Height - 32, 165 + 200 * g, 78, Height - 50);
  }
}

void OpenLabaSelect2() { EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).ZorLabaSelect2).FillPrizeLists(); }

void TZor_Laba_Select2::FillPrizeLists() {
  for (int g = 0; g < 3; ++g) {
    std::vector<std::string> names;
    for (const uint16_t id : SelectGroupIds(g)) {
      std::string name = LabaItemName(id);
      // Marks the ids that are won in fives, the same range for which the slot machine's result
      // line adds "5个".
      if (g == 2 && id >= 45421 && id <= 45440) name += "X5";
      names.push_back(std::move(name));
    }
    // If the window was already open, earlier choices survive the refill.
    Columns[static_cast<size_t>(g)].Fill(std::move(names));
  }
  ActivateChoiceForm(this);
}

void TZor_Laba_Select2::MouseDown(TShiftState, int32_t x, int32_t y) {
  // Columns work in window coordinates, so the window's position is taken off the mouse point
  // first.
  const int32_t g = ClickChoiceColumns(Columns, x - Left, y - Top);
  if (g >= 0) AddNote(std::string(kPrizeGroupLetters[g]) + ":组选项上限已满", 0);
}

void TZor_Laba_Select2::OkClick() {
  // The total is enough of a test: Toggle holds the columns to 1, 3 and 5, so nine can only mean
  // that every group is full.
  if (ChosenTotal(Columns) != 1 + 3 + 5) {
    AddNote("尚未完成,各组选项", 0);
    return;
  }
  std::array<uint16_t, 9> sent{};
  std::vector<uint16_t> places;
  size_t n = 0;
  for (int g = 0; g < 3; ++g) {
    const std::vector<uint16_t> ids = SelectGroupIds(g);
    for (size_t i = 0; i < ids.size(); ++i) {
      if (Columns[static_cast<size_t>(g)].Chosen[i] != 1) continue;
      // The ids go out in group order: slot 0 from A, 1 to 3 from B, 4 to 8 from C.
      sent[n++] = ids[i];
      for (int w = 0; w < kPrizeGroupWeights[g]; ++w) places.push_back(ids[i]);
    }
  }
  if (qm_MsgSender) SendLabaPrizeGroups(*qm_MsgSender, sent);
  if (qm_Role1) {
    qm_Role1->LabaPrizes = {};
    std::vector<int32_t> order;
    LabaShuffledPlaces(22, order);
    for (size_t p = 0; p < order.size() && p < 22; ++p) {
      // The shuffled numbers count from 1. If order[0] is 8, the first place gets places[7], the
      // first chosen C item, as A takes index 0 and B takes 1 to 6. The order is not sent; only
      // the nine ids are.
      qm_Role1->LabaPrizes[p] = places[static_cast<size_t>(order[p] - 1)];
    }
  }
  // Frees the form, so it stays the last step, after the columns have been read.
  CloseClick();
}

void TZor_Laba_Select2::CloseClick() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).ZorLabaSelect2);
}

void TZor_Laba_Select2::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  DrawChoiceBackground(Picture, Left, Top, Height);
  const int32_t track = canvas.FindPicture("scr004");
  for (int g = 0; g < 3; ++g) canvas.DrawPicture(track, Left + 172 + 200 * g, Top + 85, true);
  canvas.DrawText(2, Left + 230, Top + 12, 1, 0xFC00, 0, 400, 24, "请挑选各组物品", true);
  for (int g = 0; g < 3; ++g) {
    const ChoiceColumn& column = Columns[static_cast<size_t>(g)];
    // For the first group this reads "A:组奖品 (24选1)": the number on offer, then the limit.
    const std::string header = std::string(kPrizeGroupLetters[g]) + ":组奖品 (" + std::to_string(column.Count) + "选" +
                               std::to_string(column.Limit) + ")";
    canvas.DrawText(0, Left + 16 + 200 * g, Top + 54, 0, 0x001F, 0, 192, 20, header, true);
  }
}

void TZor_Laba_Select2::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // Rows follow Paint, whose background would otherwise cover them.
  for (const ChoiceColumn& column : Columns) column.DrawRows(Left, Top, MenuMouseX() - Left, MenuMouseY() - Top);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
