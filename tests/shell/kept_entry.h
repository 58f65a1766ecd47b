// Tests that start from the same entered game, entered once per test
// program and kind of entry by a holder process (in a run of many tests
// before the first test, while the program is still small; else when a test
// first needs it). Each test then runs in a process forked from the holder:
// the same memory, a connection to the loopback server of its own that
// carries what was on the way, and the data folder as the entry left it (put
// back after each test). The child process runs the test's body and the
// fixture's tear-down on a fixture of its own that takes over the entered
// game, checks for leaks, and hands its assertions' results to the test in
// this process.
//
// FALRENNE_ENTER_EACH_TEST=1 enters the game afresh in every test instead,
// in the test's own process: the form the kept entry is checked against.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace shelltest::kept_entry {

// False when FALRENNE_ENTER_EACH_TEST asks for an entry in every test.
inline bool KeepsEntries() {
  const char* each = std::getenv("FALRENNE_ENTER_EACH_TEST");
  return !(each && *each && std::strcmp(each, "0") != 0);
}

// The data folder as the entry left it: a second name beside each file
// (the same file, so that a file the kept program holds open stays the one
// at its path), and the bytes of the test's own copies, which a test may
// change in place.
class KeptFolder {
 public:
  // False (with the reason) when the folder cannot be kept.
  bool Keep(const std::string& root, std::string& why) {
    namespace fs = std::filesystem;
    root_ = root;
    spare_ = root + "_kept";
    std::error_code ec;
    fs::remove_all(spare_, ec);
    fs::create_directory(spare_, ec);
    if (ec) return Fail(why, "cannot make " + spare_);
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const std::string rel = it->path().lexically_relative(root).string();
      struct stat st {};
      if (::lstat(it->path().c_str(), &st) != 0) return Fail(why, "cannot read " + it->path().string());
      if (S_ISDIR(st.st_mode)) {
        dirs_.push_back(rel);
        fs::create_directory(spare_ + "/" + rel, ec);
      } else if (S_ISLNK(st.st_mode)) {
        links_.push_back({rel, fs::read_symlink(it->path(), ec).string()});
      } else if (S_ISREG(st.st_mode)) {
        File f{rel, st.st_size, st.st_mtim, st.st_nlink == 1, {}};
        if (f.own && !ReadFile(it->path().string(), f.bytes)) return Fail(why, "cannot read " + rel);
        if (::link(it->path().c_str(), (spare_ + "/" + rel).c_str()) != 0) return Fail(why, "cannot link " + rel);
        files_.push_back(std::move(f));
      } else {
        return Fail(why, "a file of another kind: " + rel);
      }
    }
    if (ec) return Fail(why, "cannot list " + root);
    return true;
  }

  // Gives the folder its kept files again; false (with the reason) when a
  // shared file was changed in place.
  bool Restore(std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::directory_iterator(root_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      fs::remove_all(it->path(), ec);
    fs::create_directories(root_, ec);
    for (const std::string& d : dirs_) fs::create_directory(root_ + "/" + d, ec);
    for (const auto& [rel, target] : links_) fs::create_symlink(target, root_ + "/" + rel, ec);
    for (const File& f : files_) {
      const std::string path = root_ + "/" + f.rel;
      if (::link((spare_ + "/" + f.rel).c_str(), path.c_str()) != 0) return Fail(why, "cannot link " + f.rel);
      struct stat st {};
      if (::stat(path.c_str(), &st) != 0) return Fail(why, "cannot read " + f.rel);
      if (st.st_size == f.size && st.st_mtim.tv_sec == f.mtime.tv_sec && st.st_mtim.tv_nsec == f.mtime.tv_nsec)
        continue;
      if (!f.own) return Fail(why, "a shared file was changed in place: " + f.rel);
      if (!WriteInPlace(path, f.bytes)) return Fail(why, "cannot write " + f.rel);
      const timespec times[2] = {f.mtime, f.mtime};
      ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    return true;
  }

  // Removes the second names.
  void Drop() {
    std::error_code ec;
    if (!spare_.empty()) std::filesystem::remove_all(spare_, ec);
    files_.clear();
    dirs_.clear();
    links_.clear();
    spare_.clear();
  }

 private:
  struct File {
    std::string rel;
    off_t size;
    timespec mtime;
    bool own;
    std::string bytes;
  };

  static bool Fail(std::string& why, std::string what) {
    why = std::move(what);
    return false;
  }
  static bool ReadFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return n == 0;
  }
  // The same file (an open one stays open on it) with the bytes.
  static bool WriteInPlace(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == bytes.size();
  }

  std::string root_, spare_;
  std::vector<File> files_;
  std::vector<std::string> dirs_;
  std::vector<std::pair<std::string, std::string>> links_;
};

