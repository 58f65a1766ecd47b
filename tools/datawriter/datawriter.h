// Writers of the game's data formats: .mrg archives, raw RGB565 pictures,
// palettised run-length pictures and LZSS streams.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datawriter {

using Bytes = std::vector<uint8_t>;

void PutI32(Bytes& out, int32_t v);
void PutU16(Bytes& out, uint16_t v);
void Append(Bytes& out, const Bytes& more);

// An archive being put together: entries by name, written with the names
// sorted (the archive's own name order) and the records in the same order.
class MrgWriter {
 public:
  // Adds an entry; a name equal to an earlier one (letter case ignored)
  // raises std::invalid_argument.
  void Add(std::string name, Bytes data);
  bool Has(std::string_view name) const;
  size_t Count() const { return entries_.size(); }
  // The archive's bytes.
  Bytes Build() const;
  // Writes the archive to a file (creating its folders); throws on failure.
  void WriteFile(const std::string& path) const;
  // Writes the archive to a file that other writers also fill: the entries
  // the file already holds under names not added here are kept.
  void WriteFileKeeping(const std::string& path);

 private:
  struct Entry {
    std::string name;
    Bytes data;
  };
  std::vector<Entry> entries_;
};

// Writes bytes to a file, creating its folders; throws std::runtime_error.
void WriteFileBytes(const std::string& path, const Bytes& bytes);

// A raw picture: with the size field, int32 width and height before the rows.
Bytes RawPicture(int32_t width, int32_t height, const std::vector<uint16_t>& pixels, bool withSize = true);

// A picture of the interface archives: int32 width, height and byte count of
// the pixels (width x height x 2), then the rows of RGB565 pixels.
Bytes MenuPicture(int32_t width, int32_t height, const std::vector<uint16_t>& pixels);
// Plain shapes for sample pictures: a box of fill colour with a one-pixel
// frame (frame 0 leaves the edge transparent), and the same with the four
// corner pixels transparent.
std::vector<uint16_t> BoxPixels(int32_t width, int32_t height, uint16_t fill, uint16_t frame);
// R, G, B bytes of a picture: a diagonal blend from one colour to another
// (colours as 0xRRGGBB) with a band of the third colour every 32 rows.
std::vector<uint8_t> BlendRgb(int32_t width, int32_t height, uint32_t from, uint32_t to, uint32_t band);

// A palettised run-length picture (width x height index bytes, row after row).
Bytes RlePicture(int32_t width, int32_t height, int32_t offsetX, int32_t offsetY, const std::vector<uint16_t>& palette,
                 const std::vector<uint8_t>& indices);
// Only the coded rows of a picture.
Bytes RleRows(int32_t width, int32_t height, const std::vector<uint8_t>& indices);

// LZSS with a 4,096-byte window that starts filled with spaces, matches of 3
// to 18 bytes; with the header, the magic and the unpacked size come first.
inline constexpr uint32_t kLzssMagic = 0x200F8D56;
Bytes LzssEncode(const uint8_t* data, size_t size, bool withHeader = true);
inline Bytes LzssEncode(const Bytes& data, bool withHeader = true) {
  return LzssEncode(data.data(), data.size(), withHeader);
}

// A baseline JPEG file (through libjpeg-turbo). pixels hold, row after row,
// 3 bytes a pixel (R, G, B) for Rgb, 1 for Grey and 4 (C, M, Y, K) for Cmyk.
enum class JpegColour { Rgb, Grey, Cmyk };
Bytes JpegPicture(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                  JpegColour colour = JpegColour::Rgb, int quality = 90);

// Writes the seed files of the fuzz corpora under root (mrg/, rle/, lzss/).
void WriteFuzzSeeds(const std::string& root);
// The seeds of the whole-file readers (picdb/, itempics/, maskpics/, sounds/,
// palette/).
void WriteFileReaderSeeds(const std::string& root);

}  // namespace datawriter
