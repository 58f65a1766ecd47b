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
// The item grids' page tabs, the lists' scroll buttons, the talk window's
// page arrow and the pet window's face and buttons, drawn by
// DrawControlPicture (their names are listed with their windows').
bool IsControlPicture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawControlPicture(const std::string& name);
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

// The news page of the first stage (800 x 600 RGB bytes), in its
// traditional or simplified form.
std::vector<uint8_t> DrawNewsPageRgb(bool simplified);

// Mask pictures: entries 0..7 of pic\mask.mrg, of this size.
inline constexpr int32_t kMaskWidth = 64;
inline constexpr int32_t kMaskHeight = 96;

// Item pictures for the sample item table: the picture numbers and picture
// names that its records use (read from the written table), each with the
// item kind of the last record that shows it.
struct SampleItemPictures {
  std::vector<uint16_t> numbers;
  std::vector<uint8_t> numberKinds;
  std::vector<std::string> names;
  std::vector<uint8_t> nameKinds;
};
SampleItemPictures ItemPicturesOfTable(const std::string& root);
// The picture number present in both pic\add3.mrg and pic\add7.mrg (the
// latter's colour wins) and the colours of the two.
inline constexpr uint16_t kOverriddenPicture = 1;
inline constexpr uint16_t kAdd3Colour = 0x07E0;
inline constexpr uint16_t kAdd7Colour = 0xF800;
// The item JPEG picture's backdrop colour (0xRRGGBB, its corners) of a
// picture number.
uint32_t ItemJpegColour(uint16_t number);
// An item's icon (36 x 36, RGB565, the four corners transparent): the object
// of its kind on a tile; number varies the tint of cloth and gems.
std::vector<uint16_t> DrawItemIcon(uint8_t kind, uint16_t number);
// The faint shape (36 x 36, 0 transparent) an empty equipment cell shows of
// the item its position takes (1..9).
std::vector<uint16_t> DrawEquipHint(int32_t position);
// The 36 x 36 archive picture of an item's picture name, of its kind.
std::vector<uint16_t> DrawNamedItemIcon(const std::string& name, uint8_t kind);
// The item's 120 x 120 description picture (RGB bytes): the same object,
// larger, inside a margin of ItemJpegColour.
std::vector<uint8_t> DrawItemJpegRgb(uint8_t kind, uint16_t number);

}  // namespace gendata
