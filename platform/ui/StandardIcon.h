// The style's standard pictures (arrows, dialog buttons, folders) as icons
// that are decoded only when first drawn: a window with many such buttons
// starts without reading every picture it may never show.
#pragma once
#include <QIcon>
#include <QStyle>

namespace platform {

QIcon StandardIcon(QStyle::StandardPixmap picture);

}  // namespace platform
