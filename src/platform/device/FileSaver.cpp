/*
 * Keeps the one saver of the process and supplies the parts of saving that need no dialog. A
 * QtFileSaver is built on first use unless another was installed. A saver's offer() can clean the
 * proposed name with one helper and write the bytes with the other.
 */
#include "platform/device/FileSaver.h"

#include "platform/device/QtFileSaver.h"

#include <QSaveFile>
#include <QString>

namespace qm {

namespace {

std::shared_ptr<FileSaver>& current()
{
    static std::shared_ptr<FileSaver> saver;
    return saver;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

FileSaver::~FileSaver() = default;

FileSaver& FileSaver::instance()
{
    // After reset() the next call builds a new saver, so don't hold the returned reference across
    // install() or reset().
    if (!current()) current() = std::make_shared<QtFileSaver>();
    return *current();
}

void FileSaver::install(std::shared_ptr<FileSaver> saver) { current() = std::move(saver); }

void FileSaver::reset() { current().reset(); }

std::string FileSaver::sanitisedName(const std::string& name)
{
    std::string kept;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || isControl(byte)) continue;
        kept.push_back(c);
    }
    // Runs after the separators are gone: "../a.txt" has become "..a.txt" by now and ends as
    // "a.txt".
    const auto first = kept.find_first_not_of(". ");
    kept = first == std::string::npos ? std::string() : kept.substr(first);
    return kept.empty() ? "download" : kept;
}

FileSaver::Result FileSaver::writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    const auto size = static_cast<qint64>(bytes.size());
    // The chain stops at the first failure, and without commit() the target keeps its old content.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(reinterpret_cast<const char*>(bytes.data()), size) == size && file.commit();
    if (written) return {Outcome::Saved, path, {}};
    file.cancelWriting();
    return {Outcome::Failed, {}, file.errorString().toStdString()};
}

}  // namespace qm
