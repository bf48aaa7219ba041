/*
 * Shows one changed file's diff under a bar with its name and path. DiffScreen::fetch asks the API
 * client for the patch, parses it in place or on a worker, and returns the diff and its rows
 * together. The screen reads that result back through _read, and rebuild swaps the whole body for
 * a spinner, an error with a retry button, a note that there is nothing to show, or the rows.
 * DiffView paints just the rows in sight and scrolls vertically by itself, while a QScrollArea
 * around it moves it sideways.
 */
#include "screens/team/diff_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "l10n/team_screen_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/team/team_views.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/http_types.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace tst = teamScreenTexts;

namespace {

// The two number columns and the sign column put the text at 2 * 40 + 22 = 102, which contentWidth
// repeats as a literal, so the two places have to change together.
constexpr int kDiffNumberWidth = 40;
constexpr int kDiffSignWidth = 22;
constexpr qreal kDiffUnitWidth = 7.25;

// The band across the top of a diff the server cut.
class DiffBand final : public QWidget {
public:
    DiffBand() {
        setObjectName(QStringLiteral("team-diff-truncated"));
        auto* row = rowLayout(this, QMargins(space::l, space::s, space::l, space::s));
        QLabel* text = plainLabel(tx(tst::kDiffPartOnly), AppTheme::textFont(textSize::note), teamInk(teamtone::yellow));
        text->setObjectName(QStringLiteral("team-diff-truncated-text"));
        row->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor c = QColor::fromRgba(teamtone::yellow);
        c.setAlphaF(0.12);
        p.fillRect(rect(), c);
    }
};

// The future is taken by value so that the coroutine frame holds its own handle while it is
// suspended.
QCoro::Task<> diffAwaitFuture(QFuture<void> future) { co_await future; }

}  // namespace

DiffView::DiffView(std::vector<DiffLine> lines, QWidget* parent) : QAbstractScrollArea(parent), _lines(std::move(lines)) {
    setObjectName(QStringLiteral("team-diff"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // Found once, in UTF-16 units, so contentWidth can answer on each resize without walking the
    // rows again.
    for (const DiffLine& l : _lines) _longest = std::max(_longest, int(l.text.size()));
    verticalScrollBar()->setSingleStep(kRowHeight);
    placeBars();
}

// Estimates the width from the longest row instead of measuring text: 100 units want 100 * 7.25 +
// 102 + 24 = 851 pixels. A wider viewport wins, so row backgrounds reach its right edge, and the
// cap on units keeps one huge line from stretching the widget without limit.
int DiffView::contentWidth(int available) const {
    const int units = std::min(_longest, kWidestUnits);
    const int wanted = int(std::ceil(units * kDiffUnitWidth + 102 + 24));
    return std::max(available, wanted);
}

QFont DiffView::rowFont() {
    QFont f = monoStyle(AppTheme::textFont(12));
    // Code shows character by character: no ligatures or contextual forms.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// The scroll range is in pixels, not rows. The product is taken in 64 bits because rows times
// height can pass the int range, and the clamp gives a range of 0 when the rows are shorter than
// the viewport. The page depends on the viewport height, so this has to run again after each
// resize.
void DiffView::placeBars() {
    const qsizetype rows = qsizetype(_lines.size());
    const qint64 total = qint64(rows) * kRowHeight;
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(total - page, 0, std::numeric_limits<int>::max())));
}

void DiffView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    placeBars();
}

