// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

// The program's own properties window for a picture file, for desktops whose file manager
// offers none: name, folder, size, dates, picture size and format.
class FilePropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    FilePropertiesDialog(QWidget *owner, const QString &path, int width, int height);
};

void showFilePropertiesDialog(QWidget *owner, const QString &path, int width, int height);
