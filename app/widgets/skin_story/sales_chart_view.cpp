/*
 * Loads one skin's sales per period and draws them as pills, three figures, a chart box and notes.
 * pick() switches the period and load() asks for it. The answer lands in _charts or _errors under
 * the period it was asked for, so a late answer leaves the shown period alone. rebuild() then
 * derives the whole display from _charts, _errors and _loading for the current _period. String
 * keys in Parts let it keep figures and chart box that are still right, while the notes are made
 * anew on each pass.
 */
#include "widgets/skin_story/sales_chart_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/skin_story_texts.h"
#include "platform/launcher.h"
#include "platform/paced_animation.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/skin_story_style.h"
#include "theme/look_place.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_story/sales_chart_graph.h"
#include "widgets/skin_story/story_parts.h"

namespace quandrel {
namespace {

// Copied into _neon when a view is constructed, so it has to be set before the view is made; views
// already open keep their style.
bool gNeonFigures = false;

// Halves away from zero.
qint64 roundAway(double v) { return qint64(std::llround(v)); }

// The chart's own tinted labels keep to one line.
QLabel* viewLabel(const QString& text, qreal size, int weight, QRgb colour, QWidget* parent = nullptr) {
    // Callers with longer text, such as the notes and the box messages, turn wrapping on
    // themselves with setWordWrap(true).
    return storyLabel(text, size, weight, colour, parent, false);
}

// The order must match names[] in the SalesChartView constructor, because both are read with the
// same index there.
constexpr ChartPeriod kPeriods[] = {ChartPeriod::day, ChartPeriod::week, ChartPeriod::month};

// Mixes each channel in a straight line: t = 0 gives from, t = 1 gives to, and a red of 100 going
// to 200 stands at 125 for t = 0.25. Only three channels are passed on, so the result is opaque
// whatever alpha the inputs had.
QColor pillMix(QRgb from, QRgb to, qreal t) {
    const QColor a = QColor::fromRgba(from), b = QColor::fromRgba(to);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The thin running line under the pills while a period loads: a short bar crossing its slot. The
// bar's loop runs only while the bar is shown.
class RunningBar final : public QWidget {
public:
    explicit RunningBar(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The callback ignores the value it is given and only asks for a repaint; paintEvent reads
        // the position from _loop itself.
        _loop = new PacedLoop(this, skinStoryStyle().progressMs, 0.35, [this](qreal) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const SkinStoryStyle& st = skinStoryStyle();
        SmoothPainter p(this);
        QColor track = QColor::fromRgba(st.accent);
        track.setAlphaF(0.12f);
        p.fillRect(rect(), track);
        // A third of the width, entering on the left and leaving on the right.
        const qreal w = width(), bar = w / 3;
        // As the value goes from 0 to 1 the bar travels from just outside the left edge to just
        // outside the right one, so the jump back to the start is not seen. With a width of 300
        // the bar is 100 wide and x runs from -100 through 100 at the middle to 300.
        const qreal x = -bar + (w + bar) * _loop->value();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(st.accent));
        p.drawRoundedRect(QRectF(x, 0, bar, height()), height() / 2.0, height() / 2.0);
    }

private:
    PacedLoop* _loop;
};

// A slot of fixed height that holds the bar. The slot keeps its place in the layout whether or not
// something is loading, so the figures below do not move when a request starts or ends.
class RunningLine final : public QWidget {
public:
    explicit RunningLine(QWidget* parent) : QWidget(parent) {
        setFixedHeight(int(skinStoryStyle().progressSlot));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _bar = new RunningBar(this);
        _bar->setObjectName(QStringLiteral("sales-chart-loading"));
        _bar->hide();
    }
    // Only the inner bar is shown or hidden. Hiding the line itself would take its height out of
    // the layout.
    void setRunning(bool running) { _bar->setVisible(running); }

protected:
    // No layout manages the bar, so it gets its size here; without this it would keep its initial
    // geometry.
    void resizeEvent(QResizeEvent*) override { _bar->setGeometry(rect()); }

private:
    RunningBar* _bar;
};

}  // namespace

ChartPeriodPill::ChartPeriodPill(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(TextStyle{13, 600}.font());
    _run = new PacedAnimation(skinStoryStyle().pillMs, this);
    // update() has several overloads, and qOverload<>() picks the one without arguments. The
    // connection to finished below adds a last repaint with the end value.
    connect(_run, &PacedAnimation::tick, this, qOverload<>(&QWidget::update));
    connect(_run, &PacedAnimation::finished, this, qOverload<>(&QWidget::update));
}

void ChartPeriodPill::setOn(bool on) {
    if (on == _on) return;
    // Taken before _on changes, because shown() reads _on. A pill that is reversed halfway
    // therefore turns back from the shade it has now instead of jumping to an end.
    _from = shown();
    _on = on;
    setChecked(on);
    // A hidden pill, or one where motion is to be left out, changes at once.
    if (!isVisible() || PacedAnimation::motionReduced() || !PacedLoop::mayMove()) {
        // With _from equal to the target, shown() no longer depends on where the run stopped: for
        // a selected pill it gives 1 + (1 - 1) * value = 1.
        _run->stop();
        _from = on ? 1 : 0;
        update();
        return;
    }
    _run->forward(0);
}

// Goes from _from to the target as the run's value goes from 0 to 1. A pill switched off while at
// 0.6 stands at 0.6 + (0 - 0.6) * 0.5 = 0.3 halfway through. Both the fill and the text colour
// follow this number.
qreal ChartPeriodPill::shown() const {
    const qreal to = _on ? 1 : 0;
    return _from + (to - _from) * _run->value();
}

bool ChartPeriodPill::isChanging() const { return _run->isRunning(); }

// The 24 extra pixels exceed the 8 that paintEvent holds back when eliding, so at its hinted width
// the text is shown whole. In the view the pills share the row equally and may end up narrower.
QSize ChartPeriodPill::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 24, skinStoryStyle().pillHeight};
}

