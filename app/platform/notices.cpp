#include "platform/notices.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include "platform/overlay_host.h"

namespace quandrel {
namespace {

NoticeLookFn gLook = nullptr;

// The notice's action: its text alone in the look's action colour, no frame.
class NoticeButton final : public QPushButton {
public:
    explicit NoticeButton(QWidget* parent) : QPushButton(parent) {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        setFont(bold);
        setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(text()), fm.height()};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

class NoticeBar final : public QWidget {
public:
    explicit NoticeBar(QWidget* host) : QWidget(host) {
        setObjectName(QStringLiteral("NoticeBar"));
        _row = new QHBoxLayout(this);
        _label = new QLabel(this);
        _label->setTextFormat(Qt::PlainText);
        _label->setWordWrap(true);
        _button = new NoticeButton(this);
        _row->addWidget(_label, 1);
        _row->addWidget(_button);
        applyLook();
        _timer.setSingleShot(true);
        QObject::connect(&_timer, &QTimer::timeout, this, [this] { dismiss(); });
        QObject::connect(_button, &QPushButton::clicked, this, [this] {
            auto run = _run;
            dismiss();
            if (run) run();
        });
        host->installEventFilter(this);
    }

    void present(const QString& text, std::optional<NoticeAction> action, int ms) {
        applyLook();
        _label->setText(text);
        _button->setVisible(action.has_value());
        _run = action ? action->run : nullptr;
        if (action) _button->setText(action->label);
        place();
        QWidget::show();
        raise();
        _timer.start(ms);
    }

    void dismiss() {
        _timer.stop();
        QWidget::hide();
        _run = nullptr;
        if (!queue.empty()) {
            auto [text, ms] = queue.front();
            queue.pop_front();
            present(text, std::nullopt, ms);
        }
    }

    [[nodiscard]] QString text() const { return isVisible() || !isHidden() ? _label->text() : QString(); }

    std::deque<std::pair<QString, int>> queue;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) place();
        return false;
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyLook();
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        applyLook();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), _look.radius, _look.radius);
        p.fillPath(shape, _look.background);
    }

private:
    // Texts take the look's colours; setPalette with unchanged colours does nothing, so this is
    // cheap enough to run on every paint.
    void applyLook() {
        _look = Notices::look();
        _row->setContentsMargins(_look.padding);
        QPalette text = _label->palette();
        text.setColor(QPalette::WindowText, _look.text);
        _label->setPalette(text);
        QPalette action = _button->palette();
        action.setColor(QPalette::ButtonText, _look.action);
        _button->setPalette(action);
    }

    void place() {
        QWidget* host = parentWidget();
        const int room = host->width() - 2 * _look.sideGap;
        const int w = _look.maxWidth > 0 ? qMin(_look.maxWidth, room) : room;
        adjustSize();
        const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
        setGeometry((host->width() - w) / 2, host->height() - h - _look.bottom, w, h);
    }

    QHBoxLayout* _row;
    QLabel* _label;
    QPushButton* _button;
    NoticeLook _look;
    QTimer _timer;
    std::function<void()> _run;
};

NoticeBar* bar() {
    static QPointer<NoticeBar> current;
    QWidget* host = OverlayHost::get();
    if (!host) return nullptr;
    if (!current || current->parentWidget() != host) current = new NoticeBar(host);
    return current.data();
}

}  // namespace

void Notices::show(const QString& text, std::optional<NoticeAction> action, int durationMs) {
    if (auto* b = bar()) {
        b->queue.clear();
        b->present(text, std::move(action), durationMs);
    }
}

void Notices::enqueue(const QString& text, int durationMs) {
    auto* b = bar();
    if (!b) return;
    if (b->isHidden()) b->present(text, std::nullopt, durationMs);
    else b->queue.emplace_back(text, durationMs);
}

void Notices::hide() {
    if (auto* b = bar()) {
        b->queue.clear();
        b->dismiss();
    }
}

void Notices::setLook(NoticeLookFn look) { gLook = look; }

NoticeLook Notices::look() {
    if (gLook) return gLook();
    const QPalette p = QPalette();
    NoticeLook l;
    l.background = p.color(QPalette::ToolTipBase);
    l.text = p.color(QPalette::ToolTipText);
    l.action = p.color(QPalette::Link);
    return l;
}

QString Notices::currentText() {
    auto* b = bar();
    return b && !b->isHidden() ? b->text() : QString();
}

}  // namespace quandrel
