// SPDX-License-Identifier: MIT
// Windows whose own modules are not written yet. Each entry tells the user plainly that
// nothing was done; the module that brings the window removes its entry here.
#include <QApplication>
#include <QWidget>

#include "compose/uViewing.h"
#include "dialogs/ZolvAbout.h"
#include "dialogs/ZolvMessages.h"
#include "dialogs/uDescription.h"
#include "dialogs/uKeyboardKeys.h"
#include "look/windowconventions.h"

std::int32_t TargetSize = 0;

namespace {
void notYet(const TOwnerRect &owner, const char *what)
{
    ShowMessageBoxOver(owner,
                       QString::fromLatin1(what) +
                           QStringLiteral(" is not available in this build yet: nothing was done."),
                       0, false);
}
} // namespace

// TODO(issue 7): the viewer.
bool ShowMergedViewer(QWidget *owner, TPictureList &, TSharedDialogs &)
{
    notYet(WindowConventions::ownerRectOf(owner), "The merged image viewer");
    return false;
}

// TODO(issue 9): the help windows.
void ShowDescription(const TOwnerRect &owner)
{
    notYet(owner, "The description window");
}

void ShowKeyboardShortcuts(const TOwnerRect &owner, const QString &, const QString &,
                           const QString &)
{
    notYet(owner, "The keyboard shortcuts window");
}

void ShowAboutWindow(const QString &, const QString &, bool)
{
    notYet(WindowConventions::ownerRectOf(QApplication::activeWindow()), "The About window");
}