// In a forked child: each connection between the program and the server
// listening on the port gets a new one of its own in its place (the old
// ones stay the kept program's), holding the bytes that had arrived at
// either end and were not read yet. False (with the reason) when it cannot.
inline bool FreshConnections(int port, std::string& why) {
  struct End {
    int fd, local, peer;
  };
  std::vector<End> clients, servers;
  int listener = -1;
  const auto portOf = [](const sockaddr_in& a) { return static_cast<int>(ntohs(a.sin_port)); };
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    int type = 0;
    socklen_t len = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_STREAM) continue;
    sockaddr_in local{}, peer{};
    socklen_t ll = sizeof local, pl = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0 || local.sin_family != AF_INET) continue;
    const bool connected = ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) == 0;
    if (!connected) {
      int accepting = 0;
      len = sizeof accepting;
      if (portOf(local) == port && ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &len) == 0 && accepting)
        listener = fd;
      continue;
    }
    if (portOf(peer) == port) clients.push_back({fd, portOf(local), portOf(peer)});
    if (portOf(local) == port) servers.push_back({fd, portOf(local), portOf(peer)});
  }
  if (clients.empty()) return true;
  if (listener < 0) {
    why = "no listening server on port " + std::to_string(port);
    return false;
  }
  // Bytes that arrived at the socket and were not read, left in place.
  const auto pending = [](int fd, std::string& out) {
    int n = 0;
    if (::ioctl(fd, FIONREAD, &n) != 0) return false;
    out.assign(static_cast<size_t>(n), '\0');
    return n == 0 || ::recv(fd, out.data(), out.size(), MSG_PEEK | MSG_DONTWAIT) == n;
  };
  const auto unsent = [](int fd) {
    int n = 0;
    return ::ioctl(fd, SIOCOUTQ, &n) == 0 ? n : -1;
  };
  const auto sendAll = [](int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  };
  // The new socket takes the old one's descriptor, flags and options.
  const auto replace = [](int fresh, int old) {
    const int fl = ::fcntl(old, F_GETFL), fd = ::fcntl(old, F_GETFD);
    int nodelay = 0;
    socklen_t len = sizeof nodelay;
    if (::getsockopt(old, IPPROTO_TCP, TCP_NODELAY, &nodelay, &len) == 0)
      ::setsockopt(fresh, IPPROTO_TCP, TCP_NODELAY, &nodelay, sizeof nodelay);
    if (::dup2(fresh, old) < 0) return false;
    ::close(fresh);
    ::fcntl(old, F_SETFL, fl);
    ::fcntl(old, F_SETFD, fd);
    return true;
  };
  const int listenFlags = ::fcntl(listener, F_GETFL);
  ::fcntl(listener, F_SETFL, listenFlags & ~O_NONBLOCK);
  for (const End& c : clients) {
    const End* s = nullptr;
    for (const End& e : servers)
      if (e.peer == c.local) s = &e;
    if (!s) continue;  // a connection to another program
    std::string toServer, toClient;
    if (!pending(s->fd, toServer) || !pending(c.fd, toClient) || unsent(s->fd) != 0 || unsent(c.fd) != 0) {
      why = "the connection's bytes on the way cannot be read";
      return false;
    }
    const int fresh = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fresh < 0 || ::connect(fresh, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
      why = std::string("cannot connect: ") + std::strerror(errno);
      return false;
    }
    const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0 || !sendAll(fresh, toServer) || !sendAll(accepted, toClient)) {
      why = std::string("cannot accept or carry the bytes: ") + std::strerror(errno);
      return false;
    }
    // The carried bytes have arrived before either side reads.
    for (int i = 0; i < 1000; ++i) {
      int a = 0, b = 0;
      ::ioctl(accepted, FIONREAD, &a);
      ::ioctl(fresh, FIONREAD, &b);
      if (a == static_cast<int>(toServer.size()) && b == static_cast<int>(toClient.size())) break;
      ::usleep(100);
    }
    if (!replace(fresh, c.fd) || !replace(accepted, s->fd)) {
      why = "cannot put the new connection in place";
      return false;
    }
  }
  ::fcntl(listener, F_SETFL, listenFlags);
  return true;
}

