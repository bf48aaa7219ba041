// The section list: who starts on it, and what a tap or the way back hands on.
#include <QAbstractButton>
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "platform/navigator.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "platform/sheets.h"
#include "shell/chat/current/back_to_dorudod.h"
#include "shell/chat/desk/section_list.h"
#include "widgets/kit/switch_row.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The order matters to the tests that index into this list: apps[0] is "portfolio" and apps[1] is
// "guide". Neither section has a description, so a test that wants a row with one sets it itself.
QList<ShellApp> twoSections() {
    ShellApp a;
    a.id = QStringLiteral("portfolio");
    a.title = QStringLiteral("Портфель");
    ShellApp b;
    b.id = QStringLiteral("guide");
    b.title = QStringLiteral("Справка");
    return {a, b};
}

// Searches the top route's page only, so a button on a page further down the stack is not found.
// Null comes back when there is no route, no page or no match. With a section id given, the button
// must also carry it in its dynamic property "sectionId"; without one the first button of that
// name is taken.
QAbstractButton* buttonIn(Navigator& nav, const QString& name, const QString& sectionId = {}) {
    const Route* top = nav.top();
    if (!top || !top->page) return nullptr;
    for (QAbstractButton* b : top->page->findChildren<QAbstractButton*>(name))
        if (sectionId.isEmpty() || b->property("sectionId").toString() == sectionId) return b;
    return nullptr;
}

}  // namespace

