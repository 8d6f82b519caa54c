// SPDX-License-Identifier: MIT
#include "core/programvalues.h"

#include <QFileInfo>

QString g_programTitle;
QString g_logFilePath;
QString g_workFolder;
QString g_descriptionPagePath;
QString g_descriptionPicturePath;
std::int8_t g_borderAllowance = 0;
int g_captionHeight = 0;
int g_edgeWidth = 0;
int g_edgeHeight = 0;
std::function<void()> g_showAboutSlot;
bool g_reevaluationGuard = false;

void showAbout()
{
    // Does nothing while no slot is set.
    if (g_showAboutSlot)
        g_showAboutSlot();
}

QString logPathFor(const QString &iniPath)
{
    const QFileInfo info(iniPath);
    // completeBaseName drops only the last suffix, so "/etc/app/x.conf.ini" gives
    // "/etc/app/x.conf.log".
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".log");
}

QString makerTelephone()
{
    return QStringLiteral("+1 555 0142");
}
