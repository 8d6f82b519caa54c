// SPDX-License-Identifier: MIT
// The main window's controls: the panels under the menus, the work area and the status line.
#include "app/mainwindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/edittexts.h"
#include "core/language.h"
#include "core/settings.h"
#include "look/cropoverlay.h"
#include "look/cursors.h"
#include "look/hovershadowlabel.h"
#include "look/pictureview.h"
#include "look/widgetstyle.h"

namespace {

// Makes a raised horizontal line of a fixed height; buildUi uses it for the 1-pixel and 2-pixel
// separators.
QFrame *bevel(QWidget *parent, int height)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);
    line->setFixedHeight(height);
    return line;
}

// With the Line setting on, rows with an odd index get the light 3-D colour.
class StripedRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Reads g_settings on every paint, so changing the Line setting only needs a repaint, which
    // onOptionsTriggered requests. Rows 1, 3, 5 and so on are filled first, so the base paint
    // draws the selection and text over the stripe.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (g_settings.stripedRows && index.row() % 2 == 1)
            painter->fillRect(option.rect, QColor(0xE3, 0xE3, 0xE3)); // the light 3-D colour
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

// The menus are built first. After that, buildToolbar, buildWorkArea and buildStatusLine each
// append their own panel to generalPanel's layout, so the order of these calls is the
// top-to-bottom order on screen.
void MainWindow::buildUi()
{
    buildMenus();

    auto *generalPanel = new QWidget(this);
    generalPanel->setObjectName(QStringLiteral("generalPanel"));
    auto *column = new QVBoxLayout(generalPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bevel(generalPanel, 1)); // BevelMenu
    buildToolbar(generalPanel);
    column->addWidget(bevel(generalPanel, 2)); // BevelForm
    buildWorkArea(generalPanel);
    buildStatusLine(generalPanel);
    setCentralWidget(generalPanel);
    setProgramCursor(this, CursorArrow);
}

