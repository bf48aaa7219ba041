// The warning help: every type of the table with its title and buttons, unknown and broken
// entries, the explanation card's order, counts, buttons and accent, the reading of a request
// that names or quotes a warning, the stop reasons and the card on stopped accounts.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/talk/talk_answers.h"
#include "test_registry.h"
#include "utils/server_hosts.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

Json issue(const char* type, const char* severity = "warning", const char* account = nullptr,
           const char* label = nullptr, const char* message = nullptr) {
    Json i = Json::object();
    if (type) i["type"] = type;
    if (severity) i["severity"] = severity;
    if (account) i["accountId"] = account;
    if (label) i["accountLabel"] = label;
    if (message) i["message"] = message;
    return i;
}

QStringList pairsOf(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines) {
        if (const auto* d = std::get_if<DetailLine>(&l)) out << d->text + QStringLiteral("|") + d->detail.value_or("-");
    }
    return out;
}

QStringList urlsOf(const IntentAnswer& a) {
    QStringList out;
    for (const IntentStep& s : a.steps) {
        if (s.url) out << *s.url;
    }
    return out;
}

MarketAccount account(const char* id, bool running) {
    MarketAccount a = liveAccount(id, running);
    a.label = QString::fromLatin1(id);
    return a;
}

}  // namespace

