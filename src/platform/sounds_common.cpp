// SPDX-License-Identifier: MIT
#include "platform/sounds.h"

#include <QFile>

// Defined once per platform: the real service, used whenever no override is set.
SoundService &platformSounds();

namespace {
SoundService *g_override = nullptr;
}

SoundService &soundService()
{
    return g_override ? *g_override : platformSounds();
}

void setSoundService(SoundService *service)
{
    // Not owned: the caller keeps service alive while it is in place and passes nullptr before
    // destroying it.
    g_override = service;
}

void RecordingSounds::systemSound(int code)
{
    played << QStringLiteral("system %1").arg(code);
}

bool RecordingSounds::playResource(const QString &name)
{
    played << QStringLiteral("resource ") + name;
    // Reports whether the resource exists, just as the real service returns false for a missing
    // one.
    return QFile::exists(QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"));
}
