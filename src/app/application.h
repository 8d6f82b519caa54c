// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <exception>

#include <QApplication>
#include <QString>

// The failure hook: a failure that escapes an event handler is appended to the error log and
// reported to the user, and the event loop goes on.
class FailureReporter
{
public:
    virtual ~FailureReporter() = default;

    // typeName is readable (demangled); address 0 when the platform cannot tell it.
    void applicationException(const QString &typeName, const QString &message,
                              std::uintptr_t address);

    // Decodes the exception in flight and calls applicationException.
    void handleCurrentException(std::exception_ptr failure);

    static QString readableTypeName(const std::type_info &type);
    static QString contactLine();

protected:
    // Tells the user; the message box of the program by default.
    virtual void showFailure(const QString &text);
};

// The application object; its notify() is where escaping failures are caught, once.
class QuiltoraApplication : public QApplication
{
    Q_OBJECT

public:
    QuiltoraApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Entry step 7: from now on failures go to the hook.
    void installFailureHook(FailureReporter *hook) { m_hook = hook; }

private:
    FailureReporter *m_hook = nullptr;
};
