// The newcomer guide object: its step table (numbered from 0, both languages, the bodies whose
// lines are paragraphs), the clip files by window width, the course fold and actions by the
// lesson reached, what stays without an ask service, the language of its surroundings, and an
// address the browser does not take.
#include <QApplication>
#include <QClipboard>
#include <QtTest>
#include <cmath>
#include <limits>

#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/guide_object.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/system_browser.h"
#include "async_test.h"
#include "scope_fixture.h"
#include "services/last_figures.h"
#include "shell/answers/market/trading_course.h"
#include "shell/cards/object_lines.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Decodes a narrow literal as UTF-8 for comparison with the guide's Russian texts.
QString guU8(const char* text) { return QString::fromUtf8(text); }

// Searches the whole tree by key, hidden rows included, and gives an empty string when the row or
// its title is missing, so a comparison fails instead of crashing.
QString rowTitle(const QWidget* root, const QString& key) {
    auto* row = root->findChild<ObjRow*>(key);
    if (!row) return {};
    auto* title = row->findChild<QLabel*>(QStringLiteral("obj-row-title"));
    return title ? title->text() : QString();
}

// The colour is read from the dot's "dotColor" property, not from pixels. A missing row or dot
// gives an invalid QColor, which equals none of the expected colours.
QColor rowDot(const QWidget* root, const QString& key) {
    auto* row = root->findChild<ObjRow*>(key);
    auto* dot = row ? row->findChild<QWidget*>(QStringLiteral("obj-row-dot")) : nullptr;
    return dot ? dot->property("dotColor").value<QColor>() : QColor();
}

QStringList actLabels(const QList<ObjAct>& acts) {
    QStringList out;
    for (const ObjAct& a : acts) out << a.label;
    return out;
}

}  // namespace

// Each test gets a fresh scope and user from init, then calls build to put a guide under a host in
// a real window. Questions to the assistant land in _asked and addresses in _opened, so a tap is
// judged by what it adds there. Anything the guide must know at its first rendering, such as the
// lesson reached, has to be set before build.
class TstGuideObject final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    std::unique_ptr<QWidget> _window;  // the window the guide stands in, under its host
    // The host and the guide are borrowed pointers: both live in the widget tree under _window and
    // die with it, so they are valid only from build until cleanup.
    InlineHost* _host = nullptr;
    GuideObject* _guide = nullptr;
    QStringList _asked;
    QList<QUrl> _opened;
    // What the fake browser answers. False stands for an address that was not taken.
    bool _browserTakes = true;
    // Counts up across all tests and data rows and is never reset, which is what keeps the user
    // names distinct.
    int _user = 0;

    // A guide in a window of that width, under a host that can ask or not.
    void build(bool canAsk, int width = 1280) {
        _window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(_window.get());
        InlineServices services;
        // Without this assignment the host is still there but has no ask service, a case that
        // differs from having no host at all.
        if (canAsk) services.ask = HostCall<const QString&>::of([this](const QString& t) { _asked << t; });
        _guide = new GuideObject;
        _host = new InlineHost(services, _guide, _window.get());
        column->addWidget(_host);
        // The size is set before showing, so the guide is first laid out at the width under test.
        _window->resize(width, 900);
        _window->show();
        // Lets the pending show and layout events run, so tests can look up rows straight after
        // build.
        QCoreApplication::processEvents();
    }
    // Read through _guide on each call, so after a change of language it gives the present state.
    // It needs _guide to be set, which withoutAnAskService does by itself when it skips build.
    [[nodiscard]] const DeskObject& frame() const { return _guide->frame()->object(); }