void ChartPeriodPill::paintEvent(QPaintEvent*) {
    const SkinStoryStyle& st = skinStoryStyle();
    const qreal t = shown();
    SmoothPainter p(this);
    // Half a pixel in on each side puts the middle of the 1 px focus outline on pixel centres and
    // keeps all of it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    QColor fill = QColor::fromRgba(st.accent);
    // The hover share is added on top of the selected fill, so a selected pill answers the mouse
    // too.
    fill.setAlphaF(float(st.pillFill * t + (underMouse() ? st.pillHover : 0)));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgba(st.accent), 1));
        p.drawRoundedRect(box, radius, radius);
    }
    p.setFont(font());
    // As the look of the pill's place shows text on its surface.
    p.setPen(themeOf(this).shown(pillMix(st.muted, st.accent, t)));
    p.drawText(rect(), Qt::AlignCenter, QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width() - 8));
}

// paintEvent asks underMouse() for the fill, so both entering and leaving have to request a
// repaint.
void ChartPeriodPill::enterEvent(QEnterEvent* e) {
    QPushButton::enterEvent(e);
    update();
}

void ChartPeriodPill::leaveEvent(QEvent* e) {
    QPushButton::leaveEvent(e);
    update();
}

// There is no default case, so compilers can warn here when a period is added to the enum. The
// empty return is reached only by a value outside the three.
QString chartPeriodWords(ChartPeriod period) {
    switch (period) {
    case ChartPeriod::day: return storyText(story::kForDay);
    case ChartPeriod::week: return storyText(story::kForWeek);
    case ChartPeriod::month: return storyText(story::kForMonth);
    }
    return {};
}

// Fixed keys that are not translated, unlike chartPeriodWords(). They go into object names such as
// "chart-period-week" and into the comparison keys of rebuild(), so changing one changes those
// names as well.
QString chartPeriodKey(ChartPeriod period) {
    switch (period) {
    case ChartPeriod::day: return QStringLiteral("day");
    case ChartPeriod::week: return QStringLiteral("week");
    case ChartPeriod::month: return QStringLiteral("month");
    }
    return {};
}

