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

// Set by the constructor; the free functions at the end of this file do nothing while it is still
// null.
FormatOptionsPanel *g_formatOptionsPanel = nullptr;

namespace {

// Indexed by format code. Entries 0 and 3 are empty, and selectImageParams refuses those codes
// before reading the array. FormatCount is the highest code, not the number of entries, which is
// six.
const char *const FormatNames[] = {
    "", "Graphics Interchange Format", "Joint Photographic Experts Group",
    "", "Portable Network Graphics",   "WebP Picture"};
constexpr int FormatCount = 5;

// Level rows: "None" red and "Best" navy at the left, the numbers right-aligned in black.
class LevelRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every row is 18 pixels high, whatever the font; only the width comes from the base delegate.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // Unselected rows get a fixed light background of their own rather than the palette's base
        // colour.
        painter->fillRect(option.rect,
                          selected ? option.palette.highlight() : QBrush(QColor(0xFF, 0xFB, 0xF0)));
        const int row = index.row();
        QColor text = Qt::black;
        int flags = Qt::AlignRight | Qt::AlignTop;
        QRect r = option.rect.adjusted(0, 0, -4, 0);
        // Rows 0 and 9 are the None and Best items that showImageParams adds around the numbers 1
        // to 8. They sit 7 pixels in from the left in their own colour, and the number rows end 4
        // pixels before the right edge.
        if (row == 0 || row == 9) {
            text = row == 0 ? QColor(Qt::red) : QColor(0, 0, 0x80);
            flags = Qt::AlignLeft | Qt::AlignTop;
            r = option.rect.adjusted(7, 0, 0, 0);
        }
        painter->save();
        painter->setFont(pixelFont("Tahoma", 15, true));
        // A selected number row takes the palette's highlighted text colour, while the None and
        // Best rows keep red and navy even when selected.
        painter->setPen(selected && row > 0 && row < 9 ? option.palette.highlightedText().color()
                                                       : text);
        painter->drawText(r, flags, index.data().toString().trimmed());
        painter->restore();
    }
};

} // namespace

// A tool window with only a title bar and none of its buttons, so Escape is the way to hide it. It
// is built once here and placed in the work area but not shown; selectImageParams shows it.
FormatOptionsPanel::FormatOptionsPanel(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    g_formatOptionsPanel = this;
    setObjectName(QStringLiteral("formatOptionsPanel"));
    buildUi();
    resize(313, 90);
    setProgramCursor(this, CursorArrow);
    WindowConventions::install(this, false)->place(WindowPlacement::WorkArea);
}

