// The command panel's pictures (its window, the six page tabs and the
// command pictures, each a strip of a normal and a pressed frame with a
// short caption), the system menu (its window and its ten entries) and the
// side-button column (five strips of nine frames: normal, lit, pressed and
// six frames of a glowing trim; the retract button and the plate under it),
// all in the look of the sample windows.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

// Lists, recognises and draws the command panel, system menu and side-button pictures from caption
// tables keyed by picture name. AddCommandPictures appends each name with its size,
// IsCommandPicture tests a name and size against the same tables, and DrawCommandPicture turns an
// accepted name into RGB565 pixels through the shared Look helpers. A new table entry is therefore
// listed, recognised and drawn at once, but a changed size must be altered in both the listing and
// the test. The tables are constant and built on first use, so drawing keeps no state between
// calls.
constexpr int32_t kPanelW = 523, kPanelH = 458;
// Both the listed width of a side strip (44 * 9 = 396) and the row stride in SideStrip come from
// this count; the light table there needs one value per frame.
constexpr int32_t kSideFrames = 9;

// Command pictures: name -> caption (the first place a name appears).
const std::map<std::string, std::string>& CommandCaptions() {
  // Built once, on the first call, and kept for the rest of the run, so references and iterators
  // into it stay valid.
  static const std::map<std::string, std::string> captions = [] {
    const std::pair<const char*, const char*> pairs[] = {
        // page 1: channels and lists
        {"btn003", "千里"}, {"btn004", "密"}, {"btn005", "轻声"}, {"btn006", "门派"}, {"btn007", "组织"},
        {"btn008", "队伍"}, {"btn151", "好友"}, {"btn121", "拒听"}, {"btn127", "名单"}, {"btn128", "线上"},
        {"btn147", "切换"}, {"btn148", "设定"}, {"btn010", "dv"}, {"btn194", "装弹"}, {"btn195", "消除"},
        {"btn196", "移民"},
        // page 2: fights, team, companions, homes
        {"btn015", "PK"}, {"btn016", "评估"}, {"btn017", "求救"}, {"btn019", "叫战"}, {"btn026", "切磋"},
        {"btn139", "多方"}, {"btn028", "参战"}, {"btn131", "观战"}, {"btn021", "组队"}, {"btn022", "招募"},
        {"btn023", "逐出"}, {"btn024", "脱离"}, {"btn025", "解散"}, {"btn027", "威吓"}, {"btn138", "捉拿"},
        {"btn142", "乞讨"}, {"btn137", "康乐"}, {"btn158", "Q宝"}, {"btn157", "交易"}, {"btn146", "佣兵"},
        {"btn159", "化缘"}, {"btn169", "娱乐"}, {"btn179", "恩爱"}, {"btn185", "脚夫"}, {"btn186", "辞退"},
        {"btn191", "书僮"}, {"btn192", "辞僮"}, {"btn187", "镶嵌"}, {"btn161", "家"}, {"btn162", "房税"}, {"btn197", "出海"},
        // page 3: inner power and partners
        {"btn030", "修炼"}, {"btn031", "练武"}, {"btn032", "成数"}, {"btn033", "内功"}, {"btn133", "默契"},
        {"btn134", "取消"}, {"btn135", "感情"}, {"btn155", "制符"}, {"btn156", "解符"}, {"btn166", "自宫"},
        {"btn3012", "师表"}, {"btn3013", "查师"}, {"btn3014", "拜师"}, {"btn3015", "学武"}, {"btn3016", "工匠"},
        {"btn3017", "织布"}, {"btn3018", "裁缝"}, {"btn3019", "打铁"}, {"btn3020", "铸剑"},
        // page 4: emotes
        {"btn040", "怒"}, {"btn041", "羞"}, {"btn042", "再见"}, {"btn043", "鼓掌"}, {"btn044", "哭"},
        {"btn045", "昏倒"}, {"btn046", "安"}, {"btn047", "欢喜"}, {"btn048", "看"}, {"btn049", "坏"},
        {"btn050", "踹"}, {"btn051", "求男"}, {"btn052", "求女"}, {"btn053", "猪头"}, {"btn054", "嘟嘴"},
        {"btn055", "吐"}, {"btn056", "痛苦"}, {"btn057", "害羞"}, {"btn058", "叹气"}, {"btn059", "偷笑"},
        {"btn060", "啜泣"}, {"btn061", "脉脉"}, {"btn062", "大笑"}, {"btn063", "耍狠"}, {"btn064", "睡"},
        {"btn164", "恭喜"},
        // page 5: organisation
        {"btn068", "推举"}, {"btn069", "创立"}, {"btn070", "规定"}, {"btn071", "让位"}, {"btn072", "宣战"},
        {"btn141", "求援"}, {"btn073", "谈和"}, {"btn074", "同盟"}, {"btn075", "解盟"}, {"btn076", "位阶"},
        {"btn077", "提钱"}, {"btn126", "寄信"}, {"btn081", "封号"}, {"btn082", "招收"}, {"btn083", "开除"},
        {"btn084", "捐钱"}, {"btn085", "脱离"}, {"btn086", "罢免"}, {"btn087", "取消"}, {"btn088", "上线"},
        {"btnN153", "名单"}, {"btn089", "干部"}, {"btn143", "情报"}, {"btn145", "物资"}, {"btn144", "布置"},
        {"btn149", "物品"}, {"btnN154", "合并"}, {"btnN152", "解散"}, {"ptbm", "收购"}, {"btn198", "并派"},
        {"btn199", "乐透"},
        // page 6: account and services
        {"btn067", "背叛"}, {"btn090", "外号"}, {"btn091", "拍卖"}, {"btn092", "删除"}, {"btn114", "交易"},
        {"btn110", "遗物"}, {"btn112", "说明"}, {"btn165", "门派"}, {"btn163", "派说"}, {"btn140", "喜帖"}, {"btn168", "死亡"}, {"btn079", "查拍"},
        {"btn178", "客服"}, {"btn184", "音乐"}, {"kbtn001", "商城"}, {"ExBonus", "兑币"}, {"outfort", "兑换"},
        {"btn190", "提醒"}, {"btn193", "积分"}, {"move457", "简繁"}, {"btn167", "光影"}, {"btn122", "内挂"},
    };
    std::map<std::string, std::string> m;
    // emplace leaves an existing key alone, so if a name is listed twice the earlier caption wins.
    for (const auto& [name, caption] : pairs) m.emplace(name, caption);
    return m;
  }();
  return captions;
}

