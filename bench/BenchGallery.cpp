/*
 * Times how opening the gallery grows with the number of saved avatars. FilledGallery builds a
 * list of random characters, hands it to the model, opens the gallery once and waits for its
 * pictures. The benchmark then repeats only the opening, without advancing the clock, so work left
 * for later frames is not in the figure.
 */
#include "character/CharacterBuilder.h"
#include "character/CharacterXml.h"
#include "core/events/CategoryEvent.h"
#include "core/gallery/SavedList.h"
#include "core/model/Model.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "screens/AvatarEditor.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace qm {
namespace {

// The web gallery on its stage with a saved list of `count` dressed avatars of both body types, opened once
// so that every picture the list needs has arrived.
struct FilledGallery {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(990, 600);
    CharacterBuilderPtr builder;
    std::shared_ptr<AvatarEditor> gallery;

    explicit FilledGallery(int count)
    {
        StageHarnessResets::runAll();
        ShippedWardrobe::load(Model::FLAG_SHIP, "images/");
        ShippedWardrobe::useInterface();
        builder = std::make_shared<CharacterBuilder>();
        Model::instance().setCharacterBuilder(builder);
        stage->addChild(builder);
        builder->setVisible(false);
        // The list is made with the builder, so this has to follow the builder's creation, and it
        // comes before the first opening so that the gallery has avatars to show.
        Model::instance().setCurrentXML(savedList(count));
        gallery = std::make_shared<AvatarEditor>();
        stage->addChild(gallery);
        open();
        const auto waiting = [this] {
            const auto& avatars = gallery->avatars();
            return std::any_of(avatars.begin(), avatars.end(), [](const auto& a) { return a->isWaitingForPictures(); });
        };
        // Stops as soon as no avatar waits for pictures, or after 600 frames at the latest.
        for (int frame = 0; frame < 600 && waiting(); ++frame) Clock::instance().advanceFrames(1);
    }

    std::shared_ptr<const pugi::xml_document> savedList(int count) const
    {
        auto list = std::make_shared<pugi::xml_document>();
        pugi::xml_node root = list->append_child(SavedList::ROOT.c_str());
        for (int i = 0; i < count; ++i) {
            // Body types alternate with the index: a count of 10 gives five avatars of type 0 and
            // five of type 1.
            const CharacterXml::Document dressed = builder->randomize(i % 2, 1);
            // append_copy makes a deep copy, so the entry stays valid when the random document
            // goes away at the end of the pass.
            pugi::xml_node entry = root.append_copy(CharacterXml::characterOf(*dressed));
            entry.attribute("name").set_value(("Avatar " + std::to_string(i)).c_str());
        }
        return list;
    }

    void open()
    {
        CategoryEvent opening(CategoryEvent::EDIT_AVATAR);
        stage->dispatchEvent(opening);
    }
};

// Opening the gallery: the ring rebuilt from the saved list, every avatar composed and drawn once.
void BM_GalleryOpen(benchmark::State& state)
{
    // Not static, since each argument needs a list of its own length; building it stays outside
    // the timed loop.
    FilledGallery filled(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        filled.open();
        benchmark::DoNotOptimize(filled.gallery->avatars().size());
    }
    // Gives the library the list length, so that it can fit the times for 10, 100 and 500 avatars
    // to a straight line.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GalleryOpen)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace qm
