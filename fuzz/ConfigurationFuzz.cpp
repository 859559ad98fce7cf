// The application configuration: every element read the ways components read their settings, plus the
// readers start-up hands it to (the model, tracking and the font bank). Numbers and positions stay within the
// layout's limit, whatever the text.
#include "core/device/FontBank.h"
#include "core/model/Model.h"
#include "core/startup/ConfigReader.h"
#include "core/tracking/Tracking.h"
#include "core/util/LayoutRecord.h"
#include "core/util/SizeObject.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

using namespace qm;

constexpr double STAGE_WIDTH = 990;
constexpr double STAGE_HEIGHT = 600;

void readAttributes(const LayoutRecord& record, const pugi::xml_node& element)
{
    // Positions are fractions of the stage; the other attributes are read as they stand.
    for (const auto& [name, extent] : {std::pair{"xPos", STAGE_WIDTH}, std::pair{"yPos", STAGE_HEIGHT}}) {
        if (std::abs(record.pixels(name, extent)) > LayoutRecord::LIMIT) __builtin_trap();
    }
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const char* name = attribute.name();
        if (!(std::abs(record.number(name)) <= LayoutRecord::LIMIT)) __builtin_trap();
        record.integer(name);
        record.color(name);
        record.flag(name);
    }
}

// Every element below the root, by its key path.
void readElements(const ConfigReader& reader, const pugi::xml_node& parent, const std::string& prefix, int depth)
{
    constexpr int MAX_DEPTH = 12;
    if (depth > MAX_DEPTH) return;
    for (const pugi::xml_node& element : parent.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string path = prefix + element.name();
        reader.text(path);
        reader.number(path);
        reader.flag(path);
        readAttributes(reader.attributes(path), element);
        readAttributes(reader.layout(path), reader.node(path + "/pos/<env>"));
        reader.layout(path, element.attribute("id").as_int());
        reader.sizeObject(path);
        readElements(reader, element, path + "/", depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    const std::shared_ptr<pugi::xml_document> document = FuzzInput(data, size).xml();
    if (!document) return 0;
    Model& model = Model::instance();
    model.setAppConfigXML(document);
    const ConfigReader reader = model.appConfig();
    readElements(reader, document->document_element(), "", 0);
    Tracking::instance().setAppConfigXML(document);
    Tracking::instance().trackPageView("fuzz");
    FontBank::instance().setXmlRoot(reader.node("fonts"));
    FontBank::instance().startLoading();
    FuzzSession::settle();
    return 0;
}
