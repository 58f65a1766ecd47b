#include "graphics/jpgtobmp.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <utility>

#include "graphics/mrgfile.h"
#include "platform/dialog.h"

// The library's error record with the way back into the decoder; a member of
// the decoder's state, so it may not live in an unnamed namespace.
struct TIJL_ErrorManager {
  jpeg_error_mgr pub;
  // The way back of the call into the library that runs now (each function
  // below points it at its own before it calls the library).
  jmp_buf* jump = nullptr;
  int code;
  char text[JMSG_LENGTH_MAX];
};

namespace {

using ErrorManager = TIJL_ErrorManager;

// The most memory the library may take for one picture (progressive
// pictures keep all their coefficients).
constexpr long kMaxLibraryMemory = 256L * 1024 * 1024;
// Pixels decoded past the right end of a cropped rectangle.
constexpr unsigned kCropMargin = 16;

void OnError(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<ErrorManager*>(cinfo->err);
  e->code = e->pub.msg_code;
  e->pub.format_message(cinfo, e->text);
  std::longjmp(*e->jump, 1);
}

// Warnings (corrupt data the library can step over) are not reported.
void OnMessage(j_common_ptr, int) {}
void OnOutput(j_common_ptr) {}

}  // namespace

struct TIJL_JpgToBmp::Props {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  bool created = false;
};

namespace {

// The functions below return through longjmp on a library error; they hold
// no object with a destructor.

bool CreateDecompressor(jpeg_decompress_struct* cinfo, ErrorManager* err) {
  cinfo->err = jpeg_std_error(&err->pub);
  err->pub.error_exit = OnError;
  err->pub.emit_message = OnMessage;
  err->pub.output_message = OnOutput;
  err->code = 0;
  err->text[0] = 0;
  jmp_buf back;
  err->jump = &back;
  if (setjmp(back)) return false;
  jpeg_create_decompress(cinfo);
  cinfo->mem->max_memory_to_use = kMaxLibraryMemory;
  return true;
}

struct HeaderFacts {
  int width, height, components;
};

bool ReadHeader(jpeg_decompress_struct* cinfo, ErrorManager* err, const uint8_t* data, size_t size,
                HeaderFacts* facts) {
  jmp_buf back;
  err->jump = &back;
  if (setjmp(back)) {
    jpeg_abort_decompress(cinfo);
    return false;
  }
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_abort_decompress(cinfo);
    return false;
  }
  facts->width = static_cast<int>(cinfo->image_width);
  facts->height = static_cast<int>(cinfo->image_height);
  facts->components = cinfo->num_components;
  jpeg_abort_decompress(cinfo);
  return true;
}

struct DecodeJob {
  const uint8_t* data;
  size_t size;
  int x0, x1, y0, y1;    // the picture's part to decode (inside the picture)
  uint8_t* firstRow;     // output of pixel (x0, y0)
  size_t rowBytes;       // distance between output rows
  uint8_t* scratch;      // one row of the picture's width when the crop is wider
  // When set, each row goes from scratch to the sink instead of the output.
  TIJL_JpgToBmp::RowSink sink;
  void* context;
  bool fourBytes;        // B, G, R and a fourth byte a pixel (the sink's rows only)
};

