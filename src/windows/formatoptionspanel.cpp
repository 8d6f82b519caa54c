// SPDX-License-Identifier: MIT
#include "windows/formatoptionspanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "windows/viewtexts.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "look/hovercheckbox.h"
#include "look/cursors.h"
#include "look/windowconventions.h"
#include "look/widgetstyle.h"

using namespace viewtexts;

FormatOptionsPanel *g_formatOptionsPanel = nullptr;

namespace {

const char *const FormatNames[] = {"",
                                   "Graphics Interchange Format",
                                   "Joint Photographic Experts Group",
                                   "",
                                   "Portable Network Graphics",
                                   "WebP Picture"};
constexpr int FormatCount = 5;

// Level rows: "None" red and "Best" navy at the left, the numbers right-aligned in black.
class LevelRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight()
                                                : QBrush(QColor(0xFF, 0xFB, 0xF0)));
        const int row = index.row();
        QColor text = Qt::black;
        int flags = Qt::AlignRight | Qt::AlignTop;
        QRect r = option.rect.adjusted(0, 0, -4, 0);
        if (row == 0 || row == 9) {
            text = row == 0 ? QColor(Qt::red) : QColor(0, 0, 0x80);
            flags = Qt::AlignLeft | Qt::AlignTop;
            r = option.rect.adjusted(7, 0, 0, 0);
        }
        painter->save();
        painter->setFont(PixelFont("Tahoma", 15, true));
        painter->setPen(selected && row > 0 && row < 9 ? option.palette.highlightedText().color()
                                                       : text);
        painter->drawText(r, flags, index.data().toString().trimmed());
        painter->restore();
    }
};

} // namespace

FormatOptionsPanel::FormatOptionsPanel(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint |
                                                              Qt::CustomizeWindowHint |
                                                              Qt::WindowTitleHint)
{
    g_formatOptionsPanel = this;
    setObjectName(QStringLiteral("frmImgPrm"));
    buildUi();
    resize(313, 90);
    SetZolvCursor(this, CUR3DARROW);
    WindowConventions::install(this, false)->place(WindowPlacement::WorkArea);
}

