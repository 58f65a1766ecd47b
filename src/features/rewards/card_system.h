// The card-set collection: the set table dat\Vxcard1.dat (up to 14 card
// items per set and its reward), the bonus table dat\Vxcard2.dat (attribute
// bonuses by the number of completed sets), the counts the window derives
// from the collected bits, and the window's claim and insert steps.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_ScrollBar;
class TScrollListBox;
class Tqm_Button;
class Tqm_Editor;

inline constexpr std::size_t kCardSetTextSize = 407;
inline constexpr std::size_t kCardBonusSize = 10;
inline constexpr int kCardsPerSet = 14;
inline constexpr uint16_t kFirstCardId = 16101;
inline constexpr uint16_t kLastCardId = 16500;
inline constexpr int kAlbumSize = 300;

struct CardSetRec {
  uint16_t Id = 0;
  std::string Name;  // at most 20 bytes
  std::array<uint16_t, kCardsPerSet> Cards{};
  uint16_t Reward1Id = 0;
  uint8_t Reward1Count = 0;
  uint16_t Reward2Id = 0;
  uint8_t Reward2Count = 0;
  int32_t Money = 0;
  std::string Description;  // at most 160 bytes
};

struct CardBonusRec {
  uint16_t Unused = 0;
  uint16_t SetsNeeded = 0;
  uint8_t Kind1 = 0;
  uint16_t Value1 = 0;
  uint8_t Kind2 = 0;
  uint16_t Value2 = 0;
};

// The set file. The stated count is bounded by the records the file holds;
// a record whose number does not fit its field is left out, and one warning
// names how many were.
std::vector<CardSetRec> ReadCardSetTable(std::string_view file);
std::vector<CardBonusRec> ReadCardBonusTable(std::string_view file);
// The file forms (tools and tests): one text record, one bonus record.
std::string EncodeCardSetRecord(const CardSetRec& rec);
std::string EncodeCardBonusRecord(const CardBonusRec& rec);
// "完成", the padded needed count, "套　", the attributes.
std::string CardBonusLineText(const CardBonusRec& rec);
// Attribute kind 1..23 ("" outside).
std::string CardAttributeName(int kind);
bool IsCardItem(uint16_t itemId);

// What the window reads of the stage controller's collection state. Unset,
// nothing is collected or claimed.
struct TCardHooks {
  std::function<bool(int key)> IsCardCollected;
  std::function<bool(int setId)> IsSetRewardClaimed;
};
extern TCardHooks CardHooks;

// One card of the album (or a set place): what it shows.
struct CardImage {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  bool Album = false;
};

class TCard_System : public Tqm_Form {
 public:
  TCard_System();

  std::vector<CardSetRec> Sets;
  std::vector<CardBonusRec> Bonuses;
  int32_t Page = 2;  // 2 sets page, 1 bonus page
  // The set list: the table position of each line, and the selection.
  std::vector<int32_t> ListedPositions;
  int32_t SelectedLine = 0;
  std::string SearchText;
  std::array<CardImage, kAlbumSize> AlbumCards{};
  // Display order of the album: indices into AlbumCards.
  std::vector<int32_t> AlbumOrder;
  int32_t AlbumScrollCount = 0;
  // The bonus lines already marked gold.
  std::vector<bool> BonusGold;
  int32_t PendingInsert = -1;  // the album card of the open question

  void LoadCardTables();
  void SetTables(std::vector<CardSetRec> sets, std::vector<CardBonusRec> bonuses);
  int CardCount(size_t p) const;
  int CollectedCount(size_t p) const;
  int CompletedSetCount() const;
  std::string SetLineText(size_t p) const;
  // The bonus lines with the reached ones marked gold (once each).
  std::vector<std::string> BonusLines();
  void FillSetList();
  // The selected set (the first line's for a selection out of range); null
  // without sets.
  const CardSetRec* GetSelectedSet() const;
  void SearchClick();
  void SortClick();
  void ClaimSetReward();
  void FillAlbum();
  // A double click on album card i (in AlbumCards): the question, or the
  // refusal.
  void AlbumCardDblClick(int32_t index);
  void InsertConfirmed(uint8_t yes, int32_t cardNumber);

  // The two pages: the sets page (2) with the album, the set's cards and
  // rewards and the claim button; the bonus page (1) with the bonus list.
  void SetsPageClick();
  void BonusPageClick();
  // Every frame: the frames and titles of the page, the set list's lines,
  // the album, the selected set's cards and rewards, the children, the
  // claimed mark and the ticks of complete sets.
  void Draw(Tqm_MenuHandler& handler) override;
  void Paint() override {}
  // A double click on the album grid: the card under the mouse.
  void DblClick() override;
  // The album card (index into AlbumCards) under a screen point; -1 none.
  int32_t AlbumCardAt(int32_t x, int32_t y) const;
  // The close button's press: the window goes at the next tick.
  void CloseClick();

  // "Card_BG", "Card_Br1", "Card_F1", "Card_F2", "Card_F3", "Card_br3",
  // "Box001", "Card_R1", "Card_R2", "Card_ic1", "Card_Tk", "Card_R3".
  std::array<int32_t, 12> Pictures{};
  TScrollListBox* SetList = nullptr;
  TScrollListBox* BonusList = nullptr;
  TDrel_ScrollBar* AlbumBar = nullptr;
  Tqm_Editor* SearchBox = nullptr;
  Tqm_Button* ClaimButton = nullptr;
  Tqm_Button* SortButton = nullptr;
  // The album cards shown on the grid now, with where they stand.
  struct ShownCard {
    int32_t Index = -1;
    int32_t X = 0, Y = 0;
  };
  std::vector<ShownCard> ShownAlbum;
  // Every card image drawn this frame (album cards, the set's places and
  // its rewards): the one the mouse comes onto shows its description once.
  struct ShownItem {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
    int32_t X = 0, Y = 0;
  };
  std::vector<ShownItem> ShownItems;
  // The image under the mouse at the last frame (its place and id); -1 none.
  int64_t HoveredItem = -1;
  // Expires with the window: prompts and questions it opened check it
  // before they call back, so an answer after the window went does nothing.
  std::shared_ptr<char> Life = std::make_shared<char>(0);

 private:
  void ListSetLines();
  // The description of the card image under the point, when the mouse has
  // just come onto it.
  void ShowHoveredItem(int32_t x, int32_t y);
};

void OpenCardSystem();
void CloseCardSystem();
