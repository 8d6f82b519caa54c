// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

#include "platform/systeminfo.h"

// The processor's name: the system's type number where it names one of the classic
// processors, else the processor's own model name.
QString processorTypeName(int processorType, const QString &model);

// "(64) " for a 32-bit program on a 64-bit system, the processor's name, the coprocessor
// mark, the count when above 1, "CPU, " and the clock in GHz with two grouped decimals.
QString processorLine(const SystemFacts &facts, double clockMHz,
                      const QLocale &locale = QLocale::system());

// The system's version numbers "major.minor.build " followed by its service pack.
QString versionLine(const SystemFacts &facts);

// The maker's lines of the About window.
QString copyrightLine(const QString &year);
QString makerHomePage();
QString makerMailLink(const QString &programTitle);
