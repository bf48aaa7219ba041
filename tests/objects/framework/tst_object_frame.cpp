// The object frame and where objects open: which head marks and foot controls a frame shows
// where it stands, the failure row's text, and how an object reaches the conversation's host or
// the full-screen page.
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_places.h"
#include "scope_fixture.h"
#include "services/api_exception.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/look_place.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/clamped_text.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace quandrel;

namespace {

QString frameU8(const char* text) { return QString::fromUtf8(text); }

ObjAct act(const char* label, bool enabled = true) {
    ObjAct a;
    a.label = frameU8(label);
    if (enabled) a.run = [] {};
    return a;
}

// The frame inside an object scope, as a chat line holds it.
std::unique_ptr<ObjectScope> inScope(DeskObject object, bool fullScreen = false) {
    auto* view = new DeskObjectView(std::move(object));
    return std::make_unique<ObjectScope>(ObjectScopeInfo{QStringLiteral("t"), QStringLiteral("T"), QStringLiteral("g"),
                                                         Qt::cyan, [] { return new QWidget; }, fullScreen},
                                         view);
}

bool hasMark(const QWidget* w, const char* key) { return w->findChild<QWidget*>(QString::fromLatin1(key)) != nullptr; }

// The events of one type a widget gets (its parent changes, its resizes).
class EventCount final : public QObject {
public:
    explicit EventCount(QEvent::Type type) : _type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == _type) ++count;
        return false;
    }

private:
    QEvent::Type _type;
};

// A panel on a scrolling page: a frame over a keep that holds a form (a field with focus), a
// keyed note, a plain label made anew on each change, a tall filler and a primary action.
struct RefillPage {
    QScrollArea area;
    QWidget* panel = new QWidget;
    ObjKeep* keep = new ObjKeep(panel);
    DeskObjectView* view = nullptr;
    QLineEdit* field = nullptr;
    QWidget* form = nullptr;
    EventCount formMoves{QEvent::ParentChange};
    QWidget* tall = nullptr;     // a kept part taller than the page
    QWidget* tallRow = nullptr;  // a row inside it
    EventCount tallRowResizes{QEvent::Resize};
    int runs[2] = {0, 0};

    RefillPage() {
        view = objPanelFrame(panel, keep);
        area.setWidgetResizable(true);
        area.resize(420, 300);
        area.setWidget(panel);
    }
    // The sections by name, in order: "form", "note", "label", "middle", "filler", "tall".
    DeskObject object(const QString& kind, const QStringList& sections, int pass) {
        DeskObject o;
        o.kind = kind;
        o.subtitle = QStringLiteral("pass %1").arg(pass);
        for (const QString& name : sections) {
            if (name == u"form") {
                o.sections.append([this] {
                    return keep->widget(QStringLiteral("form"), [this] {
                        form = new QWidget;
                        form->setObjectName(QStringLiteral("form"));
                        field = new QLineEdit(form);
                        auto* box = new QVBoxLayout(form);
                        box->addWidget(field);
                        form->installEventFilter(&formMoves);
                        return form;
                    });
                });
            } else if (name == u"note") {
                o.sections.append(objNoteSection(QStringLiteral("note %1").arg(pass), std::nullopt, {}, QStringLiteral("n")));
            } else if (name == u"label") {
                o.sections.append([] {
                    QLabel* l = plainLabel(QStringLiteral("label"), AppTheme::current().bodyMedium);
                    l->setObjectName(QStringLiteral("plain"));
                    return l;
                });
            } else if (name == u"middle") {
                o.sections.append(objNoteSection(QStringLiteral("middle"), std::nullopt, {}, QStringLiteral("m")));
            } else if (name == u"tall") {
                o.sections.append([this] {
                    return keep->widget(QStringLiteral("tall"), [this] {
                        tall = new QWidget;
                        auto* box = new QVBoxLayout(tall);
                        tallRow = new QWidget;
                        tallRow->setFixedHeight(700);
                        tallRow->installEventFilter(&tallRowResizes);
                        box->addWidget(tallRow);
                        return tall;
                    });
                });
            } else if (name == u"filler") {
                o.sections.append([] {
                    auto* w = new QWidget;
                    w->setFixedHeight(1500);
                    return w;
                });
            }
        }
        int* run = &runs[pass % 2];
        o.primary = ObjAct{QStringLiteral("go %1").arg(pass), {}, [run] { ++*run; }, false, QStringLiteral("go"), {}};
        return o;
    }
    // The frame's section widgets in their order.
    [[nodiscard]] QList<QWidget*> shown() const {
        QList<QWidget*> out;
        QLayout* column = view->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)->layout();
        for (int i = 0; i < column->count(); ++i)
            if (QWidget* w = column->itemAt(i)->widget(); w && w != view->findChild<QWidget*>(QStringLiteral("obj-figures")))
                out << w;
        return out;
    }
};

}  // namespace

