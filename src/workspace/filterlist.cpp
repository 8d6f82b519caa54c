// SPDX-License-Identifier: MIT
#include "workspace/filterlist.h"

// Reads name|patterns pairs, drops a trailing parenthesised part from each name and joins the
// ;-separated patterns with spaces: Pictures (*.png)|*.png;*.jpg gives Pictures (*.png *.jpg). A
// last name without patterns is ignored.
QStringList DialogFilterList(const QString &pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const qsizetype paren = name.lastIndexOf(u'(');
        if (paren >= 0 && name.trimmed().endsWith(u')'))
            name.truncate(paren);
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        if (!name.isEmpty() && !name.endsWith(u' '))
            name += u' ';
        filters << name + u'(' + patterns.join(u' ') + u')';
    }
    return filters;
}

// Gives the 1-based position of selected, and 0 when it is not in the list.
int FilterIndexOf(const QStringList &filters, const QString &selected)
{
    return int(filters.indexOf(selected)) + 1;
}
