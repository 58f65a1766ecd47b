/*
 * Shows the card collection window: it reads a table of sets and one of bonuses, lists the sets
 * with their progress, and sends requests to insert a card or claim a reward. What is collected or
 * claimed is not kept here but asked through CardHooks, at each Draw and when the player acts.
 * ListedPositions maps list lines to set positions, and the selected line is read through it. Draw
 * also rebuilds the album from the role's slots and records the screen places of the images, which
 * the double click and hover code then search. OpenCardSystem loads the tables before the window
 * is first shown.
 */
#include "features/rewards/card_system.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/items/items_module.h"
#include "features/rewards/rewards_state.h"
#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/scroll_listbox.h"
#include "platform/paths.h"
#include "protocol/requests/rewards.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

// Either hook may be left unset: CardCollected and CardSetClaimed then answer false, so nothing
// shows as collected or claimed.
TCardHooks CardHooks;

namespace {

constexpr const char* kCardAttributeNames[23] = {
    "最大精", "最大气", "最大神", "最大内", "最大负重", "臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨",
    "名声",   "江湖历练", "物理攻击", "物理防御", "爆击", "闪避", "抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"};

// The field sizes of one text record, in order: set id, name, 14 cards,
// reward 1 id and count, reward 2 id and count, money, description.
constexpr size_t kCardNameSize = 21, kCardNumberSize = 11, kCardIdSize = 6, kCardMoneySize = 21,
                 kCardDescriptionSize = 161;

// A field's text: the length byte (cut to the field) and the bytes.
std::string CardFieldText(FieldReader& r, size_t size, const char* field) {
  // The whole field is taken whatever its length byte says, so the next field starts in the right
  // place. The length is capped at size - 1, as one byte is the length itself: a length byte of 9
  // in a 6 byte field gives 5 characters.
  const std::string_view raw = r.NextBytes(size, field);
  const size_t n = std::min<size_t>(static_cast<uint8_t>(raw[0]), size - 1);
  return std::string(raw.substr(1, n));
}

// Decimal text to a number (0 for text that is not a number); false when
// the number does not fit 0..maximum.
bool CardNumber(const std::string& text, int64_t maximum, int64_t& out) {
  out = 0;
  if (text.empty()) return true;
  size_t i = 0;
  const bool negative = text[0] == '-';
  if (negative || text[0] == '+') i = 1;
  if (i == text.size()) return true;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return true;  // not a number: 0
    v = v * 10 + (text[i] - '0');
    // Tested after each digit, so v never grows past ten times the maximum plus 9 and cannot
    // overflow with the limits used here. With a maximum of 255, "256" stops at its third digit.
    if (v > maximum) return false;
  }
  // "-0" passes as 0; any other negative number is out of range.
  if (negative && v != 0) return false;
  out = v;
  return true;
}

// Writes exactly size bytes whatever the text: the length, the text cut to size - 1 bytes, then
// zeros. "12" in a 6 byte field is 2, '1', '2' and three zeros, which CardFieldText reads back as
// "12".
void CardPutText(std::string& s, const std::string& text, size_t size) {
  const size_t n = std::min(text.size(), size - 1);
  s.push_back(static_cast<char>(n));
  s += text.substr(0, n);
  s.append(size - 1 - n, '\0');
}

// Low byte first: 0x1234 is written as 0x34, 0x12.
void CardPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// A key is 16 times the set's number from 0, plus the card's number from 1: card 5 of the third
// set is 2 * 16 + 5 = 37. With fourteen cards in a set, the keys of two sets never meet.
bool CardCollected(int key) { return CardHooks.IsCardCollected && CardHooks.IsCardCollected(key); }
bool CardSetClaimed(int id) { return CardHooks.IsSetRewardClaimed && CardHooks.IsSetRewardClaimed(id); }

std::string CardLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string CardItemName(uint16_t id) { return gamedata::ItemRecordOfId(id).Name(); }

}  // namespace

bool IsCardItem(uint16_t itemId) { return itemId >= kFirstCardId && itemId <= kLastCardId; }

namespace {

// A card image draws a card's icon 3 right and 2 down of its place, any
// other item's at the place.
int32_t CardIconDx(uint16_t itemId) { return IsCardItem(itemId) ? 3 : 0; }
int32_t CardIconDy(uint16_t itemId) { return IsCardItem(itemId) ? 2 : 0; }

}  // namespace

