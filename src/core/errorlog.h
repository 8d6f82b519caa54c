// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

// One record of the error log: program name, local time, the failing code address and the
// message, separated by tabs and ended by a single carriage return (no line feed). The
// message gets a full stop unless empty or already ending in one, and is cut at 260
// characters.
QByteArray buildLogRecord(const QString &programName, const QDateTime &when, std::uintptr_t address,
                          const QString &message, const QLocale &locale = QLocale::system());

// Appends a record; creates the file when missing. Never throws: a log that cannot be
// written (a read-only folder, a full disk) is skipped and false returned.
bool appendLogRecord(const QString &logPath, const QByteArray &record) noexcept;

// The text a failure report puts after its first line feed, as the log keeps it.
QString logMessageField(const QString &message);
