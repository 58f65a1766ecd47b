// The saved headquarters arrangements, prlfile\Altar.dat: for each yard map
// 9606..9614, ten named slots of up to 1500 pieces. Two blocks, no header:
// the names (9 maps x 10 slots x 33 bytes, a length byte and up to 32
// bytes of text) and the arrangements (9 x 10 x 1500 records of u16 kind,
// u16 cell a, u16 cell b; kind 0 no piece).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMib_AltarFile {
 public:
  static constexpr int32_t kFirstMap = 9606;
  static constexpr int32_t kMaps = 9;
  static constexpr int32_t kSlots = 10;
  static constexpr int32_t kRecords = 1500;
  static constexpr size_t kNameSize = 33;
  static constexpr size_t kNameMax = 32;
  static constexpr size_t kNamesBytes = kMaps * kSlots * kNameSize;  // 2970
  static constexpr size_t kRecordSize = 6;
  static constexpr size_t kSlotBytes = kRecords * kRecordSize;       // 9000
  static constexpr size_t kMapBytes = kSlots * kSlotBytes;           // 90,000
  static constexpr size_t kFileBytes = kNamesBytes + kMaps * kMapBytes;

  struct Record {
    uint16_t Kind = 0, A = 0, B = 0;
  };

  TMib_AltarFile();

  // Where a slot's name and its records lie in the file.
  static size_t NameOffset(int32_t map, int32_t slot);
  static size_t RecordsOffset(int32_t map, int32_t slot);
  // The file: prlfile\Altar.dat in the data folder.
  static std::string DefaultPath();

  // Every name the default text, every arrangement empty.
  void Reset();
  // Reads the file; a missing or short file gives the defaults (false).
  bool Read(const std::string& path);
  bool Load(std::string_view bytes);
  // Both blocks, written through a temporary file renamed over the old one
  // (the folder is made when missing). False when the write failed; the
  // old file then stays.
  bool Write(const std::string& path) const;
  std::string Bytes() const;

  // A slot of a yard map; raises "invalid index" outside 9606..9614, 0..9.
  const std::string& Name(int32_t map, int32_t slot) const;
  // Keeps at most 32 bytes of the text.
  void SetName(int32_t map, int32_t slot, std::string_view text);
  std::array<Record, kRecords>& Slot(int32_t map, int32_t slot);

 private:
  static size_t Index(int32_t map, int32_t slot);
  std::vector<std::string> names_;
  std::vector<std::array<Record, kRecords>> slots_;
};
