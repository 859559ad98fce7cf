#include "character/CharacterPictureWait.h"

namespace qm {

namespace {

const std::string LISTENER_KEY = "pictureWait";

}  // namespace

CharacterPictureWait::~CharacterPictureWait()
{
    stop();
}

void CharacterPictureWait::start(const std::vector<CharacterAssetPtr>& layers, bool picturesArriveAtOnce,
                                 Ended ended)
{
    stop();
    m_waiting = true;
    m_ended = std::move(ended);
    std::vector<CharacterAssetPtr> loading;
    for (const auto& layer : layers)
        if (layer && !layer->loaded()) loading.push_back(layer);
    // Everything is counted before the first load starts: a layer that reports inside its load must not end
    // the wait while others have not been asked yet.
    m_pending = static_cast<int>(loading.size());
    for (const auto& layer : loading) {
        CharacterAsset* heard = layer.get();
        layer->addEventListener(CharacterAsset::LOAD_COMPLETE, *this, LISTENER_KEY,
                                [this, heard](Event&) { layerReported(*heard); });
        m_heard.push_back(layer);
    }
    m_starting = true;
    for (const auto& layer : loading) layer->load();
    m_starting = false;
    if (picturesArriveAtOnce || m_pending <= 0) finish();
}

void CharacterPictureWait::stop()
{
    for (const auto& weak : m_heard)
        if (const auto layer = weak.lock()) layer->removeListenersOf(*this);
    m_heard.clear();
    m_pending = 0;
    m_waiting = false;
    m_ended = {};
}

void CharacterPictureWait::layerReported(CharacterAsset& layer)
{
    // A layer counts once, however often it reports (a failing picture reports every attempt).
    layer.removeEventListener(CharacterAsset::LOAD_COMPLETE, *this, LISTENER_KEY);
    --m_pending;
    if (!m_starting && m_pending <= 0) finish();
}

// Taken out before it runs: the end may start the next wait.
void CharacterPictureWait::finish()
{
    Ended ended = std::move(m_ended);
    stop();
    if (ended) ended();
}

}  // namespace qm

