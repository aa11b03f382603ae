// The group summary of the statistics page: every category group of the
// filtered accounts, sub-groups under their parents, with the balance of all
// the categories under it over the statistics range.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <cmath>
#include <deque>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/GridHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"
#include "core/Money.h"
#include "reports/StatisticsModel.h"

using platform::TAdvStringGrid;
using platform::TLiteQuery;

namespace {

// Columns of the summary grid.
constexpr int kColIcono = 0;
constexpr int kColNombre = 1;
constexpr int kColTotal = 2;
constexpr int kColNombreIcono = 24;
constexpr int kColId = 25;
constexpr int kColSigno = 26;
constexpr int kColIdCopia = 29;

// A group's direct sub-groups.
using Arbol = std::unordered_map<std::string, std::vector<std::string>>;

// Income and expenses of a group: its own categories' and those of every
// group under it, breadth-first. A group met twice (a loop in broken data)
// is counted once; an id that reads as "no parent" has no categories.
std::pair<double, double> SumaBajo(const Arbol& arbol, const SumasPorGrupo& sumas, const std::string& idGrupo) {
    std::pair<double, double> total{0, 0};
    std::deque<std::string> cola{idGrupo};
    std::unordered_set<std::string> vistos{idGrupo};
    while (!cola.empty()) {
        const std::string id = std::move(cola.front());
        cola.pop_front();
        if (id.empty() || id[0] == '-') continue;
        if (const auto s = sumas.find(id); s != sumas.end()) {
            total.first += s->second.first;
            total.second += s->second.second;
        }
        if (const auto hijos = arbol.find(id); hijos != arbol.end())
            for (const std::string& h : hijos->second)
                if (vistos.insert(h).second) cola.push_back(h);
    }
    return total;
}

}  // namespace

void MainFormReports::CargarResumenGrupos(TLiteQuery* query, TAdvStringGrid* grid) {
    CargarResumenGrupos(query, grid, nullptr);
}

