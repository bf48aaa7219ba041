// The shortcut help: its 13 rows, the keys that close it and those it leaves to the desktop,
// taps inside and outside the panel, and its two forms by width.
#include <QKeyEvent>
#include <QtTest>

#include "shell/desktop/frame/shortcuts_help.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

namespace {

// The desktop around the help: it hears the keys the help leaves alone.
class KeyDesk final : public QWidget {
public:
    // Qt passes a key press that a widget ignores on to its parent, so a key listed here went
    // through the help unused.
    QList<int> heard;

protected:
    void keyPressEvent(QKeyEvent* e) override { heard << e->key(); }
};

struct HelpOnDesk {
    // The callback only counts: the help stays open after it asks to be closed, so one test can
    // close it more than once. The desk owns the help.
    explicit HelpOnDesk(QSize size = {1280, 720}) {
        desk.resize(size);
        help = new ShortcutsHelp([this] { ++closes; }, &desk);
        help->setGeometry(QRect(QPoint(0, 0), size));
        desk.show();
    }
    KeyDesk desk;
    ShortcutsHelp* help;
    int closes = 0;
};

// The point is in the widget's own coordinates. A press the widget ignores goes on to its parent,
// as with a real mouse.
void click(QWidget* w, QPoint at) {
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

}  // namespace

// Each test builds its own desk, so the count of closes and the list of heard keys start empty.
class TstShortcutsHelp final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows() {
        const auto& table = shellShortcuts();
        // The table's order is fixed too: the rows below are found by their place, so a row added
        // or moved means changing these numbers.
        QCOMPARE(table.size(), 13);
        QCOMPARE(table.first().keys, QStringList({QStringLiteral("Ctrl"), QStringLiteral("K")}));
        QCOMPARE(table[6].keys, QStringList({QStringLiteral("?"), QStringLiteral("F1")}));
        QCOMPARE(table[7].keys, QStringList({QStringLiteral("1"), QStringLiteral("…"), QStringLiteral("9")}));
        QCOMPARE(table.last().text, QStringLiteral("Прошлый вопрос под строкой — забыть его (или правый клик)"));

        HelpOnDesk h;
        QCOMPARE(h.help->rows().size(), 13);
        // 18 caps over 13 rows: a row can carry more than one.
        int caps = 0;
        for (const auto& row : h.help->rows()) caps += int(row.caps.size());
        QCOMPARE(caps, 18);
        QCOMPARE(h.help->objectName(), QStringLiteral("shortcuts-help"));
        QTRY_VERIFY(h.help->hasFocus());  // after its first frame
    }

    // Without the section digits, for a desk that does not answer them: one row fewer.
    void rowsWithoutDigits() {
        const auto& table = shellShortcuts(false);
        QCOMPARE(table.size(), shellShortcuts().size() - 1);
        // "1" stands only in the digits' row, so its absence shows that this row is the one left
        // out.
        for (const ShellShortcut& s : table) QVERIFY(!s.keys.contains(QStringLiteral("1")));
        KeyDesk desk;
        desk.resize(1280, 720);
        auto* help = new ShortcutsHelp([] {}, &desk, style::shortcutsHelp, false);
        help->setGeometry(desk.rect());
        desk.show();
        QTRY_COMPARE(help->rows().size(), table.size());
    }

    // For the question mark the typed text decides, not the key code: the comma key that types "?"
    // closes the help, while the slash key that types "/" does not.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << QString() << true;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << QString() << true;
        QTest::newRow("? with Shift") << int(Qt::Key_Question) << int(Qt::ShiftModifier) << "?" << true;
        QTest::newRow("? without Shift (another layout)") << int(Qt::Key_Comma) << 0 << "?" << true;
        QTest::newRow("/ (the ? key unshifted)") << int(Qt::Key_Slash) << 0 << "/" << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0 << "a" << false;
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << int(Qt::ControlModifier) << QString() << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << false;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        HelpOnDesk h;
        QTRY_VERIFY(h.help->hasFocus());
        // Only the press is sent, so a closing key counts once. With a modifier, QTest first
        // presses the modifier's own key, so the desk may hear more than the key of the row.
        QTest::sendKeyEvent(QTest::Press, h.help, Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(h.closes, closes ? 1 : 0);
        // A key the help leaves goes on to the views around it.
        QCOMPARE(h.desk.heard.contains(key), !closes);
    }

