/*
 * Shows deals and items from the live store as rows and replaces the whole view when they change.
 * A change leads to collect(), which drops hidden keys and sums up the rest in a reading; if that
 * equals the last one shown, the view stays, else showCollected() swaps in a new one. Presses
 * travel as key and label through run() or tap() to runItem(), which allows one run of each pair
 * at a time and marks its pill busy. Hiding goes through hideKey(), which lets the row slide out
 * before it records the key and rebuilds.
 */
#include "shell/desktop/desk/now_feed.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/now_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "shell/desktop/desk/now_pieces.h"
#include "shell/words/section_presets.h"
#include "shell/core/shell_app.h"
#include "shell/live/live_figures.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"

namespace quandrel {
namespace {

using namespace now_texts;

constexpr qreal kNowSignSize = 22;
constexpr int kNowRowGap = 6;
constexpr int kNowBlockGap = 12;
constexpr int kNowHeadingGap = 8;
constexpr int kNowLongPressMs = 500;
constexpr int kNowPercentColumn = 50;
constexpr QMargins kNowRowInset{12, 10, 10, 10};
constexpr QMargins kNowDealsInset{12, 6, 8, 6};
constexpr QMargins kNowEmptyInset{14, 12, 14, 12};
constexpr MenuStyle kNowMenu{.itemHeight = 38};

// Collects the icons of several section lists once, on first use. Only ids and icon names are
// kept, so the language asked for here does not show. An id found in none of the lists gets a
// circle.
QString nowSectionIcon(const QString& sectionId) {
    static const QHash<QString, QString> icons = [] {
        QHash<QString, QString> out;
        const auto& texts = AppLocalizations::lookup(QStringLiteral("ru"));
        for (const ShellApp& app : shellApps(texts, true, QStringLiteral("owner"))) out.insert(app.id, app.icon);
        for (const ShellApp& app : shellApps(texts, false, std::nullopt)) out.insert(app.id, app.icon);
        for (const ShellApp& app : shellInnerApps(texts)) out.insert(app.id, app.icon);
        return out;
    }();
    return icons.value(sectionId, QStringLiteral("circle"));
}

// The desk's light text on the dark glass; the page's own text colour on the light look's.
QColor nowTitleInk() {
    const AppTheme& t = AppTheme::current();
    return t.isDark ? t.shown(tone::lightText) : t.role(t.onSurface);
}
QColor nowMutedInk() { return AppTheme::current().shown(tone::muted); }

// The work of one action; a failure becomes a notice, the owner's end is no failure.
QCoro::Task<> nowRunWork(NowRun work, std::function<void()> done) {
    std::optional<QString> failure;
    try {
        // The work was taken by value, so it lives in the coroutine while this waits, even if a
        // rebuild drops the item it came from.
        co_await work();
    } catch (const OwnerGone&) {
    } catch (const ApiException& e) {
        failure = e.message();
    } catch (...) {
        failure = tx(failedTryAgain);
    }
    if (failure) Notices::show(*failure);
    // Reached after success and after each kind of failure; without it the key would stay marked
    // as running and the action could not be started again.
    if (done) done();
}

// A deal line: a tap runs its first action, a long press hides it.
class NowDealLine final : public QWidget {
public:
    NowDealLine(std::function<void()> onTap, std::function<void()> onLongPress)
        : _onTap(std::move(onTap)), _onLongPress(std::move(onLongPress)) {
        setCursor(Qt::PointingHandCursor);
        _hold.setSingleShot(true);
        connect(&_hold, &QTimer::timeout, this, [this] {
            // Marks the press as used up, so letting go after a long press does not also count as
            // a tap.
            _held = true;
            if (_onLongPress) _onLongPress();
        });
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        _held = false;
        _pressAt = e->position().toPoint();
        _hold.start(kNowLongPressMs);
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // A drag ends both gestures, as a release with the timer stopped is no tap. The distance
        // is the sum of both axes: 8 across and 5 down make 13 and cancel.
        if (_hold.isActive() && (e->position().toPoint() - _pressAt).manhattanLength() > 12) _hold.stop();
        QWidget::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
        // Read before the stop, which clears it. A tap is a release inside the line before the 500
        // ms are over.
        const bool pressing = _hold.isActive();
        _hold.stop();
        if (pressing && !_held && rect().contains(e->position().toPoint()) && _onTap) _onTap();
        e->accept();
    }

private:
    std::function<void()> _onTap;
    std::function<void()> _onLongPress;
    QTimer _hold;
    QPoint _pressAt;
    bool _held = false;
};

// A row's texts: its title over its subtitle when it has one.
QVBoxLayout* nowTexts(ClampedText* title, const NowItem& item, int spacing) {
    // The layout has no parent yet; the texts get theirs when the caller adds it to a row.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(spacing);
    title->setObjectName(QStringLiteral("now-title"));
    texts->addWidget(title);
    if (item.subtitle) {
        auto* sub = new ClampedText(*item.subtitle, AppTheme::textFont(12), nowMutedInk, 1);
        sub->setObjectName(QStringLiteral("now-subtitle"));
        texts->addWidget(sub);
    }
    return texts;
}

// The three presets differ only in their limits and in the phone flag, which among other things
// picks the items heading and leaves out the close button on deals.
NowFeedSetup nowSetup(NowFeedActions actions, std::optional<QString> userId, int items, int deals, bool phone) {
    NowFeedSetup s;
    s.actions = std::move(actions);
    s.userId = std::move(userId);
    s.maxItems = items;
    s.maxDeals = deals;
    s.phone = phone;
    return s;
}

}  // namespace

NowFeedSetup NowFeedSetup::compactColumn(NowFeedActions actions, std::optional<QString> userId) {
    return nowSetup(std::move(actions), std::move(userId), 4, 4, true);
}

NowFeedSetup NowFeedSetup::centredColumn(NowFeedActions actions, std::optional<QString> userId) {
    return nowSetup(std::move(actions), std::move(userId), 3, 3, false);
}

NowFeedSetup NowFeedSetup::wideSide(NowFeedActions actions, std::optional<QString> userId) {
    return nowSetup(std::move(actions), std::move(userId), 6, 5, false);
}

NowFeed::NowFeed(const AppContext& context, LiveFigures& live, NowFeedSetup setup, QWidget* parent)
    : QWidget(parent), _context(context), _live(&live), _setup(std::move(setup)), _layout(new QVBoxLayout(this)) {
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    // The feed may shrink but does not grow taller than its rows need.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    listen();
    // Has to come before the first rebuild, or rows hidden earlier would show up again.
    loadHidden();
    rebuild();
}

NowFeed::~NowFeed() { disconnect(_liveConnection); }

void NowFeed::setLive(LiveFigures& live) {
    if (_live == &live) return;
    // Without this the old store would go on triggering updates here.
    disconnect(_liveConnection);
    _live = &live;
    listen();
    // Rebuilds without comparing readings, so the view is replaced even if both stores read the
    // same.
    rebuild();
}

void NowFeed::listen() {
    if (!_live) return;
    _liveConnection = connect(_live.data(), &LiveFigures::changed, this, &NowFeed::onLive);
}

qint64 NowFeed::nowMs() const {
    // Hidden marks are stamped and read on the store's clock while there is one; the slides are
    // timed on the system clock.
    return _live ? _live->now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

bool NowFeed::isRunning(const QString& key, const QString& label) const {
    // The form of a run key everywhere here: key "a" with label "Pay" gives "a/Pay", and a tap on
    // the row itself gives "a/".
    return _running.contains(key + QLatin1Char('/') + label);
}

NowBuild NowFeed::buildInput() {
    NowBuild b;
    b.actions = _setup.actions;
    b.phone = _setup.phone;
    b.now = _live ? _live->now() : QDateTime::currentDateTime();
    // The callback holds its own copy of the context and so does not depend on the feed still
    // being there.
    const AppContext context = _context;
    b.arbitrage = [context](DealQuery query) { context.get<ArbitragePreset>().set(std::move(query)); };
    // These callbacks can be held longer than the feed lives; once it is gone they do nothing.
    const QPointer<NowFeed> self(this);
    b.hideForWeek = [self](const QString& key) {
        if (self) self->hideKey(key, true);
    };
    b.hideThisRun = [self](const QString& key) {
        if (self) self->hideKey(key, false);
    };
    return b;
}

void NowFeed::collect() {
    _deals.clear();
    _items.clear();
    if (!_live) {
        _reading = nowReading(false, {}, {});
        return;
    }
    // A dismissed issue stays hidden only while the server still lists it.
    const QStringList listed = nowIssueKeys(*_live);
    // Once an issue is no longer listed its mark goes too, so the same key shows again if it comes
    // back later.
    for (auto it = _hiddenThisRun.begin(); it != _hiddenThisRun.end();) {
        if (listed.contains(*it))
            ++it;
        else
            it = _hiddenThisRun.erase(it);
    }
    const NowBuild build = buildInput();
    // The returned list lives until the loop ends and belongs to nobody else, so its entries can
    // be moved out.
    for (NowItem& d : nowDeals(*_live, build))
        if (!_hidden.contains(d.key)) _deals.append(std::move(d));
    // Items are checked against both sets, the stored marks and those of this run; deals only
    // against the stored ones.
    for (NowItem& i : nowItems(*_live, build))
        if (!_hidden.contains(i.key) && !_hiddenThisRun.contains(i.key)) _items.append(std::move(i));
    _reading = nowReading(_live->loaded(), _deals, _items);
}

void NowFeed::onLive() {
    collect();
    // Rows, and a menu open over them, survive changes that alter nothing shown. The lists were
    // replaced all the same, so a press on an old row finds the newest item by its key.
    if (_lastReading && _reading == *_lastReading) return;
    showCollected();
}

void NowFeed::rebuild() {
    collect();
    showCollected();
}

void NowFeed::showCollected() {
    _lastReading = _reading;
    QWidget* fresh = buildView();
    if (_view) {
        // The old rows may be the ones whose press led here: they go once the press is over.
        _view->hide();
        _layout->removeWidget(_view);
        _view->setParent(nullptr);
        _view->deleteLater();
    }
    _view = fresh;
    _layout->addWidget(fresh);
    ++_builds;
    // The new pills know nothing of actions still running, so their busy state is set again.
    syncBusy();
    updateGeometry();
}

void NowFeed::loadHidden() {
    const auto stored = _context.get<Preferences>().string(nowHiddenKey(_setup.userId));
    if (!stored) return;
    const QMap<QString, qint64> marks = readNowHidden(*stored, nowMs());
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) _hidden.insert(it.key(), it.value());
}

// Writes the whole map each time, under a name that depends on the user.
void NowFeed::saveHidden() { _context.get<Preferences>().setString(nowHiddenKey(_setup.userId), writeNowHidden(_hidden)); }

// The pointer leads into _deals or _items and is good only until the next collect(). If both lists
// hold the key, the deal wins.
const NowItem* NowFeed::find(const QString& key) const {
    for (const NowItem& d : _deals)
        if (d.key == key) return &d;
    for (const NowItem& i : _items)
        if (i.key == key) return &i;
    return nullptr;
}

void NowFeed::run(const QString& key, const QString& label) {
    // Looked up at the moment of the press: if the item or its action has gone since the row was
    // built, nothing happens.
    const NowItem* item = find(key);
    if (!item) return;
    const NowAction* action = item->action(label);
    if (!action || !action->run) return;
    runItem(*item, key + QLatin1Char('/') + label, action->run);
}

void NowFeed::tap(const QString& key) {
    const NowItem* item = find(key);
    if (!item || !item->onTap) return;
    runItem(*item, key + QLatin1Char('/'), item->onTap);
}

void NowFeed::runItem(const NowItem&, const QString& runKey, const NowRun& work) {
    // A second press while the first is still at work is dropped.
    if (_running.contains(runKey)) return;
    // Has to be entered before the launch: work that ends at once calls done inside it, and the
    // key would then be added after its removal and stay.
    _running.insert(runKey);
    syncBusy();
    const QPointer<NowFeed> self(this);
    std::function<void()> done = [self, runKey] {
        // The work can outlast the feed, which then has nothing left to update.
        if (!self) return;
        self->_running.remove(runKey);
        self->syncBusy();
    };
    launch(nowRunWork(work, std::move(done)));
}

void NowFeed::hideKey(const QString& key, bool remember) {
    // One slide and one timer for each key, however often hide is pressed.
    if (_leaving.contains(key)) return;
    // The start time lets slide() pick up the movement if the view is rebuilt meanwhile.
    _leaving.insert(key, QDateTime::currentMSecsSinceEpoch());
    if (_view)
        if (auto* s = _view->findChild<NowSlide*>(QStringLiteral("now-slide-") + key)) s->leave();
    // Tied to the feed, so the timer never fires after the feed is gone.
    QTimer::singleShot(kHideAfterMs, this, [this, key, remember] {
        // Cleared so that the key can be hidden again if it returns.
        _leaving.remove(key);
        if (remember) {
            // Remembered keys get a time and go to the preferences; the others last only as long
            // as this feed, or until the issue is no longer listed.
            _hidden.insert(key, nowMs());
            saveHidden();
        } else {
            _hiddenThisRun.insert(key);
        }
        rebuild();
    });
}

void NowFeed::syncBusy() {
    if (!_view) return;
    // Matches the property that rowView puts on each pill with the set of running keys, so one
    // pass both sets and clears the busy state.
    for (NowPill* pill : _view->findChildren<NowPill*>())
        pill->setBusy(_running.contains(pill->property("nowRun").toString()));
}

NowSlide* NowFeed::slide(QWidget* row, const QString& key) {
    auto* s = new NowSlide(row);
    s->setObjectName(QStringLiteral("now-slide-") + key);
    // A rebuild during a slide makes a new row. It goes on from the share of time already gone, so
    // halfway through it starts at 0.5 instead of jumping back.
    if (_leaving.contains(key)) {
        const qint64 gone = QDateTime::currentMSecsSinceEpoch() - _leaving.value(key);
        s->leave(std::clamp(qreal(gone) / NowSlide::kLeaveMs, 0.0, 1.0));
    }
    return s;
}

QWidget* NowFeed::signView(const NowItem& item, qreal size) {
    // The setup may bring its own signs; where it has none or returns null, the section's icon
    // stands in.
    if (_setup.sign)
        if (QWidget* sign = _setup.sign(item.sign, item.color, size)) return sign;
    return new IconView(nowSectionIcon(item.sign), size, item.color);
}

QWidget* NowFeed::buildView() {
    auto* view = new QWidget;
    auto* l = new QVBoxLayout(view);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // A negative limit counts as zero. With no deals to show, the whole block is left out, heading
    // included.
    const qsizetype dealsShown = std::min<qsizetype>(_deals.size(), std::max(0, _setup.maxDeals));
    if (dealsShown > 0) {
        // Counts all deals, not just those shown: 9 deals with a limit of 5 give five lines under
        // a 9.
        auto* heading = new NowHeading(tx(dealsHeading), int(_deals.size()));
        heading->setObjectName(QStringLiteral("now-deals-heading"));
        l->addWidget(heading);
        l->addSpacing(kNowHeadingGap);
        auto* lines = new QWidget;
        auto* ll = new QVBoxLayout(lines);
        ll->setContentsMargins(0, 0, 0, 0);
        ll->setSpacing(0);
        for (qsizetype i = 0; i < dealsShown; ++i) ll->addWidget(slide(dealLine(_deals.at(i)), _deals.at(i).key));
        auto* card = new NowCard(lines, kNowDealsInset);
        card->setObjectName(QStringLiteral("now-deals"));
        l->addWidget(card);
        l->addSpacing(kNowBlockGap);
    }

    const QString title = _items.isEmpty() ? tx(allDone) : _setup.phone ? tx(needsYou) : tx(mattersNow);
    // The items heading is always there, but has no count when the list is empty.
    auto* heading = new NowHeading(title, _items.isEmpty() ? std::nullopt : std::optional<int>(int(_items.size())));
    heading->setObjectName(QStringLiteral("now-items-heading"));
    l->addWidget(heading);
    l->addSpacing(kNowHeadingGap);

    if (_items.isEmpty()) {
        // An empty list before the first load only means that nothing is known yet, so the text
        // says so instead of calling everything done.
        const bool loaded = _live && _live->loaded();
        auto* text = new ClampedText(loaded ? tx(nothingWaits) : tx(gathering), AppTheme::textFont(13.5, 500),
                                     nowTitleInk, 3);
        text->setObjectName(QStringLiteral("now-empty"));
        l->addWidget(new NowCard(text, kNowEmptyInset));
    } else {
        const qsizetype shown = std::min<qsizetype>(_items.size(), std::max(0, _setup.maxItems));
        for (qsizetype i = 0; i < shown; ++i) {
            if (i > 0) l->addSpacing(kNowRowGap);
            l->addWidget(slide(rowView(_items.at(i)), _items.at(i).key));
        }
    }
    return view;
}

QWidget* NowFeed::rowView(const NowItem& item) {
    // The handlers below keep copies of key and label, never the item, since the next collect()
    // replaces it.
    const QString key = item.key;
    auto* content = new QWidget;
    auto* h = new QHBoxLayout(content);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(space::sm);
    h->addWidget(signView(item, kNowSignSize), 0, Qt::AlignVCenter);

    auto* title = new ClampedText(item.title, AppTheme::textFont(13.5, 700), nowTitleInk, 2);
    h->addLayout(nowTexts(title, item, 2), 1);

    const NowAction* primary = item.primaryAction();
    if (primary) {
        auto* pill = new NowPill(primary->label);
        pill->setObjectName(QStringLiteral("now-button-") + key);
        // Must have the same form as the run key in run(), or syncBusy() would not find this pill.
        pill->setProperty("nowRun", QString(key + QLatin1Char('/') + primary->label));
        const QString label = primary->label;
        connect(pill, &QAbstractButton::clicked, this, [this, pill, key, label] {
            if (!pill->isBusy()) run(key, label);
        });
        h->addWidget(new KitTouchTarget(pill), 0, Qt::AlignVCenter);
    }
    QList<const NowAction*> others;
    for (const NowAction& a : item.actions)
        if (&a != primary) others.append(&a);
    // A lone action that is not primary becomes a close button named by its label. Beside a
    // primary one, even a single other action goes into the menu.
    if (!primary && others.size() == 1) {
        const QString label = others.first()->label;
        auto* close = new NowIconButton(QStringLiteral("close"), label);
        close->setObjectName(QStringLiteral("now-close-") + key);
        connect(close, &QAbstractButton::clicked, this, [this, key, label] { run(key, label); });
        h->addWidget(close, 0, Qt::AlignVCenter);
    } else if (!others.isEmpty()) {
        QStringList labels;
        for (const NowAction* a : others) labels << a->label;
        auto* more = new NowIconButton(QStringLiteral("more_horiz"), tx(now_texts::more), 18);
        more->setObjectName(QStringLiteral("now-more-") + key);
        connect(more, &QAbstractButton::clicked, this, [this, more, key, labels] {
            // The menu deletes itself on closing, and as a child of the button it also goes when a
            // rebuild removes the row.
            auto* menu = new QMenu(more);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            KitStyle::markMenu(menu, kNowMenu);
            // Outside text: an "&" is a character here, not a shortcut mark.
            for (const QString& label : labels)
                menu->addAction(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), this,
                                [this, key, label] { run(key, label); });
            menu->popup(more->mapToGlobal(QPoint(0, more->height())));
        });
        h->addWidget(more, 0, Qt::AlignVCenter);
    }

