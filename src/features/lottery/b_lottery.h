// The lottery words: the 22 one-character words that stored lottery cards
// give, the 19 gifts a combination of words buys and their rules, the gift
// window (counts owned and balls put into the combination), the king card's
// free choice of a word and the word trade between two players.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class TB_ComboBox;
class TB_ListBox;

inline constexpr int kLotteryWordCount = 22;
inline constexpr int kLotteryGiftCount = 19;
inline constexpr int kLotteryToolCount = 6;
// The golden tool set's row among the gifts; its code is chosen by the tool.
inline constexpr int kGoldenToolGift = 3;

// Word of index 0..21 (word number index + 1); "" outside.
std::string LotteryWordText(int index);
// Gift row 0..18: its name in 《》, its code on the wire and its one-line
// description; "" and 0 outside.
std::string LotteryGiftName(int gift);
uint8_t LotteryGiftCode(int gift);
std::string LotteryGiftDescription(int gift);
// The golden tool t (0..5): its name and its code (10..15).
std::string LotteryToolName(int tool);
uint8_t LotteryToolCode(int tool);

// A word record on the wire: word number 1..22 and a count.
struct LotteryWordRecord {
  uint8_t Word = 0;
  uint16_t Count = 0;
  bool operator==(const LotteryWordRecord&) const = default;
};
// Balls put into the combination, by word index (word number - 1).
using LotteryAllotment = std::array<uint32_t, kLotteryWordCount>;

// True when the allotments meet the gift's rule; true for a row above 18.
bool CheckGiftRequirement(const LotteryAllotment& a, int gift);
// The records a gift consumes, taken from the allotments (which they lower).
// False, with the allotments as they were, when the gathering falls short.
bool TakeGiftRecords(LotteryAllotment& a, int gift, std::vector<LotteryWordRecord>& out);
// Records as wire bytes (word number, count low byte first), in order.
std::string EncodeWordRecords(const std::vector<LotteryWordRecord>& records);
// Reads word records while 3 bytes remain; records of word number 0 or
// above 22 are skipped, a trailing rest of 1 or 2 bytes is ignored.
std::vector<LotteryWordRecord> DecodeWordRecords(std::string_view bytes);
// The count field of a word record: two bytes, low byte first, and back.
std::string WordToText(uint16_t value);
uint16_t TextToWordValue(std::string_view text);

// ---- the gift window ----------------------------------------------------------

class TB_ChangeGiftForm : public Tqm_Form {
 public:
  static constexpr uint8_t kRowsPerPage = 7;
  static constexpr uint8_t kPageCount = 4;  // 22 words, 7 a page

  TB_ChangeGiftForm();

  std::array<uint32_t, kLotteryWordCount> Counts{};  // words owned
  LotteryAllotment Allotments{};                      // balls in the combination
  uint8_t Page = 0;                                   // 0-based
  // The word indices whose widgets show on the current page.
  std::vector<int> ShownWords;

  // Sub-code 11: every count and allotment 0, then the records' counts.
  void LoadGiftWordCounts(std::string_view payload);
  // One more of word index 0..16 and the line saying so.
  void AddStoredWord(int index);
  // The plus and minus buttons: one ball from the count to the allotment
  // and back; nothing at 0.
  void AddGiftBall(int index);
  void RemoveGiftBall(int index);
  // Every allotment back into its count.
  void ResetGiftAllocation();
  void GiftPageBack();
  void GiftPageForward();
  void SetGiftPage(int page);
  void UseKingCardCount(int index);
  bool CheckGiftRequirement(int gift) const { return ::CheckGiftRequirement(Allotments, gift); }
  // A click on gift row k: "兑换球数不足" when its rule is not met, the tool
  // choice for the golden tool set, else the yes/no question.
  void ClickGift(int gift);
  // The gift row under the point (screen coordinates); -1 for none.
  int GiftRowAt(int32_t x, int32_t y) const;
  // The tool prompt's answer: the question for the tool named.
  void ToolChoiceEntered(bool ok, const std::string& text);
  // The question's answer: kind is the gift row, or 100 + tool index.
  void ExchangeGiftConfirmed(uint8_t yes, int32_t kind);

  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The background, headers, the page's words with their counts and
  // allotments, the gift rows and the page number; the description of the
  // gift row under the mouse.
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  int32_t Background = -1;  // "lottery1"
  // Expires with the window: prompts and questions it opened check it
  // before they call back, so an answer after the window went does nothing.
  std::shared_ptr<char> Life = std::make_shared<char>(0);
  // The plus and minus buttons of each word (shown on its page).
  std::array<Tqm_Button*, kLotteryWordCount> PlusButtons{};
  std::array<Tqm_Button*, kLotteryWordCount> MinusButtons{};
  // "重设": every allotment back; its hint shows while the mouse is on it.
  Tqm_Button* ResetButton = nullptr;
};