// Holds the unpressed names only; the variants ending in "s" are reduced to these keys by TabBase.
const std::map<std::string, std::string>& TabCaptions() {
  static const std::map<std::string, std::string> tabs = {{"tab006", "频道"}, {"tab005", "战斗"}, {"tab007", "内功"},
                                                          {"tab008", "表情"}, {"tab021", "组织"}, {"tab009", "服务"}};
  return tabs;
}

// Runs parallel to kSysEntryFirstSet and to the numbers of SysEntryName: index 2 is the caption of
// both "add033s" and "sys004". Reordering one means reordering the others.
constexpr const char* kSysEntryCaptions[10] = {"上线时间", "更改密码", "游戏资讯", "音乐开关", "频道设定",
                                              "音效开关", "清除对话", "系统设定", "对话显示", "离开游戏"};
constexpr const char* kSysEntryFirstSet[10] = {"add031s", "add037s", "add033s", "add039s", "add035s",
                                               "add036s", "add032s", "add040s", "add034s", "add038s"};

// The offset of 2 leaves "sys001" to the menu's window, so entries 0..9 become "sys002".."sys011".
// These take six characters and the terminator, which fits the buffer of 8.
std::string SysEntryName(int i) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "sys%03d", 2 + i);
  return buf;
}

// The entry (0..9) a picture of the system menu shows, -1 for none.
int SysEntryOf(const std::string& name) {
  for (int i = 0; i < 10; ++i)
    if (name == kSysEntryFirstSet[i] || name == SysEntryName(i)) return i;
  return -1;
}

