#pragma once

#include "core/device/FontBank.h"
#include "core/model/Model.h"
#include "platform/media/ArtLibrary.h"
#include "platform/media/SoundBank.h"
#include "platform/text/FontRegistry.h"
#include "support/StageHarness.h"
#include "widgets/RecordingSoundOutput.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qm {

// A stage with the shipped art, the interface face of the shipped configuration and a sound bank whose plays are recorded, in the
// environment of the test.
class WidgetFixture : public ::testing::Test {
protected:
    explicit WidgetFixture(int width = StageHarness::DEFAULT_WIDTH, int height = StageHarness::DEFAULT_HEIGHT)
        : m_harness(width, height)
    {
        ArtLibrary::instance().setRoot(QM_DATA_DIR);
        FontRegistry::instance().registerFontFile(std::string(QM_DATA_DIR) + "/fonts/OpenSans-ExtraBold.ttf");
        // The face named by the shipped configuration, as start-up hands it to the font bank.
        pugi::xml_document config;
        config.load_file((std::string(QM_DATA_DIR) + "/xml/app_config.xml").c_str());
        FontBank::instance().setXmlRoot(config.document_element().child("fonts"));
        SoundBank::instance().setRoot(QM_DATA_DIR);
        SoundBank::instance().setOutput(std::make_unique<RecordingSoundOutput>(m_played));
    }

    StageHarness& harness() { return m_harness; }
    Stage& stage() { return m_harness.stage(); }

    template <class Node>
    std::shared_ptr<Node> addToStage(std::shared_ptr<Node> node, double x = 0, double y = 0)
    {
        node->setPosition(x, y);
        stage().addChild(node);
        return node;
    }

    // The sound files played so far, by label.
    std::vector<std::string> playedLabels() const { return RecordingSoundOutput::labelsOf(m_played); }

private:
    StageHarness m_harness;
    std::vector<std::string> m_played;
};

}  // namespace qm
