// One client per data folder. The lock is a file inside the data folder held
// with flock for as long as the client runs: the system releases it when the
// holder ends, however it ends, so a stale file never blocks a start. The
// file holds the holder's process id, for the message that names it.
#pragma once
#include <string>

namespace platform {

class InstanceLock {
 public:
  enum class Outcome { Held, Taken, Unavailable };

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock on the file (created when missing; its folder is not).
  // Held: this process holds it. Taken: another process holds it (Holder()
  // tells which, 0 when unknown). Unavailable: the file cannot be opened
  // (a read-only folder): nothing is held and nothing is known.
  Outcome Acquire(const std::string& path);
  void Release();
  bool Held() const { return fd_ >= 0; }
  // The process id the file names (after Taken).
  long Holder() const { return holder_; }

 private:
  int fd_ = -1;
  long holder_ = 0;
};

}  // namespace platform
