/*
 * Writes a tiny install directory to a temporary folder, runs the content checker over it and
 * compares the problems it reports. The sound install must give none. Each breakage then changes
 * either the texts and lists before they are written or the files afterwards, and must be reported
 * with the right file and rule. The last two tests leave the checker aside and build picture
 * bundles in memory, to check which bundle supplies a name and that a truncated bundle is refused.
 */
#include "AssetBundleFile.h"
#include "AssetBundleSet.h"
#include "AssetBundleWriter.h"
#include "ContentChecker.h"
#include "PngFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qm {
namespace {

// The smallest install directory the checker accepts: one body type with a body, underwear and one
// hair style, every picture in every place. Cases break one thing each.
struct TinyInstall {
    // The paths here have to agree with the files that write() creates: images/ is the picture
    // root, bg/ and forum/ are folders under it, and "happy" names the forum picture. Changing one
    // side alone breaks the sound install.
    std::string config = R"(<data>
  <imageBasePath><flagShip>images/</flagShip><mobileApp>images/</mobileApp><mobileSite>images/</mobileSite></imageBasePath>
  <characterDataPath><flagShip>xml/cat.xml</flagShip><mobileApp>xml/cat.xml</mobileApp><mobileSite>xml/cat.xml</mobileSite></characterDataPath>
  <siteData>xml/site.xml</siteData>
  <characterSaveWebPath>http://127.0.0.1:8765/save</characterSaveWebPath>
  <characterGetXMLWebPath>http://127.0.0.1:8765/gallery/</characterGetXMLWebPath>
  <loginScrim><loginUrl>http://127.0.0.1:8765/login</loginUrl></loginScrim>
  <fonts path="fonts/face.ttf"><ExtraBoldFont face="Face"/></fonts>
  <backgroundScrim><assetLocation>bg/</assetLocation><wallpaperBtns><btn><title>SMALL</title></btn></wallpaperBtns></backgroundScrim>
  <forumAvatarScrim><assetLocation>forum/</assetLocation><uploadService>https://forum.example/upload</uploadService><expression fileBase="happy"/></forumAvatarScrim>
</data>)";
    std::string site = R"(<siteData>
  <nav><flagShip/><mobileApp/><mobileSite/></nav><save><flagShip/><mobileApp/><mobileSite/></save>
  <picker>
    <category id="0" type="bodies"><bodyPart name="bodies"/></category>
    <category id="1" type="hair"><bodyPart name="hair"/></category>
    <nonPickerCategory id="2" type="saveShare"/>
  </picker>
</siteData>)";
    // Several breakages replace exact pieces of this text, so a change to its spacing or attribute
    // order has to be made in kBreakages too.
    std::string catalogue = R"(<quillmoor>
  <bodyType name="ONE" id="900" pos="0" locked="0">
    <bodyPart name="bodies"><object name="one" id="1" thumb="THUMB00001"><asset id="10" file="BODY000001" z="10" tintable="1"/></object></bodyPart>
    <bodyPart name="underwear"><object name="u" id="2" thumb="THUMB00002"><asset id="20" file="UNDER00001" z="14"/></object></bodyPart>
    <bodyPart name="hair"><object name="h" id="3" thumb="THUMB00003"><asset id="30" file="HAIR000001" z="56" tintable="1" color="aa5500"/></object></bodyPart>
  </bodyType>
  <backgrounds><background file="sky" name="Sky"/><size suffix="_s.png"/></backgrounds>
