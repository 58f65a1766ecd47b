/*
 * Holds the rules of the lottery words and three windows: the gift exchange, the word choice and
 * the trade between two players. Tables and windows count words from 0, while records and messages
 * count them from 1. In the gift window balls move from Counts to Allotments; a click on a gift
 * checks the allotment, asks, and takes the records to send. The trade window goes from offering
 * to confirming to trading, with counts and an offer of its own. LotteryWordMode is set before the
 * word list is asked for: 0 for gifts, 1 for a trade.
 */
#include "features/lottery/b_lottery.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "features/lottery/lottery_state.h"
#include "graphics/kits/b_combobox.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/rewards.h"
#include "protocol/requests/stall.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Words 1..14 form the first set, a sequence (and for runs a cycle);
// words 15..22 each buy one gift of their own.
constexpr const char* kLotteryWords[kLotteryWordCount] = {
    "福", "禄", "寿", "喜", "财", "吉", "祥", "如", "意", "平", "安", "富", "贵", "春",
    "刀", "剑", "爪", "枪", "鞭", "杖", "隐", "千"};

// The row number is what the windows and the rules work with, while Code is what goes into the
// message. The two differ: row 3 has code 10 and row 8 has code 24.
struct LotteryGiftRow {
  const char* Name;
  uint8_t Code;
  const char* Description;
};

// The row order is tied to the cases in CheckGiftRequirement and TakeGiftRecords, and rows 11 to
// 18 are tied to words 15 to 22 by adding 4. A row moved here without changing both functions
// would cost another gift's words.
constexpr LotteryGiftRow kLotteryGifts[kLotteryGiftCount] = {
    {"《易筋洗髓丹》", 1, "收集乐透字14种各一个加不限顺序、种类(可重复)六个字"},
    {"《脱胎换骨丹》", 2, "收集乐透字14种各一个"},
    {"《负重袋》", 3, "收集「吉」「祥」「贵」「春」各一个"},
    {"《黄金工具组》", 10, "收集「吉」「祥」「贵」「春」各一个"},
    {"《头极明符x5》", 4, "收集「福」「禄」「寿」「喜」「财」「吉」「祥」各一个"},
    {"《腊八粥x3》", 5, "收集「如」「意」「平」「安」「富」「贵」「春」各一个"},
    {"《生生造化丹x3》", 6, "收集六个「喜」字，或三个「喜」字加任意三个字(可重复)"},
    {"《典藏百宝卷》", 7, "收集依顺序连续五个字，如「福禄寿喜财」或「贵春福禄」前接「富」"},
    {"《大狂暴丹x3》", 24, "收集依顺序连续五个字，如「福禄寿喜财」或「贵春福禄」前接「富」"},
    {"《zezx5》", 8, "收集不限顺序四种不同的字，如「福」「财」「意」「春」"},
    {"《zudx5》", 9, "收集不限顺序、种类(可重复)四个字"},
    {"《游龙刀》", 16, "收集一个「刀」字"},
    {"《游龙剑》", 17, "收集一个「剑」字"},
    {"《游龙爪》", 18, "收集一个「爪」字"},
    {"《游龙枪》", 19, "收集一个「枪」字"},
    {"《游龙鞭》", 20, "收集一个「鞭」字"},
    {"《游龙杖》", 21, "收集一个「杖」字"},
    {"《隐身丹》", 22, "收集一个「隐」字"},
    {"《千里定位仪》", 23, "收集一个「千」字"},
};

// The order sets the codes: LotteryToolCode adds 10 to the index, so the first tool has code 10
// and the last 15.
constexpr const char* kLotteryTools[kLotteryToolCount] = {"黄金钓竿", "黄金十字镐", "黄金斧头",
                                                         "黄金锄头", "黄金锅子",   "黄金梭子"};

// The allotment of word number n (1..22).
uint32_t Balls(const LotteryAllotment& a, int n) { return a[static_cast<size_t>(n - 1)]; }
bool HasBall(const LotteryAllotment& a, int n) { return Balls(a, n) >= 1; }

bool AllHaveBalls(const LotteryAllotment& a, std::initializer_list<int> words) {
  return std::all_of(words.begin(), words.end(), [&](int n) { return HasBall(a, n); });
}

// Both ends belong to the range.
bool RangeHasBalls(const LotteryAllotment& a, int first, int last) {
  for (int n = first; n <= last; ++n)
    if (!HasBall(a, n)) return false;
  return true;
}

// The first run of five words with balls, scanning 1..14 and, for a run
// that reaches word 14, on over words 1..4. Empty when there is none.
std::vector<int> FiveWordRun(const LotteryAllotment& a) {
  // The counter is the length of the run that ends at word n. With balls on words 3 to 7 it
  // reaches 5 at n = 7, and 3, 4, 5, 6, 7 is returned.
  int counter = 0;
  for (int n = 1; n <= 14; ++n) {
    counter = HasBall(a, n) ? counter + 1 : 0;
    if (counter == 5) return {n - 4, n - 3, n - 2, n - 1, n};
  }
  // What is left in the counter is the run that ends at word 14. At 0 there is nothing to carry on
  // over word 1.
  if (counter < 1 || counter > 4) return {};
  std::vector<int> run;
  // With a counter of 3 the run starts at 15 - 3 = 12, so words 12, 13 and 14 go in and words 1
  // and 2 have to complete it.
  for (int n = 15 - counter; n <= 14; ++n) run.push_back(n);
  for (int n = 1; n <= 4; ++n) {
    if (!HasBall(a, n)) return {};
    run.push_back(n);
    if (run.size() == 5) return run;
  }
  return {};
}

