// What every chat look agrees on: folding runs of buy and deal lines, a card's headline figures,
// where an answer came from and how long it took (fixed at the first look), the waiting words,
// how a question was understood, and a reply still streaming in.
#include <QtTest>

#include "shell/cards/intent_answer.h"
#include "shell/cards/plan_session.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// A card's lines from letters: B a buy line, D a deal row, T a text, V a value line.
QList<AnswerLine> linesOf(const QString& pattern) {
    // The counter runs over the whole pattern, not per letter, so a name tells the line's place in
    // the card: in "TBB" the buys are "Skin 2" and "Skin 3". Order checks can lean on that.
    QList<AnswerLine> out;
    int n = 0;
    for (QChar c : pattern) {
        ++n;
        if (c == u'B') {
            BuyLine b;
            b.name = QStringLiteral("Skin %1").arg(n);
            out << b;
        } else if (c == u'D') {
            DealRowLine d;
            d.name = QStringLiteral("Deal %1").arg(n);
            out << d;
        } else if (c == u'V') {
            // Value lines carry no number, so two V letters give equal lines.
            out << ValueLine{QStringLiteral("Баланс"), QStringLiteral("1 200 ₽")};
        } else {
            // Any letter other than B, D or V ends up here, so a typo in a pattern turns into a
            // text line instead of failing.
            out << AnswerLine(QStringLiteral("text %1").arg(n));
        }
    }
    return out;
}

// The folded form written back as letters; a folded run as "[b3]" (buys) or "[d3]" (deals).
QString shapeOf(const QList<KitLine>& lines) {
    // Five buys come back as "BBB[b2]": three plain lines, then one run holding two. The letter in
    // the brackets is read from the run's own deals flag, so a wrong flag shows up as a mismatch
    // even when the lines inside are right.
    QString out;
    for (const KitLine& line : lines) {
        if (const auto* run = std::get_if<FoldedRun>(&line)) {
            out += QStringLiteral("[%1%2]").arg(QChar(run->deals ? u'd' : u'b')).arg(run->lines.size());
            // A folded run holds no AnswerLine, so falling through to the std::get below would
            // throw.
            continue;
        }
        const AnswerLine& a = std::get<AnswerLine>(line);
        if (std::holds_alternative<BuyLine>(a)) out += u'B';
        else if (std::holds_alternative<DealRowLine>(a)) out += u'D';
        else if (std::holds_alternative<ValueLine>(a)) out += u'V';
        else out += u'T';
    }
    // Line types without a letter of their own, such as DetailLine, are also written as T.
    return out;
}

using Figures = QList<HeadlineFigure>;

// Gives a card entry the question that understoodOf needs before it says anything. Pass
// std::nullopt as the layer for an entry that has none; leaving the argument out means "rules".
OracleEntryPtr answered(IntentAnswer card, std::optional<QString> layer = QStringLiteral("rules")) {
    OracleEntryPtr e = OracleEntry::answer(std::move(card));
    e->setQuestion(QStringLiteral("вопрос"));
    e->setLayer(std::move(layer));
    return e;
}

}  // namespace

// Data columns store these types through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Figures)
Q_DECLARE_METATYPE(OracleEntryPtr)

