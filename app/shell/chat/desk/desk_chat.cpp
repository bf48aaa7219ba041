/*
 * Keeps one conversation's desk in step with its thread: draw() stores the latest ChatParts, and
 * sync() derives the list of answers from them, lets _follow and the panes settle which one is in
 * view, then refreshes head, column, stage, offers and input line. Changes to the desk's own state
 * go through stateChanged(), which raises _generation and runs sync() again. Answer views are
 * cached in _objectViews under a signature, and other costly widgets in _keptViews under a name
 * and key, so a redraw reuses what still fits. Pages far from view, or all pages of a closed desk,
 * are dropped unless they hold user input, and _released remembers their scroll offsets. Within
 * sync() the order counts: panes settle before the index is taken, and the head makes the mark
 * that the column then receives.
 */
#include "shell/chat/desk/desk_chat.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "l10n/desk_chat_texts.h"
#include "l10n/desk_texts.h"
#include "platform/notices.h"
#include "platform/paced_animation.h"
#include "platform/pager.h"
#include "services/voice_out.h"
#include "shell/chat/desk/desk_card.h"
#include "shell/chat/desk/desk_input.h"
#include "shell/chat/desk/desk_keys.h"
#include "shell/chat/desk/desk_pages.h"
#include "shell/chat/desk/desk_templates.h"
#include "shell/chat/desk/desk_wide.h"
#include "platform/launcher.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "shell/chat/desk/desk_rows.h"
#include "theme/desk_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/paced_loops.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/desk/section_list.h"
#include "shell/live/shell_live.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/cards/object_lines.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace dt = desk_texts;
namespace chatWords = desk_chat_texts;
const DeskChatStyle& deskLook = style::deskChat;

// Widest the bar with the ask line and the signs button may grow; the side column takes its width
// from deskColumnWidth() instead.
constexpr int kDeskColumnMax = 860;
// Pages this far from the one in view keep their views; farther ones let them go (a page is a few
// hundred KB of widgets and texts) and are built again, scrolled where they were, on return.
constexpr int kPagesKeptAround = 2;

// What a page's rebuild would lose: text typed into a field, and live panels, whose folds, forms
// and rows the user set. A panel nobody pressed or typed in comes back the same; an object panel
// outside one is kept as it is.
bool holdsUserState(const QWidget* view) {
    for (const InlineLive* live : view->findChildren<InlineLive*>())
        if (live->touched()) return true;
    // Climbs from each scope until it meets a live panel, the page itself or the top. Stopping at
    // a panel means the loop above has already found that panel untouched, so the scope does not
    // hold the page back.
    for (const ObjectScope* scope : view->findChildren<ObjectScope*>()) {
        const QWidget* w = scope->parentWidget();
        while (w != nullptr && w != view && !qobject_cast<const InlineLive*>(w)) w = w->parentWidget();
        if (w == nullptr || w == view) return true;
    }
    // Any non-empty editable field counts, even one inside an untouched panel and even if its text
    // was there from the start; read-only text is skipped because a rebuild brings it back.
    for (const QLineEdit* field : view->findChildren<QLineEdit*>())
        if (!field->isReadOnly() && !field->text().isEmpty()) return true;
    for (const QTextEdit* field : view->findChildren<QTextEdit*>())
        if (!field->isReadOnly() && !field->document()->isEmpty()) return true;
    // QPlainTextEdit does not derive from QTextEdit, so the loop before this one does not find
    // these fields.
    for (const QPlainTextEdit* field : view->findChildren<QPlainTextEdit*>())
        if (!field->isReadOnly() && !field->document()->isEmpty()) return true;
    return false;
}

}  // namespace

