#include "PickerScenario.h"

#include "character/CharacterBuilder.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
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
    EXPECT_TRUE(ShippedWardrobe::load(environment, {}, false));
    AssetManager::instance().setDocument(m_progress);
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
    return *m_picker->characters()->characters().at(static_cast<std::size_t>(bodyType));
}

std::vector<int> PickerScenario::worn(const Character& avatar, const std::string& category) const
{
    std::vector<int> ids;
    const auto character = CharacterXml::characterOf(*avatar.characterData());
    for (const auto& object : character.children(CharacterXml::OBJECT))
        if (category == object.attribute("category").value())
            ids.push_back(XmlValue::toInt(object.attribute("id").value()));
    return ids;
}

}  // namespace qm
