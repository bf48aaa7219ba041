#include "objects/framework/object_places.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/object_texts.h"
#include "objects/framework/desk_object.h"
#include "platform/navigator.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "shell/cards/chat_scale.h"
#include "shell/cards/object_views.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace ot = objectTexts;
constexpr const char* kFullScreenMark = "quandrel.objectFullScreen";
constexpr const char* kSheetOf = "quandrel.objectSheet";

// The back control of the page.
class BackButton final : public QWidget {
public:
    BackButton(bool handheld, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _text(ot::w(handheld ? ot::kBackHandheld : ot::kBack)), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("object-full-screen-back"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(style::objectPage.backLeast);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] const QString& text() const { return _text; }
    QSize sizeHint() const override {
        const QFontMetrics fm(AppTheme::textFont(14, 700));
        return {fm.horizontalAdvance(_text) + 52, style::objectPage.backLeast};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QColor ground(Qt::white);
        ground.setAlphaF(style::objectPage.backGround);
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        const QColor accent = QColor::fromRgba(objtone::accent);
        paintIcon(p, QRectF(12, (height() - 18) / 2.0, 18, 18), QStringLiteral("arrow_back"), accent);
        p.setFont(AppTheme::textFont(14, 700));
        p.setPen(accent);
        p.drawText(rect().adjusted(38, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, _text);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }

private:
    QString _text;
    std::function<void()> _onTap;
};

// The host inside the page: the opener's services, where asking or showing first closes the page.
InlineServices pageServices(InlineHost* host, const std::function<void()>& onBack) {
    InlineServices s;
    if (!host) return s;
    const InlineServices outer = host->services();
    s.openSection = outer.openSection;
    if (outer.ask) {
        s.ask = HostCall<const QString&>::of([onBack, ask = outer.ask](const QString& text) {
            onBack();
            ask(text);
        });
    }
    if (outer.showObject) {
        s.showObject = HostCall<const ShownObject&>::of([onBack, show = outer.showObject](const ShownObject& shown) {
            onBack();
            show(shown);
        });
    }
    s.live = outer.live;
    return s;
}


}  // namespace

bool objectFullScreenInside(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (w->property(kFullScreenMark).toBool()) return true;
    return false;
}

ObjectFullScreen::ObjectFullScreen(QString title, InlineHost* host, std::function<void()> onBack, QWidget* child,
                                   QWidget* parent)
    : QWidget(parent), _onBack(std::move(onBack)) {
    setObjectName(QStringLiteral("object-full-screen"));
    setFocusPolicy(Qt::StrongFocus);
    const ObjectPageStyle& s = style::objectPage;
    const bool hh = ChatScale::handheldAt(parent);
    auto* column = columnLayout(this, QMargins(0, 8, 0, 0), 8);
    auto* bar = rowLayout(nullptr, QMargins(int(s.margin.at(hh)), 0, int(s.margin.at(hh)), 0), 14);
    const std::function<void()> backNow = tiedTo(this, [this] { back(); });
    bar->addWidget(new BackButton(hh, backNow, this));
    QLabel* heading = plainLabel(title, AppTheme::textFont(s.title.at(hh), 800), QColor::fromRgba(objtone::light), this);
    heading->setObjectName(QStringLiteral("object-full-screen-title"));
    bar->addWidget(heading, 1);
    column->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("object-full-screen-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    auto* centre = rowLayout(holder, QMargins(int(s.margin.at(hh)), 0, int(s.margin.at(hh)), 24));
    auto* mark = new QWidget(holder);
    mark->setProperty(kFullScreenMark, true);
    mark->setMaximumWidth(s.maxWidth);
    auto* markBox = flushColumn(mark);
    _inner = new InlineHost(pageServices(host, backNow), child, mark);
    markBox->addWidget(_inner);
    markBox->addStretch(1);
    centre->addWidget(mark, 1);
    scroll->setWidget(holder);
    // After setWidget, which turns it on: the page's own dark ground shows in either look, as
    // the panels' tones ask, not the look's window colour.
    holder->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
}

void ObjectFullScreen::back() {
    if (_onBack) _onBack();
}

void ObjectFullScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        back();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ObjectFullScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor::fromRgba(objtone::pageTop));
    ground.setColorAt(1, QColor::fromRgba(objtone::pageGround));
    p.fillRect(rect(), ground);
}

void ObjectFullScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus();
}

