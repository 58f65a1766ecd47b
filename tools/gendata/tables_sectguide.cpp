// The sample sect guide, dat\Simulate.dat: four pages about the sect's
// ranks, the rights of the head and the officers and what disciples may
// learn. The first page leads to the other three; each page ends the guide
// with a final message, one choice of the last page leads nowhere (target
// 1), and every page has a four-part example.
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/data_file.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace gendata {

namespace {

struct GuideSamplePage {
  const char* text;
  struct Choice {
    const char* text;
    uint8_t target;
  };
  std::vector<Choice> choices;
  const char* example;
};

// A length byte and up to 255 bytes, padded to 256.
void PutGuideText(std::string& record, size_t offset, const std::string& text) {
  const size_t n = text.size() < 255 ? text.size() : 255;
  record[offset] = static_cast<char>(n);
  record.replace(offset + 1, n, text.substr(0, n));
}

std::string GuideRecord(const GuideSamplePage& page) {
  std::string record(1799, '\0');
  PutGuideText(record, 1, page.text);
  for (size_t k = 0; k < page.choices.size() && k < 5; ++k) {
    PutGuideText(record, 257 + 256 * k, page.choices[k].text);
    record[1537 + k] = static_cast<char>(page.choices[k].target);
  }
  PutGuideText(record, 1543, page.example);
  return record;
}

void WriteSectGuide(const std::string& root) {
  const std::vector<GuideSamplePage> pages = {
      {"门派之中分为掌门、长老、护法、弟子与见习生等位阶，各有不同的权利与可学的武功。请选择想要了解的项目：",
       {{"掌门的权利", 2},
        {"长老与护法的权利", 3},
        {"门派弟子可以学习哪些武功", 4},
        {"我已经了解门派的位阶，继续执行指令", 0}},
       "范例一掌门可以封赐门下弟子的封号@范例二长老可以代替掌门发出门派信件@范例三弟子可以向师父学习基本功@综合说明："
       "位阶越高，权利越多，责任也越重。"},
      {"掌门是门派之首，可以订立门规、处罚违规的弟子、任命长老与护法，并管理门派的金钱与物品。",
       {{"了解长老与护法的权利", 3}, {"我已经了解掌门的权利，继续执行指令", 0}},
       "范例一掌门订立不准同门相残的门规@范例二掌门特赦受罚的弟子@范例三掌门把位置让给长老@综合说明："
       "掌门的决定会记在门派记事中。"},
      {"长老与护法由掌门任命，可以依掌门授权使用位阶封号、门派发信、门派特赦与物品管理等指令。",
       {{"了解弟子可以学习的武功", 4}, {"我已经了解长老与护法的权利，继续执行指令", 0}},
       "范例一长老为新弟子封号@范例二护法发信通知门派聚会@范例三长老管理门派仓库@综合说明："
       "授权可以随时由掌门取消。"},
      {"门派弟子可以学习师父的武功与门派中他人的自创武功；见习生只能学习师父的基本功。",
       {{"我已经了解，继续执行指令", 0}, {"其他武功（尚无说明）", 1}},
       "范例一弟子向长老学习自创武功@范例二见习生向师父学习基本功@范例三弟子互相切磋武艺@综合说明："
       "见习生正式入派后即可互学。"},
  };
  std::string bytes;
  const uint32_t count = static_cast<uint32_t>(pages.size());
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((count >> shift) & 0xFF));
  for (const GuideSamplePage& page : pages) bytes += GuideRecord(page);
  gamedata::WriteDataFile(platform::ResolvePath(root, "dat\\Simulate.dat"),
                          std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

RegisterFamily sectGuideFamily("tables_sectguide", WriteSectGuide);

}  // namespace

}  // namespace gendata