bool Decode(jpeg_decompress_struct* cinfo, ErrorManager* err, const DecodeJob* job) {
  jmp_buf back;
  err->jump = &back;
  if (setjmp(back)) {
    jpeg_abort_decompress(cinfo);
    return false;
  }
  jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
  jpeg_read_header(cinfo, TRUE);
  cinfo->out_color_space = job->fourBytes ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_start_decompress(cinfo);
  // The library rounds the crop's left end down to a block column. Fancy
  // upsampling treats both ends of the crop as picture edges, so the crop
  // takes a margin on both sides: the pixels asked for then come out exactly
  // as in a decode of the whole width.
  JDIMENSION xoff = static_cast<JDIMENSION>(job->x0 > 0 ? job->x0 - 1 : 0);
  const JDIMENSION right = std::min<JDIMENSION>(cinfo->output_width, static_cast<JDIMENSION>(job->x1) + kCropMargin);
  JDIMENSION cropWidth = right - xoff;
  if (cropWidth < cinfo->output_width) {
    jpeg_crop_scanline(cinfo, &xoff, &cropWidth);
  } else {
    xoff = 0;
    cropWidth = cinfo->output_width;
  }
  const bool direct = xoff == static_cast<JDIMENSION>(job->x0) && cropWidth == static_cast<JDIMENSION>(job->x1 - job->x0);
  if (job->y0 > 0) jpeg_skip_scanlines(cinfo, static_cast<JDIMENSION>(job->y0));
  const size_t pixelBytes = job->fourBytes ? 4 : 3;
  const size_t take = static_cast<size_t>(job->x1 - job->x0) * pixelBytes;
  const size_t from = static_cast<size_t>(static_cast<JDIMENSION>(job->x0) - xoff) * pixelBytes;
  uint8_t* out = job->firstRow;
  for (int y = job->y0; y < job->y1; ++y, out += job->rowBytes) {
    JSAMPROW row = direct && !job->sink ? out : job->scratch;
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) break;
    if (job->sink)
      job->sink(job->context, y - job->y0, job->scratch + from);
    else if (!direct)
      std::memcpy(out, job->scratch + from, take);
  }
  jpeg_abort_decompress(cinfo);
  return true;
}

}  // namespace

TIJL_JpgToBmp::TIJL_JpgToBmp() : props_(std::make_unique<Props>()) {
  props_->created = CreateDecompressor(&props_->cinfo, &props_->err);
}

TIJL_JpgToBmp::~TIJL_JpgToBmp() {
  if (props_->created) jpeg_destroy_decompress(&props_->cinfo);
}

int64_t TIJL_JpgToBmp::OutputBytes(const TRect& rect) {
  const int64_t w = static_cast<int64_t>(rect.Right) - rect.Left;
  const int64_t h = static_cast<int64_t>(rect.Bottom) - rect.Top;
  if (w <= 0 || h <= 0) return 0;
  return RowBytes(w) * h;
}

void TIJL_JpgToBmp::LoadFromMrg(int32_t index, Tqm_MrgFile& archive) {
  Loaded = false;
  // The entry's bytes go into the buffer of the pictures before, sized to
  // this entry. An entry whose stated size passes its archive's end raises
  // a read error before its bytes are allocated.
  archive.ReadEntryInto(index, Data);
  ParseHeader();
}

void TIJL_JpgToBmp::LoadFromBytes(const uint8_t* data, size_t size) {
  Loaded = false;
  Data.assign(data, data + size);
  ParseHeader();
}

void TIJL_JpgToBmp::LoadFromBytes(std::vector<uint8_t> bytes) {
  Loaded = false;
  Data = std::move(bytes);
  ParseHeader();
}

void TIJL_JpgToBmp::ParseHeader() {
  Loaded = false;
  if (!props_->created || Data.empty()) return;
  HeaderFacts facts{};
  if (!ReadHeader(&props_->cinfo, &props_->err, Data.data(), Data.size(), &facts)) return;
  // Greyscale and three-component pictures only; CMYK and YCCK are refused.
  if (facts.components != 1 && facts.components != 3) return;
  if (facts.width <= 0 || facts.height <= 0) return;
  Width = facts.width;
  Height = facts.height;
  Channels = facts.components;
  Loaded = true;
}

