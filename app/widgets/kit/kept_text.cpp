#include "widgets/kit/kept_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "platform/shown_caches.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {

// One text laid out for one width: its lines placed as QPainter::drawText places them.
struct KtLaid {
    QTextLayout layout;
    qreal height = 0;
};

struct KtTag {};
// A laid-out text holds its glyphs: fewer of them are kept than of the label sizes.
constexpr qsizetype kKtMost = 1024;

auto& ktTable() { return shown_caches::sharedTable<KtTag, std::shared_ptr<const KtLaid>, kKtMost>(); }

std::shared_ptr<const KtLaid> ktLaidOut(const QString& text, const QFont& font, int width, bool wrap) {
    auto& table = ktTable();
    const QString key = fontKeyOf(font) + u'\x1f' + QString::number(wrap ? width : -1) + u'\x1f' + text;
    if (const auto it = table.constFind(key); it != table.cend()) return *it;
    auto laid = std::make_shared<KtLaid>();
    QString shown = text;
    shown.replace(u'\n', QChar::LineSeparator);
    laid->layout.setText(shown);
    laid->layout.setFont(font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    laid->layout.setTextOption(option);
    // The shaped glyphs stay with the layout: that is what a later paint saves.
    laid->layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    laid->layout.beginLayout();
    for (QTextLine line = laid->layout.createLine(); line.isValid(); line = laid->layout.createLine()) {
        line.setLineWidth(wrap ? width : 0x01000000);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        // Unrounded, as drawText counts it (QTextLine::height rounds up).
        height += line.ascent() + line.descent();
    }
    laid->layout.endLayout();
    laid->height = height;
    table.insert(key, laid);
    return laid;
}

// Paints what a plain QLabel paints, from the kept layout; false when the label is of a kind
// this does not know, which then paints itself.
bool ktPaint(QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty() || !label->isEnabled() || label->isRightToLeft() || label->frameWidth() != 0 ||
        label->indent() > 0 || label->hasSelectedText() || text.contains(u'\t'))
        return false;
    if (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        return false;
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::RichText || format == Qt::MarkdownText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return false;
    const int m = label->margin();
    QPainter p(label);
    p.setPen(label->palette().color(QPalette::Active, label->foregroundRole()));
    paintKeptText(p, label->contentsRect().adjusted(m, m, -m, -m), label->alignment(), label->wordWrap(), text,
                  label->font());
    return true;
}

class KtPainter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* label = qobject_cast<QLabel*>(watched);
        return label && ktPaint(label);
    }
};

KtPainter* ktPainter() {
    static KtPainter* painter = new KtPainter;
    return painter;
}

}  // namespace

void paintKeptText(QPainter& p, const QRectF& box, Qt::Alignment align, bool wrap, const QString& text, const QFont& font) {
    if (text.isEmpty()) return;
    const auto laid = ktLaidOut(text, font, int(box.width()), wrap);
    qreal y = 0;
    if (align & Qt::AlignBottom)
        y = box.height() - laid->height;
    else if (align & Qt::AlignVCenter)
        y = (box.height() - laid->height) / 2;
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
        const QTextLine line = laid->layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (align & Qt::AlignRight)
            x = box.width() - advance;
        else if (align & Qt::AlignHCenter)
            x = (box.width() - advance) / 2;
        line.draw(&p, QPointF(box.x() + x, box.y() + y));
    }
}

void keepLabelText(QLabel* label) {
    if (label) label->installEventFilter(ktPainter());
}

void keepLabelTexts(QWidget* root) {
    if (!root) return;
    // Only labels that paint as the toolkit's do: a label of its own kind may paint more.
    const auto keep = [](QLabel* label) {
        if (label && (typeid(*label) == typeid(QLabel) || typeid(*label) == typeid(PlainLabel))) keepLabelText(label);
    };
    keep(qobject_cast<QLabel*>(root));
    for (QLabel* label : root->findChildren<QLabel*>()) keep(label);
}

qreal keptTextHeight(const QString& text, const QFont& font, int width) {
    return text.isEmpty() ? 0 : ktLaidOut(text, font, width, true)->height;
}

int keptTextLayouts() { return int(ktTable().size()); }

}  // namespace quandrel
