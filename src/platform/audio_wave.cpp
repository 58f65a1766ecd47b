/*
 * Turns RIFF WAVE bytes into stereo float frames and builds such files from raw PCM. Decoding goes
 * in three steps: a walk over the chunk headers records where format and data lie, the format
 * bytes are parsed and checked, and the sample bytes are converted. The walk fetches its bytes
 * through a reader callback, so the source need not be in memory; a second overload wraps a buffer
 * in such a callback. No state is kept between calls.
 */
#include "platform/audio_wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Puts the first character in the lowest byte, so the result equals what U32 reads from the same
// four bytes in file order. The casts through uint8_t keep a negative char from spreading its sign
// into the higher bytes.
constexpr uint32_t FourCc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

constexpr uint32_t kRiff = FourCc('R', 'I', 'F', 'F');
constexpr uint32_t kWave = FourCc('W', 'A', 'V', 'E');
constexpr uint32_t kFmt = FourCc('f', 'm', 't', ' ');
constexpr uint32_t kData = FourCc('d', 'a', 't', 'a');

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;

// Built byte by byte, so neither the alignment of p nor the byte order of the host matters: 0x34
// 0x12 gives 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

const char* WaveStatusText(WaveStatus status) {
  switch (status) {
    case WaveStatus::Ok: return "ok";
    case WaveStatus::NotWave: return "not a RIFF WAVE file";
    case WaveStatus::FormatTooLarge: return "format chunk too large";
    case WaveStatus::FormatTruncated: return "format chunk runs past the end";
    case WaveStatus::ReadFailed: return "read failed";
    case WaveStatus::NotPcm: return "no playable PCM format";
  }
  return "unknown";
}

WaveStatus ReadWaveLayout(uint32_t fileSize, const WaveReader& read, WaveLayout& out) {
  out = WaveLayout{};
  uint8_t head[12];
  // Also makes sure that fileSize - pos cannot wrap on the first round, where pos is 12.
  if (fileSize < sizeof head) return WaveStatus::NotWave;
  if (!read(0, head, sizeof head)) return WaveStatus::ReadFailed;
  if (U32(head) != kRiff || U32(head + 8) != kWave) return WaveStatus::NotWave;

  // 64-bit positions: a chunk size near 4 GiB cannot wrap around.
  uint64_t pos = 12;
  // pos is at most fileSize here, because the break at the bottom leaves as soon as it reaches the
  // end.
  while (fileSize - pos >= 8) {
    uint8_t chunk[8];
    if (!read(static_cast<uint32_t>(pos), chunk, sizeof chunk)) return WaveStatus::ReadFailed;
    const uint32_t id = U32(chunk);
    const uint32_t size = U32(chunk + 4);
    if (id == 0) break;
    const uint64_t body = pos + 8;
    const uint64_t remaining = fileSize - body;
    uint64_t next;
    if (id == kFmt) {
      // Checked before the buffer is sized, so a corrupt size field cannot cause an allocation
      // above the limit.
      if (size > kMaxWaveFormatChunk) return WaveStatus::FormatTooLarge;
      if (size > remaining) return WaveStatus::FormatTruncated;
      out.format.assign(size, 0);
      if (size > 0 && !read(static_cast<uint32_t>(body), out.format.data(), size)) return WaveStatus::ReadFailed;
      out.hasFormat = true;
      next = body + size;
    } else if (id == kData) {
      out.hasData = true;
      out.dataStart = static_cast<uint32_t>(body);
      // A chunk that claims 1000 bytes with 600 left gets dataSize 600 and dataClamped true; next
      // then equals fileSize and the walk ends.
      out.dataClamped = size > remaining;
      out.dataSize = static_cast<uint32_t>(std::min<uint64_t>(size, remaining));
      next = body + out.dataSize;
    } else {
      // Ends with Ok rather than an error, so a format and data found earlier still count.
      if (size > remaining) break;
      next = body + size;
    }
    pos = next;  // at least 8 bytes further on every round
    if (pos >= fileSize) break;
  }
  return WaveStatus::Ok;
}

WaveStatus ReadWaveLayout(const uint8_t* data, size_t size, WaveLayout& out) {
  // Offsets in the layout are 32 bits wide, so a longer buffer is treated as ending at UINT32_MAX.
  const uint32_t fileSize = static_cast<uint32_t>(std::min<size_t>(size, UINT32_MAX));
  return ReadWaveLayout(
      fileSize,
      [&](uint32_t offset, uint8_t* dst, uint32_t count) {
        // Compares count with what is left instead of adding it to offset, since the 32-bit sum
        // could wrap.
        if (offset > fileSize || count > fileSize - offset) return false;
        if (count > 0) std::memcpy(dst, data + offset, count);
        return true;
      },
      out);
}