// Builds the fixed frame once; later passes show, hide and refill its parts. From top to bottom
// _outer holds the narrow head, the wide head, the hero, the middle with the stage, the foot, the
// offers and the input bar.
DeskChat::DeskChat(DeskChatSetup setup, QWidget* parent)
    : QWidget(parent),
      _setup(std::move(setup)),
      _stageBox(new QWidget(this)),
      _stage(new QVBoxLayout(_stageBox)),
      _pager(new Pager(_stageBox)),
      _footBox(new QWidget(this)),
      _foot(new QVBoxLayout(_footBox)),
      _inner(new QWidget),
      _outer(new QVBoxLayout(_inner)),
      _line(new DeskLine(this)),
      _signs(new KitButton(ButtonKind::outlined, dt::signs, this)),
      _corner(new ChatCorner(this)),
      _keys(new ChatKeys(this, false)) {
    setObjectName(QStringLiteral("desk-chat"));
    // The stage's light stands behind everything the desk shows.
    _inner->setAutoFillBackground(false);
    // Starts with empty actions because the scope is needed now to hold the layout; the real ones
    // are set near the end of the constructor, once the widgets they use are in place.
    _keyScope = new DeskKeyScope(DeskKeyActions{});
    auto* scoped = flushColumn(_keyScope);
    scoped->addWidget(_inner);
    _backdrop = new ChatStage(QPointF(0.0, -0.85), 0.8, _keyScope, this);
    auto* whole = flushColumn(this);
    whole->addWidget(_backdrop);
    _outer->setContentsMargins(deskLook.insets);
    _outer->setSpacing(10);
    _stageBox->setObjectName(QStringLiteral("desk-stage"));
    _stage->setContentsMargins(0, 0, 0, 0);
    PaneStageHooks hooks;
    hooks.view = [this](const OracleEntryPtr& entry, bool compact) -> QWidget* {
        // Page views wait hidden until placed; a pane shows its own.
        QWidget* view = objectView(entry, compact, true);
        view->show();
        return view;
    };
    hooks.changed = [this] { panesChanged(); };
    // The result becomes the follow's chosen place before panesChanged() runs sync(), so the same
    // pass already shows that answer.
    hooks.alone = [this](const OracleEntryPtr& entry) {
        _follow.chosen = aloneOnStage(_panes, _answers, entry);
        panesChanged();
    };
    hooks.remove = [this](const OracleEntryPtr& entry) { close(entry); };
    _wideStage = new DeskWideStage(&_panes, std::move(hooks), _stageBox);
    _stage->addWidget(_wideStage, 1);
    _pager->setBuild([this](int index) { return pageAt(index); });
    // go() moves _currentAt through sync() before it moves the deck, so the deck's report of that
    // same index is ignored here. A different index, as after a swipe, is recorded as the new
    // choice and redraws the desk.
    connect(_pager, &Pager::pageChanged, this, [this](int index) {
        const int n = static_cast<int>(_answers.size());
        if (n == 0 || index == _currentAt) return;
        _follow.went(index, n);
        stateChanged();
    });
    // The head: the mark once something was asked, the status line, the corner menu.
    _head = new QWidget(_inner);
    _head->setObjectName(QStringLiteral("desk-head"));
    _head->setFixedHeight(deskLook.headHeight);
    _headRow = new QHBoxLayout(_head);
    _headRow->setContentsMargins(0, 0, 0, 0);
    _headRow->setSpacing(8);
    _headRow->addStretch(1);
    _outer->addWidget(_head);
    // The two step hooks need no bounds check since go() clamps: on the first answer the back step
    // asks for -1 and stays at 0.
    _wideHead = new DeskWideHead(DeskHeadHooks{[this] {
                                                   setDeskColumnOpen(!deskColumnOpen());
                                                   stateChanged();
                                               },
                                               [this] { go(_currentAt - 1); }, [this] { go(_currentAt + 1); }},
                                 _inner);
    _wideHead->hide();
    _outer->addWidget(_wideHead);
    _status = new DeskStatus(_head);
    _headRow->insertWidget(0, _status, 1);
    // Before anything was asked the hero stands above the stage.
    _hero = new QWidget(_inner);
    _hero->setObjectName(QStringLiteral("desk-hero"));
    _heroRow = new QVBoxLayout(_hero);
    _heroRow->setContentsMargins(0, 0, 0, 0);
    _outer->addWidget(_hero);
    _middle = new QWidget(_inner);
    _middleRow = new QHBoxLayout(_middle);
    _middleRow->setContentsMargins(0, 0, 0, 0);
    _middleRow->setSpacing(0);
    _middleRow->addWidget(_stageBox, 1);
    _outer->addWidget(_middle, 1);
    _foot->setContentsMargins(0, 0, 0, 0);
    _foot->setSpacing(6);
    _outer->addWidget(_footBox);

    _offers = new DeskOffers(_inner);
    _outer->addWidget(_offers);
    auto* bar = new QWidget(this);
    _signsBar = bar;
    bar->setMaximumWidth(kDeskColumnMax);
    auto* row = flushRow(bar, 8);
    _signsRow = row;
    _signs->setObjectName(QStringLiteral("oracle-signs"));
    _signs->setIconName(QStringLiteral("grain"));
    _signs->setOnDarkSurface(true);
    row->addWidget(_line, 1);
    row->addWidget(_signs, 0, Qt::AlignVCenter);
    _corner->setShowSections(&SectionList::show);
    _headRow->addWidget(_corner, 0, Qt::AlignVCenter);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bar takes the full width up to its maximum; past that the stretches on both sides share
    // the rest and centre it. With 1000 of room and a bar of 860, each side gets 70.
    auto* barRow = new QHBoxLayout;
    barRow->addStretch(0);
    barRow->addWidget(bar, 1);
    barRow->addStretch(0);
    _outer->addLayout(barRow);

    connect(_signs, &QPushButton::clicked, this, [this] {
        if (_setup.signs) _setup.signs();
    });
    // The actions read _parts, _answers and _wide when a key is pressed, not now, so they follow
    // redraws without being set again. An index with no answer behind it does nothing.
    DeskKeyActions keys;
    keys.templates = [this] { openTemplates(); };
    keys.focusInput = [this] { _line->takeFocus(Qt::ShortcutFocusReason); };
    keys.close = [this](int index) {
        if (index >= 0 && index < _answers.size()) close(_answers[index]);
    };
    keys.openBeside = [this](int index) {
        if (!_wide || index < 0 || index >= _answers.size()) return;
        openBesideFrom(_panes, _answers, _currentAt, _answers[index]);
        panesChanged();
    };
    keys.flipColumn = [this] {
        setDeskColumnOpen(!deskColumnOpen());
        stateChanged();
    };
    keys.go = [this](int index) { go(index); };
    // Takes the steps in the order of orderedSteps() and leaves out those that do nothing here, so
    // a step key cannot reach one that setup.runs refuses. An entry without a card gives an empty
    // list.
    keys.stepsOf = [this](const OracleEntryPtr& entry) {
        return entry && entry->card() ? stepsHere(orderedSteps(*entry->card())) : QList<IntentStep>{};
    };
    keys.step = [this](const OracleEntryPtr& entry, const IntentStep& step) {
        if (_parts && _parts->step) _parts->step(entry, step);
    };
    keys.wide = [this] { return _wide; };
    keys.busy = [this] { return _parts && _parts->busy; };
    keys.input = _line->field();
    _keyScope->setActions(std::move(keys));
    _keyScope->watchInput(_line->field());
    // Focus that falls out of a pane goes back to the focused one while panes are shown.
    _keyScope->setPaneFocus([this]() -> QWidget* {
        PaneStage* stage = _wideStage->paneStage();
        if (!stage || !showsPanes(_panes, _wide)) return nullptr;
        return stage->focusNode(_panes.clampedFocus());
    });
}

QWidget* DeskChat::askField() const { return _line->field(); }

// Without a runs predicate in the setup each step passes; otherwise the refused ones drop out and
// the order of the rest is kept.
QList<IntentStep> DeskChat::stepsHere(const QList<IntentStep>& steps) const {
    QList<IntentStep> out;
    for (const IntentStep& step : steps)
        if (!_setup.runs || _setup.runs(step)) out << step;
    return out;
}

// Reduces the panes to what _follow needs. The focused place stays unset when no pane has an
// answer or when its answer is no longer in the list, so a -1 from indexOf does not get through.
DeskFollowPanes DeskChat::followPanes(const QList<OracleEntryPtr>& answers) const {
    DeskFollowPanes p{_wide, _panes.count(), _panes.beside, std::nullopt};
    if (const OracleEntryPtr focused = _panes.focused()) {
        const int at = static_cast<int>(answers.indexOf(focused));
        if (at >= 0) p.focused = at;
    }
    return p;
}

// For pane changes made by the user: stores the panes, then redraws. Without an installed state
// scope the change holds for this desk but is not stored.
void DeskChat::panesChanged() {
    if (StateScope* scope = StateScope::installed()) _panes.save(scope->get<Preferences>());
    stateChanged();
}

