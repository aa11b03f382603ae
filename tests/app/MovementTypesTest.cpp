// The transaction-type picker filled by the movements subsystem's routine.
#include <gtest/gtest.h>

#include <QPixmap>

#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/ui/ImageList.h"
#include "tests/support/ShellFixture.h"

// The picker starts with one selected entry, so a fill that appended instead of replacing would
// give three entries rather than the two expected.
TEST(MovementTypes, ExpenseAndIncomeWithTheirPicturesAndExpenseChosen) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    platform::TImageList imagenes(nullptr, "tipos", 16, 16);
    // One picture for each expected image index, 0 and 1; the icon checks below need both to exist
    // in the list.
    for (Qt::GlobalColor color : {Qt::red, Qt::green}) {
        QPixmap p(16, 16);
        p.fill(color);
        imagenes.Add(p);
    }
    platform::TImagePicker picker(nullptr, "CBMenuCatTipoTransaccion");
    picker.Images = &imagenes;
    picker.AddItem("left over", 1);  // entries of an earlier fill go
    picker.SetItemIndex(0);

    MainForm->LlenarTiposMovimiento(&picker);

    ASSERT_EQ(picker.Count(), 2);
    EXPECT_EQ(picker.itemText(0).toStdString(), Traducir("GENERAL_Gasto"));
    // The literal pins the stored text, which a comparison with Traducir alone would not do.
    EXPECT_EQ(picker.itemText(0).toStdString(), "Expense");
    EXPECT_EQ(picker.itemText(1).toStdString(), Traducir("GENERAL_Ingreso"));
    EXPECT_EQ(picker.ImageIndex(0), 0);
    EXPECT_EQ(picker.ImageIndex(1), 1);
    EXPECT_FALSE(picker.itemIcon(0).isNull());
    EXPECT_FALSE(picker.itemIcon(1).isNull());
    EXPECT_EQ(picker.ItemIndex(), 0);
    // A picker left with updates disabled would not repaint its new entries.
    EXPECT_TRUE(picker.updatesEnabled());
}