std::string CardAttributeName(int kind) { return kind >= 1 && kind <= 23 ? kCardAttributeNames[kind - 1] : ""; }

std::vector<CardSetRec> ReadCardSetTable(std::string_view file) {
  FieldReader r(file, "card set table");
  r.NextU16("not used");
  const uint16_t stated = r.NextU16("set count");
  // The 4 bytes are the two words read above. The count stated in the file is not enough by
  // itself: the loop stops at the number of whole records the file has room for.
  const size_t held = (file.size() - 4) / kCardSetTextSize;
  const size_t n = std::min<size_t>(stated, held);
  std::vector<CardSetRec> sets;
  size_t broken = 0;
  for (size_t k = 0; k < n; ++k) {
    CardSetRec s;
    int64_t v = 0;
    bool ok = CardNumber(CardFieldText(r, kCardIdSize, "set id"), 0xFFFF, v);
    s.Id = static_cast<uint16_t>(v);
    s.Name = CardFieldText(r, kCardNameSize, "set name");
    for (uint16_t& card : s.Cards) {
      // CardNumber stands to the left of "&& ok" so that it runs even after an earlier failure:
      // the read inside it moves the reader on, and skipping one would shift all later fields.
      ok = CardNumber(CardFieldText(r, kCardNumberSize, "card item id"), 0xFFFF, v) && ok;
      card = static_cast<uint16_t>(v);
    }
    ok = CardNumber(CardFieldText(r, kCardNumberSize, "reward 1 item id"), 0xFFFF, v) && ok;
    s.Reward1Id = static_cast<uint16_t>(v);
    ok = CardNumber(CardFieldText(r, kCardNumberSize, "reward 1 count"), 0xFF, v) && ok;
    s.Reward1Count = static_cast<uint8_t>(v);
    ok = CardNumber(CardFieldText(r, kCardNumberSize, "reward 2 item id"), 0xFFFF, v) && ok;
    s.Reward2Id = static_cast<uint16_t>(v);
    ok = CardNumber(CardFieldText(r, kCardNumberSize, "reward 2 count"), 0xFF, v) && ok;
    s.Reward2Count = static_cast<uint8_t>(v);
    ok = CardNumber(CardFieldText(r, kCardMoneySize, "money"), 0x7FFFFFFF, v) && ok;
    s.Money = static_cast<int32_t>(v);
    s.Description = CardFieldText(r, kCardDescriptionSize, "description");
    // A number out of range drops the whole set, but only after all its fields are read, so the
    // next record still starts in place.
    if (ok) {
      sets.push_back(std::move(s));
    } else {
      ++broken;
    }
  }
  if (stated > held || broken > 0)
    LogWarning("card set table: " + std::to_string(stated) + " sets stated, " + std::to_string(held) + " held, " +
               std::to_string(broken) + " left out for a number outside its field");
  return sets;
}

std::vector<CardBonusRec> ReadCardBonusTable(std::string_view file) {
  FieldReader r(file, "card bonus table");
  r.NextU16("not used");
  const uint16_t stated = r.NextU16("bonus count");
  const size_t held = (file.size() - 4) / kCardBonusSize;
  if (stated > held)
    LogWarning("card bonus table: " + std::to_string(stated) + " entries stated, " + std::to_string(held) + " held");
  std::vector<CardBonusRec> bonuses(std::min<size_t>(stated, held));
  for (CardBonusRec& b : bonuses) {
    b.Unused = r.NextU16("not used");
    b.SetsNeeded = r.NextU16("sets needed");
    b.Kind1 = r.NextU8("attribute kind 1");
    b.Value1 = r.NextU16("value 1");
    b.Kind2 = r.NextU8("attribute kind 2");
    b.Value2 = r.NextU16("value 2");
  }
  return bonuses;
}

// Mirrors the field order and sizes of ReadCardSetTable; change both together. A set with 14 cards
// takes 6 + 21 + 154 + 44 + 21 + 161 = 407 bytes. Text longer than its field is cut: a name keeps
// at most 20 bytes.
std::string EncodeCardSetRecord(const CardSetRec& s) {
  std::string out;
  CardPutText(out, std::to_string(s.Id), kCardIdSize);
  CardPutText(out, s.Name, kCardNameSize);
  for (uint16_t card : s.Cards) CardPutText(out, std::to_string(card), kCardNumberSize);
  CardPutText(out, std::to_string(s.Reward1Id), kCardNumberSize);
  CardPutText(out, std::to_string(s.Reward1Count), kCardNumberSize);
  CardPutText(out, std::to_string(s.Reward2Id), kCardNumberSize);
  CardPutText(out, std::to_string(s.Reward2Count), kCardNumberSize);
  CardPutText(out, std::to_string(s.Money), kCardMoneySize);
  CardPutText(out, s.Description, kCardDescriptionSize);
  return out;
}

