// SPDX-License-Identifier: MIT
#include "dialogs/filepropertiesdialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/language.h"
#include "look/textfit.h"
#include "look/windowconventions.h"

namespace {
namespace text {
constexpr CatalogueText Title = {"Properties", "Свойства"};
constexpr CatalogueText Name = {"Name:", "Имя:"};
constexpr CatalogueText Folder = {"Folder:", "Папка:"};
constexpr CatalogueText Size = {"Size:", "Размер:"};
constexpr CatalogueText Bytes = {"%1 bytes", "%1 байт"};
constexpr CatalogueText Created = {"Created:", "Создан:"};
constexpr CatalogueText Modified = {"Modified:", "Изменен:"};
constexpr CatalogueText Picture = {"Picture:", "Изображение:"};
constexpr CatalogueText Format = {"Format:", "Формат:"};
constexpr CatalogueText Close = {"Close", "Закрыть"};
} // namespace text

constexpr int MaxWidth = 520; // pixels the dialog may widen to for a long file name

QString formatName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QStringLiteral("JPEG");
    return suffix.toUpper();
}
} // namespace

FilePropertiesDialog::FilePropertiesDialog(QWidget *owner, const QString &path, int width,
                                           int height)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFileProperties"));
    const QFileInfo info(path);
    const QLocale locale = QLocale::system();
    auto *form = new QFormLayout;
    const auto row = [form, this](const CatalogueText &label, const QString &value) {
        auto *field = new QLabel(value, this);
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(uiText(label), field);
    };
    row(text::Name, info.fileName());
    row(text::Folder, QDir::toNativeSeparators(info.absolutePath()));
    // The unit in the program's language, like the "bytes" beside it.
    const QLocale units = g_currentLanguage == 1 ? QLocale(QLocale::Russian, QLocale::Russia)
                                               : QLocale(QLocale::English, QLocale::UnitedStates);
    row(text::Size, units.formattedDataSize(info.size()) + QStringLiteral(" (") +
                        uiText(text::Bytes).arg(formatNumber(double(info.size()), 0, locale)) + u')');
    if (info.birthTime().isValid())
        row(text::Created, locale.toString(info.birthTime(), QLocale::ShortFormat));
    row(text::Modified, locale.toString(info.lastModified(), QLocale::ShortFormat));
    row(text::Picture, QStringLiteral("%1 x %2").arg(width).arg(height));
    row(text::Format, formatName(path));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(uiText(text::Close));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    adjustSize();
    // A window manager cuts a long title wherever it runs out of room, the word included:
    // the dialog widens for the name, up to a limit, and shortens the name itself beyond it.
    // The title bar's icon and buttons take about four caption heights.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleButtons = 4 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(
                           uiText(text::Title) + QStringLiteral(": ") + info.fileName()) +
                       titleButtons;
    if (QWidget::width() < wanted)
        resize(std::min(wanted, MaxWidth), QWidget::height());
    setWindowTitle(titleWithName(uiText(text::Title), info.fileName(), titleFont,
                                 QWidget::width() - titleButtons));
    WindowConventions::install(this, true)
        ->place(WindowPlacement::OverOwner, WindowConventions::ownerRectOf(owner));
    // A fixed border, as the system's own properties window has: with no size to grow to,
    // window managers offer no maximise either.
    setFixedSize(size());
}

void showFilePropertiesDialog(QWidget *owner, const QString &path, int width, int height)
{
    FilePropertiesDialog dialog(owner, path, width, height);
    dialog.exec();
}
