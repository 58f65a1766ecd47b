// The sound archives: short tones as RIFF WAVE entries under the names the
// client plays, and a few seconds of looping music under the music names.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "platform/audio_wave.h"

namespace {

struct Effect {
  const char* name;
  double hertz;
  uint32_t ms;
};

// An effect: a tone that falls off, in one of the formats the archives use.
std::vector<uint8_t> EffectWave(const Effect& e, int variant) {
  static const std::array<platform::WaveFormat, 3> formats = {
      platform::PcmFormat(22050, 1, 16), platform::PcmFormat(11025, 1, 8), platform::PcmFormat(22050, 2, 16)};
  const platform::WaveFormat& f = formats[static_cast<size_t>(variant) % formats.size()];
  std::vector<uint8_t> pcm = platform::SineTonePcm(f, e.hertz, e.ms, 0.6);
  // Fade out over the last quarter so that the tone ends without a click.
  const size_t frames = pcm.size() / f.blockAlign;
  const size_t fade = frames / 4;
  for (size_t i = frames - fade; i < frames; ++i) {
    const double k = static_cast<double>(frames - i) / static_cast<double>(fade);
    for (size_t b = 0; b < f.blockAlign; b += f.bitsPerSample / 8) {
      uint8_t* p = pcm.data() + i * f.blockAlign + b;
      if (f.bitsPerSample == 8) {
        *p = static_cast<uint8_t>(std::lround(128 + (static_cast<int>(*p) - 128) * k));
      } else {
        const auto s = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * k)));
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
      }
    }
  }
  return platform::WriteWave(f, pcm);
}

// Music: a short tune of four notes, 4 seconds, that loops without a gap.
std::vector<uint8_t> MusicWave(double root) {
  const auto f = platform::PcmFormat(11025, 1, 16);
  std::vector<uint8_t> pcm;
  const double steps[4] = {1.0, 1.25, 1.5, 1.25};
  for (double step : steps) {
    const auto note = platform::SineTonePcm(f, root * step, 1000, 0.4);
    pcm.insert(pcm.end(), note.begin(), note.end());
  }
  return platform::WriteWave(f, pcm);
}

void WriteSounds(const std::string& root) {
  struct Archive {
    const char* file;
    std::vector<Effect> effects;
    std::vector<std::pair<const char*, double>> music;
  };
  const std::vector<Archive> archives = {
      {"Sound/Sounds.mrg",
       {{"sg01", 523, 200}, {"sg04", 660, 150}, {"sg09", 392, 200}, {"sg10", 440, 200}, {"sg12", 494, 250},
        {"sg13", 587, 200}, {"sg14", 698, 200}, {"sg15", 784, 200}, {"sg16", 880, 300}, {"sg17", 988, 400},
        {"sg19", 349, 200}, {"sg20", 330, 200}},
       {{"BAK001", 262}, {"SCENE1", 294}, {"SCENE2", 330}}},
      {"Sound/Sound2.mrg",
       {{"Ammu01", 180, 250}, {"Ammu02", 200, 250}, {"Ammu08", 160, 300}, {"Ammu09", 140, 300},
        {"sound002", 120, 600}, {"sound004", 100, 600}},
       {{"sea", 220}}},
      {"Sound/Sound3.mrg",
       {{"100701b", 600, 200}, {"102216b", 650, 200}, {"110507b", 700, 200}, {"230305b", 750, 200},
        {"800901", 300, 300}},
       {}},
      {"Sound/Sound4.mrg", {{"E016", 1046, 300}, {"N_N_N_NO", 150, 400}}, {{"Fight", 196}, {"Fight3", 175}}},
      {"Sound/Radar.mrg", {{"radars1", 1200, 120}, {"radars5", 1500, 120}}, {}},
      {"Sound/Lighten.mrg", {{"lighten", 90, 800}}, {}},
      {"pic/Laba.mrg", {{"labarun", 520, 500}}, {}},
  };
  int variant = 0;
  for (const Archive& a : archives) {
    datawriter::MrgWriter w;
    for (const Effect& e : a.effects) w.Add(e.name, EffectWave(e, variant++));
    for (const auto& [name, hertz] : a.music) w.Add(name, MusicWave(hertz));
    w.WriteFile(root + "/" + a.file);
  }
}

gendata::RegisterFamily registerSounds("sounds", WriteSounds);

}  // namespace
