// Picture number of an icon name.
#include "accounts/IconCatalogue.h"
#include "accounts/MainFormIcons.h"

int MainFormIcons::IndiceIcono(const std::string& nombre) const {
    const int numero = NumeroCatalogoIcono(nombre);
    return numero < 0 ? PrimerIndiceIcono - 1 : numero + PrimerIndiceIcono;
}
