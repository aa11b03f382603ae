// The maintenance pages' buttons that carry one of the style's standard
// pictures, all of one size.
#pragma once
#include <QStyle>
#include <string>

#include "platform/ui/Controls.h"

platform::TButton* BotonIcono(QWidget* padre, const std::string& nombre, QStyle::StandardPixmap imagen);
