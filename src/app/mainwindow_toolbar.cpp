// SPDX-License-Identifier: MIT
// The main window's toolbar: the Exit, Open, Browsing and Fit buttons in each language, the
// edit buttons and the picture's size.
#include "app/mainwindow.h"

#include <array>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/displaytexts.h"
#include "core/language.h"
#include "core/mergetexts.h"
#include "core/settings.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/widgetstyle.h"

using namespace mergetexts;

// Builds a 26-pixel row in the parent's layout: a raised bevel strip, one stacked page of buttons
// per language, the edit buttons panel and the picture's size label. The parent's layout must be a
// QVBoxLayout, because it is cast to one without a check.
void MainWindow::buildToolbar(QWidget *parent)
{
    auto *toolbarPanel = new QWidget(parent);
    toolbarPanel->setObjectName(QStringLiteral("toolbarPanel"));
    toolbarPanel->setFixedHeight(26);
    auto *row = new QHBoxLayout(toolbarPanel);
    row->setContentsMargins(0, 2, 4, 2);
    row->setSpacing(0);
    auto *strip = new QFrame(toolbarPanel);
    strip->setObjectName(QStringLiteral("toolbarBevelPanel"));
    strip->setFrameShape(QFrame::VLine);
    strip->setFrameShadow(QFrame::Raised);
    strip->setFixedWidth(10);
    row->addWidget(strip);

    // Pages are stacked in the order they are added, so English is page 0 and Russian is page 1.
    m_languagePages = new QStackedWidget(toolbarPanel);
    m_languagePages->setObjectName(QStringLiteral("_Notebook"));
    // Exit, Open and Browsing, then the Fit toggle, which mirrors the menu item.
    const auto page = [this](const char *name, const std::array<int, 4> &widths,
                             const std::array<QString, 4> &texts,
                             const std::array<QString, 4> &hints) {
        // Each call builds one page of four buttons in a fixed order: Exit, Open, Browsing, Fit.
        // Button i takes the i-th width, text, hint, colour and icon. The buttons are returned in
        // that same order, so the caller picks them by index.
        auto *buttonPage = new QWidget(m_languagePages);
        buttonPage->setObjectName(QString::fromLatin1(name));
        auto *buttons = new QHBoxLayout(buttonPage);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(2);
        const QColor colours[] = {Qt::red, QColor(0, 0, 0x80), QColor(0, 0x80, 0),
                                  QColor(0, 0x80, 0x80)};
        constexpr std::array icons{MenuImageExit, MenuImageOpen, MenuImageView,
                                   MenuImageFitPreview};
        std::array<QToolButton *, 4> made{};
        for (size_t i = 0; i < made.size(); ++i) {
            auto *b = new QToolButton(buttonPage);
            b->setAutoRaise(true);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setFixedSize(widths[i], 22);
            b->setText(texts[i]);
            // The same hint feeds both the tooltip and the status tip, each through its own
            // formatter.
            b->setToolTip(hintTooltip(hints[i]));
            b->setStatusTip(hintStatus(hints[i]));
            setProgramCursor(b, CursorHand);
            b->setIcon(imageMenu().icon(icons[i]));
            setTextColour(b, colours[i], QPalette::ButtonText);
            buttons->addWidget(b);
            made[i] = b;
        }
        // The stretch keeps the buttons packed to the left of the page.
        buttons->addStretch();
        m_languagePages->addWidget(buttonPage);
        return made;
    };
    const auto fitHint = [](std::uint8_t language) {
        return uiText(displaytexts::FitButtonHint, language);
    };
    const auto english =
        page("englishPanel", {58, 68, 83, 52},
             {QStringLiteral("Exit"), QStringLiteral("Open"), QStringLiteral("Browsing"),
              uiText(displaytexts::FitButton, 0)},
             {uiText(ExitButtonHint, 0), clickHint(uiText(ClickHereTo, 0) + uiText(OpenHint, 0)),
              uiText(ViewButtonHint, 0), fitHint(0)});
    // Each language has its own set of widths; the Russian texts are longer, so each Russian
    // button is wider.
    const auto russian =
        page("russianPanel", {68, 83, 88, 80},
             {QStringLiteral("Выйти"), QStringLiteral("Открыть"), QStringLiteral("Просмотр"),
              uiText(displaytexts::FitButton, 1)},
             {uiText(ExitButtonHint, 1), clickHint(uiText(ClickHereTo, 1) + uiText(OpenHint, 1)),
              uiText(ViewButtonHint, 1), fitHint(1)});
    m_exitEnglishButton = english[0];
    m_openEnglishButton = english[1];
    m_viewEnglishButton = english[2];
    m_fitEnglishButton = english[3];
    m_exitRussianButton = russian[0];
    m_openRussianButton = russian[1];
    m_viewRussianButton = russian[2];
    m_fitRussianButton = russian[3];
    // Both pages are wired the same way, so the buttons act alike whichever language page is
    // showing.
    for (QToolButton *b : {m_exitEnglishButton, m_exitRussianButton})
        connect(b, &QToolButton::clicked, this, &QWidget::close);
    for (QToolButton *b : {m_openEnglishButton, m_openRussianButton})
        connect(b, &QToolButton::clicked, this, &MainWindow::onOpenTriggered);
    for (QToolButton *b : {m_viewEnglishButton, m_viewRussianButton})
        connect(b, &QToolButton::clicked, this, &MainWindow::onViewTriggered);
    // Both Fit buttons get one object name and start from the setting. clicked fires only on user
    // clicks; it checks the menu action, whose toggled handler stores the setting and checks both
    // buttons.
    for (QToolButton *b : {m_fitEnglishButton, m_fitRussianButton}) {
        b->setObjectName(QStringLiteral("fitPreviewButton"));
        b->setCheckable(true);
        b->setChecked(g_settings.fitPreview != 0);
        connect(b, &QToolButton::clicked, this,
                [this](bool fit) { m_fitPreviewAction->setChecked(fit); });
    }
    // The page is as wide as its buttons (applyTexts), the edit buttons follow it and give
    // way first when the window is narrow.
    row->addWidget(m_languagePages);
    // buildEditButtons must create m_editButtonsPanel before it is added here. Its stretch of 1
    // gives it whatever width is left over.
    buildEditButtons(toolbarPanel);
    row->addWidget(m_editButtonsPanel, 1);

    m_pictureLabel =
        colouredLabel(toolbarPanel, "pictureLabel", Qt::gray, pixelFont("MS Sans Serif", 13));
    m_pictureLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_pictureLabel);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(toolbarPanel);
}
