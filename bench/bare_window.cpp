// A window with nothing in it that reports its first painted frame the way the runner does
// under QUANDREL_BENCH_FIRST_FRAME=1, and under QUANDREL_BENCH_FOOTPRINT=1 announces itself
// settled and stays until told to quit.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "bench_commands.h"
#include "process_clock.h"

namespace {

// The runner's probe waits as long before it announces a screen.
constexpr int kSettleMs = 1500;

class BareWindow final : public QWidget {
public:
    explicit BareWindow(bool footprint) : _footprint(footprint) {
        if (!_footprint) return;
        connect(new quandrel::BenchCommands(this), &quandrel::BenchCommands::command, this, [](const QString& line) {
            if (line == QLatin1String("quit")) QCoreApplication::quit();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x10, 0x14, 0x1c));
        if (_painted) return;
        _painted = true;
        if (_footprint) {
            QTimer::singleShot(kSettleMs, this, [] { quandrel::BenchCommands::announce(QStringLiteral("BareWindow")); });
            return;
        }
        QTimer::singleShot(0, this, [] {
            quandrel::printFirstFrameLine();
            QCoreApplication::quit();
        });
    }

private:
    bool _footprint;
    bool _painted = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    BareWindow window(qEnvironmentVariable("QUANDREL_BENCH_FOOTPRINT") == QLatin1String("1"));
    window.setWindowTitle(QStringLiteral("Vovuzuro"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return QApplication::exec();
}
