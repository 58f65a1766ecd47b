// Facts about the machine the program runs on. Each one can be overridden
// (tests, the demo, a traditional-Chinese run) through SystemFactOverrides().
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Locale identifiers as Windows numbers them: the low 10 bits are the primary
// language, the 6 bits above the sub-language.
constexpr uint32_t kLocaleSimplifiedChinese = 0x0804;   // Chinese, PRC
constexpr uint32_t kLocaleTraditionalChinese = 0x0404;  // Chinese, Taiwan
constexpr uint32_t kLocaleHongKongChinese = 0x0C04;     // Chinese, Hong Kong
constexpr uint32_t kLocaleEnglishUs = 0x0409;
constexpr uint32_t LocalePrimaryLanguage(uint32_t lcid) { return lcid & 0x3FF; }
constexpr uint32_t LocaleSubLanguage(uint32_t lcid) { return (lcid >> 10) & 0x3F; }
// Primary language 4 (Chinese) with sub-language 2 (simplified).
constexpr bool IsSimplifiedChineseLocale(uint32_t lcid) {
  return LocalePrimaryLanguage(lcid) == 4 && LocaleSubLanguage(lcid) == 2;
}

// Total physical memory in bytes.
uint64_t PhysicalMemoryBytes();
// Physical memory available to the program now, in bytes.
uint64_t AvailablePhysicalMemoryBytes();
// Free swap (the page file), in bytes.
uint64_t FreeSwapBytes();
// Address space still available to the process, in bytes.
uint64_t AvailableAddressSpaceBytes();
// Free video memory in bytes. Textures live in ordinary memory here, so this
// is a generous fixed figure.
uint64_t FreeVideoMemoryBytes();
// True when the processor has MMX (CPUID leaf 1, EDX bit 23); true on
// processors other than x86, where the pixel work needs no MMX.
bool CpuHasMmx();
// The system locale: 0x0804 (simplified Chinese) unless $FALRENNE_LOCALE
// (hexadecimal such as 0x0404, or decimal) or an override says otherwise.
uint32_t SystemLocale();
// The program's own version text; never empty unless overridden so.
std::string ProgramVersionText();
// This machine's IPv4 addresses in dotted form: those its host name
// (HostName) resolves to, in the resolver's order; none when it does not
// resolve (an empty name never does).
std::vector<std::string> LocalIPv4Addresses();
// The machine's host name.
std::string HostName();
// The description of the active input method (keyboard layout); empty when
// none is known.
std::string InputMethodDescription();

struct SystemFacts {
  std::optional<uint64_t> physicalMemory;
  std::optional<uint64_t> availablePhysicalMemory;
  std::optional<uint64_t> freeSwap;
  std::optional<uint64_t> availableAddressSpace;
  std::optional<uint64_t> freeVideoMemory;
  std::optional<bool> mmx;
  std::optional<uint32_t> locale;
  std::optional<std::string> version;
  std::optional<std::vector<std::string>> ipv4Addresses;
  std::optional<std::string> hostName;
  std::optional<std::string> inputMethodDescription;
};

// The overrides in force; set a field to replace the machine's fact.
SystemFacts& SystemFactOverrides();
// Drops every override.
void ResetSystemFacts();

}  // namespace platform
