/*
 * Turns one screenshot into a table of records on disk. WriteSnapshotCompanion catches failures
 * around Run, which draws a random number, lets BuildTable fill the records and writes them
 * encoded beside the picture. That number is stored masked in record 0 and mixed into the ids and
 * positions of the later records, so a reader has to recover it first. Records 0 to 4 have fixed
 * roles (shot, server, local addresses, place, own character), and the surrounding characters or
 * the fighters follow from 5.
 */
#include "features/screenshot/zor_phcamera.h"

#include <algorithm>
#include <random>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "battle/qo_fight.h"
#include "features/screenshot/zor_phcamera_masks.h"
#include "gamedata/data_file.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "protocol/qm_comm.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

TPhCameraHooks PhCameraHooks;

namespace {

// Three 4-byte numbers, a length byte and these 24 bytes add up to kSnapshotRecordSize, 37, so the
// two constants must change together.
constexpr size_t kPhTextBytes = 24;
// Offset that marks an NPC in the id field: number 57 becomes 100000057 before masking.
constexpr uint32_t kPhNpcIdBase = 100000000;

// A name as the file keeps it: converted to the simplified form in the
// simplified mode, then reversed and cut.
std::string PhName(const std::string& name) {
  // The conversion comes first because it needs the two bytes of a Big5 character in order, and
  // the reversal swaps them.
  return SnapshotText(IsSimplifiedMode(false) ? Big5ToGb(name) : name);
}

// Lowest byte first on any machine: 0x01020304 is appended as 04 03 02 01.
void PhPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

int32_t PhOriginX() { return qm_MapCtrl ? qm_MapCtrl->OriginX : 0; }
int32_t PhOriginY() { return qm_MapCtrl ? qm_MapCtrl->OriginY : 0; }

}  // namespace

std::string SnapshotText(const std::string& text) {
  std::string reversed(text.rbegin(), text.rend());
  // Cutting after the reversal keeps the end of a long text: of 30 bytes, the last 24 survive.
  if (reversed.size() > kPhTextBytes) reversed.resize(kPhTextBytes);
  return reversed;
}

std::string SnapshotFileName(const std::string& pictureName) {
  const size_t slash = pictureName.find_last_of("/\\");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = pictureName.find_last_of('.');
  // A dot before the last path component belongs to a folder: shots.old/p1 becomes
  // shots.old/p1.psf, while shots/p1.bmp becomes shots/p1.psf.
  if (dot == std::string::npos || dot < start) return pictureName + ".psf";
  return pictureName.substr(0, dot) + ".psf";
}

std::string EncodeSnapshotTable(const std::vector<SnapshotRec>& records) {
  std::string file;
  file.reserve(kSnapshotRecordCount * kSnapshotRecordSize);
  // The output is 256 * 37 = 9472 bytes for any input: absent records are written as zeros and
  // surplus ones are dropped.
  for (size_t i = 0; i < kSnapshotRecordCount; ++i) {
    const SnapshotRec r = i < records.size() ? records[i] : SnapshotRec{};
    PhPutLong(file, r.First);
    PhPutLong(file, r.Second);
    PhPutLong(file, r.Third);
    const size_t n = std::min(r.Text.size(), kPhTextBytes);
    file.push_back(static_cast<char>(n));
    file += r.Text.substr(0, n);
    // The padding keeps record i at byte i * 37, so record 3 starts at 111.
    file.append(kPhTextBytes - n, '\0');
  }
  return file;
}

std::vector<SnapshotRec> DecodeSnapshotTable(std::string_view file) {
  FieldReader r(file, "snapshot companion");
  std::vector<SnapshotRec> records;
  // A tail shorter than one record is ignored. Numbers come back still masked and texts still
  // reversed.
  while (r.Has(kSnapshotRecordSize)) {
    SnapshotRec rec;
    rec.First = r.NextU32("first value");
    rec.Second = r.NextU32("second value");
    rec.Third = r.NextU32("third value");
    const uint8_t n = r.NextU8("text length");
    const std::string_view text = r.NextBytes(kPhTextBytes, "text");
    if (n > kPhTextBytes) throw TFieldError("snapshot companion: text length " + std::to_string(n) + " above 24");
    rec.Text = std::string(text.substr(0, n));
    records.push_back(std::move(rec));
  }
  return records;
}

std::vector<SnapshotRec> ZOR_PhCamera::CollectNearby(int limit) const {
  std::vector<SnapshotRec> found;
  const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
  if (!own) return found;
  const auto inside = [own](int32_t x, int32_t y) {
    // The lower bounds are included and the upper ones are not: around (1000, 1000) x runs from
    // 600 to 1399 and y from 700 to 1299.
    return x >= own->X - 400 && x < own->X + 400 && y >= own->Y - 300 && y < own->Y + 300;
  };
  for (int32_t i = 0; i < Tqm_ManManager::kCapacity && static_cast<int>(found.size()) < limit; ++i) {
    const Tqm_Man* man = ManManager->Items(i);
    // Disguise state 10 is a character not shown.
    if (!man || man == own || man->MapNo != own->MapNo || (man->HideState & 0x3F) == 10 || !inside(man->X, man->Y))
      continue;
    // A position left of or above the view origin wraps as unsigned, -5 to 4294967291, and the
    // additions made later wrap the same way.
    found.push_back({static_cast<uint32_t>(man->Id), static_cast<uint32_t>(man->X - PhOriginX()),
                     static_cast<uint32_t>(man->Y - PhOriginY()), man->Name.substr(0, kPhTextBytes)});
  }
  if (NPCManager) {
    // NPCs get only the places the characters left: with a limit of 250 and 240 characters found,
    // at most 10 follow.
    for (int32_t i = 0; i < NPCManager->HighWater && static_cast<int>(found.size()) < limit; ++i) {
      const Tqm_NPC* npc = NPCManager->Items(i);
      if (!npc || !npc->Visible || !inside(npc->X, npc->Y)) continue;
      found.push_back({kPhNpcIdBase + npc->Number, static_cast<uint32_t>(npc->X - PhOriginX()),
                       static_cast<uint32_t>(npc->Y - PhOriginY()), npc->Name.substr(0, kPhTextBytes)});
    }
  }
  return found;
}

