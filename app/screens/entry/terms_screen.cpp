#include "screens/entry/terms_screen.h"

#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/entry_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/state_scope.h"
#include "screens/entry/entry_column.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

namespace quandrel {
namespace T = entry_texts;
namespace {
constexpr int kEndSlackPx = 24;

QString textOf(const std::exception_ptr& failure, const char* fallback) {
    return apiMessageOf(failure).value_or(QString::fromUtf8(fallback));
}

// The terms' panel: plain, selectable text at line height 1.5 in the theme's colours.
class TermsText final : public QTextEdit {
public:
    TermsText() {
        setObjectName(QStringLiteral("terms-text"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setCursorWidth(0);  // read-only: keys still select and scroll, but no caret blinks
        setFrameShape(QFrame::NoFrame);
        setAcceptRichText(false);
        restyle();
    }
    void setTerms(const QString& text) {
        setPlainText(text);
        QTextCursor c(document());
        c.select(QTextCursor::Document);
        QTextBlockFormat f;
        f.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        c.mergeBlockFormat(f);
        moveCursor(QTextCursor::Start);
    }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::PaletteChange) restyle();
        QTextEdit::changeEvent(e);
    }

private:
    void restyle() {
        const AppTheme& t = AppTheme::current();
        const QFont f = AppTheme::textFont(textSize::regular);
        if (font() != f) setFont(f);
        QPalette pal = palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Text, t.role(t.onSurface));
        setPalette(pal);
        viewport()->setAutoFillBackground(false);
    }
};
}  // namespace

TermsScreen::TermsScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context), _read(this) {
    setObjectName(QStringLiteral("TermsScreen"));
    auto* outer = flushColumn(this, 0);
    auto* bar = new AppBar;
    bar->setPlainTitle(QString::fromUtf8(T::kTermsTitle));
    bar->setBackVisible(false);
    outer->addWidget(bar);

    auto* body = new QWidget;
    auto* col = columnLayout(body, QMargins(space::xl, space::l, space::xl, space::xl), space::m);

    _errorText = new ToneLabel(ToneLabel::Tone::error);
    _errorText->setObjectName(QStringLiteral("terms-error"));
    _errorPanel = new KitPanel(_errorText, inset::textPanel, {}, QColor::fromRgba(tone::red));
    col->addWidget(_errorPanel);

    _main = new QStackedWidget;
    _spinnerPage = new QWidget;
    auto* spinnerBox = new QVBoxLayout(_spinnerPage);
    auto* spinner = new Spinner(28, 3);
    spinner->setObjectName(QStringLiteral("terms-spinner"));
    spinnerBox->addWidget(spinner, 0, Qt::AlignCenter);
    _main->addWidget(_spinnerPage);
    auto* text = new TermsText;
    _textView = text;
    _textPage = new KitPanel(_textView, inset::scrollPanel);
    _main->addWidget(_textPage);
    col->addWidget(_main, 1);

    _hint = new ToneLabel(ToneLabel::Tone::muted);
    _hint->setObjectName(QStringLiteral("terms-hint"));
    _hint->setText(QString::fromUtf8(T::kScrollToEnd));
    _hint->setAlignment(Qt::AlignHCenter);
    col->addWidget(_hint);

    _accept = new KitButton(ButtonKind::filled, QString::fromUtf8(T::kAccept));
    _accept->setObjectName(QStringLiteral("terms-accept"));
    connect(_accept, &KitButton::clicked, this, [this] { launch(accept()); });
    col->addWidget(_accept);

    // At most as wide as a readable column, centred.
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    body->setMaximumWidth(860);
    line->addWidget(body, 100);
    line->addStretch(1);
    outer->addLayout(line, 1);

    connect(_textView->verticalScrollBar(), &QScrollBar::valueChanged, this, &TermsScreen::scrolled);
    _textView->viewport()->installEventFilter(this);
    _read.setSource(clientRead<ServiceTerms>(_ctx, [](ApiClient& c) { return c.serviceTerms(); }));
    _read.onShow = [this] { redraw(); };
    _read.onAnswer = [this] {
        _atEnd = false;
        applyText();
    };
    redraw();
    launch(_read.read());
}

void TermsScreen::redraw() {
    const bool loaded = _read.value().has_value();
    _errorPanel->setVisible(loaded && _acceptError.has_value());
    _errorText->setText(_acceptError.value_or(QString()));
    if (loaded) {
        _main->setCurrentWidget(_textPage);
    } else if (_read.failed()) {
        if (_failedPage) {
            _main->removeWidget(_failedPage);
            _failedPage->deleteLater();
        }
        _failedPage = EmptyState::failed(textOf(_read.failure(), T::kTermsLoadFailed), [this] { launch(_read.read()); });
        _failedPage->setObjectName(QStringLiteral("terms-failed"));
        _main->addWidget(_failedPage);
        _main->setCurrentWidget(_failedPage);
    } else {
        _main->setCurrentWidget(_spinnerPage);
    }
    _hint->setVisible(loaded && !_atEnd);
    _accept->setBusy(_busy);
    _accept->setEnabled(_atEnd && !_busy && loaded);
}

void TermsScreen::applyText() {
    static_cast<TermsText*>(_textView)->setTerms(_read.value() ? _read.value()->text : QString());
    // Whether the whole text fits is known once the panel has been drawn with it.
    _checkOnPaint = true;
    redraw();
    _textView->viewport()->update();
}

bool TermsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _textView->viewport() && event->type() == QEvent::Paint && _checkOnPaint) {
        _checkOnPaint = false;
        QTimer::singleShot(0, this, [this] { checkFits(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TermsScreen::checkFits() {
    if (_atEnd || !_read.value()) return;
    if (_textView->verticalScrollBar()->maximum() <= 0) {
        _atEnd = true;
        redraw();
    }
}

void TermsScreen::scrolled(int value) {
    if (_atEnd || !_read.value()) return;
    // Once reached, the end stays reached when the user scrolls back up.
    if (value >= _textView->verticalScrollBar()->maximum() - kEndSlackPx) {
        _atEnd = true;
        redraw();
    }
}

QCoro::Task<> TermsScreen::accept() {
    if (!_read.value()) co_return;
    _busy = true;
    redraw();
    QCoro::Task<> accepting = _ctx.get<AuthController>().acceptTerms(_read.value()->version);
    const std::exception_ptr failure = (co_await failureOf(this, std::move(accepting))).error;
    // After a success the gate replaces this screen; it stays busy until then.
    if (!failure) co_return;
    _busy = false;
    _acceptError = textOf(failure, T::kTermsAcceptFailed);
    redraw();
}

}  // namespace quandrel
