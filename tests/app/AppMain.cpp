// One offscreen application object for every test of this executable.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    platform::TApplication app(argc, argv);
    app.UseSilverStyle();
    app.SetTitle("Tallyro");
    return RUN_ALL_TESTS();
}