void DeskChat::openTemplates() {
    if (!_parts) return;
    const OracleEntryPtr inView = current();
    const bool hasPlan = inView && inView->card() && inView->card()->plan;
    const std::optional<QRect> anchor = markAnchor(_mark);
    // The lambda captures nothing and takes its values as parameters. A coroutine copies its
    // parameters into its own frame, while captures would live in the lambda object, which is gone
    // once this method returns and the menu is still open.
    auto run = [](QPointer<DeskChat> self, std::optional<QRect> anchor, bool hasPlan, const LiveFigures* live,
                  std::optional<QString> user) -> QCoro::Task<> {
        const std::optional<QString> question =
            co_await showDeskTemplates(QPointer<QWidget>(self.data()), anchor, hasPlan, live, user);
        // The wait may end long after the call: the desk may be gone by then, or the user may have
        // left without picking a question.
        if (!self || !question || !self->_parts) co_return;
        // The question goes to the answer in view at this moment, which may differ from the one in
        // view when the templates opened.
        self->_parts->askOn(self->current(), *question);
    };
    launch(run(QPointer<DeskChat>(this), anchor, hasPlan, _parts->live, _parts->userId));
}

void DeskChat::draw(const ChatParts& parts) {
    // Two threads may stand at the same revision number, so a change of thread raises the
    // generation to keep keptKey() from matching a view of the former one.
    if (parts.thread != _thread) {
        _thread = parts.thread;
        ++_generation;
    }
    // Panes are stored per user: they are loaded on the first draw and again when the user
    // changes. Between those the copy in memory counts, so a redraw does not undo what the user
    // just arranged.
    if (!_panesLoaded || _panes.user != parts.userId) {
        _panesLoaded = true;
        if (StateScope* scope = StateScope::installed()) _panes = DeskPanes::load(scope->get<Preferences>(), parts.userId);
    }
    _parts = parts;
    _keys->setParts(parts);
    _corner->setParts(parts);
    sync();
}

// Records the last answer as the choice before anything moves. With jump the deck goes there at
// once, ahead of the redraw, with no animation.
void DeskChat::toEnd(bool jump) {
    if (_answers.isEmpty()) return;
    const int n = static_cast<int>(_answers.size());
    _follow.went(n - 1, n);
    if (jump) _pager->jumpTo(n - 1);
    stateChanged();
}

void DeskChat::placeSigns(bool handheld) {
    // On a handheld the signs' button stands at the top, before the corner menu: beside the
    // input it would leave the ask field too narrow for its hint.
    QWidget* home = handheld ? _head : _signsBar;
    // sync() calls this on each pass; with the button already at home the layouts are left alone.
    if (_signs->parentWidget() == home) return;
    (handheld ? _signsRow : _headRow)->removeWidget(_signs);
    _signs->setParent(home);
    if (handheld) {
        // Coming from the computer layout, the corner menu still sits in the wide head and has no
        // place in this row. The button then goes to the end, and placeHead() later in the same
        // sync() appends the corner behind it.
        const int corner = _headRow->indexOf(_corner);
        _headRow->insertWidget(corner < 0 ? _headRow->count() : corner, _signs, 0, Qt::AlignVCenter);
    } else {
        _signsRow->addWidget(_signs, 0, Qt::AlignVCenter);
    }
    // Changing a widget's parent hides it in Qt, so it has to be shown again after each move.
    _signs->show();
}

void DeskChat::changeEvent(QEvent* event) {
    // The line's hint is a text of the current language.
    if (event->type() == QEvent::LanguageChange && _parts) _line->setParts(*_parts, current());
    QWidget::changeEvent(event);
}

// Resizing within one layout changes nothing here. A full redraw comes when the width crosses the
// computer or panes threshold, or when the chat scale switches to or from handheld. The first
// resize event has an old width of -1, which counts as below both thresholds.
void DeskChat::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool handheld = ChatScale::of(this).handheld;
    const bool wasComputer = event->oldSize().width() >= deskLook.computerFrom;
    const bool wasWide = event->oldSize().width() >= deskLook.panesFrom;
    if (handheld == _handheld && wasComputer == computer() && wasWide == (width() >= deskLook.panesFrom)) return;
    if (handheld != _handheld) {
        // Pages are drawn at one chat scale: crossing it draws them again.
        _objectViews.clear();
    }
    _handheld = handheld;
    ++_generation;
    sync();
}

bool DeskChat::computer() const { return width() >= deskLook.computerFrom; }

// The thread's entries that count as answers, in thread order. Indices throughout the desk, such
// as _currentAt and those given to go(), refer to this list and not to the thread's entries.
QList<OracleEntryPtr> DeskChat::answers() const {
    QList<OracleEntryPtr> out;
    if (!_parts || !_parts->thread) return out;
    for (const OracleEntryPtr& e : _parts->thread->entries())
        if (ChatParts::isObject(*e)) out << e;
    return out;
}

// Unwraps the cached view from DeskSeen through DeskPage to the body that makeEntry() made. Null
// when the answer has no view at present; asking does not build one.
QWidget* DeskChat::entryWidget(const OracleEntry* entry) const {
    const auto* seen = qobject_cast<DeskSeen*>(_objectViews.viewOf(entry));
    const auto* page = seen ? qobject_cast<DeskPage*>(seen->child()) : nullptr;
    return page ? page->body() : nullptr;
}

void DeskChat::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A closed conversation keeps no page it can build again (a page is a few hundred KB of
    // widgets and texts, and the panes hold several): they come back, scrolled where they were,
    // when it shows again. A minimised window keeps them.
    if (event->spontaneous()) return;
    // Set before the pages go, so that a redraw arriving while the desk is hidden stops at the top
    // of sync() and builds none of them again.
    _closed = true;
    // Collected first because releasePage() drops views from _objectViews, which must not change
    // while forEach walks it. Pages that hold user input stay even now.
    QList<OracleEntryPtr> built;
    _objectViews.forEach([&built](const OracleEntryPtr& entry, QWidget*) { built << entry; });
    for (const OracleEntryPtr& entry : std::as_const(built)) releasePage(entry);
}

void DeskChat::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first show, or a return from a minimised window, finds nothing released and needs no
    // redraw.
    if (!_closed) return;
    _closed = false;
    stateChanged();
}

// For changes that the parts do not show, such as another page, other panes or a flipped column.
// The raised generation changes keptKey(), so the whole list is made anew with the new state.
void DeskChat::stateChanged() {
    ++_generation;
    sync();
}

