// SPDX-License-Identifier: MIT
#include "platform/fileproperties.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>

namespace {
constexpr int ReplyTimeoutMs = 3000;
}

bool showDesktopFileProperties(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnectionInterface *names = bus.interface();
    if (!names)
        return false;
    // Either a running file manager or one the bus can start on demand will do. With neither there
    // is nobody to call, and the caller shows its own window.
    const bool running = names->isServiceRegistered(service).value();
    const bool startable = names->activatableServiceNames().value().contains(service);
    if (!running && !startable)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/FileManager1"), service,
        QStringLiteral("ShowItemProperties"));
    // ShowItemProperties takes a list of file URIs and a startup id, which is left empty here.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Blocks for up to ReplyTimeoutMs. A timeout or an error reply is not a ReplyMessage, so both
    // return false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, ReplyTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}
