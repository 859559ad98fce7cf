/*
 * Builds the path from the running application object, and gives the relative "data" before one
 * exists.
 */
#include "platform/host/InstallDirectory.h"

#include <QCoreApplication>

namespace qm {

std::string InstallDirectory::defaultPath()
{
    if (!QCoreApplication::instance()) return "data";
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/data")).toStdString();
}

}  // namespace qm
