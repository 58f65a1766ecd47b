// Sample information pages: 800 x 600 JPEG pictures in pic\newinfo.mrg and
// in the second page archive. The guide's pages (one per topic of the guide
// window, three for the schools, each in both text modes) carry their
// topic's title and a few lines of guidance written in the generated font
// on a parchment sheet.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"
#include "platform/paths.h"

namespace gendata {

namespace {

constexpr int32_t kPageW = 800;
constexpr int32_t kPageH = 600;

struct GuidePage {
  const char* title;
  std::vector<const char*> lines;
};

// The guide's pages by picture name (without the simplified-mode "s").
const std::map<std::string, GuidePage>& GuidePages() {
  static const std::map<std::string, GuidePage> pages = {
      {"n001_1",
       {"注意事项",
        {"请勿将帐号与密码告诉他人。", "游戏管理员不会向你索取密码。", "交易前请看清物品与价钱。",
         "离开游戏请用系统选单的离开游戏。"}}},
      {"n201",
       {"新手说明",
        {"在地面上按一下，人物便走到那里。", "按一下人物或NPC可以与他交谈。",
         "右边的按钮打开武功、属性、物品、", "指令面板与系统选单。", "聊天列输入文字后按Enter送出。",
         "Esc收起控制面板与右边的按钮。"}}},
      {"n003_1",
       {"门派介绍（一）", {"各门派各有所长的武功。", "拜入门派后可向师父学习武功。", "按一下滑鼠看下一页。"}}},
      {"n003_2",
       {"门派介绍（二）", {"门派交谈频道只有同门听得到。", "门派的职位由掌门任命。", "按一下滑鼠看下一页。"}}},
      {"n003_3", {"门派介绍（三）", {"叛出门派会失去门派的武功。", "重新拜师前请先想清楚。", "按一下滑鼠返回选单。"}}},
      {"n004_1",
       {"武功介面", {"武功表列出已学会的武功与等级。", "按一下武功可看它的说明。", "武功可以拉到快捷列上。"}}},
      {"n005_1",
       {"装备介面",
        {"把物品拉到右边的装备格上即可装备。", "把装备拉回物品格便卸下。", "滑鼠停在物品上会显示它的说明。"}}},
      {"n006_1", {"指令介面", {"指令面板分为六页。", "按一下指令便执行它。", "用右键可以把指令拉到指令列上。"}}},
      {"n007_1",
       {"系统介面", {"系统选单可以开关音乐与音效。", "也可以清除讯息与更改密码。", "离开游戏前会先问你一次。"}}},
      {"n008_1",
       {"学习武功", {"向师父请教可以学习新的武功。", "练习武功会提升它的等级。", "内力不足时无法施展武功。"}}},
      {"n009_1",
       {"生活技能", {"生活技能让你采集与制作物品。", "技能等级越高，成品越好。", "工作时的状态显示在讯息下方。"}}},
      {"n010_1", {"安全交易", {"交易时双方都要按下确定。", "请看清对方放上的物品。", "交易完成后无法反悔。"}}},
      {"n011_1", {"商店买卖", {"与店主交谈可以开启商店。", "卖出页列出你可以卖的物品。", "确认后先卖出再买进。"}}},
      {"n012_1", {"物品拍卖", {"拍卖在指令面板的服务页。", "出价高者得标。", "拍卖资讯会显示在讯息里。"}}},
      {"n013_1", {"组织说明", {"组织由玩家建立。", "组织交谈频道只有成员听得到。", "组织可以争夺总坛。"}}},
  };
  return pages;
}

const GuidePage* GuidePageOf(const std::string& name) {
  const bool simplified = name.size() > 1 && name.back() == 's';
  const auto it = GuidePages().find(simplified ? name.substr(0, name.size() - 1) : name);
  return it == GuidePages().end() ? nullptr : &it->second;
}

// Writes a text of the generated font into the RGB page, each dot as a
// scale x scale block.
void PageText(std::vector<uint8_t>& rgb, int32_t x, int32_t y, const std::string& text, uint32_t colour,
              int32_t scale) {
  const int32_t w = LookTextWidth(text);
  const std::vector<uint8_t> mask = LookTextMask(text);
  for (int32_t j = 0; j < 15; ++j)
    for (int32_t i = 0; i < w; ++i) {
      if (!mask[static_cast<size_t>(j) * w + i]) continue;
      for (int32_t dy = 0; dy < scale; ++dy)
        for (int32_t dx = 0; dx < scale; ++dx) {
          const int32_t px = x + i * scale + dx, py = y + j * scale + dy;
          if (px < 0 || py < 0 || px >= kPageW || py >= kPageH) continue;
          uint8_t* p = &rgb[(static_cast<size_t>(py) * kPageW + px) * 3];
          p[0] = static_cast<uint8_t>(colour >> 16), p[1] = static_cast<uint8_t>(colour >> 8),
          p[2] = static_cast<uint8_t>(colour);
        }
    }
}

void PageBox(std::vector<uint8_t>& rgb, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  for (int32_t y = std::max(y0, 0); y < std::min(y1, kPageH); ++y)
    for (int32_t x = std::max(x0, 0); x < std::min(x1, kPageW); ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * kPageW + x) * 3];
      p[0] = static_cast<uint8_t>(colour >> 16), p[1] = static_cast<uint8_t>(colour >> 8),
      p[2] = static_cast<uint8_t>(colour);
    }
}

