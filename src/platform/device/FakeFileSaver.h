#pragma once

#include "platform/device/FileSaver.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

// A save dialog for tests: records each offer and answers as the test told it to, writing for real (and
// atomically) when it is given a path to "choose".
class FakeFileSaver : public FileSaver {
public:
    struct Offer {
        Bytes bytes;
        std::string defaultName;  // as the dialog would show it, sanitised
    };

    // Makes one and installs it as the saver of the run.
    static std::shared_ptr<FakeFileSaver> install();

    void offer(const Bytes& bytes, const std::string& defaultName, DoneHandler onDone) override;

    // The path the "user" picks; none cancels the dialog.
    void choose(std::optional<std::string> path) { m_choice = std::move(path); }

    const std::vector<Offer>& offers() const { return m_offers; }
    const std::vector<Result>& results() const { return m_results; }

private:
    std::optional<std::string> m_choice;
    std::vector<Offer> m_offers;
    std::vector<Result> m_results;
};

}  // namespace qm
