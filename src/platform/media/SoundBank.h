#pragma once

#include "platform/media/SoundOutput.h"

#include <memory>
#include <string>

namespace qm {

// The interface sounds, by label: the short WAV files sounds/<label>.wav of the install directory. Which
// sound may play when is the application's decision; the bank only plays what it is asked for, on the audio
// device when there is one.
class SoundBank {
public:
    // The program's bank; reset() forgets the root and the output (tests).
    static SoundBank& instance();
    static void reset();

    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The install directory (holding sounds/); the data folder next to the executable until set.
    void setRoot(std::string installDirectory);
    std::string root() const;

    // Replaces the audio device (tests hand in a fake); null means the audio device again.
    void setOutput(std::unique_ptr<SoundOutput> output);

    // Whether `label` names a sound of the bank: a plain name (letters, digits, '_') with its file present.
    bool hasSound(const std::string& label) const;
    // Plays the sound of `label`. An unknown label plays nothing and says so in one line on standard error;
    // without an audio device nothing is heard.
    void play(const std::string& label);

private:
    std::string pathOf(const std::string& label) const;
    SoundOutput& output();

    std::string m_root;
    std::unique_ptr<SoundOutput> m_output;
};

}  // namespace qm
