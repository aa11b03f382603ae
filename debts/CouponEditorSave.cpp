// Saving the coupon form with its photo, deleting a coupon, and marking it
// used or usable. A save or a deletion is one change: all of it or nothing.
#include <exception>
#include <vector>

#include "app/Principalform.h"
#include "platform/ui/DisabledWhile.h"
#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "debts/CouponRecords.h"
#include "debts/FormDeletion.h"
#include "debts/MainFormDebts.h"
#include "movements/StoreText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Files.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"

using namespace platform;

namespace {

// The ids of a coupon's photo rows of the account.
std::vector<std::string> FotosDeCupon(TLiteQuery* query, const std::string& idCuenta, const std::string& idCupon) {
    LimpiarSQL(query);
    query->SQL.Add("SELECT _id FROM FICHEROS WHERE id_cuenta=:cuenta AND file_tipo=30 AND file_id_item=:cupon");
    query->ParamByName("cuenta").SetString(idCuenta);
    query->ParamByName("cupon").SetString(idCupon);
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the photo rows could not be read");
    std::vector<std::string> ids;
    for (; !query->Eof(); query->Next()) ids.push_back(query->Fields(0).AsString());
    CerrarConsulta(query);
    return ids;
}

// The coupon row and its queued deletion go together; the photo stays.
bool BorrarCupon(MainFormCore& ventana, TLiteQuery* query, const std::string& id, const std::string& idCuenta) {
    TTransaction cambio(query->Connection);
    LimpiarSQL(query);
    query->SQL.Add("DELETE FROM CUPONES WHERE _id=:id");
    query->ParamByName("id").SetString(id);
    return EjecutarSQL(query, "", true) != FalloSQL &&
           ventana.AnotarASubir(query, "CUPONES", id, "ELIMINAR", idCuenta) != "-1" && cambio.Commit();
}

}  // namespace

RegistroCupon MainFormDebts::CuponDelFormulario() {
    RegistroCupon d{};
    d[kCuponFabricante] = EditOpCuponesFabricante->Text();
    d[kCuponTipoValor] = CBCuponesTipoValor->ItemIndex() == 0 ? "MONEDA" : "%";
    d[kCuponValor] = SinBlancos(EditCuponesValor->Text());
    const int categoria = CBMenuCuponesCategoria->ItemIndex();
    if (categoria >= 0 && categoria < IdsCategoriasCupones->Count()) d[kCuponCategoria] = (*IdsCategoriasCupones)[categoria];
    d[kCuponCantidad] = SinBlancos(EditCuponesCantidad->Text());
    // Without expiry there is nothing to warn of.
    const bool expira = RadioCuponesConFechaExp->Checked();
    const bool avisar = expira && CheckBoxCuponesAnadirNotificar->Checked();
    if (expira) d[kCuponExpiracion] = FechaSQL("INICIAL", DTPickerCuponesFechaExp->Date());
    d[kCuponAvisar] = avisar ? "1" : "0";
    d[kCuponInfo] = EditCuponesAnadirInfoAdicional->Text();
    d[kCuponTieneFoto] = CuponTieneFoto ? "1" : "0";
    if (avisar) d[kCuponNotificados] = EtapasAviso(d[kCuponExpiracion]);
    return d;
}

