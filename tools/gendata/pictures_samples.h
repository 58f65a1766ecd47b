// What the picture families of the sample data write: the interface pictures
// of the menu archives (with their simplified-mode "s" forms), the mask
// pictures, the information pages and the item pictures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gendata {

struct SamplePicture {
  std::string name;
  int32_t width;
  int32_t height;
};

struct SampleArchive {
  std::string file;  // Windows-style name under the data root, e.g. "pic\\menu.mrg"
  bool palettised;
  std::vector<SamplePicture> pictures;
};

// The fifteen interface archives in index order (menu, menu2 .. menu10,
// rtmenu1, rtmenu2, KComMrg, KComMrg4, smap) with the pictures of each.
const std::vector<SampleArchive>& InterfaceArchives();
// Adds the control panel's pictures to the first menu archive.
void AddPanelPictures(std::vector<SamplePicture>& menu);
// Adds the battle-mode-19 panel's pictures to the first menu archive.
void AddWar19Pictures(std::vector<SamplePicture>& menu);
// Adds the auction house's, escort agency's and card market's pictures.
void AddAuctionPictures(std::vector<SamplePicture>& menu);
// The auction house's face, its batch window's face and their buttons have a
// drawn look.
bool IsAuctionPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawAuctionPicture(const std::string& name);
// Adds the competition windows' pictures (clan battles, cross-server rooms,
// the maze map).
void AddCompetitionPictures(std::vector<SamplePicture>& menu);
// Adds the pictures of the amusement widget kits to the first menu archive;
// IsKitPicture tells them apart and DrawKitPicture draws one.
void AddKitPictures(std::vector<SamplePicture>& menu);
// (a name another window's pictures hold with another size is theirs).
bool IsKitPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawKitPicture(const std::string& name);
// The six-number lottery's pictures, drawn by DrawLotteryPicture.
void AddLotteryPictures(std::vector<SamplePicture>& menu);
bool IsLotteryPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawLotteryPicture(const std::string& name);
// The item mall's pictures, drawn by DrawMallPicture.
void AddMallPictures(std::vector<SamplePicture>& menu);
bool IsMallPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawMallPicture(const std::string& name);
// The character sheets' and the martial-skill panel's pictures, drawn by
// DrawSheetPicture.
void AddSheetPictures(std::vector<SamplePicture>& menu);
bool IsSheetPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawSheetPicture(const std::string& name);
// The inventory window's pictures, drawn by DrawInventoryPicture.
void AddInventoryPictures(std::vector<SamplePicture>& menu);
bool IsInventoryPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawInventoryPicture(const std::string& name);
// The command panel's, the system menu's and the side buttons' pictures,
// drawn by DrawCommandPicture.
void AddCommandPictures(std::vector<SamplePicture>& menu);
bool IsCommandPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawCommandPicture(const std::string& name, int32_t width, int32_t height);
// Adds the docks' window pictures (the dock menus, the new ship, supplies
// and part order windows, the shipyard's panel, the sea headquarters' edit
// window and the sacred beast's panels), skipping names already listed.
void AddDockPictures(std::vector<SamplePicture>& menu);
// Adds the guardian god's and the holy beast's window pictures, skipping
// names already listed.
void AddHolyPictures(std::vector<SamplePicture>& menu);
// The sailing panel's, crew pop-up's, crew allotment's and boarding
// invitation's pictures, drawn by DrawSailingPicture.
void AddSailingPictures(std::vector<SamplePicture>& menu);
bool IsSailingPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawSailingPicture(const std::string& name);
// Whether a panel picture is drawn in the look of the sample windows, and
// its pixels (RGB565, 0 transparent).
bool HasPanelLook(const std::string& name);
std::vector<uint16_t> DrawPanelPicture(const std::string& name, int32_t width, int32_t height);
// The colour a sample picture of that name is filled with (never black).
uint16_t SampleColour(const std::string& name);
// The frame colour of the pictures of simplified mode (names ending in "s"
// that have a traditional form) and of the others.
inline constexpr uint16_t kSimplifiedFrame = 0xFFE0;
inline constexpr uint16_t kTraditionalFrame = 0xFFFF;

// Information pages (800 x 600 JPEG pictures, names in entry order) of
// pic\newinfo.mrg and of the second page archive (written both to
// newinfo2.mrg and pic\newinfo2.mrg so that either data layout finds it).
const std::vector<std::string>& FirstPageNames();
const std::vector<std::string>& SecondPageNames();
// The colours (0xRRGGBB) a page blends from and to.
uint32_t PageFromColour(const std::string& name);
uint32_t PageToColour(const std::string& name);

// Mask pictures: entries 0..7 of pic\mask.mrg, of this size.
inline constexpr int32_t kMaskWidth = 64;
inline constexpr int32_t kMaskHeight = 96;

// Item pictures for the sample item table: the picture numbers and picture
// names that its records use (read from the written table).
struct SampleItemPictures {
  std::vector<uint16_t> numbers;
  std::vector<std::string> names;
};
SampleItemPictures ItemPicturesOfTable(const std::string& root);
// The picture number present in both pic\add3.mrg and pic\add7.mrg (the
// latter's colour wins) and the colours of the two.
inline constexpr uint16_t kOverriddenPicture = 1;
inline constexpr uint16_t kAdd3Colour = 0x07E0;
inline constexpr uint16_t kAdd7Colour = 0xF800;
// The item JPEG picture's colour (0xRRGGBB) of a picture number.
uint32_t ItemJpegColour(uint16_t number);

}  // namespace gendata
