// SPDX-License-Identifier: MIT
#include "platform/sounds.h"

#include <QFile>

SoundService &PlatformSounds();

namespace {
SoundService *g_override = nullptr;
}

SoundService &Sounds()
{
    return g_override ? *g_override : PlatformSounds();
}

void SetSoundService(SoundService *service)
{
    g_override = service;
}

void RecordingSounds::systemSound(int code)
{
    played << QStringLiteral("system %1").arg(code);
}

bool RecordingSounds::playResource(const QString &name)
{
    played << QStringLiteral("resource ") + name;
    return QFile::exists(QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"));
}
