#include "gentexts/gentexts.h"

#include <cstdint>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/codepage.h"

namespace gentexts {
namespace {

// ---- deterministic choice -------------------------------------------------

struct Rng {
  std::uint64_t s;
  std::uint64_t Next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

std::uint64_t Fnv(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Splits a UTF-8 text into its characters.
std::vector<std::string> Chars(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

const std::vector<std::string>& Pool(const char* text) {
  static std::map<const char*, std::vector<std::string>> cache;
  auto it = cache.find(text);
  if (it == cache.end()) it = cache.emplace(text, Chars(text)).first;
  return it->second;
}

std::string Pick(Rng& r, const char* text) {
  const auto& p = Pool(text);
  return p[r.Below(static_cast<int>(p.size()))];
}

const char* const kPlaceHead = "青白龙凤云松梅竹石金银铁泉霞烟雁鹤虎狮桃柳翠落清风月星日紫碧玄苍黄赤";
const char* const kPlaceMid = "阳水林峰溪川原岗门坪台岩溪河江海沙野";
const char* const kPlaceTail = "城镇村山谷岭寺庄坡湖岛关洞渡堡峡";
const char* const kSurname = "李王张刘陈杨赵黄周吴徐孙胡朱高林何郭马罗梁宋郑谢韩唐冯于董萧程曹袁邓许傅沈曾彭吕苏卢蒋蔡贾丁魏薛叶阎余潘杜戴夏钟汪田任姜范方石姚谭廖邹熊金陆郝孔白崔康毛邱秦江史顾侯邵孟龙万段雷钱汤尹黎易常武乔贺赖龚文";
const char* const kGiven = "天地玄黄宇宙洪荒日月星辰云风雷电山河湖海松竹梅兰春秋冬夏明清正义仁德智勇忠孝英豪杰雄飞腾龙虎凤鹤剑刀锋影心灵慧静安平远志";
const char* const kWord = "剑刀枪棍鞭拳掌指腿心法诀功气血脉丹药符令珠玉石金银铜铁木水火土风雷电光影天地人山河日月星辰龙虎鹤蛇鹰豹狼熊马牛羊春夏秋冬东南西北青红白黑紫";
const char* const kSentence = "江湖风云变幻侠客行走天涯英雄豪杰聚义相逢一笑泯恩仇刀光剑影之间明月照大江清风拂山岗少年立志远游四方今日有缘再会来日方长珍重万事如意";

std::string Generate(const std::string& style, Rng& r) {
  if (style == "empty") return "";
  if (style == "place") {
    std::string s = Pick(r, kPlaceHead);
    if (r.Below(2)) s += Pick(r, kPlaceMid);
    return s + Pick(r, kPlaceTail);
  }
  if (style == "person") {
    std::string s = Pick(r, kSurname) + Pick(r, kGiven);
    if (r.Below(3)) s += Pick(r, kGiven);
    return s;
  }
  if (style == "word" || style == "label") {
    int n = style == "word" ? 2 + r.Below(3) : 2 + r.Below(2);
    std::string s;
    for (int i = 0; i < n; ++i) s += Pick(r, kWord);
    return s;
  }
  if (style == "sentence") {
    int n = 6 + r.Below(9);
    std::string s;
    for (int i = 0; i < n; ++i) s += Pick(r, kSentence);
    return s + "。";
  }
  if (style == "char") return Pick(r, kWord);
  if (style == "code") {
    static const char kAlnum[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string s;
    for (int i = 0; i < 4; ++i) s += kAlnum[r.Below(static_cast<int>(sizeof kAlnum) - 1)];
    return s;
  }
  throw std::runtime_error("unknown style " + style);
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void CheckGbk(const std::string& table, const std::string& text) {
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) return;
  std::string gbk = platform::Utf8ToGbk(text);
  if (platform::GbkToUtf8(gbk) != text) throw std::runtime_error(table + ": text not in GBK: " + text);
}

}  // namespace

std::vector<Table> ParseTableList(const std::string& text) {
  std::vector<Table> tables;
  std::set<std::string> names;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    throw std::runtime_error("line " + std::to_string(lineNo) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("table ", 0) == 0) {
      Table t;
      std::string head = line.substr(6);
      if (auto d = head.find(" -- "); d != std::string::npos) {
        t.description = head.substr(d + 4);
        head = head.substr(0, d);
      }
      std::istringstream h(head);
      if (!(h >> t.name >> t.count >> t.style) || t.count < 1 || t.count > 10000) fail("bad table line");
      if (!names.insert(t.name).second) fail("table named twice: " + t.name);
      tables.push_back(std::move(t));
      continue;
    }
    if (tables.empty()) fail("texts before the first table");
    std::size_t bar = line.find('|');
    if (bar == std::string::npos) fail("expected INDEX|text");
    int index;
    try {
      index = std::stoi(line.substr(0, bar));
    } catch (...) {
      fail("bad index");
    }
    Table& t = tables.back();
    std::string rest = line.substr(bar + 1);
    for (;;) {
      std::size_t next = rest.find('|');
      if (index < 0 || index >= t.count) fail("index outside " + t.name);
      if (!t.given.emplace(index, rest.substr(0, next)).second) fail("entry given twice in " + t.name);
      if (next == std::string::npos) break;
      rest = rest.substr(next + 1);
      ++index;
    }
  }
  return tables;
}

std::vector<std::string> Entries(const Table& t) {
  Rng r{Fnv(t.name)};
  std::vector<std::string> out(t.count);
  std::set<std::string> used;
  for (const auto& [i, text] : t.given) used.insert(text);
  for (int i = 0; i < t.count; ++i) {
    if (auto it = t.given.find(i); it != t.given.end()) {
      out[i] = it->second;
      continue;
    }
    std::string s = Generate(t.style, r);
    // Prefer texts not yet in the table.
    for (int tries = 0; tries < 20 && t.style != "empty" && used.count(s); ++tries) s = Generate(t.style, r);
    used.insert(s);
    out[i] = s;
  }
  return out;
}

Output Generate(const std::vector<Table>& tables) {
  Output o;
  std::ostringstream h, c;
  h << "// Generated by tools/gentexts from tools/gentexts/tables.txt; edit the list, not this file.\n"
       "// The compiled-in text tables of the game, indexed by each feature's own numbering.\n"
       "#pragma once\n#include <array>\n#include <string_view>\n\nnamespace gamedata {\n\n";
  c << "// Generated by tools/gentexts from tools/gentexts/tables.txt; edit the list, not this file.\n"
       "#include \"gamedata/const_texts.h\"\n\nnamespace gamedata {\n";
  for (const Table& t : tables) {
    if (!t.description.empty()) h << "// " << t.description << "\n";
    h << "extern const std::array<std::string_view, " << t.count << "> " << t.name << ";\n";
    c << "\nconst std::array<std::string_view, " << t.count << "> " << t.name << " = {\n";
    for (const std::string& e : Entries(t)) {
      CheckGbk(t.name, e);
      c << "    \"" << Escape(e) << "\",\n";
    }
    c << "};\n";
  }
  h << "\n}  // namespace gamedata\n";
  c << "\n}  // namespace gamedata\n";
  o.textsHeader = h.str();
  o.textsSource = c.str();

  // ---- record tables ---------------------------------------------------------
  std::ostringstream r;
  r << "// Generated by tools/gentexts; edit the generator, not this file.\n"
       "#include \"gamedata/const_records.h\"\n\nnamespace gamedata {\n";
  Rng rng{Fnv("records")};
  auto place = [&] { return Generate("place", rng); };
  auto person = [&] { return Generate("person", rng); };
  auto art = [&] { return Generate("word", rng) + "功"; };
  auto quote = [](const std::string& s) {
    CheckGbk("records", s);
    std::string quoted("\"");
    return quoted.append(Escape(s)).append("\"");
  };

  r << "\nconst std::array<RPelk_EmptySpaceRec, 384> RPelk_EmptySpace = {{\n";
  int written = 0;
  for (int m = 0; m < 17; ++m) {
    int plots = m < 10 ? 23 : 22;  // 10 x 23 + 7 x 22 = 384
    std::uint16_t map = static_cast<std::uint16_t>(101 + m * 3);
    std::string where = place();
    for (int p = 1; p <= plots; ++p, ++written) {
      bool big = (p % 4) == 0;
      int w = 160 + rng.Below(61), hgt = 55 + rng.Below(31);
      int left = 40 + ((p - 1) % 4) * 240, top = 40 + ((p - 1) / 4) * 100;
      r << "    {" << map << ", " << p << ", " << quote(where + std::to_string(p) + "号地") << ", "
        << (big ? 3000000 : 1000000) << ", " << left << ", " << top << ", " << left + w << ", " << top + hgt
        << ", " << (big ? 6250 : 3125) << "},\n";
    }
  }
  if (written != 384) throw std::runtime_error("plot count");
  r << "}};\n";

  r << "\nconst std::array<RPelk_HomeStyleRec, 20> RPelk_HomeStyle = {{\n";
  for (int s = 1; s <= 20; ++s) {
    bool large = s % 2 == 0;
    std::string name = std::string(s <= 10 ? "村庄" : "城镇") + (large ? "大宅" : "小屋") + std::to_string((s + 1) / 2);
    r << "    {" << quote(name) << ", " << s << ", " << (large ? 2 : 1) << ", " << 3600000 + 120000 * s << ", "
      << 6000000 + 700000 * s << ", " << 12500 + 1375 * s << ", " << 500000 + 105000 * s << "},\n";
  }
  r << "}};\n";

  r << "\nconst std::array<Eminent_FightRec, 23> Eminent_Fight = {{\n";
  for (int i = 0; i < 23; ++i) {
    const int kHp[] = {15000, 30000, 90000};
    r << "    {" << quote(person()) << ", " << 10015 + rng.Below(544) << ", " << quote(art()) << ", "
      << 1107 + rng.Below(2819) << ", 0, " << 1 + i % 6 << ", " << 3 + rng.Below(4) << ", "
      << kHp[i < 21 ? i % 2 : 2] << ", " << (i % 3 ? 1500 : 2000) << ", " << 4 + rng.Below(4) << "},\n";
  }
  r << "}};\n";

  r << "\nconst std::array<Famous_NpcMartialRec, 20> Famous_NpcMartial = {{\n";
  for (int i = 0; i < 20; ++i) {
    r << "    {" << quote(person()) << ", " << quote(art()) << ", " << quote("单体攻击") << ", "
      << quote(i % 2 ? "周围一格" : "直线三格") << ", " << 20000 + 750 * i << ", " << 120 + rng.Below(131) << ", "
      << 10023 + rng.Below(540) << ", " << 1107 + rng.Below(2861) << ", 0},\n";
  }
  r << "}};\n";

  r << "\nconst std::array<ZOR_NpcMartialRec, 36> ZOR_NpcMartial = {{\n";
  for (int i = 0; i < 36; ++i)
    r << "    {" << quote(person()) << ", " << quote(art()) << ", " << 1050 + rng.Below(2908) << ", 0, "
      << 1 + i % 6 << ", " << 2 * (1 + i % 4) << "},\n";
  r << "}};\n";

  r << "\n}  // namespace gamedata\n";
  o.recordsSource = r.str();
  return o;
}

}  // namespace gentexts
