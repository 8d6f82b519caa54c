// SPDX-License-Identifier: MIT
// The menu entry's "Open with" types and the open dialog's patterns must describe the same
// pictures: a reader added to one and not the other shows up here.
#include <QFile>
#include <QMimeDatabase>
#include <QTest>
#include <QXmlStreamReader>

#include "compose/saving.h"
#include "imaging/formats.h"
#include "model/projectfile.h"

namespace {

QStringList desktopMimeTypes()
{
    QFile file(QStringLiteral(QUILTORA_DESKTOP_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u"MimeType="))
            return line.mid(9).split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

// "*.gif;*.jpg;..." from the open filter's first row, which lists every pattern it accepts.
QStringList openPatterns()
{
    const QString filter = buildOpenFilter(0, [](const QString &text) {
        return static_cast<int>(text.size());
    });
    return filter.section(u'|', 1, 1).split(u';', Qt::SkipEmptyParts);
}

} // namespace

class DesktopEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void patternHasItsType_data();
    void patternHasItsType();
    void typeHasAPattern_data();
    void typeHasAPattern();
    void typesComeFromFormatTable();
    void projectTypeDeclared();
};

void DesktopEntryTest::patternHasItsType_data()
{
    QTest::addColumn<QString>("pattern");
    for (const QString &pattern : openPatterns())
        QTest::newRow(qPrintable(pattern)) << pattern;
}

void DesktopEntryTest::patternHasItsType()
{
    QFETCH(QString, pattern);
    const QStringList declared = desktopMimeTypes();
    QVERIFY2(!declared.isEmpty(), "no MimeType line in " QUILTORA_DESKTOP_FILE);
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + pattern.mid(1),
                                        QMimeDatabase::MatchExtension);
    QVERIFY2(declared.contains(type.name()),
             qPrintable(type.name() + QStringLiteral(" is opened but not in the menu entry")));
}

void DesktopEntryTest::typeHasAPattern_data()
{
    QTest::addColumn<QString>("type");
    const QStringList types = desktopMimeTypes();
    // The project type is the package's own, checked by projectTypeDeclared.
    for (const QString &type : types)
        if (type != QStringLiteral(QUILTORA_PROJECT_MIME_TYPE))
            QTest::newRow(qPrintable(type)) << type;
    if (types.isEmpty())
        QTest::newRow("no MimeType line") << QString();
}

void DesktopEntryTest::typeHasAPattern()
{
    QFETCH(QString, type);
    const QStringList patterns = openPatterns();
    const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
    QVERIFY2(mime.isValid(), qPrintable(type + QStringLiteral(" is not a known MIME type")));
    bool opened = false;
    for (const QString &glob : mime.globPatterns())
        opened = opened || patterns.contains(glob, Qt::CaseInsensitive);
    QVERIFY2(opened, qPrintable(type + QStringLiteral(" is in the menu entry but the open "
                                                      "dialog takes none of its files")));
}

void DesktopEntryTest::typesComeFromFormatTable()
{
    // The build writes the entry from the table; a stale or half-written entry fails here.
    QStringList table;
    for (const auto &entry : imaging::formatTable()) {
        for (const auto type : entry.mimeTypes)
            table << QString::fromLatin1(type.data(), qsizetype(type.size()));
    }
    table << QStringLiteral(QUILTORA_PROJECT_MIME_TYPE);
    QCOMPARE(desktopMimeTypes(), table);
}

void DesktopEntryTest::projectTypeDeclared()
{
    // The package declares the project type for the project files' extension, so that a
    // file manager hands them to the program, which opens them as projects.
    QFile file(QStringLiteral(QUILTORA_MIME_PACKAGE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString type;
    QStringList globs;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            type = xml.attributes().value(QStringLiteral("type")).toString();
        else if (xml.name() == u"glob")
            globs << xml.attributes().value(QStringLiteral("pattern")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(type, QStringLiteral(QUILTORA_PROJECT_MIME_TYPE));
    QCOMPARE(globs, QStringList{QStringLiteral("*.") + projectFileSuffix()});
    QVERIFY(isProjectFileName(QStringLiteral("/a/b.") + projectFileSuffix()));
}

QTEST_APPLESS_MAIN(DesktopEntryTest)
#include "tst_desktopentry.moc"
