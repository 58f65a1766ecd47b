// The prize and record lists: prize exchanges (3, 4, 26), the special item
// records (19, 46) and the team members (20).
#include <array>

#include "base/qm_fieldreader.h"
#include "features/npctalk/drel_form.h"
#include "features/services/choice_answers.h"
#include "features/services/choice_lists_kinds.h"
#include "features/services/list_pages_rows.h"
#include "gamedata/item_table.h"

namespace choice_lists {

namespace {

// The order here is the order of the rows: 11176 is the first line added, and the select handler
// is told only the row number.
constexpr std::array<uint16_t, 10> kPrizeItems = {11176, 14091, 12177, 13101, 18116,
                                                  15115, 27173, 25082, 20085, 22093};
constexpr std::array<uint16_t, 2> kBonusPrizeItems = {58591, 58592};

void PrizeList(uint8_t kind, const std::string& text) {
  TDrel_Form& f = BeginChoice(kind);
  if (kind == 3) {
    for (uint16_t id : kPrizeItems) f.AddLine(list_pages::ItemNameOf(id));
    f.OnSelect = [&f](int32_t row) { PrizeExchangeSelect(f, row); };
  } else {
    // Only kind 4 reads the text, into UserValue. Kind 26 shows the same two items but leaves the
    // text unread and answers through another handler.
    if (kind == 4) ParseDecimal(text, f.UserValue);
    for (uint16_t id : kBonusPrizeItems) f.AddLine(list_pages::ItemNameOf(id));
    f.OnSelect = [&f, kind](int32_t row) { kind == 4 ? SubPrizeSelect(f, row) : FixedPrizeSelect(f, row); };
  }
  f.ShowMode(ChoiceMode(kind));
}

// Kinds 19 and 46: whole 4-byte records; a shorter tail is ignored.
void ItemRecordList(uint8_t kind, const std::string& text) {
  TDrel_Form& f = BeginChoice(kind);
  FieldReader r(text, "item record list");
  // Four bytes cover the u16 and the two u8 reads below, so a 10-byte text gives two rows and
  // leaves two bytes unread.
  while (r.Has(4)) {
    const uint16_t id = r.NextU16("item id");
    const uint8_t done = r.NextU8("done count");
    const uint8_t allowed = r.NextU8("allowed count");
    // An allowed count of 0 is shown as N: done 2 of allowed 5 reads "2/5", done 2 of allowed 0
    // reads "2/N".
    f.AddLine("  " + list_pages::PadRight(list_pages::ItemNameOf(id), 26) + std::to_string(done) +
              (allowed == 0 ? std::string("/N") : "/" + std::to_string(allowed)));
  }
  f.ShowMode(ChoiceMode(kind));
}

void TeamMemberList(const std::string& text) {
  TDrel_Form& f = BeginChoice(20);
  // Cuts fixed 16-byte slices. substr stops at the end of the text, so 40 bytes give rows of 16,
  // 16 and 8, and an empty text gives none.
  for (size_t at = 0; at < text.size(); at += 16) f.AddLine(text.substr(at, 16));
  f.ShowMode(ChoiceMode(20));
}

}  // namespace

bool ShowRewardList(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 3:
    case 4:
    case 26: PrizeList(kind, text); return true;
    case 19:
    case 46: ItemRecordList(kind, text); return true;
    case 20: TeamMemberList(text); return true;
    default: return false;
  }
}

}  // namespace choice_lists
