// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QDialog>

#include "imaging/pictureedits.h"
#include "look/placement.h"
#include "windows/okclosebuttons.h"

class QLabel;
class QSpinBox;
class HoverButton;

// The crop rectangle of one picture in exact numbers: left, top, width and height in pixels
// of the turned and mirrored picture. The fields keep the rectangle inside the picture.
class CropDialog : public QDialog
{
    Q_OBJECT

public:
    CropDialog(const OwnerRect &owner, imaging::PictureSize oriented,
               std::optional<imaging::Rect> current, QWidget *parent = nullptr);

    imaging::Rect rectangle() const;
    void setRectangle(const imaging::Rect &r);

private:
    void buildUi();
    void applyTexts();
    void updateLimits();

    imaging::PictureSize m_oriented;
    QLabel *m_sizeLabel = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_topLabel = nullptr;
    QLabel *m_widthLabel = nullptr;
    QLabel *m_heightLabel = nullptr;
    QSpinBox *m_leftEdit = nullptr;
    QSpinBox *m_topEdit = nullptr;
    QSpinBox *m_widthEdit = nullptr;
    QSpinBox *m_heightEdit = nullptr;
    HoverButton *m_wholeButton = nullptr;
    OkCloseButtons m_buttons;

    friend class TestCropDialog;
};

// Opens the dialog over owner; the rectangle chosen, or nothing when the user closed it.
std::optional<imaging::Rect> askCropRectangle(const OwnerRect &owner, QWidget *parent,
                                              imaging::PictureSize oriented,
                                              std::optional<imaging::Rect> current);
