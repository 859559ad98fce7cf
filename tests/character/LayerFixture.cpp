/*
 * Makes layers by hand for tests and answers their picture requests through a fake transport. A
 * layer comes from makeLayer, which also hooks a counter to it; loadWith then drives one request
 * to its end, and render and reportsOf read the outcome. SetUp has to run first, because loadWith
 * replies through the transport it installs.
 */
#include "LayerFixture.h"

#include "core/model/Model.h"

namespace qm {

void LayerFixture::SetUp()
{
    m_fake = FakeTransport::install();
    Model::instance().setEnvironment(Model::FLAG_SHIP);
    m_item->config("hair", "hair", 1, 0, 3);
}

CharacterAssetPtr LayerFixture::makeLayer(CharacterAssetFields fields)
{
    if (fields.url.empty()) fields.url = URL;
    auto layer = m_item->addAsset(std::move(fields));
    const CharacterAsset* key = layer.get();
    // The listener shares the map but holds the layer as a bare key, so it does not keep its own
    // layer alive.
    layer->addEventListener(CharacterAsset::LOAD_COMPLETE, m_counter, "count",
                            [reports = m_reports, key](Event&) { ++(*reports)[key]; });
    return layer;
}

void LayerFixture::loadWith(const CharacterAssetPtr& layer, const BitmapDataPtr& image)
{
    layer->load();
    ASSERT_GT(m_fake->requestCount(), 0u);
    m_fake->last().reply(200, image->encodePng(), "image/png");
    m_harness.advanceFrames(1);
    ASSERT_TRUE(layer->img());
}

BitmapDataPtr LayerFixture::render(const CharacterAsset& layer, int width, int height) const
{
    auto result = std::make_shared<BitmapData>(width, height, true, 0);
    result->draw(layer);
    return result;
}

int LayerFixture::reportsOf(const CharacterAsset& layer) const
{
    const auto found = m_reports->find(&layer);
    return found == m_reports->end() ? 0 : found->second;
}

BitmapDataPtr LayerFixture::picture(int width, int height, std::uint32_t argb)
{
    return std::make_shared<BitmapData>(width, height, true, argb);
}

}  // namespace qm
