#include "graphics/mrgfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "gamedata/data_file.h"
#include "graphics/mrgname.h"
#include "platform/file_write.h"
#include "platform/paths.h"

std::string ShareFolder;
std::string RozarFolder;
const char* const DataFolderNames[11] = {"cursor", "dat",     "FightDat", "FightPic", "font", "mainpic",
                                         "pic",    "prlfile", "rol",      "role",     "sound"};

namespace {


std::string WithSlash(std::string s) {
  if (s.empty() || s.back() != '/') s.push_back('/');
  return s;
}

std::string ShareRoot() {
  if (!ShareFolder.empty()) return ShareFolder;
  return WithSlash(platform::ProgramFolder());
}

// Splits the names block into lines: CR LF, a lone CR or a lone LF end a
// line; a NUL byte ends the block.
std::vector<std::string> SplitNames(const uint8_t* block, size_t n) {
  std::vector<std::string> names;
  size_t i = 0;
  while (i < n && block[i] != 0) {
    const size_t start = i;
    while (i < n && block[i] != 0 && block[i] != '\r' && block[i] != '\n') ++i;
    names.emplace_back(reinterpret_cast<const char*>(block) + start, i - start);
    if (i < n && block[i] == '\r') {
      ++i;
      if (i < n && block[i] == '\n') ++i;
    } else if (i < n && block[i] == '\n') {
      ++i;
    }
  }
  return names;
}

}  // namespace

Tqm_MrgFile::Tqm_MrgFile(const std::string& fileName) {
  FileName = MrgResolveName(fileName);
  if (FileName.empty()) throw EMrgError("cannot open file " + fileName);
  fd_ = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    if (errno == ENOENT) {
      CreateEmptyArchive();
      return;
    }
    throw EMrgError("cannot open file " + FileName + ": " + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw EMrgError("cannot open file " + FileName);
  }
  // An archive is opened only where it could be written too: a file marked
  // read-only (no write permission for anyone, which binds the superuser as
  // well) or one this user may not write is refused as one that cannot be
  // opened. Nothing is ever written into it; it is read through a read-only
  // descriptor.
  const bool readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (readOnly || ::access(FileName.c_str(), W_OK) != 0) {
    const std::string why = readOnly ? std::string("the file is read-only") : std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
    throw EMrgError("cannot open file " + FileName + ": " + why);
  }
  fileSize_ = st.st_size;
  try {
    Load();
  } catch (...) {
    ::close(fd_);
    fd_ = -1;
    throw;
  }
}

// A missing archive is left behind as the empty archive (two zero words)
// when its folder is there; without the folder (or when the data folder
// cannot be written) it stays empty in memory, with a warning for a failed
// write.
void Tqm_MrgFile::CreateEmptyArchive() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(FileName).parent_path();
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
  static constexpr char kEmpty[kMrgHeaderSize] = {};
  if (platform::WriteWholeFile(FileName, std::string_view(kEmpty, sizeof kEmpty))) return;
  // Once per archive: a data folder that cannot be written is met on every
  // opening.
  static std::set<std::string> warned;
  if (warned.insert(FileName).second)
    LogWarning("cannot create the empty archive " + FileName + ": " + platform::LastWriteError());
}

std::unique_ptr<Tqm_MrgFile> Tqm_MrgFile::FromBytes(std::vector<uint8_t> bytes, std::string name) {
  std::unique_ptr<Tqm_MrgFile> f(new Tqm_MrgFile());
  f->FileName = std::move(name);
  f->memory_ = std::move(bytes);
  f->inMemory_ = true;
  f->fileSize_ = static_cast<int64_t>(f->memory_.size());
  f->Load();
  return f;
}

Tqm_MrgFile::~Tqm_MrgFile() {
  if (fd_ >= 0) ::close(fd_);
}

void Tqm_MrgFile::ReadRaw(int64_t pos, void* buffer, int64_t count) const {
  if (count == 0) return;
  if (pos < 0 || count < 0 || pos > fileSize_ || count > fileSize_ - pos)
    throw EMrgError("stream read error in " + FileName);
  if (inMemory_) {
    std::memcpy(buffer, memory_.data() + pos, static_cast<size_t>(count));
    return;
  }
  uint8_t* out = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    const ssize_t r = ::pread(fd_, out, static_cast<size_t>(count), pos);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) throw EMrgError("stream read error in " + FileName);
    out += r;
    pos += r;
    count -= r;
  }
}

