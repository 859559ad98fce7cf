#pragma once

#include <string>

namespace qm {

// Where the sound bank's sounds go: the audio device, or a recording fake in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // False when there is nothing to play on (no audio device); the bank then stays silent.
    virtual bool isAvailable() const = 0;
    // Starts the WAV file at `path`; a sound still playing from an earlier call may be cut or overlapped.
    virtual void play(const std::string& path) = 0;
};

}  // namespace qm