private Q_SLOTS:
    void init() {
        // The scope comes first, as the sign-in and the stored figures below are used within it.
        _scope = std::make_unique<test::ScopeFixture>();
        // A user of its own per test, so no lesson is stored for them yet.
        const QString user = QStringLiteral("guide-") + QString::number(++_user);
        test::signInAs(user);
        // The lesson reached is kept per signed-in person.
        QVERIFY(test::settle(holder<LastFigures>().bindOwner(user)).ok());
        _asked.clear();
        _opened.clear();
        _browserTakes = true;
        // Replaces the real browser: nothing is opened, the address is recorded, and the caller is
        // told whatever _browserTakes holds at that moment, so a test can change it after build.
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return _browserTakes;
        });
    }
    void cleanup() {
        // The opener captures this test object, so it is taken out again after each test.
        SystemBrowser::setOpener({});
        // The order matters: the overlay host lets go of the window before the window is
        // destroyed, and the widgets go before the scope they were built in.
        OverlayHost::set(nullptr);
        _window.reset();
        _scope.reset();
        // Undoes the English default set by language(). Qt Test calls cleanup after a failed test
        // too, so the following tests start in Russian either way.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void stepTable_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("title");
        // Counts lines, not line breaks: a body with four breaks has five lines.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("clips");
        QTest::newRow("ru 0") << "ru" << 0 << guU8("Что это такое и на чём зарабатывают") << 7 << 0 << 0;
        QTest::newRow("ru 1 whole") << "ru" << 1 << guU8("Что понадобится") << 5 << 0 << 0;
        QTest::newRow("ru 4 names the market") << "ru" << 4 << guU8("Аккаунт на market.csgo.com") << 5 << 2 << 0;
        QTest::newRow("ru 7 five venues") << "ru" << 7 << guU8("Где покупать: пять площадок") << 13 << 5 << 0;
        QTest::newRow("ru 11 two clips") << "ru" << 11 << guU8("Как устроено приложение: zirudorа, разговор и окна") << 16
                                         << 0 << 2;
        QTest::newRow("ru 20 whole") << "ru" << 20 << guU8("Если что-то пошло не так") << 9 << 0 << 0;
        // Step 7 differs between the languages in title and length, 13 lines against 5, yet has
        // the same five links in both.
        QTest::newRow("en 7 lis-skins only") << "en" << 7 << guU8("A lis-skins account") << 5 << 5 << 0;
        QTest::newRow("en 20 six lines") << "en" << 20 << guU8("If something is not working") << 6 << 0 << 0;
        QTest::newRow("en 5 names the market") << "en" << 5 << guU8("The market.csgo.com API key") << 4 << 1 << 0;
    }
    void stepTable() {
        QFETCH(QString, language);
        QFETCH(int, step);
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(int, links);
        QFETCH(int, clips);
        const QList<GuideStep> steps = guideSteps(language);
        // Steps 0 to 20 make 21. A mismatch leaves the test here, before the list is indexed.
        QCOMPARE(steps.size(), 21);
        const GuideStep& s = steps[step];
        QCOMPARE(s.title, title);
        QCOMPARE(s.body.split(QLatin1Char('\n')).size(), lines);
        // A brace in the text would mean that a placeholder reached the reader without being
        // filled in.
        QVERIFY2(!s.body.contains(QLatin1Char('{')), qPrintable(s.body));
        QCOMPARE(s.links.size(), links);
        QCOMPARE(s.clips.size(), clips);
        // Addresses and clips are the same in both languages.
        const QList<GuideStep> others =
            guideSteps(language == QLatin1String("en") ? QStringLiteral("ru") : QStringLiteral("en"));
        // Labels are translated and so are not compared; only the targets have to agree, position
        // by position.
        const GuideStep& other = others[step];
        for (int i = 0; i < links; ++i) QCOMPARE(s.links[i].address, other.links[i].address);
        for (int i = 0; i < clips; ++i) QCOMPARE(s.clips[i].clip, other.clips[i].clip);
    }

    // The bodies given whole are the exact texts, line by line.
    void wholeBodies() {
        const QList<GuideStep> ru = guideSteps(QStringLiteral("ru"));
        QCOMPARE(ru[10].body, guU8("Когда указаны API-ключ и платёжный пароль, заявка уходит владельцу сервиса — он открывает "
                                   "доступ вручную.\nДо одобрения бот не запускается и ваших вещей не касается."));
        // Step 10 above is compared in full with its line break, while these longer bodies are
        // checked by their last line, which also shows that nothing trails after it.
        QCOMPARE(ru[16].body.split(QLatin1Char('\n')).last(), guU8("Значит деньги работают циклами примерно по неделе."));
        const QList<GuideStep> en = guideSteps(QStringLiteral("en"));
        QCOMPARE(en[19].body.split(QLatin1Char('\n')).last(), guU8("Every charge is listed under \"Service fee\"."));
        QCOMPARE(en[11].clips[0].label, guU8("The dorudod: \"I want to buy for 100k\" and the purchase plan"));
    }

    void clipUrls_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("file");
        // The border lies at 600: a width of 599 still gets the phone clip, and 600 is the first
        // to get the desktop one.
        QTest::newRow("phone at 599") << 599.0 << "plan-phone.mp4";
        QTest::newRow("phone at 320") << 320.0 << "plan-phone.mp4";
        QTest::newRow("desktop at 600") << 600.0 << "plan-desktop.mp4";
        QTest::newRow("desktop at 1280") << 1280.0 << "plan-desktop.mp4";
        // Comparisons with NaN are false, so a width that is not a number does not count as narrow
        // and gets the desktop clip.
        QTest::newRow("desktop when not a number") << std::numeric_limits<double>::quiet_NaN() << "plan-desktop.mp4";
    }
    void clipUrls() {
        QFETCH(double, width);
        QFETCH(QString, file);
        const QUrl url(guideClipUrl(QStringLiteral("plan"), width));
        // Scheme and path are compared separately, which leaves the host out of this test.
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.path(), QStringLiteral("/download/guide/") + file);
    }

    // The rows count from 0; a step opens in place with its paragraphs, and its buttons open the
    // links, and the clips cut for the window's width.
    void rowsAndTheirButtons_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("clipFile");
        // 420 is below the border of 600, so the buttons must lead to the phone clip.
        QTest::newRow("narrow window") << 420 << "setup-phone.mp4";
        QTest::newRow("wide window") << 1280 << "setup-desktop.mp4";
    }
    void rowsAndTheirButtons() {
        QFETCH(int, width);
        QFETCH(QString, clipFile);
        build(true, width);
        QCOMPARE(rowTitle(_guide, QStringLiteral("guide-0")), guU8("0. Что это такое и на чём зарабатывают"));
        QCOMPARE(rowTitle(_guide, QStringLiteral("guide-20")), guU8("20. Если что-то пошло не так"));
        // Numbering starts at 0, so the last of the 21 rows is guide-20 and a guide-21 would be
        // one too many.
        QVERIFY(!_guide->findChild<ObjRow*>(QStringLiteral("guide-21")));
        QCOMPARE(rowDot(_guide, QStringLiteral("guide-3")), QColor::fromRgba(0xFFB7C6E6));

        // A step without links or clips: paragraphs only.
        _guide->findChild<ObjRow*>(QStringLiteral("guide-0"))->tap();
        QWidget* body = _guide->findChild<QWidget*>(QStringLiteral("guide-body-0"));
        QVERIFY(body);
        const QList<QLabel*> paragraphs = body->findChildren<QLabel*>(QStringLiteral("obj-note"));
        // Each line of the body becomes a label of its own: the seven lines counted for step 0 in
        // stepTable give seven paragraphs.
        QCOMPARE(paragraphs.size(), 7);
        for (QLabel* p : paragraphs) QVERIFY(!p->text().trimmed().isEmpty());
        // A step with neither links nor clips gets no button row at all, not an empty one.
        QVERIFY(!_guide->findChild<QWidget*>(QStringLiteral("guide-buttons-0")));

        // Step 8: the web app, then the first-start clip.
        _guide->findChild<ObjRow*>(QStringLiteral("guide-8"))->tap();
        // The key holds the step and then the position within it, both from 0: guide-link-8-0 is
        // the first link of step 8.
        auto* link = _guide->findChild<ObjButton*>(QStringLiteral("guide-link-8-0"));
        auto* clip = _guide->findChild<ObjButton*>(QStringLiteral("guide-clip-8-0"));
        QVERIFY(link && clip);
        QCOMPARE(link->text(), guU8("Приложение"));
        QCOMPARE(clip->text(), guU8("Первый запуск: Steam, аккаунт маркета, ключ lis-skins"));
        link->click();
        clip->click();
        // Both clicks go through the same opener, so the order of the list is the order of the
        // clicks: the link, then the clip.
        QCOMPARE(_opened.size(), 2);
        QCOMPARE(_opened[0].scheme(), QStringLiteral("https"));
        QVERIFY2(_opened[1].path().endsWith(clipFile), qPrintable(_opened[1].toString()));
    }

    void course_data() {
        QTest::addColumn<int>("lesson");  // 0: none stored
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("dots");  // g green, c cyan, x grey, lessons 1 to 9
        // With nothing stored the course stands at lesson 1, so this row and the next expect the
        // same button and dots.
        QTest::newRow("none stored") << 0 << guU8("Начать курс") << "cxxxxxxxx";
        QTest::newRow("lesson 1") << 1 << guU8("Начать курс") << "cxxxxxxxx";
        // At lesson 5 the four lessons before it are green, the fifth is cyan and the four after
        // it grey: 4 + 1 + 4 = 9.
        QTest::newRow("lesson 5") << 5 << guU8("Продолжить курс — урок 5") << "ggggcxxxx";
        QTest::newRow("lesson 9") << 9 << guU8("Продолжить курс — урок 9") << "ggggggggc";
    }
    void course() {
        QFETCH(int, lesson);
        QFETCH(QString, primary);
        QFETCH(QString, dots);
        // Stored before build, so the guide's first rendering already finds it, under the owner
        // bound in init.
        if (lesson > 0) CourseProgress::reached(lesson);
        const int n = std::max(lesson, 1);
        build(true);
        QCOMPARE(frame().figures.size(), 2);
        QCOMPARE(frame().figures[0].value, QStringLiteral("21"));
        QCOMPARE(frame().figures[1].value, guU8("урок %1 из 9").arg(n));
        QVERIFY(frame().primary);
        QCOMPARE(frame().primary->label, primary);
        QCOMPARE(frame().primary->key, QStringLiteral("guide-course-go"));
        frame().primary->run();
        // Beginning and continuing ask in the same form, with only the number changing: "курс урок
        // 1" for a fresh start, "курс урок 5" at lesson 5.
        QCOMPARE(_asked, QStringList{guU8("курс урок ") + QString::number(n)});

        // The fold is built only while open.
        QVERIFY(!_guide->findChild<ObjRow*>(QStringLiteral("guide-lesson-1")));
        // Looked up by type alone, so this takes the first fold in the guide. A further fold
        // placed ahead of the course would be picked up instead.
        auto* fold = _guide->findChild<ObjFold*>();
        QVERIFY(fold);
        QVERIFY(!fold->isOpen());
        fold->toggle();
        const QList<CourseLesson>& lessons = courseLessons();
        // Lessons and row keys count from 1, while the list and the dots string count from 0,
        // hence k - 1 in both lookups.
        for (int k = 1; k <= 9; ++k) {
            const QString key = QStringLiteral("guide-lesson-") + QString::number(k);
            QCOMPARE(rowTitle(_guide, key), QString::number(k) + QStringLiteral(". ") + lessons[k - 1].title);
            const QChar d = dots.at(k - 1);
            // The values are ARGB with full opacity: g, c and anything else map to green, cyan and
            // grey.
            const QRgb want = d == QLatin1Char('g') ? 0xFF45E89A : d == QLatin1Char('c') ? 0xFF2EE6F0 : 0xFFA3B0C2;
            QCOMPARE(rowDot(_guide, key), QColor::fromRgba(want));
        }
        // The primary action has already left a question in the list, so it is emptied to see the
        // tap's question alone.
        _asked.clear();
        _guide->findChild<ObjRow*>(QStringLiteral("guide-lesson-3"))->tap();
        // A tap asks for the row's own lesson, whatever lesson has been reached.
        QCOMPARE(_asked, QStringList{guU8("курс урок 3")});
    }

    // Without a host that can ask, the course actions are gone and lessons are inert; the site
    // guide stays.
    void withoutAnAskService_data() {
        QTest::addColumn<bool>("host");
        QTest::newRow("host without ask") << true;
        QTest::newRow("no host") << false;
    }
    void withoutAnAskService() {
        QFETCH(bool, host);
        // Declared outside the branch so that the guide without a host lives until the test
        // returns; _guide only borrows it.
        std::unique_ptr<GuideObject> alone;
        if (host) {
            build(false);
        } else {
            alone = std::make_unique<GuideObject>();
            alone->show();
            _guide = alone.get();
        }
        QVERIFY(!frame().primary);
        // The restart of the course needs the assistant and is gone, while the site guide needs
        // only the browser and is left as the single entry.
        QCOMPARE(actLabels(frame().more), QStringList{guU8("Инструкция на сайте")});
        frame().more.first().run();
        QCOMPARE(_opened, QList<QUrl>{QUrl(QStringLiteral("https://vovuzuro.app/guide.html"))});
        _guide->findChild<ObjFold*>()->toggle();
        _guide->findChild<ObjRow*>(QStringLiteral("guide-lesson-2"))->tap();
        // The tap above must pass quietly: the row is there and can be tapped, but nothing is
        // asked.
        QVERIFY(_asked.isEmpty());
        // The guide without a host is destroyed when this function returns, so the borrowed
        // pointer is cleared first.
        _guide = nullptr;
    }

    void withAnAskService() {
        build(true);
        QCOMPARE(actLabels(frame().more), (QStringList{guU8("Инструкция на сайте"), guU8("Пройти курс заново")}));
        // Entry 1 is the restart, as the comparison of labels just above has fixed the order.
        frame().more[1].run();
        QCOMPARE(_asked, QStringList{guU8("курс заново")});
    }

    // English where the surroundings speak it: the steps, the introduction and the site note;
    // every other text stays Russian.
    void language_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("the window's locale") << "window";
        QTest::newRow("the app's language") << "app";
    }
    void language() {
        QFETCH(QString, how);
        // The application's default has to change before build, because the widgets take it up
        // when they are created. The other row changes the locale of a window that is already
        // showing.
        if (how == QLatin1String("app")) QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        build(true);
        if (how == QLatin1String("window")) {
            // Proves that the guide began in Russian, so the English found below is the result of
            // the change.
            QCOMPARE(guideLanguageOf(_guide), QStringLiteral("ru"));
            // The locale is set on the window, not on the guide: Qt passes it down to child
            // widgets that have none of their own.
            _window->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
            QCoreApplication::processEvents();
        }
        QCOMPARE(guideLanguageOf(_guide), QStringLiteral("en"));
        QVERIFY2(frame().subtitle->startsWith(QStringLiteral("The whole path, step by step — from \"I have no idea")),
                 qPrintable(*frame().subtitle));
        QCOMPARE(rowTitle(_guide, QStringLiteral("guide-7")), QStringLiteral("7. A lis-skins account"));
        auto* note = _guide->findChild<QWidget*>(QStringLiteral("guide-site-note"));
        QVERIFY(note);
        QCOMPARE(note->findChild<QLabel*>(QStringLiteral("obj-note"))->text(),
                 QStringLiteral("Full version on the website: vovuzuro.app/guide.html"));
        // The figure's label and the primary action are checked in Russian on purpose, as only
        // part of the guide follows the language.
        QCOMPARE(frame().figures[0].label, guU8("Шагов"));
        QCOMPARE(frame().primary->label, guU8("Начать курс"));
        _guide->findChild<ObjRow*>(QStringLiteral("guide-17"))->tap();
        QCOMPARE(_guide->findChild<ObjButton*>(QStringLiteral("guide-clip-17-0"))->text(),
                 QStringLiteral("\"Skins\" and the selling switch"));
    }

    // The steps' rows stay from show to show (each show renders the guide again); a change of
    // language makes them anew.
    void stepRowsAreKept() {
        build(true);
        // Several rows may carry the same key while old ones are still around after a change of
        // language, so only the one not hidden within the window counts.
        const auto shownRow = [this](const QString& key) -> ObjRow* {
            for (ObjRow* r : _guide->findChildren<ObjRow*>(key))
                if (r->isVisibleTo(_window.get())) return r;
            return nullptr;
        };
        // A QPointer turns null if the row is deleted, so a row made anew cannot be mistaken for
        // the old one through a dangling address.
        const QPointer<ObjRow> first = shownRow(QStringLiteral("guide-0"));
        QVERIFY(first);
        _window->hide();
        _window->show();
        QCoreApplication::processEvents();
        // The same object, not just an equal text, has to come back after hiding and showing.
        QCOMPARE(shownRow(QStringLiteral("guide-0")), first.data());
        _window->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCoreApplication::processEvents();
        ObjRow* english = shownRow(QStringLiteral("guide-7"));
        QVERIFY(english && shownRow(QStringLiteral("guide-0")) != first.data());
        QCOMPARE(english->findChild<QLabel*>(QStringLiteral("obj-row-title"))->text(), QStringLiteral("7. A lis-skins account"));
    }

    // The section key opens the guide, not the section's own page.
    void openedFromItsKey() {
        const std::optional<InlineViewLine> line = deskObjectFor(QStringLiteral("guide"), nullptr, _scope->context());
        QVERIFY(line);
        // The built widget is handed over without a parent, so the unique_ptr frees it.
        std::unique_ptr<QWidget> built(line->build());
        // What the key yields is a scope that carries the kind, with the guide as its panel, so
        // both layers are checked.
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QCOMPARE(scope->kind(), QStringLiteral("guide"));
        QVERIFY(qobject_cast<GuideObject*>(scope->panel()));
    }

    // An address the browser does not take is copied, with a notice.
    void refusedAddressIsCopied() {
        build(true);
        // Points the overlay host at this test's window; cleanup takes it back before the window
        // goes.
        OverlayHost::set(_window.get());
        // Switched after build, which works because the opener reads the flag only when an address
        // is opened.
        _browserTakes = false;
        _guide->findChild<ObjRow*>(QStringLiteral("guide-2"))->tap();
        _guide->findChild<ObjButton*>(QStringLiteral("guide-link-2-0"))->click();
        // The clipboard gets the address itself, not the label of the button.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("https://store.steampowered.com/join/"));
        QCOMPARE(Notices::currentText(), guU8("Ссылка скопирована"));
    }
};

QUANDREL_TEST(TstGuideObject);
#include "tst_guide_object.moc"
