#pragma once
// Whether every text of a shown widget tree reads on the surface under it: each visible label,
// clamped text, button and field is given its text colour (the one it paints with) and the
// colour painted under its letters, and the two are held to the least contrast the theme asks
// of text. Texts a widget paints itself (a segmented choice's labels) are read from the picture
// of their box.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "theme/app_theme.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/segmented_choice.h"

namespace quandrel::test {

// One text that does not read.
struct UnreadText {
    QString what;  // the widget's class, name and the start of its text
    QColor ink, ground;
    double ratio = 0, least = 0;
};

struct TextReading {
    QList<UnreadText> unread;
    QStringList measured;  // the texts held to the rule
    int unseen = 0;        // shown but outside what its window shows (scrolled away)
    [[nodiscard]] QString report() const {
        QStringList lines;
        for (const UnreadText& u : unread)
            lines << QStringLiteral("%1: %2 on %3, %4:1 (least %5)")
                         .arg(u.what, u.ink.name(QColor::HexArgb), u.ground.name())
                         .arg(u.ratio, 0, 'f', 2)
                         .arg(u.least, 0, 'f', 1);
        return lines.join(QLatin1Char('\n'));
    }
    [[nodiscard]] bool measuredText(const QString& start) const {
        return std::any_of(measured.cbegin(), measured.cend(), [&](const QString& m) { return m.startsWith(start); });
    }
};

namespace text_contrast {

enum class Ground {
    under,  // the widget paints only its letters: the ground is what lies under them
    own,    // the widget paints its own ground (a filled button, a field)
};

struct Text {
    QWidget* widget = nullptr;
    QString text;
    QColor ink;
    Ground ground = Ground::under;
};

// The text a widget paints and the colour it paints it with; none for a widget that paints none.
inline std::optional<Text> textOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) return std::nullopt;
        return Text{w, l->text(), l->palette().color(l->foregroundRole()), Ground::under};
    }
    // A clamped text paints its letters in a colour of its own, read from its picture.
    if (auto* c = qobject_cast<ClampedText*>(w)) {
        if (c->text().trimmed().isEmpty()) return std::nullopt;
        return Text{w, c->text(), QColor(), Ground::under};
    }
    // Disabled controls are not held to the rule.
    if (!w->isEnabled()) return std::nullopt;
    if (auto* b = qobject_cast<KitButton*>(w)) {
        if (b->text().trimmed().isEmpty() || b->isBusy()) return std::nullopt;
        return Text{w, b->text(), b->labelColor(), Ground::own};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text().trimmed().isEmpty()) return std::nullopt;
        // Qt's own buttons paint their text in the palette's colour; a button of ours paints
        // its own, read from its picture.
        const bool ours = QByteArray(b->metaObject()->className()).contains("::");
        return Text{w, b->text(), ours ? QColor() : b->palette().color(b->foregroundRole()), Ground::own};
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return std::nullopt;
        return Text{w, e->text(), e->palette().color(QPalette::Text), Ground::own};
    }
    return std::nullopt;
}

// Keeps the given widgets from painting themselves (their children and backgrounds still paint).
class NoPaint final : public QObject {
public:
    explicit NoPaint(QSet<const QObject*> quiet) : _quiet(std::move(quiet)) { qApp->installEventFilter(this); }
    ~NoPaint() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::Paint && _quiet.contains(watched);
    }

private:
    QSet<const QObject*> _quiet;
};

// The colour met most often among the given pixels, near colours taken as one (a shaded
// ground is one ground, not one colour a row): the mean of the most filled bucket.
inline QColor mostOften(const QList<QRgb>& pixels) {
    struct Bucket {
        int n = 0;
        qint64 r = 0, g = 0, b = 0;
    };
    QHash<QRgb, Bucket> buckets;
    QRgb best = 0;
    int most = 0;
    for (QRgb p : pixels) {
        const QRgb key = qRgb(qRed(p) >> 3, qGreen(p) >> 3, qBlue(p) >> 3);
        Bucket& k = buckets[key];
        ++k.n;
        k.r += qRed(p);
        k.g += qGreen(p);
        k.b += qBlue(p);
        if (k.n > most || (k.n == most && key < best)) {
            most = k.n;
            best = key;
        }
    }
    if (most == 0) return {};
    const Bucket& k = buckets[best];
    return QColor(int(k.r / k.n), int(k.g / k.n), int(k.b / k.n));
}

