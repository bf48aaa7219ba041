// A dialog opens over what opened it, in a window laid out as the app's (the window, the root
// view that holds the overlays, the navigator in it): from a sheet, a page, a desk object, an
// object's sheet, a view beside the root and a window of its own. It is the one on top and
// shown over its opener, it has the keys, and Escape closes it first, the opener staying open
// with the keys back.
#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include "objects/framework/object_places.h"
#include "objects/money/skin_opened.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "screens/skins/skin_detail_sheet.h"
#include "screens/skins/skins_board_support.h"
#include "screens/skins/skins_screen.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/items/purchase_price.h"
#include "widgets/kit/box_layouts.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

enum class Opener { boardRowSheet, detailSheet, detailPage, deskObject, objectSheet, besideRoot, ownWindow };

const char* const kSkin = "AK-47 | Redline (Field-Tested)";

SkinBoardRow sooRow() {
    Json r = skinRowJson({kSkin});
    r["costMinor"] = 10000;
    return SkinBoardRow::fromJson(r);
}

bool sooInside(const QWidget* outer, const QWidget* w) { return w && outer && (w == outer || outer->isAncestorOf(w)); }

// What a press at the middle of that widget would reach in its window.
QWidget* sooTopAt(const QWidget* w) {
    QWidget* window = w->window();
    return window->childAt(window->mapFromGlobal(w->mapToGlobal(w->rect().center())));
}

template <class W>
W* sooShown(const QString& name = {}) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* typed = qobject_cast<W*>(w); typed && typed->isVisible() && (name.isEmpty() || w->objectName() == name))
            return typed;
    return nullptr;
}

QCoro::Task<> sooNothing() { co_return; }

template <class T>
QCoro::Task<> sooAwait(QCoro::Task<T> task) {
    (void)co_await std::move(task);
}

// A tap; `keys` is what holds the keys once pressed, as the dialog is asked for.
void sooTap(QWidget* w, QPointer<QWidget>& keys) {
    QVERIFY(w && w->isVisible());
    QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
    keys = QApplication::focusWidget();
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center());
}

}  // namespace

Q_DECLARE_METATYPE(Opener)

