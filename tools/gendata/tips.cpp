// The command panel's tips, dat\tip.dat: a word not read, the count, then
// 559-byte records (number, title and text as length-prefixed texts of 6,
// 41 and 256 bytes, then 256 bytes not read). A tip without text has no
// page. An existing file is left as it is.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/data_file.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace tips_gen {

void TipsPutText(std::string& record, size_t at, size_t capacity, const std::string& text) {
  const size_t n = text.size() < capacity ? text.size() : capacity;
  record[at] = static_cast<char>(n);
  record.replace(at + 1, n, text.substr(0, n));
}

void WriteTips(const std::string& root) {
  const std::string path = platform::ResolvePath(root, "dat\\tip.dat");
  if (std::filesystem::exists(path)) return;
  struct TipsRow {
    const char* number;
    const char* title;
    const char* text;
  };
  const TipsRow kTipsRows[] = {
      {"1", "如何与人交谈", "将鼠标移到人物身上，按下左键即可与他交谈。"},
      {"2", "如何使用物品", "打开物品栏，在物品上按下右键即可使用该物品。"},
      {"3", "告白墙", "情人节期间，到月老处可以刊登告白，也可以为他人加油。"},
      {"4", "小秘诀目录", ""},
  };
  std::string out(4, '\0');
  const size_t count = sizeof kTipsRows / sizeof kTipsRows[0];
  out[2] = static_cast<char>(count & 0xFF);
  out[3] = static_cast<char>((count >> 8) & 0xFF);
  for (const TipsRow& t : kTipsRows) {
    std::string record(559, '\0');
    TipsPutText(record, 0, 5, t.number);
    TipsPutText(record, 6, 40, t.title);
    TipsPutText(record, 47, 255, t.text);
    out += record;
  }
  gamedata::WriteDataFile(path, std::vector<uint8_t>(out.begin(), out.end()));
}

gendata::RegisterFamily tipsFamily("tips", WriteTips);

}  // namespace tips_gen
