// Desktop windows in the light and dark looks at 1280 and 420 px: two framed section pages side
// by side (one focused, one not), a maximized window with its buttons open, a drag with its drop
// and resize previews, and the shortcut help over the desk. Saved as PNGs under gallery/.
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>
#include <map>

#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "platform/navigator.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "shell/desktop/frame/shortcuts_help.h"
#include "shell/desktop/frame/window_frame.h"
#include "shell/desktop/frame/window_previews.h"
#include "shell/core/shell_controller.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// A section page as the screens build one: a title bar with an action and a few panels.
QWidget* samplePage(const QString& title) {
    // Returned without a parent, so whoever calls this takes it over. The widgets inside become
    // its children through the layouts.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* bar = new AppBar;
    bar->setPlainTitle(title);
    bar->addAction(new IconButton(QStringLiteral("tune"), Text{"Настроить", "Настроить"}));
    column->addWidget(bar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 0, 16, 16);
    body->setSpacing(12);
    auto* stats = new QHBoxLayout;
    stats->addWidget(new KitStat(QStringLiteral("+12 480 ₽"), QStringLiteral("за неделю"), QColor(tone::green)));
    stats->addWidget(new KitStat(QStringLiteral("3/5"), QStringLiteral("ботов работают")));
    auto* statsBox = new QWidget;
    statsBox->setLayout(stats);
    body->addWidget(new KitPanel(statsBox));
    body->addWidget(new KitSectionHeader(QStringLiteral("Сделки сейчас")));
    body->addWidget(new KitChip(QStringLiteral("AK-47 | Redline · +9% · 4 продаж/нед"), QColor(tone::yellow)));
    body->addStretch();
    // The body takes all the spare height, and the stretch at its end keeps the panels packed at
    // the top in a tall window.
    column->addLayout(body, 1);
    return page;
}

// Makes a section that can be opened on the desk. The accent includes its alpha byte, so
// 0xFF45E89A is opaque, and a value without the leading FF would be fully transparent.
ShellApp sampleRow(const char* id, const char* title, QRgb accent) {
    ShellApp app;
    app.id = QString::fromLatin1(id);
    app.title = QString::fromUtf8(title);
    app.accent = QColor::fromRgba(accent);
    app.defaultSize = {760, 560};
    // The builder holds a copy of the title, not a reference to app, which is a local here. It
    // makes a new page on each call and ignores the context.
    const QString t = app.title;
    app.builder = [t](const AppContext&) { return samplePage(t); };
    return app;
}

// The desk: its dark ground with a faint pool of light, and the frames placed where the
// window manager says.
class GalleryDesk final : public QWidget {
public:
    // The preferences and context come from the fixture, so it must outlive the desk. The area is
    // set before the signal is connected, and from then on a change in the controller lays the
    // frames out again.
    GalleryDesk(QSize size, test::ScopeFixture& f)
        : controller(f.scope->get<Preferences>()), _context(f.context()) {
        resize(size);
        controller.setArea(QSizeF(size));
        connect(&controller, &ShellController::changed, this, [this] { layoutFrames(); });
    }
    // Lays the frames out itself, so the window's frame is in the map on return. The last id in
    // zOrder() is taken to be the window just opened.
    ShellWindow* open(const ShellApp& app) {
        controller.open(app);
        layoutFrames();
        return controller.byId(controller.zOrder().last());
    }
    // Brings the frames in line with the controller. A frame is made the first time its window id
    // is seen and reused afterwards, so this can run any number of times.
    void layoutFrames() {
        const ShellWindow* front = controller.focused();
        for (ShellWindow* w : controller.stacked()) {
            // A reference to the slot in the map: a new id gets a null pointer there, and the
            // assignment below stores the frame in it.
            WindowFrame*& frame = frames[w->id];
            if (!frame) {
                frame = new WindowFrame(w, &controller, _context, this);
                frame->show();
            }
            const auto r = controller.rectOf(w);
            // A window with no rectangle is hidden and keeps its last geometry.
            frame->setVisible(r.has_value());
            if (r) frame->setGeometry(WindowFrame::geometryFor(*r));
            // Compared by id, and with no focused window every frame is drawn unfocused.
            frame->setFocused(front && front->id == w->id);
            // Raising the frames one after another leaves them in the order of stacked(), with its
            // last window on top.
            frame->raise();
        }
    }
    ShellController controller;
    std::map<int, WindowFrame*> frames;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF05070B));
        // The light is centred a little above the middle and fades out at 0.6 of the longer side:
        // on a 1280 by 720 desk, 768 px around the point (640, 324).
        QRadialGradient pool(QPointF(width() / 2.0, height() * 0.45), std::max(width(), height()) * 0.6);
        pool.setColorAt(0, QColor(46, 230, 240, 40));
        pool.setColorAt(1, QColor(46, 230, 240, 0));
        p.fillRect(rect(), pool);
    }