std::string EncodeCardBonusRecord(const CardBonusRec& b) {
  std::string out;
  CardPutWord(out, b.Unused);
  CardPutWord(out, b.SetsNeeded);
  out.push_back(static_cast<char>(b.Kind1));
  CardPutWord(out, b.Value1);
  out.push_back(static_cast<char>(b.Kind2));
  CardPutWord(out, b.Value2);
  return out;
}

namespace {

// "<attribute>+<value>" of a bonus line.
void AppendCardBonus(std::string& text, int kind, uint16_t value) {
  text += CardAttributeName(kind);
  text += '+';
  text += std::to_string(value);
}

}  // namespace

std::string CardBonusLineText(const CardBonusRec& b) {
  std::string text = "完成";
  // Pads the number to three places so that the lines keep their columns: 5 gets two spaces, 50
  // gets one.
  if (b.SetsNeeded < 10) text += "  ";
  else if (b.SetsNeeded < 100) text += " ";
  text += std::to_string(b.SetsNeeded);
  text += "套　";
  AppendCardBonus(text, b.Kind1, b.Value1);
  if (b.Kind2 != 0) {
    text += '_';
    AppendCardBonus(text, b.Kind2, b.Value2);
  }
  return text;
}

namespace {

constexpr const char* kCardPictureNames[12] = {"Card_BG", "Card_Br1", "Card_F1", "Card_F2", "Card_F3",  "Card_br3",
                                               "Box001",  "Card_R1",  "Card_R2", "Card_ic1", "Card_Tk", "Card_R3"};
// The values are indexes into Pictures, which the constructor fills from kCardPictureNames in the
// same order. A new picture needs an entry at the same place in both.
enum CardPicture { kCardBG, kCardBr1, kCardF1, kCardF2, kCardF3, kCardBr3, kCardBox, kCardR1, kCardR2, kCardIc1,
                   kCardTk, kCardR3 };

TScrollListBox* CardListBox(Tqm_GrBasic* owner, int32_t left, int32_t top, int32_t width, int32_t height, int32_t gap) {
  auto* list = new TScrollListBox(owner);
  list->AutoSize = 0;
  list->SetBounds(left, top, width, height);
  list->SetTrack("scr079", 27, height);
  list->SetThumb("scr003", 24, 20);
  list->SetUpButton("scr078", 27, 28);
  list->SetDownButton("scr077", 27, 29);
  list->SetRowGap(gap);
  list->NormalColor = 0xFFFF;
  return list;
}

}  // namespace

