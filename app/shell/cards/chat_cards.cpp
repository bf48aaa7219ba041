/*
 * Recasts answers that would open a window as cards whose section appears inside the conversation,
 * and builds several such cards directly. `inChat` checks the mode and hands over to `chatShaped`,
 * which adds a panel from `inlineViewFor` and passes the steps through `chatStep`; that one calls
 * `chatShaped` again for nested answers. Without an app context the cards still form, from plain
 * lines or the texts of the section table. The two registered builders are shared state read when
 * a panel is built, so they may be registered after a line is made but must be there before its
 * `build` runs.
 */
#include "shell/cards/chat_cards.h"

#include "l10n/inline_texts.h"
#include "platform/state_scope.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/object_views.h"
#include "shell/cards/section_card.h"
#include "shell/words/deal_figures.h"
#include "shell/core/chat_design.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/page_registry.h"
#include "shell/words/section_presets.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"

#include <QPointer>

namespace quandrel {

namespace cm = chat_mode_texts;

// Ids are compared as Latin-1 and must stay ASCII; titles and descriptions are read as UTF-8. The
// glyph is an id too and may be another row's: "sales" shows the sign of "balances". The size is
// part of the type, so a new row needs the 24 raised here and in the header, and a removed one
// needs it lowered, or a row with null texts is left at the end.
const std::array<ChatSection, 24> kChatSections{{
    {"overview", "Обзор", "overview", 0xFF45E89A, "Работает ли бот, сколько заработал и что требует внимания"},
    {"buying", "Сделки", "buying", 0xFFF2E35C, "Что купить сейчас, где дешевле и сколько это принесёт"},
    {"analytics", "Аналитика", "analytics", 0xFF2EE6F0, "Продажи, портфель, эффективность — как идут дела в цифрах"},
    {"skins", "Скины", "skins", 0xFF9D7BFF, "Что стоит на продаже, по какой цене и почему"},
    {"accounts", "Аккаунты", "accounts", 0xFF2EE6F0, "Ваши аккаунты маркета: запуск, ключи, Steam Guard"},
    {"balances", "Балансы", "balances", 0xFFF2E35C, "Сколько денег на каждом аккаунте и сколько в холде"},
    {"withdraw", "Вывод", "withdraw", 0xFF45E89A, "Вывести заработанное с маркета"},
    {"markets", "Маркеты", "markets", 0xFFFF3DA8,
     "Сами сайты — маркет, lis-skins и другие — окном, под нужным аккаунтом. Это браузер, его откроет окно."},
    {"report", "Отчёт", "report", 0xFF45E89A, "Прибыль за период: откуда она взялась и где потеряна"},
    {"steam", "Арбитраж Steam", "steam", 0xFF2EE6F0,
     "Круг через торговую площадку Steam: расчёт, без покупок. Таблица расчёта — в окне."},
    {"messages", "Сообщения", "messages", 0xFF9D7BFF,
     "Переписка с другими пользователями бота — откроется окном с перепиской."},
    {"notifications", "Уведомления", "messages", 0xFF2EE6F0, "Всё, что бот писал вам в Telegram и на почту, за 30 дней."},
    {"health", "Внимание", "health", 0xFFFF4F73, "Всё, что бот просит проверить или исправить"},
    {"guide", "Инструкция", "guide", 0xFFB7C6E6,
     "Как всем этим пользоваться, по шагам. Можно и спросить меня: «как вывести деньги», «как добавить аккаунт»."},
    {"admin", "Пользователи", "admin", 0xFF9D7BFF, "Кто пользуется ботом: одобрить, отозвать, посмотреть."},
    {"fee", "Комиссия сервиса", "fee", 0xFFF2E35C,
     "Что сервис начислил вам и за что. Спросите «моя комиссия» или откройте окно."},
    {"vpn", "VPN", "vpn", 0xFF5B8CFF, "Zodorov: подписка, устройства и подключение — кабинет откроется окном."},
    {"settings", "Настройки", "settings", 0xFFA3B0C2, "Уведомления, безопасность, вид приложения"},
    {"team", "Команда", "team", 0xFFF2E35C, "Предложения команды, задачи, лента и люди — раздел откроется окном."},
    {"sales", "Статистика продаж", "balances", 0xFF45E89A, "Продажи за период"},
    {"portfolio", "Портфель", "skins", 0xFF9D7BFF, "Сколько стоит сток"},
    {"performance", "Эффективность", "analytics", 0xFF2EE6F0, "Продажи за месяц"},
    {"summary", "Сводка", "overview", 0xFF45E89A, "Продажи за месяц"},
    {"business", "Бизнес", "report", 0xFF5B8CFF,
     "Оборот капитала, доходность по площадкам и ценам, календарь прибыли, путь денег"},
}};

// The match is exact, case included. The pointer leads into the static table, so callers may keep
// it; an unknown id gives null, which `inlineViewFor` turns into a line titled with the id itself.
const ChatSection* chatSectionOf(const QString& id) {
    for (const ChatSection& row : kChatSections)
        if (id == QLatin1String(row.id)) return &row;
    return nullptr;
}

namespace {

// Null until registered. The `build` lambdas in `inlineViewFor` test it when they run and return a
// null widget if it is still unset.
SectionInlineBuilder gSectionInline = nullptr;
PendingSectionBuilder gPendingSection = nullptr;

// A line that stays a line when the app has no context (a card built before sign-in).
InlineViewLine plainPanel(const QString& id, const QString& text) {
    // No `build` is set here, so the line carries its text as the title and makes no widget.
    InlineViewLine line;
    line.id = id;
    line.title = text;
    return line;
}

bool heardRx(const QString& pattern, const QString& text) { return patternHits(rx(pattern), text); }

// Lower case comes first so that a capital "Ё" is caught by the same replacement. The patterns in
// `chatModeIntent` are written in lower case with "е" and rely on this.
QString cleanedHeard(const QString& heard) { return heard.toLower().replace(QChar(u'ё'), QChar(u'е')); }

}  // namespace

// One builder is held at a time: a later registration replaces the earlier one.
void registerSectionInline(SectionInlineBuilder builder) { gSectionInline = builder; }
void registerPendingSection(PendingSectionBuilder builder) { gPendingSection = builder; }

// Null when no state scope is installed, so callers test the result before use; here that counts
// as the mode being off.
ChatOnlyMode* chatOnlyModeNow() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<ChatOnlyMode>() : nullptr;
}

