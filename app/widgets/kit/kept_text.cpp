#include "widgets/kit/kept_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPaintDevice>
#include <QPixmap>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "platform/shown_caches.h"
#include "theme/kept_picture.h"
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
    if (auto found = table.find(key)) return *std::move(found);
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

// A laid-out text drawn once in one colour, with room around it for ink past the line boxes.
struct KtPicture {
    QPixmap pixmap;
    QPointF origin;
    qreal height = 0;
};

struct KtPicturesTag {};
auto& ktPictures() {
    return shown_caches::sharedCache<KtPicturesTag, QString, KtPicture, kKeptTextPictureBytes>();
}

// Where a line of the laid-out text starts in a box of the width, as drawText places it.
qreal ktLineX(const QTextLine& line, Qt::Alignment align, qreal width) {
    const qreal advance = line.horizontalAdvance();
    if (align & Qt::AlignRight) return width - advance;
    if (align & Qt::AlignHCenter) return (width - advance) / 2;
    return 0;
}

qreal ktTop(const KtLaid& laid, Qt::Alignment align, qreal boxHeight) {
    if (align & Qt::AlignBottom) return boxHeight - laid.height;
    if (align & Qt::AlignVCenter) return (boxHeight - laid.height) / 2;
    return 0;
}

// Paints what a plain QLabel paints, from the kept layout (or its picture); false when the label
// is of a kind this does not know, which then paints itself.
bool ktPaint(QLabel* label, bool picture) {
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
    const QRectF box = label->contentsRect().adjusted(m, m, -m, -m);
    if (picture)
        paintKeptTextPicture(p, box, label->alignment(), label->wordWrap(), text, label->font());
    else
        paintKeptText(p, box, label->alignment(), label->wordWrap(), text, label->font());
    return true;
}

class KtPainter final : public QObject {
public:
    explicit KtPainter(bool picture) : _picture(picture) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* label = qobject_cast<QLabel*>(watched);
        return label && ktPaint(label, _picture);
    }

private:
    bool _picture;
};

KtPainter* ktPainter() {
    static KtPainter* painter = new KtPainter(false);
    return painter;
}

KtPainter* ktPicturePainter() {
    static KtPainter* painter = new KtPainter(true);
    return painter;
}

// Labels that paint as the toolkit's do: a label of its own kind may paint more.
bool ktKeepable(QLabel* label) {
    return label && (typeid(*label) == typeid(QLabel) || typeid(*label) == typeid(PlainLabel));
}

}  // namespace

void paintKeptText(QPainter& p, const QRectF& box, Qt::Alignment align, bool wrap, const QString& text, const QFont& font) {
    if (text.isEmpty()) return;
    const auto laid = ktLaidOut(text, font, int(box.width()), wrap);
    const qreal y = ktTop(*laid, align, box.height());
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
        const QTextLine line = laid->layout.lineAt(i);
        line.draw(&p, QPointF(box.x() + ktLineX(line, align, box.width()), box.y() + y));
    }
}