void MainFormReports::CargarResumenGrupos(TLiteQuery* query, TAdvStringGrid* grid, const SumasPorGrupo* sumasDadas) {
    try {
        grid->SplitAllCells();
        grid->SetRowCount(0);
        grid->SetColCount(3);
        grid->SetFixedRows(1);
        grid->SetRowCount(2);
        grid->SetCell(kColNombre, 0, Traducir("CATEGORIAS_Grupo"));
        grid->SetCell(kColTotal, 0, Traducir("GENERAL_TOTAL"));
        grid->SetColWidth(kColIcono, 40);
        grid->SetColWidth(kColNombre, 200);
        grid->SetColWidth(kColTotal, 150);

        struct Grupo {
            std::string id, padre, nivel, nombre, icono;
        };
        std::vector<Grupo> grupos;
        MainForm->AbrirCategorias(query, "GRUPO", FiltroCuentasEstadisticas, "POR_NIVEL", false);
        for (; !query->Eof(); query->Next()) {
            grupos.push_back({query->FieldByName("_id").AsString(), query->FieldByName("cat_grupo_pertenece").AsString(),
                              query->FieldByName("cat_nivell_grup").AsString(),
                              query->FieldByName("nombre_cat").AsString(), query->FieldByName("icono_cat").AsString()});
        }
        if (grupos.empty()) {
            CerrarConsulta(query);
            return;
        }

        // Every group under a group, deleted ones and other accounts' too.
        Arbol arbol;
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,cat_grupo_pertenece FROM CATEGORIES WHERE cat_grupo_pertenece NOT LIKE '-%' AND "
                       "cat_tipo=1");
        if (AbrirConsulta(query, 666, true).empty())
            for (; !query->Eof(); query->Next()) arbol[query->Fields(1).AsString()].push_back(query->Fields(0).AsString());

        // Income and expenses of the range by the direct group of their
        // category: from the statistics' own answer when it comes with one,
        // else in one statement.
        SumasPorGrupo propias;
        if (!sumasDadas) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT CASE WHEN c.cat_tipo=1 THEN '' ELSE c.cat_grupo_pertenece END,m.mov_tipo_mov,"
                           "SUM(m.mov_cantidad) FROM MOVIMENTS m,CATEGORIES c");
            query->SQL.Add("WHERE m.mov_fecha>='" + EscaparComillas(FechaSQL("SIN_HORA", DTEstFiltrIni->Date())) +
                           "' AND " + HastaDiaSQL("m.mov_fecha", DTEstFiltrFin->Date()) + " AND m.mov_categoria=c._id");
            query->SQL.Add(FiltrosEstadisticas(FiltroCatEstadisticas, FiltroCuentasEstadisticas));
            query->SQL.Add("GROUP BY 1,2");
            if (AbrirConsulta(query, 666, true).empty()) {
                for (; !query->Eof(); query->Next()) {
                    auto& s = propias[query->Fields(0).AsString()];
                    (query->Fields(1).AsString() == "1" ? s.first : s.second) += query->Fields(2).AsFloat();
                }
            }
        }
        const SumasPorGrupo& sumas = sumasDadas ? *sumasDadas : propias;

        // Sub-groups right below their parents, as if each were inserted
        // under its parent's row in turn.
        std::vector<std::string> ids, padres;
        for (const Grupo& g : grupos) {
            ids.push_back(g.id);
            padres.push_back(g.padre);
        }
        const std::vector<size_t> orden = OrdenAnidado(ids, padres);
        grid->SetRowCount(1 + static_cast<int>(orden.size()));
        const int decimales = DecimalesDe(NumDecimales);
        int fila = 1;
        for (size_t i : orden) {
            const Grupo& g = grupos[i];
            grid->SetCell(kColId, fila, g.id);
            grid->SetCell(kColIdCopia, fila, g.id);
            grid->SetCell(kColNombreIcono, fila, g.icono);
            grid->SetCell(kColNombre, fila, Sangria(g.nivel, " - ") + g.nombre);
            const auto [ingresos, gastos] = SumaBajo(arbol, sumas, g.id);
            // Compared as the account counts money: equal sums are 0, not a
            // hair of income or expense.
            const double total = RedondearImporte(ingresos - gastos, decimales);
            grid->SetCell(kColSigno, fila, total > 0 ? "1" : "0");
            grid->SetCell(kColTotal, fila, NumeroConMiles(std::fabs(total), decimales) + " " + SimboloDivisa);
            grid->SetRowHeight(fila, 40);
            const int indice = MainForm->IndiceIcono(g.icono);
            if (indice >= 0 && MainForm->ImageListIconosPetit)
                grid->SetCellPicture(kColIcono, fila, MainForm->ImageListIconosPetit->Picture(indice));
            ++fila;
        }
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("258", e.what(), query, VersionTexto());
    }
}

void MainFormReports::GridEstadisticasResumenGruposGetAlignment(QObject*, int ARow, int ACol, Qt::Alignment& HAlign,
                                                                Qt::Alignment& VAlign) {
    VAlign = Qt::AlignVCenter;
    if (ARow == 0 || ACol == kColIcono) HAlign = Qt::AlignHCenter;
    else if (ACol == kColTotal) HAlign = Qt::AlignRight;
    else HAlign = Qt::AlignLeft;
}

void MainFormReports::GridEstadisticasResumenGruposGetCellColor(QObject* Sender, int ARow, int, QBrush&, QFont&,
                                                                QColor& AFontColor) {
    const auto* grid = dynamic_cast<const TAdvStringGrid*>(Sender);
    if (!grid || ARow < grid->FixedRows()) return;
    const std::string signo = grid->Cell(kColSigno, ARow);
    if (signo == "1") AFontColor = QColor(0, 128, 0);
    else if (signo == "0") AFontColor = QColor(255, 0, 0);
}