private:
    AppContext _context;
};

// Must return void, since QTRY_VERIFY leaves the function with a plain return when it fails. Page
// bodies may be filled after the frame appears, so each is awaited before the pause for
// animations.
void settle(GalleryDesk& desk) {
    for (auto& [id, frame] : desk.frames) QTRY_VERIFY(frame->body()->filled());
    test::settleForShot(&desk, 450);  // entrances and fades at rest
}

// Opens the window buttons as a pointer over them would, without moving the real cursor. The event
// is sent straight to the widget and handled before sendEvent returns, so it can live on the
// stack.
void hoverButtons(WindowFrame* frame) {
    TrineButtons* b = frame->buttons();
    // The point is in the coordinates of the buttons widget; the event also needs it in screen
    // coordinates.
    const QPointF at = TrineButtons::fullRect(TrineButtons::close).center();
    QMouseEvent move(QEvent::MouseMove, at, b->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &move);
}

}  // namespace

class GalleryWindowFrameTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void frames_data() {
        // The page column is named "scene" here, and frames() fetches it by that name.
        test::galleryRows({.pages = {"pair", "maximized", "drag", "help"}, .pageColumn = "scene"});
    }
    void frames() {
        QFETCH(QString, look);
        QFETCH(int, width);
        QFETCH(QString, scene);
        // Declared before the desk and so destroyed after it, as the desk's controller works on
        // the fixture's preferences.
        test::ScopeFixture f;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        GalleryDesk desk(QSize(width, 720), f);
        theme.applyTo(&desk);
        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk));
        ShellWindow* a = desk.open(sampleRow("overview", "Обзор", 0xFF45E89A));
        // Stays null in the maximized scene alone, so the drag scene can use it without a check.
        ShellWindow* b = nullptr;
        if (scene != QLatin1String("maximized")) b = desk.open(sampleRow("accounts", "Аккаунты", 0xFF2EE6F0));
        // Done before settle(), so that any movement it starts is over when the picture is taken.
        if (scene == QLatin1String("maximized")) desk.controller.toggleMaximize(a->id);
        settle(desk);

        // These are children of the desk held by unique_ptr. Being declared after it, they are
        // deleted first and drop out of its child list, so the desk does not delete them again.
        std::unique_ptr<ResizePreviewLayer> resize;
        std::unique_ptr<DropPreviewLayer> drop;
        std::unique_ptr<ShortcutsHelp> help;
        // Hover and drag are for the wide desk only. At 420 px the maximized scene is taken
        // without open buttons and the drag scene shows just the two windows.
        if (scene == QLatin1String("maximized") && width >= 720) hoverButtons(desk.frames[a->id]);
        if (scene == QLatin1String("drag") && width >= 720) {
            // The first window carried over the second's slot, and the second being resized.
            desk.controller.dragStarted(a->id);
            desk.controller.moveBy(a->id, {120, 40});
            // At 1280 px the pointer is at x = 960, well inside the right half of the desk.
            desk.controller.carryAt(a->id, {width * 0.75, 300});
            desk.controller.resizeBy(b->id, {-60, -80}, 1, 1);
            resize = std::make_unique<ResizePreviewLayer>(&desk.controller, &desk);
            drop = std::make_unique<DropPreviewLayer>(&desk.controller, &desk);
            // The drop preview is raised last and lies above the resize one. The casts give the
            // braced list a single element type.
            for (QWidget* layer : {static_cast<QWidget*>(resize.get()), static_cast<QWidget*>(drop.get())}) {
                layer->setGeometry(desk.rect());
                layer->show();
                layer->raise();
            }
            // Makes sure the carried window really offers a drop; otherwise a picture without the
            // preview would pass.
            QVERIFY(drop->showing());
        }
        if (scene == QLatin1String("help")) {
            // The close callback does nothing, because the unique_ptr removes the help at the end
            // of the row.
            help = std::make_unique<ShortcutsHelp>([] {}, &desk);
            help->setGeometry(desk.rect());
            help->show();
            help->raise();
        }
        test::settleForShot(&desk, 400);
        const QImage img = desk.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/window-frame-%1-%2-%3.png").arg(scene, look).arg(width);
        // Saved before its content is checked, so that a picture that fails the check is still on
        // disk, and the failure prints its path.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
    }
};

QUANDREL_TEST(GalleryWindowFrameTest);
#include "tst_gallery_window_frame.moc"
