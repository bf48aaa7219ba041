// The talk cards of the model road, the plain text of a card, the form of an answer a device
// shows, the words while an answer is awaited, and cuts that keep surrogate pairs whole.
#include <QtTest>

#include <chrono>

#include "shell/answers/talk/talk_answers.h"
#include "shell/cards/buy_block.h"
#include "shell/cards/line_views.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/kit/answer_lines.h"
#include "test_registry.h"
#include "utils/strings.h"

using namespace quandrel;
using namespace std::chrono_literals;

// Lets a whole list of answer lines travel through a QTest data column. The macro specialises a Qt
// template, so it stands outside any namespace and spells the type's name in full.
Q_DECLARE_METATYPE(QList<quandrel::AnswerLine>)
#include "test_metatypes.h"

namespace {

// Starts from an ordinary askStep and sets the one flag the device tests look at, so a step
// missing from a device's answer can only have gone because of that flag.
IntentStep plainStep(const QString& label, bool computerOnly) {
    IntentStep s = askStep(label, label.toLower());
    s.desktopOnly = computerOnly;
    return s;
}

// Keeps the order of the steps, so comparing the result checks their sequence and number as well
// as their texts.
QStringList labels(const QList<IntentStep>& steps) {
    QStringList out;
    for (const IntentStep& s : steps) out << s.label;
    return out;
}

// Numbers the terms from 0, so termsOf(2) holds «спред 0» and «спред 1». The names start in lower
// case, which means the capital in the title «Спред 0» checked below has to come from termSteps.
std::vector<OracleTerm> termsOf(int n) {
    std::vector<OracleTerm> out;
    for (int i = 0; i < n; ++i) out.push_back({QStringLiteral("спред %1").arg(i), QStringLiteral("разница %1").arg(i)});
    return out;
}

}  // namespace

