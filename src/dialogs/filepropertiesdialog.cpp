// SPDX-License-Identifier: MIT
#include "dialogs/filepropertiesdialog.h"

#include <algorithm>
#include <cmath>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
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
// Bits per pixel, as file managers name it.
constexpr CatalogueText BitDepth = {"Bit depth:", "Битовая глубина:"};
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

FilePropertiesDialog::FilePropertiesDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(new QFormLayout)
{
    setObjectName(QStringLiteral("filePropertiesDialog"));
}

FilePropertiesDialog::FilePropertiesDialog(QWidget *owner, const QString &path, int width,
                                           int height)
    : FilePropertiesDialog(owner)
{
    const QFileInfo info(path);
    const QLocale locale = QLocale::system();
    addRow(text::Name, info.fileName());
    addRow(text::Folder, QDir::toNativeSeparators(info.absolutePath()));
    // The unit in the program's language, like the "bytes" beside it.
    const QLocale units = g_currentLanguage == 1 ? QLocale(QLocale::Russian, QLocale::Russia)
                                               : QLocale(QLocale::English, QLocale::UnitedStates);
    addRow(text::Size, units.formattedDataSize(info.size()) + QStringLiteral(" (") +
                           uiText(text::Bytes).arg(formatNumber(double(info.size()), 0, locale)) +
                           u')');
    if (info.birthTime().isValid())
        addRow(text::Created, locale.toString(info.birthTime(), QLocale::ShortFormat));
    addRow(text::Modified, locale.toString(info.lastModified(), QLocale::ShortFormat));
    addRow(text::Picture, QStringLiteral("%1 x %2").arg(width).arg(height));
    addRow(text::Format, formatName(path));
    finish(info.fileName());
}

FilePropertiesDialog::FilePropertiesDialog(QWidget *owner, const QString &name, QSize pixels,
                                           int bitDepth)
    : FilePropertiesDialog(owner)
{
    addRow(text::Name, name);
    addRow(text::Picture, QStringLiteral("%1 x %2").arg(pixels.width()).arg(pixels.height()));
    if (bitDepth > 0)
        addRow(text::BitDepth, QString::number(bitDepth));
    finish(name);
}

void FilePropertiesDialog::addRow(const CatalogueText &label, const QString &value)
{
    auto *field = new QLabel(value, this);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_form->addRow(uiText(label), field);
}

void FilePropertiesDialog::finish(const QString &name)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(uiText(text::Close));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(m_form);
    column->addWidget(buttons);
    adjustSize();
    // A window manager cuts a long title wherever it runs out of room, the word included:
    // the dialog widens for the name, up to a limit, and shortens the name itself beyond it.
    // The title bar's icon, three buttons (openbox draws all three on dialogs too) and the
    // gaps around its label take about five caption heights.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleButtons = 5 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // Measured in the two parts titleWithName() measures, each rounded up: eliding compares
    // fractional widths, and a name that fits to the pixel would still lose its middle.
    const QFontMetricsF metrics(titleFont);
    const auto pixels = [&metrics](const QString &text) {
        return int(std::ceil(metrics.horizontalAdvance(text)));
    };
    const int wanted =
        pixels(uiText(text::Title) + QStringLiteral(": ")) + pixels(name) + titleButtons;
    if (QWidget::width() < wanted)
        resize(std::min(wanted, MaxWidth), QWidget::height());
    setWindowTitle(
        titleWithName(uiText(text::Title), name, titleFont, QWidget::width() - titleButtons));
    WindowConventions::install(this, true)
        ->place(WindowPlacement::OverOwner, WindowConventions::ownerRectOf(parentWidget()));
    // A fixed border, as the system's own properties window has: with no size to grow to,
    // window managers offer no maximise either.
    setFixedSize(size());
}

void showFilePropertiesDialog(QWidget *owner, const QString &path, int width, int height)
{
    FilePropertiesDialog dialog(owner, path, width, height);
    dialog.exec();
}

void showPicturePropertiesDialog(QWidget *owner, const QString &name, QSize pixels, int bitDepth)
{
    FilePropertiesDialog dialog(owner, name, pixels, bitDepth);
    dialog.exec();
}
