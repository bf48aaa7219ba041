// The skin filter sheet: its number fields' reading and writing, chips that show the draft,
// the live count, reset, and that only the show button hands a filter back.
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "screens/skins/skin_filter_sheet.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The lambda keeps the pointer and not a copy of the number, so the int has to outlive the sheet;
// the tests declare calls ahead of the sheet, which is therefore destroyed first.
SkinFilterSheet::Count counting(int* calls) {
    // The count stands for the caller's matching: here, how many criteria are off, so a change shows.
    return [calls](const SkinFilter& f) -> qint64 {
        ++*calls;
        return 100 - f.activeCount();
    };
}

// The old text goes first, since key clicks add to what is there. The new text arrives key by key:
// "150,5" passes through "1", "15", "150" and "150," before it is whole, so the sheet sees
// half-typed numbers on the way.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

}  // namespace

class TstSkinFilterSheet final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Section titles serve as keys for chip() and the button texts are compared in Russian, so the
    // language has to be set before a test builds its sheet.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void boundsRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("has");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "150,5" << true << 150.5;
        QTest::newRow("point, spaces") << " 150.5 " << true << 150.5;
        QTest::newRow("whole") << "200" << true << 200.0;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("negative") << "-3" << false << 0.0;
        QTest::newRow("words") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // Qt's number parsing reads "inf" as a valid infinity, so a successful parse is not
        // enough: the bound has to be finite as well.
        QTest::newRow("infinite") << "inf" << false << 0.0;
    }
    void boundsRead() {
        QFETCH(QString, typed);
        QFETCH(bool, has);
        QFETCH(double, value);
        const auto got = skinFilterBound(typed);
        QCOMPARE(got.has_value(), has);
        if (has) QCOMPARE(*got, value);
    }

    void boundsWritten_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 200.0 << "200";
        QTest::newRow("half") << 150.5 << "150.5";
        QTest::newRow("cents") << 0.25 << "0.25";
    }
    void boundsWritten() {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(skinFilterBoundText(value), shown);
        QCOMPARE(skinFilterBoundText(std::nullopt), QString());
    }

    void daysRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("days");  // -1: none
        QTest::newRow("seven") << "7" << qint64(7);
        QTest::newRow("zero is a minimum") << "0" << qint64(0);
        QTest::newRow("negative") << "-2" << qint64(-1);
        QTest::newRow("fraction") << "2.5" << qint64(-1);
        QTest::newRow("words") << "week" << qint64(-1);
    }
    void daysRead() {
        QFETCH(QString, typed);
        QFETCH(qint64, days);
        const auto got = skinFilterDays(typed);
        // A missing value becomes the table's -1. A reader that let "-2" through would give -2 and
        // still fail its row, so the marker hides nothing.
        QCOMPARE(got.value_or(-1), days);
    }

    // A price typed with a comma opens again as 150.5; the days field follows its number.
    void fieldsSetTheDraft() {
        int calls = 0;
        SkinFilterSheet sheet(SkinFilter::empty(), counting(&calls));
        typeInto(sheet.minPriceEdit(), QStringLiteral("150,5"));
        QCOMPARE(sheet.draft().minPrice, std::optional<double>(150.5));
        typeInto(sheet.maxPriceEdit(), QStringLiteral("x"));
        QVERIFY(!sheet.draft().maxPrice);
        typeInto(sheet.minDaysEdit(), QStringLiteral("3"));
        QCOMPARE(sheet.draft().minDaysListed, std::optional<qint64>(3));

        // The second sheet starts from the first one's draft, so reading and writing are checked
        // as a pair. The refused "x" did not enter the draft, and its field opens empty.
        SkinFilterSheet again(sheet.draft(), counting(&calls));
        QCOMPARE(again.minPriceEdit()->text(), QStringLiteral("150.5"));
        QCOMPARE(again.minDaysEdit()->text(), QStringLiteral("3"));
        QCOMPARE(again.maxPriceEdit()->text(), QString());
    }

    // Every tap and keystroke counts again, and the button says the new count.
    void countFollowsEveryChange() {
        int calls = 0;
        SkinFilterSheet sheet(SkinFilter::empty(), counting(&calls));
        QCOMPARE(sheet.showButton()->text(), QStringLiteral("Показать: 100"));
        const int before = calls;
        sheet.chip(QStringLiteral("Состояние"), 0)->click();
        QCOMPARE(sheet.showButton()->text(), QStringLiteral("Показать: 99"));
        // Two keystrokes set one criterion: "1" and then "12" are both a minimum price, so the
        // count falls from 99 to 98 and not to 97.
        typeInto(sheet.minPriceEdit(), QStringLiteral("12"));
        QCOMPARE(sheet.showButton()->text(), QStringLiteral("Показать: 98"));
        // One chip click and two keystrokes make three changes. The check is a lower bound,
        // measured from after the sheet was built, so extra counting is allowed.
        QVERIFY(calls >= before + 3);
    }

    // Set chips toggle their value; three-way chips set theirs; "Другое" flips includeOther.
    void chipsShowTheDraft() {
        int calls = 0;
        SkinFilterSheet sheet(SkinFilter::empty(), counting(&calls));
        // Positions within a section start at 0. The pointer is used again after the clicks, so a
        // tap has to update the chip in place and not rebuild it.
        SkinFilterChip* paused = sheet.chip(QStringLiteral("Состояние"), 0);
        QCOMPARE(paused->text(), QStringLiteral("Пауза"));
        paused->click();
        QVERIFY(sheet.draft().states.contains(SkinState::paused));
        QVERIFY(paused->isChecked());
        paused->click();
        QVERIFY(sheet.draft().states.isEmpty());
        QVERIFY(!paused->isChecked());

        // Position 8 is the last of the nine types. It has a flag of its own in the filter, so the
        // set of categories stays empty.
        SkinFilterChip* other = sheet.chip(QStringLiteral("Тип"), 8);
        QCOMPARE(other->text(), QStringLiteral("Другое (стикеры, кейсы…)"));
        other->click();
        QVERIFY(sheet.draft().includeOther);
        QVERIFY(sheet.draft().categories.isEmpty());

        // Positions 0, 1 and 2 of a three-way section are "any", "yes" and "no"; an untouched
        // filter has the first one selected.
        SkinFilterChip* any = sheet.chip(QStringLiteral("StatTrak™"), 0);
        SkinFilterChip* only = sheet.chip(QStringLiteral("StatTrak™"), 1);
        QVERIFY(any->isChecked());
        only->click();
        QCOMPARE(sheet.draft().statTrak, FilterChoice::yes);
        QVERIFY(only->isChecked());
        QVERIFY(!any->isChecked());
        // A second tap on a selected three-way chip keeps it: it sets, it does not toggle.
        only->click();
        QCOMPARE(sheet.draft().statTrak, FilterChoice::yes);
        QVERIFY(only->isChecked());
    }

    void sectionsInOrder() {
        int calls = 0;
        SkinFilterSheet sheet(SkinFilter::empty(), counting(&calls));
        // 7 states, 3 selling, 9 types, 5 wears, 7 rarities, then five three-way sections.
        QCOMPARE(sheet.chips().size(), 7 + 3 + 9 + 5 + 7 + 5 * 3);
        QCOMPARE(sheet.chip(QStringLiteral("Продажа"), 2)->text(), QStringLiteral("На паузе"));
        QCOMPARE(sheet.chip(QStringLiteral("Редкость"), 6)->text(), QStringLiteral("Контрабанда"));
        QCOMPARE(sheet.chip(QStringLiteral("Прибыль с продажи по текущей цене"), 1)->text(), QStringLiteral("В плюс"));
    }

    // Reset empties the fields and unselects every chip but the three-way "Любые" ones.
    void resetClearsAll() {
        SkinFilter start = SkinFilter::empty();
        start.states = {SkinState::stuck};
        start.exteriors = {SkinExterior::fieldTested};
        start.souvenir = FilterChoice::no;
        start.minPrice = 10;
        start.minDaysListed = 4;
        int calls = 0;
        SkinFilterSheet sheet(start, counting(&calls));
        QCOMPARE(sheet.minPriceEdit()->text(), QStringLiteral("10"));
        sheet.reset();
        QCOMPARE(sheet.draft(), SkinFilter::empty());
        QVERIFY(sheet.minPriceEdit()->text().isEmpty());
        QVERIFY(sheet.minDaysEdit()->text().isEmpty());
        int checked = 0;
        for (SkinFilterChip* c : sheet.chips()) {
            if (!c->isChecked()) continue;
            ++checked;
            QCOMPARE(c->text(), QStringLiteral("Любые"));
        }
        // The five three-way sections give one selected chip each; the sixth comes from a section
        // outside those five that has an "any" chip as well.
        QCOMPARE(checked, 6);
    }

    // Dismissing gives nothing back; the show button gives the draft.
    void onlyShowHandsBack() {
        QWidget host;
        host.resize(900, 700);
        host.show();
        // showSkinFilterSheet() is given no parent, so the host has to be registered before the
        // call for the sheet to be found under it.
        OverlayHost::set(&host);
        SkinFilter from = SkinFilter::empty();
        from.listed = FilterChoice::yes;

        auto dismissed = start(showSkinFilterSheet(from, [](const SkinFilter&) { return qint64(5); }));
        auto* sheet = host.findChild<ModalSheet*>();
        QVERIFY(sheet);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(dismissed->done);
        // The outer optional says that the task ended with a result, the inner one whether that
        // result is a filter. A dismissed sheet gives the first without the second.
        QVERIFY(dismissed->value && !dismissed->value->has_value());

        auto shown = start(showSkinFilterSheet(from, [](const SkinFilter&) { return qint64(5); }));
        QTRY_VERIFY(host.findChild<SkinFilterSheet*>());
        auto* content = host.findChild<SkinFilterSheet*>();
        // Position 2 is "no", while from opened the sheet with "yes", so the filter handed back
        // must differ from the one passed in.
        content->chip(QStringLiteral("Копии на продаже"), 2)->click();
        content->showButton()->click();
        QTRY_VERIFY(shown->done);
        QVERIFY(shown->value && shown->value->has_value());
        QCOMPARE((*shown->value)->listed, FilterChoice::no);
        QCOMPARE(from.listed, FilterChoice::yes);
        // host is a local and is destroyed when the test returns, so the overlay host is unset
        // first.
        OverlayHost::set(nullptr);
    }
};

QUANDREL_TEST(TstSkinFilterSheet);
#include "tst_skin_filter_sheet.moc"
