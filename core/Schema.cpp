// The statements that create the tables of the database file, in creation order.
#include "core/Schema.h"

#include <stdexcept>

namespace {

const std::vector<DefinicionTabla> kTablasBase = {
    {"OPCIONS",
     "CREATE TABLE IF NOT EXISTS OPCIONS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "op_tipus VARCHAR(20),"
     "op_dato1_str VARCHAR(400),"
     "op_dato1_real DOUBLE DEFAULT 0,"
     "op_dato2_str VARCHAR(100),"
     "op_dato2_real DOUBLE DEFAULT 0,"
     "op_fecha_hora DATETIME,"
     "id_cuenta VARCHAR(50),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"COMPTES",
     "CREATE TABLE IF NOT EXISTS COMPTES("
     "_id VARCHAR(50) PRIMARY KEY,"
     "nombre VARCHAR(30) NOT NULL,"
     "contrasena VARCHAR(100),"
     "moneda VARCHAR(10),"
     "formato_fecha VARCHAR(30),"
     "compt_cant_decimales INTEGER DEFAULT 0,"
     "compt_dia_mes_start INTEGER DEFAULT 1,"
     "compt_tipo_orden INTEGER DEFAULT 0,"
     "compt_tipo_compte INTEGER DEFAULT 0 NOT NULL,"
     "compt_user_online VARCHAR(100),"
     "compt_pass_online VARCHAR(100),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL,"
     "compt_sec_widget INTEGER DEFAULT 1,"
     "compt_sec_select INTEGER DEFAULT 1,"
     "compt_sec_saldo_fin INTEGER DEFAULT 1);"},
    {"CATEGORIES",
     "CREATE TABLE IF NOT EXISTS CATEGORIES("
     "_id VARCHAR(50) PRIMARY KEY,"
     "nombre_cat VARCHAR(50) NOT NULL,"
     "icono_cat VARCHAR(100),"
     "tipo_categoria INTEGER,"
     "cat_tipo_datos INTEGER DEFAULT 0,"
     "baja INTEGER DEFAULT 0 NOT NULL,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "counter_sels INTEGER DEFAULT 0 NOT NULL,"
     "cat_tipo INTEGER DEFAULT 0 NOT NULL,"
     "cat_grupo_pertenece VARCHAR(50) DEFAULT '-1' NOT NULL,"
     "cat_grupo_nombre VARCHAR(50),"
     "cat_nivell_grup INTEGER DEFAULT 0,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"MOVIMENTS",
     "CREATE TABLE IF NOT EXISTS MOVIMENTS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "mov_nombre VARCHAR(50),"
     "mov_cantidad DOUBLE DEFAULT 0 NOT NULL,"
     "mov_categoria VARCHAR(50) NOT NULL,"
     "mov_tipo_mov INTEGER DEFAULT 0 NOT NULL,"
     "mov_id_forma_pago VARCHAR(50) DEFAULT '0' NOT NULL,"
     "mov_fecha DATE NOT NULL,"
     "mov_fecha_creacion DATETIME,"
     "mov_notas VARCHAR(100),"
     "mov_tiene_foto_perso INTEGER DEFAULT 0 NOT NULL,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "mov_id_repeticion VARCHAR(50) DEFAULT '-1',"
     "mov_repeticion_hecha INTEGER DEFAULT 0 NOT NULL,"
     "mov_gasofa_volum DOUBLE,"
     "mov_gasofa_mileage DOUBLE,"
     "mov_gasofa_coste_litro DOUBLE,"
     "mov_enlazado_con VARCHAR(50) DEFAULT '-1',"
     "mov_trans_cuenta_ori_dest VARCHAR(50),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"FORMA_DE_PAGO",
     "CREATE TABLE IF NOT EXISTS FORMA_DE_PAGO("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "fp_nombre VARCHAR(30) NOT NULL,"
     "fp_defecto INTEGER DEFAULT 0 NOT NULL,"
     "fp_icono VARCHAR(100),"
     "fp_baja INTEGER DEFAULT 0 NOT NULL,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"REPETICIONES",
     "CREATE TABLE IF NOT EXISTS REPETICIONES("
     "_id VARCHAR(50) PRIMARY KEY,"
     "rep_tipo INTEGER DEFAULT 0 NOT NULL,"
     "rep_valor DOUBLE NOT NULL,"
     "rep_periodo INTEGER,"
     "rep_proxima_rep DATE NOT NULL,"
     "id_cuenta VARCHAR(50),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"DEUDAS",
     "CREATE TABLE IF NOT EXISTS DEUDAS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "de_categoria VARCHAR(50) NOT NULL,"
     "de_tipo INTEGER NOT NULL,"
     "de_estado INTEGER DEFAULT 0 NOT NULL,"
     "de_fecha DATETIME NOT NULL,"
     "de_deutor VARCHAR(100) NOT NULL,"
     "de_cantidad DOUBLE DEFAULT 0 NOT NULL,"
     "de_prioridad INTEGER DEFAULT 5,"
     "de_fecha_expiracion DATETIME,"
     "de_notas VARCHAR(200),"
     "de_notificar INTEGER DEFAULT 0,"
     "de_notificados VARCHAR(20),"
     "de_cantidad_pagada DOUBLE DEFAULT 0 NOT NULL,"
     "de_id_repeticion VARCHAR(50) DEFAULT '-1' NOT NULL,"
     "de_repeticion_hecha INTEGER DEFAULT 0 NOT NULL,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"DEUDA_PAGOS",
     "CREATE TABLE IF NOT EXISTS DEUDA_PAGOS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50),"
     "de_pag_fecha DATETIME NOT NULL,"
     "de_pag_cantidad DOUBLE DEFAULT 0 NOT NULL,"
     "id_deuda VARCHAR(50) NOT NULL,"
     "de_pag_nombre VARCHAR(30),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"FICHEROS",
     "CREATE TABLE IF NOT EXISTS FICHEROS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "file_id_item VARCHAR(50) NOT NULL,"
     "file_tipo INTEGER NOT NULL,"
     "file_nombre VARCHAR(200) NOT NULL,"
     "file_extension VARCHAR(10),"
     "file_tamano DOUBLE DEFAULT 0 NOT NULL,"
     "file_fecha_creacion DATETIME NOT NULL,"
     "file_subido INTEGER DEFAULT 0 NOT NULL,"
     "file_fecha_intento_up DATETIME,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"PRESUPUESTOS",
     "CREATE TABLE IF NOT EXISTS PRESUPUESTOS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "pres_nombre VARCHAR(100) NOT NULL,"
     "pres_maximo DOUBLE NOT NULL,"
     "pres_tipo INTEGER NOT NULL,"
     "pres_avisar INTEGER DEFAULT 0 NOT NULL,"
     "pres_avisar_porcentaje INTEGER DEFAULT 100 NOT NULL,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "pres_text_filtro_cat VARCHAR(200),"
     "pres_text_filtro_cuentas VARCHAR(100),"
     "pres_se_acumula INTEGER,"
     "pres_fecha_ini_acumula DATE,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"REL_PRES_FILTR_CUENTAS",
     "CREATE TABLE IF NOT EXISTS REL_PRES_FILTR_CUENTAS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_filtr_cu_presupuesto VARCHAR(50) NOT NULL,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"REL_PRES_FILTR_CATEGORIAS",
     "CREATE TABLE IF NOT EXISTS REL_PRES_FILTR_CATEGORIAS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_filtr_cat_presupuesto VARCHAR(50) NOT NULL,"
     "id_filtr_cat_categoria VARCHAR(50) NOT NULL,"
     "id_cuenta VARCHAR(50),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"CUPONES",
     "CREATE TABLE IF NOT EXISTS CUPONES("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "cup_fabricante VARCHAR(100) NOT NULL,"
     "cup_fecha_expiracion DATE,"
     "cup_tipo_valor VARCHAR(10) NOT NULL,"
     "cup_valor DOUBLE DEFAULT 0 NOT NULL,"
     "cup_info_adicional VARCHAR(100),"
     "cup_cantidad INTEGER DEFAULT 1 NOT NULL,"
     "cup_tiene_foto INTEGER DEFAULT 0 NOT NULL,"
     "cup_avisar INTEGER DEFAULT 0 NOT NULL,"
     "cup_notificados VARCHAR(10),"
     "cup_categoria VARCHAR(50) NOT NULL,"
     "cup_estado INTEGER DEFAULT 0 NOT NULL,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"ERRORES",
     "CREATE TABLE IF NOT EXISTS ERRORES("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50),"
     "err_visto INTEGER DEFAULT 0 NOT NULL,"
     "err_fecha DATETIME,"
     "err_tipo VARCHAR(20),"
     "err_descripcion VARCHAR(500),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"A_SUBIR",
     "CREATE TABLE IF NOT EXISTS A_SUBIR("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50),"
     "sub_taula VARCHAR(40),"
     "sub_id_subir VARCHAR(50),"
     "sub_accion VARCHAR(50) NOT NULL);"},
    {"LISTA_COMPRAS",
     "CREATE TABLE IF NOT EXISTS LISTA_COMPRAS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "lista_nombre VARCHAR(100) NOT NULL,"
     "lista_prioridad INTEGER,"
     "lista_fecha DATE,"
     "lista_icono VARCHAR(100),"
     "lista_notas VARCHAR(100),"
     "lista_posicio INTEGER DEFAULT 0 NOT NULL,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"LISTA_VALORES",
     "CREATE TABLE IF NOT EXISTS LISTA_VALORES("
     "_id VARCHAR(50) PRIMARY KEY,"
     "lista_id VARCHAR(50) NOT NULL,"
     "lista_val_nombre VARCHAR(100) NOT NULL,"
     "lista_val_categoria VARCHAR(50) NOT NULL,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "lista_val_estado INTEGER DEFAULT 0 NOT NULL,"
     "lista_val_estado_anotado INTEGER DEFAULT 0 NOT NULL,"
     "lista_val_cantidad_tipo INTEGER DEFAULT 0 NOT NULL,"
     "lista_val_cantidad DOUBLE DEFAULT 0 NOT NULL,"
     "lista_val_unidades VARCHAR(10),"
     "lista_val_cant_hecha DOUBLE DEFAULT 0 NOT NULL,"
     "lista_val_precio_u DOUBLE DEFAULT 0,"
     "lista_val_posicio INTEGER DEFAULT 1,"
     "lista_val_descuento DOUBLE DEFAULT 0 NOT NULL,"
     "lista_val_tipo_descu INTEGER DEFAULT 0 NOT NULL,"
     "lista_val_notas VARCHAR(100),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"CAMPOS_AUXILIARES",
     "CREATE TABLE IF NOT EXISTS CAMPOS_AUXILIARES("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "aux_tipo VARCHAR(20),"
     "aux_fecha DATETIME,"
     "aux_valor VARCHAR(200),"
     "aux_categoria VARCHAR(50),"
     "aux_otros VARCHAR(100),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"OBJETIVOS",
     "CREATE TABLE IF NOT EXISTS OBJETIVOS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "obj_nombre VARCHAR(100) NOT NULL,"
     "obj_estado INTEGER DEFAULT 0,"
     "obj_avisar INTEGER DEFAULT 0,"
     "obj_avisar_porcentaje INTEGER DEFAULT 100 NOT NULL,"
     "obj_fecha_inicial DATE NOT NULL,"
     "obj_fecha_final DATE NOT NULL,"
     "obj_cant_objetivo DOUBLE NOT NULL,"
     "obj_categorias_texto VARCHAR(200),"
     "obj_cuentas_texto VARCHAR(100),"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"REL_OBJ_FILTR_CAT",
     "CREATE TABLE IF NOT EXISTS REL_OBJ_FILTR_CAT("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_filtr_cat_objetivos VARCHAR(50) NOT NULL,"
     "id_filtr_obj_cat_categoria VARCHAR(50) NOT NULL,"
     "id_cuenta VARCHAR(50),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"REL_OBJ_FILTR_CUE",
     "CREATE TABLE IF NOT EXISTS REL_OBJ_FILTR_CUE("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_filtr_cu_objetivos VARCHAR(50) NOT NULL,"
     "id_cuenta VARCHAR(50) NOT NULL,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
};

