/*
 * Builds the wait window in code and ties its circular indicator to the window's showing and
 * closing. The constructor lays out the controls with the indicator disabled, showEvent places the
 * window and enables it, and FormClose disables it again. The background and border are painted by
 * the window itself, behind the panel.
 */
#include "app/Formespera.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

TFormEspera* FormEspera = nullptr;

namespace {
// 7485192 is 0x723708: the low byte 08 is red, 37 green and 72 blue.
const QColor kTexto(0x08, 0x37, 0x72);  // 7485192 as blue, green, red
const char* kTextoDiseno = "Realizando primera sincronización";
}  // namespace

TFormEspera::TFormEspera() : platform::TForm("FormEspera") {
    // Takes no input: clicks pass through, keys never reach it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    AdvPanel1 = new platform::TPanel(this, "AdvPanel1");
    auto* outer = new QVBoxLayout(this);
    // Keeps the panel off the 3-pixel border that paintEvent draws.
    outer->setContentsMargins(3, 3, 3, 3);
    outer->addWidget(AdvPanel1);
    // The layouts make the controls children of the panel, so Qt deletes them with the window and
    // the destructor frees none.
    auto* layout = new QVBoxLayout(AdvPanel1);
    Label1 = new platform::TLabel(AdvPanel1, "Label1", kTextoDiseno);
    Label2 = new platform::TLabel(AdvPanel1, "Label2", kTextoDiseno);
    QFont f1("Arial");
    f1.setPixelSize(27);
    Label1->setFont(f1);
    QFont f2("Arial");
    f2.setPixelSize(19);
    Label2->setFont(f2);
    for (auto* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kTexto);
        l->setPalette(p);
    }
    Label1->setFixedSize(409, 65);
    Label2->setFixedSize(425, 56);
    ProgressBar = new platform::TCircularProgress(AdvPanel1, "ProgressBar");
    ProgressBar->setFixedSize(121, 102);
    ProgressBar->setEnabled(false);
    ProgressBar2 = new platform::TProgressBar(AdvPanel1, "ProgressBar2");
    ProgressBar2->setFixedSize(345, 33);
    ProgressBar2->SetPosition(50);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Label2, 0, Qt::AlignHCenter);
    layout->addWidget(ProgressBar, 1, Qt::AlignCenter);
    layout->addWidget(ProgressBar2, 0, Qt::AlignHCenter);

    // The handlers must be in place before DoCreate is called below.
    OnCreate = [this](platform::TForm* s) { FormCreate(s); };
    OnActivate = [this](platform::TForm* s) { FormActivate(s); };
    OnClose = [this](platform::TForm* s, platform::TCloseAction& a) { FormClose(s, a); };
    DoCreate();
}

TFormEspera::~TFormEspera() { DoDestroy(); }

void TFormEspera::FormCreate(platform::TForm*) { setFixedSize(458, 363); }

void TFormEspera::FormActivate(platform::TForm*) { ProgressBar->setEnabled(true); }

void TFormEspera::FormClose(platform::TForm*, platform::TCloseAction&) { ProgressBar->setEnabled(false); }

// With no other active window the position is left alone. Over an owner of 1030 by 740 at the
// origin, the centre (514,369) less this window's own (228,181) puts it at (286,188).
void TFormEspera::showEvent(QShowEvent* event) {
    // In front of the main window, centred on it; the window takes no input.
    if (auto* owner = QApplication::activeWindow(); owner && owner != this)
        move(owner->geometry().center() - rect().center());
    platform::TForm::showEvent(event);
    // The window is never activated, so it starts turning when shown.
    FormActivate(this);
}

void TFormEspera::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xE3, 0xEF, 0xFF));
    g.setColorAt(1, QColor(0xAF, 0xD2, 0xFF));
    p.fillRect(rect(), g);
    // The 3-pixel pen is centred on the rectangle's lines, hence the inset: at a width of 458 they
    // run at x=1 and x=456 and cover 0 to 2 and 455 to 457, all inside the window.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}
