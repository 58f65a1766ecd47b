#include "platform/display.h"

#include <SDL.h>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/cpu_features.h"
#include "platform/dialog.h"
#include "platform/x11_present.h"

namespace platform {

FrameBuffer::FrameBuffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

void FrameBuffer::Fill(uint16_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

bool HeadlessRequested() {
  const char* env = std::getenv("FALRENNE_HEADLESS");
  return env && *env && std::strcmp(env, "0") != 0;
}

Display::Display() : composed_(MakeZeroedFrame<uint16_t>(static_cast<size_t>(kViewWidth) * kViewHeight)) {}

Display::~Display() { Close(); }

bool Display::Open(const DisplayOptions& options) {
  Close();
  error_.clear();
  title_ = options.gbkTitle;
  // The window opens as a window; SetFullScreen changes it.
  fullScreen_ = false;
  headless_ = options.headless || HeadlessRequested();
  // The frame kept is black again. Fresh from the constructor it is zero
  // already; once written, it is cleared in place (handing its pages back
  // would break up the large page it lies on).
  if (composedWritten_) std::memset(composed_.get(), 0, static_cast<size_t>(kViewWidth) * kViewHeight * 2);
  composedWritten_ = false;
  presents_ = 0;
  shown_ = 0;
  stale_ = true;
  if (headless_) {
    open_ = true;
    return true;
  }
  // The game draws no composition text: the input method shows its own.
  SDL_SetHint("SDL_IME_SHOW_UI", "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // Without a screen SDL falls back on its offscreen driver by itself: a
  // window there is seen by nobody, and a box on it would wait for ever.
  // Only a driver asked for by name (the tests' dummy one) opens unseen.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "offscreen") == 0 && !(asked && *asked)) {
    error_ = "no screen to open the window on (DISPLAY is not set or cannot be reached)";
    Close();
    return false;
  }
  const int scale = std::clamp(options.windowScale, 1, 8);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  part_ = {0, 0, 0, 0};
  if (options.partWidth > 0 && options.partHeight > 0) {
    const int x = std::clamp(options.partX, 0, kViewWidth - 1), y = std::clamp(options.partY, 0, kViewHeight - 1);
    part_ = {x, y, std::min(options.partWidth, kViewWidth - x), std::min(options.partHeight, kViewHeight - y)};
    flags = SDL_WINDOW_ALLOW_HIGHDPI;  // at the part's own size
  }
  const int windowW = part_.w > 0 ? part_.w : kViewWidth * scale;
  const int windowH = part_.w > 0 ? part_.h : kViewHeight * scale;
  const std::string utf8 = GbkToUtf8(title_);
  // The window's surface is the system's own picture (shared memory under
  // X11), not a texture of a renderer made behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH, flags);
  rendererTried_ = false;
  // A window of the picture's own size (or of a part of it) shows it
  // through its surface; a scaled one may take the renderer.
  const bool ownSize = scale == 1 || part_.w > 0;
  if (window_ && !(ownSize ? SDL_GetWindowSurface(window_) || MakeScaledRenderer()
                           : MakeScaledRenderer() || SDL_GetWindowSurface(window_))) {
    error_ = SDL_GetError();
    Close();
    return false;
  }
  if (!window_) {
    error_ = SDL_GetError();
    Close();
    return false;
  }
  if (part_.w == 0) SDL_SetWindowMinimumSize(window_, kViewWidth / 2, kViewHeight / 2);
  SDL_AddEventWatch(&Display::WatchWindow, this);
  SetDialogParent(window_);
  open_ = true;
  return true;
}

void Display::Close() {
  if (window_) SetDialogParent(nullptr);
  if (window_) SDL_DelEventWatch(&Display::WatchWindow, this);
  x11_.reset();
  x11Tried_ = false;
  x11Shown_ = false;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdlStarted_ = false;
  open_ = false;
}

void Display::WindowPosition(int& x, int& y) const {
  x = 0, y = 0;
  if (window_) SDL_GetWindowPosition(window_, &x, &y);
}

void Display::SetTitle(const std::string& gbkTitle) {
  title_ = gbkTitle;
  if (window_) SDL_SetWindowTitle(window_, GbkToUtf8(title_).c_str());
}

bool Display::SetFullScreen(bool fullScreen) {
  if (window_ && SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  fullScreen_ = fullScreen;
  return true;
}

namespace {

constexpr int kChunkPixels = Display::kChunkPixels;
constexpr int kChunks = kViewWidth / kChunkPixels;
constexpr uint64_t kEveryChunk = (uint64_t{1} << kChunks) - 1;
static_assert(kViewWidth % kChunkPixels == 0 && kChunks <= 64);

// The row steps below come in three widths: 16 bytes (SSE2, every x86-64
// processor), 32 bytes (AVX2) and 64 bytes (AVX-512): the widest the
// processor has, chosen once. The wide ones take two chunks a step in the
// change test and a whole cache line of the window's surface a store in the
// widen.
#if defined(__x86_64__)
bool HasWideSteps() {
  static const bool has = Avx512Allowed();
  return has;
}
bool HasAvx2Steps() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
Display::RowSteps g_widestAllowed = Display::RowSteps::Wide;
bool WideSteps() { return g_widestAllowed == Display::RowSteps::Wide && HasWideSteps(); }
bool Avx2Steps() { return g_widestAllowed != Display::RowSteps::Narrow && HasAvx2Steps(); }
#endif

// The chunks of a row that differ from the row kept, copied into it; bit i
// of the answer is set when pixels 16i .. 16i + 15 changed. A step whose
// pixels all match stores nothing; one that differs anywhere is stored whole
// (its matching pixels are the same values). The test and the copy are one
// pass over the row: a still row is read once, as a comparison of the whole
// row would read it, and a changed one is not read again from its start.
#if defined(__SSE2__)
uint64_t CopyChangedChunksNarrow(const uint16_t* s, uint16_t* d) {
  uint64_t changed = 0;
  for (int c = 0; c < kChunks; ++c, s += kChunkPixels, d += kChunkPixels) {
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
    const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 8));
    if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a0, b0), _mm_cmpeq_epi16(a1, b1))) == 0xFFFF) continue;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), a1);
    changed |= uint64_t{1} << c;
  }
  return changed;
}
#else
uint64_t CopyChangedChunksNarrow(const uint16_t* s, uint16_t* d) {
  uint64_t changed = 0;
  for (int c = 0; c < kChunks; ++c, s += kChunkPixels, d += kChunkPixels) {
    if (std::memcmp(d, s, kChunkPixels * 2) == 0) continue;
    std::memcpy(d, s, kChunkPixels * 2);
    changed |= uint64_t{1} << c;
  }
  return changed;
}
#endif

