// The setup question router: which request reaches which setup card, over which gaps (open ones
// first, hidden ones last), when a rule answers nothing so the chain goes on, and the demo's
// gaps typed to the assistant.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "setup_fixture.h"
#include "shell/answers/account/intent_setup.h"
#include "shell/answers/account/setup_cards.h"
#include "shell/answers/answer_fixture.h"
#include "shell/core/shell_app.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// How a request is typed: the reader lower-cases it and reads "ё" as "е"; the raw text keeps both.
QString typedHeard(const QString& typed) {
    QString h = typed.toLower().trimmed();
    h.replace(u'ё', u'е');
    return h;
}

}  // namespace

class TstSetupRouter final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // The title of the card the router gives, or "none".
    QString routed(const QString& typed) {
        const std::optional<IntentAnswer> a = setupIntent(typedHeard(typed), typed, _f.live.get());
        if (!a) return QStringLiteral("none");
        if (!isSetupAnswer(*a)) return QStringLiteral("unmarked: ") + a->title;
        return a->title;
    }

    void holdGaps(const QString& set) {
        if (set == QStringLiteral("seven")) _f.live->takeSetupGaps(gapsOf(sevenGaps()));
        if (set == QStringLiteral("empty")) _f.live->takeSetupGaps({});
        if (set == QStringLiteral("trade"))
            _f.live->takeSetupGaps(gapsOf({gapJson("trade_link_missing", "a-main", "Main", false)}));
        // "unread": the server's list has not come, and there are no accounts to derive gaps from
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    void cleanup() { _f.done(); }

    void routes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<QString>("card");
        const auto row = [](const char* typed, const char* gaps, const char* card) {
            QTest::addRow("%s / %s", typed, gaps) << QString::fromUtf8(typed) << QString::fromLatin1(gaps) << QString::fromUtf8(card);
        };
        // 1: what is not set up: every gap, hidden ones too
        row("какие ключи не настроены", "seven", "Не настроено: 7");
        row("какие ключи не настроены", "empty", "Всё настроено");
        row("чего ещё не хватает", "seven", "Не настроено: 7");
        row("всё ли настроено?", "seven", "Не настроено: 7");
        row("what's not set up", "seven", "Не настроено: 7");
        // 2: estimates: the Lis-skins key gaps, or nothing at all, even where a later test would match
        row("почему прибыль примерная", "seven", "Не настроено: 2");
        row("почему прибыль примерная", "empty", "none");
        row("почему прибыль примерная, где ключ lis-skins", "empty", "none");
        // 3: a venue with key words, or a connect word with an add or how word
        row("добавь ключ лис", "seven", "Не настроено: 2");
        row("добавь ключ лис", "empty", "Сначала нужен аккаунт маркета");
        row("подключить waxpeer", "seven", "Нет ключа waxpeer у «Склад»");
        row("подключить waxpeer", "empty", "Сначала нужен аккаунт маркета");
        row("lis-skins", "seven", "none");
        // 4: Telegram: its gap, "already linked" once the server's list is in, else nothing
        row("как подключить телеграм", "seven", "Telegram не подключён");
        row("как подключить телеграм", "empty", "Telegram уже подключён");
        row("как подключить телеграм", "unread", "none");
        row("телеграм", "seven", "none");
        row("уведомления в телеграм", "seven", "Telegram не подключён");
        // 5-7: the payment password, the trade link and Steam, each only by its own gap
        row("Платёжный пароль не настроен", "seven", "Нет платёжного пароля у «Новый»");
        row("платёжный пароль не настроен", "empty", "none");
        row("trade link", "trade", "Нет ссылки для обмена у «Main»");
        row("trade link", "seven", "none");
        row("стим гуард", "seven", "none");
        row("как привязать стим", "seven", "Steam не подключён у «Новый»");
        // 8: keys in general, but never the market's key or a case key
        row("где взять ключ", "seven", "Не настроено: 4");
        row("где взять ключ", "empty", "Сначала нужен аккаунт маркета");
        row("где взять ключ маркета", "seven", "none");
        row("нет ключа от кейса", "seven", "none");
        // 9
        row("покажи продажи за неделю", "seven", "none");
    }
    void routes() {
        QFETCH(QString, typed);
        QFETCH(QString, gaps);
        QFETCH(QString, card);
        holdGaps(gaps);
        QCOMPARE(routed(typed), card);
        // the router never asks the server
        QVERIFY(_f.server().requests().empty());
    }

    // A word may match in the raw copy of the request only.
    void rawCopyCounts() {
        holdGaps(QStringLiteral("seven"));
        const std::optional<IntentAnswer> a =
            setupIntent(QStringLiteral("что еще"), QStringLiteral("Что ещё не настроено"), _f.live.get());
        QVERIFY(a);
        QCOMPARE(a->title, QStringLiteral("Не настроено: 7"));
    }

    void noStoreNoAnswer() { QVERIFY(!setupIntent(QStringLiteral("какие ключи не настроены"), QString(), nullptr)); }

    // Open gaps in their order, then the hidden ones, each once.
    void hiddenGapsComeLast() {
        signInAs(*_f.scope, QStringLiteral("u1"));
        auto& hides = _f.scope->scope->get<SetupGapHides>();
        (void)settle(hides.load());
        (void)settle(hides.hide(QStringLiteral("waxpeer_key_missing:a-cases")));
        holdGaps(QStringLiteral("seven"));
        const QStringList keys = gapKeys(_all(*_f.live));
        QCOMPARE(keys.size(), 7);
        QCOMPARE(keys.last(), QStringLiteral("waxpeer_key_missing:a-cases"));
        QCOMPARE(keys.first(), QStringLiteral("lis_skins_key_missing:a-cases"));
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 7);
        QCOMPARE(routed(QStringLiteral("какие ключи не настроены")), QStringLiteral("Не настроено: 7"));
    }

    // Many gaps and codes the app does not know still give a card.
    void manyAndUnknownGaps() {
        std::vector<Json> many;
        for (int i = 0; i < 300; ++i) {
            const std::string account = "a" + std::to_string(i);
            many.push_back(gapJson(i % 2 ? "future_gap_kind" : "lis_skins_key_missing", account.c_str(), account.c_str(),
                                   std::nullopt, false, "<b>Новое</b>"));
        }
        _f.live->takeSetupGaps(gapsOf(many));
        QCOMPARE(routed(QStringLiteral("что не настроено")), QStringLiteral("Не настроено: 300"));
        QCOMPARE(routed(QStringLiteral("добавь ключ лис")), QStringLiteral("Не настроено: 150"));
        _f.live->takeSetupGaps(gapsOf({gapJson("future_gap_kind", "a1", "A", std::nullopt, false, "Что-то новое")}));
        QCOMPARE(routed(QStringLiteral("что не настроено")), QStringLiteral("Что-то новое"));
    }

    // ---- the demo, typed to the assistant ----

    void demo_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("market slow") << "маркет тормозит" << "Смотрю, как отвечает маркет…";
        QTest::newRow("my venues") << "мои площадки" << "Смотрю ваши площадки…";
        QTest::newRow("all gaps") << "какие ключи не настроены" << "Не настроено: 7";
        QTest::newRow("lis-skins gaps") << "добавь ключ лис" << "Не настроено: 2";
        QTest::newRow("telegram") << "как подключить телеграм" << "Telegram не подключён";
    }
    void demo() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        auto client = demoClient(QStringLiteral("https://demo.invalid"));
        auto current = client;
        ShellLive live(client, [current] { return current; });
        QVERIFY(settle(live.refreshSetupGaps()).ok());
        QCOMPARE(int(live.setupGaps().size()), 7);
        const IntentAnswer a = understand(typed, &live, shellApps(l10n(), false, std::nullopt));
        QCOMPARE(a.title, title);
    }

    // The market's key is no venue key: the setup rule leaves it to the rest of the chain.
    void demoMarketKeyNotOurs() {
        auto client = demoClient(QStringLiteral("https://demo.invalid"));
        auto current = client;
        ShellLive live(client, [current] { return current; });
        QVERIFY(settle(live.refreshSetupGaps()).ok());
        QVERIFY(!setupIntent(QStringLiteral("где взять ключ маркета"), QStringLiteral("где взять ключ маркета"), &live));
        const IntentAnswer a = understand(QStringLiteral("где взять ключ маркета"), &live, shellApps(l10n(), false, std::nullopt));
        QVERIFY(!isSetupAnswer(a));
    }
};

QUANDREL_TEST(TstSetupRouter);
#include "tst_setup_router.moc"
