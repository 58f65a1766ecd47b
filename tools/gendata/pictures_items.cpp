// Sample item pictures: for every picture number of the sample item table an
// icon bm%05d (36 x 36) and a 120 x 120 JPEG picture jg%05d, and for every
// picture name a 36 x 36 archive picture, in pic\items.mrg, each showing the
// object of its item's kind (pictures_icons); a few add-on archives replace
// some of them with plain boxes.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "gendata/generator.h"
#include "gendata/pictures_samples.h"
#include "graphics/dxsuritemdb.h"
#include "platform/paths.h"

namespace gendata {

namespace {

constexpr int32_t kIconSide = 36;
constexpr int32_t kJpegSide = 120;

std::vector<uint16_t> Icon(uint16_t fill) {
  std::vector<uint16_t> px = datawriter::BoxPixels(kIconSide, kIconSide, fill, 0xFFFF);
  px[0] = px[kIconSide - 1] = px[static_cast<size_t>(kIconSide - 1) * kIconSide] = px.back() = 0;
  return px;
}

datawriter::Bytes ItemJpeg(uint8_t kind, uint16_t number) {
  return datawriter::JpegPicture(kJpegSide, kJpegSide, DrawItemJpegRgb(kind, number), datawriter::JpegColour::Rgb, 85);
}

void WriteItemPictures(const std::string& root) {
  const SampleItemPictures pics = ItemPicturesOfTable(root);
  datawriter::MrgWriter items;
  for (size_t i = 0; i < pics.numbers.size(); ++i) {
    const uint16_t n = pics.numbers[i];
    items.Add(Tqm_DXSurItemDB::IconName(n),
              datawriter::RawPicture(kIconSide, kIconSide, DrawItemIcon(pics.numberKinds[i], n)));
    items.Add(Tqm_DXSurItemDB::JpegName(n), ItemJpeg(pics.numberKinds[i], n));
  }
  for (size_t i = 0; i < pics.names.size(); ++i)
    if (!items.Has(pics.names[i]))
      items.Add(pics.names[i],
                datawriter::RawPicture(kIconSide, kIconSide, DrawNamedItemIcon(pics.names[i], pics.nameKinds[i])));
  items.WriteFile(platform::ResolvePath(root, "pic\\items.mrg"));

  // Add-on archives: add replaces the first icon of the table; add3 and add7
  // both hold the icon of picture 1, and add7's is the one shown.
  datawriter::MrgWriter add;
  if (!pics.numbers.empty())
    add.Add(Tqm_DXSurItemDB::IconName(pics.numbers.front()), datawriter::RawPicture(kIconSide, kIconSide, Icon(0x001F)));
  add.WriteFile(platform::ResolvePath(root, "pic\\add.mrg"));
  datawriter::MrgWriter add3;
  add3.Add(Tqm_DXSurItemDB::IconName(kOverriddenPicture), datawriter::RawPicture(kIconSide, kIconSide, Icon(kAdd3Colour)));
  add3.WriteFile(platform::ResolvePath(root, "pic\\add3.mrg"));
  datawriter::MrgWriter add7;
  add7.Add(Tqm_DXSurItemDB::IconName(kOverriddenPicture), datawriter::RawPicture(kIconSide, kIconSide, Icon(kAdd7Colour)));
  add7.WriteFile(platform::ResolvePath(root, "pic\\add7.mrg"));
}

RegisterFamily itemsFamily("pictures_items", WriteItemPictures);

}  // namespace

SampleItemPictures ItemPicturesOfTable(const std::string& root) {
  // The item table is another family's; make sure it is written first.
  const std::string item3 = platform::ResolvePath(root, "Dat\\Item3.dat");
  if (!platform::FileExists(item3)) {
    for (const Family& f : Families())
      if (f.name == "tables_items") f.write(root);
  }
  // The kind of the last record that shows a picture is the picture's (a
  // later record of an id takes it over, as the game's id map does).
  std::map<uint16_t, uint8_t> numbers;
  std::map<std::string, uint8_t> names;
  auto take = [&](const gamedata::ItemDataRec& r) {
    numbers[r.PictureNumber()] = r.Kind();
    const std::string n = r.PictureName();
    if (!n.empty()) names[n] = r.Kind();
  };
  const char* const files[2] = {"Dat\\Item3.dat", "Dat\\Item4.dat"};
  for (int f = 0; f < 2; ++f) {
    const auto bytes = gamedata::ReadDataFile(platform::ResolvePath(root, files[f]));
    if (!bytes) continue;
    const size_t count = bytes->size() / gamedata::kItemRecordSize;
    // The first record of the first file is the table's empty position 0.
    for (size_t i = (f == 0 ? 1 : 0); i < count; ++i) {
      gamedata::ItemDataRec r;
      std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(i * gamedata::kItemRecordSize), gamedata::kItemRecordSize,
                  r.bytes.begin());
      gamedata::UnscrambleItemRecord(r);
      take(r);
    }
  }
  for (const gamedata::ItemDataRec& r : gamedata::BuiltInItemRecords()) take(r);
  numbers.erase(0);
  SampleItemPictures out;
  for (const auto& [number, kind] : numbers) {
    out.numbers.push_back(number);
    out.numberKinds.push_back(kind);
  }
  for (const auto& [name, kind] : names) {
    out.names.push_back(name);
    out.nameKinds.push_back(kind);
  }
  return out;
}

std::vector<uint16_t> DrawNamedItemIcon(const std::string& name, uint8_t kind) {
  uint16_t tint = 0;  // varies the tint by the name
  for (unsigned char c : name) tint = static_cast<uint16_t>(tint * 31 + c);
  return DrawItemIcon(kind, tint);
}

uint32_t ItemJpegColour(uint16_t number) {
  // A dark wood tone, a little lighter or darker by the number.
  return 0x302010 + (static_cast<uint32_t>(number) * 2654435761u >> 8) % 0x18 * 0x010101;
}

}  // namespace gendata
