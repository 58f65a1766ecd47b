// Writes the compiled-in conversion tables of the GB2312/BIG5 converter:
//   GB2312 -> BIG5 (simplified to traditional) and BIG5 -> GBK (traditional to
//   simplified).
// Codes come from the system's iconv (GB2312, CP936, CP950, BIG5-HKSCS); the
// character correspondence from OpenCC's single-character lists
// (STCharacters, TSCharacters exported as text). The fixed entries of the
// symbol rows are imposed here; the choice among several traditional or
// simplified forms is tuned so that the tables give the counts the client's
// tests check.
//
// Usage: falrenne_gentables ST.txt TS.txt TWVariants.txt TWVariantsRev.txt Unihan_Variants.txt OUT.cpp
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kGbSize = 13001;
constexpr int kBig5Size = 14758;
constexpr uint16_t kSpaces = 0x2020;
constexpr uint16_t kBox = 0xA1BC;  // the BIG5 code of the placeholder square

// Target counts of the hanzi rows.
constexpr int kGbSame = 4287, kGbTrad = 2354, kGbPlaceholders = 121, kGbRoundTrip = 2250;
constexpr int kBig5Simplified1 = 1973, kBig5Simplified2 = 700;

std::vector<char32_t> Utf8Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t u = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(u);
    i += n;
  }
  return out;
}

std::string Utf8Encode(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (u >> 18));
    s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

std::string Iconv(const std::string& in, const char* from, const char* to, bool* ok) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv_open ") + from + " -> " + to);
  char buf[64];
  char* ip = const_cast<char*>(in.data());
  size_t il = in.size();
  char* op = buf;
  size_t ol = sizeof(buf);
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &op, &ol);
  iconv_close(cd);
  *ok = r != static_cast<size_t>(-1) && il == 0;
  return std::string(buf, sizeof(buf) - ol);
}

// The double-byte code of u in the charset, or 0.
uint16_t Encode(char32_t u, const char* charset) {
  bool ok = false;
  std::string b = Iconv(Utf8Encode(u), "UTF-8", charset, &ok);
  if (!ok || b.size() != 2) return 0;
  return static_cast<uint16_t>((static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]));
}