class TstChatKitFunctions final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this after every data row and test function, failed ones too. The clock set in
    // tookIsFixedAtFirstLook refers to a local variable, so it must not outlive that test.
    void cleanup() { setKitClockForTests({}); }

    // ---- folding runs ----

    void foldRuns_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("folded");
        // Folding starts at five equal lines, not at the fourth: a run of four stays whole, a run
        // of five keeps three and folds two.
        QTest::newRow("4 buys stay") << "BBBB" << "BBBB";
        QTest::newRow("5 buys fold 2") << "BBBBB" << "BBB[b2]";
        // Buys and deals are counted apart. The three buys are too few to fold, and the six deals
        // keep three of their own before the other three fold.
        QTest::newRow("buys then deals") << "BBBDDDDDD" << "BBBDDD[d3]";
        // The text ends the first run and the count starts again, so both halves show three lines
        // and fold two.
        QTest::newRow("broken run is two runs") << "BBBBBTBBBBB" << "BBB[b2]TBBB[b2]";
        // Six buys in all, but no more than three in a row, so nothing folds.
        QTest::newRow("two short runs around a text") << "BBBTBBB" << "BBBTBBB";
        QTest::newRow("other lines pass") << "TVTV" << "TVTV";
        QTest::newRow("21 buys") << QString(21, u'B') << "BBB[b18]";
        // The run is closed by the end of the list, with no different line after it: seven deals,
        // three shown and four folded.
        QTest::newRow("deal run at the end after text") << "TDDDDDDD" << "TDDD[d4]";
        QTest::newRow("empty") << "" << "";
    }
    void foldRuns() {
        QFETCH(QString, lines);
        QFETCH(QString, folded);
        // The quandrel:: prefix is needed because the test slot of the same name hides the free
        // function inside this class.
        QCOMPARE(shapeOf(quandrel::foldRuns(linesOf(lines))), folded);
    }

    void foldedRunKeepsOrderAndText() {
        // Six buys give three plain lines and one run, so the run is the last item of the result.
        const QList<KitLine> out = quandrel::foldRuns(linesOf(QStringLiteral("BBBBBB")));
        const auto& run = std::get<FoldedRun>(out.last());
        QCOMPARE(run.lines.size(), 3);
        // The first three skins stay outside the run, so it has to begin with the fourth.
        QCOMPARE(std::get<BuyLine>(run.lines.first()).name, QStringLiteral("Skin 4"));
        QCOMPARE(run.text(), QStringList({lineText(run.lines[0]), lineText(run.lines[1]), lineText(run.lines[2])})
                                 .join(u'\n'));
    }

    // ---- headline ----

    void headline_data() {
        QTest::addColumn<QList<AnswerLine>>("lines");
        QTest::addColumn<Figures>("figures");
        // Indexes into the card's lines that the figures were taken from.
        QTest::addColumn<QList<int>>("used");
        const QRgb y = headlineColor::money, g = headlineColor::profit, r = headlineColor::loss,
                   l = headlineColor::light;
        PlanSummaryLine plan{QStringLiteral("12 000 ₽"), QStringLiteral("+1 800 ₽"), QStringLiteral("15%"), 7};
        PlanSummaryLine noYield = plan;
        // Without a yield the third figure falls back to the number of copies.
        noYield.profitPercent.reset();
        const AnswerLine money = ValueLine{QStringLiteral("Баланс"), QStringLiteral("1 200 ₽")};
        // The plan alone fills the headline, though money lines stand on both sides of it. Just
        // its index, 1, counts as used.
        QTest::newRow("plan wins over value lines")
            << QList<AnswerLine>{money, plan, money}
            << Figures{{y, "Потратите", "12 000 ₽"}, {g, "Прибыль по факту", "+1 800 ₽"}, {g, "Доходность", "15%"}}
            << QList<int>{1};
        QTest::newRow("plan without yield gives copies")
            << QList<AnswerLine>{noYield}
            << Figures{{y, "Потратите", "12 000 ₽"}, {g, "Прибыль по факту", "+1 800 ₽"}, {l, "Копий", "7"}}
            << QList<int>{0};
        // A single suitable line makes no headline: at least two are needed, and then no line is
        // marked as used.
        QTest::newRow("one money line: none") << QList<AnswerLine>{money} << Figures{} << QList<int>{};
        // A label of 35 characters is skipped, but the scan goes on and takes the line after it,
        // so the used indexes are 0 and 2.
        QTest::newRow("long label passed over")
            << QList<AnswerLine>{money, ValueLine{QString(35, u'л'), QStringLiteral("+5 ₽")},
                                 ValueLine{QStringLiteral("Доля"), QStringLiteral("12%")}}
            << Figures{{y, "Баланс", "1 200 ₽"}, {l, "Доля", "12%"}} << QList<int>{0, 2};
        // 34 characters is the longest label still taken. The plus sign gives this amount the
        // profit colour, while the unsigned balance gets the money colour.
        QTest::newRow("34-char label taken")
            << QList<AnswerLine>{money, ValueLine{QString(34, u'л'), QStringLiteral("+5 ₽")}}
            << Figures{{y, "Баланс", "1 200 ₽"}, {g, QString(34, u'л'), "+5 ₽"}} << QList<int>{0, 1};
        // The long value has 17 characters, spaces and currency sign included, and is skipped. The
        // leading minus in "−300 ₽" is the typographic sign, not a hyphen, and gives the loss
        // colour.
        QTest::newRow("17-char value passed over")
            << QList<AnswerLine>{money, ValueLine{QStringLiteral("Много"), QStringLiteral("1 234 567 890 12₽")},
                                 ValueLine{QStringLiteral("Минус"), QStringLiteral("−300 ₽")}}
            << Figures{{y, "Баланс", "1 200 ₽"}, {r, "Минус", "−300 ₽"}} << QList<int>{0, 2};
        // A date, a word and a bare number don't qualify, which leaves the balance alone, and one
        // figure is too few for a headline.
        QTest::newRow("dates and plain never")
            << QList<AnswerLine>{money, ValueLine{QStringLiteral("Дата"), QStringLiteral("12.05")},
                                 ValueLine{QStringLiteral("Статус"), QStringLiteral("работает")},
                                 ValueLine{QStringLiteral("Номер"), QStringLiteral("42")}}
            << Figures{} << QList<int>{};
        QTest::newRow("label and value record counts, a text does not")
            << QList<AnswerLine>{AnswerLine(QStringLiteral("1 000 ₽")), DetailLine{QStringLiteral("Прибыль"), QStringLiteral("+120 ₽")},
                                 DetailLine{QStringLiteral("без значения"), std::nullopt}, money}
            << Figures{{g, "Прибыль", "+120 ₽"}, {y, "Баланс", "1 200 ₽"}} << QList<int>{1, 3};
        // Equal lines are not merged: the first three of the four are taken and the fourth is left
        // unused.
        QTest::newRow("stops at three")
            << QList<AnswerLine>{money, money, money, money} << Figures{{y, "Баланс", "1 200 ₽"}, {y, "Баланс", "1 200 ₽"}, {y, "Баланс", "1 200 ₽"}}
            << QList<int>{0, 1, 2};
    }
    void headline() {
        QFETCH(QList<AnswerLine>, lines);
        QFETCH(Figures, figures);
        QFETCH(QList<int>, used);
        IntentAnswer card;
        card.lines = lines;
        const Headline h = headlineOf(card);
        QCOMPARE(h.figures, figures);
        // The used lines come as a set, so the row's list is turned into one and its order doesn't
        // matter.
        QCOMPARE(h.used, QSet<int>(used.begin(), used.end()));
    }

    // ---- provenance ----

    void provenance_data() {
        QTest::addColumn<OracleEntryPtr>("entry");
        QTest::addColumn<QString>("label");  // empty: none
        // Whether a duration is expected as well as the label.
        QTest::addColumn<bool>("timed");
        IntentAnswer card;
        card.title = QStringLiteral("Карточка");
        QTest::newRow("question") << OracleEntry::asked(QStringLiteral("баланс")) << QString() << false;
        QTest::newRow("pending") << OracleEntry::pending() << QString() << false;
        // The trailing cursor marks a reply still being written: it already has its label, but no
        // time, since it hasn't ended.
        OracleEntryPtr streaming = OracleEntry::said(QStringLiteral("Пишу ответ") + kStreamCursor);
        streaming->setModel(true);
        QTest::newRow("streaming") << streaming << QStringLiteral("модель") << false;
        QTest::newRow("bank") << answered(card, QStringLiteral("bank")) << QStringLiteral("банк команд") << true;
        QTest::newRow("guide") << answered(card, QStringLiteral("guide")) << QStringLiteral("справка") << true;
        QTest::newRow("clarify") << answered(card, QStringLiteral("clarify")) << QStringLiteral("уточнение") << true;
        QTest::newRow("rules") << answered(card) << QStringLiteral("правила") << true;
        // A card with an unknown layer, or with none as in the next row, counts as answered by the
        // rules.
        QTest::newRow("odd layer with a card") << answered(card, QStringLiteral("cache")) << QStringLiteral("правила") << true;
        QTest::newRow("no layer with a card") << answered(card, std::nullopt) << QStringLiteral("правила") << true;
        // Without a card, a layer or the model flag there is nothing to tell the source from.
        QTest::newRow("said text, no layer") << OracleEntry::said(QStringLiteral("Привет")) << QString() << false;
        OracleEntryPtr model = OracleEntry::said(QStringLiteral("Ответ модели"));
        model->setModel(true);
        model->setLayer(QStringLiteral("rules"));
        QTest::newRow("model flag wins over the layer") << model << QStringLiteral("модель") << true;
    }
    void provenance() {
        QFETCH(OracleEntryPtr, entry);
        QFETCH(QString, label);
        QFETCH(bool, timed);
        const auto p = provenanceOf(entry);
        if (label.isEmpty()) {
            // Leaves before the checks below, which dereference the optional.
            QVERIFY(!p);
            return;
        }
        QVERIFY(p);
        QCOMPARE(p->label, label);
        // These rows run without a test clock, so just the presence of a time is checked; its
        // value is covered by tookIsFixedAtFirstLook.
        QCOMPARE(p->took.has_value(), timed);
    }

    void tookIsFixedAtFirstLook() {
        IntentAnswer card;
        card.title = QStringLiteral("Баланс");
        OracleEntryPtr entry = answered(card);
        // Counting from the entry's own timestamp makes the elapsed time exactly 1500 ms, however
        // slowly the test runs.
        QDateTime now = entry->at().addMSecs(1500);
        // Captured by reference, so assigning to now later moves the clock.
        setKitClockForTests([&now] { return now; });
        QCOMPARE(provenanceOf(entry)->took, QStringLiteral("1,5 с"));
        // A fresh reckoning would now give 91.5 seconds; the answer has to stay at the one from
        // the first look.
        now = now.addSecs(90);
        QCOMPARE(provenanceOf(entry)->took, QStringLiteral("1,5 с"));
        // Another entry has its own time.
        OracleEntryPtr other = answered(card);
        now = other->at().addMSecs(850);
        QCOMPARE(provenanceOf(other)->took, QStringLiteral("850 мс"));
        QCOMPARE(provenanceOf(entry)->took, QStringLiteral("1,5 с"));
    }

    void tookText_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("850") << qint64(850) << QStringLiteral("850 мс");
        QTest::newRow("999") << qint64(999) << QStringLiteral("999 мс");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("1,0 с");
        QTest::newRow("1500") << qint64(1500) << QStringLiteral("1,5 с");
        // Tenths are rounded, not cut: 1549 ms gives 1,5 and 1550 ms gives 1,6.
        QTest::newRow("1549") << qint64(1549) << QStringLiteral("1,5 с");
        QTest::newRow("1550") << qint64(1550) << QStringLiteral("1,6 с");
        QTest::newRow("12000") << qint64(12000) << QStringLiteral("12,0 с");
        // The unit is chosen from the raw milliseconds before rounding. 59999 is below 60000, so
        // it stays in seconds and shows as 60,0 instead of turning into a minute.
        QTest::newRow("59999 rounds up, still seconds") << qint64(59999) << QStringLiteral("60,0 с");
        QTest::newRow("60000") << qint64(60000) << QStringLiteral("1 мин 0 с");
        // 125 seconds are two full minutes and 5 seconds; from a minute up there are no tenths.
        QTest::newRow("125000") << qint64(125000) << QStringLiteral("2 мин 5 с");
        // A negative span, possible when the system clock is set back, counts as zero.
        QTest::newRow("negative") << qint64(-40) << QStringLiteral("0 мс");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0 мс");
    }
    void tookText() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(quandrel::tookText(std::chrono::milliseconds(ms)), text);
    }

    // ---- waiting words ----

    void thinkingWords_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("deep");
        QTest::addColumn<QString>("words");
        QTest::newRow("start") << 0 << false << QStringLiteral("Читаю вопрос…");
        QTest::newRow("start deep") << 0 << true << QStringLiteral("Собираю факты…");
        QTest::newRow("2.9 s") << 2900 << false << QStringLiteral("Читаю вопрос…");
        // Three seconds is the first moment of the second phrase; at 2900 ms the opening one still
        // stands.
        QTest::newRow("3 s") << 3000 << false << QStringLiteral("Думаю…");
        QTest::newRow("3 s deep") << 3000 << true << QStringLiteral("Думаю…");
        // A deep question goes back to its opening phrase by ten seconds, while an ordinary one
        // keeps the second phrase.
        QTest::newRow("10 s deep") << 10000 << true << QStringLiteral("Собираю факты…");
        QTest::newRow("10 s") << 10000 << false << QStringLiteral("Думаю…");
    }
    void thinkingWords() {
        QFETCH(int, ms);
        QFETCH(bool, deep);
        QFETCH(QString, words);
        QCOMPARE(quandrel::thinkingWords(std::chrono::milliseconds(ms), deep), words);
    }

    // ---- understood ----

    void understood_data() {
        QTest::addColumn<OracleEntryPtr>("entry");
        QTest::addColumn<QString>("words");  // empty: none
        const auto topicCard = [](const QString& topic) {
            IntentAnswer c;
            c.title = QStringLiteral("Карточка");
            c.topic = topic;
            return answered(c);
        };
        QTest::newRow("question entry") << OracleEntry::asked(QStringLiteral("баланс")) << QString();
        // Has a question, so the empty result comes from the entry still waiting, not from a
        // missing question.
        OracleEntryPtr pending = OracleEntry::pending();
        pending->setQuestion(QStringLiteral("баланс"));
        QTest::newRow("pending") << pending << QString();
        OracleEntryPtr read = topicCard(QStringLiteral("deals"));
        // The rules' own reading wins over the "deals" topic, and the spaces around it are
        // trimmed.
        read->setRulesAsked(QStringLiteral("  баланс на маркете  "));
        QTest::newRow("rules reading first") << read << QStringLiteral("баланс на маркете");
        OracleEntryPtr blank = topicCard(QStringLiteral("sales"));
        // Nothing is left after trimming, so the reading counts as absent and the topic decides.
        blank->setRulesAsked(QStringLiteral("   "));
        QTest::newRow("blank reading falls to topic") << blank << QStringLiteral("продажи");
        QTest::newRow("deals") << topicCard(QStringLiteral("deals")) << QStringLiteral("сделки");
        QTest::newRow("plan") << topicCard(QStringLiteral("plan")) << QStringLiteral("план закупки");
        QTest::newRow("history") << topicCard(QStringLiteral("history")) << QStringLiteral("история цены");
        QTest::newRow("team") << topicCard(QStringLiteral("team")) << QStringLiteral("команда");
        QTest::newRow("course") << topicCard(QStringLiteral("course")) << QStringLiteral("курс");
        QTest::newRow("skin without subject") << topicCard(QStringLiteral("skin")) << QStringLiteral("скин");
        IntentAnswer skin;
        skin.title = QStringLiteral("AK");
        skin.topic = QStringLiteral("skin");
        // With a subject the two parts are joined by " | " in place of the general word for a
        // skin.
        skin.subject = SkinMatch{QStringLiteral("AK-47"), QStringLiteral("Redline")};
        QTest::newRow("skin") << answered(skin) << QStringLiteral("AK-47 | Redline");
        IntentAnswer planned;
        planned.title = QStringLiteral("План");
        planned.topic = QStringLiteral("other");
        // The topic is not a known one, but the attached plan session is enough to name the card a
        // purchase plan.
        planned.plan = std::make_shared<PlanSession>();
        QTest::newRow("odd topic with a plan") << answered(planned) << QStringLiteral("план закупки");
        QTest::newRow("odd topic") << topicCard(QStringLiteral("other")) << QString();
        OracleEntryPtr model = OracleEntry::said(QStringLiteral("Ответ"));
        model->setQuestion(QStringLiteral("почему"));
        model->setModel(true);
        QTest::newRow("model reply") << model << QStringLiteral("вопрос к модели");
        // Differs from the model reply above by the missing model flag, and that alone takes the
        // words away.
        OracleEntryPtr said = OracleEntry::said(QStringLiteral("Ответ"));
        said->setQuestion(QStringLiteral("почему"));
        QTest::newRow("plain said") << said << QString();
        // Built without answered(), so it has no question. Its topic is known and would otherwise
        // give words.
        IntentAnswer loose;
        loose.title = QStringLiteral("x");
        loose.topic = QStringLiteral("deals");
        QTest::newRow("no question") << OracleEntry::answer(loose) << QString();
    }
    void understood() {
        QFETCH(OracleEntryPtr, entry);
        QFETCH(QString, words);
        const auto got = understoodOf(*entry);
        // On failure the message shows the words that should not have been there.
        if (words.isEmpty()) QVERIFY2(!got, qPrintable(got.value_or(QString())));
        else QCOMPARE(got, words);
    }

    // ---- streaming ----

    void streaming_data() {
        QTest::addColumn<OracleEntryPtr>("entry");
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<QString>("text");
        QTest::newRow("cursor last") << OracleEntry::said(QStringLiteral("Пишу") + kStreamCursor) << true << QStringLiteral("Пишу");
        // A reply whose first words haven't arrived yet is streaming, with empty text.
        QTest::newRow("cursor alone") << OracleEntry::said(kStreamCursor) << true << QString();
        // A cursor counts just at the very end; elsewhere it is ordinary text and is kept.
        QTest::newRow("cursor inside") << OracleEntry::said(QStringLiteral("а") + kStreamCursor + QStringLiteral("б")) << false
                                       << QStringLiteral("а") + kStreamCursor + QStringLiteral("б");
        QTest::newRow("finished") << OracleEntry::said(QStringLiteral("Готово")) << false << QStringLiteral("Готово");
        QTest::newRow("no said text") << OracleEntry::pending() << false << QString();
        // One cursor is taken off the end, so the one before it stays in the text.
        QTest::newRow("only the last cursor goes") << OracleEntry::said(QStringLiteral("x") + kStreamCursor + kStreamCursor) << true
                                                   << QStringLiteral("x") + kStreamCursor;
    }
    void streaming() {
        QFETCH(OracleEntryPtr, entry);
        QFETCH(bool, streaming);
        QFETCH(QString, text);
        // Both functions are checked on the same entry, so they have to agree on what a trailing
        // cursor means.
        QCOMPARE(isStreaming(*entry), streaming);
        QCOMPARE(streamedText(*entry), text);
    }
};

QUANDREL_TEST(TstChatKitFunctions);
#include "tst_chat_kit_functions.moc"
