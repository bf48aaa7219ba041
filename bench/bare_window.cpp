// A window with nothing in it that reports its first painted frame the way the runner does
// under QUANDREL_BENCH_FIRST_FRAME=1.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "process_clock.h"

namespace {

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x10, 0x14, 0x1c));
        if (_painted) return;
        _painted = true;
        QTimer::singleShot(0, this, [] {
            const std::int64_t stamp = quandrel::steadyNanoseconds();
            std::printf("first-frame since-start-ms=%.1f steady-ns=%lld\n",
                        quandrel::millisecondsSinceProcessStart().value_or(-1.0), static_cast<long long>(stamp));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    bool _painted = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Vovuzuro"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return QApplication::exec();
}
