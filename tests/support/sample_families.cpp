// Compiled alone with the build folder as FALRENNE_BUILD_DIR (see
// source_dir.cpp).
#include "support/sample_families.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace test_support {
namespace {

namespace fs = std::filesystem;

// Files from this size on are linked rather than copied.
constexpr uintmax_t kLinkFrom = 64 * 1024;

// One file or folder of a shared tree, listed once per process: a small
// file with its bytes and mode, a large one with the size and time the
// manifest gives it.
struct TreeEntry {
  std::string rel;  // the path under the tree
  bool folder = false;
  bool small = false;
  std::string bytes;
  mode_t mode = 0644;
  uintmax_t size = 0;
  long long time = 0;
};

struct SharedTree {
  fs::path tree;
  std::map<std::string, std::pair<uintmax_t, long long>> manifest;  // path under tree: size, time
  std::vector<TreeEntry> entries;  // in the order a walk of the tree gives them
};

fs::file_time_type TimeOf(const fs::path& p) {
  std::error_code ec;
  const fs::file_time_type t = fs::last_write_time(p, ec);
  return ec ? fs::file_time_type::min() : t;
}

void RunGenerator(const fs::path& tool, const fs::path& out, const std::vector<std::string>& prefixes,
                  const fs::path& from) {
  if (!fs::exists(tool)) throw std::runtime_error("the sample data generator " + tool.string() + " is not built");
  std::vector<std::string> args{tool.string(), "--shared", out.string()};
  if (!from.empty()) {
    args.push_back("--from");
    args.push_back(from.string());
  }
  args.insert(args.end(), prefixes.begin(), prefixes.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot start " + tool.string());
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(tool.string() + " --shared " + out.string() + " failed");
}

const SharedTree& Load(const std::vector<std::string>& prefixes) {
  static std::map<std::vector<std::string>, SharedTree> loaded;
  const auto known = loaded.find(prefixes);
  if (known != loaded.end()) return known->second;
  std::string key;
  for (const std::string& p : prefixes) {
    if (!key.empty()) key += '+';
    for (char c : p) key += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  if (key.empty() || key == "_") key = "all";  // no prefix, or the empty one: every family
  // A list of several prefixes starts from the tree of the list less its
  // last prefix (written in turn, the first prefixes give that tree), so
  // lists that begin alike generate their common start once.
  const SharedTree* start = nullptr;
  if (prefixes.size() > 1) start = &Load(std::vector<std::string>(prefixes.begin(), prefixes.end() - 1));
  const fs::path build = FALRENNE_BUILD_DIR;
  const fs::path out = build / "sample_trees" / key;
  const fs::path tool = build / "tools" / "gendata" / "falrenne_gendata";
  const fs::path manifestPath = out / "manifest.txt";
  fs::create_directories(build / "sample_trees");
  // One process generates a tree; the others that want the same tree wait
  // for it and use it, while other trees are generated beside it.
  const fs::path lockPath = build / "sample_trees" / ("." + key + ".lock");
  const int lock = ::open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  try {
    const fs::file_time_type made = TimeOf(manifestPath);
    if (!fs::exists(manifestPath) || made < TimeOf(tool) || made < TimeOf(build / "libfalrenne_core.so") ||
        (start && made < TimeOf(start->tree.parent_path() / "manifest.txt"))) {
      if (start)
        RunGenerator(tool, out, {prefixes.back()}, start->tree);
      else
        RunGenerator(tool, out, prefixes, {});
    }
  } catch (...) {
    if (lock >= 0) ::close(lock);
    throw;
  }
  if (lock >= 0) ::close(lock);
  SharedTree s;
  s.tree = out / "tree";
  std::ifstream manifest(manifestPath);
  for (std::string line; std::getline(manifest, line);) {
    std::istringstream in(line);
    std::string path;
    uintmax_t size = 0;
    long long time = 0;
    if (std::getline(in, path, '\t') && in >> size >> time) s.manifest[path] = {size, time};
  }
  // The tree is listed, and its small files read, once: every test's
  // set-up then writes its copy from memory, a few calls a file.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(s.tree)) {
    TreeEntry t;
    // The iterator's paths start with the tree's: a lexical cut. (fs::relative
    // asks the file system about every folder of both paths.)
    t.rel = e.path().lexically_relative(s.tree).generic_string();
    t.folder = e.is_directory();
    if (!t.folder) {
      t.size = e.file_size();
      t.small = t.size < kLinkFrom;
      if (t.small) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        t.bytes = std::move(bytes).str();
        if (!in || t.bytes.size() != t.size)
          throw std::runtime_error("cannot read the shared sample file " + e.path().string());
        t.mode = static_cast<mode_t>(e.status().permissions());
      } else {
        const auto known = s.manifest.find(t.rel);
        if (known == s.manifest.end())
          throw std::runtime_error("the shared sample file " + e.path().string() + " is not in " +
                                   manifestPath.string());
        t.size = known->second.first;
        t.time = known->second.second;
      }
    }
    s.entries.push_back(std::move(t));
  }
  return loaded.emplace(prefixes, std::move(s)).first->second;
}

// Writes a small file of the tree whole (a new file: a link of an earlier
// tree's file there is replaced, not written through).
void WriteSmall(const fs::path& to, const TreeEntry& t) {
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, t.mode);
  if (fd < 0) throw std::runtime_error("cannot create " + to.string());
  size_t done = 0;
  while (done < t.bytes.size()) {
    const ssize_t n = ::write(fd, t.bytes.data() + done, t.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + to.string());
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) throw std::runtime_error("cannot write " + to.string());
}

}  // namespace

void LinkFamilies(const std::string& root, const std::vector<std::string>& prefixes) {
  const SharedTree& s = Load(prefixes);
  fs::create_directories(root);
  // A test's fresh folder holds nothing to replace.
  const bool fresh = fs::is_empty(root);
  for (const TreeEntry& t : s.entries) {
    const fs::path to = fs::path(root) / t.rel;
    if (t.folder) {
      if (fresh)
        fs::create_directory(to);
      else
        fs::create_directories(to);
      continue;
    }
    std::error_code ec;
    if (!fresh) fs::remove(to, ec);
    if (t.small) {
      WriteSmall(to, t);
      continue;
    }
    const fs::path from = s.tree / t.rel;
    std::error_code sizeError, timeError;
    const uintmax_t size = fs::file_size(from, sizeError);
    const fs::file_time_type time = fs::last_write_time(from, timeError);
    if (sizeError || timeError || size != t.size || time.time_since_epoch().count() != t.time)
      throw std::runtime_error("the shared sample file " + from.string() +
                               " was changed in place by a test that did not call Unshare on it first; remove " +
                               s.tree.parent_path().string() + " to generate it again");
    fs::create_hard_link(from, to, ec);
    if (ec) fs::create_symlink(from, to);  // another file system
  }
}

void Unshare(const std::string& path) {
  const fs::path p(path);
  const fs::path copy = p.string() + ".own";
  fs::copy_file(fs::canonical(p), copy, fs::copy_options::overwrite_existing);
  fs::rename(copy, p);
}

}  // namespace test_support