#if defined(__x86_64__)
static_assert(kChunkPixels * 2 == 32, "an AVX2 step is one chunk");
[[gnu::target("avx2")]] inline __m256i Load32(const uint16_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
// One chunk a step, four steps tested together: a group of four that
// matches costs one branch. That branch is not foreseen along a moving
// crowd, whose changed chunks follow no pattern; a row that changed in the
// frame before (busy) takes the form without it, where each chunk is
// stored whole (its matching pixels are the same values) and its bit comes
// from the same comparison. A masked store there measured the same where
// the code happened to lie and up to 3 % of the frame slower elsewhere.
[[gnu::target("avx2")]] uint64_t CopyChangedChunksAvx2(const uint16_t* s, uint16_t* d, bool busy) {
  uint64_t changed = 0;
  if (busy) {
    const __m256i ones = _mm256_set1_epi32(-1);
    for (int c = 0; c < kChunks; ++c, s += kChunkPixels, d += kChunkPixels) {
      const __m256i a = Load32(s);
      const __m256i same = _mm256_cmpeq_epi32(a, Load32(d));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), a);
      changed |= uint64_t{_mm256_testc_si256(same, ones) == 0} << c;
    }
    return changed;
  }
  int c = 0;
  for (; c + 4 <= kChunks; c += 4, s += 4 * kChunkPixels, d += 4 * kChunkPixels) {
    const __m256i a[4] = {Load32(s), Load32(s + 16), Load32(s + 32), Load32(s + 48)};
    const __m256i e[4] = {_mm256_cmpeq_epi16(a[0], Load32(d)), _mm256_cmpeq_epi16(a[1], Load32(d + 16)),
                          _mm256_cmpeq_epi16(a[2], Load32(d + 32)), _mm256_cmpeq_epi16(a[3], Load32(d + 48))};
    const __m256i all = _mm256_and_si256(_mm256_and_si256(e[0], e[1]), _mm256_and_si256(e[2], e[3]));
    if (_mm256_movemask_epi8(all) == -1) continue;
    // A group that differs is stored whole, without a branch a chunk (which
    // chunks of a moving crowd differ does not follow a pattern).
    uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 16 * k), a[k]);
      bits |= uint64_t{_mm256_movemask_epi8(e[k]) != -1} << k;
    }
    changed |= bits << c;
  }
  for (; c < kChunks; ++c, s += kChunkPixels, d += kChunkPixels) {
    const __m256i a = Load32(s);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(a, Load32(d))) == -1) continue;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), a);
    changed |= uint64_t{1} << c;
  }
  return changed;
}