void paintKeptTextPicture(QPainter& p, const QRectF& box, Qt::Alignment align, bool wrap, const QString& text,
                          const QFont& font) {
    if (text.isEmpty()) return;
    const QPen pen = p.pen();
    if (!p.device() || p.transform().type() > QTransform::TxTranslate || pen.style() != Qt::SolidLine ||
        pen.brush().style() != Qt::SolidPattern) {
        paintKeptText(p, box, align, wrap, text, font);
        return;
    }
    const int width = int(box.width());
    const qreal dpr = p.device()->devicePixelRatio();
    const Qt::Alignment across = align & Qt::AlignHorizontal_Mask;
    // The box's place inside a pixel is drawn into the picture, so that its glyphs sit exactly
    // where drawn glyphs would; the picture itself is put on whole pixels.
    const auto quarterOf = [](qreal v) { return int(std::floor((v - std::floor(v)) * 64)); };
    const QString key = fontKeyOf(font) + u'\x1f' + QString::number(width) + (wrap ? u'w' : u'n') +
                        QString::number(int(across)) + u'\x1f' + QString::number(quint64(pen.color().rgba64()), 16) +
                        u'\x1f' + QString::number(dpr) + u'\x1f' + QString::number(quarterOf(box.x())) + u'.' +
                        QString::number(quarterOf(box.y())) + u'.' + QString::number(int(std::lround(box.height()))) +
                        u'\x1f' + text;
    auto& pictures = ktPictures();
    KtPicture* picture = pictures.object(key);
    if (!picture) {
        const auto laid = ktLaidOut(text, font, width, wrap);
        const QFontMetricsF metrics(font);
        // Room for ink past the line boxes (accents, emoji, italics).
        const int padX = int(std::ceil(metrics.height() / 2)) + 2;
        const int padY = padX;
        const qreal top = ktTop(*laid, align, box.height());
        const qreal fracX = box.x() - std::floor(box.x());
        const qreal fracY = box.y() + top - std::floor(box.y() + top);
        qreal inkWidth = across == Qt::AlignLeft || !across ? 0 : width;
        for (int i = 0; i < laid->layout.lineCount(); ++i)
            inkWidth = std::max(inkWidth, laid->layout.lineAt(i).horizontalAdvance());
        const QSize size(int(std::ceil(inkWidth + fracX)) + 2 * padX, int(std::ceil(laid->height + fracY)) + 2 * padY);
        KtPicture made;
        made.pixmap = QPixmap(size * dpr);
        made.pixmap.setDevicePixelRatio(dpr);
        made.pixmap.fill(Qt::transparent);
        {
            QPainter q(&made.pixmap);
            q.setPen(pen);
            for (int i = 0; i < laid->layout.lineCount(); ++i) {
                const QTextLine line = laid->layout.lineAt(i);
                line.draw(&q, QPointF(padX + fracX + ktLineX(line, align, box.width()), padY + fracY));
            }
        }
        made.origin = QPointF(std::floor(box.x()) - box.x() - padX, std::floor(box.y() + top) - box.y() - padY);
        made.height = laid->height;
        // The room left for ink is mostly empty: what is kept is cut to the pixels drawn, at the
        // same place on screen, and without the engine that drew them (see keptPicture).
        const QRect ink = inkBounds(made.pixmap.toImage());
        if (ink.isEmpty()) {
            made.pixmap = QPixmap();
        } else {
            made.pixmap = made.pixmap.copy(ink);
            made.pixmap.setDevicePixelRatio(dpr);
            made.origin += QPointF(ink.topLeft()) / dpr;
        }
        const qsizetype bytes = qsizetype(made.pixmap.width()) * made.pixmap.height() * 4;
        picture = pictures.insert(key, std::move(made), bytes);
        if (!picture) {
            // Larger than the whole cache: drawn as glyphs.
            paintKeptText(p, box, align, wrap, text, font);
            return;
        }
    }
    if (!picture->pixmap.isNull()) p.drawPixmap(box.topLeft() + picture->origin, picture->pixmap);
}

void keepLabelText(QLabel* label) {
    if (label) label->installEventFilter(ktPainter());
}

void keepLabelPicture(QLabel* label) {
    if (!label) return;
    label->removeEventFilter(ktPainter());
    label->installEventFilter(ktPicturePainter());
}

void keepLabelPictures(QWidget* root) {
    if (!root) return;
    if (auto* label = qobject_cast<QLabel*>(root); ktKeepable(label)) keepLabelPicture(label);
    for (QLabel* label : root->findChildren<QLabel*>())
        if (ktKeepable(label)) keepLabelPicture(label);
}

qreal keptTextHeight(const QString& text, const QFont& font, int width) {
    return text.isEmpty() ? 0 : ktLaidOut(text, font, width, true)->height;
}

int keptTextLayouts() { return int(ktTable().size()); }

int keptTextPictures() { return int(ktPictures().count()); }

qsizetype keptTextPictureBytes() { return ktPictures().totalCost(); }

}  // namespace quandrel
