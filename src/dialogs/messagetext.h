// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The message of the message box: drawn as given, a line per carriage return or line feed,
// tabs every eight average character widths, never wrapped. Its size hint is the text's.
class MessageText : public QWidget
{
    Q_OBJECT

public:
    explicit MessageText(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int tabWidth() const;

    QString m_text;
};
