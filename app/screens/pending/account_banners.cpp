#include "screens/pending/account_banners.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/notices.h"
#include "services/api_client.h"
#include "utils/server_hosts.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit_pieces.h"
#include "widgets/icon_view.h"
#include "widgets/kit_buttons.h"
#include "widgets/plain_label.h"

namespace quandrel {
namespace {

namespace pt = pendingTexts;

int& tickMs() {
    static int ms = 1000;
    return ms;
}

}  // namespace

// ---------------------------------------------------------------- trade hold

TradeHoldBanner::TradeHoldBanner(QDateTime until, QWidget* parent) : QWidget(parent), _until(std::move(until)) {
    setObjectName(QStringLiteral("trade-hold-banner"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

QString TradeHoldBanner::dayText(const QDateTime& until) {
    return until.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

void TradeHoldBanner::rebuild() {
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    const auto& t = AppTheme::current();
    const QString day = dayText(_until);
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::m);
    row->addWidget(new IconView(QStringLiteral("hourglass_top"), 24, QColor::fromRgba(tone::yellow)), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(space::xs);
    auto* heading = plainLabel(tx(pt::holdTitle) + day, t.titleSmall, QColor::fromRgba(tone::yellow));
    heading->setObjectName(QStringLiteral("trade-hold-title"));
    column->addWidget(heading);
    column->addWidget(plainLabel(tx(pt::holdTextBefore) + day + tx(pt::holdTextAfter), t.bodyMedium));
    row->addLayout(column, 1);
    _body = new KitPanel(inner, inset::banner, {}, QColor::fromRgba(tone::yellow));
    _layout->addWidget(_body);
}

void TradeHoldBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        if (_body) rebuild();
    }
}

// ---------------------------------------------------------------- code card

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
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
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
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&_timer, &QTimer::timeout, this, &SteamGuardCodeCard::tick);
    _timer.start(tickMs());
    launch(fetch());
}

SteamGuardCodeCard::~SteamGuardCodeCard() { _timer.stop(); }

void SteamGuardCodeCard::setTickMsForTests(int ms) { tickMs() = ms; }

void SteamGuardCodeCard::tick() {
    // off screen (a page above it, the app in the background) the clock stands still
    if (!isVisible()) return;
    const auto state = QGuiApplication::applicationState();
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) return;
    if (_retry > 0) --_retry;
    if (_seconds > 1) {
        --_seconds;
        if (_codeView) _codeView->setSeconds(_seconds);
        else rebuild();
    } else if (_retry == 0) {
        launch(fetch());
    }
}

QCoro::Task<> SteamGuardCodeCard::fetch() {
    if (_fetching) co_return;
    _fetching = true;
    std::optional<SteamGuardCode> answer;
    std::optional<QString> failure;
    try {
        answer = co_await tiedTo(this, _ctx.get<ApiClientHolder>().get()->steamSetupGuardCode());
    } catch (const ApiException& e) {
        failure = e.message();
    }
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
    std::optional<QString> link;
    std::optional<QString> failure;
    try {
        link = co_await tiedTo(this, _ctx.get<ApiClientHolder>().get()->steamSetupTradeLink());
    } catch (const ApiException& e) {
        failure = e.message();
    }
    if (link) _link = link;
    _linkError = failure;
    _fetchingLink = false;
    rebuild();
}

void SteamGuardCodeCard::copy(const QString& text, const QString& notice) {
    QGuiApplication::clipboard()->setText(text);
    Notices::show(notice, std::nullopt, 2000);
}

void SteamGuardCodeCard::rebuild() {
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    const auto& t = AppTheme::current();
    _codeView = nullptr;
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::sm);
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
    _body = new KitPanel(inner, inset::panel, {}, QColor::fromRgba(tone::cyan));
    _layout->addWidget(_body);
}

void SteamGuardCodeCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) && _body) rebuild();
}

}  // namespace quandrel
