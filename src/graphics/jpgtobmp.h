// JPEG entries of the archives. One decoder object serves one owner for all
// its pictures: LoadFromMrg reads an entry and parses its header, DecodeRect
// then decodes a rectangle of it into top-down rows of B, G, R bytes, each
// row padded with zeros to a multiple of 4 bytes. Only the rows and the
// 8- or 16-pixel column blocks that the rectangle touches (with a margin for
// the upsampling of the edges) are decoded.
//
// Every picture decodes to three bytes a pixel: a greyscale picture gives
// B = G = R. Four-component (CMYK, YCCK) pictures are refused. Parts of the
// rectangle that lie outside the picture are left as zeros.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/kernels.h"

class Tqm_MrgFile;

class TIJL_JpgToBmp {
 public:
  TIJL_JpgToBmp();
  ~TIJL_JpgToBmp();
  TIJL_JpgToBmp(const TIJL_JpgToBmp&) = delete;
  TIJL_JpgToBmp& operator=(const TIJL_JpgToBmp&) = delete;

  // Reads the archive entry and parses its header. Loaded tells whether it
  // is a picture that DecodeRect can decode; a bad header or a four-component
  // picture leaves the decoder not loaded, silently. Archive read errors
  // (EMrgError) reach the caller.
  void LoadFromMrg(int32_t index, Tqm_MrgFile& archive);
  // The same for a JPEG file in memory (the bytes are copied).
  void LoadFromBytes(const uint8_t* data, size_t size);
  // The same for a JPEG file whose bytes the decoder takes over.
  void LoadFromBytes(std::vector<uint8_t> bytes);

  // Decodes rect (Right and Bottom exclusive) of the loaded picture into
  // buffer: (Bottom - Top) rows of RowBytes(Right - Left) bytes. Nothing is
  // written when the decoder is not loaded, the rectangle is empty or
  // bufferSize is too small; the answer is then false. A decoding error shows
  // the library's text followed by the negative error code in parentheses in
  // a message box, leaves the decoder not loaded and answers false (the rows
  // decoded before the error stay in the buffer).
  bool DecodeRect(uint8_t* buffer, size_t bufferSize, const TRect& rect);
  // Decodes rect, which must lie inside the loaded picture, row by row
  // without an output buffer: each row, (Right - Left) B, G, R triples the
  // same as DecodeRect gives, goes to sink with its index from rect.Top.
  // False, and no row handed, when the decoder is not loaded or the
  // rectangle is empty or reaches outside; a decoding error is shown and
  // answered as DecodeRect does (the rows handed before it stay handed).
  // The sink runs inside the library's error handling: it must not throw.
  // With RowPixels::Bgrx each pixel of a row takes four bytes, B, G, R and
  // one more of no meaning (the same B, G, R values): rows that a converter
  // reads a pixel at a time in whole words.
  using RowSink = void (*)(void* context, int32_t row, const uint8_t* bgr);
  enum class RowPixels { Bgr, Bgrx };
  bool DecodeRows(const TRect& rect, RowSink sink, void* context, RowPixels pixels = RowPixels::Bgr);

  // Bytes of one output row of width pixels: width x 3 rounded up to 4.
  static int64_t RowBytes(int64_t width) { return (width * kDIBChannels + 3) / 4 * 4; }
  // Bytes of the output of a rectangle (0 for an empty one).
  static int64_t OutputBytes(const TRect& rect);

  static constexpr int32_t kDIBChannels = 3;

  bool Loaded = false;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Channels = 0;  // components of the picture: 1 (grey) or 3
  std::vector<uint8_t> Data;  // the current entry's bytes, reused from entry to entry
  std::string LastError;      // text of the last decoding error, as shown

 private:
  void ParseHeader();
  // Records and shows the library's error, leaves the decoder not loaded; false.
  bool Failed();

  struct Props;
  std::unique_ptr<Props> props_;
  std::vector<uint8_t> row_;  // one decoded row when the rectangle is narrower than its column blocks
};

// A decoded row of RowPixels::Bgrx (B, G, R, unused a pixel) as RGB565, the
// low bits of each channel dropped; eight pixels at a time where SSE2 is there.
void BgrxRowTo565(const uint8_t* src, uint16_t* dst, int32_t width);
