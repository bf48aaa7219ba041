// The app-data folder and the files in it that hold a person's settings and figures are the
// owner's alone on disk: the folder 0700, each file 0600, also when an older file or folder
// was made open to others.
#include <QtTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/preferences.h"
#include "platform/user_files.h"
#include "async_test.h"
#include "scope_fixture.h"
#include "services/figures_file.h"
#include "services/last_figures.h"
#include "test_registry.h"
#include "utils/json.h"

using namespace quandrel;

namespace ownerOnlyFilesTest {

constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr auto kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kFolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The mode bits as they stand on disk (the "user" bits mirror the owner's for the owner).
QFileDevice::Permissions modeOf(const QString& path) {
    return QFileInfo(path).permissions() & (kOthers | kFileMode | QFileDevice::ExeOwner);
}

}  // namespace ownerOnlyFilesTest

using namespace ownerOnlyFilesTest;

class TstOwnerOnlyFiles final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
#if defined(Q_OS_WIN)
        QSKIP("File modes are the owner's by the folder's rights on Windows");
#endif
    }

    // Written once, and written again over a file and a folder someone left open to all.
    void settingsAndFiguresAreTheOwnersAlone_data() {
        QTest::addColumn<bool>("openedBefore");
        QTest::newRow("made anew") << false;
        QTest::newRow("an older file open to all") << true;
    }
    void settingsAndFiguresAreTheOwnersAlone() {
        QFETCH(bool, openedBefore);
        const auto everyone = QFileDevice::Permissions(0x0777);
        {
            test::ScopeFixture f;
            holder<Preferences>().setString(QStringLiteral("locale"), QStringLiteral("en"));
            holder<Preferences>().sync();
            if (openedBefore) {
                QVERIFY(QFile::setPermissions(holder<Preferences>().fileName(), everyone));
                QVERIFY(QFile::setPermissions(QFileInfo(holder<Preferences>().fileName()).absolutePath(), everyone));
            }
        }
        // A new run's store and figures: the folder and both files are the owner's, on disk.
        test::ScopeFixture f;
        auto& prefs = holder<Preferences>();
        prefs.setString(QStringLiteral("locale"), QStringLiteral("ru"));
        prefs.sync();
        if (openedBefore) {
            QFile older(FiguresFile::defaultPath());
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.close();
            QVERIFY(QFile::setPermissions(FiguresFile::defaultPath(), everyone));
        }
        QVERIFY(test::settle(holder<LastFigures>().bindOwner(QStringLiteral("u1"))).ok());
        holder<LastFigures>().record(QStringLiteral("health"), Json{{"ok", false}});
        holder<LastFigures>().flush();
        const QString folder = QFileInfo(prefs.fileName()).absolutePath();
        QCOMPARE(folder, UserFiles::folder());
        QCOMPARE(modeOf(folder), kFolderMode);
        QVERIFY(QFile::exists(prefs.fileName()));
        QCOMPARE(modeOf(prefs.fileName()), kFileMode);
        QVERIFY(QFile::exists(FiguresFile::defaultPath()));
        QVERIFY(QFileInfo(FiguresFile::defaultPath()).size() > 0);
        QCOMPARE(QFileInfo(FiguresFile::defaultPath()).absolutePath(), folder);
        QCOMPARE(modeOf(FiguresFile::defaultPath()), kFileMode);
        // What the store writes through its atomic replace keeps the mode.
        prefs.setString(QStringLiteral("theme_mode"), QStringLiteral("light"));
        prefs.sync();
        QCOMPARE(modeOf(prefs.fileName()), kFileMode);
    }
};

QUANDREL_TEST(TstOwnerOnlyFiles);
#include "tst_owner_only_files.moc"