// Gathers `needed` balls from the first-set words in order (skipping one
// word), each giving at most what remains of its allotment.
bool GatherBalls(LotteryAllotment& a, uint32_t needed, int skip, std::vector<LotteryWordRecord>& out) {
  for (int n = 1; n <= 14 && needed > 0; ++n) {
    if (n == skip) continue;
    // The smaller of the two keeps the allotment from wrapping below zero and stops at the number
    // still needed. That number is at most 6 for the gifts below, so the cast to 16 bits loses
    // nothing.
    const uint32_t take = std::min(Balls(a, n), needed);
    if (take == 0) continue;
    out.push_back({static_cast<uint8_t>(n), static_cast<uint16_t>(take)});
    a[static_cast<size_t>(n - 1)] -= take;
    needed -= take;
  }
  // Asked for 6 with allotments of 2, 0 and 5 on words 1 to 3, it records (1, 2) and (3, 4) and
  // leaves one ball on word 3.
  return needed == 0;
}

// Appends (n, 1) for the words and lowers their allotments; false when a
// word has no ball left (the allotments changed after the question), which
// would otherwise wrap its count.
bool TakeOneEach(LotteryAllotment& a, const std::vector<int>& words, std::vector<LotteryWordRecord>& out) {
  // Words before the failing one are already taken when false comes back, so a caller that needs
  // all or nothing must pass copies, as TakeGiftRecords does.
  for (int n : words) {
    if (!HasBall(a, n)) return false;
    out.push_back({static_cast<uint8_t>(n), 1});
    a[static_cast<size_t>(n - 1)] -= 1;
  }
  return true;
}

std::vector<int> WordRange(int first, int last) {
  std::vector<int> words;
  for (int n = first; n <= last; ++n) words.push_back(n);
  return words;
}

}  // namespace

// An index outside the table gives an empty text, so callers need no range check of their own.
std::string LotteryWordText(int index) {
  return index >= 0 && index < kLotteryWordCount ? kLotteryWords[index] : "";
}
std::string LotteryGiftName(int gift) {
  return gift >= 0 && gift < kLotteryGiftCount ? kLotteryGifts[gift].Name : "";
}
// Code 0 stands for an index outside the table. ExchangeGiftConfirmed relies on this when it looks
// up a tool's kind of 100 or more before replacing the code.
uint8_t LotteryGiftCode(int gift) { return gift >= 0 && gift < kLotteryGiftCount ? kLotteryGifts[gift].Code : 0; }
std::string LotteryGiftDescription(int gift) {
  return gift >= 0 && gift < kLotteryGiftCount ? kLotteryGifts[gift].Description : "";
}
std::string LotteryToolName(int tool) { return tool >= 0 && tool < kLotteryToolCount ? kLotteryTools[tool] : ""; }
uint8_t LotteryToolCode(int tool) {
  return tool >= 0 && tool < kLotteryToolCount ? static_cast<uint8_t>(10 + tool) : 0;
}

// Only tests the allotment and takes nothing. A change to a case here needs a look at the same
// case in TakeGiftRecords, which picks the balls.
bool CheckGiftRequirement(const LotteryAllotment& a, int gift) {
  switch (gift) {
    case 0: {
      if (!RangeHasBalls(a, 1, 14)) return false;
      uint64_t surplus = 0;
      // The range test above guarantees at least one ball on each word, so the subtraction cannot
      // wrap. One ball on each word and 7 on a single one give a surplus of 6, just enough.
      for (int n = 1; n <= 14; ++n) surplus += Balls(a, n) - 1;
      return surplus >= 6;
    }
    case 1: return RangeHasBalls(a, 1, 14);
    case 2:
    case 3: return AllHaveBalls(a, {6, 7, 13, 14});
    case 4: return RangeHasBalls(a, 1, 7);
    case 5: return RangeHasBalls(a, 8, 14);
    case 6: {
      // From six balls on, word 4 is enough by itself. With three to five, the other first-set
      // words together must hold at least three.
      if (Balls(a, 4) < 3) return false;
      if (Balls(a, 4) >= 6) return true;
      uint64_t others = 0;
      for (int n = 1; n <= 14; ++n)
        if (n != 4) others += Balls(a, n);
      return others >= 3;
    }
    case 7:
    case 8: return !FiveWordRun(a).empty();
    case 9: {
      int kinds = 0;
      // Counts different words, not balls: five balls on one word count once.
      for (int n = 1; n <= 14; ++n) kinds += HasBall(a, n) ? 1 : 0;
      return kinds >= 4;
    }
    case 10: {
      uint64_t sum = 0;
      for (int n = 1; n <= 14; ++n) sum += Balls(a, n);
      return sum >= 4;
    }
    default:
      // Row 11 asks for word 15 and row 18 for word 22. An index outside the table falls through
      // to true, so callers check the range first, as ClickGift does.
      if (gift >= 11 && gift <= 18) return HasBall(a, gift + 4);
      return true;
  }
}

