// SPDX-License-Identifier: MIT
#include "dialogs/ZolvMessages.h"

#include <QMessageBox>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"

// TODO(issue 5): the program's own message box window replaces this plain one.
namespace {
bool showPlain(const QString &text, std::uint8_t kind)
{
    QMessageBox box;
    box.setWindowTitle(ProgramTitle);
    box.setText(DisplayText(text));
    // Kinds 2, 3, 4 and 6, and any kind above 7, get Yes and No. Kinds 0, 1, 5 and 7 get Close
    // only, so they always return false.
    const bool question = kind == mkWarning || kind == mkQuestion || kind == mkConfirm ||
                          kind == mkQuestionStressed || kind > mkWarningStressed;
    box.setStandardButtons(question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Close);
    // Closing the box by its close button or Escape does not count as Yes.
    return box.exec() == QMessageBox::Yes;
}
} // namespace

// The onTop flag is ignored, as is the owner rectangle in ShowMessageBoxOver; both show the same
// plain box.
bool ShowMessageBox(const QString &text, std::uint8_t kind, bool)
{
    return showPlain(text, kind);
}

bool ShowMessageBoxOver(const TOwnerRect &, const QString &text, std::uint8_t kind, bool)
{
    return showPlain(text, kind);
}

bool ConfirmExit(const TOwnerRect &owner)
{
    static constexpr TLangText Text = {
        "Are you sure do you want to close this application\r\n\t     and Exit from program?",
        "Вы действительно хотите закрыть это приложение\r\n\t        и выйти из программы?"};
    // Confirmation uses the Yes/No buttons, so true means the user chose to exit.
    return ShowMessageBoxOver(owner, Tx(Text, Settings.Language), mkConfirm, false);
}
