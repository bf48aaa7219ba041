/*
 * Draws the craft candidates from one cached read and carries out the preparation of a chosen one.
 * The read, the number of rows to show and the set of keys in preparation decide what is drawn; a
 * change to them is followed by render(), which builds the rows afresh and hands them to restack.
 * prepare() asks the user, marks the key, calls the server, shows a sheet with the answer, then
 * unmarks the key and emits the signal. The lambdas that run later hold copies of a candidate,
 * since the list they came from can be replaced by a new read.
 */
#include "objects/overview/crafts_object.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "l10n/crafts_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/trade_cache.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/sheets.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"

namespace quandrel {
namespace {

namespace ct = craftsTexts;

// Five minutes, handed to the cache together with the key.
constexpr std::chrono::seconds kCraftsAge{300};
// Each CraftsObject reads under this one key, so the full view opened from the head asks for the
// same entry as the small one.
const QString kCraftsKey = QStringLiteral("crafts");

// Above zero green, below red, at zero light grey, missing grey.
QColor craftSignTone(const std::optional<double>& amount) {
    if (!amount) return QColor::fromRgba(objtone::grey);
    if (*amount > 0) return QColor::fromRgba(objtone::positive);
    if (*amount < 0) return QColor::fromRgba(objtone::danger);
    // NaN also ends here, as both comparisons are false for it.
    return QColor::fromRgba(objtone::soft);
}

QLabel* craftText(const QString& text, qreal size, int weight, QColor colour) {
    QLabel* l = plainLabel(text, AppTheme::textFont(size, weight), colour);
    return l;
}

// Read through the cache of the scope installed when the object is made; none without one.
ReadSource<CraftRecommendations> craftsSource() {
    StateScope* scope = StateScope::installed();
    if (!scope) return {};
    // The force flag is ignored here: whoever calls the fetch already wants a new answer. The
    // lambda captures nothing, so the coroutine depends on no closure after it suspends.
    std::function<QCoro::Task<CraftRecommendations>(bool)> fetch = [](bool) -> QCoro::Task<CraftRecommendations> {
        // The client is looked up at each fetch, not when the source is made, and the shared
        // pointer keeps it alive while the answer is awaited.
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        co_return co_await client->getCraftRecommendations();
    };
    return scope->get<TradeCache>().source<CraftRecommendations>(kCraftsKey, std::move(fetch), kCraftsAge);
}

// Builds the body of a candidate's fold: prices, notes, then the possible outputs in the order
// they came. Missing prices need no branch, because craftUsd gives them their own text.
QWidget* craftFold(const CraftCandidate& c) {
    QStringList prices{tx(ct::kCostBasis) + craftUsd(c.costBasisUsd), tx(ct::kOutputWorth) + craftUsd(c.expectedRevenueUsd),
                       tx(ct::kInputsAtMarket) + craftUsd(c.costUsd), tx(ct::kAgainstPaid) + craftUsd(c.profitUsd)};
    // Only a missing profit adds this line; a profit of zero is a value and does not.
    if (!c.profitUsd) prices << tx(ct::kSetPurchase);
    QList<QWidget*> parts;
    parts << objectNote(prices.join(QLatin1Char('\n')), QColor::fromRgba(objtone::soft));
    parts << objectNote(tx(ct::kEatsTen), QColor::fromRgba(objtone::grey));
    // The probability is a fraction of 1: 0.874 is printed as 87. From 0.999 up the note is left
    // out, so a value a hair under 1 counts as full.
    if (c.pricedOutputProbability < 0.999) {
        QWidget* note = objectNote(tx(ct::kPricedA) + QString::number(std::llround(c.pricedOutputProbability * 100)) +
                                       tx(ct::kPricedB),
                                   QColor::fromRgba(objtone::warning));
        note->setObjectName(QStringLiteral("craft-priced-note"));
        parts << note;
    }
    parts << objectHeading(tx(ct::kOutputs));
    const int outputs = int(c.possibleOutputs.size());
    // With 9 outputs, 6 get a line and the note below says 3 more; with 6 or fewer there is no
    // note.
    for (int i = 0; i < std::min(outputs, CraftsObject::kOutputsShown); ++i) {
        const CraftPossibleOutput& o = c.possibleOutputs[size_t(i)];
        QWidget* line = objectLineView(o.marketHashName, craftUsd(o.priceUsd), QColor(Qt::white),
                                       decimalText(o.probability * 100, 1) + QStringLiteral("%"));
        line->setObjectName(QStringLiteral("craft-output"));
        parts << line;
    }
    if (outputs > CraftsObject::kOutputsShown) {
        QWidget* more = objectNote(tx(ct::kAndMore) + QString::number(outputs - CraftsObject::kOutputsShown),
                                   QColor::fromRgba(objtone::grey));
        more->setObjectName(QStringLiteral("craft-outputs-more"));
        parts << more;
    }
    parts << objectNote(tx(ct::kFloat), QColor::fromRgba(objtone::grey));
    return objColumn(parts, 4);
}

// The checklist as selectable monospaced text, with a copy that closes the dialog.
ModalSheet* craftChecklistSheet(const QString& checklist) {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("craft-checklist"));
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(card, inset::dialog, space::m);
    column->addWidget(plainLabel(tx(ct::kChecklist), t.titleMedium));
    auto* text = new QPlainTextEdit(card);
    text->setObjectName(QStringLiteral("craft-checklist-text"));
    text->setReadOnly(true);
    text->setPlainText(checklist);
    text->setFont(monoStyle(AppTheme::textFont(13)));
    // Comes after setReadOnly, which writes these flags itself and would otherwise drop selection
    // by keyboard.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setMinimumHeight(220);
    column->addWidget(text, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new KitButton(ButtonKind::text, tx(ct::kClose));
    close->setObjectName(QStringLiteral("craft-dialog-close"));
    auto* copy = new KitButton(ButtonKind::filled, tx(ct::kCopy));
    copy->setObjectName(QStringLiteral("craft-checklist-copy"));
    actions->addWidget(close);
    actions->addWidget(copy);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    // A weak pointer, so that the sheet is finished after the copy only if it still exists.
    QPointer<ModalSheet> shown(sheet);
    // The checklist is captured by value: the parameter is a reference that may be gone when the
    // button is pressed.
    QObject::connect(copy, &QPushButton::clicked, sheet, [shown, checklist] {
        copyAndSay(nullptr, checklist, tx(ct::kCopied));
        if (shown) shown->finish();
    });
    return sheet;
}

// Stands in for the checklist when the answer is not ready or carries no text. It shows the
// server's message and can only be closed.
ModalSheet* craftPartlySheet(const QString& message) {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("craft-partly"));
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(card, inset::dialog, space::m);
    column->addWidget(plainLabel(tx(ct::kPartly), t.titleMedium));
    QLabel* text = plainLabel(message, t.bodyMedium);
    text->setObjectName(QStringLiteral("craft-partly-message"));
    column->addWidget(text);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new KitButton(ButtonKind::text, tx(ct::kClose));
    close->setObjectName(QStringLiteral("craft-dialog-close"));
    actions->addWidget(close);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    return sheet;
}

}  // namespace

