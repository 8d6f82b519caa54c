// SPDX-License-Identifier: MIT
#include "core/programvalues.h"

#include <QFileInfo>

QString ProgramTitle;
QString LogFilePath;
QString WorkFolder;
QString DescriptionPagePath;
QString DescriptionPicturePath;
std::int8_t BorderAllowance = 0;
int CaptionHeight = 0;
int EdgeWidth = 0;
int EdgeHeight = 0;
std::function<void()> ShowAboutSlot;
bool ReevaluationGuard = false;

void ShowAbout()
{
    if (ShowAboutSlot)
        ShowAboutSlot();
}

QString LogPathFor(const QString &iniPath)
{
    const QFileInfo info(iniPath);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".log");
}

QString MakerTelephone()
{
    return QStringLiteral("+1 555 0142");
}
