// Makes the interface sounds of the program as WAV files (16-bit mono PCM), from formulas alone, so that every
// build writes the same bytes. Usage: qm-soundgen OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SAMPLE_RATE = 44100;

// A tone whose pitch glides from one frequency to another while it dies away; a short attack avoids a click
// at the start.
struct Voice {
    double startHz;
    double endHz;
    double seconds;
    double decayPerSecond;
    double level;
    double overtone;  // level of the second harmonic, relative
};

struct Sound {
    const char* label;
    std::vector<Voice> voices;
};

// A soft, rounded "pop" for a button press and a quick rising flick for the menu that drops down.
const std::vector<Sound> SOUNDS = {
    {"btnClick", {{1500, 650, 0.06, 70, 0.55, 0.25}, {3200, 2400, 0.015, 300, 0.2, 0}}},
    {"dropDownFlick", {{420, 1700, 0.13, 22, 0.45, 0.3}}},
};

std::vector<double> render(const Voice& voice)
{
    const int count = static_cast<int>(voice.seconds * SAMPLE_RATE);
    std::vector<double> samples(static_cast<std::size_t>(count));
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double progress = static_cast<double>(i) / count;
        const double hz = voice.startHz + (voice.endHz - voice.startHz) * progress;
        phase += 2 * std::numbers::pi * hz / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.002);
        const double release = std::min(1.0, (count - i) / (0.004 * SAMPLE_RATE));
        const double envelope = attack * release * std::exp(-voice.decayPerSecond * t);
        samples[static_cast<std::size_t>(i)] =
            voice.level * envelope * (std::sin(phase) + voice.overtone * std::sin(2 * phase));
    }
    return samples;
}

std::vector<std::int16_t> mix(const Sound& sound)
{
    std::vector<double> sum;
    for (const Voice& voice : sound.voices) {
        const std::vector<double> part = render(voice);
        if (part.size() > sum.size()) sum.resize(part.size());
        for (std::size_t i = 0; i < part.size(); ++i) sum[i] += part[i];
    }
    std::vector<std::int16_t> pcm(sum.size());
    for (std::size_t i = 0; i < sum.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum[i], -1.0, 1.0) * 32767));
    return pcm;
}

void putLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string wavBytes(const std::vector<std::int16_t>& pcm)
{
    const auto dataSize = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string out = "RIFF";
    putLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);                // format chunk size
    putLittleEndian(out, 1, 2);                 // PCM
    putLittleEndian(out, 1, 2);                 // mono
    putLittleEndian(out, SAMPLE_RATE, 4);
    putLittleEndian(out, SAMPLE_RATE * 2, 4);   // bytes per second
    putLittleEndian(out, 2, 2);                 // bytes per frame
    putLittleEndian(out, 16, 2);                // bits per sample
    out += "data";
    putLittleEndian(out, dataSize, 4);
    for (const std::int16_t sample : pcm) putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

bool write(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: qm-soundgen OUTPUT_DIR\n";
        return 2;
    }
    const std::string folder = argv[1];
    for (const Sound& sound : SOUNDS) {
        const std::string path = folder + "/" + sound.label + ".wav";
        if (!write(path, wavBytes(mix(sound)))) {
            std::cerr << "qm-soundgen: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
