#pragma once
// The galleries' common ground: where their pictures go, the check that a picture is not blank,
// and the rows of a table of pictures.
#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QScrollArea>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "gallery_png.h"
#include "timer_wait.h"

namespace quandrel::test {

// A folder beside the bundle in the build tree, made on first use.
inline QString galleryDir(const char* name = "gallery") {
    const QString dir = QString::fromUtf8(QUANDREL_BUNDLE_DIR) + QStringLiteral("/../") + QString::fromUtf8(name);
    QDir().mkpath(dir);
    return dir;
}

// Writes a gallery picture as PNG (gallery_png.h: fast to write, a little larger).
inline bool savePng(const QImage& img, const QString& path) { return writeGalleryPng(img, path); }
inline bool savePng(const QPixmap& img, const QString& path) { return writeGalleryPng(img.toImage(), path); }

// True when the picture has some variety: not one flat colour.
inline bool hasContent(const QImage& img) {
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            colours.insert(img.pixel(x, y));
            if (colours.size() > 40) return true;
        }
    return false;
}

// Before a picture: the timers due within `ms` fire (an entrance a start queues begins), then
// the window's finite Qt animations (entrances, fades, slides) are awaited at rest, so the
// picture shows the view settled however slowly a loaded machine runs it. Loops (a spinning
// sign, the paced marks) keep running; a view still moving after `limitMs` is shot as it is.
inline void settleForShot(const QWidget* root, int ms = 100, int limitMs = 10'000) {
    (void)passTimersDueWithin(ms);
    const QWidget* window = root->window();
    const auto moving = [window] {
        for (const QAbstractAnimation* a : window->findChildren<QAbstractAnimation*>())
            if (a->state() == QAbstractAnimation::Running && a->loopCount() != -1) return a;
        return static_cast<const QAbstractAnimation*>(nullptr);
    };
    const bool rest = QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !moving();
        },
        limitMs);
    if (!rest) qWarning("%s still moving after %d ms: shot as it is", moving()->metaObject()->className(), limitMs);
    QCoreApplication::processEvents();
}

// An object panel's page as galleries draw it: a scroll page of that width, the panel on the
// conversation's dark ground (objects stand on it in both looks). A picture grabs `holder`.
struct ObjectGround {
    QScrollArea page;
    QWidget* holder = nullptr;
    explicit ObjectGround(int width, int height = 1600) {
        page.setWidgetResizable(true);
        page.resize(width, height);
        holder = new QWidget;
        holder->setAutoFillBackground(true);
        QPalette ground = holder->palette();
        ground.setColor(QPalette::Window, QColor::fromRgba(0xFF070C14));
        holder->setPalette(ground);
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(16, 16, 16, 16);
        page.setWidget(holder);
    }
    // The panel, with the room under it left empty.
    void add(QWidget* panel) {
        auto* column = static_cast<QVBoxLayout*>(holder->layout());
        column->addWidget(panel);
        column->addStretch(1);
    }
    // Saves the picture under the gallery folder once what was posted is done; false when blank.
    bool save(const QString& name) {
        // Old bodies deleted, queued shows and layouts done: a few rounds of what is posted, no
        // fixed wait.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = holder->grab().toImage();
        return hasContent(shot) && savePng(shot, galleryDir() + QLatin1Char('/') + name);
    }
};

// The pictures a gallery table draws: every page in every look at every width. Without pages
// or widths the rows have no such part.
struct GalleryGrid {
    QStringList pages;
    QStringList looks{QStringLiteral("light"), QStringLiteral("dark")};
    QList<int> widths{1280, 420};
    // The column the page goes in.
    const char* pageColumn = "page";
};

// Calls `picture(page, look, width)` for each picture: pages outermost, then looks, then widths
// (an empty page or a width of 0 where the grid has none).
template <typename Picture>
void forEachPicture(const GalleryGrid& grid, Picture&& picture) {
    const QStringList pages = grid.pages.isEmpty() ? QStringList{QString()} : grid.pages;
    const QList<int> widths = grid.widths.isEmpty() ? QList<int>{0} : grid.widths;
    for (const QString& page : pages)
        for (const QString& look : grid.looks)
            for (int width : widths) picture(page, look, width);
}

// A picture's row name: its page, look and width joined by "-", the parts the grid has.
inline QString pictureRowName(const GalleryGrid& grid, const QString& page, const QString& look, int width) {
    QStringList parts;
    if (!grid.pages.isEmpty()) parts << page;
    parts << look;
    if (!grid.widths.isEmpty()) parts << QString::number(width);
    return parts.join(QLatin1Char('-'));
}

// A table of one row a picture, its columns the parts the grid has: the page's, "look", "width".
inline void galleryRows(const GalleryGrid& grid) {
    if (!grid.pages.isEmpty()) QTest::addColumn<QString>(grid.pageColumn);
    QTest::addColumn<QString>("look");
    if (!grid.widths.isEmpty()) QTest::addColumn<int>("width");
    forEachPicture(grid, [&grid](const QString& page, const QString& look, int width) {
        QTestData& row = QTest::newRow(qPrintable(pictureRowName(grid, page, look, width)));
        if (!grid.pages.isEmpty()) row << page;
        row << look;
        if (!grid.widths.isEmpty()) row << width;
    });
}

}  // namespace quandrel::test
