#include "shell/clock_text.h"

namespace kestal {
namespace {

// The long time format with its time-zone field taken out. Quoted text is kept as it stands; a
// zone some locales write in brackets ("H:mm:ss (t)") takes its brackets with it.
QString FormatWithoutZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (quoted || c != QLatin1Char('t')) out += c;
  }
  out.remove(QStringLiteral("()"));
  out.remove(QStringLiteral("[]"));
  return out.simplified();
}

}  // namespace

QString ClockText(const QLocale& locale, const QTime& time) {
  return locale.toString(time, FormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

}  // namespace kestal
