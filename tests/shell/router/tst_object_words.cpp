// The object words: in chat-only mode a short request naming an account's piece, a settings,
// team or report piece, a form or a section opens it; anything longer, a question around the
// words, an unknown account or a section not offered opens nothing.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/cards/object_lines.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/core/shell_app.h"
#include "shell/live/live_fixture.h"
#include "shell/router/object_words.h"
#include "shell/router/rule_chain_internal.h"
#include "shell/router/understand.h"
#include "panel_stand_ins.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

QString t8(const char* s) { return QString::fromUtf8(s); }

// Which accounts a row starts with. The test tables carry it as an int column, and requests()
// casts it back.
enum class Accounts { none, main, mainAndMain2, mainAndSpare };

// What the recording panels were asked with, in order.
QList<ObjectPanelAsk>& wordAsks() {
    // One list for the whole program, because the recorder is a plain function and cannot reach
    // the test object. init() empties it, so a test sees its own asks alone.
    static QList<ObjectPanelAsk> list;
    return list;
}

// Stands in for the real panel builders: it notes the ask and returns an empty widget without a
// parent, which the caller has to delete.
QWidget* recordWordAsk(const ObjectPanelAsk& ask) {
    wordAsks().append(ask);
    return new QWidget;
}

// What a card shows: "title | glyph | accent | line kind | line text".
QString shown(const std::optional<IntentAnswer>& card) {
    // No card gives a null string, and that compares equal to the empty text the tables use for
    // "nothing opens".
    if (!card) return {};
    QString line;
    // The view part is filled only for a card with exactly one line that is an inline view. For
    // any other card the text ends after the accent, so a comparison with a full row fails.
    if (card->lines.size() == 1) {
        if (const auto* v = std::get_if<InlineViewLine>(&card->lines[0])) line = v->id + QStringLiteral(" | ") + v->title;
    }
    // The accent is written in lower-case hex without a prefix, as in "ff2ee6f0".
    return card->title + QStringLiteral(" | ") + card->glyph + QStringLiteral(" | ") +
           QString::number(card->accent, 16) + QStringLiteral(" | ") + line;
}

}  // namespace

class TstObjectWords final : public QObject {
    Q_OBJECT
    const test::PanelStandIns _panels =
        test::standInPanels({"accounts", "money", "support", "steam-account", "account-keys", "pay-password",
                             "inventory", "account-log", "account", "activity", "team-task", "team-proposal"},
                            recordWordAsk);
    LiveFixture _f;
    AppLocalizationsRu _ru;

    // Replaces the fixture's accounts. The ids are fixed per label: a1 is "Main", a2 is "Main 2"
    // and a3 is "Spare"; none gives an empty list.
    void setAccounts(Accounts which) {
        std::vector<MarketAccount> list;
        const auto add = [&list](const char* id, const char* label) {
            MarketAccount a = liveAccount(id, true);
            a.label = QString::fromUtf8(label);
            list.push_back(a);
        };
        if (which == Accounts::main || which == Accounts::mainAndMain2 || which == Accounts::mainAndSpare)
            add("a1", "Main");
        if (which == Accounts::mainAndMain2) add("a2", "Main 2");
        if (which == Accounts::mainAndSpare) add("a3", "Spare");
        _f.live->setAccounts(std::move(list), 0);
    }
    // The sections on offer, with the team role "owner" or with no role at all. The rules get this
    // list as an argument, so a row can take the team away without touching the fixture.
    [[nodiscard]] QList<ShellApp> sections(bool team) const {
        return shellApps(_ru, false, team ? std::optional(QStringLiteral("owner")) : std::nullopt);
    }
    // The two rules as the chain calls them: the pieces on the cleaned text, then on the typed
    // one when it differs, then the object words.
    std::optional<IntentAnswer> rulesOn(const QString& typed, bool team) {
        const QList<ShellApp> offered = sections(team);
        const QString heard = heardOf(typed);
        // Above the limit the piece patterns are not tried at all; the text goes straight to the
        // object words, which check the length themselves.
        if (heard.size() <= kObjectWordsLimit) {
            if (auto card = pieceWordsIntent(heard, _f.live.get(), offered)) return card;
            // Cleaning can rewrite words, so a piece may be recognisable only in what was typed.
            // Lowering and trimming keep this second try comparable with the first.
            const QString lowered = typed.toLower().trimmed();
            // When both texts are equal the second try could only repeat the first.
            if (lowered != heard) {
                if (auto card = pieceWordsIntent(lowered, _f.live.get(), offered)) return card;
            }
        }
        // Pieces come first because they are more specific: a section opens only when no piece
        // answered.
        return objectWordsIntent(heard, _f.live.get(), offered);
    }

private Q_SLOTS:
    // Qt Test calls this before every data row, not just once per test, so no row inherits
    // accounts, recorded panels or the mode from another.
    void init() {
        // The expected titles are Russian, so the language is set rather than taken from the
        // machine.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
        // Set after fresh(), so that the mode is in force on the scope the row then uses.
        // chatOnlyModeOff() turns it off again.
        _f.scope->scope->get<ChatOnlyMode>().set(true);
        wordAsks().clear();
    }
    void cleanup() { _f.done(); }

