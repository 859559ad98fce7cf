/*
 * Feeds the catalogue tests: it holds small XML texts, hands them to the shared AssetManager and
 * drives its frame-by-frame parse to the end. A test calls load() first, which only sets the
 * manager up, then either parseAll() or configCategoryData() with its own frame advances.
 * ProgressLog receives the manager's reports, and parseAll() reads it to confirm completion. The
 * printing helpers make failed record comparisons readable.
 */
#include "core/catalogue/CatalogueFixture.h"

#include "platform/time/Clock.h"
#include "support/StageHarnessResets.h"

namespace qm {

namespace {

// Tests whether a value is present, not whether it is true or non-empty: a present false prints as
// 0 and an empty string as nothing, while a missing value prints as (none).
template <class Optional>
void printOptional(std::ostream* out, const char* name, const Optional& value)
{
    *out << " " << name << "=";
    if (value)
        *out << *value;
    else
        *out << "(none)";
}

// The aliasing constructor shares ownership with the int but exposes its address under another
// type. Live fakes therefore have distinct addresses and can be compared, and the last copy frees
// the int, not a Stand. The pointer must never be dereferenced, as no Stand object exists there.
template <class Stand>
std::shared_ptr<Stand> fakeOf()
{
    auto life = std::make_shared<int>(0);
    return std::shared_ptr<Stand>(life, reinterpret_cast<Stand*>(life.get()));
}

}  // namespace

void PrintTo(const AssetRecord& record, std::ostream* out)
{
    *out << "{objectId=" << record.objectId << " assetId=" << record.assetId << " fileBase=" << record.fileBase
         << " url=" << record.url << " bodypart=" << record.bodypart << " zIndex=" << record.zIndex;
    printOptional(out, "category", record.category);
    printOptional(out, "isHolding", record.isHolding);
    printOptional(out, "useHolding", record.useHolding);
    printOptional(out, "isMask", record.isMask);
    printOptional(out, "isTintable", record.isTintable);
    printOptional(out, "isLocked", record.isLocked);
    printOptional(out, "tintGroup", record.tintGroup);
    printOptional(out, "color", record.color);
    printOptional(out, "name", record.name);
    printOptional(out, "id", record.id);
    *out << "}";
}

void PrintTo(const ThumbRecord& record, std::ostream* out)
{
    *out << "{objectId=" << record.objectId << " id=" << record.id << " url=" << record.url
         << " fileBase=" << record.fileBase << " category=" << record.category << " bodypart=" << record.bodypart
         << " carouselPosition=" << record.carouselPosition << " color=" << record.color
         << " isLocked=" << record.isLocked << " name=" << record.name;
    printOptional(out, "label", record.label);
    *out << "}";
}

void ProgressLog::assetsParsed()
{
    ++parsedCount;
    parsedAtFrame = Clock::instance().frameCount();
}

// Order matters here: the tests expect item groups to follow hats, gloves, pants as listed under
// clothes.
const char* const CatalogueFixture::SITE_DATA = R"(<siteData><picker>
  <category id="0" name="SELECT BODY STYLE" type="bodies"><bodyPart id="0" name="bodies"/></category>
  <category id="1" name="SELECT CLOTHES" type="clothes">
    <bodyPart id="1" name="hats"/><bodyPart id="2" name="gloves"/><bodyPart id="3" name="pants"/>
  </category>
  <nonPickerCategory id="2" name="SAVE | SHARE" type="saveShare"/>
</picker></siteData>)";

