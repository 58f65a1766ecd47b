// The storage lists: the raw-material keeper's box (22) and storing raw
// materials in it (21), and the storage boxes (25).
#include <algorithm>
#include <array>
#include <vector>

#include "features/npctalk/drel_form.h"
#include "features/services/choice_answers_pending.h"
#include "features/services/choice_lists.h"
#include "features/services/choice_lists_kinds.h"
#include "features/services/list_pages_rows.h"
#include "protocol/qm_msgsender.h"
#include "world/qm_role.h"

namespace choice_lists {

namespace {

// Box item ids count up from here, so subtracting it gives an index into the titles: 37123 becomes
// 1, the second title.
constexpr uint16_t kFirstStorageBox = 37122;
constexpr std::array<const char*, 3> kStorageBoxTitles = {"小型置物箱", "大型置物箱", "特大型置物箱"};
constexpr size_t kMaterialKinds = 600;  // raw-material ids noted at most

// Both ends of each range belong to it: 41232 is a raw material, 41233 is not.
bool IsRawMaterial(uint16_t id) { return (id >= 41051 && id <= 41232) || (id >= 63601 && id <= 64000); }

void MaterialBoxList() {
  TDrel_Form& f = BeginChoice(22);
  f.AddLine("1.存入");
  f.AddLine("2.领取");
  f.OnSelect = [](int32_t row) {
    // Kind 21 is the store list built by StoreMaterialList, so row 1 leads from this menu to that
    // one, while row 2 sends its request directly.
    if (row == 1) ShowChoiceList(0, 21, std::string());
    if (row == 2 && qm_MsgSender) qm_MsgSender->SendMaterialBoxTake();
  };
  f.ShowMode(ChoiceMode(22));
}

// The raw materials carried in the third container, each id once in the
// order of its first slot, with its free pieces.
void StoreMaterialList() {
  TDrel_Form& f = BeginChoice(21);
  std::vector<uint16_t> ids;
  if (qm_Role1) {
    for (int i = 0; i < qm_Role1->UsedOf(3) && ids.size() < kMaterialKinds; ++i) {
      const uint16_t id = qm_Role1->Slot(3, i).ItemId;
      // The linear search keeps the ids in slot order, which a sorted set would lose. Slots
      // holding 41060, 41051, 41060 give the rows 41060, 41051.
      if (IsRawMaterial(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  // Without a role ids stays empty, so the body, which uses qm_Role1 unchecked, is not entered.
  for (uint16_t id : ids) {
    // Caps both the shown and the stored count at the largest 16-bit value: 70000 pieces become
    // 65535.
    const int32_t count = std::min(qm_Role1->CountFreeItem(id), 65535);
    const std::string name = list_pages::ItemNameOf(id);
    f.AddLine(list_pages::PadRight(name, 18) + "   X" + std::to_string(count));
    // RowTexts, RowValues and RowValues2 run parallel to the lines, so each row must push to all
    // three.
    f.RowTexts.push_back(name);
    f.RowValues.push_back(id);
    f.RowValues2.push_back(count);
  }
  f.OnSelect = [&f](int32_t row) { OnStoreMaterialChosen(f, row); };
  f.ShowMode(ChoiceMode(21));
}

void StorageBoxList(const std::string& text) {
  TDrel_Form& f = BeginChoice(25);
  int32_t item = 0;
  // A text that is no number leaves UserValue as BeginChoice set it. The range test below then
  // decides whether a title is picked, so an id below 37122 turns negative and picks none.
  if (ParseDecimal(text, item)) f.UserValue = item - kFirstStorageBox;
  if (f.UserValue >= 0 && f.UserValue < static_cast<int32_t>(kStorageBoxTitles.size()))
    f.Title = kStorageBoxTitles[static_cast<size_t>(f.UserValue)];
  for (const char* row : {"1.领取", "2.存入", "3.离开"}) f.AddLine(row);
  f.OnSelect = [&f](int32_t row) { OnStorageBoxChosen(f, row); };
  f.ShowMode(ChoiceMode(25));
}

}  // namespace

bool ShowStorageList(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 21: StoreMaterialList(); return true;
    case 22: MaterialBoxList(); return true;
    case 25: StorageBoxList(text); return true;
    default: return false;
  }
}

}  // namespace choice_lists
