/*
 * Lets the player take each of four lotto prizes as one item and sends the picks as a claim.
 * OpenLotto2 makes or reuses the form and refills its four columns from a fixed option table and
 * the current exchange quantities. Clicks go to the columns, and OkClick turns their marks into
 * option numbers, joins them with the issue and claim choice held by the prize window, sends them
 * and closes. The form is modal from each paint until CloseClick, which gives up the modal state
 * before the form is freed.
 */
#include "features/lottery/zor_lotto2.h"

#include <charconv>
#include <vector>

#include "features/lottery/b_numgiftform.h"
#include "features/lottery/laba_spin.h"
#include "features/lottery/lottery_state.h"
#include "graphics/kits/b_combobox.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/slots.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"

namespace {

const char* const kLottoPrizeNames[4] = {"头奖", "二奖", "三奖", "四奖,普奖"};

struct ExchangeOption {
  uint16_t id;
  const char* fixedSuffix;  // null: "X" + the tier's quantity
};

// The tier is 1-based and used unchecked, so callers must pass 1..4; tier 4 has two options where
// the others have three.
const std::vector<ExchangeOption>& ExchangeTier(int tier) {
  static const std::vector<ExchangeOption> kTiers[4] = {
      {{58513, "X2"}, {31081, nullptr}, {37158, nullptr}},
      {{37151, "X10"}, {31081, nullptr}, {37158, nullptr}},
      {{28205, "X10"}, {31081, nullptr}, {37158, nullptr}},
      {{31081, nullptr}, {37158, nullptr}},
  };
  return kTiers[tier - 1];
}

}  // namespace

TZor_Lotto2::TZor_Lotto2() {
  Picture = MakeChoiceWindowFrame(this, CloseButton, OkButton, [this] { CloseClick(); }, [this] { OkClick(); });
  struct Place {
    int32_t textX, textY, page, buttonX, upY, downY, lowest, highest;
  };
  // Columns 3 and 4 share one x position and are stacked, at text y 80 and 250, so their page is 6
  // rows against 14 for the two tall columns.
  static constexpr Place kPlaces[4] = {{18, 80, 14, 164, 60, 368, 78, 350},
                                       {218, 80, 14, 364, 60, 368, 78, 350},
                                       {418, 80, 6, 564, 60, 198, 78, 180},
                                       {418, 250, 6, 564, 230, 368, 248, 350}};
  for (int t = 0; t < 4; ++t) {
    ChoiceColumn& column = Columns[static_cast<size_t>(t)];
    const Place& p = kPlaces[t];
    column.Limit = 1;
    column.Page = p.page;
    column.TextX = p.textX;
    column.TextY = p.textY;
    column.MakeControls(this, p.buttonX, p.upY, p.downY, p.buttonX + 1, p.lowest, p.highest);
  }
}

void OpenLotto2() { EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).ZorLotto2).FillExchangeLists(); }

std::vector<std::string> TZor_Lotto2::OptionTexts(int tier) {
  // With no control form the quantity is 0 and the open options read "X0". With a quantity of 5,
  // tier 1 ends in "X2", "X5" and "X5", because only the first option has a fixed suffix.
  const int32_t quantity = qm_ControlForm ? qm_ControlForm->ExchangeQuantities[static_cast<size_t>(tier - 1)] : 0;
  std::vector<std::string> texts;
  for (const ExchangeOption& option : ExchangeTier(tier)) {
    texts.push_back(LabaItemName(option.id) +
                    (option.fixedSuffix ? std::string(option.fixedSuffix) : "X" + std::to_string(quantity)));
  }
  return texts;
}

void TZor_Lotto2::FillExchangeLists() {
  for (int t = 1; t <= 4; ++t) Columns[static_cast<size_t>(t - 1)].Fill(OptionTexts(t));
  ActivateChoiceForm(this);
}

