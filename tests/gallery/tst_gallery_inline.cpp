// The conversation's inline panels and chat-only mode: the kit's rows, pills, waits and actions
// on the chat stage, the section summary and the pending section, the mode's cards in the
// conversation, and the section list with the pill back. Light and dark at 1280 and 420 px.
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "platform/navigator.h"
#include "scope_fixture.h"
#include "shell/cards/chat_cards.h"
#include "shell/cards/section_card.h"
#include "shell/chat/current/back_to_dorudod.h"
#include "shell/chat/desk/section_list.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/inline/inline_sections.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/core/chat_design.h"
#include "shell/core/chat_only_mode.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/plain_label.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Builds one page with each piece of the kit in a column, for the picture only: every handler in
// it is empty. The page has no parent when it is returned, so the caller must hand it to one, as
// kit() does through the host.
QWidget* kitPanel() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    QList<QWidget*> pills;
    // Exactly one pill is chosen, the one labelled "7 дней". The label is a plain char pointer, so
    // it is wrapped in a QByteArray to compare the text and not the address. The last label is
    // much longer than the rest and shows how the pills cope at 420 px.
    for (const char* label : {"24 часа", "7 дней", "30 дней", "Год", "Всё время с самого начала работы бота на маркете"})
        pills << new InlinePill(QString::fromUtf8(label), QByteArray(label) == "7 дней", [] {});
    column->addWidget(inlinePills(pills, page));
    column->addWidget(new InlineRow(plainLabel(QStringLiteral("AK-47 | Redline (Field-Tested) · 1 410 ₽"),
                                               AppTheme::textFont(14), QColor::fromRgba(0xFFE8F0FA)),
                                    [] {}));
    // Unlike the row above, this one has an empty handler and is given a colour, so the picture
    // holds both kinds of row.
    column->addWidget(new InlineRow(plainLabel(QStringLiteral("Бот на aim‑market остановлен"), AppTheme::textFont(14),
                                               QColor::fromRgba(0xFFE8F0FA)),
                                    {}, QColor::fromRgba(0xFFFF4F73)));
    column->addWidget(inlineLoading(QStringLiteral("Загружаю продажи…"), page));
    // The message is long enough to need more than one line at 420 px, and the error is given an
    // action, here an empty one.
    column->addWidget(inlineError(QStringLiteral("Сервер не ответил: превышено время ожидания. Попробуйте ещё раз через "
                                                 "минуту — данные не потеряны."),
                                  [] {}, page));
    column->addWidget(inlineEmpty(QStringLiteral("За эти сутки продаж не было."), page));
    // The same button is added twice with only the flag changed, so its two states stand one under
    // the other.
    column->addWidget(new InlineMore(QStringLiteral("Показать ещё 20"), [] {}, false, page));
    column->addWidget(new InlineMore(QStringLiteral("Показать ещё 20"), [] {}, true, page));
    auto* actions = new QHBoxLayout;
    // The two actions differ in colour and in the flag after it, which is true only for the first.
    actions->addWidget(new InlineAction(QStringLiteral("Запустить"), QStringLiteral("play_arrow"), [] {},
                                        QColor::fromRgba(0xFF45E89A), true, page));
    actions->addWidget(new InlineAction(QStringLiteral("Открыть на маркете"), QStringLiteral("open_in_new"), [] {},
                                        QColor::fromRgba(0xFF2EE6F0), false, page));
    // Takes the rest of the line, so the actions keep their own width at the left edge.
    actions->addStretch(1);
    column->addLayout(actions);
    column->addWidget(sectionInline(QStringLiteral("markets"), QStringLiteral("Маркеты"),
                                    QStringLiteral("Сами сайты — маркет, lis-skins и другие — окном, под нужным "
                                                   "аккаунтом. Это браузер, его откроет окно.")));
    column->addWidget(pendingSectionPanel(QStringLiteral("Арбитраж Steam")));
    column->addStretch(1);
    return page;
}

}  // namespace

class GalleryInlineTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void kit_data() { test::cardPageRows({"kit"}); }
    void kit() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        InlineServices services;
        // The services are given handlers that do nothing: the pieces can be built as in the chat,
        // but no section opens and no question is sent.
        services.openSection = HostCall<const QString&>::of([](const QString&) {});
        services.ask = HostCall<const QString&>::of([](const QString&) {});
        auto* host = new InlineHost(services);
        ChatStage stage(QPointF(0.2, -0.75), 0.8, host);
        // The host is already inside the stage when it receives the panel, so the panel becomes
        // part of the stage's tree before the theme is applied to the stage.
        host->setChild(kitPanel());
        theme.applyTo(&stage);
        stage.resize(width, 1100);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        test::settleForShot(&stage, 100);
        const QImage img = stage.grab().toImage();
        // The page name keeps the pictures of this class apart under the common prefix:
        // inline-kit-dark-420.png here and inline-sections-dark-420.png from sectionList().
        const QString file = galleryDir() + QStringLiteral("/inline-%1-%2-%3.png").arg(which, look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
    }

    // The mode's cards and a section's card as the conversation shows them.
    void modeCards_data() { test::cardPageRows({"mode"}); }
    void modeCards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        // The design is fixed for this test through a static override. The last line of the method
        // lifts it again by setting no value.
        ChatDesign::setForTests(ChatDesign::current);
        // The mode is switched on before the cards are asked for, so they are made while chat-only
        // mode is in force.
        scope.scope->get<ChatOnlyMode>().set(true);
        OracleThread thread;
        thread.markRestored();
        // Each phrase goes in as a question followed by its answer. The result of chatModeIntent
        // is dereferenced at once, so both phrases must be ones it recognises. With the section's
        // pair below, the thread ends up with six entries.
        for (const char* typed : {"только чат", "без меню, верни меню"}) {
            thread.append(OracleEntry::asked(QString::fromUtf8(typed)));
            thread.append(OracleEntry::answer(*chatModeIntent(QString::fromUtf8(typed))));
        }
        thread.append(OracleEntry::asked(QStringLiteral("маркеты")));
        // The section card is made with no live data, and the page is saved with none either, so
        // nothing here may depend on it.
        thread.append(OracleEntry::answer(sectionCard(QStringLiteral("markets"), nullptr)));
        test::saveCardPage(nullptr, thread, QStringLiteral("inline"), which, look, width, 1600);
        ChatDesign::setForTests(std::nullopt);
    }

    void sectionList_data() { test::cardPageRows({"sections"}); }
    void sectionList() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        QList<ShellApp> apps;
        // Makes one app for each chat section, in the table's order, so a section added to the
        // table appears in the picture without a change here.
        for (const ChatSection& row : kChatSections) {
            ShellApp app;
            app.id = QString::fromUtf8(row.id);
            app.title = QString::fromUtf8(row.title);
            // The summary section alone gets no description, so the list is also seen with an
            // entry that has only a title.
            app.description = app.id == QLatin1String("summary") ? QString() : QString::fromUtf8(row.description);
            app.icon = QStringLiteral("dashboard");
            app.accent = QColor::fromRgba(row.accent);
            apps << app;
        }
        Navigator nav;
        // A home page is pushed first, so the section list opens over something and the navigator
        // still has a page once the list is closed.
        nav.push(new QWidget, QStringLiteral("Home"));
        theme.applyTo(&nav);
        nav.resize(width, 1000);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        // A coroutine made from a lambda reaches its captures through the lambda object, so run is
        // a named local declared before the task and outlives it. Calling it as a temporary would
        // leave the coroutine with dangling captures after its first suspension.
        auto run = [&]() -> QCoro::Task<> { co_await SectionList::show(&nav, apps, {}, QStringLiteral("u1")); };
        QCoro::Task<> shown = run();
        auto* pill = new BackToDorudod([] {}, &nav);
        // The size is settled first because the next line needs the pill's real width: a pill 100
        // px wide in a 420 px window starts at x = 304, which leaves 16 px on the right.
        pill->adjustSize();
        pill->move(width - pill->width() - 16, 16);
        pill->show();
        // The pill shares its parent with the list, which was opened earlier, so it is raised to
        // be drawn on top.
        pill->raise();
        test::settleForShot(&nav, 400);
        const QImage img = nav.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/inline-%1-%2-%3.png").arg(which, look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        // The list is the top page at this point. Closing it lets the task started above finish
        // while the navigator and the apps still exist.
        Navigator::close(nav.top()->page);
        test::settleForShot(&nav, 50);  // the page's way out at rest before the stage goes
    }
};

QUANDREL_TEST(GalleryInlineTest);
#include "tst_gallery_inline.moc"
