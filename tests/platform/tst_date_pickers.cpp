// The date, time and range pickers: each answers what was chosen, or none however it is dismissed;
// days outside the bounds cannot be taken; the words follow the interface language.
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "platform/date_sheets.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Fixed bounds in place of the clock's date, so that literal days such as 29 November 2026 stay
// inside them whenever the tests run. Both ends can be taken: the bounds test answers with the
// least day itself.
const QDate kPickLeast(2020, 1, 1);
const QDate kPickToday(2026, 12, 28);

// Ways to end a sheet. Only choose may yield a value; the other three must leave the answer empty.
enum class PickEnd { choose, cancel, escape, beside };

// Ends the sheet shown over the host the given way.
void endPicker(QWidget* host, PickEnd how) {
    // Looked up once, without waiting, so call this only after shownCard has seen the card. A
    // failed QVERIFY returns from this helper alone; the calling test runs on to its own checks.
    auto* sheet = host->findChild<ModalSheet*>();
    QVERIFY(sheet);
    auto* card = sheet->findChild<PickerCard*>();
    QVERIFY(card);
    switch (how) {
        case PickEnd::choose: QTest::mouseClick(card->chooseButton(), Qt::LeftButton); break;
        case PickEnd::cancel: QTest::mouseClick(card->cancelButton(), Qt::LeftButton); break;
        case PickEnd::escape: QTest::keyClick(sheet, Qt::Key_Escape); break;
        // The point is in the sheet's own coordinates, two pixels in from its top left corner, and
        // counts as beside only while the card does not reach that corner.
        case PickEnd::beside: QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(2, 2)); break;
    }
}

// Waits for a card of the type the caller names, which may not exist yet when the picker's call
// returns.
template <class T>
T* shownCard(QWidget* host) {
    T* card = nullptr;
    // QTRY_VERIFY leaves with a bare return on failure, which a function returning a pointer
    // cannot contain, hence the lambda returning void. The lookup sits inside the condition so
    // that each poll searches again.
    [&] { QTRY_VERIFY((card = host->findChild<T*>()) && card->isVisible()); }();
    return card;
}

}  // namespace

// Lets QVariant hold PickEnd, which addColumn and QFETCH rely on. The macro specialises a template
// of the global namespace, so it stands outside the unnamed one and ahead of the first use.
Q_DECLARE_METATYPE(PickEnd)

class TstDatePickers final : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> _host;

