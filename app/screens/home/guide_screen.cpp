/*
 * Lays out the guide as one scrolling column of step panels built from guideSteps() in the current
 * language. Each panel joins a numbered badge, bullets cut from the step's text, link rows and
 * video rows. Taps on the rows go to guideGo(), and link rows can also put their address on the
 * clipboard. rebuild() makes the whole body anew at construction and on a language change, while a
 * resize only adjusts the body's margins. Callbacks that report a copy are tied to their row,
 * because a rebuild can remove it before they run.
 */
#include "screens/home/guide_screen.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/guide_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {
namespace {

namespace gt = guideTexts;

// The step number's small square badge, or a body line's grey dot.
class GuideScreenMark final : public QWidget {
public:
    // The presence of a number decides both the size and the drawing: 24 px square with one, a 6
    // px dot without. Zero is a number here and gets a badge.
    explicit GuideScreenMark(std::optional<int> number) : _number(number) {
        if (_number) setFixedSize(24, 24);
        else setFixedSize(6, 6);
        // Lets clicks through to what lies under the mark.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        if (!_number) {
            p.setBrush(t.role(t.mutedText));
            p.drawEllipse(QRectF(rect()));
            return;
        }
        const QColor cyan = t.shown(tone::cyan);
        p.setBrush(withOpacity(cyan, 0.16));
        p.drawRoundedRect(QRectF(rect()), radius::small / 1.5, radius::small / 1.5);
        // The ink is worked out for cyan at 0.16, the opacity of the fill above, so the two values
        // have to change together.
        p.setPen(t.shown(AppColors::ink(QColor::fromRgba(tone::cyan), 0.16)));
        p.setFont(AppTheme::figureFont(textSize::small, 700));
        p.drawText(rect(), Qt::AlignCenter, QString::number(*_number));
    }

private:
    std::optional<int> _number;
};

// Says that the address was copied, while the row (and so the guide) is still shown.
// Said only by a row still there and shown.
std::function<void()> guideScreenSayCopied(QWidget* row) {
    // Two checks for two cases: tiedTo covers a row deleted in the meantime, for example by a
    // rebuild, and isVisible() covers one that still exists on a page no longer shown.
    return tiedTo(row, [row] {
        if (row->isVisible()) Notices::show(tx(gt::kLinkCopiedText));
    });
}

// An icon and a column of lines in a full-width sunk row.
GlowInkWell* guideScreenRow(const QString& icon, QWidget* lines, QWidget* trailing) {
    auto* content = new QWidget;
    // `trailing` may be null, as it is for video rows; the row then keeps the full margin on its
    // right.
    auto* row = rowLayout(content, QMargins(space::m, space::s, trailing ? space::xxs : space::m, space::s), space::sm);
    row->addWidget(new IconView(icon, 18), 0, Qt::AlignTop);
    row->addWidget(lines, 1);
    if (trailing) row->addWidget(trailing, 0, Qt::AlignVCenter);
    return new GlowInkWell(content, true);
}

QWidget* guideScreenLinkRow(const GuideLink& link, const QString& key) {
    const AppTheme& t = AppTheme::current();
    auto* lines = new QWidget;
    auto* column = flushColumn(lines, space::hair);
    QLabel* address = plainLabel(link.address, t.bodyMedium.withWeight(600), t.primary);
    address->setObjectName(QStringLiteral("guide-link-address"));
    column->addWidget(address);
    column->addWidget(plainLabel(link.label, t.bodySmall));
    auto* copy = new IconButton(QStringLiteral("content_copy"), gt::kLinkCopiedText);
    // The button's name is built from the row's key: the copy button of "guide-link-3-0" is
    // "guide-link-3-0-copy".
    copy->setObjectName(key + QStringLiteral("-copy"));
    GlowInkWell* well = guideScreenRow(QStringLiteral("open_in_new"), lines, copy);
    well->setObjectName(key);
    // Copied out because the handlers run long after this function, when the step that `link`
    // refers to may be gone: rebuild() keeps its steps in a local list.
    const QString target = link.address;
    const std::function<void()> copied = guideScreenSayCopied(well);
    QObject::connect(well, &GlowInkWell::tapped, well, [target, copied] { guideGo(target, copied); });
    const auto copyNow = [target, copied] {
        if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(target);
        copied();
    };
    // A long press and the copy button do the same thing. Both connections use the row as context,
    // so they end with it.
    QObject::connect(well, &GlowInkWell::held, well, copyNow);
    QObject::connect(copy, &QAbstractButton::clicked, well, copyNow);
    return well;
}

