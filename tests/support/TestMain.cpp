#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs headless with one offscreen application object, so fonts, images and the
// network behave as in the program.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
