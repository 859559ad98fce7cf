#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qm {

// Encodes pictures with fixed settings and no metadata, so building the content twice gives the same
// bytes.
class PngFile {
public:
    static QByteArray encode(const QImage& image);
    // Writes `bytes` to `path`, creating folders; false when the file cannot be written.
    static bool writeBytes(const QString& path, const QByteArray& bytes);
    static bool write(const QString& path, const QImage& image);
};

}  // namespace qm
