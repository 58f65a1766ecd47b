/*
 * Streams the samples of one archive entry. Open reads the headers once and fixes the sample range
 * and format; a second Open throws, even after a failed one. ReadWave and SetPosition keep
 * Position_ between 0 and DataSize, counted from DataStart.
 */
#include "graphics/wave_stream.h"

#include <algorithm>

#include "graphics/mrgfile.h"

Tqm_WaveStream::Tqm_WaveStream(Tqm_MrgFile* archive, int32_t entry)
    : Archive(archive), Entry(entry), EntrySize(archive ? archive->EntrySize(entry) : -1) {}

void Tqm_WaveStream::Open() {
  if (Opened_) throw EWaveStreamError("Stream has already been opened");
  Opened_ = true;
  // An entry cannot be larger than its archive; a size that says otherwise
  // is damage, and no header is read beyond the file.
  if (!Archive || EntrySize < 12 || EntrySize > Archive->FileSize()) throw EWaveStreamError("Wave is invalid");
  platform::WaveLayout layout;
  const platform::WaveStatus status = platform::ReadWaveLayout(
      static_cast<uint32_t>(EntrySize),
      [this](uint32_t offset, uint8_t* dst, uint32_t count) {
        // Archive errors become a plain false here, so none is thrown through ReadWaveLayout.
        try {
          return Archive->ReadAt(Entry, dst, static_cast<int32_t>(offset), static_cast<int32_t>(count)) ==
                 static_cast<int32_t>(count);
        } catch (const EMrgError&) {
          return false;
        }
      },
      layout);
  if (status != platform::WaveStatus::Ok || !layout.hasFormat || !platform::ParsePcmFormat(layout.format, Format_))
    throw EWaveStreamError("Wave is invalid");
  FormatBytes_ = layout.format;
  DataStart = static_cast<int32_t>(layout.dataStart);
  DataSize = static_cast<int32_t>(layout.dataSize);
  Position_ = 0;
}

void Tqm_WaveStream::SetPosition(int32_t position) { Position_ = std::clamp(position, 0, GetSize()); }

int32_t Tqm_WaveStream::ReadWave(uint8_t* buffer, int32_t count) {
  if (!Opened_) throw EWaveStreamError("Stream not opend");
  // With DataSize 1000 and Position_ 900, a request for 200 bytes reads 100; at the end it reads
  // none.
  count = std::clamp(count, 0, DataSize - Position_);
  if (count == 0) return 0;
  const int32_t got = Archive->ReadAt(Entry, buffer, DataStart + Position_, count);
  Position_ += got;
  return got;
}
