// The one way the program writes a file. A whole file is written beside the
// target under a temporary name, flushed to the disk, closed and renamed
// over the old file, and the folder is flushed: a power cut or a kill at any
// moment leaves the old file whole or the new one whole, never a part. An
// appended file (a log) only grows at its end.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Who may read a file the program makes: everyone (read and write for the
// owner), or the owner only (a file that holds other players' records;
// never followed through a symbolic link).
enum class FileAccess { Shared, OwnerOnly };

// The steps of a whole write, in their order.
enum class WriteStep {
  TemporaryOpened,  // the temporary file is made, still empty
  HalfWritten,      // the first half of the bytes is in it
  Written,          // all the bytes are in it
  Flushed,          // they are on the disk
  Closed,
  Renamed,          // the temporary took the target's name
  FolderFlushed,    // the folder's new entry is on the disk
};

// The temporary name a whole write of path uses in this process (a leftover
// of this process's cut write is replaced by its next write); two programs
// writing one file at once each write their own temporary, and the last
// rename wins.
std::string TemporaryPathOf(const std::string& path);

// Replaces the file's bytes (making the file when missing) by way of the
// temporary file. False when it cannot be written; the old file then stays
// as it was and no temporary is left. atStep, when given, is called after
// each step.
bool WriteWholeFile(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Shared,
                    const std::function<void(WriteStep)>& atStep = {});

// Appends the bytes at the file's end, making the file when missing. False
// when it cannot be opened or written.
bool AppendToFile(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Shared);

// Makes an empty file when none is there (an existing one is left as it is).
// False when it is missing and cannot be made.
bool CreateFileIfMissing(const std::string& path, FileAccess access = FileAccess::Shared);

// What the last write of this file that failed met (the system's words:
// "No space left on device", "Read-only file system", ...); empty before
// any failed.
std::string LastWriteError();
// The same as the system's error number (0 before any failed).
int LastWriteErrno();

// Whether files can be made and written in the folder: a small file is
// written there, flushed and removed again. False with the reason in why
// (a folder on a read-only disk, one the user may not write, a full disk).
bool CanWriteInFolder(const std::string& folder, std::string& why);

}  // namespace platform