bool MainFormDebts::ValidarDatosCupon(const RegistroCupon& datos) {
    try {
        if (datos[kCuponFabricante].empty()) return false;
        for (int slot : {kCuponTipoValor, kCuponValor, kCuponCategoria, kCuponCantidad})
            if (SinBlancos(datos[slot]).empty()) return false;
        // A value that is no number, or a count that is no whole number of
        // coupons, is missing data too.
        return !ValorCuponSQL(datos[kCuponValor]).empty() && !CantidadCuponSQL(datos[kCuponCantidad]).empty();
    } catch (const std::exception& e) {
        GuardarError("125", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

std::string MainFormDebts::GuardarCuponConFoto(const std::string& id, const RegistroCupon& datos,
                                               const std::string& idFoto, const std::string& extension) {
    TTransaction cambio(LiteQuery1->Connection);
    const std::string cupon = GuardarCupon(LiteQuery1, id, datos, IdCuentaActual);
    if (cupon.size() <= 5) return "";
    bool bien = true;
    if (CuponTieneFoto && !idFoto.empty()) {
        // The new photo's row first; the earlier rows and their files go
        // last, so a failure before leaves every earlier file in place.
        const std::vector<std::string> anteriores = FotosDeCupon(LiteQuery1, IdCuentaActual, cupon);
        RegistroFichero f{};
        f[0] = kTipoFotoCupon;
        f[1] = cupon;
        f[2] = InfoFichero(RutaFotoCupon, "TAMANO");
        f[3] = "0";
        f[4] = cupon;
        f[6] = extension;
        f[19] = idFoto;
        bien = MainForm->GuardarFichero(LiteQuery1, "", IdCuentaActual, f) == idFoto;
        for (const std::string& anterior : anteriores)
            bien = bien && MainForm->EliminarFicheros(LiteQuery1, IdCuentaActual, "", "", anterior);
    } else if (!CuponTieneFoto) {
        bien = MainForm->EliminarFicheros(LiteQuery1, IdCuentaActual, kTipoFotoCupon, cupon, "");
    }
    if (!bien || !cambio.Commit()) return "";
    return cupon;
}

void MainFormDebts::ButtonOpCuponesValidarClick(QObject*) {
    platform::DisabledWhile ventana(MainForm);
    auto aviso = [&](const std::string& texto, BoxIcon icono) {
        ventana.Enable();
        Dialogs().ShowMessage(texto, "", icono, BoxButtons::Ok);
    };
    std::string copia;
    try {
        const RegistroCupon d = CuponDelFormulario();
        if (!ValidarDatosCupon(d)) {
            aviso(Traducir("ERROR_Faltan_datos"), BoxIcon::Information);
            return;
        }
        const std::string id = SinBlancos(LabelMenuCuponesAnadirIdSel->Caption());

        // A newly chosen photo is copied before anything is stored: a copy
        // that fails stores nothing, and a store that fails takes the copy away.
        std::string idFoto, extension;
        if (CuponTieneFoto && FotoCuponCambiada) {
            idFoto = NuevoId();
            extension = ExtensionFichero(RutaFotoCupon);
            copia = RutaFicheroFila(DirAdjuntos, idFoto, extension);
            ForceDirectories(DirAdjuntos);
            if (copia.empty() || !MainForm->CopiarOMoverFichero("COPIAR", RutaFotoCupon, copia)) {
                GuardarError("124", "The photo " + RutaFotoCupon + " could not be copied", LiteQueryErrores,
                             VersionTexto());
                aviso(TextoFallo(), BoxIcon::Error);
                return;
            }
        }
        const std::string guardado = GuardarCuponConFoto(id, d, idFoto, extension);
        if (guardado.empty()) {
            if (!copia.empty()) DeleteFile(copia);
            CerrarConsulta(LiteQuery1);
            aviso(TextoFallo(), BoxIcon::Error);
            return;
        }
        copia.clear();  // the photo's file now belongs to its stored row
        // The waiting attachments of a movement never stored go with it.
        MainForm->EliminarFicheros(LiteQuery1, IdCuentaActual, "1", "-1", "");
        MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
        MainForm->VaciarCarpetaTemporal("CUPONES");
        ventana.Enable();
        ButtonOpCuponesVolver->Click();
    } catch (const std::exception& e) {
        if (!copia.empty()) DeleteFile(copia);
        CerrarConsulta(LiteQuery1);
        GuardarError("124", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormDebts::ButtonOpCuponesEliminarClick(QObject*) {
    try {
        EliminarFilaDelFormulario(
            *this, LabelMenuCuponesAnadirIdSel, "CUPONES_Eliminar_cupon",
            [this](const std::string& id) { return BorrarCupon(*this, LiteQuery1, id, IdCuentaActual); },
            ButtonOpCuponesVolver);
    } catch (const std::exception& e) {
        GuardarError("128", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormDebts::ButtonOpCuponesMarcarUsadoClick(QObject*) {
    try {
        // Only the used state changes: the row is not marked as changed and
        // no backup falls due.
        const int estado = ButtonOpCuponesMarcarUsado->Tag == 0 ? 1 : 0;
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("UPDATE CUPONES SET cup_estado=" + std::to_string(estado) + " WHERE _id=:id");
        LiteQuery1->ParamByName("id").SetString(LabelMenuCuponesAnadirIdSel->Caption());
        if (EjecutarSQL(LiteQuery1, "", true) == FalloSQL) {
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        ButtonOpCuponesVolver->Click();
    } catch (const std::exception& e) {
        GuardarError("130", e.what(), LiteQueryErrores, VersionTexto());
    }
}