// QTest runs a private slot once, or once per row when a slot of the same name ending in _data
// fills a table for it. A failed QVERIFY or QCOMPARE leaves the slot at once, so a presence check
// placed before a dereference also guards it.
class TstTalkLines final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plainText_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<AnswerLine>>("lines");
        QTest::addColumn<std::optional<QString>>("note");
        QTest::addColumn<QString>("expected");
        // Typed, because a bare std::nullopt streamed into a row would not match the column's
        // optional string.
        const auto none = std::optional<QString>();
        QTest::newRow("blank title, no lines") << QStringLiteral("   ") << QList<AnswerLine>{} << none << QString();
        // A note of blanks counts as no note: neither the note nor the empty line that would part
        // it from the card may appear.
        QTest::newRow("blank note adds nothing")
            << QStringLiteral("Баланс") << QList<AnswerLine>{} << std::optional<QString>(QStringLiteral("  ")) << u8("Баланс");
        // The blanks around title and note are trimmed, and the note is set off by two line breaks
        // where the lines use one.
        QTest::newRow("note after a blank line")
            << QStringLiteral(" Баланс ") << QList<AnswerLine>{QStringLiteral("1 000 ₽")}
            << std::optional<QString>(QStringLiteral(" Пересчитано ")) << u8("Баланс\n1 000 ₽\n\nПересчитано");
        // Money follows a long dash and the percent follows in brackets. The next row has no
        // money, and there the dash goes with it, leaving only the brackets.
        QTest::newRow("gain with money and percent")
            << QStringLiteral("Рост") << QList<AnswerLine>{GainLine{u8("AK-47"), u8("+120 ₽"), u8("+5%"), false}} << none
            << u8("Рост\nAK-47 — +120 ₽ (+5%)");
        QTest::newRow("gain with percent only")
            << QStringLiteral("Рост") << QList<AnswerLine>{GainLine{u8("AWP"), std::nullopt, u8("−3%"), true}} << none
            << u8("Рост\nAWP (−3%)");
        // A pair without a second part is its label alone, with no dangling dash. A chart gives
        // only its trimmed caption; the points 1 and 2 never reach the text.
        QTest::newRow("pair and chart")
            << QStringLiteral("Неделя")
            << QList<AnswerLine>{DetailLine{u8(" Продано "), u8("12")}, DetailLine{u8("Без деталей"), std::nullopt},
                                 ChartLine{{1, 2}, u8(" По дням "), false, {}}}
            << none << u8("Неделя\nПродано — 12\nБез деталей\nПо дням");
        // An empty line must not leave an empty row behind, since the only blank line expected in
        // a plain text is the one before a note.
        QTest::newRow("empty lines skipped")
            << QStringLiteral("Итог") << QList<AnswerLine>{QString(), QStringLiteral("есть")} << none << u8("Итог\nесть");
    }
    void plainText() {
        QFETCH(QString, title);
        QFETCH(QList<AnswerLine>, lines);
        QFETCH(std::optional<QString>, note);
        QFETCH(QString, expected);
        IntentAnswer a;
        a.title = title;
        a.lines = lines;
        QCOMPARE(answerPlainText(a, note), expected);
    }

    // Six terms give four buttons, so the number is capped at four, while a shorter list gets one
    // button per term.
    void termButtons_data() {
        QTest::addColumn<int>("terms");  // -1: none given
        QTest::addColumn<int>("buttons");
        QTest::newRow("six terms") << 6 << 4;
        QTest::newRow("two terms") << 2 << 2;
        QTest::newRow("no list") << -1 << 0;
    }
    void termButtons() {
        QFETCH(int, terms);
        QFETCH(int, buttons);
        // A negative count stands for a list that is absent. That differs from a list with no
        // terms in it, which a count of 0 would give.
        const auto given = terms < 0 ? std::nullopt : std::optional(termsOf(terms));
        const QList<IntentStep> steps = termSteps(given);
        QCOMPARE(steps.size(), buttons);
        // Without steps there is no first one to look into, and at(0) on an empty list would
        // assert.
        if (buttons == 0) return;
        // The button quotes the term as it was given, in lower case; only the title of the answer
        // behind it gets a capital.
        QCOMPARE(steps.at(0).label, u8("Что такое «спред 0»"));
        QVERIFY(!steps.at(0).primary && !steps.at(0).danger);
        // The step has to carry its answer before the checks below dereference it. Carrying one is
        // also what goes with pressOf naming the press StepPress::answer.
        QVERIFY(steps.at(0).answer);
        QCOMPARE(pressOf(steps.at(0)), StepPress::answer);
        QCOMPARE(steps.at(0).answer->title, u8("Спред 0"));
        QCOMPARE(steps.at(0).answer->accent, QRgb(0xFF2EE6F0));
        QCOMPARE(answerPlainText(*steps.at(0).answer), u8("Спред 0\nразница 0"));
        // The explanation ends there: it offers no further steps of its own.
        QVERIFY(steps.at(0).answer->steps.isEmpty());
    }

    void clarifyAsksWhichWasMeant() {
        // The blanks at both ends show that trimming comes before the cut: they use up none of the
        // 47 letters that stay.
        const QString question = QStringLiteral("  ") + QString(60, QLatin1Char('x')) + QStringLiteral(" ");
        const IntentAnswer a = clarifyCard(question, {QStringLiteral(" продажи за неделю"), QStringLiteral("баланс")});
        QCOMPARE(a.title, u8("Вы имели в виду?"));
        QCOMPARE(a.glyph, QStringLiteral("guide"));
        // The 60 letters are cut to 47 plus the ellipsis, 48 characters in all.
        QCOMPARE(std::get<QString>(a.lines.at(0)),
                 u8("Не уверен, о чём «") + QString(47, QLatin1Char('x')) + u8("…». Выберите — или спросите иначе."));
        QCOMPARE(labels(a.steps), (QStringList{u8("Продажи за неделю"), u8("Баланс")}));
        // Only the label is trimmed and capitalised. What the step asks is the candidate exactly
        // as it came in, leading blank included.
        QCOMPARE(*a.steps.at(0).ask, QStringLiteral(" продажи за неделю"));
        // The first candidate is the highlighted one, so the order in which candidates are passed
        // matters.
        QVERIFY(a.steps.at(0).primary);
        QVERIFY(!a.steps.at(1).primary);
        // A short question stays whole.
        const IntentAnswer shortOne = clarifyCard(QStringLiteral("баланс"), {});
        QCOMPARE(std::get<QString>(shortOne.lines.at(0)), u8("Не уверен, о чём «баланс». Выберите — или спросите иначе."));
        QVERIFY(shortOne.steps.isEmpty());
    }

    // Title and text are trimmed on the way in. The two steps act differently: the first opens a
    // section by its id, the second asks a new question.
    void guideCardOpensTheGuide() {
        const IntentAnswer a = guideCard(QStringLiteral(" Как вывести "), QStringLiteral(" Откройте «Балансы». "));
        QCOMPARE(a.title, u8("Как вывести"));
        QCOMPARE(std::get<QString>(a.lines.at(0)), u8("Откройте «Балансы»."));
        QCOMPARE(labels(a.steps), (QStringList{u8("Открыть инструкцию"), u8("Что ты умеешь")}));
        QCOMPARE(*a.steps.at(0).open, QStringLiteral("guide"));
        QVERIFY(a.steps.at(0).primary);
        // The question is sent in lower case although the label of its step starts with a capital.
        QCOMPARE(*a.steps.at(1).ask, u8("что ты умеешь"));
        // A guide card counts as a real answer, so it must not be marked as a question that was
        // not understood.
        QVERIFY(!a.notUnderstood);
        QCOMPARE(a.basis, AnswerBasis::figures);
    }

    // Both limits are inclusive: words appear from exactly 3000 ms, and change at exactly 10000
    // ms. The change is for the model alone; a local answer keeps the first words however the two
    // 10 s rows compare in time.
    void thinkingWords_data() {
        QTest::addColumn<int>("waitedMs");
        QTest::addColumn<bool>("model");
        QTest::addColumn<QString>("expected");  // empty: nothing shown
        QTest::newRow("2.9 s") << 2900 << true << QString();
        QTest::newRow("3 s local") << 3000 << false << u8("Думаю…");
        QTest::newRow("3 s model") << 3000 << true << u8("Думаю…");
        QTest::newRow("9.9 s model") << 9900 << true << u8("Думаю…");
        QTest::newRow("10 s model") << 10000 << true << u8("Собираю факты…");
        QTest::newRow("10 s local") << 10000 << false << u8("Думаю…");
    }
    void thinkingWords() {
        QFETCH(int, waitedMs);
        QFETCH(bool, model);
        QFETCH(QString, expected);
        const auto line = thinkingLine(std::chrono::milliseconds(waitedMs), model);
        QCOMPARE(line.value_or(QString()), expected);
        // The comparison above would also accept an optional holding an empty string. This one
        // insists that nothing shown means no value at all.
        QCOMPARE(line.has_value(), !expected.isEmpty());
    }

    // The flag at position i belongs to the step labelled S followed by i, so flags false, true,
    // false on a handheld leave S0 and S2. The steps that stay keep their order.
    void deviceForm_data() {
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<QList<bool>>("computerOnly");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("handheld, only a computer step") << true << QList<bool>{true} << QStringList{};
        QTest::newRow("handheld, mixed") << true << QList<bool>{false, true, false} << QStringList{u8("S0"), u8("S2")};
        QTest::newRow("computer") << false << QList<bool>{false, true} << QStringList{u8("S0"), u8("S1")};
    }
    void deviceForm() {
        QFETCH(bool, handheld);
        QFETCH(QList<bool>, computerOnly);
        QFETCH(QStringList, shown);
        IntentAnswer a;
        a.title = QStringLiteral("Покупка");
        a.lines.append(QStringLiteral("строка"));
        a.topic = QStringLiteral("plan");
        for (int i = 0; i < computerOnly.size(); ++i) a.steps.append(plainStep(QStringLiteral("S%1").arg(i), computerOnly.at(i)));
        // Is never called here; it only has to be set, so that its presence in the result can be
        // checked.
        a.again = []() -> QCoro::Task<std::optional<IntentAnswer>> { co_return std::nullopt; };
        const IntentAnswer out = answerForDevice(ChatScale{handheld}, a);
        QCOMPARE(labels(out.steps), shown);
        QCOMPARE(out.title, a.title);
        QCOMPARE(out.lines.size(), 1);
        QCOMPARE(out.topic, a.topic);
        // A copy made for the handheld carries no rebuild callback; the answer itself keeps it.
        QCOMPARE(bool(out.again), !handheld);
    }

    // The form can also be worked out from a widget. Both widgets sit in the same narrow window,
    // yet the one inside the ComputerPane gets the computer's steps, so the pane outweighs the
    // width of the window.
    void deviceFormInAComputerPane() {
        QWidget window;
        window.resize(420, 600);
        auto* plain = new QWidget(&window);
        auto* inner = new QWidget;
        auto* pane = new ComputerPane(inner, &window);
        (void)pane;
        IntentAnswer a;
        a.title = QStringLiteral("Покупка");
        a.steps.append(plainStep(QStringLiteral("Открыть все страницы"), true));
        QVERIFY(answerForDevice(plain, a).steps.isEmpty());
        QCOMPARE(answerForDevice(inner, a).steps.size(), 1);
        // The same widget gets another form once its window is wide, so the form has to be worked
        // out at each call and not remembered.
        window.resize(900, 600);
        QCOMPARE(answerForDevice(plain, a).steps.size(), 1);
    }

    // The page title is the venue and the name of the line. Without a name, the title of the whole
    // answer takes its place.
    void buyVenueTitle_data() {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("named line") << std::optional<QString>(QStringLiteral("AK-47 | Redline")) << u8("AVAN: AK-47 | Redline");
        QTest::newRow("no name") << std::optional<QString>() << u8("AVAN: План покупки");
    }
    void buyVenueTitle() {
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, title);
        BuyVenueRow row;
        row.venue = QStringLiteral("AVAN");
        row.url = QStringLiteral("https://avan.market/item/1");
        BuyLine line;
        line.name = name;
        IntentAnswer a;
        a.title = QStringLiteral("План покупки");
        QStringList opened;
        // Each opening adds two entries, the address and then the title, so the comparison below
        // also fails if the page is opened twice or not at all.
        openBuyVenue(row, line, a, [&opened](const QString& url, const QString& t) { opened << url << t; });
        QCOMPARE(opened, (QStringList{*row.url, title}));
    }

    void pairColours_data() {
        QTest::addColumn<std::optional<QString>>("value");
        // 0 cannot be mistaken for an expected colour, because the real ones in this table are all
        // opaque and have 0xFF in their top byte.
        QTest::addColumn<QRgb>("colour");  // 0: a plain text line
        QTest::newRow("plus sign") << std::optional<QString>(QStringLiteral("+12")) << QRgb(0xFF45E89A);
        QTest::newRow("rouble") << std::optional<QString>(u8("1 200 ₽")) << QRgb(0xFFF2E35C);
        QTest::newRow("day and month") << std::optional<QString>(QStringLiteral("12.05")) << QRgb(0xFFB7C6E6);
        QTest::newRow("other") << std::optional<QString>(QStringLiteral("AWP")) << QRgb(0xFFE8F0FA);
        QTest::newRow("no second part") << std::optional<QString>() << QRgb(0);
    }
    void pairColours() {
        QFETCH(std::optional<QString>, value);
        QFETCH(QRgb, colour);
        IntentAnswer a;
        a.title = QStringLiteral("Итог");
        // The widget is built without a parent, so the pointer has to own it.
        std::unique_ptr<QWidget> view(answerLineOf(DetailLine{QStringLiteral("Сумма"), value}, a, AnswerLineContext{}));
        QVERIFY(view);
        auto* row = qobject_cast<FigureRow*>(view.get());
        // A pair with no second part is drawn by some other widget than a FigureRow, so a null
        // cast is the expected result for that row and for no other.
        QCOMPARE(row != nullptr, colour != 0);
        if (row) QCOMPARE(row->inputs().valueColor, colour);
    }

    void buyVenueTaps_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("unlocked") << false;
        QTest::newRow("locked") << true;
    }
    void buyVenueTaps() {
        QFETCH(bool, locked);
        BuyVenueRow row;
        row.venue = QStringLiteral("AVAN");
        row.limit = QStringLiteral("1 200 ₽");
        row.pay = QStringLiteral("1 228 ₽");
        row.lots = 4;
        row.lotsExact = true;
        row.url = QStringLiteral("https://avan.market/item/1");
        BuyLine line;
        line.name = QStringLiteral("AK-47 | Redline");
        line.copies = 2;
        // The venue is copied into the line, and the line into the answer below, so a change made
        // to row after this point would not reach the card.
        line.venues = {row};
        line.sellableFrom = QStringLiteral("12.05");
        IntentAnswer a;
        a.title = QStringLiteral("План");
        a.lines.append(line);
        QStringList opened;
        AnswerLineContext context;
        context.stepsLocked = locked;
        context.openPage = [&opened](const QString& url, const QString& t) { opened << url << t; };
        std::unique_ptr<QWidget> view(answerLineOf(a.lines.at(0), a, context));
        auto* block = qobject_cast<BuyBlock*>(view.get());
        QVERIFY(block);
        QVERIFY(block->venueTable());
        // The card has a single venue, so however many buttons are clicked, exactly one opening is
        // expected when unlocked and none when the steps are locked.
        for (QWidget* b : block->venueTable()->rowButtons()) QTest::mouseClick(b, Qt::LeftButton);
        const QStringList expected = locked ? QStringList() : QStringList{*row.url, u8("AVAN: AK-47 | Redline")};
        QCOMPARE(opened, expected);
    }

    // The emoji takes two UTF-16 units. With 1999 units before it a cut at 2000 would fall between
    // its halves, so the whole pair goes and 1999 remain; with 1998 before it the pair ends
    // exactly at the limit and stays.
    void cutsKeepSurrogatePairs_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("before");  // units before the pair
        QTest::addColumn<int>("expected");
        QTest::newRow("pair across 2000") << 2000 << 1999 << 1999;
        QTest::newRow("pair before 2000") << 2000 << 1998 << 2000;
        QTest::newRow("pair across 200") << 200 << 199 << 199;
        QTest::newRow("pair across 8000") << 8000 << 7999 << 7999;
        QTest::newRow("pair across 4000") << 4000 << 3999 << 3999;
        QTest::newRow("short text") << 4000 << 10 << 12;
    }
    void cutsKeepSurrogatePairs() {
        QFETCH(int, limit);
        QFETCH(int, before);
        QFETCH(int, expected);
        const QString text = QString(before, QLatin1Char('a')) + QString::fromUtf8("😀") + QStringLiteral("tail");
        // The text is ended right after the pair, so the first row hands over 2001 units and the
        // last one 12, which is below its limit and comes back whole.
        const QString cut = firstChars(text.left(before + 2), limit);
        QCOMPARE(int(cut.size()), expected);
        QVERIFY(cut.isEmpty() || !cut.back().isHighSurrogate());
        // The short form of a text never ends in half a character either.
        const QString shortened = shortText(QString(25, QLatin1Char('a')) + QString::fromUtf8("😀😀"), 27);
        QVERIFY(!shortened.chopped(1).back().isHighSurrogate());
    }
};

// The moc include has to follow the class, since a Q_OBJECT class defined in a source file has no
// header from which its meta code could be built.
QUANDREL_TEST(TstTalkLines);
#include "tst_talk_lines.moc"
