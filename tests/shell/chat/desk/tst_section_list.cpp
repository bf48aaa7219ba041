// The section list: who starts on it, and what a tap or the way back hands on.
#include <QAbstractButton>
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "platform/navigator.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "shell/chat/desk/section_list.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QList<ShellApp> twoSections() {
    ShellApp a;
    a.id = QStringLiteral("portfolio");
    a.title = QStringLiteral("Портфель");
    ShellApp b;
    b.id = QStringLiteral("guide");
    b.title = QStringLiteral("Справка");
    return {a, b};
}

QAbstractButton* buttonIn(Navigator& nav, const QString& name, const QString& sectionId = {}) {
    const Route* top = nav.top();
    if (!top || !top->page) return nullptr;
    for (QAbstractButton* b : top->page->findChildren<QAbstractButton*>(name))
        if (sectionId.isEmpty() || b->property("sectionId").toString() == sectionId) return b;
    return nullptr;
}

}  // namespace

class TstSectionList final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void startsHere_data() {
        QTest::addColumn<QString>("stored");  // empty: unset
        QTest::addColumn<bool>("starts");
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("on") << "true" << true;
        QTest::newRow("off") << "false" << false;
        QTest::newRow("unreadable") << "sometimes" << false;
    }
    void startsHere() {
        QFETCH(QString, stored);
        QFETCH(bool, starts);
        test::ScopeFixture f;
        if (!stored.isEmpty()) f.scope->get<Preferences>().setString(QStringLiteral("home.sections-first.u1"), stored);
        QCOMPARE(SectionList::startsHere(QStringLiteral("u1")), starts);
        // Another user's choice is theirs alone.
        QCOMPARE(SectionList::startsHere(QStringLiteral("u2")), false);
    }

    void chosenSectionIsHandedOn_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("a section tapped") << true;
        QTest::newRow("the way back") << false;
    }
    void chosenSectionIsHandedOn() {
        QFETCH(bool, choose);
        test::ScopeFixture f;
        Navigator nav;
        nav.push(new QWidget, QStringLiteral("Home"));
        nav.resize(600, 800);
        nav.show();
        QStringList opened;
        bool closed = false;
        auto run = [&]() -> QCoro::Task<> {
            co_await SectionList::show(&nav, twoSections(), [&opened](const QString& id) { opened << id; },
                                       QStringLiteral("u1"));
            closed = true;
        };
        QCoro::Task<> shown = run();
        QCOMPARE(nav.routes().size(), size_t(2));
        QAbstractButton* tap = choose ? buttonIn(nav, QStringLiteral("section-list-item"), QStringLiteral("guide"))
                                      : buttonIn(nav, QStringLiteral("section-list-back"));
        QVERIFY(tap);
        tap->click();
        QTRY_VERIFY(closed);
        QCOMPARE(nav.routes().size(), size_t(1));
        QCOMPARE(opened, choose ? QStringList{"guide"} : QStringList{});
    }
};

QUANDREL_TEST(TstSectionList);
#include "tst_section_list.moc"
