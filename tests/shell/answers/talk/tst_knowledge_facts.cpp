/*
 * Checks the built-in facts at four levels: which fact a request gets through factFor(), the order
 * and texts of the tables behind factCandidates(), the shaping done by knowledgeLines() and
 * factCard(), and whole requests sent through understand(). A fact is identified by its title
 * throughout, and an empty title stands for no fact. Slots ending in _data supply rows to the slot
 * of the same name, which runs once per row. Only typed() builds accounts and a catalog; the other
 * slots work on the tables alone.
 */
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/answers/talk/intent_knowledge.h"
#include "shell/answers/talk/service_rules.h"
#include "shell/live/live_fixture.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A plain function, not the literal prefix: the parenthesis after the name makes it a call. It
// turns UTF-8 literals into QString so that Cyrillic texts compare as UTF-16.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Folds "no fact" into an empty string, so one title column can express both outcomes. This works
// only while no fact has an empty title, which tablesWellFormed() checks.
QString factTitleOf(const QString& typed) {
    const std::optional<Fact> f = factFor(typed);
    return f ? f->title : QString();
}

// Whether the line is of that kind and equal to the one given.
template <typename T>
bool holds(const AnswerLine& line, const T& expected) {
    // get_if gives null when the line holds another kind, so a wrong kind makes the check false
    // instead of throwing as std::get would.
    const T* p = std::get_if<T>(&line);
    return p && *p == expected;
}

// Keeps the order of the facts, so comparing two of these lists compares order as well as
// membership.
QStringList titlesOf(const QList<Fact>& facts) {
    QStringList out;
    for (const Fact& f : facts) out.append(f.title);
    return out;
}

}  // namespace

// The built-in facts: which fact a request gets, the tables' order and texts, and the shaping of
// a fact's lines.
class KnowledgeFactsTest final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    QList<ShellApp> _sections;

