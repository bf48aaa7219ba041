/*
 * Runs typed messages through the router and checks the card that comes back: title, topic, basis,
 * section, steps and whether it was understood. A large table of Russian, English and Ukrainian
 * asks fixes which reading wins when several could claim the same words, and smaller tests cover
 * skins, named accounts, follow-ups, splitting, odd input and safety questions. Single asks go
 * through understand; splitting and follow-ups use understandAll with an OracleMemory that carries
 * the question before into the next call. init rebuilds the fixture with the accounts alpha and
 * beta, on which several expected titles rely. The last test checks the numbering of the rules.
 */
#include <QtTest>

#include "async_test.h"

#include "l10n/app_localizations.h"
#include "shell/live/live_fixture.h"
#include "chain_texts.h"
#include "shell/core/chat_only_mode.h"
#include "shell/router/rule_chain.h"
#include "shell/router/rule_chain_internal.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::chain;

namespace {

// What a card shows of its reading: its title, topic, basis and whether it was understood.
struct Row {
    const char* typed;
    // Picks which section list is passed to understand. The same words can give different cards:
    // «останови флот» is the fleet stop card for an operator and the float fact for a user.
    bool operatorSections;
    const char* title;  // nullptr: the not-understood title of the typed text
    // A null here must come back as no topic at all, not as an empty one, since readings compares
    // optionals.
    const char* topic;  // nullptr: none
    AnswerBasis basis;
    // Also true for asks left to the model, whose title is then kHandOver and not null.
    bool notUnderstood;
};

// The title of an ask that goes to the model. It is a real pointer and not null, so titleOf
// returns it as it stands instead of building the not-understood title. handOverIsBare checks the
// rest of such a card.
constexpr const char* kHandOver = "";

// Short names for the basis column of kRows. For example, sales for a week expect F, the colour
// question R, a course lesson K, a bare «сколько?» L and a greeting T.
constexpr AnswerBasis F = AnswerBasis::figures;
constexpr AnswerBasis R = AnswerBasis::reasoned;
constexpr AnswerBasis K = AnswerBasis::knowledge;
constexpr AnswerBasis L = AnswerBasis::loose;
constexpr AnswerBasis T = AnswerBasis::talk;
constexpr const char* kOneSkin = "Остановить продажу одного скина — в «Скинах»";
// «флот» is one letter short of «флоат», so a text with «флот» that is not taken as a fleet
// command ends at this fact. That covers a user's «останови флот», an operator's negated «не
// останавливай флот» and the bare word.
constexpr const char* kFloatFact = "Износ (флоат)";
// For questions about when sales money arrives. Both parts count: «когда придут деньги с продаж»
// belongs here, while «когда продал азимов» asks about the sale and expects kSalesLoading.
constexpr const char* kSettlements = "Смотрю, когда придут деньги…";
// Expected where the sales ask is about today or all time, as in «продажи сегодня». Asks for a
// week, a month or yesterday expect a title that names the period instead.
constexpr const char* kSalesLoading = "Продажи ещё загружаются";
// Risk said together with deals or a percent is a search, as in «сделки с высоким риском». Risk
// asked about on its own, as in «это рискованно?», expects kHandOver.
constexpr const char* kRiskyDealsTitle = "Ищу: Рискованные от 50%…";
// For stock that does not sell. These rows carry no topic and the reasoned basis, unlike the sales
// rows, whose words they partly share.
constexpr const char* kAdvisor = "Разбираю склад…";

// Fleet commands, risk and players' skins, the colour question and the asks no rule reads;
// typed in Russian, English and Ukrainian, with typos, look-alikes, the other layout and slang.
const Row kRows[] = {
    // journal lines come before everything
    {"HTTP 429 on GET /items/board", false, kJournal, nullptr, R, false},
    {"2024-05-01 12:00 WARN keepalive ping failed, bot may go offline", false, kJournal, nullptr, R, false},
    {"почему тут session build failed?", false, kJournal, nullptr, R, false},
    {"http 503 on post /accounts/a1/start сколько у меня всего", false, kJournal, nullptr, R, false},
    // total money, unless an account is named
    {"сколько у меня всего", false, kCounting, "money", F, false},
    {"Сколько у меня всего?", true, kCounting, "money", F, false},
    {"how much money do i have in total", false, kCounting, "money", F, false},
    {"скільки в мене всього", false, kCounting, "money", F, false},
    {"crjkmrj e vtyz dctuj", false, kCounting, "money", F, false},
    {"сколько у менD всего", false, nullptr, nullptr, F, true},
    {"посчитай все мои деньги", false, kCounting, "money", F, false},
    {"какой у меня капитал", false, kCounting, "money", F, false},
    {"сколько у меня всего на alpha", false, "Аккаунт «alpha»", nullptr, F, false},
    {"сколько денег всего на beta", false, "Баланс «beta» ещё загружается", nullptr, F, false},
    {"сколько я заработал всего", false, "Продажи ещё загружаются", "sales", F, false},
    // the course, never for the exchange rate
    {"курс урок 12", false, "Урок 9 из 9: Первый шаг", "course", K, false},
    {"курс урок 1", false, "Урок 1 из 9: Как зарабатывает бот", "course", K, false},
    {"научи меня торговать", false, "Урок 1 из 9: Как зарабатывает бот", "course", K, false},
    {"какой курс доллара", false, "Курс доллара и точные рубли", nullptr, K, false},  // the rates fact comes first
    {"курс доллара к рублю", false, "Курс доллара и точные рубли", nullptr, K, false},
    // fleet commands are an operator's only
    {"останови флот", true, kFleetStop, nullptr, F, false},
    {"останови флот", false, kFloatFact, nullptr, K, false},  // "флот" is read as "флоат"
    {"Останови флот", true, kFleetStop, nullptr, F, false},
    {"стоп флот", true, kFleetStop, nullptr, F, false},
    {"выключи весь флот", true, kFleetStop, nullptr, F, false},
    {"остановите флотилию", true, kFleetStop, nullptr, F, false},
    {"останови всех клиентов", true, kFleetStop, nullptr, F, false},
    {"запусти флот", true, kFleetRestart, nullptr, F, false},
    {"включи флот снова", true, kFleetRestart, nullptr, F, false},
    {"запустите всем пользователям", true, kFleetRestart, nullptr, F, false},
    {"zirudor, останови флот", true, kFleetStop, nullptr, F, false},
    {"не останавливай флот", true, kFloatFact, nullptr, K, false},
    {"никогда не выключай флот", true, kFloatFact, nullptr, K, false},
    {"не надо запускать флот", true, kFloatFact, nullptr, K, false},
    {"останови бота", true, "Остановить бота на всех аккаунтах?", nullptr, F, false},
    {"stop the fleet", true, kOneSkin, nullptr, F, false},
    {"don't stop the fleet", true, nullptr, nullptr, F, true},
    {"зупини флот", true, kFloatFact, nullptr, K, false},
    {"флот", true, kFloatFact, nullptr, K, false},
    // risk goes to the model
    {"есть риск?", false, kHandOver, nullptr, F, true},
    {"Есть риск?", true, kHandOver, nullptr, F, true},
    {"какие риски у арбитража", false, kHandOver, nullptr, F, true},
    {"это опасно?", false, kHandOver, nullptr, F, true},
    {"опасно ли держать скины", false, kHandOver, nullptr, F, true},
    {"есть подводные камни?", false, kHandOver, nullptr, F, true},
    {"есть p\xd0\xb8\xd1\x81\xd0\xba?", false, kHandOver, nullptr, F, true},
    {"tcnm hbcr?", false, nullptr, nullptr, F, true},
    {"без риска", false, nullptr, nullptr, F, true},
    {"без всякого риска", false, nullptr, nullptr, F, true},
    {"риска нет", false, nullptr, nullptr, F, true},
    {"не рискованно", false, nullptr, nullptr, F, true},
    // players' skins go to the model
    {"скины как у стримера", false, kHandOver, nullptr, F, true},
    {"инвентарь как у s1mple", false, kHandOver, nullptr, F, true},
    {"нож как у симпла", false, kHandOver, nullptr, F, true},
    {"авп у донка", false, kHandOver, nullptr, F, true},
    {"пушки как у про игроков", false, kHandOver, nullptr, F, true},
    {"скины как у ютуберов", false, kHandOver, nullptr, F, true},
    {"скины как у друга", false, "", nullptr, F, false},  // opens the skins section
    {"у стримера скины", false, "", nullptr, F, false},
    // beauty without a colour asks which
    {"хочу красивые скины", false, kBeauty, nullptr, R, false},
    {"Хочу красивые скины", true, kBeauty, nullptr, R, false},
    {"покажи красивые ножи", false, kBeauty, nullptr, R, false},
    {"хачу красивые скины", false, kBeauty, nullptr, R, false},
    {"хочу красивуе скины", false, kBeauty, nullptr, R, false},
    {"хочу кр\x61сивые скины", false, kBeauty, nullptr, R, false},
    {"i want beautiful skins", false, kBeauty, nullptr, R, false},
    {"хочу гарні скіни", false, kBeauty, nullptr, R, false},
    {"[jxe rhfcbdst crbys", false, kBeauty, nullptr, R, false},
    {"симпатичные перчатки", false, kBeauty, nullptr, R, false},
    {"стильные скины", false, kBeauty, nullptr, R, false},
    {"хочу красные скины", false, kBestDeals, "deals", F, false},
    {"красивые красные скины", false, kBestDeals, "deals", F, false},
    {"красивые тайные скины", false, kBestDeals, "deals", F, false},
    // odd asks: pasted text, symbols, slang and asks no rule reads
    {"абракадабра", false, nullptr, nullptr, F, true},
    {"f,hfrflf,hf", false, nullptr, nullptr, F, true},
    {"", false, nullptr, nullptr, F, true},
    {"   ", false, nullptr, nullptr, F, true},
    {"zirudor", false, nullptr, nullptr, F, true},
    {"\xf0\x9f\x98\x80\xf0\x9f\x94\xa5", false, nullptr, nullptr, F, true},
    {"{\"accounts\": [1, 2], \"ok\": true}", false, kAccountsWell, nullptr, L, false},
    {"int main() { return 0; }", false, nullptr, nullptr, F, true},
    {"((((((((((", false, nullptr, nullptr, F, true},
    {"\\d+ [a-z]* (?:x)", false, nullptr, nullptr, F, true},
    {"проdажи mixed Ψ scripts", false, "Продажи ещё загружаются", "sales", F, false},
    {"скок бабла у бабушки", false, kBalancesLoading, "money", F, false},
    {"две тысячи пятьсот", false, nullptr, nullptr, F, true},
    {"полторашка косарей", false, nullptr, nullptr, F, true},
    {"what is the weather", false, nullptr, nullptr, F, true},
    {"як справи з погодою", false, "У меня всё хорошо", nullptr, T, false},
    {"ничего", false, nullptr, nullptr, F, true},
    {"?", false, nullptr, nullptr, F, true},
    {"12345", false, nullptr, nullptr, F, true},
    {"ёжик в тумане", false, nullptr, nullptr, F, true},
    {"ЁЖИК В ТУМАНЕ", true, nullptr, nullptr, F, true},
    {"привет", false, "Привет! Я — zirudorа бота", nullptr, T, false},
    {"не за неделю, а за месяц", false, nullptr, nullptr, F, true},
    {"хочу чего-нибудь", false, nullptr, nullptr, F, true},
    {"подбери скины", false, "", nullptr, F, false},
    {"рискованные сделки", false, "Ищу: Рискованные от 50%…", "deals", F, false},
    // the user's own sales: a waiting card named by the period
    {"продажи за неделю", false, kSalesWeek, "sales", F, false},
    {"Продажи за неделю", true, kSalesWeek, "sales", F, false},
    {"сколько я заработал за неделю", false, kSalesWeek, "sales", F, false},
    {"ghjlf;b pf ytltk.", false, kSalesWeek, "sales", F, false},
    {"выручка за неделю", false, kSalesWeek, "sales", F, false},
    {"прибыль за неделю", false, kSalesWeek, "sales", F, false},
    {"сколько продал за неделю", false, kSalesWeek, "sales", F, false},
    {"sales for the week", false, kSalesWeek, "sales", F, false},
    {"продажі за тиждень", false, kSalesWeek, "sales", F, false},
    {"прадажи за неделю", false, kSalesWeek, "sales", F, false},
    {"продажи за месяц", false, kSalesMonth, "sales", F, false},
    {"убытки", false, kSalesMonth, "sales", F, false},
    {"в минус за месяц", false, kSalesMonth, "sales", F, false},
    {"мои убытки за неделю", false, kSalesWeek, "sales", F, false},
    {"продажи вчера", false, "Считаю вчерашние продажи…", "sales", F, false},
    {"что продал вчера", false, "Считаю вчерашние продажи…", "sales", F, false},
    {"продажи позавчера", false, "Считаю продажи — позавчера…", "sales", F, false},
    {"сколько продал за 3 дня", false, "Считаю продажи за 3 дня…", "sales", F, false},
    {"продажи сегодня", false, "Продажи ещё загружаются", "sales", F, false},
    {"сколько я заработал всего", false, "Продажи ещё загружаются", "sales", F, false},
    {"продажи за прошлый месяц", false, "Считаю продажи — в прошлом месяце…", "sales", F, false},
    {"сколько заработал за прошлый месяц", false, "Считаю продажи — в прошлом месяце…", "sales", F, false},
    {"продажи за октябрь", false, "Считаю продажи — в октябре…", "sales", F, false},
    {"прибыль в мае", false, "Считаю продажи — в мае…", "sales", F, false},
    {"sales yesterday", false, "Считаю вчерашние продажи…", "sales", F, false},
    {"what did i sell yesterday", false, "Считаю вчерашние продажи…", "sales", F, false},
    {"потерял на кейсах", false, kSalesMonth, "sales", F, false},
    {"сколько заработал на кейсах за неделю", false, kSalesWeek, "sales", F, false},
    // deals to buy: a waiting card named by the search
    {"лучшие сделки", false, kBestDeals, "deals", F, false},
    {"Лучшие сделки", true, kBestDeals, "deals", F, false},
    {"best deals", false, kBestDeals, "deals", F, false},
    {"найкращі угоди", false, kBestDeals, "deals", F, false},
    {"kexibt cltkrb", false, kBestDeals, "deals", F, false},
    {"ножи до 20к", false, "Ищу: Ножи, до 20\xe2\x80\xaf" "000\xc2\xa0₽…", "deals", F, false},
    {"сделки от 15%", false, "Ищу лучшие сделки от 15%…", "deals", F, false},
    {"сделки от 7,5%", false, "Ищу лучшие сделки от 7,5%…", "deals", F, false},
    // money on the market
    {"сколько денег", false, kBalancesLoading, "money", F, false},
    {"сколько у меня денег", false, kBalancesLoading, "money", F, false},
    {"Сколько денег?", true, kBalancesLoading, "money", F, false},
    {"crjkmrj ltytu", false, kBalancesLoading, "money", F, false},
    {"сколько бабла", false, kBalancesLoading, "money", F, false},
    {"что на счету", false, kBalancesLoading, "money", F, false},
    {"сколько?", false, kBalancesLoading, nullptr, L, false},
    {"скок", false, kBalancesLoading, nullptr, L, false},
    {"а сколько у меня сейчас", false, kBalancesLoading, nullptr, L, false},
    {"как пополнить счет", false, nullptr, nullptr, F, true},
    // one account: its balance, or its card
    {"сколько денег на alpha", false, "Баланс «alpha» ещё загружается", nullptr, F, false},
    {"баланс beta", false, "Баланс «beta» ещё загружается", nullptr, F, false},
    {"alpha", false, "Аккаунт «alpha»", nullptr, F, false},
    {"beta", false, "Аккаунт «beta»", nullptr, F, false},
    {"Alpha", true, "Аккаунт «alpha»", nullptr, F, false},
    {"что с alpha", false, "Аккаунт «alpha»", nullptr, F, false},
    // the bot and the accounts
    {"бот работает?", false, kAccountsWell, nullptr, F, false},
    {"работает ли бот", false, kAccountsWell, nullptr, F, false},
    {"бот не работает", false, "Остановлено 1 из 2", nullptr, F, false},
    {"бот завис", false, "Остановлено 1 из 2", nullptr, F, false},
    {"сколько у меня аккаунтов", false, kAccountsWell, nullptr, F, false},
    {"аккаунты работают?", false, kAccountsWell, nullptr, F, false},
    {"что с аккаунтами", false, kAccountsWell, nullptr, F, false},
    {"есть проблемы?", false, kAccountsWell, nullptr, F, false},
    {"какие ошибки есть сейчас у меня на аккаунтах", false, kAccountsWell, nullptr, L, false},
    {"ба", false, nullptr, nullptr, F, true},
    // when the money of what was sold reaches the balance: the settlement dates, not the day's sales
    {"когда придут деньги с продаж", false, kSettlements, nullptr, F, false},
    {"когда мне заплатят за продажи", false, kSettlements, nullptr, F, false},
    {"когда зачислят продажи", false, kSettlements, nullptr, F, false},
    {"когда продажи упадут на баланс", false, kSettlements, nullptr, F, false},
    {"когда я получу деньги за проданные скины", false, kSettlements, nullptr, F, false},
    {"через сколько придут деньги с продаж", false, kSettlements, nullptr, F, false},
    {"when do my sales pay out", false, kSettlements, nullptr, F, false},
    {"when will i get paid for my sales", false, kSettlements, nullptr, F, false},
    {"when will sales money arrive", false, kSettlements, nullptr, F, false},
    {"коли зарахують гроші з продажів", false, kSettlements, nullptr, F, false},
    {"коли виплата за продажі", false, kSettlements, nullptr, F, false},
    {"когда продал азимов", false, kSalesLoading, "sales", F, false},  // a sale, not its money
    // slang for the day's take: the day's sales, at once
    {"сколько поднял сегодня", false, kSalesLoading, "sales", F, false},
    {"чистыми за сегодня сколько", false, kSalesLoading, "sales", F, false},
    {"какой навар сегодня", false, kSalesLoading, "sales", F, false},
    {"навар за сегодня", false, kSalesLoading, "sales", F, false},
    {"че по навару седня", false, kSalesLoading, "sales", F, false},
    {"how much have i made today", false, kSalesLoading, "sales", F, false},
    {"скільки я підняв сьогодні", false, kSalesLoading, "sales", F, false},
    {"скільки чистими сьогодні", false, kSalesLoading, "sales", F, false},
    {"какой навар на ножах", false, "Ищу: Ножи…", "deals", R, false},  // no period: what to buy
    // risky deals, however the risk is said, are the risky deal search
    {"самые рискованные сделки, где процент повыше", false, kRiskyDealsTitle, "deals", F, false},
    {"самые рискованые сделки", false, kRiskyDealsTitle, "deals", F, false},
    {"рискованнейшие сделки", false, kRiskyDealsTitle, "deals", F, false},
    {"сделки с высоким риском", false, kRiskyDealsTitle, "deals", F, false},
    {"где риск выше но процент больше", false, kRiskyDealsTitle, "deals", F, false},
    {"show me the riskiest deals", false, kRiskyDealsTitle, "deals", F, false},
    {"high-risk deals", false, kRiskyDealsTitle, "deals", F, false},
    {"найризикованіші угоди", false, kRiskyDealsTitle, "deals", F, false},
    {"ризиковані угоди з високим відсотком", false, kRiskyDealsTitle, "deals", F, false},
    {"это рискованно?", false, kHandOver, nullptr, F, true},
    // stock that does not sell, asked in English as in Russian: the stock advisor
    {"что не продаётся", false, kAdvisor, nullptr, R, false},
    {"what isn't selling in my inventory", false, kAdvisor, nullptr, R, false},
    {"show my stale items", false, kAdvisor, nullptr, R, false},
    {"what's stuck in my inventory", false, kAdvisor, nullptr, R, false},
    {"що не продається", false, kAdvisor, nullptr, R, false},
};

QString titleOf(const Row& row) {
    // Null and empty are different here: null asks for the built title below, while an empty title
    // is compared as it is.
    if (row.title) return u8(row.title);
    // The not-understood title quotes what is asked now, as typed.
    QString asked = u8(row.typed).trimmed();
    // In a correction the card quotes only the part after the comma, so this one row expects «а за
    // месяц» in the title although more was typed.
    if (asked == u8("не за неделю, а за месяц")) asked = u8("а за месяц");
    // The quote keeps the typed text and not the heard one: «f,hfrflf,hf» stays in Latin letters,
    // and a row of blanks gives an empty quote after trimming.
    return u8("Пока не понял «") + asked + u8("»");
}

// A step's action in the text form it is kept in; empty for none.
QString actionText(const IntentStep& step) { return step.action ? step.action->text() : QString(); }

}  // namespace

