/*
 * Draws the craft advice list and runs the preparing of a single craft from it. An answer landing
 * in the shared read, a change of look and a change in the set of keys being prepared each lead to
 * a rebuild, which picks one body from the read's state: failure, waiting, catalogue not loaded,
 * no candidates or the list. A card's action starts the prepare coroutine, which asks first, marks
 * the candidate busy, calls the server and shows a checklist or a message. The busy mark lives in
 * the tab and not in the card, so it outlasts a card being remade.
 */
#include "screens/analytics/craft_advisor_screen.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/crafts_texts.h"
#include "l10n/health_screen_texts.h"
#include "l10n/kit_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/analytics/health_dialogs.h"
#include "screens/analytics/selling_health_frames.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/health_screen_style.h"
#include "theme/metrics.h"
#include "utils/server_hosts.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {
namespace {

namespace ct = craftsTexts;
namespace hs = healthScreenTexts;

}  // namespace

CraftAdvisorTab::CraftAdvisorTab(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("craft-advisor"));
    auto* column = flushColumn(this);
    _scroll = PullRefreshScroll::rereading(
        this, QStringLiteral("craft-scroll"), [this] { return load(); }, [this] { return _showsList; });
    column->addWidget(_scroll);
    _read.setSource(clientRead<CraftRecommendations>(_ctx, [](ApiClient& c) { return c.getCraftRecommendations(); }));
    // What was shown stays until the answer lands.
    _read.onLanded = [this] {
        rebuild();
        Q_EMIT settled();
    };
    // Gives the tab a body before an answer has landed; with neither a failure nor a value this is
    // the skeleton.
    rebuild();
    redrawOnLookChange(this, [this] { rebuild(); });
}

QString CraftAdvisorTab::usd(double amount) { return craftDollarText(amount); }

QCoro::Task<> CraftAdvisorTab::load() { return _read.read(); }

std::optional<QString> CraftAdvisorTab::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

// The candidate is taken by value because the coroutine uses it after several waits, while a
// reread may replace the list it came from.
QCoro::Task<> CraftAdvisorTab::prepare(CraftCandidate c) {
    const QString key = craftCandidateKey(c);
    // A candidate already being prepared is left alone: no question and no signal.
    if (_preparing.contains(key)) co_return;
    ConfirmAsk ask;
    ask.title = tx(ct::kAsk);
    ask.text = tx(ct::kAskA) + c.marketHashName + tx(ct::kAskB) + c.accountLabel + tx(ct::kAskC) + kMarketHost +
               tx(ct::kAskD);
    ask.cancel = tx(hs::kCancel);
    ask.action = tx(ct::kAskYes);
    ask.name = QStringLiteral("craft-confirm");
    QCoro::Task<bool> asking = confirmSheet(std::move(ask), window());
    const bool yes = co_await tiedTo(this, std::move(asking));
    // The mark is set after the question, so two calls for one candidate can both be waiting for a
    // yes. Looking again here drops the later one.
    if (!yes || _preparing.contains(key)) co_return;
    _preparing.insert(key);
    rebuild();
    // Holding the shared pointer keeps this client alive across the wait, whatever the holder
    // gives out meanwhile.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    // The text is kept until the mark is cleared and the card redrawn; the notice comes after
    // that.
    std::optional<QString> failure;
    try {
        QCoro::Task<CraftPrepareResult> preparing = client->craftPrepare(c.accountId, c.collectionName, c.marketHashName);
        CraftPrepareResult result = co_await tiedTo(this, std::move(preparing));
        // The card stays busy while the result is open.
        if (result.ready && result.checklistText) {
            QCoro::Task<> showing = showChecklist(*result.checklistText);
            co_await tiedTo(this, std::move(showing));
        } else {
            // A result that is ready but has no checklist text lands here too, with the server's
            // message.
            QCoro::Task<> telling =
                reportMessage(QStringLiteral("craft-partly"), tx(ct::kPartly), result.message, tx(ct::kClose), window());
            co_await tiedTo(this, std::move(telling));
        }
    } catch (const ApiException& e) {
        failure = e.messageIn(l10n().localeName());
    }
    _preparing.remove(key);
    rebuild();
    if (failure) Notices::show(*failure);
    // Sent after a checklist, a message or an API failure alike, so it means finished, not
    // succeeded. A declined question sends nothing.
    Q_EMIT prepared(key);
}

