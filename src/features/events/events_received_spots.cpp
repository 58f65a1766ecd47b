// Code 50, sub-codes 18..22 and 90..93: the event NPCs of seasonal and
// festival events. NPCs placed at and taken from the event spots, the event
// groups shown and hidden, the festival spots of the practice NPCs and of the
// festival NPC, the event fights and the line that tells where an NPC has
// appeared. What the NPC visibility rules read goes into NpcSwitches.
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/events/events_received.h"
#include "gamedata/npc_table.h"
#include "platform/random.h"
#include "protocol/requests/combat.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/npc_hooks.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace {

// The positions where event NPCs may be placed (sub-code 18): map, x, y.
struct EventSpot {
  uint16_t Map;
  int32_t X, Y;
};
// Each x, y pair occurs once in the whole table: every further map shifts x by 20 and y by 10,
// while the spots of one map lie 300 and 260 apart. So a received x, y alone tells the map; 560,
// 530 is found only under map 2000. A new row must keep this, because OnEventNpcSpots takes the
// first pair that matches.
constexpr EventSpot kEventSpots[260] = {
    {1000, 240, 260}, {1000, 540, 260}, {1000, 840, 260}, {1000, 1140, 260}, {1000, 1440, 260},
    {1000, 240, 520}, {1000, 540, 520}, {1000, 840, 520}, {1000, 1140, 520}, {1000, 1440, 520},
    {1000, 240, 780}, {1000, 540, 780}, {1000, 840, 780}, {1000, 1140, 780}, {1000, 1440, 780},
    {1000, 240, 1040}, {1000, 540, 1040}, {1000, 840, 1040}, {1000, 1140, 1040}, {1000, 1440, 1040},
    {2000, 260, 270}, {2000, 560, 270}, {2000, 860, 270}, {2000, 1160, 270}, {2000, 1460, 270},
    {2000, 260, 530}, {2000, 560, 530}, {2000, 860, 530}, {2000, 1160, 530}, {2000, 1460, 530},
    {2000, 260, 790}, {2000, 560, 790}, {2000, 860, 790}, {2000, 1160, 790}, {2000, 1460, 790},
    {2000, 260, 1050}, {2000, 560, 1050}, {2000, 860, 1050}, {2000, 1160, 1050}, {2000, 1460, 1050},
    {3000, 280, 280}, {3000, 580, 280}, {3000, 880, 280}, {3000, 1180, 280}, {3000, 1480, 280},
    {3000, 280, 540}, {3000, 580, 540}, {3000, 880, 540}, {3000, 1180, 540}, {3000, 1480, 540},
    {3000, 280, 800}, {3000, 580, 800}, {3000, 880, 800}, {3000, 1180, 800}, {3000, 1480, 800},
    {3000, 280, 1060}, {3000, 580, 1060}, {3000, 880, 1060}, {3000, 1180, 1060}, {3000, 1480, 1060},
    {4000, 300, 290}, {4000, 600, 290}, {4000, 900, 290}, {4000, 1200, 290}, {4000, 1500, 290},
    {4000, 300, 550}, {4000, 600, 550}, {4000, 900, 550}, {4000, 1200, 550}, {4000, 1500, 550},
    {4000, 300, 810}, {4000, 600, 810}, {4000, 900, 810}, {4000, 1200, 810}, {4000, 1500, 810},
    {4000, 300, 1070}, {4000, 600, 1070}, {4000, 900, 1070}, {4000, 1200, 1070}, {4000, 1500, 1070},
    {5000, 320, 300}, {5000, 620, 300}, {5000, 920, 300}, {5000, 1220, 300}, {5000, 1520, 300},
    {5000, 320, 560}, {5000, 620, 560}, {5000, 920, 560}, {5000, 1220, 560}, {5000, 1520, 560},
    {5000, 320, 820}, {5000, 620, 820}, {5000, 920, 820}, {5000, 1220, 820}, {5000, 1520, 820},
    {5000, 320, 1080}, {5000, 620, 1080}, {5000, 920, 1080}, {5000, 1220, 1080}, {5000, 1520, 1080},
    {6000, 340, 310}, {6000, 640, 310}, {6000, 940, 310}, {6000, 1240, 310}, {6000, 1540, 310},
    {6000, 340, 570}, {6000, 640, 570}, {6000, 940, 570}, {6000, 1240, 570}, {6000, 1540, 570},
    {6000, 340, 830}, {6000, 640, 830}, {6000, 940, 830}, {6000, 1240, 830}, {6000, 1540, 830},
    {6000, 340, 1090}, {6000, 640, 1090}, {6000, 940, 1090}, {6000, 1240, 1090}, {6000, 1540, 1090},
    {7000, 360, 320}, {7000, 660, 320}, {7000, 960, 320}, {7000, 1260, 320}, {7000, 1560, 320},
    {7000, 360, 580}, {7000, 660, 580}, {7000, 960, 580}, {7000, 1260, 580}, {7000, 1560, 580},
    {7000, 360, 840}, {7000, 660, 840}, {7000, 960, 840}, {7000, 1260, 840}, {7000, 1560, 840},
    {7000, 360, 1100}, {7000, 660, 1100}, {7000, 960, 1100}, {7000, 1260, 1100}, {7000, 1560, 1100},
    {8000, 380, 330}, {8000, 680, 330}, {8000, 980, 330}, {8000, 1280, 330}, {8000, 1580, 330},
    {8000, 380, 590}, {8000, 680, 590}, {8000, 980, 590}, {8000, 1280, 590}, {8000, 1580, 590},
    {8000, 380, 850}, {8000, 680, 850}, {8000, 980, 850}, {8000, 1280, 850}, {8000, 1580, 850},
    {8000, 380, 1110}, {8000, 680, 1110}, {8000, 980, 1110}, {8000, 1280, 1110}, {8000, 1580, 1110},
    {9000, 400, 340}, {9000, 700, 340}, {9000, 1000, 340}, {9000, 1300, 340}, {9000, 1600, 340},
    {9000, 400, 600}, {9000, 700, 600}, {9000, 1000, 600}, {9000, 1300, 600}, {9000, 1600, 600},
    {9000, 400, 860}, {9000, 700, 860}, {9000, 1000, 860}, {9000, 1300, 860}, {9000, 1600, 860},
    {9000, 400, 1120}, {9000, 700, 1120}, {9000, 1000, 1120}, {9000, 1300, 1120}, {9000, 1600, 1120},
    {9151, 420, 350}, {9151, 720, 350}, {9151, 1020, 350}, {9151, 1320, 350}, {9151, 1620, 350},
    {9151, 420, 610}, {9151, 720, 610}, {9151, 1020, 610}, {9151, 1320, 610}, {9151, 1620, 610},
    {9151, 420, 870}, {9151, 720, 870}, {9151, 1020, 870}, {9151, 1320, 870}, {9151, 1620, 870},
    {9151, 420, 1130}, {9151, 720, 1130}, {9151, 1020, 1130}, {9151, 1320, 1130}, {9151, 1620, 1130},
    {9350, 440, 360}, {9350, 740, 360}, {9350, 1040, 360}, {9350, 1340, 360}, {9350, 1640, 360},
    {9350, 440, 620}, {9350, 740, 620}, {9350, 1040, 620}, {9350, 1340, 620}, {9350, 1640, 620},
    {9350, 440, 880}, {9350, 740, 880}, {9350, 1040, 880}, {9350, 1340, 880}, {9350, 1640, 880},
    {9350, 440, 1140}, {9350, 740, 1140}, {9350, 1040, 1140}, {9350, 1340, 1140}, {9350, 1640, 1140},
    {9351, 460, 370}, {9351, 760, 370}, {9351, 1060, 370}, {9351, 1360, 370}, {9351, 1660, 370},
    {9351, 460, 630}, {9351, 760, 630}, {9351, 1060, 630}, {9351, 1360, 630}, {9351, 1660, 630},
    {9351, 460, 890}, {9351, 760, 890}, {9351, 1060, 890}, {9351, 1360, 890}, {9351, 1660, 890},
    {9351, 460, 1150}, {9351, 760, 1150}, {9351, 1060, 1150}, {9351, 1360, 1150}, {9351, 1660, 1150},
    {9352, 480, 380}, {9352, 780, 380}, {9352, 1080, 380}, {9352, 1380, 380}, {9352, 1680, 380},
    {9352, 480, 640}, {9352, 780, 640}, {9352, 1080, 640}, {9352, 1380, 640}, {9352, 1680, 640},
    {9352, 480, 900}, {9352, 780, 900}, {9352, 1080, 900}, {9352, 1380, 900}, {9352, 1680, 900},
    {9352, 480, 1160}, {9352, 780, 1160}, {9352, 1080, 1160}, {9352, 1380, 1160}, {9352, 1680, 1160},
};

