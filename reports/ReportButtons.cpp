// The report buttons of the summary grids: each writes its grid to the
// spreadsheet file or prints it, then rebuilds the grid from its data; the
// program's logo they put on top; the print settings each grid keeps.
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

using namespace platform;

namespace {

// The logo: a rounded square with rising bars and the program's initial,
// 94 pixels high as the report's title row expects.
QPixmap DibujarLogo() {
    constexpr int kLado = 94;
    QPixmap logo(kLado, kLado);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x6F, 0x5C));
    p.drawRoundedRect(QRectF(2, 2, kLado - 4, kLado - 4), 16, 16);
    p.setBrush(QColor(0xA8, 0xE0, 0xC8));
    const int alturas[] = {18, 30, 44};
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(52 + i * 11, 78 - alturas[i], 8, alturas[i]));
    QFont f;
    f.setPixelSize(56);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(8, 8, 46, 74), Qt::AlignCenter, "T");
    return logo;
}

TButton* BotonInforme(QWidget* padre, const std::string& nombre, QStyle::StandardPixmap imagen) {
    auto* b = new TButton(padre, nombre);
    b->setIcon(platform::StandardIcon(imagen));
    b->setIconSize(QSize(20, 20));
    b->setMinimumHeight(30);
    return b;
}

// The buttons on the right of the page's top row of buttons, or of a new
// row above what the page holds when it has none.
void BarraArriba(TPage* pagina, std::initializer_list<QWidget*> botones) {
    QLayoutItem* primero = pagina->Layout()->count() > 0 ? pagina->Layout()->itemAt(0) : nullptr;
    auto* barra = primero ? qobject_cast<QHBoxLayout*>(primero->layout()) : nullptr;
    if (!barra) {
        barra = new QHBoxLayout;
        barra->addStretch(1);
        pagina->Layout()->insertLayout(0, barra);
    }
    for (QWidget* b : botones) barra->addWidget(b);
}

}  // namespace

void MainFormReports::CrearBotonesInformes() {
    ImageLogo = new TImage(PaginaFormatoTabla, "ImageLogo");
    ImageLogo->SetPicture(DibujarLogo());
    ImageLogo->hide();

    ButtonEstFormatoTablaExcel = BotonInforme(PaginaFormatoTabla, "ButtonEstFormatoTablaExcel", QStyle::SP_DialogSaveButton);
    ButtonEstadisticasTablaImprimir =
        BotonInforme(PaginaFormatoTabla, "ButtonEstadisticasTablaImprimir", QStyle::SP_FileDialogContentsView);
    ButtonEstCrearExcelConGrafico =
        BotonInforme(PaginaFormatoTabla, "ButtonEstCrearExcelConGrafico", QStyle::SP_DialogSaveButton);
    BarraArriba(PaginaFormatoTabla,
                {ButtonEstCrearExcelConGrafico, ButtonEstFormatoTablaExcel, ButtonEstadisticasTablaImprimir});
    ButtonEstaditicasSaveImage = BotonInforme(PaginaGrafico, "ButtonEstaditicasSaveImage", QStyle::SP_DialogSaveButton);
    ButtonEstadisticasImprimir =
        BotonInforme(PaginaGrafico, "ButtonEstadisticasImprimir", QStyle::SP_FileDialogContentsView);
    BarraArriba(PaginaGrafico, {ButtonEstaditicasSaveImage, ButtonEstadisticasImprimir});
    ButtonEstResGruposExcel = BotonInforme(PaginaResumenGrupos, "ButtonEstResGruposExcel", QStyle::SP_DialogSaveButton);
    ButtonEstResGruposImprimir =
        BotonInforme(PaginaResumenGrupos, "ButtonEstResGruposImprimir", QStyle::SP_FileDialogContentsView);
    BarraArriba(PaginaResumenGrupos, {ButtonEstResGruposExcel, ButtonEstResGruposImprimir});

    // The movement list's two, placed by its page.
    ButtonGastIngrResumenConvExcel = PagerMenu->findChild<TButton*>("ButtonGastIngrResumenConvExcel");
    ButtonGastIngrResumenImprimir = PagerMenu->findChild<TButton*>("ButtonGastIngrResumenImprimir");

    ButtonEstFormatoTablaExcel->OnClick = [this](QObject* s) { ButtonEstFormatoTablaExcelClick(s); };
    ButtonEstCrearExcelConGrafico->OnClick = [this](QObject* s) { ButtonEstCrearExcelConGraficoClick(s); };
    ButtonEstaditicasSaveImage->OnClick = [this](QObject* s) { ButtonEstaditicasSaveImageClick(s); };
    ButtonEstadisticasImprimir->OnClick = [this](QObject* s) { ButtonEstadisticasImprimirClick(s); };
    ButtonEstadisticasTablaImprimir->OnClick = [this](QObject* s) { ButtonEstadisticasTablaImprimirClick(s); };
    ButtonEstResGruposExcel->OnClick = [this](QObject* s) { ButtonEstResGruposExcelClick(s); };
    ButtonEstResGruposImprimir->OnClick = [this](QObject* s) { ButtonEstResGruposImprimirClick(s); };
}

