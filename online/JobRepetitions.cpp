// The repetitions job: every due occurrence of a repeating movement,
// transfer or debt becomes a row. One occurrence (every live template of a
// repetition on one due day, the templates marked done and the next day) is
// written in one transaction.
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/RepetitionStep.h"
#include "movements/StoreText.h"
#include "online/Thread_general.h"
#include "platform/db/FloatText.h"
#include "platform/db/LiteQuery.h"
#include "platform/db/Transaction.h"

using platform::TDateTime;
using platform::TLiteQuery;

namespace {

// Entries (templates copied) one run makes at most, for every repetition
// together; the rest wait for the next run.
constexpr int kEntradasPorEjecucion = 200;

// Slots of the records this job fills.
enum SlotMov : size_t {
    kMovCategoria = 0, kMovCantidad = 1, kMovFecha = 2, kMovTipo = 3, kMovNombre = 4, kMovNotas = 5,
    kMovFoto = 6, kMovRepeticion = 7, kMovEnlace = 9, kMovOtraCuenta = 10, kMovFormaPago = 11, kMovId = 19
};
enum SlotDeuda : size_t {
    kDeTipo = 0, kDeDeutor = 1, kDeCantidad = 2, kDePrioridad = 3, kDeNotas = 5, kDeCategoria = 6,
    kDeNotificar = 7, kDeNotificados = 8, kDeRepeticion = 9, kDeFecha = 10, kDeId = 19
};
enum SlotRep : size_t { kRepValor = 0, kRepPeriodo = 1, kRepProxima = 2 };

// One live template of an occurrence, read whole before anything is written.
struct Plantilla {
    std::string id;
    std::string cuenta;
    std::string tipoMov;  // movements: what tells a transfer's two halves apart
    Registro20 datos{};
    std::string idCopia;
    // A row of this repetition already stands for the occurrence.
    bool yaHecha = false;
    // The template is itself that row: it stays the live template.
    bool esLaCopia = false;
};

struct Ocurrencia {
    std::string proxima;  // rep_proxima_rep as stored
    TDateTime dia = 0;
    int ano = 0, mes = 0, diaMes = 0;
    std::string valor, periodo;
    std::vector<Plantilla> plantillas;
};

// A day text (or moment text) as year, month and day; false when it names none.
bool LeerDia(const std::string& texto, int& ano, int& mes, int& dia) {
    std::string p[10];
    DividirFechaHora(texto, p);
    for (int i = 0; i < 3; ++i)
        if (p[i].empty() || p[i].size() > 4 || p[i].find_first_not_of("0123456789") != std::string::npos)
            return false;
    ano = std::stoi(p[0]);
    mes = std::stoi(p[1]);
    dia = std::stoi(p[2]);
    return platform::IsValidDate(ano, mes, dia);
}

// The count of a repetition every N periods; a stored count that is not a
// whole number of at least 1 steps one period, as a repetition without one.
long Cuenta(const std::string& texto) {
    const std::string t = ComaAPunto(texto);
    if (!EsDecimalSQL(t)) return 1;
    double n = 0;
    if (!platform::TextToFloat(t, ".", n)) return 1;
    if (n < 1 || n > 1e6 || n != std::floor(n)) return 1;
    return static_cast<long>(n);
}

std::string Campo(const TLiteQuery* q, const char* nombre) { return q->FieldByName(nombre).AsString(); }

// The job's work on one repetition, kept apart from the worker's members.
class Repetidor {
public:
    Repetidor(TLiteQuery* q, std::string id, std::string tipo) : q_(q), id_(std::move(id)), tipo_(std::move(tipo)) {}

    int paso = 1;