class TstObjectFrame final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

private Q_SLOTS:
    // A kept widget made only for its text (a form read before any frame placed it) goes with
    // its panel; one a frame placed goes with the frame.
    void keptWidgetsGoWithThePanel() {
        auto* panel = new QWidget;
        auto* keep = new ObjKeep(panel);
        QPointer<QWidget> unplaced = keep->widget(QStringLiteral("typed"), [] { return new QLineEdit; });
        auto* column = new QWidget(panel);
        QPointer<QWidget> placed = keep->widget(QStringLiteral("shown"), [] { return new QLineEdit; });
        placed->setParent(column);
        QVERIFY(unplaced && !unplaced->parentWidget());
        delete panel;
        QVERIFY(unplaced.isNull());
        QVERIFY(placed.isNull());
    }

    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    void headMarks_data() {
        QTest::addColumn<bool>("scoped");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("head");
        QTest::addColumn<bool>("expand");
        QTest::addColumn<bool>("spinner");
        QTest::newRow("bare, no scope") << false << false << false << false << false << false << false;
        QTest::newRow("chat line: the mark alone") << true << false << false << false << true << true << false;
        QTest::newRow("full-screen scope") << true << true << false << false << false << false << false;
        QTest::newRow("busy without refresh") << false << false << false << true << false << false << false;
        QTest::newRow("busy with refresh") << false << false << true << true << true << false << true;
    }
    void headMarks() {
        QFETCH(bool, scoped);
        QFETCH(bool, fullScreen);
        QFETCH(bool, refresh);
        QFETCH(bool, busy);
        QFETCH(bool, head);
        QFETCH(bool, expand);
        QFETCH(bool, spinner);
        DeskObject o;
        o.busy = busy;
        if (refresh) o.onRefresh = [] {};
        std::unique_ptr<QWidget> holder;
        if (scoped) {
            holder = inScope(o, fullScreen);
        } else {
            holder = std::make_unique<DeskObjectView>(o);
        }
        holder->show();
        QCOMPARE(holder->findChild<QLabel*>(QStringLiteral("obj-subtitle")) != nullptr, head);
        QCOMPARE(hasMark(holder.get(), "inline-expand"), expand);
        QCOMPARE(hasMark(holder.get(), "obj-busy"), spinner);
        QCOMPARE(hasMark(holder.get(), "obj-refresh"), refresh && !busy);
    }

    // Inside the full-screen page a chat-line scope offers no full-screen mark either; Escape
    // closes the page.
    void fullScreenPage() {
        int backs = 0;
        ObjectFullScreen page(QStringLiteral("T"), nullptr, [&backs] { ++backs; }, inScope(DeskObject{}).release());
        page.show();
        QCoreApplication::processEvents();
        QVERIFY(!hasMark(&page, "inline-expand"));
        QTest::keyClick(&page, Qt::Key_Escape);
        QCOMPARE(backs, 1);
    }

    void foot_data() {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<int>("more");
        QTest::addColumn<QString>("tip");
        QTest::newRow("nothing") << false << 0 << "";
        QTest::newRow("more alone") << false << 2 << frameU8("Ещё 2");
        QTest::newRow("both") << true << 1 << frameU8("Ещё 1");
    }
    void foot() {
        QFETCH(bool, primary);
        QFETCH(int, more);
        QFETCH(QString, tip);
        DeskObject o;
        if (primary) o.primary = act("Go");
        for (int i = 0; i < more; ++i) o.more.append(act("A"));
        DeskObjectView view(o);
        QCOMPARE(view.findChild<ObjPrimary*>() != nullptr, primary);
        auto* button = view.findChild<ObjMore*>();
        QCOMPARE(button != nullptr, more > 0);
        if (button) QCOMPARE(button->toolTip(), tip);
    }

    // What a refill of a shown frame adds is shown in the same turn: a part left to the layout's
    // next turn is missing from the first frame, and everything under it moves a frame later.
    void aRefillShowsWhatItAddsAtOnce_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("a refresh mark") << "obj-refresh";
        QTest::newRow("the busy spinner") << "obj-busy";
        QTest::newRow("figures") << "obj-figures";
        QTest::newRow("a primary action") << "primary";
        QTest::newRow("more actions") << "more";
        QTest::newRow("a section") << "section";
    }
    void aRefillShowsWhatItAddsAtOnce() {
        QFETCH(QString, part);
        DeskObject o;
        o.kind = QStringLiteral("k");
        o.sections.append([] { return plainLabel(QStringLiteral("first"), AppTheme::current().bodyMedium); });
        DeskObjectView view(o);
        view.resize(1000, 600);
        view.show();
        QCoreApplication::processEvents();
        if (part == QLatin1String("obj-refresh") || part == QLatin1String("obj-busy")) {
            o.onRefresh = [] {};
            o.busy = part == QLatin1String("obj-busy");
        } else if (part == QLatin1String("obj-figures")) {
            o.figures.append(ObjFigure{QStringLiteral("a"), QStringLiteral("1")});
        } else if (part == QLatin1String("primary")) {
            o.primary = act("Go");
        } else if (part == QLatin1String("more")) {
            o.more.append(act("A"));
        } else {
            o.sections.append([] {
                QLabel* l = plainLabel(QStringLiteral("second"), AppTheme::current().bodyMedium);
                l->setObjectName(QStringLiteral("section"));
                return l;
            });
        }
        view.setObject(o);
        QWidget* added = view.findChild<QWidget*>(part);
        if (part == QLatin1String("primary")) added = view.findChild<ObjPrimary*>();
        if (part == QLatin1String("more")) added = view.findChild<ObjMore*>();
        QVERIFY(added);
        QVERIFY(added->isVisible());
    }

    // A primary action without a run is drawn but ignores taps.
    void disabledPrimaryIgnoresTaps() {
        int runs = 0;
        DeskObject o;
        o.primary = ObjAct{frameU8("Go"), {}, {}, false, QStringLiteral("go"), {}};
        DeskObjectView view(o);
        auto* p = view.findChild<ObjPrimary*>(QStringLiteral("go"));
        QVERIFY(p);
        QTest::mouseClick(p, Qt::LeftButton);
        QCOMPARE(runs, 0);
    }

    void failureRow_data() {
        QTest::addColumn<bool>("api");
        QTest::addColumn<QString>("text");
        QTest::newRow("server failure") << true << frameU8("Продажи не загрузились: Нет связи с маркетом");
        QTest::newRow("other failure") << false << frameU8("Продажи не загрузились: ");
    }
    void failureRow() {
        QFETCH(bool, api);
        QFETCH(QString, text);
        std::exception_ptr failure = api ? std::make_exception_ptr(ApiException(frameU8("Нет связи с маркетом"), 502))
                                         : std::make_exception_ptr(std::runtime_error("boom"));
        int retries = 0;
        std::unique_ptr<QWidget> row(objectError(frameU8("Продажи не загрузились"), failure, [&retries] { ++retries; }));
        const QString shown = row->findChild<ClampedText*>(QStringLiteral("inline-error-text"))->text();
        QVERIFY2(shown.startsWith(text), qPrintable(shown));
        row->findChild<QPushButton*>(QStringLiteral("inline-error-retry"))->click();
        QCOMPARE(retries, 1);
    }

    // With a host's show-object service the object becomes a new entry: the line reads the
    // subtitle when there is one, else the title.
    void showDeskObjectUsesTheHost_data() {
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("lineText");
        QTest::newRow("no subtitle") << "" << frameU8("Журнал действий");
        QTest::newRow("subtitle") << frameU8("Кто что делал") << frameU8("Кто что делал");
    }
    void showDeskObjectUsesTheHost() {
        QFETCH(QString, subtitle);
        QFETCH(QString, lineText);
        std::optional<ShownObject> shown;
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        auto* inside = new QWidget;
        InlineHost host(services, inside);
        DeskObjectShow show{[] { return new QWidget; }, Qt::cyan, QStringLiteral("accounts"), QStringLiteral("activity"),
                            subtitle, frameU8("Журнал действий")};
        QVERIFY(test::settle(showDeskObject(inside, std::move(show))).ok());
        QVERIFY(shown);
        QCOMPARE(shown->title, frameU8("Журнал действий"));
        QCOMPARE(shown->line.title, lineText);
        QCOMPARE(shown->line.id, QStringLiteral("activity"));
        std::unique_ptr<QWidget> built(shown->line.build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QCOMPARE(scope->title(), frameU8("Журнал действий"));
        QVERIFY(!scope->fullScreen());
    }

    // Open state survives a rebuild of the frame when kept by key.
    // Panels are dark in either look: a label that follows the look takes the dark one inside a
    // frame when the look changes, and the light one outside.
    void labelsInAFrameStayDarkThroughALookSwitch() {
        AppTheme::setCurrent(AppTheme::light());
        QLabel* inside = nullptr;
        DeskObject o;
        o.sections.append([&inside] {
            inside = plainLabel(QStringLiteral("in"), AppTheme::current().bodyMedium);
            return inside;
        });
        DeskObjectView view(o);
        QLabel* outside = plainLabel(QStringLiteral("out"), AppTheme::current().bodyMedium);
        std::unique_ptr<QLabel> owned(outside);
        QVERIFY(inside);
        QVERIFY(themeOf(inside).isDark);
        QVERIFY(!themeOf(outside).isDark);
        const QColor darkInk = AppTheme::dark().role(AppTheme::dark().bodyMedium.color);
        const QColor lightInk = AppTheme::light().role(AppTheme::light().bodyMedium.color);
        QVERIFY(darkInk != lightInk);
        for (QLabel* l : {inside, outside}) {
            QEvent change(QEvent::PaletteChange);
            QCoreApplication::sendEvent(l, &change);
        }
        QCOMPARE(inside->palette().color(QPalette::WindowText), darkInk);
        QCOMPARE(outside->palette().color(QPalette::WindowText), lightInk);
        AppTheme::setCurrent(AppTheme::dark());
    }

    // A change of the same kind refills the frame where it stands: the kept form keeps its parent,
    // its typed text and the focus, the page keeps its scroll position, a keyed section keeps its
    // widget with the new text, and the foot runs the new action. A new kind builds the body anew
    // and places the kept form again, its text kept.
    void refillsInPlace_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("lookSwitch");
        QTest::addColumn<bool>("rebuilt");
        const QStringList plain{"label", "form", "note", "filler"};
        QTest::newRow("same shape") << "k" << plain << plain << false << false;
        QTest::newRow("a section added in the middle")
            << "k" << plain << QStringList{"label", "form", "middle", "note", "filler"} << false << false;
        QTest::newRow("a section removed in the middle")
            << "k" << QStringList{"label", "form", "middle", "note", "filler"} << plain << false << false;
        QTest::newRow("after a look switch") << "k" << plain << plain << true << false;
        QTest::newRow("a new kind") << "other" << plain << plain << false << true;
    }
    void refillsInPlace() {
        QFETCH(QString, kind);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, lookSwitch);
        QFETCH(bool, rebuilt);
        AppTheme::setCurrent(AppTheme::dark());
        RefillPage page;
        page.view->setObject(page.object(QStringLiteral("k"), before, 1));
        page.area.show();
        page.area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page.area));
        QTRY_VERIFY(page.field && page.field->isVisible());
        page.field->setFocus();
        page.field->setText(QStringLiteral("typed"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.field));
        QScrollBar* bar = page.area.verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 600);
        bar->setValue(600);
        QWidget* body = page.form->parentWidget();
        QWidget* note = page.view->findChild<QWidget*>(QStringLiteral("n"));
        QWidget* label = page.view->findChild<QWidget*>(QStringLiteral("plain"));
        QVERIFY(note && label && body);
        const int builds = page.view->builds();
        const int moves = page.formMoves.count;
        if (lookSwitch) AppTheme::setCurrent(AppTheme::light());

        page.view->setObject(page.object(kind, after, 2));
        QCoreApplication::processEvents();
        QTRY_VERIFY(page.form->isVisible());

        QCOMPARE(page.view->builds(), builds + (rebuilt ? 1 : 0));
        QCOMPARE(page.field->text(), QStringLiteral("typed"));
        auto* newNote = page.view->findChild<QWidget*>(QStringLiteral("n"));
        QVERIFY(newNote);
        QCOMPARE(newNote->findChild<QLabel*>(QStringLiteral("obj-note"))->text(), QStringLiteral("note 2"));
        QCOMPARE(page.view->findChild<QLabel*>(QStringLiteral("obj-subtitle"))->text(), QStringLiteral("pass 2"));
        auto* newLabel = page.view->findChild<QLabel*>(QStringLiteral("plain"));
        QVERIFY(newLabel && newLabel != label);
        // Made after the switch, inside the frame: the dark look all the same.
        QVERIFY(themeOf(newLabel).isDark);
        // The sections stand in the new order, each once.
        QList<QWidget*> expected;
        for (const QString& name : after) {
            if (name == u"form") expected << page.form;
            else if (name == u"note") expected << newNote;
            else if (name == u"label") expected << newLabel;
            else if (name == u"middle") expected << page.view->findChild<QWidget*>(QStringLiteral("m"));
            else expected << nullptr;
        }
        const QList<QWidget*> shown = page.shown();
        QCOMPARE(shown.size(), expected.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (expected[i]) QCOMPARE(shown[i], expected[i]);
        page.view->findChild<ObjPrimary*>(QStringLiteral("go"))->tap();
        QCOMPARE(page.runs[0], 1);
        QCOMPARE(page.runs[1], 0);
        if (!rebuilt) {
            QCOMPARE(page.form->parentWidget(), body);
            QCOMPARE(page.formMoves.count, moves);
            QCOMPARE(newNote, note);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.field));
            QCOMPARE(bar->value(), 600);
        } else {
            QVERIFY(page.form->parentWidget() != body);
            QVERIFY(page.view->isAncestorOf(page.form));
        }
        AppTheme::setCurrent(AppTheme::dark());
    }

    // A kept part shown again on a page it makes long enough for the scroll bar is laid out
    // once, at the width it ends at, not first at the width without the bar and then again.
    void aKeptPartBackIsLaidOutOnce_data() {
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<bool>("barWhileAway");
        QTest::newRow("the bar comes back with it") << QStringList{"note"} << false;
        QTest::newRow("the page keeps its bar") << QStringList{"note", "filler"} << true;
    }
    void aKeptPartBackIsLaidOutOnce() {
        QFETCH(QStringList, others);
        QFETCH(bool, barWhileAway);
        RefillPage page;
        const QStringList with = others + QStringList{"tall"};
        page.view->setObject(page.object(QStringLiteral("k"), with, 1));
        page.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.area));
        QScrollBar* bar = page.area.verticalScrollBar();
        QTRY_VERIFY(page.tall && page.tall->isVisible() && bar->isVisible());
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        const int width = page.tallRow->width();

        page.view->setObject(page.object(QStringLiteral("k"), others, 2));
        QTRY_VERIFY(!page.tall->isVisible());
        QTRY_COMPARE(bar->isVisible(), barWhileAway);
        page.tallRowResizes.count = 0;

        page.view->setObject(page.object(QStringLiteral("k"), with, 3));
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        QVERIFY(page.tall->isVisible());
        QVERIFY(bar->isVisible());
        QCOMPARE(page.tallRow->width(), width);
        QCOMPARE(page.tallRowResizes.count, 0);
    }

    // Chips refilled over the same options move the selection and call the new callback, also
    // when the choice itself hands the frame its next object.
    void choiceChipsRefillInPlace() {
        QStringList picked;
        DeskObjectView* view = nullptr;
        std::function<DeskObject(const QString&)> object = [&](const QString& selected) {
            DeskObject o;
            o.kind = QStringLiteral("k");
            const QList<QPair<QString, QString>> options{{"a", "A"}, {"b", "B"}};
            o.sections.append(objChoiceSection(options, selected, [&, selected](const QString& value) {
                picked << selected + value;
                view->setObject(object(value));
            }, QStringLiteral("levels")));
            return o;
        };
        DeskObjectView frame(object(QStringLiteral("a")));
        view = &frame;
        QWidget* chips = frame.findChild<QWidget*>(QStringLiteral("levels"));
        QVERIFY(chips);
        frame.findChild<QAbstractButton*>(QStringLiteral("choice-b"))->click();
        QCOMPARE(frame.findChild<QWidget*>(QStringLiteral("levels")), chips);
        QVERIFY(frame.findChild<QWidget*>(QStringLiteral("choice-b"))->property("selected").toBool());
        QVERIFY(!frame.findChild<QWidget*>(QStringLiteral("choice-a"))->property("selected").toBool());
        frame.findChild<QAbstractButton*>(QStringLiteral("choice-a"))->click();
        QCOMPARE(picked, (QStringList{"ab", "ba"}));
    }

    // A part let go with a kept field holding the focus: the field is lifted out of it, and once
    // placed again the keep's settle gives it the focus back.
    void keptFocusComesBackAfterItsPartWent() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* keep = new ObjKeep(&window);
        auto* going = new QWidget;
        auto* field = keep->widget(QStringLiteral("field"), [] { return new QLineEdit; });
        (new QVBoxLayout(going))->addWidget(field);
        column->addWidget(going);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        keep->rescueFrom(going);
        QCOMPARE(field->parentWidget(), static_cast<QWidget*>(keep));
        delete going;
        column->addWidget(field);
        keep->settle();
        QVERIFY(field->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // A short list of kept rows drawn again: a row keeps its widget while its key and look stay,
    // one whose figure changed is made anew alone, one no longer listed goes, and the heading
    // shows the new title and count in the same group. Without the count, or after a look switch,
    // the group is made anew; after the switch every row with it.
    void aRowsSectionKeepsItsRows_data() {
        QTest::addColumn<QStringList>("after");  // key=figure
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<bool>("lookSwitch");
        QTest::addColumn<QStringList>("remade");
        const QStringList three{"a=1", "b=2", "c=3"};
        QTest::newRow("unchanged") << three << "T" << true << false << QStringList{};
        QTest::newRow("a changed figure") << QStringList{"a=1", "b=5", "c=3"} << "T" << true << false << QStringList{"b"};
        QTest::newRow("a removed key") << QStringList{"a=1", "c=3"} << "T" << true << false << QStringList{};
        QTest::newRow("a new key") << QStringList{"a=1", "d=4", "b=2", "c=3"} << "T" << true << false << QStringList{"d"};
        QTest::newRow("a new title") << three << "U" << true << false << QStringList{};
        QTest::newRow("the count gone") << QStringList{"c=3", "a=1"} << "T" << false << false << QStringList{};
        QTest::newRow("a look switch") << three << "T" << true << true << QStringList{"a", "b", "c"};
    }
    void aRowsSectionKeepsItsRows() {
        QFETCH(QStringList, after);
        QFETCH(QString, title);
        QFETCH(bool, counted);
        QFETCH(bool, lookSwitch);
        QFETCH(QStringList, remade);
        AppTheme::setCurrent(AppTheme::dark());
        QWidget owner;
        auto* keep = new ObjKeep(&owner);
        QStringList made;
        const auto frame = [keep, &made](const QStringList& rows, const QString& heading, bool count) {
            QList<KeptPart> parts;
            for (const QString& row : rows) {
                const QString key = row.section(QLatin1Char('='), 0, 0);
                const QString figure = row.section(QLatin1Char('='), 1);
                parts.append({key, lookOf(figure), [key, figure, &made] {
                                  made << key;
                                  QLabel* l = plainLabel(figure, AppTheme::current().bodyMedium);
                                  l->setObjectName(key);
                                  return l;
                              }});
            }
            DeskObject o;
            o.kind = QStringLiteral("k");
            o.sections.append(objRowsSection(keep, QStringLiteral("list"), heading,
                                             count ? std::optional(QString::number(rows.size())) : std::nullopt, parts));
            return o;
        };
        const QStringList before{"a=1", "b=2", "c=3"};
        auto* view = new DeskObjectView(frame(before, QStringLiteral("T"), true), keep, &owner);
        owner.resize(420, 600);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // Drawn again where it stands, as a panel's next change finds it.
        view->setObject(frame(before, QStringLiteral("T"), true));
        const QPointer<QWidget> group =
            view->findChild<QLabel*>(QStringLiteral("obj-heading"))->parentWidget()->parentWidget();
        QHash<QString, QPointer<QLabel>> rows;
        for (const QString& key : QStringList{"a", "b", "c"}) rows.insert(key, view->findChild<QLabel*>(key));
        made.clear();
        if (lookSwitch) AppTheme::setCurrent(AppTheme::light());

        view->setObject(frame(after, title, counted));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(made, remade);
        const QList<QLabel*> headings = view->findChildren<QLabel*>(QStringLiteral("obj-heading"));
        QCOMPARE(headings.size(), 1);
        QCOMPARE(headings.first()->text(), title);
        QWidget* now = headings.first()->parentWidget()->parentWidget();
        QCOMPARE(now == group, counted && !lookSwitch);
        auto* count = view->findChild<QLabel*>(QStringLiteral("obj-heading-trailing"));
        QCOMPARE(count ? count->text() : QString(), counted ? QString::number(after.size()) : QString());
        // The rows stand under the heading in the new order, each once, shown.
        auto* list = now->findChild<KeptColumn*>();
        QVERIFY(list);
        QStringList shown;
        for (int i = 0; i < list->box()->count(); ++i)
            if (auto* label = qobject_cast<QLabel*>(list->box()->itemAt(i)->widget())) {
                QTRY_VERIFY(label->isVisible());
                shown << label->objectName() + QLatin1Char('=') + label->text();
            }
        QCOMPARE(shown, after);
        // A row stays the widget it was unless it was made anew or left the list.
        for (const QString& key : rows.keys()) {
            const bool stays = list->keys().contains(key) && !remade.contains(key);
            QCOMPARE(rows.value(key).data(), stays ? list->part(key) : nullptr);
        }
        AppTheme::setCurrent(AppTheme::dark());
    }

    // A kept row is made anew when anything it shows changes, so its look follows every field of
    // the row's description and the look given for the widgets beside it.
    void aRowPartsLookFollowsWhatItShows() {
        ObjRowSpec base;
        base.key = QStringLiteral("r");
        base.title = QStringLiteral("title");
        const quint64 look = objRowPart(base, nullptr).look;
        QCOMPARE(objRowPart(base, nullptr, [](ObjRowSpec&) {}).look, look);
        const QList<QPair<const char*, std::function<void(ObjRowSpec&)>>> changes{
            {"title", [](ObjRowSpec& s) { s.title = QStringLiteral("other"); }},
            {"text", [](ObjRowSpec& s) { s.text = QStringLiteral("text"); }},
            {"dot", [](ObjRowSpec& s) { s.dot = objtone::danger; }},
            {"text colour", [](ObjRowSpec& s) { s.textColour = objtone::softRed; }},
            {"tint", [](ObjRowSpec& s) { s.tint = objtone::accent; }},
            {"title colour", [](ObjRowSpec& s) { s.titleColour = objtone::grey; }},
            {"tap", [](ObjRowSpec& s) { s.onTap = [] {}; }},
            {"open content", [](ObjRowSpec& s) { s.expanded = [] { return new QWidget; }; }},
            {"open at first", [](ObjRowSpec& s) { s.initiallyOpen = true; }},
        };
        for (const auto& [name, change] : changes) {
            ObjRowSpec changed = base;
            change(changed);
            QVERIFY2(objRowPart(changed, nullptr).look != look, name);
        }
        QVERIFY(objRowPart(base, nullptr, {}, lookOf(true)).look != look);
    }

    // Closing a lazy fold drops its child, its own or one the keep holds; opened again before
    // the event loop runs, it shows a child made anew, never one on its way out.
    void aLazyFoldDropsItsChild_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("a child of its own") << false;
        QTest::newRow("a kept child") << true;
    }
    void aLazyFoldDropsItsChild() {
        QFETCH(bool, kept);
        QWidget owner;
        auto* keep = new ObjKeep(&owner);
        ObjFoldSpec spec;
        spec.key = QStringLiteral("f");
        spec.lazy = true;
        spec.initiallyOpen = true;
        spec.child = [keep, kept] {
            return kept ? keep->widget(QStringLiteral("body"), [] { return new QWidget; }) : new QWidget;
        };
        auto* fold = new ObjFold(spec, keep, &owner);
        const QPointer<QWidget> first = fold->body();
        QVERIFY(first);
        fold->toggle();
        QVERIFY(!fold->body());
        fold->toggle();
        const QPointer<QWidget> shown = fold->body();
        QVERIFY(shown && shown != first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(shown);
        QCOMPARE(fold->body(), shown.data());
    }

    void openRowsSurviveRebuilds() {
        QWidget owner;
        auto* keep = new ObjKeep(&owner);
        const auto frame = [keep] {
            DeskObject o;
            o.sections.append([keep] {
                ObjRowSpec spec;
                spec.title = QStringLiteral("row");
                spec.key = QStringLiteral("r1");
                spec.expanded = [keep] {
                    return keep->widget(QStringLiteral("body"), [] {
                        auto* field = new ObjField(ObjFieldSpec{QStringLiteral("f"), {}, std::nullopt, false, false, 0,
                                                                QStringLiteral("kept-field"), nullptr});
                        return field;
                    });
                };
                return new ObjRow(spec, keep);
            });
            return o;
        };
        auto* view = new DeskObjectView(frame(), keep, &owner);
        view->findChild<ObjRow*>(QStringLiteral("r1"))->tap();
        auto* field = view->findChild<ObjField*>();
        QVERIFY(field);
        field->setText(QStringLiteral("typed"));
        view->setObject(frame());
        QCoreApplication::processEvents();
        auto* row = view->findChild<ObjRow*>(QStringLiteral("r1"));
        QVERIFY(row && row->isOpen());
        QCOMPARE(row->openContent(), static_cast<QWidget*>(field));
        QCOMPARE(field->text(), QStringLiteral("typed"));
    }
};

QUANDREL_TEST(TstObjectFrame);
#include "tst_object_frame.moc"
