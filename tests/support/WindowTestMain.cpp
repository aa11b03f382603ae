// One offscreen application object for every test of an executable that
// tests windows.
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    platform::TApplication app(argc, argv);
    app.UseSilverStyle();
    app.SetTitle("Tallyro");
    return RUN_ALL_TESTS();
}
