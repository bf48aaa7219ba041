// An account's one problem by its fixed priority, and the one order of accounts in every list.
#include <QtTest>

#include "models/account_problem.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The source strings are UTF-8; this keeps the Cyrillic in the expected texts intact.
QString apU8(const char* text) { return QString::fromUtf8(text); }

// Starts from a running account with no trouble and lays extra over it key by key. Since this
// comes after the id, extra can replace any field, and a nested object is replaced whole.
MarketAccount problemAccount(const char* id, Json extra = Json::object()) {
    Json a = Json::parse(R"({"label":"A","currency":"RUB","useLegacyPing":false,"createdAt":"2026-09-14T12:40:00Z",
                             "running":true})");
    a["id"] = id;
    for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
    return MarketAccount::fromJson(a);
}

// The label is the same for all blockers, so only the account id can tie one to its account.
Blocker problemBlocker(const char* kind, const char* account, const char* message) {
    return Blocker::fromJson(Json{{"kind", kind}, {"accountId", account}, {"accountLabel", "A"}, {"message", message}});
}

// The detection time is the same for all issues, so it cannot decide between two of them.
HealthIssue problemIssue(const char* type, const char* severity, const char* account, const char* message) {
    return HealthIssue::fromJson(Json{{"type", type},
                                      {"severity", severity},
                                      {"accountId", account},
                                      {"message", message},
                                      {"detectedAt", "2026-12-19T10:00:00Z"}});
}

using Blockers = QList<Blocker>;
using Issues = std::vector<HealthIssue>;

}  // namespace

// Lets the table columns hold these types. The macro has to stand at global scope, outside the
// unnamed namespace above.
Q_DECLARE_METATYPE(MarketAccount)
Q_DECLARE_METATYPE(Blockers)
Q_DECLARE_METATYPE(Issues)