bool TakeGiftRecords(LotteryAllotment& a, int gift, std::vector<LotteryWordRecord>& out) {
  // All work is done on copies, so a failure leaves both the allotment and the caller's records as
  // they were. On success the records replace whatever the caller's list held.
  LotteryAllotment left = a;
  std::vector<LotteryWordRecord> records;
  bool complete = true;
  switch (gift) {
    case 0:
      // One ball of each word goes first, so that GatherBalls draws only on the surplus. A word
      // can therefore appear twice in the records: 3 balls on word 1 give (1, 1) and later (1, 2).
      complete = TakeOneEach(left, WordRange(1, 14), records) && GatherBalls(left, 6, 0, records);
      break;
    case 1: complete = TakeOneEach(left, WordRange(1, 14), records); break;
    case 2:
    case 3: complete = TakeOneEach(left, {6, 7, 13, 14}, records); break;
    case 4: complete = TakeOneEach(left, WordRange(1, 7), records); break;
    case 5: complete = TakeOneEach(left, WordRange(8, 14), records); break;
    case 6: {
      // With 4 balls on word 4, (4, 4) is recorded and GatherBalls brings two more from the other
      // words. From six on, exactly six are taken and the rest stay allotted.
      const uint32_t fours = Balls(left, 4);
      if (fours >= 6) {
        records.push_back({4, 6});
        left[3] -= 6;
      } else if (fours <= 2) {
        complete = false;
      } else {
        records.push_back({4, static_cast<uint16_t>(fours)});
        left[3] = 0;
        complete = GatherBalls(left, 6 - fours, 4, records);
      }
      break;
    }
    case 7:
    case 8: {
      // When several runs would do, the one found first is spent: words 1 to 5 go before 6 to 10.
      const std::vector<int> run = FiveWordRun(left);
      complete = !run.empty() && TakeOneEach(left, run, records);
      break;
    }
    case 9: {
      // Takes the four lowest-numbered words that have balls, one ball each.
      std::vector<int> kinds;
      for (int n = 1; n <= 14 && kinds.size() < 4; ++n)
        if (HasBall(left, n)) kinds.push_back(n);
      complete = kinds.size() == 4 && TakeOneEach(left, kinds, records);
      break;
    }
    case 10: complete = GatherBalls(left, 4, 0, records); break;
    default:
      if (gift < 11 || gift > 18) return false;
      complete = TakeOneEach(left, {gift + 4}, records);
      break;
  }
  if (!complete) return false;
  // Reached only when the whole price was found; this is the step that really spends the balls.
  a = left;
  out = std::move(records);
  return true;
}

// The low byte comes first: 258 becomes the bytes 2 and 1.
std::string WordToText(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The reverse of WordToText. A single byte counts as the low one, an empty text gives 0 and bytes
// after the second are ignored. The casts to uint8_t keep bytes above 127 from turning negative
// where char is signed.
uint16_t TextToWordValue(std::string_view text) {
  uint16_t value = 0;
  if (text.size() >= 1) value = static_cast<uint8_t>(text[0]);
  if (text.size() >= 2) value = static_cast<uint16_t>(value | static_cast<uint8_t>(text[1]) << 8);
  return value;
}

// Three bytes for each record, the word number and then the count, so (4, 6) becomes 4, 6, 0.
std::string EncodeWordRecords(const std::vector<LotteryWordRecord>& records) {
  std::string bytes;
  for (const LotteryWordRecord& r : records) {
    bytes.push_back(static_cast<char>(r.Word));
    bytes += WordToText(r.Count);
  }
  return bytes;
}

std::vector<LotteryWordRecord> DecodeWordRecords(std::string_view bytes) {
  std::vector<LotteryWordRecord> records;
  FieldReader r(bytes, "lottery word records");
  // Only whole records are read; one or two bytes left at the end are ignored.
  while (r.Has(3)) {
    const uint8_t word = r.NextU8("word number");
    const uint16_t count = r.NextU16("word count");
    // Both fields have been read by now, so skipping a record leaves the reader at the start of
    // the next one. Callers index their arrays with Word - 1 and depend on this test.
    if (word == 0 || word > kLotteryWordCount) continue;
    records.push_back({word, count});
  }
  return records;
}

// ---- the gift window ----------------------------------------------------------

TB_ChangeGiftForm::TB_ChangeGiftForm() {
  SetBounds(200, 50, 450, 468);
  Background = WidgetCanvas().FindPicture("lottery1");
  // The buttons of all words are made once. Words on different pages share the same places, and
  // SetGiftPage decides which of them are visible.
  for (int i = 0; i < kLotteryWordCount; ++i) {
    const int32_t row = 37 * (i % kRowsPerPage);
    Tqm_Button* plus = NewPictureButton(this, "lottery2", 296, 83 + row, 11, 11);
    plus->Value = i;
    plus->OnMouseDown = [this, i] { AddGiftBall(i); };
    Tqm_Button* minus = NewPictureButton(this, "lottery3", 296, 96 + row, 11, 11);
    minus->Value = i;
    minus->OnMouseDown = [this, i] { RemoveGiftBall(i); };
    PlusButtons[static_cast<size_t>(i)] = plus;
    MinusButtons[static_cast<size_t>(i)] = minus;
  }
  // Kept in a member because Draw compares the hovered control with it to show the hint.
  ResetButton = NewPictureButton(this, "ctg005", 106, 392, 97, 30);
  ResetButton->SetHint("重设");
  ResetButton->OnMouseDown = [this] { ResetGiftAllocation(); };
  Tqm_Button* close = NewCloseButton(this, 410, 25, 16, 16);
  close->OnMouseDown = [] { HideGiftForm(); };
  NewPictureButton(this, "lottery4", 210, 340, 18, 16)->OnMouseDown = [this] { GiftPageBack(); };
  NewPictureButton(this, "lottery5", 276, 340, 18, 16)->OnMouseDown = [this] { GiftPageForward(); };
  // Comes last because it sets the visibility of the buttons made above and fills ShownWords,
  // which Paint reads.
  SetGiftPage(0);
}

void TB_ChangeGiftForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  c.DrawText(0, Left + 35, Top + 63, 0, 0x07E0, 0, 100, 20, "乐透字种类", true);
  c.DrawText(0, Left + 150, Top + 63, 0, 0x07E0, 0, 40, 20, "数目", true);
  c.DrawText(0, Left + 220, Top + 63, 0, 0x07E0, 0, 80, 20, "球数分配", true);
  // The rows are 37 apart like the plus and minus buttons, so both must change together.
  for (int i : ShownWords) {
    const int32_t y = Top + 87 + 37 * (i % kRowsPerPage);
    const size_t at = static_cast<size_t>(i);
    c.DrawText(0, Left + 65, y, 0, 0x001F, 0, 20, 20, LotteryWordText(i), true);
    c.DrawText(0, Left + 155, y, 0, 0x001F, 0, 40, 20, std::to_string(Counts[at]), true);
    c.DrawText(0, Left + 245, y, 0, 0x001F, 0, 40, 20, std::to_string(Allotments[at]), true);
  }
  for (int k = 0; k < kLotteryGiftCount; ++k)
    c.DrawText(0, Left + 305, Top + 53 + 20 * k, 0, 0x07E0, 0, 150, 20, LotteryGiftName(k), true);
  c.DrawText(0, Left + 247, Top + 340, 0, 0xFFFF, 0, 40, 20, std::to_string(Page + 1), true);
}