void Tqm_MrgFile::Load() {
  if (fileSize_ < kMrgHeaderSize) throw EMrgError("archive header too short: " + FileName);
  // The header, the records and the names with one read when they lie in
  // the file's first 4 KB (as they do in all but the largest archives), else
  // with one more read of what lies past it. The buffer is not cleared first:
  // every byte of it that is read comes from the file.
  constexpr int64_t kFirstRead = 4096;
  const int64_t have = std::min(fileSize_, kFirstRead);
  auto block = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(have));
  ReadRaw(0, block.get(), have);
  const uint8_t* header = block.get();
  const int32_t count = LoadInt32LE(header);
  const int32_t namesSize = LoadInt32LE(header + 4);
  if (count < 0 || namesSize < 0) throw EMrgError("bad archive header: " + FileName);
  const int64_t tableEnd = kMrgHeaderSize + static_cast<int64_t>(count) * kMrgRecordSize;
  if (tableEnd > fileSize_ || (count > 0 && namesSize > fileSize_ - tableEnd))
    throw EMrgError("archive counts exceed the file: " + FileName);
  EntryCount = count;
  DataStart = tableEnd + namesSize;
  if (count == 0) return;  // nothing more is read, whatever the names size says

  const int64_t need = tableEnd + namesSize;
  if (need > have) {
    auto whole = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(need));
    std::memcpy(whole.get(), block.get(), static_cast<size_t>(have));
    ReadRaw(have, whole.get() + have, need - have);
    block = std::move(whole);
  }
  const uint8_t* records = block.get() + kMrgHeaderSize;
  Entries.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* r = records + static_cast<size_t>(i) * kMrgRecordSize;
    Entries[i].Size = LoadInt32LE(r);
    Entries[i].Offset = LoadInt32LE(r + 4);
    Entries[i].Cursor = LoadInt32LE(r + 8);
    Entries[i].Reserved = r[12];
  }
  Names = SplitNames(block.get() + tableEnd, static_cast<size_t>(namesSize));
  // The block is written in order: one pass finds it so (each name after the
  // one before it, none equal), and only a block out of order is sorted.
  bool ordered = true;
  for (size_t i = 1; ordered && i < Names.size(); ++i) ordered = MrgCompareNames(Names[i - 1], Names[i]) < 0;
  if (ordered) return;
  std::sort(Names.begin(), Names.end(), MrgNameLess());
  for (size_t i = 1; i < Names.size(); ++i)
    if (MrgCompareNames(Names[i - 1], Names[i]) == 0)
      throw EMrgError("duplicate entry name " + Names[i] + " in " + FileName);
}

void Tqm_MrgFile::CheckEntriesInFile() const {
  for (int32_t i = 0; i < EntryCount; ++i) {
    const MrgEntry& e = Entries[static_cast<size_t>(i)];
    const int64_t start = DataStart + e.Offset;
    if (e.Size < 0 || e.Offset < 0 || start > fileSize_ || e.Size > fileSize_ - start)
      throw EMrgError("damaged archive " + FileName + ": entry " + std::to_string(i) +
                      (EntryName(i).empty() ? std::string() : " (" + EntryName(i) + ")") + " of " +
                      std::to_string(e.Size) + " bytes at " + std::to_string(start) + " runs past the file's end at " +
                      std::to_string(fileSize_));
  }
}

int32_t Tqm_MrgFile::FindEntry(std::string_view name) const {
  auto it = std::lower_bound(Names.begin(), Names.end(), name, MrgNameLess());
  if (it == Names.end() || MrgCompareNames(*it, name) != 0) return -1;
  const auto index = static_cast<int32_t>(it - Names.begin());
  return index < EntryCount ? index : -1;  // more names than records: the extra ones have no entry
}

int32_t Tqm_MrgFile::EntrySize(int32_t index) const { return ValidIndex(index) ? Entries[index].Size : -1; }

int32_t Tqm_MrgFile::EntryTell(int32_t index) const {
  if (!ValidIndex(index)) return -1;
  const MrgEntry& e = Entries[index];
  return static_cast<int32_t>(e.Cursor - e.Offset - DataStart);
}

int64_t Tqm_MrgFile::EntryRemaining(int32_t index) const {
  if (!ValidIndex(index)) return 0;
  const MrgEntry& e = Entries[index];
  int64_t left = static_cast<int64_t>(e.Size) - (e.Cursor - e.Offset - DataStart);
  const int64_t inFile = fileSize_ - e.Cursor;  // a stated size may pass the file's end
  if (inFile < left) left = inFile;
  return left > 0 ? left : 0;
}

int32_t Tqm_MrgFile::ReadAt(int32_t index, void* buffer, int32_t offset, int32_t count) {
  if (!ValidIndex(index) || count < 0) return 0;
  MrgEntry& e = Entries[index];
  const int64_t pos = DataStart + e.Offset + offset;
  ReadRaw(pos, buffer, count);
  e.Cursor = pos + count;
  return count;
}

