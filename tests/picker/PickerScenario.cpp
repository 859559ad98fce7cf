/*
 * Sets up the picker on a stage of the environment's size with the shipped content, and reads back
 * what tests need to compare. The constructor prepares the model, catalogue and tracking, then
 * addPicker(), build() and begin() take the picker from absent to built to dressing a new avatar.
 * Each of the later steps includes the earlier ones, so a test calls just the furthest one it
 * needs.
 */
#include "PickerScenario.h"

#include "character/CharacterBuilder.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "core/tracking/Tracking.h"
#include "core/util/XmlValue.h"
#include "support/ShippedWardrobe.h"

namespace qm {

int PickerScenario::widthFor(const std::string& environment)
{
    return environment == Model::FLAG_SHIP ? 990 : 480;
}

int PickerScenario::heightFor(const std::string& environment)
{
    return environment == Model::FLAG_SHIP ? 600 : 800;
}

PickerScenario::PickerScenario(const std::string& environment)
    : PickerFixture(widthFor(environment), heightFor(environment)), m_environment(environment)
{
    useEnvironment(environment);
    // A failed load is reported but does not stop construction, as gtest's ASSERT macros cannot be
    // used in a constructor.
    EXPECT_TRUE(ShippedWardrobe::load(environment, {}, false));
    AssetManager::instance().setDocument(m_progress);
    Tracking::instance().setAppConfigXML(ShippedWardrobe::readXml("app_config.xml"));
    Model::instance().setCharacterBuilder(std::make_shared<CharacterBuilder>());
    m_harness.stage().addEventListener(CategoryEvent::CREATION_COMPLETE, m_listener, "done",
                                       [this](Event&) { ++m_creationCompletes; });
}

void PickerScenario::addPicker()
{
    m_picker = std::make_shared<Picker>();
    m_harness.stage().addChild(m_picker);
}

void PickerScenario::build()
{
    if (!m_picker) addPicker();
    // Advances one frame at a time and stops as soon as the pages are built. The limit of 200
    // frames turns a build that never ends into a failure and not a hang.
    for (int frame = 0; frame < 200 && !m_picker->isBuilt(); ++frame) m_harness.advanceFrames(1);
    ASSERT_TRUE(m_picker->isBuilt());
}

void PickerScenario::begin()
{
    build();
    settleSlides();
    m_picker->onBodySelect(0);
    CharacterEvent start(CharacterEvent::BEGIN);
    m_harness.stage().dispatchEvent(start);
    settleSlides();
}

void PickerScenario::settleSlides()
{
    m_harness.advance(1500);
}

int PickerScenario::pageCount() const
{
    return static_cast<int>(AssetManager::instance().getCategoryData().size());
}

int PickerScenario::bodyTypeCount() const
{
    return static_cast<int>(AssetManager::instance().bodyTypesOrdered().size());
}

Character& PickerScenario::avatar(int bodyType) const
{
    // The row is indexed by body type. at() throws for an unknown one, negative numbers included,
    // since they become huge when cast.
    return *m_picker->characters()->characters().at(static_cast<std::size_t>(bodyType));
}

namespace {

std::string percentDecoded(const std::string& text)
{
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Decodes only when two characters follow the percent sign, so a cut-off escape at the end
        // is kept as text. "%3A" becomes ":" and the index skips its two digits.
        if (text[at] == '%' && at + 2 < text.size()) {
            plain += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else {
            plain += text[at] == '+' ? ' ' : text[at];
        }
    }
    return plain;
}

}  // namespace

// A page name is the configured root, a separator (":", " : " on the device) and the page, escaped in the URL.
std::vector<std::string> PickerScenario::pageViews() const
{
    static const std::string NAME = "pageName=";
    std::vector<std::string> pages;
    for (std::size_t index = 0; index < m_fake->requestCount(); ++index) {
        const std::string& url = m_fake->request(index).request().url;
        const std::size_t at = url.find(NAME);
        if (at == std::string::npos) continue;
        const std::size_t start = at + NAME.size();
        // If no '&' follows, find gives npos, and the resulting oversized length makes substr take
        // the rest of the URL.
        const std::string name = percentDecoded(url.substr(start, url.find('&', start) - start));
        std::string page = name.substr(name.rfind(':') + 1);
        page.erase(0, page.find_first_not_of(' '));
        pages.push_back(page);
    }
    return pages;
}

std::vector<int> PickerScenario::worn(const Character& avatar, const std::string& category) const
{
    std::vector<int> ids;
    const auto character = CharacterXml::characterOf(*avatar.characterData());
    // Ids come in document order, with duplicates kept.
    for (const auto& object : character.children(CharacterXml::OBJECT))
        if (category == object.attribute("category").value())
            ids.push_back(XmlValue::toInt(object.attribute("id").value()));
    return ids;
}

}  // namespace qm