QCoro::Task<> openObjectFullScreen(QWidget* context, QWidget* view, QString title) {
    Navigator* navigator = Navigator::root();
    InlineHost* host = InlineHost::of(context);
    if (!navigator) {
        delete view;
        co_return;
    }
    QPointer<Navigator> nav(navigator);
    auto* holder = new QPointer<ObjectFullScreen>();
    auto* page = new ObjectFullScreen(
        title, host,
        [nav, holder] {
            // Popped later, so the tap or key that asked for it finishes first.
            QPointer<ObjectFullScreen> page = *holder;
            QTimer::singleShot(0, nav, [nav, page] {
                if (nav && page) Navigator::close(page);
            });
        },
        view, nullptr);
    *holder = page;
    (void)co_await navigator->pushForResult(page, QStringLiteral("object-full-screen"));
    delete holder;
}

QCoro::Task<> openObjectFull(QWidget* context, ObjectScopeInfo scope) {
    ObjectScopeInfo full = scope;
    full.fullScreen = true;
    QWidget* panel = scope.builder ? scope.builder() : nullptr;
    auto* view = new ObjectScope(full, panel);
    QCoro::Task<> opening = openObjectFullScreen(context, view, scope.title);
    co_await std::move(opening);
}

QCoro::Task<> showObjectOfKind(QWidget* context, KindShow show) {
    std::function<QWidget*()> builder = [kind = show.kind, section = show.section, record = show.record,
                                         args = show.args]() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return objectPanelIn(kind, section, nullptr, *app, record, args)();
    };
    DeskObjectShow desk{std::move(builder), QColor::fromRgba(show.colour), std::move(show.glyph), std::move(show.kind),
                        std::move(show.subtitle), std::move(show.title)};
    QCoro::Task<> showing = showDeskObject(context, std::move(desk));
    co_await std::move(showing);
}

QCoro::Task<> showDeskObject(QWidget* context, DeskObjectShow show) {
    const InlineViewLine line = objectLine(show.id, show.title, show.glyph, show.colour, show.builder,
                                           show.subtitle.isEmpty() ? show.title : show.subtitle);
    InlineHost* host = InlineHost::of(context);
    if (host && host->services().showObject) {
        ShownObject shown{show.title, show.glyph, show.colour, line};
        host->services().showObject(shown);
        co_return;
    }
    ObjectScopeInfo info{show.id, show.title, show.glyph, show.colour, show.builder, false};
    QCoro::Task<> opening = openObjectFull(context, std::move(info));
    co_await std::move(opening);
}

QCoro::Task<QVariant> showObjectSheet(QWidget* context, std::function<QWidget*()> builder, QString title) {
    const ObjectPageStyle& s = style::objectPage;
    auto* card = new ObjectSheetGround;
    card->setObjectName(QStringLiteral("object-sheet"));
    card->setMaximumWidth(s.sheetMaxWidth);
    auto* column = columnLayout(card, QMargins(20, 16, 20, 16), 10);
    auto* head = new QHBoxLayout;
    head->addWidget(plainLabel(title, AppTheme::textFont(s.sheetTitle, 800), QColor::fromRgba(objtone::light), card), 1);
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    HeadMarkOptions close;
    close.icon = QStringLiteral("close");
    close.tooltip = ot::w(ot::kClose);
    close.iconSize = 20;
    close.key = QStringLiteral("object-sheet-close");
    close.onTap = [sheet] { sheet->finish(); };
    head->addWidget(new HeadMark(close, card));
    column->addLayout(head);
    auto* scroll = new QScrollArea(card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    QWidget* body = builder ? builder() : nullptr;
    if (!body) body = new QWidget;
    body->setProperty(kSheetOf, QVariant::fromValue<QObject*>(sheet));
    scroll->setWidget(body);
    const QWidget* window = Navigator::root() ? Navigator::root()->window() : nullptr;
    scroll->setMaximumHeight(window ? int(window->height() * s.sheetHeightShare) - 80 : 640);
    column->addWidget(scroll, 1);
    co_return co_await ModalSheet::present(sheet, context);
}

void finishObjectSheet(QWidget* inside, const QVariant& value) {
    for (QWidget* w = inside; w; w = w->parentWidget()) {
        if (auto* sheet = qobject_cast<ModalSheet*>(w->property(kSheetOf).value<QObject*>())) {
            sheet->finish(value);
            return;
        }
    }
}

}  // namespace quandrel