void FormatOptionsPanel::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFixedHeight(22);
    m_titleLabel->setFont(pixelFont("Times New Roman", 19, true));
    setTextColour(m_titleLabel, QColor(0x80, 0, 0x80));
    column->addWidget(m_titleLabel);
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Raised);
    column->addWidget(bevel);

    // The stacked pages are chosen later by widget pointer, not by index, so the order in which
    // they are added below does not matter.
    m_pageControlPanel = new QStackedWidget(this);
    m_pageControlPanel->setObjectName(QStringLiteral("pageControlPanel"));
    m_pageControlPanel->setContentsMargins(5, 5, 5, 5);
    column->addWidget(m_pageControlPanel, 1);

    const QColor maroon(0x80, 0, 0), blue(Qt::blue), navy(0, 0, 0x80);
    // Every check box reports its toggles to storeChange, which drops them unless the panel is
    // activated and no loading is under way.
    const auto checkBox = [this, blue](QWidget *parent, const char *name) {
        auto *box = new HoverCheckBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(pixelFont("Times New Roman", 16, false));
        setTextColour(box, blue);
        box->setFontColorMove(QColor(0, 0x80, 0x80));
        box->setFontStyleMove(FontStyle::Bold);
        setProgramCursor(box, CursorHand);
        connect(box, &QCheckBox::toggled, this, [this] { storeChange(); });
        return box;
    };

    m_gifPanel = new QWidget(m_pageControlPanel);
    m_gifPanel->setObjectName(QStringLiteral("gifPanel"));
    auto *gif = new QVBoxLayout(m_gifPanel);
    m_gifColorCheck = checkBox(m_gifPanel, "gifColorCheck");
    gif->addWidget(m_gifColorCheck);
    gif->addStretch();
    m_pageControlPanel->addWidget(m_gifPanel);

    m_jpegPanel = new QWidget(m_pageControlPanel);
    m_jpegPanel->setObjectName(QStringLiteral("jpegPanel"));
    auto *jpg = new QGridLayout(m_jpegPanel);
    jpg->setContentsMargins(4, 0, 4, 0);
    m_jpegLowLabel = new QLabel(m_jpegPanel);
    setTextColour(m_jpegLowLabel, maroon);
    m_jpegLowLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_jpegLabel = new QLabel(m_jpegPanel);
    m_jpegLabel->setObjectName(QStringLiteral("jpegLabel"));
    m_jpegLabel->setAlignment(Qt::AlignCenter);
    m_jpegLabel->setFont(pixelFont("Tahoma", 21, true));
    setTextColour(m_jpegLabel, navy);
    m_jpegHighLabel = new QLabel(m_jpegPanel);
    setTextColour(m_jpegHighLabel, maroon);
    m_jpegHighLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_jpegTitleLabel = new QLabel(m_jpegPanel);
    setTextColour(m_jpegTitleLabel, blue);
    // Quality runs from 0 to 100, one step per arrow key and 10 per page key; the event filter
    // installed below remaps the keys.
    m_jpegQualityBar = new QScrollBar(Qt::Horizontal, m_jpegPanel);
    m_jpegQualityBar->setObjectName(QStringLiteral("jpegQualityBar"));
    m_jpegQualityBar->setRange(0, 100);
    m_jpegQualityBar->setSingleStep(1);
    m_jpegQualityBar->setPageStep(10);
    // A scroll bar takes no focus of its own: the quality could only be set by mouse.
    m_jpegQualityBar->setFocusPolicy(Qt::StrongFocus);
    m_jpegQualityBar->installEventFilter(this);
    setProgramCursor(m_jpegQualityBar, CursorHand);
    // This handler writes the setting itself and does not pass through storeChange, so it neither
    // needs activation nor is stopped while loading; the cast to one byte holds because the range
    // ends at 100.
    connect(m_jpegQualityBar, &QScrollBar::valueChanged, this, [this](int value) {
        // The quality is stored at once, also before the window was activated.
        g_settings.jpegQuality = static_cast<std::uint8_t>(value);
        m_jpegLabel->setText(QString::number(value));
    });
    auto *top = new QHBoxLayout;
    top->addWidget(m_jpegLowLabel);
    top->addWidget(m_jpegLabel, 1);
    top->addWidget(m_jpegHighLabel);
    // Row 0 holds the Low, value and High labels above the bar in column 1; row 1 holds the title
    // in column 0 and the bar in column 1.
    jpg->addLayout(top, 0, 1);
    jpg->addWidget(m_jpegTitleLabel, 1, 0);
    jpg->addWidget(m_jpegQualityBar, 1, 1);
    jpg->setColumnStretch(1, 1);
    m_pageControlPanel->addWidget(m_jpegPanel);

    m_pngPanel = new QWidget(m_pageControlPanel);
    m_pngPanel->setObjectName(QStringLiteral("pngPanel"));
    auto *png = new QGridLayout(m_pngPanel);
    m_pngLevelLabel = new QLabel(m_pngPanel);
    setTextColour(m_pngLevelLabel, maroon);
    m_pngCombo = new QComboBox(m_pngPanel);
    m_pngCombo->setObjectName(QStringLiteral("cmbPng"));
    m_pngCombo->setItemDelegate(new LevelRows(m_pngCombo));
    // Eleven visible rows are enough to show all ten levels without scrolling.
    m_pngCombo->setMaxVisibleItems(11);
    m_pngCombo->setFont(pixelFont("Tahoma", 15, true));
    m_pngCombo->setMinimumWidth(110);
    setProgramCursor(m_pngCombo, CursorHand);
    // Unlike the quality bars, the level is stored only through storeChange, and so only while
    // activated.
    connect(m_pngCombo, &QComboBox::currentIndexChanged, this, [this] { storeChange(); });
    m_pngColorCheck = checkBox(m_pngPanel, "pngColorCheck");
    png->addWidget(m_pngLevelLabel, 0, 0);
    png->addWidget(m_pngCombo, 0, 1, Qt::AlignLeft);
    png->addWidget(m_pngColorCheck, 1, 0, 1, 2);
    png->setColumnStretch(1, 1);
    m_pageControlPanel->addWidget(m_pngPanel);

    // WebP: the quality row as for JPEG, then the lossless and transparency switches.
    m_webpPanel = new QWidget(m_pageControlPanel);
    m_webpPanel->setObjectName(QStringLiteral("webpPanel"));
    auto *webp = new QGridLayout(m_webpPanel);
    webp->setContentsMargins(4, 0, 4, 0);
    m_webpLowLabel = new QLabel(m_webpPanel);
    setTextColour(m_webpLowLabel, maroon);
    m_webpLowLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_webpLabel = new QLabel(m_webpPanel);
    m_webpLabel->setObjectName(QStringLiteral("webpLabel"));
    m_webpLabel->setAlignment(Qt::AlignCenter);
    m_webpLabel->setFont(pixelFont("Tahoma", 21, true));
    setTextColour(m_webpLabel, navy);
    m_webpHighLabel = new QLabel(m_webpPanel);
    setTextColour(m_webpHighLabel, maroon);
    m_webpHighLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_webpTitleLabel = new QLabel(m_webpPanel);
    setTextColour(m_webpTitleLabel, blue);
    m_webpQualityBar = new QScrollBar(Qt::Horizontal, m_webpPanel);
    m_webpQualityBar->setObjectName(QStringLiteral("webpQualityBar"));
    m_webpQualityBar->setRange(0, 100);
    m_webpQualityBar->setSingleStep(1);
    m_webpQualityBar->setPageStep(10);
    // A scroll bar takes no focus of its own: the quality could only be set by mouse.
    m_webpQualityBar->setFocusPolicy(Qt::StrongFocus);
    m_webpQualityBar->installEventFilter(this);
    setProgramCursor(m_webpQualityBar, CursorHand);
    connect(m_webpQualityBar, &QScrollBar::valueChanged, this, [this](int value) {
        g_settings.webpQuality = static_cast<std::uint8_t>(value);
        m_webpLabel->setText(QString::number(value));
    });
    m_webpLosslessCheck = checkBox(m_webpPanel, "webpLosslessCheck");
    m_webpColorCheck = checkBox(m_webpPanel, "webpColorCheck");
    auto *webpTop = new QHBoxLayout;
    webpTop->addWidget(m_webpLowLabel);
    webpTop->addWidget(m_webpLabel, 1);
    webpTop->addWidget(m_webpHighLabel);
    webp->addLayout(webpTop, 0, 1);
    webp->addWidget(m_webpTitleLabel, 1, 0);
    webp->addWidget(m_webpQualityBar, 1, 1);
    webp->addWidget(m_webpLosslessCheck, 2, 0, 1, 2);
    webp->addWidget(m_webpColorCheck, 3, 0, 1, 2);
    webp->setColumnStretch(1, 1);
    m_pageControlPanel->addWidget(m_webpPanel);
}