void FormatOptionsPanel::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFixedHeight(22);
    lblTitle->setFont(PixelFont("Times New Roman", 19, true));
    SetTextColour(lblTitle, QColor(0x80, 0, 0x80));
    column->addWidget(lblTitle);
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Raised);
    column->addWidget(bevel);

    pnlPageControl = new QStackedWidget(this);
    pnlPageControl->setObjectName(QStringLiteral("pnlPageControl"));
    pnlPageControl->setContentsMargins(5, 5, 5, 5);
    column->addWidget(pnlPageControl, 1);

    const QColor maroon(0x80, 0, 0), blue(Qt::blue), navy(0, 0, 0x80);
    const auto checkBox = [this, blue](QWidget *parent, const char *name) {
        auto *box = new HoverCheckBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(PixelFont("Times New Roman", 16, false));
        SetTextColour(box, blue);
        box->setFontColorMove(QColor(0, 0x80, 0x80));
        box->setFontStyleMove(TFontStyle::Bold);
        SetZolvCursor(box, CUR3DHAND);
        connect(box, &QCheckBox::toggled, this, [this] { storeChange(); });
        return box;
    };

    pnlGif = new QWidget(pnlPageControl);
    pnlGif->setObjectName(QStringLiteral("pnlGif"));
    auto *gif = new QVBoxLayout(pnlGif);
    rcbGif_Color = checkBox(pnlGif, "rcbGif_Color");
    gif->addWidget(rcbGif_Color);
    gif->addStretch();
    pnlPageControl->addWidget(pnlGif);

    pnlJpg = new QWidget(pnlPageControl);
    pnlJpg->setObjectName(QStringLiteral("pnlJpg"));
    auto *jpg = new QGridLayout(pnlJpg);
    jpg->setContentsMargins(4, 0, 4, 0);
    lblJpg_Low = new QLabel(pnlJpg);
    SetTextColour(lblJpg_Low, maroon);
    lblJpg_Low->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblJpg = new QLabel(pnlJpg);
    lblJpg->setObjectName(QStringLiteral("lblJpg"));
    lblJpg->setAlignment(Qt::AlignCenter);
    lblJpg->setFont(PixelFont("Tahoma", 21, true));
    SetTextColour(lblJpg, navy);
    lblJpg_High = new QLabel(pnlJpg);
    SetTextColour(lblJpg_High, maroon);
    lblJpg_High->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lblJpg_Title = new QLabel(pnlJpg);
    SetTextColour(lblJpg_Title, blue);
    scbJpg = new QScrollBar(Qt::Horizontal, pnlJpg);
    scbJpg->setObjectName(QStringLiteral("scbJpg"));
    scbJpg->setRange(0, 100);
    scbJpg->setSingleStep(1);
    scbJpg->setPageStep(10);
    SetZolvCursor(scbJpg, CUR3DHAND);
    connect(scbJpg, &QScrollBar::valueChanged, this, [this](int value) {
        // The quality is stored at once, also before the window was activated.
        Settings.JPG_Quality = static_cast<std::uint8_t>(value);
        lblJpg->setText(QString::number(value));
    });
    auto *top = new QHBoxLayout;
    top->addWidget(lblJpg_Low);
    top->addWidget(lblJpg, 1);
    top->addWidget(lblJpg_High);
    jpg->addLayout(top, 0, 1);
    jpg->addWidget(lblJpg_Title, 1, 0);
    jpg->addWidget(scbJpg, 1, 1);
    jpg->setColumnStretch(1, 1);
    pnlPageControl->addWidget(pnlJpg);

    pnlPng = new QWidget(pnlPageControl);
    pnlPng->setObjectName(QStringLiteral("pnlPng"));
    auto *png = new QGridLayout(pnlPng);
    lblPng_Level = new QLabel(pnlPng);
    SetTextColour(lblPng_Level, maroon);
    cmbPng = new QComboBox(pnlPng);
    cmbPng->setObjectName(QStringLiteral("cmbPng"));
    cmbPng->setItemDelegate(new LevelRows(cmbPng));
    cmbPng->setMaxVisibleItems(11);
    cmbPng->setFont(PixelFont("Tahoma", 15, true));
    cmbPng->setMinimumWidth(110);
    SetZolvCursor(cmbPng, CUR3DHAND);
    connect(cmbPng, &QComboBox::currentIndexChanged, this, [this] { storeChange(); });
    rcbPng_Color = checkBox(pnlPng, "rcbPng_Color");
    png->addWidget(lblPng_Level, 0, 0);
    png->addWidget(cmbPng, 0, 1, Qt::AlignLeft);
    png->addWidget(rcbPng_Color, 1, 0, 1, 2);
    png->setColumnStretch(1, 1);
    pnlPageControl->addWidget(pnlPng);

    // WebP: the quality row as for JPEG, then the lossless and transparency switches.
    pnlWebp = new QWidget(pnlPageControl);
    pnlWebp->setObjectName(QStringLiteral("pnlWebp"));
    auto *webp = new QGridLayout(pnlWebp);
    webp->setContentsMargins(4, 0, 4, 0);
    lblWebp_Low = new QLabel(pnlWebp);
    SetTextColour(lblWebp_Low, maroon);
    lblWebp_Low->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblWebp = new QLabel(pnlWebp);
    lblWebp->setObjectName(QStringLiteral("lblWebp"));
    lblWebp->setAlignment(Qt::AlignCenter);
    lblWebp->setFont(PixelFont("Tahoma", 21, true));
    SetTextColour(lblWebp, navy);
    lblWebp_High = new QLabel(pnlWebp);
    SetTextColour(lblWebp_High, maroon);
    lblWebp_High->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lblWebp_Title = new QLabel(pnlWebp);
    SetTextColour(lblWebp_Title, blue);
    scbWebp = new QScrollBar(Qt::Horizontal, pnlWebp);
    scbWebp->setObjectName(QStringLiteral("scbWebp"));
    scbWebp->setRange(0, 100);
    scbWebp->setSingleStep(1);
    scbWebp->setPageStep(10);
    SetZolvCursor(scbWebp, CUR3DHAND);
    connect(scbWebp, &QScrollBar::valueChanged, this, [this](int value) {
        Settings.WEBP_Quality = static_cast<std::uint8_t>(value);
        lblWebp->setText(QString::number(value));
    });
    rcbWebp_Lossless = checkBox(pnlWebp, "rcbWebp_Lossless");
    rcbWebp_Color = checkBox(pnlWebp, "rcbWebp_Color");
    auto *webpTop = new QHBoxLayout;
    webpTop->addWidget(lblWebp_Low);
    webpTop->addWidget(lblWebp, 1);
    webpTop->addWidget(lblWebp_High);
    webp->addLayout(webpTop, 0, 1);
    webp->addWidget(lblWebp_Title, 1, 0);
    webp->addWidget(scbWebp, 1, 1);
    webp->addWidget(rcbWebp_Lossless, 2, 0, 1, 2);
    webp->addWidget(rcbWebp_Color, 3, 0, 1, 2);
    webp->setColumnStretch(1, 1);
    pnlPageControl->addWidget(pnlWebp);
}