int32_t Tqm_MrgFile::ReadNext(int32_t index, void* buffer, int32_t count) {
  if (!ValidIndex(index) || count < 0) return 0;
  MrgEntry& e = Entries[index];
  ReadRaw(e.Cursor, buffer, count);
  e.Cursor += count;
  return count;
}

int32_t Tqm_MrgFile::ReadEntry(int32_t index, void* buffer) {
  if (!ValidIndex(index) || Entries[index].Size < 0) return 0;
  return ReadAt(index, buffer, 0, Entries[index].Size);
}

void Tqm_MrgFile::SeekEntry(int32_t index, int32_t offset) {
  if (!ValidIndex(index)) return;
  MrgEntry& e = Entries[index];
  e.Cursor = DataStart + e.Offset + offset;
}

std::vector<uint8_t> Tqm_MrgFile::ReadEntryBytes(int32_t index) {
  std::vector<uint8_t> bytes;
  ReadEntryInto(index, bytes);
  return bytes;
}

void Tqm_MrgFile::ReadEntryInto(int32_t index, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!ValidIndex(index) || Entries[index].Size <= 0) return;
  const MrgEntry& e = Entries[index];
  if (DataStart + e.Offset < 0 || DataStart + e.Offset + e.Size > fileSize_)
    throw EMrgError("stream read error in " + FileName);  // before allocating what the file cannot hold
  bytes.resize(static_cast<size_t>(e.Size));
  ReadEntry(index, bytes.data());
}

const std::string& Tqm_MrgFile::EntryName(int32_t index) const {
  static const std::string none;
  return (ValidIndex(index) && static_cast<size_t>(index) < Names.size()) ? Names[index] : none;
}

// ---- the data folder ---------------------------------------------------------

std::string MrgResolveName(const std::string& fileName) {
  const std::string root = ShareRoot();
  std::string rel = fileName;
  const size_t at = fileName.find(root);
  if (at != std::string::npos) rel = fileName.substr(at + root.size());
  std::string base = root;
  if (base.size() > 1) base.pop_back();
  return platform::ResolvePath(base, rel);
}

void DecideDataFolders(const std::string& programFolder) {
  const std::string folder = WithSlash(programFolder);
  std::string upper = folder;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const size_t p = upper.find("ROZAR");
  if (p == std::string::npos) {
    ShareFolder = folder;
    RozarFolder = folder;
    return;
  }
  const std::string base = folder.substr(0, p);
  // The old folder keeps its own spelling; the shared one is found in any
  // letter case when it exists.
  RozarFolder = base + folder.substr(p, 5) + "/";
  std::string share = base + "share";
  if (!base.empty() && base.back() == '/') {
    std::string parent = base.size() > 1 ? base.substr(0, base.size() - 1) : base;
    share = platform::ResolvePath(parent, "share");
  }
  ShareFolder = share + "/";
}

void MoveOldDataFiles() {
  namespace fs = std::filesystem;
  if (RozarFolder.empty() || RozarFolder == ShareFolder) return;
  std::string shareBase = ShareFolder;
  if (shareBase.size() > 1) shareBase.pop_back();
  std::string rozarBase = RozarFolder;
  if (rozarBase.size() > 1) rozarBase.pop_back();
  for (const char* name : DataFolderNames) {
    const std::string from = platform::ResolvePath(rozarBase, name);
    std::error_code lec;
    if (from.empty() || !platform::DirectoryExists(from) || fs::is_symlink(from, lec)) continue;
    const std::string to = platform::ResolvePath(shareBase, name);
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) files.push_back(it->path());
    for (const fs::path& src : files) {
      const std::string entry = src.filename().string();
      if (entry.size() < 3) continue;  // passes over "." and ".." and every shorter name
      std::error_code sec;
      if (!fs::is_regular_file(fs::symlink_status(src, sec))) continue;  // sub-folders stay in place
      if (!platform::MakeDirectories(to)) continue;
      const fs::path dst = fs::path(platform::ResolvePath(to, entry));
      // The copy replaces the file there whole; the old file goes only
      // when the copy is complete.
      const std::optional<std::vector<uint8_t>> bytes = gamedata::ReadDataFile(src.string());
      const bool copied =
          bytes && platform::WriteWholeFile(dst.string(), std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                                                           bytes->size()));
      std::error_code s1, s2;
      if (copied && fs::file_size(src, s1) == fs::file_size(dst, s2) && !s1 && !s2) {
        std::error_code rec;
        fs::remove(src, rec);
      }
    }
    std::error_code rec;
    fs::remove(from, rec);  // succeeds only when the folder is empty
  }
}

void InitDataFolder(const std::string& programFolder) {
  DecideDataFolders(programFolder);
  MoveOldDataFiles();
}

std::string DataFolderPath() {
  std::string folder = ShareFolder.empty() ? platform::ProgramFolder() : ShareFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}