// NaN and infinities get the same text as a missing amount, so callers pass their values
// unchecked.
QString craftUsd(const std::optional<double>& amount) {
    if (!amount || !std::isfinite(*amount)) return tx(ct::kNoPrice);
    return craftDollarText(*amount);
}

// One key serves the set of running preparations, the row's object name and the prepared signal,
// so a listener can match the signal to its row.
QString craftKey(const CraftCandidate& c) { return craftCandidateKey(c); }

// The source is chosen here once, so a scope installed later does not reach an object already
// made. The column and the keep must exist before render() runs, and the callbacks are set before
// the read is armed.
CraftsObject::CraftsObject(QWidget* parent) : QWidget(parent), _read(this, craftsSource()) {
    setObjectName(QStringLiteral("crafts-object"));
    _keep = new ObjKeep(this);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(10);
    // With data on screen a failed refresh shows nothing.
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT settled(); };
    _read.startAtFirstShow();
    // Draws at once instead of waiting for the read, so without data the skeleton is there from
    // the start.
    render();
}

// The refresh in the head passes true, the retry under an error passes false.
QCoro::Task<> CraftsObject::load(bool force) { return _read.read(force); }

// The limit goes 6, 16, 26 and may pass the number of candidates, since render() caps it. Nothing
// sets it back, so a reload keeps the list as long as it was.
void CraftsObject::showMore() {
    _shown += kMoreStep;
    render();
}

