// When skins, cases and collections came out: which requests ask it, the newest and oldest cards
// over a small release fixture (last year's 366 days, souvenir-only and caseless collections),
// the card the app shows without release dates, and the why-not-selling question.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "more_cards_fixture.h"
#include "shell/answers/market/more_cards.h"
#include "shell/words/skin_releases.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The fixed "now" for ages and for the last-year limit. init() gives the same value to the live
// object, so the cards built through it agree with those built directly.
const QDateTime& kReleaseNow = kMoreCardsNow;

// Counts back in fixed days of 86400 seconds, so the whole days between the result and kReleaseNow
// are exactly the number passed in. daysAgo(366, 5) is 366 whole days and five hours, still short
// of 367.
QDateTime daysAgo(qint64 days, qint64 hours = 0) { return kReleaseNow.addSecs(-(days * 86400 + hours * 3600)); }

SkinOrigin releaseOrigin(QStringList collections, QStringList cases) {
    SkinOrigin o;
    o.collections = std::move(collections);
    o.cases = std::move(cases);
    return o;
}

// Keys are skin names without wear, and the board rows below carry it, so the code under test has
// to cut it off to match. Two skins share The New Collection and bring it three cases between
// them; The Dust Collection has just a souvenir package and The Lonely Collection has no case.
SkinOriginMap releaseOrigins() {
    SkinOriginMap m;
    m.insert("AK-47 | Redline", releaseOrigin({"The Phoenix Collection"}, {"Operation Phoenix Weapon Case"}));
    m.insert("M4A1-S | Fresh", releaseOrigin({"The New Collection"}, {"Fresh Case", "Second Case"}));
    m.insert("USP-S | Year", releaseOrigin({"The Year Collection"}, {"Year Case"}));
    m.insert("AWP | Cologne", releaseOrigin({"The Dust Collection"}, {"Cologne 2015 Souvenir Package"}));
    m.insert("Glock-18 | Alone", releaseOrigin({"The Lonely Collection"}, {}));
    m.insert("P250 | Other", releaseOrigin({"The New Collection"}, {"Other Case"}));
    return m;
}

// Three cases and five collections here are both dated and usable, and the line counts in oldest()
// and newest() rest on that. "Second Case" and "Other Case" have no date, so they must not show up
// in the lists of cases.
SkinReleases releaseDates() {
    SkinReleases r;
    r.collectionDates.insert("The Phoenix Collection", QDateTime(QDate(2014, 2, 20), QTime(0, 0), QTimeZone::utc()));
    r.collectionDates.insert("The New Collection", daysAgo(10));
    r.collectionDates.insert("The Year Collection", daysAgo(366, 5));
    r.collectionDates.insert("The Dust Collection", daysAgo(367));
    r.collectionDates.insert("The Lonely Collection", QDateTime(QDate(2013, 8, 14), QTime(0, 0), QTimeZone::utc()));
    // At one day old this would be the newest collection. If it were not left out, the title in
    // newest() would name it.
    r.collectionDates.insert("Undated Elsewhere", daysAgo(1));  // no origin names it
    r.caseDates.insert("Operation Phoenix Weapon Case", QDateTime(QDate(2014, 2, 20), QTime(0, 0), QTimeZone::utc()));
    r.caseDates.insert("Fresh Case", daysAgo(10));
    r.caseDates.insert("Year Case", daysAgo(366, 5));
    // Dated, but typed "Souvenir" below, so it must stay out of the weapon cases. Were it let in,
    // the case list would have a fourth date line.
    r.caseDates.insert("Cologne 2015 Souvenir Package", daysAgo(400));
    for (const QString& c : {"Operation Phoenix Weapon Case", "Fresh Case", "Year Case"}) r.caseTypes.insert(c, "Case");
    r.caseTypes.insert("Cologne 2015 Souvenir Package", "Souvenir");
    return r;
}

