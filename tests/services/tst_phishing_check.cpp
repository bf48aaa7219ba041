/*
 * Checks how look-alike hosts are found in free text and turned into a warning. Most tests are
 * tables: a text or host goes in, and the finding is compared with the expected host and the one
 * it imitates. The helpers beneath are tested on their own as well: punycode decoding, the
 * registrable part of a host, the skeleton that folds similar characters, and the bounded edit
 * distance. The tests share no state, so their order does not matter.
 */
#include <QtTest>

#include "services/phishing_check.h"
#include "test_registry.h"

using namespace quandrel;

class TstPhishingCheck final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lookAlikes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");      // empty: nothing reported
        QTest::addColumn<QString>("imitates");
        const QString steam = QStringLiteral("steamcommunity.com");
        QTest::newRow("official") << "https://steamcommunity.com/tradeoffer/new" << "" << "";
        QTest::newRow("official subdomain") << "help.steamcommunity.com ok" << "" << "";
        QTest::newRow("official under market parent") << "market.csgo.com" << "" << "";
        // The real name stands in front, but the site belongs to whoever holds login-secure.ru.
        // The whole host is reported, not just the part that copies.
        QTest::newRow("embedded at start") << "steamcommunity.com.login-secure.ru" << "steamcommunity.com.login-secure.ru"
                                           << steam;
        QTest::newRow("embedded between dots") << "http://auth.waxpeer.com.trade.io/x" << "auth.waxpeer.com.trade.io"
                                               << "waxpeer.com";
        // One m is missing and an l stands for the i, which makes two edits and is still close
        // enough for this long name.
        QTest::newRow("two letters off") << "steamcomunlty.com" << "steamcomunlty.com" << steam;
        QTest::newRow("one letter off") << "steamcommunitу.ru" << "steamcommunitу.ru" << steam;  // Cyrillic у
        QTest::newRow("cyrillic letters") << "стеамcommunity.com" << "стеамcommunity.com" << steam;
        QTest::newRow("digit one for l") << "steamcommun1ty.net" << "steamcommun1ty.net" << steam;
        // The skeleton turns "rn" into "m", after which the name equals the real one.
        QTest::newRow("rn for m") << "steamcornmunity.com" << "steamcornmunity.com" << steam;
        QTest::newRow("waxpeer one replaced") << "waxpeex.com" << "waxpeex.com" << "waxpeer.com";
        // Two changed letters are too many for this shorter name, while the single change in the
        // row above is reported.
        QTest::newRow("waxpeer two replaced") << "wbxpeex.com" << "" << "";
        QTest::newRow("fuzzy containment") << "steamcommunity-gift.com" << "steamcommunity-gift.com" << steam;
        // A name that merely contains tradeit is left alone, though the same pattern with
        // steamcommunity is reported in the row above. Tradeit is reported when the name matches
        // and the ending differs, as in the next row.
        QTest::newRow("no containment for exact rows") << "tradeit-gift.com" << "" << "";
        QTest::newRow("exact row") << "tradeit.ru" << "tradeit.ru" << "tradeit.gg";
        QTest::newRow("third level under com.ru") << "waxpeer.com.ru" << "waxpeer.com.ru" << "waxpeer.com";
        // com.ru counts as one suffix, so the judged label is skinp0rt and not com. The reported
        // host still includes "login".
        QTest::newRow("com.ru judged by third label") << "login.skinp0rt.com.ru" << "login.skinp0rt.com.ru"
                                                      << "skinport.com";
        // No single label resembles the name here. Without the last label and the dots,
        // "steam.community" reads steamcommunity.
        QTest::newRow("host without last label") << "steam.community.xyz" << "steam.community.xyz" << steam;
        QTest::newRow("own site") << "vovuzur0.app" << "vovuzur0.app" << "vovuzuro.app";
        // The full stop that ends the sentence is not part of the reported host.
        QTest::newRow("address then full stop") << "Зайди на steamcommunlty.com. Там бонус" << "steamcommunlty.com"
                                                << steam;
        // The second name holds steamcommunity in full, yet nothing is reported, because an ending
        // such as "txt1" does not make it a host.
        QTest::newRow("file name ending in a digit") << "see report.v2 and steamcommunity.txt1" << "" << "";
        QTest::newRow("unrelated") << "https://example.org/page" << "" << "";
    }
    void lookAlikes() {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(QString, imitates);
        const auto found = phishingLookAlikes(text);
        if (host.isEmpty()) {
            // front() may not be called on an empty result, so the message falls back to an empty
            // string when nothing was found.
            QVERIFY2(found.empty(), qPrintable(found.empty() ? QString() : found.front().host));
            QVERIFY(!phishingWarning(text));
        } else {
            QCOMPARE(found.size(), size_t(1));
            QCOMPARE(found.front().host, host);
            QCOMPARE(found.front().imitates, imitates);
        }
    }

    void punycodeHostIsDecodedOrKept() {
        // punyDecode() takes the label without its "xn--" prefix; phishingHostsIn() below is given
        // the prefix and decodes each label separately, the last one included.
        const auto decoded = phishing_detail::punyDecode(QStringLiteral("80akhbyknj4f"));
        QVERIFY(decoded);
        QCOMPARE(*decoded, QStringLiteral("испытание"));
        QCOMPARE(phishingHostsIn(QStringLiteral("http://xn--80akhbyknj4f.xn--p1ai/")),
                 QStringList{QStringLiteral("испытание.рф")});
        // "zz" stops where punycode still expects another digit, so it cannot be decoded. The
        // label is then kept as written and the host is not lost.
        QCOMPARE(phishingHostsIn(QStringLiteral("xn--zz.com")), QStringList{QStringLiteral("xn--zz.com")});
        // "ѕteamcommunity" with a Cyrillic dze, written as punycode
        const QString dze = QStringLiteral("xn--teamcommunity-ohl.com");
        const auto found = phishingLookAlikes(dze);
        QCOMPARE(found.size(), size_t(1));
        // The finding carries the decoded host, so the reader sees the letters that imitate the
        // real name and not the punycode.
        QCOMPARE(found.front().host, QStringLiteral("ѕteamcommunity.com"));
        QCOMPARE(found.front().imitates, QStringLiteral("steamcommunity.com"));
    }

    void punyDecodeRejects_data() {
        QTest::addColumn<QString>("encoded");
        // In punycode "b" stands for 1, and the first digit ends a number only if it is below 1,
        // so another digit has to follow.
        QTest::newRow("ends inside a number") << "b";
        QTest::newRow("not a digit") << "abc-d!e";
        // What precedes the last hyphen is copied literally and may hold only ASCII.
        QTest::newRow("non-ascii before hyphen") << "ä-abc";
        QTest::newRow("overflow") << "zzzzzzzzzzzzzzzzzzzz";
    }
    void punyDecodeRejects() {
        QFETCH(QString, encoded);
        QVERIFY(!phishing_detail::punyDecode(encoded));
    }

    // The first host is written twice, once followed by a blank and once by a comma, and must be
    // named once. Hosts appear in the order of the text, joined by "; ". The full sentence is
    // compared, so a change of wording has to be made here too.
    void warningJoinsDistinctHostsOnce() {
        const QString text = QStringLiteral("steamcomunity.com и ещё steamcomunity.com, и waxpeex.com");
        const auto warning = phishingWarning(text);
        QVERIFY(warning);
        QCOMPARE(*warning,
                 QStringLiteral("\u26A0\uFE0F Осторожно, похоже на фишинг: steamcomunity.com похож на steamcommunity.com; "
                                "waxpeex.com похож на waxpeer.com, но это другой сайт. Так крадут аккаунты Steam и "
                                "деньги на маркете — не входите там и ничего не вводите. Steam и маркет открывайте "
                                "только по своим закладкам."));
    }

    void registrable_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("registrable");
        QTest::newRow("two labels") << "waxpeer.com" << "waxpeer.com";
        QTest::newRow("deeper") << "a.b.waxpeer.com" << "waxpeer.com";
        // With a two-level suffix three labels are kept: x.shop.com.ru gives shop.com.ru. Keeping
        // two would make every site under com.ru look like the same one.
        QTest::newRow("two-level suffix") << "x.shop.com.ru" << "shop.com.ru";
        QTest::newRow("one label") << "localhost" << "localhost";
    }
    void registrable() {
        QFETCH(QString, host);
        QFETCH(QString, registrable);
        QCOMPARE(phishingRegistrable(host), registrable);
    }

    // Long texts are read whole. No clock is read: where the pattern engine would backtrack past
    // its match limit it gives up and reports no match, which the exact findings show; a runaway
    // short of that is left to the test's own time-out.
    void longTextsAreReadWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("imitates");  // empty: nothing found
        QTest::newRow("one long word") << QString(100000, QLatin1Char('a')) << "";
        QTest::newRow("single-letter labels") << QStringLiteral("a.").repeated(50000) << "";
        // The host begins after 98,000 characters, so a search that stopped early or gave up on
        // the labels before it would miss it.
        QTest::newRow("a host after many labels")
            << QStringLiteral("a.").repeated(49000) + QStringLiteral("steamcomunity.com") << "steamcommunity.com";
        QTest::newRow("labels ending in a digit") << QStringLiteral("ab.c1.").repeated(16000) << "";
        QTest::newRow("hosts") << QStringLiteral("steamcomunity.com ").repeated(5500) << "steamcommunity.com";
    }
    void longTextsAreReadWhole() {
        QFETCH(QString, text);
        QFETCH(QString, imitates);
        const auto warning = phishingWarning(text);
        // A warning must exist exactly when the row names an imitated host. The message is cut to
        // 200 characters because the texts are around 100,000 long.
        QVERIFY2(bool(warning) == !imitates.isEmpty(), qPrintable(warning.value_or(QString()).left(200)));
        if (!warning) return;
        // One distinct host, however often it is written, named with the host it copies.
        QCOMPARE(warning->count(QStringLiteral(" похож на ")), 1);
        // contains() also accepts a host with further labels in front, which matters for the row
        // where "a." repeats right up to the name.
        QVERIFY(warning->contains(QStringLiteral("steamcomunity.com похож на ") + imitates));
    }

    void skeletonAndDistance() {
        // One input covers several rules: capitals become small, "-", "_" and "." vanish, "rn"
        // becomes "m" and "1" becomes "l". So "Co.rnmun1ty" ends as "communlty".
        QCOMPARE(phishingSkeleton(QStringLiteral("Ste-am_Co.rnmun1ty")), QStringLiteral("steamcommunlty"));
        QCOMPARE(phishingSkeleton(QStringLiteral("vvaxpeer")), QStringLiteral("waxpeer"));
        QCOMPARE(phishing_detail::levenshtein(QStringLiteral("kitten"), QStringLiteral("sitting"), 3), 3);
        // The third argument is the limit. The words are 3 edits apart, and with a limit of 2 the
        // result is 3, so a value above the limit means too far. The next line reaches the same
        // result from a length difference of 3.
        QCOMPARE(phishing_detail::levenshtein(QStringLiteral("kitten"), QStringLiteral("sitting"), 2), 3);
        QCOMPARE(phishing_detail::levenshtein(QStringLiteral("a"), QStringLiteral("abcd"), 2), 3);
        QCOMPARE(phishing_detail::levenshtein(QString(), QString(), 0), 0);
    }
};

QUANDREL_TEST(TstPhishingCheck);
#include "tst_phishing_check.moc"