// The threads of this process.
inline int Threads() {
  int n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

// One assertion's result as the child hands it over.
struct Part {
  int type;
  int line;
  std::string file, message;
};

inline void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

inline void PutNumber(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
inline void PutText(std::string& out, const std::string& s) {
  PutNumber(out, static_cast<uint32_t>(s.size()));
  out += s;
}

// Where this process records assertions' results: the running test's,
// or, outside a test (a holder started before the first test), the run's.
inline const ::testing::TestResult* Results() {
  const ::testing::UnitTest* run = ::testing::UnitTest::GetInstance();
  return run->current_test_info() ? run->current_test_info()->result() : &run->ad_hoc_test_result();
}

// The results the child's test recorded from `first` on.
inline std::string EncodeParts(int first) {
  std::string out;
  const ::testing::TestResult* r = Results();
  for (int i = first; i < r->total_part_count(); ++i) {
    const ::testing::TestPartResult& p = r->GetTestPartResult(i);
    PutNumber(out, static_cast<uint32_t>(p.type()));
    PutNumber(out, static_cast<uint32_t>(p.line_number()));
    PutText(out, p.file_name() ? p.file_name() : "");
    PutText(out, p.message());
  }
  return out;
}

inline std::vector<Part> DecodeParts(const std::string& in, bool& whole) {
  std::vector<Part> parts;
  size_t at = 0;
  const auto number = [&](uint32_t& v) {
    if (in.size() - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
  };
  const auto text = [&](std::string& s) {
    uint32_t n = 0;
    if (!number(n) || in.size() - at < n) return false;
    s.assign(in, at, n);
    at += n;
    return true;
  };
  whole = true;
  while (at < in.size()) {
    uint32_t type = 0, line = 0;
    Part p{};
    if (!number(type) || !number(line) || !text(p.file) || !text(p.message)) {
      whole = false;
      break;
    }
    p.type = static_cast<int>(type);
    p.line = static_cast<int>(line);
    parts.push_back(std::move(p));
  }
  return parts;
}

// A frame between the test's process and a holder: its kind and bytes.
inline void SendFrame(int fd, char kind, const std::string& bytes) {
  std::string out(1, kind);
  PutNumber(out, static_cast<uint32_t>(bytes.size()));
  WriteAll(fd, out + bytes);
}

inline bool ReadExactly(int fd, char* to, size_t n) {
  size_t done = 0;
  while (done < n) {
    const ssize_t got = ::read(fd, to + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// False at the end of the stream.
inline bool ReadFrame(int fd, char& kind, std::string& bytes) {
  char head[5];
  if (!ReadExactly(fd, head, sizeof head)) return false;
  kind = head[0];
  uint32_t n = 0;
  std::memcpy(&n, head + 1, sizeof n);
  bytes.assign(n, '\0');
  return ReadExactly(fd, bytes.data(), n);
}

// What runs a test in a process forked from the holder: the kept object
// and the test's body as its bytes.
using Work = void (*)(void* kept, const void* body);

// What a holder keeps.
struct Kept {
  void* object = nullptr;   // the fixture of the entered game
  int port = 0;             // the server's port
  std::string folder;       // its data folder
};

// A process that holds an entered game (made by `start`, ended by `end`)
// and runs each test in a process forked from it.
class Holder {
 public:
  Holder() = default;
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  // Ending the stream ends the holder, which ends its game and its folder.
  ~Holder() {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0)
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
  }

  // Starts the holder; false (with the reason) when it could not enter.
  // `others` are the descriptors of the other holders, which the new one
  // closes so that each sees the end of its stream when this process ends.
  bool Start(const std::function<bool(Kept&, std::string&)>& start, const std::function<void(Kept&)>& end,
             const std::vector<int>& others, std::string& why) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
      why = std::string("cannot make a socket pair: ") + std::strerror(errno);
      return false;
    }
    std::fflush(nullptr);
    std::cout.flush();
    std::cerr.flush();
    pid_ = ::fork();
    if (pid_ < 0) {
      why = std::string("cannot fork: ") + std::strerror(errno);
      ::close(pair[0]);
      ::close(pair[1]);
      return false;
    }
    if (pid_ == 0) {
      ::close(pair[0]);
      for (int fd : others) ::close(fd);
      Serve(pair[1], start, end);
    }
    ::close(pair[1]);
    fd_ = pair[0];
    char kind = 0;
    std::string bytes;
    if (!ReadFrame(fd_, kind, bytes) || kind != 'E') {
      why = "the holder ended before it entered";
      return false;
    }
    why = bytes;
    return why.empty();
  }

  int Stream() const { return fd_; }

  // Runs the test's body in a process forked from the holder and records
  // its assertions' results here, and how that process ended.
  void Run(Work work, const void* body, size_t size) {
    std::string request;
    const auto fn = reinterpret_cast<uintptr_t>(work);
    request.append(reinterpret_cast<const char*>(&fn), sizeof fn);
    request.append(static_cast<const char*>(body), size);
    SendFrame(fd_, 'W', request);
    for (;;) {
      char kind = 0;
      std::string bytes;
      if (!ReadFrame(fd_, kind, bytes)) {
        ADD_FAILURE() << "the holder of the entered game ended";
        return;
      }
      if (kind == 'R') {
        bool whole = true;
        for (const Part& p : DecodeParts(bytes, whole))
          ::testing::internal::AssertHelper(static_cast<::testing::TestPartResult::Type>(p.type),
                                            p.file.empty() ? nullptr : p.file.c_str(), p.line, p.message.c_str()) =
              ::testing::Message();
        if (!whole) ADD_FAILURE() << "the test's process handed over its results cut short";
      } else if (kind == 'S') {
        if (!bytes.empty()) ADD_FAILURE() << bytes;
        return;
      }
    }
  }

 private:
  // The holder's life: it enters, then forks a process for each test and
  // puts the folder back after it, until the stream ends.
  [[noreturn]] static void Serve(int fd, const std::function<bool(Kept&, std::string&)>& start,
                                 const std::function<void(Kept&)>& end) {
    // The holder prints nothing of the test run.
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    Kept kept;
    std::string why;
    KeptFolder folder;
    if (!start(kept, why)) {
      if (why.empty()) why = "the game was not entered";
    } else if (const int threads = Threads(); threads != 1) {
      why = "the entered program runs " + std::to_string(threads) + " threads";
    } else if (!folder.Keep(kept.folder, why)) {
      why = "the data folder cannot be kept: " + why;
    }
    SendFrame(fd, 'E', why);

    char kind = 0;
    std::string bytes;
    while (why.empty() && ReadFrame(fd, kind, bytes)) {
      if (kind != 'W' || bytes.size() < sizeof(uintptr_t)) break;
      uintptr_t fn = 0;
      std::memcpy(&fn, bytes.data(), sizeof fn);
      const Work work = reinterpret_cast<Work>(fn);
      const std::string body = bytes.substr(sizeof fn);
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        RunTest(fd, kept, work, body.data());
      }
      std::string end;
      int status = 0;
      if (pid < 0) {
        end = std::string("cannot fork: ") + std::strerror(errno);
      } else {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status))
          end = "the test's process ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                strsignal(WTERMSIG(status)) + ")";
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
          end = "the test's process ended with status " + std::to_string(WEXITSTATUS(status));
      }
      std::string restoreWhy;
      if (!folder.Restore(restoreWhy)) {
        end += (end.empty() ? "" : "; ") + std::string("the data folder cannot be put back: ") + restoreWhy;
        why = restoreWhy;  // the next test cannot start from it
      }
      SendFrame(fd, 'S', end);
    }
    if (kept.object) end(kept);
    folder.Drop();
    ::close(fd);
    std::fflush(nullptr);
    ::_exit(0);
  }

  // A test's process: its own connection, the body, the leak check, and
  // the results handed over.
  [[noreturn]] static void RunTest(int fd, Kept& kept, Work work, const void* body) {
    const int first = Results()->total_part_count();
    std::string why;
    if (!FreshConnections(kept.port, why)) {
      ADD_FAILURE() << "the test's process has no connection of its own: " << why;
    } else {
      try {
        work(kept.object, body);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "an exception ended the test: " << e.what();
      } catch (...) {
        ADD_FAILURE() << "an exception ended the test";
      }
    }
#if defined(__SANITIZE_ADDRESS__)
    if (__lsan_do_recoverable_leak_check() != 0) ADD_FAILURE() << "the test leaked memory (the report is above)";
#endif
    SendFrame(fd, 'R', EncodeParts(first));
    std::fflush(stderr);
    ::_exit(0);
  }

  pid_t pid_ = -1;
  int fd_ = -1;
};

