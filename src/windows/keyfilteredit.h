// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QChar>
#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

// Limits what the user can type or paste into edit to limit characters, where
// QLineEdit::setMaxLength would also cut text that the program sets: a computed value longer
// than the limit is shown whole and can still be shortened. Owned by the edit.
void setTypingLimit(QLineEdit *edit, int limit);

// Puts a character filter of numericentry.h in front of a line edit: every typed character
// passes the filter before the field sees it, a swallowed one beeps (systemBeep(0)), a
// replaced one is inserted instead. Enter never reaches the filter: it goes to the owner's
// Enter handler and is swallowed. Keys that type nothing (arrows, Delete, Home, Tab, Esc,
// Alt combinations) pass untouched. Owned by the edit.
class KeyFilterEdit : public QObject
{
    Q_OBJECT

public:
    // The filter gets the text before the key, the caret (start of the selection) and the
    // typed character; it clears or replaces it and returns false when it swallowed it.
    using Filter = std::function<bool(const QString &text, int caret, QChar &key)>;

    static KeyFilterEdit *install(QLineEdit *edit, Filter filter = {});

    // An empty filter lets everything through.
    void setFilter(Filter filter) { m_filter = std::move(filter); }
    // An empty handler lets Enter through to the field.
    void setEnterHandler(std::function<void()> handler) { m_enter = std::move(handler); }
    // Off: entering the field with Tab leaves its text unselected (Qt selects it all).
    void setSelectOnEntry(bool on) { m_selectOnEntry = on; }

    // numberKeyFilter with maxDecimals and "." as the decimal character; textKeyFilter.
    static Filter numberFilter(int maxDecimals);
    static Filter textFilter();

    // The character code a key types as the filters see it: Ctrl+C/V/X/Z as 3/22/24/26
    // (any Ctrl+letter as its control code), Backspace 8, Enter 13, else the key's text;
    // 0 for a key that types nothing.
    static char16_t typedCode(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyFilterEdit(QLineEdit *edit, Filter filter);

    QLineEdit *m_edit;
    Filter m_filter;
    std::function<void()> m_enter;
    bool m_selectOnEntry = true;
};
