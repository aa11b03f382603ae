/*
 * Builds a named button with a 24-pixel standard icon and a minimum height of 36 pixels.
 */
#include "maintenance/IconButton.h"
#include "platform/ui/StandardIcon.h"

platform::TButton* BotonIcono(QWidget* padre, const std::string& nombre, QStyle::StandardPixmap imagen) {
    auto* b = new platform::TButton(padre, nombre);
    b->setIcon(platform::StandardIcon(imagen));
    b->setIconSize(QSize(24, 24));
    b->setMinimumHeight(36);
    return b;
}
