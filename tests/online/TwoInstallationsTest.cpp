// Two installations of one user on one machine: each sends its own device
// id, so an edit made on either reaches the other through the service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/DeviceId.h"
#include "platform/os/Files.h"
#include "platform/os/MachineId.h"
#include "tests/online/TwoDevices.h"

namespace fs = std::filesystem;

namespace {

// One machine id for every folder of the test.
struct MaquinaComun {
    std::string dir;

    MaquinaComun() {
        std::string patron = (fs::temp_directory_path() / "tallyro-machine-XXXXXX").string();
        if (!mkdtemp(patron.data())) throw std::runtime_error("mkdtemp failed");
        dir = patron;
        platform::WriteFileBytes(dir + "/machine-id", "0123456789abcdef0123456789abcdef\n");
        platform::SetMachineIdFiles({dir + "/machine-id"});
    }
    ~MaquinaComun() {
        platform::SetMachineIdFiles({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

class DosInstalaciones : public ::testing::Test {
protected:
    MaquinaComun maquina;  // before the window starts
    DosDispositivos d;

    void Editar(Dispositivo& en, const std::string& sql) {
        d.Avanzar();
        ExecOnFile(en.Db(), sql);
    }
};

}  // namespace

TEST_F(DosInstalaciones, EditsMadeOnEitherReachTheOther) {
    // Each folder's id as its next start takes it: both hold online accounts.
    d.a.id = IdDispositivoInstalacion(d.a.dir, true);
    d.b.id = IdDispositivoInstalacion(d.b.dir, true);
    EXPECT_NE(d.a.id, d.b.id);
    EXPECT_EQ(IdDispositivoInstalacion(d.a.dir, true), d.a.id);

    Editar(d.a, "INSERT INTO MOVIMENTS(_id,mov_categoria,mov_cantidad,mov_fecha,mov_nombre,id_cuenta,sync_mod) "
                "VALUES('E1','C',5,'2026-02-01','Made on A','ACC1',0)");
    ASSERT_TRUE(d.Sincronizar(d.a));
    ASSERT_TRUE(d.Sincronizar(d.b));
    EXPECT_EQ(d.b.Valor("SELECT mov_nombre FROM MOVIMENTS WHERE _id='E1'"), "Made on A");

    Editar(d.b, "UPDATE MOVIMENTS SET mov_nombre='Changed on B',sync_mod=0 WHERE _id='E1'");
    ASSERT_TRUE(d.Sincronizar(d.b));
    ASSERT_TRUE(d.Sincronizar(d.a));
    EXPECT_EQ(d.a.Valor("SELECT mov_nombre FROM MOVIMENTS WHERE _id='E1'"), "Changed on B");
    EXPECT_EQ(d.Diferencias(), "");
}
