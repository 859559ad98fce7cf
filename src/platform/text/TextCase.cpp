/*
 * Upper-cases UTF-8 text by converting it to QString and back.
 */
#include "platform/text/TextCase.h"

#include <QString>

namespace qm {

std::string TextCase::upper(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
}

}  // namespace qm