void DeskChat::setShowWhole(bool whole) {
    if (_showWhole == whole) return;
    _showWhole = whole;
    stateChanged();
}

// Side margin, bottom margin and width of the notice. Above the handheld limit it is centred: with
// a width of 420 in a window of 1000 the side is (1000 - 420) / 2 = 290. In a window narrower than
// the notice the side stops at 0 instead of going negative.
DeskChat::NoticePlace DeskChat::noticePlaceAt(int windowWidth) {
    if (windowWidth < deskLook.handheldBelow) return {deskLook.handheldNoticeSide, deskLook.handheldNoticeBottom, 0};
    return {std::max(0, (windowWidth - deskLook.noticeWidth) / 2), deskLook.noticeBottom, deskLook.noticeWidth};
}

// One flag per answer, owned by the desk and not by a page. A page that is released or redrawn
// gets the same flag back through objectView(), so its seen state outlasts the view.
DeskSeenFlag* DeskChat::seenOf(const OracleEntryPtr& entry) {
    SeenHeld& held = _seenFlags[entry.get()];
    if (held.entry.lock() != entry || !held.flag) {
        // The address may be a new answer's where an old one lived.
        if (held.flag) held.flag->deleteLater();
        held.entry = entry;
        held.flag = new DeskSeenFlag(this);
    }
    return held.flag;
}

DeskChat::~DeskChat() {
    // The key scope outlives this body: focus changes during the rest of the teardown must not
    // reach the actions, whose captures point at this desk.
    if (_keyScope) _keyScope->release();
    // A kept view the head or column handed back stands without a parent: it goes with the desk.
    for (Kept& kept : _keptViews)
        if (kept.view && !kept.view->parent()) delete kept.view.data();
}

// Returns the widget kept under this name while the key is equal, else builds a new one. The old
// one goes by deleteLater() because the rebuild may have started in one of its own signals. A
// reference into _keptViews is held across build(), so build must not add another name through
// keep().
QWidget* DeskChat::keep(const QString& name, const QString& key, const std::function<QWidget*()>& build) {
    Kept& kept = _keptViews[name];
    if (kept.view && kept.key == key) return kept.view;
    if (kept.view) kept.view->deleteLater();
    kept.key = key;
    kept.view = build();
    return kept.view;
}

// Joins all that the whole list depends on. Revision 4, generation 9, the second of three answers,
// not thinking, not busy and something asked gives 4/9/1/3/false/false/true.
QString DeskChat::keptKey(int current, int count) const {
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    const int revision = _parts ? _parts->revision : 0;
    return QStringList{QString::number(revision), QString::number(_generation), QString::number(current),
                       QString::number(count), flag(_parts && _parts->thinking()), flag(_parts && _parts->busy),
                       flag(_parts && _parts->asked())}
        .join(QLatin1Char('/'));
}

// Gives the answer's view from the cache while its signature holds; otherwise builds a new one and
// puts it in the old one's place. Needs _parts to be set. An answer has one cached view, so a
// headless pane view and a page of the same answer replace each other.
DeskSeen* DeskChat::objectView(const OracleEntryPtr& entry, bool compact, bool headless) {
    const QString signature = deskPageSignature(*entry, *_parts, compact, headless);
    if (auto* same = qobject_cast<DeskSeen*>(_objectViews.kept(entry, signature))) return same;
    int scrolled = 0;
    bool entered = false;
    // The scroll offset has to be read before put() below replaces the old view. If there is no
    // view, the offset may come from _released; the weak pointer check there rejects a new answer
    // that got the address of a freed one.
    if (QWidget* old = _objectViews.viewOf(entry.get())) {
        // The new view of the same page keeps where it was scrolled to and needs no entrance.
        if (auto* page = old->findChild<DeskPage*>()) {
            scrolled = page->scroll()->verticalScrollBar()->value();
            entered = true;
        }
    } else if (const auto was = _released.constFind(entry.get()); was != _released.cend() && was->entry.lock() == entry) {
        scrolled = was->scrolled;
        entered = true;
    }
    _released.remove(entry.get());
    QWidget* body = makeEntry(entry, headless);
    // On compact pages, pulling opens the whole list; other pages get an empty callback.
    std::function<void()> onPull;
    if (compact) onPull = [this] { setShowWhole(true); };
    // A pane's size is its own; a page is as large as the pages.
    auto* framed = new DeskPage(body, ChatScale::of(this).handheld, std::move(onPull), compact ? 0 : deskLook.pageMaxWidth,
                                headless ? QSize() : _pager->size(), _pager);
    auto* view = new DeskSeen(seenOf(entry), framed, _pager);
    view->setObjectName(QStringLiteral("desk-page-view"));
    view->hide();
    // Laid out at the page's size from the start, so wrapped text measures right when shown.
    view->setGeometry(_pager->rect());
    _objectViews.put(entry, signature, view);
    // Set twice: a scroll bar clamps its value to its range, and the range may still be too short
    // before the layout has run. The second call comes on the next turn of the event loop, and is
    // dropped if the page is gone by then.
    if (entered) {
        framed->scroll()->verticalScrollBar()->setValue(scrolled);
        QTimer::singleShot(0, framed, [framed, scrolled] { framed->scroll()->verticalScrollBar()->setValue(scrolled); });
    }
    if (!entered) framed->enter();
    return view;
}

// Keeps the deck from building all pages at once. Besides the current page and those already held,
// the ones the deck is between may build: at position 2.3 that is 2 and 3, at exactly 2 just page
// 2.
bool DeskChat::pageMayBuild(const OracleEntryPtr& entry, int index, int current) const {
    // The page in view builds at once, before the pages have moved to it.
    if (index == current) return true;
    if (_objectViews.holds(entry)) return true;
    if (_pager->attached()) {
        const qreal pos = _pager->position();
        return index >= std::floor(pos) && index <= std::ceil(pos);
    }
    return false;
}

// The deck's source of pages. Null means there is no view for this index now; the deck can ask
// again on a later refresh.
QWidget* DeskChat::pageAt(int index) {
    if (!_parts || index < 0 || index >= _answers.size()) return nullptr;
    // While the panes are shown their headless views are the answers' views: a page built
    // beside them would take the place of a pane's view.
    if (showsPanes(_panes, _wide)) return nullptr;
    const OracleEntryPtr& entry = _answers[index];
    if (!pageMayBuild(entry, index, _currentAt)) return nullptr;
    return objectView(entry, !computer());
}

