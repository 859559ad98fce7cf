#include "core/device/LocalLoader.h"

#include "platform/display/Bitmap.h"
#include "platform/net/UrlLoader.h"

#include <iostream>
#include <utility>

namespace qm {

LocalLoader::LocalLoader(std::function<void()> onComplete) : m_onComplete(std::move(onComplete))
{
    loadCurrent();
}

std::shared_ptr<Bitmap> LocalLoader::fetchAsset(std::string_view name) const
{
    // Only the last holder's picture is given back, so it is the only one made.
    for (auto bundle = m_bundles.rbegin(); bundle != m_bundles.rend(); ++bundle) {
        if ((*bundle)->has(name)) return (*bundle)->create(name);
    }
    return nullptr;
}

std::string LocalLoader::address(std::size_t index)
{
    return std::string(BUNDLES[index]) + std::string(BUNDLE_EXTENSION);
}

void LocalLoader::loadCurrent()
{
    UrlLoader::loadBytes(
        *this, UrlRequest::get(address(m_index)),
        [this](const std::vector<std::uint8_t>& bytes) { bundleLoaded(bytes); },
        [this](const LoadError& error) { stop(error.text() + " (" + error.message + ")"); });
}

void LocalLoader::bundleLoaded(std::vector<std::uint8_t> bytes)
{
    AssetBundle::Reading reading = AssetBundle::fromBytes(std::move(bytes));
    if (!reading.ok()) {
        stop(reading.error);
        return;
    }
    m_bundles.push_back(std::move(reading.bundle));
    ++m_index;
    if (m_index < BUNDLES.size()) {
        loadCurrent();
        return;
    }
    if (m_onComplete) std::exchange(m_onComplete, nullptr)();
}

void LocalLoader::stop(const std::string& why)
{
    m_error = address(m_index) + ": " + why;
    // Start-up waits at this step without a word on screen, so the reason goes to standard error.
    std::cerr << "quillmoor: device pictures: " << m_error << "\n";
}

}  // namespace qm
