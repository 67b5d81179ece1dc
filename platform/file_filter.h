// The common dialogs' filter strings ("Text (*.txt)|*.txt|All (*.*)|*.*": description|pattern
// pairs, patterns separated by ";") as Qt name filters, one per pair and in the same order.
#pragma once

#include <QStringList>
#include <string>

namespace kestal {

// Each entry reads "description (patterns)". "*.*" becomes "*": the entry is meant for every
// file, and as a pattern "*.*" would leave out the names without a dot. A last description
// without its pattern is dropped, so entry k of the result is always pair k of the filter.
QStringList ToQtNameFilters(const std::string& filter);

// The entry of filters (made by ToQtNameFilters) that a dialog reports as selected, 1-based, or 0.
// A dialog that hides the patterns reports only the description part of an entry.
int FilterIndexOf(const QStringList& filters, const QString& selected);

}  // namespace kestal