// Used by the program but created by no script of older versions; made on
// creation and on every opening, so older files get them too.
const std::vector<DefinicionTabla> kTablasAdicionales = {
    {"SALDOS_INICIALES",
     "CREATE TABLE IF NOT EXISTS SALDOS_INICIALES("
     "_id VARCHAR(50) PRIMARY KEY,"
     "sald_ini_ano INTEGER,"
     "sald_ini_valor DOUBLE DEFAULT 0,"
     "id_cuenta VARCHAR(50),"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"PLANTILLAS",
     "CREATE TABLE IF NOT EXISTS PLANTILLAS("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50),"
     "plant_tipo VARCHAR(40),"
     "plant_nombre VARCHAR(100),"
     "plant_icono VARCHAR(100),"
     "plant_datos TEXT,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
    {"OPCIONS_A_GUARDAR",
     "CREATE TABLE IF NOT EXISTS OPCIONS_A_GUARDAR("
     "_id VARCHAR(50) PRIMARY KEY,"
     "id_cuenta VARCHAR(50),"
     "op_g_tipo VARCHAR(40),"
     "op_g_detalle TEXT,"
     "sync_mod INTEGER DEFAULT 0 NOT NULL);"},
};

// What each index serves:
// - MOVIMENTS cuenta+fecha: an account's movements of a period, in date and
//   creation order either way (movement list, search, statistics, quick
//   chart, linked copies from a day on); with the type and amount in it, the
//   sums of a period (balances, totals, quick chart) never visit the table.
//   One index for all of these keeps the file small: a second one led by the
//   type would add as much again for a few milliseconds.
// - MOVIMENTS categoria+fecha: a vehicle's purchases up to a day, oldest
//   first (the fuel figures under each purchase of the movement list and the
//   search); the figures read the first 21 rows and stop, so the index is
//   what keeps each one from walking every movement.
// - MOVIMENTS repeticion: the template of a repetition.
// - SALDOS_INICIALES, CATEGORIES, FORMA_DE_PAGO: an account's rows.
// - FICHEROS: the files of a movement or a coupon.
// - DEUDAS cuenta+deutor: an account's debts in the summary's order (person,
//   priority, newest first), so the summary needs no sort.
// - DEUDA_PAGOS deuda+fecha: a debt's payments, newest first, their count
//   and sum, and their deletion with the debt.
// - PRESUPUESTOS and its relation rows: an account's budgets by kind and
//   name, and one budget's filter rows (small tables, read on every save
//   of a movement).
// - CUPONES cuenta+fabricante: an account's coupons in the summary's order
//   (maker, the largest quantity first) and the warnings' coupons by maker.
// - OBJETIVOS and its link rows: an account's objectives, latest end
//   first, and one objective's link rows, replaced on every save.
// - LISTA_COMPRAS: an account's lists by priority and name.
// - LISTA_VALORES lista+cuenta: one list's items in their order, their
//   count, the shifts of their positions and the items of each list of the
//   lists page.
const std::vector<DefinicionIndice> kIndices = {
    {"IDX_MOVIMENTS_CUENTA_FECHA",
     "CREATE INDEX IF NOT EXISTS IDX_MOVIMENTS_CUENTA_FECHA ON "
     "MOVIMENTS(id_cuenta,mov_fecha,mov_fecha_creacion,mov_tipo_mov,mov_cantidad);"},
    {"IDX_MOVIMENTS_CATEGORIA_FECHA",
     "CREATE INDEX IF NOT EXISTS IDX_MOVIMENTS_CATEGORIA_FECHA ON "
     "MOVIMENTS(mov_categoria,mov_fecha,mov_fecha_creacion);"},
    {"IDX_MOVIMENTS_REPETICION",
     "CREATE INDEX IF NOT EXISTS IDX_MOVIMENTS_REPETICION ON MOVIMENTS(mov_id_repeticion,mov_repeticion_hecha);"},
    {"IDX_SALDOS_INICIALES_CUENTA",
     "CREATE INDEX IF NOT EXISTS IDX_SALDOS_INICIALES_CUENTA ON SALDOS_INICIALES(id_cuenta,sald_ini_ano);"},
    {"IDX_CATEGORIES_CUENTA", "CREATE INDEX IF NOT EXISTS IDX_CATEGORIES_CUENTA ON CATEGORIES(id_cuenta,cat_tipo);"},
    {"IDX_FORMA_DE_PAGO_CUENTA", "CREATE INDEX IF NOT EXISTS IDX_FORMA_DE_PAGO_CUENTA ON FORMA_DE_PAGO(id_cuenta);"},
    {"IDX_FICHEROS_ITEM", "CREATE INDEX IF NOT EXISTS IDX_FICHEROS_ITEM ON FICHEROS(file_id_item);"},
    {"IDX_DEUDAS_CUENTA_DEUTOR",
     "CREATE INDEX IF NOT EXISTS IDX_DEUDAS_CUENTA_DEUTOR ON DEUDAS(id_cuenta,de_deutor,de_prioridad,de_fecha DESC);"},
    {"IDX_DEUDAS_REPETICION",
     "CREATE INDEX IF NOT EXISTS IDX_DEUDAS_REPETICION ON DEUDAS(de_id_repeticion,de_repeticion_hecha);"},
    {"IDX_DEUDA_PAGOS_DEUDA",
     "CREATE INDEX IF NOT EXISTS IDX_DEUDA_PAGOS_DEUDA ON DEUDA_PAGOS(id_deuda,de_pag_fecha);"},
    {"IDX_PRESUPUESTOS_CUENTA",
     "CREATE INDEX IF NOT EXISTS IDX_PRESUPUESTOS_CUENTA ON PRESUPUESTOS(id_cuenta,pres_tipo,pres_nombre);"},
    {"IDX_REL_PRES_FILTR_CAT_PRESUPUESTO",
     "CREATE INDEX IF NOT EXISTS IDX_REL_PRES_FILTR_CAT_PRESUPUESTO ON "
     "REL_PRES_FILTR_CATEGORIAS(id_filtr_cat_presupuesto,id_filtr_cat_categoria);"},
    {"IDX_REL_PRES_FILTR_CU_PRESUPUESTO",
     "CREATE INDEX IF NOT EXISTS IDX_REL_PRES_FILTR_CU_PRESUPUESTO ON REL_PRES_FILTR_CUENTAS(id_filtr_cu_presupuesto);"},
    {"IDX_CUPONES_CUENTA_FABRICANTE",
     "CREATE INDEX IF NOT EXISTS IDX_CUPONES_CUENTA_FABRICANTE ON "
     "CUPONES(id_cuenta,cup_fabricante,cup_cantidad DESC);"},
    {"IDX_OBJETIVOS_CUENTA",
     "CREATE INDEX IF NOT EXISTS IDX_OBJETIVOS_CUENTA ON OBJETIVOS(id_cuenta,obj_fecha_final DESC,obj_nombre);"},
    {"IDX_REL_OBJ_FILTR_CAT_OBJETIVO",
     "CREATE INDEX IF NOT EXISTS IDX_REL_OBJ_FILTR_CAT_OBJETIVO ON REL_OBJ_FILTR_CAT(id_filtr_cat_objetivos);"},
    {"IDX_REL_OBJ_FILTR_CUE_OBJETIVO",
     "CREATE INDEX IF NOT EXISTS IDX_REL_OBJ_FILTR_CUE_OBJETIVO ON REL_OBJ_FILTR_CUE(id_filtr_cu_objetivos);"},
    {"IDX_LISTA_COMPRAS_CUENTA",
     "CREATE INDEX IF NOT EXISTS IDX_LISTA_COMPRAS_CUENTA ON LISTA_COMPRAS(id_cuenta,lista_prioridad DESC,lista_nombre);"},
    {"IDX_LISTA_VALORES_LISTA",
     "CREATE INDEX IF NOT EXISTS IDX_LISTA_VALORES_LISTA ON "
     "LISTA_VALORES(lista_id,id_cuenta,lista_val_posicio,lista_val_nombre);"},
    // The upload queue: one entry per row id (replaced on every queueing) and
    // an account's entries of one action by table, the order they are sent in.
    {"IDX_A_SUBIR_FILA", "CREATE INDEX IF NOT EXISTS IDX_A_SUBIR_FILA ON A_SUBIR(sub_id_subir);"},
    {"IDX_A_SUBIR_CUENTA",
     "CREATE INDEX IF NOT EXISTS IDX_A_SUBIR_CUENTA ON A_SUBIR(id_cuenta,sub_accion,sub_taula);"},
    // Changed movements and debts, newest first, for the queueing: without
    // them every pass of a first upload walks past the rows already sent.
    {"IDX_MOVIMENTS_CAMBIADOS",
     "CREATE INDEX IF NOT EXISTS IDX_MOVIMENTS_CAMBIADOS ON MOVIMENTS(id_cuenta,mov_fecha) WHERE sync_mod=0;"},
    {"IDX_DEUDAS_CAMBIADAS",
     "CREATE INDEX IF NOT EXISTS IDX_DEUDAS_CAMBIADAS ON DEUDAS(id_cuenta,de_fecha) WHERE sync_mod=0;"},
};

}  // namespace

const std::vector<DefinicionTabla>& TablasBase() { return kTablasBase; }
const std::vector<DefinicionTabla>& TablasAdicionales() { return kTablasAdicionales; }
const std::vector<DefinicionIndice>& Indices() { return kIndices; }

const std::string& SentenciaCrearTabla(const std::string& tabla) {
    for (const auto* lista : {&kTablasBase, &kTablasAdicionales})
        for (const auto& t : *lista)
            if (t.nombre == tabla) return t.sentencia;
    throw std::out_of_range("Unknown table " + tabla);
}
