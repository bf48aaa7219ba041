/*
 * Builds a full-page list of sections and turns a tap into an id for the caller. show() drops
 * repeated ids, reads the stored start-here choice, pushes the page on a navigator and waits; a
 * tapped row closes the page with its id as the result, and that id is what the waiting coroutine
 * passes on. The switch works on a separate path: it writes the preference as soon as it reports a
 * change, however the page is closed later. The rows can also be built without the page, and then
 * a tap goes straight to the given callback.
 */
#include "shell/chat/desk/section_list.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include "l10n/chat_desk_texts.h"
#include "platform/navigator.h"
#include "platform/paced_animation.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/section_list_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/switch_row.h"

namespace quandrel {
namespace {

namespace cdt = chat_desk_texts;
const SectionListStyle& sl() { return style::sectionList; }

// One section: its icon in its accent, the title, the description on one line, a chevron.
class SectionRow final : public QAbstractButton {
public:
    SectionRow(const ShellApp& app, QWidget* parent) : QAbstractButton(parent), _app(app) {
        setObjectName(QStringLiteral("section-list-") + app.id);
        setProperty("sectionId", app.id);
        setProperty("showsDescription", !app.description.isEmpty());
        setAccessibleName(app.title);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(sl().rowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] bool showsDescription() const { return !_app.description.isEmpty(); }
    QSize sizeHint() const override {
        // The vertical policy is Fixed, so this hint decides the real height. With a title 20 high
        // and a description 17 high, lines is 20 + 17 + 2 = 39 and the row needs 59; rowHeight
        // wins when it is larger. Bigger fonts therefore make the row taller instead of cutting
        // the text.
        const int lines = QFontMetrics(titleFont()).height() +
                          (showsDescription() ? QFontMetrics(descriptionFont()).height() + 2 : 0);
        return {320, qMax(sl().rowHeight, lines + 20)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const AppTheme& t = AppTheme::current();
        QColor fill = t.onSurface;
        // The hover state is read at paint time and stored nowhere, which is why entering and
        // leaving both have to ask for a repaint.
        fill.setAlphaF(underMouse() ? 0.08f : 0.045f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), sl().rowRadius, sl().rowRadius);
        const int pad = 14;
        // A section without a valid accent gets cyan, so its icon still has a colour.
        const QColor accent = _app.accent.isValid() ? _app.accent : QColor::fromRgba(tone::cyan);
        const QRect iconBox(pad, (height() - int(sl().icon)) / 2, int(sl().icon), int(sl().icon));
        if (!_app.icon.isEmpty()) paintIcon(p, iconBox, _app.icon, accent);
        paintIcon(p, QRectF(width() - pad - 20, (height() - 20) / 2.0, 20, 20), QStringLiteral("chevron_right"),
                  t.onSurfaceVariant);
        // QRect::right() is the last pixel inside the box, one less than x plus width: with a 24
        // px icon it is 14 + 24 - 1 = 37, so the text starts at 51.
        const int textLeft = iconBox.right() + 14;
        // The 28 is the 20 px chevron and 8 px of air: the text ends at width - 42 and the chevron
        // starts at width - 34. A change to the chevron's size has to be made here too.
        const int textWidth = width() - textLeft - pad - 28;
        const QFontMetrics tm(titleFont());
        const QFontMetrics dm(descriptionFont());
        const int block = tm.height() + (showsDescription() ? dm.height() + 2 : 0);
        // Title and description are centred as one block. In a row 64 high with lines of 20 and
        // 17, the block is 39, the title starts at 12 and the description at 12 + 22 = 34.
        int y = (height() - block) / 2;
        p.setFont(titleFont());
        p.setPen(t.onSurface);
        p.drawText(QRect(textLeft, y, textWidth, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   tm.elidedText(_app.title, Qt::ElideRight, textWidth));
        if (showsDescription()) {
            y += tm.height() + 2;
            p.setFont(descriptionFont());
            p.setPen(QColor::fromRgba(sl().descriptionTone));
            p.drawText(QRect(textLeft, y, textWidth, dm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       dm.elidedText(_app.description, Qt::ElideRight, textWidth));
        }
    }
    void enterEvent(QEnterEvent* e) override {
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        update();
        QAbstractButton::leaveEvent(e);
    }

private:
    // sizeHint() and paintEvent() both take their fonts from these two functions; a font changed
    // in only one place would make the measured height differ from the drawn one.
    static QFont titleFont() { return AppTheme::textFont(sl().title, QFont::Bold); }
    static QFont descriptionFont() { return AppTheme::textFont(sl().description); }
    // A copy, so the row doesn't depend on the list it was built from.
    ShellApp _app;
};

// The page: the way back, the heading, the rows and the start-here switch, at most 640 wide.
class SectionListPage final : public QWidget {
public:
    SectionListPage(const QList<ShellApp>& apps, bool startsHere, std::function<void(bool)> onChanged) {
        setObjectName(QStringLiteral("section-list"));
        auto* outer = flushRow(this);
        auto* content = new QWidget(this);
        content->setMaximumWidth(sl().maxWidth);
        outer->addWidget(content, 1, Qt::AlignHCenter);
        auto* column = columnLayout(content, QMargins(sl().margin, sl().margin, sl().margin, sl().margin), 10);
        auto* back = new KitButton(ButtonKind::text, cdt::sectionsBack, content);
        back->setObjectName(QStringLiteral("section-list-back"));
        back->setIconName(QStringLiteral("arrow_back"));
        back->setMinimumSize(sl().backSide, sl().backSide);
        // Closes without naming a section; show() opens nothing when the result is invalid or
        // empty.
        QObject::connect(back, &QPushButton::clicked, this, [this] { Navigator::close(this); });
        column->addWidget(back, 0, Qt::AlignLeft);
        _heading = plainLabel(tx(cdt::sectionsTitle), AppTheme::textFont(sl().heading, QFont::Black),
                              palette().color(QPalette::WindowText), content);
        _heading->setObjectName(QStringLiteral("section-list-heading"));
        column->addWidget(_heading);
        auto* scroll = new QScrollArea(content);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // The rows are built without a parent because setWidget() hands them to the scroll area,
        // which then owns them.
        scroll->setWidget(SectionList::rows(apps, [this](const QString& id) { Navigator::close(this, id); }));
        column->addWidget(scroll, 1);
        auto* first = new SwitchRow(
            cdt::startsHereTitle, cdt::startsHereSub,
            [] {
                return SwitchRowLook{12, AppTheme::textFont(15, QFont::DemiBold), AppTheme::textFont(13),
                                     QColor::fromRgba(tone::cyan), false};
            },
            std::move(onChanged), content);
        first->setObjectName(QStringLiteral("section-list-first"));
        first->setOn(startsHere);
        column->addWidget(first);
    }

protected:
    void changeEvent(QEvent* e) override {
        // The heading takes the page's text colour, which the look sets once the page is placed.
        if (e->type() == QEvent::PaletteChange) followLook();
        QWidget::changeEvent(e);
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        followLook();
        // The fade runs on the first show only. With reduced motion the function returns before
        // _faded is set, so no effect is created.
        if (_faded || PacedAnimation::motionReduced()) return;
        _faded = true;
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0);
        setGraphicsEffect(effect);
        auto* fade = new QVariantAnimation(this);
        fade->setDuration(sl().fadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        // The effect is the connection's context, so the link ends with it and the captured
        // pointer isn't used after the effect is deleted.
        connect(fade, &QVariantAnimation::valueChanged, effect, [effect](const QVariant& v) { effect->setOpacity(v.toDouble()); });
        // The effect goes once the page stands: it would slow every later paint of the list.
        connect(fade, &QVariantAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    void resizeEvent(QResizeEvent* e) override {
        const bool compact = width() < sl().compactBelow;
        _heading->setFont(AppTheme::textFont(compact ? sl().headingCompact : sl().heading, QFont::Black));
        QWidget::resizeEvent(e);
    }

private:
    // Changes one colour role and leaves the rest of the label's own palette alone.
    void followLook() {
        QPalette pal = _heading->palette();
        pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        _heading->setPalette(pal);
    }
    QLabel* _heading;
    bool _faded = false;
};

}  // namespace

// Reading and writing both go through this key, so changing its form would leave choices stored
// earlier unread.
QString SectionList::startsHereKey(const std::optional<QString>& userId) {
    return QStringLiteral("home.sections-first.") + userId.value_or(QStringLiteral("-"));
}

bool SectionList::startsHere(const std::optional<QString>& userId) {
    // Without an installed scope there are no preferences to ask, and the answer is the same false
    // as for a choice never made.
    StateScope* scope = StateScope::installed();
    if (!scope) return false;
    return scope->get<Preferences>().boolValue(startsHereKey(userId), false);
}

void SectionList::setStartsHere(const std::optional<QString>& userId, bool on) {
    if (StateScope* scope = StateScope::installed()) scope->get<Preferences>().setBool(startsHereKey(userId), on);
}

// Ids a, b, a give a, b: the second a is dropped with its own title and icon, even if they differ
// from the first.
QList<ShellApp> SectionList::openable(const QList<ShellApp>& apps) {
    QList<ShellApp> out;
    QSet<QString> seen;
    for (const ShellApp& app : apps) {
        if (seen.contains(app.id)) continue;
        seen.insert(app.id);
        out.append(app);
    }
    return out;
}

// Takes the list as given, repeated ids included; run it through openable() first if it may hold
// any. onChosen is called without a check, so it must not be empty.
QWidget* SectionList::rows(const QList<ShellApp>& apps, std::function<void(const QString& sectionId)> onChosen,
                           QWidget* parent) {
    auto* list = new QWidget(parent);
    auto* rows = flushColumn(list, sl().rowGap);
    for (const ShellApp& app : apps) {
        auto* row = new SectionRow(app, list);
        QObject::connect(row, &QAbstractButton::clicked, list, [onChosen, id = app.id] { onChosen(id); });
        rows->addWidget(row);
    }
    // Takes up the spare height, so a short list stays at the top.
    rows->addStretch(1);
    return list;
}

QWidget* SectionList::page(const QList<ShellApp>& apps, bool startsHere, std::function<void(bool)> onChanged) {
    return new SectionListPage(apps, startsHere, std::move(onChanged));
}

// The list, the callback and the user id are taken by value: they have to live in the coroutine
// while it waits for the page to close.
QCoro::Task<> SectionList::show(Navigator* navigator, QList<ShellApp> apps,
                                std::function<void(const QString& sectionId)> onOpen, std::optional<QString> userId) {
    // With neither a given navigator nor a root one, the task ends at once and onOpen isn't
    // called.
    QPointer<Navigator> nav = navigator ? navigator : Navigator::root();
    if (!nav) co_return;
    const QList<ShellApp> rows = openable(apps);
    // The switch follows itself on the page; the store is written without waiting.
    auto onChanged = [userId](bool on) { setStartsHere(userId, on); };
    QWidget* shown = page(rows, startsHere(userId), std::move(onChanged));
    // Waits until the page has closed. The navigator isn't touched after this point, so the rest
    // doesn't rely on it still being there.
    const QVariant chosen = co_await nav->pushForResult(shown, QStringLiteral("SectionList"));
    if (chosen.isValid() && !chosen.toString().isEmpty() && onOpen) onOpen(chosen.toString());
}

}  // namespace quandrel
