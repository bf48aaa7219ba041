/*
 * Runs two bars that mirror the state of objects they do not own: the update controller and the
 * venue session. Each bar connects to its holder's changed signal and redraws once at
 * construction; redraw() reads the state, shows or hides the bar and sets texts and colours.
 * Clicks go the other way, as calls on the controller or session, and the bars hide or change only
 * when redraw() next reads the state. Tint and sign are painted by the bar itself behind its
 * children. Both holders are kept by reference, so they must outlive the bars.
 */
#include "widgets/update_banner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "l10n/banner_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "services/update/update_controller.h"
#include "state/venue_session.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

namespace bt = bannerTexts;

constexpr qreal kUpdateTint = 0.14;
constexpr qreal kResumeTint = 0.18;
constexpr qreal kBarTextPx = 13;
constexpr int kLineHeight = 2;
constexpr int kEndlessMs = 1400;

QFont barFont() { return AppTheme::textFont(kBarTextPx, QFont::Medium); }

// The room of the sign before the text; the bar paints the sign there in its own colour.
QWidget* signRoom() {
    // The placeholder lets mouse events through, so a click on the sign lands on the bar behind
    // it, which matters for the resume bar's tap.
    auto* room = new QWidget;
    room->setFixedSize(16, 16);
    room->setAttribute(Qt::WA_TransparentForMouseEvents);
    return room;
}

}  // namespace

// A 2-pixel line: filled to its value, or a running segment while there is none.
class UpdateProgressLine final : public QWidget {
public:
    UpdateProgressLine() {
        setFixedHeight(kLineHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _run.setStartValue(0.0);
        _run.setEndValue(1.0);
        _run.setDuration(kEndlessMs);
        _run.setLoopCount(-1);
        QObject::connect(&_run, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    // No value means the endless sweep. The state check leaves a sweep that is already running
    // where it is, so repeated calls do not disturb it; a real value stops it.
    void setValue(std::optional<double> value, QColor colour) {
        _value = value;
        _colour = colour;
        const bool endless = !_value;
        if (endless && _run.state() != QAbstractAnimation::Running) _run.start();
        if (!endless) _run.stop();
        update();
    }
    [[nodiscard]] const std::optional<double>& value() const { return _value; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), withOpacity(_colour, 0.2));
        if (_value) {
            // The clamp keeps the fill inside the line: a value of 1.2 fills the full width and a
            // negative one fills nothing.
            p.fillRect(QRectF(0, 0, width() * std::clamp(*_value, 0.0, 1.0), height()), _colour);
            return;
        }
        // A third of the width sweeps across and out at the right.
        const qreal span = width() / 3.0;
        // For a width of 300 the span is 100, and x goes from -100 through 100 at half time to
        // 300. The segment is fully outside at both ends, so the restart is not visible.
        const qreal x = (width() + span) * _run.currentValue().toDouble() - span;
        p.fillRect(QRectF(x, 0, span, height()), _colour);
    }
    void hideEvent(QHideEvent*) override { _run.stop(); }
    void showEvent(QShowEvent*) override {
        // Picks up the sweep that hideEvent stopped, but only while there is no value to show.
        if (!_value) _run.start();
    }

private:
    std::optional<double> _value;
    QColor _colour;
    QVariantAnimation _run;
};

// ---------------------------------------------------------------- update banner

UpdateBanner::UpdateBanner(AppUpdateController& controller, QWidget* parent) : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("UpdateBanner"));
    auto* column = flushColumn(this, 0);
    auto* row = rowLayout(nullptr, QMargins(space::l, space::xxs, space::s, space::xxs), space::s);
    _iconName = QStringLiteral("system_update");
    _icon = signRoom();
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    _text = new QLabel;
    _text->setObjectName(QStringLiteral("update-banner-text"));
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setFont(barFont());
    row->addWidget(_text, 1);
    _update = new KitButton(ButtonKind::text, bt::updateNow, nullptr, style::compactButton);
    _update->setObjectName(QStringLiteral("update-banner-update"));
    connect(_update, &QPushButton::clicked, this, [this] { launch(_controller.check(true)); });
    row->addWidget(_update, 0, Qt::AlignVCenter);
    _close = new IconButton(QStringLiteral("close"), bt::updateClose);
    _close->setObjectName(QStringLiteral("update-banner-close"));
    // The bar does not hide itself here. It waits for the controller's changed signal and lets
    // redraw() decide, since a download or a waiting version may be next in line.
    connect(_close, &QToolButton::clicked, this, [this] { _controller.dismissNotice(); });
    row->addWidget(_close, 0, Qt::AlignVCenter);
    column->addLayout(row);
    _line = new UpdateProgressLine;
    _line->setObjectName(QStringLiteral("update-banner-progress"));
    column->addWidget(_line);
    connect(&_controller, &Holder::changed, this, &UpdateBanner::redraw);
    redraw();
}

// The label keeps its last words while the bar is hidden, so the shown case is asked first.
QString UpdateBanner::text() const { return _shows == Shows::nothing ? QString() : _text->text(); }

std::optional<double> UpdateBanner::progressShown() const {
    // The line keeps the value of an earlier download after it is hidden; this check keeps that
    // value from being reported.
    if (_shows != Shows::progress) return std::nullopt;
    return _line->value();
}

// Depends on _shows, so redraw() must choose the case before it calls this.
QColor UpdateBanner::colour() const {
    const auto& t = AppTheme::current();
    const auto& s = _controller.state();
    if (_shows == Shows::notice) return t.shown(s.noticeIsError ? tone::red : tone::green);
    return t.shown(tone::cyan);
}

