/*
 * Wave files are put together byte by byte, with sizes and tags that may be false, and given to
 * the parser and decoder. A table pairs each file with the status and number of frames it must
 * give: a bad header or format is an error, while bad data sizes only shorten the sound. Further
 * tests look at the layout alone, at a reader callback that fails, and at the sample values after
 * decoding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio_wave.h"

namespace {

using platform::WaveStatus;

// Builds a wave file from raw chunks, so that sizes can lie.
struct WaveBytes {
  std::vector<uint8_t> bytes;
  // The RIFF size stays 0 in all these files. The well formed case still decodes, so that field
  // does not decide how far the parser reads.
  WaveBytes() { Tag("RIFF"), U32(0), Tag("WAVE"); }
  // Takes exactly four characters and leaves out the terminating zero. Like the other builder
  // methods it returns the object, so calls can be chained and bytes taken at the end while the
  // temporary still lives.
  WaveBytes& Tag(const char* t) {
    for (size_t i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
    return *this;
  }
  WaveBytes& U16(uint16_t x) {
    bytes.push_back(static_cast<uint8_t>(x));
    bytes.push_back(static_cast<uint8_t>(x >> 8));
    return *this;
  }
  WaveBytes& U32(uint32_t x) {
    U16(static_cast<uint16_t>(x));
    return U16(static_cast<uint16_t>(x >> 16));
  }
  WaveBytes& Fill(size_t n, uint8_t v = 0) {
    bytes.insert(bytes.end(), n, v);
    return *this;
  }
  // Writes only the chunk's header. The body is added separately, so the size given here need not
  // match what follows.
  WaveBytes& Chunk(const char* id, uint32_t size) { return Tag(id).U32(size); }
  // An align of 0 means the right value is worked out: 16-bit mono gives 1 * 16 / 8 = 2 and a byte
  // rate of 44100. Any other value is written as given.
  WaveBytes& Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t align = 0) {
    if (align == 0) align = static_cast<uint16_t>(channels * bits / 8);
    return Chunk("fmt ", 16).U16(tag).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
  }
  WaveBytes& Pcm16Mono() { return Fmt(1, 1, 22050, 16); }
};

struct CorruptCase {
  std::string what;
  std::vector<uint8_t> bytes;
  WaveStatus status;  // of DecodeWave
  size_t frames;      // decoded frames when Ok
};

std::vector<CorruptCase> Cases() {
  std::vector<CorruptCase> c;
  c.push_back({"well formed", WaveBytes().Pcm16Mono().Chunk("data", 8).Fill(8, 1).bytes, WaveStatus::Ok, 4});
  c.push_back({"empty", {}, WaveStatus::NotWave, 0});
  {
    auto b = WaveBytes().bytes;
    // Leaves 11 bytes, one short of the 12 that RIFF, size and WAVE take up.
    b.pop_back();
    c.push_back({"shorter than the header", b, WaveStatus::NotWave, 0});
  }
  c.push_back({"header alone", WaveBytes().bytes, WaveStatus::NotPcm, 0});
  {
    auto b = WaveBytes().Pcm16Mono().Chunk("data", 4).Fill(4).bytes;
    b[0] = 'X';
    c.push_back({"not RIFF", b, WaveStatus::NotWave, 0});
  }
  {
    auto b = WaveBytes().Pcm16Mono().Chunk("data", 4).Fill(4).bytes;
    b[8] = 'X';
    c.push_back({"not WAVE", b, WaveStatus::NotWave, 0});
  }
  c.push_back({"fmt chunk of 4 GiB", WaveBytes().Chunk("fmt ", 0xFFFFFFF0u).Fill(64).bytes, WaveStatus::FormatTooLarge, 0});
  c.push_back({"fmt chunk of 2 GiB", WaveBytes().Chunk("fmt ", 0x80000000u).Fill(64).bytes, WaveStatus::FormatTooLarge, 0});
  // Unlike the two sizes before it, 40 is a plausible length, but only 16 bytes are left in the
  // file, which is a different error.
  c.push_back({"fmt chunk past the end", WaveBytes().Chunk("fmt ", 40).Fill(16).bytes, WaveStatus::FormatTruncated, 0});
  c.push_back({"data past the end is cut", WaveBytes().Pcm16Mono().Chunk("data", 0xFFFFFFFFu).Fill(6, 2).bytes,
               WaveStatus::Ok, 3});
  // Five bytes hold two 16-bit frames; the single byte left over is dropped.
  c.push_back({"data with an odd tail keeps whole frames", WaveBytes().Pcm16Mono().Chunk("data", 5).Fill(5).bytes,
               WaveStatus::Ok, 2});
  // A size that would carry a 32-bit cursor back to the start of the file.
  c.push_back({"unknown chunk wrapping the cursor",
               WaveBytes().Pcm16Mono().Chunk("LIST", 0xFFFFFFF8u).Fill(8).Chunk("data", 4).Fill(4).bytes,
               WaveStatus::Ok, 0});
  // RIFF pads odd chunks to an even length, but here the next header follows directly. It is found
  // only if the walk moves on by exactly the stated 3 bytes.
  c.push_back({"unknown chunk of odd size, no padding",
               WaveBytes().Chunk("junk", 3).Fill(3).Pcm16Mono().Chunk("data", 2).Fill(2).bytes, WaveStatus::Ok, 1});
  // The place of the data has to be remembered until the format is known, since the order of the
  // two chunks is not fixed.
  c.push_back({"data before fmt", WaveBytes().Chunk("data", 4).Fill(4).Pcm16Mono().bytes, WaveStatus::Ok, 2});
  // The data chunk behind the zero identifier is never reached, so the file is valid but has no
  // frames.
  c.push_back({"identifier 0 ends the walk",
               WaveBytes().Pcm16Mono().U32(0).U32(8).Fill(8).Chunk("data", 4).Fill(4).bytes, WaveStatus::Ok, 0});
  // The 5 bytes at the end are fewer than the 8 of a chunk header and are ignored.
  c.push_back({"header cut short at the end", WaveBytes().Pcm16Mono().Chunk("data", 2).Fill(2).Fill(5, 'd').bytes,
               WaveStatus::Ok, 1});
  c.push_back({"no fmt chunk", WaveBytes().Chunk("data", 4).Fill(4).bytes, WaveStatus::NotPcm, 0});
  // The fields come to 2 + 2 + 4 + 4 + 2 = 14 bytes, so the bits per sample are missing.
  c.push_back({"fmt chunk of 14 bytes", WaveBytes().Chunk("fmt ", 14).U16(1).U16(1).U32(8000).U32(8000).U16(1).bytes,
               WaveStatus::NotPcm, 0});
  c.push_back({"float samples", WaveBytes().Fmt(3, 1, 22050, 32).Chunk("data", 4).Fill(4).bytes, WaveStatus::NotPcm, 0});
  c.push_back({"24-bit samples", WaveBytes().Fmt(1, 1, 22050, 24).Chunk("data", 6).Fill(6).bytes, WaveStatus::NotPcm, 0});
  c.push_back({"three channels", WaveBytes().Fmt(1, 3, 22050, 16).Chunk("data", 6).Fill(6).bytes, WaveStatus::NotPcm, 0});
  c.push_back({"rate 0", WaveBytes().Fmt(1, 1, 0, 16).Chunk("data", 2).Fill(2).bytes, WaveStatus::NotPcm, 0});
  // Two channels of 16 bits need a block of 4 bytes.
  c.push_back({"block size not channels x bits", WaveBytes().Fmt(1, 2, 22050, 16, 0xFFFF).Chunk("data", 4).Fill(4).bytes,
               WaveStatus::NotPcm, 0});
  c.push_back({"no data chunk", WaveBytes().Pcm16Mono().bytes, WaveStatus::Ok, 0});
  // The 40 bytes are the 16 basic ones, a 2-byte length and an extension of 22. The extension's
  // sub-format starts with tag 1, which makes the file PCM. Data of 8 bytes at 4 a frame gives 2
  // frames.
  c.push_back({"extensible PCM",
               WaveBytes()
                   .Chunk("fmt ", 40).U16(0xFFFE).U16(2).U32(8000).U32(32000).U16(4).U16(16)
                   .U16(22).U16(16).U32(3).U16(1).Fill(14)
                   .Chunk("data", 8).Fill(8).bytes,
               WaveStatus::Ok, 2});
  return c;
}

TEST(WaveParser, CorruptFilesEndInAnErrorOrAShorterSound) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.what);
    platform::PcmClip clip;
    WaveStatus status = WaveStatus::Ok;
    const bool ok = platform::DecodeWave(c.bytes.data(), c.bytes.size(), clip, &status);
    EXPECT_EQ(status, c.status) << platform::WaveStatusText(status);
    EXPECT_EQ(ok, c.status == WaveStatus::Ok);
    if (ok) {
      EXPECT_EQ(clip.Frames(), c.frames);
    }
  }
}

TEST(WaveParser, DataRunningPastTheEndIsCutAtTheFile) {
  const auto b = WaveBytes().Pcm16Mono().Chunk("data", 1000).Fill(10).bytes;
  platform::WaveLayout layout;
  ASSERT_EQ(platform::ReadWaveLayout(b.data(), b.size(), layout), WaveStatus::Ok);
  EXPECT_TRUE(layout.dataClamped);
  // The data starts at 12 + 24 + 8 = 44, and the 10 bytes present end at 54, the file size,
  // whatever the chunk claims.
  EXPECT_EQ(layout.dataStart + layout.dataSize, b.size());
  EXPECT_EQ(layout.dataSize, 10u);
}

TEST(WaveParser, ReaderFailureIsAnError) {
  const auto b = WaveBytes().Pcm16Mono().Chunk("data", 4).Fill(4).bytes;
  platform::WaveLayout layout;
  int calls = 0;
  const auto status = platform::ReadWaveLayout(
      static_cast<uint32_t>(b.size()),
      [&](uint32_t offset, uint8_t* dst, uint32_t count) {
        // The first two reads succeed, so the failure comes when parsing is already under way. It
        // must be reported as such and not taken for the end of the file.
        if (++calls > 2) return false;
        std::memcpy(dst, b.data() + offset, count);
        return true;
      },
      layout);
  EXPECT_EQ(status, WaveStatus::ReadFailed);
}

TEST(WaveParser, DecodesEightAndSixteenBitsMonoAndStereo) {
  {
    // 8-bit stereo: 0x80 is silence, 0xFF almost full, 0x00 full negative.
    const auto f = platform::PcmFormat(8000, 2, 8);
    const auto wave = platform::WriteWave(f, {0xFF, 0x80, 0x00, 0x80});
    platform::PcmClip clip;
    ASSERT_TRUE(platform::DecodeWave(wave.data(), wave.size(), clip));
    ASSERT_EQ(clip.Frames(), 2u);
    // 8-bit samples are unsigned around 128: (255 - 128) / 128 gives 127/128, and 0 gives -1.
    EXPECT_NEAR(clip.samples[0], 127 / 128.0, 1e-6);
    EXPECT_EQ(clip.samples[1], 0.0f);
    EXPECT_EQ(clip.samples[2], -1.0f);
    EXPECT_EQ(clip.rate, 8000u);
  }
  {
    // 16-bit mono is doubled to both sides.
    const auto f = platform::PcmFormat(44100, 1, 16);
    // 16-bit samples are signed, low byte first: 0x8000 is -32768 and gives -1, 0x4000 is 16384
    // and gives 0.5.
    const auto wave = platform::WriteWave(f, {0x00, 0x80, 0x00, 0x40});
    platform::PcmClip clip;
    ASSERT_TRUE(platform::DecodeWave(wave.data(), wave.size(), clip));
    ASSERT_EQ(clip.Frames(), 2u);
    EXPECT_EQ(clip.samples[0], -1.0f);
    EXPECT_EQ(clip.samples[1], -1.0f);
    EXPECT_EQ(clip.samples[2], 0.5f);
    EXPECT_EQ(clip.samples[3], 0.5f);
  }
}

}  // namespace
