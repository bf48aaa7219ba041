#include "widgets/gates/guard_code_card.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <functional>

#include "l10n/pending_texts.h"
#include "l10n/steam_login_texts.h"
#include "platform/app_lifecycle.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/server_hosts.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace pt = pendingTexts;

int& guardCardTickMs() {
    static int ms = 1000;
    return ms;
}

}  // namespace

// The code block: the code in a gradient, the seconds bar and the line under it; tap to copy.
class GuardCodeView final : public QWidget {
public:
    GuardCodeView(std::optional<QString> code, qint64 seconds, std::function<void()> onTap)
        : _code(std::move(code)), _seconds(seconds), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("steam-guard-code"));
        if (_code) setCursor(Qt::PointingHandCursor);
        setMinimumHeight(84);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override { return {260, 84}; }
    void setSeconds(qint64 seconds) {
        _seconds = seconds;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppTheme::current();
        SmoothPainter p(this);
        QFont f = AppTheme::figureFont(textSize::hero, 800);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 8);
        const QString shown = _code.value_or(QStringLiteral("·····"));
        const QFontMetricsF fm(f);
        const QRectF textBox(0, 0, width(), fm.height() + 4);
        QPainterPath path;
        const qreal w = fm.horizontalAdvance(shown);
        path.addText(QPointF(0, fm.ascent() + 2), f, shown);
        QLinearGradient g(0, 0, std::max<qreal>(w, 1), 0);
        g.setColorAt(0, t.shown(tone::cyan));
        g.setColorAt(1, t.shown(tone::violet));
        p.fillPath(path, g);
        // the seconds bar
        const qreal barY = textBox.bottom() + 6;
        const QRectF track(0, barY, width(), 4);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(t.role(t.onSurface), 0.12));
        p.drawRoundedRect(track, 2, 2);
        const qreal fraction = std::clamp(qreal(_seconds) / 30.0, 0.0, 1.0);
        p.setBrush(t.shown(_seconds > 5 ? tone::cyan : tone::yellow));
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 2, 2);
        p.setFont(t.bodySmall.font());
        p.setPen(t.role(t.bodySmall.color));
        p.drawText(QRectF(0, barY + 8, width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                   tx(pt::codeChangesIn) + QString::number(_seconds) + tx(pt::secondsShort));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (_code && e->button() == Qt::LeftButton && _onTap) _onTap();
    }

private:
    std::optional<QString> _code;
    qint64 _seconds;
    std::function<void()> _onTap;
};

SteamGuardCodeCard::SteamGuardCodeCard(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("steam-guard-code-card"));
    auto* outer = flushColumn(this);
    auto* inner = new QWidget;
    _column = new QVBoxLayout(inner);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(space::sm);
    _signInSlot = new QWidget;
    auto* slot = flushColumn(_signInSlot);
    _column->addWidget(_signInSlot);
    outer->addWidget(new KitPanel(inner, inset::panel, {}, QColor::fromRgba(tone::cyan)));
    rebuild();
    connect(&_timer, &QTimer::timeout, this, &SteamGuardCodeCard::tick);
    _timer.start(guardCardTickMs());
    launch(fetch());
}

SteamGuardCodeCard::~SteamGuardCodeCard() { _timer.stop(); }

void SteamGuardCodeCard::setTickMsForTests(int ms) { guardCardTickMs() = ms; }

void SteamGuardCodeCard::tick() {
    // off screen (a page above it, the app in the background) the clock stands still; a state
    // not reported yet counts as on screen
    if (!isVisible() || !inForeground(AppLifecycle::instance().state())) return;
    if (_retry > 0) --_retry;
    if (_seconds > 1) {
        --_seconds;
        if (_codeView) _codeView->setSeconds(_seconds);
    } else if (_retry == 0) {
        // also a code that came without its seconds, or with fewer than none
        launch(fetch());
    }
}

QCoro::Task<> SteamGuardCodeCard::fetch() {
    if (_fetching) co_return;
    _fetching = true;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<SteamGuardCode> asking = client->steamSetupGuardCode();
    std::optional<SteamGuardCode> answer;
    const std::optional<QString> failure = co_await refusalOf(this, std::move(asking), answer);
    _fetching = false;
    if (answer) {
        _code = answer->code;
        _seconds = answer->expiresInSeconds;
        _codeError.reset();
    } else {
        _retry = kRetryTicks;
        _codeError = failure;
    }
    rebuild();
}

