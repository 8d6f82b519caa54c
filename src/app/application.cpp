// SPDX-License-Identifier: MIT
#include "app/application.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include "core/errorlog.h"
#include "core/errors.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"

QString FailureReporter::readableTypeName(const std::type_info &type)
{
    int status = 0;
    // abi::__cxa_demangle returns a buffer from malloc, so the unique_ptr releases it with
    // std::free. A nonzero status or a null result means demangling failed.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the mangled name from type.name() is returned unchanged.
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

QString FailureReporter::contactLine()
{
    return QStringLiteral("Please call me up: ") + makerTelephone();
}

void FailureReporter::applicationException(const QString &typeName, const QString &message,
                                           std::uintptr_t address)
{
    // An explicitly set log path wins. When it is blank after trimming, a path derived from the
    // settings file is used.
    QString logPath = g_logFilePath.trimmed();
    if (logPath.isEmpty())
        logPath = logPathFor(iniFilePath());
    // Only the executable's file name goes into the record, without its folder.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The record is written before the message shows, so it exists even if the user ends
    // the program from the message.
    appendLogRecord(logPath,
                    buildLogRecord(program, QDateTime::currentDateTime(), address, message));
    // The user sees the type name, a blank line and the contact line. The message and the address
    // go only to the log record.
    showFailure(QStringLiteral("Exception condition: ") + typeName + QStringLiteral("\r\n\r\n") +
                contactLine());
}

void FailureReporter::showFailure(const QString &text)
{
    showMessageBox(text, MessageError, false);
}

void FailureReporter::handleCurrentException(std::exception_ptr failure)
{
    try {
        // Rethrowing is the only way to learn what the exception_ptr holds. The clauses are tried
        // in order, so only a QuiltoraError supplies its own address, and other std::exception
        // types log 0.
        std::rethrow_exception(failure);
    } catch (const QuiltoraError &e) {
        applicationException(readableTypeName(typeid(e)), QString::fromStdString(e.what()),
                             reinterpret_cast<std::uintptr_t>(e.address()));
    } catch (const std::exception &e) {
        applicationException(readableTypeName(typeid(e)), QString::fromStdString(e.what()), 0);
    } catch (...) {
        // A thrown value that is not a std::exception still has a type the ABI can name. If that
        // type is null, "unknown failure" is reported with an empty message.
        const std::type_info *type = abi::__cxa_current_exception_type();
        applicationException(type ? readableTypeName(*type) : QStringLiteral("unknown failure"),
                             QString(), 0);
    }
}

QuiltoraApplication::QuiltoraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool QuiltoraApplication::notify(QObject *receiver, QEvent *event)
{
    // Without a hook, exceptions leave notify exactly as Qt's default would let them.
    if (!m_hook)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The exception is captured here, so the reporter can rethrow and inspect it inside its
        // own try block.
        const std::exception_ptr failure = std::current_exception();
        try {
            m_hook->handleCurrentException(failure);
        } catch (...) {
            // The hook never fails: a failure while reporting is dropped.
        }
        // The failing event counts as unhandled, and the event loop keeps running.
        return false;
    }
}
