// SPDX-License-Identifier: MIT
#include "core/filterlist.h"

QStringList dialogFilterList(const QString &pairs)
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
        // The toolkit's dialog folds runs of blanks in the type names (the padding that lines
        // up the patterns in a proportional font is lost there), so the names are given folded
        // and the dialog's selected type matches its entry exactly.
        filters << (name.simplified() + QStringLiteral(" (") + patterns.join(u' ') + u')').trimmed();
    }
    return filters;
}

int filterIndexOf(const QStringList &filters, const QString &selected)
{
    const QString wanted = selected.simplified();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i].simplified() == wanted)
            return int(i) + 1;
    }
    return 0;
}
