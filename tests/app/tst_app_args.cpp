#include <QtTest>

#include "app_args.h"
#include "test_registry.h"

using namespace quandrel;

class TstAppArgs final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void capture_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");  // empty: none
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("plain path") << QStringList{"--launcher=C:\\App\\q.exe"} << "C:\\App\\q.exe";
        QTest::newRow("path then empty keeps path") << QStringList{"--launcher=/a/b", "--launcher="} << "/a/b";
        QTest::newRow("second non-empty wins") << QStringList{"--launcher=/one", "--launcher=/two"} << "/two";
        QTest::newRow("quotes removed") << QStringList{"--launcher=\"C:\\Program Files\\q.exe\""} << "C:\\Program Files\\q.exe";
        QTest::newRow("quotes anywhere") << QStringList{"--launcher=a\"b\"c"} << "abc";
        QTest::newRow("only quotes changes nothing") << QStringList{"--launcher=/x", "--launcher=\"\"\""} << "/x";
        QTest::newRow("other case ignored") << QStringList{"--Launcher=/x", "--LAUNCHER=/y"} << QString();
        QTest::newRow("prefix not at start ignored") << QStringList{" --launcher=/x", "x--launcher=/y"} << QString();
        QTest::newRow("other arguments ignored") << QStringList{"--verbose", "--launcher=/p", "file.txt"} << "/p";
        QTest::newRow("cyrillic path") << QStringList{"--launcher=/дом/приложение"} << "/дом/приложение";
        QTest::newRow("equals in value kept") << QStringList{"--launcher=/a=b"} << "/a=b";
    }
    void capture() {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        AppArgs::reset();
        AppArgs::capture(args);
        if (expected.isEmpty()) QVERIFY(!AppArgs::launcherPath().has_value());
        else QCOMPARE(AppArgs::launcherPath().value_or(QString()), expected);
    }
    void hugeAndOddArgumentsDoNotCrash() {
        AppArgs::reset();
        AppArgs::capture({QString(40000, 'x'), QString(), QString::fromUtf8("\xF0\x9F\x98\x80"), "--launcher=" + QString(5000, 'y')});
        QCOMPARE(AppArgs::launcherPath()->size(), 5000);
    }
};

QUANDREL_TEST(TstAppArgs);
#include "tst_app_args.moc"
