#include "loopback/loopback_men.h"

#include "loopback/loopback_players.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "gendata/events_objects.h"

namespace loopback {

namespace {

void PutU8(std::string& s, uint32_t v) { s.push_back(static_cast<char>(v & 0xFF)); }
void PutU16(std::string& s, uint32_t v) {
  PutU8(s, v);
  PutU8(s, v >> 8);
}
void PutU32(std::string& s, uint32_t v) {
  PutU16(s, v);
  PutU16(s, v >> 16);
}
// A short string of the capacity: length byte, the text, zeros to the capacity.
void PutShort(std::string& s, const std::string& text, size_t capacity) {
  const size_t n = std::min(text.size(), capacity);
  PutU8(s, static_cast<uint32_t>(n));
  s.append(text, 0, n);
  s.append(capacity - n, '\0');
}
std::string Head(const ManLook& m) {
  std::string s;
  PutU32(s, m.id);
  PutU16(s, m.map);
  return s;
}

}  // namespace

std::string AppearanceBlock(const ManLook& m) {
  std::string s;
  for (uint16_t item : m.items) PutU16(s, item);
  PutU16(s, static_cast<uint32_t>(m.virtue + 2000));
  PutU8(s, 0);  // pk mark
  PutU8(s, m.hideState);
  PutU8(s, 0);  // mark bits
  PutU8(s, 0);  // weapon rule
  PutU8(s, 0);  // title
  PutU16(s, m.bodyguard);
  PutU8(s, m.auraLevel);
  PutU16(s, m.mercenary);
  PutShort(s, m.mercenaryName, 10);
  PutU16(s, 0);  // pet kind
  PutShort(s, "", 10);
  PutU8(s, m.speedLevel);
  return s;
}

std::string CharacterRecord(const ManLook& m) {
  std::string s;
  PutU16(s, m.x);
  PutU16(s, m.y);
  PutU8(s, m.dir);
  PutShort(s, m.name, 16);
  PutShort(s, m.secondName, 16);
  PutU16(s, m.school);
  PutU16(s, m.org);
  PutU16(s, m.party);
  PutU8(s, m.face);
  PutU8(s, m.figure);
  return s + AppearanceBlock(m);
}

std::string AppearanceRecord(const ManLook& m) {
  std::string s;
  PutU16(s, m.x);
  PutU16(s, m.y);
  PutU8(s, m.dir);
  return s + AppearanceBlock(m);
}

std::string MenAppear(const std::vector<ManLook>& men) {
  std::string s;
  for (const ManLook& m : men) s += Head(m) + CharacterRecord(m);
  return s;
}

std::string MenUpdate(const std::vector<ManLook>& men) { return MenAppear(men); }

std::string MenEnter(const std::vector<ManLook>& men) {
  std::string s;
  for (const ManLook& m : men) s += Head(m) + AppearanceRecord(m);
  return s;
}

std::string WalkRecord(uint32_t id, uint16_t x, uint16_t y, uint16_t tx, uint16_t ty) {
  std::string s;
  PutU32(s, id);
  PutU16(s, x);
  PutU16(s, y);
  PutU16(s, tx);
  PutU16(s, ty);
  return s;
}

std::string ManPlaced(uint32_t id, uint16_t x, uint16_t y, uint8_t dir) {
  std::string s;
  PutU32(s, id);
  PutU16(s, x);
  PutU16(s, y);
  PutU8(s, dir);
  return s;
}

std::string ManLeaves(uint32_t id) {
  std::string s;
  PutU32(s, id);
  return s;
}

std::string ManChangesMap(uint32_t id, uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
  std::string s;
  PutU32(s, id);
  PutU16(s, map);
  PutU16(s, x);
  PutU16(s, y);
  PutU8(s, dir);
  return s;
}

std::string WornItems(uint32_t id, const std::vector<WornRecord>& items) {
  std::string s;
  PutU32(s, id);
  for (const WornRecord& w : items) {
    PutU8(s, w.slot);
    PutU16(s, w.item);
    PutU16(s, w.value);
    PutU8(s, w.extra);
  }
  return s;
}

std::string WornItemsRemoved(uint32_t id, const std::vector<uint8_t>& slots) {
  std::string s;
  PutU32(s, id);
  for (uint8_t slot : slots) PutU8(s, slot);
  return s;
}

std::string GroupMove(uint16_t x, uint16_t y) {
  std::string s;
  PutU16(s, x);
  PutU16(s, y);
  return s;
}

std::string ManState(uint32_t id, uint8_t state, uint8_t subState) {
  std::string s;
  PutU32(s, id);
  PutU8(s, state);
  PutU8(s, subState);
  return s;
}

std::string Bodyguard(uint32_t id, uint16_t kind) {
  std::string s;
  PutU32(s, id);
  PutU16(s, kind);
  return s;
}

std::string ManMark(uint32_t id, uint8_t level) {
  std::string s;
  PutU32(s, id);
  PutU8(s, level);
  return s;
}

std::string ManFlags(uint32_t id, uint8_t selector, uint8_t value) {
  std::string s;
  PutU32(s, id);
  PutU8(s, selector);
  PutU8(s, value);
  return s;
}

std::string OwnManRecord(uint32_t id, const std::string& name, uint16_t map, uint16_t x, uint16_t y) {
  std::string s;
  PutU32(s, id);
  PutShort(s, name, 16);
  PutShort(s, "", 16);
  PutU16(s, map);
  PutU16(s, 0);
  PutU16(s, x);
  PutU16(s, 0);
  PutU16(s, y);
  s.resize(50, '\0');
  return s;
}

// ---- the demo crowd ----------------------------------------------------------------

namespace {

constexpr uint32_t kFirstId = 20001;
// The figures of the sample pictures the crowd wears, by turn.
constexpr uint8_t kFigures[] = {1, 2, 3, 4, 5, 128, 129, 130, 131, 132};
const char* const kNames[] = {"Lin", "Zhao", "Wei", "Chen", "Mei", "Hua", "Song", "Yun", "Tao", "Jin", "Qiu", "Lan"};

uint16_t Even(int x, int y) { return static_cast<uint16_t>((x + y) % 2 != 0 ? x + 1 : x); }

// True when a man standing at (x, y) (pixels) keeps his figure and his
// labels off the town's NPCs and its chest, and off the own character where
// it enters the game, so that a newcomer sees and names them.
bool ClearOfTheTownFolk(int x, int y) {
  static const std::vector<std::pair<int, int>> folk = [] {
    std::vector<std::pair<int, int>> list{{kDemoX, kDemoY}};
    for (const gendata::SampleObject& o : gendata::TownObjects())
      if (o.type == 2) list.emplace_back(o.x * 48 + 24, o.y * 48 + 24);
    return list;
  }();
  for (const auto& [cx, cy] : folk)
    if (std::abs(x - cx) < 90 && std::abs(y - cy) < 100) return false;
  return true;
}

// The same for a walker's whole loop: its corners and the middles of its
// legs.
bool LoopClearOfTheTownFolk(const std::vector<std::pair<uint16_t, uint16_t>>& loop) {
  for (size_t k = 0; k < loop.size(); ++k) {
    const auto& [x0, y0] = loop[k];
    const auto& [x1, y1] = loop[(k + 1) % loop.size()];
    if (!ClearOfTheTownFolk(x0, y0) || !ClearOfTheTownFolk((x0 + x1) / 2, (y0 + y1) / 2)) return false;
  }
  return true;
}

}  // namespace

uint64_t DemoCrowd::LegTime(int x0, int y0, int x1, int y1) {
  const double d = std::hypot(static_cast<double>(x1 - x0), static_cast<double>(y1 - y0));
  return static_cast<uint64_t>(d * 2000.0 / 260.0) + 300;
}

std::vector<std::pair<uint16_t, uint16_t>> DemoCrowd::WalkerLoop(uint16_t x, uint16_t y, int k) {
  const int dx = 80 + 12 * k, dy = 50 + 8 * k;
  const int sx = k % 2 ? -1 : 1;
  const auto point = [](int px, int py) {
    const int cy = std::max(0, py);
    return std::make_pair(Even(std::max(0, px), cy), static_cast<uint16_t>(cy));
  };
  return {point(x, y), point(x + sx * dx, y), point(x + sx * dx, y + dy), point(x, y + dy)};
}

uint64_t DemoCrowd::FirstLegAt(int k) { return 500 + 150 * static_cast<uint64_t>(k); }

DemoCrowd::DemoCrowd(uint16_t map, uint16_t x, uint16_t y) {
  for (int i = 0; i < kDemoCrowd; ++i) {
    ManLook m;
    m.id = kFirstId + static_cast<uint32_t>(i);
    m.map = map;
    // Rings around the own character, inside the screen; in the town, each
    // steps outward until he, and a walker's whole loop, is clear of the
    // town's NPCs, its chest and the own character's place.
    const double a = i * 2.399963;  // the golden angle spreads them evenly
    double r = 90.0 + 9.0 * i;
    for (int tries = 0; tries < 40; ++tries, r += 16.0) {
      const int px = x + static_cast<int>(std::cos(a) * r * 1.3);
      const int py = y + static_cast<int>(std::sin(a) * r * 0.8);
      m.y = static_cast<uint16_t>(std::max(0, py));
      m.x = Even(std::max(0, px), m.y);
      if (map != kDemoMap) break;
      if (i < kDemoWalkers ? LoopClearOfTheTownFolk(WalkerLoop(m.x, m.y, i)) : ClearOfTheTownFolk(m.x, m.y)) break;
    }
    m.dir = static_cast<uint8_t>(i % 8);
    m.name = std::string(kNames[i % 12]) + std::to_string(i + 1);
    m.figure = kFigures[i % 10];
    m.face = m.figure >= 128 ? 130 : 2;
    if (m.figure == 1 || m.figure == 128) m.items = {0, 0, 0};
    // Virtues from -800 to 800: names in cyan, yellow and white.
    m.virtue = (i % 5) * 400 - 800;
    AssignSocial(m, i);
    all_.push_back(m);
  }
  const auto add = [this](uint64_t at, uint8_t code, std::string payload, uint32_t enters = 0, uint32_t leaves = 0) {
    events_.push_back(Event{at, code, std::move(payload), enters, leaves});
  };
  // Twenty-four are there at once; twelve enter later, in two groups.
  std::vector<ManLook> first(all_.begin(), all_.begin() + 24);
  add(0, 0x02, MenAppear(first));
  std::vector<ManLook> second(all_.begin() + 24, all_.begin() + 30), third(all_.begin() + 30, all_.end());
  add(2000, 0x61, MenEnter(second));
  add(3000, 0x61, MenEnter(third));
  // The short record of a man entering view has no figure: their whole
  // records follow, as for the others.
  add(2000, 0x30, MenUpdate(second));
  add(3000, 0x30, MenUpdate(third));
  // Their clothes, a bodyguard, marks, states and flag bytes.
  add(1500, 0x86, Bodyguard(kFirstId + 12, 3));
  add(1500, 0x87, ManMark(kFirstId + 13, 3));
  add(1600, 0x82, ManState(kFirstId + 14, 3, 1));
  add(1600, 0xA7, ManFlags(kFirstId + 15, 1, 4));
  // The weapon goes on slot 6: slot 1 is the robe's, and a weapon there
  // leaves the figure without one.
  add(2500, 0x17, WornItems(kFirstId + 25, {{6, 24064, kDemoWhipPoison, 90}, {3, 16020, 0, 80}}));
  add(2600, 0x17, WornItems(kFirstId + 26, {{6, 33554, 1, 0}}));
  add(4200, 0x18, WornItemsRemoved(kFirstId + 26, {6}));
  // One puts on other things (a whole new record).
  ManLook changed = all_[16];
  changed.figure = 2;
  changed.items = {0, 0, 24064};  // the robe stays, the weapon in its place
  add(8000, 0x30, MenUpdate({changed}));
  // One is put somewhere else.
  add(5500, 0x07, ManPlaced(kFirstId + 17, Even(x + 200, y - 150), static_cast<uint16_t>(y - 150), 2));
  // Some leave: two standing, three walkers, two of the late ones.
  for (const auto& [at, index] : std::vector<std::pair<uint64_t, int>>{
           {4000, 20}, {5000, 21}, {6000, 7}, {9000, 8}, {12000, 9}, {10000, 31}, {11000, 33}}) {
    add(at, 0x62, ManLeaves(kFirstId + static_cast<uint32_t>(index)), 0, kFirstId + static_cast<uint32_t>(index));
  }
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  // The walkers: the first ten, each on a small loop of four points.
  for (int i = 0; i < kDemoWalkers; ++i) {
    const ManLook& m = all_[static_cast<size_t>(i)];
    Walker w;
    w.id = m.id;
    w.points = DemoCrowd::WalkerLoop(m.x, m.y, i);
    w.legEnd = DemoCrowd::FirstLegAt(i);
    w.leg = 0;
    for (const Event& e : events_)
      if (e.leaves == w.id) w.leavesAt = e.at;
    walkers_.push_back(std::move(w));
  }
}

std::vector<uint32_t> DemoCrowd::AllIds() const {
  std::vector<uint32_t> ids;
  for (const ManLook& m : all_) ids.push_back(m.id);
  return ids;
}

std::vector<std::pair<uint8_t, std::string>> DemoCrowd::Due(uint64_t t) {
  struct Timed {
    uint64_t at;
    int order;
    uint8_t code;
    std::string payload;
  };
  std::vector<Timed> due;
  int order = 0;
  while (next_ < events_.size() && events_[next_].at <= t) {
    const Event& e = events_[next_++];
    due.push_back({e.at, order++, e.code, e.payload});
    if (e.code == 0x02 || e.code == 0x61) {
      // Every head of the message brings its id into view.
      const size_t step = e.code == 0x02 ? 96 : 54;
      for (size_t k = 0; k + 4 <= e.payload.size(); k += step) {
        uint32_t id = 0;
        for (int b = 3; b >= 0; --b) id = id << 8 | static_cast<uint8_t>(e.payload[k + static_cast<size_t>(b)]);
        inView_.insert(id);
      }
    }
    if (e.leaves) inView_.erase(e.leaves);
  }
  for (Walker& w : walkers_) {
    while (!w.gone && w.legEnd <= t) {
      if (w.leavesAt && w.legEnd >= w.leavesAt) {
        w.gone = true;
        break;
      }
      const auto& from = w.points[w.leg % w.points.size()];
      const auto& to = w.points[(w.leg + 1) % w.points.size()];
      due.push_back({w.legEnd, order++, 0x06, WalkRecord(w.id, from.first, from.second, to.first, to.second)});
      w.legEnd += LegTime(from.first, from.second, to.first, to.second);
      ++w.leg;
    }
  }
  // The talkers: the first twenty-four but those who leave, in turn.
  static const char* const kGreetings[] = {"你好！",           "今天天气真好。", "一起去城外练功吧？", "好久不见，别来无恙？",
                                           "城东药铺的金疮药最好。", "小心城外的山贼！", "有人要组队吗？",
                                           "这把剑是新打的。"};
  static const int kTalkers[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23};
  while (talkNext_ <= t) {
    const size_t turn = talkTurn_++;
    const ManLook& m = all_[static_cast<size_t>(kTalkers[turn % std::size(kTalkers)])];
    std::string chat(1, '\x07');
    PutU32(chat, m.id);
    chat.push_back('\0');  // no attached items
    chat += kGreetings[turn % std::size(kGreetings)];
    due.push_back({talkNext_, order++, 0x04, chat});
    if (turn % 3 == 1) {
      std::string emote;
      PutU32(emote, m.id);
      PutU32(emote, 0);
      emote.push_back(static_cast<char>((turn / 3) % 26));
      due.push_back({talkNext_, order++, 0x13, emote});
    }
    talkNext_ += 1200;
  }
  std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  std::vector<std::pair<uint8_t, std::string>> out;
  for (Timed& d : due) out.emplace_back(d.code, std::move(d.payload));
  return out;
}

}  // namespace loopback
