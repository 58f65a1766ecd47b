// Archive files (.mrg): one file holds many named entries. The header, the
// entry records and the sorted entry names are held in memory; entry bytes
// are read on demand.
//
// Layout (little-endian): int32 entry count N, int32 names size L, N records
// of 13 bytes (int32 size, int32 offset from the data start, int32 cursor,
// one reserved byte), the names block (N names, one a line, sorted with
// MrgCompareNames so that the i-th name belongs to the i-th record), then the
// data area at 8 + 13 N + L.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A damaged or unreadable archive, or a read past the end of its file.
class EMrgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MrgEntry {
  int32_t Size = 0;
  int32_t Offset = 0;   // from DataStart
  int64_t Cursor = 0;   // the entry's sequential read position (absolute file position)
  uint8_t Reserved = 0;
};

inline constexpr int kMrgRecordSize = 13;
inline constexpr int kMrgHeaderSize = 8;

class Tqm_MrgFile {
 public:
  // Opens the archive fileName (a Windows-style name such as "pic\menu.mrg",
  // looked up inside ShareFolder unless it already contains it). A missing
  // file is an empty archive, written as one (8 zero bytes) when its folder
  // exists. A damaged file, or one that may not be written (read-only),
  // raises EMrgError.
  explicit Tqm_MrgFile(const std::string& fileName);
  // An archive over bytes in memory (tests, fuzzing, packed resources).
  static std::unique_ptr<Tqm_MrgFile> FromBytes(std::vector<uint8_t> bytes, std::string name = "<memory>");
  ~Tqm_MrgFile();
  Tqm_MrgFile(const Tqm_MrgFile&) = delete;
  Tqm_MrgFile& operator=(const Tqm_MrgFile&) = delete;

  // Index of the entry with that name (case-insensitive), -1 when absent.
  int32_t FindEntry(std::string_view name) const;
  // The entry's size; -1 for a bad index.
  int32_t EntrySize(int32_t index) const;
  // The entry's read position relative to its start; -1 for a bad index.
  int32_t EntryTell(int32_t index) const;
  // Reads count bytes starting offset bytes into the entry; returns count, or
  // 0 without effect for a bad index. Reads are not limited to the entry (the
  // bytes after it follow); a read past the end of the file raises EMrgError
  // and leaves the cursor where it was.
  int32_t ReadAt(int32_t index, void* buffer, int32_t offset, int32_t count);
  // Reads count bytes at the entry's cursor.
  int32_t ReadNext(int32_t index, void* buffer, int32_t count);
  // Reads the whole entry (EntrySize bytes) into buffer.
  int32_t ReadEntry(int32_t index, void* buffer);
  // Sets the entry's cursor offset bytes into the entry.
  void SeekEntry(int32_t index, int32_t offset);

  // The whole entry as bytes (empty for a bad index); an entry passing the
  // end of the file raises EMrgError.
  std::vector<uint8_t> ReadEntryBytes(int32_t index);
  // The same into bytes, which is sized to the entry (left empty for a bad
  // index and by the read error), keeping its memory from entry to entry.
  void ReadEntryInto(int32_t index, std::vector<uint8_t>& bytes);
  // Bytes from the entry's cursor to the entry's end, or to the file's end
  // when that comes first (0 for a bad index).
  int64_t EntryRemaining(int32_t index) const;
  bool ValidIndex(int32_t index) const { return index >= 0 && index < EntryCount; }
  const std::string& EntryName(int32_t index) const;
  // The archive's file size (8 for a missing file).
  int64_t FileSize() const { return fileSize_; }
  // Raises EMrgError naming the file and the first entry whose bytes do not
  // lie inside the file (a negative size or offset, or an end past the
  // file's: a file cut short). Reads nothing.
  void CheckEntriesInFile() const;

  int32_t EntryCount = 0;
  int64_t DataStart = kMrgHeaderSize;
  std::vector<MrgEntry> Entries;
  std::vector<std::string> Names;  // sorted with MrgCompareNames; Names[i] belongs to Entries[i]
  std::string FileName;            // the file opened, or where a missing one is made

 private:
  Tqm_MrgFile() = default;
  void Load();
  void CreateEmptyArchive();
  void ReadRaw(int64_t pos, void* buffer, int64_t count) const;

  int fd_ = -1;
  std::vector<uint8_t> memory_;
  bool inMemory_ = false;
  int64_t fileSize_ = kMrgHeaderSize;
};

// ---- the data folder -------------------------------------------------------
// The folder that holds all game data, ending with '/'.
extern std::string ShareFolder;
// The folder data files open from: ShareFolder, or the program folder while
// that is not decided; without a trailing separator.
std::string DataFolderPath();
// The folder of the older layout whose data is moved into ShareFolder at start.
extern std::string RozarFolder;
// The data folders that the move covers, in order.
extern const char* const DataFolderNames[11];

// Decides ShareFolder and RozarFolder from the program folder (a folder whose
// path holds "rozar" in any case shares "share" beside it) and moves the files
// of the old folders. Call once at start, before any archive is opened.
void InitDataFolder(const std::string& programFolder);
// Only decides the folders (no move).
void DecideDataFolders(const std::string& programFolder);
// Moves the files of RozarFolder's data folders into ShareFolder. A file is
// deleted only after it was copied completely; sub-folders stay in place.
void MoveOldDataFiles();
// The full path that an archive name opens (Windows-style names inside
// ShareFolder, letter case of existing files and folders respected); empty
// when the name would leave the data folder.
std::string MrgResolveName(const std::string& fileName);
