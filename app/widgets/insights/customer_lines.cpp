/*
 * Keeps the buy-row answers in one shared store and draws the two lines of answer chips. A buy-row
 * line asks the store to load when it is made, and the store's changed signal makes the connected
 * lines redraw; the month line holds its choice itself. Both treat a tap the same way: remember
 * the old choice, set _busy, show the new one, send it, and go back to the old one if refusalOf
 * returns a message. A line can be deleted during the request, so what follows the co_await checks
 * a QPointer first.
 */
#include "widgets/insights/customer_lines.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {

QWidget* answerChipCell(AnswerChip* chip) { return new KitTouchTarget(chip, Qt::AlignCenter, style::answerChip.touch); }
}  // namespace

// ---------------------------------------------------------------- the store

std::vector<BuyRowAnswers::Reason> BuyRowAnswers::defaultReasons() {
    // The id is compared with the saved answer and sent to the server; the text is only shown.
    // These stand until run puts the server's list in their place.
    return {{QStringLiteral("no_money"), u("нет денег")},
            {QStringLiteral("distrust"), u("не верю цифре")},
            {QStringLiteral("already_hold"), u("уже держу")},
            {QStringLiteral("wrong_venue"), u("не та площадка")}};
}

BuyRowAnswers::BuyRowAnswers(StateScope& scope) : _scope(scope) {
    LastFigures& figures = scope.get<LastFigures>();
    _generation = figures.signOutGeneration();
    // Tells the lines to redraw at a sign-out. current() comes first so that a changed generation
    // has already emptied the state when they ask.
    _clear = figures.onClear([this] {
        current();
        Q_EMIT changed();
    });
}

// The getters, put, load and run all go through here, and the reset happens at the first such call
// after a sign-out. If the state belongs to generation 4 and the count is now 5, the answers, the
// server's reasons and the started flag are dropped together, so load can run again. The members
// are mutable so that const getters can do this.
BuyRowAnswers::State& BuyRowAnswers::current() const {
    const quint64 now = _scope.get<LastFigures>().signOutGeneration();
    if (now != _generation) {
        _generation = now;
        _state = State{};
    }
    return _state;
}

quint64 BuyRowAnswers::generation() const {
    current();
    return _generation;
}

const std::vector<BuyRowAnswers::Reason>& BuyRowAnswers::reasons() const { return current().reasons; }
bool BuyRowAnswers::ready() const { return current().answers.has_value(); }
bool BuyRowAnswers::unavailable() const { return current().unavailable; }

std::optional<QString> BuyRowAnswers::answerFor(const QString& marketHashName) const {
    const State& s = current();
    if (!s.answers) return std::nullopt;
    const auto it = s.answers->find(marketHashName);
    if (it == s.answers->end()) return std::nullopt;
    return it->second;
}

void BuyRowAnswers::put(const QString& marketHashName, const std::optional<QString>& reason,
                        std::optional<quint64> generation) {
    State& s = current();
    // Compared after current(), so a late restore from before a sign-out is dropped and cannot
    // write one user's answer into the next one's table.
    if (generation && *generation != _generation) return;
    if (!s.answers) s.answers.emplace();
    if (reason) (*s.answers)[marketHashName] = *reason;
    else s.answers->erase(marketHashName);
    Q_EMIT changed();
}

void BuyRowAnswers::load(std::shared_ptr<ApiClient> client) {
    State& s = current();
    if (s.started) return;
    // Set before the launch, so that when twenty lines are made in one go the first starts the
    // request and the other nineteen return above.
    s.started = true;
    launch(run(std::move(client), _generation));
}