private Q_SLOTS:
    // Runs before every data row, so each starts with a fresh host. The host must be shown: a
    // child of a hidden window never reports isVisible, and shownCard would wait in vain.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _host = std::make_unique<QWidget>();
        _host->resize(900, 700);
        _host->show();
        OverlayHost::set(_host.get());
    }
    // The host is withdrawn from OverlayHost before it is destroyed, so no pointer to a dead
    // widget stays there. After windowGone both steps simply repeat with nothing left to release.
    // The language is put back because the words test may leave it at English.
    void cleanup() {
        OverlayHost::set(nullptr);
        _host.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void dateAnswer_data() {
        QTest::addColumn<PickEnd>("how");
        QTest::addColumn<bool>("answered");
        QTest::newRow("chosen") << PickEnd::choose << true;
        QTest::newRow("cancelled") << PickEnd::cancel << false;
        QTest::newRow("escape") << PickEnd::escape << false;
        QTest::newRow("tap beside") << PickEnd::beside << false;
    }
    // The selection is moved from 5 March 2026 to 14 July 2025 in every row, so a dismissed row
    // shows that a changed day is dropped, not merely that nothing had been touched.
    void dateAnswer() {
        QFETCH(PickEnd, how);
        QFETCH(bool, answered);
        auto out = test::start(pickDate(kPickLeast, kPickToday, QDate(2026, 3, 5)));
        auto* card = shownCard<DatePickerCard>(_host.get());
        QCOMPARE(card->calendar()->selectedDate(), QDate(2026, 3, 5));
        card->calendar()->setSelectedDate(QDate(2025, 7, 14));
        endPicker(_host.get(), how);
        QTRY_VERIFY(out->done);
        // Two layers: the outer value is what the started task returned, the inner optional is the
        // picker's answer. Hence the double dereference below, reached only when an answer is
        // expected.
        QCOMPARE(out->value->has_value(), answered);
        if (answered) QCOMPARE(**out->value, QDate(2025, 7, 14));
    }

    // A day past the last one cannot be reached, nor one before the first; a start outside them
    // is held within.
    void dateBounds() {
        auto out = test::start(pickDate(kPickLeast, kPickToday, QDate(2027, 5, 1)));
        auto* card = shownCard<DatePickerCard>(_host.get());
        QCOMPARE(card->calendar()->selectedDate(), kPickToday);
        // Asks for 31 December and must stay at the 28th; the next step asks for the day just
        // before the least one and must land on 1 January 2020.
        card->calendar()->setSelectedDate(kPickToday.addDays(3));
        QCOMPARE(card->calendar()->selectedDate(), kPickToday);
        card->calendar()->setSelectedDate(QDate(2019, 12, 31));
        QCOMPARE(card->calendar()->selectedDate(), kPickLeast);
        endPicker(_host.get(), PickEnd::choose);
        QTRY_VERIFY(out->done);
        // An empty answer turns into an invalid date, which equals no real day, so a dismissed
        // picker fails the comparison instead of being dereferenced.
        QCOMPARE(out->value->value_or(QDate()), kPickLeast);
    }

    void timeAnswer_data() {
        QTest::addColumn<PickEnd>("how");
        QTest::addColumn<bool>("answered");
        QTest::newRow("chosen") << PickEnd::choose << true;
        QTest::newRow("cancelled") << PickEnd::cancel << false;
        QTest::newRow("escape") << PickEnd::escape << false;
    }
    void timeAnswer() {
        QFETCH(PickEnd, how);
        QFETCH(bool, answered);
        auto out = test::start(pickTime(QTime(9, 41, 37)));
        auto* card = shownCard<TimePickerCard>(_host.get());
        // Seconds are not part of the choice.
        QCOMPARE(card->editor()->time(), QTime(9, 41));
        // Changed in every row, as in the date test, so that cancel and Escape have an edit to
        // discard.
        card->editor()->setTime(QTime(23, 5));
        endPicker(_host.get(), how);
        QTRY_VERIFY(out->done);
        QCOMPARE(out->value->has_value(), answered);
        if (answered) QCOMPARE(**out->value, QTime(23, 5));
    }

    void rangeTaps_data() {
        QTest::addColumn<QList<QDate>>("taps");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // The days are in calendar order, a before b before c, so the rows can tell the order of
        // taps from the order of dates. One tap makes a range of a single day, and the second
        // closes it with the earlier day first: 20 then 3 November gives 3 to 20 November.
        const QDate a(2026, 11, 3), b(2026, 11, 20), c(2026, 12, 1);
        QTest::newRow("untouched") << QList<QDate>{} << QDate(2026, 11, 29) << kPickToday;
        QTest::newRow("one day") << QList<QDate>{a} << a << a;
        QTest::newRow("two days") << QList<QDate>{a, b} << a << b;
        QTest::newRow("backwards") << QList<QDate>{b, a} << a << b;
        QTest::newRow("the same day twice") << QList<QDate>{b, b} << b << b;
        QTest::newRow("a third tap begins anew") << QList<QDate>{a, b, c} << c << c;
        // The second tap is 29 December, one day too late, so the range stays at the single day
        // already tapped.
        QTest::newRow("past today is ignored") << QList<QDate>{a, kPickToday.addDays(1)} << a << a;
        QTest::newRow("before the first day is ignored") << QList<QDate>{QDate(2019, 6, 1)} << QDate(2026, 11, 29)
                                                         << kPickToday;
    }
    void rangeTaps() {
        QFETCH(QList<QDate>, taps);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        auto out = test::start(pickDateRange(kPickLeast, kPickToday, DayRange{QDate(2026, 11, 29), kPickToday}));
        auto* card = shownCard<RangePickerCard>(_host.get());
        // The signal is emitted by hand, since the calendar's days are not widgets of their own to
        // click. This passes by the calendar's own bounds, so the card's handler has to turn away
        // days outside them itself.
        for (const QDate& day : taps) Q_EMIT card->calendar()->clicked(day);
        QCOMPARE(card->range(), (DayRange{first, last}));
        // Both ends are written even for a single day, as in 03.11.2026 — 03.11.2026.
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("picker-range"))->text(),
                 first.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" — ") +
                     last.toString(QStringLiteral("dd.MM.yyyy")));
        endPicker(_host.get(), PickEnd::choose);
        QTRY_VERIFY(out->done);
        QCOMPARE(out->value->value_or(DayRange{}), (DayRange{first, last}));
    }

    void rangeDismissed() {
        auto out = test::start(pickDateRange(kPickLeast, kPickToday, DayRange{kPickToday, kPickToday}));
        auto* card = shownCard<RangePickerCard>(_host.get());
        // Changes the range before Escape, so the empty answer covers an edited choice too.
        Q_EMIT card->calendar()->clicked(QDate(2026, 1, 2));
        endPicker(_host.get(), PickEnd::escape);
        QTRY_VERIFY(out->done);
        QVERIFY(!out->value->has_value());
    }

    // The host going away answers none rather than leaving the caller waiting.
    void windowGone() {
        auto out = test::start(pickDate(kPickLeast, kPickToday, kPickToday));
        // Only the wait matters here: the card must be up before the host goes, or the test would
        // not cover an open picker.
        shownCard<DatePickerCard>(_host.get());
        OverlayHost::set(nullptr);
        _host.reset();
        QTRY_VERIFY(out->done);
        QVERIFY(!out->value->has_value());
    }

    void words_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("title");
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Выбрать") << QString::fromUtf8("Отмена") << QString::fromUtf8("Период");
        QTest::newRow("en") << "en" << "Choose" << "Cancel" << "Period";
    }
    void words() {
        QFETCH(QString, language);
        QFETCH(QString, choose);
        QFETCH(QString, cancel);
        QFETCH(QString, title);
        // Set before the picker opens, because the words are read from a card built afterwards.
        AppLocalizations::setCurrentLanguage(language);
        auto out = test::start(pickDateRange(kPickLeast, kPickToday, DayRange{kPickToday, kPickToday}));
        auto* card = shownCard<RangePickerCard>(_host.get());
        QCOMPARE(card->chooseButton()->text(), choose);
        QCOMPARE(card->cancelButton()->text(), cancel);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("picker-title"))->text(), title);
        // The calendar takes its month and weekday names from its locale, apart from the card's
        // own labels, so it is checked separately.
        QCOMPARE(card->calendar()->locale().language(), language == QLatin1String("ru") ? QLocale::Russian : QLocale::English);
        // Ends the sheet and waits, so that the started task is finished before cleanup destroys
        // the host.
        endPicker(_host.get(), PickEnd::cancel);
        QTRY_VERIFY(out->done);
    }
};

QUANDREL_TEST(TstDatePickers);
#include "tst_date_pickers.moc"