void DiffView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int top = verticalScrollBar()->value();
    // With a row height of 20, a scroll value of 50 and a viewport of 100, rows 2 to 7 are drawn
    // and row 2 starts at y = -10, partly hidden. With no lines, last is -1 and the loop does not
    // run.
    const int first = top / kRowHeight;
    const int last = std::min(int(_lines.size()) - 1, (top + viewport()->height()) / kRowHeight);
    const QFont font = rowFont();
    QFont numbers = monoStyle(AppTheme::textFont(11));
    numbers.setStyleStrategy(QFont::PreferNoShaping);
    const QColor green = teamInk(teamtone::green);
    const QColor red = teamInk(teamtone::red);
    const QColor muted = teamInk(teamtone::muted);
    const QColor secondary = teamInk(teamtone::secondary);
    QColor numberInk = muted;
    numberInk.setAlphaF(0.7);
    const int width = viewport()->width();
    const int textLeft = kDiffNumberWidth * 2 + kDiffSignWidth;
    for (int i = first; i <= last; ++i) {
        const DiffLine& l = _lines[std::size_t(i)];
        const QRect row(0, i * kRowHeight - top, width, kRowHeight);
        // Stays invalid for context rows and the '\\' marker, which are therefore painted without
        // a background.
        QColor ground;
        QColor ink = secondary;
        if (l.kind == QLatin1Char('+')) ground = QColor::fromRgba(teamtone::green), ink = green;
        else if (l.kind == QLatin1Char('-')) ground = QColor::fromRgba(teamtone::red), ink = red;
        else if (l.kind == QLatin1Char('@')) ground = QColor::fromRgba(teamtone::cyan), ink = muted;
        else if (l.kind == QLatin1Char('\\')) ink = muted;
        if (ground.isValid()) {
            ground.setAlphaF(l.kind == QLatin1Char('@') ? 0.08 : 0.13);
            p.fillRect(row, ground);
        }
        p.setFont(numbers);
        p.setPen(numberInk);
        if (l.oldLine)
            p.drawText(QRect(row.left(), row.top(), kDiffNumberWidth - 4, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(*l.oldLine));
        if (l.newLine)
            p.drawText(QRect(row.left() + kDiffNumberWidth, row.top(), kDiffNumberWidth - 4, kRowHeight),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(*l.newLine));
        p.setFont(font);
        p.setPen(ink);
        // parseDiff has already removed the sign from the text of these rows, so it is drawn here
        // in a column of its own.
        if (l.kind == QLatin1Char('+') || l.kind == QLatin1Char('-'))
            p.drawText(QRect(kDiffNumberWidth * 2, row.top(), kDiffSignWidth, kRowHeight), Qt::AlignCenter, QString(l.kind));
        // Past 600 units the row is cut at the content's edge.
        const QString text = l.text.size() > kWidestUnits ? l.text.left(kWidestUnits) : l.text;
        p.drawText(QRect(textLeft, row.top(), width - textLeft, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   text);
    }
}

DiffScreen::DiffScreen(const AppContext& context, qint64 number, ChangedFile file, QWidget* parent)
    : QWidget(parent), _ctx(context), _number(number), _file(std::move(file)) {
    setObjectName(QStringLiteral("DiffScreen"));
    auto* column = flushColumn(this, 0);
    auto* bar = new AppBar;
    auto* title = new QWidget;
    auto* titles = flushColumn(title, 0);
    // The part after the last slash: "src/a/b.cpp" gives "b.cpp", and a path without a slash is
    // shown whole.
    const QString name = _file.path.section(QLatin1Char('/'), -1);
    QLabel* shortName = plainLabel(name, AppTheme::current().titleMedium);
    shortName->setWordWrap(false);
    shortName->setObjectName(QStringLiteral("team-diff-name"));
    titles->addWidget(shortName);
    QLabel* path = plainLabel(_file.path, monoStyle(AppTheme::textFont(11)), teamInk(teamtone::muted));
    path->setWordWrap(false);
    path->setObjectName(QStringLiteral("team-diff-path"));
    titles->addWidget(path);
    title->setMinimumWidth(0);
    shortName->setMinimumWidth(0);
    path->setMinimumWidth(0);
    bar->setLeading(title);
    column->addWidget(bar);
    _read.setSource({{}, [this](bool) { return fetch(); }});
    // What is shown stays until the answer lands.
    _read.onLanded = [this] { rebuild(); };
    // Fills the body before the request is launched, so the screen has something to show while it
    // waits.
    rebuild();
    launch(load());
}

QCoro::Task<> DiffScreen::load() { return _read.read(); }

// The members are read before the first co_await; after it the coroutine works on its own locals
// alone. The local client pointer also keeps the client alive while the request is pending, even
// if the holder switches to another.
QCoro::Task<DiffScreen::Shown> DiffScreen::fetch() {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    auto loading = client->teamProposalDiff(_number, _file.path);
    FileDiff diff = co_await std::move(loading);
    if (diff.patch.size() <= kDiffParseInPlaceMost) {
        std::vector<DiffLine> lines = parseDiff(diff.patch);
        co_return Shown{std::move(diff), std::move(lines)};
    }
    // Too long to read within a frame: read aside into a list nobody else touches.
    (void)diffHunkPattern();
    auto aside = std::make_shared<std::vector<DiffLine>>();
    // The worker gets its own QString, which shares the text without copying it, and a share of
    // the result list. Neither depends on this coroutine's frame, and diff stays here to be moved
    // into the result.
    const QString patch = diff.patch;
    QFuture<void> reading = detail::runOnWorker([aside, patch] { *aside = parseDiff(patch); });
    QCoro::Task<> waiting = diffAwaitFuture(std::move(reading));
    co_await std::move(waiting);
    // The list is taken only after the wait, when the worker has finished writing to it.
    co_return Shown{std::move(diff), std::move(*aside)};
}

std::optional<FileDiff> DiffScreen::diff() const {
    return _read.value() ? std::optional<FileDiff>(_read.value()->diff) : std::nullopt;
}

// The static empty list gives the reference something to point to before a result exists.
// Otherwise it points into the value held by _read, so callers should not keep it across another
// read.
const std::vector<DiffLine>& DiffScreen::lines() const {
    static const std::vector<DiffLine> none;
    return _read.value() ? _read.value()->lines : none;
}

std::optional<QString> DiffScreen::errorText() const { return errorTextOf(_read.failure()); }

void DiffScreen::rebuild() {
    // The cast relies on the constructor having installed a vertical box layout through
    // flushColumn.
    auto* column = static_cast<QVBoxLayout*>(layout());
    if (_body) {
        column->removeWidget(_body);
        // Deletion waits for the event loop, so a retry button inside the old body would not be
        // destroyed while its click is still being handled.
        _body->deleteLater();
    }
    _body = new QWidget;
    _body->setObjectName(QStringLiteral("team-diff-body"));
    auto* inner = flushColumn(_body, 0);
    // A value takes precedence: the error is looked at only when there is nothing to show, and
    // with neither the spinner appears.
    if (!_read.value()) {
        inner->addStretch(1);
        if (const std::optional<QString> error = errorText()) {
            auto* box = new QWidget;
            auto* boxColumn = columnLayout(box, QMargins(space::l, 0, space::l, 0));
            boxColumn->addWidget(new TeamErrorLine(*error));
            auto* retry = new KitButton(ButtonKind::outlined, Text{"Повторить", "Retry"});
            retry->setObjectName(QStringLiteral("team-diff-retry"));
            connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
            boxColumn->addWidget(retry, 0, Qt::AlignHCenter);
            inner->addWidget(box);
        } else {
            inner->addWidget(new Spinner(28), 0, Qt::AlignCenter);
        }
        inner->addStretch(1);
    } else {
        const Shown& shown = *_read.value();
        if (shown.diff.truncated) inner->addWidget(new DiffBand);
        if (shown.lines.empty()) {
            QLabel* none = plainLabel(tx(tst::kDiffNoText), AppTheme::textFont(textSize::body), teamInk(teamtone::muted));
            none->setObjectName(QStringLiteral("team-diff-empty"));
            none->setAlignment(Qt::AlignCenter);
            inner->addStretch(1);
            inner->addWidget(none);
            inner->addStretch(1);
        } else {
            auto* sideways = new QScrollArea;
            sideways->setObjectName(QStringLiteral("team-diff-h"));
            sideways->setFrameShape(QFrame::NoFrame);
            sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            sideways->setWidgetResizable(false);
            sideways->viewport()->setAutoFillBackground(false);
            // The constructor takes the rows by value, so the view owns a copy and does not depend
            // on what _read holds later.
            auto* view = new DiffView(shown.lines);
            sideways->setWidget(view);
            // The list takes the visible height and the capped content width.
            class Fit final : public QObject {
            public:
                // Being a child of the area, the filter is deleted along with it and needs no
                // owner of its own.
                Fit(QScrollArea* area, DiffView* view) : QObject(area), _area(area), _view(view) {
                    area->viewport()->installEventFilter(this);
                }
                bool eventFilter(QObject*, QEvent* e) override {
                    if (e->type() == QEvent::Resize) {
                        const QSize s = _area->viewport()->size();
                        // Giving the view exactly the viewport's height leaves vertical scrolling
                        // to its own bar. When the horizontal bar appears and shortens the
                        // viewport, another resize arrives and the view shrinks to match.
                        _view->resize(_view->contentWidth(s.width()), s.height());
                    }
                    // The event is only observed; returning true would keep it from the viewport's
                    // normal handling.
                    return false;
                }
                QScrollArea* _area;
                DiffView* _view;
            };
            new Fit(sideways, view);
            inner->addWidget(sideways, 1);
        }
    }
    column->addWidget(_body, 1);
}

}  // namespace quandrel
