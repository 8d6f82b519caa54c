// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "core/language.h"

class QFormLayout;

// The program's own properties window for a picture file, for desktops whose file manager
// offers none: name, folder, size, dates, picture size and format. A picture with no file
// behind it (pasted from the clipboard) shows its name, picture size and bit depth only.
class FilePropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    FilePropertiesDialog(QWidget *owner, const QString &path, int width, int height);
    // bitDepth: bits per pixel of the picture as it came, 0 when not known (no row then).
    FilePropertiesDialog(QWidget *owner, const QString &name, QSize pixels, int bitDepth);

private:
    // The window both kinds share: its flags, name and empty form.
    explicit FilePropertiesDialog(QWidget *owner);
    void addRow(const CatalogueText &label, const QString &value);
    void finish(const QString &name);

    QFormLayout *m_form = nullptr;
};

void showFilePropertiesDialog(QWidget *owner, const QString &path, int width, int height);
void showPicturePropertiesDialog(QWidget *owner, const QString &name, QSize pixels, int bitDepth);