// Below 90 seconds the age reads as just now, below an hour in minutes, and from then on in hours
// with no larger unit. Rounding puts 90 s (1.5) at 2 minutes, 3570 s (59.5) at 60 minutes and 5400
// s at 2 hours, so "1" never appears with minutes. Two days read as 48 hours.
QString chartAgeText(const SalesChart& chart) {
    const qint64 s = chart.ageSeconds;
    QString age;
    if (s < 90) age = storyText(story::kJustNow);
    else if (s < 3600) age = QString::number(roundAway(double(s) / 60)) + storyText(story::kMinAgo);
    else age = QString::number(roundAway(double(s) / 3600)) + storyText(story::kHoursAgo);
    // Only the exact kind "stored" names the bot's own records; any other kind is labelled as the
    // market.
    return storyText(chart.kind == QLatin1String("stored") ? story::kAgeStored : story::kAgeMarket) + age;
}

// Collects the notes in a fixed order, one line each, and leaves out those that do not apply. An
// ordinary complete chart may give an empty list.
QStringList chartNotes(const SalesChart& chart) {
    QStringList notes;
    if (chart.kind == QLatin1String("stored")) notes << storyText(story::kNoteStored);
    if (chart.salesFrom && chart.salesFrom->isValid()) {
        // Shown in the user's local time, as hour:minute followed by day.month, without the year.
        const QDateTime t = chart.salesFrom->toLocalTime();
        notes << storyText(story::kNoteSalesFrom) + twoDigits(t.time().hour()) + QLatin1Char(':') +
                     twoDigits(t.time().minute()) + QLatin1Char(' ') + twoDigits(t.date().day()) + QLatin1Char('.') +
                     twoDigits(t.date().month()) + QLatin1Char('.');
    }
    // Russian needs three word forms after a number: 1 день, 3 дня, 5 дней.
    if (chart.storedDays > 0)
        notes << QString::number(chart.storedDays) + QLatin1Char(' ') +
                     ruCountWord(chart.storedDays, "день", "дня", "дней") + storyText(story::kNoteStoredDays);
    // The general note about gaps is a fallback. It is left out when a start time or a number of
    // stored days already tells what the chart covers, and for an unknown chart, where the chart
    // box says so itself.
    if (!chart.complete && !chart.salesFrom && chart.storedDays == 0 && !chart.unknown())
        notes << storyText(story::kNoteGaps);
    if (chart.alfaCount > 0)
        notes << QLatin1Char('+') + QString::number(chart.alfaCount) + QLatin1Char(' ') +
                     ruCountWord(chart.alfaCount, "продажа", "продажи", "продаж") + storyText(story::kNoteAlfa);
    if (chart.hasDayBuckets()) notes << storyText(story::kNoteUtc);
    // The two asking prices share one line and either may be missing. The tests look at presence
    // and not at the amount, so an ask of 0 would still be shown.
    QStringList asks;
    if (chart.ourAskMinor) asks << storyText(story::kNoteOurAsk) + priceText(*chart.ourAskMinor, chart.currency);
    if (chart.rivalAskMinor) asks << storyText(story::kNoteRivalAsk) + priceText(*chart.rivalAskMinor, chart.currency);
    if (!asks.isEmpty()) notes << asks.join(QStringLiteral(" · "));
    return notes;
}

// The widgets and layouts that rebuild() changes after construction. They belong to the Qt parent
// tree and are not deleted from here. The pills are ChartPeriodPill objects and progress is a
// RunningLine; rebuild() casts them back without a check, so nothing else may be stored there.
struct SalesChartView::Parts {
    QLabel* age = nullptr;
    QMap<ChartPeriod, QPushButton*> pills;
    QWidget* progress = nullptr;
    QHBoxLayout* figures = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* boxHost = nullptr;
    // Names what the chart box holds now, for instance "graph:week". It starts empty, which
    // matches no real key, so the first rebuild() fills the box.
    QString boxKey;
    QVBoxLayout* notes = nullptr;
    QString figuresKey;
};

void SalesChartView::setNeonFigures(bool neon) { gNeonFigures = neon; }

