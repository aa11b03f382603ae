// Which index the engine seeks for each question the program asks of a large
// table, read from EXPLAIN QUERY PLAN on a freshly opened file, so a change
// of an index or of a statement's shape that loses the seek fails here. The
// statements are written as the pages that ask them compose them, period
// ends through HastaDiaSQL.

#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "tests/support/TestDb.h"

namespace {


// Lays the plan out one step per line, indented by two blanks, for the failure messages. What is
// streamed after a gtest check is evaluated only when the check fails, so passing questions do not
// build this text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// Values at namespace scope in one file are initialized from top to bottom. kPeriodo and
// kQuestions compose their SQL from these two dates, so the statements are fixed before a test
// body runs, and nothing a test sets up, such as a locale, can change them.
const platform::TDateTime kDesde = platform::EncodeDate(2026, 1, 1);
// HastaDiaSQL turns this day into the end condition of the period. The condition must leave
// mov_fecha bare on one side: a function wrapped round the column would hide it from the index,
// and the mov_fecha<? part of the expected seeks would be gone.
const platform::TDateTime kHasta = platform::EncodeDate(2026, 12, 31);
// A period of movements as the list, the search and the statistics bound it.
const std::string kPeriodo =
    "m.mov_fecha>='" + FechaSQL("SIN_HORA", kDesde) + "' AND " + HastaDiaSQL("m.mov_fecha", kHasta);
// The movement list in both directions and the search share these columns. They come from three
// tables, so a statement that uses this text has to name them m, c and fp, and the trailing blank
// is needed because FROM follows directly. The columns reach beyond what the index holds, which is
// why these questions expect a plain index and not a covering one.
const std::string kColumnasLista =
    "SELECT m._id,m.mov_fecha,m.mov_categoria,c.icono_cat,m.mov_nombre,m.mov_cantidad,fp.fp_icono,m.mov_tipo_mov,"
    "c.cat_tipo_datos,m.mov_gasofa_mileage,m.mov_gasofa_volum,m.mov_gasofa_coste_litro,c._id AS ID_CATEGORIA ";

// One statement and the plan step it must produce. The table below fills the fields by position,
// so their order matters: two neighbouring texts, or the two flags at the end, could be swapped
// without a compiler error. Table, index, seek and covering together form one line of the plan,
// which is compared in full; ordered adds a second check over all the lines.
struct Question {
    // Names the question in the trace, so a failure says which statement lost its index; it takes
    // no part in the check itself.
    const char* what;
    // Owns its text, since many statements are joined at start-up from a period or a column list.
    // Literal values and named ones such as :hasta may both stand here, because a plan is drawn up
    // without running the statement and needs no bound values.
    std::string sql;
    // In a join only the table named here is checked, so the step that reaches CATEGORIES or
    // FORMA_DE_PAGO may change freely. In the objective's sums over everything, the inner walk
    // over the accounts reads the same unaliased table, and only its different seek text keeps the
    // two steps apart.
    const char* table;  // as the plan names it (the alias when there is one)
    // The name must be the one the schema gives the index. Renaming an index, or adding one that
    // the engine prefers, fails the question even if the new seek is as fast, and the entry then
    // has to be updated with it.
    const char* index;
    // Columns stand in the order of the index, not of the WHERE: the count of a list's items asks
    // for id_cuenta first, yet its seek reads (lista_id=? AND id_cuenta=?). The engine prints a
    // value as ?, writes >= as >? and shows an IN, or an OR on one column, as a single =?.
    // Conditions missing here, such as mov_tipo_mov=1 in the first question, are tested on the
    // entries that the seek finds.
    const char* seek;   // the constraints the index is searched with
    // True needs an index that carries each column the statement uses, as with the sum of
    // mov_cantidad by account, day and kind. Both values are strict: a step that turns covering
    // where false is written fails as well, because the plan line then has an extra word.
    bool covering;      // the table itself is never read
    // False makes no claim. It stands both for statements without an ORDER BY and for those that
    // are allowed to sort, such as the payment methods by fp_nombre.
    bool ordered;       // the index gives the ORDER BY: no sort
};

// The engine has no table sizes to go by here, so it chooses by the shape of the statement and its
// built-in estimates. CROSS JOIN holds SQLite to the written table order, which is how
// REPETICIONES comes before MOVIMENTS. The ids and dates are samples, and no row has to exist for
// them. The statements are copies: when a page changes its SQL, the entry must change too, or the
// test goes on checking the old shape.
const Question kQuestions[] = {
    {"an account's sum of one kind up to a day",
     "SELECT SUM(mov_cantidad) FROM MOVIMENTS WHERE id_cuenta='A' AND mov_tipo_mov=1 AND mov_fecha>='2026-01-01' "
     "AND " + HastaDiaSQL("mov_fecha", platform::EncodeDate(2026, 3, 7)),
     "MOVIMENTS", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", true, false},
    {"an account's initial balance of a year",
     "SELECT sald_ini_valor FROM SALDOS_INICIALES WHERE id_cuenta='A' AND sald_ini_ano=2026", "SALDOS_INICIALES",
     "IDX_SALDOS_INICIALES_CUENTA", "(id_cuenta=? AND sald_ini_ano=?)", false, false},
    {"the movement list, oldest first",
     kColumnasLista + "FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp WHERE m.mov_id_forma_pago=fp._id AND "
                      "m.mov_categoria=c._id AND " + kPeriodo +
         " AND m.id_cuenta='A' ORDER BY m.mov_fecha,m.mov_fecha_creacion",
     "m", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", false, true},
    {"the movement list, newest first",
     kColumnasLista + "FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp WHERE m.mov_id_forma_pago=fp._id AND "
                      "m.mov_categoria=c._id AND " + kPeriodo +
         " AND m.id_cuenta='A' ORDER BY m.mov_fecha DESC,m.mov_fecha_creacion DESC",
     "m", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", false, true},
    // One per fuel row of the list and the search, a page at a time from the
    // oldest: the seek must also give the order.
    {"a vehicle's purchases up to a day, oldest first",
     "SELECT m._id,c._id AS ID_CATEGORIA,m.mov_gasofa_mileage,m.mov_gasofa_volum,m.mov_cantidad "
     "FROM CATEGORIES c,MOVIMENTS m WHERE m.mov_categoria=c._id AND m.mov_fecha<:hasta AND "
     "m.mov_categoria=:categoria ORDER BY m.mov_fecha,m.mov_fecha_creacion,m.rowid LIMIT :pagina OFFSET :desde",
     "m", "IDX_MOVIMENTS_CATEGORIA_FECHA", "(mov_categoria=? AND mov_fecha<?)", false, true},
    {"the search with every filter",
     kColumnasLista + "FROM MOVIMENTS m JOIN CATEGORIES c ON m.mov_categoria=c._id JOIN FORMA_DE_PAGO fp ON "
                      "m.mov_id_forma_pago=fp._id WHERE " + kPeriodo +
         " AND m.id_cuenta='A' AND (c._id='C1' OR c._id='C2') AND m.mov_cantidad>=10 AND m.mov_cantidad<=99.5 AND "
         "casefold(m.mov_nombre) LIKE '%pan%' ESCAPE '\\' AND casefold(m.mov_notas) LIKE '%x%' ESCAPE '\\' AND "
         "m.mov_tipo_mov=0 AND "
         "m.mov_tiene_foto_perso=1 ORDER BY m.mov_fecha DESC,m.mov_fecha_creacion DESC",
     "m", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", false, true},
    {"the statistics by month and category, one account",
     "SELECT m.mov_tipo_mov,SUM(m.mov_cantidad) AS CANTIDAD,m.mov_fecha AS FECHA,strftime('%Y',m.mov_fecha) AS ANO,"
     "strftime('%Y',m.mov_fecha)||strftime('%m',m.mov_fecha) AS CAMBIO,c._id AS id_categoria "
     "FROM MOVIMENTS m,CATEGORIES c,FORMA_DE_PAGO fp WHERE " + kPeriodo +
         " AND m.mov_categoria=c._id AND m.mov_id_forma_pago=fp._id AND (m.id_cuenta='A') AND m.mov_categoria NOT "
         "LIKE '666777888%' GROUP BY strftime('%Y',m.mov_fecha),strftime('%m',m.mov_fecha),m.mov_tipo_mov,c._id "
         "ORDER BY strftime('%Y',m.mov_fecha),strftime('%m',m.mov_fecha) ,c._id",
     "m", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", false, false},
    // Categories belong to one account each: seeking the chosen categories'
    // rows of the period reads no more than seeking the accounts' rows.
    {"the statistics by week and payment method, two accounts and two categories",
     "SELECT m.mov_tipo_mov,SUM(m.mov_cantidad) AS CANTIDAD,m.mov_fecha AS FECHA,strftime('%Y',m.mov_fecha) AS ANO,"
     "strftime('%Y',m.mov_fecha)||strftime('%W',m.mov_fecha) AS CAMBIO,m.mov_id_forma_pago "
     "FROM MOVIMENTS m,CATEGORIES c,FORMA_DE_PAGO fp WHERE " + kPeriodo +
         " AND m.mov_categoria=c._id AND m.mov_id_forma_pago=fp._id AND (m.mov_categoria='C1' OR "
         "m.mov_categoria='C2') AND (m.id_cuenta='A' OR m.id_cuenta='B') AND m.mov_tipo_mov=0 GROUP BY "
         "strftime('%Y',m.mov_fecha),strftime('%m',m.mov_fecha),strftime('%W',m.mov_fecha),m.mov_tipo_mov,"
         "m.mov_id_forma_pago ORDER BY strftime('%Y',m.mov_fecha),strftime('%m',m.mov_fecha),"
         "strftime('%W',m.mov_fecha) ,fp.fp_nombre ,m.mov_tipo_mov",
     "m", "IDX_MOVIMENTS_CATEGORIA_FECHA", "(mov_categoria=? AND mov_fecha>? AND mov_fecha<?)", false, false},
    {"the statistics totals",
     "SELECT SUM(m.mov_cantidad),m.mov_tipo_mov FROM MOVIMENTS m WHERE " + kPeriodo +
         " AND (m.id_cuenta='A') GROUP BY m.mov_tipo_mov",
     "m", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", true, false},
    {"the copies linked to a movement from its day on",
     "SELECT _id FROM MOVIMENTS WHERE (mov_enlazado_con='M1' OR mov_enlazado_con='M1') AND id_cuenta='A' AND "
     "mov_fecha>='2026-03-07'",
     "MOVIMENTS", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>?)", false, false},
    {"the template of one due repetition",
     "SELECT r.rep_proxima_rep,r.rep_valor,r.rep_periodo,m.* FROM REPETICIONES r,MOVIMENTS m WHERE "
     "r.rep_proxima_rep<='2026-03-07' AND r._id=m.mov_id_repeticion AND m.mov_repeticion_hecha=0 AND r._id='R1' "
     "ORDER BY m.mov_fecha",
     "m", "IDX_MOVIMENTS_REPETICION", "(mov_id_repeticion=? AND mov_repeticion_hecha=?)", false, false},
    // Without table sizes the engine would rather walk every movement and
    // look each one's repetition up: the repetitions must come first.
    {"the templates of every due repetition",
     "SELECT r.rep_proxima_rep,r.rep_valor,r.rep_periodo,m.* FROM REPETICIONES r CROSS JOIN MOVIMENTS m WHERE "
     "r.rep_proxima_rep<='2026-03-07' AND r._id=m.mov_id_repeticion AND m.mov_repeticion_hecha=0 "
     "ORDER BY m.mov_fecha",
     "m", "IDX_MOVIMENTS_REPETICION", "(mov_id_repeticion=? AND mov_repeticion_hecha=?)", false, false},
    {"the debt templates of every due repetition",
     "SELECT r.rep_proxima_rep,r.rep_valor,r.rep_periodo,d.* FROM REPETICIONES r CROSS JOIN DEUDAS d WHERE "
     "r.rep_proxima_rep<'2026-03-08' AND r._id=d.de_id_repeticion AND d.de_repeticion_hecha=0 AND r.rep_tipo=1 "
     "ORDER BY d.de_fecha",
     "d", "IDX_DEUDAS_REPETICION", "(de_id_repeticion=? AND de_repeticion_hecha=?)", false, false},
    {"the files of a movement",
     "SELECT _id,file_extension FROM FICHEROS WHERE 1=1 AND file_id_item='M1'", "FICHEROS", "IDX_FICHEROS_ITEM",
     "(file_id_item=?)", false, false},
    {"an account's files of a kind waiting for their movement",
     "SELECT * FROM FICHEROS WHERE id_cuenta='A' AND file_tipo=1 AND file_id_item='-1'", "FICHEROS",
     "IDX_FICHEROS_ITEM", "(file_id_item=?)", false, false},
    {"an account's categories",
     "SELECT * FROM CATEGORIES WHERE 1=1 AND (id_cuenta='A') AND baja=0 AND cat_tipo=0 ORDER BY "
     "counter_sels DESC,nombre_cat",
     "CATEGORIES", "IDX_CATEGORIES_CUENTA", "(id_cuenta=? AND cat_tipo=?)", false, false},
    // The categories' ids reach the movements through the join.
    {"a budget's sums over two accounts and two categories",
     "SELECT \nSUM(m.mov_cantidad) AS mov_cantidad,m.mov_tipo_mov\nFROM MOVIMENTS m CROSS JOIN CATEGORIES c WHERE "
     "c._id=m.mov_categoria AND " + kPeriodo + "\n AND (m.id_cuenta IN ('A','B'))\n AND (c._id IN ('C1','C2'))\n AND "
     "m.mov_categoria NOT LIKE '666777888-%'\nGROUP BY m.mov_tipo_mov ORDER BY m.mov_tipo_mov",
     "m", "IDX_MOVIMENTS_CATEGORIA_FECHA", "(mov_categoria=? AND mov_fecha>? AND mov_fecha<?)", false, false},
    {"a budget's sums over every category of an account",
     "SELECT \nSUM(m.mov_cantidad) AS mov_cantidad,m.mov_tipo_mov\nFROM MOVIMENTS m CROSS JOIN CATEGORIES c WHERE "
     "c._id=m.mov_categoria AND " + kPeriodo + "\n AND (m.id_cuenta IN ('A'))\n\nGROUP BY m.mov_tipo_mov ORDER BY "
     "m.mov_tipo_mov",
     "m", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", false, false},
    // Every account: the accounts with movements are found by stepping
    // through the index, never by reading every movement.
    {"a budget's sums over every account",
     "SELECT \nSUM(m.mov_cantidad) AS mov_cantidad,m.mov_tipo_mov\nFROM MOVIMENTS m CROSS JOIN CATEGORIES c WHERE "
     "c._id=m.mov_categoria AND " + kPeriodo +
         "\n AND m.id_cuenta IN (WITH RECURSIVE cu(id) AS (SELECT MIN(id_cuenta) FROM MOVIMENTS UNION ALL "
         "SELECT (SELECT MIN(id_cuenta) FROM MOVIMENTS WHERE id_cuenta>cu.id) FROM cu WHERE cu.id IS NOT NULL) "
         "SELECT id FROM cu)\n\nGROUP BY m.mov_tipo_mov ORDER BY m.mov_tipo_mov",
     "m", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", false, false},
    {"an account's warned budgets by kind and name",
     "SELECT * FROM PRESUPUESTOS WHERE id_cuenta='A'\n AND pres_avisar=1\nORDER BY pres_tipo,pres_nombre",
     "PRESUPUESTOS", "IDX_PRESUPUESTOS_CUENTA", "(id_cuenta=?)", false, true},
    {"a budget's category rows",
     "SELECT _id FROM REL_PRES_FILTR_CATEGORIAS WHERE id_filtr_cat_presupuesto='P'", "REL_PRES_FILTR_CATEGORIAS",
     "IDX_REL_PRES_FILTR_CAT_PRESUPUESTO", "(id_filtr_cat_presupuesto=?)", false, false},
    {"a budget's account rows",
     "SELECT _id FROM REL_PRES_FILTR_CUENTAS WHERE id_filtr_cu_presupuesto='P'", "REL_PRES_FILTR_CUENTAS",
     "IDX_REL_PRES_FILTR_CU_PRESUPUESTO", "(id_filtr_cu_presupuesto=?)", false, false},
    {"the warned budgets that cover a category",
     "SELECT DISTINCT id_filtr_cat_presupuesto FROM REL_PRES_FILTR_CATEGORIAS WHERE id_filtr_cat_presupuesto IN "
     "('P1','P2') AND id_filtr_cat_categoria IN ('-1','C') AND id_filtr_cat_categoria<>''",
     "REL_PRES_FILTR_CATEGORIAS", "IDX_REL_PRES_FILTR_CAT_PRESUPUESTO",
     "(id_filtr_cat_presupuesto=? AND id_filtr_cat_categoria=?)", true, false},
    {"an account's payment methods",
     "SELECT fp_icono,fp_nombre,_id FROM FORMA_DE_PAGO WHERE fp_baja=0 AND id_cuenta='A' ORDER BY fp_nombre",
     "FORMA_DE_PAGO", "IDX_FORMA_DE_PAGO_CUENTA", "(id_cuenta=?)", false, false},
    // The debt summary, with and without the finished debts: the index gives
    // the persons' order, so nothing is sorted.
    {"an account's open debts by person",
     "SELECT d._id,c.icono_cat,d.de_prioridad,d.de_tipo,d.de_deutor,d.de_cantidad,d.de_fecha_expiracion,d.de_estado,"
     "d.de_cantidad_pagada FROM CATEGORIES c, DEUDAS d WHERE d.de_categoria=c._id AND d.id_cuenta='A' AND "
     "d.de_estado=0 ORDER BY d.de_deutor,d.de_prioridad,d.de_fecha DESC",
     "d", "IDX_DEUDAS_CUENTA_DEUTOR", "(id_cuenta=?)", false, true},
    {"an account's debts by person, finished ones too",
     "SELECT d._id,c.icono_cat,d.de_prioridad,d.de_tipo,d.de_deutor,d.de_cantidad,d.de_fecha_expiracion,d.de_estado,"
     "d.de_cantidad_pagada FROM CATEGORIES c, DEUDAS d WHERE d.de_categoria=c._id AND d.id_cuenta='A' "
     "ORDER BY d.de_deutor,d.de_prioridad,d.de_fecha DESC",
     "d", "IDX_DEUDAS_CUENTA_DEUTOR", "(id_cuenta=?)", false, true},
    {"a debt's payments, newest first",
     "SELECT _id,de_pag_fecha,de_pag_cantidad,de_pag_nombre FROM DEUDA_PAGOS WHERE id_deuda='D1' AND "
     "id_cuenta='A'\nORDER BY de_pag_fecha DESC",
     "DEUDA_PAGOS", "IDX_DEUDA_PAGOS_DEUDA", "(id_deuda=?)", false, true},
    {"the sum of a debt's payments",
     "SELECT SUM(de_pag_cantidad) FROM DEUDA_PAGOS WHERE id_deuda='D1'", "DEUDA_PAGOS", "IDX_DEUDA_PAGOS_DEUDA",
     "(id_deuda=?)", false, false},
    // The coupon summary, usable ones and all of them, and the warnings'
    // coupons: the index gives the makers' order, so nothing is sorted.
    {"an account's usable coupons by maker",
     "SELECT cup._id,c.icono_cat,cup.cup_estado,cup.cup_fabricante,cup.cup_valor,cup.cup_tipo_valor,cup.cup_cantidad,"
     "cup.cup_fecha_expiracion,cup.cup_info_adicional FROM CATEGORIES c, CUPONES cup WHERE cup.cup_categoria=c._id "
     "AND cup.id_cuenta='A' AND cup.cup_estado=0 AND (cup.cup_fecha_expiracion IS NULL OR cup.cup_fecha_expiracion='' "
     "OR cup.cup_fecha_expiracion>='2026-03-07') ORDER BY cup.cup_fabricante,cup.cup_cantidad DESC",
     "cup", "IDX_CUPONES_CUENTA_FABRICANTE", "(id_cuenta=?)", false, true},
    {"an account's coupons by maker, used and expired ones too",
     "SELECT cup._id,c.icono_cat,cup.cup_estado,cup.cup_fabricante,cup.cup_valor,cup.cup_tipo_valor,cup.cup_cantidad,"
     "cup.cup_fecha_expiracion,cup.cup_info_adicional FROM CATEGORIES c, CUPONES cup WHERE cup.cup_categoria=c._id "
     "AND cup.id_cuenta='A' ORDER BY cup.cup_fabricante,cup.cup_cantidad DESC",
     "cup", "IDX_CUPONES_CUENTA_FABRICANTE", "(id_cuenta=?)", false, true},
    {"an account's coupons with notices, by maker",
     "SELECT cup_fabricante,cup_fecha_expiracion FROM CUPONES WHERE id_cuenta='A' AND cup_avisar=1 AND cup_estado=0 "
     "ORDER BY cup_fabricante",
     "CUPONES", "IDX_CUPONES_CUENTA_FABRICANTE", "(id_cuenta=?)", false, true},
    {"an account's open debts with notices",
     "SELECT de_tipo,de_fecha_expiracion,de_deutor FROM DEUDAS WHERE id_cuenta='A' AND de_notificar=1 AND "
     "de_estado=0 ORDER BY de_fecha DESC",
     "DEUDAS", "IDX_DEUDAS_CUENTA_DEUTOR", "(id_cuenta=?)", false, false},
    {"an account's objectives, latest end first",
     "SELECT * FROM OBJETIVOS WHERE id_cuenta='A'\nORDER BY obj_fecha_final DESC,obj_nombre", "OBJETIVOS",
     "IDX_OBJETIVOS_CUENTA", "(id_cuenta=?)", false, true},
    {"an objective's category links",
     "SELECT _id FROM REL_OBJ_FILTR_CAT WHERE id_filtr_cat_objetivos='O'", "REL_OBJ_FILTR_CAT",
     "IDX_REL_OBJ_FILTR_CAT_OBJETIVO", "(id_filtr_cat_objetivos=?)", false, false},
    {"an objective's account links",
     "SELECT _id FROM REL_OBJ_FILTR_CUE WHERE id_filtr_cu_objetivos='O'", "REL_OBJ_FILTR_CUE",
     "IDX_REL_OBJ_FILTR_CUE_OBJETIVO", "(id_filtr_cu_objetivos=?)", false, false},
    // The sums of an objective: its accounts' rows of the period, or with
    // categories of any account the categories' rows, or with no filter the
    // accounts walked one by one.
    {"an objective's sums over every category of an account",
     "SELECT SUM(mov_cantidad),mov_tipo_mov FROM MOVIMENTS WHERE mov_fecha>='2026-01-01' AND " +
         HastaDiaSQL("mov_fecha", kHasta) + "\n\n AND (id_cuenta IN ('A'))\nGROUP BY mov_tipo_mov",
     "MOVIMENTS", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", true, false},
    {"an objective's sums over two categories of two accounts",
     "SELECT SUM(mov_cantidad),mov_tipo_mov FROM MOVIMENTS WHERE mov_fecha>='2026-01-01' AND " +
         HastaDiaSQL("mov_fecha", kHasta) +
         "\n AND (mov_categoria IN ('C1','C2'))\n AND (id_cuenta IN ('A','B'))\nGROUP BY mov_tipo_mov",
     "MOVIMENTS", "IDX_MOVIMENTS_CATEGORIA_FECHA", "(mov_categoria=? AND mov_fecha>? AND mov_fecha<?)", false, false},
    {"an objective's sums over two categories of any account",
     "SELECT SUM(mov_cantidad),mov_tipo_mov FROM MOVIMENTS WHERE mov_fecha>='2026-01-01' AND " +
         HastaDiaSQL("mov_fecha", kHasta) + "\n AND (mov_categoria IN ('C1','C2'))\n\nGROUP BY mov_tipo_mov",
     "MOVIMENTS", "IDX_MOVIMENTS_CATEGORIA_FECHA", "(mov_categoria=? AND mov_fecha>? AND mov_fecha<?)", false, false},
    {"an objective's sums over everything",
     "SELECT SUM(mov_cantidad),mov_tipo_mov FROM MOVIMENTS WHERE mov_fecha>='2026-01-01' AND " +
         HastaDiaSQL("mov_fecha", kHasta) +
         "\n\n AND id_cuenta IN (WITH RECURSIVE cu(id) AS (SELECT MIN(id_cuenta) FROM MOVIMENTS UNION ALL "
         "SELECT (SELECT MIN(id_cuenta) FROM MOVIMENTS WHERE id_cuenta>cu.id) FROM cu WHERE cu.id IS NOT NULL) "
         "SELECT id FROM cu)\nGROUP BY mov_tipo_mov",
     "MOVIMENTS", "IDX_MOVIMENTS_CUENTA_FECHA", "(id_cuenta=? AND mov_fecha>? AND mov_fecha<?)", true, false},
    {"an account's shopping lists",
     "SELECT _id,lista_icono,lista_nombre,lista_fecha,lista_notas FROM LISTA_COMPRAS\nWHERE id_cuenta='A'\n"
     "ORDER BY lista_prioridad DESC,lista_nombre",
     "LISTA_COMPRAS", "IDX_LISTA_COMPRAS_CUENTA", "(id_cuenta=?)", false, true},
    {"the items of every list of an account",
     "SELECT v.lista_id,v.lista_val_estado,v.lista_val_precio_u,v.lista_val_cantidad,v.lista_val_descuento,"
     "v.lista_val_tipo_descu FROM LISTA_COMPRAS l CROSS JOIN LISTA_VALORES v CROSS JOIN CATEGORIES c WHERE "
     "l.id_cuenta='A' AND v.lista_id=l._id AND v.id_cuenta=l.id_cuenta AND c._id=v.lista_val_categoria",
     "v", "IDX_LISTA_VALORES_LISTA", "(lista_id=? AND id_cuenta=?)", false, false},
    {"the items of one list in their order",
     "SELECT v.*,c.icono_cat FROM LISTA_VALORES v,CATEGORIES c WHERE v.id_cuenta='A' AND "
     "v.lista_val_categoria=c._id\n AND v.lista_id='L'\n ORDER BY v.lista_val_posicio,v.lista_val_nombre",
     "v", "IDX_LISTA_VALORES_LISTA", "(lista_id=? AND id_cuenta=?)", false, true},
    {"the count of a list's items",
     "SELECT COUNT(lista_val_posicio) FROM LISTA_VALORES WHERE id_cuenta='A' AND lista_id='L'", "LISTA_VALORES",
     "IDX_LISTA_VALORES_LISTA", "(lista_id=? AND id_cuenta=?)", true, false},
    {"the items after a place move up",
     "UPDATE LISTA_VALORES SET lista_val_posicio=lista_val_posicio-1,sync_mod=0 WHERE id_cuenta='A' AND "
     "lista_id='L' AND lista_val_posicio>3",
     "LISTA_VALORES", "IDX_LISTA_VALORES_LISTA", "(lista_id=? AND id_cuenta=? AND lista_val_posicio>?)", false, false},
    {"the items of a list of any account, before it is deleted",
     "SELECT COUNT(_id) FROM LISTA_VALORES WHERE lista_id='L'", "LISTA_VALORES", "IDX_LISTA_VALORES_LISTA",
     "(lista_id=?)", false, false},
};

}  // namespace

// Takes each question through the same steps: get the plan of its SQL, put together the step it
// must contain, and count that step in the plan. The checks inside the loop are EXPECT, so one
// lost seek does not hide the next; only a database that cannot be opened ends the test early.
TEST(IndexPlan, EachQuestionSeeksItsIndex) {
    CoreDb db;
    // Must come before the loop, because the plans are read from the file that Open leaves at
    // DatabasePath. One database serves every question: explaining a statement, even the UPDATE
    // among them, changes no row.
    ASSERT_TRUE(db.Open());
    for (const auto& q : kQuestions) {
        SCOPED_TRACE(q.what);
        // The plan is asked of the database file by its path rather than through one of the form's
        // queries, so it reflects the indexes stored in that file.
        const auto plan = QueryPlan(db.app.DatabasePath(), q.sql);
        // For the first question this gives SEARCH MOVIMENTS USING COVERING INDEX
        // IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND mov_fecha<?). The engine
        // writes SCAN instead of SEARCH when it walks a whole table or index, so a full read
        // cannot match. The wording is SQLite's own, and an engine that phrases its plans
        // differently would fail the questions with no index lost.
        const std::string seek = std::string("SEARCH ") + q.table + " USING " + (q.covering ? "COVERING " : "") +
                                 "INDEX " + q.index + " " + q.seek;
        // The whole line must be equal, not just contain the text, so a seek that lost its date
        // bounds and ends after id_cuenta=? does not pass. Exactly one match is wanted: none means
        // the seek is gone, and two would mean the table is reached twice in the same way, for
        // instance once per branch of an OR.
        EXPECT_TRUE(std::count(plan.begin(), plan.end(), seek) == 1) << "wanted " << seek << "\n" << Joined(plan);
        // The seek alone does not prove the order: the right index can be searched and its rows
        // still be sorted afterwards.
        if (q.ordered) {
            // Sorting is a step of its own in the plan, apart from the seek, so the search goes
            // through all the lines. A temporary tree for a GROUP BY is worded differently and
            // does not count.
            for (const auto& line : plan)
                EXPECT_EQ(line.find("TEMP B-TREE FOR ORDER BY"), std::string::npos) << Joined(plan);
        }
    }
}
