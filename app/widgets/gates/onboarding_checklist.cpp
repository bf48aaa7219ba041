/*
 * Polls the server for the user's setup progress and draws it as a strip that opens into the list
 * of steps. The timer drives read(), which stores the answer in _progress and calls redraw();
 * opening the strip and switching the reminder end in redraw() too. Each redraw throws the old
 * body away, so whatever must outlast a poll, such as the opened state, lives in the members.
 * _reading keeps polls from overlapping, and _switching disables the reminder button while its
 * request runs.
 */
#include "widgets/gates/onboarding_checklist.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/settings_blocks_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/fitting_scroll.h"

namespace quandrel {
namespace {

namespace sb = settingsBlocksTexts;

// Also the base of the opened part's left margin, which puts the steps under the headline's text
// instead of under the icon.
constexpr qreal kChecklistIcon = 22;
constexpr int kChecklistListMax = 240;

// The header row: the strip's one tap target, announced as a button. Its children take no
// clicks, so a press anywhere on it is the button's.
class ChecklistHeader final : public QAbstractButton {
public:
    explicit ChecklistHeader(QWidget* parent = nullptr) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        // Tab can reach the header, and Space then presses it like any other button.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(sb::ru(sb::checklistName));
        heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // The size comes from the row of children. Before that layout is set there is nothing to
    // measure, hence the empty size here and the 0 for the height.
    [[nodiscard]] QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override {
        return layout() ? layout()->totalHeightForWidth(w) : 0;
    }

protected:
    // The base class leaves painting pure virtual, so it has to be defined; the child widgets draw
    // all there is to see.
    void paintEvent(QPaintEvent*) override {}
};

QWidget* checklistStepRow(const OnboardingStep& step) {
    const auto& t = AppTheme::current();
    auto* row = new QWidget;
    auto* line = flushRow(row, space::s);
    // Aligned to the top, so the icon stays beside the first line when the title wraps or a detail
    // follows.
    line->addWidget(step.done() ? new IconView(QStringLiteral("check"), 18, t.shown(tone::green))
                                : new IconView(QStringLiteral("radio_button_unchecked"), 18, t.shown(tone::muted)),
                    0, Qt::AlignTop);
    auto* texts = flushColumn(nullptr, space::hair);
    QString title = step.title();
    // Required steps get no suffix; recommended() is looked at only for optional ones.
    if (step.isOptional()) title += sb::ru(step.recommended() ? sb::stepRecommended : sb::stepOptional);
    texts->addWidget(plainLabel(title, t.bodyMedium));
    if (step.detail()) texts->addWidget(plainLabel(*step.detail(), t.bodySmall, t.role(t.onSurfaceVariant)));
    line->addLayout(texts, 1);
    return row;
}

}  // namespace

OnboardingChecklist::OnboardingChecklist(const AppContext& context, std::chrono::milliseconds pollInterval,
                                         QWidget* parent)
    : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("onboarding-checklist"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    setVisible(false);  // no space until the first answer
    _timer = new QTimer(this);
    _timer->setInterval(int(pollInterval.count()));
    connect(_timer, &QTimer::timeout, this, [this] { launch(read()); });
    _timer->start();
    // The first read does not wait for a tick: with an interval of a minute the strip would
    // otherwise stay hidden that long.
    launch(read());
}

// Can be called before the first answer: the wish is remembered, and the strip appears opened once
// there is progress to draw. Setting the present state again causes no redraw.
void OnboardingChecklist::setExpanded(bool expanded) {
    if (expanded == _expanded) return;
    _expanded = expanded;
    redraw();
}

// Empty before the first answer, and a fixed sentence without figures once all is finished.
// Otherwise it gives the count, say 2 done of 5 required, followed by the next step's title if
// there is a next step.
QString OnboardingChecklist::headline() const {
    if (!_progress) return {};
    if (_progress->finished()) return sb::ru(sb::checklistFinished);
    QString text = sb::ru(sb::checklistDoneBefore) + QString::number(_progress->done()) + sb::ru(sb::checklistDoneOf) +
                   QString::number(_progress->required());
    if (const OnboardingStep* next = _progress->nextStep()) text += sb::ru(sb::checklistNext) + next->title();
    return text;
}

QCoro::Task<> OnboardingChecklist::read() {
    // Must be checked before the flag is set: a tick that finds a request still running leaves at
    // once and does not touch the flag, which belongs to the earlier call.
    if (_reading) co_return;  // ticks never stack
    _reading = true;
    try {
        OnboardingProgress answer = co_await tiedTo(this, _ctx.get<ApiClientHolder>().get()->onboarding());
        _progress = std::move(answer);
        redraw();
    } catch (const ApiException& e) {
        // A 404: this server has no checklist; the view never asks again.
        if (e.statusCode() == 404 && _timer) {
            // Stopped first, so no further tick comes, and deleted later, because this may run on
            // behalf of the timer's own signal. The null pointer is what makes polling() answer
            // false. Other API errors change nothing: the last progress stays on screen and the
            // next tick tries again.
            _timer->stop();
            _timer->deleteLater();
            _timer = nullptr;
        }
    }
    // Reached after an answer and after an API error alike; left set, it would turn every later
    // tick away.
    _reading = false;
}

QCoro::Task<> OnboardingChecklist::setNudges(bool enabled) {
    // Redrawn at once so the button is disabled during the request, which keeps a second click
    // from sending another.
    _switching = true;
    redraw();
    try {
        const bool now = co_await tiedTo(this, _ctx.get<ApiClientHolder>().get()->setOnboardingNudges(enabled));
        // Takes the state the server reports, not the one asked for. _progress is looked up only
        // after the wait, since a poll may have replaced it meanwhile, and just its reminder state
        // is changed.
        if (_progress) _progress = _progress->withNudgesEnabled(now);
    } catch (const ApiException&) {
        // the button keeps its old wording
    }
    // Cleared before the redraw, which would otherwise build the button disabled again.
    _switching = false;
    redraw();
}

void OnboardingChecklist::redraw() {
    if (_body) {
        // A click on the header or on the reminder button leads straight here, so its widget must
        // live until the handler returns. Hiding it frees its place in the layout for the new body
        // right away.
        _body->hide();
        _body->deleteLater();
    }
    if (!_progress) {
        setVisible(false);
        return;
    }
    const auto& t = AppTheme::current();
    const OnboardingProgress& p = *_progress;
    auto* inner = new QWidget;
    auto* column = flushColumn(inner, space::sm);

    auto* header = new ChecklistHeader;
    header->setObjectName(QStringLiteral("onboarding-checklist-header"));
    auto* headRow = flushRow(header, space::sm);
    headRow->addWidget(p.finished() ? new IconView(QStringLiteral("check_circle"), kChecklistIcon, t.shown(tone::green))
                                    : new IconView(QStringLiteral("radar"), kChecklistIcon, t.shown(tone::cyan)),
                       0, Qt::AlignVCenter);
    auto* line = new ClampedText(headline(), t.bodyMedium.withWeight(600).font(), {}, 2);
    line->setObjectName(QStringLiteral("onboarding-checklist-line"));
    headRow->addWidget(line, 1);
    headRow->addWidget(new IconView(_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20,
                                    t.role(t.onSurfaceVariant)),
                       0, Qt::AlignVCenter);
    connect(header, &QAbstractButton::clicked, this, [this] { setExpanded(!_expanded); });
    column->addWidget(header);

    // The steps and the reminder button are built only while the strip is open; closed, the header
    // is all there is.
    if (_expanded) {
        auto* steps = new QWidget;
        auto* list = flushColumn(steps, space::s);
        for (const OnboardingStep& step : p.steps()) list->addWidget(checklistStepRow(step));
        auto* scroll = new FittingScroll(steps, kChecklistListMax);
        scroll->setObjectName(QStringLiteral("onboarding-steps"));
        auto* indented = rowLayout(nullptr, QMargins(int(kChecklistIcon) + space::sm, 0, 0, 0));
        indented->addWidget(scroll);
        column->addLayout(indented);
        // The second test asks whether the server gave a reminder state at all, not whether it is
        // on. Without one there is no button, and neither is there after the setup is finished.
        if (!p.finished() && p.nudgesEnabled()) {
            // The button names the opposite of the present state: while reminders are on it offers
            // to turn them off, and a click sends false.
            const bool on = *p.nudgesEnabled();
            auto* nudges = new KitButton(ButtonKind::text, sb::ru(on ? sb::nudgesOff : sb::nudgesOn));
            nudges->setObjectName(QStringLiteral("onboarding-nudges"));
            nudges->setEnabled(!_switching);
            connect(nudges, &QPushButton::clicked, this, [this, on] { launch(setNudges(!on)); });
            auto* indentedButton = rowLayout(nullptr, QMargins(int(kChecklistIcon) + space::sm - space::m, 0, 0, 0));
            indentedButton->addWidget(nudges, 0, Qt::AlignLeft);
            column->addLayout(indentedButton);
        }
    }
    _body = new KitPanel(inner, inset::compactPanel);
    _layout->addWidget(_body);
    setVisible(true);
}

}  // namespace quandrel