void DeskChat::updateSeen(const QList<OracleEntryPtr>& answers, int current) {
    // With two panes or more the answers in panes are on screen; else the one in view.
    const bool panes = showsPanes(_panes, _wide);
    for (int i = 0; i < answers.size(); ++i)
        seenOf(answers[i])->setSeen(panes ? _panes.holds(answers[i].get()) : i == current);
}

// Moves the deck to where _follow wants it, after the current pass is over, so that layout and
// page count are settled first. Landing on an answer jumps; other moves may glide, though only on
// the smaller layouts, over a short distance and when motion is allowed.
void DeskChat::afterFrame(const DeskFollowStep& step, int count) {
    if (step.move == DeskFollowStep::Move::none) return;
    QPointer<DeskChat> self = this;
    const bool phone = !computer();
    QTimer::singleShot(0, this, [self, step, count, phone] {
        if (!self || !self->_pager->attached()) return;
        Pager* pager = self->_pager;
        if (step.move == DeskFollowStep::Move::land) {
            pager->jumpTo(step.target);
            return;
        }
        // Both sides are raised by one because qFuzzyCompare is relative and hardly ever matches
        // against zero: a position a hair off page 0 would otherwise not count as having arrived.
        if (pager->nearest() == step.target && qFuzzyCompare(pager->position() + 1, step.target + 1.0)) return;
        const bool near = std::abs(pager->position() - step.target) <= deskLook.onePage;
        if (near && phone && PacedLoop::mayMove() && !PacedAnimation::motionReduced() && count > 1)
            pager->animateTo(step.target, deskLook.pageMoveMs);
        else
            pager->jumpTo(step.target);
    });
}

// The one pass that brings all parts of the desk up to date; it may run often, so each step reuses
// what is still valid. Until the first draw() with a thread it does nothing.
void DeskChat::sync() {
    // Closed, the parts are kept for the next show: drawing now would build pages again.
    if (_closed || !_parts || !_parts->thread) return;
    const bool handheld = width() < deskLook.handheldBelow;
    _outer->setContentsMargins(handheld ? deskLook.handheldInsets : deskLook.insets);
    placeSigns(handheld);
    _backdrop->setAlignment(computer() ? QPointF(0.2, -0.75) : QPointF(0.0, -0.85));
    const bool fresh = !_parts->asked();
    _hero->setVisible(fresh);
    if (fresh) {
        const int heroSize = std::clamp(static_cast<int>(std::lround(height() * deskLook.heroShare)), deskLook.heroMin, deskLook.heroMax);
        // A first height from the clamped share of the desk's height. placeHead() sets it again
        // from the mark's own size, which on the computer layout comes from heroMarkSize().
        _hero->setFixedHeight(static_cast<int>(std::lround(heroSize * (1 + deskLook.heroBelow))));
    }
    _answers = answers();
    // An alias of _answers, not a copy: a nested sync() would replace the list under this pass, so
    // nothing called from here may start one directly.
    const QList<OracleEntryPtr>& answers = _answers;
    // The card's menu tells how long an answer took: asked here, the first draw after it settled
    // fixes that time, not the menu's first opening; a card still gathering has not settled.
    for (const OracleEntryPtr& e : answers)
        if (!(e->card() && e->card()->later)) (void)provenanceOf(e);
    const int n = static_cast<int>(answers.size());
    _wide = width() >= deskLook.panesFrom;
    if (_wide) _panes.resolve(answers);
    // Compares the list with what was seen before and tells how a new answer should come in: by
    // landing in the panes, by opening beside the one in view, or by moving the pages.
    const DeskFollowStep step = _follow.look(answers, followPanes(answers));
    if (step.panes == DeskFollowStep::Panes::land) {
        _panes.land(step.arrived);
        // Saved directly rather than through panesChanged(), which would start another sync()
        // inside this one.
        if (StateScope* scope = StateScope::installed()) _panes.save(scope->get<Preferences>());
    } else if (step.panes == DeskFollowStep::Panes::openBeside) {
        _panes.openBeside(step.arrived, step.inView);
        if (StateScope* scope = StateScope::installed()) _panes.save(scope->get<Preferences>());
    }
    // followPanes() is asked a second time because the step above may have changed which answer is
    // focused.
    const int current = _follow.index(answers, followPanes(answers));
    _currentAt = current;
    _current = n > 0 ? answers[current] : OracleEntryPtr();
    updateSeen(answers, current);
    // Pages of answers gone leave with them.
    _objectViews.keepOnly(answers);
    releaseFarPages(answers, current);
    // Goes by the weak pointer and not by the list: an answer taken away but still held for
    // putting back keeps its flag, and the flag goes once the answer itself is gone.
    for (auto it = _seenFlags.begin(); it != _seenFlags.end();) {
        if (it->entry.expired()) {
            if (it->flag) it->flag->deleteLater();
            it = _seenFlags.erase(it);
        } else {
            ++it;
        }
    }
    // Cards whose signature did not change were not rebuilt, so they still hold the earlier parts;
    // this gives them the current callbacks and busy flag.
    _objectViews.forEach([this](const OracleEntryPtr& entry, QWidget*) {
        if (auto* card = qobject_cast<DeskCard*>(entryWidget(entry.get()))) card->setParts(*_parts);
    });
    _offers->setParts(*_parts, !_parts->asked());
    // The line asks about the answer in view; it is never made anew, so typing keeps its field.
    _line->setParts(*_parts, _current.lock());
    // The head must come before the column, since it makes or renews _mark and placeColumn() hands
    // that widget on.
    placeHead(answers, current);
    placeColumn(answers, current);
    placeStage(answers, current);
    _keyScope->setAnswers(answers, current);
    afterFrame(step, n);
}

void DeskChat::releaseFarPages(const QList<OracleEntryPtr>& answers, int current) {
    for (auto it = _released.begin(); it != _released.end();) {
        if (it->entry.expired()) it = _released.erase(it);
        else ++it;
    }
    // A page the deck is passing over may be on screen.
    if (_pager->moving()) return;
    // With the sixth answer in view (index 5), pages 3 to 7 stay, while 2 and below and 8 and
    // above may go. Answers shown in panes stay wherever they stand in the list.
    for (int i = 0; i < answers.size(); ++i) {
        if (std::abs(i - current) <= kPagesKeptAround) continue;
        // Still on screen until the deck moves to the new page: let go now, it would be built again.
        if (std::abs(i - _pager->position()) < 1) continue;
        const OracleEntryPtr& entry = answers[i];
        if (_panes.holds(entry.get())) continue;
        releasePage(entry);
    }
}

