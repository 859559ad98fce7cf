#pragma once

#include "platform/media/SoundOutput.h"

#include <map>
#include <memory>

class QSoundEffect;

namespace qm {

// The audio device through Qt Multimedia: one preloaded effect per file, made on first use.
class SoundEffectOutput : public SoundOutput {
public:
    SoundEffectOutput();
    ~SoundEffectOutput() override;

    bool isAvailable() const override;
    void play(const std::string& path) override;

private:
    std::map<std::string, std::unique_ptr<QSoundEffect>> m_effects;
};

}  // namespace qm