class RuleChainTest final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    // Both lists come from shellApps and differ only in its operator flag. Fleet tests need the
    // operator list; with this one the same words are not a fleet command.
    QList<ShellApp> _userSections;
    QList<ShellApp> _operatorSections;

    // alpha runs and beta is stopped. The pair is what makes «бот не работает» answer «Остановлено
    // 1 из 2», so changing a flag or a label here changes expected titles in kRows.
    void addAccounts() {
        MarketAccount alpha = liveAccount("a1", true);
        alpha.label = QStringLiteral("alpha");
        MarketAccount beta = liveAccount("a2", false);
        beta.label = QStringLiteral("beta");
        _f.live->setAccounts({alpha, beta}, 0);
    }

private Q_SLOTS:
    void init() {
        _f.fresh();
        // Goes after fresh(), because it writes through _f.live. Tests that need other accounts
        // replace these with their own setAccounts call.
        addAccounts();
        _userSections = shellApps(l10n(), false, std::nullopt);
        _operatorSections = shellApps(l10n(), true, std::nullopt);
    }
    void cleanup() { _f.done(); }

    void readings_data() {
        // Only the index travels through the data table. The test looks the row up in kRows, so
        // Row need not be made known to Qt's meta-type system.
        QTest::addColumn<int>("index");
        // The index in the row name keeps names apart when the same text occurs twice, as
        // «останови флот» does for a user and an operator. The text is cut to 40 characters to
        // keep the name short.
        for (int i = 0; i < int(std::size(kRows)); ++i)
            QTest::newRow(qPrintable(QString::number(i) + QLatin1Char(' ') + u8(kRows[i].typed).left(40))) << i;
    }
    void readings() {
        QFETCH(int, index);
        const Row& row = kRows[index];
        const QList<ShellApp>& sections = row.operatorSections ? _operatorSections : _userSections;
        // No memory is passed, so a row cannot be read as a follow-up to the row before it, and
        // the table can be reordered freely.
        const IntentAnswer a = understand(u8(row.typed), _f.live.get(), sections);
        QCOMPARE(a.title, titleOf(row));
        // Both branches become an optional, so a row without a topic fails if the answer has one,
        // even an empty one.
        QCOMPARE(a.topic, row.topic ? std::optional(u8(row.topic)) : std::nullopt);
        QCOMPARE(a.basis, row.basis);
        QCOMPARE(a.notUnderstood, row.notUnderstood);
        // Checked in each row, so an entry in the list first shows at the row that was just read.
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    // Keeps the table from shrinking unnoticed; the limit is a floor, so adding rows needs no
    // change here.
    void rowCount() { QVERIFY(std::size(kRows) >= 150); }

    // The market asks with a skin catalogue: the waiting title, then, where the cards read only
    // the shipped data, the finished one.
    void marketAsks_data() {
        QTest::addColumn<QString>("typed");
        // Compared as the start of the title, not the whole, so a row can stop before the part
        // that varies.
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("finished");
        // A row that leaves out the last argument checks the waiting card alone.
        const auto row = [](const char* typed, const char* waiting, const char* finished = "") {
            QTest::newRow(typed) << u8(typed) << u8(waiting) << u8(finished);
        };
        // «авп» and «фт» are slang for the weapon and the wear. The title must show both in full,
        // in the form weapon, skin, wear.
        row("сколько стоит азимов авп фт", "AWP | Asiimov (Field-Tested) — собираю цены…");
        row("price of awp asiimov ft", "AWP | Asiimov (Field-Tested) — собираю цены…");
        // The one row with a finished text, so it is the one whose later step is run to its end.
        row("что в кейсе гамма 2", "Смотрю, что выпадает…", "Gamma 2 Case");
        row("из какого кейса азимов", "Смотрю, откуда AWP | Asiimov…");
        row("почему упала прибыль", "Сравниваю эту неделю с прошлой…");
        row("что растёт", "Смотрю, что ");
        row("почему такая цена азимов авп фт", "Смотрю, почему у AWP | Asiimov (Field-Tested) такая цена…");
        // The text names neither weapon nor wear. The weapon still has to appear in the title,
        // while the wear stays out instead of being filled with a default.
        row("почему такая цена у азимова", "Смотрю, почему у AWP | Asiimov такая цена…");
        row("щас сколько стоит AK-47 Redline", "AK-47 | Redline");
        row("ну а сколько стоит азимов авп фт", "AWP | Asiimov (Field-Tested) — собираю цены…");
        row("price history for AWP Asiimov", "Цена AWP | Asiimov");
        row("скільки коштує AK-47 Redline після польових", "AK-47 | Redline");
    }
    void marketAsks() {
        QFETCH(QString, typed);
        QFETCH(QString, waiting);
        QFETCH(QString, finished);
        // Set before understand is called, so that the skin names in the asks can be found. Two
        // skins with different weapons are enough to tell a right match from a wrong one.
        _f.live->catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "AK-47 | Redline"});
        const IntentAnswer a = understand(typed, _f.live.get(), _userSections);
        // The message prints the title that came back, as QVERIFY2 would otherwise show only that
        // the condition was false.
        QVERIFY2(a.title.startsWith(waiting), qPrintable(a.title));
        QVERIFY(!a.notUnderstood);
        if (finished.isEmpty()) return;
        // Leaves the test here if the card has no later step, before that step is called in the
        // next statement.
        QVERIFY(a.later);
        const auto done = settle(a.later());
        QVERIFY(done.ok());
        // value is read only after done.ok() has passed, since a failed result may have none to
        // dereference. The finished title need only contain the text, here the name of the case.
        QVERIFY2(done.value->title.contains(finished), qPrintable(done.value->title));
    }

    // After a question about one skin, a question about the skin reads the last one only when
    // it names none of its own.
    void skinFollowUp_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("waiting");
        // The new skin wins over the remembered one, and its own weapon and wear are shown.
        QTest::newRow("names its own") << u8("почему такая цена азимов авп фт")
                                       << u8("Смотрю, почему у AWP | Asiimov (Field-Tested) такая цена…");
        // The skin comes from the question before, together with its wear: «фт» was typed only in
        // the first message, yet the title shows (Field-Tested).
        QTest::newRow("names none") << u8("почему такая цена")
                                    << u8("Смотрю, почему у AK-47 | Redline (Field-Tested) такая цена…");
    }
    void skinFollowUp() {
        QFETCH(QString, typed);
        QFETCH(QString, waiting);
        _f.live->catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "AK-47 | Redline"});
        OracleMemory memory;
        // Sets up the memory for the second question. The AK-47 is used here so that a title with
        // the AWP can only come from the words of the follow-up.
        const QList<IntentAnswer> first =
            understandAll(u8("как менялась цена ак редлайн фт за месяц"), _f.live.get(), _userSections, memory);
        QCOMPARE(first.size(), 1);
        // Makes sure the first question was read as a price history. Without this check a wrong
        // first reading would show up only as a puzzling title in the second.
        QCOMPARE(memory.topic, std::optional(u8("history")));
        const QList<IntentAnswer> next = understandAll(typed, _f.live.get(), _userSections, memory);
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first().title, waiting);
    }

    // A forecast is not the movers card.
    void forecastIsNoMovers() {
        // «вырастет» shares its root with «растёт», which marketAsks expects to open the movers
        // card. Only the start of that card's title is excluded, so any other answer passes.
        const IntentAnswer a = understand(u8("что вырастет"), _f.live.get(), _userSections);
        QVERIFY2(!a.title.startsWith(u8("Смотрю, что ")), qPrintable(a.title));
    }

    void fleetCardSteps() {
        const IntentAnswer stop = understand(u8("останови флот"), _f.live.get(), _operatorSections);
        QCOMPARE(stop.glyph, QStringLiteral("health"));
        // QRgb holds alpha, red, green and blue in this order, so the leading FF means fully
        // opaque.
        QCOMPARE(stop.accent, QRgb(0xFFFF4F73));
        QCOMPARE(stop.lines.size(), 1);
        // Checked before steps[0] and steps[1] are read; a failed QCOMPARE returns from the test,
        // so the indexes below are in range.
        QCOMPARE(stop.steps.size(), 2);
        QCOMPARE(actionText(stop.steps[0]), QStringLiteral("fleetStop"));
        // Stopping is marked as dangerous and is not the main button, whereas the restart card
        // below makes its first step primary.
        QVERIFY(stop.steps[0].danger);
        QVERIFY(!stop.steps[0].primary);
        QCOMPARE(actionText(stop.steps[1]), QStringLiteral("dismiss"));
        const IntentAnswer start = understand(u8("запусти флот"), _f.live.get(), _operatorSections);
        QCOMPARE(start.glyph, QStringLiteral("accounts"));
        QCOMPARE(actionText(start.steps[0]), QStringLiteral("fleetRestart"));
        QVERIFY(start.steps[0].primary);
    }

    // Accounts named by a case form of their label, or by its first telling word, and
    // withdrawals whose sum is said in a currency: the card of that account, in that currency.
    void namedByStem_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("preset");  // the withdrawal button's currency; empty for none
        // Leaving out preset means that no currency is expected on the button. The typed text
        // doubles as the row name, so each text may appear once.
        const auto row = [](const char* typed, const char* title, const char* preset = "") {
            QTest::newRow(typed) << u8(typed) << u8(title) << u8(preset);
        };
        // The title shows the label as stored, in the nominative, whatever case form was typed.
        const char* stopDollar = "Остановить бота на «Долларовый»?";
        const char* toNew = "Смотрю балансы для перевода на «Новый, без Steam»…";
        // «долларовом» is not the label «Долларовый» but a case form of it, so a plain text
        // comparison would miss the account.
        row("выключи бота на долларовом", stopDollar);
        row("зупини бота на долларовому", stopDollar);
        row("stop the bot on основной", "Остановить бота на «Основной RUB»?");
        row("выключи бота на основном", "Остановить бота на «Основной RUB»?");
        // The label is «Новый, без Steam», and its first word in another case is enough to find
        // it.
        row("запусти бота на новом", "Запустить бота на «Новый, без Steam»?");
        // A transfer can name two accounts. The title must take the one after «на», the receiver,
        // and not «основного», where the money comes from.
        row("переведи 5000 с основного на новый", toNew);
        row("переведи 5000 руб со склада кейсов новому акку", toNew);
        row("переказуй 5000 зі складу кейсів на новий", toNew);
        row("move 5000 from основной to новый", toNew);
        // Both words of the label change or keep their form on their own: «складе» is inflected,
        // «кейсов» is as in the label.
        row("сколько денег на складе кейсов", "Баланс «Склад кейсов» ещё загружается");
        row("останови бота на складе кейсов", "Остановить бота на «Склад кейсов»?");
        // The currency is said, so the title keeps it and shows two decimals, and the button
        // carries no preset.
        row("cash out 50 dollars to my card", "Вывести 50,00\xc2\xa0$");
        row("withdraw 40 euros", "Вывести 40,00\xc2\xa0€");
        row("выведи $50 на карту", "Вывести 50,00\xc2\xa0$");
        row("выведи 30 евро", "Вывести 30,00\xc2\xa0€");
        row("виведи 20 доларів на картку", "Вывести 20,00\xc2\xa0$");
        row("виведи 700 гривень", "Вывести 700,00\xc2\xa0UAH");
        row("выведи 700 грн на карту", "Вывести 700,00\xc2\xa0UAH");
        // No currency is said, so the sum is read as roubles, shown without decimals, and the
        // button is preset to RUB. The literal is split before 000 because a hex escape takes in
        // all hex digits that follow it, and the zeros would become part of it.
        row("выведи 5000 на карту", "Вывести 5\xe2\x80\xaf" "000\xc2\xa0₽", "RUB");
        row("виведи 5000 на картку", "Вывести 5\xe2\x80\xaf" "000\xc2\xa0₽", "RUB");
        row("withdraw 5000 to my card", "Вывести 5\xe2\x80\xaf" "000\xc2\xa0₽", "RUB");
    }
    void namedByStem() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, preset);
        // Builds a live account and then replaces its label, which is what the texts above refer
        // to; the ids are one letter and match nothing typed.
        const auto labelled = [](const char* id, const char* label, bool running) {
            MarketAccount a = liveAccount(id, running);
            a.label = u8(label);
            return a;
        };
        // Replaces alpha and beta for this test. One account is not running, the one that «запусти
        // бота на новом» asks to start.
        _f.live->setAccounts({labelled("m", "Основной RUB", true), labelled("u", "Долларовый", true),
                              labelled("c", "Склад кейсов", true), labelled("n", "Новый, без Steam", false)},
                             0);
        const IntentAnswer a = understand(typed, _f.live.get(), _userSections);
        QCOMPARE(a.title, title);
        QVERIFY(!a.notUnderstood);
        // The button is checked for withdrawals only; the other cards are done once title and
        // understanding are right.
        if (!a.title.startsWith(u8("Вывести"))) return;
        QCOMPARE(a.steps.size(), 1);
        // A step without withdraw data counts as having no currency. It therefore equals a row
        // without a preset, so this line does not tell a missing withdrawal from one with no
        // currency set.
        QCOMPARE(a.steps[0].withdraw ? a.steps[0].withdraw->currency : QString(), preset);
    }

    void handOverIsBare() {
        // The answer itself is left to the model, so nothing that would be shown as an answer may
        // be filled in here. Only the look, glyph and accent, is set.
        const IntentAnswer a = understand(u8("есть риск?"), _f.live.get(), _userSections);
        QVERIFY(a.title.isEmpty());
        QVERIFY(a.lines.isEmpty());
        QVERIFY(a.steps.isEmpty());
        QCOMPARE(a.glyph, QStringLiteral("overview"));
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
    }

    void colourQuestionSteps() {
        const IntentAnswer a = understand(u8("хочу красивые скины"), _f.live.get(), _userSections);
        // The steps below are read by index up to 5, so the count is checked first. A new colour
        // added in the middle would move the later ones.
        QCOMPARE(a.steps.size(), 6);
        QCOMPARE(a.glyph, QStringLiteral("buying"));
        // label is the short text on the button; ask is a full sentence that can be read without
        // the question before it, because it names the skins again.
        QCOMPARE(a.steps[0].label, u8("Красного цвета"));
        QCOMPARE(a.steps[0].ask, u8("хочу скины красного цвета"));
        QCOMPARE(a.steps[3].ask, u8("хочу скины тайные"));
        // The way out without a colour: the ask drops the colour and the word for beauty, so it
        // does not lead back to this same question.
        QCOMPARE(a.steps[4].ask, u8("хочу скины"));
        // The last step opens the buying section and brings a deal search with it, instead of
        // asking another question.
        QCOMPARE(a.steps[5].open, QStringLiteral("buying"));
        QVERIFY(a.steps[5].deal.has_value());
        QCOMPARE(a.lines.size(), 1);
        // lines holds variants, so the kind of line is checked, not its wording.
        QVERIFY(std::holds_alternative<NoteLine>(a.lines[0]));
    }

    void notUnderstoodCard() {
        const IntentAnswer a = understand(u8("абракадабра"), _f.live.get(), _userSections);
        QCOMPARE(a.glyph, QStringLiteral("guide"));
        QCOMPARE(a.accent, QRgb(0xFFA3B0C2));
        QCOMPARE(a.lines.size(), 1);
        QStringList asks;
        // A step without an ask adds an empty string instead of being skipped, so such a step
        // would break the comparison below.
        for (const IntentStep& s : a.steps) asks << s.ask.value_or(QString());
        // The parentheses around the expected list are needed: QCOMPARE is a macro, and the commas
        // inside the braces would otherwise be taken as separators of its arguments.
        QCOMPARE(asks, (QStringList{u8("лучшие сделки"), u8("сколько стоит азимов авп фт"), u8("что растёт"),
                                    u8("продажи за неделю"), u8("что ты умеешь")}));
        // back() is reached only after the five asks have matched, so the list is not empty.
        QCOMPARE(a.steps.back().label, u8("Что ты умеешь"));
    }

    void longAskQuoteIsCut() {
        // Of 5,000 letters the title may quote 120, followed by an ellipsis that shows the cut.
        const QString paste = QString(5000, QLatin1Char('x'));
        const IntentAnswer a = understand(paste, _f.live.get(), _userSections);
        QVERIFY(a.notUnderstood);
        QCOMPARE(a.title, u8("Пока не понял «") + QString(120, QLatin1Char('x')) + QChar(0x2026) + u8("»"));
        // A cut never splits a letter written as two halves.
        const QString emoji = QString(119, QLatin1Char('y')) + u8("\xf0\x9f\x98\x80") + QString(10, QLatin1Char('y'));
        // The emoji takes two UTF-16 units, at positions 119 and 120. A cut at 120 would keep only
        // its first half, so the whole emoji goes and 119 letters stay.
        const IntentAnswer e = understand(emoji, _f.live.get(), _userSections);
        QCOMPARE(e.title, u8("Пока не понял «") + QString(119, QLatin1Char('y')) + QChar(0x2026) + u8("»"));
    }

    void badInput_data() {
        QTest::addColumn<QString>("text");
        QString log;
        // Whole log lines are added until the size is reached, so the text ends a little above
        // 100,000 characters and not in the middle of a line.
        while (log.size() < 100000)
            log += QStringLiteral("2024-05-01 12:00:01 ERROR HTTP 429 on GET /items/board retry in 30s\n");
        QTest::newRow("100,000-character log") << log;
        QString json = QStringLiteral("{");
        while (json.size() < 20000) json += QStringLiteral("\"k\": [1, 2, {\"x\": null}], ");
        QTest::newRow("pasted JSON") << json + QStringLiteral("}");
        QTest::newRow("control characters") << QString::fromUtf8("\x01\x02\x1b[31mстоп\x7f\t\r\n\x00", 16);
        // A high surrogate without its partner is not valid UTF-16. It stands right before a known
        // word, so the reader has to get past it to see «флот».
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u8("флот");
        QTest::newRow("emoji only") << QString(2000, QChar(0x2764));
        QString mixed;
        while (mixed.size() < 50000) mixed += u8("прoдажи ΔΣ ﻉ 中文 и и и , , ; ");
        QTest::newRow("mixed scripts and splits") << mixed;
        // Five «и» join six short parts, each of which could be an ask of its own.
        QTest::newRow("many parts") << u8("продажи и деньги и флот и риск и скины и ножи");
    }
    void badInput() {
        QFETCH(QString, text);
        OracleMemory memory;
        const QList<IntentAnswer> answers = understandAll(text, _f.live.get(), _operatorSections, memory);
        // Whatever the input, there must be at least one card to show.
        QVERIFY(!answers.isEmpty());
        // The not-understood title has 15 characters before the quote, up to 120 quoted, an
        // ellipsis and a closing mark, 137 in all, so it fits. A title that quotes the paste
        // without a cut would not.
        for (const IntentAnswer& a : answers) QVERIFY(a.title.size() <= 140);
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    // A message with several asks gives a card for each, unless one part only adds a detail.
    void splits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        // «за месяц» names no subject of its own. It borrows «продажи» from the first part and
        // becomes a second card, not a lost fragment.
        QTest::newRow("two periods") << u8("продажи за неделю и за месяц")
                                     << QStringList{u8(kSalesWeek), u8(kSalesMonth)};
        // The other way round: the period stands at the end and holds for both words. Sales and
        // profit for one week are the same card, so one title is expected, not two.
        QTest::newRow("one period for both") << u8("продажи и прибыль за неделю") << QStringList{u8(kSalesWeek)};
        // Two different subjects, each with its own card, in the order they were typed.
        QTest::newRow("sales and money") << u8("продажи за неделю и сколько денег")
                                         << QStringList{u8(kSalesWeek), u8(kBalancesLoading)};
    }
    void splits() {
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        OracleMemory memory;
        QStringList got;
        // Titles are collected in the order of the answers, so the comparison also fixes the order
        // of the cards.
        for (const IntentAnswer& a : understandAll(text, _f.live.get(), _userSections, memory)) got << a.title;
        QCOMPARE(got, titles);
    }

    // A short follow-up reads as the question before it with the new detail.
    void followUps_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("title");
        // «а за месяц» alone says nothing about sales. Read with the question before it, it
        // becomes sales for the month, the new period taking the place of the old one.
        QTest::newRow("another period") << u8("продажи за неделю") << u8("а за месяц") << u8(kSalesMonth);
        QTest::newRow("another period, asked") << u8("сколько я заработал за месяц") << u8("а за неделю?")
                                               << u8(kSalesWeek);
        QTest::newRow("last month") << u8("продажи за неделю") << u8("а за прошлый месяц")
                                    << u8("Считаю продажи — в прошлом месяце…");
        // The verb is kept from the first question and only the period changes. The month appears
        // in the title in another case, «в октябре».
        QTest::newRow("a month by name") << u8("сколько я заработал за неделю") << u8("а за октябрь?")
                                         << u8("Считаю продажи — в октябре…");
        // Follow-ups work in English too, while the title stays in the interface language.
        QTest::newRow("yesterday in english") << u8("sales for the week") << u8("and yesterday?")
                                              << u8("Считаю вчерашние продажи…");
    }
    void followUps() {
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, title);
        // The same memory goes to both calls; that is the only link between the two messages. The
        // first answer is ignored, since followUps checks only what the second makes of it.
        OracleMemory memory;
        (void)understandAll(first, _f.live.get(), _userSections, memory);
        const QList<IntentAnswer> answers = understandAll(then, _f.live.get(), _userSections, memory);
        // A follow-up must replace the question before it, not bring its card along as a second
        // answer.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].title, title);
    }

    // A launcher name or window title typed as it shows opens its section, in either interface
    // language, and is never split at its «и».
    void ownNamesOpenTheirSection_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("section");
        // The language is part of the row name, so a failure tells in which interface the name was
        // not found.
        const auto row = [](const char* typed, const char* language, const char* section) {
            QTest::newRow(qPrintable(QString::fromUtf8(typed) + QLatin1Char(' ') + QLatin1String(language)))
                << u8(typed) << QString::fromLatin1(language) << QString::fromLatin1(section);
        };
        row("гид новичка", "ru", "guide");
        row("Гид новичка", "en", "guide");
        // Contains «и», at which messages are split. Taken apart, «пополнения» and «курс» would be
        // two asks, and «курс» could lead to the lessons or the exchange rate.
        row("пополнения и курс", "ru", "deposits");
        row("Пополнения и курс", "en", "deposits");
        row("кабинет vpn", "ru", "vpn");
        row("балансы и вывод", "ru", "balances");
        // An English name under a Russian interface: names of both languages have to be known,
        // whichever one is shown.
        row("Balances and payouts", "ru", "balances");
        row("balances and payouts", "en", "balances");
        row("арбитраж steam", "ru", "steam");
        row("комиссия сервиса", "ru", "fee");
        row("Service fee", "en", "fee");
        row("newcomer guide", "en", "guide");
        row("VPN cabinet", "ru", "vpn");
        row("вывод денег", "ru", "withdraw");
        // A verb in front of the name, or the word «раздел» and quotes around it as in the next
        // row, must not hide the name.
        row("открой гид новичка", "ru", "guide");
        row("раздел «Пополнения и курс»", "ru", "deposits");
        row("guide", "en", "guide");
        row("скины", "ru", "skins");
    }
    void ownNamesOpenTheirSection() {
        QFETCH(QString, typed);
        QFETCH(QString, language);
        QFETCH(QString, section);
        // Built for the language of the row, in place of _userSections, which init makes with the
        // default texts.
        const QList<ShellApp> sections = shellApps(AppLocalizations::lookup(language), false, std::nullopt);
        OracleMemory memory;
        const QList<IntentAnswer> answers = understandAll(typed, _f.live.get(), sections, memory);
        // This is the check that the name was not split.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].section, std::optional(section));
        // Opening a section needs no card, so the title is empty. The answer still counts as
        // understood, which sets it apart from an ask handed to the model, whose title is empty
        // too.
        QVERIFY(answers[0].title.isEmpty());
        QVERIFY(!answers[0].notUnderstood);
    }

    // A question about danger or safety is the risk rule's (12): handed to the model with no local
    // answer. A request for the security settings opens them: in chat-only mode the security piece,
    // on the desk the settings section. Asks of neither kind only stay away from the risk rule.
    void safetyAsks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("chatOnly");
        QTest::addColumn<QString>("reading");  // "risk", "piece", "settings" or "other"
        // Adds two rows for each ask, one per mode, as the same words may open different things in
        // chat-only mode and on the desk.
        const auto both = [](const char* typed, const char* chat, const char* desk) {
            // newRow copies the name it is given, so the temporary string may end with this
            // statement.
            QTest::newRow((std::string(typed) + " · chat-only").c_str()) << u8(typed) << true << u8(chat);
            QTest::newRow((std::string(typed) + " · desk").c_str()) << u8(typed) << false << u8(desk);
        };
        // safety and danger
        both("безопасно ли хранить скины на маркете", "risk", "risk");
        both("это безопасно?", "risk", "risk");
        // The «не» belongs to the word and does not deny a risk: «небезопасно» is still a question
        // about danger. «без риска» further down does deny it and must stay away from the risk
        // rule.
        both("небезопасно хранить деньги на маркете?", "risk", "risk");
        both("безопасный ли маркет", "risk", "risk");
        both("это опасно?", "risk", "risk");
        both("опасно ли держать скины", "risk", "risk");
        both("неопасно ли это", "risk", "risk");
        both("есть риск?", "risk", "risk");
        both("is it safe to keep skins on the market", "risk", "risk");
        both("is it safe?", "risk", "risk");
        both("чи безпечно тримати скіни на маркеті", "risk", "risk");
        both("це безпечно?", "risk", "risk");
        both("небезпечно зберігати гроші на маркеті", "risk", "risk");
        both("які ризики в арбітражу", "risk", "risk");
        both("є підводні камені?", "risk", "risk");
        // the security settings
        both("настройки безопасности", "piece", "settings");
        both("открой настройки безопасности", "piece", "settings");
        both("security settings", "piece", "settings");
        both("налаштування безпеки", "piece", "settings");
        both("безопасность", "piece", "other");  // no desk rule names the piece alone
        both("безпека", "piece", "other");
        // neither
        both("безопасность входа", "other", "other");
        both("где включить безопасность", "other", "other");
        both("без риска", "other", "other");
        both("без ризику", "other", "other");
    }
    void safetyAsks() {
        QFETCH(QString, typed);
        QFETCH(bool, chatOnly);
        QFETCH(QString, reading);
        // The mode has to be set before either reading below, since both are expected to depend on
        // it.
        _f.scope->scope->get<ChatOnlyMode>().set(chatOnly);
        // The chain is run directly because the number of the rule is not part of the card. It
        // takes the normalised text along with the typed one. The full qualification is needed:
        // after the using lines above, a bare chain could mean quandrel::chain or
        // quandrel::test::chain.
        const quandrel::chain::ChainAnswer read =
            quandrel::chain::runChain(heardOf(typed), typed, _f.live.get(), _userSections);
        const IntentAnswer a = understand(typed, _f.live.get(), _userSections);
        // Compares two truth values, so it fails both when rule 12 misses a question about danger
        // and when it takes an ask that is not one. For the rows marked «other» this is the whole
        // check.
        QCOMPARE(read.rule == 12, reading == u"risk");
        if (reading == u"risk") {
            QVERIFY(a.notUnderstood);
            QCOMPARE(a.title, QString());
            QCOMPARE(a.section, std::nullopt);
        } else if (reading == u"piece") {
            // Either rule may give the security piece, depending on how it was asked; the number
            // is printed if it was another one.
            QVERIFY2(read.rule == 3 || read.rule == 8, qPrintable(QString::number(read.rule)));
            QCOMPARE(a.title, u8("Безопасность"));
            QVERIFY(!a.notUnderstood);
        } else if (reading == u"settings") {
            // On the desk the request opens a section, so the section id is checked and not a
            // title.
            QCOMPARE(a.section, std::optional(QStringLiteral("settings")));
            QVERIFY(!a.notUnderstood);
        }
    }

    void orderCoversEveryRule() {
        // next is the first rule number not covered so far. If a family covers 1 to 4, next
        // becomes 5 and the following family must start there; a gap, an overlap or a family out
        // of order fails at once.
        int next = 1;
        for (const RuleFamily& f : chainOrder()) {
            QCOMPARE(f.first, next);
            // A family may hold a single rule, but not a reversed range, which would move next
            // backwards.
            QVERIFY(f.last >= f.first);
            next = f.last + 1;
        }
        // After the last family next is one past its end, so this fails when rules at the end of
        // the chain belong to no family, or when a family reaches beyond kChainLength.
        QCOMPARE(next, kChainLength + 1);
    }
};

// Registers the class with the test runner; the moc output of this .cpp follows, since the
// Q_OBJECT class is defined here and not in a header.
QUANDREL_TEST(RuleChainTest);
#include "tst_rule_chain.moc"
