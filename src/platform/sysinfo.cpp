/*
 * Answers queries about the machine and the program, such as memory, processor, locale, version
 * and network names. Each query first looks in the single SystemFacts object that
 * SystemFactOverrides shares, and turns to the system or a fixed value only when that fact is not
 * set there. A changed override therefore shows at the next call, and ResetSystemFacts drops them
 * all at once.
 */
#include "platform/sysinfo.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#ifndef FALRENNE_VERSION
#define FALRENNE_VERSION "1.0.0.1"
#endif

namespace platform {
namespace {

constexpr uint64_t kFreeVideoMemory = 256ull * 1024 * 1024;
constexpr uint64_t kAddressSpace = 1ull << 47;

// A field of /proc/meminfo in bytes; fallback when it cannot be read.
uint64_t MemInfo(const char* field, uint64_t fallback) {
  std::ifstream in("/proc/meminfo");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line)) {
    // The colon must follow directly, so a field that is only the start of a longer name does not
    // match. "MemTotal: 2048 kB" gives 2048 * 1024 = 2097152.
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') {
      std::istringstream s(line.substr(n + 1));
      uint64_t kb = 0;
      if (s >> kb) return kb * 1024;
    }
  }
  return fallback;
}

}  // namespace

SystemFacts& SystemFactOverrides() {
  static SystemFacts facts;
  return facts;
}

void ResetSystemFacts() { SystemFactOverrides() = SystemFacts{}; }

uint64_t PhysicalMemoryBytes() {
  // Tests whether an override is set, not its value, so an override of 0 still wins; the same
  // holds for false in CpuHasMmx.
  if (auto& o = SystemFactOverrides().physicalMemory) return *o;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGESIZE);
  if (pages > 0 && size > 0) return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
  return MemInfo("MemTotal", 0);
}

uint64_t AvailablePhysicalMemoryBytes() {
  if (auto& o = SystemFactOverrides().availablePhysicalMemory) return *o;
  const uint64_t avail = MemInfo("MemAvailable", 0);
  // 0 stands for a field that could not be read. The fallback counts free pages only, whereas
  // MemAvailable also includes memory the kernel can reclaim.
  if (avail) return avail;
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(size) : 0;
}

uint64_t FreeSwapBytes() {
  if (auto& o = SystemFactOverrides().freeSwap) return *o;
  return MemInfo("SwapFree", 0);
}

uint64_t AvailableAddressSpaceBytes() {
  if (auto& o = SystemFactOverrides().availableAddressSpace) return *o;
  rlimit lim{};
  // A process limit counts only when it is below 2^47 bytes (128 TiB): a limit of 4 GiB gives
  // 4294967296, and no limit gives the constant.
  if (getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && lim.rlim_cur < kAddressSpace)
    return static_cast<uint64_t>(lim.rlim_cur);
  return kAddressSpace;
}

uint64_t FreeVideoMemoryBytes() {
  if (auto& o = SystemFactOverrides().freeVideoMemory) return *o;
  return kFreeVideoMemory;
}

bool CpuHasMmx() {
  if (auto& o = SystemFactOverrides().mmx) return *o;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Fails when the processor lacks leaf 1; otherwise bit 23 of edx is the MMX flag.
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  return (edx >> 23) & 1u;
#else
  return true;
#endif
}

uint32_t SystemLocale() {
  if (auto& o = SystemFactOverrides().locale) return *o;
  if (const char* env = std::getenv("FALRENNE_LOCALE"); env && *env) {
    char* end = nullptr;
    // Base 0 accepts decimal and hexadecimal, so "2052" and "0x804" give the same value. "0804" is
    // read as octal, stops at the 8 and falls through to the default, as do trailing text, 0 and
    // values above 0xFFFF.
    const unsigned long v = std::strtoul(env, &end, 0);
    if (end && *end == '\0' && v > 0 && v <= 0xFFFF) return static_cast<uint32_t>(v);
  }
  return kLocaleSimplifiedChinese;
}

std::string ProgramVersionText() {
  if (auto& o = SystemFactOverrides().version) return *o;
  std::string v = FALRENNE_VERSION;
  return v.empty() ? std::string("1.0.0.1") : v;
}

namespace {

// The IPv4 addresses a host name resolves to, in the resolver's order.
std::vector<std::string> HostIPv4Addresses(const std::string& host) {
  if (host.empty()) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address
  addrinfo* list = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return {};
  std::vector<std::string> addresses;
  for (const addrinfo* a = list; a; a = a->ai_next) {
    if (!a->ai_addr || a->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text))) addresses.push_back(text);
  }
  freeaddrinfo(list);
  return addresses;
}

}  // namespace

std::vector<std::string> LocalIPv4Addresses() {
  if (auto& o = SystemFactOverrides().ipv4Addresses) return *o;
  // Goes through HostName, so a host name override also decides which name is resolved here.
  return HostIPv4Addresses(HostName());
}

std::string HostName() {
  if (auto& o = SystemFactOverrides().hostName) return *o;
  char buf[256] = {};
  // The last byte is held back and stays zero, so the text ends even if a long name was cut.
  if (gethostname(buf, sizeof(buf) - 1) != 0) return {};
  return buf;
}

std::string InputMethodDescription() {
  if (auto& o = SystemFactOverrides().inputMethodDescription) return *o;
  return {};
}

}  // namespace platform
