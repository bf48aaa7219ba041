#include "shell/chat/current/oracle_view.h"

#include <QEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "l10n/desk_texts.h"
#include "platform/launcher.h"
#include "platform/system_browser.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/cards/page_walk.h"
#include "shell/cards/plan_runner.h"
#include "shell/live/shell_live.h"
#include "shell/words/section_presets.h"
#include "state/preset_slots.h"
#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/skin_services.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace dt = desk_texts;

constexpr int kOracleColumnMax = 860;

// A rounded dark panel with a thin accent edge on its left.
class OracleCardFrame final : public QWidget {
public:
    OracleCardFrame(QRgb fill, std::optional<QColor> accent, QWidget* parent)
        : QWidget(parent), _fill(fill), _accent(accent) {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, 16, 16);
        p.fillPath(path, QColor::fromRgba(_fill));
        p.setPen(QPen(QColor::fromRgba(deskTone::cardEdge), 1));
        p.drawPath(path);
        if (_accent) {
            p.save();
            p.setClipPath(path);
            QLinearGradient fade(r.topLeft(), r.topLeft() + QPointF(90, 0));
            QColor a = *_accent;
            a.setAlphaF(0.2);
            fade.setColorAt(0, a);
            a.setAlphaF(0);
            fade.setColorAt(1, a);
            p.fillRect(QRectF(r.left(), r.top(), 90, r.height()), fade);
            p.fillRect(QRectF(r.left(), r.top(), 3, r.height()), *_accent);
            p.restore();
        }
    }

private:
    QRgb _fill;
    std::optional<QColor> _accent;
};

