// The month calendar of the budgets page.
#include "planning/MonthCalendar.h"

using platform::TDateTime;

TMonthCalendar::TMonthCalendar(QWidget* parent, const std::string& name) : QCalendarWidget(parent) {
    setObjectName(QString::fromStdString(name));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setFirstDayOfWeek(Qt::Monday);
    // Qt emits clicked for the user's own click, not for setSelectedDate, so SetDate stays silent.
    // OnClick is looked up at each click and may be set late or left empty.
    QObject::connect(this, &QCalendarWidget::clicked, this, [this]() {
        if (OnClick) OnClick(this);
    });
}

TDateTime TMonthCalendar::Date() const {
    const QDate d = selectedDate();
    return platform::EncodeDate(d.year(), d.month(), d.day());
}

void TMonthCalendar::SetDate(TDateTime value) {
    const auto p = platform::DecodeDateTime(value);
    setSelectedDate(QDate(p.year, p.month, p.day));
}

void TMonthCalendar::ClickDay(TDateTime value) {
    // Select first: a handler that reads Date() must find the new day.
    SetDate(value);
    emit clicked(selectedDate());
}
