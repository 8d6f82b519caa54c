// SPDX-License-Identifier: MIT
#include "dialogs/shareddialogs.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>

#include "core/language.h"
#include "core/menutexts.h"

namespace {

namespace text {
constexpr CatalogueText Open = {"Open", "Открыть"};
constexpr CatalogueText Close = {"Close", "Закрыть"};
constexpr CatalogueText FilesOfType = {"Files of type:", "Тип файлов:"};
constexpr CatalogueText FileName = {"File name:", "Имя файла:"};
constexpr CatalogueText LookIn = {"Look in folder:", "Искать в папке:"};
constexpr CatalogueText Save = menutexts::SaveMenu;
constexpr CatalogueText SaveAsType = {"Save as type:", "Сохранить как:"};
constexpr CatalogueText SaveIn = {"Save in folder:", "Сохранить в:"};
constexpr CatalogueText Set = {"Set", "Установить"};
constexpr CatalogueText AddCustom = {"Add to Custom Colors", "Добавить в набор"};
constexpr CatalogueText Hue = {"Hue:", "Оттенок:"};
constexpr CatalogueText Sat = {"Sat:", "Контрастность:"};
constexpr CatalogueText Red = {"Red:", "Красный:"};
constexpr CatalogueText Green = {"Green:", "Зеленый:"};
constexpr CatalogueText Blue = {"Blue:", "Синий:"};
} // namespace text

// Side in pixels of the box a preview is scaled into; the preview label is 8 pixels larger each
// way, which leaves 4 pixels around the picture inside its sunken frame.
constexpr int PreviewSide = 180;
// Pictures larger than this are not previewed: decoding them would stall the dialog.
constexpr qint64 PreviewMaxPixels = 100'000'000;

// Sets five label roles on a file dialog. The cancel button is always Close and the file name
// label is always the same; only the accept button, the type label and the folder label differ
// between the open and save versions.
void setFileDialogTexts(QFileDialog *dialog, const CatalogueText &accept, const CatalogueText &type,
                        const CatalogueText &folder, std::uint8_t language)
{
    dialog->setLabelText(QFileDialog::Accept, uiText(accept, language));
    dialog->setLabelText(QFileDialog::Reject, uiText(text::Close, language));
    dialog->setLabelText(QFileDialog::FileType, uiText(type, language));
    dialog->setLabelText(QFileDialog::FileName, uiText(text::FileName, language));
    dialog->setLabelText(QFileDialog::LookIn, uiText(folder, language));
}

// Qt's colour dialog labels carry mnemonics; they are found by their plain English text.
QString plain(QString label)
{
    // The label is taken by value, so removing the ampersands changes only this copy: "&Hue:"
    // gives "Hue:", and the caller's widget text is untouched.
    return label.remove(u'&');
}

// Keeps a colour dialog's labels in the program's texts. It is created as a child of the dialog,
// so it is deleted with it. It filters the dialog's events so that it can relabel again after a
// language change.
class ColorTextKeeper : public QObject
{
public:
    ColorTextKeeper(QColorDialog *dialog, std::uint8_t language)
        : QObject(dialog), m_dialog(dialog), m_language(language)
    {
        // applyColorDialogTexts finds the keeper among the dialog's direct children by this name.
        // With another name, every call would add one more keeper and one more event filter.
        setObjectName(QStringLiteral("colorTextKeeper"));
        dialog->installEventFilter(this);
    }
    // Only stores the language; the labels keep their old texts until apply runs.
    void setLanguage(std::uint8_t language) { m_language = language; }
    void apply()
    {
        // Each Qt English label is paired with the catalogue entry that replaces it.
        const std::pair<const char *, const CatalogueText *> labels[] = {
            {"Hue:", &text::Hue},     {"Sat:", &text::Sat},   {"Red:", &text::Red},
            {"Green:", &text::Green}, {"Blue:", &text::Blue},
        };
        for (QLabel *label : m_dialog->findChildren<QLabel *>()) {
            const QString current = plain(label->text());
            for (const auto &[english, entry] : labels) {
                // A label is matched in any of three forms: Qt's English text, or this entry in
                // language 0 or 1. That way apply can run again on labels it has already
                // relabelled. For example, "Red:" turned into language 1 is still recognised by a
                // later call for language 0, which turns it back.
                if (current == QLatin1String(english) || current == uiText(*entry, 0) ||
                    current == uiText(*entry, 1))
                    label->setText(uiText(*entry, m_language));
            }
        }
        // The add-custom button gets the same three-way match as the labels.
        for (QPushButton *button : m_dialog->findChildren<QPushButton *>()) {
            const QString current = plain(button->text());
            if (current == QLatin1String("Add to Custom Colors") ||
                current == uiText(text::AddCustom, 0) || current == uiText(text::AddCustom, 1))
                button->setText(uiText(text::AddCustom, m_language));
        }
        // OK and Cancel are found by their role in the button box, not by their text, so they are
        // renamed whatever language they show now.
        if (auto *box = m_dialog->findChild<QDialogButtonBox *>()) {
            if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
                ok->setText(uiText(text::Set, m_language));
            if (QPushButton *cancel = box->button(QDialogButtonBox::Cancel))
                cancel->setText(uiText(text::Close, m_language));
        }
    }

protected:
    // A direct call here would run before Qt's own handler puts its English texts back. Queuing
    // apply makes it run afterwards. The filter returns false, so the dialog still gets the event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::LanguageChange) {
            // Qt re-texts the dialog in its own handler, after this filter.
            QMetaObject::invokeMethod(
                this, [this] { apply(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Not owned: the keeper is the dialog's child and is never outlived by it.
    QColorDialog *m_dialog;
    std::uint8_t m_language;
};

// Icons and type names from the file name alone. Qt's own provider reads the start of every
// listed file to guess its type, and a read from a device or a kernel file such as
// /proc/kmsg can block the dialog for good.
class NameIconProvider : public QFileIconProvider
{
public:
    // Directories and other non-files get the generic folder or file icon without being opened. A
    // file's type comes from its extension alone. The specific themed icon is tried first, then
    // the generic one, and the plain file icon is used when the theme has neither.
    QIcon icon(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info.isDir() ? Folder : File);
        const QMimeType mime = m_mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        for (const QString &name : {mime.iconName(), mime.genericIconName()}) {
            const QIcon themed = QIcon::fromTheme(name);
            if (!themed.isNull())
                return themed;
        }
        return QFileIconProvider::icon(File);
    }
    // The type column shows the MIME type's readable comment. When that is empty it shows the
    // type's name, such as "application/octet-stream".
    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = m_mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_mimes;
};

// One provider serves every file dialog. As a function-local static it lasts until the program
// ends, so it outlives all the dialogs that point to it.
QFileIconProvider *nameIconProvider()
{
    static NameIconProvider provider;
    return &provider;
}

// Returns a null image for anything that should not be previewed; the caller then clears the
// label.
QImage previewOf(const QString &path)
{
    // Kernel files report no size and may never end; an empty file has nothing to show.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0)
        return {};
    // Only the header is read for size(). The format is judged from the content, so a picture with
    // the wrong extension still previews. Auto-transform applies orientation metadata such as EXIF
    // rotation.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // An invalid size means the file is not a readable picture. The product is taken in 64 bits:
    // 50000 x 50000 is 2.5e9, which would overflow an int.
    if (!size.isValid() || qint64(size.width()) * size.height() > PreviewMaxPixels)
        return {};
    // The size is fitted into the 180 square keeping its aspect, so 4000 x 3000 gives 180 x 135.
    // Only shrinking is applied: 100 x 50 would scale up to 180 x 90, so it is read at its own
    // size. expandedTo stops a 10000 x 1 strip from becoming 180 x 0.
    const QSize scaled = size.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio);
    if (scaled.width() < size.width())
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    return reader.read();
}

} // namespace

void applyOpenDialogTexts(QFileDialog *dialog, std::uint8_t language)
{
    setFileDialogTexts(dialog, text::Open, text::FilesOfType, text::LookIn, language);
}

void applySaveDialogTexts(QFileDialog *dialog, std::uint8_t language)
{
    setFileDialogTexts(dialog, text::Save, text::SaveAsType, text::SaveIn, language);
}

// The keeper is created on the first call and reused after that. dynamic_cast gives null if some
// other object holds the name, and then a new keeper is made. The language is stored and applied
// on every call.
void applyColorDialogTexts(QColorDialog *dialog, std::uint8_t language)
{
    auto *keeper = dynamic_cast<ColorTextKeeper *>(dialog->findChild<QObject *>(
        QStringLiteral("colorTextKeeper"), Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new ColorTextKeeper(dialog, language);
    keeper->setLanguage(language);
    keeper->apply();
}

void attachPicturePreview(QFileDialog *dialog)
{
    // Nothing is done unless the dialog lays itself out in a grid, as the widget-based dialog
    // does. Nothing is done either if a preview was already attached, which makes repeated calls
    // harmless.
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    if (!grid || dialog->findChild<QLabel *>(QStringLiteral("picturePreview")))
        return;
    auto *preview = new QLabel(dialog);
    preview->setObjectName(QStringLiteral("picturePreview"));
    preview->setFixedSize(PreviewSide + 8, PreviewSide + 8);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // columnCount() is one past the last column, so the preview becomes a new rightmost column, in
    // row 1, kept at the top.
    grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
    // With the label as the receiver, the connection ends when the label is destroyed. Decoding
    // runs on each change of the highlighted file, in the GUI thread; previewOf's size limit keeps
    // it bounded.
    QObject::connect(dialog, &QFileDialog::currentChanged, preview, [preview](const QString &path) {
        const QImage image = previewOf(path);
        if (image.isNull())
            preview->clear();
        else
            preview->setPixmap(QPixmap::fromImage(image));
    });
}

void clearFileName(QFileDialog *dialog)
{
    // Every item view is cleared (list and detail view alike), because each one keeps its own
    // selection.
    const auto views = dialog->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    }
    // The line edit is found by its object name; if no child has that name, only the selections
    // are cleared.
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        edit->clear();
}

// All four dialogs are parented to owner, so they are destroyed with it, not by this object.
SharedDialogs::SharedDialogs(QWidget *owner)
    : openDialog(new QFileDialog(owner)), saveDialog(new QFileDialog(owner)),
      colorDialog(new QColorDialog(owner)), projectDialog(new QFileDialog(owner))
{
    openDialog->setObjectName(QStringLiteral("OpenDialog"));
    openDialog->resize(760, 460);
    // The Qt widget dialog is what the grid lookup, the icon provider and the label texts act on.
    // A native dialog would leave them without effect.
    openDialog->setOption(QFileDialog::DontUseNativeDialog);
    // Several files may be picked at once, and each one must already exist.
    openDialog->setFileMode(QFileDialog::ExistingFiles);
    openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog->setIconProvider(nameIconProvider());
    attachPicturePreview(openDialog);

    saveDialog->setObjectName(QStringLiteral("SaveDialog"));
    saveDialog->resize(760, 460);
    saveDialog->setOption(QFileDialog::DontUseNativeDialog);
    saveDialog->setAcceptMode(QFileDialog::AcceptSave);
    // Any name is accepted, including one that does not exist yet.
    saveDialog->setFileMode(QFileDialog::AnyFile);
    saveDialog->setIconProvider(nameIconProvider());
    attachPicturePreview(saveDialog);

    // Its accept and file modes are left to whoever uses it.
    projectDialog->setObjectName(QStringLiteral("ProjectDialog"));
    projectDialog->resize(640, 420);
    projectDialog->setOption(QFileDialog::DontUseNativeDialog);
    projectDialog->setIconProvider(nameIconProvider());

    colorDialog->setObjectName(QStringLiteral("ColorDialog"));
    // The widget-based colour dialog has the QLabel and QPushButton children that ColorTextKeeper
    // renames.
    colorDialog->setOption(QColorDialog::DontUseNativeDialog);
}

// Nothing is freed here: the dialogs belong to owner's object tree.
SharedDialogs::~SharedDialogs() = default;
