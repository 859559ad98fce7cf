#include "core/startup/ConfigReader.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm {
namespace {

const char* const CONFIG = R"(<data>
  <sponsor><img><flagShip href="images/sponsor_fs.png"/><mobileSite href="images/sponsor_ms.png"/></img></sponsor>
  <fonts path="fonts/bundle.ttf"><ExtraBoldFont face="Open Sans ExtraBold"/></fonts>
  <fonts path="fonts/second.ttf"/>
  <characterDataPath><flagShip>xml/character_data.xml</flagShip><mobileApp>xml/character_data_ma.xml</mobileApp></characterDataPath>
  <tracking><init><enabled>true</enabled><debug>True</debug></init></tracking>
  <startScreen>
    <loading>
      <title>LOADING <!-- word shown while the files load -->FILES</title>
      <pos><flagShip xPos="" yPos="0.75"/><mobileSite xPos="0.5" yPos="0.8"/></pos>
    </loading>
    <processing><title><![CDATA[PROCESSING & <BUILDING>]]></title></processing>
  </startScreen>
  <picker>
    <category>
      <title>
        <pos id="0"><flagShip xPos="0.5" yPos="0.1" scale="1"/><mobileSite yPos="0.2"/></pos>
        <pos id="1"><flagShip yPos="0.3" scale="0.5" fade="0"/></pos>
        <pos id="-1"><flagShip yPos="-0.1" scale="0.5" fade="0"/></pos>
        <pos><flagShip yPos="9"/></pos>
      </title>
    </category>
    <grid rows="2" cols="4"/>
  </picker>
  <saveScrim>
    <saveBtn>
      <title>SAVE</title>
      <pos><flagShip width="120" height="" vspace="6" hspace="12" fontSize="20.0" justify="right" color="0x373737" icon="Save_icon" xPos="0.5"/></pos>
    </saveBtn>
    <closeBtn><pos><flagShip/></pos></closeBtn>
  </saveScrim>
</data>)";

class ConfigReaderTest : public ::testing::Test {
protected:
    ConfigReader reader(const std::string& environment) const { return ConfigReader(m_document, environment); }

    void SetUp() override
    {
        auto document = std::make_shared<pugi::xml_document>();
        ASSERT_TRUE(document->load_string(CONFIG));
        m_document = std::move(document);
    }

    std::shared_ptr<const pugi::xml_document> m_document;
};

TEST_F(ConfigReaderTest, EnvPathsTakeTheChildOfTheCurrentEnvironment)
{
    EXPECT_EQ(reader("flagShip").attribute("sponsor/img/<env>", "href"), "images/sponsor_fs.png");
    EXPECT_EQ(reader("mobileSite").attribute("sponsor/img/<env>", "href"), "images/sponsor_ms.png");
    EXPECT_EQ(reader("mobileApp").attribute("sponsor/img/<env>", "href"), "");
    EXPECT_EQ(reader("mobileApp").text("characterDataPath/<env>"), "xml/character_data_ma.xml");
    EXPECT_EQ(reader("").text("characterDataPath/<env>"), "");
}

TEST_F(ConfigReaderTest, MissingElementsAndAttributesReadAsEmptyAndZero)
{
    const ConfigReader config = reader("flagShip");
    EXPECT_EQ(config.text("nothing/here"), "");
    EXPECT_EQ(config.attribute("fonts/missing", "path"), "");
    EXPECT_EQ(config.attribute("fonts", "missing"), "");
    EXPECT_EQ(config.number("startScreen/none"), 0);
    EXPECT_FALSE(config.flag("tracking/init/none"));
    EXPECT_TRUE(config.layout("nothing").isEmpty());
    EXPECT_EQ(config.layout("nothing").pixels("xPos", 990), 0);

    const ConfigReader empty;
    EXPECT_EQ(empty.text("startScreen/loading/title"), "");
    EXPECT_EQ(ConfigReader(nullptr, "flagShip").attribute("fonts", "path"), "");
}

TEST_F(ConfigReaderTest, TextsAreReadAsWrittenAndTheFirstElementCounts)
{
    const ConfigReader config = reader("flagShip");
    EXPECT_EQ(config.text("startScreen/loading/title"), "LOADING FILES");
    EXPECT_EQ(config.text("startScreen/processing/title"), "PROCESSING & <BUILDING>");
    EXPECT_EQ(config.attribute("fonts", "path"), "fonts/bundle.ttf");
    EXPECT_EQ(config.attribute("fonts/ExtraBoldFont", "face"), "Open Sans ExtraBold");
}