TB_ChangeGiftForm& OpenGiftForm();
// Shows it as the active, modal window on its current page.
void ShowGiftForm();
// The close button: hidden at the next tick; counts and page stay.
void HideGiftForm();

// ---- the king card's word choice ----------------------------------------------

class TB_ChooseWordForm : public Tqm_Form {
 public:
  TB_ChooseWordForm();
  // The word picked in the drop-down ("" none); the OK button takes it from
  // the drop-down.
  std::string ChosenText;
  TB_ComboBox* WordCombo = nullptr;
  int32_t Background = -1;  // "ash002"

  void Paint() override;
};

// Makes, registers and shows it as the modal window; nothing when open.
void OpenChooseWordForm();
void CloseChooseWordForm();
// OK: the request for the word picked, one king card less in the gift
// window, closed; "请选择所要的字" without a word of the table.
void ConfirmChooseWord();

// ---- the word trade --------------------------------------------------------------

class TB_ChangeWordForm : public Tqm_Form {
 public:
  TB_ChangeWordForm();

  std::array<uint16_t, kLotteryWordCount> OwnCounts{};
  std::array<uint16_t, kLotteryWordCount> OwnOffer{};
  // The rows of the two lists (own 0, partner 1): word + "x " + amount.
  std::array<std::array<std::string, kLotteryWordCount>, 2> Rows{};
  std::array<std::string, 2> Names;
  std::array<std::string, 2> Money{"0", "0"};
  // The steps of each side: confirmed and traded (second frame shown).
  std::array<bool, 2> Confirmed{};
  std::array<bool, 2> Traded{};
  bool OwnTradeEnabled = false;
  bool OwnOfferOpen = true;  // the own list and money button take input
  int SelectedRow = -1;      // the own row last clicked

  void LoadTradeOwnWords(std::string_view payload);
  void ClearTradeSide(int side);
  void SetPartnerWord(int index, uint16_t count);
  // The amount prompt of own row i, and its answer.
  void AskTradeWordAmount(int index);
  void TradeWordAmountEntered(bool ok, int32_t value);
  void AskTradeMoney();
  void TradeMoneyEntered(bool ok, int64_t value);
  void ConfirmWordTradeSide();
  void TradeWordSide();
  // The offer request: one record per word offered, in word order.
  std::string OfferRecords() const;

  // The background, the money boxes, the names and money, and each side's
  // confirm and trade buttons in their first or second frame.
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // A press on the own confirm, trade or money button.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The picture frames of side s: confirm and trade; shown in the second
  // frame once that step is done.
  static TRect ConfirmRect(int side) { return TRect{50 + 226 * side, 332, 120 + 226 * side, 362}; }
  static TRect TradeRect(int side) { return TRect{140 + 226 * side, 332, 210 + 226 * side, 362}; }
  static TRect MoneyRect(int side) { return TRect{48 + 226 * side, 284, 225 + 226 * side, 308}; }

  int32_t Background = -1;  // "clrball3"
  // Expires with the window: prompts and questions it opened check it
  // before they call back, so an answer after the window went does nothing.
  std::shared_ptr<char> Life = std::make_shared<char>(0);
  int32_t MoneyBox = -1;    // "clrball5"
  int32_t ConfirmPicture = -1, TradePicture = -1;
  std::array<TB_ListBox*, 2> Lists{};
};

TB_ChangeWordForm& OpenWordTradeForm();
void ShowWordTradeForm();
void CloseWordTradeForm();
// The close button: the cancel request, then closed.
void CancelWordTrade();
// The answer to another player's trade question: the answer request; a yes
// sends the word lists to the trade window and asks for the own list.
void WordTradeAnswered(uint8_t answer, int32_t asker);
// Asks that player for a word trade; the answer arrives as a received
// message and, on a yes, opens the trade window.
void InviteWordTrade(uint32_t playerId);
// The gift exchange: word lists go to the gift window again, and the own
// list is asked for (the window shows when it arrives).
void OpenLotteryGifts();
