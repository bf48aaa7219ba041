#pragma once
// The portfolio's value over time as a small filled line with a caption, from the comparable
// readings of the portfolio history.
#include <QDateTime>
#include <QList>
#include <QWidget>
#include <optional>
#include <type_traits>

namespace quandrel {

class ClampedText;

// What the sparkline needs of one portfolio history reading; any reading record with these
// fields converts.
struct SparkReading {
    qint64 totalValueMinor = 0;
    QString currency;
    QDateTime capturedAt;
    std::optional<int> accountsCounted;
    std::optional<int> accountsTotal;
};

struct SparklineSeries {
    QList<SparkReading> points;  // the chosen readings, oldest first
    int skipped = 0;             // readings of the chosen currency dropped as incomplete

    // The currency with the most readings (the first met on a tie), its complete readings.
    [[nodiscard]] static SparklineSeries of(const QList<SparkReading>& readings);
    template <class Readings>
        requires(!std::is_same_v<std::remove_cvref_t<Readings>, QList<SparkReading>>)
    [[nodiscard]] static SparklineSeries of(const Readings& readings) {
        QList<SparkReading> plain;
        for (const auto& r : readings)
            plain.append({r.totalValueMinor, r.currency, r.capturedAt, r.accountsCounted, r.accountsTotal});
        return of(plain);
    }

    [[nodiscard]] QString periodText() const;
    [[nodiscard]] QString caption() const;
    [[nodiscard]] QList<qreal> xs() const;
};

void paintSparkline(QPainter& p, QSizeF canvas, const QList<qreal>& values, const QList<qreal>& xs);

class PortfolioSparkline final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioSparkline(const QList<SparkReading>& points, int height = 36, QWidget* parent = nullptr);
    [[nodiscard]] const SparklineSeries& series() const { return _series; }
    [[nodiscard]] bool showsChart() const { return _series.points.size() >= 2; }
    // The caption under the chart, or the notice when there are too few points.
    [[nodiscard]] QString shownText() const;

private:
    SparklineSeries _series;
    ClampedText* _text = nullptr;
};

}  // namespace quandrel
