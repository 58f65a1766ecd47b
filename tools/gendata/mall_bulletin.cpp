// The item mall's bulletin, dat\PyaBulletin.dat: a GB text whose list starts
// after the line holding "公告项目"; each entry's line is number, title and
// text cut by tabs (a field counts when a tab follows it), and a line with
// an empty first field adds its text to the entry before. An existing file
// is left as it is.
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/data_file.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace mall_bulletin_gen {

void WriteMallBulletin(const std::string& root) {
  const std::string path = platform::ResolvePath(root, "dat\\PyaBulletin.dat");
  if (std::filesystem::exists(path)) return;
  const std::string text =
      "商城公告\r\n"
      "公告项目\r\n"
      "1\t商城开张\t欢迎光临商城，各类道具应有尽有，使用游戏点数即可购买。\t\r\n"
      "\t\t一次最多可购买五十个道具。\t\r\n"
      "2\t新品上架\t追风靴与大还丹限量供应，售完为止。\t\r\n"
      "3\t优待卷\t持有商城八折优待卷者，结帐时可选择使用。\t\r\n";
  gamedata::WriteDataFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

gendata::RegisterFamily mallBulletinFamily("mall_bulletin", WriteMallBulletin);

}  // namespace mall_bulletin_gen
