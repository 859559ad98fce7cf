#pragma once

#include "platform/media/SoundOutput.h"

#include <string>
#include <vector>

namespace qm {

// A sound output that only writes down the files it is asked to play; it can pretend there is no device.
class RecordingSoundOutput : public SoundOutput {
public:
    RecordingSoundOutput(std::vector<std::string>& played, bool available = true)
        : m_played(played), m_available(available)
    {
    }

    bool isAvailable() const override { return m_available; }
    void play(const std::string& path) override { m_played.push_back(path); }

    // "…/sounds/btnClick.wav" gives "btnClick".
    static std::vector<std::string> labelsOf(const std::vector<std::string>& paths)
    {
        std::vector<std::string> labels;
        for (const std::string& path : paths) {
            const auto slash = path.find_last_of('/');
            const auto dot = path.find_last_of('.');
            labels.push_back(path.substr(slash + 1, dot - slash - 1));
        }
        return labels;
    }

private:
    std::vector<std::string>& m_played;
    bool m_available;
};

}  // namespace qm