// The change test reads two frames that have left the caches (the back
// buffer was drawn over since the frame before, the kept one evicted by the
// drawing): the four lines a row ahead of a group of four steps are asked
// for while the group is compared. That took 2 us off the test's 16.5 us
// over a walking crowd's frames; the AVX2 form, slower, gained nothing from
// it. Past the frame's last row the addresses point at nothing: they are
// made as numbers, and a prefetch does not fault.
[[gnu::always_inline]] inline void FetchRowAhead(const uint16_t* s, const uint16_t* d) {
  const uintptr_t ahead = kViewWidth * sizeof(uint16_t);
  for (uintptr_t line = 0; line < 4 * 64; line += 64) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(s) + ahead + line), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(d) + ahead + line), _MM_HINT_T0);
  }
}

static_assert(kChunks % 2 == 0, "the wide change test takes two chunks a step");
// Two chunks a step, four steps tested together.
[[gnu::target("avx512f,avx512bw")]] uint64_t CopyChangedChunksWide(const uint16_t* s, uint16_t* d) {
  constexpr int kSteps = kChunks / 2;
  uint64_t changed = 0;
  int k = 0;
  for (; k + 4 <= kSteps; k += 4, s += 8 * kChunkPixels, d += 8 * kChunkPixels) {
    FetchRowAhead(s, d);
    const __m512i a[4] = {_mm512_loadu_si512(s), _mm512_loadu_si512(s + 32), _mm512_loadu_si512(s + 64),
                          _mm512_loadu_si512(s + 96)};
    const __mmask32 m[4] = {_mm512_cmpneq_epi16_mask(a[0], _mm512_loadu_si512(d)),
                            _mm512_cmpneq_epi16_mask(a[1], _mm512_loadu_si512(d + 32)),
                            _mm512_cmpneq_epi16_mask(a[2], _mm512_loadu_si512(d + 64)),
                            _mm512_cmpneq_epi16_mask(a[3], _mm512_loadu_si512(d + 96))};
    if ((m[0] | m[1] | m[2] | m[3]) == 0) continue;
    // As in the AVX2 form: a group that differs is stored whole.
    uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      _mm512_storeu_si512(d + 32 * i, a[i]);
      bits |= (uint64_t{(m[i] & 0xFFFFu) != 0} | uint64_t{(m[i] >> 16) != 0} << 1) << (2 * i);
    }
    changed |= bits << (2 * k);
  }
  for (; k < kSteps; ++k, s += 2 * kChunkPixels, d += 2 * kChunkPixels) {
    const __m512i a = _mm512_loadu_si512(s);
    const __mmask32 differ = _mm512_cmpneq_epi16_mask(a, _mm512_loadu_si512(d));
    if (!differ) continue;
    _mm512_storeu_si512(d, a);
    changed |= (uint64_t{(differ & 0xFFFFu) != 0} | uint64_t{(differ >> 16) != 0} << 1) << (2 * k);
  }
  return changed;
}
#endif