// The holders of this process, one per kind of entry.
inline std::vector<std::pair<int, std::unique_ptr<Holder>>>& Holders() {
  static std::vector<std::pair<int, std::unique_ptr<Holder>>> holders;
  return holders;
}

// Starts the holder of the entry; false (with the reason) when it could
// not enter.
inline bool StartHolder(int entry, const std::function<bool(Kept&, std::string&)>& start,
                        const std::function<void(Kept&)>& end, std::string& why) {
  std::vector<int> others;
  for (auto& [e, h] : Holders()) others.push_back(h->Stream());
  auto holder = std::make_unique<Holder>();
  if (!holder->Start(start, end, others, why)) return false;
  Holders().emplace_back(entry, std::move(holder));
  return true;
}

// The holder of the entry (started by `start` when there is none); null,
// with a failure recorded, when it could not enter.
inline Holder* HolderOf(int entry, const std::function<bool(Kept&, std::string&)>& start,
                        const std::function<void(Kept&)>& end) {
  for (auto& [e, h] : Holders())
    if (e == entry) return h.get();
  std::string why;
  if (!StartHolder(entry, start, end, why)) {
    ADD_FAILURE() << why;
    return nullptr;
  }
  return Holders().back().second.get();
}

// A forked copy of a process costs in proportion to the memory the process
// holds, and each test's process copies its holder's pages as it writes
// them: a holder forked after hundreds of tests (with their freed memory
// kept by the address sanitizer) took twice the time of one forked from
// the fresh process. So a run of many tests starts the holders of the
// entries given before its first test; a run of a few starts a holder
// when a test first needs it.
class EarlyHolders : public ::testing::Environment {
 public:
  using Start = std::function<bool(Kept&, std::string&)>;
  EarlyHolders(std::vector<std::pair<int, Start>> entries, std::function<void(Kept&)> end)
      : entries_(std::move(entries)), end_(std::move(end)) {}
  void SetUp() override {
    if (!KeepsEntries() || ::testing::UnitTest::GetInstance()->test_to_run_count() < kManyTests) return;
    for (const auto& [entry, start] : entries_) {
      std::string why;
      // A holder that cannot enter is tried again by the first test that
      // needs it, which then fails with the reason.
      StartHolder(entry, start, end_, why);
    }
  }

 private:
  static constexpr int kManyTests = 40;
  std::vector<std::pair<int, Start>> entries_;
  std::function<void(Kept&)> end_;
};

}  // namespace shelltest::kept_entry