QCoro::Task<> SteamGuardCodeCard::getTradeLink() {
    _fetchingLink = true;
    _linkError.reset();
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<QString> asking = client->steamSetupTradeLink();
    std::optional<QString> link;
    _linkError = co_await refusalOf(this, std::move(asking), link);
    if (link) _link = link;
    _fetchingLink = false;
    rebuild();
}

void SteamGuardCodeCard::copy(const QString& text, const QString& notice) {
    QGuiApplication::clipboard()->setText(text);
    Notices::show(notice, std::nullopt, 2000);
}

void SteamGuardCodeCard::showSignIn() {
    if (_signIn) return;
    // the sign-in in the set-up flow: no account yet
    auto done = [this] { signedIn(); };
    _signIn = new WebSteamLogin(_ctx, QString(), std::move(done), true);
    _signInSlot->layout()->addWidget(_signIn);
    rebuild();
}

void SteamGuardCodeCard::signedIn() {
    if (_signIn) {
        _signIn->hide();
        _signIn->deleteLater();
        _signIn = nullptr;
    }
    _linkError.reset();
    rebuild();
    launch(getTradeLink());
}

void SteamGuardCodeCard::rebuild() {
    if (_top) {
        _top->hide();
        _top->deleteLater();
    }
    const auto& t = AppTheme::current();
    _codeView = nullptr;
    _top = new QWidget;
    auto* column = flushColumn(_top, space::sm);
    column->addLayout(iconTitleRow(QStringLiteral("shield"), 22, QColor::fromRgba(tone::cyan),
                                   plainLabel(tx(pt::codeTitle), t.titleSmall), space::s));
    column->addWidget(plainLabel(tx(pt::codeText), t.bodyMedium));
    if (_codeError) {
        auto* error = plainLabel(*_codeError, t.bodyMedium, QColor::fromRgba(tone::softError));
        error->setObjectName(QStringLiteral("steam-guard-code-error"));
        column->addWidget(error);
    } else {
        const std::optional<QString> code = _code;
        auto* view = new GuardCodeView(_code, _seconds, [this, code] {
            if (code) copy(*code, tx(pt::codeCopied));
        });
        _codeView = view;
        column->addWidget(view);
    }
    if (!_link) {
        auto* get = new KitButton(ButtonKind::outlined, pt::getTradeLink);
        get->setObjectName(QStringLiteral("steam-guard-get-link"));
        get->setIconName(QStringLiteral("link"));
        get->setBusy(_fetchingLink, true);
        connect(get, &QPushButton::clicked, this, [this] {
            if (!_fetchingLink) launch(getTradeLink());
        });
        column->addWidget(get, 0, Qt::AlignLeft);
    } else {
        column->addWidget(plainLabel(tx(pt::tradeLinkBefore) + kMarketHost + tx(pt::tradeLinkAfter), t.bodySmall));
        auto* link = plainLabel(*_link, t.bodyMedium);
        link->setObjectName(QStringLiteral("steam-guard-trade-link"));
        link->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(link);
        auto* copyLink = new KitButton(ButtonKind::raised, pt::copyTradeLink);
        copyLink->setObjectName(QStringLiteral("steam-guard-copy-link"));
        copyLink->setIconName(QStringLiteral("content_copy"));
        const QString value = *_link;
        connect(copyLink, &QPushButton::clicked, this, [this, value] { copy(value, tx(pt::tradeLinkCopied)); });
        column->addWidget(copyLink, 0, Qt::AlignLeft);
    }
    if (_linkError) {
        auto* error = plainLabel(*_linkError, t.bodySmall, QColor::fromRgba(tone::softError));
        error->setObjectName(QStringLiteral("steam-guard-link-error"));
        column->addWidget(error);
    }
    if (!_signIn) {
        // a failed link usually means the Steam session went: the way back is drawn bright then
        auto* again = new KitButton(ButtonKind::text, steamLoginTexts::signInAgain);
        again->setObjectName(QStringLiteral("steam-sign-in-again"));
        again->setIconName(QStringLiteral("login"));
        again->setAccent(_linkError ? t.shown(tone::cyan) : t.role(t.mutedText));
        QFont f = again->font();
        f.setBold(_linkError.has_value());
        again->setFont(f);
        connect(again, &QPushButton::clicked, this, [this] { showSignIn(); });
        column->addWidget(again, 0, Qt::AlignLeft);
    }
    _column->insertWidget(0, _top);
}

void SteamGuardCodeCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) && _top) rebuild();
}

}  // namespace quandrel