// Pants stand before hats here, the reverse of the site data, so a test can tell which order wins.
// The second hats part holds object 122, which must not turn up in the results. The tests repeat
// ids, positions and counts as literals, so a change here has to be carried over there.
const char* const CatalogueFixture::CHARACTER_DATA = R"(<quillmoor>
  <bodyType name="Alpha" id="900" pos="0" locked="0">
    <bodyPart name="bodies">
      <object name="alpha body" id="100" thumb="AlphaBodTh" locked="0">
        <asset id="1000" file="AlphaTorso" z="20" name="torso" color="ffcc00" tintable="1" tg="3" mask="1" hh="1"/>
        <asset id="1001" file="AlphaHands" z="46" name="HANDS" tintable="1" tg="0" hh="true"/>
        <asset id="1002" file="AlphaHoldH" z="21" name="holdingHands" tintable="0" hh="1"/>
        <asset id="1003" file="AlphaLegs0" z="10" name="" tintable=""/>
      </object>
    </bodyPart>
    <bodyPart name="underwear">
      <object name="briefs" id="110" thumb="AlphaUwTh0"><asset id="1100" file="AlphaBrief" z="14" name="x" color="123456" tintable="1"/></object>
      <object name="second briefs" id="111" thumb="AlphaUwTh1"><asset id="1110" file="AlphaBrie2" z="15"/></object>
    </bodyPart>
    <bodyPart name="pants">
      <object name="jeans" id="130" thumb="AlphaJeans" locked="yes">
        <asset id="1300" file="AlphaPant0" z="16" color="3b5d9c"/>
      </object>
    </bodyPart>
    <bodyPart name="hats">
      <object name="Striped cap" id="120" thumb="AlphaCapTh" locked="1">
        <asset id="1200" file="AlphaCap00" z="64" tintable="1" tg="2" color="e0603f" mask="0" hh="0"/>
        <asset id="1201" file="AlphaCap01" z="64.5" tintable="false" tg="" color="" mask="1" hh="1"/>
      </object>
      <object name="" id="121" thumb="AlphaHatTh" locked="0">
        <asset id="1210" file="AlphaHat00" z="65" color="00ff00" mask="false" hh="0" tintable="0"/>
        <asset id="1211" file="AlphaHat01" z="66"/>
      </object>
    </bodyPart>
    <bodyPart name="hats">
      <object name="never read" id="122" thumb="AlphaHatT2"><asset id="1220" file="AlphaHat02" z="1"/></object>
    </bodyPart>
  </bodyType>
  <bodyType name="Beta" id="901" pos="1" locked="1">
    <bodyPart name="bodies">
      <object name="beta body" id="200" thumb="BetaBodyTh"><asset id="2000" file="BetaTorso0" z="20" name="TORSO" color="abcdef" tintable="1" tg="0"/></object>
    </bodyPart>
    <bodyPart name="underwear">
      <object name="swimsuit" id="210" thumb="BetaSwimTh"><asset id="2100" file="BetaSwim00" z="24"/></object>
    </bodyPart>
    <bodyPart name="pants">
      <object name="kilt" id="230" thumb="BetaKiltTh" locked="1"><asset id="2300" file="BetaKilt00" z="16" color="2f6f4f"/></object>
      <object name="shorts" id="231" thumb="BetaShorts"><asset id="2310" file="BetaShort0" z="16" color=""/></object>
    </bodyPart>
  </bodyType>
  <backgrounds/>
</quillmoor>)";

const char* const CatalogueFixture::APP_CONFIG = R"(<data><unlockScrim>
  <action desc="email" objid="120"><txt>Email a friend to unlock</txt></action>
  <action desc="postToFaceBook" objid="120"><txt>not this one</txt></action>
</unlockScrim></data>)";

void CatalogueFixture::SetUp()
{
    // Manager and clock outlive a single test; one test expects completion at exactly frame 11,
    // counted from 0.
    StageHarnessResets::runAll();
}

std::shared_ptr<const pugi::xml_document> CatalogueFixture::parseXml(std::string_view text)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(result) << result.description();
    return document;
}

void CatalogueFixture::load(const char* characterData, const char* siteData, const std::string& environment)
{
    AssetManager& manager = catalogue();
    manager.setDocument(m_document);
    manager.setEnvironment(environment);
    manager.setBaseUrl(BASE_URL);
    manager.setAppConfig(ConfigReader(parseXml(APP_CONFIG), environment));
    // A constant keeps the z fractions repeatable; a test that needs varying ones replaces the
    // source after load().
    manager.setRandomSource([] { return 0.25; });
    // This temporary document lives only until the call ends, whereas the character data goes over
    // as a shared pointer.
    manager.setSiteDataXML(*parseXml(siteData));
    manager.setCharacterAssetXML(parseXml(characterData));
}

void CatalogueFixture::parseAll()
{
    // Completion is checked as a difference because one test parses several times with the same
    // log.
    const int parsedBefore = m_document->parsedCount;
    catalogue().configCategoryData();
    // configCategoryData() has already run the first step, so 12 steps need 11 more frames. The
    // total is read after that call and must be at least 1, since 0 would ask for -1 frames.
    Clock::instance().advanceFrames(catalogue().parseStepsTotal() - 1);
    ASSERT_EQ(m_document->parsedCount, parsedBefore + 1);
}

std::shared_ptr<CharacterItem> fakeItem()
{
    return fakeOf<CharacterItem>();
}

std::shared_ptr<CarouselItem> fakeTile()
{
    return fakeOf<CarouselItem>();
}

}  // namespace qm
