// Tqm_WaveStream: a RIFF WAVE sound streamed from one archive entry, for
// the background music. Open walks the chunk headers; ReadWave reads the
// samples of the data chunk from the stream's position.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/audio_wave.h"

class Tqm_MrgFile;

// The wave-stream errors ("Wave is invalid", "Stream has already been opened",
// "Stream not opend").
class EWaveStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Tqm_WaveStream {
 public:
  // The archive is not owned and must outlive the stream.
  Tqm_WaveStream(Tqm_MrgFile* archive, int32_t entry);

  // Parses the headers. Chunk sizes are unsigned and bounded by the entry: a
  // format chunk larger than any format description, or one running past the
  // entry, makes the wave invalid; a data chunk running past the entry is cut
  // at its end. A wave whose format is no playable PCM is invalid too.
  void Open();
  bool Opened() const { return Opened_; }

  // The data chunk's size once opened, else 0.
  int32_t GetSize() const { return Opened_ ? DataSize : 0; }
  // Reads up to count bytes of the data chunk at the stream's position into
  // buffer and moves the position on; returns the number of bytes read.
  int32_t ReadWave(uint8_t* buffer, int32_t count);

  int32_t Position() const { return Position_; }
  void SetPosition(int32_t position);

  // The format chunk as read, and the PCM format it describes.
  const std::vector<uint8_t>& FormatBytes() const { return FormatBytes_; }
  const platform::WaveFormat& Format() const { return Format_; }
  int32_t GetDataStart() const { return DataStart; }

 private:
  Tqm_MrgFile* Archive;
  int32_t Entry;
  int32_t EntrySize;
  bool Opened_ = false;
  int32_t DataStart = 0;
  int32_t DataSize = 0;
  int32_t Position_ = 0;
  std::vector<uint8_t> FormatBytes_;
  platform::WaveFormat Format_;
};
