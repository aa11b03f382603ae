// The office styles the main window can wear, as palettes of the whole
// application: the window, the ribbon and every control follow the palette.
#pragma once

class QAbstractButton;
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
// The colours of popup menus under `palette`: the window's own, so a menu
// wears the style as the window does.
QPalette MenuPalette(const QPalette& palette);
// Gives the application the style's palette, its menus too.
void ApplyOfficeStyle(TOfficeStyle style);
// Gives `button` a close mark drawn in its text colour, drawn again whenever
// its palette changes, so it stands out in every style.
void SetCloseMark(QAbstractButton* button);
// The same for an edit-profile button: a head and shoulders with a pencil.
void SetProfileMark(QAbstractButton* button);
// The style last applied (Office2007Luna before any).
TOfficeStyle CurrentOfficeStyle();

}  // namespace platform