uint64_t CopyChangedChunks(const uint16_t* s, uint16_t* d, bool busy) {
#if defined(__x86_64__)
  if (WideSteps()) return CopyChangedChunksWide(s, d);
  if (Avx2Steps()) return CopyChangedChunksAvx2(s, d, busy);
#else
  (void)busy;
#endif
  return CopyChangedChunksNarrow(s, d);
}

}  // namespace

bool Display::UseRowSteps(RowSteps widest) {
#if defined(__x86_64__)
  g_widestAllowed = widest;
  switch (widest) {
    case RowSteps::Wide:
      return HasWideSteps();
    case RowSteps::Avx2:
      return HasAvx2Steps();
    case RowSteps::Narrow:
      return true;
  }
  return false;
#else
  (void)widest;
  return widest == RowSteps::Narrow;
#endif
}

bool Display::Compose(const uint16_t* pixels, int pitchBytes) {
  const bool source = pixels && pitchBytes >= kViewWidth * 2;
  const bool top = topShown_ && !top_.empty();
  const int x0 = std::max(topX_, 0), x1 = std::min(topX_ + topW_, kViewWidth);
  const int y0 = std::max(topY_, 0), y1 = std::min(topY_ + topH_, kViewHeight);
  const auto* src = reinterpret_cast<const uint8_t*>(pixels);
  bool changed = false;
  uint16_t row[kViewWidth];
  composedWritten_ = true;
  // A stale screen takes every row: its pages are all written now.
  if (stale_ && source) PrefaultBlock(composed_.get(), static_cast<size_t>(kViewWidth) * kViewHeight * 2);
  for (int y = 0; y < kViewHeight; ++y) {
    uint16_t* d = composed_.get() + static_cast<size_t>(y) * kViewWidth;
    const void* s = source ? src + static_cast<size_t>(y) * static_cast<size_t>(pitchBytes) : static_cast<const void*>(d);
    if (top && y >= y0 && y < y1 && x0 < x1) {
      // The row with the top layer laid over it, built aside first.
      std::memcpy(row, s, sizeof row);
      const uint16_t* t = top_.data() + static_cast<size_t>(y - topY_) * static_cast<size_t>(topW_);
      for (int x = x0; x < x1; ++x)
        if (const uint16_t p = t[x - topX_]; p != 0) row[x] = p;
      s = row;
    }
    uint64_t chunks = 0;
    if (s != d) {
      // A stale screen takes every row: no reading of the old one.
      if (stale_) {
        std::memcpy(d, s, sizeof row);
        chunks = kEveryChunk;
      } else {
        chunks = CopyChangedChunks(static_cast<const uint16_t*>(s), d, changedChunks_[static_cast<size_t>(y)] != 0);
      }
    }
    changedChunks_[static_cast<size_t>(y)] = chunks;
    if (chunks) {
      if (!changed) changedFrom_ = y;
      changedTo_ = y + 1;
      changed = true;
    }
  }
  return changed;
}

// Called by SDL on the main thread as events are pumped: a window shown
// again, exposed or resized needs its picture drawn again.
int Display::WatchWindow(void* self, SDL_Event* event) {
  auto* d = static_cast<Display*>(self);
  if (event->type == SDL_WINDOWEVENT && d->window_ && event->window.windowID == SDL_GetWindowID(d->window_)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        d->stale_ = true;
        break;
      default:
        break;
    }
  }
  return 0;
}

void Display::Present(const uint16_t* pixels, int pitchBytes) {
  const bool whole = stale_;
  const bool changed = Compose(pixels, pitchBytes);
  ++presents_;
  // A static screen costs nothing: the same frame is not sent again.
  if (!stale_ && !changed) return;
  stale_ = false;
  ++shown_;
  if (window_) PresentToWindow(whole);
}

