// Every text of the sheets and menus the desk lays over itself reads on the ground under it: the
// taskbar's, the conversation's, the desk's own and the buy board's and skins board's in their
// windows, each opened the way the app opens it on the demo desk and held to the theme's least
// contrast in the dark and light looks and after a switch of look with it open. Sheets painted on their own dark
// ground by design are held to that ground, as it is painted.
#include <QMenu>
#include <QPlainTextEdit>
#include <QWidgetAction>
#include <QtTest>
#include <memory>

#include "gallery_support.h"
#include "platform/sheets.h"
#include "screens/buy/buy_board_filters.h"
#include "screens/buy/buy_board_view.h"
#include "screens/buy/buy_board_watch.h"
#include "screens/skins/skin_filter_sheet.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/desk/desk_rows.h"
#include "shell/chat/desk/desk_templates.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/shell_app.h"
#include "shell/desktop/frame/demo_desk.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/desktop/frame/window_frame.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "text_contrast.h"
#include "theme/app_theme.h"
#include "theme/desk_wide_style.h"
#include "theme/metrics.h"

using namespace quandrel;

namespace {

// The switch's picture of the old look, laid over the root as it fades, is gone.
bool sscFadedIn(const QWidget* root) {
    for (const QLabel* l : root->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (!l->pixmap().isNull() && l->geometry() == root->rect()) return false;
    return true;
}

void sscSetLook(test::DemoDesk& desk, const QString& look) {
    const bool dark = look == QLatin1String("dark");
    desk.f.scope->get<ThemeModeHolder>().set(dark ? ThemeMode::dark : ThemeMode::light);
    QTRY_COMPARE(&AppTheme::current(), dark ? &AppTheme::dark() : &AppTheme::light());
    QTRY_VERIFY(sscFadedIn(desk.root.get()));
}

// The shown widget of a name anywhere in the app (a menu is a window of its own).
template <typename W = QWidget>
W* sscShown(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (W* w : top->findChildren<W*>(name))
            if (w->isVisible()) return w;
    return nullptr;
}

// The last shown widget under root whose name matches the pattern, once one shows (none when
// none shows in time).
template <typename W>
W* sscWaitShown(const QObject* root, const QString& pattern) {
    W* found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (W* w : root->findChildren<W*>(QRegularExpression(pattern)))
            if (w->isVisible()) found = w;
        return found != nullptr;
    });
    return found;
}

QMenu* sscShownMenu(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible() && m->objectName() == name) return m;
    return nullptr;
}

// A menu's own items, painted by the style: each item's text against the ground of its row,
// its colour the pixel of the text's box that stands out most from that ground. Rows made of
// widgets are read as widgets.
test::TextReading sscReadMenu(QMenu* menu) {
    test::TextReading out = test::readTexts(menu);
    const QImage shot = menu->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) || a->text().trimmed().isEmpty()) continue;
        QRect r = menu->actionGeometry(a);
        // The icon's box is no text.
        if (!a->icon().isNull()) r.setLeft(r.left() + style::menu.textLeft);
        const auto box = test::text_contrast::readBox(shot, r);
        if (!box) continue;
        const auto [ink, ground, ratio] = *box;
        const QString text = a->text().simplified();
        out.measured << text;
        if (ratio + 1e-9 < kBodyContrast)
            out.unread.append({QStringLiteral("QMenu item «%1»").arg(text.left(48)), ink, ground, ratio, kBodyContrast});
    }
    return out;
}

// The conversation's menu rows paint their own icon and label: each label against the ground
// of its row, read from the picture right of the icon.
void sscReadMenuRows(QWidget* card, test::TextReading& out) {
    const QImage shot = card->window()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const DeskWideStyle& st = style::deskWide;
    for (QWidget* row : card->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^desk-(more|layout)-")))) {
        if (qobject_cast<QLabel*>(row) || !row->isVisible()) continue;
        QRect r(row->mapTo(card->window(), QPoint(0, 0)), row->size());
        r.setLeft(r.left() + st.menuRowLead + st.menuRowIcon + st.menuRowIconGap);
        const auto box = test::text_contrast::readBox(shot, r);
        if (!box) continue;
        const auto [ink, ground, ratio] = *box;
        out.measured << row->objectName();
        if (ratio + 1e-9 < kBodyContrast) out.unread.append({row->objectName(), ink, ground, ratio, kBodyContrast});
    }
}

}  // namespace

class TstShellSheetContrast final : public QObject {
    Q_OBJECT
    // One demo desk for every row: a start of the app costs more than every sheet together.
    std::unique_ptr<test::DemoDesk> _desk;

    DesktopShell* desk() {
        if (!_desk) {
            _desk = std::make_unique<test::DemoDesk>(true);
            _desk->open(QSize(1600, 1000));
            if (QTest::currentTestFailed()) return nullptr;
            if (!_desk->comesToRest()) return nullptr;
        }
        return _desk->shell;
    }