// The hint, the highlighted gift and its description are drawn after the children so that they lie
// on top of the buttons.
void TB_ChangeGiftForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The reset button's hint, up and left of the mouse.
  if (ResetButton && handler.Hover == ResetButton) {
    const std::string& hint = ResetButton->Hint;
    // The width is 10 for each byte of the text, not for each character.
    c.DrawText(0, handler.MouseX - 20, handler.MouseY - 20, 0, 0x0841, 0xFFE0, 10 * static_cast<int32_t>(hint.size()),
               20, hint, false);
  }
  // The gift row under the mouse stands out, its description above the
  // mouse.
  const int gift = GiftRowAt(handler.MouseX, handler.MouseY);
  if (gift >= 0) {
    c.DrawText(0, Left + 305, Top + 53 + 20 * gift, 0, 0x0540, 0xFFFF, 150, 20, LotteryGiftName(gift), false);
    c.DrawText(0, handler.MouseX + 10, handler.MouseY - 20, 0, 0x0841, 0xFFE0, 150, 16, LotteryGiftDescription(gift),
               false);
  }
}

// The list replaces everything: words it doesn't name drop to 0, and allotted balls are forgotten
// instead of being added on top of the new counts. If a word comes twice, the later count stands.
void TB_ChangeGiftForm::LoadGiftWordCounts(std::string_view payload) {
  Counts.fill(0);
  Allotments.fill(0);
  for (const LotteryWordRecord& r : DecodeWordRecords(payload)) Counts[r.Word - 1u] = r.Count;
}

// The index counts from 0, unlike the word numbers in records.
void TB_ChangeGiftForm::AddStoredWord(int index) {
  if (index < 0 || index >= kLotteryWordCount) return;
  ++Counts[static_cast<size_t>(index)];
  AddNote("储值成功，您得到一个「" + LotteryWordText(index) + "」", 0);
}

// Moves one ball from the count to the allotment, so their sum stays the same. With nothing left
// to move it returns, which also keeps the count from wrapping. RemoveGiftBall is the exact
// reverse.
void TB_ChangeGiftForm::AddGiftBall(int index) {
  if (index < 0 || index >= kLotteryWordCount || Counts[static_cast<size_t>(index)] == 0) return;
  --Counts[static_cast<size_t>(index)];
  ++Allotments[static_cast<size_t>(index)];
}

void TB_ChangeGiftForm::RemoveGiftBall(int index) {
  if (index < 0 || index >= kLotteryWordCount || Allotments[static_cast<size_t>(index)] == 0) return;
  --Allotments[static_cast<size_t>(index)];
  ++Counts[static_cast<size_t>(index)];
}

// The allotments are added back before they are cleared; the other way round the balls would be
// lost.
void TB_ChangeGiftForm::ResetGiftAllocation() {
  for (size_t i = 0; i < Counts.size(); ++i) Counts[i] += Allotments[i];
  Allotments.fill(0);
}