namespace {

// RGB565 to the 8-bit channels of a 32-bit pixel (red highest), each
// channel's top bits repeated into its low ones.
#if defined(__SSE2__)
// Eight pixels a step, up to the last whole eight; returns how many were
// widened. Stream: the stores go past the caches (d on a 16-byte boundary).
template <bool Stream>
int WidenEights(const uint16_t* s, uint32_t* d, int n) {
  const __m128i five = _mm_set1_epi16(31), six = _mm_set1_epi16(63);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i r = _mm_srli_epi16(p, 11);
    const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), six);
    const __m128i b = _mm_and_si128(p, five);
    const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
    const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4));
    const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
    const __m128i gb = _mm_or_si128(_mm_slli_epi16(g8, 8), b8);
    const __m128i lo = _mm_unpacklo_epi16(gb, r8), hi = _mm_unpackhi_epi16(gb, r8);
    if constexpr (Stream) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(d + x), lo);
      _mm_stream_si128(reinterpret_cast<__m128i*>(d + x + 4), hi);
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), lo);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 4), hi);
    }
  }
  return x;
}
#endif

#if defined(__x86_64__)
// Thirty-two pixels widened as above in 16-bit lanes, then each pixel's
// green-blue and red words interleaved into its 32-bit pixel: pixels 0..15
// in lo, 16..31 in hi.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline void WidenThirtyTwo(__m512i p, __m512i& lo,
                                                                                  __m512i& hi) {
  // Word i of each half: green-blue word j (< 32) or red word j - 32.
  alignas(64) static constexpr uint16_t kLow[32] = {0,  32, 1,  33, 2,  34, 3,  35, 4,  36, 5,  37, 6,  38, 7,  39,
                                                    8,  40, 9,  41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15, 47};
  alignas(64) static constexpr uint16_t kHigh[32] = {16, 48, 17, 49, 18, 50, 19, 51, 20, 52, 21, 53, 22, 54, 23, 55,
                                                     24, 56, 25, 57, 26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63};
  const __m512i five = _mm512_set1_epi16(31), six = _mm512_set1_epi16(63);
  const __m512i r = _mm512_srli_epi16(p, 11);
  const __m512i g = _mm512_and_si512(_mm512_srli_epi16(p, 5), six);
  const __m512i b = _mm512_and_si512(p, five);
  const __m512i r8 = _mm512_or_si512(_mm512_slli_epi16(r, 3), _mm512_srli_epi16(r, 2));
  const __m512i g8 = _mm512_or_si512(_mm512_slli_epi16(g, 2), _mm512_srli_epi16(g, 4));
  const __m512i b8 = _mm512_or_si512(_mm512_slli_epi16(b, 3), _mm512_srli_epi16(b, 2));
  const __m512i gb = _mm512_or_si512(_mm512_slli_epi16(g8, 8), b8);
  lo = _mm512_permutex2var_epi16(gb, _mm512_load_si512(kLow), r8);
  hi = _mm512_permutex2var_epi16(gb, _mm512_load_si512(kHigh), r8);
}

// Thirty-two pixels a step (sixteen for a last half step), up to the last
// whole sixteen; returns how many were widened. d is on a 64-byte boundary:
// each store is a whole cache line past the caches.
[[gnu::target("avx512f,avx512bw")]] int WidenThirtyTwos(const uint16_t* s, uint32_t* d, int n) {
  int x = 0;
  __m512i lo, hi;
  for (; x + 32 <= n; x += 32) {
    WidenThirtyTwo(_mm512_loadu_si512(s + x), lo, hi);
    _mm512_stream_si512(reinterpret_cast<__m512i*>(d + x), lo);
    _mm512_stream_si512(reinterpret_cast<__m512i*>(d + x + 16), hi);
  }
  if (x + 16 <= n) {
    WidenThirtyTwo(_mm512_maskz_loadu_epi16(0xFFFF, s + x), lo, hi);  // the other sixteen not read
    _mm512_stream_si512(reinterpret_cast<__m512i*>(d + x), lo);
    x += 16;
  }
  return x;
}
#endif

