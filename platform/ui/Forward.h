// Forward declarations of the window classes, so headers that only hold
// pointers to controls need not include Qt.
#pragma once

class QObject;
class QPixmap;
class QWidget;

namespace platform {
class TAction;
class TAdvPreviewMenu;
class TAdvStringGrid;
class TButton;
class TChart;
class TCheckBox;
class TCircularProgress;
class TComboBox;
class TDateTimePicker;
class TEdit;
class TForm;
class TGroupBox;
class TImage;
class TImageList;
class TImagePicker;
class TLabel;
class TPage;
class TPager;
class TRadioButton;
class TStatusBar;
class TStatusIndicator;
class TTimer;
}  // namespace platform