void UpdateBanner::redraw() {
    const AppUpdateState& s = _controller.state();
    // The first case that applies: a notice, a download, a waiting version.
    if (s.notice) _shows = Shows::notice;
    else if (s.progress) _shows = Shows::progress;
    else if (s.available) _shows = Shows::available;
    else _shows = Shows::nothing;
    setVisible(_shows != Shows::nothing);
    // The children keep their old contents while the bar is hidden; they are set again before the
    // next case is seen. From here on, _shows names a case whose state value is present, which the
    // dereferences below rely on.
    if (_shows == Shows::nothing) return;

    // A download can be reported without a known version; the text then simply has nothing between
    // its two halves.
    const QString version = s.available ? s.available->version : QString();
    switch (_shows) {
    case Shows::notice: _text->setText(s.notice->current()); break;
    case Shows::progress:
        _text->setText(tx(bt::updateDownloadingBefore) + version + tx(bt::updateDownloadingAfter));
        break;
    case Shows::available:
        _text->setText(tx(bt::updateAvailableBefore) + version + tx(bt::updateAvailableYours) +
                       s.currentVersion.value_or(QStringLiteral("?")) + tx(bt::updateAvailableAfter));
        break;
    case Shows::nothing: break;
    }
    const QColor c = colour();
    _iconName = _shows == Shows::notice && s.noticeIsError ? QStringLiteral("error_outline")
                                                            : QStringLiteral("system_update");
    QPalette pal = _text->palette();
    pal.setColor(QPalette::WindowText, c);
    _text->setPalette(pal);
    _close->setVisible(_shows == Shows::notice);
    _close->setColor(c);
    _update->setVisible(_shows == Shows::available);
    _update->setAccent(c);
    _line->setVisible(_shows == Shows::progress);
    if (_shows == Shows::progress) {
        const double value = *s.progress;
        // Zero or less means that no progress is known yet, so the line sweeps; 0.4 fills 40 % of
        // it.
        _line->setValue(value > 0 ? std::optional<double>(value) : std::nullopt, c);
    }
    // The tint and the sign are painted by the bar, not by a child, so a new colour or icon needs
    // its own repaint.
    update();
}

void UpdateBanner::paintEvent(QPaintEvent*) {
    if (_shows == Shows::nothing) return;
    SmoothPainter p(this);
    const QColor c = colour();
    p.fillRect(rect(), withOpacity(c, kUpdateTint));
    paintIcon(p, QRectF(_icon->geometry()), _iconName, c);
}

void UpdateBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Texts and colours are copied into the children, so both must be fetched again. The palettes
    // that redraw() sets belong to children and send no PaletteChange to the bar, so this does not
    // loop.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) redraw();
}

// ---------------------------------------------------------------- venue resume bar

VenueResumeBar::VenueResumeBar(VenueSession& session, PageBuilder resumePage, QWidget* parent)
    : QWidget(parent), _session(session), _resumePage(std::move(resumePage)) {
    setObjectName(QStringLiteral("VenueResumeBar"));
    setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(this, QMargins(space::l, space::xxs, space::s, space::xxs), space::s);
    _icon = signRoom();
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    _text = new QLabel;
    _text->setObjectName(QStringLiteral("venue-resume-text"));
    _text->setTextFormat(Qt::PlainText);
    _text->setFont(barFont());
    _text->setMinimumWidth(40);
    // Ignoring the text's own width keeps a long title from widening the bar; the label takes what
    // the row leaves and the text is elided to fit.
    _text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_text, 1);
    _close = new IconButton(QStringLiteral("close"), bt::resumeClose);
    _close->setObjectName(QStringLiteral("venue-resume-close"));
    connect(_close, &QToolButton::clicked, this, [this] { _session.discard(); });
    row->addWidget(_close, 0, Qt::AlignVCenter);
    connect(&_session, &Holder::changed, this, &VenueResumeBar::redraw);
    redraw();
}

// Returns the whole text, not the elided one on screen. isHidden() is true only for a widget
// hidden explicitly, so a bar in a window that is not yet open still reports its text.
QString VenueResumeBar::text() const { return isHidden() ? QString() : _full; }

void VenueResumeBar::redraw() {
    const bool shows = _session.minimised() && _session.holdsController();
    setVisible(shows);
    if (!shows) return;
    _full = _session.title() + tx(bt::resumeAfterTitle);
    const QColor c = AppTheme::current().shown(tone::cyan);
    QPalette pal = _text->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().role(AppTheme::current().onSurface));
    _text->setPalette(pal);
    _close->setColor(c);
    // The label's width may still change when the layout runs; resizeEvent then elides again from
    // _full, which is why the uncut text is kept.
    _text->setText(QFontMetrics(_text->font()).elidedText(_full, Qt::ElideRight, std::max(0, _text->width())));
    update();
}

void VenueResumeBar::resume() {
    Navigator* root = Navigator::root();
    // A page closed from the bar is gone: nothing to bring back.
    if (!root || !_resumePage || !_session.holdsController()) return;
    // The builder may return null, and then nothing is pushed.
    if (QWidget* page = _resumePage(_session)) root->push(page, QStringLiteral("VenueBrowserScreen"));
}

void VenueResumeBar::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor c = AppTheme::current().shown(tone::cyan);
    p.fillRect(rect(), withOpacity(c, kResumeTint));
    paintIcon(p, QRectF(_icon->geometry()), QStringLiteral("open_in_browser"), c);
}

void VenueResumeBar::mouseReleaseEvent(QMouseEvent* event) {
    // The release must be inside the bar, so pressing and dragging off it cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) resume();
}

void VenueResumeBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt lets the layout handle a resize before this handler runs, so the label already has its
    // new width here.
    if (!isHidden())
        _text->setText(QFontMetrics(_text->font()).elidedText(_full, Qt::ElideRight, std::max(0, _text->width())));
}

void VenueResumeBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) redraw();
}

}  // namespace quandrel
