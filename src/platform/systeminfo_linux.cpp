// SPDX-License-Identifier: MIT
#include "platform/systeminfo.h"

#include <chrono>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The first file that opens and has a PRETTY_NAME line gives the name. A file without one falls
// through to the next path, and with neither the name stays empty.
QString osReleaseName()
{
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (!line.startsWith(QLatin1String("PRETTY_NAME=")))
                continue;
            // 12 is the length of "PRETTY_NAME=". Matching quotes around the value are dropped:
            // PRETTY_NAME="Debian GNU/Linux 12" gives Debian GNU/Linux 12. An unquoted value is
            // kept as it is.
            QString value = line.mid(12);
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

} // namespace

SystemFacts readSystemFacts()
{
    SystemFacts facts;
    facts.productName = osReleaseName();

    struct utsname names;
    if (uname(&names) == 0) {
        // Takes up to three leading numbers of the kernel release. "6.1.0-18-amd64" gives 6, 1 and
        // 0, and "5.15" gives 5, 15 and 0, since a missing capture converts to 0.
        static const QRegularExpression version(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
        const auto m = version.match(QString::fromLatin1(names.release));
        if (m.hasMatch()) {
            facts.major = m.captured(1).toInt();
            facts.minor = m.captured(2).toInt();
            facts.build = m.captured(3).toInt();
        }
        const QString machine = QString::fromLatin1(names.machine);
        // Only a 32-bit build running on a 64-bit machine is marked. A 64-bit build never is.
        facts.wow64 = sizeof(void *) == 4 &&
                      (machine == QLatin1String("x86_64") || machine == QLatin1String("aarch64"));
    }

    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (cpuinfo.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(cpuinfo.readAll()).split(u'\n');
        for (const QString &line : lines) {
            // The key is the text before the first colon and the value is everything after it,
            // both trimmed, so values that contain colons stay whole.
            const QString key = line.section(u':', 0, 0).trimmed();
            const QString value = line.section(u':', 1).trimmed();
            // Architectures name the model under different keys. The first of these keys found
            // wins, and later lines for other cores do not replace it.
            if (facts.processorModel.isEmpty() &&
                (key == QLatin1String("model name") || key == QLatin1String("Model") ||
                 key == QLatin1String("cpu model")))
                facts.processorModel = value;
            if (key == QLatin1String("fpu") && value == QLatin1String("yes"))
                facts.hasFpu = true;
            // A flag list with fpu, fp or vfp also marks a floating-point unit, besides an
            // explicit "fpu : yes" line.
            if (key == QLatin1String("Features") || key == QLatin1String("flags")) {
                const QStringList flags = value.split(u' ', Qt::SkipEmptyParts);
                if (flags.contains(QLatin1String("fpu")) || flags.contains(QLatin1String("fp")) ||
                    flags.contains(QLatin1String("vfp")))
                    facts.hasFpu = true;
            }
        }
    }
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    // A failing or zero count falls back to one processor.
    facts.processorCount = count > 0 ? int(count) : 1;
    return facts;
}

double measureProcessorClockMHz()
{
#if defined(__x86_64__) || defined(__i386__)
    using namespace std::chrono;
    std::this_thread::sleep_for(milliseconds(10));
    const auto t0 = steady_clock::now();
    const unsigned long long c0 = __rdtsc();
    std::this_thread::sleep_for(milliseconds(500));
    const unsigned long long c1 = __rdtsc();
    const auto t1 = steady_clock::now();
    const double micros = double(duration_cast<nanoseconds>(t1 - t0).count()) / 1000.0;
    if (c1 <= c0 || micros <= 0)
        return 0;
    // Counter ticks per microsecond are megahertz: 1,500,000,000 ticks over 500,000 µs give 3000
    // MHz. A counter that did not advance returns 0.
    return double(c1 - c0) / micros;
#else
    // No counter to read: the highest clock the system reports.
    QFile file(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    if (file.open(QIODevice::ReadOnly))
        return file.readAll().trimmed().toDouble() / 1000.0;
    return 0;
#endif
}

bool startSystemInformation()
{
    // Programs started by name, with no shell in between.
    for (const char *program : {"gnome-system-monitor", "kinfocenter", "hardinfo",
                                "xfce4-taskmanager", "mate-system-monitor", "lxtask"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        // The first program found on the path that starts wins. A program that is found but fails
        // to start passes on to the next one.
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}
