// Fixed texts of the movement pages and their dialogs.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

const EntradaTexto kTextos[] = {
    // The repetition page of the movement editor.
    {"MainForm", "CheckBoxGastIngrCrearRepeticiones", P::Caption, "MOVIMENTS_ANADIR_crear_repeticiones", F::Normal},
    {"MainForm", "Label119", P::Caption, "MOVIMENTS_ANADIR_fecha_limit", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosMovimientos() { return kTextos; }
