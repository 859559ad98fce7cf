#include "core/catalogue/AssetManager.h"
#include "core/startup/ConfigReader.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

std::shared_ptr<const pugi::xml_document> shippedDocument(const char* name)
{
    auto document = std::make_shared<pugi::xml_document>();
    const std::string path = std::string(QM_DATA_DIR) + "/xml/" + name;
    return document->load_file(path.c_str()) ? document : nullptr;
}

template <class Work>
double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A fresh catalogue with everything start-up hands it; gives how long checking the character data took.
double prepareCatalogue(const std::shared_ptr<const pugi::xml_document>& config,
                        const std::shared_ptr<const pugi::xml_document>& siteData,
                        const std::shared_ptr<const pugi::xml_document>& characterData)
{
    Clock::reset();
    AssetManager::reset();
    AssetManager& catalogue = AssetManager::instance();
    catalogue.setEnvironment("flagShip");
    catalogue.setBaseUrl("images/");
    catalogue.setAppConfig(ConfigReader(config, "flagShip"));
    catalogue.setSiteDataXML(*siteData);
    return secondsOf([&] { catalogue.setCharacterAssetXML(characterData); });
}

// Each iteration is one whole parse of the shipped catalogue on the frames of the clock, as many steps a frame
// as fit the frame's budget; the iteration's time is its slowest frame of steps, which must stay well inside a
// frame (the budget is 4 ms). On a busy machine a frame now and then loses the processor, so the counters give
// each frame's median over all parses (the slowest of those is the figure to hold against the budget) beside
// the worst single time seen; "steps" counts the frames.
void BM_CatalogueParseStep(benchmark::State& state)
{
    const auto config = shippedDocument("app_config.xml");
    const auto siteData = shippedDocument("site_data.xml");
    const auto characterData = shippedDocument("character_data.xml");
    if (!config || !siteData || !characterData) {
        state.SkipWithError("no shipped content in QM_DATA_DIR (build the target 'content')");
        return;
    }
    std::vector<std::vector<double>> stepTimes;
    std::vector<double> checkTimes;
    double worstSeen = 0;
    for (auto _ : state) {
        checkTimes.push_back(prepareCatalogue(config, siteData, characterData));
        AssetManager& catalogue = AssetManager::instance();
        std::vector<double> times = {secondsOf([&] { catalogue.configCategoryData(); })};
        while (catalogue.parseStepsDone() < catalogue.parseStepsTotal())
            times.push_back(secondsOf([] { Clock::instance().advanceFrames(1); }));
        stepTimes.resize(std::max(stepTimes.size(), times.size()));
        for (std::size_t i = 0; i < times.size(); ++i) stepTimes[i].push_back(times[i]);
        const double slowest = *std::max_element(times.begin(), times.end());
        worstSeen = std::max(worstSeen, slowest);
        state.SetIterationTime(slowest);
    }
    double slowestMedian = 0;
    std::size_t slowestIndex = 0;
    for (std::size_t i = 0; i < stepTimes.size(); ++i) {
        const double value = median(stepTimes[i]);
        if (value > slowestMedian) {
            slowestMedian = value;
            slowestIndex = i;
        }
    }
    state.counters["steps"] = static_cast<double>(stepTimes.size());
    state.counters["slowest_step_median_us"] = slowestMedian * 1e6;
    state.counters["slowest_step_number"] = static_cast<double>(slowestIndex + 1);
    state.counters["worst_single_step_us"] = worstSeen * 1e6;
    state.counters["data_check_median_us"] = median(checkTimes) * 1e6;
    AssetManager::reset();
    Clock::reset();
}
BENCHMARK(BM_CatalogueParseStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