// Drives the section list through a real Navigator: a page is pushed over a plain "Home" widget,
// so two routes mean the list is open and one means it has closed.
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
        // A stored text that is neither "true" nor "false" counts as off, the same as no stored
        // text.
        QTest::newRow("unreadable") << "sometimes" << false;
    }
    void startsHere() {
        QFETCH(QString, stored);
        QFETCH(bool, starts);
        test::ScopeFixture f;
        // The "unset" row stores nothing, so it checks the default rather than an empty stored
        // text. The key ends in the user's id, the form keyPerUser checks.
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
        // The coroutine works on locals by reference, and its captures live in the lambda object
        // itself. The lambda is therefore kept in `run` and not called as a temporary, which would
        // be gone before the coroutine resumes.
        auto run = [&]() -> QCoro::Task<> {
            co_await SectionList::show(&nav, twoSections(), [&opened](const QString& id) { opened << id; },
                                       QStringLiteral("u1"));
            closed = true;
        };
        // A QCoro task starts at once and runs to its first suspension, so the list's route can be
        // checked on the next line without waiting.
        QCoro::Task<> shown = run();
        QCOMPARE(nav.routes().size(), size_t(2));
        QAbstractButton* tap = choose ? buttonIn(nav, QStringLiteral("section-list-guide"), QStringLiteral("guide"))
                                      : buttonIn(nav, QStringLiteral("section-list-back"));
        QVERIFY(tap);
        tap->click();
        // `closed` is set after the co_await on show() returns, so waiting for it means the page
        // is done and its outcome can be checked.
        QTRY_VERIFY(closed);
        QCOMPARE(nav.routes().size(), size_t(1));
        // The exact list is compared, so a tap must hand on "guide" once, and the way back must
        // hand on nothing.
        QCOMPARE(opened, choose ? QStringList{"guide"} : QStringList{});
    }

    void repeatedIdsAppearOnce() {
        QList<ShellApp> apps = twoSections();
        ShellApp again = apps[0];
        again.title = QStringLiteral("Портфель ещё раз");
        apps.append(again);
        // The list is now guide, portfolio, guide, portfolio again. Keeping the first of each id
        // in order leaves guide and portfolio, and the title stays "Портфель", not that of the
        // later repeat.
        apps.prepend(apps[1]);
        const QList<ShellApp> rows = SectionList::openable(apps);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, QStringLiteral("guide"));
        QCOMPARE(rows[1].id, QStringLiteral("portfolio"));
        QCOMPARE(rows[1].title, QStringLiteral("Портфель"));
    }

    void keyPerUser_data() {
        QTest::addColumn<std::optional<QString>>("user");
        QTest::addColumn<QString>("key");
        QTest::newRow("signed in") << std::optional<QString>(QStringLiteral("u7")) << "home.sections-first.u7";
        // With nobody signed in the key ends in "-", so that choice has a place of its own beside
        // those of the users.
        QTest::newRow("nobody") << std::optional<QString>() << "home.sections-first.-";
    }
    void keyPerUser() {
        QFETCH(std::optional<QString>, user);
        QFETCH(QString, key);
        QCOMPARE(SectionList::startsHereKey(user), key);
    }

    // The rows as the page shows them, and the switch that stores the choice at once.
    void pageRowsAndSwitch() {
        test::ScopeFixture f;
        Navigator nav;
        nav.push(new QWidget, QStringLiteral("Home"));
        nav.resize(800, 800);
        nav.show();
        QList<ShellApp> apps = twoSections();
        // One section gets a description and the other stays bare, so a single page shows both
        // kinds of row.
        apps[0].description = QStringLiteral("Сколько стоит сток");
        auto run = [&]() -> QCoro::Task<> { co_await SectionList::show(&nav, apps, {}, QStringLiteral("u1")); };
        QCoro::Task<> shown = run();
        QWidget* page = nav.top()->page;
        // findChild() looks at descendants and not at the widget itself, so the page's own name is
        // tried first.
        QVERIFY(page && (page->objectName() == QLatin1String("section-list") || page->findChild<QWidget*>(QStringLiteral("section-list"))));
        auto* withText = page->findChild<QAbstractButton*>(QStringLiteral("section-list-portfolio"));
        auto* bare = page->findChild<QAbstractButton*>(QStringLiteral("section-list-guide"));
        QVERIFY(withText && bare);
        QVERIFY(withText->property("showsDescription").toBool());
        QVERIFY(!bare->property("showsDescription").toBool());
        QVERIFY(withText->height() >= 56);
        auto* first = page->findChild<SwitchRow*>(QStringLiteral("section-list-first"));
        QVERIFY(first && !first->isOn());
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(first->isOn());
        // Read back with no turn of the event loop in between, so the switch has to store its
        // value during the click. The read with no user stays off, because it uses another key.
        QVERIFY(SectionList::startsHere(QStringLiteral("u1")));
        QVERIFY(!SectionList::startsHere(std::nullopt));
        page->findChild<QAbstractButton*>(QStringLiteral("section-list-back"))->click();
        // Waits for the page to leave while `nav`, `apps` and `run`, which the coroutine refers
        // to, are still alive.
        QTRY_COMPARE(nav.routes().size(), size_t(1));
    }

    // While the pill is up, Escape brings the conversation back once per press and goes no further;
    // a repeat, a release, or a dialog open over it leave Escape to others.
    void pillTakesEscape_data() {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("sheetOpen");
        QTest::addColumn<int>("backs");
        QTest::addColumn<int>("reachedBelow");
        QTest::newRow("a press") << false << false << 1 << 0;
        QTest::newRow("a key repeat") << true << false << 0 << 1;
        QTest::newRow("a dialog open") << false << true << 0 << 1;
    }
    void pillTakesEscape() {
        QFETCH(bool, repeat);
        QFETCH(bool, sheetOpen);
        QFETCH(int, backs);
        QFETCH(int, reachedBelow);
        test::ScopeFixture f;
        // Stands for whatever has the focus under the pill. It does not call the base handler,
        // which would ignore the key and let it travel on to the window, so a press that arrives
        // is counted here and stops.
        struct Below final : QWidget {
            int escapes = 0;
            void keyPressEvent(QKeyEvent* e) override {
                if (e->key() == Qt::Key_Escape) ++escapes;
            }
        };
        QWidget window;
        window.resize(600, 400);
        auto* below = new Below;
        below->setParent(&window);
        below->setFocusPolicy(Qt::StrongFocus);
        int back = 0;
        auto* pill = new BackToDorudod([&back] { ++back; }, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        below->setFocus();
        ModalSheet* sheet = nullptr;
        if (sheetOpen) {
            sheet = new ModalSheet(new QWidget);
            sheet->setParent(&window);
            sheet->show();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
        // The key is sent to `below` and not to the pill, so a count in `back` means the pill took
        // a press addressed to another widget. sendEvent() delivers before it returns, so the
        // counters need no waiting.
        QApplication::sendEvent(below, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        // The release must change neither counter: after "a press" they stay at 1 and 0.
        QApplication::sendEvent(below, &release);
        QCOMPARE(back, backs);
        QCOMPARE(below->escapes, reachedBelow);
        // Null in the rows without a dialog, where delete does nothing. Removing the sheet first
        // leaves the pill as the one thing that changes before the last press.
        delete sheet;
        // Gone with the pill: Escape is the others' again.
        delete pill;
        QKeyEvent after(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(below, &after);
        QCOMPARE(back, backs);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// moc's code for it has to be compiled in this same unit.
QUANDREL_TEST(TstSectionList);
#include "tst_section_list.moc"
