/*
 * Checks that the request log makes room by dropping its oldest entries, both when there are too
 * many and when their bodies together grow too large, yet keeps the newest whatever its size.
 */
#include "site/LocalSiteRequestLog.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

LocalSiteRequest requestTo(const std::string& path, std::size_t bodyBytes = 0)
{
    LocalSiteRequest request;
    request.method = "POST";
    request.path = path;
    request.body.assign(bodyBytes, 'b');
    return request;
}

TEST(LocalSiteRequestLogTest, KeepsTheLatestRequestsUpToItsCount)
{
    LocalSiteRequestLog log;
    // Five too many, so "/0" to "/4" must go and "/5" becomes the oldest.
    const std::size_t sent = LocalSiteRequestLog::MAX_REQUESTS + 5;
    for (std::size_t i = 0; i < sent; ++i) log.add(requestTo("/" + std::to_string(i)));

    ASSERT_EQ(log.entries().size(), LocalSiteRequestLog::MAX_REQUESTS);
    EXPECT_EQ(log.entries().front().path, "/5");
    EXPECT_EQ(log.entries().back().path, "/" + std::to_string(sent - 1));
}

TEST(LocalSiteRequestLogTest, KeepsNoMoreBodyBytesThanItsBound)
{
    LocalSiteRequestLog log;
    // Just over a quarter of the bound: three such bodies fit and a fourth goes over. Of the six
    // added, "/3", "/4" and "/5" remain.
    const std::size_t quarter = LocalSiteRequestLog::MAX_BODY_BYTES / 4 + 1;
    for (int i = 0; i < 6; ++i) log.add(requestTo("/" + std::to_string(i), quarter));

    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries().front().path, "/3");
    EXPECT_EQ(log.entries().back().path, "/5");
}

TEST(LocalSiteRequestLogTest, TheNewestRequestStaysHoweverLargeItsBody)
{
    LocalSiteRequestLog log;
    log.add(requestTo("/small", 10));
    // This body is over the bound by itself, so "/small" is dropped and the large one stays alone.
    log.add(requestTo("/large", LocalSiteRequestLog::MAX_BODY_BYTES + 1));

    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().back().path, "/large");
    // The large request is no longer the newest, so the bound applies to it again and even a small
    // newcomer pushes it out.
    log.add(requestTo("/after", 10));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().back().path, "/after");
}

}  // namespace
}  // namespace qm
