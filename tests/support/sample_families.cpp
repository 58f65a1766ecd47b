// Compiled alone with the build folder as FALRENNE_BUILD_DIR (see
// source_dir.cpp).
#include "support/sample_families.h"

#include <fcntl.h>
#include <sys/file.h>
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

struct SharedTree {
  fs::path tree;
  std::map<std::string, std::pair<uintmax_t, long long>> manifest;  // path under tree: size, time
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
  return loaded.emplace(prefixes, std::move(s)).first->second;
}

}  // namespace

void LinkFamilies(const std::string& root, const std::vector<std::string>& prefixes) {
  const SharedTree& s = Load(prefixes);
  fs::create_directories(root);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(s.tree)) {
    // The iterator's paths start with the tree's: a lexical cut. (fs::relative
    // asks the file system about every folder of both paths: some eighteen
    // calls for each of the tree's files, in every test's set-up.)
    const std::string rel = e.path().lexically_relative(s.tree).generic_string();
    const fs::path to = fs::path(root) / rel;
    if (e.is_directory()) {
      fs::create_directories(to);
      continue;
    }
    std::error_code ec;
    fs::remove(to, ec);
    const uintmax_t size = e.file_size();
    if (size < kLinkFrom) {
      fs::copy_file(e.path(), to);
      continue;
    }
    const auto known = s.manifest.find(rel);
    if (known == s.manifest.end() || known->second.first != size ||
        known->second.second != e.last_write_time().time_since_epoch().count())
      throw std::runtime_error("the shared sample file " + e.path().string() +
                               " was changed in place by a test that did not call Unshare on it first; remove " +
                               s.tree.parent_path().string() + " to generate it again");
    fs::create_hard_link(e.path(), to, ec);
    if (ec) fs::create_symlink(e.path(), to);  // another file system
  }
}

void Unshare(const std::string& path) {
  const fs::path p(path);
  const fs::path copy = p.string() + ".own";
  fs::copy_file(fs::canonical(p), copy, fs::copy_options::overwrite_existing);
  fs::rename(copy, p);
}

}  // namespace test_support
