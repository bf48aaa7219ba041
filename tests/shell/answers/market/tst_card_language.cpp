// Cards re-worded into English and Ukrainian: the word table in both languages, the four title
// patterns, which lines and buttons change, the language read from a question, and the
// conversation showing every card it settles in the question's language.
#include <QtTest>

#include "l10n/card_words_texts.h"
#include "more_cards_fixture.h"
#include "shell/answers/market/card_language.h"
#include "shell/answers/talk/talk_answers.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Sets a target and the primary flag besides the label, so the tests can tell that re-wording
// leaves them alone. The attached card is shared and const, so several buttons can point to the
// same one.
IntentStep wordsStep(const QString& label, std::shared_ptr<const IntentAnswer> shows = nullptr) {
    IntentStep s;
    s.label = label;
    s.open = QStringLiteral("skins");
    s.primary = true;
    s.answer = std::move(shows);
    return s;
}

// The same known words stand once as a plain line and once as a label, which shows that the kind
// of line decides what is translated. "Выручка" and "Минимум" test label and value together, and
// "Свой текст" is a label missing from the table.
IntentAnswer wordsCard() {
    IntentAnswer a;
    a.section = QStringLiteral("portfolio");
    a.glyph = QStringLiteral("balances");
    a.accent = 0xFFF2E35C;
    a.title = QStringLiteral("Балансы");
    a.lines = {QStringLiteral("Проблем не видно"), DetailLine{QStringLiteral("Проблем не видно"), std::nullopt},
               DetailLine{QStringLiteral("Выручка"), QStringLiteral("Минимум")}, HeadingLine{QStringLiteral("Цены")},
               DetailLine{QStringLiteral("Свой текст"), QStringLiteral("5 ₽")}};
    a.topic = QStringLiteral("money");
    a.basis = AnswerBasis::reasoned;
    return a;
}

}  // namespace

