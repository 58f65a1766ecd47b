// The loopback server's messages of the characters in view, and the demo
// crowd it shows after the enter-game message: a few dozen characters around
// the own character, some standing, some walking scripted routes, some
// leaving, a few entering later.
#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace loopback {

// One character as the server describes it.
struct ManLook {
  uint32_t id = 0;
  uint16_t map = 0;
  uint16_t x = 0, y = 0;
  uint8_t dir = 4;
  std::string name;
  std::string secondName;
  uint16_t school = 0, org = 0, party = 0;
  uint8_t face = 1, figure = 1;
  std::array<uint16_t, 3> items{};  // visible slots 1..3
  int virtue = 0;
  uint8_t hideState = 0;
  uint16_t bodyguard = 0;
  uint8_t auraLevel = 0;
  uint16_t mercenary = 0;
  std::string mercenaryName;
  uint8_t speedLevel = 20;
};

// ---- message writers (payloads, without the code) ------------------------------
// The 43-byte appearance block, the 90-byte character record and the 48-byte
// appearance record.
std::string AppearanceBlock(const ManLook& m);
std::string CharacterRecord(const ManLook& m);
std::string AppearanceRecord(const ManLook& m);
// 0x02 men appear, 0x30 men update (head and 90-byte record each), 0x61 men
// enter (head and 48-byte record each).
std::string MenAppear(const std::vector<ManLook>& men);
std::string MenUpdate(const std::vector<ManLook>& men);
std::string MenEnter(const std::vector<ManLook>& men);
// 0x06: one walk record (id, reported position, target).
std::string WalkRecord(uint32_t id, uint16_t x, uint16_t y, uint16_t tx, uint16_t ty);
// 0x07 man placed, 0x62 man leaves, 0x71 man changes map.
std::string ManPlaced(uint32_t id, uint16_t x, uint16_t y, uint8_t dir);
std::string ManLeaves(uint32_t id);
std::string ManChangesMap(uint32_t id, uint16_t map, uint16_t x, uint16_t y, uint8_t dir);
// 0x17 worn items: (slot, item, value, extra) records; 0x18 one byte per slot.
struct WornRecord {
  uint8_t slot = 0;
  uint16_t item = 0, value = 0;
  uint8_t extra = 0;
};
std::string WornItems(uint32_t id, const std::vector<WornRecord>& items);
std::string WornItemsRemoved(uint32_t id, const std::vector<uint8_t>& slots);
// 0x1C group move, 0x82 action state, 0x86 bodyguard, 0x87 mark, 0xA7 flags.
std::string GroupMove(uint16_t x, uint16_t y);
std::string ManState(uint32_t id, uint8_t state, uint8_t subState);
std::string Bodyguard(uint32_t id, uint16_t kind);
std::string ManMark(uint32_t id, uint8_t level);
std::string ManFlags(uint32_t id, uint8_t selector, uint8_t value);
// The 50-byte own character's record of the enter-game message.
std::string OwnManRecord(uint32_t id, const std::string& name, uint16_t map, uint16_t x, uint16_t y);

// ---- the demo crowd --------------------------------------------------------------
// The poison on the demo's school whip (24064), as a weapon's second word
// holds it: kind 1 in the top four bits, 3 doses left, level 5.
inline constexpr uint16_t kDemoWhipPoison = (1 << 12) | (3 << 8) | (5 << 2);
// Where the demo's own character stands.
inline constexpr uint16_t kDemoMap = 8000;
inline constexpr uint16_t kDemoX = 1080, kDemoY = 792;

// How many the crowd shows, and how many of them (the first ones) walk.
inline constexpr int kDemoCrowd = 36;
inline constexpr int kDemoWalkers = 10;

class DemoCrowd {
 public:
  // The crowd around (x, y) on the map.
  DemoCrowd(uint16_t map = kDemoMap, uint16_t x = kDemoX, uint16_t y = kDemoY);
  // The messages (code, payload) due from the crowd's start up to t ms after
  // it; each is given once.
  std::vector<std::pair<uint8_t, std::string>> Due(uint64_t t);
  // The ids in view once every message due by the last Due was given.
  const std::set<uint32_t>& InView() const { return inView_; }
  // True once the script has nothing more to send (the walkers keep walking).
  bool Settled() const { return next_ >= events_.size(); }
  // Every id the crowd ever shows.
  std::vector<uint32_t> AllIds() const;
  // Every character the crowd ever shows, as first described.
  const std::vector<ManLook>& Looks() const { return all_; }
  // A walk leg's length in ms at the crowd's pace (speed level 20).
  static uint64_t LegTime(int x0, int y0, int x1, int y1);
  // The loop of four points the k-th walker walks round from where it
  // first stands, and when its first leg starts (ms after the crowd's start).
  static std::vector<std::pair<uint16_t, uint16_t>> WalkerLoop(uint16_t x, uint16_t y, int k);
  static uint64_t FirstLegAt(int k);

 private:
  struct Event {
    uint64_t at = 0;
    uint8_t code = 0;
    std::string payload;
    uint32_t enters = 0, leaves = 0;  // the id that comes into or leaves view
  };
  std::vector<Event> events_;
  size_t next_ = 0;
  std::set<uint32_t> inView_;
  // The walkers' routes, walked round and round after the script.
  struct Walker {
    uint32_t id = 0;
    std::vector<std::pair<uint16_t, uint16_t>> points;
    size_t leg = 0;
    uint64_t legEnd = 0;
    bool gone = false;
    uint64_t leavesAt = 0;  // 0: stays
  };
  std::vector<Walker> walkers_;
  std::vector<ManLook> all_;
  // The talk: from 2500 ms on, every 1200 ms one of those who stay in view
  // all along says a greeting (chat type 7); every third also makes an emote.
  uint64_t talkNext_ = 2500;
  size_t talkTurn_ = 0;
};

}  // namespace loopback