// ---- the mode's own words ----

std::optional<IntentAnswer> chatModeIntent(const QString& heard) {
    // This pattern decides whether the request is about the mode at all. The two below only choose
    // a direction, so "включи" alone, without a mention of the mode, gives no card.
    static const QString mode = QStringLiteral(
        R"rx((только\s+чат|тольк\p{L}*\s+в\s+чат|режим\p{L}*\s+чат\p{L}*|чат[- ]режим|chat[- ]?only|only\s+chat|лише\s+чат|тільки\s+чат|без\s+окон|без\s+меню))rx");
    static const QString off =
        QStringLiteral(R"rx((выключ|отключ|убери|верни\s+(меню|окна|рабоч)|обычн\p{L}*\s+режим|turn off|disable))rx");
    static const QString on = QStringLiteral(R"rx((включ|сделай|хочу|перейди|переключ|давай|turn on|enable|увімкн))rx");
    const QString text = cleanedHeard(heard);
    if (!heardRx(mode, text)) return std::nullopt;
    // Off words win when both kinds are heard: "хочу выключить чат-режим" matches "хочу" and
    // "выключ", and must be read as a wish to leave the mode.
    const bool offSaid = heardRx(off, text);
    const bool onSaid = !offSaid && heardRx(on, text);
    ChatOnlyMode* holder = chatOnlyModeNow();
    const bool current = holder && holder->on();

    IntentAnswer card = figuresCard(QStringLiteral("settings"), tone::cyan, {});
    // Makes the step's action. The mode is looked up again when the step runs, so the card holds
    // no pointer to it. The captures live in the lambda object and not in the coroutine frame, so
    // they have to be read before any suspension; adding a `co_await` ahead of them would break
    // that. `report` is kept as a bare pointer and must point to a lasting constant.
    const auto setTo = [](bool value, const char* report) {
        return [value, report]() -> QCoro::Task<QString> {
            if (ChatOnlyMode* m = chatOnlyModeNow()) m->set(value);
            co_return cm::ru(report);
        };
    };
    // The mode was mentioned without a direction, so the card describes it and offers the opposite
    // of the current state: with the mode on, the single step runs `set(false)` and reports
    // `offDone`.
    if (!offSaid && !onSaid) {
        card.title = cm::ru(current ? cm::modeOnTitle : cm::modeTitle);
        card.lines.append(cm::ru(cm::modeLine));
        IntentStep flip;
        flip.label = cm::ru(current ? cm::turnOff : cm::turnOn);
        flip.primary = true;
        flip.run = setTo(!current, current ? cm::offDone : cm::onDone);
        card.steps.append(flip);
        return card;
    }
    // One of the two flags is set by now, so a false `onSaid` means that off was asked for.
    const bool wish = onSaid;
    // Nothing would change, so the card says so and has no steps.
    if (wish == current) {
        card.title = cm::ru(current ? cm::alreadyOn : cm::alreadyOff);
        card.lines.append(cm::ru(current ? cm::alreadyOnLine : cm::alreadyOffLine));
        return card;
    }
    // A real change is not made here: the card asks first, and the mode is switched when the `go`
    // step runs. The other step dismisses the card.
    card.title = cm::ru(wish ? cm::askOn : cm::askOff);
    card.lines.append(cm::ru(wish ? cm::askOnLine : cm::askOffLine));
    IntentStep go;
    go.label = cm::ru(wish ? cm::turnOn : cm::turnOff);
    go.primary = true;
    go.run = setTo(wish, wish ? cm::onDoneLong : cm::offDoneLong);
    IntentStep cancel;
    cancel.label = cm::ru(cm::cancel);
    cancel.action = StepAction{StepAction::Kind::dismiss};
    card.steps = {go, cancel};
    return card;
}