// The window's surface is read next by the X server, not by this program: a
// run on a 16-byte boundary is stored past the caches, which keep the frames
// being drawn (the caller fences the stores before the server is told). The
// wide steps take only a run on a 64-byte boundary; any other run takes the
// 16-byte steps.
void WidenRow(const uint16_t* s, uint32_t* d, int n) {
  int x = 0;
#if defined(__x86_64__)
  if (WideSteps() && (reinterpret_cast<uintptr_t>(d) & 63) == 0) x = WidenThirtyTwos(s, d, n);
#endif
#if defined(__SSE2__)
  if (x == 0) {
    x = (reinterpret_cast<uintptr_t>(d) & 15) == 0 ? WidenEights<true>(s, d, n) : WidenEights<false>(s, d, n);
  }
#endif
  for (; x < n; ++x) {
    const uint32_t p = s[x];
    const uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    d[x] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
  }
}

// GL_RENDERER of the current context's driver names a software rasteriser.
bool SoftwareGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  if (!name) return false;
  const std::string n(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
    if (n.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

bool Display::MakeScaledRenderer() {
  if (rendererTried_) return renderer_ != nullptr;
  rendererTried_ = true;
  // SDL may make the window again for the renderer (a new window on an X
  // server): the picture of the old one goes.
  x11_.reset();
  x11Tried_ = false;
  x11Shown_ = false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) return false;
  SDL_RendererInfo info{};
  const bool gl = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0;
  if (!gl || !SoftwareGlRenderer())
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kViewWidth, kViewHeight);
  if (!texture_) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  return true;
}

void Display::PresentToWindow(bool whole) {
  if (part_.w > 0) return PresentPart();
  int y0 = changedFrom_, y1 = changedTo_;
  if (whole) y0 = 0, y1 = kViewHeight;
  if (!texture_) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    // A scaled window tries the accelerated renderer once.
    if ((w != kViewWidth || h != kViewHeight) && MakeScaledRenderer()) whole = true;
    if (!texture_ && PresentToX11(y0, y1, whole, w, h)) return;
    x11Shown_ = false;
    if (!texture_ && PresentToSurface(y0, y1, whole)) return;
    if (!texture_) return;
  }
  SDL_UpdateTexture(texture_, nullptr, composed_.get(), kViewWidth * 2);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const Rect r = PictureRect(ow, oh);
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

int Display::ChangedRects(int y0, int y1, bool whole, SDL_Rect* rects) const {
  if (whole) {
    rects[0] = {0, y0, kViewWidth, y1 - y0};
    return y1 > y0 ? 1 : 0;
  }
  // The changed chunks of each band of rows, as the rectangle around them
  // from the first changed row to the last; a band that spans the same
  // columns as the rectangle just above it, touching it, widens that one.
  int n = 0;
  for (int band = y0 - y0 % kBandRows; band < y1; band += kBandRows) {
    uint64_t chunks = 0;
    int first = -1, last = -1;
    for (int y = std::max(band, y0); y < std::min(band + kBandRows, y1); ++y) {
      const uint64_t c = changedChunks_[static_cast<size_t>(y)];
      if (!c) continue;
      chunks |= c;
      if (first < 0) first = y;
      last = y;
    }
    if (!chunks) continue;
    const int left = std::countr_zero(chunks) * kChunkPixels;
    const int right = (64 - std::countl_zero(chunks)) * kChunkPixels;
    SDL_Rect* above = n ? &rects[n - 1] : nullptr;
    if (above && above->x == left && above->w == right - left && above->y + above->h == first) {
      above->h = last + 1 - above->y;
    } else {
      rects[n++] = {left, first, right - left, last + 1 - first};
    }
  }
  return n;
}

