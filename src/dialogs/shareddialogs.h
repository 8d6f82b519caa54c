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
void applyOpenDialogTexts(QFileDialog *dialog, std::uint8_t language);
void applySaveDialogTexts(QFileDialog *dialog, std::uint8_t language);
void applyColorDialogTexts(QColorDialog *dialog, std::uint8_t language);

// A preview pane of the highlighted picture, added as a column at the right of the dialog.
void attachPicturePreview(QFileDialog *dialog);
// Empties the dialog's file name and its selection before a new run: the shared dialog would
// otherwise offer the names chosen last time (selectFile ignores an empty name).
void clearFileName(QFileDialog *dialog);

// The dialogs the main window owns and lends to other windows.
class SharedDialogs
{
public:
    explicit SharedDialogs(QWidget *owner);
    ~SharedDialogs();

    QFileDialog *openDialog;
    QFileDialog *saveDialog;
    QColorDialog *colorDialog;
    // Opens and saves project files: no picture preview.
    QFileDialog *projectDialog;

    // The type chosen last in an open dialog (1-based), shared by the main window and the
    // resize tool.
    int openTypeIndex = 1;
    // The save dialog's type list ("name|patterns|..."), built once at the main window's start.
    QString saveFilter;
};