void FormatOptionsPanel::showImageParams(int formatCode)
{
    // Loading the controls must not store anything back.
    ReevaluationScope loading;
    // The tooltip is the ClickMeToSet text with its "%s" replaced by the yes or no text for the
    // box's present state.
    const auto hint = [](bool checked) {
        return hintTooltip(
            uiText(ClickMeToSet).replace(QLatin1String("%s"), uiText(YesNo, checked)));
    };
    m_gifColorCheck->setChecked(g_settings.gifTransparency != 0);
    m_gifColorCheck->setText(uiText(SaveTransparency));
    m_gifColorCheck->setToolTip(hint(m_gifColorCheck->isChecked()));
    m_jpegLowLabel->setText(uiText(Low));
    m_jpegHighLabel->setText(uiText(High));
    m_jpegTitleLabel->setText(uiText(Quality) + QStringLiteral("  "));
    m_jpegLabel->setText(QString::number(g_settings.jpegQuality));
    // setValue fires the bar's valueChanged handler, which writes the same quality back to the
    // settings; the value it writes was just read from them.
    m_jpegQualityBar->setValue(g_settings.jpegQuality);
    m_pngLevelLabel->setText(uiText(Level));
    // The combo is refilled on each call so that its None and Best texts follow the current
    // language. Its ten items make the index equal to pngLevel, so levels run from 0 to 9.
    m_pngCombo->clear();
    m_pngCombo->addItem(uiText(LevelNone));
    for (int level = 1; level <= 8; ++level)
        m_pngCombo->addItem(QString::number(level));
    m_pngCombo->addItem(uiText(LevelBest));
    // QComboBox gives a current index of -1 for a level beyond the last item, and storeChange
    // stores -1 as 0.
    m_pngCombo->setCurrentIndex(g_settings.pngLevel);
    m_pngColorCheck->setChecked(g_settings.pngTransparency != 0);
    m_pngColorCheck->setText(uiText(SaveTransparency));
    m_pngColorCheck->setToolTip(hint(m_pngColorCheck->isChecked()));
    m_webpLowLabel->setText(uiText(Low));
    m_webpHighLabel->setText(uiText(High));
    m_webpTitleLabel->setText(uiText(Quality) + QStringLiteral("  "));
    m_webpLabel->setText(QString::number(g_settings.webpQuality));
    m_webpQualityBar->setValue(g_settings.webpQuality);
    m_webpLosslessCheck->setChecked(g_settings.webpLossless != 0);
    m_webpLosslessCheck->setText(uiText(Lossless));
    m_webpLosslessCheck->setToolTip(hint(m_webpLosslessCheck->isChecked()));
    m_webpColorCheck->setChecked(g_settings.webpTransparency != 0);
    m_webpColorCheck->setText(uiText(SaveTransparency));
    m_webpColorCheck->setToolTip(hint(m_webpColorCheck->isChecked()));
    selectImageParams(formatCode);
}

