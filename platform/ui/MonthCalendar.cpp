// A month calendar control: the day picked, set by code or by the user.
#include "platform/ui/MonthCalendar.h"

namespace platform {

TMonthCalendar::TMonthCalendar(QWidget* parent, const std::string& name) : QCalendarWidget(parent) {
    setObjectName(QString::fromStdString(name));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setFirstDayOfWeek(Qt::Monday);
    // Qt emits clicked for a picked day but not from setSelectedDate, which is why SetDate stays
    // silent.
    QObject::connect(this, &QCalendarWidget::clicked, this, [this]() {
        if (OnClick) OnClick(this);
    });
}

TDateTime TMonthCalendar::Date() const {
    const QDate d = selectedDate();
    return EncodeDate(d.year(), d.month(), d.day());
}

void TMonthCalendar::SetDate(TDateTime value) {
    const auto p = DecodeDateTime(value);
    // Only the day counts; any time of day in the value is dropped.
    setSelectedDate(QDate(p.year, p.month, p.day));
}

void TMonthCalendar::ClickDay(TDateTime value) {
    SetDate(value);
    // Emitted by hand to reach OnClick, after SetDate so that the handler reads the new day.
    emit clicked(selectedDate());
}

}  // namespace platform
