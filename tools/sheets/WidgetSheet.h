#pragma once

#include "core/startup/ConfigReader.h"
#include "platform/display/Stage.h"
#include "widgets/BasicBtn.h"

#include <memory>
#include <string>

namespace qm {

// Every widget in the look of one environment, laid out like a page of the site, for people to look at:
// the shipped buttons off and over, the icon buttons, the arrows, the busy bar and the item label.
class WidgetSheet {
public:
    WidgetSheet(Stage& stage, std::string environment, const std::string& installDirectory);

    void build();

private:
    double width() const { return m_stage.stageWidth(); }

    template <class Node>
    std::shared_ptr<Node> place(std::shared_ptr<Node> node, double x, double y);
    // Places a node of the given size in the current row, starting a new row when it would not fit;
    // (originX, originY) is where the node's origin lies inside that box.
    template <class Node>
    std::shared_ptr<Node> flow(std::shared_ptr<Node> node, double w, double h, double originX = 0, double originY = 0);
    void newRow();

    void backdrop();
    void header();
    void beginSection(const std::string& caption);
    void endSection();
    BasicBtnPtr flowButton(const SizeObject& style, const std::string& title);
    void configuredButtons(bool over);
    static void showOver(BasicBtn& button);
    void iconButtons();
    void arrows();
    void busyBarAndLabel();

    Stage& m_stage;
    std::string m_environment;
    bool m_narrow;
    ConfigReader m_config;
    double m_x;
    double m_y = 0;
    double m_rowHeight = 0;
    double m_sectionTop = 0;
    int m_sectionIndex = 0;
};

}  // namespace qm
