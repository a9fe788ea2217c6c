// The shipped sound effects (tools/sounds/make-sounds.sh): each decodes as mono 44.1 kHz Vorbis,
// starts and ends without a click, lasts no longer than its part needs, and all of them stand
// within 2 LU of one another by the EBU R128 loudness measured here (ITU-R BS.1770 K-weighting,
// 400 ms blocks, absolute and relative gates), the wrong word's under the right word's.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSounds = std::filesystem::path(SOWAR_ASSETS) / "sounds";

struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;  // the first channel
  bool ok = false;
};

Decoded decode(const std::filesystem::path& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&vf);
  d.ok = true;
  return d;
}

// A biquad section, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Integrated loudness (LUFS) of a mono signal after BS.1770-4, followed by 0.4 s of silence so
// that a sound shorter than one block is measured as one (as the sound script measures it).
double integratedLoudness(std::vector<float> x, double rate) {
  x.resize(x.size() + static_cast<std::size_t>(0.4 * rate), 0.f);
  // K-weighting at this rate: the head's high shelf, then the high-pass (the standard's filters,
  // their coefficients derived for any sample rate).
  constexpr double pi = std::numbers::pi;
  double K = std::tan(pi * 1681.974450955533 / rate), Q = 0.7071752369554196;
  double Vh = std::pow(10.0, 3.999843853973347 / 20), Vb = std::pow(Vh, 0.4996667741545416);
  double a0 = 1 + K / Q + K * K;
  Biquad shelf{(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0, 2 * (K * K - 1) / a0,
               (1 - K / Q + K * K) / a0};
  K = std::tan(pi * 38.13547087602444 / rate), Q = 0.5003270373238773;
  a0 = 1 + K / Q + K * K;
  Biquad highPass{1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
  std::vector<double> squared(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    double y = highPass(shelf(x[i]));
    squared[i] = y * y;
  }
  // Blocks of 400 ms every 100 ms.
  auto block = static_cast<std::size_t>(0.4 * rate), hop = static_cast<std::size_t>(0.1 * rate);
  std::vector<double> blocks;
  for (std::size_t start = 0; start + block <= squared.size(); start += hop) {
    double sum = 0;
    for (std::size_t i = start; i < start + block; ++i) sum += squared[i];
    blocks.push_back(sum / static_cast<double>(block));
  }
  auto loudness = [](double meanSquare) { return -0.691 + 10 * std::log10(meanSquare); };
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (z > 0 && loudness(z) > gate) sum += z, ++n;
    return n ? sum / n : 0.0;
  };
  double ungated = gatedMean(-70);
  if (ungated <= 0) return -std::numeric_limits<double>::infinity();
  return loudness(gatedMean(loudness(ungated) - 10));
}

struct Limits {
  double maxSeconds;  // what the effect's part needs at most
};
// The effects the game plays, and how long each may last: a tap is over in a fifth of a second,
// the chimes in under a second, the win's phrase in two.
const std::map<std::string, Limits> kEffects = {
    {"sett", {0.25}}, {"press", {0.2}}, {"cor", {1.0}}, {"ron", {0.8}}, {"win", {2.0}}, {"help", {1.0}}, {"begin", {1.0}},
};

struct Figures {
  double seconds, lufs, peak, startRise, endLevel, quietTail;
};

const std::map<std::string, Figures>& figures() {
  static const std::map<std::string, Figures> all = [] {
    std::map<std::string, Figures> out;
    std::cout << "sound   seconds    LUFS  peak dBFS  first ms  last 5 ms  quiet tail s\n";
    for (const auto& [name, limits] : kEffects) {
      Decoded d = decode(kSounds / (name + ".ogg"));
      EXPECT_TRUE(d.ok) << name << ".ogg does not decode as Vorbis";
      EXPECT_EQ(d.channels, 1) << name;
      EXPECT_EQ(d.rate, 44100) << name;
      if (!d.ok || d.samples.empty()) continue;
      const auto& x = d.samples;
      double rate = static_cast<double>(d.rate);
      float peak = 0;
      for (float v : x) peak = std::max(peak, std::abs(v));
      auto maxAbs = [&](std::size_t from, std::size_t to) {
        float m = 0;
        for (std::size_t i = from; i < std::min(to, x.size()); ++i) m = std::max(m, std::abs(x[i]));
        return m;
      };
      auto ms = static_cast<std::size_t>(rate / 1000);
      // The last moment the sound is within 40 dB of its peak, and the time after it.
      std::size_t last = x.size();
      while (last > 0 && std::abs(x[last - 1]) < peak * 0.01f) --last;
      Figures f{static_cast<double>(x.size()) / rate,
                integratedLoudness(x, rate),
                20 * std::log10(peak),
                maxAbs(0, ms) / peak,
                maxAbs(x.size() - std::min(x.size(), 5 * ms), x.size()) / peak,
                static_cast<double>(x.size() - last) / rate};
      std::cout << std::left << std::setw(6) << name << std::right << std::fixed << std::setprecision(3) << std::setw(9)
                << f.seconds << std::setprecision(1) << std::setw(8) << f.lufs << std::setw(11) << f.peak << std::setprecision(4)
                << std::setw(10) << f.startRise << std::setw(11) << f.endLevel << std::setprecision(3) << std::setw(14)
                << f.quietTail << "\n";
      out.emplace(name, f);
    }
    return out;
  }();
  return all;
}

TEST(Sounds, EveryEffectIsThereAndNoOther) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(kSounds))
    if (entry.path().extension() == ".ogg") found.push_back(entry.path().stem().string());
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected;
  for (const auto& [name, limits] : kEffects) expected.push_back(name);
  EXPECT_EQ(found, expected);
  EXPECT_TRUE(std::filesystem::exists(kSounds / "LICENSE-FluidR3_GM.txt")) << "the soundfont's licence lies beside the sounds";
  EXPECT_EQ(figures().size(), kEffects.size());
}

TEST(Sounds, StartAndEndWithoutAClick) {
  for (const auto& [name, f] : figures()) {
    // A fade of a few milliseconds: nothing in the first millisecond comes near the sound's level,
    // and the last five have died away.
    EXPECT_LT(f.startRise, 0.02) << name << " starts with a step";
    EXPECT_LT(f.endLevel, 0.02) << name << " is cut off";
  }
}

TEST(Sounds, LastNoLongerThanTheyNeed) {
  for (const auto& [name, f] : figures()) {
    EXPECT_LE(f.seconds, kEffects.at(name).maxSeconds) << name;
    EXPECT_LT(f.quietTail, 0.12) << name << " carries silence at its end";
  }
}

TEST(Sounds, LoudnessMatchedAndNoneClips) {
  double lo = 0, hi = -100;
  for (const auto& [name, f] : figures()) {
    lo = std::min(lo, f.lufs);
    hi = std::max(hi, f.lufs);
    EXPECT_LT(f.peak, -1.0) << name << " peaks at full scale";
    EXPECT_GT(f.lufs, -26.0) << name << " is too quiet to hear over a phone's speaker";
  }
  std::cout << "loudness spread " << std::setprecision(2) << hi - lo << " LU\n";
  EXPECT_LE(hi - lo, 2.0) << "the effects' loudness differs by more than 2 LU";
  ASSERT_TRUE(figures().count("ron") && figures().count("cor"));
  EXPECT_LT(figures().at("ron").lufs, figures().at("cor").lufs - 0.5) << "a wrong word sounds softer than a right one";
}

}  // namespace