// ---- shaping ----

IntentAnswer inChat(IntentAnswer answer, ShellLive* live) {
    ChatOnlyMode* mode = chatOnlyModeNow();
    if (!mode || !mode->on()) return answer;
    return chatShaped(std::move(answer), live);
}

namespace {
// A free coroutine with parameters taken by value, because these are copied into its frame and
// survive the wait; the captures of a coroutine lambda would not. `live` is read after the wait,
// and the QPointer gives null if the object was destroyed meanwhile.
QCoro::Task<IntentAnswer> shapedLater(std::function<QCoro::Task<IntentAnswer>()> later, QPointer<ShellLive> live) {
    IntentAnswer done = co_await later();
    co_return chatShaped(std::move(done), live.data());
}
}  // namespace

// An answer that merely opens a section is replaced by that section's card, keeping its basis.
// Another keeps its lines, gains a panel if it names a section and has none, and gets its steps
// reshaped. `onlyOpens()` must imply a set `section`, since it is dereferenced at once.
IntentAnswer chatShaped(IntentAnswer answer, ShellLive* live) {
    if (answer.onlyOpens()) {
        IntentAnswer card = sectionCard(*answer.section, live);
        card.basis = answer.basis;
        return card;
    }
    const std::optional<QString> section = answer.section;
    // Points into `answer.steps`, which is why the result is built in the copy `shaped` and
    // `answer` stays untouched until the end.
    const IntentStep* opener = nullptr;
    bool hasPanel = false;
    // The test matters for the comparison below: two empty optionals are equal, so without a
    // section a step that opens nothing would pass for the opener.
    if (section) {
        for (const IntentStep& s : answer.steps)
            if (s.open == section) {
                opener = &s;
                break;
            }
        // An inline view of whatever section counts as the panel. Only the answer's own lines are
        // looked at, not those inside a fold.
        for (const AnswerLine& l : answer.lines)
            if (std::holds_alternative<InlineViewLine>(l)) hasPanel = true;
    }
    IntentAnswer shaped = answer;
    // For section "buying" with a step that opens "buying" with a deal query and a step that asks
    // something, the panel is appended with that query, the first step is dropped as its content
    // is now in view, and the second stays. If a panel was there already, the opener stays and
    // `chatStep` turns it into a card.
    const bool addPanel = section && !hasPanel;
    if (addPanel)
        shaped.lines.append(inlineViewFor(*section, live, opener ? opener->deal : std::nullopt,
                                          opener ? opener->withdraw : std::nullopt));
    shaped.steps.clear();
    for (const IntentStep& s : answer.steps) {
        if (addPanel && s.open == section) continue;
        shaped.steps.append(chatStep(s, live));
    }
    // The answer that arrives later would come unshaped, so its producer is wrapped. The lambda
    // owns a copy of the producer and a guarded pointer, as it may outlive both this call and
    // `live`.
    if (answer.later) {
        auto later = answer.later;
        QPointer<ShellLive> held(live);
        shaped.later = [later, held]() { return shapedLater(later, held); };
    }
    // With the section cleared, a second shaping finds nothing to add a panel for. `again` is
    // dropped because it would bring back an unshaped answer.
    shaped.section.reset();
    shaped.again = nullptr;
    return shaped;
}