void TB_ChangeGiftForm::GiftPageBack() {
  if (Page > 0) SetGiftPage(Page - 1);
}

void TB_ChangeGiftForm::GiftPageForward() {
  if (Page < kPageCount - 1) SetGiftPage(Page + 1);
}

// A page outside the range is pulled to the nearest valid one. ShownWords and the button
// visibility are both rebuilt from Page, so the drawn rows and the buttons beside them always
// belong to the same words.
void TB_ChangeGiftForm::SetGiftPage(int page) {
  Page = static_cast<uint8_t>(std::clamp(page, 0, kPageCount - 1));
  ShownWords.clear();
  for (int i = Page * kRowsPerPage; i < (Page + 1) * kRowsPerPage && i < kLotteryWordCount; ++i)
    if (!LotteryWordText(i).empty()) ShownWords.push_back(i);
  for (int i = 0; i < kLotteryWordCount; ++i) {
    const bool shown = i / kRowsPerPage == Page;
    if (PlusButtons[static_cast<size_t>(i)]) PlusButtons[static_cast<size_t>(i)]->Visible = shown;
    if (MinusButtons[static_cast<size_t>(i)]) MinusButtons[static_cast<size_t>(i)]->Visible = shown;
  }
}

// Takes from the count only; balls already moved to the allotment are not touched.
void TB_ChangeGiftForm::UseKingCardCount(int index) {
  if (index < 0 || index >= kLotteryWordCount || Counts[static_cast<size_t>(index)] == 0) return;
  --Counts[static_cast<size_t>(index)];
}

// Each row is 20 high and owns its top edge but not its bottom one, so neighbours never both
// match: 73 to 92 below the window's top is row 1. Paint and Draw place the names with the same
// numbers.
int TB_ChangeGiftForm::GiftRowAt(int32_t x, int32_t y) const {
  for (int k = 0; k < kLotteryGiftCount; ++k) {
    const int32_t left = Left + 305, top = Top + 53 + 20 * k;
    if (x >= left && x < left + 150 && y >= top && y < top + 20) return k;
  }
  return -1;
}

void TB_ChangeGiftForm::MouseDown(TShiftState, int32_t, int32_t) {
  // GiftRowAt works in screen coordinates, so the mouse position is read from the menu and the
  // arguments stay unused.
  const int gift = GiftRowAt(MenuMouseX(), MenuMouseY());
  if (gift >= 0) ClickGift(gift);
}

// The requirement is tested before the question, but no ball is taken until the player says yes.
// The golden tool takes one step more, the choice of a tool, before it reaches the same question.
void TB_ChangeGiftForm::ClickGift(int gift) {
  if (gift < 0 || gift >= kLotteryGiftCount) return;
  if (!CheckGiftRequirement(gift)) {
    AddNote("兑换球数不足", 0);
    return;
  }
  if (gift == kGoldenToolGift) {
    // The tool is typed or picked from the drop-down list of the six tools;
    // an open text window keeps its own question.
    if (DrelTextInputForm) return;
    TDrel_TextInputForm* input = OpenDrelTextInput(0);
    // The answer can come after this window has been destroyed. The weak pointer to Life is then
    // expired, and the test runs before any member is touched.
    input->AskText("黄金工具组", [this, life = std::weak_ptr<char>(Life)](bool ok, const std::string& text) {
      if (!life.expired()) ToolChoiceEntered(ok, text);
    });
    std::vector<std::string> tools;
    for (int t = 0; t < kLotteryToolCount; ++t) tools.push_back(LotteryToolName(t));
    input->SetSuggestions(std::move(tools));
    return;
  }
  AskOkCancel(gift, "确定要兑换" + LotteryGiftName(gift),
              [this, life = std::weak_ptr<char>(Life)](uint8_t yes, int32_t kind) {
                if (!life.expired()) ExchangeGiftConfirmed(yes, kind);
              });
}

// The text must equal a tool's name exactly; anything else ends here without a question.
void TB_ChangeGiftForm::ToolChoiceEntered(bool ok, const std::string& text) {
  if (!ok) return;
  for (int t = 0; t < kLotteryToolCount; ++t) {
    if (text != LotteryToolName(t)) continue;
    // Adding 100 keeps the tools apart from the gift rows, so one answer handler can serve both.
    AskOkCancel(100 + t, "确定要兑换" + LotteryToolName(t),
                [this, life = std::weak_ptr<char>(Life)](uint8_t yes, int32_t kind) {
                if (!life.expired()) ExchangeGiftConfirmed(yes, kind);
              });
    return;
  }
}

void TB_ChangeGiftForm::ExchangeGiftConfirmed(uint8_t yes, int32_t kind) {
  if (yes != 1) return;
  // A kind of 102 means tool 2: code 12 goes out, while the words are taken by the rule of the
  // golden tool gift. A kind that is neither a tool nor a gift row is dropped.
  int gift = kind;
  uint8_t code = LotteryGiftCode(kind);
  if (kind >= 100 && kind < 100 + kLotteryToolCount) {
    gift = kGoldenToolGift;
    code = LotteryToolCode(kind - 100);
  } else if (kind < 0 || kind >= kLotteryGiftCount) {
    return;
  }
  std::vector<LotteryWordRecord> records;
  // The allotment may have changed while the question was open, so the price is worked out again
  // here. If it no longer suffices, nothing is taken or sent.
  if (!TakeGiftRecords(Allotments, gift, records)) return;
  // The message is the code byte followed by the records. A gift that costs one ball of one word
  // gives 4 bytes.
  std::string payload(1, static_cast<char>(code));
  payload += EncodeWordRecords(records);
  if (qm_MsgSender) SendLotteryExchange(*qm_MsgSender, payload);
}

