#include "objects/steam/code_clock.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/steam_account_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "platform/launcher.h"
#include "shell/chat/inline/inline_kit.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace sat = steamAccountTexts;
int tickMs = 1000;

// The tappable tile of a live code: cyan digits on a faint cyan ground.
class CodeTile final : public QWidget {
public:
    CodeTile(const QString& code, qint64 seconds, std::function<void()> onTap, QWidget* parent = nullptr)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("steam-code-tile"));
        setCursor(Qt::PointingHandCursor);
        auto* row = rowLayout(this, QMargins(14, 10, 14, 10), 14);
        auto* digits = new QLabel(code, this);
        digits->setObjectName(QStringLiteral("steam-code-digits"));
        digits->setTextFormat(Qt::PlainText);
        QFont f = AppTheme::figureFont(30, 800);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        digits->setFont(f);
        QPalette p = digits->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgba(objtone::accent));
        digits->setPalette(p);
        row->addWidget(digits);
        const QRgb tone = seconds <= 5 ? objtone::warning : objtone::grey;
        QWidget* note = objNote(sat::s(sat::kCodeNoteA) + QString::number(seconds) + sat::s(sat::kCodeNoteB), tone, {},
                                QStringLiteral("steam-code-note"));
        note->setProperty("noteTone", QColor::fromRgba(tone));
        row->addWidget(note, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QColor tint = QColor::fromRgba(objtone::accent);
        tint.setAlphaF(0.10);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

void CodeClock::setTickMsForTests(int ms) { tickMs = ms > 0 ? ms : 1000; }

CodeClock::CodeClock(Fetch fetch, QObject* parent)
    : QObject(parent), _read(this, ReadSource<SteamGuardCode>{{}, [fetch = std::move(fetch)](bool) { return fetch(); }}) {
    connect(&_timer, &QTimer::timeout, this, &CodeClock::tick);
    _read.onLanded = [this] { landed(); };
}

CodeClock::~CodeClock() { _disposed = true; }

void CodeClock::start() {
    if (_disposed || _timer.isActive()) return;
    _timer.start(tickMs);
    fetch();
}

void CodeClock::stop() { _timer.stop(); }

void CodeClock::dispose() {
    _disposed = true;
    stop();
}

void CodeClock::tick() {
    if (_disposed) return;
    if (!_active()) {
        // Hidden: keep the countdown true, nothing more.
        if (_seconds > 0) --_seconds;
        return;
    }
    if (_backoff > 0) {
        --_backoff;
        return;
    }
    if (_seconds > 1) {
        --_seconds;
        Q_EMIT changed();
        return;
    }
    fetch();
}

void CodeClock::fetch() {
    if (_read.busy() || _disposed) return;
    launch(_read.read(true));
}

// The shown error stays while the code is fetched again; it goes only with a new code.
void CodeClock::landed() {
    if (_disposed) return;
    if (!_read.failed()) {
        _code = _read.value()->code;
        _seconds = std::clamp<qint64>(_read.value()->expiresInSeconds, 0, kCodeLifeSeconds);
        _error.reset();
    } else {
        _error = objFailureText(_read.failure());
        _backoff = kBackoffTicks;
        if (_seconds <= 1) _code.reset();
    }
    Q_EMIT changed();
}

CodeView::CodeView(CodeClock* clock, QString key, QWidget* parent) : QWidget(parent), _clock(clock) {
    setObjectName(key);
    _box = new QVBoxLayout(this);
    _box->setContentsMargins(0, 0, 0, 0);
    if (clock) connect(clock, &CodeClock::changed, this, &CodeView::rebuild);
    rebuild();
}

void CodeView::tap() {
    if (!_clock || !_clock->code()) return;
    copyAndSay(this, *_clock->code(), sat::s(sat::kCodeCopied));
}

void CodeView::rebuild() {
    QWidget* now = nullptr;
    if (!_clock || (!_clock->code() && !_clock->error())) {
        now = inlineLoading(sat::s(sat::kCodeReading));
    } else if (!_clock->code()) {
        now = objNote(sat::s(sat::kCodeNotRead) + *_clock->error(), objtone::danger, QStringLiteral("error"));
    } else {
        now = new CodeTile(*_clock->code(), _clock->secondsLeft(), [this] { tap(); });
    }
    restack(_box, {now});
}

}  // namespace quandrel