// The event-NPC record slot of an NPC number (-1: none): 59000..59004 take
// slots 0..4, 59011..59024 slots 5..18.
int EventRecordSlot(int32_t number) {
  if (number >= 59000 && number <= 59004) return number - 59000;
  // The numbers 59005..59010 between the two ranges get no slot, since OnEventNpcsShown treats
  // them as groups. Subtracting 59006 closes that gap: 59011 gives 5, right after slot 4 of number
  // 59004.
  if (number >= 59011 && number <= 59024) return number - 59006;
  return -1;
}

// The event groups of sub-codes 19 and 20: NPC numbers 59005..59010 are
// groups 1..6 on these maps.
constexpr std::array<uint16_t, 7> kEventGroupMaps{1000, 4000, 5000, 6000, 7000, 8000, 9151};

// The practice spots of map 2885 (sub-code 21): x, y.
constexpr std::array<std::array<int32_t, 2>, 24> kPracticeSpots{{
    {200, 1740}, {300, 1700}, {40, 1640},  {140, 1580}, {860, 1420}, {960, 1380},  {720, 1320},  {840, 1260},
    {1600, 1160}, {1640, 1280}, {1860, 1420}, {2080, 1380}, {480, 940}, {700, 860}, {480, 780},  {260, 860},
    {620, 260},  {380, 200},  {620, 120},  {800, 200},  {2020, 340}, {1980, 320}, {1940, 300}, {1900, 280},
}};

