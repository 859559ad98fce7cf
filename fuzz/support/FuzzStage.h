#pragma once

#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"

#include <memory>
#include <string>

namespace qm {

class DisplayObject;

// A stage of the web version's size with its input dispatcher, for targets that drive a dialog as a user does.
class FuzzStage {
public:
    FuzzStage();

    // The web version's model as a dialog reads it: the shipped configuration and site data, and the shipped
    // art.
    static void useShippedWeb();

    Stage& stage() const { return *m_stage; }
    // A press and release at the centre of the node's bounds on the stage.
    void click(const DisplayObject& node);
    // Clicks the field, then types the text into it.
    void type(const DisplayObject& field, const std::string& text);

private:
    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<InputDispatcher> m_input;
};

}  // namespace qm