// The body stack's first page is the information label and its second is the working panel.
// addPictures switches to the working panel once pictures are added.
void MainWindow::buildWorkArea(QWidget *parent)
{
    m_bodyPanel = new QStackedWidget(parent);
    m_informationLabel = makeInformationLabel(m_bodyPanel);
    m_bodyPanel->addWidget(m_informationLabel);

    m_workingPanel = new QFrame(m_bodyPanel);
    m_workingPanel->setObjectName(QStringLiteral("workingPanel"));
    auto *row = new QHBoxLayout(m_workingPanel);
    row->setContentsMargins(5, 5, 5, 5);
    m_splitter = new QSplitter(Qt::Horizontal, m_workingPanel);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setOpaqueResize(true);
    m_splitter->setHandleWidth(3);
    m_splitter->setChildrenCollapsible(false);

    m_listView = new QListWidget(m_splitter);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setMinimumWidth(66);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setItemDelegate(new StripedRows(m_listView));
    // applyThumbnailSize works on m_listView, so it must come after the list is created.
    applyThumbnailSize();
    m_listView->setDragDropMode(QAbstractItemView::InternalMove);
    m_listView->setDefaultDropAction(Qt::MoveAction);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list's background uses the tooltip base colour.
    QPalette tip = m_listView->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    m_listView->setPalette(tip);
    connect(m_listView, &QListWidget::currentRowChanged, this, &MainWindow::listViewSelectItem);
    // The user can take the highlight away (Ctrl+click, a click below the rows) and give it
    // back to the current row: the commands follow what the list shows as selected.
    connect(m_listView, &QListWidget::itemSelectionChanged, this, [this] {
        // While m_selectionGuard is set, selection changes are ignored.
        if (m_selectionGuard)
            return;
        const QList<QListWidgetItem *> selected = m_listView->selectedItems();
        if (selected.isEmpty()) {
            // Losing the highlight clears the selection only if one was set, so an empty selection
            // repeated does not refresh the command states again.
            if (m_list.selected()) {
                m_list.setSelected(std::nullopt);
                updateCommandStates();
            }
            return;
        }
        const int row = m_listView->row(selected.first());
        // The item is selected again only when its row differs from the one already recorded, so
        // re-highlighting the current row does nothing.
        if (m_list.selected() != row)
            listViewSelectItem(row);
    });
    connect(m_listView, &QWidget::customContextMenuRequested, this, &MainWindow::listViewMouseDown);
    // Rows dragged within the list reorder it as Move does.
    connect(m_listView->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        // Queued, so the rows are read back after the model has finished its move and the drop has
        // returned to the event loop.
        QMetaObject::invokeMethod(
            this, [this] { syncRowsFromList(); }, Qt::QueuedConnection);
    });

    m_preview = new PictureView(m_splitter);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFrameShape(QFrame::NoFrame);
    m_preview->setMinimumWidth(66);
    // The preview takes no focus, so the keyboard stays with the list.
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setFitting(g_settings.fitPreview != 0);
    m_preview->setSmooth(g_settings.smooth != 0);
    m_cropOverlay = new CropOverlay(m_preview);
    connect(m_cropOverlay, &CropOverlay::applied, this, [this](const imaging::Rect &frame) {
        leaveCropFrame();
        // The crop applies only if the selection is still the picture the frame was opened on. For
        // example, a frame opened on row 2 with the selection since moved to row 3 applies
        // nothing.
        if (m_list.selected() == m_cropIndex)
            applyCrop(m_cropIndex, frame);
    });
    connect(m_cropOverlay, &CropOverlay::cancelled, this, [this] {
        leaveCropFrame();
        // A cancelled frame restores the selected picture's preview; with nothing selected,
        // nothing is shown.
        if (const std::optional<int> selected = m_list.selected())
            showPreview(*selected);
    });
    // Another picture in the preview (a selection, an edit, an undo) ends the frame.
    connect(m_preview, &PictureView::pictureChanged, this, [this] {
        // Only the crop hint is replaced, and only once no frame is shown; any other hint stays.
        // The status line goes back to m_statusDefaultPage, which addPictures sets to 0.
        if (!cropFrameShown() && m_hintLabel->text() == uiText(edittexts::CropFrameHint))
            showStatusPage(m_statusDefaultPage);
    });

    m_splitter->addWidget(m_listView);
    m_splitter->addWidget(m_preview);
    // The preview takes all extra width. The split starts at 222 pixels for the list and 400 for
    // the preview, and handle(1) is the handle between the two.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({222, 400});
    setProgramCursor(m_splitter->handle(1), CursorSizeHorizontal);
    setProgramCursor(m_preview, CursorArrow);
    row->addWidget(m_splitter);
    m_bodyPanel->addWidget(m_workingPanel);
    // A stretch of 1 makes the work area take all height the fixed-height panels leave.
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(m_bodyPanel, 1);
}

void MainWindow::applyThumbnailSize()
{
    // An invalid size is the style's small icon size: the row height the list always had.
    m_listView->setIconSize(g_settings.largeThumbnails ? QSize(48, 48) : QSize());
}