TCard_System::TCard_System() {
  for (CardImage& c : AlbumCards) c.Album = true;
  // Starts as 0, 1, 2 and so on. SortClick only reorders it, so each album index stays in it once.
  for (int32_t i = 0; i < kAlbumSize; ++i) AlbumOrder.push_back(i);
  SetBounds(65, 37, 700, 500);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (size_t i = 0; i < Pictures.size(); ++i) Pictures[i] = canvas.FindPicture(kCardPictureNames[i]);
  SetList = CardListBox(this, 5, 120, 288, 270, 8);
  SetList->SelTextColor = 0xFFE0;
  SetList->SelBackColor = 0xF800;
  SetList->OnSelect = [this](int32_t line) { SelectedLine = line; };
  BonusList = CardListBox(this, 301, 120, 379, 325, 9);
  BonusList->Selectable = 0;
  AlbumBar = new TDrel_ScrollBar(this);
  AlbumBar->SetTrackPicture("scr079");
  AlbumBar->SetBackPicture("scr079");
  AlbumBar->SetThumbPicture("scr003");
  AlbumBar->SetUpPicture("scr078");
  AlbumBar->SetDownPicture("scr077");
  AlbumBar->SetBounds(510, 352, 27, 70);
  AlbumBar->SetUpButtonBounds(510, 332, 27, 29);
  AlbumBar->SetDownButtonBounds(510, 455, 27, 28);
  AlbumBar->SetThumbBounds(510, 352, 27, 20);
  SearchBox = new Tqm_Editor(this);
  SearchBox->SetBounds(27, 405, 248, 34);
  SearchBox->SetMaxLength(16);
  SearchBox->Picture = canvas.FindPicture("Card_Br2");
  SearchBox->TextColor = 0xFFE0;
  SearchBox->BackColor = 0x0000;
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(670, 14, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { CloseClick(); };
  NewPictureButton(this, "Card_b3", 40, 445, 114, 35)->OnMouseDown = [this] { SetsPageClick(); };
  NewPictureButton(this, "Card_b4", 163, 445, 114, 35)->OnMouseDown = [this] { BonusPageClick(); };
  ClaimButton = NewPictureButton(this, "Card_b5", 554, 445, 126, 35);
  ClaimButton->OnMouseDown = [this] { ClaimSetReward(); };
  NewPictureButton(this, "Card_b1", 266, 405, 34, 34)->OnMouseDown = [this] {
    SearchText = SearchBox->Text;
    SearchClick();
  };
  SortButton = NewPictureButton(this, "scr009", 515, 317, 12, 12);
  SortButton->SetCaption("s");
  // The "s" sits at the button's left edge, on its bottom.
  SortButton->CaptionX = SortButton->Left;
  SortButton->CaptionY = SortButton->Top + SortButton->Height - SortButton->LineHeight;
  SortButton->OnMouseDown = [this] { SortClick(); };
  BonusList->SetVisible(false);
}

void TCard_System::CloseClick() {
  // A question box from AlbumCardDblClick may still be open; with Life gone its answer is dropped
  // instead of reaching a closed window.
  Life.reset();
  if (RewardsState::Of(RewardsModule::Get()).CardSystem.get() == this) CloseServiceWindow(RewardsState::Of(RewardsModule::Get()).CardSystem);
}

void TCard_System::ListSetLines() {
  if (!SetList) return;
  SetList->Clear();
  for (int32_t p : ListedPositions) SetList->AddItem(SetLineText(static_cast<size_t>(p)));
  SetList->ItemIndex = ListedPositions.empty() ? -1 : SelectedLine;
}

void TCard_System::SetsPageClick() {
  Page = 2;
  const int32_t kept = SelectedLine;
  FillSetList();
  if (kept >= 0 && static_cast<size_t>(kept) < ListedPositions.size()) SelectedLine = kept;
  ListSetLines();
  SearchText.clear();
  if (SearchBox) SearchBox->Clear();
  ClaimButton->Visible = true;
  SortButton->Visible = true;
  AlbumBar->ShowParts(true);
  BonusList->SetVisible(false);
}

void TCard_System::BonusPageClick() {
  Page = 1;
  ClaimButton->Visible = false;
  SortButton->Visible = false;
  AlbumBar->ShowParts(false);
  BonusList->SetVisible(true);
}

int32_t TCard_System::AlbumCardAt(int32_t x, int32_t y) const {
  // ShownAlbum holds what the last Draw put on the screen, in screen coordinates, so a click is
  // matched to what the player saw. The right and bottom edges are outside: an image at x 100
  // takes 100 to 135.
  for (const ShownCard& c : ShownAlbum)
    if (x >= c.X && x < c.X + 36 && y >= c.Y && y < c.Y + 36) return c.Index;
  return -1;
}

void TCard_System::DblClick() {
  if (Page != 2 || !qm_MenuHandler) return;
  const int32_t index = AlbumCardAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY);
  if (index >= 0) AlbumCardDblClick(index);
}

void TCard_System::ShowHoveredItem(int32_t x, int32_t y) {
  int64_t hovered = -1;
  const ShownItem* item = nullptr;
  for (const ShownItem& i : ShownItems) {
    if (x < i.X || x >= i.X + 36 || y < i.Y || y >= i.Y + 36) continue;
    // Packs the place and the item into one number, so that both a move to another image and
    // another item under a resting mouse count as new. The id takes the low 16 bits, below bit 20
    // where y starts.
    hovered = (int64_t{i.X} << 40) | (int64_t{i.Y} << 20) | i.ItemId;
    item = &i;
  }
  // Once per coming onto an image, not every frame the mouse rests there.
  if (item && hovered != HoveredItem)
    ItemsModule::Get().ShowItemInfo(item->ItemId, item->Word, item->ItemByte, item->X, item->Y, -1);
  // Becomes -1 when no image is under the mouse, so coming back to the same image shows its
  // information again.
  HoveredItem = hovered;
}

