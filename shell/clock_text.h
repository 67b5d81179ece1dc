// The clock panel's text: the time in the locale's long time format, without a time-zone name.
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace kestal {

QString ClockText(const QLocale& locale, const QTime& time);

}  // namespace kestal
