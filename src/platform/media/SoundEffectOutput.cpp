#include "platform/media/SoundEffectOutput.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace qm {

SoundEffectOutput::SoundEffectOutput() = default;

SoundEffectOutput::~SoundEffectOutput() = default;

bool SoundEffectOutput::isAvailable() const
{
    // Qt's media backends need the application object; without one (or without a device) stay silent.
    return QCoreApplication::instance() != nullptr && !QMediaDevices::audioOutputs().isEmpty();
}

void SoundEffectOutput::play(const std::string& path)
{
    std::unique_ptr<QSoundEffect>& effect = m_effects[path];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    // An effect still loading plays as soon as it has loaded.
    effect->play();
}

}  // namespace qm
