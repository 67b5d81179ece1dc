/*
 * Splits a filter string at its bars and builds one Qt entry per pair; FilterIndexOf later finds a
 * dialog's selection among those entries by text.
 */
#include "platform/file_filter.h"

namespace kestal {
namespace {

QString QtPatterns(const QString& patterns) {
  QStringList out;
  for (const QString& raw : patterns.split(u';', Qt::SkipEmptyParts)) {
    const QString pattern = raw.trimmed();
    if (pattern.isEmpty()) continue;
    out << (pattern == u"*.*" ? QStringLiteral("*") : pattern);
  }
  return out.join(u' ');
}

}  // namespace

QStringList ToQtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromUtf8(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QtPatterns(parts[i + 1]);
    // A blank description is replaced by the patterns, so "|*.txt" gives "*.txt (*.txt)".
    const QString description = parts[i].trimmed().isEmpty() ? patterns : parts[i];
    filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

int FilterIndexOf(const QStringList& filters, const QString& selected) {
  for (qsizetype i = 0; i < filters.size(); ++i) {
    const QString& entry = filters[i];
    // Cutting at the last "(" removes only the added patterns: "Text (*.txt) (*.txt)" also matches
    // "Text (*.txt)".
    if (selected == entry || selected == entry.left(entry.lastIndexOf(u'(')).simplified())
      return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace kestal
