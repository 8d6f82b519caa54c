// SPDX-License-Identifier: MIT
#include "windows/keyfilteredit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include "dialogs/messagebox.h"
#include "tools/numericentry.h"

namespace {

// QLineEdit validates every change of its text, setText() included; an Invalid result keeps a
// text the program set but refuses what the user types, pastes or drops. The text before the
// edit is kept here: while validating, the field already holds the new one.
class TypingLimit : public QValidator
{
public:
    TypingLimit(QLineEdit *edit, int limit)
        : QValidator(edit), m_limit(limit), m_before(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString &text) { m_before = text; });
    }

    State validate(QString &input, int &) const override
    {
        // An edit that does not make the text longer is always allowed, so that a longer
        // text set by the program can still be shortened.
        // Silent: the program's own texts pass through here too; a key typed at the limit
        // beeps in the key filter.
        if (input.size() <= m_limit || input.size() <= m_before.size())
            return Acceptable;
        return Invalid;
    }

private:
    int m_limit;
    QString m_before;
};

constexpr const char *LimitProperty = "typingLimit";

} // namespace

void setTypingLimit(QLineEdit *edit, int limit)
{
    edit->setValidator(new TypingLimit(edit, limit));
    edit->setProperty(LimitProperty, limit);
}

KeyFilterEdit::KeyFilterEdit(QLineEdit *edit, Filter filter)
    : QObject(edit), m_edit(edit), m_filter(std::move(filter))
{
    edit->installEventFilter(this);
}

KeyFilterEdit *KeyFilterEdit::install(QLineEdit *edit, Filter filter)
{
    return new KeyFilterEdit(edit, std::move(filter));
}

KeyFilterEdit::Filter KeyFilterEdit::numberFilter(int maxDecimals)
{
    return [maxDecimals](const QString &text, int caret, QChar &key) {
        return numberKeyFilter(text, caret, key, maxDecimals, u'.');
    };
}

KeyFilterEdit::Filter KeyFilterEdit::textFilter()
{
    return
        [](const QString &text, int caret, QChar &key) { return textKeyFilter(text, caret, key); };
}

char16_t KeyFilterEdit::typedCode(const QKeyEvent &event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Enter and Alt+Enter belong to the window's menu shortcuts.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return mods == Qt::NoModifier ? keycode::Enter : char16_t(0);
    // These type nothing into a field: the dialog or the field acts on them.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
        key == Qt::Key_Delete || (mods & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    if (key == Qt::Key_Backspace)
        return mods == Qt::NoModifier ? keycode::Backspace : char16_t(0);
    if (mods & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return char16_t(key - Qt::Key_A + 1);
        return 0;
    }
    const QString text = event.text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return 0;
    return text.at(0).unicode();
}

bool KeyFilterEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn && !m_selectOnEntry) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The field selects everything after this event; the caret goes to the end instead.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->end(false); });
    }
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const char16_t code = typedCode(*keyEvent);
    if (code == 0)
        return false;
    if (code == keycode::Enter) {
        if (!m_enter)
            return false;
        m_enter();
        return true;
    }
    if (!m_filter)
        return false;
    QChar key(code);
    const QChar typed = key;
    const int caret =
        m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    if (!m_filter(m_edit->text(), caret, key)) {
        systemBeep(0);
        return true;
    }
    // A character that would go past the typing limit beeps, as any refused key does.
    const QVariant limit = m_edit->property(LimitProperty);
    if (key.isPrint() && limit.isValid() &&
        m_edit->text().size() - m_edit->selectedText().size() >= limit.toInt()) {
        systemBeep(0);
        return true;
    }
    if (key == typed)
        return false;
    m_edit->insert(QString(key));
    return true;
}