QLabel* oracleText(const QString& text, qreal size, int weight, QRgb color, QWidget* parent) {
    QLabel* label = plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(color), parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

OracleView::OracleView(ShellLive* live, QList<ShellApp> sections, OracleThread* thread, std::optional<QString> userId,
                       Actions actions, QWidget* parent)
    : QWidget(parent),
      _live(live),
      _sections(std::move(sections)),
      _thread(thread),
      _userId(std::move(userId)),
      _actions(std::move(actions)),
      _scroll(new QScrollArea(this)),
      _column(new QWidget),
      _entries(new QVBoxLayout(_column)),
      _input(new QLineEdit(this)),
      _signs(new KitButton(ButtonKind::outlined, dt::signs, this)) {
    setObjectName(QStringLiteral("oracle-view"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 0, 12, 12);
    outer->setSpacing(10);

    _scroll->setObjectName(QStringLiteral("oracle-entries"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setAutoFillBackground(false);
    _column->setAutoFillBackground(false);
    _column->setMaximumWidth(kOracleColumnMax);
    _column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _entries->setContentsMargins(0, 8, 0, 8);
    _entries->setSpacing(10);
    _entries->addStretch(1);
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(0);
    centre->addWidget(_column, 1);
    centre->addStretch(0);
    _scroll->setWidget(holder);
    holder->setAutoFillBackground(false);  // setWidget turns it on: the backdrop shows through
    QScrollBar* entriesBar = _scroll->verticalScrollBar();
    connect(entriesBar, &QScrollBar::valueChanged, this,
            [this, entriesBar](int value) { _followEnd = value >= entriesBar->maximum() - 4; });
    connect(entriesBar, &QScrollBar::rangeChanged, this, [this, entriesBar](int, int maximum) {
        if (_followEnd) entriesBar->setValue(maximum);
    });
    outer->addWidget(_scroll, 1);

    auto* bar = new QWidget(this);
    bar->setMaximumWidth(kOracleColumnMax);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _input->setObjectName(QStringLiteral("oracle-ask"));
    _input->setMinimumHeight(44);
    _input->setFont(AppTheme::textFont(15));
    QPalette pal = _input->palette();
    pal.setColor(QPalette::Base, QColor::fromRgba(deskTone::input));
    pal.setColor(QPalette::Text, QColor::fromRgba(deskTone::text));
    pal.setColor(QPalette::PlaceholderText, QColor::fromRgba(deskTone::muted));
    _input->setPalette(pal);
    _signs->setObjectName(QStringLiteral("oracle-signs"));
    _signs->setIconName(QStringLiteral("grain"));
    _signs->setOnDarkSurface(true);
    row->addWidget(_input, 1);
    row->addWidget(_signs);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* barRow = new QHBoxLayout;
    barRow->addStretch(0);
    barRow->addWidget(bar, 1);
    barRow->addStretch(0);
    outer->addLayout(barRow);

    connect(_input, &QLineEdit::returnPressed, this, &OracleView::submit);
    connect(_signs, &QPushButton::clicked, this, [this] {
        if (_actions.signs) _actions.signs();
    });
    if (_thread) connect(_thread, &OracleThread::changed, this, &OracleView::sync);
    retranslate();
    sync();
}

void OracleView::setSections(QList<ShellApp> sections) { _sections = std::move(sections); }

void OracleView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void OracleView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool handheld = ChatScale::of(this).handheld;
    if (handheld == _handheld) return;
    _handheld = handheld;
    for (QWidget* view : std::as_const(_views)) {
        _entries->removeWidget(view);
        view->hide();
        view->deleteLater();
    }
    _views.clear();
    _revisions.clear();
    sync();
}

void OracleView::retranslate() { _input->setPlaceholderText(tx(dt::askPlaceholder)); }

void OracleView::submit() {
    const QString text = _input->text();
    if (text.trimmed().isEmpty()) return;
    _input->clear();
    if (_actions.ask) _actions.ask(text);
}

void OracleView::sync() {
    if (!_thread) return;
    const QList<OracleEntryPtr>& entries = _thread->entries();
    QHash<const OracleEntry*, QWidget*> kept;
    QHash<const OracleEntry*, int> revisions;
    bool grew = false;
    // Widgets of entries gone, or changed since they were made, go; the rest stay as they are.
    for (auto it = _views.begin(); it != _views.end(); ++it) {
        const bool present = std::any_of(entries.begin(), entries.end(),
                                         [&](const OracleEntryPtr& e) { return e.get() == it.key(); });
        const bool same = present && std::any_of(entries.begin(), entries.end(), [&](const OracleEntryPtr& e) {
                              return e.get() == it.key() && e->revision() == _revisions.value(it.key());
                          });
        if (same) {
            kept.insert(it.key(), it.value());
        } else {
            it.value()->deleteLater();
        }
    }
    int index = 0;
    for (const OracleEntryPtr& entry : entries) {
        QWidget* view = kept.value(entry.get());
        if (!view) {
            view = makeEntry(entry);
            kept.insert(entry.get(), view);
            grew = true;
        }
        revisions.insert(entry.get(), entry->revision());
        const int at = _entries->indexOf(view);
        if (at != index) {
            if (at >= 0) _entries->removeWidget(view);
            _entries->insertWidget(index, view);
        }
        ++index;
    }
    _views = kept;
    _revisions = revisions;
    if (grew) {
        _followEnd = true;
        QTimer::singleShot(0, this, [this] { _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->maximum()); });
    }
}

QWidget* OracleView::makeEntry(const OracleEntryPtr& entry) {
    if (const std::optional<IntentAnswer>& card = entry->card()) {
        // A card with neither a title nor a line has nothing to say: it takes no room.
        if (card->title.isEmpty() && card->lines.isEmpty()) {
            auto* none = new QWidget;
            none->setObjectName(QStringLiteral("oracle-empty"));
            none->hide();
            return none;
        }
        return makeCard(entry, *card);
    }
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    if (entry->asked() && !entry->isPending()) {
        box->setObjectName(QStringLiteral("oracle-asked"));
        auto* bubble = new OracleCardFrame(deskTone::asked, std::nullopt, box);
        auto* in = new QVBoxLayout(bubble);
        in->setContentsMargins(14, 10, 14, 10);
        in->addWidget(oracleText(*entry->asked(), 15, 500, deskTone::text, bubble));
        bubble->setMaximumWidth(560);
        row->addStretch(1);
        row->addWidget(bubble);
        return box;
    }
    if (entry->isPending()) {
        box->setObjectName(QStringLiteral("oracle-pending"));
        row->addWidget(oracleText(QStringLiteral("…"), 18, 700, deskTone::muted, box));
        row->addStretch(1);
        return box;
    }
    box->setObjectName(QStringLiteral("oracle-said"));
    // Model text carries light markup; it is drawn by it, never read as Qt's rich text.
    auto* said = new RichSaid(entry->saidText().value_or(QString()), ChatScale::of(this).said(), deskTone::muted, box);
    said->setObjectName(QStringLiteral("oracle-said-text"));
    row->addWidget(said, 1);
    return box;
}

QString OracleView::iconOf(const std::optional<QString>& glyph) const {
    if (glyph) {
        for (const ShellApp& app : _sections) {
            if (app.id == *glyph) return app.icon;
        }
        for (const ShellApp& app : _sections) {
            if (app.glyph == glyph) return app.icon;
        }
    }
    return QStringLiteral("help_outline");
}

std::optional<QString> OracleView::signOf(const QString& glyph) const {
    if (neonGlyphPath(glyph)) return glyph;
    for (const ShellApp& app : _sections) {
        if (app.id == glyph && app.glyph && neonGlyphPath(*app.glyph)) return app.glyph;
    }
    return std::nullopt;
}

QWidget* OracleView::makeCard(const OracleEntryPtr& entry, const IntentAnswer& card) {
    const std::optional<QColor> accent = QColor::fromRgba(card.accent);
    auto* frame = new OracleCardFrame(deskTone::card, accent, nullptr);
    frame->setObjectName(QStringLiteral("oracle-card"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    // The card's own sign when the glyph names one, whatever sections the view knows; else the
    // section's icon.
    QWidget* sign = nullptr;
    if (const std::optional<QString> neonId = signOf(card.glyph)) {
        auto* neon = new NeonGlyph(*neonId, *accent, 26, frame);
        neon->setOverhang(false);
        sign = neon;
    } else {
        sign = new IconView(iconOf(card.glyph), 26, *accent, frame);
    }
    sign->setObjectName(QStringLiteral("oracle-card-sign"));
    head->addWidget(sign, 0, Qt::AlignTop);
    if (!card.title.isEmpty()) {
        QLabel* title = oracleText(card.title, 17, 700, deskTone::text, frame);
        title->setObjectName(QStringLiteral("oracle-card-title"));
        head->addWidget(title, 1);
    } else {
        head->addStretch(1);
    }
    column->addLayout(head);

    const ChatScale scale = ChatScale::of(this);
    _handheld = scale.handheld;
    AnswerLineContext lines{scale, false, [this](const QString& url, const QString& title) { openPage(url, title); },
                            explainsAnswer(card, scale)};
    for (const AnswerLine& line : card.lines) {
        QWidget* inner = answerLineOf(line, card, lines);
        if (!inner) continue;
        if (std::holds_alternative<InlineViewLine>(line)) {
            inner->setParent(frame);
            inner->setObjectName(inner->objectName().isEmpty() ? QStringLiteral("oracle-card-view") : inner->objectName());
            // A panel gets room to show something; a row that will not grow keeps its own height.
            if (inner->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag)
                inner->setMinimumHeight(std::max(inner->minimumHeight(), 120));
            column->addWidget(inner, 1);
            continue;
        }
        if (std::holds_alternative<ChartLine>(line)) {
            inner->setObjectName(QStringLiteral("oracle-card-chart"));
            column->addWidget(inner);
            continue;
        }
        auto* holder = new QWidget(frame);
        holder->setObjectName(QStringLiteral("oracle-card-line"));
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(inner);
        column->addWidget(holder);
    }

    QList<IntentStep> steps;
    for (const IntentStep& step : card.steps) {
        if (runs(step)) steps.append(step);
    }
    if (!steps.isEmpty() || (entry->question() && _actions.pin)) {
        auto* buttons = new QWidget(frame);
        auto* flow = new WrapLayout(8, 8, buttons);
        for (const IntentStep& step : steps) {
            auto* b = new KitButton(step.primary ? ButtonKind::filled : ButtonKind::outlined, step.label, buttons);
            b->setObjectName(QStringLiteral("oracle-step"));
            b->setOnDarkSurface(true);  // the conversation is dark in every look
            const std::weak_ptr<OracleEntry> pressed = entry;
            connect(b, &QPushButton::clicked, this, [this, pressed, step] {
                if (const OracleEntryPtr e = pressed.lock()) runStep(e, step);
            });
            flow->addWidget(b);
        }
        if (const auto& question = entry->question(); question && _actions.pin) {
            auto* b = new KitButton(ButtonKind::text, dt::pinQuestion, buttons);
            b->setObjectName(QStringLiteral("oracle-pin"));
            b->setOnDarkSurface(true);
            b->setIconName(QStringLiteral("bookmark"));
            connect(b, &QPushButton::clicked, this, [this, q = *question] { _actions.pin(q); });
            flow->addWidget(b);
        }
        column->addWidget(buttons);
    }
    return frame;
}

bool OracleView::runs(const IntentStep& step) const {
    switch (pressOf(step)) {
    case StepPress::plan: return true;
    case StepPress::url: return isWebPage(QUrl(*step.url));
    case StepPress::ask: return bool(_actions.ask);
    case StepPress::answer: return bool(step.answer);
    case StepPress::run: return true;
    case StepPress::open: return bool(_actions.openSection);
    case StepPress::action:
        return step.action->kind == StepAction::Kind::dismiss || bool(_actions.command);
    default: return false;
    }
}

void OracleView::openPage(const QString& address, const QString&) {
    // Only web pages leave the app: a known venue's in the app's own browser when there is one.
    const QUrl url(address);
    if (!isWebPage(url)) return;
    if (!(opensInApp(url) && _actions.openInApp && _actions.openInApp(url))) SystemBrowser::open(url);
}

void OracleView::runStep(const OracleEntryPtr& entry, const IntentStep& step) {
    switch (pressOf(step)) {
    case StepPress::plan:
        if (!_busy.contains(entry.get())) launch(runPlan(entry, step.plan));
        break;
    case StepPress::url: openPage(*step.url, step.label); break;
    case StepPress::ask:
        if (_actions.ask) _actions.ask(*step.ask);
        break;
    case StepPress::answer:
        if (_thread) {
            _thread->append(OracleEntry::asked(step.label));
            _thread->append(OracleEntry::answer(*step.answer));
            _thread->notifyChanged();
        }
        break;
    case StepPress::run:
        if (!_busy.contains(entry.get())) launch(runAction(entry, step.run));
        break;
    case StepPress::open:
        if (_actions.context) {
            if (step.withdraw) _actions.context->get<WithdrawPreset>().set(*step.withdraw);
            if (step.team) _actions.context->get<TeamPreset>().set(*step.team);
        }
        if (_actions.openSection) _actions.openSection(*step.open);
        break;
    case StepPress::action:
        if (step.action->kind == StepAction::Kind::dismiss) {
            if (_thread) {
                _thread->remove(entry);
                _thread->notifyChanged();
            }
        } else if (!_busy.contains(entry.get())) {
            launch(runCommand(*step.action));
        }
        break;
    default: break;
    }
}

namespace {

IntentAnswer oracleFailureCard(const QString& line) {
    IntentAnswer a;
    a.glyph = QStringLiteral("health");
    a.accent = 0xFFFF4F73;
    a.title = tx(dt::failed);
    a.lines.append(line);
    a.basis = AnswerBasis::figures;
    return a;
}

IntentAnswer oracleProgressCard(const QString& title, const QList<QString>& lines) {
    IntentAnswer a;
    a.glyph = QStringLiteral("overview");
    a.accent = 0xFF2EE6F0;
    a.title = title;
    for (const QString& line : lines) a.lines.append(line);
    a.basis = AnswerBasis::figures;
    return a;
}

}  // namespace

PageRunner OracleView::pagesOf() {
    if (_actions.context) {
        const QPointer<OracleView> self(this);
        InAppPageOpener inApp = [self](const QUrl& url, const QString&) {
            return self && self->_actions.openInApp && self->_actions.openInApp(url);
        };
        return pageRunner(*_actions.context, this, std::move(inApp));
    }
    // Without the session's holders the pages open as the card's own links do.
    const QPointer<OracleView> self(this);
    return [self](QList<ActionPage> pages) -> QCoro::Task<int> {
        int opened = 0;
        for (const ActionPage& page : pages) {
            if (!self) break;
            if (!isWebPage(QUrl(page.address))) continue;
            self->openPage(page.address, page.label);
            ++opened;
        }
        co_return opened;
    };
}

QCoro::Task<> OracleView::runPlan(OracleEntryPtr entry, PlanPress press) {
    _busy.insert(entry.get());
    const QPointer<OracleThread> thread = _thread;
    const std::weak_ptr<OracleEntry> held = entry;
    PlanRunner runner;
    runner.progress = [thread, held](const QString& title, const QList<QString>& lines) {
        const OracleEntryPtr e = held.lock();
        if (!thread || !e || !thread->holds(e)) return;
        e->setAnswer(oracleProgressCard(title, lines));
        thread->notifyChanged();
    };
    runner.openPages = pagesOf();
    std::optional<IntentAnswer> result;
    try {
        QCoro::Task<IntentAnswer> pressed = press(std::move(runner));
        result = co_await tiedTo(this, std::move(pressed));
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        result = oracleFailureCard(e.message());
    } catch (const std::exception& e) {
        result = oracleFailureCard(QString::fromUtf8(e.what()));
    } catch (...) {
        result = oracleFailureCard(errorTextFor(std::current_exception()));
    }
    _busy.remove(entry.get());
    if (!_thread || _thread->isDisposed()) co_return;
    if (_thread->holds(entry)) {
        entry->setAnswer(std::move(*result));
    } else {
        _thread->append(OracleEntry::answer(std::move(*result)));
    }
    _thread->notifyChanged();
}

QCoro::Task<> OracleView::runAction(OracleEntryPtr entry, std::function<QCoro::Task<QString>()> action) {
    _busy.insert(entry.get());
    QString said;
    try {
        QCoro::Task<QString> ran = action();
        said = co_await tiedTo(this, std::move(ran));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        said = tx(dt::failed) + QStringLiteral(": ") + errorTextFor(std::current_exception());
    }
    _busy.remove(entry.get());
    if (!_thread || _thread->isDisposed()) co_return;
    _thread->remove(entry);
    _thread->append(OracleEntry::said(said));
    _thread->notifyChanged();
}

QCoro::Task<> OracleView::runCommand(StepAction action) {
    if (!_actions.command) co_return;
    std::optional<QString> failure;
    try {
        co_await tiedTo(this, _actions.command(std::move(action)));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        failure = errorTextFor(std::current_exception());
    }
    if (!_thread) co_return;
    _thread->append(OracleEntry::said(failure ? tx(dt::failed) + QStringLiteral(": ") + *failure : tx(dt::done)));
    _thread->notifyChanged();
}

}  // namespace quandrel