// A step that opens a section becomes one that answers with a card, built now; label, primary and
// danger carry over, while the deal and withdraw values go into the card. A step with a ready
// answer has that answer shaped, nested steps included. Others, such as those that ask, run or
// lead to a page, pass unchanged.
IntentStep chatStep(IntentStep step, ShellLive* live) {
    if (step.open) {
        IntentStep out;
        out.label = step.label;
        out.primary = step.primary;
        out.danger = step.danger;
        const std::optional<InlineViewLine> team =
            *step.open == QLatin1String("team") ? teamTargetView(step.team) : std::nullopt;
        if (team) {
            // A label such as "№12" is a bare number, so the title gets the proposal prefix before
            // it; other labels serve as the title unchanged.
            IntentAnswer card = figuresCard(QStringLiteral("team"), tone::yellow,
                                         step.label.startsWith(QChar(u'№')) ? cm::ru(cm::proposalPrefix) + step.label
                                                                            : step.label);
            card.lines.append(*team);
            out.answer = std::make_shared<const IntentAnswer>(std::move(card));
        } else {
            // Also reached for "team" when the step has no target, the target's tab has no panel,
            // or there is no app context.
            SectionCardOptions options;
            options.query = step.deal;
            options.withdraw = step.withdraw;
            out.answer = std::make_shared<const IntentAnswer>(sectionCard(*step.open, live, std::move(options)));
        }
        return out;
    }
    if (!step.answer) return step;
    // The nested answer is shared and const, so a shaped copy replaces the pointer and other
    // holders of the old one see no change.
    step.answer = std::make_shared<const IntentAnswer>(chatShaped(*step.answer, live));
    step.team.reset();
    step.desktopOnly = false;
    return step;
}

// The most specific part of the target wins: a proposal before a task, a task before the tab. On
// an empty result `chatStep` falls back to the section card.
std::optional<InlineViewLine> teamTargetView(const std::optional<TeamTarget>& target) {
    if (!target) return std::nullopt;
    const std::optional<AppContext> context = openerContext();
    if (!context) return std::nullopt;
    ShellLive* live = nullptr;
    if (target->proposal) return teamProposalView(live, *context, *target->proposal);
    if (target->task) return teamTaskView(live, *context, *target->task);
    switch (target->tab) {
        case TeamTab::people: return teamPeopleView(live, *context);
        case TeamTab::feed: return teamFeedView(live, *context);
        case TeamTab::board: return teamBoardView(live, *context);
        default: return std::nullopt;
    }
}

// The trading view is tried first, then the desk object, then the section table. `query` reaches
// only the first and `withdraw` only the second, so both are lost in the fallback.
InlineViewLine inlineViewFor(const QString& id, ShellLive* live, const std::optional<DealQuery>& query,
                             const std::optional<WithdrawAmount>& withdraw) {
    const std::optional<AppContext> context = openerContext();
    if (context) {
        if (auto line = tradingViewFor(id, live, *context, query)) return *line;
        if (auto line = deskObjectFor(id, live, *context, withdraw)) return *line;
    }
    const ChatSection* row = chatSectionOf(id);
    const QString title = row ? QString::fromUtf8(row->title) : id;
    const QString description = row ? QString::fromUtf8(row->description) : QString();
    // The redesigned look gets an object line and the other look a plain one. For an id that is
    // not in the table the id stands in for the texts, with the "overview" glyph and cyan.
    if (ChatLook::redesigned()) {
        return objectLine(
            QStringLiteral("section-pending"), title, row ? QString::fromUtf8(row->glyph) : QStringLiteral("overview"),
            QColor::fromRgba(row ? row->accent : tone::cyan),
            [title]() -> QWidget* { return gPendingSection ? gPendingSection(title) : nullptr; },
            row ? description : id);
    }
    InlineViewLine line;
    line.id = QStringLiteral("section");
    line.title = row ? description : id;
    // Strings are captured by value because the widget is built after this call has returned.
    line.build = [id, title, description]() -> QWidget* {
        return gSectionInline ? gSectionInline(id, title, description) : nullptr;
    };
    return line;
}

// ---- the router's cards in chat-only mode ----

IntentAnswer chatSkinsCard(ShellLive* live, const QString& title, const QString& search) {
    IntentAnswer a = figuresCard(QStringLiteral("skins"), tone::violet, title);
    const std::optional<AppContext> context = openerContext();
    a.lines.append(context ? skinsView(live, *context, QStringLiteral("all"), search)
                           : plainPanel(QStringLiteral("skins"), title));
    IntentStep portfolio;
    portfolio.label = cm::ru(cm::portfolio);
    // Built at once, through `sectionCard`. Calling `chatPortfolioCard` here would recurse without
    // end, since that one builds this card for its own step.
    portfolio.answer = std::make_shared<const IntentAnswer>(sectionCard(QStringLiteral("portfolio"), live));
    a.steps.append(portfolio);
    return a;
}

