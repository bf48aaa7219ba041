#include "shell/chat/current/classic_pieces.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>

#include "l10n/classic_chat_texts.h"
#include "platform/notices.h"
#include "theme/answer_card_style.h"
#include "theme/icons.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/plain_label.h"

namespace quandrel::classic {
namespace {

namespace ct = classic_chat_texts;
const StepPillStyle& ps = style::stepPill;

// The step pill until the kit's own lands: fill by kind, text centred, wrapping only when wide.
class PlainPill final : public QAbstractButton {
public:
    PlainPill(PillFields fields, ChatScale scale, QWidget* parent) : QAbstractButton(parent), _f(std::move(fields)), _scale(scale) {
        setObjectName(QStringLiteral("ask-pill"));
        setText(_f.text);
        setFont(AppTheme::textFont(scale.pick(ps.text), ps.weight));
        setCursor(_f.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setEnabled(bool(_f.onTap) || bool(_f.onForget));
        QSizePolicy policy(_f.wide ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
        policy.setHeightForWidth(_f.wide);
        setSizePolicy(policy);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (_f.onTap) _f.onTap();
        });
        if (_f.onForget) {
            setToolTip(tx(ct::forgetTip));
            DelayedTip::attach(this, style::classicChat.forgetTipDelay);
            setContextMenuPolicy(Qt::PreventContextMenu);
        }
    }
    [[nodiscard]] const PillFields& fields() const { return _f; }

    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetricsF fm(font());
        const qreal text = std::min<qreal>(fm.horizontalAdvance(_f.text), ps.stripMax);
        return {int(std::ceil(text + padLeft() + padRight() + iconRoom())), heightForWidth(-1)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {_f.wide ? 40 : sizeHint().width() / 2, heightForWidth(-1)}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return _f.wide; }
    [[nodiscard]] int heightForWidth(int width) const override {
        const QFontMetricsF fm(font());
        int lines = 1;
        if (_f.wide && width > 0) {
            const int room = std::max(1, int(width - padLeft() - padRight() - iconRoom()));
            const QRect box = fm.boundingRect(QRectF(0, 0, room, 1e6), Qt::TextWordWrap, _f.text).toAlignedRect();
            lines = std::clamp(int(std::round(box.height() / fm.lineSpacing())), 1, 4);
        }
        const qreal content = std::max<qreal>(lines * fm.lineSpacing() * (_f.wide ? 1.2 : 1.0), _scale.handheld ? 20 : 0);
        return int(std::ceil(content + _scale.pick(ps.padV) * 2));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        QColor fill = _f.danger ? QColor::fromRgba(tone::red) : _f.primary ? QColor::fromRgba(tone::cyan) : QColor(255, 255, 255);
        if (!_f.danger && !_f.primary) fill.setAlphaF(ps.idleFill * (isDown() ? 2 : 1));
        QPainterPath path;
        path.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(path, fill);
        QRectF inner = r.adjusted(padLeft(), 0, -padRight(), 0);
        if (!_f.icon.isEmpty()) {
            const qreal s = _scale.pick(ps.icon);
            paintIcon(p, QRectF(inner.left(), r.center().y() - s / 2, s, s), _f.icon, QColor::fromRgba(tone::muted));
            inner.setLeft(inner.left() + s + ps.iconGap);
        }
        p.setPen(QColor::fromRgba(_f.primary || _f.danger ? style::classicChat.ink : tone::lightText));
        p.setFont(font());
        if (_f.wide) {
            p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, _f.text);
        } else {
            const QString shown = QFontMetricsF(font()).elidedText(_f.text, Qt::ElideRight, inner.width());
            p.drawText(inner, Qt::AlignCenter, shown);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            if (_f.onForget) _f.onForget();
            event->accept();
            return;
        }
        if (!_f.onTap) return;
        QAbstractButton::mousePressEvent(event);
    }

private:
    [[nodiscard]] qreal padLeft() const { return !_f.icon.isEmpty() ? ps.padIcon : _f.wide ? ps.padWide : ps.padNarrow; }
    [[nodiscard]] qreal padRight() const { return _f.wide ? ps.padWide : ps.padNarrow; }
    [[nodiscard]] qreal iconRoom() const { return _f.icon.isEmpty() ? 0 : _scale.pick(ps.icon) + ps.iconGap; }
    PillFields _f;
    ChatScale _scale;
};

// The two thumbs until the kit's own lands; a verdict once given locks both.
class PlainThumbs final : public QWidget {
public:
    PlainThumbs(std::optional<bool> value, std::function<void(bool)> onChoose, ChatScale scale, QWidget* parent)
        : QWidget(parent), _value(value), _onChoose(std::move(onChoose)) {
        setObjectName(QStringLiteral("answer-thumbs"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const bool good : {true, false}) {
            auto* mark = new IconMark(QString(), scale.pick(ps.markIcon), QColor::fromRgba(tone::muted),
                                      int(scale.pick(ps.markPad)), this);
            mark->setObjectName(good ? QStringLiteral("thumb-good") : QStringLiteral("thumb-bad"));
            mark->setToolTip(tx(good ? ct::good : ct::bad));
            DelayedTip::attach(mark, style::classicChat.markTipDelay);
            connect(mark, &QAbstractButton::clicked, this, [this, good] {
                if (_value) return;
                _value = good;
                paintMarks();
                if (_onChoose) _onChoose(good);
            });
            row->addWidget(mark);
            _marks.append(mark);
        }
        paintMarks();
    }

private:
    void paintMarks() {
        for (int i = 0; i < 2; ++i) {
            const bool good = i == 0;
            const bool chosen = _value == good;
            QColor color = chosen ? QColor::fromRgba(good ? tone::green : tone::red) : QColor::fromRgba(tone::muted);
            const QString icon = good ? (chosen ? QStringLiteral("thumb_up") : QStringLiteral("thumb_up_off_alt"))
                                      : (chosen ? QStringLiteral("thumb_down") : QStringLiteral("thumb_down_off_alt"));
            _marks[i]->setIcon(icon, color);
            _marks[i]->setOpacity(!chosen && _value ? 0.4 : 1.0);
            _marks[i]->setCursor(_value ? Qt::ArrowCursor : Qt::PointingHandCursor);
        }
    }
    std::optional<bool> _value;
    std::function<void(bool)> _onChoose;
    QList<IconMark*> _marks;
};

}  // namespace

IconMark::IconMark(QString icon, qreal iconSize, QColor color, int pad, QWidget* parent)
    : QAbstractButton(parent), _icon(std::move(icon)), _size(iconSize), _color(color), _pad(pad) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconMark::setIcon(const QString& icon, QColor color) {
    _icon = icon;
    _color = color;
    update();
}

void IconMark::setOpacity(qreal opacity) {
    _opacity = opacity;
    update();
}

QSize IconMark::sizeHint() const {
    const int side = std::max(int(std::ceil(_size + 2 * _pad)), _minSide);
    return {side, side};
}

void IconMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
        QColor ink(255, 255, 255);
        ink.setAlphaF(isDown() ? 0.14 : 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    p.setOpacity(_opacity);
    const QRectF box(QPointF(width() / 2.0 - _size / 2, height() / 2.0 - _size / 2), QSizeF(_size, _size));
    paintIcon(p, box, _icon, _color);
}

QWidget* askPill(PillFields fields, ChatScale scale, QWidget* parent) { return new PlainPill(std::move(fields), scale, parent); }

QWidget* thumbs(std::optional<bool> value, std::function<void(bool)> onChoose, ChatScale scale, QWidget* parent) {
    return new PlainThumbs(value, std::move(onChoose), scale, parent);
}

QWidget* copyButton(QString text, ChatScale scale, QWidget* parent) {
    auto* mark = new IconMark(QStringLiteral("content_copy"), scale.pick(ps.markIcon), QColor::fromRgba(tone::muted),
                              int(scale.pick(ps.markPad)), parent);
    mark->setObjectName(QStringLiteral("answer-copy"));
    mark->setToolTip(tx(ct::copy));
    DelayedTip::attach(mark, style::classicChat.markTipDelay);
    QObject::connect(mark, &QAbstractButton::clicked, mark, [text = std::move(text)] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) {
            Notices::show(tx(ct::copyFailed), std::nullopt, 2000);
            return;
        }
        clipboard->setText(text);
        Notices::hide();
        Notices::show(tx(ct::copied), std::nullopt, 2000);
    });
    return mark;
}