// Two sets of five names share the same five captions: "yu031" and "yu036" are drawn alike, and so
// on up to "yu035" and "yu040".
const std::map<std::string, std::string>& SideCaptions() {
  static const std::map<std::string, std::string> side = {
      {"yu031", "武"}, {"yu032", "属"}, {"yu033", "物"}, {"yu034", "令"}, {"yu035", "系"},
      {"yu036", "武"}, {"yu037", "属"}, {"yu038", "物"}, {"yu039", "令"}, {"yu040", "系"}};
  return side;
}

// Reduces a tab picture's name to its key in TabCaptions: "tab006" and "tab006s" both give
// "tab006". A name that is no tab gives an empty string, which callers use as the test.
std::string TabBase(const std::string& name) {
  if (TabCaptions().count(name)) return name;
  if (name.size() > 1 && name.back() == 's' && TabCaptions().count(name.substr(0, name.size() - 1)))
    return name.substr(0, name.size() - 1);
  return {};
}

// A window picture of the panels' size: transparent but for a framed face.
std::vector<uint16_t> CommandWindow(int32_t x0, int32_t y0, int32_t w, int32_t h, bool grid) {
  // Zero is the transparent colour, so whatever the window does not cover stays see-through.
  std::vector<uint16_t> px(static_cast<size_t>(kPanelW) * kPanelH, 0);
  LookWindow(px, kPanelW, kPanelH, x0, y0, w, h, LookTexture::Wood, LookTexture::Paper, 9);
  if (grid) {
    // Eight columns of 40 pixel cells start at x 83. The rows start at y 175, 215, 255 and 296:
    // the last is set apart because it lies one pixel below the even step of 295.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 8; ++c) LookInset(px, kPanelW, kPanelH, 83 + 40 * c, (r < 3 ? 175 + 40 * r : 296), 40, 40);
    // The cells end before x 403 (83 + 8 * 40), so this tall inset at 404 stands clear of them,
    // and its right edge at 434 is still inside the window, which reaches 464.
    LookInset(px, kPanelW, kPanelH, 404, 171, 30, 170);
  }
  return px;
}

// Nine frames of a side button: normal, lit, pressed, then a trim that
// glows and fades.
std::vector<uint16_t> SideStrip(int32_t w, int32_t h, const std::string& caption) {
  // One call draws the normal and pressed faces side by side, each w wide; all nine frames are
  // copied from these two.
  const std::vector<uint16_t> two = LookButton(2 * w, h, caption, 2);
  std::vector<uint16_t> px(static_cast<size_t>(w) * kSideFrames * h, 0);
  // Brightness per frame: frame 1 is the lit state, while frames 3..8 climb to 1.4 at frame 6 and
  // fall back to 1.2, near the 1.1 they start from.
  const float light[kSideFrames] = {1.0f, 1.25f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.3f, 1.2f};
  for (int f = 0; f < kSideFrames; ++f) {
    // Only frame 2 takes the pressed face; the others start from the normal one.
    const int src = f == 2 ? 1 : 0;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        // The source row is 2 * w wide and the target row nine frames wide, so the two strides
        // differ. With w 44, the pressed face starts at column 44 of the source and lands at
        // column 88 of the target.
        uint16_t v = two[static_cast<size_t>(y) * 2 * w + src * w + x];
        // Transparent pixels are skipped so that they stay exactly 0; frames 0 and 2 keep the
        // button's own colours.
        if (v != 0 && f != 2 && f != 0) v = LookScale(v, light[f]);
        // The gold trim fills only edge pixels the button left transparent and never paints over
        // its face. Its colour is the same in frames 3..8; the change in light comes from the
        // scaled face.
        if (v == 0 && f >= 3 && (x == 0 || x == w - 1 || y == 0 || y == h - 1)) v = kLookGold;
        px[static_cast<size_t>(y) * w * kSideFrames + f * w + x] = v;
      }
  }
  return px;
}

}  // namespace

