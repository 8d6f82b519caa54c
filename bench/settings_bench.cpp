// SPDX-License-Identifier: MIT
// Times a program start and exit on a large settings file (read [Parameters] and
// [Image Params], write both back) against reading and writing the same bytes plainly, at
// 5 and 50 MB. The ratio should stay flat as the file grows: one pass, whatever the size.
// Usage: settings_bench [folder]
//        settings_bench --steps FILE: times each settings step of a start and an exit on a
//        copy of FILE (a hostile file of any shape), in the program's order.
#include <cstdio>
#include <utility>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/settings.h"

namespace {

QByteArray makeFile(qsizetype bytes)
{
    QByteArray text;
    text.reserve(bytes + 200);
    for (int i = 0; text.size() < bytes; ++i)
        text += "[Foreign " + QByteArray::number(i) + "]\r\nKey=some value of a program\r\n";
    return text + "[Parameters]\r\nDPI=96\r\n\r\n[Image Params]\r\nPNG_Level=3\r\n";
}

double plainMs(const QString &path, const QByteArray &text)
{
    QElapsedTimer timer;
    timer.start();
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    const QByteArray read = in.readAll();
    in.close();
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(read);
    out.close();
    return double(timer.nsecsElapsed()) / 1e6 + (read.size() == text.size() ? 0 : 1e9);
}

// Milliseconds for the start-up reads and for the whole run.
std::pair<double, double> settingsMs()
{
    QElapsedTimer timer;
    timer.start();
    readImageParams();
    readParameters();
    const double started = double(timer.nsecsElapsed()) / 1e6;
    writeParameters();
    writeImageParams();
    return {started, double(timer.nsecsElapsed()) / 1e6};
}

int timeSteps(const QString &source)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quiltora.ini"));
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    setIniFilePath(path);
    const std::pair<const char *, void (*)()> steps[] = {
        {"read [Image Params] and [WebP]", readImageParams},
        {"read [Layout]", readLayout},
        {"read [Viewing]", readViewing},
        {"read [Parameters]", readParameters},
        {"exit: write [Parameters]", writeParameters},
        {"exit: write the other sections", writeModuleSettings},
        {"a start that ends at once: one write", writeAllSettings},
    };
    double total = 0;
    for (const auto &[name, step] : steps) {
        QElapsedTimer timer;
        timer.start();
        step();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        total += ms;
        std::printf("%-40s %8.1f ms\n", name, ms);
    }
    std::printf("%-40s %8.1f ms\n", "all", total);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArrayView(argv[1]) == "--steps")
        return timeSteps(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/XXXXXX")
                               : QString());
    const QString path = dir.filePath(QStringLiteral("quiltora.ini"));
    setIniFilePath(path);
    for (const qsizetype megabytes : {5, 50}) {
        const QByteArray text = makeFile(megabytes << 20);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        file.close();
        const double plain = plainMs(path, text);
        const auto [started, settings] = settingsMs();
        std::printf("%3lld MB: start-up reads %7.1f ms, read and written %8.1f ms, plain copy "
                    "%7.1f ms, ratio %.1f\n",
                    static_cast<long long>(megabytes), started, settings, plain, settings / plain);
    }
    return 0;
}
