#include "features/building/pelk_regraterform.h"

#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"

TPelk_RegraterForm* RegraterForm = nullptr;

namespace {

// The purchasable item ids, inclusive ranges.
constexpr struct {
  uint16_t first, last;
} kPurchasableIds[] = {
    {11001, 11126}, {12001, 12121}, {13001, 13033}, {13035, 13058}, {13061, 13061}, {14001, 14049}, {15001, 15072},
    {16001, 16033}, {18001, 18022}, {18024, 18047}, {18049, 18055}, {20001, 20028}, {20030, 20044}, {20046, 20046},
    {22001, 22019}, {22021, 22028}, {22030, 22031}, {22033, 22051}, {22053, 22053}, {23001, 23030}, {24001, 24017},
    {24019, 24024}, {25001, 25026}, {25028, 25041}, {25043, 25043}, {26001, 26034}, {26036, 26059}, {26061, 26061},
    {27001, 27058}, {27068, 27078}, {27080, 27113}, {27115, 27122}, {28001, 28041}, {28043, 28051}, {28053, 28143},
    {29001, 29016}, {30001, 34006}, {35052, 35053}, {37001, 37012}, {38001, 38004}, {38101, 38105}, {40295, 40306},
    {40331, 40333}, {40478, 40481}, {40497, 40499}, {40515, 40515}, {40788, 40797}, {40805, 40813}, {40822, 40826},
    {40917, 40917}, {42001, 42020}, {43001, 43020}, {44001, 44356}, {45001, 45017}, {46001, 46012}, {48004, 48009},
    {52001, 52019}, {54001, 54010}, {54012, 54012}, {54014, 54017}, {55001, 55048}, {55601, 55605}, {55701, 55717},
};

// The price value of an item record.
constexpr size_t kRegraterPriceOffset = 179;

}  // namespace

bool TPelk_RegraterForm::IsPurchasable(uint16_t id) {
  for (const auto& r : kPurchasableIds)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

std::string TPelk_RegraterForm::CatalogueName(const std::string& name) {
  size_t start = 0;
  if (const size_t paren = name.find(')'); paren != std::string::npos) {
    start = paren + 1;
  } else if (const size_t bar = name.find('_'); bar != std::string::npos) {
    start = bar + 2;
  }
  std::string kept;
  if (start < name.size()) kept = name.substr(start);
  else if (start == name.size()) kept = name;  // nothing after the mark: no cut
  return kept.substr(0, 12);
}

void TPelk_RegraterForm::BuildCatalogue() {
  Catalogue.clear();
  for (size_t i = 1; i <= gamedata::ItemCount && i <= gamedata::kItemCapacity; ++i) {
    if (Catalogue.size() >= kCatalogueMax) break;
    const gamedata::ItemDataRec& rec = gamedata::ItemRecords[i];
    const uint16_t id = rec.ItemId();
    if (!IsPurchasable(id) || (rec.Kind() != 1 && rec.Kind() != 2)) continue;
    PurchaseCatalogueEntry e;
    e.Name = CatalogueName(rec.Name());
    e.ItemId = id;
    e.PriceValue = rec.U32(kRegraterPriceOffset);
    Catalogue.push_back(std::move(e));
  }
  for (size_t s = 0; s < SlotCount; ++s) {
    PurchaseWantSlot& slot = Slots[s];
    for (PurchaseCatalogueEntry& e : Catalogue) {
      if (e.ItemId == 0) break;
      if (e.ItemId != slot.ItemId) continue;
      e.Quantity = slot.Quantity;
      e.Amount = slot.Amount;
      e.Wanted = 1;
      slot.Name = e.Name.substr(0, 10);
      slot.Word = e.Word;
      slot.ItemByte = e.ItemByte;
      slot.PriceValue = e.PriceValue;
      break;
    }
  }
  for (size_t s = 0; s < SlotCount; ++s) {
    const uint8_t p = Slots[s].Position;
    if (p >= 1 && p <= kSlots) Positions[p - 1] = p;
  }
}

void TPelk_RegraterForm::Open() {
  BuildCatalogue();
  RowCount = static_cast<int32_t>(Catalogue.size());
  RowsShown = FirstRow + kRowsShown > RowCount ? RowCount : kRowsShown;
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

bool TPelk_RegraterForm::FreePosition(uint8_t position) {
  if (position < 1 || position > kSlots) return false;
  Positions[position - 1] = 0;
  return true;
}