// Appends to the caller's list without clearing it. Entries from the maps come in name order, not
// in the order the tables are written.
void AddCommandPictures(std::vector<SamplePicture>& menu) {
  menu.push_back({"frm001", kPanelW, kPanelH});
  menu.push_back({"sys001", kPanelW, kPanelH});
  for (const auto& [name, caption] : TabCaptions()) {
    menu.push_back({name, 112, 20});
    menu.push_back({name + "s", 112, 20});
  }
  for (const auto& [name, caption] : CommandCaptions()) menu.push_back({name, 72, 36});
  for (int i = 0; i < 10; ++i) {
    menu.push_back({SysEntryName(i), 280, 30});
    menu.push_back({kSysEntryFirstSet[i], 280, 30});
  }
  // The fifth button of each set is 65 high, the others 61.
  for (const auto& [name, caption] : SideCaptions())
    menu.push_back({name, 44 * kSideFrames, name == "yu035" || name == "yu040" ? 65 : 61});
  menu.push_back({"yu013", 48, 24});
  menu.push_back({"yu012", 42, 44});
  // The two movable money buttons: two 44 x 44 frames each.
  menu.push_back({"Btn211", 88, 44});
  menu.push_back({"Btn212", 88, 44});
}

// A known name with the wrong size is refused at its own branch and does not fall through to later
// ones. Side strips are matched on width alone, so both heights, 61 and 65, pass.
bool IsCommandPicture(const std::string& name, int32_t width, int32_t height) {
  if (name == "frm001" || name == "sys001") return width == kPanelW && height == kPanelH;
  if (!TabBase(name).empty()) return width == 112 && height == 20;
  if (CommandCaptions().count(name)) return width == 72 && height == 36;
  if (SysEntryOf(name) >= 0) return width == 280 && height == 30;
  if (SideCaptions().count(name)) return width == 44 * kSideFrames;
  if (name == "Btn211" || name == "Btn212") return width == 88 && height == 44;
  return (name == "yu013" && width == 48) || (name == "yu012" && width == 42);
}

// Expects a name and size that IsCommandPicture accepts: the two large windows and the side strips
// use their own fixed widths instead of the one passed in.
std::vector<uint16_t> DrawCommandPicture(const std::string& name, int32_t width, int32_t height) {
  if (name == "frm001") return CommandWindow(60, 60, 404, 300, true);
  if (name == "sys001") return CommandWindow(70, 60, 394, 330, false);
  // The lookup with at() cannot throw here, because TabBase returns either an empty string or an
  // existing key.
  if (const std::string tab = TabBase(name); !tab.empty()) return LookButton(width, height, TabCaptions().at(tab), 2);
  if (const auto c = CommandCaptions().find(name); c != CommandCaptions().end())
    return LookButton(width, height, c->second, 2);
  if (const auto s = SideCaptions().find(name); s != SideCaptions().end()) return SideStrip(44, height, s->second);
  if (name == "yu013") return LookButton(width, height, "^", 2);
  if (name == "Btn211") return LookButton(width, height, "商城", 2);
  if (name == "Btn212") return LookButton(width, height, "金币", 2);
  if (name == "yu012") {
    std::vector<uint16_t> px(static_cast<size_t>(width) * height, 0);
    LookWindow(px, width, height, 0, 0, width, height, LookTexture::Wood, LookTexture::Stone, 4);
    return px;
  }
  // Whatever reaches this point is drawn as a system menu entry; a name that is none gets a button
  // with an empty caption.
  const int entry = SysEntryOf(name);
  return LookButton(width, height, entry >= 0 ? kSysEntryCaptions[entry] : "", 2);
}

}  // namespace gendata
