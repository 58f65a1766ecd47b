// Screenshots (Alt+P): the screen as a 24-bit BMP inside the program's folder
// under a generated name, labelled with the time and the server, its pixels'
// lowest bits set in a fixed pattern that marks the picture as the client's.
// And the look-up of a server's name in server.ini.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The first free name folder/<prefix><n>.bmp for n = 10001 .. 99999; empty
// when every number is taken.
std::string NextScreenshotName(const std::string& folder, const std::string& prefix = "bmp");

// Forces every channel's lowest bit: even pixels of a row get blue odd,
// green even, red odd; odd pixels the opposite (rows of B, G, R triples,
// each row padded to 4 bytes as in a BMP).
void MarkScreenshotParity(std::vector<uint8_t>& bgrRows, int width, int height);
// True when every pixel carries the mark.
bool HasScreenshotParity(const std::vector<uint8_t>& bgrRows, int width, int height);

// A 24-bit BMP file of width x height from rows of B, G, R triples (top row
// first, each padded to 4 bytes).
std::vector<uint8_t> EncodeBmp24(const std::vector<uint8_t>& bgrRows, int width, int height);

// Converts the RGB565 screen (or 555 when the display is 555) to padded
// B, G, R rows, top row first.
std::vector<uint8_t> ScreenToBgr(const uint16_t* pixels, int width, int height, int pitchBytes, bool is555);

// A sub-folder name made of outside text (server names, hosts): only the
// characters that cannot leave or name another folder are kept.
std::string SafeFolderPart(const std::string& text);

// Writes the screen as a screenshot. labelTop and labelBottom (GBK) are drawn
// at (0, 0) and (0, 16) in blue when a font exists. subFolder, when not empty,
// is a folder inside programFolder (made when missing; SafeFolderPart is
// applied) whose files are named subFolder + "_" + n. Returns the file
// written, or "" when nothing was saved; failed, when given, is then the
// file (or folder) that could not be written ("" when no name was free).
std::string SaveScreenshot(const uint16_t* pixels, int pitchBytes, const std::string& programFolder,
                           const std::string& labelTop, const std::string& labelBottom,
                           const std::string& subFolder = "", std::string* failed = nullptr);

// The name of the first line of server.ini (in the program folder) whose host
// part equals host exactly; "" when none does.
std::string ServerNameOfHost(const std::string& host);
// The same over the text of a server.ini.
std::string ServerNameOfHostIn(const std::string& iniText, const std::string& host);