void MainFormReports::AjustarImpresionGrids() {
    // The statistics table and the group summary repeat their head and
    // number their pages, the summary shrunk to the page's width; the
    // movement list repeats its head; the budgets summary is shrunk. The
    // window is still being made: other parts' grids are found by name.
    SetPrintSettings(*GridEstFormatoTabla, {true, true, false, true});
    SetPrintSettings(*GridEstadisticasResumenGrupos, {true, true, true, true});
    if (auto* lista = PagerPrincipal->findChild<TAdvStringGrid*>("GridMenuGastIngrResumen"))
        SetPrintSettings(*lista, {true, false, false, true});
    if (auto* presupuestos = PagerPrincipal->findChild<TAdvStringGrid*>("GridOpMenuPresupuestosResumen"))
        SetPrintSettings(*presupuestos, {false, false, true, true});
}

void MainFormReports::CrearBotonesDeudas() {
    auto* grid = PagerPrincipal->findChild<TAdvStringGrid*>("GridOpMenuDeudasResumen");
    auto* pagina = grid ? dynamic_cast<TPage*>(grid->parentWidget()) : nullptr;
    if (!pagina || ButtonDeudasResumeExcel) return;
    ButtonDeudasResumeExcel = BotonInforme(pagina, "ButtonDeudasResumeExcel", QStyle::SP_DialogSaveButton);
    ButtonDeudasResumirImprimir = BotonInforme(pagina, "ButtonDeudasResumirImprimir", QStyle::SP_FileDialogContentsView);
    BarraArriba(pagina, {ButtonDeudasResumeExcel, ButtonDeudasResumirImprimir});
    ButtonDeudasResumeExcel->OnClick = [](QObject* s) { MainForm->ButtonDeudasResumeExcelClick(s); };
    ButtonDeudasResumirImprimir->OnClick = [](QObject* s) { MainForm->ButtonDeudasResumirImprimirClick(s); };
}

void MainFormReports::ButtonEstFormatoTablaExcelClick(QObject*) {
    ConvertirOImprimirGrid("CONVERTIR", GridEstFormatoTabla, true, "ESTADISTICAS");
    CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
}

void MainFormReports::ButtonEstadisticasTablaImprimirClick(QObject*) {
    ConvertirOImprimirGrid("IMPRIMIR", GridEstFormatoTabla, true, "ESTADISTICAS");
    CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
}

void MainFormReports::ButtonEstResGruposExcelClick(QObject*) {
    ConvertirOImprimirGrid("CONVERTIR", GridEstadisticasResumenGrupos, true, "RESUMEN_GRUPOS");
    CargarResumenGrupos(LiteQuery1, GridEstadisticasResumenGrupos);
}

void MainFormReports::ButtonEstResGruposImprimirClick(QObject*) {
    ConvertirOImprimirGrid("IMPRIMIR", GridEstadisticasResumenGrupos, true, "RESUMEN_GRUPOS");
    CargarResumenGrupos(LiteQuery1, GridEstadisticasResumenGrupos);
}

namespace {

void ListaDeMovimientos(const std::string& modo) {
    MainForm->ConvertirOImprimirGrid(modo, MainForm->GridMenuGastIngrResumen, true, "GASTOS_INGRESOS");
    MainForm->CargarResumenMovimientos(MainForm->LiteQuery1, MainForm->GridMenuGastIngrResumen,
                                       MainForm->DTOpGastIngrResumenFechaIni->Date(),
                                       MainForm->DTOpGastIngrResumenFechaFin->Date(), MainForm->IdCuentaActual);
}

void ResumenDeDeudas(const std::string& modo) {
    MainForm->ConvertirOImprimirGrid(modo, MainForm->GridOpMenuDeudasResumen, true, "DEUDAS");
    MainForm->CargarResumenDeudas(MainForm->LiteQuery1, MainForm->GridOpMenuDeudasResumen, MainForm->IdCuentaActual,
                                  MainForm->CheckBoxOpDeudasMostrarFin->Checked());
}

void ListaDeCategorias(const std::string& modo) {
    const std::string tipo = MainForm->RadioMenuCategoriasCategorias->isChecked() ? "CATEGORIES" : "FORMAS_DE_PAGO";
    MainForm->ConvertirOImprimirGrid(modo, MainForm->GridMenuCategories, true, tipo);
    MainForm->LlenarGridCategorias(MainForm->LiteQuery1, MainForm->GridMenuCategories, tipo);
}

}  // namespace

void MainFormReports::ButtonGastIngrResumenConvExcelClick(QObject*) { ListaDeMovimientos("CONVERTIR"); }
void MainFormReports::ButtonGastIngrResumenImprimirClick(QObject*) { ListaDeMovimientos("IMPRIMIR"); }
void MainFormReports::ButtonOpCatsConvertirGridClick(QObject*) { ListaDeCategorias("CONVERTIR"); }
void MainFormReports::ButtonOpCatsImprimirGridClick(QObject*) { ListaDeCategorias("IMPRIMIR"); }
void MainFormReports::ButtonDeudasResumeExcelClick(QObject*) { ResumenDeDeudas("CONVERTIR"); }
void MainFormReports::ButtonDeudasResumirImprimirClick(QObject*) { ResumenDeDeudas("IMPRIMIR"); }