// Two of these skins belong under last year's collections: Year, 366 days old, and Fresh, 10 days
// old. The others each fail for a different reason, among them Redline, whose collection dates
// from 2014, and a case, which has no skin origin.
SkinBoard releaseBoard() {
    SkinBoard b;
    const auto row = [&b](const char* name, qint64 held, qint64 listed) {
        SkinBoardRow r;
        r.marketHashName = QString::fromUtf8(name);
        r.held = held;
        r.listed = listed;
        b.rows << r;
    };
    row("USP-S | Year (Field-Tested)", 1, 0);
    row("M4A1-S | Fresh (Minimal Wear)", 0, 2);
    row("M4A1-S | Fresh (Field-Tested)", 3, 0);  // the same skin once
    row("AWP | Cologne (Field-Tested)", 2, 0);   // 367 days: not last year
    // Its collection is ten days old, so the missing copies are the one thing that keeps this skin
    // off the card.
    row("P250 | Other (Field-Tested)", 0, 0);    // no copies
    row("AK-47 | Redline (Field-Tested)", 1, 1);
    row("Dreams & Nightmares Case", 5, 0);
    return b;
}

// Reduces a card to the kinds of its lines, so a test can pin the whole layout without repeating
// texts. Notes are split by tone and values by whether they are dates; a kind not named here
// becomes "other" and fails the comparison.
QStringList releaseLineKinds(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines) {
        if (std::holds_alternative<HeadingLine>(l)) out << "heading";
        else if (const auto* n = std::get_if<NoteLine>(&l)) out << (n->tone == NoteTone::tip ? "tip" : "info");
        else if (const auto* v = std::get_if<ValueLine>(&l)) out << (v->kind == FigureKind::date ? "date" : "value");
        else if (std::holds_alternative<BulletLine>(l)) out << "bullet";
        else out << "other";
    }
    return out;
}

}  // namespace

