// Windows-style file names ("Dat\Item3.dat") resolved under a root folder:
// '\' becomes '/', and each component is matched case-insensitively against
// what exists on disk.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The client's folder: $FALRENNE_HOME when set, else the executable's folder.
// Always ends without a separator.
const std::string& ProgramFolder();
// Replaces the program folder (tests, the demo).
void SetProgramFolder(const std::string& folder);

// Resolves a Windows-style relative name under root. Components that exist
// with another case are taken as they are on disk; missing components keep
// the given spelling. ".." components and absolute names are refused (empty
// result), so outside input cannot leave the root.
std::string ResolvePath(const std::string& root, std::string_view windowsName);
// ResolvePath under ProgramFolder().
std::string ProgramPath(std::string_view windowsName);

// While one lives, a folder read for a lookup answers the later lookups made
// under it from that reading while its modification time stays the same,
// also when it changed too recently for its listing to be kept: for names
// resolved together before any of them is made.
class HeldListings {
 public:
  HeldListings();
  ~HeldListings();
  HeldListings(const HeldListings&) = delete;
  HeldListings& operator=(const HeldListings&) = delete;
};

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace platform
