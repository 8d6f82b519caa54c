// SPDX-License-Identifier: MIT
#include "dialogs/descriptionwindow.h"

#include <string>

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QSizeGrip>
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

constexpr int DesignWidth = 484;
constexpr int DesignHeight = 303;
constexpr int MinimumSide = 123;
constexpr int PanelBorder = 5;
constexpr int ButtonRowHeight = 32;

// The page file could not be written; the program-wide handler reports it.
class DescriptionWriteError : public QuiltoraError
{
public:
    using QuiltoraError::QuiltoraError;
};

} // namespace

TfrmDesc::TfrmDesc(const TOwnerRect &owner, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDesc"));
    buildUi();
    applyTexts();
    resize(DesignWidth, DesignHeight);
    setMinimumSize(MinimumSide, MinimumSide);
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
    writePage();
}

TfrmDesc::~TfrmDesc()
{
    removePage();
}

void TfrmDesc::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    pnlGeneralPanel = new QFrame(this);
    pnlGeneralPanel->setObjectName(QStringLiteral("pnlGeneralPanel"));
    auto *general = new QVBoxLayout(pnlGeneralPanel);
    general->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, 0);
    WebBrowser = new QTextBrowser(pnlGeneralPanel);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    WebBrowser->setOpenLinks(false);
    // The text view ignores the body's text colour; its palette gives the page's blue.
    QPalette page = WebBrowser->palette();
    page.setColor(QPalette::Text, QColor(0x00, 0x00, 0xFF));
    page.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    WebBrowser->setPalette(page);
    general->addWidget(WebBrowser);
    outer->addWidget(pnlGeneralPanel, 1);

    pnlButton = new QWidget(this);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    pnlButton->setFixedHeight(ButtonRowHeight);
    auto *row = new QHBoxLayout(pnlButton);
    row->setContentsMargins(PanelBorder, 3, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    btnClose = MakeCloseButton(pnlButton);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(btnClose, 0, Qt::AlignTop);
    row->addWidget(new QSizeGrip(pnlButton), 0, Qt::AlignBottom | Qt::AlignRight);
    outer->addWidget(pnlButton);

    SetZolvCursor(this, CUR3DARROW);
    SetZolvCursor(pnlGeneralPanel, CUR3DARROW);
    SetZolvCursor(pnlButton, CUR3DARROW);
    SetZolvCursor(WebBrowser->viewport(), CUR3DARROW);
    SetZolvCursor(btnClose, CUR3DHAND);
}

void TfrmDesc::applyTexts()
{
    setWindowTitle(Tx(DescriptionTitle));
    btnClose->setText(Tx(Close));
    btnClose->setToolTip(HintTooltip(Tx(CloseHint)));
    btnClose->setStatusTip(HintStatus(Tx(CloseHint)));
}

void TfrmDesc::writePage()
{
    const QByteArray page =
        BuildDescriptionPage(DescriptionPicturePath, ProgramTitle, CurrentLanguage);
    QFile file(DescriptionPagePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size() ||
        !file.flush())
        throw DescriptionWriteError(
            (DescriptionPagePath + QStringLiteral(": ") + file.errorString()).toStdString());
    file.close();

    // The page names its code page in a meta tag that the text view does not read itself.
    if (!file.open(QIODevice::ReadOnly))
        throw DescriptionWriteError(
            (DescriptionPagePath + QStringLiteral(": ") + file.errorString()).toStdString());
    QStringDecoder decoder("windows-1251");
    const QByteArray bytes = file.readAll();
    const QString html = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    const QUrl base = QUrl::fromLocalFile(DescriptionPagePath);
    WebBrowser->setSearchPaths({WorkFolder});
    WebBrowser->document()->setBaseUrl(base);
    WebBrowser->setHtml(html);
}

void TfrmDesc::removePage()
{
    if (!DescriptionPagePath.isEmpty() && QFile::exists(DescriptionPagePath))
        QFile::remove(DescriptionPagePath);
}

void TfrmDesc::done(int result)
{
    removePage();
    QDialog::done(result);
}

void ShowDescription(const TOwnerRect &owner)
{
    TfrmDesc window(owner);
    window.exec();
}
