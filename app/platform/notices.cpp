#include "platform/notices.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/overlay_host.h"

namespace quandrel {
namespace {

class NoticeBar final : public QWidget {
public:
    explicit NoticeBar(QWidget* host) : QWidget(host) {
        setObjectName(QStringLiteral("NoticeBar"));
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("#NoticeBar{background:#1E2633;border-radius:10px;}"
                                     "#NoticeBar QLabel{color:#E8F0FA;}"
                                     "#NoticeBar QPushButton{color:#2EE6F0;background:transparent;border:none;font-weight:700;}"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 12, 10);
        _label = new QLabel(this);
        _label->setTextFormat(Qt::PlainText);
        _label->setWordWrap(true);
        _button = new QPushButton(this);
        _button->setCursor(Qt::PointingHandCursor);
        row->addWidget(_label, 1);
        row->addWidget(_button);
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

private:
    void place() {
        QWidget* host = parentWidget();
        const int w = qMin(560, host->width() - 32);
        adjustSize();
        const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
        setGeometry((host->width() - w) / 2, host->height() - h - 24, w, h);
    }

    QLabel* _label;
    QPushButton* _button;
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

QString Notices::currentText() {
    auto* b = bar();
    return b && !b->isHidden() ? b->text() : QString();
}

}  // namespace quandrel