QCoro::Task<> BuyRowAnswers::run(std::shared_ptr<ApiClient> client, quint64 generation) {
    std::optional<Json> answer;
    bool notThere = false;
    try {
        answer = co_await tiedTo(this, client->buyRowAnswers());
    } catch (const OwnerGone&) {
        // Has its own clause ahead of the catch-all, which would otherwise carry on below and
        // touch a store that is gone.
        throw;  // the scope went
    } catch (const ApiException& e) {
        // Only a 404 marks the answers as unavailable, which hides the lines; after another
        // failure they can still be used with the reasons at hand.
        notThere = e.statusCode() == 404;
    } catch (...) {
        // every failure is swallowed: the lines show the current reasons without answers
    }
    State& s = current();
    if (generation != _generation) co_return;  // signed out meanwhile
    bool read = false;
    if (answer && answer->is_object()) {
        const Json* given = jr::field(*answer, "answers");
        // A missing answers field counts as an empty table. If it is there but is not an object,
        // the reply is ignored as a whole, reasons included.
        if (!given || given->is_object()) {
            std::map<QString, QString> table;
            if (given) {
                for (const auto& [key, value] : given->items())
                    table[QString::fromStdString(key)] = value.is_string() ? toQString(value) : textForm(value);
            }
            s.answers = std::move(table);
            read = true;
            const Json* reasons = jr::field(*answer, "reasons");
            if (reasons && reasons->is_array() && !reasons->empty()) {
                std::vector<Reason> list;
                for (const Json& r : *reasons) {
                    if (!r.is_object()) continue;
                    const Json* id = jr::field(r, "id");
                    const Json* text = jr::field(r, "text");
                    if (id && text && id->is_string() && text->is_string())
                        list.push_back({toQString(*id), toQString(*text)});
                }
                s.reasons = std::move(list);
            }
        }
    }
    if (notThere) s.unavailable = true;
    // Ends the waiting after a failure: without a table ready() would stay false and the lines
    // hidden. A table made by put in the meantime is kept.
    if (!read && !s.answers) s.answers.emplace();
    Q_EMIT changed();
}

// ---------------------------------------------------------------- the buy row's line

