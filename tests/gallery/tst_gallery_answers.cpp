// Builds the answer chart in every shape a card gives it (rising, falling, flat and one-point
// lines; bars of both signs; forty bars with day labels) inside card panels, in the light and
// dark looks at a wide and a narrow width, and saves each page as a PNG under the build folder
// (gallery/), for people to look at.
#include <QtTest>
#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "shell/cards/chart_view.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/kit_pieces.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// The chart has to stay inside the returned widget: charts() finds the charts again by searching
// the children of the frame.
QWidget* card(const QString& title, const ChartLine& line) {
    auto* body = new QWidget;
    auto* l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(new KitSectionHeader(title));
    l->addWidget(new AnswerChart(line));
    return new KitPanel(body);
}

// A straight run between the two values with a ripple of up to 12% of their distance: from 182000
// to 215000 that is 3960 either way. The first point is exactly `from`, as sin(0) is 0; the last
// may miss `to` by the ripple. n must be at least 2, since n - 1 is the divisor.
QList<double> wave(int n, double from, double to) {
    QList<double> v;
    for (int i = 0; i < n; ++i) v.append(from + (to - from) * i / (n - 1) + std::sin(i * 1.3) * std::abs(to - from) * 0.12);
    return v;
}

QWidget* chartsPage(bool narrow) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(14);
    QList<double> forty;
    QStringList days;
    for (int i = 0; i < 40; ++i) {
        // A swing of 4000 over a slow rise gives bars of both signs: the second is 2667, the sixth
        // -953.
        forty.append(std::round(std::sin(i * 0.7) * 4000 + i * 90));
        // Day numbers run from 1 to 31 and start again, so the forty labels end with 9.
        days.append(QString::number(i % 31 + 1));
    }
    // The third field chooses bars over a line, and the last holds the day labels, one for each
    // bar. Edge cases among the lines are a flat series, whose range is zero, a single point, and
    // a series with NaN and infinity between real values; the daily profit bars include a zero.
    const QList<QWidget*> cards{
        card(QStringLiteral("Портфель растёт"), {wave(30, 182000, 215000), QStringLiteral("Стоимость за 30 дней: +18,1%"), false, {}}),
        card(QStringLiteral("Цена падает"), {wave(48, 5480, 4120), QStringLiteral("AWP | Asiimov (Field-Tested) за 48 дней: −24,8%"), false, {}}),
        card(QStringLiteral("Цена стоит"), {{1520, 1520, 1520, 1520, 1520}, QStringLiteral("Цена за неделю"), false, {}}),
        card(QStringLiteral("Одна точка"), {{91500}, QStringLiteral("Первая оценка портфеля"), false, {}}),
        card(QStringLiteral("Прибыль по дням"),
             {{12000, -4500, 8800, 0, -15200, 23000, 6100}, QStringLiteral("По дням · 31 продажа"), true,
              {"10", "11", "12", "13", "14", "15", "16"}}),
        card(QStringLiteral("Сорок дней"), {forty, QStringLiteral("Очень длинная подпись, которая не помещается в одну строку карточки и должна обрезаться многоточием"), true, days}),
        card(QStringLiteral("Придут деньги"), {{310000, 125000, 48000}, QStringLiteral("По дням"), true, {"17", "18", "19"}}),
        card(QStringLiteral("Пропуски в ряду"),
             {{std::nan(""), 420, std::numeric_limits<double>::infinity(), 380, 455}, QString(), false, {}}),
    };
    const int columns = narrow ? 1 : 2;
    for (int i = 0; i < cards.size(); ++i) grid->addWidget(cards[i], i / columns, i % columns);
    // Rounding up gives the first row below the cards: (8 + 2 - 1) / 2 = 4 with two columns, 8
    // with one. That empty row takes the spare height, so the cards are not stretched.
    grid->setRowStretch(int(cards.size() + columns - 1) / columns, 1);
    return page;
}

}  // namespace

class GalleryAnswersTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void charts_data() {
        // An empty grid names no pages, so charts() fetches just the look and the width.
        test::galleryRows({});
    }
    void charts() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture f;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        QWidget frame;
        theme.applyTo(&frame);
        auto* l = new QVBoxLayout(&frame);
        l->setContentsMargins(0, 0, 0, 0);
        // The same limit of 600 px decides the columns here and the height below. One column of
        // eight cards needs a taller frame than two columns of four, so the two tests must change
        // together.
        l->addWidget(chartsPage(width < 600));
        frame.resize(width, width < 600 ? 1200 : 640);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The height check at the end reads the real geometry, so the layout must be finished by
        // now.
        test::settleForShot(&frame, 50);
        const QImage img = frame.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/answers-charts-%1-%2.png").arg(look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        // Every chart got its full box: nothing squeezed by the layout.
        for (const AnswerChart* chart : frame.findChildren<AnswerChart*>())
            QVERIFY2(chart->height() >= chart->heightForWidth(chart->width()), qPrintable(chart->line().caption));
    }
};

QUANDREL_TEST(GalleryAnswersTest);
#include "tst_gallery_answers.moc"
