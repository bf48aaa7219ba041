// The setup cards: the guide on each topic, a venue key over the own accounts, the setup field
// card, the card of every gap code, the gaps overview with its order, limits and postponed
// marks, the "Позже" button that hides a gap for a week, and the setup mark kept on copies.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "l10n/app_localizations.h"
#include "services/setup_gap_hides.h"
#include "shell/answers/account/setup_cards.h"
#include "test_registry.h"
#include "utils/server_hosts.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Builds the JSON a gap is parsed from, always for account a1. The fields key, message, cost,
// level and purchases are left out, so a test that depends on one of them sets it on the result
// before parsing.
Json gapJson(const char* code, const char* label = "Main", bool required = false) {
    Json g = Json::object();
    g["id"] = code;
    g["accountId"] = "a1";
    g["accountLabel"] = label;
    g["required"] = required;
    return g;
}

// Goes through the real parser, so the card tests also cover how absent fields are read.
SetupGap gapOf(const Json& json) { return SetupGap::fromJson(json); }

// Sets no role and no key flags, so the account counts as the user's own and has no venue key
// until a test changes that.
MarketAccount ownAccount(const QString& id, const QString& label) {
    MarketAccount a;
    a.id = id;
    a.label = label;
    a.currency = QStringLiteral("RUB");
    return a;
}

// Gives the label with an asterisk for a primary step. It leaves out where the step leads, which
// the expected strings for stepsOf do include after a ">" or "?".
QString stepLabel(const IntentStep& s) { return (s.primary ? QStringLiteral("*") : QString()) + s.label; }

// Throws because QVERIFY contains a bare return and cannot be used in a function that returns a
// value. The reference points into the card held by the step, so the step has to outlive it.
const IntentAnswer& shownBy(const IntentStep& s) {
    if (!s.answer) throw std::runtime_error("the step shows no card");
    return *s.answer;
}

}  // namespace

// Qt Test calls init and cleanup around every test function and again around every data row, so
// accounts or gaps put into the live store by one row are not meant to reach the next.
class TstSetupCards final : public QObject {
    Q_OBJECT
    LiveFixture _f;