void Display::WidenChanged(int y0, int y1, bool whole, uint8_t* pixels, size_t pitch) const {
  for (int y = y0; y < y1; ++y) {
    uint64_t chunks = whole ? kEveryChunk : changedChunks_[static_cast<size_t>(y)];
    const uint16_t* from = composed_.get() + static_cast<size_t>(y) * kViewWidth;
    auto* to = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch);
    while (chunks) {
      // A run of changed chunks at a time.
      const int first = std::countr_zero(chunks);
      const int run = std::countr_one(chunks >> first);
      const int x = first * kChunkPixels;
      WidenRow(from + x, to + x, run * kChunkPixels);
      chunks &= ~(((uint64_t{1} << run) - 1) << first);
    }
  }
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

bool Display::PresentToX11(int y0, int y1, bool whole, int w, int h) {
  if (w != kViewWidth || h != kViewHeight) return false;
  // A window made again by SDL is another window of the server's (it comes
  // shown and exposed, so with a whole frame).
  if (x11_ && whole && !x11_->Shows(window_)) {
    x11_.reset();
    x11Tried_ = false;
  }
  if (!x11_ && !x11Tried_) {
    x11Tried_ = true;
    x11_ = X11Present::Start(window_, kViewWidth, kViewHeight);
    x11Shown_ = false;
  }
  if (!x11_) return false;
  // Its picture holds only what went through it: after a frame sent
  // another way, or at first, every row.
  if (!x11Shown_) whole = true;
  if (whole) y0 = 0, y1 = kViewHeight;
  SDL_Rect rects[kViewHeight / kBandRows + 1];
  const int count = ChangedRects(y0, y1, whole, rects);
  if (!count) return true;
  x11_->WaitForServer();
  WidenChanged(y0, y1, whole, x11_->Pixels(), x11_->Pitch());
  X11Present::Span spans[kViewHeight / kBandRows + 1];
  for (int i = 0; i < count; ++i) spans[i] = {rects[i].x, rects[i].y, rects[i].w, rects[i].h};
  x11_->Put(spans, count);
  x11Shown_ = true;
  return true;
}

void Display::PresentPart() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || SDL_LockSurface(surface) != 0) return;
  const int w = std::min(part_.w, surface->w), h = std::min(part_.h, surface->h);
  const uint16_t* from =
      composed_.get() + static_cast<size_t>(part_.y) * kViewWidth + static_cast<size_t>(part_.x);
  const uint32_t format = surface->format->format;
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    // Widened as the game's window widens its frame.
    for (int y = 0; y < h; ++y)
      WidenRow(from + static_cast<size_t>(y) * kViewWidth,
               reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                           static_cast<size_t>(y) * static_cast<size_t>(surface->pitch)),
               w);
#if defined(__SSE2__)
    _mm_sfence();
#endif
  } else if (w > 0 && h > 0) {
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB565, from, kViewWidth * 2, format, surface->pixels, surface->pitch);
  }
  SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

bool Display::PresentToSurface(int y0, int y1, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || SDL_LockSurface(surface) != 0) return false;
  const uint32_t format = surface->format->format;
  const bool wide = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  // A new surface (the window's first, or one made after a resize) is
  // written in full: its pages are mapped in with one call rather than a
  // fault each (a shared-memory surface of 800 x 600 holds 469 of them).
  if (surface->pixels != surfaceMapped_) {
    PrefaultBlock(surface->pixels, static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h));
    surfaceMapped_ = surface->pixels;
  }
  if (surface->w == kViewWidth && surface->h == kViewHeight) {
    SDL_Rect rects[kViewHeight / kBandRows + 1];
    const int count = ChangedRects(y0, y1, whole, rects);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const size_t pitch = static_cast<size_t>(surface->pitch);
    if (wide) {
      // The surface keeps the frame shown before: only the chunks that
      // changed are widened into it.
      WidenChanged(y0, y1, whole, pixels, pitch);
    } else {
      for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        const uint16_t* from = composed_.get() + static_cast<size_t>(r.y) * kViewWidth + static_cast<size_t>(r.x);
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB565, from, kViewWidth * 2, format,
                          pixels + static_cast<size_t>(r.y) * pitch +
                              static_cast<size_t>(r.x) * static_cast<size_t>(surface->format->BytesPerPixel),
                          surface->pitch);
      }
    }
    SDL_UnlockSurface(surface);
    if (count) SDL_UpdateWindowSurfaceRects(window_, rects, count);
    return true;
  }
  SDL_UnlockSurface(surface);
  // Scaled: the whole picture stretched (nearest pixel, as the renderer
  // draws it), black around it.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(composed_.get(), kViewWidth, kViewHeight, 16,
                                                            kViewWidth * 2, SDL_PIXELFORMAT_RGB565);
  if (!picture) return false;
  const Rect r = PictureRect(surface->w, surface->h);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_BlitScaled(picture, nullptr, surface, &dst);
  SDL_FreeSurface(picture);
  SDL_UpdateWindowSurface(window_);
  return true;
}

