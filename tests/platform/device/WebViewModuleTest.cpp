#include "platform/device/WebView.h"
#include "support/EventLoopWait.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The test programs run a plain GUI application, not the widget application, and have no web view
// module beside them: the view made in its place must still end the flow that opened it, as a closing by
// the user that comes later, never inside the call.
TEST(WebViewModule, WithoutTheModuleAViewReportsItselfClosedAfterOpening)
{
    WebView::reset();
    const auto view = WebView::create();
    ASSERT_NE(view, nullptr);
    int closings = 0;
    view->onClosedByUser([&closings] { ++closings; });
    view->open({0, 0, 200, 100});
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(EventLoopWait::until([&closings] { return closings == 1; }));
    view->load("http://127.0.0.1:1/");
    EXPECT_EQ(view->location(), "");
}

TEST(WebViewModule, WithoutTheModuleADisposedViewTellsNothing)
{
    WebView::reset();
    const auto view = WebView::create();
    int closings = 0;
    view->onClosedByUser([&closings] { ++closings; });
    view->open({0, 0, 200, 100});
    view->dispose();
    EventLoopWait::frames(5);
    EXPECT_EQ(closings, 0);
}

}  // namespace
}  // namespace qm