QWidget* guideScreenVideoRow(const GuideClip& clip) {
    const AppTheme& t = AppTheme::current();
    auto* lines = new QWidget;
    auto* column = flushColumn(lines, space::hair);
    auto* head = flushRow(nullptr, 0);
    head->addWidget(plainLabel(tx(gt::kWatchVideo) + QStringLiteral(": "), t.bodyMedium), 0, Qt::AlignTop);
    QLabel* label = plainLabel(clip.label, t.bodyMedium.withWeight(600), t.primary);
    label->setObjectName(QStringLiteral("guide-video-label"));
    head->addWidget(label, 1);
    column->addLayout(head);
    column->addWidget(plainLabel(tx(gt::kVideoNote), t.bodySmall));
    GlowInkWell* well = guideScreenRow(QStringLiteral("play_circle"), lines, nullptr);
    well->setObjectName(QStringLiteral("guide-video-") + clip.clip);
    // The id is copied for the handler, since `clip` may not outlive this function's caller. The
    // address itself is made at the tap, not here.
    const QString id = clip.clip;
    // The cut follows the window's width as the row stands now; a hold does nothing.
    QObject::connect(well, &GlowInkWell::tapped, well, [well, id] {
        guideGo(guideClipUrl(id, well->window()->width()), guideScreenSayCopied(well));
    });
    return well;
}

}  // namespace

QWidget* makeGuideStepPanel(int number, const GuideStep& step) {
    const AppTheme& t = AppTheme::current();
    auto* content = new QWidget;
    auto* column = flushColumn(content, space::s);
    auto* badge = new GuideScreenMark(number);
    badge->setObjectName(QStringLiteral("guide-step-badge"));
    // The badge paints its digits itself and has no text to read, so the number is also kept as a
    // property.
    badge->setProperty("number", number);
    QLabel* title = plainLabel(step.title, t.titleSmall.withSize(textSize::large));
    title->setObjectName(QStringLiteral("guide-step-title"));
    auto* head = flushRow(nullptr, space::sm);
    head->addWidget(badge, 0, Qt::AlignTop);
    head->addWidget(title, 1);
    column->addLayout(head);
    // Each line of the body becomes a bullet, trimmed of outer spaces: "A", a blank line and " B "
    // give two bullets, "A" and "B".
    for (const QString& line : step.body.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) continue;  // a blank line is no paragraph
        auto* bullet = rowLayout(nullptr, QMargins(space::xxs, 0, 0, 0), space::sm);
        auto* dot = new GuideScreenMark(std::nullopt);
        // The top margin lowers the dot towards the middle of the first text line, and the stretch
        // under it holds it there when the text wraps over several lines.
        auto* dotBox = columnLayout(nullptr, QMargins(0, space::s, 0, 0));
        dotBox->addWidget(dot);
        dotBox->addStretch(1);
        bullet->addLayout(dotBox);
        QLabel* text = plainLabel(line.trimmed(), t.bodyMedium);
        text->setObjectName(QStringLiteral("guide-bullet"));
        bullet->addWidget(text, 1);
        column->addLayout(bullet);
    }
    // The index keeps the keys of one step's links apart: step 4 with two links gets
    // "guide-link-4-0" and "guide-link-4-1".
    for (int j = 0; j < step.links.size(); ++j)
        column->addWidget(guideScreenLinkRow(step.links[j], QStringLiteral("guide-link-%1-%2").arg(number).arg(j)));
    for (const GuideClip& clip : step.clips) column->addWidget(guideScreenVideoRow(clip));
    auto* panel = new KitPanel(content, inset::panel, {}, QColor::fromRgba(tone::cyan));
    panel->setObjectName(QStringLiteral("guide-step-") + QString::number(number));
    return panel;
}