// Takes the candidate by value, because the coroutine goes on after the caller's copy may have
// gone. The key is marked only after the user agrees, and it is released on success and on handled
// failures alike.
QCoro::Task<> CraftsObject::prepare(CraftCandidate c) {
    const QString key = craftKey(c);
    if (_preparing.contains(key)) co_return;
    const QString body = tx(ct::kAskA) + c.marketHashName + tx(ct::kAskB) + c.accountLabel + tx(ct::kAskC) +
                         kMarketHost + tx(ct::kAskD);
    QCoro::Task<bool> asking = objConfirm(this, body, tx(ct::kAsk), tx(ct::kAskYes));
    const bool yes = co_await tiedTo(this, std::move(asking));
    // Checked again after the wait: two questions for the same key can be open at once, and only
    // the first yes may go on. The scope is needed for the client below.
    if (!yes || !StateScope::installed() || _preparing.contains(key)) co_return;
    // Marked before drawing, so that the row shows the spinner in place of the button.
    _preparing.insert(key);
    render();
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        QCoro::Task<CraftPrepareResult> sending = client->craftPrepare(c.accountId, c.collectionName, c.marketHashName);
        const CraftPrepareResult result = co_await tiedTo(this, std::move(sending));
        // Both are needed: an answer marked ready but without a checklist still gets the sheet
        // with the message.
        ModalSheet* sheet = result.ready && result.checklistText ? craftChecklistSheet(*result.checklistText)
                                                                 : craftPartlySheet(result.message);
        QCoro::Task<QVariant> showing = ModalSheet::present(sheet, this);
        // The key stays marked during this wait, so the row keeps its spinner until the sheet is
        // done.
        co_await tiedTo(this, std::move(showing));
    } catch (const OwnerGone&) {
        // Passed on so that neither the catch-all nor the lines after the try use this object once
        // it is gone.
        throw;
    } catch (const ApiException& e) {
        objSay(this, e.message());
    } catch (...) {
        objSay(this, tx(ct::kDidNot) + errorTextFor(std::current_exception()));
    }
    _preparing.remove(key);
    render();
    // Also emitted after a failure: it tells that the attempt ended, not that it succeeded.
    Q_EMIT prepared(key);
}

// Builds one candidate's row: name and margin, where the copies are, the two sums compared, the
// fold and the action.
QWidget* CraftsObject::candidateRow(const CraftCandidate& c) {
    const QString key = craftKey(c);
    QList<QWidget*> parts;

    auto* top = new QWidget;
    auto* topRow = flushRow(top, 10);
    // The copyable name needs an AppContext, which needs a scope; without one the name is plain
    // text of the same size.
    if (StateScope* scope = StateScope::installed()) {
        SkinNameOptions options;
        options.style = TextStyle{14, 700, 0, QColor::fromRgba(objtone::light)};
        options.lineLimit = 2;
        topRow->addWidget(new CopyableSkinName(AppContext(*scope, Navigator::root()), c.marketHashName, options), 1);
    } else {
        topRow->addWidget(craftText(c.marketHashName, 14, 700, QColor::fromRgba(objtone::light)), 1);
    }
    QLabel* versus = craftText(tx(ct::kVersus) + craftUsd(c.expectedMarginUsd), 12.5, 700, craftSignTone(c.expectedMarginUsd));
    versus->setObjectName(QStringLiteral("craft-versus"));
    versus->setWordWrap(false);
    topRow->addWidget(versus, 0, Qt::AlignRight | Qt::AlignTop);
    parts << top;

    QLabel* where = craftText(QString::number(c.ownedCopies) + tx(ct::kPiecesOn) + c.accountLabel + tx(ct::kPiecesOnEnd) +
                                  c.collectionName + QStringLiteral(" · ") + c.inputRarityName + QStringLiteral(" → ") +
                                  c.outputRarityName,
                              12.5, 400, QColor::fromRgba(objtone::grey));
    where->setObjectName(QStringLiteral("craft-where"));
    parts << where;
    parts << objectLineView(tx(ct::kReceive), craftUsd(c.expectedNetRevenueUsd), QColor::fromRgba(objtone::positive));
    parts << objectLineView(tx(ct::kIfSold), craftUsd(c.inputsNetValueUsd), QColor(Qt::white));
    parts << objectNote(tx(ct::kAfterFees), QColor::fromRgba(objtone::grey));
    // The fold and the button run their lambdas later, when the reference may point into a
    // replaced list.
    const CraftCandidate copy = c;
    parts << new ObjectFold(ObjectFoldSpec{tx(ct::kFold), std::nullopt, [copy] { return craftFold(copy); }, false,
                                           std::nullopt, QStringLiteral("craft-") + c.marketHashName},
                            _keep);

    auto* foot = new QWidget;
    auto* footRow = rowLayout(foot, QMargins(0, 4, 0, 0));
    footRow->addStretch(1);
    // While the key is marked there is no button at all, so a second tap cannot start from this
    // row.
    if (_preparing.contains(key)) {
        auto* spin = new Spinner(18, 2, foot);
        spin->setObjectName(QStringLiteral("craft-preparing"));
        footRow->addWidget(spin);
    } else {
        auto* action = new InlineAction(tx(ct::kPrepare), QStringLiteral("fact_check"),
                                        [this, copy] { launch(prepare(copy)); },
                                        QColor::fromRgba(objtone::pink), true, foot);
        action->setObjectName(QStringLiteral("craft-prepare-") + c.marketHashName);
        footRow->addWidget(action);
    }
    parts << foot;

    auto* row = new ObjectRow(objColumn(parts, 6), {}, false, std::nullopt);
    row->setObjectName(QStringLiteral("craft-") + key);
    return row;
}