    // The section's window, opened as the signs open it, and its page at rest.
    WindowFrame* sectionWindow(const char* id) {
        DesktopShell* shell = _desk->shell;
        for (ShellWindow* w : shell->controller().stacked())
            if (w->app.id == QLatin1String(id))
                if (WindowFrame* f = shell->windowFrame(w->id); f && f->isVisible()) return f;
        const std::optional<ShellApp> app = shellAppById(shell->allApps(), QString::fromLatin1(id));
        if (!app) return nullptr;
        shell->signs();
        shell->openApp(*app);
        WindowFrame* frame = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            for (ShellWindow* w : shell->controller().stacked())
                if (w->app.id == QLatin1String(id)) frame = shell->windowFrame(w->id);
            return frame && frame->body()->filled();
        });
        return opened && _desk->comesToRest() ? frame : nullptr;
    }

    // A question asked in the conversation and its answer shown: the conversation's pages and
    // their menus come with it.
    DeskChat* answered() {
        auto* chat = _desk->shell->findChild<DeskChat*>();
        if (!chat) return nullptr;
        // The conversation shows with no window over it.
        _desk->shell->controller().minimizeAll();
        if (!QTest::qWaitFor([this] { return _desk->shell->controller().shown().isEmpty(); })) return nullptr;
        if (chat->answers().size() < 2) {
            auto* field = qobject_cast<QPlainTextEdit*>(_desk->shell->askFocus());
            if (!field) return nullptr;
            field->setPlainText(QStringLiteral("баланс"));
            QTest::keyClick(field, Qt::Key_Return);
            if (!QTest::qWaitFor([chat] { return chat->answers().size() >= 2 && !chat->answers().last()->isPending(); }))
                return nullptr;
            if (!_desk->comesToRest()) return nullptr;
        }
        return chat;
    }

    // Opens a sheet or menu as the app does; what to read: the sheet's content or the menu.
    QWidget* open(const QString& sheet) {
        DesktopShell* shell = _desk->shell;
        Taskbar* taskbar = shell->taskbarSlot();
        if (sheet == QLatin1String("account") || sheet == QLatin1String("logout")) {
            QTest::mouseClick(taskbar->accountButton(), Qt::LeftButton);
            QWidget* card = nullptr;
            if (!QTest::qWaitFor([&] { return (card = sscShown(QStringLiteral("account-sheet"))); })) return nullptr;
            if (sheet == QLatin1String("account")) return card;
            QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("account-logout")), Qt::LeftButton);
            QWidget* ask = nullptr;
            (void)QTest::qWaitFor([&] { return (ask = sscShown(QStringLiteral("account-logout-confirm"))); });
            return ask;
        }
        if (sheet == QLatin1String("layout-menu")) {
            QTest::mouseClick(taskbar->layoutButton(), Qt::LeftButton);
            QMenu* menu = nullptr;
            (void)QTest::qWaitFor([&] { return (menu = sscShownMenu(QStringLiteral("dock-layout-menu"))); });
            return menu;
        }
        if (sheet == QLatin1String("place-menu")) {
            WindowFrame* frame = sectionWindow("accounts");
            if (!frame) return nullptr;
            QMenu* menu = Taskbar::openPlaceMenu(&shell->controller(), frame->window(),
                                                 taskbar->mapToGlobal(QPoint(taskbar->width() / 3, 0)), taskbar);
            (void)QTest::qWaitFor([&] { return menu && menu->isVisible(); });
            return menu;
        }
        if (sheet == QLatin1String("chat-corner") || sheet == QLatin1String("chat-wipe")) {
            DeskChat* chat = sheet == QLatin1String("chat-wipe") ? answered() : shell->findChild<DeskChat*>();
            auto* corner = chat ? chat->findChild<ChatCorner*>() : nullptr;
            if (!corner) return nullptr;
            corner->mark()->tap();
            QWidget* card = nullptr;
            if (!QTest::qWaitFor([&] { return (card = sscShown(QStringLiteral("chat-corner-sheet"))); })) return nullptr;
            if (sheet == QLatin1String("chat-corner")) return card;
            QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("chat-corner-wipe")), Qt::LeftButton);
            QWidget* ask = nullptr;
            (void)QTest::qWaitFor([&] { return (ask = sscShown(QStringLiteral("chat-wipe-dialog"))); });
            return ask;
        }
        if (sheet == QLatin1String("chat-more")) {
            DeskChat* chat = answered();
            QWidget* page = chat ? chat->entryWidget(chat->answers().last().get()) : nullptr;
            auto* more = page ? page->findChild<HeadMark*>(QStringLiteral("desk-more")) : nullptr;
            if (!more) return nullptr;
            more->tap();
            QWidget* card = nullptr;
            // The sheet's card, not the mark of the same name that opened it.
            (void)QTest::qWaitFor([&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    for (ModalSheet* s : top->findChildren<ModalSheet*>())
                        if (s->isVisible() && s->content()->objectName() == QLatin1String("desk-more")) card = s->content();
                return card != nullptr;
            });
            return card;
        }
        if (sheet == QLatin1String("buy-filters") || sheet == QLatin1String("buy-watch")) {
            WindowFrame* frame = sectionWindow("buying");
            auto* board = frame ? frame->findChild<BuyingOpportunitiesScreen*>() : nullptr;
            if (!board) return nullptr;
            if (!QTest::qWaitFor([board] { return !board->shownRows().isEmpty(); })) return nullptr;
            if (sheet == QLatin1String("buy-filters")) {
                BuyBoardControls* controls = board->controls();
                if (!controls) return nullptr;
                Q_EMIT controls->sheetAsked(QString());
                QWidget* card = nullptr;
                (void)QTest::qWaitFor([&] { return (card = sscShown(QStringLiteral("arbitrage-sheet"))); });
                return card;
            }
            BuyWatchStar* star = nullptr;
            for (BuyWatchStar* s : board->findChildren<BuyWatchStar*>())
                if (s->isVisible()) star = s;
            if (!star) return nullptr;
            star->click();
            QWidget* card = nullptr;
            (void)QTest::qWaitFor([&] { return (card = sscShown(QStringLiteral("arbitrage-watch"))); });
            return card;
        }
        if (sheet == QLatin1String("now-more")) {
            // The desk's own feed shows with no window and no conversation over it, once the
            // user has turned the conversation-only mode off.
            _desk->f.scope->get<ChatOnlyMode>().set(false);
            shell->controller().minimizeAll();
            shell->closeOracle();
            if (!QTest::qWaitFor([shell] { return shell->controller().shown().isEmpty(); }) || !_desk->comesToRest())
                return nullptr;
            auto* more = sscWaitShown<QAbstractButton>(shell, QStringLiteral("^now-more-"));
            if (!more) return nullptr;
            QTest::mouseClick(more, Qt::LeftButton);
            return sscWaitShown<QMenu>(more, QString());
        }
        if (sheet == QLatin1String("skins-filters")) {
            WindowFrame* frame = sectionWindow("skins");
            auto* button = frame ? sscWaitShown<QAbstractButton>(frame, QStringLiteral("^skins-filters")) : nullptr;
            if (!button) return nullptr;
            QTest::mouseClick(button, Qt::LeftButton);
            QWidget* card = nullptr;
            (void)QTest::qWaitFor([&] { return (card = sscShown<SkinFilterSheet>(QString())); });
            return card;
        }
        if (sheet == QLatin1String("chat-remove")) {
            DeskChat* chat = answered();
            QWidget* row = nullptr;
            if (chat)
                for (QWidget* w : chat->findChildren<QWidget*>())
                    if ((qobject_cast<DeskTurnRow*>(w) || qobject_cast<DeskChip*>(w)) && w->isVisible()) row = w;
            if (!row) return nullptr;
            // A long press offers the removal.
            QTest::mousePress(row, Qt::LeftButton, {}, QPoint(8, row->height() / 2));
            QWidget* card = nullptr;
            (void)QTest::qWaitFor([&] { return (card = sscShown(QStringLiteral("desk-remove-sheet"))); }, 5000);
            QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(8, row->height() / 2));
            return card;
        }
        if (sheet == QLatin1String("chat-templates")) {
            DeskChat* chat = answered();
            if (!chat) return nullptr;
            chat->openTemplates();
            QWidget* panel = nullptr;
            (void)QTest::qWaitFor([&] { return (panel = sscShown(QStringLiteral("desk-templates-panel"))); });
            return panel;
        }
        if (sheet == QLatin1String("pane-layout")) {
            DeskChat* chat = answered();
            if (!chat || !chat->wide()) return nullptr;
            QMenu* menu = chat->findChild<QMenu*>(QStringLiteral("desk-layout-menu"));
            QWidget* button = chat->findChild<QWidget*>(QStringLiteral("desk-layout"));
            if (!menu || !button || !button->isVisible()) return nullptr;
            // The button's own popup runs a loop of its own: the menu is shown where it drops.
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            (void)QTest::qWaitFor([menu] { return menu->isVisible(); });
            return menu;
        }
        return nullptr;
    }

    // Closes what the row opened, and the sheet it was opened from, as a tap beside it does.
    static void close(QWidget* opened) {
        if (auto* menu = qobject_cast<QMenu*>(opened)) {
            menu->close();
        }
        // The panel goes with its overlay, later: the next row must not find it still shown.
        if (auto* panel = qobject_cast<DeskTemplatesPanel*>(opened)) {
            QPointer<DeskTemplatesPanel> gone = panel;
            panel->dismiss();
            (void)QTest::qWaitFor([gone] { return !gone; });
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            for (ModalSheet* s : top->findChildren<ModalSheet*>())
                if (s->isVisible()) s->finish();
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void cleanupTestCase() {
        _desk.reset();
        AppTheme::setCurrent(AppTheme::dark());
    }

    void sheetsRead_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QStringList>("texts");  // texts the reading must have met
        const struct {
            const char* sheet;
            QStringList texts;
        } sheets[] = {
            {"account", {QStringLiteral("Настройки"), QStringLiteral("Выйти")}},
            {"logout", {}},
            {"layout-menu", {}},
            {"place-menu", {}},
            {"chat-corner", {QStringLiteral("Настройки"), QStringLiteral("Выйти")}},
            {"chat-wipe", {}},
            {"chat-more", {QStringLiteral("desk-more-copy")}},
            {"buy-filters", {}},
            {"buy-watch", {}},
            {"now-more", {QStringLiteral("Скрыть")}},
            {"skins-filters", {}},
            {"chat-remove", {QStringLiteral("Убрать")}},
            {"chat-templates", {QStringLiteral("Шаблоны")}},
            {"pane-layout", {QStringLiteral("desk-layout-beside")}},
        };
        const char* const looks[][2] = {{"dark", "dark"}, {"light", "light"}, {"dark", "light"}, {"light", "dark"}};
        for (const auto& s : sheets)
            for (const auto& l : looks)
                QTest::addRow("%s, %s to %s", s.sheet, l[0], l[1]) << QString::fromLatin1(s.sheet) << l[0] << l[1] << s.texts;
    }
    void sheetsRead() {
        QFETCH(QString, sheet);
        QFETCH(QString, opened);
        QFETCH(QString, read);
        QFETCH(QStringList, texts);
        QVERIFY(desk());
        sscSetLook(*_desk, opened);
        if (QTest::currentTestFailed()) return;
        // A row that turned the conversation-only mode off turns it back on.
        const bool chatOnly = _desk->f.scope->get<ChatOnlyMode>().on();
        const auto modeBack = qScopeGuard([this, chatOnly] { _desk->f.scope->get<ChatOnlyMode>().set(chatOnly); });
        QPointer<QWidget> shown = open(sheet);
        QVERIFY2(shown, qPrintable(sheet));
        const auto closeAfter = qScopeGuard([shown] { close(shown); });
        test::settleForShot(shown, 50);
        QVERIFY2(shown && shown->isVisible(), "the sheet stays open while it is read");
        if (read != opened) {
            sscSetLook(*_desk, read);
            if (QTest::currentTestFailed()) return;
            test::settleForShot(shown, 50);
            QVERIFY2(shown && shown->isVisible(), "the sheet stays open across the switch");
        }
        auto* menu = qobject_cast<QMenu*>(shown);
        if (menu) {
            // A menu wears the look it opens in: a light menu on the dark desk is none of its.
            const QImage shot = menu->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const auto whole = test::text_contrast::readBox(shot, menu->rect());
            QVERIFY(whole);
            const bool darkGround = whole->ground.lightnessF() < 0.5;
            QVERIFY2(darkGround == (read == QLatin1String("dark")), qPrintable(whole->ground.name()));
        }
        test::TextReading reading = menu ? sscReadMenu(menu) : test::readTexts(shown);
        if (sheet == QLatin1String("chat-more") || sheet == QLatin1String("pane-layout")) sscReadMenuRows(shown, reading);
        // The layout menu is as wide as its longest label: none is cut. Each row shows one mark
        // before its words (a layout's picture, or the check box).
        if (sheet == QLatin1String("pane-layout")) {
            const DeskWideStyle& st = style::deskWide;
            const QFontMetrics bold(AppTheme::textFont(st.menuRowText, 700));
            for (QWidget* row : shown->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^desk-layout-")))) {
                const int room = row->width() - 2 * st.menuRowLead - st.menuRowIcon - st.menuRowIconGap;
                QVERIFY2(!row->accessibleName().isEmpty(), qPrintable(row->objectName()));
                QVERIFY2(bold.horizontalAdvance(row->accessibleName()) <= room, qPrintable(row->accessibleName()));
            }
        }
        QVERIFY2(reading.unread.isEmpty(), qPrintable(reading.report()));
        QVERIFY(!reading.measured.isEmpty());
        QCOMPARE(reading.unseen, 0);
        for (const QString& t : texts) QVERIFY2(reading.measuredText(t), qPrintable(t));
    }
};

QUANDREL_TEST(TstShellSheetContrast);
#include "tst_shell_sheet_contrast.moc"