void TCard_System::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  auto picture = [&](int which, int32_t x, int32_t y) {
    // -1 stands for no picture; such a part is left out while the rest is drawn.
    if (Pictures[static_cast<size_t>(which)] != -1) c.DrawPicture(Pictures[static_cast<size_t>(which)], Left + x, Top + y, true);
  };
  auto frame = [&](int which, int32_t x, int32_t y) {
    if (Pictures[static_cast<size_t>(which)] != -1)
      c.DrawPictureRect(Pictures[static_cast<size_t>(which)], Left + x, Top + y, TRect{0, 0, 42, 42}, true);
  };
  auto text = [&](int32_t x, int32_t y, int32_t colour, const std::string& t, int32_t wrap = 300) {
    c.DrawText(0, Left + x, Top + y, 0, colour, 0x0000, wrap, 20, t, false);
  };
  picture(kCardBG, 0, 0);
  picture(kCardBr1, 10, 10);
  picture(kCardF1, 17, 86);
  text(25, 96, 0xFFE0, "套组名称　　　　　　　　状态");
  // With the line count unchanged the texts are replaced in place, which keeps up with cards
  // collected since the last frame; after a change of count the list is built anew.
  if (SetList && SetList->Items.size() == ListedPositions.size()) {
    for (size_t line = 0; line < ListedPositions.size(); ++line)
      SetList->Items[line] = SetLineText(static_cast<size_t>(ListedPositions[line]));
  } else {
    ListSetLines();
  }
  if (SetList) SetList->ItemIndex = ListedPositions.empty() ? -1 : SelectedLine;
  // Emptied before either page is drawn, so images of the sets page cannot be clicked or hovered
  // on the bonus page.
  ShownAlbum.clear();
  ShownItems.clear();
  const CardSetRec* s = GetSelectedSet();
  if (Page == 1) {
    const std::vector<std::string> lines = BonusLines();
    BonusList->Items = lines;
    BonusList->SetVisible(true);
    picture(kCardF3, 306, 86);
    text(321, 96, 0xFFE0, "完成套组");
    text(412, 96, 0xFFE0, "附加效果");
    c.DrawText(2, Left + 465, Top + 450, 0, 0xFFE0, 0x0000, 300, 20,
               "已完成套组：" + std::to_string(CompletedSetCount()) + "/" + std::to_string(Sets.size()), false);
    const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
    if (mx >= 465 && mx < 635 && my >= 450 && my < 474)
      c.DrawText(0, Left + 465, Top + 450, 0, 0x07E0, 0xF800, 300, 20, "完成套组以领取奖励成功为基准", false);
  } else {
    BonusList->SetVisible(false);
    picture(kCardF2, 306, 86);
    text(326, 96, 0xFFE0, "套组介绍与内容");
    picture(kCardBr3, 555, 320);
    // One character a line, the full-width space between: drawn as one text
    // wrapped at 20, the space's second byte would pair with the next
    // character's first.
    text(560, 350, 0xFFE0, "奖", 20);
    text(560, 370, 0xFFE0, "　", 20);
    text(560, 390, 0xFFE0, "励", 20);
    if (s) c.DrawText(0, Left + 326, Top + 126, 0, 0xFFFF, 0x0000, 350, 20, s->Description, false);
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t col = 0; col < 5; ++col) frame(kCardBox, 305 + 40 * col, 318 + 40 * r);
    // Comes before the scroll bar and the grid, as both the row count and the images are taken
    // from what it finds in the role's slots.
    FillAlbum();
    AlbumBar->SetCount(AlbumScrollCount);
    // One scroll step is a row of five: position 2 starts at entry 10 of AlbumOrder. A negative
    // position counts as 0.
    const size_t first = static_cast<size_t>(std::max(AlbumBar->Position, 0)) * 5;
    for (size_t j = 0; j < 20; ++j) {
      if (first + j >= AlbumOrder.size()) break;
      const int32_t index = AlbumOrder[first + j];
      const CardImage& card = AlbumCards[static_cast<size_t>(index)];
      if (card.ItemId == 0) continue;
      // Entry 7 of the view stands in column 2, row 1, so at 385, 358 in the window.
      const int32_t x = Left + 305 + 40 * static_cast<int32_t>(j % 5), y = Top + 318 + 40 * static_cast<int32_t>(j / 5);
      c.DrawItem(x + 3, y + 2, card.ItemId, true);
      // The index kept is that of AlbumCards, not the place in the view, so AlbumCardDblClick can
      // use it directly whatever the sort order.
      ShownAlbum.push_back({index, x, y});
      ShownItems.push_back({card.ItemId, card.Word, card.ItemByte, x, y});
    }
    if (s) {
      // The same choice of line as in GetSelectedSet. As s is not null, the list has at least one
      // line and falling back to 0 is in range. The position itself is needed for the card keys.
      const size_t p = static_cast<size_t>(ListedPositions[SelectedLine >= 0 && static_cast<size_t>(SelectedLine) < ListedPositions.size()
                                                                ? static_cast<size_t>(SelectedLine)
                                                                : 0]);
      for (int n = 1; n <= kCardsPerSet; ++n) {
        const uint16_t id = s->Cards[static_cast<size_t>(n - 1)];
        if (id == 0) continue;
        const int32_t x = 326 + 50 * ((n - 1) % 7), y = 194 + 50 * ((n - 1) / 7);
        frame(CardCollected(static_cast<int>(p) * 16 + n) ? kCardR1 : kCardR2, x, y);
        c.DrawItem(Left + x + CardIconDx(id), Top + y + CardIconDy(id), id, true);
        ShownItems.push_back({id, 0, 0, Left + x, Top + y});
      }
      if (s->Reward1Id != 0) {
        picture(kCardBox, 581, 319);
        c.DrawItem(Left + 583 + CardIconDx(s->Reward1Id), Top + 321 + CardIconDy(s->Reward1Id), s->Reward1Id, true);
        ShownItems.push_back({s->Reward1Id, 0, 0, Left + 583, Top + 321});
        text(623, 331, 0xFFE0, "x" + std::to_string(s->Reward1Count));
      }
      if (s->Reward2Id != 0) {
        picture(kCardBox, 581, 359);
        c.DrawItem(Left + 583 + CardIconDx(s->Reward2Id), Top + 361 + CardIconDy(s->Reward2Id), s->Reward2Id, true);
        ShownItems.push_back({s->Reward2Id, 0, 0, Left + 583, Top + 361});
        text(623, 371, 0xFFE0, "x" + std::to_string(s->Reward2Count));
      }
      if (s->Money != 0) {
        picture(kCardBox, 581, 399);
        picture(kCardIc1, 583, 401);
        text(623, 411, 0xFFE0, "x" + std::to_string(s->Money));
      }
    }
  }
  ShowHoveredItem(handler.MouseX, handler.MouseY);
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
  if (Page == 2 && s && CardSetClaimed(s->Id)) picture(kCardR3, 605, 330);
  // The marks of finished sets lie over the list box, so they come after DrawChildren. They go by
  // visible line: k = 3 is drawn at 125 + 69 = 194. A set without cards gets none, as its
  // collected count is 0.
  if (SetList) {
    const int32_t top = SetList->TopIndex();
    for (int32_t k = 0; k < 10; ++k) {
      const size_t line = static_cast<size_t>(top + k);
      if (line >= ListedPositions.size()) break;
      const size_t p = static_cast<size_t>(ListedPositions[line]);
      const int collected = CollectedCount(p);
      if (collected != 0 && collected == CardCount(p)) picture(kCardTk, 217, 125 + 23 * k);
    }
  }
}