SalesChartView::SalesChartView(AppContext context, QString marketName, ChartPeriod period, qreal height,
                               QWidget* parent)
    : QWidget(parent),
      _ctx(std::move(context)),
      _name(std::move(marketName)),
      _period(period),
      _height(height),
      _neon(gNeonFigures),
      _parts(std::make_unique<Parts>()) {
    const SkinStoryStyle& st = skinStoryStyle();
    setObjectName(QStringLiteral("sales-chart-view"));
    auto* root = flushColumn(this, 8);

    auto* head = new QHBoxLayout;
    head->addWidget(viewLabel(storyText(story::kTitle), 15, 700, st.light, this));
    head->addStretch(1);
    _parts->age = viewLabel(QString(), 11.5, 400, st.muted, this);
    _parts->age->setObjectName(QStringLiteral("sales-chart-age"));
    head->addWidget(_parts->age);
    root->addLayout(head);

    auto* pills = flushRow(nullptr, 6);
    const char* names[] = {story::kDay, story::kWeek, story::kMonth};
    for (int i = 0; i < 3; ++i) {
        const ChartPeriod p = kPeriods[i];
        auto* b = new ChartPeriodPill(storyText(names[i]), this);
        b->setObjectName(QStringLiteral("chart-period-") + chartPeriodKey(p));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(st.pillHeight);
        // p is captured by value, so each pill keeps its own period after the loop has moved on.
        connect(b, &QPushButton::clicked, this, [this, p] { pick(p); });
        _parts->pills[p] = b;
        pills->addWidget(b, 1);
    }
    auto* pillBlock = flushColumn(nullptr, 2);
    pillBlock->addLayout(pills);
    _parts->progress = new RunningLine(this);
    pillBlock->addWidget(_parts->progress);
    root->addLayout(pillBlock);

    _parts->figures = new QHBoxLayout;
    _parts->figures->setSpacing(8);
    root->addLayout(_parts->figures);

    _parts->boxHost = new QWidget(this);
    // The box has the height of the graph with its label row, whatever it holds. Spinner, message
    // and graph thus take the same room, and the notes below stay where they are when one replaces
    // another.
    _parts->boxHost->setFixedHeight(int(std::ceil(height + st.labelGap + st.labelRow)));
    _parts->box = new QVBoxLayout(_parts->boxHost);
    _parts->box->setContentsMargins(0, 0, 0, 0);
    root->addWidget(_parts->boxHost);

    _parts->notes = new QVBoxLayout;
    _parts->notes->setSpacing(2);
    root->addLayout(_parts->notes);
    // A taller place leaves its room below the block rather than between the rows.
    root->addStretch(1);

    // These two calls come last because rebuild() uses every widget and layout in _parts, and
    // load() calls rebuild() as well.
    rebuild();
    load(_period);
}

// Defined here, where Parts is a complete type; the unique_ptr cannot delete it from the header,
// which only declares it.
SalesChartView::~SalesChartView() = default;

// Picking the current period again only redraws and does not repeat a failed request; the retry
// button does that. For another period rebuild() must run before load(), since load() returns at
// once when the period is held or under way and would leave the old one on show.
void SalesChartView::pick(ChartPeriod period) {
    if (period == _period) {
        rebuild();
        return;
    }
    _period = period;
    rebuild();
    load(period);
}

void SalesChartView::load(ChartPeriod period) {
    // A period that is held or being asked for is not asked again. A failed one is in neither set,
    // so load() can run for it once more, and _requests counts that retry too.
    if (_charts.contains(period) || _loading.contains(period)) return;
    _loading.insert(period);
    // Dropped before rebuild(), so that the error message gives way to the spinner while a retry
    // runs.
    _errors.remove(period);
    ++_requests;
    rebuild();
    // The lambda captures nothing and gets its values as parameters. Parameters are copied into
    // the coroutine's frame, while captures would live in the lambda object, which is gone once
    // load() returns.
    auto run = [](SalesChartView* self, ChartPeriod period, QString name) -> QCoro::Task<> {
        std::optional<SalesChart> chart;
        auto asked = self->_ctx.get<ApiClientHolder>().get()->getSalesChart(name, period);
        // No failure text means that chart has been filled, which the else branch relies on. The
        // result is filed under the period asked for, because _period may have changed during the
        // wait.
        if (const auto failure = co_await failureTextOf(self, std::move(asked), chart))
            self->_errors.insert(period, *failure);
        else
            self->_charts.insert(period, std::make_shared<const SalesChart>(std::move(*chart)));
        // Cleared before rebuild(); otherwise the running bar would go on above an error message,
        // and a retry would return at the top of load().
        self->_loading.remove(period);
        self->rebuild();
    };
    launch(run(this, period, _name));
}

