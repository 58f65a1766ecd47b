// The prize and record lists: prize exchanges (3, 4, 26), the special item
// records (19, 46), the team members (20), the true-martial effects (45)
// and the treasure-box board (44).
#include <array>
#include <functional>
#include <utility>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "features/lists/choice_answers.h"
#include "features/lists/choice_lists.h"
#include "features/lists/choice_lists_kinds.h"
#include "features/lists/list_pages_rows.h"
#include "features/lists/prompt_answers.h"
#include "gamedata/item_table.h"
#include "platform/random.h"
#include "ui/drel_form.h"
#include "world/qm_role.h"

namespace choice_lists {

namespace {

// The rows of kind 3 follow this order, and the select handler is given the row number rather than
// the item id. Reordering the entries therefore changes which prize a row number stands for.
constexpr std::array<uint16_t, 10> kPrizeItems = {11176, 14091, 12177, 13101, 18116,
                                                  15115, 27173, 25082, 20085, 22093};
constexpr std::array<uint16_t, 2> kBonusPrizeItems = {58591, 58592};
// The prizes of the treasure-box board by their numbers 1..10.
constexpr std::array<uint16_t, 10> kBoxPrizeItems = {37269, 37270, 37271, 37272, 37273,
                                                     37274, 37275, 37276, 37510, 37511};

// Kinds 4 and 26 share the same two rows and differ only in their select handlers; of the three
// kinds, only kind 4 reads the text.
void PrizeList(uint8_t kind, const std::string& text) {
  TDrel_Form& f = BeginChoice(kind);
  if (kind == 3) {
    for (uint16_t id : kPrizeItems) f.AddLine(list_pages::ItemNameOf(id));
    f.SetOnSelect([&f](int32_t row) { PrizeExchangeSelect(f, row); });
  } else {
    if (kind == 4) ParseUserValue(text, f);
    for (uint16_t id : kBonusPrizeItems) f.AddLine(list_pages::ItemNameOf(id));
    // The kind is captured by value because the handler runs after this call has returned. The
    // form is captured by reference and so has to outlive the handler.
    f.SetOnSelect([&f, kind](int32_t row) { kind == 4 ? SubPrizeSelect(f, row) : FixedPrizeSelect(f, row); });
  }
  f.ShowMode(ChoiceMode(kind));
}

// Kinds 19 and 46: whole 4-byte records; a shorter tail is ignored.
void ItemRecordList(uint8_t kind, const std::string& text) {
  TDrel_Form& f = BeginChoice(kind);
  FieldReader r(text, "item record list");
  // Each pass consumes exactly four bytes, in the order id, done, allowed. A text of 10 bytes
  // gives two rows and leaves two bytes unread.
  while (r.Has(4)) {
    const uint16_t id = r.NextU16("item id");
    const uint8_t done = r.NextU8("done count");
    const uint8_t allowed = r.NextU8("allowed count");
    // An allowed count of 0 is shown as N: done 2 of allowed 5 reads "2/5", while done 2 with
    // allowed 0 reads "2/N".
    f.AddLine(JoinText({"  ", list_pages::PadRight(list_pages::ItemNameOf(id), 26), std::to_string(done), "/",
                        allowed == 0 ? "N" : std::to_string(allowed)}));
  }
  f.ShowMode(ChoiceMode(kind));
}

void TeamMemberList(const std::string& text) {
  TDrel_Form& f = BeginChoice(20);
  // Names lie in fields of 16 bytes, and substr stops at the end of the text. A text of 40 bytes
  // gives rows from 0, 16 and 32, the last only 8 bytes long; an empty text gives none.
  for (size_t at = 0; at < text.size(); at += 16) f.AddLine(text.substr(at, 16));
  f.ShowMode(ChoiceMode(20));
}

struct TrueMartialEffect {
  const char* name;
  int32_t maximum;
};
// The position in this table is also the index into the role's CardValues, so both must keep the
// same order. The maximum is only printed after the slash; the value is not limited to it.
constexpr std::array<TrueMartialEffect, 7> kTrueMartialEffects = {{{"破甲霹雳式", 800},
                                                                   {"玉锁金钟诀", 800},
                                                                   {"掷象爆击篇", 650},
                                                                   {"御风闪避经", 650},
                                                                   {"凌云反击式", 450},
                                                                   {"玄修天勤篇", 500},
                                                                   {"傲天属性诀", 250}}};

void TrueMartialList() {
  TDrel_Form& f = BeginChoice(45);
  for (size_t i = 0; i < kTrueMartialEffects.size(); ++i) {
    const int32_t value = qm_Role1 ? qm_Role1->CardValues[i] : 0;
    f.AddLine("    " + list_pages::PadRight(kTrueMartialEffects[i].name, 20) + std::to_string(value) + "/" +
              std::to_string(kTrueMartialEffects[i].maximum));
  }
  f.SetOnHover([](int32_t line) { TrueMartialHover(line); });
  f.ShowMode(ChoiceMode(45));
}

}  // namespace

// Stays empty until something assigns it. Calling an empty std::function throws, so kind 44 tests
// it first.
std::function<void(const std::string&)> DealEventMessage;

// The first ten cells take the numbers 1 to 10, so each prize is on the board at least once, and
// the other eight are drawn at random. This uses 8 draws to fill and 20 to shuffle; changing their
// order gives another board for the same generator state.
std::string TreasureBoxBoardText(platform::DelphiRandom& random) {
  std::array<uint8_t, 18> cells{};
  for (size_t i = 0; i < cells.size(); ++i)
    cells[i] = static_cast<uint8_t>(i < kBoxPrizeItems.size() ? i + 1 : random.Next(10) + 1);
  // Swapping only moves cells, so no prize is lost, and a pair with a equal to b changes nothing.
  for (int swap = 0; swap < 10; ++swap) {
    const auto a = static_cast<size_t>(random.Next(18));
    const auto b = static_cast<size_t>(random.Next(18));
    std::swap(cells[a], cells[b]);
  }
  std::string text = "s";
  for (uint8_t cell : cells) {
    text += '\x01';
    // Cells hold 1 to 10, hence the minus one: cell 1 is entry 0 and cell 10 is entry 9. A cell of
    // 0 would index outside the table.
    text += PackWord(kBoxPrizeItems[cell - 1u]);
    text += '\x01';
  }
  return text;
}

// True means that the kind belongs here, even if its list came out empty or no hook was set for
// kind 44.
bool ShowRewardList(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 3:
    case 4:
    case 26: PrizeList(kind, text); return true;
    case 19:
    case 46: ItemRecordList(kind, text); return true;
    case 20: TeamMemberList(text); return true;
    case 44:
      if (DealEventMessage) DealEventMessage(TreasureBoxBoardText(platform::GlobalRandom()));
      return true;
    case 45: TrueMartialList(); return true;
    default: return false;
  }
}

}  // namespace choice_lists
