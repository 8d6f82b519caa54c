// SPDX-License-Identifier: MIT
// The viewer's first paint: the merged picture of FILE... composed as the viewer does, then
// the time from handing it to a viewer-sized picture view and showing it until that view's
// first paint has finished, at 1:1 (how the viewer opens), at Fit, and at Fit with smooth
// scaling. Prints the three times in seconds.
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "compose/mergecomposer.h"
#include "core/progress.h"
#include "look/pictureview.h"
#include "model/picturelist.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the watched widget's first paint has been handled.
class PaintWatch : public QApplication
{
public:
    using QApplication::QApplication;

    QObject *watched = nullptr;
    bool painted = false;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool paint = receiver == watched && event->type() == QEvent::Paint;
        const bool handled = QApplication::notify(receiver, event);
        if (paint)
            painted = true;
        return handled;
    }
};

double firstPaint(PaintWatch &app, const imaging::Bitmap &picture, bool fit, bool smooth)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *view = new PictureView(&window);
    column->addWidget(view);
    window.resize(600, 400); // the viewer's picture area when it opens
    view->setSmooth(smooth);
    view->setFitting(fit);
    app.watched = view->viewport();
    app.painted = false;
    const auto start = Clock::now();
    view->setPicture(&picture);
    window.show();
    while (!app.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    app.watched = nullptr;
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    PaintWatch app(argc, argv);
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (files.isEmpty()) {
        std::fputs("usage: firstpaint_bench FILE...\n", stderr);
        return 2;
    }
    PictureList list;
    NoProgress quiet;
    if (!list.addFiles(files, nullptr, quiet).added)
        return 1;
    MergeComposer composer;
    if (composer.composeMerged(list,
                               {MergeDirection::Horizontal,
                                list.targetSizeFor(MergeDirection::Horizontal), 10, 0xFFFFFF},
                               quiet)
        != MergeComposer::Status::Done)
        return 1;
    const imaging::Bitmap &picture = composer.result();
    std::printf("%.4f %.4f %.4f\n", firstPaint(app, picture, false, false),
                firstPaint(app, picture, true, false), firstPaint(app, picture, true, true));
    return 0;
}
