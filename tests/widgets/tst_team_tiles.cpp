/*
 * Clicks through a role control and a settings tile inside a fresh 800 by 600 host widget and
 * checks what comes out: role calls, opened addresses and notice texts. A role picked on a segment
 * goes to a confirm dialog found under the host, and from there to a callback that appends to
 * _calls. A click on the tile goes to a replaced browser opener that appends to _opened and
 * answers with _browserOpens. init() builds the host, sets it as the overlay host and clears the
 * records before each data row, and cleanup() takes all this down again.
 */
#include <QtTest>
#include <QLabel>

#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "test_registry.h"
#include "widgets/gates/team_tiles.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/segmented_choice.h"

using namespace quandrel;
using namespace quandrel::test;

using RoleCalls = QList<std::optional<QString>>;
#include "test_metatypes.h"

namespace {

// Null and "" both become an empty optional, so data rows can write "" in a QString column for "no
// role". The null test has to come first, since the second one reads the first character.
std::optional<QString> roleOf(const char* role) {
    if (!role || !*role) return std::nullopt;
    return QString::fromLatin1(role);
}

// The address goes through roleOf as well, so a null or empty teamUrl gives a user whose team has
// no address.
AppUser teamUser(bool developer, bool isOperator, const char* teamRole, const char* teamUrl) {
    AppUser u;
    u.id = QStringLiteral("u1");
    u.email = QStringLiteral("u1@example.test");
    u.developer = developer;
    u.isOperator = isOperator;
    u.teamRole = roleOf(teamRole);
    u.teamUrl = roleOf(teamUrl);
    u.teamName = QStringLiteral("Rivud");
    return u;
}

}  // namespace

// The team role choice (each change confirmed in its own dialog) and the settings tile with the
// team's git address.
class TstTeamTiles final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    // Parent of the choices and tiles under test. Those are owned by the test functions and die
    // when these return, before cleanup() deletes the host; one that outlived the host would be
    // deleted twice.
    std::unique_ptr<QWidget> _host;
    // One entry per applied role. An empty optional in the list is a removal, which is not the
    // same as an empty list, where nothing was applied.
    RoleCalls _calls;
    QList<QUrl> _opened;
    // Read by the opener at the time of the call, so a test can change it after init() has set it
    // to true.
    bool _browserOpens = true;

    // The callback writes into this fixture's _calls, so tests see an applied role there and not
    // in the widget. A login left out reaches the widget as an empty optional.
    std::unique_ptr<TeamRoleChoice> choice(const char* role, const char* login = nullptr) {
        auto c = std::make_unique<TeamRoleChoice>(QStringLiteral("dev@example.test"), roleOf(role), roleOf(login), false,
                                                  [this](std::optional<QString> r) { _calls << r; }, _host.get());
        c->resize(480, 120);
        c->show();
        return c;
    }
    // Segments count from 0: no role, member, developer. The click lands on the centre of the
    // segment's own rectangle, so the choice must already have its size, which choice() gives it.
    static void pickSegment(TeamRoleChoice& c, int index) {
        auto* seg = c.findChild<SegmentedChoice*>("team-role-segments");
        QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRect(index).center());
    }
    // Looked up anew on each call, and null when the host has no such child. findChild also finds
    // hidden widgets, so waiting for !dialog() waits until the dialog has left the host's tree.
    QWidget* dialog() const { return _host->findChild<QWidget*>("team-role-confirm"); }