// The festival NPC's spots (sub-code 92): map, x, y.
constexpr std::array<EventSpot, 24> kFestivalSpots{{
    {3301, 702, 808},   {3302, 171, 399},  {3303, 2234, 1250}, {3304, 1536, 594}, {3305, 1074, 410},
    {3307, 1322, 682},  {1301, 1446, 450}, {1302, 2200, 604},  {1303, 2189, 731}, {1304, 1033, 795},
    {1305, 2159, 639},  {1306, 268, 294},  {8101, 1396, 612},  {8102, 948, 930},  {8103, 1507, 889},
    {8104, 1003, 513},  {8105, 719, 673},  {8106, 1293, 103},  {2801, 3455, 2003}, {2802, 1686, 610},
    {2803, 834, 418},   {10702, 1536, 818}, {10703, 729, 455}, {10704, 1495, 765},
}};
constexpr uint16_t kFestivalNpc = 60375;

// The region names of the NPC location line, entries 1..13.
constexpr std::array<const char*, 14> kRegionNames{
    "", "东郊", "南岭", "西原", "北漠", "江陵", "云梦", "雁门", "青州", "幽州", "蓬莱", "昆仑", "天山", "南海"};

// The result indexes kRegionNames. Maps 1000..9000 give their thousands, so 1306 gives 1 and 9000
// gives 9, and the four maps of the switch go on with 10..13. Every other map gives 0, the empty
// name, so the index stays inside the table.
int RegionOfMap(int32_t map) {
  if (map >= 1000 && map < 9001) return map / 1000;
  switch (map) {
    case 9151: return 10;
    case 9350: return 11;
    case 9351: return 12;
    case 9352: return 13;
    default: return 0;
  }
}

// A negative slot stands for an NPC that was not found and gives nullptr. Callers that pass the
// result of FindFirstOfKind must test NPCManager themselves, because that argument is evaluated
// before the test in here.
Tqm_NPC* SpotNpc(int32_t slot) { return NPCManager && slot >= 0 ? NPCManager->Items(slot) : nullptr; }

// The home position moves along with the present one, so the two agree after the NPC has been
// placed.
void MoveSpotNpc(Tqm_NPC& npc, int32_t x, int32_t y) {
  npc.X = npc.HomeX = x;
  npc.Y = npc.HomeY = y;
}

}  // namespace