void FormatOptionsPanel::selectImageParams(int formatCode)
{
    // Hidden first, so a refused code leaves the panel hidden and m_formatCode unchanged: codes 0,
    // 3 and 6 all return here.
    hide();
    if (formatCode == 3 || formatCode < 1 || formatCode > FormatCount)
        return;
    m_titleLabel->setText(QString::fromLatin1(FormatNames[formatCode]));
    // Holds the same code positions as FormatNames, with null where a code has no page.
    QWidget *const pages[] = {nullptr, m_gifPanel, m_jpegPanel, nullptr, m_pngPanel, m_webpPanel};
    m_pageControlPanel->setCurrentWidget(pages[formatCode]);
    // WebP's page has two more rows than the others. A tool window with a fixed border: with
    // no size to grow to, window managers offer no maximise either.
    setFixedSize(width(), formatCode == 5 ? 150 : 90);
    m_formatCode = formatCode;
    setWindowTitle(QLatin1Char(' ') + uiText(ParamsTitle));
    // Showing sends a Show event, which event() turns into m_activated = true.
    show();
}

void FormatOptionsPanel::hideImageParams()
{
    // Cleared so that toggles made while hidden, for example by a later load, are not stored
    // before the next showing.
    m_activated = false;
    hide();
}

void FormatOptionsPanel::storeChange()
{
    // Nothing is stored while the panel is not activated or while g_reevaluationGuard is set,
    // which happens during showImageParams' loading.
    if (!m_activated || g_reevaluationGuard)
        return;
    ReevaluationScope guard;
    const auto hint = [](bool checked) {
        return hintTooltip(
            uiText(ClickMeToSet).replace(QLatin1String("%s"), uiText(YesNo, checked)));
    };
    // Only the controls of the current format are stored, and the tooltips are refreshed for their
    // new state. Code 2 has nothing here, because its quality bar writes its own setting, as the
    // WebP bar does.
    if (m_formatCode == 1) {
        g_settings.gifTransparency = m_gifColorCheck->isChecked() ? 1 : 0;
        m_gifColorCheck->setToolTip(hint(m_gifColorCheck->isChecked()));
    } else if (m_formatCode == 4) {
        // std::max turns the -1 of a combo with no current item, such as right after clear(), into
        // level 0.
        g_settings.pngLevel = static_cast<std::uint8_t>(std::max(0, m_pngCombo->currentIndex()));
        g_settings.pngTransparency = m_pngColorCheck->isChecked() ? 1 : 0;
        m_pngColorCheck->setToolTip(hint(m_pngColorCheck->isChecked()));
    } else if (m_formatCode == 5) {
        g_settings.webpLossless = m_webpLosslessCheck->isChecked() ? 1 : 0;
        g_settings.webpTransparency = m_webpColorCheck->isChecked() ? 1 : 0;
        m_webpLosslessCheck->setToolTip(hint(m_webpLosslessCheck->isChecked()));
        m_webpColorCheck->setToolTip(hint(m_webpColorCheck->isChecked()));
    }
}

