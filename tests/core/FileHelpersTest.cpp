// File facts, path parts and folder listings.
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "platform/os/Files.h"
#include "tests/support/TestApp.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own TestApp, and its files go in a folder under that app's path. The folder
// does not exist until Crear makes it, so tests that need it call Crear first.
class FicherosTest : public ::testing::Test {
protected:
    TestApp app;
    std::string Carpeta() const { return app.Path("files"); }
    std::string Crear(const std::string& nombre, size_t bytes) {
        fs::create_directories(Carpeta());
        const std::string ruta = platform::PathJoin(Carpeta(), nombre);
        platform::WriteFileBytes(ruta, std::string(bytes, 'x'));
        return ruta;
    }
};

}  // namespace

TEST_F(FicherosTest, InfoFicheroGivesTheSizeInBytes) {
    const std::string ruta = Crear("photo.JPG", 12345);
    EXPECT_EQ(InfoFichero(ruta, "TAMANO"), "12345");
    EXPECT_EQ(InfoFichero(ruta, "tamano"), "12345");
    // Keys ignore case. An unknown key gives an empty text, which keeps it apart from the -1 of an
    // unreadable file and the 0 of an empty one.
    EXPECT_EQ(InfoFichero(ruta, "size"), "");
    EXPECT_EQ(InfoFichero(Crear("empty", 0), "TAMANO"), "0");
}