void SalesChartView::rebuild() {
    const SkinStoryStyle& st = skinStoryStyle();
    Parts& ps = *_parts;
    const auto found = _charts.constFind(_period);
    const std::shared_ptr<const SalesChart> chart = found == _charts.constEnd() ? nullptr : *found;

    for (auto it = ps.pills.begin(); it != ps.pills.end(); ++it) static_cast<ChartPeriodPill*>(it.value())->setOn(it.key() == _period);
    static_cast<RunningLine*>(ps.progress)->setRunning(_loading.contains(_period) && !chart);
    ps.age->setText(chart ? chartAgeText(*chart) : QString());

    // Figures
    const QString period = chartPeriodKey(_period);
    // The period and whether a chart is held are enough to tell the figures apart, because load()
    // never replaces a chart it already has. A first load of the week goes from "week:none" to
    // "week:chart" and redraws the figures once more.
    const QString figuresKey = period + (chart ? QStringLiteral(":chart") : QStringLiteral(":none"));
    if (figuresKey != ps.figuresKey) {
        ps.figuresKey = figuresKey;
        emptyBox(ps.figures, Emptied::later);
        // The ellipsis stands for any period without a chart, a failed one included. The dash
        // means the chart came but its count is not known.
        const QString count = !chart ? QStringLiteral("…")
                              : chart->unknown() ? QStringLiteral("—")
                                                 : QString::number(chart->count);
        const QString median = chart && chart->medianMinor ? moneyText(*chart->medianMinor, chart->currency)
                                                           : QStringLiteral("—");
        const std::optional<double> change = chart ? chart->changePercent : std::nullopt;
        const QString changeText = change && std::isfinite(*change) ? percentText(*change, 1, true) : QStringLiteral("—");
        QString changeLabel = storyText(story::kNoCompare);
        if (change) {
            changeLabel = storyText(_period == ChartPeriod::day    ? story::kToPrevDay
                                   : _period == ChartPeriod::week ? story::kToPrevWeek
                                                                  : story::kToPrevMonth);
        }
        // Without a comparison the figure is muted; a change of exactly 0 takes the profit colour.
        const QRgb changeColour = !change ? st.muted : *change >= 0 ? st.profit : st.loss;
        struct Fig {
            QString value, label;
            QRgb colour;
            const char* key;
        };
        const Fig figs[] = {{count, storyText(story::kSalesOf) + chartPeriodWords(_period), st.accent, "chart-count"},
                            {median, storyText(story::kMedianLabel), st.estimate, "chart-median"},
                            {changeText, changeLabel, changeColour, "chart-change"}};
        for (const Fig& f : figs) {
            // Both styles give the value the same object name, such as "chart-count", so a lookup
            // by name works with either. Only the plain style also names its caption, with
            // "-label" added.
            if (_neon) {
                auto* n = new NeonStat(f.value, f.label, QColor::fromRgba(f.colour), 20, 2, this);
                n->figure()->setObjectName(QString::fromLatin1(f.key));
                n->setAccessibleName(f.value);
                ps.figures->addWidget(n, 1);
                continue;
            }
            auto* col = new QWidget(this);
            auto* v = flushColumn(col, 2);
            QLabel* value = viewLabel(f.value, 22, 700, f.colour, col);
            value->setObjectName(QString::fromLatin1(f.key));
            value->setWordWrap(false);
            QLabel* label = viewLabel(f.label, 12, 400, st.muted, col);
            label->setObjectName(QString::fromLatin1(f.key) + QStringLiteral("-label"));
            label->setWordWrap(true);
            v->addWidget(value);
            v->addWidget(label);
            ps.figures->addWidget(col, 1);
        }
    }

    // The chart box: exactly one thing, first match wins.
    QString key;
    // An error counts only while no chart is held, and its text is part of the key, so another
    // failure text is drawn anew. unknown() is tested before isEmpty(), so a chart for which both
    // hold is not presented as a period without sales. What is left at the end is a period still
    // waiting for its answer.
    if (!chart && _errors.contains(_period)) key = QStringLiteral("error:") + period + _errors.value(_period);
    else if (chart && chart->unknown()) key = QStringLiteral("unknown:") + period;
    else if (chart && chart->isEmpty()) key = QStringLiteral("empty:") + period;
    else if (chart) key = QStringLiteral("graph:") + period;
    else key = QStringLiteral("spinner:") + period;
    if (key != ps.boxKey) {
        ps.boxKey = key;
        // The retry button sits in this box, and its own click leads here through load() and
        // rebuild(). It must not be destroyed on the spot while that signal is still being
        // handled.
        emptyBox(ps.box, Emptied::later);
        auto message = [&](const QString& objectName, const QString& text, QRgb colour, bool retry) {
            auto* m = new QWidget(ps.boxHost);
            m->setObjectName(objectName);
            auto* v = new QVBoxLayout(m);
            v->addStretch(1);
            QLabel* l = viewLabel(text, 13, 400, colour, m);
            l->setObjectName(objectName + QStringLiteral("-text"));
            l->setAlignment(Qt::AlignCenter);
            l->setWordWrap(true);
            v->addWidget(l);
            if (retry) {
                auto* b = new KitButton(ButtonKind::text, storyText(story::kRetry), m);
                b->setObjectName(QStringLiteral("sales-chart-retry"));
                // Reads _period at the time of the click, which is the period whose error the box
                // shows.
                connect(b, &QPushButton::clicked, this, [this] { load(_period); });
                v->addWidget(b, 0, Qt::AlignHCenter);
            }
            v->addStretch(1);
            ps.box->addWidget(m);
        };
        // The branches go by the key chosen above rather than testing the chart again, so the
        // content always agrees with the stored key.
        if (key.startsWith(QLatin1String("error:")))
            message(QStringLiteral("sales-chart-error"), storyText(story::kLoadFailed) + _errors.value(_period), st.loss,
                    true);
        else if (key.startsWith(QLatin1String("unknown:")))
            message(QStringLiteral("sales-chart-unknown"),
                    storyText(story::kUnknownA) + chartPeriodWords(_period) + storyText(story::kUnknownB), st.estimate,
                    false);
        else if (key.startsWith(QLatin1String("empty:")))
            message(QStringLiteral("sales-chart-empty"),
                    storyText(story::kEmptyA) + chartPeriodWords(_period) + storyText(story::kEmptyB), st.muted, false);
        else if (chart) {
            auto* g = new SalesChartGraph(chart, _height, ps.boxHost);
            g->setObjectName(QStringLiteral("sales-chart-graph-") + period);
            ps.box->addWidget(g);
        } else {
            auto* s = new Spinner(18, 2, ps.boxHost);
            s->setObjectName(QStringLiteral("sales-chart-spinner"));
            ps.box->addWidget(s, 0, Qt::AlignCenter);
        }
    }

    // Notes
    emptyBox(ps.notes, Emptied::later);
    if (chart) {
        for (const QString& note : chartNotes(*chart)) {
            QLabel* l = viewLabel(note, 11.5, 400, st.muted, this);
            l->setObjectName(QStringLiteral("sales-chart-note"));
            l->setWordWrap(true);
            ps.notes->addWidget(l);
        }
    }
    // Sent even when the pass changed nothing, as when the current period is picked again. Signals
    // sent during construction come before a caller can connect.
    Q_EMIT rebuilt();
}

}  // namespace quandrel