// The window is made and registered on the first call and reused afterwards. It is not made
// visible here; that is ShowGiftForm's part.
TB_ChangeGiftForm& OpenGiftForm() {
  if (!LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm) {
    LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm.reset(new TB_ChangeGiftForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm.get());
  }
  return *LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm;
}

// Does nothing until OpenGiftForm has made the window. It comes back on the page it was left on.
void ShowGiftForm() {
  if (!LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm) return;
  LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm.get());
    qm_MenuHandler->SetModal(true, LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm.get());
  }
  LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm->SetGiftPage(LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm->Page);
}

// The window is hidden but not destroyed, so its counts, allotments and page outlive the closing.
// The modal state is given up first, as ShowGiftForm set it.
void HideGiftForm() {
  if (!LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm) return;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm.get());
    qm_MenuHandler->AddHideForm(LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm.get());
  } else {
    LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm->SetVisible(false);
  }
}

// ---- the king card's word choice ----------------------------------------------

TB_ChooseWordForm::TB_ChooseWordForm() {
  SetBounds(300, 170, 254, 240);
  Background = WidgetCanvas().FindPicture("ash002");
  WordCombo = new TB_ComboBox(this);
  WordCombo->MoveBy(50, 70);
  // The last word of the table is not offered.
  for (int i = 0; i < kLotteryWordCount - 1; ++i) WordCombo->AddItem(LotteryWordText(i));
  NewPictureButton(this, "yes001", 50, 149, 48, 20)->OnMouseDown = [this] {
    // ConfirmChooseWord reads ChosenText and not the combo box, so the text has to be stored
    // before the call.
    ChosenText = WordCombo->GetText();
    ConfirmChooseWord();
  };
  Tqm_Button* cancel = NewPictureButton(this, "yes002", 150, 149, 48, 20);
  cancel->OnMouseDown = [] { CloseChooseWordForm(); };
  cancel->Tag = 9;  // the close buttons' tag: Esc cancels too
}

void TB_ChooseWordForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  c.DrawText(0, Left + 50, Top + 25, 0, 0x001F, 0, 180, 20, "《请选择所要的字》", true);
}

// A window that is already open stays as it is, with the choice made in it.
void OpenChooseWordForm() {
  if (LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm) return;
  LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm.reset(new TB_ChooseWordForm());
  LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm.get());
    qm_MenuHandler->SetActive(LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm.get());
    qm_MenuHandler->SetModal(true, LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm.get());
  }
}

void CloseChooseWordForm() {
  // Its own buttons close it: the window manager frees it at its next tick.
  CloseServiceWindow(LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm);
}

void ConfirmChooseWord() {
  if (!LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm) return;
  // A copy, so the text does not depend on the window, which is closed below.
  const std::string text = LotteryState::Of(LotteryModule::Get()).B_ChooseWordForm->ChosenText;
  for (int i = 0; i < kLotteryWordCount; ++i) {
    if (text != LotteryWordText(i)) continue;
    // The message carries the word number, which counts from 1: the first word of the table is
    // sent as 1.
    if (qm_MsgSender) SendChooseLotteryWord(*qm_MsgSender, static_cast<uint8_t>(i + 1));
    // The king card itself is stored as word 18.
    if (LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm) LotteryState::Of(LotteryModule::Get()).B_ChangeGiftForm->UseKingCardCount(17);
    CloseChooseWordForm();
    return;
  }
  // Reached when the text matches no word; the window stays open for another try.
  AddNote("请选择所要的字", 0);
}

// ---- the word trade --------------------------------------------------------------

TB_ChangeWordForm::TB_ChangeWordForm() {
  SetBounds(150, 50, 500, 399);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("clrball3");
  MoneyBox = canvas.FindPicture("clrball5");
  const bool simplified = IsSimplifiedMode(false);
  ConfirmPicture = canvas.FindPicture(simplified ? "clrball7" : "clrball6");
  TradePicture = canvas.FindPicture(simplified ? "clrball2" : "clrball1");
  Tqm_Button* close = NewCloseButton(this, 480, 5, 16, 16);
  close->OnMouseDown = [] { CancelWordTrade(); };
  // Both sides' rows must be filled before the lists are built, because the loop below creates the
  // list items from them.
  ClearTradeSide(0);
  ClearTradeSide(1);
  // Side 0 is the player's own and side 1 the partner's, 226 further right.
  for (int side = 0; side < 2; ++side) {
    auto* list = new TB_ListBox(this);
    list->SetPosition(39 + 226 * side, 37);
    list->SetBackground("clrball4", TRect{0, 0, 181, 201});
    list->SetTrack("cwugon21", TRect{180, 0, 15, 200});
    list->SetUpButton("cwugon22", TRect{180, 0, 15, 15});
    list->SetDownButton("cwugon23", TRect{180, 185, 15, 15});
    list->SetThumb("cwugon24", TRect{180, 15, 13, 13});
    list->SetHint("请点选项目输入数量");
    list->SetShowHint(true);
    for (const std::string& row : Rows[static_cast<size_t>(side)]) list->AddItem(row);
    Lists[static_cast<size_t>(side)] = list;
  }
  // Only the own list asks for amounts. The partner's list is disabled and changes through
  // SetPartnerWord.
  Lists[0]->OnRowClick = [this](int32_t row) { AskTradeWordAmount(row); };
  Lists[1]->Enabled = false;
  if (const Tqm_Man* own = OwnMan()) Names[0] = own->Name;
}