TEST_F(FicherosTest, InfoFicheroCountsSizesBeyondFourGigabytes) {
    const std::string ruta = Crear("sparse.bck", 0);
    // Growing the file with truncate sets its size without writing the data. 5,000,000,000 is
    // above 4,294,967,296, so a size held in 32 bits would come out as 705032704.
    ASSERT_EQ(::truncate(ruta.c_str(), 5'000'000'000LL), 0);
    EXPECT_EQ(InfoFichero(ruta, "TAMANO"), "5000000000");
}

TEST_F(FicherosTest, InfoFicheroGivesTheModificationTimeInLocalTime) {
    const std::string ruta = Crear("a.txt", 3);
    std::tm partes{};
    partes.tm_year = 2026 - 1900;
    partes.tm_mon = 2;
    partes.tm_mday = 7;
    partes.tm_hour = 21;
    partes.tm_min = 5;
    partes.tm_sec = 3;
    // Lets mktime work out whether summer time applied on that day; a fixed 0 would shift the
    // expected hour in a zone where it did.
    partes.tm_isdst = -1;
    const timespec momento{std::mktime(&partes), 0};
    const timespec tiempos[2] = {momento, momento};
    ASSERT_EQ(::utimensat(AT_FDCWD, ruta.c_str(), tiempos, 0), 0);
    EXPECT_EQ(InfoFichero(ruta, "FECHA_MOD"), "07/03/2026 21:05:03");
    EXPECT_EQ(InfoFichero(ruta, "fecha_mod"), "07/03/2026 21:05:03");
}

TEST_F(FicherosTest, InfoFicheroOfWhatIsNoReadableFileIsMinusOne) {
    EXPECT_EQ(InfoFichero(app.Path("missing.txt"), "TAMANO"), "-1");
    EXPECT_EQ(InfoFichero(app.Path("data"), "TAMANO"), "-1");
    EXPECT_EQ(InfoFichero("", "TAMANO"), "-1");
    // A pipe must not make the caller wait for a writer.
    const std::string tuberia = app.Path("pipe");
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    EXPECT_EQ(InfoFichero(tuberia, "TAMANO"), "-1");
    EXPECT_TRUE(FileLines(RutaLogErrores()).empty());
}

// ---------------------------------------------------------------- path parts

struct CasoRuta {
    std::string ruta;
    std::string extension;
    std::string nombre;
};

// Both kinds of slash end a folder part, so the dot in dir.old does not count. A name without a
// dot is its own extension, as readme shows, and blanks are trimmed from the extension but kept in
// the name.
TEST(PartesDeRuta, ExtensionAndNameComeFromTheNamePartOnly) {
    const std::vector<CasoRuta> casos = {
        {R"(C:\x\photo.JPG)", "JPG", "photo.JPG"},
        {"photo.JPG", "JPG", "photo.JPG"},
        {"/home/u/photo.jpeg", "jpeg", "photo.jpeg"},
        {R"(C:\dir.old\readme)", "readme", "readme"},
        {"/srv/dir.old/readme", "readme", "readme"},
        {"readme", "readme", "readme"},
        {"archive.tar.gz", "gz", "archive.tar.gz"},
        {"photo. JPG \t", "JPG", "photo. JPG \t"},
        {"name.", "", "name."},
        {".bashrc", "bashrc", ".bashrc"},
        {"a/..", "", ".."},
        {R"(x\..\..)", "", ".."},
        {"dir/", "", ""},
        {"", "", ""},
        {"mixed\\sep/last.PnG", "PnG", "last.PnG"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ExtensionFichero(caso.ruta), caso.extension) << caso.ruta;
        EXPECT_EQ(NombreFichero(caso.ruta), caso.nombre) << caso.ruta;
        const std::string extension = ExtensionFichero(caso.ruta);
        EXPECT_EQ(extension.find_first_of("/\\"), std::string::npos) << caso.ruta;
        EXPECT_EQ(extension.find(".."), std::string::npos) << caso.ruta;
    }
}

// The last case fixes the order of the two steps. After the dot come 665 letters, two blanks and a
// y, 668 characters; the cut to 666 leaves one blank at the end and the trim removes it. Trimming
// first would find nothing at the ends and leave that blank in the result.
TEST(PartesDeRuta, ExtensionKeepsAtMost666Characters) {
    EXPECT_EQ(ExtensionFichero("f." + std::string(700, 'x')), std::string(666, 'x'));
    // Characters, not bytes: a two-byte letter is never cut in two.
    std::string largo;
    for (int i = 0; i < 700; ++i) largo += "\xC3\xA9";
    std::string esperado;
    for (int i = 0; i < 666; ++i) esperado += "\xC3\xA9";
    EXPECT_EQ(ExtensionFichero("f." + largo), esperado);
    // Cut first, trimmed after.
    EXPECT_EQ(ExtensionFichero("f." + std::string(665, 'x') + "  y"), std::string(665, 'x'));
}

// ---------------------------------------------------------------- listing

namespace {

// Sorts a copy, because a folder is read in no promised order.
std::vector<std::string> Ordenada(const platform::TStringList& lista) {
    auto items = lista.Items();
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

TEST_F(FicherosTest, ListarFicherosListsOnlyPlainVisibleFiles) {
    Crear("b.bck", 1);
    Crear("a.txt", 1);
    Crear(".hidden", 1);
    fs::create_directories(platform::PathJoin(Carpeta(), "sub"));
    fs::create_symlink(platform::PathJoin(Carpeta(), "a.txt"), platform::PathJoin(Carpeta(), "link.txt"));
    ASSERT_EQ(::mkfifo(platform::PathJoin(Carpeta(), "pipe").c_str(), 0600), 0);

    platform::TStringList sinBarra, conBarra;
    sinBarra.Add("kept");
    // The two calls differ only in the trailing slash, and the paths must come out with a single
    // slash either way.
    EXPECT_TRUE(ListarFicheros(Carpeta(), &sinBarra));
    EXPECT_TRUE(ListarFicheros(Carpeta() + "/", &conBarra));
    const std::vector<std::string> esperado = {Carpeta() + "/a.txt", Carpeta() + "/b.bck"};
    EXPECT_EQ(Ordenada(conBarra), esperado);
    // One entry was there before, and of the six things in the folder only the two plain visible
    // files are added.
    EXPECT_EQ(sinBarra.Count(), 3);
    EXPECT_EQ(sinBarra[0], "kept");  // the list is not emptied first
    EXPECT_EQ(std::vector<std::string>(sinBarra.Items().begin() + 1, sinBarra.Items().end()),
              conBarra.Items());
}

// A missing folder, a path that is a file and an empty path all count as success with nothing
// found; only the null list is refused.
TEST_F(FicherosTest, ListarFicherosOfAMissingOrEmptyFolderListsNothing) {
    platform::TStringList lista;
    EXPECT_TRUE(ListarFicheros(app.Path("no/such/folder"), &lista));
    EXPECT_TRUE(ListarFicheros(Crear("plain.txt", 1), &lista));
    EXPECT_TRUE(ListarFicheros("", &lista));
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_FALSE(ListarFicheros(Carpeta(), nullptr));
}

TEST_F(FicherosTest, ListarFicherosOfAnUnreadableFolderFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    Crear("a.txt", 1);
    // Without read permission the folder exists but cannot be listed, which is told apart from a
    // missing one: false here, true there. The mode is restored before the last check so that the
    // folder can be read and emptied again.
    ASSERT_EQ(::chmod(Carpeta().c_str(), 0), 0);
    platform::TStringList lista;
    EXPECT_FALSE(ListarFicheros(Carpeta(), &lista));
    ::chmod(Carpeta().c_str(), 0700);
    EXPECT_EQ(lista.Count(), 0);
}
