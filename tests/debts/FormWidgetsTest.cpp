// The widgets the debt, payment and coupon forms build alike: the hidden id
// and bold title of every form, the calculator button with and without its
// picture, and the expiry box's controls.
#include <gtest/gtest.h>

#include <QFont>
#include <QLayout>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "debts/EditorLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "tests/debts/DebtsShell.h"

namespace {

using platform::TLabel;

}  // namespace

TEST(FormWidgets, EveryFormStartsWithItsHiddenIdAndBoldTitle) {
    DebtsShell p;
    const struct {
        platform::TPage* pagina;
        TLabel* id;
        const char* titulo;
    } formularios[] = {
        {MainForm->PaginaOpDeudasAnadirDeuda, MainForm->LabelMenuDeudasAnadirIdSel, "LabelDeudasTitulo"},
        {MainForm->PaginaOpDeudasAnadirPago, MainForm->LabelDeudasAnadirPagoDeudaId, "LabelDeudasPagosTitulo"},
        {MainForm->PaginaCuponesAnadir, MainForm->LabelMenuCuponesAnadirIdSel, "LabelCuponesTitulo"},
    };
    for (const auto& f : formularios) {
        SCOPED_TRACE(f.titulo);
        ASSERT_NE(f.id, nullptr);
        EXPECT_EQ(f.id->parentWidget(), f.pagina);
        // isHidden() reads the label's own flag. isVisible() would be false as well for a label
        // that merely sits on a page not being shown.
        EXPECT_TRUE(f.id->isHidden());
        // Only direct children are searched, so a title nested in a box of the page would not be
        // found.
        auto* titulo = f.pagina->findChild<TLabel*>(f.titulo, Qt::FindDirectChildrenOnly);
        ASSERT_NE(titulo, nullptr);
        EXPECT_TRUE(titulo->font().bold());
        // pixelSize() gives -1 for a font sized in points, so the title has to be sized in pixels.
        EXPECT_EQ(titulo->font().pixelSize(), 20);
        // The title heads the page; the hidden id takes no place in it.
        ASSERT_GT(f.pagina->Layout()->count(), 0);
        EXPECT_EQ(f.pagina->Layout()->itemAt(0)->widget(), titulo);
        EXPECT_EQ(f.pagina->Layout()->indexOf(f.id), -1);
    }
}

TEST(FormWidgets, TheCalculatorShowsItsPictureOrAnEqualsSign) {
    DebtsShell p;
    platform::TImageList sinCalculadora(nullptr, "sinCalculadora", 16, 16);
    // One blank picture that is not the calculator's: the list is neither null nor empty, so a
    // button that only tested for a list would count on a picture it cannot find.
    sinCalculadora.Add(QPixmap(16, 16));
    const struct {
        const char* caso;
        platform::TImageList* iconos;
        bool conDibujo;
    } casos[] = {
        {"no pictures", nullptr, false},
        {"a list without the calculator", &sinCalculadora, false},
        {"the window's pictures", MainForm->ImageListIconosPetit, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A parent for each case: it is destroyed at the end of the turn and takes the button with
        // it, so nothing here deletes b.
        QWidget padre;
        platform::TButton* b = BotonCalculadora(&padre, "Calc", c.iconos);
        EXPECT_EQ(b->parentWidget(), &padre);
        EXPECT_EQ(b->objectName(), "Calc");
        // Picture and text stand in for each other: with the picture the text is empty, without it
        // the text is "=", so neither case leaves a blank button.
        EXPECT_EQ(b->icon().isNull(), !c.conDibujo);
        EXPECT_EQ(b->text(), c.conDibujo ? "" : "=");
        EXPECT_EQ(b->toolTip(), "Calculator");
        EXPECT_EQ(b->iconSize(), QSize(22, 22));
    }
    // The forms' own buttons follow the window's pictures.
    for (platform::TButton* b : {MainForm->BotonDeudasAnadirCalculadora, MainForm->ButtonCuponesCalculadora}) {
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    }
}

TEST(FormWidgets, TheExpiryBoxHoldsItsControlsUnderTheGivenNames) {
    DebtsShell p;
    QWidget pagina;
    const CajaExpiracion c = CrearCajaExpiracion(&pagina, "Caja", "Sin", "Con", "Dia", "Avisar");
    EXPECT_EQ(c.caja->parentWidget(), &pagina);
    EXPECT_EQ(c.caja->title(), "Expiry");
    const struct {
        QWidget* control;
        const char* nombre;
    } controles[] = {{c.sinFecha, "Sin"}, {c.conFecha, "Con"}, {c.dia, "Dia"}, {c.avisar, "Avisar"}};
    for (const auto& k : controles) {
        EXPECT_EQ(k.control->objectName(), k.nombre);
        EXPECT_EQ(k.control->parentWidget(), c.caja) << k.nombre;
        // indexOf() looks only at the layout's own items and gives -1 otherwise, so a control
        // placed in a nested layout would fail here although its parent is the box.
        EXPECT_GE(c.caja->layout()->indexOf(k.control), 0) << k.nombre;
    }
    // Both choices sit in the one box, so choosing one drops the other.
    c.sinFecha->click();
    c.conFecha->click();
    EXPECT_TRUE(c.conFecha->isChecked());
    EXPECT_FALSE(c.sinFecha->isChecked());
    // Back again, so that the exclusion is seen in both directions; two independent boxes would
    // leave conFecha checked here.
    c.sinFecha->click();
    EXPECT_FALSE(c.conFecha->isChecked());
}