</quillmoor>)";
    // write() makes the pictures and bundle entries from these two lists, not from the catalogue,
    // so a case can let the two disagree.
    std::vector<std::string> layers = {"BODY000001", "UNDER00001", "HAIR000001"};
    std::vector<std::string> thumbs = {"THUMB00001", "THUMB00002", "THUMB00003"};

    static QImage picture(int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(qRgba(200, 100, 50, 255));
        return image;
    }

    // ASSERT_TRUE returns from this function only, so write() goes on after a file that could not
    // be opened; the test is still marked as failed.
    void writeText(const QString& path, const std::string& text) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // A layer gets three pictures, of 4 by 6, 3 by 4 and 16 by 24 pixels. Within one kind all
    // layers have the same size, because the layers of a body type must share one canvas. The 3 by
    // 4 picture and the thumbnail also go into the first bundle, under the picture id with ASSET_
    // in front.
    void write(const QString& root) const
    {
        writeText(root + "/xml/app_config.xml", config);
        writeText(root + "/xml/site.xml", site);
        writeText(root + "/xml/cat.xml", catalogue);
        writeText(root + "/fonts/face.ttf", "face");
        writeText(root + "/art/LoadingScreenMc.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        AssetBundleWriter first;
        for (const std::string& id : layers) {
            const QString name = QString::fromStdString(id);
            PngFile::write(root + "/images/FS/" + name + "_FS.png", picture(4, 6));
            PngFile::write(root + "/images/MA/" + name + "_MA.png", picture(3, 4));
            PngFile::write(root + "/images/" + name + ".png", picture(16, 24));
            first.add("ASSET_" + id, PngFile::encode(picture(3, 4)));
        }
        for (const std::string& id : thumbs) {
            PngFile::write(root + "/images/thumbs/" + QString::fromStdString(id) + ".png", picture(50, 50));
            first.add("ASSET_" + id, PngFile::encode(picture(50, 50)));
        }
        PngFile::writeBytes(root + "/images/AssetDump1.qmb", first.bytes());
        // The first bundle already holds all the device pictures. The other two are empty but
        // still well-formed, since an unreadable bundle is a problem of its own.
        PngFile::writeBytes(root + "/images/AssetDump2.qmb", AssetBundleWriter().bytes());
        PngFile::writeBytes(root + "/images/AssetDump3.qmb", AssetBundleWriter().bytes());
        PngFile::write(root + "/images/bg/sky_s.png", picture(8, 6));
        PngFile::write(root + "/images/forum/0/happy.png", picture(4, 6));
        PngFile::write(root + "/images/palette.png", picture(8, 4));
    }
};

