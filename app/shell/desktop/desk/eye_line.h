#pragma once
// The status line under the dorudod: the live store's phrases one after the other, every 6 s,
// behind a dot that is yellow while an account has an error and green otherwise. A new phrase
// slides up and fades in over 420 ms as the old one fades out; the same phrase never animates.
#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quandrel {

class LiveFigures;
class PacedAnimation;

class EyeLine final : public QWidget {
    Q_OBJECT
public:
    EyeLine(LiveFigures& live, bool compact, QWidget* parent = nullptr);
    ~EyeLine() override;

    [[nodiscard]] int counter() const { return _counter; }
    // The phrase shown now, empty when there is none.
    [[nodiscard]] const QString& phrase() const { return _shown; }
    [[nodiscard]] QColor dotColor() const { return _dot; }
    [[nodiscard]] bool isSwitching() const;
    [[nodiscard]] QStringList linesAt(int width) const;
    // Tests shorten the 6 s period.
    void setPeriodMs(int ms) { _timer.setInterval(ms); }
    // Off shapes the phrase on every paint, as a plain text draw does (tests compare the two).
    void setKeptText(bool on) {
        _keptText = on;
        update();
    }
    static constexpr int kPeriodMs = 6000;
    static constexpr int kSwitchMs = 420;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void follow();
    [[nodiscard]] QFont textFont() const;
    [[nodiscard]] qreal lineStep() const;
    void paintLine(QPainter& p, const QString& text, QColor dot, qreal opacity, qreal dy);

    QPointer<LiveFigures> _live;
    bool _compact;
    int _counter = 0;
    QTimer _timer;
    QString _shown, _leaving;
    QColor _dot, _leavingDot;
    PacedAnimation* _switch;
    QString _laidText;  // the phrase last laid out, at that room, into those lines
    int _laidRoom = -1;
    QStringList _laidLines;
    QList<qreal> _laidAdvances;
    bool _keptText = true;
};

}  // namespace quandrel
