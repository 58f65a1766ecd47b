// The item pictures over an arbitrary archive: the bytes stand as the item
// archive and an add-on archive; three items name pictures in it (icon,
// picture and JPEG), loaded through slots few enough to be reused. A damaged
// entry leaves the picture black, never a crash or an overread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data_folder_fuzz.h"
#include "gamedata/item_table.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"

namespace {

void MakeItems() {
  for (uint16_t i = 1; i <= 3; ++i) {
    gamedata::ItemDataRec& r = gamedata::ItemRecords[i];
    r = gamedata::ItemDataRec{};
    r.SetItemId(i);
    r.SetPictureNumber(i);
    r.SetPictureName("it000" + std::to_string(i));
  }
  gamedata::ItemCount = 3;
  gamedata::FillItemIdIndex();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  static const bool items = (MakeItems(), CreateDragSurface(), true);
  (void)items;
  const FuzzDataFolder& folder = FuzzDataFolder::Get();
  folder.Write("pic\\items.mrg", data, size);
  folder.Write("pic\\add.mrg", data, size);
  IconSlotCount = 2;
  ItemPicSlotCount = 2;
  Tqm_DXSurItemDB db(true);
  try {
    db.OpenArchives("pic\\items.mrg");
  } catch (const EMrgError&) {
    return 0;
  }
  Tqm_PlainPic jpeg;
  for (uint16_t item : {1, 2, 3, 1, 0, 2}) {
    try {
      db.DrawItem(0, 0, item, 0, true);  // loads the icon (nothing is drawn without a display)
      db.SetDragPicture(item);
      db.DrawItemPicture(5, 5, 10 * item, 10, item);
      db.DrawSmallItemPicture(5, 5, 10 * item, 50, item);
      db.DrawItemShadow(0, 0, 10 * item, 90, item, 0, static_cast<uint8_t>(1 + item % 2));
      db.DrawItemPictureCentred(100, 100, item);
      db.LoadItemJpegTo(item, jpeg);
    } catch (const EMrgError&) {
    }
  }
  return 0;
}