// 18: event NPCs placed at (1) or taken from (2) the event spots.
void OnEventNpcSpots(const std::string& rest) {
  FieldReader r(rest, "event NPC spots (50/18)");
  // Records follow one another until the text is used up, so one message can place some NPCs and
  // take others away. An empty text changes nothing.
  while (r.Remaining() > 0) {
    const int32_t number = r.NextI32("NPC number");
    const int32_t x = r.NextU16("x");
    const int32_t y = r.NextU16("y");
    const uint8_t action = r.NextU8("action");
    auto& records = NpcSwitches.ServerPositions;
    // The record goes only if number, x and y all match, so an NPC that has since been recorded at
    // another spot keeps its newer record. This comes before the spot search and does not depend
    // on the pair being in kEventSpots.
    if (action == 2) {
      // 19 is the number of slots EventRecordSlot can give, 0..18; a further slot there needs this
      // bound raised too.
      for (size_t i = 0; i < 19; ++i) {
        TNpcSwitches::Position& p = records[i];
        if (p.Number == number && static_cast<int32_t>(p.X) == x && static_cast<int32_t>(p.Y) == y) {
          p = {};
          break;
        }
      }
    }
    for (const EventSpot& spot : kEventSpots) {
      if (spot.X != x || spot.Y != y) continue;
      const int slot = EventRecordSlot(number);
      if (action == 1) {
        // Placing needs a record slot: without one the search ends here and the NPC is not
        // touched. Taking away goes on without a slot, since nothing is written then.
        if (slot < 0) break;
        records[static_cast<size_t>(slot)] = {static_cast<uint16_t>(number), spot.Map, static_cast<uint32_t>(x),
                                              static_cast<uint32_t>(y)};
      }
      // The record is kept for whichever map the spot lies on, but an NPC is only looked up when
      // that is the own map. The number is checked before the cast to uint16_t, which would wrap
      // otherwise: 124536 would turn into 59000.
      if (spot.Map == NpcOwnMap() && (action == 1 || action == 2) && NPCManager && number >= 0 && number <= 0xFFFF) {
        if (Tqm_NPC* npc = SpotNpc(NPCManager->FindFirstOfKind(static_cast<uint16_t>(number)))) {
          MoveSpotNpc(*npc, x, y);
          // The flag is set after the move, so a placed NPC is shown at its new spot. A taken one
          // is moved to the named spot as well and then hidden.
          npc->SetShownFlag(action == 1 ? 1 : 0);
        }
      }
      break;
    }
  }
}

// 19, 20: event groups hidden (19) or shown (20).
void OnEventNpcsShown(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "event NPC groups (50/19..20)");
  const uint8_t shown = sub == 20 ? 1 : 0;
  while (r.Remaining() > 0) {
    const int32_t number = r.NextI32("NPC number");
    // Numbers outside the six groups are skipped and the reading goes on with the next one.
    if (number < 59005 || number > 59010) continue;
    // 59005 gives group 1 on map 4000 and 59010 gives group 6 on map 9151. The test above keeps
    // the index within kEventGroupMaps.
    const size_t group = static_cast<size_t>(number - 59004);
    // The flag is stored before the map is compared, so the state of a group is kept even while
    // the player is on another map or no NPC manager exists.
    NpcSwitches.ServerFlags[group] = shown;
    if (NpcOwnMap() != kEventGroupMaps[group] || !NPCManager) continue;
    if (Tqm_NPC* npc = SpotNpc(NPCManager->FindFirstOfKind(static_cast<uint16_t>(number)))) npc->SetShownFlag(shown);
  }
}

// 21: the practice spots' values; on map 2885 the practice NPCs follow them.
void OnFestivalNpcs(const std::string& rest) {
  FieldReader r(rest, "practice spots (50/21)");
  auto& values = NpcSwitches.PracticeCounters;
  // Each message replaces the whole set: a spot it does not name falls back to 0, on every map.
  values.fill(0);
  const bool here = NpcOwnMap() == 2885;
  if (here && NPCManager) {
    for (int32_t i = 0; i < NPCManager->HighWater; ++i) {
      Tqm_NPC* npc = NPCManager->Items(i);
      // All practice NPCs are hidden first, so that only those at the spots named below are shown
      // again.
      if (npc && npc->Number >= 56660 && npc->Number <= 56665) npc->SetShownFlag(0);
    }
  }
  while (r.Remaining() > 0) {
    // The position is taken before the index is read, so that BadValue is given the place of the
    // index itself and not of what follows it.
    const size_t at = r.Position();
    const uint8_t index = r.NextU8("spot index");
    const uint16_t value = r.NextU16("spot value");
    if (index < 1 || index > 24) r.BadValue(at, index, "spot index");
    // The values are kept under the received index 1..24, while kPracticeSpots counts from 0.
    // Index 1 therefore fills values[1] and uses the spot 200, 1740.
    values[index] = value;
    if (!here || !NPCManager) continue;
    const auto& spot = kPracticeSpots[index - 1u];
    for (int32_t i = 0; i < NPCManager->HighWater; ++i) {
      Tqm_NPC* npc = NPCManager->Items(i);
      // The NPC is found by its exact position, and the first one in slot order is taken. The
      // value plays no part here: a spot that is named with the value 0 shows its NPC too.
      if (npc && npc->X == spot[0] && npc->Y == spot[1]) {
        npc->SetShownFlag(1);
        break;
      }
    }
  }
}

