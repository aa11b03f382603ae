// A month calendar the user picks a day from. As the other controls do, a
// day clicked by the user runs OnClick, a day set by code runs nothing.
#pragma once
#include <QCalendarWidget>
#include <functional>
#include <string>

#include "platform/os/DateTime.h"

namespace platform {

class TMonthCalendar : public QCalendarWidget {
public:
    explicit TMonthCalendar(QWidget* parent, const std::string& name = "");
    std::function<void(QObject*)> OnClick;
    TDateTime Date() const;
    void SetDate(TDateTime value);
    // A user's click on a day, as the mouse gives it.
    void ClickDay(TDateTime value);
};

}  // namespace platform
