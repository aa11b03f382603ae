// The machine id behind the device id: stable on one machine, derived from
// the machine's own id without revealing it, a new row id when none is read.
#include <regex>

#include "core/DeviceId.h"
#include "platform/os/Files.h"
#include "platform/os/MachineId.h"
#include "tests/support/TestApp.h"

namespace {

class IdMaquinaTest : public ::testing::Test {
protected:
    TestApp app;
    std::string primero = app.Path("machine-id");
    std::string segundo = app.Path("dbus-machine-id");

    void SetUp() override { platform::SetMachineIdFiles({primero, segundo}); }
    void TearDown() override { platform::SetMachineIdFiles({}); }

    std::string Con(const std::string& contenido) {
        platform::WriteFileBytes(primero, contenido);
        return IdMaquina();
    }
};

const std::regex kOchoHex("[0-9A-F]{8}");
const std::regex kIdFila("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");

}  // namespace

TEST_F(IdMaquinaTest, IsEightUpperCaseHexDigitsStableForOneMachine) {
    const std::string id = Con("0123456789abcdef0123456789abcdef\n");
    EXPECT_TRUE(std::regex_match(id, kOchoHex)) << id;
    EXPECT_EQ(IdMaquina(), id);
    EXPECT_NE(id, "01234567");  // the machine's id itself does not leave it
    // HMAC-SHA256 of the program's key under the machine's id: ids already
    // known to the service stay what they were.
    EXPECT_EQ(id, "709BDDE4");
    EXPECT_EQ(Con("0123456789ABCDEF0123456789ABCDEF"), id);
    EXPECT_NE(Con("fedcba9876543210fedcba9876543210\n"), id);
}

TEST_F(IdMaquinaTest, TriesTheSecondFileWhenTheFirstHasNoId) {
    const std::string id = Con("0123456789abcdef0123456789abcdef\n");
    platform::DeleteFile(primero);
    platform::WriteFileBytes(segundo, "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(IdMaquina(), id);
    platform::WriteFileBytes(primero, "uninitialized\n");
    EXPECT_EQ(IdMaquina(), id);
}

TEST_F(IdMaquinaTest, WithoutAReadableIdIsANewRowIdEachTime) {
    const std::vector<std::string> contenidos = {"", "uninitialized\n", "0123456789abcdef0123456789abcde\n",
                                                 "0123456789abcdef0123456789abcdeg\n",
                                                 "00000000000000000000000000000000\n"};
    for (const auto& contenido : contenidos) {
        platform::WriteFileBytes(primero, contenido);
        const std::string a = IdMaquina();
        const std::string b = IdMaquina();
        EXPECT_TRUE(std::regex_match(a, kIdFila)) << a;
        EXPECT_NE(a, b);
    }
    platform::DeleteFile(primero);
    EXPECT_EQ(IdMaquina().size(), 36u);
}
