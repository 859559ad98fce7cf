/*
 * Runs a save from question to notice: it proposes a path, lets the user choose, writes the bytes
 * and reports the outcome. The dialog is modal, so offer() blocks and onDone, when given, runs
 * before it returns.
 */
#include "platform/device/QtFileSaver.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace qm {

std::string QtFileSaver::startPath(const std::string& defaultName)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The system may name a Pictures folder that is not on the disk, hence the second check.
    const QString folder = !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
    return QDir(folder).filePath(QString::fromStdString(sanitisedName(defaultName))).toStdString();
}

void QtFileSaver::offer(const Bytes& bytes, const std::string& defaultName, DoneHandler onDone)
{
    // The file dialog is a widget: without a widget application there is nothing to ask with.
    if (!bytes || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (onDone) onDone({Outcome::Failed, {}, "no file dialog is available"});
        return;
    }
    const QString chosen = QFileDialog::getSaveFileName(nullptr, QString(), QString::fromStdString(startPath(defaultName)));
    // An empty path is how the dialog reports that the user cancelled.
    if (chosen.isEmpty()) {
        if (onDone) onDone({Outcome::Cancelled, {}, {}});
        return;
    }
    const Result result = writeAtomically(chosen.toStdString(), *bytes);
    if (result.outcome == Outcome::Failed)
        QMessageBox::warning(nullptr, QString(), QStringLiteral("The file could not be saved: %1")
                                                     .arg(QString::fromStdString(result.message)));
    // Comes after the warning has been closed, so the handler need not show the failure again.
    if (onDone) onDone(result);
}

}  // namespace qm