// A text box of a picture (in the picture's logical pixels) that a widget paints itself: its
// ground, the colour most often painted there, and its ink, the pixel that stands out most from
// that ground.
struct Box {
    QColor ink, ground;
    double ratio = 0;
};
inline std::optional<Box> readBox(const QImage& shot, const QRect& r) {
    const qreal dpr = shot.devicePixelRatio();
    const QRect px = QRect(QPoint(int(r.left() * dpr), int(r.top() * dpr)), QSize(int(r.width() * dpr), int(r.height() * dpr)))
                         .intersected(shot.rect());
    QList<QRgb> pixels;
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) pixels.append(shot.pixel(x, y));
    if (pixels.isEmpty()) return std::nullopt;
    QColor ground = mostOften(pixels);
    ground.setAlpha(255);
    QColor ink = ground;
    for (QRgb p : pixels)
        if (AppColors::contrast(QColor::fromRgb(p), ground) > AppColors::contrast(ink, ground)) ink = QColor::fromRgb(p);
    return Box{ink, ground, AppColors::contrast(ink, ground)};
}

// A shown segmented choice, whose labels it paints itself (disabled ones are not held to the rule).
inline SegmentedChoice* segmentedOf(QWidget* w) {
    auto* c = qobject_cast<SegmentedChoice*>(w);
    return c && c->isEnabled() ? c : nullptr;
}

// Whether the reading holds the widget to the rule.
inline bool readable(QWidget* w) { return textOf(w) || segmentedOf(w); }

// Each segment's label, chosen (filled) and not alike, read from its box in the window's
// picture: right of its icon, so an icon in the accent is not taken for its ink. The labels are
// never large text.
inline void readSegments(SegmentedChoice* c, const QImage& shot, TextReading& out) {
    QWidget* window = c->window();
    for (int i = 0; i < c->count(); ++i) {
        const QRect box =
            c->labelRect(i).toAlignedRect().intersected(c->segmentRect(i)).intersected(c->visibleRegion().boundingRect());
        const std::optional<Box> read = readBox(shot, QRect(c->mapTo(window, box.topLeft()), box.size()));
        if (!read) continue;
        const QString text = c->labelText(i).simplified();
        out.measured << text;
        if (read->ratio + 1e-9 < kBodyContrast)
            out.unread.append({QStringLiteral("SegmentedChoice %1 «%2»%3")
                                   .arg(c->objectName(), text.left(48), i == c->chosen() ? QStringLiteral(" (chosen)") : QString()),
                               read->ink, read->ground, read->ratio, kBodyContrast});
    }
}

// Large text (24 px, or 18.66 px bold) is held to the lower bar.
inline double leastFor(const QWidget* w) {
    const QFont f = w->font();
    const qreal px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96.0 / 72.0;
    const bool large = px >= 24 || (px >= 18.66 && f.weight() >= QFont::Bold);
    return large ? kLargeContrast : kBodyContrast;
}

}  // namespace text_contrast