void FormatOptionsPanel::ShowImageParams(int formatCode)
{
    // Loading the controls must not store anything back.
    ReevaluationScope loading;
    const auto hint = [](bool checked) {
        return HintTooltip(Tx(ClickMeToSet).replace(QLatin1String("%s"), Tx(YesNo, checked)));
    };
    rcbGif_Color->setChecked(Settings.GIF_Color != 0);
    rcbGif_Color->setText(Tx(SaveTransparency));
    rcbGif_Color->setToolTip(hint(rcbGif_Color->isChecked()));
    lblJpg_Low->setText(Tx(Low));
    lblJpg_High->setText(Tx(High));
    lblJpg_Title->setText(Tx(Quality) + QStringLiteral("  "));
    lblJpg->setText(QString::number(Settings.JPG_Quality));
    scbJpg->setValue(Settings.JPG_Quality);
    lblPng_Level->setText(Tx(Level));
    cmbPng->clear();
    cmbPng->addItem(Tx(LevelNone));
    for (int level = 1; level <= 8; ++level)
        cmbPng->addItem(QString::number(level));
    cmbPng->addItem(Tx(LevelBest));
    cmbPng->setCurrentIndex(Settings.PNG_Level);
    rcbPng_Color->setChecked(Settings.PNG_Color != 0);
    rcbPng_Color->setText(Tx(SaveTransparency));
    rcbPng_Color->setToolTip(hint(rcbPng_Color->isChecked()));
    lblWebp_Low->setText(Tx(Low));
    lblWebp_High->setText(Tx(High));
    lblWebp_Title->setText(Tx(Quality) + QStringLiteral("  "));
    lblWebp->setText(QString::number(Settings.WEBP_Quality));
    scbWebp->setValue(Settings.WEBP_Quality);
    rcbWebp_Lossless->setChecked(Settings.WEBP_Lossless != 0);
    rcbWebp_Lossless->setText(Tx(Lossless));
    rcbWebp_Lossless->setToolTip(hint(rcbWebp_Lossless->isChecked()));
    rcbWebp_Color->setChecked(Settings.WEBP_Color != 0);
    rcbWebp_Color->setText(Tx(SaveTransparency));
    rcbWebp_Color->setToolTip(hint(rcbWebp_Color->isChecked()));
    SelectImageParams(formatCode);
}

void FormatOptionsPanel::SelectImageParams(int formatCode)
{
    hide();
    if (formatCode == 3 || formatCode < 1 || formatCode > FormatCount)
        return;
    lblTitle->setText(QString::fromLatin1(FormatNames[formatCode]));
    QWidget *const pages[] = {nullptr, pnlGif, pnlJpg, nullptr, pnlPng, pnlWebp};
    pnlPageControl->setCurrentWidget(pages[formatCode]);
    // WebP's page has two more rows than the others.
    resize(width(), formatCode == 5 ? 150 : 90);
    m_formatCode = formatCode;
    setWindowTitle(QLatin1Char(' ') + Tx(ParamsTitle));
    show();
}

void FormatOptionsPanel::HideImageParams()
{
    m_activated = false;
    hide();
}

void FormatOptionsPanel::storeChange()
{
    if (!m_activated || ReevaluationGuard)
        return;
    ReevaluationScope guard;
    const auto hint = [](bool checked) {
        return HintTooltip(Tx(ClickMeToSet).replace(QLatin1String("%s"), Tx(YesNo, checked)));
    };
    if (m_formatCode == 1) {
        Settings.GIF_Color = rcbGif_Color->isChecked() ? 1 : 0;
        rcbGif_Color->setToolTip(hint(rcbGif_Color->isChecked()));
    } else if (m_formatCode == 4) {
        Settings.PNG_Level = static_cast<std::uint8_t>(std::max(0, cmbPng->currentIndex()));
        Settings.PNG_Color = rcbPng_Color->isChecked() ? 1 : 0;
        rcbPng_Color->setToolTip(hint(rcbPng_Color->isChecked()));
    } else if (m_formatCode == 5) {
        Settings.WEBP_Lossless = rcbWebp_Lossless->isChecked() ? 1 : 0;
        Settings.WEBP_Color = rcbWebp_Color->isChecked() ? 1 : 0;
        rcbWebp_Lossless->setToolTip(hint(rcbWebp_Lossless->isChecked()));
        rcbWebp_Color->setToolTip(hint(rcbWebp_Color->isChecked()));
    }
}

bool FormatOptionsPanel::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        // Changes are stored from the first activation after each showing on; a window
        // manager may not activate a tool window, so being shown counts too.
        m_activated = true;
        setWindowTitle(QLatin1Char(' ') + Tx(ParamsTitle));
    }
    return QWidget::event(event);
}

void FormatOptionsPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        HideImageParams();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShowImageParams(int formatCode)
{
    if (g_formatOptionsPanel)
        g_formatOptionsPanel->ShowImageParams(formatCode);
}

void SelectImageParams(int formatCode)
{
    if (g_formatOptionsPanel)
        g_formatOptionsPanel->SelectImageParams(formatCode);
}

void HideImageParams()
{
    if (g_formatOptionsPanel)
        g_formatOptionsPanel->HideImageParams();
}
