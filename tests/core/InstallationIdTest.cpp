// The device id of an installation: its own on one machine however many
// folders the machine holds, the same at every start of that folder, never
// taken along by a copied folder, and the machine's former id kept by the
// first folder that was in use online before.
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "core/DeviceId.h"
#include "platform/os/Files.h"
#include "platform/os/MachineId.h"
#include "tests/support/TestApp.h"

namespace fs = std::filesystem;

namespace {

class IdInstalacionTest : public ::testing::Test {
protected:
    TestApp app;
    std::string maquina = app.Path("machine-id");

    void SetUp() override {
        platform::WriteFileBytes(maquina, "0123456789abcdef0123456789abcdef\n");
        platform::SetMachineIdFiles({maquina});
    }
    void TearDown() override { platform::SetMachineIdFiles({}); }

    // An application folder of this machine.
    std::string Carpeta(const std::string& nombre) {
        fs::create_directories(app.Path(nombre + "/data"));
        return app.Path(nombre);
    }
    std::string Id(const std::string& nombre, bool enUsoAntes = false) {
        return IdDispositivoInstalacion(Carpeta(nombre), enUsoAntes);
    }
};

const std::regex kForma("WINDOWS-[0-9A-F]{8}");
// The id this machine's id gave every installation before.
const std::string kAnterior = "WINDOWS-709BDDE4";

}  // namespace

TEST_F(IdInstalacionTest, TwoFoldersOnOneMachineKeepEachItsOwn) {
    const std::string uno = Id("one"), dos = Id("two");
    EXPECT_TRUE(std::regex_match(uno, kForma)) << uno;
    EXPECT_TRUE(std::regex_match(dos, kForma)) << dos;
    EXPECT_NE(uno, dos);
    EXPECT_NE(uno, kAnterior);
    // Every later start of a folder finds the id it made.
    EXPECT_EQ(Id("one"), uno);
    EXPECT_EQ(Id("two", true), dos);
    struct stat st {};
    ASSERT_EQ(stat(app.Path("one/data/device.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IdInstalacionTest, ACopiedFolderOrAnotherMachineMakesItsOwn) {
    const std::string uno = Id("one");
    fs::copy(app.Path("one"), app.Path("copy"), fs::copy_options::recursive);
    const std::string copia = Id("copy", true);
    EXPECT_NE(copia, uno);
    EXPECT_EQ(Id("copy"), copia);
    EXPECT_EQ(Id("one"), uno);
    // The same folder found on a machine with another id.
    platform::WriteFileBytes(maquina, "fedcba9876543210fedcba9876543210\n");
    const std::string clon = Id("one");
    EXPECT_NE(clon, uno);
    EXPECT_EQ(Id("one"), clon);
}

TEST_F(IdInstalacionTest, TheFirstFolderInUseBeforeKeepsTheMachinesFormerId) {
    EXPECT_EQ(Id("one", true), kAnterior);
    EXPECT_EQ(Id("one", true), kAnterior);
    // A second folder in use before, and a new one, get their own.
    const std::string dos = Id("two", true), nueva = Id("new");
    EXPECT_NE(dos, kAnterior);
    EXPECT_NE(nueva, kAnterior);
    EXPECT_NE(dos, nueva);
    EXPECT_EQ(Id("two", true), dos);
    // Once the folder that held it is gone, another folder in use may take it.
    fs::remove_all(app.Path("one"));
    EXPECT_EQ(Id("three", true), kAnterior);
    EXPECT_EQ(Id("two", true), dos);
}
