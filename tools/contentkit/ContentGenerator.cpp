/*
 * Builds the install directory from the content folder: SVG templates become pictures in several
 * sizes, and the catalogue becomes the character data and the device bundles. run() loads the
 * sources, turns each object of each body type into a Job that fixes its ids and file names,
 * renders the jobs on several threads and then writes everything from one thread. The later
 * writers take names and encoded bytes from the same jobs, so XML, loose files and bundles agree.
 * store() notes each path, and pruneStale() finally deletes files in the output folders that
 * weren't noted.
 */
#include "ContentGenerator.h"

#include "AssetBundleWriter.h"
#include "PngFile.h"
#include "SkinTint.h"
#include "SvgLayerPainter.h"
#include "TemplateExpander.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>

namespace qm {

struct ContentGenerator::Made {
    QString path;
    QByteArray bytes;
};

// One object of one body type, with the ids it is given and the files made for it.
struct ContentGenerator::Job {
    std::size_t bodyType = 0;
    // Both pointers refer into m_source, so its slots and objects must not be reassigned or
    // resized while jobs exist.
    const CatalogueSource::Slot* slot = nullptr;
    const CatalogueSource::Object* object = nullptr;
    int objectId = 0;
    std::string name;
    std::string thumb;
    // files, devicePictures and the object's layers run in step: entry l of each belongs to the
    // same layer, and writeCharacterData and writeBundles rely on that.
    std::vector<std::string> files;
    std::vector<Made> made;
    std::vector<QByteArray> devicePictures;
    QByteArray deviceThumb;
};

namespace {

// Callers tell failure by a non-empty error, as empty text is also what an empty file gives.
// Nothing here clears error, so it must be empty on entry or an earlier message would be taken for
// a new failure.
std::string readText(const QString& path, std::string& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path.toStdString() + ": cannot be read";
        return {};
    }
    return file.readAll().toStdString();
}

std::string twoDigits(int n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

QByteArray encodeAs(const QImage& image, const QString& suffix)
{
    // The suffix decides the format, and every ending other than ".png" gives a JPEG. JPEG has no
    // alpha channel, hence the conversion to RGB32 below.
    if (suffix.endsWith(".png"))
        return PngFile::encode(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    writer.write(image.convertToFormat(QImage::Format_RGB32));
    return bytes;
}

QImage scaledTo(const QImage& full, QSize size)
{
    return full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool madeFor(const CatalogueSource::Object& object, std::size_t bodyType)
{
    return object.only.empty() || std::find(object.only.begin(), object.only.end(), static_cast<int>(bodyType)) != object.only.end();
}

// The result is a null rectangle when no pixel has alpha above 8 of 255; fainter pixels, such as
// smoothed edges, don't widen the box. Reading lines as QRgb needs a 32-bit image, which
// thumbnail() supplies.
QRect opaqueBounds(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 8)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace

std::string ContentGenerator::mergedArt(const std::string& art, const CatalogueSource::Values& values, std::string& error) const
{
    // Several templates may make one picture ("pants.svg stripes.svg"): later ones add their groups
    // to the first, so a pattern can be clipped to a shape drawn elsewhere.
    pugi::xml_document merged;
    std::istringstream names(art);
    std::string name;
    while (names >> name) {
        const std::string text = readText(m_contentDir + "/svg/" + QString::fromStdString(name), error);
        if (!error.empty())
            return {};
        const std::string svg = TemplateExpander(values).expand(text, error);
        pugi::xml_document doc;
        if (!error.empty() || !doc.load_string(svg.c_str())) {
            error = "svg/" + name + ": " + (error.empty() ? std::string("not well-formed after expansion") : error);
            return {};
        }
        // The first template supplies the root element with its attributes; from the later ones
        // just the children are taken, so a size or viewBox on their roots has no effect.
        if (!merged.document_element()) {
            merged.append_copy(doc.document_element());
            continue;
        }
        for (const pugi::xml_node& child : doc.document_element().children())
            merged.document_element().append_copy(child);
    }
    std::ostringstream out;
    merged.save(out, "", pugi::format_raw);
    return out.str();
}

ContentGenerator::ContentGenerator(QString contentDir, QString outDir)
    : m_contentDir(std::move(contentDir)), m_outDir(std::move(outDir))
{
}

bool ContentGenerator::loadSources(std::string& error)
{
    auto source = CatalogueSource::load((m_contentDir + "/catalogue.xml").toStdString(), error);
    if (!source)
        return false;
    m_source = std::move(*source);
    pugi::xml_document config;
    const std::string configPath = (m_contentDir + "/xml/app_config.xml").toStdString();
    if (!config.load_file(configPath.c_str())) {
        error = configPath + ": not well-formed";
        return false;
    }
    // ContentChecker builds its paths from the same entries, so generated backgrounds and forum
    // faces land where it looks. Each is put straight before the next part of the name, so a
    // folder must end in a slash.
    m_backgroundLocation = config.select_node("/data/backgroundScrim/assetLocation").node().text().get();
    m_forumLocation = config.select_node("/data/forumAvatarScrim/assetLocation").node().text().get();
    return true;
}

// Later writes win: a catalogue value of 40 becomes 46 when the body type sets the same key to 46.
// bodyName, W and H come last, so neither source can override them here.
CatalogueSource::Values ContentGenerator::valuesFor(std::size_t bodyType) const
{
    CatalogueSource::Values values = m_source.values;
    const CatalogueSource::BodyType& type = m_source.bodyTypes[bodyType];
    for (const auto& [key, value] : type.values)
        values[key] = value;
    values["bodyName"] = type.name;
    values["W"] = std::to_string(m_source.width);
    values["H"] = std::to_string(m_source.height);
    return values;
}

QColor ContentGenerator::defaultTone() const
{
    for (const CatalogueSource::Slot& slot : m_source.slots) {
        if (slot.name == "skin" && !slot.objects.empty())
            return QColor(QString::fromStdString("#" + slot.objects.front().layers.front().color));
    }
    return QColor(0xe8, 0xe8, 0xe8);
}

bool ContentGenerator::renderArt(const std::string& art, const CatalogueSource::Values& values, QSize size,
                                 const std::string& paint, QImage& out, std::string& error) const
{
    const std::string svg = mergedArt(art, values, error);
    if (!error.empty())
        return false;
    // The outline width is given for a picture of the catalogue's width and grows with the target:
    // width 2 at 300 becomes 4 on a picture 600 wide. After reduction, outlines keep the same
    // weight relative to the figure.
    const double outline = m_source.outlineWidth * size.width() / m_source.width;
    SvgLayerPainter painter(svg, size, outline, QColor(QString::fromStdString(m_source.outlineColor)));
    if (!painter.paint(paint, out, error)) {
        error = "svg/" + art + ": " + error;
        return false;
    }
    return true;
}

bool ContentGenerator::renderPicture(const std::string& art, QSize size, const std::string& paint, QImage& out,
                                     std::string& error) const
{
    CatalogueSource::Values values = m_source.values;
    values["W"] = std::to_string(size.width());
    values["H"] = std::to_string(size.height());
    return renderArt(art, values, size, paint, out, error);
}

// The order of body type, slot and object matters, since writeCharacterData opens a new bodyPart
// whenever the slot changes. It depends on m_source alone, so the call in prepareUnderlays plans
// the same jobs as the one in run().
std::vector<ContentGenerator::Job> ContentGenerator::planJobs() const
{
    std::vector<Job> jobs;
    for (std::size_t b = 0; b < m_source.bodyTypes.size(); ++b) {
        const CatalogueSource::BodyType& type = m_source.bodyTypes[b];
        for (const CatalogueSource::Slot& slot : m_source.slots) {
            if (std::find(type.lacks.begin(), type.lacks.end(), slot.name) != type.lacks.end())
                continue;
            for (const CatalogueSource::Object& object : slot.objects) {
                if (!madeFor(object, b))
                    continue;
                Job job;
                job.bodyType = b;
                job.slot = &slot;
                job.object = &object;
                // For the second body type (b = 1), slot 3 and object 4 this gives 2000 + 60 + 4 =
                // 2064. Ids stay unique while object numbers are 0 to 19 and slot numbers 0 to 49,
                // as 20 * 49 + 19 = 999.
                job.objectId = 1000 * static_cast<int>(b + 1) + 20 * slot.number + object.number;
                // With b = 1, code "HR" and object 4 the stem is Q1HR04, the thumbnail Q1HR04TH00
                // and the first layer Q1HR04L000. ContentChecker wants ten characters, which holds
                // for a two-character code, body type and layer indexes below 10 and object
                // numbers below 100.
                const std::string stem = "Q" + std::to_string(b) + slot.code + twoDigits(object.number);
                job.thumb = stem + "TH00";
                for (std::size_t l = 0; l < object.layers.size(); ++l)
                    job.files.push_back(stem + "L" + std::to_string(l) + "00");
                jobs.push_back(std::move(job));
            }
        }
    }
    return jobs;
}

// Values are overlaid from general to particular: body type, then object, then layer. A key set
// for the whole catalogue can thus be changed for one layer without touching the others.
bool ContentGenerator::renderLayer(const Job& job, std::size_t index, QImage& full, std::string& error) const
{
    const CatalogueSource::Layer& layer = job.object->layers[index];
    CatalogueSource::Values values = valuesFor(job.bodyType);
    for (const auto& [key, value] : job.object->values)
        values[key] = value;
    for (const auto& [key, value] : layer.values)
        values[key] = value;
    // A layer without a colour of its own (outlines, shading) is drawn over the item's main colour,
    // so the template's shapes still have one to paint with.
    for (const CatalogueSource::Layer& other : job.object->layers) {
        // The first coloured layer wins, because the key exists from then on; a "c" set explicitly
        // in the values is also kept.
        if (!values.count("c") && !other.color.empty())
            values["c"] = "#" + other.color;
    }
    if (!layer.color.empty())
        values["c"] = "#" + layer.color;
    const std::string& art = layer.art.empty() ? job.object->art : layer.art;
    const QSize size(m_source.width * m_source.fullScale, m_source.height * m_source.fullScale);
    return renderArt(art, values, size, layer.paint, full, error);
}

// Draws the item at full size over the underlays of its body type, crops the result to a square
// around the visible part and shrinks that to the thumbnail. It reads m_underlays without a lock
// from several threads, so prepareUnderlays must have finished and nothing may change the map
// during rendering.
QImage ContentGenerator::thumbnail(const Job& job, const std::vector<QImage>& layers) const
{
    const QSize fullSize(m_source.width * m_source.fullScale, m_source.height * m_source.fullScale);
    QImage sheet(fullSize, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    const auto underlays = m_underlays.find(job.bodyType);
    for (const std::string& name : job.slot->thumbUnder) {
        if (underlays != m_underlays.end() && underlays->second.count(name))
            painter.drawImage(0, 0, underlays->second.at(name));
    }
    std::vector<std::size_t> order(layers.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted, not the images, so that picture i stays paired with layer i. The stable
    // sort keeps catalogue order between layers of equal z.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return job.object->layers[a].z < job.object->layers[b].z; });
    const bool isBody = job.slot->name == "bodies";
    for (std::size_t i : order) {
        const CatalogueSource::Layer& layer = job.object->layers[i];
        if (layer.mask || (isBody && layer.hh == "1"))
            continue;
        painter.drawImage(0, 0, isBody ? SkinTint::colorize(layers[i], defaultTone()) : layers[i]);
    }
    painter.end();
    // Leaves 2 pixels free on each side: a thumbSize of 50 gives a box of 46 and an offset of (50
    // - 46) / 2 = 2.
    const int box = m_source.thumbSize - 4;
    QRect bounds = opaqueBounds(sheet);
    QImage thumb(m_source.thumbSize, m_source.thumbSize, QImage::Format_ARGB32_Premultiplied);
    thumb.fill(Qt::transparent);
    if (bounds.isEmpty())
        return thumb;
    const int side = std::max(bounds.width(), bounds.height());
    // The shorter side is widened about the centre, so a 100 x 300 item is cropped to 300 x 300
    // and isn't stretched when scaled.
    bounds = QRect(bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side);
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter crop(&square);
    crop.drawImage(QPoint(0, 0), sheet, bounds);
    crop.end();
    QPainter out(&thumb);
    const int offset = (m_source.thumbSize - box) / 2;
    out.drawImage(QPoint(offset, offset), square.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return thumb;
}

// Runs on the worker threads, so it may write to nothing but its own job. The web and device sizes
// are reduced from one full-size render, so each layer is drawn just once.
bool ContentGenerator::renderJob(Job& job, std::string& error) const
{
    std::vector<QImage> fulls(job.files.size());
    const QSize web(m_source.width, m_source.height);
    const QSize device(static_cast<int>(m_source.width * m_source.deviceScale), static_cast<int>(m_source.height * m_source.deviceScale));
    for (std::size_t l = 0; l < job.files.size(); ++l) {
        if (!renderLayer(job, l, fulls[l], error)) {
            error = job.slot->name + " '" + job.object->name + "' layer " + std::to_string(l) + ": " + error;
            return false;
        }
        const QString file = QString::fromStdString(job.files[l]);
        job.made.push_back({"images/" + file + ".png", PngFile::encode(fulls[l])});
        job.made.push_back({"images/FS/" + file + "_FS.png", PngFile::encode(scaledTo(fulls[l], web))});
        // The same encoded bytes go to the loose file and, through devicePictures, to the bundle,
        // so the two can't differ. The copy for made has to be taken before the move.
        QByteArray devicePng = PngFile::encode(scaledTo(fulls[l], device));
        job.made.push_back({"images/MA/" + file + "_MA.png", devicePng});
        job.devicePictures.push_back(std::move(devicePng));
    }
    job.deviceThumb = PngFile::encode(thumbnail(job, fulls));
    job.made.push_back({"images/thumbs/" + QString::fromStdString(job.thumb) + ".png", job.deviceThumb});
    return true;
}

// Renders in advance the body layers that a slot names in thumbUnder, so the workers can draw them
// beneath other items. If two bodies of one body type have a layer of the same name, the later one
// stays.
bool ContentGenerator::prepareUnderlays(std::string& error)
{
    std::set<std::string> wanted;
    for (const CatalogueSource::Slot& slot : m_source.slots)
        wanted.insert(slot.thumbUnder.begin(), slot.thumbUnder.end());
    for (const CatalogueSource::Slot& slot : m_source.slots) {
        if (slot.name != "bodies")
            continue;
        for (const Job& job : planJobs()) {
            if (job.slot != &slot)
                continue;
            for (std::size_t l = 0; l < job.object->layers.size(); ++l) {
                if (!wanted.count(job.object->layers[l].name))
                    continue;
                QImage full;
                if (!renderLayer(job, l, full, error))
                    return false;
                m_underlays[job.bodyType][job.object->layers[l].name] = SkinTint::colorize(full, defaultTone());
            }
        }
    }
    return true;
}

// Workers take the next free index from an atomic counter, so each job is handled by one thread
// and needs no lock. After a failure the other jobs still run, but nothing is stored; the message
// kept is the first to arrive, not that of the lowest job.
bool ContentGenerator::renderJobs(std::vector<Job>& jobs, std::string& error)
{
    std::atomic<std::size_t> next{0};
    std::mutex failure;
    std::string firstError;
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            std::string jobError;
            if (!renderJob(jobs[i], jobError)) {
                const std::lock_guard lock(failure);
                if (firstError.empty())
                    firstError = jobError;
            }
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown, and max turns that into one
    // thread; 32 cores are held to 16.
    const unsigned count = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    if (!firstError.empty()) {
        error = firstError;
        return false;
    }
    for (const Job& job : jobs) {
        for (const Made& made : job.made) {
            if (!store(made.path, made.bytes, error))
                return false;
        }
    }
    return true;
}

bool ContentGenerator::writeCharacterData(const std::vector<Job>& jobs, std::string& error)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("quillmoor");
    for (std::size_t b = 0; b < m_source.bodyTypes.size(); ++b) {
        const CatalogueSource::BodyType& type = m_source.bodyTypes[b];
        pugi::xml_node typeNode = root.append_child("bodyType");
        typeNode.append_attribute("name") = type.name.c_str();
        typeNode.append_attribute("id") = type.id;
        typeNode.append_attribute("pos") = static_cast<int>(b);
        typeNode.append_attribute("locked") = type.locked ? "1" : "0";
        pugi::xml_node partNode;
        const CatalogueSource::Slot* part = nullptr;
        for (const Job& job : jobs) {
            if (job.bodyType != b)
                continue;
            // part starts as null for each body type, so its first job opens a bodyPart and a slot
            // without jobs gets none. Jobs of one slot must stand together, or the slot would be
            // split into several parts.
            if (job.slot != part) {
                part = job.slot;
                partNode = typeNode.append_child("bodyPart");
                partNode.append_attribute("name") = part->name.c_str();
            }
            std::string nameError;
            const std::string name = TemplateExpander(valuesFor(b)).expand(job.object->name, nameError);
            if (!nameError.empty()) {
                error = "object name '" + job.object->name + "': " + nameError;
                return false;
            }
            pugi::xml_node objectNode = partNode.append_child("object");
            objectNode.append_attribute("name") = name.c_str();
            objectNode.append_attribute("id") = job.objectId;
            objectNode.append_attribute("thumb") = job.thumb.c_str();
            objectNode.append_attribute("locked") = job.object->locked ? "1" : "0";
            for (std::size_t l = 0; l < job.files.size(); ++l) {
                const CatalogueSource::Layer& layer = job.object->layers[l];
                pugi::xml_node asset = objectNode.append_child("asset");
                // Object 2064 gives its layers the ids 20640, 20641 and so on; an eleventh layer
                // would run into the first id of object 2065.
                asset.append_attribute("id") = job.objectId * 10 + static_cast<int>(l);
                asset.append_attribute("file") = job.files[l].c_str();
                asset.append_attribute("z") = layer.z;
                asset.append_attribute("name") = layer.name.c_str();
                asset.append_attribute("color") = layer.color.c_str();
                asset.append_attribute("tintable") = layer.tintable ? "1" : "0";
                asset.append_attribute("tg") = layer.tg.c_str();
                asset.append_attribute("mask") = layer.mask ? "1" : "0";
                if (!layer.hh.empty())
                    asset.append_attribute("hh") = layer.hh.c_str();
            }
        }
    }
    pugi::xml_node backgrounds = root.append_child("backgrounds");
    for (const CatalogueSource::Background& background : m_source.backgrounds) {
        pugi::xml_node node = backgrounds.append_child("background");
        node.append_attribute("file") = background.file.c_str();
        node.append_attribute("name") = background.name.c_str();
    }
    for (const CatalogueSource::Size& size : m_source.sizes)
        backgrounds.append_child("size").append_attribute("suffix") = size.suffix.c_str();
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return store("xml/character_data.xml", QByteArray::fromStdString(text.str()), error);
}

bool ContentGenerator::writeExtras(std::string& error)
{
    for (const CatalogueSource::Background& background : m_source.backgrounds) {
        for (const CatalogueSource::Size& size : m_source.sizes) {
            QImage picture;
            if (!renderPicture(background.art, QSize(size.width, size.height), "scene", picture, error))
                return false;
            const QString suffix = QString::fromStdString(size.suffix);
            const QString path = QString::fromStdString("images/" + m_backgroundLocation + background.file) + suffix;
            if (!store(path, encodeAs(picture, suffix), error))
                return false;
        }
    }
    const QSize full(m_source.width * m_source.fullScale, m_source.height * m_source.fullScale);
    for (std::size_t b = 0; b < m_source.bodyTypes.size(); ++b) {
        for (const CatalogueSource::Expression& expression : m_source.expressions) {
            QImage picture;
            if (!renderArt(expression.art, valuesFor(b), full, expression.paint, picture, error))
                return false;
            // The folder number is the body type's position, which is also what checkForumFaces
            // looks for. The face is drawn at full size and reduced to the catalogue size when
            // stored.
            const QString path = QString::fromStdString("images/" + m_forumLocation + std::to_string(b) + "/" + expression.fileBase + ".png");
            if (!store(path, PngFile::encode(scaledTo(picture, QSize(m_source.width, m_source.height))), error))
                return false;
        }
    }
    for (const CatalogueSource::Picture& picture : m_source.pictures) {
        QImage image;
        if (!renderPicture(picture.art, QSize(picture.width, picture.height), "picture", image, error))
            return false;
        if (!store(QString::fromStdString(picture.path), PngFile::encode(image), error))
            return false;
    }
    return true;
}

bool ContentGenerator::writeBundles(const std::vector<Job>& jobs, std::string& error)
{
    // Layers go by body type into the first two bundles, every thumbnail into the third. The third
    // also carries the first body's first layer again: a later bundle replaces an earlier one's
    // picture of the same name, and shipping one such pair keeps that rule exercised.
    AssetBundleWriter bundles[3];
    // Rounds up, so with 5 body types half is 3: positions 0 to 2 go into the first bundle, 3 and
    // 4 into the second. With a single body type the second bundle gets no layers but is still
    // written, since ContentChecker opens all three.
    const std::size_t half = (m_source.bodyTypes.size() + 1) / 2;
    for (const Job& job : jobs) {
        AssetBundleWriter& layers = bundles[job.bodyType < half ? 0 : 1];
        for (std::size_t l = 0; l < job.files.size(); ++l)
            layers.add("ASSET_" + job.files[l], job.devicePictures[l]);
        bundles[2].add("ASSET_" + job.thumb, job.deviceThumb);
    }
    if (!jobs.empty())
        bundles[2].add("ASSET_" + jobs.front().files.front(), jobs.front().devicePictures.front());
    for (int i = 0; i < 3; ++i) {
        if (!store(QString("images/AssetDump%1.qmb").arg(i + 1), bundles[i].bytes(), error))
            return false;
    }
    return true;
}

bool ContentGenerator::copySources(std::string& error)
{
    for (const char* name : {"xml/app_config.xml", "xml/site_data.xml"}) {
        const std::string text = readText(m_contentDir + "/" + name, error);
        if (!error.empty() || !store(name, QByteArray::fromStdString(text), error))
            return false;
    }
    QDirIterator art(m_contentDir + "/art", {"*.svg"}, QDir::Files);
    std::vector<QString> names;
    while (art.hasNext())
        names.push_back(art.next());
    // The order in which a directory is listed isn't fixed, so sorting gives the same sequence of
    // writes and the same first error on every run.
    std::sort(names.begin(), names.end());
    for (const QString& path : names) {
        const std::string text = readText(path, error);
        if (!error.empty() || !store("art/" + QFileInfo(path).fileName(), QByteArray::fromStdString(text), error))
            return false;
    }
    return true;
}

bool ContentGenerator::store(const QString& relative, const QByteArray& bytes, std::string& error)
{
    m_written.insert(relative);
    if (!PngFile::writeBytes(m_outDir + "/" + relative, bytes)) {
        error = (m_outDir + "/" + relative).toStdString() + ": cannot be written";
        return false;
    }
    return true;
}

// Deletes from three folders whatever store() didn't note; other folders in the output directory
// are left alone. Paths are compared as text, so store() must be given them in the form
// relativeFilePath returns: a path with a doubled slash wouldn't match, and its file would be
// deleted.
void ContentGenerator::pruneStale() const
{
    for (const char* folder : {"images", "xml", "art"}) {
        QDirIterator files(m_outDir + "/" + folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (!m_written.count(QDir(m_outDir).relativeFilePath(path)))
                QFile::remove(path);
        }
    }
}

// Each step needs those before it: jobs point into the loaded m_source, thumbnails need the
// underlays, and the bundles need rendered bytes. Pruning comes last and after success alone, so a
// failed run deletes nothing, though files already written stay.
bool ContentGenerator::run(std::string& error)
{
    if (!loadSources(error) || !prepareUnderlays(error))
        return false;
    std::vector<Job> jobs = planJobs();
    if (!renderJobs(jobs, error) || !writeCharacterData(jobs, error) || !writeExtras(error) || !writeBundles(jobs, error)
        || !copySources(error))
        return false;
    pruneStale();
    return true;
}

}  // namespace qm
