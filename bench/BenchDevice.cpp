#include "character/Character.h"
#include "character/CharacterBuilder.h"
#include "core/gallery/SavedList.h"
#include "core/model/Model.h"
#include "platform/device/DesktopSaveFile.h"
#include "platform/device/FakePrivateStorage.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace qm {
namespace {

constexpr int AVATARS = 200;

// The text of a gallery of 200 dressed avatars, each with its own name, as the save dialog builds it.
std::string galleryText()
{
    StageHarnessResets::runAll();
    ShippedWardrobe::load(Model::MOBILE_APP, "images/");
    auto builder = std::make_shared<CharacterBuilder>();
    auto avatar = std::make_shared<Character>();
    avatar->setBuilder(builder);
    avatar->setDefaultBody();
    avatar->addCharacterItem("hair", "hair", 1, true, false);
    avatar->addCharacterItem("shirts", "shirts", 0, true, false);
    SavedList::Document list = SavedList::empty();
    for (int i = 0; i < AVATARS; ++i) {
        pugi::xml_document character;
        character.append_copy(avatar->characterData()->document_element())
            .append_attribute("name")
            .set_value(("Avatar number " + std::to_string(i)).c_str());
        list = SavedList::appended(list, character.document_element());
    }
    return SavedList::text(*list);
}

// One save of the whole gallery to the device save file: written to a temporary file, flushed, read back and
// checked, renamed over the old file.
void BM_DeviceSaveFileWrite(benchmark::State& state)
{
    static const std::string text = galleryText();
    FakePrivateStorage storage;
    DesktopSaveFile file(storage.folder());
    for (auto _ : state) {
        if (!file.write(text)) state.SkipWithError("the save file was not written");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

// Reading the gallery back at start: the file, its record and the XML of the list.
void BM_DeviceSaveFileRead(benchmark::State& state)
{
    static const std::string text = galleryText();
    FakePrivateStorage storage;
    DesktopSaveFile(storage.folder()).write(text);
    for (auto _ : state) {
        DesktopSaveFile file(storage.folder());
        const DeviceSaveFile::Reading reading = file.read();
        if (reading.state != DeviceSaveFile::State::Read) state.SkipWithError("the save file was not read");
        benchmark::DoNotOptimize(reading.list);
    }
}

BENCHMARK(BM_DeviceSaveFileWrite)->Name("BM_DeviceSaveFile/write")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeviceSaveFileRead)->Name("BM_DeviceSaveFile/read")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
