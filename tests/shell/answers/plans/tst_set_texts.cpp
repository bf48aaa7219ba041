// The set card's title, its explanation and the lines that list the set slot by slot.
#include <QtTest>

#include "shell/answers/plans/set_texts.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// One copy per pick, so outlayMinor is both the price of the item and the cost of the pick. Both
// amounts are in kopecks.
BudgetPick setTextPick(const QString& name, qint64 outlayMinor, qint64 expectedMinor) {
    BudgetPick p;
    p.row.marketHashName = name;
    p.copies = 1;
    p.outlayMinor = outlayMinor;
    p.expectedMinor = expectedMinor;
    return p;
}

// A set of the request with the named slots filled (in the given order of names) and the rest
// empty for the reason.
SetPlan setTextSet(const QString& request, const QList<QPair<QString, QString>>& filled,
                const QString& reason = QStringLiteral("сейчас нет выгодной покупки")) {
    SetPlan set;
    // The request must be one that setAskOf accepts, as the result is dereferenced at once.
    const SetAsk ask = *setAskOf(request);
    set.frame.setAsk = ask;
    // The layout drives the loop, so slots and picks come out in slot order, whatever the order of
    // filled. A key that the layout lacks adds nothing, so a mistyped key leaves its slot empty.
    for (const SetSlot& slot : ask.layout().slots) {
        // A slot starts with a reason and no name, and a match swaps them. Tests that edit slots
        // later keep the same rule: either a name or a reason, not both.
        SetSlotPick sp{slot, std::nullopt, reason};
        for (const auto& [key, name] : filled) {
            if (key != slot.key) continue;
            sp.name = name;
            sp.reason.reset();
            // Each filled slot costs 1 000 000 kopecks, or 10 000 ₽, with 1 500 ₽ of expected
            // profit; the sums in the tests below rest on this.
            set.plan.picks.append(setTextPick(name, 1'000'000, 150'000));
        }
        set.slots.append(sp);
    }
    // Must come after the loop, because spentMinor is taken from the picks. Without a named budget
    // the plan's budget equals what was spent.
    set.plan.budget = ask.budgetMinor.value_or(set.plan.spentMinor());
    return set;
}

// Keeps the notes of one tone in their order, so a test can check tips, infos and warnings apart
// from each other.
QStringList setNotesOf(const QList<AnswerLine>& lines, NoteTone tone) {
    QStringList out;
    for (const AnswerLine& l : lines) {
        if (const auto* n = std::get_if<NoteLine>(&l); n && n->tone == tone) out.append(n->text);
    }
    return out;
}

QStringList setHeadingsOf(const QList<AnswerLine>& lines) {
    QStringList out;
    for (const AnswerLine& l : lines) {
        if (const auto* h = std::get_if<HeadingLine>(&l)) out.append(h->text);
    }
    return out;
}

// Returns a pointer into the caller's list, or nullptr if no line has the label. The list must
// outlive the pointer, so callers keep it in a named variable instead of passing a temporary.
const ValueLine* setValueLabelled(const QList<AnswerLine>& lines, const QString& label) {
    for (const AnswerLine& l : lines) {
        if (const auto* v = std::get_if<ValueLine>(&l); v && v->label == label) return v;
    }
    return nullptr;
}

}  // namespace

// Builds small plans by hand and checks the Russian text that setTitle, setHow and setLeadLines
// make of them. The requests go through the real setAskOf, so a change in how phrases are read can
// fail these tests too. For setLeadLines, setTextSet fills chosen slots of the layout, and the
// small search helpers then pick headings, notes or labelled values out of the mixed list of
// lines.
class TstSetTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void skinWord_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("word");
        // The numbers cover the Russian plural forms: 1 and 21 take «скин», 2 and 22 «скина», 5
        // and 25 «скинов». 11 ends in 1 but still takes «скинов», so the last digit alone is not
        // enough.
        for (const auto& [n, w] : QList<QPair<int, const char*>>{{1, "скин"}, {2, "скина"}, {5, "скинов"}, {11, "скинов"},
                                                                 {21, "скин"}, {22, "скина"}, {25, "скинов"}})
            QTest::addRow("%d", n) << n << QString::fromUtf8(w);
    }
    void skinWord() {
        QFETCH(int, n);
        QFETCH(QString, word);
        BudgetPlan plan;
        for (int i = 0; i < n; ++i) plan.picks.append(setTextPick(QStringLiteral("AK-47 | X%1").arg(i), 100, 10));
        const QString title = setTitle(*setAskOf(QStringLiteral("сет на кт")), plan);
        // The « на » after the word matters: without it, a wrong «скинов» would pass where «скин»
        // is expected, since one begins with the other.
        QVERIFY2(title.startsWith(QStringLiteral("Сет на КТ: %1 %2 на ").arg(n).arg(word)), qPrintable(title));
    }

    void titles() {
        // With no picks the title drops the sums and says that nothing profitable was found.
        QCOMPARE(setTitle(*setAskOf(QStringLiteral("сет")), BudgetPlan{}),
                 QStringLiteral("Сет на обе стороны: выгодных скинов сейчас нет"));
        BudgetPlan plan;
        plan.picks = {setTextPick(QStringLiteral("AK-47 | Redline (Field-Tested)"), 1'200'000, 150'000),
                      setTextPick(QStringLiteral("AWP | Asiimov (Field-Tested)"), 800'000, 50'000)};
        // The outlays 1 200 000 and 800 000 add up to 2 000 000 kopecks, or 20 000 ₽, and the
        // profits 150 000 and 50 000 to 2 000 ₽. Thousands are split by a narrow no-break space
        // (U+202F) and the rouble sign follows a no-break space (U+00A0); plain spaces would not
        // compare equal.
        QCOMPARE(setTitle(*setAskOf(QStringLiteral("сет на т")), plan),
                 QStringLiteral("Сет на Т: 2 скина на 20\u202F000\u00A0₽, прибыль ≈+2\u202F000\u00A0₽"));
    }

    void how_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("ct") << "сет на кт" << "стороны КТ";
        QTest::newRow("t") << "сет на т" << "стороны Т";
        QTest::newRow("both") << "сет" << "стороны КТ и Т";
    }
    // Only the start, which names the sides, and the closing promise are fixed, so the middle of
    // the explanation can be reworded without touching this test.
    void how() {
        QFETCH(QString, text);
        QFETCH(QString, phrase);
        const QString how = setHow(*setAskOf(text));
        QVERIFY(how.startsWith(QStringLiteral("Сет: в каждой позиции лоадаута ") + phrase + QStringLiteral(", как в игре")));
        QVERIFY(how.endsWith(QStringLiteral("убыточный в сет не ставится.")));
    }

    void leadNotes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tips");
        QTest::addColumn<QStringList>("infos");
        // The tip appears only when the side was guessed; the rows that name CT expect no tip.
        const QString guessed = QStringLiteral("Сторона не названа — собрал на обе. Скажите «сет на кт» или «сет на т», чтобы на одну.");
        QTest::newRow("no side") << "сет" << QStringList{guessed} << QStringList{};
        QTest::newRow("ct") << "сет на кт" << QStringList{} << QStringList{};
        // The remark that colour goes by the skin's name is added only if the theme has a colour;
        // the covert row below ends without it.
        QTest::newRow("red stattrak") << "красный сет на кт статтрек" << QStringList{}
                                      << QStringList{"Тема: цвет: красный, StatTrak™ (цвет — по названию скина)."};
        QTest::newRow("covert") << "сет на кт тайное" << QStringList{} << QStringList{"Тема: редкость: тайное (Covert)."};
        // Galil AR exists only on the T side, so a CT set cannot take this swap, and the user is
        // told why instead of the change vanishing silently.
        QTest::newRow("layout note") << "сет на кт, замени famas на galil" << QStringList{}
                                     << QStringList{"Galil AR только у Т — в сет КТ не ставится."};
    }
    void leadNotes() {
        QFETCH(QString, text);
        QFETCH(QStringList, tips);
        QFETCH(QStringList, infos);
        // No slot is filled here, but only the tip and info tones are compared, so notes of other
        // tones do not affect the result.
        const QList<AnswerLine> lines = setLeadLines(setTextSet(text, {}));
        QCOMPARE(setNotesOf(lines, NoteTone::tip), tips);
        QCOMPARE(setNotesOf(lines, NoteTone::info), infos);
        // When there is a tip, the lines must open with a note, ahead of headings and values.
        if (!tips.isEmpty()) QVERIFY(std::holds_alternative<NoteLine>(lines.front()));
    }

    // The total line needs both conditions: no budget in the request and at least one pick. Each
    // of the last two rows breaks one of them.
    void wholeSetOnlyWithoutBudget_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no budget, picks") << "сет на кт" << true << true;
        QTest::newRow("no budget, no picks") << "сет на кт" << false << false;
        QTest::newRow("budget") << "сет на кт за 20к" << true << false;
    }
    void wholeSetOnlyWithoutBudget() {
        QFETCH(QString, text);
        QFETCH(bool, filled);
        QFETCH(bool, shown);
        QList<QPair<QString, QString>> picks;
        if (filled) picks = {{QStringLiteral("awp"), QStringLiteral("AWP | Asiimov (Field-Tested)")}};
        const QList<AnswerLine> lines = setLeadLines(setTextSet(text, picks));
        const ValueLine* whole = setValueLabelled(lines, QStringLiteral("Весь сет"));
        QCOMPARE(whole != nullptr, shown);
        if (whole) {
            // One filled slot at 1 000 000 kopecks gives 10 000 ₽.
            QCOMPARE(whole->value, QStringLiteral("10\u202F000\u00A0₽"));
            QCOMPARE(whole->note, std::optional<QString>(QStringLiteral("бюджет не назван — показана сумма")));
        }
    }

    void rowsAndSlots() {
        const SetPlan set = setTextSet(QStringLiteral("сет на кт за 20к"),
                                    {{QStringLiteral("awp"), QStringLiteral("AWP | Asiimov (Field-Tested)")}});
        const QList<AnswerLine> lines = setLeadLines(set);
        // The headings are compared as a whole list, so a missing, extra or moved group fails
        // here.
        QCOMPARE(setHeadingsOf(lines), (QStringList{"Стартовый пистолет", "Пистолеты", "Промежуточное", "Винтовки",
                                                 "Нож, перчатки и агент"}));
        const ValueLine* awp = setValueLabelled(lines, QStringLiteral("AWP"));
        QVERIFY(awp);
        // The line shortens the wear, (Field-Tested) to (FT), and puts the price in the note.
        QCOMPARE(awp->value, QStringLiteral("AWP | Asiimov (FT)"));
        QCOMPARE(awp->note, std::optional<QString>(QStringLiteral("10\u202F000\u00A0₽")));
        const ValueLine* knife = setValueLabelled(lines, QStringLiteral("Нож"));
        QVERIFY(knife);
        // An empty slot is still listed, with a dash for the value and its reason as the note.
        QCOMPARE(knife->value, QStringLiteral("—"));
        QCOMPARE(knife->note, std::optional<QString>(QStringLiteral("сейчас нет выгодной покупки")));
        // The slot lines follow their heading in slot order.
        qsizetype heading = -1;
        // Both indexes start at -1, so if neither line is found the check compares -1 with 0 and
        // fails.
        qsizetype usp = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (const auto* h = std::get_if<HeadingLine>(&lines[i]); h && h->text == QStringLiteral("Стартовый пистолет"))
                heading = i;
            if (const auto* v = std::get_if<ValueLine>(&lines[i]); v && v->label == QStringLiteral("USP-S / P2000")) usp = i;
        }
        QCOMPARE(usp, heading + 1);
    }

    // A full set adds Zeus to the name of the last group; the ordinary CT set above has the same
    // group without it.
    void zeusHeadsTheGear() {
        const QList<AnswerLine> lines = setLeadLines(setTextSet(QStringLiteral("фулл сет на кт"), {}));
        QCOMPARE(setHeadingsOf(lines).last(), QStringLiteral("Zeus, нож, перчатки и агент"));
    }

    void emptySlotNotes() {
        // Every slot filled but the knife and the T agent.
        QList<QPair<QString, QString>> filled;
        // The same request is used here and for setTextSet below, so the keys collected from this
        // layout match the slots being filled.
        const SetAsk ask = *setAskOf(QStringLiteral("сет на т"));
        int i = 0;
        for (const SetSlot& s : ask.layout().slots) {
            if (s.key != QStringLiteral("knife") && s.key != QStringLiteral("agent-t"))
                filled.append({s.key, QStringLiteral("Skin %1 | X").arg(i++)});
        }
        SetPlan set = setTextSet(QStringLiteral("сет на т"), filled);
        for (SetSlotPick& sp : set.slots) {
            // Gives the knife a reason other than the default one, so the warning has to show each
            // slot's own reason.
            if (sp.slot.key == QStringLiteral("knife")) sp.reason = QStringLiteral("не влез в бюджет");
        }
        QCOMPARE(setNotesOf(setLeadLines(set), NoteTone::warn),
                 QStringList{"Без скина: Нож (не влез в бюджет), Агент Т (сейчас нет выгодной покупки)."});
        // Filling the agent leaves the knife as the only empty slot, and the wording changes from
        // a list in brackets to a single sentence.
        for (SetSlotPick& sp : set.slots) {
            if (sp.slot.key == QStringLiteral("agent-t")) {
                sp.name = QStringLiteral("Dragomir | Sabre");
                sp.reason.reset();
            }
        }
        QCOMPARE(setNotesOf(setLeadLines(set), NoteTone::warn), QStringList{"Для Нож не влез в бюджет."});
        for (SetSlotPick& sp : set.slots) {
            if (sp.slot.key == QStringLiteral("knife")) {
                sp.name = QStringLiteral("★ Karambit | Doppler (Factory New)");
                sp.reason.reset();
            }
        }
        // Once each slot has a name, the warning must disappear altogether.
        QVERIFY(setNotesOf(setLeadLines(set), NoteTone::warn).isEmpty());
    }

    // A default SetPlan has no set request in its frame, and then no lines are made, not even
    // headings.
    void noSetRequestNoLines() { QVERIFY(setLeadLines(SetPlan{}).isEmpty()); }
};

QUANDREL_TEST(TstSetTexts);
#include "tst_set_texts.moc"
