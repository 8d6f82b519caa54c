// SPDX-License-Identifier: MIT
// Windows whose own modules are not written yet. Each entry tells the user plainly that
// nothing was done; the module that brings the window removes its entry here.
#include <QWidget>

#include "dialogs/ZolvMessages.h"
#include "look/windowconventions.h"
#include "tools/uCalculator.h"
#include "tools/uImageResize.h"
#include "tools/uSetOptions.h"

std::uint8_t OptionsChanged = 0;

namespace {
void notYet(const TOwnerRect &owner, const char *what)
{
    ShowMessageBoxOver(owner,
                       QString::fromLatin1(what) +
                           QStringLiteral(" is not available in this build yet: nothing was done."),
                       0, false);
}
} // namespace

// TODO(issue 8): the options dialog, the resize tool and the calculator.
bool ShowOptionsDialog(const TOwnerRect &owner, QColorDialog *)
{
    notYet(owner, "The options dialog");
    return false;
}

void ShowResizeTool(QWidget *owner, TSharedDialogs &)
{
    notYet(WindowConventions::ownerRectOf(owner), "The resize tool");
}

void ShowCalculator(const TOwnerRect &owner)
{
    notYet(owner, "The calculator");
}