    // The repetition's due occurrence with its templates; false when none is due.
    bool LeerOcurrencia(Ocurrencia& o) {
        paso = 3;
        MainForm->AbrirRepeticionesPendientes(q_, id_, tipo_);
        if (q_->Eof()) {
            CerrarConsulta(q_);
            return false;
        }
        o.proxima = Campo(q_, "rep_proxima_rep");
        o.valor = Campo(q_, "rep_valor");
        o.periodo = Campo(q_, "rep_periodo");
        if (!LeerDia(o.proxima, o.ano, o.mes, o.diaMes))
            throw std::invalid_argument("the next date '" + o.proxima + "' is not a day");
        o.dia = platform::EncodeDate(o.ano, o.mes, o.diaMes);
        for (; !q_->Eof(); q_->Next()) {
            paso = 4;
            Plantilla p;
            p.id = Campo(q_, "_id");
            p.cuenta = Campo(q_, "id_cuenta");
            if (Deuda()) {
                paso = 5;
                auto& d = p.datos;
                d[kDeTipo] = Campo(q_, "de_tipo");
                d[kDeDeutor] = Campo(q_, "de_deutor");
                d[kDeCantidad] = Campo(q_, "de_cantidad");
                d[kDePrioridad] = Campo(q_, "de_prioridad");
                d[kDeNotas] = Campo(q_, "de_notas");
                d[kDeCategoria] = Campo(q_, "de_categoria");
                d[kDeNotificar] = Campo(q_, "de_notificar") == "1" ? "1" : "0";
                d[kDeRepeticion] = Campo(q_, "de_id_repeticion");
            } else {
                paso = 10;
                auto& m = p.datos;
                m[kMovCategoria] = Campo(q_, "mov_categoria");
                m[kMovCantidad] = Campo(q_, "mov_cantidad");
                m[kMovTipo] = Campo(q_, "mov_tipo_mov");
                m[kMovNombre] = Campo(q_, "mov_nombre");
                m[kMovNotas] = Campo(q_, "mov_notas");
                m[kMovFoto] = "0";
                m[kMovRepeticion] = Campo(q_, "mov_id_repeticion");
                m[kMovEnlace] = Campo(q_, "mov_enlazado_con");
                m[kMovOtraCuenta] = Campo(q_, "mov_trans_cuenta_ori_dest");
                m[kMovFormaPago] = Campo(q_, "mov_id_forma_pago");
                p.tipoMov = m[kMovTipo];
            }
            o.plantillas.push_back(std::move(p));
        }
        CerrarConsulta(q_);
        return true;
    }

    // Writes the occurrence: copies, done marks and the next date, all or
    // nothing.
    void Escribir(Ocurrencia& o) {
        paso = 15;
        const std::string per = SinBlancos(o.periodo);
        if (per.size() != 1 || per[0] < '0' || per[0] > '3')
            throw std::invalid_argument("the period '" + o.periodo + "' is none of day, week, month or year");
        const TDateTime siguiente = AvanzarRepeticion(o.dia, per[0] - '0', Cuenta(o.valor));

        const std::string digitos = std::to_string(o.ano) + std::to_string(o.mes) + std::to_string(o.diaMes);
        const std::string dia = FechaSQL("SIN_HORA", o.dia);
        const std::string momento = FechaSQL("IGUAL", o.dia);
        std::set<std::string> tomados;
        std::map<std::string, std::string> copiaDe;
        for (Plantilla& p : o.plantillas) {
            paso = Deuda() ? 6 : 11;
            BuscarIdCopia(p, digitos, dia, tomados);
            tomados.insert(p.idCopia);
            copiaDe[p.id] = p.idCopia;
        }

        platform::TTransaction ocurrencia(q_->Connection);
        for (Plantilla& p : o.plantillas) {
            if (!p.yaHecha) {
                Registro20 d = p.datos;
                std::string hecho;
                if (Deuda()) {
                    paso = 7;
                    d[kDeFecha] = momento;
                    if (d[kDeNotificar] == "1") d[kDeNotificados] = MainForm->EtapasAviso(dia);
                    d[kDeId] = p.idCopia;
                    hecho = MainForm->GuardarDeuda("", q_, d, p.cuenta);
                } else {
                    paso = 12;
                    d[kMovFecha] = momento;
                    if (d[kMovNombre].empty()) d[kMovNombre] = MainForm->NombreCategoria(q_, d[kMovCategoria]);
                    // The halves of a transfer stay linked to each other's copy.
                    auto enlace = copiaDe.find(d[kMovEnlace]);
                    if (enlace != copiaDe.end()) d[kMovEnlace] = enlace->second;
                    d[kMovId] = p.idCopia;
                    hecho = MainForm->GuardarMovimiento("", q_, d, p.cuenta);
                }
                if (hecho.empty()) throw std::runtime_error("the copy " + p.idCopia + " could not be stored");
            }
            if (!p.esLaCopia && !MainForm->MarcarRepeticionHecha(q_, tipo_, p.id, "1"))
                throw std::runtime_error("the template " + p.id + " could not be marked done");
        }
        paso = 17;
        RegistroRepeticion rep{};
        rep[kRepValor] = std::to_string(Cuenta(o.valor));
        rep[kRepPeriodo] = per;
        rep[kRepProxima] = FechaSQL("IGUAL", siguiente);
        if (MainForm->GuardarRepeticion(id_, q_, rep, o.plantillas.front().cuenta).empty())
            throw std::runtime_error("the next date could not be stored");
        if (!ocurrencia.Commit()) throw std::runtime_error("the occurrence could not be committed");
    }

private:
    bool Deuda() const { return tipo_ == "1"; }

