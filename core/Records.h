// Records handed to the store routines: fixed arrays of texts, one slot per
// column, all empty at first. Also the reserved ids every subsystem shares.
#pragma once
#include <array>
#include <string>

using Registro20 = std::array<std::string, 20>;

using RegistroMovimiento = Registro20;
using RegistroRepeticion = Registro20;
using RegistroDeuda = Registro20;
using RegistroPagoDeuda = std::array<std::string, 4>;
using RegistroFichero = Registro20;
using RegistroOpcion = Registro20;  // the store reads slots 0 to 6
using RegistroCuenta = Registro20;
using RegistroCategoria = Registro20;
using RegistroFormaPago = Registro20;
using RegistroCupon = Registro20;
using RegistroPresupuesto = Registro20;
using RegistroListaCompras = Registro20;
using RegistroValorLista = Registro20;
using RegistroCampoAuxiliar = Registro20;
using RegistroObjetivo = Registro20;

// The demonstration account built on first start.
inline const std::string IdCuentaDemostracion = "-666qzv";
// Default categories and payment methods take this before a new id.
inline const std::string PrefijoIdPorDefecto = "+++";
// Each account's transfer category and payment method: this and the account id.
inline const std::string PrefijoTransferencia = "666777888-";
