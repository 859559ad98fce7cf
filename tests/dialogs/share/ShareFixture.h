#pragma once

#include "dialogs/DialogFixture.h"
#include "character/Character.h"
#include "core/events/SaveShareEvent.h"
#include "dialogs/AssembleWallpaperScrim.h"
#include "dialogs/BackgroundScrim.h"
#include "platform/device/FakeFileSaver.h"
#include "platform/net/FakeTransport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// The compositor and the wallpaper dialog on a "flagShip" stage over the shipped content, with a dressed
// avatar as the model's character. Every picture (layers, backgrounds, full-size layers) comes through the
// fake transport from the shipped files, unless a test makes some fail.
class ShareFixture : public DialogFixture {
public:
    static constexpr const char* BASE_URL = "https://pictures.example/images/";
    // Tells the status to answer an address with (200 serves the shipped file).
    using Answer = std::function<int(const std::string& url)>;

protected:
    void SetUp() override;
    void TearDown() override;

    // Answers every open request, round after round, until none is open.
    // The shipped configuration with its pictures served by the fake transport.
    static Model::Document shippedConfig();
    void deliver(const Answer& answer = {});
    void open(const std::string& type);
    void close();
    // Every reply of these types sent on the stage, in order.
    const std::vector<SaveShareEvent>& replies() const { return m_replies; }
    int repliesOf(const std::string& type) const;
    const SaveShareEvent* lastReply(const std::string& type) const;
    // The centre of a node's bounds on the stage.
    Point centreOf(const DisplayObject& node);
    std::string saveShot(const std::string& name);

    std::shared_ptr<FakeTransport> m_fake;
    std::shared_ptr<FakeFileSaver> m_saver;
    CharacterBuilderPtr m_builder;
    std::shared_ptr<Character> m_avatar;
    BackgroundScrimPtr m_scrim;
    std::shared_ptr<AssembleWallpaperScrim> m_dialog;

private:
    ListenerOwner m_owner;
    std::vector<SaveShareEvent> m_replies;
};

}  // namespace qm
