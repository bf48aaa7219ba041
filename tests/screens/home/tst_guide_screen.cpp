// The newcomer guide screen: its 21 numbered steps in both languages, bullets only for lines
// that say something, link rows (a tap opens, a hold or the copy button copies, an address the
// browser does not take is copied), video rows cut for the window's width (a hold does nothing),
// the footer address as plain text, and the deferred section that shows it.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "navigation/deferred_sections.h"
#include "notice_host.h"
#include "platform/notices.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "screens/home/guide_screen.h"
#include "test_registry.h"
#include "utils/server_hosts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

namespace {

QString gsU8(const char* text) { return QString::fromUtf8(text); }

QStringList gsBullets(const QWidget* panel) {
    QStringList out;
    for (const QLabel* l : panel->findChildren<QLabel*>(QStringLiteral("guide-bullet"))) out << l->text();
    return out;
}

int gsSaidLines(const QString& body) {
    int n = 0;
    for (const QString& line : body.split(QLatin1Char('\n'))) n += line.trimmed().isEmpty() ? 0 : 1;
    return n;
}

}  // namespace

class TstGuideScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::NoticeHost> _host;
    GuideScreen* _guide = nullptr;
    QList<QUrl> _opened;
    bool _browserTakes = true;

    // A guide in a window of that width, which also shows the notices.
    void build(int width = 1280) {
        _host = std::make_unique<test::NoticeHost>();
        auto* column = new QVBoxLayout(_host->window());
        column->setContentsMargins(0, 0, 0, 0);
        _guide = new GuideScreen;
        column->addWidget(_guide);
        _host->window()->resize(width, 900);
        QVERIFY(QTest::qWaitForWindowExposed(_host->window()));
    }
    [[nodiscard]] GlowInkWell* well(const QString& key) const { return _guide->findChild<GlowInkWell*>(key); }
    // Presses the well and keeps it pressed until it says it was held, then lets go.
    static void hold(GlowInkWell* w) {
        w->setHoldInterval(1);
        QSignalSpy held(w, &GlowInkWell::held);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(held.wait());
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(20, 10));
    }

