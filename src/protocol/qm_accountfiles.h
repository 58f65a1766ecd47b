// The per-account files under the data folder's "prlfile" folder: the
// settings file, the refuse-to-hear and friend lists, the text list, the
// death and killer notes, the music choice and the panel state. Each file is
// named after the own character's id.
//
// Files are written only inside the prlfile folder, each through a temporary
// file renamed over the old one, so a failed write never loses the previous
// file. Older clients kept some files directly in the program's folder; the
// readers still accept them there while the prlfile folder does not exist.
// The folder's making moves them in: the shut-down's the two lists, a writer's
// during the game every one of the own role's files read there.
//
// Every file is outside input: counts and text lengths are bounded by the
// file's size and the field's capacity, and a short or damaged file never
// stops the game start.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Tqm_GameSet;

namespace accountfiles {

enum class AccountFile {
  Settings,        // "gn3" %.10d ".prl"
  StopList,        // "vx" %.10d ".stp"
  StopListText,    // "vx" %.10d ".txt" (older text form)
  FriendList,      // "vx" %.11d ".frd"
  FriendListText,  // "vx" %.11d ".txt" (older text form)
  TextList,        // "bk" %.10d ".txt"
  DeathNotes,      // "Die" %.10d ".note"
  KillerNotes,     // "Killer" %.10d ".note"
  MusicChoice,     // "music" + id + ".set"
  PanelState,      // "Menu" + id + ".set"
  OldBtf,          // "vx" %.10d ".btf" (deleted at save)
  OldPrl,          // "gn1" %.10d ".prl" (deleted at save)
  MoneyButtons,    // "MoneyBtn" %u ".prl" (the id is the account id)
  SentMail,        // "vx" %.10d "_mail.lst"
  OldSentMail,     // "vx" %.11d "_mail.lst" (deleted when a mail is sent)
};

// ---- names and places ------------------------------------------------------
// The file's name without folder.
std::string BareName(AccountFile file, uint32_t roleId);
// The data folder (ShareFolder, or the program folder while that is not
// decided), without a trailing separator.
std::string DataFolder();
// DataFolder() + "/prlfile".
std::string PrlFolder();
bool PrlFolderExists();
// Where older clients kept the files: the program's folder.
std::string LegacyFolder();
// The file inside the prlfile folder (an existing file of another letter
// case is found).
std::string PrlPath(AccountFile file, uint32_t roleId);
// The file in the older place.
std::string LegacyPath(AccountFile file, uint32_t roleId);
// The file in the prlfile folder when that exists, else in the older place:
// where the game start reads the settings file and the lists.
std::string ReadPath(AccountFile file, uint32_t roleId);
// The own role's id (0 without a role).
uint32_t OwnRoleId();

// ---- files -------------------------------------------------------------------
// Reads a whole file of at most maxBytes; false when it is missing, cannot be
// read or is larger.
bool ReadFileBytes(const std::string& path, std::string& out, size_t maxBytes = 16u << 20);
// Writes bytes to path + ".tmp", flushes it to disk and renames it over path.
// False (and the old file untouched) when any step fails.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);
// Removes a file; true when it is gone afterwards.
bool RemoveFile(const std::string& path);
// Moves a file (rename, or copy and delete across file systems).
bool MoveFile(const std::string& from, const std::string& to);

// ---- record formats ------------------------------------------------------------
// A short string of capacity N: a length byte, then N bytes of text.
// Reading a length above the capacity takes the capacity.
struct StopListenRec {
  int32_t Id = 0;
  std::string Name;  // at most 16 bytes
};
struct FriendRec {
  std::string Tag;   // at most 2 bytes, "__" when none
  std::string Name;  // at most 16 bytes
  int32_t Id = 0;
  bool NameTooLong = false;  // the length byte said more than 16
};
inline constexpr size_t kStopListenRecSize = 21;
inline constexpr size_t kFriendRecSize = 45;
inline constexpr size_t kNoteRecSize = 256;
inline constexpr size_t kNoteCapacity = 255;
inline constexpr size_t kMaxNotes = 50;
inline constexpr size_t kMusicChoiceSize = 22;
inline constexpr size_t kPanelStateSize = 4;

// u16 count, then the records; a count beyond the file's records reads the
// whole records there are. complete (when given) is false for a file that
// is not empty yet ends before its count or inside a record.
std::vector<StopListenRec> DecodeStopList(std::string_view bytes, bool* complete = nullptr);
std::string EncodeStopList(const std::vector<StopListenRec>& records);
std::vector<FriendRec> DecodeFriendList(std::string_view bytes, bool* complete = nullptr);
// The older text form of the refuse-to-hear list: one "id*name" a line,
// blank lines skipped; a line whose id is not a decimal number (or that has
// no "*") is dropped. Names are cut to 16 bytes.
std::vector<StopListenRec> DecodeStopListText(std::string_view text);
// The older text form of the friend list: one name a line; a line empty or
// longer than 16 bytes after trimming is skipped, a name is trimmed.
std::vector<std::string> DecodeFriendListText(std::string_view text);
// The names of the older text form as the name question reads them: a line
// empty or longer than 16 bytes is skipped, a name is the line trimmed (a
// line of blanks gives none).
std::vector<std::string> DecodeFriendNamesText(std::string_view text);
// The friend names of the own role's list file for the name question (the
// record file, else the older text file; both in the prlfile folder when
// that folder exists, else both in the older place) as stored; complete is
// false for a damaged file.
std::vector<std::string> OwnFriendFileNames(bool* complete);
std::string EncodeFriendList(const std::vector<FriendRec>& records);
// The notes in file order (record 0, the newest, first).
std::vector<std::string> DecodeNotes(std::string_view bytes);
// The newest 50 notes of a list that runs oldest first, newest first, each
// cut to 255 bytes.
std::string EncodeNotes(const std::vector<std::string>& oldestFirst);
// Text lines split at CR LF, LF or CR; a last line without an end counts.
std::vector<std::string> SplitLines(std::string_view text);
// Lines each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
// Removes bytes up to the blank at both ends.
std::string_view Trim(std::string_view text);

// ---- writers the friend window uses --------------------------------------------
// Write the refuse-to-hear and friend lists of a role into the prlfile folder.
// Each of these writers creates the folder when it is missing and then, while
// the own role exists, moves the own role's settings file, lists (with their
// text forms) and text list from the older place into it.
bool SaveStopListenList(uint32_t roleId, const std::vector<StopListenRec>& records);
bool SaveFriendList(uint32_t roleId, const std::vector<FriendRec>& records);
// Writes the money buttons' positions (left, top: two int32 each, in button
// order) for an account into the prlfile folder (created when missing).
// Writes the sent-mail file of a role into the prlfile folder (created when
// missing).
bool SaveSentMailFile(uint32_t roleId, std::string_view bytes);
bool SaveMoneyButtonFile(uint32_t accountId, const std::vector<std::pair<int32_t, int32_t>>& positions);

// ---- game start --------------------------------------------------------------------
// Fills the settings object from the own role's files when the game stage is
// entered: the settings file in the prlfile folder when that exists, else in
// the older place. Nothing without a settings object.
void LoadAtGameStart();

// ---- shut-down -------------------------------------------------------------------
// Creates the prlfile folder when it is missing (raises std::runtime_error
// "Cannot create " + folder when that fails, and nothing is written); when it
// had to be made and the character list exists, moves the older .stp and
// .frd files in; then, while the own role and the settings object exist,
// saves the account files. The result of the save (true when nothing was to
// be saved).
bool SaveAtShutdown();

}  // namespace accountfiles