private Q_SLOTS:
    // title: the fact the request gets, empty for none.
    void factForRequest_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        // Each text goes through u8(), so a row can hold only what UTF-8 can express; the lone
        // surrogate at the end is therefore added without this helper.
        const auto row = [](const char* name, const char* typed, const char* title) {
            QTest::newRow(name) << u8(typed) << u8(title);
        };
        // wear grades need one of their question openers, and the grade as a whole word
        row("what is fn", "что такое фн", "Factory New (FN)");
        // A bare grade gets nothing even though wearGrade() finds the bare flag set on this fact,
        // so that flag does not replace the question opener.
        row("fn alone", "фн", "");
        row("what is mw, latin", "что значит mw", "Minimal Wear (MW)");
        row("what does bs mean", "what does bs mean", "Battle-Scarred (BS)");
        row("upper case", "Что такое ФН", "Factory New (FN)");
        // The last word begins with the same two letters as the grade, so a prefix match would
        // wrongly give Factory New here.
        row("grade inside a word", "что такое фнатик", "");
        // the wear fact stands back when a wear is named without asking for an explanation
        row("what wear there is", "какой бывает износ?", "Износ (флоат)");
        row("wear named", "ak-47 redline ft износ", "");
        // The request names the ft grade, yet the expected answer is the general wear fact and not
        // the Field-Tested one. The asking word is also what sets it apart from the row above,
        // where naming a grade silences the wear fact.
        row("wear named, explained", "объясни износ ft", "Износ (флоат)");
        // a count word passes the hold over; a question gets it
        row("how much on hold", "сколько в холде", "");
        row("what is hold", "что такое холд", "Деньги в удержании");
        // Another count question: "how many days" is passed over just like "how much", in line
        // with the notOnCount flag that rowFlags() expects on the hold fact.
        row("how many days on hold", "сколько дней в холде", "");
        // questions only
        row("stattrak bare", "stattrak", "");
        // The question mark is the only difference from the row above, and it alone turns the word
        // into a question.
        row("stattrak asked", "stattrak?", "StatTrak™");
        row("price trend bare", "тренд цены", "");
        row("price trend asked", "что за тренд цены?", "Тренд цены");
        // the ignore patterns take their questions away before matching
        row("what a mafile costs me", "сколько я теряю без mafile", "");
        row("mafile move", "как перенести mafile в бота", "Перенос .maFile");
        // Only the ignored part is dropped, not the whole request: the loss question goes, and
        // what follows it still earns its fact.
        row("loss asked, then guard", "сколько я теряю без mafile и что такое steam guard", "Steam Guard");
        row("steam guard", "что такое steam guard", "Steam Guard");
        row("what does not sell", "что не продаётся", "");
        row("why my knife does not sell", "почему не продаётся мой нож", "Если скин не продаётся");
        row("drop from a case", "дроп с кейса", "");
        row("what drop", "что за дроп", "Еженедельная награда (дроп)");
        // selling now or waiting: the whole request is the question
        row("sell now or wait", "продать сейчас или подождать?", "Продать сейчас или ждать цикла");
        // The mark is not needed here, which agrees with rowFlags() expecting bare to be true for
        // this fact.
        row("sell now or wait, no mark", "продать сейчас или подождать", "Продать сейчас или ждать цикла");
        row("english", "sell now or wait", "Продать сейчас или ждать цикла");
        row("with more words", "продать сейчас или подождать с ножом", "");
        // the earlier row wins, and a rule fact wins over a general one
        row("buy-out before ceiling", "почему бот не поднимает цену до выкупа", "Выкуп и цена у дна");
        // Both halves of the request point at a fact: selling now or waiting, and a skin that does
        // not sell. The first wins because it heads factCandidates(), as tableOrder() checks.
        row("rule before general", "когда лучше продать нож, он не продаётся", "Продать сейчас или ждать цикла");
        // Venue fees sit at index 23 of the candidates, while the general fees fact is at 24 + 9 =
        // 33. With the order swapped, the broader fees wording of the next row could take this
        // request too.
        row("venue fees before fees", "какая комиссия на площадках", "Площадки закупки и их комиссии");
        row("fees", "какая комиссия", "Комиссии и безубыток");
        // rates
        row("which rate", "по какому курсу считает бот", "Курс доллара и точные рубли");
        row("not by the central bank", "почему не по цб", "Откуда курс каждой площадки");
        // the team and the buyers
        row("the team", "что такое rivud", "Rivud (команда разработчиков)");
        row("who buys", "кто покупает мои скины", "Кто выкупает на маркете");
        // general rows
        row("transfer", "как перевести деньги между аккаунтами", "Перевод денег между своими аккаунтами");
        row("venue wish", "как убрать площадку tradeit", "Где покупать: только или без площадки");
        row("how the bot works", "как работает бот", "Как работает бот");
        row("stop loss", "стоп лосс", "Стоп-лосс");
        row("vac", "что такое vac", "Ограничение обмена");
        // Starts with the Cyrillic spelling of the term but continues as another word, so it must
        // not match.
        row("vac inside a word", "вакспир", "");
        row("nothing", "", "");
        // Built from a QChar because a lone surrogate has no valid UTF-8 form. The rest of the
        // text gets the hold fact on its own, so the row shows that malformed UTF-16 yields no
        // fact.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u8("что такое холд") << QString();
    }
    void factForRequest() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QCOMPARE(factTitleOf(typed), title);
    }

    // A long paste is read without trouble, and a fact in it is still found.
    void longRequest() {
        QString paste;
        while (paste.size() < 4000) paste += u8("Добрый день, подскажите, что такое холд и почему так? ");
        // One sentence is 54 characters, so the loop stops at 75 copies, or 4050. Cutting to 4000
        // leaves 74 whole copies (3996) and four characters of the next, so the request ends in
        // the middle of a word.
        QCOMPARE(factTitleOf(paste.left(4000)), u8("Деньги в удержании"));
    }

    // 22 rule facts, the two single facts, then the general table: 50, in that order.
    void tableOrder() {
        const QList<Fact>& all = factCandidates();
        // The sizes come first because a failed QCOMPARE leaves the slot, which keeps the fixed
        // indexes below from reaching past the end of a shorter list.
        QCOMPARE(bankRules().size(), 22);
        QCOMPARE(kFacts().size(), 26);
        QCOMPARE(all.size(), 50);
        QCOMPARE(titlesOf(all.mid(0, 22)), titlesOf(bankRules()));
        QCOMPARE(all.at(22).title, u8("Где покупать: только или без площадки"));
        QCOMPARE(all.at(23).title, u8("Площадки закупки и их комиссии"));
        // From index 24 to the end there are 50 - 24 = 26 facts, the whole general table. Since
        // the earlier match wins, moving a row here can change which fact a request gets.
        QCOMPARE(titlesOf(all.mid(24)), titlesOf(kFacts()));
        QCOMPARE(all.first().title, u8("Продать сейчас или ждать цикла"));
        QCOMPARE(all.at(21).title, u8("Кто выкупает на маркете"));
        QCOMPARE(titlesOf(kFacts().mid(0, 6)),
                 (QStringList{u8("Factory New (FN)"), u8("Minimal Wear (MW)"), u8("Field-Tested (FT)"),
                              u8("Well-Worn (WW)"), u8("Battle-Scarred (BS)"), u8("Износ (флоат)")}));
        QCOMPARE(kFacts().at(9).title, u8("Комиссии и безубыток"));
        QCOMPARE(kFacts().last().title, u8("Ограничение обмена"));
    }

    // Every pattern compiles, every text is filled in with the host table's names, and every
    // button has its label.
    void tablesWellFormed() {
        // The section ids a fact's button may open. A link to a section outside this list fails
        // below, so a new target has to be added here too.
        const QStringList sections = {"portfolio", "fee",    "guide", "buying",  "balances",
                                      "accounts",  "skins",  "sales", "deposits"};
        for (const Fact& f : factCandidates()) {
            QVERIFY2(f.pattern.isValid(), qPrintable(f.title));
            // The ignore pattern is optional, so it is tested for presence before its validity is
            // asked.
            if (f.ignore) QVERIFY2(f.ignore->isValid(), qPrintable(f.title));
            QVERIFY(!f.title.isEmpty());
            QVERIFY2(!f.lines.isEmpty(), qPrintable(f.title));
            for (const QString& line : f.lines) {
                QVERIFY2(!line.trimmed().isEmpty(), qPrintable(f.title));
                // A brace is taken as the sign of a placeholder that was not filled in, so fact
                // texts cannot use braces for anything else.
                QVERIFY2(!line.contains(u'{') && !line.contains(u'}'), qPrintable(line));
            }
            for (const auto& [label, section] : f.links) {
                QVERIFY2(sections.contains(section), qPrintable(section));
                // A label equal to the section id would mean that the raw id is shown on the
                // button.
                QVERIFY(!label.isEmpty() && label != section);
            }
        }
        // The joined list doubles as the failure message, so one run names each pattern text that
        // failed, one to a row.
        QVERIFY2(Patterns::failedTexts().isEmpty(), qPrintable(Patterns::failedTexts().join(u'\n')));
        const QStringList wish = kVenueWishFact().lines;
        // The expected text is assembled from the same host constant, so renaming the host does
        // not break the check while losing the sentence does.
        QCOMPARE(wish.last(), u8("Маркет (") + kMarketHost + u8(") — не площадка закупки: там бот продаёт."));
        QVERIFY(venueFeesFact().lines.contains(u8("— ") + kAvanHost + u8(" 2,3% при пополнении через СБП")));
    }

    // The flags as the tables set them.
    void rowFlags_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("bare");
        QTest::addColumn<bool>("notOnCount");
        QTest::addColumn<bool>("notOnWear");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("hold") << u8("Деньги в удержании") << true << true << false << QStringList{"balances"};
        QTest::newRow("wear") << u8("Износ (флоат)") << true << false << true << QStringList{};
        QTest::newRow("lock") << u8("Трейд-лок (защита обмена)") << false << false << false
                              << QStringList{"portfolio"};
        QTest::newRow("bot") << u8("Как работает бот") << true << false << false << QStringList{"guide", "buying"};
        QTest::newRow("venue fees") << u8("Площадки закупки и их комиссии") << true << false << false
                                    << QStringList{"buying", "deposits"};
        QTest::newRow("losses") << u8("Где теряются деньги") << false << false << false << QStringList{"sales"};
        QTest::newRow("sell or wait") << u8("Продать сейчас или ждать цикла") << true << false << false
                                      << QStringList{};
    }
    void rowFlags() {
        QFETCH(QString, title);
        QFETCH(bool, bare);
        QFETCH(bool, notOnCount);
        QFETCH(bool, notOnWear);
        QFETCH(QStringList, links);
        const QList<Fact>& all = factCandidates();
        const auto it = std::find_if(all.begin(), all.end(), [&](const Fact& f) { return f.title == title; });
        // Must precede the reads below: when no fact has the title, the iterator is the end and
        // must not be dereferenced.
        QVERIFY(it != all.end());
        QCOMPARE(it->bare, bare);
        QCOMPARE(it->notOnCount, notOnCount);
        QCOMPARE(it->notOnWear, notOnWear);
        QStringList sections;
        // Only the section half of each pair is compared, in order; a label can be reworded
        // without touching these rows.
        for (const auto& link : it->links) sections.append(link.second);
        QCOMPARE(sections, links);
    }

    void figures_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("k 0.99") << _k(0.99) << "0,99";
        QTest::newRow("k 0.95") << _k(0.95) << "0,95";
        QTest::newRow("k 1.06") << _k(1.06) << "1,06";
        // The input is 1 ÷ 0.99 ÷ 0.95 - 1 = 0.06326, the gain needed to break even after a 1%
        // purchase fee and a 5% sale fee. It is shown with one decimal and a comma.
        QTest::newRow("pct lis stay") << _pct(0.06326422115895802) << "6,3%";
        QTest::newRow("pct lis out") << _pct(0.11922549595679799) << "11,9%";
        QTest::newRow("pct tradeit stay") << _pct(0.11578947368421066) << "11,6%";
        // The input is 1.06 ÷ 0.95 ÷ 0.95 - 1 = 0.17452, so one decimal gives 17,5 and not 17,4:
        // the figure is rounded, not cut.
        QTest::newRow("pct tradeit out") << _pct(0.17451523545706382) << "17,5%";
    }
    void figures() {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    // The fees fact: its text lines carry the worked-out break-evens, its card shows the ready lines.
    void feesFact() {
        const std::optional<Fact> fees = factFor(u8("что такое безубыток"));
        QVERIFY(fees);
        QCOMPARE(fees->lines.size(), 9);
        QCOMPARE(fees->lines.at(0), u8("Закупка сверх цены площадки: lis-skins — 1%, ") + kAimMarketName +
                                        u8(" — 1%, Avan — 2,3%, Tradeit — 6%, Waxpeer — около 7,9% (пополнение)."));
        QCOMPARE(fees->lines.at(1), u8("Продажа на маркете — 5%, вывод с маркета — 5%."));
        // The percentages in the text lines are the same ones the formula lines of the card end
        // with, so both forms of the fact must change together.
        QCOMPARE(fees->lines.at(3), u8("— на +6,3%, если деньги остаются на маркете для новых закупок;"));
        QCOMPARE(fees->lines.at(4), u8("— на +11,9%, если их выводить."));
        QCOMPARE(fees->lines.at(7), u8("На Tradeit безубыток выше: +11,6% без вывода, +17,5% с выводом."));
        QVERIFY(fees->rich);
        const QList<AnswerLine>& rich = *fees->rich;
        // Fixes the layout before the reads by position below. Adding a line to the card shifts
        // the indexes after it.
        QCOMPARE(rich.size(), 19);
        QVERIFY(holds(rich.at(0), LeadLine{u8("Комиссии перемножаются, а не складываются.")}));
        QVERIFY(holds(rich.at(1), HeadingLine{u8("Закупка — сверх цены площадки")}));
        QVERIFY(holds(rich.at(3), ValueLine{kAimMarketName, u8("1%"), FigureKind::automatic, std::nullopt}));
        QVERIFY(holds(rich.at(6), ValueLine{u8("Waxpeer"), u8("≈7,9%"), FigureKind::automatic, u8("пополнение")}));
        QVERIFY(holds(rich.at(9), ValueLine{u8("Вывод с маркета"), u8("5%"), FigureKind::automatic, std::nullopt}));
        // A line of another kind gives an empty string, and a formula without a result gives one
        // ending in " = ", so both fail the comparison with a readable difference.
        const auto formula = [&](int i) {
            const FormulaLine* f = std::get_if<FormulaLine>(&rich.at(i));
            return f ? f->formula + u8(" = ") + f->result.value_or(QString()) : QString();
        };
        QCOMPARE(formula(11), u8("цена ÷ 0,99 ÷ 0,95 = +6,3%"));
        QCOMPARE(formula(12), u8("цена ÷ 0,99 ÷ 0,95 ÷ 0,95 = +11,9%"));
        QCOMPARE(formula(13), u8("цена × 1,06 ÷ 0,95 = +11,6%"));
        QCOMPARE(formula(14), u8("цена × 1,06 ÷ 0,95 ÷ 0,95 = +17,5%"));
        QCOMPARE(std::get<FormulaLine>(rich.at(14)).kind, FigureKind::money);
        QVERIFY(holds(rich.at(15), NoteLine{fees->lines.at(5), NoteTone::info}));
        QVERIFY(holds(rich.at(18), NoteLine{fees->lines.at(8), NoteTone::tip}));
        const IntentAnswer card = factCard(*fees);
        // With ready lines present, the card takes those 19 and not the 9 text lines.
        QCOMPARE(card.lines.size(), rich.size());
        QVERIFY(holds(card.lines.at(0), LeadLine{u8("Комиссии перемножаются, а не складываются.")}));
        QCOMPARE(card.steps.size(), 1);
        QCOMPARE(card.steps.first().label, u8("Комиссия сервиса"));
        QCOMPARE(card.steps.first().open, std::optional<QString>(u8("fee")));
    }

    // A wear grade's own fact.
    void wearGrade() {
        const std::optional<Fact> fn = factFor(u8("что такое фн"));
        QVERIFY(fn);
        QCOMPARE(fn->lines, (QStringList{u8("Factory New (FN) — износ скина при флоате 0,00–0,07."),
                                         u8("Флоат — число от 0 до 1: чем меньше, тем новее вид и обычно выше цена. "
                                            "Порядок: FN, MW, FT, WW, BS.")}));
        QVERIFY(fn->links.isEmpty());
        QVERIFY(fn->bare);
    }

    // Line shaping: the first line is always the lead, then tips, bullets, terms, values and text.
    void shaping() {
        const QList<AnswerLine> lines = knowledgeLines(
            {u8("A"), u8("— b"), u8("Срок — 7 дней"), u8("Флоат — число от 0 до 1, по нему скин получает износ"),
             u8("Сколько у вас сейчас в локе — спросите «что в локе»."), u8("Посчитать сделку: «купил за 1000»"),
             u8("Что лежит в кейсе — «что выпадает из Recoil Case»."), u8("Просто строка, без тире.")});
        QCOMPARE(lines.size(), 8);
        QVERIFY(holds(lines.at(0), LeadLine{u8("A")}));
        QVERIFY(holds(lines.at(1), BulletLine{u8("b")}));
        // This line and the next both have a spaced dash but take different shapes: a short figure
        // becomes a value, an explanation becomes a term whose text gets a capital first letter.
        QVERIFY(holds(lines.at(2), ValueLine{u8("Срок"), u8("7 дней"), FigureKind::plain, std::nullopt}));
        QVERIFY(holds(lines.at(3), TermLine{u8("Флоат"), u8("Число от 0 до 1, по нему скин получает износ")}));
        // Also contains a spaced dash, but a line that suggests a request in quotes is a tip, and
        // that test has to come before the split at the dash.
        QVERIFY(holds(lines.at(4), NoteLine{u8("Сколько у вас сейчас в локе — спросите «что в локе»."), NoteTone::tip}));
        QVERIFY(holds(lines.at(5), NoteLine{u8("Посчитать сделку: «купил за 1000»"), NoteTone::tip}));
        QVERIFY(holds(lines.at(6), NoteLine{u8("Что лежит в кейсе — «что выпадает из Recoil Case»."), NoteTone::tip}));
        QVERIFY(holds(lines.at(7), DetailLine{u8("Просто строка, без тире."), std::nullopt}));
        // Whatever the first line says, it leads.
        QVERIFY(holds(knowledgeLines({u8("— спросите «что в локе»")}).first(), LeadLine{u8("— спросите «что в локе»")}));
        // The rule that the first line leads must not assume there is one: no input gives no
        // lines.
        QVERIFY(knowledgeLines({}).isEmpty());
    }

    // Typed to the conversation over a store with "alpha" running and "beta" stopped, its key rejected.
    void typed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("fact");
        QTest::newRow("what is fn") << u8("что такое фн") << u8("Factory New (FN)") << true;
        // When no fact is expected the title column is not read, so it stays empty.
        QTest::newRow("fn") << u8("фн") << QString() << false;
        QTest::newRow("how much on hold") << u8("сколько в холде") << QString() << false;
        QTest::newRow("what is hold") << u8("что такое холд") << u8("Деньги в удержании") << true;
        QTest::newRow("sell now or wait") << u8("продать сейчас или подождать?") << u8("Продать сейчас или ждать цикла")
                                          << true;
    }
    void typed() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(bool, fact);
        _f.fresh();
        MarketAccount alpha = liveAccount("a1", true);
        alpha.label = QStringLiteral("alpha");
        MarketAccount beta = liveAccount("a2", false);
        beta.label = QStringLiteral("beta");
        beta.marketKeyWorking = false;
        _f.live->setAccounts({alpha, beta}, 0);
        _f.live->catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "AK-47 | Redline"});
        _sections = shellApps(l10n(), false, std::nullopt);
        const IntentAnswer a = understand(typed, _f.live.get(), _sections);
        // Closed before the checks because a failed QCOMPARE or QVERIFY2 returns at once and would
        // skip it. The answer is held by value, so it can still be read afterwards.
        _f.done();
        if (fact) {
            QCOMPARE(a.title, title);
            QCOMPARE(a.basis, AnswerBasis::knowledge);
        } else {
            // Leaves open which answer the conversation gives, and requires only that its title
            // belongs to none of the candidate facts.
            QVERIFY2(!titlesOf(factCandidates()).contains(a.title), qPrintable(a.title));
        }
    }
};

QUANDREL_TEST(KnowledgeFactsTest);
#include "tst_knowledge_facts.moc"
