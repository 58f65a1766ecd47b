// The override files of the conversion tables: "dat\FontAr.dat" patches
// GbToBig5Table, "dat\FontAr_BIG5.dat" patches Big5ToGbTable. Each is a file of
// text lines "index,HEXCODE" whose content bytes are XORed with
// kFontOrderKey.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

inline constexpr uint8_t kFontOrderKey = 0x5A;
inline constexpr const char* kFontOrderGbFile = "dat\\FontAr.dat";
inline constexpr const char* kFontOrderBig5File = "dat\\FontAr_BIG5.dat";

// Receives one line for the error log.
using FontOrderLog = std::function<void(const std::string&)>;

// Applies one file's unscrambled content to a table (big5: the BIG5 -> GB
// table). Lines with fewer than two fields, and entries a setter refuses, are
// logged and skipped. Returns the number of entries stored.
int ApplyFontOrderText(std::string_view content, bool big5, const std::string& fileName, const FontOrderLog& log);

// Reads both override files inside the data folder (Windows-style names
// resolved under folder). When either is missing, logs it and changes
// nothing. Returns false then.
bool LoadFontOrderFiles(const std::string& folder, const FontOrderLog& log);

// Scrambles or unscrambles the content of an override file (every byte but
// the line ends).
std::string ScrambleFontOrder(std::string_view text);
