#include <QtTest>
#include <QPainter>

#include "l10n/app_localizations.h"
#include "test_registry.h"
#include "theme/fonts.h"
#include "widgets/kit/sparkline.h"

using namespace quandrel;

namespace {
QDateTime at(int hours) { return QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC).addSecs(qint64(hours) * 3600); }

SparkReading reading(qint64 value, const char* currency, QDateTime t, std::optional<int> counted = std::nullopt,
                     std::optional<int> total = std::nullopt) {
    return {value, QString::fromLatin1(currency), t, counted, total};
}

// A record shaped like the portfolio history's points: the series reads it through its fields.
struct SnapshotRow {
    qint64 totalValueMinor;
    QString currency;
    QDateTime capturedAt;
    std::optional<int> accountsCounted, accountsTotal;
};
}  // namespace

class SparklineTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void theCommonestCurrencyIsCharted() {
        QList<SparkReading> r;
        for (int i = 0; i < 3; ++i) r.append(reading(100 + i, "USD", at(i)));
        for (int i = 0; i < 5; ++i) r.append(reading(9000 + i, "RUB", at(10 - i)));
        const auto s = SparklineSeries::of(r);
        QCOMPARE(s.points.size(), 5);
        for (const auto& p : s.points) QCOMPARE(p.currency, QStringLiteral("RUB"));
        QCOMPARE(s.points.first().capturedAt, at(6));  // sorted oldest first
        QCOMPARE(s.skipped, 0);
    }

    void aTieGoesToTheFirstMet() {
        const auto s = SparklineSeries::of(QList<SparkReading>{reading(1, "USD", at(0)), reading(2, "RUB", at(1)),
                                                               reading(3, "RUB", at(2)), reading(4, "USD", at(3))});
        QCOMPARE(s.points.first().currency, QStringLiteral("USD"));
        QVERIFY(SparklineSeries::of(QList<SparkReading>{}).points.isEmpty());
    }

    void incompleteReadingsAreSkipped() {
        const QList<SnapshotRow> rows{{500, "RUB", at(0), 4, 4}, {300, "RUB", at(24), 3, 4}, {520, "RUB", at(48), {}, {}}};
        const auto s = SparklineSeries::of(rows);
        QCOMPARE(s.points.size(), 2);
        QCOMPARE(s.skipped, 1);
        QVERIFY(s.caption().endsWith(QStringLiteral("без 1 неполных чтений")));
        QCOMPARE(s.caption(), QStringLiteral("Стоимость скинов, без денег в холде · за 2 дн. · без 1 неполных чтений"));
    }

    void period_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 min") << 30 << QStringLiteral("за 1 ч");
        QTest::newRow("23 h") << 23 * 60 << QStringLiteral("за 23 ч");
        QTest::newRow("36 h") << 36 * 60 << QStringLiteral("за 2 дн.");
        QTest::newRow("12 days") << 12 * 24 * 60 << QStringLiteral("за 12 дн.");
    }
    void period() {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        const auto s = SparklineSeries::of(
            QList<SparkReading>{reading(1, "RUB", at(0)), reading(2, "RUB", at(0).addSecs(minutes * 60))});
        QCOMPARE(s.periodText(), text);
        QCOMPARE(s.caption(), QStringLiteral("Стоимость скинов, без денег в холде · ") + text);
    }

    void positions() {
        const auto spread = SparklineSeries::of(
            QList<SparkReading>{reading(1, "RUB", at(0)), reading(2, "RUB", at(1)), reading(3, "RUB", at(4))});
        QCOMPARE(spread.xs(), (QList<qreal>{0, 0.25, 1}));
        const auto sameTime = SparklineSeries::of(
            QList<SparkReading>{reading(1, "RUB", at(0)), reading(2, "RUB", at(0)), reading(3, "RUB", at(0))});
        QCOMPARE(sameTime.xs(), (QList<qreal>{0, 0.5, 1}));
        QCOMPARE(SparklineSeries::of(QList<SparkReading>{reading(1, "RUB", at(0))}).xs(), QList<qreal>{0});
    }

    void oneReadingShowsTheNotice() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        const PortfolioSparkline one(QList<SparkReading>{reading(1, "RUB", at(0))});
        QVERIFY(!one.showsChart());
        QCOMPARE(one.shownText(), QStringLiteral("Пока недостаточно точек — история портфеля копится постепенно."));
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        const PortfolioSparkline en(QList<SparkReading>{});
        QCOMPARE(en.shownText(), QStringLiteral("Not enough points yet — portfolio history builds up gradually."));
        // The caption is Russian in both languages.
        const PortfolioSparkline two(QList<SparkReading>{reading(1, "RUB", at(0)), reading(2, "RUB", at(5))});
        QVERIFY(two.showsChart());
        QCOMPARE(two.findChild<QWidget*>(QStringLiteral("sparkline-caption")) != nullptr, true);
        QVERIFY(two.shownText().startsWith(QStringLiteral("Стоимость скинов")));
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void equalValuesLieOnTheBottomEdge() {
        QImage img(100, 36, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        paintSparkline(p, img.size(), {7, 7, 7}, {0, 0.5, 1});
        p.end();
        QVERIFY(qAlpha(img.pixel(50, 35)) > 0);
        for (int y = 0; y < 33; ++y) QCOMPARE(qAlpha(img.pixel(50, y)), 0);
    }
};

QUANDREL_TEST(SparklineTest);
#include "tst_sparkline.moc"