void Display::SetTopLayer(const uint16_t* pixels, int width, int height, int pitchBytes) {
  if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 2) {
    ClearTopLayer();
    return;
  }
  topW_ = width;
  topH_ = height;
  top_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const auto* src = reinterpret_cast<const uint8_t*>(pixels);
  for (int y = 0; y < height; ++y)
    std::memcpy(top_.data() + static_cast<size_t>(y) * static_cast<size_t>(width), src + static_cast<size_t>(y) * static_cast<size_t>(pitchBytes),
                static_cast<size_t>(width) * 2);
  topShown_ = true;
}

void Display::MoveTopLayer(int x, int y) {
  topX_ = x;
  topY_ = y;
}

void Display::ClearTopLayer() {
  top_.clear();
  topW_ = topH_ = 0;
  topShown_ = false;
}

uint16_t Display::LastPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kViewWidth || y >= kViewHeight) return 0;
  return composed_.get()[static_cast<size_t>(y) * kViewWidth + static_cast<size_t>(x)];
}

void Display::WindowSize(int& w, int& h) const {
  if (window_) {
    SDL_GetWindowSize(window_, &w, &h);
  } else {
    w = headlessW_;
    h = headlessH_;
  }
}

void Display::SetHeadlessWindowSize(int w, int h) {
  headlessW_ = std::max(w, 1);
  headlessH_ = std::max(h, 1);
}

uint32_t Display::WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

Display::Rect Display::PictureRect(int w, int h) const {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // The largest 4:3 rectangle that fits, centred.
  int pw = w, ph = static_cast<int>(static_cast<int64_t>(w) * kViewHeight / kViewWidth);
  if (ph > h) {
    ph = h;
    pw = static_cast<int>(static_cast<int64_t>(h) * kViewWidth / kViewHeight);
  }
  pw = std::max(pw, 1);
  ph = std::max(ph, 1);
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

void Display::WindowToView(int wx, int wy, int& vx, int& vy) const {
  if (part_.w > 0 && window_) {
    vx = std::clamp(wx + part_.x, part_.x, part_.x + part_.w - 1);
    vy = std::clamp(wy + part_.y, part_.y, part_.y + part_.h - 1);
    return;
  }
  int w = 0, h = 0;
  WindowSize(w, h);
  const Rect r = PictureRect(w, h);
  vx = static_cast<int>(static_cast<int64_t>(wx - r.x) * kViewWidth / r.w);
  vy = static_cast<int>(static_cast<int64_t>(wy - r.y) * kViewHeight / r.h);
  if (wx < r.x) vx = 0;
  if (wy < r.y) vy = 0;
  vx = std::clamp(vx, 0, kViewWidth - 1);
  vy = std::clamp(vy, 0, kViewHeight - 1);
}

void Display::ViewToWindow(int vx, int vy, int& wx, int& wy) const {
  if (part_.w > 0 && window_) {
    wx = vx - part_.x;
    wy = vy - part_.y;
    return;
  }
  int w = 0, h = 0;
  WindowSize(w, h);
  const Rect r = PictureRect(w, h);
  wx = r.x + static_cast<int>(static_cast<int64_t>(vx) * r.w / kViewWidth);
  wy = r.y + static_cast<int>(static_cast<int64_t>(vy) * r.h / kViewHeight);
}

}  // namespace platform
