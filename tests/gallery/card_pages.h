#pragma once
// The answer cards' gallery pages: a conversation's cards drawn in one look and width.
#include <QtTest>
#include <functional>
#include <initializer_list>

#include "gallery_support.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/chat/current/oracle_view.h"
#include "theme/app_theme.h"

namespace quandrel::test {

// The rows (which, look, width) of every page, light and dark, at 1280 and 420.
inline void cardPageRows(std::initializer_list<const char*> pages) {
    GalleryGrid grid{.pageColumn = "which"};
    for (const char* page : pages) grid.pages << QString::fromUtf8(page);
    galleryRows(grid);
}

// Draws the thread's cards and saves the page as <prefix>-<which>-<look>-<width>.png; fails
// the test when the picture shows nothing. `check` looks at the shown view before the picture.
inline void saveCardPage(ShellLive* live, OracleThread& thread, const QString& prefix, const QString& which,
                         const QString& look, int width, int height = 1500,
                         const std::function<void(OracleView&)>& check = {}) {
    const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
    OracleView view(live, {}, &thread, std::nullopt, {});
    theme.applyTo(&view);
    view.resize(width, height);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (check) {
        check(view);
        if (QTest::currentTestFailed()) return;
    }
    test::settleForShot(&view, 100);
    const QImage img = view.grab().toImage();
    const QString file = galleryDir() + QStringLiteral("/%1-%2-%3-%4.png").arg(prefix, which, look).arg(width);
    QVERIFY(test::savePng(img, file));
    QVERIFY2(hasContent(img), qPrintable(file));
}

}  // namespace quandrel::test
