// SPDX-License-Identifier: MIT
// TODO(issue 7): replaced by the shared save dialog; delete this file when it lands.
#include "compose/savepicture.h"

#include <algorithm>

#include <QFileDialog>

#include "compose/saving.h"
#include "core/language.h"
#include "dialogs/ZolvMessages.h"
#include "imaging/bitmap.h"
#include "workspace/filterlist.h"
#include "workspace/shareddialogs.h"

bool SavePicture(const imaging::Bitmap &picture, QWidget *, TSharedDialogs &dialogs)
{
    QFileDialog *dialog = dialogs.SaveDialog;
    const QStringList filters = DialogFilterList(dialogs.SaveFilter);
    dialog->setNameFilters(filters);
    // SaveFilterIndex counts from 1, so the filter at SaveFilterIndex - 1 is preselected; when
    // that index is out of range, the first filter is used (for example, index 3 picks
    // filters[2]).
    dialog->selectNameFilter(filters.value(SaveFilterIndex - 1, filters.value(0)));
    ApplySaveDialogTexts(dialog, DialogLanguage());
    // Cancelling, or accepting with no file selected, returns false and writes nothing.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    // A filter index below 1 counts as type 1.
    const int type = std::max(1, FilterIndexOf(filters, dialog->selectedNameFilter()));
    const QString path = ConfirmSaveDialog(dialog->selectedFiles().first(), type);
    const SaveResult result =
        WritePictureFile(picture, path, SaveFilterIndex, SaveParameters::fromSettings());
    // On failure the message shows the path, then a "\r" line break, then the reason, as an error
    // box; the caller still gets result.saved.
    if (!result)
        ShowMessageBox(path + QStringLiteral("\r") + result.reason, mkError, false);
    return result.saved;
}
