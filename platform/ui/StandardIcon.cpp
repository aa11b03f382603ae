/*
 * Wraps a style picture in an icon engine that holds just its enum value until Qt asks for pixels
 * or sizes. Those requests go through Real(), which fetches the icon once and keeps it.
 */
#include "platform/ui/StandardIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <optional>

namespace platform {
namespace {

class LazyStandardIcon : public QIconEngine {
public:
    explicit LazyStandardIcon(QStyle::StandardPixmap picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    // Asked by every button that gets the icon: answered without decoding.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("tallyro.standard"); }
    // The copy includes real_: a clone made after the first draw has the picture already, an
    // earlier one fetches its own.
    QIconEngine* clone() const override { return new LazyStandardIcon(*this); }

private:
    const QIcon& Real() {
        // The application object must exist by the first draw. The style in use at that moment
        // decides the picture, which is then kept.
        if (!real_) real_ = QApplication::style()->standardIcon(picture_);
        return *real_;
    }
    QStyle::StandardPixmap picture_;
    std::optional<QIcon> real_;
};

}  // namespace

// QIcon takes ownership of the engine.
QIcon StandardIcon(QStyle::StandardPixmap picture) { return QIcon(new LazyStandardIcon(picture)); }

}  // namespace platform