    // A borrowed pointer, the fixture keeps ownership. Ask for it anew in each test instead of
    // storing it, since init refreshes the fixture.
    ShellLive* live() { return _f.live.get(); }

private Q_SLOTS:
    // Runs once before the first test. The language has to be fixed here because the expected
    // titles, labels and sentences below are compared in Russian.
    void initTestCase() {
        RestFixture::prepareOnce();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // ---- the twelve gap codes and one outside the table ----

    void gapCard_data() {
        // The columns follow the reading order of the card: the code going in, then title, short
        // name, field kind, glyph and step labels. A new gap code needs a row with all of them.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<int>("fix");  // -1: none
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QStringList>("steps");
        // A code with no setup field of its own. The enum values are passed as int, so a negative
        // number can stand for an empty optional.
        const int none = -1;
        const QString guide = QStringLiteral("Инструкция");
        QTest::newRow("lis key missing")
            << "lis_skins_key_missing" << "Нет ключа lis-skins у «Main»" << "ключ lis-skins" << int(SetupFix::lisSkinsKey)
            << "accounts" << QStringList{"*Добавить ключ", "Открыть lis-skins", guide, "Позже"};
        QTest::newRow("lis key failing")
            << "lis_skins_key_failing" << "Ключ lis-skins у «Main» не работает" << "ключ lis-skins"
            << int(SetupFix::lisSkinsKey) << "accounts" << QStringList{"*Заменить ключ", "Открыть lis-skins", guide, "Позже"};
        // The key exists here and only the receipts are absent, so the step replaces the key
        // instead of adding one, while the field kind stays the same as in the two rows above.
        QTest::newRow("lis receipts missing")
            << "lis_skins_receipts_missing" << "Ключ lis-skins у «Main» есть, а чеков нет" << "чеки lis-skins"
            << int(SetupFix::lisSkinsKey) << "accounts" << QStringList{"*Заменить ключ", "Открыть lis-skins", guide, "Позже"};
        // The venue name comes from the shared constant in title, short name and step alike, so
        // changing the constant moves the expectations with it.
        QTest::newRow("aim key missing")
            << "aim_market_key_missing" << "Нет ключа " + kAimMarketName + " у «Main»" << "ключ " + kAimMarketName
            << int(SetupFix::aimMarketKey) << "accounts"
            << QStringList{"*Добавить ключ", "Открыть " + kAimMarketName, guide, "Позже"};
        QTest::newRow("waxpeer key missing")
            << "waxpeer_key_missing" << "Нет ключа waxpeer у «Main»" << "ключ waxpeer" << int(SetupFix::waxpeerKey)
            << "accounts" << QStringList{"*Добавить ключ", "Профиль waxpeer", guide, "Позже"};
        QTest::newRow("pay password missing")
            << "pay_password_missing" << "Нет платёжного пароля у «Main»" << "платёжный пароль"
            << int(SetupFix::payPassword) << "accounts" << QStringList{"*Ввести пароль", "Открыть маркет", guide, "Позже"};
        QTest::newRow("steam guard missing")
            << "steam_guard_missing" << "Steam не подключён у «Main»" << "Steam" << none << "accounts"
            << QStringList{"*Подключить Steam", guide, "Позже"};
        // The first step is a link and not a field, so fix is none and the field check at the end
        // of gapCard is skipped for this row.
        QTest::newRow("trade link missing")
            << "trade_link_missing" << "Нет ссылки для обмена у «Main»" << "ссылка для обмена" << none << "accounts"
            << QStringList{"*Ссылка в Steam", "Открыть маркет", guide, "Позже"};
        // The gap still carries the label Main, but this title does not name the account. The same
        // goes for the leaked password row.
        QTest::newRow("telegram not linked")
            << "telegram_not_linked" << "Telegram не подключён" << "Telegram" << int(SetupFix::telegram) << "messages"
            << QStringList{"*Подключить", "Открыть @BotFather", "Позже"};
        QTest::newRow("password leaked") << "password_leaked" << "Пароль найден в утечках" << "пароль" << none
                                         << "accounts" << QStringList{"*Настройки", "Позже"};
        QTest::newRow("market key old") << "market_key_old" << "Давно не меняли ключ маркета у «Main»" << "ключ маркета"
                                        << none << "accounts" << QStringList{"*Аккаунты", "Открыть маркет", "Позже"};
        QTest::newRow("steam unattached")
            << "steam_setup_unattached" << "Steam Main ждёт аккаунт маркета" << "Steam без аккаунта маркета" << none
            << "accounts" << QStringList{"*Аккаунты", "Открыть маркет", "Позже"};
        // A code the table does not know falls back to a general title and short name and a step
        // to the accounts, and it can still be postponed.
        QTest::newRow("outside the table") << "fresh_new_code" << "Не настроено" << "настройка" << none << "accounts"
                                           << QStringList{"*Аккаунты", "Позже"};
    }
    void gapCard() {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, shortName);
        QFETCH(int, fix);
        QFETCH(QString, glyph);
        QFETCH(QStringList, steps);
        // The byte array behind constData is a temporary that lives until the end of this full
        // expression, by which time the gap has been parsed. Keeping the bare pointer in a
        // variable would leave it dangling.
        const SetupGap gap = gapOf(gapJson(code.toUtf8().constData()));
        const IntentAnswer card = setupGapCard(gap, live());
        QCOMPARE(card.title, title);
        QCOMPARE(setupShortName(gap), shortName);
        // Compares presence first, and the value only when one is expected, because dereferencing
        // an empty optional is undefined behaviour.
        QCOMPARE(fixFor(code).has_value(), fix >= 0);
        if (fix >= 0) QCOMPARE(int(*fixFor(code)), fix);
        QCOMPARE(card.glyph, glyph);
        QStringList labels;
        // The order of the steps is part of the check, as the whole list is compared at once.
        for (const IntentStep& s : card.steps) labels << stepLabel(s);
        QCOMPARE(labels, steps);
        QVERIFY(isSetupAnswer(card));
        QCOMPARE(card.basis, AnswerBasis::reasoned);
        // Holds for the unknown code as well: a card with the general wording still counts as an
        // answer to the question.
        QVERIFY(!card.notUnderstood);
        // A field button opens the setup field for the gap's account.
        if (fix >= 0) {
            // In the rows with a field the first, primary step carries the field card inside
            // itself, so it can be inspected without running anything.
            const IntentAnswer& field = shownBy(card.steps.first());
            QVERIFY(isSetupAnswer(field));
            QCOMPARE(field.lines.size(), 1);
            // get_if gives null for another kind of line, which the next check turns into a test
            // failure instead of an exception.
            const auto* line = std::get_if<InlineViewLine>(&field.lines.first());
            QVERIFY(line);
            QCOMPARE(line->id, QStringLiteral("setup-field"));
        }
    }