class TstAlertHelp final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    void cleanup() { _f.done(); }

    void table_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("steps");
        const auto row = [](const char* type, const char* title, QStringList steps) {
            QTest::newRow(type) << QString::fromLatin1(type) << QString::fromUtf8(title) << steps;
        };
        const QString acc = "*Аккаунты>accounts";
        const QString skins = "*Скины>skins";
        const QString health = "Внимание>health";
        row("bot_stopped", "Бот должен работать, но не запущен", {"*Запустить!startAll", "Аккаунты>accounts"});
        row("needs_relogin", "Steam просит войти снова", {acc});
        row("steam_session_stale", "Сессия Steam давно не подтверждалась", {acc});
        row("no_steam_guard", "Steam Guard не подключён", {acc, "Что такое Steam Guard?что такое steam guard"});
        row("steam_inventory_private", "Инвентарь Steam закрыт", {"*Приватность в Steam", acc});
        row("api_key_revoked", "Маркет не принимает API-ключ", {acc, "Ключ на маркете"});
        row("sales_cancelled_often", "Много отменённых продаж", {acc, health});
        row("skin_undeliverable", "Скин не удаётся передать", {skins});
        row("sales_stalled", "Продажи встали", {skins});
        row("inventory_nearly_full", "Инвентарь Steam почти заполнен", {skins, acc});
        row("stuck_confirmation", "Сделка ждёт подтверждения", {acc});
        row("unreconciled_sale", "Продажа не стала обменом", {health});
        row("declined_trade", "Покупатель не принял обмен", {health});
        row("trade_hold_detected", "Steam задержал обмен", {acc});
        row("steam_trade_restricted", "Steam запретил обмены", {acc});
        row("account_rate_limited_backoff", "Маркет ограничил частоту запросов", {acc});
        row("stranded_listings", "Лоты без работающего бота", {"*Запустить!startAll", "Аккаунты>accounts"});
        row("orphaned_listings", "Лоты без ценовой политики", {skins});
        row("stale_listing", "Давно не продаётся", {skins, "Почему не продаётся?почему не продаётся"});
        row("stale_listing_market_active", "Давно не продаётся, а рынок продаёт", {skins});
        row("stale_listing_confirmed_cold", "Спроса нет", {skins});
        row("price_trend_alert", "Резкое движение цены", {skins});
        row("holdings_unverified", "Steam не отдал инвентарь целиком", {health});
        row("inventory_history_unreadable", "Steam не отдал историю", {health});
        row("blocked_buyer_sale", "Покупатель из чёрного списка", {health});
    }
    void table() {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QStringList, steps);
        const AlertHelp h = helpFor(issue(type.toStdString().c_str()));
        QCOMPARE(h.title, title);
        IntentAnswer shown;
        shown.steps = h.steps;
        QCOMPARE(stepsOf(shown), steps);
        QVERIFY(!h.what.isEmpty() && !h.fix.isEmpty());
        for (const IntentStep& s : h.steps) QVERIFY(!s.danger);
    }

    void tableIsWhole() {
        const QStringList types = alertHelpTypes();
        QCOMPARE(types.size(), 25);
        QCOMPARE(types.first(), QStringLiteral("bot_stopped"));
        QCOMPARE(types.last(), QStringLiteral("blocked_buyer_sale"));
    }

    // The market's host and the outside pages come from the host table.
    void hostsAndPages() {
        const AlertHelp key = helpFor(issue("api_key_revoked"));
        QVERIFY(key.what.startsWith(kMarketHost + QStringLiteral(" отвергает ключ")));
        QCOMPARE(key.fix, QStringLiteral("Выпустите новый ключ на ") + kMarketHost + QStringLiteral(" и замените его в карточке аккаунта."));
        QCOMPARE(key.steps.at(1).url, std::optional<QString>(kMarketAddress + QStringLiteral("/ru/api")));
        const AlertHelp privacy = helpFor(issue("steam_inventory_private"));
        QCOMPARE(privacy.steps.at(0).url, std::optional<QString>(kSteamCommunityAddress + QStringLiteral("/my/edit/settings")));
        QCOMPARE(helpFor(issue("blocked_buyer_sale")).fix, QStringLiteral("Разберитесь с продажей вручную на ") + kMarketHost + QStringLiteral("."));
        QVERIFY(helpFor(issue("unreconciled_sale")).fix.contains(kMarketHost));
    }

    // A start button of a warning about one account starts that account only.
    void startOneAccount_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("action");
        QTest::newRow("bot_stopped on a2") << "bot_stopped" << "a2" << "start:a2";
        QTest::newRow("stranded on a1") << "stranded_listings" << "a1" << "start:a1";
        QTest::newRow("no account") << "bot_stopped" << "" << "startAll";
    }
    void startOneAccount() {
        QFETCH(QString, type);
        QFETCH(QString, account);
        QFETCH(QString, action);
        const std::string id = account.toStdString();
        const AlertHelp h = helpFor(issue(type.toStdString().c_str(), "error", id.empty() ? nullptr : id.c_str()));
        QCOMPARE(h.steps.first().action->text(), action);
    }

    // A type the table lacks, or an entry with no type or no message, is a plain warning.
    void unknownEntries_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("what");
        QTest::newRow("unknown type") << QByteArray(R"({"type":"new_kind","message":"  Свой текст сервера  "})")
                                      << QString("Свой текст сервера");
        QTest::newRow("blank message") << QByteArray(R"({"type":"new_kind","message":"   "})")
                                       << QString("Бот заметил то, что требует внимания.");
        QTest::newRow("no type") << QByteArray(R"({"message":"Текст"})") << QString("Текст");
        QTest::newRow("type a number") << QByteArray(R"({"type":5,"message":7})") << QString("7");
        QTest::newRow("empty object") << QByteArray("{}") << QString("Бот заметил то, что требует внимания.");
        QTest::newRow("not an object") << QByteArray(R"(["needs_relogin"])") << QString("Бот заметил то, что требует внимания.");
    }
    void unknownEntries() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, what);
        const AlertHelp h = helpFor(Json::parse(entry.toStdString()));
        QCOMPARE(h.title, QStringLiteral("Предупреждение"));
        QCOMPARE(h.what, what);
        QCOMPARE(h.fix, QStringLiteral("Подробности и что сделать — в разделе «Внимание»."));
        IntentAnswer shown;
        shown.steps = h.steps;
        QCOMPARE(stepsOf(shown), QStringList{"*Внимание>health"});
    }

    void noWarnings_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("empty") << QByteArray("[]");
        QTest::newRow("only non-objects") << QByteArray(R"([1, "needs_relogin", null, []])");
    }
    void noWarnings() {
        QFETCH(QByteArray, list);
        std::vector<Json> entries;
        for (const Json& e : Json::parse(list.toStdString())) entries.push_back(e);
        const IntentAnswer a = explainAlertCard(entries);
        QCOMPARE(a.title, QStringLiteral("Сейчас предупреждений нет"));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(a.glyph, QStringLiteral("health"));
        QCOMPARE(linesOf(a), QStringList{"Всё работает. Если что-то случится, zirudorа скажет и объяснит, что делать."});
        QCOMPARE(stepsOf(a), (QStringList{"Что с аккаунтами?что с аккаунтами", "Лучшие сделки?лучшие сделки"}));
    }

    // Five warnings, two of them errors: the errors come first, two more are counted.
    void errorsFirst() {
        const IntentAnswer a = explainAlertCard({issue("stale_listing", "warning", "a1", "alpha"), Json(7),
                                                 issue("needs_relogin", "error", "a2", "beta"),
                                                 issue("price_trend_alert", "warning"),
                                                 issue("api_key_revoked", "error", "a2", "beta"),
                                                 issue("declined_trade", "warning", "a1", "alpha")});
        QCOMPARE(a.title, QStringLiteral("5 предупреждений: что это и что делать"));
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));
        QCOMPARE(pairsOf(a), (QStringList{"1. Steam просит войти снова|beta", "2. Маркет не принимает API-ключ|beta",
                                          "3. Давно не продаётся|alpha"}));
        QCOMPARE(linesOf(a).last(), QStringLiteral("И ещё 2 — в разделе «Внимание»"));
        QCOMPARE(a.basis, AnswerBasis::figures);
        QVERIFY(!a.notUnderstood);
        QVERIFY(a.steps.size() <= 4);
        QCOMPARE(stepsOf(a), (QStringList{"*Аккаунты>accounts", "Ключ на маркете", "Скины>skins",
                                          "Почему не продаётся?почему не продаётся"}));
    }

    // Shared labels show once; only the first button stays primary; "Внимание" is added once.
    void buttonsOnce_data() {
        QTest::addColumn<QByteArray>("types");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("both offer accounts") << QByteArray("sales_cancelled_often needs_relogin")
                                             << QStringList{"*Аккаунты>accounts", "Внимание>health"};
        QTest::newRow("no health button") << QByteArray("needs_relogin stuck_confirmation")
                                          << QStringList{"*Аккаунты>accounts", "Внимание>health"};
        QTest::newRow("later primary made plain") << QByteArray("skin_undeliverable needs_relogin")
                                                  << QStringList{"*Скины>skins", "Аккаунты>accounts", "Внимание>health"};
        QTest::newRow("one entry, health added") << QByteArray("needs_relogin")
                                                 << QStringList{"*Аккаунты>accounts", "Внимание>health"};
        QTest::newRow("cut at four") << QByteArray("stale_listing no_steam_guard inventory_nearly_full")
                                     << QStringList{"*Скины>skins", "Почему не продаётся?почему не продаётся",
                                                    "Аккаунты>accounts", "Что такое Steam Guard?что такое steam guard"};
    }
    void buttonsOnce() {
        QFETCH(QByteArray, types);
        QFETCH(QStringList, steps);
        std::vector<Json> entries;
        for (const QByteArray& t : types.split(' ')) entries.push_back(issue(t.constData()));
        QCOMPARE(stepsOf(explainAlertCard(entries)), steps);
    }

    void oneEntry_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QRgb>("accent");
        QTest::newRow("with a label")
            << QByteArray(R"({"type":"declined_trade","severity":"warning","accountLabel":"alpha"})")
            << QStringList{"Аккаунт — alpha",
                           "Что это: Предмет цел. Бот сам отправит обмен ещё раз, если продажа всё ещё в силе.",
                           "Что сделать: Обычно ничего делать не нужно. Если маркет продажу отменил — предмет выставится заново."}
            << QRgb(0xFFF2E35C);
        QTest::newRow("an error without a label")
            << QByteArray(R"({"type":"trade_hold_detected","severity":"error"})")
            << QStringList{"Что это: Steam удерживает предмет (трейд-холд) — так бывает после смены пароля, почты или аутентификатора.",
                           "Что сделать: Проверьте безопасность аккаунта Steam. Холд снимется сам к указанной дате."}
            << QRgb(0xFFFF4F73);
    }
    void oneEntry() {
        QFETCH(QByteArray, entry);
        QFETCH(QStringList, lines);
        QFETCH(QRgb, accent);
        const IntentAnswer a = explainAlertCard({Json::parse(entry.toStdString())});
        QCOMPARE(linesOf(a), lines);
        QCOMPARE(a.accent, accent);
        QCOMPARE(a.title, helpFor(Json::parse(entry.toStdString())).title);
    }

    void onlyKnown() {
        const IntentAnswer a = explainAlertCard({Json{{"type", "no_steam_guard"}}}, true);
        QCOMPARE(a.title, QStringLiteral("Steam Guard не подключён"));
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
        QCOMPARE(linesOf(a).last(), QStringLiteral("Сейчас такого предупреждения у вас нет."));
        QCOMPARE(stepsOf(a), (QStringList{"*Аккаунты>accounts", "Что такое Steam Guard?что такое steam guard"}));
    }

    void typeNamed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("type");
        const auto row = [](const char* text, const char* type) {
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromLatin1(type);
        };
        row("что значит войти снова", "needs_relogin");
        row("сессия steam истекла что делать", "needs_relogin");
        row("давно не подтверждалась сессия", "steam_session_stale");
        row("steam guard не подключен", "no_steam_guard");
        row("аккаунт без мафайла", "no_steam_guard");
        row("инвентарь закрыт", "steam_inventory_private");
        row("api-ключ не работает", "api_key_revoked");
        row("отменяются продажи", "sales_cancelled_often");
        row("не удается передать скин", "skin_undeliverable");
        row("ждет подтверждения", "stuck_confirmation");
        row("продажа не стала трейдом", "unreconciled_sale");
        row("покупатель отклонил обмен", "declined_trade");
        row("что такое трейд-холд", "trade_hold_detected");
        row("steam не дает торговать", "steam_trade_restricted");
        row("ошибка 429 что делать", "account_rate_limited_backoff");
        row("ошибка 4290", "");
        row("лоты без политики", "orphaned_listings");
        row("лоты без бота", "stranded_listings");
        row("бот не запущен", "bot_stopped");
        // the first pattern in the order wins
        row("релогин и api ключ", "needs_relogin");
        row("как дела", "");
    }
    void typeNamed() {
        QFETCH(QString, text);
        QFETCH(QString, type);
        QCOMPARE(alertTypeNamed(text).value_or(QString()), type);
    }

    void bare_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bare");
        QTest::newRow("marks and case") << "  Ёлка, «Склад» — 93%!  " << "елка склад 93";
        QTest::newRow("emoji between words") << "a😀b" << "a b";
        QTest::newRow("nothing but marks") << "?!—" << "";
    }
    void bare() {
        QFETCH(QString, text);
        QFETCH(QString, bare);
        QCOMPARE(bareText(text), bare);
    }

    // rows: the messages of the health list, "-" for none; picked: the index that wins, -1 for none.
    void quoted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("picked");
        const QStringList two{"Инвентарь «Склада кейсов» заполнен на 93% — новые покупки скоро некуда будет принять.",
                              "AWP | Asiimov висит на витрине 12 дней без продажи."};
        QTest::newRow("core of 12 characters") << "что значит заполнен на 93%" << two << 0;
        QTest::newRow("core too short") << "что значит на 93%" << two << -1;
        QTest::newRow("many words") << "почему asiimov висит столько дней витрине" << two << 1;
        QTest::newRow("two words pick none") << "висит дней" << two << -1;
        QTest::newRow("equal scores: the first") << "что значит висит на витрине"
                                                 << QStringList{"Кейс висит на витрине давно", "Нож висит на витрине давно"}
                                                 << 0;
        QTest::newRow("blank messages skipped") << "что значит висит на витрине"
                                                << QStringList{"-", "   ", "Нож висит на витрине давно"} << 2;
    }
    void quoted() {
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        QFETCH(int, picked);
        std::vector<Json> list;
        for (const QString& m : messages) {
            Json e = issue("stale_listing");
            if (m != QStringLiteral("-")) e["message"] = m.toStdString();
            list.push_back(e);
        }
        _f.live->setIssues(list);
        const std::optional<Json> found = quotedIssue(text, *_f.live);
        if (picked < 0) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(*found, list.at(size_t(picked)));
    }

    // alertFirst answers only a request about a warning the user has.
    void alertFirstCases_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("quoted by words") << "Что значит «Steam просит войти снова»?" << "Steam просит войти снова";
        QTest::newRow("named, held twice") << "что делать с релогином" << "2 предупреждения: что это и что делать";
        QTest::newRow("named, not held") << "что значит steam guard не подключен" << "";
        QTest::newRow("quoted") << "что значит висит на витрине 12 дней" << "Давно не продаётся";
        QTest::newRow("no explain words") << "релогин" << "";
        QTest::newRow("explain, no type") << "что значит это слово" << "";
    }
    void alertFirstCases() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        _f.live->setIssues({issue("needs_relogin", "error", "a2", "beta", "Steam просит войти заново на beta"),
                            issue("stale_listing", "warning", "a1", "alpha", "AWP | Asiimov висит на витрине 12 дней без продажи."),
                            issue("needs_relogin", "warning", "a1", "alpha")});
        const std::optional<IntentAnswer> a = alertFirst(text, _f.live.get());
        QCOMPARE(a ? a->title : QString(), title);
    }

    void alertFirstWithoutWarnings() {
        QVERIFY(!alertFirst(QStringLiteral("что значит релогин"), _f.live.get()));
        QVERIFY(!alertFirst(QStringLiteral("что значит релогин"), nullptr));
        // a request beyond the router's cut is read no further
        _f.live->setIssues({issue("needs_relogin")});
        QVERIFY(!alertFirst(QString(4000, QLatin1Char('x')) + QStringLiteral(" что значит релогин"), _f.live.get()));
        QVERIFY(alertFirst(QStringLiteral("что значит релогин ") + QString(4000, QLatin1Char('x')), _f.live.get()));
    }

    void stopReasons_data() {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QByteArray>("types");
        QTest::addColumn<QString>("reason");
        // setup: 0 fine, 1 key not working, 2 pay password failed, 3 relogin, 4 key state unknown
        QTest::newRow("fine") << 0 << QByteArray() << "";
        QTest::newRow("key flag") << 1 << QByteArray() << "маркет не принимает API-ключ — замените его";
        QTest::newRow("key unknown is fine") << 4 << QByteArray() << "";
        QTest::newRow("key entry") << 0 << QByteArray("api_key_revoked") << "маркет не принимает API-ключ — замените его";
        QTest::newRow("pay password") << 2 << QByteArray() << "неверный платёжный пароль — сохраните правильный";
        QTest::newRow("relogin flag") << 3 << QByteArray() << "Steam просит войти снова";
        QTest::newRow("relogin entry") << 0 << QByteArray("needs_relogin") << "Steam просит войти снова";
        QTest::newRow("restricted") << 0 << QByteArray("steam_trade_restricted") << "Steam запретил обмены до даты";
        QTest::newRow("key before restricted") << 1 << QByteArray("steam_trade_restricted")
                                               << "маркет не принимает API-ключ — замените его";
        QTest::newRow("other warning") << 0 << QByteArray("stale_listing") << "";
    }
    void stopReasons() {
        QFETCH(int, setup);
        QFETCH(QByteArray, types);
        QFETCH(QString, reason);
        MarketAccount a = account("a1", false);
        if (setup == 1) a.marketKeyWorking = false;
        if (setup == 2) a.payPasswordCheckStatus = QStringLiteral("failed");
        if (setup == 3) a.steamSessionNeedsRelogin = true;
        if (setup == 4) a.marketKeyWorking = std::nullopt;
        std::vector<Json> entries;
        for (const QByteArray& t : types.split(' ')) {
            if (!t.isEmpty()) entries.push_back(issue(t.constData()));
        }
        QCOMPARE(stopReason(a, entries).value_or(QString()), reason);
    }

    void whyStoppedNoAccounts() {
        const IntentAnswer a = whyStoppedCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Аккаунтов пока нет — боту нечем торговать"));
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
        QCOMPARE(a.glyph, QStringLiteral("accounts"));
        QCOMPARE(linesOf(a), QStringList{QStringLiteral("Добавьте аккаунт ") + kMarketHost + QStringLiteral(", и бот начнёт работать.")});
        QCOMPARE(stepsOf(a), (QStringList{"*Аккаунты>accounts", "С чего начать?что мне сделать дальше"}));
    }

    void whyStoppedAllRunning_data() {
        QTest::addColumn<int>("warnings");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("no warnings") << 0 << QStringList{} << QStringList{"Аккаунты>accounts"};
        QTest::newRow("two warnings") << 2 << QStringList{"Но есть предупреждения: 2"}
                                      << QStringList{"*Что делать?что делать с ошибкой", "Аккаунты>accounts"};
    }
    void whyStoppedAllRunning() {
        QFETCH(int, warnings);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        _f.live->setAccounts({account("a1", true), account("a2", true)}, 0);
        std::vector<Json> list;
        for (int i = 0; i < warnings; ++i) list.push_back(issue("stale_listing"));
        _f.live->setIssues(list);
        const IntentAnswer a = whyStoppedCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Бот работает на всех аккаунтах (2)"));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(linesOf(a), lines);
        QCOMPARE(stepsOf(a), steps);
    }

    // Six stopped accounts, one with a rejected key: five shown, the reason line, start the rest.
    void whyStoppedSix() {
        std::vector<MarketAccount> list{account("run", true)};
        for (int i = 1; i <= 6; ++i) list.push_back(account(QByteArray("s" + QByteArray::number(i)).constData(), false));
        list[1].marketKeyWorking = false;
        _f.live->setAccounts(list, 0);
        const IntentAnswer a = whyStoppedCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Остановлено 6 из 7"));
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));
        QCOMPARE(pairsOf(a), (QStringList{"s1|маркет не принимает API-ключ — замените его", "s2|остановлен — можно запустить",
                                          "s3|остановлен — можно запустить", "s4|остановлен — можно запустить",
                                          "s5|остановлен — можно запустить"}));
        const QStringList lines = linesOf(a);
        QCOMPARE(lines.at(5), QStringLiteral("И ещё 1 — в «Аккаунтах»"));
        QCOMPARE(lines.at(6), QStringLiteral("Пока причина не устранена, запуск не поможет: исправьте её в карточке аккаунта."));
        QCOMPARE(stepsOf(a), (QStringList{"*Запустить остановленные!startAll", "Аккаунты>accounts"}));
    }

    // The start button of one startable account starts that account alone.
    void whyStoppedOneStartable_data() {
        QTest::addColumn<bool>("betaRelogin");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("title");
        QTest::newRow("one can start")
            << false << QStringList{"beta|Steam просит войти снова", "gamma|остановлен — можно запустить"}
            << QStringList{"*Запустить остановленные!start:gamma", "Аккаунты>accounts", "Что делать с ошибками?что делать с ошибкой"}
            << "Остановлено 2 из 3";
        QTest::newRow("none can start")
            << true << QStringList{"beta|Steam просит войти снова", "gamma|Steam запретил обмены до даты"}
            << QStringList{"*Аккаунты>accounts", "Что делать с ошибками?что делать с ошибкой"} << "Остановлено 2 из 3";
    }
    void whyStoppedOneStartable() {
        QFETCH(bool, betaRelogin);
        QFETCH(QStringList, pairs);
        QFETCH(QStringList, steps);
        QFETCH(QString, title);
        MarketAccount beta = account("beta", false);
        beta.steamSessionNeedsRelogin = true;
        _f.live->setAccounts({account("alpha", true), beta, account("gamma", false)}, 0);
        std::vector<Json> list{issue("stale_listing", "warning", "alpha")};
        if (betaRelogin) list.push_back(issue("steam_trade_restricted", "error", "gamma"));
        _f.live->setIssues(list);
        const IntentAnswer a = whyStoppedCard(*_f.live);
        QCOMPARE(a.title, title);
        QCOMPARE(pairsOf(a), pairs);
        QCOMPARE(stepsOf(a), steps);
        QCOMPARE(linesOf(a).contains(QStringLiteral("Пока причина не устранена, запуск не поможет: исправьте её в карточке аккаунта.")),
                 true);
    }

    void whyStoppedAll() {
        _f.live->setAccounts({account("a1", false)}, 0);
        const IntentAnswer a = whyStoppedCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Бот остановлен на всех аккаунтах"));
        QCOMPARE(stepsOf(a), (QStringList{"*Запустить остановленные!start:a1", "Аккаунты>accounts"}));
        QVERIFY(!linesOf(a).contains(QStringLiteral("Пока причина не устранена, запуск не поможет: исправьте её в карточке аккаунта.")));
    }
};

QUANDREL_TEST(TstAlertHelp);
#include "tst_alert_help.moc"
