/*
 * Turns pictures into PNG bytes and puts bytes on disk, rewriting a file only when its content
 * differs.
 */
#include "PngFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace qm {

QByteArray PngFile::encode(const QImage& image)
{
    QImage normal = image.convertToFormat(QImage::Format_ARGB32);
    // The density ends up in the PNG, so it gets one value whatever the source picture carried.
    normal.setDotsPerMeterX(2835);
    normal.setDotsPerMeterY(2835);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(100);
    writer.write(normal);
    return bytes;
}

bool PngFile::writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        // Equal content leaves the file untouched, which also keeps its modification time.
        const bool same = file.readAll() == bytes;
        file.close();
        if (same)
            return true;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

bool PngFile::write(const QString& path, const QImage& image)
{
    return writeBytes(path, encode(image));
}

}  // namespace qm
