// The test main of executables with no application object. The C library
// first takes its locale from the environment, as the program's application
// object does at its start, so a comma-decimal desktop reaches these tests too.
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
