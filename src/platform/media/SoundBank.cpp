/*
 * Maps a label to a WAV path under the root and hands that path to a SoundOutput. play() first
 * asks hasSound(), then output(), which makes the real device on first use unless setOutput()
 * supplied another. Nothing about the files is cached, so a new root takes effect with the next
 * call.
 */
#include "platform/media/SoundBank.h"

#include "platform/host/InstallDirectory.h"
#include "platform/media/SoundEffectOutput.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace qm {

namespace {

std::unique_ptr<SoundBank>& current()
{
    static std::unique_ptr<SoundBank> bank;
    return bank;
}

// A label is a file name in sounds/, never a path.
bool isLabel(const std::string& label)
{
    return !label.empty() && std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

SoundBank& SoundBank::instance()
{
    if (!current()) current() = std::make_unique<SoundBank>();
    return *current();
}

void SoundBank::reset()
{
    current().reset();
}

SoundBank::SoundBank() = default;

SoundBank::~SoundBank() = default;

void SoundBank::setRoot(std::string installDirectory)
{
    m_root = std::move(installDirectory);
}

std::string SoundBank::root() const
{
    return m_root.empty() ? InstallDirectory::defaultPath() : m_root;
}

void SoundBank::setOutput(std::unique_ptr<SoundOutput> output)
{
    m_output = std::move(output);
}

bool SoundBank::hasSound(const std::string& label) const
{
    std::error_code error;
    // The label is checked before a path is built from it. With the error_code overload, a file
    // system failure counts as a missing sound instead of throwing.
    return isLabel(label) && std::filesystem::is_regular_file(pathOf(label), error);
}

void SoundBank::play(const std::string& label)
{
    if (!hasSound(label)) {
        std::cerr << "quillmoor: no sound \"" << label << "\"\n";
        return;
    }
    SoundOutput& device = output();
    if (device.isAvailable()) device.play(pathOf(label));
}

std::string SoundBank::pathOf(const std::string& label) const
{
    return root() + "/sounds/" + label + ".wav";
}

SoundOutput& SoundBank::output()
{
    // Made only when a known sound is first played, so a fake set before that keeps the real
    // device from being created.
    if (!m_output) m_output = std::make_unique<SoundEffectOutput>();
    return *m_output;
}

}  // namespace qm
