// The office styles the main window can wear, as palettes of the whole
// application: the window, the ribbon and every control follow the palette.
#pragma once

class QPalette;

namespace platform {

enum class TOfficeStyle {
    Office2007Luna,
    Office2003Blue,
    Office2010Black,
    Office2007Obsidian,
    Office2003Olive,
    Office2013Gray,
    Office2007Silver,
};

QPalette OfficePalette(TOfficeStyle style);
// Gives the application the style's palette.
void ApplyOfficeStyle(TOfficeStyle style);
// The style last applied (Office2007Luna before any).
TOfficeStyle CurrentOfficeStyle();

}  // namespace platform
