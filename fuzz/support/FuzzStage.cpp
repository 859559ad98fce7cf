/*
 * Gives a target a stage and feeds pointer and text events to it through an input dispatcher.
 */
#include "support/FuzzStage.h"

#include "core/model/Model.h"
#include "platform/media/ArtLibrary.h"
#include "support/FuzzCatalogue.h"

namespace qm {

namespace {

constexpr int STAGE_WIDTH = 990;
constexpr int STAGE_HEIGHT = 600;

}  // namespace

// The dispatcher refers to the stage, which is declared first and so is built before it and
// destroyed after it.
FuzzStage::FuzzStage()
    : m_stage(std::make_shared<Stage>(STAGE_WIDTH, STAGE_HEIGHT)), m_input(std::make_unique<InputDispatcher>(*m_stage))
{
}

void FuzzStage::useShippedWeb()
{
    Model& model = Model::instance();
    model.setEnvironment(Model::FLAG_SHIP);
    model.setAppConfigXML(FuzzCatalogue::shipped("app_config.xml"));
    model.setSiteDataXML(FuzzCatalogue::shipped("site_data.xml"));
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
}

void FuzzStage::click(const DisplayObject& node)
{
    const Rectangle bounds = node.getBounds(nullptr);
    // Bounds at x 100 with a width of 40 are pressed at 120.
    const double x = bounds.x + bounds.width / 2;
    const double y = bounds.y + bounds.height / 2;
    m_input->pointerDown(x, y);
    m_input->pointerUp(x, y);
}

void FuzzStage::type(const DisplayObject& field, const std::string& text)
{
    // The text goes to the dispatcher without naming a field, so the click has to come first to
    // choose it.
    click(field);
    m_input->textInput(text);
}

}  // namespace qm