// Changes the first match only. Text that is not found is reported by name here, where
// std::string::replace would throw on npos.
void replace(std::string& text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

std::string joined(const std::vector<std::string>& problems)
{
    std::string all;
    for (const std::string& problem : problems)
        all += problem + "\n";
    return all;
}

TEST(ContentChecker, AcceptsASoundInstall)
{
    QTemporaryDir dir;
    TinyInstall().write(dir.path());
    EXPECT_EQ(joined(ContentChecker(dir.path()).check()), "");
}

struct Breakage {
    // Also becomes the name of the test, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Changes the texts and lists before they are written, while afterWrite gets the root
    // directory and alters files on disk. Either may be null and is then skipped.
    std::function<void(TinyInstall&)> edit;
    std::function<void(const QString&)> afterWrite;
    const char* file;
    const char* rule;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Breakage. Without it, a failing case would print the raw bytes of the struct.
void PrintTo(const Breakage& breakage, std::ostream* out)
{
    *out << breakage.name;
}

class ContentCheckerBreakage : public ::testing::TestWithParam<Breakage> {};

TEST_P(ContentCheckerBreakage, NamesTheFileAndTheRule)
{
    const Breakage& breakage = GetParam();
    QTemporaryDir dir;
    TinyInstall install;
    if (breakage.edit)
        breakage.edit(install);
    install.write(dir.path());
    if (breakage.afterWrite)
        breakage.afterWrite(dir.path());
    const std::string problems = joined(ContentChecker(dir.path()).check());
    // Looks for "file: rule" anywhere in the list, as one edit can break several rules at once.
    EXPECT_NE(problems.find(std::string(breakage.file) + ": " + breakage.rule), std::string::npos) << problems;
}

// In picture_missing_from_bundles the layers become body, underwear, hair, extra, and erasing
// index 2 drops the hair: the catalogue still names HAIR000001, but no bundle holds it. In
// duplicate_object_id the hair takes id 2, which the underwear already has. In canvas_differs a 5
// by 6 picture stands among pictures of 4 by 6.
const Breakage kBreakages[] = {
    {"missing_web_picture", nullptr, [](const QString& root) { QFile::remove(root + "/images/FS/HAIR000001_FS.png"); },
     "images/FS/HAIR000001_FS.png", "every layer has a web picture"},
    {"missing_thumbnail", nullptr, [](const QString& root) { QFile::remove(root + "/images/thumbs/THUMB00003.png"); },
     "images/thumbs/THUMB00003.png", "every object has a thumbnail"},
    {"bad_picture_id", [](TinyInstall& i) { replace(i.catalogue, "file=\"HAIR000001\"", "file=\"../hair\""); }, nullptr, "xml/cat.xml",
     "a picture id is 10 letters or digits"},
    {"missing_bodies", [](TinyInstall& i) { replace(i.catalogue, "<bodyPart name=\"bodies\">", "<bodyPart name=\"spare\">"); }, nullptr,
     "xml/cat.xml", "every body type needs a \"bodies\" part with exactly one object"},
    {"missing_underwear", [](TinyInstall& i) { replace(i.catalogue, "<bodyPart name=\"underwear\">", "<bodyPart name=\"socks\">"); },
     nullptr, "xml/cat.xml", "every body type needs an \"underwear\" part"},
    {"duplicate_object_id", [](TinyInstall& i) { replace(i.catalogue, "name=\"h\" id=\"3\"", "name=\"h\" id=\"2\""); }, nullptr,
     "xml/cat.xml", "object ids must be unique"},
    {"site_part_missing_from_catalogue",
     [](TinyInstall& i) { replace(i.site, "<bodyPart name=\"hair\"/>", "<bodyPart name=\"hair\"/><bodyPart name=\"hats\"/>"); }, nullptr,
     "xml/cat.xml", "every site-data body part must exist in the catalogue"},
    {"category_id_out_of_place", [](TinyInstall& i) { replace(i.site, "<category id=\"1\"", "<category id=\"4\""); }, nullptr,
     "xml/site.xml", "category id must equal its position"},
    {"picture_missing_from_bundles", [](TinyInstall& i) { i.layers.push_back("EXTRA00001"); i.layers.erase(i.layers.begin() + 2); },
     nullptr, "images/AssetDump1..3.qmb", "every device picture is in a bundle"},
    {"canvas_differs",
     nullptr,
     [](const QString& root) { PngFile::write(root + "/images/FS/HAIR000001_FS.png", TinyInstall::picture(5, 6)); },
     "xml/cat.xml", "every layer picture of a body type shares one canvas"},
    {"tint_group_mixes_colours",
     [](TinyInstall& i) {
         // Neither hair layer names a tint group, so the case relies on both landing in the same
         // one, with the colours aa5500 and 123456. The new layer reuses an existing picture file,
         // so no picture goes missing.
         replace(i.catalogue, "color=\"aa5500\"/>", "color=\"aa5500\"/><asset id=\"31\" file=\"HAIR000001\" z=\"57\" tintable=\"1\" color=\"123456\"/>");
     },
     nullptr, "xml/cat.xml", "the layers of one tint group start from one colour"},
    {"unsafe_address", [](TinyInstall& i) { replace(i.config, "<siteData>xml/site.xml", "<siteData>../../etc/site.xml"); }, nullptr,
     "xml/app_config.xml", "address must be http, https, file or a relative path"},
    {"damaged_bundle", nullptr, [](const QString& root) { PngFile::writeBytes(root + "/images/AssetDump2.qmb", "QMBUNDLE\x01"); },
     "images/AssetDump2.qmb", "the device bundles are readable"},
};

// The function at the end puts the breakage's name in place of a running number, so a single case
// can be picked by name.
INSTANTIATE_TEST_SUITE_P(Fixtures, ContentCheckerBreakage, ::testing::ValuesIn(kBreakages),
                         [](const ::testing::TestParamInfo<Breakage>& param) { return std::string(param.param.name); });

TEST(AssetBundles, TheLastBundleHoldingANameWins)
{
    AssetBundleWriter first;
    first.add("ASSET_A", "old picture");
    first.add("ASSET_B", "only in the first");
    AssetBundleWriter third;
    third.add("ASSET_A", "new picture");
    AssetBundleWriter second;
    AssetBundleSet set;
    std::string error;
    // The order of appending sets the index: first is 0, the empty second is 1 and third is 2.
    // ASSET_A is in 0 and 2, so its owner is 2, while ASSET_B is still found in 0. A name that no
    // bundle holds has the owner -1.
    for (const AssetBundleWriter* writer : {&first, &second, &third}) {
        auto bundle = AssetBundleFile::fromBytes(writer->bytes(), error);
        ASSERT_TRUE(bundle) << error;
        set.append(std::move(*bundle));
    }
    EXPECT_EQ(set.owner("ASSET_A"), 2);
    EXPECT_EQ(set.data("ASSET_A"), QByteArray("new picture"));
    EXPECT_EQ(set.data("ASSET_B"), QByteArray("only in the first"));
    EXPECT_EQ(set.owner("ASSET_C"), -1);
}

TEST(AssetBundles, RefuseAnIndexPointingOutsideTheFile)
{
    AssetBundleWriter writer;
    writer.add("ASSET_A", "0123456789");
    QByteArray bytes = writer.bytes();
    // Cuts 4 bytes off the end while the index entry still claims all 10 bytes of the picture, so
    // the entry now reaches past the end of the data.
    bytes.chop(4);
    std::string error;
    EXPECT_FALSE(AssetBundleFile::fromBytes(bytes, error));
    EXPECT_NE(error.find("ASSET_A"), std::string::npos) << error;
}

}  // namespace
}  // namespace qm