    // The copy's id: the due day's digits, "-" and the repetition id, with
    // "-n" after the digits for the smallest free n when another row has it.
    // A row of this repetition, account and kind on that day is the copy an
    // earlier run (or another device) already made.
    void BuscarIdCopia(Plantilla& p, const std::string& digitos, const std::string& dia,
                       const std::set<std::string>& tomados) {
        const char* tabla = Deuda() ? "DEUDAS" : "MOVIMENTS";
        const char* rep = Deuda() ? "de_id_repeticion" : "mov_id_repeticion";
        const char* fecha = Deuda() ? "de_fecha" : "mov_fecha";
        const std::string tipo = Deuda() ? "''" : "mov_tipo_mov";
        for (int n = 0;; ++n) {
            const std::string candidato = digitos + (n ? "-" + std::to_string(n) : std::string()) + "-" + id_;
            if (candidato == p.id) {
                p.idCopia = candidato;
                p.yaHecha = p.esLaCopia = true;
                return;
            }
            if (tomados.count(candidato)) continue;
            LimpiarSQL(q_);
            q_->SQL.Add(std::string("SELECT ") + rep + ",substr(" + fecha + ",1,10),id_cuenta," + tipo + " FROM " +
                        tabla + " WHERE _id=" + TextoSQL(candidato));
            if (AbrirConsulta(q_, 666, true) == FalloSQL)
                throw std::runtime_error("the copy id " + candidato + " could not be looked up");
            const bool libre = q_->Eof();
            const bool esLaCopia = !libre && q_->Fields(0).AsString() == id_ && q_->Fields(1).AsString() == dia &&
                                   q_->Fields(2).AsString() == p.cuenta &&
                                   (Deuda() || q_->Fields(3).AsString() == p.tipoMov);
            CerrarConsulta(q_);
            if (libre || esLaCopia) {
                p.idCopia = candidato;
                p.yaHecha = esLaCopia;
                return;
            }
        }
    }

    TLiteQuery* q_;
    std::string id_;
    std::string tipo_;
};

}  // namespace

void Thread_general::ProcesarRepeticiones() {
    TLiteQuery* q = LiteQueryThread;
    int paso = 1;
    std::string proxima;
    try {
        MainForm->AbrirRepeticionesPendientes(q, "", "TODAS");
        std::vector<std::pair<std::string, std::string>> repeticiones;
        std::set<std::string> vistas;
        for (; !q->Eof(); q->Next()) {
            const std::string id = q->FieldByName("_id").AsString();
            if (vistas.insert(id).second)
                repeticiones.emplace_back(id, q->FieldByName("rep_tipo").AsString() == "1" ? "1" : "0");
        }
        CerrarConsulta(q);

        paso = 2;
        int entradas = 0;
        for (const auto& [id, tipo] : repeticiones) {
            Repetidor r(q, id, tipo);
            std::string ultima;
            // Catches up while the next date is still due.
            while (entradas < kEntradasPorEjecucion) {
                Ocurrencia o;
                try {
                    if (!r.LeerOcurrencia(o)) break;
                    proxima = o.proxima;
                    // A next date that did not move would copy the same day again.
                    if (o.proxima == ultima) throw std::runtime_error("the next date did not move on");
                    ultima = o.proxima;
                    entradas += static_cast<int>(o.plantillas.size());
                    r.Escribir(o);
                } catch (const std::exception& e) {
                    // This repetition waits for the next run; the others go on.
                    ++entradas;
                    const std::string sentencia = q->SQL.Text();
                    CerrarConsulta(q);
                    GuardarError("SERV_03", "Parte=" + std::to_string(r.paso) + " query=" + sentencia + " " + e.what(),
                                 q, MainForm->VersionTexto());
                    break;
                }
                std::set<std::string> cuentas;
                for (const Plantilla& p : o.plantillas) cuentas.insert(p.cuenta);
                for (const std::string& c : cuentas)
                    if (!c.empty()) MainForm->MarcarCopiaPendiente(q, c);
            }
            paso = 3;
        }
        CerrarConsulta(q);
    } catch (const std::exception& e) {
        CerrarConsulta(q);
        GuardarError("SERV_02", "Parte=" + std::to_string(paso) + " proxima_rep=" + proxima + " " + e.what(), q,
                     MainForm->VersionTexto());
    }
}