// The tests climb from single texts to the conversation: cardWords translates one text, inLanguage
// and stepInLanguage apply it to cards and buttons, questionLanguage picks the language, and
// OracleEntry brings these together. All cards are built in memory, so no server fixture is
// needed.
class TstCardLanguage final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every row of the table, both ways; a key in lower case is not a key.
    void wordTable() {
        // Pins the size of the table. The loop below checks whatever rows exist and would not
        // notice a lost one, so this number has to change together with the table.
        QCOMPARE(int(std::size(cardWordsTexts::kCardWords)), 65);
        for (const auto& w : cardWordsTexts::kCardWords) {
            const QString ru = QString::fromUtf8(w.ru);
            QCOMPARE(cardWords(ru, QStringLiteral("en")), QString::fromUtf8(w.en));
            QCOMPARE(cardWords(ru, QStringLiteral("uk")), QString::fromUtf8(w.uk));
        }
        // Lookup is case-sensitive. A lower-case word is returned as it came, in Russian.
        QCOMPARE(cardWords(QStringLiteral("настройки"), QStringLiteral("en")), QStringLiteral("настройки"));
    }

    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("out");
        // The key is looked up without its outer blanks, and the translation comes back without
        // them. The next row shows the other half: on a miss the input is returned whole, blanks
        // included.
        QTest::newRow("blanks around a key") << "  Настройки \n" << "en" << "Settings";
        QTest::newRow("unknown keeps its blanks") << "  Мой заголовок " << "en" << "  Мой заголовок ";
        // cardWords itself only tells "en" from everything else. Keeping other codes away from it
        // is the job of inLanguage, which sameCardUnlessEnOrUk checks.
        QTest::newRow("any other code is Ukrainian") << "Отмена" << "de" << "Скасувати";
        // English needs its own plural rule: only a count of exactly 1 gives "item". The row with
        // 21 guards this, because Russian uses the singular there ("21 скин") while English must
        // say "items". Ukrainian avoids the question with "шт." for every count.
        QTest::newRow("sold 1, en") << "За неделю продано 1 скин на 500 ₽" << "en" << "Sold 1 item in the last week for 500 ₽";
        QTest::newRow("sold 1, uk") << "За неделю продано 1 скин на 500 ₽" << "uk" << "За тиждень продано 1 шт. на 500 ₽";
        QTest::newRow("sold 12, en") << "За сутки продано 12 скинов на 9 000 ₽" << "en" << "Sold 12 items in the last day for 9 000 ₽";
        QTest::newRow("sold 21, en") << "За год продано 21 скин на 1 ₽" << "en" << "Sold 21 items in the last year for 1 ₽";
        QTest::newRow("sold, month, uk") << "За месяц продано 3 предмета на 1 ₽" << "uk" << "За місяць продано 3 шт. на 1 ₽";
        // The pattern takes a bare word between the count and "на". The dot in "шт." breaks the
        // match, so the whole title stays Russian and is not half translated.
        QTest::newRow("a dot after the word") << "За неделю продано 5 шт. на 900 ₽" << "en" << "За неделю продано 5 шт. на 900 ₽";
        QTest::newRow("on the market, en") << "На маркете 12 000 ₽" << "en" << "On the market: 12 000 ₽";
        QTest::newRow("on the market, uk") << "На маркете 12 000 ₽" << "uk" << "На маркеті 12 000 ₽";
        QTest::newRow("in hold, en") << "В удержании 300 ₽" << "en" << "In hold: 300 ₽";
        QTest::newRow("in hold, uk") << "В удержании 300 ₽" << "uk" << "В утриманні 300 ₽";
        // Only the word in front is translated. The account name inside the quotes belongs to the
        // user and is copied as written.
        QTest::newRow("account, en") << "Аккаунт «Основной RUB»" << "en" << "Account «Основной RUB»";
        QTest::newRow("account, uk") << "Аккаунт «main»" << "uk" << "Акаунт «main»";
        // This text opens with the same words as the "in hold" pattern. An exact hit in the table
        // has to win, or the pattern could take the rest of the sentence for an amount.
        QTest::newRow("the table before a pattern") << "В удержании, придёт позже" << "en" << "In hold, arrives later";
    }
    void words() {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(QString, out);
        QCOMPARE(cardWords(text, lang), out);
    }

    // The code is matched exactly, so "EN" in capitals changes nothing. "de" leaves the card in
    // Russian here, although cardWords alone would answer it in Ukrainian.
    void sameCardUnlessEnOrUk_data() {
        QTest::addColumn<std::optional<QString>>("lang");
        QTest::newRow("none") << std::optional<QString>();
        QTest::newRow("ru") << std::optional<QString>("ru");
        QTest::newRow("de") << std::optional<QString>("de");
        QTest::newRow("EN") << std::optional<QString>("EN");
    }
    void sameCardUnlessEnOrUk() {
        QFETCH(std::optional<QString>, lang);
        const IntentAnswer a = wordsCard();
        const IntentAnswer b = inLanguage(a, lang);
        QCOMPARE(b.title, a.title);
        QCOMPARE(linesOf(b), linesOf(a));
    }

    void card_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // The first two lines hold the same words, yet only the second, a labelled line, is
        // translated. The plain line and the heading "Цены" stay Russian, as does a label the
        // table does not know.
        QTest::newRow("en") << "en" << "Balances"
                            << QStringList{"Проблем не видно", "No problems seen", "Revenue — Minimum", "Цены", "Свой текст — 5 ₽"};
        // "Проблем не видно" is spelled alike in Russian and Ukrainian, so in this row the title
        // and the "Виручка — Мінімум" line are what prove the translation.
        QTest::newRow("uk") << "uk" << "Баланси"
                            << QStringList{"Проблем не видно", "Проблем не видно", "Виручка — Мінімум", "Цены", "Свой текст — 5 ₽"};
    }
    // Only labelled lines change; every other slot is carried over.
    void card() {
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        IntentAnswer a = wordsCard();
        // Turns true as soon as the body of the task runs. Re-wording must carry the task over
        // without starting it, since starting it would load the real card before anyone asked for
        // it.
        bool built = false;
        a.later = [&built]() -> QCoro::Task<IntentAnswer> {
            built = true;
            co_return IntentAnswer{};
        };
        const IntentAnswer b = inLanguage(a, lang);
        QCOMPARE(b.title, title);
        QCOMPARE(linesOf(b), lines);
        QCOMPARE(b.section, a.section);
        QCOMPARE(b.glyph, a.glyph);
        QCOMPARE(b.accent, a.accent);
        QCOMPARE(b.topic, a.topic);
        QCOMPARE(b.basis, a.basis);
        QVERIFY(b.later);
        QVERIFY(!built);
        // the card given is not changed
        QCOMPARE(a.title, QStringLiteral("Балансы"));
    }

    void buttons_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shownTitle");
        QTest::newRow("en") << "en" << "Cancel" << "Settings";
        QTest::newRow("uk") << "uk" << "Скасувати" << "Налаштування";
    }
    // A re-worded button re-words the card it shows; one that stays keeps its card as it was.
    void buttons() {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        QFETCH(QString, shownTitle);
        IntentAnswer shows;
        shows.title = QStringLiteral("Настройки");
        // One card hangs on both buttons. That lets the test see that the re-worded button shows a
        // translated copy while the other still points to this very object, compared by address
        // below.
        const auto attached = std::make_shared<const IntentAnswer>(shows);
        IntentAnswer a;
        a.title = QStringLiteral("Что-то своё");
        a.steps = {wordsStep(QStringLiteral("Отмена"), attached), wordsStep(QStringLiteral("Своя кнопка"), attached)};
        const IntentAnswer b = inLanguage(a, lang);
        QCOMPARE(b.steps.at(0).label, label);
        QCOMPARE(b.steps.at(0).answer->title, shownTitle);
        QCOMPARE(*b.steps.at(0).open, QStringLiteral("skins"));
        QVERIFY(b.steps.at(0).primary);
        QCOMPARE(b.steps.at(1).label, QStringLiteral("Своя кнопка"));
        QCOMPARE(b.steps.at(1).answer.get(), attached.get());
        // The same rule when a single button is translated on its own: an unknown label leaves the
        // button and its card in Russian.
        QCOMPARE(stepInLanguage(a.steps.at(1), lang).answer->title, QStringLiteral("Настройки"));
    }

    void questionLanguage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("lang");
        // An empty value stands for Russian: it means "leave the card as it is", just as
        // inLanguage treats it.
        const std::optional<QString> ru;
        QTest::newRow("russian") << "что в локе" << ru;
        QTest::newRow("how") << "How much did I earn" << std::optional<QString>("en");
        QTest::newRow("what is locked") << "what is locked" << std::optional<QString>("en");
        QTest::newRow("what's") << "what's up" << std::optional<QString>("en");
        // One letter that Russian does not have is enough to decide for Ukrainian. It counts in
        // capitals ("Їх") and even inside Latin text, so this check comes before the one for
        // English.
        QTest::newRow("ukrainian і") << "що в локу і де" << std::optional<QString>("uk");
        QTest::newRow("ukrainian ї") << "Їх продано?" << std::optional<QString>("uk");
        QTest::newRow("є in latin text") << "deals є" << std::optional<QString>("uk");
        // Latin letters alone do not make a question English, because skin names are typed in
        // Latin by Russian speakers too. A listed word such as "how" or "what" is needed, and the
        // next row shows that Cyrillic next to it turns the answer back to Russian.
        QTest::newRow("latin, no listed word") << "awp asiimov" << ru;
        QTest::newRow("mixed scripts") << "what цена" << ru;
        QTest::newRow("empty") << "" << ru;
    }
    void questionLanguage() {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, lang);
        // The qualifier is needed: inside the class the test slot of the same name hides the
        // function under test.
        QCOMPARE(quandrel::questionLanguage(text), lang);
    }

    // The conversation shows a card in the language of the question it answers, whether the card
    // came at once or settled later; the card as the rules gave it stays in Russian.
    void conversationRewords() {
        IntentAnswer card;
        card.title = QStringLiteral("Настройки");
        card.steps = {wordsStep(QStringLiteral("Портфель"))};

        // Here the card is set before the question and below it is the other way round. Both
        // orders have to give a translated card, so neither setter may rely on being called last.
        const OracleEntryPtr atOnce = OracleEntry::answer(card);
        atOnce->setQuestion(QStringLiteral("show my settings"));
        QCOMPARE(atOnce->card()->title, QStringLiteral("Settings"));
        QCOMPARE(atOnce->card()->steps.first().label, QStringLiteral("Portfolio"));
        // rulesCard keeps the untranslated card apart from the one shown.
        QCOMPARE(atOnce->rulesCard()->title, QStringLiteral("Настройки"));

        const OracleEntryPtr later = OracleEntry::pending();
        later->setQuestion(QStringLiteral("покажи налаштування і все"));
        later->setAnswer(card);
        QCOMPARE(later->card()->title, QStringLiteral("Налаштування"));
        // a follow-up card that replaces it is re-worded too
        IntentAnswer next = card;
        next.title = QStringLiteral("Балансы");
        later->setAnswer(next);
        QCOMPARE(later->card()->title, QStringLiteral("Баланси"));

        const OracleEntryPtr russian = OracleEntry::pending();
        russian->setQuestion(QStringLiteral("настройки"));
        russian->setAnswer(card);
        QCOMPARE(russian->card()->title, QStringLiteral("Настройки"));

        const OracleEntryPtr pinned = OracleEntry::pending();
        // Sets the language from a text without recording that text as the question, so the card
        // is English while question() stays empty.
        pinned->setLanguageOf(QStringLiteral("what are my settings"));
        pinned->setAnswer(card);
        QCOMPARE(pinned->card()->title, QStringLiteral("Settings"));
        QVERIFY(!pinned->question());
    }

    // A card that answers no request (the briefing, an opened object) speaks the interface
    // language; a request read in Russian keeps its card Russian under any interface.
    void cardsWithoutARequestSpeakTheInterface_data() {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("en, no request") << "en" << "none" << "Settings";
        // "settled" matches none of the branches in the test, so the entry starts pending and gets
        // its card with no question and no language set. It then takes the interface language,
        // like a card that was ready at once.
        QTest::newRow("en, settled without a request") << "en" << "settled" << "Settings";
        QTest::newRow("en, russian request") << "en" << "russian" << "Настройки";
        QTest::newRow("en, ukrainian request") << "en" << "ukrainian" << "Налаштування";
        QTest::newRow("en, told russian") << "en" << "told" << "Настройки";
        QTest::newRow("ru, no request") << "ru" << "none" << "Настройки";
        QTest::newRow("ru, english request") << "ru" << "english" << "Settings";
    }
    void cardsWithoutARequestSpeakTheInterface() {
        QFETCH(QString, interface);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        // The interface language is global. It has to be set before the entry is made, because
        // that is the language a card without a request takes.
        AppLocalizations::setCurrentLanguage(interface);
        IntentAnswer card;
        card.title = QStringLiteral("Настройки");
        card.steps = {wordsStep(QStringLiteral("Портфель"))};
        OracleEntryPtr e;
        if (kind == "none") {
            e = OracleEntry::answer(card);
        } else {
            e = OracleEntry::pending();
            if (kind == "russian") e->setQuestion(QStringLiteral("мои настройки"));
            if (kind == "ukrainian") e->setQuestion(QStringLiteral("мої налаштування і все"));
            if (kind == "english") e->setQuestion(QStringLiteral("show my settings"));
            // An explicit empty language means "Russian was decided" and differs from never
            // setting one: this card stays Russian under an English interface, while the "settled"
            // one turns English.
            if (kind == "told") e->setLanguage(std::nullopt);
            e->setAnswer(card);
        }
        // Switched back before any check, for two reasons. The title must still be the one chosen
        // when the card was set, not follow the interface afterwards, and a failing QCOMPARE
        // returns at once, which would leave the other language on for later tests.
        AppLocalizations::setCurrentLanguage("ru");
        QCOMPARE(e->card()->title, title);
        if (title == "Settings") QCOMPARE(e->card()->steps.first().label, QStringLiteral("Portfolio"));
        QCOMPARE(e->rulesCard()->title, QStringLiteral("Настройки"));
    }
};

QUANDREL_TEST(TstCardLanguage);
#include "tst_card_language.moc"