// Drops the view but notes its scroll offset for objectView() to restore. A page with user input
// is left in place, so a distant page may stay built. The note holds the answer weakly and does
// not keep it alive.
void DeskChat::releasePage(const OracleEntryPtr& entry) {
    QWidget* view = _objectViews.viewOf(entry.get());
    if (!view || holdsUserState(view)) return;
    const auto* page = view->findChild<DeskPage*>();
    _released.insert(entry.get(), Released{entry, page ? page->scroll()->verticalScrollBar()->value() : 0});
    _objectViews.drop(entry.get());
}

// Fits the deck, the whole list, the panes and the ribbon to the current state. The page count is
// set before any move, so that the index moved to exists.
void DeskChat::placeStage(const QList<OracleEntryPtr>& answers, int current) {
    const int n = static_cast<int>(answers.size());
    const QString key = keptKey(current, n);
    _pager->setSwipe(!computer());
    if (_pager->count() != n) _pager->setCount(n);
    const bool panesShown = showsPanes(_panes, _wide);
    // The page in view is there before the pages move to it.
    if (n > 0 && !panesShown) (void)objectView(answers[current], !computer());
    // Covers the time before the deck is attached, when it can be put on the right page at once.
    // Once it is attached, go(), close() and afterFrame() do the moving.
    if (!_pager->moving() && n > 0 && _pager->nearest() != current && !_pager->attached()) _pager->jumpTo(current);
    _pager->refresh();
    // The whole list stands in for the pages on the phone.
    const bool whole = _showWhole && !computer() && n > 0;
    QWidget* wholeView = nullptr;
    if (whole) {
        // The builder captures answers by reference, which holds because keep() runs it before
        // returning or not at all. The callbacks kept inside the view capture just this.
        wholeView = keep(QStringLiteral("whole"), key, [this, &answers, current] {
            auto* view = new DeskWholeThread(answers, current, [this](int i) { go(i); }, [this] { setShowWhole(false); },
                                             [this](const OracleEntryPtr& e) { close(e); }, _stageBox);
            _stage->addWidget(view, 1);
            return view;
        });
    }
    // Hides a list kept from before when it is not wanted now; it stays in the cache and is shown
    // again if its key still matches.
    for (const QString& name : {QStringLiteral("whole")}) {
        const Kept kept = _keptViews.value(name);
        if (kept.view && kept.view != wholeView) kept.view->hide();
    }
    if (wholeView) wholeView->show();
    _wideStage->setVisible(!whole);
    DeskWideStage::Frame frame;
    frame.wide = _wide;
    frame.dragging = _dragging;
    frame.pages = _pager;
    frame.answers = answers;
    frame.openBeside = [this](const OracleEntryPtr& entry) {
        openBesideFrom(_panes, _answers, _currentAt, entry);
        panesChanged();
    };
    // The drag ends before the redraw that panesChanged() starts, so that pass already draws the
    // stage without its drag look.
    frame.drop = [this](const OracleEntryPtr& entry, PaneDrop edge) {
        _dragging = false;
        openBesideFrom(_panes, _answers, _currentAt, entry, dropPosition(edge));
        panesChanged();
    };
    _wideStage->draw(frame);
    if (PaneStage* paneStage = _wideStage->paneStage()) {
        paneStage->setParts(*_parts);
        // A pane keeps its view while the answer's signature holds and takes the new one after.
        if (panesShown) paneStage->renewViews();
    }
    QWidget* ribbonView = nullptr;
    // The ribbon is for the smaller layouts, with two answers or more and the whole list closed;
    // with a single answer there is nothing to switch between.
    if (!computer() && !_showWhole && n >= 2) {
        // The chips stay while only the current one changes.
        const QString chipsKey = QStringLiteral("%1/%2/%3/%4").arg(_parts->revision).arg(n).arg(_parts->thinking()).arg(_parts->busy);
        ribbonView = keep(QStringLiteral("ribbon"), chipsKey, [this, &answers, current] {
            auto* view = new DeskRibbon(answers, current, [this](int i) { go(i); }, [this] { setShowWhole(true); },
                                        [this](const OracleEntryPtr& e) { close(e); }, _footBox);
            _foot->addWidget(view);
            return view;
        });
    }
    // A reused ribbon was built with an earlier current index, so the mark is moved on each pass.
    if (ribbonView) static_cast<DeskRibbon*>(ribbonView)->setCurrent(current);
    const Kept ribbonKept = _keptViews.value(QStringLiteral("ribbon"));
    if (ribbonKept.view) ribbonKept.view->setVisible(ribbonKept.view == ribbonView);
    _footBox->setVisible(ribbonView != nullptr);
}

// isVisibleTo() asks whether the ribbon would show if the desk did, so the answer is right even
// while the window itself is hidden.
QWidget* DeskChat::ribbon() const {
    const Kept kept = _keptViews.value(QStringLiteral("ribbon"));
    return kept.view && kept.view->isVisibleTo(const_cast<DeskChat*>(this)) ? kept.view.data() : nullptr;
}

QWidget* DeskChat::wholeThread() const {
    const Kept kept = _keptViews.value(QStringLiteral("whole"));
    return kept.view && kept.view->isVisibleTo(const_cast<DeskChat*>(this)) ? kept.view.data() : nullptr;
}

// Brings an answer into view, with the index clamped to the list. While panes are shown the answer
// goes into the focused pane and the deck stays still. Otherwise the choice is recorded and synced
// first, which closes the whole list and builds the target page, and then the deck glides to it if
// it is near or jumps if not.
void DeskChat::go(int index) {
    const int n = static_cast<int>(_answers.size());
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    if (showsPanes(_panes, _wide)) {
        _panes.showInFocused(_answers[index]);
        panesChanged();
        return;
    }
    _follow.went(index, n);
    _showWhole = false;
    stateChanged();
    if (!_pager->attached()) return;
    const bool near = std::abs(_pager->position() - index) <= deskLook.onePage;
    if (near && PacedLoop::mayMove() && !PacedAnimation::motionReduced()) _pager->animateTo(index, deskLook.pageMoveMs);
    else _pager->jumpTo(index);
}