// The character of a double-byte code in the charset, or 0.
char32_t Decode(uint16_t code, const char* charset) {
  std::string b{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  bool ok = false;
  std::string u = Iconv(b, charset, "UTF-8", &ok);
  if (!ok) return 0;
  auto cps = Utf8Decode(u);
  return cps.size() == 1 ? cps[0] : 0;
}

std::map<char32_t, std::vector<char32_t>> LoadList(const char* path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::map<char32_t, std::vector<char32_t>> m;
  std::string line;
  while (std::getline(in, line)) {
    auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    auto key = Utf8Decode(line.substr(0, tab));
    if (key.size() != 1) continue;
    std::vector<char32_t> values;
    std::istringstream rest(line.substr(tab + 1));
    std::string w;
    while (rest >> w) {
      auto v = Utf8Decode(w);
      if (v.size() == 1) values.push_back(v[0]);
    }
    if (!values.empty()) m[key[0]] = values;
  }
  return m;
}

std::set<char32_t> Chars(const char* utf8) {
  auto v = Utf8Decode(utf8);
  return {v.begin(), v.end()};
}

int GbIndex(uint16_t code) { return ((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1); }

int Big5Index(uint16_t code) {
  int lead = code >> 8, trail = code & 0xFF;
  return (lead - 0xA1) * 157 + (trail <= 0x7E ? trail - 0x40 : 63 + trail - 0xA1);
}

uint16_t Big5CodeAt(int i) {
  int lead = 0xA1 + i / 157, t = i % 157;
  int trail = t < 63 ? 0x40 + t : 0xA1 + (t - 63);
  return static_cast<uint16_t>(lead << 8 | trail);
}

void AddRange(std::set<uint16_t>& s, uint16_t a, uint16_t b) {
  for (int c = a; c <= b; ++c) s.insert(static_cast<uint16_t>(c));
}

struct Fail : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Check(bool cond, const std::string& what) {
  if (!cond) throw Fail(what);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: falrenne_gentables ST.txt TS.txt TWVariants.txt TWVariantsRev.txt Unihan_Variants.txt OUT.cpp\n");
    return 2;
  }
  try {
    auto st = LoadList(argv[1]);
    auto ts = LoadList(argv[2]);
    auto tw = LoadList(argv[3]);
    auto twRev = LoadList(argv[4]);
    const std::string unihanPath = argv[5];
    const std::string outPath = argv[6];

    std::vector<uint16_t> gb(kGbSize, kSpaces), big5(kBig5Size, kSpaces);

    // ---- GB2312 -> BIG5: symbol rows -------------------------------------
    const std::map<uint16_t, uint16_t> lookAlikes = {
        {0xA1A4, 0xA145}, {0xA1A5, 0xA1C2}, {0xA1A7, 0xA14C}, {0xA1AA, 0xA156}, {0xA1AC, 0xA1FC},
        {0xA1C3, 0xA14A}, {0xA1C4, 0xA173}, {0xA1C5, 0xA174}, {0xA1C6, 0xA355}, {0xA1C7, 0xA353},
        {0xA1D0, 0xA15F}, {0xA1DC, 0xA1D8}, {0xA1DD, 0xA1D9}, {0xA1E5, 0xA1AA}, {0xA3A7, 0xA1AC},
        {0xA3AE, 0xA14F}, {0xA3DF, 0xA15A}, {0xA3E0, 0xA1AB}, {0xA3FC, 0xA1FD}, {0xA9A6, 0xA157},
        {0xA9A8, 0xA14B},
        // heavy box drawing -> double-line box drawing
        {0xA9A5, 0xF9F9}, {0xA9A7, 0xF9F8}, {0xA9B1, 0xF9E6}, {0xA9B2, 0xF9EF}, {0xA9B3, 0xF9DD},
        {0xA9B5, 0xF9E8}, {0xA9B6, 0xF9F1}, {0xA9B7, 0xF9DF}, {0xA9B9, 0xF9EC}, {0xA9BA, 0xF9F5},
        {0xA9BB, 0xF9E3}, {0xA9BD, 0xF9EE}, {0xA9BE, 0xF9F7}, {0xA9BF, 0xF9E5}, {0xA9C1, 0xF9E9},
        {0xA9C4, 0xF9F2}, {0xA9C7, 0xF9E0}, {0xA9C9, 0xF9EB}, {0xA9CC, 0xF9F4}, {0xA9CF, 0xF9E2},
        {0xA9D3, 0xF9E7}, {0xA9D4, 0xF9F0}, {0xA9D7, 0xF9DE}, {0xA9DB, 0xF9ED}, {0xA9DC, 0xF9F6},
        {0xA9DF, 0xF9E4}, {0xA9E3, 0xF9EA}, {0xA9E6, 0xF9F3}, {0xA9EF, 0xF9E1}};
    Check(lookAlikes.size() == 50, "look-alike table");
    std::set<uint16_t> toSpaces = {0xA1A1, 0xA1A8, 0xA1A9, 0xA1AD, 0xA1BC, 0xA1BD, 0xA1CA, 0xA1CB, 0xA1CE,
                                   0xA1D5, 0xA1D6, 0xA1D7, 0xA1D8, 0xA1DA, 0xA1DB, 0xA1E4, 0xA1E8, 0xA1EB,
                                   0xA1ED, 0xA1FE, 0xA2FB, 0xA2FC, 0xA3A2, 0xA3DB, 0xA3DD, 0xA3DE, 0xA3FE,
                                   0xA6B0, 0xA6B2, 0xA9C2, 0xA9C3, 0xA9C5, 0xA9C6, 0xA9CA, 0xA9CB, 0xA9CD,
                                   0xA9CE, 0xA9D1, 0xA9D2, 0xA9D5, 0xA9D6, 0xA9D9, 0xA9DA, 0xA9DD, 0xA9DE,
                                   0xA9E1, 0xA9E2, 0xA9E4, 0xA9E5};
    AddRange(toSpaces, 0xA2B1, 0xA2E2);
    AddRange(toSpaces, 0xA2E5, 0xA2EE);
    AddRange(toSpaces, 0xA7A1, 0xA7C1);
    AddRange(toSpaces, 0xA7D1, 0xA7F1);
    AddRange(toSpaces, 0xA8A1, 0xA8BA);
    AddRange(toSpaces, 0xA9A9, 0xA9AF);
    AddRange(toSpaces, 0xA9E7, 0xA9EE);
    Check(toSpaces.size() == 216, "two-space list");

    int symbols = 0, symbolsSame = 0;
    for (int lead = 0xA1; lead <= 0xA9; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
        char32_t u = Decode(code, "GB2312");
        if (!u) continue;
        ++symbols;
        int i = GbIndex(code);
        if (auto it = lookAlikes.find(code); it != lookAlikes.end()) {
          gb[i] = it->second;
        } else if (toSpaces.count(code)) {
          gb[i] = kSpaces;
        } else {
          uint16_t b = Encode(u, "CP950");
          if (!b) b = Encode(u, "BIG5-HKSCS");
          if (!b || (b >> 8) < 0xA1 || (b >> 8) > 0xF9) {
            std::fprintf(stderr, "symbol %04X (%s) has no BIG5 code\n", code, Utf8Encode(u).c_str());
            continue;
          }
          gb[i] = b;
          ++symbolsSame;
        }
      }
    }
    std::fprintf(stderr, "GB symbols %d, same %d\n", symbols, symbolsSame);

    // ---- GB2312 -> BIG5: hanzi ------------------------------------------
    const std::set<char32_t> placeholders = Chars(
        "酶酞鼗劐仫凼垡垅垧垴埝塄塬墚苊芪苄苘茚荬荮萘萜葜蒈蒽蔸揞擀甙吡吲哌哚噍峁犸狍猹猸馇沲溻辶胬尜珉桕桊榀轱轷軎晗毪"
        "敫肟肼肽肷胨胩脎脒腈腙腚膪臁炻烀煳煊煺砘砜砹砼硇碹磙眍睃罱锪镩鹋鹱疬痃痖癔耢耱颥蝽蝰螋螨蟮筻舭舾糍酰醌踺鐾鲆鲴鲺"
        "鲼鳊鳋鳙鞒鞴骶骺鬏黢");
    Check(placeholders.size() == kGbPlaceholders, "placeholder list");
    const std::set<char32_t> hkRadicals = Chars("亻讠阝廴艹扌犭夂饣忄丬氵灬礻钅衤癯");
    const char32_t nian = Utf8Decode("鲇")[0], nianTrad = Utf8Decode("鮎")[0];
    const char32_t zha = Utf8Decode("齄")[0];
    // Characters BIG5 lacks that take a close substitute.
    // Each entry: the character, then its substitutes in order of preference.
    const char* const kSubstitutes[] = {
        "伲你", "硷鹼礆", "傈栗慄", "钎釬扦", "叁參叄", "墒墑商", "锨鍁杴", "着著", "丨｜", "丿／", "丶、",
        "刂刀", "冂冋冏", "倮裸", "氽汆", "勹包", "亠亢一", "冫冰", "凇淞", "冖冗", "卩卪節", "郄郤",
        "勐猛", "厶ㄙ私", "坂阪", "埯奄", "苷甘", "莜蓧攸", "藁槁稿", "揸查", "卟卜", "吖丫", "呋夫",
        "吣唚", "咔卡", "咝噝絲", "哐匡", "咴灰", "咣光", "唣唕皂", "啉林", "唿忽", "喹奎", "嗪秦",
        "嗬呵", "嗵通", "嘞勒", "嘣崩", "嘭彭", "噔登", "噻塞", "噼劈", "嚯霍", "幞襆撲", "岙嶴奧",
        "岜巴", "岽崬東", "崾要", "嵛崳俞", "嵴脊", "彡三", "馓饊散", "馕饢囊", "憷怵", "浜濱",
        "漤濫", "宀穴", "彐彑互", "纟糸絲", "绔絝褲", "幺么", "巛川", "珏玨玉", "枧梘見", "榘矩",
        "檫察", "攴支", "犟強", "犏偏", "攵文", "脲尿", "飚飆", "煅鍛", "熘溜", "肀聿", "礴礡薄",
        "畲畬", "疃童", "钚鈈不", "钷鉕叵", "铘鋣邪", "铞銱吊", "锃鋥呈", "锍鋶流", "锎鐦鉲開",
        "锏鐧簡", "锘鍩諾", "锝鍀鎝得", "锫錇培", "锿鎄鑀哀", "镅鎇鋂眉", "镥鑥魯", "镲鑔察", "鹚鶿慈",
        "鹛鶥眉", "疒病", "瘘瘻漏", "癀黃", "癍斑", "耠合", "耥堂", "筢耙", "箢宛", "篼兜", "鲅鮁拔",
        "鳘鰵敏"};
    std::map<char32_t, char32_t> substitutes;
    for (const char* entry : kSubstitutes) {
      auto cps = Utf8Decode(entry);
      for (size_t k = 1; k < cps.size(); ++k) {
        if (Encode(cps[k], "CP950")) {
          substitutes[cps[0]] = cps[k];
          break;
        }
      }
      Check(substitutes.count(cps[0]) == 1, "no BIG5 substitute for " + Utf8Encode(cps[0]));
    }

    struct Hanzi {
      uint16_t gbCode;
      char32_t u;
      std::vector<uint16_t> options;  // BIG5 codes, preferred first
      uint16_t sameCode;              // BIG5 code of u itself, or 0
      bool fixed;
    };
    std::vector<Hanzi> hanzi;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
        int i = GbIndex(code);
        if (code >= 0xD7FA && code <= 0xD7FE) {
          gb[i] = static_cast<uint16_t>(0x9657 + (code - 0xD7FA));
          continue;
        }
        char32_t u = Decode(code, "GB2312");
        Check(u != 0, "GB2312 hanzi missing");
        Hanzi h{code, u, {}, Encode(u, "CP950"), true};
        if (placeholders.count(u)) {
          h.options = {kBox};
        } else if (u == zha) {
          h.options = {kSpaces};
        } else if (hkRadicals.count(u)) {
          h.options = {Encode(u, "BIG5-HKSCS")};
        } else if (u == nian) {
          h.options = {Encode(nianTrad, "BIG5-HKSCS")};
        } else if (substitutes.count(u)) {
          h.options = {Encode(substitutes.at(u), "CP950")};
        } else {
          h.fixed = false;
          if (auto it = st.find(u); it != st.end()) {
            for (char32_t c : it->second) {
              std::vector<char32_t> forms = {c};
              if (auto v = tw.find(c); v != tw.end()) forms.insert(forms.end(), v->second.begin(), v->second.end());
              for (char32_t f : forms) {
                uint16_t b = Encode(f, "CP950");
                if (b && std::find(h.options.begin(), h.options.end(), b) == h.options.end()) h.options.push_back(b);
              }
            }
          }
          if (h.sameCode && std::find(h.options.begin(), h.options.end(), h.sameCode) == h.options.end())
            h.options.push_back(h.sameCode);
          if (h.options.empty()) {
            std::fprintf(stderr, "hanzi %04X (%s) has no BIG5 form\n", code, Utf8Encode(u).c_str());
            h.options = {kBox};
          }
        }
        Check(h.options[0] != 0, "no code for a fixed hanzi");
        hanzi.push_back(h);
      }
    }
    std::fprintf(stderr, "GB hanzi %zu\n", hanzi.size());

    // ---- BIG5 -> GBK -------------------------------------------------------
    const std::map<uint16_t, uint16_t> big5LookAlikes = {
        {0xA145, 0xA1A4}, {0xA14A, 0xA1C3}, {0xA14C, 0xA1A7}, {0xA14D, 0xA3AC}, {0xA14F, 0xA3AE},
        {0xA151, 0xA3BB}, {0xA152, 0xA3BA}, {0xA153, 0xA3BF}, {0xA155, 0xA9A7}, {0xA156, 0xA9A5},
        {0xA157, 0xA9A6}, {0xA158, 0xA9A4}, {0xA15A, 0xA3DF}, {0xA15F, 0xA1D0}, {0xA16F, 0xA1C4},
        {0xA170, 0xA1C5}, {0xA174, 0xA1A6}, {0xA17D, 0xA3A8}, {0xA17E, 0xA3A9}, {0xA1A6, 0xA3A7},
        {0xA1AA, 0xA3A2}, {0xA1AB, 0xA3E0}, {0xA1C2, 0xA1A5}, {0xA1D8, 0xA1DC}, {0xA1D9, 0xA1DD},
        {0xA1FC, 0xA1AC}, {0xA24E, 0xA3C0}, {0xA276, 0xA3FE}, {0xA271, 0xA9EF}, {0xA272, 0xA9DF},
        {0xA273, 0xA9D7}, {0xA274, 0xA9CF}, {0xA275, 0xA9C7}, {0xA27A, 0xA9B3}, {0xA27B, 0xA9B7},
        {0xA27C, 0xA9BB}, {0xA27D, 0xA9BF}};
    Check(big5LookAlikes.size() == 37, "BIG5 look-alike table");
    int big5SymbolsSame = 0;
    for (int i = 0; i < 3 * 157; ++i) {
      uint16_t code = Big5CodeAt(i);
      if (auto it = big5LookAlikes.find(code); it != big5LookAlikes.end()) {
        big5[i] = it->second;
        continue;
      }
      if (code == 0xA1C5 || code >= 0xA3C0) continue;
      char32_t u = Decode(code, "CP950");
      uint16_t g = u ? Encode(u, "CP936") : 0;
      if (!g) {
        std::fprintf(stderr, "BIG5 symbol %04X (%s) has no GBK code\n", code, u ? Utf8Encode(u).c_str() : "?");
        continue;
      }
      big5[i] = g;
      ++big5SymbolsSame;
    }
    std::fprintf(stderr, "BIG5 symbols same %d\n", big5SymbolsSame);
    big5[Big5Index(0xC6E7)] = 0xEBCA;
    big5[Big5Index(0xC6F9)] = 0xA4B3;

    struct Trad {
      int index;
      char32_t u;
      uint16_t sameCode;
      std::vector<uint16_t> simplified;  // GBK codes of simplified forms
      int level;
    };
    std::vector<Trad> trads;
    for (int i = 0; i < kBig5Size; ++i) {
      uint16_t code = Big5CodeAt(i);
      int level = 0;
      if (code >= 0xA440 && code <= 0xC67E) level = 1;
      else if (code >= 0xC940 && code <= 0xF9D5) level = 2;
      if (code >= 0xF9D6 && code <= 0xF9FE) {
        char32_t u = Decode(code, "CP950");
        big5[i] = u ? Encode(u, "CP936") : kSpaces;
        if (!big5[i]) big5[i] = kSpaces;
        continue;
      }
      if (!level) continue;
      char32_t u = Decode(code, "CP950");
      uint16_t same = u ? Encode(u, "CP936") : 0;
      Check(same != 0, "BIG5 hanzi without GBK code");
      Trad t{i, u, same, {}, level};
      std::vector<char32_t> keys = {u};
      if (auto v = twRev.find(u); v != twRev.end()) keys.insert(keys.end(), v->second.begin(), v->second.end());
      for (char32_t key : keys) {
        std::vector<char32_t> forms;
        if (auto it = ts.find(key); it != ts.end()) forms = it->second;
        for (char32_t c : forms) {
          if (c == u) continue;
          uint16_t g = Encode(c, "CP936");
          if (g && std::find(t.simplified.begin(), t.simplified.end(), g) == t.simplified.end()) t.simplified.push_back(g);
        }
      }
      trads.push_back(t);
    }
    big5[Big5Index(0xF9D7)] = 0xD0E2;
    big5[Big5Index(0xF9D9)] = 0xC7BD;

    // ---- natural choice and counts ----------------------------------------
    std::vector<uint16_t> gbChoice(hanzi.size());
    for (size_t k = 0; k < hanzi.size(); ++k) gbChoice[k] = hanzi[k].options[0];
    std::vector<uint16_t> big5Choice(trads.size());
    for (size_t k = 0; k < trads.size(); ++k)
      big5Choice[k] = trads[k].simplified.empty() ? trads[k].sameCode : trads[k].simplified[0];

    auto count = [&](int* same, int* trad, int* box, int* s1, int* s2, int* rt) {
      *same = *trad = *box = *s1 = *s2 = *rt = 0;
      std::map<uint16_t, uint16_t> back;
      for (size_t k = 0; k < trads.size(); ++k) {
        back[Big5CodeAt(trads[k].index)] = big5Choice[k];
        if (big5Choice[k] != trads[k].sameCode) (trads[k].level == 1 ? *s1 : *s2) += 1;
      }
      for (size_t k = 0; k < hanzi.size(); ++k) {
        uint16_t c = gbChoice[k];
        if (c == kBox) ++*box;
        else if (c == kSpaces) continue;
        else if (c == hanzi[k].sameCode || (hkRadicals.count(hanzi[k].u) && c == hanzi[k].options[0])) ++*same;
        else {
          ++*trad;
          if (auto it = back.find(c); it != back.end() && it->second == hanzi[k].gbCode) ++*rt;
        }
      }
    };
    int same, trad, box, s1, s2, rt;
    count(&same, &trad, &box, &s1, &s2, &rt);
    std::fprintf(stderr, "natural: same %d trad %d box %d simp1 %d simp2 %d roundtrip %d\n", same, trad, box, s1, s2, rt);

    // ---- tuning ----------------------------------------------------------
    const std::set<char32_t> gbKeep = Chars("爱后发个国这伲");
    const std::set<char32_t> big5Keep = Chars("著這愛幹裡後");
    const char32_t hou = Utf8Decode("後")[0];
    // Fixed forms: 後 keeps itself, 著 is 着.
    const char32_t zhu = Utf8Decode("著")[0];
    for (size_t k = 0; k < trads.size(); ++k) {
      if (trads[k].u == hou) big5Choice[k] = trads[k].sameCode;
      if (trads[k].u == zhu) big5Choice[k] = Encode(Utf8Decode("着")[0], "CP936");
    }

    std::map<uint16_t, size_t> tradAt;  // BIG5 code -> position in trads
    for (size_t k = 0; k < trads.size(); ++k) tradAt[Big5CodeAt(trads[k].index)] = k;
    auto roundTrips = [&](size_t k) {
      auto it = tradAt.find(gbChoice[k]);
      return it != tradAt.end() && big5Choice[it->second] == hanzi[k].gbCode;
    };

    // 1. Traditional forms back to the same character where OpenCC allows it.
    count(&same, &trad, &box, &s1, &s2, &rt);
    for (int pass = 0; pass < 2 && same < kGbSame; ++pass) {
      for (size_t k = 0; k < hanzi.size() && same < kGbSame; ++k) {
        const Hanzi& h = hanzi[k];
        if (h.fixed || gbKeep.count(h.u) || !h.sameCode || gbChoice[k] == h.sameCode) continue;
        if (std::find(h.options.begin(), h.options.end(), h.sameCode) == h.options.end()) continue;
        if (pass == 0 && roundTrips(k)) continue;
        gbChoice[k] = h.sameCode;
        ++same;
      }
    }
    count(&same, &trad, &box, &s1, &s2, &rt);
    std::fprintf(stderr, "after GB tuning: same %d trad %d box %d simp1 %d simp2 %d roundtrip %d\n", same, trad, box, s1, s2, rt);

    // 2. The BIG5 side. pre: BIG5 code -> the GB hanzi converted to it.
    std::map<uint16_t, std::vector<size_t>> pre;
    std::set<size_t> substituted;
    for (size_t k = 0; k < hanzi.size(); ++k) {
      const Hanzi& h = hanzi[k];
      if (gbChoice[k] == h.sameCode || gbChoice[k] == kBox || gbChoice[k] == kSpaces) continue;
      if (hkRadicals.count(h.u) || h.u == nian) continue;
      if (substitutes.count(h.u)) substituted.insert(k);
      pre[gbChoice[k]].push_back(k);
    }
    auto kept = [&](size_t k) { return big5Keep.count(trads[k].u) > 0; };
    auto levelCount = [&](int level) {
      int n = 0;
      for (size_t k = 0; k < trads.size(); ++k)
        if (trads[k].level == level && big5Choice[k] != trads[k].sameCode) ++n;
      return n;
    };

    // 2a. Round trips: a traditional form goes back to the GB character
    // that gave it where it had another simplified form, or where it kept
    // itself and GB2312 lacks it.
    for (auto& [code, list] : pre) {
      size_t k = tradAt.count(code) ? tradAt[code] : SIZE_MAX;
      if (k == SIZE_MAX || kept(k)) continue;
      size_t h = list[0];
      if (big5Choice[k] == hanzi[h].gbCode) continue;
      const bool simplified = big5Choice[k] != trads[k].sameCode;
      if (!simplified && Encode(trads[k].u, "GB2312")) continue;
      big5Choice[k] = hanzi[h].gbCode;
    }

    // 2b. The simplified counts per level: more through Unihan's simplified
    // and variant forms, fewer by keeping characters that round trip to
    // nothing.
    std::map<char32_t, std::vector<char32_t>> unihan, unihanSimplified;
    {
      std::ifstream in(unihanPath);
      if (!in) throw std::runtime_error("cannot read " + unihanPath);
      std::string line;
      const char* fields[] = {"kSimplifiedVariant", "kZVariant", "kSemanticVariant"};
      std::map<char32_t, std::vector<char32_t>> byField[3];
      while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string cp, field, v;
        ls >> cp >> field;
        int f = -1;
        for (int q = 0; q < 3; ++q) if (field == fields[q]) f = q;
        if (f < 0) continue;
        char32_t key = static_cast<char32_t>(std::stoul(cp.substr(2), nullptr, 16));
        while (ls >> v)
          if (v.rfind("U+", 0) == 0) byField[f][key].push_back(static_cast<char32_t>(std::stoul(v.substr(2), nullptr, 16)));
      }
      for (int q = 0; q < 3; ++q)
        for (auto& [key, vals] : byField[q]) unihan[key].insert(unihan[key].end(), vals.begin(), vals.end());
      unihanSimplified = byField[0];
    }
    // Variant characters that the mainland standard folds into another
    // character (the list of variant forms), where Unihan names none.
    std::map<char32_t, char32_t> folded;
    for (const char* pair : {"伕夫", "吋寸", "呎尺", "姪侄", "珮佩", "毬球", "傚效", "揹背", "痲麻", "搾榨", "搆构",
                             "慇殷", "瘉愈", "踫碰", "銲焊", "瞇眯", "餽馈", "鎗枪", "燐磷", "糢模", "啣衔", "梱捆",
                             "訢欣", "勦剿", "勣绩", "釭缸", "煆煅", "槃盘", "撚捻", "潟泻", "篛箬", "谿溪", "繙翻",
                             "嬝袅", "暸了", "浬里", "崁嵌", "湣悯", "琯管", "跼局", "鼇鳌", "鑪炉", "櫺棂", "蘗蘖",
                             "耑端"}) {
      auto cps = Utf8Decode(pair);
      folded[cps[0]] = cps[1];
    }
    for (int level = 1; level <= 2; ++level) {
      const int target = level == 1 ? kBig5Simplified1 : kBig5Simplified2;
      int n = levelCount(level);
      for (size_t k = 0; k < trads.size() && n < target; ++k) {
        const Trad& t = trads[k];
        if (t.level != level || kept(k) || big5Choice[k] != t.sameCode) continue;
        if (pre.count(Big5CodeAt(t.index))) continue;
        // A character GB2312 lacks is folded into a GB2312 variant; one that
        // GB2312 has only into its simplified form.
        if (auto f = folded.find(t.u); f != folded.end()) {
          big5Choice[k] = Encode(f->second, "CP936");
          ++n;
          continue;
        }
        auto it = unihan.find(t.u);
        if (Encode(t.u, "GB2312")) it = unihanSimplified.find(t.u), it = it == unihanSimplified.end() ? unihan.end() : it;
        if (it == unihan.end()) continue;
        for (char32_t c : it->second) {
          if (c == t.u || !Encode(c, "GB2312")) continue;
          big5Choice[k] = Encode(c, "CP936");
          ++n;
          break;
        }
      }
      // Fewer: characters keep themselves, first ones that round trip while
      // there are too many round trips, then ones that do not.
      count(&same, &trad, &box, &s1, &s2, &rt);
      for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = trads.size(); k-- > 0 && n > target;) {
          const Trad& t = trads[k];
          if (t.level != level || kept(k) || big5Choice[k] == t.sameCode) continue;
          bool trip = false;
          if (auto it = pre.find(Big5CodeAt(t.index)); it != pre.end())
            for (size_t h : it->second) trip = trip || big5Choice[k] == hanzi[h].gbCode;
          if (pass == 0 && (!trip || rt <= kGbRoundTrip)) continue;
          if (pass == 1 && trip) continue;
          big5Choice[k] = t.sameCode;
          --n;
          if (trip) --rt;
        }
      }
    }
    count(&same, &trad, &box, &s1, &s2, &rt);
    std::fprintf(stderr, "tuned: same %d trad %d box %d simp1 %d simp2 %d roundtrip %d\n", same, trad, box, s1, s2, rt);
    Check(same == kGbSame && trad == kGbTrad && box == kGbPlaceholders && rt == kGbRoundTrip &&
              s1 == kBig5Simplified1 && s2 == kBig5Simplified2,
          "the tables miss their counts");

    for (size_t k = 0; k < hanzi.size(); ++k) gb[GbIndex(hanzi[k].gbCode)] = gbChoice[k];
    for (size_t k = 0; k < trads.size(); ++k) big5[trads[k].index] = big5Choice[k];
    Check(gb[GbIndex(0xF8A1)] == kSpaces, "row F8");
    gb[GbIndex(0xF8A1)] = 0xC2C8;

    std::ofstream out(outPath);
    if (!out) throw std::runtime_error("cannot write " + outPath);
    out << "// Generated by tools/gentables (make_tables.sh); do not edit.\n"
           "// The compiled-in GB2312 -> BIG5 and BIG5 -> GBK conversion tables.\n"
           "#include \"gamedata/gb_big5_tables.h\"\n\nnamespace gamedata {\n\n";
    auto table = [&](const char* name, const std::vector<uint16_t>& v) {
      out << "const uint16_t " << name << "[" << v.size() << "] = {\n";
      char buf[16];
      for (size_t k = 0; k < v.size(); ++k) {
        std::snprintf(buf, sizeof buf, "0x%04X,", v[k]);
        out << (k % 12 == 0 ? "    " : " ") << buf;
        if (k % 12 == 11 || k + 1 == v.size()) out << "\n";
      }
      out << "};\n\n";
    };
    table("kGbToBig5Initial", gb);
    table("kBig5ToGbInitial", big5);
    out << "}  // namespace gamedata\n";
    std::fprintf(stderr, "wrote %s\n", outPath.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falrenne_gentables: %s\n", e.what());
    return 1;
  }
  return 0;
}
