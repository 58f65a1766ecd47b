// The jewel box (code 188 sub-codes 79 to 81): it opens with its contents,
// and an item placed in it or taken from it closes it.
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/bank/bank_module.h"
#include "features/bank/bank_received.h"
#include "features/bank/pelk_jewelbox.h"
#include "gamedata/item_table.h"
#include "ui/qm_noteform.h"

// Sub-code 79: the jewel box opens with its contents (3-byte records: u16
// item id, u8 count; a trailing partial record is ignored); a second opening
// while it is open is ignored.
void OnJewelBoxOpen(const std::string& rest) {
  if (BankModule::Get().IsJewelBoxOpen()) return;
  FieldReader r(rest, "jewel box list");
  std::vector<JewelBoxRecord> records;
  while (r.Remaining() >= 3) {
    JewelBoxRecord& rec = records.emplace_back();
    rec.ItemId = r.NextU16("item id");
    rec.Count = r.NextU8("count");
  }
  BankModule::Get().OpenJewelBox(records);
}

namespace {

// Sub-codes 80 and 81: u16 item id, u8 count; the line, then the box closes.
void JewelBoxDone(const std::string& rest, const char* what, const char* done) {
  const FieldReader r(rest, what);
  const uint16_t item = r.U16(0, "item id");
  const uint8_t count = r.U8(2, "count");
  const uint16_t index = gamedata::ItemIndexOfId(item);
  if (index > 30000) r.BadValue(0, index, "item index");
  AddNote(std::string(done) + std::to_string(count) + "聋" + gamedata::ItemRecords[index].Name(), 0);
  BankModule::Get().CloseJewelBox();
}

}  // namespace

void OnJewelBoxPlaced(const std::string& rest) { JewelBoxDone(rest, "jewel box placed (188/80)", "已成功放置"); }
void OnJewelBoxTaken(const std::string& rest) { JewelBoxDone(rest, "jewel box taken (188/81)", "已成功提领"); }