bool FormatOptionsPanel::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        // Changes are stored from the first activation after each showing on; a window
        // manager may not activate a tool window, so being shown counts too.
        m_activated = true;
        setWindowTitle(QLatin1Char(' ') + uiText(ParamsTitle));
    }
    return QWidget::event(event);
}

bool FormatOptionsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two quality bars have this filter installed; any other object, and any event that
    // is not a key press, takes the normal path.
    auto *bar = qobject_cast<QScrollBar *>(watched);
    if (!bar || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // A scroll bar's keys go the way it scrolls (Right lowers a horizontal one); the quality
    // reads Low to High from left to right, so Right and Up raise it.
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    // From a quality of 50: Right or Up gives 51, Left or Down gives 49, PageUp gives 60, PageDown
    // gives 40, Home gives 0 and End gives 100. triggerAction moves the bar, and its valueChanged
    // handler stores the new value.
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    // Other keys, such as Tab, go on to the bar and the window as usual.
    default:
        return QWidget::eventFilter(watched, event);
    }
    bar->triggerAction(action);
    // The key is swallowed, so the bar's own key handling does not move it a second time.
    return true;
}

void FormatOptionsPanel::keyPressEvent(QKeyEvent *event)
{
    // Escape hides the panel through hideImageParams, so activation is cleared as well.
    if (event->key() == Qt::Key_Escape) {
        hideImageParams();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Each free function hands its call to the one instance and does nothing before the constructor
// has run.
void showImageParams(int formatCode)
{
    if (g_formatOptionsPanel)
        g_formatOptionsPanel->showImageParams(formatCode);
}

void selectImageParams(int formatCode)
{
    if (g_formatOptionsPanel)
        g_formatOptionsPanel->selectImageParams(formatCode);
}

void hideImageParams()
{
    if (g_formatOptionsPanel)
        g_formatOptionsPanel->hideImageParams();
}