void TCard_System::LoadCardTables() {
  std::vector<CardSetRec> sets;
  std::vector<CardBonusRec> bonuses;
  auto read = [](const char* name) { return gamedata::ReadDataFile(platform::ProgramPath(name)); };
  // The second table is read only after the first has been taken in. If a field error stops the
  // second, the sets are kept; if it stops the first, both stay empty. SetTables still runs after
  // such an error.
  if (const auto file = read("dat\\Vxcard1.dat")) {
    try {
      sets = ReadCardSetTable(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
      if (const auto second = read("dat\\Vxcard2.dat"))
        bonuses = ReadCardBonusTable(std::string_view(reinterpret_cast<const char*>(second->data()), second->size()));
    } catch (const TFieldError& e) {
      LogWarning(std::string("card tables: ") + e.what());
    }
  }
  SetTables(std::move(sets), std::move(bonuses));
}

void TCard_System::SetTables(std::vector<CardSetRec> sets, std::vector<CardBonusRec> bonuses) {
  Sets = std::move(sets);
  Bonuses = std::move(bonuses);
  // One flag for each bonus, as BonusLines uses the same index for both. New tables clear the gold
  // of the old ones.
  BonusGold.assign(Bonuses.size(), false);
  FillSetList();
}

int TCard_System::CardCount(size_t p) const {
  if (p >= Sets.size()) return 0;
  return static_cast<int>(std::count_if(Sets[p].Cards.begin(), Sets[p].Cards.end(), [](uint16_t id) { return id != 0; }));
}

int TCard_System::CollectedCount(size_t p) const {
  if (p >= Sets.size()) return 0;
  int n = 0;
  for (int c = 1; c <= kCardsPerSet; ++c)
    if (Sets[p].Cards[static_cast<size_t>(c - 1)] != 0 && CardCollected(static_cast<int>(p) * 16 + c)) ++n;
  return n;
}

int TCard_System::CompletedSetCount() const {
  int n = 0;
  for (size_t p = 0; p < Sets.size(); ++p)
    if (CollectedCount(p) == CardCount(p)) ++n;
  return n;
}

std::string TCard_System::SetLineText(size_t p) const {
  if (p >= Sets.size()) return "";
  const int collected = CollectedCount(p), cards = CardCount(p);
  if (collected == cards) return Sets[p].Name;
  std::string name = Sets[p].Name;
  // Spaces up to 24 bytes put the counts in one column; after a longer name they follow directly.
  if (name.size() < 24) name.append(24 - name.size(), ' ');
  return name + std::to_string(collected) + "/" + std::to_string(cards);
}

std::vector<std::string> TCard_System::BonusLines() {
  const int completed = CompletedSetCount();
  std::vector<std::string> lines;
  for (size_t i = 0; i < Bonuses.size(); ++i) {
    // The flag is set and never cleared here, so a line once gold stays gold until SetTables, even
    // if the completed count falls.
    if (completed >= Bonuses[i].SetsNeeded) BonusGold[i] = true;
    lines.push_back((BonusGold[i] ? "[[[fontcolor=Gold]]]" : "") + CardBonusLineText(Bonuses[i]));
  }
  return lines;
}

void TCard_System::FillSetList() {
  ListedPositions.clear();
  for (size_t p = 0; p < Sets.size(); ++p) ListedPositions.push_back(static_cast<int32_t>(p));
  SelectedLine = 0;
  ListSetLines();
}

const CardSetRec* TCard_System::GetSelectedSet() const {
  if (ListedPositions.empty()) return nullptr;
  const size_t line =
      SelectedLine < 0 || static_cast<size_t>(SelectedLine) >= ListedPositions.size() ? 0 : static_cast<size_t>(SelectedLine);
  const size_t p = static_cast<size_t>(ListedPositions[line]);
  return p < Sets.size() ? &Sets[p] : nullptr;
}

void TCard_System::SearchClick() {
  if (SearchText.empty()) return;
  const std::string wanted = CardLower(SearchText);
  ListedPositions.clear();
  for (size_t p = 0; p < Sets.size(); ++p) {
    for (uint16_t id : Sets[p].Cards) {
      if (id == 0 || CardLower(CardItemName(id)).find(wanted) == std::string::npos) continue;
      ListedPositions.push_back(static_cast<int32_t>(p));
      break;
    }
  }
  if (ListedPositions.empty()) {
    AddNote("找不到需要" + SearchText + "的套组", 0);
    // An empty result goes back to the full list, so the player is not left with nothing to
    // select.
    FillSetList();
  }
  SelectedLine = 0;
  ListSetLines();
}

void TCard_System::SortClick() {
  // Only the order is sorted, not AlbumCards, which FillAlbum rewrites whenever the sets page is
  // drawn. Higher ids come first and empty places, with id 0, last; equal ids keep their order.
  std::stable_sort(AlbumOrder.begin(), AlbumOrder.end(), [this](int32_t a, int32_t b) {
    return AlbumCards[static_cast<size_t>(a)].ItemId > AlbumCards[static_cast<size_t>(b)].ItemId;
  });
}

void TCard_System::ClaimSetReward() {
  const CardSetRec* s = GetSelectedSet();
  if (!s) return;
  if (CardSetClaimed(s->Id)) {
    AddNote("奖励已经领过了", 0);
    return;
  }
  for (int n = 1; n <= kCardsPerSet; ++n) {
    if (s->Cards[static_cast<size_t>(n - 1)] == 0) continue;
    // Here the key comes from the set's id, while Draw and CollectedCount build it from the
    // position. They match as long as the ids run 1, 2, 3 in table order: id 3 at position 2 gives
    // 32 + n both ways.
    if (!CardCollected((s->Id - 1) * 16 + n)) {
      AddNote("套卡尚未搜集完成", 0);
      return;
    }
  }
  if (qm_MsgSender) SendCardSetClaim(*qm_MsgSender, s->Id);
}

void TCard_System::FillAlbum() {
  // Clears all places first, since fewer cards than last time would leave old ones at the end.
  for (CardImage& c : AlbumCards) c = CardImage{0, 0, 0, true};
  int32_t cards = 0;
  if (qm_Role1) {
    for (int slot = 0; slot < kAlbumSize; ++slot) {
      const RoleItemRec& item = qm_Role1->Slot(3, slot);
      if (!IsCardItem(item.ItemId)) continue;
      // Cards are packed to the front and other items skipped: cards in slots 0, 3 and 4 take
      // indexes 0, 1 and 2.
      AlbumCards[static_cast<size_t>(cards++)] = CardImage{item.ItemId, item.Word, item.ItemByte, true};
    }
  }
  // Full rows plus three: 12 cards give 2 + 3 = 5.
  AlbumScrollCount = cards / 5 + 3;
}

void TCard_System::AlbumCardDblClick(int32_t index) {
  if (index < 0 || index >= kAlbumSize) return;
  const CardImage& card = AlbumCards[static_cast<size_t>(index)];
  const CardSetRec* s = GetSelectedSet();
  if (!card.Album || card.ItemId == 0 || !s) return;
  int number = 0;
  for (int n = 1; n <= kCardsPerSet; ++n)
    if (s->Cards[static_cast<size_t>(n - 1)] == card.ItemId) number = n;
  const std::string cardName = CardItemName(card.ItemId);
  if (number == 0) {
    AddNote(cardName + "不属于" + s->Name, 0);
    return;
  }
  if (CardCollected((s->Id - 1) * 16 + number)) {
    AddNote(cardName + "已经存在于" + s->Name + "中", 0);
    return;
  }
  PendingInsert = index;
  AskOkCancel(number, "你确定要把[" + cardName + "]加入[" + s->Name + "]",
              [this, life = std::weak_ptr<char>(Life)](uint8_t yes, int32_t n) {
                if (!life.expired()) InsertConfirmed(yes, n);
              });
}

void TCard_System::InsertConfirmed(uint8_t yes, int32_t cardNumber) {
  if (yes != 1 || PendingInsert < 0 || !AlbumCards[static_cast<size_t>(PendingInsert)].Album) return;
  const CardSetRec* s = GetSelectedSet();
  if (!s || cardNumber < 1 || cardNumber > kCardsPerSet) return;
  if (qm_MsgSender) SendCardInsert(*qm_MsgSender, s->Id, static_cast<uint8_t>(cardNumber));
}

void OpenCardSystem() {
  // Made and loaded once; while the window exists, a further call only shows it and takes the
  // modal hold again.
  if (!RewardsState::Of(RewardsModule::Get()).CardSystem) {
    RewardsState::Of(RewardsModule::Get()).CardSystem.reset(new TCard_System());
    RewardsState::Of(RewardsModule::Get()).CardSystem->LoadCardTables();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(RewardsState::Of(RewardsModule::Get()).CardSystem.get());
  }
  RewardsState::Of(RewardsModule::Get()).CardSystem->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(RewardsState::Of(RewardsModule::Get()).CardSystem.get());
    qm_MenuHandler->SetModal(true, RewardsState::Of(RewardsModule::Get()).CardSystem.get());
  }
}

void CloseCardSystem() {
  if (!RewardsState::Of(RewardsModule::Get()).CardSystem) return;
  // The modal hold is given up while the form still exists, since the call needs its pointer.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, RewardsState::Of(RewardsModule::Get()).CardSystem.get());
  FreeManagedForm(RewardsState::Of(RewardsModule::Get()).CardSystem);
}