    // Contrasts the two kinds of gap: a required one opens with a warning and cannot be put off,
    // an optional one opens with a plain lead and ends with the button that postpones it.
    void requiredAndOptionalGaps() {
        const IntentAnswer required = setupGapCard(gapOf(gapJson("lis_skins_key_missing", "Main", true)), live());
        const QString must = QStringLiteral(
            "Обязательный шаг: без ключа площадки, где вы покупаете, цены закупки, прибыль и комиссия — только оценка. "
            "Отложить его нельзя.");
        QCOMPARE(lineText(required.lines.first()), lineText(NoteLine{must, NoteTone::warn}));
        // The tone is checked apart from the text so that a note with the right words but a milder
        // tone is still caught.
        QVERIFY(std::get<NoteLine>(required.lines.first()).tone == NoteTone::warn);
        // Looks through all steps and not just the last, so the button cannot slip in at another
        // position.
        for (const IntentStep& s : required.steps) QVERIFY(s.label != QStringLiteral("Позже"));
        // The overview is expected to take this same accent when its list holds required gaps.
        QCOMPARE(required.accent, QRgb(0xFFF2E35C));

        Json optional = gapJson("waxpeer_key_missing");
        optional["level"] = "optional";
        const IntentAnswer card = setupGapCard(gapOf(optional), live());
        QCOMPARE(card.steps.last().label, QStringLiteral("Позже"));
        QVERIFY(!card.steps.last().primary);
        QCOMPARE(card.accent, QRgb(0xFF2EE6F0));
        QVERIFY(std::holds_alternative<LeadLine>(card.lines.first()));
    }

    // A gap with nothing but its code: no account id, no label and no required flag.
    void gapWithoutAccount() {
        Json g = Json::object();
        g["id"] = "pay_password_missing";
        const SetupGap gap = gapOf(g);
        const IntentAnswer card = setupGapCard(gap, live());
        QCOMPARE(card.title, QStringLiteral("Нет платёжного пароля у "));
        // The field then has no account to offer.
        const IntentAnswer& field = shownBy(card.steps.first());
        // With no account to name, the field title is the bare name of the secret, without the
        // "для «…»" ending that a field for a single account gets.
        QCOMPARE(field.title, QStringLiteral("Платёжный пароль"));
        QCOMPARE(lineText(field.lines.first()), QStringLiteral("Платёжный пароль: поле для ввода"));
    }

    // Covers a code and a cost that are both unknown, first without a message and then with one.
    // Without it the card has the general title and no lines, with it the message becomes the
    // title.
    void unknownCodeAndCost() {
        Json g = Json::object();
        g["id"] = "something_else";
        g["cost"] = "cost_nobody_knows";
        const SetupGap empty = gapOf(g);
        QCOMPARE(setupGapCard(empty, live()).title, QStringLiteral("Не настроено"));
        QVERIFY(setupGapCard(empty, live()).lines.isEmpty());
        g["message"] = "Сервер знает больше нас";
        const SetupGap said = gapOf(g);
        QCOMPARE(setupGapCard(said, live()).title, QStringLiteral("Сервер знает больше нас"));
        // An unknown cost code is told by the gap's own message.
        const IntentAnswer overview = setupGapsCard(live(), {said, gapOf(gapJson("trade_link_missing"))});
        const auto& term = std::get<TermLine>(overview.lines.at(1));
        QCOMPARE(term.term, QStringLiteral("Настройка"));
        // Only the beginning is compared, which leaves room for anything the overview adds after
        // the message.
        QVERIFY(term.meaning.startsWith(QStringLiteral("Сервер знает больше нас")));
    }

