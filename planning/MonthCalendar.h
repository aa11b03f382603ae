// A month calendar the user picks a day from. The platform layer has no such
// control yet; this one behaves as its controls do: a day clicked by the user
// runs OnClick, a day set by code runs nothing.
#pragma once
#include <QCalendarWidget>
#include <functional>
#include <string>

#include "platform/os/DateTime.h"

class TMonthCalendar : public QCalendarWidget {
public:
    explicit TMonthCalendar(QWidget* parent, const std::string& name = "");
    std::function<void(QObject*)> OnClick;
    platform::TDateTime Date() const;
    void SetDate(platform::TDateTime value);
    // A user's click on a day, as the mouse gives it.
    void ClickDay(platform::TDateTime value);
};
