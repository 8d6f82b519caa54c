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

    // Loads every control from the settings, then selectImageParams.
    void showImageParams(int formatCode);
    // Hidden for BMP; otherwise shows the format's panel.
    void selectImageParams(int formatCode);
    void hideImageParams();

    int formatCode() const { return m_formatCode; }
    bool activated() const { return m_activated; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    void storeChange();

    int m_formatCode = 0;
    bool m_activated = false;

    QLabel *m_titleLabel = nullptr;
    QStackedWidget *m_pageControlPanel = nullptr;
    QWidget *m_gifPanel = nullptr;
    QWidget *m_jpegPanel = nullptr;
    QWidget *m_pngPanel = nullptr;
    HoverCheckBox *m_gifColorCheck = nullptr;
    HoverCheckBox *m_pngColorCheck = nullptr;
    QLabel *m_jpegLabel = nullptr;
    QLabel *m_jpegLowLabel = nullptr;
    QLabel *m_jpegHighLabel = nullptr;
    QLabel *m_jpegTitleLabel = nullptr;
    QScrollBar *m_jpegQualityBar = nullptr;
    QLabel *m_pngLevelLabel = nullptr;
    QComboBox *m_pngCombo = nullptr;
    QWidget *m_webpPanel = nullptr;
    QLabel *m_webpLabel = nullptr;
    QLabel *m_webpLowLabel = nullptr;
    QLabel *m_webpHighLabel = nullptr;
    QLabel *m_webpTitleLabel = nullptr;
    QScrollBar *m_webpQualityBar = nullptr;
    HoverCheckBox *m_webpLosslessCheck = nullptr;
    HoverCheckBox *m_webpColorCheck = nullptr;

    friend class TestViewer;
    friend class TestFormatOptionsPanel;
};

// The one instance, from start-up to the end (null before).
extern FormatOptionsPanel *g_formatOptionsPanel;

void showImageParams(int formatCode);
void selectImageParams(int formatCode);
void hideImageParams();