// Takes an answer out of the thread and offers to put it back. If closeObject() gives nothing, the
// desk stays as it was and no notice appears.
void DeskChat::close(const OracleEntryPtr& entry) {
    if (!_parts || !entry) return;
    // Place and count are taken before the removal, because _follow.closed() works out the next
    // answer from where the closed one stood.
    const QList<OracleEntryPtr> before = answers();
    const int n = static_cast<int>(before.size());
    const int at = static_cast<int>(before.indexOf(entry));
    const int cur = _currentAt;
    const std::optional<ClosedObject> taken = _parts->closeObject(entry);
    if (!taken) return;
    VoiceOut::instance().stop();
    _follow.closed(at, cur, n);
    stateChanged();
    QPointer<DeskChat> self = this;
    // Runs after the redraw, against the shortened list. With no choice the last answer is taken,
    // and a choice past the end is clamped: 4 with four answers left becomes 3.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->_pager->attached() || self->_answers.isEmpty()) return;
        const int last = static_cast<int>(self->_answers.size()) - 1;
        const int target = std::clamp(self->_follow.chosen.value_or(last), 0, last);
        if (self->_pager->nearest() != target) self->_pager->jumpTo(target);
    });
    // The loop runs on to the end, so the last answer among the removed entries wins; if none of
    // them is an answer, the last entry stands in.
    OracleEntryPtr landOn;
    for (const OracleEntryPtr& e : taken->entries)
        if (ChatParts::isObject(*e)) landOn = e;
    if (!landOn && !taken->entries.isEmpty()) landOn = taken->entries.last();
    // Copies for the notice, which may be pressed after later redraws have replaced _parts:
    // putting back goes through the parts the answer was taken from.
    const ChatParts parts = *_parts;
    const ClosedObject closed = *taken;
    const std::weak_ptr<OracleEntry> land = landOn;
    // Placed by the window's width: along the foot on a handheld, 420 wide and centred above it.
    const NoticePlace place = noticePlaceAt(window()->width());
    Notices::hide();
    Notices::show(tx(chatWords::removed), NoticeAction{tx(chatWords::putBack), [self, parts, closed, land] {
                      if (!self) return;
                      // Set before reopenObject(), so that a redraw it causes already finds the
                      // answer to land on.
                      self->_follow.landOn = land;
                      parts.reopenObject(closed);
                  }},
                  deskLook.noticeMs, NoticeSpot{QStringLiteral("desk-closed"), place.side, place.bottom, place.width});
}

// Picks the body for one answer: a skeleton while it is pending or its card is still gathering, a
// hidden empty widget for a card with nothing to say, else the full card. The callbacks hold the
// desk and the answer weakly, since a view or an open menu may outlast either.
QWidget* DeskChat::makeEntry(const OracleEntryPtr& entry, bool headless) {
    const QPointer<DeskChat> self(this);
    const std::weak_ptr<OracleEntry> held = entry;
    const std::function<void()> onClose = [self, held] {
        if (const OracleEntryPtr e = held.lock(); e && self) self->close(e);
    };
    const std::optional<IntentAnswer>& card = entry->card();
    // Made under the stage so the card takes the window's chat scale from the start.
    if (entry->isPending() || (card && card->later)) return new DeskSkeleton(*_parts, entry, onClose, {}, _pager);
    if (card && card->title.isEmpty() && card->lines.isEmpty()) {
        // A card with neither a title nor a line has nothing to say: it takes no room.
        auto* none = new QWidget(_pager);
        none->setObjectName(QStringLiteral("oracle-empty"));
        none->hide();
        return none;
    }
    DeskCardSetup setup;
    setup.onClose = onClose;
    setup.headless = headless;
    setup.runs = _setup.runs;
    setup.more = [self](bool locked, const std::optional<QString>& copyText, const OracleEntryPtr& e,
                        const std::function<void()>& remove, const ChatParts& parts, const QList<IntentStep>& extra) {
        if (!self || !e) return;
        ObjectMenuRequest request;
        request.locked = locked;
        request.copyText = copyText;
        request.entry = e;
        request.remove = remove;
        request.extraSteps = extra;
        // The card's buttons take Alt+1 to Alt+6; the menu's steps go on from the seventh.
        request.firstKey = 7;
        // The menu belongs to the answer's body if it has a view now, and otherwise to the desk.
        QWidget* from = self->entryWidget(e.get());
        launch(objectMenu(QPointer<QWidget>(from ? from : self.data()), std::move(request), parts));
    };
    return new DeskCard(*_parts, entry, std::move(setup), _pager);
}

}  // namespace quandrel

