// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollBar;
class QStackedWidget;
class HoverCheckBox;

// The small window that floats beside the save dialog with the parameters of the selected
// file type: transparency for GIF, quality for JPEG, level and transparency for PNG, quality,
// lossless and transparency for WebP. Every
// change goes straight into the settings. Made once at start-up, shown and hidden by the
// save dialog's events.
class FormatOptionsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FormatOptionsPanel(QWidget *parent = nullptr);

    // Loads every control from the settings, then SelectImageParams.
    void ShowImageParams(int formatCode);
    // Hidden for BMP; otherwise shows the format's panel.
    void SelectImageParams(int formatCode);
    void HideImageParams();

    int formatCode() const { return m_formatCode; }
    bool activated() const { return m_activated; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    void storeChange();

    int m_formatCode = 0;
    bool m_activated = false;

    QLabel *lblTitle = nullptr;
    QStackedWidget *pnlPageControl = nullptr;
    QWidget *pnlGif = nullptr;
    QWidget *pnlJpg = nullptr;
    QWidget *pnlPng = nullptr;
    HoverCheckBox *rcbGif_Color = nullptr;
    HoverCheckBox *rcbPng_Color = nullptr;
    QLabel *lblJpg = nullptr;
    QLabel *lblJpg_Low = nullptr;
    QLabel *lblJpg_High = nullptr;
    QLabel *lblJpg_Title = nullptr;
    QScrollBar *scbJpg = nullptr;
    QLabel *lblPng_Level = nullptr;
    QComboBox *cmbPng = nullptr;
    QWidget *pnlWebp = nullptr;
    QLabel *lblWebp = nullptr;
    QLabel *lblWebp_Low = nullptr;
    QLabel *lblWebp_High = nullptr;
    QLabel *lblWebp_Title = nullptr;
    QScrollBar *scbWebp = nullptr;
    HoverCheckBox *rcbWebp_Lossless = nullptr;
    HoverCheckBox *rcbWebp_Color = nullptr;

    friend class TestViewer;
};

// The one instance, from start-up to the end (null before).
extern FormatOptionsPanel *g_formatOptionsPanel;

void ShowImageParams(int formatCode);
void SelectImageParams(int formatCode);
void HideImageParams();