QWidget* typeIn(const QString& text, const QFont& font, QColor color, QWidget* parent) {
    QLabel* label = plainLabel(text, font, color, parent);
    label->setObjectName(QStringLiteral("answer-title"));
    label->setWordWrap(true);
    return label;
}

QWidget* thinking(const QDateTime&, bool, ChatScale scale, QWidget* parent) {
    QLabel* label = plainLabel(QStringLiteral("• • •"), AppTheme::textFont(scale.pick(ScaledSize{13.5, 12.5})),
                               QColor::fromRgba(tone::cyan), parent);
    label->setObjectName(QStringLiteral("oracle-thinking"));
    return label;
}

QWidget* foldedText(const QString& text, const QFont& font, QColor color, QWidget* parent) {
    QLabel* label = plainLabel(text, font, color, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget* segments(std::function<void()> onSigns, ChatScale scale, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("oracle-segments"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    row->addWidget(askPill({tx(ct::talk), true, false, {}, {}, {}, false}, scale, box));
    row->addWidget(askPill({tx(ct::signs), false, false, {}, std::move(onSigns), {}, false}, scale, box));
    return box;
}

QWidget* pillRow(const QList<QWidget*>& pills, ChatScale scale, QWidget* parent) {
    auto* strip = new QScrollArea(parent);
    strip->setObjectName(QStringLiteral("pill-row"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFixedHeight(int(scale.pick(style::classicChat.pillRow)));
    strip->setAutoFillBackground(false);
    strip->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 2, 0, 0);
    row->setSpacing(int(scale.handheld ? 8 : 6));
    for (QWidget* pill : pills) row->addWidget(pill);
    row->addStretch(1);
    strip->setWidget(inner);
    strip->setWidgetResizable(true);
    inner->setAutoFillBackground(false);
    return strip;
}

IntentAnswer shownAnswer(const IntentAnswer& answer, ChatScale scale) {
    if (!scale.handheld) return answer;
    const bool any = std::any_of(answer.steps.begin(), answer.steps.end(), [](const IntentStep& s) { return s.desktopOnly; });
    if (!any) return answer;
    IntentAnswer shown = answer;
    shown.again = {};
    shown.steps.clear();
    for (const IntentStep& step : answer.steps)
        if (!step.desktopOnly) shown.steps.append(step);
    return shown;
}

QString plainTextOf(const IntentAnswer& answer, const QString& note) {
    QStringList parts;
    if (!answer.title.isEmpty()) parts << answer.title;
    for (const AnswerLine& line : answer.lines) {
        const QString text = lineText(line);
        if (!text.trimmed().isEmpty()) parts << text;
    }
    if (!note.trimmed().isEmpty()) parts << note.trimmed();
    return parts.join(QLatin1Char('\n'));
}

}  // namespace quandrel::classic
