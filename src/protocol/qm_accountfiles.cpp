/*
 * Finds, reads, converts and writes the small files kept for a role or an account, and carries
 * them into and out of the settings object. On loading, a path from ReadPath or PrlPath goes to
 * ReadFileBytes, and a decoder turns the bytes into lists; saving runs through an encoder and
 * WriteFileReplacing. The prlfile folder is the shared state behind it all: once it exists,
 * ReadPath no longer looks in the older place. The public savers and SaveAtShutdown therefore make
 * the folder first, moving older files in at that moment. The own role must be known before its
 * paths are built.
 */
#include "protocol/qm_accountfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <utility>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/qm_stagetext.h"
#include "graphics/mrgfile.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_musicchoice.h"
#include "protocol/request_hooks.h"

namespace accountfiles {

namespace {

// The precision in "%.*u" is the least number of digits, filled with zeros on the left: 1234 with
// 10 digits gives 0000001234. A 32-bit id has at most ten digits, so none is ever cut at the
// widths used here.
std::string Padded(uint32_t id, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*u", digits, id);
  return buf;
}

// The size test keeps a lone "/" from being reduced to an empty path.
std::string StripSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Low byte first, whatever the machine's own order: 0x1234 is written as 34 12.
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
// The value is shifted as unsigned, so negative ids keep their bit pattern: -2 is written as FE FF
// FF FF.
void PutI32(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
// Writes a fixed field of capacity + 1 bytes: the length, the text and zeros up to the capacity.
// "Bob" with 16 gives 3, the three letters and 13 zeros. Longer text is cut to the capacity, which
// must not pass 255 for the length to fit its byte.
void PutShort(std::string& out, std::string_view text, size_t capacity) {
  const size_t len = text.size() < capacity ? text.size() : capacity;
  out.push_back(static_cast<char>(len));
  out.append(text.substr(0, len));
  out.append(capacity - len, '\0');
}

}  // namespace

// ---- names and places ------------------------------------------------------------

std::string BareName(AccountFile file, uint32_t id) {
  // The digit counts are part of the names and must not be made uniform. Stop list and friend list
  // texts share prefix and extension, so only the width keeps them apart: id 42 gives
  // vx0000000042.txt for the one and vx00000000042.txt for the other. The names built with
  // to_string have no leading zeros.
  switch (file) {
    case AccountFile::Settings: return "gn3" + Padded(id, 10) + ".prl";
    case AccountFile::StopList: return "vx" + Padded(id, 10) + ".stp";
    case AccountFile::StopListText: return "vx" + Padded(id, 10) + ".txt";
    case AccountFile::FriendList: return "vx" + Padded(id, 11) + ".frd";
    case AccountFile::FriendListText: return "vx" + Padded(id, 11) + ".txt";
    case AccountFile::TextList: return "bk" + Padded(id, 10) + ".txt";
    case AccountFile::DeathNotes: return "Die" + Padded(id, 10) + ".note";
    case AccountFile::KillerNotes: return "Killer" + Padded(id, 10) + ".note";
    case AccountFile::MusicChoice: return "music" + std::to_string(id) + ".set";
    case AccountFile::PanelState: return "Menu" + std::to_string(id) + ".set";
    case AccountFile::OldBtf: return "vx" + Padded(id, 10) + ".btf";
    case AccountFile::OldPrl: return "gn1" + Padded(id, 10) + ".prl";
    case AccountFile::MoneyButtons: return "MoneyBtn" + std::to_string(id) + ".prl";
    case AccountFile::SentMail: return "vx" + Padded(id, 10) + "_mail.lst";
    case AccountFile::OldSentMail: return "vx" + Padded(id, 11) + "_mail.lst";
  }
  return {};
}

std::string DataFolder() { return DataFolderPath(); }

std::string PrlFolder() { return platform::ResolvePath(DataFolder(), "prlfile"); }

bool PrlFolderExists() { return platform::DirectoryExists(PrlFolder()); }

std::string LegacyFolder() { return StripSeparator(platform::ProgramFolder()); }

std::string PrlPath(AccountFile file, uint32_t roleId) {
  // The folder name here must remain the one in PrlFolder, or files would be written outside the
  // folder that PrlFolderExists tests.
  return platform::ResolvePath(DataFolder(), "prlfile\\" + BareName(file, roleId));
}

std::string LegacyPath(AccountFile file, uint32_t roleId) {
  return platform::ResolvePath(LegacyFolder(), BareName(file, roleId));
}

std::string ReadPath(AccountFile file, uint32_t roleId) {
  // The choice depends on the folder, not on the file. Once the folder exists, a file missing from
  // it counts as missing, even if one still lies in the older place.
  return PrlFolderExists() ? PrlPath(file, roleId) : LegacyPath(file, roleId);
}

uint32_t OwnRoleId() { return requesthooks::OwnRoleId(); }

namespace {

// The own role's files that the game start takes from the older place while
// the prlfile folder is missing.
constexpr AccountFile kOlderPlaceFiles[] = {AccountFile::Settings,   AccountFile::StopList,
                                            AccountFile::StopListText, AccountFile::FriendList,
                                            AccountFile::FriendListText, AccountFile::TextList};
// The two lists that the shut-down takes from the older place while the
// character list exists.
constexpr AccountFile kShutdownMovedFiles[] = {AccountFile::StopList, AccountFile::FriendList};

// Makes the prlfile folder when it is missing (false when it cannot be
// made) and then, while movesFiles() holds, moves the own role's files of the
// list that lie in the older place into it. A folder that exists already
// takes nothing: the readers look only there.
bool MakePrlFolderMovingOlder(std::span<const AccountFile> files, bool (*movesFiles)()) {
  if (PrlFolderExists()) return true;
  if (!platform::MakeDirectories(PrlFolder())) return false;
  // The folder is already made at this point, so a false answer still counts as success; the older
  // files just stay where they are.
  if (!movesFiles()) return true;
  const uint32_t id = OwnRoleId();
  for (AccountFile file : files) {
    const std::string from = LegacyPath(file, id);
    // A failed move is logged and the loop goes on, so one stuck file neither holds back the
    // others nor stops the caller from writing.
    if (platform::FileExists(from) && !MoveFile(from, PrlPath(file, id)))
      LogWarning("cannot move " + from + " into " + PrlFolder());
  }
  return true;
}

// A writer during the game makes the folder when it is missing. From then on
// the readers look only in the folder, and the shut-down moves nothing into
// a folder that exists: the own role's files of the older place go in with
// the folder's making.
bool EnsurePrlFolder() { return MakePrlFolderMovingOlder(kOlderPlaceFiles, requesthooks::HasOwnRole); }

}  // namespace

// ---- files -------------------------------------------------------------------------

bool ReadFileBytes(const std::string& path, std::string& out, size_t maxBytes) {
  // Cleared first, so that no failure leaves bytes of an earlier file in out. An empty file
  // returns true with out empty, which only the result tells apart from a failure.
  out.clear();
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Only regular files are read; a folder or a device under that name is refused. The size test
  // spares the reading of a file that is too large from the start.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= maxBytes;
  if (ok) {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      // A read broken off by a signal has delivered nothing and is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      out.append(buf, static_cast<size_t>(n));
      // The size is tested again while reading, because the file can grow after fstat has reported
      // it.
      if (out.size() > maxBytes) {
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  // Bytes gathered before an error or the limit are thrown away; a caller gets the whole file or
  // nothing.
  if (!ok) out.clear();
  return ok;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  return platform::WriteWholeFile(path, bytes);
}

bool RemoveFile(const std::string& path) {
  if (path.empty()) return false;
  // A file that is already gone counts as removed, so callers need not test for it first.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return false;
}

bool MoveFile(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return false;
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  // rename cannot cross file systems and reports EXDEV; only then is the file copied. Other errors
  // end the move with the source untouched.
  if (errno != EXDEV) return false;
  std::string bytes;
  // The source is removed only after it has been read whole and written to the new place, so a
  // failed copy loses nothing. If only the removal fails, the result is false although the new
  // file exists.
  if (!ReadFileBytes(from, bytes) || !WriteFileReplacing(to, bytes)) return false;
  return RemoveFile(from);
}

// ---- record formats -------------------------------------------------------------------

std::vector<StopListenRec> DecodeStopList(std::string_view bytes, bool* complete) {
  std::vector<StopListenRec> out;
  FieldReader r(bytes, "per-account file");
  // No bytes at all count as a complete, empty list; a single byte is too short for the count and
  // does not.
  if (complete) *complete = bytes.empty() || r.Has(2);
  if (!r.Has(2)) return out;
  const size_t count = r.NextU16();
  for (size_t i = 0; i < count; ++i) {
    // The stored count is not relied on: each record must be there in full before it is read. A
    // count of 3 with bytes for two records returns those two and reports the list as incomplete.
    // Bytes after the last counted record are ignored.
    if (!r.Has(kStopListenRecSize)) {
      if (complete) *complete = false;
      break;
    }
    StopListenRec rec;
    // The id comes before the name here, while the friend record has tag, name and then id.
    // EncodeStopList must keep the same order.
    rec.Id = r.NextI32();
    rec.Name = r.NextShort(16);
    out.push_back(std::move(rec));
  }
  return out;
}

std::vector<StopListenRec> DecodeStopListText(std::string_view text) {
  std::vector<StopListenRec> out;
  for (const std::string& line : SplitLines(text)) {
    const std::string_view trimmed = Trim(line);
    const size_t star = trimmed.find('*');
    // A line has the form "123*Bob". Lines that are blank, have no star or begin with one are
    // skipped.
    if (trimmed.empty() || star == std::string_view::npos || star == 0) continue;
    const std::string_view digits = trimmed.substr(0, star);
    int32_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The whole part before the star must be a number that fits 32 bits: "12a*Bob" and "12 *Bob"
    // are both skipped. from_chars does accept a leading minus.
    if (error != std::errc() || end != digits.data() + digits.size()) continue;
    const std::string_view name = trimmed.substr(star + 1);
    out.push_back({id, std::string(name.substr(0, 16))});
  }
  return out;
}

std::vector<std::string> DecodeFriendListText(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& line : SplitLines(text)) {
    const std::string_view trimmed = Trim(line);
    // The length is measured after trimming, so a name of 16 bytes with spaces around it is still
    // taken.
    if (trimmed.empty() || trimmed.size() > 16) continue;
    out.emplace_back(trimmed);
  }
  return out;
}

std::vector<std::string> DecodeFriendNamesText(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& line : SplitLines(text)) {
    // Here the untrimmed line is measured. A name of 16 bytes with one space behind it makes 17
    // and is skipped, whereas DecodeFriendListText takes it.
    if (line.empty() || line.size() > 16) continue;
    const std::string_view name = Trim(line);
    if (!name.empty()) out.emplace_back(name);
  }
  return out;
}

std::vector<std::string> OwnFriendFileNames(bool* complete) {
  const uint32_t own = OwnRoleId();
  // Both files are looked for in one place: the prlfile folder when it
  // exists, else the older place.
  const auto existing = [own](AccountFile file) -> std::string {
    const std::string path = ReadPath(file, own);
    return platform::FileExists(path) ? path : std::string();
  };
  std::vector<std::string> names;
  // Stays true when neither file exists: having no list is a complete answer with no names.
  bool whole = true;
  std::string bytes;
  const std::string binary = existing(AccountFile::FriendList);
  const std::string text = existing(AccountFile::FriendListText);
  // The binary file wins whenever it exists. If it cannot be read, the text file is not tried; the
  // result is no names and an incomplete mark.
  if (!binary.empty()) {
    whole = ReadFileBytes(binary, bytes);
    // The decoder sets whole again, so a file cut short still gives the names before the cut but
    // is reported as incomplete.
    if (whole)
      for (const auto& rec : DecodeFriendList(bytes, &whole))
        if (!rec.NameTooLong && !rec.Name.empty()) names.push_back(rec.Name);
  } else if (!text.empty()) {
    // The text file is held to 1 MiB; a larger one counts as unreadable.
    whole = ReadFileBytes(text, bytes, 1u << 20);
    if (whole) names = DecodeFriendNamesText(bytes);
  }
  if (complete) *complete = whole;
  return names;
}

std::string EncodeStopList(const std::vector<StopListenRec>& records) {
  // The count is stored in two bytes, so records past 65535 are left out and the count stays true
  // to what follows. EncodeFriendList does the same.
  const size_t count = records.size() < 0xFFFF ? records.size() : 0xFFFF;
  std::string out;
  PutU16(out, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    PutI32(out, records[i].Id);
    // Each record takes 21 bytes: 4 for the id, 1 for the name's length and 16 for the name.
    PutShort(out, records[i].Name, 16);
  }
  return out;
}

std::vector<FriendRec> DecodeFriendList(std::string_view bytes, bool* complete) {
  std::vector<FriendRec> out;
  FieldReader r(bytes, "per-account file");
  if (complete) *complete = bytes.empty() || r.Has(2);
  if (!r.Has(2)) return out;
  const size_t count = r.NextU16();
  for (size_t i = 0; i < count; ++i) {
    if (!r.Has(kFriendRecSize)) {
      if (complete) *complete = false;
      break;
    }
    FriendRec rec;
    rec.Tag = r.NextShort(2);
    uint8_t nameLength = 0;
    // nameLength receives the length byte as stored. It is needed because a length over 16 marks a
    // record whose name did not fit, and the loaders skip such records.
    rec.Name = r.NextShort(16, &nameLength);
    rec.NameTooLong = nameLength > 16;
    rec.Id = r.NextI32();
    // The last 21 bytes of a record are not kept; EncodeFriendList writes zeros there. They must
    // still be passed over, or the next record would start in the wrong place.
    r.Skip(21);
    out.push_back(std::move(rec));
  }
  return out;
}

std::string EncodeFriendList(const std::vector<FriendRec>& records) {
  const size_t count = records.size() < 0xFFFF ? records.size() : 0xFFFF;
  std::string out;
  PutU16(out, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    // An empty tag is written as "__", the same tag LoadFriendList gives to friends from the text
    // file. With 3 bytes for the tag, 17 for the name, 4 for the id and 21 zeros, a record is 45
    // bytes long.
    PutShort(out, records[i].Tag.empty() ? std::string_view("__") : std::string_view(records[i].Tag), 2);
    PutShort(out, records[i].Name, 16);
    PutI32(out, records[i].Id);
    out.append(21, '\0');
  }
  return out;
}

std::vector<std::string> DecodeNotes(std::string_view bytes) {
  std::vector<std::string> out;
  FieldReader r(bytes, "per-account file");
  if (!r.Has(2)) return out;
  const size_t count = r.NextU16();
  // A file cut short gives the notes that are whole; unlike the list decoders, this one does not
  // report the cut.
  for (size_t i = 0; i < count && r.Has(kNoteRecSize); ++i) out.push_back(r.NextShort(kNoteCapacity));
  return out;
}

std::string EncodeNotes(const std::vector<std::string>& oldestFirst) {
  const size_t count = oldestFirst.size() < kMaxNotes ? oldestFirst.size() : kMaxNotes;
  std::string out;
  PutU16(out, static_cast<uint16_t>(count));
  // Takes the notes from the back, so the newest comes first in the file: a, b, c is written as c,
  // b, a. With more than kMaxNotes it is the oldest that are left out.
  for (size_t i = 0; i < count; ++i) PutShort(out, oldestFirst[oldestFirst.size() - 1 - i], kNoteCapacity);
  return out;
}

// CR, LF and CR LF each end one line. Empty lines are kept, so "a\r\n\r\nb" gives "a", "" and "b",
// but a line end at the very end adds no empty line after it.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise be taken as the end of a further,
    // empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// The last line gets its line end too. SplitLines therefore returns the same list, trailing empty
// lines included, as long as no line contains a CR or LF itself.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// Cuts spaces and control bytes at both ends. The comparison is unsigned because bytes from 0x80
// up, as in Chinese names, could be negative as plain char and would be cut as well. The result is
// a view into text and is valid only as long as that is.
std::string_view Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

// ---- writers of the friend window -----------------------------------------------------

bool SaveStopListenList(uint32_t roleId, const std::vector<StopListenRec>& records) {
  // The folder comes first: when it cannot be made nothing is written and the result is false.
  // Making it may also move an older stop list in, which this write then replaces. The other
  // savers here follow the same order.
  return EnsurePrlFolder() && WriteFileReplacing(PrlPath(AccountFile::StopList, roleId), EncodeStopList(records));
}

bool SaveSentMailFile(uint32_t roleId, std::string_view bytes) {
  return EnsurePrlFolder() && WriteFileReplacing(PrlPath(AccountFile::SentMail, roleId), bytes);
}

// Named by the account id, not the role id. Each position takes 8 bytes, left and then top, with
// no count in front, so the number of positions follows from the file's size.
bool SaveMoneyButtonFile(uint32_t accountId, const std::vector<std::pair<int32_t, int32_t>>& positions) {
  std::string bytes;
  for (const auto& [left, top] : positions) {
    PutI32(bytes, left);
    PutI32(bytes, top);
  }
  return EnsurePrlFolder() && WriteFileReplacing(PrlPath(AccountFile::MoneyButtons, accountId), bytes);
}

bool SaveFriendList(uint32_t roleId, const std::vector<FriendRec>& records) {
  return EnsurePrlFolder() && WriteFileReplacing(PrlPath(AccountFile::FriendList, roleId), EncodeFriendList(records));
}

// ---- game start -------------------------------------------------------------------------

void LoadAtGameStart() {
  // Goes through ReadPath, so without the prlfile folder the settings come from the older place.
  // Nothing is made or moved here.
  if (qm_GameSet) qm_GameSet->LoadAccountFiles(ReadPath(AccountFile::Settings, OwnRoleId()));
}

// ---- shut-down ----------------------------------------------------------------------------

bool SaveAtShutdown() {
  // The folder has to exist before the settings are written into it. A folder that cannot be made
  // throws, while a failed write further down only returns false, so callers must handle both.
  if (!MakePrlFolderMovingOlder(kShutdownMovedFiles, requesthooks::HasCharacters))
    throw std::runtime_error("Cannot create " + PrlFolder());
  // Without an own role or a settings object there is nothing to save, and that counts as success.
  if (!requesthooks::HasOwnRole() || !qm_GameSet) return true;
  return qm_GameSet->SaveAccountFiles(PrlPath(AccountFile::Settings, OwnRoleId()));
}

}  // namespace accountfiles

// ---- the settings object's file operations ----------------------------------------------

using accountfiles::AccountFile;

namespace {

// Gives two answers: idInView is the id of the named player, or -1 when none is found, and the
// result tells whether that id is 300 or lower. Id 250 returns true; id 301 returns false but
// still sets idInView, which the text branch of LoadFriendList uses.
bool PlayerInViewWithLowId(std::string_view name, int32_t& idInView) {
  idInView = -1;
  int32_t id = 0;
  if (!requesthooks::PlayerIdByName(name, id)) return false;
  idInView = id;
  return id <= 300;
}

static_assert(Tqm_GameSet::kNotesKept == accountfiles::kMaxNotes, "the notes kept are the notes a file holds");

// The file holds the newest first: a file of more records than are kept
// gives its first kNotesKept.
void LoadNotes(AccountFile file, std::vector<std::string>& notes) {
  // Cleared before reading, so a missing or unreadable file leaves no notes of another role. The
  // path is the one in the prlfile folder; the older place is not searched.
  notes.clear();
  std::string bytes;
  if (!accountfiles::ReadFileBytes(accountfiles::PrlPath(file, accountfiles::OwnRoleId()), bytes)) return;
  const auto records = accountfiles::DecodeNotes(bytes);
  const size_t kept = std::min(records.size(), Tqm_GameSet::kNotesKept);
  // Turns the file's order round, so the list in memory runs from oldest to newest as AddNote
  // expects. The last kept elements of the reversed records are the first ones in the file: from
  // c, b, a with two kept, the notes become b, c.
  notes.assign(records.rend() - static_cast<std::ptrdiff_t>(kept), records.rend());
}

// Writes the notes, or removes the file when there are none.
bool SaveNotes(AccountFile file, const std::vector<std::string>& notes) {
  const std::string path = accountfiles::PrlPath(file, accountfiles::OwnRoleId());
  // A file left in place would bring the old notes back at the next load.
  if (notes.empty()) return accountfiles::RemoveFile(path);
  return accountfiles::WriteFileReplacing(path, accountfiles::EncodeNotes(notes));
}

void LoadMusicChoice() {
  std::string bytes;
  if (!accountfiles::ReadFileBytes(accountfiles::PrlPath(AccountFile::MusicChoice, accountfiles::OwnRoleId()), bytes)) return;
  // A file that is too short leaves MusicChoice as it was, and so does a missing one. The test
  // also covers the fixed indexes read below.
  if (bytes.size() < accountfiles::kMusicChoiceSize) return;
  MusicChoice.Custom = static_cast<uint8_t>(bytes[0]);
  const size_t len = static_cast<uint8_t>(bytes[1]);
  // The stored length is held to kNameCapacity, so a wrong length byte cannot take in more than
  // the name field.
  MusicChoice.Name = bytes.substr(2, len < TMusicChoice::kNameCapacity ? len : TMusicChoice::kNameCapacity);
}

void LoadPanelState() {
  // Without a control panel there is nothing to restore to, and the file is not even read.
  if (!requesthooks::ControlPanel().Present) return;
  std::string bytes;
  if (!accountfiles::ReadFileBytes(accountfiles::PrlPath(AccountFile::PanelState, accountfiles::OwnRoleId()), bytes)) return;
  if (bytes.size() < accountfiles::kPanelStateSize) return;
  const auto b = [&](int i) { return static_cast<uint8_t>(bytes[static_cast<size_t>(i)]); };
  // The four bytes have the order in which SaveAccountFiles writes them: collapsed, bar hidden,
  // side buttons retracted, log mode. Both places must change together.
  requesthooks::RestorePanelLayout(TPanelLayout{b(0), b(1), b(2), b(3)});
}

}  // namespace

void Tqm_GameSet::LoadStopListenList() {
  StopListenIds.clear();
  const uint32_t id = accountfiles::OwnRoleId();
  std::string bytes;
  const std::string binary = accountfiles::ReadPath(AccountFile::StopList, id);
  // An existing binary list settles the matter: even if it cannot be read, the text list is not
  // used. Only the ids are kept, as decimal text.
  if (platform::FileExists(binary)) {
    if (accountfiles::ReadFileBytes(binary, bytes))
      for (const auto& rec : accountfiles::DecodeStopList(bytes)) StopListenIds.push_back(std::to_string(rec.Id));
    return;
  }
  if (!accountfiles::ReadFileBytes(accountfiles::ReadPath(AccountFile::StopListText, id), bytes)) return;
  for (const auto& rec : accountfiles::DecodeStopListText(bytes)) StopListenIds.push_back(std::to_string(rec.Id));
}

void Tqm_GameSet::AddNote(std::vector<std::string>& notes, std::string note) {
  // Makes room before adding: the oldest notes at the front go until kNotesKept - 1 are left, so
  // the list never ends above kNotesKept. A list that was already too long is brought down in one
  // step.
  if (notes.size() >= kNotesKept) notes.erase(notes.begin(), notes.end() - static_cast<std::ptrdiff_t>(kNotesKept - 1));
  notes.push_back(std::move(note));
}

void Tqm_GameSet::LoadFriendList() {
  // The three lists run in parallel: index i means the same friend in each. They are cleared
  // together, and each friend accepted below adds one entry to all three.
  FriendNames.clear();
  FriendTags.clear();
  FriendIds.clear();
  const uint32_t id = accountfiles::OwnRoleId();
  std::string bytes;
  int32_t idInView = -1;
  const std::string binary = accountfiles::ReadPath(AccountFile::FriendList, id);
  if (platform::FileExists(binary)) {
    if (!accountfiles::ReadFileBytes(binary, bytes)) return;
    for (const auto& rec : accountfiles::DecodeFriendList(bytes)) {
      // Skipped before any of the pushes, which keeps the lists in step. A record marked
      // NameTooLong does not hold its full name.
      if (rec.NameTooLong || accountfiles::Trim(rec.Name).empty()) continue;
      if (PlayerInViewWithLowId(rec.Name, idInView)) continue;
      FriendTags.push_back(rec.Tag);
      FriendNames.push_back(EscapeSpecialChars(rec.Name));
      FriendIds.push_back(std::to_string(rec.Id));
    }
    return;
  }
  if (!accountfiles::ReadFileBytes(accountfiles::ReadPath(AccountFile::FriendListText, id), bytes)) return;
  for (const auto& line : accountfiles::SplitLines(bytes)) {
    const size_t length = accountfiles::Trim(line).size();
    if (length < 1 || length > 16) continue;
    if (PlayerInViewWithLowId(line, idInView)) continue;
    FriendNames.push_back(line);
    // The text file has names only. The id comes from the player in view when there is one,
    // otherwise "0" stands in for it.
    FriendIds.push_back(idInView >= 0 ? std::to_string(idInView) : "0");
    FriendTags.push_back("__");
  }
}

void Tqm_GameSet::LoadAccountFiles(const std::string& settingsName) {
  // Both lists are loaded on their own paths, so they are filled even when the settings file is
  // missing or damaged.
  LoadStopListenList();
  LoadFriendList();

  std::string bytes;
  if (!platform::FileExists(settingsName)) {
    // A role without a settings file starts from the defaults, and these are sent at once.
    ResetDefaults();
    SendSettings();
  } else {
    // The result is not tested, because a failed read leaves bytes empty and LoadSettingsBytes
    // then judges the empty text.
    accountfiles::ReadFileBytes(settingsName, bytes, 1u << 20);  // a larger one reads as damaged
    if (LoadSettingsBytes(bytes) == SettingsResult::Damaged)
      LogWarning("settings file " + settingsName + " cannot be read whole; its settings are not used");
  }

  const uint32_t id = accountfiles::OwnRoleId();
  TextList.clear();
  if (accountfiles::ReadFileBytes(accountfiles::ReadPath(AccountFile::TextList, id), bytes))
    TextList = accountfiles::SplitLines(bytes);

  // The notes, the music choice and the panel state are looked for only in the prlfile folder,
  // unlike the lists and the text list above.
  LoadNotes(AccountFile::DeathNotes, DeathNotes);
  LoadNotes(AccountFile::KillerNotes, KillerNotes);
  LoadMusicChoice();
  LoadPanelState();
}

bool Tqm_GameSet::SaveAccountFiles(const std::string& settingsName) {
  const uint32_t id = accountfiles::OwnRoleId();
  // The two files of older kinds are dropped at each save. A failure to remove them is ignored,
  // since nothing that follows depends on it.
  accountfiles::RemoveFile(accountfiles::PrlPath(AccountFile::OldBtf, id));
  accountfiles::RemoveFile(accountfiles::PrlPath(AccountFile::OldPrl, id));

  // The settings are written first, and a failure ends the save here, before the text list, notes,
  // music choice and panel state are touched.
  if (!accountfiles::WriteFileReplacing(settingsName, SettingsFileBytes())) return false;

  // The text list moves from the older place into the folder; the older file
  // goes only once the new one is written. Errors here do not end the save.
  if (accountfiles::WriteFileReplacing(accountfiles::PrlPath(AccountFile::TextList, id), accountfiles::JoinLines(TextList)))
    accountfiles::RemoveFile(accountfiles::LegacyPath(AccountFile::TextList, id));

  if (!SaveNotes(AccountFile::DeathNotes, DeathNotes)) return false;
  if (!SaveNotes(AccountFile::KillerNotes, KillerNotes)) return false;

  std::string music;
  music.push_back(static_cast<char>(MusicChoice.Custom));
  // The name is cut to its capacity and filled up with zeros, so the file is always kNameCapacity
  // + 2 bytes long. LoadMusicChoice refuses a file below its fixed size, so a short name must not
  // shorten the file.
  const size_t len = MusicChoice.Name.size() < TMusicChoice::kNameCapacity ? MusicChoice.Name.size()
                                                                            : TMusicChoice::kNameCapacity;
  music.push_back(static_cast<char>(len));
  music.append(MusicChoice.Name, 0, len);
  music.append(TMusicChoice::kNameCapacity - len, '\0');
  if (!accountfiles::WriteFileReplacing(accountfiles::PrlPath(AccountFile::MusicChoice, accountfiles::OwnRoleId()), music)) return false;

  // Without a panel the file of an earlier session stays as it is and is not overwritten with an
  // empty layout.
  if (const TControlPanelView panel = requesthooks::ControlPanel(); panel.Present) {
    const TPanelLayout& layout = panel.Layout;
    // The braces build the string from four single characters, so zero bytes count as content and
    // the length is always four.
    const std::string state{static_cast<char>(layout.Collapsed), static_cast<char>(layout.BarHidden),
                            static_cast<char>(layout.SideButtonsRetracted), static_cast<char>(layout.LogMode)};
    if (!accountfiles::WriteFileReplacing(accountfiles::PrlPath(AccountFile::PanelState, accountfiles::OwnRoleId()), state)) return false;
  }
  return true;
}