// Builds a 20-pixel sunken panel holding a stack of three pages, in the order added: 0 is the info
// line (total, width, height, minimum), 1 is the hint label and 2 is the start panel.
// showStatusPage chooses between them.
void MainWindow::buildStatusLine(QWidget *parent)
{
    auto *statusBarPanel = new QFrame(parent);
    statusBarPanel->setObjectName(QStringLiteral("statusBarPanel"));
    statusBarPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBarPanel->setFixedHeight(20);
    auto *holder = new QHBoxLayout(statusBarPanel);
    holder->setContentsMargins(1, 1, 1, 1);
    m_statusPages = new QStackedWidget(statusBarPanel);
    m_statusPages->setObjectName(QStringLiteral("_nbStatusBar"));
    holder->addWidget(m_statusPages);

    const QColor maroon(0x80, 0, 0), navy(0, 0, 0x80);
    auto *infoPanel = new QWidget(m_statusPages);
    infoPanel->setObjectName(QStringLiteral("infoPanel"));
    auto *info = new QHBoxLayout(infoPanel);
    info->setContentsMargins(4, 0, 4, 0);
    info->setSpacing(0);
    const QFont titleFont = pixelFont("MS Sans Serif", 11);
    const QFont valueFont = pixelFont("Tahoma", 15, true);
    m_totalTitleLabel = colouredLabel(infoPanel, "totalTitleLabel", maroon, titleFont);
    m_totalLabel = colouredLabel(infoPanel, "totalLabel", navy, valueFont);
    auto *divider = new QFrame(infoPanel);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Raised);
    m_widthTitleLabel = colouredLabel(infoPanel, "widthTitleLabel", maroon, titleFont);
    m_widthLabel = colouredLabel(infoPanel, "widthLabel", Qt::black, valueFont);
    m_heightTitleLabel = colouredLabel(infoPanel, "heightTitleLabel", maroon, titleFont);
    m_heightLabel = colouredLabel(infoPanel, "heightLabel", Qt::black, valueFont);
    const QFont grey = pixelFont("Times New Roman", 12);
    m_minimumLabel = colouredLabel(infoPanel, "minimumLabel", Qt::gray, grey);
    // The colons use a bold copy of the title font.
    QFont colonFont = titleFont;
    colonFont.setBold(true);
    // The info line reads: total, a divider, then width: value, height: value and the minimum in
    // parentheses, with a stretch before the size grip.
    info->addWidget(m_totalTitleLabel);
    info->addWidget(m_totalLabel);
    info->addSpacing(6);
    info->addWidget(divider);
    info->addSpacing(6);
    info->addWidget(m_widthTitleLabel);
    auto *widthColon = colouredLabel(infoPanel, "widthColonLabel", Qt::black, colonFont);
    widthColon->setText(QStringLiteral(":"));
    info->addWidget(widthColon);
    info->addWidget(m_widthLabel);
    auto *comma = colouredLabel(infoPanel, "commaLabel", Qt::black, titleFont);
    comma->setText(QStringLiteral(", "));
    info->addWidget(comma);
    info->addWidget(m_heightTitleLabel);
    auto *heightColon = colouredLabel(infoPanel, "heightColonLabel", Qt::black, colonFont);
    heightColon->setText(QStringLiteral(":"));
    info->addWidget(heightColon);
    info->addWidget(m_heightLabel);
    auto *open = colouredLabel(infoPanel, "openLabel", Qt::gray, grey);
    open->setText(QStringLiteral("("));
    auto *close = colouredLabel(infoPanel, "closeLabel", Qt::gray, grey);
    close->setText(QStringLiteral(")"));
    info->addSpacing(4);
    info->addWidget(open);
    info->addWidget(m_minimumLabel);
    info->addWidget(close);
    info->addStretch();
    // The info page and the start page each carry their own size grip, since only one page shows
    // at a time.
    auto *resizeImage = new QSizeGrip(infoPanel);
    resizeImage->setObjectName(QStringLiteral("resizeImage"));
    info->addWidget(resizeImage, 0, Qt::AlignBottom | Qt::AlignRight);
    // Narrower than its texts, the line cuts them off at the right instead of stacking them.
    QScrollArea *infoClip = clipArea(m_statusPages, "infoClip");
    infoClip->setWidget(infoPanel);
    m_statusPages->addWidget(infoClip);

    // The hint page is a single centred blue label.
    m_hintLabel = colouredLabel(m_statusPages, "hintLabel", Qt::blue,
                                pixelFont("Times New Roman", 15, false, true));
    m_hintLabel->setAlignment(Qt::AlignCenter);
    m_statusPages->addWidget(m_hintLabel);

    auto *startPanel = new QWidget(m_statusPages);
    startPanel->setObjectName(QStringLiteral("startPanel"));
    auto *start = new QHBoxLayout(startPanel);
    start->setContentsMargins(4, 0, 0, 0);
    m_statusStartLabel = colouredLabel(startPanel, "statusStartLabel", QColor(0x80, 0, 0x80),
                                       pixelFont("Tahoma", 13));
    m_statusStartLabel->setAlignment(Qt::AlignCenter);
    start->addWidget(m_statusStartLabel, 1);
    auto *startResizeImage = new QSizeGrip(startPanel);
    startResizeImage->setObjectName(QStringLiteral("startResizeImage"));
    start->addWidget(startResizeImage, 0, Qt::AlignBottom | Qt::AlignRight);
    m_statusPages->addWidget(startPanel);

    // The status panel is added last, so it sits at the bottom of the column.
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(statusBarPanel);
}