class TstSheetsOverOpener final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _fixture;
    std::unique_ptr<FakeServer> _server;
    std::unique_ptr<SkinsClock> _clock;
    std::unique_ptr<QWidget> _window;
    std::unique_ptr<QWidget> _other;
    QWidget* _root = nullptr;
    QWidget* _side = nullptr;
    Navigator* _navigator = nullptr;
    QPointer<QWidget> _keys;  // what held the keys as the dialog was asked for

    [[nodiscard]] AppContext context() const { return _fixture->context(_navigator); }

    // A page on the navigator holding that view.
    QWidget* page(QWidget* view) {
        auto* p = new QWidget;
        flushColumn(p)->addWidget(view);
        _navigator->push(p, QStringLiteral("page"));
        QCoreApplication::processEvents();
        return p;
    }

    SkinOpened* skinObject() {
        std::function<QCoro::Task<>()> changed = sooNothing;
        auto* o = new SkinOpened(sooRow(), QStringLiteral("RUB"), std::move(changed));
        o->setObjectName(QStringLiteral("soo-object"));
        return o;
    }

    // Opens the opener and asks it for its dialog; gives the opener, or null.
    QWidget* open(Opener opener) {
        _server->answerJson("GET", kSkinWhyPath, Json{{"explanation", "ok"}});
        const auto pencil = [](SkinDetailSheet* sheet) -> QWidget* {
            if (!sheet || !QTest::qWaitFor([sheet] { return !sheet->diagnosing(); }, 10000)) return nullptr;
            return sheet->findChild<QWidget*>(QStringLiteral("detail-cost-edit"));
        };
        switch (opener) {
        case Opener::boardRowSheet: {
            _server->answerJson("GET", kSkinBoardPath, skinBoardJson({skinRowJson({kSkin})}));
            auto* screen = new SkinsScreen(context());
            _navigator->push(screen, QStringLiteral("SkinsScreen"));
            if (!QTest::qWaitFor([screen] { return !screen->loading() && !screen->visibleRows().isEmpty(); })) return nullptr;
            // The rows' first fill opens no window of its own that would take the keys away.
            if (QApplication::activeWindow() != _window.get()) return nullptr;
            launch(screen->openDetail(screen->visibleRows().front(), QStringLiteral("RUB")));
            if (!QTest::qWaitFor([] { return sooShown<SkinDetailSheet>(); })) return nullptr;
            SkinDetailSheet* detail = sooShown<SkinDetailSheet>();
            sooTap(pencil(detail), _keys);
            return ModalSheet::around(detail);
        }
        case Opener::detailSheet: {
            launch(showSkinDetailSheet(context(), sooRow(), QStringLiteral("RUB"), {}, nullptr));
            if (!QTest::qWaitFor([] { return sooShown<SkinDetailSheet>(); })) return nullptr;
            SkinDetailSheet* detail = sooShown<SkinDetailSheet>();
            sooTap(pencil(detail), _keys);
            return ModalSheet::around(detail);
        }
        case Opener::detailPage: {
            auto* detail = new SkinDetailSheet(context(), sooRow(), QStringLiteral("RUB"), {});
            page(detail);
            sooTap(pencil(detail), _keys);
            return detail;
        }
        case Opener::deskObject:
        case Opener::objectSheet: {
            SkinOpened* object = nullptr;
            if (opener == Opener::deskObject) {
                object = skinObject();
                page(object);
            } else {
                QWidget* desk = page(new QWidget);
                std::function<QWidget*()> builder = [this] { return skinObject(); };
                launch(sooAwait(showObjectSheet(desk, std::move(builder), QStringLiteral("skins"))));
                if (!QTest::qWaitFor([] { return sooShown<SkinOpened>(); })) return nullptr;
                object = sooShown<SkinOpened>();
            }
            if (!QTest::qWaitFor([object] { return object->whyDone(); }, 10000)) return nullptr;
            sooTap(object->findChild<QAbstractButton*>(QStringLiteral("skins-cost-") + QString::fromUtf8(kSkin)), _keys);
            return opener == Opener::deskObject ? static_cast<QWidget*>(object) : ModalSheet::around(object);
        }
        case Opener::besideRoot: {
            // A sheet over a view that the window holds beside the root view, and one asked from it.
            auto* card = new QWidget;
            card->setObjectName(QStringLiteral("soo-beside"));
            card->setMinimumSize(200, 120);
            auto* first = new ModalSheet(card);
            launch([](ModalSheet* s, QWidget* over) -> QCoro::Task<> { co_await ModalSheet::present(s, over); }(first, _side));
            if (!QTest::qWaitFor([card] { return card->isVisible(); })) return nullptr;
            _keys = QApplication::focusWidget();
            launch(sooAwait(showSkinPurchasePriceDialog(QStringLiteral("RUB"), QString::fromUtf8(kSkin), std::nullopt, {})));
            return first;
        }
        case Opener::ownWindow: {
            _other = std::make_unique<QWidget>();
            _other->resize(640, 480);
            // The asking button second in the window's chain: the keys must come back to it.
            auto* column = flushColumn(_other.get());
            column->addWidget(new QPushButton(QStringLiteral("first")));
            auto* button = new QPushButton(QStringLiteral("ask"));
            column->addWidget(button);
            _other->show();
            _other->activateWindow();
            if (!QTest::qWaitForWindowActive(_other.get())) return nullptr;
            button->setFocus();
            ConfirmAsk ask;
            ask.title = QStringLiteral("title");
            ask.text = QStringLiteral("text");
            ask.cancel = QStringLiteral("no");
            ask.action = QStringLiteral("yes");
            ask.name = QStringLiteral("soo-confirm");
            _keys = QApplication::focusWidget();
            launch(sooAwait(confirmSheet(std::move(ask))));
            return _other.get();
        }
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _fixture = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        _fixture->scope->get<ServerUrlHolder>().set(_server->baseUrl());
        signInAs(QStringLiteral("u1"));
        _clock = std::make_unique<SkinsClock>();
        // As the app lays it out: the window, the root view filling it, the navigator inside.
        _window = std::make_unique<QWidget>();
        auto* row = flushRow(_window.get());
        _root = new QWidget;
        _navigator = new Navigator;
        // First in the focus chain, as the desk's ask field: where keys a closing sheet drops would land.
        auto* ask = new QLineEdit;
        ask->setObjectName(QStringLiteral("soo-ask"));
        auto* column = flushColumn(_root);
        column->addWidget(ask);
        column->addWidget(_navigator);
        row->addWidget(_root, 3);
        _side = new QWidget;
        row->addWidget(_side, 1);
        OverlayHost::set(_root);
        Navigator::setRoot(_navigator);
        _window->resize(1280, 800);
        _window->show();
        _window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    }
    void cleanup() {
        Notices::hide();
        OverlayHost::set(nullptr);
        Navigator::setRoot(nullptr);
        _other.reset();
        _window.reset();
        _clock.reset();
        _server.reset();
        _fixture.reset();
    }

    void dialogOverItsOpener_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<bool>("openerIsSheet");
        QTest::newRow("skins board row sheet, the cost pencil") << Opener::boardRowSheet << true;
        QTest::newRow("skin detail sheet given no host, the cost pencil") << Opener::detailSheet << true;
        QTest::newRow("skin detail on a page, the cost pencil") << Opener::detailPage << false;
        QTest::newRow("desk skins object, the cost") << Opener::deskObject << false;
        QTest::newRow("skins object in an object sheet, the cost") << Opener::objectSheet << true;
        QTest::newRow("a sheet over a view beside the root view") << Opener::besideRoot << true;
        QTest::newRow("a window of its own") << Opener::ownWindow << false;
    }
    void dialogOverItsOpener() {
        QFETCH(Opener, opener);
        QFETCH(bool, openerIsSheet);
        const QPointer<QWidget> from = open(opener);
        QVERIFY(from);
        const bool price = opener != Opener::ownWindow;
        const auto shownDialog = [price]() -> QWidget* {
            return price ? static_cast<QWidget*>(sooShown<PurchasePriceDialog>()) : sooShown<QWidget>(QStringLiteral("soo-confirm"));
        };
        QTRY_VERIFY(shownDialog());
        const QPointer<QWidget> dialog = shownDialog();
        const QPointer<ModalSheet> sheet = ModalSheet::around(dialog);
        QVERIFY(sheet && sheet != from);
        // Shown on top, in the opener's window, and over the opener.
        QCOMPARE(dialog->window(), from->window());
        QVERIFY2(sooInside(dialog, sooTopAt(dialog)), "the dialog is under something");
        QVERIFY2(sooInside(sheet, sooTopAt(from)), "the opener is not under the dialog");
        // The keys: the price field itself.
        QTRY_VERIFY2(sooInside(sheet, QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() +
                                                                  QStringLiteral(" ") + QApplication::focusWidget()->objectName()
                                                            : QStringLiteral("no focus")));
        if (price) QCOMPARE(QApplication::focusWidget(), qobject_cast<PurchasePriceDialog*>(dialog)->field());
        // Escape closes the dialog alone; the opener stays open with the keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(from && from->isVisible());
        if (_keys) QCOMPARE(QApplication::focusWidget(), _keys.data());
        if (!openerIsSheet) return;
        QVERIFY(sooInside(from, QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!from || !from->isVisible());
    }

    // The board's row sheet and the notice of a price saved in it lie on the root view, the
    // notice over the sheet.
    void savedNoticeOverTheRowSheet() {
        _server->answerJson("POST", kSkinCostPath, Json{{"updated", 1}});
        const QPointer<QWidget> sheet = open(Opener::boardRowSheet);
        QVERIFY(sheet);
        QTRY_VERIFY(sooShown<PurchasePriceDialog>());
        PurchasePriceDialog* dialog = sooShown<PurchasePriceDialog>();
        QTest::keyClicks(dialog->field(), QStringLiteral("12"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QTRY_COMPARE(Notices::currentText(), QString::fromUtf8("Цена закупки сохранена"));
        QVERIFY(sheet && sheet->isVisible());
        QWidget* atNotice = _window->childAt(_root->mapTo(_window.get(), Notices::currentGeometry().center()));
        QVERIFY(atNotice);
        QVERIFY2(!sooInside(sheet, atNotice), "the notice is under the sheet");
    }
};

QUANDREL_TEST(TstSheetsOverOpener);
#include "tst_sheets_over_opener.moc"