void TB_ChangeWordForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  if (MoneyBox != -1) {
    c.DrawPicture(MoneyBox, Left + 42, Top + 284, true);
    c.DrawPicture(MoneyBox, Left + 268, Top + 284, true);
  }
  for (int side = 0; side < 2; ++side) {
    const size_t s = static_cast<size_t>(side);
    c.DrawText(0, Left + 20 + 250 * side, Top + 20, 0, 0x0841, 0, 160, 20, Names[s], true);
    c.DrawText(0, Left + 100 + 226 * side, Top + 285, 0, 0x0841, 0, 160, 20, Money[s], true);
    c.DrawText(0, Left + 48 + 226 * side, Top + 284, 0, 0x0841, 0, 177, 20, "金钱", true);
    // Each picture holds two states side by side, 70 wide each: the left half before the step is
    // taken, the right half after.
    const TRect confirm = ConfirmRect(side), trade = TradeRect(side);
    if (ConfirmPicture != -1)
      c.DrawPictureRect(ConfirmPicture, Left + confirm.Left, Top + confirm.Top,
                        TRect{Confirmed[s] ? 70 : 0, 0, Confirmed[s] ? 140 : 70, 30}, true);
    if (TradePicture != -1)
      c.DrawPictureRect(TradePicture, Left + trade.Left, Top + trade.Top,
                        TRect{Traded[s] ? 70 : 0, 0, Traded[s] ? 140 : 70, 30}, true);
  }
}

void TB_ChangeWordForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Rows is what the other methods write; the list boxes are only brought up to date here, and
  // only where a text differs. A row set directly in a list would be overwritten at the next
  // drawing.
  for (size_t side = 0; side < 2; ++side) {
    TB_ListBox* list = Lists[side];
    if (!list) continue;
    for (size_t i = 0; i < Rows[side].size(); ++i)
      if (list->GetRow(static_cast<int64_t>(i)).Text != Rows[side][i]) list->SetRowText(static_cast<int64_t>(i), Rows[side][i]);
  }
  // Once the own side is confirmed, this switches its list off, so the offer can no longer be
  // changed by clicking a row.
  Lists[0]->Enabled = OwnOfferOpen;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TB_ChangeWordForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The rectangles are relative to the window, so its position is taken off first. Only side 0 is
  // tested: presses on the partner's buttons do nothing.
  const int32_t rx = x - Left, ry = y - Top;
  auto inside = [&](const TRect& r) { return rx >= r.Left && rx < r.Right && ry >= r.Top && ry < r.Bottom; };
  if (inside(ConfirmRect(0))) ConfirmWordTradeSide();
  else if (inside(TradeRect(0))) TradeWordSide();
  else if (inside(MoneyRect(0))) AskTradeMoney();
}

// These counts are the upper limits for the offer. Words missing from the list get 0 and cannot be
// offered.
void TB_ChangeWordForm::LoadTradeOwnWords(std::string_view payload) {
  OwnCounts.fill(0);
  for (const LotteryWordRecord& r : DecodeWordRecords(payload)) OwnCounts[r.Word - 1u] = r.Count;
}

// Resets only the shown texts of one side; the amounts in OwnOffer are kept apart from them.
void TB_ChangeWordForm::ClearTradeSide(int side) {
  if (side < 0 || side > 1) return;
  for (int i = 0; i < kLotteryWordCount; ++i) Rows[static_cast<size_t>(side)][static_cast<size_t>(i)] = LotteryWordText(i) + "x 0";
}

void TB_ChangeWordForm::SetPartnerWord(int index, uint16_t count) {
  if (index < 0 || index >= kLotteryWordCount) return;
  Rows[1][static_cast<size_t>(index)] = LotteryWordText(index) + "x " + std::to_string(count);
}

// The prompt's answer carries just the number, so the row is remembered in SelectedRow for
// TradeWordAmountEntered.
void TB_ChangeWordForm::AskTradeWordAmount(int index) {
  if (!OwnOfferOpen || index < 0 || index >= kLotteryWordCount) return;
  SelectedRow = index;
  AskText("请输入《" + LotteryWordText(index) + "》" + "字的数量" + "(0~" +
              std::to_string(OwnCounts[static_cast<size_t>(index)]) + ")",
          0, [this, life = std::weak_ptr<char>(Life)](bool ok, int32_t value) {
            if (!life.expired()) TradeWordAmountEntered(ok, value);
          });
}