// Chooses between four states: failed, loading, catalogue not loaded yet, and the list. The first
// three return early, so the code after them can rely on a loaded dataset.
void CraftsObject::render() {
    ObjectHeadSpec head;
    head.caption = tx(ct::kCaption);
    head.refresh = tiedTo(this, [this] { launch(load(true)); });
    head.full = [] () -> QWidget* { return new CraftsObject; };
    head.title = tx(ct::kTitle);
    QList<QWidget*> now;
    // The failure is looked at only when there is no data, so a failed refresh leaves the old list
    // standing.
    if (!data()) {
        now << new ObjectHead(std::move(head));
        if (failed()) {
            now << objectError(tx(ct::kFailed), _read.failure(), [this] { launch(load(false)); });
        } else {
            now << objectSkeleton(3);
        }
        restack(_column, now);
        return;
    }
    const CraftRecommendations& data = *_read.value();
    if (!data.datasetLoaded) {
        now << new ObjectHead(std::move(head)) << inlineEmpty(tx(ct::kCatalogLoading) + QStringLiteral(". ") + tx(ct::kCatalogLater));
        restack(_column, now);
        return;
    }
    QList<ObjFigure> figures{{tx(ct::kContracts), QString::number(data.candidates.size()), objtone::pink}};
    // Missing margins are skipped: of -1.20, none and 0.35 the best is 0.35. When all are losses
    // the smallest loss is shown, in red, and when no margin is known the figure is left out.
    std::optional<double> best;
    for (const CraftCandidate& c : data.candidates)
        if (c.expectedMarginUsd && (!best || *c.expectedMarginUsd > *best)) best = c.expectedMarginUsd;
    if (best) figures.append({tx(ct::kBest), craftUsd(best), craftSignTone(best).rgba()});
    now << objectFigures(figures) << new ObjectHead(std::move(head));
    // Some accounts could not be read, yet the candidates from the others are still listed below.
    if (!data.failedAccounts.isEmpty()) {
        QWidget* note = objectNote(tx(ct::kUnread) + data.failedAccounts.join(QStringLiteral(", ")),
                                   QColor::fromRgba(objtone::warning));
        note->setObjectName(QStringLiteral("craft-unread"));
        now << note;
    }
    if (data.candidates.empty()) now << inlineEmpty(tx(ct::kNone) + QStringLiteral(". ") + tx(ct::kNoneLater));
    const int total = int(data.candidates.size());
    for (int i = 0; i < std::min(total, _shown); ++i) now << candidateRow(data.candidates[size_t(i)]);
    if (total > _shown) {
        // Names how many rows the next tap adds: with 6 shown, 40 candidates give 10 and 9 give 3.
        const int more = std::clamp(total - _shown, 1, kMoreStep);
        now << new InlineMore(tx(ct::kMore) + QString::number(more), tiedTo(this, [this] { showMore(); }));
    }
    restack(_column, now);
}

QUANDREL_OBJECT_PANEL(crafts, "crafts", [](const ObjectPanelAsk&) -> QWidget* { return new CraftsObject; });

}  // namespace quandrel