private Q_SLOTS:
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _opened.clear();
        _browserTakes = true;
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return _browserTakes;
        });
        QApplication::clipboard()->setText(QStringLiteral("before"));
        Notices::hide();
    }
    void cleanup() {
        _host.reset();
        _guide = nullptr;
        Notices::hide();
        SystemBrowser::setOpener({});
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // Numbered from 0 to 20 in the steps' order, each with a bullet per line that says something.
    void stepsInOrder_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("note");
        QTest::newRow("ru") << "ru" << gsU8("Инструкция")
                            << gsU8("С нуля: от регистрации до первой продажи и всех способов заработка")
                            << gsU8("Полная версия на сайте: vovuzuro.app/guide.html");
        QTest::newRow("en") << "en" << gsU8("Guide") << gsU8("From nothing to your first sale")
                            << gsU8("Full version on the website: vovuzuro.app/guide.html");
    }
    void stepsInOrder() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        QFETCH(QString, note);
        AppLocalizations::setCurrentLanguage(language);
        build();
        QCOMPARE(_guide->bar()->titleText(), title);
        QCOMPARE(_guide->findChild<QLabel*>("guide-heading")->text(), heading);
        QCOMPARE(_guide->findChild<QLabel*>("guide-site-note")->text(), note);
        const QList<GuideStep> steps = guideSteps(language);
        QCOMPARE(steps.size(), 21);
        for (int i = 0; i < steps.size(); ++i) {
            QWidget* panel = _guide->findChild<QWidget*>(QStringLiteral("guide-step-") + QString::number(i));
            QVERIFY2(panel, qPrintable(QString::number(i)));
            QCOMPARE(panel->findChild<QWidget*>("guide-step-badge")->property("number").toInt(), i);
            QCOMPARE(panel->findChild<QLabel*>("guide-step-title")->text(), steps[i].title);
            QCOMPARE(gsBullets(panel).size(), gsSaidLines(steps[i].body));
            QCOMPARE(panel->findChildren<GlowInkWell*>().size(), steps[i].links.size() + steps[i].clips.size());
        }
        QVERIFY(!_guide->findChild<QWidget*>("guide-step-21"));
        // The steps lie in the column in their order.
        const QWidget* first = _guide->findChild<QWidget*>("guide-step-0");
        const QWidget* last = _guide->findChild<QWidget*>("guide-step-20");
        QVERIFY(first->y() < _guide->findChild<QWidget*>("guide-step-1")->y());
        QVERIFY(last->y() > _guide->findChild<QWidget*>("guide-step-19")->y());
        QVERIFY(_guide->findChild<QLabel*>("guide-site-note")->y() > last->y());
    }

    // Lines that are empty or only blanks (a no-break space and a narrow one count as blanks) give no bullet.
    void blankLinesGiveNoBullet() {
        const GuideStep step{QStringLiteral("Шаг"), gsU8("Первая строка\n   \n\n\u00a0\u202f\n  Вторая строка\n"), {}, {}};
        std::unique_ptr<QWidget> panel(makeGuideStepPanel(7, step));
        QCOMPARE(gsBullets(panel.get()), (QStringList{gsU8("Первая строка"), gsU8("Вторая строка")}));
    }

    // A tap opens the address; one the browser does not take is copied, with the notice in the
    // interface language.
    void linkTapOpensOrCopies_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("browserTakes");
        QTest::addColumn<QString>("said");
        QTest::newRow("opened") << "ru" << true << QString();
        QTest::newRow("refused ru") << "ru" << false << gsU8("Ссылка скопирована");
        QTest::newRow("refused en") << "en" << false << gsU8("Link copied");
    }
    void linkTapOpensOrCopies() {
        QFETCH(QString, language);
        QFETCH(bool, browserTakes);
        QFETCH(QString, said);
        AppLocalizations::setCurrentLanguage(language);
        _browserTakes = browserTakes;
        build();
        GlowInkWell* row = well("guide-link-2-0");
        QVERIFY(row);
        QCOMPARE(row->findChild<QLabel*>("guide-link-address")->text(), kSteamJoinAddress);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(_opened, QList<QUrl>{QUrl(kSteamJoinAddress)});
        QCOMPARE(QApplication::clipboard()->text(), browserTakes ? QStringLiteral("before") : kSteamJoinAddress);
        QCOMPARE(Notices::currentText(), said);
    }

    // A hold on a link row, or its copy button, copies without opening.
    void linkHoldAndCopyButtonCopy_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("hold") << false;
        QTest::newRow("copy button") << true;
    }
    void linkHoldAndCopyButtonCopy() {
        QFETCH(bool, byButton);
        build();
        GlowInkWell* row = well("guide-link-7-0");
        QVERIFY(row);
        auto* copy = row->findChild<IconButton*>("guide-link-7-0-copy");
        QVERIFY(copy);
        QCOMPARE(copy->toolTip(), gsU8("Ссылка скопирована"));
        if (byButton) QTest::mouseClick(copy, Qt::LeftButton);
        else hold(row);
        QVERIFY(_opened.isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), kLisSkinsAddress);
        QCOMPARE(Notices::currentText(), gsU8("Ссылка скопирована"));
    }

    // The notice is said only while the guide is shown.
    void noNoticeOnceTheGuideIsHidden() {
        build();
        GlowInkWell* row = well("guide-link-4-1");
        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(row->isPressed());
        _guide->hide();  // a hide ends the press: no hold comes of it
        QVERIFY(!row->isPressed());
        _guide->show();
        QTest::mouseClick(row->findChild<IconButton*>("guide-link-4-1-copy"), Qt::LeftButton);
        QCOMPARE(Notices::currentText(), gsU8("Ссылка скопирована"));
        Notices::hide();
        _guide->hide();
        _browserTakes = false;
        Q_EMIT row->tapped();
        QCOMPARE(QApplication::clipboard()->text(), kSteamTradePrivacyAddress);
        QCOMPARE(Notices::currentText(), QString());
    }

    // A video row opens the phone cut on a window under 600 px and the desktop cut from 600,
    // as wide as the window is when tapped; a hold does nothing.
    void videoRowsCutForTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("file");
        QTest::newRow("420") << 420 << "setup-phone.mp4";
        QTest::newRow("599") << 599 << "setup-phone.mp4";
        QTest::newRow("600") << 600 << "setup-desktop.mp4";
        QTest::newRow("1280") << 1280 << "setup-desktop.mp4";
    }
    void videoRowsCutForTheWindow() {
        QFETCH(int, width);
        QFETCH(QString, file);
        build(width);
        QCOMPARE(_host->window()->width(), width);
        GlowInkWell* row = well("guide-video-setup");
        QVERIFY(row);
        hold(row);
        QVERIFY(_opened.isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(_opened.size(), 1);
        QCOMPARE(_opened[0].path(), QStringLiteral("/download/guide/") + file);
        QCOMPARE(Notices::currentText(), QString());
    }

    void videoRowsKeyedByTheirClip() {
        build();
        for (const char* id : {"setup", "plan", "plan-edit", "arbitrage", "skins", "sales", "fee"})
            QVERIFY2(well(QStringLiteral("guide-video-") + QLatin1String(id)), id);
        _browserTakes = false;
        _host->window()->resize(420, 900);
        QTRY_COMPARE(_guide->window()->width(), 420);
        QTest::mouseClick(well("guide-video-fee"), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(QApplication::clipboard()->text(), kGuideClipsAddress + QStringLiteral("fee-phone.mp4"));
        QCOMPARE(Notices::currentText(), gsU8("Ссылка скопирована"));
    }

    // The footer's address is read, never followed.
    void footerAddressIsPlainText() {
        build();
        auto* note = _guide->findChild<QLabel*>("guide-site-note");
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QCOMPARE(note->textInteractionFlags(), Qt::NoTextInteraction);
        QVERIFY(!note->text().contains(QStringLiteral("://")));
        QTest::mouseClick(note, Qt::LeftButton);
        QVERIFY(_opened.isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // A switch of language draws the guide again in the new one.
    void followsTheLanguage() {
        build();
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(_guide, &change);
        QTRY_COMPARE(_guide->findChild<QLabel*>("guide-heading")->text(), gsU8("From nothing to your first sale"));
        QCOMPARE(_guide->findChildren<QLabel*>("guide-heading").size(), 1);
        QCOMPARE(_guide->findChild<QWidget*>("guide-step-0")->findChild<QLabel*>("guide-step-title")->text(),
                 gsU8("What this is and where the money comes from"));
    }

    // The deferred section "guide" shows this screen.
    void theGuideSectionShowsTheGuide() {
        test::ScopeFixture f;
        QCoro::waitFor(f.scope->get<DeferredSections>().preload());
        DeferredSection section(f.context(), QStringLiteral("guide"));
        QVERIFY(qobject_cast<GuideScreen*>(section.content()));
        QCOMPARE(section.content()->objectName(), QStringLiteral("GuideScreen"));
    }
};

QUANDREL_TEST(TstGuideScreen);
#include "tst_guide_screen.moc"