    std::function<void()> onTap;
    // Set only when the item has a tap of its own; otherwise the card gets an empty function.
    if (item.onTap) onTap = [this, key] { tap(key); };
    auto* card = new NowCard(content, kNowRowInset, item.tinted ? std::optional<QColor>(item.color) : std::nullopt,
                             std::move(onTap));
    card->setObjectName(QStringLiteral("now-") + key);
    return card;
}

QWidget* NowFeed::dealLine(const NowItem& item) {
    const QString key = item.key;
    const NowAction* first = item.actions.isEmpty() ? nullptr : &item.actions.first();
    // The hide action is known by its label. A deal without it gets no close button, and a long
    // press on it does nothing.
    const NowAction* hide = item.action(tx(now_texts::hide));
    const QString firstLabel = first ? first->label : QString();
    const QString hideLabel = hide ? hide->label : QString();
    auto* line = new NowDealLine(
        [this, key, firstLabel] {
            // An empty label stands for no action.
            if (!firstLabel.isEmpty()) run(key, firstLabel);
        },
        [this, key, hideLabel] {
            if (!hideLabel.isEmpty()) run(key, hideLabel);
        });
    line->setObjectName(QStringLiteral("now-") + key);
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 6, 0, 6);
    h->setSpacing(space::s);

    // Rounds halves away from zero, so 12.5 shows as +13%; a deal without a percentage shows +0%.
    const qint64 percent = std::llround(item.percent.value_or(0));
    auto* pct = new ClampedText(QStringLiteral("+") + QString::number(percent) + QStringLiteral("%"),
                                AppTheme::textFont(14, 800), [] { return AppTheme::current().shown(tone::green); }, 1);
    pct->setObjectName(QStringLiteral("now-percent"));
    // A fixed column keeps the names of all lines starting at the same place.
    pct->setFixedWidth(kNowPercentColumn);
    h->addWidget(pct, 0, Qt::AlignVCenter);

    auto* name = new ClampedText(item.shortName.value_or(item.title), AppTheme::textFont(13.5, 600), nowTitleInk, 1);
    h->addLayout(nowTexts(name, item, 1), 1);

    // On a phone there is no close button, and the long press is the way to hide a deal.
    if (!_setup.phone && hide) {
        auto* close = new NowIconButton(QStringLiteral("close"), tx(hideForWeek));
        close->setObjectName(QStringLiteral("now-close-") + key);
        connect(close, &QAbstractButton::clicked, this, [this, key, hideLabel] { run(key, hideLabel); });
        h->addWidget(close, 0, Qt::AlignVCenter);
    }
    h->addWidget(new IconView(QStringLiteral("chevron_right"), 18, nowMutedInk()), 0, Qt::AlignVCenter);
    return line;
}

}  // namespace quandrel