void TZor_Lotto2::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The columns work in form coordinates, so the form's corner is subtracted first. A result of
  // 0..3 is the column to name in the note; a negative one needs no note.
  const int32_t g = ClickChoiceColumns(Columns, x - Left, y - Top);
  if (g >= 0) AddNote(std::string(kLottoPrizeNames[g]) + ":选项上限已满", 0);
}

void TZor_Lotto2::OkClick() {
  // Each column has a limit of 1, so a total of 4 stands for one choice in every tier.
  if (ChosenTotal(Columns) != 4) {
    AddNote("尚未完成,各组选项", 0);
    return;
  }
  // The claim names the prize window's issue: without that window (or
  // with an issue that is no number of 0..65535) there is nothing to claim.
  uint32_t issue = 0;
  const std::string text = LotteryState::Of(LotteryModule::Get()).NumGiftForm && LotteryState::Of(LotteryModule::Get()).NumGiftForm->IssueCombo
                               ? LotteryState::Of(LotteryModule::Get()).NumGiftForm->IssueCombo->GetText()
                               : "";
  // Parsing must also end at the last character: "12a" stops at the "a" and is refused, and 65536
  // parses but fails the range test.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), issue);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || issue > 0xFFFF) {
    AddNote("请选择期数", 0);
    return;
  }
  // Each byte is the 1-based position of the chosen row, not the item id: the second row of tier 3
  // gives options[2] = 2.
  std::array<uint8_t, 4> options{};
  for (size_t t = 0; t < 4; ++t) {
    for (size_t i = 0; i < Columns[t].Chosen.size(); ++i) {
      if (Columns[t].Chosen[i] == 1) options[t] = static_cast<uint8_t>(i + 1);
    }
  }
  // NumGiftForm can be read without a new test here, since a non-empty text above came from it.
  // With no sender nothing goes out, but the form still closes.
  if (qm_MsgSender)
    SendLottoExchange(*qm_MsgSender, static_cast<uint16_t>(issue), LotteryState::Of(LotteryModule::Get()).NumGiftForm->ClaimChoice,
                      options);
  CloseClick();
}

void TZor_Lotto2::CloseClick() {
  // The modal state is given up while this form still exists; freeing comes last because no member
  // may be used afterwards.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).ZorLotto2);
}

void TZor_Lotto2::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  DrawChoiceBackground(Picture, Left, Top, Height);
  const int32_t track = canvas.FindPicture("scr004");
  canvas.DrawPicture(track, Left + 172, Top + 85, true);
  canvas.DrawPicture(track, Left + 372, Top + 85, true);
  // The two stacked columns are shorter, so they show just a 12 by 120 piece of the track picture.
  canvas.DrawPictureRect(track, Left + 572, Top + 85, TRect{0, 0, 12, 120}, true);
  canvas.DrawPictureRect(track, Left + 572, Top + 255, TRect{0, 0, 12, 120}, true);
  canvas.DrawText(2, Left + 230, Top + 12, 1, 0xFC00, 0, 400, 24, "乐透兑换选单", true);
  static constexpr int32_t kHeaderX[4] = {16, 216, 416, 416}, kHeaderY[4] = {54, 54, 54, 224};
  for (int t = 0; t < 4; ++t) {
    const ChoiceColumn& column = Columns[static_cast<size_t>(t)];
    // The fourth name in the table also carries a second label, so the header uses a shorter text
    // for that tier.
    const std::string name = t == 3 ? "四奖" : kLottoPrizeNames[t];
    const std::string header =
        name + " (" + std::to_string(column.Count) + "选" + std::to_string(column.Limit) + ")";
    canvas.DrawText(0, Left + kHeaderX[t], Top + kHeaderY[t], 0, 0x001F, 0, 192, 20, header, true);
  }
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

void TZor_Lotto2::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  for (const ChoiceColumn& column : Columns) column.DrawRows(Left, Top, MenuMouseX() - Left, MenuMouseY() - Top);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
