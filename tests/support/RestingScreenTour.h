#pragma once

#include "core/startup/QuillmoorAvatar.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/net/FakeTransport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class AvatarCreator;

// The whole program started on the virtual clock from the shipped files ("flagShip", signed out, the site never
// answering), walked by clicks through each screen at which it waits for the user: the start screen, the
// login dialog, the randomiser, the builder, the help overlay, the compositor, the e-mail dialog and the gallery. At each it
// lets the screen settle and counts the frames that the renderer draws while nobody does anything.
class RestingScreenTour {
public:
    // Long enough for every slide, fade, sample flight and picture load of a screen to end.
    static constexpr int SETTLE_FRAMES = 600;
    static constexpr int START_UP_FRAMES = 3000;
    static constexpr int IDLE_FRAMES = 120;

    struct Rest {
        std::string screen;
        int framesDrawn = 0;
        // False when the tour could not reach the screen (a button it needed was not there).
        bool reached = false;
    };

    RestingScreenTour();
    ~RestingScreenTour();
    RestingScreenTour(const RestingScreenTour&) = delete;
    RestingScreenTour& operator=(const RestingScreenTour&) = delete;

    // Starts the program and visits every screen in turn; `atRest` runs at each, once it has settled and
    // before the idle frames are counted.
    std::vector<Rest> run(const std::function<void(const std::string& screen)>& atRest = {});

    // Writes the stage as it stands, drawn by the tour's own renderer, as a PNG; false when it cannot.
    bool savePng(const std::string& path);

private:
    Rest rest(const std::string& screen, bool reached, const std::function<void(const std::string&)>& atRest);
    int framesDrawnOver(int frames);
    void settle();
    // A click that closes or leaves a screen: what is on its way out no longer takes the next click.
    bool clickAndSettle(const DisplayObject* node);
    // A click at the middle of the node's part that is on the stage; false when none of it is.
    bool click(const DisplayObject* node);
    std::shared_ptr<AvatarCreator> controller() const;
    // The main module's child of that class (the screen controller, a dialog).
    template <class Child>
    std::shared_ptr<Child> child() const;

    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<InputDispatcher> m_input;
    std::shared_ptr<FakeTransport> m_site;
    std::shared_ptr<QuillmoorAvatar> m_module;
    Renderer m_renderer;
    BitmapData m_frame{1, 1};
};

}  // namespace qm