bool ZOR_PhCamera::BuildTable(uint8_t mode, double when, uint32_t r, std::vector<SnapshotRec>& table) const {
  table.assign(kSnapshotRecordCount, SnapshotRec{});
  table[0] = {kPhRandomMask.Apply(r), kPhModeMask.Apply(mode), IsSimplifiedMode(false) ? 202u : 193u,
              SnapshotText(DateTimeToText(when))};
  table[1].Text = SnapshotText(Commute ? Commute->GetServerAddress() : std::string());
  table[2].Text = SnapshotText(PhCameraHooks.LocalAddresses ? PhCameraHooks.LocalAddresses() : std::string());
  const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
  const int32_t offsetX = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetX : 0;
  const int32_t offsetY = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetY : 0;
  const uint32_t map = own ? static_cast<uint32_t>(own->MapNo) : 0;
  const uint32_t worldX = own ? static_cast<uint32_t>(own->X + offsetX) : 0;
  const uint32_t worldY = own ? static_cast<uint32_t>(own->Y + offsetY) : 0;
  // Ids are mixed with r * r and positions with r before masking: for r = 3, map 20 enters its
  // mask as 29 and x 500 as 503. This record holds the position with the scene's offset, record 4
  // the one relative to the view.
  table[3] = {kPhMapMask.Apply(r * r + map), kPhWorldXMask.Apply(worldX + r), kPhWorldYMask.Apply(worldY + r),
              SnapshotText(PhCameraHooks.ServerTimeText ? PhCameraHooks.ServerTimeText() : std::string())};
  const auto masked = [r](uint32_t id, uint32_t x, uint32_t y, const std::string& name) {
    return SnapshotRec{kPhIdMask.Apply(r * r + id), kPhXMask.Apply(x + r), kPhYMask.Apply(y + r), PhName(name)};
  };
  if (own)
    table[4] = masked(own->Id, static_cast<uint32_t>(own->X - PhOriginX()), static_cast<uint32_t>(own->Y - PhOriginY()),
                      own->Name);
  size_t next = 5;
  const int kind = qm_SceneCtrl ? qm_SceneCtrl->SceneKind : -1;
  if (kind == 2 && mode == 2 && QoFight) {
    QoFight->RebuildAllFighters();
    const int32_t n = std::min<int32_t>(QoFight->SideCapacity, kSnapshotNearbyLimit);
    for (int32_t i = 0; i < n && next < kSnapshotRecordCount; ++i) {
      const Human& h = QoFight->AllFighters[static_cast<size_t>(i)];
      if (!h.Present || h.Fallen) continue;
      const SnapshotRec rec = masked(static_cast<uint32_t>(h.CharId), h.Col, h.Row, h.Name);
      // In a battle the own fighter's column and row replace the map position already put in
      // record 4.
      if (own && h.CharId == own->Id) table[4] = rec;
      else table[next++] = rec;
    }
    return true;
  }
  if (kind == 0 || (kind == 1 && mode == 1)) {
    for (const SnapshotRec& c : CollectNearby(kSnapshotNearbyLimit)) {
      // 250 entries starting at record 5 end at 254, so the table holds them all; the check
      // matters if the limit grows.
      if (next >= kSnapshotRecordCount) break;
      table[next++] = masked(c.First, c.Second, c.Third, c.Text);
    }
    return true;
  }
  // The first records are filled by now, but Run discards the table on false.
  return false;
}

void ZOR_PhCamera::Run(const std::string& pictureName, uint8_t mode, double when) {
  // Seeded once and kept between calls, so later shots continue the same sequence.
  static std::mt19937 draw{std::random_device{}()};
  Run(pictureName, mode, when, static_cast<uint32_t>(draw() % kPhRandomBound));
}

void ZOR_PhCamera::Run(const std::string& pictureName, uint8_t mode, double when, uint32_t random) {
  std::vector<SnapshotRec> table;
  const bool filled = BuildTable(mode, when, random, table);
  const std::string bytes = filled ? EncodeSnapshotTable(table) : std::string();
  gamedata::WriteDataFile(SnapshotFileName(pictureName), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void WriteSnapshotCompanion(const std::string& pictureName, uint8_t mode, double when) {
  if (pictureName.empty()) return;
  // Table building and file writing both run inside the try, so a standard exception from either
  // ends in the log and not in the caller.
  try {
    ZOR_PhCamera().Run(pictureName, mode, when);
  } catch (const std::exception& e) {
    LogWarning("screenshot companion " + SnapshotFileName(pictureName) + ": " + e.what());
  }
}