    // The gap's message decides which lead is shown. A message about the service fee brings the
    // longer text with the warning that an unpaid fee stops the account, the other one speaks of
    // transfers only.
    void payPasswordLead_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("lead");
        QTest::newRow("fee") << "Без пароля не оплатить комиссию сервиса"
                             << "Без него бот не может оплатить комиссию сервиса и переводить деньги между вашими "
                                "аккаунтами — а неоплаченная комиссия останавливает аккаунт.";
        QTest::newRow("plain") << "Нет платёжного пароля." << "Без него бот не может переводить деньги между вашими аккаунтами.";
    }
    void payPasswordLead() {
        QFETCH(QString, message);
        QFETCH(QString, lead);
        Json g = gapJson("pay_password_missing");
        g["message"] = message.toStdString();
        const IntentAnswer card = setupGapCard(gapOf(g), live());
        QCOMPARE(lineText(card.lines.first()), lineText(LeadLine{lead}));
    }

    // Russian number agreement: 1 and 21 take the singular noun and verb, 2 and 22 the form for a
    // few, 5 and 11 the form for many. The 11 row guards against a rule that looks at the last
    // digit only.
    void boughtWords_data() {
        QTest::addColumn<int>("purchases");
        QTest::addColumn<QString>("start");
        QTest::newRow("1") << 1 << "1 покупка с waxpeer за 60 дней посчитана";
        QTest::newRow("2") << 2 << "2 покупки с waxpeer за 60 дней посчитаны";
        QTest::newRow("5") << 5 << "5 покупок с waxpeer за 60 дней посчитаны";
        QTest::newRow("11") << 11 << "11 покупок с waxpeer за 60 дней посчитаны";
        QTest::newRow("21") << 21 << "21 покупка с waxpeer за 60 дней посчитана";
        QTest::newRow("22") << 22 << "22 покупки с waxpeer за 60 дней посчитаны";
        // Zero is not counted in words at all, the lead switches to another sentence about prices.
        QTest::newRow("0") << 0 << "Покупки с waxpeer считаются по цене площадки";
    }
    void boughtWords() {
        QFETCH(int, purchases);
        QFETCH(QString, start);
        Json g = gapJson("waxpeer_key_missing");
        g["purchases"] = purchases;
        const QString lead = lineText(setupGapCard(gapOf(g), live()).lines.first());
        // The lead is printed on failure, because a bare startsWith would report only that it was
        // false.
        QVERIFY2(lead.startsWith(start), qPrintable(lead));
    }

    // ---- the overview ----

    void noGaps() {
        // An empty gap list gives the same title with or without accounts, and only the steps
        // differ: with no account the first one leads to the accounts page, with an own account it
        // offers the best deals.
        const IntentAnswer none = setupGapsCard(live(), {});
        QCOMPARE(none.title, QStringLiteral("Всё настроено"));
        QCOMPARE(stepsOf(none), (QStringList{"*Аккаунты>accounts", "Что ты умеешь?что ты умеешь"}));
        live()->accounts = {ownAccount("a1", "Main")};
        const IntentAnswer all = setupGapsCard(live(), {});
        QCOMPARE(stepsOf(all), (QStringList{"Лучшие сделки?лучшие сделки", "Что ты умеешь?что ты умеешь"}));
        QVERIFY(isSetupAnswer(all));
    }

    // A list of one is not wrapped in an overview. Tests that need the overview therefore pass at
    // least two gaps.
    void oneGapIsItsCard() {
        const SetupGap gap = gapOf(gapJson("trade_link_missing"));
        QCOMPARE(setupGapsCard(live(), {gap}).title, setupGapCard(gap, live()).title);
    }

    // Eight is slightly above the number of gaps shown, three hundred proves that the card does
    // not grow with the list.
    void overviewOrderAndLimits_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("eight") << 8;
        QTest::newRow("three hundred") << 300;
    }
    void overviewOrderAndLimits() {
        QFETCH(int, count);
        std::vector<SetupGap> gaps;
        for (int i = 0; i < count; ++i) {
            // Only gaps 3 and 6 are required. They sit in the middle so that moving them to the
            // front is visible.
            Json g = gapJson(i == 3 || i == 6 ? "lis_skins_key_missing" : "trade_link_missing",
                             QString("acc %1").arg(i).toUtf8().constData(), i == 3 || i == 6);
            // Each gap gets its own key, since they share the account id and most of them the code
            // as well.
            g["key"] = QString("k%1").arg(i).toStdString();
            gaps.push_back(gapOf(g));
        }
        const IntentAnswer card = setupGapsCard(live(), gaps);
        QCOMPARE(card.title, QString("Не настроено: %1").arg(count));
        QVERIFY(lineText(card.lines.first()).startsWith(QStringLiteral("Ключи площадок, где вы покупаете, — обязательны")));
        QStringList terms;
        // Picks out the gap entries and passes over the introduction and the closing note, which
        // are other kinds of line.
        for (const AnswerLine& l : card.lines) {
            if (const auto* t = std::get_if<TermLine>(&l)) terms << t->term;
        }
        // Required gaps come first, then the others in the order given: 3, 6, 0, 1, 2, 4. The
        // limit of six is then reached, so with eight gaps 5 and 7 are left out.
        QCOMPARE(terms, (QStringList{"Ключ lis-skins · acc 3", "Ключ lis-skins · acc 6", "Ссылка для обмена · acc 0",
                                     "Ссылка для обмена · acc 1", "Ссылка для обмена · acc 2", "Ссылка для обмена · acc 4"}));
        // The note counts what was left out: 8 - 6 gives 2 and 300 - 6 gives 294.
        QCOMPARE(lineText(card.lines.last()),
                 lineText(NoteLine{QString("И ещё %1 — спросите про каждый по имени.").arg(count - 6), NoteTone::info}));
        // The steps have a limit of their own, five, one less than the entries listed above them.
        QCOMPARE(card.steps.size(), 5);
        QCOMPARE(card.steps.first().label, QStringLiteral("Ключ lis-skins · acc 3"));
        QVERIFY(card.steps.first().primary);
        QVERIFY(!card.steps.at(1).primary);
        // Steps follow the sorted order, so index 2, after the two required gaps, is acc 0. Its
        // button shows that gap's own card.
        QCOMPARE(shownBy(card.steps.at(2)).title, QStringLiteral("Нет ссылки для обмена у «acc 0»"));
        QCOMPARE(card.accent, QRgb(0xFFF2E35C));
        QVERIFY(isSetupAnswer(card));
    }

    void postponedGapsInTheOverview() {
        // Hide marks are stored per user, so someone has to be signed in before anything is
        // hidden.
        signInAs(*_f.scope, QStringLiteral("u1"));
        Json optional = gapJson("pay_password_missing");
        optional["key"] = "pay:a1";
        optional["cost"] = "fee_and_transfers";
        // The required gap is passed second and is hidden below just like the optional one, so the
        // test covers both the sorting and how a hide mark on a required gap is treated.
        Json required = gapJson("lis_skins_key_missing", "Main", true);
        required["key"] = "lis:a1";
        required["cost"] = "costs_estimated";
        const std::vector<SetupGap> gaps{gapOf(optional), gapOf(required)};
        live()->takeSetupGaps(gaps);
        (void)settle(holder<SetupGapHides>().hide(QStringLiteral("pay:a1")));
        (void)settle(holder<SetupGapHides>().hide(QStringLiteral("lis:a1")));
        const IntentAnswer card = setupGapsCard(live(), gaps);
        QStringList meanings;
        for (const AnswerLine& l : card.lines) {
            if (const auto* t = std::get_if<TermLine>(&l)) meanings << t->meaning;
        }
        // The required gap moves to the front and shows no postponed mark although it was hidden,
        // only the optional one does. The words in the middle come from the cost codes:
        // costs_estimated for the first, fee_and_transfers for the second.
        QCOMPARE(meanings, (QStringList{"Обязательно · Закупки и прибыль — по оценке",
                                        "Нет переводов и оплаты комиссии · отложено на неделю"}));
    }

    // Follows the button from the press to the stored preference: the step runs, returns the
    // sentence to tell, the hides service reports the gap as hidden and the mark is found under
    // the user's own key.
    void laterStoresAHideMark() {
        signInAs(*_f.scope, QStringLiteral("u1"));
        Json g = gapJson("telegram_not_linked", "Main");
        g["key"] = "telegram_not_linked";
        const SetupGap gap = gapOf(g);
        auto& hides = holder<SetupGapHides>();
        (void)settle(hides.load());
        // Checked after loading and before the press, so the mark found later can only come from
        // the button.
        QVERIFY(!hides.hidden(gap.key()));
        // Copied by value on purpose: the card is a temporary, and a reference to its last step
        // would dangle after this line.
        const IntentStep later = setupGapCard(gap, live()).steps.last();
        QCOMPARE(later.label, QStringLiteral("Позже"));
        QVERIFY(later.run);
        const auto said = settle(later.run());
        QVERIFY(said.ok());
        // The sentence joins the short name with the account label, so Main appears here even
        // though the title of the Telegram card leaves it out.
        QCOMPARE(*said.value, QStringLiteral("Хорошо, напомню через неделю: Telegram у «Main». Спросите «что не "
                                             "настроено», если понадобится раньше."));
        QVERIFY(hides.hidden(gap.key()));
        const auto stored = holder<Preferences>().string(QStringLiteral("setup.hidden.u1"));
        // Looks only for the gap key inside the stored text, so the time and format of the mark
        // are not fixed by this test.
        QVERIFY(stored && stored->contains(QStringLiteral("telegram_not_linked")));
    }

    // ---- venue keys ----

    void venueKeyWithoutOwnAccount_data() {
        QTest::addColumn<int>("fix");
        QTest::newRow("lis") << int(SetupFix::lisSkinsKey);
        QTest::newRow("aim") << int(SetupFix::aimMarketKey);
        QTest::newRow("waxpeer") << int(SetupFix::waxpeerKey);
    }
    void venueKeyWithoutOwnAccount() {
        QFETCH(int, fix);
        // The first call runs with no accounts at all, the second with one the user may only view.
        // Both must give the same card.
        QCOMPARE(venueKeyCard(SetupFix(fix), live()).title, QStringLiteral("Сначала нужен аккаунт маркета"));
        MarketAccount viewer = ownAccount("v1", "Чужой");
        // An account in the viewer role does not count as own, so no key field may be offered for
        // it.
        viewer.role = QStringLiteral("viewer");
        live()->accounts = {viewer};
        const IntentAnswer card = venueKeyCard(SetupFix(fix), live());
        QCOMPARE(card.title, QStringLiteral("Сначала нужен аккаунт маркета"));
        QCOMPARE(stepsOf(card), QStringList{"*Аккаунты>accounts"});
        QVERIFY(isSetupAnswer(card));
    }

    // With every own account covered, a single account is named in the title, while several get a
    // common title and one line each.
    void venueKeyAllSet() {
        MarketAccount main = ownAccount("a1", "Main");
        main.lisSkinsConfigured = true;  // no working state: counts as working
        live()->accounts = {main};
        const IntentAnswer one = venueKeyCard(SetupFix::lisSkinsKey, live());
        QCOMPARE(one.title, QStringLiteral("Ключ lis-skins есть у «Main»"));
        QCOMPARE(one.lines.size(), 1);
        QCOMPARE(one.accent, QRgb(0xFF45E89A));
        QCOMPARE(one.steps.first().label, QStringLiteral("Заменить ключ"));
        // The key can still be replaced when nothing is lacking, and the field then opens directly
        // for the only account.
        QCOMPARE(shownBy(one.steps.first()).title, QStringLiteral("Ключ lis-skins для «Main»"));

        std::vector<MarketAccount> eight;
        for (int i = 0; i < 8; ++i) {
            MarketAccount a = ownAccount(QString("a%1").arg(i), QString("Acc %1").arg(i));
            a.waxpeerConfigured = true;
            eight.push_back(a);
        }
        // The braces build a vector from an iterator range, here the first three accounts.
        live()->accounts = {eight.begin(), eight.begin() + 3};
        const IntentAnswer three = venueKeyCard(SetupFix::waxpeerKey, live());
        QCOMPARE(three.title, QStringLiteral("Ключ waxpeer есть у всех аккаунтов"));
        // One introduction and three accounts make four lines, so the first account is at index 1.
        QCOMPARE(three.lines.size(), 4);
        QCOMPARE(lineText(three.lines.at(1)), lineText(ValueLine{"Acc 0", "ключ есть", FigureKind::plain, {}}));
        live()->accounts = eight;
        // Eight accounts give seven lines where an unlimited list would need nine, so the list is
        // cut.
        QCOMPARE(venueKeyCard(SetupFix::waxpeerKey, live()).lines.size(), 7);
    }

    // One account is named, more are counted. After "у" 2 and 11 take "аккаунтов", but 21 takes
    // the singular "аккаунта".
    void venueKeyMissing_data() {
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("title");
        QTest::newRow("one") << 1 << "Ключ lis-skins для «Acc 0»";
        QTest::newRow("two") << 2 << "Ключ lis-skins: нет у 2 аккаунтов";
        QTest::newRow("eleven") << 11 << "Ключ lis-skins: нет у 11 аккаунтов";
        QTest::newRow("twenty-one") << 21 << "Ключ lis-skins: нет у 21 аккаунта";
    }
    void venueKeyMissing() {
        QFETCH(int, missing);
        QFETCH(QString, title);
        std::vector<MarketAccount> accounts;
        for (int i = 0; i < missing; ++i) {
            MarketAccount a = ownAccount(QString("a%1").arg(i), QString("Acc %1").arg(i));
            // A key the venue reports as not working counts as missing.
            a.lisSkinsConfigured = i % 2 == 1;
            a.lisSkinsWorking = false;
            accounts.push_back(a);
        }
        // A working key among the others, which must not raise the count in the title.
        MarketAccount fine = ownAccount("ok", "Fine");
        fine.lisSkinsConfigured = true;
        fine.lisSkinsWorking = true;
        accounts.push_back(fine);
        live()->accounts = accounts;
        const IntentAnswer card = venueKeyCard(SetupFix::lisSkinsKey, live());
        QCOMPARE(card.title, title);
        QStringList labels;
        for (const IntentStep& s : card.steps) labels << stepLabel(s);
        QCOMPARE(labels, (QStringList{"*Добавить ключ", "Открыть lis-skins", "Инструкция"}));
        QCOMPARE(shownBy(card.steps.at(2)).title, QStringLiteral("Как получить ключ lis-skins"));
        QCOMPARE(*card.steps.at(1).url, kLisSkinsAddress);
        // The field is for the accounts that lack the key.
        QCOMPARE(shownBy(card.steps.first()).title,
                 missing == 1 ? QStringLiteral("Ключ lis-skins для «Acc 0»") : QStringLiteral("Ключ lis-skins"));
    }

    void waxpeerSteps() {
        live()->accounts = {ownAccount("a1", "Main")};
        const IntentAnswer card = venueKeyCard(SetupFix::waxpeerKey, live());
        // The text shows the bare host while the button below uses the full address, so a change
        // to the profile path has to be made in both.
        QCOMPARE(lineText(card.lines.at(2)),
                 lineText(StepLine{2, "Откройте профиль (" + kWaxpeerHost + "/profile/user) и скопируйте API-ключ."}));
        QCOMPARE(*card.steps.at(1).url, kWaxpeerAddress + QStringLiteral("/profile/user"));
        // The lis-skins card opens a guide to its own key, whereas the waxpeer card opens the
        // general guide on venues.
        QCOMPARE(shownBy(card.steps.at(2)).title, QStringLiteral("Где покупать: пять площадок"));
    }

    // ---- field and guide cards ----

    void fieldCard() {
        // Telegram belongs to no market account, so the field works with an empty account list.
        const IntentAnswer telegram = setupFieldCard(SetupFix::telegram, live(), {});
        QCOMPARE(telegram.title, QStringLiteral("Подключить Telegram"));
        QCOMPARE(lineText(telegram.lines.first()), QStringLiteral("Telegram: поле для ввода"));
        QCOMPARE(telegram.glyph, QStringLiteral("messages"));
        QVERIFY(telegram.steps.isEmpty());
        // Two accounts to choose from, so the title names neither of them.
        const IntentAnswer two = setupFieldCard(SetupFix::aimMarketKey, live(), {{"a1", "Main"}, {"a2", "Second"}});
        QCOMPARE(two.title, "Ключ " + kAimMarketName);
        QCOMPARE(two.glyph, QStringLiteral("accounts"));
        QVERIFY(isSetupAnswer(two));
    }

    void guideCards_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("lis") << "lis" << "Как получить ключ lis-skins"
                             << QStringList{"*Открыть lis-skins", "Вся инструкция>guide"};
        QTest::newRow("venues") << "venues" << "Где покупать: пять площадок"
                                << QStringList{"*" + kAimMarketName, "waxpeer", "Вся инструкция>guide"};
        QTest::newRow("pay") << "pay" << "Платёжный пароль " + kMarketHost
                             << QStringList{"*Открыть маркет", "Вся инструкция>guide"};
        // This topic has no outside page to open, so the only step is the full guide and no step
        // is primary.
        QTest::newRow("steam") << "steam" << "Подключение Steam к боту" << QStringList{"Вся инструкция>guide"};
        QTest::newRow("trade") << "trade" << "Аккаунт на " + kMarketHost
                               << QStringList{"*Ссылка в Steam", "Открыть маркет", "Вся инструкция>guide"};
        // An unknown topic is not an error: it gets a general title and the step to the full
        // guide.
        QTest::newRow("other") << "anything" << "Инструкция" << QStringList{"Вся инструкция>guide"};
    }
    void guideCards() {
        QFETCH(QString, topic);
        QFETCH(QString, title);
        QFETCH(QStringList, steps);
        const IntentAnswer card = setupGuideCard(topic);
        QCOMPARE(card.title, title);
        QCOMPARE(stepsOf(card), steps);
        QCOMPARE(card.glyph, QStringLiteral("guide"));
        QCOMPARE(card.accent, QRgb(0xFFB7C6E6));
        QVERIFY(isSetupAnswer(card));
        QVERIFY(!card.lines.isEmpty());
    }

    void guideLineKinds() {
        const IntentAnswer lis = setupGuideCard(QStringLiteral("lis"));
        // One lead, three numbered steps and two bullets. The counts here and below fix the length
        // of each guide text, so adding or removing a line there means changing them.
        QCOMPARE(lis.lines.size(), 6);
        const auto* lead = std::get_if<LeadLine>(&lis.lines.at(0));
        QVERIFY(lead);
        QVERIFY(lead->text.startsWith(QStringLiteral("Обязательный шаг: без него")));
        // The lead takes index 0, so the index of each step equals its number.
        for (int i = 1; i <= 3; ++i) {
            const auto* step = std::get_if<StepLine>(&lis.lines.at(i));
            QVERIFY(step);
            QCOMPARE(step->number, i);
        }
        // The number lives in its own field and must not be repeated at the start of the text.
        QCOMPARE(std::get<StepLine>(lis.lines.at(1)).text,
                 "Войдите на " + kLisSkinsHost + " тем же Steam-аккаунтом, что подключён к аккаунту бота.");
        QVERIFY(std::holds_alternative<BulletLine>(lis.lines.at(4)));
        QVERIFY(std::holds_alternative<BulletLine>(lis.lines.at(5)));
        // The other bodies are bullets only; lines that begin with a host keep it.
        const IntentAnswer venues = setupGuideCard(QStringLiteral("venues"));
        QCOMPARE(venues.lines.size(), 7);
        for (const AnswerLine& l : venues.lines) QVERIFY(std::holds_alternative<BulletLine>(l));
        QVERIFY(std::get<BulletLine>(venues.lines.at(1)).text.startsWith(kLisSkinsHost + " — самый большой выбор."));
        QCOMPARE(setupGuideCard(QStringLiteral("pay")).lines.size(), 10);
        QCOMPARE(setupGuideCard(QStringLiteral("steam")).lines.size(), 8);
        QCOMPARE(setupGuideCard(QStringLiteral("other")).lines.size(), 1);
    }

    // ---- the mark ----

    void markKeptOnCopies() {
        // The mark has to survive the ways an answer is passed on: a plain copy, and a move
        // through withBasis that also changes the basis.
        const IntentAnswer card = setupGapCard(gapOf(gapJson("market_key_old")), live());
        QVERIFY(isSetupAnswer(card));
        IntentAnswer copy = card;
        QVERIFY(isSetupAnswer(copy));
        const IntentAnswer moved = withBasis(std::move(copy), AnswerBasis::figures);
        QVERIFY(isSetupAnswer(moved));
        // An answer starts without the mark, and markedSetup sets it even on an empty one, so the
        // mark does not depend on the title or lines.
        QVERIFY(!isSetupAnswer(IntentAnswer{}));
        QVERIFY(isSetupAnswer(markedSetup(IntentAnswer{})));
    }
};

QUANDREL_TEST(TstSetupCards);
#include "tst_setup_cards.moc"