// A guide page: the page's blend with a parchment sheet in the middle, the
// title twice the font's size, the lines below it.
void DrawGuidePage(std::vector<uint8_t>& rgb, const GuidePage& page) {
  constexpr uint32_t kInk = 0x202020, kParchment = 0xE8DCB8, kWood = 0x604020, kGoldTrim = 0xF8CC00;
  PageBox(rgb, 70, 60, 730, 540, kWood);
  PageBox(rgb, 78, 68, 722, 532, kGoldTrim);
  PageBox(rgb, 81, 71, 719, 529, kParchment);
  PageText(rgb, 400 - LookTextWidth(page.title), 100, page.title, kWood, 2);
  PageBox(rgb, 120, 140, 680, 142, kWood);
  int32_t y = 170;
  for (const char* line : page.lines) {
    PageText(rgb, 130, y, line, kInk, 2);
    y += 48;
  }
  PageText(rgb, 130, 490, "按一下滑鼠离开这一页", kWood, 1);
}

datawriter::Bytes Page(const std::string& name) {
  std::vector<uint8_t> rgb = datawriter::BlendRgb(kPageW, kPageH, PageFromColour(name), PageToColour(name), 0xFFFFFF);
  if (const GuidePage* page = GuidePageOf(name)) DrawGuidePage(rgb, *page);
  return datawriter::JpegPicture(kPageW, kPageH, rgb, datawriter::JpegColour::Rgb, 85);
}

void WritePages(const std::string& root) {
  datawriter::MrgWriter first;
  for (const std::string& n : FirstPageNames()) first.Add(n, Page(n));
  first.WriteFile(platform::ResolvePath(root, "pic\\newinfo.mrg"));
  datawriter::MrgWriter second;
  for (const std::string& n : SecondPageNames()) second.Add(n, Page(n));
  const datawriter::Bytes bytes = second.Build();
  // The shared data layout keeps it in pic, the older one beside the program.
  datawriter::WriteFileBytes(platform::ResolvePath(root, "pic\\newinfo2.mrg"), bytes);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "newinfo2.mrg"), bytes);
}

RegisterFamily pagesFamily("pictures_pages", WritePages);

}  // namespace

const std::vector<std::string>& FirstPageNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out = {"help001", "news001", "news002"};
    for (const auto& [name, page] : GuidePages()) {
      out.push_back(name);
      out.push_back(name + "s");
    }
    std::sort(out.begin(), out.end());  // entry order
    return out;
  }();
  return names;
}

const std::vector<std::string>& SecondPageNames() {
  static const std::vector<std::string> names = {"event001", "event002"};
  return names;
}

uint32_t PageFromColour(const std::string& name) {
  uint32_t h = 0;
  for (unsigned char c : name) h = h * 131 + c;
  return 0x202020 + (h % 0x60) * 0x010000 + ((h / 7) % 0x60) * 0x000100;
}

uint32_t PageToColour(const std::string& name) { return PageFromColour(name) ^ 0x9F9F9F; }

}  // namespace gendata