// The coroutine owns its copy of the text, which is still needed for the clipboard after the
// dialog has closed.
QCoro::Task<> CraftAdvisorTab::showChecklist(QString checklist) {
    const HealthScreenStyle& st = style::healthScreen;
    auto* text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("craft-checklist-text"));
    text->setReadOnly(true);
    text->setPlainText(checklist);
    QFont mono(QStringLiteral("monospace"));
    // Lets Qt choose another fixed-pitch font where no family has the name above.
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(st.checklistFont);
    text->setFont(mono);
    text->setMinimumHeight(st.checklistHeight);
    std::vector<ReportDialogButton> buttons{
        {tx(ct::kClose), QStringLiteral("craft-checklist-close"), false, {}},
        {tx(ct::kCopy), QStringLiteral("craft-checklist-copy"), true, [] { return QVariant(true); }}};
    QCoro::Task<QVariant> asking =
        reportDialog(QStringLiteral("craft-checklist"), tx(ct::kChecklist), text, std::move(buttons), window());
    const QVariant copy = co_await tiedTo(this, std::move(asking));
    // Copy answers with a valid QVariant; without one the clipboard stays untouched.
    if (!copy.isValid()) co_return;
    // Exactly as the server wrote it.
    QGuiApplication::clipboard()->setText(checklist);
    Notices::show(tx(ct::kCopied));
}

// The order of the cases matters: a failure is shown even if a value is held, and a catalogue that
// has not loaded is told apart from a loaded one that yields no candidates.
void CraftAdvisorTab::rebuild() {
    const HealthScreenStyle& st = style::healthScreen;
    QWidget* body = nullptr;
    _showsList = false;
    const auto retry = tiedTo(this, [this] { launch(load()); });
    const std::optional<CraftRecommendations>& data = _read.value();
    if (const std::optional<QString> error = errorText()) {
        body = EmptyState::failed(*error, retry, tx(ct::kFailed));
    } else if (!data) {
        body = new SkeletonCardList(4, 150, readableInsets(width(), st.listPadding));
    } else if (!data->datasetLoaded) {
        auto* again = new KitButton(ButtonKind::filled, kit_texts::retry);
        again->setObjectName(QStringLiteral("craft-catalog-retry"));
        connect(again, &QPushButton::clicked, this, retry);
        body = new EmptyState(QStringLiteral("hourglass_top"), tx(ct::kCatalogLoading), tx(ct::kCatalogLater), again);
    } else if (data->candidates.empty()) {
        body = new EmptyState(QStringLiteral("auto_awesome"), tx(ct::kNone), tx(ct::kNoneLater));
    } else {
        // The list refills in place: a card is made anew when its candidate or its preparing mark changed.
        _showsList = true;
        QList<KeptPart> parts{{QStringLiteral("intro"), 0, [] {
                                   QLabel* intro = toneLabel(tx(ct::kCaption), tone::muted, textSize::small);
                                   intro->setObjectName(QStringLiteral("craft-intro"));
                                   return intro;
                               }}};
        if (!data->failedAccounts.isEmpty())
            parts.append({QStringLiteral("unread"), lookOf(data->failedAccounts), [accounts = data->failedAccounts] {
                              QLabel* unread = toneLabel(tx(ct::kUnread) + accounts.join(QStringLiteral(", ")), tone::yellow,
                                                         textSize::small);
                              unread->setObjectName(QStringLiteral("craft-unread"));
                              return unread;
                          }});
        QStringList keys;
        for (const CraftCandidate& c : data->candidates) keys << QStringLiteral("card:") + craftCandidateKey(c);
        // Keys are paired with candidates by index below, so their order and count must stay as
        // they are. The busy mark uses the plain candidate key, so candidates sharing one turn
        // busy together.
        keys = KeptColumn::uniqueKeys(keys);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const CraftCandidate& c = data->candidates[size_t(i)];
            const bool busy = _preparing.contains(craftCandidateKey(c));
            // Busy is part of the look: when a key enters or leaves the set, its card's look
            // changes though the candidate is the same.
            parts.append({keys[i], lookOf(c, busy), [this, c, busy]() -> QWidget* {
                              auto action = tiedTo(this, [this, c] { launch(prepare(c)); });
                              return new CraftCandidateCard(_ctx, c, &CraftAdvisorTab::usd, busy, action);
                          }});
        }
        // The list is placed here and body is still null, so the return must stay: the lines below
        // would dereference it.
        _scroll->placeKept(QStringLiteral("craft-body"), {readableInsets(width(), st.listPadding), st.craftGap, 1}, parts);
        return;
    }
    body->setObjectName(QStringLiteral("craft-body"));
    body->setAutoFillBackground(false);
    _scroll->replaceContent(body);
}

}  // namespace quandrel
