// Ini files read and written the way the Windows profile functions do it:
// section and key names compare without regard to letter case, values are
// byte strings (GBK) kept as they are, every write goes to the file at once,
// and a missing file reads as empty. Nothing is cached: each call reads the
// file as it is on disk, so two objects on one file always agree.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
 public:
  // path is a path on disk (resolve Windows-style names with ProgramPath
  // first).
  explicit IniFile(std::string path);
  // The file read once, now: every read through the object answers from that
  // reading, for many values read together. A write through it works on
  // the file as it is then and drops the reading.
  static IniFile ReadOnce(std::string path);

  const std::string& FileName() const { return path_; }

  // The value with blanks around it removed and one pair of matching quotes
  // around it taken away; def when the section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Decimal, or hexadecimal with "$" or "0x"; def when missing, empty, not a
  // number or out of the 32-bit range.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // ReadInteger with def as 0 or 1; any value other than 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // Writes key=value into the section (made at the end of the file when
  // missing), creating the file when it does not exist. A value is cut at a
  // line break. A section holding ']' or a line break, a key holding '=' or a
  // line break, or an empty section or key is refused. False when the file
  // cannot be written.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int32_t value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);

  // Names of all sections, in file order, each once.
  std::vector<std::string> ReadSections() const;
  // Key names of a section, in file order, each once.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // "key=value" texts of a section, in file order, each key once.
  std::vector<std::string> ReadSectionValues(std::string_view section) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  // Removes the section with all its lines. False when the file cannot be
  // written; true (and no change) when there is no such section.
  bool EraseSection(std::string_view section);
  // Removes the key from the section. Same results as EraseSection.
  bool DeleteKey(std::string_view section, std::string_view key);

  // What ReadOnce read.
  struct Reading {
    bool existed = false;
    std::string bytes;
  };

 private:
  std::string path_;
  std::shared_ptr<const Reading> reading_;
};

// Parses a 32-bit integer the way the program's run time reads ini numbers:
// optional sign, decimal digits or "$"/"0x" hexadecimal (hexadecimal covers
// the full 32 bits, so "$FFFFFFFF" is -1). False when the text is no number.
bool ParseIniInteger(std::string_view text, int32_t& out);

}  // namespace platform
