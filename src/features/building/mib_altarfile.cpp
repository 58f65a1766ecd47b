/*
 * Keeps a table of named arrangements, one per map and slot, and converts it to and from a file of
 * fixed size. All names come first, then all records, both in the order Index gives. Load and
 * Bytes must walk that layout in the same way, and a file that is absent, unreadable or too short
 * puts the whole table back to its defaults.
 */
#include "features/building/mib_altarfile.h"

#include <algorithm>
#include <stdexcept>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"

namespace {

constexpr const char* kAltarDefaultName = "清除总坛布置";

void AltarPutU16(std::string& out, uint16_t v) {
  // The low byte goes first: 0x1234 is written as 34 12.
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

}  // namespace

TMib_AltarFile::TMib_AltarFile() : names_(kMaps * kSlots), slots_(kMaps * kSlots) { Reset(); }

// Slots of one map lie side by side: slot 2 of the second map is kSlots + 2. A map or slot out of
// range throws before a vector or file offset is touched.
size_t TMib_AltarFile::Index(int32_t map, int32_t slot) {
  if (map < kFirstMap || map >= kFirstMap + kMaps || slot < 0 || slot >= kSlots) throw std::out_of_range("invalid index");
  return static_cast<size_t>((map - kFirstMap) * kSlots + slot);
}

size_t TMib_AltarFile::NameOffset(int32_t map, int32_t slot) { return Index(map, slot) * kNameSize; }

size_t TMib_AltarFile::RecordsOffset(int32_t map, int32_t slot) { return kNamesBytes + Index(map, slot) * kSlotBytes; }

std::string TMib_AltarFile::DefaultPath() { return accountfiles::PrlFolder() + "/Altar.dat"; }

void TMib_AltarFile::Reset() {
  for (std::string& n : names_) n = kAltarDefaultName;
  for (auto& s : slots_) s.fill(Record{});
}

bool TMib_AltarFile::Read(const std::string& path) {
  std::string bytes;
  // A file that does not exist gives the defaults without a warning, unlike one that exists but
  // cannot be read.
  if (!platform::FileExists(path)) {
    Reset();
    return false;
  }
  if (!accountfiles::ReadFileBytes(path, bytes, kFileBytes + 1)) {
    LogWarning("saved arrangements: " + path + " cannot be read; the defaults are used");
    Reset();
    return false;
  }
  return Load(bytes);
}

bool TMib_AltarFile::Load(std::string_view bytes) {
  // Only a short input is refused; bytes beyond kFileBytes are ignored. The check comes before the
  // first name is overwritten, so the table is never part old and part new.
  if (bytes.size() < kFileBytes) {
    LogWarning("saved arrangements: Altar.dat holds " + std::to_string(bytes.size()) + " bytes, not " +
               std::to_string(kFileBytes) + "; the defaults are used");
    Reset();
    return false;
  }
  FieldReader r(bytes, "Altar.dat");
  for (std::string& n : names_) {
    // Names vary in length but their fields do not. Remembering the start lets the skip land on
    // the next field however much the name used up.
    const size_t at = r.Position();
    n = r.NextShort(kNameMax, nullptr, "arrangement name");
    r.Skip(at + kNameSize - r.Position(), "name padding");
  }
  for (auto& s : slots_)
    for (Record& rec : s) {
      rec.Kind = r.NextU16("piece kind");
      rec.A = r.NextU16("cell a");
      rec.B = r.NextU16("cell b");
    }
  return true;
}

std::string TMib_AltarFile::Bytes() const {
  std::string out;
  out.reserve(kFileBytes);
  for (const std::string& n : names_) {
    // A field is a length byte, the text and zeros up to kNameMax: a 5-byte name is followed by
    // kNameMax - 5 zeros. Without the fill every later name and record would move.
    const size_t length = std::min(n.size(), kNameMax);
    out += static_cast<char>(length);
    out += n.substr(0, length);
    out.append(kNameMax - length, '\0');
  }
  for (const auto& s : slots_)
    for (const Record& rec : s) {
      AltarPutU16(out, rec.Kind);
      AltarPutU16(out, rec.A);
      AltarPutU16(out, rec.B);
    }
  return out;
}

bool TMib_AltarFile::Write(const std::string& path) const {
  // A path without a slash has no folder part, and the folder step is passed over.
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && !platform::MakeDirectories(path.substr(0, slash))) {
    LogWarning("saved arrangements: the folder of " + path + " cannot be made");
    return false;
  }
  if (!accountfiles::WriteFileReplacing(path, Bytes())) {
    LogWarning("saved arrangements: " + path + " cannot be written; the old file stays");
    return false;
  }
  return true;
}

const std::string& TMib_AltarFile::Name(int32_t map, int32_t slot) const { return names_[Index(map, slot)]; }

void TMib_AltarFile::SetName(int32_t map, int32_t slot, std::string_view text) {
  // The limit counts bytes, not characters, and matches the cut made when the file is written.
  names_[Index(map, slot)] = std::string(text.substr(0, kNameMax));
}

// The caller gets the table's own records, so edits take effect at once but reach the disk only
// through Write.
std::array<TMib_AltarFile::Record, TMib_AltarFile::kRecords>& TMib_AltarFile::Slot(int32_t map, int32_t slot) {
  return slots_[Index(map, slot)];
}