class TstAccountProblem final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Values are streamed in the order the columns are added. When the expected text is empty, the
    // columns after it are not compared, and the true and red in those rows are only fillers.
    void problem_data() {
        QTest::addColumn<MarketAccount>("account");
        QTest::addColumn<Blockers>("blockers");
        QTest::addColumn<Issues>("issues");
        QTest::addColumn<QString>("text");  // empty: no problem
        QTest::addColumn<QString>("kind");  // empty: none
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("needsUser");
        QTest::addColumn<QRgb>("color");
        const MarketAccount plain = problemAccount("a1");
        const QRgb red = kProblemRed;
        const QRgb yellow = kProblemYellow;
        // A warning counts only if its type is one the code maps to a problem; "slow_sales" is
        // not.
        QTest::newRow("warnings of unmapped types only")
            << plain << Blockers{} << Issues{problemIssue("slow_sales", "warning", "a1", "slow")} << QString()
            << QString() << QString() << true << red;
        // The ban is second in the list and the account itself also reports a failed password, so
        // the ban wins by its rank, not its place. It asks nothing of the user and is yellow.
        QTest::newRow("trade ban beats a failed pay password")
            << problemAccount("a1", Json{{"payPasswordCheckStatus", "failed"}})
            << Blockers{problemBlocker("pay_password", "a1", ""), problemBlocker("trade_restricted", "a1", "x")}
            << Issues{} << apU8("Steam ограничил обмен — бот вернёт аккаунт в работу сам")
            << QStringLiteral("trade_restricted") << QString() << false << yellow;
        // The date is picked out of the blocker's message and put into a text of our own; the rest
        // of the message is dropped.
        QTest::newRow("ban with its end date")
            << plain << Blockers{problemBlocker("trade_restricted", "a1", "Обмен закрыт до 05.11.2026 включительно")}
            << Issues{} << apU8("Трейд-бан до 05.11.2026 — продажа невозможна") << QStringLiteral("trade_restricted")
            << QString() << false << yellow;
        // "05.11.26" does not count as a date, so the text falls back to the one without an end
        // date.
        QTest::newRow("two-digit year is no date")
            << plain << Blockers{problemBlocker("trade_restricted", "a1", "до 05.11.26")} << Issues{}
            << apU8("Steam ограничил обмен — бот вернёт аккаунт в работу сам") << QStringLiteral("trade_restricted")
            << QString() << false << yellow;
        // Blockers of other accounts are passed over: this one names a2, and a1 has no problem.
        QTest::newRow("another account's blocker")
            << plain << Blockers{problemBlocker("market_key", "a2", "")} << Issues{} << QString() << QString()
            << QString() << true << red;
        // This row and the next end in the same kind and action; only the text differs, and here
        // it says that sales cannot be confirmed.
        QTest::newRow("relogin issue that cannot confirm")
            << plain << Blockers{} << Issues{problemIssue("needs_relogin", "warning", "a1", "нельзя подтверждать обмены")}
            << apU8("Steam не даёт подтверждать продажи — войдите заново") << QStringLiteral("steam_relogin")
            << apU8("Войти в Steam") << true << red;
        QTest::newRow("relogin issue, other words")
            << plain << Blockers{} << Issues{problemIssue("steam_session_relogin", "warning", "a1", "сессия истекла")}
            << apU8("Steam просит войти заново") << QStringLiteral("steam_relogin") << apU8("Войти в Steam") << true
            << red;
        // A key with no "working" field is taken as fine. Only an explicit false, as in the next
        // row, makes a problem.
        QTest::newRow("market key without working flag is fine")
            << problemAccount("a1", Json{{"marketKey", Json::object()}}) << Blockers{} << Issues{} << QString()
            << QString() << QString() << true << red;
        QTest::newRow("market key not working")
            << problemAccount("a1", Json{{"marketKey", Json{{"working", false}}}}) << Blockers{} << Issues{}
            << apU8("Маркет не принимает API-ключ") << QStringLiteral("market_key") << apU8("Заменить ключ") << true
            << red;
        // The flag alone is not enough: the base account has no Steam Guard, and the next row adds
        // it to get the problem.
        QTest::newRow("relogin flag without Guard")
            << problemAccount("a1", Json{{"steamSessionNeedsRelogin", true}}) << Blockers{} << Issues{} << QString()
            << QString() << QString() << true << red;
        QTest::newRow("relogin flag with Guard")
            << problemAccount("a1", Json{{"steamSessionNeedsRelogin", true}, {"steamGuardEnabled", true}})
            << Blockers{} << Issues{} << apU8("Steam просит войти заново") << QStringLiteral("steam_relogin")
            << apU8("Войти в Steam") << true << red;
        // The kind is passed on as it came, with no action to offer, and a general text fills in
        // for the empty message.
        QTest::newRow("unknown blocker, empty message")
            << plain << Blockers{problemBlocker("odd_kind", "a1", "")} << Issues{} << apU8("Требует исправления")
            << QStringLiteral("odd_kind") << QString() << true << red;
        // The unknown blocker stands first and has a message, yet the known kind behind it is
        // chosen.
        QTest::newRow("unknown kind ranks after the known")
            << plain
            << Blockers{problemBlocker("odd_kind", "a1", "odd"), problemBlocker("steam_inventory_private", "a1", "")}
            << Issues{}
            << apU8("Steam-инвентарь закрыт. Откройте: Профиль → Настройки приватности → Инвентарь: Открытый")
            << QStringLiteral("steam_inventory_private") << apU8("Я открыл — проверить") << true << red;
        // Neither kind is known, so they rank the same and the first one in the list is kept.
        QTest::newRow("equal ranks keep the server's order")
            << plain << Blockers{problemBlocker("odd_one", "a1", "first"), problemBlocker("odd_two", "a1", "second")}
            << Issues{} << QStringLiteral("first") << QStringLiteral("odd_one") << QString() << true << red;
        // An issue of unknown type still counts when its severity is error. Its own message
        // becomes the text, and it has neither kind nor action.
        QTest::newRow("error issue of no kind")
            << plain << Blockers{} << Issues{problemIssue("disk_full", "error", "a1", "Бот не может записать")}
            << apU8("Бот не может записать") << QString() << QString() << true << red;
        // Severity does not decide here: a warning of a mapped type is chosen over an error that
        // stands before it.
        QTest::newRow("a mapped issue after an error one wins")
            << plain
            << Blockers{}
            << Issues{problemIssue("disk_full", "error", "a1", "x"), problemIssue("api_key_revoked", "warning", "a1", "")}
            << apU8("Маркет не принимает API-ключ") << QStringLiteral("market_key") << apU8("Заменить ключ") << true
            << red;
        QTest::newRow("failed pay password")
            << problemAccount("a1", Json{{"payPasswordCheckStatus", "failed"}}) << Blockers{} << Issues{}
            << apU8("Неверный платёжный пароль") << QStringLiteral("pay_password") << apU8("Ввести пароль") << true
            << red;
    }
    // Runs one row through accountProblem() and compares each part of the result, or only its
    // absence when no text is expected.
    void problem() {
        QFETCH(MarketAccount, account);
        QFETCH(Blockers, blockers);
        QFETCH(Issues, issues);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, action);
        QFETCH(bool, needsUser);
        QFETCH(QRgb, color);
        const std::optional<AccountProblem> p = accountProblem(account, blockers, issues);
        if (text.isEmpty()) {
            QVERIFY(!p);
            return;
        }
        QVERIFY(p);
        QCOMPARE(p->text, text);
        // A missing kind and an empty one compare alike here, as do a missing and an empty action
        // label, which is why an empty column can mean none.
        QCOMPARE(p->kind.value_or(QString()), kind);
        QCOMPARE(p->actionLabel.value_or(QString()), action);
        // The icon and the label go together: a problem has both or neither.
        QCOMPARE(p->actionIcon.has_value(), !action.isEmpty());
        QCOMPARE(p->needsUser, needsUser);
        QCOMPARE(p->color, color);
        QCOMPARE(p->isTradeBan(), kind == QLatin1String("trade_restricted"));
        // Only a problem read from a blocker carries it.
        QCOMPARE(p->blocker.has_value(), !blockers.isEmpty() && blockers.front().accountId == account.id);
    }

    // Accounts whose problem needs the user come first, then those the bot waits out, then those
    // with no problem. Within a group the order of the input is kept.
    void order() {
        const std::vector<MarketAccount> accounts{problemAccount("A"), problemAccount("B"), problemAccount("C"),
                                                  problemAccount("D"), problemAccount("E")};
        const Blockers blockers{problemBlocker("market_key", "B", ""), problemBlocker("trade_restricted", "C", ""),
                                problemBlocker("pay_password", "D", "")};
        QHash<QString, std::optional<AccountProblem>> problems;
        // E is left out of the map while A is in it with an empty value, so both ways of having no
        // problem are covered.
        for (const MarketAccount& a : accounts)
            if (a.id != QLatin1String("E")) problems.insert(a.id, accountProblem(a, blockers, {}));
        QStringList ids;
        for (const MarketAccount& a : orderAccounts(accounts, problems)) ids << a.id;
        // B and D need the user, C has a trade ban, and A and E have nothing wrong. B stays before
        // D although their kinds differ.
        QCOMPARE(ids, (QStringList{"B", "D", "C", "A", "E"}));
        QCOMPARE(accounts.front().id, QStringLiteral("A"));
    }
};

QUANDREL_TEST(TstAccountProblem);
#include "tst_account_problem.moc"