    void requests_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("card");  // empty: none of the two rules answers
        // The expected card is one string in the format of shown(), so a failing row prints every
        // differing part at once.
        const auto row = [](const char* name, const char* typed, Accounts a, bool team, const char* card) {
            QTest::newRow(name) << t8(typed) << int(a) << team << t8(card);
        };
        const Accounts two = Accounts::mainAndMain2;
        // forms
        row("add account, asked", "как добавить аккаунт?", two, false,
            "Добавить аккаунт маркета | accounts | ff2ee6f0 | accounts | Аккаунты: форма нового аккаунта");
        row("add account, a word between", "подключить новый аккаунт", two, false,
            "Добавить аккаунт маркета | accounts | ff2ee6f0 | accounts | Аккаунты: форма нового аккаунта");
        // The view line has an empty title here, which is why the expected text ends in a
        // separator.
        row("connect steam guard", "добавить steam guard", two, false,
            "Подключить Steam — в карточке аккаунта | accounts | ff2ee6f0 | accounts | ");
        row("transfers", "перевод между аккаунтами", two, false,
            "Перевод между аккаунтами | balances | fff2e35c | money | Балансы и переводы");
        // A sum turns the request into something other than opening the form, so it is left alone.
        row("transfer with a sum", "перевод 500 рублей", two, false, "");
        row("support", "написать в поддержку", two, false,
            "Поддержка | messages | ff9d7bff | support | Поддержка: частые проблемы и обращение");
        row("sign out everywhere", "выйти везде", two, false,
            "Настройки · безопасность | settings | ffa3b0c2 | settings | Настройки");
        // one account's pieces, by name
        row("keys, longest label", "ключи main 2", two, false,
            "Ключи · Main 2 | accounts | ff2ee6f0 | account-keys | Ключи площадок аккаунта «Main 2»");
        row("keys, shorter label", "ключи main", two, false,
            "Ключи · Main | accounts | ff2ee6f0 | account-keys | Ключи площадок аккаунта «Main»");
        // The digit stands directly after "main", so the label is not a whole word and no account
        // is named.
        row("keys, no whole word", "ключи main2", two, false, "");
        row("keys alone", "ключи", two, false, "");
        // Only "Main" exists here. The blank and the 2 after it are two leftover characters, which
        // are tolerated; the next row leaves three and opens nothing.
        row("log, two characters after", "журнал main 2", Accounts::main, false,
            "Журнал · Main | accounts | ffa3b0c2 | account-log | Журнал аккаунта «Main»");
        row("log, three characters after", "журнал main 22", Accounts::main, false, "");
        row("log of the account", "журнал аккаунта main", Accounts::main, false,
            "Журнал · Main | accounts | ffa3b0c2 | account-log | Журнал аккаунта «Main»");
        row("venue keys, asked", "ключи площадок main?", Accounts::main, false,
            "Ключи · Main | accounts | ff2ee6f0 | account-keys | Ключи площадок аккаунта «Main»");
        row("guard main", "guard main", Accounts::mainAndSpare, false,
            "Steam · Main | accounts | ff2ee6f0 | steam-account | Steam аккаунта «Main»");
        row("стим main", "стим main", Accounts::mainAndSpare, false,
            "Steam · Main | accounts | ff2ee6f0 | steam-account | Steam аккаунта «Main»");
        row("код стим main", "код стим main", Accounts::mainAndSpare, false,
            "Steam · Main | accounts | ff2ee6f0 | steam-account | Steam аккаунта «Main»");
        // Either word before the name opens the Steam piece in the rows above, but both together
        // do not.
        row("steam guard main", "steam guard main", Accounts::mainAndSpare, false, "");
        row("inventory", "покажи инвентарь spare", Accounts::mainAndSpare, false,
            "Инвентарь · Spare | skins | ff9d7bff | inventory | Инвентарь и предметы аккаунта «Spare»");
        row("account", "аккаунт spare", Accounts::mainAndSpare, false,
            "Аккаунт «Spare» | accounts | ff2ee6f0 | account | Аккаунт «Spare»");
        row("unknown account", "ключи reserve", Accounts::mainAndSpare, false, "");
        // the payment password
        row("pay password, one account", "платёжный пароль", Accounts::main, false,
            "Платёжный пароль · Main | accounts | fff2e35c | pay-password | Платёжный пароль аккаунта «Main»");
        // Without a name neither account is picked; the card leads to the account list instead.
        row("pay password, two accounts", "платёжный пароль", two, false,
            "Выберите аккаунт — у каждого своё | accounts | ff2ee6f0 | accounts | ");
        // Spelled with "е" in place of "ё", and still recognised.
        row("pay password, named", "платежный пароль main 2", two, false,
            "Платёжный пароль · Main 2 | accounts | fff2e35c | pay-password | Платёжный пароль аккаунта «Main 2»");
        row("pay password, no accounts", "платёжный пароль", Accounts::none, false, "");
        // Steam Guard without a name
        row("steam guard, one account", "steam guard", Accounts::main, false,
            "Steam · Main | accounts | ff2ee6f0 | steam-account | Steam аккаунта «Main»");
        // Unlike the payment password, this gives no card for choosing an account: with two
        // accounts and no name nothing opens.
        row("steam guard, two accounts", "steam guard", two, false, "");
        row("bare steam, one account", "steam", Accounts::main, false, "");
        // single pieces
        row("activity", "журнал действий", two, false,
            "Журнал действий | accounts | ffa3b0c2 | activity | Кто что делал с вашими аккаунтами");
        row("blacklist", "мой чёрный список", two, false,
            "Чёрный список покупателей | accounts | ffff4f73 | blacklist | Чёрный список покупателей");
        row("security", "2fa", two, false, "Безопасность | settings | ff2ee6f0 | security | Безопасность входа");
        row("setup", "что осталось настроить", two, false,
            "Подключение по шагам | accounts | ff2ee6f0 | setup | Подключение: Steam, маркет, Guard, ключ lis-skins");
        row("steam first", "начать со стима", two, false,
            "Начать со Steam | accounts | ff2ee6f0 | steam-first | Steam до аккаунта маркета");
        row("trade rounds", "круги сделок", two, false,
            "Круги сделок | analytics | ff2ee6f0 | trade-rounds | Круги сделок: прогноз против факта");
        row("tax report", "налоговый отчёт", two, false,
            "Налоговый отчёт | report | ff45e89a | tax-report | Налоговый отчёт");
        row("results", "мои результаты", two, false, "Мои результаты | report | ff45e89a | my-results | Мои результаты");
        // the team's pieces only when the team is offered
        row("task, team", "задача 12", two, true, "Задача №12 | team | fff2e35c | team-task | Задача №12");
        // The same words as the row before. Only the offered sections differ, so the piece depends
        // on the team being there.
        row("task, no team", "задача 12", two, false, "");
        row("task #", "task #12", two, true, "Задача №12 | team | fff2e35c | team-task | Задача №12");
        row("proposal", "пр 7", two, true, "Предложение №7 | team | fff2e35c | team-proposal | Предложение №7");
        // Seven digits are too many for a task number, so the request opens nothing.
        row("seven digits", "задача 1234567", two, true, "");
        row("board", "канбан", two, true, "Доска задач | team | fff2e35c | team-board | Доска задач «Фарны»");
        row("board, no team", "канбан", two, false, "");
        row("feed", "лента команды", two, true, "Лента «Фарны» | team | fff2e35c | team-feed | Лента «Фарны»");
        row("people", "люди команды", two, true, "Люди «Фарны» | team | fff2e35c | team-people | Люди «Фарны»");
        // sections by name
        row("balance", "покажи баланс", two, false, "Балансы | balances | fff2e35c | money | Балансы аккаунтов");
        row("balance?", "баланс?", two, false, "Балансы | balances | fff2e35c | money | Балансы аккаунтов");
        // The section word sits inside a real question, which needs an answer and not a panel. A
        // bare question mark, as in the row above, does no harm.
        row("balance in a sentence", "какой у меня баланс", two, false, "");
        // The title, glyph and accent are those of the withdrawal, while the view is the same
        // money panel as for the balance.
        row("withdrawal", "withdrawal", two, false, "Вывод денег | withdraw | ff45e89a | money | Балансы аккаунтов");
        row("вывод is no word here", "вывод", two, false, "");
        row("settings", "мои настройки", two, false, "Настройки | settings | ffa3b0c2 | settings | Настройки");
        row("team, offered", "команда", two, true, "Команда | team | fff2e35c | team | «Rivud»");
        row("team, not offered", "команда", two, false, "");
        row("users, not offered", "пользователи", two, false, "");
    }
    void requests() {
        QFETCH(QString, typed);
        QFETCH(int, accounts);
        QFETCH(bool, team);
        QFETCH(QString, card);
        // The accounts must be in place before the rules run, since labels are looked up in the
        // live data.
        setAccounts(Accounts(accounts));
        QCOMPARE(shown(rulesOn(typed, team)), card);
        // A pattern that gives up looks like one that does not match, so a row expecting no card
        // could pass for the wrong reason without this check.
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    // The length is read before any pattern: 80 characters are tried, 81 are not.
    void lengthLimit_data() {
        QTest::addColumn<int>("pad");
        QTest::addColumn<bool>("opens");
        QTest::newRow("80") << 80 << true;
        QTest::newRow("81") << 81 << false;
    }
    void lengthLimit() {
        QFETCH(int, pad);
        QFETCH(bool, opens);
        setAccounts(Accounts::main);
        // "баланс" and trailing blanks the pattern allows, to the given length.
        const QString text = t8("баланс") + QString(pad - 6, QLatin1Char('!'));
        // Six letters and 74 exclamation marks make 80; one more mark makes 81.
        QCOMPARE(text.size(), pad);
        // Calls the rule directly, without heardOf(), so the text reaches it at exactly this
        // length and the rule's own limit is what is tested.
        QCOMPARE(objectWordsIntent(text, _f.live.get(), sections(false)).has_value(), opens);
    }

    // The same words open the balances in requests(), so the switched-off mode is what keeps the
    // card away.
    void chatOnlyModeOff() {
        _f.scope->scope->get<ChatOnlyMode>().set(false);
        setAccounts(Accounts::main);
        QVERIFY(!objectWordsIntent(t8("покажи баланс"), _f.live.get(), sections(false)));
    }

    void accountNamed_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");  // empty: none
        // Case is ignored in the search, but the account comes back with its label as stored.
        QTest::newRow("longest wins") << QStringList{"Main", "Main 2"} << "ключи MAIN 2" << "Main 2";
        QTest::newRow("first of equal") << QStringList{"abc", "ABC"} << "abc" << "abc";
        QTest::newRow("digit after") << QStringList{"Main"} << "main2" << "";
        // A hyphen or an underscore next to the label counts as part of the word, just as a digit
        // does.
        QTest::newRow("hyphen before") << QStringList{"Main"} << "x-main" << "";
        QTest::newRow("underscore after") << QStringList{"Main"} << "main_x" << "";
        // The label is matched literally although "+" and the brackets have a meaning in patterns.
        // It also ends in a bracket, so the end of the name cannot depend on a letter being there.
        QTest::newRow("pattern characters") << QStringList{"a+b (1)"} << "ключи a+b (1)" << "a+b (1)";
        QTest::newRow("dot is no wildcard") << QStringList{"a.b"} << "axb" << "";
        // A label of blanks is passed over. Trimmed to nothing, it would otherwise be found in any
        // text.
        QTest::newRow("blank label") << QStringList{"  ", "Main"} << "main" << "Main";
        QTest::newRow("emoji label") << QStringList{t8("💰 Bank")} << t8("ключи 💰 bank") << t8("💰 Bank");
        // Blanks around the label are ignored for the search, while the returned account keeps
        // them.
        QTest::newRow("trimmed label") << QStringList{" Main "} << "журнал main" << " Main ";
    }
    void accountNamed() {
        QFETCH(QStringList, labels);
        QFETCH(QString, text);
        QFETCH(QString, named);
        std::vector<MarketAccount> accounts;
        for (const QString& l : labels) {
            // All the accounts share one id, so the label is what tells them apart in the result.
            MarketAccount a = liveAccount("x", true);
            a.label = l;
            accounts.push_back(a);
        }
        const std::optional<MarketAccount> got = accountNamedIn(text, accounts);
        QCOMPARE(got ? got->label : QString(), named);
    }

    // The label patterns of an account set are compiled once, not per request, and afresh for a new set.
    void labelPatternsPerAccountSet() {
        setAccounts(Accounts::mainAndMain2);
        // Compiles the patterns ahead of time, so the size taken next is the baseline for the
        // requests below.
        warmObjectWords(_f.live.get());
        const int compiled = Patterns::cacheSize();
        // Covers a name that is found, one with leftover characters, a request without a name and
        // one that names no account, since each can take a different way through the patterns.
        for (const char* typed : {"ключи main", "журнал main 2", "платёжный пароль", "ключи main2"})
            (void)rulesOn(t8(typed), false);
        // This is the size of the whole cache, so any pattern first compiled by a request would
        // show up here, not just those of the labels.
        QCOMPARE(Patterns::cacheSize(), compiled);
        // A new label in place of the old set. Patterns kept from "Main" and "Main 2" would not
        // find it.
        MarketAccount other = liveAccount("a9", true);
        other.label = QStringLiteral("Reserve-9");
        _f.live->setAccounts({other}, 0);
        QCOMPARE(shown(rulesOn(t8("ключи reserve-9"), false)),
                 t8("Ключи · Reserve-9 | accounts | ff2ee6f0 | account-keys | Ключи площадок аккаунта «Reserve-9»"));
    }

    // What each opened panel is handed.
    void panelsGetTheirArguments() {
        setAccounts(Accounts::mainAndMain2);
        // A failed check inside the lambda leaves only the lambda, and the test goes on. The count
        // of four below therefore has to come before the list is indexed.
        const auto build = [this](const char* typed, bool team = false) {
            const std::optional<IntentAnswer> card = rulesOn(t8(typed), team);
            QVERIFY(card);
            // build() is what calls the recorder; making the card alone records nothing. The
            // pointer deletes the parentless widget.
            std::unique_ptr<QWidget> panel(std::get<InlineViewLine>(card->lines[0]).build());
            QVERIFY(panel);
        };
        build("ключи main 2");
        build("как добавить аккаунт");
        build("перевод между аккаунтами");
        build("задача 12", true);
        QCOMPARE(wordAsks().size(), 4);
        QCOMPARE(wordAsks()[0].kind, QStringLiteral("account-keys"));
        // Checked before it is dereferenced in the next line: a record of another type would give
        // nothing to compare.
        QVERIFY(wordAsks()[0].recordAs<AccountPanelArgs>());
        QCOMPARE(*wordAsks()[0].recordAs<AccountPanelArgs>(), (AccountPanelArgs{"a2", "Main 2"}));
        // The id is handed over twice, in the typed record and under a named key, and both must
        // agree.
        QCOMPARE(wordAsks()[0].args.value(QStringLiteral("accountId")).toString(), QStringLiteral("a2"));
        QCOMPARE(wordAsks()[1].kind, QStringLiteral("accounts"));
        QCOMPARE(wordAsks()[1].args.value(QStringLiteral("adding")).toBool(), true);
        QCOMPARE(wordAsks()[2].kind, QStringLiteral("money"));
        QVERIFY(wordAsks()[2].recordAs<MoneyPanelArgs>());
        // The request was for a transfer, yet the panel is opened with neither flag set.
        QVERIFY(!wordAsks()[2].recordAs<MoneyPanelArgs>()->withdraw);
        QVERIFY(!wordAsks()[2].recordAs<MoneyPanelArgs>()->transfer);
        QCOMPARE(wordAsks()[3].kind, QStringLiteral("team-task"));
        QCOMPARE(wordAsks()[3].args.value(QStringLiteral("number")).toLongLong(), 12);
    }

    // The typed requests through the whole chain in chat-only mode: the object and trading words
    // answer at their places (rules 3, 8 and 10), before the rules that would read the same words
    // otherwise; the others are left to the rest of the chain.
    void typedThroughTheChain_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("title");  // empty: none of these rules answers
        QTest::addColumn<QString>("topic");
        const auto row = [](const char* typed, bool team, const char* title, const char* topic = "") {
            // The row name gets ", team" added, so the two rows for "задача 12" can be told apart
            // in the output.
            QTest::newRow(qPrintable(t8(typed) + (team ? QStringLiteral(", team") : QString())))
                << t8(typed) << team << t8(title) << t8(topic);
        };
        row("как добавить аккаунт?", false, "Добавить аккаунт маркета");
        row("перевод между аккаунтами", false, "Перевод между аккаунтами");
        row("ключи main 2", false, "Ключи · Main 2");
        row("ключи main2", false, "");
        row("steam guard main", false, "");
        row("платёжный пароль", false, "Выберите аккаунт — у каждого своё");
        row("задача 12", false, "");
        row("задача 12", true, "Задача №12");
        row("покажи баланс", false, "Балансы");
        row("какой у меня баланс", false, "");
        row("арбитраж через стим", false, "Арбитраж Steam");
        // The same words as the row above behind "what is": now it asks for an explanation, so
        // these rules leave it to the rest of the chain.
        row("что такое арбитраж через стим", false, "");
        // Here the answer also leaves a topic in the memory, which the last check of the test
        // reads.
        row("сделки перед ростом", false, "Сделки: перед ростом", "deals");
        row("мои звёздочки", false, "Избранные сделки", "deals");
        // The item name is carried from the request into the title, in lower case.
        row("take ak-47 redline off the sale", false, "Снять с продажи: ak-47 redline");
        row("продажи за год", false, "");
        row("путь денег", false, "Путь денег");
        row("застрявший товар", false, "Застрявший товар");
        row("залежалось", false, "Что залежалось");
        // Words the foreign-word table rewrites are read as typed too.
        row("cost report", false, "Пополнения и курс");
        row("show cost report", false, "Пополнения и курс");
        row("deposits", false, "Пополнения и курс");
        // The security settings, not the settings as a whole nor a risk question.
        row("настройки безопасности", false, "Безопасность");
        row("открой настройки безопасности", false, "Безопасность");
        row("security settings", false, "Безопасность");
        row("налаштування безпеки", false, "Безопасность");
        row("настройки", false, "Настройки");
    }
    void typedThroughTheChain() {
        QFETCH(QString, typed);
        QFETCH(bool, team);
        QFETCH(QString, title);
        QFETCH(QString, topic);
        setAccounts(Accounts::mainAndMain2);
        const QList<ShellApp> offered = sections(team);
        // The chain gets both the cleaned and the typed text, for the same reason as rulesOn()
        // tries both.
        const quandrel::chain::ChainAnswer read = quandrel::chain::runChain(heardOf(typed), typed, _f.live.get(), offered);
        // An answer from any other rule counts as none, so an empty title in the table means "not
        // from these rules" and not "no answer".
        const bool ours = read.rule == 3 || read.rule == 8 || read.rule == 10;
        QCOMPARE(ours ? read.card.title : QString(), title);
        // A new memory for each row, so the topic can only come from this request.
        OracleMemory memory;
        const QList<IntentAnswer> answers = understandAll(typed, _f.live.get(), offered, memory);
        // Holds for the rows without a title too: the request is still answered exactly once.
        QCOMPARE(answers.size(), 1);
        if (title.isEmpty()) return;
        QCOMPARE(answers[0].title, title);
        QCOMPARE(memory.topic.value_or(QString()), topic);
    }

    // Requests no rule may stumble on: a panel or none, never a crash.
    void badInput_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("81 characters") << QString(81, QLatin1Char('a'));
        QTest::newRow("emoji only") << t8("💰💰💰");
        // The emoji takes two UTF-16 units, so with the blank three units follow the label, as
        // many as in the refused "журнал main 22".
        QTest::newRow("emoji after the words") << t8("ключи main 💰");
        // A high surrogate without its partner is not well-formed UTF-16, and the row must still
        // leave no failed pattern behind.
        QTest::newRow("lone surrogate") << t8("ключи ") + QChar(0xD800);
        // Twenty digits, more than a signed 64-bit number can hold, so the request must be turned
        // down and not opened with a wrong number.
        QTest::newRow("digits of a task, huge") << t8("задача 99999999999999999999");
        QTest::newRow("only punctuation") << t8("?!.");
        QTest::newRow("empty") << QString();
    }
    void badInput() {
        QFETCH(QString, typed);
        setAccounts(Accounts::mainAndMain2);
        // The team is offered here, so the huge task number is refused for its digits and not
        // because the section is absent.
        QCOMPARE(shown(rulesOn(typed, true)), QString());
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QUANDREL_TEST(TstObjectWords);
#include "tst_object_words.moc"
