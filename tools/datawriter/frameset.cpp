/*
 * Builds two binary layouts from 16-bit colours: a set of packed frames sharing one palette, and a
 * fixed-size record of named palettes. Every frame is packed before the first frame record is
 * written, because a record holds the position where its stream ends. The streams then follow the
 * records in the same order.
 */
#include "datawriter/frameset.h"

#include <map>
#include <string>
#include <string_view>

namespace datawriter {

Bytes FrameSetEntry(const std::vector<uint16_t>& palette, const std::vector<FrameSetFrame>& frames, bool lzssHeader) {
  Bytes out;
  PutI32(out, static_cast<int32_t>(frames.size()));
  for (size_t i = 0; i < 256; ++i) PutU16(out, i < palette.size() ? palette[i] : 0);
  // Frames repeat a lot in animations: each distinct picture is packed once.
  // The map's keys view the frames' own pixel bytes.
  std::map<std::string_view, Bytes> packedOf;
  std::vector<Bytes> streams;
  for (const FrameSetFrame& f : frames) {
    const std::string_view pixels(reinterpret_cast<const char*>(f.indices.data()), f.indices.size());
    // The key is the pixel bytes alone, so equal bytes of another width and height share one
    // packing; the size stands in the frame record.
    const auto [it, first] = packedOf.try_emplace(pixels);
    if (first) it->second = LzssEncode(f.indices, lzssHeader);
    // A repeated picture saves packing time, not space: its stream is copied and written again.
    streams.push_back(it->second);
  }
  // Running end, counted from the first stream: streams of 10 and 7 bytes give 10 and 17.
  uint32_t end = 0;
  for (size_t k = 0; k < frames.size(); ++k) {
    const FrameSetFrame& f = frames[k];
    end += static_cast<uint32_t>(streams[k].size());
    PutU16(out, static_cast<uint16_t>(f.offsetX));
    PutU16(out, static_cast<uint16_t>(f.offsetY));
    PutU16(out, f.width);
    PutU16(out, f.height);
    PutI32(out, static_cast<int32_t>(end));
  }
  for (const Bytes& s : streams) Append(out, s);
  return out;
}

Bytes RolePaletteRecord(const std::string& name, const std::vector<std::vector<uint16_t>>& palettes) {
  Bytes out;
  const size_t len = name.size() < 6 ? name.size() : 6;
  out.push_back(static_cast<uint8_t>(len));
  for (size_t i = 0; i < 6; ++i) out.push_back(i < len ? static_cast<uint8_t>(name[i]) : 0);
  for (size_t v = 0; v < 6; ++v)
    for (size_t c = 0; c < 256; ++c)
      PutU16(out, v < palettes.size() && c < palettes[v].size() ? palettes[v][c] : 0);
  return out;
}

}  // namespace datawriter