    void taps() {
        HelpOnDesk h;
        QWidget* panel = h.help->panel();
        // The middle of the panel must not count as outside, even though the help lies right
        // behind it.
        click(panel, QPoint(panel->width() / 2, panel->height() / 2));
        QCOMPARE(h.closes, 0);
        // The panel keeps at least 16 from the edges, so a point 4 from the corner is on the help
        // but outside the panel.
        click(h.help, QPoint(4, 4));
        QCOMPARE(h.closes, 1);
        IconButton* close = h.help->closeButton();
        QCOMPARE(close->toolTip(), QStringLiteral("Закрыть (Esc)"));
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_COMPARE(h.closes, 2);
    }

    // Two widths matter: the caps stand above the text at 460 but beside it at 599, and the
    // panel's limit grows from 520 to 560 at 600.
    void forms_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("capsAbove");
        QTest::addColumn<int>("widest");
        QTest::newRow("460 wide") << QSize(460, 800) << true << 520;
        QTest::newRow("599 wide") << QSize(599, 800) << false << 520;
        QTest::newRow("600 wide") << QSize(600, 800) << false << 560;
        QTest::newRow("1280 wide") << QSize(1280, 720) << false << 560;
    }
    void forms() {
        QFETCH(QSize, screen);
        QFETCH(bool, capsAbove);
        QFETCH(int, widest);
        HelpOnDesk h(screen);
        QCOMPARE(h.help->capsAbove(), capsAbove);
        const QRect panel = h.help->panel()->geometry();
        // The limit gives way to a margin of 16 on each side: 460 - 32 = 428 is under 520, while
        // at 599 there is room for 567 and the panel stops at 520.
        QCOMPARE(panel.width(), std::min(widest, screen.width() - 32));
        QVERIFY(panel.left() >= 16 && panel.top() >= 16);
        // QRect's right edge is left plus width minus one: on the 460 desk a 428 wide panel
        // starting at 16 ends at 443, under the bound of 445.
        QVERIFY(panel.right() < screen.width() - 15 && panel.bottom() < screen.height() - 15);
        // This is the limit alone, before the margins: 520 for the 460 desk, though its panel is
        // 428 wide.
        QCOMPARE(ShortcutsHelp::maxPanelWidth(screen.width()), widest);
        const auto& row = h.help->rows().first();
        QWidget* cap = row.caps.first();
        // The cap and the text are both mapped to the help, so their places can be compared
        // whatever widgets hold them.
        const QPoint capAt = cap->mapTo(h.help, QPoint(0, 0));
        const QPoint textAt = row.text->mapTo(h.help, QPoint(0, 0));
        if (capsAbove) {
            QVERIFY(textAt.y() >= capAt.y() + cap->height());
        } else {
            // Beside the text, the caps sit in a column of fixed width, so the text starts at
            // least that far to the right of the first cap, however narrow the cap is.
            QCOMPARE(cap->parentWidget()->width(), ShortcutsHelp::kKeyColumn);
            QVERIFY(textAt.x() >= capAt.x() + ShortcutsHelp::kKeyColumn);
        }
    }

    void rowsScrollWhenLow() {
        HelpOnDesk h(QSize(420, 360));
        const QRect panel = h.help->panel()->geometry();
        // On a low desk the panel takes the height less 16 above and below, 328 here, and does not
        // grow past the edges to fit its rows.
        QCOMPARE(panel.height(), 360 - 32);
    }
};

QUANDREL_TEST(TstShortcutsHelp);
#include "tst_shortcuts_help.moc"