BuyRowAnswerLine::BuyRowAnswerLine(AppContext context, QString marketHashName, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _name(std::move(marketHashName)) {
    setObjectName(QStringLiteral("buy-row-answer"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    BuyRowAnswers& store = _ctx.get<BuyRowAnswers>();
    connect(&store, &Holder::changed, this, &BuyRowAnswerLine::redraw);
    // Drawn before load, because a store that has already loaded does nothing on that call and
    // sends no signal.
    redraw();
    store.load(_ctx.get<ApiClientHolder>().get());
}

void BuyRowAnswerLine::redraw() {
    emptyLayout(_column);
    const BuyRowAnswers& store = _ctx.get<BuyRowAnswers>();
    if (store.unavailable() || !store.ready()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const std::optional<QString> chosen = store.answerFor(_name);
    auto* row = new WrapLayout(space::xs, space::xxs);
    auto* label = toneLabel(u(chosen ? ip::kBuyAnswered : ip::kBuyAsk), tone::muted, textSize::small);
    label->setWordWrap(false);
    label->setObjectName(QStringLiteral("buy-row-answer-label"));
    row->addWidget(label);
    for (const BuyRowAnswers::Reason& r : store.reasons()) {
        std::function<void()> tap;
        // While a save runs the function stays empty, and AnswerChip disables itself without one.
        if (!_busy) tap = [this, id = r.id] { launch(press(id)); };
        auto* chip = new AnswerChip(r.text, chosen == r.id, std::move(tap), QColor::fromRgba(tone::cyan));
        chip->setObjectName(QStringLiteral("buy-row-answer-") + r.id);
        row->addWidget(answerChipCell(chip));
    }
    _column->addLayout(row);
}

QCoro::Task<> BuyRowAnswerLine::press(QString reasonId) {
    BuyRowAnswers& store = _ctx.get<BuyRowAnswers>();
    const quint64 generation = store.generation();
    const std::optional<QString> previous = store.answerFor(_name);
    // Tapping the chosen reason again withdraws it: with "distrust" saved, a tap on "distrust"
    // leaves next empty, so put erases the entry and the server is sent no reason.
    const std::optional<QString> next = previous == reasonId ? std::nullopt : std::optional<QString>(reasonId);
    const QString name = _name;
    const QPointer<BuyRowAnswerLine> self(this);
    const QPointer<BuyRowAnswers> keep(&store);
    // Must come before put, whose changed signal redraws this line at once; in the other order the
    // chips would stay tappable during the request.
    _busy = true;
    store.put(name, next);
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<std::optional<QString>> answering = client->setBuyRowAnswer(name, next);
    const std::optional<QString> refusal = co_await refusalOf(std::move(answering));
    if (refusal) {
        // The store can outlive the line, so the old answer is restored there even if the line is
        // gone; the notice is shown only while the line exists.
        if (keep) keep->put(name, previous, generation);
        if (self) Notices::show(*refusal);
    }
    if (self) {
        _busy = false;
        // The redraw set off by put still saw _busy, and a successful save sends no further
        // signal, so the chips come alive again only here.
        redraw();
    }
}

// ---------------------------------------------------------------- the month's line

MonthRatingLine::MonthRatingLine(AppContext context, QString month, std::optional<Json> rating, Reasons reasons,
                                 QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _month(std::move(month)), _rating(std::move(rating)),
      _reasons(std::move(reasons)) {
    setObjectName(QStringLiteral("month-rating"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(space::xxs);
    readRating();
    redraw();
}

void MonthRatingLine::setInputs(QString month, std::optional<Json> rating, Reasons reasons) {
    // Compared before the moves below. With the same month and rating, a choice just tapped is
    // kept, although _rating does not contain it.
    const bool fresh = month != _month || rating != _rating;
    _month = std::move(month);
    _rating = std::move(rating);
    _reasons = std::move(reasons);
    if (fresh) readRating();
    redraw();
}

void MonthRatingLine::readRating() {
    // Cleared first, so a rating that is absent, is not an object or has non-string fields reads
    // as unanswered.
    _verdict.reset();
    _reason.reset();
    if (!_rating || !_rating->is_object()) return;
    if (const Json* v = jr::field(*_rating, "verdict"); v && v->is_string()) _verdict = toQString(*v);
    if (const Json* r = jr::field(*_rating, "reason"); r && r->is_string()) _reason = toQString(*r);
}

void MonthRatingLine::redraw() {
    emptyLayout(_column);
    auto* first = new WrapLayout(space::xs, space::xxs);
    QLabel* label = toneLabel(u(_verdict ? ip::kMonthAnswered : ip::kMonthAsk), tone::muted, textSize::note);
    label->setWordWrap(false);
    label->setObjectName(QStringLiteral("month-rating-label"));
    first->addWidget(label);
    auto tapFor = [this](QString verdict, std::optional<QString> reason) -> std::function<void()> {
        if (_busy) return {};
        return [this, verdict, reason] { launch(save(verdict, reason)); };
    };
    auto* good = new AnswerChip(u(ip::kMonthGood), _verdict == QLatin1String("good"), tapFor(QStringLiteral("good"), {}),
                                QColor::fromRgba(tone::green));
    good->setObjectName(QStringLiteral("month-rating-good"));
    first->addWidget(answerChipCell(good));
    auto* bad = new AnswerChip(u(ip::kMonthBad), _verdict == QLatin1String("bad"), tapFor(QStringLiteral("bad"), {}),
                               QColor::fromRgba(tone::yellow));
    bad->setObjectName(QStringLiteral("month-rating-bad"));
    first->addWidget(answerChipCell(bad));
    _column->addLayout(first);
    if (_verdict == QLatin1String("bad")) {
        auto* second = new WrapLayout(space::xs, space::xxs);
        QLabel* what = toneLabel(u(ip::kMonthWhat), tone::muted, textSize::small);
        what->setWordWrap(false);
        what->setObjectName(QStringLiteral("month-rating-what"));
        second->addWidget(what);
        for (const auto& [id, text] : _reasons) {
            auto* chip = new AnswerChip(text, _reason == id, tapFor(QStringLiteral("bad"), id),
                                        QColor::fromRgba(tone::yellow));
            chip->setObjectName(QStringLiteral("month-rating-") + id);
            second->addWidget(answerChipCell(chip));
        }
        _column->addLayout(second);
    }
}

QCoro::Task<> MonthRatingLine::save(QString verdict, std::optional<QString> reasonId) {
    const std::optional<QString> previousVerdict = _verdict;
    const std::optional<QString> previousReason = _reason;
    const QPointer<MonthRatingLine> self(this);
    _busy = true;
    _verdict = verdict;
    // A reason is kept only beside "bad": going from "bad" with a reason to "good" drops it here,
    // and a refusal brings both back.
    if (verdict == QLatin1String("good")) _reason.reset();
    else if (reasonId) _reason = reasonId;
    redraw();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<std::optional<Json>> rating = client->setMonthlyRating(_month, verdict, reasonId);
    const std::optional<QString> refusal = co_await refusalOf(std::move(rating));
    // The choice lived only in this line, so with the line gone there is nothing to restore and no
    // notice is shown.
    if (!self) co_return;
    if (refusal) {
        _verdict = previousVerdict;
        _reason = previousReason;
        Notices::show(*refusal);
    }
    _busy = false;
    redraw();
}

void BuyRowAnswerLine::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) redraw();
}

void MonthRatingLine::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Draws from _verdict, _reason and _busy, so a new look in the middle of a save keeps the
    // tapped choice and leaves the chips inert.
    if (e->type() == QEvent::PaletteChange) redraw();
}

}  // namespace quandrel
