// The buyer blacklist over the fake server: the SteamID checked for length only, the reason sent
// only when there is one (and cut at the field's 200 characters), an added entry put first in
// place of one with its id, each entry's detail, removal after a confirmation (cancelled: nothing
// sent, no spinner; the other rows keep their widgets), a failed removal kept, and a failed first
// load that leaves the form working.
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/settings/blacklist_object.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString blU8(const char* s) { return QString::fromUtf8(s); }

// The list is read and added to at this path; removing an entry uses the same path with "/" and
// its id.
const QString kBlacklistPath = QStringLiteral("/settings/blacklisted-buyers");

// The reason is a Json so that a caller can pass nullptr for a null reason. The time is counted
// back from the fixture's fixed moment, which keeps the ages on the rows the same whenever the
// tests run.
Json listedBuyer(const char* id, const char* steamId, const Json& reason, int minutesAgo) {
    return Json{{"id", id}, {"steamId64", steamId}, {"reason", reason},
                {"createdAt", test::kServiceNow.addSecs(-60 * qint64(minutesAgo)).toString(Qt::ISODate).toStdString()}};
}

// One entry has a reason and is 5 minutes old, the other has none and is 180 minutes old, read as
// 3 hours. The order matters: bl-3 is first and bl-1 last, and remove() takes the last.
Json twoListed() {
    return Json{{"buyers", Json::array({listedBuyer("bl-3", "76561198034517762", "Отменил три трейда подряд", 5),
                                        listedBuyer("bl-1", "76561198120934481", nullptr, 180)})}};
}

}  // namespace

// Tests register the server's answers first, then open the object with _f.shown(), and add entries
// through addedNow().
class TstBlacklistObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // True means that the attempt has ended, not that an entry was added: the signal also comes
    // when the id is too short or the server refuses.
    static bool addedNow(BlacklistObject* o) {
        QSignalSpy done(o, &BlacklistObject::added);
        o->frame()->object().primary->run();
        // A check that fails on the client can signal while run() is still going. wait() sees just
        // later signals, so the count has to be looked at first.
        return done.count() > 0 || done.wait(10000);
    }
    // Reads the list through the pointer without a check, so it may be called only once there is a
    // list: after a good load or a successful addition.
    QStringList rowIds(const BlacklistObject* o) const {
        QStringList ids;
        for (const BlacklistedBuyer& b : *o->buyers()) ids << b.id;
        return ids;
    }

