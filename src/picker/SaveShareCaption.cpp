/*
 * Turns the site data's action list for the current environment into a column of buttons and
 * carries out their clicks. The first arrival on the stage runs build(), which makes the buttons
 * and then has draw() size and stack them. A click passes from onButton(), which looks up the
 * action and handles the login, to run(), which dispatches the resulting event on the stage.
 */
#include "picker/SaveShareCaption.h"

#include "core/events/CategoryEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/util/XmlValue.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"

#include <pugixml.hpp>

namespace qm {

SaveShareCaption::SaveShareCaption() : m_bg(ArtLibrary::instance().create(PANEL_ART))
{
    if (m_bg) addChild(m_bg);
    addEventListener(Event::ADDED_TO_STAGE, this, &SaveShareCaption::onAdded);
}

SaveShareCaption::~SaveShareCaption() = default;

void SaveShareCaption::onAdded(Event&)
{
    if (!m_built) build();
}

void SaveShareCaption::build()
{
    m_built = true;
    const Model& model = Model::instance();
    // Without site data the menu is still drawn, as an empty panel.
    if (const auto& siteData = model.siteDataXML()) {
        const auto actions = siteData->document_element().child("save").child(model.environment().c_str());
        for (const auto& action : actions.children("action")) {
            const std::string id = action.attribute("id").value();
            if (XmlValue::trimmed(id) == HIDDEN_ID) continue;
            addActionButton(action.attribute("name").value(), XmlValue::toInt(id));
        }
    }
    draw();
}

void SaveShareCaption::addActionButton(const std::string& name, int id)
{
    auto btn = std::make_shared<BasicBtn>();
    btn->setName(name);
    btn->setId(id);
    // The index in the key gives each button's listener a name of its own, even where two actions
    // share an id.
    btn->addEventListener(MouseEvent::CLICK, *this, "action" + std::to_string(m_btnArray.size()),
                          [this, id](Event&) { onButton(id); });
    addChild(btn);
    m_btnArray.push_back(btn);
}

SizeObject SaveShareCaption::buttonStyle() const
{
    const bool flagShip = Model::instance().environment() == Model::FLAG_SHIP;
    SizeObject style;
    // The padding is taken off both sides: 323 - 2 * 20 = 283 on "flagShip". draw() must therefore
    // set m_thisWidth before it asks for a style.
    style.width = m_thisWidth - 2 * PADDING;
    style.vspace = flagShip ? 7 : 12;
    style.fontSize = flagShip ? 18 : 20;
    style.color = BUTTON_COLOR;
    return style;
}

void SaveShareCaption::draw()
{
    const Stage* onStage = stage();
    const bool flagShip = Model::instance().environment() == Model::FLAG_SHIP;
    m_thisWidth = flagShip || !onStage ? FLAG_SHIP_WIDTH : onStage->stageWidth() - MOBILE_INSET;
    double y = PADDING;
    for (const auto& btn : m_btnArray) {
        SizeObject style = buttonStyle();
        style.label = btn->name();
        btn->setSizeObject(style);
        btn->setBtnTitle(style.label);
        btn->setPosition(PADDING, y);
        // The height is read after style and title are set, so the next button starts below this
        // one as styled.
        y += btn->height() + BUTTON_GAP;
    }
    // The gap after the last button is taken back. Two buttons 40 high sit at 20 and 66, y ends at
    // 112, bottom is 106 and the panel 126 high; with no buttons the panel is 40 high.
    const double bottom = m_btnArray.empty() ? PADDING : y - BUTTON_GAP;
    if (m_bg) {
        m_bg->setWidth(m_thisWidth);
        m_bg->setHeight(bottom + PADDING);
    }
}

void SaveShareCaption::onButton(int id)
{
    const SaveShareAction action = SaveShareAction::forButton(Model::instance().environment(), id);
    if (action.kind == SaveShareAction::Kind::None) return;
    Model& model = Model::instance();
    if (!action.loginFirst || model.loggedIn()) {
        run(action);
        return;
    }
    // The login may answer after the menu is gone. A weak pointer neither keeps the menu alive nor
    // lets the callback reach a destroyed one, and the action is captured by value.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    model.login([self, action] {
        if (auto menu = std::static_pointer_cast<SaveShareCaption>(self.lock())) menu->run(action);
    }, true);
}

void SaveShareCaption::run(const SaveShareAction& action)
{
    Stage* bus = stage();
    // The menu may have left the stage while the login was running; the action is then dropped.
    if (!bus) return;
    if (action.kind == SaveShareAction::Kind::Gallery) {
        // A completed save opens the gallery at once; otherwise the question carries "edit" as the
        // operation to go on with.
        if (Model::instance().saveComplete()) {
            CategoryEvent edit(CategoryEvent::EDIT_AVATAR);
            bus->dispatchEvent(edit);
        } else {
            SaveShareEvent ask(SaveShareEvent::ASK_TO_SAVE, {.nextOperation = "edit"});
            bus->dispatchEvent(ask);
        }
        return;
    }
    SaveShareEvent request(action.eventType, {.type = action.compositorType});
    bus->dispatchEvent(request);
}

}  // namespace qm