IntentAnswer chatPortfolioCard(ShellLive* live) {
    IntentAnswer a = figuresCard(QStringLiteral("skins"), tone::violet, cm::ru(cm::portfolio));
    const std::optional<AppContext> context = openerContext();
    a.lines.append(context ? portfolioView(live, *context) : plainPanel(QStringLiteral("portfolio"), a.title));
    IntentStep lock;
    lock.label = cm::ru(cm::inLock);
    lock.ask = cm::ru(cm::inLockAsk);
    IntentStep onSale;
    onSale.label = cm::ru(cm::onSale);
    onSale.answer = std::make_shared<const IntentAnswer>(chatSkinsCard(live));
    a.steps = {lock, onSale};
    return a;
}

IntentAnswer chatSalesCard(qint64 days, const QString& periodWords, ShellLive* live) {
    IntentAnswer a = figuresCard(QStringLiteral("overview"), tone::green,
                              days == 1 ? cm::ru(cm::salesDay) : cm::ru(cm::salesFor) + periodWords);
    // The count is clamped before it is narrowed to int, so 0 days gives the words for 1 day.
    const QString panel = cm::ru(cm::salesPanel) + salesPeriodWords(int(std::clamp<qint64>(days, 1, 100000)));
    const std::optional<AppContext> context = openerContext();
    a.lines.append(context ? salesView(live, *context, int(days), panel) : plainPanel(QStringLiteral("sales"), panel));
    a.topic = QStringLiteral("sales");
    return a;
}

IntentAnswer chatMoneyCard(ShellLive* live) {
    // A balance of zero counts as known, since the test is for a value being present and not for
    // its size.
    const bool known = live && live->marketMinor.has_value();
    IntentAnswer a = figuresCard(QStringLiteral("balances"), tone::yellow,
                              known ? cm::ru(cm::onMarket) + live->money(*live->marketMinor, live->mainCurrency)
                                    : cm::ru(cm::balances));
    a.lines.append(inlineViewFor(QStringLiteral("balances"), live));
    return a;
}

// Title and colour are decided apart. One issue of another severity than "error" keeps the card
// green but takes away the "fine" title; an error turns it red. Without `live`, or with no
// accounts, the title is the neutral one.
IntentAnswer chatAccountsCard(ShellLive* live) {
    bool anyIssue = false;
    bool anyError = false;
    if (live) {
        for (const Json& issue : live->issues) {
            anyIssue = true;
            // `value` throws on JSON that is not an object, so the type is tested first. Such an
            // entry still counts as an issue.
            if (issue.is_object() && issue.value("severity", std::string()) == "error") anyError = true;
        }
    }
    const bool hasAccounts = live && !live->accounts.empty();
    IntentAnswer a = figuresCard(QStringLiteral("accounts"), anyError ? tone::red : tone::green,
                              hasAccounts && !anyIssue ? cm::ru(cm::accountsFine) : cm::ru(cm::accounts));
    a.lines.append(inlineViewFor(QStringLiteral("accounts"), live));
    return a;
}

IntentAnswer chatDealsCard(const QString& title, const DealQuery& query, const QList<BuyRecommendation>& rows,
                           qint64 total, bool atLeast, ShellLive* live, const QList<IntentStep>& steps) {
    IntentAnswer a = figuresCard(QStringLiteral("buying"), tone::yellow, title);
    if (query.risky) a.lines.append(cm::ru(cm::riskyLine));
    QStringList names;
    // Kept within the list: with 3 rows a count of 5 gives 3, and a count of -1 gives 0 and an
    // empty text.
    const qsizetype first = qMin<qsizetype>(rows.size(), qMax(0, query.count));
    for (qsizetype i = 0; i < first; ++i) names.append(rows[i].marketHashName);
    const QString text = names.join(QChar(u'\n'));
    const std::optional<AppContext> context = openerContext();
    if (context) {
        // The view receives the whole list, while `first` tells it how many rows the text names.
        DealsViewOptions options;
        options.initial = rows;
        options.count = total;
        options.countAtLeast = atLeast;
        options.first = int(first);
        a.lines.append(dealsView(live, *context, query, text, options));
    } else {
        a.lines.append(plainPanel(QStringLiteral("deals"), text));
    }
    a.steps = steps;
    a.topic = QStringLiteral("deals");
    return a;
}

}  // namespace quandrel