private Q_SLOTS:
    // Runs once, ahead of the first init(), whereas init() and cleanup() run around each data row.
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void rowsAndDetails() {
        _f.server().answerJson("GET", kBlacklistPath, twoListed());
        auto o = _f.shown<BlacklistObject>();
        QVERIFY(o);
        auto* first = test::shownChild<ObjRow>(o.get(), QStringLiteral("blacklist-bl-3"));
        auto* second = test::shownChild<ObjRow>(o.get(), QStringLiteral("blacklist-bl-1"));
        QVERIFY(first && second);
        // The reason and the age are joined by a dot; with a null reason the next row shows the
        // age alone, with no dot left over.
        QCOMPARE(first->detail()->text(), blU8("Отменил три трейда подряд · добавлен 5 мин назад"));
        QCOMPARE(second->detail()->text(), blU8("добавлен 3 ч назад"));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("blacklist-remove-bl-1")));
        QVERIFY(test::showsText(o.get(), QStringLiteral("2")));
    }

    void emptyList() {
        _f.server().answerJson("GET", kBlacklistPath, Json{{"buyers", Json::array()}});
        auto o = _f.shown<BlacklistObject>();
        QVERIFY(o);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("blacklist-empty")));
    }

    // The client checks the length only; the reason goes only when it has more than blanks.
    void addSends_data() {
        // The length is taken after trimming: "  7656  " has eight characters but counts as four
        // and is refused. Five are enough, although the note asks for 17 digits; the rest is left
        // to the server.
        QTest::addColumn<QString>("steamId");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("sentReason");  // empty: no reason key
        QTest::newRow("four characters") << "7656" << "" << false << "";
        QTest::newRow("four between blanks") << "  7656  " << "" << false << "";
        QTest::newRow("five characters") << "76561" << "" << true << "";
        QTest::newRow("a reason of blanks") << "76561198000000001" << "   " << true << "";
        QTest::newRow("a reason, trimmed") << " 76561198000000001 " << blU8(" скам ") << true << blU8("скам");
    }
    void addSends() {
        QFETCH(QString, steamId);
        QFETCH(QString, reason);
        QFETCH(bool, sent);
        QFETCH(QString, sentReason);
        _f.server().answerJson("GET", kBlacklistPath, twoListed());
        // The reply holds the same buyer whatever was typed, so the row bl-9 below shows that the
        // list takes the server's entry and not the field's text.
        _f.server().answerJson("POST", kBlacklistPath, Json{{"buyer", listedBuyer("bl-9", "76561198000000001", nullptr, 0)}});
        auto o = _f.shown<BlacklistObject>();
        QVERIFY(o);
        o->steamIdField()->setText(steamId);
        o->reasonField()->setText(reason);
        QVERIFY(addedNow(o.get()));
        if (!sent) {
            // A refused id costs no request, and the field keeps the text exactly as typed, blanks
            // included, for the user to correct.
            QCOMPARE(_f.server().count("POST", kBlacklistPath), 0);
            QCOMPARE(o->steamIdField()->shownNote(), blU8("Введите SteamID64 покупателя (17 цифр)"));
            QCOMPARE(o->steamIdField()->text(), steamId);
            return;
        }
        const Json body = test::lastRequest(_f.server(), "POST", kBlacklistPath)->json();
        QCOMPARE(QString::fromStdString(body.at("steamId64").get<std::string>()), steamId.trimmed());
        // Without a real reason the key is left out of the body altogether, not sent as null or as
        // an empty text.
        QCOMPARE(body.contains("reason"), !sentReason.isEmpty());
        if (!sentReason.isEmpty()) QCOMPARE(QString::fromStdString(body.at("reason").get<std::string>()), sentReason);
        QCOMPARE(rowIds(o.get()), (QStringList{"bl-9", "bl-3", "bl-1"}));
        // Both fields are emptied after a success; addRefused() checks that they are kept after a
        // refusal.
        QCOMPARE(o->steamIdField()->text(), QString());
        QCOMPARE(o->reasonField()->text(), QString());
        QTRY_COMPARE(Notices::currentText(), blU8("Покупатель в чёрном списке"));
    }

    // An entry the server gives back with an id already listed takes that entry's place, first.
    void addedIdReplaces() {
        _f.server().answerJson("GET", kBlacklistPath, twoListed());
        _f.server().answerJson("POST", kBlacklistPath, Json{{"buyer", listedBuyer("bl-1", "76561198120934481", "снова", 0)}});
        auto o = _f.shown<BlacklistObject>();
        QVERIFY(o);
        o->steamIdField()->setText(QStringLiteral("76561198120934481"));
        QVERIFY(addedNow(o.get()));
        // bl-1 stood second before. It is now first and the list still has two entries, so the old
        // one was taken out and not doubled.
        QCOMPARE(rowIds(o.get()), (QStringList{"bl-1", "bl-3"}));
        // The old entry had a null reason, so this text proves that the new entry's data is used,
        // not just the old row moved up.
        QCOMPARE(o->buyers()->front().reason, std::optional<QString>(blU8("снова")));
    }

    // A reason of 10,000 characters is cut at the field's bound and sent once.
    void longReasonCut() {
        _f.server().answerJson("GET", kBlacklistPath, twoListed());
        _f.server().answerJson("POST", kBlacklistPath, Json{{"buyer", listedBuyer("bl-9", "76561198000000001", nullptr, 0)}});
        auto o = _f.shown<BlacklistObject>();
        QVERIFY(o);
        o->steamIdField()->setText(QStringLiteral("76561198000000001"));
        o->reasonField()->setText(QString(10000, QLatin1Char('x')));
        // The field itself cuts the text on setText(), before anything is sent.
        QCOMPARE(o->reasonField()->text().size(), 200);
        QVERIFY(addedNow(o.get()));
        QTRY_COMPARE(_f.server().count("POST", kBlacklistPath), 1);
        // std::string counts bytes, which equals the characters here because "x" takes one byte in
        // UTF-8; 200 Cyrillic letters would give 400.
        QCOMPARE(test::lastRequest(_f.server(), "POST", kBlacklistPath)->json().at("reason").get<std::string>().size(),
                 std::size_t(200));
    }

    void addRefused() {
        _f.server().answerJson("GET", kBlacklistPath, twoListed());
        _f.server().answerJson("POST", kBlacklistPath, Json{{"message", "Это не SteamID64"}}, 400);
        auto o = _f.shown<BlacklistObject>();
        QVERIFY(o);
        // Six characters pass the client's length check, so the request goes out and it is the
        // server that refuses.
        o->steamIdField()->setText(QStringLiteral("abcdef"));
        o->reasonField()->setText(blU8("обман"));
        QVERIFY(addedNow(o.get()));
        // The server's own message appears as the note on the id field.
        QCOMPARE(o->steamIdField()->shownNote(), blU8("Это не SteamID64"));
        QCOMPARE(o->steamIdField()->text(), QStringLiteral("abcdef"));
        QCOMPARE(o->reasonField()->text(), blU8("обман"));
        QCOMPARE(rowIds(o.get()), (QStringList{"bl-3", "bl-1"}));
        QVERIFY(!o->adding());
    }

    void remove_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("left");
        // The status plays no part in this row, because no request is sent.
        QTest::newRow("cancelled") << false << 200 << QStringList{"bl-3", "bl-1"};
        QTest::newRow("removed") << true << 200 << QStringList{"bl-3"};
        QTest::newRow("refused") << true << 503 << QStringList{"bl-3", "bl-1"};
    }
    void remove() {
        QFETCH(bool, confirmed);
        QFETCH(int, status);
        QFETCH(QStringList, left);
        _f.server().answerJson("GET", kBlacklistPath, twoListed());
        const QString one = kBlacklistPath + QStringLiteral("/bl-1");
        _f.server().answerJson("DELETE", one, status == 200 ? Json::object() : Json{{"message", "Сервер занят"}}, status);
        auto o = _f.shown<BlacklistObject>();
        QVERIFY(o);
        QSignalSpy removed(o.get(), &BlacklistObject::removed);
        // The other row's figures stay through the busy flag and the answer: it keeps its widget.
        const QPointer<ObjRow> other = test::shownChild<ObjRow>(o.get(), QStringLiteral("blacklist-bl-3"));
        QVERIFY(other);
        // The removal pauses at the confirmation, so it is started without waiting for its end and
        // the test answers the question itself. back() is bl-1.
        auto pending = test::start(o->remove(o->buyers()->back()));
        QTRY_COMPARE(test::confirmTitle(), blU8("Убрать из списка?"));
        QVERIFY(test::answerConfirm(confirmed));
        if (!confirmed) {
            // A cancelled removal is followed to the end of the started task, not by the removed
            // signal.
            QTRY_VERIFY(pending->done);
            QCOMPARE(_f.server().count("DELETE", one), 0);
            QVERIFY(o->removing().isEmpty());
        } else {
            // The answer may arrive before the busy state is first looked at, so a removal that is
            // already over is accepted too.
            QTRY_VERIFY(o->removing().contains(QStringLiteral("bl-1")) || removed.count() > 0);
            // The signal marks the end for a refused removal as well: the row with status 503 also
            // waits for it here.
            QVERIFY(removed.count() > 0 || removed.wait(10000));
            QTRY_COMPARE(_f.server().count("DELETE", one), 1);
            QVERIFY(o->removing().isEmpty());
        }
        QCOMPARE(rowIds(o.get()), left);
        // The QPointer turns null if its widget is destroyed, so a row made anew cannot pass by
        // chance at the same address.
        QCOMPARE(test::shownChild<ObjRow>(o.get(), QStringLiteral("blacklist-bl-3")), other.data());
        if (status != 200) QTRY_COMPARE(Notices::currentText(), blU8("Сервер занят"));
    }

    // With no list loaded, the error and the form are shown together, and an addition must work
    // without a list to put it in.
    void failedFirstLoad() {
        _f.server().answerJson("GET", kBlacklistPath, Json{{"message", "Сервер занят"}}, 503);
        _f.server().answerJson("POST", kBlacklistPath, Json{{"buyer", listedBuyer("bl-9", "76561198000000001", nullptr, 0)}});
        auto o = _f.shown<BlacklistObject>();
        QVERIFY(o);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        QVERIFY(test::shownChild<QLineEdit>(o.get(), QStringLiteral("blacklist-steamid")));
        o->steamIdField()->setText(QStringLiteral("76561198000000001"));
        QVERIFY(addedNow(o.get()));
        // The list begins with the added entry alone, and having a list takes the error away
        // without another load.
        QCOMPARE(rowIds(o.get()), (QStringList{"bl-9"}));
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
    }
};

// As Q_OBJECT is used in a .cpp file, the .moc include has to follow the class.
QUANDREL_TEST(TstBlacklistObject);
#include "tst_blacklist_object.moc"