TEST_F(ConfigReaderTest, ConfigurationTruthIsExactlyTrue)
{
    EXPECT_TRUE(reader("flagShip").flag("tracking/init/enabled"));
    EXPECT_FALSE(reader("flagShip").flag("tracking/init/debug"));
}

TEST_F(ConfigReaderTest, LayoutRecordWithEmptyXPosPlacesAtZero)
{
    const LayoutRecord loading = reader("flagShip").layout("startScreen/loading");
    EXPECT_FALSE(loading.isEmpty());
    EXPECT_FALSE(loading.isSet("xPos"));
    EXPECT_EQ(loading.number("xPos"), 0);
    EXPECT_EQ(loading.pixels("xPos", 990), 0);
    EXPECT_EQ(loading.pixels("yPos", 600), 450);

    const LayoutRecord mobile = reader("mobileSite").layout("startScreen/loading");
    EXPECT_TRUE(mobile.isSet("xPos"));
    EXPECT_EQ(mobile.pixels("xPos", 480), 240);
    EXPECT_EQ(mobile.pixels("yPos", 800), 640);
}

TEST_F(ConfigReaderTest, PixelsRoundHalvesUp)
{
    auto document = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(document->load_string(
        R"(<data><c><pos><flagShip a="0.5" b="-0.5" c="0.0049"/></pos></c></data>)"));
    const LayoutRecord record = ConfigReader(document, "flagShip").layout("c");
    EXPECT_EQ(record.pixels("a", 5), 3);   // 2.5
    EXPECT_EQ(record.pixels("b", 5), -2);  // -2.5
    EXPECT_EQ(record.pixels("c", 100), 0);
}

TEST_F(ConfigReaderTest, SeveralPosElementsAreToldApartById)
{
    const ConfigReader config = reader("flagShip");
    const LayoutRecord current = config.layout("picker/category/title", 0);
    EXPECT_DOUBLE_EQ(current.number("xPos"), 0.5);
    EXPECT_DOUBLE_EQ(current.number("yPos"), 0.1);
    EXPECT_DOUBLE_EQ(config.layout("picker/category/title", 1).number("yPos"), 0.3);
    EXPECT_DOUBLE_EQ(config.layout("picker/category/title", -1).number("yPos"), -0.1);
    EXPECT_EQ(config.layout("picker/category/title", -1).number("fade"), 0);
    EXPECT_TRUE(config.layout("picker/category/title", 2).isEmpty());
    // The pos with id 0 is found even with no `<env>` child for this environment in the others.
    EXPECT_DOUBLE_EQ(reader("mobileSite").layout("picker/category/title", 0).number("yPos"), 0.2);
    EXPECT_TRUE(reader("mobileSite").layout("picker/category/title", 1).isEmpty());
}

TEST_F(ConfigReaderTest, AttributesOfOtherElements)
{
    const LayoutRecord grid = reader("mobileApp").attributes("picker/grid");
    EXPECT_EQ(grid.integer("rows"), 2);
    EXPECT_EQ(grid.integer("cols"), 4);
}

TEST_F(ConfigReaderTest, SectionsReadBelowTheirElementAndOutliveTheOwnerReference)
{
    ConfigReader picker = reader("flagShip").section("picker");
    m_document.reset();
    EXPECT_EQ(picker.attributes("grid").integer("cols"), 4);
    EXPECT_DOUBLE_EQ(picker.layout("category/title", 0).number("scale"), 1);
    EXPECT_EQ(picker.section("missing").text("grid"), "");
    EXPECT_EQ(picker.environment(), "flagShip");
}

TEST_F(ConfigReaderTest, ButtonStyleRecord)
{
    const SizeObject save = reader("flagShip").sizeObject("saveScrim/saveBtn");
    const SizeObject expected{.width = 120,
                              .height = 0,
                              .vspace = 6,
                              .hspace = 12,
                              .fontSize = 20,
                              .justify = "right",
                              .color = 0x373737,
                              .icon = "Save_icon",
                              .label = "SAVE"};
    EXPECT_EQ(save, expected);

    EXPECT_EQ(reader("flagShip").sizeObject("saveScrim/closeBtn"), SizeObject{});
    EXPECT_EQ(reader("mobileApp").sizeObject("saveScrim/saveBtn"), SizeObject{.label = "SAVE"});
}

}  // namespace
}  // namespace qm