GuideScreen::GuideScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GuideScreen"));
    auto* outer = flushColumn(this, 0);
    _bar = new AppBar(gt::kScreenTitle, this);
    // The bar starts hidden, and showOnPushedPage() is left to bring it up, so the guide can also
    // stand where no bar of its own is wanted.
    _bar->hide();
    _bar->showOnPushedPage(this);
    outer->addWidget(_bar);
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("guide-scroll"));
    asColumnScroll(_scroll);
    outer->addWidget(new GlowBackground(_scroll), 1);
    // Comes last because rebuild() reads the scroll bar and puts the body into _scroll.
    rebuild();
}

void GuideScreen::rebuild() {
    const bool en = !isRu();
    const AppTheme& t = AppTheme::current();
    // Read before the body is swapped, since the swap can reset the position.
    const int kept = _scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("guide-body"));
    body->setAutoFillBackground(false);
    // In the constructor the width isn't final yet; resizeEvent() sets these margins again once
    // the real size is known.
    auto* column = columnLayout(body, readableInsets(width(), inset::page), space::m);
    QLabel* heading = plainLabel(tx(gt::kHeading), t.titleLarge);
    heading->setObjectName(QStringLiteral("guide-heading"));
    column->addWidget(heading);
    column->addWidget(plainLabel(guideText(gt::kIntro, en), t.bodySmall));
    column->addSpacing(space::xxs);
    const QList<GuideStep> steps = guideSteps(en ? QStringLiteral("en") : QStringLiteral("ru"));
    // Steps are numbered from 0, so the first badge reads 0 and the names start at "guide-step-0".
    for (int i = 0; i < steps.size(); ++i) column->addWidget(makeGuideStepPanel(i, steps[i]));
    // Plain text: the address is read, not followed.
    QLabel* note = plainLabel(guideSiteNote(en), t.bodySmall);
    note->setObjectName(QStringLiteral("guide-site-note"));
    note->setTextInteractionFlags(Qt::NoTextInteraction);
    column->addSpacing(space::xs);
    column->addWidget(note);
    column->addStretch(1);
    // takeWidget() hands the old body back instead of letting setWidget() delete it on the spot.
    // It is deleted later, after _body has moved on to the new one, so resizeEvent() never reaches
    // a deleted body.
    QWidget* old = _scroll->takeWidget();
    _scroll->setWidget(body);
    _body = body;
    if (old) old->deleteLater();
    // The new body may not be laid out yet, and a value set now would be cut to a range that is
    // still too short. The timer waits for the event loop, and with _scroll as its context it
    // won't fire once that is gone.
    if (kept > 0) QTimer::singleShot(0, _scroll, [s = _scroll, kept] { s->verticalScrollBar()->setValue(kept); });
}

void GuideScreen::resizeEvent(QResizeEvent* event) {
    // Changes just the margins, so the rows and the scroll position survive a resize. _body is
    // null until the first rebuild().
    if (_body) _body->layout()->setContentsMargins(readableInsets(width(), inset::page));
    QWidget::resizeEvent(event);
}

void GuideScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The labels hold text that was resolved when they were made, so a new language needs a new
    // body.
    if (event->type() == QEvent::LanguageChange) rebuild();
}

namespace {
// Initialising this constant does the registration at program start, before the page is asked for;
// nothing reads the value. The guide needs nothing from the context, so the factory ignores it.
[[maybe_unused]] const bool kGuideScreenRegistered =
    registerDeferredScreen(QStringLiteral("guide"), [](const AppContext&) -> QWidget* { return new GuideScreen; });
}  // namespace

}  // namespace quandrel
