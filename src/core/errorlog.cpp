// SPDX-License-Identifier: MIT
#include "core/errorlog.h"

#include <QFile>

namespace {
// Applied after the full stop is added, so a longer message keeps its first 260 characters and may
// lose that stop.
constexpr qsizetype MaxMessageLength = 260;
}

QString logMessageField(const QString &message)
{
    QString text = message;
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    return text.left(MaxMessageLength);
}

QByteArray buildLogRecord(const QString &programName, const QDateTime &when, std::uintptr_t address,
                          const QString &message, const QLocale &locale)
{
    // The user's short date and long time; Qt's long time format names the time zone,
    // which the log leaves out.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Removing every 't' drops the zone field from the pattern; trimmed() then clears any space
    // left at either end.
    timeFormat.remove(u't');
    const QString time = locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
                         locale.toString(when.time(), timeFormat.trimmed());
    // The address in upper-case hex, zero-padded to at least eight digits: 0x1a2b gives 00001A2B.
    const QString addressText =
        QStringLiteral("%1").arg(static_cast<qulonglong>(address), 8, 16, QLatin1Char('0')).toUpper();

    QByteArray record;
    record += programName.toUtf8();
    record += '\t';
    record += time.toUtf8();
    record += '\t';
    record += addressText.toLatin1();
    record += '\t';
    record += logMessageField(message).toUtf8();
    record += '\r';
    return record;
}

bool appendLogRecord(const QString &logPath, const QByteArray &record) noexcept
{
    try {
        QFile file(logPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        // A short write or an error left after close both return false; the catch keeps any
        // exception from crossing the noexcept boundary.
        const bool written = file.write(record) == record.size();
        file.close();
        return written && file.error() == QFileDevice::NoError;
    } catch (...) {
        return false;
    }
}
