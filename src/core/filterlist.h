// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// A file-type list in the "name|patterns|name|patterns" form as the toolkit's file dialog
// wants it: one "name (pattern pattern)" entry per pair. Patterns separated by ";" become
// separated by blanks; the pattern list already shown in a name is replaced by the dialog's;
// runs of blanks are folded, as the dialog folds them.
QStringList dialogFilterList(const QString &pairs);

// The 1-based index of a dialog's selected type in its list (blanks folded), 0 when it is not
// there.
int filterIndexOf(const QStringList &filters, const QString &selected);
