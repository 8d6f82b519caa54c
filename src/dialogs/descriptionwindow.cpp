// SPDX-License-Identifier: MIT
#include "dialogs/descriptionwindow.h"

#include <string>

#include <QFile>
#include <QFrame>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "dialogs/descriptionpage.h"
#include "dialogs/helptexts.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/windowconventions.h"

namespace {

using namespace helptexts;

// Design size in pixels, applied before placement so the window is placed at its full size.
constexpr int DesignWidth = 484;
constexpr int DesignHeight = 303;
// Smallest allowed width and height, the same for both sides.
constexpr int MinimumSide = 123;
constexpr int PanelBorder = 5;
// Fixed height of the close button row below the page.
constexpr int ButtonRowHeight = 32;

// The page file could not be written; the program-wide handler reports it.
class DescriptionWriteError : public QuiltoraError
{
public:
    using QuiltoraError::QuiltoraError;
};

} // namespace

// Order matters: widgets exist before texts are applied to them, the size is set before placing
// over the owner, and the page is written last; a write failure throws out of the constructor, so
// the window is never shown and its destructor does not run.
DescriptionWindow::DescriptionWindow(const OwnerRect &owner, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("descriptionWindow"));
    buildUi();
    applyTexts();
    resize(DesignWidth, DesignHeight);
    setMinimumSize(MinimumSide, MinimumSide);
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
    writePage();
}

DescriptionWindow::~DescriptionWindow()
{
    // Removes the page file also when the window is destroyed without going through done.
    removePage();
}

void DescriptionWindow::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_generalPanel = new QFrame(this);
    m_generalPanel->setObjectName(QStringLiteral("generalPanel"));
    auto *general = new QVBoxLayout(m_generalPanel);
    general->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, 0);
    m_browser = new QTextBrowser(m_generalPanel);
    m_browser->setObjectName(QStringLiteral("browser"));
    m_browser->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Clicking a link in the page does not navigate the view away from it.
    m_browser->setOpenLinks(false);
    // The text view ignores the body's text colour; its palette gives the page's blue.
    QPalette page = m_browser->palette();
    // Blue text on pale yellow, the same colours the page body names.
    page.setColor(QPalette::Text, QColor(0x00, 0x00, 0xFF));
    page.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    m_browser->setPalette(page);
    general->addWidget(m_browser);
    outer->addWidget(m_generalPanel, 1);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    m_buttonPanel->setFixedHeight(ButtonRowHeight);
    m_closeButton = addCloseButtonRow(m_buttonPanel, PanelBorder);
    // reject goes through the overridden done, so closing with the button also removes the page
    // file.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    outer->addWidget(m_buttonPanel);

    setProgramCursor(this, CursorArrow);
    setProgramCursor(m_generalPanel, CursorArrow);
    setProgramCursor(m_buttonPanel, CursorArrow);
    setProgramCursor(m_browser->viewport(), CursorArrow);
    // The close button shows the hand cursor; every other part of the window shows the arrow.
    setProgramCursor(m_closeButton, CursorHand);
}

void DescriptionWindow::applyTexts()
{
    setWindowTitle(uiText(DescriptionTitle));
    m_closeButton->setText(uiText(Close));
    m_closeButton->setToolTip(hintTooltip(uiText(CloseHint)));
    m_closeButton->setStatusTip(hintStatus(uiText(CloseHint)));
}

void DescriptionWindow::writePage()
{
    const QByteArray page =
        buildDescriptionPage(g_descriptionPicturePath, g_programTitle, g_currentLanguage);
    QFile file(g_descriptionPagePath);
    // An open failure, a short write or a failed flush each throws with the path and the file's
    // error string; the handler for that error lies outside this window.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size() ||
        !file.flush())
        throw DescriptionWriteError(
            (g_descriptionPagePath + QStringLiteral(": ") + file.errorString()).toStdString());
    file.close();

    // The page names its code page in a meta tag that the text view does not read itself.
    if (!file.open(QIODevice::ReadOnly))
        throw DescriptionWriteError(
            (g_descriptionPagePath + QStringLiteral(": ") + file.errorString()).toStdString());
    QStringDecoder decoder("windows-1251");
    const QByteArray bytes = file.readAll();
    // The Latin-1 fallback mirrors the one used when encoding, so the same bytes map back to the
    // same characters.
    const QString html = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    // The base URL and search path let the page's relative image source resolve against the page's
    // own folder or the work folder.
    const QUrl base = QUrl::fromLocalFile(g_descriptionPagePath);
    m_browser->setSearchPaths({g_workFolder});
    m_browser->document()->setBaseUrl(base);
    m_browser->setHtml(html);
}

void DescriptionWindow::removePage()
{
    // The empty-path and existence checks make repeated calls harmless: after done removes the
    // file, the destructor's call finds nothing.
    if (!g_descriptionPagePath.isEmpty() && QFile::exists(g_descriptionPagePath))
        QFile::remove(g_descriptionPagePath);
}

void DescriptionWindow::done(int result)
{
    // The file goes before the dialog closes; the destructor's later removal then has nothing to
    // do.
    removePage();
    QDialog::done(result);
}

void showDescription(const OwnerRect &owner)
{
    // The window lives on the stack: exec blocks until it closes, then its destructor runs, and a
    // write error from the constructor propagates to the caller.
    DescriptionWindow window(owner);
    window.exec();
}
