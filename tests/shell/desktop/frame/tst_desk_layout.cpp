/*
 * Pins the numbers behind the desk's layout: its size classes, which windows count as covered, the
 * fleet's colour and words, and the orb's place. Every test is a table whose rows are handed to
 * plain functions, so no widget is made and rows do not depend on each other. Limits are tested by
 * neighbouring rows on either side, so a shifted limit fails under a row name that tells which one
 * moved.
 */
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/desktop/desk/desk_layout.h"
#include "test_registry.h"

using namespace quandrel;

class TstDeskLayout final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fleet's words are compared in Russian, so the language is set before any row runs.
    void initTestCase() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    // The rows fit one rule: wide from 1100 across, and compact below 700 across, or below 520
    // high as long as the desk is not wide.
    void compactAndWide_data() {
        QTest::addColumn<qreal>("w");
        QTest::addColumn<qreal>("h");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("wide");
        QTest::newRow("699 x 800: narrow") << 699.0 << 800.0 << true << false;
        QTest::newRow("700 x 800: not narrow") << 700.0 << 800.0 << false << false;
        QTest::newRow("800 x 519: low and not wide") << 800.0 << 519.0 << true << false;
        QTest::newRow("800 x 520: tall enough") << 800.0 << 520.0 << false << false;
        QTest::newRow("1099 x 519: low, just short of wide") << 1099.0 << 519.0 << true << false;
        // The same height as the row above; one more unit of width turns compact off and wide on,
        // so the two flags never hold together here.
        QTest::newRow("1100 x 519: wide wins over low") << 1100.0 << 519.0 << false << true;
        QTest::newRow("420 x 720: phone") << 420.0 << 720.0 << true << false;
        QTest::newRow("1280 x 720") << 1280.0 << 720.0 << false << true;
        QTest::newRow("zero area") << 0.0 << 0.0 << true << false;
    }
    void compactAndWide() {
        QFETCH(qreal, w);
        QFETCH(qreal, h);
        QFETCH(bool, compact);
        QFETCH(bool, wide);
        QCOMPARE(desk::isCompact(w, h), compact);
        QCOMPARE(desk::isWide(w), wide);
    }

    // Windows are listed from the bottom up, and each is measured against those after it. The
    // share is taken of the lower window's own area: an overlap of 10 x 100 = 1000 is exactly a
    // tenth and does not count, 11 x 100 = 1100 does.
    void covered_data() {
        QTest::addColumn<QList<std::optional<QRectF>>>("stacked");
        QTest::addColumn<QList<bool>>("flags");
        using R = std::optional<QRectF>;
        // A 100 x 100 window; a tenth of it is 1000.
        QTest::newRow("exactly a tenth: not covered")
            << QList<R>{QRectF(0, 0, 100, 100), QRectF(90, 0, 100, 100)} << QList<bool>{false, false};
        QTest::newRow("more than a tenth: covered")
            << QList<R>{QRectF(0, 0, 100, 100), QRectF(89, 0, 100, 100)} << QList<bool>{true, false};
        // The rectangles have changed places but the flags have not: what counts is the position
        // in the list, not where a window lies on the screen.
        QTest::newRow("a window below does not cover the one above")
            << QList<R>{QRectF(89, 0, 100, 100), QRectF(0, 0, 100, 100)} << QList<bool>{true, false};
        QTest::newRow("touching edges only") << QList<R>{QRectF(0, 0, 100, 100), QRectF(100, 0, 100, 100)}
                                             << QList<bool>{false, false};
        // A missing or empty rectangle keeps its slot, so that flags and windows still match by
        // index: three go in, three come out.
        QTest::newRow("off screen neither covers nor is covered")
            << QList<R>{QRectF(0, 0, 100, 100), std::nullopt, R(QRectF(0, 0, 0, 0))} << QList<bool>{false, false, false};
        QTest::newRow("an empty window is never covered")
            << QList<R>{QRectF(10, 10, 0, 50), QRectF(0, 0, 100, 100)} << QList<bool>{false, false};
        // The cover need not be the next window up: the middle one touches nothing, while the top
        // one hides 50 x 50 = 2500 of the first.
        QTest::newRow("covered by the topmost of three")
            << QList<R>{QRectF(0, 0, 100, 100), QRectF(500, 500, 10, 10), QRectF(0, 0, 50, 50)}
            << QList<bool>{true, false, false};
    }
    void covered() {
        QFETCH(QList<std::optional<QRectF>>, stacked);
        QFETCH(QList<bool>, flags);
        QCOMPARE(desk::coveredFlags(stacked), flags);
    }

    // n is the number of accounts and r how many of them run. The colour and the words tell four
    // cases apart: no accounts, none running, all running, and some running.
    void fleet_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("r");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("count");
        QTest::newRow("no accounts") << 0 << 0 << QRgb(0xFF2EE6F0) << "НЕТ АККАУНТОВ" << QString();
        QTest::newRow("none running") << 3 << 0 << QRgb(0xFFFF4F73) << "БОТ ОСТАНОВЛЕН" << "0/3";
        QTest::newRow("all running") << 3 << 3 << QRgb(0xFF45E89A) << "ВСЕ 3 РАБОТАЮТ" << "3/3";
        QTest::newRow("one of three") << 3 << 1 << QRgb(0xFFF2E35C) << "РАБОТАЮТ 1 ИЗ 3" << "1/3";
        QTest::newRow("three of five") << 5 << 3 << QRgb(0xFFF2E35C) << "РАБОТАЮТ 3 ИЗ 5" << "3/5";
        // A single running account is worded as the "all" case, with the same plural form as
        // three.
        QTest::newRow("one alone running") << 1 << 1 << QRgb(0xFF45E89A) << "ВСЕ 1 РАБОТАЮТ" << "1/1";
    }
    void fleet() {
        QFETCH(int, n);
        QFETCH(int, r);
        QFETCH(QRgb, color);
        QFETCH(QString, words);
        QFETCH(QString, count);
        QCOMPARE(desk::fleetColor(n, r), color);
        QCOMPARE(desk::fleetWords(n, r), words);
        // A missing count is flattened to an empty string to fit the column; the next check tells
        // missing from empty and ties the count to having at least one account.
        QCOMPARE(desk::fleetCount(n, r).value_or(QString()), count);
        QCOMPARE(desk::fleetCount(n, r).has_value(), n >= 1);
    }

    void oracleGeometry_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<bool>("chatOnly");
        QTest::addColumn<qreal>("orb");
        QTest::addColumn<qreal>("left");
        QTest::addColumn<qreal>("top");
        // 0.11 x 720 = 79.2 lies within the limits. The orb is centred, (1280 - 79.2) / 2 = 600.4,
        // and the top is 10 + 79.2 + 24 = 113.2.
        QTest::newRow("wide, chat-only: 0.11 H held to 64..110") << QSizeF(1280, 720) << true << 79.2 << 600.4 << 113.2;
        // 0.11 x 400 = 44 is raised to 64, which gives (800 - 64) / 2 = 368 and 10 + 64 + 24 = 98.
        QTest::newRow("chat-only, low: at least 64") << QSizeF(800, 400) << true << 64.0 << 368.0 << 98.0;
        // 0.2 x 1000 = 200 is cut to 170, which gives (1280 - 170) / 2 = 555 and 10 + 170 + 24 =
        // 204.
        QTest::newRow("windows mode: 0.2 H held to 84..170") << QSizeF(1280, 1000) << false << 170.0 << 555.0 << 204.0;
        QTest::newRow("narrow: 40 at the left") << QSizeF(420, 720) << true << 40.0 << 10.0 << 6.0;
    }
    void oracleGeometry() {
        QFETCH(QSizeF, area);
        QFETCH(bool, chatOnly);
        QFETCH(qreal, orb);
        QFETCH(qreal, left);
        QFETCH(qreal, top);
        const desk::OracleGeometry g = desk::oracleGeometry(area, chatOnly);
        QCOMPARE(g.orb, orb);
        QCOMPARE(g.orbLeft, left);
        // The same in every row, narrow or wide, so it needs no column.
        QCOMPARE(g.orbTop, 10.0);
        QCOMPARE(g.top, top);
    }
};

QUANDREL_TEST(TstDeskLayout);
#include "tst_desk_layout.moc"
