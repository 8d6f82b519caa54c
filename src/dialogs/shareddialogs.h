// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

class QColorDialog;
class QFileDialog;
class QWidget;

// The toolkit's own (not the desktop's native) file and colour dialogs, relabelled with the
// program's texts in the dialog language. Qt resets the colour dialog's texts on a language
// change event, so they are applied again then.
void ApplyOpenDialogTexts(QFileDialog *dialog, std::uint8_t language);
void ApplySaveDialogTexts(QFileDialog *dialog, std::uint8_t language);
void ApplyColorDialogTexts(QColorDialog *dialog, std::uint8_t language);

// A preview pane of the highlighted picture, added as a column at the right of the dialog.
void AttachPicturePreview(QFileDialog *dialog);
// Empties the dialog's file name and its selection before a new run: the shared dialog would
// otherwise offer the names chosen last time (selectFile ignores an empty name).
void ClearFileName(QFileDialog *dialog);

// The three dialogs the main window owns and lends to other windows.
class TSharedDialogs
{
public:
    explicit TSharedDialogs(QWidget *owner);
    ~TSharedDialogs();

    QFileDialog *OpenDialog;
    QFileDialog *SaveDialog;
    QColorDialog *ColorDialog;

    // The type chosen last in an open dialog (1-based), shared by the main window and the
    // resize tool.
    int OpenTypeIndex = 1;
    // The save dialog's type list ("name|patterns|..."), built once at the main window's start.
    QString SaveFilter;
};