private Q_SLOTS:
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _host = std::make_unique<QWidget>();
        _host->resize(800, 600);
        OverlayHost::set(_host.get());
        _host->show();
        _calls.clear();
        _opened.clear();
        _browserOpens = true;
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return _browserOpens;
        });
    }
    // The overlay host is unset before the widget it points to is deleted, and the opener, which
    // captured this fixture, is dropped too. The scope goes last, after the widgets built while it
    // existed.
    void cleanup() {
        Notices::hide();
        SystemBrowser::setOpener({});
        OverlayHost::set(nullptr);
        _host.reset();
        _f.reset();
    }

    void statusLine_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("segment");
        QTest::newRow("developer with a login") << "developer" << "vasya" << "Разработчик в «Фарне» как vasya: пишет код" << 2;
        QTest::newRow("member without a login")
            << "member" << "" << "Участник «Фарны»: читает код, комментирует, предлагает задачи" << 1;
        // A login without a role is not mentioned in the status: the expected text has no "vasya",
        // and segment 0 is chosen.
        QTest::newRow("no role") << "" << "vasya" << "Нет доступа к коду команды" << 0;
    }
    void statusLine() {
        QFETCH(QString, role);
        QFETCH(QString, login);
        QFETCH(QString, status);
        QFETCH(int, segment);
        // The byte arrays are temporaries that live until the end of this statement; roleOf has
        // copied their text into a QString by then.
        auto c = choice(role.toLatin1().constData(), login.toLatin1().constData());
        QCOMPARE(c->findChild<QLabel*>("team-role-status")->text(), status);
        auto* seg = c->findChild<SegmentedChoice*>("team-role-segments");
        QCOMPARE(seg->chosen(), segment);
        QVERIFY(!seg->showsCheck());
        QVERIFY(seg->height() >= 44);
        QCOMPARE(seg->accessibleName(), QString("Роль в команде: dev@example.test"));
    }

    // Each change has its own dialog; only its action button applies the role.
    void roleDialogs_data() {
        // "from" is a role name with "" for none, while "to" is a segment index. "writeCloses" is
        // true for the one step down from developer, and "red" for the one that takes the role
        // away.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("textHas");
        QTest::addColumn<bool>("writeCloses");
        QTest::addColumn<bool>("red");
        QTest::addColumn<std::optional<QString>>("applied");
        QTest::newRow("none to member") << "" << 1 << "Сделать участником команды?"
                                        << "dev@example.test войдёт в «Фарну» участником" << false << false
                                        << std::optional<QString>("member");
        QTest::newRow("developer to member") << "developer" << 1 << "Сделать участником команды?"
                                             << "dev@example.test останется в «Фарне» участником" << true << false
                                             << std::optional<QString>("member");
        QTest::newRow("member to developer") << "member" << 2 << "Сделать разработчиком?"
                                             << "dev@example.test войдёт в «Фарну» разработчиком" << false << false
                                             << std::optional<QString>("developer");
        // The expected value is an empty optional: removal still calls the host once, with no role
        // in the call.
        QTest::newRow("member to none") << "member" << 0 << "Закрыть доступ к «Фарне»?"
                                        << "dev@example.test будет удалён из «Фарны»" << false << true
                                        << std::optional<QString>();
    }
    void roleDialogs() {
        QFETCH(QString, from);
        QFETCH(int, to);
        QFETCH(QString, title);
        QFETCH(QString, textHas);
        QFETCH(bool, writeCloses);
        QFETCH(bool, red);
        QFETCH(std::optional<QString>, applied);
        auto c = choice(from.toLatin1().constData());
        // Turns the segment index into the role it stands for: 0 gives no role, 1 "member", 2
        // "developer". The wording is checked on the returned value, before a dialog is opened.
        const auto ask = c->askFor(to == 0 ? std::nullopt : std::optional<QString>(to == 1 ? "member" : "developer"));
        QCOMPARE(ask.title, title);
        QVERIFY2(ask.text.startsWith(textHas), qPrintable(ask.text));
        // Compared with the flag in both directions, so the sentence about closing write access
        // must also be absent from the other rows.
        QCOMPARE(ask.text.endsWith(QStringLiteral(" Запись кода в git команды закроется сразу.")), writeCloses);
        QCOMPARE(ask.removes, red);

        // Cancelled: nothing applied, the control still shows the current role.
        pickSegment(*c, to);
        QTRY_VERIFY(dialog());
        QTest::mouseClick(dialog()->findChild<KitButton*>("team-role-confirm-cancel"), Qt::LeftButton);
        // The cancelled dialog must be gone before the second pick, or dialog() could return the
        // old one and the confirm click would go there.
        QTRY_VERIFY(!dialog());
        QVERIFY(_calls.isEmpty());
        QCOMPARE(c->findChild<SegmentedChoice*>("team-role-segments")->chosen(), from == "developer" ? 2 : from == "member" ? 1 : 0);

        // Confirmed: the host is asked for the new role.
        pickSegment(*c, to);
        QTRY_VERIFY(dialog());
        QCOMPARE(dialog()->findChild<KitButton*>("team-role-confirm-confirm")->text().isEmpty(), false);
        QTest::mouseClick(dialog()->findChild<KitButton*>("team-role-confirm-confirm"), Qt::LeftButton);
        // The size is checked before first() is read, which needs a non-empty list. It also shows
        // that the cancelled round added no call.
        QTRY_COMPARE(_calls.size(), 1);
        QCOMPARE(_calls.first(), applied);
    }

    void theCurrentRoleOpensNoDialog() {
        auto c = choice("member");
        pickSegment(*c, 1);
        // Delivers events already queued, so a dialog opened through a posted event would exist by
        // now. Waiting for absence with QTRY_VERIFY would pass at once and prove nothing.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!dialog());
        QVERIFY(_calls.isEmpty());
        // Segment 2 differs from the current role, so this time it is the busy state that must
        // keep the dialog away.
        c->setBusy(true);
        pickSegment(*c, 2);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!dialog());
    }

    void whoSeesTheTile_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("developer");
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<QString>("teamRole");
        QTest::addColumn<bool>("visible");
        // With signedIn false the other columns go unused: the optional user stays empty.
        QTest::newRow("nobody signed in") << false << false << false << "" << false;
        QTest::newRow("a plain user") << true << false << false << "" << false;
        QTest::newRow("an operator in no team") << true << false << true << "" << true;
        QTest::newRow("a developer") << true << true << false << "" << true;
        QTest::newRow("a team member") << true << false << false << "member" << true;
        QTest::newRow("the team's owner") << true << false << false << "owner" << true;
        QTest::newRow("an unknown team role") << true << false << false << "guest" << false;
    }
    void whoSeesTheTile() {
        QFETCH(bool, signedIn);
        QFETCH(bool, developer);
        QFETCH(bool, isOperator);
        QFETCH(QString, teamRole);
        QFETCH(bool, visible);
        std::optional<AppUser> user;
        // No row has an address, so the expected visibility comes from the two flags and the team
        // role alone.
        if (signedIn) user = teamUser(developer, isOperator, teamRole.toLatin1().constData(), nullptr);
        QCOMPARE(TeamDevelopmentTile::visibleFor(user), visible);
    }

    // Only an http(s) address opens; anything else, or a browser that did not open, is told.
    void onlyWebAddressesOpen_data() {
        // "opened" means the address opened without a complaint, not that the browser was asked.
        // In the last row the opener is called, answers false, and a notice is expected.
        QTest::addColumn<QString>("teamUrl");
        QTest::addColumn<bool>("browserOpens");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://git.rivud.dev/team" << true << true;
        QTest::newRow("http") << "http://git.rivud.dev/team" << true << true;
        QTest::newRow("ssh") << "ssh://git@git.rivud.dev:2222/team.git" << true << false;
        QTest::newRow("scp-like ssh") << "git@git.rivud.dev:team.git" << true << false;
        QTest::newRow("https, the browser did not open") << "https://git.rivud.dev/team" << false << false;
    }
    void onlyWebAddressesOpen() {
        QFETCH(QString, teamUrl);
        QFETCH(bool, browserOpens);
        QFETCH(bool, opened);
        // Must be set before the click, when the opener reads it.
        _browserOpens = browserOpens;
        TeamDevelopmentTile tile(teamUser(true, false, "developer", teamUrl.toUtf8().constData()), _host.get());
        tile.resize(600, 80);
        tile.show();
        QCOMPARE(tile.subtitle(), "Git команды «Rivud»: " + teamUrl + " — вход кнопкой «Vovuzuro» тем же паролем, что в боте.");
        QTest::mouseClick(&tile, Qt::LeftButton);
        const bool asked = teamUrl.startsWith(QLatin1String("http"));
        QCOMPARE(_opened.size(), asked ? 1 : 0);
        QCOMPARE(Notices::currentText(), opened ? QString() : "Не удалось открыть " + teamUrl);
    }

    // A missing address differs from one that cannot be opened: the click is silent, with no
    // notice, and the subtitle alone explains why.
    void withoutAnAddressTheTileDoesNothing() {
        TeamDevelopmentTile tile(teamUser(false, true, "", nullptr), _host.get());
        tile.show();
        QCOMPARE(tile.subtitle(), QString("Адрес git команды ещё не задан на сервере."));
        QTest::mouseClick(&tile, Qt::LeftButton);
        QVERIFY(_opened.isEmpty());
        QVERIFY(Notices::currentText().isEmpty());
    }
};

QUANDREL_TEST(TstTeamTiles);
#include "tst_team_tiles.moc"