bool ParsePcmFormat(const uint8_t* fmt, size_t size, WaveFormat& out) {
  if (size < 16) return false;
  WaveFormat f;
  f.formatTag = U16(fmt);
  f.channels = U16(fmt + 2);
  f.samplesPerSec = U32(fmt + 4);
  f.avgBytesPerSec = U32(fmt + 8);
  f.blockAlign = U16(fmt + 12);
  f.bitsPerSample = U16(fmt + 14);
  // The sub-format is checked but not stored: formatTag stays 0xFFFE in the result.
  if (f.formatTag == kTagExtensible) {
    // cbSize (2), valid bits (2), channel mask (4), then the sub-format GUID
    // whose first two bytes carry the format tag.
    if (size < 40 || U16(fmt + 24) != kTagPcm) return false;
  } else if (f.formatTag != kTagPcm) {
    return false;
  }
  if (f.channels != 1 && f.channels != 2) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  if (f.samplesPerSec < kMinWaveRate || f.samplesPerSec > kMaxWaveRate) return false;
  // DecodePcm steps by blockAlign and reads a full sample per channel, so the two have to agree: 2
  // channels of 16 bits need 4.
  if (f.blockAlign != f.channels * f.bitsPerSample / 8) return false;
  // Written after the last check, so out is unchanged when the format is refused.
  out = f;
  return true;
}

bool ParsePcmFormat(const std::vector<uint8_t>& fmt, WaveFormat& out) {
  return ParsePcmFormat(fmt.data(), fmt.size(), out);
}

void DecodePcm(const WaveFormat& format, const uint8_t* data, size_t size, std::vector<float>& out) {
  if (format.blockAlign == 0) return;
  const size_t frames = size / format.blockAlign;
  out.reserve(out.size() + frames * 2);
  const bool stereo = format.channels == 2;
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* p = data + i * format.blockAlign;
    float l, r;
    if (format.bitsPerSample == 8) {
      // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about 0.992.
      // 16-bit samples are signed and divided by 32768.
      l = (static_cast<int>(p[0]) - 128) / 128.0f;
      r = stereo ? (static_cast<int>(p[1]) - 128) / 128.0f : l;
    } else {
      l = static_cast<int16_t>(U16(p)) / 32768.0f;
      r = stereo ? static_cast<int16_t>(U16(p + 2)) / 32768.0f : l;
    }
    out.push_back(l);
    out.push_back(r);
  }
}

bool DecodeWave(const uint8_t* data, size_t size, PcmClip& out, WaveStatus* status) {
  WaveLayout layout;
  WaveStatus s = ReadWaveLayout(data, size, layout);
  WaveFormat format;
  if (s == WaveStatus::Ok && !(layout.hasFormat && ParsePcmFormat(layout.format, format))) s = WaveStatus::NotPcm;
  if (status) *status = s;
  if (s != WaveStatus::Ok) return false;
  // Reached after the layout and format have passed, so a failed decode leaves the caller's clip
  // as it was.
  out = PcmClip{};
  out.format = format;
  out.rate = format.samplesPerSec;
  if (layout.hasData) DecodePcm(format, data + layout.dataStart, layout.dataSize, out.samples);
  return true;
}

WaveFormat PcmFormat(uint32_t rate, uint16_t channels, uint16_t bits) {
  WaveFormat f;
  f.formatTag = kTagPcm;
  f.channels = channels;
  f.samplesPerSec = rate;
  f.bitsPerSample = bits;
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.avgBytesPerSec = rate * f.blockAlign;
  return f;
}

std::vector<uint8_t> WriteWave(const WaveFormat& format, const std::vector<uint8_t>& pcm) {
  std::vector<uint8_t> out;
  const auto put16 = [&](uint16_t x) {
    out.push_back(static_cast<uint8_t>(x));
    out.push_back(static_cast<uint8_t>(x >> 8));
  };
  const auto put32 = [&](uint32_t x) {
    put16(static_cast<uint16_t>(x));
    put16(static_cast<uint16_t>(x >> 16));
  };
  const auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  out.reserve(44 + pcm.size());
  tag("RIFF");
  // Counts what follows this field: "WAVE", the fmt header and body, the data header and the
  // samples. 100 bytes of PCM give 136 in a file of 144.
  put32(static_cast<uint32_t>(4 + 8 + 16 + 8 + pcm.size()));
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(format.formatTag);
  put16(format.channels);
  put32(format.samplesPerSec);
  put32(format.avgBytesPerSec);
  put16(format.blockAlign);
  put16(format.bitsPerSample);
  tag("data");
  put32(static_cast<uint32_t>(pcm.size()));
  out.insert(out.end(), pcm.begin(), pcm.end());
  return out;
}

std::vector<uint8_t> SineTonePcm(const WaveFormat& format, double hertz, uint32_t milliseconds, double amplitude) {
  std::vector<uint8_t> out;
  // Widened before multiplying: 44100 Hz for 100000 ms is 4410000000, too much for 32 bits. The
  // division drops a partial frame.
  const uint64_t frames = uint64_t{format.samplesPerSec} * milliseconds / 1000;
  const double pi = 3.14159265358979323846;
  for (uint64_t i = 0; i < frames; ++i) {
    const double s = amplitude * std::sin(2 * pi * hertz * static_cast<double>(i) / format.samplesPerSec);
    for (uint16_t c = 0; c < format.channels; ++c) {
      if (format.bitsPerSample == 8) {
        // Full scale runs from 1 to 255 around the midpoint 128, so amplitude 1 still fits the
        // byte.
        out.push_back(static_cast<uint8_t>(std::lround(128 + s * 127)));
      } else {
        // The step through int16_t to uint16_t keeps the two's complement bits, so -1 is stored as
        // FF FF.
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767)));
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
      }
    }
  }
  return out;
}

}  // namespace platform
