// The import page of the options: movements read from a CSV file into the
// accounts named in it.
#pragma once
#include <string>

#include "core/MainFormCore.h"

namespace platform {
class TMemo;
}

class MainFormImport : public virtual MainFormCore {
public:
    MainFormImport();

    platform::TButton* ButtonOpRestaurarImportar = nullptr;
    platform::TPage* PaginaOpcionesImportar = nullptr;
    platform::TComboBox* CBOpcionesImportar = nullptr;
    platform::TPager* PagerImportar = nullptr;
    platform::TPage* PaginaImportarCSV = nullptr;
    platform::TPage* PaginaImportacionResultados = nullptr;
    platform::TMemo* MemoImportacionResultado = nullptr;
    platform::TButton* AdvGlowButton8 = nullptr;
    platform::TEdit* EditImportarSelFicheroUbicacion = nullptr;
    platform::TButton* ButtonImportarSelFichero = nullptr;
    platform::TComboBox* CBImportarFormatoFecha = nullptr;
    platform::TEdit* EditImportarCSVFilaEmpieza = nullptr;
    platform::TEdit* EditImportarCSVColumnaCuenta = nullptr;
    platform::TEdit* EditImportarCSVColumnaFecha = nullptr;
    platform::TEdit* EditImportarCSVColumnaCantidad = nullptr;
    platform::TEdit* EditImportarCSVColumnaNombre = nullptr;
    platform::TEdit* EditImportarCSVColumnaCategoria = nullptr;
    platform::TEdit* EditImportarCSVColumnaFormaDePago = nullptr;
    platform::TEdit* EditImportarCSVColumnaNotas = nullptr;
    platform::TCheckBox* CBImportarNoRepetir = nullptr;
    platform::TButton* ButtonImportarEmpieza = nullptr;

    void ButtonOpRestaurarImportarClick(QObject* Sender);
    void CBOpcionesImportarKeyPress(QObject* Sender, char32_t& Key);
    void CBOpcionesImportarChange(QObject* Sender);
    void ButtonImportarSelFicheroClick(QObject* Sender);
    void ButtonImportarEmpiezaClick(QObject* Sender);
    void AdvGlowButton8Click(QObject* Sender);
    // The settings are complete: a file, a kind, a date order, the first
    // line and the account, date and amount columns as whole numbers of at
    // least 1, the optional columns empty or such numbers.
    bool ValidarImportacion();

protected:
    void CrearPaginasImportar();
};

// The import page's fixed window texts.
std::span<const EntradaTexto> TextosImportar();
