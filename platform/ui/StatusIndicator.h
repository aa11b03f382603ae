// A status-bar indicator: a small coloured dot with its caption beside it,
// so the user reads what it signals; a click or Space/Enter runs OnClick.
#pragma once
#include <QColor>
#include <QWidget>
#include <string>

#include "platform/ui/Controls.h"

namespace platform {

class TStatusIndicator : public QWidget {
public:
    explicit TStatusIndicator(QWidget* parent, const std::string& name = "");
    TNotifyEvent OnClick;  // the user clicked it

    // The text shown beside the dot; also its accessible name and tool tip.
    void SetCaption(const std::string& caption);
    std::string Caption() const { return accessibleName().toStdString(); }
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    // Runs OnClick as a user's click would.
    void Click();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor color_{0xD0, 0x20, 0x20};
};

}  // namespace platform