bool TIJL_JpgToBmp::DecodeRect(uint8_t* buffer, size_t bufferSize, const TRect& rect) {
  if (!Loaded || !buffer) return false;
  const int64_t need = OutputBytes(rect);
  if (need <= 0 || static_cast<uint64_t>(need) > bufferSize) return false;
  const int64_t w = static_cast<int64_t>(rect.Right) - rect.Left;
  const size_t rowBytes = static_cast<size_t>(RowBytes(w));

  const int x0 = static_cast<int>(std::max<int64_t>(rect.Left, 0));
  const int x1 = static_cast<int>(std::min<int64_t>(rect.Right, Width));
  const int y0 = static_cast<int>(std::max<int64_t>(rect.Top, 0));
  const int y1 = static_cast<int>(std::min<int64_t>(rect.Bottom, Height));
  const bool inside = x0 == rect.Left && x1 == rect.Right && y0 == rect.Top && y1 == rect.Bottom;
  if (!inside) {
    std::memset(buffer, 0, static_cast<size_t>(need));
  } else if (rowBytes != static_cast<size_t>(w) * 3) {
    const size_t pad = rowBytes - static_cast<size_t>(w) * 3;
    for (int64_t y = 0; y < rect.Bottom - rect.Top; ++y)
      std::memset(buffer + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(w) * 3, 0, pad);
  }
  if (x0 >= x1 || y0 >= y1) return true;

  if (x1 - x0 < Width) row_.resize(static_cast<size_t>(Width) * 3 + 64);
  DecodeJob job{};
  job.data = Data.data();
  job.size = Data.size();
  job.x0 = x0;
  job.x1 = x1;
  job.y0 = y0;
  job.y1 = y1;
  job.firstRow = buffer + static_cast<size_t>(y0 - rect.Top) * rowBytes + static_cast<size_t>(x0 - rect.Left) * 3;
  job.rowBytes = rowBytes;
  job.scratch = row_.data();
  if (Decode(&props_->cinfo, &props_->err, &job)) return true;
  return Failed();
}

bool TIJL_JpgToBmp::DecodeRows(const TRect& rect, RowSink sink, void* context, RowPixels pixels) {
  if (!Loaded || !sink) return false;
  if (rect.Left < 0 || rect.Top < 0 || rect.Right > Width || rect.Bottom > Height || rect.Right <= rect.Left ||
      rect.Bottom <= rect.Top)
    return false;
  const bool fourBytes = pixels == RowPixels::Bgrx;
  row_.resize(static_cast<size_t>(Width) * (fourBytes ? 4 : 3) + 64);
  DecodeJob job{};
  job.data = Data.data();
  job.size = Data.size();
  job.x0 = rect.Left;
  job.x1 = rect.Right;
  job.y0 = rect.Top;
  job.y1 = rect.Bottom;
  job.scratch = row_.data();
  job.sink = sink;
  job.context = context;
  job.fourBytes = fourBytes;
  if (Decode(&props_->cinfo, &props_->err, &job)) return true;
  return Failed();
}

bool TIJL_JpgToBmp::Failed() {
  LastError = std::string(props_->err.text) + "(" + std::to_string(-props_->err.code) + ")";
  platform::ShowMessageDialog(LastError);
  Loaded = false;
  return false;
}

void BgrxRowTo565(const uint8_t* src, uint16_t* dst, int32_t width) {
  int32_t x = 0;
#if defined(__SSE2__)
  // Eight pixels at a time: each word's 16-bit value is sign-extended from
  // its low half, so the signed narrowing keeps exactly those 16 bits.
  const __m128i red = _mm_set1_epi32(0xF800), green = _mm_set1_epi32(0x07E0), blue = _mm_set1_epi32(0x001F);
  const auto pack = [&](__m128i p) {
    const __m128i v = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 8), red), _mm_and_si128(_mm_srli_epi32(p, 5), green)),
        _mm_and_si128(_mm_srli_epi32(p, 3), blue));
    return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
  };
  for (; x + 8 <= width; x += 8) {
    const uint8_t* p = src + static_cast<size_t>(x) * 4;
    const __m128i lo = pack(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    const __m128i hi = pack(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packs_epi32(lo, hi));
  }
#endif
  for (; x < width; ++x) {
    uint32_t p;
    std::memcpy(&p, src + static_cast<size_t>(x) * 4, 4);  // B | G << 8 | R << 16
    dst[x] = static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
  }
}