// 22: the event fight of a selector 1..24 (0: none).
void OnEventFightStart(HandlerContext& ctx, const std::string& rest) {
  const uint8_t selector = FieldReader(rest, "event fight (50/22)").U8(0, "selector");
  // Selector 0 and values above 24 send nothing, and neither does a context without a sender,
  // which is dereferenced below.
  if (selector < 1 || selector > 24 || !ctx.Sender()) return;
  // Four selectors in a row share one field by integer division: 1..4 give 12021, 5..8 give 12022
  // and 21..24 give 12026.
  const int64_t field = 12021 + (selector - 1) / 4;
  SendFightRequest(*ctx.Sender(), 0, 1, 1, 0, 3, 0, 0, field, platform::Random(99999), 0, 0);
}

// 90: where an NPC has appeared.
void OnNpcLocationLine(const std::string& rest) {
  FieldReader r(rest, "NPC location (50/90)");
  const uint16_t number = r.U16(0, "NPC number");
  const int32_t map = r.U16(2, "map");
  int32_t x = r.U16(4, "x");
  int32_t y = r.U16(6, "y");
  // With the speakers' ids shown, the place as received follows the line.
  const std::string placeLine = "** " + std::to_string(map) + "-" + std::to_string(x) + "-" + std::to_string(y) + "**";
  // The region comes from the map number alone, so the shifts of x and y below do not affect it.
  const int region = RegionOfMap(map);
  // Map 4000 is in both this test and the next, so it is shifted on both axes: 100, 200 becomes
  // 12900, 9800. Map 3000 is shifted only in y, and maps not named here keep their numbers.
  if (map == 2000 || map == 4000) x += 12800;
  if (map == 3000 || map == 4000) y += 9600;
  if (map == 5000) x += 25600;
  const int16_t record = gamedata::FindNpcRecord(number);
  // Record 0 counts as not found, just like a negative one; the line is then written without a
  // name.
  std::string name = record > 0 ? gamedata::NpcTable[static_cast<size_t>(record)].Name() : std::string();
  std::string head = (name + " ").substr(0, 21);
  AddNote(head + "出现在" + kRegionNames[static_cast<size_t>(region)] + std::to_string(x) + "," + std::to_string(y), 0);
  if (ShowSpeakerIds) AddNote(placeLine, 1);
}

// 92, 93: the festival NPC's spot, and the festival block.
void OnFestivalNpcPositions(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "festival NPC (50/92..93)");
  if (sub == 93) {
    const std::string_view block = r.Span(0, 80, "festival block");
    // The block is taken from the message in any case, but it is kept only if the control form
    // exists at this moment.
    if (qm_ControlForm) {
      for (size_t i = 0; i < 80; ++i) qm_ControlForm->FestivalBlock[i] = static_cast<uint8_t>(block[i]);
    }
    return;
  }
  const uint8_t k = r.U8(0, "spot index");
  // 0 is a valid index and means no spot. The bound of 24 is the length of kFestivalSpots, which
  // is read below at k - 1.
  if (k > 24) r.BadValue(0, k, "spot index");
  const uint16_t map = NpcOwnMap();
  // The map is cleared first and set again only for a spot of 1..24, so index 0 leaves it at 0.
  NpcSwitches.Npc60375Map = 0;
  Tqm_NPC* npc = NPCManager ? SpotNpc(NPCManager->FindFirstOfKind(kFestivalNpc)) : nullptr;
  for (const EventSpot& spot : kFestivalSpots) {
    // If the own map has any festival spot, the NPC is hidden before the new spot is looked at. It
    // thus disappears here when the new spot lies on another map.
    if (spot.Map == map && npc) npc->SetShownFlag(0);
  }
  if (k >= 1) {
    // Index 1 is the first entry, map 3301 at 702, 808. The NPC moves and is shown only if that is
    // the own map.
    const EventSpot& spot = kFestivalSpots[k - 1u];
    if (spot.Map == map && npc) {
      MoveSpotNpc(*npc, spot.X, spot.Y);
      npc->SetShownFlag(1);
    }
    // The map is stored even when the player is elsewhere, so the place is not lost with this
    // message.
    NpcSwitches.Npc60375Map = spot.Map;
  }
}
