#include "platform/webview/QtWebEngineView.h"
#include "support/EventLoopWait.h"

#include <gtest/gtest.h>

namespace qm {

// The test programs run a plain GUI application, as the program's host does: the real view cannot make its
// window there, and must say so as a closing by the user, later, instead of taking the program down.
TEST(QtWebEngineViewTest, WithoutTheWidgetApplicationOpeningReportsTheViewClosedLater)
{
    QtWebEngineView view;
    int closings = 0;
    view.onClosedByUser([&closings] { ++closings; });
    view.open({10, 20, 300, 200});
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(EventLoopWait::until([&closings] { return closings == 1; }));
    view.load("http://127.0.0.1:1/");
    EXPECT_EQ(view.location(), "");
}

TEST(QtWebEngineViewTest, ADisposedViewTellsNothing)
{
    QtWebEngineView view;
    int closings = 0;
    view.onClosedByUser([&closings] { ++closings; });
    view.open({10, 20, 300, 200});
    view.dispose();
    EventLoopWait::frames(5);
    EXPECT_EQ(closings, 0);
}

}  // namespace qm
