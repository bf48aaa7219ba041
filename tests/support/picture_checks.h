#pragma once
// For tests that hold a kept picture against a fresh paint: how far two pictures are apart, and
// how many paints each widget was given.
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QObject>
#include <algorithm>
#include <cstdlib>

namespace quandrel::test {

// The largest difference of one colour channel (and of the alpha, when asked) between two
// pictures; 255 when their sizes differ.
[[nodiscard]] inline int mostApart(const QImage& a, const QImage& b, bool alpha = false) {
    if (a.size() != b.size()) return 255;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), alpha ? std::abs(qAlpha(p) - qAlpha(q)) : 0});
        }
    return most;
}

// Counts the paints each widget it filters is given.
class PaintTally final : public QObject {
public:
    [[nodiscard]] int of(const QObject* w) const { return _paints.value(w); }
    void clear() { _paints.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++_paints[watched];
        return false;
    }

private:
    QHash<const QObject*, int> _paints;
};

}  // namespace quandrel::test
