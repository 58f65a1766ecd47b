// The service lists: the pet merchant's call scroll (11) and the nickname
// and name change (12).
#include <array>

#include "features/lists/choice_answers.h"
#include "features/lists/choice_answers_pending.h"
#include "features/lists/choice_lists_kinds.h"
#include "features/lists/list_pages_rows.h"
#include "ui/drel_form.h"

namespace choice_lists {

namespace {

// The numbers are part of the texts, so they must be kept in step with the row order that the
// select handler relies on.
constexpr std::array<const char*, 6> kPetMerchantRows = {"１.购买Ｑ宝", "２.医疗Ｑ宝",     "３.寄养Ｑ宝",
                                                         "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};

void PetMerchantList(const std::string& text) {
  TDrel_Form& f = BeginChoice(11);
  // The text before '@' is the count and the rest is the user value: "5@120" shows 5 and parses
  // "120". Without '@' the whole text becomes the count.
  const size_t at = text.find('@');
  f.SetHeader("剩余使用次数:" + text.substr(0, at), 0xF800);
  f.SetHeaderPlace(146, 50);
  // The test is needed because npos + 1 wraps to 0, which would parse the count as the user value.
  if (at != std::string::npos) ParseUserValue(text.substr(at + 1), f);
  for (const char* row : kPetMerchantRows) f.AddLine(row);
  f.SetOnSelect([&f](int32_t row) { PetCallScrollSelect(f, row); });
  f.ShowMode(ChoiceMode(11));
}

void RenameList() {
  TDrel_Form& f = BeginChoice(12);
  f.AddLine("1.更改外号");
  f.AddLine("2.更改名称(需扣除游戏点数100点)");
  f.SetOnSelect([&f](int32_t row) { NameChangeMenuSelect(f, row); });
  f.ShowMode(ChoiceMode(12));
}

}  // namespace

bool ShowTravelList(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 11: PetMerchantList(text); return true;
    case 12: RenameList(); return true;
    default: return false;
  }
}

}  // namespace choice_lists
