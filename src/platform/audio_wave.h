// RIFF WAVE files: the chunk walk, the PCM format description and the decoding
// of PCM samples. Files come from archives and are outside input: every size is
// unsigned and bounded by the file, a format chunk larger than any format
// description is refused, a data chunk running past the file is cut at its end,
// and the walk always moves forward, so a corrupt file ends in an error or in a
// shorter sound, never in a crash or an endless loop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// The format description of a fmt chunk (the fields of WAVEFORMATEX).
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// The largest fmt chunk accepted. A format description is 16 to 40 bytes.
constexpr uint32_t kMaxWaveFormatChunk = 1024;
// Playback rates accepted for a wave and for a voice's frequency.
constexpr uint32_t kMinWaveRate = 100;
constexpr uint32_t kMaxWaveRate = 200000;

enum class WaveStatus {
  Ok,
  NotWave,         // no "RIFF" .. "WAVE" header
  FormatTooLarge,  // a fmt chunk larger than kMaxWaveFormatChunk
  FormatTruncated, // a fmt chunk running past the end of the file
  ReadFailed,      // the reader could not supply bytes inside the file
  NotPcm,          // no fmt chunk, or one that is no playable PCM format
};

const char* WaveStatusText(WaveStatus status);

// Where the parts of a wave file lie. When several fmt or data chunks are
// present the last one of each counts.
struct WaveLayout {
  std::vector<uint8_t> format;  // the bytes of the fmt chunk
  bool hasFormat = false;
  bool hasData = false;
  uint32_t dataStart = 0;  // offset of the data chunk's first byte in the file
  uint32_t dataSize = 0;   // its size, cut at the end of the file
  bool dataClamped = false;
};

// Supplies count bytes at offset of the file; false when it cannot.
using WaveReader = std::function<bool(uint32_t offset, uint8_t* dst, uint32_t count)>;

// Walks the chunks of a wave file of fileSize bytes: "RIFF" at 0 and "WAVE" at
// 8, then 8-byte chunk headers (u32 identifier, u32 size) from offset 12,
// sizes taken as they stand (no padding to even sizes). An identifier of 0, a
// header that does not fit, a chunk other than data running past the end, or
// reaching the end of the file ends the walk.
WaveStatus ReadWaveLayout(uint32_t fileSize, const WaveReader& read, WaveLayout& out);
WaveStatus ReadWaveLayout(const uint8_t* data, size_t size, WaveLayout& out);

// Reads a fmt chunk. True for playable PCM: format tag 1 (or the extensible tag
// with the PCM sub-format), 1 or 2 channels, 8 or 16 bits, a rate between
// kMinWaveRate and kMaxWaveRate and a block size of channels x bits / 8.
bool ParsePcmFormat(const uint8_t* fmt, size_t size, WaveFormat& out);
bool ParsePcmFormat(const std::vector<uint8_t>& fmt, WaveFormat& out);

// A decoded sound: stereo frames of float samples in [-1, 1].
struct PcmClip {
  WaveFormat format;
  uint32_t rate = 0;
  std::vector<float> samples;  // left, right, left, right, ...
  size_t Frames() const { return samples.size() / 2; }
};

// Decodes whole frames of PCM bytes in format and appends them to out
// (mono is doubled to both sides). A partial frame at the end is dropped.
void DecodePcm(const WaveFormat& format, const uint8_t* data, size_t size, std::vector<float>& out);

// Parses and decodes a whole wave file in memory. False unless it holds a
// playable PCM format; a missing data chunk gives an empty clip.
bool DecodeWave(const uint8_t* data, size_t size, PcmClip& out, WaveStatus* status = nullptr);

// Writes a RIFF WAVE file: the header, a 16-byte fmt chunk and the data chunk.
std::vector<uint8_t> WriteWave(const WaveFormat& format, const std::vector<uint8_t>& pcm);
// A PCM format of the given rate, channels and bits with the derived fields set.
WaveFormat PcmFormat(uint32_t rate, uint16_t channels, uint16_t bits);
// A sine tone as PCM bytes of format: amplitude 0..1 of full scale, the same
// on every channel.
std::vector<uint8_t> SineTonePcm(const WaveFormat& format, double hertz, uint32_t milliseconds, double amplitude);

}  // namespace platform