namespace quandrel {

// Puts the mark, the corner menu and the status where the current layout wants them. Mark and
// corner are single widgets that move between parents, so each branch checks or hands over the
// parent instead of making a second one.
void DeskChat::placeHead(const QList<OracleEntryPtr>& answers, int current) {
    const bool asked = _parts->asked();
    const bool handheld = width() < deskLook.handheldBelow;
    const bool computerLayout = computer();
    const bool columnShown = computerLayout && asked && deskColumnOpen();
    // The mark: in the hero before anything was asked, else in the head (or the column).
    const qreal size = !asked ? (computerLayout ? heroMarkSize(height())
                                                : std::clamp(height() * deskLook.heroShare, qreal(deskLook.heroMin), qreal(deskLook.heroMax)))
                              : deskLook.headMark;
    const qreal reflection = asked ? 0 : deskLook.heroReflection;
    // Rebuilt when its size, reflection, thinking state or handheld look changes. A mark made anew
    // has no parent yet, so the parent checks below place it just as they do a moved one.
    QWidget* mark = keep(QStringLiteral("mark"), markSignature(size, reflection, _parts->thinking(), handheld),
                         [this, size, reflection, handheld] {
                             return makeDeskMark(size, reflection, _parts->thinking(), handheld, [this] { openTemplates(); });
                         });
    _mark = mark;
    if (!asked) {
        if (mark->parentWidget() != _hero) {
            mark->setParent(_hero);
            _heroRow->addWidget(mark, 0, Qt::AlignHCenter | Qt::AlignTop);
        }
        _hero->setFixedHeight(static_cast<int>(std::lround(size * (1 + deskLook.heroBelow))));
        mark->show();
    }
    if (computerLayout) {
        _head->hide();
        _wideHead->show();
        DeskHeadState state{!asked, columnShown, static_cast<int>(answers.size()), current, _wide};
        QWidget* menu = nullptr;
        // Choosing a layout needs room for panes and at least two answers; otherwise the head gets
        // no menu.
        if (_wide && answers.size() >= 2) {
            const PaneLayout shown = shownPaneLayout(_panes, _wide);
            menu = keep(QStringLiteral("layout-menu"), PaneLayoutMenu::signature(shown, _panes.beside), [this, shown] {
                return new PaneLayoutMenu(
                    shown, _panes.beside,
                    [this](PaneLayout chosen) {
                        // The prefix is needed because the int parameter named current hides the
                        // method. Answers and the one in view are read at the time of the choice,
                        // so a kept menu does not work on an old list.
                        _panes.choose(chosen, _answers, this->current());
                        panesChanged();
                    },
                    [this](bool beside) {
                        _panes.beside = beside;
                        panesChanged();
                    });
            });
        }
        // The head gets the mark only when neither the hero nor the side column is to show it.
        _wideHead->draw(*_parts, state, asked && !columnShown ? mark : nullptr, menu, _corner);
        return;
    }
    _wideHead->hide();
    _head->show();
    _status->draw(*_parts);
    // After a spell in the computer layout the corner sits in the wide head; adding it to this row
    // takes it back.
    if (_corner->parentWidget() != _head) _headRow->addWidget(_corner, 0, Qt::AlignVCenter);
    if (asked && mark->parentWidget() != _head) {
        mark->setParent(_head);
        _headRow->insertWidget(0, mark, 0, Qt::AlignVCenter);
    }
    if (asked) mark->show();
}

// Shows the side list on the computer layout once something was asked and the column is open.
// Otherwise column and edge are hidden but kept. Rows are reused one by one, so a change in one
// answer leaves the other rows' widgets in place.
void DeskChat::placeColumn(const QList<OracleEntryPtr>& answers, int current) {
    const bool shown = computer() && _parts->asked() && deskColumnOpen();
    if (!shown) {
        if (_column) _column->hide();
        if (_edge) _edge->hide();
        return;
    }
    // One list for the desk's life; its rows are kept one by one (see _rows).
    QWidget* list = keep(QStringLiteral("column"), QStringLiteral("rows"), [] {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("desk-column-rows"));
        asColumnScroll(scroll);
        auto* rows = new QWidget;
        auto* box = flushColumn(rows, 2);
        box->addStretch(1);
        scroll->setWidget(rows);
        rows->setAutoFillBackground(false);
        return scroll;
    });
    QWidget* rowsBox = static_cast<QScrollArea*>(list)->widget();
    auto* box = static_cast<QVBoxLayout*>(rowsBox->layout());
    const bool panes = showsPanes(_panes, _wide);
    QHash<const OracleEntry*, KeptRow> kept;
    QList<DeskTurnRow*> ordered;
    ordered.reserve(answers.size());
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const OracleEntryPtr& entry = answers[i];
        const bool inPane = panes && _panes.holds(entry.get());
        // Holds what a row cannot change after it is made. Revision 3, a label hash of 81, not in
        // a pane and wide gives 3/81/0/1. Wide is part of it because the beside and drag callbacks
        // are set just then; the current mark is left out, as setCurrent() below moves it without
        // a new row.
        const QString key = QStringLiteral("%1/%2/%3/%4")
                                .arg(entry->revision())
                                .arg(qHash(deskLabelOf(*entry)))
                                .arg(inPane ? 1 : 0)
                                .arg(_wide ? 1 : 0);
        const KeptRow was = _rows.value(entry.get());
        DeskTurnRow* row = was.view && was.key == key ? was.view.data() : nullptr;
        if (row == nullptr) {
            TurnRowSetup setup;
            setup.entry = entry;
            setup.current = i == current;
            // Rows outlive a removal before them: a tap finds its answer's place when it comes.
            setup.onTap = [this, e = std::weak_ptr<OracleEntry>(entry)] {
                const OracleEntryPtr held = e.lock();
                const qsizetype at = held ? _answers.indexOf(held) : -1;
                if (at >= 0) go(static_cast<int>(at));
            };
            setup.onClose = [this, e = entry] { close(e); };
            setup.inPane = inPane;
            if (_wide) {
                setup.onBeside = [this, e = entry] {
                    openBesideFrom(_panes, _answers, _currentAt, e);
                    panesChanged();
                };
                setup.onDrag = [this](bool on) {
                    // Repeated reports of the same drag state stop here, so they do not each cause
                    // a full redraw.
                    if (_dragging == on) return;
                    _dragging = on;
                    stateChanged();
                };
            }
            row = new DeskTurnRow(std::move(setup), rowsBox);
        }
        kept.insert(entry.get(), {row, key});
        ordered.append(row);
    }
    // Rows of answers gone or drawn anew leave later: one may be the sender of what brought us here.
    for (const KeptRow& old : std::as_const(_rows)) {
        // A row stays if the new table holds the same widget for its answer. The comparison needs
        // the old and the new table side by side, so _rows is replaced after this loop.
        if (!old.view || kept.value(old.view->entry().get()).view == old.view) continue;
        box->removeWidget(old.view);
        old.view->hide();
        old.view->deleteLater();
    }
    _rows = std::move(kept);
    // The layout is refilled only when the rows or their order changed.
    bool same = box->count() == ordered.size() + 1;
    for (qsizetype i = 0; same && i < ordered.size(); ++i) same = box->itemAt(int(i))->widget() == ordered[i];
    // Deleting a layout item frees the item and not the row widget in it, so the rows can be added
    // again right after.
    if (!same) {
        while (QLayoutItem* item = box->takeAt(0)) delete item;
        for (DeskTurnRow* row : std::as_const(ordered)) {
            box->addWidget(row);
            row->show();
        }
        box->addStretch(1);
    }
    // Column and edge are made on first need and put before the stage in the middle row; later
    // passes hand over the present mark and list, as the mark may have been rebuilt.
    if (!_column) {
        _column = new DeskColumn(_mark, list, _middle);
        _edge = new DeskColumnEdge([this] { stateChanged(); }, _middle);
        _middleRow->insertWidget(0, _column);
        _middleRow->insertWidget(1, _edge);
    } else {
        _column->setViews(_mark, list);
    }
    for (qsizetype i = 0; i < ordered.size(); ++i) ordered[i]->setCurrent(i == current);
    // Read on each pass because the edge calls stateChanged(), which leads back here to take up
    // the new width.
    _column->setFixedWidth(deskColumnWidth());
    _column->show();
    _edge->show();
}

}  // namespace quandrel
