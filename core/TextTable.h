// The fixed texts of the windows as tables: each entry names a window, a
// control in it, the property written and how the text is formed from its
// translation key. Each subsystem keeps the table of its own pages and
// dialogs; the language routine of the main window applies them all, the
// shell's first, then the subsystems' in the order their facets joined.
#pragma once
#include <span>

enum class PropiedadTexto {
    Caption,       // label, button, group box, check box, radio button, indicator
    Hint,          // tool tip
    TabCaption,    // tab of a ribbon or inner page
    Toolbar,       // caption of a tool bar
    MenuItem,      // application-menu item: control is its index "0".."2"
    MenuSubItem,   // application-menu sub-item: control is "item.sub", e.g. "1.3"
    Placeholder,   // the grey text of an empty edit box
};

enum class FormaTexto {
    Normal,      // the translation
    Mayusculas,  // the translation in capitals (locale-aware)
    Enmarcado,   // two blanks, the translation, two blanks
    DosPuntos,   // the translation and ":"
    Porcentaje,  // the translation and " (%)"
    Copiado,     // clave names a control of the same window; its text is copied
};

struct EntradaTexto {
    const char* ventana;  // object name of the window: "MainForm", "FormInputs", ...
    const char* control;  // object name of the control (or the menu position)
    PropiedadTexto propiedad;
    const char* clave;    // translation key, or the source control for Copiado
    FormaTexto forma;
};

// Each subsystem declares the function that answers its table in its own
// folder and hands it to the window with its facet; a copied entry may only
// name a control that an entry of an earlier table, or earlier in its own,
// has written.