// The pure builders oldestAnswer() and newestAnswer() are tested with the fixture data above. The
// intent functions and understand() are tested through the live object, mostly by the waiting
// title they return, without running the later step.
class TstReleaseAnswers final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        _f.live->now = [] { return kReleaseNow; };
        // The intents find a typed skin by looking in this catalog, so a request can name just
        // these two skins. Like the clock, it is set after fresh(), on the object that the test
        // will use.
        _f.live->catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "AK-47 | Redline"});
    }
    void cleanup() { _f.done(); }

    // Which card a request gets: its waiting title, or none.
    void asks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        // The request itself serves as the row's tag, so a failure shows which phrase broke. An
        // empty title stands for "no card from this function".
        const auto row = [](const char* typed, const char* title) {
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(title);
        };
        row("какие новые кейсы вышли", "Смотрю, что вышло последним…");
        row("какие будут новые коллекции", "Смотрю, что вышло последним…");
        row("latest cases", "Смотрю, что вышло последним…");
        row("что недавно вышло", "Смотрю, что вышло последним…");
        row("oldest cases", "Смотрю самые старые кейсы и коллекции…");
        row("самый старый кейс", "Смотрю самые старые кейсы и коллекции…");
        // The words for new cases are there, but the question is about prices. The next row
        // likewise has "самые старые" but asks about the user's own skins. Both must be left to
        // other rules.
        row("новые кейсы подорожали?", "");
        row("самые старые скины у меня", "");
        row("когда вышел AK-47 | Redline", "Смотрю, когда вышел AK-47 | Redline…");
        // The skin is given by nicknames in Russian and in reverse order, and still has to resolve
        // to the catalog's full name.
        row("в каком году вышел азимов авп", "Смотрю, когда вышел AWP | Asiimov…");
        row("кейс гамма 2", "");
        row("сколько стоит AK-47 | Redline", "");
    }
    void asks() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        const std::optional<IntentAnswer> a = catalogIntent(heardOf(typed), typed, *_f.live);
        // No answer turns into a null QString, which equals the empty title in the table, so one
        // comparison covers both the rows with a card and those without.
        QCOMPARE(a ? a->title : QString(), title);
        if (a) {
            QCOMPARE(a->glyph, QStringLiteral("skins"));
            QCOMPARE(a->accent, QRgb(0xFF9D7BFF));
            QVERIFY(a->later);
        }
    }

    // A case named without a skin: the case card, asked with both texts.
    void caseNamed() {
        for (const QString typed : {QStringLiteral("когда вышли грезы и кошмары"), QStringLiteral("когда вышел кейс Recoil")}) {
            const std::optional<IntentAnswer> a = catalogIntent(heardOf(typed), typed, *_f.live);
            // This check returns from the test on failure, so the next line never reads an empty
            // optional.
            QVERIFY2(a, qPrintable(typed));
            QVERIFY(!a->title.startsWith(QStringLiteral("Смотрю, когда вышел")));
        }
    }

    void oldest() {
        // The collections come out as Lonely (2013), Phoenix (2014), Dust, Year, New. Dust and
        // Year lie only 19 hours apart, 367 days against 366 days and 5 hours, so the sort has to
        // use full times.
        const IntentAnswer a = oldestAnswer(releaseOrigins(), releaseDates(), kReleaseNow);
        QCOMPARE(a.title, QStringLiteral("Старейший кейс — Operation Phoenix Weapon Case"));
        // A heading and three cases, then a heading and five collections, then the closing note.
        // This fixes the positions used below: cases at 1 to 3, collections at 5 to 9.
        QCOMPARE(releaseLineKinds(a), (QStringList{"heading", "date", "date", "date", "heading", "date", "date", "date",
                                                   "date", "date", "info"}));
        QCOMPARE(linesOf(a).at(0), QStringLiteral("Старейшие оружейные кейсы"));
        const auto& first = std::get<ValueLine>(a.lines.at(1));
        QCOMPARE(first.label, QStringLiteral("Operation Phoenix Weapon Case"));
        QCOMPARE(first.value, QStringLiteral("20.02.2014"));
        const QStringList notes = [&] {
            QStringList out;
            for (qsizetype i = 5; i < 10; ++i) out << std::get<ValueLine>(a.lines.at(i)).label + " | " + *std::get<ValueLine>(a.lines.at(i)).note;
            return out;
        }();
        // A note is the age followed by where the collection comes from. Just the two ends are
        // compared, so the wording of the age is not pinned here.
        QVERIFY2(notes.at(0).startsWith("The Lonely Collection | ") && notes.at(0).endsWith(" · без кейса"), qPrintable(notes.at(0)));
        QVERIFY(notes.at(1).startsWith("The Phoenix Collection | ") && notes.at(1).endsWith(" · Operation Phoenix Weapon Case"));
        QVERIFY(notes.at(2).startsWith("The Dust Collection | ") && notes.at(2).endsWith(" · сувенирные наборы"));
        QCOMPARE(stepsOf(a), (QStringList{"*Что в Operation Phoenix Weapon Case?что выпадает из Operation Phoenix Weapon Case",
                                          "В арбитраже>buying"}));
        // The button to the deals screen carries a ready query: the five best deals from the
        // oldest case. The container is the one filter; the empty fields checked below make sure
        // that no price limit or search word slips in.
        const DealQuery& q = *a.steps.last().deal;
        QCOMPARE(q.container, std::optional<QString>("Operation Phoenix Weapon Case"));
        QCOMPARE(q.label, QStringLiteral("Operation Phoenix Weapon Case"));
        QCOMPARE(q.sort, QStringLiteral("best"));
        QCOMPARE(q.count, 5);
        QVERIFY(q.words.isEmpty() && !q.kind && !q.minPrice && !q.maxPrice);
    }

    // Collections alone: the title names the oldest one and there are no buttons.
    void oldestWithoutCases() {
        SkinReleases r = releaseDates();
        // The origins and the case types still name the cases. Without a date none of them can be
        // the oldest, so the title falls back to the collections.
        r.caseDates.clear();
        const IntentAnswer a = oldestAnswer(releaseOrigins(), r, kReleaseNow);
        QCOMPARE(a.title, QStringLiteral("Старейшая коллекция — The Lonely Collection"));
        QVERIFY(a.steps.isEmpty());
    }

    void newest_data() {
        QTest::addColumn<bool>("future");
        QTest::addColumn<bool>("withBoard");
        // "board unread" passes no board at all. The card then just lacks the part about the
        // user's own skins and does not fail.
        QTest::newRow("asked") << false << true;
        QTest::newRow("what comes next") << true << true;
        QTest::newRow("board unread") << false << false;
    }
    void newest() {
        QFETCH(bool, future);
        QFETCH(bool, withBoard);
        const IntentAnswer a = newestAnswer(releaseOrigins(), releaseDates(),
                                            withBoard ? std::optional<SkinBoard>(releaseBoard()) : std::nullopt, future, kReleaseNow);
        QCOMPARE(a.title, QStringLiteral("Новейшая коллекция — The New Collection"));
        // Collections come first here and cases second, the other way round from the oldest card.
        // That also settles the title: The New Collection and Fresh Case are both ten days old,
        // and the collection is named.
        QStringList kinds{"heading", "date", "date", "date", "date", "date", "heading", "date", "date", "date"};
        if (future) kinds.prepend("tip");
        // Two bullets although three board rows match: the two wears of M4A1-S | Fresh are one
        // skin.
        if (withBoard) kinds << "heading" << "bullet" << "bullet";
        kinds << "info";
        QCOMPARE(releaseLineKinds(a), kinds);
        if (future)
            QCOMPARE(linesOf(a).first(), QStringLiteral("Когда выйдут следующие кейс или коллекция, заранее не известно: "
                                                        "Valve не объявляет. Вот что вышло последним."));
        if (withBoard) {
            const QStringList lines = linesOf(a);
            // If the heading is missing, indexOf gives -1 and the slice below starts at the top of
            // the card, so the comparison fails instead of reading out of range.
            const qsizetype head = lines.indexOf(QStringLiteral("У вас из коллекций последнего года"));
            QCOMPARE(lines.mid(head + 1, 2), (QStringList{"• USP-S | Year", "• M4A1-S | Fresh"}));
        }
        // The tip put in front for a question about the future moves the first collection from
        // index 1 to index 2.
        const auto& newest = std::get<ValueLine>(a.lines.at(future ? 2 : 1));
        // The age is computed with the same function the card uses, so this line checks how the
        // note is put together and not how an age is worded.
        QCOMPARE(newest.note, std::optional<QString>(releaseAge(daysAgo(10), kReleaseNow) + " · Fresh Case"));
        QCOMPARE(stepsOf(a), (QStringList{"*Что в The New Collection?что выпадает из The New Collection", "В арбитраже>buying",
                                          "Что в Fresh Case?что выпадает из Fresh Case"}));
    }

    // Last year's collections end at 366 whole days.
    void lastYear_data() {
        QTest::addColumn<qint64>("days");
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<bool>("counts");
        // The limit is on whole days: 366 days and 23 hours still count as 366 and are in, while
        // one hour more makes 367 and is out.
        QTest::newRow("366 days and some hours") << qint64(366) << qint64(23) << true;
        QTest::newRow("367 days") << qint64(367) << qint64(0) << false;
        QTest::newRow("a day ago") << qint64(1) << qint64(0) << true;
    }
    void lastYear() {
        QFETCH(qint64, days);
        QFETCH(qint64, hours);
        QFETCH(bool, counts);
        SkinOriginMap origins;
        origins.insert("AK-47 | Test", releaseOrigin({"The Test Collection"}, {"Test Case"}));
        SkinReleases r;
        // Just the collection gets a date, not its case, so the skin's place on the card depends
        // on the age of the collection alone.
        r.collectionDates.insert("The Test Collection", daysAgo(days, hours));
        SkinBoard b;
        SkinBoardRow row;
        row.marketHashName = "AK-47 | Test (Field-Tested)";
        row.held = 1;
        b.rows << row;
        const QStringList lines = linesOf(newestAnswer(origins, r, b, false, kReleaseNow));
        QCOMPARE(lines.contains("• AK-47 | Test"), counts);
    }

    void fromWhatOf_data() {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("from");
        // The collection has three cases across its two skins, but the text names just one, the
        // first that its origins list.
        QTest::newRow("cases in origin order") << "The New Collection" << "Fresh Case";
        QTest::newRow("souvenir packages only") << "The Dust Collection" << "сувенирные наборы";
        QTest::newRow("no case") << "The Lonely Collection" << "без кейса";
        // A collection that no origin knows reads the same as one known to have no case; the
        // function does not report an error.
        QTest::newRow("unknown") << "Nobody's" << "без кейса";
    }
    void fromWhatOf() {
        QFETCH(QString, collection);
        QFETCH(QString, from);
        QCOMPARE(fromWhat(collection, releaseOrigins()), from);
    }

    // The app ships no release dates: both cards say so, over the shipped data too.
    void noDates() {
        const IntentAnswer none = noReleaseDatesCard();
        QCOMPARE(none.title, QStringLiteral("Дат выхода в справочнике нет"));
        QCOMPARE(linesOf(none), QStringList{"Обновите приложение: даты коллекций приходят вместе с ним."});
        QVERIFY(none.steps.isEmpty());
        // An empty release table gives the same card as noReleaseDatesCard(). The next line adds a
        // board and a question about the future, and neither may bring its own lines into the
        // title or replace it.
        QCOMPARE(oldestAnswer(releaseOrigins(), {}, kReleaseNow).title, none.title);
        QCOMPARE(newestAnswer(releaseOrigins(), {}, releaseBoard(), true, kReleaseNow).title, none.title);
        // These two checks go through the live object and read the app's own data, so they hold
        // only as long as no release dates ship with it.
        QCOMPARE(settledCard(oldestCard(*_f.live)).title, none.title);
        QCOMPARE(settledCard(newestCard(*_f.live, false)).title, none.title);
    }

    // Three things are needed together: a why word, a word for being stuck, and a skin from the
    // catalog. Each of the first two negative rows lacks one of the words, and the last two lack
    // the skin.
    void whyNotSelling_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("card");
        QTest::newRow("does not sell") << "почему не продается AK-47 | Redline" << true;
        // "зависит" contains "висит", so the stuck word is matched inside a longer word. The row
        // pins this: the question still gets the price card, which suits it.
        QTest::newRow("hangs inside depends") << "почему цена AK-47 | Redline зависит от износа" << true;
        QTest::newRow("stuck") << "что с AWP | Asiimov, застрял" << true;
        QTest::newRow("no why word") << "AK-47 | Redline висит" << false;
        QTest::newRow("no stuck word") << "почему дешевеет AK-47 | Redline" << false;
        QTest::newRow("no skin") << "почему не продается" << false;
        QTest::newRow("no skin among many words") << "почему мой скин висит уже третью неделю на маркете" << false;
    }
    void whyNotSelling() {
        QFETCH(QString, typed);
        QFETCH(bool, card);
        const std::optional<IntentAnswer> a = whyNotSellingIntent(heardOf(typed), *_f.live);
        QCOMPARE(bool(a), card);
        if (a) QVERIFY2(a->title.startsWith(QStringLiteral("Смотрю, почему у ")) && a->title.endsWith(QStringLiteral(" такая цена…")),
                        qPrintable(a->title));
    }

    // Typed into the assistant: the card the rule chain gives.
    void typed_data() {
        // The "is" column says whether the card must have the given title. A false row proves just
        // that this card was not chosen and leaves open which other card answers.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("is");
        const auto row = [](const char* typed, const char* title, bool is) {
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(title) << is;
        };
        const char* redline = "Смотрю, почему у AK-47 | Redline такая цена…";
        row("почему не продается AK-47 | Redline", redline, true);
        row("почему цена AK-47 | Redline зависит от износа", redline, true);
        // The intent declines this phrase for want of a why word, and no later rule in the chain
        // may bring the same card back.
        row("AK-47 | Redline висит", redline, false);
        row("почему дешевеет AK-47 | Redline", redline, false);
        row("какие новые кейсы вышли", "Смотрю, что вышло последним…", true);
        row("какие будут новые коллекции", "Смотрю, что вышло последним…", true);
        row("oldest cases", "Смотрю самые старые кейсы и коллекции…", true);
        row("новые кейсы подорожали?", "Смотрю, что вышло последним…", false);
        row("когда вышел AK-47 | Redline", "Смотрю, когда вышел AK-47 | Redline…", true);
    }
    void typed() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(bool, is);
        const IntentAnswer a = understand(typed, _f.live.get(), shellApps(l10n(), false, std::nullopt));
        // Comparing the result with "is" handles both kinds of row in one check, and the message
        // prints the title that was really given.
        QVERIFY2((a.title == title) == is, qPrintable(a.title));
        // The table can rule out one title per row. This phrase must avoid the other two release
        // cards as well, so they are excluded here.
        if (typed.startsWith(QStringLiteral("новые кейсы"))) {
            QVERIFY(a.title != QStringLiteral("Смотрю самые старые кейсы и коллекции…"));
            QVERIFY(a.title != QStringLiteral("Дат выхода в справочнике нет"));
        }
    }
};

QUANDREL_TEST(TstReleaseAnswers);
#include "tst_release_answers.moc"
