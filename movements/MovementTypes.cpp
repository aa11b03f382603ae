// The transaction-type picker: expense at position 0, income at 1, each with
// the picture of that number in the picker's own list. Errors reach the caller.
#include "core/Language.h"
#include "movements/MainFormMovements.h"
#include "platform/ui/ImageList.h"

void MainFormMovements::LlenarTiposMovimiento(platform::TImagePicker* picker) {
    picker->Clear();
    picker->BeginUpdate();
    picker->AddItem(Traducir("GENERAL_Gasto"), 0);
    picker->AddItem(Traducir("GENERAL_Ingreso"), 1);
    picker->EndUpdate();
    picker->SetItemIndex(0);
}