void TB_ChangeWordForm::TradeWordAmountEntered(bool ok, int32_t value) {
  if (!ok || value < 0 || SelectedRow < 0) return;
  const size_t i = static_cast<size_t>(SelectedRow);
  if (value > OwnCounts[i]) {
    AddNote("数字已超过上限", 0);
    return;
  }
  // The new amount replaces the earlier one and OwnCounts is not lowered, so the limit is the full
  // count each time. With 5 owned, an offer of 3 can be followed by one of 5 but not of 6.
  OwnOffer[i] = static_cast<uint16_t>(value);
  Rows[0][i] = LotteryWordText(SelectedRow) + "x " + std::to_string(value);
  // The whole offer goes out after each change, not just the changed word.
  if (qm_MsgSender) SendWordTradeOffer(*qm_MsgSender, OfferRecords());
}

// Words with an amount of 0 are left out, so entering 0 withdraws a word from the offer.
std::string TB_ChangeWordForm::OfferRecords() const {
  std::vector<LotteryWordRecord> records;
  for (int i = 0; i < kLotteryWordCount; ++i)
    if (OwnOffer[static_cast<size_t>(i)] >= 1)
      records.push_back({static_cast<uint8_t>(i + 1), OwnOffer[static_cast<size_t>(i)]});
  return EncodeWordRecords(records);
}

void TB_ChangeWordForm::AskTradeMoney() {
  if (!OwnOfferOpen) return;
  // Without a role the limit is 0.
  const uint32_t money = qm_Role1 ? qm_Role1->FMoney : 0;
  AskText("请输入金钱(0~" + std::to_string(money) + ")", 0,
          [this, life = std::weak_ptr<char>(Life)](bool ok, int32_t value) {
            if (!life.expired()) TradeMoneyEntered(ok, value);
          });
}

void TB_ChangeWordForm::TradeMoneyEntered(bool ok, int64_t value) {
  if (!ok || value < 0) return;
  // The limit is read again because the money can change while the prompt is open. The comparison
  // is done in 64 bits, so a sum above the signed 32-bit range is not taken for a negative one.
  const uint32_t money = qm_Role1 ? qm_Role1->FMoney : 0;
  if (value > static_cast<int64_t>(money)) {
    AddNote("数字已超过上限", 0);
    return;
  }
  Money[0] = std::to_string(value);
  if (qm_MsgSender) SendWordTradeMoney(*qm_MsgSender, static_cast<int32_t>(value));
}

// The step works once: a second press finds Confirmed[0] set and sends nothing. It closes the
// offer and opens the way for TradeWordSide.
void TB_ChangeWordForm::ConfirmWordTradeSide() {
  if (Confirmed[0]) return;
  Confirmed[0] = true;
  if (qm_MsgSender) SendLotteryRequest(*qm_MsgSender, 0x07);
  OwnTradeEnabled = true;
  OwnOfferOpen = false;
}

// Needs the confirmation first, which sets OwnTradeEnabled. Clearing it again at the end keeps a
// second press from sending the request twice.
void TB_ChangeWordForm::TradeWordSide() {
  if (!OwnTradeEnabled) return;
  Traded[0] = true;
  if (qm_MsgSender) SendLotteryRequest(*qm_MsgSender, 0x08);
  OwnTradeEnabled = false;
}

TB_ChangeWordForm& OpenWordTradeForm() { return EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm); }

// Like ShowGiftForm, it does nothing until the window has been made, here by OpenWordTradeForm.
void ShowWordTradeForm() {
  if (!LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm) return;
  LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm.get());
    qm_MenuHandler->SetModal(true, LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm.get());
  }
}

void CloseWordTradeForm() {
  if (!LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm) return;
  // The close button closes it: the window manager frees it at its next tick;
  // an amount prompt still open answers into nothing.
  LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm->Life.reset();
  CloseServiceWindow(LotteryState::Of(LotteryModule::Get()).B_ChangeWordForm);
  // The word list mode stays as the trade set it: only the command panel's
  // gift exchange sends word lists to the gift window again.
}

void CancelWordTrade() {
  // The cancel request is sent before the window closes, and it goes out even if no window is
  // open.
  if (qm_MsgSender) SendLotteryRequest(*qm_MsgSender, 0x09);
  CloseWordTradeForm();
}

// Any answer but 1 is sent as 0 and ends the matter.
void WordTradeAnswered(uint8_t answer, int32_t asker) {
  if (!qm_MsgSender) return;
  SendWordTradeAnswer(*qm_MsgSender, answer == 1 ? 1 : 0, asker);
  if (answer != 1) return;
  // The mode is switched before the word list is requested, so that the list is taken as the
  // trade's own words.
  LotteryState::Of(LotteryModule::Get()).LotteryWordMode = 1;
  SendLotteryWindowOpen(*qm_MsgSender);
}

void InviteWordTrade(uint32_t playerId) {
  if (qm_MsgSender) SendWordTradeInvite(*qm_MsgSender, playerId);
}

// Sets the mode back to gifts before asking for the list, as an earlier trade leaves it at 1.
void OpenLotteryGifts() {
  LotteryState::Of(LotteryModule::Get()).LotteryWordMode = 0;
  if (qm_MsgSender) SendLotteryWindowOpen(*qm_MsgSender);
}