// One reading of what the window shows now: the texts not yet in `done` that it shows are
// measured and added to it. With `whole`, only texts shown whole: a sliver of a widget at a
// scroll area's edge may show its ground and none of its letters.
inline void readShownTexts(QWidget* root, TextReading& out, QSet<const QWidget*>& done, bool whole = true) {
    using namespace text_contrast;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QWidget* window = root->window();
    QList<Text> texts;
    QList<SegmentedChoice*> segmented;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (!w->isVisible()) continue;
        if (std::optional<Text> t = textOf(w)) texts.append(*t);
        else if (SegmentedChoice* c = segmentedOf(w)) segmented.append(c);
    }
    const QImage full = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<const QObject*> quiet;
    for (const Text& t : texts) quiet.insert(t.widget);
    QImage bare;
    {
        const NoPaint leaveOut(quiet);
        bare = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    const qreal dpr = full.devicePixelRatio();
    for (const Text& t : texts) {
        if (done.contains(t.widget)) continue;
        // What of the widget its window shows: scroll areas and sheets clip it.
        const QRect seen = t.widget->visibleRegion().boundingRect();
        if (seen.isEmpty() || (whole && seen != t.widget->rect())) continue;
        done.insert(t.widget);
        const QRect atWindow(t.widget->mapTo(window, seen.topLeft()), seen.size());
        const QRect px = QRect(QPoint(int(atWindow.left() * dpr), int(atWindow.top() * dpr)),
                               QSize(int(atWindow.width() * dpr), int(atWindow.height() * dpr)))
                             .intersected(full.rect());
        QList<QRgb> ground;
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x) {
                if (t.ground == Ground::own) ground.append(full.pixel(x, y));
                else if (full.pixel(x, y) != bare.pixel(x, y)) ground.append(bare.pixel(x, y));
            }
        // Letters painted in the ground's own colour change no pixel: read the ground as it is.
        if (ground.isEmpty())
            for (int y = px.top(); y <= px.bottom(); ++y)
                for (int x = px.left(); x <= px.right(); ++x) ground.append(bare.pixel(x, y));
        if (ground.isEmpty()) continue;
        QColor under = mostOften(ground);
        under.setAlpha(255);
        QColor ink = t.ink.isValid() ? over(t.ink, under) : under;
        // A painted text's colour: the pixel of its picture that stands out most from its ground.
        if (!t.ink.isValid())
            for (int y = px.top(); y <= px.bottom(); ++y)
                for (int x = px.left(); x <= px.right(); ++x) {
                    const QColor c = QColor::fromRgb(full.pixel(x, y));
                    if (AppColors::contrast(c, under) > AppColors::contrast(ink, under)) ink = c;
                }
        const double ratio = AppColors::contrast(ink, under);
        const double least = leastFor(t.widget);
        const QString what = QStringLiteral("%1 %2 «%3»")
                                 .arg(QString::fromLatin1(t.widget->metaObject()->className()), t.widget->objectName(),
                                      t.text.simplified().left(48));
        out.measured << t.text.simplified();
        if (ratio + 1e-9 < least) out.unread.append({what, t.ink.isValid() ? t.ink : ink, under, ratio, least});
    }
    for (SegmentedChoice* c : segmented) {
        if (done.contains(c)) continue;
        const QRect seen = c->visibleRegion().boundingRect();
        if (seen.isEmpty() || (whole && seen != c->rect())) continue;
        done.insert(c);
        readSegments(c, full, out);
    }
}

// Reads every text shown under `root` against what its window paints under it. The window is
// painted twice: as it is, and with the texts' own paints left out; a label's ground is the
// second picture where the first shows its letters, a widget that paints its own ground is
// read on its own picture. Texts scrolled away are read as each scroll area under `root` is
// stepped through a page at a time (and put back).
inline TextReading readTexts(QWidget* root) {
    TextReading out;
    QSet<const QWidget*> done;
    readShownTexts(root, out, done);
    for (QScrollArea* area : root->findChildren<QScrollArea*>()) {
        if (!area->isVisible()) continue;
        QScrollBar* bar = area->verticalScrollBar();
        const int was = bar->value();
        const int step = std::max(1, area->viewport()->height() - 40);
        for (int v = bar->minimum();; v = std::min(v + step, bar->maximum())) {
            bar->setValue(v);
            readShownTexts(root, out, done);
            if (v >= bar->maximum()) break;
        }
        // A text cut by the edge at every step is read scrolled into view.
        for (QWidget* w : area->widget() ? area->widget()->findChildren<QWidget*>() : QList<QWidget*>()) {
            if (done.contains(w) || !w->isVisible() || !text_contrast::readable(w)) continue;
            area->ensureWidgetVisible(w, 0, 0);
            readShownTexts(root, out, done);
        }
        bar->setValue(was);
    }
    // What no scroll shows whole (covered or wider than its window) is read as far as it shows.
    readShownTexts(root, out, done, false);
    QList<QWidget*> all = root->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->isVisible() && !done.contains(w) && text_contrast::readable(w)) ++out.unseen;
    return out;
}

}  // namespace quandrel::test
